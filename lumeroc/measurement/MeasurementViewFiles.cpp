// The measurement page's import, drops and save.
#include "MeasurementViewBase.h"

#include "CGATSFile.h"
#include "CGATSWrapper.h"
#include "CGATSOptionsInfo.h"
#include "ChartColorSpaces.h"
#include "ColorTypeList.h"
#include "CorvexSDKWrapper.h"
#include "Customization.h"
#include "Cxf3MeasurementFile.h"
#include "Cxf3MeasurementOnlyFile1_1.h"
#include "Exception.h"
#include "FileUtilities.h"
#include "Logger.h"
#include "MeasuredColorValue.h"
#include "MeasurementModel.h"
#include "MeasurementQuestions.h"
#include "MessageBoxes.h"
#include "OverrideCursor.h"
#include "PageBoxes.h"
#include "Patch.h"
#include "TabDelimitedFileDialog.h"
#include "TabDelimitedInfo.h"
#include "TestChartInfo.h"
#include "WaitCursorCall.h"
#include "WorkFlow.h"
#include "WorkflowModel.h"
#include "WorkflowSettings.h"
#include "WorkspaceUtilities.h"

#include <QApplication>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMimeData>
#include <QRadioButton>
#include <QUrl>

#include <memory>

namespace {

TestChartColorSpace currentSpace()
{
    return WorkflowModel::currentColorSpace();
}

// The log is looked up by the file name the customization gives, on each call, so nothing is kept
// here between calls.
void logError(const QMessageLogContext& where, const QString& message)
{
    Logger::instance(Customization::instance()->loggerFileName())->error(where, message);
}

// Runs a file command of the page; an exception cancels the rest of it, with a line in the log.
template <class Command>
void cancelOnException(Command command)
{
    // Nothing is rolled back: signals emitted and model changes made before the throw stay. The
    // catch-all is needed because the callers are reached from Qt events, and an exception must
    // not travel through Qt's event loop.
    try {
        command();
    } catch (const Exception&) {
        logError(LOG_HERE, QStringLiteral("CMD caught exception; command canceled."));
    } catch (...) {
        logError(LOG_HERE, QStringLiteral("CMD caught unexpected exception; command canceled."));
    }
}

bool endsWith(const QString& name, const char* ending)
{
    // The dot in the ending keeps the related kinds apart: "a.rmxf" does not match ".mxf", while
    // "A.MXF" does. An empty name, as from a cancelled file dialog, matches none of the endings
    // used here.
    return name.endsWith(QLatin1String(ending), Qt::CaseInsensitive);
}

void warn(const QString& text)
{
    showWarningMessage(QApplication::activeWindow(), Customization::instance()->applicationName(), text,
                       QMessageBox::Ok, QMessageBox::Ok);
}

void inform(const QString& title, const QString& text)
{
    showInformationMessage(QApplication::activeWindow(), title, text, QMessageBox::Ok, QMessageBox::NoButton);
}

void critical(const QString& text)
{
    // With a workflow running the message goes through it; the plain box is the fallback when
    // there is none.
    if (WorkFlow* workflow = WorkFlow::current())
        workflow->showCritical(text);
    else
        showCriticalMessage(QApplication::activeWindow(), Customization::instance()->applicationName(), text,
                            QMessageBox::Ok);
}

bool opensAsText(const QString& path)
{
    // Shows that the path can be opened at this moment, nothing about its content. The file is
    // closed again when the local object goes, so the reader that follows opens it anew; an empty
    // path fails.
    QFile file(path);
    return file.open(QIODevice::ReadOnly | QIODevice::Text);
}

} // namespace

