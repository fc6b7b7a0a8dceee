#include "PageBoxes.h"

#include "CorvexSDKWrapper.h"
#include "Customization.h"
#include "DeviceMessagePresenter.h"
#include "MessageBoxRequest.h"
#include "MessageBoxes.h"
#include "OverrideCursor.h"
#include "ResolveMismatchDialog.h"

#include <QApplication>
#include <QCoreApplication>

namespace PageBoxes {

int showWorkflowBox(int kind, const QString& text, int buttons)
{
    OverrideCursor cursor(Qt::ArrowCursor);
    MessageBoxRequest request(kind, QCoreApplication::applicationName(), text,
                              QMessageBox::StandardButtons(buttons), QApplication::activeWindow());
    return request.exec();
}

void showNotes(const Notes& notes, const QString& title)
{
    for (const Note& note : notes) {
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
        dialog.loadChoices(side, row.choices);
        dialog.setCurrentChoice(side, row.current);
    }
    dialog.setRemedyDescription(question.remedy);
    OverrideCursor cursor(Qt::ArrowCursor);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    chosen = {{dialog.currentChoice(1), dialog.currentChoice(2)}};
    return true;
}

} // namespace PageBoxes

namespace {

// From the application's start, the workflow objects' messages and questions and the instruments'
// messages are the pages' boxes and dialogs (a test replaces any of them to see what was handed over).
void installPageBoxes()
{
    WorkFlow::setMessageHandler(&PageBoxes::showWorkflowBox);
    WorkFlow::setMismatchHandler(&PageBoxes::resolveMismatch);
    TorvaneDevice::DeviceMessagePresenter::setPresenter(&PageBoxes::showDeviceNote);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(installPageBoxes)
