#include "DataAnalysisView.h"

#include "ColorValue.h"

#include "AnnotationData.h"
#include "CompareStatistics.h"
#include "CriteriaPassFailWidget.h"
#include "CriteriaSelectorWidget.h"
#include "Customization.h"
#include "DataAnalysisModel.h"
#include "DeltaHDataMapper.h"
#include "DisplayQATrendingFile.h"
#include "DravikStyleSliderWidget.h"
#include "DetailDataMapper.h"
#include "DisplayQAReferenceInfo.h"
#include "IndexMaskProxyModel.h"
#include "LabDataMapper.h"
#include "MeasurementDetailControl.h"
#include "MeasurementConditionNames.h"
#include "MeasurementDetailModel.h"
#include "MessageBoxes.h"
#include "PatchGridScene.h"
#include "PatchGridSources.h"
#include "PatchVariant.h"
#include "PrinterQAInfo.h"
#include "QualityStandards.h"
#include "QuorlenSettings.h"
#include "TestChartInfo.h"
#include "Tolerance.h"
#include "WorkflowModel.h"
#include "FormWidgets.h"

#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QGraphicsView>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QResizeEvent>
#include <QShowEvent>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

using KvCT::ColorValue;

namespace {

const QChar kDelta(0x2206);

int deviceKindOf(const KvCT::Patch& patch)
{
    ColorValue* v = nullptr;
    if (patch.targetColorValue(9, v) && v)
        return 1;
    if (patch.targetColorValue(5, v) && v)
        return 2;
    return 0;
}

} // namespace

// What the patch grid reads of a comparison: the compared set's rows, the two data sets' patches
// (the page's model keeps them while the comparison lasts) and their annotations.
class CompareGridSource : public MeasurementDetailSource, public DataSetSource, public ControlWedgeSource
{
public:
    CompareGridSource(QStandardItemModel* compared, DataAnalysisModel* model)
        : m_compared(compared)
        , m_model(model)
    {
    }
    const QAbstractItemModel* itemModel() const override { return m_compared; }
    KvCT::Patch* patchAt(int row, int column) const override
    {
        PatchList_t& set = column == 0 ? m_model->getDataSetA() : m_model->getDataSetB();
        return row >= 0 && row < set.size() && (column == 0 || column == 1) ? &set[row] : nullptr;
    }
    bool annotationColor(int row, int column, QColor& color) const override
    {
        if (column != 0)
            return false;
        auto* note = m_compared->index(row, 0).data(Qt::UserRole + 1).value<AnnotationData*>();
        if (!note || !note->hasColor())
            return false;
        color = note->color();
        return true;
    }
    int measurementCondition(int dataSet) const override { return m_model->getSelectedMeasurementCondition(dataSet); }
    // Printer QA: the measured wedge, whose patches know where they sit on the printed wedge.
    PatchList_t controlWedgePatches() const override
    {
        return m_model->printerQAInfo() ? m_model->printerQAInfo()->controlWedgePatches() : PatchList_t();
    }

private:
    QStandardItemModel* m_compared;
    DataAnalysisModel* m_model;
};

