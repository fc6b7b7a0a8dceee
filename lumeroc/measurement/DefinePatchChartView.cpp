/*
 * Shows and edits the chart of the current measuring workflow: its instrument, grid size and patch
 * size beside a preview. The page keeps no chart data of its own; handlers write a change to the
 * workflow or its model, and onUpdateView() reads the state back into the widgets. The workflow is
 * looked up afresh in each handler and may be absent, so handlers test it before use. Because a
 * refresh writes to the same sliders whose signals start a change, m_updating marks that time and
 * stops the loop. A dropped chart file takes the same route: load, copy into the workspace, then
 * refresh.
 */
#include "DefinePatchChartView.h"

#include "ColorChartView.h"
#include "Customization.h"
#include "DravikStyleSliderWidget.h"
#include "Exception.h"
#include "FormWidgets.h"
#include "KvShrinkWidget.h"
#include "Logger.h"
#include "MainLog.h"
#include "MeasurePrintChartWorkflow.h"
#include "MeasureReferenceChartWorkflow.h"
#include "NoTestChartMeasurementModel.h"
#include "ReplaceableFunction.h"
#include "TabroTestChartInfo.h"
#include "WaitCursorCall.h"
#include "WorkFlow.h"
#include "WorkflowModel.h"
#include "WorkspaceUtilities.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QGraphicsScene>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {
using formwidgets::named;
using formwidgets::styled;

QFrame* line(const char* name, QWidget* parent)
{
    return formwidgets::imageLine(QString::fromLatin1(name), parent);
}

using ReplaceableOpenDialog =
    ReplaceableFunction<DefinePatchChartView::OpenFileDialog, &DefinePatchChartView::setOpenFileDialog>;

// Only the suffix decides, in any letter case: "a.CMXF" passes, an empty path does not. The
// contents are first looked at when the chart is loaded.
bool isChartFile(const QString& path)
{
    return path.endsWith(QLatin1String(".cmxf"), Qt::CaseInsensitive)
        || path.endsWith(QLatin1String(".rmxf"), Qt::CaseInsensitive);
}
} // namespace

DefinePatchChartView::OpenFileDialog DefinePatchChartView::setOpenFileDialog(OpenFileDialog dialog)
{
    return ReplaceableOpenDialog::replace(std::move(dialog));
}

QString DefinePatchChartView::chooseImportFile(const QString& caption, const QString& folder, const QString& filters,
                                               QString* selected)
{
    // The cast gives both branches of the conditional the same type, QWidget*.
    QWidget* parent = MeasurePrintChartWorkflow::defineChartPage()
                          ? static_cast<QWidget*>(MeasurePrintChartWorkflow::defineChartPage())
                          : QApplication::activeWindow();
    // A replacement set through setOpenFileDialog() answers instead of Qt's dialog. A cancelled Qt
    // dialog returns a null string, which callers see as empty.
    if (ReplaceableOpenDialog::current())
        return ReplaceableOpenDialog::current()(parent, caption, folder, filters, selected);
    return QFileDialog::getOpenFileName(parent, caption, folder, filters, selected);
}

