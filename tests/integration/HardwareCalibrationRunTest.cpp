// Hardware calibration end to end under xvfb-run: the automatic display control page runs the
// controller the program gives the lab's display (the calibration library's for the monitor route
// "library", the monitor-control route's for "ddc"), while "kvdd app" with the spectrel plug-in
// reads the X screen through the virtual lab's monitor where the page shows its patch. The
// outcome is judged from the lab's own model of what the monitor now emits, independent of the
// readings the controllers saw.
#include "BoxTexts.h"
#include "DisplayRunTest.h"
#include "EmissionInstrument.h"
#include "LabCommand.h"
#include "LabProfileBuild.h"
#include "BoxRecorder.h"
#include "ScopedOverride.h"
#include "LabMonitorRun.h"
#include "ScreenPatch.h"
#include "SpectrelSessionTest.h"
#include "TestLab.h"

#include "AdvancedEditorView.h"
#include "AdvancedEditorWorkflow.h"
#include "BaseDisplayController.h"
#include "CorvexSDKWrapper.h"
#include "Customization.h"
#include "DeviceConstants.h"
#include "DisplayController.h"
#include "DravikStyleSliderWidget.h"
#include "DisplayControllerTable.h"
#include "DisplayDDCPageModel.h"
#include "DisplayDDCPageView.h"
#include "DisplayDeviceFactory.h"
#include "DisplayIccProfileModel.h"
#include "DisplayIccProfileView.h"
#include "DisplayMeasurementInfo.h"
#include "DisplayMeasurementModel.h"
#include "DisplayModelFactory.h"
#include "DisplayPacing.h"
#include "DisplayProfileOptionsInfo.h"
#include "DisplayProfileUtil.h"
#include "Logger.h"
#include "MeasuredColorValue.h"
#include "YxyColorValue.h"
#include "MessageBoxes.h"
#include "MonitorControl.h"
#include "MonitorInterfaceController.h"
#include "PrecalMessageObserver.h"
#include "ScreenPatchesPainter.h"
#include "SpectrelDeviceController.h"
#include "Velmire.h"

#include "Colorimetry.h"
#include "InstrumentControl.h"
#include "LabInstrument.h"
#include "MonitorState.h"
#include "ScreenReader.h"
#include "VirtualLab.h"

#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPushButton>
#include <QComboBox>
#include <QTextEdit>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <functional>
#include <iostream>
#include <memory>

using lumeroc::test::ScopedOverride;

