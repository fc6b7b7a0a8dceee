#include "RasterPage.h"

#include "Code128Reader.h"

#include <QFile>
#include <QFileInfo>

#include <tiffio.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <utility>

namespace virtuallab {

namespace {

struct TiffCloser
{
    void operator()(TIFF* t) const { TIFFClose(t); }
};

// libtiff reports through handlers that print to stderr; the reader reports through its result.
void quietHandler(const char*, const char*, va_list) {}

bool isPaper(const std::uint8_t* p, int channels)
{
    for (int c = 0; c < channels; ++c)
        if (p[c] != 0)
            return false;
    return true;
}

double median(std::vector<double> values)
{
    if (values.empty())
        return 0.0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

RasterPage::RasterPage(int width, int height, int channels, double dpi)
    : m_width(width), m_height(height), m_channels(channels), m_dpi(dpi),
      m_bytes(std::size_t(width) * std::size_t(height) * std::size_t(channels)), m_data(new std::uint8_t[m_bytes]())
{
}

RasterPage::RasterPage(int width, int height, int channels, double dpi, Unset)
    : m_width(width), m_height(height), m_channels(channels), m_dpi(dpi),
      m_bytes(std::size_t(width) * std::size_t(height) * std::size_t(channels)), m_data(new std::uint8_t[m_bytes])
{
}

RasterPage RasterPage::turnedClockwise() const
{
    RasterPage turned(m_height, m_width, m_channels, m_dpi, Unset{});
    for (int y = 0; y < turned.m_height; ++y)
        for (int x = 0; x < turned.m_width; ++x)
            std::memcpy(turned.pixel(x, y), pixel(y, m_height - 1 - x), std::size_t(m_channels));
    return turned;
}

RasterPage::RasterPage(const RasterPage& other)
    : m_width(other.m_width), m_height(other.m_height), m_channels(other.m_channels), m_dpi(other.m_dpi),
      m_bytes(other.m_bytes), m_data(new std::uint8_t[other.m_bytes])
{
    if (m_bytes > 0)
        std::memcpy(m_data.get(), other.m_data.get(), m_bytes);
}

RasterPage::RasterPage(RasterPage&& other) noexcept
    : m_width(other.m_width), m_height(other.m_height), m_channels(other.m_channels), m_dpi(other.m_dpi),
      m_bytes(std::exchange(other.m_bytes, 0)), m_data(std::move(other.m_data))
{
}

RasterPage& RasterPage::operator=(RasterPage&& other) noexcept
{
    m_width = other.m_width;
    m_height = other.m_height;
    m_channels = other.m_channels;
    m_dpi = other.m_dpi;
    m_bytes = std::exchange(other.m_bytes, 0);
    m_data = std::move(other.m_data);
    return *this;
}

RasterPage& RasterPage::operator=(const RasterPage& other)
{
    if (this != &other)
        *this = RasterPage(other);
    return *this;
}

// A file's contents in memory as libtiff reads a file.
struct RasterPage::TiffSource
{
    const QByteArray& data;
    toff_t at = 0;

    static tmsize_t read(thandle_t h, void* buffer, tmsize_t size)
    {
        auto* s = static_cast<TiffSource*>(h);
        const toff_t total = toff_t(s->data.size());
        const tmsize_t n = s->at >= total || size <= 0 ? 0 : tmsize_t(std::min<toff_t>(toff_t(size), total - s->at));
        if (n > 0)
            std::memcpy(buffer, s->data.constData() + s->at, std::size_t(n));
        s->at += toff_t(n);
        return n;
    }
    static tmsize_t write(thandle_t, void*, tmsize_t) { return -1; }
    static toff_t seek(thandle_t h, toff_t offset, int whence)
    {
        auto* s = static_cast<TiffSource*>(h);
        const toff_t base = whence == SEEK_CUR ? s->at : whence == SEEK_END ? toff_t(s->data.size()) : 0;
        s->at = base + offset;
        return s->at;
    }
    static int close(thandle_t) { return 0; }
    static toff_t size(thandle_t h) { return toff_t(static_cast<TiffSource*>(h)->data.size()); }
    static int map(thandle_t h, void** base, toff_t* size)
    {
        auto* s = static_cast<TiffSource*>(h);
        *base = const_cast<char*>(s->data.constData());
        *size = toff_t(s->data.size());
        return 1;
    }
    static void unmap(thandle_t, void*, toff_t) {}
};

std::unique_ptr<RasterPage> RasterPage::load(const QString& path, QString* error)
{
    const QFileInfo info(path);
    if (!info.isFile()) {
        *error = QStringLiteral("%1 is not a file").arg(path);
        return nullptr;
    }
    TIFFSetErrorHandler(quietHandler);
    TIFFSetWarningHandler(quietHandler);
    std::unique_ptr<TIFF, TiffCloser> tif(TIFFOpen(QFile::encodeName(path).constData(), "r"));
    if (!tif) {
        *error = QStringLiteral("%1 is not a TIFF file").arg(path);
        return nullptr;
    }
    return decode(tif.get(), path, info.size(), error);
}

std::unique_ptr<RasterPage> RasterPage::load(const QString& path, const QByteArray& contents, QString* error)
{
    TIFFSetErrorHandler(quietHandler);
    TIFFSetWarningHandler(quietHandler);
    TiffSource source{contents};
    std::unique_ptr<TIFF, TiffCloser> tif(TIFFClientOpen(QFile::encodeName(path).constData(), "r", &source,
                                                         TiffSource::read, TiffSource::write, TiffSource::seek,
                                                         TiffSource::close, TiffSource::size, TiffSource::map,
                                                         TiffSource::unmap));
    if (!tif) {
        *error = QStringLiteral("%1 is not a TIFF file").arg(path);
        return nullptr;
    }
    return decode(tif.get(), path, contents.size(), error);
}

std::unique_ptr<RasterPage> RasterPage::decode(struct tiff* file, const QString& path, qint64 fileSize, QString* error)
{
    TIFF* const tif = file;
    std::uint32_t width = 0, height = 0;
    std::uint16_t samples = 1, bits = 1, planar = PLANARCONFIG_CONTIG, photometric = 0, unit = RESUNIT_INCH;
    float xres = 0.0f;
    TIFFGetField(tif, TIFFTAG_IMAGEWIDTH, &width);
    TIFFGetField(tif, TIFFTAG_IMAGELENGTH, &height);
    TIFFGetFieldDefaulted(tif, TIFFTAG_SAMPLESPERPIXEL, &samples);
    TIFFGetFieldDefaulted(tif, TIFFTAG_BITSPERSAMPLE, &bits);
    TIFFGetFieldDefaulted(tif, TIFFTAG_PLANARCONFIG, &planar);
    TIFFGetField(tif, TIFFTAG_PHOTOMETRIC, &photometric);
    TIFFGetField(tif, TIFFTAG_XRESOLUTION, &xres);
    TIFFGetFieldDefaulted(tif, TIFFTAG_RESOLUTIONUNIT, &unit);
    if (width == 0 || height == 0 || width > std::uint32_t(kMaxSide) || height > std::uint32_t(kMaxSide)
        || std::int64_t(width) * height > kMaxPixels) {
        *error = QStringLiteral("%1: a sheet of %2 x %3 pixels is empty or too large").arg(path).arg(width).arg(height);
        return nullptr;
    }
    if ((bits != 8 && bits != 16) || samples < 1 || samples > kMaxChannels || (samples > 1 && planar != PLANARCONFIG_CONTIG)) {
        *error = QStringLiteral("%1: expected 1 to %2 interleaved 8- or 16-bit channels").arg(path).arg(kMaxChannels);
        return nullptr;
    }
    const bool invert = photometric == PHOTOMETRIC_MINISBLACK;   // a grey separation: black is solid ink
    if (!(photometric == PHOTOMETRIC_SEPARATED || photometric == PHOTOMETRIC_MINISWHITE || (invert && samples == 1))) {
        *error = QStringLiteral("%1: expected colorant coverages (a separated or grey image)").arg(path);
        return nullptr;
    }
    const double dpi = unit == RESUNIT_CENTIMETER ? xres * 2.54 : xres;
    if (!(dpi >= 10.0 && dpi <= 4800.0)) {
        *error = QStringLiteral("%1: the resolution must be 10 to 4800 pixels per inch").arg(path);
        return nullptr;
    }
    // No more pixels than the file's bytes can hold (LZW packs at most about 1:1000 for flat areas).
    const int bytesPerSample = bits / 8;
    const double bytesNeeded = double(width) * height * samples * bytesPerSample;
    if (bytesNeeded > double(fileSize) * 4096.0) {
        *error = QStringLiteral("%1: the file is too small for its %2 x %3 pixels").arg(path).arg(width).arg(height);
        return nullptr;
    }
    if (TIFFScanlineSize(tif) != tmsize_t(width) * samples * bytesPerSample) {
        *error = QStringLiteral("%1: unexpected scan line size").arg(path);
        return nullptr;
    }
    // Every row is read into the sheet below (or the sheet is dropped): nothing to clear first.
    std::unique_ptr<RasterPage> page(new RasterPage(int(width), int(height), int(samples), dpi, Unset()));
    std::vector<std::uint16_t> wide(bits == 16 ? std::size_t(width) * samples : 0);
    for (std::uint32_t y = 0; y < height; ++y) {
        std::uint8_t* row = page->pixel(0, int(y));
        if (TIFFReadScanline(tif, bits == 16 ? static_cast<void*>(wide.data()) : row, y, 0) < 0) {
            *error = QStringLiteral("%1: cannot read row %2").arg(path).arg(y);
            return nullptr;
        }
        for (std::size_t i = 0; i < wide.size(); ++i)
            row[i] = nearestLevel(wide[i]);
    }
    if (invert)
        for (std::size_t i = 0; i < page->m_bytes; ++i)
            page->m_data[i] = std::uint8_t(255 - page->m_data[i]);
    return page;
}

bool RasterPage::save(const QString& path, QString* error) const
{
    TIFFSetErrorHandler(quietHandler);
    TIFFSetWarningHandler(quietHandler);
    std::unique_ptr<TIFF, TiffCloser> tif(TIFFOpen(QFile::encodeName(path).constData(), "w"));
    if (!tif) {
        *error = QStringLiteral("cannot create %1").arg(path);
        return false;
    }
    TIFFSetField(tif.get(), TIFFTAG_IMAGEWIDTH, std::uint32_t(m_width));
    TIFFSetField(tif.get(), TIFFTAG_IMAGELENGTH, std::uint32_t(m_height));
    TIFFSetField(tif.get(), TIFFTAG_SAMPLESPERPIXEL, std::uint16_t(m_channels));
    TIFFSetField(tif.get(), TIFFTAG_BITSPERSAMPLE, std::uint16_t(8));
    TIFFSetField(tif.get(), TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tif.get(), TIFFTAG_PHOTOMETRIC, m_channels == 1 ? PHOTOMETRIC_MINISWHITE : PHOTOMETRIC_SEPARATED);
    if (m_channels > 4) {
        // The channels past the first four are extra inks, not alpha.
        TIFFSetField(tif.get(), TIFFTAG_INKSET, INKSET_MULTIINK);
        TIFFSetField(tif.get(), TIFFTAG_NUMBEROFINKS, std::uint16_t(m_channels));
    }
    TIFFSetField(tif.get(), TIFFTAG_COMPRESSION, COMPRESSION_LZW);
    TIFFSetField(tif.get(), TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH);
    TIFFSetField(tif.get(), TIFFTAG_XRESOLUTION, float(m_dpi));
    TIFFSetField(tif.get(), TIFFTAG_YRESOLUTION, float(m_dpi));
    TIFFSetField(tif.get(), TIFFTAG_ROWSPERSTRIP, TIFFDefaultStripSize(tif.get(), 0));
    for (int y = 0; y < m_height; ++y) {
        if (TIFFWriteScanline(tif.get(), const_cast<std::uint8_t*>(pixel(0, y)), std::uint32_t(y), 0) < 0) {
            *error = QStringLiteral("cannot write %1").arg(path);
            return false;
        }
    }
    if (!TIFFFlush(tif.get())) {
        *error = QStringLiteral("cannot write %1").arg(path);
        return false;
    }
    return true;
}

bool RasterPage::pixelAt(const QPointF& mm, int* x, int* y) const
{
    const double px = std::floor(mm.x() * m_dpi / 25.4);
    const double py = std::floor(mm.y() * m_dpi / 25.4);
    if (!(px >= 0.0 && py >= 0.0 && px < m_width && py < m_height))
        return false;
    *x = int(px);
    *y = int(py);
    return true;
}

std::vector<std::uint8_t> RasterPage::valuesAt(const QPointF& mm) const
{
    int x = 0, y = 0;
    if (!pixelAt(mm, &x, &y))
        return std::vector<std::uint8_t>(std::size_t(m_channels), 0);
    const std::uint8_t* p = pixel(x, y);
    return {p, p + m_channels};
}

std::vector<RasterPage::ValueCount> RasterPage::valuesInCircle(const QPointF& centreMm, double diameterMm) const
{
    const double scale = m_dpi / 25.4;
    const double cx = centreMm.x() * scale, cy = centreMm.y() * scale;
    const double r = std::max(0.5, diameterMm * scale / 2.0);
    // Each pixel's values packed into one number, the first colorant highest: sorted, the numbers
    // come in the order of the value lists (all of one length), as a map of the lists would keep
    // them, without a list made for every pixel read.
    constexpr int kPacked = 8;
    const bool packed = m_channels <= kPacked;
    auto pack = [&](const std::uint8_t* p) {
        std::uint64_t key = 0;
        for (int c = 0; c < m_channels; ++c)
            key = key << 8 | p[c];
        return key;
    };
    const std::vector<std::uint8_t> blank(std::size_t(m_channels), 0);
    std::vector<std::uint64_t> keys;
    std::map<std::vector<std::uint8_t>, int> counts;
    for (int y = int(std::floor(cy - r)); y <= int(std::ceil(cy + r)); ++y) {
        for (int x = int(std::floor(cx - r)); x <= int(std::ceil(cx + r)); ++x) {
            const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
            if (dx * dx + dy * dy > r * r)
                continue;
            const bool off = x < 0 || y < 0 || x >= m_width || y >= m_height;
            const std::uint8_t* p = off ? blank.data() : pixel(x, y);
            if (packed)
                keys.push_back(pack(p));
            else
                ++counts[std::vector<std::uint8_t>(p, p + m_channels)];
        }
    }
    std::vector<ValueCount> result;
    if (packed && !keys.empty()) {
        std::sort(keys.begin(), keys.end());
        for (std::size_t i = 0; i < keys.size();) {
            std::size_t j = i;
            while (j < keys.size() && keys[j] == keys[i])
                ++j;
            ValueCount v{std::vector<std::uint8_t>(std::size_t(m_channels)), int(j - i)};
            for (int c = m_channels - 1; c >= 0; --c)
                v.values[std::size_t(c)] = std::uint8_t(keys[i] >> (8 * (m_channels - 1 - c)));
            result.push_back(std::move(v));
            i = j;
        }
        return result;
    }
    if (counts.empty())   // an aperture smaller than a pixel still sees the pixel under it
        counts[valuesAt(centreMm)] = 1;
    for (auto& [values, count] : counts)
        result.push_back({values, count});
    return result;
}

RasterPage::Grid RasterPage::findPatches() const
{
    struct Rect
    {
        int x0, x1, y0, y1;   // inclusive
    };
    const int minSide = std::max(2, int(std::lround(kMinPatchMm * m_dpi / 25.4)));
    // Runs of one colour along each pixel row, grown downwards into rectangles while a run of the
    // same colour with about the same ends continues on the next row. A sheet printed from a
    // compressed picture holds a patch in colours a few levels apart, with its edges a pixel or
    // two off from row to row: "one colour" is within kNoise levels in every colorant of the
    // run's first pixel, near-paper counts as paper, and a rectangle keeps the columns every one
    // of its rows covers.
    constexpr int kNoise = 10;
    const int slack = std::max(1, int(std::lround(0.25 * m_dpi / 25.4)));
    auto alike = [&](const std::uint8_t* a, const std::uint8_t* b) {
        for (int c = 0; c < m_channels; ++c)
            if (std::abs(int(a[c]) - int(b[c])) > kNoise)
                return false;
        return true;
    };
    auto nearPaper = [&](const std::uint8_t* p) {
        for (int c = 0; c < m_channels; ++c)
            if (p[c] > kNoise)
                return false;
        return true;
    };
    struct Open
    {
        Rect rect;
        const std::uint8_t* colour;   // the first run's first pixel
        bool continued;
    };
    std::vector<Open> open;
    std::vector<Rect> found;
    auto close = [&](const Open& o) {
        if (o.rect.y1 - o.rect.y0 + 1 >= minSide && o.rect.x1 - o.rect.x0 + 1 >= minSide)
            found.push_back(o.rect);
    };
    // The row's runs that may be patches ([x, end)). A row equal byte for byte to the one above
    // has that row's runs: most rows of a sheet repeat the row above, and the scan is the cost.
    struct Run
    {
        int x, end;
    };
    std::vector<Run> runs;
    const std::size_t rowBytes = std::size_t(m_width) * std::size_t(m_channels);
    for (int y = 0; y < m_height; ++y) {
        std::vector<Open> next;
        for (Open& o : open)
            o.continued = false;
        if (y == 0 || std::memcmp(pixel(0, y), pixel(0, y - 1), rowBytes) != 0) {
            runs.clear();
            int x = 0;
            while (x < m_width) {
                const std::uint8_t* start = pixel(x, y);
                int end = x + 1;
                while (end < m_width && alike(pixel(end, y), start))
                    ++end;
                if (end - x >= minSide && !nearPaper(start))
                    runs.push_back({x, end});
                x = end;
            }
        }
        for (const Run& run : runs) {
            const int x = run.x, end = run.end;
            const std::uint8_t* start = pixel(x, y);
            Open* match = nullptr;
            for (Open& o : open)
                if (!o.continued && std::abs(o.rect.x0 - x) <= slack && std::abs(o.rect.x1 - (end - 1)) <= slack
                    && alike(o.colour, start)) {
                    match = &o;
                    break;
                }
            if (match) {
                match->continued = true;
                next.push_back({{std::max(match->rect.x0, x), std::min(match->rect.x1, end - 1), match->rect.y0, y},
                                match->colour, false});
            } else {
                next.push_back({{x, end - 1, y, y}, start, false});
            }
        }
        // A run that does not continue (or continues in another colour) ends its rectangle.
        for (const Open& o : open)
            if (!o.continued)
                close(o);
        open = std::move(next);
    }
    for (const Open& o : open)
        close(o);

    Grid grid;
    if (found.empty())
        return grid;
    const double mm = 25.4 / m_dpi;
    auto centreX = [&](const Rect& r) { return (r.x0 + r.x1 + 1) / 2.0 * mm; };
    auto centreY = [&](const Rect& r) { return (r.y0 + r.y1 + 1) / 2.0 * mm; };
    std::vector<double> widths, heights;
    for (const Rect& r : found) {
        widths.push_back((r.x1 - r.x0 + 1) * mm);
        heights.push_back((r.y1 - r.y0 + 1) * mm);
    }
    // Bars and blocks (a chart reader's start bar, a frame) are no patches: far wider or taller
    // than the patches are. Nor are the marks in line with a bar (its ends, the reader's markers).
    // A bar is one dark rectangle of one colour at least kMinBarMm long with no more than its two
    // marks in line: dark patches side by side are no bar, nor is a run of black patches among
    // the other patches of their row.
    const double typicalWidth = median(widths), typicalHeight = median(heights);
    auto inLine = [&](const Rect& a, const Rect& b) {
        return std::abs(a.y0 - b.y0) * mm < 1.5 && std::abs(a.y1 - b.y1) * mm < 1.5;
    };
    std::vector<Rect> bars;
    for (const Rect& r : found) {
        if ((r.x1 - r.x0 + 1) * mm < kMinBarMm || !isDark((r.x0 + r.x1) / 2, (r.y0 + r.y1) / 2))
            continue;
        int beside = 0;
        for (const Rect& other : found)
            beside += &other != &r && inLine(r, other);
        if (beside <= 2)
            bars.push_back(r);
    }
    auto inLineWithBar = [&](const Rect& r) {
        for (const Rect& bar : bars)
            if (inLine(r, bar))
                return true;
        return false;
    };
    // Patches of one colour side by side (or one above the other where rows touch) print as one
    // rectangle a whole number of patches wide (tall): split it into its patches. What is no such
    // multiple and far larger than a patch is no patch.
    auto multiple = [](double size, double typical) {
        const double k = std::round(size / typical);
        return k >= 1 && k <= 1000 && std::abs(size - k * typical) <= 0.2 * typical ? int(k) : 0;
    };
    std::vector<Rect> patches;
    for (const Rect& r : found) {
        const double w = (r.x1 - r.x0 + 1) * mm, h = (r.y1 - r.y0 + 1) * mm;
        if (inLineWithBar(r))
            continue;
        const int across = w > 1.5 * typicalWidth ? multiple(w, typicalWidth) : 1;
        const int down = h > 1.5 * typicalHeight ? multiple(h, typicalHeight) : 1;
        if (across == 0 || down == 0) {
            if (w > 3.0 * typicalWidth || h > 3.0 * typicalHeight)
                continue;
            patches.push_back(r);
            continue;
        }
        const int width = r.x1 - r.x0 + 1, height = r.y1 - r.y0 + 1;
        for (int i = 0; i < across; ++i)
            for (int j = 0; j < down; ++j)
                patches.push_back({r.x0 + width * i / across, r.x0 + width * (i + 1) / across - 1,
                                   r.y0 + height * j / down, r.y0 + height * (j + 1) / down - 1});
    }
    if (patches.empty())
        return grid;

    // Rows and columns: centres within half a patch of their line's mean; a gap of whole pitches
    // between two lines holds lines of bare-paper patches.
    auto lines = [](std::vector<double> centres, double tolerance, double minPitch) {
        std::sort(centres.begin(), centres.end());
        std::vector<double> sums;
        std::vector<int> counts;
        for (double c : centres) {
            if (sums.empty() || c - sums.back() / counts.back() > tolerance) {
                sums.push_back(c);
                counts.push_back(1);
            } else {
                sums.back() += c;
                ++counts.back();
            }
        }
        std::vector<double> means;
        for (std::size_t i = 0; i < sums.size(); ++i)
            means.push_back(sums[i] / counts[i]);
        std::vector<double> steps;
        for (std::size_t i = 1; i < means.size(); ++i)
            steps.push_back(means[i] - means[i - 1]);
        if (steps.empty())
            return std::make_pair(means, 0.0);
        // The pitch: the smallest step between lines at least most of a patch apart.
        double pitch = 0.0;
        for (double step : steps)
            if (step >= minPitch && (pitch == 0.0 || step < pitch))
                pitch = step;
        std::vector<double> filled{means.front()};
        for (std::size_t i = 1; i < means.size(); ++i) {
            const double gap = means[i] - means[i - 1];
            const int k = pitch > 0.0 ? int(std::lround(gap / pitch)) : 0;
            if (k >= 2 && k <= 1000 && std::abs(gap - k * pitch) <= 0.2 * pitch)
                for (int j = 1; j < k; ++j)
                    filled.push_back(means[i - 1] + gap * j / k);
            filled.push_back(means[i]);
        }
        return std::make_pair(filled, median(steps));
    };
    std::vector<double> xs, ys;
    for (const Rect& r : patches) {
        xs.push_back(centreX(r));
        ys.push_back(centreY(r));
    }
    const auto [columnX, pitchX] = lines(xs, typicalWidth / 2.0, 0.8 * typicalWidth);
    const auto [rowY, pitchY] = lines(ys, typicalHeight / 2.0, 0.8 * typicalHeight);
    auto nearest = [](const std::vector<double>& at, double v) {
        std::size_t best = 0;
        for (std::size_t i = 1; i < at.size(); ++i)
            if (std::abs(at[i] - v) < std::abs(at[best] - v))
                best = i;
        return best;
    };
    // The found patch of each cell (the largest where a mark splits one), else the cell's place.
    const std::size_t rows = rowY.size(), columns = columnX.size();
    std::vector<int> owner(rows * columns, -1);
    auto area = [](const Rect& r) { return (r.x1 - r.x0 + 1) * (r.y1 - r.y0 + 1); };
    for (std::size_t i = 0; i < patches.size(); ++i) {
        const std::size_t cell = nearest(rowY, centreY(patches[i])) * columns + nearest(columnX, centreX(patches[i]));
        if (owner[cell] < 0 || area(patches[i]) > area(patches[std::size_t(owner[cell])]))
            owner[cell] = int(i);
    }
    // A row ends at its last printed patch, but never before the row below does: the patches of a
    // chart fill its rows from the left, and a row holds as many as the rows below it or more.
    std::vector<int> length(rows, 0);
    for (std::size_t r = rows; r-- > 0;) {
        for (std::size_t c = 0; c < columns; ++c)
            if (owner[r * columns + c] >= 0)
                length[r] = int(c) + 1;
        if (r + 1 < rows)
            length[r] = std::max(length[r], length[r + 1]);
    }
    grid.rows = int(rows);
    grid.columns = int(columns);
    for (std::size_t r = 0; r < rows; ++r) {
        grid.rowLengths.push_back(length[r]);
        for (int c = 0; c < length[r]; ++c) {
            const int o = owner[r * columns + std::size_t(c)];
            grid.centres.push_back(o >= 0 ? QPointF(centreX(patches[std::size_t(o)]), centreY(patches[std::size_t(o)]))
                                          : QPointF(columnX[std::size_t(c)], rowY[r]));
        }
    }
    grid.pitchX = pitchX > 0.0 ? pitchX : typicalWidth;
    grid.pitchY = pitchY > 0.0 ? pitchY : typicalHeight;
    return grid;
}

std::vector<QPointF> RasterPage::stripSegments(const QPointF& a, const QPointF& b, double minLengthMm) const
{
    const QPointF d = b - a;
    const double length = std::hypot(d.x(), d.y());
    const double step = std::min(0.25, 25.4 / m_dpi / 2.0);
    const int steps = std::max(1, int(std::ceil(length / step)));
    struct Stretch
    {
        double from, to;
        std::vector<std::uint8_t> values;
    };
    std::vector<Stretch> stretches;
    for (int i = 0; i <= steps; ++i) {
        const double t = double(i) / steps;
        std::vector<std::uint8_t> values = valuesAt(a + d * t);
        if (stretches.empty() || stretches.back().values != values)
            stretches.push_back({t, t, std::move(values)});
        else
            stretches.back().to = t;
    }
    std::vector<QPointF> middles;
    std::vector<bool> paper;
    for (const Stretch& s : stretches) {
        if ((s.to - s.from) * length + step < minLengthMm)
            continue;
        middles.push_back(a + d * ((s.from + s.to) / 2.0));
        paper.push_back(isPaper(s.values.data(), m_channels));
    }
    std::size_t first = 0, last = middles.size();
    while (first < last && paper[first])
        ++first;
    while (last > first && paper[last - 1])
        --last;
    return {middles.begin() + std::ptrdiff_t(first), middles.begin() + std::ptrdiff_t(last)};
}

bool RasterPage::isDark(int x, int y) const
{
    const std::uint8_t* p = pixel(x, y);
    if (m_channels >= 4 && p[3] >= 128)
        return true;
    return m_channels >= 3 && p[0] >= 128 && p[1] >= 128 && p[2] >= 128;
}

std::vector<QRectF> RasterPage::darkBars(double minWidthMm, double minHeightMm) const
{
    const double scale = m_dpi / 25.4;
    const int minWidth = std::max(1, int(std::lround(minWidthMm * scale)));
    const int minHeight = std::max(1, int(std::lround(minHeightMm * scale)));
    struct Run
    {
        int y0, y1;
    };
    std::map<std::pair<int, int>, Run> open;
    std::vector<QRectF> bars;
    auto close = [&](const std::pair<int, int>& key, const Run& run) {
        if (run.y1 - run.y0 + 1 >= minHeight)
            bars.push_back(QRectF(key.first / scale, run.y0 / scale, (key.second - key.first + 1) / scale, (run.y1 - run.y0 + 1) / scale));
    };
    for (int y = 0; y <= m_height; ++y) {
        std::map<std::pair<int, int>, Run> next;
        for (int x = 0; y < m_height && x < m_width;) {
            if (!isDark(x, y)) {
                ++x;
                continue;
            }
            int end = x;
            while (end < m_width && isDark(end, y))
                ++end;
            if (end - x >= minWidth) {
                const std::pair<int, int> key{x, end - 1};
                const auto it = open.find(key);
                next[key] = {it != open.end() ? it->second.y0 : y, y};
            }
            x = end;
        }
        for (const auto& [key, run] : open)
            if (!next.count(key))
                close(key, run);
        open = std::move(next);
    }
    std::sort(bars.begin(), bars.end(), [](const QRectF& a, const QRectF& b) { return a.top() < b.top(); });
    return bars;
}

QString RasterPage::readBarcode(double topMm, double bottomMm) const
{
    const double scale = m_dpi / 25.4;
    const int from = std::clamp(int(topMm * scale), 0, m_height);
    const int to = std::clamp(int(bottomMm * scale), 0, m_height);
    for (int y = from; y < to; ++y) {
        std::vector<double> widths;
        bool dark = false;
        for (int x = 0; x < m_width; ++x) {
            const bool d = isDark(x, y);
            if (widths.empty() && !d)
                continue;   // the line starts with its first dark stretch
            if (widths.empty() || d != dark)
                widths.push_back(0.0);
            widths.back() += 1.0;
            dark = d;
        }
        const QString text = Code128Reader::read(widths);
        if (!text.isEmpty())
            return text;
    }
    return {};
}

} // namespace virtuallab
