// A bounded fuzz test of a client connection's receive path in the daemon: fixed seed, fixed count.
// Random, mutated and cut-short packets never make the connection buffer more than the largest packet,
// and never make the server drop it.

#include "DeviceClient.h"
#include "DeviceServer.h"
#include "Protocol.h"
#include "RandomFrames.h"
#include "RunLoop.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <sys/socket.h>
#include <unistd.h>

namespace {

using fuzz::randomFrame;

TEST(DeviceClientFuzz, ClientSurvivesRandomInput)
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
