// The scanning table and the chart reader through the window as a new user takes them, both
// attached to "kvdd app" (the spectrophotometer plug-in for the default lab's table, the chart
// reader's plug-in for the reader added to the lab), a private CUPS scheduler and the virtual
// printer behind its queue "Lumeroc-Virtual-Printer". First Printer > Profiling, CMYK, 1617
// patches; the Test Chart page for the table with its own default layout on A5, saved; every page
// printed with Print, the print dialog taken as it comes (the queue's own paper); the Measurement
// step's table page: calibration, the three corners, every row of every page; green once; the run
// saved as ".mxf" and exported as CGATS through the window's Save; Profile Settings: ink limit 280,
// heavy black from 20; ICC Profile: named, built into the colour folder and a hot folder; the
// profile dropped back on the Profile Settings page after the settings and the light were changed.
// Judged: the sheets against the chart's layout (the lab's patch finder), every reading against the
// lab's printer model of what is printed at its place and of its own target (CIEDE2000 through
// lcms2), the file by the CxF3 schema (xmllint), the profile by iccdump and by ArgyllCMS's profcheck
// on the exported readings (txt2ti3) beside colprof's profile of the same readings (its figure kept).
// Then the same again with the chart reader's layout (A4, barcode on), both sheets fed to the
// reader: the two saved runs agree patch by patch, as Qt's XML reader finds them in the files and
// ArgyllCMS's spec2cie turns their spectra into CIELAB (CIEDE2000 through lcms2). The chart layout
// the user chose stays whatever the instruments announce. Last the table's chart is loaded back
// from the asset tree into the Test Chart page: the page shows it as it was saved.
// Pictures of the pages when LUMEROC_SCREENSHOT_DIR is set.
#include "AssetTreeView.h"
#include "AssetView.h"
#include "CGATSFile.h"
#include "ColorValue.h"
#include "CxfWrapper.h"
#include "DemoWorkflowButton.h"
#include "DeviceMessagePresenter.h"
#include "DravikStyleSliderWidget.h"
#include "iPhotoButton.h"
#include "IccProfileModel.h"
#include "IccProfileView.h"
#include "KvShrinkWidget.h"
#include "KeltDeviceController.h"
#include "KeltMeasurementView.h"
#include "LabColorValue.h"
#include "LightingInfo.h"
#include "LightingParametersView.h"
#include "MainFrame.h"
#include "MeasuredColorValue.h"
#include "MeasurementViewBase.h"
#include "MeasurementModel.h"
#include "MeasurementWidgetForm.h"
#include "MessageBoxes.h"
#include "ModelFactory.h"
#include "Patch.h"
#include "PatchSetEditorModel.h"
#include "PatchSetEditorView.h"
#include "PatchSetModel.h"
#include "PatchSetView.h"
#include "PrintDialogs.h"
#include "PrinterIccProfileView.h"
#include "PrinterProfileSettingsView.h"
#include "ProfileSettingsInfo.h"
#include "SpectralColorValue.h"
#include "StringsFactory.h"
#include "TabroDeviceController.h"
#include "TabroMeasurementView.h"
#include "TestChartInfo.h"
#include "TestChartWrapper.h"
#include "TestChartView.h"
#include "WorkflowButton.h"
#include "WorkflowModel.h"
#include "WorkflowSettings.h"
#include "WorkflowView.h"
#include "WorkspaceUtilities.h"

#include "ChildProcess.h"
#include "DaemonProcess.h"
#include "FreePort.h"
#include "PageEvents.h"
#include "PaperTray.h"
#include "PrintedChart.h"
#include "PrivateCups.h"
#include "ScopedOverride.h"
#include "StyledSnapshot.h"
#include "CxfSchemaCheck.h"
#include "TableRun.h"
#include "TempHome.h"
#include "TestLab.h"
#include "VirtualLab.h"
#include "WindowDriver.h"
#include "WindowSteps.h"
#include "WindowStepsChart.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimer>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>
#include <QXmlStreamReader>

#include <lcms2.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

using namespace KvCT;
using lumeroc::test::ScopedOverride;
using lumeroc::test::WindowDriver;
using virtuallab::MeasurementCondition;
using namespace lumeroc::test::table;

