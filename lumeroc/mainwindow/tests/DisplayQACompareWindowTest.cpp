// Display QA and data compare through the window, as a new user takes them: "kvdd app" with the
// spectrel plug-in on a private copy of the default virtual lab, under xvfb-run. The lab display is
// profiled and the profile installed; a reference file named `<b>&"%2'.mxf` (each QA colour's Lab
// through the profile, by Little CMS) is dropped on the window; Next, Calibrate where the page asks,
// Start. The QA Report step then shows the run, each patch's CIEDE2000 that of the measurement page's
// own reference and reading (Little CMS judging). The run's readings, saved as a measurement file,
// are compared on Tools > Data Analysis against the reference with the awkward name: the HTML report
// keeps the name as text (Python's HTML parser), the PDF renders non-blank (pdftoppm) and reads
// with its criteria and verdict (pdftotext), the statistics equal an independent computation from
// both sets written as CGATS and agree with ArgyllCMS's colverify, the XML passes xmllint against its
// grammar. Pictures of the measurement, QA report and compare pages when LUMEROC_SCREENSHOT_DIR is
// set. Every wait is bounded.
#include "DisplayQASteps.h"
#include "DisplayRunTest.h"
#include "LandingEntries.h"
#include "QAReferenceLab.h"
#include "StyledSnapshot.h"
#include "CriteriaStats.h"
#include "ProgramOutput.h"

#include "CGATSFile.h"
#include "CompareStatistics.h"
#include "CriteriaPassFailWidget.h"
#include "CxfWrapper.h"
#include "DataAnalysisView.h"
#include "DataSetView.h"
#include "DemoWorkflowButton.h"
#include "DisplayProfileUtil.h"
#include "DisplayQAMeasurementModel.h"
#include "DisplayQAMeasurementView.h"
#include "DisplayQAReferenceView.h"
#include "IDEAllianceOptionsInfo.h"
#include "LabColorValue.h"
#include "MainFrame.h"
#include "MeasuredColorValue.h"
#include "ModelFactory.h"
#include "MultipleDisplaySelectorWidget.h"
#include "StandardCriteria.h"
#include "StringsFactory.h"
#include "TestChartInfo.h"
#include "ThresholdProxyModel.h"
#include "Tolerance.h"
#include "WorkflowModel.h"
#include "WorkflowSettings.h"
#include "WorkspaceUtilities.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTemporaryDir>

#include <lcms2.h>

#include <algorithm>
#include <cmath>
#include <iostream>

using lumeroc::test::dropOnWindow;
using lumeroc::test::ScopedOverride;
using lumeroc::test::WindowDriver;
using lumeroc::test::writeQAMeasurements;

using lumeroc::test::fileBytes;
using lumeroc::test::runProgram;

