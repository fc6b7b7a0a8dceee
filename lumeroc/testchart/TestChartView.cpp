/*
 * Drives the Test Chart page: the preview of the chart's pages, the layout controls, and loading,
 * saving, image export and printing, with the chart itself left to TestChartModel. The page
 * listens only while it is shown: showEvent connects the model's update signals and registers with
 * the instrument families, hideEvent undoes both. Instrument reports are brought to the page's
 * thread, reduced to changes of connection, turned into a type number and, until a layout has been
 * chosen, passed to the model. User actions run the other way, and the model's result decides
 * which message appears, what the chart label says and which workflow steps turn green. Drawing
 * goes through drawPage, which also records whether the chart can be laid out at all.
 */
#include "TestChartView.h"

#include "ChartNames.h"
#include "CorvexSDKWrapper.h"
#include "Customization.h"
#include "DeviceConstants.h"
#include "FileUtilities.h"
#include "KeltDeviceController.h"
#include "MessageBoxes.h"
#include "OverrideCursor.h"
#include "PageBoxes.h"
#include "QuorlenSettings.h"
#include "ReflectionContainerWidget.h"
#include "ReplaceableFunction.h"
#include "SpectrelDeviceController.h"
#include "TabroDeviceController.h"
#include "TestCharPrint.h"
#include "TestChartInfo.h"
#include "TestChartModel.h"
#include "TestChartResources.h"
#include "WaitCursorCall.h"
#include "WorkflowModel.h"
#include "WorkflowSettings.h"
#include "WorkspaceUtilities.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QThread>
#include <QUrl>

using TorvaneDevice::DeviceController;
namespace dc = DeviceConstants;

namespace {

// The instrument families the page follows, in the order it registers with them.
const std::string& familyAt(int i)
{
    // Built on the first call, not at program start, so it doesn't depend on the order in which
    // other files' globals are initialised.
    static const std::string families[] = {dc::kKvDeviceIdentifierKelt, dc::kKvDeviceIdentifierSpectrel,
                                           dc::kKvDeviceIdentifierTabro};
    return families[i];
}
// Must equal the number of entries in familyAt's array: attachModel and detachModel count up to
// it, and familyAt does no range check of its own.
constexpr int kFamilies = 3;

// The page's type of a hand-held or table instrument: `secondType` for its second generation,
// `firstType` otherwise, -1 when the controller is not of the family's kind. A second generation
// without a UV LED makes the chart a legacy one.
template <class Controller, class IsSecond>
int generationType(Controller* instrument, IsSecond isSecond, int firstType, int secondType, TestChartModel* model)
{
    // The callers pass the result of a dynamic_cast, so a controller that names the family but is
    // of another class arrives here as null and gives -1.
    if (!instrument)
        return -1;
    const bool second = isSecond(*instrument);
    if (second && !instrument->hasUVLed())
        model->setUseLegacyTestChart(true, false);
    return second ? secondType : firstType;
}

using ReplaceableOpenDialog = ReplaceableFunction<TestChartView::OpenFileDialog, &TestChartView::setOpenFileDialog>;

using ReplaceableSaveDialog = ReplaceableFunction<TestChartView::SaveFileDialog, &TestChartView::setSaveFileDialog>;

using ReplaceableAdjustmentNote = ReplaceableFunction<TestChartView::AdjustmentNote, &TestChartView::setAdjustmentNote>;

// An installed replacement takes the place of Qt's dialog. Either way the callers treat an empty
// path as a cancel.
QString chooseOpenFile(QWidget* parent, const QString& caption, const QString& folder, const QString& filter)
{
    if (ReplaceableOpenDialog::current())
        return ReplaceableOpenDialog::current()(parent, caption, folder, filter);
    return QFileDialog::getOpenFileName(parent, caption, folder, filter);
}

// The chosen filter comes back through `selected`. It may be null, as it is for the image export,
// which goes by the suffix of the path instead.
QString chooseSaveFile(QWidget* parent, const QString& caption, const QString& path, const QString& filter,
                       QString* selected)
{
    if (ReplaceableSaveDialog::current())
        return ReplaceableSaveDialog::current()(parent, caption, path, filter, selected);
    return QFileDialog::getSaveFileName(parent, caption, path, filter, selected);
}

QString applicationName()
{
    return Customization::instance()->applicationName();
}

} // namespace

TestChartView::OpenFileDialog TestChartView::setOpenFileDialog(OpenFileDialog dialog)
{
    return ReplaceableOpenDialog::replace(std::move(dialog));
}

TestChartView::SaveFileDialog TestChartView::setSaveFileDialog(SaveFileDialog dialog)
{
    return ReplaceableSaveDialog::replace(std::move(dialog));
}

