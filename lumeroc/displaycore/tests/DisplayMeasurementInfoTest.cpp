// The display measurement store: readings copied into the target patches index by index, what
// counts as complete, clearing readings versus targets, and taking a whole loaded store over.
#include "DisplayMeasurementInfo.h"
#include "DisplayTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

using namespace displaytest;

namespace {

// A list of another length is refused before anything is copied, so no reading arrives. With equal
// lengths the copy runs in index order and stops at the first patch without a reading, keeping
// what was copied so far.
TEST(DisplayMeasurementInfo, CopiesReadingsIndexByIndexAndRefusesMismatches)
{
    struct Case {
        const char* name;
        int stored;
        PatchList_t given;
        bool result;
        int readingsAfter;
    };
    // The gap is at index 1: index 0 has been copied by then and index 2 is not reached, which
    // leaves one reading and a result of false.
    PatchList_t withGap{measuredPatch(1, 2, 3), rgbPatch(4, 5, 6), measuredPatch(7, 8, 9)};
    const Case cases[] = {
        {"both empty", 0, {}, true, 0},
        {"one short", 3, {measuredPatch(1, 1, 1), measuredPatch(2, 2, 2)}, false, 0},
        {"all measured", 2, {measuredPatch(1, 1, 1), measuredPatch(2, 2, 2)}, true, 2},
        {"a patch without reading keeps the ones before", 3, withGap, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DisplayMeasurementInfo store;
        store.setMeasurements(0, rgbPatches(c.stored));
        EXPECT_EQ(store.setDisplayMeasurements(0, c.given), c.result);
        // The number of target patches stays as stored, whether the readings were accepted or
        // refused.
        EXPECT_EQ(store.measurements(0).size(), c.stored);
        EXPECT_EQ(emissiveReadingCount(store.measurements(0)), c.readingsAfter);
    }
}

TEST(DisplayMeasurementInfo, ASecondReadingReplacesTheFirst)
{
    DisplayMeasurementInfo store;
    store.setMeasurements(1, rgbPatches(1));
    ASSERT_TRUE(store.setDisplayMeasurements(1, {measuredPatch(10, 10, 10)}));
    ASSERT_TRUE(store.setDisplayMeasurements(1, {measuredPatch(200, 200, 200)}));
    const KvCT::Patch& patch = store.measurements(1).front();
    // The second call replaces the reading and does not add another beside it; the coordinate
    // check below shows that the newer one was kept.
    EXPECT_EQ(patch.measurementCount(), 1);
    KvCT::MeasuredColorValue* m = nullptr;
    KvCT::ColorValue* xyz = nullptr;
    ASSERT_TRUE(patch.measuredColor(5, m) && m->colorValue(0, xyz));
    EXPECT_NEAR(xyz->coordinates()[1], displayXyz(200, 200, 200)[1], 1e-9);
}

// An RGB value alone does not make a reading count, while XYZ or Lab does, and both may occur in
// one set. An empty set is not complete, so a caller cannot take it for a finished measurement.
TEST(DisplayMeasurementInfo, CompleteOnlyWithAColourimetricReadingOnEveryPatch)
{
    KvCT::Patch rgbOnly = rgbPatch(1, 2, 3);
    auto* reading = new KvCT::MeasuredColorValue(5, nullptr);
    reading->addColorValue(new KvCT::RgbColorValue(1, 2, 3));
    rgbOnly.setMeasuredColor(reading);
    KvCT::Patch labReading = rgbPatch(1, 2, 3);
    auto* lab = new KvCT::MeasuredColorValue(5, nullptr);
    lab->addColorValue(new KvCT::LabColorValue(QVector<double>{50, 0, 0}, 1, 0));
    labReading.setMeasuredColor(lab);
    struct Case {
        const char* name;
        PatchList_t patches;
        bool complete;
    };
    const Case cases[] = {
        {"empty", {}, false},
        {"one without reading", {measuredPatch(1, 1, 1), rgbPatch(2, 2, 2)}, false},
        {"an RGB-only reading", {measuredPatch(1, 1, 1), rgbOnly}, false},
        {"XYZ and Lab readings", {measuredPatch(1, 1, 1), labReading}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DisplayMeasurementInfo store;
        store.setMeasurements(0, c.patches);
        EXPECT_EQ(store.isComplete(0), c.complete);
    }
    DisplayMeasurementInfo store;
    EXPECT_FALSE(store.isComplete(7)) << "a kind never set counts as empty";
}

TEST(DisplayMeasurementInfo, ClearingKeepsTargetsAndTheFlarePagesObjects)
{
    DisplayMeasurementInfo store;
    store.setMeasurements(0, {measuredPatch(1, 1, 1), measuredPatch(2, 2, 2)});
    store.setMeasurements(3, {measuredPatch(3, 3, 3)});
    // The test owns the flare reading and the store gets only a raw pointer. The store must not
    // delete it, or the unique_ptr would free it a second time.
    auto flare = std::make_unique<KvCT::MeasuredColorValue>(emissiveXyz(0.1, 0.1, 0.1));
    store.setFlareMeasurements({flare.get()});
    ASSERT_TRUE(store.hasFlareMeasurements());

    store.clearAllMeasurements();
    EXPECT_EQ(store.measurements(0).size(), 2);
    EXPECT_EQ(store.measurements(3).size(), 1);
    // The patches are still there, two and one of them, but without readings.
    EXPECT_EQ(emissiveReadingCount(store.measurements(0)) + emissiveReadingCount(store.measurements(3)), 0);
    EXPECT_FALSE(store.hasFlareMeasurements());
    EXPECT_EQ(flare->measurementCondition(), 5) << "the flare reading itself is untouched";

    // Unlike clearing, this removes the target patches too, for kinds 0 to 3.
    store.resetPatchSets();
    for (int kind = 0; kind < 4; ++kind)
        EXPECT_TRUE(store.measurements(kind).isEmpty());
}

TEST(DisplayMeasurementInfo, AppendsAllKindsInKindOrder)
{
    DisplayMeasurementInfo store;
    PatchList_t out;
    store.appendAllPatches(out);
    EXPECT_TRUE(out.isEmpty());
    // The kinds are set in the order 2, 0, 3, 1, and the first RGB channel of each patch holds its
    // kind. The expected 0, 0, 1, 2, 3 therefore shows that the output follows the kind and not
    // the order of the calls.
    store.setMeasurements(2, {rgbPatch(2, 0, 0)});
    store.setMeasurements(0, {rgbPatch(0, 0, 0), rgbPatch(0, 0, 1)});
    store.setMeasurements(3, {rgbPatch(3, 0, 0)});
    store.setMeasurements(1, {rgbPatch(1, 0, 0)});
    store.appendAllPatches(out);
    // Stops the test on a wrong count, since the loop below indexes five entries.
    ASSERT_EQ(out.size(), 5);
    const double firstChannel[] = {0, 0, 1, 2, 3};
    for (int i = 0; i < 5; ++i) {
        KvCT::ColorValue* rgb = nullptr;
        ASSERT_TRUE(out[i].targetColorValue(5, rgb));
        EXPECT_EQ(rgb->coordinates()[0], firstChannel[i]) << i;
    }
}

TEST(DisplayMeasurementInfo, TakingALoadedStoreOverLeavesTheScratchEmpty)
{
    DisplayMeasurementInfo store, loaded;
    store.setMeasurements(0, {measuredPatch(1, 1, 1)});
    loaded.setMeasurements(0, {measuredPatch(5, 5, 5), measuredPatch(6, 6, 6)});
    loaded.setMeasurements(1, {measuredPatch(7, 7, 7)});
    store.takeFrom(loaded);
    // Taking over replaces and does not merge: one old patch and two loaded ones leave two, not
    // three.
    EXPECT_EQ(store.measurements(0).size(), 2);
    // Kind 1 was not set in the receiving store, so its patch and reading can only come from the
    // loaded one.
    EXPECT_TRUE(store.isComplete(1));
    EXPECT_TRUE(loaded.measurements(0).isEmpty());
}

} // namespace
