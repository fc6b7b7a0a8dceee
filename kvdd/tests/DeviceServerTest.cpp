#include "Coder.h"
#include "DeviceClient.h"
#include "DeviceServer.h"
#include "KvCommand.h"
#include "KvDeviceObject.h"
#include "KvReceipt.h"
#include "KvResponse.h"
#include "IDeviceServerManager.h"
#include "Protocol.h"
#include "RunLoop.h"
#include "RunLoopTimer.h"
#include "SocketData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <arpa/inet.h>
#include <cstring>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <deque>
#include <memory>
#include <fcntl.h>
#include <string>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace {

class RecordingManager : public IDeviceServerManager
{
public:
    void pluginSocketConnected(DeviceClient* client) override { calls.push_back("connected " + client->name()); }
    void pluginSocketDisconnected(const std::string& name) override { calls.push_back("plugin gone " + name); }
    void clientSocketDisconnected(const std::string& uid) override { calls.push_back("client gone " + uid); }
    // The tests' peers are this process's own sockets: the plug-in child of "usb:1-4" is this process.
    pid_t pluginProcessFor(const std::string& path) override { return path == "usb:1-4" ? ::getpid() : 0; }
    bool clientUsesDevice(const std::string& uid) override
    {
        return std::find(usingDevice.begin(), usingDevice.end(), uid) != usingDevice.end();
    }
    std::vector<std::string> calls;
    std::vector<std::string> usingDevice;
};

// The test's end of one connection to the server: writes raw bytes, reads whole packets.
struct Peer
{
    int fd = -1;
    DeviceClient* client = nullptr;
    Networking::SocketData in;

    void write(const std::string& bytes) const { ASSERT_EQ(::write(fd, bytes.data(), bytes.size()), ssize_t(bytes.size())); }
    std::vector<Protocol> packets()
    {
        char buffer[65536];
        ssize_t n;
        while ((n = ::read(fd, buffer, sizeof buffer)) > 0)
            in.append(buffer, size_t(n));
        std::vector<Protocol> out;
        Protocol p;
        while (p.parse(in))
            out.push_back(p);
        return out;
    }
};

std::string ackPayload(int32_t type, int32_t pid, const std::string& uid, const std::string& name)
{
    std::string payload(8, '\0');
    std::memcpy(&payload[0], &type, 4);
    std::memcpy(&payload[4], &pid, 4);
    std::string uidField = uid;
    uidField.resize(1024, '\0');
    return payload + uidField + name + '\0';
}

std::string command(int version, uint64_t timeStamp = 1)
{
    return Protocol::frame("cmd", 3, version, kProtocolTypeBroadcast, kProtocolNotificationCommand, 77, timeStamp);
}

class DeviceServerTest : public ::testing::Test
{
protected:
    DeviceServerTest() { loop->setClock([this] { return now; }); }
    ~DeviceServerTest() override
    {
        server.reset();
        pump();   // connections the server closed are deleted on the loop's next pass
        for (Peer& p : peers)
            ::close(p.fd);
        loop->release();
    }

    Peer& connect()
    {
        int fds[2];
        EXPECT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, fds), 0);
        ::fcntl(fds[0], F_SETFL, O_NONBLOCK);
        peers.push_back(Peer{fds[0], server->adoptClient(fds[1]), {}});
        return peers.back();
    }
    // A connection of local user `uid`, as the kernel would name it.
    Peer& connectAs(uid_t uid)
    {
        int fds[2];
        EXPECT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, fds), 0);
        ::fcntl(fds[0], F_SETFL, O_NONBLOCK);
        peers.push_back(Peer{fds[0], server->adoptClient(fds[1], userPeer(uid)), {}});
        return peers.back();
    }
    static PeerCredentials userPeer(uid_t uid)
    {
        PeerCredentials peer;
        peer.known = true;
        peer.uid = uid;
        return peer;
    }
    void pump()
    {
        for (int i = 0; i < 4; ++i)
            loop->runOnce(0);
    }

    // A server whose peers (this process's own sockets) count as outside clients, not as the
    // daemon's own centre.
    void serveOutsiders(DeviceServer::Options options = {})
    {
        for (Peer& p : peers)
            ::close(p.fd);
        peers.clear();
        options.self = 0;
        server = std::make_unique<DeviceServer>(loop, &manager, options);
    }
    // The server's options with a time-out for connections that never complete a packet.
    static DeviceServer::Options idleAfter(double seconds)
    {
        DeviceServer::Options options;
        options.idleTimeout = seconds;
        return options;
    }
    // Whether the server closed the connection (what it sent before is read and dropped).
    static bool closedByServer(const Peer& peer)
    {
        char buffer[4096];
        ssize_t n;
        while ((n = ::recv(peer.fd, buffer, sizeof buffer, MSG_DONTWAIT)) > 0) {
        }
        return n == 0;
    }

    double now = 5000.25;
    kv::RunLoop* loop = new kv::RunLoop();
    RecordingManager manager;
    std::unique_ptr<DeviceServer> server{new DeviceServer(loop, &manager, {})};
    std::deque<Peer> peers;
};

