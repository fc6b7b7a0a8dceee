/*
 * Builds the patch-set page and keeps the shared measurement record, the source models with their
 * panes, and the totals in step. Data flows in two directions: refreshSourceViews carries the
 * record into the source models after a load or size change, and storeSourcePatches writes spot
 * and image patches back after an edit. The m_busy flag keeps the first from setting off the
 * second. Both paths end in updateStepState, which reports the measurement step and the totals.
 * Lists 0 to 3 stand for default, optimisation, spot-colour and image patches throughout.
 */
#include "DisplayPatchSetView.h"

#include "BasePatchSetModel.h"
#include "CorvexSDKWrapper.h"
#include "Customization.h"
#include "DisplayPatchSetModel.h"
#include "GenericPatchSetView.h"
#include "ImagePatchSetModel.h"
#include "ImagePatchSetView.h"
#include "MessageBoxes.h"
#include "OverrideCursor.h"
#include "PageBoxes.h"
#include "PatchVec.h"
#include "ReflectionContainerWidget.h"
#include "SpotColorPatchSetModel.h"
#include "SpotColorPatchSetView.h"
#include "WaitCursorCall.h"
#include "WorkflowModel.h"
#include "WorkspaceUtilities.h"
#include "ResourcePictures.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

const QString kPatchSetExtension = QStringLiteral(".dptf");
constexpr int kPatchSetStep = 18;
constexpr int kMeasurementStep = 19;

// Takes pointers because an initializer list cannot hold references. The order of the arguments is
// the order of the patches: lists of 40, 35 and 5 give 80 patches, with the last five at positions
// 75 to 79.
PatchList_t joined(std::initializer_list<const PatchList_t*> lists)
{
    PatchList_t out;
    for (const PatchList_t* list : lists)
        out.append(*list);
    return out;
}

// Like the other helpers here, this returns a widget without a parent. The caller has to put it
// into a layout; the widget on which that layout is installed then becomes its owner.
QFrame* sunkenLine(const QString& name)
{
    auto* line = new QFrame;
    line->setObjectName(name);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setStyleSheet(QStringLiteral("imageline"));
    return line;
}

// helpKey goes into the What's This field as a key such as "displaypatchset", not as readable
// help. Mouse tracking lets move events arrive while no button is held.
QPushButton* sectionButton(const QString& name, const QString& text, const QString& helpKey)
{
    auto* button = new QPushButton(text);
    button->setObjectName(name);
    button->setStyleSheet(QStringLiteral("expandablebutton"));
    button->setFlat(true);
    button->setWhatsThis(helpKey);
    button->setMouseTracking(true);
    return button;
}

QLabel* countLabel(const QString& name, const QString& text, const QString& helpKey)
{
    auto* label = new QLabel(text);
    label->setObjectName(name);
    label->setWhatsThis(helpKey);
    label->setMouseTracking(true);
    return label;
}

// The disabled picture is registered separately, so Qt uses it instead of deriving a greyed one
// from the normal picture.
QPushButton* sourceButton(const QString& name, const QString& tag, const QString& toolTip, const QString& icon,
                          const QString& disabledIcon)
{
    auto* button = new QPushButton;
    button->setObjectName(name);
    button->setStyleSheet(tag);
    button->setFlat(true);
    button->setCheckable(true);
    button->setToolTip(toolTip);
    QIcon pictures;
    addPicture(pictures, icon, QIcon::Normal);
    addPicture(pictures, disabledIcon, QIcon::Disabled);
    button->setIcon(pictures);
    return button;
}

} // namespace

