/*
 * Shows a list of wedge kinds beside a grid of the current wedge's patches and passes a new choice
 * on to the model. Choices, the filling of the list and dropped wedges go through selectWedge,
 * which changes the model only when the kind differs from m_currentKind. onUpdateView works the
 * other way: the page takes the model's kind, or selects kind 0 when the model's is outside 0 to
 * 14. The grid is drawn from the model's wedge chart, so the model has to be up to date before a
 * redraw.
 */
#include "PatchWedgeView.h"

#include "ColorChart.h"
#include "ColorChartView.h"
#include "ColorSample.h"
#include "ColorValue.h"
#include "ControlWedgeTypes.h"
#include "Customization.h"
#include "Logger.h"
#include "OverrideCursor.h"
#include "ReferenceQASettingsModel.h"
#include "ReflectionContainerWidget.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

PatchWedgeView::PatchWedgeView(ReferenceQASettingsModel* qaModel, QWidget* parent)
    : QWidget(parent), m_qaModel(qaModel)
{
    setObjectName(QStringLiteral("PatchWedgeForm"));
    setStyleSheet(QStringLiteral("setuppage"));
    setMouseTracking(true);
    auto* root = new QHBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);

    auto* control = new QWidget(this);
    control->setObjectName(QStringLiteral("_controlWidget"));
    control->setFixedWidth(450);
    control->setMouseTracking(true);
    auto* left = new QVBoxLayout(control);
    left->setContentsMargins(10, 10, 5, 0);
    left->setSpacing(6);
    auto* head = new QHBoxLayout;
    auto* icon = new QLabel(control);
    icon->setMaximumSize(25, 25);
    icon->setPixmap(QPixmap(QStringLiteral(":/Testchart-icon-16x16.png")));
    m_title = new QLabel(tr("Patches"), control);
    m_title->setObjectName(QStringLiteral("_patchWedgeTitleLabel"));
    m_title->setStyleSheet(QStringLiteral("headline"));
    m_title->setMinimumSize(100, 26);
    m_title->setWordWrap(true);
    head->addWidget(icon);
    head->addWidget(m_title, 1);
    left->addLayout(head);
    auto* section = new QPushButton(tr("Control Wedge"), control);
    section->setObjectName(QStringLiteral("_referenceDataButton"));
    section->setStyleSheet(QStringLiteral("expandablebutton"));
    section->setWhatsThis(QStringLiteral("controlpatchset"));
    section->setMouseTracking(true);
    section->setCheckable(true);
    section->setChecked(true);
    section->setFlat(true);
    section->setFixedSize(180, 24);
    left->addWidget(section);
    auto* body = new QWidget(control);
    body->setObjectName(QStringLiteral("_qaReferenceWidget"));
    auto* row = new QHBoxLayout(body);
    row->setContentsMargins(0, 0, 0, 0);
    auto* label = new QLabel(tr("Wedge type:"), body);
    label->setFixedWidth(100);
    label->setWhatsThis(QStringLiteral("controlpatchset"));
    label->setMouseTracking(true);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_chooser = new QComboBox(body);
    m_chooser->setObjectName(QStringLiteral("_controlWedgeComboBox"));
    m_chooser->setMinimumWidth(246);
    m_chooser->setMaximumWidth(500);
    m_chooser->setMouseTracking(true);
    row->addWidget(label);
    row->addSpacing(7);
    row->addWidget(m_chooser, 1);
    left->addWidget(body);
    left->addStretch(1);
    root->addWidget(control);
    // clicked carries the checked state of the button, so the panel shows while the button is
    // checked and hides otherwise.
    connect(section, &QPushButton::clicked, body, &QWidget::setVisible);

    auto* chartArea = new QWidget(this);
    chartArea->setObjectName(QStringLiteral("_colorChartWidget"));
    chartArea->setMinimumWidth(300);
    chartArea->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* chartLayout = new QVBoxLayout(chartArea);
    chartLayout->setContentsMargins(30, 30, 30, 60);
    m_container = new ReflectionContainerWidget(chartArea);
    m_container->setObjectName(QStringLiteral("_reflectionContainerWidget"));
    m_container->setStyleSheet(QStringLiteral("miniframe"));
    chartLayout->addWidget(m_container);
    root->addWidget(chartArea, 1);

    m_scene = new ColorChart(this);
    m_view = new ColorChartView(this);
    m_view->setInteractive(true);
    m_view->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_view->setFrameShape(QFrame::NoFrame);
    // This square is the coordinate space in which drawGrid places the samples and which the
    // fitInView calls scale to the widget; the three must keep the same size.
    m_scene->setSceneRect(0, 0, 10000, 10000);
    m_scene->setBackgroundBrush(Qt::transparent);
    m_view->setScene(m_scene);
    m_view->setBackgroundBrush(Qt::black);
    m_view->setRenderHint(QPainter::Antialiasing);
    m_view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_container->setWidget(m_view);

    // activated fires only for a choice by the user. The setCurrentIndex calls below therefore
    // move the list without writing back to the model.
    connect(m_chooser, qOverload<int>(&QComboBox::activated), this, &PatchWedgeView::on__controlWedgeComboBox_activated);
}

