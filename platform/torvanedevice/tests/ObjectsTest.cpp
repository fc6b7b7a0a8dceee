/*
 * Pins down the behaviour of the library's basic objects through its C interface: reference
 * counts, equality, copying, dictionary order, type checks, text conversion and autorelease.
 * Results of Create and Copy calls are mostly held in Owned, which releases them at the end of the
 * scope, while references from Get calls are borrowed from their container. The tests share no
 * objects; where counts are the subject, the references are released by hand.
 */
#include "KvTestHelpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

using kvtest::Owned;
using kvtest::str;

TEST(Objects, RetainAndReleaseCount)
{
    KvArrayRef array = KvArrayCreate();
    EXPECT_EQ(KvGetRetainCount(array), 1);
    // KvRetain returns its argument, so it can be used inside an expression.
    EXPECT_EQ(KvRetain(array), array);
    EXPECT_EQ(KvGetRetainCount(array), 2);
    KvRelease(array);
    EXPECT_EQ(KvGetRetainCount(array), 1);

    KvStringRef s = KvStringCreateWithCString("x");
    KvArrayAppendValue(array, s);
    EXPECT_EQ(KvGetRetainCount(s), 2) << "an array retains its elements";
    KvRelease(array);
    EXPECT_EQ(KvGetRetainCount(s), 1) << "and releases them when it ends";
    KvRelease(s);
    KvRelease(nullptr);   // harmless
}

TEST(Objects, ConstantTextsAreSharedAndNeverFreed)
{
    KvStringRef a = KvConstStringCreateWithCString("Spectrel");
    KvStringRef b = KvConstStringCreateWithCString("Spectrel");
    EXPECT_EQ(a, b);
    // An ordinary object would be gone after two releases with no retain; the shared text stays
    // readable through b.
    KvRelease(a);
    KvRelease(a);
    EXPECT_STREQ(KvStringGetCString(b), "Spectrel");
}

