#include "ColorChartView.h"

#include <QKeyEvent>

ColorChartView::ColorChartView(QWidget* parent) : QGraphicsView(parent)
{
    setRubberBandSelectionMode(Qt::ContainsItemBoundingRect);
    setTransformationAnchor(QGraphicsView::NoAnchor);
}

ColorChartView::~ColorChartView() = default;

void ColorChartView::keyPressEvent(QKeyEvent* event)
{
    QGraphicsView::keyPressEvent(event);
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
