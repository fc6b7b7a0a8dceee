/*
 * Builds the page of one data set and keeps it in step with the shared DataAnalysisModel. Control
 * runs in a loop: the buttons, a dropped file and the condition chooser change the model, the
 * model's update signal for this set calls onModelUpdated, and that re-reads the set and redraws
 * the chart through fillChart and fitChart. The handlers therefore do not write the name, count or
 * chart themselves. The error text is the exception: it is written by loadFile and the Clear
 * button and left alone by onModelUpdated.
 */
#include "DataSetView.h"

#include "ColorChart.h"
#include "ColorChartView.h"
#include "ColorSample.h"
#include "DataAnalysisModel.h"
#include "FormSections.h"
#include "FormWidgets.h"
#include "IlluminationConditionWidget.h"
#include "MeasurementConditionWidget.h"
#include "QuorlenSettings.h"
#include "ReflectionContainerWidget.h"
#include "WaitCursorCall.h"
#include "WorkFlow.h"
#include "WorkflowStyleButton.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace {

// The chart's scene is laid out in this square, whatever the view's size.
constexpr int kSceneSize = 10000;

// A caption of the left panel: 180 wide, right-aligned beside its value.
QLabel* captionLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setFixedSize(180, 24);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

} // namespace

// The choices made here test for set 1, so another number builds page B, while the number itself
// is passed to the model unchanged. The widgets come first, then the connections, then a first
// fill.
DataSetView::DataSetView(DataAnalysisModel* model, int set, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
    , m_set(set)
{
    setObjectName(set == 1 ? QStringLiteral("DataSetAView") : QStringLiteral("DataSetBView"));
    setStyleSheet(QStringLiteral("setuppage"));
    setMouseTracking(true);
    auto* root = formwidgets::tightBox<QHBoxLayout>(this, nullptr);

    // Left panel: what the set is.
    auto* control = new QWidget(this);
    control->setObjectName(QStringLiteral("_controlWidget"));
    control->setFixedWidth(450);
    auto* layout = new QVBoxLayout(control);
    layout->setSpacing(4);
    layout->setContentsMargins(10, 10, 5, 0);
    auto* titleRow = new QHBoxLayout;
    titleRow->setSpacing(6);
    auto* icon = new QLabel(control);
    icon->setMaximumSize(25, 25);
    icon->setScaledContents(true);
    icon->setPixmap(QPixmap(QStringLiteral(":/Data-Comparision-icon-16x16.png")));
    titleRow->addWidget(icon);
    _titleLabel = new QLabel(set == 1 ? tr("Data Set A (measurement)") : tr("Data Set B (reference)"), control);
    _titleLabel->setObjectName(QStringLiteral("_titleLabel"));
    _titleLabel->setStyleSheet(QStringLiteral("headline"));
    _titleLabel->setMinimumHeight(26);
    titleRow->addWidget(_titleLabel, 1);
    layout->addLayout(titleRow);
    auto* line = new QFrame(control);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setMinimumHeight(10);
    line->setStyleSheet(QStringLiteral("imageline"));
    layout->addWidget(line);
    auto* hint = new QLabel(tr("Load a measurement file (CxF3 or CGATS), or drag one from the asset tree onto this step."), control);
    hint->setWordWrap(true);
    layout->addWidget(hint);
    auto* buttons = new QHBoxLayout;
    _loadButton = workflowStyleButton(tr("Load Data Set..."), QStringLiteral("_loadButton"), control);
    _clearButton = workflowStyleButton(tr("Clear"), QStringLiteral("_clearButton"), control);
    buttons->addWidget(_loadButton);
    buttons->addWidget(_clearButton);
    buttons->addStretch(1);
    layout->addLayout(buttons);
    _nameLabel = new QLabel(control);
    _nameLabel->setObjectName(QStringLiteral("_nameLabel"));
    // QLabel guesses the format by default, so a file name containing something like <b> would be
    // taken for rich text and lose part of its characters. The count and error labels are set the
    // same way.
    _nameLabel->setTextFormat(Qt::PlainText);
    _nameLabel->setMinimumWidth(246);
    _nameLabel->setStyleSheet(QStringLiteral("datalabel"));
    layout->addLayout(formwidgets::captionRow(captionLabel(tr("Filename:"), control), _nameLabel));
    _countLabel = new QLabel(control);
    _countLabel->setObjectName(QStringLiteral("_countLabel"));
    _countLabel->setTextFormat(Qt::PlainText);
    layout->addLayout(formwidgets::captionRow(captionLabel(tr("Patches:"), control), _countLabel));
    _calibrationWidget = new MeasurementConditionWidget(control);
    // Two data sets in different standards are the compare page's warning, not this page's.
    _calibrationWidget->setMismatchCheckEnabled(false);
    layout->addWidget(_calibrationWidget);
    _conditionWidget = new IlluminationConditionWidget(control);
    // Starts with no choices; onModelUpdated puts in those of the loaded set.
    _conditionWidget->setMeasurementConditionChoices({});
    layout->addWidget(_conditionWidget);
    _messageLabel = new QLabel(control);
    _messageLabel->setObjectName(QStringLiteral("_messageLabel"));
    _messageLabel->setTextFormat(Qt::PlainText);
    _messageLabel->setWordWrap(true);
    _messageLabel->setStyleSheet(QStringLiteral("QLabel { color: #ffb4b4; }"));
    layout->addWidget(_messageLabel);
    layout->addStretch(1);
    root->addWidget(control);

    // Right: the set's patches.
    auto* chartArea = new QWidget(this);
    chartArea->setObjectName(QStringLiteral("_colorChartWidget"));
    chartArea->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    chartArea->setMinimumWidth(300);
    auto* chartLayout = formwidgets::spacedBox<QVBoxLayout>(chartArea, 0, QMargins(30, 30, 30, 60));
    auto* frame = new QWidget(chartArea);
    frame->setObjectName(QStringLiteral("widget"));
    frame->setStyleSheet(QStringLiteral("miniframe"));
    auto* frameLayout = formwidgets::spacedBox<QHBoxLayout>(frame, 0, QMargins(20, 20, 20, 20));
    m_reflection = new ReflectionContainerWidget(frame);
    m_reflection->setObjectName(QStringLiteral("_reflectionContainerWidget"));
    frameLayout->addWidget(m_reflection);
    chartLayout->addWidget(frame);
    root->addWidget(chartArea, 1);

    m_scene = new ColorChart(this);
    _chartView = new ColorChartView(this);
    _chartView->setObjectName(QStringLiteral("_dataSetChartView"));
    _chartView->setInteractive(true);
    _chartView->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    _chartView->setFrameShape(QFrame::NoFrame);
    _chartView->setRenderHint(QPainter::Antialiasing);
    // fitChart scales the whole square into the view, so nothing is left to scroll to, and a bar
    // that appeared would take room from the viewport the scale was worked out for.
    _chartView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _chartView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _chartView->setBackgroundBrush(QBrush(Qt::black));
    // A fixed rectangle keeps the scene from taking its size from its items, so a small set and a
    // large one fill the same square that fitChart shows.
    m_scene->setSceneRect(0, 0, kSceneSize, kSceneSize);
    m_scene->setBackgroundBrush(QBrush(Qt::transparent));
    _chartView->setScene(m_scene);
    m_reflection->setWidget(_chartView);

    connect(_loadButton, &QPushButton::clicked, this, &DataSetView::onLoadClicked);
    // onModelUpdated never touches the error text, so an earlier load error has to be removed
    // here.
    connect(_clearButton, &QPushButton::clicked, this, [this] {
        _messageLabel->clear();
        if (m_set == 1)
            m_model->clearDataSetA();
        else
            m_model->clearDataSetB();
    });
    connect(_conditionWidget, &IlluminationConditionWidget::sgActiveIllumination, this, &DataSetView::onConditionChosen);
    // Each page listens to its own set's signal only; showEvent makes up for changes of the other
    // set.
    connect(m_model, set == 1 ? &DataAnalysisModel::sgUpdateDataSetA : &DataAnalysisModel::sgUpdateDataSetB, this,
            &DataSetView::onModelUpdated);
    // The model may already hold a set when the page is made, and no signal announces that one.
    onModelUpdated();
}

// The common end of the file dialog and the drop. The labels and chart are not set here, as the
// model's update signal does that; sgDataSetLoaded goes out only after a success, with the old
// error already cleared.
bool DataSetView::loadFile(const QString& path)
{
    const bool ok = underWaitCursor([&] { return m_model->loadFile(path, m_set); });
    if (!ok) {
        _messageLabel->setText(tr("The data set was not loaded: %1").arg(m_model->errorText()));
        return false;
    }
    _messageLabel->clear();
    emit sgDataSetLoaded(m_set);
    return true;
}

// Opens in the DataComparePath folder, or the home folder when none is stored. This page only
// reads that setting; the compare page writes it when a report is saved.
void DataSetView::onLoadClicked()
{
    QuorlenSettings* settings = QuorlenSettings::instance();
    const QString folder = settings->value(QStringLiteral("DataComparePath"), QDir::homePath()).toString();
    const QString path = QFileDialog::getOpenFileName(
        this, m_set == 1 ? tr("Load Data Set A") : tr("Load Data Set B"), folder,
        DataAnalysisModel::fileDialogFilter());
    // An empty path means the dialog was cancelled: the set and any error text shown stay as they
    // are.
    if (path.isEmpty())
        return;
    loadFile(path);
}

// A dropped file joins the dialog's route, so errors and sgDataSetLoaded work the same for both.
void DataSetView::onDataSetDropped(const QString& path)
{
    loadFile(path);
}

// Rewrites the page from the model's current state and keeps nothing between calls, so the
// constructor, the signal and showEvent can call it repeatedly with the same result.
void DataSetView::onModelUpdated()
{
    const PatchList_t& patches = m_set == 1 ? m_model->getDataSetA() : m_model->getDataSetB();
    const QString name = m_set == 1 ? m_model->getDataSetAName() : m_model->getDataSetBName();
    _nameLabel->setText(name.isEmpty() ? tr("No data set loaded.") : QFileInfo(name).fileName());
    _nameLabel->setToolTip(name);
    // %n is replaced by the count and picks the plural form; an empty set shows a blank, not a
    // zero.
    _countLabel->setText(patches.isEmpty() ? QString() : tr("%n patch(es)", nullptr, patches.size()));
    QList<int> choices;
    // An empty set is not asked for its conditions. A false answer for a loaded set is handled
    // like an empty set: the warning goes and the chooser is reset.
    if (!patches.isEmpty() && m_model->getIlluminationChoices(m_set, choices)) {
        // The choices go in before the selection, which has to be one of them.
        _conditionWidget->setMeasurementConditionChoices(choices);
        _conditionWidget->setMeasurementConditionSelection(m_model->getSelectedMeasurementCondition(m_set));
        // The workflow's word on the two sets' conditions: shown while they differ.
        if (WorkFlow* workflow = WorkFlow::current())
            _conditionWidget->setWarning(workflow->conditionWarning(), workflow->dataSetALabel(), workflow->conditionTextA(),
                                         workflow->dataSetBLabel(), workflow->conditionTextB());
        _conditionWidget->show();
    } else {
        _conditionWidget->clearWarning();
        _conditionWidget->reset();
    }
    if (patches.isEmpty()) {
        _calibrationWidget->reset();
    } else {
        // The widget has one place for A's standard and one for B's; this page fills only its own.
        const int standard = m_set == 1 ? m_model->dataSetACalibration() : m_model->dataSetBCalibration();
        if (m_set == 1)
            _calibrationWidget->setFirstSource(standard);
        else
            _calibrationWidget->setSecondSource(standard);
    }
    fillChart();
}

// Rebuilds the chart from nothing. The scene owns the samples added to it and deletes them on
// clear, so no pointer to a sample may be kept across a call. An empty set leaves the chart blank.
void DataSetView::fillChart()
{
    const PatchList_t& patches = m_set == 1 ? m_model->getDataSetA() : m_model->getDataSetB();
    m_scene->clear();
    const int n = patches.size();
    if (n == 0)
        return;
    // A set of measurements only shows what was measured; a set with targets shows each target
    // beside its measurement.
    KvCT::ColorValue* target = nullptr;
    // The first patch decides the mode for the whole set; first() is valid because an empty set
    // has already returned. A first patch with neither target nor measurement gives mode 0.
    const KvCT::Patch& first = patches.first();
    const int mode = !first.targetColorByIndex(0, target) && first.measurementCount() > 0 ? 2 : 0;
    // Square grid: c + 1 samples a row, c the whole square root of the count.
    const int c = int(std::sqrt(double(n)));
    const int step = kSceneSize / (c + 1);
    int column = 0, row = 0;
    for (const KvCT::Patch& patch : patches) {
        // Columns run from 0 to c, so with c = 3 the fifth sample is the first to wrap, to column
        // 0 of row 1.
        if (column > c) {
            column = 0;
            ++row;
        }
        const QPointF at(column * step, row * step);
        // The model's list is const, so the position is written into a copy. It is given twice, to
        // the patch's location here and to the scene item below, and the two must agree.
        KvCT::Patch copy(patch);
        copy.location().setX(at.x());
        copy.location().setY(at.y());
        auto* sample = new ColorSample(copy, step, _chartView);
        sample->setDisplayMode(mode);
        sample->setPos(at);
        m_scene->addItem(sample);
        ++column;
    }
    fitChart();
}

// fitInView works out one scale for the view's size at that moment and does not follow later
// changes, so this runs after each fill and each resize. The reflection is renewed last because it
// has to match the newly scaled chart.
void DataSetView::fitChart()
{
    _chartView->fitInView(QRectF(0, 0, kSceneSize, kSceneSize), Qt::KeepAspectRatio);
    m_reflection->updateReflection();
}

// The condition warning depends on both sets, but this page hears only of its own, so it is
// refreshed whenever it is shown. The model is tested because the pointer turns null when the
// model is destroyed.
void DataSetView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_model)
        onModelUpdated();
}

void DataSetView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    fitChart();
}

// The check is off just for the model call, so slots that the model's signals call directly still
// run while it is off. The workflow is fetched once, so the object switched off is the one
// switched on again.
void DataSetView::onConditionChosen(int condition)
{
    // The user's own choice: the workflow updates its texts without asking again.
    WorkFlow* workflow = WorkFlow::current();
    if (workflow)
        workflow->setConditionCheckEnabled(0, false);
    m_model->setSelectedMeasurementCondition(m_set, condition);
    if (workflow)
        workflow->setConditionCheckEnabled(0, true);
}
