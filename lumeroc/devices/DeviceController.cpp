/*
 * Keeps one shared controller per instrument family and drives it from the device centre's events
 * and command answers. A device event settles which path is followed and whether it counts as
 * connected, then passes changed values to the family hooks. A command sent through sendCommand is
 * tracked by receipt, serial number and timer, so that its answer or its time-out reaches
 * dispatch, which picks the hook. Hooks move the state word and tell the listeners, working on a
 * copy of the listener list. Fields shared between threads sit under one recursive lock, and a
 * controller has to be registered after it is fully built and unregistered before it is deleted.
 */
#include "DeviceController.h"

#include "Customization.h"
#include "DeviceCenter.h"
#include "DeviceConstants.h"
#include "DeviceException.h"
#include "Glimra3DeviceController.h"
#include "KeltDeviceController.h"
#include "Logger.h"
#include "MultiGlimra3DeviceController.h"
#include "PembrelDeviceController.h"
#include "RunLoopCommandTimer.h"
#include "SpectrelGen2DeviceController.h"
#include "TabroDeviceController.h"

#include "KvDeviceCenter.h"

#include <QString>

#include <algorithm>
#include <utility>

namespace TorvaneDevice {

namespace dc = DeviceConstants;

namespace {

// Function-local statics are built on first use, so the lock and the map are ready even when
// another file's static initialiser asks for a controller.
std::mutex& registryLock()
{
    static std::mutex lock;
    return lock;
}

std::map<std::string, DeviceController*>& registry()
{
    // The map is allocated and not deleted, so no destructor runs for it at program exit and late
    // callers still find a valid map. Controllers are ended by destroySharedControllers, not by
    // exit.
    static auto* controllers = new std::map<std::string, DeviceController*>();
    return *controllers;
}

} // namespace

// ---- registry

DeviceController* DeviceController::sharedControllerForDevice(const std::string& familyName)
{
    // An unsupported family is turned away before the lock is taken, and nothing is entered for
    // it; callers have to expect null.
    if (!isDeviceSupported(familyName))
        return nullptr;
    // Held from the lookup to the registration, so two threads asking for the same new family get
    // the same controller. The mutex is not recursive: nothing called from here on this thread may
    // ask for a shared controller again.
    std::lock_guard<std::mutex> guard(registryLock());
    auto& controllers = registry();
    auto it = controllers.find(familyName);
    if (it != controllers.end())
        return it->second;
    DeviceController* controller = createController(familyName);
    if (controller) {
        controllers.emplace(familyName, controller);
        // Registration follows construction instead of being part of it: an event may arrive at
        // once, and it needs the family's own hooks, which are not in place while the base
        // constructor runs.
        controller->registerWithDeviceCenter();
    }
    return controller;
}

// Ends the controllers handed out so far; pointers that callers kept are invalid afterwards. A
// later sharedControllerForDevice finds an empty map and builds a new controller.
void DeviceController::destroySharedControllers()
{
    std::map<std::string, DeviceController*> ended;
    {
        std::lock_guard<std::mutex> guard(registryLock());
        // The map is emptied under the lock but the controllers are ended outside it.
        // Unregistering waits for a running callback, and if that callback asked for a shared
        // controller while the lock was held here, neither could go on.
        ended.swap(registry());
    }
    for (auto& [name, controller] : ended) {
        // Done before the delete, while the family part of the object still exists. The base
        // destructor unregisters too, but by then the derived class is already destroyed and a
        // callback could no longer reach its hooks.
        controller->unregisterFromDeviceCenter();
        delete controller;
    }
}

// The customization profile decides family by family. A name outside the five known ones is logged
// as an error and counts as unsupported.
bool DeviceController::isDeviceSupported(const std::string& familyName)
{
    const Customization* profile = Customization::instance();
    if (familyName == dc::kKvDeviceIdentifierPembrel)
        return profile->isPembrelSupported();
    if (familyName == dc::kGlimra3FamilyName)
        return profile->isGlimra3Supported();
    if (familyName == dc::kKvDeviceIdentifierSpectrel)
        return profile->isSpectrelSupported();
    if (familyName == dc::kKvDeviceIdentifierKelt)
        return profile->isKeltSupported();
    if (familyName == dc::kKvDeviceIdentifierTabro)
        return profile->isTabroSupported();
    Logger::instance(profile->loggerFileName())
        ->error(LOG_HERE,
                QString("Unhandled device: %1").arg(QString::fromStdString(familyName)));
    return false;
}

// Has to know the same family names as isDeviceSupported. The caller takes ownership of the raw
// pointer; in sharedControllerForDevice that is the registry, which does not store a null.
DeviceController* DeviceController::createController(const std::string& familyName)
{
    if (familyName == dc::kKvDeviceIdentifierSpectrel)
        return new SpectrelGen2DeviceController();
    if (familyName == dc::kKvDeviceIdentifierKelt)
        return new KeltDeviceController();
    if (familyName == dc::kKvDeviceIdentifierTabro)
        return new TabroDeviceController();
    if (familyName == dc::kGlimra3FamilyName)
        return new MultiGlimra3DeviceController();
    if (familyName == dc::kKvDeviceIdentifierPembrel)
        return new PembrelDeviceController();
    return nullptr;
}

// ---- construction

DeviceController::DeviceController(const std::string& familyName, std::unique_ptr<ICommandTimer> timer)
    : m_familyName(familyName)
    , m_timer(timer ? std::move(timer) : std::make_unique<RunLoopCommandTimer>())
{
}

// The order matters: first no more callbacks from the centre, then no more time-outs, since the
// timer's function holds this, and only then are the fields cleared. Unregistering also needs the
// family name, so the name cannot be cleared earlier.
DeviceController::~DeviceController()
{
    unregisterFromDeviceCenter();
    m_timer->stop();
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    m_familyName.clear();
    m_path.clear();
    m_connected = false;
}

void DeviceController::unregisterFromDeviceCenter()
{
    // Unregistering waits for a callback in progress, so none reaches the controller afterwards.
    if (!std::exchange(m_registered, false))
        return;
    DeviceCenter* centre = DeviceCenter::instance();
    // The observer is taken out under the name it was registered with. The exchange above makes a
    // second call, such as the destructor's after destroySharedControllers, do nothing.
    centre->unregisterDeviceObserver(this, familyName());
    centre->unregisterCommandResponseObserver(this, familyName());
}

void DeviceController::registerWithDeviceCenter()
{
    DeviceCenter* centre = DeviceCenter::instance();
    centre->registerDeviceObserver(this, familyName());
    centre->registerCommandResponseObserver(this, familyName(), true);
    m_registered = true;
}

// ---- fields

int DeviceController::state() const
{
    // The lock is recursive because some calls are made while it is held:
    // takesUnaskedWhileAwaiting, for one, may read the state from inside
    // didReceiveCommandResponse.
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    return m_state;
}

// Changes the state word silently. updateState uses it to refresh for the new state before the
// listeners hear of it.
void DeviceController::storeState(int value)
{
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    m_state = value;
}

// The lock is released again before the broadcast, so a listener may call back into the controller
// from another thread's work without waiting on this one.
void DeviceController::setState(int value, bool announce)
{
    storeState(value);
    if (announce)
        broadcastState();
}

std::string DeviceController::familyName() const
{
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    return m_familyName;
}

std::string DeviceController::devicePath() const
{
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    return m_path;
}

bool DeviceController::connectedFlag() const
{
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    return m_connected;
}

bool DeviceController::isConnected() const
{
    return connectedFlag();
}

bool DeviceController::isCommandPending() const
{
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    return m_pending;
}

// Looks the device up afresh on each call, and gives null before a path is adopted or when the
// centre has no device for it. Callers keep the returned pointer for their whole query: a second
// call could give a different device or none.
std::shared_ptr<const Device> DeviceController::currentDevice() const
{
    const std::string path = devicePath();
    if (path.empty())
        return nullptr;
    return DeviceCenter::instance()->deviceByPath(path);
}

// Returns a copy, so a listener may add or remove listeners during a round without upsetting the
// loop. A listener removed during a round can still be called in that round, so it has to outlive
// it.
std::vector<IDeviceControllerListener*> DeviceController::listeners() const
{
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    return m_listeners;
}

// Counts from the next command on; a watch already started keeps the time it was given.
void DeviceController::setCommandTimeout(double seconds)
{
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    m_commandTimeout = seconds;
}

double DeviceController::commandTimeout() const
{
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    return m_commandTimeout;
}

// ---- listeners

void DeviceController::addListener(IDeviceControllerListener* listener)
{
    if (!listener)
        return;
    int launchError = 0;
    {
        std::lock_guard<std::recursive_mutex> guard(m_lock);
        if (std::find(m_listeners.begin(), m_listeners.end(), listener) != m_listeners.end())
            return;
        m_listeners.push_back(listener);
        // Read together with the insertion under one lock. The new listener is then told where
        // things stand at once, with the lock released: the launch failure and state, the
        // connected state or the disconnected one.
        launchError = m_connected ? m_launchError : 0;
    }
    if (launchError != 0) {
        // A failed launch is no connected instrument for a new page either.
        listener->deviceControllerDidFail(this, launchError);
        // The code comes before the state word, in the same order as reportFailure gives them to
        // all listeners.
        announceStateTo(listener, state());
    } else if (connectedFlag()) {
        announceConnectedTo(listener);
    } else {
        announceDisconnectedTo(listener);
    }
}

void DeviceController::removeListener(IDeviceControllerListener* listener)
{
    if (!listener)
        return;
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    auto it = std::find(m_listeners.begin(), m_listeners.end(), listener);
    if (it != m_listeners.end())
        m_listeners.erase(it);
}

void DeviceController::notifyListeners(int errorCode)
{
    for (IDeviceControllerListener* listener : listeners())
        listener->deviceControllerDidFail(this, errorCode);
}

void DeviceController::notifyDeviceChanged()
{
    for (IDeviceControllerListener* listener : listeners())
        listener->deviceControllerDidChangeDevice(this);
}

// ---- step machine

void DeviceController::updateState()
{
    // While the device reports a launch error no step is taken: the code is repeated to the
    // listeners and the state word stays as it is.
    const int code = lastLaunchErrorCode();
    if (code != 0) {
        notifyListeners(code);
        return;
    }
    int next = 0;
    try {
        next = nextStep();
    } catch (const DeviceException& e) {
        // A step without a successor (a page that asks between the connection and state 1, or in
        // a state the family does not step from): the state word stays as it is and nothing is
        // announced; the mistake is logged with the state it was made in.
        Logger::instance(Customization::instance()->loggerFileName())
            ->error(QString("%1:%2").arg(QString::fromStdString(e.file)).arg(e.line),
                    QString("%1 in state %2 of %3")
                        .arg(QString::fromStdString(e.message))
                        .arg(state())
                        .arg(QString::fromStdString(familyName())));
        return;
    }
    // The state is stored first so that refreshForState already sees the new one. The default
    // broadcast reads the state word again, so a change made by the refresh is what the listeners
    // hear.
    storeState(next);
    refreshForState();
    broadcastState();
}

// For a family's nextStep to call when the present state has no successor. updateState catches the
// exception and logs its file, line and message.
void DeviceController::throwUndefinedStep(const char* file, const char* function, int line)
{
    throw DeviceException(line, function, file, "nextStep undefined");
}

// ---- device queries

bool DeviceController::isEnabled()
{
    auto device = currentDevice();
    return device && device->enabled();
}

// Narrows the device's value to 1, -1 or 0: a device value of 2 comes back as 0, and so does a
// missing device.
int DeviceController::deviceCalibrationStatus()
{
    auto device = currentDevice();
    if (!device)
        return 0;
    const int status = device->calibrationStatus();
    return status == 1 || status == -1 ? status : 0;
}

int DeviceController::calibrationStatus()
{
    return deviceCalibrationStatus();
}

bool DeviceController::isBlackCalibrated()
{
    auto device = currentDevice();
    // Exact text comparison: a missing device or any other spelling, such as "True" or "1", counts
    // as not calibrated.
    return device && device->stringAttributeForKey("IsBlackCalibrated") == "true";
}

// Turns the position text into a number, for example "Projector" into 2. A missing device and an
// unlisted text both give -1, so callers cannot tell the two apart.
int DeviceController::sensorPosition()
{
    auto device = currentDevice();
    if (!device)
        return -1;
    const std::string position = device->stringAttributeForKey("SensorPosition");
    if (position == "WhiteTile")
        return 0;
    if (position == "Substrate")
        return 1;
    if (position == "Projector")
        return 2;
    if (position == "Ambient")
        return 3;
    return -1;
}

std::string DeviceController::mode()
{
    auto device = currentDevice();
    return device ? device->mode() : std::string();
}

bool DeviceController::hasMode(std::string mode)
{
    const auto list = modes();
    return std::find(list.begin(), list.end(), mode) != list.end();
}

std::vector<std::string> DeviceController::modes()
{
    auto device = currentDevice();
    return device ? device->modes() : std::vector<std::string>();
}

// The base has no answer and says -1. deviceIlluminationCondition works the value out from the
// device attribute for a family that has one.
int DeviceController::illuminationCondition()
{
    return -1;
}

// 0 stands for no launch error as well as for no device or no such attribute. updateState and
// updateConnected rely on this and treat only a non-zero code as a failed launch.
int DeviceController::lastLaunchErrorCode()
{
    auto device = currentDevice();
    if (!device)
        return 0;
    int value = 0;
    if (!device->intAttributeForKey(dc::kKvDeviceLastLaunchErrorCode, value))
        return 0;
    return value;
}

std::string DeviceController::serialNumber()
{
    auto device = currentDevice();
    return device ? device->serialNumber() : std::string();
}

std::string DeviceController::calibrationMatrix()
{
    auto device = currentDevice();
    return device ? device->calibrationMatrix() : std::string();
}

bool DeviceController::hasFeature(const std::string& key)
{
    auto device = currentDevice();
    if (!device)
        return false;
    // The lookup uses find on a local copy, so a feature that is not listed reads as false, just
    // like one listed as false.
    const auto features = device->features();
    auto it = features.find(key);
    return it != features.end() && it->second;
}

// ---- commands

void DeviceController::measure()
{
    // Returns once the command is sent. The result comes later through dispatch, as an answer or
    // as a time-out; the other commands here work the same way.
    sendCommand(Command("Measure"));
}

void DeviceController::enable()
{
    sendCommand(Command("Enable"));
}

void DeviceController::disable()
{
    sendCommand(Command("Disable"));
}

void DeviceController::calibrate()
{
    sendCommand(Command("Calibrate"));
}

void DeviceController::calibrateBlack()
{
    sendCommand(Command("CalibrateBlack"));
}

void DeviceController::setMode(std::string mode)
{
    Command command("SetMode");
    command.setArgumentForKey(mode, "Mode");
    sendCommand(command);
}

// setArgumentForKey takes the value first and the argument name second. The attribute's name
// therefore travels as the argument "key" and its new content as the argument "value".
Command DeviceController::attributeCommand(const std::string& key, const std::string& value)
{
    Command command(dc::kKvDeviceCommandSetAttribute);
    command.setArgumentForKey(key, "key");
    command.setArgumentForKey(value, "value");
    return command;
}

void DeviceController::setRecognitionAttribute(const std::string& value)
{
    auto device = currentDevice();
    if (!connectedFlag() || !device)
        return;
    // Sent only when the value differs, and sent directly, so that this side setting does not
    // replace a tracked command or restart its watch.
    if (device->stringAttributeForKey(dc::kKvDeviceSpectrelAttributeRecognition) != value)
        sendDirectly(attributeCommand(dc::kKvDeviceSpectrelAttributeRecognition, value));
}

// Without a device the command is dropped. The listeners hear of it only if the device daemon
// cannot be reached; with the daemon running the drop is silent.
bool DeviceController::canSendTo(const std::shared_ptr<const Device>& device)
{
    if (device)
        return true;
    if (!KvDeviceCenterIsConnected(KvDeviceCenterGetDistributedCenter()))
        notifyListeners(kDeviceServicesNotRunning);
    return false;
}

// Tracks one command at a time: a new one takes the place of the one awaited before, whose answer
// no longer matches the last receipt.
void DeviceController::sendCommand(const Command& command)
{
    auto device = currentDevice();
    if (!canSendTo(device))
        return;
    {
        std::lock_guard<std::recursive_mutex> guard(m_lock);
        m_pending = true;
        // The serial ties a time-out to its command. If the watch of command 7 fires after command
        // 8 was sent, commandTimedOut compares 7 with 8 and does nothing.
        const unsigned long serial = ++m_commandSerial;
        // A copy is kept because a time-out has no response to take the command from;
        // commandTimedOut hands this copy to dispatch.
        m_pendingCommand = std::make_unique<Command>(command);
        // The watch is armed before the send and under the lock: an answer that arrives at once
        // waits for the lock and then stops this watch, never an older one, and a command sent
        // from that answer's thread arms its own watch after this one.
        m_timer->start(m_commandTimeout, [this, serial] { commandTimedOut(serial); });
        // The receipt is filled in by the send; it is stored before the answer can be matched,
        // because the lock is held until it is.
        Device target(*device);
        // The cached device is const, so the send goes through a local copy of it.
        m_lastReceipt = target.sendCommand(command);
    }
}

// For a command that is answered more than once: the first answer has ended the wait, and this
// starts it again with a fresh serial and the full time-out. m_lastReceipt stays, so the next
// answer still matches. Returns false, and starts nothing, when the command carries no receipt, is
// not the last tracked one or has already timed out.
bool DeviceController::awaitAnotherAnswer(const Command& command)
{
    KvReceiptRef receipt = KvDeviceCommandGetReceipt(static_cast<KvDeviceCommandRef>(command.ref()));
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    if (!receipt || !KvEqual(receipt, m_lastReceipt.ref()) || KvEqual(receipt, m_timedOutReceipt.ref()))
        return false;
    // As in sendCommand: the watch is armed under the lock, so an answer that comes at once stops
    // this watch.
    m_pending = true;
    const unsigned long serial = ++m_commandSerial;
    m_pendingCommand = std::make_unique<Command>(command);
    m_timer->start(m_commandTimeout, [this, serial] { commandTimedOut(serial); });
    return true;
}

// Sends without tracking: no pending flag, no stored receipt and no watch. An answer with a
// receipt is dropped while a tracked command is awaited, unless it is a begin of calibration; with
// nothing awaited it goes to dispatch like any other.
void DeviceController::sendDirectly(const Command& command)
{
    auto device = currentDevice();
    if (!canSendTo(device))
        return;
    Device target(*device);
    target.sendCommand(command);
}

// By default nothing the instrument does unasked gets through while an answer is awaited. A family
// that expects a button press in that time says so here by command name.
bool DeviceController::takesUnaskedWhileAwaiting(const std::string&) const
{
    return false;
}

// Tells an answer to the tracked command from one to a direct send or from something the
// instrument began itself. It also works after clearPending, which leaves the receipt in place.
bool DeviceController::answersLastTracked(const CommandResponse& response)
{
    const Command command = response.command();
    KvReceiptRef receipt = KvDeviceCommandGetReceipt(static_cast<KvDeviceCommandRef>(command.ref()));
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    return receipt && KvEqual(receipt, m_lastReceipt.ref());
}

// Ends the wait but keeps m_lastReceipt, which answersLastTracked and awaitAnotherAnswer still
// need while the answer is being handled.
void DeviceController::clearPending()
{
    {
        std::lock_guard<std::recursive_mutex> guard(m_lock);
        m_pending = false;
        m_pendingCommand.reset();
    }
    m_timer->stop();
}

void DeviceController::commandTimedOut(unsigned long serial)
{
    std::unique_ptr<Command> command;
    {
        std::lock_guard<std::recursive_mutex> guard(m_lock);
        // If the answer came first, the pending flag is already down; if a newer command was sent,
        // the serial differs. In both cases this time-out has nothing left to report.
        if (!m_pending || serial != m_commandSerial || !m_pendingCommand)
            return;
        m_pending = false;
        command = std::move(m_pendingCommand);
        // Remembered so that an answer arriving after the time-out is dropped in
        // didReceiveCommandResponse; otherwise the listeners would hear two endings of one
        // command.
        m_timedOutReceipt = m_lastReceipt;
    }
    try {
        // Takes the same way as an answer, with the time-out as error code, no readings and no
        // response. Called with the lock released, since hooks call listeners.
        dispatch(*command, kCommandTimedOut, {}, nullptr);
    } catch (const std::exception&) {
        // An undefined step raised by a family hook ends this event, as for a response.
    }
}

// ---- device events

bool DeviceController::acceptsDevice(const Device& device)
{
    const std::string path = device.path();
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    // The first device seen while no path is set is adopted. From then on devices with another
    // path are refused until deviceDidChange clears the path or deviceForPath replaces it.
    if (m_path.empty())
        m_path = path;
    return path == m_path;
}

void DeviceController::deviceDidChange(const Device& device, int event)
{
    const bool daemonReached = KvDeviceCenterIsConnected(KvDeviceCenterGetDistributedCenter());
    if (acceptsDevice(device)) {
        // Event 2 is the device going away, so the flag keeps what held at the last event before
        // that. Compared with the daemon's present state, it shows whether the daemon went too.
        if (event != 2) {
            std::lock_guard<std::recursive_mutex> guard(m_lock);
            m_followedThroughDaemon = daemonReached;
        }
        updateConnected();
        if (event == 3)
            dispatchChanges(device.changesSinceLastUpdate());
    }
    if (event == 2 && device.path() == devicePath()) {
        // The device went with the device daemon that published it: the listeners hear why (the
        // daemon that comes back publishes it again, and the controller follows it then).
        bool withDaemon = false;
        {
            std::lock_guard<std::recursive_mutex> guard(m_lock);
            withDaemon = m_followedThroughDaemon && !daemonReached;
        }
        if (withDaemon)
            notifyListeners(kDeviceServicesNotRunning);
        std::vector<Device> devices;
        if (availableDevicesWithName(devices)) {
            bool adopted = false;
            for (const Device& candidate : devices) {
                // The first usable device of the family with another path is tried, and no further
                // one after it.
                if (candidate.path() != devicePath()) {
                    adopted = deviceForPath(candidate.path());
                    break;
                }
            }
            if (!adopted) {
                std::lock_guard<std::recursive_mutex> guard(m_lock);
                // With no path set, the next device that reports an event is adopted by
                // acceptsDevice. When no device list could be had, the path stays and the
                // controller goes on waiting for the same instrument.
                m_path.clear();
            }
        }
    }
    notifyDeviceChanged();
}

// False means that the centre gave no list, which is not the same as true with an empty vector.
// Listed are devices that are connected, available and enabled, the same test updateConnected
// uses.
bool DeviceController::availableDevicesWithName(std::vector<Device>& devices)
{
    KvDeviceCenterRef centre = KvDeviceCenterGetDistributedCenter();
    KvArrayRef array = KvDeviceCenterCopyDevicesWithName(centre, KvConstStringCreateWithCString(familyName().c_str()));
    if (!array)
        return false;
    const size_t count = KvArrayGetCount(array);
    for (size_t i = 0; i < count; ++i) {
        KvTypeRef value = KvArrayGetValueAtIndex(array, i);
        // The array holds untyped values, so the type is checked before one is wrapped as a
        // device.
        if (!__KvDynamicCastHelper(value, "KvDeviceRef"))
            continue;
        Device device(const_cast<void*>(static_cast<const void*>(value)), false);
        if (device.connected() && device.available() && device.enabled())
            devices.push_back(device);
    }
    // The array came from a Copy function and belongs to this method. Its elements do not, which
    // is why they are wrapped as not owned.
    KvRelease(array);
    return true;
}

// Switches to another instrument. True says that the centre knew the path, not that the instrument
// is connected.
bool DeviceController::deviceForPath(const std::string& path)
{
    KvDeviceRef ref = KvDeviceCenterGetDeviceByPath(KvDeviceCenterGetDistributedCenter(),
                                                    KvConstStringCreateWithCString(path.c_str()));
    if (!ref)
        return false;
    Device device(ref, false);
    {
        std::lock_guard<std::recursive_mutex> guard(m_lock);
        // Reset before the event is replayed: updateConnected compares with these values, and with
        // the old instrument's flag still up it would take the new one for the same connection.
        m_connected = false;
        m_launchError = 0;
        m_state = 0;
        m_path = path;
    }
    clearPending();
    // Event 3 makes deviceDidChange check the connection and pass on the changed values. The new
    // path is already stored, so acceptsDevice lets the device in.
    deviceDidChange(device, 3);
    return true;
}

void DeviceController::updateConnected()
{
    const int launchError = lastLaunchErrorCode();
    // A failed launch counts as connected even if the device is not usable, so that its code takes
    // the new-connection path below and ends in reportFailure.
    bool connected = launchError != 0;
    if (!connected) {
        auto device = currentDevice();
        connected = device && device->connected() && device->available() && device->enabled();
    }
    {
        std::lock_guard<std::recursive_mutex> guard(m_lock);
        // A launch error that comes or goes while connected counts as a new connection: a failed
        // launch is no connected instrument, and the instrument that a later launch brings up is
        // a fresh one.
        if (connected == m_connected && (!connected || launchError == m_launchError))
            return;
        // Reached only on a change. With a launch error of 5 stored and 0 now read on a usable
        // device, connected is true both times but the codes differ, so didConnect runs.
        m_connected = connected;
        m_launchError = connected ? launchError : 0;
    }
    // A command in flight when the device goes keeps its watch: its answer (the daemon answers
    // for a plug-in that ended) or its time-out ends it. A new connection ends what was sent before.
    if (!connected) {
        didDisconnect();
        return;
    }
    clearPending();
    // A failed launch: the listeners hear its code (the launch texts) and the failure state; a
    // page that asks for the next step hears the code again (updateState).
    if (launchError != 0)
        reportFailure(launchError);
    else
        didConnect();
}

// Gives new and changed keys with their new value and also names the keys that are gone. From
// {a=1, b=2} to {a=1, b=5, d=4} the result is {b=5, d=4}; the unchanged a is left out.
std::map<std::string, std::string> DeviceController::diffAttributes(const std::map<std::string, std::string>& before,
                                                                    const std::map<std::string, std::string>& after)
{
    std::map<std::string, std::string> changes;
    for (const auto& [key, value] : before) {
        auto it = after.find(key);
        if (it == after.end())
            changes[key] = "";
        else if (it->second != value)
            changes[key] = it->second;
    }
    for (const auto& [key, value] : after)
        if (!before.count(key))
            changes[key] = value;
    return changes;
}

// The bits are independent and are handled in this order: 0x5 is 0x1 and 0x4 together, so the
// calibration hook runs and then the mode hook. Without a connected device nothing is passed on.
void DeviceController::dispatchChanges(unsigned int bits)
{
    auto device = currentDevice();
    if (!device || !connectedFlag())
        return;
    if (bits & 0x1)
        calibrationStatusDidChange(device->calibrationStatus());
    if (bits & 0x4)
        modeDidChange(device->mode());
    if (bits & 0x8)
        modesDidChange(device->modes());
    if (bits & 0x100)
        softwareMeasurementAvailabilityDidChange(device->softwareMeasurementAvailable());
    if (bits & 0x400) {
        std::map<std::string, std::string> changes;
        {
            std::lock_guard<std::recursive_mutex> guard(m_lock);
            // Comparing and replacing the stored attributes happen under one lock, so two events
            // cannot both report the same difference. The hook runs after the lock is released,
            // and not at all if nothing differs.
            const auto now = device->attributes();
            changes = diffAttributes(m_attributes, now);
            m_attributes = now;
        }
        if (!changes.empty())
            attributesDidChange(changes);
    }
}

// ---- responses

void DeviceController::didReceiveCommandResponse(const CommandResponse& response)
{
    // The observer is registered by family name, so answers from another instrument of the family
    // can arrive here too; they are dropped.
    if (response.devicePath() != devicePath())
        return;
    const Command command = response.command();
    const std::string name = command.name();
    const int errorCode = response.errorCode();
    bool stillAwaited = false;
    {
        // Commands the instrument started itself carry no receipt: they never match a tracked one.
        KvReceiptRef receipt = KvDeviceCommandGetReceipt(static_cast<KvDeviceCommandRef>(command.ref()));
        std::lock_guard<std::recursive_mutex> guard(m_lock);
        const bool answersLast = receipt && KvEqual(receipt, m_lastReceipt.ref());
        // While a command is awaited, three kinds get through: the answer to it, a begin of
        // calibration, and a command without a receipt that the family accepts by name. An answer
        // to an older or a direct command has a receipt that does not match, and stops here.
        if (m_pending && !answersLast && name != dc::kKvDeviceCommandBeginCalibrate) {
            // A press the family expects now is taken; the command awaited stays awaited.
            if (receipt || !takesUnaskedWhileAwaiting(name))
                return;
            stillAwaited = true;
        }
        if (receipt && KvEqual(receipt, m_timedOutReceipt.ref()))
            return;
    }
    if (!stillAwaited)
        clearPending();
    std::vector<Measurement> measurements;
    // Readings are taken from the response only for a measure command; for other commands the
    // vector stays empty.
    if (name == dc::kKvDeviceCommandMeasure && response.containsMeasurements())
        measurements = response.measurements();
    dispatch(command, errorCode, measurements, &response);
}

// The one place where a command name becomes a hook call, for answers and time-outs alike. Both
// calibration commands end in didCalibrate. Names not listed go to handleResponse first and to
// didCompleteCommand if it declines; a time-out has no response and goes straight to
// didCompleteCommand.
void DeviceController::dispatch(const Command& command, int errorCode, const std::vector<Measurement>& measurements,
                                const CommandResponse* response)
{
    const std::string name = command.name();
    if (name == dc::kKvDeviceCommandBeginCalibrate)
        didBeginCalibrate(command);
    else if (name == dc::kKvDeviceCommandCalibrate || name == dc::kKvDeviceSpectrelCommandCalibrateBlack)
        didCalibrate(command, errorCode);
    else if (name == dc::kKvDeviceCommandCancelMeasure)
        didCancelMeasure(command);
    else if (name == dc::kKvDeviceCommandBeginMeasure)
        didBeginMeasure(command);
    else if (name == dc::kKvDeviceCommandMeasure)
        didMeasure(command, measurements, errorCode);
    else if (name == dc::kKvDeviceCommandSetMode)
        didSetMode(command, errorCode);
    else if (name == dc::kKvDeviceTabroCommandPrescan)
        didPrescan(command, errorCode);
    else if (!response || !handleResponse(*response))
        didCompleteCommand(command, errorCode);
}

// ---- shared family helpers

void DeviceController::reportFailure(int errorCode)
{
    // The code is told before the failure state 6, so a listener already knows the reason when the
    // state arrives.
    notifyListeners(errorCode);
    setState(6, true);
}

bool DeviceController::isFromButton(const Command& command)
{
    return command.argumentForKey(dc::kKvDeviceCommandArgSource) == dc::kKvDeviceCommandArgHardware;
}

void DeviceController::announceStateToAll()
{
    // Read once before the loop, so all listeners of this round hear the same value even if one of
    // them causes a state change.
    const int current = state();
    for (auto* listener : listeners())
        listener->deviceControllerDidChangeState(this, current);
}

void DeviceController::announceStateTo(IDeviceControllerListener* listener, int value)
{
    // Only this listener hears it: the state word the others see stays as it is.
    listener->deviceControllerDidChangeState(this, value);
}

void DeviceController::tellBeginCalibration()
{
    for (auto* listener : listeners())
        listener->deviceControllerDidBeginCalibration(this);
}

void DeviceController::tellCalibrated(bool fromButton, int errorCode)
{
    for (auto* listener : listeners())
        listener->deviceControllerDidCalibrate(this, fromButton, errorCode);
}

void DeviceController::tellMeasurements(const std::vector<Measurement>& measurements)
{
    for (auto* listener : listeners())
        listener->deviceControllerDidReceiveMeasurement(this, measurements);
}

void DeviceController::tellMode(const std::string& mode)
{
    for (auto* listener : listeners())
        listener->deviceControllerDidChangeMode(this, mode);
}

void DeviceController::tellCurrentMode()
{
    // Skipped for a listener when the device has gone meanwhile.
    for (auto* listener : listeners())
        if (auto device = currentDevice())
            listener->deviceControllerDidChangeMode(this, device->mode());
}

void DeviceController::tellCalibrationStatus(int status)
{
    for (auto* listener : listeners())
        listener->deviceControllerDidChangeCalibrationStatus(this, status);
}

void DeviceController::tellAttributes(const std::map<std::string, std::string>& changes)
{
    for (auto* listener : listeners())
        listener->deviceControllerDidChangeAttributes(this, changes);
}

// After a failure the listeners hear the error code, then state 6, then the end of the calibration
// with the same code. After a success they hear only the last of these.
void DeviceController::finishCalibration(const Command& command, int errorCode)
{
    if (errorCode != 0)
        reportFailure(errorCode);
    tellCalibrated(isFromButton(command), errorCode);
}

// Readings reach the listeners in states 3 and 4 only, and the state word is not moved here.
// Everything without readings goes to reportFailure, including an answer whose error code is 0.
void DeviceController::deliverInMeasuringStates(const std::vector<Measurement>& measurements, int errorCode)
{
    if (errorCode == 0 && !measurements.empty()) {
        const int current = state();
        if (current == 3 || current == 4)
            tellMeasurements(measurements);
        else
            // Readings are taken only while measuring; one that comes in any other state is
            // dropped, and the log says so (a page waiting for it would otherwise wait unseen).
            Logger::instance(Customization::instance()->loggerFileName())
                ->info(QString("a reading of %1 came in state %2 and was not delivered")
                           .arg(QString::fromStdString(familyName()))
                           .arg(current));
        return;
    }
    reportFailure(errorCode);
}

void DeviceController::finishModeChange(int errorCode)
{
    if (errorCode != 0) {
        reportFailure(errorCode);
        return;
    }
    // The mode is told before the step, so the listeners know it when the next state is announced.
    tellCurrentMode();
    updateState();
}

void DeviceController::takeCalibrationStatus(int status)
{
    // Status 0 moves the controller to state 2, and the listeners hear that before the status
    // itself. Other statuses leave the state alone.
    if (status == 0)
        setState(2, true);
    tellCalibrationStatus(status);
}

namespace {

bool isEmissiveMode(const std::string& mode)
{
    return mode == dc::kKvDeviceModeSpotEmission || mode == dc::kKvDeviceModeSpotAmbientLight;
}

} // namespace

// The two emissive modes are judged by the black calibration and give 1 or 0; other modes give the
// device's own status, which can also be -1.
int DeviceController::calibrationStatusForMode(const std::string& requestedMode)
{
    if (!currentDevice())
        return 0;
    if (isEmissiveMode(requestedMode))
        return isBlackCalibrated() ? 1 : 0;
    return deviceCalibrationStatus();
}

// Not simply the opposite of calibrationStatusForMode: without a device the status is 0, yet no
// calibration is asked for here. With a device, any status but 1 needs one, so -1 and 0 both do.
bool DeviceController::needsCalibrationForMode(const std::string& requestedMode)
{
    auto device = currentDevice();
    if (!device)
        return false;
    if (isEmissiveMode(requestedMode))
        return !isBlackCalibrated();
    return device->calibrationStatus() != 1;
}

bool DeviceController::reannounceRunningState()
{
    const int current = state();
    // States 0 (disconnected) and 6 (failure) are not running ones. False tells the caller that
    // nothing was announced and that it has to do so itself.
    if (current == 0 || current == 6)
        return false;
    broadcastState();
    return true;
}

// Like reannounceRunningState, but heard by this one listener; broadcastState is not involved.
bool DeviceController::reannounceRunningStateTo(IDeviceControllerListener* listener)
{
    const int current = state();
    if (current == 0 || current == 6)
        return false;
    listener->deviceControllerDidChangeState(this, current);
    return true;
}

int DeviceController::deviceIlluminationCondition()
{
    auto device = currentDevice();
    if (!device)
        return -1;
    // The device's numbering differs from the one returned: 0 becomes 2, 1 becomes 0, and any
    // other value gives -1.
    switch (device->intAttributeForKey(dc::kKvDeviceAttributeIlluminationMode)) {
    case 0:
        return 2;
    case 1:
        return 0;
    default:
        return -1;
    }
}

// ---- default hooks

void DeviceController::didBeginCalibrate(const Command&) {}
void DeviceController::didBeginMeasure(const Command&) {}
// The default ignores the error code as well, so a family that changes modes has to handle the
// answer here, for example through finishModeChange.
void DeviceController::didSetMode(const Command&, int) {}
// Receives time-outs too: a command name without a hook of its own ends here with the time-out
// code.
void DeviceController::didCompleteCommand(const Command&, int) {}
void DeviceController::didCancelMeasure(const Command&) {}
void DeviceController::didPrescan(const Command&, int) {}

// A new listener is told state 1 whatever the state word says, and the other listeners hear
// nothing.
void DeviceController::announceConnectedTo(IDeviceControllerListener* listener)
{
    announceStateTo(listener, 1);
}

void DeviceController::announceDisconnectedTo(IDeviceControllerListener* listener)
{
    announceStateTo(listener, 0);
}

// Leaves a pending command and its watch alone; updateConnected counts on the answer or the
// time-out to end it.
void DeviceController::didDisconnect()
{
    setState(0, true);
}

// Both setState and updateState announce through this method, so whatever is done here applies to
// both.
void DeviceController::broadcastState()
{
    announceStateToAll();
}
// This hook and the four after it are called from dispatchChanges without the lock held, so they
// may call listeners.
void DeviceController::calibrationStatusDidChange(int) {}
void DeviceController::modeDidChange(const std::string&) {}
void DeviceController::modesDidChange(const std::vector<std::string>&) {}
void DeviceController::softwareMeasurementAvailabilityDidChange(bool) {}
void DeviceController::attributesDidChange(const std::map<std::string, std::string>&) {}

bool DeviceController::handleResponse(const CommandResponse&)
{
    // False means not handled, and dispatch then goes on to didCompleteCommand; returning true
    // keeps that call from being made.
    return false;
}

} // namespace TorvaneDevice
