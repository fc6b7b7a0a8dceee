// The glossy button's overlays and painting, the lock-state switch and the image-and-text button.
#include "KvGlossyButton.h"
#include "QDravikCheckableButton.h"
#include "WidgetsTestSupport.h"
#include "iPhotoButton.h"
#include "ui_iPhotoButton.h"

#include <QGraphicsOpacityEffect>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTimer>

#include <gtest/gtest.h>

using widgetstest::renderOf;

namespace {

// All values go to the same button, so reading back -1 after 100 shows that negative values are
// stored as given; only the value above 100 is limited.
TEST(KvGlossyButton, ProgressValuesAreClampedOrIgnored)
{
    KvGlossyButton button;
    struct Case {
        int given;
        int stored;
    };
    for (const Case& c : {Case{150, 100}, Case{-1, -1}, Case{-5, -5}, Case{40, 40}, Case{0, 0}}) {
        button.onUpdateProgressValue(c.given);
        EXPECT_EQ(button.progressValue(), c.stored) << c.given;
    }
}

TEST(KvGlossyButton, TheSpinnerWrapsAfterTwelveFramesAndStoppingClearsTheBadgeText)
{
    KvGlossyButton button;
    button.setShowMetaInfo(true);
    button.onUpdateMetaInfo("3");
    button.onRunProgressTimer(true);
    EXPECT_TRUE(button.isSpinnerRunning());
    // The slot is called directly, so the test need not wait for the timer. Thirteen calls are one
    // more than the twelve frames, which brings the spinner to frame 1.
    for (int i = 0; i < 13; ++i)
        button.timesupForProgressTimer();
    EXPECT_EQ(button.spinnerFrame(), 1);
    button.onRunProgressTimer(false);
    EXPECT_TRUE(button.metaInfo().isEmpty());
    // Stopping empties the badge text but leaves the frame where it was.
    EXPECT_EQ(button.spinnerFrame(), 1);
    // The timers are looked for only after settle(2), so the test does not demand that the timer
    // vanish at the moment of stopping.
    widgetstest::settle(2);
    EXPECT_TRUE(button.findChildren<QTimer*>().isEmpty());
}

TEST(KvGlossyButton, TheUpdateWheelStopsItselfFromInsideItsOwnTimeOut)
{
    KvGlossyButton button;
    button.animateUpdate(1000);
    auto* timer = button.findChild<QTimer*>();
    // An assertion that ends the test, because the next line uses the pointer.
    ASSERT_NE(timer, nullptr);
    timer->setInterval(0); // the same ticks, without waiting for them
    int rounds = 0;
    // The limit of 1000 rounds keeps a wheel that never stops from hanging the test; the
    // expectation after the loop then fails instead.
    while (button.isWheelRunning() && rounds++ < 1000)
        QCoreApplication::processEvents();
    EXPECT_FALSE(button.isWheelRunning());
    EXPECT_EQ(button.wheelTicks(), 0);
    widgetstest::settle(2);
    EXPECT_TRUE(button.findChildren<QTimer*>().isEmpty());
    // Started again, it runs anew.
    button.animateUpdate(200);
    EXPECT_TRUE(button.isWheelRunning());
    // Exactly one timer shows that the second run did not leave one from the first run behind.
    EXPECT_EQ(button.findChildren<QTimer*>().size(), 1);
}

TEST(KvGlossyButton, TheMarkFlagsReplayTheGrowthOnlyWhenTheyChange)
{
    KvGlossyButton button;
    button.setIconCheckSize(28);
    button.setUseCheck(true);
    EXPECT_LT(button.iconCheckSize(), 28); // restarted from nothing
    // Put back to 28 so that the next check can tell a restart from no change: setting the same
    // flag again must leave 28, while the first setIsGreen(true) must bring it below.
    button.setIconCheckSize(28);
    button.setUseCheck(true);
    EXPECT_EQ(button.iconCheckSize(), 28);
    button.setIsGreen(true);
    EXPECT_LT(button.iconCheckSize(), 28);
}

// A button of the width on a transparent background: a picture is drawn outside the body's
// left edge (x = 5) only for buttons wider than 70 pixels; the small ones get a black shadow to
// the right of the body.
TEST(KvGlossyButton, SeventyPixelsGetTheShadowSeventyOneThePicture)
{
    KvGlossyButton small;
    small.resize(70, 70);
    const QImage smallImage = renderOf(&small);
    // Row 35 is half the height of the button, away from the corners. At 70 pixels the left sample
    // must be fully transparent, and the right one at x = 64 must be black with a visible alpha.
    EXPECT_EQ(qAlpha(smallImage.pixel(5, 35)), 0);
    const QColor shadow = smallImage.pixelColor(64, 35);
    EXPECT_GT(shadow.alpha(), 40);
    EXPECT_EQ(shadow.red(), 0);

    KvGlossyButton large;
    large.resize(71, 71);
    EXPECT_GT(qAlpha(renderOf(&large).pixel(5, 35)), 200);

    small.setCheckable(true);
    small.setChecked(true);
    EXPECT_GT(qAlpha(renderOf(&small).pixel(5, 35)), 200); // the pushed picture, whatever the width
}

TEST(KvGlossyButton, TextIsWhiteOnDarkColoursAndBlackOnLightOnes)
{
    KvGlossyButton button;
    button.resize(100, 100);
    // A row of the same upright letter puts many vertical strokes into the sampled rows, so the
    // search does not depend on where a single glyph lands.
    button.setText("IIIIIIII");
    // Whether the text area holds a pixel near white (or near black).
    auto textHas = [&](bool white) {
        // Rendered anew at each call, since the colour of the button changes between the two
        // searches.
        const QImage image = renderOf(&button);
        for (int y = 44; y < 58; ++y)
            for (int x = 30; x < 70; ++x) {
                const int grey = qGray(image.pixel(x, y));
                if (white ? grey > 235 : grey < 20)
                    return true;
            }
        return false;
    };
    // Each colour is searched only for its opposite. The light body has grey 240, which would
    // itself pass the near-white test, so there only near-black is looked for.
    button.setColor(QColor(20, 20, 80));
    EXPECT_TRUE(textHas(true));
    button.setColor(QColor(240, 240, 240));
    EXPECT_TRUE(textHas(false));
}

TEST(QDravikCheckableButton, TheKnobSitsLeftWhenUncheckedAndRightWhenChecked)
{
    QDravikCheckableButton button;
    button.resize(35, 16);
    button.setLockWell(false); // the plain well: nothing light but the knob
    EXPECT_TRUE(button.isCheckable());
    // The two positions are 16 pixels apart, and so are the samples at x = 10 and x = 26, each 7
    // pixels past its knobX. Both are checked in both states, so a knob drawn twice or not moved
    // would fail.
    EXPECT_EQ(QDravikCheckableButton::knobX(false), 3);
    EXPECT_EQ(QDravikCheckableButton::knobX(true), 19);
    // The knob's centre row is light grey; at x = 10 it is the knob only when unchecked.
    auto knobAt = [&](int x) { return qGray(renderOf(&button).pixel(x, 8)) > 150; };
    EXPECT_TRUE(knobAt(10));
    EXPECT_FALSE(knobAt(26));
    button.click();
    EXPECT_TRUE(button.isChecked());
    EXPECT_FALSE(knobAt(10));
    EXPECT_TRUE(knobAt(26));
}

// sendEvent() delivers the event before it returns, so the expectations can follow at once without
// an event loop. The position is arbitrary, as the button's handlers look only at which mouse
// button it was.
void mouse(QWidget& widget, QEvent::Type type, Qt::MouseButton button)
{
    QMouseEvent event(type, QPointF(5, 5), button, button, Qt::NoModifier);
    QCoreApplication::sendEvent(&widget, &event);
}

TEST(iPhotoButton, OnlyTheLeftButtonCountsAndADoubleClickReleasesThreeTimes)
{
    iPhotoButton button(nullptr, ":/oxelg2style/Tiny_Arrow_Left.png", ":/oxelg2style/Tiny_Arrow_Right.png", "Home", true);
    QSignalSpy clicked(&button, &iPhotoButton::sgClicked);
    EXPECT_EQ(button.form().lblTxt->styleSheet(), "font: 10px;");

    // A full right-button press and release must neither emit nor select, although the button is
    // in toggle mode.
    mouse(button, QEvent::MouseButtonPress, Qt::RightButton);
    mouse(button, QEvent::MouseButtonRelease, Qt::RightButton);
    EXPECT_EQ(clicked.count(), 0);
    EXPECT_FALSE(button.isSelected());

    // The four events a real double click produces. The release, the double click and the second
    // release each toggle, so the selection goes on, off, on, and the count reaches 3.
    mouse(button, QEvent::MouseButtonPress, Qt::LeftButton);
    mouse(button, QEvent::MouseButtonRelease, Qt::LeftButton);
    mouse(button, QEvent::MouseButtonDblClick, Qt::LeftButton);
    mouse(button, QEvent::MouseButtonRelease, Qt::LeftButton);
    EXPECT_EQ(clicked.count(), 3);
    EXPECT_TRUE(button.isSelected());
    EXPECT_EQ(button.form().lblImg->styleSheet(), "imgReleased");
    EXPECT_EQ(button.form().lblTxt->styleSheet(), "txtReleased");

    // Deselecting by code sets 9px, where the constructor and a deselecting release set 10px; the
    // difference shows which path ran.
    button.setSelected(false);
    EXPECT_EQ(button.form().lblTxt->styleSheet(), "font: 9px;");
    button.setSelected(true);
    EXPECT_EQ(button.form().lblTxt->styleSheet(), "font: 9px;"); // selected without the look
    // The flag is set although the look is not, so this click takes the deselecting branch and
    // still emits, as the fourth signal.
    button.click();
    EXPECT_FALSE(button.isSelected());
    EXPECT_EQ(clicked.count(), 4);
}

TEST(iPhotoButton, TheParentOnlyConstructorShowsTheFormTexts)
{
    iPhotoButton button;
    // This constructor sets neither caption nor picture, so the texts of the form itself are still
    // there.
    EXPECT_EQ(button.form().lblImg->text(), "IMAGE");
    EXPECT_EQ(button.form().lblTxt->text(), "Text");
    // With toggle mode off a click must leave the button unselected.
    button.setToggleMode(false);
    button.click();
    EXPECT_FALSE(button.isSelected());
}

} // namespace

// A bar's picture button looks locked while its bar is disabled, and ready again after.
TEST(iPhotoButton, IsDrawnFadedWhileItsParentIsDisabled)
{
    QWidget bar;
    // The bar owns the button and deletes it at the end of the test.
    auto* button = new iPhotoButton(&bar, ":/oxelg2style/Tiny_Arrow_Left.png", ":/oxelg2style/Tiny_Arrow_Right.png",
                                    "Home", false);
    EXPECT_EQ(nullptr, button->graphicsEffect());
    // Only the parent is disabled here; Qt passes the state on to the child, which must then get
    // its opacity effect.
    bar.setEnabled(false);
    auto* faded = qobject_cast<QGraphicsOpacityEffect*>(button->graphicsEffect());
    ASSERT_NE(nullptr, faded);
    EXPECT_LT(faded->opacity(), 0.5);
    bar.setEnabled(true);
    // The effect has to be removed, not just set to full opacity, so the button is drawn directly
    // again.
    EXPECT_EQ(nullptr, button->graphicsEffect());
    // Disabling the button itself, with its bar enabled, must fade it as well, and also shows that
    // the effect can be installed a second time.
    button->setEnabled(false);
    EXPECT_NE(nullptr, button->graphicsEffect());
}