std::string ackFrame(int32_t type, const std::string& uid, const std::string& name)
{
    const std::string payload = ackPayload(type, 100, uid, name);
    return Protocol::frame(payload.data(), payload.size(), 3, kProtocolTypeAck, 0, 100, 1);
}

// A command for "usb:1-4" whose receipt names `sender`.
std::string commandFrame(const std::string& name, const std::string& sender)
{
    auto command = kv::Ref<kv::KvCommand>::adopt(new kv::KvCommand(name));
    command->devicePath = kv::Ref<kv::KvString>::adopt(new kv::KvString("usb:1-4"));
    command->receipt = kv::Ref<kv::KvReceipt>::adopt(new kv::KvReceipt(sender, "test", 1));
    std::string payload;
    kv::Coder::encode(command.get(), payload);
    return Protocol::frame(payload.data(), payload.size(), 3, kProtocolTypeBroadcast, kProtocolNotificationCommand, 5, 1);
}

// An Unlock of "usb:1-4" in `holder`'s name answered 0, as only its plug-in may answer it.
std::string responseFrame(const std::string& holder)
{
    auto command = kv::Ref<kv::KvCommand>::adopt(new kv::KvCommand("Unlock"));
    command->devicePath = kv::Ref<kv::KvString>::adopt(new kv::KvString("usb:1-4"));
    command->receipt = kv::Ref<kv::KvReceipt>::adopt(new kv::KvReceipt(holder, "test", 1));
    auto response = kv::Ref<kv::KvResponse>::adopt(new kv::KvResponse(command.get()));
    std::string payload;
    kv::Coder::encode(response.get(), payload);
    return Protocol::frame(payload.data(), payload.size(), 3, kProtocolTypeBroadcast, kProtocolNotificationResponse, 5, 1);
}

std::string deviceFrame(const std::string& path, int32_t notification = kProtocolNotificationStatus)
{
    auto device = kv::Ref<kv::KvDeviceObject>::adopt(new kv::KvDeviceObject());
    device->name = kv::Ref<kv::KvString>::adopt(new kv::KvString("Forged"));
    device->path = kv::Ref<kv::KvString>::adopt(new kv::KvString(path));
    std::string payload;
    kv::Coder::encode(device.get(), payload);
    return Protocol::frame(payload.data(), payload.size(), 3, kProtocolTypeBroadcast, notification, 5, 1);
}

size_t countOf(const std::vector<Protocol>& packets, int32_t notification)
{
    return size_t(std::count_if(packets.begin(), packets.end(), [&](const Protocol& p) { return p.notification() == notification; }));
}

// Each forgery an outside client can try, and whether the server passes it on. The listener is a
// third connection that hears every relayed broadcast.
TEST_F(DeviceServerTest, WhatAConnectionMayDoIsBoundToTheConnection)
{
    serveOutsiders();
    Peer& holder = connect();
    Peer& other = connect();
    Peer& listener = connect();
    holder.write(ackFrame(0, "uid-holder", "Quorlen"));
    other.write(ackFrame(0, "uid-other", "Quorlen"));
    pump();
    listener.packets();
    struct Case
    {
        const char* what;
        std::string frame;
        size_t relayed;
    } cases[] = {
        {"a command in the sender's own name", commandFrame("Measure", "uid-other"), 1},
        {"a Measure whose receipt names the lock holder", commandFrame("Measure", "uid-holder"), 0},
        {"an Unlock in the holder's name", commandFrame("Unlock", "uid-holder"), 0},
        {"a DieAQuickDeath in the holder's name", commandFrame("DieAQuickDeath", "uid-holder"), 0},
        {"a command that is no command", Protocol::frame("cmd", 3, 3, kProtocolTypeBroadcast, kProtocolNotificationCommand, 5, 1), 0},
        {"a device status", deviceFrame("usb:1-4"), 0},
        {"a DeviceClose for the instrument", deviceFrame("usb:1-4", kProtocolNotificationDeviceClose), 0},
        {"a response to the holder's Unlock", responseFrame("uid-holder"), 0},
        {"a response to its own command", responseFrame("uid-other"), 0},
        {"a message", Protocol::frame("hello", 5, 3, kProtocolTypeBroadcast, kProtocolNotificationMessage, 5, 1), 0},
        {"a broadcast of no kind", Protocol::frame("x", 1, 3, kProtocolTypeBroadcast, kProtocolNotificationNone, 5, 1), 0},
    };
    for (const Case& c : cases) {
        other.write(c.frame);
        pump();
        EXPECT_EQ(listener.packets().size(), c.relayed) << c.what;
        EXPECT_FALSE(closedByServer(other)) << c.what << ": refused, the connection stays";
    }

    // Taking on another connection's uid, or changing one's own, ends the connection.
    Peer& impostor = connect();
    impostor.write(ackFrame(0, "uid-holder", "Quorlen"));
    other.write(ackFrame(0, "uid-new", "Quorlen"));
    pump();
    EXPECT_TRUE(closedByServer(impostor));
    EXPECT_TRUE(closedByServer(other));
    EXPECT_EQ(server->clients().size(), 2u);

    // Registering as a plug-in the daemon did not start: refused and closed, nothing reported.
    for (const char* path : {"usb:9-9", "usb:1-5"}) {
        Peer& fake = connect();
        fake.write(ackFrame(2, std::string("uid-") + path, path));
        pump();
        EXPECT_TRUE(closedByServer(fake)) << path;
    }
    EXPECT_EQ(manager.calls, (std::vector<std::string>{"client gone uid-other", "client gone ", "client gone ", "client gone "}));
}

