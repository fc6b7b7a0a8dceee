// The display run's measurement store: readings copied into the stored patches by index, what
// counts as complete, and what clearing keeps.
#include "DisplayMeasurementInfo.h"

#include "ColorValue.h"
#include "MeasuredColorValue.h"
#include "PatchVec.h"

#include <gtest/gtest.h>

namespace {

// n patches with RGB targets; the first `measured` carry an emissive reading of the colour space.
PatchList_t patches(int n, int measured = 0, int space = KV_CS_XYZ, double base = 10.0)
{
    PatchList_t list;
    for (int i = 0; i < n; ++i) {
        // Red carries the patch's index, so a test can tell by target0 which patch ended up at a
        // position.
        const double rgb[3] = {double(i), 0.0, 255.0};
        KvColorRef t = KvColorCreate(rgb, 3, KV_CS_RGB, nullptr, nullptr);
        KvCT::PatchVec(&list).kvAddTargets(&t, 1);
        // Balances the create call above: the test gives up its own reference once the target has
        // been added.
        KvColorRelease(t);
    }
    // Indexes into the list just built, so measured must not be larger than n.
    for (int i = 0; i < measured; ++i) {
        // The three coordinates are equal and unique to the patch. With base 50.0 the patch at
        // index 2 reads 52.0, which tells both the batch and the position.
        const double v[3] = {base + i, base + i, base + i};
        KvColorRef c = KvColorCreate(v, 3, space, nullptr, nullptr);
        list[i].addMeasuredColor(DisplayMeasurementInfo::kEmissive, KvCT::ColorValue::colorValueFactory(c));
        KvColorRelease(c);
    }
    return list;
}

// Returns -1.0 when the patch has no emissive reading or the reading has no XYZ value. The
// readings built above start at 1.0 or more, so -1.0 cannot be mistaken for one. The order of the
// tests keeps the null pointers from being used.
double readingY(const KvCT::Patch& patch)
{
    KvCT::MeasuredColorValue* m = nullptr;
    KvCT::ColorValue* v = nullptr;
    return patch.measuredColor(DisplayMeasurementInfo::kEmissive, m) && m && m->colorValue(KV_CS_XYZ, v) && v
               ? v->coordinates().value(1)
               : -1.0;
}

// The red of the patch's RGB target.
double target0(const PatchList_t& list, int i)
{
    KvCT::ColorValue* v = nullptr;
    return list[i].targetColorValue(KV_CS_RGB, v) && v ? v->coordinates().value(0) : -1.0;
}

} // namespace