namespace {

constexpr int kWaitMs = 120000;
constexpr double kD50x = lumeroc::test::kLabMonitorD50x, kD50y = lumeroc::test::kLabMonitorD50y;
const char* kSerial = "SP2-1001";


// Y, x, y of what the lab's monitor emits for a code at the screen's centre.
std::array<double, 3> emitted(const virtuallab::VirtualLab& lab, int r, int g, int b)
{
    virtuallab::Spectrum light;
    QString error;
    EXPECT_TRUE(lab.monitorEmission(r, g, b, 0.5, 0.5, light, &error)) << error.toStdString();
    const virtuallab::Xyz xyz = virtuallab::Colorimetry::instance()->absoluteXyz(light);
    const double sum = xyz.X + xyz.Y + xyz.Z;
    return {xyz.Y, xyz.X / sum, xyz.Y / sum};
}

QStringList displayLogLines()
{
    QFile file(Logger::instance(Customization::instance()->displayLoggerFileName())->filePath());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// Stands between the library's status messages and the page: hands each on and keeps every step
// text the page shows, in order.
class StepRecorder : public QObject, public PrecalStatusReceiver
{
public:
    explicit StepRecorder(DisplayDDCPageView* page) : m_page(page) {}
    void onCalibrationStatus(int code) override
    {
        m_page->showStatusStep(code);
        if (m_page->isStatusVisible() && (steps.isEmpty() || steps.last() != m_page->statusText()))
            steps << m_page->statusText();
    }
    void setCalibrationProgress(int value) override { m_page->showProgressTick(value); }

    QStringList steps;

private:
    DisplayDDCPageView* m_page;
};

// Hears the handheld's readings (and failures) while it is registered, on the GUI thread.
class InstrumentTap : public QObject, public TorvaneDevice::SpectrelDeviceControllerListener
{
public:
    // Records of one reading; empty when the instrument failed.
    std::function<void(const std::vector<TorvaneDevice::Measurement>&)> onRecords;

    void deviceControllerDidReceiveMeasurement(TorvaneDevice::DeviceController*,
                                               const std::vector<TorvaneDevice::Measurement>& m) override
    {
        QMetaObject::invokeMethod(this, [this, m] { onRecords(m); }, Qt::QueuedConnection);
    }
    void deviceControllerDidFail(TorvaneDevice::DeviceController*, int) override
    {
        QMetaObject::invokeMethod(this, [this] { onRecords({}); }, Qt::QueuedConnection);
    }
    void deviceControllerDidChangeMode(TorvaneDevice::DeviceController*, std::string) override {}
    void deviceControllerDidChangeState(TorvaneDevice::DeviceController*, int) override {}
    void deviceControllerDidBeginCalibration(TorvaneDevice::DeviceController*) override {}
    void deviceControllerDidCalibrate(TorvaneDevice::DeviceController*, bool, int) override {}
    void deviceControllerDidChangeCalibrationStatus(TorvaneDevice::DeviceController*, int) override {}
    void deviceControllerDidChangeAttributes(TorvaneDevice::DeviceController*,
                                             const std::map<std::string, std::string>&) override {}
    void deviceControllerDidChangeDevice(TorvaneDevice::DeviceController*) override {}
    void deviceControllerDidBeginMeasurement(TorvaneDevice::DeviceController*, bool) override {}
};

TorvaneDevice::DeviceController* handheld()
{
    return TorvaneDevice::DeviceController::sharedControllerForDevice(DeviceConstants::kKvDeviceIdentifierSpectrel);
}

// A stand-in for the profiling page that waits for a luminance step: it hears the step's end and
// hands the handheld's readings to the controller while the step runs.
class LuminanceStep : public QObject
{
    Q_OBJECT
public:
    explicit LuminanceStep(BaseDisplayController* controller)
    {
        m_tap.onRecords = [controller](const std::vector<TorvaneDevice::Measurement>& m) {
            controller->deviceControllerDidReceiveMeasurement(handheld(), m);
        };
        handheld()->addListener(&m_tap);
    }
    ~LuminanceStep() override
    {
        handheld()->removeListener(&m_tap);
        QCoreApplication::processEvents();
    }
    QList<int> statuses;

public slots:
    void onLuminanceCalibrationComplete(int status) { statuses << status; }

private:
    InstrumentTap m_tap;
};

// One reading of the handheld through kvdd where the person holds it: Y, x, y (through the
// controller's conversion of the record).
std::optional<std::array<double, 3>> readHandheld(BaseDisplayController* converter)
{
    std::optional<std::vector<TorvaneDevice::Measurement>> records;
    InstrumentTap tap;
    tap.onRecords = [&records](const std::vector<TorvaneDevice::Measurement>& m) { records = m; };
    handheld()->addListener(&tap);
    handheld()->measure();
    const bool arrived = QTest::qWaitFor([&records] { return records.has_value(); }, kWaitMs);
    handheld()->removeListener(&tap);
    QCoreApplication::processEvents();
    if (!arrived || records->empty())
        return std::nullopt;
    KvCT::MeasuredColorValue value(5, nullptr);
    KvCT::ColorValue* held = nullptr;
    KvCT::YxyColorValue* yxy = nullptr;
    if (!converter->processMeasurements(records->front(), value) || !value.colorValue(KV_CS_YXY, held) || !held
        || !held->asYxy(yxy) || !yxy)
        return std::nullopt;
    return std::array<double, 3>{yxy->Y(), yxy->x(), yxy->y()};
}

// The hue and saturation commands (axis, value) in the lab monitor's command log from line `from`
// on, in the order the monitor took them; a write the bridge repeated counts once.
QStringList hueSaturationCommands(const QString& logFile, int from)
{
    QFile file(logFile);
    QStringList commands;
    if (!file.open(QIODevice::ReadOnly))
        return commands;
    const QList<QByteArray> lines = file.readAll().split('\n');
    for (int i = from; i < lines.size(); ++i) {
        const QList<QByteArray> bytes = lines[i].split(' ');
        if (bytes.size() != 5 || (bytes[2] != "10" && bytes[2] != "11"))
            continue;
        const QString command = QStringLiteral("%1 %2 %3")
                                    .arg(bytes[2] == "10" ? QStringLiteral("hue") : QStringLiteral("saturation"))
                                    .arg(bytes[3].toInt(nullptr, 16))
                                    .arg(bytes[4].toInt(nullptr, 16));
        if (commands.isEmpty() || commands.last() != command)
            commands << command;
    }
    return commands;
}

int lineCount(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll().count('\n') : 0;
}

class HardwareCalibrationRun : public lumeroc::test::SpectrelSessionTest
{
protected:
    static void SetUpTestSuite()
    {
        startSession([](lumeroc::test::TestLab& lab) { lab.set(QStringLiteral("noise.enabled"), false); });
    }

    void SetUp() override
    {
        SpectrelSessionTest::SetUp();
        if (IsSkipped())
            return;
        ASSERT_TRUE(model);
        lumeroc::test::skipMonitorPauses();
        options = DisplayProfileOptionsInfo::instance();
        lumeroc::test::useBothControllerKinds();
    }

    void TearDown() override
    {
        devices.reset();
        models.reset();
        lumeroc::test::releaseMonitorControl();
        if (!controlFile.isEmpty())
            QFile::remove(controlFile);
        qunsetenv("LUMEROC_VIRTUAL_LAB");
    }

    // The lab's monitor with this route (and what `change` sets), in its factory state; the lab file
    // is rewritten while the daemon reads it. Targets D50 at 100 cd/m2, gamma 2.2, native gamut.
    void monitorWith(const QString& route, const std::function<void(lumeroc::test::TestLab&)>& change = {})
    {
        lumeroc::test::TestLab& lab = session->lab();
        lab.set(QStringLiteral("display.monitor.route"), route);
        lab.set(QStringLiteral("display.monitor.rgbGains"), QJsonValue(QJsonValue::Undefined));
    lab.set(QStringLiteral("display.monitor.commandLog"), QJsonValue(QJsonValue::Undefined));
        if (change)
            change(lab);
        qputenv("LUMEROC_VIRTUAL_LAB", lab.write().toUtf8());
        QString error;
        model = lab.load(&error);
        ASSERT_TRUE(model) << error.toStdString();
        QFile::remove(model->monitorStateFile());
        options->reset(1);
        ASSERT_NO_FATAL_FAILURE(lumeroc::test::aimAtLabMonitor(options, 100.0));
        DisplayControllerTable::instance().clear();
        models = std::make_unique<DisplayModelFactory>(options, &store);
        devices = std::make_unique<DisplayDeviceFactory>(models.get());
        ASSERT_NO_FATAL_FAILURE(lumeroc::test::connectEmissionInstrument(*devices, *model, kSerial, &controlFile, kWaitMs));
    }

    virtuallab::MonitorState monitor()
    {
        virtuallab::MonitorState state;
        QString error;
        EXPECT_TRUE(virtuallab::MonitorState::load(model->monitorStateFile(), state, &error)) << error.toStdString();
        return state;
    }

    // The person holds the instrument on the middle of the page's patch.
    void holdInstrumentOn(DisplayDDCPageView* page)
    {
        ScreenPatchesPainter* painter = page->patchPainter();
        ASSERT_TRUE(painter);
        virtuallab::InstrumentControl hand = virtuallab::InstrumentControl::read(controlFile);
        hand.screen = painter->mapToGlobal(painter->rect().center());
        QString error;
        ASSERT_TRUE(hand.write(controlFile, &error)) << error.toStdString();
    }

    // No fixed pause: a painted patch has settled when the X screen shows it under the instrument.
    DisplayPacing screenPacing()
    {
        DisplayPacing atOnce = lumeroc::test::unpausedPacing([this](const QColor& colour) {
            ++painted;
            if (onPainted)
                onPainted(painted);
            const std::optional<QPoint> at = virtuallab::InstrumentControl::read(controlFile).screen;
            if (!at || pageMayLeave)
                return;   // the page's first white, before the instrument is held on it
            EXPECT_TRUE(lumeroc::test::screenShowsAt(reader, *at, colour, kWaitMs))
                << "the screen shows " << colour.name().toStdString() << " under the instrument";
        });
        atOnce.readingTimeoutMs = kWaitMs;
        return atOnce;
    }

    struct Outcome
    {
        int result = 0;   // 0: the page went back instead
        int status = 0;
        bool back = false;
        QStringList steps;
    };

    // Shows the page for the current display and runs it to its end. `whileRunning` is called
    // once the run has started.
    Outcome runPage(const std::function<void(DisplayDDCPageView*)>& whileRunning = {})
    {
        Outcome outcome;
        DisplayDDCPageView* page = devices->ddcPageView();
        BaseDisplayController* controller = DisplayControllerTable::instance().displayController();
        EXPECT_TRUE(controller);
        if (!page || !controller)
            return outcome;
        QSignalSpy done(page, &DisplayDDCPageView::sgCalibrationDone);
        QSignalSpy back(page, &BaseDeviceView::sgChangePage);
        StepRecorder steps(page);
        page->runCalibration();
        controller->setMessageReceiver(&steps);
        // The person holds the instrument on the patch once the page is up, before any reading.
        holdInstrumentOn(page);
        if (whileRunning)
            whileRunning(page);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !done.isEmpty() || !back.isEmpty(); }, kWaitMs)) << "the run ends";
        // The library's thread ends by itself once it has reported.
        EXPECT_TRUE(QTest::qWaitFor([] { return !Velmire::getInstance()->isCalibrationRunning(); }, kWaitMs));
        if (!done.isEmpty()) {
            outcome.result = done.first().at(0).toInt();
            outcome.status = done.first().at(1).toInt();
        }
        outcome.back = !back.isEmpty();
        outcome.steps = steps.steps;
        return outcome;
    }

    ScopedOverride<DisplayPacing> pacing{&DisplayPacing::exchange, screenPacing()};
    lumeroc::test::BoxRecorder boxes{QMessageBox::Ok};
    QStringList installErrorTexts;   // what the install error dialog said
    // What the message boxes said, then what the install error dialog said.
    QStringList shown() const { return boxes.texts() + installErrorTexts; }
    int painted = 0;
    std::function<void(int)> onPainted;
    // Set once the instrument has been taken away: the page may then leave before the screen shows
    // the patch it was painting.
    bool pageMayLeave = false;
    virtuallab::ScreenReader reader;
    QString controlFile;
    DisplayProfileOptionsInfo* options = nullptr;
    DisplayMeasurementInfo store;
    std::unique_ptr<DisplayModelFactory> models;
    std::unique_ptr<DisplayDeviceFactory> devices;
};

} // namespace

