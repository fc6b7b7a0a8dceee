/*
 * Reads the display options out of a DisplayProfileOptionsInfo through one table of names and
 * readers, and compares them by position. A caller keeps the list that snapshot() returns, then
 * passes it with the later options to expectSame(), which takes a second snapshot. Both walk the
 * table in fields(), so an entry added there is compared and named in failures with no other
 * change.
 */
#pragma once

// The options of the display settings step as a table, to compare every option before and after a
// round trip through a settings file.
#include "DisplayProfileOptionsInfo.h"

#include <QVariant>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// One option of the settings step and how to read it for comparison.
struct Field {
    const char* name;
    std::function<QVariant(const DisplayProfileOptionsInfo&)> read;
};

// Packed as a QVariantList so that QVariant equality compares the two numbers; (0.64, 0.33)
// becomes the list {0.64, 0.33}.
QVariant pairOf(const std::pair<double, double>& p)
{
    return QVariantList{p.first, p.second};
}

QVariant listOf(const QList<double>& l)
{
    QVariantList out;
    for (double v : l)
        out << v;
    return out;
}

// Built on the first call and constant afterwards, so indexes into it match between snapshots.
const std::vector<Field>& fields()
{
    static const std::vector<Field> list{
        {"white-point kind", [](const DisplayProfileOptionsInfo& o) { return QVariant(o.whitePointKind); }},
        {"white coordinates", [](const DisplayProfileOptionsInfo& o) { return listOf(o.whitePointCoordinates()); }},
        {"luminance kind", [](const DisplayProfileOptionsInfo& o) { return QVariant(o.luminanceChoice); }},
        {"target luminance", [](const DisplayProfileOptionsInfo& o) { return QVariant(o.targetLuminance()); }},
        {"ambient illuminance", [](const DisplayProfileOptionsInfo& o) { return QVariant(o.ambientIlluminance); }},
        {"contrast kind", [](const DisplayProfileOptionsInfo& o) { return QVariant(o.contrastRatioType); }},
        {"contrast ratio", [](const DisplayProfileOptionsInfo& o) { return QVariant(o.contrastRatio); }},
        {"black luminance", [](const DisplayProfileOptionsInfo& o) {
             // Only the black luminance that the contrast kind selects counts: kind 4 reads the
             // custom value, 5 the measured one, and others give 0.0, so a leftover value in an
             // unselected field causes no mismatch.
             return QVariant(o.contrastRatioType == 4 ? o.customBlackLuminance
                                                      : o.contrastRatioType == 5 ? o.measuredBlackLuminance : 0.0);
         }},
        {"gamma type", [](const DisplayProfileOptionsInfo& o) { return QVariant(o.gammaType); }},
        {"gamma value", [](const DisplayProfileOptionsInfo& o) {
             // Gamma type 2 reports 0.0 whatever gammaValue holds, so a difference there is
             // ignored.
             return QVariant(o.gammaType == 2 ? 0.0 : o.gammaValue);
         }},
        {"flare compensation", [](const DisplayProfileOptionsInfo& o) { return QVariant(o.veilmend); }},
        {"colour space", [](const DisplayProfileOptionsInfo& o) { return QVariant(o.colorSpaceType); }},
        {"red primary", [](const DisplayProfileOptionsInfo& o) { return pairOf(o.redPrimaryXy); }},
        {"green primary", [](const DisplayProfileOptionsInfo& o) { return pairOf(o.greenPrimaryXy); }},
        {"blue primary", [](const DisplayProfileOptionsInfo& o) { return pairOf(o.bluePrimaryXy); }},
    };
    return list;
}

QVariantList snapshot(const DisplayProfileOptionsInfo& o)
{
    QVariantList values;
    for (const Field& f : fields())
        values << f.read(o);
    return values;
}

// The expected list must come from snapshot(), since at() needs an entry for each field. EXPECT_EQ
// lets the loop go on, so one call reports every differing option.
void expectSame(const QVariantList& expected, const DisplayProfileOptionsInfo& o, const char* what)
{
    const QVariantList actual = snapshot(o);
    for (size_t i = 0; i < fields().size(); ++i)
        EXPECT_EQ(expected.at(int(i)), actual.at(int(i)))
            << what << ": " << fields()[i].name << " expected " << expected.at(int(i)).toString().toStdString()
            << " got " << actual.at(int(i)).toString().toStdString();
}

} // namespace
