// The daemon as a program: "kvdd app" with the tests' plug-in in the plug-in folder beside a copy of
// the executable, on a free loopback port, in the test's temporary home, with the project's virtual
// lab. This process is a client of it.

#include "DaemonProcess.h"
#include "KvHolder.h"
#include "TorvaneDevice.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

const char* kPath = "\\\\?\\usb#vid_7e57&pid_0601#SP2-1001#{virtuallab}";
const char* kName = "TestInstrument";

KvStringRef str(const char* text)
{
    return KvConstStringCreateWithCString(text);
}

std::string text(KvStringRef s)
{
    return s ? KvStringGetCString(s) : "";
}

// An Echo's many arguments "argument0=x", "argument1=x", ... after its "Code": the names own the
// texts the arguments point at.
struct ManyArguments
{
    std::vector<std::string> names;
    std::vector<std::pair<const char*, const char*>> arguments;

    ManyArguments(int count, const char* code)
    {
        for (int i = 0; i < count; ++i)
            names.push_back("argument" + std::to_string(i));
        arguments.emplace_back("Code", code);
        for (const std::string& n : names)
            arguments.emplace_back(n.c_str(), "x");
    }
};

using lumeroc::test::DaemonProcess;

struct Seen
{
    std::mutex lock;
    std::condition_variable changed;
    std::vector<std::pair<std::string, int>> responses;   // command name, code
    std::vector<std::string> lastArguments;               // "key=value" of the last response's command
    std::vector<int> events;                              // device events of the instrument
    int goneLaunchError = 0;                              // "LastLaunchErrorCode" of the last close
    bool lastHadSet = false;

    bool waitFor(const std::function<bool()>& condition, double seconds = 30)
    {
        std::unique_lock<std::mutex> guard(lock);
        return changed.wait_for(guard, std::chrono::duration<double>(seconds), condition);
    }
};

Seen seen;

