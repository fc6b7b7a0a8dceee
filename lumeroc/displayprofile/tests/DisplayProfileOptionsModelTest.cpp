// The display options model: the settings file (save, reset, load gives every option back; a
// damaged file changes nothing; the file is valid CxF3), the ambient files it re-creates (only in
// the program's own folders), and the choices whose numbers are easy to get wrong.
#include "DisplayProfileOptionsModel.h"

#include "CxfSchemaCheck.h"
#include "CxfWrapper.h"
#include "DisplayProfileOptionsInfo.h"
#include "Logger.h"
#include "OptionFields.h"
#include "SaveFaults.h"
#include "ScopedWorkflowType.h"
#include "TempHome.h"
#include "WorkspaceUtilities.h"
#include "YxyColorValue.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <functional>

#include <sys/stat.h>

namespace {

using displaytest::schemaErrors;
using lumeroc::test::ScopedWorkflowType;

QStringList& warnings()
{
    static QStringList list;
    return list;
}

void recordWarning(const QString& text)
{
    warnings() << text;
}

// The display log so far. Its logger keeps its file open for the run, also after the home of the
// test that made it went away: the file is read through the process's descriptor of it.
QString displayLog()
{
    const QString path = Logger::display()->filePath();
    for (const QFileInfo& fd : QDir(QStringLiteral("/proc/self/fd")).entryInfoList(QDir::Files | QDir::System)) {
        const QString target = fd.symLinkTarget();
        QFile file(fd.filePath());
        if (!path.isEmpty() && (target == path || target == path + QStringLiteral(" (deleted)"))
            && file.open(QIODevice::ReadOnly))
            return QString::fromUtf8(file.readAll());
    }
    return QString();
}

void writeFile(const QString& path, const QByteArray& data)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(data);
}

class DisplayProfileOptionsModelTest : public lumeroc::test::TempHomeTest
{
protected:
    void SetUp() override
    {
        QObject::connect(&model, &DisplayProfileOptionsModel::sgInvalidLuminance, &recordWarning);
        warnings().clear();
        options.reset(1);
    }

    QString settingsPath() const { return home.filePath(QStringLiteral("settings.dpxf")); }

    ScopedWorkflowType workflow{eWorkflowType(1), TestChartColorSpace(0)};
    DisplayProfileOptionsInfo options;
    DisplayProfileOptionsModel model{&options, nullptr};
};

} // namespace

