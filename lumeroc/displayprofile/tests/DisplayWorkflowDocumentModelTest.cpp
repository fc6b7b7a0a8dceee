// The display workflow document: a saved run opens into fresh records with its options, readings,
// custom attributes and title (only the last extension dropped); a document that cannot be read
// leaves the options and the readings as they were and emits nothing.
#include "DisplayWorkflowDocumentModel.h"

#include "DisplayMeasurementInfo.h"
#include "DisplayRunRecords.h"
#include "DisplayProfileOptionsInfo.h"
#include "MeasuredColorValue.h"
#include "RgbColorValue.h"
#include "TempHome.h"
#include "XYZColorValue.h"

#include <QFile>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

// n patches of the kind with RGB targets; the first `measured` of them carry an emissive reading.
void addPatches(DisplayMeasurementInfo& store, int kind, int n, int measured)
{
    // The colours depend on the patch's place and the readings on place and kind, so patches that
    // are swapped or stored under the wrong kind show up. Patches from `measured` on get no
    // reading, which leaves the set incomplete.
    PatchList_t patches;
    for (int i = 0; i < n; ++i) {
        KvCT::Patch patch;
        patch.addTargetColor(new KvCT::RgbColorValue(255.0 - 40 * i, 10.0 * kind, 20.0 * i));
        if (i < measured)
            patch.addMeasuredColor(DisplayMeasurementInfo::kEmissive,
                                   new KvCT::XYZColorValue(30.0 + i + kind, 40.0 + i, 50.0 + 2 * i));
        patches.append(patch);
    }
    store.setMeasurements(kind, patches);
}

// The option fields a workflow document carries, as text for comparison.
QStringList optionFields(const DisplayProfileOptionsInfo& o)
{
    // Fields that are floating-point numbers are written with six significant digits, so smaller
    // differences from writing and reading the file do not count.
    return {QString::number(o.whitePointKind), QString::number(o.colorTemperature),
            QString::number(o.luminanceChoice), QString::number(o.luminance),
            QString::number(o.gammaType), QString::number(o.gammaValue),
            QString::number(o.profileType), QString::number(o.profileVersion),
            QString::number(o.chromaticAdaptation), QString::number(o.veilmend)};
}

class DisplayWorkflowDocumentModelTest : public lumeroc::test::TempHomeTest
{
protected:
    void SetUp() override
    {
        // The options must differ from what reset(1) gives, as the first test depends on it. Both
        // patch sets start complete, with three patches of kind 0 and two of kind 1.
        lumeroc::test::setDisplayRunOptions(options);
        addPatches(store, 0, 3, 3);
        addPatches(store, 1, 2, 2);
    }
    QString path(const char* name) const { return home.filePath(QString::fromLatin1(name)); }

    DisplayProfileOptionsInfo options;
    DisplayMeasurementInfo store;
    // The model works on these two records through pointers and is declared after them, so they
    // outlive it.
    DisplayWorkflowDocumentModel model{&options, &store};
};

} // namespace

