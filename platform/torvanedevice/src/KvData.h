#pragma once

#include "KvObject.h"

namespace kv {

// An immutable buffer of bytes.
class KvData : public KvObject
{
public:
    static constexpr TypeId kType = TypeId::Data;
    explicit KvData(std::string bytes) : KvObject(kType), m_bytes(std::move(bytes)) {}
    const std::string& bytes() const { return m_bytes; }
    bool equals(const KvObject& other) const override
    {
        return other.typeId() == kType && static_cast<const KvData&>(other).m_bytes == m_bytes;
    }
    std::string describe() const override { return "<data " + std::to_string(m_bytes.size()) + " bytes>"; }

private:
    std::string m_bytes;
};

} // namespace kv