TestChartView::AdjustmentNote TestChartView::setAdjustmentNote(AdjustmentNote note)
{
    return ReplaceableAdjustmentNote::replace(std::move(note));
}

// Builds the page but doesn't yet listen to the model or to the instruments; that starts with the
// first showEvent.
TestChartView::TestChartView(TestChartModel* model, QWidget* parent) : QWidget(parent), m_model(model)
{
    // Has to come before setupUi: pictures compiled into a library can be missing until they are
    // registered, and the form may load its icons while it is being built.
    initTestChartResources();
    m_form.setupUi(this);
    // The handlers are connected by hand. Their names follow Qt's on_<object>_<signal> pattern, so
    // a handler that setupUi had also connected by name would run twice for one click.
    connect(m_form._btnPrint, &QPushButton::clicked, this, &TestChartView::on__btnPrint_clicked);
    connect(m_form._btnSaveAs, &QPushButton::clicked, this, &TestChartView::on__btnSaveAs_clicked);
    connect(m_form.pageBackButton, &QPushButton::clicked, this, &TestChartView::on_pageBackButton_clicked);
    connect(m_form.pageForwardButton, &QPushButton::clicked, this, &TestChartView::on_pageForwardButton_clicked);
    // The check boxes use clicked or released, not toggled. Qt emits those for a user's action but
    // not for setChecked, so bringing a box into line with the model doesn't run its handler and
    // write back to the model.
    connect(m_form.chbLegacyCharts, &QCheckBox::clicked, this, &TestChartView::on_chbLegacyCharts_clicked);
    connect(m_form._portraitButton, &QPushButton::clicked, this, &TestChartView::on__portraitButton_clicked);
    connect(m_form._landscapeButton, &QPushButton::clicked, this, &TestChartView::on__landscapeButton_clicked);
    connect(m_form.dscaBarCodeEnabledCheckBox, &QCheckBox::released, this,
            &TestChartView::on_dscaBarCodeEnabledCheckBox_released);
    connect(m_form.dscaTightMarginsEnabledCheckBox, &QCheckBox::released, this,
            &TestChartView::on_dscaTightMarginsEnabledCheckBox_released);
    connect(m_form._paperWidthSlider, &DravikStyleSliderWidget::dataChanged, this,
            &TestChartView::on__paperWidthSlider_dataChanged);
    connect(m_form._paperHeightSlider, &DravikStyleSliderWidget::dataChanged, this,
            &TestChartView::on__paperHeightSlider_dataChanged);
    connect(m_form._topMarginSlider, &DravikStyleSliderWidget::dataChanged, this,
            &TestChartView::on__topMarginSlider_dataChanged);
    connect(m_form._bottomMarginSlider, &DravikStyleSliderWidget::dataChanged, this,
            &TestChartView::on__bottomMarginSlider_dataChanged);
    connect(m_form._leftMarginSlider, &DravikStyleSliderWidget::dataChanged, this,
            &TestChartView::on__leftMarginSlider_dataChanged);
    connect(m_form._rightMarginSlider, &DravikStyleSliderWidget::dataChanged, this,
            &TestChartView::on__rightMarginSlider_dataChanged);
    connect(m_form._patchWidthSlider, &DravikStyleSliderWidget::dataChanged, this,
            &TestChartView::on__patchWidthSlider_dataChanged);
    connect(m_form._patchHeightSlider, &DravikStyleSliderWidget::dataChanged, this,
            &TestChartView::on__patchHeightSlider_dataChanged);
    connect(m_form.headerLengthTss, &DravikStyleSliderWidget::dataChanged, this,
            &TestChartView::on_headerLengthTss_dataChanged);
    connect(m_form.patchLayoutDefaultCheckBox, &QCheckBox::clicked, this,
            &TestChartView::on_patchLayoutDefaultCheckBox_clicked);
    connect(m_form.deviceSetupButton, &QPushButton::clicked, this, &TestChartView::on_deviceSetupButton_clicked);
    connect(m_form.paperSetupButton, &QPushButton::clicked, this, &TestChartView::on_paperSetupButton_clicked);
    connect(m_form.patchLayoutButton, &QPushButton::clicked, this, &TestChartView::on_patchLayoutButton_clicked);
    connect(m_form.spotMode, &QRadioButton::clicked, this, &TestChartView::on_spotMode_clicked);
    connect(m_form.singleScan, &QRadioButton::clicked, this, &TestChartView::on_singleScan_clicked);
    connect(m_form.dualSpotMode, &QRadioButton::clicked, this, &TestChartView::on_dualSpotMode_clicked);
    connect(m_form.dualScan, &QRadioButton::clicked, this, &TestChartView::on_dualScan_clicked);
    // As with the buttons, activated is emitted for a user's pick and not when the code changes
    // the current entry. The signal is overloaded for the index and the text, so qOverload has to
    // name the text version.
    connect(m_form.paperFormatComboBox, qOverload<const QString&>(&QComboBox::activated), this,
            &TestChartView::on_paperFormatComboBox_activated);
    connect(m_form.deviceTypeComboBox, qOverload<const QString&>(&QComboBox::activated), this,
            &TestChartView::on_deviceTypeComboBox_activated);
    connect(m_form.paperDimensionUnitsComboBox, qOverload<const QString&>(&QComboBox::activated), this,
            &TestChartView::on_paperDimensionUnitsComboBox_activated);
    setObjectName(QStringLiteral("_testChartView"));
    m_printer = std::make_unique<TestCharPrint>();
    m_form._easyModePrinterSelectWidget->hide();
    m_form._deviceLabel->hide();
    m_form.deviceSetupButton->setEnabled(true);
    initControls();
    // Created before the page can be shown, because drawPage, which every resize calls, uses the
    // label without checking it.
    m_previewLabel = new QLabel(this);
    m_previewLabel->setObjectName(QStringLiteral("_previewLabel"));
    m_previewLabel->setAlignment(Qt::AlignCenter);
    // The label shows either a page's picture or, for a chart that can't be laid out, the reason
    // as text, which may be longer than the preview is wide.
    m_previewLabel->setWordWrap(true);
    m_form._reflectionContainerWidget->setWidget(m_previewLabel);
    setAcceptDrops(true);
}

