/*
 * Builds the printer page's widgets in code and keeps the printer list, the application's workflow
 * and the previewed chart in step. Showing the page reads the printers again, drops a requested
 * chart size and runs the printer choice, which sets the workflow first and then has the patch set
 * model settle the chart. The preview is redrawn after that, and again when one of the two models
 * signals a change. Printing has the chart model write its pages to files and hands them to the
 * print object.
 */
#include "PembrelTestChartView.h"

#include "FormWidgets.h"
#include "ChartColorSpaces.h"
#include "MessageBoxes.h"
#include "PageBoxes.h"
#include "PembrelPatchSetModel.h"
#include "PrinterListUtil.h"
#include "PrinterPictures.h"
#include "ReflectionContainerWidget.h"
#include "TestCharPrint.h"
#include "TestChartInfo.h"
#include "TestChartModel.h"
#include "WorkflowModel.h"
#include "ResourcePictures.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

// Looks texts up under the form's own translation context; tr() in the view's members uses the
// view's class name instead, so a text moved between the two loses its translation.
QString formText(const char* text)
{
    return QCoreApplication::translate("PembrelTestChartForm", text);
}

template <typename T>
T* make(QWidget* parent, const char* name, const char* style = nullptr)
{
    auto* w = new T(parent);
    w->setObjectName(QString::fromLatin1(name));
    if (style)
        w->setStyleSheet(QString::fromLatin1(style));
    return w;
}

QFrame* line(QWidget* parent, const char* name, int height)
{
    QFrame* f = formwidgets::imageLine(QString::fromLatin1(name), parent);
    if (height > 0)
        f->setFixedHeight(height);
    return f;
}

// A row: a label of a fixed width and its control.
QHBoxLayout* row(QWidget* parent, const char* name, QWidget* label, QWidget* control)
{
    // The layout starts without a parent: the caller must pass it to addLayout(), which takes
    // ownership of it.
    auto* r = new QHBoxLayout;
    r->setObjectName(QString::fromLatin1(name));
    label->setFixedWidth(190);
    r->addWidget(label);
    if (control)
        r->addWidget(control, 1);
    r->addStretch();
    Q_UNUSED(parent)
    return r;
}

} // namespace

