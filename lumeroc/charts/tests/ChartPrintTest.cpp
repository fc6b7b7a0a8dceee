// Chart printing without a scheduler: the CMYK page writer on TIFF layouts written here with libtiff,
// the CMYK job in output-file mode rendered by Ghostscript (bitcmyk, no colour conversion), RGB pages
// through QPrinter into a PDF rendered by Ghostscript, and the refusals of TestCharPrint.
#include "CPrintImage.h"
#include "CTiffImage.h"
#include "ChartPageCheck.h"
#include "MainLogCapture.h"
#include "MessageBoxes.h"
#include "PrintDialogs.h"
#include "BoxRecorder.h"
#include "SaveFaults.h"
#include "ScopedOverride.h"
#include "TestCharPrint.h"

#include "Folders.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <tiffio.h>

#include <cstdarg>
#include <cstring>
#include <map>

using namespace chartstest;
using lumeroc::test::ScopedOverride;

namespace {

// Describes one TIFF for writeTiff. The defaults make a plain file of 4 x 3 pixels, CMYK, 8 bits,
// uncompressed, interleaved and at 300 dpi, so a test sets just the fields in which its case
// differs.
struct Layout
{
    std::uint32_t width = 4, height = 3;
    std::uint16_t samples = 4, bits = 8, photometric = PHOTOMETRIC_SEPARATED, compression = COMPRESSION_NONE;
    std::uint16_t planar = PLANARCONFIG_CONTIG;
    int orientation = 0; // 0: no tag
    bool tiled = false;
    // The unit and the resolution vary independently: with resolution false the unit tag is still
    // written but XRESOLUTION and YRESOLUTION are not, which differs from writing a resolution of
    // 0.
    std::uint16_t unit = RESUNIT_INCH;
    float xres = 300, yres = 300;
    bool resolution = true;
};

// Sample s of pixel (x, y), as a 16-bit value (8-bit layouts keep its high byte).
std::uint16_t sampleValue(std::uint32_t x, std::uint32_t y, int s)
{
    // A fixed formula instead of stored data: the tests compute the expected sample again from its
    // place, with no second copy to keep in step. The steps differ for x, y and s, so a shifted
    // row, a swapped plane or a wrong channel changes the values. Sample 0 at (1, 0) is 9173 + 77
    // = 9250, which an 8-bit layout stores as 9250 >> 8 = 36.
    return std::uint16_t((x * 9173u + y * 31337u + unsigned(s) * 4099u + 77u) % 65536u);
}

// Writes the layout straight through libtiff and returns the path it was given, so a call can
// stand inside the expression that opens the file. An existing file at the path is overwritten.
QString writeTiff(const QString& path, const Layout& l)
{
    TIFF* t = TIFFOpen(QFile::encodeName(path).constData(), "w");
    TIFFSetField(t, TIFFTAG_IMAGEWIDTH, l.width);
    TIFFSetField(t, TIFFTAG_IMAGELENGTH, l.height);
    TIFFSetField(t, TIFFTAG_BITSPERSAMPLE, l.bits);
    TIFFSetField(t, TIFFTAG_SAMPLESPERPIXEL, l.samples);
    TIFFSetField(t, TIFFTAG_PHOTOMETRIC, l.photometric);
    TIFFSetField(t, TIFFTAG_COMPRESSION, l.compression);
    TIFFSetField(t, TIFFTAG_PLANARCONFIG, l.planar);
    if (l.orientation)
        TIFFSetField(t, TIFFTAG_ORIENTATION, l.orientation);
    if (l.resolution) {
        TIFFSetField(t, TIFFTAG_XRESOLUTION, l.xres);
        TIFFSetField(t, TIFFTAG_YRESOLUTION, l.yres);
    }
    // Written whether or not the resolution was, because the physical size test needs a unit that
    // stands without its resolution.
    TIFFSetField(t, TIFFTAG_RESOLUTIONUNIT, l.unit);
    const int bytes = l.bits / 8;
    // A tiled file gets a single 16 x 16 tile filled with the byte 7, not with sampleValue. One
    // tile holds the whole picture as long as width and height are at most 16, so the tiled case
    // sets both to 16.
    if (l.tiled) {
        TIFFSetField(t, TIFFTAG_TILEWIDTH, 16);
        TIFFSetField(t, TIFFTAG_TILELENGTH, 16);
        std::vector<std::uint8_t> tile(16 * 16 * l.samples * bytes, 7);
        TIFFWriteTile(t, tile.data(), 0, 0, 0, 0);
    } else {
        // One row a strip makes each row of each plane a strip of its own. The loops below can
        // then change plane within a row without going back into a strip already begun, and the
        // same loops serve both planar layouts.
        TIFFSetField(t, TIFFTAG_ROWSPERSTRIP, 1);
        // Interleaved CMYK is 1 plane with 4 values a pixel; separate planes are 4 planes with 1
        // value a pixel. The row buffer holds one scanline of one plane, so for 23 pixels of 16
        // bits it takes 184 bytes interleaved and 46 bytes as planes.
        const int planes = l.planar == PLANARCONFIG_SEPARATE ? l.samples : 1;
        const int perPixel = l.planar == PLANARCONFIG_SEPARATE ? 1 : l.samples;
        std::vector<std::uint8_t> row(l.width * perPixel * bytes);
        for (std::uint32_t y = 0; y < l.height; ++y)
            for (int p = 0; p < planes; ++p) {
                for (std::uint32_t x = 0; x < l.width; ++x)
                    for (int s = 0; s < perPixel; ++s) {
                        // With separate planes the inner loop runs once with s at 0, so the sample
                        // number has to come from the plane p. Using s there would write the first
                        // ink into all the planes.
                        const std::uint16_t v = sampleValue(x, y, planes > 1 ? p : s);
                        std::uint8_t* at = &row[(x * perPixel + s) * bytes];
                        // libtiff takes 16-bit samples in the machine's own byte order, so the
                        // value is copied as it lies in memory. The 8-bit branch keeps the high
                        // byte.
                        if (bytes == 2)
                            std::memcpy(at, &v, 2);
                        else
                            *at = std::uint8_t(v >> 8);
                    }
                TIFFWriteScanline(t, row.data(), y, std::uint16_t(p));
            }
    }
    TIFFClose(t);
    return path;
}

// The hex digits of the raster part of a page program (between "BeginImage" and the trailer).
QByteArray rasterOf(const QByteArray& program)
{
    // The 12 skips the marker itself: ten letters of BeginImage and two line feeds. The trailing
    // text is matched with its two line feeds, so these stay out of the raster, while the break
    // and space that the writer puts after a full last line stay in.
    const int begin = program.indexOf("BeginImage\n\n") + 12;
    const int end = program.indexOf("\n\n% Print the page.");
    return program.mid(begin, end - begin);
}

// The image writers print to a C stream, so the program goes through a temporary file that
// vanishes with dir. A result other than 0 gives an empty array, which then fails the text
// comparisons in the callers that look for content.
QByteArray program(CTiffImage& image, bool turned = false)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("p.ps"));
    std::FILE* f = std::fopen(QFile::encodeName(path).constData(), "wb");
    const int result = turned ? image.writeRotatedPostScriptImage(f) : image.writePostScriptImage(f);
    // Closing flushes the stream's buffer; read before this, the file could lack its end.
    std::fclose(f);
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return result == 0 ? file.readAll() : QByteArray();
}

