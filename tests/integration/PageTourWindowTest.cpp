// Every page of the suite edition as a user reaches it, in a window that fills a 1920x1080 screen
// and in the one the program opens on a 1280x800 screen: each workflow of the landing page's lists
// (Basic, Advanced, the partner printers') started, then each of its steps clicked in the step bar,
// nothing measured. On every page: no visible widget outside the window or cut by the widget it
// lies in (a scrolled area's view aside), no one-line label cut, no picture, icon or drawn panel
// that is blank (null, or wholly one colour on the screen), every label's text at least 4.5:1
// against what it is written on. A picture of every page goes to LUMEROC_SCREENSHOT_DIR.
#include "MainFrame.h"
#include "SlidingStackedWidget.h"
#include "WindowSteps.h"
#include "WindowTest.h"
#include "WorkflowButton.h"
#include "WorkflowTypes.h"
#include "WorkflowView.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <map>
#include <vector>

using lumeroc::test::program;
using lumeroc::test::WindowDriver;

namespace {

// WCAG's relative luminance of an sRGB colour.
double luminance(QRgb rgb)
{
    const auto linear = [](int channel) {
        const double v = channel / 255.0;
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(qRed(rgb)) + 0.7152 * linear(qGreen(rgb)) + 0.0722 * linear(qBlue(rgb));
}

double contrast(double a, double b)
{
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

QString describe(const QWidget* widget)
{
    QString text = WindowDriver::visibleText(widget);
    if (text.size() > 40)
        text = text.left(40) + QStringLiteral("...");
    QString picture;
    if (const auto* label = qobject_cast<const QLabel*>(widget); label && label->pixmap() && !label->pixmap()->isNull())
        picture = QStringLiteral(" [picture %1x%2]").arg(label->pixmap()->width()).arg(label->pixmap()->height());
    return QStringLiteral("%1 \"%2\"%3%4")
        .arg(QString::fromLatin1(widget->metaObject()->className()), widget->objectName(),
             text.isEmpty() ? QString() : QStringLiteral(" (") + text + QLatin1Char(')'), picture);
}

// The part of `widget` a user sees, in the window's coordinates: inside every widget above it.
// `scrolled` tells whether a scrolled area's view is among them (what it hides is reached by
// scrolling); `cutBy` is the first other widget above that cuts it.
QRect shownPart(const QWidget* widget, bool* scrolled, const QWidget** cutBy)
{
    const QWidget* window = widget->window();
    const QRect whole(widget->mapTo(window, QPoint(0, 0)), widget->size());
    QRect part = whole;
    *scrolled = false;
    *cutBy = nullptr;
    for (const QWidget* above = widget->parentWidget(); above; above = above->parentWidget()) {
        const QRect room(above->mapTo(window, QPoint(0, 0)), above->size());
        const bool view = above->parentWidget() && qobject_cast<const QAbstractScrollArea*>(above->parentWidget())
                          && static_cast<const QAbstractScrollArea*>(above->parentWidget())->viewport() == above;
        if (view)
            *scrolled = true;
        if (!*scrolled && !*cutBy && (part & room) != part)
            *cutBy = above;
        part &= room;
        if (above == window)
            break;
    }
    return part;
}

// The colours of `screen` (a picture of the main window's screen) over `area`, with their counts.
std::map<QRgb, int> coloursOver(const QImage& screen, const QRect& area)
{
    std::map<QRgb, int> colours;
    const QRect on = area.intersected(screen.rect());
    for (int y = on.top(); y <= on.bottom(); ++y)
        for (int x = on.left(); x <= on.right(); ++x)
            ++colours[screen.pixel(x, y) & 0xffffff];
    return colours;
}

// The part of a picture that is not wholly transparent (pictures laid over each other keep
// their drawing in one corner).
QRect drawnPart(const QPixmap& picture)
{
    static std::map<qint64, QRect> known;
    const auto found = known.find(picture.cacheKey());
    if (found != known.end())
        return found->second;
    const QImage image = picture.toImage().convertToFormat(QImage::Format_ARGB32);
    QRect drawn;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 0)
                drawn |= QRect(x, y, 1, 1);
    return known[picture.cacheKey()] = drawn;
}

bool oneColour(const QImage& image)
{
    if (image.isNull())
        return true;
    const QImage rgb = image.convertToFormat(QImage::Format_ARGB32);
    const QRgb first = rgb.pixel(0, 0);
    for (int y = 0; y < rgb.height(); ++y)
        for (int x = 0; x < rgb.width(); ++x)
            if (rgb.pixel(x, y) != first)
                return false;
    return true;
}

// What a user cannot see or read on the main window as it shows now (`screen` a picture of its
// screen), one line each.
QStringList pageFaults(const QWidget* main, const QImage& screen)
{
    QStringList faults = WindowDriver::layoutFaults(main);
    const QPoint origin = main->windowHandle() && main->windowHandle()->screen()
                              ? main->windowHandle()->screen()->geometry().topLeft()
                              : QPoint();
    const QRect window = main->rect();
    for (const QWidget* widget : main->findChildren<QWidget*>()) {
        if (!widget->isVisible() || widget->window() != main || widget->size().isEmpty())
            continue;
        // The cells of a list or table are the view's own; what lies in a pane folded to nothing
        // (the asset information below its splitter) shows nothing at all.
        bool skip = false;
        for (const QWidget* above = widget->parentWidget(); above && above != main && !skip; above = above->parentWidget())
            skip = qobject_cast<const QAbstractItemView*>(above) != nullptr || above->size().isEmpty();
        if (skip)
            continue;
        bool scrolled = false;
        const QWidget* cutBy = nullptr;
        const QRect part = shownPart(widget, &scrolled, &cutBy);
        const QRect whole(widget->mapTo(main, QPoint(0, 0)), widget->size());
        // What reaches past the window: a widget of the window's own; deeper ones are cut by the
        // widget they lie in (below).
        if (widget->parentWidget() == main && !window.contains(whole)) {
            faults << QStringLiteral("%1 at (%2,%3) %4x%5 reaches outside the window")
                          .arg(describe(widget))
                          .arg(whole.x())
                          .arg(whole.y())
                          .arg(whole.width())
                          .arg(whole.height());
            continue;
        }
        // A label is cut where its text or picture is; a button or box wherever it is.
        QRect needed = whole;
        if (const auto* label = qobject_cast<const QLabel*>(widget)) {
            const QRect inside = label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(), -label->margin());
            const QPixmap* picture = label->pixmap();
            if (picture && !picture->isNull())
                needed = drawnPart(*picture).translated(
                    QStyle::alignedRect(label->layoutDirection(), label->alignment(), picture->size() / picture->devicePixelRatio(), inside)
                        .topLeft());
            else if (!label->text().isEmpty() && !label->wordWrap() && !Qt::mightBeRichText(label->text())
                     && !label->text().contains(QLatin1Char('\n'))) {
                // The ink of the one line: its line's box, less what the glyphs leave empty.
                const QFontMetrics metrics = label->fontMetrics();
                const QRect line = label->style()->itemTextRect(metrics, inside, int(label->alignment()), true, label->text());
                const QRect ink = metrics.tightBoundingRect(label->text());
                needed = QRect(line.left(), line.top() + metrics.ascent() + ink.top(), line.width(), ink.height());
            } else if (!label->text().isEmpty() && !label->wordWrap() && !Qt::mightBeRichText(label->text()))
                needed = label->style()->itemTextRect(label->fontMetrics(), inside, int(label->alignment()), true, label->text());
            else if (!label->text().isEmpty())
                needed = inside;
            else
                needed = QRect();   // nothing to show, nothing to cut
            needed = needed.intersected(label->rect()).translated(whole.topLeft());
        }
        // A panel of the program's own that draws itself (no widget inside it).
        const bool ownClass = !QByteArray(widget->metaObject()->className()).startsWith('Q');
        const bool leaf = std::none_of(widget->children().cbegin(), widget->children().cend(), [](const QObject* child) {
            return child->isWidgetType() && static_cast<const QWidget*>(child)->isVisible();
        });
        const bool control = qobject_cast<const QAbstractButton*>(widget) || qobject_cast<const QLabel*>(widget)
                             || qobject_cast<const QComboBox*>(widget) || (ownClass && leaf);
        if (control && cutBy && !needed.isEmpty() && (part & needed) != needed) {
            faults << QStringLiteral("%1 cut by %2: shows %3x%4 of %5x%6")
                          .arg(describe(widget), describe(cutBy))
                          .arg(part.width())
                          .arg(part.height())
                          .arg(whole.width())
                          .arg(whole.height());
            continue;
        }
        if (part.width() < 4 || part.height() < 4)
            continue;
        const QRect onScreen(main->mapToGlobal(part.topLeft()) - origin, part.size());
        // Pictures: a label's picture, a button's icon, and what a button without a text shows.
        if (const auto* label = qobject_cast<const QLabel*>(widget)) {
            const QPixmap* picture = label->pixmap();
            if (label->text().isEmpty() && picture && !picture->isNull() && oneColour(picture->toImage()))
                faults << QStringLiteral("%1 shows a picture of one colour").arg(describe(widget));
            // An icon label given a picture the program does not hold shows nothing.
            if (label->text().isEmpty() && picture && picture->isNull()
                && label->objectName().contains(QLatin1String("icon"), Qt::CaseInsensitive))
                faults << QStringLiteral("%1 has no picture: a blank icon").arg(describe(widget));
        }
        if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
            // A step button's picture is its icon, drawn on the glossy face.
            if (button->inherits("KvGlossyButton") && button->icon().isNull())
                faults << QStringLiteral("%1 has no picture: a blank step icon").arg(describe(widget));
            if (!button->icon().isNull() && oneColour(button->icon().pixmap(button->iconSize()).toImage()))
                faults << QStringLiteral("%1 has an icon of one colour").arg(describe(widget));
            if (WindowDriver::visibleText(button).isEmpty() && coloursOver(screen, onScreen).size() <= 1)
                faults << QStringLiteral("%1 shows nothing: a blank button").arg(describe(widget));
        }
        // A plot's frame holds its plot: a frame with nothing shown in it is an empty panel.
        if (widget->styleSheet() == QLatin1String("miniframe") && leaf)
            faults << QStringLiteral("%1 %2x%3 is an empty plot frame").arg(describe(widget)).arg(part.width()).arg(part.height());
        // Such a panel that shows one colour.
        if (ownClass && leaf && part.width() >= 24 && part.height() >= 24 && coloursOver(screen, onScreen).size() <= 1)
            faults << QStringLiteral("%1 %2x%3 shows one colour: a blank panel").arg(describe(widget)).arg(part.width()).arg(part.height());
        // Text against what it is written on, row by row (a ground may be a gradient): the colour
        // most of a row shows is its ground there, the pixel furthest from it in luminance its
        // text; the text is as readable as its best row.
        if (const auto* label = qobject_cast<const QLabel*>(widget); label && label->isEnabled() && !label->text().trimmed().isEmpty()
                                                                     && !label->pixmap()) {
            double best = 1;
            QRgb bestGround = 0;
            for (int y = onScreen.top(); y <= onScreen.bottom(); ++y) {
                const std::map<QRgb, int> colours = coloursOver(screen, QRect(onScreen.left(), y, onScreen.width(), 1));
                if (colours.empty())
                    continue;
                const auto ground = std::max_element(colours.cbegin(), colours.cend(),
                                                     [](const auto& a, const auto& b) { return a.second < b.second; });
                const double groundLuminance = luminance(ground->first);
                for (const auto& [colour, count] : colours)
                    if (const double ratio = contrast(luminance(colour), groundLuminance); ratio > best) {
                        best = ratio;
                        bestGround = ground->first;
                    }
            }
            if (best < 4.5)
                faults << QStringLiteral("%1: text at %2:1 against its ground %3")
                              .arg(describe(widget))
                              .arg(best, 0, 'f', 1)
                              .arg(QColor(bestGround).name());
        }
    }
    faults.removeDuplicates();
    return faults;
}

