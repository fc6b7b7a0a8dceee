/*
 * Draws two kinds of grid: a page of a test chart with a movable selection frame, and the compare
 * grid of two data sets. For a chart, drawPage adds the cells and four hidden frames; the select
 * methods look up a cell and moveFrameTo brings the current mode's frame to it. The selected row
 * and column count from 1, cell locations from 0, and the selection outlasts clearPatchItems so
 * that drawPage can restore it. Clicks and steps are reported through sgColorSelected, hovering
 * over compare cells through sgPatchMouseHover.
 */
#include "PatchGridScene.h"

#include "Customization.h"
#include "Logger.h"
#include "Patch.h"
#include "PatchCompareItem.h"
#include "PatchControlItem.h"
#include "PatchSetResources.h"
#include "Utilities.h"
#include "WorkflowModel.h"

#include <QAbstractItemModel>
#include <QEasingCurve>
#include <QGraphicsDropShadowEffect>
#include <QGraphicsPixmapItem>
#include <QGraphicsSceneMouseEvent>
#include <QPixmap>
#include <QVariantAnimation>

#include <algorithm>
#include <climits>
#include <cmath>
#include <functional>

namespace {

constexpr int kCompareCell = 25;
constexpr int kPageGap = 50;
constexpr int kChartOffset = 90;
constexpr int kMaxPages = 10000;

void logError(const QMessageLogContext& where, const QString& message)
{
    Logger::instance(Customization::instance()->loggerFileName())
        ->error(where, message);
}

// A frame that clears the scene's pointer to it when the scene deletes it (clear()).
class FrameItem : public QGraphicsPixmapItem
{
public:
    // slot is the scene's member that points to this frame. Clearing it on deletion lets frame()
    // give null instead of a dead pointer.
    FrameItem(const QPixmap& pixmap, QGraphicsPixmapItem** slot) : QGraphicsPixmapItem(pixmap), m_slot(slot) {}
    ~FrameItem() override
    {
        // A newer frame may have taken the slot by now, and its pointer must stay.
        if (*m_slot == this)
            *m_slot = nullptr;
    }

private:
    QGraphicsPixmapItem** m_slot;
};

} // namespace

PatchGridScene::PatchGridScene(QObject* parent) : QGraphicsScene(parent)
{
    initPatchSetResources();
}

PatchGridScene::~PatchGridScene()
{
    clear();   // the frames clear their pointers while the members still exist
}

// Takes effect with the next drawPage; cells already in the scene keep their size.
void PatchGridScene::setCellSize(int width, int height)
{
    m_cellWidth = width;
    m_cellHeight = height;
}

// Mode 0 is a row, 1 a pair of rows, 2 a column, and any other value a single cell. The result is
// null once clear() has deleted the frames, so callers test it.
QGraphicsPixmapItem* PatchGridScene::frame(int mode) const
{
    switch (mode) {
    case 0: return m_rowFrame;
    case 1: return m_rowPairFrame;
    case 2: return m_columnFrame;
    default: return m_spotFrame;
    }
}

// The list is in stacking order, which for these cells is the order they were added in, so
// firstCell finds the earliest match. The type test is what makes the static_cast valid.
QList<PatchControlItem*> PatchGridScene::controlItems() const
{
    QList<PatchControlItem*> cells;
    for (QGraphicsItem* item : items(Qt::AscendingOrder))
        if (item->type() == PatchControlItem::Type)
            cells << static_cast<PatchControlItem*>(item);
    return cells;
}

QGraphicsPixmapItem* PatchGridScene::makeFrame(const QPixmap& picture, int width, int height,
                                               QGraphicsPixmapItem** slot)
{
    // A chart's size comes from its file: the picture stays within what a pixmap can hold.
    constexpr int kMaxSide = 32767;
    auto* item = new FrameItem(picture.scaled(std::clamp(width, 1, kMaxSide), std::clamp(height, 1, kMaxSide),
                                              Qt::IgnoreAspectRatio, Qt::FastTransformation),
                               slot);
    auto* shadow = new QGraphicsDropShadowEffect;
    shadow->setBlurRadius(5);
    shadow->setOffset(3, 3);
    // The item takes ownership of the effect.
    item->setGraphicsEffect(shadow);
    // Hidden until moveFrameTo has a place for it, so the first move after a redraw is a jump and
    // not a glide.
    item->setVisible(false);
    addItem(item);
    *slot = item;
    return item;
}

