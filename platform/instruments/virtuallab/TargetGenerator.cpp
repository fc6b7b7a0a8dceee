// Synthetic target captures: every pixel is the target's printed colour seen through the capture
// device (3 x 3 samples a pixel), times the camera's vignetting and light fall-off, blurred, encoded
// by the tone curve, with seeded noise, quantised to the bit depth.
#include "TargetGenerator.h"

#include "PrinterModel.h"

#include "CorvexCamera.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <random>

namespace virtuallab {

namespace {

using Rgb = std::array<double, 3>;
constexpr double kMmPerInch = 25.4;

// A plane projective map as a 3 x 3 matrix (row major).
struct Projective {
    std::array<double, 9> m{{1, 0, 0, 0, 1, 0, 0, 0, 1}};
    QPointF map(double x, double y) const
    {
        const double w = m[6] * x + m[7] * y + m[8];
        return {(m[0] * x + m[1] * y + m[2]) / w, (m[3] * x + m[4] * y + m[5]) / w};
    }
    Projective inverse() const
    {
        Projective r;
        const auto& a = m;
        r.m = {a[4] * a[8] - a[5] * a[7], a[2] * a[7] - a[1] * a[8], a[1] * a[5] - a[2] * a[4],
               a[5] * a[6] - a[3] * a[8], a[0] * a[8] - a[2] * a[6], a[2] * a[3] - a[0] * a[5],
               a[3] * a[7] - a[4] * a[6], a[1] * a[6] - a[0] * a[7], a[0] * a[4] - a[1] * a[3]};
        return r;
    }
};

using ScanHandle = std::unique_ptr<KvScanImage, void (*)(KvScanImage*)>;

bool fail(QString* error, const QString& text)
{
    if (error)
        *error = text;
    return false;
}

void gaussianBlur(std::vector<float>& plane, int w, int h, double sigma)
{
    if (sigma <= 0)
        return;
    const int radius = std::max(1, int(std::ceil(3 * sigma)));
    std::vector<double> k(std::size_t(2 * radius + 1));
    double sum = 0;
    for (int i = -radius; i <= radius; ++i)
        sum += k[std::size_t(i + radius)] = std::exp(-0.5 * i * i / (sigma * sigma));
    for (double& v : k)
        v /= sum;
    // Along the rows, then down the columns; the taps that would leave the image repeat its edge.
    // Every sum adds its taps in the same order, inside the image and at its edges: a row's sums
    // take one tap after another for the whole row.
    const double* kc = k.data() + radius;
    std::vector<float> tmp(plane.size());
    std::vector<double> sums(static_cast<std::size_t>(w));
    for (int y = 0; y < h; ++y) {
        const float* in = plane.data() + std::size_t(y) * std::size_t(w);
        std::fill(sums.begin(), sums.end(), 0.0);
        for (int i = -radius; i <= radius; ++i) {
            const double weight = kc[i];
            // x + i before the row for x < a, inside it for a <= x < b, past it from b on.
            const int a = std::min(w, std::max(0, -i)), b = std::max(a, std::min(w, w - i));
            int x = 0;
            for (; x < a; ++x)
                sums[std::size_t(x)] += weight * in[0];
            for (; x < b; ++x)
                sums[std::size_t(x)] += weight * in[x + i];
            for (; x < w; ++x)
                sums[std::size_t(x)] += weight * in[w - 1];
        }
        float* out = tmp.data() + std::size_t(y) * std::size_t(w);
        for (int x = 0; x < w; ++x)
            out[x] = float(sums[std::size_t(x)]);
    }
    // Down the columns a whole row at a time: each tap's row is added to the row's sums in turn,
    // so every sum still adds its taps in order, and the rows are read one after another.
    for (int y = 0; y < h; ++y) {
        std::fill(sums.begin(), sums.end(), 0.0);
        for (int i = -radius; i <= radius; ++i) {
            const float* in = tmp.data() + std::size_t(std::clamp(y + i, 0, h - 1)) * std::size_t(w);
            const double weight = kc[i];
            for (int x = 0; x < w; ++x)
                sums[std::size_t(x)] += weight * in[x];
        }
        float* out = plane.data() + std::size_t(y) * std::size_t(w);
        for (int x = 0; x < w; ++x)
            out[x] = float(sums[std::size_t(x)]);
    }
}

// Normal draws of mean 0 from a Mersenne twister: the numbers std::normal_distribution<double> of
// the C++ library gives from the same engine (the polar method on uniform draws of 53 bits, each
// made of two of the engine's 32-bit numbers, the low one first), in the same order, without the
// library's call for every uniform draw.
class NormalNoise
{
public:
    NormalNoise(std::uint32_t seed, double deviation) : m_engine(seed), m_deviation(deviation) {}

