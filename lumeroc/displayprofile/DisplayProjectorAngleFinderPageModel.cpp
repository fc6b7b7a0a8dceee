/*
 * Judges from a series of luminance readings whether an instrument looks at the middle of a
 * projected picture. After onPageShown() a bright enough white must come first; from then on
 * m_barState names the image on screen, and a reading is stored under that number before the next
 * image is announced. processMeasurement() returns whether to measure again, while signals carry
 * the image, the advice or the end. The four half masks are needed only when the centred field
 * reads clearly darker than white.
 */
#include "DisplayProjectorAngleFinderPageModel.h"

#include "Customization.h"
#include "DisplayLog.h"
#include "DisplayProfileOptionsInfo.h"
#include "Logger.h"
#include "ReplaceableFunction.h"
#include "Utilities.h"
#include "WorkflowModel.h"
#include "WorkflowSettings.h"

#include "Corvex.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

constexpr int kWhiteReferencePauseMs = 3000;

DisplayProjectorAngleFinderPageModel::Pause realPause()
{
    return [](int ms) { Utilities::sleep(ms); };
}

using ReplaceablePause = ReplaceableFunction<DisplayProjectorAngleFinderPageModel::Pause,
                                             &DisplayProjectorAngleFinderPageModel::setPause, &realPause>;

// True only with three or more coordinates, so after success callers may index 0 to 2; after a
// failure the vector may be shorter.
bool xyzOf(const KvCT::MeasuredColorValue& value, QVector<double>& xyz)
{
    KvCT::ColorValue* held = nullptr;
    if (!value.colorValue(KV_CS_XYZ, held) || !held)
        return false;
    xyz = held->coordinates();
    return xyz.size() >= 3;
}

} // namespace

DisplayProjectorAngleFinderPageModel::Pause DisplayProjectorAngleFinderPageModel::setPause(Pause p)
{
    return ReplaceablePause::replace(std::move(p));
}

DisplayProjectorAngleFinderPageModel::DisplayProjectorAngleFinderPageModel(DisplayProfileOptionsInfo* options,
                                                                           QObject* parent)
    : QObject(parent)
    , m_options(options)
{
}

DisplayProjectorAngleFinderPageModel::~DisplayProjectorAngleFinderPageModel() = default;

bool DisplayProjectorAngleFinderPageModel::isPageNeeded() const
{
    const eWorkflowType type = WorkflowModel::currentWorkflowType();
    return type == WorkflowProjectorProfile || type == WorkflowEasyProjectorProfile;
}

int DisplayProjectorAngleFinderPageModel::displayIndex() const
{
    return m_options ? m_options->displayIndex : 0;
}

void DisplayProjectorAngleFinderPageModel::onPageShown()
{
    m_whiteReference = KvCT::MeasuredColorValue();
    m_hasWhiteReference = false;
    m_readings.clear();
    m_barState = 0;
}

void DisplayProjectorAngleFinderPageModel::finish()
{
    m_relocateCount = 0;
    m_barState = 0;
    m_readings.clear();
    emit sgMeasurementsDone(true);
}

bool DisplayProjectorAngleFinderPageModel::luminance(int state, double& Y) const
{
    QVector<double> xyz;
    if (!m_readings.contains(state) || !xyzOf(m_readings[state], xyz))
        return false;
    Y = xyz[1];
    return true;
}

// A mask that blackens the half the instrument looks at lowers that reading's share of its pair;
// shares from 0.4 to 0.6 count as centred. With y4 = 10, y5 = 30 and y6 = y7 = 20, r45 is 0.25 and
// r67 is 0.5, which gives OrientationLeftBlack. A pair that sums to zero takes 0.5 instead of
// dividing by zero.
int DisplayProjectorAngleFinderPageModel::classify(double y4, double y5, double y6, double y7)
{
    const double r45 = y4 + y5 > 0 ? y4 / (y4 + y5) : 0.5;
    const double r67 = y6 + y7 > 0 ? y6 / (y6 + y7) : 0.5;
    const int horizontal = r45 < 0.4 ? OrientationLeftBlack : r45 > 0.6 ? OrientationRightBlack : OrientationNone;
    if (r67 < 0.4)
        return horizontal == OrientationNone ? OrientationTopBlack
             : horizontal == OrientationLeftBlack ? OrientationLeftHigh : OrientationRightHigh;
    if (r67 > 0.6)
        return horizontal == OrientationNone ? OrientationBottomBlack
             : horizontal == OrientationLeftBlack ? OrientationLeftLow : OrientationRightLow;
    return horizontal;
}

