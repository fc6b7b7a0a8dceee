/*
 * Builds the chart measurement form, wires its controls to slots that subclasses can override, and
 * keeps the widgets in step with the model while the page is visible. Showing the page connects
 * the model's signals, refreshes the model and puts the page's listener on the device controller;
 * hiding it takes both off again and goes back to page 1. View and chart updates from the model
 * end in drawCurrentPage, while the user's choices travel the other way, into the model or its
 * chart. Page navigation, drawing, the reading snapshot and the patch lookup share m_currentPage,
 * which counts from 1. A subclass has to call setFamily before the page is shown, or attaching
 * finds no controller, and rememberPage before restorePage.
 */
#include "MeasurementViewBase.h"

#include "ChartNames.h"
#include "ColorChartView.h"
#include "Customization.h"
#include "DeviceController.h"
#include "DeviceErrorMessage.h"
#include "DeviceStatusControlBase.h"
#include "IDeviceControllerListener.h"
#include "DravikStyleSliderWidget.h"
#include "FormWidgets.h"
#include "IlluminationConditionWidget.h"
#include "KvShrinkWidget.h"
#include "MeasurementConditionWidget.h"
#include "MeasurementModel.h"
#include "MeasurementQuestions.h"
#include "MessageBoxes.h"
#include "OverrideCursor.h"
#include "Patch.h"
#include "PatchGridScene.h"
#include "TestChartInfo.h"
#include "Utilities.h"
#include "WorkFlow.h"
#include "WorkflowModel.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QInputDialog>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The excluded types get a reduced page: showEvent hides the spot and barcode controls and the
// printer and paper section for them and sets a fixed title. For WorkflowPrinterQA, for instance,
// the result is true and the title comes from the chart.
bool showsModes(eWorkflowType type)
{
    return type != WorkflowPrinterProfileEasy && type != WorkflowPrinterProfileLinearization
        && type != WorkflowEasyPrinterMeasurement && type != WorkflowConsumerPrinterProfile;
}

} // namespace

