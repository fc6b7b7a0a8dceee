#pragma once

#include "WorkFlow.h"

#include <QList>
#include <QString>

#include <array>

// The boxes a page shows for what a workflow object, an instrument controller, the engine bridge or
// the chart printer reports: those never open a box themselves; they give the text, and the page
// that asked shows it here. When the application starts, showWorkflowBox becomes the workflow
// objects' message handler (WorkFlow::setMessageHandler), resolveMismatch their condition question
// (WorkFlow::setMismatchHandler) and showDeviceNote the instruments' presenter
// (TorvaneDevice::DeviceMessagePresenter::setPresenter).
namespace PageBoxes {

// A box a helper leaves for the page that asked: its kind (kMessageInformation, kMessageWarning,
// kMessageCritical of MessageBoxes.h) and its text.
struct Note {
    int kind = 0;
    QString text;
};
using Notes = QList<Note>;

// Each note in order as a box over the active window with the title and the button Ok (the default
// of an information or warning box).
void showNotes(const Notes& notes, const QString& title = QString());

// A message of the current workflow object (WorkFlow::MessageHandler): a box of the kind with the
// text and the buttons, titled with the application name, over the active window, with the arrow
// cursor while it is open. Answers the button pressed.
int showWorkflowBox(int kind, const QString& text, int buttons);

// An instrument controller's message (TorvaneDevice::DeviceMessagePresenter): an information box
// over the active window with the title, the text, the informative text below it when there is one,
// and the button Ok.
void showDeviceNote(const QString& title, const QString& text, const QString& informativeText);

// Whether a dropped profile may be used in this workflow (CorvexSDKWrapper::validateProfile); when
// not, the page's warning box with the bridge's reason (titled with the application name, Ok),
// unless another view of the same drop has just shown it.
bool acceptDroppedProfile(const QString& profilePath, int colorSpace, int workflowType);

// The workflow's measurement-condition question (WorkFlow::MismatchHandler): the resolve-mismatch
// dialog over the active window, with the arrow cursor while it is open. Row 0 is the dialog's
// side A, row 1 its side B; true on OK with the choice of each side.
bool resolveMismatch(const WorkFlow::MismatchQuestion& question, std::array<int, 2>& chosen);

} // namespace PageBoxes
