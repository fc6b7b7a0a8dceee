/*
 * Shows and edits one side of a device link, with the current LinkProfileWorkflow as the single
 * store and the widgets as its view. Input arrives by drop, import dialog, condition choice,
 * smoothing box or show buttons; handlers write it to the workflow, and onUpdateView reads the
 * workflow back into the widgets. The workflow is looked up again in each method and may be null,
 * so nothing here holds on to it. _gamutGraphSent keeps the gamut request from being repeated:
 * whatever changes the profile or the condition must clear it before the next onUpdateView. Both
 * pages draw the same two gamuts, so a page that requests new ones also refreshes its partner.
 */
#include "SelectProfilesView.h"

#include "ChartNames.h"
#include "CorvexSDKWrapper.h"
#include "CorvexUtilities.h"
#include "DravikStyleSliderWidget.h"
#include "GamutWindow.h"
#include "IccProfileModel.h"
#include "IlluminationConditionWidget.h"
#include "LinkLog.h"
#include "LinkProfileWorkflow.h"
#include "MeasurementConditionWidget.h"
#include "MessageBoxes.h"
#include "ReplaceableFunction.h"
#include "WorkFlow.h"
#include "WorkspaceUtilities.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTimer>

#include <cmath>
#include <utility>

namespace {

using ReplaceableFileChooser = ReplaceableFunction<SelectProfilesView::FileChooser,
                                                   &SelectProfilesView::setFileChooser>;

} // namespace

// The chooser lives in one replaceable slot shared by both pages. While it is empty,
// onLaunchImportDialog falls back to QFileDialog.
SelectProfilesView::FileChooser SelectProfilesView::setFileChooser(FileChooser chooser)
{
    return ReplaceableFileChooser::replace(std::move(chooser));
}

SelectProfilesView::SelectProfilesView(bool isSource, QWidget* parent)
    : QWidget(parent)
    , _side(isSource ? 0 : 1)
    , _step(isSource ? StepSelectSourceProfile : StepSelectDestinationProfile)
{
    // Must come first: the lines below use the child widgets it creates.
    ui.setupUi(this);
    connect(ui.measurementsButton, &QPushButton::clicked, this, &SelectProfilesView::on_measurementsButton_clicked);
    connect(ui.paperButton, &QPushButton::clicked, this, &SelectProfilesView::on_paperButton_clicked);
    connect(ui.printerButton, &QPushButton::clicked, this, &SelectProfilesView::on_printerButton_clicked);
    connect(ui.btnSmoothing, &QPushButton::clicked, this, &SelectProfilesView::on_btnSmoothing_clicked);
    // activated reports only choices made by the user, unlike currentIndexChanged, so filling the
    // box from the workflow does not write back through it. qOverload picks the int version where
    // Qt also has a text one.
    connect(ui.cbSmoothingType, qOverload<int>(&QComboBox::activated), this,
            &SelectProfilesView::on_cbSmoothingType_activated);
    connect(ui._btnShowSource, &QPushButton::toggled, this, &SelectProfilesView::on__btnShowSource_toggled);
    connect(ui._btnShowDestination, &QPushButton::toggled, this, &SelectProfilesView::on__btnShowDestination_toggled);
    // Both pages are built from the same form, so the object name tells them apart in findChild
    // lookups and style sheets.
    setObjectName(isSource ? QStringLiteral("_selectSourceProfileView") : QStringLiteral("_selectDestinationProfileView"));
    ui.gamutWidget->SetBackgroundColor(QColor(128, 128, 128, 255));
    ui.gamutWidget->SetAxisColor(QColor(255, 255, 255, 255));
    ui.gamutWidget->setPointSize(2.0f);
    ui.measurementConditionWidget->setDisplayedSource(_side);
    updateShowButtons();
    connect(ui.illuminationWidget, &IlluminationConditionWidget::sgActiveIllumination, this,
            &SelectProfilesView::onIlluminationChanged);
    connect(this, &SelectProfilesView::sgUpdateGamutGraph, ui.gamutWidget, &GamutWindow::onUpdateGamutGraph);
    // A slider move is handled as if the current box entry had been chosen again. The slider's
    // value therefore counts only while entry 3 is selected; with entry 0, a move just stores 50.0
    // again.
    connect(ui.sliderSmoothing, &DravikStyleSliderWidget::dataChanged, this,
            [this] { on_cbSmoothingType_activated(ui.cbSmoothingType->currentIndex()); });
}