// Where every visible widget of the window lies now.
std::vector<QRect> geometries(const QWidget& main)
{
    std::vector<QRect> found;
    for (const QWidget* widget : main.findChildren<QWidget*>())
        if (widget->isVisible())
            found.emplace_back(widget->mapTo(&main, QPoint(0, 0)), widget->size());
    return found;
}

// Until nothing in the window moves any more (the step bar's guide glides to its step, a page
// slides in): the same geometries over a tenth of a second.
bool atRest(const QWidget& main, int limitMs = 10000)
{
    std::vector<QRect> before = geometries(main);
    QElapsedTimer time;
    time.start();
    while (time.elapsed() < limitMs) {
        QTest::qWait(100);
        std::vector<QRect> now = geometries(main);
        if (now == before)
            return true;
        before = std::move(now);
    }
    return false;
}

struct Entry
{
    QString mode;   // the landing page's user mode
    QString name;   // the entry's button
    bool partner;   // in the partner printers' list
};

class Tour
{
public:
    Tour(WindowDriver& window, const QString& size) : m_window(window), m_size(size) {}

    // A picture of what shows now, named `name`, and what of it a user cannot see or read.
    void look(const QString& name)
    {
        ASSERT_TRUE(m_window.settle());
        ASSERT_TRUE(atRest(m_window.window())) << "the window's widgets keep moving";
        const QImage screen = m_window.screenshot(m_size + QLatin1Char('-') + name);
        const QStringList faults = pageFaults(&m_window.window(), screen);
        ++m_pages;
        // A page taller than the room the window leaves it scrolls (reported, as the README
        // describes it for short screens).
        if (auto* area = m_window.window().findChild<QAbstractScrollArea*>(QStringLiteral("_scrollArea")))
            if (area->verticalScrollBar()->isVisible())
                std::cout << "scrolls: " << m_size.toStdString() << " " << name.toStdString() << " by "
                          << area->verticalScrollBar()->maximum() << " px" << std::endl;
        EXPECT_TRUE(faults.isEmpty()) << m_size.toStdString() << " " << name.toStdString() << " ("
                                      << m_window.title().toStdString() << "):\n  "
                                      << faults.join(QStringLiteral("\n  ")).toStdString();
    }
    int pages() const { return m_pages; }

private:
    WindowDriver& m_window;
    QString m_size;
    int m_pages = 0;
};