DataAnalysisView::DataAnalysisView(DataAnalysisModel* model, int mode, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
    , m_mode(mode)
{
    m_ui.setupUi(this);
    // The page stack of the two patch views' tabs goes by the name the page has always given it.
    if (auto* pages = m_ui._dataViewTabs->findChild<QStackedWidget*>())
        pages->setObjectName(QStringLiteral("_dataViewStackedWidget"));
    // The page's own titles, per mode.
    m_ui._pageTitleLbl->setText(mode == CompareMode ? tr("Data Compare") : tr("QA Report"));
    _dataSetALabel = m_ui._datasetALabel;
    _dataSetBLabel = m_ui._datasetBLabel;
    for (QLabel* l : {_dataSetALabel, _dataSetBLabel, m_ui._referenceFileLbl, m_ui._measurementCompleteLbl})
        l->setTextFormat(Qt::PlainText);
    // Compared data sets A and B, or the QA run's reference and measurement.
    m_ui._dataCompareSelectorWidget->setVisible(mode == CompareMode);
    m_ui._refMeasurementWidget->setVisible(mode == QAReportMode);
    m_ui.calibrationWarningWidget->hide();

    _measurementDetailControl = m_ui._measurementDetailControl;
    _graphicsView = m_ui._graphicsView;
    _graphicsView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _graphicsView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _graphicsView->setMouseTracking(true);
    m_scene = new PatchGridScene(_graphicsView);
    _graphicsView->setScene(m_scene);
    connect(m_scene, &PatchGridScene::sgPatchMouseHover, this, &DataAnalysisView::onPatchMouseHover);
    connect(m_scene, &PatchGridScene::sgPatchMouseExit, this, &DataAnalysisView::onPatchMouseExit);
    // The detail tree and the patch grid, one tab each; the grid shows first.
    _dataViewTabs = m_ui._dataViewTabs;
    // The program's style writes tab texts in white: dark tabs to carry them.
    _dataViewTabs->setStyleSheet(QStringLiteral("QTabBar::tab { background: #3c3c3c; color: white; padding: 3px 14px; "
                                                "border: 1px solid #222; } QTabBar::tab:selected { background: #6a6a6a; }"));
    _dataViewTabs->setTabText(0, tr("Details"));
    _dataViewTabs->setTabText(1, tr("Patches"));
    _currentPatchDataLeft = m_ui._currentPatchDataLeft;
    _currentPatchDataRight = m_ui._currentPatchDataRight;
    for (QLabel* l : {_currentPatchDataLeft, _currentPatchDataRight})
        l->setTextFormat(Qt::PlainText);
    // What the comparison reports, under the patch data.
    _messageLabel = new QLabel(m_ui.widget);
    _messageLabel->setObjectName(QStringLiteral("_messageLabel"));
    _messageLabel->setTextFormat(Qt::PlainText);
    _messageLabel->setWordWrap(true);
    m_ui.verticalLayout_10->insertWidget(m_ui.verticalLayout_10->indexOf(m_ui.widget_2), _messageLabel);

    // The window tests find the compare button by its old name.
    btnCompare = m_ui._AnalyzeButton;
    btnCompare->setObjectName(QStringLiteral("btnCompare"));
    connect(btnCompare, &QPushButton::clicked, this, &DataAnalysisView::on__AnalyzeButton_clicked);
    connect(m_ui.btnSaveReport, &QPushButton::clicked, this, &DataAnalysisView::on_btnSaveReport_clicked);
    connect(m_ui.btnIDEAlliance, &QPushButton::clicked, this, &DataAnalysisView::on_btnIDEAlliance_clicked);
    connect(m_ui.btnAddToTrending, &QPushButton::clicked, this, &DataAnalysisView::on_btnAddToTrending_clicked);
    btnSaveReport = m_ui.btnSaveReport;
    btnIDEAlliance = m_ui.btnIDEAlliance;
    btnAddToTrending = m_ui.btnAddToTrending;
    btnAddToTrending->setVisible(false);

    // The criteria selector (compare tool) or the verdict (QA report), and the standard's name.
    auto* criteria = formwidgets::tightBox<QVBoxLayout>(m_ui._criteriaWidgetContainer, nullptr);
    _cbxQADeltaE = m_ui._cbxQADeltaE;
    if (mode == CompareMode) {
        criteriaSelector = new CriteriaSelectorWidget(m_ui._criteriaWidgetContainer);
        criteria->addWidget(criteriaSelector);
        connect(criteriaSelector, &CriteriaSelectorWidget::sgSetDeltaEType, this, &DataAnalysisView::onSetDeltaEType);
        connect(criteriaSelector, &CriteriaSelectorWidget::sgSetIlluminant, m_model, &DataAnalysisModel::setIlluminant);
        connect(criteriaSelector, &CriteriaSelectorWidget::sgSetObserverAngle, m_model, &DataAnalysisModel::setObserverAngle);
        connect(criteriaSelector, &CriteriaSelectorWidget::sgSetIlluminant, this, &DataAnalysisView::onClearResults);
        connect(criteriaSelector, &CriteriaSelectorWidget::sgSetObserverAngle, this, &DataAnalysisView::onClearResults);
        m_deltaEType = criteriaSelector->deltaEType();
        // The selector carries the formula: the QA page's own choice stays out of sight.
        m_ui.deltaESelectorWidget->hide();
    } else {
        passFailWidget = new CriteriaPassFailWidget(m_ui._criteriaWidgetContainer);
        criteria->addWidget(passFailWidget);
        connect(this, &DataAnalysisView::sgSetCriteriaResult, passFailWidget, &CriteriaPassFailWidget::onSetCriteriaResult);
        connect(this, &DataAnalysisView::sgClearCriteriaResult, passFailWidget, &CriteriaPassFailWidget::onClearCriteriaResult);
        btnCompare->hide();
        _cbxQADeltaE->setWhatsThis(QStringLiteral("deltaEtype"));
        _cbxQADeltaE->setMouseTracking(true);
        for (int type : {1, 4})
            _cbxQADeltaE->addItem(CriteriaSelectorWidget::deltaENames().value(type), type);
        _cbxQADeltaE->setCurrentIndex(_cbxQADeltaE->findData(m_deltaEType));
        connect(_cbxQADeltaE, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                &DataAnalysisView::onDeltaESelectionChanged);
    }
    _standardLabel = new QLabel(m_ui._criteriaWidgetContainer);
    _standardLabel->setObjectName(QStringLiteral("_standardLabel"));
    _standardLabel->setTextFormat(Qt::PlainText);
    criteria->addWidget(_standardLabel);
    // Only a QA report judges by a quality standard.
    _standardLabel->setVisible(mode == QAReportMode);

    // The display QA thresholds (QA page of display and projector QA only).
    _deltaESettingsWidget = m_ui._deltaESettingsWidget;
    _aveargeDeltaEThresholdSlider = m_ui._aveargeDeltaEThresholdSlider;
    _maxDeltaEThresholdSlider = m_ui._maxDeltaEThresholdSlider;
    _aveargeDeltaEThresholdSlider->setLowerLimit(0.5f);
    _aveargeDeltaEThresholdSlider->setUpperLimit(30.0f);
    _maxDeltaEThresholdSlider->setLowerLimit(1.0f);
    _maxDeltaEThresholdSlider->setUpperLimit(100.0f);
    for (DravikStyleSliderWidget* slider : {_aveargeDeltaEThresholdSlider, _maxDeltaEThresholdSlider})
        slider->setNumDecimal(1);
    _deltaESettingsWidget->setVisible(false);
    adoptStatistics();

    QualityStandards::buildIso12647(m_ideAlliance, 0);
    QualityStandards::buildIso12647(m_iso12647, 8);
    QualityStandards::buildJapanColor54(m_japanColor54);
    setIndexMaskSource(IndexMaskSource());
    QualityStandards::buildDisplayQuality(m_displayQuality);
    selectDisplayCriteria();

    // The four buttons reach their on_..._clicked slots through the form's connection by name.
    connect(_aveargeDeltaEThresholdSlider, &DravikStyleSliderWidget::dataChanged, this,
            &DataAnalysisView::onAverageDeltaEThresholdChanged);
    connect(_maxDeltaEThresholdSlider, &DravikStyleSliderWidget::dataChanged, this,
            &DataAnalysisView::onMaxDeltaEThresholdChanged);
    connect(m_model, &DataAnalysisModel::sgUpdateDataSetA, this, &DataAnalysisView::onUpdateDataSetNames);
    connect(m_model, &DataAnalysisModel::sgUpdateDataSetB, this, &DataAnalysisView::onUpdateDataSetNames);
    onUpdateDataSetNames();
}

DataAnalysisView::~DataAnalysisView()
{
    // The cells read the grid source: gone before it.
    m_scene->clear();
    // The criteria's filters may still sit on the compared set.
    for (StandardCriteria* s : allStandards())
        for (Tolerance* t : s->tolerances())
            t->setSourceModel(nullptr);
}

QList<StandardCriteria*> DataAnalysisView::allStandards() const
{
    QList<StandardCriteria*> list;
    for (const StandardCriteria* s : {&m_ideAlliance, &m_iso12647, &m_japanColor54, &m_displayQuality})
        list << const_cast<StandardCriteria*>(s);
    for (const auto& entry : m_japanColor1617)
        list << entry.second.get();
    return list;
}

void DataAnalysisView::setIndexMaskSource(const IndexMaskSource& source)
{
    m_indexMask = source;
    // The standards hold copies of the masks: built again with the new tables.
    for (int type : {13, 14}) {
        auto& slot = m_japanColor1617[type];
        const bool current = slot && m_current == slot.get();
        if (slot)
            for (Tolerance* t : slot->tolerances())
                t->setSourceModel(nullptr);
        auto standard = std::make_unique<StandardCriteria>();
        QualityStandards::buildJapanColor1617(*standard, type, m_indexMask);
        slot = std::move(standard);
        if (current) {
            m_current = slot.get();
            onUpdateStats();
        }
    }
}

StandardCriteria* DataAnalysisView::japanColor1617(int controlWedgeType) const
{
    const auto it = m_japanColor1617.find(controlWedgeType);
    return it == m_japanColor1617.end() ? nullptr : it->second.get();
}

void DataAnalysisView::adoptStatistics()
{
    // The statistics' rows 1 to 15 of the form: caption, value, tolerance and pass/fail label.
    const Ui::DataAnalysisForm& f = m_ui;
    QLabel* const rows[15][4] = {
        {f._meanDELabelLine1, f._deltaEValLbl, f._deltaETolLbl, f._deltaETotalTestLbl},
        {f._meanDELabelLine2, f._avgDeltaEPaperValLbl, f._avgDeltaEPaperTolLbl, f._deltaEPaperTotalTestLbl},
        {f._meanDELabelLine3, f._avgDeltaEPrimariesValLbl, f._avgDeltaEPrimariesTolLbl, f._avgDeltaEPrimariesTestLbl},
        {f._meanDELabelLine4, f._avgDeltaEOuterGamutValLbl, f._avgDeltaEOuterGamutTolLbl, f._avgDeltaEOuterGamutTestLbl},
        {f._deltaEBest90Label, f._avgDeltaEBest90ValLbl, f._avgDeltaEBest90TolLbl, f._avgDeltaEBest90TestLbl},
        {f._deltaEWorst10Label, f._avgDeltaEWorst10ValLbl, f._avgDeltaEWorst10TolLbl, f._avgDeltaEWorst10TestLbl},
        {f._sdevLabelLine1, f._sigmaTotalValLabel, f._avgDeltaEOuterGamutTolLbl_4, f._avgDeltaEOuterGamutTestLbl_4},
        {f._sigmaBest90Label, f._sigmaBest90ValLabel, f._avgDeltaEOuterGamutTolLbl_5, f._avgDeltaEOuterGamutTestLbl_5},
        {f._sigmaWorst10Label, f._sigmaWorst10ValLabel, f._avgDeltaEOuterGamutTolLbl_6, f._avgDeltaEOuterGamutTestLbl_6},
        {f._maxDELabelLine1, f._avgDeltaEMaxValLbl, f._avgDeltaEMaxTolLbl, f._avgDeltaEMaxTestLbl},
        {f._maxBest90Label, f._maxBest90ValLbl, f._maxBest90TolLbl, f._maxBestTestLbl},
        {f._deMaxLabelLine3, f._deMaxLine3ValLbl, f._deMaxLine3TolLbl, f._deMaxLine3TestLbl},
        {f._dhLabelLine1, f._avgDeltaHValLbl, f._avgDeltaHTolLbl, f._avgDeltaHTestLbl},
        {f._dhLabelLine2, f._avgDeltaHPrimariesValLbl, f._avgDeltaHPrimariesTolLbl, f._avgDeltaHPrimariesTestLbl},
        {f._dhLabelLine3, f._avgDeltaHGraysValLbl, f._avgDeltaHGraysTolLbl, f._avgDeltaHGraysTestLbl},
    };
    for (int row = 1; row <= 15; ++row) {
        _rowName[row] = rows[row - 1][0];
        _rowValue[row] = rows[row - 1][1];
        _rowTolerance[row] = rows[row - 1][2];
        _rowTest[row] = rows[row - 1][3];
        // The window tests read the captions and figures by these names.
        _rowName[row]->setObjectName(QStringLiteral("_rowName%1").arg(row));
        _rowValue[row]->setObjectName(QStringLiteral("_rowValue%1").arg(row));
        for (QLabel* l : {_rowName[row], _rowValue[row], _rowTolerance[row], _rowTest[row]})
            l->setTextFormat(Qt::PlainText);
    }
    _rowName[0] = _rowValue[0] = _rowTolerance[0] = _rowTest[0] = nullptr;
}

void DataAnalysisView::showStatisticsRows(const bool shown[16])
{
    auto any = [shown](int first, int last) {
        for (int row = first; row <= last; ++row)
            if (shown[row])
                return true;
        return false;
    };
    const Ui::DataAnalysisForm& f = m_ui;
    // The row widgets of their own.
    const std::pair<int, QWidget*> holders[] = {{1, f._deltaETotalLineWidget}, {3, f._avgDeltaEPrimariesWidget},
                                                {4, f._avgDeltaEOuterGamutWidget}, {11, f._deMaxWidgetLine2},
                                                {12, f._deMaxWidgetLine3}, {15, f._dhWidgetLine3}};
    for (const auto& h : holders)
        h.second->setVisible(shown[h.first]);
    // The groups and section headers.
    const bool average = any(1, 6);
    for (QWidget* w : {static_cast<QWidget*>(f.label_7), static_cast<QWidget*>(f.measuredPatchesHdrLbl)})
        w->setVisible(average);
    f._toleranceHdrWidget->setVisible(average && m_mode == QAReportMode);
    f._deltaEExtraStatWidget->setVisible(any(2, 4));
    f._avgDeltaE9010Widget->setVisible(any(5, 6));
    f._stdDevGroupWidget->setVisible(any(7, 9));
    f._stdDev9010Widget->setVisible(any(8, 9));
    f.label_19->setVisible(any(10, 12));
    f._maxDeltaEGrpWidget->setVisible(any(10, 12));
    f._deltaHExtraStatWidget->setVisible(any(13, 15));
}

void DataAnalysisView::selectDisplayCriteria()
{
    m_current = &m_displayQuality;
    m_controlWedgeType = -1;
    QuorlenSettings* settings = QuorlenSettings::instance();
    auto stored = [settings](const char* key, double fallback) {
        bool ok = false;
        const double v = settings->value(QLatin1String(key), fallback).toDouble(&ok);
        return ok && std::isfinite(v) && v > 0.0 ? v : fallback;
    };
    m_averageDeltaEThreshold = stored("DisplayQAAverageDeltaEThreshold", 15.0);
    m_maxDeltaEThreshold = stored("DisplayQAMaxDeltaEThreshold", 50.0);
    m_displayQuality.setTolerance(1, m_averageDeltaEThreshold);
    m_displayQuality.setTolerance(8, m_maxDeltaEThreshold);
    _aveargeDeltaEThresholdSlider->setData(float(m_averageDeltaEThreshold));
    _maxDeltaEThresholdSlider->setData(float(m_maxDeltaEThreshold));
    _standardLabel->setText(tr("Quality standard: %1").arg(m_current->name()));
}

bool DataAnalysisView::displayWorkflow() const
{
    const eWorkflowType type = WorkflowModel::currentWorkflowType();
    return m_mode == QAReportMode && !m_printerMode && (type == WorkflowDisplayQA || type == WorkflowProjectorQA);
}

void DataAnalysisView::updateWorkflowControls()
{
    const bool display = m_mode == QAReportMode && !m_printerMode;
    _deltaESettingsWidget->setVisible(display);
    btnAddToTrending->setVisible(display);
    btnIDEAlliance->setVisible(m_mode == CompareMode || m_printerMode);
}

void DataAnalysisView::onAverageDeltaEThresholdChanged(float value)
{
    changeThreshold(m_averageDeltaEThreshold, 1, value);
}

void DataAnalysisView::onMaxDeltaEThresholdChanged(float value)
{
    changeThreshold(m_maxDeltaEThreshold, 8, value);
}

void DataAnalysisView::changeThreshold(double& threshold, int tolerance, float value)
{
    if (!(value > 0.0f))
        return;
    threshold = double(value);
    if (m_current && m_current->tolerance(tolerance))
        m_current->setTolerance(tolerance, threshold);
    onUpdateStats();
}

void DataAnalysisView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    updateWorkflowControls();
    fitPatchGrid();
    updateCalibrationWarning();
}

