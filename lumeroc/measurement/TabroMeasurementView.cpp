/*
 * Takes a sheet through the reader step by step: on_measureButton_clicked starts it with
 * updateState, and each state the controller reports picks the next step in
 * deviceControllerDidChangeState, from prescan over layout and mode to the row scans and
 * finishPage. Readings come in through a callback of their own and end up in the model's patches.
 * Both paths share flags: m_cancelRequested holds the user's wish until the reader can be
 * cancelled, m_cancelIssued tells that the cancel was sent, m_ignoreReadings drops later
 * deliveries, and m_keepMessage saves an error text from the ready prompt. The cancel and message
 * flags are cleared before a new sheet moves the controller on.
 */
#include "TabroMeasurementView.h"

#include "ChartDeviceInstructions.h"
#include "Customization.h"
#include "DeviceConstants.h"
#include "DravikStyleSliderWidget.h"
#include "KeltMeasurementView.h"
#include "Logger.h"
#include "MeasuredColorValue.h"
#include "MeasurementModel.h"
#include "MessageBoxRequest.h"
#include "MessageBoxes.h"
#include "Patch.h"
#include "PatchGridScene.h"
#include "QueuedDeviceListener.h"
#include "TabroDeviceController.h"
#include "TabroDeviceStatusControl.h"
#include "TestChartInfo.h"
#include "WorkflowModel.h"
#include "WorkspaceUtilities.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <memory>

namespace dc = DeviceConstants;
using TorvaneDevice::DeviceController;
using TorvaneDevice::TabroChartInfo;
using TorvaneDevice::TabroDeviceController;

namespace {

Logger* measurementLog()
{
    return Logger::instance(Customization::instance()->measurementLogFileName());
}

// The g format keeps six significant digits by default, which hides the noise of widening a float:
// 0.1f prints as 0.1, 7.25f as 7.25.
QString floatText(float value)
{
    return QString::number(double(value), 'g');
}

} // namespace

TabroMeasurementView::TabroMeasurementView(MeasurementModel* model, QWidget* parent)
    : MeasurementViewBase(model, new TabroDeviceStatusControl(model), new PatchGridScene, new TabroInstructions, nullptr)
{
    setParent(parent);
    setObjectName(QStringLiteral("TabroMeasurementView"));
    // The controller is handed over as a function and not as a pointer, so the lookup happens when
    // it is called and can find a reader connected after this page was built.
    setFamily([]() -> DeviceController* { return sharedController(); }, std::make_unique<QueuedTabroListener>(this, this));
    setupMeasurementControls();
    connect(m_ui.measureBtn, &QPushButton::clicked, this, &TabroMeasurementView::onMeasureButtonFromInstructions);
}

TabroMeasurementView::~TabroMeasurementView()
{
    // The listener was built with pointers to this page, so it is taken off the controller while
    // the page is still whole.
    stopListening(listenedController(), pageListener());
}

TabroDeviceController* TabroMeasurementView::sharedController()
{
    // The cast gives null both when there is no controller and when it is of another class, so
    // callers have a single case to test for.
    return dynamic_cast<TabroDeviceController*>(DeviceController::sharedControllerForDevice(dc::kKvDeviceIdentifierTabro));
}

// ---- controls ---------------------------------------------------------------------------------------

void TabroMeasurementView::setupMeasurementControls()
{
    // These texts are the starting state; they name M1 until a connected reader tells whether it
    // supports it. The whole setup runs again at each showEvent, because the barcode controls
    // depend on the workflow current at that moment.
    m_ui.singleScan->setText(tr("Single scan (M2)"));
    m_ui.dualScan->setText(tr("Dual scan (M0,M1,M2 and OBC)"));
    // The casts give the braced list one element type; with the mixed widget classes the loop
    // could not deduce it.
    for (QWidget* w : {static_cast<QWidget*>(m_ui.dualSpotMode), static_cast<QWidget*>(m_ui.calibrateButton),
                       static_cast<QWidget*>(m_ui.lblLowResolutionTestChart),
                       static_cast<QWidget*>(m_ui.lowResolutionTestChartCheckBox), static_cast<QWidget*>(m_ui.lblMpp),
                       static_cast<QWidget*>(m_ui.numberOfMeasurementPerPatch),
                       static_cast<QWidget*>(m_ui.averagingButton),
                       static_cast<QWidget*>(m_ui._averageMeasurementLineFrame)})
        w->hide();
    const bool barcode = WorkflowModel::currentWorkflowType() != WorkflowPrinterProfileEasy;
    m_ui.lblBarcode->setVisible(barcode);
    m_ui.barcodeCheckBox->setVisible(barcode);
    if (m_scene)
        m_scene->setFrameMode(1);
}

