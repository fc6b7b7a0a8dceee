/*
 * Shows the chart's patches as grids of colour samples and passes slider, button and drop input on
 * to the model. A control's slot changes the model, and the model's signals come back to the
 * onUpdate slots, which reload the controls and redraw. Refreshes load the sliders with their
 * signals blocked, so that they are not taken for user input. The workflow type and colour space
 * are read from WorkflowModel and decide which sections are visible. While the page is hidden,
 * drawing requests are only noted, and showEvent carries them out.
 */
#include "PatchSetView.h"

#include "ColorChart.h"
#include "ColorChartView.h"
#include "ColorSample.h"
#include "ColorValue.h"
#include "ConfirmationMessage.h"
#include "CorvexSDKWrapper.h"
#include "Customization.h"
#include "DravikStyleSliderWidget.h"
#include "Exception.h"
#include "FileUtilities.h"
#include "HeadsUpHelpWidget.h"
#include "KvGlossyButton.h"
#include "KvShrinkWidget.h"
#include "LabColorValue.h"
#include "LockLabel.h"
#include "Logger.h"
#include "MessageBoxes.h"
#include "OverrideCursor.h"
#include "PatchSetFileDialogs.h"
#include "PatchSetModel.h"
#include "PatchSetScene.h"
#include "ReflectionContainerWidget.h"
#include "ReplaceableFunction.h"
#include "RgbColorValue.h"
#include "SpectralColorValue.h"
#include "TestChartInfo.h"
#include "Utilities.h"
#include "WorkFlow.h"
#include "WorkflowModel.h"
#include "WorkflowSettings.h"
#include "WorkspaceUtilities.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QGraphicsPixmapItem>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QStackedWidget>
#include <QUrl>

#include <cmath>
#include <utility>

using namespace KvCT;

namespace {

// Both helpers ask WorkflowModel on each call and cache nothing, so a slot that needs one
// consistent value for its whole run keeps it in a local.
eWorkflowType type() { return WorkflowModel::currentWorkflowType(); }
int colorSpace() { return WorkflowModel::currentColorSpace(); }

// With this default the help overlay opens only while m_helpPending is set; see
// onHelpButtonClicked.
std::function<bool()> realHelpModeQuery()
{
    return [] { return false; };
}

using ReplaceableHelpModeQuery =
    ReplaceableFunction<std::function<bool()>, &PatchSetView::setHelpModeQuery, &realHelpModeQuery>;

// This page's open dialog writes no chosen filter back.
PatchSetView::OpenFileDialog realOpenDialog()
{
    return [](QWidget* parent, const QString& title, const QString& folder, const QString& filter) {
        return patchsetfiledialogs::open(parent, title, folder, filter, nullptr);
    };
}

using ReplaceableOpenDialog =
    ReplaceableFunction<PatchSetView::OpenFileDialog, &PatchSetView::setOpenFileDialog, &realOpenDialog>;

PatchSetView::SaveFileDialog realSaveDialog() { return &patchsetfiledialogs::save; }

using ReplaceableSaveDialog =
    ReplaceableFunction<PatchSetView::SaveFileDialog, &PatchSetView::setSaveFileDialog, &realSaveDialog>;

} // namespace

std::function<bool()> PatchSetView::setHelpModeQuery(std::function<bool()> query)
{
    // An empty query is swapped for one that answers false, because onHelpButtonClicked calls the
    // current query without a check and calling an empty std::function throws.
    return ReplaceableHelpModeQuery::replace(query ? std::move(query) : [] { return false; });
}

PatchSetView::OpenFileDialog PatchSetView::setOpenFileDialog(OpenFileDialog dialog)
{
    // Unlike the help query, an empty dialog installs nothing: the current one stays in place and
    // is returned.
    return dialog ? ReplaceableOpenDialog::replace(std::move(dialog)) : ReplaceableOpenDialog::current();
}

PatchSetView::SaveFileDialog PatchSetView::setSaveFileDialog(SaveFileDialog dialog)
{
    return dialog ? ReplaceableSaveDialog::replace(std::move(dialog)) : ReplaceableSaveDialog::current();
}

// ---- construction ----------------------------------------------------------------------------------