// The order matters: buildForm() creates the widgets that the rest uses, the sliders get their
// limits and first values before their signals are connected, and setGridReadOnly() finally
// settles which of the widgets are visible.
DefinePatchChartView::DefinePatchChartView(QWidget* parent)
    : QWidget(parent)
{
    buildForm();
    m_scene = new QGraphicsScene(this);
    // An explicit scene rectangle stops the scene from growing with its items. What the view is
    // fitted to is m_extent, not this rectangle.
    m_scene->setSceneRect(0, 0, 1000, 1000);
    _chartGridView->setScene(m_scene);
    // The view is refitted on every resize. Scroll bars that come and go would change the viewport
    // size as a result of the fit itself.
    _chartGridView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _chartGridView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    for (DravikStyleSliderWidget* slider : {_tssRowCount, _tssColCount}) {
        slider->setLowerLimit(1);
        slider->setUpperLimit(MeasurePrintChartWorkflow::kMaxGridLines);
        slider->setNumDecimal(0);
    }
    _lblRowCount->setText(QStringLiteral("0"));
    _lblColumnCount->setText(QStringLiteral("0"));
    // The starting value is set while nothing is connected, so it does not reach applyPatchSize()
    // and overwrite the model's layout.
    for (DravikStyleSliderWidget* slider : {_patchHeightSlider, _patchWidthSlider}) {
        slider->setNumDecimal(1);
        slider->setLowerLimit(6.0f);
        slider->setUpperLimit(12.0f);
        slider->setData(6.0f);
    }
    setAcceptDrops(true);
    connect(_btnPatchLayout, &QPushButton::clicked, this, &DefinePatchChartView::on__btnPatchLayout_clicked);
    connect(_btnDeviceSetup, &QPushButton::clicked, this, &DefinePatchChartView::on__btnDeviceSetup_clicked);
    connect(_ckbUseLegacyCharts, &QCheckBox::clicked, this, &DefinePatchChartView::on__ckbUseLegacyCharts_clicked);
    connect(_tssRowCount, &DravikStyleSliderWidget::dataChanged, this,
            &DefinePatchChartView::on__tssRowCount_dataChanged);
    connect(_tssColCount, &DravikStyleSliderWidget::dataChanged, this,
            &DefinePatchChartView::on__tssColCount_dataChanged);
    // activated is emitted for a choice made by the user, not for setCurrentIndex().
    // selectDevice() can therefore run during a refresh without coming back here as a device
    // change.
    connect(_cbxDeviceType, qOverload<int>(&QComboBox::activated), this,
            &DefinePatchChartView::on__cbxDeviceType_activated);
    connect(_patchHeightSlider, &DravikStyleSliderWidget::dataChanged, this,
            &DefinePatchChartView::on__patchHeightSlider_dataChanged);
    connect(_patchWidthSlider, &DravikStyleSliderWidget::dataChanged, this,
            &DefinePatchChartView::on__patchWidthSlider_dataChanged);
    setGridReadOnly(false);
}

DefinePatchChartView::~DefinePatchChartView() = default;