void TabroMeasurementView::setMeasurementMode(int mode)
{
    if (!m_model)
        return;
    m_model->setMeasurementMode(mode);
    if (auto* panel = dynamic_cast<TabroDeviceStatusControl*>(m_statusPanel)) {
        // In the OBC workflow the panel shows its own condition whatever the mode number is;
        // otherwise the display follows the mode.
        if (WorkflowModel::currentWorkflowType() == WorkflowPrinterProfileOBC)
            panel->showObcCondition();
        else
            panel->showMeasurementCondition(mode);
    }
}

void TabroMeasurementView::setMeasuring(bool on)
{
    // Paging is locked during a sheet, since its readings are stored on the shown page. When idle
    // the ends are respected: of 3 pages, page 1 allows only forward and page 3 only back.
    m_ui._pageForwardButton->setEnabled(!on && m_currentPage < pageCount());
    m_ui._pageBackButton->setEnabled(!on && m_currentPage > 1);
    m_ui.barcodeCheckBox->setEnabled(!on);
    m_ui.numberOfMeasurementPerPatch->setEnabled(!on);
    m_ui.deviceInfoWidget->setEnabled(!on && WorkflowModel::currentWorkflowType() != WorkflowPrinterProfileLinearization);
    m_ui.measureButton->setEnabled(!on);
    // Cancel is off in both directions. When measuring starts there are no rows to stop yet;
    // measureNextRows enables it once the reader reports state 4.
    m_ui.cancelButton->setEnabled(false);
    emit sgMeasurementInProgress(on);
}

void TabroMeasurementView::setDoubleClickSelection(bool on)
{
    // The state handler turns this off for prescan and row scans and on again after a cancel or
    // the end of a page, so the row selection follows the reader in between.
    if (m_scene)
        m_scene->setClickSelects(on);
}

void TabroMeasurementView::showEvent(QShowEvent* event)
{
    MeasurementViewBase::showEvent(event);
    setupMeasurementControls();
    if (!m_model)
        return;
    // OBC is fixed to mode 2 and linearization to mode 1, with the matching button checked but
    // disabled. Elsewhere the model's mode is kept when it is 1 or 2, and anything else, such as
    // 3, becomes 1.
    const eWorkflowType type = WorkflowModel::currentWorkflowType();
    const bool dual = supportsDualScan();
    int mode = m_model->measurementMode();
    if (type == WorkflowPrinterProfileOBC) {
        mode = 2;
        m_ui.singleScan->hide();
        m_ui.dualScan->setVisible(dual);
        m_ui.dualScan->setEnabled(false);
        m_ui.dualScan->setChecked(true);
    } else if (type == WorkflowPrinterProfileLinearization) {
        mode = 1;
        m_ui.singleScan->show();
        m_ui.singleScan->setEnabled(false);
        m_ui.dualScan->hide();
        m_ui.singleScan->setChecked(true);
    } else {
        if (mode != 1 && mode != 2)
            mode = 1;
        m_ui.singleScan->show();
        m_ui.singleScan->setEnabled(true);
        m_ui.dualScan->setVisible(dual);
        m_ui.dualScan->setEnabled(true);
        (mode == 1 ? m_ui.singleScan : m_ui.dualScan)->setChecked(true);
    }
    m_ui.spotMode->hide();
    // Done before looking for a reader, so that model and status panel have the right mode even
    // when none is connected and the method returns early.
    setMeasurementMode(mode);
    TabroDeviceController* controller = sharedController();
    if (!controller) {
        m_ui.cancelButton->setEnabled(false);
        m_ui.measureButton->setEnabled(false);
        return;
    }
    m_ui.dualScan->setText(controller->supportsM1() ? tr("Dual scan (M0,M1,M2 and OBC)") : tr("Dual scan (M0,M2 and OBC)"));
    // This workflow hides the barcode controls, so an option left on from another workflow is
    // switched off here; the user could not see or change it.
    if (type == WorkflowPrinterProfileEasy)
        m_model->setBarcodeEnabled(false);
    // Only the disconnected and ready states set the buttons here. In the other states a sheet may
    // be under way, and showing the page again must not disturb the buttons that sheet has set.
    const int state = controller->state();
    if (state == 0 || state == 1) {
        m_ui.measureButton->setEnabled(m_deviceReady);
        m_ui.cancelButton->setEnabled(false);
    }
}

void TabroMeasurementView::onUpdateView()
{
    MeasurementViewBase::onUpdateView();
    if (!m_model)
        return;
    // Runs the model's value through the same handler as a user's click, so check box and status
    // panel are brought in line together.
    on_barcodeCheckBox_toggled(m_model->isBarcodeEnabled());
    // setChecked does not emit clicked, so the scan buttons' slots are not entered from here and
    // the mode is set explicitly afterwards. Every mode other than 1 is taken as 2.
    const int mode = m_model->measurementMode();
    (mode == 1 ? m_ui.singleScan : m_ui.dualScan)->setChecked(true);
    setMeasurementMode(mode == 1 ? 1 : 2);
}