PatchSetView::PatchSetView(PatchSetModel* model, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
{
    setObjectName(QStringLiteral("_patchSetView"));
    // The charts, scenes and views are created before setupUi and take this page as parent, so
    // Qt's parent ownership deletes them and no destructor code is needed.
    m_allChart = new ColorChart(this);
    m_coreChart = new ColorChart(this);
    m_imagePatchScene = new PatchSetScene(this);
    m_imageScene = new QGraphicsScene(this);
    m_spotChart = new ColorChart(this);
    m_allChartView = new ColorChartView(this);
    m_allChartView->setObjectName(QStringLiteral("allChartView"));
    m_coreChartView = new ColorChartView(this);
    m_coreChartView->setObjectName(QStringLiteral("coreChartView"));
    m_ui.setupUi(this);
    connect(m_ui.dropAreaWidget, &DropAreaWidget::filesDropped, this, &PatchSetView::on_dropAreaWidget_filesDropped);
    connect(m_ui.dropAreaWidget, &DropAreaWidget::colorsDropped, this, &PatchSetView::on_dropAreaWidget_colorsDropped);
    connect(m_ui._imgDropAreaWidget, &DropAreaWidget::filesDropped, this,
            &PatchSetView::on__imgDropAreaWidget_filesDropped);
    connect(m_ui._spotDropAreaWidget, &DropAreaWidget::filesDropped, this,
            &PatchSetView::on__spotDropAreaWidget_filesDropped);
    connect(m_ui._spotDropAreaWidget, &DropAreaWidget::colorsDropped, this,
            &PatchSetView::on__spotDropAreaWidget_colorsDropped);
    // released, like clicked and activated on the controls below, is emitted only for user
    // actions. onUpdateView can therefore call setChecked or setCurrentIndex on these without a
    // signal blocker, which the sliders' dataChanged does need.
    connect(m_ui._scrambleCheckBox, &QCheckBox::released, this, &PatchSetView::on__scrambleCheckBox_released);
    connect(m_ui._applyButton, &QPushButton::clicked, this, &PatchSetView::on__applyButton_clicked);
    connect(m_ui._cancelButton, &QPushButton::clicked, this, &PatchSetView::on__cancelButton_clicked);
    connect(m_ui._numberPatchesTss, &DravikStyleSliderWidget::dataChanged, this,
            &PatchSetView::on__numberPatchesTss_dataChanged);
    connect(m_ui._darkLightRatioTss, &DravikStyleSliderWidget::dataChanged, this,
            &PatchSetView::on__darkLightRatioTss_dataChanged);
    connect(m_ui._inkLimitingTss, &DravikStyleSliderWidget::dataChanged, this,
            &PatchSetView::on__inkLimitingTss_dataChanged);
    connect(m_ui._spotColorSlider, &DravikStyleSliderWidget::dataChanged, this,
            &PatchSetView::on__spotColorSlider_dataChanged);
    connect(m_ui._imagesSlider, &DravikStyleSliderWidget::dataChanged, this,
            &PatchSetView::on__imagesSlider_dataChanged);
    connect(m_ui._linearizationComboBox, qOverload<const QString&>(&QComboBox::activated), this,
            &PatchSetView::on__linearizationComboBox_activated);
    connect(m_ui._numberOfPatchesButton, &QPushButton::clicked, this, &PatchSetView::on__numberOfPatchesButton_clicked);
    connect(m_ui._additionalPatchesButton, &QPushButton::clicked, this,
            &PatchSetView::on__additionalPatchesButton_clicked);
    connect(m_ui._patchesFromImageBtn, &QPushButton::clicked, this, &PatchSetView::on__patchesFromImageBtn_clicked);
    connect(m_ui._inkLimitingButton, &QPushButton::clicked, this, &PatchSetView::on__inkLimitingButton_clicked);
    connect(m_ui._linearizationButton, &QPushButton::clicked, this, &PatchSetView::on__linearizationButton_clicked);
    connect(m_ui.cbSourceProfiles, qOverload<int>(&QComboBox::activated), this,
            &PatchSetView::on_cbSourceProfiles_activated);
    connect(m_ui._LSlider, &DravikStyleSliderWidget::dataChanged, this, &PatchSetView::on__LSlider_dataChanged);
    connect(m_ui._ASlider, &DravikStyleSliderWidget::dataChanged, this, &PatchSetView::on__ASlider_dataChanged);
    connect(m_ui._BSlider, &DravikStyleSliderWidget::dataChanged, this, &PatchSetView::on__BSlider_dataChanged);
    connect(m_ui._allBtn, &QPushButton::clicked, this, &PatchSetView::on__allBtn_clicked);
    connect(m_ui._genBtn, &QPushButton::clicked, this, &PatchSetView::on__genBtn_clicked);
    connect(m_ui._imgBtn, &QPushButton::clicked, this, &PatchSetView::on__imgBtn_clicked);
    connect(m_ui._spotBtn, &QPushButton::clicked, this, &PatchSetView::on__spotBtn_clicked);
    connect(m_ui._loadSpotBtn, &QPushButton::clicked, this, &PatchSetView::on__loadSpotBtn_clicked);
    connect(m_ui._removeSpotBtn, &QPushButton::clicked, this, &PatchSetView::on__removeSpotBtn_clicked);
    connect(m_ui._loadImgBtn, &QPushButton::clicked, this, &PatchSetView::on__loadImgBtn_clicked);
    connect(m_ui._removeImgBtn, &QPushButton::clicked, this, &PatchSetView::on__removeImgBtn_clicked);
    connectInkButtons();

    m_helpWidget = new HeadsUpHelpWidget(m_ui._displayWidget);
    m_helpWidget->setSettingsKey(QStringLiteral("ShowOptimizeGuiHint"));
    m_helpWidget->hide();

    // With drops off, a drag over these two views goes on to the nearest ancestor widget that
    // accepts drops.
    m_ui._spotPatchView->setAcceptDrops(false);
    m_ui._imgImageView->setAcceptDrops(false);
    // Inserting at 0 and 1 shifts the pages that the form already holds, so the spot and image
    // page indices are looked up only after both inserts. The stored indices go stale if a page is
    // added in front of them later.
    m_allViewIndex = m_ui._stackWidget->insertWidget(0, m_allChartView);
    m_coreViewIndex = m_ui._stackWidget->insertWidget(1, m_coreChartView);
    m_spotPageIndex = m_ui._stackWidget->indexOf(m_ui._spotPage);
    m_imagePageIndex = m_ui._stackWidget->indexOf(m_ui._imgPage);
    setupPatchView(m_allChart, m_allChartView);
    setupPatchView(m_coreChart, m_coreChartView);
    setupPatchView(m_imageScene, m_ui._imgImageView);
    setupPatchView(m_imagePatchScene, m_ui._imgPatchView);
    setupPatchView(m_spotChart, m_ui._spotPatchView);
    m_ui._reflectionContainerWidget->setWidget(m_ui._stackWidget);
    m_ui._stackWidget->setCurrentIndex(m_allViewIndex);
    m_ui._spotStackWidget->setCurrentIndex(m_spotHintIndex);
    m_ui._imgStackWidget->setCurrentIndex(m_imageHintIndex);

    struct Range {
        DravikStyleSliderWidget* slider;
        float lower, upper;
        // When false, value is ignored and the slider keeps its own data; only the limits are set.
        bool setValue;
        float value;
        // -1 leaves the slider's number of decimals as it is.
        int decimals;
    };
    // The dark/light slider is centred on zero, -50 to 50, while the model's ratio runs from 0 to
    // 100. onUpdateView and on__darkLightRatioTss_dataChanged convert by 50 in opposite
    // directions, so these limits and both conversions have to change together.
    const Range ranges[] = {
        {m_ui._darkLightRatioTss, -50, 50, false, 0, -1}, {m_ui._spotColorSlider, 0, 3, true, 0, -1},
        {m_ui._imagesSlider, 6, 30, false, 0, -1},        {m_ui._LSlider, 1, 100, true, 100, 1},
        {m_ui._ASlider, -120, 120, true, 0, 1},           {m_ui._BSlider, -120, 120, true, 0, 1},
    };
    for (const Range& r : ranges) {
        // The slots are already connected at this point. Without the blocker, setting limits or
        // data here could write start values into the model.
        const QSignalBlocker quiet(r.slider);
        if (r.decimals >= 0)
            r.slider->setNumDecimal(r.decimals);
        r.slider->setLowerLimit(r.lower);
        r.slider->setUpperLimit(r.upper);
        if (r.setValue)
            r.slider->setData(r.value);
    }
    const char* letters[] = {"C", "M", "Y", "K"};
    LockLabel* locks[] = {m_ui.lblC, m_ui.lblM, m_ui.lblY, m_ui.lblK};
    for (int i = 0; i < 4; ++i)
        locks[i]->setLockText(QString::fromLatin1(letters[i]));

    // These string-based connections are matched at run time. If a signal or slot is renamed or
    // its parameters change, the code still compiles and the connection fails with only a warning
    // in the log.
    connect(m_model, SIGNAL(sgWorkFlowTypeChanged()), this, SLOT(onWorkFlowTypeChanged()));
    connectMessages(m_model, this);
    connect(m_model, SIGNAL(sgUpdateColorPatchesView()), this, SLOT(onUpdateColorPatchesView()));
    connect(m_model, SIGNAL(sgUpdateView()), this, SLOT(onUpdateView()));
    connect(m_model, SIGNAL(sgUpdateSpotColorView()), this, SLOT(onUpdateSpotColorView()));
    connect(m_model, SIGNAL(sgUpdateColorGroupsView(bool, bool)), this, SLOT(onUpdateColorGroupsView(bool, bool)));
    connect(m_model, SIGNAL(sgUpdateWriteProtection(bool, bool)), this, SLOT(onUpdateWriteProtection(bool, bool)));
    connect(&m_helpTimer, SIGNAL(timeout()), this, SLOT(onHideHelpWidget()));
    // Connected after the first setCurrentIndex, so choosing the start page above does not run the
    // slot.
    connect(m_ui._stackWidget, SIGNAL(currentChanged(int)), this, SLOT(onOptimizeStackChanged(int)));

    setAcceptDrops(false);
    m_ui._plusNColorWidget->hide();
    m_ui._plusNColorNameLineEdit->setAttribute(Qt::WA_MacShowFocusRect, false);
    m_ui._lblNumberOfPatches->hide();
    onShowPatchAmountWarning(false);
}

PatchSetView::~PatchSetView() = default;

// Uses no page state, so any QObject can serve as context; the connections end when the context is
// destroyed. If several contexts listen to one model, wanted lets each say whether it should show
// the message.
void PatchSetView::connectMessages(PatchSetModel* model, QObject* context, std::function<bool()> wanted)
{
    // An empty wanted means that messages are always shown. Otherwise it is asked again at each
    // signal, not once at connection time. Each lambda below holds its own copy.
    const auto shown = [wanted] { return !wanted || wanted(); };
    QObject::connect(model, &PatchSetModel::sgDisplayProfileFailed, context, [shown](const QString& error) {
        if (shown())
            showWarningMessage(QApplication::activeWindow(), Customization::instance()->applicationName(), error,
                               QMessageBox::Ok, QMessageBox::NoButton);
    });
    QObject::connect(model, &PatchSetModel::sgProfileUnreadable, context, [shown](const QString& message) {
        if (!shown())
            return;
        // An unreadable profile can be reported before a workflow exists. An Exception from either
        // call is caught and the same text is shown in a plain message box.
        try {
            WorkFlow::getInstance()->showCritical(message);
        } catch (const Exception&) {
            showCriticalMessage(QApplication::activeWindow(), Customization::instance()->applicationName(), message,
                                QMessageBox::Ok);
        }
    });
    QObject::connect(model, &PatchSetModel::sgPatchesNotMade, context, [shown](const QString& message) {
        if (shown())
            showWarningMessage(QApplication::activeWindow(), Customization::instance()->applicationName(), message,
                               QMessageBox::Ok, QMessageBox::NoButton);
    });
    // Without a workflow object this throws, as the load always has.
    QObject::connect(model, &PatchSetModel::sgPatchFileError, context, [shown](const QString& message) {
        if (shown())
            WorkFlow::getInstance()->showCritical(message);
    });
    // Direct: the model waits for the user's answer before it goes on with the import.
    QObject::connect(
        model, &PatchSetModel::sgObjectTypeToChoose, context,
        [shown](const QStringList& types, const QString& colorSpace, QString* chosen) {
            // Leaves *chosen untouched, so a context that is not wanted cannot overwrite the
            // answer given by another one.
            if (!shown())
                return;
            bool ok = false;
            // The list is not editable and starts on the first entry, so an accepted answer is one
            // of types. Cancel hands back a null string, even though getItem may return text in
            // that case.
            const QString answer =
                QInputDialog::getItem(QApplication::activeWindow(), tr(" Select measurement data"),
                                      tr("Object types with %1 colors:").arg(colorSpace), types, 0, false, &ok);
            *chosen = ok ? answer : QString();
        },
        Qt::DirectConnection);
    QObject::connect(model, &PatchSetModel::sgInvalidLinearizationFile, context, [shown] {
        if (shown())
            showInformationMessage(QApplication::activeWindow(), tr("Invalid linearization file"),
                                   tr("The linearization file selected is invalid. Please recreate the linearization "
                                      "file for your printer and try again."),
                                   QMessageBox::Ok, QMessageBox::NoButton);
    });
}

// Reports the state of the steps through the callback instead of emitting, so it needs only a
// model and no page. updateWorkflowSteps passes a callback that turns each mark into a signal.
void PatchSetView::markWorkflowSteps(const PatchSetModel& model, const StepMark& mark)
{
    const bool withPatches = model.totalPatchCount() > 0;
    mark(StepPatchSet, type() == WorkflowPrinterProfileOptimization && !model.optimizationProfilePath().isEmpty());
    // An empty chart never counts as measured, whatever isCompletelyMeasured says about it.
    const bool measured = withPatches && model.isCompletelyMeasured();
    mark(StepPatchSet, withPatches);
    mark(StepTestChart, withPatches);
    mark(StepMeasurement, measured);
    // The linearization step is only ever cleared here, never set. While the chart is completely
    // measured, a mark made elsewhere stays as it is.
    if (!measured)
        mark(StepLinearization, false);
    mark(StepOBC, measured);
}

void PatchSetView::startWorkflowPatches(PatchSetModel* model)
{
    // Removes the image and spot patches and lifts the write protection; nothing here touches the
    // core patches.
    model->clearImagePatches();
    model->clearSpotColors();
    model->setWriteProtected(false);
}

QWidget* PatchSetView::activeWindow() const
{
    // Qt returns null when no window of the application has the focus. The page then stands in as
    // the dialog's parent, and the cast is needed because this method is const while a parent must
    // not be.
    QWidget* active = QApplication::activeWindow();
    return active ? active : const_cast<PatchSetView*>(this);
}

void PatchSetView::setupPatchView(QGraphicsScene* scene, QGraphicsView* view)
{
    view->setInteractive(true);
    view->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    view->setFrameShape(QFrame::NoFrame);
    // The 10000 by 10000 square is the shared coordinate system of the patch pages. drawPatchGroup
    // lays its cells out in it and fitPatchViews scales it to the view, so the number must be the
    // same in all three places.
    scene->setSceneRect(0, 0, 10000, 10000);
    scene->setBackgroundBrush(QBrush(QColor(0, 0, 0, 0), Qt::SolidPattern));
    view->setScene(scene);
    // A view's own background brush takes precedence over its scene's, so the patches stand on
    // black although the scene's brush is fully transparent.
    view->setBackgroundBrush(QBrush(Qt::black, Qt::SolidPattern));
    view->setRenderHint(QPainter::Antialiasing);
}

// fitInView works out a fixed scale from the current viewport size, so this has to run again after
// each resize, page change or redraw.
void PatchSetView::fitPatchViews()
{
    const QRectF all(0, 0, 10000, 10000);
    for (QGraphicsView* view : {static_cast<QGraphicsView*>(m_allChartView), static_cast<QGraphicsView*>(m_coreChartView),
                                static_cast<QGraphicsView*>(m_ui._spotPatchView), m_ui._imgPatchView})
        view->fitInView(all, Qt::KeepAspectRatio);
    // The image view shows a picture rather than the patch square and is fitted to the picture's
    // own rectangle. With no image the rectangle is empty and there is nothing to scale.
    if (!m_imageRect.isEmpty())
        m_ui._imgImageView->fitInView(m_imageRect, Qt::KeepAspectRatio);
}

void PatchSetView::drawPatchGroup(QGraphicsView* view, const QString& group)
{
    // A hidden page (another workflow's first step, the basic printer workflow's) draws when it shows.
    if (!isVisible()) {
        // Keyed by view, so a later request for the same view replaces the earlier one and
        // showEvent draws each view once, with the last group asked for.
        m_hiddenDraws[view] = group;
        return;
    }
    // This draw settles any request noted while the page was hidden.
    m_hiddenDraws.remove(view);
    QGraphicsScene* scene = view->scene();
    const PatchList_t patches = m_model->groupPatches(group);
    // Each change of the chart's patches gives a new list; the pages ask for a redraw on many
    // signals where nothing changed, and a chart of thousands of patches takes a while to lay out.
    PatchList_t& drawn = m_drawnPatches[view];
    // Sharing the same data block means that nothing has changed. The copy kept in m_drawnPatches
    // makes this reliable: it keeps the old block alive, so its address cannot be reused, and it
    // forces a later edit of the model's list to detach into a new block. Empty lists may share
    // one common block, so for them sharing proves nothing and they go on to clear the scene.
    if (patches.isSharedWith(drawn) && !patches.isEmpty()) {
        fitPatchViews();
        return;
    }
    drawn = patches;
    // clear() deletes the samples of the previous drawing, so no pointer to a ColorSample may be
    // kept across a redraw.
    scene->clear();
    const int n = patches.size();
    if (n < 1)
        return;
    // The grid has k + 1 columns, with k the rounded-down square root of n. As n is less than (k +
    // 1) squared, there are never more than k + 1 rows and the square is not overrun. Ten patches
    // give k = 3 and a cell of 10000 / 4 = 2500, in rows of 4, 4 and 2.
    const int k = int(std::sqrt(double(n)));
    const int cell = 10000 / (k + 1);
    int column = 0;
    int row = 0;
    for (const KvCT::Patch& patch : patches) {
        // Column k is still part of the row, so the wrap comes only when column reaches k + 1.
        if (column > k) {
            column = 0;
            ++row;
        }
        const double x = double(column) * cell;
        const double y = double(row) * cell;
        ++column;
        // Position and cleared measurements go into a copy. The model's patches keep their
        // measured colours, and the sample is built without any.
        KvCT::Patch copy = patch;
        copy.clearMeasuredColors();
        copy.location().setX(x);
        copy.location().setY(y);
        auto* sample = new ColorSample(copy, cell, view);
        sample->setPos(x, y);
        scene->addItem(sample);
    }
    fitPatchViews();
}

void PatchSetView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    fitPatchViews();
    // The help overlay is given the size of the display area by hand, here and again just before
    // it fades in.
    m_helpWidget->setGeometry(m_ui._displayWidget->rect());
}