    double operator()()
    {
        double r;
        if (m_haveNext) {
            m_haveNext = false;
            r = m_next;
        } else {
            double x, y, r2;
            do {
                x = 2.0 * uniform() - 1.0;
                y = 2.0 * uniform() - 1.0;
                r2 = x * x + y * y;
            } while (r2 > 1.0 || r2 == 0.0);
            const double mult = std::sqrt(-2 * std::log(r2) / r2);
            m_next = x * mult;
            m_haveNext = true;
            r = y * mult;
        }
        return r * m_deviation + 0.0;
    }

private:
    // [0, 1): (low + high 2^32) / 2^64, the largest double below 1 where that rounds to 1.
    double uniform()
    {
        double sum = double(m_engine());
        sum += double(m_engine()) * 4294967296.0;
        const double u = sum / 18446744073709551616.0;
        return u >= 1.0 ? std::nextafter(1.0, 0.0) : u;
    }

    std::mt19937 m_engine;
    double m_deviation;
    double m_next = 0.0;
    bool m_haveNext = false;
};

} // namespace

struct TargetGenerator::Palette {
    Rgb bed, paper, ground, ink, card;
    std::vector<Rgb> patches, ramp;
};

namespace {

// The printed target for the colour at a point (mm from its crop corner). A capture asks for nine
// points a pixel, so the code marks and the grey ramp's cells are looked up in a coarse grid of
// buckets over the sheet (each bucket lists the rectangles reaching into it, in their order) and the
// patch rectangles are worked out once.
class PrintedTarget
{
public:
    PrintedTarget(const TargetLayout& t, const TargetGenerator::Palette& p) : m_t(t), m_p(p)
    {
        const TargetRect& s = t.sheet;
        m_columns = std::max(1, std::min(4096, int(std::ceil((s.right - s.left) / kBucketMm))));
        m_rows = std::max(1, std::min(4096, int(std::ceil((s.bottom - s.top) / kBucketMm))));
        m_scaleX = m_columns / std::max(1e-9, s.right - s.left);
        m_scaleY = m_rows / std::max(1e-9, s.bottom - s.top);
        fill(t.marks, m_marks);
        fill(t.rampRects, m_ramp);
        m_patchRects.reserve(std::size_t(t.rows) * std::size_t(std::max(0, t.columns)));
        for (int r = 0; r < t.rows; ++r)
            for (int c = 0; c < t.columns; ++c)
                m_patchRects.push_back(t.patchRect(r, c));
    }

    const Rgb& colourAt(double x, double y) const
    {
        const TargetLayout& t = m_t;
        if (!t.sheet.contains(x, y))
            return m_p.bed;
        const std::size_t b = std::size_t(bucketRow(y)) * std::size_t(m_columns) + std::size_t(bucketColumn(x));
        for (std::size_t k = m_marks.first[b]; k < m_marks.first[b + 1]; ++k)
            if (t.marks[m_marks.index[k]].contains(x, y))
                return m_p.ink;
        for (std::size_t k = m_ramp.first[b]; k < m_ramp.first[b + 1]; ++k)
            if (t.rampRects[m_ramp.index[k]].contains(x, y))
                return m_p.ramp[m_ramp.index[k]];
        if (x >= 0 && y >= 0 && x < t.cropWidth && y < t.cropHeight) {
            int column, row;
            cellOf(x, y, column, row);
            if (row >= 0 && column >= 0 && row < t.rows && column < t.columns) {
                const std::size_t i = std::size_t(row * t.columns + column);
                if (m_patchRects[i].contains(x, y) && (t.holes.empty() || !t.holes[i]))
                    return m_p.patches[i];
            }
        }
        if (t.border.contains(x, y))
            return m_p.ground;
        return m_p.paper;
    }

