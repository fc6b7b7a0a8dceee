#pragma once

#include <QColor>
#include <QGraphicsItem>
#include <QString>

// One rectangular patch of an OBC chart scene with a short label: black, 10 px from the left in
// columns 0 and 1, white, 15 px left of the right edge from column 2 on.
class PatchWithLabel : public QGraphicsItem
{
public:
    PatchWithLabel(int width, int height, const QColor& color, const QString& label, int column);

    QString label() const { return m_label; }
    int column() const { return m_column; }
    // Paints the patch without its label from now on; label() still answers the text.
    void hideLabel();
    bool isLabelHidden() const { return m_labelHidden; }

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget = nullptr) override;

private:
    int m_width;
    int m_height;
    QColor m_color;
    QString m_label;
    int m_column;
    bool m_labelHidden = false;
};
