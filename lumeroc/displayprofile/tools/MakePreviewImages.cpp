// Draws the before/after view's built-in pictures into the folder it is given (the "preview-images"
// folder beside the binaries): 8-bit RGB TIFFs with an embedded sRGB profile, as the profile page's
// preview transform needs them. Everything is computed here; nothing is read from elsewhere.
//   Colour-Wheel.tif  hue and saturation wheel, a smooth grey ramp, grey steps and skin gradients
//   Landscape.tif     a smooth synthetic scene: sky, sun, mountains, hills and a lake
//   Still-Life.tif    shaded balls of skin, fruit and saturated colours on a table
// Run by the build.
#include <lcms2.h>
#include <tiffio.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 960;
constexpr int kHeight = 640;
constexpr double kPi = 3.14159265358979323846;

// Linear-light RGB (sRGB primaries), 0..1.
struct Rgb
{
    double r = 0, g = 0, b = 0;
};

Rgb operator+(Rgb a, Rgb b) { return {a.r + b.r, a.g + b.g, a.b + b.b}; }
Rgb operator*(Rgb a, double k) { return {a.r * k, a.g * k, a.b * k}; }

Rgb mix(Rgb a, Rgb b, double t)
{
    t = std::clamp(t, 0.0, 1.0);
    return a * (1.0 - t) + b * t;
}

double smoothstep(double edge0, double edge1, double x)
{
    const double t = std::clamp((x - edge0) / (edge1 - edge0), 0.0, 1.0);
    return t * t * (3.0 - 2.0 * t);
}

double toLinear(double v)
{
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

std::uint8_t encode(double linear)
{
    linear = std::clamp(linear, 0.0, 1.0);
    const double v = linear <= 0.0031308 ? 12.92 * linear : 1.055 * std::pow(linear, 1.0 / 2.4) - 0.055;
    return std::uint8_t(std::lround(v * 255.0));
}

// An sRGB colour given in 8-bit codes, as linear light.
Rgb code(int r, int g, int b)
{
    return {toLinear(r / 255.0), toLinear(g / 255.0), toLinear(b / 255.0)};
}

// Hue 0..1, saturation and value 0..1 (in the encoded sRGB space, as a colour picker shows them).
Rgb hsv(double h, double s, double v)
{
    h = (h - std::floor(h)) * 6.0;
    const int sector = int(h) % 6;
    const double f = h - std::floor(h);
    const double p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    const std::array<std::array<double, 3>, 6> rgb = {
        {{v, t, p}, {q, v, p}, {p, v, t}, {p, q, v}, {t, p, v}, {v, p, q}}};
    const auto& c = rgb[std::size_t(sector)];
    return {toLinear(c[0]), toLinear(c[1]), toLinear(c[2])};
}

using Shader = std::function<Rgb(double x, double y)>;   // x, y in pixels (centre of a sample)

// Each pixel the mean of 3 x 3 samples, so edges are smooth.
std::vector<std::uint8_t> render(const Shader& shade)
{
    std::vector<std::uint8_t> pixels(std::size_t(kWidth) * kHeight * 3);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            Rgb sum;
            for (int sy = 0; sy < 3; ++sy)
                for (int sx = 0; sx < 3; ++sx)
                    sum = sum + shade(x + (sx + 0.5) / 3.0, y + (sy + 0.5) / 3.0);
            const Rgb mean = sum * (1.0 / 9.0);
            std::uint8_t* out = &pixels[(std::size_t(y) * kWidth + std::size_t(x)) * 3];
            out[0] = encode(mean.r);
            out[1] = encode(mean.g);
            out[2] = encode(mean.b);
        }
    return pixels;
}

// The skin gradients, light to dark.
const std::array<Rgb, 6>& skinTones()
{
    static const std::array<Rgb, 6> tones = {code(255, 226, 200), code(241, 196, 160), code(224, 172, 128),
                                             code(196, 136, 94),  code(141, 88, 58),   code(86, 54, 38)};
    return tones;
}

Rgb colourWheel(double x, double y)
{
    const Rgb background = code(110, 110, 110);
    // The wheel: hue around, saturation outwards, on the left.
    const double cx = 300, cy = 270, radius = 240;
    const double dx = x - cx, dy = y - cy, r = std::hypot(dx, dy);
    if (r <= radius) {
        const double hue = std::atan2(-dy, dx) / (2 * kPi);
        return hsv(hue, r / radius, 1.0);
    }
    // Skin gradients on the right: one band per pair of neighbouring tones.
    if (x >= 600 && x < 920 && y >= 40 && y < 520) {
        const auto& tones = skinTones();
        const int band = std::min(4, int((y - 40) / 96));
        const double inBand = (y - 40) - band * 96;
        if (inBand < 8)
            return background;   // a gap between the bands
        return mix(tones[std::size_t(band)], tones[std::size_t(band) + 1], (x - 600) / 320.0);
    }
    // A smooth grey ramp, black to white, and 16 grey steps below it (even in encoded values).
    if (x >= 40 && x < 920 && y >= 548 && y < 584)
        return Rgb{1, 1, 1} * toLinear((x - 40) / 880.0);
    if (x >= 40 && x < 920 && y >= 592 && y < 624) {
        const int step = std::min(15, int((x - 40) / 55.0));
        const double v = toLinear(step / 15.0);
        return {v, v, v};
    }
    return background;
}