void DataAnalysisView::updateCalibrationWarning()
{
    // Readings of two calibration standards differ a little even of one print: said where the
    // standards of both sets are known and differ (printer QA and data compare only).
    if (!m_model) {
        m_ui.calibrationWarningWidget->hide();
        return;
    }
    const int a = m_model->dataSetACalibration();
    const int b = m_model->dataSetBCalibration();
    const eWorkflowType type = WorkflowModel::currentWorkflowType();
    QString text;
    if (type == WorkflowPrinterQA)
        text = tr("The control wedge and the reference measurement use different calibration standards. ");
    else if (type == WorkflowDataAnalysis)
        text = tr("The measurement sets use different calibration standards. ");
    if (a == -1 || b == -1 || text.isEmpty()) {
        m_ui.calibrationWarningWidget->hide();
        return;
    }
    m_ui._KVGAwarningLabel->setText(text + tr("Reported differences will be slightly higher because of this. For "
                                              "best results, all measurements must use the same standard."));
    m_ui.calibrationWarningWidget->setVisible(a != b);
}

void DataAnalysisView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    fitPatchGrid();
}

void DataAnalysisView::drawPatchGrid()
{
    if (!m_compared)
        return;
    m_gridSource = std::make_unique<CompareGridSource>(m_compared.get(), m_model);
    // By the patches' chart locations where they have them, else a square grid; a display check
    // has no chart: rows; printer QA places the cells as the wedge was printed.
    const int layout = m_mode == QAReportMode ? 1 : 0;
    m_scene->setControlWedgeSource(m_printerMode ? m_gridSource.get() : nullptr);
    m_gridExtent = QRectF();
    m_scene->drawPatches(m_model->getDataSetA(), m_gridSource.get(), m_gridSource.get(), 2, layout, 4, m_gridExtent);
    fitPatchGrid();
}

