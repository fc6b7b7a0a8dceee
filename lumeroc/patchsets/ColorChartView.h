#pragma once

#include <QGraphicsView>

// A view of a ColorChart; Shift turns rubber-band selection on.
class ColorChartView : public QGraphicsView
{
    Q_OBJECT

public:
    explicit ColorChartView(QWidget* parent);
    ~ColorChartView() override;

signals:
    void sgRedraw();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void drawBackground(QPainter* painter, const QRectF& rect) override;
};
