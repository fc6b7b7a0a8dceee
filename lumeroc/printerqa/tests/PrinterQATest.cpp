// The control-wedge kinds and tables, detection and matching, the printer-QA record's attributes,
// and the lab references (xmllint against the CxF3 schema, two runs of the build step byte for
// byte).
#include "CmykColorValue.h"
#include "ControlWedgeTables.h"
#include "ControlWedgeTypes.h"
#include "Customization.h"
#include "CxfSchemaCheck.h"
#include "Cxf3MeasurementFile.h"
#include "LabColorValue.h"
#include "MeasuredColorValue.h"
#include "PrinterQAInfo.h"
#include "PublishedTi3.h"
#include "ReferenceQASettingsModel.h"
#include "ScopedWorkflowType.h"
#include "TestChartInfo.h"
#include "WorkFlow.h"
#include "WorkspaceUtilities.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

using namespace KvCT;
namespace T = ControlWedgeTables;

namespace {

// Turns four inks into one text, so a row can be sorted, looked up in a set or compared with
// another table's row without regard to position.
QString key(const T::Cmyk& v)
{
    return QStringLiteral("%1 %2 %3 %4").arg(v[0]).arg(v[1]).arg(v[2]).arg(v[3]);
}

// Keeps the table's row order, so patch i is row i. The tests rely on this when they replace or
// swap patches by index.
PatchList_t listOf(T::Table t)
{
    PatchList_t l;
    ReferenceQASettingsModel::patchesFromCmykTable(T::table(t), l);
    return l;
}

// Gives a patch with a CMYK target and no reading at all; a test that needs a reading adds it with
// addLab.
Patch cmykPatch(double c, double m, double y, double k)
{
    Patch p;
    const double v[4] = {c, m, y, k};
    p.addTargetColor(new CmykColorValue(v, 4));
    return p;
}

// Only L varies, with a and b at zero, so L works as a tag: a value read back later tells which
// patch it was copied from.
void addLab(Patch& p, int condition, double L)
{
    p.addMeasuredColor(condition, new LabColorValue(L, 0, 0));
}

// Returns -1 both when the condition has no reading and when the reading gives no Lab. The tests
// store only positive L values, so a negative result means no reading.
double labL(const Patch& p, int condition)
{
    MeasuredColorValue* m = nullptr;
    if (!p.measuredColor(condition, m) || !m)
        return -1;
    LabColorValue lab;
    return m->labValue(lab) ? lab.L() : -1;
}

// What one table must look like: its row count, as many leading rows as are worth naming, and its
// last row. Empty braces leave a row check out.
struct TableCase {
    T::Table table;
    int count;
    QVector<T::Cmyk> first;
    T::Cmyk last;
};

} // namespace

TEST(ControlWedgeKinds, NamesAndG7Labels)
{
    // Numbers 6 and 7 have no name although detection returns them, while 9 has a name and
    // detection does not return it. The names are therefore no list of the detectable kinds.
    const QMap<int, QString> names = controlWedgeNames();
    EXPECT_EQ(names.keys(), (QList<int>{0, 1, 2, 3, 4, 5, 8, 9, 10, 11, 12, 13, 14}));
    for (int none : {-1, 6, 7, 15})
        EXPECT_TRUE(names.value(none).isEmpty()) << none;
    // The reverse lookup compares the whole name, letter case included. The fallbacks differ from
    // the right answer, so 4 can only be a hit and 99 only a miss.
    EXPECT_EQ(names.key(QStringLiteral("IT8-7-4 Color Control Wedge: Tabro"), 0), 4);
    EXPECT_EQ(names.key(QStringLiteral("it8-7-4 color control wedge: tabro"), 99), 99);
    EXPECT_EQ(names.key(QString(), 99), 99);
    EXPECT_EQ(g7PatchLabels300().value(g7PatchKey(10.2, 7.45, 7.45, 0)), QStringLiteral("C10.2 M7.45 Y7.45 K0,G7_GRAY"));
    // The same inks written by hand find nothing: a lookup has to build its key with g7PatchKey,
    // whose text differs from this one.
    EXPECT_TRUE(g7PatchLabels300().value(QStringLiteral("10.2,7.45,7.45,0.00")).isEmpty());
    EXPECT_EQ(g7PatchLabels54(), g7PatchLabels1617());
    EXPECT_EQ(g7PatchLabels54().size(), 6);
    EXPECT_EQ(g7PatchLabels300().size(), 26);
    EXPECT_EQ(g7PatchLabels1650().size(), 22);
    // One ink mix carries different labels in two charts, G7_GRAY among the 1650 patches and G7_HC
    // among the 300, so the label table has to be picked by chart.
    EXPECT_EQ(g7PatchLabels1650().value(g7PatchKey(25.1, 18.82, 18.82, 0)), QStringLiteral("C25.1 M18.82 Y18.82 K0,G7_GRAY"));
    EXPECT_EQ(g7PatchLabels300().value(g7PatchKey(25.1, 18.82, 18.82, 0)), QStringLiteral("C25.1 M18.82 Y18.82 K0,G7_HC"));
}