void DataAnalysisView::fitPatchGrid()
{
    if (m_gridExtent.width() > 0 && m_gridExtent.height() > 0)
        _graphicsView->fitInView(m_gridExtent, Qt::KeepAspectRatio);
}

void DataAnalysisView::onPatchMouseHover(const QAbstractItemModel* model, int row)
{
    if (!m_model || !model || row < 0 || row >= model->rowCount()) {
        onPatchMouseExit();
        return;
    }
    // Each set's Lab under its own condition, as the comparison took it.
    auto labOf = [this](const QVariant& v, int set, QVector<double>& lab) {
        LabDataMapper* converter = m_model->getLabConverter(set);
        return converter && converter->labOf(v.value<KvCT::Patch>(), lab) && lab.size() == 3;
    };
    QVector<double> a, b;
    if (!labOf(model->index(row, 0).data(Qt::UserRole), 1, a) || !labOf(model->index(row, 1).data(Qt::UserRole), 2, b)) {
        _currentPatchDataLeft->setText(tr("No Lab data."));
        _currentPatchDataRight->clear();
        return;
    }
    const QLocale locale = QLocale::system();
    auto lab = [&](const QVector<double>& v) {
        return QStringLiteral("L %1  a %2  b %3")
            .arg(locale.toString(v[0], 'f', 2), locale.toString(v[1], 'f', 2), locale.toString(v[2], 'f', 2));
    };
    _currentPatchDataLeft->setText(tr("Patch %1").arg(row + 1) + QStringLiteral(":  ") + tr("Data Set A ") + lab(a)
                                   + QStringLiteral("   ") + tr("Data Set B ") + lab(b));
    _currentPatchDataRight->setText(tr("DeltaE") + QStringLiteral(": ")
                                    + locale.toString(model->index(row, 2).data().toDouble(), 'f', 3));
}