// Takes over the widgets it is given: the scene is parented to the chart view, the calibration and
// instruction widgets go into the form's layouts, and the destructor deletes the status panel. The
// model stays with its owner and is held through a QPointer. Its signals are not connected here
// but when the page is shown or connectModel is called.
MeasurementViewBase::MeasurementViewBase(MeasurementModel* model, DeviceStatusControlBase* statusPanel,
                                         PatchGridScene* scene, QWidget* instructionsWidget, QWidget* calibrationWidget)
    : m_model(model)
    , m_statusPanel(statusPanel)
    , m_calibrationWidget(calibrationWidget)
    , m_scene(scene)
{
    // Creates the child widgets, so the m_ui pointers used below are valid only after this call.
    m_ui.setupUi(this);
    // The chart area is as tall as the page it shows, not as its largest.
    formwidgets::sizeByCurrentPage(m_ui.stackedWidget);
    // A connection to a pointer to a virtual member still dispatches virtually, so a subclass that
    // overrides one of these slots needs no connection of its own.
    connect(m_ui._pageForwardButton, &QPushButton::clicked, this, &MeasurementViewBase::on__pageForwardButton_clicked);
    connect(m_ui._pageBackButton, &QPushButton::clicked, this, &MeasurementViewBase::on__pageBackButton_clicked);
    connect(m_ui.barcodeCheckBox, &QCheckBox::toggled, this, &MeasurementViewBase::on_barcodeCheckBox_toggled);
    connect(m_ui.lowResolutionTestChartCheckBox, &QCheckBox::toggled, this,
            &MeasurementViewBase::on_lowResolutionTestChartCheckBox_toggled);
    connect(m_ui.numberOfMeasurementPerPatch, &DravikStyleSliderWidget::dataChanged, this,
            &MeasurementViewBase::on_numberOfMeasurementPerPatch_dataChanged);
    connect(m_ui.calibrateButton, &QPushButton::clicked, this, &MeasurementViewBase::on_calibrateButton_clicked);
    connect(m_ui.measureButton, &QPushButton::clicked, this, &MeasurementViewBase::on_measureButton_clicked);
    connect(m_ui.cancelButton, &QPushButton::clicked, this, &MeasurementViewBase::on_cancelButton_clicked);
    connect(m_ui.dualSpotMode, &QRadioButton::clicked, this, &MeasurementViewBase::on_dualSpotMode_clicked);
    connect(m_ui.spotMode, &QRadioButton::clicked, this, &MeasurementViewBase::on_spotMode_clicked);
    connect(m_ui.dualScan, &QRadioButton::clicked, this, &MeasurementViewBase::on_dualScan_clicked);
    connect(m_ui.singleScan, &QRadioButton::clicked, this, &MeasurementViewBase::on_singleScan_clicked);
    connect(m_ui.instrumentButton, &QPushButton::clicked, this, &MeasurementViewBase::on_instrumentButton_clicked);
    connect(m_ui.printerButton, &QPushButton::clicked, this, &MeasurementViewBase::on_printerButton_clicked);
    connect(m_ui.paperButton, &QPushButton::clicked, this, &MeasurementViewBase::on_paperButton_clicked);
    connect(m_ui.averagingButton, &QPushButton::clicked, this, &MeasurementViewBase::on_averagingButton_clicked);
    connect(m_ui.btnMeasurementConditions, &QPushButton::clicked, this,
            &MeasurementViewBase::on_btnMeasurementConditions_clicked);
    // QComboBox::activated fires for a choice made by the user, not for setCurrentIndex. Filling
    // or preselecting the lists in code therefore never writes back into the model through these
    // slots.
    connect(m_ui.cbPaper, qOverload<const QString&>(&QComboBox::activated), this,
            &MeasurementViewBase::on_cbPaper_activated);
    connect(m_ui.cbPaperType, qOverload<const QString&>(&QComboBox::activated), this,
            &MeasurementViewBase::on_cbPaperType_activated);
    connect(m_ui.cbPrinter, qOverload<const QString&>(&QComboBox::activated), this,
            &MeasurementViewBase::on_cbPrinter_activated);
    connect(m_ui.cbPrinterType, qOverload<const QString&>(&QComboBox::activated), this,
            &MeasurementViewBase::on_cbPrinterType_activated);
    connect(m_ui.btnPrinterPlus, &QPushButton::clicked, this, &MeasurementViewBase::on_btnPrinterPlus_clicked);
    connect(m_ui.btnPrinterMinus, &QPushButton::clicked, this, &MeasurementViewBase::on_btnPrinterMinus_clicked);
    connect(m_ui.btnPaperPlus, &QPushButton::clicked, this, &MeasurementViewBase::on_btnPaperPlus_clicked);
    connect(m_ui.btnPaperMinus, &QPushButton::clicked, this, &MeasurementViewBase::on_btnPaperMinus_clicked);
    connect(m_ui.illuminationWidget, &IlluminationConditionWidget::sgActiveIllumination, this,
            &MeasurementViewBase::on_illuminationWidget_sgActiveIllumination);
    setObjectName(QStringLiteral("_measurementViewBase"));
    setAcceptDrops(true);
    // Runs while no model signal is connected yet, so resetting the condition in there cannot call
    // back into a half-built page.
    initControls();
    m_ui._colorChartView->setInteractive(true);
    m_ui._colorChartView->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    m_ui._colorChartView->setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    if (m_scene) {
        // From here on Qt deletes the scene together with the chart view.
        m_scene->setParent(m_ui._colorChartView);
        m_ui._colorChartView->setScene(m_scene);
    }
    m_ui._messageLabel->clear();
    m_ui._paperPrinterWidget->setVisible(true);
    // The section buttons start unchecked to match the sections hidden below; the click slots
    // simply copy the checked state into visibility.
    m_ui.printerButton->setChecked(false);
    m_ui.paperButton->setChecked(false);
    m_ui.printerWidget->hide();
    m_ui.paperWidget->hide();
    if (calibrationWidget) {
        m_ui.calibrationContent->layout()->addWidget(calibrationWidget);
        // The calibration page has its own button, which leads to the same virtual slot as
        // calibrateButton, so one override serves both.
        connect(m_ui.calibrateBtn, &QPushButton::clicked, this, [this] { on_calibrateButton_clicked(); });
    }
    if (instructionsWidget)
        m_ui.instructionsContent->layout()->addWidget(instructionsWidget);
    // Stays disabled until onUpdateIlluminationMode finds measurement conditions on the chart.
    m_ui.measurementCondWidget->setEnabled(false);
    m_ui.singleScan->setChecked(true);
    // showDeviceReadyPage enables this and showNoDevicePage disables it again.
    m_ui.deviceInfoWidget->setEnabled(false);
    m_ui.illuminationWidget->setMeasurementConditionChoices({});
}

MeasurementViewBase::~MeasurementViewBase()
{
    disconnectModelSignals();
    // The panel gets its place in the form only on the first show, so before that the form would
    // not delete it. If it does have a parent by now, deleting it removes it from that parent, and
    // it is not deleted twice.
    delete m_statusPanel;
}

void MeasurementViewBase::initControls()
{
    if (m_model)
        m_ui.numberOfMeasurementPerPatch->setData(float(chart()->measurementPerPatch()));
    m_ui.cbPrinterType->clear();
    // The names are source texts: they are translated in the "TestChart" context as the list is
    // filled. The temporary UTF-8 bytes live until the end of the statement, long enough for the
    // lookup.
    for (const QString& text : printerTypeNames())
        m_ui.cbPrinterType->addItem(QCoreApplication::translate("TestChart", text.toUtf8().constData()));
    m_ui.cbPaperType->clear();
    for (const QString& text : paperTypeNames())
        m_ui.cbPaperType->addItem(QCoreApplication::translate("TestChart", text.toUtf8().constData()));
    m_ui.cbPaperType->setCurrentIndex(0);
    if (m_model)
        m_model->setSelectedMeasurementCondition(-1);
}