QString shotName(QString text)
{
    text.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")), QStringLiteral("_"));
    return text;
}

// The landing page's entries in both modes and the partner printers' list, a CMYK printer chosen
// so that every printer entry is offered; each list looked at on the way.
std::vector<Entry> landingEntries(WindowDriver& window, Tour& tour)
{
    std::vector<Entry> entries;
    for (const QString& mode : {QStringLiteral("Basic"), QStringLiteral("Advanced")}) {
        EXPECT_TRUE(window.clickText(mode));
        EXPECT_TRUE(window.settle());
        const bool basic = mode == QLatin1String("Basic");
        QWidget* list = window.byName(basic ? QStringLiteral("basicPage") : QStringLiteral("workflowPage"));
        if (!list) {
            ADD_FAILURE() << "no list of " << mode.toStdString();
            return entries;
        }
        tour.look(QStringLiteral("landing-") + mode.toLower());
        if (!basic) {
            EXPECT_TRUE(window.choose(window.byName<QComboBox>(QStringLiteral("cbColorSpace")), QStringLiteral("CMYK Printer")));
            tour.look(QStringLiteral("landing-advanced-cmyk"));
        }
        for (QPushButton* button : window.visibleButtons<QPushButton>(list)) {
            const QString name = button->objectName();
            if (basic || (name.startsWith(QLatin1String("btn")) && !name.startsWith(QLatin1String("btnSwitchTo"))
                          && name != QLatin1String("btnPartnerPrinters")))
                entries.push_back({mode, name, false});
        }
        if (!basic) {
            EXPECT_TRUE(window.clickName(QStringLiteral("btnPartnerPrinters")));
            tour.look(QStringLiteral("landing-partners"));
            if (QWidget* partners = window.byName(QStringLiteral("dastrinWorkflowWidget")))
                for (QPushButton* button : window.visibleButtons<QPushButton>(partners))
                    if (button->objectName() != QLatin1String("btnPartnerBack"))
                        entries.push_back({mode, button->objectName(), true});
            EXPECT_TRUE(window.clickName(QStringLiteral("btnPartnerBack")));
            EXPECT_TRUE(window.settle());
        }
    }
    return entries;
}

