// The library route of hardware calibration end to end in one process: the automatic display
// control page drives the host controller, the calibration library drives the lab's monitor over
// the bridge, and a simulated instrument reads what the monitor emits for the colour the page
// painted (the lab model, independent of the library's own arithmetic).
#include "DisplayTestSupport.h"
#include "PagesTestSupport.h"

#include "AdvancedEditorWorkflow.h"
#include "BoxRecorder.h"
#include "ConnectionThread.h"
#include "CorvexSDKWrapper.h"
#include "Customization.h"
#include "DisplayController.h"
#include "DisplayDDCPageModel.h"
#include "DisplayDDCPageView.h"
#include "DisplayMeasurementInfo.h"
#include "DisplayMeasurementModel.h"
#include "DisplayUniformityInfo.h"
#include "DisplayUniformityPageModel.h"
#include "DisplayPacing.h"
#include "DisplayProfileOptionsInfo.h"
#include "LoadCalibrationMessageObserver.h"
#include "LoadCalibrationView.h"
#include "LoadCalibrationWorkflow.h"
#include "Logger.h"
#include "MainLogText.h"
#include "MeasuredColorValue.h"
#include "MessageBoxes.h"
#include "ScopedOverride.h"
#include "TestLab.h"
#include <QSet>
#include <algorithm>
#include "UniformityColorSource.h"
#include "Velmire.h"
#include "VirtualLab.h"

#include "Colorimetry.h"
#include "MonitorState.h"

#include <QCoreApplication>
#include <QTest>
#include <QFile>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <lcms2.h>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <iostream>
#include <memory>

using lumeroc::test::ScopedOverride;

namespace {

void skipWaits(int) {}

std::array<double, 3> labXyz(const virtuallab::VirtualLab& lab, const QColor& c)
{
    virtuallab::Spectrum light;
    QString error;
    EXPECT_TRUE(lab.monitorEmission(c.red(), c.green(), c.blue(), 0.5, 0.5, light, &error)) << error.toStdString();
    const virtuallab::Xyz xyz = virtuallab::Colorimetry::instance()->absoluteXyz(light);
    return {xyz.X, xyz.Y, xyz.Z};
}

// The host controller with an emissive instrument in front of the page: each measure command is
// answered, queued as the device factory delivers it, with what the lab's monitor emits for the
// colour the page painted last. failAt > 0 makes that reading an instrument failure instead.
class LabInstrumentController : public DisplayController
{
public:
    LabInstrumentController(DisplayProfileOptionsInfo* options, const virtuallab::VirtualLab& lab)
        : DisplayController(options, "Spectrel"), m_lab(lab)
    {
    }

    bool takeMeasurement() override
    {
        ++readings;
        const bool fail = failAt > 0 && readings == failAt;
        const bool colourless = readings == colourlessAt;
        QMetaObject::invokeMethod(
            this,
            [this, fail, colourless] {
                BaseDeviceView* target = page ? static_cast<BaseDeviceView*>(page) : this;
                if (fail) {
                    target->deviceControllerDidFail(&instrument, 3);
                    return;
                }
                if (colourless) {   // a record with only Lab: no Yxy can be formed
                    target->deviceControllerDidReceiveMeasurement(
                        &instrument, {displaytest::instrumentReading({50.0, 0.0, 0.0}, "Lab")});
                    return;
                }
                target->deviceControllerDidReceiveMeasurement(
                    &instrument, {displaytest::instrumentReading(labXyz(m_lab, painted()))});
            },
            Qt::QueuedConnection);
        return true;
    }

    QColor painted() const { return page ? page->patchColor() : shown; }

    DisplayDDCPageView* page = nullptr;
    QColor shown = Qt::white;   // without a page: the colour the library asked for
    int readings = 0;
    int failAt = 0;
    int colourlessAt = 0;
    displaytest::EmissionController instrument;

private:
    const virtuallab::VirtualLab& m_lab;
};

// The page, with every step text it shows recorded as it is shown.
class RecordingDDCPage : public DisplayDDCPageView
{
public:
    using DisplayDDCPageView::DisplayDDCPageView;
    void onCalibrationStatus(int code) override
    {
        codes << code;
        DisplayDDCPageView::onCalibrationStatus(code);
        if (isStatusVisible() && (steps.isEmpty() || steps.last() != statusText()))
            steps << statusText();
    }
    void setCalibrationProgress(int value) override
    {
        ticks << value;
        DisplayDDCPageView::setCalibrationProgress(value);
    }
    QList<int> codes;
    QStringList steps;
    QList<int> ticks;   // the table-upload progress the page was given
};

class LuminanceWaiter : public QObject
{
    Q_OBJECT
public:
    QList<int> statuses;
public slots:
    void onLuminanceCalibrationComplete(int status) { statuses << status; }
};

class HostCalibration : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!firmware.isEmpty())
            testLab.set(QStringLiteral("display.monitor.firmware"), firmware);
        qputenv("LUMEROC_VIRTUAL_LAB", testLab.write().toUtf8());
        QString error;
        lab = testLab.load(&error);
        ASSERT_TRUE(lab) << error.toStdString();
        QFile::remove(lab->monitorStateFile());
        Velmire::testSetSleep(skipWaits);
        options.displayManufacturerId = QStringLiteral("LMR");
        options.displaySerialNumber = QStringLiteral("LM-0001");
        options.colorSpaceType = 6;   // native gamut
        options.whitePointKind = 3;
        options.illuminantIndex = 0;  // D50
        options.gammaType = 0;
        options.gammaValue = 2.2;
        options.luminanceChoice = 0;
        options.luminance = 100.0;
        options.contrastRatioType = 0;
        controller = std::make_unique<LabInstrumentController>(&options, *lab);
        model = std::make_unique<DisplayDDCPageModel>(&options);
        model->setController(controller.get());
        view = std::make_unique<RecordingDDCPage>(model.get());
        controller->page = view.get();
    }

    void TearDown() override
    {
        view.reset();
        model.reset();
        controller.reset();
        Velmire::shutDownInstance();
        Velmire::testSetSleep(nullptr);
        qunsetenv("LUMEROC_VIRTUAL_LAB");
    }

    void setMonitor(const virtuallab::MonitorState& state)
    {
        QString error;
        ASSERT_TRUE(state.save(lab->monitorStateFile(), &error)) << error.toStdString();
    }

    // Runs the page until it ends (done or back one page); the status steps seen on the way.
    QStringList runPage(QSignalSpy& done, QSignalSpy& back)
    {
        view->steps.clear();
        view->codes.clear();
        view->runCalibration();
        while (done.isEmpty() && back.isEmpty())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        // The library's thread ends by itself once it has reported.
        while (Velmire::getInstance()->isCalibrationRunning())
            QCoreApplication::processEvents();
        return view->steps;
    }

    QString firmware;   // the lab monitor's, when set before SetUp
    ScopedOverride<DisplayPacing> pacing{&DisplayPacing::exchange, displaytest::fastPacing()};
    lumeroc::test::TestLab testLab;
    std::unique_ptr<virtuallab::VirtualLab> lab;
    DisplayProfileOptionsInfo options;
    std::unique_ptr<LabInstrumentController> controller;
    std::unique_ptr<DisplayDDCPageModel> model;
    std::unique_ptr<RecordingDDCPage> view;
};

