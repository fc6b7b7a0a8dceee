#pragma once

#include "Patch.h"

#include <QColor>
#include <QList>
#include <QObject>
#include <QString>

class DisplayProfileOptionsInfo;
class WhiteBalanceIndicators;

namespace KvCT {
class MeasuredColorValue;
}

// The measuring logic of the white point adjustment page: the three primaries once, then white
// again and again, each white turned into live readings (target and current colour temperature
// and chromaticity) and three channel indicators for the user turning the monitor's RGB controls.
class DisplayWhitePointModel : public QObject
{
    Q_OBJECT

public:
    DisplayWhitePointModel(DisplayProfileOptionsInfo* options, WhiteBalanceIndicators* indicators,
                           QObject* parent = nullptr);
    ~DisplayWhitePointModel() override;

    // Pre-calibration asked for (or the hardware calibration failed), a white point other than the
    // native one, and a display with RGB controls.
    bool isPageNeeded() const;
    int displayIndex() const;
    // Stores the reading for the patch in front and advances; false without XYZ.
    bool processMeasurement(const KvCT::MeasuredColorValue& measurement);
    QColor currentPatchColor() const;
    double targetColorTemperature() const { return m_targetCct; }
    int patchIndex() const { return m_patchIndex; }
    // The last indicators sent (red, green, blue); empty before the first white.
    QList<double> lastIndicators() const { return m_lastIndicators; }

    // Whether the display has RGB controls (its device record); the page asks through this hook,
    // which the tests replace.
    using RgbControlsQuery = bool (*)(const QString& displayName);
    static RgbControlsQuery setRgbControlsQuery(RgbControlsQuery query);

signals:
    void sgUpdateRGBIndicators(double red, double green, double blue);
    void sgEnableNextButton(bool enabled);
    void sgUpdateTargetCCT(const QString& text);
    void sgUpdateTargetX(const QString& text);
    void sgUpdateTargetY(const QString& text);
    void sgUpdateCurrentCCT(const QString& text);
    void sgUpdateCurrentX(const QString& text);
    void sgUpdateCurrentY(const QString& text);

public slots:
    virtual void onPageShown();
    bool onMeasurementThreadFinished();

private:
    void updateCurrentReadings();

    DisplayProfileOptionsInfo* m_options;
    WhiteBalanceIndicators* m_indicators;
    int m_patchIndex = 0;
    KvCT::Patch m_whitePatch;
    QList<KvCT::Patch> m_primaries;
    double m_targetCct = 0;
    QList<double> m_lastIndicators;
};
