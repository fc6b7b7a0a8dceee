// The fading help overlays and the drop mask on the test animation clock: fades, visibility,
// the stored show-at-startup choices, painting that settles once a fade ends, and what the drop
// targets take.
#include "Customization.h"
#include "DragIntroWidget.h"
#include "HeadsUpHelpWidget.h"
#include "WidgetMask.h"
#include "WidgetTopLabel.h"
#include "WidgetsTestSupport.h"

#include "DropEvents.h"

#include <QCheckBox>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QSettings>
#include <QSignalSpy>
#include <QUrl>

#include <gtest/gtest.h>

using widgetstest::EventCounter;
using widgetstest::TestAnimationClock;

namespace {

// Returns the store by value; QSettings cannot be copied, so this relies on the returned temporary
// becoming the caller's object directly. QSettings objects on one location share their data within
// a process, so a fresh one sees what a widget has just written without a sync.
QSettings applicationSettings()
{
    return QSettings(Customization::instance()->organizationName(), Customization::instance()->applicationName());
}

// Each test starts from an emptied settings store and a page already on show. The widgets are made
// with the page as parent, so it deletes them and the tests never do.
class OverlayTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto settings = std::make_unique<QSettings>(Customization::instance()->organizationName(),
                                                    Customization::instance()->applicationName());
        // Without this, a choice stored by one test would still be there in the next, and the
        // checks for "nothing stored" would depend on the order of the tests.
        settings->clear();
        settings->sync();
        page.resize(400, 300);
        // A child counts as visible only while its ancestors are shown, so without this every
        // check that an overlay is visible would fail.
        page.show();
    }

    // Declared before the page: the clock is in place before any widget starts an animation, and
    // since members go in reverse order, the page and its overlays are gone before the clock is
    // uninstalled.
    TestAnimationClock clock;
    QWidget page;
};

TEST_F(OverlayTest, HeadsUpFadeInShowsTheHiddenOverlayAtFullStrengthWhenItEnds)
{
    auto* overlay = new HeadsUpHelpWidget(&page);
    EXPECT_EQ(overlay->opacity(), 0);
    EXPECT_EQ(overlay->form()._titleLabel->text(), Customization::instance()->applicationName() + " Help");
    overlay->setSettingsKey("ShowOptimizeGuiHint");
    // Hidden explicitly, so that becoming visible later can only be the work of the fade.
    overlay->hide();
    overlay->setGeometry(page.rect());
    overlay->fadeIn();
    clock.advanceBy(160);
    // The opacity already climbs while the overlay is still hidden; it is shown only later in the
    // fade. 160 ms is ten frames of 16 ms, and the next 250 ms bring the total to 410 ms, past the
    // end.
    EXPECT_FALSE(overlay->isVisible());
    EXPECT_GT(overlay->opacity(), 0);
    clock.advanceBy(250);
    EXPECT_TRUE(overlay->isVisible());
    EXPECT_EQ(overlay->opacity(), 200);
    // The alpha in the text colour is the same number as the opacity, so the two must change
    // together.
    EXPECT_EQ(overlay->styleSheet(), "color: rgba( 255, 255, 255, 200)");

    overlay->fadeOut();
    // Nothing has moved yet, as the clock stands still between calls: a fade-out starts from full
    // strength and falls only with the first frame.
    EXPECT_EQ(overlay->opacity(), 200);
    clock.advanceBy(400);
    EXPECT_FALSE(overlay->isVisible());
    EXPECT_EQ(overlay->opacity(), 0);
}

TEST_F(OverlayTest, AFadeInDuringAFadeOutRestartsFromZeroAndEndsShown)
{
    auto* overlay = new HeadsUpHelpWidget(&page);
    overlay->fadeIn();
    clock.advanceBy(400);
    overlay->fadeOut();
    clock.advanceBy(100);
    overlay->fadeIn();
    // Read before the clock moves, so the zero comes from fadeIn itself and not from a frame of
    // the fade-out it interrupts.
    EXPECT_EQ(overlay->opacity(), 0);
    clock.advanceBy(400);
    // The interrupted fade-out must not hide the overlay afterwards. It had run 100 ms, and the
    // 400 ms here would cover its end as well.
    EXPECT_TRUE(overlay->isVisible());
    EXPECT_EQ(overlay->opacity(), 200);
}

