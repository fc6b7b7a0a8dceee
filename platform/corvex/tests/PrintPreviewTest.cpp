// Print preview: the engine's rendering judged against Little CMS's own proofing transform on the same
// profiles, the ink limit on the ink preview, and damaged input refused.
#include "CorvexPrinter.h"
#include "EngineTestSupport.h"
#include "LcmsTables.h"
#include "TestProfiles.h"

#include <lcms2.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

using namespace corvextest;

namespace {

using Image = Owned<KvCorvexImage, KvCorvexImageRelease>;
using Preview = Owned<KvPrintPreviewTransform, KvPrintPreviewTransformRelease>;

// Saturated, pastel, neutral and dark sRGB colours.
const unsigned char kColours[][3] = {
    {255, 255, 255}, {0, 0, 0},     {128, 128, 128}, {230, 180, 150}, {180, 200, 230}, {90, 60, 40},
    {255, 0, 0},     {0, 255, 0},   {0, 0, 255},     {0, 255, 255},   {255, 0, 255},   {255, 255, 0},
};
constexpr unsigned kCount = sizeof(kColours) / sizeof(kColours[0]);

struct Lcms {
    cmsHTRANSFORM toLab, fromLab;
    bool darken; // the perceptual table darkens the mid-tones, so that a swapped intent shows
};

// A press with dull inks: what the plain subtractive model (RGB = (1 - ink) (1 - K), seen as sRGB) prints,
// mixed 40 % toward its own grey, so that every saturated sRGB colour lies outside its gamut.
int dullCmykToLab(const cmsUInt16Number in[], cmsUInt16Number out[], void* cargo)
{
    auto* t = static_cast<Lcms*>(cargo);
    double rgb[3];
    for (int c = 0; c < 3; ++c)
        rgb[c] = (1.0 - in[c] / 65535.0) * (1.0 - in[3] / 65535.0);
    double grey = 0.2126 * rgb[0] + 0.7152 * rgb[1] + 0.0722 * rgb[2];
    for (double& v : rgb)
        v = 0.6 * v + 0.4 * grey;
    cmsCIELab lab;
    cmsDoTransform(t->toLab, rgb, &lab, 1);
    cmsFloat2LabEncoded(out, &lab);
    return 1;
}

// The plain model's inverse (K 0); the dull forward table decides what the press shows.
int dullLabToCmyk(const cmsUInt16Number in[], cmsUInt16Number out[], void* cargo)
{
    auto* t = static_cast<Lcms*>(cargo);
    cmsCIELab lab;
    cmsLabEncoded2Float(&lab, in);
    if (t->darken)
        lab.L *= 0.8 + 0.2 * lab.L / 100;
    double rgb[3];
    cmsDoTransform(t->fromLab, &lab, rgb, 1);
    for (int c = 0; c < 3; ++c)
        out[c] = cmsUInt16Number(std::lround((1.0 - std::min(1.0, std::max(0.0, rgb[c]))) * 65535.0));
    out[3] = 0;
    return 1;
}

std::string makeDullPress(const TestProfiles& profiles)
{
    cmsHPROFILE srgb = cmsCreate_sRGBProfile(), labp = cmsCreateLab4Profile(nullptr);
    Lcms t{cmsCreateTransform(srgb, TYPE_RGB_DBL, labp, TYPE_Lab_DBL, INTENT_RELATIVE_COLORIMETRIC, cmsFLAGS_NOCACHE),
           cmsCreateTransform(labp, TYPE_Lab_DBL, srgb, TYPE_RGB_DBL, INTENT_RELATIVE_COLORIMETRIC, cmsFLAGS_NOCACHE), false};
    cmsHPROFILE press = newCmykTableProfile();
    writeSampledTable(press, 9, 4, 3, dullCmykToLab, &t, {cmsSigAToB0Tag, cmsSigAToB1Tag});
    for (auto tag : {cmsSigBToA1Tag, cmsSigBToA0Tag}) {
        writeSampledTable(press, 17, 3, 4, dullLabToCmyk, &t, {tag});
        t.darken = true;
    }
    std::string path = profiles.path("DullPress.icc");
    EXPECT_TRUE(cmsSaveProfileToFile(press, path.c_str()));
    cmsCloseProfile(press);
    cmsDeleteTransform(t.toLab);
    cmsDeleteTransform(t.fromLab);
    cmsCloseProfile(srgb);
    cmsCloseProfile(labp);
    return path;
}

class PrintPreviewTest : public ::testing::Test
{
protected:
    // A one-row sRGB picture of kColours with sRGB embedded.
    Image picture()
    {
        int status = -1;
        Image image(KvCorvexImageCreateAndSetup(kCount, 1, 3, KV_CS_RGB, 0, &status));
        EXPECT_EQ(CX_SUCCESS, status);
        std::memcpy(KvCorvexImageGetData(image.get(), &status), kColours, sizeof(kColours));
        auto bytes = TestProfiles::read(profiles.srgb());
        KvCorvexImageSetICCProfile(image.get(), bytes.data(), unsigned(bytes.size()), &status);
        EXPECT_EQ(CX_SUCCESS, status);
        return image;
    }
    Image output(unsigned samples, int space)
    {
        int status = -1;
        Image image(KvCorvexImageCreateAndSetup(kCount, 1, samples, space, 0, &status));
        EXPECT_EQ(CX_SUCCESS, status);
        return image;
    }
    // Renders with the settings that keep the profile as it prints (black type 3: the profile's own black;
    // saturation and contrast 50, no neutral grey).
    int apply(KvPrintPreviewTransform* t, KvCorvexImage* in, KvCorvexImage* out, double inkLimit = 0,
              int channelCount = 4, int curveCount = 0)
    {
        static const double k[] = {0, 100}, l[] = {100, 0};
        int status = -1;
        KvApplyPrintPreviewWithCorvexImage(t, in, out, 3, 0, channelCount, inkLimit, 50, 50, 0, 50, curveCount, k,
                                           l, &status);
        return status;
    }
    static void lab(const unsigned char* rgb, cmsCIELab& out)
    {
        cmsHPROFILE srgb = cmsCreate_sRGBProfile(), labp = cmsCreateLab4Profile(nullptr);
        cmsHTRANSFORM t = cmsCreateTransform(srgb, TYPE_RGB_8, labp, TYPE_Lab_DBL, INTENT_RELATIVE_COLORIMETRIC, 0);
        cmsDoTransform(t, rgb, &out, 1);
        cmsDeleteTransform(t);
        cmsCloseProfile(srgb);
        cmsCloseProfile(labp);
    }