namespace {

const char* const kReaderPath = "\\\\?\\usb#vid_7e57&pid_0611#TR-3001#{virtuallab}";
// Five A5 pages of the table's default layout (24 rows of 16); the chart runs down its columns
// through every page, so each page prints 13 or 14 of them.
constexpr int kPatches = 1617;

// The peer profiler's figure on the table run's exported readings: profcheck -k's average CIEDE2000
// of the profile colprof -qm -bn builds from readings.ti3 (ArgyllCMS 2.3.1). The lab's noise is
// seeded and the run gives the same readings every time, so the figure is kept (colprof took close to
// a third of the program's CPU) beside the readings' count and, for each column, its mean and its
// mean weighted by the row's place (which moves when readings change places): they tell that the
// figure is still of these readings. LUMEROC_PEER_PROFILE=1 runs the peer again and prints them all.
constexpr double kPeerProfcheckAverage = 0.114400;
constexpr int kPeerReadings = 1617;
struct KeptColumn {
    const char* field;
    double mean, placeWeighted;
};
const KeptColumn kPeerReadingsColumns[] = {
    {"CMYK_C", 47.7415584416, 47.9412264468},   {"CMYK_M", 45.9690166976, 46.2381624321},
    {"CMYK_Y", 47.1807668522, 47.1281408979},   {"CMYK_K", 45.6917748918, 45.921968837},
    {"LAB_L", 32.1721954236, 31.808161316},     {"LAB_A", 0.620834879406, 0.688600347207},
    {"LAB_B", 8.3736672851, 8.19779943936},
};

// The count and column summaries of a ".ti3" as Little CMS's IT8 parser reads it, the sample ids
// left out.
struct ReadingsSummary {
    int count = 0;
    std::vector<std::pair<std::string, std::array<double, 2>>> columns;   // mean, place-weighted mean
};
ReadingsSummary summarise(const QString& ti3)
{
    ReadingsSummary out;
    cmsHANDLE it8 = cmsIT8LoadFromFile(nullptr, ti3.toLocal8Bit().constData());
    if (!it8)
        return out;
    out.count = int(cmsIT8GetPropertyDbl(it8, "NUMBER_OF_SETS"));
    char** names = nullptr;
    const int fields = cmsIT8EnumDataFormat(it8, &names);
    for (int c = 0; c < fields; ++c) {
        if (!std::strncmp(names[c], "SAMPLE_", 7))
            continue;
        double sum = 0, weighted = 0, weights = 0;
        for (int r = 0; r < out.count; ++r) {
            const double v = cmsIT8GetDataRowColDbl(it8, r, c);
            sum += v;
            weighted += double(r + 1) * v;
            weights += double(r + 1);
        }
        out.columns.push_back({names[c], {{out.count ? sum / out.count : 0, weights ? weighted / weights : 0}}});
    }
    cmsIT8Free(it8);
    return out;
}

int greens(const QSignalSpy& spy)
{
    int n = 0;
    for (const QList<QVariant>& call : spy)
        n += call.at(1).toBool();
    return n;
}

// A saved run as Qt's XML reader finds it, outside the program's own CxF3 reader: its readings by
// the illumination of their colour specification ("M0_Incandescent", "M1_Daylight",
// "M2_UVExcluded"), each with its object's CMYK device values and reflectance spectrum (0 to 1), in
// the file's order.
struct SavedReading
{
    QVector<double> device, spectrum;
};

struct SavedRun
{
    QMap<QString, QVector<SavedReading>> readings;
    QMap<QString, std::pair<int, int>> bands; // illumination: first wavelength and increment
};

SavedRun readSavedRun(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    QXmlStreamReader xml(&file);
    struct Spectrum
    {
        QString specification;
        int start;
        SavedReading reading;
    };
    QMap<QString, QString> illuminationOf; // colour specification: illumination
    QMap<QString, int> incrementOf;
    std::vector<Spectrum> spectra;
    std::size_t objectStart = 0;
    QVector<double> device;
    QString specification;
    auto numbers = [](const QString& text) {
        QVector<double> values;
        for (const QString& v : text.split(QLatin1Char(' '), Qt::SkipEmptyParts))
            values << v.toDouble();
        return values;
    };
    while (!xml.atEnd()) {
        xml.readNext();
        const QStringRef name = xml.name();
        if (xml.isStartElement()) {
            if (name == QLatin1String("Object")) {
                objectStart = spectra.size();
                device.clear();
            } else if (name == QLatin1String("ReflectanceSpectrum")) {
                Spectrum one{xml.attributes().value(QLatin1String("ColorSpecification")).toString(),
                             xml.attributes().value(QLatin1String("StartWL")).toInt(), {}};
                one.reading.spectrum = numbers(xml.readElementText());
                spectra.push_back(one);
            } else if (name == QLatin1String("Cyan") || name == QLatin1String("Magenta")
                       || name == QLatin1String("Yellow") || name == QLatin1String("Black")) {
                device << xml.readElementText().toDouble();
            } else if (name == QLatin1String("ColorSpecification") && xml.attributes().hasAttribute(QLatin1String("Id"))) {
                specification = xml.attributes().value(QLatin1String("Id")).toString();
            } else if (name == QLatin1String("WavelengthRange")) {
                incrementOf[specification] = xml.attributes().value(QLatin1String("Increment")).toInt();
            } else if (name == QLatin1String("DeviceIllumination")) {
                illuminationOf[specification] = xml.readElementText();
            }
        } else if (xml.isEndElement() && name == QLatin1String("Object")) {
            for (std::size_t i = objectStart; i < spectra.size(); ++i)
                spectra[i].reading.device = device;
        }
    }
    EXPECT_FALSE(xml.hasError()) << path.toStdString() << ": " << xml.errorString().toStdString();
    SavedRun run;
    for (const Spectrum& one : spectra) {
        const QString illumination = illuminationOf.value(one.specification);
        run.readings[illumination] << one.reading;
        run.bands[illumination] = {one.start, incrementOf.value(one.specification)};
    }
    return run;
}

// CIELAB (D50, 2 degrees) of every reading under `illumination`, computed by ArgyllCMS's spec2cie
// from a ".ti3" file of the spectra; empty when it did not run.
QVector<cmsCIELab> labByArgyll(const SavedRun& run, const QString& illumination, const QString& folder)
{
    const auto [start, increment] = run.bands.value(illumination);
    const QVector<SavedReading> readings = run.readings.value(illumination);
    const int count = readings.isEmpty() ? 0 : readings.first().spectrum.size();
    if (count < 2 || increment <= 0) {
        ADD_FAILURE() << "no spectra of " << count << " bands from " << start << " nm by " << increment << " nm";
        return {};
    }
    const QString in = QDir(folder).filePath(QStringLiteral("spectra.ti3")),
                  out = QDir(folder).filePath(QStringLiteral("lab.ti3"));
    {
        QFile file(in);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
            return {};
        QTextStream ti3(&file);
        ti3 << "CTI3\n\nDESCRIPTOR \"saved run\"\nORIGINATOR \"test\"\nCREATED \"now\"\n"
            << "DEVICE_CLASS \"OUTPUT\"\nCOLOR_REP \"CMYK_XYZ\"\n"
            << "SPECTRAL_BANDS \"" << count << "\"\nSPECTRAL_START_NM \"" << start << ".0\"\nSPECTRAL_END_NM \""
            << start + (count - 1) * increment << ".0\"\nSPECTRAL_NORM \"100.0\"\n\n"
            << "NUMBER_OF_FIELDS " << count + 5 << "\nBEGIN_DATA_FORMAT\nSAMPLE_ID CMYK_C CMYK_M CMYK_Y CMYK_K";
        for (int b = 0; b < count; ++b)
            ti3 << " SPEC_" << start + b * increment;
        ti3 << "\nEND_DATA_FORMAT\n\nNUMBER_OF_SETS " << readings.size() << "\nBEGIN_DATA\n";
        for (int i = 0; i < readings.size(); ++i) {
            const QVector<double>& spectrum = readings.at(i).spectrum;
            if (spectrum.size() != count) {
                ADD_FAILURE() << "reading " << i << " has " << spectrum.size() << " bands, not " << count;
                return {};
            }
            ti3 << i + 1;
            const QVector<double>& device = readings.at(i).device;
            for (int k = 0; k < 4; ++k)
                ti3 << ' ' << QString::number(device.size() == 4 ? device[k] : 0.0, 'f', 4);
            for (double v : spectrum)
                ti3 << ' ' << QString::number(v * 100.0, 'f', 6);
            ti3 << '\n';
        }
        ti3 << "END_DATA\n";
    }
    QProcess spec2cie;
    spec2cie.start(QStringLiteral("spec2cie"), {"-n", "-i", "D50", "-o", "1931_2", in, out});
    if (!spec2cie.waitForFinished(120000) || spec2cie.exitCode() != 0) {
        ADD_FAILURE() << "spec2cie: " << spec2cie.readAllStandardError().toStdString();
        return {};
    }
    QFile file(out);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QVector<cmsCIELab> labs;
    QStringList fields;
    bool inFormat = false, inData = false;
    while (!file.atEnd()) {
        const QStringList words = QString::fromUtf8(file.readLine()).simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (words.isEmpty())
            continue;
        if (words.first() == QLatin1String("BEGIN_DATA_FORMAT") || words.first() == QLatin1String("BEGIN_DATA")) {
            inFormat = words.first() == QLatin1String("BEGIN_DATA_FORMAT");
            inData = !inFormat;
        } else if (words.first().startsWith(QLatin1String("END_DATA"))) {
            inFormat = inData = false;
        } else if (inFormat) {
            fields << words;
        } else if (inData) {
            const int l = fields.indexOf(QStringLiteral("LAB_L"));
            if (l < 0 || words.size() < l + 3) {
                ADD_FAILURE() << "spec2cie wrote no CIELAB: " << fields.join(' ').toStdString();
                return {};
            }
            labs.push_back({words.at(l).toDouble(), words.at(l + 1).toDouble(), words.at(l + 2).toDouble()});
        }
    }
    return labs;
}

// What a chart's layout and patches are, to tell a loaded chart from the one saved.
struct ChartLayout
{
    int device, paper, orientation, rows, columns, pages;
    double patchWidth, patchHeight;
    bool barcode;
    QString title;
    QVector<QVector<double>> patches; // device values