TEST(DisplayMeasurementInfo, ReadingsGoIntoTheStoredPatchesByIndex)
{
    // A list of another length is refused before anything is copied. In the last case the first
    // patch keeps its new 50.0 although the result is false, so a failed call may leave the store
    // partly updated.
    const struct {
        const char* name;
        int stored, given, givenMeasured;
        bool result;
        int updated;   // stored patches that carry the new reading afterwards
    } cases[] = {
        {"both empty", 0, 0, 0, true, 0},
        {"one short", 3, 2, 2, false, 0},
        {"all measured", 3, 3, 3, true, 3},
        {"the second lacks a reading", 3, 3, 1, false, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DisplayMeasurementInfo store;
        // Older readings of 1.0, 2.0 and 3.0 lie well away from the new ones from 50.0 up, so each
        // patch shows which batch its value came from.
        store.setMeasurements(1, patches(c.stored, c.stored, KV_CS_XYZ, 1.0));   // an older reading
        EXPECT_EQ(c.result, store.setDisplayMeasurements(1, patches(c.given, c.givenMeasured, KV_CS_XYZ, 50.0)));
        for (int i = 0; i < c.stored; ++i) {
            const KvCT::Patch& p = store.measurements(1)[i];
            EXPECT_EQ(1, p.measurementCount()) << "one emissive reading, never two";
            EXPECT_DOUBLE_EQ(i < c.updated ? 50.0 + i : 1.0 + i, readingY(p)) << i;
        }
    }
}

TEST(DisplayMeasurementInfo, CompleteAndClearing)
{
    DisplayMeasurementInfo store;
    EXPECT_FALSE(store.isComplete(0)) << "empty";
    store.setMeasurements(0, patches(2, 2, KV_CS_RGB));
    EXPECT_FALSE(store.isComplete(0)) << "an RGB reading is no colorimetric reading";
    store.setMeasurements(0, patches(3, 3));
    // Lab counts as colorimetric just as XYZ does, so this kind is complete.
    store.setMeasurements(1, patches(2, 2, KV_CS_LAB));
    store.setMeasurements(2, patches(1));
    EXPECT_TRUE(store.isComplete(0));
    EXPECT_TRUE(store.isComplete(1));
    EXPECT_FALSE(store.isComplete(2));

    PatchList_t all;
    store.appendAllPatches(all);
    EXPECT_EQ(6, all.size());
    // Kind 0 has three patches, so position 2 holds its last one, with red 2. Had another kind
    // been appended first, the red there would be 0 or 1.
    EXPECT_DOUBLE_EQ(2.0, target0(all, 2));

    KvCT::MeasuredColorValue pageFlare(DisplayMeasurementInfo::kEmissive, nullptr);
    // The reading is a local variable, so this call must not take ownership;
    // adoptFlareMeasurements is the one for readings made with new.
    store.setFlareMeasurements({&pageFlare});
    store.clearAllMeasurements();
    EXPECT_FALSE(store.hasFlareMeasurements());
    EXPECT_EQ(3, store.measurements(0).size()) << "targets stay";
    EXPECT_EQ(0, store.measurements(0)[0].measurementCount());
    // Goes further than clearing: the patches with their targets are dropped as well, and only the
    // four kinds remain, each empty.
    store.resetPatchSets();
    EXPECT_EQ((QList<int>{0, 1, 2, 3}), store.kinds());
    EXPECT_TRUE(store.measurements(0).isEmpty());
}

TEST(DisplayMeasurementInfo, TakingAStoreOverMovesEverythingAndItsOwnership)
{
    DisplayMeasurementInfo store;
    store.setMeasurements(0, patches(1, 1));
    store.adoptFlareMeasurements({new KvCT::MeasuredColorValue(DisplayMeasurementInfo::kEmissive, nullptr)});
    // Gives the store something the scratch store lacks, to show that taking over replaces the
    // contents and does not merge them.
    store.setUniformityMeasurements(patches(2));

    DisplayMeasurementInfo scratch;
    scratch.setMeasurements(0, patches(3, 3, KV_CS_XYZ, 20.0));
    scratch.setMeasurements(2, patches(1, 1));
    scratch.adoptFlareMeasurements({new KvCT::MeasuredColorValue(DisplayMeasurementInfo::kEmissive, nullptr),
                                    new KvCT::MeasuredColorValue(DisplayMeasurementInfo::kEmissive, nullptr)});
    store.takeFrom(scratch);   // the store's own adopted reading is deleted (the sanitizer build checks)

    EXPECT_EQ(3, store.measurements(0).size());
    // The scratch readings start at 20.0, so index 2 reads 22.0; the store's own single patch read
    // 10.0.
    EXPECT_DOUBLE_EQ(22.0, readingY(store.measurements(0)[2]));
    EXPECT_TRUE(store.isComplete(2));
    // Both readings come from the scratch store. Three would mean that the store's earlier one had
    // been kept.
    EXPECT_EQ(2, store.measurementList().size());
    EXPECT_TRUE(store.uniformityMeasurements().isEmpty()) << "the scratch store had none";
    EXPECT_EQ((QList<int>{0, 1, 2, 3}), scratch.kinds()) << "the scratch store keeps its kinds, empty";
    for (int kind : scratch.kinds())
        EXPECT_TRUE(scratch.measurements(kind).isEmpty()) << kind;
    EXPECT_FALSE(scratch.hasFlareMeasurements());

    // Source and target are the same object here, so emptying the source after the move would wipe
    // the store.
    store.takeFrom(store);   // a no-op, not a loss
    EXPECT_EQ(3, store.measurements(0).size());
    EXPECT_EQ(2, store.measurementList().size());
}   // the adopted flare readings now belong to `store` alone: one delete each
