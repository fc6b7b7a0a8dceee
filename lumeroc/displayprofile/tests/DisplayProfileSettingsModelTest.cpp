// The display profile settings: which settings key each change writes in each workflow type, the
// defaults, a settings file that reads back every value, and files that cannot be read (the record
// keeps its values).
#include "DisplayProfileSettingsModel.h"

#include "Customization.h"
#include "DisplayProfileOptionsInfo.h"
#include "ScopedWorkflowType.h"
#include "TempHome.h"

#include <QFile>
#include <QSettings>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

// Returns an invalid QVariant when the key is absent, and the tests use that to tell "never
// written" from a stored 0 or false. QSettings objects for the same organization and application
// share their data within a process, so a value just written through another object is visible
// here without a sync.
QVariant stored(const QString& key)
{
    QSettings settings(Customization::instance()->organizationName(), Customization::instance()->applicationName());
    return settings.value(key);
}

// Empties the whole store, not single keys. The loops below call it on each pass because a key
// left by one workflow would make isValid() true in the next.
void clearStored()
{
    QSettings settings(Customization::instance()->organizationName(), Customization::instance()->applicationName());
    settings.clear();
}

class DisplayProfileSettingsModelTest : public lumeroc::test::TempHomeTest
{
protected:
    void SetUp() override
    {
        options.reset(1);
        clearStored();
    }
    DisplayProfileOptionsInfo options;
    // Declared after options because members are built in that order and the model is given the
    // address of the record. Tests can therefore set fields in options directly and see the
    // model's changes there.
    DisplayProfileSettingsModel model{&options};
};

} // namespace

TEST_F(DisplayProfileSettingsModelTest, ChangesWriteTheKeyOfTheWorkflow)
{
    struct Case {
        eWorkflowType type;
        QString prefix;   // empty: nothing written
    };
    const Case cases[] = {{WorkflowDisplayProfile, QStringLiteral("Display")},
                          {WorkflowProjectorProfile, QStringLiteral("Projector")},
                          {WorkflowEasyDisplayProfile, QString()},
                          {WorkflowEasyProjectorProfile, QString()},
                          {WorkflowDisplayQA, QString()}};
    for (const Case& c : cases) {
        // The setters take no workflow argument, so the current type must be in place before they
        // run. It alone decides the key prefix, since the model is the same object in each pass.
        lumeroc::test::ScopedWorkflowType type(c.type, ChartColorSpaceRGB);
        clearStored();
        model.setChromaticAdaptation(QStringLiteral("Sharp"));
        model.setProfileVersion(QStringLiteral("Version 2"));
        model.setProfileType(QStringLiteral("Table based"));
        model.setUseDefaults(false);
        // The texts are turned into codes: "Sharp" becomes 2, "Version 2" and "Table based" become
        // 0. The record must change even in the workflows that write nothing. From the second pass
        // on it already holds these values, so the Projector keys appear only if a setter also
        // writes an unchanged value.
        EXPECT_EQ(2, model.chromaticAdaptation());
        EXPECT_EQ(0, model.profileVersion());
        EXPECT_EQ(0, model.profileType());
        EXPECT_FALSE(model.useDefaults());
        // Both prefixes are checked in each case: under WorkflowProjectorProfile the Projector
        // keys must exist and the Display keys must not. An empty prefix equals neither name, so
        // both are expected to be absent.
        for (const char* key : {"Display", "Projector"}) {
            const bool written = c.prefix == QLatin1String(key);
            EXPECT_EQ(written, stored(QLatin1String(key) + QStringLiteral("ChromaticAdaptation")).isValid()) << c.type << key;
            EXPECT_EQ(written, stored(QLatin1String(key) + QStringLiteral("UseDefaults")).isValid()) << c.type << key;
        }
        if (!c.prefix.isEmpty()) {
            EXPECT_EQ(2, stored(c.prefix + QStringLiteral("ChromaticAdaptation")).toInt());
            EXPECT_EQ(0, stored(c.prefix + QStringLiteral("ProfileType")).toInt());
        }
    }
    // A text of no list gives code 0.
    model.setChromaticAdaptation(QStringLiteral("CIECAT02"));
    model.setChromaticAdaptation(QStringLiteral("cmccat2000"));
    EXPECT_EQ(0, model.chromaticAdaptation());
    model.setProfileVersion(QStringLiteral("version 2 (default)"));
    EXPECT_EQ(0, model.profileVersion());
}