void MeasurementViewBase::onImportButtonPressed(eWorkflowStep step)
{
    if (step != StepMeasurement || !m_model)
        return;
    // Each workflow's measurement files: their folder, the dialog's caption and its filter (the
    // extensions fill the filter's places); any other workflow is offered every kind.
    struct Choice
    {
        eWorkflowType type;
        // A function instead of a finished path: the table is built once, while the folder depends
        // on the colour space at the time of the call.
        QString (*folder)(TestChartColorSpace);
        // Caption and filter hold the untranslated source text. QT_TR_NOOP marks it for
        // translation and tr() translates it at use, so the static table does not freeze one
        // language.
        const char* caption;
        const char* filter;
        // Listed in the order of the places %1, %2 and so on in the filter.
        QStringList extensions;
    };
    static const Choice choices[] = {
        {WorkflowPrinterProfileOptimization, &WorkspaceUtilities::optimizationMeasurementsFolder,
         QT_TR_NOOP("Select measurement"), QT_TR_NOOP("Measurement Files (*%1)"), {".mxf"}},
        {WorkflowPrinterProfileOBC, &WorkspaceUtilities::measurementsFolder, QT_TR_NOOP("Select measurement"),
         QT_TR_NOOP("Measurement Files (*%1);;Reference Measurement Files (*%2)"), {".mxf", ".rmxf"}},
        {WorkflowPrinterProfileLinearization, &WorkspaceUtilities::linearizationMeasurementsFolder,
         QT_TR_NOOP("Select linearization measurement"), QT_TR_NOOP("Linearization Files (*%1);; CGATS Files (*%2)"),
         {".mxf", ".txt"}},
        {WorkflowPrinterQA, &WorkspaceUtilities::qAMeasurementsFolder, QT_TR_NOOP("Select QA measurement"),
         QT_TR_NOOP("Measurement Files (*%1)"), {".mxf"}},
        {WorkflowMeasureChart, &WorkspaceUtilities::measureChartMeasurementsFolder,
         QT_TR_NOOP("Select measurement-only"), QT_TR_NOOP("Measurement-only Files (*%1)"), {".cmxf"}},
    };
    static const Choice anyKind{WorkflowPrinterProfileDod /* unused */, &WorkspaceUtilities::measurementsFolder,
                                QT_TR_NOOP("Select measurement"),
                                QT_TR_NOOP("Measurement files (*%1);;Reference Measurement Files (*%2);;CGATS files "
                                           "(*%3);;CxF files (*%4)"),
                                {".mxf", ".rmxf", ".txt", ".cxf"}};
    const eWorkflowType type = WorkflowModel::currentWorkflowType();
    // This workflow has no import: the button does nothing and no dialog comes up.
    if (type == WorkflowMeasureReferenceChart)
        return;
    // The general entry stands unless a row of the table matches the workflow.
    const Choice* choice = &anyKind;
    for (const Choice& c : choices)
        if (c.type == type)
            choice = &c;
    const QString folder = choice->folder(currentSpace());
    const QString caption = tr(choice->caption);
    // Each arg() call replaces the lowest-numbered place still left, so the order of the
    // extensions decides which goes where. For the OBC workflow ".mxf" fills %1 and ".rmxf" then
    // fills %2, giving "(*.mxf)" and "(*.rmxf)".
    QString filter = tr(choice->filter);
    for (const QString& extension : choice->extensions)
        filter = filter.arg(extension);
    // A cancelled dialog returns an empty name, which fits none of the branches below, so no
    // separate check is made.
    const QString name = QFileDialog::getOpenFileName(this, caption, folder, filter);
    // The ending of the name decides, not the filter, because a name can also be typed in. Text
    // files go to importCgatsFile, which reads CGATS alone; the tab-delimited fallback belongs to
    // loadMeasurementFileKind. A .cmxf file is taken here just in the measure-chart workflow.
    if (endsWith(name, ".mxf") || endsWith(name, ".rmxf") || endsWith(name, ".cxf"))
        onMeasurementDropped(name);
    else if (endsWith(name, ".txt"))
        importCgatsFile(name);
    else if (endsWith(name, ".cmxf") && WorkflowModel::currentWorkflowType() == WorkflowMeasureChart)
        onMeasurementDropped(name);
}

