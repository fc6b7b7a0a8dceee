// The instruction page as the X server shows it, under xvfb-run without a window manager: the
// floating window beside the full-screen page, lying wholly over the program's window as in the
// program, carries its texts and buttons on the screen, and the page around it is white. The
// pixels come from the server (XGetImage on the root window), never from Qt's own grab.
#include "DisplayInstructionPageModel.h"
#include "DisplayProfileOptionsInfo.h"
#include "SpectrelDisplayInstructionPageView.h"

#include "CurrentWorkflow.h"
#include "DeviceConstants.h"

#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

class OnScreenInstructionPage : public SpectrelDisplayInstructionPageView
{
public:
    using SpectrelDisplayInstructionPageView::SpectrelDisplayInstructionPageView;
    using DisplayInstructionPageView::instructionLabel;
};

int maskShift(unsigned long mask)
{
    int shift = 0;
    while (mask && !(mask & 1)) {
        mask >>= 1;
        ++shift;
    }
    return shift;
}

// What the X server shows in `rect` (screen coordinates) of the root window; null when the
// display cannot be read.
QImage serverPixels(const QRect& rect)
{
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return QImage();
    QImage out;
    XImage* image = XGetImage(display, DefaultRootWindow(display), rect.x(), rect.y(),
                              static_cast<unsigned>(rect.width()), static_cast<unsigned>(rect.height()),
                              AllPlanes, ZPixmap);
    if (image) {
        out = QImage(rect.size(), QImage::Format_RGB32);
        const int rs = maskShift(image->red_mask), gs = maskShift(image->green_mask), bs = maskShift(image->blue_mask);
        for (int y = 0; y < rect.height(); ++y)
            for (int x = 0; x < rect.width(); ++x) {
                const unsigned long p = XGetPixel(image, x, y);
                out.setPixel(x, y, qRgb(int((p & image->red_mask) >> rs), int((p & image->green_mask) >> gs),
                                        int((p & image->blue_mask) >> bs)));
            }
        XDestroyImage(image);
    }
    XCloseDisplay(display);
    return out;
}

struct Census {
    int background = 0;   // the floating window's own dark grey
    int banner = 0;       // the task banner's blue
    int light = 0;        // white text and the buttons' faces
    int black = 0;        // nothing painted
};

Census census(const QImage& image, const QRect& area)
{
    Census c;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb p = image.pixel(x, y);
            const int r = qRed(p), g = qGreen(p), b = qBlue(p);
            if (r == 40 && g == 40 && b == 40)
                ++c.background;
            else if (r == 70 && g == 110 && b == 160)
                ++c.banner;
            else if (r > 200 && g > 200 && b > 200)
                ++c.light;
            else if (r == 0 && g == 0 && b == 0)
                ++c.black;
        }
    return c;
}

} // namespace

TEST(InstructionPageOnScreen, TheFloatingWindowOverTheProgramsWindowShowsItsTextsAndButtons)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY") || QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "needs an X display (xvfb-run)";
    CurrentWorkflow::set(WorkflowDisplayProfile, CurrentWorkflow::colorSpace());
    DisplayProfileOptionsInfo options;
    options.reset(1);
    options.preCalibration = false;
    options.enableDDC = false;
    DisplayInstructionPageModel model{&options};

    // A top-level under the page, larger than the floating window and holding it wholly, as the
    // program's main window does.
    QWidget programWindow;
    programWindow.setGeometry(0, 0, 1085, 816);
    programWindow.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&programWindow));

    OnScreenInstructionPage page(&model, nullptr, DeviceConstants::kKvDeviceIdentifierSpectrel);
    page.showPage(PageActionNext);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    QWidget* indicator = page.indicator();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(indicator));
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    ASSERT_EQ(page.geometry(), screen);
    const QRect floating = indicator->frameGeometry();
    ASSERT_TRUE(QRect(0, 0, 1085, 816).contains(floating));

    const QRect text(page.instructionLabel()->mapTo(indicator, QPoint(0, 0)), page.instructionLabel()->size());
    const QRect next(page.nextButton()->mapTo(indicator, QPoint(0, 0)), page.nextButton()->size());
    const QRect previous(page.previousButton()->mapTo(indicator, QPoint(0, 0)), page.previousButton()->size());
    QImage shown;
    const auto painted = [&] {
        shown = serverPixels(floating);
        if (shown.isNull())
            return false;
        const Census all = census(shown, shown.rect());
        return all.background > floating.width() * floating.height() / 3 && all.banner > 500
            && census(shown, text).light > 30 && census(shown, next).light > next.width() * next.height() / 2
            && census(shown, previous).light > previous.width() * previous.height() / 2;
    };
    const bool onScreen = QTest::qWaitFor(painted, 20000);
    ASSERT_FALSE(shown.isNull()) << "the X display could not be read";
    const Census all = census(shown, shown.rect());
    EXPECT_TRUE(onScreen) << "window " << floating.width() << "x" << floating.height() << ": background "
                          << all.background << ", banner " << all.banner << ", black " << all.black
                          << ", text " << census(shown, text).light << ", Next " << census(shown, next).light;
    EXPECT_LT(all.black, floating.width() * floating.height() / 20);

    // The page itself: white from the floating window's edge to the screen's far corner.
    const QImage corner = serverPixels(QRect(screen.right() - 9, screen.bottom() - 9, 10, 10));
    ASSERT_FALSE(corner.isNull());
    EXPECT_EQ(census(corner, corner.rect()).light, 100);
    const QImage beside = serverPixels(QRect(floating.right() + 1, floating.top(), 10, 10));
    ASSERT_FALSE(beside.isNull());
    EXPECT_EQ(census(beside, beside.rect()).light, 100);
    page.hidePage();
}
