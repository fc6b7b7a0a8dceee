/*
 * Turns the user's display and grid choices into model calls and draws the model's state back as
 * labels and a scene of white samples. A display choice comes back through sgUpdateView, which
 * refreshes labels and preview; a grid choice sends no signal, so its slot redraws directly.
 * Showing the page runs the whole sequence afresh: cells, title, grid list, then the drawing.
 */
#include "DisplayUniformitySelectView.h"

#include "ColorSample.h"
#include "DisplayUniformitySelectModel.h"
#include "MultipleDisplaySelectorWidget.h"

#include "Customization.h"
#include "DisplayInfo.h"
#include "Patch.h"
#include "PatchLocation.h"
#include "ReflectionContainerWidget.h"
#include "RgbColorValue.h"

#include <QComboBox>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QLabel>
#include <QPainter>

namespace {

constexpr int kSceneSide = 10000;
constexpr int kFitSide = 11000;

} // namespace

DisplayUniformitySelectView::DisplayUniformitySelectView(DisplayUniformitySelectModel* model, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
{
    m_form.setupUi(this);
    connect(m_form.multipleDisplayWidget, &MultipleDisplaySelectorWidget::displaySelected, this,
            &DisplayUniformitySelectView::on_multipleDisplayWidget_displaySelected);
    // activated fires only for a choice made by the user, so filling the combo box in
    // fillGridTypes does not set the grid.
    connect(m_form.cbGridType, qOverload<int>(&QComboBox::activated), this,
            &DisplayUniformitySelectView::on_cbGridType_activated);
    m_scene = new QGraphicsScene(this);
    m_form._colorChartView->setInteractive(true);
    m_form._colorChartView->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    m_form._colorChartView->setRenderHint(QPainter::Antialiasing);
    m_scene->setSceneRect(0, 0, kSceneSide, kSceneSide);
    m_form._colorChartView->setScene(m_scene);
    m_form.lblDisplaySelectIcon->setPixmap(
        QPixmap(Customization::instance()->imageFolder() + QStringLiteral("workflowbuttons/PhotoButtonDisplayHover.png")));
    m_form.reflectionContainerWidget->setWidget(m_form._colorChartView);
    connect(m_model, &DisplayUniformitySelectModel::sgUpdateView, this, &DisplayUniformitySelectView::onUpdateView);
    connect(m_model, &DisplayUniformitySelectModel::sgWorkflowChanged, this,
            &DisplayUniformitySelectView::onWorkflowChanged);
}

DisplayUniformitySelectView::~DisplayUniformitySelectView()
{
    // Deletes the samples while the view they were constructed with still exists; QWidget destroys
    // its children only after this body.
    m_scene->clear();
}

bool DisplayUniformitySelectView::gridTypes(QMap<int, QString>& types)
{
    types.insert(1, QObject::tr("3x3 Grid"));
    return true;
}

void DisplayUniformitySelectView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    m_model->rebuildCells();
    // Set before onUpdateView, which reads the title back into the heading.
    m_model->setDisplayTitle(m_model->displayName());
    fillGridTypes();
    onUpdateView();
    m_form.multipleDisplayWidget->show();
    fitPreview();
}

void DisplayUniformitySelectView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    fitPreview();
}

void DisplayUniformitySelectView::fitPreview()
{
    // fitInView replaces the earlier scale, so repeated calls do not add up. The scale depends on
    // the viewport's size, hence the call after each resize.
    m_form._colorChartView->fitInView(QRectF(0, 0, kFitSide, kFitSide), Qt::KeepAspectRatio);
}

void DisplayUniformitySelectView::fillGridTypes()
{
    m_form.cbGridType->clear();
    QMap<int, QString> types;
    if (gridTypes(types))
        for (auto it = types.cbegin(); it != types.cend(); ++it)
            m_form.cbGridType->addItem(it.value(), it.key());
    // Exactly the record's grid; none selected when the list does not offer it. A record with no
    // grid chosen yet (after a reset) measures the 3 x 3 grid: the page shows it as chosen.
    int shown = m_form.cbGridType->findData(m_model->gridType());
    if (m_model->gridType() == 0 && (shown = m_form.cbGridType->findData(1)) >= 0)
        m_model->setGridType(1);
    // Adding to an empty combo box makes the first entry current by itself, so the index is set
    // even when shown is -1, which clears the selection.
    m_form.cbGridType->setCurrentIndex(shown);
}

void DisplayUniformitySelectView::onUpdateView()
{
    m_form.displayProfileLabel->setText(m_model->profileFileName());
    m_form.displayNameTitleLabel->setText(m_model->displayTitle());
    drawGridPreview();
}

void DisplayUniformitySelectView::drawGridPreview()
{
    m_scene->clear();
    const int n = m_model->gridSize();
    KvCT::Patch patch;
    patch.addTargetColor(new KvCT::RgbColorValue(255, 255, 255));
    // For n = 3 the side is 10000 / 4 = 2500 and the pitch 3000, placing samples at 100, 3100 and
    // 6100 along each axis. With n = 0 the divisor is still 1 and the loop draws nothing.
    const int side = kSceneSide / (n + 1);
    const int pitch = side + 500;
    for (int i = 0; i < n * n; ++i) {
        const int a = i / n, b = i % n;
        const QPointF at(pitch * a + 100, pitch * b + 100);
        auto* sample = new ColorSample(patch, side, m_form._colorChartView);
        sample->setPos(at);
        KvCT::PatchLocation location = sample->patch().location();
        location.setX(at.x());
        location.setY(at.y());
        sample->patch().setLocation(location);
        // The scene owns the sample from here on, and clear() at the next redraw deletes it.
        m_scene->addItem(sample);
    }
    fitPreview();
    update();
}

void DisplayUniformitySelectView::on_cbGridType_activated(int index)
{
    // The item's data is the grid code, not its position: entry 0 carries code 1.
    m_model->setGridType(m_form.cbGridType->itemData(index).toInt());
    drawGridPreview();
}

void DisplayUniformitySelectView::on_multipleDisplayWidget_displaySelected(DisplayInfo display)
{
    m_model->selectDisplay(display.displayName, display.displayId);
    emit sgWorkflowStepSetGreen(StepDisplayUniformity, true);
}

void DisplayUniformitySelectView::onWorkflowChanged(eWorkflowType)
{
    // The type is not looked at: each change takes the green from the measurement step and leaves
    // the selection step as it is.
    emit sgWorkflowStepSetGreen(StepDisplayUniformityMeasurement, false);
}