SelectProfilesView::~SelectProfilesView()
{
    // The view holds pointers to gamuts kept in the workflow. The body of this destructor runs
    // before QWidget deletes the child widgets, so gamutWidget still exists here.
    ui.gamutWidget->clearGamutDescriptions();
}

// Entries 0 to 2 are fixed values and 3 takes the caller's value; for example (3, 62.5) gives
// 62.5, while (1, 62.5) gives 0.0. It must stay in step with indexOfSmoothing, which maps back.
double SelectProfilesView::smoothingOfIndex(int index, double customValue)
{
    switch (index) {
    case 0: return 50.0;
    case 1: return 0.0;
    case 2: return 100.0;
    case 3: return customValue;
    default: return -1.0;
    }
}

// Matches the fixed values within a tiny tolerance and treats all others as custom. The entry is
// derived from the value alone: a custom 50 is stored as 50.0 and comes back as entry 0, not 3.
int SelectProfilesView::indexOfSmoothing(double value)
{
    if (std::abs(value - 50.0) < 1e-9)
        return 0;
    if (std::abs(value) < 1e-9)
        return 1;
    if (std::abs(value - 100.0) < 1e-9)
        return 2;
    return 3;
}

bool SelectProfilesView::isCurrentStep() const
{
    LinkProfileWorkflow* w = LinkProfileWorkflow::ifCurrent();
    return w && w->workflowStep() == _step;
}

// A show button is usable only once its gamut exists, so this has to run again after gamuts are
// created or dropped.
void SelectProfilesView::updateShowButtons()
{
    LinkProfileWorkflow* w = LinkProfileWorkflow::ifCurrent();
    ui._btnShowSource->setEnabled(w && w->sourceGamut);
    ui._btnShowDestination->setEnabled(w && w->destinationGamut);
}

// Copies the workflow's show flags into the gamuts and hands over the ones that exist; without a
// workflow the list is empty, which empties the view. It does not repaint, so the toggle handlers
// call updateGL afterwards.
void SelectProfilesView::refreshGamutList()
{
    LinkProfileWorkflow* w = LinkProfileWorkflow::ifCurrent();
    QList<GamutDescription*> list;
    if (w && w->sourceGamut) {
        w->sourceGamut->shown = w->showSourceGamut;
        list << w->sourceGamut;
    }
    if (w && w->destinationGamut) {
        w->destinationGamut->shown = w->showDestinationGamut;
        list << w->destinationGamut;
    }
    ui.gamutWidget->setGamutDescriptions(list);
}

void SelectProfilesView::clearGamuts()
{
    ui.gamutWidget->clearGamutDescriptions();
    // Lets the next updateGamutGraph send its request again.
    _gamutGraphSent = false;
    // Disabled directly, because updateShowButtons would enable them again while the workflow
    // still holds its gamuts.
    ui._btnShowSource->setEnabled(false);
    ui._btnShowDestination->setEnabled(false);
}

void SelectProfilesView::emitMetaInfo(const QString& text)
{
    if (_side == 0)
        emit sgUpdateMetaInfoSource(text);
    else
        emit sgUpdateMetaInfoDestination(text);
}

void SelectProfilesView::onProfileDropped(const QString& profilePath)
{
    // Cleared ahead of the checks, so even a refused drop makes the next onUpdateView request the
    // gamuts anew.
    _gamutGraphSent = false;
    LinkProfileWorkflow* w = LinkProfileWorkflow::ifCurrent();
    if (!w || profilePath.isEmpty())
        return;
    QString why;
    if (!w->loadProfile(_side, profilePath, &why)) {
        // The engine's reason follows, when it could not read the file as a profile.
        const QString text = tr("Cannot load profile") + (why.isEmpty() ? QString() : QStringLiteral("\n\n") + why);
        showWarningMessage(QApplication::activeWindow(), QStringLiteral("Quorlen"), text, QMessageBox::Ok,
                           QMessageBox::NoButton);
        return;
    }
    int space = 29;
    // The space is used only when the workflow reports one; otherwise the meta text stays as it
    // was.
    if (w->colorSpace(_side, space))
        emitMetaInfo(CorvexUtilities::colorSpaceShortName(space));
    emit sgWorkflowStepSetGreen(_step, true);
    updateShowButtons();
}