class Daemon : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // A copy of kvdd with the tests' plug-in as its only plug-in.
        daemon = std::make_unique<DaemonProcess>(QStringLiteral(KVDD_PATH));
        daemon->addPlugin(QStringLiteral(TEST_PLUGIN_PATH), QStringLiteral("testinstrument.kvdevice"));
        // Short time limits: a child that does not answer is ended at once, so the tests wait for
        // what happens, not for the daemon's clock. A crashed plug-in is matched again after 2 s,
        // long enough for commands sent on hearing of the crash to arrive before.
        // A plug-in child that gets SIGSEGV ends at once, as in a build without sanitizers (whose
        // handler would first write its report).
        auto withoutSegvHandler = [](const char* variable) {
            const char* options = std::getenv(variable);
            return std::string(options ? options : "") + ":handle_segv=0";
        };
        std::string failure;
        ASSERT_TRUE(daemon->start({{"KVDD_DEATH_WATCH_TIMEOUT", "0.5"},
                                   {"KVDD_RESTART_DELAY", "2"},
                                   {"ASAN_OPTIONS", withoutSegvHandler("ASAN_OPTIONS")},
                                   {"TSAN_OPTIONS", withoutSegvHandler("TSAN_OPTIONS")}},
                                  &failure))
            << failure;

        KvDeviceCenterRef centre = KvDeviceCenterGetDistributedCenter();
        KvDeviceCenterRegisterSourceName(centre, str("daemon-test"));
        KvDeviceCenterRegisterDeviceObserver(centre, &seen, str(kName), [](void*, KvDeviceRef device, int kind) {
            if (text(KvDeviceGetPath(device)) != kPath)
                return;
            std::lock_guard<std::mutex> guard(seen.lock);
            seen.events.push_back(kind);
            if (kind == kKvDeviceEventGone)
                seen.goneLaunchError = KvStringGetIntValue(KvDeviceGetAttribute(device, str("LastLaunchErrorCode")));
            seen.changed.notify_all();
        });
        KvDeviceCenterRegisterCommandResponseObserver(centre, &seen, str(kName), [](void*, KvDeviceCommandResponseRef r) {
            const auto command = KvAdopt(KvDeviceCommandResponseCopyCommand(r));
            std::lock_guard<std::mutex> guard(seen.lock);
            seen.responses.emplace_back(text(KvDeviceCommandGetCommandName(command.get())), KvDeviceCommandResponseGetCode(r));
            if (text(KvDeviceCommandGetCommandName(command.get())) != "Quit") {
                KvDictionaryRef arguments = KvDeviceCommandGetArguments(command.get());
                seen.lastArguments.clear();
                for (size_t i = 0; i < KvDictionaryGetCount(arguments); ++i) {
                    KvStringRef key = KvDictionaryGetKeyAtIndex(arguments, i);
                    KvTypeRef value = KvDictionaryGetObjectForKey(arguments, key);
                    seen.lastArguments.push_back(text(key) + "="
                                                 + (KvGetTypeID(value) == KvStringGetTypeID() ? text((KvStringRef)value) : "?"));
                }
            }
            if (text(KvDeviceCommandGetCommandName(command.get())) != "Quit")
                seen.lastHadSet = KvDeviceCommandResponseContainsMeasurementSet(r);
            seen.changed.notify_all();
        }, 0);

        // Commands reach the daemon once both its own centre and ours have connected to it; until
        // then they are lost. A poll that the daemon hears makes it post the instrument's status.
        ASSERT_TRUE(daemon->waitForDevices({kPath})) << "the daemon did not hear this process";
    }

    static void TearDownTestSuite()
    {
        // A repeated run registers them again.
        KvDeviceCenterRef centre = KvDeviceCenterGetDistributedCenter();
        KvDeviceCenterUnregisterDeviceObserver(centre, &seen, str(kName));
        KvDeviceCenterUnregisterCommandResponseObserver(centre, &seen, str(kName));
        // Ending the daemon (SIGTERM) ends its children, and it waits for them: none is left
        // when it has exited.
        if (daemon && daemon->pid() > 0) {
            EXPECT_EQ(daemon->stop(), 0);
            if (lastChild > 0) {
                EXPECT_TRUE(DaemonProcess::waitForEnd(lastChild, std::chrono::milliseconds(0)))
                    << "the child " << lastChild << " outlived the daemon";
            }
        }
        daemon.reset();
    }

    static size_t responseCount()
    {
        std::lock_guard<std::mutex> guard(seen.lock);
        return seen.responses.size();
    }

    // Sends a command to the instrument without waiting.
    static void post(const char* name, const std::vector<std::pair<const char*, const char*>>& arguments = {})
    {
        const auto command = KvAdopt(KvDeviceCommandCreate(str(name)));
        KvDeviceCommandSetDeviceName(command.get(), str(kName));
        KvDeviceCommandSetDevicePath(command.get(), str(kPath));
        for (auto& [k, v] : arguments)
            KvDeviceCommandSetArgument(command.get(), str(k), str(v));
        __KvDeviceCenterSendCommand(KvDeviceCenterGetDistributedCenter(), command.get());
    }

    // Sends a command to the instrument and returns the code of its one response (or 9999).
    static int send(const char* name, std::vector<std::pair<const char*, const char*>> arguments = {})
    {
        const size_t before = responseCount();
        post(name, arguments);
        // "Quit" is always answered 0: everything up to its answer belongs to the command.
        const auto probe = KvAdopt(KvDeviceCommandCreate(str("Quit")));
        KvDeviceCommandSetDeviceName(probe.get(), str(kName));
        KvDeviceCommandSetDevicePath(probe.get(), str(kPath));
        if (!seen.waitFor([&] { return seen.responses.size() > before; }, 40))
            return 9999;
        __KvDeviceCenterSendCommand(KvDeviceCenterGetDistributedCenter(), probe.get());
        seen.waitFor([&] { return !seen.responses.empty() && seen.responses.back().first == "Quit"; });
        std::lock_guard<std::mutex> guard(seen.lock);
        std::string heard;
        for (size_t i = before; i < seen.responses.size(); ++i)
            heard += " " + seen.responses[i].first + "=" + std::to_string(seen.responses[i].second);
        EXPECT_EQ(seen.responses.size(), before + 2) << name << ": one response per command; heard" << heard;
        return seen.responses[before].second;
    }

    // The code of the first response to `name` after the first `from` responses, once it has
    // come within `seconds`; 9999 when it did not.
    static int answerTo(const std::string& name, size_t from, double seconds = 30)
    {
        int code = 9999;
        seen.waitFor([&] {
            for (size_t i = from; i < seen.responses.size(); ++i)
                if (seen.responses[i].first == name) {
                    code = seen.responses[i].second;
                    return true;
                }
            return false;
        }, seconds);
        return code;
    }

    // Makes the child crash ("Crash") and waits until the instrument is reported closed.
    static bool crashAndWaitForTheClose()
    {
        size_t before;
        {
            std::lock_guard<std::mutex> guard(seen.lock);
            before = seen.events.size();
        }
        post("Crash");
        return seen.waitFor([&] {
            for (size_t i = before; i < seen.events.size(); ++i)
                if (seen.events[i] == kKvDeviceEventGone)
                    return true;
            return false;
        });
    }

    static pid_t childPid()
    {
        return device() ? KvStringGetIntValue(KvDeviceGetAttribute(device(), str("DeviceProcessPID"))) : 0;
    }

    static KvDeviceRef device()
    {
        return KvDeviceCenterGetDeviceByPath(KvDeviceCenterGetDistributedCenter(), str(kPath));
    }

    static std::unique_ptr<DaemonProcess> daemon;
    static pid_t lastChild;   // the plug-in child the end of the daemon must end
};

