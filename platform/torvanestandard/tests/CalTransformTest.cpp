#include "TorvaneStandard.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

// No correction between two different standards is known: there is no conversion, rather than
// values passed unchanged under another standard's name. Within one standard the values stay.
TEST(CalTransform, ConvertsOnlyWhereACorrectionIsKnown)
{
    const int codes[] = {KV_CAL_KVDI, KV_CAL_HKDI, KV_CAL_KVGA};
    for (int from : codes)
        for (int to : codes)
            EXPECT_EQ(from == to ? 1 : 0, KvCalTransformIsAvailable(from, to)) << from << " to " << to;
    EXPECT_EQ(0, KvCalTransformIsAvailable(-1, KV_CAL_KVGA));
    std::vector<double> in{0.1, 0.5, 0.9};
    std::vector<double> out(3, -1.0);
    EXPECT_EQ(0, KvCalTransform(in.data(), 3, KV_CAL_KVDI, KV_CAL_KVGA, 0, out.data()));
    EXPECT_EQ(std::vector<double>(3, -1.0), out) << "nothing written";
    // In place, as the colour value library calls it.
    EXPECT_EQ(1, KvCalTransform(in.data(), 3, KV_CAL_KVGA, KV_CAL_KVGA, 0, in.data()));
    EXPECT_EQ((std::vector<double>{0.1, 0.5, 0.9}), in);
}

TEST(CalTransform, RefusesBadInput)
{
    double v[2] = {0.5, 0.5};
    double nan[2] = {0.5, std::nan("")};
    EXPECT_EQ(0, KvCalTransform(nullptr, 2, 2, 2, 0, v));
    EXPECT_EQ(0, KvCalTransform(v, 2, 2, 2, 0, nullptr));
    EXPECT_EQ(0, KvCalTransform(v, 0, 2, 2, 0, v));
    EXPECT_EQ(0, KvCalTransform(v, 2, -1, 2, 0, v));
    EXPECT_EQ(0, KvCalTransform(v, 2, 3, 3, 0, v));
    EXPECT_EQ(0, KvCalTransform(v, 2, 2, 2, 1, v));
    EXPECT_EQ(0, KvCalTransform(nan, 2, 2, 2, 0, v));
}