void PatchSetView::dragEnterEvent(QDragEnterEvent* event) { event->acceptProposedAction(); }

void PatchSetView::dropEvent(QDropEvent* event)
{
    QStringList files;
    for (const QUrl& url : event->mimeData()->urls())
        files << url.toString();
    onFilesDropped(files);
}

// ---- layout by workflow type and colour space ---------------------------------------------------

void PatchSetView::onWorkFlowTypeChanged()
{
    // The order matters: the sections are laid out for the new type first, then
    // onColorSpaceChanged narrows them down by colour space and ends, for most types, in a full
    // refresh. By then the image and spot patches of the previous workflow are gone from the
    // model.
    updateWorkflowSteps();
    updateSectionsForWorkflowType();
    m_model->clearImagePatches();
    m_model->clearSpotColors();
    onColorSpaceChanged(colorSpace(), true);
}

void PatchSetView::showAllSections()
{
    // Sets a common starting point. Widgets hidden for the previous workflow type come back here,
    // and updateSectionsForWorkflowType then only has to hide what the new type does not use.
    for (QWidget* w : {static_cast<QWidget*>(m_ui.line), static_cast<QWidget*>(m_ui.lineInkSetup),
                       static_cast<QWidget*>(m_ui._inkSetupLabel), static_cast<QWidget*>(m_ui._inkSetupWidget),
                       static_cast<QWidget*>(m_ui._numberOfPatchesButton), static_cast<QWidget*>(m_ui.lineGeneric),
                       static_cast<QWidget*>(m_ui._additionalPatchesButton),
                       static_cast<QWidget*>(m_ui.lineOptimization), static_cast<QWidget*>(m_ui._inkLimitingButton),
                       static_cast<QWidget*>(m_ui.lineInkLimiting), static_cast<QWidget*>(m_ui._linearizationButton)})
        w->show();
    // The section bodies are not simply shown: each follows the checked state of its header
    // button, so a collapsed section stays collapsed.
    m_ui._numberOfPatchesWidget->setVisible(m_ui._numberOfPatchesButton->isChecked());
    m_ui._additionalPatchesWidget->setVisible(m_ui._additionalPatchesButton->isChecked());
    m_ui._inkLimitingWidget->setVisible(m_ui._inkLimitingButton->isChecked());
    m_ui._linearizationWidget->setVisible(m_ui._linearizationButton->isChecked());
}

