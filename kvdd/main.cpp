// kvdd: the device daemon. "kvdd app [debug]" serves as a console server; "kvdd -plugin <file>
// -device <path> [-sid <sid>]" is a plug-in child (started by the daemon itself, one per
// instrument); "kvdd" alone is the service role (systemd's kvdd.service), which does the same
// work as the console server and logs to kvdd.log. Anything else prints the usage and ends with
// code 2.

#include "ChildProcess.h"
#include "DeviceServer.h"
#include "DeviceServiceManager.h"
#include "Folders.h"
#include "KvHolder.h"
#include "KvObject.h"
#include "LegacyKvDHandler.h"
#include "RunLoop.h"
#include "TorvaneDevice.h"

#include <QCoreApplication>
#include <QFile>

#include <clocale>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

bool beginsWith(const char* text, const char* prefix)
{
    return std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

std::wstring wide(const char* text)
{
    std::wstring out(std::strlen(text) + 1, L'\0');
    const size_t n = std::mbstowcs(out.data(), text, out.size());
    out.resize(n == static_cast<size_t>(-1) ? 0 : n);
    return out;
}

// The plug-in child: loads the plug-in and hands control to its entry.
int runPluginChild(int argc, char** argv)
{
    KvLogSetLevel(kKvLogLevelDebug);
    // A pause before the plug-in loads, for attaching a debugger (KVDD_CHILD_START_DELAY seconds).
    double delay = 10.0;
    if (const char* d = std::getenv("KVDD_CHILD_START_DELAY"))
        delay = std::atof(d);
    if (delay > 0)
        std::this_thread::sleep_for(std::chrono::duration<double>(delay));
    // The library stays loaded for the child's life: the plug-in's code runs from it.
    KvLibraryRef library = KvLibraryCreate(KvAdopt(KvStringCreateWithCString(argv[2])).get());
    if (!library)
        return 1;
    using Entry = int (*)(int, const wchar_t**);
    auto entry = reinterpret_cast<Entry>(KvLibraryGetFunctionPtr(library, "DevicePluginEntry"));
    if (!entry)
        return 1;
    const bool haveSid = argc - 1 >= 6;
    const std::wstring device = wide(argv[4]), plugin = wide(argv[2]), sid = haveSid ? wide(argv[6]) : std::wstring();
    const wchar_t* args[4] = {device.c_str(), plugin.c_str(), haveSid ? sid.c_str() : nullptr, nullptr};
    return entry(haveSid ? 3 : 2, args);
}

// The daemon's configuration folder (whitelist.txt): /etc/kvdd for the service, the user's
// configuration folder for the console server. Never the current folder.
std::string configFolder(bool service)
{
    if (service)
        return "/etc/kvdd";
    return QFile::encodeName(os::Folders::userConfigFolder() + QStringLiteral("/kvdd")).toStdString();
}

struct Daemon
{
    DeviceServer* server = nullptr;
    DeviceServiceManager* manager = nullptr;
    std::string configFolder;
    bool service = false;
    CFRunLoopTimerRef legacyTimer = nullptr;
    LegacyKvDHandler* legacy = nullptr;
};

// Five seconds after start-up: the process watcher.
void startLegacyHandler(CFRunLoopTimerRef timer, void* info)
{
    auto* daemon = static_cast<Daemon*>(info);
    CFRunLoopTimerInvalidate(timer);
    KvLogInfo("Starting ignore handler\n");
    daemon->legacy = new LegacyKvDHandler(daemon->server, daemon->configFolder);
    daemon->legacy->start();
}

// Runs a job on the device centre's thread and waits for it.
void onCentre(void (*job)(void*), void* info)
{
    struct Call
    {
        void (*job)(void*);
        void* info;
        std::mutex lock;
        std::condition_variable done;
        bool finished = false;
    } call{job, info, {}, {}, false};
    CFRunLoopScheduleSource(KvDeviceCenterGetRunLoop(KvDeviceCenterGetDistributedCenter()), [](void* c) {
        auto* waiting = static_cast<Call*>(c);
        waiting->job(waiting->info);
        std::lock_guard<std::mutex> guard(waiting->lock);
        waiting->finished = true;
        waiting->done.notify_all();
    }, &call);
    std::unique_lock<std::mutex> guard(call.lock);
    call.done.wait(guard, [&] { return call.finished; });
}

// How long the children have to end after SIGTERM before they are killed.
constexpr int kChildEndGraceMs = 3000;

// The console server and the service: serves until SIGTERM or SIGINT, then ends every child and
// waits for them.
int runServer(int argc, char** argv, bool service)
{
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGHUP);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    signal(SIGPIPE, SIG_IGN);
    if (service)
        KvLogSetOutputFile("kvdd.log");
    // For the power watcher's D-Bus connection, which runs on a thread of its own; this thread
    // runs no Qt event loop.
    QCoreApplication application(argc, argv);
    // Numbers are read and written with a decimal point whatever the user's language.
    std::setlocale(LC_NUMERIC, "C");

    Daemon daemon;
    daemon.configFolder = configFolder(service);
    daemon.service = service;
    KvDeviceCenterRef centre = KvDeviceCenterGetDistributedCenter();
    KvDeviceCenterRegisterSourceName(centre, KvConstStringCreateWithCString(kKvDaemonSourceName));
    onCentre([](void* d) {
        auto* state = static_cast<Daemon*>(d);
        auto* loop = kv::as<kv::RunLoop>(KvDeviceCenterGetRunLoop(KvDeviceCenterGetDistributedCenter()));
        state->manager = new DeviceServiceManager(DeviceServiceManager::Options::fromEnvironment());
        // Commands that come before this process's own device centre has connected wait for it.
        DeviceServer::Options options = DeviceServer::Options::fromSettings(state->service);
        options.holdUntilOwnCentre = true;
        state->server = new DeviceServer(loop, state->manager, options);
        if (!state->server->serve(KvGetServicePort()))
            KvLogError("[kvdd] - cannot listen on port %u\n", KvGetServicePort());
        state->manager->start();
        CFRunLoopTimerContext context{0, state, nullptr, nullptr, nullptr};
        state->legacyTimer = CFRunLoopTimerCreate(5.0, 0, startLegacyHandler, &context);
        CFRunLoopAddTimer(KvDeviceCenterGetRunLoop(KvDeviceCenterGetDistributedCenter()), state->legacyTimer, "");
    }, &daemon);

    int received = 0;
    sigwait(&stopSignals, &received);
    KvLogInfo("stopping kvdd (signal %d)...\n", received);
    onCentre([](void* d) {
        auto* state = static_cast<Daemon*>(d);
        CFRunLoopTimerInvalidate(state->legacyTimer);
        CFRelease(state->legacyTimer);
        delete state->legacy;
        state->manager->stop();
    }, &daemon);
    // Its children end before it does (a service manager or a user that restarts it at once finds
    // no instrument held by an old child).
    if (!os::ChildProcess::terminateGroup(daemon.manager->childGroup(), kChildEndGraceMs))
        KvLogError("[kvdd] - a device-service child did not end\n");
    else
        KvLogInfo("kvdd stopped; its device-service children have ended\n");
    return 0;
}