// The monitor-control routes: over DDC/CI the card keeps its tables; through the monitor interface
// the monitor holds the calibration (profiling then loads its tables into the monitor) and its
// settings from before the run are kept.
TEST_F(HardwareCalibrationRun, MonitorControlRoutesBringTheMonitorToD50At100)
{
    const struct
    {
        const char* route;
        bool hardwareCalibrated;
    } cases[] = {{"ddc", false}, {"makerInterface", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.route);
        monitorWith(QString::fromLatin1(c.route));
        options->ddcCalibrationFailed = true;
        const Outcome run = runPage();
        EXPECT_EQ(run.result, int(CalibrationSucceeded));
        EXPECT_FALSE(run.back);
        EXPECT_FALSE(options->ddcCalibrationFailed);
        EXPECT_EQ(options->isHardwareCalibrated(), c.hardwareCalibrated);
        EXPECT_EQ(monitor().snapshots[0].valid, c.hardwareCalibrated) << "the settings before the run";
        const auto white = emitted(*model, 255, 255, 255);
        EXPECT_NEAR(white[1], kD50x, 0.003);
        EXPECT_NEAR(white[2], kD50y, 0.003);
        EXPECT_NEAR(white[0], 100.0, 2.0);
        std::cout << "[ figures  ] " << c.route << ": white x " << white[1] << " y " << white[2] << " Y " << white[0]
                  << "\n";
        devices.reset();
        models.reset();
    }
}