void TabroMeasurementView::on_barcodeCheckBox_toggled(bool on)
{
    if (!m_model)
        return;
    m_model->setBarcodeEnabled(on);
    // The blocker keeps setChecked from emitting toggled and entering this slot again. The box is
    // set from the model and not from the argument, so it shows what the model accepted.
    const QSignalBlocker quiet(m_ui.barcodeCheckBox);
    m_ui.barcodeCheckBox->setChecked(m_model->isBarcodeEnabled());
    if (auto* panel = dynamic_cast<TabroDeviceStatusControl*>(m_statusPanel))
        panel->showBarcode(on);
}

void TabroMeasurementView::on_singleScan_clicked()
{
    setMeasurementMode(1);
}

void TabroMeasurementView::on_dualScan_clicked()
{
    setMeasurementMode(2);
}

void TabroMeasurementView::on_spotMode_clicked()
{
    setMeasurementMode(3);
}

void TabroMeasurementView::on_dualSpotMode_clicked()
{
    setMeasurementMode(4);
}

void TabroMeasurementView::onMeasureButtonFromInstructions()
{
    // The measuring page comes up first because the start writes its messages and button states
    // there.
    showMeasurementPage();
    on_measureButton_clicked();
}

// ---- following the reader -------------------------------------------------------------------------

void TabroMeasurementView::deviceControllerDidChangeState(DeviceController* controller, int state)
{
    // Null when the controller is of another class; the steps that need this reader's own calls
    // are then left out.
    auto* reader = dynamic_cast<TabroDeviceController*>(controller);
    switch (state) {
    case 0: showDeviceDisconnected(); break;
    case 1: showDeviceReady(controller); break;
    case 4:
        measureNextRows(controller);
        setDoubleClickSelection(false);
        break;
    case 300:
        // A new sheet begins, so the snapshot of the previous one no longer counts; a fresh one is
        // taken when this sheet's first rows arrive.
        m_pageRemembered = false;
        setMessage(tr("Analyzing test chart...."));
        if (reader) {
            reader->prescan();
            setDoubleClickSelection(false);
        }
        break;
    case 301: setMessage(tr("Please insert test chart paper in device to start measurement")); break;
    case 302:
        // The attributes are collected only now, after the barcode step, so they describe a chart
        // that step may just have loaded.
        if (reader)
            reader->setChartInfo(chartAttributes());
        break;
    case 303:
        if (reader) {
            // The reader takes the dual scan from the chart attributes; it offers one scanning
            // mode only on some instruments, and an unknown mode would fail the sheet.
            const bool dual = m_model->measurementMode() == 2;
            const std::string wanted = dual && reader->hasMode(dc::kKvDeviceModeScanningReflectanceDual)
                                           ? dc::kKvDeviceModeScanningReflectanceDual
                                           : dc::kKvDeviceModeScanningReflectance;
            // The sheet goes on from deviceControllerDidChangeMode, which calls updateState once
            // the mode is reported. In mode 2 on a reader without the dual mode, the plain
            // reflectance mode is asked for.
            reader->setMode(wanted);
        }
        break;
    case 304:
        resetAfterCancel(controller);
        setDoubleClickSelection(true);
        break;
    case 305:
        finishPage(controller);
        setDoubleClickSelection(true);
        break;
    default: setDoubleClickSelection(true); break;
    }
}

void TabroMeasurementView::showDeviceDisconnected()
{
    showInstrumentGone();
    m_deviceReady = false;
    m_keepMessage = false;
    // A cancel still waiting for the next delivery has no reader to go to any more.
    m_cancelRequested = false;
    showMeasuringStopped();
    // The rows of a sheet read before the reader went stay, as those of a cancelled sheet.
    const QString kept = keptAfterInstrumentGone();
    // The longer text is set only when rows were kept; with an empty answer the message shown
    // before stays.
    if (!kept.isEmpty())
        setMessage(tr("The chart reader was disconnected.") + QLatin1Char(' ') + kept);
}

void TabroMeasurementView::showDeviceReady(DeviceController* controller)
{
    // The reader connected after the page was shown tells only now whether it reads M1.
    if (auto* reader = dynamic_cast<TabroDeviceController*>(controller))
        m_ui.dualScan->setText(reader->supportsM1() ? tr("Dual scan (M0,M1,M2 and OBC)") : tr("Dual scan (M0,M2 and OBC)"));
    // Brings the model to a mode this page offers: 1 stays 1, everything else becomes 2.
    setMeasurementMode(m_model->measurementMode() == 1 ? 1 : 2);
    showDeviceReadyPage(true);
    if (m_statusPanel)
        m_statusPanel->deviceConnected(controller);
    // An error text outlives one return to the ready state. The flag is then used up below, so the
    // next return shows the prompt again.
    if (!m_keepMessage)
        setMessage(tr("Please press \"Measure\" to begin measuring"));
    m_deviceReady = true;
    m_keepMessage = false;
    m_ui.cancelButton->setEnabled(false);
    m_ui.measureButton->setEnabled(true);
}