// Needs a model: m_model is used unchecked, and onImportButtonPressed has tested it before coming
// here.
void MeasurementViewBase::importCgatsFile(const QString& fileName)
{
    if (!opensAsText(fileName)) {
        warn(tr("Unable to load CGATS measurement"));
        return;
    }
    const MeasurementModel::CgatsLoadResult result = measurementquestions::loadCgatsFile(*m_model, fileName);
    // These two results get a box, with the model's explanation when it has one. Other results
    // short of CgatsLoaded, such as a cancelled load, return without a box and leave the step bar
    // as it was.
    if (result == MeasurementModel::CgatsUnreadable || result == MeasurementModel::CgatsLayoutMismatch) {
        const QString why = m_model->cgatsLoadFailure();
        warn(why.isEmpty() ? tr("Invalid CGATS measurement file") : tr("Invalid CGATS measurement file\n\n%1").arg(why));
        return;
    }
    if (result != MeasurementModel::CgatsLoaded)
        return;
    emit sgWorkflowStepSetGreen(StepMeasurement, true);
    // New measurements take the OBC step out of green; the drop and averaging paths do the same.
    emit sgWorkflowStepSetGreen(StepOBC, false);
    // This relies on the order of the enum: the spaces meant by CMYK+N have to stand after
    // ChartColorSpaceCMYK. The data is already loaded at this point, so the warning does not stop
    // the import.
    if (currentSpace() > ChartColorSpaceCMYK)
        warn(tr("Importing legacy data sets for CMYK+N will not bring optimal results."));
    emit sgUpdateDeviceView();
}

// Returns true once the data is in the model. On false, cancelled tells the caller what to do:
// when set, onMeasurementDropped says nothing more and leaves the step bar alone; otherwise it
// shows its error box with details, which may be empty. The model must exist, as it is not checked
// here.
bool MeasurementViewBase::loadMeasurementFileKind(const QString& fileName, QString& details, bool& cancelled)
{
    cancelled = false;
    if (endsWith(fileName, ".txt")) {
        const MeasurementModel::CgatsLoadResult result = measurementquestions::loadCgatsFile(*m_model, fileName);
        if (result == MeasurementModel::CgatsLoaded)
            return true;
        if (result == MeasurementModel::CgatsCancelled) {
            cancelled = true;
            return false;
        }
        // CgatsNotOpened is the one failure that goes on to the tab-delimited reader below; the
        // others end here with the model's explanation.
        if (result != MeasurementModel::CgatsNotOpened) {
            details = m_model->cgatsLoadFailure();
            return false;
        }
        // Not CGATS: tab-delimited text, read into a copy of the chart that replaces it on success.
        TestChartInfo copy(*chart());
        TabDelimitedInfo options;
        // The dialog starts from the ink colour space of the present chart.
        options.inkColorSpace = int(chart()->colorSpace());
        TabDelimitedFileDialog dialog(&copy, &options, QApplication::activeWindow());
        // Zero means success. Otherwise the copy is dropped, the present chart stays as it was,
        // and details remains empty.
        if (dialog.load(fileName, &copy, true) != 0)
            return false;
        m_model->replaceChart(copy);
        return true;
    }
    std::unique_ptr<Cxf3MeasurementFile> document;
    int version = 0;
    QString unreadable;
    if (endsWith(fileName, ".mxf") || endsWith(fileName, ".cxf") || endsWith(fileName, ".rmxf")) {
        // Reference measurements have a folder of their own; .mxf and .cxf files share the general
        // one, whatever the workflow.
        QString destination = endsWith(fileName, ".rmxf")
            ? WorkspaceUtilities::measureReferenceMeasurementsFolder(currentSpace())
            : WorkspaceUtilities::measurementsFolder(currentSpace());
        // The copy is made just when the file is not in that folder yet, and the asset view is
        // rebuilt when the copy reports success. The comparison is between path texts, so links
        // are not resolved. The document is afterwards read from the path given, not from the
        // copy.
        if (QFileInfo(fileName).absolutePath() != QDir(destination).absolutePath()
            && WorkspaceUtilities::copyIntoAssets(destination, fileName))
            emit sgRebuildAssetView(WorkflowModel::currentWorkflowType());
        document.reset(Cxf3MeasurementFile::openForRead(fileName, version, unreadable));
    } else if (endsWith(fileName, ".cmxf")) {
        // Measurement-only files are read where they lie, with no copy into the assets.
        document.reset(Cxf3MeasurementOnlyFile1_1::openForRead(fileName, version, unreadable));
    }
    if (!unreadable.isEmpty()) {
        // A file that does not open or has no version: the reader's message is the one box.
        critical(unreadable);
        cancelled = true;
        return false;
    }
    // No document counts as a failed load. The document is freed on return, so the model gets the
    // pointer for the length of this call.
    return document && m_model->deSerializeAndUpdate(document.get(), details);
}