TEST_F(OverlayTest, NoOverlayIsPaintedAgainOnceItsFadeInHasEnded)
{
    auto* headsUp = new HeadsUpHelpWidget(&page);
    auto* intro = new DragIntroWidget(&page);
    headsUp->setGeometry(page.rect());
    intro->setGeometry(page.rect());
    const EventCounter headsUpPaints(headsUp);
    const EventCounter introPaints(intro);
    headsUp->fadeIn();
    intro->fadeIn();
    // The two overlays have different full strengths, 200 and 240, so the wait ends only when both
    // are reached. It gives up after 5000 ms of clock time, and the assertion then stops the test.
    ASSERT_TRUE(clock.advanceUntil([&] { return headsUp->opacity() == 200 && intro->opacity() == 240; }));
    // Handles the repaints still pending from the last frame. Otherwise they would reach the new
    // counters below and look like painting after the end.
    widgetstest::settle();
    EXPECT_GT(headsUpPaints.count, 0);
    EXPECT_GT(introPaints.count, 0);

    // New counters start at zero, while the first pair already holds the paints of the fade. The
    // filters let events through, so both pairs can watch the same widget.
    auto* headsUpCounter = new EventCounter(headsUp);
    auto* introCounter = new EventCounter(intro);
    clock.advanceBy(1000);
    widgetstest::settle();
    EXPECT_EQ(headsUpCounter->count, 0);
    EXPECT_EQ(introCounter->count, 0);
    delete headsUpCounter;
    delete introCounter;
}

TEST_F(OverlayTest, TheHeadsUpChoiceIsStoredUnderTheOwnersKey)
{
    auto* overlay = new HeadsUpHelpWidget(&page);
    QCheckBox* box = overlay->form()._showAtStartupCheckBox;

    // Without a key the box toggles but nothing is stored, and the choice reads true.
    box->setChecked(false);
    // The choice is read from the settings and not from the box, which is unticked at this point.
    EXPECT_TRUE(overlay->showAtStartup());
    EXPECT_TRUE(applicationSettings().allKeys().isEmpty());

    overlay->setSettingsKey("ShowScannerGuiHint");
    EXPECT_TRUE(overlay->showAtStartup());
    // Fading in sets the box from the stored choice; that is how the box unticked above comes back
    // ticked.
    overlay->fadeIn();
    EXPECT_TRUE(box->isChecked()); // nothing stored: ticked

    box->setChecked(false);
    // The default passed here is true, so a false can only come from a value that was really
    // stored.
    EXPECT_FALSE(applicationSettings().value("ShowScannerGuiHint", true).toBool());
    EXPECT_FALSE(overlay->showAtStartup());
    box->setChecked(true);
    // Changes the stored choice while the box is ticked. The fade-in that follows has to carry the
    // false over to the box.
    overlay->setShowAtStartup(false);
    overlay->fadeIn();
    EXPECT_FALSE(box->isChecked());

    // The close button fades out and leaves the choice alone.
    clock.advanceBy(400);
    overlay->form()._closeButton->click();
    clock.advanceBy(400);
    EXPECT_FALSE(overlay->isVisible());
    EXPECT_FALSE(overlay->showAtStartup());
}

TEST_F(OverlayTest, TheOwnerReplacesTextsAndHidesTheLegend)
{
    auto* overlay = new HeadsUpHelpWidget(&page);
    overlay->setGeometry(page.rect());
    overlay->setHeadline("Scan the target");
    overlay->setLine1Text("1. one");
    overlay->setLine2Text("2. two");
    overlay->setLine3Text("3. three");
    overlay->setLegendVisible(false);
    EXPECT_EQ(overlay->form().lblTitle->text(), "Scan the target");
    EXPECT_EQ(overlay->form().lblLine3->text(), "3. three");
    // isHidden asks for the legend's own state, whereas isVisible would also depend on the overlay
    // and the page being shown.
    EXPECT_TRUE(overlay->form().legendWidget->isHidden());
}