std::unique_ptr<DaemonProcess> Daemon::daemon;
pid_t Daemon::lastChild = 0;

TEST_F(Daemon, AChildThatCannotConnectItsInstrumentIsAFailedLaunch)
{
    const char* path = "\\\\?\\usb#vid_7e57&pid_0602#KT-2001#{virtuallab}";
    std::mutex lock;
    std::condition_variable changed;
    int code = 0;
    KvDeviceCenterRef centre = KvDeviceCenterGetDistributedCenter();
    struct Context
    {
        std::mutex* lock;
        std::condition_variable* changed;
        int* code;
    } context{&lock, &changed, &code};
    KvDeviceCenterRegisterCommandResponseObserver(centre, &context, str("TestBroken"), [](void* c, KvDeviceCommandResponseRef r) {
        auto* ctx = static_cast<Context*>(c);
        std::lock_guard<std::mutex> guard(*ctx->lock);
        *ctx->code = KvDeviceCommandResponseGetCode(r);
        ctx->changed->notify_all();
    }, 0);
    const auto command = KvAdopt(KvDeviceCommandCreate(str("Measure")));
    KvDeviceCommandSetDeviceName(command.get(), str("TestBroken"));
    KvDeviceCommandSetDevicePath(command.get(), str(path));
    __KvDeviceCenterSendCommand(centre, command.get());
    std::unique_lock<std::mutex> guard(lock);
    const bool answered = changed.wait_for(guard, std::chrono::seconds(30), [&] { return code != 0; });
    ASSERT_TRUE(answered);
    EXPECT_EQ(code, 23) << "device not available";
    guard.unlock();
    KvDeviceCenterUnregisterCommandResponseObserver(centre, &context, str("TestBroken"));
}

