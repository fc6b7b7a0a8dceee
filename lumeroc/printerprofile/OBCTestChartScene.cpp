/*
 * Draws a grey chart preview as graphics items and tracks one chosen row per column. Both
 * drawChart versions start with beginChart, add the cells with drawCells and end with drawState,
 * which either covers them with a message or creates the markers. Order matters because later
 * items lie on top and marker placement looks up cells already in the scene. The letters in
 * m_selected survive a redraw in state 1, while the markers are made anew. Clicks and selectLetter
 * both go through markSelection, but only a click emits a signal.
 */
#include "OBCTestChartScene.h"

#include "ColorValue.h"
#include "Patch.h"
#include "PatchWithLabel.h"

#include <QFont>
#include <QGraphicsDropShadowEffect>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>
#include <QPropertyAnimation>
#include <QTransform>

namespace {

// The same 19 and 4 are written out in beginChart and in the header's array sizes and range
// checks, so they must change together.
constexpr int kRows = 19;
constexpr int kColumns = 4;

QString rowLetter(int row) { return QString(QChar('A' + row)); }

} // namespace

// ---- row label

LabelWithoutPatch::LabelWithoutPatch(int width, int height, const QString& text, int position)
    : m_width(width)
    , m_height(height)
    , m_text(text)
    , m_position(position)
{
}

QRectF LabelWithoutPatch::boundingRect() const { return QRectF(0, 0, m_width, m_height); }

// The y value is the text's baseline, so the 5 pixels below the middle roughly centre the letter.
// A 200 by 30 label at position 3 gives (185, 20).
QPoint LabelWithoutPatch::textOrigin() const
{
    return QPoint(m_position >= 2 ? m_width - 15 : 10, m_height / 2 + 5);
}

void LabelWithoutPatch::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    painter->setBrush(QBrush(Qt::transparent, Qt::SolidPattern));
    if (drawsRule()) {
        painter->setPen(Qt::darkGray);
        painter->drawLine(0, m_height, m_width, m_height);
    }
    painter->setPen(Qt::black);
    QFont font;
    font.setWeight(QFont::Normal);
    font.setPixelSize(10);
    painter->setFont(font);
    painter->drawText(textOrigin(), m_text);
}

// ---- standard scene

OBCTestChartScene::OBCTestChartScene(QObject* parent)
    : QGraphicsScene(parent)
{
    // Queued connections can carry the signal's enum argument only once its type is registered.
    qRegisterMetaType<OBCColumnIndex>("OBCColumnIndex");
}

// Drops the pointers without deleting, as the scene owns the items. If the scene was cleared
// before a redraw, markSelection would otherwise reach deleted markers.
void OBCTestChartScene::forgetMarkers()
{
    for (PixmapItem*& marker : m_markers)
        marker = nullptr;
}

void OBCTestChartScene::drawCells(const PatchList_t& patches, int state, int left, int patchWidth, int patchHeight,
                                  bool hideLetters)
{
    for (int c = 0; c < kColumns; ++c) {
        for (int r = 0; r < kRows; ++r) {
            // The list runs column by column: row D (3) of column 2 is entry 2 * 19 + 3 = 41.
            // Entries past its end stay gray.
            const int index = c * kRows + r;
            QColor color = Qt::gray;
            // While generating, the list belongs to the worker: not read.
            if (state != 0 && index < patches.size()) {
                KvCT::ColorValue* target = nullptr;
                if (patches.at(index).targetColor(target) && target)
                    color = target->displayRGB(0);
            }
            auto* item = new PatchWithLabel(patchWidth, patchHeight, color, rowLetter(r), c);
            if (hideLetters)
                item->hideLabel();
            item->setPos(left + c * (patchWidth + 3), 30 + r * patchHeight);
            addItem(item);
        }
    }
}

// A state other than -1, 0 or 1 gets neither overlay nor markers.
void OBCTestChartScene::drawState(int state, int width, int height, int patchWidth, int patchHeight)
{
    if (state == -1)
        drawNotGenerated(width, height);
    else if (state == 0)
        drawInProgress(width, height);
    else if (state == 1)
        drawSelectionMarkers(patchWidth, patchHeight);
}

OBCTestChartScene::Layout OBCTestChartScene::beginChart(int sides)
{
    forgetMarkers();
    const int w = int(sceneRect().width());
    const int h = int(sceneRect().height());
    addRect(0, 0, w, h, QPen(), QBrush(Qt::white, Qt::SolidPattern));
    // The 60 leaves 30 pixels above and below the rows. With sides 25 (8 left, three gaps of 3, 8
    // right), a 425 by 630 scene gives cells of 100 by 30; division rounds down.
    return {w, h, (w - sides) / 4, (h - 60) / 19};
}

void OBCTestChartScene::drawChart(const PatchList_t& patches, int state)
{
    const Layout at = beginChart(25);
    drawCells(patches, state, 8, at.patchWidth, at.patchHeight, false);
    drawState(state, at.width, at.height, at.patchWidth, at.patchHeight);
}