void MeasurementViewBase::onProfileDropped(const QString& profileName)
{
    if (!m_model)
        return;
    cancelOnException([&] {
        // A profile that may not be used here gets the bridge's warning.
        if (!PageBoxes::acceptDroppedProfile(profileName, int(currentSpace()), int(WorkflowModel::currentWorkflowType())))
            return;
        // The wait cursor is tied to the load alone; the warning box below comes after it.
        const bool loaded = underWaitCursor([&] { return m_model->loadMeasurementsFromProfile(profileName); });
        if (!loaded) {
            warn(tr("Cannot load measurement data from profile."));
            return;
        }
        // One profile turns three steps green, where a measurement file does so for the
        // measurement step alone. The OBC step is left as it is.
        emit sgWorkflowStepSetGreen(StepPatchSet, true);
        emit sgWorkflowStepSetGreen(StepTestChart, true);
        emit sgWorkflowStepSetGreen(StepMeasurement, true);
        emit sgUpdateDeviceView();
    });
}

void MeasurementViewBase::onMeasurementDropped(const QString& fileName)
{
    if (!m_model)
        return;
    QString details;
    // Capturing by reference is fine because the command runs at once, inside this call. The
    // returns in it leave the command, not the outer method.
    cancelOnException([&] {
        // The file is tried before its ending is looked at, so an unreadable file gets a box,
        // while one of an unknown kind just takes the step out of green.
        if (!opensAsText(fileName)) {
            emit sgWorkflowStepSetGreen(StepMeasurement, false);
            warn(tr("Could not open file: \n\n%1").arg(fileName));
            return;
        }
        const bool known = endsWith(fileName, ".txt") || endsWith(fileName, ".mxf") || endsWith(fileName, ".cxf")
            || endsWith(fileName, ".rmxf") || endsWith(fileName, ".cmxf");
        if (!known) {
            emit sgWorkflowStepSetGreen(StepMeasurement, false);
            return;
        }
        bool cancelled = false;
        bool loaded = false;
        {
            // The block ends the wait cursor before the boxes below are shown. processEvents()
            // handles pending events, such as repaints, before the load blocks the thread.
            const OverrideCursor wait(Qt::WaitCursor);
            QApplication::processEvents();
            loaded = loadMeasurementFileKind(fileName, details, cancelled);
        }
        if (cancelled)
            return;
        if (!loaded) {
            emit sgWorkflowStepSetGreen(StepMeasurement, false);
            // The two-argument arg() fills both places in one pass, so a "%2" inside the file name
            // is not mistaken for a place.
            critical(tr("Invalid measurement file: \n\n%1\n\n%2").arg(fileName, details));
            return;
        }
        checkModeButtonOf(m_model->measurementMode());
        if (WorkflowModel::currentWorkflowType() == WorkflowPrinterProfileLinearization)
            emit sgEnableIterativeWorkflow(true);
        // Three cases: M0 data without brighteners says that OBC is not needed, no M0 data asks
        // for another file, and M0 data with brighteners says nothing. The first two are notes,
        // not failures: the load stands and the step turns green below.
        if (WorkflowModel::currentWorkflowType() == WorkflowPrinterProfileOBC) {
            if (chart()->hasM0Measurements() && !m_model->isOpticalBrightenerPresent())
                inform(tr("No optical brighteners detected"), tr("OBC is not necessary for this paper."));
            else if (!chart()->hasM0Measurements())
                inform(tr("No M0 (UV-included) measurements detected"),
                       tr("Please load a measurement file containing M0 and M2 measurements."));
        }
        // Just the last extension is cut: "Proof.v2.mxf" becomes "Proof.v2". onSaveButtonPressed
        // proposes this title as the file name.
        m_ui._measurementTitleLabel->setText(QFileInfo(QDir::toNativeSeparators(fileName)).completeBaseName());
        emit sgWorkflowStepSetGreen(StepMeasurement, true);
        emit sgWorkflowStepSetGreen(StepOBC, false);
        emit sgUpdateDeviceView();
    });
}

