/*
 * Filters rows down to the patches whose four-value target colour appears in a list read from a
 * text file. List entries and row targets go through the same key function, and a row is kept when
 * its key is among the loaded ones. The list is read either by a direct loadPatchSet() call or,
 * from a path set beforehand, when the filter first examines a row. The two subclasses differ in
 * the separator and in the field where C stands.
 */
#include "PatchListProxyModel.h"

#include "ColorValue.h"
#include "DataAnalysisLog.h"
#include "Patch.h"
#include "PatchVariant.h"

#include <QFile>
#include <QTextStream>

using KvCT::ColorValue;

namespace PatchLists {
const QString kIso12642Path = QStringLiteral(":/text/iso12642_2_cmyk.txt");
const QString kOuterGamutPath = QStringLiteral(":/text/iso12642_2_outer_gamut_cmyk.txt");
} // namespace PatchLists

namespace {
// A list file is a few hundred lines; anything far beyond that is not one.
constexpr qint64 kMaximumListSize = 1024 * 1024;

// The C, M, Y, K values of an open list file's patch lines, in their order: the four fields from
// `firstField` of each line split at `separator`; "//" comment lines and shorter lines are skipped.
QVector<std::array<double, 4>> listEntries(QFile& file, QChar separator, int firstField)
{
    QVector<std::array<double, 4>> entries;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.startsWith(QLatin1String("//")))
            continue;
        // Empty fields are kept so that positions hold; two separators in a row therefore count as
        // an empty field between them, which moves the later values up by one.
        const QStringList parts = line.split(separator, Qt::KeepEmptyParts);
        // The last field read is firstField + 3, so a list starting at field 1 needs at least five
        // fields per line.
        if (parts.size() <= firstField + 3)
            continue;
        const int f = firstField;
        entries.append({parts.at(f).toDouble(), parts.at(f + 1).toDouble(), parts.at(f + 2).toDouble(),
                        parts.at(f + 3).toDouble()});
    }
    return entries;
}
} // namespace

// The two lists (dataanalysis.qrc, compiled into this library), registered once, when the first
// filter is made or the target's values are first asked for.
static void registerPatchLists()
{
    // The static local makes this run once. Q_INIT_RESOURCE cannot be used inside a namespace,
    // which is why this function stands outside the unnamed one.
    static const bool registered = [] {
        Q_INIT_RESOURCE(dataanalysis);
        return true;
    }();
    Q_UNUSED(registered)
}

PatchListProxyModel::PatchListProxyModel(const char* className, QChar separator, int firstField)
    : m_className(className)
    , m_separator(separator)
    , m_firstField(firstField)
{
    registerPatchLists();
}

QString PatchListProxyModel::keyOf(double c, double m, double y, double k)
{
    // The cast cuts towards zero after a binary multiplication: 0.29 * 100.0 is slightly below 29
    // and gives 28. Both sides of a comparison must therefore be keyed here, not by a second
    // formula.
    auto t = [](double v) { return QString::number(static_cast<long long>(v * 100.0)); };
    return QStringLiteral("c%1m%2y%3k%4").arg(t(c), t(m), t(y), t(k));
}

bool PatchListProxyModel::loadPatchSet(const QString& path)
{
    const QString prefix = QString::fromLatin1(m_className) + QStringLiteral("::loadPatchSet(): ");
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        DataAnalysisLog::error(LOG_HERE, prefix + QStringLiteral("file not found: path = '%1'").arg(path));
        return false;
    }
    if (file.size() > kMaximumListSize) {
        DataAnalysisLog::error(LOG_HERE, prefix + QStringLiteral("file too large: path = '%1'").arg(path));
        return false;
    }
    for (const auto& v : listEntries(file, m_separator, m_firstField))
        m_keys.insert(keyOf(v[0], v[1], v[2], v[3]), true);
    if (m_keys.isEmpty()) {
        DataAnalysisLog::error(LOG_HERE, prefix + QStringLiteral("no patches loaded."));
        return false;
    }
    return true;
}

bool PatchListProxyModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    if (!m_pendingPath.isEmpty()) {
        const QString path = m_pendingPath;
        // Cleared before loading, so that a list that fails to load is tried and logged once
        // rather than again for every row.
        m_pendingPath.clear();
        const_cast<PatchListProxyModel*>(this)->loadPatchSet(path);
    }
    const KvCT::Patch patch = sourceModel()->index(sourceRow, 0, sourceParent).data(Qt::UserRole).value<KvCT::Patch>();
    ColorValue* target = nullptr;
    if (!patch.targetColor(target) || !target) {
        DataAnalysisLog::error(LOG_HERE, QString::fromLatin1(m_className)
                               + QStringLiteral("::filterAcceptsRow(): Error getting target color (sourceRow=%1).")
                                     .arg(sourceRow));
        return false;
    }
    const QVector<double> v = target->coordinates();
    // A target without exactly four coordinates cannot be keyed, so its row is hidden without a
    // log entry.
    if (v.size() != 4)
        return false;
    return m_keys.contains(keyOf(v.at(0), v.at(1), v.at(2), v.at(3)));
}

QVector<std::array<double, 4>> PatchLists::iso12642Values()
{
    registerPatchLists();
    QFile file(kIso12642Path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        DataAnalysisLog::error(LOG_HERE, QStringLiteral("PatchLists::iso12642Values(): file not found: path = '%1'").arg(kIso12642Path));
        return {};
    }
    return listEntries(file, QLatin1Char(','), 0);
}

Iso12642ProxyModel::Iso12642ProxyModel()
    : PatchListProxyModel("Iso12642ProxyModel", QLatin1Char(','), 0)
{
}

OuterGamutProxyModel::OuterGamutProxyModel()
    : PatchListProxyModel("OuterGamutProxyModel", QLatin1Char(' '), 1)
{
}
