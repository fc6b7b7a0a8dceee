#pragma once

#include "PatchGridScene.h"

#include <QPoint>

class KeltIndicatorItem;
class QGraphicsRectItem;

// The chart scene of the scanning-table pages: the chart page as the base draws it, plus what the
// user needs while recording a page's three corners: a half-transparent white veil over the patch
// grid and, for each corner, a positioning picture with its instruction next to the corner patch.
// The targeting items are made anew with every page drawing (the page clears the scene first);
// before the first drawing the targeting operations do nothing.
class KeltPatchGridScene : public PatchGridScene
{
public:
    KeltPatchGridScene();
    ~KeltPatchGridScene() override;

    void drawPage(MeasurementPatchSource* model, int page) override;

    void targetTopLeft();
    void targetBottomLeft();
    void targetBottomRight();
    void hideTargets();
    // Puts a corner's picture at the cell of (row, column), counted from 1 (corner 0 top left, 2
    // bottom left, 1 bottom right); a last row one cell short takes its last cell, the picture
    // pointing past it at the bare cell, and a cell with no patch on either side its place in the
    // grid.
    void placeIndicator(int row, int column, int corner);
    // The cell (x the column, y the row, from 1) the shown picture points at: a corner of the grid
    // the table reads the page as (its rows, the columns printed on the page). Null while no
    // picture is shown.
    QPoint targetedCell() const { return m_targetedCell; }

    QGraphicsRectItem* pageVeil() const { return m_pageVeil; }
    KeltIndicatorItem* topLeftHelper() const { return m_topLeft; }
    KeltIndicatorItem* bottomLeftHelper() const { return m_bottomLeft; }
    KeltIndicatorItem* bottomRightHelper() const { return m_bottomRight; }

    // The positioning picture of a corner: the resource when it exists, else one drawn here.
    static QPixmap positioningPicture(int corner);

private:
    void dropStaleItems();
    void showOnly(KeltIndicatorItem* shown, int row, int column, int corner);
    void fitText(KeltIndicatorItem* item);

    QGraphicsRectItem* m_pageVeil = nullptr;
    KeltIndicatorItem* m_topLeft = nullptr;
    KeltIndicatorItem* m_bottomLeft = nullptr;
    KeltIndicatorItem* m_bottomRight = nullptr;
    int m_gridColumns = 0;
    QPoint m_targetedCell;
};
