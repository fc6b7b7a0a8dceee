/*
 * Shows a target image on which the user places and drags four crop marks, with a patch grid and a
 * movable rectangle above it. Z values sort the items into layers: image 0, marks and grid 1,
 * rectangle 2; view modes, cursors and clearing go by them. A click runs from mousePressEvent
 * through addCropMark to the mark creator, which builds items on the application's thread even
 * when called from another. The release rebuilds the four marks and signals that they are set. The
 * view at the end turns slider values into zoom steps.
 */
#include "ImageViewerScene.h"

#include "Customization.h"
#include "Logger.h"

#include <QCoreApplication>
#include <QGraphicsPixmapItem>
#include <QGraphicsSceneMouseEvent>
#include <QMutex>
#include <QMutexLocker>
#include <QPainter>
#include <QPolygon>
#include <QSemaphore>
#include <QThread>

#include <algorithm>
#include <cmath>

namespace {

void logError(const QMessageLogContext& where, const QString& message)
{
    Logger::instance(Customization::instance()->scannerLogFileName())
        ->error(where, message);
}

// Takes the item off the scene and deletes it; nothing without one.
template <typename Item>
void removeAndDelete(QGraphicsScene* scene, Item*& item)
{
    if (!item)
        return;
    // removeItem hands ownership back to the caller, hence the delete. The pointer is taken by
    // reference so that the scene's member is nulled and a second call does nothing.
    scene->removeItem(item);
    delete item;
    item = nullptr;
}

} // namespace

// ---- ImageViewerScene ---------------------------------------------------------------------------

ImageViewerScene::ImageViewerScene(QObject* parent)
    : QGraphicsScene(parent)
    , m_moveCursor(Qt::SizeAllCursor)
    , m_creator(new CropMarkCreator(this))
{
}

ImageViewerScene::~ImageViewerScene()
{
    removeRectangle();
    removeImage();
}

ImageViewerScene* ImageViewerScene::sharedScene()
{
    // Created on the first call and kept for the rest of the process, so callers may hold the
    // pointer.
    static ImageViewerScene* scene = new ImageViewerScene;
    return scene;
}

void ImageViewerScene::setImage(const QPixmap& pixmap)
{
    removeImage();
    m_image = new QGraphicsPixmapItem;
    // The whole rectangle counts as the image's shape, so a click on a transparent pixel still
    // hits it.
    m_image->setShapeMode(QGraphicsPixmapItem::BoundingRectShape);
    m_image->setTransformationMode(Qt::SmoothTransformation);
    m_image->setPixmap(pixmap);
    m_image->setAcceptDrops(true);
    setCrossCursor();
    m_image->setZValue(0);
    // At the origin, scene coordinates equal image pixels. imageContains, clampToImage and the
    // crop positions all rely on this.
    m_image->setPos(0, 0);
    addItem(m_image);
}

void ImageViewerScene::removeImage()
{
    removeAndDelete(this, m_image);
}

void ImageViewerScene::clearScene()
{
    removeImage();
    clearCropMarks();
    removeRectangle();
    // clear() deletes whatever items are left. It comes last, as the image and rectangle pointers
    // must be nulled first or they would dangle.
    clear();
}

int ImageViewerScene::cropMarkCount() const
{
    int count = 0;
    // Marks are counted by type, since a grid shares their z value.
    for (QGraphicsItem* item : items())
        if (item->type() == CropMarkItem::Type)
            ++count;
    return count;
}

void ImageViewerScene::addCropMark(const QPointF& position, bool notify)
{
    // Four marks frame a target: a fifth is never added, whatever else the scene holds.
    if (cropMarkCount() < 4) {
        QGraphicsItem* mark = m_creator->createCropMark(this, 1, clampToImage(position), m_moveCursor);
        if (mark && !views().isEmpty()) {
            // The mark keeps its size on screen at the view's zoom of this moment.
            const double s = views().first()->transform().inverted().m11();
            mark->setScale(s);
            mark->update();
        }
    }
    // Tested outside the branch above, so a notifying call made when four marks already stand
    // emits the signal too.
    if (hasFourCropMarks()) {
        setArrowCursor();
        if (notify)
            emit sgCropPointAdded();
    }
}

