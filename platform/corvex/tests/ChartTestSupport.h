// Helpers of the chart generator's tests: generators from plain values, outside tools, and the rasters
// those tools make of our files.
#pragma once

#include "CorvexChart.h"
#include "EngineTestSupport.h"
#include "TiffPixels.h"

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace charttest {

using Generator = corvextest::Owned<KvTestChartGenerator, KvTestChartGeneratorRelease>;

inline Generator generator(int space, const std::vector<std::vector<double>>& values)
{
    std::vector<corvextest::Color> colors;
    std::vector<KvColorRef> refs;
    for (const auto& v : values) {
        colors.push_back(corvextest::color(space, v));
        refs.push_back(colors.back().get());
    }
    int status = -1;
    Generator g(KvTestChartGeneratorCreate(refs.data(), int(refs.size()), &status));
    EXPECT_EQ(CX_SUCCESS, status) << KvStatusName(status);
    return g;
}

// count colours of channels values each on the 8-bit levels a chart holds (RGB 0-255, inks k x 100 / 255
// percent), pseudo-random, so that neighbours differ.
inline std::vector<std::vector<double>> spreadValues(int count, int channels, bool rgb)
{
    std::vector<std::vector<double>> values;
    std::uint32_t state = 12345;
    for (int i = 0; i < count; ++i) {
        std::vector<double> v;
        for (int c = 0; c < channels; ++c) {
            state = state * 1103515245u + 12345u;
            const double level = double((state >> 8) % 256u);
            v.push_back(rgb ? level : level * 100.0 / 255.0);
        }
        values.push_back(v);
    }
    return values;
}

// The chart's 8-bit value of a channel.
inline int byteOf(double value, bool rgb)
{
    return int(std::lround(std::min(255.0, std::max(0.0, rgb ? value : value * 2.55))));
}

struct Placement {
    int page = 0;
    double x = 0, y = 0, w = 0, h = 0; // cm
};

inline Placement placement(KvTestChartGeneratorRef g, int index)
{
    Placement p;
    int status = -1;
    KvTestChartGeneratorGetPatchPlacement(g, index, &p.page, &p.x, &p.y, &p.w, &p.h, &status);
    EXPECT_EQ(CX_SUCCESS, status) << KvStatusName(status);
    return p;
}

inline int intOf(int (*get)(KvTestChartGeneratorRef, int*), KvTestChartGeneratorRef g)
{
    int status = -1;
    const int value = get(g, &status);
    EXPECT_EQ(CX_SUCCESS, status) << KvStatusName(status);
    return value;
}

inline double doubleOf(double (*get)(KvTestChartGeneratorRef, int*), KvTestChartGeneratorRef g)
{
    int status = -1;
    const double value = get(g, &status);
    EXPECT_EQ(CX_SUCCESS, status) << KvStatusName(status);
    return value;
}

// Runs a program; true when it ran and ended with 0. Its error output goes to *errors.
inline bool run(const QString& program, const QStringList& arguments, QByteArray* output = nullptr,
                QByteArray* errors = nullptr)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForStarted(10000) || !process.waitForFinished(120000))
        return false;
    if (output)
        *output = process.readAllStandardOutput();
    if (errors)
        *errors = process.readAllStandardError();
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

// A raster with its size in pixels and its resolution; channels bytes a pixel, rows top first.
struct Image {
    int width = 0, height = 0, channels = 0;
    double dpi = 0;
    std::vector<std::uint8_t> data;

    const std::uint8_t* at(double xCm, double yCm) const
    {
        const int x = int(xCm / 2.54 * dpi), y = int(yCm / 2.54 * dpi);
        if (x < 0 || y < 0 || x >= width || y >= height)
            return nullptr;
        return data.data() + (std::size_t(y) * std::size_t(width) + std::size_t(x)) * std::size_t(channels);
    }
};

// A TIFF page read with libtiff (contiguous 8-bit samples); empty on failure.
inline Image readTiff(const std::string& path, int* photometric = nullptr, float* resolution = nullptr)
{
    Image image;
    lumeroc::test::TiffPixels page;
    const bool read = lumeroc::test::readTiffPixels(path, &page);
    if (photometric)
        *photometric = page.photometric;
    if (resolution)
        *resolution = page.dpi;
    if (read) {
        image.width = page.width;
        image.height = page.height;
        image.channels = page.channels;
        image.dpi = page.dpi;
        image.data = std::move(page.data);
    }
    return image;
}

// A raw raster of gs's bit devices (8 bits a component) or a binary PPM of pdftoppm.
inline Image rawImage(const QByteArray& bytes, int width, int height, int channels, double dpi)
{
    Image image;
    if (bytes.size() != qsizetype(width) * height * channels)
        return image;
    image.width = width;
    image.height = height;
    image.channels = channels;
    image.dpi = dpi;
    image.data.assign(bytes.begin(), bytes.end());
    return image;
}

inline Image readPpm(const QByteArray& file, double dpi)
{
    // "P6\n<w> <h>\n255\n" then the pixels.
    const QList<QByteArray> head = file.left(64).split('\n');
    if (head.size() < 3 || head[0] != "P6")
        return Image();
    const QList<QByteArray> size = head[1].split(' ');
    const int offset = head[0].size() + head[1].size() + head[2].size() + 3;
    return rawImage(file.mid(offset), size.value(0).toInt(), size.value(1).toInt(), 3, dpi);
}

} // namespace charttest
