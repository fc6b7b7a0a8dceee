#pragma once

#include "Patch.h"

#include <QColor>
#include <QList>
#include <QObject>

class DisplayProfileOptionsInfo;
class PreCalBrightnessModel;

namespace KvCT {
class MeasuredColorValue;
}

// The brightness pre-calibration step: the three primaries once, then white over and over; for
// each white the target luminance, the luminance the display will have at the target white point
// and the indicator level (current - target) * 0.05.
class DisplayMeasurePreCalBrightnessModel : public QObject
{
    Q_OBJECT

public:
    DisplayMeasurePreCalBrightnessModel(DisplayProfileOptionsInfo* options, PreCalBrightnessModel* brightness);

    bool isPageNeeded() const;
    bool needsLuminanceNotice() const;
    QColor currentPatchColor() const;
    int currentIndex() const { return m_currentIndex; }
    // Stores the reading; true while the page goes on measuring.
    bool processMeasurement(const KvCT::MeasuredColorValue& reading);
    void stopMeasuring();
    DisplayProfileOptionsInfo* options() const { return m_options; }
    // The white patch with its latest reading.
    const KvCT::Patch& whitePatch() const { return m_whitePatch; }

signals:
    void sgUpdateBrightnessIndicator(double level);
    void sgUpdateCurrentLuminance(int luminance);
    void sgUpdateTargetLuminance(int luminance);
    void sgEnableNextButton(bool enable);

public slots:
    virtual void onPageShown();
    bool onMeasurementThreadFinished();

private:
    void evaluateWhite();
    void logPrimaries() const;

    DisplayProfileOptionsInfo* m_options;
    PreCalBrightnessModel* m_brightness;
    bool m_stopRequested = false;
    int m_currentIndex = 0;
    KvCT::Patch m_whitePatch;
    QList<KvCT::Patch> m_primaries;
};
