#pragma once

#include <QObject>
#include <QVector>

class DisplayMeasurementInfo;
class DisplayProfileOptionsInfo;

namespace KvCT {
class MeasuredColorValue;
}

// Collects the flare readings of the flare page (the room's light reflected off the screen): five
// readings, then the engine's display-profile object and the measurement store receive them.
//
// Ownership: the model owns every reading it made. The store refers to the readings of the last
// completed run (setFlareMeasurements does not own them), so those are kept until a later run
// completes or the model ends; a model that ends while the store still points at its readings
// takes them out of the store first.
class DisplayFlarePageModel : public QObject
{
    Q_OBJECT

public:
    static constexpr int kReadings = 5;

    DisplayFlarePageModel(DisplayProfileOptionsInfo* options, DisplayMeasurementInfo* store);
    ~DisplayFlarePageModel() override;

    // Starts a new run: no readings yet (the store keeps those of the last completed run).
    void reset();
    int displayIndex() const;
    int count() const { return m_count; }
    const QVector<KvCT::MeasuredColorValue*>& readings() const { return m_readings; }

    // Takes one reading; true while another is wanted. The reading after the fifth completes the
    // run (it is not kept): the engine and the store get the five, then sgFlareMeasurementCompleted
    // tells whether the engine took them. A reading without XYZ or spectral data ends the run as
    // failed. After false, failed() tells a failed run from a completed one.
    bool processMeasurement(const KvCT::MeasuredColorValue& reading);
    bool failed() const { return m_failed; }

signals:
    void sgFlareMeasurementCompleted(bool ok);
    void sgMeasureInProgress(int count, int total);

private:
    void releaseStored();

    DisplayProfileOptionsInfo* m_options;
    DisplayMeasurementInfo* m_store;
    QVector<KvCT::MeasuredColorValue*> m_readings;
    QVector<KvCT::MeasuredColorValue*> m_stored;   // the readings the store refers to
    int m_count = 0;
    bool m_failed = false;
};
