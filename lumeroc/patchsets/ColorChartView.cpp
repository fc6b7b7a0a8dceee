/*
 * Adds colour drags and Shift rubber-band selection to a graphics view, and asks for a redraw on
 * resize. A left press records its position, and a later move far enough from it starts the drag;
 * this works only in NoDrag mode, so not while rubber-band selection is on.
 */
#include "ColorChartView.h"

#include "ColorMimeData.h"
#include "ColorSample.h"

#include <QApplication>
#include <QDrag>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>

ColorChartView::ColorChartView(QWidget* parent) : QGraphicsView(parent)
{
    setRubberBandSelectionMode(Qt::ContainsItemBoundingRect);
    setTransformationAnchor(QGraphicsView::NoAnchor);
}

ColorChartView::~ColorChartView() = default;

void ColorChartView::keyPressEvent(QKeyEvent* event)
{
    QGraphicsView::keyPressEvent(event);
    // A focused ColorSample accepts its keys, so Shift acts here only when no item took the event.
    if (!event->isAccepted() && (event->modifiers() & Qt::ShiftModifier)) {
        setDragMode(QGraphicsView::RubberBandDrag);
        viewport()->setCursor(Qt::CrossCursor);
    }
}

void ColorChartView::resizeEvent(QResizeEvent*)
{
    emit sgRedraw();
}

void ColorChartView::drawBackground(QPainter*, const QRectF&) {}

QMimeData* ColorChartView::colorDragData(const QPoint& viewPos) const
{
    for (QGraphicsItem* item : items(viewPos)) {
        if (auto* sample = dynamic_cast<ColorSample*>(item))
            return ColorMimeData::fromPatches(PatchList_t{sample->patch()});
    }
    return nullptr;
}

void ColorChartView::mousePressEvent(QMouseEvent* event)
{
    m_pressed = event->button() == Qt::LeftButton;
    m_pressPos = event->pos();
    QGraphicsView::mousePressEvent(event);
}

void ColorChartView::mouseMoveEvent(QMouseEvent* event)
{
    if (m_colorDrag && m_pressed && dragMode() == QGraphicsView::NoDrag && (event->buttons() & Qt::LeftButton) &&
        (event->pos() - m_pressPos).manhattanLength() >= QApplication::startDragDistance()) {
        // Cleared before the lookup, so one press makes one attempt at most, even when it hit no
        // sample.
        m_pressed = false;
        // Uses the press position, because the pointer may already be over a neighbouring sample.
        if (QMimeData* mime = colorDragData(m_pressPos)) {
            auto* drag = new QDrag(this);
            drag->setMimeData(mime);
            drag->exec(Qt::CopyAction);
            return;
        }
    }
    QGraphicsView::mouseMoveEvent(event);
}