    // The colour every point of the closed box [x0, x1] x [y0, y1] has, or null when the box may
    // hold points of two colours (it reaches over an edge, or more than one part lies under it).
    const Rgb* uniformColour(double x0, double y0, double x1, double y1) const
    {
        const TargetLayout& t = m_t;
        const TargetRect& s = t.sheet;
        if (x1 < s.left || x0 >= s.right || y1 < s.top || y0 >= s.bottom)
            return &m_p.bed;
        if (!(x0 >= s.left && x1 < s.right && y0 >= s.top && y1 < s.bottom))
            return nullptr;
        // The rectangles that may reach the box are listed in the buckets of its corners.
        const int c0 = bucketColumn(x0), c1 = bucketColumn(x1), r0 = bucketRow(y0), r1 = bucketRow(y1);
        if (c1 - c0 > 1 || r1 - r0 > 1)
            return nullptr;
        auto meets = [&](const TargetRect& r) { return x1 >= r.left && x0 < r.right && y1 >= r.top && y0 < r.bottom; };
        auto holds = [&](const TargetRect& r) { return x0 >= r.left && x1 < r.right && y0 >= r.top && y1 < r.bottom; };
        std::size_t firstRamp = t.rampRects.size();
        for (int row = r0; row <= r1; ++row)
            for (int column = c0; column <= c1; ++column) {
                const std::size_t b = std::size_t(row) * std::size_t(m_columns) + std::size_t(column);
                for (std::size_t k = m_marks.first[b]; k < m_marks.first[b + 1]; ++k)
                    if (meets(t.marks[m_marks.index[k]]))
                        return holds(t.marks[m_marks.index[k]]) ? &m_p.ink : nullptr;
                for (std::size_t k = m_ramp.first[b]; k < m_ramp.first[b + 1]; ++k)
                    if (meets(t.rampRects[m_ramp.index[k]]))
                        firstRamp = std::min(firstRamp, m_ramp.index[k]);
            }
        if (firstRamp < t.rampRects.size())
            return holds(t.rampRects[firstRamp]) ? &m_p.ramp[firstRamp] : nullptr;
        const TargetRect crop{0, 0, t.cropWidth, t.cropHeight};
        if (meets(crop)) {
            if (!holds(crop))
                return nullptr;
            // The cell never decreases along x or y, so corners of the box in one cell put the
            // whole box in it.
            int column0, row0, column1, row1;
            cellOf(x0, y0, column0, row0);
            cellOf(x1, y1, column1, row1);
            if (column0 != column1 || row0 != row1)
                return nullptr;
            if (row0 >= 0 && column0 >= 0 && row0 < t.rows && column0 < t.columns) {
                const std::size_t i = std::size_t(row0 * t.columns + column0);
                if (t.holes.empty() || !t.holes[i]) {
                    if (holds(m_patchRects[i]))
                        return &m_p.patches[i];
                    if (meets(m_patchRects[i]))
                        return nullptr;
                }
            }
        }
        if (holds(t.border))
            return &m_p.ground;
        if (meets(t.border))
            return nullptr;
        return &m_p.paper;
    }

private:
    static constexpr double kBucketMm = 2.0;

    // The cell (perhaps outside the field) a point of the crop quad falls in.
    void cellOf(double x, double y, int& column, int& row) const
    {
        const TargetLayout& t = m_t;
        if (t.cellsFillCrop) {
            column = int(x / (t.cropWidth / t.columns));
            row = int(y / (t.cropHeight / t.rows));
        } else {
            column = int(std::floor(x / (t.cropWidth / (t.columns + 1)) - 0.5));
            row = int(std::floor(y / (t.cropHeight / (t.rows + 1)) - 0.5));
        }
    }

