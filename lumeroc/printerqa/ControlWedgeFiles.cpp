/*
 * Turns a patch list into pages of a colour grid and writes one page as EPS, PDF or TIFF, or draws
 * it as an on-screen preview. pageOf first reduces the patches of a page to cells with row, column
 * and four ink percentages; the writers and the preview work from that Page alone. The page size
 * follows from the row and column counts plus a margin on both sides, so all outputs share one
 * layout in millimetres, converted to points, pixels or screen scale. The writers build the whole
 * file in memory and pass it to commit, which reports failure through an optional error string.
 */
#include "ControlWedgeFiles.h"

#include "ColorValue.h"

#include <QByteArray>
#include <QPainter>
#include <QSaveFile>

#include <algorithm>
#include <cmath>

namespace {

constexpr double kPtPerMm = 72.0 / 25.4;

// Returns false in every case, so a caller can set the message and leave in one statement; a null
// error pointer just drops the text.
bool fail(QString* error, const QString& text)
{
    if (error)
        *error = text;
    return false;
}

// QSaveFile writes to a temporary file and replaces the target only in commit(), so a failure at
// any step leaves an existing file at that path as it was.
bool commit(QSaveFile& file, const QByteArray& bytes, QString* error)
{
    if (!file.open(QIODevice::WriteOnly))
        return fail(error, file.errorString());
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return fail(error, file.errorString());
    }
    if (!file.commit())
        return fail(error, file.errorString());
    return true;
}

// Fixed notation with a point as decimal separator whatever the locale: PostScript and PDF would
// misread a comma, and PDF has no exponent form. 33 percent ink, passed as 0.33, becomes 0.3300.
QString num(double v)
{
    return QString::number(v, 'f', 4);
}

// The patch rectangles in points, origin at the bottom left (PostScript and PDF).
QByteArray paintOperators(const ControlWedgeFiles::Page& page, bool pdf)
{
    QByteArray ops;
    const double side = ControlWedgeFiles::kPatchMm * kPtPerMm;
    const double margin = ControlWedgeFiles::kMarginMm * kPtPerMm;
    const double height = ControlWedgeFiles::pageHeightPt(page);
    for (const ControlWedgeFiles::Cell& c : page.cells) {
        const double x = margin + c.column * side;
        // Row 0 is the top row, but y counts upward and names the lower edge of the rectangle,
        // hence row + 1. With margin 10, side 20 and two rows the height is 60: row 0 lands at y
        // 30 and row 1 at y 10, just above the margin.
        const double y = height - margin - (c.row + 1) * side;
        const QString colour = QStringLiteral("%1 %2 %3 %4")
                                   .arg(num(c.cmyk[0] / 100.0), num(c.cmyk[1] / 100.0), num(c.cmyk[2] / 100.0),
                                        num(c.cmyk[3] / 100.0));
        if (pdf)
            ops += QStringLiteral("%1 k %2 %3 %4 %5 re f\n").arg(colour, num(x), num(y), num(side), num(side)).toLatin1();
        else
            ops += QStringLiteral("%1 setcmykcolor %2 %3 %4 %5 rectfill\n")
                       .arg(colour, num(x), num(y), num(side), num(side))
                       .toLatin1();
    }
    return ops;
}

// Low byte first, independent of the machine's own byte order: 0x0102 is stored as 02 01. The TIFF
// header announces this order.
void put16(QByteArray& b, quint16 v)
{
    b.append(char(v & 0xff));
    b.append(char(v >> 8));
}

void put32(QByteArray& b, quint32 v)
{
    put16(b, quint16(v & 0xffff));
    put16(b, quint16(v >> 16));
}

} // namespace

// Pages count from 1, and an empty list still gives one page.
int ControlWedgeFiles::pageCount(const PatchList_t& patches)
{
    int pages = 1;
    for (const KvCT::Patch& p : patches)
        pages = std::max(pages, p.location().page());
    return pages;
}

ControlWedgeFiles::Page ControlWedgeFiles::pageOf(const PatchList_t& patches, int page)
{
    Page out;
    for (const KvCT::Patch& p : patches) {
        // A patch with page 0 or less belongs to page 1, which agrees with the minimum in
        // pageCount.
        const int onPage = std::max(1, p.location().page());
        if (onPage != page)
            continue;
        KvCT::ColorValue* v = nullptr;
        // A patch without a four-component value is left out and does not widen the grid; if
        // others surround it, its place stays white.
        if (!p.targetColorValue(9, v) || !v || v->coordinates().size() != 4)
            continue;
        Cell c;
        c.row = std::max(0, p.location().row());
        c.column = std::max(0, p.location().column());
        // Clamping keeps the later conversions in range: 0 to 1 for EPS, PDF and the preview, 0 to
        // 255 for TIFF.
        for (int i = 0; i < 4; ++i)
            c.cmyk[i] = std::clamp(v->coordinates().at(i), 0.0, 100.0);
        // The grid reaches to the highest index in use, not to the number of patches: a lone cell
        // in row 4 needs at least five rows.
        out.rows = std::max(out.rows, c.row + 1);
        out.columns = std::max(out.columns, c.column + 1);
        out.cells << c;
    }
    return out;
}

