#include "KvReceipt.h"

#include <atomic>

namespace kv {

KvReceipt::KvReceipt(const std::string& processIdentifier, const std::string& source, uint64_t serial)
    : KvObject(kType),
      m_process(Ref<KvString>::adopt(new KvString(processIdentifier))),
      m_source(Ref<KvString>::adopt(new KvString(source))),
      m_serial(serial)
{
}

bool KvReceipt::equals(const KvObject& other) const
{
    if (other.typeId() != kType)
        return false;
    const auto& r = static_cast<const KvReceipt&>(other);
    return r.m_serial == m_serial && r.m_process->text() == m_process->text()
           && r.m_source->text() == m_source->text();
}

std::string KvReceipt::describe() const
{
    return "<receipt " + m_process->text() + "/" + m_source->text() + " #" + std::to_string(m_serial) + ">";
}

uint64_t KvReceipt::nextSerial()
{
    static std::atomic<uint64_t> serial{0};
    return ++serial;
}

} // namespace kv