// Counts calls of countingHandler, which one test installs as libtiff's process-wide error and
// warning handler. Being global it keeps its value between uses, so the test sets it to 0 before
// it counts.
int g_globalMessages = 0;
void countingHandler(const char*, const char*, va_list)
{
    ++g_globalMessages;
}

// Renders a PostScript or PDF file with Ghostscript, one file a page ("page1" ...).
bool render(const QString& file, const QString& folder, const QStringList& device, int dpi, QString* why)
{
    // NOINTERPOLATE keeps Ghostscript from smoothing images, which would blend neighbouring
    // patches and spoil the byte comparison. BATCH and NOPAUSE let it run through without waiting
    // for input, and %d in the output name numbers the pages from 1.
    QProcess gs;
    gs.start(QStringLiteral("gs"), QStringList{"-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-dNOINTERPOLATE"} + device
                                       + QStringList{QStringLiteral("-r%1").arg(dpi),
                                                     "-sOutputFile=" + QDir(folder).filePath("page%d"), "--", file});
    // Fails when gs does not start, takes longer than five minutes (300000 ms) or ends with a code
    // other than 0. The text in why comes from both output streams; it is left untouched on
    // success.
    if (!gs.waitForFinished(300000) || gs.exitCode() != 0) {
        *why = QString::fromLocal8Bit(gs.readAllStandardError() + gs.readAllStandardOutput());
        return false;
    }
    return true;
}

// The CMYK job's presenter: accepts with the paper given, records what it was shown.
struct AcceptingDialog
{
    QPageSize paper = QPageSize(QPageSize::A5);
    int shown = 0;
    int answer = QDialog::Accepted;
    // Does what a user would do in the dialog: picks the paper on the printer, then answers. The
    // paper is set before the answer is returned because the caller goes on with the printer as
    // soon as it has the answer.
    int operator()(QPrinter* printer, QWidget*, QAbstractPrintDialog::PrintDialogOptions)
    {
        ++shown;
        printer->setPageSize(paper);
        return answer;
    }
};

} // namespace

TEST(CTiffImage, LayoutsAreAcceptedOrRefusedWithTheirCodes)
{
    QTemporaryDir dir;
    struct Case
    {
        const char* what;
        Layout layout;
        bool allowLzw;
        int result;
        // The colour type expected after open; 0 for the layouts that are refused.
        std::uint32_t colour;
    };
    // Applies a change to a fresh default Layout, so no case inherits anything from the one before
    // it.
    auto with = [](auto change) {
        Layout l;
        change(l);
        return l;
    };
    // Separated files pass here with 4 or 6 samples and fail with 83 at 3 or 9. LZW passes once it
    // is allowed, while deflate gives 49 even then. A missing orientation tag counts like
    // orientation 1. 16-bit and planar files report the same colour type as the plain one.
    const Case cases[] = {
        {"plain CMYK", Layout{}, false, 0, CTiffImage::kCmyk},
        {"RGB", with([](Layout& l) { l.samples = 3, l.photometric = PHOTOMETRIC_RGB; }), false, 0, CTiffImage::kRgb},
        {"6 inks", with([](Layout& l) { l.samples = 6; }), false, 0, 0x36434C52},
        {"3 inks", with([](Layout& l) { l.samples = 3; }), false, 83, 0},
        {"9 inks", with([](Layout& l) { l.samples = 9; }), false, 83, 0},
        {"LZW refused", with([](Layout& l) { l.compression = COMPRESSION_LZW; }), false, 49, 0},
        {"LZW allowed", with([](Layout& l) { l.compression = COMPRESSION_LZW; }), true, 0, CTiffImage::kCmyk},
        {"deflate", with([](Layout& l) { l.compression = COMPRESSION_ADOBE_DEFLATE; }), true, 49, 0},
        {"orientation 1", with([](Layout& l) { l.orientation = ORIENTATION_TOPLEFT; }), false, 0, CTiffImage::kCmyk},
        {"orientation 3", with([](Layout& l) { l.orientation = ORIENTATION_BOTRIGHT; }), false, 49, 0},
        // Turned and transposed pages would print unturned: refused like the mirrored ones.
        {"orientation 5", with([](Layout& l) { l.orientation = ORIENTATION_LEFTTOP; }), false, 49, 0},
        {"orientation 6", with([](Layout& l) { l.orientation = ORIENTATION_RIGHTTOP; }), false, 49, 0},
        {"orientation 8", with([](Layout& l) { l.orientation = ORIENTATION_LEFTBOT; }), false, 49, 0},
        {"tiled", with([](Layout& l) { l.tiled = true, l.width = 16, l.height = 16; }), false, 49, 0},
        {"16 bits", with([](Layout& l) { l.bits = 16; }), false, 0, CTiffImage::kCmyk},
        {"planar", with([](Layout& l) { l.planar = PLANARCONFIG_SEPARATE; }), false, 0, CTiffImage::kCmyk},
        {"wider than 32767", with([](Layout& l) { l.width = 40000, l.height = 1; }), false, 23, 0},
    };
    int n = 0;
    for (const Case& c : cases) {
        const QString path = writeTiff(dir.filePath(QStringLiteral("case%1.tif").arg(n++)), c.layout);
        CTiffImage image;
        image.setAllowLzw(c.allowLzw);
        EXPECT_EQ(c.result, image.open(QFile::encodeName(path).constData())) << c.what;
        EXPECT_EQ(c.colour, image.colourType()) << c.what;
        // A row must be there exactly when open gave 0, so a refused file leaves no pixels that a
        // caller could print by mistake.
        EXPECT_EQ(c.result == 0, image.row(0) != nullptr) << c.what;
    }
    CTiffImage none;
    // A null path gives 0, so that result alone does not tell a caller that there is a picture. A
    // missing file and null memory give 14. With nothing loaded there is no row, and the writer
    // answers 21 although it gets no stream at all.
    EXPECT_EQ(0, none.open(nullptr));
    EXPECT_EQ(14, none.open(QFile::encodeName(dir.filePath("missing.tif")).constData()));
    EXPECT_EQ(14, none.openMemory(nullptr, 10));
    EXPECT_EQ(nullptr, none.row(0));
    EXPECT_EQ(21, none.writePostScriptImage(nullptr));
}

