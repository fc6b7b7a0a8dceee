/*
 * Supplies what patch-set panes share: form parts, scene setup and the drawing of the sample grid.
 * A pane first gives its view a scene through setupGraphicsView; drawPatches returns at once
 * without one. Each draw rebuilds the grid from the pane's patches(), and a resize is passed on to
 * the pane's resizeView.
 */
#include "BasePatchSetView.h"

#include "ColorSample.h"
#include "ColorValue.h"
#include "Customization.h"
#include "Logger.h"

#include <QGraphicsScene>
#include <QGraphicsView>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

BasePatchSetView::BasePatchSetView(QWidget* parent) : QWidget(parent) {}
BasePatchSetView::~BasePatchSetView() = default;

void BasePatchSetView::resizeEvent(QResizeEvent*)
{
    resizeView();
}

// The page is created without a parent, so the caller must place it in a widget; adding the hint
// to the layout makes the page its parent.
QWidget* BasePatchSetView::dropHintPage(const QString& pageName, QLabel* hint)
{
    auto* page = new QWidget;
    page->setObjectName(pageName);
    auto* layout = new QVBoxLayout(page);
    layout->addStretch();
    hint->setStyleSheet(QStringLiteral("color: rgb(80, 80, 80);\nfont: bold 14px;"));
    hint->setTextFormat(Qt::PlainText);
    hint->setAlignment(Qt::AlignCenter);
    hint->setWordWrap(true);
    layout->addWidget(hint);
    layout->addStretch();
    return page;
}

QHBoxLayout* BasePatchSetView::paneButtonRow(const QString& layoutName, std::initializer_list<QPushButton*> buttons)
{
    auto* row = new QHBoxLayout;
    row->setObjectName(layoutName);
    row->addStretch();
    for (QPushButton* button : buttons) {
        button->setStyleSheet(QStringLiteral("mac_btn_single"));
        button->setFlat(true);
        row->addWidget(button);
    }
    row->addStretch();
    return row;
}

void BasePatchSetView::setupGraphicsView(QGraphicsScene* scene, QGraphicsView* view)
{
    view->setInteractive(true);
    view->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    view->setFrameStyle(0);
    view->setBackgroundBrush(QBrush(Qt::transparent, Qt::SolidPattern));
    // A fixed rectangle keeps the scene from growing with its items, so the cell arithmetic in
    // drawPatches always fills the same area.
    scene->setSceneRect(0, 0, kSceneSize, kSceneSize);
    scene->setBackgroundBrush(QBrush(Qt::transparent, Qt::SolidPattern));
    view->setScene(scene);
    view->setRenderHints(QPainter::Antialiasing);
}

void BasePatchSetView::drawPatches(QGraphicsView* view)
{
    QGraphicsScene* scene = view->scene();
    if (!scene)
        return;
    const PatchList_t& list = patches();
    const int n = list.size();
    const int a = int(std::sqrt(double(n)));
    // The a + 1 columns always give enough rows, since n is below (a + 1) squared. For 10 patches
    // a is 3, so 4 columns of 2500 units; for none a is 0, which still avoids a division by zero.
    const int cell = kSceneSize / (a + 1);
    scene->clear();
    int column = 0;
    int row = 0;
    for (int i = 0; i < n; ++i) {
        if (column > a) {
            column = 0;
            ++row;
        }
        KvCT::Patch drawn;
        KvCT::ColorValue* target = nullptr;
        if (!list[i].targetColor(target) || !target || !drawn.addTargetColorCopy(target)) {
            Logger::instance(Customization::instance()->loggerFileName())
                ->error(LOG_HERE,
                        QStringLiteral("BasePatchSetView::drawPatches(): Couldn't set target color %1.").arg(i));
            // Column has not advanced yet, so a skipped patch leaves no gap in the grid.
            continue;
        }
        drawn.location().setX(column * cell);
        drawn.location().setY(row * cell);
        ++column;
        auto* sample = new ColorSample(drawn, cell, view);
        sample->setPos(drawn.location().x(), drawn.location().y());
        scene->addItem(sample);
    }
}
