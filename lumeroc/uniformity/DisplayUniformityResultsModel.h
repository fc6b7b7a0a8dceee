#pragma once

#include "Patch.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QString>

class DisplayUniformityInfo;
namespace KvCT {
class MeasuredColorValue;
}

// Answers per-cell questions about the shared uniformity record for one grey level: the cell's
// luminance, its stored colour temperature, its distance from the centre cell in u'v' and its
// CIEDE2000 difference from the centre cell. Cells are numbered row * n + column; the centre cell
// is (count - 1) / 2. Every answer is computed from the record at the moment it is asked; a
// missing cell or level answers false with 0 and leaves the record as it was.
class DisplayUniformityResultsModel : public QObject
{
    Q_OBJECT

public:
    explicit DisplayUniformityResultsModel(DisplayUniformityInfo* record);
    DisplayUniformityInfo* record() const { return m_record; }

    const QList<QMap<int, KvCT::Patch>>& cells() const;
    bool emissiveMeasurement(int cell, int greyLevel, KvCT::MeasuredColorValue*& out) const;
    bool luminance(int cell, int greyLevel, double& out) const;
    bool colorTemperature(int cell, int greyLevel, double& out) const;
    bool deltaUV(int cell, int greyLevel, double& out) const;
    bool referenceUV(int greyLevel, double out[2]) const;
    // CIEDE2000 between the cell and the centre cell at the grey level, both in CIELAB relative to
    // the centre cell's white (grey level 0): how differently the two places show the same grey.
    bool deltaE(int cell, int greyLevel, double& out) const;
    QString displayTitle() const;
    QString displayName() const;
    int gridSize() const;

signals:
    void sgUpdateView();

private:
    // The cell's emissive measurement at the grey level for one of its values; without one the
    // value `out` is 0 and the answer null.
    KvCT::MeasuredColorValue* measurementFor(int cell, int greyLevel, double& out) const;
    bool xyzOf(int cell, int greyLevel, double xyz[3]) const;

    DisplayUniformityInfo* m_record;
};
