#pragma once

#include <QList>
#include <QMap>
#include <QString>

// One display technology choice: a technology type key (a colour-matching-function name such as
// "Generic Type 3", as the third-generation colorimeter reports them), its numeric code and its
// translated name. The three description strings are kept for the record; nothing reads them.
class DisplayTechnologyInfo
{
public:
    DisplayTechnologyInfo() = default;
    DisplayTechnologyInfo(const QString& description1, const QString& description2, const QString& description3,
                          const QString& technologyName, const QString& technologyType);

    // Sets the key and its code; a key with a code also sets the technology name.
    void setTechnologyType(const QString& key);
    QString technologyName() const { return m_technologyName; }
    QString technologyType() const { return m_technologyType; }
    int code() const { return m_code; }

private:
    QString m_description1, m_description2, m_description3;
    QString m_technologyName;
    QString m_technologyType;
    int m_code = 0;
};

// The first record whose key contains `key` (case ignored); -1 when none.
int indexOfTechnologyType(const QList<DisplayTechnologyInfo>& list, const QString& key);
// "__Generic CMF__" 23, "Generic Type 1".."Generic Type 22" their number, "Generic Type 23" 24,
// anything else 0 (exact, case-sensitive).
int cmfCode(const QString& key);
// Code -> translated technology name, codes 1..24.
QMap<int, QString> technologyNames();

// The chromatic adaptation choices (0 Bradford, 1 CIECAT02, 2 Sharp, 3 CMCCAT2000) and the colour
// engine's codes for them (2, 5, 3, 4); -1 for anything else either way.
int toEngineChromaticAdaptation(int choice);
int fromEngineChromaticAdaptation(int engineCode);
const QMap<int, QString>& chromaticAdaptationChoices();
