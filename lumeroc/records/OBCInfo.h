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
    // 1 for any non-zero type (the second-generation hand-held layout), else 0.
    void setGrayChartType(int type) { m_grayChartType = type != 0 ? 1 : 0; }
    // The chart's instrument changed its layout: the type as given.
    void onGrayChartUpdated(int type) { m_grayChartType = type; }

    PatchList_t& patches() { return m_patches; }
    const PatchList_t& patches() const { return m_patches; }
    PatchList_t patchList() const { return m_patches; }
    void setPatches(const PatchList_t& patches) { m_patches = patches; }

    // The standards of the record's gloss level (empty for a level other than 0 and 1).
    const PatchList_t& grayStandardPatches() const { return standardGrayPatches(m_glossLevel); }
    // The grey standards N8, N6.5, N5 and N3.5 the grey chart is matched to, in that order, for gloss
    // level 0 (high gloss) and 1 (matte): one patch each whose only measured colour is the standard's
    // built-in reflectance curve (GlossLevels) under measurement condition M2. Any other gloss level
    // has none. Made once for the run; any thread may read them.
    static const PatchList_t& standardGrayPatches(int glossLevel);

    QVector<int> grayPatchIndices() const { return m_grayIndices; }
    void setGrayPatchIndices(const QVector<int>& indices);
    // The chosen grey-chart row of each column: 0 for row "A" .. 18 for "S", -1 for none.
    int n8Index() const { return m_grayIndices[0]; }
    int n65Index() const { return m_grayIndices[1]; }
    int n5Index() const { return m_grayIndices[2]; }
    int n35Index() const { return m_grayIndices[3]; }
    void setN8Index(int row) { m_grayIndices[0] = row; }
    void setN65Index(int row) { m_grayIndices[1] = row; }
    void setN5Index(int row) { m_grayIndices[2] = row; }
    void setN35Index(int row) { m_grayIndices[3] = row; }
    // The OBC choice is complete once N8 has a row; the other three are optional.
    bool hasN8Match() const { return m_grayIndices[0] >= 0; }
    bool containsPatches() const { return !m_patches.isEmpty(); }

    // Empty title and patches, grey-patch indices -1.
    void clear();
    // clear() and gloss level 0; the grey-chart type stays (a new or changed test chart).
    void reset();

    // "TitleString", "GlossLevel", "GrayChartType", "N8Index", "N65Index", "N5Index", "N35Index".
    QMap<QString, QString> toNameValueMap() const;
    // "GlossLevel" is written as the level's name (glossLevelNames: "Unknown", "High Gloss", "Matte"). Reading sets what the map names of those keys; other
    // names are ignored. A gloss text that is no name (nor, for older documents, a level number) reads as
    // 0, a grey-chart type that is no number as 0, and a row that is no number as unset (-1), so a damaged
    // attribute never reads as a complete choice. Marks the grey chart updated; returns true.
    bool setFromNameValueMap(const QMap<QString, QString>& map);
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