void PatchSetView::updateSectionsForWorkflowType()
{
    const eWorkflowType t = type();
    showAllSections();
    // Has to come before the hiding below, because it resets the section buttons and, for
    // optimization, the visibility of their bodies.
    showOptimizePatches(t == WorkflowPrinterProfileOptimization);
    m_ui._colorSpaceIndicatorWidget->setVisible(t != WorkflowPrinterProfileOptimization);
    const QList<QWidget*> dodHidden{m_ui._additionalPatchesButton, m_ui._additionalPatchesWidget, m_ui.lineOptimization};
    const QList<QWidget*> optimizationHidden{m_ui._inkLimitingButton,   m_ui._inkLimitingWidget,
                                             m_ui.lineInkLimiting,      m_ui._linearizationButton,
                                             m_ui._linearizationWidget, m_ui.lineLinearization};
    auto hide = [](const QList<QWidget*>& widgets) {
        for (QWidget* w : widgets)
            w->hide();
    };
    switch (t) {
    case WorkflowPrinterProfileDod:
    case WorkflowPrinterProfileOBC: hide(dodHidden); break;
    case WorkflowPrinterProfileOptimization:
        hide(optimizationHidden);
        // Falls back to the first entry, or to no selection when the list is empty. onUpdateView
        // selects the real profile later if the model has one.
        m_ui.cbSourceProfiles->setCurrentIndex(m_ui.cbSourceProfiles->count() > 0 ? 0 : -1);
        break;
    case WorkflowPrinterProfileLinearization:
        hide(dodHidden);
        hide(optimizationHidden);
        break;
    case WorkflowPrinterQA:
        hide({m_ui.line, m_ui.lineGeneric, m_ui.lineInkSetup, m_ui._inkSetupLabel, m_ui._inkSetupWidget,
              m_ui._numberOfPatchesWidget, m_ui._numberOfPatchesButton, m_ui._lblNumberOfPatches});
        hide(dodHidden);
        hide(optimizationHidden);
        break;
    // A type not named above keeps everything that showAllSections has made visible.
    default: break;
    }
}