// The controllers are shared and outlive the page, and they keep it as a listener, so a page
// destroyed while attached must take itself off their lists. A page that was hidden first has
// already done so.
TestChartView::~TestChartView()
{
    if (m_attached)
        detachModel();
}

// ---- instruments

void TestChartView::deviceControllerDidChangeState(DeviceController* controller, int state)
{
    // State 0 means not connected; every other value counts as connected.
    const bool connected = state != 0;
    // Reports may arrive on another thread, but widgets and the model may be touched only on the
    // page's own. With `this` as the context, Qt runs the queued call there and drops it if the
    // page has been destroyed meanwhile.
    if (QThread::currentThread() == thread())
        connectionChanged(controller, connected);
    else
        QMetaObject::invokeMethod(
            this, [this, controller, connected] { connectionChanged(controller, connected); }, Qt::QueuedConnection);
}

void TestChartView::connectionChanged(DeviceController* controller, bool connected)
{
    // A controller reports every state of its run; the page cares for the change of connection only.
    if (connected == m_connectedControllers.contains(controller))
        return;
    // The set is updated before the handler runs, so a further report with the same connection
    // state ends at the check above. States 1, 2, 3, 0 from one controller give one connect, at 1,
    // and one disconnect, at 0.
    if (connected) {
        m_connectedControllers.insert(controller);
        deviceConnected(controller);
    } else {
        m_connectedControllers.remove(controller);
        deviceDisconnected(controller);
    }
}

// Gives the page's number for an instrument: 0 or 1 for a first or second generation Spectrel, 2
// or 3 for Kelt, 5 to 8 for Tabro, and -1 for an unknown family or a controller of the wrong
// class. These numbers are the ones the model takes as its measurement device and the keys of
// measurementDevicesForWorkflow, so they can't be renumbered here alone.
int TestChartView::deviceTypeOf(DeviceController* controller)
{
    const std::string family = controller->familyName();
    if (family == dc::kKvDeviceIdentifierKelt)
        return generationType(dynamic_cast<TorvaneDevice::KeltDeviceController*>(controller),
                              [](TorvaneDevice::KeltDeviceController& kelt) { return kelt.isSecondGenerationInstrument(); },
                              2, 3, m_model);
    if (family == dc::kKvDeviceIdentifierSpectrel)
        return generationType(dynamic_cast<TorvaneDevice::SpectrelDeviceController*>(controller),
                              [](TorvaneDevice::SpectrelDeviceController& spectrel) { return spectrel.isSecondGeneration(); },
                              0, 1, m_model);
    if (family == dc::kKvDeviceIdentifierTabro) {
        auto* tabro = dynamic_cast<TorvaneDevice::TabroDeviceController*>(controller);
        if (!tabro)
            return -1;
        // The second generation is the one that measures M1.
        const bool xl = tabro->isXl(), second = tabro->supportsM1();
        // The four Tabro cases: first generation 5, first generation XL 6, second generation 7,
        // second generation XL 8. The XL test with `second` must come first, or an XL of the
        // second generation would be taken for 7.
        if (xl && second)
            return 8;
        if (second)
            return 7;
        return xl ? 6 : 5;
    }
    return -1;
}