// Fills the form's pointers, which are null before this call, so it has to run before anything
// else uses the form. The controls stay 470 pixels wide at the left and the preview takes the
// remaining width.
void PembrelTestChartForm::setupUi(QWidget* page)
{
    page->setWindowTitle(formText("Form"));
    page->resize(1130, 835);
    page->setMouseTracking(true);
    page->setStyleSheet(QStringLiteral("setuppage"));
    auto* horizontal = formwidgets::tightBox<QHBoxLayout>(page, "horizontalLayout");

    _controlWidget = make<QWidget>(page, "_controlWidget", "imageline");
    _controlWidget->setFixedWidth(470);
    auto* controls = formwidgets::tightBox<QVBoxLayout>(_controlWidget, "verticalLayout_8");
    controls->setContentsMargins(10, 10, 5, 0);
    auto* header = new QHBoxLayout;
    header->setObjectName(QStringLiteral("horizontalLayout_14"));
    label_4 = make<QLabel>(_controlWidget, "label_4");
    label_4->setMaximumSize(25, 25);
    label_4->setPixmap(QPixmap(QStringLiteral(":/Testchart-icon-16x16.png")));
    label_4->setScaledContents(false);
    lblTestChart = make<QLabel>(_controlWidget, "lblTestChart", "headline");
    lblTestChart->setText(formText("Print profiling test chart"));
    fileLoadedLabel = make<QLabel>(_controlWidget, "fileLoadedLabel");
    header->addWidget(label_4);
    header->addWidget(lblTestChart);
    header->addWidget(fileLoadedLabel);
    header->addStretch();
    controls->addLayout(header);
    _ultraVioletLineFrame = line(_controlWidget, "_ultraVioletLineFrame", 10);
    controls->addWidget(_ultraVioletLineFrame);

    measurementDeviceWidget = make<QWidget>(_controlWidget, "measurementDeviceWidget");
    label_2 = make<QLabel>(measurementDeviceWidget, "label_2", "selectprinter");
    label_2->setText(formText("Select measurement device:"));
    label_2->setWordWrap(true);
    cbMeasurementDevices = make<QComboBox>(measurementDeviceWidget, "cbMeasurementDevices", "selectPrinter");
    auto* deviceRow = row(measurementDeviceWidget, "horizontalLayout_15", label_2, cbMeasurementDevices);
    auto* deviceBox = new QVBoxLayout(measurementDeviceWidget);
    deviceBox->addLayout(deviceRow);
    controls->addWidget(measurementDeviceWidget);

    _easyModePrinterSelectWidget = make<QWidget>(_controlWidget, "_easyModePrinterSelectWidget");
    auto* easy = new QVBoxLayout(_easyModePrinterSelectWidget);
    easy->setObjectName(QStringLiteral("verticalLayout_10"));
    label = make<QLabel>(_easyModePrinterSelectWidget, "label", "selectprinter");
    label->setText(formText("Select printer:"));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    cbPrinter = make<QComboBox>(_easyModePrinterSelectWidget, "cbPrinter", "selectPrinter");
    // The placeholder is an ordinary entry, so its text can reach on_cbPrinter_activated(), where
    // it fails the lookup among the installed printers and counts as RGB.
    cbPrinter->addItem(QIcon(QStringLiteral(":/No_Device.png")), formText("No printer connected"));
    cbPrinter->setMinimumWidth(220);
    easy->addLayout(row(_easyModePrinterSelectWidget, "horizontalLayout_13", label, cbPrinter));
    label_8 = make<QLabel>(_easyModePrinterSelectWidget, "label_8");
    lblColorSpace = make<QLabel>(_easyModePrinterSelectWidget, "lblColorSpace");
    lblColorSpace->setScaledContents(false);
    easy->addLayout(row(_easyModePrinterSelectWidget, "horizontalLayout_11", label_8, lblColorSpace));
    paperNameWidget = make<QWidget>(_easyModePrinterSelectWidget, "paperNameWidget");
    label_7 = make<QLabel>(paperNameWidget, "label_7", "selecttestchartsize");
    label_7->setText(formText("Enter name for paper type:"));
    label_7->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    txtPaperType = make<QLineEdit>(paperNameWidget, "txtPaperType");
    auto* paperBox = new QVBoxLayout(paperNameWidget);
    paperBox->setContentsMargins(0, 0, 0, 0);
    paperBox->addLayout(row(paperNameWidget, "horizontalLayout_27", label_7, txtPaperType));
    easy->addWidget(paperNameWidget);
    testChartWidget = make<QWidget>(_easyModePrinterSelectWidget, "testChartWidget");
    auto* chartBox = new QVBoxLayout(testChartWidget);
    chartBox->setObjectName(QStringLiteral("verticalLayout_2"));
    chartBox->setContentsMargins(0, 0, 0, 0);
    label_3 = make<QLabel>(testChartWidget, "label_3", "selectprinter");
    label_3->setText(formText("Select chart size:"));
    label_3->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    cbTestChartSize = make<QComboBox>(testChartWidget, "cbTestChartSize", "selectPrinter");
    // Filling an empty box moves its index from -1 to 0 and emits currentIndexChanged, but the
    // constructor connects the slot only after setupUi(), so the slot does not run here.
    cbTestChartSize->addItems({formText("Small"), formText("Medium"), formText("Large")});
    chartBox->addLayout(row(testChartWidget, "horizontalLayout_16", label_3, cbTestChartSize));
    label_5 = make<QLabel>(testChartWidget, "label_5");
    label_5->setText(formText("Print reference page:"));
    label_5->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    checkBox = make<QCheckBox>(testChartWidget, "checkBox");
    checkBox->setChecked(true);
    chartBox->addLayout(row(testChartWidget, "horizontalLayout_2", label_5, checkBox));
    easy->addWidget(testChartWidget);
    deviceSetupLine_2 = line(_easyModePrinterSelectWidget, "deviceSetupLine_2", 0);
    easy->addWidget(deviceSetupLine_2);
    controls->addWidget(_easyModePrinterSelectWidget);
    controls->addStretch();
    horizontal->addWidget(_controlWidget);

    _colorChartWidget = make<QWidget>(page, "_colorChartWidget");
    auto* preview = new QVBoxLayout(_colorChartWidget);
    preview->setObjectName(QStringLiteral("verticalLayout_9"));
    auto* frame = make<QWidget>(_colorChartWidget, "widget_3", "miniframe");
    auto* frameBox = new QVBoxLayout(frame);
    frameBox->setObjectName(QStringLiteral("verticalLayout_16"));
    pageNumberWidget = make<QWidget>(frame, "pageNumberWidget", "minititlebar");
    auto* bar = new QHBoxLayout(pageNumberWidget);
    bar->setObjectName(QStringLiteral("horizontalLayout_9"));
    _pageLabel = make<QLabel>(pageNumberWidget, "_pageLabel");
    _pageLabel->setText(formText("Page %1 of %2"));
    // A flat page button with its arrow, greyed when the button is off.
    auto pageButton = [&](const char* name, const char* style, const char* arrow) {
        QPushButton* button = make<QPushButton>(pageNumberWidget, name, style);
        button->setFlat(true);
        // For Left this gives Left-arrow-14x14.png, with Left-arrow-disabled-14x14.png from the
        // same folder for the disabled state.
        const QString picture = QStringLiteral(":/oxelg2style/minibuttons/%1-arrow").arg(QLatin1String(arrow));
        QIcon icon(picture + QStringLiteral("-14x14.png"));
        addPicture(icon, picture + QStringLiteral("-disabled-14x14.png"), QIcon::Disabled);
        button->setIcon(icon);
        button->setIconSize(QSize(14, 14));
        return button;
    };
    pageBackButton = pageButton("pageBackButton", "minibutton_left", "Left");
    pageForwardButton = pageButton("pageForwardButton", "minibutton_right", "Right");
    bar->addStretch();
    bar->addWidget(_pageLabel);
    bar->addStretch();
    bar->addWidget(pageBackButton);
    bar->addWidget(pageForwardButton);
    frameBox->addWidget(pageNumberWidget);
    _reflectionContainerWidget = make<ReflectionContainerWidget>(frame, "_reflectionContainerWidget");
    frameBox->addWidget(_reflectionContainerWidget, 1);
    auto* buttons = make<QWidget>(frame, "widget_4");
    auto* buttonRow = new QHBoxLayout(buttons);
    auto* centre = make<QWidget>(buttons, "widget_5");
    auto* centreRow = new QHBoxLayout(centre);
    _btnPrint = make<QPushButton>(centre, "_btnPrint", "mac_btn_single");
    _btnPrint->setText(formText("Print..."));
    _btnPrint->setFlat(true);
    centreRow->addWidget(_btnPrint);
    buttonRow->addStretch();
    buttonRow->addWidget(centre);
    buttonRow->addStretch();
    frameBox->addWidget(buttons);
    preview->addWidget(frame);
    horizontal->addWidget(_colorChartWidget, 1);
}