bool ImageViewerScene::cropMarkPositions(QList<QPoint>& points) const
{
    // Points are appended to what the list holds, so it must come in empty for the count of four
    // to be right. Positions are cut to whole pixels.
    for (QGraphicsItem* item : items(Qt::DescendingOrder))
        if (item->type() == CropMarkItem::Type)
            points.append(QPoint(static_cast<int>(item->scenePos().x()), static_cast<int>(item->scenePos().y())));
    return points.size() == 4;
}

// Replaces the four marks by new ones at the same whole pixels. A mark's corner shape is chosen at
// creation, so this is how a mark dragged to another part of the image gets the matching shape;
// its scale is also fitted to the current zoom. No signal is sent from here.
void ImageViewerScene::restoreCropMarks()
{
    if (!hasFourCropMarks())
        return;
    QList<QPoint> points;
    if (!cropMarkPositions(points))
        return;
    // The positions must be read before this call, which deletes the marks.
    clearCropMarks();
    for (const QPoint& point : points)
        addCropMark(QPointF(point), false);
}

void ImageViewerScene::clearCropMarks()
{
    const QList<QGraphicsItem*> all = items();
    for (int i = all.size() - 1; i >= 0; --i) {
        // Selection is by z value, not type, so a grid and the rectangle are deleted along with
        // the marks.
        QGraphicsItem* item = all[i];
        // Children go with their parents.
        if (item->zValue() > 0 && !item->parentItem()) {
            // The rectangle is tracked by a member, which would otherwise point to a deleted item.
            if (item == m_rectangle)
                m_rectangle = nullptr;
            removeItem(item);
            delete item;
        }
    }
    setCrossCursor();
}

// Mode 1 shows the image with the rectangle layer, mode 2 the image with marks and grid, and other
// modes the image alone. Items added later are not touched until the next call.
void ImageViewerScene::setViewMode(int mode)
{
    m_mode = mode;
    for (QGraphicsItem* item : items()) {
        const int z = static_cast<int>(item->zValue());
        bool visible = z == 0;
        if (mode == 1)
            visible = z == 0 || z == 2;
        else if (mode == 2)
            visible = z == 0 || z == 1;
        item->setVisible(visible);
    }
}

QRect ImageViewerScene::imageRect() const
{
    return m_image ? m_image->pixmap().rect() : QRect();
}

bool ImageViewerScene::imageContains(const QPointF& position) const
{
    return m_image && m_image->contains(position);
}

QPointF ImageViewerScene::clampToImage(const QPointF& position) const
{
    const QRect r = imageRect();
    // Without an image the upper limit would be below the lower one, which std::clamp does not
    // allow.
    if (r.isEmpty())
        return position;
    // The last pixel is one less than the size: in an image 800 wide, x = 805 becomes 799 and x =
    // -5 becomes 0.
    return QPointF(std::clamp(position.x(), 0.0, double(r.width() - 1)),
                   std::clamp(position.y(), 0.0, double(r.height() - 1)));
}

void ImageViewerScene::addRectangle(const QPoint& position)
{
    // The scene keeps one rectangle at most; a new one replaces it.
    removeRectangle();
    auto* rectangle = new RectangleItem(this);
    rectangle->setZValue(2);
    rectangle->setPos(position);
    addItem(rectangle);
    m_rectangle = rectangle;
}

void ImageViewerScene::removeRectangle()
{
    removeAndDelete(this, m_rectangle);
}

void ImageViewerScene::setCrossCursor()
{
    if (m_image)
        m_image->setCursor(Qt::CrossCursor);
}

void ImageViewerScene::setArrowCursor()
{
    if (!m_image)
        return;
    m_image->setCursor(Qt::ArrowCursor);
    setCropMarkCursor(QCursor(Qt::ArrowCursor));
}

void ImageViewerScene::setMoveCursor()
{
    if (!m_image)
        return;
    m_image->setCursor(m_moveCursor);
    setCropMarkCursor(m_moveCursor);
}