// Stores the same samples in four ways and expects the same interleaved bytes from row() and from
// the page program. The rows are 23 pixels wide, 184 hex digits, so the program's 160-digit lines
// break inside rows.
TEST(CTiffImage, WideSamplesAndSeparatePlanesGiveEverySampleScaledToOneByte)
{
    QTemporaryDir dir;
    struct Case
    {
        const char* what;
        std::uint16_t bits, planar;
    } cases[] = {{"8-bit contiguous", 8, PLANARCONFIG_CONTIG},
                 {"16-bit contiguous", 16, PLANARCONFIG_CONTIG},
                 {"8-bit planes", 8, PLANARCONFIG_SEPARATE},
                 {"16-bit planes", 16, PLANARCONFIG_SEPARATE}};
    for (const Case& c : cases) {
        Layout l;
        l.width = 23;
        l.height = 5;
        l.bits = c.bits;
        l.planar = c.planar;
        const QString path = writeTiff(dir.filePath(QStringLiteral("w%1-%2.tif").arg(c.bits).arg(c.planar)), l);
        CTiffImage image;
        ASSERT_EQ(0, image.open(QFile::encodeName(path).constData())) << c.what;
        for (std::uint32_t y = 0; y < l.height; ++y) {
            const std::uint8_t* row = image.row(y);
            ASSERT_NE(nullptr, row) << c.what;
            for (std::uint32_t x = 0; x < l.width; ++x)
                for (int s = 0; s < 4; ++s) {
                    // The formula rounds v / 257 to the nearest whole number, which is not the
                    // same as dropping the low byte. Sample 0 at (2, 0) is 18423: its high byte is
                    // 71, but the nearest 8-bit value is 72. A reader that merely cuts the low
                    // byte fails here.
                    const std::uint16_t v = sampleValue(x, y, s);
                    // 16 bits: the nearest 8-bit value; 8 bits: the byte written.
                    const int expected = c.bits == 16 ? int((v * 255u + 32767u) / 65535u) : v >> 8;
                    ASSERT_EQ(expected, row[x * 4 + s]) << c.what << " x " << x << " y " << y << " s " << s;
                }
        }
        // The program carries the same bytes.
        const QByteArray raster = rasterOf(program(image)).replace("\n ", "");
        // Each pixel has 4 bytes of two hex digits, so 23 x 5 pixels make 920 digits once the line
        // breaks and the spaces after them are removed.
        ASSERT_EQ(int(l.width * l.height * 8), raster.size()) << c.what;
        const std::uint8_t* last = image.row(l.height - 1);
        // The last row is compared because a digit lost or doubled anywhere before it would have
        // moved it.
        EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(last), int(l.width * 4)).toHex().toUpper(),
                  raster.right(int(l.width * 8)))
            << c.what;
    }
}

