// The one-shot measurement panels and the set-up page's instrument panels without an instrument:
// the luminance rules, which panel the factory makes, the display under a window found by its
// screen's name, the colorimeter's diffuser check (driven by a controller that has no device), the
// white patch window, Save As... judged by the CxF3 schema, the spectrophotometer panel's
// calibration texts, and a shown panel letting go of its instrument while another application is
// in front.
#include "ApplicationFocus.h"
#include "CxfSchemaCheck.h"
#include "CorvexSDKWrapper.h"
#include "DeviceConstants.h"
#include "MainLogText.h"
#include "MatrixXMLParser.h"
#include "ReadingCounter.h"
#include "SaveFaults.h"
#include "DeviceStatusControlBase.h"
#include "DisplayPatchMeasureDelegate.h"
#include "DisplaySelector.h"
#include "Glimra3Ambient.h"
#include "Glimra3DeviceController.h"
#include "Glimra3DisplayMeasurement.h"
#include "Glimra3PaperInBooth.h"
#include "Glimra3SecondDisplay.h"
#include "SpectrelAmbient.h"
#include "SpectrelDisplayMeasurement.h"
#include "SpectrelIlluminant.h"
#include "SpectrelPaperInBooth.h"
#include "SpectrelSecondDisplay.h"
#include "WhitePatchWindow.h"
#include "XYZColorValue.h"
#include "YxyColorValue.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

using displaytest::schemaErrors;

namespace dc = DeviceConstants;

