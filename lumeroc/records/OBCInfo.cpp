#include "OBCInfo.h"

namespace {

// The map keys of the four grey standards, in the order of the indices.
const char* const kIndexKeys[4] = {"N8Index", "N65Index", "N5Index", "N35Index"};

} // namespace

OBCInfo::OBCInfo() : m_grayIndices(4, -1) {}

void OBCInfo::setGrayPatchIndices(const QVector<int>& indices)
{
    m_grayIndices = QVector<int>(4, -1);
    for (int i = 0; i < 4 && i < indices.size(); ++i)
        m_grayIndices[i] = indices[i];
}

void OBCInfo::clear()
{
    m_title.clear();
    m_patches.clear();
    m_grayIndices = QVector<int>(4, -1);
}

QMap<QString, QString> OBCInfo::toNameValueMap() const
{
    QMap<QString, QString> map;
    map.insert(QStringLiteral("TitleString"), m_title);
    map.insert(QStringLiteral("GlossLevel"), QString::number(m_glossLevel));
    map.insert(QStringLiteral("GrayChartType"), QString::number(m_grayChartType));
    for (int i = 0; i < 4; ++i)
        map.insert(QLatin1String(kIndexKeys[i]), QString::number(m_grayIndices[i]));
    return map;
}

void OBCInfo::setFromNameValueMap(const QMap<QString, QString>& map)
{
    const auto readInt = [&map](const QString& name, int& out) {
        bool ok = false;
        const int value = map.value(name).toInt(&ok);
        if (ok)
            out = value;
    };
    if (map.contains(QStringLiteral("TitleString")))
        m_title = map.value(QStringLiteral("TitleString"));
    readInt(QStringLiteral("GlossLevel"), m_glossLevel);
    readInt(QStringLiteral("GrayChartType"), m_grayChartType);
    for (int i = 0; i < 4; ++i)
        readInt(QLatin1String(kIndexKeys[i]), m_grayIndices[i]);
    m_grayChartUpdated = true;
}