constexpr int kUsageError = 2;

int usage(const char* program)
{
    std::fprintf(stderr,
                 "usage: %s              the device daemon as a service (logs to kvdd.log)\n"
                 "       %s app [debug]  the device daemon in this console (debug: log more)\n"
                 "       %s -plugin <file> -device <path> [-sid <sid>]\n"
                 "                         a plug-in child (the daemon starts these itself)\n",
                 program, program, program);
    return kUsageError;
}

} // namespace

int main(int argc, char** argv)
{
    const bool console = argc > 1 && beginsWith(argv[1], "app");
    const bool child = argc - 1 >= 4 && beginsWith(argv[1], "-plugin") && beginsWith(argv[3], "-device");
    if (argc > 1 && !console && !child)
        return usage(argv[0]);
    KvLogBuildInformationForPlatform(0);
    std::string line;
    for (int i = 0; i < argc; ++i)
        line += (i ? " " : "") + std::string(argv[i]);
    KvLogInfo("Starting up kvdd: %s\n", line.c_str());

    if (console) {
        if (argc > 2 && beginsWith(argv[2], "debug"))
            KvLogSetLevel(kKvLogLevelDebug);
        return runServer(argc, argv, false);
    }
    if (child) {
        // The plug-in instance lives until the process ends: end at once with its code.
        const int code = runPluginChild(argc, argv);
        std::fflush(nullptr);
        _exit(code);
    }
    KvLogInfo("starting up as service\n");
    return runServer(argc, argv, true);
}
