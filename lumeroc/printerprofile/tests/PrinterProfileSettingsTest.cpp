// The printer profile settings: the record's codes and the names earlier documents stored, settings
// files (xmllint-valid XML that reads back into the same settings), the curve handed to the plot, and
// the page's rules (ink limit cap, white point from a profile, dropped URLs and endings).
#include "BlackCurveEditor.h"
#include "BoxRecorder.h"
#include "CxfWrapper.h"
#include "MessageBoxes.h"
#include "ModelFactory.h"
#include "OBCInfo.h"
#include "PrinterLabChart.h"
#include "PrinterProfileSettingsModel.h"
#include "PrinterProfileSettingsView.h"
#include "ProfileSettingsChoices.h"
#include "ProfileSettingsInfo.h"
#include "SaveFaults.h"
#include "SliderEntry.h"
#include "TestChartInfo.h"
#include "WorkFlow.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>


namespace {

// Every field a settings file carries, as text, to compare two records.
QStringList fields(const ProfileSettingsInfo& s)
{
    QStringList f;
    f << QString::number(s.colorSpace()) << QString::number(s.inkLimit()) << QString::number(s.blackType())
      << QString::number(s.blackCurveType()) << QString::number(s.blackStart()) << QString::number(s.maximumBlack())
      << QString::number(s.blackWidth()) << QString::number(s.useMaximumBlack())
      << QString::number(s.useIntelligentBlack()) << QString::number(s.saturation())
      << QString::number(s.smoothness()) << QString::number(s.contrast()) << QString::number(s.neutralizeGray())
      << QString::number(s.bitDepth()) << QString::number(s.aToBTableSize()) << QString::number(s.bToATableSize())
      << QString::number(s.chromaticAdaptation()) << QString::number(s.iccVersion())
      << QString::number(s.tableType()) << QString::number(s.perceptualType())
      << QString::number(s.profileWhitePointType()) << QString::number(s.profileWhitePointL(), 'f', 3)
      << QString::number(s.profileWhitePointA(), 'f', 3) << QString::number(s.profileWhitePointB(), 'f', 3);
    for (const BlackCoordinate& p : s.blackCurve())
        f << QStringLiteral("%1/%2").arg(p.x(), 0, 'f', 2).arg(p.y(), 0, 'f', 2);
    for (int ink = 1; ink <= 4; ++ink)
        f << s.plusNColorText(ink);
    return f;
}

struct Fixture {
    ModelFactory factory;
    PrinterProfileSettingsModel model{CxfWrapper::instance(), factory.profileSettings(), factory.chart(),
                                      factory.obcInfo(), factory.extraInks()};
};

} // namespace

// Documents store the English names of the table and perceptual types; names in any letter case and
// the codes one earlier version wrote read back; unknown names keep the setting. The one adaptation table starts with Bradford.
TEST(PrinterProfileSettings, ChoiceCodesAndTheNamesOfEarlierDocuments)
{
    const struct {
        const char* key;
        const char* value;
        int tableType, perceptualType;
    } cases[] = {{"TableType", "2", 2, 0},        {"TableType", "Optimize Size", 2, 0},
                 {"TableType", "optimize quality", 1, 0}, {"TableType", "zwei", 0, 0},
                 {"PerceptualType", "Colorful", 0, 1},    {"PerceptualType", "1", 0, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + "=" + c.value);
        ProfileSettingsInfo settings;
        settings.fromNameValueMap({{QLatin1String(c.key), QLatin1String(c.value)}}, false);
        EXPECT_EQ(c.tableType, settings.tableType());
        EXPECT_EQ(c.perceptualType, settings.perceptualType());
    }
    ProfileSettingsInfo written;
    written.setTableType(1);
    written.setPerceptualType(2);
    EXPECT_EQ(QStringLiteral("Optimize Quality"), written.toNameValueMap().value(QStringLiteral("TableType")));
    EXPECT_EQ(QStringLiteral("Saturation"), written.toNameValueMap().value(QStringLiteral("PerceptualType")));

    const auto adaptations = ProfileSettingsChoices::chromaticAdaptationNames();
    EXPECT_TRUE(adaptations.value(0).startsWith(QStringLiteral("Bradford")));
    EXPECT_EQ(QStringLiteral("CIECAT02"), adaptations.value(1));
    EXPECT_EQ(0, ProfileSettingsInfo().chromaticAdaptation());

    PrinterTypes* types = PrinterTypes::instance();
    EXPECT_EQ(12, types->printerTypeMap().size());
    EXPECT_EQ(15, types->paperTypeMap().size());
    EXPECT_EQ(4, types->codeOfPaperType(QStringLiteral("Photo paper | matte")));
    EXPECT_EQ(4, types->codeOfPaperType(QStringLiteral("4")));
    EXPECT_EQ(1, types->codeOfPrinterType(QStringLiteral("laser")));
    EXPECT_EQ(-1, types->codeOfPrinterType(QStringLiteral("Offset")));
    EXPECT_EQ(-1, types->codeOfPrinterType(QStringLiteral("12")));

    EXPECT_EQ(5, ProfileSettingsChoices::tableSizeToEngineCode(-1));
    EXPECT_EQ(-1, ProfileSettingsChoices::engineCodeToTableSize(5));
    EXPECT_EQ(1, ProfileSettingsChoices::engineCodeToTableSize(2));
}

