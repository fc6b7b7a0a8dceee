// The engine's readers against hostile files: each answers with an error (or the valid part) within
// the time and memory a hostile file may cost (getrusage, under the sanitizers of the test build), and
// valid files still read as outside decoders read them.
#include "Cxf3TestSupport.h"
#include "LcmsTables.h"
#include "TestProfiles.h"

#include "CorvexPrinter.h"
#include "HostileInput.h"

#include <iostream>

#include <QImage>
#include <QTemporaryDir>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <map>
// jpeglib.h needs size_t and FILE declared before it.
#include <jpeglib.h>
#include <lcms2.h>
#include <tiffio.h>

#include <functional>

using namespace corvextest;
using lumeroc::test::kHostileKilobytes;
using lumeroc::test::kHostileSeconds;
using lumeroc::test::measureCall;
using lumeroc::test::ResourceUse;

namespace {

void expectBounded(const ResourceUse& use, const std::string& what, double seconds = kHostileSeconds)
{
    EXPECT_LT(use.seconds, seconds) << what;
    EXPECT_LT(use.peakKilobytes, kHostileKilobytes) << what;
    std::printf("[hostile] %-48s %.3f s, peak +%ld KiB\n", what.c_str(), use.seconds, use.peakKilobytes);
}

// count pieces of text, the i-th (from 0) before + i + after.
std::string numbered(int count, const std::string& before, const std::string& after)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += before + std::to_string(i) + after;
    return text;
}

void writeBytes(const std::string& path, const std::string& bytes)
{
    std::FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(std::fwrite(bytes.data(), 1, bytes.size(), f), bytes.size());
    std::fclose(f);
}

std::string document(const std::string& objectType, const std::string& inner, const std::string& specs = "")
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<cc:CxF xmlns:cc=\"http://colorexchangeformat.com/CxF3-core\"><cc:Resources>" +
           specs + "<cc:ObjectCollection><cc:Object ObjectType=\"" + objectType +
           "\" Name=\"a\"><cc:ColorValues>" + inner + "</cc:ColorValues></cc:Object>"
           "<cc:Object ObjectType=\"Kept\" Name=\"b\"><cc:ColorValues><cc:ColorCIELab><cc:L>50</cc:L><cc:A>1</cc:A>"
           "<cc:B>2</cc:B></cc:ColorCIELab></cc:ColorValues></cc:Object></cc:ObjectCollection></cc:Resources></cc:CxF>";
}

const char* kLab = "<cc:ColorCIELab><cc:L>50</cc:L><cc:A>1</cc:A><cc:B>2</cc:B></cc:ColorCIELab>";

std::string bigEndian32(std::uint32_t v)
{
    return {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
}

// An sRGB profile of Little CMS of the given version with one raw tag added.
std::string profileWithTag(cmsTagSignature signature, const std::string& tag, double version = 4.3)
{
    cmsHPROFILE h = cmsCreate_sRGBProfile();
    cmsSetProfileVersion(h, version);
    cmsWriteRawTag(h, signature, tag.data(), cmsUInt32Number(tag.size()));
    const std::vector<unsigned char> bytes = profileBytes(h);
    cmsCloseProfile(h);
    return std::string(bytes.begin(), bytes.end());
}

// An sRGB profile of Little CMS with a raw 'meta' tag.
std::string profileWithMeta(const std::string& dict)
{
    return profileWithTag(cmsSigMetaTag, dict);
}

std::string utf16(const std::string& ascii)
{
    std::string out;
    for (char c : ascii)
        out += std::string{'\0', c};
    return out;
}

// A 'dict' tag of records (name offset, size, value offset, size) over the given string data.
std::string dictTag(const std::vector<std::array<std::uint32_t, 4>>& records, const std::string& data)
{
    std::string tag = "dict" + bigEndian32(0) + bigEndian32(std::uint32_t(records.size())) + bigEndian32(16);
    for (const auto& r : records)
        for (std::uint32_t v : r)
            tag += bigEndian32(v);
    return tag + data;
}

// A progressive grey JPEG written by hand: one Huffman code of one bit for both tables (a DC
// difference of 0, an end of block), a DC scan and then scans of the AC coefficients; with
// blockData false the scans carry no data at all.
std::string progressiveJpeg(unsigned width, unsigned height, int acScans, bool blockData)
{
    auto marker = [](unsigned char m, const std::string& body) {
        const std::size_t n = body.size() + 2;
        return std::string{char(0xFF), char(m), char(n >> 8), char(n & 0xFF)} + body;
    };
    std::string out{char(0xFF), char(0xD8)};
    out += marker(0xDB, std::string(1, '\0') + std::string(64, '\1'));
    out += marker(0xC2, std::string{8, char(height >> 8), char(height & 0xFF), char(width >> 8), char(width & 0xFF), 1, 1,
                                    0x11, 0});
    std::string oneCode(16, '\0');
    oneCode[0] = 1;
    out += marker(0xC4, std::string(1, '\x00') + oneCode + std::string(1, '\0'));
    out += marker(0xC4, std::string(1, '\x10') + oneCode + std::string(1, '\0'));
    const std::size_t blocks = std::size_t((width + 7) / 8) * ((height + 7) / 8);
    const std::string data = blockData ? std::string((blocks + 7) / 8, '\0') : std::string();
    out += marker(0xDA, std::string{1, 1, 0, 0, 0, 0}) + data;
    for (int s = 0; s < acScans; ++s)
        out += marker(0xDA, std::string{1, 1, 0, 1, 63, 0}) + data;
    return out + std::string{char(0xFF), char(0xD9)};
}

// A picture written by libjpeg, row y filled by fill(y, row) (progressive when asked); "" when the
// file cannot be made.
std::string jpegFile(const std::string& path, unsigned width, unsigned height, int components, bool progressive,
                     const std::function<void(unsigned, JSAMPLE*)>& fill)
{
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return {};
    jpeg_compress_struct info;
    jpeg_error_mgr error;
    info.err = jpeg_std_error(&error);
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, f);
    info.image_width = width;
    info.image_height = height;
    info.input_components = components;
    info.in_color_space = components == 1 ? JCS_GRAYSCALE : JCS_RGB;
    jpeg_set_defaults(&info);
    if (progressive)
        jpeg_simple_progression(&info);
    jpeg_start_compress(&info, TRUE);
    std::vector<JSAMPLE> row(std::size_t(width) * unsigned(components));
    while (info.next_scanline < height) {
        fill(info.next_scanline, row.data());
        JSAMPROW r = row.data();
        jpeg_write_scanlines(&info, &r, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::fclose(f);
    return lumeroc::test::fileBytes(path);
}

int readImage(const std::string& path)
{
    int status = -1;
    String name = string(path);
    KvCorvexImageRef image = KvCorvexImageCreateFromFile(name.get(), 0, &status);
    KvCorvexImageRelease(image);
    return status;
}

} // namespace

// Attribute values of many entities decode in one pass: 400,000 "&amp;" (2 MB) read in well under a
// second, and each is an ampersand again.
TEST(HostileFiles, CxfEntitiesDecodeInLinearTime)
{
    std::string amps;
    for (int i = 0; i < 400000; ++i)
        amps += "&amp;";
    const std::string text = document(amps, kLab);
    Stream s = openStream();
    int status = -1;
    int ok = 0;
    expectBounded(measureCall([&] { ok = KvCxf3ReadStream(s.get(), text.c_str(), &status); }), "CxF3: 400k entities");
    ASSERT_TRUE(ok) << KvStatusName(status);
    const std::vector<std::string> groups = groupNames(s.get());
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[0], std::string(400000, '&'));
}