namespace {

// A panel whose reading the test sets.
class PaperPanel : public Glimra3PaperInBooth
{
public:
    using Glimra3PaperInBooth::Glimra3PaperInBooth;
    void takeReading(double X, double Y, double Z)
    {
        m_reading.clear();
        m_reading.setMeasurementCondition(5);
        m_reading.addColorValue(new KvCT::XYZColorValue(X, Y, Z));
        KvCT::YxyColorValue yxy;
        ASSERT_TRUE(KvCT::XYZColorValue(X, Y, Z).toYxy(yxy));
        m_reading.addColorValue(new KvCT::YxyColorValue(yxy));
        setMeasurementValid(true);
        showValidity();
    }
};

TEST(InstrumentPanels, RecommendedLuminanceFollowsTheRoomLight)
{
    struct Case {
        double lux, colorimeter, spectrophotometer;
    };
    const Case cases[] = {
        {0, 80, 80}, {200, 80, 80}, {307.7, 80, 80.001}, {410.3, 80.004, 93.339}, {1000, 137.5, 170}, {2000, 235, 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lux);
        EXPECT_NEAR(Glimra3Ambient::recommendedLuminance(c.lux), c.colorimeter, 1e-3);
        EXPECT_NEAR(SpectrelAmbient::recommendedLuminance(c.lux), c.spectrophotometer, 1e-3);
    }
}

TEST(InstrumentPanels, TheFactoryMakesThePanelOfTheModeAndFamily)
{
    WhitePatchMeasureDelegate delegate;
    struct Case {
        int mode, kind;
        std::function<bool(DeviceDisplayMeasurementBase*)> is;
    };
    const Case cases[] = {
        {0, 11, [](auto* p) { return dynamic_cast<Glimra3Ambient*>(p) != nullptr; }},
        {1, 11, [](auto* p) { return dynamic_cast<Glimra3SecondDisplay*>(p) != nullptr; }},
        {2, 11, [](auto* p) { return dynamic_cast<Glimra3PaperInBooth*>(p) != nullptr; }},
        {0, 0, [](auto* p) { return dynamic_cast<SpectrelAmbient*>(p) != nullptr; }},
        {1, 1, [](auto* p) { return dynamic_cast<SpectrelSecondDisplay*>(p) != nullptr; }},
        {2, 0, [](auto* p) { return dynamic_cast<SpectrelPaperInBooth*>(p) != nullptr; }},
        {3, 11, [](auto* p) { return p == nullptr; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mode << "/" << c.kind);
        std::unique_ptr<DeviceDisplayMeasurementBase> panel(
            DeviceDisplayMeasurementBase::create(c.mode, c.kind, true, &delegate));
        EXPECT_TRUE(c.is(panel.get()));
        if (!panel)
            continue;
        EXPECT_EQ(panel->measureDelegate(), &delegate);
        panel->reset();
        EXPECT_FALSE(panel->saveButton->isVisibleTo(panel.get())) << "Save As... hidden when asked";
        panel->disconnectDevice();
    }
}

TEST(InstrumentPanels, TheDisplayUnderAWindowIsFoundByItsScreensNameExactly)
{
    DisplaySelector selector;
    QList<DisplayInfo> displays;
    for (const char* name : {"DP-10", "DP-1", "HDMI-1"}) {
        DisplayInfo display;
        display.deviceName = QString::fromLatin1(name);
        displays << display;
    }
    selector.displays() = displays;
    struct Case {
        const char* screen;
        int index;
    };
    for (const Case& c : {Case{"DP-1", 1}, Case{"dp-10", 0}, Case{"HDMI-1", 2}, Case{"DP", -1}, Case{"", -1}})
        EXPECT_EQ(selector.indexOfScreen(QString::fromLatin1(c.screen)), c.index) << c.screen;
}

TEST(InstrumentPanels, TheColorimeterPanelsFollowTheDiffuser)
{
    TorvaneDevice::Glimra3DeviceController controller;   // no device: the LED commands go nowhere
    const QString rear = QStringLiteral("Ambient diffuser is covering the lens. Please rotate to the rear position.");
    const QString turn = QStringLiteral("Ambient diffuser is not covering the lens. Please rotate.");
    struct Case {
        const char* name;
        std::function<Glimra3DisplayMeasurementBase*()> make;
        std::string mode;
        QString text;    // empty: the panel's own instruction
        bool measure;
    };
    const Case cases[] = {
        {"ambient, diffuser off", [] { return new Glimra3Ambient(false, false); }, dc::kKvDeviceModeSpotEmission, turn, false},
        {"ambient, diffuser on", [] { return new Glimra3Ambient(false, false); }, dc::kKvDeviceModeSpotAmbientLight, {}, true},
        {"paper, diffuser on", [] { return new Glimra3PaperInBooth(false, false); }, dc::kKvDeviceModeSpotAmbientLight, rear, false},
        {"paper, diffuser off", [] { return new Glimra3PaperInBooth(false, false); }, dc::kKvDeviceModeSpotEmission, {}, true},
        {"second display without its window", [] { return new Glimra3SecondDisplay(false, false); },
         dc::kKvDeviceModeSpotEmission, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<Glimra3DisplayMeasurementBase> panel(c.make());
        const QString own = panel->instructionLabel()->text();
        QSignalSpy modes(panel.get(), &DeviceDisplayMeasurementBase::sgDeviceModeChanged);
        panel->deviceControllerDidChangeMode(&controller, c.mode);
        EXPECT_TRUE(modes.isEmpty()) << "queued to the GUI thread";
        QApplication::processEvents();
        ASSERT_EQ(modes.size(), 1);
        EXPECT_EQ(modes.first().at(0).toString(), QString::fromStdString(c.mode));
        EXPECT_EQ(panel->instructionLabel()->text(), c.text.isEmpty() ? own : c.text);
        EXPECT_EQ(panel->measureButton->isEnabled(), c.measure);
    }

    // The set-up page's panel passes the mode on and decides nothing.
    Glimra3DisplayMeasurement setup;
    for (QWidget* hidden : {static_cast<QWidget*>(setup.measureButton), static_cast<QWidget*>(setup.keepMeasurementButton),
                            static_cast<QWidget*>(setup.saveButton), static_cast<QWidget*>(setup.whitePatchButton)})
        EXPECT_FALSE(hidden->isVisibleTo(&setup)) << hidden->objectName().toStdString();
    QSignalSpy modes(&setup, &DeviceDisplayMeasurementBase::sgDeviceModeChanged);
    const QString before = setup.instructionLabel()->text();
    setup.deviceControllerDidChangeMode(&controller, dc::kKvDeviceModeSpotAmbientLight);
    QApplication::processEvents();
    ASSERT_EQ(modes.size(), 1);
    EXPECT_EQ(setup.instructionLabel()->text(), before);
}

TEST(InstrumentPanels, TheWhitePatchWindowTakesTheDelegatesColourAndIsReused)
{
    struct Case {
        QString colour, style;
    };
    for (const Case& c : {Case{QString(), QStringLiteral("background-color: rgb(255, 255, 255);")},
                          Case{QStringLiteral("rgb(10, 20, 30)"), QStringLiteral("background-color: rgb(10, 20, 30);")}}) {
        WhiteLuminanceMeasureDelegate delegate;
        delegate.patchColor = c.colour;
        SpectrelSecondDisplay panel(false, false);
        panel.setMeasureDelegate(&delegate);
        panel.measureButton->setEnabled(false);
        panel.onWhitePatch();
        ASSERT_NE(panel.whitePatchWindow(), nullptr);
        EXPECT_EQ(panel.whitePatchWindow()->patchStyle(), c.style);
        EXPECT_EQ(panel.whitePatchWindow()->size(), QSize(500, 500));
        EXPECT_TRUE(panel.measureButton->isEnabled());
        WhitePatchWindow* window = panel.whitePatchWindow();
        window->reject();
        EXPECT_FALSE(panel.measureButton->isEnabled());
        panel.onWhitePatch();
        EXPECT_EQ(panel.whitePatchWindow(), window);
        window->reject();
    }
}

TEST(InstrumentPanels, SaveAsWritesASchemaValidDocumentOnlyForAValidReading)
{
    QTemporaryDir folder;
    PaperPanel panel(false, true);
    const QString refused = folder.filePath(QStringLiteral("none.cxf"));
    EXPECT_FALSE(panel.saveReadingTo(refused)) << "no reading yet";
    EXPECT_FALSE(QFileInfo::exists(refused));
    panel.takeReading(91.0, 95.0, 104.0);
    EXPECT_TRUE(panel.saveButton->isEnabled());
    const QString path = folder.filePath(QStringLiteral("paper white.cxf"));
    ASSERT_TRUE(panel.saveReadingTo(path));
    EXPECT_EQ(schemaErrors(path), QString());
}

// The reading's save under a read-only folder, a full disk and a kill halfway: the old file whole or
// none, the reason naming the file and the system's cause; the display log's line gains the cause.
TEST(InstrumentPanels, SaveAsSurvivesFaultsWithTheReason)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("saves")));
    const QString folder = dir.filePath(QStringLiteral("saves"));
    const QString path = QDir(folder).filePath(QStringLiteral("paper white.cxf"));
    PaperPanel panel(false, true);
    panel.takeReading(91.0, 95.0, 104.0);
    lumeroc::test::expectSaveSurvivesFaults(path.toStdString(), "<old/>", [&](std::string& message) {
        QString reason;
        const bool saved = panel.saveReadingTo(path, &reason);
        message = reason.toStdString();
        return saved;
    });
    const lumeroc::test::LogGrowth log(Customization::instance()->displayLoggerFileName());
    {
        lumeroc::test::ScopedReadOnlyFolder readOnly(folder.toStdString());
        EXPECT_FALSE(panel.saveReadingTo(path));
    }
    EXPECT_TRUE(log.text().contains(
        QStringLiteral("Could not save file %1: %2").arg(path, QString::fromLocal8Bit(std::strerror(EACCES)))))
        << log.text().toStdString();
}