TEST(CTiffImage, ProgramTextLineBreaksAndPhysicalSize)
{
    QTemporaryDir dir;
    // 20 pixels a row: 160 digits a line, every line after the first beginning with a space.
    Layout twenty;
    twenty.width = 20;
    twenty.height = 4;
    CTiffImage image;
    ASSERT_EQ(0, image.open(QFile::encodeName(writeTiff(dir.filePath("20.tif"), twenty)).constData()));
    const QByteArray text = program(image);
    // 20 pixels of 4 bytes are 160 digits, so breaks and rows coincide and the 4 rows fill 4
    // lines. The break also follows the last full line, which leaves a fifth line with just its
    // leading space.
    const QList<QByteArray> lines = rasterOf(text).split('\n');
    ASSERT_EQ(5, lines.size());
    EXPECT_EQ(160, lines[0].size());
    for (int i = 1; i < 4; ++i) {
        EXPECT_EQ(161, lines[i].size());
        EXPECT_EQ(' ', lines[i][0]);
    }
    EXPECT_EQ(" ", lines[4]);
    EXPECT_TRUE(text.startsWith("\n\n%%%%"));
    EXPECT_TRUE(text.contains("/ImagePixelWidth  20     def\n/ImagePixelHeight  4     def\n"
                              "/ImageWidth   0.06667     def\n/ImageHeight   0.01333     def\nBeginImage\n\n"));
    // Half of what the printable area has left over on each axis becomes the lower left corner,
    // which centres the picture. The factor 72 turns inches into points.
    EXPECT_TRUE(text.contains("  URx LLx sub ImageWidth  72 mul sub 2 div\n  URy LLy sub ImageHeight 72 mul sub 2 div\n  translate\n\n"));
    EXPECT_TRUE(text.endsWith("\n\n% Print the page.\n\n% Restore original environment.\n\nend % TheImageDict\n"));
    const QByteArray turned = program(image, true);
    // For the turned page width and height change places in the centring. Rotating by 90 degrees
    // anticlockwise swings the picture to the left of the origin, so the origin is first moved
    // right by the picture's height.
    EXPECT_TRUE(turned.contains("  URx LLx sub ImageHeight 72 mul sub 2 div\n  URy LLy sub ImageWidth 72 mul sub 2 div\n"
                                "  translate\n  ImageHeight 72 mul 0 translate\n  90 rotate\n"));

    // 7 pixels a row: the count runs across rows, so breaks fall inside them.
    Layout seven;
    seven.width = 7;
    seven.height = 6;
    ASSERT_EQ(0, image.open(QFile::encodeName(writeTiff(dir.filePath("7.tif"), seven)).constData()));
    const QList<QByteArray> sevenLines = rasterOf(program(image)).split('\n');
    ASSERT_EQ(3, sevenLines.size());
    EXPECT_EQ(160, sevenLines[0].size());
    EXPECT_EQ(161, sevenLines[1].size());
    // 7 x 6 pixels are 336 digits: two lines of 160 and a rest of 16, the last two pixels, behind
    // the leading space.
    EXPECT_EQ(1 + 2 * 8, sevenLines[2].size());

    // Physical size by unit; a unit without its resolution falls back to 72 pixels an inch.
    struct Case
    {
        // 300 per inch and 118.11 per centimetre both come to 2 inches for 600 pixels.
        // RESUNIT_NONE ignores the stored 300 and gives 600 / 72, about 8.33 inches, as do a
        // resolution of 0 and a missing one.
        std::uint16_t unit;
        float res;
        bool present;
        double inches;
    } cases[] = {{RESUNIT_INCH, 300, true, 600 / 300.0},
                 {RESUNIT_CENTIMETER, 118.11f, true, 600 / 118.11 * 0.3937007},
                 {RESUNIT_NONE, 300, true, 600 / 72.0},
                 {RESUNIT_INCH, 0, true, 600 / 72.0},
                 {RESUNIT_INCH, 0, false, 600 / 72.0},
                 {RESUNIT_CENTIMETER, 0, false, 600 / 72.0}};
    for (const Case& c : cases) {
        Layout l;
        l.width = 600;
        l.height = 600;
        l.unit = c.unit;
        l.xres = l.yres = c.res;
        l.resolution = c.present;
        // The same object is opened again on a rewritten file, so a size kept from the case before
        // would show up here.
        ASSERT_EQ(0, image.open(QFile::encodeName(writeTiff(dir.filePath("r.tif"), l)).constData()));
        EXPECT_NEAR(c.inches, image.widthInches(), 1e-4) << c.unit << " " << c.res;
        EXPECT_NEAR(c.inches, image.heightInches(), 1e-4) << c.unit << " " << c.res;
        EXPECT_TRUE(program(image).contains("/ImageWidth   " + QByteArray::number(c.inches, 'f', 5) + "     def"));
    }
    // Checks the constants of the centimetre case themselves: 118.11 / 0.3937007 is 300 pixels an
    // inch to within 0.01.
    EXPECT_NEAR(300.0, 600 / (600 / 118.11 * 0.3937007), 0.01);
}

TEST(CTiffImage, MemoryPagesReadLikeFilesAndLibtiffSpeaksOnlyToTheImage)
{
    QTemporaryDir dir;
    Layout l;
    l.width = 31;
    l.height = 9;
    l.compression = COMPRESSION_LZW;
    QFile file(writeTiff(dir.filePath("m.tif"), l));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    CTiffImage fromFile, fromMemory;
    // LZW has to be allowed before opening, since open is where the compression is accepted or
    // refused.
    fromFile.setAllowLzw(true);
    fromMemory.setAllowLzw(true);
    ASSERT_EQ(0, fromFile.open(QFile::encodeName(file.fileName()).constData()));
    ASSERT_EQ(0, fromMemory.openMemory(bytes.constData(), std::size_t(bytes.size())));
    // Comparing whole programs covers the pixels, the pixel counts and the physical size in one
    // go.
    EXPECT_EQ(program(fromFile), program(fromMemory));

    // A cut file: libtiff's complaints reach this image only; the process-wide handlers stay in place.
    const TIFFErrorHandler previousError = TIFFSetErrorHandler(countingHandler);
    const TIFFErrorHandler previousWarning = TIFFSetWarningHandler(countingHandler);
    g_globalMessages = 0;
    CTiffImage cut;
    // 40 bytes still begin with a TIFF header, so reading can get some way before it fails and
    // just a code other than 0 is asked for. The 300 bytes of junk have no such header and must
    // give 14.
    EXPECT_NE(0, cut.openMemory(bytes.constData(), 40));
    EXPECT_FALSE(cut.lastError().empty());
    const QByteArray junk(300, 'x');
    EXPECT_EQ(14, cut.openMemory(junk.constData(), std::size_t(junk.size())));
    EXPECT_FALSE(cut.lastError().empty());
    EXPECT_EQ(0, g_globalMessages);
    // TIFFSetErrorHandler returns the handler it replaces. Putting the old one back therefore also
    // proves that countingHandler was still installed, that is, that the image had not exchanged
    // it.
    EXPECT_EQ(reinterpret_cast<void*>(countingHandler), reinterpret_cast<void*>(TIFFSetErrorHandler(previousError)));
    EXPECT_EQ(reinterpret_cast<void*>(countingHandler), reinterpret_cast<void*>(TIFFSetWarningHandler(previousWarning)));
}