// Creates the widgets and assigns the member pointers, which are null until then. Ownership lies
// with the Qt parents, so nothing here needs deleting.
void DefinePatchChartView::buildForm()
{
    setObjectName(QStringLiteral("DefinePatchChartForm"));
    setWindowTitle(QStringLiteral("Form"));
    resize(899, 386);
    setStyleSheet(QStringLiteral("setuppage"));
    // This local tr hides QObject::tr and looks texts up under the form's context. The tr() calls
    // in other methods use the class's context, so a text moved between them needs its translation
    // moved too.
    auto tr = [](const char* text) { return QCoreApplication::translate("DefinePatchChartForm", text); };

    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    _controlWidget = named<QWidget>(this, "_controlWidget");
    // The controls keep their width; the chart side has the stretch factor and takes up the rest
    // of the window.
    _controlWidget->setFixedWidth(450);
    outer->addWidget(_controlWidget);
    auto* controls = new QVBoxLayout(_controlWidget);

    auto* titleRow = new QHBoxLayout;
    pageIcon = named<QLabel>(_controlWidget, "pageIcon");
    pageIcon->setFixedSize(25, 25);
    pageIcon->setPixmap(QPixmap(QStringLiteral(":/Patchset-icon-16x16.png")));
    pageIcon->setScaledContents(false);
    _lblTitle = styled<QLabel>(_controlWidget, "_lblTitle", "headline");
    _lblTitle->setText(tr("Define Chart"));
    titleRow->addWidget(pageIcon);
    titleRow->addWidget(_lblTitle, 1);
    controls->addLayout(titleRow);
    controls->addWidget(line("line_15", _controlWidget));

    // The buttons start checked because the sections they fold start visible. The clicked signal
    // carries the new check state, which the slots pass straight to setVisible(), so the two must
    // begin in step.
    auto expandable = [&](const char* name, const QString& text) {
        auto* button = styled<QPushButton>(_controlWidget, name, "expandablebutton");
        button->setText(text);
        button->setFlat(true);
        button->setCheckable(true);
        button->setChecked(true);
        button->setIcon(formwidgets::foldingIcon());
        return button;
    };

    _btnDeviceSetup = expandable("_btnDeviceSetup", tr("Device setup"));
    controls->addWidget(_btnDeviceSetup, 0, Qt::AlignLeft);
    _deviceSetupWidget = named<QWidget>(_controlWidget, "_deviceSetupWidget");
    auto* deviceRow = new QGridLayout(_deviceSetupWidget);
    auto* deviceLabel = named<QLabel>(_deviceSetupWidget, "lblDeviceType");
    deviceLabel->setText(tr("Instrument:"));
    _cbxDeviceType = named<QComboBox>(_deviceSetupWidget, "_cbxDeviceType");
    deviceRow->addWidget(deviceLabel, 0, 0);
    deviceRow->addWidget(_cbxDeviceType, 0, 1);
    controls->addWidget(_deviceSetupWidget);

    _legacyChartWidget = styled<QWidget>(_controlWidget, "_legacyChartWidget", "legacycharts");
    auto* legacyRow = new QHBoxLayout(_legacyChartWidget);
    auto* legacyLabel = named<QLabel>(_legacyChartWidget, "lblLegacyCharts");
    legacyLabel->setText(tr("Use legacy charts:"));
    _ckbUseLegacyCharts = named<QCheckBox>(_legacyChartWidget, "_ckbUseLegacyCharts");
    _ckbUseLegacyCharts->setChecked(false);
    legacyRow->addWidget(legacyLabel);
    legacyRow->addWidget(_ckbUseLegacyCharts, 1);
    controls->addWidget(_legacyChartWidget);

    _patchLayoutWidget = named<KvShrinkWidget>(_controlWidget, "_patchLayoutWidget");
    auto* sizeGrid = new QGridLayout(_patchLayoutWidget);
    // Adds one line of label, slider and unit to the size grid and returns the slider, the one
    // part needed later.
    auto sizeRow = [&](int row, const char* labelName, const QString& text, const char* sliderName,
                       const char* unitName) {
        auto* label = named<QLabel>(_patchLayoutWidget, labelName);
        label->setText(text);
        auto* slider = named<DravikStyleSliderWidget>(_patchLayoutWidget, sliderName);
        auto* unit = named<QLabel>(_patchLayoutWidget, unitName);
        unit->setText(QStringLiteral("mm"));
        sizeGrid->addWidget(label, row, 0);
        sizeGrid->addWidget(slider, row, 1);
        sizeGrid->addWidget(unit, row, 2);
        return slider;
    };
    _patchWidthSlider = sizeRow(0, "label_15", tr("Patch width:"), "_patchWidthSlider", "_unitLabePatchHeight");
    _patchHeightSlider = sizeRow(1, "label_16", tr("Patch height:"), "_patchHeightSlider", "_unitLabePatchWidth");
    controls->addWidget(_patchLayoutWidget);

    auto* layoutRow = new QHBoxLayout;
    _btnPatchLayout = expandable("_btnPatchLayout", tr("Patch Layout"));
    _patchGridCount = styled<QLabel>(_controlWidget, "_patchGridCount", "datalabel");
    layoutRow->addWidget(_btnPatchLayout);
    layoutRow->addStretch(1);
    layoutRow->addWidget(_patchGridCount);
    controls->addLayout(layoutRow);

    _rowColWidget = named<QWidget>(_controlWidget, "_rowColWidget");
    auto* rowColLayout = new QVBoxLayout(_rowColWidget);
    rowColLayout->setContentsMargins(0, 0, 0, 0);
    auto* sub = named<QWidget>(_rowColWidget, "_subRowColWidget");
    auto* subGrid = new QGridLayout(sub);
    auto* lblRows = named<QLabel>(sub, "lblRows");
    lblRows->setText(tr("Rows per page:"));
    _tssRowCount = named<DravikStyleSliderWidget>(sub, "_tssRowCount");
    _lblRowCount = styled<QLabel>(sub, "_lblRowCount", "datalabel");
    // This placeholder is replaced with "0" by the constructor, and with the real count by a
    // read-only refresh.
    _lblRowCount->setText(tr("(rows)"));
    auto* lblCols = named<QLabel>(sub, "lblCols");
    lblCols->setText(tr("Columns per page:"));
    _tssColCount = named<DravikStyleSliderWidget>(sub, "_tssColCount");
    _lblColumnCount = styled<QLabel>(sub, "_lblColumnCount", "datalabel");
    _lblColumnCount->setText(tr("(cols)"));
    subGrid->addWidget(lblRows, 0, 0);
    subGrid->addWidget(_tssRowCount, 0, 1);
    subGrid->addWidget(_lblRowCount, 0, 2);
    subGrid->addWidget(lblCols, 1, 0);
    subGrid->addWidget(_tssColCount, 1, 1);
    subGrid->addWidget(_lblColumnCount, 1, 2);
    rowColLayout->addWidget(sub);
    _subPageWidget = named<QWidget>(_rowColWidget, "_subPageWidget");
    auto* pageRow = new QHBoxLayout(_subPageWidget);
    auto* lblPages = named<QLabel>(_subPageWidget, "lblPages");
    lblPages->setText(tr("Pages:"));
    _lblPageCount = styled<QLabel>(_subPageWidget, "_lblPageCount", "datalabel");
    _lblPageCount->setText(tr("(pages)"));
    pageRow->addWidget(lblPages);
    pageRow->addWidget(_lblPageCount, 1);
    rowColLayout->addWidget(_subPageWidget);
    controls->addWidget(_rowColWidget);
    controls->addWidget(line("line_16", _controlWidget));
    controls->addStretch(1);

    auto* chartWidget = named<QWidget>(this, "_chartWidget");
    auto* chartLayout = new QVBoxLayout(chartWidget);
    auto* frame = styled<QWidget>(chartWidget, "widget", "miniframe");
    auto* frameLayout = new QVBoxLayout(frame);
    _chartGridView = named<ColorChartView>(frame, "_chartGridView");
    _chartGridView->setFrameShape(QFrame::NoFrame);
    _chartGridView->setLineWidth(1);
    frameLayout->addWidget(_chartGridView);
    // The hint shares the frame with the preview. onUpdateView() shows one of them and hides the
    // other.
    _referenceHint = named<QLabel>(frame, "_referenceHint");
    _referenceHint->setWordWrap(true);
    _referenceHint->setAlignment(Qt::AlignCenter);
    _referenceHint->setStyleSheet(QStringLiteral("color: black;\nfont: bold 14px;"));
    _referenceHint->hide();
    frameLayout->addWidget(_referenceHint);
    chartLayout->addWidget(frame);
    outer->addWidget(chartWidget, 1);
}