TEST_F(DeviceServerTest, APluginPublishesABoundedListAndItsDevicesGoWithIt)
{
    serveOutsiders();
    Peer& plugin = connect();
    Peer& listener = connect();
    plugin.write(ackFrame(2, "uid-child", "usb:1-4"));
    pump();
    ASSERT_EQ(manager.calls, (std::vector<std::string>{"connected usb:1-4"})) << "the child of usb:1-4 is this process";
    std::string statuses;
    for (size_t i = 0; i <= DeviceServer::kMaxDevicesPerSender; ++i)
        statuses += deviceFrame("usb:1-4/" + std::to_string(i));
    statuses += deviceFrame("usb:1-4/0");   // a known device changes
    statuses += deviceFrame("usb:1-4/1", kProtocolNotificationDeviceClose);
    plugin.write(statuses);
    pump();
    auto seen = listener.packets();
    EXPECT_EQ(countOf(seen, kProtocolNotificationStatus), DeviceServer::kMaxDevicesPerSender + 1) << "all but the 17th";
    EXPECT_EQ(countOf(seen, kProtocolNotificationDeviceClose), 1u);
    plugin.write(responseFrame("uid-client")
                 + Protocol::frame("hello", 5, 3, kProtocolTypeBroadcast, kProtocolNotificationMessage, 5, 1));
    pump();
    seen = listener.packets();
    EXPECT_EQ(countOf(seen, kProtocolNotificationResponse), 1u) << "a plug-in answers commands";
    EXPECT_EQ(countOf(seen, kProtocolNotificationMessage), 1u);

    ::close(plugin.fd);
    plugin.fd = -1;
    pump();
    seen = listener.packets();
    EXPECT_EQ(countOf(seen, kProtocolNotificationDeviceClose), DeviceServer::kMaxDevicesPerSender - 1)
        << "each device it left open is closed for the others";
}

TEST_F(DeviceServerTest, ConnectionsThatNeverCompleteAPacketAreClosedAfterTheTimeOut)
{
    serveOutsiders(idleAfter(10));
    Peer& silent = connect();
    Peer& partial = connect();
    Peer& active = connect();
    const std::string frame = ackFrame(0, "uid-active", "Quorlen");
    active.write(frame);
    partial.write(frame.substr(0, frame.size() / 2));
    pump();
    now += 9.9;
    server->sweepStalledClients();
    pump();
    EXPECT_FALSE(closedByServer(silent) || closedByServer(partial) || closedByServer(active));
    // The active client sends half a packet later: its clock starts then.
    active.write(frame.substr(0, 10));
    pump();
    now += 0.1;
    server->sweepStalledClients();
    pump();
    EXPECT_TRUE(closedByServer(silent));
    EXPECT_TRUE(closedByServer(partial));
    EXPECT_FALSE(closedByServer(active));
    now += 10;
    server->sweepStalledClients();
    EXPECT_TRUE(closedByServer(active)) << "an incomplete packet held for the time-out";
}

// A daemon that falls behind (hundreds of connections at once, a loaded machine) must not take
// the packets it has not read yet for a client's silence.
TEST_F(DeviceServerTest, APacketSentButNotYetReadIsNoSilence)
{
    serveOutsiders(idleAfter(10));
    Peer& late = connect();
    Peer& dribbling = connect();
    const std::string frame = ackFrame(0, "uid-late", "Quorlen");
    dribbling.write(frame.substr(0, 10));
    pump();
    late.write(frame);
    dribbling.write(frame.substr(10, 10));
    now += 10;
    server->sweepStalledClients();
    EXPECT_FALSE(closedByServer(late)) << "its packet waits in the kernel";
    pump();
    server->sweepStalledClients();
    pump();
    EXPECT_FALSE(closedByServer(late));
    EXPECT_TRUE(closedByServer(dribbling)) << "read, its packet is still incomplete after the time-out";
}

