// Lumeroc: the program's entry point. Everything it does is in runLumeroc (LumerocStartup.h).
#include "LumerocStartup.h"

#include <QtGlobal>

#include <cstdio>

int main(int argc, char** argv)
{
    // Qt ends the process with an abort when no display answers: say what is needed instead.
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if ((platform.isEmpty() || platform == "xcb") && qEnvironmentVariableIsEmpty("DISPLAY")) {
        std::fprintf(stderr, "Lumeroc needs an X display. Start it on the desktop, or without one as "
                             "`xvfb-run scripts/run`.\n");
        return 1;
    }
    return runLumeroc(argc, argv);
}