void TabroMeasurementView::measureNextRows(DeviceController* controller)
{
    // Without a scene the count starts at row 1. The message names a pair: selected row 5 gives
    // rows 5 and 6.
    const int row = m_scene ? m_scene->selectedRow() : 1;
    setMessage(tr("Measuring rows %1 and %2 on page %3").arg(row).arg(row + 1).arg(m_currentPage));
    m_ui.cancelButton->setEnabled(true);
    m_ui.measureButton->setEnabled(false);
    // A new scan begins, so its deliveries are taken again even if those of an earlier sheet were
    // being dropped.
    m_ignoreReadings = false;
    // One of the two places where a requested cancel takes effect: instead of asking for the next
    // rows the sheet is cancelled, and the request is cleared so that it acts once.
    if (!m_cancelRequested) {
        controller->measure();
        return;
    }
    if (auto* reader = dynamic_cast<TabroDeviceController*>(controller))
        cancelSheet(reader);
    m_cancelRequested = false;
}

void TabroMeasurementView::cancelSheet(TabroDeviceController* controller)
{
    // Set before the call, so that the reader's failure answer finds the flag however soon it
    // comes and is not shown as an error.
    m_cancelIssued = true;
    controller->cancel();
}

void TabroMeasurementView::resetAfterCancel(DeviceController* controller)
{
    // A cancelled sheet keeps every row stored so far, on every page.
    if (!m_keepMessage)
        setMessage(tr("Please press \"Measure\" to begin measuring"));
    setMeasuring(false);
    // Moves the reader on from its cancelled state, after the page's controls have been released.
    controller->updateState();
    // The base version is called on purpose: it refreshes the view without writing barcode option
    // and scan mode into the model again, as this class's override does.
    MeasurementViewBase::onUpdateView();
}

void TabroMeasurementView::showError(const QString& text)
{
    setMessage(text);
    // The reader usually returns to ready after a failure, and showDeviceReady would replace the
    // text with its prompt if this were not set.
    m_keepMessage = true;
    setMeasuring(false);
}

QString TabroMeasurementView::decodeError(int code)
{
    // Code 43 is worded by what the user can check: the printed barcode when barcodes are on, the
    // choice of chart when they are off or there is no model. Other codes go to the base.
    if (code == 43)
        return m_model && m_model->isBarcodeEnabled()
                   ? tr("Unable to identify the barcode for this chart, please ensure that a barcode is printed on the "
                        "sheet and try again.")
                   : tr("Unable to read the chart. Please make sure the target matches the specified test chart and "
                        "try again.");
    return MeasurementViewBase::decodeError(code);
}

void TabroMeasurementView::deviceControllerDidChangeMode(DeviceController* controller, std::string)
{
    // Completes the mode step of state 303. A mode change reported in another state must not push
    // the reader on, so it is passed over.
    if (controller->state() == 303)
        controller->updateState();
}

void TabroMeasurementView::deviceControllerDidFail(DeviceController*, int errorCode)
{
    if (m_cancelIssued && errorCode == -1023)
        return;   // the reader's answer to the cancel this page asked for
    // A failure may arrive with code 0, which gets a text of its own instead of going through
    // decodeError.
    const QString text = errorCode == 0 ? tr("Internal device error. Could not measure selected row")
                                        : decodeError(errorCode);
    showError(text);
}

// ---- starting a sheet -------------------------------------------------------------------------------

void TabroMeasurementView::on_measureButton_clicked()
{
    TabroDeviceController* controller = sharedController();
    if (!startMeasureOn(controller, 305, tr("Error initializing device. Please restart")))
        return;
    if (m_scene) {
        m_scene->setFrameMode(1);
        m_scene->redrawSelection();
    }
    setMessage(tr("Analyzing test chart...."));
    setMeasuring(true);
    // The flags of the previous sheet are cleared before updateState, because the state callbacks
    // it leads to read them; an old cancel request would end the new sheet at its first rows.
    m_cancelRequested = false;
    m_cancelIssued = false;
    m_keepMessage = false;
    controller->updateState();
}

void TabroMeasurementView::on_cancelButton_clicked()
{
    MeasurementViewBase::on_cancelButton_clicked();
    // This override only records the wish. The cancel is sent with the next delivery or the next
    // state 4, whichever comes first, and the button is disabled so that one press counts once.
    m_cancelRequested = true;
    m_ui.cancelButton->setEnabled(false);
}

// ---- barcode and chart ------------------------------------------------------------------------------