// The job in output-file mode, as Ghostscript renders it without converting colours: every uniform
// place of each TIFF exactly at its place on the sheet, the inked extent at its physical size.
TEST(CPrintCMYKImage, ThreePageChartInOutputFileModeRendersToTheTiffsBytes)
{
    // 0 makes upright pages and 1 makes pages wider than tall, so both the straight and the turned
    // page programs are rendered.
    for (int orientation : {0, 1}) {
        QTemporaryDir dir;
        const QStringList pages = threePageCmykChart(dir.path(), orientation);
        ASSERT_EQ(3, pages.size()) << "orientation " << orientation;
        AcceptingDialog dialog;
        // std::ref binds the presenter to this very object instead of a copy. dialog is declared
        // first and so outlives the override.
        ScopedOverride<PrintDialogPresenter> presenter(&setPrintDialogPresenter, std::ref(dialog));
        CPrintCMYKImage job;
        const QString ps = dir.filePath(QStringLiteral("chart.ps"));
        job.setOutputFile(ps, true);
        job.setTitle(QStringLiteral("Color Patches Chart"));
        job.setPageCount(3);
        ASSERT_EQ(1, job.printDialog(orientation == 1, QString()));
        ASSERT_TRUE(job.startDoc());
        // Collects the path of each page program while its page is current, so that after endDoc
        // the test can look whether the job has removed them.
        QStringList programs;
        for (const QString& page : pages) {
            ASSERT_TRUE(job.printTiffFile(page));
            programs << job.postScriptFile();
            ASSERT_TRUE(job.printPage());
        }
        ASSERT_TRUE(job.endDoc(false));
        for (const QString& p : programs)
            EXPECT_FALSE(QFile::exists(p)) << "the job's own page programs are gone";

        QFile out(ps);
        ASSERT_TRUE(out.open(QIODevice::ReadOnly));
        const QByteArray document = out.readAll();
        EXPECT_TRUE(document.startsWith("%!PS-Adobe-3.0\n%%Title: Color Patches Chart\n"));
        const QSizeF a5 = QPageSize(QPageSize::A5).size(QPageSize::Point);
        // The same upright A5 sheet is expected for both orientations: a wide chart is turned on
        // the sheet, the sheet itself is not.
        EXPECT_TRUE(document.contains("<< /PageSize [" + QByteArray::number(a5.width(), 'f', 2) + " "
                                      + QByteArray::number(a5.height(), 'f', 2) + "] >> setpagedevice\n"));
        EXPECT_TRUE(document.endsWith("%%Trailer\n%%Pages: 3\n%%EOF\n"));
        EXPECT_EQ(3, document.count("showpage\n"));

        QString why;
        // bitcmyk writes raw pixels without a header, and 256 grey values make one byte a
        // colorant, hence 4 bytes a pixel. UseFastColor keeps the CMYK values from passing through
        // colour management, so they can be compared exactly.
        ASSERT_TRUE(render(ps, dir.path(), {"-sDEVICE=bitcmyk", "-dGrayValues=256", "-dUseFastColor=true"}, 300, &why))
            << why.toStdString();
        const int devW = int(std::lround(a5.width() * 300 / 72));
        for (int p = 0; p < 3; ++p) {
            QFile raw(dir.filePath(QStringLiteral("page%1").arg(p + 1)));
            ASSERT_TRUE(raw.open(QIODevice::ReadOnly)) << p;
            const QByteArray bytes = raw.readAll();
            // The raw file does not tell its size, so the width is worked out from the paper and
            // the height from the file's length. A5 is 420 x 595 points, so 1750 pixels or 7000
            // bytes a row at 300 dpi; a remainder means that the width is wrong.
            ASSERT_EQ(0, bytes.size() % (devW * 4)) << p;
            const int devH = int(bytes.size() / (devW * 4));
            ASSERT_NEAR(a5.height() * 300 / 72, devH, 1) << p;
            TiffPage tiff;
            ASSERT_TRUE(readTiff(pages[p], &tiff));
            ASSERT_EQ(orientation == 1, tiff.width > tiff.height);
            // The lambda reads bytes and devW by reference, so device must not be used beyond this
            // turn of the loop.
            DeviceRaster device{devW, devH, 300.0, [&](int x, int y) {
                                    return reinterpret_cast<const std::uint8_t*>(bytes.constData()) + (std::size_t(y) * devW + x) * 4;
                                }};
            const PlacementCheck check = checkPlacement(tiff, device);
            // Places that are not uniform or fall off the sheet are skipped, so without a minimum
            // count the zero mismatches below could come from having compared nothing.
            EXPECT_GT(check.compared, 2000) << p;
            EXPECT_EQ(0, check.mismatches) << "page " << p + 1 << ": " << check.firstMismatch;
            // A device pixel at 300 dpi is 25.4 / 300 = 0.085 mm, so 0.1 mm leaves room for one
            // pixel of rounding and no more.
            for (int k = 0; k < 2; ++k)
                EXPECT_NEAR(check.tiffInkMm[k], check.printedInkMm[k], 0.1) << "page " << p + 1 << " axis " << k;
            std::cout << "orientation " << orientation << " page " << p + 1 << ": " << check.compared
                      << " places exact; inked " << check.printedInkMm[0] << " x " << check.printedInkMm[1] << " mm (TIFF "
                      << check.tiffInkMm[0] << " x " << check.tiffInkMm[1] << ")\n";
        }
    }
}

