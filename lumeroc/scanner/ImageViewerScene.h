#pragma once

#include <QCursor>
#include <QEvent>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QList>
#include <QPoint>
#include <QPointF>

#include <memory>

class QGraphicsPixmapItem;
class QPixmap;

// The scene of the three scanner image pages. Items are told apart by z value: 0 the image, 1 the
// crop marks and patch grids, 2 the reference rectangle. Clicks on the bare image place crop marks
// (at most four) in the crop modes; four marks announce sgCropPointAdded.
class ImageViewerScene : public QGraphicsScene
{
    Q_OBJECT

public:
    explicit ImageViewerScene(QObject* parent = nullptr);
    ~ImageViewerScene() override;

    // The one scene of the process, made on first use.
    static ImageViewerScene* sharedScene();

    void setImage(const QPixmap& pixmap);
    void removeImage();
    // Image, marks, grids and rectangle removed and deleted.
    void clearScene();
    void addCropMark(const QPointF& position, bool notify);
    bool cropMarkPositions(QList<QPoint>& points) const;
    int cropMarkCount() const;
    bool hasFourCropMarks() const { return cropMarkCount() == 4; }
    void restoreCropMarks();
    // Removes and deletes every item above the image (marks, grids, rectangle).
    void clearCropMarks();
    // 0: the image, clicks place marks; 1: image and rectangle; 2: image, marks and grids, clicks
    // place marks; others: the image only.
    void setViewMode(int mode);
    int viewMode() const { return m_mode; }
    QRect imageRect() const;
    bool imageContains(const QPointF& position) const;
    // The point moved into the image (the nearest pixel of it); the point itself without image.
    QPointF clampToImage(const QPointF& position) const;
    void addRectangle(const QPoint& position);
    void removeRectangle();
    QGraphicsItem* rectangleItem() const { return m_rectangle; }

    void setCrossCursor();
    void setArrowCursor();
    void setMoveCursor();
    void setCropMarkCursor(const QCursor& cursor);

signals:
    void sgCropPointAdded();

protected:
    void keyReleaseEvent(QKeyEvent* event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;

private:
    bool clicksPlaceMarks() const { return m_mode == 0 || m_mode == 2; }

    QGraphicsPixmapItem* m_image = nullptr;
    QCursor m_moveCursor;
    class CropMarkCreator* m_creator = nullptr;
    QGraphicsItem* m_rectangle = nullptr;
    int m_mode = -1;
};

// A movable item on the image scene: the scene follows its drag (dragged) once the item has moved.
class DraggedImageItem : public QGraphicsItem
{
protected:
    DraggedImageItem(QGraphicsScene* scene, QGraphicsItem* parent);
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    // Called only while the item is on an ImageViewerScene.
    virtual void dragged(ImageViewerScene& scene, QGraphicsSceneMouseEvent* event) = 0;

private:
    QGraphicsScene* m_scene;
};

// One crop mark: an L-shaped corner symbol whose arms point away from the target's inside; its
// position is the crop point. Dragged, it snaps to the pointer and stays on the image.
class CropMarkItem : public DraggedImageItem
{
public:
    enum { Type = UserType + 1 };
    CropMarkItem(QGraphicsScene* scene, int corner, QGraphicsItem* parent = nullptr);
    int type() const override { return Type; }
    int corner() const { return m_corner; }
    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    void dragged(ImageViewerScene& scene, QGraphicsSceneMouseEvent* event) override;

    int m_corner;
};

// A request to create a crop mark on the GUI thread, carrying copies of its data.
class AddCropMarkEvent : public QEvent
{
public:
    static constexpr QEvent::Type kType = static_cast<QEvent::Type>(QEvent::User + 5);
    struct Request;
    explicit AddCropMarkEvent(std::shared_ptr<Request> request);
    const std::shared_ptr<Request>& request() const { return m_request; }

private:
    std::shared_ptr<Request> m_request;
};

// Creates crop marks on the GUI thread; a call from another thread posts the request and waits
// for it a bounded time.
class CropMarkCreator : public QObject
{
    Q_OBJECT

public:
    explicit CropMarkCreator(QObject* parent = nullptr);
    // The new mark, or null when another thread's request was not served in time (then the mark,
    // should it still come, is discarded).
    QGraphicsItem* createCropMark(QGraphicsScene* scene, int z, const QPointF& position, const QCursor& cursor);
    static int cornerFor(const QPointF& position, int width, int height);
    // How long a request from another thread waits for the GUI thread (kWaitMilliseconds unless set).
    static constexpr int kWaitMilliseconds = 5000;
    void setWaitMilliseconds(int milliseconds) { m_waitMilliseconds = milliseconds; }

protected:
    bool event(QEvent* event) override;

private:
    static QGraphicsItem* makeMark(QGraphicsScene* scene, int z, const QPointF& position, const QCursor& cursor);

    int m_waitMilliseconds = kWaitMilliseconds;
};

// The sample outlines of the patches: four corners a patch (top-left, top-right, bottom-left,
// bottom-right).
class GridItem : public QGraphicsItem
{
public:
    explicit GridItem(QGraphicsItem* parent = nullptr);
    void setPoints(const QList<QPoint>& points);
    const QList<QPoint>& points() const { return m_points; }
    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    QList<QPoint> m_points;
};

// The yellow rectangle of the reference page, movable.
class RectangleItem : public DraggedImageItem
{
public:
    explicit RectangleItem(QGraphicsScene* scene, QGraphicsItem* parent = nullptr);
    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    void dragged(ImageViewerScene& scene, QGraphicsSceneMouseEvent* event) override;
};

// The view of the image pages, zoomed in steps of 5 % by a slider (-24 to +24; 0 is fitted).
class ScanTargetGraphicsView : public QGraphicsView
{
    Q_OBJECT

public:
    explicit ScanTargetGraphicsView(QWidget* parent = nullptr);
    bool zoomBy(int steps);
    void setZoomStep(int step) { m_zoomStep = step; }
    int zoomStep() const { return m_zoomStep; }
    static constexpr int kZoomLimit = 24;

signals:
    void sgResizeImage();

public slots:
    void onSliderValueChanged(int value);

private:
    int m_zoomStep = 0;
};