    TestProfiles profiles;
};

TEST_F(PrintPreviewTest, CompositeMatchesLittleCmsProofAndDesaturatesOutOfGamutColours)
{
    const std::string press = makeDullPress(profiles);
    Image in = picture();
    int status = -1;
    String printer = string(press);
    Preview preview(KvGetPrintPreviewTransformPerceptualLabWithCorvexImage(printer.get(), in.get(), &status));
    ASSERT_EQ(CX_SUCCESS, status);
    Image out = output(3, KV_CS_RGB);
    ASSERT_EQ(CX_SUCCESS, apply(preview.get(), in.get(), out.get()));
    const unsigned char* ours = KvCorvexImageGetData(out.get(), &status);

    // Little CMS's soft proof: source -> printer (perceptual) -> sRGB (relative colorimetric).
    cmsHPROFILE src = cmsOpenProfileFromFile(profiles.srgb().c_str(), "r");
    cmsHPROFILE prn = cmsOpenProfileFromFile(press.c_str(), "r");
    cmsHPROFILE dst = cmsCreate_sRGBProfile();
    cmsHTRANSFORM proof = cmsCreateProofingTransform(src, TYPE_RGB_8, dst, TYPE_RGB_8, prn, INTENT_PERCEPTUAL,
                                                     INTENT_RELATIVE_COLORIMETRIC,
                                                     cmsFLAGS_SOFTPROOFING | cmsFLAGS_NOOPTIMIZE);
    ASSERT_NE(nullptr, proof);
    unsigned char theirs[kCount][3];
    cmsDoTransform(proof, kColours, theirs, kCount);
    cmsDeleteTransform(proof);
    cmsCloseProfile(src);
    cmsCloseProfile(prn);
    cmsCloseProfile(dst);

    for (unsigned i = 0; i < kCount; ++i)
        for (int c = 0; c < 3; ++c)
            EXPECT_LE(std::abs(int(ours[i * 3 + c]) - int(theirs[i][c])), 1) << "colour " << i << " channel " << c;

    // A tall picture renders in bands on several threads: every row as the single row.
    const unsigned rows = 100;
    Image tall(KvCorvexImageCreateAndSetup(kCount, rows, 3, KV_CS_RGB, 0, &status));
    unsigned char* px = KvCorvexImageGetData(tall.get(), &status);
    for (unsigned y = 0; y < rows; ++y)
        std::memcpy(px + y * sizeof(kColours), kColours, sizeof(kColours));
    auto srgbBytes = TestProfiles::read(profiles.srgb());
    KvCorvexImageSetICCProfile(tall.get(), srgbBytes.data(), unsigned(srgbBytes.size()), &status);
    Image tallOut(KvCorvexImageCreateAndSetup(kCount, rows, 3, KV_CS_RGB, 0, &status));
    ASSERT_EQ(CX_SUCCESS, apply(preview.get(), tall.get(), tallOut.get()));
    const unsigned char* tallPx = KvCorvexImageGetData(tallOut.get(), &status);
    for (unsigned y = 0; y < rows; ++y)
        ASSERT_EQ(0, std::memcmp(tallPx + y * kCount * 3, ours, kCount * 3)) << "row " << y;

    // Fully saturated primaries and secondaries lie outside a print gamut: the preview loses chroma.
    for (unsigned i = 6; i < kCount; ++i) {
        cmsCIELab before{}, after{};
        lab(kColours[i], before);
        lab(ours + i * 3, after);
        EXPECT_LT(std::hypot(after.a, after.b), std::hypot(before.a, before.b) - 5) << "colour " << i;
    }
}

TEST_F(PrintPreviewTest, InkPreviewKeepsTheInkLimit)
{
    Image in = picture();
    int status = -1;
    String printer = string(profiles.cmyk());
    Preview preview(
        KvGetPrintPreviewTransformPerceptualCMYKWithCorvexImage(printer.get(), printer.get(), in.get(), &status));
    ASSERT_EQ(CX_SUCCESS, status);
    Image out = output(4, KV_CS_CMYK);
    ASSERT_EQ(CX_SUCCESS, apply(preview.get(), in.get(), out.get()));
    const unsigned char* unlimited = KvCorvexImageGetData(out.get(), &status);
    int blackTotal = unlimited[4] + unlimited[5] + unlimited[6] + unlimited[7];
    ASSERT_GT(blackTotal, 200 * 255 / 100 + 8) << "the fixture's black must need more ink than the limit";

    const int whiteTotal = unlimited[0] + unlimited[1] + unlimited[2] + unlimited[3];
    ASSERT_EQ(CX_SUCCESS, apply(preview.get(), in.get(), out.get(), 200));
    const unsigned char* limited = KvCorvexImageGetData(out.get(), &status);
    for (unsigned i = 0; i < kCount; ++i) {
        int total = limited[i * 4] + limited[i * 4 + 1] + limited[i * 4 + 2] + limited[i * 4 + 3];
        EXPECT_LE(total, 510 + 2) << "colour " << i;
    }
    EXPECT_EQ(whiteTotal, limited[0] + limited[1] + limited[2] + limited[3]) << "white is under the limit";
}

TEST_F(PrintPreviewTest, DamagedInputGivesAnError)
{
    int status = -1;
    String printer = string(profiles.cmyk());

    // Without an embedded profile there is no source to preview from.
    Image bare = output(3, KV_CS_RGB);
    EXPECT_EQ(0u, KvCorvexImageGetICCProfileSize(bare.get(), &status));
    Preview none(KvGetPrintPreviewTransformPerceptualLabWithCorvexImage(printer.get(), bare.get(), &status));
    EXPECT_EQ(CX_IMAGE_PROFILE_ERROR, status);
    EXPECT_EQ(nullptr, none.get());

    // Truncated, garbage and wrong-space profiles are refused and the image keeps none.
    auto bytes = TestProfiles::read(profiles.srgb());
    auto cmyk = TestProfiles::read(profiles.cmyk());
    std::vector<unsigned char> garbage(bytes.size(), 0x5a);
    struct { const unsigned char* data; unsigned size; } bad[] = {
        {bytes.data(), unsigned(bytes.size() / 2)}, {garbage.data(), unsigned(garbage.size())},
        {cmyk.data(), unsigned(cmyk.size())}, {nullptr, 100}};
    for (auto& b : bad) {
        KvCorvexImageSetICCProfile(bare.get(), b.data, b.size, &status);
        EXPECT_EQ(CX_IMAGE_PROFILE_ERROR, status) << b.size;
        EXPECT_EQ(0u, KvCorvexImageGetICCProfileSize(bare.get(), &status));
    }

    // A missing printer profile, and a display profile in its place.
    Image in = picture();
    String missing = string(profiles.path("absent.icc"));
    Preview p1(KvGetPrintPreviewTransformPerceptualLabWithCorvexImage(missing.get(), in.get(), &status));
    EXPECT_NE(CX_SUCCESS, status);
    String display = string(profiles.srgb());
    Preview p2(KvGetPrintPreviewTransformPerceptualLabWithCorvexImage(display.get(), in.get(), &status));
    EXPECT_EQ(CX_COLORSPACE_NOTSUPPORTED, status);

    // Bad settings or a mismatched output leave the output as it was.
    Preview preview(KvGetPrintPreviewTransformPerceptualLabWithCorvexImage(printer.get(), in.get(), &status));
    ASSERT_EQ(CX_SUCCESS, status);
    Image out = output(3, KV_CS_RGB);
    std::memset(KvCorvexImageGetData(out.get(), &status), 7, kCount * 3);
    EXPECT_EQ(CX_BAD_PARAMETER, apply(preview.get(), in.get(), out.get(), 50));       // ink limit below 100 %
    EXPECT_EQ(CX_BAD_PARAMETER, apply(preview.get(), in.get(), out.get(), 0, 5));     // channel count
    EXPECT_EQ(CX_BAD_PARAMETER, apply(preview.get(), in.get(), out.get(), 0, 4, 1));  // one-point curve
    Image cmykOut = output(4, KV_CS_CMYK);
    EXPECT_EQ(CX_BAD_PARAMETER, apply(preview.get(), in.get(), cmykOut.get()));
    const unsigned char* kept = KvCorvexImageGetData(out.get(), &status);
    for (unsigned i = 0; i < kCount * 3; ++i)
        ASSERT_EQ(7, kept[i]);

    // A cleared picture no longer renders.
    KvCorvexImageClear(in.get(), &status);
    EXPECT_EQ(CX_BAD_PARAMETER, apply(preview.get(), in.get(), out.get()));
}

// The settings on the subtractive test press: black generation changes the separation but hardly the
// colour, black width keeps black out of chromatic colours, saturation, contrast and neutral grey change
// the picture the way they say, and the ink limit holds on every path.
TEST_F(PrintPreviewTest, SettingsChangeTheLookAndTheSeparation)
{
    // Greys from light to dark, a brown, a mid blue and a near-neutral.
    const unsigned char colours[][3] = {{200, 200, 200}, {128, 128, 128}, {70, 70, 70}, {150, 95, 60},
                                        {70, 110, 180},  {128, 124, 120}};
    const unsigned n = sizeof(colours) / sizeof(colours[0]);
    int status = -1;
    Image in(KvCorvexImageCreateAndSetup(n, 1, 3, KV_CS_RGB, 0, &status));
    std::memcpy(KvCorvexImageGetData(in.get(), &status), colours, sizeof(colours));
    auto bytes = TestProfiles::read(profiles.srgb());
    KvCorvexImageSetICCProfile(in.get(), bytes.data(), unsigned(bytes.size()), &status);
    String printer = string(profiles.cmyk());
    Preview composite(KvGetPrintPreviewTransformPerceptualLabWithCorvexImage(printer.get(), in.get(), &status));
    Preview inks(KvGetPrintPreviewTransformPerceptualCMYKWithCorvexImage(printer.get(), printer.get(), in.get(), &status));
    ASSERT_EQ(CX_SUCCESS, status);

    struct Settings {
        int blackType = 3, curveType = -1;
        double inkLimit = 0, saturation = 50, contrast = 50, neutral = 0, width = 50;
        std::vector<double> k, l;
    };
    struct Rendered {
        std::vector<cmsCIELab> lab;   // the composite, as Little CMS reads its sRGB
        std::vector<std::array<int, 4>> ink;
    };
    auto render = [&](const Settings& s) {
        Rendered r;
        Image rgb(KvCorvexImageCreateAndSetup(n, 1, 3, KV_CS_RGB, 0, &status));
        Image cmyk(KvCorvexImageCreateAndSetup(n, 1, 4, KV_CS_CMYK, 0, &status));
        for (auto* pair : {&composite, &inks}) {
            KvCorvexImage* out = pair == &composite ? rgb.get() : cmyk.get();
            KvApplyPrintPreviewWithCorvexImage(pair->get(), in.get(), out, s.blackType, s.curveType, 4, s.inkLimit,
                                               s.saturation, s.contrast, s.neutral, s.width, int(s.k.size()),
                                               s.k.data(), s.l.data(), &status);
            EXPECT_EQ(CX_SUCCESS, status);
        }
        const unsigned char* px = KvCorvexImageGetData(rgb.get(), &status);
        const unsigned char* ink = KvCorvexImageGetData(cmyk.get(), &status);
        for (unsigned i = 0; i < n; ++i) {
            cmsCIELab v;
            lab(px + i * 3, v);
            r.lab.push_back(v);
            r.ink.push_back({{ink[i * 4], ink[i * 4 + 1], ink[i * 4 + 2], ink[i * 4 + 3]}});
        }
        return r;
    };
    auto chroma = [](const cmsCIELab& v) { return std::hypot(v.a, v.b); };
    const Rendered plain = render(Settings{});

    Settings maximum;
    maximum.blackType = 0;
    maximum.width = 100;
    Settings noBlack;
    noBlack.blackType = 2;
    noBlack.k = {0, 0};
    noBlack.l = {100, 0};
    const Rendered most = render(maximum), none = render(noBlack);
    for (unsigned i = 0; i < 3; ++i) {
        EXPECT_EQ(0, none.ink[i][3]) << "grey " << i;
        EXPECT_GT(most.ink[i][3], plain.ink[i][3] / 2) << "grey " << i;
        EXPECT_LT(cmsDeltaE(&most.lab[i], &plain.lab[i]), 3.0) << "grey " << i;
        EXPECT_LT(cmsDeltaE(&none.lab[i], &plain.lab[i]), 3.0) << "grey " << i;
    }
    EXPECT_GT(most.ink[2][3], most.ink[0][3]) << "black grows toward the dark end";
    // A curve of points takes L as the build and the preset curves do: the position from the paper.
    Settings rising;
    rising.blackType = 2;
    rising.width = 100;
    rising.k = {0, 100};
    rising.l = {0, 100};
    const Rendered along = render(rising);
    EXPECT_LT(along.ink[0][3], along.ink[2][3]) << "the curve's black rises from the paper";
    EXPECT_GT(along.ink[2][3], plain.ink[2][3] / 2);
    Settings narrow = maximum;
    narrow.width = 0;
    EXPECT_EQ(0, render(narrow).ink[3][3]) << "no black in the brown at black width 0";
    EXPECT_GT(most.ink[3][3], 0);

    Settings more, less, harder, neutral, slight, limited = maximum;
    more.saturation = 100;
    less.saturation = 0;
    harder.contrast = 100;
    neutral.neutral = 100;
    slight.neutral = 1; // renders through the same Lab table as neutral grey 100, near-neutrals kept
    limited.inkLimit = 150;
    const Rendered vivid = render(more), dull = render(less), hard = render(harder), grey = render(neutral),
                   capped = render(limited),
                   kept = render(slight);
    EXPECT_GT(chroma(vivid.lab[4]), chroma(plain.lab[4]) + 3);
    EXPECT_LT(chroma(dull.lab[4]), chroma(plain.lab[4]) - 3);
    EXPECT_GT(hard.lab[0].L, plain.lab[0].L + 1);
    EXPECT_LT(hard.lab[2].L, plain.lab[2].L - 1);
    // Neutral grey brings the near-neutral to the press's own rendering of a true grey (of the picture's
    // mid grey, a lightness apart), in a and b.
    auto ab = [](const cmsCIELab& x, const cmsCIELab& y) { return std::hypot(x.a - y.a, x.b - y.b); };
    EXPECT_LT(ab(grey.lab[5], kept.lab[1]), 0.5 * ab(kept.lab[5], kept.lab[1]));
    EXPECT_LT(std::fabs(grey.lab[4].L - plain.lab[4].L), 1.0) << "a saturated colour keeps its place";
    for (unsigned i = 0; i < n; ++i)
        EXPECT_LE(capped.ink[i][0] + capped.ink[i][1] + capped.ink[i][2] + capped.ink[i][3], 383 + 4) << i;
}

} // namespace