TEST(ControlWedgeTables, CountsFirstAndLastRowsAsTheKindsFixThem)
{
    // The leading rows pin down the order, which the count cannot: T6 and T7 both have 46 rows
    // with the same first one, and part at the second, 40 against 70 cyan.
    const QVector<TableCase> cases{
        {T::T0, 54, {{100, 0, 0, 60}, {100, 100, 0, 60}, {100, 0, 0, 0}, {100, 100, 0, 0}}, {80, 70, 70, 100}},
        {T::T1, 84, {{100, 0, 0, 0}, {75, 0, 0, 0}, {50, 0, 0, 0}, {25, 0, 0, 0}}, {0, 0, 100, 80}},
        {T::T6, 46, {{100, 0, 0, 0}, {40, 0, 0, 0}, {0, 70, 0, 0}, {0, 0, 100, 0}}, {100, 85, 85, 0}},
        {T::T7, 46, {{100, 0, 0, 0}, {70, 0, 0, 0}, {40, 0, 0, 0}, {0, 100, 0, 0}}, {100, 85, 85, 0}},
        {T::T8, 72, {{100, 0, 0, 0}, {100, 100, 0, 0}, {100, 100, 100, 0}, {70, 0, 0, 0}}, {70, 0, 0, 80}},
        {T::T10, 72, {{100, 0, 0, 0}, {70, 0, 0, 0}, {40, 0, 0, 0}, {20, 0, 0, 0}}, {100, 85, 85, 0}},
        {T::T11, 54, {{100, 0, 0, 0}, {0, 100, 100, 0}, {70, 0, 0, 0}, {0, 70, 70, 0}}, {0, 0, 0, 0}},
        {T::T13, 1674, {{0, 100, 20, 60}, {0, 70, 40, 0}, {60, 45, 45, 40}, {85, 20, 0, 0}}, {0, 0, 0, 0}},
        {T::T14, 1680, {{100, 10, 100, 0}, {0, 100, 100, 70}, {100, 100, 40, 20}, {20, 30, 55, 0}}, {0, 0, 0, 0}},
        {T::TC2011, 1650, {}, {}},
        {T::IT874, 1617, {}, {}},
        {T::P2P25X, 300, {{100, 100, 100, 0}}, {}},
    };
    for (const TableCase& c : cases) {
        const QVector<T::Cmyk>& t = T::table(c.table);
        // Asserted, not just expected, because the rows are indexed next and a short table would
        // be read past its end.
        ASSERT_EQ(t.size(), c.count) << c.table;
        for (int i = 0; i < c.first.size(); ++i)
            EXPECT_EQ(t.at(i), c.first.at(i)) << c.table << " row " << i;
        // An all-zero last row counts as not given, so no comparison is made for it.
        if (c.last != T::Cmyk{}) {
            EXPECT_EQ(t.last(), c.last) << c.table;
        }
        // Both ends of the range are allowed. Written as two comparisons that must hold, the test
        // also fails on a NaN.
        for (const T::Cmyk& v : t)
            for (double x : v)
                ASSERT_TRUE(x >= 0 && x <= 100) << c.table;
    }
    // The pairs of tables that hold the same values in another order.
    auto sorted = [](const QVector<T::Cmyk>& t) {
        // Sorting is by text, not by number, which is enough because both sides are sorted alike.
        // Repeated rows stay in the list, so their counts must agree too.
        QStringList keys;
        for (const T::Cmyk& v : t)
            keys << key(v);
        keys.sort();
        return keys;
    };
    EXPECT_EQ(sorted(T::table(T::T6)), sorted(T::table(T::T7)));
    EXPECT_EQ(sorted(T::table(T::T8)), sorted(T::table(T::T10)));
    // The order is all that separates these two, and detection tells kind 8 from kind 10 by it.
    EXPECT_NE(T::table(T::T8), T::table(T::T10));
    // The G7 patches of the reference charts are in them.
    auto holds = [](const QVector<T::Cmyk>& t, const QMap<QString, QString>& labels) {
        // Returns the first label key the table lacks, or an empty string when it has them all, so
        // a failed comparison prints the missing patch.
        QSet<QString> keys;
        for (const T::Cmyk& v : t)
            keys.insert(g7PatchKey(v[0], v[1], v[2], v[3]));
        for (const QString& k : labels.keys())
            if (!keys.contains(k))
                return k;
        return QString();
    };
    EXPECT_EQ(holds(T::table(T::T0), g7PatchLabels54()), QString());
    // The published IT8.7/4 chart holds two of the six: the highlight-range patch and the three-colour
    // solid; the report's writer classifies the other patches by its own rules.
    const QVector<T::Cmyk>& it874 = T::table(T::IT874);
    // Collects hits in chart order with positions counted from 1, so row index 728 appears as 729.
    QStringList g7InChart;
    for (int i = 0; i < it874.size(); ++i) {
        const T::Cmyk& v = it874.at(i);
        const QString label = g7PatchLabels1617().value(g7PatchKey(v[0], v[1], v[2], v[3]));
        if (!label.isEmpty())
            g7InChart << QStringLiteral("%1 %2").arg(i + 1).arg(label);
    }
    EXPECT_EQ(g7InChart, (QStringList{QStringLiteral("729 C100 M100 Y100 K0,G7_GRAY"),
                                      QStringLiteral("1611 C50 M40 Y40 K0,G7_HR")}));
    EXPECT_EQ(holds(T::table(T::P2P25X), g7PatchLabels300()), QString());
    EXPECT_EQ(holds(T::table(T::TC2011), g7PatchLabels1650()), QString());
}

