/*
 * Brings a monitor to a target by closed-loop control: write a control, wait, take a reading, work
 * out the next write. runWhiteLoop builds a Loop per call, so the error bits gathered in m_bits
 * start at zero. run checks the capabilities string first and leaves before it writes anything
 * when a needed control is not listed. It then selects the preset, calls white, then brightness,
 * and takes a closing reading that decides the result. white works from a measured linear model of
 * the three gains, brightness from a narrowing bracket of levels.
 */
#include "WhiteLoop.h"

#include "MccsLink.h"
#include "MonitorControl.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace monitorcontrol {

namespace {

using Vec = std::array<double, 3>;
using Mat = std::array<Vec, 3>;   // rows

// Chromaticity and luminance of one reading. xyz() divides by y, so it needs a reading that read()
// has accepted; a default one has y = 0. For Y = 100, x = 0.3127, y = 0.3290 it gives about {95.0,
// 100, 108.9}.
struct Reading
{
    double Y = 0, x = 0, y = 0;
    Vec xyz() const { return {x * Y / y, Y, (1.0 - x - y) * Y / y}; }
};

// Inverse by cofactors over the determinant. Returns false, with out untouched, when the
// determinant is not finite or is nearly zero, which here means the three gains do not move the
// white in three independent directions.
bool invert(const Mat& m, Mat& out)
{
    const double det = m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1])
        - m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) + m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
    if (!std::isfinite(det) || std::fabs(det) < 1e-12)
        return false;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
            // The indices wrap round modulo 3, which gives each cofactor its sign without a
            // separate factor of -1, and r and c swap roles, which gives the transpose. For r = 0,
            // c = 1 the rows are 2 and 0 and the columns 1 and 2.
            const int r1 = (c + 1) % 3, r2 = (c + 2) % 3, c1 = (r + 1) % 3, c2 = (r + 2) % 3;
            out[std::size_t(r)][std::size_t(c)] = (m[std::size_t(r1)][std::size_t(c1)] * m[std::size_t(r2)][std::size_t(c2)]
                                                   - m[std::size_t(r1)][std::size_t(c2)] * m[std::size_t(r2)][std::size_t(c1)]) / det;
        }
    return true;
}

Vec times(const Mat& m, const Vec& v)
{
    Vec out{};
    for (std::size_t r = 0; r < 3; ++r)
        out[r] = m[r][0] * v[0] + m[r][1] * v[1] + m[r][2] * v[2];
    return out;
}

class Loop
{
public:
    Loop(MccsLink& link, CGenericCalibrator* calibrator) : m_link(link), m_calibrator(calibrator) {}

    WhiteLoopResult run(double luminance, double whiteX, double whiteY);

private:
    // One reading of the white after the monitor settled; false (with the bits) when there is none.
    bool read(Reading& r)
    {
        pause(kSettleTime);
        // The start values lie outside the ranges checked below, so a measure() that answers true
        // without filling the buffer is still refused.
        double yxy[3] = {-1.0, -1.0, -1.0};
        if (!m_calibrator->measure(yxy, 0)) {
            m_bits |= DDC_MEASUREMENT_DID_NOT_SETTLE | DDC_FAIL;
            return false;
        }
        // Written as negated comparisons so that a NaN fails too. The strict lower bound on y is
        // what lets xyz() divide by it.
        if (!(yxy[0] > 0.0) || !(yxy[1] > 0.0 && yxy[1] < 1.0) || !(yxy[2] > 0.0 && yxy[2] < 1.0)) {
            m_bits |= DDC_MEASUREMENT_DID_NOT_SETTLE | DDC_FAIL;
            return false;
        }
        r = {yxy[0], yxy[1], yxy[2]};
        return true;
    }
    // Writes red, green and blue in turn and stops at the first failure, so the channels before it
    // keep their new values.
    bool setGains(const std::array<int, 3>& g)
    {
        static const std::uint8_t codes[3] = {0x16, 0x18, 0x1A};
        for (std::size_t c = 0; c < 3; ++c) {
            if (!m_link.setVcp(codes[c], g[c])) {
                m_bits |= DDC_FAIL;
                return false;
            }
        }
        return true;
    }
    bool white(double whiteX, double whiteY);
    bool brightness(double luminance);

    MccsLink& m_link;
    CGenericCalibrator* m_calibrator;
    unsigned int m_bits = 0;
};