TEST(CPrintCMYKImage, PagesThatCannotBecomeProgramsLeaveNothingBehind)
{
    QTemporaryDir dir;
    Layout rgb;
    rgb.samples = 3;
    rgb.photometric = PHOTOMETRIC_RGB;
    const QString rgbPath = writeTiff(dir.filePath("rgb.tif"), rgb);
    const QString tempFolder = os::Folders::privateTempFolder();
    // The files present beforehand are noted and compared, because the folder may already hold
    // chart-page files that do not come from this job.
    const QStringList before = QDir(tempFolder).entryList({"chart-page-*"}, QDir::Files);
    CPrintCMYKImage job;
    EXPECT_FALSE(job.printTiffFile(rgbPath));
    EXPECT_FALSE(job.printTiffFile(dir.filePath("missing.tif")));
    EXPECT_TRUE(job.postScriptFile().isEmpty());
    EXPECT_EQ(before, QDir(tempFolder).entryList({"chart-page-*"}, QDir::Files));

    // An empty page program fails the page without a message, and the page still ends.
    const lumeroc::test::BoxRecorder boxes{QMessageBox::Ok};
    const QString empty = dir.filePath("empty.ps"), out = dir.filePath("out.ps");
    // Opening for writing creates the file, and the temporary QFile closes it at once, so it
    // exists with no content.
    QFile(empty).open(QIODevice::WriteOnly);
    job.setOutputFile(out, true);
    ASSERT_TRUE(job.startDoc());
    // Unlike printTiffFile, this gives the job a program that the test owns, which is why the file
    // must still exist at the end.
    job.setPostScriptFile(empty);
    EXPECT_FALSE(job.printPage());
    EXPECT_FALSE(job.printPage()) << "a failed page fails the rest of the document";
    job.endDoc(true);
    EXPECT_EQ(0, boxes.size());
    EXPECT_TRUE(QFile::exists(empty)) << "a caller's file is never deleted";
    QFile written(out);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // The failed page is still closed by its showpage, and just once although printPage was called
    // twice. No trailer follows, since the document was ended with true.
    EXPECT_TRUE(written.readAll().endsWith("%%Page: 1 1\nshowpage\n"));

    // Prefix and suffix stand around the page program.
    ASSERT_TRUE(job.startDoc());
    // The same job is used again: the failure of the last document must not carry over into the
    // one just started.
    const QString page = dir.filePath("page.ps");
    {
        QFile f(page);
        f.open(QIODevice::WriteOnly);
        f.write(QByteArray(10000, 'p'));
    }
    job.setPostScriptFile(page);
    // The length 8 covers "%prefix" and its line feed, so XYZ must not appear in the output. The
    // suffix is given with -1 and is taken up to its terminating zero.
    ASSERT_TRUE(job.setPrefix("%prefix\nXYZ", 8));
    ASSERT_TRUE(job.setSuffix("%suffix\n", -1));
    ASSERT_TRUE(job.printPage());
    ASSERT_TRUE(job.endDoc(false));
    QFile second(out);
    ASSERT_TRUE(second.open(QIODevice::ReadOnly));
    EXPECT_TRUE(second.readAll().contains("%%Page: 1 1\n%prefix\n" + QByteArray(10000, 'p') + "%suffix\nshowpage\n%%Trailer\n"));
}

// The job's output file under a full disk, a read-only folder and a kill: the document whole once
// it ends, else the file that was there; the job's error (which the printing page shows) names the
// file and the cause.
TEST(CPrintCMYKImage, TheOutputFileIsSavedWholeOrNotAtAllWithTheReason)
{
    QTemporaryDir dir;
    const QString page = dir.filePath("page.ps");
    {
        QFile f(page);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(20000, 'p'));
    }
    ASSERT_TRUE(QDir(dir.path()).mkdir("out"));
    const QString out = dir.filePath("out/chart.ps");
    // The helper gets the path, the older content that has to survive a failure, and the save
    // itself as a function that reports success and hands back its message.
    lumeroc::test::expectSaveSurvivesFaults(out.toStdString(), "%!PS-Adobe-3.0\n%%EOF\n", [&](std::string& message) {
        CPrintCMYKImage job;
        job.setOutputFile(out, true);
        // The chain stops at the first step that fails. endDoc is called even so and gets the
        // opposite of printed, so a broken document is ended as such and not as a finished one.
        const bool printed = job.startDoc() && job.setPostScriptFile(page) && job.printPage();
        const bool ended = job.endDoc(!printed);
        // Read after endDoc, because the end of the document can fail too and its reason has to be
        // in the message.
        message = job.lastError().toStdString();
        return printed && ended;
    });
}