TEST(InstrumentPanels, TheSpectrophotometerSetUpPanelNamesWhereToCalibrate)
{
    struct Case {
        bool projector;
        QString instruction;
    };
    const Case cases[] = {
        {false, QStringLiteral("Please position your device on the white calibration plate and push the measurement "
                               "button on the device or the calibration button below.")},
        {true, QStringLiteral("Please position your device on the holder and close the dark calibration shutter. Press "
                              "the measurement button on the device or the calibration button below.")},
    };
    for (const Case& c : cases) {
        SpectrelDisplayMeasurement panel;
        panel.setProjectorMode(c.projector);
        QSignalSpy calibrated(&panel, &DeviceDisplayMeasurementBase::sgDeviceCalibrationChanged);
        panel.showCalibrationPage();
        EXPECT_EQ(panel.deviceStackedWidget->currentWidget(), panel.calibrationPage);
        EXPECT_EQ(panel.calibrationStackedWidget->currentWidget(), panel.secondDisplayPage);
        EXPECT_EQ(panel.secondDisplayInstructionsLabel->text(), c.instruction);
        ASSERT_EQ(calibrated.size(), 1);
        EXPECT_FALSE(calibrated.first().at(0).toBool());
        panel.showMeasurementPage();
        ASSERT_EQ(calibrated.size(), 2);
        EXPECT_TRUE(calibrated.last().at(0).toBool());
        EXPECT_FALSE(panel.cancelCalibrationButton->isVisibleTo(&panel));
    }
}