// Needs a model: the pointer is not tested here, so a caller that may run without one checks
// m_model first, as onUpdateView does.
TestChartInfo* MeasurementViewBase::chart() const
{
    return m_model->chart();
}

// Without a model the page counts as one of one, which keeps the navigation range valid: neither
// Forward nor Back can move.
int MeasurementViewBase::pageCount() const
{
    return m_model ? m_model->numberPatchPages() : 1;
}

void MeasurementViewBase::setMeasurementModel(MeasurementModel* model)
{
    if (model == m_model)
        return;
    // Read before disconnectModelSignals resets the flag. A page that was connected to the old
    // model is then connected to the new one, and an unconnected page stays so. Nothing is redrawn
    // here.
    const bool wasConnected = m_modelConnected;
    disconnectModelSignals();
    m_model = model;
    if (wasConnected)
        connectModelSignals();
}

// Can be called repeatedly: the flag keeps a second call from doubling the connections, which
// would run each slot twice per signal. Without a model the flag stays false, so a later call can
// still connect.
void MeasurementViewBase::connectModelSignals()
{
    if (m_modelConnected || !m_model)
        return;
    m_modelConnections << connect(m_model, &MeasurementModel::sgUpdatePrinterComboBox, this,
                                  &MeasurementViewBase::onUpdatePrinterComboBox)
                       << connect(m_model, &MeasurementModel::sgUpdatePaperComboBox, this,
                                  &MeasurementViewBase::onUpdatePaperComboBox)
                       << connect(m_model, &MeasurementModel::sgUpdateView, this, &MeasurementViewBase::onUpdateView)
                       << connect(m_model, &MeasurementModel::sgTestChartUpdated, this,
                                  &MeasurementViewBase::onDrawPatchesAndUpdateUI);
    // Binds to the workflow that is current at this moment. After a change of workflow, its
    // illumination signal arrives only once the page has been disconnected and connected again.
    if (WorkFlow* workflow = WorkFlow::current())
        m_modelConnections << connect(workflow, &WorkFlow::sgUpdateIllumination, this,
                                      &MeasurementViewBase::onUpdateIllumination);
    m_modelConnected = true;
}

void MeasurementViewBase::disconnectModelSignals()
{
    if (!m_modelConnected)
        return;
    // Disconnecting by stored handle does not need the sender, so this also works after the model
    // has been destroyed and m_model has become null.
    for (const QMetaObject::Connection& c : m_modelConnections)
        disconnect(c);
    m_modelConnections.clear();
    m_modelConnected = false;
}

// The numbers match those taken by checkModeButtonOf: 1 single scan, 2 dual scan, 3 spot. The
// result is 0 when none of these three buttons is checked.
int MeasurementViewBase::checkedMeasurementMode() const
{
    if (m_ui.spotMode->isChecked())
        return 3;
    if (m_ui.singleScan->isChecked())
        return 1;
    if (m_ui.dualScan->isChecked())
        return 2;
    return 0;
}

// Allows 100 units per patch plus a margin, and one extra row in height, with a minimum size of
// 1300 by 1200. Twelve columns and ten rows give 1400 by 1300; without a model, or for a small
// page, the minimum applies, so few patches are not blown up to fill the view.
QRectF MeasurementViewBase::chartSceneRect() const
{
    const int columns = m_model ? m_model->patchColumns() : 0;
    const int rows = m_model ? m_model->rowsOnPage(m_currentPage) : 0;
    return QRectF(0, 0, std::max(100 * columns + 200, 1300), std::max(100 * (rows + 1) + 200, 1200));
}

void MeasurementViewBase::refreshChartScene()
{
    if (!m_scene)
        return;
    m_scene->invalidate(chartSceneRect(), QGraphicsScene::AllLayers);
    m_scene->advanceSelection();
}

// A page outside 1 to pageCount(), or the one already shown, is ignored without a redraw. The
// enabled state of the page buttons is not touched here, unlike in the button slots.
void MeasurementViewBase::setCurrentPage(int page)
{
    if (page < 1 || page > pageCount() || page == m_currentPage)
        return;
    m_currentPage = page;
    onDrawPatchesAndUpdateUI();
}

void MeasurementViewBase::showDeviceReadyPage(bool calibrated)
{
    if (m_model && m_model->isEasyPrinterWorkflow()) {
        if (!calibrated)
            m_ui.stackedWidget->setCurrentWidget(m_ui.calibrationPage);
        else if (m_model->takeWorkflowStartPending())
            m_ui.stackedWidget->setCurrentWidget(m_ui.instructionsPage);
        else
            m_ui.stackedWidget->setCurrentWidget(m_ui.measurementPage);
    } else {
        m_ui.stackedWidget->setCurrentWidget(m_ui.measurementPage);
    }
    m_ui.deviceInfoWidget->setEnabled(true);
}

void MeasurementViewBase::showNoDevicePage()
{
    m_ui.stackedWidget->setCurrentWidget(m_model && m_model->isEasyPrinterWorkflow() ? m_ui.connectionPage
                                                                                     : m_ui.measurementPage);
    m_ui.deviceInfoWidget->setEnabled(false);
}