TEST_F(Daemon, ServesTheTestPluginFromTheFirstCommandToTheEnd)
{
    // The instrument appears as a proxy before any plug-in code runs; "poll" asks for its status.
    KvDeviceCenterRef centre = KvDeviceCenterGetDistributedCenter();
    // The centre connects on its own thread; until then a poll only reaches this process.
    bool appeared = false;
    for (int i = 0; i < 60 && !appeared; ++i) {
        __KvDeviceCenterSendCommand(centre, KvDeviceCommandWithName(str("poll")));
        appeared = seen.waitFor([] { return !seen.events.empty(); }, 1);
    }
    ASSERT_TRUE(appeared) << "the ghost of the lab's free instrument";
    ASSERT_NE(device(), nullptr);
    EXPECT_TRUE(KvDeviceGetProxy(device()));
    const std::string sid = text(KvDeviceGetAttribute(device(), str("_sid_")));
    EXPECT_EQ(sid.size(), 36u) << "a UUID";
    EXPECT_EQ(KvDeviceCenterGetDeviceByPath(KvDeviceCenterGetDistributedCenter(),
                                            str("\\\\?\\usb#vid_7e57&pid_0601#SP2-1002#{virtuallab}")),
              nullptr) << "the instrument seated in the scanning table gets no instance";

    // The first real command starts the child and is answered by it.
    EXPECT_EQ(send("Measure"), 0);
    EXPECT_TRUE(seen.lastHadSet);
    ASSERT_TRUE(seen.waitFor([] { return device() && !KvDeviceGetProxy(device()); }));
    const pid_t child = KvStringGetIntValue(KvDeviceGetAttribute(device(), str("DeviceProcessPID")));
    EXPECT_GT(child, 0);
    EXPECT_NE(child, daemon->pid());
    EXPECT_EQ(text(KvDeviceGetAttribute(device(), str("_sid_"))), sid) << "the child got the sid on its command line";
    EXPECT_EQ(send("GetCommands"), 0);
    EXPECT_EQ(send("Echo", {{"Code", "6"}}), 6);
    {
        // A command of 80,000 arguments (about 1 MB) is decoded by the daemon and the child in
        // linear time and answered like any other; its answer reaches this client with the
        // command whole, every argument in its place.
        const ManyArguments many(80000, "6");
        EXPECT_EQ(send("Echo", many.arguments), 6);
        std::vector<std::string> expected{std::string("Device=") + kName, "Code=6"};
        for (const std::string& n : many.names)
            expected.push_back(n + "=x");
        std::lock_guard<std::mutex> guard(seen.lock);
        EXPECT_TRUE(seen.lastArguments == expected) << seen.lastArguments.size() << " arguments came back";
    }

    // Another client's lock refuses our Measure until that client disconnects.
    int toClient[2], fromClient[2];
    ASSERT_EQ(pipe(toClient), 0);
    ASSERT_EQ(pipe(fromClient), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, toClient[0], 0);
    posix_spawn_file_actions_adddup2(&actions, fromClient[1], 1);
    posix_spawn_file_actions_addclose(&actions, toClient[1]);
    posix_spawn_file_actions_addclose(&actions, fromClient[0]);
    pid_t client = 0;
    char* argv[] = {const_cast<char*>(LOCKING_CLIENT_PATH), const_cast<char*>(kName), const_cast<char*>(kPath), nullptr};
    ASSERT_EQ(posix_spawn(&client, LOCKING_CLIENT_PATH, &actions, nullptr, argv, environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    close(toClient[0]);
    close(fromClient[1]);
    char answer[32] = {};
    ASSERT_GT(read(fromClient[0], answer, sizeof answer - 1), 0);
    EXPECT_STREQ(answer, "locked\n");
    EXPECT_EQ(send("Measure"), -1022);
    EXPECT_EQ(send("Measure", {{"source", "hardware"}}), -1022) << "no client passes the lock as the button";
    close(toClient[1]);
    waitpid(client, nullptr, 0);
    close(fromClient[0]);
    ASSERT_TRUE(seen.waitFor([] { return device() && KvDeviceGetLockHolder(device()) == nullptr; })) << "lock freed";
    EXPECT_EQ(send("Measure"), 0);

    // A crashing plug-in is reported as a closed device; the daemon serves on.
    ASSERT_TRUE(crashAndWaitForTheClose()) << "closed";
    ASSERT_TRUE(seen.waitFor([] { return device() && KvDeviceGetProxy(device()); })) << "a ghost again";
    // A new child answers; a command sent while it is still starting is held for it, not lost.
    const size_t sent = responseCount();
    post("Measure");
    post("Echo", {{"Code", "6"}});
    ASSERT_TRUE(seen.waitFor([&] { return seen.responses.size() >= sent + 2; })) << "both commands answered";
    {
        std::lock_guard<std::mutex> guard(seen.lock);
        EXPECT_EQ(seen.responses[sent], std::make_pair(std::string("Measure"), 0));
        EXPECT_EQ(seen.responses[sent + 1], std::make_pair(std::string("Echo"), 6));
    }
    const pid_t second = KvStringGetIntValue(KvDeviceGetAttribute(device(), str("DeviceProcessPID")));
    EXPECT_NE(second, child);

    // The end of the daemon, which must end this child too, comes when the suite ends: the
    // other tests of the suite need the daemon, whatever order they run in.
    lastChild = second;
}

// A child that crashes in the middle of a Measure: the daemon answers the Measure with the crash
// code (128 + the signal, as the child's exit code reads) at once, records it as the instance's
// last launch error code (published with the close), and the relaunched instrument serves again.
TEST_F(Daemon, AChildThatCrashesInMeasureAnswersTheMeasureWithItsCode)
{
    size_t from = responseCount();
    post("Measure");
    ASSERT_EQ(answerTo("Measure", from), 0) << "the child is up";
    ASSERT_TRUE(seen.waitFor([] { return device() && !KvDeviceGetProxy(device()); }));
    const pid_t child = childPid();
    ASSERT_GT(child, 0);
    // An answered command is no longer in flight, also one whose arguments are many (the daemon
    // reads only which command each relayed answer answers): the crash answers the Measure alone.
    {
        const ManyArguments many(20000, "4");
        ASSERT_EQ(send("Echo", many.arguments), 4);
    }
    ASSERT_EQ(send("SetAttribute", {{"key", "HangInMeasure"}, {"value", "yes"}}), 0);

    from = responseCount();
    const size_t crashed = from;
    post("Measure");
    ASSERT_TRUE(seen.waitFor([] {
        return device() && text(KvDeviceGetAttribute(device(), str("InMeasure"))) == "yes";
    })) << "the child is inside the measurement";
    ASSERT_EQ(kill(child, SIGSEGV), 0);
    const int code = answerTo("Measure", from, 1.0);
    EXPECT_EQ(code, 128 + SIGSEGV) << "the Measure in flight is answered within a second";
    ASSERT_TRUE(seen.waitFor([] { return device() && KvDeviceGetProxy(device()); })) << "a ghost again";
    {
        std::lock_guard<std::mutex> guard(seen.lock);
        EXPECT_EQ(seen.goneLaunchError, 128 + SIGSEGV) << "the crash is the instance's last launch error code";
    }

    // The relaunched instrument is calibrated and measures.
    from = responseCount();
    post("Calibrate");
    EXPECT_EQ(answerTo("Calibrate", from), 0);
    {
        std::lock_guard<std::mutex> guard(seen.lock);
        std::string heard;
        for (size_t i = crashed; i < seen.responses.size(); ++i)
            heard += " " + seen.responses[i].first + "=" + std::to_string(seen.responses[i].second);
        EXPECT_EQ(heard, " Measure=" + std::to_string(128 + SIGSEGV) + " Calibrate=0")
            << "only the command in flight is answered at the crash";
    }
    from = responseCount();
    post("Measure");
    EXPECT_EQ(answerTo("Measure", from), 0);
    EXPECT_TRUE(seen.lastHadSet);
    const pid_t relaunched = childPid();
    EXPECT_NE(relaunched, child);

    // Leave a ghost, as the other tests of the suite expect to find.
    ASSERT_GT(relaunched, 0);
    ASSERT_EQ(kill(relaunched, SIGKILL), 0);
    ASSERT_TRUE(seen.waitFor([] { return device() && KvDeviceGetProxy(device()); }));
}

// Commands sent between a crash and the relaunch (the daemon's restart delay) are held for the new
// child, in their order; beyond the bound they are answered 23 at once. None goes unanswered.
TEST_F(Daemon, CommandsDuringTheRestartAfterACrashAreHeldForTheNewChild)
{
    ASSERT_EQ(send("Echo", {{"Code", "0"}}), 0) << "the child is up";
    ASSERT_TRUE(seen.waitFor([] { return device() && !KvDeviceGetProxy(device()); }));
    const pid_t child = childPid();
    ASSERT_TRUE(crashAndWaitForTheClose()) << "closed";

    const size_t from = responseCount();
    const int sent = 18;
    for (int code = 1; code <= sent; ++code)
        post("Echo", {{"Code", std::to_string(code).c_str()}});
    ASSERT_TRUE(seen.waitFor([&] { return seen.responses.size() >= from + sent; })) << "every command is answered";
    std::vector<int> relaunched, refused;
    {
        std::lock_guard<std::mutex> guard(seen.lock);
        for (size_t i = from; i < seen.responses.size(); ++i) {
            ASSERT_EQ(seen.responses[i].first, "Echo");
            (seen.responses[i].second == 23 ? refused : relaunched).push_back(seen.responses[i].second);
        }
    }
    std::vector<int> expected;
    for (int code = 1; code <= 16; ++code)
        expected.push_back(code);
    EXPECT_EQ(relaunched, expected) << "the first 16, in order, by the new child";
    EXPECT_EQ(refused.size(), size_t(sent - 16)) << "the rest at once";
    EXPECT_NE(childPid(), child);
    lastChild = childPid();
}

// A client that sends commands as fast as it can (a fast instrument read back to back) stays under
// the daemon's limit of 51 a second: every command is answered, in order, and none is dropped into
// the daemon's half-minute pause.
TEST_F(Daemon, CommandsSentBackToBackAreAllAnsweredInOrder)
{
    ASSERT_EQ(send("Echo", {{"Code", "0"}}), 0) << "the child is up";
    const size_t from = responseCount();
    const int sent = 160;
    for (int code = 1; code <= sent; ++code)
        post("Echo", {{"Code", std::to_string(code).c_str()}});
    ASSERT_TRUE(seen.waitFor([&] { return seen.responses.size() >= from + sent; }, 20))
        << "answered: " << responseCount() - from << " of " << sent;
    std::lock_guard<std::mutex> guard(seen.lock);
    for (int code = 1; code <= sent; ++code)
        EXPECT_EQ(seen.responses[from + size_t(code) - 1], std::make_pair(std::string("Echo"), code));
}

// Only the three forms of the command line start anything: every other argument prints the usage
// and ends with code 2, rather than starting the service role unasked.
TEST(DaemonCommandLine, AnUnknownArgumentPrintsTheUsage)
{
    const QStringList cases[] = {
        {QStringLiteral("--help")},
        {QStringLiteral("-h")},
        {QStringLiteral("serve")},
        {QStringLiteral("-plugin"), QStringLiteral("file.kvdevice")},
    };
    for (const QStringList& arguments : cases) {
        SCOPED_TRACE(arguments.join(QLatin1Char(' ')).toStdString());
        QProcess kvdd;
        kvdd.start(QStringLiteral(KVDD_PATH), arguments);
        ASSERT_TRUE(kvdd.waitForStarted());
        const bool ended = kvdd.waitForFinished(20000);
        if (!ended) {
            kvdd.kill();
            kvdd.waitForFinished();
        }
        ASSERT_TRUE(ended) << "it did not end by itself";
        EXPECT_EQ(kvdd.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(kvdd.exitCode(), 2);
        EXPECT_TRUE(kvdd.readAllStandardError().startsWith("usage: "));
        EXPECT_TRUE(kvdd.readAllStandardOutput().isEmpty());
    }
}

// A plug-in file that others may write is never loaded: the daemon logs the refusal and serves on
// without it. A second daemon on its own port, read through its log on stderr.
TEST(DaemonPlugins, RefusesAPluginFileOthersCanWrite)
{
    DaemonProcess daemon(QStringLiteral(KVDD_PATH), QStringLiteral("kvdd-writable"));
    daemon.setConnectsThisProcess(false);
    daemon.setCapturesLog(true);
    const QString plugin = daemon.pluginPath(QStringLiteral("testinstrument.kvdevice"));
    daemon.addPlugin(QStringLiteral(TEST_PLUGIN_PATH), QStringLiteral("testinstrument.kvdevice"),
                     QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther | QFile::WriteOther);
    std::string failure;
    ASSERT_TRUE(daemon.start({}, &failure)) << failure;
    ASSERT_TRUE(QFile::exists(daemon.folder() + QStringLiteral("/kvdd")));
    ASSERT_TRUE(QFile::permissions(plugin) & QFile::WriteOther) << "others may write the plug-in";

    // Everything up to the first resume belongs to loading the plug-ins.
    daemon.waitForLog("prepareForResume");
    daemon.stop();
    const std::string& output = daemon.log();
    EXPECT_NE(output.find("Refusing plugin " + plugin.toStdString() + ": others may change it"), std::string::npos) << output;
    EXPECT_EQ(output.find("Found plugin"), std::string::npos) << output;
    EXPECT_NE(output.find("prepareForResume"), std::string::npos) << "the daemon started without it";
}

} // namespace

namespace {

// A child that does not come up within the launch time-out is reported with a launch code (here
// -1021: it never registered with the daemon), not as a command time-out: the instrument's status
// carries the code and the command is answered 23. A second daemon on its own port, whose
// children wait longer before loading their plug-in than it waits for them; the command comes
// from a client process of that daemon.
TEST(DaemonLaunch, AChildThatDoesNotComeUpInTimeIsAFailedLaunchWithItsLaunchCode)
{
    DaemonProcess daemon(QStringLiteral(KVDD_PATH), QStringLiteral("kvdd-slow-child"));
    daemon.setConnectsThisProcess(false);
    daemon.setCapturesLog(true);
    daemon.addPlugin(QStringLiteral(TEST_PLUGIN_PATH), QStringLiteral("testinstrument.kvdevice"));
    std::string failure;
    ASSERT_TRUE(daemon.start({{"KVDD_LAUNCH_TIMEOUT", "0.5"},
                              {"KVDD_CHILD_START_DELAY", "30"},
                              {"KVDD_DEATH_WATCH_TIMEOUT", "0.2"}},
                             &failure))
        << failure;
    // Commands reach the daemon once its own device centre has connected to it.
    ASSERT_NE(daemon.waitForLog("[DeviceCenter] - connected to the device daemon"), std::string::npos);

    QProcess client;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TORVANE_DEVICE_PORT"), QString::number(daemon.port()));
    client.setProcessEnvironment(environment);
    client.start(QStringLiteral(LOCKING_CLIENT_PATH), {QString::fromLatin1(kName), QString::fromLatin1(kPath)});
    ASSERT_TRUE(client.waitForStarted());
    ASSERT_TRUE(client.waitForReadyRead(60000)) << "the command is answered\n" << (daemon.stop(), daemon.log());
    EXPECT_EQ(client.readAllStandardOutput(), QByteArray("refused 23\n"));
    client.closeWriteChannel();
    EXPECT_TRUE(client.waitForFinished(20000));

    const size_t timedOut = daemon.waitForLog("the child did not come up in time (code -1021)");
    EXPECT_NE(timedOut, std::string::npos) << daemon.log();
    EXPECT_NE(daemon.waitForLog("with last launch error code -1021", timedOut), std::string::npos) << daemon.log();
    daemon.stop();
}

// A client that only listens hears the instrument within 10 s whichever of it and the daemon starts
// first: the program, started after the daemon, must find the instrument without restarting it.
TEST(DaemonClients, AListeningClientHearsTheInstrumentWhicheverStartsFirst)
{
    for (const bool daemonFirst : {true, false}) {
        SCOPED_TRACE(daemonFirst ? "daemon first" : "client first");
        DaemonProcess daemon(QStringLiteral(KVDD_PATH), QStringLiteral("kvdd-order"));
        daemon.setConnectsThisProcess(false);
        daemon.setCapturesLog(true);
        daemon.addPlugin(QStringLiteral(TEST_PLUGIN_PATH), QStringLiteral("testinstrument.kvdevice"));
        QProcess client;
        auto startClient = [&] {
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.insert(QStringLiteral("TORVANE_DEVICE_PORT"), QString::number(daemon.port()));
            client.setProcessEnvironment(environment);
            client.start(QStringLiteral(WATCHING_CLIENT_PATH), {QString::fromLatin1(kName), QStringLiteral("10")});
            ASSERT_TRUE(client.waitForStarted());
        };
        std::string failure;
        if (daemonFirst) {
            ASSERT_TRUE(daemon.start({}, &failure)) << failure;
            // The daemon has connected its own centre and published the instrument before the client
            // exists.
            ASSERT_NE(daemon.waitForLog("[DeviceCenter] - connected to the device daemon"), std::string::npos);
            ASSERT_NE(daemon.waitForLog("sendStatusIfProxy"), std::string::npos) << daemon.log();
            startClient();
        } else {
            // The port is chosen when the daemon starts; the client keeps trying it until it answers.
            ASSERT_TRUE(daemon.start({}, &failure)) << failure;
            daemon.stop();
            startClient();
            ASSERT_TRUE(daemon.start({}, &failure)) << failure;
        }
        ASSERT_TRUE(client.waitForFinished(15000));
        EXPECT_EQ(0, client.exitCode()) << "nothing heard within 10 s";
        EXPECT_EQ(QByteArray("appeared ") + kPath + "\n", client.readAllStandardOutput());
        daemon.stop();
    }
}


// Unregistering an observer waits for its callback in progress, also when the centre itself tells
// of the instrument going because it lost the daemon: an observer may live in its caller's stack
// frame, and a call after the unregistering returned would write into a frame that is gone.
TEST(DaemonConnection, AnObserverIsNotCalledOnceItsUnregisteringReturnsWhenTheDaemonIsLost)
{
    DaemonProcess daemon(QStringLiteral(KVDD_PATH), QStringLiteral("kvdd-lost"));
    daemon.addPlugin(QStringLiteral(TEST_PLUGIN_PATH), QStringLiteral("testinstrument.kvdevice"));
    std::string failure;
    ASSERT_TRUE(daemon.start({}, &failure)) << failure;
    ASSERT_TRUE(daemon.waitForDevices({kPath}));

    struct Watch
    {
        std::mutex lock;
        std::condition_variable changed;
        bool inside = false;          // the callback for the instrument's going has begun
        bool left = false;            // ... and has returned
        bool unregistered = false;    // the unregistering has returned
    } watch;
    KvDeviceCenterRef centre = KvDeviceCenterGetDistributedCenter();
    KvDeviceCenterRegisterDeviceObserver(centre, &watch, str(kName), [](void* info, KvDeviceRef device, int kind) {
        auto& w = *static_cast<Watch*>(info);
        if (kind != kKvDeviceEventGone || text(KvDeviceGetPath(device)) != kPath)
            return;
        std::unique_lock<std::mutex> guard(w.lock);
        w.inside = true;
        w.changed.notify_all();
        // A while in the callback: an unregistering that does not wait for it returns meanwhile.
        w.changed.wait_for(guard, std::chrono::milliseconds(500), [&] { return w.unregistered; });
        w.left = true;
    });
    // Killed, the daemon tells nothing of its instrument: the centre tells of it going itself.
    ::kill(daemon.pid(), SIGKILL);
    {
        std::unique_lock<std::mutex> guard(watch.lock);
        ASSERT_TRUE(watch.changed.wait_for(guard, std::chrono::seconds(30), [&] { return watch.inside; }))
            << "the instrument's going was never told";
    }
    KvDeviceCenterUnregisterDeviceObserver(centre, &watch, str(kName));
    {
        std::lock_guard<std::mutex> guard(watch.lock);
        watch.unregistered = true;
        watch.changed.notify_all();
        EXPECT_TRUE(watch.left) << "the unregistering returned while the callback was still running";
    }
    daemon.stop();
}

} // namespace
