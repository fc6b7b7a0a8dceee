// The patch-set panes on the real colour engine: the grid the panes draw, and the image pane's
// model without and with a target profile.
#include "BasePatchSetModel.h"
#include "GenericPatchSetView.h"
#include "ImagePatchSetModel.h"

#include "LabColorValue.h"
#include "ProfilesDirectory.h"
#include "RgbColorValue.h"
#include "TempHome.h"

#include <QDir>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QImage>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

// The target colour is what gives a patch a cell in the pane; a default KvCT::Patch() has none and
// is left out of the grid.
KvCT::Patch labPatch(double L, double a, double b)
{
    KvCT::Patch patch;
    patch.addTargetColor(new KvCT::LabColorValue(L, a, b));
    return patch;
}

// The grid of the panes: a + 1 columns for n patches (a the truncated root), patches without a
// target colour leave no gap.
class GridPane : public GenericPatchSetView
{
public:
    explicit GridPane(BasePatchSetModel* model) : GenericPatchSetView(model, nullptr) {}
    QList<QRectF> cells() const
    {
        QList<QRectF> out;
        for (QGraphicsItem* item : graphicsView()->scene()->items(Qt::AscendingOrder)) {
            // The bounding box is 5 wider than the cell on each side, so a cell of 5000 has a box
            // of 5010. Only its size is used; the corner comes from the item's position.
            const QRectF box = item->boundingRect().adjusted(5, 5, -5, -5);
            out << QRectF(item->pos(), box.size());
        }
        return out;
    }
};

TEST(PatchSetPaneTest, DrawsASquareGridAndSkipsPatchesWithoutTarget)
{
    struct Case {
        int patches;
        int withoutTargetAt;   // -1 none
        double side;
        QList<QPointF> corners;
    };
    // The side is 10000 divided by the columns, truncated: 4 patches give 2 + 1 = 3 columns of
    // 3333. In the case with a patch left out, the side is still that of 4 patches, while 3 alone
    // would give 5000; the later patches move up to close the gap.
    const QList<Case> cases{
        {0, -1, 0, {}},
        {1, -1, 5000, {{0, 0}}},
        {3, -1, 5000, {{0, 0}, {5000, 0}, {0, 5000}}},
        {4, -1, 3333, {{0, 0}, {3333, 0}, {6666, 0}, {0, 3333}}},
        {4, 1, 3333, {{0, 0}, {3333, 0}, {6666, 0}}},
        {10, -1, 2500, {{0, 0}, {2500, 0}, {5000, 0}, {7500, 0}, {0, 2500}, {2500, 2500}, {5000, 2500},
                        {7500, 2500}, {0, 5000}, {2500, 5000}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.patches);
        BasePatchSetModel model;
        // The pane is built on the empty model, so the cells can appear only if it follows the
        // model's change in setPatches.
        GridPane pane(&model);
        PatchList_t list;
        for (int i = 0; i < c.patches; ++i)
            list << (i == c.withoutTargetAt ? KvCT::Patch() : labPatch(20 + i, 0, 0));
        model.setPatches(list, QStringLiteral("grid"));
        const QList<QRectF> cells = pane.cells();
        ASSERT_EQ(cells.size(), c.corners.size());
        for (int i = 0; i < cells.size(); ++i) {
            EXPECT_EQ(cells[i].topLeft(), c.corners[i]) << i;
            EXPECT_EQ(cells[i].width(), c.side) << i;
        }
    }
}

TEST(PatchSetPaneTest, ImageWithoutTargetProfileGivesNoPatchesAndSaysSo)
{
    lumeroc::test::TempHome home;
    // The name has two dots and an upper-case ending: the patch set is later expected to be called
    // "holiday", cut at the first dot.
    const QString picture = home.filePath(QStringLiteral("holiday.photo.PNG"));
    QImage image(64, 48, QImage::Format_RGB32);
    image.fill(QColor(200, 40, 40));
    ASSERT_TRUE(image.save(picture, "PNG"));
    ImagePatchSetModel model;
    QSignalSpy results(&model, &ImagePatchSetModel::sgPatchesExtractedFromImage);
    QSignalSpy changes(&model, &ImagePatchSetModel::sgPatchesChanged);
    // Zero patches asked for: no extraction is reported at all, not even a failed one.
    model.loadImage(picture, 0);
    EXPECT_EQ(results.count(), 0);
    model.loadImage(picture, 20);
    ASSERT_EQ(results.count(), 1);
    // Without a target profile the extraction is reported as failed, and the patches are neither
    // changed nor announced.
    EXPECT_FALSE(results.constFirst().at(0).toBool());
    EXPECT_EQ(changes.count(), 0);
    EXPECT_TRUE(model.patches().isEmpty());

    model.setTargetColorProfilePath(ProfilesDirectory::instance()->srgbProfilePath());   // extracts again
    // The picture and the count of 20 are remembered from the failed attempt, so setting the
    // profile is enough to get the patches.
    ASSERT_EQ(results.count(), 2);
    EXPECT_TRUE(results.constLast().at(0).toBool());
    ASSERT_EQ(model.patches().size(), 20);
    EXPECT_EQ(model.patchSetName(), QStringLiteral("holiday"));
    KvCT::ColorValue* lab = nullptr;
    KvCT::ColorValue* rgb = nullptr;
    // Each patch needs both colours, L*a*b* and RGB; the first stands for the rest, as the picture
    // has one colour throughout.
    ASSERT_TRUE(model.patches().constFirst().targetColorValue(KV_CS_LAB, lab) && lab);
    ASSERT_TRUE(model.patches().constFirst().targetColorValue(KV_CS_RGB, rgb) && rgb);
    // The picture is one red: its colour comes back red in sRGB.
    EXPECT_NEAR(rgb->coordinates()[0], 200, 4);
    EXPECT_NEAR(rgb->coordinates()[1], 40, 6);
    EXPECT_TRUE(QDir::temp().entryList({QStringLiteral("image_temp_*")}, QDir::Files).isEmpty())
        << "the thumbnails are removed";
}

} // namespace
