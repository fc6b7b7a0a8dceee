// The display profiling run on the engine's display-profile object: the targets shown next, the
// measured patches handed over, the build and save, and the hand-over of the object to the
// profile-creation thread.
#include "CorvexTarget.h"
#include "DisplayProfileObjectHolder.h"
#include "DisplayProfileWrapper.h"
#include "MeasuredColorValue.h"
#include "PatchVec.h"
#include "XYZColorValue.h"
#include "SimulatedDisplay.h"

#include "CorvexCxf3.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <thread>

namespace {

KvProfileParamsRef params()
{
    int status = -1;
    KvProfileParamsRef p = KvProfileDisplayParamsCreate(&status);
    KvProfileDisplayParamsSetNativeWhitePoint(p, &status);
    KvProfileDisplayParamsSetGamma(p, 2.2, &status);
    KvProfileDisplayParamsSetNumInitialPatchSet(p, 11, &status);
    KvProfileDisplayParamsSetNumIterativeGridPoints(p, 4, &status);
    return p;
}

KvDisplayProfileObjectRef newObject()
{
    KvProfileParamsRef p = params();
    KvDisplayProfileObjectRef object = DisplayProfileWrapper::createDisplayProfileObject(p);
    KvProfileDisplayParamsRelease(p);
    return object;
}

} // namespace

TEST(DisplayProfileRun, TargetsMeasurementsBuildAndSave)
{
    DisplayProfileObjectHolder holder;
    ASSERT_TRUE(holder.adopt(newObject()));
    CorvexTarget target;
    PatchList_t before;
    EXPECT_FALSE(target.nextList(before));   // no object yet
    target.setProfileObject(holder.object());

    // The initial set, then the grid (4 x 4 x 4), each appended after what the list holds.
    PatchList_t first, second;
    ASSERT_TRUE(target.nextList(first));
    EXPECT_EQ(11, first.size());
    second = first;
    ASSERT_TRUE(target.nextList(second));
    EXPECT_EQ(11 + 64, second.size());
    PatchList_t none;
    EXPECT_FALSE(target.nextList(none));
    EXPECT_TRUE(none.isEmpty());
    // A new run on the same object (or on a new one at a released one's address) starts over.
    target.restart();
    target.setProfileObject(holder.object());
    PatchList_t again;
    ASSERT_TRUE(target.nextList(again));
    EXPECT_EQ(11, again.size());
    PatchList_t grid = again;
    ASSERT_TRUE(target.nextList(grid));
    EXPECT_EQ(11 + 64, grid.size());

    // Patches without RGB targets or without measurements are refused before the engine sees them.
    PatchList_t unmeasured = first;
    EXPECT_FALSE(DisplayProfileWrapper::setPatches(holder.object(), unmeasured));
    PatchList_t empty;
    EXPECT_FALSE(DisplayProfileWrapper::setPatches(holder.object(), empty));

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("run.icc"));
    ASSERT_TRUE(lumeroc::test::buildSimulatedDisplayProfile(holder.object(), second, QStringLiteral("Run"), path));
    EXPECT_GT(QFileInfo(path).size(), 128);

    // Flare readings need an XYZ or spectral value.
    KvCT::MeasuredColorValue flare(5, nullptr);
    EXPECT_FALSE(DisplayProfileWrapper::addFlareMeasurements(holder.object(), {&flare}, 50.0));
    flare.addColorValue(new KvCT::XYZColorValue(0.3, 0.31, 0.28));
    EXPECT_TRUE(DisplayProfileWrapper::addFlareMeasurements(holder.object(), {&flare}, 50.0));
    EXPECT_FALSE(DisplayProfileWrapper::buildProfile(nullptr));
}

// While the profile-creation thread holds the object, the pages get none, a release waits for the
// thread, and nothing replaces the object under it.
TEST(DisplayProfileRun, TheBuildThreadHoldsTheObjectAlone)
{
    DisplayProfileObjectHolder holder;
    EXPECT_EQ(nullptr, holder.lend());   // nothing to lend
    KvDisplayProfileObjectRef object = newObject();
    ASSERT_TRUE(holder.adopt(object));
    ASSERT_TRUE(holder.adopt(object));   // the same object again is kept, not released

    std::unique_ptr<DisplayProfileObjectHolder::Lease> lease = holder.lend();
    ASSERT_TRUE(lease);
    EXPECT_EQ(object, lease->object());
    EXPECT_TRUE(holder.isLent());
    EXPECT_EQ(nullptr, holder.object());
    EXPECT_EQ(nullptr, holder.lend());
    EXPECT_FALSE(holder.adopt(newObject()));   // refused, and the offered object released
    holder.release();                           // deferred until the thread gives the object back

    int previewed = -1;
    std::thread build([&previewed, lease = std::move(lease)] {
        PatchList_t patches;
        previewed = DisplayProfileWrapper::getTargetPreview(lease->object(), false, patches) ? patches.size() : 0;
    });
    build.join();
    EXPECT_EQ(11, previewed);   // the object was alive for the whole build
    EXPECT_FALSE(holder.isLent());
    EXPECT_EQ(nullptr, holder.object());   // released once the lease ended
    EXPECT_EQ(nullptr, holder.lend());
}

// The uniformity primaries replace whatever the list held: RGB targets, white and the three full
// channels among them, which the uniformity correction needs.
TEST(DisplayProfileRun, UniformityPatchesReplaceTheList)
{
    CorvexTarget source;
    PatchList_t patches;
    KvColorRef old = KvColorCreate(std::array<double, 3>{1, 2, 3}.data(), 3, KV_CS_RGB, nullptr, nullptr);
    KvCT::PatchVec(&patches).kvAddTargets(&old, 1);
    KvColorRelease(old);
    ASSERT_TRUE(source.getUniformityPatches(patches));
    ASSERT_EQ(15, patches.size());
    QList<QVector<double>> targets;
    for (const KvCT::Patch& p : patches) {
        KvCT::ColorValue* rgb = nullptr;
        ASSERT_TRUE(p.targetColorValue(KV_CS_RGB, rgb) && rgb);
        targets << rgb->coordinates();
    }
    for (const QVector<double>& full : {QVector<double>{255, 255, 255}, QVector<double>{255, 0, 0},
                                        QVector<double>{0, 255, 0}, QVector<double>{0, 0, 255}})
        EXPECT_TRUE(targets.contains(full)) << full[0] << " " << full[1] << " " << full[2];
    EXPECT_FALSE(targets.contains(QVector<double>{1, 2, 3}));
}
