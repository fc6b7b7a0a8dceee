// The one-shot panels and the colorimeter's instruction page end to end: "kvdd app" with the
// glimra3 and spectrel plug-ins on a private copy of the virtual lab (noise off), under xvfb, this
// process a client through the device-services library. The readings are judged against values
// computed here: the lab's room illuminance with the panel's luminance rule, and the display's white
// from the lab's display model (its emission spectrum through the engine's CIE functions).
#include "ConfirmationMessage.h"
#include "Corvex.h"
#include "CurrentWorkflow.h"
#include "DeviceConstants.h"
#include "DeviceSettings.h"
#include "DisplayDeviceFactory.h"
#include "DisplayMeasurementInfo.h"
#include "DisplayModelFactory.h"
#include "DisplayProfileOptionsInfo.h"
#include "DisplaySelector.h"
#include "Glimra3Ambient.h"
#include "Glimra3DeviceController.h"
#include "Glimra3DisplayInstructionPageView.h"
#include "Glimra3SecondDisplay.h"
#include "InstrumentControl.h"
#include "InstrumentFamiliesTest.h"
#include "ReadingCounter.h"
#include "ScreenPatch.h"
#include "SpectrelDeviceController.h"
#include "SpectrelSecondDisplay.h"
#include "VirtualLab.h"
#include "WhitePatchWindow.h"
#include "WorkflowSettings.h"
#include "XYZColorValue.h"
#include "YxyColorValue.h"

#include <QApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>

using lumeroc::test::ReadingCounter;
using namespace TorvaneDevice;
namespace dc = DeviceConstants;