TEST_F(DeviceServerTest, TheMemoryBudgetDropsTheLargestHolderFirst)
{
    DeviceServer::Options options;
    options.memoryBudget = 96 << 10;
    serveOutsiders(options);
    Peer& large = connect();
    Peer& small = connect();
    const std::string frame(200 << 10, 'x');
    const std::string header = Protocol::frame(frame.data(), frame.size(), 3, kProtocolTypeBroadcast,
                                               kProtocolNotificationMessage, 1, 1).substr(0, 32);
    small.write(header + frame.substr(0, 30 << 10));
    pump();
    large.write(header + frame.substr(0, 40 << 10));
    pump();
    EXPECT_FALSE(closedByServer(large) || closedByServer(small)) << "70 KiB in all";
    large.write(frame.substr(0, 30 << 10));
    pump();
    EXPECT_TRUE(closedByServer(large)) << "100 KiB in all: the holder of 70 goes";
    EXPECT_FALSE(closedByServer(small));
    EXPECT_EQ(server->clients().size(), 1u);
}

TEST_F(DeviceServerTest, RefusesConnectionsBeyondTheLimit)
{
    DeviceServer::Options options;
    options.maxConnections = 2;
    serveOutsiders(options);
    connect();
    connect();
    int fds[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, fds), 0);
    EXPECT_EQ(server->socketCreateNewClientSocket(fds[1]), nullptr);
    ::close(fds[0]);
    ::close(fds[1]);
}

// One user's clients that registered and then fell silent cannot lock everyone else out: a new
// connection takes the place of the one heard from least recently, unless it uses an instrument
// (and has not been silent for the idle time-out); unregistered connections are the idle sweep's.
TEST_F(DeviceServerTest, SilentRegisteredClientsMakeRoomOldestFirst)
{
    DeviceServer::Options options;
    options.maxConnections = 5;
    options.maxConnectionsPerPeer = 3;
    options.idleTimeout = 30;
    serveOutsiders(options);
    const uid_t me = ::geteuid(), other = me + 4242;
    Peer& a = connectAs(me);
    now += 1;
    Peer& b = connectAs(me);
    now += 1;
    Peer& c = connectAs(me);
    // Heard from in this order: c is the quietest, then a.
    const std::pair<Peer*, const char*> acks[] = {{&c, "uid-c"}, {&a, "uid-a"}, {&b, "uid-b"}};
    for (const auto& [peer, uid] : acks) {
        peer->write(ackFrame(0, uid, "Quorlen"));
        pump();
        now += 1;
    }
    manager.usingDevice = {"uid-c"};   // c uses an instrument

    // The user is at its bound: its quietest client that holds nothing (a) makes room.
    EXPECT_TRUE(server->admitsConnection("", userPeer(me)));
    pump();
    EXPECT_TRUE(closedByServer(a));
    EXPECT_FALSE(closedByServer(b) || closedByServer(c));

    // Another user is served beside it, without anyone closed.
    connectAs(me);   // the new connection of the user, not registered yet
    EXPECT_TRUE(server->admitsConnection("", userPeer(other)));
    Peer& stranger = connectAs(other);
    stranger.write(ackFrame(0, "uid-stranger", "Quorlen"));
    pump();
    EXPECT_EQ(server->clients().size(), 4u);

    // With only an unregistered connection and an instrument's user left of that user, nobody gives way...
    b.client->closeAndNotify();
    pump();
    connectAs(me);
    EXPECT_FALSE(server->admitsConnection("", userPeer(me))) << "refused";
    EXPECT_FALSE(closedByServer(c));
    // ... until the instrument's user has said nothing for the idle time-out.
    now += 31;
    EXPECT_TRUE(server->admitsConnection("", userPeer(me)));
    pump();
    EXPECT_TRUE(closedByServer(c));

    // All slots taken: the quietest registered client of anyone makes room.
    options.maxConnectionsPerPeer = 10;
    options.maxConnections = 2;
    serveOutsiders(options);
    Peer& first = connectAs(other);
    Peer& second = connectAs(me);
    second.write(ackFrame(0, "uid-second", "Quorlen"));
    pump();
    now += 1;
    first.write(ackFrame(0, "uid-first", "Quorlen"));
    pump();
    EXPECT_TRUE(server->admitsConnection("", userPeer(me)));
    pump();
    EXPECT_TRUE(closedByServer(second));
    EXPECT_FALSE(closedByServer(first));
}

TEST_F(DeviceServerTest, ABoundPerPeerIsThreeQuartersOfAllByDefault)
{
    DeviceServer::Options options;
    options.maxConnections = 256;
    serveOutsiders(options);
    EXPECT_EQ(server->maxConnectionsPerPeer(), 192u);
    EXPECT_NE(DeviceServer::peerKey("10.0.0.7", {}), DeviceServer::peerKey("10.0.0.8", {})) << "remote peers by address";
    EXPECT_EQ(DeviceServer::peerKey("127.0.0.1", userPeer(7)), DeviceServer::peerKey("", userPeer(7))) << "local ones by user";
}

