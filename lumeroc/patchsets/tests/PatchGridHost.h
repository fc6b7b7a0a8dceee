// A window that hosts the patch grid the way the chart-measurement and compare pages will: a view
// on a PatchGridScene, and the patch-viewer slot a double-clicked cell asks the active window for.
#pragma once

#include "PatchGridScene.h"

#include <QGraphicsView>
#include <QList>
#include <QVBoxLayout>
#include <QWidget>

class PatchGridHost : public QWidget
{
    Q_OBJECT

public:
    PatchGridHost()
    {
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        view = new QGraphicsView(&scene, this);
        view->setRenderHint(QPainter::Antialiasing, false);
        view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view->setFrameShape(QFrame::NoFrame);
        view->setBackgroundBrush(QColor(60, 60, 60));
        layout->addWidget(view);
    }

    // Shows rect at one view pixel per scene unit times scale.
    void showRect(const QRectF& rect, qreal scale = 1.0)
    {
        scene.setSceneRect(rect);
        resize(int(rect.width() * scale), int(rect.height() * scale));
        view->resetTransform();
        view->scale(scale, scale);
        view->centerOn(rect.center());
    }

    PatchGridScene scene;
    QGraphicsView* view = nullptr;
    QList<int> viewerRequests;   // patch indexes a double-click asked the viewer for

public slots:
    void onShowPatchViewerDialog(int index) { viewerRequests << index; }
};
