#pragma once

#include <QGraphicsView>

// A view of a ColorChart; Shift turns rubber-band selection on. With colour drags on, dragging a
// sample carries its colour to another pane's drop area (ColorMimeData).
class ColorChartView : public QGraphicsView
{
    Q_OBJECT

public:
    explicit ColorChartView(QWidget* parent);
    ~ColorChartView() override;

    void setColorDragEnabled(bool enabled) { m_colorDrag = enabled; }
    bool colorDragEnabled() const { return m_colorDrag; }
    // The drag data for a press at viewPos: the colour of the sample there; null for none.
    class QMimeData* colorDragData(const QPoint& viewPos) const;

signals:
    void sgRedraw();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void drawBackground(QPainter* painter, const QRectF& rect) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    bool m_colorDrag = false;
    QPoint m_pressPos;
    bool m_pressed = false;
};