void ImageViewerScene::setCropMarkCursor(const QCursor& cursor)
{
    // Every item of layer 1 gets the cursor, a grid included.
    for (QGraphicsItem* item : items())
        if (item->zValue() == 1)
            item->setCursor(cursor);
}

void ImageViewerScene::keyReleaseEvent(QKeyEvent* event)
{
    // Once four marks stand there is nothing left to place, so the pointer offers moving instead
    // of the cross.
    if (hasFourCropMarks())
        setMoveCursor();
    else
        setCrossCursor();
    QGraphicsScene::keyReleaseEvent(event);
}

void ImageViewerScene::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    if (!clicksPlaceMarks()) {
        QGraphicsScene::mousePressEvent(event);
        return;
    }
    const QPointF p = event->scenePos();
    QGraphicsItem* item = itemAt(p, QTransform());
    // A mark is placed when nothing but the image lies under the pointer; a press on an existing
    // mark must not add another on top.
    if (m_image && (!item || item == m_image) && imageContains(p)) {
        addCropMark(p, true);
        // The base handler still gets the press, so that the item under the pointer, such as a
        // mark just added, can be grabbed and dragged.
        QGraphicsScene::mousePressEvent(event);
        return;
    }
    logError(LOG_HERE, QStringLiteral("Point (%1, %2) not added.").arg(p.x(), 0, 'g').arg(p.y(), 0, 'g'));
    QGraphicsScene::mousePressEvent(event);
}

void ImageViewerScene::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    if (!clicksPlaceMarks())
        return;
    // The base release handler is not called here, so the item under the pointer gives up the
    // mouse explicitly, before the marks are rebuilt.
    if (QGraphicsItem* item = itemAt(event->scenePos(), QTransform()))
        item->ungrabMouse();
    if (hasFourCropMarks()) {
        // The rebuild is silent, so the signal below is the one for this release. It also tells
        // listeners about a mark that was merely dragged.
        restoreCropMarks();
        emit sgCropPointAdded();
    }
}

// ---- CropMarkItem --------------------------------------------------------------------------------

DraggedImageItem::DraggedImageItem(QGraphicsScene* scene, QGraphicsItem* parent)
    : QGraphicsItem(parent)
    , m_scene(scene)
{
    setFlag(QGraphicsItem::ItemIsMovable);
}

void DraggedImageItem::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    // The base class moves the item first; dragged() then corrects or repaints from the new
    // position. With a scene of another type the plain move stands.
    QGraphicsItem::mouseMoveEvent(event);
    if (auto* scene = qobject_cast<ImageViewerScene*>(m_scene))
        dragged(*scene, event);
}

CropMarkItem::CropMarkItem(QGraphicsScene* scene, int corner, QGraphicsItem* parent)
    : DraggedImageItem(scene, parent)
    , m_corner(corner)
{
}

QRectF CropMarkItem::boundingRect() const
{
    // Corner codes come from cornerFor: 1 is top right, 2 bottom left, 3 bottom right, anything
    // else top left. The item's origin is the crop point itself, and the box extends outwards from
    // it.
    switch (m_corner) {
    case 1: return QRectF(0, -8, 10, 10);
    case 2: return QRectF(-8, 0, 10, 10);
    case 3: return QRectF(0, 0, 10, 10);
    default: return QRectF(-8, -8, 10, 10);
    }
}

void CropMarkItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(QPen(QBrush(Qt::green), 2.0, Qt::SolidLine, Qt::FlatCap, Qt::BevelJoin));
    painter->setBrush(QBrush(Qt::green));
    const bool right = m_corner == 1 || m_corner == 3;
    const bool bottom = m_corner == 2 || m_corner == 3;
    // The arms point away from the target: corner 1 draws from (-1, 0) to (8, 0) and from (0, 0)
    // up to (0, -8).
    painter->drawLine(QLine(right ? -1 : 1, 0, right ? 8 : -8, 0));
    painter->drawLine(QLine(0, 0, 0, bottom ? 8 : -8));
}

