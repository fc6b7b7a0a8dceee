// The scanning-table and chart-reader pages reading two-page CMYK charts of the virtual lab on
// brightened paper through "kvdd app" with the spectrel and chart-reader plug-ins. The operator
// (the lab's command) moves the table's arm over the corners and presses the button; the reader
// takes the sheet that lies in its feed. Readings are judged against the lab's printer model (CIEDE2000), the
// saved measurements by the CxF3 schema (xmllint), and the pages are saved as PNG.
#include "KeltGen2MeasurementView.h"
#include "KeltIndicatorItem.h"
#include "KeltPatchGridScene.h"
#include "MeasurementModel.h"
#include "TabroMeasurementView.h"

#include "BoxRecorder.h"
#include "CmykColorValue.h"
#include "CxfSchemaCheck.h"
#include "CxfWrapper.h"
#include "DaemonProcess.h"
#include "DeviceDaemonClose.h"
#include "DeviceController.h"
#include "DeviceMessagePresenter.h"
#include "KeltDeviceController.h"
#include "LabColorValue.h"
#include "LabCommand.h"
#include "MeasuredColorValue.h"
#include "MessageBoxes.h"
#include "Patch.h"
#include "PatchGridScene.h"
#include "PrintedChart.h"
#include "ScopedWorkflowType.h"
#include "SpectralColorValue.h"
#include "TabroDeviceController.h"
#include "TestChartInfo.h"
#include "TestLab.h"
#include "VirtualLab.h"
#include "WorkFlow.h"
#include "WorkspaceUtilities.h"

#include "KvDevice.h"
#include "KvHolder.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <iostream>
#include <atomic>
#include <map>
#include <memory>
#include <optional>

using namespace KvCT;
using lumeroc::test::DaemonProcess;
using lumeroc::test::ScopedWorkflowType;
using lumeroc::test::TestLab;
using virtuallab::MeasurementCondition;

