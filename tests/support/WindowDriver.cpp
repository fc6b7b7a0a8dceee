/*
 * Drives the main window and its dialogs with synthetic mouse and keyboard events, and fails the
 * test where a user could not have acted. Widgets are looked up among the visible windows, the
 * active modal dialog first, and clicks pass through one check of visibility, modality and cover.
 * An event filter on the whole application notices each dialog window as it is shown and answers
 * it from the event loop: queued answers first, then the message box rules, then closing. Answers
 * must therefore be queued before the action that opens the dialog. Messages and layout faults
 * pile up until a test takes them.
 */
#include "WindowDriver.h"

#include "FileDialogAnswer.h"
#include "MainFrame.h"
#include "SlidingStackedWidget.h"
#include "WaitFor.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTest>
#include <QTextDocument>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <utility>

#include <gtest/gtest.h>

namespace lumeroc::test {

namespace {
// Both sides of a comparison go through this, so "&Open" equals "Open". An escaped "&&" vanishes
// as well: "Save && Close" becomes "Save  Close" with two spaces, since only the ends are trimmed.
QString withoutShortcuts(QString text)
{
    return text.remove(QLatin1Char('&')).trimmed();
}

// Takes null, so a failure message can be built for a widget that was not found. A button reads
// like: QPushButton "okButton" (OK).
QString describe(const QWidget* widget)
{
    if (!widget)
        return QStringLiteral("(no widget)");
    const QString text = WindowDriver::visibleText(widget);
    return QStringLiteral("%1 \"%2\"%3")
        .arg(QString::fromLatin1(widget->metaObject()->className()), widget->objectName(),
             text.isEmpty() ? QString() : QStringLiteral(" (") + text + QLatin1Char(')'));
}
} // namespace

// A filter on qApp sees the events of every object in the main thread, so dialogs are noticed
// whoever their parent is.
WindowDriver::WindowDriver(MainFrame& window) : m_window(window)
{
    qApp->installEventFilter(this);
}

WindowDriver::~WindowDriver()
{
    qApp->removeEventFilter(this);
}

QList<QWidget*> WindowDriver::windows() const
{
    // The active modal dialog first: what a user reads first, and the only window taking clicks.
    QList<QWidget*> found;
    if (QWidget* modal = QApplication::activeModalWidget())
        found << modal;
    // The modal dialog is a top-level widget too; the contains() check keeps it from being listed
    // twice.
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->isVisible() && !found.contains(top))
            found << top;
    return found;
}

// The first visible match wins, in the order of windows(), so a name in the open modal dialog
// hides the same name behind it. A widget that exists but is hidden gives null.
QWidget* WindowDriver::byName(const QString& objectName) const
{
    for (QWidget* top : windows()) {
        if (top->objectName() == objectName)
            return top;
        for (QWidget* child : top->findChildren<QWidget*>(objectName))
            if (child->isVisible())
                return child;
    }
    return nullptr;
}

// Empty for any other kind of widget. The caption is tested with isVisibleTo(button), not
// isVisible(), so a hidden button can still be described by its caption.
QString WindowDriver::visibleText(const QWidget* widget)
{
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
        if (!button->text().isEmpty())
            return withoutShortcuts(button->text());
        // A caption label drawn over the button is its text.
        for (const QLabel* label : button->findChildren<QLabel*>())
            if (label->isVisibleTo(button) && !label->text().isEmpty())
                return withoutShortcuts(label->text());
        return QString();
    }
    if (const auto* label = qobject_cast<const QLabel*>(widget))
        return withoutShortcuts(label->text());
    if (const auto* box = qobject_cast<const QGroupBox*>(widget))
        return withoutShortcuts(box->title());
    return QString();
}

// The whole text must match, case included. Pass a non-empty text: widgets without any text
// compare equal to an empty one.
QWidget* WindowDriver::byText(const QString& text) const
{
    const QString wanted = withoutShortcuts(text);
    for (QWidget* top : windows()) {
        for (QWidget* widget : top->findChildren<QWidget*>()) {
            if (!widget->isVisible() || visibleText(widget) != wanted)
                continue;
            // A label on a button can match where the button does not, as when the button has a
            // text of its own. The button is returned, since it is what a click is meant for.
            if (qobject_cast<QLabel*>(widget))
                if (auto* button = qobject_cast<QAbstractButton*>(widget->parentWidget()))
                    return button;
            return widget;
        }
    }
    return nullptr;
}

