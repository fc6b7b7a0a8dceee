// The sequencer's ambient light step with each instrument family's own page: "kvdd app" with the
// glimra3 and spectrel plug-ins on a private copy of the virtual lab (noise off, a room of
// 1000 lx), this process a client, under xvfb-run. A profiling run with flare compensation and no
// measured room light starts on the family's ambient page; Next stays off until the instrument is
// in its ambient light mode (the colorimeter's diffuser turned over the lens by the lab's control
// file; the spectrophotometer switched by the page, with one request), the reading's illuminance
// reaches the options and the run goes on to the flare page. Every wait is bounded.
#include "EmissionInstrument.h"
#include "InstrumentFamiliesTest.h"

#include "FullScreenStackedWidget.h"

#include "CurrentWorkflow.h"
#include "DeviceConstants.h"
#include "DeviceSettings.h"
#include "DisplayDeviceFactory.h"
#include "DisplayFlarePageView.h"
#include "DisplayMeasurementInfo.h"
#include "DisplayModelFactory.h"
#include "DisplayPageIndicator.h"
#include "DisplayProfileOptionsInfo.h"
#include "Glimra3DeviceController.h"
#include "Glimra3DisplayAmbientPageView.h"
#include "InstrumentControl.h"
#include "SpectrelDeviceController.h"
#include "SpectrelDisplayAmbientPageView.h"
#include "VirtualLab.h"

#include <QApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace TorvaneDevice;
namespace dc = DeviceConstants;

namespace {

constexpr int kWaitMs = 30000;

class AmbientStepRun : public lumeroc::test::InstrumentFamiliesTest
{
};

TEST_F(AmbientStepRun, EachFamilysAmbientPageWaitsForItsModeThenStoresTheRoomLight)
{
    struct Case {
        const char* family;
        // Puts the instrument out of its ambient mode before the run.
        std::function<void()> wrongPosition;
        // Brings it into the ambient mode while the page shows (nothing: the page asks itself).
        std::function<void()> rightPosition;
        std::function<bool(DisplayAmbientPageView*)> isFamilyPage;
    };
    const Case cases[] = {
        {"glimra3", [] { setDiffuser(false); }, [] { setDiffuser(true); },
         [](DisplayAmbientPageView* page) { return dynamic_cast<Glimra3DisplayAmbientPageView*>(page) != nullptr; }},
        {"Spectrel",
         [] {
             // From wherever the daemon's start left it: connected again, calibrated, emission mode.
             if (auto* spectrel = dynamic_cast<SpectrelDeviceController*>(
                     DeviceController::sharedControllerForDevice(dc::kKvDeviceIdentifierSpectrel)))
                 spectrel->announceConnectionState();
             ASSERT_TRUE(lumeroc::test::prepareEmissionInstrument(kWaitMs));
         },
         [] {},
         [](DisplayAmbientPageView* page) { return dynamic_cast<SpectrelDisplayAmbientPageView*>(page) != nullptr; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.family);
        const std::string family = c.family == std::string("glimra3") ? dc::kGlimra3FamilyName
                                                                         : dc::kKvDeviceIdentifierSpectrel;
        DeviceSettings::instance()->setDefaultDisplayDeviceFamily(QByteArray::fromStdString(family));
        CurrentWorkflow::set(WorkflowDisplayProfile, CurrentWorkflow::colorSpace());
        c.wrongPosition();
        DeviceController* controller = DeviceController::sharedControllerForDevice(family);
        ASSERT_NE(controller, nullptr);
        // Ready to measure, as the set-up page's instrument panel leaves it before Start. The
        // connection is seen before its state (1) is stored, and a step asked for in between goes
        // nowhere: step on only from the state a page steps from.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                if (!controller->isConnected())
                    return false;
                if (controller->state() == 1)
                    controller->updateState();
                return controller->state() == 3;
            },
            kWaitMs))
            << "connected " << controller->isConnected() << ", state " << controller->state();
        ASSERT_TRUE(QTest::qWaitFor([&] { return controller->mode() != dc::kKvDeviceModeSpotAmbientLight; }, kWaitMs))
            << "the run starts with the instrument out of its ambient mode";

        DisplayProfileOptionsInfo options;
        options.reset(1);
        options.veilmend = true;           // flare compensation on ...
        options.ambientIlluminance = -1;   // ... and no room light measured yet: the ambient step is due
        DisplayMeasurementInfo store;
        DisplayModelFactory models(&options, &store);
        DisplayDeviceFactory devices(&models);
        FullScreenStackedWidget sequencer(&options, &devices);
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                for (DeviceController* connected : devices.connectedControllers())
                    if (connected->familyName() == family)
                        return true;
                return false;
            },
            kWaitMs));
        QSignalSpy done(&sequencer, qOverload<bool>(&FullScreenStackedWidget::sgMeasurementsDone));

        sequencer.startMeasurement();
        auto* page = qobject_cast<DisplayAmbientPageView*>(sequencer.page(FullScreenPage::Ambient));
        ASSERT_NE(page, nullptr) << "the ambient step is no longer skipped";
        EXPECT_TRUE(c.isFamilyPage(page)) << "the page of the default instrument's family";
        EXPECT_TRUE(page->isVisible());
        EXPECT_FALSE(page->indicator()->nextButton()->isEnabled()) << "not in the ambient mode: Next off";
        EXPECT_FALSE(page->deviceImageLabel()->pixmap() == nullptr || page->deviceImageLabel()->pixmap()->isNull())
            << "the page shows a picture of the instrument";

        c.rightPosition();
        ASSERT_TRUE(QTest::qWaitFor([&] { return page->indicator()->nextButton()->isEnabled(); }, kWaitMs))
            << "Next follows the instrument into its ambient mode without a click";
        EXPECT_EQ(controller->mode(), dc::kKvDeviceModeSpotAmbientLight);
        if (auto* spectrel = dynamic_cast<SpectrelDisplayAmbientPageView*>(page)) {
            EXPECT_EQ(spectrel->modeRequests(), 1) << "one mode request for the showing";
        }

        page->indicator()->nextButton()->click();
        ASSERT_TRUE(QTest::qWaitFor([&] { return sequencer.page(FullScreenPage::Flare) != nullptr; }, kWaitMs))
            << page->messageText().toStdString();
        EXPECT_NEAR(options.ambientIlluminance, kRoomLux, 0.01 * kRoomLux) << "the lab's room light";
        EXPECT_FALSE(page->isVisible());
        EXPECT_TRUE(done.isEmpty()) << "the run goes on at the flare page";
        EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "no wait cursor left";

        // Back from the flare page ends the run once, with failure.
        auto* flare = qobject_cast<DisplayFlarePageView*>(sequencer.page(FullScreenPage::Flare));
        ASSERT_NE(flare, nullptr);
        flare->onPreviousPageClicked();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !done.isEmpty(); }, kWaitMs));
        EXPECT_FALSE(done.first().at(0).toBool());
        devices.forgetCurrentPage();
    }
}

} // namespace