void PatchSetView::showOptimizePatches(bool show)
{
    m_ui._selectorWidget->setVisible(show);
    m_ui._patchesFromImageBtn->setVisible(show);
    m_ui._patchesFromImageWidget->setVisible(show && m_ui._patchesFromImageBtn->isChecked());
    // Runs for hidden sections too, so each change of workflow type starts on the page with all
    // patches and with the section buttons unchecked.
    on__allBtn_clicked(true);
    updateDropPages();
}

void PatchSetView::updateDropPages()
{
    // Each drop page shows its hint until the group has at least one patch.
    m_ui._spotStackWidget->setCurrentIndex(m_model->spotPatchCount() > 0 ? m_spotDisplayIndex : m_spotHintIndex);
    m_ui._imgStackWidget->setCurrentIndex(m_model->imagePatchCount() > 0 ? m_imageDisplayIndex : m_imageHintIndex);
}

void PatchSetView::setGroupButtonsEnabled(bool enabled)
{
    for (QPushButton* b : {m_ui._allBtn, m_ui._genBtn, m_ui._imgBtn, m_ui._spotBtn})
        b->setEnabled(enabled);
}

void PatchSetView::onColorSpaceChanged(TestChartColorSpace cs, bool fromPatchSetPage)
{
    Q_UNUSED(fromPatchSetPage)
    const eWorkflowType t = type();
    // Two values are in play: current, from WorkflowModel, drives the ink lock and the plus-N
    // area, while the parameter cs drives the ink limit and the channel labels.
    // onWorkFlowTypeChanged passes the same value for both.
    const int current = colorSpace();
    const bool editorType = t == WorkflowPrinterProfileDod || t == WorkflowPrinterProfileOBC;
    if (!(current >= 2 && editorType))
        m_ui._plusNColorWidget->hide();
    const bool locked = current >= 2;
    m_ui._plusNColorWidget->setShowImage(locked);
    if (locked)
        m_ui._plusNColorWidget->setImage(QStringLiteral(":/1.png"));
    for (LockLabel* l : {m_ui.lblC, m_ui.lblM, m_ui.lblY, m_ui.lblK}) {
        l->setLocked(locked);
        l->update();
    }
    const int minimum = m_model->minimumPatchCount();
    // A change of colour space lifts the write protection, so the refresh at the end opens the
    // generation controls again.
    m_model->setWriteProtected(false);
    m_ui._numberPatchesTss->setUseZeroValueAsFirstValue(t == WorkflowPrinterProfileOptimization);
    // This type gets no further setup and no refresh from here.
    if (t == WorkflowPrinterProfileEasy)
        return;
    if (t == WorkflowPrinterProfileLinearization) {
        m_ui._numberOfPatchesLabel->setText(tr("Number of steps per channel:"));
        m_ui._numberOfPatchesLabel->setWhatsThis(QStringLiteral("totalnumberofsteps"));
        m_ui._numberPatchesTss->setWhatsThis(QStringLiteral("totalnumberofsteps"));
        // New limits may move the slider's value. With the signals blocked, such a move cannot
        // reach the model as a request for another number of patches.
        const QSignalBlocker quiet(m_ui._numberPatchesTss);
        m_ui._numberPatchesTss->setLowerLimit(minimum);
        m_ui._numberPatchesTss->setUpperLimit(100);
        m_ui._numberOfPatchesLabel_2->show();
        m_ui._totalNumberOfStepsLabel->show();
        m_ui._5Button->hide();
    } else if (t == WorkflowPrinterQA) {
        emit sgWorkflowStepSetGreen(StepPatchSet, false);
    } else {
        m_ui._numberOfPatchesLabel->setText(tr("Number of generated patches:"));
        m_ui._numberOfPatchesLabel->setWhatsThis(QStringLiteral("totalnumberofpatches"));
        m_ui._numberPatchesTss->setWhatsThis(QStringLiteral("totalnumberofpatches"));
        {
            const QSignalBlocker quiet(m_ui._numberPatchesTss);
            m_ui._numberPatchesTss->setLowerLimit(minimum);
            m_ui._numberPatchesTss->setUpperLimit(6000);
        }
        // Allows 100 for each ink: colour space 1 (C, M, Y, K) gives 400, and colour space 3, with
        // two more inks, gives 500 + 100 = 600.
        m_inkLimitMaximum = cs * 100 + 300;
        {
            const QSignalBlocker quiet(m_ui._inkLimitingTss);
            m_ui._inkLimitingTss->setLowerLimit(120);
            m_ui._inkLimitingTss->setUpperLimit(m_inkLimitMaximum);
        }
        m_ui._numberOfPatchesLabel_2->hide();
        m_ui._totalNumberOfStepsLabel->hide();
    }
    // -1 means that no colour space is set. The limits above are already in place, but the channel
    // labels stay as they are and no refresh follows.
    if (cs == -1)
        return;
    for (QLabel* l : {m_ui.lblR, m_ui.lblG, m_ui.lblB})
        l->setVisible(cs == 0);
    for (QLabel* l : {static_cast<QLabel*>(m_ui.lblC), static_cast<QLabel*>(m_ui.lblM),
                      static_cast<QLabel*>(m_ui.lblY), static_cast<QLabel*>(m_ui.lblK)})
        l->setVisible(cs >= 1);
    const bool inks = editorType && cs >= 1;
    for (QWidget* w : {static_cast<QWidget*>(m_ui._inkLimitingButton), static_cast<QWidget*>(m_ui._inkLimitingWidget),
                       static_cast<QWidget*>(m_ui.lineInkLimiting), static_cast<QWidget*>(m_ui._darkLightRatioLabel),
                       static_cast<QWidget*>(m_ui._darkLightRatioTss), static_cast<QWidget*>(m_ui._linearizationButton),
                       static_cast<QWidget*>(m_ui._linearizationWidget), static_cast<QWidget*>(m_ui.lineLinearization)})
        w->setVisible(inks);
    // Must come last: through onUpdateWriteProtection it decides again whether the ink sections
    // just shown are open or closed.
    onUpdateView();
}

