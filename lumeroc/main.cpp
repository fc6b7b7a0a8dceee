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
    // Without TZ the C library reads /etc/localtime again for every local time it makes, and Qt
    // makes one for each file time it compares: every picture of the style sheet, checked against
    // the pixmap cache, each time a widget is styled. Naming the same zone file reads it once.
    if (!qEnvironmentVariableIsSet("TZ"))
        qputenv("TZ", ":/etc/localtime");
    return runLumeroc(argc, argv);
}
