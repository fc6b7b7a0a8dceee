#pragma once

#include "KvDictionary.h"

namespace kv {

// One attached device as the hardware manager sees it (immutable).
class HardwareDevice : public KvObject
{
public:
    static constexpr TypeId kType = TypeId::HardwareDevice;
    HardwareDevice(std::string path, std::string name, std::string deviceClass, int vendorId, int productId,
                   std::string hub);
    const std::string& path() const { return m_path; }
    KvString* name() const { return m_name.get(); }
    KvString* deviceClass() const { return m_class.get(); }
    int vendorId() const { return m_vendor; }
    int productId() const { return m_product; }
    const std::string& hub() const { return m_hub; }
    // Whether every key of the criteria dictionary agrees with this device.
    bool matches(const KvDictionary& criteria) const;
    bool equals(const KvObject& other) const override;
    std::string describe() const override;

private:
    std::string m_path;
    Ref<KvString> m_name;
    Ref<KvString> m_class;
    int m_vendor;
    int m_product;
    std::string m_hub;
};

} // namespace kv
