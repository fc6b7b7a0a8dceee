#pragma once

#include <QSet>
#include <QVector>

#include <array>

// The device values (C, M, Y, K in percent) of every control wedge and built-in reference chart,
// in the order of the printed wedge. The IT8.7/4 chart is the published one (ISO 12642-2, in
// patch-number order), and the two proof charts hold its values in another order; the others are
// this program's own tables: each meets the patch count, the first and last rows, the G7 patches,
// the index-mask positions and the orders that the wedge kinds fix; the rest is filled by the rule
// in data/printerqa/README.md (a fixed set of tints and overprints per table, taken in order,
// without repeating a value). Real wedges printed from other sources may therefore go unrecognised.
namespace ControlWedgeTables {

using Cmyk = std::array<double, 4>;

enum Table { T0, T1, T6, T7, T8, T10, T11, T13, T14, TC2011, IT874, P2P25X };

const QVector<Cmyk>& table(Table which);
// The G7 patches of the wedges, in their order: the six of the small wedges, and the grey balance
// series of the 300- and 1650-patch charts.
QVector<Cmyk> g7Values54();
QVector<Cmyk> g7Values300();
QVector<Cmyk> g7Values1650();
// The index-mask positions of the two proof charts (kinds 13 and 14), by mask kind 0 to 4; empty
// for any other kind.
QSet<int> maskPositions(int wedgeKind, int maskKind);
// Every value any wedge holds, each once, in the order of first appearance (T0 ... P2P25X): what
// the lab references print.
QVector<Cmyk> allWedgeValues();

} // namespace ControlWedgeTables
