#include "DevicePluginInstance.h"

#include "ChildProcess.h"
#include "DeviceClient.h"
#include "DevicePluginHandler.h"
#include "DeviceServiceManager.h"
#include "GlobalLock.h"
#include "KvCommand.h"
#include "KvReceipt.h"
#include "NamedEvent.h"
#include "Socket.h"

#include <chrono>
#include <cstdio>
#include <algorithm>
#include <random>
#include <unistd.h>
#include <strings.h>

namespace {

KvStringRef str(const char* text)
{
    return KvConstStringCreateWithCString(text);
}

// The proxy's status while no plug-in serves it: no serial number, calibration or software
// measurement, not available, enabled; connected as given.
void setUnservedStatus(KvDeviceRef proxy, int connected)
{
    KvDeviceSetSerialNumber(proxy, str(""));
    KvDeviceSetCalibrationStatus(proxy, 0);
    KvDeviceSetSoftwareMeasureAvailable(proxy, 0);
    KvDeviceSetConnected(proxy, connected);
    KvDeviceSetAvailable(proxy, 0);
    KvDeviceSetEnabled(proxy, 1);
}

std::string text(KvStringRef s)
{
    return s ? KvStringGetCString(s) : "";
}

double now()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

std::string newUuid()
{
    std::random_device random;
    unsigned char b[16];
    for (auto& c : b)
        c = static_cast<unsigned char>(random());
    b[6] = (b[6] & 0x0f) | 0x40;
    b[8] = (b[8] & 0x3f) | 0x80;
    char out[37];
    std::snprintf(out, sizeof out, "%02x%02x%02x%02x-%02x%02x-%02x%02x-%02x%02x-%02x%02x%02x%02x%02x%02x", b[0], b[1],
                  b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9], b[10], b[11], b[12], b[13], b[14], b[15]);
    return out;
}

constexpr double kLaunchCheckInterval = 0.05;
// Commands in flight kept per child: enough for any client's pipeline; beyond it the oldest is
// forgotten (and gets no answer if the child ends).
constexpr size_t kInFlightLimit = 64;
constexpr int kDeviceNotAvailable = 23;
// Launch failures the daemon reports itself (texts "Failure to find hardware in device instance"
// and "Failed to create process for device instance" at the client).
constexpr int kLaunchHardwareNotFound = -1020;
constexpr int kLaunchProcessNotCreated = -1021;

// Commands a plug-in child takes without answering them.
bool isAnswered(const std::string& name)
{
    for (const char* unanswered : {"_KillInstanceNow", "__Unproxy__", "__PROXY__", "DieAQuickDeath", "Poll", "poll", "Status"})
        if (name == unanswered)
            return false;
    return true;
}

} // namespace

int DevicePluginInstance::exitCodeFromStatus(int status)
{
    // A plug-in that cannot find or connect its instrument ends with -1020, of which the exit
    // status keeps the low byte.
    return status == (-1020 & 0xff) ? -1020 : status;
}

DevicePluginInstance::DevicePluginInstance(KvHardwareDeviceRef hardware, KvLibraryRef library, const std::string& deviceName,
                                           const std::string& displayName, DevicePluginHandler* owner)
    : m_owner(owner)
{
    m_hardware = KvRetainHeld(hardware);
    m_library = KvRetainHeld(library);
    m_devicePath = text(KvAdopt(KvHardwareDeviceCopyPath(hardware)).get()).substr(0, 1023);
    m_deviceName = text(KvHardwareDeviceGetName(hardware)).substr(0, 1023);
    m_sid = newUuid();
    m_valid = !m_devicePath.empty();

    m_proxy = KvAdopt(KvDeviceCreate());
    KvDeviceSetName(m_proxy.get(), KvAdopt(KvStringCreateWithCString(deviceName.c_str())).get());
    const auto pathRef = KvAdopt(KvStringCreateWithCString(m_devicePath.c_str()));
    KvDeviceSetPath(m_proxy.get(), pathRef.get());
    KvDeviceSetProxy(m_proxy.get(), 1);
    setUnservedStatus(m_proxy.get(), 1);
    KvDeviceSetAttributeForKey(m_proxy.get(), str("LastLaunchErrorCode"), KvAdopt(KvStringCreateWithInt(0)).get());
    const bool display = text(KvHardwareDeviceGetDeviceClass(hardware)) == text(kKvHardwareDeviceClassDisplay);
    KvDeviceSetAttributeForKey(m_proxy.get(), str("DisplayName"),
                               KvAdopt(KvStringCreateWithCString(display ? m_deviceName.c_str() : displayName.c_str())).get());
    KvDeviceSetAttributeForKey(m_proxy.get(), str("_sid_"), KvAdopt(KvStringCreateWithCString(m_sid.c_str())).get());
    KvDeviceSetAttributeForKey(m_proxy.get(), str("DevicePath"), pathRef.get());
}

