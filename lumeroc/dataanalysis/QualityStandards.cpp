/*
 * Fills a caller's StandardCriteria with the criteria of one quality standard and tells which
 * statistic a criterion code stands for. Each build function sets the name, then passes one new
 * tolerance per criterion through a shared helper, which attaches the patch filters, sets the
 * report text and registers the tolerance under its code and row. The code names the criterion in
 * every standard and selects its statistic, while the row is only its place, so the same code may
 * sit in different rows. Nothing is measured or compared here.
 */
#include "QualityStandards.h"

#include "DeltaETolerance.h"
#include "IndexMaskProxyModel.h"
#include "JapanDeltaETolerance.h"
#include "PatchListProxyModel.h"
#include "StandardCriteria.h"
#include "TargetSetProxyModel.h"
#include "ThresholdProxyModel.h"

#include <QCoreApplication>

namespace {

const QChar kDelta(0x2206);
constexpr int kCmyk = 9;

// The texts belong to the data analysis page's catalogue context.
struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(DataAnalysisView)
};

// Builds one filter that holds several target colors. Each inner list must have at least four
// values, since indexes 0 to 3 are read from it; a fifth would be ignored.
TargetSetProxyModel* targets(std::initializer_list<std::initializer_list<double>> list)
{
    auto* filter = new TargetSetProxyModel(kCmyk);
    for (const auto& t : list) {
        const QVector<double> c(t);
        filter->addColorValue(c.at(0), c.at(1), c.at(2), c.at(3));
    }
    return filter;
}

TargetSetProxyModel* paper() { return targets({{0, 0, 0, 0}}); }
TargetSetProxyModel* primaries() { return targets({{100, 0, 0, 0}, {0, 100, 0, 0}, {0, 0, 100, 0}, {0, 0, 0, 100}}); }

// Colored grays: the black component is 0 in each, and the last entry is full 100 in the other
// three.
TargetSetProxyModel* grays()
{
    return targets({{8, 6, 6, 0}, {15, 11, 11, 0}, {23, 18, 17, 0}, {32, 25, 25, 0}, {60, 52, 52, 0}, {100, 100, 100, 0}});
}

// A patch-list filter with its list among the program's resources.
QSortFilterProxyModel* listFilter(PatchListProxyModel* filter, const QString& path)
{
    filter->setPatchSetPath(path);
    return filter;
}

// All attaches no model, so only a mask, if given, narrows the patches of such a criterion.
enum Filter { All, Paper, Primaries, Threshold, OuterGamut, Iso12642, Grays };

// Takes the tolerance ready made with its caption and limit and completes it. For example, code 9
// goes to row 3 in the ISO standard but to row 11 in Japan Color - 54, with the same statistic.
// Each call creates its own filter models, so no two tolerances share one.
void add(StandardCriteria& s, int row, int code, Tolerance* t, const char* report, Filter filter,
         const QSet<int>* mask = nullptr)
{
    if (mask)   // the wedge's own patches go first
        t->appendFilter(new IndexMaskProxyModel(*mask));
    // The English text is the translation key, so changing it in a build function loses its
    // translation until the catalogue follows. "Average %1E of the lowest 90%" becomes "Average ∆E
    // of the lowest 90%": the last percent sign has no digit after it and stays. Codes 20 to 22
    // pass null and get no description.
    if (report)
        t->setDescription(Texts::tr(report).arg(kDelta));
    switch (filter) {
    case Paper: t->appendFilter(paper()); break;
    case Primaries: t->appendFilter(primaries()); break;
    // The share named in a caption (90, 10 or 95 percent) is not passed to the model here.
    case Threshold: t->appendFilter(new ThresholdProxyModel); break;
    case OuterGamut: t->appendFilter(listFilter(new OuterGamutProxyModel, PatchLists::kOuterGamutPath)); break;
    case Iso12642: t->appendFilter(listFilter(new Iso12642ProxyModel, PatchLists::kIso12642Path)); break;
    case Grays: t->appendFilter(grays()); break;
    case All: break;
    }
    s.addTolerance(code, t);
    s.setRow(row, code);
}

} // namespace