DisplayPatchSetView::DisplayPatchSetView(DisplayPatchSetModel* model, CxfWrapper* cxf, QWidget* parent)
    : QWidget(parent), m_model(model), m_cxf(cxf)
{
    // Has to come first, since the rest of the constructor works on the widgets made there.
    setupForm();
    // The rows carry no data, so a choice is turned back into a size by its text alone. They must
    // therefore come from the same table that patchSetSizeOfName searches.
    for (const QString& name : patchSetSizeNames())
        _defaultOptimizationPatchesComboBox->addItem(name, QVariant());
    // An explicit hide() keeps these three hidden when the page itself is shown later.
    displayProfileLabel->hide();
    _currentDisplayProfileLabel->hide();
    lineProfileName->hide();
    // Must run before the lists are joined below: for the first page on a model, this call fills
    // lists 0 and 1.
    m_model->prepareForPage();
    const QPixmap icon(QStringLiteral(":/IconPatchSet.png"));
    lblDisplayPatchSetIcon->setPixmap(icon);
    // With no picture the label is hidden, so that it leaves no empty square of 32 by 32 beside
    // the title.
    lblDisplayPatchSetIcon->setVisible(!icon.isNull());

    m_combinedModel = new BasePatchSetModel;
    m_combinedModel->setParent(this);
    m_combinedModel->setPatches(joined({&m_model->patches(0), &m_model->patches(1)}), m_model->title());
    m_combinedView = new GenericPatchSetView(m_combinedModel, this);
    // The insert positions are the page numbers which the source buttons pass to selectSource: 0
    // all, 1 default, 2 spot colours, 3 image. Moving a pane means changing its button's slot as
    // well.
    _stackWidget->insertWidget(0, m_combinedView);
    m_defaultModel = new BasePatchSetModel;
    m_defaultModel->setParent(this);
    m_defaultModel->setPatches(joined({&m_model->patches(0), &m_model->patches(1)}), QString());
    m_defaultView = new GenericPatchSetView(m_defaultModel, this);
    _stackWidget->insertWidget(1, m_defaultView);
    m_spotModel = new SpotColorPatchSetModel(m_cxf);
    m_spotModel->setParent(this);
    m_spotView = new SpotColorPatchSetView(m_spotModel, this);
    _stackWidget->insertWidget(2, m_spotView);
    m_imageModel = new ImagePatchSetModel;
    m_imageModel->setParent(this);
    m_imageView = new ImagePatchSetView(m_imageModel, this);
    _stackWidget->insertWidget(3, m_imageView);
    _stackWidget->setCurrentIndex(0);
    _reflectionContainerWidget->setWidget(_stackWidget);

    // Connected after the models have been given their first patches, so that filling them cannot
    // reach the slots of a half-built page.
    connect(m_model, &DisplayPatchSetModel::sgWorkflowChanged, this, &DisplayPatchSetView::onWorkflowChanged);
    connect(m_model, &DisplayPatchSetModel::sgSetPageTitle, this, &DisplayPatchSetView::onSetPageTitle);
    connect(m_defaultModel, &BasePatchSetModel::sgPatchesLoaded, this, &DisplayPatchSetView::onIterativePatchesLoaded);
    // The combined model is left out because its patches are derived from the others.
    // storeSourcePatches sets it without m_busy, so a change signal from it could start the whole
    // round again. The casts give the braced list the single element type that it needs.
    for (BasePatchSetModel* source : {static_cast<BasePatchSetModel*>(m_defaultModel),
                                      static_cast<BasePatchSetModel*>(m_spotModel),
                                      static_cast<BasePatchSetModel*>(m_imageModel)})
        connect(source, &BasePatchSetModel::sgPatchesChanged, this, &DisplayPatchSetView::onIterativePatchesChanged);
}

// This body runs before QObject deletes the remaining children. A pane deleted here takes itself
// out of its parent's list, so it is not deleted a second time.
DisplayPatchSetView::~DisplayPatchSetView()
{
    // The panes go before the models they draw, which go with the page.
    delete m_combinedView;
    delete m_defaultView;
    delete m_spotView;
    delete m_imageView;
}

SpotColorPatchSetModel* DisplayPatchSetView::spotColorModel() const
{
    return m_spotModel.data();
}

ImagePatchSetModel* DisplayPatchSetView::imageModel() const
{
    return m_imageModel.data();
}

BasePatchSetModel* DisplayPatchSetView::combinedModel() const
{
    return m_combinedModel.data();
}

