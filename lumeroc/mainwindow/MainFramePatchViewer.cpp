// The main window's patch viewer: the one viewer of the run on the left pane's patch-viewer page,
// shown for a patch double-clicked in a printer workflow's chart or patch view, or in the detail
// table of a compare page. The compare pages also open their compared patches in the stand-alone
// measurement-detail window, with the patch grid of the comparison beside the table.
#include "MainFrame.h"

#include "AnnotationData.h"
#include "DataAnalysisModel.h"
#include "DataAnalysisView.h"
#include "KvGlossyButton.h"
#include "LabDataMapper.h"
#include "MeasurementDetailControl.h"
#include "MeasurementDetailModel.h"
#include "MeasurementDetailView.h"
#include "MessageBoxes.h"
#include "ModelFactory.h"
#include "PatchGridScene.h"
#include "PatchGridSources.h"
#include "PatchViewerWidget.h"
#include "SlidingStackedWidget.h"
#include "TestChartInfo.h"
#include "WorkflowModel.h"

#include <QAbstractProxyModel>
#include <QHBoxLayout>
#include <QPushButton>

namespace {

// The detail window's patch grid reads the rows of the window's own detail table.
class DetailGridSource : public QObject, public MeasurementDetailSource, public DataSetSource
{
public:
    DetailGridSource(MeasurementDetailControl* control, DataAnalysisModel* model, QObject* parent)
        : QObject(parent)
        , m_control(control)
        , m_model(model)
    {
    }
    const QAbstractItemModel* itemModel() const override { return m_control->detailModel(); }
    KvCT::Patch* patchAt(int row, int column) const override
    {
        MeasurementDetailModel* detail = m_control->detailModel();
        return detail ? detail->patchAt(detail->index(row, column)) : nullptr;
    }
    bool annotationColor(int row, int column, QColor& color) const override
    {
        MeasurementDetailModel* detail = m_control->detailModel();
        auto* note = detail ? detail->data(detail->index(row, column), MeasurementDetailModel::AnnotationRole)
                                  .value<AnnotationData*>()
                            : nullptr;
        if (!note || !note->hasColor())
            return false;
        color = note->color();
        return true;
    }
    int measurementCondition(int dataSet) const override
    {
        LabDataMapper* converter = m_model ? m_model->getLabConverter(dataSet) : nullptr;
        return converter ? converter->measurementCondition() : -1;
    }

private:
    MeasurementDetailControl* m_control;
    DataAnalysisModel* m_model;
};

const char* const kDetailWindowName = "MeasurementDetailWindow";
const char* const kDetailGridName = "MeasurementDetailGrid";
const char* const kDetailSourceName = "MeasurementDetailGridSource";

} // namespace

PatchViewerWidget* MainFrame::builtPatchViewer()
{
    if (m_patchViewer)
        return m_patchViewer;
    m_ui.patchViewerPage->setStyleSheet(QStringLiteral("setuppage"));
    auto* bar = new QHBoxLayout;
    bar->setObjectName(QStringLiteral("patchViewerBar"));
    auto* back = new QPushButton(tr("Back"), m_ui.patchViewerPage);
    back->setObjectName(QStringLiteral("_patchViewerBackButton"));
    back->setStyleSheet(QStringLiteral("mac_btn_single"));
    back->setToolTip(tr("Back to the asset tree"));
    bar->addWidget(back);
    bar->addStretch(1);
    m_ui.verticalLayout_17->addLayout(bar);
    // Built on its page (after the Back button, the tab order as before): moving the built viewer
    // there would restyle each of its widgets once more.
    m_patchViewer = new PatchViewerWidget(m_models ? m_models->chart() : nullptr, 0, m_ui.patchViewerPage);
    m_ui.verticalLayout_17->addWidget(m_patchViewer, 1);
    connect(back, &QPushButton::clicked, this, [this] { slideToPatchViewer(false); });
    return m_patchViewer;
}

bool MainFrame::showsPatchViewerFor(eWorkflowType type)
{
    switch (type) {
    case WorkflowPrinterProfileDod: case WorkflowPrinterProfileOptimization: case WorkflowPrinterProfileOBC:
    case WorkflowPrinterProfileLinearization: case WorkflowPrinterQA: case WorkflowDataAnalysis:
    case WorkflowMeasureChart: case WorkflowMeasureReferenceChart:
        return true;
    default:
        return false;
    }
}

void MainFrame::onShowPatchViewerDialog(int index)
{
    if (!m_models || !showsPatchViewerFor(WorkflowModel::currentWorkflowType()))
        return;
    // The chart the printer measurement is taken on.
    const TestChartInfo* chart = m_models->chart();
    const PatchList_t& patches = chart->patchList();
    if (index < 0 || index >= patches.size()) {
        slideToPatchViewer(false);
        return;
    }
    PatchViewerWidget* viewer = builtPatchViewer();
    if (m_patchViewerDataSet) {
        viewer->setChart(m_models->chart());
        m_patchViewerDataSet.reset();
    }
    viewer->showPatch(patches.at(index));
    slideToPatchViewer(true);
}

