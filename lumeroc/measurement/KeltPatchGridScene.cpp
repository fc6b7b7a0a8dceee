#include "KeltPatchGridScene.h"

#include <algorithm>

#include "KeltIndicatorItem.h"
#include "MeasurementModel.h"
#include "PatchControlItem.h"
#include "Utilities.h"

#include <QCoreApplication>
#include <QGraphicsRectItem>
#include <QPainter>
#include <QPainterPath>
#include <QPen>

namespace {

const char* const kPictures[3] = {
    ":/oxelg2style/Devices/Kelt-Positioning-helper-topleft-8x.png",
    ":/oxelg2style/Devices/Kelt-Positioning-helper-bottomright-8x.png",
    ":/oxelg2style/Devices/Kelt-Positioning-helper-bottomleft-8x.png",
};

// The cell size and the grid's offset of the base scene.
constexpr int kCell = 100;
constexpr int kOffset = 90;

} // namespace

KeltPatchGridScene::KeltPatchGridScene()
    : PatchGridScene(nullptr)
{
}

KeltPatchGridScene::~KeltPatchGridScene() = default;

QPixmap KeltPatchGridScene::positioningPicture(int corner)
{
    if (corner < 0 || corner > 2)
        return QPixmap();
    QPixmap stored(QString::fromLatin1(kPictures[corner]));
    if (!stored.isNull())
        return stored;
    // The arm's head with its cross hair over the corner cell's centre, drawn at the size and
    // with the cell where the scene's offsets put it: (100, 170) for the top-left picture,
    // (100, 360) for the bottom-left one and (220, 360) for the bottom-right one, in a picture of
    // 320 x 440 scene units.
    QPixmap picture(320, 440);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF centre = corner == 0 ? QPointF(100, 170) : corner == 2 ? QPointF(100, 360) : QPointF(220, 360);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 40, 40, 210));
    p.drawRoundedRect(QRectF(centre.x() - 70, centre.y() - 165, 140, 110), 18, 18);   // the arm's head
    p.setBrush(QColor(40, 40, 40, 120));
    p.drawRect(QRectF(centre.x() - 20, centre.y() - 60, 40, 20));
    p.setBrush(QColor(255, 255, 255, 120));
    p.drawEllipse(centre, 46, 46);
    p.setPen(QPen(QColor(200, 20, 20), 6));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(centre, 40, 40);
    p.drawLine(QPointF(centre.x() - 60, centre.y()), QPointF(centre.x() + 60, centre.y()));
    p.drawLine(QPointF(centre.x(), centre.y() - 60), QPointF(centre.x(), centre.y() + 60));
    return picture;
}

void KeltPatchGridScene::drawPage(MeasurementPatchSource* model, int page)
{
    // The page cleared the scene before drawing: the previous targeting items are gone with it.
    m_pageVeil = nullptr;
    m_topLeft = m_bottomLeft = m_bottomRight = nullptr;
    m_targetedCell = QPoint();
    PatchGridScene::drawPage(model, page);
    // The corners are those of the grid the table reads the page as: the page's columns as
    // printed, which a chart laid out down its columns may leave fewer than the record's.
    auto* measurement = dynamic_cast<MeasurementModel*>(model);
    m_gridColumns = measurement ? measurement->tableColumnsOnPage(page) : columns();
    m_pageVeil = new QGraphicsRectItem(kOffset, kOffset, columns() * kCell, rows() * kCell);
    m_pageVeil->setBrush(QBrush(Qt::white, Qt::SolidPattern));
    m_pageVeil->setPen(Qt::NoPen);
    m_pageVeil->setOpacity(0.5);
    m_pageVeil->setZValue(10);
    addItem(m_pageVeil);
    m_pageVeil->hide();
    const QString text = QCoreApplication::translate("PatchGridScene",
                                                     "Target the cross hairs on the Kelt arm\nto this patch and press "
                                                     "the measure\nbutton of the Spectrel device.\n");
    auto make = [&](int corner) {
        auto* item = new KeltIndicatorItem(positioningPicture(corner), text, corner);
        item->setZValue(11);
        addItem(item);
        item->hide();
        return item;
    };
    m_topLeft = make(0);
    m_bottomLeft = make(2);
    m_bottomRight = make(1);
}

