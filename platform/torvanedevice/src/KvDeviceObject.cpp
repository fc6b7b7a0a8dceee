#include "KvDeviceObject.h"

#include "KvDevice.h"

namespace kv {

namespace {
KvString* emptyText() { return KvString::constant(""); }

bool sameObject(const KvObject* a, const KvObject* b)
{
    if (!a || !b)
        return a == b;
    return a->equals(*b);
}
} // namespace

KvDeviceObject::KvDeviceObject()
    : KvObject(kType), name(emptyText()), path(emptyText()), serialNumber(emptyText()),
      modes(Ref<KvArray>::adopt(new KvArray())), mode(emptyText()),
      attributes(Ref<KvDictionary>::adopt(new KvDictionary())), serviceVersion(emptyText())
{
}

unsigned int KvDeviceObject::differences(const KvDeviceObject& a, const KvDeviceObject& b)
{
    unsigned int bits = 0;
    if (a.calibrationStatus != b.calibrationStatus) bits |= kKvDeviceChangeCalibrationStatus;
    if (a.connected != b.connected) bits |= kKvDeviceChangeConnected;
    if (!sameObject(a.mode.get(), b.mode.get())) bits |= kKvDeviceChangeMode;
    if (!sameObject(a.modes.get(), b.modes.get())) bits |= kKvDeviceChangeModes;
    if (a.available != b.available) bits |= kKvDeviceChangeAvailable;
    if (a.enabled != b.enabled) bits |= kKvDeviceChangeEnabled;
    if (!sameObject(a.serialNumber.get(), b.serialNumber.get())) bits |= kKvDeviceChangeSerialNumber;
    if (!sameObject(a.name.get(), b.name.get())) bits |= kKvDeviceChangeName;
    if (a.softwareMeasureAvailable != b.softwareMeasureAvailable) bits |= kKvDeviceChangeSoftwareMeasureAvailable;
    if (!sameObject(a.lockHolder.get(), b.lockHolder.get())) bits |= kKvDeviceChangeLockHolder;
    if (!sameObject(a.attributes.get(), b.attributes.get())) bits |= kKvDeviceChangeAttributes;
    if (!sameObject(a.serviceVersion.get(), b.serviceVersion.get())) bits |= kKvDeviceChangeServiceVersion;
    return bits;
}

KvObject* KvDeviceObject::copy() const
{
    auto* d = new KvDeviceObject();
    std::lock_guard<std::mutex> guard(m_lock);
    d->name = name;
    d->path = path;
    d->serialNumber = serialNumber;
    d->modes = Ref<KvArray>::adopt(static_cast<KvArray*>(modes->copy()));
    d->mode = mode;
    d->calibrationStatus = calibrationStatus;
    d->softwareMeasureAvailable = softwareMeasureAvailable;
    d->available = available;
    d->connected = connected;
    d->enabled = enabled;
    d->proxy = proxy;
    d->attributes = Ref<KvDictionary>::adopt(static_cast<KvDictionary*>(attributes->copy()));
    d->lockHolder = lockHolder;
    d->serviceVersion = serviceVersion;
    d->changes = changes;
    return d;
}

std::string KvDeviceObject::describe() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    return "<device " + name->text() + " at " + path->text() + (connected ? " connected" : "")
           + (available ? " available" : "") + (proxy ? " proxy" : "") + " " + attributes->describe() + ">";
}

} // namespace kv