// Documents of many groups, tags, attributes or measurement sets read in time: every lookup by name
// goes through an index.
TEST(HostileFiles, CxfOfManyNamesReadsInTime)
{
    const std::string head = "<?xml version=\"1.0\"?><cc:CxF xmlns:cc=\"" KV_CXF3_NAMESPACE "\" xmlns:kv=\"" KV_CXF3_ENGINE_NAMESPACE "\">";
    const int n = 5000;
    const std::string groups =
        head + "<cc:Resources><cc:ObjectCollection>" +
        numbered(n, "<cc:Object ObjectType=\"T", std::string("\" Name=\"n\"><cc:ColorValues>") + kLab + "</cc:ColorValues></cc:Object>") +
        "</cc:ObjectCollection></cc:Resources></cc:CxF>";
    const std::string tags =
        head + "<cc:Resources><cc:ObjectCollection><cc:Object ObjectType=\"T\" Name=\"n\"><cc:ColorValues>" + kLab +
        "</cc:ColorValues><cc:TagCollection Name=\"ColorUserMaps\">" + numbered(n, "<cc:Tag Name=\"1:m.k", "\" Value=\"v\"/>") +
        "</cc:TagCollection><cc:TagCollection Name=\"Other\">" + numbered(n, "<cc:Tag Name=\"k", "\" Value=\"v\"/>") +
        "</cc:TagCollection></cc:Object></cc:ObjectCollection></cc:Resources></cc:CxF>";
    const std::string attributes =
        head + "<cc:CustomResources><kv:Corvex><kv:CustomAttributes>" +
        numbered(n, "<kv:Attribute Name=\"a", "\" Value=\"v\"/>") + "</kv:CustomAttributes>" +
        numbered(n, "<kv:Measurement Id=\"m", "\" Illumination=\"1\" FilterType=\"1\" TypeKind=\"0\"/>") +
        "</kv:Corvex></cc:CustomResources></cc:CxF>";
    struct Case {
        const char* what;
        const std::string& text;
    };
    for (const Case& c : {Case{"CxF3: 5000 groups", groups}, Case{"CxF3: 2 x 5000 tags", tags},
                          Case{"CxF3: 5000 attributes and measurement sets", attributes}}) {
        Stream s = openStream();
        int status = -1, ok = 0;
        expectBounded(measureCall([&] { ok = KvCxf3ReadStream(s.get(), c.text.c_str(), &status); }), c.what);
        EXPECT_TRUE(ok) << c.what << ": " << KvStatusName(status);
    }
}