void MeasurementViewBase::showInstrumentGone()
{
    showNoDevicePage();
    if (m_statusPanel)
        m_statusPanel->deviceNotFound();
    hideDeviceMarks();
    if (m_scene)
        m_scene->clearSelection();
}

QString MeasurementViewBase::keptAfterInstrumentGone() const
{
    const TestChartInfo* measured = m_model ? m_model->chart() : nullptr;
    if (!measured || !measured->hasAnyMeasurements() || measured->isCompletelyMeasured())
        return QString();
    return tr("The patches measured so far are kept: connect the instrument again to continue.");
}

bool MeasurementViewBase::startMeasureOn(TorvaneDevice::DeviceController* controller, int finishedState,
                                         const QString& noController)
{
    if (!controller) {
        setMessage(noController);
        return false;
    }
    // The fresh state is requested before the start below, so the controller does not go into a
    // new reading with the failed or finished state still standing.
    if (controller->state() == 6 || controller->state() == finishedState)
        controller->updateState();
    // The qualified name runs the base version. A virtual call would enter the subclass override,
    // and if that override is what called this helper, the two would call each other without end.
    MeasurementViewBase::on_measureButton_clicked();
    return true;
}

void MeasurementViewBase::showMeasurementPage()
{
    if (m_model && m_model->isEasyPrinterWorkflow())
        m_ui.stackedWidget->setCurrentWidget(m_ui.measurementPage);
}

bool MeasurementViewBase::useKvgaCalibration()
{
    // Without a model the answer is false as well, so a caller that respects the result stores
    // nothing.
    return m_model && measurementquestions::switchToKvgaCalibration(*m_model);
}

void MeasurementViewBase::setMessage(const QString& text)
{
    QLabel* label = m_ui._messageLabel;
    label->setText(text);
    // The chart below takes the rest of the frame: the label keeps the lines its text needs.
    const int needed = label->width() > 0 ? label->heightForWidth(label->width()) : -1;
    // heightForWidth gives -1 for a label that does not wrap, and the same value stands in while
    // the label has no width yet; max turns it into 0. Setting the minimum for every message also
    // lets the label shrink again when a short text follows a long one.
    label->setMinimumHeight(std::max(0, needed));
}

// ---- show, hide, view ---------------------------------------------------------------------------

void MeasurementViewBase::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!m_model)
        return;
    // Connected before the model is rebuilt and refreshed, so update signals sent during those
    // calls reach this page.
    connectModelSignals();
    m_model->rebuildTestChartGenerator();
    onUpdateIlluminationMode();
    m_model->refresh(false);
    attachToDevice();
    // The parent test adds the panel once, although this handler runs on every show. Adding it to
    // the layout gives it measurmentStatusWidget as parent, which makes the test false next time.
    if (m_statusPanel && m_statusPanel->parentWidget() != m_ui.measurmentStatusWidget)
        m_ui.measurmentStatusWidget->layout()->addWidget(m_statusPanel);
    const eWorkflowType type = WorkflowModel::currentWorkflowType();
    const bool modes = showsModes(type);
    m_ui.spotMode->setVisible(modes);
    m_ui.lblBarcode->setVisible(modes);
    m_ui.barcodeCheckBox->setVisible(modes);
    m_ui.lblLowResolutionTestChart->setVisible(true);
    m_ui.lowResolutionTestChartCheckBox->setVisible(true);
    m_ui.dualScan->setVisible(supportsDualScan());
    WorkFlow* workflow = WorkFlow::current();
    // No current workflow counts like one whose flag is set. onUpdateView uses the same test to
    // decide whether to fill the printer and paper lists, so the two conditions should be changed
    // together.
    m_ui._paperPrinterWidget->setVisible(modes && (!workflow || workflow->stateFlag()));
    if (modes) {
        m_ui.label_4->show();
    } else {
        m_ui._measurementTitleLabel->setText(tr("Measure test chart patches"));
        m_ui.label_4->hide();
    }
}

void MeasurementViewBase::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    m_currentPage = 1;
    if (m_scene)
        m_scene->clearPatchItems();
    detachFromDevice();
    disconnectModelSignals();
}

void MeasurementViewBase::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // fitInView sets a fixed scale that does not follow the widget, so it has to be repeated after
    // each change of size.
    m_ui._colorChartView->fitInView(chartSceneRect(), Qt::KeepAspectRatio);
}

void MeasurementViewBase::dragEnterEvent(QDragEnterEvent* event)
{
    // Accepted whatever the drag carries; sorting out the contents is left to dropEvent.
    event->acceptProposedAction();
}