// Home: the bar's, or where a page's bar has none, the step buttons' Home (Back on the first
// step, Next on the last); until the landing page shows.
bool goHome(WindowDriver& window)
{
    if (window.currentStep() == StepLandingsPage)
        return true;
    QWidget* home = window.byName(QStringLiteral("barHome"));
    for (const char* name : {"_backButton", "_nextButton"}) {
        auto* label = window.byName<QLabel>(QLatin1String(name) == QLatin1String("_backButton") ? QStringLiteral("_backLabel")
                                                                                                 : QStringLiteral("_nextLabel"));
        if (!home && label && label->text() == QLatin1String("Home"))
            home = window.byName(QLatin1String(name));
    }
    return window.click(home) && window.settle() && window.waitForStep(StepLandingsPage);
}

// The entry started from the landing page, as a user reaches it.
bool start(WindowDriver& window, const Entry& entry)
{
    if (!goHome(window) || !window.clickText(entry.mode) || !window.settle())
        return false;
    const bool partnersShown = window.byName(QStringLiteral("dastrinWorkflowWidget")) != nullptr;
    if (entry.partner && !partnersShown && !window.clickName(QStringLiteral("btnPartnerPrinters")))
        return false;
    if (!entry.partner && partnersShown && !window.clickName(QStringLiteral("btnPartnerBack")))
        return false;
    window.settle();
    // The CMYK-only entries wait for a CMYK printer in the device selection, as for a user.
    auto* button = window.byName<QPushButton>(entry.name);
    if (!button || !button->isEnabled()) {
        window.choose(window.byName<QComboBox>(QStringLiteral("cbColorSpace")), QStringLiteral("CMYK Printer"));
        window.settle();
        button = window.byName<QPushButton>(entry.name);
    }
    return window.click(button) && window.settle();
}

