/*
 * Turns one laid-out chart page into pixels, either as the chart's device values or as an RGB
 * preview of its inks. drawPage clears the raster, asks the generator for the page's shapes in
 * millimetres and hands them to a Painter, which scales them to pixels and writes into the
 * caller's buffer. Text is drawn as small filled rectangles, so all marks pass through the same
 * rounding and clipping. The raster's dimensions, channel count and buffer must be set up before
 * the call, and the generator must have a valid layout.
 */
#include "ChartRaster.h"

#include "ChartFont.h"
#include "ColorMath.h"
#include "Colorimetry.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace corvex {
namespace chart {

namespace {

// Clamps before rounding, so values outside 0-255 cannot wrap around in the narrow type; a NaN
// ends up as 0.
std::uint8_t toByte(double value)
{
    return std::uint8_t(std::lround(std::min(255.0, std::max(0.0, value))));
}

// Keeps a reference to the raster, which must outlive it, and separate pixel-per-millimetre scales
// for the two axes: 2100 pixels across a 210 mm page give 10.
class Painter
{
public:
    Painter(Raster& raster, double pageWidth, double pageHeight)
        : m_raster(raster), m_sx(raster.width / pageWidth), m_sy(raster.height / pageHeight)
    {
    }

    void fill(const Rect& r, const std::uint8_t* pixel)
    {
        // Rounds the edges and not the width, so adjoining rectangles meet without gap or overlap.
        // At 2.5 pixels per millimetre, patches at 0-1 mm and 1-2 mm cover pixels 0-2 and 3-4.
        int x0 = int(std::lround(r.x * m_sx)), x1 = int(std::lround((r.x + r.w) * m_sx));
        int y0 = int(std::lround(r.y * m_sy)), y1 = int(std::lround((r.y + r.h) * m_sy));
        // Thin marks (barcode bars, glyph dots) keep at least one pixel.
        if (x1 <= x0)
            x1 = x0 + 1;
        if (y1 <= y0)
            y1 = y0 + 1;
        // Clipping follows the widening to one pixel, so a mark beyond the page edge becomes empty
        // and is dropped instead of being pulled onto the page.
        x0 = std::max(x0, 0);
        y0 = std::max(y0, 0);
        x1 = std::min(x1, m_raster.width);
        y1 = std::min(y1, m_raster.height);
        if (x0 >= x1 || y0 >= y1)
            return;
        const int c = m_raster.channels;
        const std::size_t stride = std::size_t(m_raster.width) * std::size_t(c);
        std::uint8_t* first = m_raster.data.data() + std::size_t(y0) * stride + std::size_t(x0) * std::size_t(c);
        // Builds the top row pixel by pixel and then copies it downwards as a block. pixel must
        // provide as many bytes as the raster has channels.
        for (int x = 0; x < x1 - x0; ++x)
            std::memcpy(first + std::size_t(x) * std::size_t(c), pixel, std::size_t(c));
        const std::size_t span = std::size_t(x1 - x0) * std::size_t(c);
        for (int y = y0 + 1; y < y1; ++y)
            std::memcpy(first + std::size_t(y - y0) * stride, first, span);
    }

