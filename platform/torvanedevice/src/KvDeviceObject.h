#pragma once

#include "KvArray.h"
#include "KvDictionary.h"

#include <mutex>

namespace kv {

// A device as the device centre publishes it: identity, state flags, modes and attributes.
// A plug-in changes its device from its instrument's threads while another thread encodes it for a
// status: the C interface, copy() and the coder hold lock() while they read or change a field.
class KvDeviceObject : public KvObject
{
public:
    static constexpr TypeId kType = TypeId::Device;
    KvDeviceObject();
    Ref<KvString> name;
    Ref<KvString> path;
    Ref<KvString> serialNumber;
    Ref<KvArray> modes;
    Ref<KvString> mode;
    int calibrationStatus = 0;
    bool softwareMeasureAvailable = false;
    bool available = false;
    bool connected = false;
    bool enabled = true;
    bool proxy = false;
    Ref<KvDictionary> attributes;
    Ref<KvString> lockHolder;          // null when unlocked
    Ref<KvString> serviceVersion;
    unsigned int changes = 0;          // kKvDeviceChange... bits against the previous status

    // The kKvDeviceChange... bits that differ between two states of a device.
    static unsigned int differences(const KvDeviceObject& before, const KvDeviceObject& after);
    KvObject* copy() const override;
    std::string describe() const override;
    std::mutex& lock() const { return m_lock; }

private:
    mutable std::mutex m_lock;
};

} // namespace kv
