#pragma once

#include <QByteArray>
#include <QPair>
#include <QString>
#include <QVector>

// The printer workflows' default charts, spread when the program is built (tools/MakeDefaultCharts.cpp):
// a workflow that starts on one shows it at once instead of spreading a few thousand patches first.
// Each entry is a chart's key (what its generation depends on, as TestChartWrapper names it) and the
// engine's colours of the chart in their serial form (KvColorArrayCopyData). A chart the file does not
// hold is spread as before; so is every chart when the file is missing or not one.
namespace BuiltCharts {

using Entries = QVector<QPair<QByteArray, QByteArray>>;

// The file's name, in the "charts" folder of the program's data.
inline QString fileName() { return QStringLiteral("default-charts.bin"); }

// The bytes of a file of these entries.
QByteArray write(const Entries& entries);
// The entries of the file at path; false, with the reason (naming the file), when it cannot be read
// or is not such a file. At most 64 entries, keys of at most 4 kB and charts of at most 8 MB, in a
// file of at most 64 MB.
bool read(const QString& path, Entries* entries, QString* reason);

// Where the program reads its file: "charts" under $LUMEROC_DATA_DIR, share/lumeroc/charts beside the
// program, the build's own folder; the first that holds one (empty when none does).
QString installedPath();
// The colours of the chart of key in the program's file (read once, on first use; a file that is not
// one is logged and left alone); empty when it holds none.
QByteArray find(const QByteArray& key);

} // namespace BuiltCharts
