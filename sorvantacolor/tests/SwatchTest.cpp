// The swatch model through the C interface: defaults, colour spaces, bridge colours, refusals, and
// the shared blank swatch.
#include "SorvantaColor.h"

#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

namespace {

// The tests change a swatch through the C setters and read it back through the getters, so a
// refused call shows as a value that stays as it was. Colour calls take a space number and a value
// count that have to fit together, such as 0 with 3 or 3 with 4. Ordinary swatches are owned by a
// unique pointer whose deleter calls the C destroy function, so they are released even when a test
// returns early. The blank swatch is shared, so its tests hold it as a plain pointer.
struct SwatchDeleter {
    void operator()(SvSwatch* swatch) const { SvSwatchDestroy(swatch); }
};
using Swatch = std::unique_ptr<SvSwatch, SwatchDeleter>;
Swatch newSwatch() { return Swatch(SvSwatchCreate()); }

TEST(SwatchModel, FreshSwatchReportsDefaults)
{
    Swatch s = newSwatch();
    // Filled with nines so that the 0.0 below must have been written by the getter.
    double v[5] = {9, 9, 9, 9, 9};
    EXPECT_TRUE(SvSwatchGetColor(s.get(), 0, 3, v));
    EXPECT_EQ(v[0], 0.0);
    EXPECT_FALSE(SvSwatchGetColor(s.get(), 3, 4, v)); // channel 0 not set
    EXPECT_FALSE(SvSwatchIsAnalogBridge(s.get()));
    EXPECT_FALSE(SvSwatchIsDigitalBridge(s.get()));
    EXPECT_FALSE(SvSwatchHasSourceData(s.get()));
    // Page numbers start at -1 here, while the blank swatch reports 0.
    EXPECT_EQ(SvSwatchGetPageNumber(s.get()), -1);
    EXPECT_EQ(SvSwatchGetPageOffsetNumber(s.get()), -1);
    EXPECT_EQ(SvSwatchGetName(s.get()), nullptr);
    // With no spectrum stored, index 0 is already out of range and reads as 0.0.
    EXPECT_EQ(SvSwatchGetSpectralData(s.get(), 0), 0.0);
    EXPECT_EQ(SvSwatchGetSourceDataSpectralDataCount(s.get()), 0);
}

TEST(SwatchModel, LabAndLchShareLightnessOnly)
{
    Swatch s = newSwatch();
    const double four[] = {1, 2, 3, 4};
    SvSwatchSetColor(s.get(), 0, 4, four); // Lab takes exactly three values
    double v[3];
    SvSwatchGetColor(s.get(), 0, 3, v);
    // The refused call stored nothing, not even its first value, 1.
    EXPECT_EQ(v[0], 0.0);
    const double lab[] = {50, 10, 20};
    SvSwatchSetColor(s.get(), 0, 3, lab);
    const double lch[] = {60, 30, 40};
    SvSwatchSetColor(s.get(), 1, 3, lch);
    SvSwatchGetColor(s.get(), 0, 3, v);
    // Lightness 60 comes from the later LCh call; 10 and 20 are still the Lab call's, so LCh's 30
    // and 40 are not converted into Lab.
    EXPECT_EQ(v[0], 60.0);
    EXPECT_EQ(v[1], 10.0);
    EXPECT_EQ(v[2], 20.0);
}

TEST(SwatchModel, ChannelValuesStopAtTheFirstUnsetChannel)
{
    Swatch s = newSwatch();
    const double cmyk[] = {10, 20, 30, 40};
    SvSwatchSetColor(s.get(), 3, 4, cmyk);
    EXPECT_TRUE(SvSwatchIsAnalogBridge(s.get()));
    double v[5] = {};
    EXPECT_TRUE(SvSwatchGetColor(s.get(), 3, 4, v));
    EXPECT_EQ(v[3], 40.0);
    // Four channels are set, so a read of five or nine meets an unset one and fails.
    EXPECT_FALSE(SvSwatchGetColor(s.get(), 4, 5, v));
    EXPECT_FALSE(SvSwatchGetColor(s.get(), 8, 9, v));
}

// A refused bridge change leaves the swatch exactly as it was: no bridge record appears and earlier
// bridge channel values stay.
TEST(SwatchModel, RefusedBridgeChangesChangeNothing)
{
    // Nine values, so even the largest count in the cases stays inside the array.
    const double values[] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    // Space 1 with 3 is refused here although SvSwatchSetColor takes it; the other pairs include
    // wrong counts and negative numbers.
    struct Case {
        int space;
        int count;
    } cases[] = {{1, 3}, {0, 2}, {0, 4}, {2, 2}, {3, 3}, {7, 7}, {8, 9}, {-1, 3}, {3, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "space " << c.space << " count " << c.count);
        Swatch fresh = newSwatch();
        SvSwatchSetBridgeColor(fresh.get(), c.space, c.count, values);
        EXPECT_FALSE(SvSwatchIsDigitalBridge(fresh.get()));

        Swatch bridged = newSwatch();
        SvSwatchSetBridgeColor(bridged.get(), 3, 4, values);
        SvSwatchSetBridgeColor(bridged.get(), c.space, c.count, values);
        double out[4] = {};
        // The first bridge colour must still be complete: all four channels read back, the last as
        // 4.
        EXPECT_TRUE(SvSwatchGetBridgeColor(bridged.get(), 3, 4, out));
        EXPECT_EQ(out[3], 4.0);
    }
}

TEST(SwatchModel, BridgeColoursAreKeptPerSpace)
{
    Swatch s = newSwatch();
    const double lab[] = {40, 1, 2};
    SvSwatchSetBridgeColor(s.get(), 0, 3, lab);
    EXPECT_TRUE(SvSwatchIsDigitalBridge(s.get()));
    double v[8] = {};
    EXPECT_TRUE(SvSwatchGetBridgeColor(s.get(), 0, 3, v));
    EXPECT_EQ(v[0], 40.0);
    EXPECT_FALSE(SvSwatchGetBridgeColor(s.get(), 2, 3, v)); // RGB not set
    EXPECT_FALSE(SvSwatchGetBridgeColor(s.get(), 1, 3, v));
    const double six[] = {1, 2, 3, 4, 5, 6};
    SvSwatchSetBridgeColor(s.get(), 5, 6, six);
    // The channels are shared between these spaces: six values stored under space 5 also answer a
    // read of the first four, but not of seven.
    EXPECT_TRUE(SvSwatchGetBridgeColor(s.get(), 3, 4, v));
    EXPECT_FALSE(SvSwatchGetBridgeColor(s.get(), 6, 7, v));
}

// Null texts, negative counts and negative indexes are refused and change nothing.
TEST(SwatchModel, BadArgumentsAreRefused)
{
    Swatch s = newSwatch();
    // Real texts go in first, so a null that cleared one would show.
    SvSwatchSetName(s.get(), "Kept");
    SvSwatchSetNumber(s.get(), "N1");
    SvSwatchSetCompanyName(s.get(), "Co");
    SvSwatchSetPageDisplayNumber(s.get(), "P");
    SvSwatchSetHTML(s.get(), "#000");
    SvSwatchSetName(s.get(), nullptr);
    SvSwatchSetNumber(s.get(), nullptr);
    SvSwatchSetCompanyName(s.get(), nullptr);
    SvSwatchSetPageDisplayNumber(s.get(), nullptr);
    SvSwatchSetHTML(s.get(), nullptr);
    EXPECT_STREQ(SvSwatchGetName(s.get()), "Kept");
    EXPECT_STREQ(SvSwatchGetNumber(s.get()), "N1");
    EXPECT_STREQ(SvSwatchGetCompanyName(s.get()), "Co");
    EXPECT_STREQ(SvSwatchGetPageDisplayNumber(s.get()), "P");
    EXPECT_STREQ(SvSwatchGetHTML(s.get()), "#000");

    const double values[] = {0.5, 0.25};
    SvSwatchSetSpectralData(s.get(), 2, values);
    SvSwatchSetSpectralData(s.get(), -1, values);
    SvSwatchSetSpectralData(s.get(), 2, nullptr);
    // The count stays 2 from the first call, after a negative count and a null array.
    EXPECT_EQ(SvSwatchGetSpectralDataCount(s.get()), 2);

    const char* names[] = {"Red", nullptr};
    const double percentages[] = {25, 10};
    SvSwatchSetInkFormulation(s.get(), 1, names, percentages);
    SvSwatchSetInkFormulation(s.get(), -3, names, percentages);
    SvSwatchSetInkFormulation(s.get(), 2, names, percentages); // a null name
    EXPECT_EQ(SvSwatchGetInkFormulationCount(s.get()), 1);
    // Both outputs start with other values, which shows that a bad index resets them to null and
    // 0.
    const char* name = "untouched";
    double percentage = 7;
    SvSwatchGetInkFormulation(s.get(), -1, &name, &percentage);
    EXPECT_EQ(name, nullptr);
    EXPECT_EQ(percentage, 0.0);
    SvSwatchGetInkFormulation(s.get(), 0, &name, &percentage);
    EXPECT_STREQ(name, "Red");
    EXPECT_EQ(percentage, 25.0);

    SvSwatchSetSourceDataSpectralData(s.get(), -2, values);
    // A refused source change must not create the source record, unlike the accepted one in the
    // next test.
    EXPECT_FALSE(SvSwatchHasSourceData(s.get()));
}

TEST(SwatchModel, SourceRecordAppearsWithTheFirstSourceChange)
{
    Swatch s = newSwatch();
    SvSwatchSetSourceDataOrigin(s.get(), 3);
    EXPECT_TRUE(SvSwatchHasSourceData(s.get()));
    int start = 9, end = 9, step = 9;
    SvSwatchGetSourceDataSpectralRange(s.get(), &start, &end, &step);
    // Setting the origin alone creates the record, with its spectral range still all zero.
    EXPECT_EQ(start + end + step, 0);
    EXPECT_EQ(SvSwatchGetSourceDataName(s.get()), nullptr);
    SvSwatchSetSourceDataName(s.get(), "M");
    SvSwatchSetSourceDataName(s.get(), nullptr); // allowed: clears the name
    EXPECT_EQ(SvSwatchGetSourceDataName(s.get()), nullptr);
    const double values[] = {0.1, 0.2, 0.3};
    SvSwatchSetSourceDataSpectralData(s.get(), 3, values);
    EXPECT_EQ(SvSwatchGetSourceDataSpectralDataCount(s.get()), 3);
    EXPECT_EQ(SvSwatchGetSourceDataSpectralData(s.get(), 2), 0.3);
    // Three samples end at index 2; one past the end reads as 0.0.
    EXPECT_EQ(SvSwatchGetSourceDataSpectralData(s.get(), 3), 0.0);
}

TEST(BlankSwatch, ReportsNothingAndIgnoresChanges)
{
    SvSwatch* blank = SvSwatchGetBlankSwatch();
    SvSwatchSetName(blank, "X");
    const double lab[] = {1, 2, 3};
    SvSwatchSetColor(blank, 0, 3, lab);
    SvSwatchSetBridgeColor(blank, 0, 3, lab);
    SvSwatchSetSourceDataOrigin(blank, 1);
    double v[3];
    EXPECT_EQ(SvSwatchGetName(blank), nullptr);
    // Even Lab fails here, where a fresh swatch reads it as zeros.
    EXPECT_FALSE(SvSwatchGetColor(blank, 0, 3, v));
    EXPECT_FALSE(SvSwatchIsDigitalBridge(blank));
    EXPECT_FALSE(SvSwatchHasSourceData(blank));
    EXPECT_EQ(SvSwatchGetPageNumber(blank), 0);
    EXPECT_EQ(SvSwatchGetUniqueID(blank), 0);
    int start = 5;
    // Outputs the caller does not want may be null.
    SvSwatchGetSourceDataSpectralRange(blank, &start, nullptr, nullptr);
    EXPECT_EQ(start, 0);
}

// Destroying the blank swatch is refused: it stays usable for everyone.
TEST(BlankSwatch, CannotBeDestroyed)
{
    SvSwatch* blank = SvSwatchGetBlankSwatch();
    SvSwatchDestroy(blank);
    // Null is accepted too; the unique pointer would not show this, as it skips its deleter when
    // empty.
    SvSwatchDestroy(nullptr);
    EXPECT_EQ(SvSwatchGetBlankSwatch(), blank);
    EXPECT_EQ(SvSwatchGetName(blank), nullptr);
}

TEST(BlankSwatch, IsOneSwatchForAllThreads)
{
    SvSwatch* seen[8] = {};
    std::vector<std::thread> threads;
    // Each thread writes its own array element, so no lock is needed.
    for (auto& slot : seen)
        threads.emplace_back([&slot] { slot = SvSwatchGetBlankSwatch(); });
    // All threads must be joined before the slots are read, and before the vector destroys them.
    for (auto& thread : threads)
        thread.join();
    for (SvSwatch* swatch : seen)
        EXPECT_EQ(swatch, SvSwatchGetBlankSwatch());
}

} // namespace
