#include "SocketData.h"

namespace Networking {

void SocketData::append(const void* data, size_t n)
{
    if (m_start > 0 && m_start >= m_bytes.size() / 2) {
        m_bytes.erase(m_bytes.begin(), m_bytes.begin() + static_cast<long>(m_start));
        m_start = 0;
    }
    auto* p = static_cast<const unsigned char*>(data);
    m_bytes.insert(m_bytes.end(), p, p + n);
}

void SocketData::removeLeading(size_t n)
{
    m_start += n < length() ? n : length();
    if (m_start == m_bytes.size())
        clear();
}

void SocketData::clear()
{
    // A buffer that once held a large packet gives its memory back: a connection that is quiet
    // again must not keep what its largest packet needed.
    if (m_bytes.capacity() > kKeptCapacity)
        std::vector<unsigned char>().swap(m_bytes);
    m_bytes.clear();
    m_start = 0;
}

} // namespace Networking