namespace {

// Upper limit in milliseconds for each wait. QTest::qWaitFor keeps the event loop running and
// returns as soon as its condition holds, so a passing test rarely spends this long; only a
// condition that never comes true uses it up.
constexpr int kWaitMs = 30000;

// The panel shown at its test size and reset; true once it shows the page.
template <class Panel>
bool shownAndReset(Panel& panel, QWidget* page)
{
    // The panel is made visible before reset(), and the page is then awaited rather than checked
    // at once, because it may be switched later from the event loop. A timeout returns false,
    // which the callers turn into a fatal failure.
    panel.resize(600, 500);
    panel.show();
    panel.reset();
    return QTest::qWaitFor([&] { return panel.deviceStackedWidget->currentWidget() == page; }, kWaitMs);
}

// Luminance Y with the chromaticity coordinates x and y, the form in which a reading and the
// computed white are compared.
struct Chromaticity {
    double Y, x, y;
};

// Projects XYZ onto x = X/(X+Y+Z) and y = Y/(X+Y+Z); Y passes through unchanged. Equal X, Y and Z
// give x = y = 1/3. The sum must not be zero: a pure black would give NaN for x and y, which no
// EXPECT_NEAR accepts.
Chromaticity chromaticityOf(double X, double Y, double Z)
{
    return {Y, X / (X + Y + Z), Y / (X + Y + Z)};
}

// Takes the colour at index 0 of the reading as XYZ. `out` is written only on success, so a false
// result leaves the caller's value as it was.
bool readingXyz(const KvCT::MeasuredColorValue& reading, Chromaticity& out)
{
    KvCT::ColorValue* value = nullptr;
    KvCT::XYZColorValue* xyz = nullptr;
    // The order matters: `value` is tested for null before asXYZ is called on it, and `xyz` only
    // after that call has had its chance to set it.
    if (!reading.colorValue(0, value) || !value || !value->asXYZ(xyz) || !xyz)
        return false;
    out = chromaticityOf(xyz->X(), xyz->Y(), xyz->Z());
    return true;
}

class InstrumentPanelsDaemon : public lumeroc::test::InstrumentFamiliesTest
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(model);
        // The cast yields null if the family name maps to another controller type, so the
        // assertion after it stops the test before any use of the pointer. The tests change and
        // read the instrument's key through this controller while the panels drive measurements.
        glimra3 = dynamic_cast<Glimra3DeviceController*>(DeviceController::sharedControllerForDevice(dc::kGlimra3FamilyName));
        ASSERT_NE(glimra3, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([&] { return glimra3->isConnected(); }, kWaitMs));
    }

    // The instrument's key made `key` (compared without regard to case).
    void setInstrumentKey(const std::string& key)
    {
        // The new key is not assumed to be in force when the call returns; the wait polls
        // calibrationKey() until the instrument reports it. The comparison ignores case, so a key
        // reported back as "ccfl_ips" would match "CCFL_IPS".
        glimra3->setCalibrationKey(key, false);
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return QString::fromStdString(glimra3->calibrationKey()).compare(QString::fromStdString(key),
                                                                                   Qt::CaseInsensitive) == 0; },
            kWaitMs));
    }

    // The lab display's white from its emission spectrum.
    static Chromaticity displayWhite()
    {
        // Full drive on all three channels, 255 each, is the white that the patch window shows.
        const virtuallab::Spectrum emission = model->display().emission8(255, 255, 255);
        KvColorRef xyz = KvConvertSpectralToXyz(emission.values().data(), nullptr, 0, 36, nullptr);
        double c[3] = {};
        KvColorGetCoordinates(xyz, c, nullptr);
        // The coordinates have been copied into c by now, so the colour object can be released
        // before they are used.
        KvColorRelease(xyz);
        return chromaticityOf(c[0], c[1], c[2]);
    }

    // The reading is the display's white: Y within relativeY of it, x and y within xy.
    static void expectTheWhite(const KvCT::MeasuredColorValue& reading, double relativeY, double xy)
    {
        // The void return type is needed for the ASSERT here, which leaves only this function;
        // callers wrap the call in ASSERT_NO_FATAL_FAILURE to stop as well. The Y tolerance scales
        // with the white: relativeY 0.005 on a white of 200 allows 1 either way, while xy is an
        // absolute limit.
        Chromaticity got{};
        ASSERT_TRUE(readingXyz(reading, got));
        const Chromaticity white = displayWhite();
        EXPECT_NEAR(got.Y, white.Y, relativeY * white.Y);
        EXPECT_NEAR(got.x, white.x, xy);
        EXPECT_NEAR(got.y, white.y, xy);
    }

    static QString technology() { return model->display().settings().technology; }

    // The one listed display: this X screen, with the lab display's technology.
    static void listThisScreen(const QString& key)
    {
        DisplayInfo display;
        display.displayName = QStringLiteral("Lab");
        // The name has to be that of the real screen, since the second-display panel finds its
        // display by the screen its patch window is on.
        display.deviceName = QGuiApplication::primaryScreen()->name();
        display.calibrationMatrix = key;
        DisplaySelector::instance()->setDisplays({display});
        // Selection follows the list, so that index 0 refers to the entry just set.
        DisplaySelector::instance()->setSelectedIndex(0);
    }

    static void centre(QWidget* window)
    {
        // The frame rectangle includes the window decorations, and move() also positions the
        // frame, so the two agree. A 400 by 300 frame on a 1000 by 800 screen at the origin goes
        // to 300, 250.
        QRect frame = window->frameGeometry();
        frame.moveCenter(QGuiApplication::primaryScreen()->geometry().center());
        window->move(frame.topLeft());
    }

    Glimra3DeviceController* glimra3 = nullptr;
};

TEST_F(InstrumentPanelsDaemon, ColorimeterAmbientPanelFollowsTheDiffuserAndRecommendsTheLuminance)
{
    setDiffuser(false);
    Glimra3Ambient panel(false, false);
    // The spy is connected before the panel is shown and reset, so a mode change reported during
    // that step is counted too.
    QSignalSpy modes(&panel, &DeviceDisplayMeasurementBase::sgDeviceModeChanged);
    ASSERT_TRUE(shownAndReset(panel, panel.measurementPage));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !modes.isEmpty(); }, kWaitMs));
    EXPECT_EQ(panel.ambientMeasureInstructionsLabel->text(),
              QStringLiteral("Ambient diffuser is not covering the lens. Please rotate."));
    EXPECT_FALSE(panel.measureButton->isEnabled()) << "no ambient reading with the diffuser off the lens";

    setDiffuser(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return panel.measureButton->isEnabled(); }, kWaitMs))
        << "turning the diffuser over the lens enables Measure without a click";
    EXPECT_TRUE(panel.ambientMeasureInstructionsLabel->text().startsWith(QStringLiteral("Place your instrument")));
    panel.measureButton->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return panel.isMeasurementValid(); }, kWaitMs));
    // Starts at a value no illuminance can have, so an output left unwritten fails the comparison
    // below.
    double lux = -1;
    ASSERT_TRUE(panel.reading().lux(lux));
    EXPECT_NEAR(lux, kRoomLux, 0.01 * kRoomLux);
    KvCT::ColorValue* value = nullptr;
    KvCT::YxyColorValue* yxy = nullptr;
    // The recommended luminance is read from index 4 as Yxy, apart from the lux value. Each &&
    // guards the next step against a null pointer.
    ASSERT_TRUE(panel.reading().colorValue(4, value) && value && value->asYxy(yxy) && yxy);
    // With 1000 lux, 1000 * 0.75 * 0.13 gives 97.5, and adding 40 gives 137.5, above the floor of
    // 80. The floor would only take over below about 410 lux. The 1% tolerance is then 1.375.
    const double expected = std::max(80.0, kRoomLux * 0.75 * 0.13 + 40.0);   // 137.5 cd/m2
    EXPECT_NEAR(yxy->Y(), expected, 0.01 * expected);
    EXPECT_EQ(panel.measurementStackedWidget->currentWidget(), panel.shoeSolePage);
    EXPECT_TRUE(panel.keepMeasurementButton->isEnabled());
    panel.disconnectDevice();
    setDiffuser(false);
}

