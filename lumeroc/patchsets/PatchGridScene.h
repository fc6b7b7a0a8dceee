#pragma once

#include "PatchGridSources.h"

#include <QGraphicsScene>
#include <QList>
#include <QPointer>
#include <QRectF>

#include <functional>

class QAbstractItemModel;
class QGraphicsPixmapItem;
class QGraphicsSceneMouseEvent;
class QVariantAnimation;
class PatchControlItem;

// The scene on which patches are drawn as a grid of cells, in two ways:
// - chart measurement (drawPage): one PatchControlItem of cellWidth x cellHeight per patch of a
//   page, with a frame over the cells that marks where the instrument reads next: one row (frame
//   mode 0), a pair of rows (1), one column (2) or one patch (3, "spot"). The scene keeps this
//   reading position (1-based row and column, -1 unset), moves it on after each reading, lets a
//   click pick a patch and announces every change with sgColorSelected.
// - data compare (drawPatches): one PatchCompareItem of 25 x 25 per row of the compare source,
//   placed by the patches' chart locations or as a plain grid; hovering reports the patch under the
//   mouse and the annotation frames follow the source (onModelAnnotationsChanged).
// The scene owns its items, never the sources it reads.
class PatchGridScene : public QGraphicsScene
{
    Q_OBJECT

public:
    explicit PatchGridScene(QObject* parent = nullptr);
    ~PatchGridScene() override;

    // Adds the cells and frames of one chart page (the caller has cleared the scene) and restores
    // the selection on the new page where it can.
    virtual void drawPage(MeasurementPatchSource* model, int page);
    // Replaces the scene's content by the compare grid of model's rows and writes its width and
    // height into extent. layout: 0 by location over the pages, 1 by the control wedge's locations
    // in printer QA (else a grid by rows), 2 a grid by rows of lineLength, 3 a grid by columns of
    // lineLength. A source without rows leaves the scene as it was and extent 0 x 0.
    void drawPatches(const PatchList_t& patches, MeasurementDetailSource* model, DataSetSource* dataSets,
                     int columnCount, int layout, int lineLength, QRectF& extent);
    // The control-wedge chart that layout 1 places by in printer QA; not owned.
    void setControlWedgeSource(const ControlWedgeSource* source) { m_wedge = source; }

    void setFrameMode(const int& mode);
    int frameMode() const { return m_frameMode; }
    void redrawSelection();
    void ensureSelection();
    void advanceSelection();
    void clearSelection();
    bool hasSelection() const;
    int selectedRow() const { return m_selectedRow; }
    int selectedColumn() const { return m_selectedColumn; }
    void setClickSelects(bool on) { m_clickSelects = on; }
    bool clickSelects() const { return m_clickSelects; }
    void setCellSize(int width, int height);
    int rows() const { return m_rows; }
    int columns() const { return m_columns; }
    void clearPatchItems();
    // True while a frame glides to a new place.
    bool isGliding() const { return !m_glide.isNull(); }

    // The frame of a mode (0 row, 1 row pair, 2 column, other spot); null while it is missing.
    QGraphicsPixmapItem* frame(int mode) const;
    // The cells of the scene, in the order they were added.
    QList<PatchControlItem*> controlItems() const;

    virtual void handleMouseHover(QGraphicsSceneMouseEvent* event);

signals:
    void sgColorSelected(int rowIndex, int columnIndex);
    void sgPatchMouseHover(const QAbstractItemModel* m, int row);
    void sgPatchMouseExit();

public slots:
    void onModelAnnotationsChanged();

protected:
    bool event(QEvent* e) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event) override;

private:
    bool computePageRects(const PatchList_t& patches, bool onePage);
    // The first cell (in the order of controlItems) for which matches holds; null when none does.
    PatchControlItem* firstCell(const std::function<bool(const PatchControlItem&)>& matches) const;
    void selectRow(int row);
    void selectColumn(int column);
    bool selectCell(int row, int column);
    void moveFrameTo(PatchControlItem* cell);
    QGraphicsPixmapItem* makeFrame(const QPixmap& picture, int width, int height, QGraphicsPixmapItem** slot);
    PatchControlItem* cellAt(const QPointF& scenePos) const;
    void selectClicked(PatchControlItem* cell);

    int m_rows = -1;
    int m_columns = -1;
    QGraphicsPixmapItem* m_rowFrame = nullptr;
    QGraphicsPixmapItem* m_columnFrame = nullptr;
    QGraphicsPixmapItem* m_spotFrame = nullptr;
    QGraphicsPixmapItem* m_rowPairFrame = nullptr;
    int m_frameMode = 0;
    bool m_clickSelects = false;
    int m_cellWidth = 100;
    int m_cellHeight = 100;
    int m_selectedColumn = -1;
    int m_selectedRow = -1;
    QList<QRectF> m_pageRects;
    const ControlWedgeSource* m_wedge = nullptr;
    QPointer<QVariantAnimation> m_glide;
};