// Through the monitor interface the monitor keeps its calibration: after a real run the end of the
// measurement run keeps the settings it was measured with and puts back those from before; the
// profile built and installed from the readings goes into the monitor's internal tables, judged
// against its vcgt as Little CMS reads it. Showing the display as it was before and then with the
// new profile again takes the monitor's settings and tables along.
TEST_F(HardwareCalibrationRun, MonitorInterfaceRunThenTheBuiltProfileGoesIntoTheMonitor)
{
    monitorWith(QStringLiteral("makerInterface"));
    const Outcome run = runPage();
    ASSERT_EQ(run.result, int(CalibrationSucceeded));
    ASSERT_TRUE(options->isHardwareCalibrated());
    const virtuallab::MonitorState calibrated = monitor();
    const virtuallab::MonitorState::Snapshot factory = calibrated.snapshots[0];
    ASSERT_TRUE(factory.valid);
    ASSERT_FALSE(calibrated.internalLutLoaded());
    ASSERT_TRUE(calibrated.gains != factory.gains || calibrated.backlight != factory.backlight)
        << "the run changed the monitor";

    lumeroc::test::ProfileFolders folders;
    ScopedOverride<QString> systemFolder{&IccProfileModel::setSystemColorFolder,
                                         folders.filePath(QStringLiteral("system"))};
    ScopedOverride<DisplayIccProfileView::InstallErrorPresenter> installErrors{
        &DisplayIccProfileView::setInstallErrorPresenter, [this](const QString& text) { installErrorTexts << text; }};
    const int display = options->displayIndex;
    ASSERT_TRUE(DisplayProfileUtil::setLinearLuts(display));
    // The readings: the lab's calibrated monitor, the codes through the display's LUTs.
    lumeroc::test::takeLabReadings(*options, store, display, true,
                                   [this](int r, int g, int b, const std::vector<std::uint16_t>& luts) {
                                       const auto code = [&luts](int channel, int v) {
                                           return int(std::lround(luts[size_t(channel * 256 + v)] / 257.0));
                                       };
                                       virtuallab::Spectrum light;
                                       QString error;
                                       EXPECT_TRUE(model->monitorEmission(code(0, r), code(1, g), code(2, b), 0.5,
                                                                          0.5, light, &error))
                                           << error.toStdString();
                                       const virtuallab::Xyz xyz =
                                           virtuallab::Colorimetry::instance()->absoluteXyz(light);
                                       return std::array<double, 3>{xyz.X, xyz.Y, xyz.Z};
                                   });
    ASSERT_FALSE(HasFatalFailure());
    {
        DisplayMeasurementModel measurementEnd(options, &store);
        measurementEnd.setLinearLutLoader([](int) { return true; });
        measurementEnd.onMeasurementsDone(true);
    }
    EXPECT_EQ(monitor().snapshots[1].gains, calibrated.gains) << "the settings as measured are kept";
    EXPECT_EQ(monitor().gains, factory.gains) << "back as before the calibration";

    DisplayIccProfileModel profile(options, nullptr);
    profile.setMeasurementStore(&store);
    DisplayIccProfileView page(&profile);
    ASSERT_EQ(lumeroc::test::createProfile(profile, page, QStringLiteral("Monitor tables"), kWaitMs).value(0).toBool(),
              true);
    EXPECT_TRUE(shown().isEmpty()) << shown().join(QLatin1Char('|')).toStdString();
    const std::vector<std::uint16_t> vcgt =
        lumeroc::test::vcgtByLittleCms(folders.filePath(QStringLiteral("system/Monitor tables.icm")));
    ASSERT_EQ(vcgt.size(), size_t(DisplayProfileUtil::kLutEntries));
    // Built for the monitor's own white and tone curve, the profile's tables stay close to linear.
    int farthest = 0;
    for (size_t i = 0; i < vcgt.size(); ++i)
        farthest = std::max(farthest, std::abs(int(vcgt[i]) - int(i % 256) * 257));
    // Entries of the monitor's tables further than 1 from the vcgt (-1: the monitor has none).
    const auto differing = [&vcgt](const virtuallab::MonitorState& state) {
        if (!state.internalLutLoaded())
            return -1;
        int count = 0;
        for (int c = 0; c < 3; ++c)
            for (int i = 0; i < 256; ++i)
                count += std::abs(int(state.internalLut[size_t(c)][size_t(i)]) - int(vcgt[size_t(c * 256 + i)])) > 1;
        return count;
    };
    const virtuallab::MonitorState installed = monitor();
    EXPECT_EQ(differing(installed), 0) << "of the 768 entries";
    EXPECT_EQ(installed.gains, calibrated.gains) << "the tables sit on the settings of the calibration";
    EXPECT_EQ(installed.backlight, calibrated.backlight);

    // Before: the monitor as before its calibration, without tables; after: all of it back.
    EXPECT_TRUE(profile.restorePreviousProfile());
    const virtuallab::MonitorState before = monitor();
    EXPECT_EQ(differing(before), -1);
    EXPECT_EQ(before.gains, factory.gains);
    EXPECT_EQ(before.backlight, factory.backlight);
    EXPECT_TRUE(profile.reapplyNewProfile());
    const virtuallab::MonitorState again = monitor();
    EXPECT_EQ(differing(again), 0);
    EXPECT_EQ(again.gains, calibrated.gains);
    EXPECT_EQ(again.backlight, calibrated.backlight);
    EXPECT_TRUE(shown().isEmpty()) << shown().join(QLatin1Char('|')).toStdString();
    std::cout << "[ figures  ] gains " << factory.gains[0] << "/" << factory.gains[1] << "/" << factory.gains[2]
              << " before, " << calibrated.gains[0] << "/" << calibrated.gains[1] << "/" << calibrated.gains[2]
              << " calibrated; vcgt up to " << farthest << " from linear, green 128 " << vcgt[256 + 128]
              << ", monitor's " << (again.internalLutLoaded() ? again.internalLut[1][128] : -1) << "\n";
}