// The slots ask this before they touch a model, so with any of the five pointers null they do
// nothing.
bool DisplayPatchSetView::hasModels() const
{
    return m_model && m_combinedModel && m_defaultModel && m_spotModel && m_imageModel;
}

void DisplayPatchSetView::setupForm()
{
    setObjectName(QStringLiteral("DisplayPatchSetForm"));
    setWindowTitle(tr("Form"));
    setStyleSheet(QStringLiteral("setuppage"));
    setMouseTracking(true);
    auto* pageLayout = new QHBoxLayout(this);

    _controlWidget = new QWidget;
    _controlWidget->setObjectName(QStringLiteral("_controlWidget"));
    _controlWidget->setMinimumWidth(260);
    _controlWidget->setMaximumWidth(320);
    auto* left = new QVBoxLayout(_controlWidget);
    auto* titleRow = new QHBoxLayout;
    lblDisplayPatchSetIcon = new QLabel;
    lblDisplayPatchSetIcon->setObjectName(QStringLiteral("lblDisplayPatchSetIcon"));
    lblDisplayPatchSetIcon->setScaledContents(true);
    lblDisplayPatchSetIcon->setFixedSize(32, 32);
    displayPatchSetTitleLabel = new QLabel(tr("Default Patch Set"));
    displayPatchSetTitleLabel->setObjectName(QStringLiteral("displayPatchSetTitleLabel"));
    displayPatchSetTitleLabel->setStyleSheet(QStringLiteral("headline"));
    titleRow->addWidget(lblDisplayPatchSetIcon);
    titleRow->addWidget(displayPatchSetTitleLabel, 1);
    left->addLayout(titleRow);
    lineProfileName = sunkenLine(QStringLiteral("lineProfileName"));
    left->addWidget(lineProfileName);
    _currentDisplayProfileLabel = countLabel(QStringLiteral("_currentDisplayProfileLabel"),
                                             tr("Current display profile:"), QStringLiteral("currentdisplayprofile"));
    displayProfileLabel =
        countLabel(QStringLiteral("displayProfileLabel"), tr("Default profile name"), QStringLiteral("currentdisplayprofile"));
    left->addWidget(_currentDisplayProfileLabel);
    left->addWidget(displayProfileLabel);
    left->addWidget(sunkenLine(QStringLiteral("lineInkSetup_2")));

    auto* defaultRow = new QHBoxLayout;
    defaultPatchesBtn = sectionButton(QStringLiteral("defaultPatchesBtn"), tr("Default Patches"), QStringLiteral("displaypatchset"));
    defaultPatchesBtn->setCheckable(true);
    // The button starts checked and the size row starts shown, so the two agree before the first
    // click.
    defaultPatchesBtn->setChecked(true);
    // Not the folding sections' icon (foldingSectionIcon): this button shows the open arrow while it
    // is off and the closed one while on, as it always has.
    QIcon expander;
    addPicture(expander, QStringLiteral(":/Expert close.png"), QIcon::Normal, QIcon::On);
    addPicture(expander, QStringLiteral(":/Expert open.png"), QIcon::Normal, QIcon::Off);
    defaultPatchesBtn->setIcon(expander);
    // updateCounts writes the current total over this text at each show of the page and after each
    // change.
    _defaultOptimizationPatchesLabel =
        countLabel(QStringLiteral("_defaultOptimizationPatchesLabel"), QStringLiteral("75"), QStringLiteral("displaypatchset"));
    defaultRow->addWidget(defaultPatchesBtn);
    defaultRow->addStretch();
    defaultRow->addWidget(_defaultOptimizationPatchesLabel);
    left->addLayout(defaultRow);
    patchesTypeWidget = new QWidget;
    patchesTypeWidget->setObjectName(QStringLiteral("patchesTypeWidget"));
    auto* sizeRow = new QHBoxLayout(patchesTypeWidget);
    auto* sizeLabel = countLabel(QStringLiteral("label_2"), tr("Patch set size:"), QStringLiteral("displaypatchset"));
    sizeLabel->setWordWrap(true);
    _defaultOptimizationPatchesComboBox = new QComboBox;
    _defaultOptimizationPatchesComboBox->setObjectName(QStringLiteral("_defaultOptimizationPatchesComboBox"));
    _defaultOptimizationPatchesComboBox->setWhatsThis(QStringLiteral("displaypatchset"));
    sizeRow->addWidget(sizeLabel);
    sizeRow->addWidget(_defaultOptimizationPatchesComboBox, 1);
    left->addWidget(patchesTypeWidget);
    left->addWidget(sunkenLine(QStringLiteral("lineInkSetup_3")));

    auto* spotRow = new QHBoxLayout;
    spotRow->addWidget(sectionButton(QStringLiteral("pushButton_2"), tr("Patches from spot colors"),
                                     QStringLiteral("displaypatchesfromspotcolors")));
    spotRow->addStretch();
    _lblSpotColorTotal = countLabel(QStringLiteral("_lblSpotColorTotal"), QStringLiteral("0"),
                                    QStringLiteral("displaypatchesfromspotcolors"));
    spotRow->addWidget(_lblSpotColorTotal);
    left->addLayout(spotRow);
    left->addWidget(sunkenLine(QStringLiteral("lineInkSetup_4")));
    auto* imageRow = new QHBoxLayout;
    imageRow->addWidget(
        sectionButton(QStringLiteral("pushButton_3"), tr("Patches from Image"), QStringLiteral("patchesfromimage")));
    imageRow->addStretch();
    _lblImageColorTotal =
        countLabel(QStringLiteral("_lblImageColorTotal"), QStringLiteral("0"), QStringLiteral("patchesfromimage"));
    imageRow->addWidget(_lblImageColorTotal);
    left->addLayout(imageRow);
    left->addStretch();
    pageLayout->addWidget(_controlWidget);

    auto* chart = new QWidget;
    chart->setObjectName(QStringLiteral("_colorChartWidget"));
    chart->setStyleSheet(QStringLiteral("n_color_flat"));
    auto* right = new QVBoxLayout(chart);
    right->setSpacing(0);
    auto* selector = new QWidget;
    selector->setObjectName(QStringLiteral("_selectorWidget"));
    selector->setStyleSheet(QStringLiteral("minititlebar"));
    auto* selectorRow = new QHBoxLayout(selector);
    selectorRow->setContentsMargins(0, 0, 0, 0);
    selectorRow->setSpacing(0);
    _allBtn = sourceButton(QStringLiteral("_allBtn"), QStringLiteral("minibutton_left"), tr("All patches."),
                           QStringLiteral(":/IconAllPatches_20x11.png"), QStringLiteral(":/IconAllPatchesDisabled_20x11.png"));
    // Matches page 0, which the constructor selects in the stack.
    _allBtn->setChecked(true);
    _genBtn = sourceButton(QStringLiteral("_genBtn"), QStringLiteral("minibutton_center"), tr("Default optimization patches"),
                           QStringLiteral(":/IconGenPatches_15x11.png"), QStringLiteral(":/IconGenPatchesDisabled_15x11.png"));
    _spotBtn = sourceButton(QStringLiteral("_spotBtn"), QStringLiteral("minibutton_center"), tr("Load spot color patches."),
                            QStringLiteral(":/IconSpotColors_9x13.png"), QStringLiteral(":/IconSpotColorsDisabled_9x13.png"));
    _imgBtn = sourceButton(QStringLiteral("_imgBtn"), QStringLiteral("minibutton_right"), tr("Extract patches from an image."),
                           QStringLiteral(":/Icon_Image.png"), QStringLiteral(":/Icon_ImageDisabled_24x16.png"));
    // A button group is exclusive by default: checking one source button releases the others, and
    // a click on the checked one leaves it checked.
    buttonGroup = new QButtonGroup(this);
    buttonGroup->setObjectName(QStringLiteral("buttonGroup"));
    selectorRow->addStretch();
    for (QPushButton* button : {_allBtn, _genBtn, _spotBtn, _imgBtn}) {
        buttonGroup->addButton(button);
        selectorRow->addWidget(button);
    }
    selectorRow->addStretch();
    right->addWidget(selector);
    auto* display = new QWidget;
    display->setObjectName(QStringLiteral("_displayWidget"));
    display->setStyleSheet(QStringLiteral("miniframe"));
    auto* displayLayout = new QVBoxLayout(display);
    displayLayout->setContentsMargins(0, 0, 0, 0);
    _reflectionContainerWidget = new ReflectionContainerWidget(display);
    _reflectionContainerWidget->setObjectName(QStringLiteral("_reflectionContainerWidget"));
    _reflectionContainerWidget->setStyleSheet(QStringLiteral("miniframe"));
    displayLayout->addWidget(_reflectionContainerWidget);
    // Has no parent yet. The constructor inserts the four panes and then hands the stack to the
    // reflection container.
    _stackWidget = new QStackedWidget;
    _stackWidget->setObjectName(QStringLiteral("_stackWidget"));
    right->addWidget(display, 1);
    pageLayout->addWidget(chart, 1);

    // Connected by hand. The slot names also fit the pattern that QMetaObject::connectSlotsByName
    // looks for, so calling that as well could run a slot twice for one click.
    connect(_allBtn, &QPushButton::clicked, this, &DisplayPatchSetView::on__allBtn_clicked);
    connect(_genBtn, &QPushButton::clicked, this, &DisplayPatchSetView::on__genBtn_clicked);
    connect(_spotBtn, &QPushButton::clicked, this, &DisplayPatchSetView::on__spotBtn_clicked);
    connect(_imgBtn, &QPushButton::clicked, this, &DisplayPatchSetView::on__imgBtn_clicked);
    connect(defaultPatchesBtn, &QPushButton::clicked, this, &DisplayPatchSetView::on_defaultPatchesBtn_clicked);
    // activated is sent for a choice by the user, not for setCurrentIndex. updateCounts can thus
    // set the row without building the patch set anew. QOverload picks the variant that passes the
    // text.
    connect(_defaultOptimizationPatchesComboBox, QOverload<const QString&>::of(&QComboBox::activated), this,
            &DisplayPatchSetView::on__defaultOptimizationPatchesComboBox_activated);
}

