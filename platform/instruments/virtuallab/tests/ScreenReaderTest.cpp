#include "ScreenPatch.h"
#include "ScreenReader.h"
#include "TestLab.h"
#include "VirtualLab.h"

#include <QGuiApplication>
#include <QScreen>

#include <gtest/gtest.h>

using lumeroc::test::ScreenPatch;
using lumeroc::test::TestLab;
using virtuallab::ScreenReader;
using virtuallab::Spectrum;

namespace {

class ScreenReaderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!ScreenPatch::available())
            GTEST_SKIP() << "needs an X display (the test runs under xvfb-run)";
    }

    ScreenPatch patch;
};

} // namespace

TEST_F(ScreenReaderTest, PrimaryScreenCentre)
{
    QString error;
    const auto centre = ScreenReader::primaryScreenCentre(&error);
    ASSERT_TRUE(centre) << error.toStdString();
    EXPECT_EQ(*centre, QGuiApplication::primaryScreen()->geometry().center() + QPoint(1, 1));
}

TEST_F(ScreenReaderTest, ReadsThePaintedColourThroughTheDisplayModel)
{
    ASSERT_TRUE(patch.show(QColor(200, 100, 50)));
    TestLab testLab;
    QString error;
    const auto lab = testLab.load(&error);
    ASSERT_TRUE(lab) << error.toStdString();

    std::vector<ScreenReader::Rgb> pixels;
    ASSERT_TRUE(ScreenReader::readPixels(QPoint(100, 100), 8, pixels, &error)) << error.toStdString();
    ASSERT_EQ(pixels.size(), 64u);
    for (const auto& p : pixels)
        EXPECT_EQ(p, (ScreenReader::Rgb{200, 100, 50}));

    Spectrum reading;
    ASSERT_TRUE(lab->readScreen(std::nullopt, reading, &error)) << error.toStdString();
    const Spectrum expected = lab->display().emission8(200, 100, 50);
    for (std::size_t i = 0; i < Spectrum::kBands; ++i)
        EXPECT_NEAR(reading[i], expected[i], 1e-12 + expected[i] * 1e-12);

    // Near a corner the aperture is clipped to the screen.
    ASSERT_TRUE(ScreenReader::readPixels(QPoint(0, 0), 8, pixels, &error)) << error.toStdString();
    EXPECT_EQ(pixels.size(), 16u);
    EXPECT_FALSE(ScreenReader::readPixels(QPoint(-5, 10), 8, pixels, &error));
    EXPECT_TRUE(error.contains(QLatin1String("not on the screen"))) << error.toStdString();
}
