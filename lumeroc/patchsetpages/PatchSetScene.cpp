/*
 * Lays one model group's patches out as ColorSample items on a square grid, filling each column
 * downwards before starting the next one to the right.
 */
#include "PatchSetScene.h"

#include "ColorSample.h"
#include "ColorValue.h"
#include "Customization.h"
#include "Logger.h"
#include "PatchSetModel.h"

PatchSetScene::PatchSetScene(QObject* parent)
    : QGraphicsScene(parent)
{
}

PatchSetScene::~PatchSetScene() = default;

void PatchSetScene::drawPatchesByColumn(const QString& group, int patchesPerColumn)
{
    if (!m_model)
        return;
    const PatchList_t patches = m_model->groupPatches(group);
    if (patches.isEmpty())
        return;
    clear();
    Logger* log = Logger::instance(Customization::instance()->loggerFileName());
    // With 0 the wrap below would fire on the first patch too and leave column 0 empty.
    const int perColumn = qMax(1, patchesPerColumn);
    int column = 0;
    int row = 0;
    for (int i = 0; i < patches.size(); ++i) {
        // With two per column, index 4 wraps to column 2, row 0 and lands at (6000, 0).
        if (row >= perColumn) {
            row = 0;
            ++column;
        }
        const double x = double(column) * kCell;
        const double y = double(row) * kCell;
        ++row;
        KvCT::ColorValue* target = nullptr;
        if (!patches[i].targetColor(target) || !target) {
            log->error(LOG_HERE,
                       QStringLiteral("PatchSetScene::drawPatchesByColumn(): Error getting targetColor at index %1.")
                           .arg(i));
            return;
        }
        KvCT::Patch copy = patches[i];
        copy.location().setX(x);
        copy.location().setY(y);
        auto* sample = new ColorSample(copy, kCell, nullptr);
        sample->setPos(x, y);
        // The scene takes ownership here, so the clear() of the next drawing deletes the sample.
        addItem(sample);
    }
}
