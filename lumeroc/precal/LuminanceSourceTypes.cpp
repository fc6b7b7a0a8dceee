/*
 * Supplies the luminance and black-point choices and converts between preset identifiers and
 * luminances. Identifiers 0 to 4 of the luminance items are also the indexes into the preset
 * table, so the two must change together. The black-point map is built once and shared by all
 * instances.
 */
#include "LuminanceSourceTypes.h"

#include "Customization.h"

namespace {

// The order has to match the identifiers in luminanceItems, and the limit 5 in both lookups has to
// match the length.
const int kPresets[] = {80, 100, 120, 160, 250};
const QString kSuperscriptTwo = QString(QChar(0x00B2));

// A function-local static is created on first use, so it does not depend on the initialization
// order of other globals.
QMap<int, QString>& blackPointMap()
{
    static QMap<int, QString> map;
    return map;
}

} // namespace

QList<LuminanceSourceTypes::Item> LuminanceSourceTypes::luminanceItems(bool hasSavedValues, bool offersMeasured,
                                                                      bool easyDisplayWorkflow) const
{
    const Item separator{-1, QStringLiteral("-")};
    QList<Item> items;
    items << Item{0, QStringLiteral("  80 cd/m") + kSuperscriptTwo};
    items << Item{1, QStringLiteral("100 cd/m") + kSuperscriptTwo};
    items << Item{2, QStringLiteral("120 cd/m") + kSuperscriptTwo};
    // A protected screen is not driven above 120 cd/m2 by a standard choice.
    if (!Customization::instance()->paintsCentredPatch()) {
        // Identifiers are fixed and are not row numbers: without these two, "Native" is still 5,
        // and separators take up rows as well. Selections must therefore be matched by identifier.
        items << Item{3, QStringLiteral("160 cd/m") + kSuperscriptTwo + QStringLiteral(" (ISO 3664 condition P2)")};
        items << Item{4, QStringLiteral("250 cd/m") + kSuperscriptTwo};
    }
    items << separator << Item{5, QObject::tr("Native")} << separator << Item{6, QObject::tr("Custom...")};
    if (hasSavedValues && !easyDisplayWorkflow)
        items << Item{7, QObject::tr("Saved...")};
    items << Item{8, QObject::tr("Measure...")};
    if (offersMeasured)
        items << separator << Item{9, QObject::tr("From Measurement")};
    return items;
}

int LuminanceSourceTypes::luminanceValue(int index)
{
    // Index 3 gives 160; index 5, the identifier of "Native", gives -1 like every other item
    // without a fixed luminance.
    return index >= 0 && index < 5 ? kPresets[index] : -1;
}

int LuminanceSourceTypes::luminanceIndex(int luminance)
{
    // Only exact matches count: 120 gives 2, but 121 gives -1.
    for (int i = 0; i < 5; ++i)
        if (kPresets[i] == luminance)
            return i;
    return -1;
}

QMap<int, QString> LuminanceSourceTypes::blackPointItems() const
{
    QMap<int, QString>& map = blackPointMap();
    // An empty map means not built yet. The texts are translated at that moment, so a language
    // change later in the run does not reach them.
    if (map.isEmpty()) {
        map.insert(0, QObject::tr("Native"));
        map.insert(1, QObject::tr("Custom..."));
        map.insert(2, QObject::tr("ICC PCS Black point (287:1)"));
        // Without this entry key 3 is simply missing; 4 and 5 keep their meaning.
        if (Customization::instance()->offersLuminanceFromPrinterProfile())
            map.insert(3, QObject::tr("From Printer Profile"));
        map.insert(4, QObject::tr("Custom Black Point"));
        map.insert(5, QObject::tr("Measured Black Point"));
    }
    return map;
}