namespace {

constexpr int kWaitMs = 30000;
constexpr int kRunMs = 900000;

const QString kHostile = QStringLiteral("<b>&\"%2'.mxf");

QList<QColor> qaColors()
{
    QList<QColor> colors;
    for (int v : {0, 32, 96, 160, 224, 255})
        colors << QColor(v, v, v);
    colors << QColor(200, 40, 40) << QColor(40, 170, 60) << QColor(50, 70, 200) << QColor(220, 200, 60)
           << QColor(60, 180, 190) << QColor(180, 70, 170) << QColor(200, 120, 40) << QColor(230, 180, 170)
           << QColor(255, 0, 0) << QColor(0, 255, 0) << QColor(0, 0, 255) << QColor(120, 90, 60);
    return colors;
}

bool labOf(const KvCT::Patch& patch, int condition, cmsCIELab& out)
{
    KvCT::MeasuredColorValue* reading = nullptr;
    KvCT::ColorValue* value = nullptr;
    KvCT::LabColorValue* lab = nullptr;
    if (!patch.measuredColor(condition, reading) || !reading || !reading->colorValue(KV_CS_LAB, value) || !value
        || !value->asLab(lab))
        return false;
    out = cmsCIELab{lab->L(), lab->a(), lab->b()};
    return true;
}

// The same values as a CGATS (ti3) file ArgyllCMS reads: RGB in percent, Lab to four places. Written
// as an output device's, since colverify normalises a display's readings to their white.
void writeTi3(const QString& path, const QList<QColor>& colours, const QList<cmsCIELab>& labs)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QString text;
    QTextStream s(&text);
    s << "CTI3\n\nDESCRIPTOR \"Display check\"\nDEVICE_CLASS \"OUTPUT\"\nCOLOR_REP \"RGB_LAB\"\n\n"
      << "NUMBER_OF_FIELDS 7\nBEGIN_DATA_FORMAT\nSAMPLE_ID RGB_R RGB_G RGB_B LAB_L LAB_A LAB_B\n"
      << "END_DATA_FORMAT\n\nNUMBER_OF_SETS " << labs.size() << "\nBEGIN_DATA\n";
    for (int i = 0; i < labs.size(); ++i)
        s << (i + 1) << ' ' << QString::number(colours[i].redF() * 100, 'f', 4) << ' '
          << QString::number(colours[i].greenF() * 100, 'f', 4) << ' ' << QString::number(colours[i].blueF() * 100, 'f', 4)
          << ' ' << QString::number(labs[i].L, 'f', 4) << ' ' << QString::number(labs[i].a, 'f', 4) << ' '
          << QString::number(labs[i].b, 'f', 4) << '\n';
    s << "END_DATA\n";
    s.flush();
    f.write(text.toUtf8());
}

cmsCIELab rounded(const cmsCIELab& lab)
{
    auto r = [](double v) { return std::round(v * 10000.0) / 10000.0; };
    return cmsCIELab{r(lab.L), r(lab.a), r(lab.b)};
}

using Stats = lumeroc::test::CriteriaStats;
using lumeroc::test::statsOf;

class DisplayQACompareWindow : public lumeroc::test::DisplayQAWindowFixture
{
protected:
    // Calibrate where the page asks for it, then Start; true once the run ended green.
    bool runQA(DisplayQAMeasurementView* page)
    {
        ScopedOverride<DisplayPacing> pacing(&DisplayPacing::exchange, screenPacing());
        if (!lumeroc::test::calibrateWhereAsked(page, kWaitMs))
            return false;
        const QList<QVariant> green = lumeroc::test::startDisplayQA(page, kRunMs);
        return !green.isEmpty() && green.at(1).toBool();
    }

    void snapshot(const char* name)
    {
        lumeroc::test::styledSnapshot(*window, QString::fromLatin1(name), QStringLiteral(LUMEROC_STYLESHEET));
    }
};

} // namespace

