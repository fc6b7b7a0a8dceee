#include "TargetLayout.h"

#include <algorithm>
#include <cmath>

namespace virtuallab {

namespace {

constexpr double kMmPerInch = 25.4;

// A low-discrepancy spread of device colours over the RGB cube (Halton bases 2, 3, 5).
double halton(int index, int base)
{
    double f = 1, r = 0;
    for (int i = index; i > 0; i /= base) {
        f /= base;
        r += f * (i % base);
    }
    return r;
}

std::array<int, 3> spreadColour(int index)
{
    return {int(std::lround(255 * halton(index + 1, 2))), int(std::lround(255 * halton(index + 1, 3))),
            int(std::lround(255 * halton(index + 1, 5)))};
}

// The 5 x 5 codes of the four corners (row by row, 1 black). Taken as +1 and -1 cells, no code
// agrees with another corner's, or with any code turned by a quarter, a half or three quarters, in
// more than 8 of its 25 cells beyond those it disagrees in, at any shift by whole cells, nor with
// itself shifted: a target scanned upside down or sideways shows no corner where another is expected.
constexpr int kCodeSide = 5;
constexpr int kCodes[4][25] = {{0, 1, 1, 1, 0, 0, 0, 0, 1, 1, 0, 1, 1, 1, 1, 0, 1, 0, 1, 0, 0, 0, 1, 0, 0},
                               {0, 1, 0, 0, 1, 1, 0, 1, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 0, 0, 1, 1, 1, 0},
                               {1, 1, 0, 1, 0, 0, 1, 0, 0, 0, 1, 1, 0, 1, 1, 1, 0, 0, 0, 1, 0, 1, 1, 1, 0},
                               {1, 1, 0, 0, 1, 1, 0, 1, 1, 0, 1, 1, 1, 1, 0, 1, 0, 0, 1, 0, 1, 0, 0, 0, 0}};

// The code blocks lie outside the crop corners: 2.5 to 10.9 mm sideways, 1 to 9.4 mm up or down
// (the corner pictures reach 11.5 mm out).
void addCornerMarks(TargetLayout& t)
{
    const double near = 2.5, far = 10.9, nearY = 1.0, farY = 9.4;
    const double cell = (far - near) / kCodeSide, cellY = (farY - nearY) / kCodeSide;
    for (int corner = 0; corner < 4; ++corner) {
        const bool right = corner % 2 == 1, bottom = corner >= 2;
        const double x0 = right ? t.cropWidth + near : -far;
        const double y0 = bottom ? t.cropHeight + nearY : -farY;
        for (int i = 0; i < kCodeSide * kCodeSide; ++i) {
            if (!kCodes[corner][i])
                continue;
            const int r = i / kCodeSide, c = i % kCodeSide;
            t.marks.push_back({x0 + c * cell, y0 + r * cellY, x0 + (c + 1) * cell, y0 + (r + 1) * cellY});
        }
    }
}

// The hole cells of the 22 x 29 chart: row, first and last column of each run.
constexpr int kHoles[][3] = {{0, 2, 13}, {0, 16, 26}, {19, 0, 12}, {20, 1, 12}, {21, 2, 13}, {21, 16, 23}};

TargetLayout scannerTarget(int colourOffset = 0, int rampMargin = 45, int rampHeight = 120)
{
    TargetLayout t;
    t.name = QStringLiteral("12x22");
    t.rows = 12;
    t.columns = 22;
    const double pitch = 6.0;
    t.cropWidth = 23 * pitch;
    t.cropHeight = 13 * pitch;
    t.cornerTemplates = true;
    for (int i = 0; i < 264; ++i)
        t.patches.push_back(spreadColour(i + colourOffset));
    // The grey ramp where the program looks for it: a strip rampMargin px (at 200 ppi) wider than the
    // crop on each side and rampHeight px high below it, 24 cells with centres at k / 25 of its width.
    const double px = kMmPerInch / t.nominalPpi;
    const double left = -rampMargin * px, width = t.cropWidth + 2 * rampMargin * px, step = width / 25.0;
    for (int k = 0; k < 24; ++k) {
        const double centre = left + (k + 1) * step;
        t.rampRects.push_back({centre - 2.25, t.cropHeight + rampHeight * (36.0 / 120) * px, centre + 2.25,
                               t.cropHeight + rampHeight * (86.0 / 120) * px});
        const int v = int(std::lround(255.0 * (1.0 - k / 23.0)));
        t.ramp.push_back({v, v, v});
    }
    addCornerMarks(t);
    t.sheet = {-16, -16, t.cropWidth + 16, t.cropHeight + 16};
    t.border = {0, 0, 0, 0};
    return t;
}

TargetLayout cameraTarget(int rows, int columns, double pitch, double inset)
{
    TargetLayout t;
    t.name = QStringLiteral("%1x%2").arg(rows).arg(columns);
    t.rows = rows;
    t.columns = columns;
    t.cellsFillCrop = true;
    t.cropWidth = columns * pitch;
    t.cropHeight = rows * pitch;
    t.patchInset = inset;
    t.ground = {0, 0, 0};
    for (int i = 0; i < rows * columns; ++i)
        t.patches.push_back(spreadColour(i + 7));
    t.border = {-6, -6, t.cropWidth + 6, t.cropHeight + 6};
    t.sheet = {-16, -16, t.cropWidth + 16, t.cropHeight + 16};
    return t;
}

TargetLayout holeChart(int colourOffset = 0)
{
    TargetLayout t;
    t.name = QStringLiteral("22x29");
    t.rows = 22;
    t.columns = 29;
    t.cellsFillCrop = true;
    t.cornerTemplates = true;
    const double pitch = 5.0;
    t.cropWidth = 29 * pitch;
    t.cropHeight = 22 * pitch;
    t.holes.assign(std::size_t(22 * 29), false);
    for (const auto& run : kHoles)
        for (int c = run[1]; c <= run[2]; ++c)
            t.holes[std::size_t(run[0] * 29 + c)] = true;
    for (int r = 2; r <= 18; ++r)
        if (r <= 9 || r >= 12)
            t.holes[std::size_t(r * 29)] = t.holes[std::size_t(r * 29 + 28)] = true;
    for (int i = 0; i < 22 * 29; ++i)
        t.patches.push_back(t.holes[std::size_t(i)] ? std::array<int, 3>{255, 255, 255} : spreadColour(i + 3 + colourOffset));
    addCornerMarks(t);
    t.sheet = {-16, -16, t.cropWidth + 16, t.cropHeight + 16};
    return t;
}

void scaleRect(TargetRect& r, double s)
{
    r = {r.left * s, r.top * s, r.right * s, r.bottom * s};
}

// Every length of the layout times s; the layout is then made for ppi.
void scaleLayout(TargetLayout& t, double s, double ppi)
{
    t.cropWidth *= s;
    t.cropHeight *= s;
    t.patchInset *= s;
    scaleRect(t.sheet, s);
    scaleRect(t.border, s);
    for (auto* list : {&t.rampRects, &t.marks})
        for (TargetRect& r : *list)
            scaleRect(r, s);
    t.nominalPpi = ppi;
}

// The grey-ramp strip of each IT8 type in pixels at its resolution: margin beyond the bottom crop
// points, height below them.
constexpr int kRampMargin[16] = {0, 0, 45, 50, 50, 50, 40, 45, 50, 50, 45, 50, 50, 0, 0, 0};
constexpr int kRampHeight[16] = {0, 0, 120, 120, 120, 120, 85, 120, 120, 120, 120, 120, 120, 0, 0, 0};
constexpr int kPpi[16] = {300, 300, 200, 300, 200, 300, 800, 200, 300, 800, 200, 300, 800, 200, 300, 800};

} // namespace

std::vector<double> TargetLayout::coverage(const std::array<int, 3>& rgb, bool rampGrey, int colorantCount)
{
    std::vector<double> c{1.0 - rgb[0] / 255.0, 1.0 - rgb[1] / 255.0, 1.0 - rgb[2] / 255.0};
    if (rampGrey && colorantCount >= 4) {
        const double dark = std::max(0.0, 1.0 - 2.0 * rgb[1] / 255.0);
        c.push_back(dark * dark);
    }
    return c;
}

int TargetLayout::recommendedPpi(int type)
{
    return type >= 0 && type < kTargetTypes ? kPpi[type] : 0;
}

TargetLayout TargetLayout::forTargetType(int type)
{
    if (type < 0 || type >= kTargetTypes)
        return {};
    TargetLayout t;
    if (type == 0)
        t = cameraTarget(4, 6, 20.0, 1.6);
    else if (type == 1)
        t = cameraTarget(10, 14, 12.0, 0.6);
    else if (type <= 12)
        t = scannerTarget(type == 2 ? 0 : 41 * type, kRampMargin[type], kRampHeight[type]);
    else
        t = holeChart(type == 13 ? 0 : 41 * type);
    if (type >= 2)
        scaleLayout(t, 200.0 / kPpi[type], kPpi[type]);
    t.name = QStringLiteral("type-%1").arg(type);
    return t;
}

const QStringList& TargetLayout::names()
{
    static const QStringList list{QStringLiteral("12x22"), QStringLiteral("4x6"), QStringLiteral("10x14"),
                                  QStringLiteral("22x29")};
    return list;
}

TargetLayout TargetLayout::named(const QString& name)
{
    if (name == QLatin1String("12x22"))
        return scannerTarget();
    if (name == QLatin1String("4x6"))
        return cameraTarget(4, 6, 20.0, 1.6);
    if (name == QLatin1String("10x14"))
        return cameraTarget(10, 14, 12.0, 0.6);
    if (name == QLatin1String("22x29"))
        return holeChart();
    if (name.startsWith(QLatin1String("type-"))) {
        bool ok = false;
        const int type = name.mid(5).toInt(&ok);
        if (ok && QStringLiteral("type-%1").arg(type) == name)
            return forTargetType(type);
    }
    return {};
}

TargetRect TargetLayout::cell(int row, int column) const
{
    if (cellsFillCrop) {
        const double w = cropWidth / columns, h = cropHeight / rows;
        return {column * w, row * h, (column + 1) * w, (row + 1) * h};
    }
    // Half a pitch of margin inside the crop quad.
    const double w = cropWidth / (columns + 1), h = cropHeight / (rows + 1);
    return {(column + 0.5) * w, (row + 0.5) * h, (column + 1.5) * w, (row + 1.5) * h};
}

} // namespace virtuallab