namespace {

constexpr int kRows = 4;      // rows of a page
constexpr int kColumns = 6;   // patches of a row
constexpr int kPages = 2;
constexpr int kCount = kRows * kColumns * kPages;
const char* kTablePath = "\\\\?\\usb#vid_7e57&pid_0602#KT-2001#{virtuallab}";
const char* kReaderPath = "\\\\?\\usb#vid_7e57&pid_0611#TR-3001#{virtuallab}";

std::vector<double> cmykOf(int g)
{
    // Patch 0 is bare paper; the others a grey ramp with a little of each colour ink, close
    // enough to the engine's own idea of the targets for the chart's order check.
    if (g == 0)
        return {0, 0, 0, 0};
    return {double((g * 7) % 20), double((g * 11) % 20), double((g * 13) % 20), double(g * 100 / kCount)};
}

// One page of 4 rows whose columns alternate between cyan, magenta and yellow tints (darker down
// a column): a row read out of step stores its neighbours' colours. The page is laid out down its
// columns over 6 of the record's 8 columns, and its last row is one patch short.
constexpr int kShortRows = 4;
constexpr int kShortCount = 23;

std::vector<double> stepColourOf(int g)
{
    if (g == 0)
        return {0, 0, 0, 0};
    std::vector<double> v{0, 0, 0, double((g % kShortRows) * 10)};
    v[std::size_t((g / kShortRows) % 3)] = 70;
    return v;
}

QString screenshotFolder()
{
    const QString wanted = qEnvironmentVariable("LUMEROC_SCREENSHOTS");
    const QString folder = wanted.isEmpty() ? QDir::current().absoluteFilePath(QStringLiteral("screenshots")) : wanted;
    QDir().mkpath(folder);
    return folder;
}

// A chart's shape: the record's rows and columns, its patches and their colours.
struct ChartShape
{
    int rows = kRows;
    int columns = kColumns;
    int count = kCount;
    std::vector<double> (*colour)(int) = cmykOf;
};

void setUpChart(TestChartInfo& chart, int device, const QString& title, const ChartShape& shape = {})
{
    chart.setColorSpace(ChartColorSpaceCMYK);
    chart.setMeasurementDevice(device);
    chart.setNumberPatchRows(shape.rows);
    chart.setNumberPatchColumns(shape.columns);
    chart.setMeasurementMode(2);
    chart.setTitleString(title);
    chart.setPatchSizeWidthCm(0.7);
    chart.setPatchSizeHeightCm(0.7);
    PatchList_t patches;
    for (int g = 0; g < shape.count; ++g) {
        Patch patch;
        const std::vector<double> v = shape.colour(g);
        CmykColorValue target(QVector<double>(v.begin(), v.end()));
        patch.setTargetColor(&target);   // copied
        patches << patch;
    }
    chart.setCorePatches(patches);
}

// One printed sheet: the chart's patches of a page in reading order, with the reading order's
// patch of the chart record.
struct Sheet
{
    QByteArray file;
    std::unique_ptr<virtuallab::PrintedChart> printed;
    std::vector<int> patchAt;   // reading order -> chart patch
};

// The page as printed: the rows and columns that hold its patches, row by row.
Sheet sheetOf(TestChartInfo& chart, int page, const QString& barcode = {}, const ChartShape& shape = {})
{
    Sheet sheet;
    std::vector<std::vector<double>> order;
    int rows = 0, columns = 0, onPage = 0;
    for (const Patch& patch : chart.patches())
        if (patch.location().page() == page) {
            rows = std::max(rows, patch.location().row() + 1);
            columns = std::max(columns, patch.location().column() + 1);
            ++onPage;
        }
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            for (int g = 0; g < chart.patchCount(); ++g) {
                const PatchLocation& at = chart.patches().at(g).location();
                if (at.page() == page && at.row() == r && at.column() == c) {
                    order.push_back(shape.colour(g));
                    sheet.patchAt.push_back(g);
                }
            }
    EXPECT_EQ(int(order.size()), onPage) << "page " << page;
    QJsonObject json = QJsonDocument::fromJson(TestLab::chart(QStringLiteral("CMYK"), rows, columns, order,
                                                              QStringLiteral("Bright white")))
                           .object();
    if (!barcode.isEmpty())
        json[QStringLiteral("barcode")] = barcode;
    sheet.file = QJsonDocument(json).toJson();
    QString error;
    sheet.printed = virtuallab::PrintedChart::parse(sheet.file, &error);
    EXPECT_TRUE(sheet.printed) << error.toStdString();
    return sheet;
}

// The Lab (D50, 2 degrees) of the lab's printer model for a patch of a sheet.
LabColorValue truthOf(const virtuallab::VirtualLab& lab, const Sheet& sheet, int index, MeasurementCondition condition)
{
    const virtuallab::Spectrum truth = lab.readPatch(*sheet.printed, index, condition);
    QVector<double> bands;
    for (std::size_t b = 0; b < virtuallab::Spectrum::kBands; ++b)
        bands << truth[b];
    LabColorValue want;
    EXPECT_TRUE(SpectralColorValue(bands, 1).convertTo(want, 1, 0));
    return want;
}

// Every patch of the sheets against the model: the worst CIEDE2000 over M0, M1 and M2.
double worstAgainstModel(const virtuallab::VirtualLab& lab, TestChartInfo& chart, const std::vector<Sheet*>& sheets)
{
    double worst = 0;
    for (const Sheet* sheet : sheets) {
        for (int i = 0; i < int(sheet->patchAt.size()); ++i) {
            const Patch& patch = chart.patches().at(sheet->patchAt[i]);
            for (auto [condition, code] : {std::pair{MeasurementCondition::M0, 0}, std::pair{MeasurementCondition::M1, 1},
                                           std::pair{MeasurementCondition::M2, 2}}) {
                MeasuredColorValue* measured = nullptr;
                LabColorValue got;
                if (!patch.measuredColor(code, measured) || !measured->labValue(got)) {
                    ADD_FAILURE() << "patch " << sheet->patchAt[i] << " lacks condition " << code << " (has "
                                  << patch.measurementConditionsText().toStdString() << ")";
                    return 1e9;
                }
                const double dE = truthOf(lab, *sheet, i, condition).deltaE(4, got);
                EXPECT_LT(dE, 0.5) << "patch " << sheet->patchAt[i] << " condition " << code;
                worst = std::max(worst, dE);
            }
        }
    }
    return worst;
}

// The measured values of a chart's page as text, to compare bit for bit.
QStringList pageValues(TestChartInfo& chart, int page)
{
    QStringList values;
    for (const Patch& patch : chart.patches()) {
        if (patch.location().page() != page)
            continue;
        QString line;
        for (int code : {0, 1, 2}) {
            MeasuredColorValue* measured = nullptr;
            ColorValue* spectrum = nullptr;
            if (patch.measuredColor(code, measured) && measured->colorValue(12, spectrum))
                for (double v : spectrum->coordinates())
                    line += QString::number(v, 'g', 17) + QLatin1Char(' ');
            line += QLatin1Char('|');
        }
        values << line;
    }
    return values;
}

int measuredOnPage(TestChartInfo& chart, int page)
{
    int count = 0;
    for (const Patch& patch : chart.patches())
        count += patch.location().page() == page && patch.measurementCount() > 0;
    return count;
}

int greens(const QSignalSpy& spy)
{
    int n = 0;
    for (const QList<QVariant>& call : spy)
        n += call.at(1).toBool();
    return n;
}

// Answers every message box: Retry for the corner warning while `retry` is set, else Ok; a
// question with its default button; records them with their default buttons.
struct Boxes : lumeroc::test::BoxRecorder
{
    int retries = 0;
    // The corner warning answered with "Cancel": read the chart anyway.
    bool readAnyway = false;
    // The question about a page that does not fit answered with "Ignore": keep its readings.
    bool keepUnfit = false;
    Boxes()
        : BoxRecorder([this](int kind) { return answer(kind, last()); })
    {
    }
    // "title: text" of each box, in order.
    QStringList seen() const { return titledTexts(); }
    int count(const QString& start) const
    {
        int n = 0;
        for (const QString& s : seen())
            n += s.startsWith(start);
        return n;
    }
    // The index of the last box whose text holds `part`, -1 when none.
    int lastWith(const QString& part) const
    {
        const QStringList all = seen();
        for (int i = int(all.size()) - 1; i >= 0; --i)
            if (all.at(i).contains(part))
                return i;
        return -1;
    }

private:
    int answer(int kind, const lumeroc::test::RecordedBox& box)
    {
        const QMessageBox::StandardButtons buttons = box.buttons;
        if (kind == kMessageQuestion)
            return int(keepUnfit && (buttons & QMessageBox::Ignore) ? QMessageBox::Ignore : box.defaultButton);
        if (readAnyway && (buttons & QMessageBox::Retry))
            return int(QMessageBox::Cancel);
        if (retries > 0 && (buttons & QMessageBox::Retry)) {
            --retries;
            return int(QMessageBox::Retry);
        }
        if (buttons & QMessageBox::Retry)
            return int(QMessageBox::Retry);
        return int(QMessageBox::Ok);
    }
};

// Runs `act` once, when the first readings of a run have reached the controller: the controller
// calls this listener after the page's own. Runs on the thread the controller delivers on.
struct OnFirstReadings : TorvaneDevice::IDeviceControllerListener
{
    std::function<void()> act;
    std::atomic<bool> fired{false};
    void deviceControllerDidChangeState(TorvaneDevice::DeviceController*, int) override {}
    void deviceControllerDidReceiveMeasurement(TorvaneDevice::DeviceController*,
                                               const std::vector<TorvaneDevice::Measurement>&) override
    {
        if (!fired.exchange(true))
            act();
    }
    void deviceControllerDidChangeMode(TorvaneDevice::DeviceController*, std::string) override {}
    void deviceControllerDidFail(TorvaneDevice::DeviceController*, int) override {}
};

// Clicks a page's Cancel button as soon as the first readings of a run have reached the page. On
// the page's thread the page has stored them already and the click comes at once, before the next
// row's delivery; from another thread the click is queued behind the page's queued delivery.
std::function<void()> clickCancelOf(QWidget* page, const QPushButton* cancel)
{
    return [page, cancel] {
        auto click = [cancel] { QTest::mouseClick(const_cast<QPushButton*>(cancel), Qt::LeftButton); };
        if (QThread::currentThread() == page->thread())
            click();
        else
            QMetaObject::invokeMethod(page, click, Qt::QueuedConnection);
    };
}

// A listener of a controller for one scope: taken off again on every way out of it, a failed
// assertion's early return included (the controller would otherwise call an object that is gone).
class ScopedListener
{
public:
    ScopedListener(TorvaneDevice::DeviceController* controller, TorvaneDevice::IDeviceControllerListener* listener)
        : m_controller(controller), m_listener(listener)
    {
        m_controller->addListener(m_listener);
    }
    ~ScopedListener() { remove(); }
    ScopedListener(const ScopedListener&) = delete;
    ScopedListener& operator=(const ScopedListener&) = delete;
    void remove()
    {
        if (m_controller)
            m_controller->removeListener(m_listener);
        m_controller = nullptr;
    }

private:
    TorvaneDevice::DeviceController* m_controller;
    TorvaneDevice::IDeviceControllerListener* m_listener;
};

// The table page asks for a corner (its text and the controller's step) with the table in its spot
// mode: only then does the operator press. Coming from a scan (an earlier page read) the page asks
// as soon as it has sent the spot mode, and a press the table takes before that mode has reached
// it is not a corner: the page would wait for a press that never comes.
// The table's button of the lab at `lab`, pressed over a cell (from 0) as the operator presses it.
struct TableButton
{
    QString lab;
    void operator()(int row, int column) { ASSERT_TRUE(lumeroc::test::pressTable(lab, row, column)); }
};

// The table page at rest, ready for Measure: the controller idle or done with the page before.
bool tableIdle(const KeltMeasurementView& page, TorvaneDevice::KeltDeviceController* controller)
{
    return (controller->state() == 1 || controller->state() == 107) && page.form().measureButton->isEnabled();
}

// Shows a table page at the tests' size and waits until it is at rest: the shared table
// controller then, null when there is none or it does not come to rest.
TorvaneDevice::KeltDeviceController* shownAtRest(KeltMeasurementView& page)
{
    page.resize(1280, 860);
    page.show();
    auto* controller = KeltMeasurementView::sharedController();
    if (!controller || !QTest::qWaitFor([&] { return tableIdle(page, controller); }, 60000))
        return nullptr;
    return controller;
}

// Shows a page at the tests' size and waits until its family's controller is ready (state 1) with
// Measure offered: the controller then, null when there is none or it does not become ready.
template <class Page>
auto shownReady(Page& page) -> decltype(Page::sharedController())
{
    page.resize(1280, 860);
    page.show();
    auto* controller = Page::sharedController();
    if (!controller
        || !QTest::qWaitFor([&] { return controller->state() == 1 && page.form().measureButton->isEnabled(); }, 60000))
        return nullptr;
    return controller;
}

bool tablePrompted(const KeltMeasurementView& page, TorvaneDevice::KeltDeviceController* controller, int position,
                   int waitMs)
{
    const QString prompt = QStringLiteral("Set position %1").arg(position);
    return QTest::qWaitFor([&] {
        return page.form()._messageLabel->text().startsWith(prompt) && controller->state() == 100 + position
            && controller->mode() == "SingleReflectance";
    }, waitMs);
}

// The three corners of a page of the full chart pressed where the table's pictures point, each
// once the page asks for it.
void pressCorners(const KeltMeasurementView& page, TorvaneDevice::KeltDeviceController* controller, TableButton& press)
{
    ASSERT_TRUE(tablePrompted(page, controller, 1, 60000))
        << controller->state() << " " << page.form()._messageLabel->text().toStdString();
    press(0, 0);
    ASSERT_TRUE(tablePrompted(page, controller, 2, 60000)) << controller->state();
    press(kRows - 1, 0);
    ASSERT_TRUE(tablePrompted(page, controller, 3, 60000)) << controller->state();
    press(kRows - 1, kColumns - 1);
}

// Sets the printer profile workflow as the current one, before the test's workflow type is set.
struct PrinterProfileWorkflow
{
    PrinterProfileWorkflow() { WorkFlow::setCurrentWorkflow(WorkflowPrinterProfileDod); }
};

} // namespace

