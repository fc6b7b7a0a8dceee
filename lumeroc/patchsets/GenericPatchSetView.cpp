/*
 * Draws a model's patches in a graphics view and passes each change on, with the set's name,
 * through sgViewPatchesChanged.
 */
#include "GenericPatchSetView.h"

#include "BasePatchSetModel.h"

#include <QGraphicsScene>
#include <QGraphicsView>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

GenericPatchSetView::GenericPatchSetView(BasePatchSetModel* model, QWidget* parent)
    : BasePatchSetView(parent), m_model(model), m_scene(new QGraphicsScene(this)), m_view(new QGraphicsView(this))
{
    setupGraphicsView(m_scene, m_view);
    auto* layout = new QVBoxLayout;
    layout->addWidget(m_view);
    setLayout(layout);
    resizeView();
    connect(m_model, &BasePatchSetModel::sgPatchesChanged, this, &GenericPatchSetView::onUpdateView);
}

GenericPatchSetView::~GenericPatchSetView()
{
    // The view goes before the scene it displays. Deleting both here also removes them from this
    // widget's children, so they are not deleted twice.
    delete m_view;
    delete m_scene;
}

PatchList_t& GenericPatchSetView::patches()
{
    return m_model->patches();
}

void GenericPatchSetView::resizeView()
{
    m_view->fitInView(QRectF(0, 0, kSceneSize, kSceneSize), Qt::KeepAspectRatio);
}

void GenericPatchSetView::onUpdateView()
{
    drawPatches(m_view);
    // Fits again 200 ms after the redraw, when pending layout changes have had time to settle.
    QTimer::singleShot(200, this, &GenericPatchSetView::resizeView);
    emit sgViewPatchesChanged(m_model->patchSetName(), patches());
}