void MeasurementViewBase::onUpdateView()
{
    if (!m_model)
        return;
    const eWorkflowType type = WorkflowModel::currentWorkflowType();
    const bool checkMismatch = type == WorkflowPrinterProfileOptimization || type == WorkflowPrinterQA;
    WorkFlow* workflow = WorkFlow::current();
    if (!workflow || workflow->stateFlag()) {
        onUpdatePrinterComboBox();
        onUpdatePaperComboBox();
    }
    onUpdateIlluminationMode();
    m_ui.measurementConditionWidget->setMismatchCheckEnabled(checkMismatch);
    m_ui.measurementConditionWidget->setTestChartInfo(*chart());
    const int printerType = m_ui.cbPrinterType->findText(printerTypeNames().value(chart()->printerType()));
    // findText gives -1 for a text that is not in the list; max turns that into the first entry,
    // so the box does not go blank.
    m_ui.cbPrinterType->setCurrentIndex(std::max(0, printerType));
    const int paperType = m_ui.cbPaperType->findText(paperTypeNames().value(chart()->paperType()));
    m_ui.cbPaperType->setCurrentIndex(std::max(0, paperType));
    emit sgEnableWorkflowButton(1, true);
    emit sgEnableWorkflowButton(2, true);
    const QString title = chart()->titleString();
    if (showsModes(type))
        m_ui._measurementTitleLabel->setText(title.isEmpty() ? tr("Default Measurement") : title);
    const int pages = pageCount();
    // A new chart can have fewer pages than the one before. On page 4 of a chart that now has 2,
    // the view returns to page 1, with Forward enabled and Back disabled. This must come before
    // the progress, the buttons and the drawing, which all use the page number.
    if (m_currentPage > pages)
        m_currentPage = 1;
    if (m_statusPanel)
        m_statusPanel->setPageProgress(m_currentPage, pages);
    m_ui._pageForwardButton->setEnabled(m_currentPage < pages);
    m_ui._pageBackButton->setEnabled(m_currentPage > 1);
    drawCurrentPage();
}

void MeasurementViewBase::drawCurrentPage()
{
    if (!m_scene || !m_model)
        return;
    m_scene->clearPatchItems();
    // QGraphicsScene::clear deletes the items in the scene, so a pointer to one of them must not
    // be used after this call.
    m_scene->clear();
    // Left to itself, a scene's rectangle only grows. Setting it for each page lets a small page
    // after a large one fill the view.
    m_scene->setSceneRect(chartSceneRect());
    m_scene->drawPage(m_model, m_currentPage);
    m_ui._colorChartView->fitInView(chartSceneRect(), Qt::KeepAspectRatio);
    m_ui._pageLabel->setText(tr("Page %1/%2").arg(m_currentPage).arg(pageCount()));
}

void MeasurementViewBase::onDrawPatchesAndUpdateUI()
{
    drawCurrentPage();
    // drawCurrentPage has just emptied the scene, so the selection has to be drawn again on top of
    // the new patches.
    if (m_modelConnected && m_scene)
        m_scene->redrawSelection();
    if (m_statusPanel)
        m_statusPanel->setPageProgress(m_currentPage, pageCount());
}

// The range test is needed besides the disabled button, because turnToPage calls this slot
// directly. There is no wrap-around: on the last page nothing happens.
void MeasurementViewBase::on__pageForwardButton_clicked()
{
    if (m_currentPage >= pageCount())
        return;
    ++m_currentPage;
    onDrawPatchesAndUpdateUI();
    m_ui._pageForwardButton->setEnabled(m_currentPage < pageCount());
    m_ui._pageBackButton->setEnabled(m_currentPage > 1);
}

void MeasurementViewBase::on__pageBackButton_clicked()
{
    if (m_currentPage < 2)
        return;
    --m_currentPage;
    onDrawPatchesAndUpdateUI();
    m_ui._pageForwardButton->setEnabled(m_currentPage < pageCount());
    m_ui._pageBackButton->setEnabled(m_currentPage > 1);
}

void MeasurementViewBase::on_measureButton_clicked()
{
    // The page must not change while it is being read, since rememberPage and patchOnShownPage go
    // by m_currentPage. showMeasuringStopped releases the buttons again.
    m_ui._pageForwardButton->setEnabled(false);
    m_ui._pageBackButton->setEnabled(false);
    // The readings of the instruments are KVGA; measurements of another standard are never
    // relabelled: the user is asked to clear them first.
    useKvgaCalibration();
}

void MeasurementViewBase::on_cancelButton_clicked()
{
    // Posts the message and nothing more; ending the reading itself is up to a subclass override.
    setMessage(tr("Canceling measurements. Please wait..."));
}

// ---- sections -----------------------------------------------------------------------------------

void MeasurementViewBase::on_instrumentButton_clicked(bool checked)
{
    // clicked(bool) carries the button's new checked state, so the section is visible exactly
    // while its button is down. The other section slots below work in the same way.
    m_ui.measurementInstrumentWidget->setVisible(checked);
}

void MeasurementViewBase::on_printerButton_clicked(bool checked)
{
    m_ui.printerWidget->setVisible(checked);
}

void MeasurementViewBase::on_paperButton_clicked(bool checked)
{
    m_ui.paperWidget->setVisible(checked);
}

void MeasurementViewBase::on_averagingButton_clicked(bool checked)
{
    m_ui.averagingButtonWidget->setVisible(checked);
}