TEST_F(HardwareCalibrationRun, DdcRouteWithoutGainsFailsWithItsReason)
{
    monitorWith(QStringLiteral("ddc"),
                [](lumeroc::test::TestLab& lab) { lab.set(QStringLiteral("display.monitor.rgbGains"), false); });
    const int before = displayLogLines().size();
    const Outcome run = runPage();
    EXPECT_EQ(run.result, int(CalibrationFailed));
    EXPECT_TRUE(options->ddcCalibrationFailed);
    const QStringList added = displayLogLines().mid(before);
    EXPECT_TRUE(std::any_of(added.begin(), added.end(),
                            [](const QString& l) { return l.endsWith(QLatin1String("DDC error: DDC_NO_RGB_GAINS")); }))
        << added.join(QLatin1Char('\n')).toStdString();
}

TEST_F(HardwareCalibrationRun, LibraryRouteShowsItsStepsInOrderThenTheLuminanceStepLandsOnTarget)
{
    monitorWith(QStringLiteral("library"));
    const Outcome run = runPage();
    ASSERT_EQ(run.result, int(CalibrationSucceeded)) << "status " << run.status;
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(options->isHardwareCalibrated());
    // The library calibrates at full backlight; the page then searches the target luminance on the
    // calibrated white, as the other routes reach it inside their runs.
    const QStringList expected{
        "[Step 1 of 6] Setting optimum contrast...",  "[Step 2 of 6] Measuring calibration patches...",
        "[Step 3 of 6] Building color transform...",  "[Step 4 of 6] Loading input data tables...",
        "[Step 5 of 6] Loading output data tables...", "[Step 6 of 6] Setting target luminance..."};
    EXPECT_EQ(run.steps, expected) << run.steps.join(QLatin1Char('|')).toStdString();
    const auto white = emitted(*model, 255, 255, 255);
    EXPECT_NEAR(white[1], kD50x, 0.003);
    EXPECT_NEAR(white[2], kD50y, 0.003);
    EXPECT_NEAR(white[0], 100.0, 2.0);

    // The profiling page's luminance step: the library searches with the patches it asks for.
    auto* controller = DisplayControllerTable::instance().displayController();
    DisplayDDCPageView* page = devices->ddcPageView();
    page->show();
    holdInstrumentOn(page);
    QObject::connect(controller, &BaseDisplayController::sgDisplayColor, page, &DisplayDDCPageView::onDisplayColor);
    ASSERT_TRUE(handheld());
    QList<int> statuses;
    {
        LuminanceStep step(controller);
        controller->setLuminanceCompletionHandler(&step);
        controller->startLuminanceCalibration(80.0);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !step.statuses.isEmpty(); }, kWaitMs));
        controller->setLuminanceCompletionHandler(nullptr);
        statuses = step.statuses;
    }
    EXPECT_EQ(statuses, QList<int>{1});
    const double luminance = emitted(*model, 255, 255, 255)[0];
    EXPECT_NEAR(luminance, 80.0, 1.0);
    std::cout << "[ figures  ] library: white x " << white[1] << " y " << white[2] << "; luminance step "
              << luminance << " of 80 cd/m2\n";
}