TEST(ControlWedgeTables, TheProofChartsHoldTheirMaskedPatchesWhereTheMasksSay)
{
    const T::Cmyk paper{0, 0, 0, 0};
    // The masks are zero-based row indices: 0 gives the blank positions, 1 the paper patches, 2
    // the three-colour solids, 3 a group of 22.
    for (int kind : {13, 14}) {
        const QVector<T::Cmyk>& t = T::table(kind == 13 ? T::T13 : T::T14);
        for (int p : ReferenceQASettingsModel::indexMaskFor(kind, 0))
            EXPECT_EQ(t.at(p), paper) << kind << " blank " << p;
        for (int p : ReferenceQASettingsModel::indexMaskFor(kind, 1))
            EXPECT_EQ(t.at(p), paper) << kind << " paper " << p;
        for (int p : ReferenceQASettingsModel::indexMaskFor(kind, 2))
            EXPECT_EQ(t.at(p), (T::Cmyk{100, 100, 100, 0})) << kind;
        EXPECT_EQ(ReferenceQASettingsModel::indexMaskFor(kind, 3).size(), 22);
        // The sizes add up with the 1617 chart values: 1617 + 22 + 35 = 1674 for kind 13, and 1617
        // + 22 + 41 = 1680 for kind 14.
        EXPECT_EQ(ReferenceQASettingsModel::indexMaskFor(kind, 0).size(), kind == 13 ? 35 : 41);
    }
    // For kind 13 the single-ink solids are checked at fixed rows, 108 apart; for kind 14 the rows
    // come from mask 4.
    EXPECT_EQ(T::table(T::T13).at(863), (T::Cmyk{100, 0, 0, 0}));
    EXPECT_EQ(T::table(T::T13).at(755), (T::Cmyk{0, 100, 0, 0}));
    EXPECT_EQ(T::table(T::T13).at(647), (T::Cmyk{0, 0, 100, 0}));
    EXPECT_EQ(ReferenceQASettingsModel::indexMaskFor(14, 4), (QSet<int>{1663, 1665, 1667}));
    EXPECT_EQ(T::table(T::T14).at(1663), (T::Cmyk{100, 0, 0, 0}));
    EXPECT_EQ(T::table(T::T14).at(1665), (T::Cmyk{0, 100, 0, 0}));
    EXPECT_EQ(T::table(T::T14).at(1667), (T::Cmyk{0, 0, 100, 0}));
    // A kind without masks and a mask number beyond the known ones both give an empty set, so a
    // caller can loop over the result without asking first.
    EXPECT_TRUE(ReferenceQASettingsModel::indexMaskFor(3, 0).isEmpty());
    EXPECT_TRUE(ReferenceQASettingsModel::indexMaskFor(13, 5).isEmpty());
    // The chart part of kind 13 is the IT8.7/4 reference's values in another order.
    QStringList body, reference;
    // The union of the group of 22 and the blanks. What is left of the 1674 rows has to be the
    // 1617 chart values, repeats included.
    const QSet<int> strip = ReferenceQASettingsModel::indexMaskFor(13, 3) + ReferenceQASettingsModel::indexMaskFor(13, 0);
    for (int i = 0; i < 1674; ++i)
        if (!strip.contains(i))
            body << key(T::table(T::T13).at(i));
    for (const T::Cmyk& v : T::table(T::IT874))
        reference << key(v);
    body.sort();
    reference.sort();
    EXPECT_EQ(body, reference);
}

