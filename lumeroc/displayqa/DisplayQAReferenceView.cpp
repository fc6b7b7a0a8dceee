/*
 * Runs the reference page: four patch set panes in a stack, each with its own model, hand their
 * patches to the shared reference through onPatchesChanged. A new display goes to the QA model,
 * whose sgUpdateView returns to onUpdateView; for the standard type this starts a delayed
 * loadStandardFile, which fills the reference list and loads one entry. m_standardReportHeld keeps
 * a standard that loads late from replacing a set picked in the meantime. A new reference, display
 * or workflow takes the green off the measurement steps.
 */
#include "DisplayQAReferenceView.h"

#include "CustomPatchSetModel.h"
#include "CustomPatchSetView.h"
#include "DisplayQAReferenceModel.h"
#include "DisplayStandardPatchSetModel.h"
#include "GenericPatchSetView.h"
#include "ImagePatchSetModel.h"
#include "ImagePatchSetView.h"
#include "MultipleDisplaySelectorWidget.h"
#include "SpotColorPatchSetModel.h"
#include "SpotColorPatchSetView.h"

#include "ColorValue.h"
#include "CurrentWorkflow.h"
#include "Customization.h"
#include "DisplayQAReferenceInfo.h"
#include "MeasuredColorValue.h"
#include "MessageBoxes.h"
#include "OverrideCursor.h"
#include "ReflectionContainerWidget.h"
#include "WaitCursorCall.h"
#include "WorkspaceUtilities.h"

#include "Corvex.h"

#include <algorithm>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTimer>

namespace {

// Includes the dot, so it can be appended to a bare name ("Proof" gives "Proof.mxf") and put after
// the * of a dialog filter.
const QString kMeasurementExtension = QStringLiteral(".mxf");
// Left untranslated because the entry is both added and looked up by this exact text.
const QString kCustomItem = QStringLiteral("Custom");

// Returns false for any other workflow and then leaves both outputs unset, so callers must test
// the result before using them.
bool referenceSteps(eWorkflowType type, eWorkflowStep& reference, eWorkflowStep& measurement)
{
    if (type == WorkflowDisplayQA) {
        reference = StepDisplayQAReference;
        measurement = StepDisplayQAMeasurement;
        return true;
    }
    if (type == WorkflowProjectorQA) {
        reference = StepProjectorQAReference;
        measurement = StepProjectorQAMeasurement;
        return true;
    }
    return false;
}

} // namespace