// A command refused because its receipt is not the sender's is answered at once, to the sender
// only, with the refusal's code.
TEST_F(DeviceServerTest, ARefusedCommandIsAnsweredWithItsCode)
{
    serveOutsiders();
    Peer& sender = connect();
    Peer& listener = connect();
    sender.write(ackFrame(0, "uid-sender", "Quorlen"));
    listener.write(ackFrame(0, "uid-listener", "Quorlen"));
    pump();
    sender.write(commandFrame("Measure", "uid-listener"));
    pump();
    auto answers = sender.packets();
    ASSERT_EQ(answers.size(), 1u);
    ASSERT_EQ(answers[0].notification(), kProtocolNotificationResponse);
    kv::Owned<kv::KvObject> object(kv::Coder::decode(answers[0].payload(), answers[0].payloadLength()));
    auto* response = kv::as<kv::KvResponse>(object.get());
    ASSERT_NE(response, nullptr);
    EXPECT_EQ(response->code, DeviceServer::kRefusedCommandCode);
    EXPECT_EQ(response->command->name->text(), "Measure");
    EXPECT_TRUE(listener.packets().empty()) << "nobody else hears the command or its refusal";
}

// Out of descriptors, a listening socket stops asking for new connections for a while instead of
// being told again and again that one waits.
class PauseWatch : public Networking::Socket
{
public:
    using Socket::Socket;
    void socketAcceptPaused(int error) override { pauses.push_back(error); }
    void socketAccepted(Socket* client) override { accepted.emplace_back(client); }
    std::vector<int> pauses;
    std::vector<std::unique_ptr<Socket>> accepted;
};

TEST(DeviceServerPeers, ALackOfDescriptorsPausesAcceptingInsteadOfSpinning)
{
    kv::RunLoop* loop = new kv::RunLoop();
    double now = 100;
    loop->setClock([&] { return now; });
    {
        PauseWatch listening(loop);
        ASSERT_TRUE(listening.serve("127.0.0.1", 0));
        listening.attach();
        // The sanitizers' first check of an object's type tests its memory through a pipe, which
        // fails without a free descriptor and reads as an invalid object: the types the pause
        // touches (the loop's shared callbacks, a timer) are checked once before the descriptors
        // run out, as an earlier test of the program does in a full run.
        {
            CFRunLoopTimerContext context{0, nullptr, nullptr, nullptr, nullptr};
            CFRunLoopTimerRef timer = CFRunLoopTimerCreate(1000, 0, [](CFRunLoopTimerRef, void*) {}, &context);
            loop->addTimer(kv::as<kv::RunLoopTimer>(timer));
            loop->runOnce(0);
            CFRunLoopTimerInvalidate(timer);
            CFRelease(timer);
        }
        Networking::Socket client(loop);
        ASSERT_TRUE(client.connectTo("127.0.0.1", listening.localPort()));
        // Every descriptor in use: the connection waits in the kernel's queue.
        rlimit saved{};
        ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &saved), 0);
        rlimit lowered = saved;
        lowered.rlim_cur = std::min<rlim_t>(saved.rlim_cur, 512);
        ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &lowered), 0);
        std::vector<int> filler;
        for (int fd; (fd = ::dup(0)) >= 0;)
            filler.push_back(fd);
        for (int i = 0; i < 20; ++i)
            loop->runOnce(0);
        for (int fd : filler)
            ::close(fd);
        ::setrlimit(RLIMIT_NOFILE, &saved);
        EXPECT_EQ(listening.pauses, (std::vector<int>{EMFILE})) << "one pause, not one try per pass";
        EXPECT_TRUE(listening.accepted.empty());
        for (int i = 0; i < 4; ++i)
            loop->runOnce(0);
        EXPECT_TRUE(listening.accepted.empty()) << "still paused";
        now += Networking::Socket::kAcceptPause;
        for (int i = 0; i < 4; ++i)
            loop->runOnce(0);
        EXPECT_EQ(listening.pauses.size(), 1u);
        EXPECT_EQ(listening.accepted.size(), 1u) << "accepted after the pause";
    }
    loop->release();
}

TEST_F(DeviceServerTest, BroadcastReachesEveryClientInItsOwnVersion)
{
    Peer& v3 = connect();
    Peer& v2 = connect();
    Peer& silent = connect();
    v2.write(Protocol::frame(nullptr, 0, 2, kProtocolTypeRegister, kProtocolNotificationStatus, 5, 0));
    pump();
    EXPECT_EQ(v2.client->protocolVersion(), 2);
    EXPECT_EQ(v2.client->registeredNotifications(), (std::vector<int32_t>{kProtocolNotificationStatus}));

    v3.write(Protocol::frame("status!", 7, 3, kProtocolTypeBroadcast, kProtocolNotificationStatus, 4321, 99));
    pump();
    struct Expect { Peer* peer; int version; size_t header; };
    for (Expect e : {Expect{&v3, 3, 32}, Expect{&v2, 2, 24}, Expect{&silent, 1, 12}}) {
        auto got = e.peer->packets();
        ASSERT_EQ(got.size(), 1u) << "version " << e.version << " (the sender hears its own broadcast too)";
        EXPECT_EQ(got[0].version(), e.version);
        EXPECT_EQ(got[0].headerSize(), e.header);
        EXPECT_EQ(got[0].type(), kProtocolTypeBroadcast);
        EXPECT_EQ(got[0].notification(), kProtocolNotificationStatus);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(got[0].payload()), got[0].payloadLength()), "status!");
        if (e.version > 1) {
            EXPECT_EQ(got[0].processId(), 4321);
        }
    }
}