// The IT8.7/4 wedge is the published chart, patch for patch: read here from the target's published
// data of the package icc-profiles-free. Both proof charts hold every one of its values.
TEST(ControlWedgeTables, TheIT874WedgeIsThePublishedChartAndTheProofChartsHoldIt)
{
    const QVector<T::Cmyk>& it874 = T::table(T::IT874);
    // The size is fixed before the comparison with the published data, which indexes this table by
    // the other list's positions.
    ASSERT_EQ(it874.size(), 1617);
    for (T::Table proof : {T::T13, T::T14}) {
        // A set drops repeats, so this shows that each value occurs in the proof chart, not how
        // often.
        QSet<QString> held;
        for (const T::Cmyk& v : T::table(proof))
            held.insert(key(v));
        for (int i = 0; i < it874.size(); ++i)
            ASSERT_TRUE(held.contains(key(it874.at(i)))) << proof << " lacks patch " << i + 1;
    }
    const QVector<lumeroc::test::PublishedReading> published =
        lumeroc::test::readPublishedTi3(QStringLiteral("/usr/share/color/icc/FOGRA39L.ti3"));
    ASSERT_EQ(published.size(), 1617) << "FOGRA39L.ti3 of the package icc-profiles-free (scripts/setup installs it)";
    // Compared position by position, unlike the sorted checks above: a wedge with the right values
    // in another order fails here.
    for (int i = 0; i < published.size(); ++i)
        for (int ink = 0; ink < 4; ++ink)
            ASSERT_DOUBLE_EQ(it874.at(i)[ink], published.at(i).cmyk[ink]) << "patch " << i + 1 << " ink " << ink;
}

