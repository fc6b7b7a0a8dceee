// The fan deck in memory: defaults, appending, lookups, cloning, bridge data and the in-memory search.
#include "BookFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <set>
#include <string>

using namespace sorvanta::test;

namespace {

// Two decks are made so that their unique names can be compared, and each getter is read before
// any setter has run. Text that was never set comes back as a null pointer, not as an empty
// string.
TEST(Fandeck, NewDeckDefaults)
{
    Deck deck(SvFandeckCreateEmpty());
    Deck other(SvFandeckCreateEmpty());
    EXPECT_EQ(SvFandeckGetTitle(deck.get()), nullptr);
    EXPECT_EQ(SvFandeckGetSwatchCount(deck.get()), 0);
    EXPECT_EQ(SvFandeckGetMaxPatchPerPage(deck.get()), 7);
    EXPECT_EQ(SvFandeckGetMaxPageValue(deck.get()), 0);
    EXPECT_EQ(SvFandeckGetVersionNumber(deck.get()), 0);
    EXPECT_EQ(SvFandeckGetDeckPath(deck.get()), nullptr);
    // This stops the test on null, because strlen in the next line must not be given a null
    // pointer.
    ASSERT_NE(SvFandeckGetUniqueName(deck.get()), nullptr);
    EXPECT_EQ(std::strlen(SvFandeckGetUniqueName(deck.get())), 36u);
    EXPECT_STRNE(SvFandeckGetUniqueName(deck.get()), SvFandeckGetUniqueName(other.get()));
    // Starts at 5 so that the 0 expected below proves the call wrote the size even though it had
    // no data to return.
    int size = 5;
    EXPECT_EQ(SvFandeckGetVerticalCoverData(deck.get(), &size), nullptr);
    EXPECT_EQ(size, 0);
    // A position with no swatch yields the shared blank swatch, not null, so callers compare
    // against SvSwatchGetBlankSwatch to detect a gap.
    EXPECT_EQ(SvFandeckGetSwatchByPosition(deck.get(), 1, 1), SvSwatchGetBlankSwatch());
}

// Appended swatches get the next book order and are found by it (and by page and position) at once.
TEST(Fandeck, AppendedSwatchesAreFoundByBookOrder)
{
    Deck deck(SvFandeckCreateEmpty());
    // The blank swatch uses up book order 1 but is not stored. That is why the next append gets 2
    // while the count below is 3 after four appends.
    SvFandeckAppendSwatch(deck.get(), SvSwatchGetBlankSwatch());
    SvSwatch* second = SvSwatchCreate();
    SvFandeckAppendSwatch(deck.get(), second);
    SvSwatch* ninth = SvSwatchCreate();
    // An order set before the append is kept and does not move the automatic numbering: the swatch
    // appended after this one gets 3, not 10.
    SvSwatchSetBookOrderNumber(ninth, 9);
    SvFandeckAppendSwatch(deck.get(), ninth);
    SvSwatch* third = SvSwatchCreate();
    SvFandeckAppendSwatch(deck.get(), third);

    EXPECT_EQ(SvFandeckGetSwatchCount(deck.get()), 3);
    EXPECT_EQ(SvSwatchGetBookOrderNumber(second), 2);
    EXPECT_EQ(SvSwatchGetBookOrderNumber(ninth), 9);
    EXPECT_EQ(SvSwatchGetBookOrderNumber(third), 3);
    // The index here counts stored swatches from 0 in the order they were appended, whatever their
    // book order: second is 0, ninth is 1, third is 2. Index 3 is past the end and gives null.
    EXPECT_EQ(SvFandeckGetSwatch(deck.get(), 2), third);
    EXPECT_EQ(SvFandeckGetSwatch(deck.get(), 3), nullptr);
    EXPECT_EQ(SvFandeckGetSwatchByBookOrder(deck.get(), 1), SvSwatchGetBlankSwatch());
    EXPECT_EQ(SvFandeckGetSwatchByBookOrder(deck.get(), 2), second);
    EXPECT_EQ(SvFandeckGetSwatchByPosition(deck.get(), 2, 2), ninth); // 7 per page: page 2, position 2 is 9
    // Turning this page into a book order, (2147483647 - 1) * 7 + 1, does not fit in a 32-bit int.
    // The lookup must still end at the blank swatch and not wrap round to a stored one.
    EXPECT_EQ(SvFandeckGetSwatchByPosition(deck.get(), 2147483647, 1), SvSwatchGetBlankSwatch());
    EXPECT_EQ(SvFandeckGetSwatchByID(deck.get(), 0), nullptr);
}

// A swatch belongs to one deck once: a second append (to it or another deck) and destroying it
// through the swatch interface are refused; the deck destroys it.
TEST(Fandeck, OwnedSwatchesAreRefusedForAppendAndDestroy)
{
    Deck deck(SvFandeckCreateEmpty());
    Deck other(SvFandeckCreateEmpty());
    SvSwatch* swatch = SvSwatchCreate();
    SvSwatchSetName(swatch, "Once");
    SvFandeckAppendSwatch(deck.get(), swatch);
    SvFandeckAppendSwatch(deck.get(), swatch);
    SvFandeckAppendSwatch(other.get(), swatch);
    // The call must leave the swatch alive, since the deck still holds it and the lines below read
    // it through both the deck and this pointer.
    SvSwatchDestroy(swatch);
    EXPECT_EQ(SvFandeckGetSwatchCount(deck.get()), 1);
    EXPECT_EQ(SvFandeckGetSwatchCount(other.get()), 0);
    EXPECT_STREQ(SvSwatchGetName(SvFandeckGetSwatch(deck.get(), 0)), "Once");
    // Still 1, so neither refused append gave the swatch a new number.
    EXPECT_EQ(SvSwatchGetBookOrderNumber(swatch), 1);
}

// The first swatch gets no colour and only the later one gets four components, so the deck's
// answer has to stay false after both appends.
TEST(Fandeck, AnalogBridgeFollowsTheFirstSwatch)
{
    Deck deck(SvFandeckCreateEmpty());
    EXPECT_FALSE(SvFandeckIsAnalogBridge(deck.get()));
    SvFandeckAppendSwatch(deck.get(), SvSwatchCreate());
    SvSwatch* later = SvSwatchCreate();
    const double cmyk[] = {1, 2, 3, 4};
    SvSwatchSetColor(later, 3, 4, cmyk);
    SvFandeckAppendSwatch(deck.get(), later);
    EXPECT_FALSE(SvFandeckIsAnalogBridge(deck.get()));
}

TEST(Fandeck, ClearBridgeDataDropsProfileAndSwatchBridges)
{
    Deck deck(SvFandeckCreateEmpty());
    const unsigned char profile[] = {1, 2, 3};
    SvFandeckSetBridgeProfileData(deck.get(), 3, profile);
    SvSwatch* swatch = SvSwatchCreate();
    const double lab[] = {1, 2, 3};
    SvSwatchSetBridgeColor(swatch, 0, 3, lab);
    // The deck takes ownership here, yet the local pointer stays usable for as long as the deck
    // lives, which the check after clearing relies on.
    SvFandeckAppendSwatch(deck.get(), swatch);
    EXPECT_TRUE(SvFandeckIsDigitalBridge(deck.get()));
    SvFandeckClearBridgeData(deck.get());
    EXPECT_FALSE(SvFandeckIsDigitalBridge(deck.get()));
    EXPECT_FALSE(SvSwatchIsDigitalBridge(swatch));
    // Runs after the clearing so that the deck starts without bridge data; had the negative size
    // been accepted, the next check could see a digital bridge.
    SvFandeckSetBridgeProfileData(deck.get(), -1, profile); // refused
    EXPECT_FALSE(SvFandeckIsDigitalBridge(deck.get()));
}

TEST(Fandeck, CloneCopiesEverythingButPathAndUniqueName)
{
    Deck deck(makeBook());
    Deck copy(SvFandeckClone(deck.get()));
    EXPECT_STRNE(SvFandeckGetUniqueName(copy.get()), SvFandeckGetUniqueName(deck.get()));
    EXPECT_STREQ(SvFandeckGetTitle(copy.get()), "Test Book");
    EXPECT_EQ(SvFandeckGetCreationDate(copy.get()), 1700000000123LL);
    ASSERT_EQ(SvFandeckGetSwatchCount(copy.get()), 3);
    SvSwatch* first = SvFandeckGetSwatchByBookOrder(copy.get(), 1);
    // Different pointers show that the clone holds swatches of its own and does not share those of
    // the source deck.
    EXPECT_NE(first, SvFandeckGetSwatch(deck.get(), 0));
    EXPECT_STREQ(SvSwatchGetNumber(first), "S-100");
    EXPECT_EQ(SvSwatchGetSourceDataOrigin(SvFandeckGetSwatch(copy.get(), 2)), 4);
    int size = 0;
    const unsigned char* cover = SvFandeckGetVerticalCoverData(copy.get(), &size);
    EXPECT_EQ(size, 1024);
    // The cover bytes are a separate buffer too, so either deck can be destroyed without affecting
    // the other. Null is passed for the size because only the address matters here.
    EXPECT_NE(cover, SvFandeckGetVerticalCoverData(deck.get(), nullptr));
    // The copies belong to the clone.
    SvSwatchDestroy(first);
    EXPECT_STREQ(SvSwatchGetNumber(first), "S-100");
}

// In memory, "%" and "_" are plain characters, case folding is ASCII only (bytes above 127, such
// as UTF-8, never upset it), and every hit yields its swatch.
TEST(Fandeck, InMemorySearch)
{
    // The data separates plain text from wildcards: "5000 Blue" would match "50%" if the percent
    // sign stood for any text, but it must not. "deep red" matches that search only through its
    // number, "B50%", so both name and number are searched.
    Deck deck(namedDeck(
        {{"50% Grey", "A1"}, {"5000 Blue", "A2"}, {"Red 150%", "A3"}, {"Gr\xc3\xbcn_50", "A4"}, {"deep red", "B50%"}}));
    const SearchCase cases[] = {
        {"50%", {"50% Grey", "Red 150%", "deep red"}},
        {"n_5", {"Gr\xc3\xbcn_50"}},
        {"RED", {"Red 150%", "deep red"}},
        {"\xc3\xbc", {"Gr\xc3\xbcn_50"}},
        {"zzz", {}},
    };
    for (const SearchCase& c : cases) {
        SCOPED_TRACE(c.text);
        SvSearchResults* results = SvFandeckPerformSearch(deck.get(), c.text);
        EXPECT_EQ(hitNames(results), c.expected);
        // The count itself is the first index past the last hit and must give null; for "zzz" that
        // is index 0.
        EXPECT_EQ(SvSearchResultsGetSwatch(results, unsigned(SvSearchResultsGetCount(results))), nullptr);
        SvSearchResultsRelease(results);
    }
    // Empty text matches every swatch, so all five come back.
    SvSearchResults* all = SvFandeckPerformSearch(deck.get(), "");
    EXPECT_EQ(SvSearchResultsGetCount(all), 5);
    SvSearchResultsRelease(all);
}

} // namespace
