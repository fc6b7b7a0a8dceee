/*
 * Builds the value tables on first request and keeps them for later calls. table() asks
 * buildAll(), which takes a ready list, has fill() collect values by priority up to a patch count,
 * or has buildProof() spread the reference chart around fixed positions. Some tables are made from
 * others through table() itself, so these dependencies must never form a circle. maskPositions()
 * and the two proof tables describe the same layout and have to change together.
 */
#include "ControlWedgeTables.h"

#include "PatchListProxyModel.h"

#include <QHash>
#include <QString>

#include <numeric>

namespace ControlWedgeTables {

namespace {

// Two values count as the same when their four numbers print the same: {100, 0, 0, 60} gives "100
// 0 0 60". The text lets a QSet hold them without a hash function for Cmyk.
QString keyOf(const Cmyk& v)
{
    return QStringLiteral("%1 %2 %3 %4").arg(v[0]).arg(v[1]).arg(v[2]).arg(v[3]);
}

// head, then the required values, then pool values, each only when not yet in the table, until
// `count` less the tail; then the tail.
QVector<Cmyk> fill(const QVector<Cmyk>& head, const QVector<Cmyk>& required, const QVector<Cmyk>& pool, int count,
                   const QVector<Cmyk>& tail = {})
{
    QVector<Cmyk> out;
    QSet<QString> seen;
    // Marking the tail first makes take() skip a tail value that also stands in an earlier list,
    // so it stays last. T11 needs this: its tail, paper, is also in essentials().
    for (const Cmyk& v : tail)
        seen.insert(keyOf(v));
    auto take = [&](const Cmyk& v) {
        // The tail's places are kept free: with a count of 46 and one tail value, taking stops at
        // 45. What comes later is dropped, so the order of the lists decides what the wedge holds;
        // if they run out early, the table is shorter than `count`.
        if (out.size() >= count - tail.size() || seen.contains(keyOf(v)))
            return;
        seen.insert(keyOf(v));
        out << v;
    };
    for (const Cmyk& v : head)
        take(v);
    for (const Cmyk& v : required)
        take(v);
    for (const Cmyk& v : pool)
        take(v);
    out << tail;
    return out;
}

// All combinations of the levels for cyan, magenta and yellow at each black: three levels and one
// black give 27 values. Black changes slowest and yellow fastest, and because fill() cuts at the
// end, the blacks listed last are the first to be lost.
QVector<Cmyk> grid(const QVector<double>& levels, const QVector<double>& blacks)
{
    QVector<Cmyk> out;
    for (double k : blacks)
        for (double c : levels)
            for (double m : levels)
                for (double y : levels)
                    out << Cmyk{c, m, y, k};
    return out;
}

} // namespace

// The order is fixed by ControlWedgeTypes.cpp, which gives roles by index: 2 (25 19 19), 3 (50 40
// 40) and 4 (75 66 66) are not plain grey patches there. A value inserted before them would shift
// the roles.
QVector<Cmyk> g7Values54()
{
    return {{3.1, 2.2, 2.2, 0}, {10.2, 7.4, 7.4, 0}, {25, 19, 19, 0}, {50, 40, 40, 0}, {75, 66, 66, 0}, {100, 100, 100, 0}};
}

// Here the roles hang on indexes 8 (25.1), 14 (49.8) and 19 (74.9), counted from 0 by the cyan
// value.
QVector<Cmyk> g7Values300()
{
    return {{1.96, 1.18, 1.18, 0},    {3.92, 2.75, 2.75, 0},    {5.88, 4.31, 4.31, 0},    {7.84, 5.49, 5.49, 0},
            {10.2, 7.45, 7.45, 0},    {12.55, 9.02, 9.02, 0},   {14.9, 10.98, 10.98, 0},  {20, 14.9, 14.9, 0},
            {25.1, 18.82, 18.82, 0},  {30.2, 23.14, 23.14, 0},  {34.9, 27.06, 27.06, 0},  {37.65, 29.41, 29.41, 0},
            {40, 31.37, 31.37, 0},    {45.1, 35.69, 35.69, 0},  {49.8, 40, 40, 0},        {54.9, 45.1, 45.1, 0},
            {60, 50.2, 50.2, 0},      {65.1, 55.29, 55.29, 0},  {69.8, 60.39, 60.39, 0},  {74.9, 65.88, 65.88, 0},
            {80, 71.76, 71.76, 0},    {85.1, 78.04, 78.04, 0},  {89.8, 84.31, 84.31, 0},  {94.9, 92.16, 92.16, 0},
            {98.04, 96.86, 96.86, 0}, {100, 100, 100, 0}};
}

// Indexes 10 (49.8 40 40) and 11 (50 40 40) share one role and 16 (74.9) has another, so both
// near-equal mid greys must stay, and stay in place.
QVector<Cmyk> g7Values1650()
{
    return {{1.96, 1.18, 1.18, 0},   {3.92, 2.75, 2.75, 0},   {5.88, 4.31, 4.31, 0},   {14.9, 10.98, 10.98, 0},
            {20, 14.9, 14.9, 0},     {25.1, 18.82, 18.82, 0}, {30.2, 23.14, 23.14, 0}, {34.9, 27.06, 27.06, 0},
            {40, 31.37, 31.37, 0},   {45.1, 35.69, 35.69, 0}, {49.8, 40, 40, 0},       {50, 40, 40, 0},
            {54.9, 45.1, 45.1, 0},   {60, 50.2, 50.2, 0},     {65.1, 55.29, 55.29, 0}, {69.8, 60.39, 60.39, 0},
            {74.9, 65.88, 65.88, 0}, {80, 71.76, 71.76, 0},   {94.9, 92.16, 92.16, 0}, {98.04, 96.86, 96.86, 0},
            {100, 100, 100, 0},      {100, 100, 100, 80}};
}

namespace {

// Paper, the four solids, the three two-colour solids: what every quality standard reads.
QVector<Cmyk> essentials()
{
    return {{0, 0, 0, 0},   {100, 0, 0, 0}, {0, 100, 0, 0},   {0, 0, 100, 0},  {0, 0, 0, 100},
            {0, 100, 100, 0}, {100, 0, 100, 0}, {100, 100, 0, 0}, {100, 100, 100, 0}};
}

// Single-ink ramps, then the two- and three-colour overprints of a level set.
QVector<Cmyk> ramps(const QVector<double>& levels)
{
    QVector<Cmyk> out;
    for (int ink = 0; ink < 4; ++ink)
        for (double v : levels) {
            Cmyk c{0, 0, 0, 0};
            c[ink] = v;
            out << c;
        }
    // Per level: red, green, blue, then a three-colour patch with magenta and yellow at 80 percent
    // of cyan, so 70 gives 70 56 56 0. With the single inks, a list of four levels makes 32
    // values.
    for (double v : levels) {
        out << Cmyk{0, v, v, 0} << Cmyk{v, 0, v, 0} << Cmyk{v, v, 0, 0} << Cmyk{v, v * 0.8, v * 0.8, 0};
    }
    return out;
}

// One value for each of the 22 strip positions of T13, matched by index. Entries 3, 5 and 7 are
// paper and 11, 13 and 15 the yellow, magenta and cyan solids; masks 1 and 4 point at those
// places.
QVector<Cmyk> controlStripProof13()
{
    const Cmyk paper{0, 0, 0, 0};
    return {{3, 0, 0, 0},   {0, 3, 0, 0},   {0, 0, 3, 0},    paper,         {0, 0, 0, 3},   paper,
            {98, 0, 0, 0},  paper,          {0, 98, 0, 0},   {0, 0, 98, 0}, {0, 0, 0, 98},  {0, 0, 100, 0},
            {0, 0, 0, 100}, {0, 100, 0, 0}, {100, 100, 100, 0}, {100, 0, 0, 0}, {8, 6, 6, 0}, {20, 15, 15, 0},
            {33, 25, 25, 0}, {45, 37, 37, 0}, {60, 52, 52, 0}, paper};
}

// One value for each of the 18 strip positions of T14. Entries 6, 8 and 10, the cyan, magenta and
// yellow solids, land on 1663, 1665 and 1667, the positions of mask 4.
QVector<Cmyk> controlStripProof14()
{
    return {{3, 0, 0, 0},   {0, 3, 0, 0},   {0, 0, 3, 0},   {0, 0, 0, 3},       {98, 0, 0, 0},  {0, 98, 0, 0},
            {100, 0, 0, 0}, {0, 0, 98, 0},  {0, 100, 0, 0}, {0, 0, 0, 98},      {0, 0, 100, 0}, {0, 0, 0, 100},
            {100, 100, 100, 0}, {8, 6, 6, 0}, {20, 15, 15, 0}, {33, 25, 25, 0},  {45, 37, 37, 0}, {60, 52, 52, 0}};
}

QVector<Cmyk> proofHeads13() { return {{0, 100, 20, 60}, {0, 70, 40, 0}, {60, 45, 45, 40}, {85, 20, 0, 0}}; }
QVector<Cmyk> proofHeads14() { return {{100, 10, 100, 0}, {0, 100, 100, 70}, {100, 100, 40, 20}, {20, 30, 55, 0}}; }

// The published IT8.7/4 chart (ISO 12642-2), in patch-number order, so that the published printing
// conditions measured on it are references of this wedge.
QVector<Cmyk> buildIt874() { return PatchLists::iso12642Values(); }

// The proof chart: blanks at mask 0, the strip at mask 3 (in order), fixed values at fixed
// positions, and the remaining reference values in a stride order. When the fixed positions hold
// more of a value than the reference has (paper), repeated reference values give way, the last in
// the stride order first, so that every value of the reference is still in the chart.
QVector<Cmyk> buildProof(int count, const QSet<int>& blanks, const QVector<int>& stripPositions,
                         const QVector<Cmyk>& strip, const QVector<QPair<int, Cmyk>>& fixed,
                         const QVector<QPair<int, Cmyk>>& extra, int stride)
{
    // No ink value is negative, so -1 marks a position that nothing has filled yet.
    QVector<Cmyk> out(count, Cmyk{-1, -1, -1, -1});
    QVector<bool> used(count, false);
    for (int p : blanks) {
        out[p] = Cmyk{0, 0, 0, 0};
        used[p] = true;
    }
    // `strip` is read at the index of each position, so it must hold at least as many values as
    // there are positions.
    for (int i = 0; i < stripPositions.size(); ++i) {
        out[stripPositions[i]] = strip[i];
        used[stripPositions[i]] = true;
    }
    // Unlike the fixed values below, these are not taken out of the reference: they are additional
    // copies, and the chart body still gets its own.
    for (const auto& e : extra) {
        out[e.first] = e.second;
        used[e.first] = true;
    }
    // A copy, because values are removed from it; the stored IT874 table must stay whole.
    QVector<Cmyk> reference = table(IT874);
    for (const auto& f : fixed) {
        out[f.first] = f.second;
        used[f.first] = true;
        // One copy leaves the reference for each fixed position, so that the value is not placed a
        // second time. The comparison is exact, and a fixed value that the reference lacks removes
        // nothing.
        for (int i = 0; i < reference.size(); ++i)
            if (reference[i] == f.second) {
                reference.remove(i);
                break;
            }
    }
    QVector<int> free;
    for (int p = 0; p < count; ++p)
        if (!used[p])
            free << p;
    const int n = reference.size();
    QVector<Cmyk> order;
    // The stride must share no factor with n, or some values would be taken twice and others not
    // at all. With n 1611 and stride 37 the indexes run 0, 37, 74 and so on to 1591, then wrap to
    // 17.
    for (int i = 0; i < n; ++i)
        order << reference[(i * stride) % n];
    // Only a value that still has another copy in the list may go, and trimming stops as soon as
    // the list fits the free positions.
    for (int i = order.size() - 1; i >= 0 && order.size() > free.size(); --i)
        if (order.count(order[i]) > 1)
            order.remove(i);
    for (int i = 0; i < free.size() && i < order.size(); ++i)
        out[free[i]] = order[i];
    return out;
}

// Both ends are included: range(1657, 1670) has 14 entries. It is empty when `from` is above `to`.
QVector<int> range(int from, int to)
{
    QVector<int> r;
    for (int i = from; i <= to; ++i)
        r << i;
    return r;
}

QVector<Cmyk> buildAll(Table which)
{
    switch (which) {
    case T0:
        return fill({{100, 0, 0, 60}, {100, 100, 0, 60}, {100, 0, 0, 0}, {100, 100, 0, 0}}, g7Values54() + essentials(),
                    ramps({70, 40, 20, 10})
                        + QVector<Cmyk>{{0, 0, 0, 50}, {100, 0, 0, 30}, {0, 100, 0, 30}, {0, 100, 0, 60},
                                        {0, 0, 100, 60}, {100, 0, 100, 60}, {0, 100, 100, 60}, {0, 0, 0, 60}},
                    54, {{80, 70, 70, 100}});
    case T1:
        return fill({{100, 0, 0, 0}, {75, 0, 0, 0}, {50, 0, 0, 0}, {25, 0, 0, 0}}, essentials() + g7Values54(),
                    ramps({75, 50, 25, 10, 5}) + grid({0, 50, 100}, {50}) + grid({0, 25, 75}, {0}), 84, {{0, 0, 100, 80}});
    case T7:
        return {{100, 0, 0, 0}, {70, 0, 0, 0},   {40, 0, 0, 0},   {0, 100, 0, 0},  {0, 70, 0, 0},   {0, 40, 0, 0},
                {0, 0, 100, 0}, {0, 0, 70, 0},   {0, 0, 40, 0},   {0, 0, 0, 100},  {0, 0, 0, 70},   {0, 0, 0, 40},
                {20, 0, 0, 0},  {10, 0, 0, 0},   {0, 20, 0, 0},   {0, 10, 0, 0},   {0, 0, 20, 0},   {0, 0, 10, 0},
                {0, 0, 0, 20},  {0, 0, 0, 10},   {0, 0, 0, 0},    {0, 100, 100, 0}, {100, 0, 100, 0}, {100, 100, 0, 0},
                {100, 100, 100, 0}, {0, 70, 70, 0}, {70, 0, 70, 0}, {70, 70, 0, 0},  {0, 40, 40, 0},  {40, 0, 40, 0},
                {40, 40, 0, 0}, {10, 7, 7, 0},   {25, 19, 19, 0}, {50, 40, 40, 0}, {75, 66, 66, 0}, {40, 0, 0, 40},
                {0, 40, 0, 40}, {0, 0, 40, 40},  {40, 40, 40, 0}, {70, 70, 70, 0}, {20, 15, 15, 0}, {100, 100, 100, 100},
                {3, 0, 0, 0},   {0, 3, 0, 0},    {0, 0, 3, 0},    {100, 85, 85, 0}};
    case T6: {
        const QVector<Cmyk>& t7 = table(T7);
        // T7 has 46 different values, among them these four and the tail, so T6 holds the same
        // patches as T7 in another order.
        return fill({{100, 0, 0, 0}, {40, 0, 0, 0}, {0, 70, 0, 0}, {0, 0, 100, 0}}, {}, t7, 46, {{100, 85, 85, 0}});
    }
    case T8:
        return fill({{100, 0, 0, 0}, {100, 100, 0, 0}, {100, 100, 100, 0}, {70, 0, 0, 0}},
                    essentials() + QVector<Cmyk>{{40, 0, 0, 0}, {20, 0, 0, 0}, {100, 85, 85, 0}} + g7Values54(),
                    ramps({70, 40, 20, 10, 3}) + grid({0, 40, 100}, {40}), 72, {{70, 0, 0, 80}});
    case T10: {
        const QVector<Cmyk>& t8 = table(T8);
        // The head and tail are all in T8, which makes this a reordering of its 72 values.
        return fill({{100, 0, 0, 0}, {70, 0, 0, 0}, {40, 0, 0, 0}, {20, 0, 0, 0}}, {}, t8, 72, {{100, 85, 85, 0}});
    }
    case T11:
        return fill({{100, 0, 0, 0}, {0, 100, 100, 0}, {70, 0, 0, 0}, {0, 70, 70, 0}}, essentials() + g7Values54(),
                    ramps({70, 50, 30, 10}) + QVector<Cmyk>{{0, 0, 0, 80}, {30, 30, 30, 0}} + grid({0, 30, 70}, {30}), 54, {{0, 0, 0, 0}});
    case IT874: return buildIt874();
    case TC2011: {
        // The same tints as the IT8.7/4 chart in another order (the chart is told by its count).
        QVector<Cmyk> pool = grid({100, 85, 70, 55, 40, 30, 20, 10, 3, 0}, {0});
        pool += grid({100, 70, 40, 20, 0}, {80, 60, 40, 20, 10});
        pool += grid({100, 40, 0}, {100});
        // The 30 different required values come first, then 992 new ones from the first grid and
        // 624 from the second. That makes 1646, so only four values of the black 100 grid still
        // fit.
        return fill({}, essentials() + g7Values1650(), pool, 1650);
    }
    case P2P25X: {
        QVector<Cmyk> pool = grid({0, 10, 20, 40, 70, 100}, {0});
        pool += grid({0, 40, 100}, {20, 40, 60, 100});
        // 34 values precede the pool and the first grid adds 208. The 58 places left take all of
        // black 20 and 40 and four values of black 60.
        return fill({{100, 100, 100, 0}}, essentials() + g7Values300(), pool, 300);
    }
    case T13: {
        QVector<int> strip;
        // The same positions as mask 3, but listed in order: a QSet has none, and the strip values
        // are matched by index.
        for (int k = 0; k <= 21; ++k)
            strip << 53 + 54 * k;
        QVector<QPair<int, Cmyk>> fixed;
        const QVector<Cmyk> heads = proofHeads13();
        for (int i = 0; i < 4; ++i)
            fixed << qMakePair(i, heads[i]);
        fixed << qMakePair(621, Cmyk{0, 0, 0, 0}) << qMakePair(831, Cmyk{100, 100, 100, 0});
        // 35 blanks and 22 strip patches leave 1617 of the 1674 positions, the size of the
        // reference chart. The six fixed values lie within those.
        return buildProof(1674, maskPositions(13, 0), strip, controlStripProof13(), fixed, {}, 37);
    }
    case T14: {
        QVector<int> strip = range(1657, 1670);
        strip << 1672 << 1674 << 1676 << 1678;
        QVector<QPair<int, Cmyk>> fixed;
        const QVector<Cmyk> heads = proofHeads14();
        for (int i = 0; i < 4; ++i)
            fixed << qMakePair(i, heads[i]);
        for (int p : {1504, 1539, 1574, 1609})
            fixed << qMakePair(p, Cmyk{0, 0, 0, 0});
        fixed << qMakePair(666, Cmyk{100, 100, 100, 0});
        // Four patches of the chart body again, as the strip's first four.
        const QVector<QPair<int, Cmyk>> body{{1617, {10.2, 7.4, 7.4, 0}}, {1618, {25, 19, 19, 0}},
                                             {1619, {50, 40, 40, 0}}, {1620, {75, 66, 66, 0}}};
        // 41 blanks, 18 strip patches and the four repeated ones leave 1617 of the 1680 positions
        // for the reference chart, fixed values included.
        return buildProof(1680, maskPositions(14, 0), strip, controlStripProof14(), fixed, body, 41);
    }
    }
    return {};
}

} // namespace

const QVector<Cmyk>& table(Table which)
{
    static QHash<int, QVector<Cmyk>> tables;
    auto it = tables.find(which);
    // buildAll() may call table() again and add other entries. It finishes before the insert, and
    // `it` is then set from the insert, so no iterator from before the nested calls is used.
    if (it == tables.end())
        it = tables.insert(which, buildAll(which));
    return it.value();
}

// Positions count from 0 in the order of the table. In both charts mask 0 is the blanks, mask 1
// single paper patches, mask 2 the 100 100 100 0 patch, mask 3 the strip, and mask 4 the cyan,
// magenta and yellow solids within the strip.
QSet<int> maskPositions(int wedgeKind, int maskKind)
{
    QSet<int> s;
    if (wedgeKind == 13) {
        switch (maskKind) {
        case 0:
            for (int k = 0; k <= 21; ++k)
                s.insert(52 + 54 * k);
            for (int p : {1240, 1241, 1294, 1295, 1348, 1349, 1402, 1403, 1457, 1511, 1565, 1619, 1673})
                s.insert(p);
            break;
        case 1: s = {215, 323, 431, 621}; break;
        case 2: s = {831}; break;
        case 3:
            for (int k = 0; k <= 21; ++k)
                s.insert(53 + 54 * k);
            break;
        case 4: s = {863, 755, 647}; break;
        default: break;
        }
    } else if (wedgeKind == 14) {
        switch (maskKind) {
        case 0:
            for (int p = 1621; p <= 1656; ++p)
                s.insert(p);
            for (int p : {1671, 1673, 1675, 1677, 1679})
                s.insert(p);
            break;
        case 1: s = {1504, 1539, 1574, 1609}; break;
        case 2: s = {666}; break;
        case 3:
            // The four body patches repeated before the blanks count as strip here, so this mask
            // has 22 positions although controlStripProof14() has 18 values.
            for (int p : range(1617, 1620) + range(1657, 1670))
                s.insert(p);
            for (int p : {1672, 1674, 1676, 1678})
                s.insert(p);
            break;
        case 4: s = {1663, 1665, 1667}; break;
        default: break;
        }
    }
    return s;
}

QVector<Cmyk> allWedgeValues()
{
    QVector<Cmyk> out;
    QSet<QString> seen;
    // The order of this list sets the order of the result, since a value stays where its first
    // table puts it.
    for (Table t : {T0, T1, T6, T7, T8, T10, T11, T13, T14, TC2011, IT874, P2P25X})
        for (const Cmyk& v : table(t))
            if (!seen.contains(keyOf(v))) {
                seen.insert(keyOf(v));
                out << v;
            }
    return out;
}

} // namespace ControlWedgeTables
