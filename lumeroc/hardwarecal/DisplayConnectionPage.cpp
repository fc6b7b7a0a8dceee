/*
 * Leads a page from a chosen display to an open one. openChosenDisplay() starts a short timer,
 * onConnectToSelectedDisplay() checks that a connection may begin and starts the thread, and the
 * thread's signal brings the result to the derived page's onConnectionFinished(). The derived page
 * has to call buildFrame() and fill m_connection before connectSelection(), which uses the
 * selector and the retry button.
 */
#include "DisplayConnectionPage.h"

#include "Customization.h"
#include "DisplayLog.h"
#include "DisplaySelectionWorkflow.h"
#include "Exception.h"
#include "Logger.h"
#include "MultipleDisplaySelectorWidget.h"

#include <QDebug>
#include <QFrame>
#include <QPushButton>
#include <QResizeEvent>
#include <QSize>
#include <QTextEdit>
#include <QTimer>

DisplayConnectionPage::DisplayConnectionPage(QWidget* parent, const QString& logName, const QString& noWorkflow)
    : QWidget(parent)
    , m_logName(logName)
    , m_noWorkflow(noWorkflow)
{
}

DisplayConnectionPage::~DisplayConnectionPage()
{
    // A QThread must not be destroyed while it runs, and the member is destroyed right after this
    // body. Leaving the page may therefore block until openDisplay() returns.
    m_connectionThread.wait();
}

DisplayPageFrame DisplayConnectionPage::buildFrame(const char* objectName, const QSize& size, const QString& title,
                                                   const char* selectorName, const char* selectorHelp)
{
    setObjectName(QLatin1String(objectName));
    setProperty("style", QStringLiteral("setuppage"));
    resize(size);
    const DisplayPageFrame frame = DisplayPageFrame::build(this, title, selectorName, selectorHelp);
    m_selector = frame.selector;
    m_stack = frame.stack;
    return frame;
}

void DisplayConnectionPage::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Before the connection panel is added its picture is null, and the call returns without
    // touching a widget.
    m_connection.showUsbPicture();
}

QTextEdit* DisplayConnectionPage::addFileData(QWidget* panel)
{
    m_fileData = new QTextEdit(panel);
    m_fileData->setObjectName(QStringLiteral("txtSelectedFileData"));
    m_fileData->setReadOnly(true);
    m_fileData->setMinimumSize(100, 100);
    m_fileData->setStyleSheet(QStringLiteral("background-color: rgb(50,50,50); color: white;"));
    m_fileData->setFrameShape(QFrame::NoFrame);
    return m_fileData;
}

void DisplayConnectionPage::connectSelection()
{
    connect(m_connection.retry, &QPushButton::clicked, this, &DisplayConnectionPage::onConnectToSelectedDisplay);
    connect(m_selector, &MultipleDisplaySelectorWidget::displaySelected, this, &DisplayConnectionPage::selectDisplay);
    connect(m_selector, &MultipleDisplaySelectorWidget::noDisplaysFound, this, [] { qDebug() << "No displays found."; });
    // The signal is emitted in run() on the worker thread; the queued connection runs the slot on
    // the page's thread, where widgets may be changed.
    connect(&m_connectionThread, &DisplayControllerThread::sgConnectFinished, this,
            &DisplayConnectionPage::onConnectionFinished, Qt::QueuedConnection);
}

void DisplayConnectionPage::openChosenDisplay(DisplaySelectionWorkflow& workflow, const std::function<void()>& announce)
{
    // While the user has yet to choose, nothing is announced to the workflow and no timer is
    // started.
    if (workflow.firstSelectionWaitsForChoice(m_selector->displayCount())) {
        m_connection.prompt(tr("Select a display to load."));
        return;
    }
    announce();
    // With the page as context the timer's call is dropped if the page is destroyed first. The
    // slot makes its own checks, since the page may have been hidden or a connection begun in the
    // meantime.
    QTimer::singleShot(300, this, &DisplayConnectionPage::onConnectToSelectedDisplay);
}

void DisplayConnectionPage::onConnectToSelectedDisplay()
{
    // A page left before its connection began makes none.
    if (m_connectionThread.isRunning() || !mayConnect() || !isVisible())
        return;
    // Comes after the checks, so a call that is turned away leaves the page as it stands.
    resetPage();
    QString error;
    if (!m_connection.startConnection(m_connectionThread, selectionWorkflow(), tr("Connecting to display:"),
                                      m_noWorkflow, error))
        logError(LOG_HERE, error);
}

QString DisplayConnectionPage::displayLabel() const
{
    DisplaySelectionWorkflow* w = selectionWorkflow();
    if (!w)
        throw Exception(m_noWorkflow);
    return w->selectedDisplayLabel();
}

void DisplayConnectionPage::logError(const QMessageLogContext& where, const QString& text) const
{
    displayLog()->error(where, text);
}