// The step bar's buttons a user sees, left to right.
std::vector<WorkflowButton*> stepButtons(WindowDriver& window)
{
    std::vector<WorkflowButton*> buttons;
    auto* bar = window.window().findChild<WorkflowView*>();
    if (!bar)
        return buttons;
    for (WorkflowButton* button : bar->buttonChain())
        if (button->isVisible())
            buttons.push_back(button);
    return buttons;
}

// Whether the step bar shows its guide with the click areas beside it.
bool guided(WindowDriver& window)
{
    auto* bar = window.window().findChild<WorkflowView*>();
    if (!bar)
        return false;
    for (const QWidget* child : bar->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (child->inherits("ClickableWidget") && child->isVisible() && child->width() > 0)
            return true;
    return false;
}

void tourAt(WindowDriver& window, const QSize& size, int* pages)
{
    MainFrame& main = window.window();
    main.resize(size);
    main.move(main.windowHandle() && main.windowHandle()->screen() ? main.windowHandle()->screen()->availableGeometry().topLeft()
                                                                 : QPoint());
    ASSERT_TRUE(WindowDriver::waitFor([&] { return main.size() == size; }, 10000))
        << "the window is " << main.width() << "x" << main.height();
    const QString name = QString::number(size.width()) + QLatin1Char('x') + QString::number(size.height());
    SCOPED_TRACE(name.toStdString());
    Tour tour(window, name);
    ASSERT_TRUE(goHome(window));
    const std::vector<Entry> entries = landingEntries(window, tour);
    ASSERT_GE(entries.size(), size_t(10));
    for (const Entry& entry : entries) {
        const QString prefix = (entry.partner ? QStringLiteral("partner") : entry.mode.toLower()) + QLatin1Char('-') + entry.name;
        SCOPED_TRACE(prefix.toStdString());
        const bool started = start(window, entry);
        if (!started)
            window.screenshot(QStringLiteral("unstarted-") + prefix);
        ASSERT_TRUE(started) << "at step " << window.currentStep() << ": " << window.takeMessages().join('\n').toStdString();
        const QStringList said = window.takeMessages();
        if (window.currentStep() == StepLandingsPage) {
            std::cout << name.toStdString() << " " << prefix.toStdString() << " did not start: "
                      << said.join(QStringLiteral(" | ")).toStdString() << std::endl;
            continue;
        }
        tour.look(prefix + QStringLiteral("-first"));
        const std::vector<WorkflowButton*> steps = stepButtons(window);
        EXPECT_FALSE(steps.empty()) << "a workflow without steps in its bar";
        // The page of step i looked at, with what it said on the way.
        const auto lookAtStep = [&](size_t i) {
            const QStringList refused = window.takeMessages();
            tour.look(prefix + QLatin1Char('-') + QString::number(i + 1) + QLatin1Char('-') + shotName(window.title()));
            std::cout << name.toStdString() << " " << prefix.toStdString() << " step " << i + 1 << " \""
                      << window.title().toStdString() << "\" " << refused.join(QStringLiteral(" | ")).toStdString()
                      << std::endl;
        };
        if (guided(window)) {
            // A guided bar (the basic mode's, the scanner's) takes a click left or right of its
            // step as Back or Next: the steps one after the other with Next.
            for (size_t i = 1; i < steps.size(); ++i) {
                auto* next = window.byName<QPushButton>(QStringLiteral("_nextButton"));
                if (!next || !next->isEnabled())
                    break;
                ASSERT_TRUE(window.click(next));
                ASSERT_TRUE(window.settle());
                lookAtStep(i);
            }
            continue;
        }
        for (size_t i = 0; i < steps.size(); ++i) {
            // The bar of a step may be another one's: the buttons of the step shown now.
            const std::vector<WorkflowButton*> now = stepButtons(window);
            if (i >= now.size())
                break;
            WorkflowButton* step = now[i];
            // The current step's button lies under the bar's guide: its page shows already.
            if (!step->isEnabled() || step->isChecked())
                continue;
            if (!window.click(step))
                continue;   // the driver says why a user could not
            ASSERT_TRUE(window.settle());
            lookAtStep(i);
        }
    }
    *pages += tour.pages();
}

} // namespace

LUMEROC_WINDOW_TEST_ROOM({
    lumeroc::test::ProgramRoom::Options options;
    options.printer = true;
    return options;
})

TEST(PageTourWindow, EveryPageAtBothSizesShowsWholeAndReadable)
{
    WindowDriver& window = program();
    ASSERT_TRUE(window.waitForStep(StepLandingsPage));
    // Short slides, still animated and waited for.
    for (SlidingStackedWidget* pages : window.window().findChildren<SlidingStackedWidget*>())
        pages->setSpeed(60);
    int pages = 0;
    // A window that fills a 1920x1080 screen (maximised), and the one the program opens on a
    // 1280x800 screen: what that screen leaves less the frame a desktop adds.
    const QSize small = QSize(1280, 800) - QSize(16, 40);
    for (const QSize& size : {QSize(1920, 1080), small})
        ASSERT_NO_FATAL_FAILURE(tourAt(window, size, &pages));
    std::cout << pages << " pages looked at" << std::endl;
    ASSERT_TRUE(goHome(window));
}
