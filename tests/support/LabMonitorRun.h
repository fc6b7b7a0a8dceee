// The set-up of the run tests that drive the lab's monitor through the hardware-calibration
// controllers: both controller kinds made by the controller table (which one a display gets follows
// the lab's monitor), and the run's options aimed at the lab's monitor as a page selects it, by the
// identity its EDID gives, for a D50 white at gamma 2.2 in the native gamut; the calibration
// library's and the monitor control's pauses skipped for the run, and all of it let go afterwards.
// For test targets that link lumeroc_display (the monitor interface among its folders). Header only.
#pragma once

#include "CorvexSDKWrapper.h"
#include "DisplayController.h"
#include "DisplayControllerTable.h"
#include "DisplayProfileOptionsInfo.h"
#include "MonitorControl.h"
#include "MonitorInterfaceController.h"
#include "Velmire.h"

#include <QList>

#include <gtest/gtest.h>

#include <string>

namespace lumeroc::test {

constexpr double kLabMonitorD50x = 0.3457, kLabMonitorD50y = 0.3585;

// Both controller kinds, made by the controller table.
inline void useBothControllerKinds()
{
    DisplayControllerTable::instance().setMakers(
        [](DisplayProfileOptionsInfo* o, const std::string& family) -> BaseDisplayController* {
            return new DisplayController(o, family);
        },
        [](DisplayProfileOptionsInfo* o, const std::string& family) -> BaseDisplayController* {
            return new WinDisplayController(o, family);
        },
        nullptr);
}

// The options aimed at the lab's monitor (the first display the engine lists): a D50 white at
// `luminance` cd/m2, gamma 2.2, the native gamut, no contrast target.
inline void aimAtLabMonitor(DisplayProfileOptionsInfo* options, double luminance)
{
    const QList<DisplayInfo> displays = CorvexSDKWrapper::instance()->getDisplayList();
    ASSERT_FALSE(displays.isEmpty());
    options->displayIndex = displays.first().displayId;
    options->displayName = displays.first().displayName;
    options->displayManufacturerId = displays.first().manufacturerId;
    options->displaySerialNumber = displays.first().serialNumber;
    options->colorSpaceType = 6;
    options->whitePointKind = 1;
    options->setCustomWhiteYxy(1.0, kLabMonitorD50x, kLabMonitorD50y);
    options->gammaType = 0;
    options->gammaValue = 2.2;
    options->luminanceChoice = 0;
    options->luminance = luminance;
    options->contrastRatioType = 0;
}

// The calibration library and the monitor control without their pauses.
inline void skipMonitorPauses()
{
    Velmire::testSetSleep([](int) {});
    monitorcontrol::setPause([](int) {});
}

// After a run: the controller table's makers, the calibration library and the pauses back as the
// program has them.
inline void releaseMonitorControl()
{
    DisplayControllerTable::instance().setMakers(nullptr, nullptr, nullptr);
    Velmire::shutDownInstance();
    Velmire::testSetSleep(nullptr);
    monitorcontrol::setPause(nullptr);
}

} // namespace lumeroc::test