// Height of a mountain ridge (pixels from the top) at x: a sum of slow waves.
double ridge(double x, double base, double scale, double phase)
{
    return base - scale * (0.55 * std::sin(x / 140.0 + phase) + 0.3 * std::sin(x / 61.0 + 2.1 * phase)
                           + 0.15 * std::sin(x / 23.0 + 3.7 * phase));
}

Rgb sky(double x, double y)
{
    const double horizon = 380;
    const Rgb zenith = code(38, 88, 168), low = code(196, 214, 232);
    Rgb colour = mix(zenith, low, std::pow(std::clamp(y / horizon, 0.0, 1.0), 1.4));
    // The low sun: a bright disc and a warm glow around it.
    const double d = std::hypot(x - 700, y - 250);
    colour = colour + code(255, 196, 120) * (0.55 * std::exp(-d / 120.0));
    if (d < 34)
        colour = mix(colour, Rgb{1.0, 0.97, 0.88}, smoothstep(34, 30, d));
    // Soft bands of cloud.
    const double cloud = std::max(0.0, std::sin(x / 90.0 + y / 35.0) * std::sin(y / 18.0) - 0.55);
    return mix(colour, Rgb{0.92, 0.90, 0.92}, cloud * 1.6 * smoothstep(60, 200, y) * smoothstep(360, 240, y));
}

Rgb landscape(double x, double y)
{
    const double lake = 470;
    if (y >= lake) {
        // The lake mirrors the scene above its shore, darker and rippled.
        const double depth = y - lake;
        const double ripple = 3.0 * std::sin(x / 9.0 + depth / 4.0) * smoothstep(0, 120, depth);
        const double mirrored = std::clamp(lake - 1.0 - depth * 1.2 + ripple, 0.0, lake - 1.0);   // above the shore
        const Rgb reflection = landscape(x, mirrored) * 0.62;
        return mix(reflection, code(22, 58, 74), smoothstep(0, 170, depth) * 0.7);
    }
    const double far = ridge(x, 330, 70, 0.4), near = ridge(x, 385, 45, 1.9);
    const double hill = 420 - 40 * std::sin(x / 210.0 + 0.8) - 14 * std::sin(x / 77.0);
    if (y >= hill) {
        // Green hills lit from the sun's side, darker towards the shore.
        const double slope = std::cos(x / 210.0 + 0.8);
        const Rgb grass = mix(code(64, 124, 46), code(132, 170, 64), 0.5 + 0.4 * slope);
        return mix(grass, code(30, 66, 30), smoothstep(hill, lake, y) * 0.6);
    }
    if (y >= near)
        return mix(code(70, 92, 110), code(96, 116, 128), smoothstep(near, near + 60, y));
    if (y >= far) {
        const Rgb rock = mix(code(120, 134, 156), code(150, 160, 176), smoothstep(far, far + 80, y));
        const double snow = std::max(0.0, 320.0 - far) * 0.6;   // snow on the higher tops only
        return snow > 0 ? mix(Rgb{0.95, 0.96, 0.98}, rock, smoothstep(far + 0.3 * snow, far + snow + 2.0, y)) : rock;
    }
    return sky(x, y);
}

struct Ball
{
    double cx, cy, radius;
    Rgb albedo;
    double gloss;   // strength of the highlight
};