// Not cached, because the current workflow can change while the page lives. The result can be
// null.
MeasurePrintChartWorkflow* DefinePatchChartView::workflow()
{
    return WorkFlow::currentMeasurePrintChartWorkflow();
}

// Switches between number labels with a page count and editable sliders. onUpdateView() fills only
// the row and column widgets of the current mode, so after a switch the newly shown ones hold old
// numbers until the next refresh.
void DefinePatchChartView::setGridReadOnly(bool readOnly)
{
    m_readOnly = readOnly;
    _lblRowCount->setVisible(readOnly);
    _lblColumnCount->setVisible(readOnly);
    _subPageWidget->setVisible(readOnly);
    _tssRowCount->setVisible(!readOnly);
    _tssColCount->setVisible(!readOnly);
}

// Clearing the scene deletes its items, so pointers to them must not be used afterwards.
void DefinePatchChartView::clearChart()
{
    m_scene->clear();
}

// Finds the entry by the device number stored as its data, not by its position. An unknown device
// gives -1, which leaves the box without a selection.
void DefinePatchChartView::selectDevice(int device)
{
    _cbxDeviceType->setCurrentIndex(_cbxDeviceType->findData(device, Qt::UserRole, Qt::MatchExactly));
}

// Brings the whole page in line with the workflow. It is the common end of the handlers that
// change the grid, the device or the chart, and may be called at any time, even without a
// workflow.
void DefinePatchChartView::onUpdateView()
{
    MeasurePrintChartWorkflow* w = workflow();
    if (!w || !w->model()) {
        // Nothing of another workflow's chart stays on show.
        clearChart();
        _referenceHint->hide();
        _chartGridView->show();
        return;
    }
    TestChartInfo* chart = w->model()->chart();
    const int device = chart->measurementDevice();
    selectDevice(device);
    // Patch size can be set only for devices 5 to 8 in the measure-chart workflow. Device 6 shows
    // the sliders there, but hides them in a reference workflow.
    _patchLayoutWidget->setVisible(device >= 5 && device <= 8 && w->workflowType() == WorkflowMeasureChart);
    _legacyChartWidget->setVisible(device == 1 || device == 3);
    // The preview call receives the address of m_extent, the area that resizeGrid() fits below, so
    // drawing has to come before fitting.
    underWaitCursor([&] { w->drawChartPreview(m_scene, _chartGridView, &m_extent); });
    _lblTitle->setText(chart->titleString().isEmpty() ? QCoreApplication::translate("DefinePatchChartForm", "Define Chart")
                                                      : chart->titleString());
    _patchGridCount->setText(QString::number(chart->patchCount()));
    // While this is set, resizeChartGrid() returns at once. Otherwise setting the row slider could
    // write a count back and rebuild the grid in the middle of the refresh.
    m_updating = true;
    if (m_readOnly) {
        _lblRowCount->setText(QString::number(w->numberPatchRows()));
        _lblColumnCount->setText(QString::number(w->numberPatchColumns()));
    } else {
        _tssRowCount->setData(float(w->numberPatchRows()));
        _tssColCount->setData(float(w->numberPatchColumns()));
    }
    m_updating = false;
    // An empty chart has no page, whatever its rows and columns make of it.
    _lblPageCount->setText(QString::number(chart->patchCount() > 0 ? w->numberPatchPages() : 0));
    // The cast gives null for any other kind of workflow, so the hint appears only for a reference
    // workflow whose chart has no patches.
    auto* reference = qobject_cast<MeasureReferenceChartWorkflow*>(w);
    const bool hint = reference && chart->patchCount() == 0;
    if (hint)
        _referenceHint->setText(reference->loadHint());
    _referenceHint->setVisible(hint);
    _chartGridView->setVisible(!hint);
    // Fitting comes last, once the view's visibility has been decided.
    resizeGrid();
}

