// The proof of a printer profile as a new user takes it, in one run through the window: the virtual
// lab's printer behind a private CUPS scheduler, "kvdd app" with the hand-held spectrophotometer's
// plug-in. Printer > Profiling on CMYK with 510 patches (one whole sheet of 17 rows of 30 in the
// lab's tray), the sheet read row by row on the Measurement step's hand-held page, the profile built on the ICC
// Profile step; "Verify with Tintgrid Proof" opens the proof with that profile (pictures with and
// without the out-of-gamut markers); Print puts the 24 patches on a sheet in the tray; the sheet read
// spot by spot with the hand-held through kvdd reaches all 24 patches, and the in-gamut ones read
// within mean CIEDE2000 1.5 of their reference (D50), as the profile predicts; no grey is marked.
// Pictures when LUMEROC_SCREENSHOT_DIR is set.
#include "ColorValue.h"
#include "Corvex.h"
#include "CxfWrapper.h"
#include "DeviceController.h"
#include "DeviceMessagePresenter.h"
#include "DemoWorkflowButton.h"
#include "DravikStyleSliderWidget.h"
#include "IccProfileForm.h"
#include "IccProfileModel.h"
#include "KvHolder.h"
#include "MainFrame.h"
#include "MeasurementForm.h"
#include "MeasurementViewBase.h"
#include "MeasurementWidgetForm.h"
#include "MessageBoxes.h"
#include "ModelFactory.h"
#include "Patch.h"
#include "PatchGridScene.h"
#include "PatchSetForm.h"
#include "PatchSetView.h"
#include "PrintDialogs.h"
#include "PrinterIccProfileView.h"
#include "SievegridModel.h"
#include "SievegridView.h"
#include "SpectrelGen2DeviceController.h"
#include "StringsFactory.h"
#include "TestChartInfo.h"
#include "TorvaneDevice.h"
#include "WorkflowButton.h"
#include "WorkflowModel.h"
#include "WorkflowSettings.h"
#include "WorkflowView.h"

#include "ChildProcess.h"
#include "DaemonProcess.h"
#include "FreePort.h"
#include "InstrumentControl.h"
#include "PaperTray.h"
#include "PrivateCups.h"
#include "ScopedOverride.h"
#include "StyledSnapshot.h"
#include "TestLab.h"
#include "VirtualLab.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <lcms2.h>

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <iostream>
#include <map>
#include <mutex>

using lumeroc::test::ScopedOverride;

namespace {

const char* const kQueue = "Lab-Proof-Printer";
const char* const kHandheld = "\\\\?\\usb#vid_7e57&pid_0601#SP2-1001#{virtuallab}";
constexpr int kWaitMs = 120000;
constexpr int kPatches = 510;

void enter(DravikStyleSliderWidget* slider, double value)
{
    auto* edit = slider->findChild<QLineEdit*>(QStringLiteral("lineEdit"));
    ASSERT_NE(edit, nullptr);
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, QString::number(value));
    QTest::keyClick(edit, Qt::Key_Return);
}

QVector<double> cmykOf(const KvCT::Patch& patch)
{
    KvCT::ColorValue* target = nullptr;
    if (!patch.targetColorValue(KV_CS_CMYK, target) || !target)
        return {};
    return target->coordinates();
}

double deltaE2000(const std::array<double, 3>& a, const std::array<double, 3>& b)
{
    const cmsCIELab x{a[0], a[1], a[2]}, y{b[0], b[1], b[2]};
    return cmsCIE2000DeltaE(&x, &y, 1, 1, 1);
}

// ---- the hand-held through kvdd, this process one more client of the device services

KvStringRef str(const char* text)
{
    return KvConstStringCreateWithCString(text);
}

std::string text(KvStringRef s)
{
    return s ? KvStringGetCString(s) : "";
}

struct Response {
    std::string command;
    int code = 0;
    std::string message;
    std::shared_ptr<const KvHolder<KvMeasurementSetRef>> set;
};

std::mutex responsesLock;
std::condition_variable responsesChanged;
std::vector<Response> responses;