// Save, reset, load: every option of the settings step comes back, for a set of choices that
// together use every kind of each option; each file is valid CxF3.
TEST_F(DisplayProfileOptionsModelTest, SaveResetLoadGivesEveryOptionBack)
{
    struct Case {
        const char* what;
        std::function<void(DisplayProfileOptionsModel&)> choose;
    };
    const Case cases[] = {
        {"D65, 120 cd/m2, gamma 2.2, native contrast",
         [](DisplayProfileOptionsModel& m) {
             m.setColorSpace(3);
             m.setWhitePointIlluminant(2);
             m.setStandardLuminance(2);
             m.setNativeContrast();
         }},
        {"D50, 160 cd/m2, custom gamma 2.4, ratio 500, flare",
         [](DisplayProfileOptionsModel& m) {
             m.setWhitePointIlluminant(0);
             m.setStandardLuminance(3);
             m.setGammaType(QStringLiteral("Custom"));
             m.setGammaValue(2.4);
             m.setContrastRatio(500);
             m.setFlareCompensation(true);
         }},
        {"6500 K, custom 95 cd/m2, ICC black point, sRGB curve",
         [](DisplayProfileOptionsModel& m) {
             m.setWhitePointTemperature(6500);
             m.setCustomLuminance(95);
             m.setPcsBlackPointContrast();
             m.setGammaType(QStringLiteral("sRGB"));
         }},
        {"chromaticity, native luminance, custom black 0.5",
         [](DisplayProfileOptionsModel& m) {
             m.setWhitePointXy(0.3, 0.32);
             m.setStandardLuminance(1);
             m.setCustomBlackLuminance(0.5);
             m.setNativeLuminance();
         }},
        {"native white, measured 140 cd/m2 at 300 lux, measured black 0.2",
         [](DisplayProfileOptionsModel& m) {
             m.setNativeWhitePoint();
             m.setMeasuredAmbientLuminance(300.0, 140);
             m.setMeasuredBlackLuminance(0.2);
         }},
        {"measured white, custom primaries",
         [](DisplayProfileOptionsModel& m) {
             m.setColorSpace(7);
             m.setRedPrimary(0.66, 0.32);
             m.setGreenPrimary(0.28, 0.62);
             m.setBluePrimary(0.155, 0.07);
             m.setMeasuredWhitePoint(1.0, 0.305, 0.33);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        model.initiateWorkflow(true);
        c.choose(model);
        const QVariantList chosen = snapshot(options);
        ASSERT_TRUE(model.saveConfigurationFile(settingsPath()));
        EXPECT_EQ(QString(), schemaErrors(settingsPath()));

        model.initiateWorkflow(true);
        QSignalSpy updated(&model, &DisplayProfileOptionsModel::sgUpdateView);
        ASSERT_TRUE(model.loadConfigurationFile(settingsPath()));
        EXPECT_EQ(1, updated.count());
        expectSame(chosen, options, c.what);
    }
}

// A damaged or missing settings file is refused and the current options stay as they are.
TEST_F(DisplayProfileOptionsModelTest, DamagedSettingsFileLeavesTheOptions)
{
    model.setColorSpace(3);
    model.setWhitePointIlluminant(2);
    model.setStandardLuminance(2);
    model.setNativeContrast();
    ASSERT_TRUE(model.saveConfigurationFile(settingsPath()));
    QFile saved(settingsPath());
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray good = saved.readAll();

    // Now different options, which a failed load must keep.
    model.setColorSpace(7);
    model.setRedPrimary(0.7, 0.29);
    model.setWhitePointTemperature(5500);
    model.setCustomLuminance(90);
    model.setContrastRatio(300);
    const QVariantList current = snapshot(options);

    struct Case {
        const char* what;
        QByteArray content; // empty: no file at all
    };
    QByteArray badPrimaries = good;
    badPrimaries.replace("RGBPrimaries\" Value=\"3", "RGBPrimaries\" Value=\"3|1");
    // Read after the colour space, which must not stay changed when the rest fails.
    QByteArray badWhite = good;
    badWhite.replace("\"WhitePointType\">0<", "\"WhitePointType\">9<");
    const Case cases[] = {
        {"cut in half", good.left(good.size() / 2)},
        {"not XML", QByteArrayLiteral("this is no settings file\n")},
        {"XML without display parameters", QByteArrayLiteral("<?xml version=\"1.0\"?><root/>")},
        {"malformed colour space", badPrimaries},
        {"a white point of no known type", badWhite},
        {"missing", QByteArray()},
    };
    ASSERT_NE(good, badWhite);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = home.filePath(QStringLiteral("damaged.dpxf"));
        QFile::remove(path);
        if (!c.content.isEmpty())
            writeFile(path, c.content);
        QSignalSpy updated(&model, &DisplayProfileOptionsModel::sgUpdateView);
        EXPECT_FALSE(model.loadConfigurationFile(path));
        EXPECT_EQ(0, updated.count());
        expectSame(current, options, c.what);
    }
}

// Saving over an existing file replaces it whole; a save that cannot be made reports false and
// keeps what was there.
TEST_F(DisplayProfileOptionsModelTest, SaveReplacesTheFileWholeOrNotAtAll)
{
    const QByteArray old(200000, 'x'); // longer than a settings file: an in-place write would leave a tail
    writeFile(settingsPath(), old);
    ASSERT_TRUE(model.saveConfigurationFile(settingsPath()));
    EXPECT_EQ(QString(), schemaErrors(settingsPath()));

    const QString blocked = home.filePath(QStringLiteral("blocked"));
    writeFile(blocked, "a file, not a folder");
    EXPECT_FALSE(model.saveConfigurationFile(blocked + QStringLiteral("/settings.dpxf")));
    QFile kept(blocked);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(QByteArray("a file, not a folder"), kept.readAll());
}

// A settings file may name its white measurement file anywhere; a missing one is re-created in the
// program's ambient folder under its file name, never at the path the file names.
TEST_F(DisplayProfileOptionsModelTest, MissingAmbientFileIsRecreatedOnlyInTheAmbientFolder)
{
    const QString outside = home.filePath(QStringLiteral("elsewhere/kept-white.cxf"));
    const QString inside =
        QDir(WorkspaceUtilities::ambientMeasurementsFolderSpectrel()).filePath(QStringLiteral("kept-white.cxf"));
    options.whitePointKind = 5;
    options.customWhiteYxy = {1.0, 0.3127, 0.329};
    options.measuredWhiteName = outside;
    ASSERT_TRUE(model.saveConfigurationFile(settingsPath()));
    options.reset(1);

    ASSERT_TRUE(model.loadConfigurationFile(settingsPath()));
    EXPECT_FALSE(QFileInfo::exists(outside));
    EXPECT_FALSE(QFileInfo::exists(home.filePath(QStringLiteral("elsewhere"))));
    ASSERT_TRUE(QFileInfo::exists(inside));
    EXPECT_EQ(QString(), schemaErrors(inside));
    EXPECT_EQ(inside, options.measuredWhiteName);
    EXPECT_EQ(5, options.whitePointKind);

    // The re-created file is a measurement the model reads back as the same white.
    model.selectMeasurementFile(QStringLiteral("kept-white"), true);
    ASSERT_EQ(3, options.customWhiteYxy.size());
    EXPECT_NEAR(0.3127, options.customWhiteYxy.at(1), 1e-4);
    EXPECT_NEAR(0.329, options.customWhiteYxy.at(2), 1e-4);
}

// The re-created ambient file is whole or not there (it is only ever made where none is): a folder
// that takes no file, the disk full halfway and a kill halfway leave no file under its name and
// nothing beside it; the log's line names the file and the system's cause; a new file takes the
// mode the umask gives.
TEST_F(DisplayProfileOptionsModelTest, ARecreatedAmbientFileIsWholeOrNoneAndAFailureSaysWhy)
{
    const QString folder = WorkspaceUtilities::ambientMeasurementsFolderSpectrel();
    const QString target = QDir(folder).filePath(QStringLiteral("kept-white.cxf"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const auto inFolder = [&] { return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System); };
    ASSERT_TRUE(inFolder().isEmpty()) << "the ambient folder is not the test's alone";
    options.whitePointKind = 5;
    options.customWhiteYxy = {1.0, 0.3127, 0.329};
    options.measuredWhiteName = home.filePath(QStringLiteral("elsewhere/kept-white.cxf"));
    ASSERT_TRUE(model.saveConfigurationFile(settingsPath()));
    // Loading the settings file re-creates the missing ambient file: true when the options then name it.
    const auto recreate = [&] {
        options.reset(1);
        return model.loadConfigurationFile(settingsPath()) && options.measuredWhiteName == target;
    };

    const mode_t mask = ::umask(022);
    const bool made = recreate();
    ::umask(mask);
    ASSERT_TRUE(made);
    struct stat info {};
    ASSERT_EQ(0, ::stat(QFile::encodeName(target).constData(), &info));
    EXPECT_EQ(0644u, info.st_mode & 0777);
    EXPECT_EQ(QStringList{QStringLiteral("kept-white.cxf")}, inFolder());
    const std::size_t size = std::size_t(info.st_size);
    ASSERT_GT(size, 1u);

    {
        SCOPED_TRACE("a folder that takes no file");
        QFile::remove(target);
        const QString before = displayLog();
        {
            lumeroc::test::ScopedReadOnlyFolder readOnly(folder.toStdString());
            EXPECT_FALSE(recreate());
        }
        const QString logged = displayLog().mid(before.size());
        EXPECT_TRUE(logged.contains(QStringLiteral("Could not save file, error opening file. filename: %1: %2")
                                            .arg(target, QString::fromLocal8Bit(std::strerror(EACCES)))))
            << logged.toStdString();
        EXPECT_TRUE(inFolder().isEmpty()) << inFolder().join(QLatin1Char(' ')).toStdString();
    }
    // In a child whose files may be at most half the file long; the child's log may lie beyond that
    // length, so only the files tell what happened there.
    for (const bool killed : {false, true}) {
        SCOPED_TRACE(killed ? "a kill halfway" : "the disk full halfway");
        QFile::remove(target);
        const std::string note = home.filePath(QStringLiteral("child.note")).toStdString();
        const int result = lumeroc::test::saveWithFileSizeLimit(size / 2, killed, note,
                                                                [&](std::string&) { return recreate() ? 0 : 1; });
        std::remove(note.c_str());
        EXPECT_EQ(killed ? -SIGXFSZ : 1, result);
        EXPECT_FALSE(QFileInfo::exists(target)) << "a part of the file stands under its name";
        for (const QString& name : inFolder()) {
            if (!killed)
                ADD_FAILURE() << "left beside: " << name.toStdString();
            QFile::remove(QDir(folder).filePath(name));
        }
    }
}

// The choices whose numbers are easy to get wrong.
TEST_F(DisplayProfileOptionsModelTest, LuminanceContrastAndGammaChoices)
{
    struct Case {
        const char* what;
        std::function<void(DisplayProfileOptionsModel&)> choose;
        std::function<QVariant(const DisplayProfileOptionsInfo&)> read;
        QVariant expected;
    };
    auto ratio = [](const DisplayProfileOptionsInfo& o) { return QVariant(o.contrastRatio); };
    const Case cases[] = {
        {"black 0.5 at 120 cd/m2", [](DisplayProfileOptionsModel& m) { m.setCustomLuminance(120); m.setCustomBlackLuminance(0.5); },
         ratio, 240},
        {"black 0.3 at 80.9 cd/m2 is truncated",
         [](DisplayProfileOptionsModel& m) { m.setStandardLuminance(0); m.setMeasuredAmbientLuminance(-1, 80);
                                             m.setMeasuredBlackLuminance(0.3); },
         ratio, 266},
        {"black 0 changes nothing", [](DisplayProfileOptionsModel& m) { m.setContrastRatio(400); m.setCustomBlackLuminance(0.0); },
         ratio, 400},
        {"ICC black point", [](DisplayProfileOptionsModel& m) { m.setPcsBlackPointContrast(); }, ratio, 287},
        {"preset 5 has no standard value", [](DisplayProfileOptionsModel& m) { m.setStandardLuminance(5); },
         [](const DisplayProfileOptionsInfo& o) { return QVariant(o.luminance); }, -1.0},
        {"sRGB with a blank is no gamma name", [](DisplayProfileOptionsModel& m) { m.setGammaType(QStringLiteral("sRGB ")); },
         [](const DisplayProfileOptionsInfo& o) { return QVariant(o.gammaType); }, 0},
        {"PAL/SECAM: D65", [](DisplayProfileOptionsModel& m) { m.setColorSpace(10); },
         [](const DisplayProfileOptionsInfo& o) { return QVariant(o.whitePointKind * 10 + o.illuminantIndex); }, 32},
        {"PAL/SECAM: standard gamma 2.8", [](DisplayProfileOptionsModel& m) { m.setColorSpace(10); },
         [](const DisplayProfileOptionsInfo& o) { return QVariant(o.gammaType == 0 ? o.gammaValue : -1.0); },
         double(2.8f)},
        {"native space keeps the white", [](DisplayProfileOptionsModel& m) { m.setWhitePointTemperature(5800); m.setColorSpace(6); },
         [](const DisplayProfileOptionsInfo& o) { return QVariant(o.colorTemperature); }, 5800},
    };
    for (const Case& c : cases) {
        options.reset(1);
        c.choose(model);
        EXPECT_EQ(c.expected, c.read(options)) << c.what;
    }

    options.reset(1);
    options.luminance = 119.9;
    EXPECT_EQ(119, model.luminance());
}

// A luminance reading below 1 cd/m2 is refused with the warning, yet the reading is kept.
TEST_F(DisplayProfileOptionsModelTest, DimLuminanceReadingWarnsAndKeepsTheTarget)
{
    model.setCustomLuminance(120);
    KvCT::MeasuredColorValue reading(5, nullptr);
    reading.addColorValue(new KvCT::YxyColorValue(0.7, 0.31, 0.33));
    QSignalSpy combo(&model, &DisplayProfileOptionsModel::sgUpdateLuminanceComboBox);
    EXPECT_TRUE(model.keepLuminanceMeasurement(reading));
    EXPECT_EQ(QStringList{QStringLiteral("Invalid luminance measurement.")}, warnings());
    EXPECT_EQ(120, model.luminance());
    EXPECT_EQ(1, combo.count());
    EXPECT_TRUE(model.hasLuminanceMeasurement());

    KvCT::MeasuredColorValue flat(5, nullptr);
    flat.addColorValue(new KvCT::YxyColorValue(100.0, 0.0, 0.33));
    EXPECT_FALSE(model.keepWhitePointMeasurement(flat));
    EXPECT_NE(6, options.whitePointKind);
}

// Saved ambient measurements: listed from both folders, looked up Spectrel first, found in Glimra
// once the Spectrel copy is gone; names never leave the ambient folders.
TEST_F(DisplayProfileOptionsModelTest, SavedAmbientMeasurements)
{
    KvCT::MeasuredColorValue white(5, nullptr);
    white.addColorValue(new KvCT::YxyColorValue(100.0, 0.3127, 0.329));
    QString text;
    ASSERT_TRUE(CxfWrapper::instance()->serializeAmbientMeasurementToCxf(white, text));
    KvCT::MeasuredColorValue warm(5, nullptr);
    warm.addColorValue(new KvCT::YxyColorValue(80.0, 0.3457, 0.3585));
    QString warmText;
    ASSERT_TRUE(CxfWrapper::instance()->serializeAmbientMeasurementToCxf(warm, warmText));

    const QDir spectrel(WorkspaceUtilities::ambientMeasurementsFolderSpectrel());
    const QDir glimra(WorkspaceUtilities::ambientMeasurementsFolderGlimra());
    writeFile(spectrel.filePath(QStringLiteral("booth.cxf")), text.toUtf8());
    writeFile(glimra.filePath(QStringLiteral("booth.cxf")), warmText.toUtf8());
    writeFile(glimra.filePath(QStringLiteral("a.cxf.cxf")), text.toUtf8());
    writeFile(glimra.filePath(QStringLiteral("notes.txt")), "notes");
    writeFile(home.filePath(QStringLiteral("outside.cxf")), warmText.toUtf8());

    QStringList names = model.savedMeasurementFiles();
    names.sort();
    EXPECT_EQ((QStringList{QStringLiteral("a"), QStringLiteral("booth"), QStringLiteral("booth"),
                           QStringLiteral("notes.txt")}),
              names);

    model.selectMeasurementFilePath(QStringLiteral("/any/where/booth.CXF"), true, false);
    EXPECT_EQ(spectrel.filePath(QStringLiteral("booth.cxf")), options.measuredWhiteName);
    EXPECT_NEAR(0.3127, options.customWhiteYxy.at(1), 1e-4);

    model.removeMeasurementFile(QStringLiteral("booth"), true);
    EXPECT_FALSE(QFileInfo::exists(spectrel.filePath(QStringLiteral("booth.cxf"))));
    model.selectMeasurementFile(QStringLiteral("booth"), true);
    EXPECT_EQ(glimra.filePath(QStringLiteral("booth.cxf")), options.measuredWhiteName);
    EXPECT_NEAR(0.3457, options.customWhiteYxy.at(1), 1e-4);

    // A name with a path in it is no saved measurement: nothing is read or deleted outside.
    const QString relative = QDir(glimra).relativeFilePath(home.filePath(QStringLiteral("outside")));
    model.selectMeasurementFile(relative, true);
    EXPECT_EQ(glimra.filePath(QStringLiteral("booth.cxf")), options.measuredWhiteName);
    model.removeMeasurementFile(relative, true);
    EXPECT_TRUE(QFileInfo::exists(home.filePath(QStringLiteral("outside.cxf"))));
}