// One daemon with both plug-ins and one lab (the default one, with its table, plus a chart reader)
// for the whole program: the device centre of a test process connects once.
class ChartDevicePages : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // The controllers' own notices (the table's firmware note) are recorded, not shown.
        TorvaneDevice::DeviceMessagePresenter::setPresenter(
            [](const QString&, const QString& text, const QString&) { notices << text; });
        lab = std::make_unique<TestLab>();
        QJsonArray instruments = lab->json().value(QStringLiteral("instruments")).toArray();
        QJsonObject reader{{"family", "Tabro"}, {"serial", "TR-3001"}, {"vendorId", "0x7e57"}, {"productId", "0x0611"},
                           {"features", QJsonObject{{"uvLed", true}}}};
        instruments.append(reader);
        // The table's chart scan fails at its second row on the second chart scan (page 2's first try).
        for (int i = 0; i < instruments.size(); ++i) {
            QJsonObject o = instruments.at(i).toObject();
            if (o.value(QStringLiteral("family")).toString() == QLatin1String("Kelt")) {
                o[QStringLiteral("faults")] = QJsonArray{
                    QJsonObject{{"call", "OXEL_ScanChart"}, {"row", 1}, {"result", 60}, {"skip", 1}}};
                instruments[i] = o;
            }
        }
        lab->json()[QStringLiteral("instruments")] = instruments;
        labPath = lab->write();
        QString error;
        model = lab->load(&error);
        ASSERT_TRUE(model) << error.toStdString();
        daemon = std::make_unique<DaemonProcess>(QStringLiteral(KVDD_PATH));
        daemon->addPlugin(QStringLiteral(SPECTREL_PLUGIN_PATH), QStringLiteral("spectrel.kvdevice"));
        daemon->addPlugin(QStringLiteral(TABRO_PLUGIN_PATH), QStringLiteral("Tabro.kvdevice"));
        // A sheet fed to the reader is seen at the next poll: polled often, the reader's test does
        // not sit out the instrument's three seconds after each feed.
        std::string failure;
        ASSERT_TRUE(daemon->start({{"LUMEROC_VIRTUAL_LAB", labPath.toStdString()}, {"KVDD_POLL_INTERVAL", "0.1"}}, &failure))
            << failure;
        ASSERT_TRUE(daemon->waitForDevices({kTablePath, kReaderPath}));
    }

    static void TearDownTestSuite()
    {
        lumeroc::test::closeDeviceDaemon(daemon);
        model.reset();
        lab.reset();
    }

    // The test's chart for `device` (a CMYK chart of the printer profile workflow), laid out by its
    // measurement model.
    void layOutChart(int device, const QString& title, const ChartShape& shape = {})
    {
        setUpChart(chart, device, title, shape);
        measurement = std::make_unique<MeasurementModel>(nullptr, &chart);
        measurement->updatePatchLayout();
    }

    // Every patch of the sheets of the test's chart against the printer model (worstAgainstModel),
    // the worst difference printed for `run`.
    void reportAgainstModel(const char* run, const std::vector<Sheet*>& sheets)
    {
        const double worst = worstAgainstModel(*model, chart, sheets);
        std::cout << run << ": worst CIEDE2000 against the printer model: " << worst << std::endl;
    }

    // The two printed pages of the test's full chart.
    std::pair<Sheet, Sheet> bothSheets() { return {sheetOf(chart, 1), sheetOf(chart, 2)}; }

    // The table's button of the test's lab.
    static TableButton tableButton() { return {labPath}; }

    // Every test reads a CMYK chart of the printer profile workflow; the message boxes of the test
    // are answered by `boxes`.
    PrinterProfileWorkflow m_workflow;
    ScopedWorkflowType m_type{WorkflowPrinterProfileDod, ChartColorSpaceCMYK};
    TestChartInfo chart;
    std::unique_ptr<MeasurementModel> measurement;
    Boxes boxes;

    static std::unique_ptr<TestLab> lab;
    static std::unique_ptr<virtuallab::VirtualLab> model;
    static std::unique_ptr<DaemonProcess> daemon;
    static QString labPath;
    static QStringList notices;
};

std::unique_ptr<TestLab> ChartDevicePages::lab;
std::unique_ptr<virtuallab::VirtualLab> ChartDevicePages::model;
std::unique_ptr<DaemonProcess> ChartDevicePages::daemon;
QString ChartDevicePages::labPath;
QStringList ChartDevicePages::notices;