// The chart's ink limit reaches the shared settings; the separation range of an extra ink stays 0-3.
TEST(PrinterProfileSettings, SharedRecordsFollowTheChart)
{
    ModelFactory factory;
    ProfileSettingsInfo* settings = factory.profileSettings();
    settings->setColorSpace(1);
    emit factory.chart()->sgInkLimitUpdated(350);
    EXPECT_EQ(350, settings->inkLimit());
    emit factory.chart()->sgInkLimitUpdated(900);
    EXPECT_EQ(400, settings->inkLimit());
    settings->setPlusNColorSeparationRange(1, -4);
    EXPECT_EQ(2, factory.extraInks()->color(1).curveKind) << "the settings share the factory's inks";
    settings->setPlusNColorSeparationRange(1, 9);
    EXPECT_EQ(3, settings->plusNColorSeparationRange(1));
    settings->setPlusNColorNeutralAmount(7, 10);   // no such ink: nothing stored
    EXPECT_EQ(PlusNColorInfo::defaultColor(7).neutralAmount, settings->plusNColorNeutralAmount(7));
}

// The plot gets every tone from 0 to 100; the last sample is the curve's end (maximum black).
TEST(PrinterProfileSettings, TheCurveIsSampledOverTheWholeTone)
{
    Fixture f;
    QList<BlackCoordinate> samples;
    QObject::connect(&f.model, &PrinterProfileSettingsModel::sgUpdateCurve,
                     [&](const QList<BlackCoordinate>& s) { samples = s; });
    f.model.setMaximumBlack(90);
    ASSERT_EQ(PrinterProfileSettingsModel::CurveSampleCount, samples.size());
    EXPECT_EQ(0.0, samples.first().y());
    EXPECT_EQ(100.0, samples.last().y());
    EXPECT_NEAR(90.0, samples.last().x(), 0.5);
    for (int i = 1; i < samples.size(); ++i)
        EXPECT_GE(samples[i].x() + 1e-9, samples[i - 1].x()) << "black never falls as the tone darkens";

    // A custom curve: points keep their order, a custom curve keeps at least four.
    f.model.setBlackCurveType(8);
    const int before = f.model.klPointCount();
    ASSERT_GE(before, 4);
    f.model.addPoint(1, 1);   // before the second point: refused
    EXPECT_EQ(before, f.model.klPointCount());
    while (f.model.klPointCount() > 4)
        f.model.removePoint(1);
    f.model.removePoint(1);
    EXPECT_EQ(4, f.model.klPointCount());
}

