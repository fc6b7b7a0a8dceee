#pragma once

#include <QPixmap>

class ConnectionThread;
class DisplaySelectionWorkflow;
class MultipleDisplaySelectorWidget;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QString;
class QTextEdit;
class QVBoxLayout;
class QWidget;

// The frame of the pages that open a display before they work on it (loading a calibration, the
// monitor colour editor): on the left the control column with the headline, a line and the
// display selector, to which the page adds its controls; on the right the display stack.
struct DisplayPageFrame
{
    // Lays the frame out on the page; the selector gets the object name and help key given.
    static DisplayPageFrame build(QWidget* page, const QString& title, const char* selectorName,
                                  const char* selectorHelp);
    // A label with its object name and, when given, its style marker.
    static QLabel* label(QWidget* parent, const QString& name, const QString& text, const char* marker = nullptr);
    // A sunken line of the control column, for the page to place.
    static QFrame* line(QWidget* parent, const char* name);

    QWidget* control = nullptr;
    QVBoxLayout* controlBox = nullptr;
    QLabel* title = nullptr;
    MultipleDisplaySelectorWidget* selector = nullptr;
    QStackedWidget* stack = nullptr;
};

// The first panel of the display stack of the pages that open a display before they work on it
// (loading a calibration, the monitor colour editor): the prompt, the chosen display, the
// connection error with its help and the Connect button, which reads Retry after a failure.
struct DisplayConnectionPanel
{
    // A framed page added to the stack, with the object name given.
    static QWidget* addPage(QStackedWidget* stack, const char* name);
    // Builds the panel as the stack's next page; the button gets the object name given.
    static DisplayConnectionPanel add(QStackedWidget* stack, const char* retryName);

    // The stack on this panel with the prompt: no error, no display, "Connect".
    void prompt(const QString& text) const;
    // The connection failed: the error shows with its help (HTML) and the button reads "Retry".
    void showFailure(const QString& helpHtml) const;
    // The USB picture of the error, scaled for the panel's present size (the pages call it when
    // they are resized).
    void showUsbPicture() const;
    // Prompts with the text and the workflow's chosen display, and starts opening that display in
    // the workflow's controller on the thread. False when nothing started: `error` says why
    // (`noWorkflow` without a workflow).
    bool startConnection(ConnectionThread& thread, DisplaySelectionWorkflow* workflow, const QString& text,
                         const QString& noWorkflow, QString& error) const;

    QStackedWidget* stack = nullptr;
    QLabel* connecting = nullptr;
    QLineEdit* selectedDisplay = nullptr;
    QWidget* connectError = nullptr;
    QLabel* connectUsb = nullptr;
    QPixmap usbPicture;
    QTextEdit* errorHelp = nullptr;
    QPushButton* retry = nullptr;
};
