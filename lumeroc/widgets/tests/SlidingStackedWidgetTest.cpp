// The sliding page stack on the test animation clock: where slides end, which way pages come in,
// what happens to requests made during a slide, the requests that name no page, and the count of
// stacks sliding that the window tests wait on.
#include "SlidingStackedWidget.h"
#include "WidgetsTestSupport.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>
#include <random>

using widgetstest::TestAnimationClock;

namespace {

class SlidingStackedWidgetTest : public ::testing::Test
{
protected:
    void addPages(int n)
    {
        for (int i = 0; i < n; ++i)
            stack.addWidget(new QWidget);
        stack.resize(200, 100);
        stack.show();
        widgetstest::settle(2);
    }

    bool finish() { return clock.advanceUntil([this] { return !stack.isSliding(); }); }

    // The incoming page's x position a quarter into the slide (negative: it comes from the left).
    int incomingXDuringSlide(int target)
    {
        stack.slideInIdx(target);
        clock.advanceBy(48);
        const int x = stack.widget(target < 0 ? target + stack.count() : target % stack.count())->x();
        finish();
        return x;
    }

    TestAnimationClock clock;
    SlidingStackedWidget stack;
};

TEST_F(SlidingStackedWidgetTest, BurstsOfRequestsEndOnTheLastPageAskedFor)
{
    addPages(3);
    stack.setSpeed(120);
    std::mt19937 random(19);
    std::uniform_int_distribution<int> page(0, 2);
    for (int burst = 0; burst < 200; ++burst) {
        int last = 0;
        for (int request = 0; request < 3; ++request) {
            last = page(random);
            stack.slideInIdx(last);
            if (request < 2)
                clock.advanceBy(50);
        }
        EXPECT_EQ(SlidingStackedWidget::slidingCount(), stack.isSliding() ? 1 : 0) << "burst " << burst;
        ASSERT_TRUE(finish()) << "burst " << burst;
        ASSERT_EQ(SlidingStackedWidget::slidingCount(), 0) << "burst " << burst;
        ASSERT_EQ(stack.currentIndex(), last) << "burst " << burst;
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(stack.widget(i)->pos(), QPoint(0, 0)) << "page " << i << ", burst " << burst;
            if (i != last) {
                EXPECT_FALSE(stack.widget(i)->isVisible()) << "page " << i << ", burst " << burst;
            }
        }
    }
    // Every finished slide freed its animation group (LeakSanitizer checks the rest at exit).
    widgetstest::settle(2);
    EXPECT_TRUE(stack.findChildren<QAbstractAnimation*>().isEmpty());
}

TEST_F(SlidingStackedWidgetTest, RequestsThatNameNoPageChangeNothing)
{
    QSignalSpy finished(&stack, &SlidingStackedWidget::animationFinished);
    stack.slideInIdx(0);
    stack.slideInIdx(-7);
    stack.slideInNext();
    stack.slideInPrev();
    EXPECT_EQ(stack.currentIndex(), -1);

    addPages(3);
    stack.setCurrentIndex(1);
    stack.slideInIdx(-7);
    stack.slideInIdx(1); // the current page
    EXPECT_FALSE(stack.isSliding());
    finish();
    EXPECT_EQ(stack.currentIndex(), 1);
    EXPECT_EQ(finished.count(), 0);

    // A later request slides normally.
    stack.slideInIdx(2);
    EXPECT_TRUE(finish());
    EXPECT_EQ(stack.currentIndex(), 2);
    EXPECT_EQ(finished.count(), 1);
}

TEST_F(SlidingStackedWidgetTest, WrappedIndexesKeepTheirDirection)
{
    addPages(4);
    // From page 0, -1 is page 3 coming in from the left; 5 is page 1 from the right.
    EXPECT_LT(incomingXDuringSlide(-1), 0);
    EXPECT_EQ(stack.currentIndex(), 3);
    stack.setCurrentIndex(0);
    EXPECT_GT(incomingXDuringSlide(5), 0);
    EXPECT_EQ(stack.currentIndex(), 1);

    // slideInNext on the last page: nothing without wrap; with wrap page 0 comes from the right.
    stack.setCurrentIndex(3);
    stack.slideInNext();
    EXPECT_FALSE(stack.isSliding());
    stack.setWrap(true);
    stack.slideInNext();
    clock.advanceBy(48);
    EXPECT_GT(stack.widget(0)->x(), 0);
    finish();
    EXPECT_EQ(stack.currentIndex(), 0);
}

TEST_F(SlidingStackedWidgetTest, VerticalModeBringsTheNextPageDownFromAbove)
{
    addPages(2);
    stack.setVerticalMode();
    stack.slideInIdx(1);
    clock.advanceBy(48);
    EXPECT_LT(stack.widget(1)->y(), 0);
    EXPECT_GT(stack.widget(0)->y(), 0);
    EXPECT_EQ(stack.widget(1)->x(), 0);
    finish();
    EXPECT_EQ(stack.widget(0)->pos(), QPoint(0, 0));
}

TEST_F(SlidingStackedWidgetTest, TheSlideEndsWithCurrentChangedThenTheOutgoingPageHiddenThenFinished)
{
    addPages(2);
    QStringList order;
    QObject::connect(&stack, &QStackedWidget::currentChanged, [&](int index) { order << QString("current %1").arg(index); });
    QObject::connect(&stack, &SlidingStackedWidget::animationFinished, [&] {
        order << QString("finished, page 0 %1").arg(stack.widget(0)->isVisible() ? "shown" : "hidden");
    });
    stack.slideInIdx(1);
    EXPECT_EQ(stack.currentIndex(), 0); // still the outgoing page while sliding
    finish();
    EXPECT_EQ(order, QStringList({"current 1", "finished, page 0 hidden"}));
}

TEST(SlidingStackedWidgetLifetime, AStackDestroyedDuringASlideTakesItsSlideWithIt)
{
    TestAnimationClock clock;
    auto stack = std::make_unique<SlidingStackedWidget>();
    stack->addWidget(new QWidget);
    stack->addWidget(new QWidget);
    stack->resize(100, 50);
    stack->slideInIdx(1);
    clock.advanceBy(32);
    EXPECT_EQ(SlidingStackedWidget::slidingCount(), 1);
    stack.reset();
    EXPECT_EQ(SlidingStackedWidget::slidingCount(), 0) << "a destroyed stack still counted as sliding";
    clock.advanceBy(600); // nothing left to move
}

} // namespace
