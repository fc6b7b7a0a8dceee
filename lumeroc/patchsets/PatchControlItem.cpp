/*
 * Paints a cell of a chart page and opens the patch viewer on a double-click. cellColors decides
 * what is shown and paint draws it, reading the patch afresh, so a new measurement shows at the
 * next repaint. The cell holds a bare pointer to its patch, which must stay in place as long as
 * the cell exists.
 */
#include "PatchControlItem.h"

#include "ColorValue.h"
#include "Customization.h"
#include "Exception.h"
#include "Logger.h"
#include "MeasuredColorValue.h"
#include "Patch.h"

#include <QGraphicsSceneMouseEvent>
#include <QPainter>

namespace {

const QPen& cellPen()
{
    // Width 0 makes the pen cosmetic: one pixel wide at any zoom.
    static const QPen pen(QBrush(Qt::black), 0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    return pen;
}

void logError(const QMessageLogContext& where, const QString& message)
{
    Logger::instance(Customization::instance()->loggerFileName())
        ->error(where, message);
}

} // namespace

PatchControlItem::PatchControlItem(KvCT::Patch* patch, int width, int height)
    : m_patch(patch), m_width(width), m_height(height)
{
    // Both triangles share the diagonal from lower left to upper right, so together they cover the
    // cell.
    m_targetTriangle << QPointF(0, 0) << QPointF(0, height) << QPointF(width, 0);
    m_measuredTriangle << QPointF(0, height) << QPointF(width, 0) << QPointF(width, height);
}

PatchControlItem::~PatchControlItem() = default;

QRectF PatchControlItem::boundingRect() const
{
    return QRectF(0, 0, m_width, m_height);
}

int PatchControlItem::row() const
{
    // The scene adds 1 to this, so a cell without a patch gives 0 and matches no selected row from
    // 1 up.
    return m_patch ? m_patch->location().row() : -1;
}

int PatchControlItem::column() const
{
    return m_patch ? m_patch->location().column() : -1;
}

void PatchControlItem::cellColors(QColor& first, QColor& second, bool& split) const
{
    first = Qt::white;
    second = Qt::white;
    split = false;
    if (!m_patch)
        return;
    KvCT::MeasuredColorValue* measured = nullptr;
    const bool found =
        m_patch->findMeasuredColorValue(KvCT::ColorTypeList(KvCT::ColorValue::spectralAndLabColorSpaces()), measured) &&
        measured;
    KvCT::ColorValue* value = nullptr;
    // A measurement fills the whole cell in measured-only mode and otherwise takes the second half
    // beside the target. Without one, the target fills the cell in either mode. A colour that
    // cannot be read stays white.
    if (found && m_measuredOnly) {
        if (measured->colorValueByIndex(0, value) && value)
            first = value->displayRGB(-1);
    }
    if (!found || !m_measuredOnly) {
        if (m_patch->targetColor(value) && value)
            first = value->displayRGB(-1);
    }
    if (found && !m_measuredOnly) {
        split = true;
        if (measured->colorValueByIndex(0, value) && value)
            second = value->displayRGB(-1);
    }
}

void PatchControlItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    // Qt does not support exceptions that leave its event handling, so they end here in the log.
    try {
        QColor first, second;
        bool split = false;
        cellColors(first, second, split);
        painter->setPen(cellPen());
        painter->setBrush(first);
        if (split) {
            painter->drawPolygon(m_targetTriangle);
            painter->setBrush(second);
            painter->drawPolygon(m_measuredTriangle);
        } else {
            painter->drawRect(boundingRect());
        }
    } catch (const Exception& e) {
        logError(LOG_HERE, QString::fromUtf8(e.what()));
    } catch (...) {
        logError(LOG_HERE, QStringLiteral("Unknown exception in PatchControlItem::paint()"));
    }
}

void PatchControlItem::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    event->accept();
}

void PatchControlItem::mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event)
{
    if (m_patch)
        m_patch->showPatchViewerDialog();
    event->accept();
}