void TestChartView::deviceConnected(DeviceController* controller)
{
    // A table's charts stay within the reach of its head.
    double width = 0, height = 0;
    // For an instrument of another family the cast gives null, and the model's table reach stays
    // as it was. It also stays when tableTravel returns false.
    if (auto* table = dynamic_cast<TorvaneDevice::KeltDeviceController*>(controller))
        if (table->tableTravel(width, height))
            m_model->setTableReach(width, height);
    int type = deviceTypeOf(controller);
    // The optical-brightener workflow accepts only the instruments in its own list. Another one
    // may connect, but it is neither followed by the chart nor entered among the connected
    // devices.
    const bool refused = WorkflowModel::currentWorkflowType() == WorkflowPrinterProfileOBC
                      && !measurementDevicesForWorkflow(WorkflowPrinterProfileOBC).contains(type);
    // The chart follows a connected instrument until the user chooses its layout; then a connect
    // (another instrument, or one the page hears again when it is shown) leaves the choice alone,
    // whatever order the instruments are announced in.
    if (!m_model->instrumentChosen()) {
        // For a refused instrument the chart is laid out for type 5, the first generation Tabro
        // without XL, while m_currentDevice becomes -1. No connected type equals -1, so
        // showConnectedDevice will apply the next one that the workflow offers.
        m_model->setMeasurementDevice(refused ? 5 : type);
        m_currentDevice = refused ? -1 : type;
    }
    if (refused)
        type = -1;
    // The list keeps the order of connection and holds a type once, however often it is announced.
    // A refused or unknown instrument is -1 by now and stays out.
    if (type != -1 && !m_connectedDevices.contains(type))
        m_connectedDevices.append(type);
    if (isVisible())
        onUpdateView();
}

// Only the list of connected types changes. The model's measurement device and m_currentDevice
// stay, so unplugging an instrument doesn't lay the chart out again.
void TestChartView::deviceDisconnected(DeviceController* controller)
{
    const int type = deviceTypeOf(controller);
    if (type != -1)
        m_connectedDevices.removeAll(type);
}

void TestChartView::showConnectedDevice()
{
    if (m_connectedDevices.isEmpty()) {
        m_deviceShown = false;
        return;
    }
    // The list is in order of connection, so with several instruments the one that has been in it
    // longest is shown.
    const int type = m_connectedDevices.first();
    const QMap<int, QString> offered = measurementDevicesForWorkflow(WorkflowModel::currentWorkflowType());
    if (offered.contains(type)) {
        m_form._deviceLabel->setText(offered.value(type));
        // Comparing with m_currentDevice keeps a repeated call from setting the same device on the
        // model again.
        if (type != m_currentDevice) {
            updateShowLegacyMode(type);
            m_model->setMeasurementDevice(type);
            m_currentDevice = type;
        }
    }
    m_deviceShown = true;
}

// Safe to repeat because of the flag: without it, a second call would connect the signals twice
// and each update would run its slot twice.
void TestChartView::attachModel()
{
    if (m_attached)
        return;
    m_attached = true;
    connect(m_model, &TestChartModel::sgUpdateColorPatchesView, this, &TestChartView::onUpdateColorPatchesView);
    connect(m_model, &TestChartModel::sgUpdateView, this, &TestChartView::onUpdateView);
    // The listeners come after the signal connections, so a model change set off by an
    // instrument's first report already reaches the page. A family without a shared controller is
    // skipped.
    for (int i = 0; i < kFamilies; ++i)
        if (DeviceController* controller = DeviceController::sharedControllerForDevice(familyAt(i)))
            controller->addListener(this);
}

void TestChartView::detachModel()
{
    if (!m_attached)
        return;
    m_attached = false;
    // The signals are disconnected only if there is still a model, while the listeners are removed
    // in either case.
    if (m_model) {
        disconnect(m_model, &TestChartModel::sgUpdateColorPatchesView, this, &TestChartView::onUpdateColorPatchesView);
        disconnect(m_model, &TestChartModel::sgUpdateView, this, &TestChartView::onUpdateView);
    }
    for (int i = 0; i < kFamilies; ++i)
        if (DeviceController* controller = DeviceController::sharedControllerForDevice(familyAt(i)))
            controller->removeListener(this);
    // Unheard while hidden: the next attach learns the current states afresh.
    m_connectedControllers.clear();
}

// ---- showing

