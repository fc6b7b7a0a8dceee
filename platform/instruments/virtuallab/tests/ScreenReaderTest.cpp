#include "ScreenPatch.h"
#include "ScreenReader.h"
#include "LoadedLabTest.h"
#include "VirtualLab.h"

#include <QGuiApplication>
#include <QScreen>

#include <gtest/gtest.h>

#include <QJsonArray>

#include <cmath>

using lumeroc::test::ScreenPatch;
using virtuallab::ScreenReader;
using virtuallab::Spectrum;

namespace {

// Each test loads the lab itself (loadLab) once its patch is painted and its lab file set.
class ScreenReaderTest : public lumeroc::test::LoadedLabTest
{
protected:
    void SetUp() override
    {
        if (!ScreenPatch::available())
            GTEST_SKIP() << "needs an X display (CTest runs it on an X server of its own)";
    }

    ScreenPatch patch;
};

} // namespace

TEST_F(ScreenReaderTest, PrimaryScreenCentre)
{
    QString error;
    ScreenReader reader;
    const auto centre = reader.primaryScreenCentre(&error);
    ASSERT_TRUE(centre) << error.toStdString();
    EXPECT_EQ(*centre, QGuiApplication::primaryScreen()->geometry().center() + QPoint(1, 1));
}

TEST_F(ScreenReaderTest, ReadsThePaintedColourThroughTheDisplayModel)
{
    ASSERT_TRUE(patch.show(QColor(200, 100, 50)));
    ASSERT_NO_FATAL_FAILURE(loadLab());
    QString error;

    ScreenReader reader;
    std::vector<ScreenReader::Rgb> pixels;
    ASSERT_TRUE(reader.readPixels(QPoint(100, 100), 8, pixels, &error)) << error.toStdString();
    ASSERT_EQ(pixels.size(), 64u);
    for (const auto& p : pixels)
        EXPECT_EQ(p, (ScreenReader::Rgb{200, 100, 50}));

    Spectrum reading;
    ASSERT_TRUE(lab->readScreen(std::nullopt, reading, &error)) << error.toStdString();
    const Spectrum expected = lab->display().emission8(200, 100, 50);
    for (std::size_t i = 0; i < Spectrum::kBands; ++i)
        EXPECT_NEAR(reading[i], expected[i], 1e-12 + expected[i] * 1e-12);

    // Near a corner the aperture is clipped to the screen.
    ASSERT_TRUE(reader.readPixels(QPoint(0, 0), 8, pixels, &error)) << error.toStdString();
    EXPECT_EQ(pixels.size(), 16u);
    EXPECT_FALSE(reader.readPixels(QPoint(-5, 10), 8, pixels, &error));
    EXPECT_TRUE(error.contains(QLatin1String("not on the screen"))) << error.toStdString();
}

// On an X server with two outputs the lab's projector is the second: loading the lab gives that
// output the projector's EDID, and a reading in its picture is the projector's light through that
// output's LUT, while the display's output keeps the display's.
TEST_F(ScreenReaderTest, TheSecondOutputShowsTheProjectorsLight)
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    ASSERT_EQ(screens.size(), 2) << "the X server has two outputs (the program's LAYOUT)";
    QScreen* projectorScreen = screens[0] == QGuiApplication::primaryScreen() ? screens[1] : screens[0];
    ASSERT_NO_FATAL_FAILURE(loadLab());
    QString error;
    ASSERT_NE(lab->projector(), nullptr);
    const auto picture = lab->projectorPicture(&error);
    ASSERT_TRUE(picture) << error.toStdString();
    EXPECT_EQ(*picture, projectorScreen->geometry());

    ScreenReader reader;
    const auto output = reader.outputInfoAt(picture->center(), &error);
    ASSERT_TRUE(output) << error.toStdString();
    EXPECT_EQ(output->name, projectorScreen->name());
    EXPECT_EQ(output->edid, lab->projector()->settings().edid.block());
    const auto display = reader.outputInfoAt(QGuiApplication::primaryScreen()->geometry().center(), &error);
    ASSERT_TRUE(display) << error.toStdString();
    EXPECT_EQ(display->edid, lab->display().settings().edid.block());

    // The same colour on both: each output's own light.
    ASSERT_TRUE(patch.show(QColor(200, 100, 50)));
    ScreenPatch onProjector;
    ASSERT_TRUE(onProjector.show(QColor(200, 100, 50), projectorScreen));
    const std::vector<std::pair<QPoint, const virtuallab::DisplayModel*>> places{
        {picture->center(), lab->projector()},
        {QGuiApplication::primaryScreen()->geometry().center(), &lab->display()}};
    for (const auto& [place, model] : places) {
        Spectrum reading;
        ASSERT_TRUE(lab->readScreen(place, reading, &error)) << error.toStdString();
        const Spectrum expected = model->emission8(200, 100, 50);
        for (std::size_t i = 0; i < Spectrum::kBands; ++i)
            EXPECT_NEAR(reading[i], expected[i], 1e-12 + expected[i] * 1e-9) << place.x() << " band " << i;
    }
}