TEST_F(HardwareCalibrationRun, LibraryRouteRefusedPresetEndsWithItsCodeAndText)
{
    monitorWith(QStringLiteral("library"));
    virtuallab::MonitorState refusing;
    refusing.pendingRefusals = 1000;
    QString error;
    ASSERT_TRUE(refusing.save(model->monitorStateFile(), &error)) << error.toStdString();
    const Outcome run = runPage();
    EXPECT_EQ(run.result, int(CalibrationFailed));
    EXPECT_EQ(run.status, 25);
    EXPECT_TRUE(options->ddcCalibrationFailed);
    BaseDisplayController* controller = DisplayControllerTable::instance().displayController();
    const BaseDisplayController::CalibrationFailure failure = controller->calibrationFailure(run.status);
    EXPECT_TRUE(failure.question.isEmpty()) << failure.question.toStdString();   // the run stops
    // The display answered and refused: said as such, not as a fault of the connection; its
    // levels, which it never took, are what they were.
    const QString text = failure.failure;
    EXPECT_TRUE(text.startsWith(QStringLiteral("Could not set the display preset (CAL1 or CAL2 (or CAL3 if supported)).\n"
                                               "The display refused ")))
        << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("USB"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("The monitor was put back to its levels from before the run (backlight 128, contrast 50).")))
        << text.toStdString();
}