void OBCTestChartScene::drawSelectionMarkers(int patchWidth, int patchHeight)
{
    // A very small scene can give a cell size of zero or less, hence the minimum of 1.
    const QPixmap frame = QPixmap(QStringLiteral(":/oxelg2style/OBC_Selector_2.png"))
                              .scaled(std::max(1, patchWidth), std::max(1, patchHeight), Qt::IgnoreAspectRatio,
                                      Qt::FastTransformation);
    for (PixmapItem*& marker : m_markers)
        marker = createMarker(frame);
    // New markers are hidden, so restored choices appear in place without sliding. A letter with
    // no matching cell is cleared.
    for (int c = 0; c < kColumns; ++c)
        if (!m_selected[c].isEmpty())
            selectLetter(m_selected[c], c);
}

PixmapItem* OBCTestChartScene::createMarker(const QPixmap& pixmap)
{
    auto* marker = new PixmapItem(pixmap);
    auto* shadow = new QGraphicsDropShadowEffect;
    shadow->setBlurRadius(5);
    shadow->setOffset(3);
    marker->setGraphicsEffect(shadow);
    // Keeps the marker above the cells whatever the order of insertion.
    marker->setZValue(10);
    marker->hide();
    addItem(marker);
    return marker;
}

void OBCTestChartScene::drawNotGenerated(int width, int height)
{
    // The message comes first because its translucent sheet would otherwise veil the picture.
    drawMessage(width / 2 - 80, height / 2, width, height, tr("Test chart was not generated."));
    QGraphicsPixmapItem* picture = addPixmap(QPixmap(QStringLiteral(":/oxelg2style/OBC_No.png")));
    picture->setPos(width / 2 - 30, height / 2 - 60);
}

void OBCTestChartScene::drawInProgress(int width, int height)
{
    drawMessage(width / 2 - 110, height / 2, width, height, tr("Test chart generation in progress..."));
}

void OBCTestChartScene::drawMessage(int x, int y, int width, int height, const QString& text)
{
    addRect(0, 0, width, height, QPen(), QBrush(QColor(255, 255, 255, 190), Qt::SolidPattern));
    QGraphicsTextItem* item = addText(text);
    QFont font;
    font.setWeight(75);
    font.setPixelSize(12);
    item->setFont(font);
    item->setPos(x, y);
    // Choices end here, so the next chart with markers starts with none shown.
    for (QString& letter : m_selected)
        letter.clear();
}

PatchWithLabel* OBCTestChartScene::cell(const QString& letter, int column) const
{
    if (letter.isEmpty())
        return nullptr;
    for (QGraphicsItem* item : items(Qt::DescendingOrder)) {
        auto* patch = dynamic_cast<PatchWithLabel*>(item);
        if (patch && patch->label() == letter && patch->column() == column)
            return patch;
    }
    return nullptr;
}

bool OBCTestChartScene::selectLetter(const QString& letter, int column)
{
    PatchWithLabel* patch = cell(letter, column);
    markSelection(patch, column);
    return patch != nullptr;
}

void OBCTestChartScene::markSelection(QGraphicsItem* item, int column)
{
    if (column < 0 || column >= kColumns)
        return;
    auto* patch = dynamic_cast<PatchWithLabel*>(item);
    // Stored before the marker is checked, so drawSelectionMarkers can show a choice made while no
    // markers exist.
    m_selected[column] = patch ? patch->label() : QString();
    PixmapItem* marker = m_markers[column];
    if (!item) {
        if (marker)
            marker->hide();
        return;
    }
    if (!marker)
        return;
    if (!marker->isVisible()) {
        marker->setPos(item->scenePos());
        marker->show();
        return;
    }
    // Animates PixmapItem's "pos" property. As a child of the marker, the animation is destroyed
    // with it if the scene is cleared mid-slide.
    auto* animation = new QPropertyAnimation(marker, "pos", marker);
    animation->setDuration(500);
    animation->setEasingCurve(QEasingCurve::Linear);
    animation->setStartValue(marker->scenePos());
    animation->setEndValue(item->scenePos());
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void OBCTestChartScene::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    // The topmost item decides: under a message that is the overlay, so the cast fails and the
    // click does nothing.
    QGraphicsItem* item = itemAt(event->scenePos(), QTransform());
    auto* patch = dynamic_cast<PatchWithLabel*>(item);
    if (!patch)
        return;
    markSelection(patch, patch->column());
    emit sgGrayPatchLetterClicked(patch->label(), OBCColumnIndex(patch->column()));
}

// ---- second-generation scene

void OBCSpectrelGen2TestChartScene::drawChart(const PatchList_t& patches, int state)
{
    // The 129 is 60 pixels on each side plus three gaps of 3.
    const Layout at = beginChart(129);
    const int w = at.width;
    const int pw = at.patchWidth;
    const int ph = at.patchHeight;
    for (int r = 0; r < kRows; ++r) {
        // Each label is two cells wide so its rule runs inward beneath the cells, which are added
        // afterwards.
        auto* left = new LabelWithoutPatch(2 * pw, ph, rowLetter(r), 0);
        left->setPos(8, 30 + r * ph);
        addItem(left);
        auto* right = new LabelWithoutPatch(2 * pw, ph, rowLetter(r), 3);
        right->setPos(w - 2 * pw - 8, 30 + r * ph);
        addItem(right);
    }
    drawCells(patches, state, 60, pw, ph, true);
    drawState(state, w, at.height, pw, ph);
}