void DataAnalysisView::onPatchMouseExit()
{
    _currentPatchDataLeft->clear();
    _currentPatchDataRight->clear();
}

void DataAnalysisView::hideEvent(QHideEvent* event)
{
    // The thresholds are the user's for every later display QA run.
    if (displayWorkflow()) {
        QuorlenSettings* settings = QuorlenSettings::instance();
        settings->setValue(QStringLiteral("DisplayQAAverageDeltaEThreshold"), m_averageDeltaEThreshold);
        settings->setValue(QStringLiteral("DisplayQAMaxDeltaEThreshold"), m_maxDeltaEThreshold);
        settings->sync();
    }
    QWidget::hideEvent(event);
}

bool DataAnalysisView::addToTrending(QString& error)
{
    if (!m_compared || m_mode != QAReportMode || m_printerMode) {
        error = tr("Run a display quality check before adding it to the trend.");
        return false;
    }
    if (m_trendKey.isEmpty()) {
        error = tr("The display of this check has no hardware identifier, so it has no trend file.");
        return false;
    }
    QString message;
    if (!DisplayQATrendingFile::addMeasurement(m_trendKey, m_averageDeltaEAll, &message)) {
        error = message.isEmpty() ? tr("Unable to add measurement to the trend file.") : message;
        return false;
    }
    return true;
}

void DataAnalysisView::on_btnAddToTrending_clicked()
{
    QString error;
    const QString app = Customization::instance()->applicationName();
    if (!addToTrending(error)) {
        showWarningMessage(this, tr("Error"), error, QMessageBox::Ok, QMessageBox::NoButton);
        return;
    }
    showInformationMessage(this, app, tr("This measurement was successfully added to the trend file."), QMessageBox::Ok,
                           QMessageBox::NoButton);
}

QString DataAnalysisView::illuminantName() const
{
    switch (m_model->getIlluminant()) {
    case 0: return QStringLiteral("D50");
    case 2: return QStringLiteral("D65");
    default: return QStringLiteral("D50");
    }
}

QString DataAnalysisView::messageText() const
{
    return _messageLabel->text();
}

void DataAnalysisView::showMessage(const QString& text, bool error)
{
    // Dark text: the message stands on the light foot of the patch panel.
    _messageLabel->setStyleSheet(error ? QStringLiteral("QLabel { color: #b00000; }") : QStringLiteral("QLabel { color: #202020; }"));
    _messageLabel->setText(text);
}