DevicePluginInstance::~DevicePluginInstance()
{
    if (m_launchTimer) {
        CFRunLoopTimerInvalidate(m_launchTimer);
        CFRelease(m_launchTimer);
    }
    m_pluginClient = nullptr;   // the server owns the connection; it ends with the child
}

void DevicePluginInstance::setHardware(KvHardwareDeviceRef hardware)
{
    m_hardware = KvRetainHeld(hardware);
}

void DevicePluginInstance::handleCommand(KvDeviceCommandRef command)
{
    KvStringRef path = KvDeviceCommandGetDevicePath(command);
    const std::string name = text(KvDeviceCommandGetCommandName(command));
    if (!path || strcasecmp(text(path).c_str(), m_devicePath.c_str()) != 0 || name == "__PROXY__")
        return;
    KvReceiptRef receipt = KvDeviceCommandGetReceipt(command);
    const std::string uid = receipt ? text(KvReceiptGetProcessIdentifier(receipt)) : "";
    const bool fromDaemon = receipt && __KvDeviceGetIsRunningKVDD(text(KvReceiptGetSource(receipt)).c_str());
    KvLogInfo("[DevicePluginInstance] {%p} - '%s' cmd came in from %s\n", static_cast<void*>(this), name.c_str(), uid.c_str());
    if (!fromDaemon && !uid.empty() && std::find(m_clients.begin(), m_clients.end(), uid) == m_clients.end())
        m_clients.push_back(uid);
    if (m_pendingCommand && !m_pluginClient && name != "__Unproxy__") {
        KvLogInfo("[DevicePluginInstance] {%p} - holding '%s' until the child has come up\n", static_cast<void*>(this),
                  name.c_str());
        m_heldCommands.push_back(KvRetainHeld(command));
        return;
    }
    if (m_process) {
        // A running child gets the command from the device centre itself.
        if (!fromDaemon)
            trackInFlight(command, name);
        return;
    }
    if (m_pendingCommand)
        return;
    KvLogInfo("[DevicePluginInstance] {%p} - Need to launch instance {%s}\n", static_cast<void*>(this), m_devicePath.c_str());
    if (launchWithCommand(command))
        return;
    reportFailedLaunch({command});
}

void DevicePluginInstance::reportFailedLaunch(const std::vector<KvDeviceCommandRef>& commands)
{
    KvLogError("[DevicePluginInstance] {%p}  - failed to launch {%s}\n", static_cast<void*>(this), m_devicePath.c_str());
    postDeviceStatus();
    for (KvDeviceCommandRef command : commands) {
        if (text(KvDeviceCommandGetCommandName(command)) == "__Unproxy__")
            continue;
        KvLogInfo("[DevicePluginInstance] {%p} - responding to failed plugin launch with error response\n", static_cast<void*>(this));
        const auto response = KvAdopt(KvDeviceCommandResponseCreate(command));
        KvDeviceCommandResponseSetCode(response.get(), 23);
        KvDeviceCommandResponsePost(response.get());
    }
}