bool WindowDriver::click(QWidget* widget)
{
    return press(widget, std::nullopt);
}

// The point is in the widget's own coordinates; click() leaves it out and gets the middle,
// computed only after scrolling.
bool WindowDriver::clickAt(QWidget* widget, const QPoint& at)
{
    return press(widget, at);
}

// Each refusal adds a test failure, except when the widget is deleted while events run: then the
// answer is just false.
bool WindowDriver::press(QWidget* widget, std::optional<QPoint> at)
{
    if (!widget) {
        ADD_FAILURE() << "nothing to click: the widget is not in any window";
        return false;
    }
    // The processEvents() calls below can delete the widget, so this pointer is checked after each
    // of them before the widget is used again.
    const QPointer<QWidget> target(widget);
    if (!widget->isVisible() || !widget->isEnabled()) {
        ADD_FAILURE() << "a user cannot click " << describe(widget).toStdString() << ": it is "
                      << (widget->isVisible() ? "disabled" : "hidden");
        return false;
    }
    QWidget* modal = QApplication::activeModalWidget();
    if (modal && widget->window() != modal) {
        ADD_FAILURE() << "a user cannot click " << describe(widget).toStdString() << ": the dialog "
                      << describe(modal).toStdString() << " is open";
        return false;
    }
    // Scrolled into view as a user scrolls, innermost area first; once more after the layouts took
    // what was still to deliver (a page that grew as it was shown moves the widget).
    for (int pass = 0; pass < 2; ++pass) {
        QCoreApplication::processEvents();
        if (!target)
            return false;
        // Walking up from the parent scrolls nested areas from the inside out; the outer area then
        // moves the widget to its final place.
        for (QWidget* up = widget->parentWidget(); up; up = up->parentWidget())
            if (auto* area = qobject_cast<QScrollArea*>(up))
                area->ensureWidgetVisible(widget, 0, 0);
    }
    QCoreApplication::processEvents();
    if (!target)
        return false;
    // The middle of the widget as it lies once the layouts have settled (a dialog that has just
    // come up still sizes its children).
    const QPoint centre = at ? *at : widget->rect().center();
    // What lies under the pointer must be the widget (or a part of it): nothing covers it.
    QWidget* top = widget->window();
    // For a widget of 80x20 the valid points are 0 to 79 across and 0 to 19 down, so (80, 5) is
    // refused.
    if (!widget->rect().contains(centre)) {
        ADD_FAILURE() << "a user cannot click " << describe(widget).toStdString() << " at " << centre.x() << ", "
                      << centre.y() << ": the point lies outside it";
        return false;
    }
    const QPoint inTop = widget->mapTo(top, centre);
    QWidget* under = top->childAt(inTop);
    // childAt() gives the deepest child, so a label inside the button counts as the button. It
    // gives null on a window's bare ground, which is why a widget that is itself the window is let
    // through.
    if (!top->rect().contains(inTop) || (under != widget && !widget->isAncestorOf(under) && top != widget)) {
        ADD_FAILURE() << "a user cannot click " << describe(widget).toStdString() << ": "
                      << (top->rect().contains(inTop) ? "covered by " + describe(under).toStdString()
                                                       : std::string("outside its window"));
        return false;
    }
    // The click is delivered before this returns. If it opens a dialog with exec(), control comes
    // back only once that dialog has closed.
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, centre);
    return true;
}

// Works through the opened list rather than setCurrentIndex() on the combo, so the combo reacts as
// it does to a user's choice. A null combo takes the same failure path as a missing text.
bool WindowDriver::choose(QComboBox* combo, const QString& text)
{
    const int index = combo ? combo->findText(text) : -1;
    if (index < 0) {
        ADD_FAILURE() << describe(combo).toStdString() << " offers no \"" << text.toStdString() << "\"";
        return false;
    }
    if (!click(combo))
        return false;
    QAbstractItemView* list = combo->view();
    if (!waitFor([list] { return list->isVisible(); }, 10000)) {
        ADD_FAILURE() << "the list of " << describe(combo).toStdString() << " did not open";
        return false;
    }
    // The list shows the combo's model column below its root index, so the item must be built from
    // both.
    const QModelIndex item = combo->model()->index(index, combo->modelColumn(), combo->rootModelIndex());
    // The pointer over the item highlights it, Return takes it (an open list ignores a click that
    // comes within a double-click's time of its opening).
    list->scrollTo(item);
    list->setCurrentIndex(item);
    QTest::keyClick(list, Qt::Key_Return);
    // True only when the list has closed and the combo holds the wanted entry; a false here adds
    // no failure of its own.
    return waitFor([list] { return !list->isVisible(); }, 10000) && combo->currentIndex() == index;
}