    // Rectangles by bucket: those of bucket b are index[first[b]] .. index[first[b + 1] - 1].
    struct Buckets {
        std::vector<std::size_t> first, index;
    };

    // The bucket of a coordinate on the sheet; the mapping never decreases, so a rectangle listed in
    // the buckets of its two edges and those between is listed wherever it contains a point.
    int bucketColumn(double x) const { return int(std::clamp((x - m_t.sheet.left) * m_scaleX, 0.0, m_columns - 1.0)); }
    int bucketRow(double y) const { return int(std::clamp((y - m_t.sheet.top) * m_scaleY, 0.0, m_rows - 1.0)); }

    void fill(const std::vector<TargetRect>& rects, Buckets& out) const
    {
        std::vector<std::vector<std::size_t>> lists(std::size_t(m_columns) * std::size_t(m_rows));
        for (std::size_t i = 0; i < rects.size(); ++i) {
            const TargetRect& r = rects[i];
            if (!(r.left < r.right && r.top < r.bottom))
                continue;       // contains no point
            for (int row = bucketRow(r.top); row <= bucketRow(r.bottom); ++row)
                for (int column = bucketColumn(r.left); column <= bucketColumn(r.right); ++column)
                    lists[std::size_t(row) * std::size_t(m_columns) + std::size_t(column)].push_back(i);
        }
        out.first.assign(1, 0);
        for (const auto& list : lists) {
            out.index.insert(out.index.end(), list.begin(), list.end());
            out.first.push_back(out.index.size());
        }
    }