void MeasurementViewBase::onMeasurementsDropped(const QStringList& fileNameList)
{
    if (fileNameList.isEmpty() || !m_model)
        return;
    // The QA workflow does not average: the first file is loaded and the others are ignored.
    if (WorkflowModel::currentWorkflowType() == WorkflowPrinterQA) {
        onMeasurementDropped(fileNameList.first());
        return;
    }
    // Every file is tried before the first is loaded, so one that does not open stops the whole
    // set with nothing changed. Outside the QA workflow a list of one file also takes this path.
    for (const QString& name : fileNameList) {
        if (!opensAsText(name)) {
            warn(tr("Unable to open selected measurement file"));
            return;
        }
    }
    // Several files are averaged; only CxF3 measurement documents can be. Anything else is refused
    // before the chart or the step bar changes.
    for (const QString& name : fileNameList) {
        if (!endsWith(name, ".mxf")) {
            warn(tr("Only measurement files (*.mxf) can be averaged. %1 is not one.").arg(QFileInfo(name).fileName()));
            return;
        }
    }
    cancelOnException([&] {
        QString details;
        bool averaged = false;
        {
            const OverrideCursor wait(Qt::WaitCursor);
            QApplication::processEvents();
            averaged = m_model->loadMeasurementFiles(fileNameList, details);
        }
        if (!averaged) {
            // Here details is the whole text of the box, so the model has to fill it when it
            // returns false. Unlike the single-file load, a failure does not touch the step bar.
            warn(details);
            return;
        }
        if (WorkflowModel::currentWorkflowType() == WorkflowPrinterProfileLinearization)
            emit sgEnableIterativeWorkflow(true);
        m_ui._measurementTitleLabel->setText(tr("Averaged Measurements"));
        emit sgWorkflowStepSetGreen(StepMeasurement, true);
        emit sgWorkflowStepSetGreen(StepOBC, false);
        emit sgUpdateDeviceView();
    });
}

void MeasurementViewBase::dropEvent(QDropEvent* event)
{
    // Only local files are taken.
    const QList<QUrl> urls = event->mimeData() ? event->mimeData()->urls() : QList<QUrl>();
    if (urls.isEmpty() || !urls.first().isLocalFile())
        return;
    const QString path = urls.first().toLocalFile();
    // Of several dropped files the first is looked at, and other endings are ignored, even though
    // onMeasurementDropped itself takes more kinds.
    if (endsWith(path, ".mxf"))
        onMeasurementDropped(path);
}