    void text(const Shape& t, const std::uint8_t* pixel)
    {
        // Capitals are 0.72 of the em size high, so size 10 gives 7.2 mm. Glyph rows from
        // kGlyphCapRows on fall below the baseline.
        const double dot = 0.72 * t.size / kGlyphCapRows;
        const double top = t.baseline - kGlyphCapRows * dot;
        double x = t.x;
        for (char16_t c : t.text) {
            const std::uint8_t* columns = glyph(c);
            for (int column = 0; column < kGlyphColumns; ++column) {
                // Vertical runs of dots as one rectangle.
                int row = 0;
                // Bit 0 is the top dot. A column with bits 1 to 3 set becomes one rectangle
                // starting at row 1, three dots high, which avoids rounding seams between the
                // dots.
                while (row < 8) {
                    if (!(columns[column] >> row & 1)) {
                        ++row;
                        continue;
                    }
                    int end = row;
                    while (end < 8 && (columns[column] >> end & 1))
                        ++end;
                    fill(Rect{x + column * dot, top + row * dot, dot, (end - row) * dot}, pixel);
                    row = end;
                }
            }
            x += kGlyphAdvance * dot;
        }
    }

private:
    Raster& m_raster;
    double m_sx, m_sy;
};

// The preview colour of extra ink i at full tint, from its Lab (D50).
std::array<double, 3> inkRgb(const KvTestChartGenerator& generator, std::size_t ink)
{
    // An ink without a Lab value is previewed as mid grey.
    if (ink >= generator.settings.inkLab.size())
        return {{0.5, 0.5, 0.5}};
    const auto& lab = generator.settings.inkLab[ink];
    const Vec3 d50 = Colorimetry::instance().d50White();
    const Vec3 xyz = ColorMath::labToXyz(Vec3{{lab[0], lab[1], lab[2]}}, d50);
    Vec3 d65 = xyz;
    ColorMath::adapt(KV_CAT_BRADFORD, xyz, d50, ColorMath::kD65, d65);
    const Vec3 rgb = ColorMath::xyzD65ToSrgb(d65);
    return {{rgb[0] / 255.0, rgb[1] / 255.0, rgb[2] / 255.0}};
}

} // namespace

// Writes generator.channels bytes to out, which must have room for them. RGB values are already
// 0-255; ink percentages are scaled, so 40 % becomes 102.
void patchDeviceBytes(const KvTestChartGenerator& generator, int index, std::uint8_t* out)
{
    const double* v = generator.values.data() + std::size_t(index) * std::size_t(generator.channels);
    const double scale = generator.space == KV_CS_RGB ? 1.0 : 2.55;
    for (int c = 0; c < generator.channels; ++c)
        out[c] = toByte(v[c] * scale);
}

void drawPage(const KvTestChartGenerator& generator, int page, Raster& raster, bool preview)
{
    // Throws for a failed layout before the raster is touched.
    const Layout& layout = generator.layout();
    const bool cmykRaster = raster.channels == 4;
    // Zero means no ink in a CMYK raster, while white paper in RGB is 255.
    std::fill(raster.data.begin(), raster.data.end(), std::uint8_t(cmykRaster ? 0 : 255));
    Painter painter(raster, layout.pageWidth, layout.pageHeight);

    std::vector<std::array<double, 3>> inks;
    for (int i = 0; i < generator.extraInks(); ++i)
        inks.push_back(inkRgb(generator, std::size_t(i)));

    const std::uint8_t blackRgb[3] = {0, 0, 0};
    const std::uint8_t blackCmyk[4] = {0, 0, 0, 255};
    const std::uint8_t* black = cmykRaster ? blackCmyk : blackRgb;
    const std::uint8_t whiteRgb[3] = {255, 255, 255};
    const std::uint8_t whiteCmyk[4] = {0, 0, 0, 0};
    const std::uint8_t* white = cmykRaster ? whiteCmyk : whiteRgb;
    std::uint8_t pixel[8];
    // Shapes are painted in list order, later ones covering earlier ones, so the marks must follow
    // the patches.
    for (const Shape& shape : generator.pageShapes(page)) {
        switch (shape.kind) {
        case ShapeKind::Patch:
            if (!preview || generator.space == KV_CS_RGB) {
                patchDeviceBytes(generator, shape.patch, pixel);
            } else {
                const double* v = generator.values.data() + std::size_t(shape.patch) * std::size_t(generator.channels);
                auto ink = [&](int c) { return std::min(1.0, std::max(0.0, v[c] / 100.0)); };
                // Each ink multiplies the light left by the others: cyan 50 % with black 20 %
                // leaves red at 0.5 * 0.8 = 0.4, byte 102.
                std::array<double, 3> rgb{{(1 - ink(0)) * (1 - ink(3)), (1 - ink(1)) * (1 - ink(3)),
                                           (1 - ink(2)) * (1 - ink(3))}};
                for (std::size_t e = 0; e < inks.size(); ++e) {
                    const double t = ink(int(e) + 4);
                    // The factor runs from 1 at no tint to the ink's own colour at full tint. For
                    // a component of 0.2, a 50 % tint gives 0.6.
                    for (int c = 0; c < 3; ++c)
                        rgb[std::size_t(c)] *= 1 - t * (1 - inks[e][std::size_t(c)]);
                }
                for (int c = 0; c < 3; ++c)
                    pixel[c] = toByte(rgb[std::size_t(c)] * 255.0);
            }
            painter.fill(shape.rect, pixel);
            break;
        case ShapeKind::Black:
            painter.fill(shape.rect, black);
            break;
        case ShapeKind::White:
            painter.fill(shape.rect, white);
            break;
        case ShapeKind::Text:
            painter.text(shape, black);
            break;
        }
    }
}

} // namespace chart
} // namespace corvex
