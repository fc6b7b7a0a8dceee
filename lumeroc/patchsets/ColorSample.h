#pragma once

#include "Patch.h"

#include <QColor>
#include <QGraphicsItem>
#include <QPen>
#include <QPolygonF>

class QGraphicsView;

// One patch drawn as a square of `size` scene units: its target colour, or target and measurement as
// two triangles (upper left the target, lower right the first XYZ, Lab or spectral measurement).
// Display modes: 0 target and measurement, 1 target only, 2 measurement (else target), any other
// value white. The sample draws its own copy of the patch.
class ColorSample : public QGraphicsItem
{
public:
    ColorSample(const KvCT::Patch& patch, int size, QGraphicsView* view);
    ~ColorSample() override;

    KvCT::Patch& patch() { return m_patch; }
    void setPenWidth(double width);
    void setPenColor(const QColor& color);
    void setRoundedCorners(bool rounded) { m_roundedCorners = rounded; }
    void setDisplayMode(int mode) { m_displayMode = mode; }
    int displayMode() const { return m_displayMode; }
    void setHighlighted(bool highlighted) { m_highlighted = highlighted; }
    void setDimWhenNotHighlighted(bool dim) { m_dimWhenNotHighlighted = dim; }

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    // The two colours painted (second only valid with split); for tests and pages that export them.
    void paintColors(QColor& main, QColor& second, bool& split) const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event) override;

private:
    KvCT::Patch m_patch;
    int m_size;
    bool m_highlighted = false;
    bool m_dimWhenNotHighlighted = false;
    double m_penWidth = 5.0;
    QColor m_penColor = Qt::black;
    bool m_roundedCorners = true;
    QPen m_pen;
    QPolygonF m_first;
    QPolygonF m_second;
    int m_displayMode = 0;
};