void TabroMeasurementView::splitBarcode(const QString& text, int& page, QString& name)
{
    // Only the first blank splits, so names may contain blanks: "3 Coated A" gives page 3 and
    // "Coated A", "Coated" gives page 0 and "Coated", and "X1 Coated" gives page 0 and "Coated".
    const int blank = text.indexOf(QLatin1Char(' '));
    const QString head = blank < 0 ? text : text.left(blank);
    name = blank < 0 ? text : text.mid(blank + 1);
    bool ok = false;
    page = head.toInt(&ok, 10);
    if (!ok)
        page = 0;
}

void TabroMeasurementView::deviceControllerDidReadChart(DeviceController* controller)
{
    // Cleared first, so that a sheet read without a barcode does not keep the name of the one
    // before.
    m_barcodeChartName.clear();
    auto* reader = dynamic_cast<TabroDeviceController*>(controller);
    // With barcodes off the chart on the page is the one to measure, so the reader is simply sent
    // on.
    if (!m_model->isBarcodeEnabled() || !reader) {
        controller->updateState();
        return;
    }
    // Kept in a member because loadChartFile is also reached through the public slot
    // tryToLoadChart, which gets no controller.
    m_barcodeController = reader;
    splitBarcode(QString::fromStdString(reader->barCodeText()), m_barcodePage, m_barcodeChartName);
    const QFileInfo found = m_model->findTestChartByBarcode(m_barcodeChartName);
    if (found.exists() && found.isFile()) {
        // No updateState here: loadChartFile either sends the reader on itself or cancels the
        // sheet.
        loadChartFile(found, m_barcodeChartName);
        return;
    }
    // The error goes to the page before the box opens, so it stands there while the user decides
    // and remains if the sheet is then cancelled.
    showError(tr("File not found: '%1'. Make sure you have saved the test chart you are trying to read.")
                  .arg(m_barcodeChartName));
    MessageBoxRequest box(2, Customization::instance()->applicationName(),
                          tr("The reference file for the test chart %1 could not be found in the test chart folder.")
                              .arg(m_barcodeChartName),
                          QMessageBox::Ok | QMessageBox::Cancel, QApplication::activeWindow());
    box.appendText(tr("Press 'OK' to locate the reference file in your file system."));
    box.appendText(tr(" Without the corresponding reference file the measurement of this test chart is not possible."));
    // The reader holds the sheet while the box is open. Both answers settle it: the file route
    // continues or cancels in loadChartFile, and the other cancels at once.
    if (box.exec() == QMessageBox::Ok)
        tryToLoadChart();
    else
        cancelSheet(reader);
}

bool TabroMeasurementView::tryToLoadChart()
{
    const QString folder = MeasurementModel::currentTestChartsFolder();
    // A dismissed dialog returns an empty path. That names no file, so loadChartFile takes its
    // failure route and the sheet is cancelled.
    const QString path = QFileDialog::getOpenFileName(this, tr("Find Reference"), folder,
                                                      tr("Test Chart Reference Files (*%1)").arg(QStringLiteral(".txf")));
    return loadChartFile(QFileInfo(path), path);
}

bool TabroMeasurementView::loadChartFile(const QFileInfo& file, const QString& shownName)
{
    TabroDeviceController* reader = m_barcodeController;
    // Common way out of each failure: the waiting sheet is cancelled if there is a reader, the
    // text is shown and kept, the controls are released, and false goes back to the caller.
    auto fail = [&](const QString& text) {
        if (reader)
            cancelSheet(reader);
        showError(text);
        return false;
    };
    if (!file.exists() || !file.isFile())
        return fail(tr("File not found: '%1'. Make sure you have saved the test chart you are trying to read.")
                        .arg(m_barcodeChartName));
    // Charts are compared by file name without folder and last suffix, so "Coated.v2.txf" is
    // compared as "Coated.v2". When it is the chart already loaded nothing is reloaded, and the
    // measurements of its other pages stay.
    if (!m_model->isCurrentChart(file.completeBaseName())) {
        // Another chart replaces the one on the page only when the user agrees to lose what was
        // measured of it.
        bool measured = false;
        // One measured patch on any page is enough to ask the user.
        for (const KvCT::Patch& patch : m_model->patches())
            measured = measured || patch.measurementCount() > 0;
        if (measured) {
            // The box runs its own event loop, so the page may have a different model when it
            // closes. The pointer noted here is compared afterwards, and an OK given for the old
            // model is not applied to a new one.
            MeasurementModel* model = m_model;
            MessageBoxRequest ask(2, Customization::instance()->applicationName(),
                                  tr("The sheet in the reader belongs to the test chart %1, not to the chart being "
                                     "measured (%2).")
                                      .arg(shownName, chart()->titleString()),
                                  QMessageBox::Ok | QMessageBox::Cancel, QApplication::activeWindow());
            ask.appendText(tr(" Press 'OK' to load %1 and discard the measurements of %2.").arg(shownName, chart()->titleString()));
            if (ask.exec() != QMessageBox::Ok || model != m_model)
                return fail(tr("The sheet of test chart %1 was not measured; the measurements of %2 are kept.")
                                .arg(shownName, chart()->titleString()));
        }
        // Loading a chart may bring another scan mode with it; the mode the user had chosen is
        // noted here and put back afterwards.
        const int mode = m_model->measurementMode();
        if (!m_model->loadTestChartFile(file))
            return fail(tr("Test chart '%1' could not be loaded. Recreate and save the test chart and try again.")
                            .arg(shownName));
        if (m_model->measurementMode() != mode) {
            (mode == 1 ? m_ui.singleScan : m_ui.dualScan)->setChecked(true);
            setMeasurementMode(mode);
        }
    }
    // A barcode without a page number gives 0 and leaves the shown page as it is, as does a number
    // past the end. Of 4 pages, 3 is turned to, while 0 and 5 are not.
    if (m_barcodePage >= 1 && m_barcodePage <= pageCount()) {
        setCurrentPage(m_barcodePage);
        setMeasuring(true);
    }
    // Comes last, because the reader's next steps ask for the chart's layout and mode, which must
    // be settled by then.
    if (reader)
        reader->updateState();
    return true;
}