// Adds the cells of one page and removes nothing, so an earlier page has to be taken out with
// clearPatchItems first.
void PatchGridScene::drawPage(MeasurementPatchSource* model, int page)
{
    if (!model)
        return;
    PatchList_t& patches = model->patches();
    m_rows = model->rowsOnPage(page);
    m_columns = model->patchColumns();
    const bool measuredOnly = model->measuredOnly();
    for (KvCT::Patch& patch : patches) {
        if (patch.location().page() != page)
            continue;
        auto* cell = new PatchControlItem(&patch, m_cellWidth, m_cellHeight);
        // With cells 50 wide and 40 high, column 2 and row 1 land at 190, 130.
        cell->setPos(patch.location().column() * m_cellWidth + kChartOffset,
                     patch.location().row() * m_cellHeight + kChartOffset);
        cell->setMeasuredOnly(measuredOnly);
        addItem(cell);
    }
    const QPixmap picture(m_frameMode == 2 ? QStringLiteral(":/oxelg2style/Vertical-slider-1000-80.png")
                                           : QStringLiteral(":/oxelg2style/Monster-slider-1000-80.png"));
    const bool rowsHold = !(m_rows < m_selectedRow - 1);
    const bool columnsHold = !(m_columns < m_selectedColumn - 1);
    // Worked out in long long and capped so that large counts cannot overflow an int: 12 columns
    // give a width of 1400, and 10 rows of cells 40 high give a height of 480.
    const long long rowWidth = static_cast<long long>(std::max(0, m_columns)) * 100 + 200;
    const long long columnHeight = (static_cast<long long>(std::max(0, m_rows)) + 2) * m_cellHeight;
    const int rowFrameWidth = int(std::min<long long>(rowWidth, INT_MAX));
    makeFrame(picture, rowFrameWidth, 105, &m_rowFrame);
    // Restores the earlier selection if the mode fits. The frame has to be made before this,
    // because moveFrameTo does nothing without one.
    if (m_frameMode == 0 && m_selectedRow > 0)
        rowsHold ? selectRow(m_selectedRow) : redrawSelection();
    makeFrame(picture, rowFrameWidth, 210, &m_rowPairFrame);
    if (m_frameMode == 1 && m_selectedRow > 0)
        rowsHold ? selectRow(m_selectedRow) : redrawSelection();
    makeFrame(picture, m_cellWidth, m_cellHeight, &m_spotFrame);
    if (m_frameMode == 3 && m_selectedRow > 0 && m_selectedColumn > 0) {
        if (rowsHold && columnsHold)
            selectCell(m_selectedRow, m_selectedColumn);
        else
            redrawSelection();
    }
    makeFrame(picture, m_cellWidth + 5, int(std::min<long long>(columnHeight, INT_MAX)), &m_columnFrame);
    if (m_frameMode == 2 && m_selectedColumn > 0)
        columnsHold ? selectColumn(m_selectedColumn) : redrawSelection();
}

PatchControlItem* PatchGridScene::firstCell(const std::function<bool(const PatchControlItem&)>& matches) const
{
    for (PatchControlItem* cell : controlItems())
        if (matches(*cell))
            return cell;
    return nullptr;
}

// Stores the row and moves the frame only when a cell lies in that row; on a miss the selection
// stays as it was. Any cell of the row will do, since a row frame uses just its y.
void PatchGridScene::selectRow(int row)
{
    if (PatchControlItem* cell = firstCell([row](const PatchControlItem& c) { return c.row() + 1 == row; })) {
        m_selectedRow = row;
        moveFrameTo(cell);
    }
}