PembrelTestChartView::PembrelTestChartView(PembrelPatchSetModel* patchSetModel, TestChartModel* testChartModel,
                                           QWidget* parent)
    : QWidget(parent), m_patchSetModel(patchSetModel), m_testChartModel(testChartModel)
{
    setObjectName(QStringLiteral("_pembrelTestChartView"));
    m_form.setupUi(this);
    // activated is emitted for a user's choice only, so the index changes in fillPrinterList() do
    // not call the handler. The slots are named after object and signal but connected by hand;
    // adding connectSlotsByName() would connect them a second time.
    connect(m_form.cbPrinter, qOverload<const QString&>(&QComboBox::activated), this,
            &PembrelTestChartView::on_cbPrinter_activated);
    connect(m_form._btnPrint, &QPushButton::clicked, this, &PembrelTestChartView::on__btnPrint_clicked);
    connect(m_form.cbMeasurementDevices, qOverload<int>(&QComboBox::activated), this,
            &PembrelTestChartView::on_cbMeasurementDevices_activated);
    connect(m_form.cbTestChartSize, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &PembrelTestChartView::on_cbTestChartSize_currentIndexChanged);
    m_printer = std::make_unique<TestCharPrint>();
    connect(m_patchSetModel, &PatchSetModel::sgUpdateColorPatchesView, this, &PembrelTestChartView::onUpdateView);
    connect(m_testChartModel, &TestChartModel::sgUpdateColorPatchesView, this, &PembrelTestChartView::onUpdateView);
    // If no printer is installed, this call already switches the application's workflow to the
    // consumer RGB one, before the page is first shown.
    fillPrinterList();
    m_chartLabel = new QLabel(this);
    m_chartLabel->setObjectName(QStringLiteral("_chartLabel"));
    m_chartLabel->setAlignment(Qt::AlignCenter);
    m_form._reflectionContainerWidget->setWidget(m_chartLabel);
    m_form.testChartWidget->hide();
    m_form.measurementDeviceWidget->hide();
    m_form.pageNumberWidget->hide();
}