TEST_F(ChartDevicePages, TableDualScanTwoPagesKeepsWhatWasReadAndTurnsGreenOnce)
{
    layOutChart(3, QStringLiteral("TableChart"));
    ASSERT_EQ(measurement->numberPatchPages(), kPages);
    auto [page1, page2] = bothSheets();

    KeltGen2MeasurementView page(measurement.get());
    QSignalSpy green(&page, &MeasurementViewBase::sgWorkflowStepSetGreen);
    auto* controller = shownReady(page);
    ASSERT_NE(controller, nullptr) << "the table ready";
    ASSERT_TRUE(page.form().dualScan->isVisible());
    QTest::mouseClick(const_cast<QRadioButton*>(page.form().dualScan), Qt::LeftButton);
    ASSERT_EQ(chart.measurementMode(), 2);

    TableButton press = tableButton();
    auto measure = [&] { QTest::mouseClick(const_cast<QPushButton*>(page.form().measureButton), Qt::LeftButton); };
    // The page's prompt for a corner (its picture shown) with the table in its spot mode: then the
    // operator moves the arm and presses.
    auto prompted = [&](int position, int waitMs = 60000) { return tablePrompted(page, controller, position, waitMs); };
    // A press right after a failed scan can come while the table still takes its head home, and
    // is then not taken: the operator presses once more when the page has not moved on (counted).
    int repressed = 0;
    auto pressUntilPrompted = [&](int row, int column, int next) {
        press(row, column);
        for (int again = 0; again < 2 && !prompted(next, 20000); ++again) {
            ++repressed;
            press(row, column);
        }
        ASSERT_TRUE(prompted(next)) << controller->state();
    };
    auto corners = [&](bool screenshot) {
        ASSERT_TRUE(prompted(1)) << controller->state() << " " << page.form()._messageLabel->text().toStdString();
        ASSERT_TRUE(page.keltScene()->topLeftHelper() && page.keltScene()->topLeftHelper()->isVisible());
        pressUntilPrompted(0, 0, 2);
        ASSERT_TRUE(page.keltScene()->bottomLeftHelper()->isVisible());
        EXPECT_FALSE(page.keltScene()->topLeftHelper()->isVisible());
        pressUntilPrompted(kRows - 1, 0, 3);
        if (screenshot)
            page.grab().save(QDir(screenshotFolder()).filePath(QStringLiteral("kelt-page-targeting.png")));
        press(kRows - 1, kColumns - 1);
    };

    // Coincident corners: the angle check fails (NaN is no right angle); Retry asks for position 1 again.
    lab->placeChart(QStringLiteral("table-page1.chart.json"), page1.file);
    measure();
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(prompted(1 + i)) << controller->state() << " " << page.form()._messageLabel->text().toStdString();
        press(1, 1);
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return boxes.count("Warning") == 1 && controller->state() == 101; }, 60000))
        << controller->state() << " " << boxes.seen().join("\n").toStdString();
    EXPECT_TRUE(boxes.seen().last().contains("Error detecting the corner positions")) << boxes.seen().last().toStdString();
    EXPECT_EQ(measuredOnPage(chart, 1), 0);

    // Page 1 read whole.
    corners(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return measuredOnPage(chart, 1) == kRows * kColumns && controller->state() == 107; }, 60000))
        << measuredOnPage(chart, 1) << " state " << controller->state() << " "
        << page.form()._messageLabel->text().toStdString();
    ASSERT_TRUE(QTest::qWaitFor([&] { return page.currentPage() == 2; }, 60000));
    EXPECT_EQ(boxes.count("Kelt info"), 1) << "the corners were confirmed once";
    EXPECT_EQ(greens(green), 0);
    const QStringList page1Values = pageValues(chart, 1);

    // Page 2, first try: the scan fails at its second row; the reason is shown, page 2 goes back to
    // empty and page 1 stays as read.
    lab->placeChart(QStringLiteral("table-page2.chart.json"), page2.file);
    measure();
    corners(false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return controller->state() == 6; }, 60000)) << controller->state();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !page.errorText().isEmpty(); }, 60000));
    EXPECT_FALSE(page.errorText().startsWith("Measuring row")) << "the reason, not the progress text";
    ASSERT_TRUE(QTest::qWaitFor([&] { return boxes.count(QApplication::applicationName()) >= 1; }, 60000));
    EXPECT_EQ(boxes.seen().last(), QApplication::applicationName() + ": " + page.errorText());
    EXPECT_EQ(measuredOnPage(chart, 2), 0);
    EXPECT_EQ(pageValues(chart, 1), page1Values);

    EXPECT_EQ(greens(green), 0) << "not green with page 2 unread";
    page.grab().save(QDir(screenshotFolder()).filePath(QStringLiteral("kelt-page-after-failed-row.png")));

    // Page 2, second try: cancelled once its first rows are stored. They stay, page 1 stays as read.
    ASSERT_TRUE(QTest::qWaitFor([&] { return page.form().measureButton->isEnabled(); }, 60000));
    OnFirstReadings canceller;
    canceller.act = clickCancelOf(&page, page.form().cancelButton);
    ScopedListener cancelling(controller, &canceller);
    measure();
    corners(false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return canceller.fired && controller->state() == 1 && page.form().measureButton->isEnabled(); }, 60000))
        << controller->state() << " " << page.form()._messageLabel->text().toStdString();
    cancelling.remove();
    const int kept = measuredOnPage(chart, 2);
    EXPECT_GT(kept, 0) << "the rows stored before the cancel stay";
    EXPECT_LT(kept, kRows * kColumns) << "the cancel stopped the page";
    EXPECT_EQ(pageValues(chart, 1), page1Values);
    EXPECT_EQ(page.currentPage(), 2);
    EXPECT_EQ(greens(green), 0);

    // Page 2, third try: read whole; the chart is complete and the step turns green once.
    measure();
    corners(false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return greens(green) >= 1 && page.form().measureButton->isEnabled(); }, 60000))
        << measuredOnPage(chart, 2) << " state " << controller->state() << " "
        << page.form()._messageLabel->text().toStdString();
    EXPECT_EQ(greens(green), 1);
    EXPECT_TRUE(chart.isCompletelyMeasured());
    EXPECT_EQ(pageValues(chart, 1), page1Values);
    page.grab().save(QDir(screenshotFolder()).filePath(QStringLiteral("kelt-page-complete.png")));
    page.hide();

    // Both pages against the printer model, the bare paper (patch 0) included.
    reportAgainstModel("table", {&page1, &page2});

    QTemporaryDir saved;
    const QString mxf = QDir(saved.path()).filePath(QStringLiteral("table.mxf"));
    ASSERT_TRUE(measurement->saveCxfFile(mxf));
    EXPECT_EQ(displaytest::schemaErrors(mxf), QString());
    EXPECT_EQ(boxes.count("Kelt info"), 4) << "the corners were confirmed on every try";
    std::cout << "table: corner presses repeated " << repressed << std::endl;
}

