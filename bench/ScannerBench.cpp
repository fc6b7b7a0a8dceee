// The scanner pages' two heavy steps on the lab's captures: the automatic crop of a 5000 x 4000
// 16-bit scan (four corner-picture searches, each reading the file) beside its baseline, the four
// reads of the file alone, and the pages' own one-read search of the four corners in that scan and
// in as large a scan at 200 ppi (wall and processor time), one picture in grey scans up to the
// largest the reader holds; and the extraction of a 12 x 22 target's 288 patches (264 and the grey
// ramp) from a 200 ppi scan beside its baseline, one plain pass over every pixel of that scan.
#include "BenchMain.h"
#include "ImagePatchesColorExtractor.h"
#include "ImageProcessor.h"

#include "CorvexCamera.h"
#include "LabPaths.h"
#include "TargetGenerator.h"
#include "VirtualLab.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>

using namespace virtuallab;

namespace {

struct Captures {
    QTemporaryDir dir;
    QString bigScan, scan, pictures, largestScan, pictures200;
    CaptureTruth bigTruth, truth, largestTruth;
    bool ok = false;
};

bool make(Captures& out)
{
    QString error;
    const std::unique_ptr<VirtualLab> lab = VirtualLab::load(LabPaths::labFile(), &error);
    std::optional<CaptureDevice> scanner = CaptureDevice::fromLabFile(LabPaths::labFile(), QStringLiteral("scanner"), &error);
    if (!lab || !scanner) {
        std::fprintf(stderr, "no lab: %s\n", qPrintable(error));
        return false;
    }
    const TargetLayout layout = TargetLayout::named(QStringLiteral("12x22"));
    const TargetGenerator generator(lab->printer(), *scanner);
    TargetGenerator::Options big;
    big.ppi = 600;
    big.rotation = 1.5;
    big.canvasWidth = 5000;
    big.canvasHeight = 4000;
    TargetGenerator::Options normal;
    normal.rotation = 1.5;
    out.bigScan = out.dir.filePath(QStringLiteral("big.tif"));
    out.scan = out.dir.filePath(QStringLiteral("scan.tif"));
    out.pictures = out.dir.filePath(QStringLiteral("IT8"));
    // As large a 16-bit scan at the resolution of the pictures beside the program (200 ppi): the
    // pattern's coarsest level is finer there, so a search looks at the most places.
    TargetGenerator::Options largest;
    largest.rotation = 1.5;
    largest.canvasWidth = 5000;
    largest.canvasHeight = 4000;
    out.largestScan = out.dir.filePath(QStringLiteral("largest.tif"));
    out.pictures200 = out.dir.filePath(QStringLiteral("IT8-200"));
    const bool ok = generator.capture(layout, big, out.bigScan, out.bigTruth, &error)
                 && generator.capture(layout, normal, out.scan, out.truth, &error)
                 && generator.capture(layout, largest, out.largestScan, out.largestTruth, &error)
                 && generator.writeCornerTemplates(layout, 600, out.pictures, QString(), &error)
                 && generator.writeCornerTemplates(layout, 200, out.pictures200, QString(), &error);
    if (!ok)
        std::fprintf(stderr, "no captures: %s\n", qPrintable(error));
    return ok;
}

Captures& captures()
{
    static Captures c;
    static const bool made = (c.ok = make(c));
    (void)made;
    return c;
}

// The captures a benchmark runs on; null, the benchmark skipped, when they could not be made.
const Captures* capturesFor(benchmark::State& state)
{
    Captures& c = captures();
    if (!c.ok) {
        state.SkipWithError("no captures");
        return nullptr;
    }
    return &c;
}

const char* const kCorners[4] = {"top-left.png", "top-right.png", "bottom-left.png", "bottom-right.png"};

void BM_AutoCrop5000x4000(benchmark::State& state)
{
    const Captures* made = capturesFor(state);
    if (!made)
        return;
    const Captures& c = *made;
    int status = 0;
    KvUniStringRef image = KvUniStringCreateWithUTF8(c.bigScan.toUtf8().constData(), &status);
    KvUniStringRef pictures[4];
    for (int k = 0; k < 4; ++k)
        pictures[k] = KvUniStringCreateWithUTF8(QDir(c.pictures).filePath(QLatin1String(kCorners[k])).toUtf8().constData(),
                                                &status);
    for (auto _ : state) {
        for (KvUniStringRef picture : pictures) {
            int error = -1;
            KvCoordinatesRef found = KvPatternRecognitionAutoCropping(image, picture, &error);
            if (error != 0)
                state.SkipWithError("a corner was not found");
            KvCoordinatesRelease(found);
        }
    }
    for (KvUniStringRef picture : pictures)
        KvUniStringRelease(picture);
    KvUniStringRelease(image);
}
BENCHMARK(BM_AutoCrop5000x4000)->Unit(benchmark::kMillisecond)->Iterations(2);

// The scanner pages' own call: the four corner pictures searched for in one read of the scan (the
// scan and the folder of pictures are the captures' members named).
void autoCropEach(benchmark::State& state, QString Captures::*scan, QString Captures::*pictures)
{
    const Captures* made = capturesFor(state);
    if (!made)
        return;
    int status = 0;
    KvUniStringRef image = KvUniStringCreateWithUTF8((made->*scan).toUtf8().constData(), &status);
    KvUniStringRef refs[4];
    for (int k = 0; k < 4; ++k)
        refs[k] = KvUniStringCreateWithUTF8(QDir(made->*pictures).filePath(QLatin1String(kCorners[k])).toUtf8().constData(),
                                            &status);
    for (auto _ : state) {
        KvCoordinatesRef found[4];
        int errors[4];
        KvPatternRecognitionAutoCroppingEach(image, refs, 4, found, errors);
        for (int k = 0; k < 4; ++k) {
            if (errors[k] != 0)
                state.SkipWithError("a corner was not found");
            KvCoordinatesRelease(found[k]);
        }
    }
    for (KvUniStringRef ref : refs)
        KvUniStringRelease(ref);
    KvUniStringRelease(image);
}

void BM_AutoCropEach5000x4000(benchmark::State& state)
{
    autoCropEach(state, &Captures::bigScan, &Captures::pictures);
}
BENCHMARK(BM_AutoCropEach5000x4000)->Unit(benchmark::kMillisecond)->Iterations(2)->MeasureProcessCPUTime()->UseRealTime();

void BM_AutoCropEach5000x4000At200ppi(benchmark::State& state)
{
    autoCropEach(state, &Captures::largestScan, &Captures::pictures200);
}
BENCHMARK(BM_AutoCropEach5000x4000At200ppi)->Unit(benchmark::kMillisecond)->Iterations(2)->MeasureProcessCPUTime()->UseRealTime();

// One picture searched for in a grey scan of a side of state.range(0) pixels (to the largest the
// scan reader holds): a 64-pixel checkerboard in a ground of the same grey levels.
void BM_AutoCropGreyScan(benchmark::State& state)
{
    const int side = int(state.range(0));
    QTemporaryDir dir;
    const QString scanPath = dir.filePath(QStringLiteral("grey.tif")), picturePath = dir.filePath(QStringLiteral("p.png"));
    {
        int status = 0;
        KvScanImageRef scan = KvScanImageCreate(side, side, 16, &status);
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x) {
                const unsigned short v = (unsigned short)(((x * 37 + y * 101) % 256) * 257);
                const unsigned short px[3] = {v, v, v};
                KvScanImageSetPixel(scan, x, y, px);
            }
        const bool written = KvScanImageWrite(scan, scanPath.toUtf8().constData());
        KvScanImageRelease(scan);
        QImage picture(64, 64, QImage::Format_Grayscale8);
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x)
                picture.setPixel(x, y, ((x / 8 + y / 8) % 2) ? qRgb(230, 230, 230) : qRgb(20, 20, 20));
        if (!written || !picture.save(picturePath)) {
            state.SkipWithError("no scan");
            return;
        }
    }
    int status = 0;
    KvUniStringRef image = KvUniStringCreateWithUTF8(scanPath.toUtf8().constData(), &status);
    KvUniStringRef picture = KvUniStringCreateWithUTF8(picturePath.toUtf8().constData(), &status);
    for (auto _ : state) {
        int error = -1;
        KvCoordinatesRelease(KvPatternRecognitionAutoCropping(image, picture, &error));
        if (error == KV_CAMERA_UNREADABLE)
            state.SkipWithError("the scan was not read");
    }
    KvUniStringRelease(picture);
    KvUniStringRelease(image);
}
BENCHMARK(BM_AutoCropGreyScan)->Arg(2360)->Arg(4720)->Unit(benchmark::kMillisecond)->Iterations(2)->MeasureProcessCPUTime()->UseRealTime();