// Starts from full gains, measures how each channel moves XYZ, then solves for the gains that give
// the target chromaticity at the highest luminance the model allows. Later rounds reuse the same
// inverse and correct what the linear model missed.
bool Loop::white(double wx, double wy)
{
    static const std::uint8_t codes[3] = {0x16, 0x18, 0x1A};
    std::array<int, 3> gains{}, maxima{};
    for (std::size_t c = 0; c < 3; ++c) {
        if (!m_link.getVcp(codes[c], gains[c], &maxima[c]) || maxima[c] <= 0) {
            m_bits |= DDC_NO_RGB_GAINS;
            return false;
        }
    }
    gains = maxima;
    if (!setGains(gains))
        return false;
    // XYZ of the target at Y = 1, so the factor s below is the luminance the model predicts.
    const Vec target{wx / wy, 1.0, (1.0 - wx - wy) / wy};
    Mat inverse{};
    Reading now;
    for (int round = 0; round < 8; ++round) {
        if (!read(now))
            return false;
        // Half the tolerance is asked for here, 0.001 for 0.002, which leaves room for the small
        // shift the brightness step may cause.
        if (std::fabs(now.x - wx) <= kChromaTolerance / 2 && std::fabs(now.y - wy) <= kChromaTolerance / 2)
            return true;
        if (round == 0) {
            // How each gain moves the white: one step down per channel.
            Mat jacobian{};
            for (std::size_t c = 0; c < 3; ++c) {
                std::array<int, 3> probe = gains;
                // An eighth of the range, but at least 4: a maximum of 255 gives a step of 31 and
                // a probe at 224. The probe goes down because the gains stand at their maximum.
                const int step = std::max(4, maxima[c] / 8);
                probe[c] -= step;
                Reading r;
                if (!setGains(probe) || !read(r))
                    return false;
                const Vec a = r.xyz(), b = now.xyz();
                for (std::size_t k = 0; k < 3; ++k)
                    jacobian[k][c] = (b[k] - a[k]) / step;
            }
            // The reading in now was taken at these gains, and the solution below uses the two as
            // a pair, so the last probe has to be undone first.
            if (!setGains(gains))
                return false;
            if (!invert(jacobian, inverse)) {
                m_bits |= DDC_RGB_CAL_BAD;
                return false;
            }
        }
        // Gains g = a + s * b reach a white s * target; the largest s keeps every gain in range.
        const Vec xyz = now.xyz();
        const Vec shift = times(inverse, xyz), direction = times(inverse, target);
        double s = HUGE_VAL;
        for (std::size_t c = 0; c < 3; ++c) {
            const double a = gains[c] - shift[c];
            // With a maximum of 255, a = 5 and a direction of 2.5, this channel allows s up to
            // 100. A channel that does not rise with s sets no upper limit.
            if (direction[c] > 1e-12)
                s = std::min(s, (maxima[c] - a) / direction[c]);
        }
        if (!std::isfinite(s) || s <= 0.0) {
            m_bits |= DDC_RGB_CAL_BAD;
            return false;
        }
        std::array<int, 3> next{};
        for (std::size_t c = 0; c < 3; ++c)
            next[c] = std::clamp(int(std::lround(gains[c] - shift[c] + s * direction[c])), 0, maxima[c]);
        if (next == gains)
            break;   // the gains cannot come closer
        gains = next;
        if (!setGains(gains))
            return false;
    }
    // The last round may have written gains after its reading, so a fresh one decides, now against
    // the full tolerance.
    if (!read(now))
        return false;
    if (std::fabs(now.x - wx) <= kChromaTolerance && std::fabs(now.y - wy) <= kChromaTolerance)
        return true;
    m_bits |= DDC_RGB_CAL_BAD | DDC_RGB_CAL_NOT_ENOUGH_RESOLUTION;
    return false;
}