// Integers out of range are errors, not undefined casts: an object that carries one is left out with
// a warning and the rest is read; a colour specification that carries one ends the read.
TEST(HostileFiles, CxfIntegerAttributesAreRangeChecked)
{
    struct Case {
        const char* what;
        std::string text;
        bool read; // the document reads (the bad object left out)
    };
    const std::string cmyk = "<cc:ColorCMYKPlusN><cc:Cyan>1</cc:Cyan><cc:Magenta>2</cc:Magenta><cc:Yellow>3</cc:Yellow>"
                             "<cc:Black>4</cc:Black><cc:Colorant Index=\"%\">5</cc:Colorant></cc:ColorCMYKPlusN>";
    auto colorant = [&](const std::string& index) {
        std::string t = cmyk;
        return t.replace(t.find('%'), 1, index);
    };
    const std::string spectrum = "<cc:ReflectanceSpectrum StartWL=\"%\">0.1 0.2 0.3</cc:ReflectanceSpectrum>";
    auto start = [&](const std::string& wl) {
        std::string t = spectrum;
        return t.replace(t.find('%'), 1, wl);
    };
    auto range = [](const std::string& attributes) {
        return "<cc:ColorSpecificationCollection><cc:ColorSpecification Id=\"s\"><cc:MeasurementSpec>"
               "<cc:WavelengthRange " + attributes + "/></cc:MeasurementSpec></cc:ColorSpecification>"
               "</cc:ColorSpecificationCollection>";
    };
    const Case cases[] = {
        {"colorant index near INT_MAX", document("Bad", colorant("2147483645")), true},
        {"colorant index past INT_MAX", document("Bad", colorant("1e10")), true},
        {"colorant index below INT_MIN", document("Bad", colorant("-3e9")), true},
        {"spectrum StartWL 1e300", document("Bad", start("1e300")), true},
        {"spectrum StartWL -2147483649", document("Bad", start("-2147483649")), true},
        {"specification Increment 1e19", document("Kept2", kLab, range("StartWL=\"380\" Increment=\"1e19\"")), false},
        {"specification StartWL -1e12", document("Kept2", kLab, range("StartWL=\"-1e12\" Increment=\"10\"")), false},
    };
    for (const Case& c : cases) {
        Stream s = openStream();
        int status = -1, ok = 0;
        expectBounded(measureCall([&] { ok = KvCxf3ReadStream(s.get(), c.text.c_str(), &status); }), c.what);
        EXPECT_EQ(bool(ok), c.read) << c.what << ": " << KvStatusName(status);
        if (c.read) {
            const std::vector<std::string> groups = groupNames(s.get());
            EXPECT_EQ(groups, std::vector<std::string>{"Kept"}) << c.what;
        } else {
            EXPECT_EQ(status, CX_BAD_VALUE) << c.what;
        }
    }
    // In range, a colorant still reads as before.
    Stream s = openStream();
    int status = -1;
    ASSERT_TRUE(KvCxf3ReadStream(s.get(), document("Good", colorant("1")).c_str(), &status)) << KvStatusName(status);
    EXPECT_EQ(getColors(s.get(), "Good").size(), 1u);
}

// A small profile whose 'meta' records all point at its largest string is refused at once; records
// that share a string, as the dictionary type allows, read as Little CMS reads them.
TEST(HostileFiles, MetaDictionaryRecordsAreBounded)
{
    QTemporaryDir dir;
    const std::string path = dir.filePath("meta.icc").toStdString();
    // 4000 records (64 KB) over one string of 64 KB: 0.5 GB of text if each record were decoded.
    const std::uint32_t count = 4000, big = 65536;
    const std::uint32_t data = 16 + 16 * count;
    std::vector<std::array<std::uint32_t, 4>> records(count, {data, big, data, big});
    writeBytes(path, profileWithMeta(dictTag(records, std::string(big, 'a'))));
    int status = -1;
    String name = string(path);
    KvProfileRef profile = KvProfileFromPathCreate(name.get(), &status);
    ASSERT_NE(profile, nullptr) << KvStatusName(status);
    KvNameValueMapRef map = nullptr;
    expectBounded(measureCall([&] { map = KvProfileGetMetaDataMap(profile, &status); }), "ICC meta: 4000 records on one string");
    EXPECT_EQ(map, nullptr);
    EXPECT_EQ(status, CX_ICC_ERROR);
    KvProfileRelease(profile);

    // Strings that overlap without being the same are refused as well.
    const std::string strings = utf16("keyvalue");
    const std::uint32_t at = 16 + 16 * 2;
    writeBytes(path, profileWithMeta(dictTag({{at, 6, at + 6, 10}, {at + 2, 6, at + 6, 10}}, strings)));
    profile = KvProfileFromPathCreate(name.get(), &status);
    ASSERT_NE(profile, nullptr);
    EXPECT_EQ(KvProfileGetMetaDataMap(profile, &status), nullptr);
    EXPECT_EQ(status, CX_ICC_ERROR);
    KvProfileRelease(profile);

    // Two records sharing one value string: what Little CMS's own dictionary reader finds.
    const std::string shared = utf16("onetwotrue");
    writeBytes(path, profileWithMeta(dictTag({{at, 6, at + 12, 8}, {at + 6, 6, at + 12, 8}}, shared)));
    profile = KvProfileFromPathCreate(name.get(), &status);
    ASSERT_NE(profile, nullptr);
    map = KvProfileGetMetaDataMap(profile, &status);
    ASSERT_NE(map, nullptr) << KvStatusName(status);
    std::map<std::string, std::string> ours = entries(map);
    KvNameValueMapRelease(map);
    KvProfileRelease(profile);
    std::map<std::string, std::string> theirs;
    cmsHPROFILE h = cmsOpenProfileFromFile(path.c_str(), "r");
    ASSERT_NE(h, nullptr);
    auto* dict = static_cast<cmsHANDLE>(cmsReadTag(h, cmsSigMetaTag));
    ASSERT_NE(dict, nullptr);
    for (const cmsDICTentry* e = cmsDictGetEntryList(dict); e; e = cmsDictNextEntry(e)) {
        const std::wstring n(e->Name), v(e->Value);
        theirs[std::string(n.begin(), n.end())] = std::string(v.begin(), v.end());
    }
    cmsCloseProfile(h);
    EXPECT_EQ(ours, theirs);
    EXPECT_EQ(ours, (std::map<std::string, std::string>{{"one", "true"}, {"two", "true"}}));
}