TEST(ControlWedgeDetection, EveryKindIsRecognisedByItsValuesAndInstrument)
{
    struct Case {
        T::Table table;
        int device;
        int kind;
    };
    // Where one table serves two kinds, the device decides: T1 is kind 1 for devices 0 and 3, kind
    // 2 for 5 and 8, and -1 for 4, 9 and -1. T11 splits the same way into 11 and 12, and T0 is
    // kind 0 for both devices tried.
    const Case cases[] = {
        {T::T0, 0, 0},     {T::T0, 5, 0},      {T::T1, 0, 1},      {T::T1, 3, 1},      {T::T1, 5, 2},
        {T::T1, 8, 2},     {T::T1, 4, -1},     {T::T1, 9, -1},     {T::T1, -1, -1},    {T::TC2011, 5, 3},
        {T::IT874, 5, 4},  {T::P2P25X, 5, 5},  {T::T6, 0, 6},      {T::T7, 0, 7},      {T::T8, 0, 8},
        {T::T10, 0, 10},   {T::T11, 0, 11},    {T::T11, 1, 11},    {T::T11, 2, 12},    {T::T11, 3, 12},
        {T::T11, 5, -1},   {T::T13, 2, 13},    {T::T14, 5, 14},
    };
    // Detection works from its two arguments, so the model needs none of its three objects here.
    ReferenceQASettingsModel model(nullptr, nullptr, nullptr);
    for (const Case& c : cases)
        EXPECT_EQ(model.detectControlWedgeType(listOf(c.table), c.device), c.kind) << c.table << " device " << c.device;
    // The same 72 values in another order are the AED/ED wedge; kind 9 never results.
    PatchList_t shuffled = listOf(T::T10);
    // One swapped pair is enough to lose kind 10. The values still fit, so the result falls back
    // to 8 and not to -1.
    std::swap(shuffled[5], shuffled[6]);
    EXPECT_EQ(model.detectControlWedgeType(shuffled, 0), 8);
    // A proof chart whose blank positions hold anything is still itself.
    PatchList_t proof = listOf(T::T13);
    // The filler is not paper, which the table holds at these rows, so a comparison that included
    // the blanks would fail.
    for (int p : ReferenceQASettingsModel::indexMaskFor(13, 0))
        proof[p] = cmykPatch(12.3, 45.6, 7.8, 9);
    EXPECT_EQ(model.detectControlWedgeType(proof, 2), 13);
    // Counts no wedge has, and a wedge with a foreign patch.
    for (int n : {45, 47, 1000}) {
        // 45 and 47 lie on either side of the smallest wedge, 46 patches; the remainder keeps the
        // ink below 100 for the long list.
        PatchList_t l;
        for (int i = 0; i < n; ++i)
            l << cmykPatch(i % 100, 0, 0, 0);
        EXPECT_EQ(model.detectControlWedgeType(l, 0), -1) << n;
    }
    PatchList_t foreign = listOf(T::T0);
    // Count and device still fit kind 0, so one wrong patch out of 54 is what turns the result to
    // -1.
    foreign[10] = cmykPatch(33.3, 66.6, 11.1, 0);
    EXPECT_EQ(model.detectControlWedgeType(foreign, 0), -1);
}

