// The indicator's pictures, its task banner and its placing at the top-left corner of the main
// window's screen.
#include "DisplayMeasurePatchesUtility.h"

#include <QImage>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

int whitePixels(const QImage& image, const QRect& area)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += image.pixelColor(x, y).lightness() > 200;
    return count;
}

TEST(PageImages, TheBannerIsGreyWithTheTextInWhiteBelowItsTopEdge)
{
    auto* utility = DisplayMeasurePatchesUtility::instance();
    EXPECT_EQ(utility, DisplayMeasurePatchesUtility::instance());
    struct Case {
        QString text;
        bool hasText;
    };
    for (const Case& c : {Case{QStringLiteral("Contrast Test"), true}, Case{QString(), false},
                          Case{QString(80, QLatin1Char('W')), true}}) {
        SCOPED_TRACE(c.text.toStdString());
        const QImage banner = utility->taskBanner(c.text).toImage();
        ASSERT_EQ(banner.size(), QSize(282, 34));
        EXPECT_EQ(banner.pixelColor(0, 0), QColor(100, 100, 100));
        EXPECT_EQ(banner.pixelColor(281, 33).alpha(), 255);
        EXPECT_EQ(whitePixels(banner, QRect(0, 0, 282, 8)), 0) << "nothing above y 8";
        EXPECT_EQ(whitePixels(banner, QRect(0, 8, 282, 26)) > 0, c.hasText);
    }
}

TEST(PageImages, ThePicturesAreThere)
{
    auto* utility = DisplayMeasurePatchesUtility::instance();
    for (const QPixmap& picture : {utility->monitorImage(), utility->monitorUniformityImage(), utility->projectorImage()})
        EXPECT_FALSE(picture.isNull());
    EXPECT_NE(utility->monitorImage().toImage(), utility->monitorUniformityImage().toImage());
}

TEST(PageImages, TheIndicatorGoesToTheScreensCornerOnlyWhenAskedTo)
{
    auto* utility = DisplayMeasurePatchesUtility::instance();
    const QPoint corner = DisplayMeasurePatchesUtility::mainScreenGeometry().topLeft();
    QWidget window;
    window.move(corner + QPoint(40, 30));
    utility->placeIndicatorWindow(&window, 0, false);
    EXPECT_EQ(window.pos(), corner + QPoint(40, 30));
    utility->placeIndicatorWindow(nullptr, 0, true);
    utility->placeIndicatorWindow(&window, 3, true);
    EXPECT_EQ(window.pos(), corner);

    QWidget page;
    page.setGeometry(QRect(corner + QPoint(100, 50), QSize(400, 300)));
    page.show();
    QWidget child(&page);
    child.move(5, 5);
    utility->placeIndicatorWindow(&child, 0, true);
    EXPECT_EQ(child.mapToGlobal(QPoint(0, 0)), corner);
}

} // namespace