// In a line edit the old contents are selected first, so the typed text replaces them. An empty
// text sends no key and leaves them as they were. Other widgets receive the keys at their cursor.
bool WindowDriver::type(QWidget* widget, const QString& text, bool enter)
{
    if (!widget || !widget->isVisible() || !widget->isEnabled()) {
        ADD_FAILURE() << "a user cannot type into " << describe(widget).toStdString();
        return false;
    }
    widget->setFocus(Qt::MouseFocusReason);
    if (auto* edit = qobject_cast<QLineEdit*>(widget))
        edit->selectAll();
    QTest::keyClicks(widget, text);
    if (enter)
        QTest::keyClick(widget, Qt::Key_Return);
    return true;
}

void WindowDriver::answerNextFileDialog(const QString& path, const QString& filter)
{
    // The cast to QFileDialog relies on answer() matching the class name through inherits(), and
    // on no other dialog bearing that object name. Path and filter are captured by value because
    // the answer runs later.
    answerNextDialog(QStringLiteral("QFileDialog"), [path, filter](QDialog& dialog) {
        fillFileDialog(static_cast<QFileDialog&>(dialog), path, filter);
    });
}

// The name is a class name, base classes included, or an object name. Each answer serves one
// dialog and stays queued until a matching one is shown.
void WindowDriver::answerNextDialog(const QString& name, std::function<void(QDialog&)> answer)
{
    m_dialogAnswers.push_back({name, std::move(answer)});
}

QStringList WindowDriver::takeMessages()
{
    return std::exchange(m_messages, {});
}

// Only observes: the event goes on to the dialog as usual. A dialog embedded as a child widget is
// no window and gets no answer.
bool WindowDriver::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Show) {
        auto* dialog = qobject_cast<QDialog*>(watched);
        if (dialog && dialog->isWindow()) {
            // Answered once its own event loop runs (a box shown by exec() is shown before it).
            const QPointer<QDialog> shown(dialog);
            // With this object as context, the timer's call is dropped if the driver is destroyed
            // first. The dialog may also have closed by then, hence the check inside.
            QTimer::singleShot(0, this, [this, shown] {
                if (!shown || !shown->isVisible())
                    return;
                // Measured before the answer, which may close the dialog.
                if (m_watchDialogLayout)
                    for (const QString& fault : layoutFaults(shown))
                        m_layoutFaults << QStringLiteral("dialog \"%1\": %2").arg(shown->windowTitle(), fault);
                answer(shown);
            });
        }
    }
    return QObject::eventFilter(watched, event);
}

void WindowDriver::answer(QDialog* dialog)
{
    // Takes the first queued entry that fits this dialog, so entries for other dialogs ahead of it
    // stay in place.
    for (auto it = m_dialogAnswers.begin(); it != m_dialogAnswers.end(); ++it) {
        if (dialog->inherits(it->name.toLatin1().constData()) || dialog->objectName() == it->name) {
            // Moved out and erased before it runs: the reply may bring up another dialog or queue
            // an answer, which would change the list under the iterator, and this entry must not
            // serve twice.
            const auto reply = std::move(it->answer);
            m_dialogAnswers.erase(it);
            reply(*dialog);
            return;
        }
    }
    if (auto* box = qobject_cast<QMessageBox*>(dialog)) {
        answerMessageBox(*box);
        return;
    }
    // A dialog nobody expects: closed as a user closes it, with Escape.
    if (dialog->isModal() || dialog->windowModality() != Qt::NonModal) {
        // Non-modal dialogs do not reach this and stay open, as they block nothing.
        m_messages << QStringLiteral("dialog %1: closed").arg(describe(dialog));
        dialog->reject();
    }
}