void MeasurementViewBase::onSaveButtonPressed(eWorkflowStep step)
{
    WorkflowSettings* settings = WorkflowSettings::instance();
    // The filter used last is preselected in the dialog, and the same variable receives the user's
    // choice.
    QString selectedFilter = settings->measurementFilesFilter();
    if (step != StepMeasurement || !m_model)
        return;
    if (!chart()->hasAnyMeasurements()) {
        warn(tr("There are no measurements available to save."));
        return;
    }
    // Space and workflow type are read once, before the dialogs, so the folder, the filters and
    // the later asset view rebuild all refer to the same workflow.
    const TestChartColorSpace space = currentSpace();
    const eWorkflowType type = WorkflowModel::currentWorkflowType();
    QString folder;
    switch (type) {
    case WorkflowPrinterProfileLinearization: folder = WorkspaceUtilities::linearizationMeasurementsFolder(space); break;
    case WorkflowPrinterProfileOptimization: folder = WorkspaceUtilities::optimizationMeasurementsFolder(space); break;
    case WorkflowPrinterQA: folder = WorkspaceUtilities::qAMeasurementsFolder(space); break;
    case WorkflowMeasureChart: folder = WorkspaceUtilities::measureChartMeasurementsFolder(space); break;
    case WorkflowMeasureReferenceChart: folder = WorkspaceUtilities::measureReferenceMeasurementsFolder(space); break;
    default: folder = WorkspaceUtilities::measurementsFolder(space); break;
    }
    QString proposed = m_ui._measurementTitleLabel->text();
    if (proposed.isEmpty())
        proposed = tr("My measurement");
    FileUtilities::instance()->sanitizeFileName(proposed);

    QStringList filters;
    if (type == WorkflowMeasureChart)
        filters << tr("Measurement-only Files (*%1)").arg(".cmxf");
    else if (type == WorkflowMeasureReferenceChart)
        filters << tr("Reference Measurement Files (*%1)").arg(".rmxf");
    else
        filters << tr("Measurement Files (*%1)").arg(".mxf") << tr("Reference Measurement Files (*%1)").arg(".rmxf");
    // Tab-delimited and CGATS files both end in .txt, so the mark "(TDT)" in this text is what
    // tells them apart after the dialog. A translation has to keep it.
    filters << tr("CxF Files (*%1)").arg(".cxf") << tr("Tab Delimited Text files (TDT) (*.txt)");
    // Read in place: a copy held across the save would keep the chart's patches shared, and the
    // save's first write would move them away from the chart page's cells.
    const PatchList_t& patches = m_model->patches();
    // first() below needs at least one patch.
    if (patches.isEmpty())
        return;
    KvCT::MeasuredColorValue* found = nullptr;
    // The first patch stands for the whole chart: whether it has a Lab or a spectral value decides
    // which CGATS exports are offered. The pointer found is not used further.
    const bool lab = patches.first().findMeasuredColorValue(KvCT::ColorTypeList(QVector<int>{1}), found);
    const bool spectral = patches.first().findMeasuredColorValue(KvCT::ColorTypeList(QVector<int>{12}), found);
    const QMap<int, QString> exports = CGATSWrapper::exportFileTypes(lab, spectral);
    for (const QString& text : exports)
        filters << text;

    const QString name = QFileDialog::getSaveFileName(this, tr("Save measurement"), QDir(folder).filePath(proposed),
                                                      filters.join(";;"), &selectedFilter);
    // Stored before the name is checked, so this also runs after a cancelled dialog.
    settings->setMeasurementFilesFilter(selectedFilter);
    if (name.isEmpty())
        return;
    bool saved = false;
    QStringList exported;   // the files a CGATS export wrote, one per measurement condition
    QString reason;         // why the file could not be saved, when the system said
    // The ending is tested first, the filter second: .txt with the TDT filter is tab-delimited,
    // .txt with another filter is CGATS, and every other name goes to the CxF writer.
    if (endsWith(name, ".txt") && selectedFilter.contains(QLatin1String("(TDT)"), Qt::CaseInsensitive)) {
        TabDelimitedInfo options;
        options.inkColorSpace = int(chart()->colorSpace());
        TabDelimitedFileDialog dialog(chart(), &options, QApplication::activeWindow());
        saved = dialog.save(name);
        // Leaving the options dialog is not an error, so it ends without a box.
        if (!saved && dialog.cancelled())
            return;
        if (!saved)
            reason = dialog.saveError();
    } else if (endsWith(name, ".txt")) {
        CGATSOptionsInfo options;
        // Looks up the export code by its filter text. A name typed as "a.txt" while the .mxf
        // filter is chosen matches no export text and gives 0.
        const int code = exports.key(selectedFilter, 0);
        if (code == 2) {
            CGATSWrapper wrapper;
            wrapper.loadOptions(options);
            // Set after loadOptions, so that these two come from the present choice and model, not
            // from the stored options.
            options.version = code;
            options.writeInkColorValues = m_model->hasDeviceTargets();
            if (!CGATSWrapper::editOptions(chart(), options))
                return;
            // Stored once the user has confirmed them and before the export, so they are kept even
            // if writing fails.
            wrapper.saveOptions(options);
        } else {
            options.version = code;
        }
        saved = m_model->saveCgatsFile(name, options, &exported, &reason);
    } else {
        saved = m_model->saveCxfFile(name, &reason);
    }
    if (saved) {
        // A save can add a file to the folders the asset view lists.
        emit sgRebuildAssetView(type);
        // The export writes other names than the one chosen: the user is told every one.
        if (!exported.isEmpty()) {
            QStringList shown;
            for (const QString& file : exported)
                shown << QDir::toNativeSeparators(file);
            inform(Customization::instance()->applicationName(),
                   tr("The measurements were saved to:\n\n%1").arg(shown.join(QLatin1Char('\n'))));
        }
        return;
    }
    // A reason given by the writer comes first. Without one, the model is asked whether unmeasured
    // patches explain the failure.
    if (!reason.isEmpty())
        critical(QStringLiteral("%1\n\n%2").arg(tr("Error saving measurement data to file."), reason));
    else
        critical(m_model->hasUnmeasuredPatches() ? tr("The measurements are incomplete\n and cannot be saved to a file.")
                                                 : tr("Error saving measurement data to file."));
}