// By now the base class has moved the mark, so pos() may lie off the image: (805, 40) on an image
// 800 wide is pulled back to (799, 40). Marks have no parent, so their position is also their
// scene position.
void CropMarkItem::dragged(ImageViewerScene& scene, QGraphicsSceneMouseEvent* event)
{
    // On the image the corner snaps to the pointer; beyond it the mark stays on the image's edge.
    setPos(scene.imageContains(event->scenePos()) ? event->scenePos() : scene.clampToImage(pos()));
    update(scene.sceneRect());
}

// ---- AddCropMarkEvent and CropMarkCreator --------------------------------------------------------

struct AddCropMarkEvent::Request {
    QGraphicsScene* scene = nullptr;
    int z = 1;
    QPointF position;
    QCursor cursor;
    // Guards result and abandoned, which both threads touch.
    QMutex mutex;
    QGraphicsItem* result = nullptr;
    // Set by the waiting thread when it gives up; the event then makes no mark, as nobody would
    // receive it.
    bool abandoned = false;
    QSemaphore done;
};

AddCropMarkEvent::AddCropMarkEvent(std::shared_ptr<Request> request)
    : QEvent(kType)
    , m_request(std::move(request))
{
}

CropMarkCreator::CropMarkCreator(QObject* parent)
    : QObject(parent)
{
}

int CropMarkCreator::cornerFor(const QPointF& position, int width, int height)
{
    const double x = position.x();
    const double y = position.y();
    // Whole-number thirds: a scene of 800 x 600 gives 266 and 200, so (700, 50) is corner 1 and
    // (100, 500) corner 2. Points in the middle, such as (400, 300), fall through to 0 and are
    // drawn as top left.
    const int w3 = width / 3;
    const int h3 = height / 3;
    if (x > 2 * w3 && y < h3)
        return 1;
    if (x < w3 && y > 2 * h3)
        return 2;
    if (x > 2 * w3 && y > 2 * h3)
        return 3;
    return 0;
}

QGraphicsItem* CropMarkCreator::makeMark(QGraphicsScene* scene, int z, const QPointF& position, const QCursor& cursor)
{
    const int corner = cornerFor(position, static_cast<int>(scene->width()), static_cast<int>(scene->height()));
    auto* mark = new CropMarkItem(scene, corner);
    mark->setZValue(z);
    mark->setPos(position);
    mark->setCursor(cursor);
    // The scene owns the mark from here on; the returned pointer is for further set-up.
    scene->addItem(mark);
    return mark;
}

QGraphicsItem* CropMarkCreator::createCropMark(QGraphicsScene* scene, int z, const QPointF& position,
                                               const QCursor& cursor)
{
    if (!scene)
        return nullptr;
    if (QCoreApplication::instance() && QCoreApplication::instance()->thread() == QThread::currentThread())
        return makeMark(scene, z, position, cursor);
    // Another thread: the request carries copies and is shared with the event, so neither side
    // depends on the other's stack; the wait is bounded.
    auto request = std::make_shared<AddCropMarkEvent::Request>();
    request->scene = scene;
    request->z = z;
    request->position = position;
    request->cursor = cursor;
    // The event queue takes ownership of the event, and the shared request outlives whichever side
    // finishes first.
    QCoreApplication::postEvent(this, new AddCropMarkEvent(request), Qt::NormalEventPriority);
    // The wait comes before the lock: event() needs the mutex to store its result, and holding it
    // here would block the very work being waited for.
    const bool served = request->done.tryAcquire(1, m_waitMilliseconds);
    QMutexLocker lock(&request->mutex);
    // A mark finished between the timeout and the lock is still returned; giving up needs both a
    // timeout and no result.
    if (!served && !request->result) {
        request->abandoned = true;
        logError(LOG_HERE, QStringLiteral("Crop mark not created in time."));
        return nullptr;
    }
    return request->result;
}

bool CropMarkCreator::event(QEvent* event)
{
    if (event->type() != AddCropMarkEvent::kType)
        return QObject::event(event);
    const std::shared_ptr<AddCropMarkEvent::Request>& request = static_cast<AddCropMarkEvent*>(event)->request();
    // Held while the mark is made, so a caller that times out meanwhile blocks on the mutex and
    // then finds the result.
    QMutexLocker lock(&request->mutex);
    if (!request->abandoned)
        request->result = makeMark(request->scene, request->z, request->position, request->cursor);
    request->done.release();
    return true;
}