void TestChartView::initControls()
{
    fillDeviceList();
    showCustomPaperSize(false);
    WorkflowSettings* settings = WorkflowSettings::instance();
    const struct {
        QPushButton* button;
        KvShrinkWidget* body;
        bool expanded;
    } sections[] = {{m_form.paperSetupButton, m_form.paperSetupWidget, settings->paperNodeExpanded()},
                    {m_form.deviceSetupButton, m_form.deviceSetupWidget, settings->deviceNodeExpanded()},
                    {m_form.patchLayoutButton, m_form.patchLayoutWidget, settings->patchNodeExpanded()}};
    for (const auto& s : sections) {
        // setChecked doesn't emit clicked, so the button's handler won't open or close the
        // section; the next call sets the body to match.
        s.button->setChecked(s.expanded);
        widget_Expander(s.body, s.button->isChecked());
    }
    // Hidden until updateWarnings has compared the model's patch sizes with the instrument's,
    // which first happens when the page is shown.
    m_form._patchWidthWarningIcon->hide();
    m_form._patchWidthWarningLabel->hide();
    m_form._patchHeightWarningIcon->hide();
    m_form._patchHeightWarningLabel->hide();
}

void TestChartView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    fillDeviceList();
    // Paper format 0 is the custom size, the one format for which the width and height controls
    // are needed.
    showCustomPaperSize(m_model->paperFormat() == 0);
    attachModel();
    // Applies the setting at its present value, so the patch sizes are worked out anew for
    // whatever changed while the page was hidden. It follows attachModel so that the model's
    // announcements reach the page, and updateWarnings comes last because it reads the resulting
    // sizes.
    m_model->applyPatchDefaults(m_model->usePatchSettingDefaults(), true);
    updateWarnings();
}

void TestChartView::hideEvent(QHideEvent* event)
{
    detachModel();
    QWidget::hideEvent(event);
}

void TestChartView::updateWarnings()
{
    updateHeightWarningLabel(float(m_model->patchHeightValue()));
    updateWidthWarningLabel(float(m_model->patchWidthValue()));
}

// ---- loading

void TestChartView::showNoControlWedge()
{
    showInformationMessage(this, tr("Cannot load control wedge"), tr("No valid control wedge patches detected"),
                           QMessageBox::Ok, QMessageBox::Ok);
}

// Loads a chart file and handles each refusal with its own message and an early return, so a
// refused file changes neither the label nor the workflow steps. The wait cursor covers the load
// alone and is gone before a message box opens.
void TestChartView::onTestChartDropped(QString fileName)
{
    const TestChartModel::ChartLoad result = underWaitCursor([&] { return m_model->loadTestChartFile(fileName); });
    if (result == TestChartModel::ChartLoad::RefusedDevice) {
        showWarningMessage(this, applicationName(),
                           tr("Cannot load test chart for any other device than Tabro, TabroXL or Spectrel 2 in OBC "
                              "Workflow."),
                           QMessageBox::Ok, QMessageBox::Ok);
        return;
    }
    if (result == TestChartModel::ChartLoad::Unreadable) {
        showWarningMessage(this, applicationName(), tr("Cannot load test chart file"), QMessageBox::Ok,
                           QMessageBox::Ok);
        return;
    }
    // A chart the printer quality check refuses is said once and not copied into the workspace.
    if (result == TestChartModel::ChartLoad::NoControlWedge) {
        showNoControlWedge();
        return;
    }
    // Only a chart that loaded goes into the workspace.
    QString folder = WorkspaceUtilities::testChartsFolder(WorkflowModel::currentColorSpace());
    // The asset view is rebuilt only when the copy reports success; a chart that couldn't be
    // copied still counts as loaded.
    if (WorkspaceUtilities::copyIntoAssets(folder, fileName))
        emit sgRebuildAssetView(WorkflowModel::currentWorkflowType());
    if (WorkflowModel::currentWorkflowType() == WorkflowPrinterQA)
        emit sgUpdatePatchWedgeView();
    // completeBaseName drops the last suffix alone, so "strip.v2.txf" shows as "strip.v2". The
    // label also supplies the suggested name when the chart or its images are saved.
    m_form._testChartLabel->setText(QFileInfo(fileName).completeBaseName());
    // A chart file brings its patches as well as its layout, so both steps are done.
    emit sgWorkflowStepSetGreen(StepPatchSet, true);
    emit sgWorkflowStepSetGreen(StepTestChart, true);
    updateWarnings();
}

// Chooses by suffix: .icc and .icm in any case are loaded as profiles, and everything else is
// tried as a chart file, where an unsuitable one ends as unreadable.
void TestChartView::onLoadInTestChartPage(QString fileName)
{
    if (fileName.endsWith(QLatin1String(".icc"), Qt::CaseInsensitive)
        || fileName.endsWith(QLatin1String(".icm"), Qt::CaseInsensitive))
        onProfileDropped(fileName);
    else
        onTestChartDropped(fileName);
}