TEST_F(InstrumentPanelsDaemon, ColorimeterSecondDisplayTakesTheDisplaysKeyThenMeasuresItsWhite)
{
    setDiffuser(false);
    listThisScreen(technology());
    // The instrument starts on a key of its own, so the check after the measurement can show that
    // the panel replaced it. That holds only while technology() is a different key.
    setInstrumentKey("CCFL_IPS");
    Glimra3SecondDisplay panel(false, true);
    ASSERT_TRUE(shownAndReset(panel, panel.measurementPage));
    EXPECT_FALSE(panel.measureButton->isEnabled()) << "no white patch window yet";
    panel.whitePatchButton->click();
    ASSERT_NE(panel.whitePatchWindow(), nullptr);
    EXPECT_TRUE(panel.measureButton->isEnabled());
    centre(panel.whitePatchWindow());
    // Waits until white is really on the screen at its centre, where the window was just moved;
    // measuring earlier could catch what was there before.
    ASSERT_TRUE(lumeroc::test::ScreenPatch::waitForCentre(Qt::white));
    EXPECT_EQ(panel.wantedCalibrationKey(), technology()) << "the display found by the window's screen name";

    ReadingCounter counter;
    glimra3->addListener(&counter);
    panel.measureButton->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return panel.isMeasurementValid(); }, kWaitMs));
    glimra3->removeListener(&counter);
    EXPECT_EQ(counter.readings.load(), 1) << "the key, then one measurement";
    EXPECT_EQ(QString::fromStdString(glimra3->calibrationKey()).compare(technology(), Qt::CaseInsensitive), 0);
    ASSERT_NO_FATAL_FAILURE(expectTheWhite(panel.reading(), 0.005, 0.002));

    // Closing the window takes Measure away again; reopening reuses the window.
    WhitePatchWindow* window = panel.whitePatchWindow();
    // The pointer was saved first, so that after reopening the test can tell the same window from
    // a new one.
    window->reject();
    EXPECT_FALSE(panel.measureButton->isEnabled());
    panel.whitePatchButton->click();
    EXPECT_EQ(panel.whitePatchWindow(), window);
    panel.disconnectDevice();
}