int PatchWedgeView::drawGrid(ColorChart* scene, ColorChartView* view, const PatchList_t& patches,
                             const PatchList_t* highlight, const QString& logPrefix)
{
    // Cleared before the test for an empty list, so that no patches means an empty scene and not
    // the previous grid.
    scene->clear();
    const int n = patches.size();
    if (n == 0)
        return 0;
    const int c = int(std::sqrt(double(n)));
    // The division is between integers, so the step is whole: 46 patches give c = 6 and a step of
    // 1428, and seven columns end at 9996. The count is always below (c + 1) squared, so the rows
    // fit in the square too.
    const double step = double(10000 / (c + 1));
    int column = 0, row = 0, drawn = 0;
    for (int i = 0; i < n; ++i) {
        if (column > c) {
            column = 0;
            ++row;
        }
        KvCT::ColorValue* target = nullptr;
        KvCT::Patch copy;
        // The sample gets a patch with a cloned colour, so it shares no colour object with the
        // list. A patch that fails here leaves no gap: column advances only after a sample is
        // drawn, and the next patch takes the cell.
        if (!patches.at(i).targetColor(target) || !target || !copy.setTargetColor(target->clone())) {
            Logger::instance(Customization::instance()->loggerFileName())
                ->error(logPrefix, QStringLiteral("%1: Couldn't set target color %2.").arg(logPrefix).arg(i));
            continue;
        }
        copy.location().setX(column * step);
        copy.location().setY(row * step);
        auto* sample = new ColorSample(copy, int(step), view);
        if (highlight) {
            KvCT::Patch found;
            sample->setDimWhenNotHighlighted(true);
            // Only the answer counts here; found is not used. A patch without a four-value CMYK
            // target never matches and stays dimmed.
            sample->setHighlighted(ReferenceQASettingsModel::findPatchByCmyk(*highlight, copy, found));
        }
        sample->setPos(column * step, row * step);
        scene->addItem(sample);
        ++column;
        ++drawn;
    }
    view->fitInView(QRectF(0, 0, 10000, 10000), Qt::KeepAspectRatio);
    return drawn;
}

void PatchWedgeView::reset()
{
    // With -1 the next valid selection reaches the model even if it is the kind already on show.
    m_currentKind = -1;
    emit sgWorkflowStepSetGreen(StepTestChart, true);
    emit sgWorkflowStepSetGreen(StepMeasurement, false);
    emit sgWorkflowStepSetGreen(StepPrinterQAReference, false);
}

// Goes from kind to name to list position, so the result is -1 for a kind without a name and also
// while the list is still empty.
int PatchWedgeView::indexOfKind(int kind) const
{
    const QString name = controlWedgeNames().value(kind);
    return name.isEmpty() ? -1 : m_chooser->findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive);
}

void PatchWedgeView::populateWedgeChooser()
{
    m_chooser->clear();
    const QMap<int, QString> names = controlWedgeNames();
    // The kind travels as item data; selectWedge reads it from there and does not assume that the
    // position equals the kind.
    for (auto it = names.cbegin(); it != names.cend(); ++it)
        m_chooser->addItem(it.value(), it.key());
    selectWedge(indexOfKind(m_qaModel->controlWedgeType()), true);
}

void PatchWedgeView::setTitles()
{
    const QString text = m_chooser->currentText();
    if (TestChartInfo* shared = m_qaModel->sharedChartInfo())
        shared->setTitleString(text);
    m_title->setText(text);
}

