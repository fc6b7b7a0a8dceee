/*
 * Checks the lab's printer model through its predicted spectra: bare paper, solids, overprints and
 * half tones, the brightener's glow under each measurement condition, the noise of readings and
 * the grey standards. The fixture loads a lab and looks up two papers, which the tests then read
 * and compare, over the whole spectrum or at a few telling bands. A test that needs other settings
 * changes them in a TestLab first and loads a lab afterwards.
 */
#include "GreyStandards.h"
#include "LoadedLabTest.h"
#include "TestLab.h"
#include "VirtualLab.h"

#include <gtest/gtest.h>

using lumeroc::test::TestLab;
using virtuallab::MeasurementCondition;
using virtuallab::Paper;
using virtuallab::PrinterModel;
using virtuallab::Spectrum;

namespace {

// Band i lies at 380 + 10 i nm, so 440 nm is band (440 - 380) / 10 = 6.
constexpr std::size_t k430 = 5, k440 = 6, k600 = 22;

class PrinterModelTest : public lumeroc::test::LoadedLabTest
{
protected:
    void SetUp() override
    {
        // A fatal failure inside the base SetUp only leaves that function; the macro makes this
        // one return too, before lab is dereferenced.
        ASSERT_NO_FATAL_FAILURE(LoadedLabTest::SetUp());
        bright = lab->printer().paper(QStringLiteral("Bright white"));
        natural = lab->printer().paper(QStringLiteral("Natural"));
        ASSERT_TRUE(bright && natural);
    }
    // Coverages run from 0 to 1 in the order of the printer's colorants. The list may be shorter
    // than the colorants, and an empty one is bare paper.
    Spectrum read(const std::vector<double>& coverage, const Paper& paper, MeasurementCondition c) const
    {
        return lab->printer().reflectance(coverage, paper, c);
    }
    static void expectSame(const Spectrum& a, const Spectrum& b, double tolerance = 1e-12)
    {
        for (std::size_t i = 0; i < Spectrum::kBands; ++i)
            EXPECT_NEAR(a[i], b[i], tolerance) << "band " << i;
    }

    // Borrowed from the lab's printer, never deleted here.
    const Paper* bright = nullptr;
    const Paper* natural = nullptr;
};

} // namespace

TEST_F(PrinterModelTest, PaperWhiteWithBrightenerDiffersBetweenM0M1AndM2)
{
    const Spectrum m0 = read({}, *bright, MeasurementCondition::M0);
    const Spectrum m1 = read({}, *bright, MeasurementCondition::M1);
    const Spectrum m2 = read({}, *bright, MeasurementCondition::M2);
    // M2 cuts the ultraviolet: only the paper's own reflectance remains.
    expectSame(m2, bright->reflectance);
    // With ultraviolet the brightener adds blue light; D50 (M1) carries more of it than A (M0).
    EXPECT_GT(m0[k440] - m2[k440], 0.03);
    EXPECT_GT(m1[k440] - m0[k440], 0.01);
    // A bell curve a quarter of its width off its peak: 0.12 * exp(-0.03125) is about 0.1163. The
    // value depends on the brightener in the test lab's file.
    EXPECT_NEAR(m1[k440] - m2[k440], 0.12 * std::exp(-0.5 * 0.25 * 0.25), 1e-6);   // strength at 440 nm
    // Red is untouched.
    EXPECT_NEAR(m0[k600], m2[k600], 1e-9);
    EXPECT_NEAR(m1[k600], m2[k600], 1e-9);
}

TEST_F(PrinterModelTest, WithoutBrightenerAllConditionsAgree)
{
    for (const std::vector<double>& patch : std::vector<std::vector<double>>{{}, {0.4, 0.2, 0.1, 0.0}, {0.0, 0.0, 1.0, 0.3, 0.5}}) {
        const Spectrum m2 = read(patch, *natural, MeasurementCondition::M2);
        expectSame(read(patch, *natural, MeasurementCondition::M0), m2);
        expectSame(read(patch, *natural, MeasurementCondition::M1), m2);
    }
}

TEST_F(PrinterModelTest, SolidsAndBlendsFollowTheColorants)
{
    const auto& colorants = lab->printer().settings().colorants;
    // A solid on the default paper is the colorant's own spectrum (without fluorescence).
    for (std::size_t i = 0; i < colorants.size(); ++i) {
        // Sized by the colorants, so inks beyond the first four are tested too.
        std::vector<double> coverage(colorants.size(), 0.0);
        coverage[i] = 1.0;
        expectSame(read(coverage, *bright, MeasurementCondition::M2), colorants[i].solid, 1e-9);
    }
    // Cyan over magenta filters twice.
    const Spectrum blue = read({1.0, 1.0}, *bright, MeasurementCondition::M2);
    // Each solid's spectrum already includes the paper, so the product counts it twice and one
    // division takes it out: on paper of 0.9, solids of 0.45 and 0.18 give 0.45 * 0.18 / 0.9 =
    // 0.09.
    for (std::size_t i = 0; i < Spectrum::kBands; ++i)
        EXPECT_NEAR(blue[i], colorants[0].solid[i] * colorants[1].solid[i] / bright->reflectance[i], 1e-9);
    // A half tone lies between paper and solid, darker than the linear mix (dot gain and
    // Yule-Nielsen both darken it).
    const Spectrum half = read({0.5}, *bright, MeasurementCondition::M2);
    const double linear = 0.5 * (bright->reflectance[k600] + colorants[0].solid[k600]);
    EXPECT_LT(half[k600], linear);
    EXPECT_GT(half[k600], colorants[0].solid[k600]);
}