// ---- refresh -----------------------------------------------------------------------------------------

void PatchSetView::onUpdateView()
{
    OverrideCursor wait(Qt::WaitCursor);
    const eWorkflowType t = type();
    const int count = m_model->patchCount();
    const int total = m_model->totalPatchCount();
    // The warning starts above 3000, so exactly 3000 patches show none.
    onShowPatchAmountWarning(total > 3000);
    onUpdateWriteProtection(m_model->isWriteProtectionLocked(), m_model->isWriteProtected());
    // Undoes the disabling that an optimization workflow without a profile leaves behind; that
    // branch below decides again for itself.
    m_ui._numberOfPatchesWidget->setEnabled(true);
    auto common = [&] {
        // Without the blocker, setData would run on__numberPatchesTss_dataChanged, and a mere
        // refresh would set the patch count in the model again or clear the core patches.
        const QSignalBlocker quiet(m_ui._numberPatchesTss);
        m_ui._numberPatchesTss->setData(count);
        m_ui._scrambleCheckBox->setChecked(m_model->scramblePatches());
        m_ui._patchSetLabel->setText(m_model->title());
    };
    if (t == WorkflowPrinterProfileDod || t == WorkflowPrinterProfileOBC) {
        {
            const QSignalBlocker quietRatio(m_ui._darkLightRatioTss);
            const QSignalBlocker quietLimit(m_ui._inkLimitingTss);
            // Model range to slider range: a ratio of 40 is shown as -10, and the slot adds the 50
            // back.
            m_ui._darkLightRatioTss->setData(m_model->darkLightRatio() - 50);
            m_ui._inkLimitingTss->setData(m_model->inkLimit());
        }
        if (colorSpace() == ChartColorSpaceCMYK) {
            m_ui._linearizationComboBox->setEnabled(true);
            const int index = m_ui._linearizationComboBox->findText(m_model->linearizationFile(), Qt::MatchExactly |
                                                                                                      Qt::MatchCaseSensitive);
            // A file that is not in the list selects the first entry; the model is not changed by
            // this.
            m_ui._linearizationComboBox->setCurrentIndex(index >= 0 ? index : 0);
        } else {
            m_ui._linearizationComboBox->setEnabled(false);
        }
        common();
    } else if (t == WorkflowPrinterProfileOptimization) {
        bool enable = false;
        if (m_model->hasOptimizationProfile()) {
            // The list is filled only when it is empty or was made for another colour space, since
            // a refresh runs far more often than either happens.
            if (m_ui.cbSourceProfiles->count() == 0 || colorSpace() != m_sourceProfilesColorSpace)
                fillSourceProfileList();
            // The entries are compared by file name without the folder. If the name is missing,
            // findText gives -1 and the selection is cleared.
            const QString name = QFileInfo(m_model->optimizationProfilePath()).fileName();
            m_ui.cbSourceProfiles->setCurrentIndex(
                m_ui.cbSourceProfiles->findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive));
            enable = true;
        } else {
            m_ui.cbSourceProfiles->setCurrentIndex(m_ui.cbSourceProfiles->count() > 0 ? 0 : -1);
        }
        // Until an optimization profile is chosen, neither patch generation nor the group buttons
        // can be used.
        m_ui._numberOfPatchesWidget->setEnabled(enable);
        m_ui._additionalPatchesWidget->setEnabled(enable);
        setGroupButtonsEnabled(enable);
        {
            const QSignalBlocker quietImages(m_ui._imagesSlider);
            const QSignalBlocker quietSpot(m_ui._spotColorSlider);
            m_ui._imagesSlider->setData(m_model->imageColorCount());
            m_ui._spotColorSlider->setData(m_model->colorCorrectionPatchCount());
        }
        m_ui._imagesSlider->setEnabled(m_model->hasImageFile());
        m_ui._spotColorSlider->setEnabled(m_model->hasSpotPatches());
        common();
        m_ui._removeSpotBtn->setEnabled(m_model->hasSpotPatches());
        m_ui._removeImgBtn->setEnabled(m_model->hasImageFile());
    } else if (t == WorkflowPrinterProfileLinearization) {
        m_ui._totalNumberOfStepsLabel->setText(QString::number(total));
        common();
    }
    QList<PlusNColor> inks;
    const int cs = colorSpace();
    // Colour spaces 2 to 5 carry cs - 1 extra inks, numbered from 1: space 2 has ink 1, space 5
    // has inks 1 to 4. For other values the list stays empty and the ink buttons are updated with
    // no inks.
    if (cs >= 2 && cs <= 5)
        for (int i = 1; i <= cs - 1; ++i)
            inks << m_model->plusNColor(i);
    updatePlusNColorButtons(inks);
    // An ink being edited stays open with its edits; only a closed or untouched editor starts on ink 1.
    if (!inks.isEmpty() && !(m_currentPlusNColor != 0 && m_inkEdited))
        selectFirstPlusNColor();
    onUpdateColorPatchesView();
    emit sgEnableWorkflowButton(1, true);
    emit sgEnableWorkflowButton(2, true);
}

void PatchSetView::onUpdateColorPatchesView()
{
    OverrideCursor wait(Qt::WaitCursor);
    drawPatchGroup(m_allChartView, QStringLiteral("All"));
    m_ui._lblSpotColorTotal->setText(QString::number(m_model->spotPatchCount()));
    m_ui._lblImageColorTotal->setText(QString::number(m_model->imagePatchCount()));
    if (type() == WorkflowPrinterProfileOptimization) {
        drawPatchGroup(m_ui._spotPatchView, QStringLiteral("Spot"));
        // For optimization the header counts patchCount() only, as spot and image patches have
        // totals of their own. In the other workflows those totals are hidden, so the header shows
        // the whole chart.
        m_ui._lblNumberOfPatches->setText(QString::number(m_model->patchCount()));
        drawPatchGroup(m_coreChartView, QStringLiteral("Core"));
    } else {
        m_ui._lblNumberOfPatches->setText(QString::number(m_model->totalPatchCount()));
    }
    emit sgUpdateMetaInfo(QString::number(m_model->totalPatchCount()));
    // An empty chart is still reported as one page.
    emit sgUpdatePageNumInfo(QString::number(qMax(1, m_model->numberOfPages())));
    m_ui._patchSetLabel->setText(m_model->title());
    updateWorkflowSteps();
    fitPatchViews();
    // Refreshed last, once the views have been redrawn and fitted.
    m_ui._reflectionContainerWidget->updateReflection();
}

