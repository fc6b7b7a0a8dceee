/*
 * Runs the basic-mode printer page, turning the choice of printer, paper and chart size into a
 * workflow type, a patch set and a chart layout. showEvent connects the controls and instruments
 * through attachModel, reads the installed printers and brings the models back to the choices
 * remembered here; hideEvent disconnects them again. A newly chosen printer decides between RGB
 * and CMYK, which restarts the workflow, and the chart size is applied after that because the
 * patch set has been made anew. Instruments report through deviceConnected and deviceDisconnected,
 * and showConnectedDevice turns the list they keep into the label and the state of the Next
 * button.
 */
#include "EasyModePrinterSelectView.h"

#include "ChartNames.h"
#include "Customization.h"
#include "DeviceController.h"
#include "KvShrinkWidget.h"
#include "DeviceConstants.h"
#include "PaperFormats.h"
#include "PatchSetModel.h"
#include "PembrelPatchSetModel.h"
#include "PrinterListUtil.h"
#include "PrinterPictures.h"
#include "TestChartModel.h"
#include "WorkflowModel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QIcon>
#include <QLabel>
#include <QPushButton>

using TorvaneDevice::DeviceController;

namespace {

// Compared with the model's dimensionUnit() to choose the paper names; filling the box and looking
// up a choice must use the same test, since papers are matched by their text.
constexpr int kMillimetres = 2;

// Device codes 5 to 8, both ends included; showConnectedDevice turns bar codes off when it
// switches to one of them.
bool isTabro(int device)
{
    return device >= 5 && device <= 8;
}

} // namespace

EasyModePrinterSelectView::EasyModePrinterSelectView(WorkflowModel* workflowModel, PatchSetModel* patchSetModel,
                                                     TestChartModel* testChartModel, QWidget* parent)
    : TestChartView(testChartModel, parent)
    , m_workflowModel(workflowModel)
    , m_patchSetModel(patchSetModel)
    , m_testChartModel(testChartModel)
{
    setObjectName(QStringLiteral("_easyModePrinterSelectView"));
    setEasyLayout(true);
    // Only the papers are listed this early; printers and instruments wait for showEvent.
    fillPaperList();
}

EasyModePrinterSelectView::~EasyModePrinterSelectView()
{
    // Done here because, once this destructor has ended, a virtual call from the base class no
    // longer reaches this class's detachModel.
    detachModel();
}

int EasyModePrinterSelectView::patchCountForChartSize(int index)
{
    switch (index) {
    case 0: return 400;
    case 2: return 1600;
    default: return 800;
    }
}

QString EasyModePrinterSelectView::testChartTitle(eWorkflowStep step)
{
    if (step != StepTestChart)
        return QString();
    if (WorkflowModel::currentWorkflowType() == WorkflowPrinterProfileEasy && Customization::instance()->isPembrelSupported())
        return QObject::tr("Printer profiling test chart");
    return QObject::tr("Create and print profiling test chart");
}

void EasyModePrinterSelectView::setEasyLayout(bool easy)
{
    m_form._easyModePrinterSelectWidget->setVisible(easy);
    m_form._deviceLabel->setVisible(easy);
    // The casts give the braced list a single element type, which the loop needs in order to
    // compile.
    for (QWidget* w : {static_cast<QWidget*>(m_form.paperFormatComboBox), static_cast<QWidget*>(m_form.deviceTypeComboBox),
                       static_cast<QWidget*>(m_form.labelBarCodeEnable),
                       static_cast<QWidget*>(m_form.dscaBarCodeEnabledCheckBox),
                       static_cast<QWidget*>(m_form.paperSetupButton), static_cast<QWidget*>(m_form.paperSetupWidget),
                       static_cast<QWidget*>(m_form.paperSetupLine), static_cast<QWidget*>(m_form.enableTightMarginsWidget),
                       static_cast<QWidget*>(m_form.enableBarcodeWidget)})
        w->setVisible(!easy);
}

// ---- showing

