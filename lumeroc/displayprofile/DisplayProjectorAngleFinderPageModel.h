#pragma once

#include "MeasuredColorValue.h"

#include <QColor>
#include <QMap>
#include <QObject>

#include <functional>

class DisplayProfileOptionsInfo;

// The projected test image (as a bar state) and the relocation advice of the angle finder.
enum eDeviceOrientationCheck : int {
    OrientationNone = 0,
    OrientationWhite = 1,
    OrientationBlack = 2,          // advice: the instrument does not point at the screen
    OrientationCentre = 3,         // a white field of 60 % in the middle
    OrientationLeftBlack = 4,      // advice: too far left
    OrientationRightBlack = 5,     // advice: too far right
    OrientationTopBlack = 6,       // advice: too high
    OrientationBottomBlack = 7,    // advice: too low
    OrientationLeftHigh = 8,
    OrientationRightHigh = 9,
    OrientationLeftLow = 10,
    OrientationRightLow = 11,
    OrientationTooFar = 12,        // after two relocations
    OrientationNoData = 13,
};

// Where a projector profiling instrument points: a white reference, then white, black, a centred
// white field and four half-screen masks are projected and measured; the readings say whether the
// instrument looks at the middle of the picture, or which way it should be moved.
class DisplayProjectorAngleFinderPageModel : public QObject
{
    Q_OBJECT

public:
    explicit DisplayProjectorAngleFinderPageModel(DisplayProfileOptionsInfo* options, QObject* parent = nullptr);
    ~DisplayProjectorAngleFinderPageModel() override;

    // The projector profiling workflows only.
    virtual bool isPageNeeded() const;
    // True: measure again at once.
    bool processMeasurement(const KvCT::MeasuredColorValue& value);
    QColor currentPatchColor() const { return Qt::white; }
    void finish();
    int displayIndex() const;
    void resetRelocateCount() { m_relocateCount = 0; }
    int relocateCount() const { return m_relocateCount; }
    int barState() const { return m_barState; }

    // The pause after the white reference, before the test images start (3 s); tests replace it.
    using Pause = std::function<void(int ms)>;
    static Pause setPause(Pause pause);

    // The advice for the lighter and darker halves: r45 = Y4 / (Y4 + Y5), r67 = Y6 / (Y6 + Y7).
    static int classify(double y4, double y5, double y6, double y7);

signals:
    void sgMeasurementsDone(bool success);
    void sgShowNextBarState(int state);
    void sgRelocateDevice(int advice);
    void sgWhitePatchFailed();

public slots:
    virtual void onPageShown();

private:
    bool evaluate(const KvCT::MeasuredColorValue& value);
    bool luminance(int state, double& Y) const;

    DisplayProfileOptionsInfo* m_options;
    int m_relocateCount = 0;
    QMap<int, KvCT::MeasuredColorValue> m_readings;
    int m_barState = 0;
    KvCT::MeasuredColorValue m_whiteReference;
    bool m_hasWhiteReference = false;
};
