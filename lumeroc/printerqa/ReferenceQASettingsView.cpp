/*
 * Lets the user pick, import and view the reference measurement that the control wedge is judged
 * against. A choice in the combo box, an import, a dropped file and a name sent from outside all
 * end in onMeasurementDropped(), which runs loadReference() for one file at a time. The model
 * reads the file and matches it with the wedge; the page then updates labels, selection, drawing
 * and workflow step, or shows a notice. m_filling marks combo box changes made by code, so that
 * they do not start a load, and m_loading marks a load in progress. The model's update signal is
 * connected only while the page is shown.
 */
#include "ReferenceQASettingsView.h"

#include "AssetsModel.h"
#include "ColorChart.h"
#include "ColorChartView.h"
#include "Customization.h"
#include "Cxf3MeasurementFile.h"
#include "Exception.h"
#include "FormWidgets.h"
#include "IlluminationConditionWidget.h"
#include "Logger.h"
#include "MainLog.h"
#include "MeasurementConditionWidget.h"
#include "MessageBoxes.h"
#include "OverrideCursor.h"
#include "PatchWedgeView.h"
#include "PrinterQAInfo.h"
#include "ReferenceQASettingsModel.h"
#include "ReflectionContainerWidget.h"
#include "ReplaceableFunction.h"
#include "WorkFlow.h"
#include "WorkflowModel.h"
#include "WorkspaceUtilities.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>

#include <memory>
#include <utility>

namespace {

ReferenceQASettingsView* s_view = nullptr;
using ReplaceableOpenDialog =
    ReplaceableFunction<ReferenceQASettingsView::OpenFileDialog, &ReferenceQASettingsView::setOpenFileDialog>;


QString referenceFolder()
{
    return WorkspaceUtilities::referenceMeasurementsFolder(ChartColorSpaceCMYK);
}

} // namespace

// Null until a view has been registered with the setter below; the pointer is only stored here, so
// whoever destroys the view must also clear it.
ReferenceQASettingsView* referenceQASettingsView() { return s_view; }
void setReferenceQASettingsView(ReferenceQASettingsView* view) { s_view = view; }

ReferenceQASettingsView::OpenFileDialog ReferenceQASettingsView::setOpenFileDialog(OpenFileDialog dialog)
{
    return ReplaceableOpenDialog::replace(std::move(dialog));
}

// Connects sgResetReferenceChart for the life of the page, so a reset also arrives while it is
// hidden. sgUpdateView is left to showEvent() and hideEvent().
ReferenceQASettingsView::ReferenceQASettingsView(ReferenceQASettingsModel* model, AssetsModel* assets, QWidget* parent)
    : QWidget(parent), m_model(model), m_assets(assets)
{
    setupUi(this);
    // The folding sections' buttons show the shared open and closed pictures.
    for (QPushButton* button : {_referenceDataButton, btnMeasurementConditions, _analysisCriteriaBtn})
        button->setIcon(formwidgets::foldingIcon());
    m_scene = new ColorChart(this);
    m_view = new ColorChartView(this);
    m_view->setInteractive(true);
    m_view->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_view->setFrameShape(QFrame::NoFrame);
    _reflectionContainerWidget->setWidget(m_view);
    // The scene has a fixed size of its own; resizeEvent() scales this same rectangle into the
    // view, so the two must change together.
    m_scene->setSceneRect(0, 0, 10000, 10000);
    m_scene->setBackgroundBrush(QColor(0, 0, 0, 0));
    m_view->setScene(m_scene);
    m_view->setBackgroundBrush(Qt::black);
    m_view->setRenderHint(QPainter::Antialiasing);
    m_view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    connect(_referenceMeasurementComboBox, qOverload<const QString&>(&QComboBox::currentIndexChanged), this,
            &ReferenceQASettingsView::on__referenceMeasurementComboBox_currentIndexChanged);
    connect(illumWidget, &IlluminationConditionWidget::sgActiveIllumination, this,
            &ReferenceQASettingsView::on_illumWidget_sgActiveIllumination);
    // clicked() passes on the button's checked state, so each section is open exactly while its
    // button is checked. This depends on the buttons being checkable.
    connect(_referenceDataButton, &QPushButton::clicked, _qaReferenceWidget, &QWidget::setVisible);
    connect(btnMeasurementConditions, &QPushButton::clicked, mConWidget, &QWidget::setVisible);
    connect(_analysisCriteriaBtn, &QPushButton::clicked, _analysisCriteriaWidget, &QWidget::setVisible);
    connect(m_model, &ReferenceQASettingsModel::sgResetReferenceChart, this, &ReferenceQASettingsView::onResetReferenceChart);
}