void BM_ReadScanFourTimes5000x4000(benchmark::State& state)
{
    const Captures* made = capturesFor(state);
    if (!made)
        return;
    const Captures& c = *made;
    for (auto _ : state)
        for (int k = 0; k < 4; ++k) {
            int error = -1;
            KvScanImageRef image = KvScanImageOpen(c.bigScan.toUtf8().constData(), &error);
            benchmark::DoNotOptimize(image);
            KvScanImageRelease(image);
        }
}
BENCHMARK(BM_ReadScanFourTimes5000x4000)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_Extract288Patches(benchmark::State& state)
{
    const Captures* made = capturesFor(state);
    if (!made)
        return;
    const Captures& c = *made;
    ImageProcessor image(c.scan);
    auto point = [&](int k) { return QPoint(int(c.truth.crop[std::size_t(k)].x()), int(c.truth.crop[std::size_t(k)].y())); };
    const QPoint tl = point(0), tr = point(1), bl = point(2), br = point(3);
    const QPoint a(bl.x() - 45, bl.y()), b(br.x() + 45, br.y());
    for (auto _ : state) {
        QList<QColor> colours = ImagePatchesColorExtractor::instance()->extractPatchColors(12, 22, tl, tr, bl, br, &image);
        colours += ImagePatchesColorExtractor::instance()->extractPatchColors(1, 24, a, b, a + QPoint(0, 120),
                                                                             b + QPoint(0, 120), &image);
        if (colours.size() != 288)
            state.SkipWithError("extraction failed");
        benchmark::DoNotOptimize(colours);
    }
}
BENCHMARK(BM_Extract288Patches)->Unit(benchmark::kMillisecond);

void BM_ReadEveryPixelOnce(benchmark::State& state)
{
    const Captures* made = capturesFor(state);
    if (!made)
        return;
    const Captures& c = *made;
    ImageProcessor image(c.scan);
    for (auto _ : state) {
        double sum = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                double r, g, b;
                image.pixelColor(x, y, r, g, b);
                sum += r + g + b;
            }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_ReadEveryPixelOnce)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return runBenchmarksInCoreApp(argc, argv);
}
