/*
 * Checks the frame codec from both ends: packets built by Protocol::frame or sent by
 * Protocol::send go into a SocketData and are taken out again by Protocol::parse. parse removes
 * one whole packet from the front and returns true. It returns false in two distinct cases: an
 * incomplete packet stays buffered, while an invalid one empties the buffer, so the tests look at
 * the buffered length as well as the result. The last test goes through a real socket pair and
 * parses once the whole stream has been collected.
 */
#include "Protocol.h"
#include "RunLoop.h"
#include "Socket.h"
#include "SocketData.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace {

std::string payloadOf(const Protocol& p)
{
    return std::string(reinterpret_cast<const char*>(p.payload()), p.payloadLength());
}

TEST(Protocol, RoundTripOfEachVersion)
{
    const std::string payload = "KvC\x01" "S\0\0\0\x03" "abc";
    for (int version : {1, 2, 3}) {
        std::string bytes = Protocol::frame(payload.data(), payload.size(), version, kProtocolTypeBroadcast,
                                            kProtocolNotificationResponse, 4242, 0x0102030405060708ull);
        // Version 1 has three 4-byte fields: length, type and notification. Version 2 puts a
        // marker in front and adds a version and a process id, six fields or 24 bytes. Version 3
        // is 8 bytes longer and is the one that gives back a time stamp.
        const size_t header = version == 1 ? 12 : version == 2 ? 24 : 32;
        ASSERT_EQ(bytes.size(), header + payload.size());
        Networking::SocketData buffer;
        buffer.append(bytes.data(), bytes.size());
        Protocol p;
        ASSERT_TRUE(p.parse(buffer)) << "version " << version;
        EXPECT_EQ(p.version(), version);
        EXPECT_EQ(p.length(), bytes.size());
        EXPECT_EQ(p.type(), kProtocolTypeBroadcast);
        EXPECT_EQ(p.notification(), kProtocolNotificationResponse);
        EXPECT_EQ(p.processId(), version == 1 ? 0 : 4242) << "version 1 carries no process id";
        EXPECT_EQ(p.timeStamp(), version == 3 ? 0x0102030405060708ull : 0u);
        EXPECT_EQ(payloadOf(p), payload);
        EXPECT_EQ(buffer.length(), 0u);
    }
}

TEST(Protocol, HeadersAreBigEndianAndVersionTwoWritesOne)
{
    std::string v1 = Protocol::frame("12345678", 8, 1, 4, 2, 0, 0);
    EXPECT_EQ(v1.substr(0, 12), std::string("\0\0\0\x14\0\0\0\x04\0\0\0\x02", 12)) << "length 20 for 8 payload bytes";
    // The fields in order are marker, length 24, version 1, process id 7, type 1 and notification
    // 0. The leading ff ff ff ff tells this layout from version 1, which starts with its length.
    std::string v2 = Protocol::frame(nullptr, 0, 2, 1, 0, 7, 0);
    EXPECT_EQ(v2, std::string("\xff\xff\xff\xff\0\0\0\x18\0\0\0\x01\0\0\0\x07\0\0\0\x01\0\0\0\0", 24));
    // A version field of 2 is read as version 2 as well.
    std::string v2b = v2;
    v2b[11] = 2;
    Networking::SocketData buffer;
    buffer.append(v2b.data(), v2b.size());
    Protocol p;
    ASSERT_TRUE(p.parse(buffer));
    EXPECT_EQ(p.version(), 2);
}

TEST(Protocol, FramesSplitAtEveryByteBoundary)
{
    // Three packets of different versions back to back, delivered in two pieces cut at every
    // possible place: each packet comes out once and whole.
    std::string stream = Protocol::frame("first", 5, 1, 4, 1, 0, 0) + Protocol::frame("second!", 7, 2, 4, 2, 9, 0)
                         + Protocol::frame("", 0, 3, 2, 4, 9, 77);
    // The stream is 17 + 31 + 32 = 80 bytes, so there are 81 cuts, including an empty first or
    // second piece. A cut at 20 yields "first" and leaves 3 bytes of the next header, which must
    // wait untouched for the rest.
    for (size_t cut = 0; cut <= stream.size(); ++cut) {
        Networking::SocketData buffer;
        std::vector<std::string> got;
        Protocol p;
        buffer.append(stream.data(), cut);
        while (p.parse(buffer))
            got.push_back(payloadOf(p));
        buffer.append(stream.data() + cut, stream.size() - cut);
        while (p.parse(buffer))
            got.push_back(payloadOf(p));
        ASSERT_EQ(got, (std::vector<std::string>{"first", "second!", ""})) << "cut at " << cut;
        EXPECT_EQ(buffer.length(), 0u);
    }
}

