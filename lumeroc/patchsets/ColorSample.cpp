/*
 * Paints one patch as a single square or as two triangles split along the diagonal. The
 * constructor fixes the geometry and prepares the display colours of its own patch copy; each
 * paint then has paintColors choose the colours by display mode and draws the shape that fits.
 * Colours are computed for the screen of the active window.
 */
#include "ColorSample.h"

#include "ColorTypeList.h"
#include "ColorValue.h"
#include "MeasuredColorValue.h"

#include <QApplication>
#include <QCursor>
#include <QGraphicsSceneMouseEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QWindow>

namespace {

int screenForColours()
{
    QWidget* window = QApplication::activeWindow();
    const QList<QScreen*> screens = QGuiApplication::screens();
    // A widget has no window handle until its native window exists; the primary screen is used
    // then. The qMax turns a screen that is not found (-1) into index 0.
    if (window && window->windowHandle())
        return qMax(0, screens.indexOf(window->windowHandle()->screen()));
    return qMax(0, screens.indexOf(QGuiApplication::primaryScreen()));
}

QColor displayColour(KvCT::ColorValue* value)
{
    return value ? value->displayRGB(screenForColours()) : QColor(Qt::white);
}

} // namespace

ColorSample::ColorSample(const KvCT::Patch& patch, int size, QGraphicsView*) : m_patch(patch), m_size(size)
{
    m_pen.setColor(m_penColor);
    m_pen.setWidth(5);
    // Both triangles share the edge from lower left to upper right. For size 100 this one has the
    // corners (0,0), (0,100) and (100,0).
    m_first << QPointF(0, 0) << QPointF(0, size) << QPointF(size, 0);
    m_second << QPointF(0, size) << QPointF(size, 0) << QPointF(size, size);
    m_patch.prepareDisplayColors();
    setFlags(ItemIsSelectable | ItemIsFocusable);
    setCursor(Qt::ArrowCursor);
}

ColorSample::~ColorSample() = default;

void ColorSample::setPenWidth(double width)
{
    m_penWidth = width;
    // The pen takes whole units, so a width of 2.7 draws as 2.
    m_pen.setWidth(int(width));
}

void ColorSample::setPenColor(const QColor& color)
{
    m_penColor = color;
    m_pen.setColor(color);
}

QRectF ColorSample::boundingRect() const
{
    // Half of the pen's stroke lies outside the square, so the margin of 5 covers pen widths up to
    // 10.
    return QRectF(-5, -5, m_size + 10, m_size + 10);
}

void ColorSample::paintColors(QColor& main, QColor& second, bool& split) const
{
    main = Qt::white;
    second = Qt::white;
    split = false;
    KvCT::ColorValue* target = nullptr;
    const bool hasTarget = m_patch.targetColor(target) && target;
    KvCT::MeasuredColorValue* measured = nullptr;
    const bool hasMeasurement =
        m_patch.findMeasuredColorValue(KvCT::ColorTypeList({KV_CS_SPECTRAL, KV_CS_XYZ, KV_CS_LAB}), measured) && measured;
    KvCT::ColorValue* first = nullptr;
    bool measuredValue = hasMeasurement && measured->colorValueByIndex(0, first) && first;
    // An emissive reading's spectrum or XYZ is a radiance, not a reflectance: painted as one it
    // shows black. Its display-relative Lab (kept beside it once converted) is what it looks like.
    KvCT::ColorValue* lab = nullptr;
    if (hasMeasurement && measured->measurementCondition() == 5 && measured->colorValue(KV_CS_LAB, lab) && lab) {
        first = lab;
        measuredValue = true;
    }
    switch (m_displayMode) {
    case 0:
        if (hasTarget)
            main = displayColour(target);
        if (hasMeasurement) {
            // Set even when the measurement gives no colour value, in which case the lower right
            // triangle stays white.
            split = true;
            if (measuredValue)
                second = displayColour(first);
        }
        break;
    case 1:
        if (hasTarget)
            main = displayColour(target);
        break;
    case 2:
        // The target is a fallback for a missing measurement only; a measurement without a usable
        // value paints white.
        if (hasMeasurement)
            main = measuredValue ? displayColour(first) : QColor(Qt::white);
        else if (hasTarget)
            main = displayColour(target);
        break;
    default:
        break;
    }
}

void ColorSample::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    painter->setOpacity(m_dimWhenNotHighlighted && !m_highlighted ? 0.1 : 1.0);
    QColor main, second;
    bool split = false;
    paintColors(main, second, split);
    painter->setPen(m_pen);
    painter->setBrush(QBrush(main));
    if (split) {
        painter->drawPolygon(m_first, Qt::OddEvenFill);
        painter->setBrush(QBrush(second));
        painter->drawPolygon(m_second, Qt::OddEvenFill);
    } else if (m_roundedCorners) {
        // Rounding applies to unsplit squares only. The radius is 10 percent of half the side, so
        // 125 units for a cell of 2500.
        painter->drawRoundedRect(QRectF(0, 0, m_size, m_size), 10, 10, Qt::RelativeSize);
    } else {
        painter->drawRect(QRectF(0, 0, m_size, m_size));
    }
}

void ColorSample::keyPressEvent(QKeyEvent* event)
{
    // Accepting the key keeps it from ColorChartView, which starts rubber-band selection only on
    // unaccepted events.
    event->accept();
}

void ColorSample::mouseDoubleClickEvent(QGraphicsSceneMouseEvent*)
{
    if (m_patch.index() >= 0)
        m_patch.showPatchViewerDialog();
}