// Covers 1 to 22 without a gap; 0 or 23 gives -1. A new code used in a build function needs its
// case here too.
int QualityStandards::statisticKind(int code)
{
    if ((code >= 1 && code <= 5) || (code >= 14 && code <= 16))
        return 0;
    if (code == 6 || code == 7 || code == 21 || code == 22)
        return 1;
    if (code == 8 || code == 9 || code == 11 || code == 17 || code == 19)
        return 2;
    if (code == 10 || code == 18)
        return 3;
    // The largest value within the lowest 90% (code 13) or 95% (code 12) is the value at that cut,
    // hence a percentile point and not a plain maximum.
    if (code == 12 || code == 13)
        return 4;
    if (code == 20)
        return 5;
    return -1;
}

void QualityStandards::buildIso12647(StandardCriteria& s, int controlWedgeType)
{
    // Besides the name, this choice tightens three limits: outer gamut 3 instead of 4, overall
    // maximum 5 instead of 6, and the primaries' hue maximum 1.5 instead of 2.5. A negative type
    // counts as ISO 12647-7.
    const bool idea = controlWedgeType >= 0 && controlWedgeType <= 3;
    s.setName(idea ? Texts::tr("IDE Alliance") : Texts::tr("ISO 12647-7"));
    add(s, 1, 1, new DeltaETolerance(Texts::tr("All patches:"), 3), "Average %1E, all patches", All);
    add(s, 2, 2, new DeltaETolerance(Texts::tr("Paper:"), 3), "%1E, Paper White", Paper);
    add(s, 3, 9, new DeltaETolerance(Texts::tr("Primaries:"), 5), "Maximum %1E, Primaries", Primaries);
    add(s, 4, 5, new DeltaETolerance(Texts::tr("Outer gamut:"), idea ? 3 : 4), "Average %1E, Outer Gamut", OuterGamut);
    add(s, 5, 6, new DeltaETolerance(Texts::tr("Of the lowest 90%:")), "Average %1E of the lowest 90%", Threshold);
    add(s, 6, 7, new DeltaETolerance(Texts::tr("Of the highest 10%:")), "Average %1E of the highest 10%", Threshold);
    // The standard deviation, the split without a report text and the ∆H criteria use the plain
    // Tolerance; the other ∆E criteria use a ∆E class.
    add(s, 7, 20, new Tolerance(Texts::tr("All patches:")), nullptr, All);
    add(s, 8, 21, new Tolerance(Texts::tr("Of the lowest 90%:")), nullptr, Threshold);
    add(s, 9, 22, new Tolerance(Texts::tr("Of the highest 10%:")), nullptr, Threshold);
    add(s, 10, 8, new DeltaETolerance(Texts::tr("All patches:"), idea ? 5 : 6), "Maximum %1E, all patches", Threshold);
    add(s, 11, 13, new DeltaETolerance(Texts::tr("Of the lowest 90%:")), "Maximum %1E of the lowest 90%", Threshold);
    add(s, 13, 16, new Tolerance(Texts::tr("All patches:"), 1.5), "Average %1H, colored gray patches", All);
    add(s, 14, 17, new Tolerance(Texts::tr("Primaries:"), idea ? 1.5 : 2.5), "Maximum %1H, Primaries", Primaries);
}

// Codes shared with the ISO standard keep their row numbers, except the primaries' maximum, which
// moves to row 11.
void QualityStandards::buildJapanColor54(StandardCriteria& s)
{
    s.setName(Texts::tr("Japan Color - 54"));
    add(s, 1, 1, new JapanDeltaETolerance(Texts::tr("All patches:"), 3), "Average %1E, All patches", All);
    add(s, 2, 2, new JapanDeltaETolerance(Texts::tr("Paper:")), "Average %1E, Paper", Paper);
    add(s, 5, 6, new DeltaETolerance(Texts::tr("Of the lowest 90%:")), "Average %1E of the lowest 90%", Threshold);
    add(s, 6, 7, new DeltaETolerance(Texts::tr("Of the highest 10%:")), "Average %1E of the highest 10%", Threshold);
    add(s, 7, 20, new Tolerance(Texts::tr("All patches:")), nullptr, All);
    add(s, 10, 8, new JapanDeltaETolerance(Texts::tr("All patches:"), 6), "Maximum %1E, All patches", All);
    add(s, 11, 9, new JapanDeltaETolerance(Texts::tr("Primaries:"), 5), "Maximum %1E, Primaries", Primaries);
}