// Scales the preview to the view without distortion: an extent of 200 x 100 in a 400 x 400
// viewport is enlarged about 2 times, as the width is the tighter side. An empty extent means
// there is nothing to fit.
void DefinePatchChartView::resizeGrid()
{
    if (m_extent.width() > 0 && m_extent.height() > 0)
        _chartGridView->fitInView(m_extent, Qt::KeepAspectRatio);
}

void DefinePatchChartView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    resizeGrid();
}

// Refreshes on every show, since the workflow or its chart may have changed while the page was
// hidden.
void DefinePatchChartView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (MeasurePrintChartWorkflow* w = workflow())
        _controlWidget->setWhatsThis(w->name());
    onUpdateView();
}

void DefinePatchChartView::on__tssRowCount_dataChanged(float value)
{
    // The conversion cuts off decimals, so 7.9 would become 7; the slider itself is set to show
    // none.
    resizeChartGrid(&MeasurePrintChartWorkflow::setNumberPatchRows, int(value));
}

void DefinePatchChartView::on__tssColCount_dataChanged(float value)
{
    resizeChartGrid(&MeasurePrintChartWorkflow::setNumberPatchColumns, int(value));
}

// Shared by both count sliders, which differ only in the setter they pass. The count must be
// stored before the grid is rebuilt from it. The closing refresh then sets the sliders to the
// counts the workflow reports, with m_updating keeping that from starting another round.
void DefinePatchChartView::resizeChartGrid(void (MeasurePrintChartWorkflow::*setCount)(int), int count)
{
    MeasurePrintChartWorkflow* w = workflow();
    if (m_updating || !w)
        return;
    (w->*setCount)(count);
    w->rebuildPatchGrid();
    emit sgWorkflowStepSetGreen(StepMeasurement, false);
    onUpdateView();
}

