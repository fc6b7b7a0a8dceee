/*
 * Runs the Linearization page: it shows the chart of the shared measurement model, loads results
 * into that model and writes them out. Dialog and drop both lead to
 * onLinearizationMeasurementDropped, which catches exceptions around load; Create and Save both
 * lead to save. Loading an .rxf file or saving one records its path in WorkflowSettings, and
 * onIterativeLinearizationClicked later hands that path to the profiling workflow. The view
 * reports progress to the rest of the program through signals, and onUpdateView brings title,
 * button and plot into line with the model.
 */
#include "LinearizationView.h"

#include "Customization.h"
#include "Cxf3MeasurementFile.h"
#include "Exception.h"
#include "FormWidgets.h"
#include "KvShrinkWidget.h"
#include "LinearizationCurvePlot.h"
#include "Logger.h"
#include "MeasurementModel.h"
#include "MeasurementQuestions.h"
#include "MessageBoxes.h"
#include "PageFileDialogs.h"
#include "ReflectionContainerWidget.h"
#include "TestChartInfo.h"
#include "WaitCursorCall.h"
#include "WorkFlow.h"
#include "WorkflowModel.h"
#include "WorkflowSettings.h"
#include "WorkspaceUtilities.h"

#include <QApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QUrl>

#include <algorithm>
#include <memory>
#include <utility>

namespace {

// Has to stay an array: onCreateButtonClicked uses sizeof to get its length, which on a pointer
// would give the pointer's size.
const char kExtension[] = ".rxf";
const int kMinimumPlotWidth = 270;

// One pair for the whole program, so a replaced chooser applies to each LinearizationView,
// including those already open.
PageFileDialogs::Pair s_dialogs;

// A "file:" URL (any number of slashes, any letter case) as a local path; a plain path as it is.
QString localPath(const QString& dropped)
{
    if (dropped.startsWith(QLatin1String("file:"), Qt::CaseInsensitive)) {
        QString url = dropped;
        url.replace(0, 5, QStringLiteral("file:"));
        return QUrl(url).toLocalFile();
    }
    return dropped;
}

bool endsWith(const QString& path, const char* ending)
{
    return path.endsWith(QLatin1String(ending), Qt::CaseInsensitive);
}

// A name the results folder can hold as one file: no folder parts, not "." or "..".
bool isPlainName(const QString& name)
{
    // The backslash is refused on every platform, not only where it separates folders, and the
    // null character because system calls would end the name there.
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
           !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) && !name.contains(QChar(0));
}

// Colour space and workflow type are asked for at each use and not stored, so the folders and
// settings follow a change of workflow.
TestChartColorSpace colorSpace() { return WorkflowModel::currentColorSpace(); }
eWorkflowType workflowType() { return WorkflowModel::currentWorkflowType(); }

} // namespace

LinearizationView::FileChooser LinearizationView::setSaveFileChooser(FileChooser chooser)
{
    return s_dialogs.replaceSave(std::move(chooser));
}

LinearizationView::FileChooser LinearizationView::setOpenFileChooser(FileChooser chooser)
{
    return s_dialogs.replaceOpen(std::move(chooser));
}

LinearizationView::LinearizationView(MeasurementModel* model, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
{
    // Comes first, since the rest of the constructor uses the widgets it creates.
    setupUi(this);
    // The name section's folding button shows the shared open and closed pictures.
    _linearizationNameButton->setIcon(formwidgets::foldingIcon());
    connect(_linearizationNameButton, &QPushButton::clicked, this,
            &LinearizationView::on__linearizationNameButton_clicked);
    // Set after setupUi, so that this name is the one that stays.
    setObjectName(QStringLiteral("_linearizationView"));
    setAcceptDrops(true);
    m_plot = new LinearizationCurvePlot;
    _reflectionContainerWidget->setWidget(m_plot);
    if (m_model)
        connect(m_model, &MeasurementModel::sgUpdateView, this, &LinearizationView::onUpdateView);
    connect(_btnCreate, &QPushButton::clicked, this, &LinearizationView::onCreateButtonClicked);
    _linearizationSuccessLabel->hide();
}

bool LinearizationView::eventFilter(QObject* watched, QEvent* event)
{
    return QWidget::eventFilter(watched, event);
}

// Refreshes the page each time it appears. Qt also sends show events when a minimised window is
// restored, so what is done here must bear repeating.
void LinearizationView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    emit sgEnableStartButton(true);
    onUpdateView();
}