void SelectProfilesView::onImportButtonPressed(eWorkflowStep step)
{
    // The signal carries a step, and a page reacts only to its own. The timer opens the modal
    // dialog from the event loop, after the button's handler has returned, and with this page as
    // context it does not fire if the page is destroyed first.
    if (step == _step)
        QTimer::singleShot(100, this, &SelectProfilesView::onLaunchImportDialog);
}

QString SelectProfilesView::importFolder()
{
    try {
        return IccProfileModel::userColorFolder();
    } catch (const std::exception& e) {
        // No colour folder (no home data folder): the dialog still opens, in the home folder.
        linkLogError(LOG_HERE, QString::fromUtf8(e.what()));
        return QDir::homePath();
    }
}

void SelectProfilesView::onLaunchImportDialog()
{
    LinkProfileWorkflow* w = LinkProfileWorkflow::ifCurrent();
    if (!w)
        return;
    const QString caption = tr("Select printer profile");
    const QString filter = tr("ICC Profiles (*%1 *%2)").arg(QStringLiteral(".icm"), QStringLiteral(".icc"));
    const QString folder = importFolder();
    const SelectProfilesView::FileChooser& chooser = ReplaceableFileChooser::current();
    const QString path = chooser ? chooser(QApplication::activeWindow(), caption, folder, filter)
                                 : QFileDialog::getOpenFileName(QApplication::activeWindow(), caption, folder, filter);
    // A cancelled dialog returns an empty path and ends here silently, as does a path that is not
    // an existing file.
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return;
    // Checked before the animation and the load, so a profile of the wrong kind leaves the
    // workflow's side untouched. Values from 4 to 128 inclusive pass.
    const int kind = CorvexSDKWrapper::instance()->profileKindFlags(path);
    if (kind < 4 || kind > 128) {
        w->showInformation(_side == 0 ? tr("Only regular printer profiles may be selected as source profiles")
                                      : tr("Only regular printer profiles may be selected as destination profiles"));
        return;
    }
    // From here an imported file takes the same path as a dropped one, including its error
    // message.
    emit sgAnimateUpdate(_step);
    onProfileDropped(path);
}

// Rebuilds the whole page from the workflow. A side counts as filled only if it has a chart with
// at least some measurements; otherwise the prompt page appears and the fields are reset, so
// nothing of an earlier profile remains visible.
void SelectProfilesView::onUpdateView()
{
    LinkProfileWorkflow* w = LinkProfileWorkflow::ifCurrent();
    if (!w)
        return;
    TestChartInfo* chart = w->testChartInfo(_side);
    const bool hasData = chart && chart->hasAnyMeasurements();
    const QString unknown = tr("?");
    if (hasData) {
        ui.profileViewStackedWidget->setCurrentWidget(ui.optionsPage);
        ui._titleLabel->setText(QFileInfo(w->profilePath(_side)).fileName());
        ui.lblMeasGeo->setText(tr("45 : 0"));
        onUpdateCalibration();
        QList<int> conditions;
        chart->measurementConditionsOfFirstPatch(conditions);
        ui.illuminationWidget->setMeasurementConditionChoices(conditions);
        ui.illuminationWidget->setMeasurementConditionSelection(chart->selectedMeasurementCondition());
        ui.illuminationWidget->setWarning(w->conditionWarning(), w->dataSetALabel(), w->conditionTextA(),
                                          w->dataSetBLabel(), w->conditionTextB());
        ui.lblPrinterInfo->setText(printerTypeNames().value(chart->printerType()));
        ui.lblPrinterType->setText(chart->printerName());
        ui.lblPaperInfo->setText(paperTypeNames().value(chart->paperType()));
        ui.lblPaperType->setText(chart->paper());
        // Cheap to call on each update: it returns at once unless _gamutGraphSent was cleared.
        updateGamutGraph();
        int space = 29;
        if (w->colorSpace(_side, space))
            emitMetaInfo(CorvexUtilities::colorSpaceShortName(space));
    } else {
        ui.profileViewStackedWidget->setCurrentWidget(ui.profilePromptPage);
        ui._titleLabel->setText(tr("Profile Name"));
        ui.measurementConditionWidget->setFirstSource(-1);
        ui.measurementConditionWidget->setSecondSource(-1);
        ui.lblMeasGeo->setText(unknown);
        ui.illuminationWidget->setMeasurementConditionChoices({});
        ui.illuminationWidget->setMeasurementConditionSelection(-1);
        for (QLabel* l : {ui.lblPrinterInfo, ui.lblPrinterType, ui.lblPaperInfo, ui.lblPaperType})
            l->setText(unknown);
        emit sgUpdateMetaInfoSource(QString());
        emit sgUpdateMetaInfoDestination(QString());
    }
    // Runs with and without data, since the smoothing is a setting of the workflow and not of the
    // chart.
    showSmoothing();
    emit sgWorkflowStepSetGreen(_step, hasData);
}