    static ChartLayout of(TestChartInfo& chart)
    {
        ChartLayout layout{chart.measurementDevice(), chart.paperFormat(), chart.paperOrientation(),
                           chart.numberPatchRows(), chart.numberPatchColumns(), chart.numberPatchPages(),
                           chart.patchSizeWidthMm(), chart.patchSizeHeightMm(), chart.barCodeEnabled(),
                           chart.titleString(), {}};
        for (const KvCT::Patch& patch : chart.patches()) {
            KvCT::ColorValue* target = nullptr;
            QVector<double> values;
            if (patch.targetColorValue(KV_CS_CMYK, target) && target)
                values = target->coordinates();
            layout.patches << values;
        }
        return layout;
    }
};

// What tells two layouts apart, the first difference found; empty when they are the same.
std::string difference(const ChartLayout& a, const ChartLayout& b)
{
    const std::pair<const char*, QVector<double>> fields[] = {
        {"instrument", {double(a.device), double(b.device)}},
        {"paper", {double(a.paper), double(b.paper)}},
        {"orientation", {double(a.orientation), double(b.orientation)}},
        {"rows", {double(a.rows), double(b.rows)}},
        {"columns", {double(a.columns), double(b.columns)}},
        {"pages", {double(a.pages), double(b.pages)}},
        {"patch width", {a.patchWidth, b.patchWidth}},
        {"patch height", {a.patchHeight, b.patchHeight}},
        {"barcode", {double(a.barcode), double(b.barcode)}},
        {"patches", {double(a.patches.size()), double(b.patches.size())}}};
    for (const auto& [name, values] : fields)
        if (std::abs(values[0] - values[1]) > 1e-9)
            return QStringLiteral("%1: %2, then %3").arg(QLatin1String(name)).arg(values[0]).arg(values[1]).toStdString();
    if (a.title != b.title)
        return QStringLiteral("title: %1, then %2").arg(a.title, b.title).toStdString();
    for (int i = 0; i < a.patches.size(); ++i)
        if (a.patches.at(i) != b.patches.at(i)) {
            QStringList x, y;
            for (double v : a.patches.at(i))
                x << QString::number(v);
            for (double v : b.patches.at(i))
                y << QString::number(v);
            return QStringLiteral("patch %1: %2, then %3")
                .arg(i)
                .arg(x.join(' '), y.join(' '))
                .toStdString();
        }
    return std::string();
}

} // namespace

// The table's run with the chart reader beside the table in the lab (its paper feed empty) and its
// plug-in in the daemon.
class TableWindow : public TableRun
{
protected:
    static void SetUpTestSuite()
    {
        SuiteExtras extras;
        extras.lab = [](lumeroc::test::TestLab& lab) {
            lab.addInstrument(QJsonObject{{"family", "Tabro"}, {"serial", "TR-3001"}, {"vendorId", "0x7e57"},
                                          {"productId", "0x0611"}, {"features", QJsonObject{{"uvLed", true}}}});
        };
        extras.written = [](const QString& path) {
            ASSERT_TRUE(lumeroc::test::labCommand(path, {QStringLiteral("take"), QStringLiteral("TR-3001")}));
        };
        extras.plugins = {{QStringLiteral(TABRO_PLUGIN_PATH), QStringLiteral("Tabro.kvdevice")}};
        extras.devices = {kReaderPath};
        // A sheet fed to the reader is seen at the next poll: polled often, the run does not sit
        // out the instrument's three seconds after each feed.
        extras.daemonEnvironment = {{"KVDD_POLL_INTERVAL", "0.1"}};
        setUpSuite(extras);
    }
};