Rgb stillLife(double x, double y)
{
    static const std::array<Ball, 7> balls = {{
        {170, 380, 110, code(232, 184, 146), 0.15},   // skin tones
        {390, 420, 80, code(176, 118, 82), 0.12},
        {560, 430, 70, code(110, 70, 48), 0.12},
        {730, 360, 105, code(190, 24, 30), 0.5},      // a red apple
        {860, 470, 55, code(246, 196, 24), 0.35},     // a lemon yellow
        {300, 250, 62, code(60, 150, 52), 0.4},       // green
        {620, 240, 58, code(30, 70, 190), 0.6},       // blue
    }};
    const double table = 470;
    // The wall: a warm grey with a light fall-off; the table: a wood-like brown gradient.
    Rgb colour = y < table ? mix(code(170, 162, 150), code(96, 90, 84), std::hypot(x - 300, y - 120) / 800.0)
                           : mix(code(150, 104, 66), code(84, 54, 34), (y - table) / (kHeight - table));
    // Soft shadows of the balls on the table.
    if (y >= table)
        for (const Ball& b : balls) {
            const double d = std::hypot((x - b.cx - 0.4 * b.radius) / 1.6, (y - (table + 40)) * 1.2);
            colour = colour * (1.0 - 0.45 * smoothstep(b.radius, 0.3 * b.radius, d));
        }
    const double lx = -0.5, ly = -0.6, lz = 0.62;   // the light: upper left, towards the viewer
    for (const Ball& b : balls) {
        const double dx = (x - b.cx) / b.radius, dy = (y - b.cy) / b.radius, rr = dx * dx + dy * dy;
        if (rr >= 1.0)
            continue;
        const double dz = std::sqrt(1.0 - rr);
        const double diffuse = std::max(0.0, dx * lx + dy * ly + dz * lz);
        // Blinn highlight with the half vector between the light and the viewer (0, 0, 1).
        const double hx = lx, hy = ly, hz = lz + 1.0, hn = std::sqrt(hx * hx + hy * hy + hz * hz);
        const double specular = std::pow(std::max(0.0, (dx * hx + dy * hy + dz * hz) / hn), 60.0);
        colour = b.albedo * (0.12 + 0.88 * diffuse) + Rgb{1, 1, 1} * (b.gloss * specular);
    }
    return colour;
}

bool writeTiff(const std::string& path, const std::vector<std::uint8_t>& pixels, const std::vector<std::uint8_t>& icc)
{
    // Written under a temporary name beside the folder and renamed, so an interrupted build
    // leaves no half picture among the ones the page lists.
    const std::string partial = path.substr(0, path.find_last_of('/')) + ".part";
    TIFF* tiff = TIFFOpen(partial.c_str(), "w");
    if (!tiff)
        return false;
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, std::uint32_t(kWidth));
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, std::uint32_t(kHeight));
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, 3);
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
    TIFFSetField(tiff, TIFFTAG_COMPRESSION, COMPRESSION_LZW);
    TIFFSetField(tiff, TIFFTAG_PREDICTOR, PREDICTOR_HORIZONTAL);
    TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, TIFFDefaultStripSize(tiff, 0));
    TIFFSetField(tiff, TIFFTAG_XRESOLUTION, 72.0);
    TIFFSetField(tiff, TIFFTAG_YRESOLUTION, 72.0);
    TIFFSetField(tiff, TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH);
    TIFFSetField(tiff, TIFFTAG_ICCPROFILE, std::uint32_t(icc.size()), icc.data());
    bool ok = true;
    std::vector<std::uint8_t> row(std::size_t(kWidth) * 3);
    for (int y = 0; y < kHeight && ok; ++y) {
        std::copy_n(&pixels[std::size_t(y) * row.size()], row.size(), row.begin());
        ok = TIFFWriteScanline(tiff, row.data(), std::uint32_t(y), 0) == 1;
    }
    TIFFClose(tiff);
    ok = ok && std::rename(partial.c_str(), path.c_str()) == 0;
    if (!ok) {
        std::remove(partial.c_str());
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
    }
    return ok;
}

// The sRGB profile the pictures are encoded in, as bytes to embed.
std::vector<std::uint8_t> srgbProfile()
{
    std::vector<std::uint8_t> bytes;
    cmsHPROFILE profile = cmsCreate_sRGBProfile();
    if (!profile)
        return bytes;
    cmsSetProfileVersion(profile, 2.1);
    cmsMLU* text = cmsMLUalloc(nullptr, 1);
    cmsMLUsetASCII(text, "en", "US", "sRGB");
    cmsWriteTag(profile, cmsSigProfileDescriptionTag, text);
    cmsMLUsetASCII(text, "en", "US", "No copyright, use freely");
    cmsWriteTag(profile, cmsSigCopyrightTag, text);
    cmsMLUfree(text);
    cmsUInt32Number size = 0;
    // The Profile ID: Little CMS's MD5 of the profile as it serialises it.
    if (cmsMD5computeID(profile) && cmsSaveProfileToMem(profile, nullptr, &size) && size > 0) {
        bytes.resize(size);
        if (!cmsSaveProfileToMem(profile, bytes.data(), &size))
            bytes.clear();
    }
    cmsCloseProfile(profile);
    return bytes;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <preview images folder>\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1];
    const std::vector<std::uint8_t> icc = srgbProfile();
    if (icc.empty()) {
        std::fprintf(stderr, "cannot make the sRGB profile\n");
        return 1;
    }
    const bool ok = writeTiff(folder + "/Colour-Wheel.tif", render(colourWheel), icc)
        && writeTiff(folder + "/Landscape.tif", render(landscape), icc)
        && writeTiff(folder + "/Still-Life.tif", render(stillLife), icc);
    return ok ? 0 : 1;
}