TEST_F(HostCalibration, FullRunShowsSixStepsInOrderThenTheLuminanceStepLandsOnTarget)
{
    QSignalSpy done(view.get(), &DisplayDDCPageView::sgCalibrationDone);
    QSignalSpy back(view.get(), &BaseDeviceView::sgChangePage);
    const QStringList steps = runPage(done, back);
    ASSERT_EQ(done.count(), 1);
    EXPECT_EQ(back.count(), 0);
    EXPECT_EQ(done.first().at(0).value<eCalibrationResult>(), CalibrationSucceeded);
    EXPECT_EQ(done.first().at(1).toInt(), 1);
    EXPECT_FALSE(options.ddcCalibrationFailed);
    EXPECT_TRUE(options.isHardwareCalibrated());
    // The library calibrates at full backlight; the page then has it search the target luminance
    // on the calibrated white.
    const QStringList expected{
        "[Step 1 of 6] Setting optimum contrast...",     "[Step 2 of 6] Measuring calibration patches...",
        "[Step 3 of 6] Building color transform...",     "[Step 4 of 6] Loading input data tables...",
        "[Step 5 of 6] Loading output data tables...",   "[Step 6 of 6] Setting target luminance..."};
    EXPECT_EQ(steps, expected) << "codes: " << QStringList([this] {
        QStringList c;
        for (int code : view->codes)
            c << QString::number(code);
        return c;
    }()).join(' ').toStdString();

    // The table uploads moved the page's progress bar through its ticks to the end, never back.
    ASSERT_FALSE(view->ticks.isEmpty());
    EXPECT_TRUE(std::is_sorted(view->ticks.begin(), view->ticks.end()));
    EXPECT_EQ(view->ticks.last(), PrecalStatusReceiver::kTableUploadTicks);
    EXPECT_EQ(view->ticks.count(), 6 * 128) << "one per table block";

    // The white the monitor now emits, read independently of the library: D50.
    const auto white = labXyz(*lab, Qt::white);
    const double sum = white[0] + white[1] + white[2];
    EXPECT_NEAR(white[0] / sum, 0.3457, 0.003);
    EXPECT_NEAR(white[1] / sum, 0.3585, 0.003);
    EXPECT_NEAR(white[1], 100.0, 1.0) << "the target luminance";

    // The profiling page's luminance step: the library searches, the page hears the end.
    LuminanceWaiter waiter;
    controller->setLuminanceCompletionHandler(&waiter);
    controller->page = nullptr;
    QObject::connect(controller.get(), &BaseDisplayController::sgDisplayColor, controller.get(),
                     [this](KvCT::RgbColorValue& rgb) {
                         controller->shown = QColor(int(rgb.red()), int(rgb.green()), int(rgb.blue()));
                     });
    controller->startLuminanceCalibration(80.0);
    while (waiter.statuses.isEmpty())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    EXPECT_EQ(waiter.statuses, QList<int>{1});
    EXPECT_NEAR(labXyz(*lab, Qt::white)[1], 80.0, 1.0);
}

TEST_F(HostCalibration, RefusedPresetEndsTheRunWithItsCodeAndText)
{
    virtuallab::MonitorState state;
    state.pendingRefusals = 1000;
    setMonitor(state);
    QSignalSpy done(view.get(), &DisplayDDCPageView::sgCalibrationDone);
    QSignalSpy back(view.get(), &BaseDeviceView::sgChangePage);
    runPage(done, back);
    ASSERT_EQ(done.count(), 1);
    EXPECT_EQ(done.first().at(0).value<eCalibrationResult>(), CalibrationFailed);
    const int status = done.first().at(1).toInt();
    EXPECT_EQ(status, 25);
    EXPECT_TRUE(options.ddcCalibrationFailed);

    const BaseDisplayController::CalibrationFailure failure = controller->calibrationFailure(status);
    EXPECT_TRUE(failure.question.isEmpty()) << failure.question.toStdString();   // the run stops
    const QString shown = failure.failure;
    EXPECT_TRUE(shown.startsWith("Could not set the display preset (CAL1 or CAL2 (or CAL3 if supported)).\n"))
        << shown.toStdString();
}

TEST_F(HostCalibration, InstrumentErrorMidRunGoesBackAndARerunSucceeds)
{
    controller->failAt = 5;
    QSignalSpy done(view.get(), &DisplayDDCPageView::sgCalibrationDone);
    QSignalSpy back(view.get(), &BaseDeviceView::sgChangePage);
    runPage(done, back);
    EXPECT_EQ(done.count(), 0);
    ASSERT_EQ(back.count(), 1);
    EXPECT_EQ(back.first().at(0).toInt(), int(PageActionPrevious));
    EXPECT_FALSE(model->isRunning());
    // The library's late end of the cancelled run does not reach the page.
    QCoreApplication::processEvents();
    EXPECT_EQ(done.count(), 0);

    controller->failAt = 0;
    back.clear();
    const QStringList steps = runPage(done, back);
    ASSERT_EQ(done.count(), 1);
    EXPECT_EQ(done.first().at(0).value<eCalibrationResult>(), CalibrationSucceeded);
    // Each run counts its own steps.
    ASSERT_FALSE(steps.isEmpty());
    EXPECT_TRUE(steps.first().startsWith("[Step 1 of 6]")) << steps.first().toStdString();
}

