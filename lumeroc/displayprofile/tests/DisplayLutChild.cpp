// A stand-in for the program during a measurement run, for the LUT restore test: it keeps the video
// LUTs of the display named on its command line, loads other LUTs as a run would, prints "ready" and
// waits in its event loop. "quit" on its standard input ends it the ordinary way; SIGTERM ends it
// through the termination watch. Either way the kept LUTs must be back when it has gone.
#include "DisplayLutRestore.h"
#include "DisplayProfileUtil.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <cstdio>
#include <unistd.h>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2)
        return 2;
    const int display = QString::fromLocal8Bit(argv[1]).toInt();
    DisplayLutKeeper keeper;
    if (!keeper.keep(display))
        return 3;
    QVector<unsigned short> run(DisplayProfileUtil::kLutEntries);
    for (int i = 0; i < run.size(); ++i)
        run[i] = static_cast<unsigned short>((255 - i % 256) * 257);
    if (!DisplayProfileUtil::setLuts(display, run))
        return 4;
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [&] {
        char line[64] = {};
        const ssize_t n = ::read(STDIN_FILENO, line, sizeof line - 1);
        if (n <= 0 || QByteArray(line).startsWith("quit"))
            QCoreApplication::quit();
    });
    std::printf("ready\n");
    std::fflush(stdout);
    return app.exec();
}