TEST(ReferenceMatching, CopiesTheFirstMatchWithinATenthAndCountsTheMissing)
{
    PatchList_t reference;
    // L is 100 minus the cyan value, so a copied reading names its source: 95 comes from the 5 %
    // patch, 93 from the 7 % patch.
    for (int i = 0; i < 50; ++i) {
        reference << cmykPatch(i, 0, 0, 0);
        addLab(reference.last(), 2, 100 - i);
    }
    reference << cmykPatch(5, 0, 0, 0);   // a second 5 % patch: the first one counts
    // With L at 1, a match that took the last candidate would put 1 into wedge patch 5 where 95 is
    // expected.
    addLab(reference.last(), 2, 1);
    PatchList_t wedge;
    for (int i = 0; i < 46; ++i)
        wedge << cmykPatch(i, 0, 0, 0);
    // 0.09 away from the 7 % patch and so still within the tenth; it must receive that patch's 93.
    wedge[7] = cmykPatch(7.09, 0, 0, 0);
    // The readings are written into the first argument itself, and the result is true only if no
    // counted patch went without a match.
    ASSERT_TRUE(ReferenceQASettingsModel::matchWedgeToReference(wedge, reference, {}));
    EXPECT_NEAR(labL(wedge[5], 2), 95, 1e-6);
    EXPECT_NEAR(labL(wedge[7], 2), 93, 1e-6);
    // Exactly a tenth apart does not match; the others still take their values.
    PatchList_t off;
    for (int i = 0; i < 46; ++i)
        off << cmykPatch(i, 0, 0, 0);
    for (int i : {3, 9, 20})
        off[i] = cmykPatch(i + 0.1, 0, 0, 0);
    EXPECT_FALSE(ReferenceQASettingsModel::matchWedgeToReference(off, reference, {}));
    EXPECT_LT(labL(off[3], 2), 0);
    // Patch 4 comes after the miss at 3, so its 96 shows that a miss does not end the matching.
    EXPECT_NEAR(labL(off[4], 2), 96, 1e-6);
    // Too small a wedge is refused untouched; a masked position does not count.
    PatchList_t small = wedge.mid(0, 45);
    // The wedge got its readings from the successful match above and the copy carries them.
    // Without clearing, the check that nothing was written would see those.
    for (Patch& p : small)
        p.clearMeasuredColors();
    EXPECT_FALSE(ReferenceQASettingsModel::matchWedgeToReference(small, reference, {}));
    EXPECT_LT(labL(small[0], 2), 0);
    PatchList_t masked = off;
    // The mask excuses 3 and 9, but 20 is still unmatched, so the result stays false.
    EXPECT_FALSE(ReferenceQASettingsModel::matchWedgeToReference(masked, reference, {3, 9}));
    // A patch without a CMYK target stops the match.
    PatchList_t rgb = wedge;
    rgb[0].clearTargetColors();
    EXPECT_FALSE(ReferenceQASettingsModel::matchWedgeToReference(rgb, reference, {}));
}

// A reference read under M2 only, a wedge measured under M0 and M2 (its M0 a perfect match of
// itself): the data the compare page receives carries the reference's values only.
TEST(ReferenceMatching, TheReferenceSideNeverCarriesTheWedgesOwnReadings)
{
    lumeroc::test::ScopedWorkflowType type(WorkflowPrinterQA, ChartColorSpaceCMYK);
    WorkFlow::setCurrentWorkflow(WorkflowPrinterQA);
    // The model holds the addresses of these two, so they are declared before it and destroyed
    // after it.
    TestChartInfo shared;
    PrinterQAInfo info;
    ReferenceQASettingsModel model(nullptr, &shared, &info);
    model.setControlWedgeType(0, false);
    PatchList_t measured = model.wedgeChartInfo()->patchList();
    ASSERT_EQ(measured.size(), 54);
    // Each source has its own L: 50 and 60 are the wedge's readings under conditions 0 and 2, and
    // the reference gets 61. A value that arrives on the wrong side can be recognised.
    for (Patch& p : measured) {
        addLab(p, 0, 50);
        addLab(p, 2, 60);
    }
    // The wedge's readings go in before the reference is applied, so they are already in the model
    // when the reference data is put together.
    model.onControlWedgeMeasurementDropped(0, measured);
    // Takes the targets without the readings, so the reference matches every wedge patch yet has
    // condition 2 only.
    PatchList_t reference = ReferenceQASettingsModel::targetsOnly(measured);
    for (Patch& p : reference)
        addLab(p, 2, 61);
    model.referenceChartInfo()->setCorePatches(reference);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ref.mxf"));
    // The file stays empty. The readings come from the reference chart filled above, and the call
    // only needs a path that exists.
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    PatchList_t received;
    // Connected before the reference is applied, since the signal comes during that call. The
    // patch list is copied out because the chart is only lent to the slot.
    QObject::connect(&model, &ReferenceQASettingsModel::sgQAReferenceFileSelected,
                     [&received](const TestChartInfo& chart) { received = chart.patchList(); });
    ASSERT_TRUE(model.applyReferenceFile(path));
    ASSERT_EQ(received.size(), 54);
    // The wedge has 50 under condition 0, so a negative value here shows that it was not passed on
    // as reference data.
    EXPECT_LT(labL(received[0], 0), 0);
    EXPECT_NEAR(labL(received[0], 2), 61, 1e-6);
    EXPECT_EQ(info.referenceFileName(), QStringLiteral("ref.mxf"));
    EXPECT_EQ(info.referencePatches().size(), 54);
    // A path that does not exist changes nothing.
    EXPECT_FALSE(model.applyReferenceFile(dir.filePath(QStringLiteral("gone.mxf"))));
    EXPECT_EQ(info.referenceFileName(), QStringLiteral("ref.mxf"));
}