void observe(void*, KvDeviceCommandResponseRef r)
{
    const auto command = KvAdopt(KvDeviceCommandResponseCopyCommand(r));
    Response record;
    record.command = text(KvDeviceCommandGetCommandName(command.get()));
    record.code = KvDeviceCommandResponseGetCode(r);
    record.message = text(KvDeviceCommandResponseGetMessage(r));
    if (KvDeviceCommandResponseContainsMeasurementSet(r))
        if (auto set = KvAdopt(KvDeviceCommandResponseCopyMeasurementSet(r)))
            record.set = std::make_shared<const KvHolder<KvMeasurementSetRef>>(std::move(set));
    std::lock_guard<std::mutex> guard(responsesLock);
    responses.push_back(std::move(record));
    responsesChanged.notify_all();
}

// Sends a command to the hand-held and waits (a minute at most) for its response, the window's
// events going on meanwhile.
Response sendToHandheld(const char* name, const std::vector<std::pair<std::string, std::string>>& arguments = {})
{
    std::size_t from;
    {
        std::lock_guard<std::mutex> guard(responsesLock);
        from = responses.size();
    }
    const auto command = KvAdopt(KvDeviceCommandCreate(str(name)));
    KvDeviceCommandSetDeviceName(command.get(), str("Spectrel"));
    KvDeviceCommandSetDevicePath(command.get(), str(kHandheld));
    for (const auto& [k, v] : arguments)
        KvDeviceCommandSetArgument(command.get(), str(k.c_str()), str(v.c_str()));
    __KvDeviceCenterSendCommand(KvDeviceCenterGetDistributedCenter(), command.get());
    Response found{name, 9999, "no response", nullptr};
    (void)QTest::qWaitFor(
        [&] {
            std::lock_guard<std::mutex> guard(responsesLock);
            for (std::size_t i = from; i < responses.size(); ++i)
                if (responses[i].command == name) {
                    found = responses[i];
                    return true;
                }
            return false;
        },
        60000);
    return found;
}

// The D50 Lab of a reading's M2 spectrum, by the engine's colorimetry.
bool m2Lab(KvMeasurementSetRef set, std::array<double, 3>* lab)
{
    if (!set || KvMeasurementSetGetCount(set) != 1)
        return false;
    KvMeasurementRef m = KvMeasurementSetGetMeasurementAtIndex(set, 0);
    for (std::size_t i = 0; i < KvMeasurementGetColorCount(m); ++i) {
        KvMeasurementColorRef c = KvMeasurementGetColorAtIndex(m, i);
        if (text(KvMeasurementColorGetColorSpace(c)) != "Spectral"
            || text(KvMeasurementColorGetAttribute(c, str("Illumination"))) != "M2")
            continue;
        std::vector<double> values(KvMeasurementColorGetNumberOfValues(c));
        if (values.size() != 36)
            return false;
        KvMeasurementColorGetDoubleValues(c, values.data());
        KvColorRef colour = KvConvertSpectralToLabWithIlluminant(values.data(), "D50", 2, 380, 730, 10, nullptr);
        if (!colour)
            return false;
        double v[3] = {0, 0, 0};
        KvColorGetCoordinates(colour, v, nullptr);
        KvColorRelease(colour);
        *lab = {{v[0], v[1], v[2]}};
        return true;
    }
    return false;
}

} // namespace

