#include "OBCInfo.h"

#include "GlossLevels.h"
#include "Patch.h"
#include "SpectralColorValue.h"

#include <array>
#include <initializer_list>

namespace {

// The map keys of the four grey standards, in the order of the indices.
const char* const kIndexKeys[4] = {"N8Index", "N65Index", "N5Index", "N35Index"};

// The measurement condition of the grey standards' curves: M2, without ultraviolet.
constexpr int kM2 = 2;

// The four standards of one finish, N8 to N3.5, each a patch whose one measurement is its curve.
PatchList_t grayStandards(std::initializer_list<const KvCT::SpectralColorValue*> curves)
{
    PatchList_t out;
    for (const KvCT::SpectralColorValue* curve : curves) {
        KvCT::Patch patch;
        patch.addMeasuredColor(kM2, new KvCT::SpectralColorValue(*curve));
        out.append(patch);
    }
    return out;
}

} // namespace

OBCInfo::OBCInfo() : m_grayIndices(4, -1) {}

void OBCInfo::setGrayPatchIndices(const QVector<int>& indices)
{
    m_grayIndices = QVector<int>(4, -1);
    for (int i = 0; i < 4 && i < indices.size(); ++i)
        m_grayIndices[i] = indices[i];
}

const PatchList_t& OBCInfo::standardGrayPatches(int glossLevel)
{
    // Both lists are made at the first call, under the guard of the local static: the grey chart's
    // worker thread reads them too.
    static const PatchList_t none;
    static const std::array<PatchList_t, 2> lists = [] {
        GlossLevels* levels = GlossLevels::instance();
        return std::array<PatchList_t, 2>{
            grayStandards({&levels->highGlossN8(), &levels->highGlossN65(), &levels->highGlossN5(),
                           &levels->highGlossN35()}),
            grayStandards({&levels->matteN8(), &levels->matteN65(), &levels->matteN5(), &levels->matteN35()})};
    }();
    return glossLevel == 0 || glossLevel == 1 ? lists[std::size_t(glossLevel)] : none;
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
