// Frames per second through the daemon's server between two loopback clients: one sends broadcast
// frames, the other receives the relayed copies (the sender's own copies are drained on the side).
// Arguments: payload bytes, frames sent at once (1: one frame at a time, waiting for each).
#include "DeviceServer.h"
#include "Protocol.h"
#include "RunLoop.h"
#include "SocketData.h"

#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <atomic>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {

int connectTo(uint16_t port)
{
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in sa{};
    sa.sin_family = AF_INET;
    sa.sin_port = htons(port);
    ::inet_pton(AF_INET, "127.0.0.1", &sa.sin_addr);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&sa), sizeof sa) != 0)
        return -1;
    int one = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    return fd;
}

// Reads until `count` whole packets have arrived.
void readPackets(int fd, Networking::SocketData& buffer, int count)
{
    Protocol p;
    char chunk[65536];
    while (count > 0) {
        while (count > 0 && p.parse(buffer))
            --count;
        if (count == 0)
            break;
        ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
        if (n <= 0)
            return;
        buffer.append(chunk, size_t(n));
    }
}

void BM_ServerRelay(benchmark::State& state)
{
    const size_t payloadSize = size_t(state.range(0));
    const int kBatch = int(state.range(1));
    kv::RunLoop* loop = new kv::RunLoop();
    auto* server = new DeviceServer(loop, nullptr, {});
    if (!server->serve(0)) {
        state.SkipWithError("cannot listen");
        return;
    }
    std::thread serverThread([loop] { loop->run(); });
    int sender = connectTo(server->localPort());
    int receiver = connectTo(server->localPort());
    // The sender hears its own broadcasts too: drain them.
    std::atomic<bool> draining{true};
    std::thread drain([&] {
        char sink[65536];
        while (draining && ::recv(sender, sink, sizeof sink, 0) > 0) {
        }
    });
    while (server->clients().size() < 2)
        std::this_thread::yield();

    std::string payload(payloadSize, 'p');
    std::string batch;
    for (int i = 0; i < kBatch; ++i)
        batch += Protocol::frame(payload.data(), payload.size(), 3, kProtocolTypeBroadcast, kProtocolNotificationStatus, 1, 1);
    Networking::SocketData in;
    for (auto _ : state) {
        ::send(sender, batch.data(), batch.size(), 0);
        readPackets(receiver, in, kBatch);
    }
    state.SetItemsProcessed(state.iterations() * kBatch);
    state.SetBytesProcessed(state.iterations() * int64_t(batch.size()));

    draining = false;
    ::shutdown(sender, SHUT_RDWR);
    drain.join();
    ::close(sender);
    ::close(receiver);
    loop->schedule([loop, server] {
        delete server;
        loop->stop();
    });
    serverThread.join();
    loop->release();
}
BENCHMARK(BM_ServerRelay)->Args({64, 1})->Args({64, 64})->Args({1024, 64})->Args({16384, 64})->UseRealTime();

} // namespace

BENCHMARK_MAIN();