DisplayQAReferenceView::DisplayQAReferenceView(DisplayQAReferenceModel* model, CxfWrapper* cxf, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
    , m_cxf(cxf)
{
    setupUi(this);
    // Until a standard with reference printing conditions is loaded.
    _lblReferences->hide();
    _referencesComboBox->hide();
    lblQAReferenceIcon->setPixmap(
        QPixmap(Customization::instance()->workflowButtonResourcePrefix() + QStringLiteral("PrinterQA-reference-75x75.png")));

    // The page index is the patch set type.
    m_standardModel = new DisplayStandardPatchSetModel(m_cxf);
    // Makes the page the owner of the model; the pane only works with it.
    m_standardModel->setParent(this);
    m_standardView = new GenericPatchSetView(m_standardModel, this);
    // The order of the addWidget calls fixes the indexes: 0 standard, 1 spot colours, 2 image, 3
    // custom. The type box and the switch in its slot count on the same numbers.
    _stackWidget->addWidget(m_standardView);
    m_spotModel = new SpotColorPatchSetModel(m_cxf);
    m_spotModel->setParent(this);
    m_spotView = new SpotColorPatchSetView(m_spotModel, this);
    _stackWidget->addWidget(m_spotView);
    m_imageModel = new ImagePatchSetModel;
    m_imageModel->setParent(this);
    m_imageView = new ImagePatchSetView(m_imageModel, this);
    _stackWidget->addWidget(m_imageView);
    m_customModel = new CustomPatchSetModel(m_cxf);
    m_customModel->setParent(this);
    m_customView = new CustomPatchSetView(m_customModel, this);
    _stackWidget->addWidget(m_customView);
    _reflectionContainerWidget->setWidget(_stackWidget);

    connect(m_model, &DisplayQAReferenceModel::sgUpdateView, this, &DisplayQAReferenceView::onUpdateView);
    connect(m_model, &DisplayQAReferenceModel::sgWorkflowChanged, this, &DisplayQAReferenceView::onWorkflowChanged);
    connect(m_model, &DisplayQAReferenceModel::sgProfileRefused, this, [](const QString& reason) {
        showCriticalMessage(QApplication::activeWindow(), Customization::instance()->applicationName(), reason,
                            QMessageBox::Ok);
    });
    connect(m_model, &DisplayQAReferenceModel::sgReferencePatchesUpdated, this,
            &DisplayQAReferenceView::onReferencePatchesUpdated);
    // The casts give the list one element type, without which the loop could not deduce it.
    for (BasePatchSetView* pane : {static_cast<BasePatchSetView*>(m_standardView), static_cast<BasePatchSetView*>(m_spotView),
                                   static_cast<BasePatchSetView*>(m_imageView), static_cast<BasePatchSetView*>(m_customView)})
        connect(pane, &BasePatchSetView::sgViewPatchesChanged, this, &DisplayQAReferenceView::onPatchesChanged);
    // Spot and image sets also report from their models, so that takeLabTargets can turn target
    // colours into measured ones before the set becomes the reference.
    connect(m_spotModel, &BasePatchSetModel::sgPatchesChanged, this, &DisplayQAReferenceView::onSpotPatchesChanged);
    connect(m_imageModel, &BasePatchSetModel::sgPatchesChanged, this, &DisplayQAReferenceView::onImagePatchesChanged);

    // currentIndexChanged also fires when code moves the index, which onWorkflowChanged and
    // onMeasurementDropped rely on to switch the type.
    connect(_patchSetTypeComboBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &DisplayQAReferenceView::on__patchSetTypeComboBox_currentIndexChanged);
    // activated fires only on a choice by the user, so code that sets the index of this box or the
    // next one calls the slot itself when it wants a load.
    connect(_standardComboBox, QOverload<int>::of(&QComboBox::activated), this,
            &DisplayQAReferenceView::on__standardComboBox_activated);
    connect(_referencesComboBox, QOverload<const QString&>::of(&QComboBox::activated), this,
            &DisplayQAReferenceView::on__referencesComboBox_activated);
    connect(multipleDisplayWidget, &MultipleDisplaySelectorWidget::displaySelected, this,
            &DisplayQAReferenceView::on_multipleDisplayWidget_displaySelected);
}

// The panes go before their models, which go with the page.
DisplayQAReferenceView::~DisplayQAReferenceView()
{
    // Left to the parent's clean-up, the order of deletion could take a model away before its
    // pane.
    delete m_standardView;
    delete m_spotView;
    delete m_imageView;
    delete m_customView;
}

DisplayStandardPatchSetModel* DisplayQAReferenceView::standardModel() const
{
    return m_standardModel.data();
}

SpotColorPatchSetModel* DisplayQAReferenceView::spotModel() const
{
    return m_spotModel.data();
}

ImagePatchSetModel* DisplayQAReferenceView::imageModel() const
{
    return m_imageModel.data();
}

CustomPatchSetModel* DisplayQAReferenceView::customModel() const
{
    return m_customModel.data();
}

// Slots test this before they touch a model, so with one of the five missing they do nothing
// instead of dereferencing null.
bool DisplayQAReferenceView::hasModels() const
{
    return m_model && m_standardModel && m_spotModel && m_imageModel && m_customModel;
}

// --- taking over a patch set ---------------------------------------------------------------------

void DisplayQAReferenceView::onPatchesChanged(QString patchSetName, PatchList_t& patches)
{
    if (!hasModels())
        return;
    // The standard set arrives in two ways: as a signal from its pane, or by a direct call from
    // the type box slot, where sender() is the box. In the second case the address of the list
    // identifies it, not its contents.
    const bool standard = sender() == m_standardView || &patches == &m_standardModel->patches();
    // Only the standard set is held back; a report from another pane during the load still goes
    // through.
    if (m_standardReportHeld && standard)
        return;
    // A standard target is compared under the condition of its colours (emissive for the Tintgrid
    // target, the printing condition's for a printed chart); any other set under its own.
    m_model->setReferencePatches(patchSetName, patches, standard ? m_standardModel->measurementCondition() : -1);
    // Display and projector QA share this page, so both measurement steps are reset, whichever
    // workflow is current.
    emit sgWorkflowStepSetGreen(StepDisplayQAMeasurement, false);
    emit sgWorkflowStepSetGreen(StepProjectorQAMeasurement, false);
}

void DisplayQAReferenceView::onReferencePatchesUpdated()
{
    if (!m_model)
        return;
    emit sgUpdateMetaInfo(QString::number(m_model->referencePatches().size()));
}

// Builds a measured colour for each patch from its target values, so that a set defined by targets
// can serve as a reference and be saved, which needs measured values.
void DisplayQAReferenceView::takeLabTargets(BasePatchSetModel* model, bool withSpectral)
{
    for (KvCT::Patch& patch : model->patches()) {
        auto* measured = new KvCT::MeasuredColorValue(2, nullptr);
        KvCT::ColorValue* target = nullptr;
        // Cloned, so that the measured colour and the patch's target do not share one object.
        if (patch.targetColorValue(KV_CS_LAB, target) && target)
            measured->addColorValue(target->clone());
        // target may still point to the Lab value from above. The return value is tested first, so
        // a patch without a spectrum does not get its Lab value added a second time.
        if (withSpectral && patch.targetColorValue(KV_CS_SPECTRAL, target) && target)
            measured->addColorValue(target->clone());
        // A patch with neither value keeps the measured colour it had, and the unused object is
        // deleted here because nothing else holds it.
        if (measured->colorValueCount() > 0)
            patch.setMeasuredColor(measured);
        else
            delete measured;
    }
    // Called directly and with a list other than the standard one, so the set is compared under
    // its own condition (-1).
    onPatchesChanged(model->patchSetName(), model->patches());
}

void DisplayQAReferenceView::onSpotPatchesChanged()
{
    if (!hasModels())
        return;
    // Spot colours take their spectrum along where they have one; image patches take only Lab.
    takeLabTargets(m_spotModel, true);
}

void DisplayQAReferenceView::onImagePatchesChanged()
{
    if (!hasModels())
        return;
    takeLabTargets(m_imageModel, false);
}

// --- choices -------------------------------------------------------------------------------------

void DisplayQAReferenceView::on__patchSetTypeComboBox_currentIndexChanged(int patchSetType)
{
    if (!hasModels())
        return;
    // Stored before anything else, because the standard loads read it to decide whether their
    // report is held back.
    m_model->setPatchSetType(patchSetType);
    // Going back to a type makes the patches already in its pane the reference again; nothing is
    // reloaded.
    switch (patchSetType) {
    case 0: onPatchesChanged(m_standardModel->patchSetName(), m_standardModel->patches()); break;
    case 1: onPatchesChanged(m_spotModel->patchSetName(), m_spotModel->patches()); break;
    case 2: onPatchesChanged(m_imageModel->patchSetName(), m_imageModel->patches()); break;
    default: break;   // the custom set already is the reference
    }
    _standardWidget->setVisible(patchSetType == 0);
    // The custom entry exists only while it is the type shown. Leaving it removes the entry, and
    // the next dropped file adds it again.
    if (patchSetType != 3) {
        const int custom = _patchSetTypeComboBox->findText(kCustomItem, Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (custom >= 0) {
            // Keeps the removal from entering this slot again through currentIndexChanged.
            const QSignalBlocker quiet(_patchSetTypeComboBox);
            _patchSetTypeComboBox->removeItem(custom);
        }
    }
    // A box without a selection reports -1, which leaves the page as it is.
    if (patchSetType >= 0 && patchSetType < _stackWidget->count())
        _stackWidget->setCurrentIndex(patchSetType);
}

void DisplayQAReferenceView::on__standardComboBox_activated(int index)
{
    // The index is kept in a member and not passed to the timer: if 1 and then 2 are asked for
    // before the timer fires, both loads use 2.
    m_standardIndex = index;
    // The short delay lets the calling slot finish first, including the profile paths and signals
    // it still has to set and send. With this as context, the call is dropped if the page is gone
    // by then.
    QTimer::singleShot(1, this, &DisplayQAReferenceView::loadStandardFile);
}

void DisplayQAReferenceView::loadStandardFile()
{
    if (!hasModels())
        return;
    bool hasReferences = false;
    bool loaded = false;
    {
        // The block ends the wait cursor before a message box can appear below.
        OverrideCursor wait(Qt::WaitCursor);
        // The load was asked for while "Standard" was the type. When another reference has been
        // chosen since (a file dropped or sent from the asset tree right after the display was
        // chosen, another type picked), the standard pane still gets its patches, but they do not
        // replace that later choice: the type shown stays the reference measured against.
        m_standardReportHeld = m_model->patchSetType() != 0;
        loaded = m_standardModel->loadStandardPatchSet(m_standardIndex, hasReferences);
        // Released right after the load, so that later changes in the standard pane reach the
        // reference again.
        m_standardReportHeld = false;
    }
    // Emptied even when the load failed, so the entries of the previous standard do not stay on
    // offer.
    _referencesComboBox->clear();
    _lblReferences->setVisible(hasReferences);
    _referencesComboBox->setVisible(hasReferences);
    // A standard without a reference list (the Tintgrid target) becomes the reference through the
    // standard pane's report once its patches are built. A printed-chart standard lists the
    // reference printing conditions and takes its colours from the first.
    if (hasReferences && !loaded && !m_standardModel->loadFailure().isEmpty()) {
        showWarningMessage(QApplication::activeWindow(), Customization::instance()->applicationName(),
                           m_standardModel->loadFailure(), QMessageBox::Ok, QMessageBox::Ok);
    }
    if (!hasReferences || !loaded)
        return;
    // The standard's reference printing conditions in their list order, each offered when the
    // workspace holds it for this chart and greyed with why not otherwise, then its other
    // references; the reference chosen before stays chosen while the list offers it.
    auto* items = qobject_cast<QStandardItemModel*>(_referencesComboBox->model());
    // -1 stands for none. With row 0 greyed and "A" and "B" offered in rows 1 and 2, first is 1;
    // if "B" was the reference before, kept is 2 and wins, and if it was "C", kept stays -1 and
    // row 1 is taken.
    int kept = -1;
    int first = -1;
    for (const DisplayStandardPatchSetModel::ReferenceChoice& choice :
         m_standardModel->referenceChoices(m_standardIndex)) {
        // The count before adding is the index the new entry gets.
        const int row = _referencesComboBox->count();
        if (choice.offered()) {
            _referencesComboBox->addItem(choice.name, choice.name);
            first = first < 0 ? row : first;
            kept = kept < 0 && choice.name == m_referenceName ? row : kept;
            continue;
        }
        // The two-argument arg() fills both places in one pass, so a "%2" inside the name is not
        // replaced by the note.
        _referencesComboBox->addItem(tr("%1 (%2)").arg(choice.name, choice.note), QString());
        _referencesComboBox->setItemData(row, choice.reason, Qt::ToolTipRole);
        // A combo box has a QStandardItemModel by default; with another model the cast gives null
        // and the row is simply not greyed.
        if (QStandardItem* item = items ? items->item(row) : nullptr)
            item->setEnabled(false);
    }
    // The greyed conditions say why: the list opens wide enough to read them whole.
    QAbstractItemView* list = _referencesComboBox->view();
    // The widest entry plus the frame on both sides: 300 pixels of text with a frame of 1 gives
    // 302.
    list->setMinimumWidth(list->sizeHintForColumn(0) + 2 * list->frameWidth());
    const int chosen = kept >= 0 ? kept : first;
    // With nothing on offer this is -1: the box shows no entry and no reference is loaded.
    _referencesComboBox->setCurrentIndex(chosen);
    if (chosen >= 0)
        on__referencesComboBox_activated(_referencesComboBox->itemText(chosen));
}

void DisplayQAReferenceView::on__referencesComboBox_activated(const QString& fileName)
{
    if (!hasModels())
        return;
    bool loaded = false;
    {
        OverrideCursor wait(Qt::WaitCursor);
        // The same hold as in loadStandardFile: with another type shown, the colours go to the
        // standard pane but do not replace the set in use.
        m_standardReportHeld = m_model->patchSetType() != 0;
        loaded = m_standardModel->loadReferenceFile(fileName);
        m_standardReportHeld = false;
    }
    if (loaded) {
        // Changed only on success, so after a failure it still names the last reference loaded.
        // loadStandardFile also uses it to find that reference in a new list.
        m_referenceName = fileName;
        emit sgReferenceFileSelected(fileName + kMeasurementExtension);
        return;
    }
    // The reference shown stays, and the list says which it is.
    const int shown = _referencesComboBox->findText(m_referenceName, Qt::MatchExactly | Qt::MatchCaseSensitive);
    // If "A" was loaded and "B" fails, the box goes back to "A". Setting the index does not emit
    // activated, so "A" is not loaded again.
    if (shown >= 0)
        _referencesComboBox->setCurrentIndex(shown);
    // A reference the reader could not read: its message (the file, why) follows.
    const QString why = m_standardModel->loadFailure();
    showInformationMessage(QApplication::activeWindow(), tr("Error"),
                           tr("Cannot accept data set.") + (why.isEmpty() ? QString() : QStringLiteral("\n\n") + why),
                           QMessageBox::Ok, QMessageBox::Ok);
}

void DisplayQAReferenceView::on_multipleDisplayWidget_displaySelected(const DisplayInfo& di)
{
    if (!hasModels())
        return;
    // False means the same display and profile as before, and the finished measurement keeps its
    // green. On true, onUpdateView has already run, but the load it asked for waits on its timer
    // and so finds the profile paths set below.
    if (!m_model->selectDisplay(di.displayName, di.displayId))
        return;
    emit sgWorkflowStepSetGreen(StepDisplayQAMeasurement, false);
    emit sgWorkflowStepSetGreen(StepProjectorQAMeasurement, false);
    const QString profile = m_model->activeProfilePath();
    for (BasePatchSetModel* model : {static_cast<BasePatchSetModel*>(m_standardModel),
                                     static_cast<BasePatchSetModel*>(m_spotModel),
                                     static_cast<BasePatchSetModel*>(m_imageModel),
                                     static_cast<BasePatchSetModel*>(m_customModel)})
        model->setTargetColorProfilePath(profile);
    // Sent empty because the earlier choice no longer holds; a reference loaded later from the
    // list sends its own name.
    emit sgReferenceFileSelected(QString());
}

void DisplayQAReferenceView::onUpdateView(bool canQA)
{
    if (!hasModels())
        return;
    const QString fileName = m_model->activeProfileFileName();
    const QString name = fileName.isEmpty() ? tr("(No active profile)") : fileName;
    // Only the last suffix is cut off: "Office.left.icc" gives "Office.left". The placeholder text
    // is no file name and is used as it stands.
    const QString heading = fileName.isEmpty() ? name : QFileInfo(fileName).completeBaseName();
    displayProfileLabel->setText(name);
    m_model->setMeasurementName(heading);
    displayQAReferenceTitleLabel->setText(heading);
    // A profile that does not qualify greys the choices but does not end the method; the standard
    // is still loaded below.
    _standardWidget->setEnabled(canQA);
    _patchSetTypeWidget->setEnabled(canQA);
    _referencesComboBox->setEnabled(canQA);
    // Another type keeps its patches as the reference, so the standard controls are hidden and no
    // load is started.
    if (m_model->patchSetType() != 0) {
        _standardWidget->hide();
        return;
    }
    _standardWidget->show();
    _standardComboBox->setCurrentIndex(m_standardIndex);
    const QString mini = QString::fromUtf8("Torvane Tintgrid\u00ae Classic Mini");
    // This slot runs again for each new display, so the entry is added only while it is not in the
    // list yet.
    if (_standardComboBox->findText(mini, Qt::MatchExactly | Qt::MatchCaseSensitive) < 0
        && Customization::instance()->offersTintgridClassicMiniReference())
        _standardComboBox->addItem(mini);
    // The standard is built for the display's profile as it is now.
    if (m_standardModel->targetColorProfilePath() != m_model->activeProfilePath())
        m_standardModel->setTargetColorProfilePath(m_model->activeProfilePath());
    on__standardComboBox_activated(m_standardIndex);
}

void DisplayQAReferenceView::onWorkflowChanged(eWorkflowType)
{
    if (!hasModels())
        return;
    emit sgWorkflowStepSetGreen(StepDisplayQAMeasurement, false);
    emit sgWorkflowStepSetGreen(StepProjectorQAMeasurement, false);
    // Emptied before the type goes back to standard, so that the standard set is the last one
    // taken over, whatever these two report.
    m_imageModel->clearPatches(true);
    m_spotModel->clearPatches(true);
    m_standardModel->resetStandard();
    // Read after the reset, so the box and the load below start from the standard the model has
    // gone back to.
    m_standardIndex = m_standardModel->standardPatchSetType();
    // Setting an index that is already current emits nothing, so at 0 the slot is called by hand.
    // Coming from another type, the signal does it, and a custom entry is removed on the way.
    if (_patchSetTypeComboBox->currentIndex() != 0)
        _patchSetTypeComboBox->setCurrentIndex(0);
    else
        on__patchSetTypeComboBox_currentIndexChanged(0);
    _standardComboBox->setCurrentIndex(m_standardIndex);
    on__standardComboBox_activated(m_standardIndex);
    emit sgReferenceFileSelected(QString());
}

// --- files ---------------------------------------------------------------------------------------

void DisplayQAReferenceView::onMeasurementDropped(const QString& fullfilePath)
{
    eWorkflowStep referenceStep, measurementStep;
    if (!hasModels() || !referenceSteps(CurrentWorkflow::type(), referenceStep, measurementStep))
        return;
    emit sgAnimateUpdate(referenceStep);
    emit sgAnimateUpdate(measurementStep);
    QString destination = WorkspaceUtilities::displayQAReferenceMeasurementsFolder();
    // A failed copy only skips the rebuild of the asset view; the file is loaded from its original
    // path either way.
    if (WorkspaceUtilities::copyIntoAssets(destination, fullfilePath))
        emit sgRebuildAssetView(CurrentWorkflow::type());
    // A file that cannot be loaded leaves the type and the step colours as they were.
    if (!m_customView->loadDroppedMeasurement(fullfilePath))
        return;
    // Three entries mean the custom one is not there yet. Added as the fourth it gets index 3, the
    // page of the custom pane.
    if (_patchSetTypeComboBox->count() == 3)
        _patchSetTypeComboBox->addItem(kCustomItem);
    // The type slot then stores type 3 and shows the pane without taking patches over. If the
    // custom type is already shown the index does not change and the slot does not run.
    _patchSetTypeComboBox->setCurrentIndex(
        _patchSetTypeComboBox->findText(kCustomItem, Qt::MatchExactly | Qt::MatchCaseSensitive));
    emit sgWorkflowStepSetGreen(referenceStep, true);
    emit sgWorkflowStepSetGreen(measurementStep, false);
    emit sgReferenceFileSelected(QFileInfo(fullfilePath).fileName());
}

void DisplayQAReferenceView::onImportButtonPressed(eWorkflowStep workflowStep)
{
    // A request for another step is ignored here; one that arrives while neither QA workflow is
    // current is dropped by the next test.
    if (workflowStep != StepDisplayQAReference && workflowStep != StepProjectorQAReference)
        return;
    eWorkflowStep referenceStep, measurementStep;
    if (!referenceSteps(CurrentWorkflow::type(), referenceStep, measurementStep))
        return;
    const QString file = QFileDialog::getOpenFileName(this, tr("Select Reference File"),
                                                      WorkspaceUtilities::displayQAReferenceMeasurementsFolder(),
                                                      tr("Reference Files (*%1)").arg(kMeasurementExtension));
    // An empty name means the dialog was cancelled. A chosen file goes the same way as a dropped
    // one, including the copy into the assets.
    if (!file.isEmpty())
        onMeasurementDropped(file);
}

void DisplayQAReferenceView::onSaveButtonPressed(eWorkflowStep workflowStep)
{
    if ((workflowStep != StepDisplayQAReference && workflowStep != StepProjectorQAReference) || !m_model)
        return;
    const QString suggested =
        QDir(WorkspaceUtilities::displayQAReferenceMeasurementsFolder()).filePath(m_model->referenceName() + kMeasurementExtension);
    const QString path = QFileDialog::getSaveFileName(this, tr("Save Reference File"), suggested,
                                                      tr("Reference files (*%1)").arg(kMeasurementExtension));
    // baseName() is the part before the first dot, so a bare ".mxf" has none and is treated like a
    // cancelled dialog.
    if (path.isEmpty() || QFileInfo(path).baseName().isEmpty())
        return;
    // The wait cursor covers only the save, not the message that may follow.
    const bool saved = underWaitCursor([&] { return m_model->saveReferenceFile(path); });
    if (saved)
        emit sgRebuildAssetView(CurrentWorkflow::type());
    else
        showInformationMessage(QApplication::activeWindow(), tr("Error"), tr("Unable to save the reference data."),
                               QMessageBox::Ok, QMessageBox::Ok);
}

void DisplayQAReferenceView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Without reference patches the display selector is brought up, since choosing a display is
    // what starts the loading of a standard.
    if (m_model && m_model->referencePatches().isEmpty())
        multipleDisplayWidget->show();
}
