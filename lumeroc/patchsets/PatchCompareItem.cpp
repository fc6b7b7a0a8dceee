/*
 * Paints a cell that sets two measurements of the same patch against each other, one per triangle.
 * setSource ties the cell to a row and leaves the source and the row under item keys, where the
 * scene's hover handling finds them. Colours are not stored: paint asks the source for them at
 * each repaint, so the source must outlive the cell.
 */
#include "PatchCompareItem.h"

#include "ColorValue.h"
#include "MeasuredColorValue.h"
#include "Patch.h"

#include <QPainter>

PatchCompareItem::PatchCompareItem(int width, int height) : m_width(width), m_height(height)
{
    setAcceptHoverEvents(true);
    m_upperTriangle << QPointF() << QPointF() << QPointF();
    m_lowerTriangle = m_upperTriangle;
}

PatchCompareItem::~PatchCompareItem() = default;

QRectF PatchCompareItem::boundingRect() const
{
    return QRectF(0, 0, m_width, m_height);
}

void PatchCompareItem::setSource(MeasurementDetailSource* model, DataSetSource* dataSets, int row)
{
    m_model = model;
    m_dataSets = dataSets;
    m_row = row;
    setData(ModelKey, QVariant::fromValue(model));
    setData(RowKey, row);
}

void PatchCompareItem::setAnnotationColor(const QColor& color)
{
    m_annotationColor = color;
    m_hasAnnotation = true;
}

QColor PatchCompareItem::dataSetColor(int dataSet) const
{
    if (!m_model || !m_dataSets)
        return Qt::white;
    // Data sets count from 1, patchAt's second argument from 0: set A (1) asks for 0, set B (2)
    // for 1.
    KvCT::Patch* patch = m_model->patchAt(m_row, dataSet - 1);
    KvCT::MeasuredColorValue* measured = nullptr;
    if (!patch || !patch->measuredColor(m_dataSets->measurementCondition(dataSet), measured) || !measured)
        return Qt::white;
    // An emissive reading's spectrum is a radiance, not a reflectance (painted as one it shows black):
    // its display-relative Lab is what it looks like.
    KvCT::ColorValue* lab = nullptr;
    // Without a Lab value the search goes on in the loop below.
    if (measured->measurementCondition() == 5 && measured->colorValue(KV_CS_LAB, lab) && lab)
        return lab->displayRGB(-1);
    // Set B shows XYZ-only measurements as well; set A spectral and Lab ones.
    const QVector<int> types = dataSet == 1 ? QVector<int>{KV_CS_SPECTRAL, KV_CS_LAB}
                                            : QVector<int>{KV_CS_SPECTRAL, KV_CS_XYZ, KV_CS_LAB};
    // The order of the measurement's own values decides, not that of types: if Lab is listed ahead
    // of spectral, Lab is shown.
    for (KvCT::ColorValue* value : measured->colorValues()) {
        if (value && types.contains(value->colorSpace()))
            return value->displayRGB(-1);
    }
    return Qt::white;
}

void PatchCompareItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    const double w = m_width;
    // The lengths follow from the width alone: for 25 the triangles run from 2.625 to 21.75, and
    // both frames are centred.
    const double c = 0.87 * w, a = 0.81 * w, b = 0.93 * w;
    const double offC = (w + 2 - c) / 2, offA = (w - a) / 2, offB = (w - b) / 2;
    painter->setRenderHint(QPainter::Antialiasing, true);
    m_upperTriangle = QPolygonF() << QPointF(offC, offC) << QPointF(offC, c) << QPointF(c, offC);
    m_lowerTriangle = QPolygonF() << QPointF(offC, c) << QPointF(c, offC) << QPointF(c, c);
    painter->setPen(QPen(Qt::black, 1));
    painter->setBrush(dataSetColor(1));
    painter->drawPolygon(m_lowerTriangle);
    painter->setBrush(dataSetColor(2));
    painter->drawPolygon(m_upperTriangle);
    painter->setBrush(Qt::NoBrush);
    // The hover frame takes the annotation's colour when there is one, and the annotation frame is
    // then drawn over it.
    if (m_hovered) {
        painter->setPen(QPen(QBrush(m_hasAnnotation ? m_annotationColor : QColor(Qt::white)), 4, Qt::SolidLine,
                             Qt::SquareCap, Qt::RoundJoin));
        painter->drawRect(QRectF(offA, offA, a, a));
    }
    if (m_hasAnnotation) {
        painter->setPen(QPen(QBrush(m_annotationColor), 2, Qt::SolidLine, Qt::SquareCap, Qt::RoundJoin));
        painter->drawRect(QRectF(offB, offB, b, b));
    }
}

void PatchCompareItem::hoverEnterEvent(QGraphicsSceneHoverEvent* event)
{
    m_hovered = true;
    // The base handler requests the repaint that makes the frame appear.
    QGraphicsItem::hoverEnterEvent(event);
}

void PatchCompareItem::hoverLeaveEvent(QGraphicsSceneHoverEvent* event)
{
    m_hovered = false;
    QGraphicsItem::hoverLeaveEvent(event);
}