// A page whose last row is one patch short, printed over fewer columns than the chart record has:
// the bottom-right picture points at the bare last cell of the page's grid, the prompt names the
// patch at the bottom right (the last printed patch). Pressed a patch short of that, the page is
// read out of step and the page refuses it, naming the patches, with measuring again as the
// question's default: nothing of it is kept unless the user says so. Pressed where the pictures
// point, or on the patch the prompt names, the page is read in step.
TEST_F(ChartDevicePages, TableShortLastRowIsReadWhereThePicturesPointOrThePromptSays)
{
    const ChartShape shape{kShortRows, 8, kShortCount, stepColourOf};
    layOutChart(3, QStringLiteral("ShortRowChart"), shape);
    ASSERT_EQ(measurement->numberPatchPages(), 1);
    ASSERT_EQ(measurement->tableColumnsOnPage(1), 6);
    Sheet sheet = sheetOf(chart, 1, {}, shape);
    ASSERT_EQ(sheet.printed->lastRowColumns(), 5);

    KeltGen2MeasurementView page(measurement.get());
    QSignalSpy green(&page, &MeasurementViewBase::sgWorkflowStepSetGreen);
    auto* controller = shownAtRest(page);
    ASSERT_NE(controller, nullptr) << "the table's page at rest";
    auto idle = [&] { return tableIdle(page, controller); };
    lab->placeChart(QStringLiteral("short-row.chart.json"), sheet.file);
    TableButton press = tableButton();
    const QString label[] = {QStringLiteral("TOP LEFT"), QStringLiteral("BOTTOM LEFT"), QStringLiteral("BOTTOM RIGHT")};
    const QPoint pointed[] = {{1, 1}, {1, kShortRows}, {6, kShortRows}};   // column, row from 1
    // The three corners, each pressed where its picture points unless `bottomRight` says otherwise
    // (row, column from 0).
    auto corners = [&](std::optional<QPoint> bottomRight) {
        QTest::mouseClick(const_cast<QPushButton*>(page.form().measureButton), Qt::LeftButton);
        for (int position = 1; position <= 3; ++position) {
            ASSERT_TRUE(tablePrompted(page, controller, position, 60000)) << controller->state() << " " << page.form()._messageLabel->text().toStdString();
            EXPECT_TRUE(page.form()._messageLabel->text().contains(label[position - 1]));
            const QPoint cell = page.keltScene()->targetedCell();
            EXPECT_EQ(cell, pointed[position - 1]) << "position " << position;
            if (position == 3 && !bottomRight)
                page.grab().save(QDir(screenshotFolder()).filePath(QStringLiteral("kelt-page-short-last-row.png")));
            if (position == 3 && bottomRight)
                press(bottomRight->y(), bottomRight->x());
            else
                press(cell.y() - 1, cell.x() - 1);
        }
    };

    // The patch before the last printed one pressed as the bottom-right corner: the corners still
    // pass the size check, the rows are read out of step, and the page is refused.
    const QString refusal = QStringLiteral("do not fit the test chart");
    corners(QPoint(3, kShortRows - 1));
    ASSERT_TRUE(QTest::qWaitFor([&] { return boxes.lastWith(refusal) >= 0 && idle(); }, 60000))
        << controller->state() << " " << boxes.seen().join("\n").toStdString();
    const int asked = boxes.lastWith(refusal);
    EXPECT_EQ(boxes.at(asked).defaultButton, QMessageBox::Retry) << "measuring again is the default";
    const QString question = boxes.seen().at(asked);
    EXPECT_TRUE(question.contains(QStringLiteral("do not fit the test chart at row "))) << question.toStdString();
    EXPECT_TRUE(question.contains(QStringLiteral("column 4"))
                && !question.contains(QRegularExpression(QStringLiteral("column [1-3]\\b"))))
        << "the patches read out of step are named, those read in place are not: " << question.toStdString();
    EXPECT_EQ(measuredOnPage(chart, 1), 0) << "nothing of the refused page is kept";
    EXPECT_TRUE(page.form()._messageLabel->text().contains(QStringLiteral("measure it again")))
        << page.form()._messageLabel->text().toStdString();
    EXPECT_EQ(greens(green), 0);

    // The same, with the user's word to keep the readings: they are stored, and the chart is
    // finished with errors, not green.
    boxes.keepUnfit = true;
    corners(QPoint(3, kShortRows - 1));
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return boxes.lastWith(refusal) > asked && idle()
            && page.form()._messageLabel->text().startsWith(QStringLiteral("Measurement completed with errors"));
    }, 60000)) << controller->state() << " " << page.form()._messageLabel->text().toStdString();
    boxes.keepUnfit = false;
    const int kept = boxes.lastWith(refusal);
    EXPECT_EQ(measuredOnPage(chart, 1), kShortCount) << "kept on the user's word";
    const int questioned = boxes.lastWith(QStringLiteral("questionable"));
    EXPECT_GT(questioned, kept) << "the finished chart's check says so too";
    EXPECT_EQ(greens(green), 0);

    // Pressed where the pictures point: read in step, no question, the chart complete and green.
    corners(std::nullopt);
    ASSERT_TRUE(QTest::qWaitFor([&] { return greens(green) >= 1 && idle(); }, 60000))
        << measuredOnPage(chart, 1) << " state " << controller->state() << " "
        << page.form()._messageLabel->text().toStdString() << "\n" << boxes.seen().join("\n").toStdString();
    EXPECT_EQ(boxes.lastWith(refusal), kept) << boxes.seen().join("\n").toStdString();
    EXPECT_EQ(boxes.lastWith(QStringLiteral("questionable")), questioned);
    EXPECT_TRUE(chart.isCompletelyMeasured());
    reportAgainstModel("table short last row", {&sheet});

    // Pressed on the patch the prompt names, the last printed one: read in step again.
    const int before = boxes.seen().size();
    corners(QPoint(4, kShortRows - 1));
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return boxes.seen().size() > before && idle()
            && page.form()._messageLabel->text().startsWith(QStringLiteral("Measurement completed"));
    }, 60000)) << controller->state() << " " << page.form()._messageLabel->text().toStdString();
    EXPECT_EQ(boxes.lastWith(refusal), kept) << boxes.seen().join("\n").toStdString();
    EXPECT_FALSE(page.form()._messageLabel->text().contains(QStringLiteral("errors")))
        << page.form()._messageLabel->text().toStdString();
    EXPECT_EQ(measuredOnPage(chart, 1), kShortCount);
    EXPECT_LT(worstAgainstModel(*model, chart, {&sheet}), 0.5) << "every patch holds its own reading";
    page.hide();
}

TEST_F(ChartDevicePages, TableReadsAChartAnywayAfterTheSizeWarning)
{
    layOutChart(3, QStringLiteral("AnywayChart"));
    Sheet page1 = sheetOf(chart, 1);
    // The record says 12 mm patches; the sheet on the table has 7 mm ones: the corners span 35 mm
    // where the check expects 60.
    chart.setPatchSizeWidthCm(1.2);
    boxes.readAnyway = true;

    KeltGen2MeasurementView page(measurement.get());
    auto* controller = shownAtRest(page);
    ASSERT_NE(controller, nullptr) << "the table's page at rest";
    TableButton press = tableButton();
    lab->placeChart(QStringLiteral("anyway-page1.chart.json"), page1.file);
    QTest::mouseClick(const_cast<QPushButton*>(page.form().measureButton), Qt::LeftButton);
    ASSERT_NO_FATAL_FAILURE(pressCorners(page, controller, press));
    // "Cancel to continue anyway": every row is read.
    ASSERT_TRUE(QTest::qWaitFor([&] { return measuredOnPage(chart, 1) == kRows * kColumns && controller->state() == 107; }, 60000))
        << measuredOnPage(chart, 1) << " state " << controller->state() << " "
        << page.form()._messageLabel->text().toStdString() << "\n" << boxes.seen().join("\n").toStdString();
    ASSERT_EQ(boxes.count("Warning"), 1) << boxes.seen().join("\n").toStdString();
    EXPECT_TRUE(boxes.seen().first().contains("incorrect dimensions")) << boxes.seen().first().toStdString();
    EXPECT_EQ(boxes.count("Kelt info"), 0) << "no confirmation after a refused check";
    reportAgainstModel("table read anyway", {&page1});
    page.hide();
}