TEST_F(DeviceServerTest, RateLimitUsesTheDaemonClock)
{
    Peer& flooder = connect();
    Peer& listener = connect();
    // 52 commands within one second of the daemon's clock, each claiming a different second of its
    // own: the client's time stamps do not reset the count.
    std::string burst;
    for (int i = 0; i < 52; ++i)
        burst += command(3, 1000 + i);
    flooder.write(burst);
    pump();
    EXPECT_EQ(listener.packets().size(), 51u) << "the first command and 50 more pass; the 52nd is dropped";
    auto notices = flooder.packets();
    size_t relayed = 0, started = 0;
    for (const Protocol& p : notices) {
        if (p.type() == kProtocolTypeBroadcast)
            ++relayed;
        if (p.type() == kProtocolTypeRateLimitStarted) {
            ++started;
            EXPECT_EQ(p.length(), 32u);
            EXPECT_EQ(p.version(), 3);
            EXPECT_EQ(p.notification(), kProtocolNotificationStatus);
            EXPECT_EQ(p.payloadLength(), 0u);
        }
    }
    EXPECT_EQ(relayed, 51u);
    EXPECT_EQ(started, 1u);
    EXPECT_TRUE(flooder.client->isRateLimited());

    // Silence: during the pause nothing from that client is handled, commands or not.
    now += 10;
    flooder.write(command(3) + Protocol::frame("s", 1, 3, kProtocolTypeBroadcast, kProtocolNotificationStatus, 1, 1));
    pump();
    EXPECT_TRUE(listener.packets().empty());
    EXPECT_EQ(flooder.client->bufferedBytes(), 0u);

    // 30 seconds after it began, the end notice goes out and commands pass again.
    now += 19.9;
    pump();
    EXPECT_TRUE(flooder.packets().empty());
    now += 0.1;
    pump();
    auto end = flooder.packets();
    ASSERT_EQ(end.size(), 1u);
    EXPECT_EQ(end[0].type(), kProtocolTypeRateLimitEnded);
    EXPECT_EQ(end[0].length(), 32u);
    EXPECT_FALSE(flooder.client->isRateLimited());
    flooder.write(command(1));
    pump();
    EXPECT_EQ(listener.packets().size(), 1u);
}

TEST_F(DeviceServerTest, ThePlugInProcessesOfTheDaemonAreNotLimited)
{
    Peer& plugin = connect();
    Peer& listener = connect();
    plugin.client->setTrust(DeviceClient::Trust::Plugin);
    std::string burst;
    for (int i = 0; i < 60; ++i)
        burst += command(3);
    plugin.write(burst);
    pump();
    EXPECT_EQ(listener.packets().size(), 60u);
    EXPECT_FALSE(plugin.client->isRateLimited());
}

TEST_F(DeviceServerTest, CommandsInDifferentSecondsAreNotLimited)
{
    Peer& sender = connect();
    Peer& listener = connect();
    for (int second = 0; second < 3; ++second) {
        std::string burst;
        for (int i = 0; i < 51; ++i)
            burst += command(2);
        sender.write(burst);
        pump();
        now += 1;
    }
    EXPECT_EQ(listener.packets().size(), 153u);
    EXPECT_FALSE(sender.client->isRateLimited());
    // Other notifications never count.
    std::string statuses;
    for (int i = 0; i < 60; ++i)
        statuses += Protocol::frame("s", 1, 3, kProtocolTypeBroadcast, kProtocolNotificationStatus, 1, 1);
    sender.write(statuses);
    pump();
    EXPECT_EQ(listener.packets().size(), 60u);
}

TEST_F(DeviceServerTest, BadFramesAreClearedAndTheConnectionStays)
{
    Peer& sender = connect();
    Peer& listener = connect();
    const std::string bad[] = {
        std::string("garbage that is no frame at all"),
        std::string("\0\0\0\x04\0\0\0\x04\0\0\0\x01", 12),                       // length below the header
        std::string("\xff\xff\xff\xff\x7f\xff\xff\xff\0\0\0\x03", 12),           // oversize
        Protocol::frame("", 0, 3, 9, 1, 0, 0),                                   // type out of range
    };
    for (const std::string& b : bad) {
        sender.write(b);
        pump();
        EXPECT_EQ(sender.client->bufferedBytes(), 0u);
        sender.write(Protocol::frame("ok", 2, 3, kProtocolTypeBroadcast, kProtocolNotificationStatus, 1, 1));
        pump();
        EXPECT_EQ(listener.packets().size(), 1u) << "the connection still works after: " << b;
    }
    EXPECT_EQ(server->clients().size(), 2u);
}

