// The uniformity 3-D view over a 3 x 3 and a 5 x 5 record whose corners are darker and bluer than
// the centre: node heights, the palette's tolerance band and a rendered frame.
#include "DisplayUniformityInfo.h"
#include "DisplayUniformityResult3DView.h"
#include "DisplayUniformityResultsModel.h"

#include "MeasuredColorValue.h"
#include "XYZColorValue.h"

#include <QDir>
#include <QImage>
#include <QSet>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A record whose cells fall off with the distance from the centre (corners 20 % darker).
void fillWithChoice(DisplayUniformityInfo& record, int choice)
{
    record.setGridChoice(choice);
    record.buildCells(0);
    const int n = record.gridDimension();
    for (int i = 0; i < n * n; ++i) {
        const double dx = 2.0 * (i % n) / (n - 1) - 1, dy = 2.0 * (i / n) / (n - 1) - 1;
        const double w = std::min(1.0, (dx * dx + dy * dy) / 2);
        auto* reading = new KvCT::MeasuredColorValue(5, nullptr);
        reading->addColorValue(new KvCT::XYZColorValue(95.0 * (1 - 0.2 * w), 100.0 * (1 - 0.2 * w), 108.0 * (1 - 0.1 * w)));
        reading->setColorTemperature(6500 + 900 * w);
        record.cells()[i][0].setMeasuredColor(reading);
    }
}

class UniformityResult3DViewTest : public ::testing::TestWithParam<int>
{
};

} // namespace

TEST_P(UniformityResult3DViewTest, NodesSitAtTheirDeviationsAndTheViewRenders)
{
    DisplayUniformityInfo record;
    fillWithChoice(record, GetParam());
    const int n = record.gridDimension();
    DisplayUniformityResultsModel results(&record);
    const double luminanceTolerance = 5, temperatureTolerance = 300, uvTolerance = 0.004;
    DisplayUniformityResult3DView view;
    view.luminanceTolerance = &luminanceTolerance;
    view.temperatureTolerance = &temperatureTolerance;
    view.uvTolerance = &uvTolerance;
    view.setResultsModel(&results);
    view.setGridSize(n);
    view.setGreyLevel(0);
    view.setQuantity(0);
    view.rebuild();

    const int f = view.interpolationFactor();
    const auto& luminance = view.quantity(0);
    const int size = f * (n - 1) + n;
    ASSERT_EQ(luminance.surface.size(), size);
    ASSERT_EQ(luminance.surface[0].size(), size);
    EXPECT_DOUBLE_EQ(luminance.reference, 100.0);
    EXPECT_NEAR(luminance.spread, 20.0, 1e-9);
    // The centre node at 0, the corners (the largest loss) at -50.
    EXPECT_EQ(luminance.heights[n / 2][n / 2], 0.0);
    EXPECT_NEAR(luminance.heights[0][0], -50.0, 1e-9);
    EXPECT_NEAR(luminance.heights[n - 1][n - 1], -50.0, 1e-9);
    // Grid nodes lie at k (f + 1) on the surface. The interpolation's coefficients are whole
    // numbers, so only a node at the start of its interval is met exactly.
    const int mid = (n / 2) * (f + 1), last = (n - 1) * (f + 1);
    EXPECT_EQ(luminance.surface[mid][mid], 0.0);
    EXPECT_EQ(luminance.surface[0][0], -50.0);
    EXPECT_NEAR(luminance.surface[last][last], -50.0, 4.0);
    // Within the tolerance the middle colour; the largest loss the lowest palette entry.
    EXPECT_EQ(view.heightColor(0.0), QColor(158, 154, 200));
    EXPECT_EQ(view.heightColor(-50.0), QColor(63, 0, 125));
    view.setQuantity(1);
    EXPECT_EQ(view.heightColor(0.0), QColor(0, 255, 0));
    EXPECT_EQ(view.heightColor(50.0), QColor(0, 63, 255));
    view.setQuantity(0);

    view.resize(640, 480);
    view.show();
    const QImage frame = view.grabFramebuffer();
    ASSERT_FALSE(frame.isNull());
    // The surface's colours are in the frame, not only the grey background.
    QSet<QRgb> colours;
    for (int y = 0; y < frame.height(); y += 2)
        for (int x = 0; x < frame.width(); x += 2)
            colours.insert(frame.pixel(x, y) & 0xffffff);
    EXPECT_GT(colours.size(), 20);
    bool purple = false;
    for (QRgb c : colours)
        purple = purple || (qBlue(c) > qGreen(c) + 30 && qRed(c) > qGreen(c));
    EXPECT_TRUE(purple);
    const QString folder = qEnvironmentVariable("LUMEROC_SCREENSHOT_DIR");
    if (!folder.isEmpty())
        frame.save(QDir(folder).filePath(QStringLiteral("uniformity3d_%1x%1.png").arg(n)));
}

INSTANTIATE_TEST_SUITE_P(Grids, UniformityResult3DViewTest, ::testing::Values(1, 2));
