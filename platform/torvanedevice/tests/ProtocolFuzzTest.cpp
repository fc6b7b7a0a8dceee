// A bounded fuzz test of the frame codec: fixed seed, fixed count. Random, mutated and split streams
// must never read outside the buffered bytes, never buffer more than the bound, and never stop the
// stream from resynchronising.

#include "Protocol.h"
#include "RandomFrames.h"
#include "SocketData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

namespace {

using fuzz::randomFrame;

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

} // namespace