bool DevicePluginInstance::launchWithCommand(KvDeviceCommandRef command)
{
    KvLogInfo("[DevicePluginInstance] {%p} - launchWithCommand {%s}\n", static_cast<void*>(this),
              text(KvDeviceCommandGetCommandName(command)).c_str());
    DeviceServiceManager* manager = m_owner->owner();
    const std::string plugin = text(KvLibraryGetPath(m_library.get()));
    const std::vector<std::string> arguments{"-plugin", plugin, "-device", m_devicePath, "-sid", m_sid};
    KvLogInfo("[DevicePluginInstance] {%p} - Starting device plugin %s with command line \"%s\" -plugin \"%s\" -device \"%s\" -sid \"%s\"\n",
              static_cast<void*>(this), plugin.c_str(), manager->options().executable.c_str(), plugin.c_str(),
              m_devicePath.c_str(), m_sid.c_str());
    std::string error;
    const pid_t pid = os::ChildProcess::start(manager->options().executable, arguments, manager->childGroup(), &error);
    if (pid <= 0) {
        KvLogError("[DevicePluginInstance] {%p} - cannot start the plugin child: %s\n", static_cast<void*>(this), error.c_str());
        m_lastLaunchErrorCode = kLaunchProcessNotCreated;
        return false;
    }
    manager->setChildGroup(os::ChildProcess::groupOf(pid));
    setProcessIdentifier(pid);
    // The command waits until the child has registered and attached its instrument; the daemon
    // goes on serving meanwhile.
    m_pendingCommand = KvRetainHeld(command);
    m_launchDeadline = now() + manager->options().launchTimeout;
    CFRunLoopTimerContext context{0, this, nullptr, nullptr, nullptr};
    m_launchTimer = CFRunLoopTimerCreate(kLaunchCheckInterval, kLaunchCheckInterval, launchTimerCallback, &context);
    CFRunLoopAddTimer(KvDeviceCenterGetRunLoop(KvDeviceCenterGetDistributedCenter()), m_launchTimer, "");
    return true;
}

void DevicePluginInstance::launchTimerCallback(CFRunLoopTimerRef, void* info)
{
    static_cast<DevicePluginInstance*>(info)->checkLaunch();
}

void DevicePluginInstance::checkLaunch()
{
    int status = 0;
    if (m_process && os::ChildProcess::hasEnded(m_process, &status)) {
        KvLogInfo("[DevicePluginInstance] {%p} - child is NOT running\n", static_cast<void*>(this));
        m_process = 0;
        setProcessIdentifier(0);
        endLaunch(false, exitCodeFromStatus(status));
        return;
    }
    if (m_pluginClient) {
        os::GlobalLock startup(m_devicePath, 0);
        if (startup.obtained() && !os::ChildProcess::hasEnded(m_process, &status)) {
            KvLogInfo("[DevicePluginInstance] {%p} - child is running, plugin launched ok using pid %d\n",
                      static_cast<void*>(this), static_cast<int>(m_process));
            endLaunch(true, 0);
            return;
        }
        if (startup.obtained()) {   // ended just now
            m_process = 0;
            setProcessIdentifier(0);
            endLaunch(false, exitCodeFromStatus(status));
            return;
        }
    }
    if (now() >= m_launchDeadline) {
        // A child that registered and still holds its start-up lock has not found or connected
        // its instrument; one that never registered did not come up as a plug-in process.
        const int code = m_pluginClient ? kLaunchHardwareNotFound : kLaunchProcessNotCreated;
        KvLogError("[DevicePluginInstance] {%p} - the child did not come up in time (code %d)\n", static_cast<void*>(this), code);
        forceShutDownOfPluginInstance();
        m_valid = true;   // still a ghost for the next command
        endLaunch(false, code);
    }
}

int DevicePluginInstance::deathWatchMs() const
{
    return static_cast<int>(m_owner->owner()->options().deathWatchTimeout * 1000);
}

bool DevicePluginInstance::waitForChildEnd(int* exitCode)
{
    *exitCode = 0;
    bool ended = !m_process;
    for (int waited = 0; waited < deathWatchMs() && !ended; waited += 5) {
        ended = os::ChildProcess::hasEnded(m_process, exitCode);
        if (!ended)
            usleep(5000);   // a child whose connection has closed is ending
    }
    if (!ended)
        os::ChildProcess::terminate(m_process, deathWatchMs());
    m_process = 0;
    return ended;
}

void DevicePluginInstance::finishPendingLaunch()
{
    if (!m_pendingCommand)
        return;
    int status = 0;
    const bool ended = waitForChildEnd(&status);
    endLaunch(false, ended ? exitCodeFromStatus(status) : kLaunchProcessNotCreated);
}