// Defined here because unique_ptr needs the complete TestCharPrint to delete it, and the header
// only declares that class.
PembrelTestChartView::~PembrelTestChartView() = default;

void PembrelTestChartView::fillPrinterList(bool applyPlaceholder)
{
    // Read on every show: a printer installed since the last visit is listed.
    const QStringList names = PrinterListUtil::instance()->reload().isEmpty() ? QStringList()
                                                                              : PrinterListUtil::instance()->printerNames();
    QComboBox* box = m_form.cbPrinter;
    // Taken before clear(), which empties the text; it lets the same printer be found again by
    // name when its position has changed.
    const QString current = box->currentText();
    if (names.isEmpty()) {
        // Without applyPlaceholder the list changes, but the workflow, the colour picture and
        // m_colorType stay as they were.
        box->clear();
        box->addItem(QIcon(QStringLiteral(":/No_Device.png")), formText("No printer connected"));
        if (!applyPlaceholder)
            return;
        // m_colorType starts at -1, so the first pass sets the picture too. Setting it to 0 here
        // means a following on_cbPrinter_activated() sees no colour change; after a CMYK chart it
        // is holdsChart() that has the chart remade, as type 4 does not match the 0 expected for
        // RGB.
        if (m_colorType != 0) {
            m_colorType = 0;
            m_form.lblColorSpace->setPixmap(colorSpacePicture(false));
        }
        WorkflowModel::setCurrentWorkflowType(WorkflowConsumerPrinterProfile, ChartColorSpaceRGB);
        return;
    }
    QStringList listed;
    for (int i = 0; i < box->count(); ++i)
        listed << box->itemText(i);
    // The comparison covers order as well as names, and a box still holding the placeholder
    // differs too. An equal list is left alone, which keeps the user's selection.
    if (listed != names) {
        box->clear();
        box->addItems(names);
        const int kept = names.indexOf(current);
        box->setCurrentIndex(kept >= 0 ? kept : 0);
    }
}

void PembrelTestChartView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The QPointers turn null when a model is destroyed; the page then shows without touching the
    // list or the workflow.
    if (!m_patchSetModel || !m_testChartModel)
        return;
    fillPrinterList();
    // This page's chart is the predefined one, whatever size the partner calibration asked for.
    if (m_patchSetModel->isSized()) {
        // The blocker holds back the model's signals until the closing brace, so they cannot start
        // a redraw before the chart has been settled below. With the size dropped, a leftover
        // chart of type 13 or 14 fails holdsChart().
        const QSignalBlocker quiet(m_patchSetModel);
        m_patchSetModel->setPatchCount(0);
    }
    // Called directly, since filling the box in code emits no activated; it also sets the workflow
    // again if another page changed it in the meantime.
    on_cbPrinter_activated(m_form.cbPrinter->currentText());
    // Needed even when the chart was kept: workflowTypeChanged(false) sets the colour space and
    // requests no redraw itself.
    onUpdateView();
}