TEST_F(HostCalibration, AReadingWithoutYxyEndsTheRunInsteadOfLeavingItWaiting)
{
    QSignalSpy finished(controller.get(), qOverload<bool, int>(&BaseDisplayController::sgFinished));
    int status = 0;
    ASSERT_TRUE(controller->openDisplay(status));
    ASSERT_TRUE(controller->attachObservers());
    controller->page = nullptr;
    controller->colourlessAt = 3;
    controller->startCalibration();
    while (finished.isEmpty())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    EXPECT_TRUE(finished.first().at(0).toBool());
    EXPECT_EQ(finished.first().at(1).toInt(), 23);
}

TEST_F(HostCalibration, TheLabMonitorsCalibrationsCanBeSavedAndTheControllersEndLeavesTheMonitorFree)
{
    int status = -1;
    ASSERT_TRUE(controller->openDisplay(status));
    EXPECT_TRUE(controller->isSaveCalibrationSupported());
    EXPECT_FALSE(controller->finalizeCalibration()) << "nothing applied to keep";
    // Left with a locked menu and an open pipeline (as after an interrupted session), the monitor
    // is given back when the program's controllers go.
    Velmire* velmire = Velmire::getInstance();
    ASSERT_TRUE(velmire->setCurrentPreset(Velmire::DP_CAL1));
    ASSERT_TRUE(velmire->sendDisableOsdControls());
    ASSERT_TRUE(velmire->testInitColorSpace());
    view.reset();
    model.reset();
    controller.reset();
    virtuallab::MonitorState s;
    QString error;
    ASSERT_TRUE(virtuallab::MonitorState::load(lab->monitorStateFile(), s, &error)) << error.toStdString();
    EXPECT_FALSE(s.osdLocked);
    EXPECT_EQ(s.pipelinePreset, 0);
}

TEST(HostDisplayController, StartWithoutADisplayEndsWithTheSetUpFailure)
{
    DisplayProfileOptionsInfo options;
    DisplayController controller(&options, "Spectrel");
    QSignalSpy finished(&controller, qOverload<bool, int>(&BaseDisplayController::sgFinished));
    controller.startCalibration();
    ASSERT_TRUE(finished.wait(5000));
    EXPECT_TRUE(finished.first().at(0).toBool());
    EXPECT_EQ(finished.first().at(1).toInt(), 2);
    Velmire::shutDownInstance();
}

TEST(HostDisplayController, ErrorTextsAndSendProgress)
{
    EXPECT_EQ(DisplayController::calibrationErrorText(9), "SET_LUMINANCE_FAILED");
    EXPECT_EQ(DisplayController::calibrationErrorText(57),
              "Unknown error 57 occurred. Please restart the application and try again.");
    EXPECT_EQ(DisplayController::presetFromSettings(4), 1);
    DisplayProfileOptionsInfo options;
    DisplayController controller(&options, "Spectrel");
    QSignalSpy progress(&controller, &BaseDisplayController::sgSendProgress);
    QSignalSpy messages(&controller, &BaseDisplayController::sgSendMessage);
    LoadCalibrationMessageObserver observer;
    observer.statusUpdate(11);   // no controller yet: nothing
    EXPECT_EQ(progress.count(), 0);
    observer.setDisplayController(&controller);
    for (int i = 0; i < 600; ++i)
        observer.statusUpdate(9);   // table blocks: progress only, by the share the library sent
    observer.statusUpdate(11);
    EXPECT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.first().at(0).toString(), "Setting preset...");
    // Without a display the library has sent no block: only the preset step counts.
    EXPECT_FLOAT_EQ(progress.last().at(0).toFloat(), 5.0f);
    Velmire::shutDownInstance();
}

TEST(HostDisplayController, ConnectionThreadReportsOnceWithTheOpenStatus)
{
    ConnectionThread thread;
    // Heard on this thread, as a page hears it. The thread may report before a spy's wait() begins
    // (a wait counts only what comes after it starts): the test waits for the report itself.
    QObject receiver;
    QList<bool> finished;
    QObject::connect(&thread, &DisplayControllerThread::sgConnectFinished, &receiver,
                     [&finished](bool success) { finished << success; }, Qt::QueuedConnection);
    thread.start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !finished.isEmpty(); }, 5000));
    EXPECT_EQ(finished, QList<bool>{false});   // no controller

    DisplayProfileOptionsInfo options;
    options.displayManufacturerId = QStringLiteral("ZZZ");   // no such display on any bus
    DisplayController controller(&options, "Spectrel");
    thread.wait();
    thread.setController(&controller);
    finished.clear();
    thread.start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !finished.isEmpty(); }, 5000));
    thread.wait();
    QCoreApplication::processEvents();   // a second report, were there one, is in by now
    EXPECT_EQ(finished, QList<bool>{false});
    EXPECT_NE(thread.errorCode(), 0);
    Velmire::shutDownInstance();
}

// The editor over the host controller and the lab's monitor: a preset setting kept in memory
// and no pause between writes.
class EditorOnLab : public HostCalibration
{
protected:
    void SetUp() override
    {
        HostCalibration::SetUp();
        int status = 0;
        ASSERT_TRUE(controller->openDisplay(status));
    }

    virtuallab::MonitorState monitor()
    {
        virtuallab::MonitorState s;
        QString error;
        EXPECT_TRUE(virtuallab::MonitorState::load(lab->monitorStateFile(), s, &error)) << error.toStdString();
        return s;
    }