void LinearizationView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    updateReflectionWidth();
}

// Also called directly after a load and on each show, not only by the model's signal. A partly
// measured chart is already plotted, but Create stays disabled until it is complete.
void LinearizationView::onUpdateView()
{
    TestChartInfo* chart = m_model ? m_model->chart() : nullptr;
    _btnCreate->setEnabled(chart && chart->isCompletelyMeasured());
    _linearizationLabel->setText(chart ? chart->titleString() : QString());
    if (chart)
        m_plot->showChart(chart->patches(), chart->selectedMeasurementCondition());
    else
        m_plot->clear();
    updateReflectionWidth();
}

// With 660 pixels of room, a plot area 500 high becomes 500 wide and one 800 high becomes 660
// wide. The minimum is applied last, so with less than 270 pixels of room the width is still 270.
void LinearizationView::updateReflectionWidth()
{
    // Square where there is room: as wide as the plot area is high, within the frame's margins.
    const QMargins margins = widget->layout() ? widget->layout()->contentsMargins() : QMargins();
    const int room = widget->width() - margins.left() - margins.right();
    const int width = std::min(_reflectionContainerWidget->mainWidgetSize().height(), room);
    // Never narrower than the frame's minimum (before the first layout the plot area has no height).
    _reflectionContainerWidget->setFixedWidth(std::max(width, kMinimumPlotWidth));
    _reflectionContainerWidget->updateReflection();
}

// Flips its own flag along with the button's checked state, so it must run exactly once per click;
// a second connection would undo the first. Calling setChecked from code emits no clicked signal
// and would put the two out of step.
void LinearizationView::on__linearizationNameButton_clicked()
{
    m_nameExpanded = !m_nameExpanded;
    if (m_nameExpanded)
        _linearizationNameWidget->expand();
    else
        _linearizationNameWidget->collapse();
}

// Nothing else here hides the message after construction, so it stays up through later loads and
// saves until this slot is called.
void LinearizationView::onClearLinearizationMessage()
{
    _linearizationSuccessLabel->hide();
}

// The caller passes its own context, so the log entry can point to the place of the failure and
// not to this helper.
void LinearizationView::logError(const QMessageLogContext& where, const QString& text) const
{
    Logger::instance(Customization::instance()->loggerFileName())
        ->error(where, text);
}

// ---- loading -------------------------------------------------------------------------------------

void LinearizationView::onLinearizationMeasurementDropped(QString fileName)
{
    try {
        // Exceptions end here, because Qt does not support letting them pass out of a slot into
        // the event loop. They are logged without a message box.
        load(localPath(fileName));
    } catch (const Exception&) {
        logError(LOG_HERE, QStringLiteral("CMD caught exception; command canceled."));
    } catch (...) {
        logError(LOG_HERE, QStringLiteral("CMD caught unexpected exception; command canceled."));
    }
}