TEST_F(DisplayQACompareWindow, AKvddQARunEndsOnItsReportAndComparesAgainstAnAwkwardlyNamedReference)
{
    // The lab display profiled through the program's test-patch page.
    const QString profile = profileAndKeep(QStringLiteral("QA compare display %1"), QStringLiteral("compare-display.icc"), kRunMs);
    ASSERT_FALSE(profile.isEmpty()) << shown.join('\n').toStdString();
    QString message;
    ASSERT_TRUE(DisplayProfileUtil::installDisplayProfile(profile, 0, message)) << message.toStdString();
    const QString folder = WorkspaceUtilities::displayQAReferenceMeasurementsFolder();
    ASSERT_TRUE(QDir().mkpath(folder));
    const QList<cmsCIELab> referenceLabs = lumeroc::test::labsThroughProfile(profile, qaColors());
    ASSERT_EQ(referenceLabs.size(), qaColors().size());
    const QString referencePath = QDir(folder).filePath(kHostile);
    ASSERT_TRUE(writeQAMeasurements(referencePath, qaColors(), referenceLabs));

    ASSERT_NO_FATAL_FAILURE(openWindow(1400, 950));
    MainFrame& frame = *window;
    const Ui::MainFrameForm& f = frame.form();

    // Display > Quality; the lab display; the reference dropped on the window; Next; Start.
    // The display edition the window runs in here lists no advanced workflows to a user: the landing
    // entry is pressed directly.
    QTest::mouseClick(f.btnDisplayQA, Qt::LeftButton);
    ASSERT_EQ(frame.currentStep(), StepDisplayQAReference) << shown.join('\n').toStdString();
    auto* reference = qobject_cast<DisplayQAReferenceView*>(frame.pageForStep(StepDisplayQAReference));
    auto* measurement = qobject_cast<DisplayQAMeasurementView*>(frame.pageForStep(StepDisplayQAMeasurement));
    ASSERT_TRUE(reference && measurement);
    DisplayQAMeasurementModel* qa = measurement->model();
    MultipleDisplaySelectorWidget* selector = reference->multipleDisplayWidget;
    ASSERT_GT(selector->displayCount(), 0);
    ASSERT_TRUE(driver->click(selector->displayButton[0]));
    ASSERT_TRUE(WindowDriver::waitFor([&] { return qa->displayId() >= 0 && qa->profileQualifies(); }, kWaitMs))
        << shown.join('\n').toStdString();
    dropOnWindow(frame, referencePath);
    ASSERT_EQ(qa->referencePatches().size(), qaColors().size()) << shown.join('\n').toStdString();
    ASSERT_TRUE(driver->click(f._nextButton));
    ASSERT_TRUE(driver->settle());
    ASSERT_EQ(frame.currentStep(), StepDisplayQAMeasurement);
    ASSERT_TRUE(runQA(measurement)) << shown.join('\n').toStdString();
    snapshot("display-qa-measurement-kvdd.png");

    // The QA Report step: the run's patches, each CIEDE2000 that of the measurement page's own
    // reference and reading.
    const PatchList_t refs = qa->referencePatches();
    const PatchList_t readings = qa->measuredPatches();
    ASSERT_EQ(readings.size(), refs.size());
    QList<cmsCIELab> measuredLabs;
    QVector<double> pageDE;
    for (int i = 0; i < refs.size(); ++i) {
        cmsCIELab r{}, m{};
        ASSERT_TRUE(labOf(refs[i], 2, r)) << i;
        ASSERT_TRUE(labOf(readings[i], 5, m)) << i;
        measuredLabs << m;
        pageDE << cmsCIE2000DeltaE(&r, &m, 1, 1, 1);
    }
    frame.onWorkflowButtonPressed(StepQAReport);
    DataAnalysisView* report = frame.qaReportView();
    ASSERT_NE(report, nullptr);
    ASSERT_TRUE(WindowDriver::waitFor([&] { return report->isVisible(); }, kWaitMs));
    ASSERT_NE(report->comparedSet(), nullptr) << qPrintable(report->messageText());
    ASSERT_EQ(report->comparedSet()->rowCount(), refs.size());
    EXPECT_EQ(report->deltaEType(), 4);
    double mean = 0;
    for (int i = 0; i < refs.size(); ++i) {
        EXPECT_NEAR(report->comparedSet()->item(i, 2)->data(Qt::DisplayRole).toDouble(), pageDE[i], 1e-6) << i;
        mean += pageDE[i] / refs.size();
    }
    EXPECT_NEAR(report->averageDeltaEAll(), mean, 1e-6);
    EXPECT_LT(mean, 1.0) << "the display checked through its own fresh profile";
    EXPECT_EQ(report->passFailWidget->_resultsPassFailValLabel->text(), report->overallPass() ? "PASS" : "FAIL");
    std::cout << "display QA through kvdd: mean dE2000 " << mean << "\n";
    snapshot("display-qa-report-kvdd.png");

    // The run's readings saved as a measurement file; Tools > Data Analysis: A = the run, B = the
    // reference with the awkward name, both from the asset tree.
    QTemporaryDir out;
    const QString runPath = out.filePath(QStringLiteral("display-run.mxf"));
    ASSERT_TRUE(writeQAMeasurements(runPath, qaColors(), measuredLabs));
    ASSERT_NO_FATAL_FAILURE(lumeroc::test::openDataAnalysis(frame, runPath, referencePath));
    ASSERT_TRUE(frame.dataSetView(1)->_nameLabel->text().startsWith(QStringLiteral("display-run")))
        << qPrintable(frame.dataSetView(1)->_messageLabel->text());
    // A measurement file shows its name without the extension: the awkward part intact, as text.
    const QString shownName = frame.dataSetView(2)->_nameLabel->text();
    ASSERT_EQ(shownName, QStringLiteral("<b>&\"%2'")) << qPrintable(frame.dataSetView(2)->_messageLabel->text());
    EXPECT_EQ(frame.dataSetView(2)->_nameLabel->textFormat(), Qt::PlainText);
    frame.onWorkflowButtonPressed(StepComparison);
    DataAnalysisView* compare = frame.dataCompareView();
    ASSERT_TRUE(WindowDriver::waitFor([&] { return compare->isVisible(); }, kWaitMs));

    // Both sets as CGATS, to the four places the files hold, for the independent computation and
    // for colverify (reference first).
    writeTi3(out.filePath("reference.ti3"), qaColors(), referenceLabs);
    writeTi3(out.filePath("run.ti3"), qaColors(), measuredLabs);
    struct Formula {
        int type;
        const char* colverifyFlag;
    };
    for (const Formula formula : {Formula{1, nullptr}, Formula{4, "-k"}}) {
        SCOPED_TRACE(formula.type);
        compare->onSetDeltaEType(formula.type);
        ASSERT_TRUE(driver->click(compare->btnCompare));
        QStandardItemModel* set = compare->comparedSet();
        ASSERT_NE(set, nullptr) << qPrintable(compare->messageText());
        ASSERT_EQ(set->rowCount(), refs.size());
        QVector<double> values;
        for (int i = 0; i < refs.size(); ++i) {
            const cmsCIELab r = rounded(referenceLabs[i]), m = rounded(measuredLabs[i]);
            const double dE = formula.type == 1 ? cmsDeltaE(&r, &m) : cmsCIE2000DeltaE(&r, &m, 1, 1, 1);
            values << dE;
            EXPECT_NEAR(set->item(i, 2)->data(Qt::DisplayRole).toDouble(), dE, 0.005) << i;
        }
        const Stats s = statsOf(values);
        StandardCriteria* standard = compare->currentCriteria();
        ASSERT_NE(standard, nullptr);
        const struct {
            int code;
            double expected;
        } rows[] = {{1, s.mean}, {8, s.max}, {20, s.sd}, {6, s.low90}, {7, s.high10}, {13, s.max90}, {12, s.max95}};
        for (const auto& row : rows) {
            if (Tolerance* t = standard->tolerance(row.code)) {
                EXPECT_NEAR(t->measured(), row.expected, 0.005) << "criterion " << row.code;
            }
        }
        EXPECT_NEAR(compare->averageDeltaEAll(), s.mean, 0.005);
        Tolerance p95("95");
        p95.appendFilter(new ThresholdProxyModel);
        EXPECT_NEAR(CompareStatistics::compute(12, &p95, set).value, s.max95, 0.005);
        p95.setSourceModel(nullptr);

        QStringList args;
        if (formula.colverifyFlag)
            args << formula.colverifyFlag;
        args << out.filePath("reference.ti3") << out.filePath("run.ti3");
        const QString verdict = runProgram(QStringLiteral("colverify"), args);
        const QRegularExpressionMatch m =
            QRegularExpression(R"(Total errors[^:]*:\s*peak\s*=\s*([0-9.]+),\s*avg\s*=\s*([0-9.]+))").match(verdict);
        ASSERT_TRUE(m.hasMatch()) << qPrintable(verdict);
        EXPECT_NEAR(s.max, m.captured(1).toDouble(), 0.005);
        EXPECT_NEAR(s.mean, m.captured(2).toDouble(), 0.005);
        ASSERT_NE(standard->tolerance(1), nullptr);
        EXPECT_NEAR(standard->tolerance(1)->measured(), m.captured(2).toDouble(), 0.005);
    }
    snapshot("dataanalysis-display-compare-kvdd.png");

    // The reports: the awkward name stays text, the PDF beside the HTML leaves it as it was.
    QString error;
    const QString html = out.filePath("report.html"), pdf = out.filePath("report.pdf");
    ASSERT_TRUE(compare->saveReport(html, false, error)) << qPrintable(error);
    const QStringList parsed = runProgram(QStringLiteral("python3"), {QStringLiteral(LUMEROC_FIXTURES) + "/htmltext.py", html})
                                   .split(QLatin1Char('\n'));
    EXPECT_TRUE(std::any_of(parsed.begin(), parsed.end(),
                            [&](const QString& line) { return line == QStringLiteral("TEXT ") + shownName; }))
        << qPrintable(parsed.join('\n').left(3000));
    EXPECT_FALSE(parsed.contains(QStringLiteral("TAG b")));
    EXPECT_FALSE(parsed.contains(QStringLiteral("TAG img")) || parsed.contains(QStringLiteral("TAG script")));
    const QByteArray htmlBytes = fileBytes(html);
    ASSERT_TRUE(compare->saveReport(pdf, true, error)) << qPrintable(error);
    EXPECT_EQ(fileBytes(html), htmlBytes);
    const QString text = runProgram(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    EXPECT_TRUE(text.contains(shownName)) << qPrintable(text.left(2000));
    EXPECT_TRUE(text.contains(QStringLiteral("Average \u2206E, all patches")));
    EXPECT_TRUE(text.contains(QStringLiteral("Maximum \u2206E, all patches")));
    EXPECT_TRUE(text.contains(compare->overallPass() ? "Passed." : "Failed."));
    runProgram(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("30"), QStringLiteral("-png"), pdf,
                                     out.filePath("page")});
    const QStringList pages = QDir(out.path()).entryList({QStringLiteral("page*.png")});
    ASSERT_FALSE(pages.isEmpty());
    for (const QString& page : pages) {
        const QImage image(out.filePath(page));
        int dark = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                dark += qGray(image.pixel(x, y)) < 128;
        EXPECT_GT(dark, 50) << qPrintable(page);
    }

    // The XML of the comparison: its grammar, one Reference and Sample per patch, each DeltaE the
    // report's.
    const QString xmlPath = out.filePath("report.xml");
    ASSERT_TRUE(compare->exportXml(xmlPath, IDEAllianceOptionsInfo(), error)) << qPrintable(error);
    int code = -1;
    const QString lint = runProgram(QStringLiteral("xmllint"),
                             {QStringLiteral("--noout"), QStringLiteral("--relaxng"),
                              QStringLiteral(LUMEROC_FIXTURES) + "/qualityreport.rng", xmlPath},
                             &code);
    EXPECT_EQ(code, 0) << qPrintable(lint);
    const QString xml = QString::fromUtf8(fileBytes(xmlPath));
    EXPECT_EQ(xml.count(QStringLiteral("<Reference ")), refs.size());
    const QRegularExpression sample(R"re(<Sample Id="Sample\.(\d+)"[^>]*DeltaE="([-0-9.e]+)")re");
    int samples = 0;
    for (auto it = sample.globalMatch(xml); it.hasNext(); ++samples) {
        const auto m = it.next();
        EXPECT_NEAR(m.captured(2).toDouble(),
                    compare->comparedSet()->item(m.captured(1).toInt(), 2)->data(Qt::DisplayRole).toDouble(), 1e-4);
    }
    EXPECT_EQ(samples, refs.size());
    if (!qEnvironmentVariableIsEmpty("LUMEROC_SCREENSHOT_DIR"))
        QFile::copy(pdf, QDir(qEnvironmentVariable("LUMEROC_SCREENSHOT_DIR")).filePath("display-compare-kvdd.pdf"));
    QFile::remove(referencePath);
    QFile::remove(profile);
}