    const TargetLayout& m_t;
    const TargetGenerator::Palette& m_p;
    int m_columns = 1, m_rows = 1;
    double m_scaleX = 1, m_scaleY = 1;
    Buckets m_marks, m_ramp;
    std::vector<TargetRect> m_patchRects;
};

} // namespace

TargetGenerator::TargetGenerator(const PrinterModel& printer, const CaptureDevice& device)
    : m_printer(printer), m_device(device)
{
}

TargetGenerator::Palette TargetGenerator::palette(const TargetLayout& layout) const
{
    const Paper* paper = m_printer.paper(QString());
    auto printed = [&](const std::array<int, 3>& rgb, bool rampGrey = false) {
        return m_device.linear(m_printer.reflectance(TargetLayout::coverage(rgb, rampGrey, m_printer.colorantCount()),
                                                     *paper, MeasurementCondition::M1));
    };
    Palette p;
    p.bed = m_device.linear(Spectrum(m_device.settings().camera ? 0.25 : 0.85));
    p.paper = m_device.linear(m_printer.reflectance({}, *paper, MeasurementCondition::M1));
    p.card = m_device.linear(Spectrum(0.85));
    p.ink = m_device.linear(m_printer.reflectance(std::vector<double>(std::size_t(m_printer.colorantCount()), 1.0),
                                                  *paper, MeasurementCondition::M1));
    p.ground = layout.ground == std::array<int, 3>{0, 0, 0} ? p.ink : printed(layout.ground);
    for (const auto& c : layout.patches)
        p.patches.push_back(printed(c));
    for (const auto& c : layout.ramp)
        p.ramp.push_back(printed(c, true));
    return p;
}

bool TargetGenerator::parseCells(const TargetLayout& layout, const QString& text, std::vector<int>& cells,
                                 QString* error)
{
    // "B12" -> row 1, column 11.
    auto cellOf = [&](const QString& name, int& row, int& column) {
        int i = 0;
        row = 0;
        while (i < name.size() && name[i] >= QLatin1Char('A') && name[i] <= QLatin1Char('Z') && i < 3)
            row = row * 26 + (name[i++].unicode() - 'A' + 1);
        bool ok = false;
        column = name.mid(i).toInt(&ok) - 1;
        --row;
        return i > 0 && ok && row >= 0 && row < layout.rows && column >= 0 && column < layout.columns;
    };
    cells.clear();
    for (const QString& item : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QStringList ends = item.trimmed().split(QLatin1Char(':'));
        int r0 = 0, c0 = 0, r1 = 0, c1 = 0;
        if (ends.size() > 2 || !cellOf(ends.first(), r0, c0) || !cellOf(ends.last(), r1, c1))
            return fail(error, QStringLiteral("\"%1\" is no cell or block of cells of the %2 target")
                                   .arg(item.trimmed(), layout.name));
        for (int r = std::min(r0, r1); r <= std::max(r0, r1); ++r)
            for (int c = std::min(c0, c1); c <= std::max(c0, c1); ++c)
                cells.push_back(r * layout.columns + c);
    }
    std::sort(cells.begin(), cells.end());
    cells.erase(std::unique(cells.begin(), cells.end()), cells.end());
    return true;
}

bool TargetGenerator::capture(const TargetLayout& layout, const Options& options, const QString& tiffPath,
                              CaptureTruth& truth, QString* error) const
{
    if (layout.name.isEmpty())
        return fail(error, QStringLiteral("unknown target layout"));
    const CaptureSettings& s = m_device.settings();
    Palette pal = palette(layout);
    for (int cell : options.covered) {
        if (cell < 0 || std::size_t(cell) >= pal.patches.size())
            return fail(error, QStringLiteral("a covered cell lies outside the target"));
        pal.patches[std::size_t(cell)] = pal.card;
    }
    const PrintedTarget printed(layout, pal);
    const double angle = options.rotation * M_PI / 180.0;

    // target mm -> image pixels
    Projective forward;
    int W = 0, H = 0;
    if (!s.camera) {
        if (!(options.ppi >= 10 && options.ppi <= 4800))
            return fail(error, QStringLiteral("resolution out of range"));
        const double k = options.ppi / kMmPerInch, c = std::cos(angle) * k, sn = std::sin(angle) * k;
        const TargetRect region{layout.sheet.left - 4, layout.sheet.top - 4, layout.sheet.right + 4, layout.sheet.bottom + 4};
        double lx = 1e300, ly = 1e300, hx = -1e300, hy = -1e300;
        for (double X : {region.left, region.right})
            for (double Y : {region.top, region.bottom}) {
                lx = std::min(lx, c * X - sn * Y);
                hx = std::max(hx, c * X - sn * Y);
                ly = std::min(ly, sn * X + c * Y);
                hy = std::max(hy, sn * X + c * Y);
            }
        W = std::max(options.canvasWidth, int(std::ceil(hx - lx)) + 2);
        H = std::max(options.canvasHeight, int(std::ceil(hy - ly)) + 2);
        const double ox = (W - (hx - lx)) / 2 - lx, oy = (H - (hy - ly)) / 2 - ly;
        forward.m = {c, -sn, ox, sn, c, oy, 0, 0, 1};
    } else {
        W = s.width;
        H = s.height;
        const double phi = s.tilt * M_PI / 180.0, z0 = 500.0;
        const double f = 0.72 * W * z0 / (layout.sheet.right - layout.sheet.left);
        const double cx = (W - 1) / 2.0, cy = (H - 1) / 2.0, sp = std::sin(phi), cp = std::cos(phi);
        const double hw = layout.cropWidth / 2, hh = layout.cropHeight / 2;
        // In-plane turn about the crop centre, then the tilt about the horizontal axis, then the pinhole.
        const double ca = std::cos(angle), sa = std::sin(angle);
        Projective turn;
        turn.m = {ca, -sa, hw - ca * hw + sa * hh, sa, ca, hh - sa * hw - ca * hh, 0, 0, 1};
        Projective camera;
        camera.m = {f, -cx * sp, -f * hw + cx * (z0 + sp * hh),
                    0, f * cp - cy * sp, -f * cp * hh + cy * (z0 + sp * hh),
                    0, -sp, z0 + sp * hh};
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) {
                double v = 0;
                for (int k = 0; k < 3; ++k)
                    v += camera.m[std::size_t(i * 3 + k)] * turn.m[std::size_t(k * 3 + j)];
                forward.m[std::size_t(i * 3 + j)] = v;
            }
    }
    if (W < 8 || H < 8 || W > 32767 || H > 32767 || double(W) * H > double(64 << 20))
        return fail(error, QStringLiteral("image size out of range"));
    const Projective back = forward.inverse();