void KeltPatchGridScene::dropStaleItems()
{
    // A clear of the scene without a new drawing (the page hidden) deletes the items: only the
    // pointers are compared here, never followed.
    if (m_pageVeil && !items().contains(m_pageVeil)) {
        m_pageVeil = nullptr;
        m_topLeft = m_bottomLeft = m_bottomRight = nullptr;
        m_targetedCell = QPoint();
    }
}

void KeltPatchGridScene::showOnly(KeltIndicatorItem* shown, int row, int column, int corner)
{
    dropStaleItems();
    if (!m_pageVeil || !shown)
        return;   // no page drawn yet
    m_pageVeil->show();
    for (KeltIndicatorItem* item : {m_topLeft, m_bottomLeft, m_bottomRight})
        item->setVisible(item == shown);
    placeIndicator(row, column, corner);
    m_targetedCell = QPoint(column, row);
    Utilities::processEvents();
}

void KeltPatchGridScene::targetTopLeft()
{
    dropStaleItems();
    showOnly(m_topLeft, 1, 1, 0);
}

void KeltPatchGridScene::targetBottomLeft()
{
    dropStaleItems();
    showOnly(m_bottomLeft, rows(), 1, 2);
}

void KeltPatchGridScene::targetBottomRight()
{
    dropStaleItems();
    showOnly(m_bottomRight, rows(), m_gridColumns, 1);
}

void KeltPatchGridScene::hideTargets()
{
    dropStaleItems();
    if (m_pageVeil)
        m_pageVeil->hide();
    for (KeltIndicatorItem* item : {m_topLeft, m_bottomLeft, m_bottomRight})
        if (item)
            item->hide();
    m_targetedCell = QPoint();
    Utilities::processEvents();
}

void KeltPatchGridScene::placeIndicator(int row, int column, int corner)
{
    dropStaleItems();
    PatchControlItem* found = nullptr;
    for (QGraphicsItem* item : items(Qt::DescendingOrder)) {
        if (item->type() != PatchControlItem::Type)
            continue;
        auto* cell = static_cast<PatchControlItem*>(item);
        if (cell->row() + 1 == row && (cell->column() + 1 == column || cell->column() + 1 == column - 1)) {
            // The cell of the column itself wins over the one before it.
            if (!found || cell->column() + 1 == column)
                found = cell;
            if (cell->column() + 1 == column)
                break;
        }
    }
    // A corner cell without a patch on either side (a page whose last rows hold none): the
    // picture goes to where the cell lies in the grid, where the table reads that corner.
    const QPointF p = found ? found->scenePos()
                            : QPointF((column - 1) * kCell + kOffset, (row - 1) * kCell + kOffset);
    switch (corner) {
    case 0:
        if (m_topLeft)
            m_topLeft->setPos(p - QPointF(50, 120));
        break;
    case 2:
        if (m_bottomLeft)
            m_bottomLeft->setPos(p - QPointF(50, 310));
        break;
    case 1:
        if (m_bottomRight) {
            const double w = m_bottomRight->picture().width();
            const bool own = !found || found->column() + 1 == column;
            m_bottomRight->setPos(p - QPointF(own ? w - 150 : w - 270, 310));
        }
        break;
    default:
        return;
    }
    fitText(corner == 0 ? m_topLeft : corner == 2 ? m_bottomLeft : m_bottomRight);
}

void KeltPatchGridScene::fitText(KeltIndicatorItem* item)
{
    // The text stays inside the scene (the part the page shows): it gets the room between its own
    // edge next to the picture and the scene's edge on its side, less a small margin.
    if (!item)
        return;
    constexpr double kMargin = 10;
    const QRectF shown = sceneRect();
    const double x = item->pos().x();
    const double room = item->side() == 1
                            ? x + item->picture().width() - KeltIndicatorItem::kTextOffset - shown.left() - kMargin
                            : shown.right() - (x + KeltIndicatorItem::kTextOffset) - kMargin;
    item->setTextRoom(std::max(1.0, room));
}
