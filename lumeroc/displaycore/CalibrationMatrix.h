#pragma once

#include <QList>
#include <QMetaType>
#include <QString>

// A display technology as the gen-3 colorimeter knows it: five texts (the fourth the technology name,
// the fifth the display-technology key) and the index of a generic technology (0 for a specific key).
class CalibrationMatrix
{
public:
    CalibrationMatrix() = default;
    CalibrationMatrix(const QString& first, const QString& second, const QString& third, const QString& technologyName,
                      const QString& key);

    QString technologyName() const { return m_texts[3]; }
    QString key() const { return m_texts[4]; }
    int genericIndex() const { return m_genericIndex; }
    // Stores the key; "Generic Type 1" to "Generic Type 22" give 1 to 22, "__Generic CMF__" 23,
    // "Generic Type 23" 24 and the name of that technology; any other key keeps the name.
    void setKey(const QString& key);

    // The translated name of a generic technology; empty for an index without one.
    static QString genericTechnologyName(int index);

private:
    QString m_texts[5];
    int m_genericIndex = 0;
};

Q_DECLARE_METATYPE(CalibrationMatrix)

// The record whose key is the given key (case ignored); failing that, the first whose key contains
// it (so an exact "Generic Type 1" is never taken for "Generic Type 12"); -1 when none.
int indexOfCalibrationMatrix(const QList<CalibrationMatrix>& records, const QString& key);
