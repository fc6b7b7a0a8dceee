#pragma once

#include "CGATSWrapper.h"
#include "CxfWrapper.h"
#include "HelperNotices.h"
#include "WorkFlow.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>

class QWidget;

// The boxes and dialogs a page shows for what a workflow object, an instrument controller, a
// reader, a core helper, the engine bridge or the chart printer reports or asks: those never open
// a box themselves; they give the text or ask through a handler, and the page shows it here. When
// the application starts, these become the handlers: showWorkflowBox the workflow objects' messages
// (WorkFlow::setMessageHandler), resolveMismatch their condition question
// (WorkFlow::setMismatchHandler), showDeviceNote the instruments' presenter
// (TorvaneDevice::DeviceMessagePresenter::setPresenter), editCgatsOptions the CGATS export's options
// (CGATSWrapper::setOptionsEditor), askCalibration and chooseObjectType the CxF reader's questions
// (CxfWrapper::setCalibrationAnswer, setObjectTypeChooser) and showHelperNotice the core helpers'
// presenter (HelperNotices::setPresenter).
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

// The CGATS export's options dialog over the active window (CGATSWrapper::OptionsEditor); on OK the
// options become the dialog's.
bool editCgatsOptions(TestChartInfo* chart, CGATSOptionsInfo& options);

// The CxF reader's calibration question (CxfWrapper::CalibrationAnswer) in the import dialog, with
// the arrow cursor while it is open; asked from another thread, the dialog still opens on the GUI
// thread and the asking thread waits for the answer. False without an application object.
bool askCalibration(const CxfWrapper::CalibrationQuestion& question, int& target, int& source);

// A document's object type (CxfWrapper::ObjectTypeChooser): a list dialog over the active window
// titled by title, asking "Object type:"; empty when the user cancelled.
QString chooseObjectType(const QStringList& types, const QString& title);

// A core helper's notice (HelperNotices): a box of its kind with its title and text and the button
// Ok, without a default button, over parent (the active window when null). Nothing for an empty
// notice.
void showHelperNotice(const HelperNotices::Notice& notice, QWidget* parent);

} // namespace PageBoxes
