// What a window test does to the program, as a user does it: finds a widget by its object name or
// by the text a user reads on it, clicks it, types into it, answers the boxes and dialogs that come
// up, waits for a page or a state, and takes a picture of the window. It reaches only what a user
// can reach: a widget that is hidden, disabled, or behind a modal dialog is not clicked (the test
// fails, saying why), and a widget inside a scrolled area is scrolled into view first.
#pragma once

#include <QComboBox>
#include <QDialogButtonBox>
#include <QImage>
#include <QMap>
#include <QMessageBox>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class MainFrame;

namespace lumeroc::test {

class WindowDriver : public QObject
{
    Q_OBJECT

public:
    // Drives the program's main window; boxes are answered from the moment it is made.
    explicit WindowDriver(MainFrame& window);
    ~WindowDriver() override;

    MainFrame& window() { return m_window; }

    // ---- finding
    // The visible widget of that object name, in the window or in a window or dialog it opened.
    QWidget* byName(const QString& objectName) const;
    template <class T> T* byName(const QString& objectName) const { return qobject_cast<T*>(byName(objectName)); }
    // The visible widget whose text (a button's, a label's, a group box's title, a caption label
    // inside a button: then the button) is `text`, ampersands of shortcuts ignored.
    QWidget* byText(const QString& text) const;
    // Every visible, enabled button below `parent` of the given class (in the order of the layout).
    template <class T> std::vector<T*> visibleButtons(QWidget* parent) const
    {
        std::vector<T*> found;
        for (T* button : parent->findChildren<T*>())
            if (button->isVisibleTo(parent) && button->isVisible() && button->isEnabled())
                found.push_back(button);
        return found;
    }
    // The text a user reads for a widget (see byText).
    static QString visibleText(const QWidget* widget);

    // ---- doing
    // Clicks the widget as a user does (with the mouse, in its middle). False, with the reason
    // added to the test's failures, when the user could not click it.
    bool click(QWidget* widget);
    // Clicks the widget at a point of its own (a place in a picture a user points at), with the
    // same checks as click; the point must lie inside the widget.
    bool clickAt(QWidget* widget, const QPoint& at);
    bool clickName(const QString& objectName) { return click(byName(objectName)); }
    bool clickText(const QString& text) { return click(byText(text)); }
    // Opens the combo box's list and clicks the item that reads `text`, as a user chooses it.
    bool choose(QComboBox* combo, const QString& text);
    // Gives the widget the focus and types the text, then Return when `enter` is set.
    bool type(QWidget* widget, const QString& text, bool enter = false);

    // ---- boxes and dialogs
    // Every message box shown from now on is answered with the first of `buttons` it offers (by
    // standard button), else its escape button. The default answer is No, then Cancel, then Ok.
    void setMessageAnswers(const QList<QMessageBox::StandardButton>& buttons) { m_answers = buttons; }
    // Every box whose text contains `text` is answered with `button` when it offers it (before the
    // answers above); an empty button forgets the rule.
    void setMessageAnswer(const QString& text, QMessageBox::StandardButton button)
    {
        if (button == QMessageBox::NoButton)
            m_answersByText.remove(text);
        else
            m_answersByText.insert(text, button);
    }
    // The next file dialog is answered with `path` (and `filter` first, when given); a dialog that
    // comes without an answer is cancelled, as is any other dialog nobody expects.
    void answerNextFileDialog(const QString& path, const QString& filter = QString());
    // The next dialog whose class or object name is `name` is handed to `answer` once it is shown.
    void answerNextDialog(const QString& name, std::function<void(QDialog&)> answer);
    // "title: text" of every box answered so far, in order; cleared by takeMessages.
    const QStringList& messages() const { return m_messages; }
    QStringList takeMessages();

    // ---- waiting
    // Runs the program's event loop until `condition` holds, looking after every pass of the loop
    // (a pass that finds events goes on, and a whole sequence of events could otherwise pass
    // unseen), at most `limitMs`. False when the time ran out.
    static bool waitFor(const std::function<bool()>& condition, int limitMs = 60000);
    // Until no dialog is open (the driver answers them) and no page is sliding in, then once more
    // through what is left to deliver: the state a user sees after a click has had its effect.
    bool settle(int limitMs = 60000);
    // Until the main window's step is `step`, its page shown and no dialog open.
    bool waitForStep(int step, int limitMs = 60000);
    int currentStep() const;
    QString title() const;

    // ---- pictures
    // A picture of the window as it is drawn now; saved as `name` (PNG) into the folder
    // LUMEROC_SCREENSHOT_DIR names when that is set.
    QImage screenshot(const QString& name = QString());
    // How far apart the lightest and the darkest pixel of `widget` lie on `screen` (a screenshot
    // of the screen it shows on), 0-255: text that cannot be told from its background spreads little.
    static int lightnessSpread(const QImage& screen, const QWidget* widget);

    // ---- layout
    // What does not fit in a window as shown now, one line each: the window reaching past the
    // screen the main window is on, a push button outside a scrolled area not wholly shown, a
    // one-line label whose text is cut.
    static QStringList layoutFaults(const QWidget* window);
    // Whether the whole widget shows now: inside every widget above it (a scrolled area's visible
    // part among them) and its window inside the screen.
    static bool whollyShown(const QWidget* widget);
    // From now on every dialog and box is looked at when it comes up, before it is answered; what
    // did not fit (see layoutFaults), with the dialog's title, is taken with takeLayoutFaults.
    void watchDialogLayout(bool watch) { m_watchDialogLayout = watch; }
    QStringList takeLayoutFaults();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Clicks `at`, or the widget's middle once its window has settled (nullopt).
    bool press(QWidget* widget, std::optional<QPoint> at);
    struct DialogAnswer
    {
        QString name;
        std::function<void(QDialog&)> answer;
    };
    void answer(QDialog* dialog);
    void answerMessageBox(QMessageBox& box);
    QList<QWidget*> windows() const;

    MainFrame& m_window;
    QList<QMessageBox::StandardButton> m_answers{QMessageBox::No, QMessageBox::Cancel, QMessageBox::Ok};
    QMap<QString, QMessageBox::StandardButton> m_answersByText;
    std::vector<DialogAnswer> m_dialogAnswers;
    QStringList m_messages;
    bool m_watchDialogLayout = false;
    QStringList m_layoutFaults;
};

} // namespace lumeroc::test
