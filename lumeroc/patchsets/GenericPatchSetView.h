#pragma once

#include "BasePatchSetModel.h"
#include "BasePatchSetView.h"

#include <QPointer>

class QGraphicsScene;
class QGraphicsView;

// The ready-made pane of any patch-set model: redraws on the model's sgPatchesChanged and keeps the
// drawing fitted to the pane.
class GenericPatchSetView : public BasePatchSetView
{
    Q_OBJECT

public:
    GenericPatchSetView(BasePatchSetModel* model, QWidget* parent);
    ~GenericPatchSetView() override;

    PatchList_t& patches() override;
    QGraphicsView* graphicsView() const { return m_view; }

public slots:
    void resizeView() override;
    void onUpdateView() override;

private:
    QPointer<BasePatchSetModel> m_model;   // cleared when the model goes away first
    QGraphicsScene* m_scene;
    QGraphicsView* m_view;
};