TEST_F(PrinterModelTest, YuleNielsenOneWithoutDotGainIsTheLinearMix)
{
    // Both settings must go, as each bends the mix. Paper 0.9 and solid 0.1 at half coverage give
    // 0.5 with a factor of 1, but 0.4 with a factor of 2.
    testLab.set(QStringLiteral("printer.yuleNielsen"), 1.0);
    testLab.set(QStringLiteral("printer.colorants[0].dotGain"), 0.0);
    QString error;
    const auto linearLab = testLab.load(&error);
    ASSERT_TRUE(linearLab) << error.toStdString();
    // Paper and solid come from the newly loaded lab, not the fixture's, so both sides of the
    // comparison share one set of settings.
    const Paper& paper = *linearLab->printer().paper(QString());
    const Spectrum half = linearLab->printer().reflectance({0.5}, paper, MeasurementCondition::M2);
    const Spectrum& solid = linearLab->printer().settings().colorants[0].solid;
    for (std::size_t i = 0; i < Spectrum::kBands; ++i)
        EXPECT_NEAR(half[i], 0.5 * (paper.reflectance[i] + solid[i]), 1e-12);
}

TEST_F(PrinterModelTest, InkShieldsTheBrightenerFromUltraviolet)
{
    // The patch's plain reflectance is the same in both conditions and cancels, leaving only the
    // light the brightener adds.
    const auto fluorescence = [&](const std::vector<double>& patch) {
        return read(patch, *bright, MeasurementCondition::M1)[k430] - read(patch, *bright, MeasurementCondition::M2)[k430];
    };
    const double paper = fluorescence({});
    const double yellow = fluorescence({0.0, 0.0, 1.0});
    const double lightYellow = fluorescence({0.0, 0.0, 0.2});
    EXPECT_GT(paper, 0.05);
    EXPECT_LT(yellow, paper * 0.05);
    EXPECT_GT(lightYellow, yellow);
    EXPECT_LT(lightYellow, paper);
}

TEST_F(PrinterModelTest, UnknownPaperIsNullAndEmptyNameIsTheDefault)
{
    // Compares addresses: the default must be the very paper found by its name, not an equal copy.
    EXPECT_EQ(lab->printer().paper(QString()), bright);
    EXPECT_EQ(lab->printer().paper(QStringLiteral("Glossy")), nullptr);
}

TEST(MeasurementNoise, OffByDefaultSeededWhenOn)
{
    TestLab testLab;
    QString error;
    const auto quiet = testLab.load(&error);
    ASSERT_TRUE(quiet) << error.toStdString();
    const auto chart = virtuallab::PrintedChart::parse(TestLab::chart(QStringLiteral("CMYK"), 1, 1, {{30, 0, 0, 0}}), &error);
    ASSERT_TRUE(chart) << error.toStdString();
    const Spectrum exact = quiet->readPatch(*chart, 0, MeasurementCondition::M2);
    // Exact equality, with no tolerance: without noise, repeated readings must not differ in a
    // single bit.
    EXPECT_EQ(quiet->readPatch(*chart, 0, MeasurementCondition::M2).values(), exact.values());

    testLab.set(QStringLiteral("noise.enabled"), true);
    testLab.set(QStringLiteral("noise.seed"), 7);
    const auto noisy = testLab.load(&error);
    // The noise moves on with each reading, so the twin's first reading matches the first of the
    // other lab, not its second.
    const auto twin = testLab.load(&error);
    ASSERT_TRUE(noisy && twin) << error.toStdString();
    const Spectrum first = noisy->readPatch(*chart, 0, MeasurementCondition::M2);
    const Spectrum second = noisy->readPatch(*chart, 0, MeasurementCondition::M2);
    EXPECT_NE(first.values(), exact.values());
    EXPECT_NE(first.values(), second.values());
    EXPECT_EQ(twin->readPatch(*chart, 0, MeasurementCondition::M2).values(), first.values());   // same seed, same run
    // Allows 0.012 either way; the fixed seed keeps the outcome the same from run to run.
    for (std::size_t i = 0; i < Spectrum::kBands; ++i)
        EXPECT_NEAR(first[i], exact[i], 0.002 * 6) << "band " << i;
}

// The grey standards in the viewer's hand: each near its grade's lightness and close to neutral,
// and, as real grey cards, not flat: far less reflective in the near ultraviolet than in green.
TEST_F(PrinterModelTest, GreyStandardsAreNearNeutralCardsOfTheirGrades)
{
    const double grades[4] = {81.3, 66.2, 51.0, 35.9};   // N8, N6.5, N5, N3.5
    constexpr std::size_t k380 = 0, k550 = 17;
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const Spectrum s = virtuallab::greyStandard(i);
        const virtuallab::Lab seen = lab->printer().viewedLab(s);
        EXPECT_NEAR(seen.L, grades[i], 1.5);
        // The distance from the neutral axis, whatever the hue of the cast.
        EXPECT_LT(std::hypot(seen.a, seen.b), 1.5);
        EXPECT_LT(s[k380], 0.75 * s[k550]);
        // The standards run from light to dark in steps of about 15 (81.3 - 66.2 = 15.1), so a gap
        // of 10 leaves room for both tolerances. The first has none before it.
        if (i > 0) {
            EXPECT_LT(seen.L, lab->printer().viewedLab(virtuallab::greyStandard(i - 1)).L - 10);
        }
    }
}