// Emissive readings back to back, as a measurement sequence takes them: every one succeeds and
// reads the painted colour (the lab keeps one connection to the display for all of them).
TEST_F(ScreenReaderTest, ThreeHundredReadingsBackToBackAllSucceed)
{
    ASSERT_TRUE(patch.show(QColor(30, 160, 90)));
    ASSERT_NO_FATAL_FAILURE(loadLab());
    QString error;
    const Spectrum expected = lab->display().emission8(30, 160, 90);
    int failed = 0;
    for (int i = 0; i < 300; ++i) {
        Spectrum reading;
        if (!lab->readScreen(std::nullopt, reading, &error) || std::abs(reading[10] - expected[10]) > 1e-9 + expected[10] * 1e-9) {
            ++failed;
            ADD_FAILURE() << "reading " << i << ": " << error.toStdString();
        }
    }
    EXPECT_EQ(failed, 0);
}

// A display set to lose light towards the corners: a white screen read at the centre, half-way to
// a corner, at the middle of the top edge and in a corner gives the light of the display model
// scaled per primary by (1 - luminance w)(1 - channel w), w growing from 0 at the centre to 1 in
// the corners; the centre reads exactly the display without uniformity.
TEST_F(ScreenReaderTest, WhiteFallsOffTowardsTheCornersAsTheLabFileSays)
{
    ASSERT_TRUE(patch.show(QColor(255, 255, 255)));
    testLab.set(QStringLiteral("display.uniformity.luminance"), 0.2);
    testLab.set(QStringLiteral("display.uniformity.channels"), QJsonArray{0.0, 0.05, 0.1});
    ASSERT_NO_FATAL_FAILURE(loadLab());
    QString error;
    ScreenReader reader;
    const auto centre = reader.primaryScreenCentre(&error);
    ASSERT_TRUE(centre) << error.toStdString();
    const int cx = centre->x(), cy = centre->y();
    struct Place
    {
        QPoint at;
        double w;
    };
    const Place places[] = {{QPoint(cx, cy), 0.0},
                            {QPoint(cx / 2, cy / 2), 0.25},
                            {QPoint(cx, 4), 0.5 * std::pow(1.0 - 4.0 / cy, 2)},
                            {QPoint(2 * cx - 4, 2 * cy - 4), 1.0}};
    const double loss[3] = {0.0, 0.05, 0.1};
    for (const Place& place : places) {
        Spectrum reading;
        ASSERT_TRUE(lab->readScreen(place.at, reading, &error)) << error.toStdString();
        // The aperture near an edge is clipped: its pixels lie on average a little inside.
        Spectrum expected = lab->display().black() * (1.0 - 0.2 * place.w) + lab->display().flare();
        for (int c = 0; c < 3; ++c)
            expected += lab->display().primary(c) * ((1.0 - 0.2 * place.w) * (1.0 - loss[c] * place.w));
        for (std::size_t i = 0; i < Spectrum::kBands; ++i)
            EXPECT_NEAR(reading[i], expected[i], 1e-12 + expected[i] * 0.01)
                << "at " << place.at.x() << "," << place.at.y() << " band " << i;
        if (place.w == 0.0) {
            const Spectrum plain = lab->display().emission8(255, 255, 255);
            for (std::size_t i = 0; i < Spectrum::kBands; ++i)
                EXPECT_NEAR(reading[i], plain[i], 1e-12 + plain[i] * 1e-12);
        }
    }
}