// The monitor colour editor on the lab's monitor (route "library") through its page: firmware 1.1
// is told the feature is missing; on 1.2 "Use Default Settings" sends the twelve commands in axis
// order (the monitor's own command log), and red saturation 30 from its slider lowers the red
// chroma that the handheld reads through kvdd.
TEST_F(HardwareCalibrationRun, EditorFollowsTheFirmwareRuleAndItsWritesReachTheMonitor)
{
    ScopedOverride<AdvancedEditorWorkflow::Pause> noPause(&AdvancedEditorWorkflow::setPause, [](int) {});
    for (const char* firmware : {"1.1", "1.2"}) {
        SCOPED_TRACE(firmware);
        monitorWith(QStringLiteral("library"), [firmware](lumeroc::test::TestLab& lab) {
            lab.set(QStringLiteral("display.monitor.firmware"), QString::fromLatin1(firmware));
            lab.set(QStringLiteral("display.monitor.commandLog"), true);
        });
        const bool supported = QLatin1String(firmware) == QLatin1String("1.2");
        AdvancedEditorWorkflow flow([] { return DisplayControllerTable::instance().displayController(); });
        AdvancedEditorView page(nullptr, &flow);
        page.resize(1100, 720);
        page.show();
        flow.setFirstDisplaySelection(false);
        const DisplayInfo display = CorvexSDKWrapper::instance()->getDisplayList().first();
        page.selectDisplay(display);
        const QString missing = QStringLiteral("This display does not support this feature.");
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return page.presetBox()->isEnabled() || page.featureText()->toPlainText().contains(missing); },
            kWaitMs));
        EXPECT_EQ(page.presetBox()->isEnabled(), supported);
        EXPECT_EQ(page.featureText()->toPlainText().contains(missing), !supported);
        if (!supported)
            continue;

        page.presetBox()->setCurrentIndex(1);
        page.choosePreset(1);
        ASSERT_TRUE(QTest::qWaitFor([&] { return page.doneButton()->isEnabled(); }, kWaitMs));
        const QString log = virtuallab::MonitorState::commandLogFile(display.serialNumber);
        const int from = lineCount(log);
        page.defaultsButton()->click();
        QStringList expected;
        for (int axis = 0; axis < 6; ++axis)
            expected << QStringLiteral("hue %1 50").arg(axis) << QStringLiteral("saturation %1 50").arg(axis);
        EXPECT_EQ(hueSaturationCommands(log, from), expected);

        // Red through the monitor, read by the handheld before and after the slider's change.
        const auto redChroma = [] {
            BaseDisplayController* controller = DisplayControllerTable::instance().displayController();
            lumeroc::test::ScreenPatch patch;
            std::array<double, 2> xy[2];
            int i = 0;
            for (const QColor& c : {QColor(Qt::red), QColor(Qt::white)}) {
                EXPECT_TRUE(patch.show(c));
                const auto value = readHandheld(controller);
                EXPECT_TRUE(value);
                xy[i++] = value ? std::array<double, 2>{(*value)[1], (*value)[2]} : std::array<double, 2>{0, 0};
            }
            return std::hypot(xy[0][0] - xy[1][0], xy[0][1] - xy[1][1]);
        };
        const double before = redChroma();
        page.saturationSlider(0)->setData(30.0f);
        emit page.saturationSlider(0)->dataChanged(30.0f);
        EXPECT_EQ(monitor().hueSaturation[1][6], 30);
        const double after = redChroma();
        EXPECT_LT(after, before * 0.8);
        std::cout << "[ figures  ] red chroma (xy distance from white) " << before << " at 50, " << after
                  << " at saturation 30\n";
        page.hide();
    }
}