TEST_F(OverlayTest, DragIntroAnnouncesItsVisibilityAndStoresItsFixedKey)
{
    auto* intro = new DragIntroWidget(&page);
    intro->hide();
    intro->setGeometry(0, 0, 400, 300);
    // The height asked for was 300; the widget keeps to 150 whatever its owner gives it here.
    EXPECT_EQ(intro->height(), 150);
    EXPECT_EQ(intro->_titleLabel->text(), Customization::instance()->applicationName() + " Help: How to use assets?");
    EXPECT_TRUE(intro->_messageLabel->text().startsWith("\n        To configure your workflow"));
    EXPECT_TRUE(intro->_messageLabel->text().contains("buttons\n        or configure"));
    EXPECT_TRUE(intro->_messageLabel->text().endsWith("measurement button."));

    QSignalSpy updates(intro, &DragIntroWidget::sgDragIntroWidgetUpdate);
    intro->fadeIn();
    // The first true is sent by fadeIn itself, before any frame has run.
    ASSERT_EQ(updates.count(), 1);
    EXPECT_TRUE(updates.at(0).at(0).toBool());
    clock.advanceBy(100);
    intro->fadeOut(); // interrupts the fade-in: no second true
    // The fade-in had only 100 ms, yet the fade-out begins at the full 240 and does not continue
    // from the level reached.
    EXPECT_EQ(intro->opacity(), 240);
    clock.advanceBy(400);
    ASSERT_EQ(updates.count(), 2);
    EXPECT_FALSE(updates.at(1).at(0).toBool());
    EXPECT_FALSE(intro->isVisible());

    intro->fadeIn();
    clock.advanceBy(400);
    // The count adds up as follows: one true from the start of the interrupted fade-in, one false
    // from the fade-out, then two from this undisturbed fade-in, one at its start and one later as
    // it completes.
    ASSERT_EQ(updates.count(), 4);
    EXPECT_TRUE(updates.at(3).at(0).toBool());
    EXPECT_TRUE(intro->isVisible());

    // Unticking stores false at once; the close button leaves the key alone.
    intro->_showAtStartupCheckBox->setChecked(false);
    // Read without a default, so the false has to come from the store.
    EXPECT_EQ(applicationSettings().value("Show Drag Intro"), QVariant(false));
    intro->_closeButton->click();
    clock.advanceBy(400);
    EXPECT_EQ(applicationSettings().value("Show Drag Intro"), QVariant(false));
    intro->fadeIn();
    EXPECT_FALSE(intro->_showAtStartupCheckBox->isChecked());
}

TEST_F(OverlayTest, TheMaskRunsItsTimerOnlyWhileItsIndicatorShows)
{
    auto* mask = new WidgetMask(&page);
    EXPECT_FALSE(mask->isTimerRunning());
    mask->fadeIn(QRect(10, 20, 200, 100));
    // Fading in does not start the timer by itself; the indicator must also be switched on, as the
    // steps below show.
    EXPECT_FALSE(mask->isTimerRunning());
    EXPECT_EQ(mask->geometry(), QRect(10, 20, 200, 100));
    clock.advanceBy(300);
    EXPECT_EQ(mask->opacity(), 150);
    EXPECT_FALSE(mask->isTimerRunning());

    mask->setShowWaitCursor(true);
    EXPECT_TRUE(mask->isTimerRunning());
    // Advances the indicator by hand, so the test need not wait for the timer.
    mask->timesup();
    EXPECT_EQ(mask->step(), 1);

    mask->fadeOut();
    clock.advanceBy(300);
    // After the fade-out the mask shrinks to nothing, and the timer stops although the wait cursor
    // is still switched on. That setting survives, so the next fadeIn starts the timer at once.
    EXPECT_EQ(mask->geometry().size(), QSize(0, 0));
    EXPECT_FALSE(mask->isTimerRunning());

    // A later fade-in restores the geometry and fades from 0 again.
    mask->fadeIn(QRect(0, 0, 50, 60));
    EXPECT_TRUE(mask->isTimerRunning());
    clock.advanceBy(16);
    EXPECT_GT(mask->opacity(), 0);
    // One frame after the restart the value lies strictly between 0 and 150, which rules out a
    // fade that begins at the old strength.
    EXPECT_LT(mask->opacity(), 150);
    clock.advanceBy(300);
    // The step stood at 1 before the fade-out, so the indicator starts afresh each time the mask
    // comes back.
    EXPECT_EQ(mask->step(), 0);
    mask->setShowWaitCursor(false);
    EXPECT_FALSE(mask->isTimerRunning());
}