    const double cx = (W - 1) / 2.0, cy = (H - 1) / 2.0, corner = std::hypot(cx, cy);
    auto light = [&](double x, double y) {
        if (!s.camera)
            return 1.0;
        const double r = std::hypot(x - cx, y - cy) / corner;
        return (1.0 - s.vignetting * r * r) * (1.0 - s.unevenLight * x / std::max(1.0, W - 1.0));
    };

    std::array<std::vector<float>, 3> planes;
    for (auto& p : planes)
        p.assign(std::size_t(W) * H, 0.0f);
    // A scan's map back onto the print is affine (its third row is 0 0 w): every sample's divisor is
    // that w, and each coordinate of a sample never decreases (or never increases) along a row or
    // a column of the nine, rounding included, so the four outer samples bound all nine.
    const bool affine = back.m[6] == 0 && back.m[7] == 0;
    float* const red = planes[0].data();
    float* const green = planes[1].data();
    float* const blue = planes[2].data();
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            // Nine samples; where all of them fall on one part of the print (most pixels) its colour
            // is looked up once and added nine times, as nine lookups would add it.
            QPointF t[9];
            double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
            bool mapped = false;
            if (affine) {
                for (int j = -1; j <= 1; j += 2)
                    for (int i = -1; i <= 1; i += 2) {
                        const QPointF c = back.map(x + i / 3.0, y + j / 3.0);
                        x0 = std::min(x0, c.x());
                        x1 = std::max(x1, c.x());
                        y0 = std::min(y0, c.y());
                        y1 = std::max(y1, c.y());
                    }
            } else {
                for (int j = -1, n = 0; j <= 1; ++j)
                    for (int i = -1; i <= 1; ++i, ++n) {
                        t[n] = back.map(x + i / 3.0, y + j / 3.0);
                        x0 = std::min(x0, t[n].x());
                        x1 = std::max(x1, t[n].x());
                        y0 = std::min(y0, t[n].y());
                        y1 = std::max(y1, t[n].y());
                    }
                mapped = true;
            }
            Rgb sum{0, 0, 0};
            const Rgb* same = printed.uniformColour(x0, y0, x1, y1);
            if (!same && !mapped)
                for (int j = -1, n = 0; j <= 1; ++j)
                    for (int i = -1; i <= 1; ++i, ++n)
                        t[n] = back.map(x + i / 3.0, y + j / 3.0);
            if (same) {
                for (int k = 0; k < 3; ++k) {
                    const double c = (*same)[std::size_t(k)];
                    double a = 0;
                    for (int n = 0; n < 9; ++n)
                        a += c;
                    sum[std::size_t(k)] = a;
                }
            } else {
                for (int n = 0; n < 9; ++n) {
                    const Rgb& c = printed.colourAt(t[n].x(), t[n].y());
                    for (int k = 0; k < 3; ++k)
                        sum[std::size_t(k)] += c[std::size_t(k)];
                }
            }
            const double l = light(x, y) / 9.0;
            const std::size_t at = std::size_t(y) * W + x;
            red[at] = float(sum[0] * l);
            green[at] = float(sum[1] * l);
            blue[at] = float(sum[2] * l);
        }
    for (auto& p : planes)
        gaussianBlur(p, W, H, s.blur);

    int status = 0;
    ScanHandle image(KvScanImageCreate(W, H, s.bits, &status), KvScanImageRelease);
    if (!image)
        return fail(error, QStringLiteral("no memory for the image"));
    NormalNoise normal(s.seed, s.noise > 0 ? s.noise : 1.0);
    const double levels = s.bits == 8 ? 255.0 : 65535.0;
    // Most pixels lie inside a patch and repeat the value before them: its encoding is taken again.
    float lastLinear[3] = {-1.0f, -1.0f, -1.0f};
    double lastEncoded[3] = {0.0, 0.0, 0.0};
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            unsigned short px[3];
            const std::size_t at = std::size_t(y) * W + x;
            const float linears[3] = {red[at], green[at], blue[at]};
            for (int k = 0; k < 3; ++k) {
                const float linear = linears[k];
                if (!(linear == lastLinear[k])) {
                    lastLinear[k] = linear;
                    lastEncoded[k] = m_device.encode(linear);
                }
                double v = lastEncoded[k];
                if (s.noise > 0)
                    v += normal();
                px[k] = (unsigned short)(std::lround(std::clamp(v, 0.0, 1.0) * levels) * (s.bits == 8 ? 257 : 1));
            }
            KvScanImageSetPixel(image.get(), x, y, px);
        }
    if (!s.camera)
        KvScanImageSetResolution(image.get(), options.ppi, options.ppi);
    if (!KvScanImageWrite(image.get(), QFile::encodeName(tiffPath).constData()))
        return fail(error, QStringLiteral("%1: cannot be written").arg(tiffPath));

    truth = CaptureTruth();
    truth.width = W;
    truth.height = H;
    truth.ppi = s.camera ? 0.0 : options.ppi;
    truth.crop = {forward.map(0, 0), forward.map(layout.cropWidth, 0), forward.map(0, layout.cropHeight),
                  forward.map(layout.cropWidth, layout.cropHeight)};
    auto seen = [&](const Rgb& lin, const TargetRect& r) {
        const QPointF c = forward.map((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        const double l = light(c.x(), c.y());
        return Rgb{m_device.encode(lin[0] * l), m_device.encode(lin[1] * l), m_device.encode(lin[2] * l)};
    };
    for (int r = 0; r < layout.rows; ++r)
        for (int c = 0; c < layout.columns; ++c)
            truth.patches.push_back(seen(pal.patches[std::size_t(r * layout.columns + c)], layout.cell(r, c)));
    for (std::size_t i = 0; i < pal.ramp.size(); ++i)
        truth.ramp.push_back(seen(pal.ramp[i], layout.rampRects[i]));
    return true;
}


bool TargetGenerator::writeTruth(const CaptureTruth& truth, const TargetLayout& layout, const QString& path,
                                 QString* error)
{
    auto rgbArray = [](const std::vector<Rgb>& list) {
        QJsonArray a;
        for (const Rgb& c : list)
            a.append(QJsonArray{c[0], c[1], c[2]});
        return a;
    };
    QJsonArray crop;
    for (const QPointF& p : truth.crop)
        crop.append(QJsonArray{p.x(), p.y()});
    QJsonObject root{{QStringLiteral("format"), QStringLiteral("lumeroc-virtuallab-capture")},
                     {QStringLiteral("version"), 1},
                     {QStringLiteral("layout"), layout.name},
                     {QStringLiteral("width"), truth.width},
                     {QStringLiteral("height"), truth.height},
                     {QStringLiteral("ppi"), truth.ppi},
                     {QStringLiteral("rows"), layout.rows},
                     {QStringLiteral("columns"), layout.columns},
                     {QStringLiteral("gridFillsCropArea"), layout.cellsFillCrop},
                     {QStringLiteral("crop"), crop},
                     {QStringLiteral("patches"), rgbArray(truth.patches)},
                     {QStringLiteral("grayRamp"), rgbArray(truth.ramp)}};
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(QJsonDocument(root).toJson()) < 0 || !file.commit())
        return fail(error, QStringLiteral("%1: cannot be written").arg(path));
    return true;
}

