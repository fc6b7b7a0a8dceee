#pragma once
// Random packets for the bounded fuzz tests of the frame codec and of the daemon's receive path: frames
// of every version with random fields and payload, some with one byte changed, some cut short.
// Fixed seeds in the tests make every run the same.

#include "Protocol.h"

#include <cstdint>
#include <random>
#include <string>

namespace fuzz {

inline std::string randomFrame(std::mt19937& random)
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

} // namespace fuzz