// Carries the record into the panes' models, the opposite way to storeSourcePatches. Call it after
// the record has changed as a whole; unsaved edits in the source models are replaced.
void DisplayPatchSetView::refreshSourceViews()
{
    if (!hasModels())
        return;
    // While this is set, onIterativePatchesLoaded and onIterativePatchesChanged return at once.
    // Otherwise a change signal from a model being filled would reset the very lists being read
    // here.
    m_busy = true;
    m_defaultModel->setPatches(joined({&m_model->patches(0), &m_model->patches(1)}), m_model->title());
    m_spotModel->setPatches(m_model->patches(2), m_model->title());
    m_imageModel->replacePatches(m_model->patches(3));
    m_imageModel->setImageFile(m_model->extractedImageFilePath());
    m_combinedModel->setPatches(
        joined({&m_model->patches(0), &m_model->patches(1), &m_model->patches(2), &m_model->patches(3)}), QString());
    m_busy = false;
}

// Carries the spot and image patches from their models into lists 2 and 3. Lists 0 and 1 are not
// written, since the engine's previews supply them.
void DisplayPatchSetView::storeSourcePatches()
{
    if (!hasModels())
        return;
    PatchList_t& spots = m_spotModel->patches();
    // Done before list 2 is set, so that no old reading travels into the record with the patches.
    // It works through the address of the source model's own list, so the readings go there too.
    // The image patches are treated the same way.
    KvCT::PatchVec(&spots).clearMeasurements();
    m_model->setPatches(2, spots);
    PatchList_t& images = m_imageModel->patches();
    KvCT::PatchVec(&images).clearMeasurements();
    m_model->setPatches(3, images);
    m_model->setExtractedImageFilePath(m_imageModel->imageFile());
    // Rebuilt last, because it reads lists 2 and 3 back from the record.
    m_combinedModel->setPatches(
        joined({&m_model->patches(0), &m_model->patches(1), &m_model->patches(2), &m_model->patches(3)}), m_model->title());
}

