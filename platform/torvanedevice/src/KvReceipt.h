#pragma once

#include "KvString.h"

#include <cstdint>

namespace kv {

// Who sent a command: the sending process's identifier, its source name and a serial number that
// is unique within that process. Immutable once sent.
class KvReceipt : public KvObject
{
public:
    static constexpr TypeId kType = TypeId::Receipt;
    KvReceipt(const std::string& processIdentifier, const std::string& source, uint64_t serial);
    KvString* processIdentifier() const { return m_process.get(); }
    KvString* source() const { return m_source.get(); }
    uint64_t serial() const { return m_serial; }
    bool equals(const KvObject& other) const override;
    std::string describe() const override;
    static uint64_t nextSerial();

private:
    Ref<KvString> m_process;
    Ref<KvString> m_source;
    uint64_t m_serial;
};

} // namespace kv