void PatchGridScene::selectColumn(int column)
{
    if (PatchControlItem* cell = firstCell([column](const PatchControlItem& c) { return c.column() + 1 == column; })) {
        m_selectedColumn = column;
        moveFrameTo(cell);
    }
}

// Unlike the row and column versions it reports a miss, which advanceSelection needs to step over
// positions without a cell.
bool PatchGridScene::selectCell(int row, int column)
{
    PatchControlItem* cell =
        firstCell([=](const PatchControlItem& c) { return c.row() + 1 == row && c.column() + 1 == column; });
    if (!cell)
        return false;
    m_selectedRow = row;
    m_selectedColumn = column;
    moveFrameTo(cell);
    return true;
}

void PatchGridScene::moveFrameTo(PatchControlItem* cell)
{
    QGraphicsPixmapItem* target = frame(m_frameMode);
    if (!target || !cell)
        return;
    const QPointF at = cell->pos();
    QPointF to;
    // A row frame starts at x 0 and a column frame at y 0, outside the offset at which the cells
    // begin; a spot frame sits on its cell.
    switch (m_frameMode) {
    case 0:
    case 1: to = QPointF(0, at.y()); break;
    case 2: to = QPointF(at.x(), 0); break;
    default: to = at; break;
    }
    if (target->isVisible()) {
        // One glide at a time: a new one starts where the last one got to. An animation frees
        // itself when it ends or is stopped.
        if (m_glide)
            m_glide->stop();
        auto* glide = new QVariantAnimation(this);
        m_glide = glide;
        glide->setDuration(100);
        glide->setEasingCurve(QEasingCurve::Linear);
        glide->setStartValue(target->pos());
        glide->setEndValue(to);
        // Captured by value, because m_frameMode may change while the glide runs.
        const int mode = m_frameMode;
        connect(glide, &QVariantAnimation::valueChanged, this, [this, target, mode](const QVariant& value) {
            // After clear() the slot no longer holds this frame, and a deleted item must not be
            // moved.
            if (frame(mode) == target)
                target->setPos(value.toPointF());
        });
        glide->start(QAbstractAnimation::DeleteWhenStopped);
    } else {
        target->setPos(to);
        target->setVisible(true);
    }
    Utilities::processEvents();
}

void PatchGridScene::setFrameMode(const int& mode)
{
    if (mode == m_frameMode)
        return;
    m_frameMode = mode;
    // The new mode's frame is made visible before the select call, so it glides from its old place
    // to the selection.
    for (int m = 0; m < 4; ++m) {
        if (QGraphicsPixmapItem* f = frame(m))
            f->setVisible(f == frame(mode));
    }
    if (mode == 0 || mode == 1)
        selectRow(m_selectedRow);
    else if (mode == 2)
        selectColumn(m_selectedColumn);
    else
        selectCell(m_selectedRow, 1);
}

// Falls back to the first row, column or cell, for instance when a new page is too small for the
// old selection, and reports the result.
void PatchGridScene::redrawSelection()
{
    if (m_frameMode == 0 || m_frameMode == 1)
        selectRow(1);
    else if (m_frameMode == 2)
        selectColumn(1);
    else
        selectCell(1, 1);
    emit sgColorSelected(m_selectedRow, m_selectedColumn);
}

void PatchGridScene::ensureSelection()
{
    // clearSelection leaves -1 here; a row already selected is not disturbed.
    if (m_selectedRow < 0)
        redrawSelection();
}