    // Chroma of the full red as the instrument sees it: distance of its xy from the white's.
    double redChroma()
    {
        const auto red = labXyz(*lab, Qt::red), white = labXyz(*lab, Qt::white);
        const double rs = red[0] + red[1] + red[2], ws = white[0] + white[1] + white[2];
        return std::hypot(red[0] / rs - white[0] / ws, red[1] / rs - white[1] / ws);
    }

    QMap<QString, QVariant> settings;
    ScopedOverride<DisplayProfileOptionsInfo::SettingReader> reader{
        &DisplayProfileOptionsInfo::setWorkflowSettingReader,
        [this](const QString& key, const QVariant& fallback) { return settings.value(key, fallback); }};
    ScopedOverride<DisplayProfileOptionsInfo::SettingWriter> writer{
        &DisplayProfileOptionsInfo::setWorkflowSettingWriter,
        [this](const QString& key, const QVariant& value) { settings[key] = value; }};
    ScopedOverride<AdvancedEditorWorkflow::Pause> noPause{&AdvancedEditorWorkflow::setPause, [](int) {}};
    AdvancedEditorWorkflow editor{[this] { return controller.get(); }};
};

class EditorFirmware : public EditorOnLab, public ::testing::WithParamInterface<std::pair<const char*, bool>>
{
protected:
    void SetUp() override
    {
        firmware = QString::fromLatin1(GetParam().first);
        EditorOnLab::SetUp();
    }
};

TEST_P(EditorFirmware, HueAndSaturationNeedVersionOnePointTwo)
{
    bool supported = !GetParam().second;
    editor.onGetFeatureSupport(supported);
    EXPECT_EQ(supported, GetParam().second) << GetParam().first;
}

INSTANTIATE_TEST_SUITE_P(Versions, EditorFirmware,
                         ::testing::Values(std::make_pair("1.1", false), std::make_pair("1.0", false),
                                           std::make_pair("1.2", true), std::make_pair("2.0", true)));

TEST_F(EditorOnLab, PresetSelectionReadsTheMonitorsValuesAndRedSaturationLowersRedChroma)
{
    ASSERT_TRUE(editor.onSelectPreset(DisplayProfileOptionsInfo::DisplayPresetCal2));
    EXPECT_EQ(settings.value("CalibrationPreset").toInt(), 2);
    EXPECT_EQ(monitor().preset, virtuallab::MonitorState::kPresetCal1 + 1);
    std::vector<unsigned char> values;
    editor.onGetHueSaturation(values);
    EXPECT_EQ(values, std::vector<unsigned char>(12, 128));   // the lab's neutral settings

    const double before = redChroma();
    ASSERT_TRUE(editor.onSetSaturation(DisplayProfileOptionsInfo::AxisRed, 30.0f));
    EXPECT_EQ(monitor().hueSaturation[2][6], 30);
    EXPECT_LT(redChroma(), before * 0.5);
    // A single change leaves the workflow's record alone; the whole set follows each write.
    editor.onGetHueSaturation(values);
    EXPECT_EQ(values[6], 128);

    std::vector<unsigned char> defaults(12, 50);
    ASSERT_TRUE(editor.onSetHueSaturation(defaults));
    const auto held = monitor().hueSaturation[2];
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(held[std::size_t(i)], 50) << i;
    editor.onGetHueSaturation(values);
    EXPECT_EQ(values, defaults);
}

// A controller that records what the editor sends, in order.
class RecordingController : public BaseDisplayController
{
public:
    RecordingController() : BaseDisplayController(nullptr, "Spectrel") {}
    bool attachObservers() override { return true; }
    void startCalibration() override {}
    bool setHue(int axis, float value) override
    {
        sent << QStringLiteral("hue %1 %2").arg(axis).arg(value);
        return axis != refuseHueAxis;
    }
    bool setSaturation(int axis, float value) override
    {
        sent << QStringLiteral("saturation %1 %2").arg(axis).arg(value);
        return true;
    }
    bool sendEnableOsdControls() override
    {
        sent << QStringLiteral("osd on");
        return true;
    }
    QStringList sent;
    int refuseHueAxis = -1;
};

TEST(AdvancedEditor, DefaultSettingsGoOutInAxisOrderOneWriteAtATime)
{
    RecordingController recorder;
    AdvancedEditorWorkflow editor([&recorder] { return &recorder; });
    QList<int> pauses;
    bool sliderDuringWrite = true;
    ScopedOverride<AdvancedEditorWorkflow::Pause> pause(&AdvancedEditorWorkflow::setPause, [&](int ms) {
        pauses << ms;
        // What a slider or the page's hide would do while the write serves events.
        if (pauses.size() == 3) {
            sliderDuringWrite = editor.onSetHue(DisplayProfileOptionsInfo::AxisBlue, 10.0f);
            editor.onEditingDone();
        }
    });
    std::vector<unsigned char> defaults(12, 50);
    ASSERT_TRUE(editor.onSetHueSaturation(defaults));
    QStringList expected;
    for (int axis = 0; axis < 6; ++axis)
        expected << QStringLiteral("hue %1 50").arg(axis) << QStringLiteral("saturation %1 50").arg(axis);
    EXPECT_EQ(recorder.sent, expected);
    EXPECT_EQ(pauses, QVector<int>(12, AdvancedEditorWorkflow::kWritePauseMs).toList());
    EXPECT_FALSE(sliderDuringWrite);
    // After the write the editor is free again.
    editor.onEditingDone();
    EXPECT_EQ(recorder.sent.last(), "osd on");
}