void EasyModePrinterSelectView::showEvent(QShowEvent* event)
{
    // The base page's own show (its expert controls and patch defaults) is not wanted here.
    QWidget::showEvent(event);
    // Both are QPointers, so they read as null once the model has been destroyed.
    if (!m_patchSetModel || !m_testChartModel)
        return;
    attachModel();
    // The hold the basic-mode printer button put on the models' redraws ends before the printer is
    // applied, so the page draws the chart that printer gets.
    m_patchSetModel->setEasyModeSetup(false);
    m_testChartModel->setEasyModeSetup(false);
    fillPrinterList();
    restoreChartSize();
    fillPaperList();
    // When fillPrinterList keeps the printer it does not set the workflow, so a colour space left
    // behind by another page is noticed here.
    if (WorkflowModel::currentColorSpace() != m_colorFlag) {
        WorkflowModel::setCurrentWorkflowType(WorkflowPrinterProfileEasy, TestChartColorSpace(m_colorFlag));
        m_patchSetModel->workflowTypeChanged(true);
    }
    updateDeviceStatus();
    onUpdateView();
    m_form.chbLegacyCharts->setChecked(m_testChartModel->useLegacyTestChart());
    updateHeightWarningLabel(float(m_testChartModel->patchHeightValue()));
    updateWidthWarningLabel(float(m_testChartModel->patchWidthValue()));
}

void EasyModePrinterSelectView::onUpdateView()
{
    // The base's refresh comes first, so that it cannot undo the hidden label and the title set
    // after it.
    TestChartView::onUpdateView();
    m_form.label_4->hide();
    m_form._testChartLabel->setText(testChartTitle(StepTestChart));
}

void EasyModePrinterSelectView::hideEvent(QHideEvent* event)
{
    detachModel();
    QWidget::hideEvent(event);
}

void EasyModePrinterSelectView::attachModel()
{
    // A second show without a hide between would otherwise connect everything twice, and each
    // choice would then be handled twice.
    if (m_easyAttached)
        return;
    m_easyAttached = true;
    // activated is emitted for the user's choices, not for setCurrentIndex, so filling the printer
    // or paper box from code applies nothing by itself. The chart size box uses
    // currentIndexChanged, which a change from code does emit.
    QComboBox* printers = m_form._printerComboBox;
    connect(printers, QOverload<const QString&>::of(&QComboBox::activated), this,
            &EasyModePrinterSelectView::on__printerComboBox_activated);
    connect(m_form._paperComboBox, QOverload<const QString&>::of(&QComboBox::activated), this,
            &EasyModePrinterSelectView::on__paperComboBox_activated);
    connect(m_form._testChartSizeComboBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &EasyModePrinterSelectView::on__testChartSizeComboBox_currentIndexChanged);
    connect(m_patchSetModel, &PatchSetModel::sgUpdateColorPatchesView, this, &TestChartView::onUpdateColorPatchesView);
    connect(m_patchSetModel, &PatchSetModel::sgUpdateColorPatchesView, this, &EasyModePrinterSelectView::onUpdateView);
    // The model's two signals and the Kelt, Spectrel and Tabro instruments are the base page's; each
    // registration reports the instrument's state at once.
    TestChartView::attachModel();
    // The flag records that the listener was really added, since there may be no controller;
    // detachModel removes it on that evidence.
    if (DeviceController* pembrel = DeviceController::sharedControllerForDevice(DeviceConstants::kKvDeviceIdentifierPembrel)) {
        pembrel->addListener(this);
        m_pembrelListened = true;
    }
}

void EasyModePrinterSelectView::detachModel()
{
    if (!m_easyAttached)
        return;
    m_easyAttached = false;
    disconnect(m_form._printerComboBox, QOverload<const QString&>::of(&QComboBox::activated), this,
               &EasyModePrinterSelectView::on__printerComboBox_activated);
    disconnect(m_form._paperComboBox, QOverload<const QString&>::of(&QComboBox::activated), this,
               &EasyModePrinterSelectView::on__paperComboBox_activated);
    disconnect(m_form._testChartSizeComboBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
               &EasyModePrinterSelectView::on__testChartSizeComboBox_currentIndexChanged);
    // If the model is already gone, Qt has dropped its connections and there is nothing left to
    // disconnect.
    if (m_patchSetModel) {
        disconnect(m_patchSetModel, &PatchSetModel::sgUpdateColorPatchesView, this, &TestChartView::onUpdateColorPatchesView);
        disconnect(m_patchSetModel, &PatchSetModel::sgUpdateColorPatchesView, this, &EasyModePrinterSelectView::onUpdateView);
    }
    TestChartView::detachModel();
    if (m_pembrelListened) {
        if (DeviceController* pembrel = DeviceController::sharedControllerForDevice(DeviceConstants::kKvDeviceIdentifierPembrel))
            pembrel->removeListener(this);
        m_pembrelListened = false;
    }
}

