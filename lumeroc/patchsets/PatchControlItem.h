#pragma once

#include <QGraphicsItem>
#include <QPolygonF>

namespace KvCT {
class Patch;
}

// One cell of a test-chart page in the patch grid: the patch's target colour, its measurement, or
// both split along the diagonal (target upper left, measurement lower right). A double-click opens
// the patch viewer. The patch is not owned.
class PatchControlItem : public QGraphicsItem
{
public:
    enum { Type = UserType + 101 };

    PatchControlItem(KvCT::Patch* patch, int width, int height);
    ~PatchControlItem() override;

    int type() const override { return Type; }
    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    void setMeasuredOnly(bool measuredOnly) { m_measuredOnly = measuredOnly; }
    bool measuredOnly() const { return m_measuredOnly; }
    // 0-based row and column of the patch's location.
    int row() const;
    int column() const;
    KvCT::Patch* patch() const { return m_patch; }
    // The colours paint uses: the upper-left half, the lower-right half, and whether the cell is
    // split (a measured patch on a chart with targets).
    void cellColors(QColor& first, QColor& second, bool& split) const;

protected:
    // The press is accepted: an item that ignores it never gets the double-click, Qt turning the
    // second click into a press on the next item instead.
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event) override;

private:
    KvCT::Patch* m_patch;
    int m_width;
    int m_height;
    QPolygonF m_targetTriangle;
    QPolygonF m_measuredTriangle;
    bool m_measuredOnly = false;
};
