#pragma once

#include <cstddef>
#include <vector>

namespace Networking {

// The receive buffer of a connection: bytes appended at the back, consumed from the front.
class SocketData
{
public:
    const unsigned char* bytes() const { return m_bytes.data() + m_start; }
    size_t length() const { return m_bytes.size() - m_start; }
    void append(const void* data, size_t n);
    void removeLeading(size_t n);
    void clear();
    static constexpr size_t kKeptCapacity = 1u << 20;

private:
    std::vector<unsigned char> m_bytes;
    size_t m_start = 0;
};

} // namespace Networking