// Runs last: the instrument is unplugged in the middle of the library's patches. The page goes
// back within 5 s of it, without a result; with the instrument back a new run succeeds.
TEST_F(HardwareCalibrationRun, InstrumentLostMidRunGoesBackAndARerunSucceeds)
{
    monitorWith(QStringLiteral("library"));
    lumeroc::test::TestLab& lab = session->lab();
    const QString serial =
        lab.json().value(QStringLiteral("instruments")).toArray().at(0).toObject().value(QStringLiteral("serial")).toString();
    // The operator pulls or pushes in the cable (lumeroc-lab); the test's copy of the lab follows
    // the file, so that a later write keeps what the command did.
    const auto cable = [&](const QString& command) {
        EXPECT_TRUE(lumeroc::test::labCommand(lab.path(), {command, serial}));
        QFile written(lab.path());
        EXPECT_TRUE(written.open(QIODevice::ReadOnly));
        lab.json() = QJsonDocument::fromJson(written.readAll()).object();
    };
    QElapsedTimer sinceUnplugged;
    onPainted = [&](int n) {
        if (n == 12) {
            cable(QStringLiteral("unplug"));
            pageMayLeave = true;
            sinceUnplugged.start();
        }
    };
    qint64 backAfterMs = -1;
    const int logBefore = displayLogLines().size();
    const Outcome lost = runPage([&](DisplayDDCPageView* page) {
        QObject::connect(page, &BaseDeviceView::sgChangePage, page,
                         [&] { backAfterMs = sinceUnplugged.isValid() ? sinceUnplugged.elapsed() : -1; });
    });
    onPainted = nullptr;
    pageMayLeave = false;
    EXPECT_TRUE(lost.back);
    EXPECT_EQ(lost.result, 0) << "no result for a run the instrument left";
    EXPECT_GE(backAfterMs, 0);
    EXPECT_LT(backAfterMs, 5000);
    std::cout << "[ figures  ] back " << backAfterMs << " ms after the instrument was unplugged\n";
    // The library's run ended for the lost instrument (the host's device error), not later through
    // the library's own watchdog (34) while the page had already gone back.
    QStringList ends;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return !(ends = displayLogLines().mid(logBefore).filter(QStringLiteral("Calibration complete: code = "))).isEmpty(); },
        kWaitMs));
    EXPECT_EQ(ends.join(QLatin1Char('|')).section(QLatin1String("code = "), -1).toStdString(), "22")
        << ends.join(QLatin1Char('\n')).toStdString();

    // The instrument plugged in again (the daemon starts afresh on the lab file).
    devices.reset();
    models.reset();
    session->daemon().stop();
    cable(QStringLiteral("plug"));
    const std::string restarted = session->startDaemon();
    ASSERT_TRUE(restarted.empty()) << restarted;
    monitorWith(QStringLiteral("library"));
    const Outcome again = runPage();
    EXPECT_EQ(again.result, int(CalibrationSucceeded)) << "status " << again.status;
    ASSERT_FALSE(again.steps.isEmpty());
    EXPECT_TRUE(again.steps.first().startsWith(QLatin1String("[Step 1 of 6]"))) << again.steps.first().toStdString();
}

#include "HardwareCalibrationRunTest.moc"