// ---- printers

void EasyModePrinterSelectView::fillPrinterList()
{
    // Read on every show: a printer installed (or removed) since the last visit is listed.
    const QStringList names = PrinterListUtil::instance()->reload().isEmpty() ? QStringList()
                                                                              : PrinterListUtil::instance()->printerNames();
    QComboBox* box = m_form._printerComboBox;
    if (names.isEmpty()) {
        // The placeholder is left alone when it is already the single entry, so repeated shows
        // without a printer do not rebuild the box.
        if (m_printersListed || box->count() != 1) {
            box->clear();
            box->addItem(QIcon(QStringLiteral(":/No_Device.png")), tr("No Printer connected"));
        }
        m_printersListed = false;
        // With the name empty, the next list that has printers finds none to keep and applies its
        // first one.
        m_printerName.clear();
        m_colorFlag = 0;
        m_form._colorSpaceLabel->setPixmap(colorSpacePicture(false));
        WorkflowModel::setCurrentWorkflowType(WorkflowPrinterProfileEasy, ChartColorSpaceRGB);
        m_patchSetModel->workflowTypeChanged(true);
        return;
    }
    // Stays empty while the box holds the placeholder, so that its text is not taken for a printer
    // and the box is refilled.
    QStringList listed;
    if (m_printersListed)
        for (int i = 0; i < box->count(); ++i)
            listed << box->itemText(i);
    if (listed != names) {
        box->clear();
        box->addItems(names);
    }
    m_printersListed = true;
    // The printer is found again by name, as its position may have moved: if B was chosen from A,
    // B and the list is now A, C, B, index 2 is selected. The workflow is not restarted for it.
    const int kept = names.indexOf(m_printerName);
    if (kept >= 0) {
        box->setCurrentIndex(kept);
        // A new workflow resets the chart record: the printer chosen here is the one it prints to.
        m_testChartModel->setPrinterName(m_printerName);
        return;
    }
    box->setCurrentIndex(0);
    // setCurrentIndex does not emit activated, so the slot is called directly to apply the
    // printer.
    on__printerComboBox_activated(names.first());
}

void EasyModePrinterSelectView::on__printerComboBox_activated(const QString& text)
{
    // Choosing the current printer again must not restart the workflow and make the patch set
    // anew.
    if (text.isEmpty() || text == m_printerName)
        return;
    m_printerName = text;
    // Read before the printer changes, so that the same paper can be set again below if the colour
    // space changes.
    const int paper = m_testChartModel->paperFormat();
    m_testChartModel->setPrinterName(text);
    // A CMYK chart goes to the printer as PostScript: only a CMYK PostScript printer takes one.
    const bool cmyk = PrinterListUtil::instance()->chartColorSpace(text) == ChartColorSpaceCMYK;
    const int flag = cmyk ? 1 : 0;
    // m_colorFlag starts at -1, which equals neither 0 nor 1, so the first printer applied takes
    // this branch too.
    if (m_colorFlag != flag) {
        m_colorFlag = flag;
        m_testChartModel->setStandardPaper(paper);
    }
    m_form._colorSpaceLabel->setPixmap(colorSpacePicture(cmyk));
    WorkflowModel::setCurrentWorkflowType(WorkflowPrinterProfileEasy, TestChartColorSpace(m_colorFlag));
    m_patchSetModel->workflowTypeChanged(true);
    // Set a second time because the new workflow has reset the chart record.
    m_testChartModel->setPrinterName(text);
    // The default patch set was generated anew: bring it to the chosen chart size.
    applyChartSize(m_chartSizeIndex);
}

// ---- paper

void EasyModePrinterSelectView::on__paperComboBox_activated(const QString& text)
{
    if (text.isEmpty())
        return;
    const QMap<int, QString> names = paperFormatNames(m_testChartModel->dimensionUnit() == kMillimetres);
    // 0 stands for no match; a text that is not among the names leaves the paper as it was.
    int key = 0;
    for (auto it = names.cbegin(); it != names.cend(); ++it)
        if (it.value() == text) {
            key = it.key();
            break;
        }
    if (key != 0)
        m_testChartModel->setStandardPaper(key);
}