TEST_F(TableWindow, TheDefaultTableChartIsPrintedAtItsSizeAndReadOnTheTable)
{
    const Ui::MainFrameForm& f = window->form();
    ASSERT_NO_FATAL_FAILURE(lumeroc::test::openPrinterProfiling(driver, kPatches));
    ASSERT_EQ(WorkflowModel::currentWorkflowType(), WorkflowPrinterProfileDod);
    auto* patchPage = qobject_cast<PatchSetView*>(window->pageForStep(StepPatchSet));
    ASSERT_NE(patchPage, nullptr);
    ASSERT_EQ(f.scrollAreaWidgetContents->page(), patchPage);
    ASSERT_EQ(kPatches, models.chart()->patchCount());

    // Test Chart: the table's layout with its defaults on A5 (portrait: the sheet lies on the table whole).
    ASSERT_TRUE(driver.click(f._nextButton));
    ASSERT_EQ(StepTestChart, window->currentStep());
    auto* chartPage = qobject_cast<TestChartView*>(f.scrollAreaWidgetContents->page());
    ASSERT_NE(chartPage, nullptr);
    const Ui::TestChartForm& t = chartPage->form();
    ASSERT_TRUE(driver.choose(t.deviceTypeComboBox, QStringLiteral("Kelt 2")));
    ASSERT_EQ(3, models.chart()->measurementDevice());
    // Both instruments are heard connected; the layout stays the one chosen.
    ASSERT_TRUE(WindowDriver::waitFor(
        [&] { return chartPage->connectedDevices().contains(3) && chartPage->connectedDevices().contains(7); }, kWaitMs))
        << chartPage->connectedDevices().size();
    ASSERT_EQ(3, models.chart()->measurementDevice());
    ASSERT_TRUE(choosePaper(t, QStringLiteral("A5")));
    TestChartInfo& chart = *models.chart();
    EXPECT_TRUE(chart.usePatchSettingDefaults());
    EXPECT_EQ(0, chart.paperOrientation());
    EXPECT_DOUBLE_EQ(8.0, chart.patchSizeWidthMm()) << "the table's default patch";
    EXPECT_EQ(16, chart.numberPatchColumns()) << "A5 takes 16 columns of 8 mm";
    const int pages = chart.numberPatchPages();
    ASSERT_GE(pages, 2);
    std::cout << "table chart: " << chart.numberPatchRows() << " x " << chart.numberPatchColumns() << " patches of "
              << chart.patchSizeWidthMm() << " x " << chart.patchSizeHeightMm() << " mm, " << pages << " pages"
              << std::endl;
    const QString chartsFolder = WorkspaceUtilities::testChartsFolder(ChartColorSpaceCMYK);
    const QString saved = QDir(chartsFolder).filePath(QStringLiteral("table.txf"));
    saveChart(saved);
    ASSERT_TRUE(QFileInfo::exists(saved)) << boxTexts();
    const ChartLayout tableLayout = ChartLayout::of(chart);
    snapshot(QStringLiteral("table-run-testchart.png"));

    // Print: the dialog is accepted with the queue's own settings, its paper included. One job,
    // a sheet a page.
    QString paperShown;
    ScopedOverride<PrintDialogPresenter> printDialog(&setPrintDialogPresenter,
                                                     [&](QPrinter* p, QWidget*, QAbstractPrintDialog::PrintDialogOptions) {
                                                         p->setPrinterName(QString::fromLatin1(kQueue));
                                                         paperShown = p->pageLayout().pageSize().name();
                                                         return int(QDialog::Accepted);
                                                     });
    const QString job = printed([&] { EXPECT_TRUE(driver.click(chartPage->form()._btnPrint)); });
    ASSERT_FALSE(job.isEmpty());
    QFile jobFile(QDir(lab->trayFolder()).filePath(job));
    ASSERT_TRUE(jobFile.open(QIODevice::ReadOnly));
    const QJsonObject jobJson = QJsonDocument::fromJson(jobFile.readAll()).object();
    const QJsonArray sheets = jobJson.value(QStringLiteral("pages")).toArray();
    ASSERT_EQ(pages, sheets.size()) << "a sheet a page";

    KeltMeasurementView* page = tablePage();
    ASSERT_NE(page, nullptr) << "the scanning table's page, as the table is attached";
    QSignalSpy green(page, &MeasurementViewBase::sgWorkflowStepSetGreen);
    double worst = 0;
    int read = 0, misplaced = 0;
    for (int p = 1; p <= pages; ++p) {
        SCOPED_TRACE(p);
        // The operator lays sheet p on the table (the newest chart in the tray is the one there).
        QJsonObject one = jobJson;
        one[QStringLiteral("pages")] = QJsonArray{sheets.at(p - 1)};
        const QString sheet = QStringLiteral("on-the-table-%1.chart.json").arg(p);
        lab->placeChart(sheet, QJsonDocument(one).toJson());
        QString error;
        const auto printedSheet = virtuallab::PaperTray(lab->trayFolder()).load(sheet, &error);
        ASSERT_TRUE(printedSheet) << error.toStdString();
        std::cout << "sheet " << p << " on " << paperShown.toStdString() << ": " << printedSheet->raster()->widthMm()
                  << " x " << printedSheet->raster()->heightMm() << " mm, grid " << printedSheet->rows() << " x "
                  << printedSheet->columns() << ", pitch " << printedSheet->pitchX() << " x " << printedSheet->pitchY()
                  << " mm" << std::endl;
        // The chart at its own size: the patch pitch the lab finds is the layout's.
        EXPECT_NEAR(printedSheet->pitchX(), chart.patchSizeWidthMm(), 0.1);
        EXPECT_NEAR(printedSheet->pitchY(), chart.patchSizeHeightMm(), 0.1);
        if (p == 1)
            snapshot(QStringLiteral("table-run-measurement.png"));
        readSheet(*page, sheet, p, patchesOnPage(p));
        ASSERT_FALSE(HasFatalFailure());
        worst = std::max(worst, printedAgainstModel(*model, *printedSheet, chart, KV_CS_CMYK, p, &read, &misplaced));
    }
    EXPECT_FALSE(driver.messages().join('\n').contains(QStringLiteral("Incorrect corner point selection")))
        << "the default chart passes the table's geometry check\n" << boxTexts();
    ASSERT_TRUE(WindowDriver::waitFor([&] { return chart.isCompletelyMeasured(); }, kWaitMs));
    ASSERT_TRUE(WindowDriver::waitFor([&] { return greens(green) >= 1; }, kWaitMs)) << boxTexts();
    EXPECT_EQ(1, greens(green)) << "green once, when the last page is read";
    snapshot(QStringLiteral("table-run-measured.png"));
    std::cout << "table run: " << read << " readings, worst CIEDE2000 against the printed model " << worst
              << ", patches not where the chart says " << misplaced << std::endl;
    EXPECT_EQ(0, misplaced) << "every patch printed where the measurement model reads it";
    int unread = 0, conditions = 0;
    const double own = worstAgainstModel(*model, chart, KV_CS_CMYK, &unread, &conditions);
    EXPECT_EQ(0, unread);
    EXPECT_EQ(3, conditions) << "dual scan: M0, M1 and M2";
    EXPECT_LT(own, 0.5) << "every patch's readings against the model of its own target";

    // Save as ".mxf" through the window's Save button; the file passes the CxF3 schema.
    const QString folder = WorkspaceUtilities::measurementsFolder(ChartColorSpaceCMYK);
    const QString run = QDir(folder).filePath(QStringLiteral("table-run.mxf"));
    driver.answerNextFileDialog(run);
    ASSERT_TRUE(driver.click(f._saveButton));
    ASSERT_TRUE(WindowDriver::waitFor([&] { return QFileInfo::exists(run); }, kWaitMs));
    EXPECT_EQ(QString(), displaytest::schemaErrors(run));

    // The readings exported as CGATS (L*a*b*) through the same Save: a file a condition read.
    const int condition = chart.selectedMeasurementCondition();
    const QString cgats = QDir(folder).filePath(QStringLiteral("table-run.txt"));
    driver.answerNextFileDialog(cgats, QStringLiteral("Quorlen CGATS CIELab (*.txt)"));
    ASSERT_TRUE(driver.click(f._saveButton));
    const QString exported = CGATSFile::outputPath(cgats, condition);
    ASSERT_TRUE(WindowDriver::waitFor([&] { return QFileInfo::exists(exported); }, kWaitMs))
        << exported.toStdString() << " " << QDir(folder).entryList(QDir::Files).join(' ').toStdString();

    // Profile Settings: ink limit 280, heavy black from 20; version 2, which the peer tools read;
    // the reverse tables at "Small" (the checks judge the forward tables: profcheck, the settings
    // dropped back).
    WorkflowView* steps = f._workflowFrame;
    pressStep(steps->profileSettingsButton());
    ASSERT_EQ(StepProfileSettings, window->currentStep());
    auto* settingsPage = qobject_cast<PrinterProfileSettingsView*>(window->pageForStep(StepProfileSettings));
    ASSERT_NE(settingsPage, nullptr);
    ASSERT_EQ(f.scrollAreaWidgetContents->page(), settingsPage);
    lumeroc::test::enter(settingsPage->_inkLimitTss, 280);
    lumeroc::test::stepTo(settingsPage->_separationRangeTss, 5);   // Heavy
    lumeroc::test::enter(settingsPage->_blackStartHueLikenessTss, 20);
    ASSERT_NO_FATAL_FAILURE(lumeroc::test::openSections(driver, {"_advancedSettingsButton", "_tablesButton"}));
    ASSERT_TRUE(driver.choose(driver.byName<QComboBox>(QStringLiteral("_versionComboBox")), QStringLiteral("Version 2")));
    ASSERT_TRUE(driver.choose(driver.byName<QComboBox>(QStringLiteral("_bToATableSizeComboBox")), QStringLiteral("Small")));
    ProfileSettingsInfo* settings = models.profileSettings();
    ASSERT_EQ(0, settings->bToATableSize());
    ASSERT_DOUBLE_EQ(280.0, settings->inkLimit());
    ASSERT_EQ(5, settings->blackCurveType());
    ASSERT_EQ(20, int(settings->blackStart()));
    const int light = models.lighting()->standardIlluminant();
    snapshot(QStringLiteral("table-run-settings.png"));

    // ICC Profile: a name, the user's colour folder and a hot folder, Create.
    QTemporaryDir hot;
    ScopedOverride<IccProfileView::FolderChooser> chooser(&IccProfileView::setFolderChooser,
                                                          [&](QWidget*, const QString&) { return hot.path(); });
    auto* iccPage = qobject_cast<PrinterIccProfileView*>(window->pageForStep(StepIccProfile));
    ASSERT_NE(iccPage, nullptr);
    QSignalSpy progress(iccPage, &IccProfileView::sgUpdateProgressValue);
    const QList<QVariant> finished = lumeroc::test::buildOnTheIccPage(
        driver, QStringLiteral("Table Press"), 900000,
        [&](PrinterIccProfileView& shown) { ASSERT_TRUE(driver.click(shown.form().btnHotFolferPlus)); });
    ASSERT_FALSE(finished.isEmpty());
    ASSERT_TRUE(finished.at(0).toBool()) << finished.at(1).toString().toStdString();
    // The build shown whole, then the step's bar cleared.
    ASSERT_GE(progress.size(), 2);
    EXPECT_EQ(100, progress.at(progress.size() - 2).at(0).toInt());
    EXPECT_EQ(-1, progress.last().at(0).toInt());
    snapshot(QStringLiteral("table-run-profile.png"));
    const QString profile = IccProfileModel::userColorFolder() + QStringLiteral("Table Press.icm");
    ASSERT_TRUE(QFileInfo::exists(profile));
    EXPECT_EQ(17, gridPoints(profile, cmsSigBToA1Tag)) << "the reverse tables the settings page chose";
    EXPECT_EQ(17, gridPoints(profile, cmsSigAToB1Tag)) << "the forward tables at the default size";
    EXPECT_EQ(QStringList{"Table Press.icm"}, QDir(hot.path()).entryList(QDir::Files));

    QString dump;
    EXPECT_TRUE(runTool(home.path(), QStringLiteral("iccdump"), {QStringLiteral("-v3"), profile}, &dump));
    EXPECT_FALSE(dump.contains(QStringLiteral("Warning"), Qt::CaseInsensitive)) << dump.left(2000).toStdString();
    EXPECT_FALSE(dump.contains(QStringLiteral("Error"), Qt::CaseInsensitive)) << dump.left(2000).toStdString();

    // The exported readings as ArgyllCMS takes them: our profile against them, beside colprof's
    // profile of the same readings (its figure kept above; run again with LUMEROC_PEER_PROFILE=1).
    // profcheck reads the forward tables only, so colprof builds its reverse tables at the smallest
    // size ("-bn"): its forward tables and figure are the same as with full ones, at two thirds of
    // the work.
    QString out;
    ASSERT_TRUE(runTool(home.path(), QStringLiteral("txt2ti3"), {exported, QStringLiteral("readings")}, &out))
        << out.toStdString();
    const QString ti3 = home.filePath(QStringLiteral("readings.ti3"));
    ASSERT_TRUE(QFileInfo::exists(ti3)) << out.toStdString();
    const ReadingsSummary readings = summarise(ti3);
    double peer = kPeerProfcheckAverage;
    if (!qEnvironmentVariableIsEmpty("LUMEROC_PEER_PROFILE")) {
        ASSERT_TRUE(runTool(home.path(), QStringLiteral("colprof"),
                            {QStringLiteral("-qm"), QStringLiteral("-bn"), QStringLiteral("readings")}, &out))
            << out.toStdString();
        peer = profcheckAverage(home.path(), ti3, home.filePath(QStringLiteral("readings.icc")));
        std::printf("peer measured: profcheck average %.6f of %d readings, columns:\n", peer, readings.count);
        for (const auto& c : readings.columns)
            std::printf("    {\"%s\", %.12g, %.12g},\n", c.first.c_str(), c.second[0], c.second[1]);
        std::fflush(stdout);
    }
    // The peer's kept figure is of these very readings.
    const char* const changed = "the readings changed: measure the peer's figure again (LUMEROC_PEER_PROFILE=1)";
    EXPECT_EQ(kPeerReadings, readings.count) << changed;
    EXPECT_EQ(std::size(kPeerReadingsColumns), readings.columns.size()) << changed;
    for (const KeptColumn& kept : kPeerReadingsColumns) {
        SCOPED_TRACE(kept.field);
        const auto found = std::find_if(readings.columns.begin(), readings.columns.end(),
                                        [&](const auto& c) { return c.first == kept.field; });
        if (found == readings.columns.end()) {
            ADD_FAILURE() << changed;
            continue;
        }
        EXPECT_NEAR(kept.mean, found->second[0], 1e-9) << changed;
        EXPECT_NEAR(kept.placeWeighted, found->second[1], 1e-9) << changed;
    }
    const double ours = profcheckAverage(home.path(), ti3, profile);
    RecordProperty("profcheck_ours", QString::number(ours, 'f', 3).toStdString());
    RecordProperty("profcheck_peer", QString::number(peer, 'f', 3).toStdString());
    EXPECT_GE(ours, 0.0);
    EXPECT_LE(ours, 1.0);
    EXPECT_LE(ours, peer + 0.2);

    // Other settings and another light; the built profile dropped on the Profile Settings page
    // gives the settings and the light it was built with back.
    ASSERT_NO_FATAL_FAILURE(chooseCieIlluminant(int(KV_ILLUMINANT_F11)));
    ASSERT_NE(light, int(KV_ILLUMINANT_F11));
    pressStep(steps->profileSettingsButton());
    ASSERT_EQ(StepProfileSettings, window->currentStep());
    lumeroc::test::enter(settingsPage->_inkLimitTss, 320);
    lumeroc::test::stepTo(settingsPage->_separationRangeTss, 1);
    lumeroc::test::enter(settingsPage->_blackStartHueLikenessTss, 0);
    ASSERT_DOUBLE_EQ(320.0, settings->inkLimit());
    driver.takeMessages();
    lumeroc::test::dropOnPage(settingsPage, QUrl::fromLocalFile(profile));
    EXPECT_TRUE(driver.messages().isEmpty()) << boxTexts();
    EXPECT_EQ(StepProfileSettings, window->currentStep());
    EXPECT_DOUBLE_EQ(280.0, settings->inkLimit());
    EXPECT_EQ(5, settings->blackCurveType());
    EXPECT_EQ(20, int(settings->blackStart()));
    EXPECT_EQ(light, models.lighting()->standardIlluminant());
    EXPECT_DOUBLE_EQ(280.0, double(settingsPage->_inkLimitTss->data())) << "the page shows the record";
    EXPECT_EQ(5, int(settingsPage->_separationRangeTss->data()));
    EXPECT_EQ(20, int(settingsPage->_blackStartHueLikenessTss->data()));
    snapshot(QStringLiteral("table-run-settings-dropped.png"));

    // The same profile dropped on the Profile Settings step's button takes its settings too.
    lumeroc::test::enter(settingsPage->_inkLimitTss, 320);
    lumeroc::test::stepTo(settingsPage->_separationRangeTss, 1);
    lumeroc::test::enter(settingsPage->_blackStartHueLikenessTss, 0);
    ASSERT_EQ(1, settings->blackCurveType());
    lumeroc::test::dropOnPage(steps->profileSettingsButton(), QUrl::fromLocalFile(profile));
    EXPECT_TRUE(driver.messages().isEmpty()) << boxTexts();
    EXPECT_DOUBLE_EQ(280.0, settings->inkLimit());
    EXPECT_EQ(5, settings->blackCurveType());
    EXPECT_EQ(20, int(settings->blackStart()));
    EXPECT_DOUBLE_EQ(280.0, double(settingsPage->_inkLimitTss->data()));
    // Back on the Test Chart step the page hears every attached instrument again: the chart keeps
    // the table's layout (its title is the dropped profile's name now).
    pressStep(f._workflowFrame->formWidgetE());
    ASSERT_EQ(StepTestChart, window->currentStep());
    ChartLayout named = tableLayout;
    named.title = chart.titleString();
    EXPECT_EQ("", difference(named, ChartLayout::of(chart)));

    // Again, with the chart reader's layout: Home, Printer > Profiling, CMYK, the same 1617 patches.
    ASSERT_TRUE(driver.click(window->barButton(MainFrame::BarHome)));
    ASSERT_EQ(StepLandingsPage, window->currentStep());
    ASSERT_NO_FATAL_FAILURE(lumeroc::test::openPrinterProfiling(driver, kPatches));
    ASSERT_EQ(f.scrollAreaWidgetContents->page(), patchPage);
    ASSERT_EQ(kPatches, chart.patchCount());
    ASSERT_FALSE(chart.hasAnyMeasurements()) << "a new chart";
    ASSERT_TRUE(driver.click(f._nextButton));
    ASSERT_EQ(StepTestChart, window->currentStep());
    // The device and page sections opened, as the user does to reach the reader's options.
    for (QPushButton* section : {t.deviceSetupButton, t.paperSetupButton})
        if (!section->isChecked()) {
            ASSERT_TRUE(driver.click(section));
        }
    ASSERT_TRUE(driver.choose(t.deviceTypeComboBox, QStringLiteral("Tabro 2")));
    ASSERT_EQ(7, chart.measurementDevice());
    ASSERT_TRUE(choosePaper(t, QStringLiteral("A4")));
    ASSERT_TRUE(driver.click(t._portraitButton));
    ASSERT_EQ(0, chart.paperOrientation());
    ASSERT_TRUE(t.dscaBarCodeEnabledCheckBox->isVisible());
    if (!chart.barCodeEnabled()) {
        ASSERT_TRUE(driver.click(t.dscaBarCodeEnabledCheckBox));
    }
    ASSERT_TRUE(chart.barCodeEnabled()) << t.dscaBarCodeEnabledCheckBox->isEnabled() << " "
                                        << t.dscaBarCodeEnabledCheckBox->isChecked() << " " << chart.tightMarginsEnabled();
    ASSERT_EQ(2, chart.numberPatchPages()) << "1617 patches on two A4 sheets for the reader";
    saveChart(QDir(chartsFolder).filePath(QStringLiteral("reader.txf")));
    ASSERT_EQ(QStringLiteral("reader"), chart.titleString()) << boxTexts();
    const ChartLayout readerLayout = ChartLayout::of(chart);
    const QString readerJob = printed([&] { EXPECT_TRUE(driver.click(t._btnPrint)); });
    ASSERT_FALSE(readerJob.isEmpty());
    EXPECT_EQ("", difference(readerLayout, ChartLayout::of(chart))) << "the reader's layout stays while both are attached";

    // Measurement: the reader's page, as the chart is laid out for it; dual scan, the barcode on,
    // both sheets of the reader's print fed.
    TabroMeasurementView* readerPage = nullptr;
    ASSERT_NO_FATAL_FAILURE(lumeroc::test::openMeasurementPage(driver, f._nextButton, &readerPage, kWaitMs));
    QSignalSpy readerGreen(readerPage, &MeasurementViewBase::sgWorkflowStepSetGreen);
    const Ui::MeasurementForm& ui = readerPage->form();
    TorvaneDevice::TabroDeviceController* reader = nullptr;
    ASSERT_NO_FATAL_FAILURE(lumeroc::test::idleReader(ui, &reader, kWaitMs));
    ASSERT_TRUE(driver.click(const_cast<QRadioButton*>(ui.dualScan)));
    ASSERT_EQ(2, chart.measurementMode());
    if (!ui.barcodeCheckBox->isChecked()) {
        ASSERT_TRUE(driver.click(const_cast<QCheckBox*>(ui.barcodeCheckBox)));
    }
    ASSERT_TRUE(ui.barcodeCheckBox->isChecked());
    for (int sheet = 0; sheet < 2; ++sheet) {
        SCOPED_TRACE(sheet + 1);
        ASSERT_TRUE(lumeroc::test::labCommand(labPath, {QStringLiteral("place"), QStringLiteral("TR-3001"), readerJob,
                                                        QString::number(sheet + 1)}));
        ASSERT_TRUE(WindowDriver::waitFor([&] { return reader->isChartInDevice() && ui.measureButton->isEnabled(); }, kWaitMs))
            << "state " << reader->state() << ": " << ui._messageLabel->text().toStdString();
        ASSERT_TRUE(driver.click(const_cast<QPushButton*>(ui.measureButton)));
        ASSERT_TRUE(WindowDriver::waitFor(
            [&] { return measuredOnPage(chart, sheet + 1) == patchesOnPage(sheet + 1) && ui.measureButton->isEnabled(); },
            kWaitMs))
            << measuredOnPage(chart, sheet + 1) << " of " << patchesOnPage(sheet + 1) << "; state " << reader->state()
            << ": " << ui._messageLabel->text().toStdString() << "\n" << boxTexts();
        EXPECT_EQ(sheet + 1, readerPage->barcodePage());
        EXPECT_EQ(QStringLiteral("reader"), readerPage->barcodeChartName());
    }
    ASSERT_TRUE(chart.isCompletelyMeasured());
    ASSERT_TRUE(WindowDriver::waitFor([&] { return greens(readerGreen) >= 1; }, kWaitMs)) << boxTexts();
    EXPECT_EQ(1, greens(readerGreen)) << "green once, after the second sheet";
    snapshot(QStringLiteral("table-run-reader-measured.png"));
    const QString readerRun = QDir(folder).filePath(QStringLiteral("reader-run.mxf"));
    driver.answerNextFileDialog(readerRun);
    ASSERT_TRUE(driver.click(f._saveButton));
    ASSERT_TRUE(WindowDriver::waitFor([&] { return QFileInfo::exists(readerRun) && QFileInfo(readerRun).size() > 0; }, kWaitMs));
    EXPECT_EQ(QString(), displaytest::schemaErrors(readerRun));

    // The two runs patch by patch: the same patches in the same order, and under each of M0, M1
    // and M2 the table's reading and the reader's within CIEDE2000 0.3.
    ASSERT_TRUE(tableLayout.patches == readerLayout.patches) << "the same patches in the same order";
    const SavedRun onTable = readSavedRun(run), onReader = readSavedRun(readerRun);
    for (const QString& illumination :
         {QStringLiteral("M0_Incandescent"), QStringLiteral("M1_Daylight"), QStringLiteral("M2_UVExcluded")}) {
        SCOPED_TRACE(illumination.toStdString());
        const QVector<SavedReading> x = onTable.readings.value(illumination), y = onReader.readings.value(illumination);
        ASSERT_EQ(kPatches, x.size());
        ASSERT_EQ(kPatches, y.size());
        // Both files list the chart's patches in its order; where the readings carry their patch's
        // device values, those say it too.
        for (int i = 0; i < kPatches; ++i)
            ASSERT_EQ(x.at(i).device, y.at(i).device) << "the same patch at " << i;
        const QVector<cmsCIELab> a = labByArgyll(onTable, illumination, home.path()),
                                 b = labByArgyll(onReader, illumination, home.path());
        ASSERT_EQ(kPatches, a.size());
        ASSERT_EQ(kPatches, b.size());
        // Real colours, not empty spectra: the chart runs from its dark patches to the paper.
        const auto [darkest, lightest] = std::minmax_element(a.begin(), a.end(), [](const cmsCIELab& p, const cmsCIELab& q) {
            return p.L < q.L;
        });
        EXPECT_LT(darkest->L, 30.0);
        EXPECT_GT(lightest->L, 85.0);
        double worstApart = 0;
        for (int i = 0; i < kPatches; ++i) {
            const double dE = cmsCIE2000DeltaE(&a[i], &b[i], 1, 1, 1);
            EXPECT_LT(dE, 0.3) << "patch " << i << ": table " << a[i].L << " " << a[i].a << " " << a[i].b << ", reader "
                               << b[i].L << " " << b[i].a << " " << b[i].b;
            worstApart = std::max(worstApart, dE);
        }
        std::cout << illumination.toStdString() << ": table and reader runs at most CIEDE2000 " << worstApart
                  << " apart over " << kPatches << " patches" << std::endl;
    }

    // The table's chart from the asset tree ("Select as Test Chart"): the Test Chart page shows it
    // as saved, also once it is on show with both instruments attached.
    auto* tree = qobject_cast<AssetTreeView*>(f._assetView->treeView());
    ASSERT_NE(tree, nullptr);
    const QModelIndex listed = lumeroc::test::listedRow(*tree, QStringLiteral("table.txf"), kWaitMs);
    ASSERT_TRUE(listed.isValid()) << "the asset tree lists the saved chart";
    lumeroc::test::pressRow(*tree, listed);
    QAction* load = tree->loadAction(5);
    ASSERT_NE(load, nullptr);
    ASSERT_EQ(QStringLiteral("Select as Test Chart"), load->text());
    load->trigger();
    ASSERT_TRUE(WindowDriver::waitFor([&] { return chart.titleString() == QStringLiteral("table"); }, kWaitMs))
        << chart.titleString().toStdString() << "\n" << boxTexts();
    EXPECT_EQ("", difference(tableLayout, ChartLayout::of(chart)));
    pressStep(f._workflowFrame->formWidgetE());
    ASSERT_EQ(StepTestChart, window->currentStep());
    EXPECT_EQ(QStringLiteral("table"), t._testChartLabel->text());
    EXPECT_EQ(QStringLiteral("Kelt 2"), t.deviceTypeComboBox->currentText());
    EXPECT_EQ("", difference(tableLayout, ChartLayout::of(chart))) << "the page on show keeps the loaded chart";
    snapshot(QStringLiteral("table-run-testchart-loaded.png"));
}