void MeasurementViewBase::on_btnMeasurementConditions_clicked(bool checked)
{
    m_ui.measurementCondWidget->setVisible(checked);
}

// ---- printers and papers --------------------------------------------------------------------------

void MeasurementViewBase::on_cbPrinter_activated(const QString& printerName)
{
    m_model->chooseName(MeasurementModel::NameList::Printers, printerName);
}

void MeasurementViewBase::on_cbPaper_activated(const QString& paperName)
{
    m_model->chooseName(MeasurementModel::NameList::Papers, paperName);
}

void MeasurementViewBase::on_cbPrinterType_activated(const QString& printerType)
{
    chart()->setPrinterType(codeOfName(printerTypeNames(), printerType, -1));
}

void MeasurementViewBase::on_cbPaperType_activated(const QString& paperType)
{
    chart()->setPaperType(codeOfName(paperTypeNames(), paperType, 0));
}

void MeasurementViewBase::on_btnPrinterPlus_clicked()
{
    askAndAddName(MeasurementModel::NameList::Printers, tr("Add printer"), tr("Printer name:"));
}

void MeasurementViewBase::on_btnPrinterMinus_clicked()
{
    removeShownName(MeasurementModel::NameList::Printers, m_ui.cbPrinter);
}

void MeasurementViewBase::on_btnPaperPlus_clicked()
{
    askAndAddName(MeasurementModel::NameList::Papers, tr("Add paper"), tr("Paper name:"));
}

void MeasurementViewBase::on_btnPaperMinus_clicked()
{
    removeShownName(MeasurementModel::NameList::Papers, m_ui.cbPaper);
}

void MeasurementViewBase::askAndAddName(MeasurementModel::NameList list, const QString& title, const QString& label)
{
    const QString name = QInputDialog::getText(this, title, label, QLineEdit::Normal, QString());
    // getText returns a null string when the dialog is cancelled, so this one test covers both
    // Cancel and an empty entry.
    if (!name.isEmpty())
        m_model->addName(list, name);
}

void MeasurementViewBase::removeShownName(MeasurementModel::NameList list, const QComboBox* combo)
{
    const QString name = combo->currentText();
    if (!name.isEmpty())
        m_model->removeName(list, name);
}

// Rebuilds one name list and settles the chart's choice with it. With the names "", "A" and "B"
// and nothing chosen, the empty entry goes, "A" is written to the model as the choice, and the box
// shows A and B with A selected.
void MeasurementViewBase::fillNameCombo(MeasurementModel::NameList list, QComboBox* combo, QPushButton* minus)
{
    QStringList names = m_model->names(list);
    QString current = m_model->chosenName(list);
    // A null QString compares equal to an empty one, so both kinds of blank entry are removed.
    names.removeAll(QString());
    if (current.isEmpty() && !names.isEmpty()) {
        current = names.first();
        m_model->chooseName(list, current);
    }
    // A chosen name that is missing from the list is added to the local copy only; the model's
    // list is not extended. With the list "A" and the choice "C" the box shows both and selects C.
    if (!current.isEmpty() && !names.contains(current))
        names << current;
    combo->clear();
    combo->addItems(names);
    // With no names at all, findText gives -1 and max gives 0, which an empty box treats as no
    // selection. The remove button is then disabled below.
    combo->setCurrentIndex(std::max(0, combo->findText(current, Qt::MatchExactly | Qt::MatchCaseSensitive)));
    minus->setEnabled(combo->count() > 0);
}

void MeasurementViewBase::onUpdatePrinterComboBox()
{
    fillNameCombo(MeasurementModel::NameList::Printers, m_ui.cbPrinter, m_ui.btnPrinterMinus);
}

void MeasurementViewBase::onUpdatePaperComboBox()
{
    fillNameCombo(MeasurementModel::NameList::Papers, m_ui.cbPaper, m_ui.btnPaperMinus);
}

// ---- measurement condition ----------------------------------------------------------------------

void MeasurementViewBase::onUpdateIlluminationMode()
{
    if (!m_model || chart()->patchCount() == 0)
        return;
    QList<int> conditions;
    chart()->measurementConditionsOfFirstPatch(conditions);
    // This workflow offers the single condition 3, whatever the first patch lists, but only if it
    // lists something. An empty list stays empty, so the section is still disabled further down.
    if (WorkflowModel::currentWorkflowType() == WorkflowPrinterProfileOBC && !conditions.isEmpty())
        conditions = {3};
    // The choices are set before the selection, so the selection applies to the new set and not to
    // the previous one.
    m_ui.illuminationWidget->setMeasurementConditionChoices(conditions);
    m_ui.illuminationWidget->setMeasurementConditionSelection(chart()->selectedMeasurementCondition());
    if (WorkFlow* workflow = WorkFlow::current())
        m_ui.illuminationWidget->setWarning(workflow->conditionWarning(), workflow->dataSetALabel(),
                                            workflow->conditionTextA(), workflow->dataSetBLabel(),
                                            workflow->conditionTextB());
    if (conditions.isEmpty()) {
        m_ui.measurementCondWidget->setEnabled(false);
        m_ui.lblMeasGeo->setText(tr("?"));
    } else {
        m_ui.measurementCondWidget->setEnabled(true);
        m_ui.lblMeasGeo->setText(tr("45 : 0"));
    }
}