void PatchSetView::onUpdateSpotColorView()
{
    drawPatchGroup(m_ui._spotPatchView, QStringLiteral("Spot"));
    m_ui._spotStackWidget->setCurrentIndex(m_spotDisplayIndex);
    // onUpdateView asks for the spot group again in an optimization workflow. That costs little,
    // because drawPatchGroup recognises an unchanged list.
    onUpdateView();
}

void PatchSetView::onUpdateColorGroupsView(bool showSpotColors, bool showImageColors)
{
    drawPatchGroup(m_coreChartView, QStringLiteral("Core"));
    drawPatchGroup(m_ui._spotPatchView, QStringLiteral("Spot"));
    m_ui._spotStackWidget->setCurrentIndex(showSpotColors ? m_spotDisplayIndex : m_spotHintIndex);
    drawPatchGroup(m_ui._imgPatchView, QStringLiteral("Image"));
    m_ui._imgStackWidget->setCurrentIndex(showImageColors ? m_imageDisplayIndex : m_imageHintIndex);
    // The image and its file name are hidden so that the page shows the patches taken from it, on
    // a transparent background instead of the black set in setupPatchView.
    m_ui._imgFilenameLbl->hide();
    m_ui._imgImageView->hide();
    m_ui._imgPatchView->setBackgroundBrush(QBrush(Qt::transparent, Qt::SolidPattern));
    onUpdateView();
}

void PatchSetView::updateWorkflowSteps()
{
    markWorkflowSteps(*m_model, [this](eWorkflowStep step, bool done) { emit sgWorkflowStepSetGreen(step, done); });
}

void PatchSetView::onUpdateWriteProtection(bool lockWriteProtection, bool isWriteProtected)
{
    Q_UNUSED(lockWriteProtection)
    const eWorkflowType t = type();
    // Optimization does not tie its sections to the write protection; onUpdateView enables them
    // according to the profile instead.
    if (t == WorkflowPrinterProfileOptimization)
        return;
    if (t == WorkflowPrinterQA) {
        m_ui._additionalPatchesWidget->hide();
        m_ui._additionalPatchesButton->hide();
        return;
    }
    // A protected chart closes the section and locks its button, and the plain patch count takes
    // the place of the slider.
    m_ui._numberOfPatchesButton->setChecked(!isWriteProtected);
    m_ui._numberOfPatchesButton->setEnabled(!isWriteProtected);
    m_ui._numberOfPatchesWidget->setVisible(!isWriteProtected);
    m_ui._lblNumberOfPatches->setVisible(isWriteProtected);
    m_ui._lblSpotColorTotal->hide();
    m_ui._lblImageColorTotal->hide();
    if (t == WorkflowPrinterProfileDod || t == WorkflowPrinterProfileOBC) {
        const int cs = colorSpace();
        // Ink limiting applies to each colour space with C, M, Y and K, including those with extra
        // inks, while the linearization section below is only for colour space 1.
        if (cs >= 1 && cs <= 5) {
            m_ui._inkLimitingButton->setChecked(!isWriteProtected);
            m_ui._inkLimitingWidget->setVisible(!isWriteProtected);
            m_ui._inkLimitingButton->setEnabled(!isWriteProtected);
        }
        if (cs == 1) {
            m_ui._linearizationButton->setChecked(!isWriteProtected);
            m_ui._linearizationWidget->setVisible(!isWriteProtected);
            m_ui._linearizationButton->setEnabled(!isWriteProtected);
        }
    }
}

void PatchSetView::onShowPatchAmountWarning(bool show)
{
    m_ui._patchAmountWarningIcon->setVisible(show);
    m_ui._patchAmountWarningLabel->setVisible(show);
}

// ---- generation controls -------------------------------------------------------------------------

void PatchSetView::on__numberPatchesTss_dataChanged(float value)
{
    OverrideCursor wait(Qt::WaitCursor);
    const bool linear = type() == WorkflowPrinterProfileLinearization;
    // Counts too small for a usable chart are treated as none: at 49 the slider jumps to 0 and the
    // core patches are cleared, while 50 is passed on. For linearization the border is 28.
    if ((!linear && value < 50) || (linear && value < 28)) {
        value = 0;
        m_model->clearCorePatches();
        // Setting the slider back would otherwise emit dataChanged and enter this slot again.
        const QSignalBlocker quiet(m_ui._numberPatchesTss);
        m_ui._numberPatchesTss->setData(0);
    } else {
        m_model->setPatchCount(int(value));
    }
    onShowPatchAmountWarning(value > 3000);
    emit sgPatchCountChanged();
    m_ui._totalNumberOfStepsLabel->setText(QString::number(m_model->totalPatchCount()));
    // Draws just the two groups that a new count affects. For a hidden page the request is only
    // noted.
    drawPatchGroup(m_coreChartView, QStringLiteral("Core"));
    drawPatchGroup(m_allChartView, QStringLiteral("All"));
}

void PatchSetView::on__scrambleCheckBox_released()
{
    OverrideCursor wait(Qt::WaitCursor);
    m_model->setScramblePatches(m_ui._scrambleCheckBox->isChecked());
}

void PatchSetView::on__darkLightRatioTss_dataChanged(float value)
{
    OverrideCursor wait(Qt::WaitCursor);
    // Slider range back to model range: -10 becomes 40. Adding 50 before the cast keeps the number
    // at 0 or above, so a fraction is always cut downwards.
    m_model->setDarkLightRatio(int(value + 50));
}

void PatchSetView::on__inkLimitingTss_dataChanged(float value)
{
    OverrideCursor wait(Qt::WaitCursor);
    m_model->setInkLimit(int(value));
}

void PatchSetView::on__spotColorSlider_dataChanged(float spotColorValue)
{
    OverrideCursor wait(Qt::WaitCursor);
    m_model->setColorCorrectionPatchCount(int(spotColorValue));
}

void PatchSetView::on__numberOfPatchesButton_clicked(bool checked)
{
    m_ui._numberOfPatchesWidget->setVisible(checked);
    // The total in the header is a summary for the collapsed section and disappears when the
    // section is open. The next two slots follow the same rule.
    m_ui._lblNumberOfPatches->setVisible(!checked);
}

void PatchSetView::on__additionalPatchesButton_clicked(bool checked)
{
    m_ui._additionalPatchesWidget->setVisible(checked);
    m_ui._lblSpotColorTotal->setVisible(!checked);
}

void PatchSetView::on__patchesFromImageBtn_clicked(bool checked)
{
    m_ui._patchesFromImageWidget->setVisible(checked);
    m_ui._lblImageColorTotal->setVisible(!checked);
}

