#pragma once

#include "BlackCoordinate.h"

#include <QList>
#include <QObject>

// Turns the custom black-generation settings of the current device link ("BlackStart", "MaxBlack",
// "BlackCurve") into the black curve the link settings page draws. It keeps no state: the settings are
// read from the current device-link workflow's record at every update.
class LinkProfileSettingsModel : public QObject
{
    Q_OBJECT

public:
    LinkProfileSettingsModel();

    // The number of points of a curve.
    static constexpr int kCurvePoints = 200;
    // The engine's preset curve code of a "BlackCurve" value (0 medium, 1 light, 2 heavy), -1 for others.
    static int presetCurveCode(int blackCurve);
    // The positions at which the curve is sampled: evenly from 0 to 100, both ends included.
    static QList<double> samplePositions();

    // Recomputes the curve and emits sgUpdateCurve; nothing without a current device-link workflow.
    // When the engine gives no preset points there is no curve to draw, and the list is empty.
    void updateBlackCurve();

signals:
    void sgUpdateCurve(QList<BlackCoordinate> curve);
};
