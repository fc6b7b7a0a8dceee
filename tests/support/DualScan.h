// The two passes of a dual scan, waited for as the operator waits for the instrument's light. The
// controller's scanning direction is the one the daemon last reported: right after a row is stored
// it still reads backward until the page's turn back to forward comes back, so a first pass waits
// for forward, and a second for backward, which the page sets only once it has taken the first.
// Header only.
#pragma once

#include "SpectrelGen2DeviceController.h"

#include <QTest>

namespace lumeroc::test {

enum class ScanPass { Forward = 1, Backward = 2 };

inline bool waitForPass(TorvaneDevice::SpectrelGen2DeviceController& controller, ScanPass pass, int limitMs)
{
    return QTest::qWaitFor([&] { return controller.scanningDirection() == int(pass); }, limitMs);
}

} // namespace lumeroc::test
