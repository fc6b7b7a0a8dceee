/*
 * Builds the widgets the display pages share and switches the connection panel between its states.
 * DisplayPageFrame::build() puts the control column on the left and an empty stack on the right,
 * and DisplayConnectionPanel::add() places the connection page in such a stack. startConnection()
 * prompts, then hands the workflow's controller to the thread; showFailure() later turns the same
 * panel into an error with a retry button. Both structs are returned by value and point to widgets
 * owned by their Qt parents, so copies refer to the same widgets and are usable only while the
 * page lives.
 */
#include "DisplayConnectionPanel.h"

#include "ConnectionThread.h"
#include "DisplaySelectionWorkflow.h"
#include "Exception.h"
#include "HardwareCalResources.h"
#include "MultipleDisplaySelectorWidget.h"
#include "WorkflowResources.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QStackedWidget>
#include <QTextEdit>
#include <QVBoxLayout>

DisplayPageFrame DisplayPageFrame::build(QWidget* page, const QString& title, const char* selectorName,
                                         const char* selectorHelp)
{
    DisplayPageFrame f;
    auto* top = new QHBoxLayout(page);
    top->setSpacing(20);
    // Little above and below: the editor's column has to fit the page area of a 1280 x 1024 screen.
    top->setContentsMargins(9, 4, 9, 4);
    f.control = new QWidget(page);
    f.control->setObjectName(QStringLiteral("controlWidget"));
    f.control->setMinimumWidth(400);
    f.controlBox = new QVBoxLayout(f.control);
    f.controlBox->setSpacing(0);
    f.controlBox->setContentsMargins(0, 0, 0, 0);
    // The headline beside the workflow's picture (the one of its step button).
    initWorkflowResources();
    auto* titleBox = new QHBoxLayout;
    titleBox->setSpacing(6);
    auto* icon = label(f.control, QStringLiteral("lblTitleIcon"), QString());
    icon->setMaximumSize(25, 25);
    // Lets a picture larger than the 25 x 25 label shrink into it instead of being cut off.
    icon->setScaledContents(true);
    // A ":/" path is found only once its resources are registered, which is why
    // initWorkflowResources() runs first; otherwise the label would stay empty.
    icon->setPixmap(QPixmap(QStringLiteral(":/Velkar/Save&Load_C_75x75png.png")));
    titleBox->addWidget(icon);
    f.title = label(f.control, QStringLiteral("lblTitleString"), title, "headline");
    f.title->setWordWrap(true);
    f.title->setMinimumHeight(26);
    // Together with word wrap this lets the row grow from 26 to 52 pixels for a long title, and no
    // further.
    f.title->setMaximumHeight(52);
    // The headline takes the row's width, so that it wraps only when the column is too narrow.
    titleBox->addWidget(f.title, 1);
    f.controlBox->addLayout(titleBox);
    f.controlBox->addWidget(line(f.control, "lineTitle"));
    f.selector = new MultipleDisplaySelectorWidget(f.control);
    f.selector->setObjectName(QLatin1String(selectorName));
    f.selector->setMinimumSize(100, 100);
    f.selector->setWhatsThis(QLatin1String(selectorHelp));
    f.controlBox->addWidget(f.selector);
    top->addWidget(f.control);

    auto* display = new QWidget(page);
    display->setObjectName(QStringLiteral("displayWidget"));
    display->setMinimumWidth(520);
    auto* displayBox = new QVBoxLayout(display);
    displayBox->setContentsMargins(30, 30, 30, 60);
    f.stack = new QStackedWidget(display);
    f.stack->setObjectName(QStringLiteral("stackedWidget"));
    displayBox->addWidget(f.stack);
    // Stretch 1 against the control column's 0 gives the extra width of a larger window to the
    // display stack.
    top->addWidget(display, 1);
    return f;
}

QLabel* DisplayPageFrame::label(QWidget* parent, const QString& name, const QString& text, const char* marker)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    // The marker becomes a dynamic property that style sheet rules can select on; without one the
    // property stays unset.
    if (marker)
        l->setProperty("style", QLatin1String(marker));
    return l;
}

QFrame* DisplayPageFrame::line(QWidget* parent, const char* name)
{
    auto* line = new QFrame(parent);
    line->setObjectName(QLatin1String(name));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setProperty("style", QStringLiteral("imageline"));
    line->setMinimumHeight(10);
    return line;
}

// Appends the page, so the order of the calls fixes the stack indexes. The connection page has to
// be added first, because prompt() brings index 0 to the front.
QWidget* DisplayConnectionPanel::addPage(QStackedWidget* stack, const char* name)
{
    auto* page = new QWidget(stack);
    page->setObjectName(QLatin1String(name));
    page->setProperty("style", QStringLiteral("miniframe"));
    stack->addWidget(page);
    return page;
}