void TestChartView::onProfileDropped(QString profileName)
{
    // A profile that isn't accepted for the current colour space and workflow ends here, before
    // the record is touched.
    if (!PageBoxes::acceptDroppedProfile(profileName, WorkflowModel::currentColorSpace(),
                                         WorkflowModel::currentWorkflowType()))
        return;
    const TestChartModel::ChartLoad result = underWaitCursor([&] { return m_model->loadFromProfile(profileName); });
    if (result == TestChartModel::ChartLoad::NoControlWedge) {
        showNoControlWedge();
    } else if (result != TestChartModel::ChartLoad::Loaded) {
        showWarningMessage(this, applicationName(), tr("Cannot load test chart file"), QMessageBox::Ok,
                           QMessageBox::Ok);
    } else {
        emit sgWorkflowStepSetGreen(StepPatchSet, true);
        emit sgWorkflowStepSetGreen(StepTestChart, true);
    }
    // Runs after a failure too: when no control wedge is found the record has been emptied, so
    // warnings for the earlier chart may no longer hold.
    updateWarnings();
}

// Accepts whatever is dragged in; the check of the file type waits for the drop, in onUrlsDropped.
void TestChartView::dragEnterEvent(QDragEnterEvent* event)
{
    event->acceptProposedAction();
}

void TestChartView::dropEvent(QDropEvent* event)
{
    onUrlsDropped(event->mimeData()->urls());
}

void TestChartView::onUrlsDropped(const QList<QUrl>& urls)
{
    if (urls.isEmpty())
        return;
    // The URL's own path: an absolute path stays absolute (and escapes are decoded).
    const QString path = urls.first().isLocalFile() ? urls.first().toLocalFile() : QString();
    // Only the first URL counts. One that isn't a local file has become an empty path, which fails
    // this test and is ignored like any other file type.
    if (path.endsWith(QLatin1String(".txf"), Qt::CaseInsensitive))
        onTestChartDropped(path);
}

// ---- the main window's buttons

namespace {

struct ImportChoice
{
    QString folder, caption, filter;
};

// Gives the start folder, caption and filter for the current workflow. onSaveButtonPressed uses
// the same folder, so a chart is offered for saving where the import dialog will look for it.
ImportChoice importChoice()
{
    const TestChartColorSpace space = WorkflowModel::currentColorSpace();
    switch (WorkflowModel::currentWorkflowType()) {
    case WorkflowPrinterProfileLinearization:
        return {WorkspaceUtilities::linearizationTestChartsFolder(space), TestChartView::tr("Select Test Chart"),
                TestChartView::tr("Test Charts (*.txf )")};
    case WorkflowPrinterQA:
        return {WorkspaceUtilities::wedgeLayoutsFolder(space), TestChartView::tr("Select Wedge Layout"),
                TestChartView::tr("Wedge Layouts (*.txf )")};
    case WorkflowPrinterProfileOptimization:
        return {WorkspaceUtilities::optimizationTestChartsFolder(space),
                TestChartView::tr("Select Optimization Test Chart"), TestChartView::tr("Test Charts (*.txf )")};
    default:
        return {WorkspaceUtilities::testChartsFolder(space), TestChartView::tr("Select Test Chart"),
                TestChartView::tr("Test Charts (*.txf )")};
    }
}

} // namespace

void TestChartView::onImportButtonPressed(eWorkflowStep step)
{
    if (step != StepTestChart)
        return;
    const ImportChoice choice = importChoice();
    const QString file = chooseOpenFile(this, choice.caption, choice.folder, choice.filter);
    // A cancelled dialog gives an empty path, for which exists is false, so no separate check is
    // needed.
    if (QFileInfo::exists(file) && file.endsWith(QLatin1String(".txf")))
        onTestChartDropped(file);
}

void TestChartView::onSaveButtonPressed(eWorkflowStep step)
{
    if (step != StepTestChart)
        return;
    QString name = m_form._testChartLabel->text();
    if (name.isEmpty())
        name = tr("My test chart");
    name += QLatin1String(".txf");
    // The filter is needed beside the path: three of the choices are CGATS variants that share the
    // suffix .txt, and the path alone can't tell them apart.
    QString selected;
    const QString path = chooseSaveFile(
        this, tr("Save test chart"), importChoice().folder + name,
        tr("Test chart files (*.txf);;CxF files (*.cxf);;Quorlen CGATS(*.txt);;Custom CGATS(*.txt);;Moldrin5 "
           "CGATS(*.txt)"),
        &selected);
    if (path.isEmpty())
        return;
    const bool saved = underWaitCursor([&] { return m_model->saveTestChart(path, selected); });
    // The label and the green step wait for a file that was really written. Saving marks just the
    // chart step, whereas loading marks the patch set too.
    if (saved) {
        m_form._testChartLabel->setText(QFileInfo(path).completeBaseName());
        emit sgWorkflowStepSetGreen(StepTestChart, true);
        emit sgRebuildAssetView(WorkflowModel::currentWorkflowType());
    } else if (!m_model->lastSaveCancelled()) {
        const QString text = tr("Unable to save test chart"), reason = m_model->lastSaveError();
        showInformationMessage(this, tr("Error"), withReason(text, reason),
                               QMessageBox::Ok, QMessageBox::Ok);
    }
}