// Asks isHidden() and not isVisible(): the latter is also false when a parent is not on screen,
// and a pending notice would then read as empty.
QString ReferenceQASettingsView::noticeText() const
{
    return _noticeLabel->isHidden() ? QString() : _noticeLabel->text();
}

// An empty text hides the label, which is how callers clear an old notice.
void ReferenceQASettingsView::showNotice(const QString& text, bool error)
{
    _noticeLabel->setStyleSheet(error ? QStringLiteral("QLabel { color: #c01818; }") : QString());
    _noticeLabel->setText(text);
    _noticeLabel->setVisible(!text.isEmpty());
}

// Codes without a case of their own, -1 included, get the ISO 12647-7 text.
QString ReferenceQASettingsView::methodFor(int kind)
{
    switch (kind) {
    case 0: return tr("IDEAlliance");
    case 11: case 12: return tr("Japan Color Control Strip");
    case 13: case 14: return tr("Japan Color Proof Equip/Operation Coated");
    default: return tr("ISO 12647-7");
    }
}

// The flag keeps a second show from connecting again, as Qt would then call each slot twice per
// signal. Slots run in the order connected, so onUpdateView() comes first and
// onInitializeReferenceFile() clears the file name after it.
void ReferenceQASettingsView::connectModelSignals()
{
    if (m_connected)
        return;
    connect(m_model, &ReferenceQASettingsModel::sgUpdateView, this, &ReferenceQASettingsView::onUpdateView);
    connect(m_model, &ReferenceQASettingsModel::sgUpdateView, this, &ReferenceQASettingsView::onInitializeReferenceFile);
    m_connected = true;
}

// Names the two sgUpdateView connections one by one, so the reset connection from the constructor
// survives.
void ReferenceQASettingsView::disconnectModelSignals()
{
    if (!m_connected)
        return;
    m_connected = false;
    if (!m_model)
        return;
    disconnect(m_model, &ReferenceQASettingsModel::sgUpdateView, this, &ReferenceQASettingsView::onUpdateView);
    disconnect(m_model, &ReferenceQASettingsModel::sgUpdateView, this, &ReferenceQASettingsView::onInitializeReferenceFile);
}

// Updates sent while the page was hidden did not reach it, so the list and the view are brought up
// to date here.
void ReferenceQASettingsView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    connectModelSignals();
    fillReferenceMeasurementList();
    onUpdateView();
}

void ReferenceQASettingsView::hideEvent(QHideEvent* event)
{
    disconnectModelSignals();
    QWidget::hideEvent(event);
}

void ReferenceQASettingsView::resizeEvent(QResizeEvent* event)
{
    Q_UNUSED(event)
    m_view->fitInView(QRectF(0, 0, 10000, 10000), Qt::KeepAspectRatio);
}