TEST(InstrumentPanels, TheIlluminantPanelKeepsItsOwnDelegateAndHandsTheReadingOn)
{
    SpectrelIlluminant panel(false, false);
    ASSERT_NE(panel.measureDelegate(), nullptr);
    EXPECT_TRUE(panel.measureDelegate()->acceptsMeasurement(KvCT::YxyColorValue(120, 0.31, 0.33)));
    EXPECT_FALSE(panel.measureDelegate()->acceptsMeasurement(KvCT::YxyColorValue(5, 0.31, 0.33)));
    std::vector<bool> kept;
    QObject::connect(&panel, &DeviceDisplayMeasurementBase::sgMeasurementKept,
                     [&](KvCT::MeasuredColorValue&, bool whitePoint) { kept.push_back(whitePoint); });
    panel.reset();
    panel.onKeepMeasurementClicked();
    EXPECT_EQ(kept, std::vector<bool>{true}) << "through its own delegate, as a white point";
}

TEST(InstrumentPanels, TheTechnologyTableAnswersTheEnginesLookupUnlessOneIsInstalled)
{
    ASSERT_EQ(MatrixXMLParser::instance()->technologyType(QStringLiteral("LMV-1002")), QStringLiteral("Generic Type 5"))
        << "the shipped table is read";
    CorvexSDKWrapper::setMatrixSelector(nullptr);
    ASSERT_TRUE(MatrixXMLParser::installMatrixSelector());
    EXPECT_FALSE(MatrixXMLParser::installMatrixSelector()) << "an installed lookup is kept";
    CorvexSDKWrapper::MatrixSelector lookup = CorvexSDKWrapper::setMatrixSelector(nullptr);
    ASSERT_TRUE(lookup);
    struct Case {
        const char* hardwareId;
        const char* key;
    };
    // Displays without a record of their own: the table decides, the default for unlisted ones.
    for (const Case& c : {Case{"LMV-1002", "Generic Type 5"}, Case{"lmv-2001", "Generic Type 12"},
                          Case{"LMV-9999", "Generic Type 9"}})
        EXPECT_EQ(lookup(QStringLiteral("No Record Display"), QString::fromLatin1(c.hardwareId)),
                  QString::fromLatin1(c.key))
            << c.hardwareId;
}

// A shown panel listens to its instrument only while the program is the active application: with
// another application in front it is no listener (its buttons do nothing), and back in front it
// listens again and has the instrument announce its state (the spectrophotometer family; the
// colorimeter family has nothing to refresh). Focus moves inside the program, a second showing
// and a hidden panel change nothing.
// A panel destroyed while it is shown in front (a window closed with it on show): QWidget's
// destructor hides it and the focus leaves it after the panel's own part is gone; the panel hears
// nothing of it (the sanitizers judge).
TEST(InstrumentPanels, APanelDestroyedWhileShownHearsNothingOnItsWay)
{
    const std::function<DeviceDisplayMeasurementBase*()> makers[] = {
        [] { return new SpectrelAmbient(false, false); },
        [] { return new Glimra3Ambient(false, false); },
    };
    for (const auto& make : makers) {
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* other = new QLineEdit(&window);
        DeviceDisplayMeasurementBase* panel = make();
        layout->addWidget(other);
        layout->addWidget(panel);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        panel->calibrateButton->setEnabled(true);
        panel->calibrateButton->setFocus();
        ASSERT_TRUE(panel->isAncestorOf(QApplication::focusWidget()));
        delete panel;
        QCoreApplication::processEvents();
    }
}