TEST_F(DeviceServerTest, AcknowledgementFieldsAreReadWithinThePayload)
{
    struct Case { const char* what; std::string payload; int32_t type; std::string uid, name; };
    std::string noNul = std::string(8, '\0') + std::string(40, 'u');   // uid running to the end, no NUL
    noNul[0] = 1;
    const Case cases[] = {
        {"empty payload", "", 0, "", ""},
        {"only the type", std::string("\x02\0\0\0", 4), 0, "", ""},
        {"type and pid, nothing else", std::string("\x01\0\0\0\x05\0\0\0", 8), 1, "", ""},
        {"uid without NUL to the end", noNul, 1, std::string(40, 'u'), ""},
        {"full acknowledgement", ackPayload(1, 12, "uid-1", "Quorlen"), 1, "uid-1", "Quorlen"},
    };
    for (const Case& c : cases) {
        Peer& peer = connect();
        peer.write(Protocol::frame(c.payload.data(), c.payload.size(), 3, kProtocolTypeAck, 0, 12, 1));
        pump();
        EXPECT_EQ(peer.client->ackType(), c.type) << c.what;
        EXPECT_EQ(peer.client->uid(), c.uid) << c.what;
        EXPECT_EQ(peer.client->name(), c.name) << c.what;
    }
    EXPECT_TRUE(manager.calls.empty()) << "no acknowledgement of type 2 came";
}

TEST_F(DeviceServerTest, PluginChildConnectsAndDisconnects)
{
    Peer& child = connect();
    Peer& program = connect();
    Peer& daemon = connect();
    std::string ack = ackPayload(2, 100, "uid-child", "usb:1-4");
    child.write(Protocol::frame(ack.data(), ack.size(), 3, kProtocolTypeAck, 0, 100, 1));
    ack = ackPayload(0, 101, "uid-program", "Quorlen");
    program.write(Protocol::frame(ack.data(), ack.size(), 3, kProtocolTypeAck, 0, 101, 1));
    ack = ackPayload(0, 102, "uid-daemon", "kvdd");
    daemon.write(Protocol::frame(ack.data(), ack.size(), 3, kProtocolTypeAck, 0, 102, 1));
    pump();
    EXPECT_EQ(manager.calls, (std::vector<std::string>{"connected usb:1-4"}));

    for (Peer* p : {&child, &program, &daemon}) {
        ::close(p->fd);
        p->fd = -1;
    }
    pump();
    EXPECT_EQ(manager.calls, (std::vector<std::string>{"connected usb:1-4", "client gone uid-child", "plugin gone usb:1-4",
                                                       "client gone uid-program"}))
        << "a daemon's own connection is not reported as a client";
    EXPECT_TRUE(server->clients().empty());
}

DeviceServer::Options networkService(const std::vector<std::string>& peers)
{
    DeviceServer::Options options;
    options.networkService = true;
    options.allowedPeers = peers;
    return options;
}

TEST(DeviceServerPeers, LoopbackOnlyUnlessNetworkServiceAllowsThePeer)
{
    kv::RunLoop* loop = new kv::RunLoop();
    {
        DeviceServer local(loop, nullptr, {});
        EXPECT_TRUE(local.isPeerAllowed("127.0.0.1"));
        EXPECT_TRUE(local.isPeerAllowed("::1"));
        EXPECT_FALSE(local.isPeerAllowed("192.168.1.20"));
        EXPECT_FALSE(local.isPeerAllowed(""));
        // Entries in any numeric form: an IPv6 address in its long form, an IPv4 one mapped.
        DeviceServer network(loop, nullptr, networkService({"192.168.1.20", "2001:DB8:0:0::0:1", "::ffff:10.0.0.7", "host"}));
        EXPECT_TRUE(network.isPeerAllowed("192.168.1.20"));
        EXPECT_FALSE(network.isPeerAllowed("192.168.1.21"));
        EXPECT_TRUE(network.isPeerAllowed("127.0.0.1"));
        EXPECT_TRUE(network.isPeerAllowed("2001:db8::1"));
        EXPECT_FALSE(network.isPeerAllowed("2001:db8::2"));
        EXPECT_TRUE(network.isPeerAllowed("10.0.0.7"));
        EXPECT_FALSE(network.isPeerAllowed("host")) << "names are not addresses";
        EXPECT_FALSE(network.isPeerAllowed(""));
    }
    loop->release();
}