void MeasurementViewBase::onUpdateIllumination(int selected)
{
    // Stored in the chart first, because onUpdateIlluminationMode reads the selection back from
    // there.
    chart()->setSelectedMeasurementCondition(selected);
    onUpdateIlluminationMode();
}

void MeasurementViewBase::on_illuminationWidget_sgActiveIllumination(int iMode)
{
    WorkFlow* workflow = WorkFlow::current();
    // The workflow's check is off just while the model takes the new condition. The pointer is
    // fetched once, so the check is switched on again on the same object.
    if (workflow)
        workflow->setConditionCheckEnabled(0, false);
    m_model->setSelectedMeasurementCondition(iMode);
    if (workflow)
        workflow->setConditionCheckEnabled(0, true);
}

// ---- readings -----------------------------------------------------------------------------------

QString MeasurementViewBase::decodeError(int code)
{
    return deviceErrorMessage(code);
}

bool MeasurementViewBase::verifyMeasurements(int condition)
{
    setMessage(tr("Verifying data please wait..."));
    // repaint draws at once. The check below keeps the event loop busy, so an ordinary update
    // would show the message only after it had finished.
    repaint();
    const MeasureOrder code = m_model->checkMeasurementOrderForCondition(condition);
    // Only MeasureOrder_Invalid fails; every other result of the check counts as verified.
    if (code == MeasureOrder_Invalid) {
        // Declared in this scope so that it is still alive while the message box is open.
        const OverrideCursor arrow(Qt::ArrowCursor);
        Utilities::beepThreeTimes();
        const QString name = Customization::instance()->applicationName();
        showInformationMessage(
            QApplication::activeWindow(), name,
            tr("Some readings on your test chart are questionable and might prevent %1 from successfully creating a "
               "profile.")
                    .arg(name)
                + tr("Check if your test chart is damaged, dusty, or shows printing defects. Inspect the measurements "
                     "for faulty readings caused by bad alignment between instrument and test chart. Re-measure "
                     "questionable patches."),
            QMessageBox::Ok, QMessageBox::NoButton);
        return false;
    }
    return true;
}

bool MeasurementViewBase::keepPageReadings(int condition, int page, QString* refusal)
{
    if (refusal)
        refusal->clear();
    QList<int> unfit;
    // Without a model there is nothing to check, and the page counts as kept.
    if (!m_model || m_model->checkPageReadings(condition, page, &unfit) != MeasureOrder_Invalid)
        return true;
    // The patches are named as the page shows them; a long list is cut short.
    constexpr int kNamed = 10;
    const PatchList_t& patches = m_model->patches();
    QStringList names;
    // The entries of unfit are indexes into the model's patch list, and the locations count from
    // 0, so row 0, column 4 reads "row 1, column 5". The loop ends at the shorter of the list and
    // kNamed.
    for (int i = 0; i < unfit.size() && i < kNamed; ++i) {
        const KvCT::PatchLocation& at = patches.at(unfit.at(i)).location();
        names << tr("row %1, column %2").arg(at.row() + 1).arg(at.column() + 1);
    }
    QString where = names.join(QStringLiteral("; "));
    // With 13 unfit patches, ten are named and the text ends in "and 3 more".
    if (unfit.size() > kNamed)
        where += tr(" and %n more", nullptr, int(unfit.size()) - kNamed);
    // The check can fail without listing patches; the sentence then leaves out the places.
    const QString finding = names.isEmpty()
                                ? tr("The readings of page %1 do not fit the test chart.").arg(page)
                                : tr("The readings of page %1 do not fit the test chart at %2.").arg(page).arg(where);
    const OverrideCursor arrow(Qt::ArrowCursor);
    Utilities::beepThreeTimes();
    const int answer = showQuestionMessage(
        QApplication::activeWindow(), Customization::instance()->applicationName(),
        finding
            + tr(" The page may have been read out of step, for example with a corner position on the wrong patch.")
            + tr(" Press 'Retry' to measure the page again (these readings are not kept), or 'Ignore' to keep them "
                 "and use them for the profile."),
        QMessageBox::Retry | QMessageBox::Ignore, QMessageBox::Retry);
    // Keeping the readings takes an explicit Ignore; any other answer counts as Retry.
    if (answer == QMessageBox::Ignore)
        return true;
    if (refusal)
        *refusal = tr("The readings of page %1 do not fit the test chart at %2 of its patches. The page was not "
                      "kept: please measure it again.")
                       .arg(page)
                       .arg(unfit.size());
    return false;
}

// Saves patches by index, not by pointer, so the snapshot survives a reallocation of the list but
// relies on its order staying the same. Each call replaces the previous snapshot, and a model is
// required.
void MeasurementViewBase::rememberPage()
{
    m_snapshot.clear();
    m_snapshotPage = m_currentPage;
    const PatchList_t& patches = m_model->patches();
    for (int i = 0; i < patches.size(); ++i)
        if (patches.at(i).location().page() == m_currentPage)
            m_snapshot.append({i, patches.at(i).measuredColors()});
}