// A table whose head travels less than the default: it says so, and the Test Chart page lays the
// table's chart out within its reach (fewer rows on an A4 sheet than the default reach gives).
class SmallTableWindow : public TableRun
{
protected:
    static constexpr double kReachWidth = 250, kReachHeight = 180;
    static void SetUpTestSuite()
    {
        SuiteExtras extras;
        extras.lab = [](lumeroc::test::TestLab& lab) {
            QJsonArray instruments = lab.json().value(QStringLiteral("instruments")).toArray();
            for (int i = 0; i < instruments.size(); ++i)
                if (instruments.at(i).toObject().value(QStringLiteral("serial")).toString() == QLatin1String("KT-2001"))
                    lab.set(QStringLiteral("instruments[%1].tableSize").arg(i), QJsonArray{kReachWidth, kReachHeight});
        };
        setUpSuite(extras);
    }
};

TEST_F(SmallTableWindow, TheTableChartStaysWithinTheReachTheTableReports)
{
    const Ui::MainFrameForm& f = window->form();
    ASSERT_NO_FATAL_FAILURE(lumeroc::test::openPrinterProfiling(driver, kPatches));
    ASSERT_TRUE(driver.click(f._nextButton));
    ASSERT_EQ(StepTestChart, window->currentStep());
    auto* chartPage = qobject_cast<TestChartView*>(f.scrollAreaWidgetContents->page());
    ASSERT_NE(chartPage, nullptr);
    const Ui::TestChartForm& t = chartPage->form();
    ASSERT_TRUE(driver.choose(t.deviceTypeComboBox, QStringLiteral("Kelt 2")));
    ASSERT_TRUE(WindowDriver::waitFor([&] { return chartPage->connectedDevices().contains(3); }, kWaitMs));
    ASSERT_TRUE(choosePaper(t, QStringLiteral("A4")));
    TestChartInfo& chart = *models.chart();
    ASSERT_EQ(0, chart.paperOrientation()) << "portrait: 297 mm along the table";

    // The same chart laid out by the engine for the table's reach and for the default one.
    auto laidOut = [&](double width, double height) {
        TestChartInfo copy = chart;
        TestChartWrapper generator;
        if (width > 0) {
            EXPECT_TRUE(generator.setTableReach(width, height));
        }
        EXPECT_GT(generator.createTestChartGenerator(&copy), 0);
        EXPECT_TRUE(generator.takePrintedLayout(&copy));
        return std::make_pair(copy.numberPatchRows(), copy.numberPatchColumns());
    };
    const auto reach = laidOut(kReachWidth, kReachHeight);
    const auto fallback = laidOut(0, 0);
    EXPECT_LT(reach.first, fallback.first) << "the reach, not the default travel, ends the rows";
    EXPECT_EQ(reach, std::make_pair(chart.numberPatchRows(), chart.numberPatchColumns()));
    EXPECT_LE(5 + chart.numberPatchRows() * chart.patchSizeHeightMm(), kReachHeight);
    EXPECT_LE(5 + chart.numberPatchColumns() * chart.patchSizeWidthMm(), kReachWidth);
}