bool TargetGenerator::writeCornerTemplates(const TargetLayout& layout, double ppi, const QString& folder,
                                           const QString& prefix, QString* error) const
{
    if (!layout.cornerTemplates)
        return fail(error, QStringLiteral("layout %1 is recognised whole, it has no corner pictures").arg(layout.name));
    if (!(ppi >= 50 && ppi <= 1600))
        return fail(error, QStringLiteral("resolution out of range"));
    if (!QDir().mkpath(folder))
        return fail(error, QStringLiteral("%1: cannot be made").arg(folder));
    const Palette pal = palette(layout);
    const PrintedTarget printed(layout, pal);
    const double mmPerPixel = kMmPerInch / ppi;
    // The pictures cover the same part of the print at every resolution the layout is made for.
    const int side = int(std::lround(kTemplateSide * ppi / layout.nominalPpi));
    static const char* const names[4] = {"top-left.png", "top-right.png", "bottom-left.png", "bottom-right.png"};
    for (int corner = 0; corner < 4; ++corner) {
        const bool right = corner % 2 == 1, bottom = corner >= 2;
        const double cx = right ? layout.cropWidth / mmPerPixel : 0.0, cy = bottom ? layout.cropHeight / mmPerPixel : 0.0;
        // The picture's inner corner lies kTemplateInset pixels inside the crop corner.
        const double x0 = right ? cx - kTemplateInset + 0.5 : cx + kTemplateInset - (side - 0.5);
        const double y0 = bottom ? cy - kTemplateInset + 0.5 : cy + kTemplateInset - (side - 0.5);
        // Rendered with a margin, blurred as the scanner blurs, then cut to the picture.
        const int margin = int(std::ceil(3 * m_device.settings().blur)) + 1, big = side + 2 * margin;
        std::array<std::vector<float>, 3> planes;
        for (auto& p : planes)
            p.assign(std::size_t(big) * big, 0.0f);
        for (int b = 0; b < big; ++b)
            for (int a = 0; a < big; ++a) {
                Rgb sum{0, 0, 0};
                for (int j = -1; j <= 1; ++j)
                    for (int i = -1; i <= 1; ++i) {
                        const Rgb& c = printed.colourAt((x0 + a - margin + i / 3.0) * mmPerPixel,
                                                        (y0 + b - margin + j / 3.0) * mmPerPixel);
                        for (int k = 0; k < 3; ++k)
                            sum[std::size_t(k)] += c[std::size_t(k)] / 9.0;
                    }
                for (int k = 0; k < 3; ++k)
                    planes[std::size_t(k)][std::size_t(b) * big + a] = float(sum[std::size_t(k)]);
            }
        for (auto& p : planes)
            gaussianBlur(p, big, big, m_device.settings().blur);
        std::vector<std::uint8_t> grey(std::size_t(side) * side);
        for (int b = 0; b < side; ++b)
            for (int a = 0; a < side; ++a) {
                const std::size_t i = std::size_t(b + margin) * big + std::size_t(a + margin);
                const double v = (m_device.encode(planes[0][i]) + m_device.encode(planes[1][i]) + m_device.encode(planes[2][i])) / 3.0;
                grey[std::size_t(b) * side + a] = std::uint8_t(std::lround(std::clamp(v, 0.0, 1.0) * 255));
            }
        png_image png;
        std::memset(&png, 0, sizeof png);
        png.version = PNG_IMAGE_VERSION;
        png.width = png_uint_32(side);
        png.height = png_uint_32(side);
        png.format = PNG_FORMAT_GRAY;
        const QString path = QDir(folder).filePath(prefix + QLatin1String(names[corner]));
        const QByteArray temporary = QFile::encodeName(path + QStringLiteral(".part"));
        if (!png_image_write_to_file(&png, temporary.constData(), 0, grey.data(), 0, nullptr)
            || std::rename(temporary.constData(), QFile::encodeName(path).constData()) != 0) {
            QFile::remove(QString::fromLocal8Bit(temporary));
            return fail(error, QStringLiteral("%1: cannot be written").arg(path));
        }
    }
    return true;
}

} // namespace virtuallab