// ---- GridItem and RectangleItem ------------------------------------------------------------------

GridItem::GridItem(QGraphicsItem* parent)
    : QGraphicsItem(parent)
{
    // Puts the grid in the marks' layer: view mode 2 shows it, and clearCropMarks deletes it.
    setZValue(1);
}

void GridItem::setPoints(const QList<QPoint>& points)
{
    // Must precede the change, as boundingRect is computed from the points and the scene has to
    // learn of the old area first.
    prepareGeometryChange();
    m_points = points;
}

QRectF GridItem::boundingRect() const
{
    if (m_points.isEmpty())
        return QRectF();
    int left = m_points.first().x(), right = left, top = m_points.first().y(), bottom = top;
    // Quads can be tilted, so all points are scanned. Patches without a sample area hold (0, 0)
    // and stretch the box to the origin.
    for (const QPoint& p : m_points) {
        left = std::min(left, p.x());
        right = std::max(right, p.x());
        top = std::min(top, p.y());
        bottom = std::max(bottom, p.y());
    }
    return QRectF(QPointF(left, top), QPointF(right, bottom));
}

void GridItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(QPen(Qt::green, 1, Qt::SolidLine));
    painter->setBrush(Qt::NoBrush);
    for (int i = 0; i + 3 < m_points.size(); i += 4) {
        // Points come in Z order, and the last two are exchanged to walk round the outline;
        // otherwise the sides would cross. An incomplete group at the end is not drawn.
        const QPolygon quad({m_points[i], m_points[i + 1], m_points[i + 3], m_points[i + 2]});
        painter->drawPolygon(quad, Qt::OddEvenFill);
    }
}

RectangleItem::RectangleItem(QGraphicsScene* scene, QGraphicsItem* parent)
    : DraggedImageItem(scene, parent)
{
}

QRectF RectangleItem::boundingRect() const
{
    return QRectF(0, 0, 300, 100);
}

void RectangleItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(QPen(QBrush(Qt::yellow), 4.0, Qt::SolidLine, Qt::FlatCap, Qt::BevelJoin));
    painter->setBrush(QBrush(Qt::transparent));
    painter->drawRect(QRectF(0, 0, 300, 100));
}

void RectangleItem::dragged(ImageViewerScene& scene, QGraphicsSceneMouseEvent* event)
{
    // Unlike a crop mark, the rectangle is not held to the image; this just asks for a repaint
    // from the pointer on.
    if (scene.imageContains(event->scenePos()))
        scene.update(QRectF(event->scenePos().x(), event->scenePos().y(), 600, 200));
}

// ---- ScanTargetGraphicsView ----------------------------------------------------------------------

ScanTargetGraphicsView::ScanTargetGraphicsView(QWidget* parent)
    : QGraphicsView(parent)
{
    setAcceptDrops(true);
}

void ScanTargetGraphicsView::onSliderValueChanged(int value)
{
    // Going from 3 to 5 zooms by two steps. The stored step is updated afterwards, because zoomBy
    // tests the old one.
    zoomBy(value - m_zoomStep);
    m_zoomStep = value;
}

// Scales by 1.05 per step and returns whether it did. The limit is checked once against the stored
// step, so a call that starts below it applies all its steps, and at one limit the opposite
// direction still works.
bool ScanTargetGraphicsView::zoomBy(int steps)
{
    if (m_zoomStep == 0)
        emit sgResizeImage();
    if (steps > 0 && m_zoomStep < kZoomLimit) {
        for (int i = 0; i < steps; ++i)
            scale(1.05, 1.05);
        return true;
    }
    if (steps < 0 && m_zoomStep > -kZoomLimit) {
        // The reciprocal factor undoes zooming in: three steps up and three down return to the
        // starting scale, apart from rounding.
        for (int i = 0; i < -steps; ++i)
            scale(1.0 / 1.05, 1.0 / 1.05);
        return true;
    }
    return false;
}