// Cancel while the table waits for a corner (the first, then the second): the page is back at its
// start at once, with nothing stored, and Measure starts the page again from its first corner.
TEST_F(ChartDevicePages, CancelWhileTheTableWaitsForACornerStartsThePageOver)
{
    layOutChart(3, QStringLiteral("CancelChart"));
    Sheet page1 = sheetOf(chart, 1);

    KeltGen2MeasurementView page(measurement.get());
    auto* controller = shownAtRest(page);
    ASSERT_NE(controller, nullptr) << "the table's page at rest";
    auto idle = [&] { return tableIdle(page, controller); };
    TableButton press = tableButton();
    auto prompted = [&](int position) { return tablePrompted(page, controller, position, 60000); };
    auto click = [](const QPushButton* button) { QTest::mouseClick(const_cast<QPushButton*>(button), Qt::LeftButton); };
    lab->placeChart(QStringLiteral("cancel-page1.chart.json"), page1.file);

    for (int cornersFirst : {0, 1}) {
        SCOPED_TRACE(cornersFirst);
        click(page.form().measureButton);
        ASSERT_TRUE(prompted(1)) << controller->state() << " " << page.form()._messageLabel->text().toStdString();
        if (cornersFirst) {
            press(0, 0);
            ASSERT_TRUE(prompted(2)) << controller->state();
        }
        ASSERT_TRUE(page.form().cancelButton->isEnabled()) << "Cancel answers while the table waits";
        click(page.form().cancelButton);
        EXPECT_TRUE(QTest::qWaitFor(idle, 1000)) << "back at the start within a second; state " << controller->state();
        EXPECT_TRUE(page.form()._messageLabel->text().startsWith(QStringLiteral("Press \"Measure\"")))
            << page.form()._messageLabel->text().toStdString();
        EXPECT_FALSE(page.form().cancelButton->isEnabled());
        EXPECT_EQ(measuredOnPage(chart, 1), 0);
    }
    // Measure: the page from its start, all three corners, every row.
    click(page.form().measureButton);
    ASSERT_NO_FATAL_FAILURE(pressCorners(page, controller, press));
    ASSERT_TRUE(QTest::qWaitFor([&] { return measuredOnPage(chart, 1) == kRows * kColumns && idle(); }, 60000))
        << measuredOnPage(chart, 1) << " state " << controller->state() << " "
        << page.form()._messageLabel->text().toStdString() << "\n" << boxes.seen().join("\n").toStdString();
    page.hide();
}

TEST_F(ChartDevicePages, TableUnpluggedMidPageKeepsItsRowsAndContinuesWhenBack)
{
    layOutChart(3, QStringLiteral("UnplugChart"));
    auto [page1, page2] = bothSheets();

    KeltGen2MeasurementView page(measurement.get());
    QSignalSpy green(&page, &MeasurementViewBase::sgWorkflowStepSetGreen);
    // Ready, or still at the end of an earlier page (Measure starts from there too).
    auto* controller = shownAtRest(page);
    ASSERT_NE(controller, nullptr) << "the table's page at rest";

    TableButton press = tableButton();
    auto corners = [&] { pressCorners(page, controller, press); };
    auto measure = [&] { QTest::mouseClick(const_cast<QPushButton*>(page.form().measureButton), Qt::LeftButton); };

    // The lab's table entry, to take out and put back (without the fixture's injected fault).
    QJsonArray instruments = lab->json().value(QStringLiteral("instruments")).toArray();
    QJsonObject table;
    int tableAt = -1;
    for (int i = 0; i < instruments.size(); ++i)
        if (instruments.at(i).toObject().value(QStringLiteral("family")).toString() == QLatin1String("Kelt")) {
            tableAt = i;
            table = instruments.at(i).toObject();
        }
    ASSERT_GE(tableAt, 0);
    table.remove(QStringLiteral("faults"));
    // Pulled mid-page as the table's own calls see it: the scan of page 2 fails at its second row
    // with "not connected" (page 1's second row is passed over), whenever the daemon hears of the
    // pull. The table scans a row in far less time than the pull takes to reach the daemon.
    QJsonObject pulledMidPage = table;
    pulledMidPage[QStringLiteral("faults")] = QJsonArray{
        QJsonObject{{"call", "OXEL_ScanChart"}, {"row", 1}, {"result", 12}, {"skip", 1}}};
    auto setLab = [&](bool plugged, const QJsonObject& entry) {
        QJsonArray now = instruments;
        if (plugged)
            now[tableAt] = entry;
        else
            now.removeAt(tableAt);
        lab->json()[QStringLiteral("instruments")] = now;
        lab->write();
    };

    // The table plugged in afresh without the suite's injected row fault (its plug-in reads the
    // lab anew), so that only the pulled cable stops page 2 whichever tests ran before.
    setLab(false, table);
    ASSERT_TRUE(QTest::qWaitFor([&] { return controller->state() == 0; }, 60000)) << controller->state();
    setLab(true, pulledMidPage);
    ASSERT_TRUE(QTest::qWaitFor([&] { return controller->state() == 1 && page.form().measureButton->isEnabled(); }, 60000))
        << "state " << controller->state();

    // Page 1 read whole.
    lab->placeChart(QStringLiteral("unplug-page1.chart.json"), page1.file);
    measure();
    ASSERT_NO_FATAL_FAILURE(corners());
    ASSERT_TRUE(QTest::qWaitFor([&] { return measuredOnPage(chart, 1) == kRows * kColumns && page.currentPage() == 2; }, 60000))
        << measuredOnPage(chart, 1) << " state " << controller->state();
    const QStringList page1Values = pageValues(chart, 1);

    // Page 2: the cable pulled once its first row is in.
    // The lab file without the table is made here; the listener only writes it.
    setLab(true, pulledMidPage);
    QJsonArray without = instruments;
    without.removeAt(tableAt);
    lab->json()[QStringLiteral("instruments")] = without;
    // Pulls the table's cable once the first row of the run has reached the controller: the lab
    // loses the table (its USB device goes) as a person unplugging it would, before the controller
    // asks for the next row. Runs on the device-services thread and only writes the file.
    OnFirstReadings puller;
    puller.act = [&] { lab->write(); };
    ScopedListener pulling(controller, &puller);
    lab->placeChart(QStringLiteral("unplug-page2.chart.json"), page2.file);
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return (controller->state() == 1 || controller->state() == 107) && page.form().measureButton->isEnabled();
    }, 60000)) << controller->state();
    measure();
    ASSERT_NO_FATAL_FAILURE(corners());
    // The controller hears it on the device-services thread; the page once its queued calls ran.
    ASSERT_TRUE(QTest::qWaitFor([&] { return controller->state() == 0; }, 60000))
        << "the unplug reaches the controller; state " << controller->state();
    // The failed reading ("Device not connected" too) and the table's going may reach the page in
    // either order: the page is settled once it shows the table gone.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return page.form()._messageLabel->text().contains(QStringLiteral("not connected"))
            && !page.form().measureButton->isEnabled();
    }, 60000)) << page.form()._messageLabel->text().toStdString();
    pulling.remove();
    ASSERT_TRUE(puller.fired);
    // The failure of the reading the pull ended, when it comes after the table went: Measure
    // stays off.
    page.deviceControllerDidFail(controller, 1);
    EXPECT_FALSE(page.form().measureButton->isEnabled());
    EXPECT_TRUE(page.form()._messageLabel->text().contains(QStringLiteral("not connected")));
    EXPECT_TRUE(page.form()._messageLabel->text().contains(QStringLiteral("The patches measured so far are kept")))
        << page.form()._messageLabel->text().toStdString();
    const int kept = measuredOnPage(chart, 2);
    EXPECT_GT(kept, 0) << "the rows read before the unplug stay; " << page.errorText().toStdString();
    EXPECT_LT(kept, kRows * kColumns);
    EXPECT_EQ(pageValues(chart, 1), page1Values) << "page 1 unchanged";
    const QStringList keptValues = pageValues(chart, 2);
    EXPECT_EQ(greens(green), 0);
    EXPECT_EQ(page.currentPage(), 2);
    page.grab().save(QDir(screenshotFolder()).filePath(QStringLiteral("kelt-page-unplugged.png")));

    // Plugged in again (the cable sound): the page is ready, calibrates, asks for the corners and
    // reads page 2.
    setLab(true, table);
    ASSERT_TRUE(QTest::qWaitFor([&] { return controller->state() == 1 && page.form().measureButton->isEnabled(); }, 60000))
        << "state " << controller->state();
    EXPECT_EQ(pageValues(chart, 2), keptValues) << "nothing changed while away";
    measure();
    ASSERT_NO_FATAL_FAILURE(corners());
    ASSERT_TRUE(QTest::qWaitFor([&] { return greens(green) >= 1 && page.form().measureButton->isEnabled(); }, 60000))
        << measuredOnPage(chart, 2) << " state " << controller->state() << " "
        << page.form()._messageLabel->text().toStdString();
    EXPECT_EQ(greens(green), 1) << "green once, with both pages read";
    EXPECT_TRUE(chart.isCompletelyMeasured());
    EXPECT_EQ(pageValues(chart, 1), page1Values);
    reportAgainstModel("table after the unplug", {&page1, &page2});
    page.hide();
}