// The composite of a large picture renders through a table precalculated over its input values: every
// pixel within two code values of the same colour rendered alone (pixel by pixel), and on average within
// a small fraction of one, with the profile's own separation and with a re-separated black, a look and
// an ink limit; the ink view stays pixel by pixel. The colours are a seeded spread over the RGB cube and
// the picture's own colours.
TEST_F(PrintPreviewTest, LargePicturesMatchThePixelByPixelRendering)
{
    const unsigned width = 1100, height = 1100;   // above the size where the table pays
    int status = -1;
    std::vector<unsigned char> colours;
    for (unsigned i = 0; i < kCount; ++i)
        colours.insert(colours.end(), kColours[i], kColours[i] + 3);
    unsigned seed = 5;
    while (colours.size() < 3 * 400) {
        seed = seed * 1103515245u + 12345u;
        colours.push_back((unsigned char)(seed >> 16));
    }
    const unsigned n = unsigned(colours.size() / 3);
    auto bytes = TestProfiles::read(profiles.srgb());
    auto picture = [&](unsigned w, unsigned h, bool tiled) {
        Image image(KvCorvexImageCreateAndSetup(w, h, 3, KV_CS_RGB, 0, &status));
        unsigned char* px = KvCorvexImageGetData(image.get(), &status);
        for (std::size_t p = 0; p < std::size_t(w) * h; ++p)
            std::memcpy(px + p * 3, colours.data() + (tiled ? p % n : p) * 3, 3);
        KvCorvexImageSetICCProfile(image.get(), bytes.data(), unsigned(bytes.size()), &status);
        return image;
    };
    Image small = picture(n, 1, false), large = picture(width, height, true);
    String printer = string(profiles.cmyk());
    struct Case {
        const char* what;
        bool inks;
        int blackType;
        double inkLimit, saturation;
    };
    const Case cases[] = {
        {"composite, profile's black", false, 3, 0, 50},
        {"composite, re-separated, look, limit", false, 1, 260, 65},
        {"inks, re-separated, limit", true, 1, 240, 40},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        const unsigned samples = k.inks ? 4 : 3;
        const int space = k.inks ? KV_CS_CMYK : KV_CS_RGB;
        Preview preview(k.inks ? KvGetPrintPreviewTransformPerceptualCMYKWithCorvexImage(printer.get(), printer.get(),
                                                                                         large.get(), &status)
                               : KvGetPrintPreviewTransformPerceptualLabWithCorvexImage(printer.get(), large.get(), &status));
        ASSERT_EQ(CX_SUCCESS, status);
        Image exact(KvCorvexImageCreateAndSetup(n, 1, samples, space, 0, &status));
        Image tabled(KvCorvexImageCreateAndSetup(width, height, samples, space, 0, &status));
        struct Run {
            KvCorvexImage* in;
            KvCorvexImage* out;
        };
        for (const Run& run : {Run{small.get(), exact.get()}, Run{large.get(), tabled.get()}}) {
            KvApplyPrintPreviewWithCorvexImage(preview.get(), run.in, run.out, k.blackType, 4, 4, k.inkLimit,
                                               k.saturation, 50, 0, 50, 0, nullptr, nullptr, &status);
            ASSERT_EQ(CX_SUCCESS, status);
        }
        const unsigned char* one = KvCorvexImageGetData(exact.get(), &status);
        const unsigned char* all = KvCorvexImageGetData(tabled.get(), &status);
        int worst = 0;
        double sum = 0;
        for (std::size_t p = 0; p < std::size_t(width) * height; ++p) {
            const unsigned char* a = all + p * samples;
            const unsigned char* b = one + (p % n) * samples;
            int total = 0;
            for (unsigned c = 0; c < samples; ++c) {
                worst = std::max(worst, std::abs(int(a[c]) - int(b[c])));
                sum += std::abs(int(a[c]) - int(b[c]));
                total += a[c];
            }
            if (k.inks && k.inkLimit > 0) {
                ASSERT_LE(total, int(k.inkLimit * 255 / 100) + 4) << "pixel " << p;
            }
        }
        const double mean = sum / (double(width) * height * samples);
        RecordProperty(std::string("mean_difference_") + (k.inks ? "inks_" : "composite_") + std::to_string(k.blackType),
                       std::to_string(mean));
        EXPECT_LE(worst, k.inks ? 0 : 2);
        EXPECT_LT(mean, 0.25);
    }
}
