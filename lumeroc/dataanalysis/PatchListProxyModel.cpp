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
} // namespace

// The two lists (dataanalysis.qrc, compiled into this library), registered when the first filter is
// made.
static void registerPatchLists()
{
    Q_INIT_RESOURCE(dataanalysis);
}

PatchListProxyModel::PatchListProxyModel(const char* className, QChar separator, int firstField)
    : m_className(className)
    , m_separator(separator)
    , m_firstField(firstField)
{
    static const bool registered = (registerPatchLists(), true);
    Q_UNUSED(registered)
}

QString PatchListProxyModel::keyOf(double c, double m, double y, double k)
{
    auto t = [](double v) { return QString::number(static_cast<long long>(v * 100.0)); };
    return QStringLiteral("c%1m%2y%3k%4").arg(t(c), t(m), t(y), t(k));
}

bool PatchListProxyModel::loadPatchSet(const QString& path)
{
    const QString prefix = QString::fromLatin1(m_className) + QStringLiteral("::loadPatchSet(): ");
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        DataAnalysisLog::error(prefix + QStringLiteral("file not found: path = '%1'").arg(path));
        return false;
    }
    if (file.size() > kMaximumListSize) {
        DataAnalysisLog::error(prefix + QStringLiteral("file too large: path = '%1'").arg(path));
        return false;
    }
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.startsWith(QLatin1String("//")))
            continue;
        const QStringList parts = line.split(m_separator, Qt::KeepEmptyParts);
        if (parts.size() <= m_firstField + 3)
            continue;
        const int f = m_firstField;
        m_keys.insert(keyOf(parts.at(f).toDouble(), parts.at(f + 1).toDouble(), parts.at(f + 2).toDouble(),
                            parts.at(f + 3).toDouble()),
                      true);
    }
    if (m_keys.isEmpty()) {
        DataAnalysisLog::error(prefix + QStringLiteral("no patches loaded."));
        return false;
    }
    return true;
}

bool PatchListProxyModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    if (!m_pendingPath.isEmpty()) {
        const QString path = m_pendingPath;
        m_pendingPath.clear();
        const_cast<PatchListProxyModel*>(this)->loadPatchSet(path);
    }
    const KvCT::Patch patch = sourceModel()->index(sourceRow, 0, sourceParent).data(Qt::UserRole).value<KvCT::Patch>();
    ColorValue* target = nullptr;
    if (!patch.targetColor(target) || !target) {
        DataAnalysisLog::error(QString::fromLatin1(m_className)
                               + QStringLiteral("::filterAcceptsRow(): Error getting target color (sourceRow=%1).")
                                     .arg(sourceRow));
        return false;
    }
    const QVector<double> v = target->coordinates();
    if (v.size() != 4)
        return false;
    return m_keys.contains(keyOf(v.at(0), v.at(1), v.at(2), v.at(3)));
}

Iso12642ProxyModel::Iso12642ProxyModel()
    : PatchListProxyModel("Iso12642ProxyModel", QLatin1Char(','), 0)
{
}

OuterGamutProxyModel::OuterGamutProxyModel()
    : PatchListProxyModel("OuterGamutProxyModel", QLatin1Char(' '), 1)
{
}