// ---- layout -----------------------------------------------------------------------------------------

TabroChartInfo TabroMeasurementView::chartAttributes()
{
    TabroChartInfo info;
    info.severalIlluminations = m_model->measurementMode() == 2;
    info.barcodeChart = m_model->isBarcodeEnabled();
    TabroTestChartInfo layout;
    // The layout is asked for only when barcodes are off; with a barcode chart the measures keep
    // the initial values of TabroChartInfo.
    if (!info.barcodeChart && m_model->tabroTestChartInfo(layout)) {
        info.rows = layout.NumberOfRows;
        info.columns = layout.NumberOfColumns;
        info.chartWidth = layout.ChartSizeX;
        info.largeBarWidth = layout.BarSizeX;
        info.largeBarHeight = layout.BarSizeY;
        info.distanceToLargeBar = layout.DistancePaperEdgeToBar;
        // The two sides name the same distances differently: this is the layout's distance from
        // bar to first line, and distanceToFirstField below takes its distance from marker to
        // patch.
        info.distanceToFirstLineY = layout.DistBarToFirstLine;
        info.markerDistance = layout.MarkersDistance;
        info.patchWidth = layout.PatchSizeX;
        info.patchHeight = layout.PatchSizeY;
        info.distanceToFirstField = layout.MarkerPatchDistance;
        logChartAttributes(info);
    } else {
        measurementLog()->error(LOG_HERE, QStringLiteral("Unable to get Tabro testchart info."));
    }
    return info;
}

void TabroMeasurementView::logChartAttributes(const TabroChartInfo& info)
{
    // The number of blanks is given by the caller for each label and not computed, so a new label
    // needs its own count.
    auto line = [](const char* label, int blanks, const QString& value) {
        return QString::fromLatin1(label) + QString(blanks, QLatin1Char(' ')) + QStringLiteral("\t: ") + value
             + QStringLiteral(" \n");
    };
    auto flag = [](bool on) { return on ? QStringLiteral("true") : QStringLiteral("false"); };
    // The lines are gathered in one string and written with a single call, so they stay together
    // in the log.
    QString text = QStringLiteral("Tabro testchart info: \n");
    text += line("barcodeOnChart", 8, flag(info.barcodeChart));
    text += line("scanningIncludingUV", 3, flag(info.severalIlluminations));
    text += line("ChartSizeX", 11, floatText(info.chartWidth));
    text += line("DistToFirstField", 2, floatText(info.distanceToFirstField));
    text += line("DistToFirstLineY", 1, floatText(info.distanceToFirstLineY));
    text += line("DistToLargeBar", 4, floatText(info.distanceToLargeBar));
    text += line("LargeBarSizeX", 8, floatText(info.largeBarWidth));
    text += line("LargeBarSizeY", 8, floatText(info.largeBarHeight));
    text += line("MarkerDistance", 8, floatText(info.markerDistance));
    text += line("NumberOfColumns", 7, QString::number(info.columns));
    text += line("NumberOfRows", 10, QString::number(info.rows));
    text += line("PatchSizeX", 11, floatText(info.patchWidth));
    text += line("PatchSizeY", 11, floatText(info.patchHeight));
    measurementLog()->info(text);
}

// ---- readings ---------------------------------------------------------------------------------------