// RGB pages through the shared QPrinter into a PDF (the dialog's print-to-file), rendered by Ghostscript:
// each page at its physical size in the centre of the printable area, its patches at their colours.
TEST(TestCharPrint, RgbPagesPrintAtTheirPhysicalSizeInTheCentre)
{
    QTemporaryDir dir;
    // No colour occurs twice among the twelve, so a page printed twice, pages out of order or
    // patches changed round are noticed.
    const QColor colours[3][4] = {{Qt::red, QColor(20, 200, 90), QColor(250, 240, 10), QColor(30, 40, 180)},
                                  {QColor(128, 64, 32), Qt::cyan, QColor(200, 100, 220), QColor(5, 5, 5)},
                                  {QColor(90, 90, 90), QColor(255, 128, 0), QColor(0, 128, 255), QColor(160, 20, 60)}};
    QStringList files;
    // 170 x 100 mm at 300 dpi (large enough that a resolution 0.3 % off shows), 2 x 2 patches on white
    // with a 5 mm white border: the patches pw x ph pixels apart, one pixel of paper between them.
    const int w = 2008, h = 1181, border = 59, pw = (w - 2 * border) / 2, ph = (h - 2 * border) / 2;
    // The patch cells come to (2008 - 118) / 2 = 945 by (1181 - 118) / 2 = 531 pixels, the half
    // pixel left over in height being dropped.
    for (int p = 0; p < 3; ++p) {
        QImage image = whitePage300Dpi(w, h);
        QPainter painter(&image);
        for (int i = 0; i < 4; ++i)
            painter.fillRect(QRect(border + (i % 2) * pw, border + (i / 2) * ph, pw - 1, ph - 1), colours[p][i]);
        painter.end();
        files << dir.filePath(QStringLiteral("rgb_%1_3.tif").arg(p + 1));
        ASSERT_TRUE(image.save(files.last(), "TIFF"));
    }
    // The missing file stands between good ones, which shows that printing goes on after it.
    // Output pages 1 to 3 therefore still belong to colours[0] to colours[2].
    files.insert(1, dir.filePath("missing.tif"));

    const QString pdf = dir.filePath("rgb.pdf");
    int shown = 0;
    ScopedOverride<PrintDialogPresenter> presenter(&setPrintDialogPresenter, [&](QPrinter* printer, QWidget*,
                                                                                 QAbstractPrintDialog::PrintDialogOptions) {
        ++shown;
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(pdf);
        printer->setPageSize(QPageSize(QPageSize::A4));
        printer->setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
        // A range past the saved pages prints the pages there are.
        printer->setPrintRange(QPrinter::PageRange);
        printer->setFromTo(1, 9);
        return int(QDialog::Accepted);
    });
    TestCharPrint print;
    const QString log = logged([&] { print.print(files, 0, 0, QString()); });
    EXPECT_EQ(1, shown);
    EXPECT_TRUE(log.contains("Unable to load TIFF test chart image from path " + dir.filePath("missing.tif") + "."));

    QString why;
    ASSERT_TRUE(render(pdf, dir.path(), {"-sDEVICE=png16m"}, 254, &why)) << why.toStdString();
    // A4 at 10 pixels a millimetre; the missing page left no page of its own.
    ASSERT_FALSE(QFile::exists(dir.filePath("page4")));
    for (int p = 0; p < 3; ++p) {
        const QImage page(dir.filePath(QStringLiteral("page%1").arg(p + 1)), "PNG");
        ASSERT_FALSE(page.isNull()) << p;
        ASSERT_NEAR(2100, page.width(), 1);
        // The patches' outer edges where the colour is half way from the paper to the patch, along
        // lines through the first and the last patch (JPEG ringing and antialiasing blur edges evenly).
        auto far = [](QRgb c) { return std::abs(255 - qRed(c)) + std::abs(255 - qGreen(c)) + std::abs(255 - qBlue(c)); };
        // Along a row (across) or a column (down) at `at`, from `from` towards `to`.
        auto firstEdge = [&](bool across, int at, int from, int to, int step) {
            // Lets the same search run along a row or a column; a step of -1 searches from the far
            // side.
            auto pixel = [&](int along) { return across ? page.pixel(along, at) : page.pixel(at, along); };
            int best = -1;
            for (int i = from; i != to && best < 0; i += step)
                if (far(pixel(i)) > 0)
                    best = i;
            if (best < 0)
                return -1;
            // The first loop finds where the colour leaves pure white; 20 pixels (2 mm) further in
            // lies the full patch colour. For red the distance from white is 510, so the edge is
            // the first pixel with at least 255. Taking the level from the patch itself makes the
            // edge comparable for pale and dark colours.
            const int half = far(pixel(best + 20 * step)) / 2;
            for (int i = from; i != to; i += step)
                if (far(pixel(i)) >= half)
                    return i;
            return -1;
        };
        auto firstAcross = [&](int y, int from, int to, int step) { return firstEdge(true, y, from, to, step); };
        auto firstDown = [&](int x, int from, int to, int step) { return firstEdge(false, x, from, to, step); };
        // Rows and columns through the patches' centres as they should lie (A4 centre, 10 px a mm).
        const double left = 1050 - w * 254.0 / 600, top = 1485 - h * 254.0 / 600;
        // Positions in 300 dpi pixels are scaled by 254 / 300 to rendered ones. The upper row runs
        // through the first patch at 1259 and the lower one through the last patch at 1708, both
        // far from any patch edge, so a small shift of the print does not matter.
        const int row0 = int(top + (border + ph / 2) * 254.0 / 300), row1 = int(top + (border + ph + ph / 2) * 254.0 / 300);
        const int col0 = int(left + (border + pw / 2) * 254.0 / 300), col1 = int(left + (border + pw + pw / 2) * 254.0 / 300);
        // The first patch gives the left and top edges and the last one the right and bottom
        // edges. The backward searches end at -1 because the end is exclusive; pixel 0 is still
        // looked at.
        const int x0 = firstAcross(row0, 0, page.width(), 1), x1 = firstAcross(row1, page.width() - 1, -1, -1);
        const int y0 = firstDown(col0, 0, page.height(), 1), y1 = firstDown(col1, page.height() - 1, -1, -1);
        ASSERT_TRUE(x0 >= 0 && x1 >= 0 && y0 >= 0 && y1 >= 0) << p;
        // The patches' extent: 2 pw - 1 x 2 ph - 1 pixels at 300 dpi.
        const double widthMm = (x1 - x0 + 1) / 10.0, heightMm = (y1 - y0 + 1) / 10.0;
        // 1889 pixels are 159.94 mm. A resolution 0.3 % off would change that by 0.48 mm, well
        // beyond the 0.2 mm allowed.
        EXPECT_NEAR((2 * pw - 1) * 25.4 / 300, widthMm, 0.2) << p;
        EXPECT_NEAR((2 * ph - 1) * 25.4 / 300, heightMm, 0.2) << p;
        // The image's centre at the centre of the printable area (the margins are alike on every side),
        // within two pixels of the printer's 96 dpi: the printable area has whole device pixels and its
        // half is taken in whole pixels.
        const double imageCentreX = (x0 / 10.0 - border * 25.4 / 300) + w * 25.4 / 600;
        // Goes from the measured edge back over the white border to the picture's own edge, then
        // half the picture's height forward.
        const double imageCentreY = (y0 / 10.0 - border * 25.4 / 300) + h * 25.4 / 600;
        // Two pixels at 96 dpi are 2 x 25.4 / 96 = 0.529 mm.
        EXPECT_NEAR(105.0, imageCentreX, 0.53) << p;
        EXPECT_NEAR(148.5, imageCentreY, 0.53) << p;
        for (int i = 0; i < 4; ++i) {
            // Measured from the edges found above, not from the ideal place, so the allowed shift
            // of the page cannot move the sampling point out of its patch.
            const QPoint centre(int(std::lround(x0 + ((i % 2) * pw + pw / 2) * 254.0 / 300)),
                                int(std::lround(y0 + ((i / 2) * ph + ph / 2) * 254.0 / 300)));
            const QColor got = page.pixelColor(centre);
            const QColor want = colours[p][i];
            EXPECT_NEAR(want.red(), got.red(), 2) << p << " " << i;
            EXPECT_NEAR(want.green(), got.green(), 2) << p << " " << i;
            EXPECT_NEAR(want.blue(), got.blue(), 2) << p << " " << i;
        }
        std::cout << "RGB page " << p + 1 << ": " << widthMm << " x " << heightMm << " mm of patches\n";
    }
}