void PatchGridScene::advanceSelection()
{
    int emissions = 1;
    if (m_frameMode == 0) {
        if (m_rows > 0) {
            // Wraps at the end: of 8 rows, 7 leads to 8 and 8 to 1.
            m_selectedRow = m_selectedRow < m_rows ? m_selectedRow + 1 : 1;
            selectRow(m_selectedRow);
        }
    } else if (m_frameMode == 1) {
        if (m_rows > 0) {
            // Moves on by a pair: with 5 rows the selection goes 1, 3, 5 and back to 1.
            int r = m_selectedRow + 2;
            if (r > m_rows)
                r = 1;
            m_selectedRow = r;
            selectRow(r);
        }
    } else if (m_frameMode == 2) {
        if (m_columns > 0) {
            m_selectedColumn = m_selectedColumn < m_columns ? m_selectedColumn + 1 : 1;
            selectColumn(m_selectedColumn);
        }
    } else if (m_rows > 0 && m_columns > 0) {
        // Positions without a cell (a last row that is not full) are skipped; a page without any
        // cell stops after one round through every position.
        const long long positions = static_cast<long long>(m_rows) * m_columns;
        long long steps = 0;
        bool found = false;
        while (!found && steps < positions) {
            // Goes in reading order: along the row, then to column 1 of the next row, and from the
            // last position back to 1, 1.
            if (m_selectedRow < m_rows || m_selectedColumn < m_columns) {
                if (m_selectedColumn < m_columns) {
                    ++m_selectedColumn;
                } else {
                    m_selectedColumn = 1;
                    ++m_selectedRow;
                }
            } else {
                m_selectedRow = 1;
                m_selectedColumn = 1;
            }
            ++steps;
            // selectCell stores nothing on a miss. The members were therefore moved on beforehand,
            // so that the next step starts from the new position.
            found = selectCell(m_selectedRow, m_selectedColumn);
        }
        // One signal goes out per position stepped, all with the final place. Take 2 rows of 3
        // columns with a single cell in row 2: from 2, 1 the search misses at 2, 2 and 2, 3 and
        // ends at 1, 1, so three signals carry 1, 1.
        emissions = int(std::min<long long>(steps, positions));
    }
    for (int i = 0; i < std::max(1, emissions); ++i)
        emit sgColorSelected(m_selectedRow, m_selectedColumn);
}

void PatchGridScene::clearSelection()
{
    m_selectedRow = -1;
    m_selectedColumn = -1;
    if (QGraphicsPixmapItem* f = frame(m_frameMode))
        f->setVisible(false);
}

bool PatchGridScene::hasSelection() const
{
    if (m_frameMode == 0 || m_frameMode == 1)
        return m_selectedRow > 0;
    if (m_frameMode == 2)
        return m_selectedColumn > 0;
    return m_selectedRow > 0 && m_selectedColumn > 0;
}

// Deletes the cells and then everything else, frames included. The selected numbers are kept, so
// the next drawPage can select the same place.
void PatchGridScene::clearPatchItems()
{
    for (PatchControlItem* cell : controlItems()) {
        removeItem(cell);
        delete cell;
    }
    clear();
}

// Looks at mouse moves on their way in and still passes the event on, so the items' own hover and
// mouse handling goes on working.
bool PatchGridScene::event(QEvent* e)
{
    if (e->type() == QEvent::GraphicsSceneMouseMove)
        handleMouseHover(static_cast<QGraphicsSceneMouseEvent*>(e));
    return QGraphicsScene::event(e);
}

void PatchGridScene::handleMouseHover(QGraphicsSceneMouseEvent* event)
{
    QGraphicsItem* item = itemAt(event->scenePos(), QTransform());
    if (!item) {
        // Sent for every move over empty ground, not just the first.
        emit sgPatchMouseExit();
        return;
    }
    // Items without this key, such as chart cells and frames, give a null pointer and send
    // nothing.
    auto* model = item->data(PatchCompareItem::ModelKey).value<MeasurementDetailSource*>();
    if (model)
        emit sgPatchMouseHover(model->itemModel(), item->data(PatchCompareItem::RowKey).toInt());
}

PatchControlItem* PatchGridScene::cellAt(const QPointF& scenePos) const
{
    // The topmost item decides: where a frame's picture lies over the cell, the result is null.
    QGraphicsItem* item = itemAt(scenePos, QTransform());
    return item && item->type() == PatchControlItem::Type ? static_cast<PatchControlItem*>(item) : nullptr;
}

