// The lab's colorimetry against the published CIE white points (CIE 15, 1 nm sums) of each
// illuminant under both observers. The instruments' 10 nm bands from 380 to 730 nm leave a small
// difference; the two observers' white points differ by far more than it.
#include "Colorimetry.h"

#include <gtest/gtest.h>

namespace {

using virtuallab::Colorimetry;

TEST(Colorimetry, WhitePointsUnderBothObservers)
{
    QString error;
    const Colorimetry* cie = Colorimetry::instance(&error);
    ASSERT_TRUE(cie) << error.toStdString();
    const struct
    {
        const char* illuminant;
        Colorimetry::Observer observer;
        double X, Z;
    } cases[] = {
        {"D50", Colorimetry::Observer::TwoDegree, 96.422, 82.521},
        {"D50", Colorimetry::Observer::TenDegree, 96.720, 81.427},
        {"D65", Colorimetry::Observer::TwoDegree, 95.047, 108.883},
        {"D65", Colorimetry::Observer::TenDegree, 94.811, 107.304},
        {"A", Colorimetry::Observer::TwoDegree, 109.850, 35.585},
        {"A", Colorimetry::Observer::TenDegree, 111.144, 35.200},
    };
    for (const auto& c : cases) {
        const virtuallab::Xyz white = cie->reflectiveXyz(virtuallab::Spectrum(1.0), cie->illuminant(QLatin1String(c.illuminant)), c.observer);
        const bool ten = c.observer == Colorimetry::Observer::TenDegree;
        EXPECT_NEAR(white.X, c.X, 0.15) << c.illuminant << (ten ? "/10" : "/2");
        EXPECT_DOUBLE_EQ(white.Y, 100.0) << c.illuminant;
        EXPECT_NEAR(white.Z, c.Z, 0.15) << c.illuminant << (ten ? "/10" : "/2");
    }
}

} // namespace
