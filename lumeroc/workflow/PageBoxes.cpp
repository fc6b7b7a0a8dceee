/*
 * Turns messages and questions from code that opens no windows into boxes and dialogs, and carries
 * the answers back through return values or reference arguments. The reference arguments are
 * written only when the user accepts, so a cancelled dialog leaves the caller's values as they
 * were. The functions keep no state between calls. installPageBoxes registers the handlers among
 * them while the application object is being constructed, so a handler has to be replaced after
 * that point to stay replaced.
 */
#include "PageBoxes.h"

#include "CGATSOptionsDialog.h"
#include "CorvexSDKWrapper.h"
#include "Customization.h"
#include "DeviceMessagePresenter.h"
#include "ImportDeclareAndConvertDialog.h"
#include "MessageBoxRequest.h"
#include "MessageBoxes.h"
#include "OverrideCursor.h"
#include "ResolveMismatchDialog.h"

#include <QApplication>
#include <QCoreApplication>
#include <QInputDialog>
#include <QThread>

namespace PageBoxes {

int showWorkflowBox(int kind, const QString& text, int buttons)
{
    // The caller may be working under a wait cursor; the arrow lasts until this function returns,
    // so the user can see that the box takes clicks.
    OverrideCursor cursor(Qt::ArrowCursor);
    MessageBoxRequest request(kind, QCoreApplication::applicationName(), text,
                              QMessageBox::StandardButtons(buttons), QApplication::activeWindow());
    return request.exec();
}

void showNotes(const Notes& notes, const QString& title)
{
    for (const Note& note : notes) {
        // Looked up anew for each note, because the active window may have changed since the
        // previous box.
        QWidget* parent = QApplication::activeWindow();
        if (note.kind == kMessageWarning)
            showWarningMessage(parent, title, note.text, QMessageBox::Ok, QMessageBox::Ok);
        else if (note.kind == kMessageCritical)
            showCriticalMessage(parent, title, note.text, QMessageBox::Ok);
        else
            showInformationMessage(parent, title, note.text, QMessageBox::Ok, QMessageBox::Ok);
    }
}

void showDeviceNote(const QString& title, const QString& text, const QString& informativeText)
{
    if (informativeText.isEmpty()) {
        showInformationMessage(QApplication::activeWindow(), title, text, QMessageBox::Ok, QMessageBox::NoButton);
        return;
    }
    QMessageBox box(QMessageBox::Information, title, text, QMessageBox::Ok, QApplication::activeWindow());
    box.setInformativeText(informativeText);
    box.exec();
}

bool acceptDroppedProfile(const QString& profilePath, int colorSpace, int workflowType)
{
    QString warning;
    if (CorvexSDKWrapper::instance()->validateProfile(profilePath, colorSpace, workflowType, warning))
        return true;
    // A refusal can come without a text; the profile is then turned down with no box.
    if (!warning.isEmpty())
        showWarningMessage(QApplication::activeWindow(), Customization::instance()->applicationName(), warning,
                           QMessageBox::Ok, QMessageBox::Ok);
    return false;
}

bool resolveMismatch(const WorkFlow::MismatchQuestion& question, std::array<int, 2>& chosen)
{
    ResolveMismatchDialog dialog(QApplication::activeWindow());
    dialog.setProblemDescription(question.problem);
    // The dialog's sides are 1 (row 0) and 2 (row 1).
    for (int side = 1; side <= 2; ++side) {
        const WorkFlow::MismatchQuestion::Row& row = question.rows[std::size_t(side - 1)];
        dialog.setChoiceLabel(side, row.label);
        // The choices go in first, since the current value is a row number within them.
        dialog.loadChoices(side, row.choices);
        dialog.setCurrentChoice(side, row.current);
    }
    dialog.setRemedyDescription(question.remedy);
    OverrideCursor cursor(Qt::ArrowCursor);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // These are row numbers, not condition codes; WorkFlow maps them back through its own choice
    // lists.
    chosen = {{dialog.currentChoice(1), dialog.currentChoice(2)}};
    return true;
}

bool editCgatsOptions(TestChartInfo* chart, CGATSOptionsInfo& options)
{
    CGATSOptionsDialog dialog(chart, &options, QApplication::activeWindow());
    if (dialog.exec() != QDialog::Accepted)
        return false;
    options = *dialog.options();
    return true;
}

bool askCalibration(const CxfWrapper::CalibrationQuestion& question, int& target, int& source)
{
    // In import mode (a conversion exists) the standard to declare and the one to import as,
    // otherwise the standard to declare.
    auto ask = [&]() {
        const OverrideCursor arrow(Qt::ArrowCursor);
        ImportDeclareAndConvertDialog dialog(&CxfWrapper::possibleConversions);
        dialog.setPrompt(question.message);
        if (question.canConvert) {
            // Capitalises the first letter only: "density" becomes "Density", and an empty word
            // stays empty.
            dialog.setMode(1, question.word.left(1).toUpper() + question.word.mid(1));
            dialog.setTargetCalibration(target);
            dialog.setDeclaredCalibration(source);
            dialog.setDeclareChoices(question.declarable);
        } else {
            dialog.setMode(0, QString());
            dialog.setDeclareChoices(question.declarable);
            dialog.setDeclaredCalibration(source);
        }
        if (dialog.exec() != QDialog::Accepted)
            return false;
        // Reached only after OK, so on Cancel the caller keeps the calibrations it passed in.
        source = dialog.declaredCalibration();
        target = dialog.importCalibration();
        return true;
    };
    QCoreApplication* app = QCoreApplication::instance();
    if (!app)
        return false;
    // Widgets may only be used on the GUI thread. When already there, the dialog has to be called
    // directly, because a blocking queued call to one's own thread would deadlock.
    if (QThread::currentThread() == app->thread())
        return ask();
    bool accepted = false;
    // The lambda can use the locals by reference, since this thread sleeps until the call has
    // finished on the GUI thread, whose event loop must be running to take it.
    QMetaObject::invokeMethod(app, [&]() { accepted = ask(); }, Qt::BlockingQueuedConnection);
    return accepted;
}

QString chooseObjectType(const QStringList& types, const QString& title)
{
    bool ok = false;
    // The list starts at its first entry and cannot be typed into, so an accepted text comes from
    // the types passed in.
    const QString chosen = QInputDialog::getItem(QApplication::activeWindow(), title,
                                                 QCoreApplication::translate("CxfWrapper", "Object type:"), types, 0,
                                                 false, &ok);
    return ok ? chosen : QString();
}

void showHelperNotice(const HelperNotices::Notice& notice, QWidget* parent)
{
    if (notice.text.isEmpty())
        return;
    QWidget* over = parent ? parent : QApplication::activeWindow();
    if (notice.kind == kMessageWarning)
        showWarningMessage(over, notice.title, notice.text, QMessageBox::Ok, QMessageBox::NoButton);
    else
        showInformationMessage(over, notice.title, notice.text, QMessageBox::Ok, QMessageBox::NoButton);
}

} // namespace PageBoxes

namespace {

// From the application's start, the workflow objects' messages and questions, the instruments'
// messages, the readers' questions and the core helpers' notices are the pages' boxes and dialogs
// (a test replaces any of them to see what was handed over).
void installPageBoxes()
{
    WorkFlow::setMessageHandler(&PageBoxes::showWorkflowBox);
    WorkFlow::setMismatchHandler(&PageBoxes::resolveMismatch);
    TorvaneDevice::DeviceMessagePresenter::setPresenter(&PageBoxes::showDeviceNote);
    CGATSWrapper::setOptionsEditor(&PageBoxes::editCgatsOptions);
    CxfWrapper::setCalibrationAnswer(&PageBoxes::askCalibration);
    CxfWrapper::setObjectTypeChooser(&PageBoxes::chooseObjectType);
    HelperNotices::setPresenter(&PageBoxes::showHelperNotice);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(installPageBoxes)