void DisplayPatchSetView::updateCounts()
{
    if (!hasModels())
        return;
    // Looks the size up by name: 1 gives "Medium", whose row is then selected. An index outside
    // the table gives an empty name, which matches no row, so findText returns -1 and row 0 is
    // taken.
    const int index = _defaultOptimizationPatchesComboBox->findText(patchSetSizeName(m_model->patchSetSize()),
                                                                   Qt::MatchExactly | Qt::MatchCaseSensitive);
    _defaultOptimizationPatchesComboBox->setCurrentIndex(index >= 0 ? index : 0);
    // The default total is read from the record, the other two from the source models; these agree
    // once the lists have been refreshed or stored. With lists of 40 and 35, 5 spot colours and 10
    // image patches, the labels show 75, 5 and 10, and the signal carries "90".
    const int defaults = m_model->patches(0).size() + m_model->patches(1).size();
    const int spots = m_spotModel->patches().size();
    const int images = m_imageModel->patches().size();
    _defaultOptimizationPatchesLabel->setText(QString::number(defaults));
    _lblSpotColorTotal->setText(QString::number(spots));
    _lblImageColorTotal->setText(QString::number(images));
    m_combinedView->onUpdateView();
    emit sgUpdateMetaInfo(QString::number(defaults + spots + images));
}