void DevicePluginInstance::trackInFlight(KvDeviceCommandRef command, const std::string& name)
{
    KvReceiptRef receipt = KvDeviceCommandGetReceipt(command);
    // Commands the child sends itself carry its own source: they are not the clients'.
    if (!receipt || !isAnswered(name) || text(KvReceiptGetSource(receipt)) == m_devicePath)
        return;
    for (const auto& sent : m_inFlight)
        if (KvEqual(KvDeviceCommandGetReceipt(sent.get()), receipt) && text(KvDeviceCommandGetCommandName(sent.get())) == name)
            return;   // a forwarded command comes round again
    if (m_inFlight.size() >= kInFlightLimit)
        m_inFlight.pop_front();
    m_inFlight.push_back(KvRetainHeld(command));
}

void DevicePluginInstance::commandAnswered(KvDeviceCommandRef command)
{
    if (m_inFlight.empty())
        return;
    KvReceiptRef receipt = KvDeviceCommandGetReceipt(command);
    if (!receipt)
        return;   // the instrument's own (button) commands
    const std::string name = text(KvDeviceCommandGetCommandName(command));
    for (auto it = m_inFlight.begin(); it != m_inFlight.end(); ++it) {
        KvReceiptRef sent = KvDeviceCommandGetReceipt(it->get());
        // A command's own answer: its name and receipt (a "BeginCalibrate" before the answer to
        // "Calibrate" is another command's).
        if (KvEqual(sent, receipt) && text(KvDeviceCommandGetCommandName(it->get())) == name) {
            m_inFlight.erase(it);
            return;
        }
    }
}

void DevicePluginInstance::childEndedWhileServing()
{
    int code = kDeviceNotAvailable;
    if (m_process && !m_pendingCommand) {
        const pid_t pid = m_process;
        int status = 0;
        if (waitForChildEnd(&status) && status != 0) {
            code = exitCodeFromStatus(status);
            m_lastLaunchErrorCode = code;
            KvDeviceSetAttributeForKey(m_proxy.get(), str("LastLaunchErrorCode"), KvAdopt(KvStringCreateWithInt(code)).get());
            KvLogError("[DevicePluginInstance] {%p} - the plugin child %d for %s ended with code %d while serving\n",
                       static_cast<void*>(this), static_cast<int>(pid), m_devicePath.c_str(), code);
        }
    }
    std::deque<KvHolder<KvDeviceCommandRef>> unanswered;
    unanswered.swap(m_inFlight);
    for (const auto& command : unanswered) {
        KvLogInfo("[DevicePluginInstance] {%p} - answering '%s' of the ended child with code %d\n", static_cast<void*>(this),
                  text(KvDeviceCommandGetCommandName(command.get())).c_str(), code);
        const auto response = KvAdopt(KvDeviceCommandResponseCreate(command.get()));
        KvDeviceCommandResponseSetCode(response.get(), code);
        KvDeviceCommandResponsePost(response.get());
    }
}

void DevicePluginInstance::endLaunch(bool launched, int code)
{
    CFRunLoopTimerInvalidate(m_launchTimer);
    CFRelease(m_launchTimer);
    m_launchTimer = nullptr;
    // The first command, then the held ones in the order they came; released when this ends.
    std::vector<KvHolder<KvDeviceCommandRef>> held;
    held.push_back(std::move(m_pendingCommand));
    for (auto& command : m_heldCommands)
        held.push_back(std::move(command));
    m_heldCommands.clear();
    std::vector<KvDeviceCommandRef> commands;
    for (const auto& command : held)
        commands.push_back(command.get());
    m_lastLaunchErrorCode = code;
    if (!launched)
        reportFailedLaunch(commands);
    for (KvDeviceCommandRef command : commands) {
        const std::string name = text(KvDeviceCommandGetCommandName(command));
        if (launched && name != "__Unproxy__") {
            trackInFlight(command, name);
            KvDeviceCenterForwardCommand(KvDeviceCenterGetDistributedCenter(), command);
        }
    }
}