TEST(ReferenceSelection, ChoosingAKindLaysItOutAndEmptiesTheReference)
{
    lumeroc::test::ScopedWorkflowType type(WorkflowPrinterQA, ChartColorSpaceCMYK);
    WorkFlow::setCurrentWorkflow(WorkflowPrinterQA);
    TestChartInfo shared;
    PrinterQAInfo info;
    // Filled beforehand, so that the empty list after choosing a kind is the model's doing.
    info.setReferencePatches(listOf(T::T0));
    ReferenceQASettingsModel model(nullptr, &shared, &info);
    int resets = 0;
    QObject::connect(&model, &ReferenceQASettingsModel::sgResetReferenceChart, [&resets] { ++resets; });
    model.setControlWedgeType(3, false);
    EXPECT_EQ(shared.patchCount(), 1650);
    EXPECT_EQ(shared.numberPatchRows(), 50);
    EXPECT_EQ(shared.numberPatchColumns(), 33);
    EXPECT_EQ(shared.measurementDevice(), 5);
    // The chart fills column by column: with 50 rows, index 51 is row 1 of column 1. Filled row by
    // row over 33 columns it would be column 18.
    EXPECT_EQ(shared.patches().at(51).location().row(), 1);
    EXPECT_EQ(shared.patches().at(51).location().column(), 1);
    EXPECT_EQ(resets, 1);
    EXPECT_TRUE(info.referencePatches().isEmpty());
    shared.setMeasurementDevice(0);
    // With true as second argument the device already set is kept; with false the same kind set it
    // to 5.
    model.setControlWedgeType(3, true);
    EXPECT_EQ(shared.measurementDevice(), 0);
    // The two 46-patch halves interleave on the shared chart.
    model.setControlWedgeType(7, false);
    ASSERT_EQ(shared.patchCount(), 46);
    const PatchList_t table = listOf(T::T7);
    for (int i : {0, 1, 2, 3, 44, 45}) {
        // Even positions take the first half of the table and odd ones the second: position 2 is
        // row 1, position 3 is row 24, position 45 is row 45.
        const int source = i % 2 == 0 ? i / 2 : 23 + i / 2;
        ColorValue* a = nullptr;
        ColorValue* b = nullptr;
        // Stops the test if either patch lacks a target, because both pointers are used on the
        // next line.
        ASSERT_TRUE(shared.patches().at(i).targetColorValue(9, a) && table.at(source).targetColorValue(9, b));
        EXPECT_EQ(a->coordinates(), b->coordinates()) << i;
    }
    // No kind: both charts empty and the record says so; the reset still comes.
    info.setReferencePatches(listOf(T::T0));
    model.setControlWedgeType(-1, false);
    EXPECT_EQ(info.controlWedgeType(), -1);
    EXPECT_EQ(shared.patchCount(), 0);
    EXPECT_EQ(model.wedgeChartInfo()->patchCount(), 0);
    EXPECT_TRUE(info.referencePatches().isEmpty());
    // One reset for each of the four calls, including the one that chose kind 3 a second time and
    // the one that chose none.
    EXPECT_EQ(resets, 4);
}