double ControlWedgeFiles::pageWidthPt(const Page& page)
{
    return (2 * kMarginMm + page.columns * kPatchMm) * kPtPerMm;
}

double ControlWedgeFiles::pageHeightPt(const Page& page)
{
    return (2 * kMarginMm + page.rows * kPatchMm) * kPtPerMm;
}

bool ControlWedgeFiles::writeEps(const QString& path, const Page& page, QString* error)
{
    if (page.cells.isEmpty())
        return fail(error, QStringLiteral("The wedge has no patches."));
    // The bounding box takes whole points, so the size is rounded up to avoid cutting the page:
    // 100.2 becomes 101. Cells are placed from the unrounded height, so the spare fraction lies at
    // the top and right.
    const int w = int(std::ceil(pageWidthPt(page)));
    const int h = int(std::ceil(pageHeightPt(page)));
    QByteArray eps = "%!PS-Adobe-3.0 EPSF-3.0\n";
    eps += QStringLiteral("%%BoundingBox: 0 0 %1 %2\n").arg(w).arg(h).toLatin1();
    eps += "%%Title: Control wedge\n%%Pages: 1\n%%EndComments\n";
    eps += QStringLiteral("<< /PageSize [%1 %2] >> setpagedevice\n").arg(w).arg(h).toLatin1();
    eps += "1 1 1 setrgbcolor 0 0 " + QByteArray::number(w) + " " + QByteArray::number(h) + " rectfill\n";
    eps += paintOperators(page, false);
    eps += "showpage\n%%EOF\n";
    QSaveFile file(path);
    return commit(file, eps, error);
}