void DataAnalysisView::onUpdateDataSetNames()
{
    auto caption = [this](const QString& name, int count) {
        if (name.isEmpty() && count == 0)
            return tr("not loaded");
        return tr("%1 (%n patch(es))", nullptr, count).arg(QFileInfo(name).fileName());
    };
    const QString a = caption(m_model->getDataSetAName(), m_model->getDataSetA().size());
    const QString b = caption(m_model->getDataSetBName(), m_model->getDataSetB().size());
    _dataSetALabel->setText(a);
    _dataSetBLabel->setText(b);
    // The QA report: data set A is the measurement of a display check and the reference of a
    // printer check.
    m_ui._referenceFileLbl->setText(m_printerMode ? a : b);
    m_ui._measurementCompleteLbl->setText(m_printerMode ? b : a);
    onClearResults();
}

void DataAnalysisView::updateButtons()
{
    const bool compared = m_compared != nullptr;
    btnSaveReport->setEnabled(compared);
    btnIDEAlliance->setEnabled(compared);
    btnCompare->setEnabled(!m_model->getDataSetA().isEmpty() && !m_model->getDataSetB().isEmpty());
    btnAddToTrending->setEnabled(compared && m_mode == QAReportMode && !m_printerMode);
}

void DataAnalysisView::onClearResults()
{
    for (StandardCriteria* s : allStandards())
        for (Tolerance* t : s->tolerances())
            t->setSourceModel(nullptr);
    m_scene->clear();
    m_scene->setControlWedgeSource(nullptr);
    m_gridSource.reset();
    m_gridExtent = QRectF();
    onPatchMouseExit();
    m_compared.reset();
    for (int row = 1; row <= 15; ++row) {
        for (QLabel* l : {_rowName[row], _rowValue[row], _rowTolerance[row], _rowTest[row]})
            l->clear();
        _rowTest[row]->setToolTip(QString());
        _rowTest[row]->setStyleSheet(QString());
    }
    emit sgClearCriteriaResult();
    updateButtons();
}

void DataAnalysisView::onSetDeltaEType(int deType)
{
    if (deType < 1 || deType > 4 || deType == m_deltaEType)
        return;
    m_deltaEType = deType;
    onClearResults();
}

void DataAnalysisView::onDeltaESelectionChanged(int index)
{
    if (!_cbxQADeltaE || index < 0)
        return;
    const int type = _cbxQADeltaE->itemData(index).toInt();
    if (type == m_deltaEType)
        return;
    // The QA page compares again at once: its data sets stay loaded.
    const bool had = m_compared != nullptr;
    m_deltaEType = type;
    if (had)
        compareDataSets();
}

void DataAnalysisView::on__AnalyzeButton_clicked()
{
    compareDataSets();
}

int DataAnalysisView::deviceValueClass(int colorSpace)
{
    if (colorSpace == 5)
        return 2;
    if (colorSpace == 9 || (colorSpace >= 13 && colorSpace <= 16))
        return 1;
    return 0;
}

bool DataAnalysisView::canCompare(const PatchList_t& a, const QString& nameA, const PatchList_t& b,
                                  const QString& nameB, QString& reason)
{
    reason.clear();
    if (a.isEmpty() || b.isEmpty())
        return false;
    const QString text = tr("Can't compare data sets:\n%1.\n\n%2:\t%3\n%4:\t%5\n");
    // The device values of both sets must be of one kind (RGB, or CMYK and its extensions).
    ColorValue* targetA = nullptr;
    ColorValue* targetB = nullptr;
    if (a.first().targetColor(targetA) && targetA && b.first().targetColor(targetB) && targetB
        && deviceValueClass(targetA->colorSpace()) != deviceValueClass(targetB->colorSpace())) {
        reason = text.arg(tr("Colorspaces must be equal"), nameA).arg(targetA->colorSpace()).arg(nameB).arg(targetB->colorSpace());
        return false;
    }
    return true;
}