// A settings file is valid XML (xmllint) and reads back into the same settings, field for field; a
// file that is no settings document is refused and the settings stay.
TEST(PrinterProfileSettings, SettingsFilesReadBackWhole)
{
    Fixture f;
    ProfileSettingsInfo* s = f.factory.profileSettings();
    s->setColorSpace(3);   // CMYK+2
    f.model.setInkLimit(330);
    f.model.setBlackCurveType(5);
    f.model.setBlackStart(20);
    f.model.setMaximumBlack(95);
    f.model.setBlackWidth(40);
    f.model.setUseMaximumBlack(true);
    f.model.setUseIntelligentBlack(false);
    f.model.setSaturation(60);
    f.model.setContrast(45);
    f.model.setSmoothness(70);
    f.model.setNeutralizeGray(10);
    f.model.setAToBTableSize(2);
    f.model.setBToATableSize(0);
    f.model.setTableType(1);
    f.model.setPerceptualType(2);
    f.model.setBitDepth(8);
    f.model.setIccVersion(2);
    f.model.setChromaticAdaptation(3);
    f.model.setWhitePointType(1);
    f.model.setWhitePoint(95, 1, -3);
    f.model.setInkNeutralAmount(1, 80);
    f.model.setInkPreserveGamut(2, false);
    f.model.setInkCurve(2, 1);
    const QStringList saved = fields(*s);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Glossy A.sxf"));
    ASSERT_TRUE(f.model.saveProfileSettings(path));
    if (!QStandardPaths::findExecutable(QStringLiteral("xmllint")).isEmpty()) {
        QString output;
        EXPECT_TRUE(printerlab::run(QStringLiteral("xmllint"), {QStringLiteral("--noout"), path}, 60, &output))
            << output.toStdString();
    }

    Fixture other;
    ASSERT_TRUE(other.model.loadProfileSettingsFile(path, true));
    EXPECT_EQ(saved, fields(*other.factory.profileSettings()));

    // Without the white point the one in force stays.
    Fixture third;
    third.model.setWhitePointType(2);
    third.model.setWhitePoint(90, 0, 0);
    ASSERT_TRUE(third.model.loadProfileSettingsFile(path, false));
    EXPECT_EQ(2, third.factory.profileSettings()->profileWhitePointType());
    EXPECT_EQ(90, third.factory.profileSettings()->profileWhitePointL());

    const QString junk = dir.filePath(QStringLiteral("junk.sxf"));
    for (const QByteArray& text : {QByteArray("<not cxf/>"), QByteArray("\x00\x01garbage", 9), QByteArray()}) {
        QFile file(junk);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
        file.close();
        const QStringList before = fields(*other.factory.profileSettings());
        EXPECT_FALSE(other.model.loadProfileSettingsFile(junk, true));
        EXPECT_EQ(before, fields(*other.factory.profileSettings()));
    }
    EXPECT_FALSE(f.model.saveProfileSettings(QString()));
    EXPECT_FALSE(f.model.saveProfileSettings(dir.filePath(QStringLiteral("missing/folder/x.sxf"))));
}

// A settings document's save under a read-only folder, a full disk and a kill halfway: the old file
// whole or none, the reason naming the file and the system's cause.
TEST(PrinterProfileSettings, SavesSurviveFaultsWithTheirReason)
{
    Fixture f;
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("saves")));
    const QString path = dir.filePath(QStringLiteral("saves/Glossy.sxf"));
    lumeroc::test::expectSaveSurvivesFaults(path.toStdString(), "<old/>", [&](std::string& message) {
        QString reason;
        const bool saved = f.model.saveProfileSettings(path, &reason);
        message = reason.toStdString();
        return saved;
    });
}