// Works in three stages: check that the file opens, read it according to its ending, then report
// failure or update the page. A file with another ending matches neither branch, so loaded stays
// false and it is reported as invalid.
void LinearizationView::load(const QString& path)
{
    WorkFlow* workflow = WorkFlow::current();
    QString errorText;
    bool loaded = false;
    {
        // A trial opening only; the block closes the file again before the readers below open it
        // themselves.
        QFile file(path);
        if (path.isEmpty() || !file.open(QIODevice::ReadOnly | QIODevice::Text)) {
            showWarningMessage(QApplication::activeWindow(), Customization::instance()->applicationName(),
                               tr("Unable to load linearization Results"), QMessageBox::Ok, QMessageBox::Ok);
            return;
        }
    }
    // Declared outside the branches so that the wait cursor lasts until load returns. The failure
    // paths reset it before they show a box.
    std::unique_ptr<OverrideCursor> cursor;
    if (endsWith(path, ".txt")) {
        cursor = std::make_unique<OverrideCursor>(Qt::WaitCursor);
        // Every result but loaded and cancelled is a failure the model has logged or the load shown.
        const MeasurementModel::CgatsLoadResult result = measurementquestions::loadCgatsFile(*m_model, path);
        if (result == MeasurementModel::CgatsCancelled)
            return;
        // A text file only fills the model. It is not recorded as the last measurements and does
        // not set the linearization step green; Create does both when it saves the result as .rxf.
        loaded = result == MeasurementModel::CgatsLoaded;
    } else if (endsWith(path, kExtension)) {
        QString folder = WorkspaceUtilities::linearizationMeasurementsFolder(colorSpace());
        // The asset view is rebuilt only when the copy reports success. Reading and recording
        // below still use the path that was passed in, not the copy.
        if (WorkspaceUtilities::copyIntoAssets(folder, path))
            emit sgRebuildAssetView(workflowType());
        cursor = std::make_unique<OverrideCursor>(Qt::WaitCursor);
        int version = 0;
        QString unreadable;
        // The unique_ptr takes over the document, so it is deleted on each way out, including an
        // exception.
        std::unique_ptr<Cxf3MeasurementFile> document(Cxf3MeasurementFile::openForRead(path, version, unreadable));
        if (!unreadable.isEmpty()) {
            // A file that does not open or has no version: the reader's message is the one box.
            cursor.reset();
            if (workflow)
                workflow->showCritical(unreadable);
            else
                showCriticalMessage(QApplication::activeWindow(), QString(), unreadable, QMessageBox::Ok);
            return;
        }
        // Without a document loaded stays false, and the general message below appears with an
        // empty reason.
        if (document)
            loaded = m_model->deSerializeAndUpdate(document.get(), errorText);
        if (loaded) {
            WorkflowSettings::instance()->setLastMeasurements(workflowType(), path);
            emit sgWorkflowStepSetGreen(StepLinearization, true);
            _linearizationSuccessLabel->show();
        }
    }
    if (!loaded) {
        cursor.reset();
        // Both values go into one arg call, so a "%2" inside the path is not mistaken for the
        // place of the reason.
        const QString text = tr("Invalid measurement file: \n\n%1\n\n%2").arg(path, errorText);
        if (workflow)
            workflow->showCritical(text);
        else
            showCriticalMessage(QApplication::activeWindow(), QString(), text, QMessageBox::Ok);
        return;
    }
    emit sgEnableIterativeWorkflow(true);
    // completeBaseName removes only the last ending: "wedge.v2.rxf" gives "wedge.v2". Create then
    // offers to save under the name of the loaded file.
    _linearizationNameLineEdit->setText(QFileInfo(path).completeBaseName());
    emit sgWorkflowStepSetGreen(StepMeasurement, true);
    onUpdateView();
}

// Requests for other steps are ignored. A cancelled dialog gives an empty path and changes
// nothing.
void LinearizationView::onImportButtonPressed(eWorkflowStep workflowStep)
{
    if (workflowStep != StepLinearization)
        return;
    const QString path = s_dialogs.open(this, tr("Select Linearization Result"),
                                        WorkspaceUtilities::linearizationResultsFolder(colorSpace()),
                                        tr("Linearization Result (*.rxf )"));
    if (!path.isEmpty())
        onLinearizationMeasurementDropped(path);
}

void LinearizationView::dragEnterEvent(QDragEnterEvent* event)
{
    // Accepts every drag; the check of the file's kind waits until dropEvent.
    event->acceptProposedAction();
}

void LinearizationView::dropEvent(QDropEvent* event)
{
    const QList<QUrl> urls = event->mimeData() ? event->mimeData()->urls() : QList<QUrl>();
    if (urls.isEmpty())
        return;
    // Only the first of several dropped files is loaded.
    const QUrl& first = urls.first();
    const QString path = first.isLocalFile() ? first.toLocalFile() : localPath(first.toString());
    // Stricter than load: a dropped .txt file is ignored without a message, although load could
    // read it.
    if (path.isEmpty() || !endsWith(path, kExtension))
        return;
    onLinearizationMeasurementDropped(path);
}

// ---- creating and saving -------------------------------------------------------------------------