void MeasurementViewBase::restorePage()
{
    PatchList_t& patches = m_model->patches();
    for (const auto& saved : m_snapshot) {
        // The list may have become shorter since the snapshot; indexes past its end are skipped.
        if (saved.first >= patches.size())
            continue;
        KvCT::Patch& patch = patches[saved.first];
        // Clearing first removes whatever the aborted reading stored. A patch that had no values
        // at the time of the snapshot therefore ends up unmeasured again. The chart is not redrawn
        // here.
        patch.clearMeasuredColors();
        if (saved.second.size() > 0)
            patch.setMeasuredColors(saved.second);
    }
}

// The page owns the listener, while the controller gets a plain pointer to it. Replacing it
// destroys the old one, so this belongs before attaching or after detaching, never while the page
// is listening.
void MeasurementViewBase::setFamily(SharedController controller,
                                    std::unique_ptr<TorvaneDevice::IDeviceControllerListener> listener)
{
    m_sharedController = controller;
    m_pageListener = std::move(listener);
}

TorvaneDevice::DeviceController* MeasurementViewBase::listenedController() const
{
    // Null until setFamily has been called; listenTo and stopListening both accept that.
    return m_sharedController ? m_sharedController() : nullptr;
}

void MeasurementViewBase::attachToDevice()
{
    listenTo(listenedController(), pageListener());
}

void MeasurementViewBase::detachFromDevice()
{
    stopListening(listenedController(), pageListener());
}

void MeasurementViewBase::turnToPage(int page)
{
    // Turning from page 2 to 3 takes the base version of the forward slot, which also updates the
    // page buttons and bypasses a subclass override. A jump from 2 to 5 goes through
    // setCurrentPage, which ignores a page that does not exist.
    if (page == m_currentPage + 1)
        MeasurementViewBase::on__pageForwardButton_clicked();
    else
        setCurrentPage(page);
}

void MeasurementViewBase::showMeasuringStopped()
{
    m_ui.cancelButton->setEnabled(false);
    m_ui.measureButton->setEnabled(false);
    m_ui._pageForwardButton->setEnabled(m_currentPage < pageCount());
    m_ui._pageBackButton->setEnabled(m_currentPage > 1);
    emit sgMeasurementInProgress(false);
}

// Searches the list from the start, with row and column counted from 0. The pointer refers to an
// element of the caller's list and is good only until that list is changed.
KvCT::Patch* MeasurementViewBase::patchOnShownPage(PatchList_t& patches, int row, int column) const
{
    for (KvCT::Patch& patch : patches) {
        const KvCT::PatchLocation& at = patch.location();
        if (at.row() == row && at.column() == column && at.page() == m_currentPage)
            return &patch;
    }
    return nullptr;
}

void MeasurementViewBase::listenTo(TorvaneDevice::DeviceController* controller,
                                   TorvaneDevice::IDeviceControllerListener* listener)
{
    if (!controller)
        return;
    // One flag serves the page, whichever controller is passed, so showing it repeatedly registers
    // the listener once. A null controller returns before the flag is set, and a later attach can
    // still register.
    if (!m_listening)
        controller->addListener(listener);
    m_listening = true;
}

void MeasurementViewBase::stopListening(TorvaneDevice::DeviceController* controller,
                                        TorvaneDevice::IDeviceControllerListener* listener)
{
    if (controller)
        controller->removeListener(listener);
    // Cleared even when there is no controller, so the next attach registers the listener afresh.
    m_listening = false;
}

void MeasurementViewBase::showChartFinished(TorvaneDevice::DeviceController* controller, bool verified)
{
    // Green only for a chart that is whole and passed its check (earlier pages included).
    const bool complete = m_model->isChartCompletelyMeasured();
    if (m_statusPanel)
        m_statusPanel->deviceConnected(controller);
    if (m_scene)
        m_scene->clearSelection();
    setMessage(verified && complete ? tr("Measurement completed successfully. Double Click to view Patch Data.")
                                    : tr("Measurement completed with errors. Please verify all measurements and "
                                         "re-measure if necessary"));
    // Both conditions are needed: a chart that passed its check but still has unread patches gets
    // the message about errors and does not turn the step green.
    emit sgWorkflowStepSetGreen(StepMeasurement, verified && complete);
}

// setChecked emits toggled but not clicked, so selecting a button here does not run the mode
// slots. A number outside 1 to 4 leaves the selection as it is.
void MeasurementViewBase::checkModeButtonOf(int mode)
{
    switch (mode) {
    case 1: m_ui.singleScan->setChecked(true); break;
    case 2: m_ui.dualScan->setChecked(true); break;
    case 3: m_ui.spotMode->setChecked(true); break;
    case 4: m_ui.dualSpotMode->setChecked(true); break;
    default: break;
    }
}