TEST(Protocol, OneAndAHalfPacketsYieldOneAndKeepTheHalf)
{
    std::string a = Protocol::frame("aaaa", 4, 3, 4, 1, 1, 1), b = Protocol::frame("bbbb", 4, 3, 4, 1, 1, 1);
    Networking::SocketData buffer;
    buffer.append(a.data(), a.size());
    buffer.append(b.data(), b.size() / 2);
    Protocol p;
    EXPECT_TRUE(p.parse(buffer));
    EXPECT_FALSE(p.parse(buffer));
    EXPECT_EQ(buffer.length(), b.size() / 2) << "the half stays buffered";
    buffer.append(b.data() + b.size() / 2, b.size() - b.size() / 2);
    EXPECT_TRUE(p.parse(buffer));
    EXPECT_EQ(payloadOf(p), "bbbb");
}

TEST(Protocol, InvalidFramesClearTheBuffer)
{
    const std::string next = Protocol::frame("next", 4, 3, 4, 1, 1, 1);
    struct Case { const char* what; std::string bytes; };
    // The short lengths each fall below the header of their own version: 8 is below 12, 24 below
    // 32 and 12 below 24. The text at the end has no marker, so its first four letters are read as
    // a version 1 length.
    const Case cases[] = {
        {"unknown version 4", std::string("\xff\xff\xff\xff\0\0\0\x20\0\0\0\x04", 12) + std::string(20, '\0')},
        {"type 7", Protocol::frame("", 0, 1, 7, 0, 0, 0)},
        {"notification kind 6", Protocol::frame("", 0, 2, 4, 6, 0, 0)},
        {"negative type", Protocol::frame("", 0, 3, -1, 0, 0, 0)},
        {"length 0", std::string("\0\0\0\0\0\0\0\x04\0\0\0\x01", 12)},
        {"version 1 length below its header", std::string("\0\0\0\x08\0\0\0\x04\0\0\0\x01", 12)},
        {"version 3 length below its header (a version-2 size)", std::string("\xff\xff\xff\xff\0\0\0\x18\0\0\0\x03", 12) + std::string(20, '\0')},
        {"version 2 length below its header", std::string("\xff\xff\xff\xff\0\0\0\x0c\0\0\0\x01", 12) + std::string(12, '\0')},
        {"oversize length", std::string("\x7f\xff\xff\xff\0\0\0\x04\0\0\0\x01", 12)},
        {"garbage text", std::string("GET / HTTP/1.1\r\nHost: x\r\n\r\n")},
    };
    for (const Case& c : cases) {
        Networking::SocketData buffer;
        buffer.append(c.bytes.data(), c.bytes.size());
        // The valid packet behind the bad one is lost with it: parse does not search for another
        // header, as a wrong length gives no way to find the next boundary.
        buffer.append(next.data(), next.size());
        Protocol p;
        EXPECT_FALSE(p.parse(buffer)) << c.what;
        EXPECT_EQ(buffer.length(), 0u) << c.what << ": the whole buffer is discarded";
        // The stream resynchronises at what arrives next.
        buffer.append(next.data(), next.size());
        EXPECT_TRUE(p.parse(buffer)) << c.what;
    }
}

TEST(Protocol, OversizeIsRefusedFromTheHeaderAlone)
{
    // A header announcing more than the bound is refused at once: nothing waits for (or buffers)
    // the announced bytes.
    std::string header = Protocol::frame("", 0, 3, 4, 1, 1, 1);
    const uint32_t tooLong = Protocol::kMaxLength + 1;
    for (int i = 0; i < 4; ++i)
        header[4 + i] = static_cast<char>(tooLong >> (24 - 8 * i));
    Networking::SocketData buffer;
    buffer.append(header.data(), header.size());
    Protocol p;
    EXPECT_FALSE(p.parse(buffer));
    // A parser still waiting for the announced bytes would also have returned false; the emptied
    // buffer is what proves the refusal.
    EXPECT_EQ(buffer.length(), 0u);

    // Exactly the bound is accepted once all of it is there.
    std::string atBound = Protocol::frame(std::string(1000 - 32, 'x').data(), 1000 - 32, 3, 4, 1, 1, 1);
    buffer.append(atBound.data(), atBound.size());
    EXPECT_TRUE(p.parse(buffer, 1000));
    // 969 payload bytes and the 32-byte header make 1001, one over the bound passed to parse. The
    // packet is complete, so only its length can be the reason for the refusal.
    std::string over = Protocol::frame(std::string(1001 - 32, 'x').data(), 1001 - 32, 3, 4, 1, 1, 1);
    buffer.append(over.data(), over.size());
    EXPECT_FALSE(p.parse(buffer, 1000));
    EXPECT_EQ(buffer.length(), 0u);
}

