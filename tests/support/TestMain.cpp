// The main of every test program: one temporary home for the whole run (made before Qt reads any
// folder), then a QApplication on the offscreen platform unless the test runs under a real X server.
#include "GlDriverKeeper.h"
#include "TempHome.h"

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    lumeroc::test::TempHome home;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // LeakSanitizer and Mesa's unloading: see GlDriverKeeper.h.
    if (os::usesXDisplay())
        os::keepGlDriverLoaded();
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    QApplication::setOrganizationName("Lumeroc");
    QApplication::setApplicationName("Lumeroc Display");
    const int result = RUN_ALL_TESTS();
    return result;
}
