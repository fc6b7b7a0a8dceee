#include "DeviceSDKWrapper.h"

#include "Customization.h"
#include "KvMeasurementSetWrapper.h"
#include "Logger.h"
#include "MainLog.h"

#include "TorvaneDevice.h"

namespace {

KvStringRef text(const char* characters)
{
    return KvConstStringCreateWithCString(characters);
}


KvStringRef spectrelName() { return text("Spectrel"); }

} // namespace

DeviceSDKWrapper::DeviceSDKWrapper() = default;

DeviceSDKWrapper::~DeviceSDKWrapper()
{
    if (m_centre)
        unregisterObservers("Spectrel");
    std::lock_guard<std::recursive_mutex> guard(m_receiptLock);
    if (m_lastReceipt)
        KvRelease(m_lastReceipt);
}

void DeviceSDKWrapper::registerWithDeviceCenter()
{
    KvDeviceCenterRef centre = KvDeviceCenterGetDistributedCenter();
    m_centre = centre;
    KvDeviceCenterRegisterSourceName(centre, text("Quorlen"));
    KvDeviceCenterRegisterDeviceObserver(centre, this, spectrelName(),
                                         reinterpret_cast<KvDeviceObserverCallBack>(&DeviceSDKWrapper::deviceCallback));
    KvDeviceCenterRegisterCommandResponseObserver(
        centre, this, spectrelName(),
        reinterpret_cast<KvCommandResponseObserverCallBack>(&DeviceSDKWrapper::responseCallback), true);
}

void* DeviceSDKWrapper::getDevice(int device)
{
    auto* centre = static_cast<KvDeviceCenterRef>(m_centre);
    if (device == 0) {
        if (!centre) {
            mainLog()->error(LOG_HERE, "Got NULL for device center for Spectrel.");
            return nullptr;
        }
        return KvDeviceCenterGetDeviceByName(centre, spectrelName());
    }
    if (device == 9)
        return centre ? KvDeviceCenterGetDeviceByName(centre, text("Glimra")) : nullptr;
    mainLog()->error(LOG_HERE, QString("DeviceSDKWrapper::getDevice(): device %1 not handled").arg(device));
    return nullptr;
}

bool DeviceSDKWrapper::isAvailable(int device)
{
    auto ref = static_cast<KvDeviceRef>(getDevice(device));
    return ref && KvDeviceGetAvailable(ref);
}

bool DeviceSDKWrapper::isEnabled(int device)
{
    auto ref = static_cast<KvDeviceRef>(getDevice(device));
    return ref && KvDeviceGetEnabled(ref);
}

bool DeviceSDKWrapper::isConnected(int device)
{
    auto ref = static_cast<KvDeviceRef>(getDevice(device));
    return ref && KvDeviceGetConnected(ref);
}

void DeviceSDKWrapper::sendKeepingReceipt(const std::function<void*()>& send)
{
    // The answer can reach the library's thread before send() returns here: holding the lock until
    // the receipt is stored makes the response callback wait for it instead of dropping the answer
    // as one to an older command. Sending only writes to the daemon's socket, never waits for the
    // library's thread; a same-thread delivery passes the recursive lock.
    std::lock_guard<std::recursive_mutex> guard(m_receiptLock);
    void* receipt = send();
    if (m_lastReceipt)
        KvRelease(m_lastReceipt);
    m_lastReceipt = receipt;
}

bool DeviceSDKWrapper::sendToDevice(int device, const char* call, const std::function<void*(void*)>& send)
{
    void* ref = getDevice(device);
    if (!ref) {
        if (call)
            mainLog()->info(
                QStringLiteral("DeviceSDKWrapper::%1 - Failed to get device Exiting... ").arg(QLatin1String(call)));
        return false;
    }
    sendKeepingReceipt([&] { return send(ref); });
    return true;
}

bool DeviceSDKWrapper::enable(int device)
{
    return sendToDevice(device, nullptr, [](void* ref) {
        return KvDeviceSendEnableCommand(static_cast<KvDeviceRef>(ref), true);
    });
}

bool DeviceSDKWrapper::disable(int device)
{
    return sendToDevice(device, nullptr, [](void* ref) {
        return KvDeviceSendEnableCommand(static_cast<KvDeviceRef>(ref), false);
    });
}

bool DeviceSDKWrapper::measure(int device)
{
    return sendToDevice(device, "measure", [](void* ref) {
        return KvDeviceSendMeasureCommand(static_cast<KvDeviceRef>(ref));
    });
}

bool DeviceSDKWrapper::lock(int device)
{
    return sendToDevice(device, "lock", [](void* ref) {
        return KvDeviceSendLockCommand(static_cast<KvDeviceRef>(ref));
    });
}

bool DeviceSDKWrapper::unlock(int device)
{
    auto ref = static_cast<KvDeviceRef>(getDevice(device));
    if (!ref) {
        mainLog()->info("DeviceSDKWrapper::unlock - Failed to get device Exiting... ");
        return false;
    }
    KvRelease(KvDeviceSendUnlockCommand(ref));   // not kept: the last receipt stays as it was
    return true;
}

int DeviceSDKWrapper::calibrationStatus(int device)
{
    auto ref = static_cast<KvDeviceRef>(getDevice(device));
    return ref ? KvDeviceGetCalibrationStatus(ref) : 0;
}

bool DeviceSDKWrapper::isBlackCalibrated(int device)
{
    auto ref = static_cast<KvDeviceRef>(getDevice(device));
    if (!ref) {
        Logger::instance(Customization::instance()->displayLoggerFileName())
            ->error(LOG_HERE, "Got NULL for device reference.");
        return false;
    }
    KvStringRef value = KvDeviceGetAttribute(ref, text("IsBlackCalibrated"));
    return value && QString(KvStringGetCString(value)).compare("true", Qt::CaseInsensitive) == 0;
}

