/*
 * Compares one attached device with a criteria dictionary or with another device, and formats it
 * for the log.
 */
#include "HardwareDevice.h"

#include "KvDeviceConstants.h"
#include "KvNumber.h"

#include <cstdio>

namespace kv {

HardwareDevice::HardwareDevice(std::string path, std::string name, std::string deviceClass, int vendorId,
                               int productId, std::string hub)
    : KvObject(kType), m_path(std::move(path)), m_name(Ref<KvString>::adopt(new KvString(std::move(name)))),
      m_class(Ref<KvString>::adopt(new KvString(std::move(deviceClass)))), m_vendor(vendorId), m_product(productId),
      m_hub(std::move(hub))
{
}

bool HardwareDevice::matches(const KvDictionary& criteria) const
{
    // A key that is absent accepts the device, while one that holds something other than a number
    // refuses it. Criteria with only a vendor id thus accept each product of that vendor.
    auto number = [&](KvStringRef key, int value) {
        KvObject* o = criteria.get(KvStringGetCString(key));
        if (!o)
            return true;
        auto* n = as<KvNumber>(o);
        return n && n->integer() == value;
    };
    KvObject* cls = criteria.get(KvStringGetCString(kKvHardwareDeviceClass));
    if (cls && !(as<KvString>(cls) && as<KvString>(cls)->text() == m_class->text()))
        return false;
    return number(kKvHardwareVendorID, m_vendor) && number(kKvHardwareProductID, m_product);
}

bool HardwareDevice::equals(const KvObject& other) const
{
    // Name and hub take no part, so a device whose name alone changed still counts as the same one
    // in a rescan, and the object already reported stays in use.
    if (other.typeId() != kType)
        return false;
    const auto& d = static_cast<const HardwareDevice&>(other);
    return d.m_path == m_path && d.m_vendor == m_vendor && d.m_product == m_product
           && d.m_class->text() == m_class->text();
}

std::string HardwareDevice::describe() const
{
    char ids[32];
    std::snprintf(ids, sizeof ids, "%04x:%04x", m_vendor, m_product);
    return "<hardware " + m_path + " " + ids + " " + m_name->text() + ">";
}

} // namespace kv