// ---- preview

void TestChartView::onUpdateColorPatchesView()
{
    OverrideCursor wait(Qt::WaitCursor);
    // Drawing comes first because fitPageSize rebuilds the generator from the record; the buttons
    // and the page count read afterwards then belong to the chart on show.
    drawPage();
    m_form.pageBackButton->setEnabled(m_model->isAfterFirstPage());
    m_form.pageForwardButton->setEnabled(m_model->isBeforeLastPage());
    // An empty chart has no pages but is still shown as "Page 1 of 1".
    const int pages = std::max(1, m_model->numberOfPages());
    m_form._pageLabel->setText(tr("Page %1 of %2").arg(m_model->currentPage()).arg(pages));
    emit sgUpdatePageNumInfo(QString::number(pages));
}

void TestChartView::drawPage()
{
    // The page is rendered at the largest size of the paper's shape that fits the container, so
    // the picture isn't scaled afterwards. A null picture without a refusal, as for a chart
    // without patches, leaves the preview blank.
    const QSize available = m_form._reflectionContainerWidget->mainWidgetSize();
    const QSize fitted = m_model->fitPageSize(available.width(), available.height());
    const QPixmap pixmap = m_model->pageImage(m_model->currentPage(), fitted.width(), fitted.height());
    // A chart that cannot be laid out says why where its page would be.
    const QString refusal = pixmap.isNull() ? m_model->layoutRefusal() : QString();
    if (refusal.isEmpty()) {
        m_previewLabel->setPixmap(pixmap);
    } else {
        m_previewLabel->setPixmap(QPixmap());
        m_previewLabel->setText(refusal);
    }
    m_form._reflectionContainerWidget->updateReflection();
    // A margin or size that makes the chart fit, or no longer fit, changes what may be printed.
    if (refusal.isEmpty() == m_layoutRefused) {
        // The flag is changed before the controls are updated, so if that update leads to another
        // draw with the same outcome, it doesn't come in here again.
        m_layoutRefused = !refusal.isEmpty();
        if (isVisible())
            onUpdateView();
    }
}

// The page is rendered anew for the new size instead of stretching the old picture.
void TestChartView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    drawPage();
}