bool TabroMeasurementView::processMeasurementsReceived(const std::vector<TorvaneDevice::Measurement>& readings,
                                                      QString& refused)
{
    // The delivery is checked whole first: a reading without its place or with an illumination
    // this page does not know refuses all of it, so nothing of a bad delivery is stored.
    struct Cell
    {
        // Patch and reading are pointed to, not copied. That holds because neither the model's
        // patch list nor the delivery is changed in size between the passes of this function.
        KvCT::Patch* patch;
        int condition;
        const TorvaneDevice::Measurement* reading;
    };
    std::vector<Cell> cells;
    bool dual = false;
    const bool dualMode = m_model->measurementMode() == 2;
    PatchList_t& patches = m_model->patches();
    for (const TorvaneDevice::Measurement& reading : readings) {
        TorvaneDevice::MeasurementRep rep = reading.representationForColorspace("Spectral");
        int row = 0, column = 0;
        if (!KeltMeasurementView::readIntegerAttribute(rep, "Row", row)
            || !KeltMeasurementView::readIntegerAttribute(rep, "Column", column)) {
            refused = tr("The chart reader delivered a reading without its row and column; the rows were not stored.");
            return false;
        }
        const std::string illumination = rep.attributeForKey(dc::kKvDeviceAttributeIllumination);
        // M0, M1 and M2 become conditions 0, 1 and 2, the numbers finishPage later looks readings
        // up by; -1 marks an illumination not in this list.
        int condition = -1;
        if (illumination == dc::kKvDeviceIlluminationM0)
            condition = 0;
        else if (illumination == dc::kKvDeviceIlluminationM1)
            condition = 1;
        else if (illumination == dc::kKvDeviceIlluminationM2)
            condition = 2;
        if (condition < 0) {
            refused = tr("Tabro: unsupported illumination mode.");
            return false;
        }
        // Tells the caller which delivery moves the selection on. In dual scan one with M1 or M2
        // does not, and one with M0 alone does; in single scan the M2 delivery leaves this false
        // and so moves it. The flag is set before the patch lookup, so it does not depend on a
        // patch being found.
        if (dualMode && condition != 0)
            dual = true;
        KvCT::Patch* found = patchOnShownPage(patches, row, column);
        // A reading whose place has no patch on the shown page is passed over without refusing the
        // delivery.
        if (found)
            cells.push_back({found, condition, &reading});
    }
    // Second pass: everything is converted before anything is inserted. If one reading fails, the
    // unique pointers free the values made so far and the patches are untouched.
    std::vector<std::unique_ptr<KvCT::MeasuredColorValue>> values;
    for (const Cell& cell : cells) {
        auto value = std::make_unique<KvCT::MeasuredColorValue>(cell.condition, cell.patch);
        if (!value->setFromDeviceMeasurement(*cell.reading)) {
            refused = tr("A reading of the chart reader could not be converted; the rows were not stored.");
            return false;
        }
        values.push_back(std::move(value));
    }
    // Third pass: nothing can be refused any more. Both lists were filled in the same order, so
    // value i belongs to cell i, and release gives up ownership as the patch receives the pointer.
    for (size_t i = 0; i < cells.size(); ++i)
        cells[i].patch->insertMeasuredColor(values[i].release());
    return dual;
}

void TabroMeasurementView::deviceControllerDidReceiveMeasurement(DeviceController* controller,
                                                                const std::vector<TorvaneDevice::Measurement>& readings)
{
    auto* reader = dynamic_cast<TabroDeviceController*>(controller);
    if (!reader || m_ignoreReadings || !m_model)
        return;
    // The other place where a requested cancel takes effect. The delivery in hand is not stored,
    // and those still under way are dropped through m_ignoreReadings.
    if (m_cancelRequested) {
        cancelSheet(reader);
        m_cancelRequested = false;
        m_ignoreReadings = true;
        if (m_scene)
            m_scene->redrawSelection();
        return;
    }
    // Checked before anything is stored, so that a chart does not mix readings of two calibration
    // standards.
    if (!useKvgaCalibration()) {
        m_ignoreReadings = true;
        cancelSheet(reader);
        showError(tr("The readings were not stored: the chart keeps its measurements of another calibration standard."));
        return;
    }
    // Must come before the rows are stored, and once a sheet: taken later, the snapshot would
    // already hold new readings and finishPage could not put the old page back.
    if (!m_pageRemembered) {
        rememberPage();
        m_pageRemembered = true;
    }
    QString refused;
    const bool dual = processMeasurementsReceived(readings, refused);
    // The text and not the return value tells a refusal, since false also comes back for an
    // accepted delivery that moves the selection on.
    if (!refused.isEmpty()) {
        measurementLog()->error(LOG_HERE, refused);
        m_ignoreReadings = true;
        if (reader->state() == 4)
            cancelSheet(reader);   // the rest of the sheet is not read
        showError(refused);
        MeasurementViewBase::onUpdateView();
        // Written again after the view update, so that the refusal is the last text set.
        setMessage(refused);
        return;
    }
    // The rows are not finished with this delivery, so the selection stays. A serial number that
    // is not a plain decimal number is stored as 0: "12345" gives 12345, "A123" gives 0.
    if (dual) {
        bool isNumber = false;
        const int serial = QString::fromStdString(controller->serialNumber()).toInt(&isNumber, 10);
        m_model->setMeasurementDeviceSerialNumber(isNumber ? serial : 0);
        return;
    }
    // Moves on only while the reader is still in state 4; once it has left the row scan, no
    // further rows are announced.
    if (m_scene && reader->state() == 4) {
        m_scene->advanceSelection();
        const int row = m_scene->selectedRow();
        setMessage(tr("Measuring rows %1 and %2 on page %3").arg(row).arg(row + 1).arg(m_currentPage));
    }
}

