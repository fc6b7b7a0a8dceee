#pragma once

#include "SpectralColorValue.h"
#include "ViewingIlluminant.h"
#include "WorkflowTypes.h"

#include <QMap>
#include <QObject>
#include <QStringList>

class CxfWrapper;
class LightingInfo;
class TestChartInfo;

namespace KvCT {
class MeasuredColorValue;
}

// The model of the printer workflows' lighting step: sets the shared lighting record from one of twelve
// standard illuminants, a daylight temperature, a saved illuminant measurement (name.cxf in the
// spectrophotometer's ambient-measurement folder), a measurement made on the page or a text file of
// numbers; saves and loads lighting documents (".lxf") and reads the lighting of a profile's CxF data.
class LightingParametersModel : public QObject
{
    Q_OBJECT

public:
    LightingParametersModel(CxfWrapper* cxf, TestChartInfo* chart, LightingInfo* lighting);

    LightingInfo* lightingInfo() const { return m_lighting; }
    const QMap<int, ViewingIlluminant>& standardIlluminants() const { return m_standards; }
    int illuminantKind() const;
    bool isSpectral() const { return illuminantKind() == 2; }
    int standardIlluminant() const;
    void setStandardIlluminant(int code);
    double temperature() const;
    void setTemperature(double kelvin);
    bool hasMeasuredSpectrum() const { return !m_measured.coordinates().isEmpty(); }
    const KvCT::SpectralColorValue& measuredSpectrum() const { return m_measured; }
    void useMeasuredSpectrum();
    void setMeasuredIlluminant(const KvCT::MeasuredColorValue& value);

    QStringList savedMeasurementNames() const;
    bool hasSeveralSavedMeasurements() const { return savedMeasurementNames().size() >= 2; }
    QString currentSavedMeasurement();
    void selectSavedMeasurement(const QString& name);
    void selectSavedMeasurementFile(const QString& path);
    void removeSavedMeasurement(const QString& name);
    // The ambient-measurement folder the saved measurements live in (tests point it elsewhere).
    QString savedMeasurementsFolder() const;
    void setSavedMeasurementsFolder(const QString& folder) { m_folder = folder; }

    // 36 numbers: a spectrum 380-730 nm by 10 nm; 3: X, Y, Z. At most a megabyte is read.
    bool readMeasurementFromAscii(const QString& fileName, KvCT::MeasuredColorValue& value);
    // On a failed save reason (when given) names the file and the system's cause.
    bool saveLightingParameters(const QString& path, QString* reason = nullptr);
    bool loadLightingParameters(const QString& path);
    bool loadFromProfile(const QString& profilePath);

signals:
    void sgUpdateView();
    void sgAnimateUpdate(eWorkflowStep step);

private:
    bool loadCxfText(const QString& text);
    QString savedMeasurementPath(const QString& name) const;

    CxfWrapper* m_cxf;
    TestChartInfo* m_chart;
    LightingInfo* m_lighting;
    QMap<int, ViewingIlluminant> m_standards;
    KvCT::SpectralColorValue m_measured;
    QString m_folder;
};