// Last step after a change of patches. It must follow the update of the record, because the
// measurement step's state is taken from list 0 as it stands now.
void DisplayPatchSetView::updateStepState()
{
    if (!hasModels())
        return;
    emit sgWorkflowStepSetGreen(eWorkflowStep(kMeasurementStep), m_model->isInitialSetMeasured());
    updateCounts();
}

// Runs when the record already holds the new set, so the panes follow the record and nothing is
// written back.
void DisplayPatchSetView::onIterativePatchesLoaded()
{
    if (m_busy || !hasModels())
        return;
    refreshSourceViews();
    updateStepState();
    // A hidden page still takes over the patches but leaves the save button as it is.
    if (isVisible())
        emit sgEnableSaveButton(true);
}

// Runs when a source model was edited, so here the record follows the models.
void DisplayPatchSetView::onIterativePatchesChanged()
{
    if (m_busy || !hasModels())
        return;
    // This order matters: the reset empties lists 2 and 3 along with 0 and 1, and
    // storeSourcePatches then fills them again from the source models. With 5 spot colours, list 2
    // goes from 5 to 0 and back to 5. Swapped, the two calls would lose the user's patches.
    m_model->regeneratePatchSets();
    storeSourcePatches();
    updateStepState();
}

// page must be the position at which the constructor inserted the pane. The stack switches
// whatever checked says; the buttons are touched just when it is true.
void DisplayPatchSetView::selectSource(QPushButton* button, int page, bool checked)
{
    if (checked) {
        for (QPushButton* other : {_allBtn, _genBtn, _spotBtn, _imgBtn})
            other->setChecked(other == button);
    }
    _stackWidget->setCurrentIndex(page);
}

void DisplayPatchSetView::on__allBtn_clicked(bool clicked)
{
    // Brought up to date before the switch, so the pane comes up with the current patches.
    if (clicked)
        m_combinedView->onUpdateView();
    selectSource(_allBtn, 0, clicked);
}

void DisplayPatchSetView::on__genBtn_clicked(bool clicked)
{
    if (clicked)
        m_defaultView->onUpdateView();
    selectSource(_genBtn, 1, clicked);
}

void DisplayPatchSetView::on__spotBtn_clicked(bool clicked)
{
    selectSource(_spotBtn, 2, clicked);
}

void DisplayPatchSetView::on__imgBtn_clicked(bool clicked)
{
    selectSource(_imgBtn, 3, clicked);
}

// Folds the size row in or out; the patch lists and the total beside the button are not affected.
void DisplayPatchSetView::on_defaultPatchesBtn_clicked(bool checked)
{
    patchesTypeWidget->setVisible(checked);
}