TEST(InstrumentPanels, AShownPanelListensOnlyWhileTheProgramIsInFront)
{
    using lumeroc::test::bringProgramToFront;
    using lumeroc::test::sendProgramToBack;
    struct Family {
        const char* name;
        std::function<DeviceDisplayMeasurementBase*()> make;
        int announcedPerReturn;
        bool offersCalibrate;   // its Calibrate is offered while the instrument waits for one
    };
    const Family families[] = {
        {"spectrophotometer", [] { return new SpectrelAmbient(false, false); }, 1, true},
        {"gen-3 colorimeter", [] { return new Glimra3Ambient(false, false); }, 0, false},
    };
    for (const Family& family : families) {
        SCOPED_TRACE(family.name);
        lumeroc::test::ReadingCounter heard;
        TorvaneDevice::DeviceController* controller = nullptr;
        struct Detach {
            TorvaneDevice::DeviceController*& controller;
            TorvaneDevice::IDeviceControllerListener* listener;
            ~Detach()
            {
                if (controller)
                    controller->removeListener(listener);
            }
        } detach{controller, &heard};
        // The window owns the panel, which stops listening when it goes.
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* name = new QLineEdit(&window);
        auto* note = new QLineEdit(&window);
        DeviceDisplayMeasurementBase* panel = family.make();
        layout->addWidget(name);
        layout->addWidget(note);
        layout->addWidget(panel);
        controller = panel->controller();
        ASSERT_NE(controller, nullptr);
        controller->addListener(&heard);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        name->setFocus();
        panel->reset();
        // Coming to the front on show may have refreshed the state already: counted from here.
        QCoreApplication::processEvents();
        const int announcedBefore = heard.states.load();

        const auto listening = [&] {
            const std::vector<TorvaneDevice::IDeviceControllerListener*> all = controller->listeners();
            return std::find(all.begin(), all.end(), panel->listener()) != all.end();
        };
        QSignalSpy cancelled(panel, &DeviceDisplayMeasurementBase::sgCancelled);
        QSignalSpy offered(panel, &DeviceDisplayMeasurementBase::sgCalibrationOffered);
        struct Step {
            const char* what;
            std::function<bool()> act;
            bool listening;
            int returns;   // comebacks the panel has had the state refreshed for so far
        };
        const Step steps[] = {
            {"started", [] { return true; }, true, 0},
            {"another application in front", [] { return sendProgramToBack(); }, false, 0},
            {"back in front", [&] { return bringProgramToFront(window); }, true, 1},
            {"focus moves to another field", [&] {
                 note->setFocus();
                 return QApplication::focusWidget() == note;
             }, true, 1},
            {"hidden and shown again", [&] {
                 panel->hide();
                 panel->show();
                 return panel->isVisible();
             }, true, 1},
            {"another application in front again", [] { return sendProgramToBack(); }, false, 1},
            {"back in front again, refreshed once", [&] { return bringProgramToFront(window); }, true, 2},
            {"hidden, then another application in front", [&] {
                 panel->hide();
                 return sendProgramToBack();
             }, true, 2},
            {"a hidden panel back in front", [&] { return bringProgramToFront(window); }, true, 2},
        };
        for (const Step& step : steps) {
            SCOPED_TRACE(step.what);
            ASSERT_TRUE(step.act());
            QCoreApplication::processEvents();
            EXPECT_EQ(listening(), step.listening);
            EXPECT_EQ(heard.states.load() - announcedBefore, step.returns * family.announcedPerReturn);
            if (step.listening) {
                // The instrument waits for a calibration: Calibrate is offered (no instrument
                // answers here, so the offer is made as the panel makes it in that state).
                if (family.offersCalibrate)
                    panel->calibrateButton->setEnabled(true);
                offered.clear();
                continue;
            }
            // Nothing answers the panel's buttons meanwhile, and it offers no Calibrate that
            // nothing would answer: the page that shows the offer hears that it is withdrawn.
            panel->cancelMeasurementButton->click();
            EXPECT_EQ(cancelled.size(), 0);
            if (family.offersCalibrate) {
                EXPECT_FALSE(panel->calibrateButton->isEnabled());
                ASSERT_FALSE(offered.isEmpty()) << "the withdrawal is told";
                EXPECT_FALSE(offered.last().at(0).toBool());
            }
        }
    }
}

} // namespace