// ---- end of a sheet ---------------------------------------------------------------------------------

void TabroMeasurementView::finishPage(DeviceController* controller)
{
    // A sheet this page stopped taking (cancelled, or a delivery refused) that the reader read to
    // its end all the same, its last rows read before the cancel reached it: the rows stored stay,
    // nothing of the sheet is judged (its later rows were not taken), and the page is ready again
    // once the reader has answered the cancel.
    if (m_ignoreReadings) {
        m_pageRemembered = false;
        // With a cancel under way, state 304 will call resetAfterCancel; doing it here as well
        // would move the reader on twice.
        if (!m_cancelIssued)
            resetAfterCancel(controller);
        return;
    }
    // A sheet whose readings do not fit the page (read out of step: another page of the chart
    // fed, a sheet the reader misread) puts the page back as it was before the sheet unless the
    // user keeps them.
    const bool remembered = m_pageRemembered && m_snapshotPage == m_currentPage;
    // Used up now that its value is noted. The snapshot counts only if it was taken of the page
    // now shown, since restoring another page's readings would not undo this sheet.
    m_pageRemembered = false;
    // Checked under the condition the chart is judged in, else one the sheet was read under (the
    // reader reads M2 in every mode, M0 and M1 besides with its ultraviolet).
    int readIn = chart()->selectedMeasurementCondition();
    // Condition 3 is checked with the readings of condition 0, here and in the final verification
    // below.
    if (readIn == 3)
        readIn = 0;
    // Searches only when the chart has no selected condition, and takes the first that has a
    // reading on this page. After a single scan, 0 finds nothing and 2 is taken. The inner break
    // leaves just the patch loop; the test at the top ends the outer one.
    for (int condition : {0, 2, 1}) {
        if (readIn != -1)
            break;
        for (const KvCT::Patch& patch : m_model->patches()) {
            KvCT::MeasuredColorValue* value = nullptr;
            if (patch.location().page() == m_currentPage && patch.measuredColor(condition, value) && value) {
                readIn = condition;
                break;
            }
        }
    }
    QString refusal;
    // Without a snapshot there is nothing to go back to, and with -1 there is no reading to judge,
    // so in both cases the page is accepted as it is.
    if (remembered && readIn != -1 && !keepPageReadings(readIn, m_currentPage, &refusal)) {
        // The page is restored before the view is refreshed, so the old readings are what is
        // drawn. showError also releases the controls, which is why this route can return early.
        restorePage();
        MeasurementViewBase::onUpdateView();
        showError(refusal);
        return;
    }
    // Sheets may come in any order (the barcode names the page): the chart is finished once every
    // page is read, else the next page still to read is asked for.
    const int next = m_model->isChartCompletelyMeasured() ? 0 : KeltMeasurementView::nextPageToRead(m_model, m_currentPage);
    if (next > 0) {
        setMessage(tr("Please insert page %1 into device and press \"Measure\" to continue...").arg(next));
        turnToPage(next);
    } else {
        m_model->finalizeMeasurement();
        // Stays true when no condition is selected, so such a chart is shown as finished without
        // being verified.
        bool ok = true;
        int condition = chart()->selectedMeasurementCondition();
        if (condition != -1) {
            if (condition == 3)
                condition = 0;
            ok = verifyMeasurements(condition);
        }
        showChartFinished(controller, ok);
        // Keeps the closing text when the reader becomes ready again and showDeviceReady would set
        // its prompt.
        m_keepMessage = true;
        if (WorkflowModel::currentWorkflowType() == WorkflowPrinterProfileOBC && m_model->measurementMode() == 2
            && !m_model->isOpticalBrightenerPresent())
            showInformationMessage(QApplication::activeWindow(), tr("No optical brighteners detected"),
                                   tr("OBC is not necessary for this paper."), QMessageBox::Ok, QMessageBox::NoButton);
    }
    // Runs after a possible turnToPage, so the paging buttons are set for the page now shown.
    setMeasuring(false);
}