void DisplayPatchSetView::on__defaultOptimizationPatchesComboBox_activated(const QString& text)
{
    if (!hasModels())
        return;
    // The result needs no test: after a failure the model still has the old size, and updateCounts
    // moves the combo box back to it. Choosing "Large" while "Small" is set and the previews fail
    // thus shows "Small" again. Lists 2 and 3 are not touched by a size change, so the refresh
    // finds the spot and image patches still there.
    m_model->setPatchSetSize(patchSetSizeOfName(text));
    refreshSourceViews();
    updateStepState();
}

void DisplayPatchSetView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!hasModels())
        return;
    // The display's profile can change while the page is hidden, so the path is fetched anew at
    // each show.
    const QString profile = m_model->targetProfilePath();
    for (BasePatchSetModel* source : {static_cast<BasePatchSetModel*>(m_defaultModel),
                                      static_cast<BasePatchSetModel*>(m_imageModel),
                                      static_cast<BasePatchSetModel*>(m_spotModel)}) {
        // Models that already have this path are skipped, so showing the page again does not set
        // the same profile twice.
        if (source->targetColorProfilePath() != profile)
            source->setTargetColorProfilePath(profile);
    }
    updateCounts();
    m_defaultView->onUpdateView();
    m_combinedView->onUpdateView();
}

void DisplayPatchSetView::onWorkflowChanged(eWorkflowType, bool initData)
{
    if (!hasModels())
        return;
    // With initData false the user's spot and image patches survive the change of workflow, and
    // just the view goes back to all patches.
    if (initData) {
        m_imageModel->clearPatches(true);
        m_spotModel->clearPatches(true);
        emit sgWorkflowStepSetGreen(eWorkflowStep(kMeasurementStep), false);
    }
    // setChecked does not send clicked, so the slot is called directly to update the combined pane
    // and switch to page 0.
    _allBtn->setChecked(true);
    on__allBtn_clicked(true);
}

// The record has been changed from outside the page, so this takes the same path as a finished
// load: from the record into the panes, then the step state and totals.
// onDisplayMeasurementsUpdated does likewise and ignores its argument.
void DisplayPatchSetView::onWorkflowDropped()
{
    onIterativePatchesLoaded();
}

void DisplayPatchSetView::onDisplayMeasurementsUpdated(QString)
{
    onIterativePatchesLoaded();
}

void DisplayPatchSetView::onImportButtonPressed(eWorkflowStep workflowStep)
{
    // The signal carries the step whose button was pressed, so other steps are ignored here, as is
    // any workflow type but 1.
    if (workflowStep != kPatchSetStep || WorkflowModel::currentWorkflowType() != 1)
        return;
    const QString chosen =
        QFileDialog::getOpenFileName(this, tr("Select Patch Set File"), WorkspaceUtilities::displayPatchSetsFolder(),
                                     tr("Patch Set Files (*%1)").arg(kPatchSetExtension));
    // An empty string means that the dialog was cancelled.
    if (!chosen.isEmpty())
        onLoadInDisplayPatchSetPage(chosen);
}

void DisplayPatchSetView::onLoadInDisplayPatchSetPage(QString filePath)
{
    const int workflow = WorkflowModel::currentWorkflowType();
    // An import has already passed the test for workflow type 1, so this matters for calls that
    // arrive another way.
    if (workflow == 10 || workflow == 12)
        return;
    // The ending is compared without regard to case, so "Set.DPTF" is taken. A file with another
    // ending is ignored here without a message.
    if (filePath.endsWith(kPatchSetExtension, Qt::CaseInsensitive))
        onDisplayPatchSetDropped(filePath);
}

void DisplayPatchSetView::onDisplayPatchSetDropped(QString filePath)
{
    QString folder = WorkspaceUtilities::displayPatchSetsFolder();
    // The result decides just whether the asset view is rebuilt; the set is loaded in either case.
    if (WorkspaceUtilities::copyIntoAssets(folder, filePath))
        emit sgRebuildAssetView(WorkflowModel::currentWorkflowType());
    emit sgAnimateUpdate(eWorkflowStep(kPatchSetStep));
    emit sgAnimateUpdate(eWorkflowStep(kMeasurementStep));
    // The load runs while the argument is evaluated, so a warning box has been closed before the
    // step's state goes out. A failed load sends false.
    emit sgWorkflowStepSetGreen(eWorkflowStep(kPatchSetStep), loadPatchSetFile(filePath));
}