// The page: an ink limit above the colour space's cap shows and stays at the cap; a dropped file: URL
// with an upper-case ending loads.
TEST(PrinterProfileSettings, PageRules)
{
    Fixture f;
    f.factory.profileSettings()->setColorSpace(1);
    PrinterProfileSettingsView page(&f.model);
    lumeroc::test::enter(page._inkLimitTss, 450);
    EXPECT_EQ(400, page._inkLimitTss->data());
    EXPECT_EQ(400, f.factory.profileSettings()->inkLimit());
    lumeroc::test::enter(page._inkLimitTss, 100);
    EXPECT_EQ(120, f.factory.profileSettings()->inkLimit());
    EXPECT_TRUE(page._chromeAdaptComboBox->currentText().startsWith(QStringLiteral("Bradford")));

    WorkFlow::setCurrentWorkflow(WorkflowPrinterProfileDod);
    bool takeWhitePoint = false;
    lumeroc::test::BoxRecorder boxes([&](int) {
        const bool whitePointQuestion =
            boxes.last().text.startsWith(QStringLiteral("Would you like to use the white point"));
        return int(whitePointQuestion && takeWhitePoint ? QMessageBox::Yes : QMessageBox::No);
    });

    QTemporaryDir dir;
    f.model.setBlackStart(25);
    ASSERT_TRUE(f.model.saveProfileSettings(dir.filePath(QStringLiteral("Upper.SXF"))));
    f.model.setBlackStart(40);
    page.onLoadInProfileSettingsPage(QUrl::fromLocalFile(dir.filePath(QStringLiteral("Upper.SXF"))).toString());
    EXPECT_EQ(25, f.factory.profileSettings()->blackStart());
    EXPECT_EQ(QStringLiteral("Upper"), page.settingsTitle());
    EXPECT_TRUE(boxes.texts().contains(QStringLiteral("Would you like to copy this file to the %1 Assets?")
                                   .arg(QCoreApplication::applicationName())));

    // A file with its own white point: answered Yes, the page's paper is that point; answered No, the
    // point in force stays and so does the paper shown.
    f.model.setWhitePointType(1);
    f.model.setWhitePoint(95.5, 1.25, -3.5);
    ASSERT_TRUE(f.model.saveProfileSettings(dir.filePath(QStringLiteral("White.sxf"))));
    f.model.setWhitePointType(0);
    f.model.setWhitePoint(-999, -999, -999);
    page.onLoadInProfileSettingsPage(dir.filePath(QStringLiteral("White.sxf")));
    EXPECT_EQ(0, f.factory.profileSettings()->profileWhitePointType());
    EXPECT_EQ(-999, f.factory.profileSettings()->profileWhitePointL());
    takeWhitePoint = true;
    page.onLoadInProfileSettingsPage(dir.filePath(QStringLiteral("White.sxf")));
    EXPECT_EQ(1, f.factory.profileSettings()->profileWhitePointType());
    EXPECT_EQ(QStringLiteral("95.50"), page._Llabel->text().trimmed());
    EXPECT_EQ(QStringLiteral("1.25"), page._Alabel->text().trimmed());
    EXPECT_EQ(QStringLiteral("-3.50"), page._Blabel->text().trimmed());
    delete WorkFlow::current();
}

// The chart's printing technology and paper type are stored by their English names (every entry, not
// only the default); names in any letter case and codes read back; an unknown name gives the default.
TEST(PrinterProfileSettings, ChartPrinterAndPaperTypesReadBackInAnyForm)
{
    TestChartInfo chart;
    chart.setPrinterType(7);
    chart.setPaperType(4);
    const QMap<QString, QString> written = chart.serializeToCxf();
    EXPECT_EQ(QStringLiteral("Heatset-offset printing"), written.value(QStringLiteral("PrinterType")));
    EXPECT_EQ(QStringLiteral("Photo paper | matte"), written.value(QStringLiteral("PaperType")));
    const struct {
        const char* printer;
        const char* paper;
        int printerCode, paperCode;
    } cases[] = {{"7", "4", 7, 4},
                 {"Heatset-offset printing", "Photo paper | matte", 7, 4},
                 {"gravure", "NEWSPRINT | UNCOATED", 8, 11},
                 {"Tiefdruck", "99", 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.printer);
        TestChartInfo read;
        QMap<QString, QString> map = written;
        map.insert(QStringLiteral("PrinterType"), QLatin1String(c.printer));
        map.insert(QStringLiteral("PaperType"), QLatin1String(c.paper));
        read.deSerializeFromCxf(map, WorkflowPrinterProfileDod, StepMeasurement);
        EXPECT_EQ(c.printerCode, read.printerType());
        EXPECT_EQ(c.paperCode, read.paperType());
    }
}