// Rebuilds the list from the assets and selects the current reference again if it is still there;
// otherwise "Select..." stays current. With no files the box stays empty, without even that entry.
void ReferenceQASettingsView::fillReferenceMeasurementList()
{
    // Filling an empty combo box makes its first entry current and emits the change signal. The
    // flag makes the slot ignore this, and each way out has to lower it again, or the user's own
    // choices would be ignored.
    m_filling = true;
    const QStringList files = m_assets ? m_assets->referenceMeasurementFiles() : QStringList();
    QComboBox* box = _referenceMeasurementComboBox;
    box->clear();
    if (files.isEmpty()) {
        // Said on the page: this runs in the middle of a load, too.
        showNotice(tr("No Reference measurements available"), true);
        m_filling = false;
        return;
    }
    box->addItem(tr("Select..."));
    box->addItems(files);
    const int index = box->findText(m_referenceFileName, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (!m_referenceFileName.isEmpty() && index >= 0)
        box->setCurrentIndex(index);
    m_filling = false;
}

// Starts a load only for a real file name picked by the user; the placeholder entry and changes
// made under m_filling are dropped.
void ReferenceQASettingsView::on__referenceMeasurementComboBox_currentIndexChanged(const QString& fileName)
{
    if (m_filling || fileName == tr("Select...") || fileName.isEmpty())
        return;
    const QString path = ReferenceQASettingsModel::referencePath(fileName);
    if (!path.isEmpty())
        onMeasurementDropped(path);
}

void ReferenceQASettingsView::onMeasurementDropped(const QString& fullfilePath)
{
    // A load asked for while one runs (a model signal reaching the page) runs after it.
    if (m_loading) {
        // Only one request is remembered: if two arrive during a load, the later one replaces the
        // earlier.
        m_pendingLoad = fullfilePath;
        return;
    }
    m_loading = true;
    QString next = fullfilePath;
    while (!next.isEmpty()) {
        // Cleared before the load so that afterwards it holds only what was requested meanwhile; a
        // leftover path would be loaded again and again.
        m_pendingLoad.clear();
        loadReference(next);
        next = m_pendingLoad;
    }
    m_loading = false;
}

// The notice is set after the reset so that it is the last thing written to the page.
void ReferenceQASettingsView::showErrorAndReset(const QString& text)
{
    onResetReferenceChart();
    showNotice(text, true);
}

void ReferenceQASettingsView::showReferenceLabels()
{
    lblPrinterInformation->setText(m_model->printerInformation());
    lblPrinterType->setText(m_model->printerTypeText());
    lblPaperInformation->setText(m_model->paperInformation());
    lblPaperType->setText(m_model->paperTypeText());
}

// Checks the file, has the model read it, then has it applied to the wedge. The name, the green
// step and the selection signal change only after all three succeed. Called through
// onMeasurementDropped(), which keeps two loads from overlapping.
void ReferenceQASettingsView::loadReference(const QString& path)
{
    OverrideCursor cursor(Qt::WaitCursor);
    showNotice(QString(), false);
    std::unique_ptr<Cxf3MeasurementFile> document;
    // What was in effect before: a refused file must not stay in the model behind the record's back.
    const TestChartInfo previous = *m_model->referenceChartInfo();
    const QString previousName = m_model->printerQAInfo() ? m_model->printerQAInfo()->referenceFileName() : QString();
    try {
        QFile probe(path);
        // Opened only to report an inaccessible file with a message of its own, apart from one
        // that opens but cannot be read as a measurement.
        if (!probe.open(QIODevice::ReadOnly | QIODevice::Text)) {
            showErrorAndReset(tr("Unable to open %1 file").arg(path));
            return;
        }
        probe.close();
        if (!path.endsWith(QLatin1String(".mxf"), Qt::CaseInsensitive)) {
            showErrorAndReset(tr("Invalid measurement file"));
            return;
        }
        QString folder = WorkspaceUtilities::referenceMeasurementsFolder(WorkflowModel::currentColorSpace());
        if (WorkFlow::current() && WorkspaceUtilities::copyIntoAssets(folder, path))
            emit sgRebuildAssetView(WorkflowModel::currentWorkflowType());
        int version = 0;
        QString unreadable;
        document.reset(Cxf3MeasurementFile::openForRead(path, version, unreadable));
        // The order of the test matters: a null document ends it before the model is asked to read
        // from it.
        if (!document || !m_model->loadReferenceMeasurements(document.get())) {
            // The reader's message (the file, why) follows when it could not read the document.
            if (unreadable.isEmpty() && document)
                unreadable = document->readError();
            showErrorAndReset(tr("Invalid measurement file")
                              + (unreadable.isEmpty() ? QString() : QStringLiteral("\n\n") + unreadable));
            return;
        }
        if (WorkFlow* workflow = WorkFlow::current())
            workflow->removeMeasurementConditionEntry(1);
        // The file was readable, but a wedge patch has no counterpart in it. What follows depends
        // on whether there was a reference to go back to.
        if (!m_model->applyReferenceFile(path)) {
            // Back to the reference the record still holds.
            *m_model->referenceChartInfo() = previous;
            const QString refused =
                tr("The selected reference file does not include all colors found in the selected control wedge.");
            // Both a recorded name and patches are needed to speak of a reference in use; if
            // either is missing the page is reset instead.
            if (!previousName.isEmpty() && previous.patchCount() > 0) {
                m_referenceFileName = previousName;
                // Selecting the old name again must not load it a second time.
                m_filling = true;
                const int index = _referenceMeasurementComboBox->findText(previousName);
                if (index >= 0)
                    _referenceMeasurementComboBox->setCurrentIndex(index);
                m_filling = false;
                showReferenceLabels();
                drawMeasurementFilePatches();
                showNotice(refused + QLatin1Char(' ') + tr("The reference %1 stays in use.").arg(previousName), true);
            } else {
                showErrorAndReset(refused);
            }
            return;
        }
        showReferenceLabels();
        const QString name = QFileInfo(path).fileName();
        // Showing the loaded name in the box would otherwise request the same file once more.
        m_filling = true;
        const int index = _referenceMeasurementComboBox->findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (index >= 0)
            _referenceMeasurementComboBox->setCurrentIndex(index);
        m_filling = false;
        // Set before the signals go out, so a listener that makes the list refill finds the new
        // name selected and not the old one.
        m_referenceFileName = name;
        showNotice(QString(), false);
        emit sgReferenceFileSelected(m_referenceFileName);
        emit sgWorkflowStepSetGreen(StepPrinterQAReference, true);
        emit sgAnimateUpdate(StepPrinterQAReference);
        drawMeasurementFilePatches();
    } catch (const Exception& e) {
        // Exceptions end here so that the loop in onMeasurementDropped() finishes and lowers
        // m_loading; otherwise later files would only be queued and not loaded.
        mainLog()->error(LOG_HERE, QStringLiteral("CMD caught exception; command canceled."));
        showNotice(tr("The reference could not be read: %1").arg(QString::fromUtf8(e.what())), true);
    } catch (...) {
        mainLog()->error(LOG_HERE, QStringLiteral("CMD caught unexpected exception; command canceled."));
        showNotice(tr("The reference could not be read."), true);
    }
}

// Copies the chosen file into the reference folder under its own name, then loads it from there.
// Other workflow steps are ignored, and a cancelled dialog or a file that no longer exists ends it
// silently.
void ReferenceQASettingsView::onImportButtonPressed(eWorkflowStep step)
{
    if (step != StepPrinterQAReference)
        return;
    const QString caption = tr("Load reference measurement file");
    const QString start = WorkspaceUtilities::measurementsFolder(ChartColorSpaceCMYK);
    const QString filter = tr("Measurement files (*%1)").arg(QStringLiteral(".mxf"));
    const OpenFileDialog& dialog = ReplaceableOpenDialog::current();
    // A dialog set through setOpenFileDialog() takes the place of the Qt one and receives the same
    // caption, folder and filter.
    const QString chosen = dialog ? dialog(this, caption, start, filter)
                                  : QFileDialog::getOpenFileName(this, caption, start, filter);
    if (chosen.isEmpty() || !QFileInfo::exists(chosen))
        return;
    QDir().mkpath(referenceFolder());
    const QString destination = QDir(referenceFolder()).filePath(QFileInfo(chosen).fileName());
    // A file picked from the reference folder itself is already there: nothing to copy.
    const bool same = QFileInfo(chosen).canonicalFilePath() == QFileInfo(destination).canonicalFilePath();
    if (!same) {
        // The question appears only when a file would be replaced. No is the default, and any
        // answer but Yes leaves both the folder and the current reference as they are.
        if (QFileInfo::exists(destination)
            && showQuestionMessage(window(), Customization::instance()->applicationName(),
                                   tr("<%1> already exists.\nOverwite?").arg(QFileInfo(chosen).fileName()),
                                   QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
                   != QMessageBox::Yes) {
            showNotice(tr("%1 was not imported: a reference of that name is kept.").arg(QFileInfo(chosen).fileName()),
                       true);
            return;
        }
        // Copied beside the destination first, then renamed over it: a failed copy keeps the old file.
        const QString partial = destination + QStringLiteral(".part");
        // QFile::copy() does not overwrite, so a partial file left from an earlier attempt would
        // make this copy fail.
        QFile::remove(partial);
        if (!QFile::copy(chosen, partial)) {
            QFile::remove(partial);
            showErrorAndReset(tr("Unable to copy file from %1 to %2").arg(chosen, destination));
            return;
        }
        // QFile::rename() refuses an existing target, so the old file has to go first; by now the
        // new content is complete in the partial file.
        if (QFileInfo::exists(destination) && !QFile::remove(destination)) {
            QFile::remove(partial);
            showErrorAndReset(tr("Unable to remove %1").arg(destination));
            return;
        }
        if (!QFile::rename(partial, destination)) {
            QFile::remove(partial);
            showErrorAndReset(tr("Unable to copy file from %1 to %2").arg(chosen, destination));
            return;
        }
    }
    emit sgRebuildAssetView(WorkflowPrinterQA);
    // Refilled before the load, because loadReference() looks the new name up in the box to select
    // it.
    fillReferenceMeasurementList();
    onMeasurementDropped(destination);
}

// Takes a name from outside, reduced by safeFileName(). The slot is called directly since
// refilling the list does not trigger a load; an empty name just refreshes the list.
void ReferenceQASettingsView::onReferenceChartNameChanged(const QString& fileName)
{
    m_referenceFileName = PrinterQAInfo::safeFileName(fileName);
    fillReferenceMeasurementList();
    if (!m_referenceFileName.isEmpty())
        on__referenceMeasurementComboBox_currentIndexChanged(m_referenceFileName);
}

// Returns the page to the state without a reference. The name goes first, so a later refill does
// not select the old file again.
void ReferenceQASettingsView::onResetReferenceChart()
{
    m_referenceFileName.clear();
    drawMeasurementFilePatches();
    emit sgWorkflowStepSetGreen(StepPrinterQAReference, false);
    // An empty list has no entry to select. Index 0 is otherwise "Select...", which the change
    // slot ignores, so no load starts.
    if (_referenceMeasurementComboBox->count() > 0)
        _referenceMeasurementComboBox->setCurrentIndex(0);
    for (QLabel* l : {lblPrinterInformation, lblPrinterType, lblPaperInformation, lblPaperType})
        l->setText(tr("N/A"));
}

// Forgetting the name before the refill makes the box fall back to "Select...".
void ReferenceQASettingsView::onInitializeReferenceFile()
{
    m_referenceFileName.clear();
    fillReferenceMeasurementList();
    drawMeasurementFilePatches();
}

// Brings the illumination choices, the calibration widget, the criteria text and the drawing in
// line with the model.
void ReferenceQASettingsView::onUpdateView()
{
    TestChartInfo* reference = m_model->referenceChartInfo();
    QList<int> conditions;
    // The first patch stands for the whole reference when the conditions are listed. The count
    // check is needed because first() must not be called on an empty list; without patches there
    // are no choices to offer.
    if (reference->patchCount() > 0)
        reference->patchList().first().measurementConditions(conditions);
    illumWidget->setMeasurementConditionChoices(conditions);
    illumWidget->setMeasurementConditionSelection(reference->selectedMeasurementCondition());
    if (WorkFlow* workflow = WorkFlow::current())
        illumWidget->setWarning(workflow->conditionWarning(), workflow->dataSetALabel(), workflow->conditionTextA(),
                                       workflow->dataSetBLabel(), workflow->conditionTextB());
    // Without a reference there is nothing to compare against, so the mismatch check is switched
    // off.
    calWidget->setMismatchCheckEnabled(reference->patchCount() > 0);
    calWidget->setTestChartInfo(*reference);
    lblAnalysisCriteria->setText(methodFor(m_model->controlWedgeType()));
    drawMeasurementFilePatches();
}

// The reference patches come from the printer-QA record and not from the model's reference chart,
// so the drawing follows what has been recorded. Without a record the reference list is empty and
// the wedge is still passed on.
void ReferenceQASettingsView::drawMeasurementFilePatches()
{
    const PatchList_t wedge = m_model->wedgeChartInfo()->patchList();
    const PatchList_t reference =
        m_model->printerQAInfo() ? m_model->printerQAInfo()->referencePatches() : PatchList_t();
    if (TestChartInfo* shared = m_model->sharedChartInfo())
        _referenceQATitleLabel->setText(shared->titleString());
    PatchWedgeView::drawGrid(m_scene, m_view, reference, &wedge,
                             QStringLiteral("ReferenceQASettingsView::drawMeasurementFilePatches()"));
    _reflectionContainerWidget->updateReflection();
}

// Condition check 0 is off while the model changes the condition and on again afterwards, so it
// does not act on a half-finished change. The workflow is fetched once so that both calls reach
// the same object.
void ReferenceQASettingsView::on_illumWidget_sgActiveIllumination(int iMode)
{
    WorkFlow* workflow = WorkFlow::current();
    if (workflow)
        workflow->setConditionCheckEnabled(0, false);
    m_model->setReferenceMeasurementCondition(iMode);
    if (workflow)
        workflow->setConditionCheckEnabled(0, true);
}