void DisplayPatchSetView::warn(const QString& text)
{
    showWarningMessage(QApplication::activeWindow(), Customization::instance()->applicationName(), text,
                       QMessageBox::Ok, QMessageBox::NoButton);
}

bool DisplayPatchSetView::loadPatchSetFile(const QString& path)
{
    if (!hasModels())
        return false;
    bool loaded = false;
    // The message is kept and shown after the inner block, because the wait cursor's object lives
    // until the end of that block and should not cover a box waiting for a click.
    QString failure;
    {
        OverrideCursor wait(Qt::WaitCursor);
        QFile file(path);
        // Opened just to find out whether the file can be read, which separates "unable to open"
        // from "invalid file"; the model reads it by path afterwards.
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
            failure = tr("Unable to open %1 file").arg(path);
        } else {
            file.close();
            // The ending is tested first, so a file with another one never reaches the model.
            if (!path.endsWith(kPatchSetExtension, Qt::CaseInsensitive) || !m_model->loadPatchSet(path))
                failure = tr("Invalid display patch set file");
            else
                loaded = true;
        }
    }
    if (!loaded) {
        warn(failure);
        return false;
    }
    // Reached after success alone. A failed load leaves the record as it was, so the panes still
    // match it.
    onIterativePatchesLoaded();
    return true;
}

void DisplayPatchSetView::onIccProfileDropped(QString profilePath)
{
    if (!PageBoxes::acceptDroppedProfile(profilePath, WorkflowModel::currentColorSpace(),
                                         WorkflowModel::currentWorkflowType()))
        return;
    if (!hasModels())
        return;
    // The wait cursor's call has returned before the warning below can open.
    const bool loaded = underWaitCursor([&] { return m_model->loadPatchSetFromProfile(profilePath); });
    if (loaded)
        onIterativePatchesLoaded();
    else
        warn(tr("Cannot load profile"));
}

void DisplayPatchSetView::onSaveButtonPressed(eWorkflowStep workflowStep)
{
    if (workflowStep != kPatchSetStep || !m_model)
        return;
    // The proposed name comes from the title label: with the first title it is "Default Patch
    // Set.dptf". The three parts are joined as they are, with no separator added.
    const QString proposed =
        WorkspaceUtilities::displayPatchSetsFolder() + displayPatchSetTitleLabel->text() + kPatchSetExtension;
    const QString chosen = QFileDialog::getSaveFileName(this, tr("Save Patch Set File"), proposed,
                                                        tr("Patch Set files (*%1)").arg(kPatchSetExtension));
    // Cancelling gives an empty string. A name such as ".dptf" is turned away too: baseName()
    // stops at the first dot, so nothing is left of it.
    if (chosen.isEmpty() || QFileInfo(chosen).baseName().isEmpty())
        return;
    const bool saved = underWaitCursor([&] { return m_model->savePatchSet(chosen); });
    // A failed save leaves the step's state and the asset view alone.
    if (saved) {
        emit sgWorkflowStepSetGreen(eWorkflowStep(kPatchSetStep), true);
        emit sgRebuildAssetView(WorkflowModel::currentWorkflowType());
    } else {
        showInformationMessage(QApplication::activeWindow(), tr("Error"), tr("Unable to save the patch set data."),
                               QMessageBox::Ok, QMessageBox::NoButton);
    }
}

void DisplayPatchSetView::onSetPageTitle(QString pageTitle)
{
    // When the title comes from the model's own load it is already stored, and just the label
    // changes. A title from elsewhere is written to the model as well, so that later refreshes
    // pass on the same text.
    if (m_model && pageTitle != m_model->title())
        m_model->setTitle(pageTitle);
    displayPatchSetTitleLabel->setText(pageTitle);
}