// Stores both numbers whatever the mode, so a later change between row and column mode starts from
// the clicked cell.
void PatchGridScene::selectClicked(PatchControlItem* cell)
{
    m_selectedColumn = cell->column() + 1;
    m_selectedRow = cell->row() + 1;
    moveFrameTo(cell);
    emit sgColorSelected(m_selectedRow, m_selectedColumn);
}

void PatchGridScene::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    if (m_clickSelects) {
        if (PatchControlItem* cell = cellAt(event->scenePos()))
            selectClicked(cell);
    }
    QGraphicsScene::mouseReleaseEvent(event);
}

void PatchGridScene::mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event)
{
    // Has to come first, because changing to mode 3 selects column 1 of the current row; the
    // clicked cell then replaces that. The base call at the end hands the event to the cell, which
    // opens the viewer.
    setFrameMode(3);
    if (PatchControlItem* cell = cellAt(event->scenePos()))
        selectClicked(cell);
    QGraphicsScene::mouseDoubleClickEvent(event);
}

// Measures each page in cells and lays the pages side by side. A location out of range gives false
// and leaves m_pageRects empty; an empty list gives true, also without rectangles, so the caller
// tests for that separately.
bool PatchGridScene::computePageRects(const PatchList_t& patches, bool onePage)
{
    m_pageRects.clear();
    QList<QSize> sizes;
    for (const KvCT::Patch& patch : patches) {
        const int page = onePage ? 1 : patch.location().page();
        const int row = patch.location().row();
        const int column = patch.location().column();
        if (page < 1) {
            logError(LOG_HERE, QStringLiteral("PatchGridScene::computePageRects(): bad page location %1.").arg(page));
            return false;
        }
        if (row < 0) {
            logError(LOG_HERE, QStringLiteral("PatchGridScene::computePageRects(): bad row location %1.").arg(row));
            return false;
        }
        if (column < 0) {
            logError(LOG_HERE,
                     QStringLiteral("PatchGridScene::computePageRects(): bad column location %1.").arg(column));
            return false;
        }
        // A page number no chart reaches would make as many empty pages: refuse it.
        if (page > kMaxPages) {
            logError(LOG_HERE, QStringLiteral("PatchGridScene::computePageRects(): bad page location %1.").arg(page));
            return false;
        }
        // Pages may come in any order. Numbers without patches keep size 0 but still take up a
        // gap.
        while (sizes.size() < page)
            sizes << QSize(0, 0);
        QSize& s = sizes[page - 1];
        s.setHeight(std::max(s.height(), row + 1));
        s.setWidth(std::max(s.width(), column + 1));
    }
    qreal x = 0;
    for (const QSize& s : sizes) {
        // A page of 10 columns and 8 rows takes 250 x 200 from x 0, and the next one starts at 250
        // + 50 = 300.
        const QRectF rect(x, 0, qreal(s.width()) * kCompareCell, qreal(s.height()) * kCompareCell);
        m_pageRects << rect;
        x += rect.width() + kPageGap;
    }
    return true;
}

