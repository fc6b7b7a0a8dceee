#include "OBCInfo.h"

#include "LabColorValue.h"
#include "Patch.h"
#include "SpectralColorValue.h"

#include "CorvexObcGrayRows.h"

#include <cmath>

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

PatchList_t OBCInfo::standardGrayPatches(int glossLevel)
{
    PatchList_t out;
    if (glossLevel != 0 && glossLevel != 1)
        return out;
    for (double lightness : kvObcGrayColumnLightness) {
        // A neutral reflects the same share at every wavelength: Y = ((L* + 16) / 116)^3.
        const double y = std::pow((lightness + 16.0) / 116.0, 3.0);
        KvCT::Patch patch;
        patch.addTargetColor(new KvCT::LabColorValue(lightness, 0.0, 0.0, 1, 0));
        patch.addMeasuredColor(0, new KvCT::SpectralColorValue(QVector<double>(36, y), 1));
        out.append(patch);
    }
    return out;
}

const QMap<int, QString>& OBCInfo::glossLevelNames()
{
    static const QMap<int, QString> names{
        {-1, QStringLiteral("Unknown")}, {0, QStringLiteral("High Gloss")}, {1, QStringLiteral("Matte")}};
    return names;
}

void OBCInfo::reset()
{
    clear();
    m_glossLevel = 0;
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
    map.insert(QStringLiteral("GlossLevel"), glossLevelNames().value(m_glossLevel));
    map.insert(QStringLiteral("GrayChartType"), QString::number(m_grayChartType));
    for (int i = 0; i < 4; ++i)
        map.insert(QLatin1String(kIndexKeys[i]), QString::number(m_grayIndices[i]));
    return map;
}

bool OBCInfo::setFromNameValueMap(const QMap<QString, QString>& map)
{
    const auto readInt = [&map](const QString& name, int& out, int fallback) {
        if (!map.contains(name))
            return;
        bool ok = false;
        const int value = map.value(name).trimmed().toInt(&ok);
        out = ok ? value : fallback;
    };
    if (map.contains(QStringLiteral("TitleString")))
        m_title = map.value(QStringLiteral("TitleString"));
    if (map.contains(QStringLiteral("GlossLevel"))) {
        const QString text = map.value(QStringLiteral("GlossLevel"));
        bool ok = false;
        const int number = text.toInt(&ok);
        const int named = glossLevelNames().key(text, -2);
        m_glossLevel = named != -2 ? named : (ok && glossLevelNames().contains(number) ? number : 0);
    }
    readInt(QStringLiteral("GrayChartType"), m_grayChartType, 0);
    for (int i = 0; i < 4; ++i) {
        readInt(QLatin1String(kIndexKeys[i]), m_grayIndices[i], -1);
    }
    m_grayChartUpdated = true;
    return true;
}