void SelectProfilesView::onUpdateCalibration()
{
    LinkProfileWorkflow* w = LinkProfileWorkflow::ifCurrent();
    if (!w)
        return;
    // Both pages show the same pair, each its own side's standard, with the mismatch warning when
    // both are set and differ.
    ui.measurementConditionWidget->setSecondSource(w->measurementCalibration(1));
    ui.measurementConditionWidget->setFirstSource(w->measurementCalibration(0));
}

void SelectProfilesView::setFirstSourceName(const QString& name)
{
    ui.measurementConditionWidget->setFirstSourceName(name);
}

void SelectProfilesView::setSecondSourceName(const QString& name)
{
    ui.measurementConditionWidget->setSecondSourceName(name);
}

void SelectProfilesView::onIlluminationChanged(int mode)
{
    LinkProfileWorkflow* w = LinkProfileWorkflow::ifCurrent();
    if (!w)
        return;
    const int role = LinkProfileWorkflow::roleOfSide(_side);
    // The old entry for this role goes before the new one is stored, and the sent flag is cleared
    // before onUpdateView; otherwise updateGamutGraph would return early and the gamut of the
    // former condition would stay.
    w->removeMeasurementConditionEntry(role);
    w->setMeasurementCondition(role, mode);
    _gamutGraphSent = false;
    onUpdateView();
}

void SelectProfilesView::showSmoothing()
{
    // The box shows the smoothing the record holds for this side, so what is shown is what is built.
    LinkProfileWorkflow* w = LinkProfileWorkflow::ifCurrent();
    if (w) {
        const double value = w->smoothing(_side);
        const int index = indexOfSmoothing(value);
        // Blocks both controls while they are filled. A change signal from the slider would
        // otherwise run on_cbSmoothingType_activated and write the value back after its trip
        // through float.
        const QSignalBlocker b1(ui.cbSmoothingType), b2(ui.sliderSmoothing);
        ui.cbSmoothingType->setCurrentIndex(index);
        // The slider is moved only for a custom value. A stored 62.5 selects entry 3 and sets the
        // slider to 62.5; a stored 100 selects entry 2 and leaves the slider at its last position.
        if (index == 3)
            ui.sliderSmoothing->setData(float(value));
    }
    ui.customSmoothingWidget->setVisible(ui.cbSmoothingType->currentIndex() == 3);
}

void SelectProfilesView::updateGamutGraph()
{
    if (_gamutGraphSent)
        return;
    LinkProfileWorkflow* w = LinkProfileWorkflow::ifCurrent();
    if (w && w->testChartInfo(_side)) {
        TestChartInfo* chart = w->testChartInfo(_side);
        // Tells the receiver whether each patch is measured for the selected condition, which is
        // stricter than the hasAnyMeasurements test in onUpdateView.
        const bool measured = chart->isCompletelyMeasuredForCondition(chart->selectedMeasurementCondition());
        // Passes the addresses of the workflow's gamut pointers, so the receiver can put new
        // gamuts there. Receivers in this thread run directly during the emit, which is why the
        // partner page and the buttons are refreshed after it.
        emit sgUpdateGamutGraph(w->profilePath(_side), chart->patchList(), measured, _side == 0, &w->sourceGamut,
                                &w->destinationGamut, w->showSourceGamut, w->showDestinationGamut);
        refreshOtherPageGamut();
    }
    _gamutGraphSent = true;
    updateShowButtons();
}

