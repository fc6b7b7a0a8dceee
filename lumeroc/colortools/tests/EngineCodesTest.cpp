// The chromatic adaptation a user picks, followed from the choice to the engine code and down to the
// cone space the engine adapts in, against the published cone-response matrices.
#include "EngineCodes.h"

#include "Corvex.h"

#include <gtest/gtest.h>

#include <array>

namespace {

using Vec = std::array<double, 3>;
using Matrix = double[3][3];

Vec times(const Matrix& m, const Vec& v)
{
    Vec out{};
    for (int r = 0; r < 3; ++r)
        out[r] = m[r][0] * v[0] + m[r][1] * v[1] + m[r][2] * v[2];
    return out;
}

// Cone-response matrices: Bradford (Lam 1985), CAT02 (CIECAM02), Sharp (Finlayson and Suesstrunk)
// and CMCCAT2000 (Li et al. 2002).
const Matrix kBradford = {{0.8951, 0.2664, -0.1614}, {-0.7502, 1.7135, 0.0367}, {0.0389, -0.0685, 1.0296}};
const Matrix kCat02 = {{0.7328, 0.4296, -0.1624}, {-0.7036, 1.6975, 0.0061}, {0.0030, 0.0136, 0.9834}};
const Matrix kSharp = {{1.2694, -0.0988, -0.1706}, {-0.8364, 1.8006, 0.0357}, {0.0297, -0.0315, 1.0018}};
const Matrix kCmccat2000 = {{0.7982, 0.3389, -0.1371}, {-0.5918, 1.5512, 0.0406}, {0.0008, 0.0239, 0.9753}};

struct Choice {
    int choice;
    const char* label; // as the settings pages show it
    int engineCode;
    const Matrix* cone;
};

const Choice kChoices[] = {{0, "Bradford (default)", 2, &kBradford},
                           {1, "CIECAT02", 5, &kCat02},
                           {2, "Sharp", 3, &kSharp},
                           {3, "CMCCAT2000", 4, &kCmccat2000}};

TEST(EngineCodes, AdaptationChoiceReachesTheNamedConeSpace)
{
    // Colours seen under illuminant A (their white carried with them), adapted into D50 Lab. A von
    // Kries adaptation in cone space M scales each cone response by the ratio of the whites:
    // M adapted = diag(M D50 / M A) M xyz.
    const Vec a{{109.850, 100.0, 35.585}};
    const Vec d50{{96.4240837884, 100.0, 82.5128116838}}; // the engine's D50 white
    const Vec colors[] = {{{60.0, 40.0, 10.0}}, {{20.0, 30.0, 25.0}}, {{15.0, 10.0, 30.0}}, {{50.0, 45.0, 16.0}}};

    int status = -1;
    KvColorSpaceDefinitionRef lab = KvCreateD502degLabColorSpaceDefinition(&status);
    KvIlluminantRef source = KvIlluminantCreateForStandard(KV_ILLUMINANT_A, &status);
    ASSERT_EQ(CX_SUCCESS, status);
    for (const Choice& c : kChoices) {
        const int code = KvCT::EngineCodes::chromaticAdaptation(c.choice);
        ASSERT_EQ(c.engineCode, code) << c.label;
        const Vec from = times(*c.cone, a), to = times(*c.cone, d50);
        for (const Vec& xyz : colors) {
            KvColorRef in = KvColorCreate(xyz.data(), 3, KV_CS_XYZ, nullptr, &status);
            KvColorSetWhitePoint(in, a.data(), &status);
            KvColorRef* out = KvConvertColorsWithColorSpaceDefinitionAndChromaticAdaptation(&in, 1, source, lab, code,
                                                                                            &status);
            ASSERT_EQ(CX_SUCCESS, status) << c.label;
            KvColorRef adapted = KvConvertColor(out[0], KV_CS_XYZ, &status);
            Vec result{};
            KvColorGetCoordinates(adapted, result.data(), &status);
            ASSERT_EQ(CX_SUCCESS, status);
            const Vec cone = times(*c.cone, xyz), adaptedCone = times(*c.cone, result);
            for (int i = 0; i < 3; ++i)
                EXPECT_NEAR(cone[i] * to[i] / from[i], adaptedCone[i], 1e-6) << c.label << ", cone " << i;
            KvColorRelease(adapted);
            KvColorArrayRelease(out, 1);
            KvColorRelease(in);
        }
    }
    // Any other choice has no engine code, and the engine refuses it.
    for (int choice : {-1, 4}) {
        EXPECT_EQ(-1, KvCT::EngineCodes::chromaticAdaptation(choice));
        KvColorRef in = KvColorCreate(colors[0].data(), 3, KV_CS_XYZ, nullptr, &status);
        EXPECT_EQ(nullptr, KvConvertColorsWithColorSpaceDefinitionAndChromaticAdaptation(
                               &in, 1, source, lab, KvCT::EngineCodes::chromaticAdaptation(choice), &status));
        EXPECT_EQ(CX_BAD_PARAMETER, status);
        KvColorRelease(in);
    }
    KvIlluminantRelease(source);
    KvColorSpaceDefinitionRelease(lab);
}

} // namespace