void DevicePluginInstance::forceShutDownOfPluginInstance()
{
    if (m_process) {
        const std::string request = os::GlobalLock::nameFor("12345" + m_devicePath);
        KvLogInfo("About to force the shutdown of process %d\n", static_cast<int>(m_process));
        os::NamedEvent ask(request);
        os::NamedEvent answer(request + "ret");
        if (ask.isValid() && answer.isValid()) {
            KvLogInfo("Created the event and are about to signal it\n");
            ask.signal();
            if (answer.wait(deathWatchMs())) {
                KvLogInfo("Process terminated properly\n");
                return;
            }
        }
        KvLogInfo("[DevicePluginInstance::forceShutDownOfPluginInstance] {%p} - forcing shutdown of process %d\n",
                  static_cast<void*>(this), static_cast<int>(m_process));
        os::ChildProcess::terminate(m_process, deathWatchMs());
        KvLogInfo("[DevicePluginInstance::forceShutDownOfPluginInstance] {%p} - process has been terminated\n", static_cast<void*>(this));
        setProcessIdentifier(0);
    }
    postClose();
    m_valid = false;
}

void DevicePluginInstance::setProcessIdentifier(pid_t process)
{
    KvLogInfo("[DevicePluginInstance::setProcessIdentifier] - %d\n", static_cast<int>(process));
    if (!process && m_pluginClient) {
        KvLogInfo("[DevicePluginInstance::setProcessIdentifier] - forgetting DeviceClient <%p>\n", static_cast<void*>(m_pluginClient));
        m_pluginClient = nullptr;
    }
    if (m_process && m_process != process)
        os::ChildProcess::hasEnded(m_process, nullptr);   // reaps it when it has ended
    m_process = process;
}

void DevicePluginInstance::hardwareWasDetached()
{
    KvLogInfo("[DevicePluginInstance::hardwareWasDetached] {%p} - posting close for device %s\n", static_cast<void*>(this), m_devicePath.c_str());
    // The child that served the device is asked to end, without waiting for it: this daemon has
    // done with it. A child that missed the device's going (unplugged and plugged in again between
    // two of its looks) would otherwise go on holding the device, and the next child started for
    // it would wait for the device behind it past its start-up time.
    os::ChildProcess::requestEnd(m_process);
    setProcessIdentifier(0);
    postClose();
}

void DevicePluginInstance::postClose()
{
    KvLogInfo("[DevicePluginInstance] {%p} - posting close for device %s\n", static_cast<void*>(this), m_devicePath.c_str());
    setUnservedStatus(m_proxy.get(), 0);
    KvDevicePostClose(m_proxy.get());
}

void DevicePluginInstance::postDeviceStatus()
{
    KvLogInfo("[DevicePluginInstance::postDeviceStatus] {%p} - posting status for device %s with last launch error code %d\n",
              static_cast<void*>(this), m_devicePath.c_str(), m_lastLaunchErrorCode);
    KvDeviceSetAttributeForKey(m_proxy.get(), str("LastLaunchErrorCode"), KvAdopt(KvStringCreateWithInt(m_lastLaunchErrorCode)).get());
    KvDevicePostStatus(m_proxy.get());
}

void DevicePluginInstance::sendStatusIfProxy()
{
    if (m_process)
        return;
    KvLogInfo("[DevicePluginInstance::sendStatusIfProxy] {%p} %s\n", static_cast<void*>(this), m_devicePath.c_str());
    postDeviceStatus();
}

void DevicePluginInstance::releaseLockOf(const std::string& uid)
{
    if (!m_process)
        return;
    const auto path = KvAdopt(KvStringCreateWithCString(m_devicePath.c_str()));
    KvDeviceRef device = KvDeviceCenterGetDeviceByPath(KvDeviceCenterGetDistributedCenter(), path.get());
    KvStringRef holder = device ? KvDeviceGetLockHolder(device) : nullptr;
    if (holder && text(holder) == uid) {
        // The holder's connection has ended: an "Unlock" in its name frees the device.
        const auto receipt =
            KvAdopt(kv::ref<KvReceiptRef>(new kv::KvReceipt(uid, kKvDaemonSourceName, kv::KvReceipt::nextSerial())));
        const auto unlock =
            KvAdopt(KvDeviceCommandCreateForDevice(str("Unlock"), KvDeviceGetName(device), path.get(), receipt.get()));
        KvDeviceCenterForwardCommand(KvDeviceCenterGetDistributedCenter(), unlock.get());
    }
}