void TestChartView::keyPressEvent(QKeyEvent* event)
{
    // Return is accepted here and goes no further, so it can't reach a parent widget and set
    // something off there.
    if (event->key() == Qt::Key_Return) {
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TestChartView::on_pageBackButton_clicked()
{
    m_model->setCurrentPage(std::max(1, m_model->currentPage() - 1));
}

void TestChartView::on_pageForwardButton_clicked()
{
    // Stays within the chart: on page 3 of 3 the result is min(4, 3) = 3, and for a chart with no
    // pages it is min(2, 1) = 1.
    m_model->setCurrentPage(std::min(m_model->currentPage() + 1, std::max(1, m_model->numberOfPages())));
}

// ---- output

QStringList TestChartView::pageFileNames(const QString& path, int pages)
{
    // A single page keeps the chosen name. Otherwise the page number and the page count go before
    // the suffix: "chart.tif" with 3 pages gives "chart_1_3.tif", "chart_2_3.tif" and
    // "chart_3_3.tif", and "chart" without a suffix gives "chart_1_3" and so on.
    if (pages <= 1)
        return {path};
    const QFileInfo info(path);
    const QString suffix = info.suffix();
    const QString stem = suffix.isEmpty() ? path : path.left(path.size() - suffix.size() - 1);
    QStringList names;
    for (int n = 1; n <= pages; ++n)
        names << QStringLiteral("%1_%2_%3").arg(stem).arg(n).arg(pages) + (suffix.isEmpty() ? QString() : "." + suffix);
    return names;
}

// TIFF and PDF are offered for RGB and CMYK charts only; a chart in any other colour space gets
// EPS alone.
QString TestChartView::getSaveAsFilters()
{
    const TestChartColorSpace space = WorkflowModel::currentColorSpace();
    if (space == ChartColorSpaceRGB || space == ChartColorSpaceCMYK)
        return tr("TIFF Files (*.tif)") + "\n" + tr("Adobe PDF Files (*.pdf)") + "\n" + tr("EPS Files (*.eps)");
    return tr("EPS Files (*.eps)");
}

bool TestChartView::saveTestChartImage(QString saveFileName, int fileFormat, QString* reason)
{
    return m_model->saveChartImages(saveFileName, fileFormat, reason) != 0;
}

void TestChartView::onSaveAsImageButtonPressed()
{
    QSettings settings(Customization::instance()->organizationName(), Customization::instance()->applicationName());
    // Repeats only when the user declines to overwrite: the file dialog then opens again for
    // another name. Every other path through the loop returns.
    for (;;) {
        const QString filters = getSaveAsFilters();
        const QString stored = settings.value(QStringLiteral("SaveImagePath")).toString();
        // The remembered folder is stored without a trailing separator, so one is added before the
        // name is joined on.
        const QString folder = stored.isEmpty() ? WorkspaceUtilities::testChartsFolder(WorkflowModel::currentColorSpace())
                                                : stored + QDir::separator();
        QString name = WorkflowModel::currentWorkflowType() == WorkflowPrinterProfileEasy ? m_model->title()
                                                                                          : m_form._testChartLabel->text();
        if (name.isEmpty())
            name = tr("My test chart image");
        // Cleans the name before the folder is put in front of it, since the folder's own
        // separators must stay.
        FileUtilities::instance()->sanitizeFileName(name);
        const QString path = chooseSaveFile(nullptr, tr("Save test chart image as"), folder + name, filters, nullptr);
        if (path.isEmpty())
            return;
        // The suffix names the format whatever its case ("x.PDF" is a PDF); anything else is TIFF.
        const QString suffix = QFileInfo(path).suffix().toLower();
        const int format = suffix == QLatin1String("pdf") ? 1 : suffix == QLatin1String("eps") ? 2 : 0;
        // Every format writes one file a page: the pages the preview shows.
        const int pages = m_model->outputPages();
        // With several pages the files get names other than the one picked, so the file dialog's
        // own overwrite question doesn't cover them and they are checked here. A count of 0, for a
        // chart that can't be laid out, skips the check, and the save below then fails with the
        // reason.
        if (pages > 1) {
            const QStringList files = pageFileNames(path, pages);
            const bool exists = std::any_of(files.begin(), files.end(), [](const QString& f) { return QFileInfo::exists(f); });
            if (exists
                && showQuestionMessage(this, applicationName(), tr("%1 already exists; over-write?").arg(path),
                                       QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
                       != QMessageBox::Yes)
                continue;
        }
        QString reason;
        if (!saveTestChartImage(path, format, &reason)) {
            const QString text = tr("Unable to save images to %1.").arg(path);
            showInformationMessage(this, tr("Error"), withReason(text, reason),
                                   QMessageBox::Ok, QMessageBox::Ok);
            return;
        }
        // Only a successful export changes the folder offered next time.
        settings.setValue(QStringLiteral("SaveImagePath"), QFileInfo(path).absolutePath());
        if (pages > 1)
            showInformationMessage(this, applicationName(),
                                   tr("The chart has %1 pages: they were saved as %1 files, one a page, each named "
                                      "after %2 with its page number.")
                                       .arg(pages)
                                       .arg(QFileInfo(path).fileName()),
                                   QMessageBox::Ok, QMessageBox::Ok);
        return;
    }
}

void TestChartView::on__btnSaveAs_clicked()
{
    onSaveAsImageButtonPressed();
}

void TestChartView::on__btnPrint_clicked()
{
    onPrintButton_clicked();
}

void TestChartView::onPrintButton_clicked()
{
    // The sheets are laid out for the chart's instrument now: an instrument that connects while the
    // print dialog is open, or later, leaves that layout alone (the chart measured is the one printed).
    m_model->setInstrumentChosen(true);
    // The pages go away once the printing service has taken them.
    const TestChartModel::PrintPages pages = m_model->writePagesForPrinting();
    // The name of the first page's file is set even when nothing was written, so the message can
    // say where the pages should have gone.
    if (pages.files.isEmpty()) {
        showInformationMessage(this, tr("Error"), tr("Unable to save images to %1.").arg(pages.first),
                               QMessageBox::Ok, QMessageBox::Ok);
        return;
    }
    const TestChartInfo* chart = m_model->testChartInfo();
    PageBoxes::showNotes(
        m_printer->print(pages.files, WorkflowModel::currentColorSpace(), chart->paperOrientation(), chart->printerName()));
}

// Uses the same printer object, orientation and printer name as onPrintButton_clicked, so the
// setup dialog opens for the printer and orientation that the chart will be printed with.
void TestChartView::onPageSetupButton_clicked()
{
    const TestChartInfo* chart = m_model->testChartInfo();
    m_printer->pageSetup(WorkflowModel::currentColorSpace(), chart->paperOrientation(), chart->printerName(), this);
}