bool DataAnalysisView::compareDataSets()
{
    onClearResults();
    PatchList_t& a = m_model->getDataSetA();
    PatchList_t& b = m_model->getDataSetB();
    if (a.isEmpty() || b.isEmpty()) {
        showMessage(tr("Load both data sets before comparing."), true);
        return false;
    }
    QString refusal;
    if (!canCompare(a, tr("Data set A"), b, tr("Data set B"), refusal)) {
        showMessage(refusal, true);
        emit sgComparisonDone(false);
        return false;
    }
    const int countA = a.size(), countB = b.size();
    QString note;
    switch (DataAnalysisModel::correspondSets(a, b)) {
    case DataAnalysisModel::Matching::Refused:
        showMessage(tr("Cannot accept file for comparison because\nData Set A and Data set B\nare not subsets of each other")
                        + QStringLiteral(" (%1: %2, %3: %4).").arg(tr("Data set A")).arg(countA).arg(tr("Data set B")).arg(countB),
                    true);
        emit sgComparisonDone(false);
        return false;
    case DataAnalysisModel::Matching::ByNames:
        note = tr("Patches paired by their names (%1 of data set A, %2 of data set B).").arg(countA).arg(countB);
        break;
    case DataAnalysisModel::Matching::ByIds:
        note = tr("Patches paired by their IDs (%1 of data set A, %2 of data set B).").arg(countA).arg(countB);
        break;
    case DataAnalysisModel::Matching::ByDeviceValues:
        note = tr("Patches paired by their device values (%1 of data set A, %2 of data set B).").arg(countA).arg(countB);
        break;
    case DataAnalysisModel::Matching::ByPosition: {
        // Nothing tells which patch is which: compared position by position only on the user's word.
        const int answer = showQuestionMessage(
            this, Customization::instance()->applicationName(),
            tr("Neither data set names its patches, numbers them or gives device values (%1: %2, %3: %4). Compare "
               "them in file order, the first patch of one with the first of the other?")
                .arg(tr("Data set A")).arg(countA).arg(tr("Data set B")).arg(countB),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
        if (answer != QMessageBox::Yes) {
            showMessage(tr("Not compared: neither data set tells which of its patches is which."), true);
            emit sgComparisonDone(false);
            return false;
        }
        note = tr("Neither data set names its patches or gives device values: compared in file order.");
        break;
    }
    case DataAnalysisModel::Matching::InOrder: break;
    }
    if (!note.isEmpty())
        note += QLatin1Char(' ');
    for (int set : {1, 2})
        if (!m_model->labNote(set).isEmpty())
            note += m_model->labNote(set) + QLatin1Char(' ');
    if (m_model->dataSetACalibration() >= 0 && m_model->dataSetBCalibration() >= 0
        && m_model->dataSetACalibration() != m_model->dataSetBCalibration())
        note += tr("The data sets were measured under different calibration standards.") + QLatin1Char(' ');
    QList<KvCT::Patch*> pa, pb;
    for (int i = 0; i < a.size(); ++i) {
        pa << &a[i];
        pb << &b[i];
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    MeasurementDetailControl* control = _measurementDetailControl;
    const bool built = control->setPatches({pa, pb});
    MeasurementDetailModel* detail = control->detailModel();
    if (!built || !detail) {
        QApplication::restoreOverrideCursor();
        showMessage(tr("The data sets could not be compared."), true);
        emit sgComparisonDone(false);
        return false;
    }
    control->setDeviceColorKind(deviceKindOf(a.first()));
    control->setDeltaEType(m_deltaEType, true, m_model);
    control->showDeltaH(true, m_model);
    control->showDeviceColor(true);
    DeltaHDataMapper* hue = detail->deltaHMapper();

    // Each column was converted under its own set's condition; a patch without a value stops here.
    auto compared = std::make_unique<QStandardItemModel>(detail->rowCount(), 4);
    for (int r = 0; r < detail->rowCount(); ++r) {
        const double dE = detail->data(detail->index(r, 2)).toDouble();
        const double dH = hue ? hue->result(r, detail) : DetailDataMapper::NoValue;
        if (!std::isfinite(dE) || DetailDataMapper::isNoValue(dE) || !std::isfinite(dH) || DetailDataMapper::isNoValue(dH)) {
            QApplication::restoreOverrideCursor();
            showMessage(tr("Patch %1 has no Lab value under the measurement condition of its data set; "
                           "choose another condition or data set.")
                            .arg(r + 1),
                        true);
            emit sgComparisonDone(false);
            return false;
        }
        auto* first = new QStandardItem;
        first->setData(QVariant::fromValue(a.at(r)), Qt::UserRole);
        first->setData(detail->index(r, 0).data(Qt::UserRole + 1), Qt::UserRole + 1);
        compared->setItem(r, 0, first);
        auto* second = new QStandardItem;
        second->setData(QVariant::fromValue(b.at(r)), Qt::UserRole);
        compared->setItem(r, 1, second);
        compared->setItem(r, 2, new QStandardItem);
        compared->item(r, 2)->setData(dE, Qt::DisplayRole);
        compared->setItem(r, 3, new QStandardItem);
        compared->item(r, 3)->setData(dH, Qt::DisplayRole);
    }
    m_compared = std::move(compared);
    drawPatchGrid();
    QApplication::restoreOverrideCursor();
    showMessage(note + tr("%n patch(es) compared with %1.", nullptr, m_compared->rowCount())
                           .arg(CriteriaSelectorWidget::deltaENames().value(m_deltaEType)),
                false);
    onUpdateStats();
    updateButtons();
    updateCalibrationWarning();
    emit sgComparisonDone(true);
    return true;
}

void DataAnalysisView::onUpdateStats()
{
    if (!m_compared || !m_current)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_averageDeltaEAll = CompareStatistics::mean(m_compared.get(), 2);
    m_overallPass = true;
    bool shownRows[16] = {};
    for (int row = 1; row <= 15; ++row) {
        const int code = m_current->codeOfRow(row);
        Tolerance* t = m_current->tolerance(code);
        const bool shown = code != 0 && t;
        shownRows[row] = shown;
        // The data compare tool shows the figures only: no standard's tolerances or verdicts.
        for (QLabel* l : {_rowName[row], _rowValue[row]})
            l->setVisible(shown);
        for (QLabel* l : {_rowTolerance[row], _rowTest[row]})
            l->setVisible(shown && m_mode == QAReportMode);
        if (!shown)
            continue;
        _rowName[row]->setText(t->name());
        const CompareStatistics::Result r = CompareStatistics::compute(code, t, m_compared.get());
        _rowValue[row]->setText(r.computed ? CompareStatistics::format(r.value, r.count) : QStringLiteral("-"));
        const bool judges = !(row >= 7 && row <= 9);
        if (!judges)
            continue;
        if (t->hasValue() && r.computed && r.count == 0) {
            // No patch of the chart is one this criterion looks at: nothing to judge.
            QString limit = QString::number(t->value(), 'g', 6);
            limit.replace(QLatin1Char('.'), QLocale::system().decimalPoint());
            _rowTolerance[row]->setText(limit);
            _rowTest[row]->setText(QStringLiteral("-"));
            _rowTest[row]->setToolTip(QString());
            _rowTest[row]->setStyleSheet(QString());
        } else if (t->hasValue()) {
            QString limit = QString::number(t->value(), 'g', 6);
            limit.replace(QLatin1Char('.'), QLocale::system().decimalPoint());
            _rowTolerance[row]->setText(limit);
            const bool pass = r.computed && t->passes();
            // The verdict as a mark of its colour in the form's 13-pixel square; the word stays
            // the label's text and tool tip.
            _rowTest[row]->setText(pass ? tr("Pass") : tr("Fail"));
            _rowTest[row]->setToolTip(_rowTest[row]->text());
            _rowTest[row]->setStyleSheet(
                QStringLiteral("QLabel { background: %1; border-radius: 6px; color: transparent; }")
                    .arg(CriteriaPassFailWidget::resultColor(pass).name()));
            m_overallPass = m_overallPass && pass;
        } else {
            _rowTolerance[row]->setText(QStringLiteral("-"));
            _rowTest[row]->setText(QStringLiteral("-"));
            _rowTest[row]->setToolTip(QString());
            _rowTest[row]->setStyleSheet(QString());
        }
    }
    // The proof-chart standard judges hue maxima, every other one averages.
    const bool maxima = m_current == japanColor1617(13) || m_current == japanColor1617(14);
    m_ui._deltaHResultsLbl->setText(QStringLiteral("%1 %2H %3").arg(maxima ? tr("Maximum") : tr("Average"), kDelta, tr("results")));
    showStatisticsRows(shownRows);
    if (m_current->codeOfRow(5) != 0)
        annotateHighest10Percent();
    m_scene->onModelAnnotationsChanged();
    if (m_mode == QAReportMode)
        emit sgSetCriteriaResult(m_overallPass);
    QApplication::restoreOverrideCursor();
}

void DataAnalysisView::annotateHighest10Percent()
{
    MeasurementDetailModel* detail = _measurementDetailControl->detailModel();
    if (!detail || !m_compared)
        return;
    const int n = m_compared->rowCount();
    QVector<double> values;
    for (int r = 0; r < n; ++r)
        values << m_compared->item(r, 2)->data(Qt::DisplayRole).toDouble();
    for (int r = 0; r < n; ++r)
        if (auto* note = detail->index(r, 0).data(Qt::UserRole + 1).value<AnnotationData*>())
            note->clear();
    QVector<double> sorted = values;
    std::sort(sorted.begin(), sorted.end());
    const int p = CompareStatistics::percentilePosition(n, 0.9);
    if (p >= n)
        return;
    const double t = sorted.at(p);
    int kept = 0, largest = -1;
    for (int r = 0; r < n; ++r)
        if (values.at(r) >= t) {
            ++kept;
            if (largest < 0 || values.at(r) > values.at(largest))
                largest = r;
        }
    if (kept > n - p) {
        const QString warning = tr("The highest 10% of DeltaE values selected more than 10% of the data set "
                                   "measurements; DeltaE highlighting is therefore disabled for this analysis.");
        // Said after what the comparison reported, once.
        if (n > 9 && !_messageLabel->text().contains(warning))
            showMessage((_messageLabel->text() + QLatin1Char(' ') + warning).trimmed(), false);
        return;
    }
    for (int r = 0; r < n; ++r)
        if (values.at(r) >= t)
            if (auto* note = detail->index(r, 0).data(Qt::UserRole + 1).value<AnnotationData*>())
                note->setColor(r == largest ? QColor(Qt::red) : QColor(Qt::yellow));
    _measurementDetailControl->viewport()->update();
}

void DataAnalysisView::onDisplayQAMeasurements(const DisplayQAReferenceInfo& reference)
{
    m_printerMode = false;
    // The trend entry goes to the display of this run, whatever is selected later.
    m_trendKey = reference.displayHardwareId;
    updateWorkflowControls();
    selectDisplayCriteria();
    if (!m_model->takeDisplayQA(reference)) {
        showMessage(m_model->errorText(), true);
        return;
    }
    compareDataSets();
}

void DataAnalysisView::selectCriteriaForReference(int controlWedgeType)
{
    if (controlWedgeType < 0)
        return;
    m_controlWedgeType = controlWedgeType;
    if (controlWedgeType <= 5)
        m_current = &m_ideAlliance;
    else if (controlWedgeType >= 8 && controlWedgeType <= 10)
        m_current = &m_iso12647;
    else if (controlWedgeType == 11 || controlWedgeType == 12)
        m_current = &m_japanColor54;
    else if (controlWedgeType == 13 || controlWedgeType == 14)
        m_current = japanColor1617(controlWedgeType);
    else   // the 46-patch wedges are judged by ISO 12647-7, never by what the last run used
        m_current = &m_iso12647;
    _standardLabel->setText(tr("Quality standard: %1").arg(m_current->name()));
}

void DataAnalysisView::onPrinterQAReference(const PatchList_t& measured, const QString& measuredName,
                                            const PatchList_t& reference, const QString& referenceName, int condition,
                                            int controlWedgeType, const QString& controlWedgeName)
{
    m_printerMode = true;
    updateWorkflowControls();
    onClearResults();
    selectCriteriaForReference(controlWedgeType);
    m_printerInfo = {qMakePair(tr("Control wedge"), controlWedgeName), qMakePair(tr("Reference"), referenceName)};
    if (!m_model->takePrinterQA(measured, measuredName, reference, referenceName, condition)) {
        showMessage(m_model->errorText(), true);
        emit sgComparisonDone(false);
        return;
    }
    compareDataSets();
}

void DataAnalysisView::onClearDisplayQAMeasurements()
{
    m_model->clearDataSetA();
    m_model->clearDataSetB();
    onClearResults();
    _messageLabel->clear();
}