void QualityStandards::buildJapanColor1617(StandardCriteria& s, int controlWedgeType,
                                           const std::function<QSet<int>(int type, int kind)>& indexMask)
{
    s.setName(Texts::tr("Japan Color - 1617+22"));
    // Every mask is a copy made now: the base set of the wedge joined with the set of one kind.
    auto setOf = [&](int kind) { return indexMask ? indexMask(controlWedgeType, kind) : QSet<int>(); };
    const QSet<int> base = setOf(0);
    auto with = [&](std::initializer_list<int> kinds) {
        // Joining changes this copy only, so base stays as it was for the next mask and for code
        // 20 below.
        QSet<int> mask = base;
        for (int k : kinds)
            mask.unite(setOf(k));
        return mask;
    };
    const QSet<int> mask1 = with({1}), mask2 = with({2}), mask3 = with({3}), mask4 = with({4});
    // For type 14 the outer gamut criterion leaves out base, set 3 and set 1 together; type 13
    // leaves out base and set 3.
    const QSet<int> outer = controlWedgeType == 14 ? with({3, 1}) : mask3;
    add(s, 2, 2, new JapanDeltaETolerance(Texts::tr("Paper:"), 3), "Average %1E, Paper", Paper, &mask1);
    add(s, 3, 4, new JapanDeltaETolerance(Texts::tr("ISO12642-2:"), 3), "Average %1E, ISO12642-2", Iso12642, &mask3);
    add(s, 4, 5, new JapanDeltaETolerance(Texts::tr("Outer gamut:"), 4), "Average %1E, Outer Gamut", OuterGamut, &outer);
    // The solids of codes 10 and 18 are picked when the statistic is computed.
    add(s, 10, 10, new JapanDeltaETolerance(Texts::tr("Primaries (CMY):"), 6), "Maximum %1E, Primaries (CMY)", All, &mask4);
    add(s, 11, 11, new JapanDeltaETolerance(Texts::tr("ISO12642-2:"), 6), "Maximum %1E, ISO12642-2", Iso12642, &mask3);
    add(s, 13, 18, new Tolerance(Texts::tr("Primaries (CMY):"), 4), "Maximum %1H, Primaries (CMY)", All, &mask4);
    add(s, 14, 19, new Tolerance(Texts::tr("Grays:"), 1.5), "Maximum %1H, Grays", Grays, &mask2);
    add(s, 12, 12, new JapanDeltaETolerance(Texts::tr("Of the 95% lowest:"), 6), "Maximum %1E of the lowest 95%", Threshold,
        &mask3);
    add(s, 7, 20, new Tolerance(Texts::tr("All patches:")), nullptr, All, &base);
}

// Uses no target color and no patch list, so no criterion here depends on CMYK values. The rows
// match those of the same codes in the ISO standard, but the limits are far wider: 15 for the
// average and 50 for the maximum.
void QualityStandards::buildDisplayQuality(StandardCriteria& s)
{
    s.setName(Texts::tr("Display Quality"));
    add(s, 1, 1, new DeltaETolerance(Texts::tr("All patches:"), 15), "Average %1E, all patches", All);
    add(s, 5, 6, new DeltaETolerance(Texts::tr("Of the lowest 90%:")), "Average %1E of the lowest 90%", Threshold);
    add(s, 6, 7, new DeltaETolerance(Texts::tr("Of the highest 10%:")), "Average %1E of the highest 10%", Threshold);
    add(s, 7, 20, new Tolerance(Texts::tr("All patches:")), nullptr, All);
    add(s, 8, 21, new Tolerance(Texts::tr("Of the lowest 90%:")), nullptr, Threshold);
    add(s, 9, 22, new Tolerance(Texts::tr("Of the highest 10%:")), nullptr, Threshold);
    add(s, 10, 8, new DeltaETolerance(Texts::tr("All patches:"), 50), "Maximum %1E, all patches", All);
    add(s, 11, 13, new DeltaETolerance(Texts::tr("Of the lowest 90%:")), "Maximum %1E of the lowest 90%", Threshold);
}