// Unlike the single setters, a reset does write in the two easy workflows, under the prefix of the
// matching full workflow.
TEST_F(DisplayProfileSettingsModelTest, ResetWritesTheKeysOfEveryProfilingType)
{
    struct Case {
        eWorkflowType type;
        QString prefix;
    };
    const Case cases[] = {{WorkflowEasyDisplayProfile, QStringLiteral("Display")},
                          {WorkflowEasyProjectorProfile, QStringLiteral("Projector")},
                          {WorkflowDisplayQA, QString()}};
    for (const Case& c : cases) {
        lumeroc::test::ScopedWorkflowType type(c.type, ChartColorSpaceRGB);
        clearStored();
        // Set directly in the record, past the setters, so the store is still empty when the reset
        // runs. The first three differ from the expected defaults 0, 1 and 1.
        options.chromaticAdaptation = 3;
        options.profileType = 0;
        options.profileVersion = 0;
        options.useDefaults = false;
        QSignalSpy update(&model, &DisplayProfileSettingsModel::sgUpdateView);
        model.resetToDefaults();
        EXPECT_EQ(0, options.chromaticAdaptation);
        EXPECT_EQ(1, options.profileType);
        EXPECT_EQ(1, options.profileVersion);
        // The reset leaves this flag as it was and writes no key for it, as the last check of the
        // loop confirms.
        EXPECT_FALSE(options.useDefaults);
        // One signal covers the whole reset, not one for each field.
        EXPECT_EQ(1, update.size());
        // For WorkflowDisplayQA the prefix is empty, so the key looked up is plain "ProfileType",
        // which must be absent too.
        EXPECT_EQ(!c.prefix.isEmpty(), stored(c.prefix + QStringLiteral("ProfileType")).isValid()) << c.type;
        EXPECT_FALSE(stored(c.prefix + QStringLiteral("UseDefaults")).isValid()) << c.type;
    }
}

TEST_F(DisplayProfileSettingsModelTest, SettingsFileReadsBackEveryValue)
{
    struct Case {
        eWorkflowType type;
        int adaptation, version, profileType;
    };
    const Case cases[] = {{WorkflowDisplayProfile, 1, 0, 0}, {WorkflowProjectorProfile, 3, 1, 1},
                          {WorkflowDisplayProfile, 2, 1, 0}, {WorkflowProjectorProfile, 0, 0, 1}};
    for (const Case& c : cases) {
        lumeroc::test::ScopedWorkflowType type(c.type, ChartColorSpaceRGB);
        options.chromaticAdaptation = c.adaptation;
        options.profileVersion = c.version;
        options.profileType = c.profileType;
        const QString file = home.filePath(QStringLiteral("settings.dpsf"));
        ASSERT_TRUE(model.saveSettingsFile(file)) << c.adaptation;
        // Replaces the saved values in the record before loading, so that what is compared below
        // has to come from the file.
        options.reset(c.type);
        QSignalSpy animate(&model, &DisplayProfileSettingsModel::sgAnimateUpdate);
        QSignalSpy update(&model, &DisplayProfileSettingsModel::sgUpdateView);
        ASSERT_TRUE(model.loadSettingsFile(file)) << c.adaptation;
        EXPECT_EQ(c.adaptation, options.chromaticAdaptation);
        EXPECT_EQ(c.version, options.profileVersion);
        EXPECT_EQ(c.profileType, options.profileType);
        // Stops the test here if the count is wrong, because the next line reads the first
        // argument of the first emission.
        ASSERT_EQ(1, animate.size());
        EXPECT_EQ(17, animate.at(0).at(0).toInt());
        EXPECT_EQ(1, update.size());
    }
}

TEST_F(DisplayProfileSettingsModelTest, FilesThatCannotBeReadChangeNothing)
{
    lumeroc::test::ScopedWorkflowType type(WorkflowDisplayProfile, ChartColorSpaceRGB);
    const QString good = home.filePath(QStringLiteral("good.dpsf"));
    ASSERT_TRUE(model.saveSettingsFile(good));
    QFile in(good);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    const QByteArray text = in.readAll();
    options.chromaticAdaptation = 2;
    options.profileVersion = 0;
    options.profileType = 0;

    struct Case {
        const char* what;
        QByteArray contents;
        // Separates "missing" from "empty", which have the same empty contents.
        bool exists;
        int animations;   // once the file was read
    };
    const Case cases[] = {
        {"missing", QByteArray(), false, 0},
        {"empty", QByteArray(), true, 1},
        {"cut in half", text.left(text.size() / 2), true, 1},
        {"not CxF", QByteArray("<a/>"), true, 1},
    };
    for (const Case& c : cases) {
        const QString file = home.filePath(QStringLiteral("damaged.dpsf"));
        // All cases share one file name, so the previous case's file has to go first. For
        // "missing" this leaves nothing to open.
        QFile::remove(file);
        if (c.exists) {
            // The inner block matters: out is flushed and closed when it ends, before the model
            // opens the same file.
            QFile out(file);
            ASSERT_TRUE(out.open(QIODevice::WriteOnly));
            out.write(c.contents);
        }
        QSignalSpy animate(&model, &DisplayProfileSettingsModel::sgAnimateUpdate);
        QSignalSpy update(&model, &DisplayProfileSettingsModel::sgUpdateView);
        EXPECT_FALSE(model.loadSettingsFile(file)) << c.what;
        EXPECT_EQ(2, options.chromaticAdaptation) << c.what;
        EXPECT_EQ(0, options.profileVersion) << c.what;
        EXPECT_EQ(0, options.profileType) << c.what;
        // A file that could be read sends sgAnimateUpdate once even though its contents are then
        // refused, while a missing one sends none. sgUpdateView stays silent in all four cases.
        EXPECT_EQ(c.animations, animate.size()) << c.what;
        EXPECT_EQ(0, update.size()) << c.what;
    }
    // A profile that is not there, and a file that is no profile.
    EXPECT_FALSE(model.loadFromIccProfile(home.filePath(QStringLiteral("none.icc"))));
    // This file exists and loads as settings, so the refusal here is due to its contents and not
    // to a failed open.
    EXPECT_FALSE(model.loadFromIccProfile(good));
    EXPECT_EQ(2, options.chromaticAdaptation);
}
