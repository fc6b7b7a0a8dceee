#pragma once

#include "PatchList.h"

#include <QGraphicsItem>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QMetaType>
#include <QObject>
#include <QString>

class PatchWithLabel;

// The column of the OBC grey chart and the grey standard it is matched against.
enum OBCColumnIndex { OBCColumnN8 = 0, OBCColumnN65 = 1, OBCColumnN5 = 2, OBCColumnN35 = 3 };
Q_DECLARE_METATYPE(OBCColumnIndex)

// A pixmap item whose position can be animated (property "pos").
class PixmapItem : public QObject, public QGraphicsPixmapItem
{
    Q_OBJECT
    Q_PROPERTY(QPointF pos READ pos WRITE setPos)

public:
    explicit PixmapItem(const QPixmap& pixmap) : QGraphicsPixmapItem(pixmap) {}
};

// The letter of a grey-chart row beside the patches, with a thin rule under the row (none under "S").
// Position 0 or 1 aligns the text to the left edge, 2 or more to the right edge.
class LabelWithoutPatch : public QGraphicsItem
{
public:
    LabelWithoutPatch(int width, int height, const QString& text, int position);
    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget = nullptr) override;
    QString text() const { return m_text; }
    int position() const { return m_position; }
    // Where paint puts the text's origin, and whether it draws the rule.
    QPoint textOrigin() const;
    bool drawsRule() const { return !m_text.contains(QLatin1Char('S')); }

private:
    int m_width;
    int m_height;
    QString m_text;
    int m_position;
};

// The preview of the OBC grey chart: four columns of 19 rows "A" to "S", the cells in the grey patches'
// target colours, a marker on the row chosen in each column. Clicking a cell marks it and reports its
// letter and column. While there is no grey chart or one is being generated an overlay covers the cells
// (no choice is possible then) and the cells are not read from the patch list.
class OBCTestChartScene : public QGraphicsScene
{
    Q_OBJECT

public:
    explicit OBCTestChartScene(QObject* parent = nullptr);

    virtual void drawChart(const PatchList_t& patches, int state);
    virtual void drawSelectionMarkers(int patchWidth, int patchHeight);
    virtual void drawNotGenerated(int width, int height);
    virtual void drawInProgress(int width, int height);
    virtual void markSelection(QGraphicsItem* item, int column);
    virtual void drawMessage(int x, int y, int width, int height, const QString& text);

    bool selectLetter(const QString& letter, int column);
    QString selectedLetter(int column) const { return column >= 0 && column < 4 ? m_selected[column] : QString(); }
    PixmapItem* marker(int column) const { return column >= 0 && column < 4 ? m_markers[column] : nullptr; }
    // The cell of a letter in a column, null when there is none.
    PatchWithLabel* cell(const QString& letter, int column) const;

signals:
    void sgGrayPatchLetterClicked(const QString& letter, OBCColumnIndex column);

protected:
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
    // Draws the 76 cells with their column offset; hideLetters leaves the letters to side labels.
    void drawCells(const PatchList_t& patches, int state, int left, int patchWidth, int patchHeight, bool hideLetters);
    void drawState(int state, int width, int height, int patchWidth, int patchHeight);
    void forgetMarkers();

    // The scene's size and a cell's for side margins of `sides` pixels in all (4 columns of 19).
    struct Layout
    {
        int width;
        int height;
        int patchWidth;
        int patchHeight;
    };
    // Forgets the markers and paints the white ground of a chart drawn afresh.
    Layout beginChart(int sides);

private:
    PixmapItem* createMarker(const QPixmap& pixmap);

    PixmapItem* m_markers[4] = {nullptr, nullptr, nullptr, nullptr};
    QString m_selected[4];
};

// The grey chart laid out for the second-generation hand-held instruments: the row letters at both
// sides of the cells instead of in them.
class OBCSpectrelGen2TestChartScene : public OBCTestChartScene
{
    Q_OBJECT

public:
    explicit OBCSpectrelGen2TestChartScene(QObject* parent = nullptr) : OBCTestChartScene(parent) {}
    void drawChart(const PatchList_t& patches, int state) override;
};
