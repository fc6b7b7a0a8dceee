#pragma once

#include "Patch.h"

#include <QList>
#include <QObject>
#include <QString>

class DisplayQAReferenceInfo;

namespace KvCT {
class MeasuredColorValue;
}

// The QA patch page's model: copies of the QA reference patches with their readings, the colour
// to show next, the remaining-time text, and at the end the readings converted to D50 Lab with
// the white (luminance tag) and the adaptation matrix of the display's profile, handed to the
// shared QA reference record. The record's measured list changes only when every reading
// converted; otherwise failed() is true with a message and the run must end as failed.
class DisplayMeasureQAPatchesModel : public QObject
{
    Q_OBJECT

public:
    explicit DisplayMeasureQAPatchesModel(DisplayQAReferenceInfo* reference);

    int displayIndex() const;
    QColor currentPatchColor() const;
    // Stores the reading in the current patch; true when another patch must be measured. After
    // the last patch the end processing runs (see failed()).
    bool processMeasurement(const KvCT::MeasuredColorValue& reading);
    void notifyMeasurementsDone(bool success);

    bool failed() const { return !m_failure.isEmpty(); }
    const QString& failureMessage() const { return m_failure; }
    int patchCount() const { return m_patchCount; }
    int currentIndex() const { return m_currentIndex; }
    int estimatedTimeMs() const { return m_estimatedTimeMs; }

    // Measured XYZ (cd/m²) -> D50 Lab: divided by the luminance tag's Y, adapted with the
    // profile's 'chad' (row by row), Lab against the D50 white. False for unusable input.
    static bool toDisplayD50Lab(const double xyz[3], const QList<double>& luminanceXYZ,
                                const QList<double>& adaptation, double lab[3]);

signals:
    void sgMeasurementsDone(bool success);
    void sgStatusMessage(const QString& text);

public slots:
    virtual void onPageShown();

private:
    void reset();
    bool finish();

    DisplayQAReferenceInfo* m_reference;
    QList<KvCT::Patch> m_patches;
    int m_estimatedTimeMs = 0;
    int m_patchCount = 0;
    int m_measuredCount = 0;
    int m_currentIndex = 0;
    QString m_failure;
};