TEST(ProofWalkthrough, AProfileBuiltInTheWindowIsProofedPrintedAndReadWithTheHandheld)
{
    QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    TorvaneDevice::DeviceMessagePresenter::setPresenter([](const QString&, const QString&, const QString&) {});
    // The scheduler first: libcups keeps the server it first finds.
    lumeroc::test::PrivateCups cups;
    QString error;
    ASSERT_TRUE(cups.start(&error)) << error.toStdString();
    lumeroc::test::TestLab lab;
    const QString labPath = lab.write();
    qputenv("LUMEROC_VIRTUAL_LAB", labPath.toUtf8());
    const auto labModel = lab.load(&error);
    ASSERT_TRUE(labModel) << error.toStdString();
    const QString handsFile = labModel->instrument(QStringLiteral("SP2-1001"))->controlFile;
    const int port = lumeroc::test::freeLoopbackPort();
    ASSERT_TRUE(cups.addQueue(kQueue, QStringLiteral("socket://127.0.0.1:%1/?snmp=false").arg(port),
                              QStringLiteral(VIRTUAL_PRINTER_PPD), &error))
        << error.toStdString();
    std::string why;
    const pid_t printer = os::ChildProcess::start(VIRTUAL_PRINTER_PATH,
                                                  {"--port", std::to_string(port), "--queue", kQueue, "--dpi", "300"}, 0, &why);
    ASSERT_GT(printer, 0) << why;
    struct Stop {
        pid_t pid;
        ~Stop()
        {
            os::ChildProcess::terminate(pid, 5000);
            TorvaneDevice::DeviceMessagePresenter::setPresenter(nullptr);
        }
    } stopPrinter{printer};
    ASSERT_TRUE(QTest::qWaitFor([&] { return lumeroc::test::loopbackPortAnswers(port); }, 20000));
    lumeroc::test::DaemonProcess daemon(QStringLiteral(KVDD_PATH));
    daemon.addPlugin(QStringLiteral(SPECTREL_PLUGIN_PATH), QStringLiteral("spectrel.kvdevice"));
    ASSERT_TRUE(daemon.start({{"LUMEROC_VIRTUAL_LAB", labPath.toStdString()}}, &why)) << why;
    ASSERT_TRUE(daemon.waitForDevices({kHandheld}));

    QStringList boxes;
    ScopedOverride<MessagePresenter> messages(&setMessagePresenter,
                                              [&](int, QWidget*, const QString& title, const QString& text,
                                                  QMessageBox::StandardButtons buttons, QMessageBox::StandardButton) {
                                                  boxes << title + ": " + text;
                                                  return int(buttons & QMessageBox::Yes ? QMessageBox::Yes : QMessageBox::Ok);
                                              });
    ScopedOverride<PrintDialogPresenter> printDialog(&setPrintDialogPresenter,
                                                     [&](QPrinter* p, QWidget*, QAbstractPrintDialog::PrintDialogOptions) {
                                                         p->setPrinterName(QString::fromLatin1(kQueue));
                                                         return int(QDialog::Accepted);
                                                     });
    ScopedOverride<CxfWrapper::CalibrationAnswer> calibration{
        &CxfWrapper::setCalibrationAnswer, [](const QString&, bool, int& target, int& source) {
            target = source;
            return true;
        }};

    // Printer > Profiling with CMYK and 510 patches. The lab printer's magenta solid reads far from
    // its target's sRGB, so the strip check's tolerance is raised as a user of this printer would.
    WorkflowSettings::instance()->setUseEasyMode(false);
    WorkflowSettings::instance()->setCheckUpdatesAtStartup(false);
    WorkflowSettings::instance()->setMeasurementTolerance(2.5);
    StringsFactory::instance()->initialize();
    ModelFactory models;
    MainFrameOptions options;
    options.displays = [] { return QList<DisplayInfo>{DisplayInfo()}; };
    auto window = std::make_unique<MainFrame>(&models, CxfWrapper::instance(), options);
    window->resize(1500, 1000);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    const MainFrameForm& f = window->form();
    auto snapshot = [&](const char* name) {
        lumeroc::test::styledSnapshot(*window, QString::fromLatin1(name), QStringLiteral(LUMEROC_STYLESHEET));
    };
    WorkflowModel::setCurrentWorkflowType(WorkflowModel::currentWorkflowType(), ChartColorSpaceCMYK);
    QTest::mouseClick(f.btnPrinterProfiling, Qt::LeftButton);
    ASSERT_EQ(WorkflowModel::currentWorkflowType(), WorkflowPrinterProfileDod);
    auto* patchPage = qobject_cast<PatchSetView*>(window->pageForStep(StepPatchSet));
    ASSERT_NE(patchPage, nullptr);
    enter(patchPage->form()._numberPatchesTss, kPatches);
    TestChartInfo& chart = *models.chart();
    ASSERT_EQ(chart.numberCorePatches(), kPatches);
    QTest::mouseClick(f._nextButton, Qt::LeftButton);
    ASSERT_EQ(window->currentStep(), StepTestChart);
    ASSERT_TRUE(QTest::qWaitFor([&] { return chart.numberPatchPages() >= 1; }, kWaitMs));

    // The Measurement step: the hand-held page.
    QTest::mouseClick(f._workflowFrame->measurementButton(), Qt::LeftButton);
    ASSERT_EQ(window->currentStep(), StepMeasurement);
    auto* form = qobject_cast<MeasurementWidgetForm*>(window->pageForStep(StepMeasurement));
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->shownPage() != nullptr; }, kWaitMs));
    MeasurementViewBase* page = form->shownPage();
    ASSERT_EQ(chart.measurementDevice(), 1) << "the hand-held instrument";
    const int pages = chart.numberPatchPages();
    const int columns = chart.numberPatchColumns();
    std::cout << "profiling chart: " << chart.patchCount() << " patches, " << pages << " pages of "
              << chart.numberPatchRows() << " x " << columns << std::endl;

    auto* controller = dynamic_cast<TorvaneDevice::SpectrelGen2DeviceController*>(
        TorvaneDevice::DeviceController::sharedControllerForDevice(
            TorvaneDevice::SpectrelDeviceController::DeviceConstants_spectrel()));
    ASSERT_NE(controller, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return controller->state() == 2 || controller->state() == 4; }, kWaitMs))
        << "state " << controller->state();
    if (controller->calibrationStatus() != 1) {
        QTest::mouseClick(const_cast<QPushButton*>(page->form().calibrateButton), Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return controller->calibrationStatus() == 1 && controller->state() == 4; },
                                    kWaitMs))
            << "state " << controller->state();
    }
    virtuallab::InstrumentControl hands = virtuallab::InstrumentControl::read(handsFile);
    auto press = [&](int row, bool fromRight) {
        hands.row = row;
        hands.column = 0;
        hands.page = 0;
        hands.fromRight = fromRight;
        ++hands.buttonPresses;
        QString problem;
        ASSERT_TRUE(hands.write(handsFile, &problem)) << problem.toStdString();
    };
    auto measuredInRow = [&](int p, int row) {
        int count = 0;
        for (const KvCT::Patch& patch : chart.patches())
            count += patch.location().page() == p && patch.location().row() == row && patch.measurementCount() > 0;
        return count;
    };
    // Each sheet as the lab's tray holds it (the page's patches row by row), then its rows read.
    for (int p = 1; p <= pages; ++p) {
        SCOPED_TRACE(p);
        int rows = 0;
        std::map<std::pair<int, int>, QVector<double>> grid;
        for (const KvCT::Patch& patch : chart.patches())
            if (patch.location().page() == p) {
                grid[{patch.location().row(), patch.location().column()}] = cmykOf(patch);
                rows = std::max(rows, patch.location().row() + 1);
            }
        ASSERT_EQ(int(grid.size()), rows * columns) << "page " << p << " is a whole sheet";
        std::vector<std::vector<double>> trayOrder;
        for (const auto& [place, inks] : grid)
            trayOrder.push_back(std::vector<double>(inks.begin(), inks.end()));
        lab.placeChart(QStringLiteral("profiling-p%1.chart.json").arg(p),
                       lumeroc::test::TestLab::chart(QStringLiteral("CMYK"), rows, columns, trayOrder));
        ASSERT_TRUE(QTest::qWaitFor([&] { return page->currentPage() == p && page->scene()->selectedRow() == 1; }, kWaitMs))
            << page->currentPage() << " " << page->scene()->selectedRow();
        for (int r = 0; r < rows; ++r) {
            press(r, false);
            ASSERT_TRUE(QTest::qWaitFor([&] { return controller->scanningDirection() == 2; }, kWaitMs))
                << "row " << r << ": " << page->form()._messageLabel->text().toStdString();
            press(r, true);
            ASSERT_TRUE(QTest::qWaitFor([&] { return measuredInRow(p, r) == columns; }, kWaitMs))
                << "row " << r << ": " << page->form()._messageLabel->text().toStdString();
        }
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return chart.isCompletelyMeasured(); }, kWaitMs));
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('\n').toStdString();

    // ICC Profile: a name, Create.
    QTest::mouseClick(f._workflowFrame->iccProfileButton(), Qt::LeftButton);
    ASSERT_EQ(window->currentStep(), StepIccProfile);
    auto* iccPage = qobject_cast<PrinterIccProfileView*>(window->pageForStep(StepIccProfile));
    ASSERT_NE(iccPage, nullptr);
    QSignalSpy finished(iccPage->model(), &IccProfileModel::sgProfileCreationFinish);
    QSignalSpy built(iccPage, &PrinterIccProfileView::sgProfileBuilt);
    iccPage->form().userLevelCheckBox->setChecked(true);
    iccPage->form().profileNameLineEdit->setText(QStringLiteral("Proofed"));
    iccPage->form().createProfileButton->click();
    ASSERT_TRUE(finished.wait(900000)) << boxes.join('\n').toStdString();
    ASSERT_TRUE(finished.first().at(0).toBool()) << finished.first().at(1).toString().toStdString();
    ASSERT_EQ(0, finished.first().at(2).toInt())
        << finished.first().at(1).toString().toStdString() << "\n" << boxes.join('\n').toStdString();
    ASSERT_TRUE(QTest::qWaitFor([&] { return built.count() > 0; }, 30000)) << "the page announces the profile";
    const QString profile = built.first().at(0).toString();
    ASSERT_TRUE(QFile::exists(profile)) << profile.toStdString();
    EXPECT_TRUE(QFileInfo(profile).fileName().startsWith(QStringLiteral("Proofed"))) << profile.toStdString();
    snapshot("walkthrough-profile.png");

    // "Verify with Tintgrid Proof": the proof page with the profile just built.
    QPushButton* verify = f._workflowFrame->form()._linkToSievegridButton;
    ASSERT_NE(verify, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return verify->isVisible() && verify->isEnabled(); }, 10000));
    QTest::mouseClick(verify, Qt::LeftButton);
    ASSERT_EQ(WorkflowTintgridProof, WorkflowModel::currentWorkflowType());
    SievegridView* proof = window->proofPage();
    ASSERT_NE(proof, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return proof->isVisible(); }, 10000));
    EXPECT_EQ(QFileInfo(profile).canonicalFilePath(), QFileInfo(window->proofModel()->profilePath()).canonicalFilePath());
    auto* markers = proof->findChild<QCheckBox*>(QStringLiteral("_outOfGamutCkb"));
    ASSERT_NE(markers, nullptr);
    if (!markers->isChecked())
        QTest::mouseClick(markers, Qt::LeftButton);
    ASSERT_TRUE(proof->outOfGamutIndicator());
    snapshot("walkthrough-proof-markers.png");
    QTest::mouseClick(markers, Qt::LeftButton);
    ASSERT_FALSE(proof->outOfGamutIndicator());
    snapshot("walkthrough-proof-plain.png");
    SievegridModel* model = window->proofModel();
    int outOfGamut = 0;
    for (int i = 0; i < 24; ++i) {
        outOfGamut += model->markerOf(i) != 0;
        // Never a grey: the printer prints its paper and its neutrals.
        double reference[3];
        ASSERT_TRUE(model->labOf(i, reference));
        if (std::hypot(reference[1], reference[2]) < 3.0) {
            EXPECT_EQ(0, model->markerOf(i)) << "grey patch " << i + 1 << " (L* " << reference[0] << ")";
        }
    }
    std::cout << "proof: " << outOfGamut << " of 24 patches outside the profile's gamut" << std::endl;

    // Print: the 24 patches on a sheet in the tray.
    const virtuallab::PaperTray tray(lab.trayFolder());
    const QStringList before = tray.charts();
    auto* print = proof->findChild<QPushButton*>(QStringLiteral("_btnPrint"));
    ASSERT_NE(print, nullptr);
    QTest::mouseClick(print, Qt::LeftButton);
    QString sheetName;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            for (const QString& name : tray.charts())
                if (!before.contains(name))
                    sheetName = name;
            return !sheetName.isEmpty();
        },
        kWaitMs))
        << cups.errorLog().right(3000).toStdString() << boxes.join('\n').toStdString();
    ASSERT_TRUE(QTest::qWaitFor([&] { return cups.idle(); }, kWaitMs));
    const auto sheet = tray.load(sheetName, &error);
    ASSERT_TRUE(sheet) << error.toStdString();
    EXPECT_EQ(24, sheet->patchCount()) << "the lab finds every patch of the proof on the sheet";
    snapshot("walkthrough-proof-printed.png");

    // The sheet read spot by spot with the hand-held through kvdd, from its first patch in reading
    // order; each reading is matched to the proof patch whose print it is.
    // The hand no longer holds the instrument at a row of the profiling sheet.
    hands.row.reset();
    hands.column.reset();
    hands.page.reset();
    {
        QString problem;
        ASSERT_TRUE(hands.write(handsFile, &problem)) << problem.toStdString();
    }
    KvDeviceCenterRef centre = KvDeviceCenterGetDistributedCenter();
    KvDeviceCenterRegisterCommandResponseObserver(centre, nullptr, str("Spectrel"), observe, 1);
    struct Unobserve {
        KvDeviceCenterRef centre;
        ~Unobserve() { KvDeviceCenterUnregisterCommandResponseObserver(centre, nullptr, str("Spectrel")); }
    } unobserve{centre};
    ASSERT_EQ(0, sendToHandheld("SetMode", {{"Mode", "SingleReflectance"}}).code);
    const Response calibrated = sendToHandheld("Calibrate");
    ASSERT_EQ(0, calibrated.code) << calibrated.message;
    ASSERT_EQ(0, sendToHandheld("SetAttribute", {{"key", "Sim.Chart"}, {"value", sheetName.toStdString()}}).code);
    ASSERT_EQ(0, sendToHandheld("SetAttribute", {{"key", "Sim.Page"}, {"value", "0"}}).code);
    ASSERT_EQ(0, sendToHandheld("SetAttribute", {{"key", "Sim.Row"}, {"value", "0"}}).code);
    ASSERT_EQ(0, sendToHandheld("SetAttribute", {{"key", "Sim.Column"}, {"value", "0"}}).code);
    // What the profile predicts for each patch: its reference where it is in gamut.
    std::map<int, std::array<double, 3>> read;
    for (int n = 0; n < 24; ++n) {
        const Response spot = sendToHandheld("Measure");
        ASSERT_EQ(0, spot.code) << "reading " << n + 1 << ": " << spot.message;
        std::array<double, 3> lab3{};
        ASSERT_TRUE(m2Lab(spot.set ? spot.set->get() : nullptr, &lab3)) << "reading " << n + 1;
        // The patch printed there: the nearest of the printed ink values' lab prints.
        int nearest = -1;
        double best = 1e9;
        for (int i = 0; i < 24; ++i) {
            std::vector<double> coverage;
            for (double v : model->outputOf(i))
                coverage.push_back(std::round(v * 2.55) / 255.0);
            const virtuallab::Paper* paper = labModel->printer().paper(QString());
            const auto s = labModel->printer().reflectance(coverage, *paper, virtuallab::MeasurementCondition::M2).values();
            std::vector<double> bands(s.begin(), s.end());
            KvColorRef colour = KvConvertSpectralToLabWithIlluminant(bands.data(), "D50", 2, 380, 730, 10, nullptr);
            ASSERT_NE(colour, nullptr);
            double v[3] = {0, 0, 0};
            KvColorGetCoordinates(colour, v, nullptr);
            KvColorRelease(colour);
            const double d = deltaE2000(lab3, {{v[0], v[1], v[2]}});
            if (d < best)
                best = d, nearest = i;
        }
        EXPECT_LT(best, 0.5) << "reading " << n + 1 << " is the print of a proof patch";
        read[nearest] = lab3;
    }
    EXPECT_EQ(24u, read.size()) << "every patch of the proof is reached on the sheet";
    double sum = 0;
    int inGamut = 0;
    for (const auto& [i, lab3] : read) {
        double reference[3];
        ASSERT_TRUE(model->labOf(i, reference));
        if (model->markerOf(i) != 0)
            continue;
        sum += deltaE2000(lab3, {{reference[0], reference[1], reference[2]}});
        ++inGamut;
    }
    ASSERT_GT(inGamut, 0);
    std::cout << "proof read through kvdd: " << read.size() << " of 24 patches, " << inGamut
              << " in gamut, mean CIEDE2000 " << sum / inGamut << " against the reference" << std::endl;
    EXPECT_LE(sum / inGamut, 1.5);
    window.reset();
    TorvaneDevice::DeviceController::destroySharedControllers();
    qunsetenv("LUMEROC_VIRTUAL_LAB");
}
