/*
 * Writes a chart to disk as TIFF, PDF or EPS, one file per page. saveChart checks its arguments
 * before it creates anything, builds a page's complete bytes in memory and hands them to
 * PendingFiles, which renames the temporaries over their destinations once the last page is
 * written. TIFF pages are rasterised and encoded by libtiff into a TiffBuffer. PDF and EPS pages
 * share VectorPage, which turns the generator's shapes, in millimetres with y downwards, into
 * points with y upwards. Failures are thrown, and the destructor of PendingFiles then removes the
 * temporaries that are left.
 */
#include "ChartFiles.h"

#include "ChartRaster.h"
#include "EngineObjects.h"
#include "SaveFile.h"
#include "tiff/TiffFiles.h"

#include <tiffio.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <unistd.h>

namespace corvex {
namespace chart {

namespace {

// An A4 sheet of 210 x 297 mm becomes 2480 x 3508 pixels at this resolution.
constexpr int kTiffDpi = 300;
constexpr double kPointsPerMm = 72.0 / 25.4;

// A number with a fixed count of decimals, independent of the process locale.
std::string fixed(double value, int decimals)
{
    long long scale = 1;
    for (int i = 0; i < decimals; ++i)
        scale *= 10;
    // Rounding the scaled value first lets a carry reach the whole part: 0.9996 with three
    // decimals gives 1000 and prints as 1.000.
    const long long n = std::llround(value * double(scale));
    const long long magnitude = n < 0 ? -n : n;
    // The sign is taken from the rounded number, so -0.25 keeps its minus although its whole part
    // is 0, while -0.0001 with three decimals prints as 0.000.
    std::string out = n < 0 ? "-" : "";
    out += std::to_string(magnitude / scale);
    if (decimals > 0) {
        std::string fraction = std::to_string(magnitude % scale);
        // The remainder has lost its leading zeros and is padded back: 1.05 with three decimals
        // leaves 50, written as 050.
        out += '.' + std::string(std::size_t(decimals) - fraction.size(), '0') + fraction;
    }
    return out;
}

std::string points(double mm)
{
    return fixed(mm * kPointsPerMm, 3);
}

// The colour operands of patch index: each channel 0-1 with six decimals.
std::string operands(const KvTestChartGenerator& generator, int index)
{
    const double* v = generator.values.data() + std::size_t(index) * std::size_t(generator.channels);
    const double full = generator.space == KV_CS_RGB ? 255.0 : 100.0;
    std::string out;
    for (int c = 0; c < generator.channels; ++c) {
        // Clamping keeps the operand in range when a value lies outside its scale; an RGB value of
        // 51 gives 0.200000.
        out += fixed(std::min(1.0, std::max(0.0, v[c] / full)), 6);
        out += ' ';
    }
    return out;
}

// A comment line's text: printable ASCII only.
std::string commentText(const std::u16string& text)
{
    // Line breaks turn into '?' as well, so a chart name cannot end the comment line and have its
    // rest read as PostScript.
    std::string out;
    for (char16_t c : text)
        out += c >= 32 && c <= 126 ? char(c) : '?';
    return out;
}

// A TIFF as libtiff writes it, into memory: the file's bytes grow as libtiff writes and seeks past
// their end, so that a page is encoded whole before any of it goes to a disk.
struct TiffBuffer
{
    std::string bytes;
    std::size_t position = 0;