void DefinePatchChartView::on__cbxDeviceType_activated(int index)
{
    MeasurePrintChartWorkflow* w = workflow();
    if (!w || !w->model())
        return;
    // The item's data is the device number; the index is just its place in the list. The refresh
    // that follows also shows or hides the sections that depend on the device.
    w->model()->chart()->setMeasurementDevice(_cbxDeviceType->itemData(index, Qt::UserRole).toInt());
    onUpdateView();
}

void DefinePatchChartView::on__ckbUseLegacyCharts_clicked(bool checked)
{
    // This asks for the current workflow of any kind, not only one that measures a printed chart.
    if (WorkFlow* w = WorkFlow::current())
        w->setUseLegacyTestChart(checked);
}

void DefinePatchChartView::on__btnPatchLayout_clicked(bool checked)
{
    _rowColWidget->setVisible(checked);
}

void DefinePatchChartView::on__btnDeviceSetup_clicked(bool checked)
{
    _deviceSetupWidget->setVisible(checked);
}

void DefinePatchChartView::on__patchHeightSlider_dataChanged(float)
{
    // The slider's new value is ignored here, because applyPatchSize() reads both sliders itself.
    applyPatchSize();
}

void DefinePatchChartView::on__patchWidthSlider_dataChanged(float)
{
    applyPatchSize();
}

// Derives the chart reader's layout from the patch size and the chart's column count. With 10
// columns, width 8 and height 6, the bar is 80 wide, the markers are 94 apart, the chart is 108
// wide and the first line lies 6 / 2 + 9 = 12 from the bar.
void DefinePatchChartView::applyPatchSize()
{
    MeasurePrintChartWorkflow* w = workflow();
    if (!w || !w->model())
        return;
    NoTestChartMeasurementModel* model = w->model();
    TabroTestChartInfo layout;
    // The model's layout is read first, so that fields not assigned below go back as they were.
    model->tabroTestChartInfo(layout);
    const float width = _patchWidthSlider->data();
    const float height = _patchHeightSlider->data();
    const int columns = model->chart()->numberPatchColumns();
    layout.ChartSizeX = columns * width + 28.0f;
    layout.BarSizeX = columns * width;
    layout.BarSizeY = 6.0f;
    layout.DistancePaperEdgeToBar = 35.0f;
    layout.DistBarToFirstLine = height / 2.0f + 9.0f;
    layout.MarkersDistance = columns * width + 14.0f;
    layout.PatchSizeX = width;
    layout.PatchSizeY = height;
    layout.MarkerPatchDistance = 10.5f;
    model->setTabroTestChartInfo(layout);
}

