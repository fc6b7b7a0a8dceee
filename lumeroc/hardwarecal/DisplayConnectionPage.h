#pragma once

#include "LogLocation.h"
#include "ConnectionThread.h"
#include "DisplayConnectionPanel.h"
#include "DisplayInfo.h"

#include <QString>
#include <QWidget>

#include <functional>

class DisplaySelectionWorkflow;
class MultipleDisplaySelectorWidget;
class QLineEdit;
class QResizeEvent;
class QSize;
class QStackedWidget;
class QTextEdit;

// What the pages that open a display before they work on it share (loading a calibration, the
// monitor colour editor): the frame with the display selector and the display stack, the
// connection panel with its thread, the text box of their second panel, and the way from a chosen
// display to an open one: the first choice among several waits for the user; a chosen display is
// opened after a short pause, never twice at once and never by a page that is no longer shown.
class DisplayConnectionPage : public QWidget
{
    Q_OBJECT
public:
    ~DisplayConnectionPage() override;

public slots:
    virtual void selectDisplay(const DisplayInfo& di) = 0;
    void onConnectToSelectedDisplay();
    virtual void onConnectionFinished(bool success) = 0;

protected:
    // logName: the page's name in the log; noWorkflow: the error when the page has no workflow.
    DisplayConnectionPage(QWidget* parent, const QString& logName, const QString& noWorkflow);

    // Names and sizes the page and lays the frame out on it (DisplayPageFrame::build), keeping its
    // selector and stack.
    DisplayPageFrame buildFrame(const char* objectName, const QSize& size, const QString& title,
                                const char* selectorName, const char* selectorHelp);
    // The read-only text box of the file's parameters or the page's messages, on the panel given.
    QTextEdit* addFileData(QWidget* panel);
    // Connects the selector, the connection panel's button and the thread to the page.
    void connectSelection();

    virtual DisplaySelectionWorkflow* selectionWorkflow() const = 0;
    // The connection panel's USB picture follows the page's size.
    void resizeEvent(QResizeEvent* event) override;

    // False while the page may not open a display (while it sends to one).
    virtual bool mayConnect() const { return true; }
    // The page as it is before a display is open.
    virtual void resetPage() = 0;

    // After a display was chosen: the first choice among several waits for the user (the panel
    // prompts); otherwise `announce` tells the workflow and the display is opened shortly.
    void openChosenDisplay(DisplaySelectionWorkflow& workflow, const std::function<void()>& announce);
    // "name [ serial ]" of the workflow's display; an Exception without a workflow.
    QString displayLabel() const;
    void logError(const QMessageLogContext& where, const QString& text) const;

    // The pages' HTML for the text box and the connection help.
    static inline const QString kHead = QStringLiteral("<html><head></head><body><br/><table>");
    static inline const QString kEnd = QStringLiteral("</table></body></html>");
    static inline const QString kRow = QStringLiteral("<tr><td style=\"%1\">%2</td></tr>");
    static inline const QString kCentred = QStringLiteral("<table><tr><td align=\"center\">%1</td></tr></table>");
    static inline const QString kWarning = QStringLiteral("color:          rgb(255,128,0); font-weight:    bold; ");
    static inline const QString kIndent =
        QStringLiteral("padding-left:   20px; padding-right:  20px; padding-bottom:  3px; ");
    static inline const QString kIndentWarning = kIndent + kWarning;

    ConnectionThread m_connectionThread;
    MultipleDisplaySelectorWidget* m_selector = nullptr;
    QStackedWidget* m_stack = nullptr;
    DisplayConnectionPanel m_connection;
    QLineEdit* m_connectedDisplay = nullptr;
    QTextEdit* m_fileData = nullptr;

private:
    QString m_logName;
    QString m_noWorkflow;
};
