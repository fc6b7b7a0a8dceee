#pragma once

#include "PatchList.h"

#include <QMap>
#include <QString>
#include <QVector>

// The optical-brightener record of a printer profile: its title, the grey-standard patches (targets with
// their M0 and M2 measurements), the four chosen grey standards (indexes into the grey chart in the order
// N8, N6.5, N5, N3.5; -1 for one not chosen), gloss level and grey-chart type.
class OBCInfo
{
public:
    OBCInfo();

    QString title() const { return m_title; }
    void setTitle(const QString& title) { m_title = title; }
    int glossLevel() const { return m_glossLevel; }
    void setGlossLevel(int level) { m_glossLevel = level; }
    int grayChartType() const { return m_grayChartType; }
    void setGrayChartType(int type) { m_grayChartType = type; }

    PatchList_t& patches() { return m_patches; }
    const PatchList_t& patches() const { return m_patches; }
    PatchList_t patchList() const { return m_patches; }
    void setPatches(const PatchList_t& patches) { m_patches = patches; }

    // The grey standards N8, N6.5, N5 and N3.5 the grey chart is matched to, for gloss level 0 (matt)
    // and 1 (glossy): ideal neutral greys of their Munsell lightness (L* 81.3, 66.2, 51.0, 35.9), each a
    // Lab target and a spectral measurement (380-730 nm, 10 nm, flat). Any other gloss level has none.
    static PatchList_t standardGrayPatches(int glossLevel);

    QVector<int> grayPatchIndices() const { return m_grayIndices; }
    void setGrayPatchIndices(const QVector<int>& indices);

    // Empty title and patches, grey-patch indices -1.
    void clear();

    // "TitleString", "GlossLevel", "GrayChartType", "N8Index", "N65Index", "N5Index", "N35Index".
    QMap<QString, QString> toNameValueMap() const;
    // Sets what the map names of those keys (a number that does not read leaves its field); other names
    // are ignored. Marks the grey chart updated.
    void setFromNameValueMap(const QMap<QString, QString>& map);
    bool grayChartUpdated() const { return m_grayChartUpdated; }
    void setGrayChartUpdated(bool updated) { m_grayChartUpdated = updated; }

private:
    QString m_title;
    int m_glossLevel = 0;
    int m_grayChartType = 0;
    PatchList_t m_patches;
    QVector<int> m_grayIndices;
    bool m_grayChartUpdated = false;
};