TEST(AdvancedEditor, AFailedWriteKeepsOnlyTheValuesThatReachedTheMonitor)
{
    RecordingController recorder;
    recorder.refuseHueAxis = 2;
    AdvancedEditorWorkflow editor([&recorder] { return &recorder; });
    ScopedOverride<AdvancedEditorWorkflow::Pause> pause(&AdvancedEditorWorkflow::setPause, [](int) {});
    std::vector<unsigned char> wanted{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    EXPECT_FALSE(editor.onSetHueSaturation(wanted));
    std::vector<unsigned char> held;
    editor.onGetHueSaturation(held);
    EXPECT_EQ(held, (std::vector<unsigned char>{1, 2, 0, 0, 0, 0, 7, 8, 0, 0, 0, 0}));
    // No controller: nothing sent, no crash.
    AdvancedEditorWorkflow orphan([] { return static_cast<BaseDisplayController*>(nullptr); });
    orphan.onEditingDone();
    bool supported = true;
    orphan.onGetFeatureSupport(supported);
    EXPECT_FALSE(supported);
}

// A minimal file with the ICC profile signature where the header has it.
void writeProfileFile(const QString& path)
{
    QByteArray header(132, '\0');
    header.replace(36, 4, "acsp");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(header);
}

TEST_F(HostCalibration, SavedCalibrationIsListedShownLoadedBackAndItsProfileInstalled)
{
    // A calibrated monitor, its calibration saved with the name of its profile beside it.
    QSignalSpy done(view.get(), &DisplayDDCPageView::sgCalibrationDone);
    QSignalSpy back(view.get(), &BaseDeviceView::sgChangePage);
    runPage(done, back);
    ASSERT_EQ(done.count(), 1);
    ASSERT_EQ(done.first().at(1).toInt(), 1);
    QTemporaryDir folder;
    ASSERT_TRUE(controller->stateSetCalibrationPath(folder.path()));
    ASSERT_TRUE(controller->stateSave(QStringLiteral("Office")));
    // The profile saved with it: a display profile that the engine installs for the X screen.
    const QString profile = folder.filePath(QStringLiteral("Office.icc"));
    {
        cmsHPROFILE icc = cmsCreate_sRGBProfile();
        ASSERT_TRUE(icc);
        cmsSetDeviceClass(icc, cmsSigDisplayClass);
        ASSERT_TRUE(cmsSaveProfileToFile(icc, QFile::encodeName(profile).constData()));
        cmsCloseProfile(icc);
    }
    const QList<DisplayInfo> screens = CorvexSDKWrapper::instance()->getDisplayList();
    ASSERT_FALSE(screens.isEmpty()) << "the engine lists the X output (xvfb-run)";
    virtuallab::MonitorState calibrated;
    QString error;
    ASSERT_TRUE(virtuallab::MonitorState::load(lab->monitorStateFile(), calibrated, &error));
    setMonitor(virtuallab::MonitorState());   // the monitor forgets everything

    LoadCalibrationWorkflow workflow([this] { return controller.get(); });
    LoadCalibrationView page(nullptr, &workflow);
    page.setCalibrationsFolder(folder.path());
    page.show();
    EXPECT_FALSE(page.loadButton()->isEnabled());   // nothing chosen yet
    // The lab's display as the engine lists it: the monitor's maker and serial, as its EDID gives.
    const DisplayInfo display = screens.first();
    ASSERT_EQ(display.serialNumber, QStringLiteral("LM-0001"));
    workflow.setFirstDisplaySelection(false);
    page.selectDisplay(display);
    while (page.fileBox()->count() == 0)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    ASSERT_EQ(page.fileBox()->count(), 2);
    EXPECT_EQ(page.fileBox()->itemText(1), "Office");
    EXPECT_FALSE(page.loadButton()->isEnabled());

    page.chooseFile(1);
    const QString table = page.fileData()->toPlainText();
    for (const char* row : {"Color Space:", "White Point:", "Luminance:", "Gamma:"})
        EXPECT_TRUE(table.contains(row)) << row << "\n" << table.toStdString();
    EXPECT_TRUE(table.contains("D50")) << table.toStdString();
    EXPECT_TRUE(table.contains("100")) << table.toStdString();
    EXPECT_TRUE(table.contains("2.2")) << table.toStdString();
    EXPECT_FALSE(table.contains("Could not find the associated profile")) << table.toStdString();
    ASSERT_TRUE(page.loadButton()->isEnabled());

    QList<float> progress;
    QObject::connect(controller.get(), &BaseDisplayController::sgSendProgress, &page,
                     [&progress](float percent) { progress << percent; });
    page.pressLoad();
    EXPECT_TRUE(page.isLoading());
    EXPECT_FALSE(page.fileBox()->isEnabled());
    while (page.isLoading())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    EXPECT_EQ(page.statusLabel()->text(), "Calibration loaded successfully.");
    EXPECT_TRUE(page.fileBox()->isEnabled());
    // The bar moved with every table block, never back, to 100 %.
    ASSERT_FALSE(progress.isEmpty());
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_FLOAT_EQ(progress.last(), 100.0f);
    // One report for each block; a report shows the share sent when the page hears it (blocks
    // reported together show the same share).
    EXPECT_GE(progress.size(), 6 * 128) << "a report for each block";
    // How many different shares the page sees depends on how busy the machine is (the reports
    // queue up while the tables go out); that the bar moves at all while they go out does not.
    EXPECT_GE(QSet<float>(progress.begin(), progress.end()).size(), 3)
        << "a bar that moves between its first report and the end, not one that jumps";
    std::cout << "[ figures  ] load calibration: " << progress.size() << " progress reports, last "
              << progress.last() << " %\n";

    virtuallab::MonitorState loaded;
    ASSERT_TRUE(virtuallab::MonitorState::load(lab->monitorStateFile(), loaded, &error));
    EXPECT_EQ(loaded.preset, calibrated.preset);
    const auto& want = calibrated.presets[0];
    const auto& got = loaded.presets[0];
    EXPECT_TRUE(got.loaded);
    for (int c = 0; c < 3; ++c) {
        EXPECT_EQ(got.preLut[std::size_t(c)], want.preLut[std::size_t(c)]) << c;
        EXPECT_EQ(got.postLut[std::size_t(c)], want.postLut[std::size_t(c)]) << c;
    }
    for (int i = 0; i < 9; ++i)
        EXPECT_NEAR(got.matrix[std::size_t(i)], want.matrix[std::size_t(i)], 1.0 / 8192) << i;
    EXPECT_EQ(loaded.backlight, calibrated.backlight);
    // The profile is installed for that display: judged from outside, the root window's
    // _ICC_PROFILE atom as xprop prints it holds the file's bytes.
    QFile file(profile);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_ICC_PROFILE")});
    ASSERT_TRUE(xprop.waitForFinished(30000));
    const QString out = QString::fromLatin1(xprop.readAllStandardOutput());
    QByteArray atom;
    const int eq = out.indexOf(QLatin1Char('='));
    ASSERT_GE(eq, 0) << out.toStdString();
    for (const QString& n : out.mid(eq + 1).split(QLatin1Char(','), Qt::SkipEmptyParts))
        atom.append(char(n.trimmed().toInt()));
    EXPECT_EQ(atom, bytes);
}

TEST(LoadCalibration, OnlyAnExistingIccFileCountsAsTheAssociatedProfile)
{
    QTemporaryDir folder;
    writeProfileFile(folder.filePath("real.icc"));
    QFile text(folder.filePath("notes.icc"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write(QByteArray(200, 'x'));
    text.close();
    EXPECT_TRUE(LoadCalibrationWorkflow::isIccProfileFile(folder.filePath("real.icc")));
    for (const QString& path : {folder.filePath("notes.icc"), folder.filePath("missing.icc"), folder.path(), QString()})
        EXPECT_FALSE(LoadCalibrationWorkflow::isIccProfileFile(path)) << path.toStdString();
    // Nothing loaded, or no profile: nothing installed, nothing shown.
    int calls = 0;
    ScopedOverride<LoadCalibrationWorkflow::ProfileInstaller> installer(
        &LoadCalibrationWorkflow::setProfileInstaller, [&calls](const QString&, int, QString&) {
            ++calls;
            return true;
        });
    LoadCalibrationWorkflow workflow([] { return static_cast<BaseDisplayController*>(nullptr); });
    workflow.onSelectDisplay(DisplayInfo());
    EXPECT_FALSE(workflow.onLoadCalibrationFinished(true));
    EXPECT_EQ(calls, 0);
}

// A controller whose loaded calibration names the profile "Office", without a library behind it.
class NamedProfileController : public BaseDisplayController
{
public:
    NamedProfileController() : BaseDisplayController(DisplayProfileOptionsInfo::instance(), "Spectrel") {}
    bool attachObservers() override { return true; }
    void startCalibration() override {}
    bool stateSetCalibrationPath(const QString&) override { return true; }
    bool stateLoad(const QString&) override { return true; }
    bool stateProfileName(QString& name) override
    {
        name = QStringLiteral("Office");
        return true;
    }
};

TEST(LoadCalibration, AProfileThatCouldNotBeInstalledIsShownInAnErrorBoxOnThePage)
{
    QTemporaryDir folder;
    writeProfileFile(folder.filePath("Office.icc"));
    ScopedOverride<LoadCalibrationWorkflow::ProfileInstaller> installer(
        &LoadCalibrationWorkflow::setProfileInstaller, [](const QString&, int, QString& error) {
            error = QStringLiteral("The screen refused the profile");
            return false;
        });
    NamedProfileController controller;
    LoadCalibrationWorkflow workflow([&controller] { return &controller; });
    LoadCalibrationView page(nullptr, &workflow);
    ASSERT_TRUE(page.connectToWorkflow());
    workflow.onSelectDisplay(DisplayInfo());
    workflow.onSelectFile(folder.filePath("Office.xml"));
    ASSERT_TRUE(workflow.isAssociatedProfileFound()) << workflow.associatedProfile().toStdString();

    QSignalSpy reported(&workflow, &LoadCalibrationWorkflow::sgProfileNotApplied);
    lumeroc::test::BoxRecorder boxes{QMessageBox::Ok};
    page.onLoadCalibrationFinished(true, QStringLiteral("Calibration loaded successfully."));
    ASSERT_EQ(reported.count(), 1);
    EXPECT_EQ(reported.first().at(0).toString(), "The screen refused the profile");
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes.first().kind, int(kMessageCritical));
    EXPECT_EQ(boxes.first().title, Customization::instance()->applicationName());
    EXPECT_EQ(boxes.first().text, "Could not apply the associated profile.\n\nThe screen refused the profile.\n");
    EXPECT_EQ(page.statusLabel()->text(), "Calibration loaded successfully.");

    // A page no longer on screen has let go of the workflow: nothing is shown for it.
    ASSERT_TRUE(page.disconnectFromWorkflow());
    EXPECT_FALSE(workflow.onLoadCalibrationFinished(true));
    EXPECT_EQ(reported.count(), 2);
    EXPECT_EQ(boxes.size(), 1);
}

} // namespace

// Uniformity correction through the host controller on the lab's monitor with corner fall-off:
// the centre's white, red, green and blue, then a 3 x 3 grid of whites at the cell centres, read
// from the lab model before the correction; afterwards the corners are read again.
class UniformityOnLab : public HostCalibration
{
protected:
    void SetUp() override
    {
        testLab.set(QStringLiteral("display.monitor.cornerFallOff"), 0.15);
        testLab.set(QStringLiteral("display.monitor.route"), QStringLiteral("library"));
        // The colour source is judged by adding the channels' light: a panel that adds up.
        testLab.set(QStringLiteral("display.channelInteraction"), 0.0);
        testLab.set(QStringLiteral("display.brightnessLimit"), 0.0);
        HostCalibration::SetUp();
        int status = 0;
        ASSERT_TRUE(controller->openDisplay(status));
    }

    // (Y, x, y) of a colour at a place of the screen, as the lab's monitor emits it now.
    std::array<double, 3> readAt(const QColor& c, double u, double v)
    {
        virtuallab::Spectrum light;
        QString error;
        EXPECT_TRUE(lab->monitorEmission(c.red(), c.green(), c.blue(), u, v, light, &error)) << error.toStdString();
        const virtuallab::Xyz xyz = virtuallab::Colorimetry::instance()->absoluteXyz(light);
        const double sum = xyz.X + xyz.Y + xyz.Z;
        return {xyz.Y, xyz.X / sum, xyz.Y / sum};
    }
    static void add(std::vector<double>& to, const std::array<double, 3>& v) { to.insert(to.end(), v.begin(), v.end()); }

    // The corner's white luminance against the centre's.
    double cornerRatio(double u, double v) { return readAt(Qt::white, u, v)[0] / readAt(Qt::white, 0.5, 0.5)[0]; }

    void measure(std::vector<double>& primaryTargets, std::vector<double>& primaries, std::vector<double>& gridTargets,
                 std::vector<double>& grid)
    {
        for (const QColor& c : {QColor(Qt::white), QColor(Qt::red), QColor(Qt::green), QColor(Qt::blue)}) {
            add(primaryTargets, {double(c.red()), double(c.green()), double(c.blue())});
            add(primaries, readAt(c, 0.5, 0.5));
        }
        for (int r = 0; r < 3; ++r) {
            for (int col = 0; col < 3; ++col) {
                add(gridTargets, {255, 255, 255});
                add(grid, readAt(Qt::white, (2 * col + 1) / 6.0, (2 * r + 1) / 6.0));
            }
        }
    }

    virtuallab::MonitorState monitor()
    {
        virtuallab::MonitorState s;
        QString error;
        EXPECT_TRUE(virtuallab::MonitorState::load(lab->monitorStateFile(), s, &error)) << error.toStdString();
        return s;
    }
};

TEST_F(UniformityOnLab, CorrectionBringsTheCornersToTheCentreAndResetUndoesIt)
{
    const std::pair<double, double> corners[] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    for (const auto& [u, v] : corners)
        EXPECT_NEAR(cornerRatio(u, v), 0.85, 0.005) << "before: " << u << "," << v;

    std::vector<double> primaryTargets, primaries, gridTargets, grid;
    measure(primaryTargets, primaries, gridTargets, grid);
    ASSERT_TRUE(controller->uniformitySetPrimaryMeasurements(primaryTargets, primaries));
    ASSERT_TRUE(controller->uniformitySetGridMeasurements(3, 3, gridTargets, grid));
    ASSERT_TRUE(controller->applyUniformityCorrection());

    const virtuallab::MonitorState corrected = monitor();
    EXPECT_EQ(corrected.preset, virtuallab::MonitorState::kPresetCal1);
    EXPECT_TRUE(corrected.presets[0].uniformityOn);
    EXPECT_EQ(corrected.pipelinePreset, 0);
    const double centreBefore = primaries[0];
    for (const auto& [u, v] : corners)
        EXPECT_NEAR(cornerRatio(u, v), 1.0, 0.03) << "after: " << u << "," << v;
    std::cout << "corner/centre white after the correction: " << cornerRatio(0, 0) << " " << cornerRatio(1, 0) << " "
              << cornerRatio(0, 1) << " " << cornerRatio(1, 1) << "; centre " << centreBefore << " -> "
              << readAt(Qt::white, 0.5, 0.5)[0] << " cd/m2\n";
    // The brightest place is scaled down to the dimmest: the centre gives up about the fall-off.
    EXPECT_LT(readAt(Qt::white, 0.5, 0.5)[0], centreBefore * 0.95);
    // White keeps its chromaticity at the corners.
    const auto centre = readAt(Qt::white, 0.5, 0.5), corner = readAt(Qt::white, 0, 0);
    EXPECT_NEAR(corner[1], centre[1], 0.003);
    EXPECT_NEAR(corner[2], centre[2], 0.003);

    // Switched off, the grid stays in the monitor but no longer shapes the picture.
    ASSERT_TRUE(Velmire::getInstance()->setUniformity(false));
    EXPECT_NEAR(cornerRatio(0, 0), 0.85, 0.005);
    ASSERT_TRUE(Velmire::getInstance()->setUniformity(true));
    EXPECT_NEAR(cornerRatio(0, 0), 1.0, 0.03);

    EXPECT_TRUE(controller->resetUniformity());
    for (const auto& [u, v] : corners)
        EXPECT_NEAR(cornerRatio(u, v), 0.85, 0.005) << "after reset: " << u << "," << v;
}

TEST_F(UniformityOnLab, RefusedInputsAndAFailedApplyLeaveTheMonitorsCorrectionOn)
{
    std::vector<double> primaryTargets, primaries, gridTargets, grid;
    measure(primaryTargets, primaries, gridTargets, grid);
    struct Case
    {
        const char* name;
        std::function<bool()> call;
    } cases[] = {
        {"no primaries", [&] { return controller->uniformitySetPrimaryMeasurements({}, {}); }},
        {"primaries of different counts",
         [&] { return controller->uniformitySetPrimaryMeasurements(primaryTargets, {primaries.begin(), primaries.end() - 3}); }},
        {"a 3 x 3 grid with 8 cells",
         [&] {
             return controller->uniformitySetGridMeasurements(3, 3, {gridTargets.begin(), gridTargets.end() - 3},
                                                              {grid.begin(), grid.end() - 3});
         }},
        {"grid targets and readings of different counts",
         [&] { return controller->uniformitySetGridMeasurements(3, 3, gridTargets, {grid.begin(), grid.end() - 3}); }},
        {"apply without any measurement", [&] { return controller->applyUniformityCorrection(); }},
    };
    for (const Case& c : cases)
        EXPECT_FALSE(c.call()) << c.name;
    const virtuallab::MonitorState after = monitor();
    EXPECT_TRUE(after.presets[0].uniformityOn) << "a failed apply switches the correction back on";
    for (std::uint16_t code : after.presets[0].uniformity)
        EXPECT_EQ(code, virtuallab::MonitorTables::kUniformityUnity);
}

TEST_F(UniformityOnLab, TheUniformityPagesCorrectionGoesThroughTheDisplaysController)
{
    // The profiling run's primaries at the centre and the grid page's whites, as the pages keep them.
    const auto xyzAt = [this](const QColor& c, double u, double v) {
        const auto yxy = readAt(c, u, v);
        return displaytest::emissiveXyz(yxy[0] * yxy[1] / yxy[2], yxy[0], yxy[0] * (1 - yxy[1] - yxy[2]) / yxy[2]);
    };
    DisplayMeasurementInfo store;
    PatchList_t primaries;
    for (const QColor& c : {QColor(Qt::white), QColor(Qt::red), QColor(Qt::green), QColor(Qt::blue)}) {
        KvCT::Patch patch = displaytest::rgbPatch(c.red(), c.green(), c.blue());
        patch.setMeasuredColor(new KvCT::MeasuredColorValue(xyzAt(c, 0.5, 0.5)));
        primaries.append(patch);
    }
    ASSERT_TRUE(store.setUniformityMeasurements(primaries));
    DisplayMeasurementModel measurementModel(&options, &store);
    DisplayUniformityInfo record;
    record.setGridChoice(1);
    ASSERT_TRUE(record.buildCells(0));
    ASSERT_EQ(record.cells().size(), 9);
    for (int i = 0; i < 9; ++i)
        record.cells()[i][0].setMeasuredColor(
            new KvCT::MeasuredColorValue(xyzAt(Qt::white, (2 * (i % 3) + 1) / 6.0, (2 * (i / 3) + 1) / 6.0)));
    DisplayUniformityPageModel page(&record);
    page.setMeasurementModel(&measurementModel);
    page.setControllerSource([this] { return controller.get(); });
    QSignalSpy complete(&page, &DisplayUniformityPageModel::sgUniformityComplete);
    EXPECT_TRUE(page.applyUniformityCorrection());
    ASSERT_EQ(complete.count(), 1);
    EXPECT_TRUE(complete.first().first().toBool());
    for (const auto& [u, v] : {std::make_pair(0.0, 0.0), std::make_pair(1.0, 1.0)})
        EXPECT_NEAR(cornerRatio(u, v), 1.0, 0.03) << u << "," << v;

    // Without a controller the page reports the failure and the monitor keeps what it has.
    page.setControllerSource([] { return nullptr; });
    EXPECT_FALSE(page.applyUniformityCorrection());
    EXPECT_FALSE(complete.last().first().toBool());
    EXPECT_NEAR(cornerRatio(0, 0), 1.0, 0.03);
}

// The colour source on the lab's monitor through the calibration library: the monitor's grid
// scales white to the requested colour everywhere on the screen, judged with the lab model's own
// channels read before (white = red + f x green over black, f the green code over full scale);
// black brings the grid back to unity. Without a display the source stops at its first call.
TEST_F(UniformityOnLab, TheColourSourceMakesTheMonitorShowTheColourOnWhite)
{
    const auto xyzAt = [this](const QColor& c, double u, double v) {
        virtuallab::Spectrum light;
        QString error;
        EXPECT_TRUE(lab->monitorEmission(c.red(), c.green(), c.blue(), u, v, light, &error)) << error.toStdString();
        const virtuallab::Xyz xyz = virtuallab::Colorimetry::instance()->absoluteXyz(light);
        return std::array<double, 3>{xyz.X, xyz.Y, xyz.Z};
    };
    const std::pair<double, double> places[] = {{0.5, 0.5}, {0, 0}, {1, 0.5}, {0.25, 0.9}};
    std::vector<std::array<double, 3>> red, green, black, white;
    for (const auto& [u, v] : places) {
        red.push_back(xyzAt(QColor(255, 0, 0), u, v));
        green.push_back(xyzAt(QColor(0, 255, 0), u, v));
        black.push_back(xyzAt(QColor(0, 0, 0), u, v));
        white.push_back(xyzAt(QColor(255, 255, 255), u, v));
    }

    UniformityColorSource source;
    QColor painted;
    source.colorToPaint(QColor(255, 128, 0), painted);
    EXPECT_EQ(painted, QColor(255, 255, 255));
    const virtuallab::MonitorState scaled = monitor();
    EXPECT_TRUE(scaled.presets[0].uniformityOn);
    for (std::size_t node = 0; node < 9; ++node) {
        EXPECT_EQ(scaled.presets[0].uniformity[node * 3], 8191) << node;
        EXPECT_EQ(scaled.presets[0].uniformity[node * 3 + 1], 4111) << node;   // 128 / 255 x 8191, truncated
        EXPECT_EQ(scaled.presets[0].uniformity[node * 3 + 2], 0) << node;
    }
    unsigned columns = 0, rows = 0;
    UniformityColorSource::deviceGridSize(columns, rows);
    EXPECT_EQ(columns, 3u);
    EXPECT_EQ(rows, 3u);
    const double f = 4111.0 / 8191.0;
    for (std::size_t i = 0; i < std::size(places); ++i) {
        const auto shown = xyzAt(QColor(255, 255, 255), places[i].first, places[i].second);
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(shown[k], red[i][k] + f * (green[i][k] - black[i][k]), 1e-6 + 1e-6 * white[i][k])
                << "place " << i << ", XYZ[" << k << "]";
    }

    // Black: painted black, the grid back at full scale, white as it was.
    source.colorToPaint(QColor(0, 0, 0), painted);
    EXPECT_EQ(painted, QColor(0, 0, 0));
    const virtuallab::MonitorState unity = monitor();
    for (std::uint16_t code : unity.presets[0].uniformity)
        EXPECT_EQ(code, 8191);
    for (std::size_t i = 0; i < std::size(places); ++i)
        EXPECT_NEAR(xyzAt(Qt::white, places[i].first, places[i].second)[1], white[i][1], 1e-6 * white[i][1]);

    // Switching the correction off and on again goes to the monitor.
    EXPECT_TRUE(source.setUniformityEnabled(false));
    EXPECT_FALSE(monitor().presets[0].uniformityOn);
    EXPECT_TRUE(source.setUniformityEnabled(true));
    EXPECT_TRUE(monitor().presets[0].uniformityOn);

    // No display selected in the library: the first monitor call fails and is logged.
    Velmire::getInstance()->closeCurrentDisplay();
    const auto failures = [] { return lumeroc::test::displayLogText().count(QStringLiteral("setUniformity(false) failed.")); };
    const int before = failures();
    EXPECT_FALSE(source.applyScaling(0.5f, 0.5f, 0.5f));
    EXPECT_EQ(failures(), before + 1);
    EXPECT_TRUE(monitor().presets[0].uniformityOn) << "nothing reached the monitor";
}

#include "HostCalibrationTest.moc"
