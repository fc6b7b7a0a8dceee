#include "TorvaneStandard.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

TEST(CalTransform, PassesValuesUnchangedWhereNoCorrectionIsKnown)
{
    std::vector<double> in{0.1, 0.5, 0.9};
    std::vector<double> out(3, -1.0);
    EXPECT_EQ(1, KvCalTransform(in.data(), 3, KV_CAL_KVDI, KV_CAL_KVGA, 0, out.data()));
    EXPECT_EQ(in, out);
    // In place, as the colour value library calls it.
    EXPECT_EQ(1, KvCalTransform(in.data(), 3, KV_CAL_KVGA, KV_CAL_HKDI, 0, in.data()));
    EXPECT_EQ(out, in);
}

TEST(CalTransform, RefusesBadInput)
{
    double v[2] = {0.5, 0.5};
    double nan[2] = {0.5, std::nan("")};
    EXPECT_EQ(0, KvCalTransform(nullptr, 2, 0, 2, 0, v));
    EXPECT_EQ(0, KvCalTransform(v, 2, 0, 2, 0, nullptr));
    EXPECT_EQ(0, KvCalTransform(v, 0, 0, 2, 0, v));
    EXPECT_EQ(0, KvCalTransform(v, 2, -1, 2, 0, v));
    EXPECT_EQ(0, KvCalTransform(v, 2, 0, 3, 0, v));
    EXPECT_EQ(0, KvCalTransform(v, 2, 0, 2, 1, v));
    EXPECT_EQ(0, KvCalTransform(nan, 2, 0, 2, 0, v));
}