void PatchSetView::on__inkLimitingButton_clicked(bool checked) { m_ui._inkLimitingWidget->setVisible(checked); }

void PatchSetView::on__linearizationButton_clicked(bool checked) { m_ui._linearizationWidget->setVisible(checked); }

// ---- group selection ---------------------------------------------------------------------------------

void PatchSetView::chooseGroup(QPushButton* group, int section, int page, bool clicked)
{
    // Opens one section and closes the other two: 0 is generated patches, 1 patches from an image,
    // 2 additional patches. When clicked is false only the page changes.
    if (clicked) {
        group->setChecked(true);
        QPushButton* sections[] = {m_ui._numberOfPatchesButton, m_ui._patchesFromImageBtn,
                                   m_ui._additionalPatchesButton};
        for (int i = 0; i < 3; ++i)
            sections[i]->setChecked(i == section);
        // setChecked does not emit clicked, so the slots that show or hide the section bodies are
        // called by hand.
        on__numberOfPatchesButton_clicked(section == 0);
        on__patchesFromImageBtn_clicked(section == 1);
        on__additionalPatchesButton_clicked(section == 2);
    }
    m_ui._stackWidget->setCurrentIndex(page);
}

void PatchSetView::on__allBtn_clicked(bool clicked)
{
    if (clicked) {
        m_ui._allBtn->setChecked(true);
        for (QPushButton* b : {m_ui._numberOfPatchesButton, m_ui._patchesFromImageBtn, m_ui._additionalPatchesButton})
            b->setChecked(false);
        // Only optimization closes the bodies along with the buttons. In the other workflows
        // onUpdateWriteProtection sets the visibility of the generation section.
        if (type() == WorkflowPrinterProfileOptimization) {
            on__numberOfPatchesButton_clicked(false);
            on__patchesFromImageBtn_clicked(false);
            on__additionalPatchesButton_clicked(false);
        }
    }
    m_ui._stackWidget->setCurrentIndex(m_allViewIndex);
}

void PatchSetView::on__genBtn_clicked(bool clicked) { chooseGroup(m_ui._genBtn, 0, m_coreViewIndex, clicked); }
void PatchSetView::on__imgBtn_clicked(bool clicked) { chooseGroup(m_ui._imgBtn, 1, m_imagePageIndex, clicked); }
void PatchSetView::on__spotBtn_clicked(bool clicked) { chooseGroup(m_ui._spotBtn, 2, m_spotPageIndex, clicked); }

void PatchSetView::onOptimizeStackChanged(int index)
{
    Q_UNUSED(index)
    fitPatchViews();
}

// ---- showing the page, help overlay and the measured-data confirmation ----------------------------

void PatchSetView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // toStdMap() returns a copy, which the loop needs: drawPatchGroup removes the entry it draws
    // from m_hiddenDraws. The page already counts as visible here, so the requests are drawn and
    // not noted again.
    for (auto [view, group] : m_hiddenDraws.toStdMap())
        drawPatchGroup(view, group);
    m_ui._stackWidget->setCurrentIndex(m_allViewIndex);
    m_ui._stackWidget->show();
    const eWorkflowType t = type();
    // The overlay opens by itself only once, as onHelpButtonClicked clears m_helpPending after
    // showing it.
    if (t == WorkflowPrinterProfileOptimization && m_helpPending && m_helpWidget->showAtStartup())
        onHelpButtonClicked();
    else
        m_helpWidget->fadeOut();
    if (t == WorkflowPrinterQA) {
        emit sgWorkflowStepSetGreen(StepPatchSet, false);
    } else if (t == WorkflowPrinterProfileOptimization) {
        // Refilled on each showing until a profile is chosen; after that onUpdateView takes care
        // of the list and the selection.
        if (!m_model->hasOptimizationProfile())
            fillSourceProfileList();
        m_ui.sourceProfileWidget->show();
        m_ui.cbSourceProfiles->setFocus();
    } else {
        fillLinearizationList();
        m_ui.sourceProfileWidget->hide();
        m_ui._numberPatchesTss->setFocus();
    }
    // Has to follow the filling of the lists above, since it looks up the current profile or
    // linearization file in them.
    onUpdateView();
    // Asks only if measurements could be lost, and not while a message is waiting or open or
    // during the pause after the last one.
    if (m_model->chart()->hasAnyMeasurements() && isVisible() && !m_confirmation && !m_confirmationPause) {
        m_confirmation = new ConfirmationMessage(
            tr("The workflow contains measured data."),
            tr("Any changes made to the number of patches will result in your measurements being deleted."),
            Utilities::findMainWindow(), QMessageBox::Ok);
        // exec() runs its own event loop. Starting it from a timer lets this show event finish
        // first instead of blocking inside it.
        QTimer::singleShot(100, this, &PatchSetView::timeout);
    }
}

void PatchSetView::timeout()
{
    if (m_confirmation) {
        // m_confirmation stays set while the dialog is open, so a show event that arrives in the
        // meantime does not create a second one.
        m_confirmation->exec();
        delete m_confirmation;
        m_confirmation = nullptr;
        // For 20 seconds after the answer the mere existence of this timer keeps showEvent from
        // asking again, for example when the user switches between pages.
        m_confirmationPause = new QTimer(this);
        m_confirmationPause->setSingleShot(true);
        connect(m_confirmationPause, &QTimer::timeout, this, &PatchSetView::repeatTimeout);
        m_confirmationPause->start(20000);
    }
}

void PatchSetView::repeatTimeout()
{
    if (m_confirmationPause) {
        m_confirmationPause->stop();
        // This slot runs from the timer's own timeout signal, so the timer must not be deleted
        // directly. The pointer is cleared at once, and the next show event may ask again.
        m_confirmationPause->deleteLater();
        m_confirmationPause = nullptr;
    }
}

void PatchSetView::onHelpButtonClicked()
{
    // Outside optimization, or when help is neither pending nor asked for by the query, the call
    // hides the overlay instead of showing it. m_helpPending then keeps its value, so the first
    // automatic showing is not used up.
    if (type() != WorkflowPrinterProfileOptimization || !(m_helpPending || ReplaceableHelpModeQuery::current()())) {
        m_helpWidget->fadeOut();
        return;
    }
    m_helpWidget->setGeometry(m_ui._displayWidget->rect());
    m_helpWidget->fadeIn();
    // Starting a running timer restarts it, so each request gives the overlay a full 20 seconds.
    m_helpTimer.start(20000);
    m_helpPending = false;
}

void PatchSetView::onHideHelpWidget()
{
    m_helpWidget->fadeOut();
    // A QTimer repeats by default; without the stop it would call this slot again every 20
    // seconds.
    m_helpTimer.stop();
}