// Searches for the level by proportion, kept inside a bracket that each reading narrows; it relies
// on the luminance rising with the level. The search starts from the level the monitor has now.
bool Loop::brightness(double target)
{
    int level = 0, maximum = 0;
    if (!m_link.getVcp(0x10, level, &maximum) || maximum <= 0) {
        m_bits |= DDC_DESIRED_LUMINANCE_LIMIT_NOT_REACHED;
        return false;
    }
    int below = -1, above = maximum + 1;   // levels known to give too little and too much
    Reading now;
    for (int round = 0; round < 16; ++round) {
        if (!read(now))
            return false;
        if (std::fabs(now.Y - target) <= kLuminanceTolerance * target)
            return true;
        if (now.Y < target)
            below = std::max(below, level);
        else
            above = std::min(above, level);
        if (level >= maximum && now.Y < target) {
            m_bits |= DDC_MAX_LUMINANCE_TOO_LOW;
            return false;
        }
        if (level <= 0 && now.Y > target) {
            m_bits |= DDC_MIN_LUMINANCE_TOO_HIGH;
            return false;
        }
        if (above - below <= 1)
            break;   // no level between the two sides
        // Assumes luminance proportional to the level: level 50 at 150 cd/m2 with a target of 100
        // gives 33. A guess on or outside the bracket is replaced by the midpoint.
        int next = int(std::lround(level * target / now.Y));
        if (next <= below || next >= above)
            next = (std::max(below, 0) + std::min(above, maximum)) / 2;
        // Keeps the next level strictly between the known sides. With below = 99 and a maximum of
        // 100 the midpoint rounds down to 99, and this lifts it to 100.
        next = std::clamp(next, std::max(below + 1, 0), std::min(above - 1, maximum));
        if (next == level)
            break;
        level = next;
        if (!m_link.setVcp(0x10, level)) {
            m_bits |= DDC_FAIL;
            return false;
        }
    }
    m_bits |= DDC_DESIRED_LUMINANCE_LIMIT_NOT_REACHED;
    return false;
}

WhiteLoopResult Loop::run(double luminance, double wx, double wy)
{
    const QByteArray caps = m_link.capabilities();
    if (caps.isEmpty())
        return {false, DDC_NO_CAP_STRING};
    if (!listsVcp(caps, 0x14))
        return {false, DDC_NO_SELECT_COLOR_PRESET};
    if (!listsVcpValue(caps, 0x14, kUserPreset1))
        return {false, DDC_NO_USER_COLOR_PRESET | DDC_NO_USER1_PRESET};
    // A pair outside these bounds, such as -1 and -1, skips the white step. The sum must stay
    // below 1 so that the target's Z is positive.
    const bool setWhite = wx > 0.0 && wy > 0.0 && wx < 1.0 && wy < 1.0 && wx + wy < 1.0;
    if (setWhite && !(listsVcp(caps, 0x16) && listsVcp(caps, 0x18) && listsVcp(caps, 0x1A)))
        return {false, DDC_NO_RGB_GAINS};
    if (luminance > 0.0 && !listsVcp(caps, 0x10))
        return {false, DDC_DESIRED_LUMINANCE_LIMIT_NOT_REACHED};
    if (!listsVcp(caps, 0x12))
        m_bits |= DDC_NO_CONTRAST_CONTROL;   // noted; the loop does not need it
    if (!m_link.setVcp(0x14, kUserPreset1))
        return {false, m_bits | DDC_NO_USER1_PRESET | DDC_FAIL};
    m_calibrator->beginCalibration();
    m_calibrator->setProgress(10);
    // The white comes first because it starts from full gains and so changes the luminance. A
    // failure skips the steps after it, yet control still reaches endCalibration().
    bool ok = !setWhite || white(wx, wy);
    m_calibrator->setProgress(60);
    ok = ok && (luminance <= 0.0 || brightness(luminance));
    // The luminance step may move the white a little (the black level does not scale): check both.
    if (ok && (setWhite || luminance > 0.0)) {
        Reading last;
        ok = read(last);
        if (ok && setWhite && (std::fabs(last.x - wx) > kChromaTolerance || std::fabs(last.y - wy) > kChromaTolerance)) {
            m_bits |= DDC_RGB_CAL_BAD;
            ok = false;
        }
        if (ok && luminance > 0.0 && std::fabs(last.Y - luminance) > kLuminanceTolerance * luminance) {
            m_bits |= DDC_DESIRED_LUMINANCE_LIMIT_NOT_REACHED;
            ok = false;
        }
    }
    m_calibrator->setProgress(100);
    m_calibrator->endCalibration();
    return {ok, m_bits};
}

} // namespace

WhiteLoopResult runWhiteLoop(MccsLink& link, CGenericCalibrator* calibrator, double luminance, double whiteX,
                             double whiteY)
{
    if (!calibrator || !link.isOpen())
        return {false, DDC_FAIL};
    return Loop(link, calibrator).run(luminance, whiteX, whiteY);
}

} // namespace monitorcontrol