// Decides colour and workflow from the printer. A CMYK printer gets the CMYK chart, and the
// measurement workflow as well if it is a partner printer; a partner printer that is not CMYK
// stays with RGB and the consumer workflow. A name that is not installed counts as RGB too and is
// not stored as the chart's printer.
void PembrelTestChartView::on_cbPrinter_activated(const QString& name)
{
    if (name.isEmpty())
        return;
    PrinterListUtil* printers = PrinterListUtil::instance();
    const bool installed = printers->printerNames().contains(name);
    // A CMYK chart goes to the printer as PostScript: only a CMYK PostScript printer takes one.
    const bool cmyk = installed && printers->chartColorSpace(name) == ChartColorSpaceCMYK;
    // Becomes true only when the colour differs from the last one: RGB after CMYK sets it, while a
    // second RGB printer leaves it false and the chart can stay.
    bool changed = false;
    eWorkflowType type = WorkflowConsumerPrinterProfile;
    if (cmyk) {
        if (m_colorType != 1) {
            m_form.lblColorSpace->setPixmap(colorSpacePicture(true));
            m_colorType = 1;
            changed = true;
        }
        if (PrinterListUtil::isPartnerPrinter(name))
            type = WorkflowEasyPrinterMeasurement;
    } else if (m_colorType != 0) {
        m_form.lblColorSpace->setPixmap(colorSpacePicture(false));
        m_colorType = 0;
        changed = true;
    }
    // This has to come before the model calls below, because workflowTypeChanged() and
    // holdsChart() read the current colour space from WorkflowModel. The cast needs 0 and 1 in
    // m_colorType to match the enum's RGB and CMYK values.
    WorkflowModel::setCurrentWorkflowType(type, TestChartColorSpace(m_colorType));
    // Another page may have put its own chart into the shared record since: make ours again then.
    m_patchSetModel->workflowTypeChanged(changed || !m_patchSetModel->holdsChart());
    // The chart prints to the printer chosen here (after the chart was made: a new chart starts
    // from the record's defaults).
    if (installed)
        m_testChartModel->setPrinterName(name);
}

// Fits the page into the frame's area and has the model draw it at that fitted size, so the label
// need not scale the picture. The reflection is updated last, once the label holds the new
// picture.
void PembrelTestChartView::onUpdateView()
{
    const QSize area = m_form._reflectionContainerWidget->mainWidgetSize();
    const QSize size = m_testChartModel->fitPageSize(area.width(), area.height());
    m_chartLabel->setPixmap(m_testChartModel->pageImage(m_testChartModel->currentPage(), size.width(), size.height()));
    m_form._reflectionContainerWidget->updateReflection();
}

// The printer name comes from the chart record, not from the combo box, so choosing the
// placeholder does not change where the pages go.
void PembrelTestChartView::on__btnPrint_clicked()
{
    // The pages go away once the printing service has taken them.
    const TestChartModel::PrintPages pages = m_testChartModel->writePagesForPrinting();
    // An empty list is treated as a failed save, and pages.first then supplies the place named in
    // the message.
    if (pages.files.isEmpty())
        showInformationMessage(QApplication::activeWindow(), tr("Error"),
                               tr("Unable to save images to %1.").arg(pages.first), QMessageBox::Ok,
                               QMessageBox::NoButton);
    else
        PageBoxes::showNotes(m_printer->print(pages.files, WorkflowModel::currentColorSpace(),
                                              m_testChartModel->paperOrientation(),
                                              m_testChartModel->testChartInfo()->printerName()));
}

// Connected in the constructor and virtual, so an override in a subclass receives the user's
// choice without a connection of its own.
void PembrelTestChartView::on_cbMeasurementDevices_activated(int index)
{
    // The partner printer's calibration page chooses the instrument; this page has none to choose.
    Q_UNUSED(index)
}

// Unlike activated, currentIndexChanged is also emitted for changes made in code, so an override
// would run on setCurrentIndex() as well as on a user's choice.
void PembrelTestChartView::on_cbTestChartSize_currentIndexChanged(int index)
{
    // The partner printer's calibration page chooses the size; this page prints the one chart.
    Q_UNUSED(index)
}