TEST_F(DisplayWorkflowDocumentModelTest, OpensWhatWasSaved)
{
    const QStringList saved = optionFields(options);
    QMap<QString, QString> attributes{{QStringLiteral("WorkflowType"), QStringLiteral("1")},
                                      {QStringLiteral("WorkflowStep"), QStringLiteral("19")}};
    // Two dots on purpose: the title must be "run.v2". Cutting at the first dot would give "run".
    const QString file = path("run.v2.dwxf");
    ASSERT_TRUE(model.saveWorkflow(file, attributes));

    // Other options and readings in the shared records, then the document opened over them.
    options.reset(1);
    // One patch without a reading replaces the saved sets, so three complete patches afterwards
    // can only come from the document.
    store.resetPatchSets();
    addPatches(store, 0, 1, 0);
    // If the reset options happened to equal the saved ones, the comparison after opening would
    // prove nothing.
    ASSERT_NE(saved, optionFields(options));
    // Made after the save, so the counts below are those of opening alone.
    QSignalSpy titles(&model, &DisplayWorkflowDocumentModel::sgUpdateIndependentTitleString);
    QSignalSpy dropped(&model, &DisplayWorkflowDocumentModel::sgWorkflowDropped);
    QMap<QString, QString> read;
    ASSERT_TRUE(model.openWorkflow(file, read));

    EXPECT_EQ(saved, optionFields(options));
    EXPECT_EQ(QStringLiteral("1"), read.value(QStringLiteral("WorkflowType")));
    EXPECT_EQ(QStringLiteral("19"), read.value(QStringLiteral("WorkflowStep")));
    EXPECT_EQ(QStringLiteral("run.v2"), options.settingsName);
    ASSERT_EQ(1, titles.size());
    EXPECT_EQ(QStringLiteral("run.v2"), titles.at(0).at(0).toString());
    EXPECT_EQ(1, dropped.size());
    ASSERT_EQ(3, store.measurements(0).size());
    EXPECT_TRUE(store.isComplete(0));
    EXPECT_TRUE(store.isComplete(1));
    // The third patch of kind 0, from addPatches with i = 2: 30 + 2 + 0 = 32, 40 + 2 = 42 and 50 +
    // 2 * 2 = 54.
    EXPECT_EQ((QVector<double>{32.0, 42.0, 54.0}), lumeroc::test::emissiveReading(store.measurements(0).at(2)));
    EXPECT_FALSE(store.hasFlareMeasurements());
    // The engine's run object was built anew from the readings.
    EXPECT_NE(nullptr, options.profileObject.object());
}

TEST_F(DisplayWorkflowDocumentModelTest, ADocumentThatCannotBeReadChangesNothing)
{
    QMap<QString, QString> attributes;
    const QString good = path("good.dwxf");
    ASSERT_TRUE(model.saveWorkflow(good, attributes));
    QFile in(good);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    // The text of a good document, from which the case that is cut in half is made.
    const QByteArray text = in.readAll();

    struct Case {
        const char* what;
        QByteArray contents;
    };
    const Case cases[] = {
        {"empty file", QByteArray()},
        {"cut in half", text.left(text.size() / 2)},
        {"not XML", QByteArray("this is not a workflow\n")},
        {"no such file", QByteArray()},
    };
    const QStringList before = optionFields(options);
    for (const Case& c : cases) {
        const QString file = path("damaged.dwxf");
        // Every case uses the same name, so the file of the case before must go first. The last
        // case writes none and would otherwise open the one left behind.
        QFile::remove(file);
        // The label decides whether a file is written, so it must stay the same here and in the
        // table. Wrapping it in a QByteArray compares the text and not the pointers.
        if (QByteArray(c.what) != "no such file") {
            // Closed at the end of this block, so the contents are on disk before openWorkflow
            // reads them.
            QFile out(file);
            ASSERT_TRUE(out.open(QIODevice::WriteOnly));
            out.write(c.contents);
        }
        // Set anew for each case and checked on its own, because optionFields does not include the
        // name.
        options.settingsName = QStringLiteral("Current");
        QSignalSpy titles(&model, &DisplayWorkflowDocumentModel::sgUpdateIndependentTitleString);
        QSignalSpy dropped(&model, &DisplayWorkflowDocumentModel::sgWorkflowDropped);
        // Holds an entry beforehand, to show that a failed opening neither clears nor fills the
        // caller's map.
        QMap<QString, QString> read{{QStringLiteral("Kept"), QStringLiteral("yes")}};
        EXPECT_FALSE(model.openWorkflow(file, read)) << c.what;
        EXPECT_EQ(before, optionFields(options)) << c.what;
        EXPECT_EQ(QStringLiteral("Current"), options.settingsName) << c.what;
        EXPECT_EQ(QStringLiteral("yes"), read.value(QStringLiteral("Kept"))) << c.what;
        EXPECT_EQ(3, store.measurements(0).size()) << c.what;
        EXPECT_TRUE(store.isComplete(0) && store.isComplete(1)) << c.what;
        // Neither count can be negative, so a sum of zero means that neither signal was sent.
        EXPECT_EQ(0, titles.size() + dropped.size()) << c.what;
    }
}