bool DisplayProjectorAngleFinderPageModel::processMeasurement(const KvCT::MeasuredColorValue& value)
{
    QVector<double> xyz;
    const bool hasXyz = xyzOf(value, xyz);
    displayLog()->info(hasXyz ? QStringLiteral("Projector white point values \n%1 %2 %3").arg(xyz[0]).arg(xyz[1]).arg(xyz[2])
                              : QStringLiteral("No XYZ or lab Data available.\n"));
    if (m_hasWhiteReference)
        return evaluate(value);

    // The white must be bright enough to be the projected picture at all: its L* (of Y on the
    // scale where 100 is the reference white) at least the workflow setting.
    bool bright = false;
    if (hasXyz) {
        // L* takes the cube root above 216/24389 and a straight line below it. Y = 18 gives t =
        // 0.18, f of about 0.565 and L* of about 49.5.
        const double t = std::max(0.0, xyz[1]) / 100.0;
        const double f = t > 216.0 / 24389.0 ? std::cbrt(t) : (24389.0 / 27.0 * t + 16.0) / 116.0;
        bright = 116.0 * f - 16.0 >= WorkflowSettings::instance()->projectorWhitePointLightness();
    }
    if (!bright) {
        emit sgWhitePatchFailed();
        return false;
    }
    m_whiteReference = value;
    m_hasWhiteReference = true;
    if (ReplaceablePause::current())
        ReplaceablePause::current()(kWhiteReferencePauseMs);
    m_barState = OrientationWhite;
    emit sgShowNextBarState(m_barState);
    return true;
}

bool DisplayProjectorAngleFinderPageModel::evaluate(const KvCT::MeasuredColorValue& value)
{
    // Two series that ended in mask advice bring the count to 2. The first reading after the next
    // white reference then ends here, and the count starts over.
    if (m_relocateCount >= 2) {
        m_relocateCount = 0;
        m_readings.clear();
        emit sgRelocateDevice(OrientationTooFar);
        return false;
    }
    m_readings.insert(m_barState, value);
    if (m_barState >= OrientationWhite && m_barState < OrientationBottomBlack) {
        ++m_barState;
        emit sgShowNextBarState(m_barState);
    } else if (m_barState == OrientationBottomBlack) {
        m_barState = OrientationNone;
    } else {
        displayLog()->error(LOG_HERE,
                            QStringLiteral("Set the right current position before start measuring patches"));
    }

    double white = 0, reading = 0;
    // Holds only right after the black image. With white at 80, black may read 40 at most; a
    // reading without XYZ ends the series as well.
    if (m_readings.contains(1) && m_readings.contains(2) && !m_readings.contains(3)) {
        if (luminance(1, white) && luminance(2, reading) && reading <= 0.5 * white)
            return true;
        m_readings.clear();
        emit sgRelocateDevice(OrientationBlack);
        return false;
    }
    if (m_readings.contains(1) && m_readings.contains(2) && m_readings.contains(3) && !m_readings.contains(4)) {
        // With white at 80, a centred field above 72 ends the series with success; otherwise the
        // masks follow to find the direction.
        if (luminance(1, white) && luminance(3, reading) && reading > 0.9 * white) {
            finish();
            return false;
        }
        return true;
    }
    bool all = true;
    for (int state = 1; state <= 7; ++state)
        all = all && m_readings.contains(state);
    if (!all)
        return true;
    double y[4] = {};
    bool readable = true;
    for (int i = 0; i < 4; ++i)
        readable = luminance(4 + i, y[i]) && readable;
    // One unreadable mask reading spoils the comparison, so the answer is OrientationNoData, which
    // also counts as a relocation below.
    const int advice = readable ? classify(y[0], y[1], y[2], y[3]) : int(OrientationNoData);
    m_readings.clear();
    if (advice == OrientationNone) {
        finish();
        return false;
    }
    ++m_relocateCount;
    emit sgRelocateDevice(advice);
    return false;
}