// An index outside the list only clears the shared chart's selected flag; model, drawing and
// m_currentKind stay as they are.
void PatchWedgeView::selectWedge(int index, bool keepMeasurementDevice)
{
    TestChartInfo* shared = m_qaModel->sharedChartInfo();
    if (index < 0 || index >= m_chooser->count()) {
        if (shared)
            shared->setControlWedgeSelected(false);
        return;
    }
    const int kind = m_chooser->itemData(index).toInt();
    if (kind != m_currentKind) {
        {
            // The block limits the cursor object to the model change and the redraw, so it is gone
            // before the step signals go out.
            OverrideCursor cursor(Qt::WaitCursor);
            m_qaModel->setControlWedgeType(kind, keepMeasurementDevice);
            // The redraw copies the shared chart's title into the label, so the new title has to
            // be stored first.
            setTitles();
            onDrawControlWedgePatches();
        }
        m_currentKind = kind;
        emit sgWorkflowStepSetGreen(StepTestChart, true);
        // Measurement and reference belong to the previous wedge, so both steps lose their green
        // mark.
        emit sgWorkflowStepSetGreen(StepMeasurement, false);
        emit sgWorkflowStepSetGreen(StepPrinterQAReference, false);
        setTitles();
    }
    // Set for an unchanged kind too, because an invalid index may have cleared the flag in the
    // meantime.
    if (shared)
        shared->setControlWedgeSelected(true);
}

void PatchWedgeView::on__controlWedgeComboBox_activated(int index)
{
    // False is passed for a pick by the user and for the fallback in onUpdateView; filling the
    // list and drops pass true.
    selectWedge(index, false);
}

void PatchWedgeView::onControlWedgeDropped(int kind, PatchList_t& patches)
{
    Q_UNUSED(kind)
    Q_UNUSED(patches)
    const int k = m_qaModel->controlWedgeType();
    // Kind 0 is the fallback for a model kind outside 0 to 14. Setting m_currentKind to -1 then
    // makes selectWedge write kind 0 to the model.
    int index = indexOfKind(0);
    if (k >= 0 && k <= 14)
        index = indexOfKind(k);
    else
        m_currentKind = -1;
    // The model took the wedge already: the page only follows its kind.
    if (k >= 0 && k <= 14)
        m_currentKind = k;
    if (index >= 0)
        m_chooser->setCurrentIndex(index);
    // For a valid kind m_currentKind already matches, so this call only sets the selected flag and
    // leaves the dropped patches in the model alone. That is why titles and grid are refreshed
    // separately below.
    selectWedge(index, true);
    setTitles();
    onDrawControlWedgePatches();
}

void PatchWedgeView::onControlWedgeMeasurementDropped(int kind, PatchList_t& patches)
{
    // The page rereads kind and patches from the model, so the model must have taken the drop
    // before this slot runs.
    Q_UNUSED(kind)
    Q_UNUSED(patches)
    onUpdateView();
}

void PatchWedgeView::onUpdateView()
{
    const int k = m_qaModel->controlWedgeType();
    if (k >= 0 && k <= 14) {
        m_currentKind = k;
        m_chooser->setCurrentIndex(indexOfKind(k));
        // Redrawn even if the kind is the same, since its patches may have changed.
        onDrawControlWedgePatches();
    } else {
        m_currentKind = -1;
        const int first = indexOfKind(0);
        m_chooser->setCurrentIndex(first);
        // Called by hand because setCurrentIndex does not emit activated; m_currentKind is -1 at
        // this point, so the choice goes through to the model.
        on__controlWedgeComboBox_activated(first);
    }
    setTitles();
}

void PatchWedgeView::onDrawControlWedgePatches()
{
    OverrideCursor cursor(Qt::WaitCursor);
    if (TestChartInfo* shared = m_qaModel->sharedChartInfo())
        m_title->setText(shared->titleString());
    const PatchList_t patches = m_qaModel->wedgeChartInfo()->patchList();
    emit sgUpdateMetaInfo(QStringLiteral("%1").arg(patches.size()));
    drawGrid(m_scene, m_view, patches, nullptr, QStringLiteral("PatchWedgeView::onDrawControlWedgePatches()"));
    m_container->updateReflection();
}

void PatchWedgeView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!m_qaModel)
        return;
    TestChartInfo* shared = m_qaModel->sharedChartInfo();
    TestChartInfo* wedge = m_qaModel->wedgeChartInfo();
    // The wedge chart decides: if the patch counts differ, the shared chart takes over the wedge's
    // patches and device before the page is drawn.
    if (shared && shared->patchCount() != wedge->patchCount()) {
        shared->setCorePatches(wedge->patchList());
        shared->setMeasurementDevice(wedge->measurementDevice());
    }
    onUpdateView();
}

void PatchWedgeView::resizeEvent(QResizeEvent* event)
{
    // fitInView computes a scale for the present view size only, so it has to be repeated at each
    // resize.
    Q_UNUSED(event)
    m_view->fitInView(QRectF(0, 0, 10000, 10000), Qt::KeepAspectRatio);
}
