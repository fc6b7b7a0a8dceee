// A bounded fuzz test of the frame codec and a client's receive path: fixed seed, fixed count.
// Random, mutated and split streams must never read outside the buffered bytes, never buffer more
// than the bound, and never stop the stream from resynchronising.

#include "DeviceClient.h"
#include "DeviceServer.h"
#include "Protocol.h"
#include "RunLoop.h"
#include "SocketData.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <sys/socket.h>
#include <unistd.h>

namespace {

std::string randomFrame(std::mt19937& random)
{
    std::string payload(random() % 64, '\0');
    for (char& c : payload)
        c = static_cast<char>(random());
    std::string frame = Protocol::frame(payload.data(), payload.size(), 1 + int(random() % 3), int32_t(random() % 8),
                                        int32_t(random() % 7), int32_t(random()), random());
    switch (random() % 4) {
    case 0:
        frame[random() % frame.size()] = static_cast<char>(random());
        break;
    case 1:
        frame.resize(random() % (frame.size() + 1));
        break;
    default:
        break;
    }
    return frame;
}

TEST(ProtocolFuzz, RandomStreamsInRandomPieces)
{
    std::mt19937 random(5454);
    const std::string marker = Protocol::frame("sync", 4, 3, kProtocolTypeBroadcast, kProtocolNotificationStatus, 1, 1);
    for (int round = 0; round < 3000; ++round) {
        std::string stream;
        for (int i = 0, n = 1 + int(random() % 6); i < n; ++i)
            stream += randomFrame(random);
        Networking::SocketData buffer;
        Protocol p;
        size_t at = 0;
        while (at < stream.size()) {
            size_t piece = std::min<size_t>(1 + random() % 40, stream.size() - at);
            buffer.append(stream.data() + at, piece);
            at += piece;
            while (p.parse(buffer, 4096)) {
                ASSERT_GE(p.length(), p.headerSize());
                ASSERT_LE(p.length(), 4096u);
                ASSERT_TRUE(p.isValid());
            }
            ASSERT_LE(buffer.length(), 4096u + 40u) << "never more than one packet's worth is kept";
        }
        // Whatever was left over, a cleared buffer resynchronises at the next valid packet.
        buffer.clear();
        buffer.append(marker.data(), marker.size());
        ASSERT_TRUE(p.parse(buffer));
    }
}

TEST(ProtocolFuzz, ClientSurvivesRandomInput)
{
    std::mt19937 random(1632);
    kv::RunLoop* loop = new kv::RunLoop();
    double now = 100;
    loop->setClock([&] { return now; });
    {
        DeviceServer server(loop, nullptr, {});
        int fds[2];
        ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, fds), 0);
        DeviceClient* client = server.adoptClient(fds[1]);
        for (int round = 0; round < 2000; ++round) {
            std::string bytes = randomFrame(random);
            client->receive(bytes.data(), bytes.size());
            now += 0.05;   // commands spread over time; the rate limit may still trip and end
            loop->runOnce(0);
            ASSERT_LE(client->bufferedBytes(), size_t(Protocol::kMaxLength));
            char sink[65536];
            while (::recv(fds[0], sink, sizeof sink, MSG_DONTWAIT) > 0) {
            }
        }
        EXPECT_EQ(server.clients().size(), 1u) << "the connection is never dropped for bad input";
        ::close(fds[0]);
    }
    loop->release();
}

} // namespace