// Kind 6 is the end marker: it has a name here, though parse rejects a frame that carries it.
// Numbers outside the table give an empty string, not null.
TEST(Protocol, NotificationNames)
{
    EXPECT_STREQ(protocolNotificationName(1), "kProtocolNotificationCommand");
    EXPECT_STREQ(protocolNotificationName(6), "kProtocolNotificationMax");
    EXPECT_STREQ(protocolNotificationName(7), "");
    EXPECT_STREQ(protocolNotificationName(-1), "");
}

// Packets sent to a peer that reads a little at a time arrive whole and in order, queued behind
// what the kernel has not taken yet, written at once or queued for a flush, each with its header's
// fields; nothing stays queued once the peer has read everything.
TEST(Protocol, PacketsReachASlowReaderWholeAndInOrder)
{
    int ends[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, ends), 0);
    int small = 4096;
    ::setsockopt(ends[0], SOL_SOCKET, SO_SNDBUF, &small, sizeof small);
    ::setsockopt(ends[1], SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
    kv::RunLoop loop;
    std::vector<std::string> sent;
    std::string received;
    {
        Networking::Socket writer(&loop, ends[0]);
        // Reader and writer share this thread, so the read must not block: with nothing to read,
        // recv fails and the result is ignored. flush follows because the read may just have made
        // room in the socket.
        auto readSome = [&](size_t most) {
            std::vector<char> chunk(most);
            const ssize_t n = ::recv(ends[1], chunk.data(), chunk.size(), MSG_DONTWAIT);
            if (n > 0)
                received.append(chunk.data(), size_t(n));
            writer.flush();
        };
        for (int i = 0; i < 40; ++i) {
            // The sizes are a fixed scatter between 1 and 200000: i = 0 gives 1, i = 1 gives 7920
            // and i = 26 gives 5895.
            std::string payload(size_t(1 + (i * 7919) % 200000), char('a' + i % 26));
            const bool queueOnly = i % 3 == 0;
            ASSERT_TRUE(Protocol::send(writer, payload.data(), payload.size(), 1 + i % 3, kProtocolTypeBroadcast,
                                       kProtocolNotificationResponse, 7, queueOnly));
            sent.push_back(payload);
            readSome(1000 + size_t(i) * 3000);
        }
        // The round limit turns a queue that does not drain into a failed check instead of an
        // endless loop.
        for (int rounds = 0; writer.queuedBytes() > 0 && rounds < 100000; ++rounds)
            readSome(65536);
        EXPECT_EQ(writer.queuedBytes(), 0u);
        // The rest of what the kernel holds.
        for (size_t before = received.size() + 1; received.size() != before;) {
            before = received.size();
            readSome(65536);
        }
    }
    ::close(ends[1]);
    Networking::SocketData buffer;
    buffer.append(received.data(), received.size());
    Protocol p;
    size_t count = 0;
    while (p.parse(buffer)) {
        ASSERT_LT(count, sent.size());
        EXPECT_EQ(p.version(), 1 + int(count) % 3);
        EXPECT_EQ(p.type(), kProtocolTypeBroadcast);
        EXPECT_EQ(p.notification(), kProtocolNotificationResponse);
        EXPECT_EQ(p.processId(), p.version() == 1 ? 0 : 7);
        EXPECT_EQ(payloadOf(p), sent[count]) << "packet " << count;
        ++count;
    }
    // The loop above also ends at a damaged or incomplete packet, so the count is what shows that
    // all 40 arrived.
    EXPECT_EQ(count, sent.size());
    EXPECT_EQ(buffer.length(), 0u);
}

} // namespace