void WindowDriver::answerMessageBox(QMessageBox& box)
{
    m_messages << box.windowTitle() + QStringLiteral(": ") + box.text();
    // A rule needs both its text in the message and its button in the box; otherwise the next one
    // is tried.
    for (auto rule = m_answersByText.cbegin(); rule != m_answersByText.cend(); ++rule) {
        QAbstractButton* button = box.button(rule.value());
        if (button && box.text().contains(rule.key())) {
            QTest::mouseClick(button, Qt::LeftButton);
            return;
        }
    }
    // The order of m_answers is the preference: with Yes before Ok, a box offering Ok and Cancel
    // gets Ok.
    for (QMessageBox::StandardButton wanted : m_answers) {
        if (QAbstractButton* button = box.button(wanted)) {
            QTest::mouseClick(button, Qt::LeftButton);
            return;
        }
    }
    if (QAbstractButton* escape = box.escapeButton()) {
        QTest::mouseClick(escape, Qt::LeftButton);
        return;
    }
    // Reached when no button stands for Escape; the box must still close, or the code waiting in
    // exec() would hang.
    const QList<QAbstractButton*> buttons = box.buttons();
    if (!buttons.isEmpty())
        QTest::mouseClick(buttons.first(), Qt::LeftButton);
    else
        box.reject();
}

bool WindowDriver::waitFor(const std::function<bool()>& condition, int limitMs)
{
    // States that other threads change (an instrument's) wake no pass of their own.
    return waitEachPass(condition, limitMs, 20);
}

// Waits until no modal dialog is open and no page is sliding, then runs one more pass for events
// still queued. Returns false when the time ran out.
bool WindowDriver::settle(int limitMs)
{
    const bool settled = waitFor(
        [this] {
            return !QApplication::activeModalWidget() && SlidingStackedWidget::slidingCount() == 0;
        },
        limitMs);
    QCoreApplication::processEvents();
    return settled;
}

int WindowDriver::currentStep() const
{
    return int(m_window.currentStep());
}

QString WindowDriver::title() const
{
    return m_window.form()._titleLabel->text();
}

// Being on the step is not enough: a dialog or a running slide would still get in the way of a
// click. Step 0 is accepted without looking at the page.
bool WindowDriver::waitForStep(int step, int limitMs)
{
    return waitFor(
        [&] {
            if (currentStep() != step || QApplication::activeModalWidget() || SlidingStackedWidget::slidingCount() > 0)
                return false;
            QWidget* page = m_window.form().scrollAreaWidgetContents->page();
            return step == 0 || (page && page->isVisible());
        },
        limitMs);
}

QStringList WindowDriver::layoutFaults(const QWidget* window)
{
    QStringList faults;
    const QWidget* main = nullptr;
    // A dialog is judged against the main window's screen, or the primary one when there is no
    // main window with a native handle.
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->inherits("MainFrame"))
            main = top;
    const QScreen* screen = main && main->windowHandle() ? main->windowHandle()->screen() : QGuiApplication::primaryScreen();
    const QRect room = screen->geometry();
    const QRect frame = window->frameGeometry();
    // On a 1920x1080 screen at the origin, a 200x80 window at x 1800 ends at 1999, past 1919, and
    // is reported.
    if (!room.contains(frame))
        faults << QStringLiteral("%1 at (%2,%3) %4x%5 reaches past the screen %6x%7")
                      .arg(describe(window))
                      .arg(frame.x())
                      .arg(frame.y())
                      .arg(frame.width())
                      .arg(frame.height())
                      .arg(room.width())
                      .arg(room.height());
    // A widget in a scrolled area (a selector's list, a page taller than a small screen leaves it)
    // is reached by scrolling; every other push button must show whole.
    const auto scrolled = [](const QWidget* widget) {
        for (const QWidget* above = widget->parentWidget(); above; above = above->parentWidget())
            if (qobject_cast<const QScrollArea*>(above))
                return true;
        return false;
    };
    for (const QPushButton* button : window->findChildren<QPushButton*>()) {
        // findChildren() also descends into dialogs parented to this window; comparing window()
        // leaves their buttons out.
        if (!button->isVisibleTo(window) || button->window() != window || button->size().isEmpty() || scrolled(button))
            continue;
        if (!whollyShown(button))
            faults << QStringLiteral("%1 not wholly shown").arg(describe(button));
    }
    // Qt's own file and print dialogs lay out their labels themselves.
    const bool qtsOwn = window->inherits("QFileDialog") || window->inherits("QPrintDialog");
    for (const QLabel* label : window->findChildren<QLabel*>()) {
        // Wrapped and rich text have no fixed line width to compare, so those labels are skipped.
        if (qtsOwn || !label->isVisibleTo(window) || label->window() != window || label->wordWrap() || label->text().isEmpty()
            || label->textFormat() == Qt::RichText || Qt::mightBeRichText(label->text()))
            continue;
        int needed = 0;
        for (const QString& line : label->text().split(QLatin1Char('\n')))
            // As the label draws it: tabs expanded to their stops.
            needed = qMax(needed, label->fontMetrics().boundingRect(QRect(0, 0, 1 << 20, 1 << 10), Qt::TextExpandTabs, line).width());
        // The margin applies on both sides. A negative indent, QLabel's default, counts as 0.
        needed += 2 * label->margin() + qMax(0, label->indent());
        // One pixel of rounding is allowed: with 100 px of room, 101 needed passes and 102 is a
        // fault.
        if (needed > label->contentsRect().width() + 1)
            faults << QStringLiteral("%1 cut: needs %2 px, has %3").arg(describe(label)).arg(needed).arg(label->width());
    }
    return faults;
}