// Whether this machine has the IPv6 loopback (a system may run without IPv6).
bool haveIpv6Loopback()
{
    const int fd = ::socket(AF_INET6, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    sockaddr_in6 a{};
    a.sin6_family = AF_INET6;
    a.sin6_addr = in6addr_loopback;
    const bool bound = ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    ::close(fd);
    return bound;
}

// Local service listens on both loopbacks, network service on every interface of both families:
// a local client of either family is served with its user known (the user check applies to it),
// and an IPv4 client of the network socket is named by its IPv4 address.
TEST(DeviceServerPeers, ListensOnBothLoopbacksAndNamesEachLocalUser)
{
    const bool ipv6 = haveIpv6Loopback();
    kv::RunLoop* loop = new kv::RunLoop();
    for (const bool network : {false, true}) {
        SCOPED_TRACE(network ? "network service" : "local service");
        DeviceServer::Options options;
        options.networkService = network;
        DeviceServer server(loop, nullptr, options);
        ASSERT_TRUE(server.serve(0));
        const uint16_t port = server.localPort();
        ASSERT_NE(port, 0);
        std::vector<std::string> addresses{"127.0.0.1"};
        if (ipv6)
            addresses.push_back("::1");
        std::vector<std::unique_ptr<Networking::Socket>> clients;
        for (const std::string& address : addresses) {
            clients.push_back(std::make_unique<Networking::Socket>(loop));
            ASSERT_TRUE(clients.back()->connectTo(address.c_str(), port)) << address;
            for (int i = 0; i < 20 && server.clients().size() < clients.size(); ++i)
                loop->runOnce(0.1);
            ASSERT_EQ(server.clients().size(), clients.size()) << address << " is served";
            DeviceClient* served = server.clients().back();
            EXPECT_EQ(served->peerAddress(), address);
            EXPECT_TRUE(served->peer().known) << address << ": its user is looked up";
            EXPECT_EQ(served->peer().uid, ::geteuid()) << address;
        }
    }
    loop->release();
}

// A non-loopback IPv4 address of this machine, or "" when it has none.
std::string outsideAddress()
{
    ifaddrs* list = nullptr;
    std::string found;
    if (::getifaddrs(&list) != 0)
        return found;
    for (ifaddrs* a = list; a && found.empty(); a = a->ifa_next) {
        if (!a->ifa_addr || a->ifa_addr->sa_family != AF_INET || (a->ifa_flags & IFF_LOOPBACK))
            continue;
        char text[INET_ADDRSTRLEN];
        ::inet_ntop(AF_INET, &reinterpret_cast<sockaddr_in*>(a->ifa_addr)->sin_addr, text, sizeof text);
        found = text;
    }
    ::freeifaddrs(list);
    return found;
}

// Opens a pipe right after refusing a peer: the pipe takes the lowest free descriptor, which is the
// refused one's number when that is closed already. Closing the refused descriptor a second time
// would then close the pipe (or, in the daemon, whatever another thread had opened meanwhile).
class RefusalWatch : public DeviceServer
{
public:
    using DeviceServer::DeviceServer;
    ~RefusalWatch() override
    {
        for (int fd : pipeFds)
            if (fd >= 0)
                ::close(fd);
    }
    Socket* socketCreateNewClientSocket(int fd) override
    {
        Socket* client = DeviceServer::socketCreateNewClientSocket(fd);
        if (!client && pipeFds[0] < 0) {
            EXPECT_EQ(::pipe(pipeFds), 0);
        }
        return client;
    }
    int pipeFds[2] = {-1, -1};
};

TEST(DeviceServerPeers, NetworkServiceServesOnlyAllowedPeers)
{
    const std::string address = outsideAddress();
    if (address.empty())
        GTEST_SKIP() << "this machine has no network address besides loopback";
    kv::RunLoop* loop = new kv::RunLoop();
    for (bool allowed : {false, true}) {
        RefusalWatch server(loop, nullptr, networkService(allowed ? std::vector<std::string>{address} : std::vector<std::string>{}));
        ASSERT_TRUE(server.serve(0));
        Networking::Socket client(loop);
        ASSERT_TRUE(client.connectTo(address.c_str(), server.localPort())) << "with network service on it listens beyond loopback";
        // Serve until the connection is either taken up or closed by the server.
        auto closedByServer = [&] {
            char byte;
            return ::recv(client.handle(), &byte, 1, MSG_PEEK | MSG_DONTWAIT) == 0;
        };
        for (int i = 0; i < 200 && server.clients().empty() && !closedByServer(); ++i)
            loop->runOnce(0.1);
        EXPECT_EQ(server.clients().size(), allowed ? 1u : 0u) << address << (allowed ? " allowed" : " not allowed");
        EXPECT_EQ(closedByServer(), !allowed);
        if (!allowed) {
            ASSERT_GE(server.pipeFds[0], 0) << "refused";
            EXPECT_NE(::fcntl(server.pipeFds[0], F_GETFD), -1) << "the refused descriptor is closed once";
        }
    }
    {
        DeviceServer local(loop, nullptr, {});
        ASSERT_TRUE(local.serve(0));
        Networking::Socket client(loop);
        EXPECT_FALSE(client.connectTo(address.c_str(), local.localPort())) << "by default only loopback listens";
    }
    loop->release();
}

} // namespace
