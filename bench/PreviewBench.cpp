// Speed of the image preview transform beside Little CMS called directly, on the same 4000 x 3000
// RGB picture: sRGB shown on a wide-gamut display as a soft proof of the CMYK proof press (the
// profile of lumeroc/enginebridge/tests/data), and the plain sRGB-to-display preview. Pixels per
// second of each pair are comparable directly; the bridge should stay at 0.8x of Little CMS or above.
// Run it on one core: taskset -c 2 bin/bench_preview
#include "ImagePreviewTransform.h"

#include <lcms2.h>

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <random>

namespace {

// Both benchmarks draw on one Setup, built on first use and kept until exit: two RGB profiles
// written to a temporary directory, the path of a CMYK proof profile, and one noisy picture. Each
// names or opens its profiles before the timed loop, so an iteration covers converting the whole
// picture into a new image. Both count pixels as items, 12,000,000 per iteration, which gives
// rates of the same unit.
constexpr int kWidth = 4000;
constexpr int kHeight = 3000;

struct Setup {
    QTemporaryDir dir;
    QString srgb, display, proof;
    QImage picture;

    Setup()
    {
        srgb = dir.filePath("sRGB.icc");
        display = dir.filePath("WideDisplay.icc");
        // PREVIEW_BENCH_DATA has to be defined by the build as a string literal, because it is
        // joined to the file name at compile time.
        proof = QStringLiteral(PREVIEW_BENCH_DATA "/proof-cmyk.icc");
        cmsHPROFILE s = cmsCreate_sRGBProfile();
        cmsSaveProfileToFile(s, QFile::encodeName(srgb).constData());
        cmsCloseProfile(s);
        cmsCIExyY d65;
        cmsWhitePointFromTemp(&d65, 6504);
        const cmsCIExyYTRIPLE rec2020 = {{0.708, 0.292, 1}, {0.170, 0.797, 1}, {0.131, 0.046, 1}};
        cmsToneCurve* curve = cmsBuildGamma(nullptr, 2.2);
        // All three channels share one curve, so it is freed once; freeing each array entry would
        // release it three times.
        cmsToneCurve* curves[3] = {curve, curve, curve};
        cmsHPROFILE d = cmsCreateRGBProfile(&d65, &rec2020, curves);
        cmsSaveProfileToFile(d, QFile::encodeName(display).constData());
        cmsCloseProfile(d);
        cmsFreeToneCurve(curve);

        picture = QImage(kWidth, kHeight, QImage::Format_RGB32);
        std::mt19937 random(4000);
        std::uniform_int_distribution<int> noise(-12, 12);
        for (int y = 0; y < kHeight; ++y) {
            QRgb* row = reinterpret_cast<QRgb*>(picture.scanLine(y));
            // Red rises with x and green with y, each shifted by up to 12 and clamped: the left
            // edge could reach -12 and the right 254 + 12 = 266. Blue stays between 128 - 96 = 32
            // and 128 + 96 = 224.
            for (int x = 0; x < kWidth; ++x)
                row[x] = qRgb(qBound(0, 255 * x / kWidth + noise(random), 255), qBound(0, 255 * y / kHeight + noise(random), 255),
                              qBound(0, 128 + noise(random) * 8, 255));
        }
    }
};

Setup& setup()
{
    static Setup s;
    return s;
}

void BM_Preview_Bridge(benchmark::State& state, bool proofed)
{
    Setup& s = setup();
    ImagePreviewTransform preview;
    if (!preview.setProfiles(s.srgb, s.display, proofed ? s.proof : QString())) {
        state.SkipWithError("no transform");
        return;
    }
    for (auto _ : state) {
        QImage shown = preview.apply(s.picture);
        benchmark::DoNotOptimize(shown.constBits());
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t(kWidth) * kHeight);
}

void BM_Preview_Lcms2(benchmark::State& state, bool proofed)
{
    Setup& s = setup();
    cmsHPROFILE in = cmsOpenProfileFromFile(QFile::encodeName(s.srgb).constData(), "r");
    cmsHPROFILE out = cmsOpenProfileFromFile(QFile::encodeName(s.display).constData(), "r");
    cmsHPROFILE proof = proofed ? cmsOpenProfileFromFile(QFile::encodeName(s.proof).constData(), "r") : nullptr;
    // BGRA is the byte order of a Format_RGB32 pixel on a little-endian machine. Copying alpha
    // fills the fourth byte, which the transform would otherwise leave unwritten in the
    // uninitialised output image.
    cmsHTRANSFORM t = proof ? cmsCreateProofingTransform(in, TYPE_BGRA_8, out, TYPE_BGRA_8, proof, 0, 1,
                                                         cmsFLAGS_SOFTPROOFING | cmsFLAGS_COPY_ALPHA)
                            : cmsCreateTransform(in, TYPE_BGRA_8, out, TYPE_BGRA_8, 0, cmsFLAGS_COPY_ALPHA);
    for (auto _ : state) {
        QImage shown(kWidth, kHeight, QImage::Format_RGB32);
        // Strides are in bytes, 4000 * 4 = 16000 per row here; the two plane strides are zero
        // because the pixels are interleaved.
        cmsDoTransformLineStride(t, s.picture.constBits(), shown.bits(), kWidth, kHeight,
                                 cmsUInt32Number(s.picture.bytesPerLine()), cmsUInt32Number(shown.bytesPerLine()), 0, 0);
        benchmark::DoNotOptimize(shown.constBits());
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t(kWidth) * kHeight);
    cmsDeleteTransform(t);
    // The proof handle is null for the plain display case.
    for (cmsHPROFILE h : {in, out, proof})
        if (h)
            cmsCloseProfile(h);
}

BENCHMARK_CAPTURE(BM_Preview_Lcms2, SoftProof, true)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_Preview_Bridge, SoftProof, true)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_Preview_Lcms2, Display, false)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_Preview_Bridge, Display, false)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