// Printed to a PDF file under a full disk, a read-only folder and a kill: the whole document, else
// the file that was there, and a warning that names the file and the cause.
TEST(TestCharPrint, APdfPrintedToAFileIsSavedWholeOrNotAtAllWithTheReason)
{
    QTemporaryDir dir;
    const QString tif = dir.filePath("rgb_1_1.tif");
    ASSERT_TRUE(whitePage300Dpi(600, 400).save(tif, "TIFF"));
    ASSERT_TRUE(QDir(dir.path()).mkdir("out"));
    const QString pdf = dir.filePath("out/chart.pdf");
    ScopedOverride<PrintDialogPresenter> presenter(&setPrintDialogPresenter, [&](QPrinter* printer, QWidget*,
                                                                                 QAbstractPrintDialog::PrintDialogOptions) {
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(pdf);
        return int(QDialog::Accepted);
    });
    const lumeroc::test::BoxRecorder boxes{QMessageBox::Ok};
    TestCharPrint print;
    lumeroc::test::expectSaveSurvivesFaults(pdf.toStdString(), "%PDF-1.4\n%%EOF\n", [&](std::string& message) {
        // The notes that print returns are its report: none means success, and otherwise their
        // texts together form the message that the helper examines.
        const PageBoxes::Notes notes = print.print({tif}, 0, 0, QString());
        QStringList texts;
        for (const PageBoxes::Note& note : notes)
            texts << note.text;
        message = texts.join('\n').toStdString();
        // rfind with position 0 can match at the very start alone, so this asks whether the file
        // begins with the PDF signature.
        return notes.isEmpty() && lumeroc::test::fileBytes(pdf.toStdString()).rfind("%PDF-", 0) == 0;
    });
    // The failures went to the page as notes: the printing helper opened no box.
    EXPECT_EQ(0, boxes.size()) << boxes.texts().join('|').toStdString();
}

TEST(TestCharPrint, RefusedChartsAndCancelledDialogsPrintNothing)
{
    // Shared by both presenters, so that one number covers the print dialog and the page setup.
    int dialogs = 0;
    ScopedOverride<PrintDialogPresenter> presenter(&setPrintDialogPresenter,
                                                   [&](QPrinter*, QWidget*, QAbstractPrintDialog::PrintDialogOptions) {
                                                       ++dialogs;
                                                       return int(QDialog::Rejected);
                                                   });
    ScopedOverride<PageSetupPresenter> pageSetup(&setPageSetupPresenter, [&](QPrinter*, QWidget*) {
        ++dialogs;
        return int(QDialog::Rejected);
    });
    const lumeroc::test::BoxRecorder boxes{QMessageBox::Ok};
    TestCharPrint print;
    const QStringList pages{QStringLiteral("/nowhere/page_1_1.tif")};
    const QString only = QStringLiteral("Application only supports printing RGB or CYMK test charts");
    // Types 0 and 1 are left out because they are accepted and reach their dialogs further down.
    for (int colorType : {2, 3, 5, -1}) {
        EXPECT_TRUE(logged([&] { print.print(pages, colorType, 0, QString()); }).contains(only)) << colorType;
        EXPECT_TRUE(logged([&] { EXPECT_EQ(0, print.pageSetup(colorType, 0, QString(), nullptr)); }).contains(only));
    }
    EXPECT_TRUE(logged([&] { print.print({}, 1, 0, QString()); }).contains("No images to print."));
    // The refusals and the empty list have to be noticed before a dialog opens, so the user is not
    // asked about a print that cannot happen.
    EXPECT_EQ(0, dialogs);
    // Cancelled dialogs: nothing is printed and nothing is said.
    EXPECT_TRUE(print.print(pages, 0, 0, QString()).isEmpty());
    EXPECT_TRUE(print.print(pages, 1, 0, QString()).isEmpty());
    EXPECT_EQ(0, print.pageSetup(0, 1, QString(), nullptr));
    // Two print dialogs, for types 0 and 1, and one page setup.
    EXPECT_EQ(3, dialogs);
    EXPECT_EQ(0, boxes.size());
}

TEST(TestCharPrint, TheSharedPrinterLivesFromTheFirstToTheLast)
{
    auto first = std::make_unique<TestCharPrint>();
    QPrinter* shared = TestCharPrint::sharedPrinter();
    ASSERT_NE(nullptr, shared);
    // The orientation serves as a mark: if it is still there later, the printer has kept its
    // settings, which an equal address alone would not prove.
    shared->setPageOrientation(QPageLayout::Landscape);
    auto second = std::make_unique<TestCharPrint>();
    EXPECT_EQ(shared, TestCharPrint::sharedPrinter());
    // The object that was there when the printer first appeared goes first; the printer must stay
    // as long as second lives and go with it.
    first.reset();
    ASSERT_EQ(shared, TestCharPrint::sharedPrinter());
    EXPECT_EQ(QPageLayout::Landscape, TestCharPrint::sharedPrinter()->pageLayout().orientation());
    second.reset();
    EXPECT_EQ(nullptr, TestCharPrint::sharedPrinter());
}