// Makes one cell per model row and puts it at its chart location or in a plain grid filled by rows
// or by columns. extent returns the size of the area used.
void PatchGridScene::drawPatches(const PatchList_t& patches, MeasurementDetailSource* model, DataSetSource* dataSets,
                                 int columnCount, int layout, int lineLength, QRectF& extent)
{
    const QAbstractItemModel* items = model ? model->itemModel() : nullptr;
    const int n = items ? items->rowCount() : 0;
    if (n <= 0) {
        extent.setWidth(0);
        extent.setHeight(0);
        return;
    }
    clear();
    // Rounded down: 50 patches give 7, so layout 0 falls back to columns of 7 and layout 1 puts 8
    // in a row.
    const int root = int(std::sqrt(float(patches.size())));
    enum class Place { Location, Rows, Columns } place = Place::Columns;
    int perLine = root;
    // Model row g is placed by locations[g], so the list must follow the order of the model's
    // rows.
    PatchList_t locations = patches;
    bool onePage = false;
    switch (layout) {
    case 0:
        place = computePageRects(patches, false) ? Place::Location : Place::Columns;
        break;
    case 1:
        if (WorkflowModel::currentWorkflowType() == eWorkflowType(13)) {
            // Without a wedge source the list is empty and gives no rectangles, and the test after
            // the switch then turns to columns.
            locations = m_wedge ? m_wedge->controlWedgePatches() : PatchList_t();
            onePage = true;
            place = computePageRects(locations, true) ? Place::Location : Place::Columns;
        } else {
            place = Place::Rows;
            perLine = root + 1;
        }
        break;
    case 2:
        place = Place::Rows;
        perLine = lineLength;
        break;
    default:
        place = Place::Columns;
        perLine = lineLength;
        break;
    }
    // Rows beyond the location list have no place of their own: the whole source goes in a grid.
    if (place == Place::Location && (n > locations.size() || m_pageRects.isEmpty())) {
        place = Place::Columns;
        perLine = root;
    }
    // At least 1, because inLine is counted up before it is compared: with 0 the two would never
    // match and all cells would land in one line.
    perLine = std::max(1, perLine);
    int x = 0, y = 0, completed = 0, inLine = 0;
    for (int g = 0; g < n; ++g) {
        auto* cell = new PatchCompareItem(kCompareCell, kCompareCell);
        for (int h = 0; h < columnCount; ++h) {
            const QModelIndex index = items->index(g, h);
            if (!index.isValid()) {
                logError(LOG_HERE, QStringLiteral("PatchGridScene::drawPatches(): index(row=%1, col=%2) is invalid.")
                                       .arg(g)
                                       .arg(h));
                // The cell is not in the scene yet, so nothing else would delete it. Cells added
                // before it stay.
                delete cell;
                return;
            }
            QColor annotation;
            // With several columns, the last one that has an annotation sets the colour.
            if (model->annotationColor(g, h, annotation))
                cell->setAnnotationColor(annotation);
            cell->setSource(model, dataSets, g);
        }
        if (place == Place::Location) {
            const KvCT::PatchLocation& at = locations[g].location();
            // For a page that starts at x 300, column 3 and row 2 come to 375, 50. With onePage
            // the patch's own page number is ignored.
            const QRectF pageRect = m_pageRects.value(onePage ? 0 : std::max(0, at.page() - 1), m_pageRects.first());
            cell->setPos(at.column() * kCompareCell + pageRect.left(), at.row() * kCompareCell);
        } else {
            cell->setPos(x, y);
            // In rows of 8 the eighth cell sits at 175, 0 and the ninth at 0, 25; filling by
            // columns swaps the axes.
            if (++inLine == perLine) {
                inLine = 0;
                ++completed;
                if (place == Place::Rows) {
                    x = 0;
                    y += kCompareCell;
                } else {
                    y = 0;
                    x += kCompareCell;
                }
            } else if (place == Place::Rows) {
                x += kCompareCell;
            } else {
                y += kCompareCell;
            }
        }
        addItem(cell);
    }
    if (place == Place::Location) {
        qreal tallest = 0;
        for (const QRectF& r : m_pageRects)
            tallest = std::max(tallest, r.height());
        extent.setHeight(tallest);
        extent.setWidth(m_pageRects.last().left() + m_pageRects.last().width() - 1);
    } else {
        // A last line part filled still takes its place.
        const int side = kCompareCell * std::max(perLine, completed + (inLine > 0 ? 1 : 0));
        extent.setWidth(side);
        extent.setHeight(side);
    }
}

// Reads the annotation of each compare cell's row anew; clearing first drops those that are gone.
void PatchGridScene::onModelAnnotationsChanged()
{
    for (QGraphicsItem* item : items()) {
        if (item->type() != PatchCompareItem::Type)
            continue;
        auto* cell = static_cast<PatchCompareItem*>(item);
        cell->clearAnnotation();
        QColor color;
        if (cell->model() && cell->model()->annotationColor(cell->row(), 0, color))
            cell->setAnnotationColor(color);
    }
    // Setting or clearing an annotation on a cell asks for no repaint, so the whole scene is
    // repainted here.
    update(sceneRect());
}
