#pragma once

#include <QColor>
#include <QPixmap>
#include <QPolygon>
#include <QWidget>

// One chevron-shaped patch of a chart strip: pointed at the top, notched at the bottom, so that the
// next patch of a column, one patch height lower, fits its tip into this one's notch.
class PatchWidget : public QWidget
{
public:
    PatchWidget(int width, int height, int tip, QWidget* parent = nullptr);

    void setColor(const QColor& color) { m_color = color; }
    void setState(int state) { m_state = state; }
    QColor color() const { return m_color; }
    // The outline filled by paintEvent.
    QPolygon outline() const;

    void drawStateImage(QPainter* painter);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_width;
    int m_height;
    int m_tip;
    QColor m_color;
    int m_state = 0;
    QPixmap m_stateImage2;
    QPixmap m_stateImage1;
};
