// The quality indicators and the indicator window: which mark shows at the boundaries, where the
// thumb stands, a cleared thumb coming back with the next level (also the same level), and a
// window that keeps its top-left corner while its content changes.
#include "MonitorCalibrationIndicatorWindow.h"
#include "QualityIndicatorRGB.h"
#include "QualityIndicatorV.h"
#include "QualityIndicator_IndicatorV.h"

#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

TEST(QualityIndicatorV, MarkAndThumbFollowTheLevel)
{
    QualityIndicatorV indicator;
    EXPECT_EQ(indicator.visibleMark(), 2);
    EXPECT_FALSE(indicator.bar()->isThumbShown());
    struct Case
    {
        double level;
        int mark;   // -1 up, 0 OK, 1 down
        int thumbTop;
    } cases[] = {{0.1, 0, 55},   {-0.1, 0, 68},       {0.1000001, 1, 55}, {-0.2, -1, 74},
                 {0.0, 0, 62},   {3.0, 1, 0},         {-1.0, -1, 124}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        indicator.setQualityLevel(c.level);
        EXPECT_EQ(indicator.visibleMark(), c.mark);
        EXPECT_EQ(indicator.bar()->thumbTop(), c.thumbTop);
        EXPECT_TRUE(indicator.bar()->isThumbShown());
    }
    // A level beyond the bar is stored clamped once painted.
    indicator.setQualityLevel(3.0);
    indicator.bar()->grab();
    EXPECT_EQ(indicator.qualityLevel(), 1.0);
    indicator.hide();
    EXPECT_FALSE(indicator.bar()->isThumbShown());
    indicator.setQualityLevel(1.0);
    EXPECT_TRUE(indicator.bar()->isThumbShown());
}

TEST(QualityIndicatorRGB, EachChannelShowsOneMarkAndItsThumbComesBack)
{
    QualityIndicatorRGB indicator;
    for (int c = 0; c < 3; ++c)
        EXPECT_EQ(indicator.visibleMark(c), 2);
    struct Case
    {
        double red, green, blue;
        int marks[3];
    } cases[] = {{0.02, -0.02, 0.0, {0, 0, 0}},
                 {0.021, -0.021, 0.5, {1, -1, 1}},
                 {-1.0, 0.019, -0.0201, {-1, 0, -1}}};
    for (const Case& c : cases) {
        indicator.setRedLevel(c.red);
        indicator.setGreenLevel(c.green);
        indicator.setBlueLevel(c.blue);
        for (int ch = 0; ch < 3; ++ch)
            EXPECT_EQ(indicator.visibleMark(ch), c.marks[ch]) << "channel " << ch;
    }
    EXPECT_DOUBLE_EQ(indicator.redLevel(), -1.0);
    EXPECT_DOUBLE_EQ(indicator.greenLevel(), 0.019);
    indicator.hide();
    for (int ch = 0; ch < 3; ++ch)
        EXPECT_FALSE(indicator.bar(ch)->isThumbShown());
    // The same level as before the hide: the thumb shows again.
    indicator.setRedLevel(-1.0);
    EXPECT_TRUE(indicator.bar(0)->isThumbShown());
}

TEST(MonitorCalibrationIndicatorWindow, ContentChangesKeepTheTopLeftCorner)
{
    QWidget page;
    MonitorCalibrationIndicatorWindow window(&page);
    EXPECT_EQ(window.width(), 300);
    window.moveTo(40, 30);
    window.show();
    const QPoint corner = window.pos();
    const int height = window.height();
    EXPECT_FALSE(window.levelIndicator()->isVisible());

    window.setLevelQuality(0.5);
    EXPECT_TRUE(window.levelIndicator()->isVisible());
    EXPECT_EQ(window.levelIndicator()->width(), 200);
    EXPECT_EQ(window.pos(), corner);
    EXPECT_GT(window.height(), height);

    auto* extra = new QLabel(QStringLiteral("added"));
    window.addWidget(extra);
    EXPECT_EQ(extra->parentWidget(), &window);
    EXPECT_EQ(window.pos(), corner);

    // Hidden, the level indicator forgets its thumb; shown again, no old thumb.
    window.setLevelIndicatorVisible(false);
    window.setLevelIndicatorVisible(true);
    EXPECT_FALSE(window.levelIndicator()->bar()->isThumbShown());

    window.setRgbQuality(0.0, 0.03, -0.03);
    EXPECT_TRUE(window.rgbIndicator()->isVisible());
    EXPECT_EQ(window.rgbIndicator()->visibleMark(1), 1);
    EXPECT_EQ(window.pos(), corner);

    window.setNextEnabled(false);
    EXPECT_FALSE(window.nextButton()->isEnabled());
    int next = 0, previous = 0;
    QObject::connect(&window, &MonitorCalibrationIndicatorWindow::sgNextPageClicked, [&] { ++next; });
    QObject::connect(&window, &MonitorCalibrationIndicatorWindow::sgPreviousPageClicked, [&] { ++previous; });
    window.setNextEnabled(true);
    window.nextButton()->click();
    window.previousButton()->click();
    EXPECT_EQ(next, 1);
    EXPECT_EQ(previous, 1);
}