TEST_F(InstrumentPanelsDaemon, ColorimeterInstructionPageSendsTheDisplaysKeyThenOneMeasure)
{
    setDiffuser(false);
    // Decides which instruction page the factory hands out; the cast inside the loop confirms that
    // it is the colorimeter's.
    DeviceSettings::instance()->setDefaultDisplayDeviceFamily(QByteArray::fromStdString(dc::kGlimra3FamilyName));
    CurrentWorkflow::set(WorkflowDisplayProfile, CurrentWorkflow::colorSpace());
    // The resting-flat message was answered for good before.
    ConfirmationMessage answered(QMessageBox::Information, QStringLiteral("Lumeroc"),
                                 QString::fromLatin1(Glimra3DisplayInstructionPageView::kRestingFlatText),
                                 QStringLiteral("Don't show me this message again."), QMessageBox::Ok, nullptr);
    answered.storeAnswer(QMessageBox::Ok);

    DisplayProfileOptionsInfo options;
    options.reset(1);
    DisplayMeasurementInfo store;
    // Each object takes pointers to those declared before it, so this declaration order also
    // ensures that they are destroyed after their users.
    DisplayModelFactory models(&options, &store);
    DisplayDeviceFactory devices(&models);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !devices.connectedControllers().isEmpty(); }, kWaitMs));

    struct Case {
        const char* name;
        bool displayChosen;
        QString expectedKey;
    };
    const Case cases[] = {
        {"the display's key is sent first", true, technology()},
        {"no display chosen: no empty key, the instrument keeps its own", false, QStringLiteral("CCFL_IPS")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        listThisScreen(technology());
        // listThisScreen has just selected index 0; -1 undoes the choice while the display stays
        // in the list.
        if (!c.displayChosen)
            DisplaySelector::instance()->setSelectedIndex(-1);
        // Repeated for each case because the first one leaves the display's key on the instrument.
        // The first case must then go from CCFL_IPS to technology(), and the second must stay on
        // CCFL_IPS.
        setInstrumentKey("CCFL_IPS");
        DisplayInstructionPageView* page = devices.instructionPageView();
        ASSERT_NE(dynamic_cast<Glimra3DisplayInstructionPageView*>(page), nullptr);
        // The signal is overloaded, so QOverload picks the variant whose first argument is the
        // page action checked below. A new spy for each case keeps an earlier move from satisfying
        // the wait.
        QSignalSpy moved(page, QOverload<int, eWorkflowType>::of(&DisplayInstructionPageView::sgChangePage));
        page->showPage(PageActionNext);
        ASSERT_TRUE(QTest::qWaitFor([&] { return page->nextButton()->isEnabled(); }, kWaitMs))
            << "diffuser at the rear and the resting-flat answer stored";
        ReadingCounter counter;
        glimra3->addListener(&counter);
        page->nextButton()->click();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !moved.isEmpty(); }, kWaitMs));
        glimra3->removeListener(&counter);
        EXPECT_EQ(moved.first().at(0).toInt(), int(PageActionNext)) << "the instrument was found on the screen";
        EXPECT_EQ(counter.readings.load(), 2) << "black and white, one measurement each";
        EXPECT_EQ(QString::fromStdString(glimra3->calibrationKey()).compare(c.expectedKey, Qt::CaseInsensitive), 0)
            << glimra3->calibrationKey();
        page->hidePage();
        // Done after hiding the page, so the next case asks the factory for its page without the
        // current one still being remembered.
        devices.forgetCurrentPage();
    }
}

TEST_F(InstrumentPanelsDaemon, SpectrophotometerSecondDisplayCalibratesAndMeasuresTheWhite)
{
    auto* spectrel = dynamic_cast<SpectrelDeviceController*>(
        DeviceController::sharedControllerForDevice(dc::kKvDeviceIdentifierSpectrel));
    ASSERT_NE(spectrel, nullptr);
    SpectrelSecondDisplay panel(false, true);
    // Unlike the colorimeter panels, this one opens on its calibration page and reaches the
    // measurement page only once calibration has finished.
    ASSERT_TRUE(shownAndReset(panel, panel.calibrationPage));
    EXPECT_EQ(panel.calibrationStackedWidget->currentWidget(), panel.secondDisplayPage);
    panel.calibrateButton->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return panel.deviceStackedWidget->currentWidget() == panel.measurementPage; },
                                kWaitMs));
    EXPECT_EQ(panel.measurementStackedWidget->currentWidget(), panel.secondDisplayMeasurePage);
    // Qt returns null when no override cursor is set, so a busy cursor left over from calibration
    // would fail here.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    panel.whitePatchButton->click();
    centre(panel.whitePatchWindow());
    ASSERT_TRUE(lumeroc::test::ScreenPatch::waitForCentre(Qt::white));
    ASSERT_TRUE(panel.measureButton->isEnabled());
    panel.measureButton->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return panel.isMeasurementValid(); }, kWaitMs));
    // The limits are wider than for the colorimeter: 1% instead of 0.5% in Y, and 0.003 instead of
    // 0.002 in x and y.
    ASSERT_NO_FATAL_FAILURE(expectTheWhite(panel.reading(), 0.01, 0.003));
    panel.disconnectDevice();
}

} // namespace
