#pragma once

#include <QFont>
#include <QGraphicsItem>
#include <QPixmap>
#include <QString>

// The positioning picture that the scanning-table chart scene puts beside the corner patch the
// table's arm must be moved to, with a large instruction text beside it: to the left of the picture
// for side 1 (right aligned), to the right of it for every other side. The item's bounding
// rectangle covers the picture and the text, so the scene repaints both; the scene may give the
// text the room it has on that side, and the text is made smaller to fit it.
class KeltIndicatorItem : public QGraphicsItem
{
public:
    KeltIndicatorItem(const QPixmap& picture, const QString& text, int side);

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    const QPixmap& picture() const { return m_picture; }
    QString text() const { return m_text; }
    int side() const { return m_side; }
    // The picture's rectangle in item coordinates (where the item is positioned by).
    QRectF pictureRect() const;
    // Where the text is drawn in item coordinates: the picture's size (or the text's, when larger),
    // 50 below the origin and 350 to the side.
    QRectF textRect() const;
    // The 60-point default font, and the font the text is drawn in: the default, made smaller
    // when the room given for the text is narrower than the text needs.
    static QFont textFont();
    QFont font() const;
    // The width the scene has for the text on its side (0: no limit). A scene narrower than the
    // large text would otherwise cut it off at its edge.
    void setTextRoom(double width);
    double textRoom() const { return m_textRoom; }

    // Three cells of the scene plus half a cell: the gap between picture and text.
    static constexpr int kTextOffset = 350;
    static constexpr int kTextDrop = 50;
    static constexpr int kFontPoints = 60;
    static constexpr int kSmallestFontPoints = 12;

private:
    QPixmap m_picture;
    QString m_text;
    int m_side;
    double m_textRoom = 0;
};