bool LinearizationView::save(const QString& path, const QString& failure)
{
    QString reason;
    // The wait cursor covers the writing alone, so the box for a failure appears after it.
    const bool ok = underWaitCursor([&] { return m_model->saveCxfFile(path, &reason); });
    if (!ok) {
        showInformationMessage(QApplication::activeWindow(), tr("Error"),
                               withReason(failure, reason),
                               QMessageBox::Ok, QMessageBox::NoButton);
        // On failure the recorded path and the signals are left alone, and the result lets Create
        // skip its success message.
        return false;
    }
    // The result written is the one the next profiling chart takes.
    WorkflowSettings::instance()->setLastMeasurements(workflowType(), path);
    emit sgEnableIterativeWorkflow(true);
    emit sgRebuildAssetView(workflowType());
    return true;
}

void LinearizationView::onCreateButtonClicked()
{
    // Trimmed before and after the ending is removed: " wedge .rxf " becomes "wedge .rxf", then
    // "wedge " and finally "wedge". A bare ".rxf" ends up empty and is refused below.
    QString name = _linearizationNameLineEdit->text().trimmed();
    if (endsWith(name, kExtension))
        name.chop(int(sizeof(kExtension)) - 1);
    name = name.trimmed();
    // The name becomes a file in the results folder: nothing empty, no way out of the folder.
    if (name.isEmpty()) {
        showInformationMessage(QApplication::activeWindow(), tr("Error"),
                               tr("Please enter a name for the linearization results."), QMessageBox::Ok,
                               QMessageBox::NoButton);
        return;
    }
    if (!isPlainName(name)) {
        showInformationMessage(QApplication::activeWindow(), tr("Error"),
                               tr("The name \"%1\" cannot be used for a file: please enter a name without "
                                  "\"/\" or \"\\\".")
                                   .arg(name),
                               QMessageBox::Ok, QMessageBox::NoButton);
        return;
    }
    const QString path = QDir(WorkspaceUtilities::linearizationResultsFolder(colorSpace())).filePath(name + kExtension);
    // No is the default button, and any answer but Yes leaves the existing file and the page as
    // they are.
    if (QFileInfo::exists(path) &&
        showQuestionMessage(QApplication::activeWindow(), Customization::instance()->applicationName(),
                            tr("The linearization results \"%1\" exist already.\n\nDo you want to replace them?")
                                .arg(name + kExtension),
                            QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
        return;
    if (!save(path, tr("Unable to save linearization results")))
        return;
    // Reached only after a successful save, so the green step and the message stand for a file
    // that was written.
    emit sgWorkflowStepSetGreen(StepLinearization, true);
    _linearizationSuccessLabel->show();
}

// Unlike Create, this neither sets the step green nor shows the success message, but through save
// it does make the chosen file the last measurements.
void LinearizationView::onSaveButtonPressed(eWorkflowStep step)
{
    if (step != StepLinearization)
        return;
    const QString proposal =
        PageFileDialogs::proposedName(_linearizationLabel->text(), tr("My linearization")) + QLatin1String(kExtension);
    // Folder and proposal are joined as plain text, so the folder has to end with a separator;
    // Create uses QDir::filePath, which adds one when needed.
    QString path = s_dialogs.save(this, tr("Save linearization results"),
                                  WorkspaceUtilities::linearizationResultsFolder(colorSpace()) + proposal,
                                  tr("Linearization results files (*%1)").arg(QLatin1String(kExtension)));
    if (path.isEmpty())
        return;
    // "wedge" becomes "wedge.rxf" and "wedge.txt" becomes "wedge.txt.rxf", while "Wedge.RXF" is
    // kept as typed.
    if (!endsWith(path, kExtension))
        path += QLatin1String(kExtension);
    save(path, tr("Unable to save linearization Results"));
}

void LinearizationView::onIterativeLinearizationClicked()
{
    QString path = WorkflowSettings::instance()->lastMeasurements(workflowType());
    // The settings say "Default" while no result was kept: that is no file.
    if (path == QLatin1String("Default"))
        path.clear();
    // The signal is sent even without a kept result; the receiver then gets an empty path.
    emit sgStartIterativeProfileWithProfileName(path, WorkflowPrinterProfileDod);
}