bool DeviceSDKWrapper::setMode(const QString& mode, int device)
{
    auto ref = static_cast<KvDeviceRef>(getDevice(device));
    if (!m_centre) {
        mainLog()->error(LOG_HERE, "Got NULL for device center when trying to set current mode.");
        return false;
    }
    if (!ref)
        return false;
    KvStringRef modeText = KvStringCreateWithCString(mode.toUtf8().constData());
    sendKeepingReceipt([&] { return KvDeviceSendSetModeCommand(ref, modeText); });
    KvRelease(modeText);
    return true;
}

QString DeviceSDKWrapper::mode(int device)
{
    auto ref = static_cast<KvDeviceRef>(getDevice(device));
    if (!ref) {
        mainLog()->error(LOG_HERE, "Got NULL for device reference when trying to get current mode.");
        return QString();
    }
    return QString::fromUtf8(KvStringGetCString(KvDeviceGetMode(ref)));
}

QStringList DeviceSDKWrapper::modes(int device)
{
    auto ref = static_cast<KvDeviceRef>(getDevice(device));
    if (!ref) {
        mainLog()->error(LOG_HERE, "Got NULL for device reference when trying to get mode.");
        return QStringList();
    }
    QStringList list;
    KvArrayRef array = KvDeviceGetModes(ref);
    for (size_t i = 0, count = array ? KvArrayGetCount(array) : 0; i < count; ++i)
        list << QString::fromUtf8(KvStringGetCString((KvStringRef)KvArrayGetValueAtIndex(array, i)));
    return list;
}

void DeviceSDKWrapper::unregisterObservers(const QString& deviceName)
{
    auto* centre = static_cast<KvDeviceCenterRef>(m_centre);
    KvStringRef name = text(deviceName.toUtf8().constData());
    KvDeviceCenterUnregisterDeviceObserver(centre, this, name);
    KvDeviceCenterUnregisterCommandResponseObserver(centre, this, name);
}

void DeviceSDKWrapper::setResponseFlag(bool flag)
{
    if (flag == m_responseFlag)
        return;
    unregisterObservers("Spectrel");
    auto* centre = static_cast<KvDeviceCenterRef>(m_centre);
    KvDeviceCenterRegisterDeviceObserver(centre, this, spectrelName(),
                                         reinterpret_cast<KvDeviceObserverCallBack>(&DeviceSDKWrapper::deviceCallback));
    KvDeviceCenterRegisterCommandResponseObserver(
        centre, this, spectrelName(),
        reinterpret_cast<KvCommandResponseObserverCallBack>(&DeviceSDKWrapper::responseCallback), flag);
    m_responseFlag = flag;
}

bool DeviceSDKWrapper::responseFlag() const
{
    return m_responseFlag;
}

DeviceSDKWrapper::MeasurementDevice DeviceSDKWrapper::deviceTypeForName(const void* name)
{
    if (KvEqual(name, text("Pembrel")))
        return 10;
    if (KvEqual(name, text("Glimra")))
        return 9;
    if (KvEqual(name, spectrelName()))
        return 0;
    return -1;
}

void DeviceSDKWrapper::deviceCallback(void* context, void* device, int)
{
    auto* self = static_cast<DeviceSDKWrapper*>(context);
    if (!device) {
        mainLog()->info("Device callback for unknown device.");
        return;
    }
    emit self->sgDeviceState(deviceTypeForName(KvDeviceGetName(static_cast<KvDeviceRef>(device))));
}

void DeviceSDKWrapper::responseCallback(void* context, void* response)
{
    auto ref = static_cast<KvDeviceCommandResponseRef>(response);
    KvStringRef source = KvDeviceCommandResponseGetSourceDeviceName(ref);
    if (!source)
        return;
    KvRetain(ref);
    static_cast<DeviceSDKWrapper*>(context)->onControlResponseCallbackImpl(ref, source);
    KvRelease(ref);
}

void DeviceSDKWrapper::onControlResponseCallbackImpl(void* response, const void* sourceName)
{
    auto ref = static_cast<KvDeviceCommandResponseRef>(response);
    KvDeviceCommandRef command = KvDeviceCommandResponseCopyCommand(ref);
    {
        std::lock_guard<std::recursive_mutex> guard(m_receiptLock);
        const bool last = m_lastReceipt && KvEqual(m_lastReceipt, KvDeviceCommandGetReceipt(command));
        if (!last) {
            KvRelease(command);
            return;
        }
    }
    const std::string name = KvStringGetCString(KvDeviceCommandGetCommandName(command));
    KvRelease(command);
    const int device = deviceTypeForName(sourceName);
    const int code = KvDeviceCommandResponseGetCode(ref);
    if (code != 0) {
        mainLog()->info(
            QString("DeviceSDKWrapper::onControlResponseCallbackImpl - Error response code: %1 emitting sgDeviceError... ")
                .arg(code));
        emit sgDeviceError(code, device);
    }
    if (name == "Measure") {
        KvMeasurementSetRef set = KvDeviceCommandResponseCopyMeasurementSet(ref);
        if (!set)
            mainLog()->info("DeviceSDKWrapper::onControlResponseCallbackImpl - measurement set is NULL Exiting... ");
        else
            emit sgMeasurementSetReceived(new KvMeasurementSetWrapper(set), device);
    } else if (name == "Lock") {
        emit sgLockCommand(code == 0);
    } else if (name == "SetMode") {
        emit sgSetModeCommand(code == 0);
    }
}