void MainFrame::connectMeasurementDetails(DataAnalysisView* page)
{
    if (!page)
        return;
    MeasurementDetailControl* table = page->_measurementDetailControl;
    connect(table, &QAbstractItemView::doubleClicked, this,
            [this, table](const QModelIndex& index) { showComparedPatch(table, index); });
    // The button stands beside the page's report buttons.
    auto* details = new QPushButton(tr("Measurement Details..."), page);
    details->setObjectName(QStringLiteral("btnMeasurementDetails"));
    details->setStyleSheet(QStringLiteral("btn_workflow"));
    details->setToolTip(tr("The compared patches row by row, with their colour values and spectra"));
    bool placed = false;
    for (QHBoxLayout* row : page->findChildren<QHBoxLayout*>()) {
        const int at = row->indexOf(page->btnSaveReport);
        if (at >= 0) {
            row->insertWidget(at, details);
            placed = true;
            break;
        }
    }
    if (!placed && page->layout())   // no report-button row: the button closes the page
        page->layout()->addWidget(details);
    connect(details, &QPushButton::clicked, this, [this, page] { onShowMeasurementDetails(page); });
    // An open detail window follows the page: a new comparison refills it, a failed one closes it.
    connect(page, &DataAnalysisView::sgComparisonDone, this, [this, page](bool ok) {
        auto* window = page->findChild<MeasurementDetailView*>(QLatin1String(kDetailWindowName));
        if (!window || !window->isVisible())
            return;
        if (ok)
            onShowMeasurementDetails(page);
        else
            window->hide();
    });
}

void MainFrame::onShowMeasurementDetails(DataAnalysisView* page)
{
    MeasurementDetailModel* compared = page ? page->_measurementDetailControl->detailModel() : nullptr;
    QList<KvCT::Patch*> a, b;
    for (int r = 0; compared && r < compared->rowCount(); ++r) {
        KvCT::Patch* first = compared->patchAt(compared->index(r, 0));
        KvCT::Patch* second = compared->patchAt(compared->index(r, 1));
        if (!first || !second)
            break;
        a << first;
        b << second;
    }
    if (a.isEmpty() || a.size() != compared->rowCount()) {
        showInformationMessage(this, tr("Measurement Details"),
                               tr("Compare two data sets first: the details list the compared patches."), QMessageBox::Ok,
                               QMessageBox::Ok);
        return;
    }

    auto* window = page->findChild<MeasurementDetailView*>(QLatin1String(kDetailWindowName));
    if (!window) {
        window = new MeasurementDetailView(page);
        window->setObjectName(QLatin1String(kDetailWindowName));
        window->setWindowFlags(Qt::Window);
        window->setWindowTitle(tr("Measurement Details"));
        window->_btn_Done->setText(tr("Done"));
        connect(window, &MeasurementDetailView::sgCloseMeasurementDetailView, window, &QWidget::hide);
        MeasurementDetailControl* table = window->control();
        connect(table, &QAbstractItemView::doubleClicked, this,
                [this, table](const QModelIndex& index) { showComparedPatch(table, index); });
    }
    MeasurementDetailControl* table = window->control();
    if (!table->setPatches({a, b})) {
        showCriticalMessage(this, tr("Measurement Details"), tr("The measurement sets must be the same size."),
                            QMessageBox::Ok);
        return;
    }
    DataAnalysisModel* model = page->model();
    // The colour columns read data set A's patches under the condition A was compared under.
    if (LabDataMapper* converter = model ? model->getLabConverter(1) : nullptr) {
        MeasurementDetailModel* detail = table->detailModel();
        for (MeasurementDetailModel::Group g : {MeasurementDetailModel::Xyz, MeasurementDetailModel::Yxy,
                                                MeasurementDetailModel::Lab, MeasurementDetailModel::Spectral})
            if (DetailDataMapper* mapper = detail->group(g))
                mapper->setMeasurementCondition(converter->measurementCondition());
    }
    table->setDeltaEType(page->deltaEType(), true, model);
    table->showDeltaH(true, model);
    window->setDeviceColorKind(compared->deviceColorKind());

    // The comparison's patch grid, placed by the patches' chart locations where they have them.
    // The grid of the previous comparison goes, and the source it read.
    delete window->findChild<PatchGridScene*>(QLatin1String(kDetailGridName));
    delete window->findChild<QObject*>(QLatin1String(kDetailSourceName));
    auto* source = new DetailGridSource(table, model, window);
    source->setObjectName(QLatin1String(kDetailSourceName));
    auto* grid = new PatchGridScene(window);
    grid->setObjectName(QLatin1String(kDetailGridName));
    PatchList_t placed;
    for (const KvCT::Patch* patch : a)
        placed << *patch;
    QRectF extent;
    grid->drawPatches(placed, source, source, 2, 0, 0, extent);
    window->setScene(grid, extent.width(), extent.height());
    window->show();
    window->raise();
    window->activateWindow();
}

void MainFrame::showComparedPatch(MeasurementDetailControl* control, const QModelIndex& index)
{
    if (!control || !index.isValid() || !showsPatchViewerFor(WorkflowModel::currentWorkflowType()))
        return;
    QModelIndex at = index;
    while (auto* proxy = qobject_cast<const QAbstractProxyModel*>(at.model()))
        at = proxy->mapToSource(at);
    MeasurementDetailModel* detail = control->detailModel();
    if (!detail || at.model() != detail)
        return;
    // Data set B's patch for its own column, data set A's for every other cell of the row.
    const int set = at.column() == 1 ? 1 : 0;
    KvCT::Patch* patch = detail->patchAt(detail->index(at.row(), set));
    if (!patch)
        return;
    // The viewer finds the paper among the patch's own data set.
    auto dataSet = std::make_shared<TestChartInfo>();
    PatchList_t patches;
    for (int r = 0; r < detail->rowCount(); ++r)
        if (KvCT::Patch* p = detail->patchAt(detail->index(r, set)))
            patches << *p;
    dataSet->setCorePatches(patches);
    PatchViewerWidget* viewer = builtPatchViewer();
    viewer->setChart(dataSet.get());
    m_patchViewerDataSet = dataSet;
    viewer->showPatch(*patch);
    slideToPatchViewer(true);
}