TEST_F(ChartDevicePages, ReaderFindsTheChartByBarcodeKeepsSheetsAndRefusesUnknownLight)
{
    // MyChart saved in the test-chart folder, and measured on the page.
    TestChartInfo saved;
    setUpChart(saved, 5, QStringLiteral("MyChart"));
    {
        MeasurementModel layout(nullptr, &saved);
        layout.updatePatchLayout();
    }
    const QString folder = WorkspaceUtilities::testChartsFolder(ChartColorSpaceCMYK);
    ASSERT_TRUE(QDir().mkpath(folder));
    {
        QFile file(QDir(folder).filePath(QStringLiteral("MyChart.txf")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(CxfWrapper::instance()->serializeTestChartInfoToCxf(saved, 2).toUtf8());
    }
    layOutChart(5, QStringLiteral("MyChart"));
    measurement->setBarcodeEnabled(true);
    // Printed as the chart generator prints it (name, then page); the reader reports "2 MyChart".
    Sheet sheet1 = sheetOf(saved, 1, QStringLiteral("MyChart 1"));
    Sheet sheet2 = sheetOf(saved, 2, QStringLiteral("MyChart 2"));
    // The reader's feed: the newest chart laid into it, or taken out.
    auto setFeed = [&](bool inFeed) {
        const QStringList feed = inFeed
            ? QStringList{QStringLiteral("place"), QStringLiteral("TR-3001"), QStringLiteral("--newest")}
            : QStringList{QStringLiteral("take"), QStringLiteral("TR-3001")};
        ASSERT_TRUE(lumeroc::test::labCommand(labPath, feed));
    };

    TabroMeasurementView page(measurement.get());
    QSignalSpy green(&page, &MeasurementViewBase::sgWorkflowStepSetGreen);
    auto* controller = shownReady(page);
    ASSERT_NE(controller, nullptr) << "the reader ready";
    EXPECT_TRUE(page.form().barcodeCheckBox->isChecked());
    EXPECT_EQ(page.form().dualScan->text(), "Dual scan (M0,M1,M2 and OBC)") << "the lab's reader reads M1";
    QTest::mouseClick(const_cast<QRadioButton*>(page.form().dualScan), Qt::LeftButton);
    auto measure = [&] { QTest::mouseClick(const_cast<QPushButton*>(page.form().measureButton), Qt::LeftButton); };
    // Idle again: ready, failed (6) or a finished sheet (305), from each of which Measure starts.
    auto idle = [&] {
        const int state = controller->state();
        return (state == 1 || state == 6 || state == 305) && page.form().measureButton->isEnabled();
    };
    auto ready = [&] { return QTest::qWaitFor(idle, 60000); };

    // A delivery with an illumination the page does not know: refused whole, nothing stored.
    {
        const auto set = KvAdopt(KvMeasurementSetCreate());
        const auto reading = KvAdopt(KvMeasurementCreate(KvConstStringCreateWithCString("Reflective")));
        const auto colour = KvAdopt(KvMeasurementColorCreate(KvConstStringCreateWithCString("Spectral")));
        const auto values = KvAdopt(KvArrayCreate());
        for (int b = 0; b < 36; ++b)
            KvArrayAppendValue(values.get(), KvAdopt(KvStringCreateWithDouble(0.5)).get());
        KvMeasurementColorSetValues(colour.get(), values.get());
        KvMeasurementColorSetAttribute(colour.get(), KvConstStringCreateWithCString("Range"), KvConstStringCreateWithCString("380,730"));
        KvMeasurementColorSetAttribute(colour.get(), KvConstStringCreateWithCString("Row"), KvConstStringCreateWithCString("3"));
        KvMeasurementColorSetAttribute(colour.get(), KvConstStringCreateWithCString("Column"), KvConstStringCreateWithCString("5"));
        KvMeasurementColorSetAttribute(colour.get(), KvConstStringCreateWithCString("Illumination"), KvConstStringCreateWithCString("D65"));
        KvMeasurementAddColor(reading.get(), colour.get());
        std::vector<TorvaneDevice::Measurement> delivery;
        delivery.emplace_back(TorvaneDevice::Measurement(reading.get(), false));
        page.deviceControllerDidReceiveMeasurement(controller, delivery);
        EXPECT_EQ(page.form()._messageLabel->text(), "Tabro: unsupported illumination mode.");
        EXPECT_FALSE(chart.hasAnyMeasurements()) << "nothing of the refused delivery stored";
    }
    ASSERT_TRUE(ready()) << controller->state();

    // Sheet 2 first: its barcode finds MyChart in the folder and shows page 2; the sheet is
    // cancelled once its first rows are stored, and they stay.
    lab->placeChart(QStringLiteral("reader-sheet2.chart.json"), sheet2.file);
    setFeed(true);
    OnFirstReadings canceller;
    canceller.act = clickCancelOf(&page, page.form().cancelButton);
    ScopedListener cancelling(controller, &canceller);
    measure();
    ASSERT_TRUE(QTest::qWaitFor([&] { return page.barcodeChartName() == "MyChart"; }, 60000))
        << page.form()._messageLabel->text().toStdString();
    EXPECT_EQ(page.barcodePage(), 2);
    EXPECT_EQ(page.currentPage(), 2);
    EXPECT_EQ(chart.measurementMode(), 2) << "the chosen dual scan stays";
    ASSERT_TRUE(QTest::qWaitFor([&] { return canceller.fired.load(); }, 60000));
    ASSERT_TRUE(ready()) << controller->state() << " " << page.form()._messageLabel->text().toStdString();
    cancelling.remove();
    const int kept = measuredOnPage(chart, 2);
    EXPECT_GT(kept, 0) << "the rows stored before the cancel stay";
    EXPECT_LT(kept, kRows * kColumns) << "the cancel stopped the sheet";
    EXPECT_EQ(measuredOnPage(chart, 1), 0);
    EXPECT_EQ(greens(green), 0);

    // Sheet 2 again, then sheet 1 (same chart: no reload); the chart completes, green once.
    measure();
    ASSERT_TRUE(QTest::qWaitFor([&] { return measuredOnPage(chart, 2) == kRows * kColumns && idle(); }, 60000))
        << controller->state() << " " << page.form()._messageLabel->text().toStdString();
    EXPECT_EQ(greens(green), 0) << "page 1 is not measured yet";
    EXPECT_EQ(page.currentPage(), 1) << "the page still to read is shown";
    lab->placeChart(QStringLiteral("reader-sheet1.chart.json"), sheet1.file);
    measure();
    ASSERT_TRUE(QTest::qWaitFor([&] { return greens(green) >= 1; }, 60000))
        << controller->state() << " " << page.form()._messageLabel->text().toStdString();
    EXPECT_EQ(greens(green), 1);
    EXPECT_TRUE(green.first().at(1).toBool());
    page.grab().save(QDir(screenshotFolder()).filePath(QStringLiteral("tabro-page-complete.png")));
    ASSERT_TRUE(chart.isCompletelyMeasured());
    reportAgainstModel("reader", {&sheet1, &sheet2});
    EXPECT_EQ(boxes.seen().size(), 0) << boxes.seen().join("\n").toStdString();

    QTemporaryDir out;
    const QString mxf = QDir(out.path()).filePath(QStringLiteral("reader.mxf"));
    ASSERT_TRUE(measurement->saveCxfFile(mxf));
    EXPECT_EQ(displaytest::schemaErrors(mxf), QString());

    // Unplugged mid-sheet: the stored rows of both pages stay, the step is not green again. The
    // reader is plugged in afresh with its second pass of the sheet failing as an unplugged
    // reader's does ("not connected"): the reader reads a sheet in less time than the pull takes
    // to reach the daemon.
    const QStringList page1Values = pageValues(chart, 1);
    const QJsonArray withReader = lab->json().value(QStringLiteral("instruments")).toArray();
    QJsonArray withoutReader, pulledMidSheet;
    for (const QJsonValue& entry : withReader) {
        QJsonObject o = entry.toObject();
        if (o.value(QStringLiteral("family")).toString() != QLatin1String("Tabro")) {
            withoutReader.append(o);
            pulledMidSheet.append(o);
            continue;
        }
        o[QStringLiteral("faults")] =
            QJsonArray{QJsonObject{{"call", "TABRO_TriggerMeasurement"}, {"result", 2}, {"skip", 1}}};
        pulledMidSheet.append(o);
    }
    auto setInstruments = [&](const QJsonArray& instruments) {
        lab->json()[QStringLiteral("instruments")] = instruments;
        lab->write();
    };
    setInstruments(withoutReader);
    ASSERT_TRUE(QTest::qWaitFor([&] { return controller->state() == 0; }, 60000)) << controller->state();
    setInstruments(pulledMidSheet);
    ASSERT_TRUE(ready()) << controller->state();
    page.onUpdateView();
    lab->placeChart(QStringLiteral("reader-sheet2b.chart.json"), sheet2.file);
    setFeed(true);
    OnFirstReadings firstRows;
    firstRows.act = [] {};
    ScopedListener reading(controller, &firstRows);
    measure();
    ASSERT_TRUE(QTest::qWaitFor([&] { return firstRows.fired.load(); }, 60000)) << controller->state();
    reading.remove();
    setInstruments(withoutReader);
    ASSERT_TRUE(QTest::qWaitFor([&] { return controller->state() == 0; }, 60000)) << controller->state();
    // The controller hears it on the device-services thread; the page once its queued calls ran.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !page.form().measureButton->isEnabled(); }, 60000));
    EXPECT_EQ(pageValues(chart, 1), page1Values);
    EXPECT_EQ(measuredOnPage(chart, 2), kRows * kColumns);
    EXPECT_EQ(greens(green), 1);
    page.hide();
    // The reader plugged in again as the suite had it, for the tests after this one.
    setInstruments(withReader);
    EXPECT_TRUE(QTest::qWaitFor([&] { return controller->state() != 0; }, 60000)) << controller->state();
}

// Another chart of the same layout: the grey ramp the other way round.
std::vector<double> otherChartOf(int g)
{
    const std::vector<double> v = cmykOf(kCount - 1 - g);
    return {v[2], v[0], v[1], v[3]};
}

// The reader fed a sheet of another chart of the same layout (no barcode to tell them apart): its
// rows are read on the page's grid and do not fit it. The page refuses them, naming the patches,
// with measuring again as the default: nothing of the page is kept. Fed the right sheet, the page
// is read and kept.
TEST_F(ChartDevicePages, ReaderRefusesASheetReadOutOfStep)
{
    layOutChart(5, QStringLiteral("NativeChart"));
    measurement->setBarcodeEnabled(false);
    ASSERT_GE(measurement->numberPatchPages(), 2);
    Sheet sheet1 = sheetOf(chart, 1);
    Sheet sheet2 = sheetOf(chart, 1, {}, ChartShape{kRows, kColumns, kCount, otherChartOf});

    TabroMeasurementView page(measurement.get());
    QSignalSpy green(&page, &MeasurementViewBase::sgWorkflowStepSetGreen);
    auto* controller = shownReady(page);
    ASSERT_NE(controller, nullptr) << "the reader ready";
    ASSERT_FALSE(page.form().barcodeCheckBox->isChecked());
    ASSERT_EQ(page.currentPage(), 1);
    auto idle = [&] {
        const int state = controller->state();
        return (state == 1 || state == 6 || state == 305) && page.form().measureButton->isEnabled();
    };
    auto feed = [&](const QString& name, const QByteArray& file) {
        lab->placeChart(name, file);
        ASSERT_TRUE(lumeroc::test::labCommand(labPath, {QStringLiteral("place"), QStringLiteral("TR-3001"), name}));
    };

    const QString refusal = QStringLiteral("do not fit the test chart");
    ASSERT_NO_FATAL_FAILURE(feed(QStringLiteral("other-chart.chart.json"), sheet2.file));
    QTest::mouseClick(const_cast<QPushButton*>(page.form().measureButton), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return boxes.lastWith(refusal) >= 0 && idle(); }, 60000))
        << controller->state() << " " << page.form()._messageLabel->text().toStdString() << "\n"
        << boxes.seen().join("\n").toStdString();
    const int asked = boxes.lastWith(refusal);
    EXPECT_EQ(boxes.at(asked).defaultButton, QMessageBox::Retry) << "measuring again is the default";
    EXPECT_TRUE(boxes.seen().at(asked).contains(QStringLiteral("row "))) << boxes.seen().at(asked).toStdString();
    EXPECT_EQ(measuredOnPage(chart, 1), 0) << "nothing of the refused sheet is kept";
    EXPECT_TRUE(page.form()._messageLabel->text().contains(QStringLiteral("measure it again")))
        << page.form()._messageLabel->text().toStdString();
    EXPECT_EQ(page.currentPage(), 1) << "the page to read stays";

    ASSERT_NO_FATAL_FAILURE(feed(QStringLiteral("native-sheet1.chart.json"), sheet1.file));
    QTest::mouseClick(const_cast<QPushButton*>(page.form().measureButton), Qt::LeftButton);
    const int onPage1 = int(sheet1.patchAt.size());
    ASSERT_TRUE(QTest::qWaitFor([&] { return measuredOnPage(chart, 1) == onPage1 && idle(); }, 60000))
        << measuredOnPage(chart, 1) << " of " << onPage1 << "; " << page.form()._messageLabel->text().toStdString();
    EXPECT_EQ(boxes.lastWith(refusal), asked) << boxes.seen().join("\n").toStdString();
    EXPECT_LT(worstAgainstModel(*model, chart, {&sheet1}), 0.5);
    EXPECT_EQ(greens(green), 0) << "page 2 is still to read";
    page.hide();
}
