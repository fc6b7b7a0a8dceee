#pragma once

#include <QGraphicsScene>
#include <QString>

class PatchSetModel;
class PatchSetView;

// One patch group of the patch-set model drawn column by column: squares of 3000 scene units that
// touch, the first at the origin; the page shows the image colours in it, two to a column.
class PatchSetScene : public QGraphicsScene
{
public:
    explicit PatchSetScene(QObject* parent = nullptr);
    ~PatchSetScene() override;

    void setPatchSetModel(PatchSetModel* model) { m_model = model; }
    void setPatchSetView(PatchSetView* view) { m_view = view; }

    // Redraws the scene from the group ("Core", "Image", "Spot" or "All"). An empty group keeps what
    // the scene showed; a patch without a target colour is logged and ends the drawing.
    void drawPatchesByColumn(const QString& group, int patchesPerColumn);

    static constexpr int kCell = 3000;

private:
    PatchSetModel* m_model = nullptr;
    PatchSetView* m_view = nullptr;
};
