// lumeroc-virtual-printer: the virtual lab's printer as a network device. It takes print jobs
// (PostScript or PDF) over AppSocket on the loopback interface, renders them as a printer's RIP
// would and lays the printed sheets in the lab's paper tray (README.md).

#include "PrintServer.h"

#include "Folders.h"
#include "LabPaths.h"
#include "VirtualLab.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>

#include <clocale>
#include <atomic>
#include <csignal>
#include <cstdio>

namespace {

// Set by the signal handler and handed to the server's serve call and so the one state the two
// share. It is atomic because a signal can arrive between any two instructions of the code that
// reads it.
std::atomic<bool> g_stop{false};

// Does nothing but store the flag, since little else, printing and allocating included, is allowed
// inside a signal handler.
void onSignal(int)
{
    g_stop = true;
}

// An option that was not given passes and leaves *value alone, so the caller puts the default
// there first. Text that is no whole number, or too big for an int, fails like one out of range:
// --dpi 1201 against 36 to 1200 prints the message, returns false and leaves *value unchanged.
bool positive(const QCommandLineParser& parser, const QString& name, int min, int max, int* value)
{
    if (!parser.isSet(name))
        return true;
    bool ok = false;
    const int v = parser.value(name).toInt(&ok);
    if (!ok || v < min || v > max) {
        std::fprintf(stderr, "lumeroc-virtual-printer: --%s must be %d to %d\n", qPrintable(name), min, max);
        return false;
    }
    *value = v;
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Numbers are read and written with a decimal point whatever the user's language.
    std::setlocale(LC_NUMERIC, "C");
    QCoreApplication::setApplicationName(QStringLiteral("lumeroc-virtual-printer"));
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("The virtual lab's printer: AppSocket jobs into the paper tray."));
    parser.addHelpOption();
    parser.addOptions({
        {QStringLiteral("port"), QStringLiteral("AppSocket port on 127.0.0.1 (9100)."), QStringLiteral("port")},
        {QStringLiteral("queue"), QStringLiteral("The CUPS queue that feeds the printer; its job titles name the charts."), QStringLiteral("name")},
        {QStringLiteral("paper"), QStringLiteral("The paper loaded (a paper of the lab's printer; default its first)."), QStringLiteral("name")},
        {QStringLiteral("dpi"), QStringLiteral("Resolution of the printed sheets (150)."), QStringLiteral("dpi")},
        {QStringLiteral("idle-seconds"), QStringLiteral("Seconds a job may pause before it is dropped (30)."), QStringLiteral("s")},
        {QStringLiteral("render-seconds"), QStringLiteral("Seconds a job may take to render (300)."), QStringLiteral("s")},
    });
    // Ends the program itself on --help or an unknown option, so nothing below runs then.
    parser.process(app);

    QString error;
    const auto lab = virtuallab::VirtualLab::load(virtuallab::LabPaths::labFile(), &error);
    if (!lab) {
        std::fprintf(stderr, "lumeroc-virtual-printer: %s\n", qPrintable(error));
        return 2;
    }
    virtualprinter::PrintServer::Settings settings;
    // The defaults that stay when an option is absent, such as 150 dpi and 300 s to render.
    int port = settings.port, dpi = settings.rip.dpi, idle = 30, render = int(settings.rip.timeLimit.count());
    // The checks stop at the first bad option, so one message is printed even if several are
    // wrong.
    if (!positive(parser, QStringLiteral("port"), 1, 65535, &port) || !positive(parser, QStringLiteral("dpi"), 36, 1200, &dpi)
        || !positive(parser, QStringLiteral("idle-seconds"), 1, 3600, &idle)
        || !positive(parser, QStringLiteral("render-seconds"), 1, 3600, &render))
        return 2;
    settings.port = port;
    settings.rip.dpi = dpi;
    settings.idleLimit = std::chrono::seconds(idle);
    settings.rip.timeLimit = std::chrono::seconds(render);
    settings.queue = parser.value(QStringLiteral("queue"));
    settings.paper = parser.value(QStringLiteral("paper"));
    const virtuallab::Paper* paper = lab->printer().paper(settings.paper);
    if (!paper) {
        std::fprintf(stderr, "lumeroc-virtual-printer: the lab's printer has no paper \"%s\"\n", qPrintable(settings.paper));
        return 2;
    }
    // Keeps the name of the paper that was found, as the option's text is empty when --paper was
    // not given.
    settings.paper = paper->name;
    const QString temp = os::Folders::privateTempFolder();
    if (temp.isEmpty()) {
        std::fprintf(stderr, "lumeroc-virtual-printer: no private temporary folder\n");
        return 2;
    }
    settings.workFolder = QDir(temp).filePath(QStringLiteral("virtual-printer"));
    // mkpath also succeeds when the folder is already there, so a second start passes.
    if (!QDir().mkpath(settings.workFolder)) {
        std::fprintf(stderr, "lumeroc-virtual-printer: cannot create %s\n", qPrintable(settings.workFolder));
        return 2;
    }
    // The lab's order is kept, as Rip expects process order: C, M, Y, K, then extra inks.
    QStringList colorants;
    for (const auto& colorant : lab->printer().settings().colorants)
        colorants << colorant.name;

    virtualprinter::PrintServer server(settings, lab->paperTray(), colorants);
    // Failing here exits with 1, while bad options or a failed set-up exit with 2.
    if (!server.listen(&error)) {
        std::fprintf(stderr, "lumeroc-virtual-printer: %s\n", qPrintable(error));
        return 1;
    }
    // Zeroed flags leave SA_RESTART off, so a blocking system call such as poll returns with EINTR
    // on a signal instead of carrying on.
    struct sigaction action{};
    action.sa_handler = onSignal;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
    // Without this, writing to a connection the peer has closed would end the whole program; now
    // the write fails with EPIPE.
    std::signal(SIGPIPE, SIG_IGN);
    std::printf("lumeroc-virtual-printer: listening on 127.0.0.1:%d, paper tray %s\n", server.port(),
                qPrintable(lab->paperTray().folder()));
    // Output to a pipe is held in a buffer, so a program waiting for this line would not see it
    // while the server runs.
    std::fflush(stdout);
    server.serve(g_stop);
    return 0;
}
