#include "SleepInhibitor.h"

#include <gtest/gtest.h>

namespace {

// Without a message bus (the buses below do not exist) nothing is held and the reason is told.
TEST(SleepInhibitor, WithoutABusNothingIsHeldAndTheReasonIsGiven)
{
    qputenv("DBUS_SYSTEM_BUS_ADDRESS", "unix:path=/nonexistent/system_bus_socket");
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/session_bus_socket");
    os::SleepInhibitor inhibitor;
    QString error;
    EXPECT_FALSE(inhibitor.inhibitSleep("Lumeroc Display", "test", &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(inhibitor.isSleepInhibited());
    error.clear();
    EXPECT_FALSE(inhibitor.inhibitScreenSaver("Lumeroc Display", "test", &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(inhibitor.isScreenSaverInhibited());
    inhibitor.releaseSleep();           // nothing to release: no effect
    inhibitor.releaseScreenSaver();
}

} // namespace