TEST(PrinterQARecord, StoresTheKindByNameAndNumberAndNamesNoPathOutsideTheFolder)
{
    // Saving a kind writes its name, and reading one looks the name up again, so the names are
    // registered before any record is used.
    registerControlWedgeNames();
    PrinterQAInfo record;
    EXPECT_EQ(record.controlWedgeType(), -1);
    record.setControlWedgeType(5);
    record.setReferenceFileName(QStringLiteral("P2P25X_2009.txt"));
    const QMap<QString, QString> saved = record.customAttributes();
    EXPECT_EQ(saved.value(QStringLiteral("ControlWedgeType")), QStringLiteral("P2P25Xa Color Control Wedge: Tabro"));
    EXPECT_EQ(saved.value(QStringLiteral("ControlWedgeTypeCode")), QStringLiteral("5"));
    EXPECT_EQ(saved.value(QStringLiteral("ReferenceFileName")), QStringLiteral("P2P25X_2009.txt"));

    // Another language: the names differ, the number still tells the kind.
    const QMap<int, QString> english = PrinterQAInfo::controlWedgeTypeNames();
    QMap<int, QString> other;
    for (auto it = english.cbegin(); it != english.cend(); ++it)
        other.insert(it.key(), QStringLiteral("Keil ") + it.value());
    PrinterQAInfo::controlWedgeTypeNames() = other;
    PrinterQAInfo reopened;
    // The saved name is not in the replaced table, so the 5 can only come from the saved number.
    reopened.setCustomAttributes(saved);
    EXPECT_EQ(reopened.controlWedgeType(), 5);
    // An older document with the name only: a name the table lacks reads as 0.
    QMap<QString, QString> byName = saved;
    byName.remove(QStringLiteral("ControlWedgeTypeCode"));
    PrinterQAInfo old;
    old.setCustomAttributes(byName);
    EXPECT_EQ(old.controlWedgeType(), 0);
    PrinterQAInfo::controlWedgeTypeNames() = english;
    // The same map now gives 5: without the number, the result depends on the names registered at
    // the time of reading.
    old.setCustomAttributes(byName);
    EXPECT_EQ(old.controlWedgeType(), 5);
    // Keys in another letter case are not ours; a map with the name only leaves the rest.
    PrinterQAInfo keep;
    keep.setControlWedgeType(3);
    keep.setWedgePatches(listOf(T::T0));
    // The lower-case key is passed over, so kind 3 stays, and the wedge patches stay because the
    // map does not mention them.
    keep.setCustomAttributes({{QStringLiteral("controlwedgetype"), QStringLiteral("x")},
                              {QStringLiteral("ReferenceFileName"), QStringLiteral("new.mxf")}});
    EXPECT_EQ(keep.controlWedgeType(), 3);
    EXPECT_EQ(keep.referenceFileName(), QStringLiteral("new.mxf"));
    EXPECT_EQ(keep.wedgePatches().size(), 54);
    // A document's file name reaches nothing outside the reference folder.
    for (const char* name : {"../../x.mxf", "/etc/x.mxf", "..\\..\\x.mxf", "sub/x.mxf"}) {
        keep.setCustomAttributes({{QStringLiteral("ReferenceFileName"), QLatin1String(name)}});
        EXPECT_EQ(keep.referenceFileName(), QStringLiteral("x.mxf")) << name;
        const QString path = ReferenceQASettingsModel::referencePath(QLatin1String(name));
        // absolutePath drops the last component, so the appended x stands in for a file name and
        // both sides come down to the bare folder.
        EXPECT_EQ(QFileInfo(path).absolutePath(),
                  QFileInfo(WorkspaceUtilities::referenceMeasurementsFolder(ChartColorSpaceCMYK) + "x").absolutePath());
    }
    // The last part of these is a dot name and no file, so nothing is left. The record still holds
    // x.mxf from the loop above, so an empty name shows that it was replaced.
    for (const char* none : {"..", ".", "../.."}) {
        keep.setCustomAttributes({{QStringLiteral("ReferenceFileName"), QLatin1String(none)}});
        EXPECT_TRUE(keep.referenceFileName().isEmpty()) << none;
        EXPECT_TRUE(ReferenceQASettingsModel::referencePath(QLatin1String(none)).isEmpty()) << none;
    }
}
