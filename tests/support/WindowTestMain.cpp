// The main of every window test program: a private home (before Qt reads any folder), the room of
// ProgramRoom, then the program's own start-up (runLumeroc, suite edition) on the test's X server.
// Once the main window is shown the tests run inside the program's event loop; then the program
// ends as it ends for a user, through its own shut-down.
#include "LumerocStartup.h"
#include "TempHome.h"
#include "WindowTest.h"

#include <QApplication>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

namespace {
lumeroc::test::ProgramRoom* g_room = nullptr;
lumeroc::test::WindowDriver* g_driver = nullptr;
} // namespace

namespace lumeroc::test {
WindowDriver& program()
{
    return *g_driver;
}
ProgramRoom& room()
{
    return *g_room;
}
// The default room; a test program defines its own with LUMEROC_WINDOW_TEST_ROOM.
__attribute__((weak)) ProgramRoom::Options roomOptions()
{
    return {};
}
} // namespace lumeroc::test

int main(int argc, char** argv)
{
    lumeroc::test::TempHome home;
    ::testing::InitGoogleTest(&argc, argv);
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        std::fprintf(stderr, "a window test needs an X server (it runs under xvfb-run)\n");
        return 1;
    }
    lumeroc::test::ProgramRoom room;
    {
        // The scheduler's tools run through Qt's process class, which wants an application object:
        // a plain one, gone before the program makes its own.
        QCoreApplication setUp(argc, argv);
        std::string error;
        if (!room.start(lumeroc::test::roomOptions(), &error)) {
            std::fprintf(stderr, "the program's room is not ready: %s\n", error.c_str());
            return 1;
        }
    }
    g_room = &room;

    int result = 1;
    StartupOptions options;
    options.onShown = [&result](MainFrame& frame) {
        QTimer::singleShot(0, &frame, [&result, &frame] {
            {
                lumeroc::test::WindowDriver driver(frame);
                g_driver = &driver;
                result = RUN_ALL_TESTS();
                g_driver = nullptr;
            }
            QApplication::quit();
        });
    };
    char edition[] = "--edition=suite";
    char* arguments[] = {argv[0], edition, nullptr};
    int count = 2;
    const int code = runLumeroc(count, arguments, options);
    g_room = nullptr;
    if (code != 0) {
        std::fprintf(stderr, "the program ended with %d\n", code);
        return code;
    }
    return result;
}