// The version 2 form of the metadata (lines of the private text tag): a malformed line, escape or
// UTF-8 sequence is refused, and so are more entries than a dictionary may hold; a sound tag reads.
TEST(HostileFiles, Version2MetadataLinesAreChecked)
{
    QTemporaryDir dir;
    const std::string path = dir.filePath("meta2.icc").toStdString();
    const auto profileWithText = [](const std::string& lines) {
        return profileWithTag(cmsTagSignature(0x4C4D6D64), std::string("text") + std::string(4, '\0') + lines + '\0', 2.4);
    };
    const std::string many = numbered(16385, "k", "=v\n");
    const struct {
        const char* what;
        std::string lines;
        bool reads;
    } cases[] = {{"sound", "Kind=Printer\nPaper=100%25%3D\n", true},
                 {"no equals sign", "Kind\n", false},
                 {"bad escape", "Kind=%G1\n", false},
                 {"cut escape", "Kind=%4", false},
                 {"more entries than a dictionary holds", many, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        writeBytes(path, profileWithText(c.lines));
        int status = -1;
        String name = string(path);
        KvProfileRef profile = KvProfileFromPathCreate(name.get(), &status);
        ASSERT_NE(profile, nullptr) << KvStatusName(status);
        KvNameValueMapRef map = nullptr;
        expectBounded(measureCall([&] { map = KvProfileGetMetaDataMap(profile, &status); }), c.what);
        EXPECT_EQ(c.reads, map != nullptr);
        EXPECT_EQ(c.reads ? CX_SUCCESS : CX_ICC_ERROR, status);
        if (map) {
            EXPECT_EQ(entries(map), (std::map<std::string, std::string>{{"Kind", "Printer"}, {"Paper", "100%="}}));
            KvNameValueMapRelease(map);
        }
        KvProfileRelease(profile);
    }
}

// A 150-byte TIFF that declares 65535 samples of 16 bits on a line of 65535 pixels (a scan line of
// 8.6 GB) is refused before any buffer is made, and so is a compressed one declaring more pixels
// than its bytes can decode into.
TEST(HostileFiles, TiffDeclaringMoreThanItHoldsIsRefused)
{
    auto le16 = [](unsigned v) { return std::string{char(v & 0xFF), char(v >> 8)}; };
    auto le32 = [](std::uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
    auto tiff = [&](std::uint32_t width, std::uint32_t height, unsigned samples, unsigned compression) {
        struct Entry {
            unsigned tag, type;
            std::uint32_t value;
        };
        const std::vector<Entry> entries = {{256, 4, width},       {257, 4, height},     {258, 3, 16},
                                            {259, 3, compression}, {262, 3, 2},          {273, 4, 0},
                                            {277, 3, samples},     {278, 4, height},     {279, 4, 0xFFFFFFF0u},
                                            {284, 3, 1}};
        const std::uint32_t pixels = 8 + 2 + 12 * std::uint32_t(entries.size()) + 4;
        std::string out = "II" + le16(42) + le32(8) + le16(unsigned(entries.size()));
        for (const Entry& e : entries) {
            const std::uint32_t value = e.tag == 273 ? pixels : e.value;
            out += le16(e.tag) + le16(e.type) + le32(1) + (e.type == 3 ? le16(value) + le16(0) : le32(value));
        }
        return out + le32(0) + std::string(16, '\x55');
    };
    QTemporaryDir dir;
    struct Case {
        const char* what;
        std::string bytes;
    };
    const Case cases[] = {
        {"TIFF: 65535 samples x 65535 pixels x 16 bits", tiff(65535, 1, 65535, 1)},
        {"TIFF: 8000 x 8000 RGB, 154 bytes, LZW", tiff(8000, 8000, 3, 5)},
        {"TIFF: 8000 x 8000 RGB, 154 bytes, Deflate", tiff(8000, 8000, 3, 8)},
    };
    for (const Case& c : cases) {
        const std::string path = dir.filePath("hostile.tif").toStdString();
        writeBytes(path, c.bytes);
        int status = -1;
        expectBounded(measureCall([&] { status = readImage(path); }), c.what);
        EXPECT_NE(status, CX_SUCCESS) << c.what;
    }
}

// A progressive JPEG declaring 8192 x 8192 pixels with 1000 empty scans is refused before libjpeg
// works through them (its 14 KB cannot hold a million blocks), and a small one of 1000 scans with
// data stops at the scan limit.
TEST(HostileFiles, ProgressiveJpegScansAreLimited)
{
    QTemporaryDir dir;
    struct Case {
        const char* what;
        std::string bytes;
    };
    const Case cases[] = {
        {"JPEG: 8192 x 8192, 1000 empty scans", progressiveJpeg(8192, 8192, 1000, false)},
        {"JPEG: 256 x 256, 1000 scans", progressiveJpeg(256, 256, 1000, true)},
    };
    for (const Case& c : cases) {
        const std::string path = dir.filePath("hostile.jpg").toStdString();
        writeBytes(path, c.bytes);
        int status = -1;
        expectBounded(measureCall([&] { status = readImage(path); }), c.what);
        EXPECT_EQ(status, CX_ERROR_READING_IMAGE) << c.what;
    }
    // The same picture with the ten scans of an encoder reads, grey as Qt's decoder finds it.
    const std::string path = dir.filePath("ten.jpg").toStdString();
    writeBytes(path, progressiveJpeg(256, 256, 9, true));
    int status = -1;
    String name = string(path);
    KvCorvexImageRef image = KvCorvexImageCreateFromFile(name.get(), 0, &status);
    ASSERT_NE(image, nullptr) << KvStatusName(status);
    QImage outside(QString::fromStdString(path));
    ASSERT_FALSE(outside.isNull());
    ASSERT_EQ(KvCorvexImageGetWidth(image, &status), unsigned(outside.width()));
    const unsigned char* pixels = KvCorvexImageGetData(image, &status);
    EXPECT_EQ(int(pixels[0]), qGray(outside.pixel(0, 0)));
    EXPECT_EQ(int(pixels[255 * 256 + 255]), qGray(outside.pixel(255, 255)));
    KvCorvexImageRelease(image);
}

// A progressive colour picture written by libjpeg (ten scans) reads pixel for pixel as Qt reads it.
TEST(HostileFiles, EncoderProgressiveJpegReadsAsBefore)
{
    QTemporaryDir dir;
    const std::string path = dir.filePath("colour.jpg").toStdString();
    const unsigned width = 97, height = 61;
    ASSERT_FALSE(jpegFile(path, width, height, 3, true, [&](unsigned y, JSAMPLE* row) {
                     for (unsigned x = 0; x < width; ++x) {
                         row[x * 3] = JSAMPLE(x * 2);
                         row[x * 3 + 1] = JSAMPLE(y * 4);
                         row[x * 3 + 2] = JSAMPLE((x * y) & 0xFF);
                     }
                 }).empty());
    int status = -1;
    String name = string(path);
    KvCorvexImageRef image = KvCorvexImageCreateFromFile(name.get(), 0, &status);
    ASSERT_NE(image, nullptr) << KvStatusName(status);
    QImage outside(QString::fromStdString(path));
    ASSERT_EQ(outside.width(), int(width));
    const unsigned char* pixels = KvCorvexImageGetData(image, &status);
    int worst = 0;
    for (unsigned y = 0; y < height; ++y)
        for (unsigned x = 0; x < width; ++x) {
            const QRgb q = outside.pixel(int(x), int(y));
            const unsigned char* p = pixels + (y * width + x) * 3;
            worst = std::max({worst, std::abs(p[0] - qRed(q)), std::abs(p[1] - qGreen(q)), std::abs(p[2] - qBlue(q))});
        }
    EXPECT_EQ(worst, 0);
    KvCorvexImageRelease(image);
}

namespace {

// A corpus run over one reader: mutated seeds written to path and read, every read within the bounds
// of a hostile file (LUMEROC_FUZZ_SECONDS and LUMEROC_FUZZ_ROUNDS lengthen the run).
template <class Read>
void runReaderCorpus(const char* what, const std::vector<std::string>& seeds, const std::vector<std::string>& tokens,
                     const std::string& path, Read&& read)
{
    double slowest = 0;
    const int rounds = lumeroc::test::runCorpus(
        seeds, tokens,
        [&](const std::string& bytes) {
            writeBytes(path, bytes);
            read();
        },
        &slowest);
    std::printf("[corpus] %s: %d rounds, slowest %.3f s\n", what, rounds, slowest);
    EXPECT_GT(rounds, int(seeds.size()));
    EXPECT_LT(slowest, kHostileSeconds);
}

std::string savedImage(const QImage& image, const char* format, const QString& path)
{
    EXPECT_TRUE(image.save(path, format));
    return lumeroc::test::fileBytes(path.toStdString());
}

} // namespace

// The image reader over mutated TIFF and JPEG files (Qt's writers, libjpeg's progressive files and
// the hand-made progressive file).
TEST(HostileFiles, ImageCorpus)
{
    QTemporaryDir dir;
    QImage rgb(37, 23, QImage::Format_RGB888);
    for (int y = 0; y < rgb.height(); ++y)
        for (int x = 0; x < rgb.width(); ++x)
            rgb.setPixel(x, y, qRgb(x * 7, y * 11, (x * y) & 0xFF));
    const std::vector<std::string> seeds = {
        savedImage(rgb, "TIFF", dir.filePath("a.tif")),
        savedImage(rgb.convertToFormat(QImage::Format_Grayscale8), "TIFF", dir.filePath("g.tif")),
        savedImage(rgb, "JPEG", dir.filePath("a.jpg")),
        progressiveJpeg(64, 48, 9, true),
    };
    const std::vector<std::string> tokens = {std::string("\xFF\xDA", 2), std::string("\xFF\xC2", 2),
                                             std::string("\xFF\xC4", 2), std::string("\xFF\xD9", 2),
                                             std::string("\xFF\xFF\xFF\xFF", 4), std::string(4, '\0')};
    const std::string path = dir.filePath("fuzz.img").toStdString();
    runReaderCorpus("images", seeds, tokens, path, [&] { readImage(path); });
}

// The profile calls over mutated copies of the test profiles (Little CMS's files with a metadata
// dictionary, a CxF tag, lookup tables).
TEST(HostileFiles, ProfileCorpus)
{
    TestProfiles profiles;
    std::vector<std::string> seeds;
    for (const std::string& p : {profiles.srgb(), profiles.display(), profiles.cmyk(), profiles.grey(), profiles.lab()})
        seeds.push_back(lumeroc::test::fileBytes(p));
    const std::vector<std::string> tokens = {"dict", "mluc", "mft2", "curv", "XYZ ", "meta", std::string(4, '\xFF'),
                                             std::string(4, '\0')};
    QTemporaryDir dir;
    const std::string path = dir.filePath("fuzz.icc").toStdString();
    String name = string(path);
    runReaderCorpus("profiles", seeds, tokens, path, [&] {
        int status = -1;
        KvProfileRef p = KvProfileFromPathCreate(name.get(), &status);
        if (p) {
            KvNameValueMapRelease(KvProfileGetMetaDataMap(p, &status));
            KvUniStringRelease(KvProfileGetDescription(p, &status));
            KvProfileGetCreator(p, &status);
            KvProfileRelease(p);
        }
        KvUniStringRelease(KvProfileGetCxfDataBuffer(name.get(), &status));
        KvProfileGetWhiteXYZ(name.get(), &status);
        std::vector<uint16_t> lut(768);
        int count = 0;
        KvProfileExtractLutData(name.get(), lut.data(), &count, &status);
    });
}

// The CxF3 reader over mutated documents of this engine and of another writer.
TEST(HostileFiles, CxfCorpus)
{
    Stream s = openStream();
    Color lab = color(KV_CS_LAB, {50, 1, 2}), cmyk = color(KV_CS_CMYK1, {1, 2, 3, 4, 5});
    std::vector<double> spectrum(36, 0.5);
    int status = -1;
    KvColorRef a = KvColorCreate(spectrum.data(), 36, KV_CS_SPECTRAL, nullptr, &status);
    addColors(s.get(), "Target", {lab.get(), cmyk.get(), a});
    KvColorRelease(a);
    const std::vector<std::string> seeds = {writeText(s.get()), foreignDocument()};
    const std::vector<std::string> tokens = {"&amp;", "&#38;", "<cc:Object>", "</cc:Object>", "StartWL=\"1e300\"",
                                             "Index=\"2147483645\"", "Increment=\"-2147483649\"", "<![CDATA[",
                                             "<!DOCTYPE x [<!ENTITY e SYSTEM \"/etc/passwd\">]>", "&e;",
                                             lumeroc::test::xmlManyAttributes("x", 300),
                                             lumeroc::test::xmlNested("x", 300, false)};
    double slowest = 0;
    const int rounds = lumeroc::test::runCorpus(
        seeds, tokens,
        [&](const std::string& text) {
            Stream read = openStream();
            int st = -1;
            if (KvCxf3ReadStream(read.get(), text.c_str(), &st))
                for (const std::string& group : groupNames(read.get())) {
                    KvColorRef* colors = nullptr;
                    int count = 0;
                    KvCxf3GetColors(read.get(), string(group).get(), &colors, &count, &st);
                    KvColorArrayRelease(colors, count);
                }
        },
        &slowest);
    std::printf("[corpus] CxF3: %d rounds, slowest %.3f s\n", rounds, slowest);
    EXPECT_GT(rounds, 2);
    EXPECT_LT(slowest, kHostileSeconds);
}

// The shapes of markup the CxF3 pull reader bounds in the parser's callbacks and, for one element
// start, in what the parser holds (libxml2 compares every attribute of an element with the earlier
// ones before it calls back), each made near its limit: the document is refused at once, within the
// bounds of a hostile file, whatever its document type declaration holds. A long document of
// ordinary objects below the limits still reads. Plain elements by the million are parsed up to the
// limit of elements, the largest read the reader makes: its bound is that of a read at a limit.
TEST(HostileFiles, CxfShapesAreBoundedInTheParse)
{
    using lumeroc::test::repeated;
    const std::string head = "<?xml version=\"1.0\"?><cc:CxF xmlns:cc=\"" KV_CXF3_NAMESPACE "\"><cc:Resources>";
    const std::string tail = "</cc:Resources></cc:CxF>";
    const auto manyObjects = [&](int count) {
        return head + "<cc:ObjectCollection>" +
               numbered(count, "<cc:Object ObjectType=\"T\" Name=\"n",
                        std::string("\"><cc:ColorValues>") + kLab + "</cc:ColorValues></cc:Object>") +
               "</cc:ObjectCollection>" + tail;
    };
    const std::string objects = manyObjects(20000);
    struct Case {
        const char* what;
        std::string text;
        bool reads;
        double seconds = kHostileSeconds;
    };
    const Case cases[] = {
        {"CxF3: one element of 200,000 attributes", head + lumeroc::test::xmlManyAttributes("x", 200000) + tail, false},
        {"CxF3: 257 attributes", head + lumeroc::test::xmlManyAttributes("x", 257) + tail, false},
        {"CxF3: 3,000,000 elements nested", head + lumeroc::test::xmlNested("x", 3000000) + tail, false},
        {"CxF3: 257 levels", head + lumeroc::test::xmlNested("x", 257) + tail, false},
        {"CxF3: 4,000,000 empty elements", head + repeated("<x/>", 4000000) + tail, false,
         lumeroc::test::kLimitReadSeconds},
        {"CxF3: 6,000,000 empty elements behind a quote in a DOCTYPE's instruction",
         "<?xml version=\"1.0\"?><!DOCTYPE cc:CxF [<?pi ' ?>]>" + head.substr(21) + repeated("<x/>", 6000000) + tail, false},
        {"CxF3: an element start of 6 MB in attributes quoting '>'",
         head + "<x" + numbered(400000, " a", "='>'") + "/>" + tail, false},
        {"CxF3: 20,000 objects (4 MB)", objects, true},
        {"CxF3: 100,000 objects (the most)", manyObjects(100000), true, lumeroc::test::kLimitReadSeconds},
        {"CxF3: 300,000 objects", manyObjects(300000), false, lumeroc::test::kLimitReadSeconds},
    };
    for (const Case& c : cases) {
        Stream s = openStream();
        int status = -1, ok = 0;
        expectBounded(measureCall([&] { ok = KvCxf3ReadStream(s.get(), c.text.c_str(), &status); }), c.what, c.seconds);
        EXPECT_EQ(bool(ok), c.reads) << c.what << ": " << KvStatusName(status);
    }
}

// A 'meta' dictionary at its limit of entries reads whole, each entry looked up by name, in time.
TEST(HostileFiles, MetaDictionaryAtItsLimitReadsInTime)
{
    QTemporaryDir dir;
    const std::string path = dir.filePath("meta.icc").toStdString();
    const std::uint32_t count = 16384;
    std::string strings;
    std::vector<std::array<std::uint32_t, 4>> records;
    const std::uint32_t data = 16 + 16 * count;
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::string name = utf16("k" + std::to_string(100000 + i)), value = utf16("v" + std::to_string(i));
        const std::uint32_t at = data + std::uint32_t(strings.size());
        records.push_back({at, std::uint32_t(name.size()), at + std::uint32_t(name.size()), std::uint32_t(value.size())});
        strings += name + value;
    }
    writeBytes(path, profileWithMeta(dictTag(records, strings)));
    int status = -1;
    String name = string(path);
    KvProfileRef profile = nullptr;
    std::map<std::string, std::string> read;
    // The whole of it: the profile opened, its dictionary read, every entry looked up by name.
    expectBounded(measureCall([&] {
                      profile = KvProfileFromPathCreate(name.get(), &status);
                      KvNameValueMapRef map = profile ? KvProfileGetMetaDataMap(profile, &status) : nullptr;
                      if (map)
                          read = entries(map);
                      KvNameValueMapRelease(map);
                  }),
                  "ICC meta: 16384 entries, opened and each looked up");
    ASSERT_NE(profile, nullptr) << KvStatusName(status);
    EXPECT_EQ(read.size(), count);
    EXPECT_EQ(read["k100007"], "v7");
    KvProfileRelease(profile);
}

// The engine's file readers open only regular files: a FIFO, a device and a folder are refused at
// once (a FIFO once held an image read for good).
TEST(HostileFiles, OnlyRegularFilesAreRead)
{
    QTemporaryDir dir;
    for (const lumeroc::test::NotAFile& f : lumeroc::test::notRegularFiles(dir.path().toStdString())) {
        int status = -1;
        expectBounded(measureCall([&] { status = readImage(f.path); }), "image from a " + f.what);
        EXPECT_EQ(status, CX_FILE_OPEN_ERROR) << f.what;
        // The reason says what was given instead of a file.
        const std::string kind = f.what == "FIFO" ? "a FIFO" : "a " + f.what;
        EXPECT_EQ(std::string(KvLastErrorReason()), f.path + ": " + kind + ", not a file");
        String name = string(f.path);
        KvProfileRef profile = KvProfileFromPathCreate(name.get(), &status);
        EXPECT_EQ(profile, nullptr) << f.what;
        EXPECT_EQ(status, CX_FILE_OPEN_ERROR) << f.what;
        EXPECT_EQ(std::string(KvLastErrorReason()), f.path + ": " + kind + ", not a file");
    }
}

// A profile that cannot be read says why: its size, its header, or Little CMS's own explanation.
TEST(HostileFiles, ARefusedProfileSaysWhy)
{
    QTemporaryDir dir;
    const TestProfiles profiles;
    const std::string good = lumeroc::test::fileBytes(profiles.srgb());
    ASSERT_GT(good.size(), 200u);
    auto put32 = [](std::string& b, std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            b[at + std::size_t(i)] = char((v >> (24 - 8 * i)) & 0xFF);
    };
    std::string badTag = good;
    put32(badTag, 132 + 4, std::uint32_t(good.size() + 16));   // the first tag past the end
    // More tags than Little CMS takes (100), all on one small XYZ tag: the header and table fit.
    const std::uint32_t tags = 101, data = 132 + tags * 12, size = data + 20;
    std::string manyTags = good.substr(0, 128) + std::string(size - 128, '\0');
    put32(manyTags, 0, size);
    put32(manyTags, 128, tags);
    for (std::uint32_t i = 0; i < tags; ++i) {
        put32(manyTags, 132 + i * 12, 0x41000000u + i);
        put32(manyTags, 132 + i * 12 + 4, data);
        put32(manyTags, 132 + i * 12 + 8, 20);
    }
    manyTags.replace(data, 4, "XYZ ");
    const struct
    {
        const char* name;
        std::string bytes;
        const char* reason;
    } cases[] = {
        {"short", good.substr(0, 100), "100 bytes, a profile has 132 to"},
        {"tag past the end", badTag, "not a profile: its header or tag table does not fit its size"},
        {"too many tags", manyTags, "Little CMS cannot read the profile: "},
    };
    for (const auto& c : cases) {
        const std::string path = dir.path().toStdString() + "/bad.icc";
        writeBytes(path, c.bytes);
        String name = string(path);
        int status = 0;
        KvProfileRef profile = KvProfileFromPathCreate(name.get(), &status);
        EXPECT_EQ(profile, nullptr) << c.name;
        EXPECT_NE(status, CX_SUCCESS) << c.name;
        EXPECT_NE(std::string(KvLastErrorReason()).find(c.reason), std::string::npos)
            << c.name << ": " << KvLastErrorReason();
        std::cout << "[ reason   ] " << c.name << ": " << KvLastErrorReason() << "\n";
    }
}

namespace {

// A uniform picture of width x height written by libtiff in one strip (compression as given).
std::string uniformTiff(const std::string& path, unsigned width, unsigned height, unsigned samples, unsigned bits,
                        unsigned compression)
{
    TIFF* out = TIFFOpen(path.c_str(), "w");
    if (!out)
        return {};
    TIFFSetField(out, TIFFTAG_IMAGEWIDTH, width);
    TIFFSetField(out, TIFFTAG_IMAGELENGTH, height);
    TIFFSetField(out, TIFFTAG_SAMPLESPERPIXEL, samples);
    TIFFSetField(out, TIFFTAG_BITSPERSAMPLE, bits);
    TIFFSetField(out, TIFFTAG_PHOTOMETRIC,
                 samples == 1 ? PHOTOMETRIC_MINISBLACK : samples == 4 ? PHOTOMETRIC_SEPARATED : PHOTOMETRIC_RGB);
    TIFFSetField(out, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(out, TIFFTAG_COMPRESSION, compression);
    TIFFSetField(out, TIFFTAG_ROWSPERSTRIP, height);
    std::vector<unsigned char> line(std::size_t(width) * samples * bits / 8, 0x80);
    for (unsigned y = 0; y < height; ++y)
        TIFFWriteScanline(out, line.data(), y, 0);
    TIFFClose(out);
    return lumeroc::test::fileBytes(path);
}

} // namespace

// Pictures at the pixel limit whose files are small (uniform content compresses to almost nothing):
// each read answers within the bounds of a hostile file. What the picture and the decoder would
// hold past the decode budget (a CMYK picture that large, the coefficients of a progressive colour
// one beside it) or a decompressor would produce past its budget is refused; the rest reads.
TEST(HostileFiles, CompressedPicturesAtThePixelLimitStayBounded)
{
    QTemporaryDir dir;
    struct Case {
        const char* what;
        std::function<std::string(const std::string&)> make;
        int status;
    };
    const unsigned side = 8192; // 64 Mi pixels
    auto tiff = [&](unsigned samples, unsigned bits, unsigned compression) {
        return [=](const std::string& p) { return uniformTiff(p, side, side, samples, bits, compression); };
    };
    auto jpeg = [&](int components, bool progressive) {
        return [=](const std::string& p) {
            return jpegFile(p, side, side, components, progressive,
                            [=](unsigned, JSAMPLE* row) { std::fill(row, row + std::size_t(side) * components, 0x80); });
        };
    };
    const Case cases[] = {
        {"TIFF: 8192 x 8192 RGB, Deflate", tiff(3, 8, COMPRESSION_ADOBE_DEFLATE), CX_ERROR_READING_IMAGE},
        {"TIFF: 8192 x 8192 RGB, LZW", tiff(3, 8, COMPRESSION_LZW), CX_ERROR_READING_IMAGE},
        {"TIFF: 7168 x 7168 RGB, Deflate",
         [&](const std::string& p) { return uniformTiff(p, 7168, 7168, 3, 8, COMPRESSION_ADOBE_DEFLATE); }, CX_SUCCESS},
        {"TIFF: 7168 x 7168 RGB, LZW",
         [&](const std::string& p) { return uniformTiff(p, 7168, 7168, 3, 8, COMPRESSION_LZW); }, CX_SUCCESS},
        {"TIFF: 8192 x 8192 RGB 16 bits, Deflate", tiff(3, 16, COMPRESSION_ADOBE_DEFLATE), CX_ERROR_READING_IMAGE},
        {"TIFF: 8192 x 3328 RGB 16 bits, Deflate",
         [&](const std::string& p) { return uniformTiff(p, side, 3328, 3, 16, COMPRESSION_ADOBE_DEFLATE); }, CX_SUCCESS},
        {"TIFF: 8192 x 8192 grey, PackBits", tiff(1, 8, COMPRESSION_PACKBITS), CX_SUCCESS},
        {"TIFF: 8192 x 8192 CMYK, Deflate", tiff(4, 8, COMPRESSION_ADOBE_DEFLATE), CX_ERROR_READING_IMAGE},
        {"JPEG: 8192 x 8192 colour", jpeg(3, false), CX_SUCCESS},
        {"JPEG: 8192 x 8192 colour, progressive", jpeg(3, true), CX_ERROR_READING_IMAGE},
        {"JPEG: 8192 x 8192 grey, progressive", jpeg(1, true), CX_SUCCESS},
    };
    for (const Case& c : cases) {
        const std::string path = dir.filePath("picture").toStdString();
        const std::string bytes = c.make(path);
        ASSERT_FALSE(bytes.empty()) << c.what;
        int status = -1;
        // A picture the reader takes is a read at its size limit; one it refuses costs what any
        // hostile file may.
        expectBounded(measureCall([&] { status = readImage(path); }),
                      std::string(c.what) + " (" + std::to_string(bytes.size() / 1024) + " KB)",
                      c.status == CX_SUCCESS ? lumeroc::test::kLimitReadSeconds : kHostileSeconds);
        EXPECT_EQ(status, c.status) << c.what << ": " << KvStatusName(status);
    }
}

// A profile that another program rewrites in place while it is opened: each open gives one whole
// version of it (read once, judged whole) or refuses it.
TEST(HostileFiles, AProfileChangedWhileReadGivesOneVersionOrNone)
{
    const TestProfiles profiles;
    QTemporaryDir dir;
    const std::string path = dir.filePath("changing.icc").toStdString();
    const std::string first = lumeroc::test::fileBytes(profiles.srgb()), second = lumeroc::test::fileBytes(profiles.cmyk());
    writeBytes(path, first);
    const String name = string(path);
    const auto spaceOf = [&]() -> std::string {
        int status = -1;
        KvProfileRef p = KvProfileFromPathCreate(name.get(), &status);
        if (!p)
            return std::string();
        const int space = KvProfileGetColorSpace(p, &status);
        KvProfileRelease(p);
        return std::to_string(space);
    };
    const std::string rgb = spaceOf();
    writeBytes(path, second);
    const std::string cmyk = spaceOf();
    ASSERT_FALSE(rgb.empty() || cmyk.empty() || rgb == cmyk);
    int whole = 0;
    for (const std::string& answer : lumeroc::test::readsWhileChanging(path, {first, second}, 300, spaceOf)) {
        EXPECT_TRUE(answer.empty() || answer == rgb || answer == cmyk) << answer;
        whole += answer.empty() ? 0 : 1;
    }
    std::printf("[changing] ICC: %d of 300 opens gave a whole version\n", whole);
}
