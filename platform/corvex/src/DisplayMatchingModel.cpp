/*
 * Computes a display's correction from colour measurements, in two independent models that share
 * the small matrix helpers. The matching model takes patches through setPatches, and build turns
 * them into a chain of three stages: pre tables from signal to linear target light, a matrix from
 * target to panel channels, and post tables from linear light to drive values through the inverted
 * measured curves. The uniformity model takes the centre's readings through setPrimary, then
 * readings at other places through setSecondary, and scaling derives from them the channel factors
 * that even out the screen. Both report unusable input by returning false.
 */
#include "DisplayMatchingModel.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace corvex {

namespace {

// XYZ at Y = 1. The caller must have checked y with validXy, since it is the divisor. For 0.64,
// 0.33 the result is about 1.939, 1, 0.091.
Xyz3 fromXy(const std::array<double, 2>& xy)
{
    return {xy[0] / xy[1], 1.0, (1.0 - xy[0] - xy[1]) / xy[1]};
}

Xyz3 multiply(const Matrix3& m, const Xyz3& v)
{
    return {m[0] * v[0] + m[1] * v[1] + m[2] * v[2], m[3] * v[0] + m[4] * v[1] + m[5] * v[2],
            m[6] * v[0] + m[7] * v[1] + m[8] * v[2]};
}

// Matrices are stored by rows, entry (i, j) at i * 3 + j. The product applies b first and a
// second, and r has to start at zero because the terms are accumulated.
Matrix3 multiply(const Matrix3& a, const Matrix3& b)
{
    Matrix3 r{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            for (int k = 0; k < 3; ++k)
                r[std::size_t(i * 3 + j)] += a[std::size_t(i * 3 + k)] * b[std::size_t(k * 3 + j)];
    return r;
}

// Each colour becomes a column, so the matrix takes amounts of the three channels to the XYZ of
// their mix.
Matrix3 columns(const std::array<Xyz3, 3>& c)
{
    return {c[0][0], c[1][0], c[2][0], c[0][1], c[1][1], c[2][1], c[0][2], c[1][2], c[2][2]};
}

// The strict bounds keep y usable as a divisor and X and Z positive; NaN fails the comparisons.
bool validXy(const std::array<double, 2>& xy)
{
    return xy[0] > 0.0 && xy[1] > 0.0 && xy[0] + xy[1] < 1.0;
}

} // namespace

// Illuminant numbers start at 1, one above the table index. An unknown number leaves xy untouched,
// which the callers rely on.
bool DisplayTargets::standardWhite(int illuminant, std::array<double, 2>& xy)
{
    static const double whites[4][2] = {{0.34567, 0.35850}, {0.33242, 0.34743}, {0.31271, 0.32902},
                                        {0.29902, 0.31485}};
    if (illuminant < 1 || illuminant > 4)
        return false;
    xy = {whites[illuminant - 1][0], whites[illuminant - 1][1]};
    return true;
}

bool DisplayTargets::setRgbSpace(int code)
{
    static const double spaces[6][6] = {
        {0.640, 0.330, 0.300, 0.600, 0.150, 0.060},   // sRGB
        {0.640, 0.330, 0.210, 0.710, 0.150, 0.060},   // Adobe RGB
        {0.640, 0.330, 0.300, 0.600, 0.150, 0.060},   // Rec. 709
        {0.640, 0.330, 0.290, 0.600, 0.150, 0.060},   // Rec. 601 (625 lines)
        {0.630, 0.340, 0.310, 0.595, 0.155, 0.070},   // SMPTE-C
        {0.680, 0.320, 0.265, 0.690, 0.150, 0.060},   // DCI-P3
    };
    // Code 6 keeps the panel's own primaries and white. The stored coordinates stay in place but
    // build does not read them while these two settings hold.
    if (code == 6) {
        nativePrimaries = true;
        whiteType = 5;
        return true;
    }
    if (code < 0 || code > 5)
        return false;
    nativePrimaries = false;
    for (std::size_t c = 0; c < 3; ++c)
        primaries[c] = {spaces[code][2 * c], spaces[code][2 * c + 1]};
    // Code 5 has a white that is not in the standard table, so it is stored as coordinates with
    // type 0; the other spaces share standard white 3.
    if (code == 5) {
        whiteType = 0;
        white = {0.314, 0.351};
    } else {
        whiteType = 3;
        standardWhite(3, white);
    }
    return true;
}

// Linear light for a signal from 0 to 1. A signal of 0.5 gives about 0.214 on the sRGB curve and
// 0.218 with a gamma of 2.2. The clamp keeps a negative base out of pow.
double DisplayMatchingModel::tone(const DisplayTargets& t, double v)
{
    v = std::clamp(v, 0.0, 1.0);
    if (t.srgbCurve)
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    return std::pow(v, t.gamma);
}

// Inverse by cofactors over the determinant. r is written only on success. Two identical columns,
// such as the same primary twice, give a determinant of 0 and fail; the finite test is separate
// because NaN would pass the magnitude comparison.
bool DisplayMatchingModel::invert(const Matrix3& m, Matrix3& r)
{
    const double det = m[0] * (m[4] * m[8] - m[5] * m[7]) - m[1] * (m[3] * m[8] - m[5] * m[6])
        + m[2] * (m[3] * m[7] - m[4] * m[6]);
    if (!std::isfinite(det) || std::abs(det) < 1e-12)
        return false;
    r = {(m[4] * m[8] - m[5] * m[7]) / det, (m[2] * m[7] - m[1] * m[8]) / det, (m[1] * m[5] - m[2] * m[4]) / det,
         (m[5] * m[6] - m[3] * m[8]) / det, (m[0] * m[8] - m[2] * m[6]) / det, (m[2] * m[3] - m[0] * m[5]) / det,
         (m[3] * m[7] - m[4] * m[6]) / det, (m[1] * m[6] - m[0] * m[7]) / det, (m[0] * m[4] - m[1] * m[3]) / det};
    return true;
}

// The first round measures black, white and eight steps per channel at 32, 64 and so on to full
// drive. The second refines the channel ramps half way between those, at 16, 48 up to 240, and
// adds three greys. Later calls return an empty list, which ends the measurement.
std::vector<std::array<double, 3>> DisplayMatchingModel::nextTargets()
{
    std::vector<std::array<double, 3>> t;
    if (m_round == 0) {
        t.push_back({0, 0, 0});
        t.push_back({255, 255, 255});
        for (int c = 0; c < 3; ++c) {
            for (int code = 32; code <= 256; code += 32) {
                std::array<double, 3> rgb{{0, 0, 0}};
                // The last step, 256, is capped at 255 so that the ramp ends at full drive; build
                // cannot work without that patch.
                rgb[std::size_t(c)] = std::min(code, 255);
                t.push_back(rgb);
            }
        }
    } else if (m_round == 1) {
        for (int c = 0; c < 3; ++c) {
            for (int code = 16; code < 256; code += 32) {
                std::array<double, 3> rgb{{0, 0, 0}};
                rgb[std::size_t(c)] = code;
                t.push_back(rgb);
            }
        }
        for (int code : {64, 128, 192})
            t.push_back({double(code), double(code), double(code)});
    }
    ++m_round;
    return t;
}

// Nothing is stored until sizes and values have been checked, so a refused set leaves the earlier
// patches and transforms valid. The finite test also protects build, which rounds the targets to
// integers.
bool DisplayMatchingModel::setPatches(std::vector<std::array<double, 3>> rgb, std::vector<Xyz3> xyz)
{
    if (rgb.size() != xyz.size())
        return false;
    for (std::size_t i = 0; i < rgb.size(); ++i) {
        for (int k = 0; k < 3; ++k) {
            if (!std::isfinite(rgb[i][std::size_t(k)]) || !std::isfinite(xyz[i][std::size_t(k)]))
                return false;
        }
    }
    m_rgb = std::move(rgb);
    m_xyz = std::move(xyz);
    m_built = false;
    return true;
}

double DisplayMatchingModel::inverseCurve(const std::vector<std::array<double, 2>>& curve, double light)
{
    // curve: (drive, light) from (0, 0) to (1, 1), increasing. Between measured points the curve is
    // taken as a power law (straight in log-log), which a display's response nearly is.
    light = std::clamp(light, 0.0, 1.0);
    if (light <= 0.0)
        return 0.0;
    // Finds the segment whose upper end reaches the wanted light, stopping at the last one.
    std::size_t i = 1;
    while (i + 1 < curve.size() && curve[i][1] < light)
        ++i;
    const auto& a = curve[i - 1];
    const auto& b = curve[i];
    if (a[0] > 0.0 && a[1] > 0.0) {
        // With points (0.25, 0.0625) and (0.5, 0.25), a light of 0.125 lies half way in the
        // logarithm, and the drive becomes 0.25 times the root of 2, about 0.354. That is exactly
        // the square law through both points.
        const double t = std::log(light / a[1]) / std::log(b[1] / a[1]);
        return std::exp(std::log(a[0]) + t * std::log(b[0] / a[0]));
    }
    // From black to the first measured point: the exponent of the next segment.
    if (curve.size() > 2 && curve[2][1] > b[1]) {
        // The origin has no logarithm, so the first segment borrows its exponent. With (0.125,
        // 0.015625) followed by (0.25, 0.0625) the exponent is 2, and a light of 0.00390625 gives
        // a drive of 0.0625. An exponent outside 0.2 to 10 is taken as noise, and the straight
        // line below is used.
        const double exponent = std::log(curve[2][1] / b[1]) / std::log(curve[2][0] / b[0]);
        if (exponent > 0.2 && exponent < 10.0)
            return b[0] * std::pow(light / b[1], 1.0 / exponent);
    }
    return b[0] * light / b[1];
}

// Derives the channel curves and the panel matrix from the patches, then the target matrix, then
// the tables, which need both. The flag is cleared first and set only at the end, so members
// overwritten by a build that fails are not offered as a result.
bool DisplayMatchingModel::build()
{
    m_built = false;
    // Repeated targets are averaged.
    std::map<std::array<int, 3>, std::pair<Xyz3, int>> byTarget;
    for (std::size_t i = 0; i < m_rgb.size(); ++i) {
        const std::array<int, 3> key{{int(std::lround(m_rgb[i][0])), int(std::lround(m_rgb[i][1])),
                                      int(std::lround(m_rgb[i][2]))}};
        // A new key starts with zero sums and a zero count, since the map value-initialises its
        // entries.
        auto& slot = byTarget[key];
        for (std::size_t k = 0; k < 3; ++k)
            slot.first[k] += m_xyz[i][k];
        ++slot.second;
    }
    // Leaves out unchanged when the target was not measured. For black this matters: without a
    // black patch the zeros set below remain.
    const auto mean = [&](const std::array<int, 3>& key, Xyz3& out) {
        const auto it = byTarget.find(key);
        if (it == byTarget.end())
            return false;
        for (std::size_t k = 0; k < 3; ++k)
            out[k] = it->second.first[k] / it->second.second;
        return true;
    };
    Xyz3 black{{0, 0, 0}};
    mean({{0, 0, 0}}, black);

    std::array<std::vector<std::array<double, 2>>, 3> curves;
    for (std::size_t c = 0; c < 3; ++c) {
        std::array<int, 3> full{{0, 0, 0}};
        full[c] = 255;
        Xyz3 p;
        if (!mean(full, p))
            return false;
        // Black is light the panel gives off whatever the drive. Taking it off leaves the
        // channel's own contribution, so the three columns can be added up without counting black
        // three times.
        for (std::size_t k = 0; k < 3; ++k)
            p[k] -= black[k];
        const double norm = p[0] * p[0] + p[1] * p[1] + p[2] * p[2];
        if (!(p[1] > 0.0) || !(norm > 0.0))
            return false;
        m_panel[c] = p;
        auto& curve = curves[c];
        curve.push_back({0.0, 0.0});
        for (const auto& entry : byTarget) {
            const auto& key = entry.first;
            // Only patches that drive this channel alone shape its curve. Zero and full drive are
            // left out because they enter as the exact points (0, 0) and (1, 1).
            const int others = key[(c + 1) % 3] + key[(c + 2) % 3];
            if (others != 0 || key[c] <= 0 || key[c] >= 255)
                continue;
            Xyz3 v{};
            mean(key, v);
            // Projects the reading, less black, on the channel's full output, which uses all of X,
            // Y and Z rather than one of them. With full output (40, 20, 2) and a reading of (10,
            // 5, 0.5) the light is 501 / 2004 = 0.25.
            const double light = ((v[0] - black[0]) * p[0] + (v[1] - black[1]) * p[1] + (v[2] - black[2]) * p[2]) / norm;
            curve.push_back({key[c] / 255.0, light});
        }
        curve.push_back({1.0, 1.0});
        std::sort(curve.begin(), curve.end());
        // Keep the curve increasing: a reading that does not rise is dropped.
        std::vector<std::array<double, 2>> rising{curve.front()};
        for (std::size_t i = 1; i < curve.size(); ++i) {
            // The end point (1, 1) is kept in any case; if the last kept reading is as bright or
            // brighter, such as 1.02, that reading gives way to it.
            if (curve[i][1] > rising.back()[1] + 1e-9 || i + 1 == curve.size()) {
                if (curve[i][1] <= rising.back()[1])
                    rising.pop_back();
                rising.push_back(curve[i]);
            }
        }
        curve = rising;
        if (curve.size() < 2)
            return false;
    }

    const Matrix3 panel = columns(m_panel);
    Matrix3 panelInverse;
    if (!invert(panel, panelInverse))
        return false;

    // The target white's direction and the target primaries scaled to mix it.
    Xyz3 white;
    if (m_targets.whiteType == 5) {
        // All three channels at full drive, black excluded, make the native white.
        white = multiply(panel, Xyz3{{1, 1, 1}});
    } else {
        if (!validXy(m_targets.white))
            return false;
        white = fromXy(m_targets.white);
    }
    Matrix3 target;
    if (m_targets.nativePrimaries) {
        target = panel;
    } else {
        std::array<Xyz3, 3> prim;
        for (std::size_t c = 0; c < 3; ++c) {
            if (!validXy(m_targets.primaries[c]))
                return false;
            prim[c] = fromXy(m_targets.primaries[c]);
        }
        target = columns(prim);
    }
    Matrix3 targetInverse;
    if (!invert(target, targetInverse))
        return false;
    // k holds the amounts of the target primaries that mix the white. Scaling the columns by them
    // makes equal signals of 1, 1, 1 produce exactly that white.
    const Xyz3 k = multiply(targetInverse, white);
    for (std::size_t r = 0; r < 3; ++r)
        for (std::size_t c = 0; c < 3; ++c)
            target[r * 3 + c] *= k[c];
    Matrix3 m = multiply(panelInverse, target);
    // A row's sum is the output a panel channel must give for target white. Dividing by the
    // largest brings that channel to full output and keeps the balance: sums of 0.9, 1.2 and 0.8
    // become 0.75, 1 and 0.67. It also removes the scale between a white at Y = 1 and measured
    // panel values.
    double largest = 0.0;
    for (std::size_t r = 0; r < 3; ++r)
        largest = std::max(largest, m[r * 3] + m[r * 3 + 1] + m[r * 3 + 2]);
    if (!(largest > 0.0))
        return false;
    for (std::size_t i = 0; i < 9; ++i) {
        m[i] /= largest;
        // Entries 0, 4 and 8 are the diagonal. The limits act on the normalised values, so a limit
        // that takes effect can shift the white.
        const bool diagonal = i % 4 == 0;
        m[i] = std::clamp(m[i], diagonal ? m_targets.diagonalMin : m_targets.offDiagonalMin,
                          diagonal ? m_targets.diagonalMax : m_targets.offDiagonalMax);
    }
    m_matrix = m;

    // A contrast ratio lifts the black of the target curve.
    double lift = 0.0;
    if (m_targets.contrastRatio > 0.0) {
        const double whiteY = multiply(panel, multiply(m, Xyz3{{1, 1, 1}}))[1];
        // The share of white's light to add at signal zero, so that white over black meets the
        // ratio. With white at 200, black at 0.1 and a ratio of 500, black should be 0.4002, and
        // the lift is 0.3002 / 200 = 0.0015. When the panel's black is already too bright for the
        // ratio, the result is negative and becomes 0.
        lift = std::clamp(((whiteY + black[1]) / m_targets.contrastRatio - black[1]) / whiteY, 0.0, 0.5);
    }
    for (std::size_t c = 0; c < 3; ++c) {
        m_pre[c].resize(std::size_t(m_targets.preSteps));
        // Squeezes the tone curve into the range from lift to 1, so white stays at full output
        // while black rises.
        for (int i = 0; i < m_targets.preSteps; ++i)
            m_pre[c][std::size_t(i)] = lift + (1.0 - lift) * tone(m_targets, i / double(m_targets.preSteps - 1));
        m_post[c].resize(std::size_t(m_targets.postSteps));
        // The index is linear light, the output of the matrix, and the entry is the drive between
        // 0 and 1 at which the measured channel gives that light.
        for (int i = 0; i < m_targets.postSteps; ++i)
            m_post[c][std::size_t(i)] = inverseCurve(curves[c], i / double(m_targets.postSteps - 1));
    }
    m_built = true;
    return true;
}

// Takes the centre's readings as the reference. A white patch is required; the three primaries are
// optional and decide whether channels can be corrected separately. Should a patch be repeated,
// its last reading counts.
bool DisplayUniformityModel::setPrimary(const std::vector<std::array<double, 3>>& rgb, const std::vector<Xyz3>& xyz)
{
    if (rgb.size() != xyz.size())
        return false;
    bool haveWhite = false;
    std::array<Xyz3, 3> primaries{};
    std::array<bool, 3> havePrimary{{false, false, false}};
    for (std::size_t i = 0; i < rgb.size(); ++i) {
        const auto& t = rgb[i];
        if (t[0] >= 255 && t[1] >= 255 && t[2] >= 255) {
            m_centre = xyz[i];
            haveWhite = true;
        }
        for (std::size_t c = 0; c < 3; ++c) {
            if (t[c] >= 255 && t[(c + 1) % 3] <= 0 && t[(c + 2) % 3] <= 0) {
                primaries[c] = xyz[i];
                havePrimary[c] = true;
            }
        }
    }
    if (!haveWhite || !(m_centre[1] > 0.0))
        return false;
    m_perChannel = false;
    if (havePrimary[0] && havePrimary[1] && havePrimary[2]) {
        const Matrix3 p = columns(primaries);
        // Primaries that cannot be inverted are treated like missing ones: the model falls back to
        // luminance alone.
        m_perChannel = DisplayMatchingModel::invert(p, m_toChannels);
    }
    m_hasPrimary = true;
    // Readings at other places belong to the centre they were compared with, so a new reference
    // discards them, and setSecondary has to follow setPrimary.
    m_cells.clear();
    return true;
}

// Stores the white at one place, with column and row as fractions of the screen, the centre being
// 0.5, 0.5. The first white patch is used, or the first patch of the list when none is white.
bool DisplayUniformityModel::setSecondary(const std::vector<std::array<double, 3>>& rgb, const std::vector<Xyz3>& xyz,
                                          double column, double row)
{
    if (rgb.empty() || rgb.size() != xyz.size() || !std::isfinite(column) || !std::isfinite(row))
        return false;
    std::size_t index = 0;
    for (std::size_t i = 0; i < rgb.size(); ++i) {
        if (rgb[i][0] >= 255 && rgb[i][1] >= 255 && rgb[i][2] >= 255) {
            index = i;
            break;
        }
    }
    if (!(xyz[index][1] > 0.0))
        return false;
    // A cell measured again replaces its earlier reading.
    for (Cell& cell : m_cells) {
        if (std::abs(cell.column - column) < 1e-9 && std::abs(cell.row - row) < 1e-9) {
            cell.xyz = xyz[index];
            return true;
        }
    }
    m_cells.push_back({column, row, xyz[index]});
    return true;
}

// The coordinates are not checked here. rawFactors tests them at each use and keeps to the
// centre's white if they are not valid.
void DisplayUniformityModel::setCustomWhite(bool custom, const std::array<double, 2>& xy)
{
    m_custom = custom;
    m_whiteXy = xy;
}

// Amounts of the centre's primaries that mix this colour. Without usable primaries, luminance
// stands in for all three, so the channels get one common factor, and a custom white, which takes
// over the centre's Y, changes nothing.
Xyz3 DisplayUniformityModel::channelsOf(const Xyz3& xyz) const
{
    return m_perChannel ? multiply(m_toChannels, xyz) : Xyz3{{xyz[1], xyz[1], xyz[1]}};
}

// What each channel at this place must be multiplied by to match the target. With a centre
// luminance of 200, a place reading 160 needs 1.25. Values above 1 are expected here; scaling
// brings them into range.
Xyz3 DisplayUniformityModel::rawFactors(const Xyz3& xyz) const
{
    Xyz3 target = m_centre;
    if (m_custom && validXy(m_whiteXy)) {
        const Xyz3 w = fromXy(m_whiteXy);
        target = {w[0] * m_centre[1], m_centre[1], w[2] * m_centre[1]};
    }
    const Xyz3 want = channelsOf(target);
    const Xyz3 have = channelsOf(xyz);
    Xyz3 f;
    for (std::size_t c = 0; c < 3; ++c)
        f[c] = have[c] > 0.0 ? want[c] / have[c] : 1.0;
    return f;
}

// The white at a place: a quadratic surface fitted to the readings (the centre's counted as one in
// the middle) when there are at least six places, which follows a panel's fall-off into the corners
// beyond the outermost cells; otherwise the readings weighted by inverse squared distance.
Xyz3 DisplayUniformityModel::whiteAt(double column, double row) const
{
    // Works on a copy because the centre may have to be added, which happens only if no reading
    // was taken there.
    std::vector<Cell> cells = m_cells;
    if (std::none_of(cells.begin(), cells.end(), [](const Cell& c) {
            return std::abs(c.column - 0.5) < 1e-9 && std::abs(c.row - 0.5) < 1e-9;
        }))
        cells.push_back({0.5, 0.5, m_centre});
    // The surface has six coefficients, so fewer places cannot determine it.
    if (cells.size() >= 6) {
        // Normal equations of z = a + b u + c v + d u^2 + e v^2 + f u v.
        double ata[6][6] = {};
        double atz[3][6] = {};
        for (const Cell& cell : cells) {
            const double u = cell.column, v = cell.row;
            const double basis[6] = {1, u, v, u * u, v * v, u * v};
            for (int i = 0; i < 6; ++i) {
                for (int j = 0; j < 6; ++j)
                    ata[i][j] += basis[i] * basis[j];
                for (int k = 0; k < 3; ++k)
                    atz[k][i] += basis[i] * cell.xyz[std::size_t(k)];
            }
        }
        // Gaussian elimination with partial pivoting, three right-hand sides.
        bool singular = false;
        for (int col = 0; col < 6 && !singular; ++col) {
            int pivot = col;
            for (int r = col + 1; r < 6; ++r)
                if (std::abs(ata[r][col]) > std::abs(ata[pivot][col]))
                    pivot = r;
            // Six places are not enough if they lie badly, for instance all in one row: the
            // equations then have no single solution, and the weighting below takes over.
            if (std::abs(ata[pivot][col]) < 1e-12) {
                singular = true;
                break;
            }
            std::swap(ata[col], ata[pivot]);
            for (int k = 0; k < 3; ++k)
                std::swap(atz[k][col], atz[k][pivot]);
            // Clears the column above the pivot as well as below it. Only the diagonal is left at
            // the end, so each coefficient is its right-hand side divided by its diagonal entry,
            // without back substitution.
            for (int r = 0; r < 6; ++r) {
                if (r == col)
                    continue;
                const double f = ata[r][col] / ata[col][col];
                for (int j = col; j < 6; ++j)
                    ata[r][j] -= f * ata[col][j];
                for (int k = 0; k < 3; ++k)
                    atz[k][r] -= f * atz[k][col];
            }
        }
        if (!singular) {
            const double basis[6] = {1, column, row, column * column, row * row, column * row};
            Xyz3 xyz{{0, 0, 0}};
            for (int k = 0; k < 3; ++k)
                for (int i = 0; i < 6; ++i)
                    xyz[std::size_t(k)] += basis[i] * atz[k][i] / ata[i][i];
            // A surface can dip below zero away from the readings; such a luminance is no light,
            // so the weighted mean is used instead.
            if (xyz[1] > 0.0)
                return xyz;
        }
    }
    Xyz3 xyz{{0, 0, 0}};
    double weights = 0.0;
    for (const Cell& cell : cells) {
        const double d2 = (cell.column - column) * (cell.column - column) + (cell.row - row) * (cell.row - row);
        // On a reading the weight would be infinite, so the reading itself is returned.
        if (d2 < 1e-12)
            return cell.xyz;
        // Readings at distances of 0.25 and 0.5 weigh 16 and 4, so the nearer one counts for 80
        // percent.
        const double w = 1.0 / d2;
        for (std::size_t k = 0; k < 3; ++k)
            xyz[k] += w * cell.xyz[k];
        weights += w;
    }
    for (double& v : xyz)
        v /= weights;
    return xyz;
}

bool DisplayUniformityModel::scaling(double column, double row, Xyz3& factors) const
{
    if (!m_hasPrimary || m_cells.empty())
        return false;
    // The dimmest place of the screen sets the level: normalise by the largest factor any place
    // needs, looked for on a 5 x 5 grid over the whole screen and at the readings.
    double largest = 0.0;
    for (int i = 0; i <= 4; ++i)
        for (int j = 0; j <= 4; ++j) {
            const Xyz3 f = rawFactors(whiteAt(j / 4.0, i / 4.0));
            largest = std::max({largest, f[0], f[1], f[2]});
        }
    for (const Cell& cell : m_cells) {
        // The readings are used directly, since a fitted surface need not pass through them and
        // may miss the largest factor.
        const Xyz3 f = rawFactors(cell.xyz);
        largest = std::max({largest, f[0], f[1], f[2]});
    }
    const Xyz3 f = rawFactors(whiteAt(column, row));
    // A place between the grid points can need slightly more than the largest factor found; the
    // clamp holds it at 1.
    for (std::size_t c = 0; c < 3; ++c)
        factors[c] = std::clamp(f[c] / largest, 0.0, 1.0);
    return true;
}

} // namespace corvex