DisplayConnectionPanel DisplayConnectionPanel::add(QStackedWidget* stack, const char* retryName)
{
    DisplayConnectionPanel p;
    p.stack = stack;
    QWidget* connection = addPage(stack, "connectionPage");
    auto* connectionBox = new QVBoxLayout(connection);
    connectionBox->setSpacing(7);
    connectionBox->addSpacing(7);
    p.connecting = DisplayPageFrame::label(connection, QStringLiteral("lblConnectingToDisplay"), QString());
    p.connecting->setAlignment(Qt::AlignCenter);
    connectionBox->addWidget(p.connecting);
    p.selectedDisplay = new QLineEdit(connection);
    p.selectedDisplay->setObjectName(QStringLiteral("edSelectedDisplay"));
    p.selectedDisplay->setAlignment(Qt::AlignCenter);
    p.selectedDisplay->setReadOnly(true);
    connectionBox->addWidget(p.selectedDisplay);
    // Takes up the free height, so the button stays at the lower edge whether or not the error
    // area above it is shown.
    connectionBox->addStretch(1);

    // The picture, the message and the help text share this parent, so one hide() or show()
    // switches them together. The button lies outside it and stays usable in both states.
    p.connectError = new QWidget(connection);
    p.connectError->setObjectName(QStringLiteral("connectErrorWidget"));
    auto* errorBox = new QVBoxLayout(p.connectError);
    errorBox->setContentsMargins(0, 0, 0, 0);
    errorBox->setSpacing(0);
    // The monitor with its USB cable, scaled to the panel when the page is resized (showUsbPicture).
    initHardwareCalResources();
    p.usbPicture = QPixmap(QStringLiteral(":/Velkar/USB-connect.png"));
    p.connectUsb = DisplayPageFrame::label(p.connectError, QStringLiteral("lblConnectUsb"), QString());
    // An explicit minimum lets the label become smaller than its pixmap. Otherwise the pixmap's
    // size would be the minimum, and the page could not be made narrower again after growing.
    p.connectUsb->setMinimumSize(40, 40);
    p.connectUsb->setAlignment(Qt::AlignCenter);
    auto* usbBox = new QHBoxLayout;
    usbBox->addWidget(p.connectUsb);
    errorBox->addLayout(usbBox);
    errorBox->addSpacing(10);
    QLabel* failed = DisplayPageFrame::label(p.connectError, QStringLiteral("lblConnectError"),
                                             QObject::tr("Failed to connect."), "black_text");
    failed->setAlignment(Qt::AlignCenter);
    errorBox->addWidget(failed);
    errorBox->addSpacing(20);
    p.errorHelp = new QTextEdit(p.connectError);
    p.errorHelp->setObjectName(QStringLiteral("txtErrorHelp"));
    p.errorHelp->setReadOnly(true);
    p.errorHelp->setMaximumHeight(60);
    p.errorHelp->setFrameShape(QFrame::NoFrame);
    p.errorHelp->setProperty("style", QStringLiteral("black_text"));
    errorBox->addWidget(p.errorHelp);
    errorBox->addSpacing(20);
    connectionBox->addWidget(p.connectError);

    p.retry = new QPushButton(QObject::tr("Connect"), connection);
    p.retry->setObjectName(QLatin1String(retryName));
    p.retry->setProperty("style", QStringLiteral("mac_btn_single"));
    p.retry->setFlat(true);
    p.retry->setMinimumWidth(140);
    auto* retryBox = new QHBoxLayout;
    retryBox->addStretch(1);
    retryBox->addWidget(p.retry);
    retryBox->addStretch(1);
    connectionBox->addLayout(retryBox);
    return p;
}

void DisplayConnectionPanel::showUsbPicture() const
{
    // The picture is null until add() loads it, so an early resize ends here, before any widget is
    // used.
    if (usbPicture.isNull())
        return;
    // At most the picture's own size, less where the panel leaves less room beside its texts.
    const QSize room(qMin(468, qMax(40, stack->width() - 40)), qMin(487, qMax(40, stack->height() / 3)));
    // A stack of 600 x 900 leaves room for 468 x 300: 600 - 40 = 560 is capped at 468, and 900 / 3
    // is 300. A stack of 60 x 90 gives the lower limit, 40 x 40. Scaling starts from the stored
    // picture each time, so repeated resizing does not blur it further.
    connectUsb->setPixmap(usbPicture.scaled(room, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void DisplayConnectionPanel::prompt(const QString& text) const
{
    // Clears what an earlier attempt left behind: the error area, the display's name and the
    // "Retry" text of the button.
    connectError->hide();
    connecting->setText(text);
    selectedDisplay->clear();
    retry->setText(QObject::tr("Connect"));
    stack->setCurrentIndex(0);
}

void DisplayConnectionPanel::showFailure(const QString& helpHtml) const
{
    // The connecting text and the display's name stay, so the user sees which display failed. The
    // stack is not switched; the connection page is expected to be in front from prompt().
    connectError->show();
    errorHelp->setHtml(helpHtml);
    retry->setText(QObject::tr("Retry"));
}

bool DisplayConnectionPanel::startConnection(ConnectionThread& thread, DisplaySelectionWorkflow* workflow,
                                             const QString& text, const QString& noWorkflow, QString& error) const
{
    // Has to come first, since it clears the display name that is filled in below. If the label
    // cannot be had, the panel stays at this prompt and the thread is not started.
    prompt(text);
    try {
        if (!workflow)
            throw Exception(noWorkflow);
        selectedDisplay->setText(workflow->selectedDisplayLabel());
    } catch (const Exception& e) {
        // Written only on failure; the caller decides how to report it.
        error = QString::fromUtf8(e.what());
        return false;
    }
    // Set before start(), because run() reads the controller at once. A null one is not caught
    // here but in run(), which then reports a failed connection. The caller makes sure that the
    // thread is not already running.
    thread.setController(workflow->controller());
    thread.start();
    // True means that the attempt has begun; whether the display opened is told later by
    // sgConnectFinished.
    return true;
}
