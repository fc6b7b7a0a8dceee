// The per-user default extra inks: what the settings store holds at "-1+1" to "-1+4" (read here
// through QSettings itself) and what a position offers for it; entries that do not read as
// "name|L_a_b" keep the built-in ink of the position.
#include "Customization.h"
#include "PlusNColorInfo.h"
#include "TempHome.h"

#include <QCoreApplication>
#include <QSettings>

#include <gtest/gtest.h>

namespace {

// Uses the names from Customization and falls back to the application's own when one is empty, so
// the tests read the entries directly and not through PlusNColorInfo. Each call returns a fresh
// QSettings that lasts for one statement; its destructor writes out pending changes.
QSettings store()
{
    const Customization* c = Customization::instance();
    return QSettings(c->organizationName().isEmpty() ? QCoreApplication::organizationName() : c->organizationName(),
                     c->applicationName().isEmpty() ? QCoreApplication::applicationName() : c->applicationName());
}

// Name, Lab and index vary by case. The remaining fields are fixed here because a built-in ink and
// one read from the store must both carry the same values for them.
void expectInk(const PlusNColor& ink, const QString& name, double L, double a, double b, int index)
{
    EXPECT_EQ(ink.name, name);
    EXPECT_DOUBLE_EQ(ink.L, L);
    EXPECT_DOUBLE_EQ(ink.a, a);
    EXPECT_DOUBLE_EQ(ink.b, b);
    EXPECT_EQ(ink.index, index);
    EXPECT_EQ(ink.curveKind, 2);
    EXPECT_DOUBLE_EQ(ink.neutralAmount, 50.0);
    EXPECT_DOUBLE_EQ(ink.hueLikeness, 50.0);
    EXPECT_TRUE(ink.preserveGamut);
}

class PlusNColorDefaultsTest : public lumeroc::test::TempHomeTest
{
};

} // namespace

TEST_F(PlusNColorDefaultsTest, AnEmptyStoreOffersTheBuiltInInks)
{
    PlusNColorInfo info;
    info.loadDefaults();
    expectInk(info.color(1), "Orange", 68.02, 43.06, 68.15, 1);
    expectInk(info.color(2), "Green", 87.82, -81.04, 71.47, 2);
    expectInk(info.color(3), "Red", 54.28, 78.98, 64.91, 3);
    expectInk(info.color(4), "Blue", 29.57, 67.02, -128.0, 4);
    // The text runs name, L, a, b, index, curve kind, neutral amount, hue likeness, gamut flag;
    // whole numbers lose their decimals, so 50.0 becomes 50.
    EXPECT_EQ(PlusNColorInfo::colorText(info.color(1)), "Orange|68.02|43.06|68.15|1|2|50|50|1");
}

TEST_F(PlusNColorDefaultsTest, StoredInkIsTheNextDefaultAndOtherPositionsAreNotStored)
{
    PlusNColor teal;
    teal.name = QStringLiteral("Teal");
    teal.L = 60;
    teal.a = -40;
    teal.b = -10;
    teal.index = 2;
    PlusNColorInfo::storeAsDefault(2, teal);
    // The entry holds just the name and Lab. The index must come back from the position, and the
    // other settings from the defaults.
    EXPECT_EQ(store().value(QStringLiteral("-1+2")).toString(), QStringLiteral("Teal|60_-40_-10"));
    // Positions run from 1 to 4, so neither 5 nor 0 may add a key.
    PlusNColorInfo::storeAsDefault(5, teal);
    PlusNColorInfo::storeAsDefault(0, teal);
    EXPECT_EQ(store().allKeys(), QStringList{"-1+2"});
    PlusNColorInfo next;
    next.loadDefaults();
    expectInk(next.color(2), "Teal", 60, -40, -10, 2);
    expectInk(next.color(1), "Orange", 68.02, 43.06, 68.15, 1);
    // Another list's prefix keeps its own defaults.
    expectInk(PlusNColorInfo::storedDefault(2, 7), "Green", 87.82, -81.04, 71.47, 2);
}

TEST_F(PlusNColorDefaultsTest, EntriesThatDoNotReadKeepTheBuiltInInk)
{
    struct Case {
        const char* stored;
        bool taken;
    };
    const Case cases[] = {
        {"Teal|60_-40_-10", true}, {"Teal|60.5_-40.25_-10", true}, {"Teal", false},
        {"Teal|60_-40", false},    {"Teal|x_-40_-10", false},      {"|60_-40_-10", false},
        {"Teal|60_-40_-10|1", false}, {"Teal|160_-40_-10", false}, {"Teal|60_-40_nan", false},
        {"", false},
    };
    for (const Case& c : cases) {
        store().setValue(QStringLiteral("-1+3"), QString::fromLatin1(c.stored));
        const PlusNColor ink = PlusNColorInfo::storedDefault(3);
        if (c.taken) {
            EXPECT_EQ(ink.name, QStringLiteral("Teal")) << c.stored;
            // For "Teal|60.5_-40.25_-10" the first section gives "60.5_-40.25_-10" and the second
            // "60.5".
            EXPECT_DOUBLE_EQ(ink.L, QString::fromLatin1(c.stored).section('|', 1).section('_', 0, 0).toDouble());
        } else {
            // A refused entry is dropped whole: "Teal|60_-40" must not lend its name or its L to
            // the built-in ink.
            EXPECT_EQ(ink.name, QStringLiteral("Red")) << c.stored;
            EXPECT_DOUBLE_EQ(ink.L, 54.28) << c.stored;
            EXPECT_DOUBLE_EQ(ink.b, 64.91) << c.stored;
        }
        EXPECT_EQ(ink.index, 3);
    }
}

TEST_F(PlusNColorDefaultsTest, DefaultColourIsWithinATenthOfEachCoordinate)
{
    PlusNColor ink = PlusNColorInfo::builtInDefault(1);
    EXPECT_TRUE(PlusNColorInfo::isDefaultColor(1, ink));
    ink.a += 0.05;
    EXPECT_TRUE(PlusNColorInfo::isDefaultColor(1, ink));
    // Set from the built-in 43.06, not added to the already shifted value, giving 43.16.
    ink.a = 43.06 + 0.1;
    EXPECT_FALSE(PlusNColorInfo::isDefaultColor(1, ink));
    ink = PlusNColorInfo::builtInDefault(1);
    // The Lab values match again here, so the name alone decides.
    ink.name = QStringLiteral("Orange 2");
    EXPECT_FALSE(PlusNColorInfo::isDefaultColor(1, ink));
    // Outside 1 to 4 nothing counts as a default, not even what builtInDefault returns for that
    // position.
    EXPECT_FALSE(PlusNColorInfo::isDefaultColor(0, PlusNColorInfo::builtInDefault(0)));
    EXPECT_FALSE(PlusNColorInfo::isDefaultColor(5, PlusNColorInfo::builtInDefault(5)));
}