void EasyModePrinterSelectView::fillPaperList()
{
    QComboBox* box = m_form._paperComboBox;
    // Clearing and refilling would otherwise send index changes to whoever listens to the box.
    const QSignalBlocker quiet(box);
    box->clear();
    const QMap<int, QString> names = paperFormatNames(m_testChartModel->dimensionUnit() == kMillimetres);
    const QString custom = tr("Custom Paper Size");
    for (auto it = names.cbegin(); it != names.cend(); ++it)
        if (!it.value().contains(custom))
            box->addItem(it.value());
    // A format without a name, or a custom one left out above, is not found in the box, and no
    // entry is then selected for it.
    const QString current = names.value(m_testChartModel->paperFormat());
    const int index = current.isEmpty() ? -1 : box->findText(current, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index >= 0 && box->count() > 0)
        box->setCurrentIndex(index);
}

// ---- chart size

void EasyModePrinterSelectView::on__testChartSizeComboBox_currentIndexChanged(int index)
{
    m_chartSizeIndex = index;
    applyChartSize(index);
}

void EasyModePrinterSelectView::applyChartSize(int index)
{
    // Keeps the remembered index in step with the count: -1 is stored as 1, and
    // patchCountForChartSize gives 800 for both.
    if (index < 0 || index > 2)
        m_chartSizeIndex = 1;
    const int count = patchCountForChartSize(index);
    // An equal count is not set again, which spares remaking the patches. With 800 patches
    // present, index 2 sets 1600 and index 1 does nothing.
    if (count != m_patchSetModel->patchCount())
        m_patchSetModel->setPatchCount(count);
}

void EasyModePrinterSelectView::restoreChartSize()
{
    // If this changes the index while the page is attached, the slot applies the size. The direct
    // call below covers a box that already shows the index and so emits nothing, although the
    // patch count may have changed.
    m_form._testChartSizeComboBox->setCurrentIndex(m_chartSizeIndex);
    applyChartSize(m_chartSizeIndex);
}

// ---- instruments

int EasyModePrinterSelectView::deviceTypeOf(DeviceController* controller)
{
    // The base class is asked about all other controllers, and about a null one.
    if (controller && controller->familyName() == DeviceConstants::kKvDeviceIdentifierPembrel)
        return PembrelPatchSetModel::kMeterDevice;
    return TestChartView::deviceTypeOf(controller);
}

void EasyModePrinterSelectView::deviceConnected(DeviceController* controller)
{
    const int type = deviceTypeOf(controller);
    m_testChartModel->setMeasurementDevice(type);
    m_currentDevice = type;
    m_testChartModel->setStandardPaper(m_testChartModel->paperFormat());
    // A type is listed once however often it is reported, so the single removeOne in
    // deviceDisconnected takes it out completely. -1 means no known type and is not listed.
    if (type != -1 && !m_connectedDevices.contains(type))
        m_connectedDevices.append(type);
    updateDeviceStatus();
    restoreChartSize();
}

void EasyModePrinterSelectView::deviceDisconnected(DeviceController* controller)
{
    const int type = deviceTypeOf(controller);
    if (type != -1)
        m_connectedDevices.removeOne(type);
    updateDeviceStatus();
}

void EasyModePrinterSelectView::showConnectedDevice()
{
    // Instruments can report while another workflow is current; its label and Next button are then
    // left alone.
    if (WorkflowModel::currentWorkflowType() != WorkflowPrinterProfileEasy)
        return;
    if (m_connectedDevices.isEmpty()) {
        m_deviceShown = false;
        emit sgEnableGoNextButton(false);
        m_form._deviceLabel->setText(tr("No instrument detected"));
        return;
    }
    // New types are appended, so the last entry is the most recently added instrument still
    // connected.
    const int device = m_connectedDevices.last();
    const QMap<int, QString> offered = measurementDevicesForWorkflow(WorkflowPrinterProfileEasy);
    if (offered.contains(device)) {
        m_form._deviceLabel->setText(offered.value(device));
        // Reached when the page falls back to an instrument connected earlier. With 6 and then 10
        // listed and 10 unplugged, 6 differs from the current 10, so if the workflow offers 6 the
        // model is switched to it and bar codes go off.
        if (device != m_currentDevice) {
            m_testChartModel->setMeasurementDevice(device);
            if (isTabro(device))
                m_testChartModel->setBarCodeEnabled(false);
        }
        m_currentDevice = device;
    }
    m_deviceShown = true;
    emit sgEnableGoNextButton(true);
    // Next needs just an instrument, while the step's green mark also depends on real printers
    // being listed rather than the placeholder.
    emit sgWorkflowStepSetGreen(StepEasyModePrinterSelect, m_printersListed);
}