bool ControlWedgeFiles::writePdf(const QString& path, const Page& page, QString* error)
{
    if (page.cells.isEmpty())
        return fail(error, QStringLiteral("The wedge has no patches."));
    const QByteArray content = paintOperators(page, true);
    // An object's number is its place in this list plus one, and the references between objects (2
    // 0 R, 3 0 R, 4 0 R) are written out by hand, so reordering or inserting entries means
    // changing them too.
    QList<QByteArray> objects;
    objects << "<< /Type /Catalog /Pages 2 0 R >>";
    objects << "<< /Type /Pages /Kids [3 0 R] /Count 1 >>";
    objects << QStringLiteral("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 %1 %2] /Contents 4 0 R /Resources << >> >>")
                   .arg(num(pageWidthPt(page)), num(pageHeightPt(page)))
                   .toLatin1();
    objects << "<< /Length " + QByteArray::number(content.size()) + " >>\nstream\n" + content + "endstream";
    QByteArray pdf = "%PDF-1.4\n%\xe2\xe3\xcf\xd3\n";
    QVector<int> offsets;
    for (int i = 0; i < objects.size(); ++i) {
        // Taken before the object is appended, so it is the byte position where its number starts,
        // as the cross-reference table requires.
        offsets << pdf.size();
        pdf += QByteArray::number(i + 1) + " 0 obj\n" + objects.at(i) + "\nendobj\n";
    }
    const int xref = pdf.size();
    pdf += "xref\n0 " + QByteArray::number(objects.size() + 1) + "\n0000000000 65535 f \n";
    // A table entry must be exactly 20 bytes, so the offset is padded to ten digits and the space
    // before the newline is part of the format.
    for (int o : offsets)
        pdf += QStringLiteral("%1 00000 n \n").arg(o, 10, 10, QLatin1Char('0')).toLatin1();
    pdf += "trailer\n<< /Size " + QByteArray::number(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n"
         + QByteArray::number(xref) + "\n%%EOF\n";
    QSaveFile file(path);
    return commit(file, pdf, error);
}

bool ControlWedgeFiles::writeTiff(const QString& path, const Page& page, QString* error)
{
    if (page.cells.isEmpty())
        return fail(error, QStringLiteral("The wedge has no patches."));
    const double pxPerMm = kDpi / 25.4;
    const int width = int(std::lround((2 * kMarginMm + page.columns * kPatchMm) * pxPerMm));
    const int height = int(std::lround((2 * kMarginMm + page.rows * kPatchMm) * pxPerMm));
    // Zero means no ink, so margins and places without a patch stay paper white.
    QByteArray pixels(width * height * 4, '\0');
    for (const Cell& c : page.cells) {
        // Both edges are rounded from their own millimetre position instead of adding a rounded
        // width. The right edge of one column is thus the left edge of the next, without gaps or
        // overlap, though patch widths may differ by a pixel.
        const int x0 = int(std::lround((kMarginMm + c.column * kPatchMm) * pxPerMm));
        const int x1 = int(std::lround((kMarginMm + (c.column + 1) * kPatchMm) * pxPerMm));
        const int y0 = int(std::lround((kMarginMm + c.row * kPatchMm) * pxPerMm));
        const int y1 = int(std::lround((kMarginMm + (c.row + 1) * kPatchMm) * pxPerMm));
        char ink[4];
        // 40 percent becomes 102 and 100 percent becomes 255; rounding matters because 2.55 has no
        // exact binary form.
        for (int i = 0; i < 4; ++i)
            ink[i] = char(int(std::lround(c.cmyk[i] * 2.55)));
        for (int y = y0; y < y1 && y < height; ++y)
            for (int x = x0; x < x1 && x < width; ++x)
                for (int i = 0; i < 4; ++i)
                    pixels[(y * width + x) * 4 + i] = ink[i];
    }
    // A baseline little-endian TIFF: header, the pixels in one strip, then the directory.
    QByteArray tiff("II*\0", 4);
    // The pixels follow the four signature bytes and the four-byte directory offset.
    const quint32 dataOffset = 8;
    const quint32 ifdOffset = dataOffset + quint32(pixels.size()) + 8 + 8;   // after pixels and two rationals
    put32(tiff, ifdOffset);
    tiff += pixels;
    const quint32 xres = dataOffset + quint32(pixels.size());
    put32(tiff, kDpi);
    put32(tiff, 1);
    put32(tiff, kDpi);
    put32(tiff, 1);
    struct Entry {
        quint16 tag, type;
        quint32 count, value;
    };
    // TIFF wants the entries in ascending tag order. The bits-per-sample entry is patched below by
    // its index 2, so a tag inserted before it would shift that index.
    QVector<Entry> entries{{256, 4, 1, quint32(width)},
                           {257, 4, 1, quint32(height)},
                           {258, 3, 4, 0},   // bits per sample, offset filled below
                           {259, 3, 1, 1},
                           {262, 3, 1, 5},   // separated (CMYK)
                           {273, 4, 1, dataOffset},
                           {277, 3, 1, 4},
                           {278, 4, 1, quint32(height)},
                           {279, 4, 1, quint32(pixels.size())},
                           {282, 5, 1, xres},
                           {283, 5, 1, xres + 8},
                           {284, 3, 1, 1},
                           {296, 3, 1, 2},
                           {332, 3, 1, 1}};   // ink set CMYK
    // The directory is a two-byte count, 12 bytes per entry and a four-byte link. For 400 pixel
    // bytes it starts at 424, and its 14 entries put the bit depths at 424 + 2 + 168 + 4 = 598.
    const quint32 bitsOffset = ifdOffset + 2 + quint32(entries.size()) * 12 + 4;
    entries[2].value = bitsOffset;
    put16(tiff, quint16(entries.size()));
    for (const Entry& e : entries) {
        put16(tiff, e.tag);
        put16(tiff, e.type);
        put32(tiff, e.count);
        if (e.type == 3 && e.count == 1) {
            put16(tiff, quint16(e.value));
            put16(tiff, 0);
        } else {
            put32(tiff, e.value);
        }
    }
    // Zero marks the last directory. The four bit depths must come directly after it, where
    // bitsOffset points; at eight bytes they do not fit into the entry itself.
    put32(tiff, 0);
    for (int i = 0; i < 4; ++i)
        put16(tiff, 8);
    QSaveFile file(path);
    return commit(file, tiff, error);
}

QImage ControlWedgeFiles::preview(const Page& page, const QSize& size)
{
    if (page.cells.isEmpty() || size.isEmpty())
        return QImage();
    const double w = 2 * kMarginMm + page.columns * kPatchMm;
    const double h = 2 * kMarginMm + page.rows * kPatchMm;
    // The smaller ratio makes the whole page fit with its proportions kept, so the image may be
    // narrower or lower than the requested size.
    const double scale = std::min(size.width() / w, size.height() / h);
    QImage image(std::max(1, int(w * scale)), std::max(1, int(h * scale)), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    for (const Cell& c : page.cells) {
        const QRectF r((kMarginMm + c.column * kPatchMm) * scale, (kMarginMm + c.row * kPatchMm) * scale,
                       kPatchMm * scale, kPatchMm * scale);
        // A simple conversion without a colour profile: black scales down what the other inks
        // leave. 20 percent cyan with 50 percent black gives red 0.8 * 0.5 = 0.4.
        const double k = 1.0 - c.cmyk[3] / 100.0;
        const QColor colour = QColor::fromRgbF((1.0 - c.cmyk[0] / 100.0) * k, (1.0 - c.cmyk[1] / 100.0) * k,
                                               (1.0 - c.cmyk[2] / 100.0) * k);
        painter.fillRect(r, colour);
    }
    return image;
}