    static tmsize_t read(thandle_t h, void* data, tmsize_t count)
    {
        auto* b = static_cast<TiffBuffer*>(h);
        // A seek may have left position past the end, where the subtraction below would wrap
        // around.
        if (count <= 0 || b->position >= b->bytes.size())
            return 0;
        const std::size_t n = std::min(std::size_t(count), b->bytes.size() - b->position);
        std::memcpy(data, b->bytes.data() + b->position, n);
        b->position += n;
        return tmsize_t(n);
    }
    static tmsize_t write(thandle_t h, void* data, tmsize_t count)
    {
        auto* b = static_cast<TiffBuffer*>(h);
        if (count <= 0)
            return 0;
        // The buffer only grows: a write in the middle overwrites and keeps the tail, and a gap
        // left by a seek past the end is filled with zero bytes.
        if (b->bytes.size() < b->position + std::size_t(count))
            b->bytes.resize(b->position + std::size_t(count));
        std::memcpy(&b->bytes[b->position], data, std::size_t(count));
        b->position += std::size_t(count);
        return count;
    }
    static toff_t seek(thandle_t h, toff_t offset, int whence)
    {
        auto* b = static_cast<TiffBuffer*>(h);
        const std::size_t from = whence == SEEK_CUR ? b->position : whence == SEEK_END ? b->bytes.size() : 0;
        // A negative offset arrives as a huge unsigned number and the wrapping sum brings it back:
        // position 100 with offset -20 gives 80.
        b->position = from + std::size_t(offset);
        return toff_t(b->position);
    }
    static int close(thandle_t) { return 0; }
    static toff_t size(thandle_t h) { return toff_t(static_cast<TiffBuffer*>(h)->bytes.size()); }
    static int map(thandle_t, void**, toff_t*) { return 0; }
    static void unmap(thandle_t, void*, toff_t) {}
};

std::string tiffPage(const KvTestChartGenerator& generator, int page)
{
    const Layout& layout = generator.layout();
    Raster raster;
    raster.width = int(std::lround(layout.pageWidth / 25.4 * kTiffDpi));
    raster.height = int(std::lround(layout.pageHeight / 25.4 * kTiffDpi));
    // Every space other than RGB is drawn with four channels; saveChart refuses extra inks for
    // TIFF before it gets here.
    raster.channels = generator.space == KV_CS_RGB ? 3 : 4;
    raster.data.resize(std::size_t(raster.width) * std::size_t(raster.height) * std::size_t(raster.channels));
    drawPage(generator, page, raster, false);

    TiffBuffer buffer;
    {
        // The inner block ends the handle's life before the bytes are moved out, because closing a
        // TIFF may still write to the buffer.
        TiffHandle tiff(TIFFClientOpen("chart page", "w", &buffer, &TiffBuffer::read, &TiffBuffer::write,
                                       &TiffBuffer::seek, &TiffBuffer::close, &TiffBuffer::size, &TiffBuffer::map,
                                       &TiffBuffer::unmap));
        if (!tiff)
            fail(CX_FILE_WRITE_ERROR, "libtiff cannot make a TIFF image of the chart page");
        TIFF* t = tiff.get();
        TIFFSetField(t, TIFFTAG_IMAGEWIDTH, std::uint32_t(raster.width));
        TIFFSetField(t, TIFFTAG_IMAGELENGTH, std::uint32_t(raster.height));
        TIFFSetField(t, TIFFTAG_BITSPERSAMPLE, 8);
        TIFFSetField(t, TIFFTAG_SAMPLESPERPIXEL, raster.channels);
        TIFFSetField(t, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
        if (raster.channels == 4) {
            TIFFSetField(t, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_SEPARATED);
            TIFFSetField(t, TIFFTAG_INKSET, INKSET_CMYK);
        } else {
            TIFFSetField(t, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
        }
        TIFFSetField(t, TIFFTAG_COMPRESSION, generator.settings.lzw ? COMPRESSION_LZW : COMPRESSION_NONE);
        TIFFSetField(t, TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT);
        TIFFSetField(t, TIFFTAG_XRESOLUTION, float(kTiffDpi));
        TIFFSetField(t, TIFFTAG_YRESOLUTION, float(kTiffDpi));
        TIFFSetField(t, TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH);
        // libtiff derives the default strip size from the width, sample and compression tags, so
        // this comes after them.
        TIFFSetField(t, TIFFTAG_ROWSPERSTRIP, TIFFDefaultStripSize(t, 0));
        const std::size_t stride = std::size_t(raster.width) * std::size_t(raster.channels);
        for (int y = 0; y < raster.height; ++y) {
            if (TIFFWriteScanline(t, raster.data.data() + std::size_t(y) * stride, std::uint32_t(y), 0) < 0)
                fail(CX_FILE_WRITE_ERROR, "libtiff cannot write row " + std::to_string(y) + " of the chart page");
        }
        // Flushing here writes the last strip and the directory while an error can still be
        // reported; TIFFClose returns no result.
        if (!TIFFFlush(t))
            fail(CX_FILE_WRITE_ERROR, "libtiff cannot finish the TIFF image of the chart page");
    }
    return std::move(buffer.bytes);
}

// The drawing of one page in PDF or PostScript operators: y upwards from the page's lower edge.
class VectorPage
{
public:
    VectorPage(const KvTestChartGenerator& generator, bool postScript) : m_g(generator), m_ps(postScript) {}

    // Paints in the order patches, white marks, black shapes, text, since later paint covers
    // earlier. A colour stays set until the next colour operator, so white and black are set once
    // for their whole group.
    std::string draw(int page)
    {
        const Layout& layout = m_g.layout();
        std::string out;
        const std::vector<Shape> shapes = m_g.pageShapes(page);
        for (const Shape& s : shapes) {
            if (s.kind != ShapeKind::Patch)
                continue;
            // In a DeviceN page setcolor relies on the colour space that epsPage set; the patches
            // must come before white() and black(), whose setcmykcolor switches the space to
            // DeviceCMYK.
            out += operands(m_g, s.patch) + colourOperator() + '\n';
            out += rect(s.rect, layout.pageHeight);
        }
        bool anyWhite = false;
        for (const Shape& s : shapes)
            anyWhite = anyWhite || s.kind == ShapeKind::White;
        if (anyWhite) {
            out += white();
            for (const Shape& s : shapes) {
                if (s.kind == ShapeKind::White)
                    out += rect(s.rect, layout.pageHeight);
            }
        }
        // Written even when the page has no black shape, because the text below is painted in it.
        out += black();
        for (const Shape& s : shapes) {
            if (s.kind == ShapeKind::Black)
                out += rect(s.rect, layout.pageHeight);
        }
        for (const Shape& s : shapes) {
            if (s.kind != ShapeKind::Text)
                continue;
            const std::string size = fixed(s.size * kPointsPerMm, 2);
            // The baseline is measured from the top edge: on a 297 mm page a baseline at 14 mm
            // lies 283 mm up, at 802.205 points.
            const std::string x = points(s.x), y = points(layout.pageHeight - s.baseline);
            if (m_ps)
                out += "/ChartFont findfont " + size + " scalefont setfont " + x + ' ' + y + " moveto "
                    + postScriptString(s.text) + " show\n";
            else
                out += "BT /F1 " + size + " Tf " + x + ' ' + y + " Td " + postScriptString(s.text) + " Tj ET\n";
        }
        return out;
    }

private:
    std::string colourOperator() const
    {
        if (m_g.space == KV_CS_RGB)
            return m_ps ? "setrgbcolor" : "rg";
        if (m_g.space == KV_CS_CMYK)
            return m_ps ? "setcmykcolor" : "k";
        return "setcolor"; // DeviceN, PostScript only
    }

    std::string black() const
    {
        if (m_g.space == KV_CS_RGB)
            return m_ps ? "0 0 0 setrgbcolor\n" : "0 0 0 rg\n";
        return m_ps ? "0 0 0 1 setcmykcolor\n" : "0 0 0 1 k\n";
    }

    std::string white() const
    {
        if (m_g.space == KV_CS_RGB)
            return m_ps ? "1 1 1 setrgbcolor\n" : "1 1 1 rg\n";
        return m_ps ? "0 0 0 0 setcmykcolor\n" : "0 0 0 0 k\n";
    }

    std::string rect(const Rect& r, double pageHeight) const
    {
        // A rectangle is anchored at its lower edge: with y 20 and h 10 on a 297 mm page that is
        // 267 mm, or 756.850 points. rectfill paints at once, while re only builds a path that f
        // then fills.
        return points(r.x) + ' ' + points(pageHeight - r.y - r.h) + ' ' + points(r.w) + ' ' + points(r.h)
            + (m_ps ? " rectfill\n" : " re f\n");
    }

    const KvTestChartGenerator& m_g;
    bool m_ps;
};

// Builds the document as objects 1 to 4 (catalogue, page tree, font, information) followed by a
// page object and its content stream for each page. References are numbers fixed in advance, so
// the order of the object() calls must match them.
std::string pdfDocument(const KvTestChartGenerator& generator, int page)
{
    const Layout& layout = generator.layout();
    std::string out = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
    std::vector<std::size_t> offsets;
    auto object = [&](const std::string& body) {
        offsets.push_back(out.size());
        out += std::to_string(offsets.size()) + " 0 obj\n" + body + "\nendobj\n";
    };
    // One page of the chart (page 1 to n), or every page when page is 0.
    const int pages = page > 0 ? 1 : layout.pages;
    const int firstPage = 5;
    std::string kids;
    // Pages take every second number, with their contents between: two pages give "5 0 R 7 0 R ".
    for (int p = 0; p < pages; ++p)
        kids += std::to_string(firstPage + 2 * p) + " 0 R ";
    object("<< /Type /Catalog /Pages 2 0 R >>");
    object("<< /Type /Pages /Kids [ " + kids + "] /Count " + std::to_string(pages) + " >>");
    object("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>");
    object("<< /Title " + postScriptString(generator.settings.name) + " /Creator (Corvex chart generator) >>");
    const std::string box = "[0 0 " + points(layout.pageWidth) + ' ' + points(layout.pageHeight) + ']';
    VectorPage drawing(generator, false);
    for (int p = 1; p <= pages; ++p) {
        object("<< /Type /Page /Parent 2 0 R /MediaBox " + box + " /Resources << /Font << /F1 3 0 R >> >> /Contents "
               + std::to_string(firstPage + 2 * (p - 1) + 1) + " 0 R >>");
        const std::string content = drawing.draw(page > 0 ? page : p);
        // Length counts the content's bytes alone. draw ends its output with a line break, so
        // endstream starts a line of its own.
        object("<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content + "endstream");
    }
    const std::size_t xref = out.size();
    out += "xref\n0 " + std::to_string(offsets.size() + 1) + "\n0000000000 65535 f \n";
    for (std::size_t offset : offsets) {
        char line[24];
        // PDF requires each entry to be exactly 20 bytes: ten digits, a space, five digits, a
        // space, n, a space and the line break. Readers find an entry by multiplication.
        std::snprintf(line, sizeof line, "%010zu 00000 n \n", offset);
        out += line;
    }
    out += "trailer\n<< /Size " + std::to_string(offsets.size() + 1) + " /Root 1 0 R /Info 4 0 R >>\nstartxref\n"
        + std::to_string(xref) + "\n%%EOF\n";
    return out;
}

std::string epsPage(const KvTestChartGenerator& generator, int page)
{
    const Layout& layout = generator.layout();
    const double width = layout.pageWidth * kPointsPerMm, height = layout.pageHeight * kPointsPerMm;
    const bool deviceN = generator.extraInks() > 0;
    std::string out = "%!PS-Adobe-3.0 EPSF-3.0\n";
    // Whole numbers are rounded up so that the box covers the page: A4 gives 596 x 842 for 595.276
    // x 841.890 points.
    out += "%%BoundingBox: 0 0 " + std::to_string(int(std::ceil(width))) + ' ' + std::to_string(int(std::ceil(height)))
        + '\n';
    out += "%%HiResBoundingBox: 0 0 " + fixed(width, 3) + ' ' + fixed(height, 3) + '\n';
    out += "%%Title: " + commentText(generator.settings.name) + '\n';
    out += "%%Creator: Corvex chart generator\n";
    out += std::string("%%LanguageLevel: ") + (deviceN ? "3" : "2") + '\n';
    if (generator.space != KV_CS_RGB)
        out += "%%DocumentProcessColors: Cyan Magenta Yellow Black\n";
    out += "%%Pages: 1\n%%EndComments\n%%BeginProlog\n";
    // Helvetica with the Latin-1 encoding, as ChartFont.
    out += "/Helvetica findfont dup length dict begin { 1 index /FID ne { def } { pop pop } ifelse } forall\n"
           "/Encoding ISOLatin1Encoding def currentdict end /ChartFont exch definefont pop\n";
    out += "%%EndProlog\n%%Page: 1 1\nsave\n";
    if (deviceN) {
        std::string names = "/Cyan /Magenta /Yellow /Black";
        std::string pops;
        for (int e = 0; e < generator.extraInks(); ++e) {
            names += ' ' + postScriptString(generator.inkName(4 + e)) + " cvn";
            // The extra inks' operands lie on top of the stack; one pop for each leaves the four
            // process values, so two inks give { pop pop }.
            pops += " pop";
        }
        // Where a device has no such inks they are left out of the process colours.
        out += "[/DeviceN [" + names + "] /DeviceCMYK {" + pops + " }] setcolorspace\n";
    }
    out += VectorPage(generator, true).draw(page);
    out += "restore\nshowpage\n%%Trailer\n%%EOF\n";
    return out;
}

// The pages' files, each first a temporary beside its destination that replaces it only when every
// page was written; a temporary not committed is removed. A failure names the destination and the
// system's reason.
class PendingFiles
{
public:
    ~PendingFiles()
    {
        for (const auto& file : m_files)
            if (!file.first.empty())
                ::unlink(file.first.c_str());
    }
    // The page's bytes as the temporary of destination, written whole and flushed to the disk.
    void add(const std::string& destination, const std::string& bytes)
    {
        // Listed before it is written, so that the destructor also removes it when the write
        // fails.
        m_files.emplace_back(createTemporaryBeside(destination, CX_FILE_CREATE_ERROR), destination);
        // The one save writes the temporary (through a file of its own beside it, renamed over it).
        std::string reason;
        if (!os::saveFile(m_files.back().first, bytes.data(), bytes.size(), &reason))
            fail(CX_FILE_WRITE_ERROR, destination + ": " + os::causeOf(reason));
    }
    void commit()
    {
        for (auto& file : m_files) {
            std::string reason;
            const bool renamed = os::commitFile(file.first, file.second, true, &reason);
            file.first.clear(); // renamed, or removed by the failed commit
            if (!renamed)
                fail(CX_FILE_WRITE_ERROR, reason);
        }
        m_files.clear();
    }

private:
    std::vector<std::pair<std::string, std::string>> m_files; // temporary, destination
};

} // namespace

std::string postScriptString(const std::u16string& text)
{
    std::string out = "(";
    for (char16_t c : text) {
        if (c == u'(' || c == u')' || c == u'\\') {
            out += '\\';
            out += char(c);
        } else if (c >= 32 && c <= 126) {
            out += char(c);
        } else if (c >= 160 && c <= 255) {
            // Three octal digits are written so that a digit following in the text is not read as
            // part of the escape: U+00E9 gives \351.
            char octal[8];
            std::snprintf(octal, sizeof octal, "\\%03o", unsigned(c));
            out += octal;
        } else {
            out += '?';
        }
    }
    return out + ')';
}

int saveChart(const KvTestChartGenerator& generator, const std::string& path, int format)
{
    if (format != KV_CHART_FILE_TIFF && format != KV_CHART_FILE_PDF && format != KV_CHART_FILE_EPS)
        failArgument(CX_BAD_PARAMETER, "file format " + std::to_string(format) +
                                       " is none of KV_CHART_FILE_TIFF, KV_CHART_FILE_PDF and KV_CHART_FILE_EPS");
    if (generator.extraInks() > 0 && format != KV_CHART_FILE_EPS)
        failArgument(CX_COLORSPACE_NOTSUPPORTED, "a chart with extra inks is written as EPS only");
    if (path.empty())
        failArgument(CX_FILE_NAME_ERROR, "the path is empty");
    const Layout& layout = generator.layout();
    PendingFiles pending;
    // One file per page, in every format: "<name>_<page>_<pages><suffix>" beside path when there
    // is more than one page.
    const std::size_t slash = path.rfind('/');
    std::size_t dot = path.rfind('.');
    // A dot in a directory name starts no suffix: in "v1.2/chart" the dot lies before the slash
    // and the suffix stays empty.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        dot = path.size();
    // With three pages "out/chart.tif" gives "out/chart_1_3.tif", "out/chart_2_3.tif" and
    // "out/chart_3_3.tif".
    const std::string stem = path.substr(0, dot), suffix = path.substr(dot);
    for (int page = 1; page <= layout.pages; ++page) {
        const std::string name = layout.pages == 1
            ? path
            : stem + '_' + std::to_string(page) + '_' + std::to_string(layout.pages) + suffix;
        if (format == KV_CHART_FILE_TIFF)
            pending.add(name, tiffPage(generator, page));
        else if (format == KV_CHART_FILE_PDF)
            pending.add(name, pdfDocument(generator, page));
        else
            pending.add(name, epsPage(generator, page));
    }
    // Reached only when all pages are written; an exception before this point leaves the
    // destinations unreplaced.
    pending.commit();
    return layout.pages;
}

} // namespace chart
} // namespace corvex