void SelectProfilesView::refreshOtherPageGamut()
{
    // _otherPage is a QPointer and turns null when that page is destroyed.
    if (!_otherPage)
        return;
    _otherPage->refreshGamutList();
    // The partner's list is always brought up to date, but it is repainted only when it is the
    // workflow's current step.
    if (_otherPage->isCurrentStep())
        _otherPage->ui.gamutWidget->updateGL();
    _otherPage->updateShowButtons();
}

void SelectProfilesView::on_cbSmoothingType_activated(int index)
{
    // Done before the checks, so the custom controls follow the box even without a workflow.
    ui.customSmoothingWidget->setVisible(index == 3);
    LinkProfileWorkflow* w = LinkProfileWorkflow::ifCurrent();
    // Keeps the -1.0 that smoothingOfIndex returns for unknown entries from being stored.
    if (!w || index < 0 || index > 3)
        return;
    w->setSmoothing(_side, smoothingOfIndex(index, double(ui.sliderSmoothing->data())));
}

void SelectProfilesView::on__btnShowSource_toggled(bool checked)
{
    // The flag is stored in the workflow, so the choice also holds on the other page, which reads
    // it in showEvent.
    if (LinkProfileWorkflow* w = LinkProfileWorkflow::ifCurrent())
        w->showSourceGamut = checked;
    refreshGamutList();
    ui.gamutWidget->updateGL();
}

void SelectProfilesView::on__btnShowDestination_toggled(bool checked)
{
    if (LinkProfileWorkflow* w = LinkProfileWorkflow::ifCurrent())
        w->showDestinationGamut = checked;
    refreshGamutList();
    ui.gamutWidget->updateGL();
}

// In these four handlers the button's checked state decides whether its section is unfolded.
void SelectProfilesView::on_measurementsButton_clicked(bool checked) { ui.measurementCondWidget->setVisible(checked); }
void SelectProfilesView::on_printerButton_clicked(bool checked) { ui.printerWidget->setVisible(checked); }
void SelectProfilesView::on_paperButton_clicked(bool checked) { ui.paperWidget->setVisible(checked); }
void SelectProfilesView::on_btnSmoothing_clicked(bool checked) { ui.smoothingWidget->setVisible(checked); }

void SelectProfilesView::showEvent(QShowEvent* event)
{
    if (LinkProfileWorkflow* w = LinkProfileWorkflow::ifCurrent()) {
        // If the state changes, the toggled handler writes the same flag back, which is harmless.
        // If it does not change, no signal comes, hence the explicit refreshGamutList below.
        ui._btnShowSource->setChecked(w->showSourceGamut);
        ui._btnShowDestination->setChecked(w->showDestinationGamut);
        w->setIntOption(_step);
        refreshGamutList();
    }
    // Comes after the gamut list is refreshed, because it may request new gamuts, and brings in
    // changes made while the page was hidden.
    onUpdateView();
    QWidget::showEvent(event);
}

void SelectProfilesView::resizeEvent(QResizeEvent* event)
{
    ui._controlWidget->update();
    ui._colorChartWidget->update();
    QWidget::resizeEvent(event);
}

void SelectProfilesView::mouseMoveEvent(QMouseEvent* event)
{
    // The GL view is redrawn with each move only while it is visible.
    if (ui.gamutWidget->isVisible()) {
        ui._controlWidget->update();
        ui._colorChartWidget->update();
        ui.gamutWidget->updateGL();
    }
    // The move goes on to the window, whose hover help follows the pointer.
    QWidget::mouseMoveEvent(event);
    // An ignored mouse event is passed by Qt to the parent widget; accepting it would end its way
    // here.
    event->ignore();
}
