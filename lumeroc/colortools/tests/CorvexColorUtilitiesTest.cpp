// The engine colour-space code of a measured colour, by the values it holds.
#include "CorvexColorUtilities.h"

#include "LabColorValue.h"
#include "MeasuredColorValue.h"
#include "SpectralColorValue.h"
#include "XYZColorValue.h"
#include "YxyColorValue.h"

#include "Corvex.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Each call allocates a new object and keeps no pointer to it. Any code without its own case
// yields a spectral value, so a row using another space needs a case here first.
KvCT::ColorValue* valueOf(int space)
{
    switch (space) {
    case KV_CS_XYZ: return new KvCT::XYZColorValue(QVector<double>{41.2, 21.3, 1.9});
    case KV_CS_LAB: return new KvCT::LabColorValue(50, 10, -10);
    case KV_CS_YXY: return new KvCT::YxyColorValue(20, 0.3, 0.3);
    default: return new KvCT::SpectralColorValue(QVector<double>(36, 0.5), 0);
    }
}

} // namespace

TEST(CorvexColorUtilitiesTest, MeasuredColorSpaceFollowsTheHeldValues)
{
    struct Case {
        std::vector<int> held; // in the order they are added
        int expected;
    };
    // In the two-value rows the value added last decides the result. The three-value row breaks
    // that pattern: LAB, XYZ, SPECTRAL expects LAB, the first added, so order alone does not
    // explain the table.
    const Case cases[] = {
        {{}, KV_CS_UNKNOWN},
        {{KV_CS_XYZ}, KV_CS_XYZ},
        {{KV_CS_LAB}, KV_CS_LAB},
        {{KV_CS_YXY}, KV_CS_YXY},
        {{KV_CS_SPECTRAL}, KV_CS_SPECTRAL},
        {{KV_CS_XYZ, KV_CS_LAB}, KV_CS_LAB},
        {{KV_CS_LAB, KV_CS_XYZ, KV_CS_SPECTRAL}, KV_CS_LAB},
        {{KV_CS_SPECTRAL, KV_CS_XYZ}, KV_CS_XYZ},
        {{KV_CS_LAB, KV_CS_YXY}, KV_CS_YXY},
        {{KV_CS_LAB, KV_CS_SPECTRAL}, KV_CS_SPECTRAL},
    };
    for (const Case& c : cases) {
        std::string trace;
        for (int space : c.held)
            trace += std::to_string(space) + " ";
        SCOPED_TRACE(trace);
        // Built anew for each row, so values from one row cannot affect the next.
        KvCT::MeasuredColorValue measured(2, nullptr);
        // A refused value ends the whole test, since the expected code assumes that all listed
        // values are held.
        for (int space : c.held)
            ASSERT_TRUE(measured.addColorValue(valueOf(space)));
        EXPECT_EQ(CorvexUtilities::measuredColorSpace(measured), c.expected);
    }
}
