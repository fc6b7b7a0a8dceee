// The engine's pieces of the proof: spectra to Lab through a chromatic adaptation matrix (against Lab
// worked out here from the engine's XYZ), the out-of-gamut marks of a chart (their refusals, and the
// marks in a TIFF page read back with libtiff), and embedding a profile into a TIFF (refusals leave the
// file as it was).
#include "CorvexChart.h"
#include "EngineTestSupport.h"

#include <tiffio.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>

using namespace corvextest;

namespace {

std::vector<double> spectrum(double base, double slope)
{
    std::vector<double> s;
    for (int i = 0; i < 36; ++i)
        s.push_back(std::min(1.0, std::max(0.0, base + slope * (i - 18) / 18.0)));
    return s;
}

// Lab from XYZ relative to a white whose three values must not be zero. The cube root and the
// straight line meet at t = 216/24389, where both give 6/29, so there is no jump between them. The
// white itself gives 1 for fx, fy and fz, hence Lab 100, 0, 0.
std::vector<double> labOf(const std::vector<double>& xyz, const std::vector<double>& white)
{
    auto f = [](double t) { return t > 216.0 / 24389.0 ? std::cbrt(t) : (24389.0 / 27.0 * t + 16.0) / 116.0; };
    const double fx = f(xyz[0] / white[0]), fy = f(xyz[1] / white[1]), fz = f(xyz[2] / white[2]);
    return {116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
}

std::string tempPath(const char* name)
{
    const char* dir = std::getenv("TMPDIR");
    return std::string(dir ? dir : "/tmp") + "/" + name;
}

// Reads in binary so that two results can be compared byte for byte. A file that cannot be opened
// gives an empty string, not an error.
std::string bytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

} // namespace

TEST(ProofEngine, SpectraToLabTakeXyzAndWhiteThroughTheAdaptation)
{
    const std::vector<std::vector<double>> spectra = {spectrum(0.8, 0.1), spectrum(0.3, -0.2), spectrum(0.05, 0.04)};
    std::vector<Color> owned;
    std::vector<KvColorRef> colours;
    for (const auto& s : spectra) {
        // The engine takes an array of plain references, so colours holds what get() gives while
        // owned keeps the objects in scope until the test ends.
        owned.push_back(color(KV_CS_SPECTRAL, s));
        colours.push_back(owned.back().get());
    }
    int status = -1;
    KvIlluminantRef d50 = KvIlluminantCreateForStandard(1, &status);
    ASSERT_EQ(CX_SUCCESS, status);
    KvColorSpaceDefinitionRef definition = KvCreateD502degLabColorSpaceDefinition(&status);
    const std::vector<double> ones(36, 1.0);
    // A reflectance of 1 in all 36 samples stands for the white. It goes through the same
    // definition as the colours below, so their XYZ values share one scale.
    Color white(KvConvertSpectralToXyz(ones.data(), definition, 1, 36, &status));
    ASSERT_EQ(CX_SUCCESS, status);
    const std::vector<double> w = coordinates(white.get());
    // The identity must give plain Lab. The second matrix is not symmetric (0.05 against 0.02, 0
    // against 0.03), so swapping rows and columns would change the result.
    const double matrices[2][9] = {{1, 0, 0, 0, 1, 0, 0, 0, 1}, {0.9, 0.05, 0, 0.02, 1.0, 0, 0, 0.03, 1.1}};
    for (const auto& m : matrices) {
        KvColorRef* labs = KvConvertSpectralToLabWithChromaticAdaption(colours.data(), 3, d50, m, &status);
        ASSERT_EQ(CX_SUCCESS, status);
        // Matrix times column vector, with m stored row by row: the second matrix takes 1, 1, 1 to
        // 0.95, 1.02, 1.13.
        auto apply = [&m](const std::vector<double>& v) {
            return std::vector<double>{m[0] * v[0] + m[1] * v[1] + m[2] * v[2], m[3] * v[0] + m[4] * v[1] + m[5] * v[2],
                                       m[6] * v[0] + m[7] * v[1] + m[8] * v[2]};
        };
        for (int i = 0; i < 3; ++i) {
            Color xyz(KvConvertSpectralToXyz(spectra[std::size_t(i)].data(), definition, 1, 36, &status));
            // The white goes through the matrix too. Adapting the colour alone would move the
            // neutral axis, and a perfect white would no longer come out as 100, 0, 0.
            const std::vector<double> expected = labOf(apply(coordinates(xyz.get())), apply(w));
            const std::vector<double> got = coordinates(labs[i]);
            EXPECT_EQ(KV_CS_LAB, KvColorGetColorSpace(labs[i], &status));
            for (int k = 0; k < 3; ++k)
                EXPECT_NEAR(expected[std::size_t(k)], got[std::size_t(k)], 1e-6) << "colour " << i << " coordinate " << k;
        }
        KvReleaseChart(labs, 3);
    }
    // Refused: no colours, a colour that is no spectrum.
    Color lab = color(KV_CS_LAB, {50, 0, 0});
    // The first entry is a valid spectrum, so the refusal depends on the second one being looked
    // at.
    const KvColorRef mixed[2] = {colours[0], lab.get()};
    EXPECT_EQ(nullptr, KvConvertSpectralToLabWithChromaticAdaption(mixed, 2, d50, nullptr, &status));
    EXPECT_EQ(CX_COLORSPACE_MISMATCH, status);
    EXPECT_EQ(nullptr, KvConvertSpectralToLabWithChromaticAdaption(colours.data(), 0, d50, nullptr, &status));
    EXPECT_EQ(CX_BAD_PARAMETER, status);
    KvColorSpaceDefinitionRelease(definition);
    KvIlluminantRelease(d50);
}

TEST(ProofEngine, GamutMarksAreCheckedAndDrawnInTheChartsFiles)
{
    // Patch 1 white paper (a black mark), patch 2 solid black (a white mark), the rest unmarked.
    std::vector<Color> owned;
    std::vector<KvColorRef> colours;
    for (int i = 0; i < 24; ++i) {
        // Index 1 is patch 2, as the patches are counted from 0 here.
        owned.push_back(color(KV_CS_CMYK, i == 1 ? std::vector<double>{0, 0, 0, 100} : std::vector<double>{0, 0, 0, 0}));
        colours.push_back(owned.back().get());
    }
    int status = -1;
    KvTestChartGeneratorRef g = KvTestChartGeneratorCreate(colours.data(), 24, &status);
    KvTestChartGeneratorSetInstrumentLayoutType(g, KV_CHART_LAYOUT_TINTGRID, &status);
    KvTestChartGeneratorSetPrintMargins(g, 0, 0, 0, 0, &status);
    KvTestChartGeneratorSetImageCompression(g, 0, &status);
    ASSERT_EQ(CX_SUCCESS, status);
    EXPECT_EQ(4, KvTestChartGeneratorGetNumberPatchRows(g, &status));
    EXPECT_EQ(6, KvTestChartGeneratorGetNumberPatchColumns(g, &status));
    // One value a patch: 0 for no mark, 1 for a black mark, 2 for a white one.
    std::vector<int> marks(24, 0);
    marks[0] = 1;
    marks[1] = 2;
    KvChartGeneratorSetGamutWarning(g, marks.data(), 23, &status);
    EXPECT_EQ(CX_BAD_PARAMETER, status) << "one mark a patch";
    std::vector<int> bad = marks;
    // The count is right this time, so the refusal comes from the value 3 alone.
    bad[5] = 3;
    KvChartGeneratorSetGamutWarning(g, bad.data(), 24, &status);
    EXPECT_EQ(CX_OUT_OF_RANGE, status);
    KvChartGeneratorSetGamutWarning(g, marks.data(), 24, &status);
    ASSERT_EQ(CX_SUCCESS, status);

    const std::string path = tempPath("marks.tif");
    String file = string(path);
    ASSERT_EQ(1, KvTestChartSaveBitmapFilesAs(g, file.get(), KV_CHART_FILE_TIFF, &status));
    TIFF* t = TIFFOpen(path.c_str(), "r");
    ASSERT_TRUE(t);
    std::vector<std::vector<uint8_t>> rows;
    uint32_t height = 0;
    TIFFGetField(t, TIFFTAG_IMAGELENGTH, &height);
    for (uint32_t y = 0; y < height; ++y) {
        rows.emplace_back(std::size_t(TIFFScanlineSize(t)));
        ASSERT_EQ(1, TIFFReadScanline(t, rows.back().data(), y, 0));
    }
    TIFFClose(t);
    // The black ink of one pixel, from a place in centimetres at 300 pixels an inch. Pixels are
    // four bytes, C, M, Y, K, so 1 cm across is pixel 118 and its black is byte 475 of the row;
    // 255 is full ink.
    auto black = [&](double xCm, double yCm) {
        const int x = int(xCm / 2.54 * 300), y = int(yCm / 2.54 * 300);
        return rows[std::size_t(y)][std::size_t(x) * 4 + 3];
    };
    for (int i = 0; i < 3; ++i) {
        int page = 0;
        double x, y, w, h;
        KvTestChartGeneratorGetPatchPlacement(g, i, &page, &x, &y, &w, &h, &status);
        // The mark covers the patch's corner and leaves its middle in the patch's own colour, so
        // each patch is sampled at both: 5% in from its edges and at its centre.
        const int corner = black(x + 0.05 * w, y + 0.05 * h), middle = black(x + w / 2, y + h / 2);
        switch (i) {
        case 0: EXPECT_EQ(255, corner); EXPECT_EQ(0, middle); break;   // a black mark on paper
        case 1: EXPECT_EQ(0, corner); EXPECT_EQ(255, middle); break;   // a white mark on black
        default: EXPECT_EQ(0, corner); EXPECT_EQ(0, middle); break;    // no mark
        }
    }
    // No marks at all again.
    KvChartGeneratorSetGamutWarning(g, nullptr, 0, &status);
    // A null pointer with a count of 0 is accepted, although a count of 23 was refused above.
    EXPECT_EQ(CX_SUCCESS, status);
    KvTestChartGeneratorRelease(g);
    std::remove(path.c_str());
}

TEST(ProofEngine, EmbeddingRefusesAProfileOfAnotherSpaceAndAFileThatIsNoTiff)
{
    Color white = color(KV_CS_CMYK, {0, 0, 0, 0});
    KvColorRef one = white.get();
    int status = -1;
    // A chart of a single CMYK patch is enough to give a CMYK TIFF, which an RGB profile does not
    // fit.
    KvTestChartGeneratorRef g = KvTestChartGeneratorCreate(&one, 1, &status);
    const std::string tif = tempPath("embed.tif");
    String file = string(tif);
    ASSERT_EQ(1, KvTestChartSaveBitmapFilesAs(g, file.get(), KV_CHART_FILE_TIFF, &status));
    KvTestChartGeneratorRelease(g);
    const std::string before = bytes(tif);

    // An RGB profile, written by the engine's own sRGB reference.
    const char* profiles = std::getenv("LUMEROC_PROFILES_DIR");
    // The environment variable, when set, takes precedence over the folder compiled in.
    const std::string rgb = std::string(profiles ? profiles : CORVEX_PROGRAM_PROFILES) + "/sRGB-Profile.icc";
    String rgbPath = string(rgb);
    // Input and output are the same file, so anything written before the refusal would show in the
    // byte comparison.
    KvImageEmbedProfile(file.get(), rgbPath.get(), file.get(), &status);
    EXPECT_EQ(CX_IMAGE_PROFILE_ERROR, status);
    EXPECT_EQ(before, bytes(tif));
    // A file that is no TIFF.
    const std::string text = tempPath("embed.txt");
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the engine opens it.
    std::ofstream(text) << "not an image";
    String textPath = string(text);
    KvImageEmbedProfile(textPath.get(), rgbPath.get(), textPath.get(), &status);
    EXPECT_EQ(CX_NOT_TIFF_FILE, status);
    EXPECT_EQ("not an image", bytes(text));
    std::remove(tif.c_str());
    std::remove(text.c_str());
}