// Clips the widget's rectangle by each parent, the window and the screen, then compares sizes. A
// 100x30 button with 90 px inside its parent is left with 90x30, so the answer is false.
bool WindowDriver::whollyShown(const QWidget* widget)
{
    // Shown where it lies inside every widget above it, its window inside the screen.
    const QWidget* window = widget->window();
    QRect part(widget->mapTo(window, QPoint(0, 0)), widget->size());
    for (const QWidget* above = widget->parentWidget(); above && above != window; above = above->parentWidget())
        part &= QRect(above->mapTo(window, QPoint(0, 0)), above->size());
    part &= window->rect();
    const QScreen* screen = window->windowHandle() ? window->windowHandle()->screen() : QGuiApplication::primaryScreen();
    return widget->isVisible() && (QRect(window->mapToGlobal(part.topLeft()), part.size()) & screen->geometry()).size() == widget->size();
}

QStringList WindowDriver::takeLayoutFaults()
{
    return std::exchange(m_layoutFaults, {});
}

QImage WindowDriver::screenshot(const QString& name)
{
    QCoreApplication::processEvents();
    QImage picture;
    // The screen the window is on (a desktop with a second output may show it on that one).
    QScreen* screen = m_window.windowHandle() ? m_window.windowHandle()->screen() : QGuiApplication::primaryScreen();
    if (screen)
        picture = screen->grabWindow(0).toImage();
    // Falls back to the main window alone when the platform cannot grab a screen.
    if (picture.isNull())
        picture = m_window.grab().toImage();
    const QString folder = qEnvironmentVariable("LUMEROC_SCREENSHOT_DIR");
    // Saved only when a name and the folder variable are both set: "start" and "start.png" both
    // give start.png. The picture is returned either way.
    if (!name.isEmpty() && !folder.isEmpty())
        picture.save(QDir(folder).filePath(name.endsWith(QLatin1String(".png")) ? name : name + QStringLiteral(".png")));
    return picture;
}

// Expects a picture of the whole screen the widget is on, one picture pixel per widget pixel,
// because the widget's place is reckoned from that screen's corner.
int WindowDriver::lightnessSpread(const QImage& screen, const QWidget* widget)
{
    const QScreen* on = widget->window()->windowHandle() ? widget->window()->windowHandle()->screen() : nullptr;
    const QPoint origin = on ? on->geometry().topLeft() : QPoint();
    const QRect area = QRect(widget->mapToGlobal(QPoint(0, 0)) - origin, widget->size()).intersected(screen.rect());
    // Both start outside the 0 to 255 range of qGray(), so the first pixel sets them. Greys from
    // 20 to 235 give 215 and an even area gives 0; a widget outside the picture leaves -1 and also
    // gives 0.
    int lightest = -1, darkest = 256;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const int lightness = qGray(screen.pixel(x, y));
            lightest = std::max(lightest, lightness);
            darkest = std::min(darkest, lightness);
        }
    return lightest < 0 ? 0 : lightest - darkest;
}

} // namespace lumeroc::test
