// The library's surface: exactly the C interface is exported, and its simple contracts hold.
#include "BookFixture.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>

using namespace sorvanta::test;

namespace {

// The 83 functions of the C interface.
const std::set<std::string> kInterface = {
    "SuperSneakyUniqueNameSetter",
    "SvFandeckAppendSwatch",
    "SvFandeckClearBridgeData",
    "SvFandeckClone",
    "SvFandeckCreate",
    "SvFandeckCreateEmpty",
    "SvFandeckDestroy",
    "SvFandeckGetBridgeProfileData",
    "SvFandeckGetCreationDate",
    "SvFandeckGetDeckPath",
    "SvFandeckGetHorizontalCoverData",
    "SvFandeckGetMaxPageValue",
    "SvFandeckGetMaxPatchPerPage",
    "SvFandeckGetSaveError",
    "SvFandeckGetSourceImageData",
    "SvFandeckGetSpectralDataEnd",
    "SvFandeckGetSpectralDataStart",
    "SvFandeckGetSpectralDataStep",
    "SvFandeckGetSwatch",
    "SvFandeckGetSwatchByBookOrder",
    "SvFandeckGetSwatchByID",
    "SvFandeckGetSwatchByPosition",
    "SvFandeckGetSwatchCount",
    "SvFandeckGetTitle",
    "SvFandeckGetUniqueName",
    "SvFandeckGetVersionNumber",
    "SvFandeckGetVerticalCoverData",
    "SvFandeckIsAnalogBridge",
    "SvFandeckIsDigitalBridge",
    "SvFandeckLoadDeckContentsFromDatabase",
    "SvFandeckPerformSearch",
    "SvFandeckSaveToDatabase",
    "SvFandeckSetBridgeProfileData",
    "SvFandeckSetCreationDate",
    "SvFandeckSetHorizontalCoverData",
    "SvFandeckSetInkBases",
    "SvFandeckSetMaxPatchPerPage",
    "SvFandeckSetSourceImageData",
    "SvFandeckSetSpectralDataInfo",
    "SvFandeckSetTitle",
    "SvFandeckSetVerticalCoverData",
    "SvSearchResultsGetCount",
    "SvSearchResultsGetSwatch",
    "SvSearchResultsRelease",
    "SvSwatchCreate",
    "SvSwatchDestroy",
    "SvSwatchGetBlankSwatch",
    "SvSwatchGetBookOrderNumber",
    "SvSwatchGetBridgeColor",
    "SvSwatchGetColor",
    "SvSwatchGetCompanyName",
    "SvSwatchGetHTML",
    "SvSwatchGetInkFormulation",
    "SvSwatchGetInkFormulationCount",
    "SvSwatchGetName",
    "SvSwatchGetNumber",
    "SvSwatchGetPageDisplayNumber",
    "SvSwatchGetPageNumber",
    "SvSwatchGetPageOffsetNumber",
    "SvSwatchGetSourceDataName",
    "SvSwatchGetSourceDataOrigin",
    "SvSwatchGetSourceDataSpectralData",
    "SvSwatchGetSourceDataSpectralDataCount",
    "SvSwatchGetSourceDataSpectralRange",
    "SvSwatchGetSpectralData",
    "SvSwatchGetSpectralDataCount",
    "SvSwatchGetUniqueID",
    "SvSwatchHasSourceData",
    "SvSwatchIsAnalogBridge",
    "SvSwatchIsDigitalBridge",
    "SvSwatchSetBookOrderNumber",
    "SvSwatchSetBridgeColor",
    "SvSwatchSetColor",
    "SvSwatchSetCompanyName",
    "SvSwatchSetHTML",
    "SvSwatchSetInkFormulation",
    "SvSwatchSetName",
    "SvSwatchSetNumber",
    "SvSwatchSetPageDisplayNumber",
    "SvSwatchSetSourceDataName",
    "SvSwatchSetSourceDataOrigin",
    "SvSwatchSetSourceDataSpectralData",
    "SvSwatchSetSourceDataSpectralRange",
    "SvSwatchSetSpectralData",
};

// Compares the list above with the dynamic symbol table of the built library, in both directions:
// a listed function that is not exported fails, and so does an extra symbol that leaks out. A new
// function in the interface therefore needs an entry in the list and a higher number in the size
// check.
TEST(Interface, ExportsExactlyTheCFunctions)
{
    // A set drops duplicates silently, so a name entered twice would show up here as a size that
    // is too small.
    ASSERT_EQ(kInterface.size(), 84u);
    const ProgramResult nm = runProgram({"nm", "-D", "--defined-only", SORVANTACOLOR_LIBRARY});
    // This has to come before the check for status 0, so that a machine without the tool skips the
    // test and does not fail it.
    if (nm.status == -1)
        GTEST_SKIP() << "nm (binutils) is not installed";
    ASSERT_EQ(nm.status, 0);
    std::set<std::string> exported;
    std::istringstream lines(nm.output);
    std::string line;
    while (std::getline(lines, line)) {
        // A usual line has three fields, such as "0000000000001139 T SvFandeckClone", and the name
        // is the third.
        std::istringstream fields(line);
        std::string address, type, name;
        fields >> address >> type >> name;
        // With only two fields the reads shift by one: the type letter lands in address and the
        // name in type, leaving name empty. The name is then taken from type.
        if (name.empty()) // a symbol without address
            name = type;
        exported.insert(name);
    }
    // Comparing whole sets makes the order in which nm prints the symbols irrelevant.
    EXPECT_EQ(exported, kInterface);
}

// Walks one empty deck through the edge cases of the interface: null handles, a null size pointer,
// lookups without a match and refused values. The steps share that deck, so those that expect it
// to be empty come before the setters.
TEST(Interface, NullAndEmptyCases)
{
    SvFandeckDestroy(nullptr);
    SvSwatchDestroy(nullptr);
    SvFandeck* deck = SvFandeckCreateEmpty();
    // The size pointer is optional; null means that the caller does not want the size.
    EXPECT_EQ(SvFandeckGetHorizontalCoverData(deck, nullptr), nullptr);
    int size = 3;
    EXPECT_EQ(SvFandeckGetSourceImageData(deck, &size), nullptr);
    EXPECT_EQ(size, 0);
    SvSwatch* blank = SvFandeckGetSwatchByPosition(deck, 1, 1);
    EXPECT_EQ(blank, SvSwatchGetBlankSwatch());
    EXPECT_EQ(SvSwatchGetName(blank), nullptr);
    SvSearchResults* results = SvFandeckPerformSearch(deck, "anything");
    // A search without hits still returns a result object with count 0, not null, and the caller
    // has to release it like any other.
    ASSERT_NE(results, nullptr);
    EXPECT_EQ(SvSearchResultsGetCount(results), 0);
    EXPECT_EQ(SvSearchResultsGetSwatch(results, 0), nullptr);
    SvSearchResultsRelease(results);
    SvFandeckSetTitle(deck, "T");
    // Setting null removes the title given just before, and the getter returns null again as on a
    // new deck.
    SvFandeckSetTitle(deck, nullptr);
    EXPECT_EQ(SvFandeckGetTitle(deck), nullptr);
    const char* before = SvFandeckGetUniqueName(deck);
    // Copies the text, because the pointer belongs to the deck and could not be relied on if the
    // next call replaced the name. The later check then compares characters, not addresses.
    const std::string kept = before;
    SuperSneakyUniqueNameSetter(deck, nullptr); // refused
    EXPECT_EQ(SvFandeckGetUniqueName(deck), kept);
    const char* inks[] = {"A", nullptr};
    // A negative count and a list with a null entry must both be survived. No result is checked
    // afterwards; the test only needs these calls, and the destruction of the deck after them, to
    // return normally.
    SvFandeckSetInkBases(deck, -1, inks);
    SvFandeckSetInkBases(deck, 2, inks);
    SvFandeckDestroy(deck);
}

} // namespace