TEST(Objects, EqualityByValue)
{
    Owned i5{KvNumberCreateWithInteger(5)}, d5{KvNumberCreateWithDouble(5.0)}, d55{KvNumberCreateWithDouble(5.5)};
    Owned t{KvNumberCreateWithBoolean(1)}, one{KvNumberCreateWithInteger(1)};
    Owned a{KvStringCreateWithCString("abc")}, a2{KvStringCreateWithCString("abc")}, b{KvStringCreateWithCString("abd")};
    // The length is passed explicitly because the bytes contain a zero, which would end a C
    // string. d3 is a prefix of d1 and must still differ from it.
    Owned d1{KvDataCreateWithBytes("\0\1", 2)}, d2{KvDataCreateWithBytes("\0\1", 2)}, d3{KvDataCreateWithBytes("\0", 1)};
    struct Case { KvTypeRef x, y; bool equal; };
    // Numbers compare by value across their kinds, so integer 5 equals 5.0 and boolean true equals
    // 1. Objects of different types are unequal, and null equals just null.
    const Case cases[] = {
        {i5.ref, d5.ref, true}, {i5.ref, d55.ref, false}, {t.ref, one.ref, true},
        {a.ref, a2.ref, true}, {a.ref, b.ref, false}, {a.ref, i5.ref, false},
        {d1.ref, d2.ref, true}, {d1.ref, d3.ref, false}, {nullptr, nullptr, true}, {a.ref, nullptr, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KvEqual(c.x, c.y) != 0, c.equal) << KvStringGetCString((KvStringRef)KvAutorelease(KvCopyDescription(c.x)));
}

TEST(Objects, ContainersCompareAndCopyDeeply)
{
    Owned dict{KvDictionaryCreate()};
    Owned inner{KvArrayCreate()};
    Owned n{KvNumberCreateWithInteger(7)};
    KvArrayAppendValue((KvArrayRef)inner.ref, n.ref);
    KvDictionarySetObjectForKey((KvDictionaryRef)dict.ref, str("list"), inner.ref);
    KvDictionarySetObjectForCKey((KvDictionaryRef)dict.ref, "name", str("Glimra"));

    Owned copy{KvCopy(dict.ref)};
    ASSERT_NE(copy.ref, dict.ref);
    EXPECT_TRUE(KvEqual(copy.ref, dict.ref));
    // Changing the copy's nested array leaves the original alone.
    auto copiedList = (KvArrayRef)KvDictionaryGetObjectForCKey((KvDictionaryRef)copy.ref, "list");
    // A shallow copy would share the nested array, and the append below would then change the
    // original too.
    ASSERT_NE(copiedList, inner.ref);
    KvArrayAppendValue(copiedList, n.ref);
    EXPECT_EQ(KvArrayGetCount((KvArrayRef)inner.ref), 1u);
    EXPECT_FALSE(KvEqual(copy.ref, dict.ref));

    // Immutable objects copy as themselves.
    Owned same{KvCopy(n.ref)};
    // Both n and same release this object at the end of the scope, so KvCopy must have added a
    // reference even though it returned the same pointer.
    EXPECT_EQ(same.ref, n.ref);
}

TEST(Objects, DictionaryKeepsInsertionOrderAndReplaces)
{
    Owned dict{KvDictionaryCreate()};
    auto d = (KvDictionaryRef)dict.ref;
    KvDictionarySetObjectForCKey(d, "b", str("1"));
    KvDictionarySetObjectForCKey(d, "a", str("2"));
    // Setting an existing key keeps its place: after b, a, b the order is still b, a, with "3"
    // stored under b.
    KvDictionarySetObjectForCKey(d, "b", str("3"));
    ASSERT_EQ(KvDictionaryGetCount(d), 2u);
    EXPECT_STREQ(KvStringGetCString(KvDictionaryGetKeyAtIndex(d, 0)), "b");
    EXPECT_STREQ(KvStringGetCString((KvStringRef)KvDictionaryGetObjectForCKey(d, "b")), "3");
    // A null value removes the entry. An index past the end, such as 5 below, gives null.
    KvDictionarySetObjectForCKey(d, "b", nullptr);
    EXPECT_EQ(KvDictionaryGetCount(d), 1u);
    EXPECT_EQ(KvDictionaryGetKeyAtIndex(d, 5), nullptr);
    Owned keys{KvDictionaryCopyAllKeys(d)};
    EXPECT_EQ(KvArrayGetCount((KvArrayRef)keys.ref), 1u);
}

// Small maps are searched in order, larger ones through an index of their keys: both behave alike
// through replacing, removing (which shifts the later entries) and adding again.
TEST(Objects, DictionaryBehavesAlikeSmallAndIndexed)
{
    for (int n : {3, 40}) {
        SCOPED_TRACE(n);
        Owned dict{KvDictionaryCreate()};
        auto d = (KvDictionaryRef)dict.ref;
        auto key = [](int i) { return "k" + std::to_string(i); };
        for (int i = 0; i < n; ++i)
            KvDictionarySetObjectForCKey(d, key(i).c_str(), str(key(i).c_str()));
        // With n = 3 the keys go from k0, k1, k2 to k1, k2, k0: replacing k1 leaves it in place,
        // while removing k0 and adding it again puts it last.
        KvDictionarySetObjectForCKey(d, "k1", str("new"));
        KvDictionarySetObjectForCKey(d, "k0", nullptr);
        KvDictionarySetObjectForCKey(d, "k0", str("again"));
        ASSERT_EQ(KvDictionaryGetCount(d), size_t(n));
        EXPECT_STREQ(KvStringGetCString(KvDictionaryGetKeyAtIndex(d, 0)), "k1") << "replaced in place";
        EXPECT_STREQ(KvStringGetCString((KvStringRef)KvDictionaryGetObjectForCKey(d, "k1")), "new");
        EXPECT_STREQ(KvStringGetCString(KvDictionaryGetKeyAtIndex(d, size_t(n - 1))), "k0") << "added at the end";
        EXPECT_STREQ(KvStringGetCString((KvStringRef)KvDictionaryGetObjectForCKey(d, "k0")), "again");
        // The untouched keys each moved down by one when k0 was removed, so k2 is now at index 1.
        // Looking them up by key as well shows that an index did not keep stale positions.
        for (int i = 2; i < n; ++i) {
            EXPECT_STREQ(KvStringGetCString(KvDictionaryGetKeyAtIndex(d, size_t(i - 1))), key(i).c_str());
            EXPECT_STREQ(KvStringGetCString((KvStringRef)KvDictionaryGetObjectForCKey(d, key(i).c_str())), key(i).c_str());
        }
        EXPECT_EQ(KvDictionaryGetObjectForCKey(d, "missing"), nullptr);
        Owned copy{KvCopy(d)};
        EXPECT_TRUE(KvEqual(copy.ref, d));
    }
}

TEST(Objects, TypeIdsAndDynamicCasts)
{
    Owned s{KvStringCreateWithCString("x")}, n{KvNumberCreateWithInteger(1)}, a{KvArrayCreate()}, d{KvDictionaryCreate()};
    EXPECT_EQ(KvGetTypeID(s.ref), KvStringGetTypeID());
    EXPECT_EQ(KvGetTypeID(n.ref), KvNumberGetTypeID());
    EXPECT_EQ(KvGetTypeID(a.ref), KvArrayGetTypeID());
    EXPECT_EQ(KvGetTypeID(d.ref), KvDictionaryGetTypeID());
    // Zero stands for no object.
    EXPECT_EQ(KvGetTypeID(nullptr), 0u);
    // A match returns the same pointer without adding a reference, so the result is not released.
    EXPECT_EQ(__KvDynamicCastHelper(s.ref, "KvStringRef"), s.ref);
    EXPECT_EQ(__KvDynamicCastHelper(s.ref, "KvNumberRef"), nullptr);
    EXPECT_EQ(__KvDynamicCastHelper(d.ref, "KvDictionaryRef"), d.ref);
    EXPECT_EQ(__KvDynamicCastHelper(a.ref, "KvArrayRef"), a.ref);
    EXPECT_EQ(__KvDynamicCastHelper(nullptr, "KvArrayRef"), nullptr);
    // A wrongly typed reference is refused by the typed functions instead of being misread.
    EXPECT_EQ(KvArrayGetCount((KvArrayRef)d.ref), 0u);
    EXPECT_STREQ(KvStringGetCString((KvStringRef)n.ref), "");
}

TEST(Objects, TextConversions)
{
    struct Case { const char* text; int boolean; int integer; double real; };
    // Number parsing skips leading spaces and stops at the first character that does not fit: "
    // 42abc" gives 42, and "-3.5" read as an integer gives -3. Words such as "true" count for the
    // boolean alone and read as 0 otherwise.
    const Case cases[] = {
        {"true", 1, 0, 0}, {"YES", 1, 0, 0}, {"1", 1, 1, 1}, {"  42abc", 1, 42, 42}, {"0", 0, 0, 0},
        {"false", 0, 0, 0}, {"", 0, 0, 0}, {"-3.5", 1, -3, -3.5},
    };
    for (const Case& c : cases) {
        Owned s{KvStringCreateWithCString(c.text)};
        EXPECT_EQ(KvStringGetBoolValue((KvStringRef)s.ref), c.boolean) << c.text;
        EXPECT_EQ(KvStringGetIntValue((KvStringRef)s.ref), c.integer) << c.text;
        EXPECT_DOUBLE_EQ(KvStringGetDoubleValue((KvStringRef)s.ref), c.real) << c.text;
    }
    for (double v : {0.1, 1.0 / 3.0, 380.0, -1e-300, 123456.789}) {
        Owned s{KvStringCreateWithDouble(v)};
        // Compared with EXPECT_EQ because EXPECT_DOUBLE_EQ would let a difference of a few units
        // in the last place pass.
        EXPECT_EQ(KvStringGetDoubleValue((KvStringRef)s.ref), v) << "number texts read back exactly";
    }
    Owned wide{KvStringCreateWithWideString(L"Gr\u00fcn \u20ac")};
    // The wide text comes out as UTF-8: U+00FC takes two bytes and U+20AC three.
    EXPECT_STREQ(KvStringGetCString((KvStringRef)wide.ref), "Gr\xc3\xbcn \xe2\x82\xac");
    Owned lower{KvStringCreateWithCString("/dev/bus/usb/001")}, upper{KvStringCreateWithCString("/DEV/bus/USB/001")};
    EXPECT_NE(KvStringCompare((KvStringRef)lower.ref, (KvStringRef)upper.ref, 0), 0);
    EXPECT_EQ(KvStringCompare((KvStringRef)lower.ref, (KvStringRef)upper.ref, kKvCompareCaseInsensitive), 0);
}

// A number's text is the first "%.Ng" from N = 6 on that reads back equal, as a peer that prints
// and reads with the C library gets it: judged by snprintf and strtod on values of every kind.
TEST(Objects, NumberTextsAreTheShortestPrintfFormThatReadsBack)
{
    // For 123456.789 the precisions 6, 7 and 8 give 123457, 123456.8 and 123456.79, and 9 is the
    // first that reads back equal. Seventeen significant digits are enough for any finite double,
    // so the loop needs to go no further.
    auto printfText = [](double v) {
        char text[64];
        for (int precision = 6; precision <= 17; ++precision) {
            std::snprintf(text, sizeof text, "%.*g", precision, v);
            if (std::strtod(text, nullptr) == v)
                break;
        }
        return std::string(text);
    };
    // The list covers both zeros, the smallest subnormal, the smallest normal and the largest
    // finite double, and the infinities. The values around 1e100 and 1e-100 sit where the exponent
    // changes between two and three digits.
    std::vector<double> values{0.0, -0.0, 1.0, 0.1, 1.0 / 3.0, 380.0, 123456.789, 1e-300, -1e300, 5e-324,
                               2.2250738585072014e-308, 1.7976931348623157e308, 9.999999999999999e99, 1e100,
                               9.999999999999999e-101, 1e-100, 1234567.0, 0.000123456, 1e15, 1e16, 1e17, 1e21,
                               std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()};
    // The fixed seed gives the same values on every run, so a failure can be repeated.
    std::mt19937_64 random(46);
    for (int i = 0; i < 20000; ++i) {
        const std::uint64_t bits = random();
        double any = 0.0;
        // Copying the raw bits reaches every exponent, which arithmetic on random integers would
        // not. Patterns that are NaN or infinite are left out.
        std::memcpy(&any, &bits, sizeof any);
        if (std::isfinite(any))
            values.push_back(any);
        // Readings are mostly single-precision values and short decimals near 1e100 and 1e-100.
        values.push_back(double(float(std::ldexp(double(bits >> 40), -int(bits % 40)))));
        // Gives decimals with up to three places, from 0 to 99.999.
        values.push_back(double(bits % 100000) / 1000.0);
        // The shift leaves 53 bits, as many as a double's significand holds, so the integer
        // converts exactly before it is scaled. Odd rounds go far down and even rounds far up.
        values.push_back(std::ldexp(double(bits >> 11), int(bits % 64)) * (i % 2 ? 1e-110 : 1e90));
    }
    for (double v : values) {
        Owned s{KvStringCreateWithDouble(v)};
        // Stops at the first mismatch instead of reporting thousands, and prints the value in
        // hexadecimal so that no digit is lost.
        ASSERT_EQ(printfText(v), KvStringGetCString((KvStringRef)s.ref)) << std::hexfloat << v;
    }
    // Tested apart from the list because NaN never equals itself, so the read-back rule cannot
    // apply to it.
    Owned nan{KvStringCreateWithDouble(std::nan(""))};
    EXPECT_STREQ("nan", KvStringGetCString((KvStringRef)nan.ref));
}

TEST(Objects, AutoreleasePoolReleasesAtItsEnd)
{
    KvAutoreleasePoolRef pool = KvAutoreleasePoolCreate();
    KvStringRef s = KvStringCreateWithCString("kept until the pool ends");
    // This second reference is the one given to the pool. KvAutorelease leaves the count at 2 and
    // the pool's end takes it to 1, so the test's own reference keeps s readable afterwards.
    KvRetain(s);
    KvAutorelease(s);
    EXPECT_EQ(KvGetRetainCount(s), 2);
    KvRelease(pool);
    EXPECT_EQ(KvGetRetainCount(s), 1);
    KvRelease(s);
}

} // namespace