// Refills the device box. The map is sorted by key, so entries appear in ascending device number,
// each with its name as text and its number as data. Clearing first keeps a second call from
// doubling the entries, and the list is filled even when there is no workflow yet.
void DefinePatchChartView::onSetDeviceChoices(QMap<int, QString> devices)
{
    _cbxDeviceType->clear();
    for (auto it = devices.cbegin(); it != devices.cend(); ++it)
        _cbxDeviceType->addItem(it.value(), it.key());
    MeasurePrintChartWorkflow* w = workflow();
    if (!w || !w->model())
        return;
    TestChartInfo* chart = w->model()->chart();
    // Adding to an empty box makes its first entry current, so the chart's own device has to be
    // selected again.
    selectDevice(chart->measurementDevice());
    chart->setMeasurementDevice(chart->measurementDevice());
}

void DefinePatchChartView::onTestChartInfoUpdated()
{
    onUpdateView();
}

// Loads a chart file into the current workflow, then keeps a copy in the workspace. Other file
// types and a missing workflow are ignored without a message.
void DefinePatchChartView::onDefineChartDropped(const QString& path)
{
    if (!isChartFile(path))
        return;
    MeasurePrintChartWorkflow* w = workflow();
    if (!w)
        return;
    try {
        const eWorkflowType type = w->workflowType();
        // A negative value means the chart has no colour space yet; the current one is used
        // instead to choose the folder.
        const TestChartColorSpace space = w->chart().colorSpace() >= 0 ? w->chart().colorSpace()
                                                                       : WorkflowModel::currentColorSpace();
        QString folder;
        // The folder stays empty unless the suffix fits the workflow: .cmxf for measuring a chart,
        // .rmxf for a reference. Another pairing, such as .rmxf in the measure-chart workflow, can
        // still be loaded but is not copied.
        if (type == WorkflowMeasureChart && path.endsWith(QLatin1String(".cmxf"), Qt::CaseInsensitive))
            folder = WorkspaceUtilities::measureChartMeasurementsFolder(space);
        else if (type == WorkflowMeasureReferenceChart && path.endsWith(QLatin1String(".rmxf"), Qt::CaseInsensitive))
            folder = WorkspaceUtilities::measureReferenceMeasurementsFolder(space);
        const bool loaded = underWaitCursor([&] { return w->loadChart(path); });
        if (!loaded)
            return;
        // Only a file that loaded goes into the workspace.
        if (!folder.isEmpty()) {
            if (!folder.endsWith(QLatin1Char('/')))
                folder += QLatin1Char('/');
            // mkpath also succeeds when the folder already exists. If the copy fails, the asset
            // view is not rebuilt, but the loaded chart stays in use.
            QDir().mkpath(folder);
            if (WorkspaceUtilities::copyIntoAssets(folder, path))
                emit sgRebuildAssetView(type);
        }
        emit sgWorkflowStepSetGreen(StepMeasurement, false);
        onUpdateView();
    } catch (const Exception& e) {
        // Exceptions end here, because Qt does not support throwing through its event loop. The
        // user gets a message as well as the log entry.
        mainLog()->error(LOG_HERE, QString::fromUtf8(e.what()));
        mainLog()->error(LOG_HERE,
                         QStringLiteral("CMD caught exception; command canceled."));
        w->showCritical(tr("The chart could not be loaded:\n\n%1").arg(QString::fromUtf8(e.what())));
    } catch (...) {
        mainLog()->error(LOG_HERE,
                         QStringLiteral("CMD caught unexpected exception; command canceled."));
        w->showCritical(tr("The chart could not be loaded."));
    }
}

void DefinePatchChartView::dragEnterEvent(QDragEnterEvent* event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
    // Only a single file is accepted. A URL that is not local gives an empty path, which fails the
    // suffix test.
    if (urls.size() == 1 && isChartFile(urls.first().toLocalFile()))
        event->acceptProposedAction();
}

void DefinePatchChartView::dropEvent(QDropEvent* event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.size() == 1) {
        event->acceptProposedAction();
        // The suffix is tested again in there, since that slot can also be called without a drag.
        onDefineChartDropped(urls.first().toLocalFile());
    }
}