TEST(WidgetMaskIndicator, BarGreysAndTheStepWrap)
{
    // The four values fit 256 less 16 for each place behind 2, capped at 255: no place behind
    // gives 255, one gives 240, two give 224. Counting back round a ring of 16, 3 is 15 places
    // behind and gives 256 - 240 = 16.
    EXPECT_EQ(WidgetMask::barGrey(1, 2), 255);
    EXPECT_EQ(WidgetMask::barGrey(1, 1), 240);
    EXPECT_EQ(WidgetMask::barGrey(1, 0), 224);
    EXPECT_EQ(WidgetMask::barGrey(1, 3), 16);

    WidgetMask mask;
    for (int i = 0; i < 16; ++i)
        mask.timesup();
    // Sixteen calls reach 16 and the next goes back to 1, not 0. Zero is only the value before the
    // first call.
    EXPECT_EQ(mask.step(), 16);
    mask.timesup();
    EXPECT_EQ(mask.step(), 1);
}

// A drag with the payload entering the widget, then dropped on it: whether each was accepted and
// how many drops reached the owner.
struct DropOutcome {
    bool entered;
    int reported;
};

// A template because the targets need only share a signal name. The spy is connected before the
// drop, or the signal would be missed, and being new for each call it counts that drop alone.
template <typename Target>
DropOutcome dragOnto(Target& target, QMimeData* data)
{
    QSignalSpy reported(&target, &Target::sgDropFile);
    const bool entered = lumeroc::test::dropData(&target, data, QPoint(5, 5));
    return {entered, int(reported.count())};
}

TEST(DropTargets, TakeLocalFilesAndAssetDragsOnly)
{
    struct Case {
        const char* what;
        // A function that fills the payload, since QMimeData is a QObject and cannot be copied out
        // of a table.
        std::function<void(QMimeData&)> fill;
        bool taken;
    };
    // Two cases are easy to break: two local files are still one drop with one report, and a
    // single web address among local files makes the whole list refused.
    const Case cases[] = {
        {"a local file", [](QMimeData& d) { d.setUrls({QUrl::fromLocalFile("/tmp/chart.mxf")}); }, true},
        {"two local files", [](QMimeData& d) { d.setUrls({QUrl::fromLocalFile("/a.mxf"), QUrl::fromLocalFile("/b.mxf")}); }, true},
        {"an asset", [](QMimeData& d) { d.setData("application/x-lumeroc-asset", "chart.txf"); }, true},
        {"text", [](QMimeData& d) { d.setText("DROP TABLE"); }, false},
        {"a web address", [](QMimeData& d) { d.setUrls({QUrl("https://example.com/a.icc")}); }, false},
        {"a file and a web address", [](QMimeData& d) { d.setUrls({QUrl::fromLocalFile("/a.mxf"), QUrl("https://example.com/b")}); }, false},
        {"nothing", [](QMimeData&) {}, false},
    };
    WidgetMask mask;
    WidgetTopLabel label;
    EXPECT_EQ(label.objectName(), "widgetTop");
    EXPECT_FALSE(label.pixmap(Qt::ReturnByValue).isNull()); // the base edition's guide picture
    for (const Case& c : cases) {
        QMimeData data;
        c.fill(data);
        const DropOutcome onMask = dragOnto(mask, &data);
        EXPECT_EQ(onMask.entered, c.taken) << c.what;
        EXPECT_EQ(onMask.reported, c.taken ? 1 : 0) << c.what;
        const DropOutcome onLabel = dragOnto(label, &data);
        EXPECT_EQ(onLabel.entered, c.taken) << c.what;
        EXPECT_EQ(onLabel.reported, c.taken ? 1 : 0) << c.what;
    }
}

} // namespace
