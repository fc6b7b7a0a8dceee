// A corpus runner over the CxF3 document readers: mutated copies of the fixtures (this program's
// documents and other writers') read through the document root and the OBC parameter documents for a
// bounded time (longer with LUMEROC_FUZZ_SECONDS), each read within the bounds of a hostile file.
#include "Cxf3OBCParametersFile.h"
#include "CxfTestSupport.h"
#include "CxfWrapper.h"

#include "HostileInput.h"
#include "ExpectRead.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>

TEST(CxfCorpus, MutatedFixturesStayBounded)
{
    std::vector<std::string> seeds;
    QDirIterator it(QStringLiteral(LUMEROC_CXF_FIXTURES), {QStringLiteral("*.cxf")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        seeds.push_back(lumeroc::test::fileBytes(it.next().toStdString()));
    ASSERT_GE(seeds.size(), 4u);
    const std::vector<std::string> tokens = {"&amp;", "&#38;", "<cc:Object ObjectType=\"T\" Name=\"n\">",
                                             "</cc:Object>", "StartWL=\"1e300\"", "Index=\"2147483645\"",
                                             "Increment=\"-2147483649\"", "<![CDATA[x]]>",
                                             "<!DOCTYPE x [<!ENTITY e SYSTEM \"/etc/passwd\">]>", "&e;",
                                             "<cc:ColorCIELab><cc:L>1e999</cc:L></cc:ColorCIELab>",
                                             lumeroc::test::xmlManyAttributes("x", 300),
                                             lumeroc::test::xmlNested("x", 300, false)};
    cxftest::RecordingLog log;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("fuzz.cxf"));
    double slowest = 0;
    const int rounds = lumeroc::test::runCorpus(
        seeds, tokens,
        [&](const std::string& bytes) {
            {
                QFile file(path);
                ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
                file.write(bytes.data(), qint64(bytes.size()));
            }
            CxfIO document(&log.stream);
            if (document.parseFile(path)) {
                QStringList types;
                document.getObjectTypes(types);
                for (const QString& type : types) {
                    KvColorRef* colors = nullptr;
                    unsigned count = 0;
                    if (document.getColors(type, KV_CS_LAB, colors, count, true) && count)
                        KvColorArrayRelease(colors, int(count));
                }
            }
            int code = -1;
            std::unique_ptr<Cxf3OBCParametersFile> obc(Cxf3OBCParametersFile::openForRead(path, code, lumeroc::test::AnyRead()));
        },
        &slowest);
    std::printf("[corpus] CxF3 documents: %d rounds, slowest %.3f s\n", rounds, slowest);
    EXPECT_GT(rounds, int(seeds.size()));
    EXPECT_LT(slowest, lumeroc::test::kHostileSeconds);
}

namespace {

const std::string kHead = "<?xml version=\"1.0\"?><cc:CxF xmlns:cc=\"http://colorexchangeformat.com/CxF3-core\">";
const std::string kTail = "</cc:CxF>";

// A document of as many patches as fit in about `bytes`, each a Lab value or a 31-band spectrum; count
// receives the number of patches.
std::string patchDocument(std::size_t bytes, bool spectral, int& count)
{
    const std::string specs =
        "<cc:ColorSpecificationCollection><cc:ColorSpecification Id=\"s\"><cc:MeasurementSpec><cc:MeasurementType>"
        "Spectrum_Reflectance</cc:MeasurementType><cc:WavelengthRange StartWL=\"400\" Increment=\"10\"/>"
        "</cc:MeasurementSpec></cc:ColorSpecification><cc:ColorSpecification Id=\"c\"><cc:MeasurementSpec>"
        "<cc:MeasurementType>Colorimetric</cc:MeasurementType></cc:MeasurementSpec></cc:ColorSpecification>"
        "</cc:ColorSpecificationCollection></cc:Resources>" + kTail;
    std::string value = "<cc:ColorCIELab ColorSpecification=\"c\"><cc:L>48.5</cc:L><cc:A>66.25</cc:A><cc:B>50</cc:B></cc:ColorCIELab>";
    if (spectral) {
        value = "<cc:ReflectanceSpectrum ColorSpecification=\"s\" StartWL=\"400\">";
        for (int band = 0; band < 31; ++band)
            value += (band ? " 0." : "0.") + std::to_string(1234 + 271 * band);
        value += "</cc:ReflectanceSpectrum>";
    }
    std::string out = kHead + "<cc:Resources><cc:ObjectCollection>";
    out.reserve(bytes);
    count = 0;
    for (;; ++count) {
        const std::string n = std::to_string(count);
        const std::string patch = "<cc:Object ObjectType=\"Target\" Name=\"P" + n + "\" Id=\"o" + n + "\"><cc:ColorValues>" +
                                  value + "</cc:ColorValues></cc:Object>";
        if (out.size() + patch.size() + specs.size() + 22 > bytes)
            break;
        out += patch;
    }
    return out + "</cc:ObjectCollection>" + specs;
}

// A file's description `bytes` long in all.
std::string longTextDocument(std::size_t bytes)
{
    const std::string open = kHead + "<cc:FileInformation><cc:Creator>c</cc:Creator><cc:Description>";
    const std::string close = "</cc:Description></cc:FileInformation>" + kTail;
    return open + std::string(bytes - open.size() - close.size(), 'd') + close;
}

// Elements of as many attributes as the engine takes (256), as many as fit in `bytes`.
std::string attributeElementsDocument(std::size_t bytes)
{
    const std::string element = lumeroc::test::xmlManyAttributes("x", 256);
    return kHead + lumeroc::test::repeated(element, (bytes - kHead.size() - kTail.size()) / element.size()) + kTail;
}

// What an import of a case answers: the colours found when the document loads, or one of these.
constexpr int kRefused = -1;
constexpr int kEither = -2; // markup a document has no use for: read or refused, within the bounds either way

struct ImportCase {
    std::string what;
    std::string text;
    int loads = kRefused;
    int space = KV_CS_LAB;
};

// The document root's import of a file: parsed, and the colours of every object type asked for in
// space; kRefused when the parse fails.
int importedColours(const QString& path, int space, LogStream* log)
{
    CxfIO document(log);
    if (!document.parseFile(path))
        return kRefused;
    QStringList types;
    int total = 0;
    document.getObjectTypes(types);
    for (const QString& type : types) {
        KvColorRef* colors = nullptr;
        unsigned count = 0;
        if (document.getColors(type, space, colors, count, true) && count) {
            total += int(count);
            KvColorArrayRelease(colors, int(count));
        }
    }
    return total;
}

void writeShape(const QString& path, const std::string& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(qint64(bytes.size()), file.write(bytes.data(), qint64(bytes.size())));
}

// What a case cost: its file import and the profile parameters a profile's CxF3 tag holds.
struct ImportCost {
    lumeroc::test::ResourceUse file, tag;
};

// Imports c both ways, checks what it loads and prints the figures.
ImportCost importCase(const ImportCase& c, const QString& path, LogStream* log)
{
    ImportCost cost;
    writeShape(path, c.text);
    int colours = 0;
    cost.file = lumeroc::test::measureCall([&] { colours = importedColours(path, c.space, log); });
    if (c.loads != kEither) {
        EXPECT_EQ(c.loads, colours);
    }
    KvProfileParamsRef params = nullptr;
    const QString text = QString::fromStdString(c.text);
    cost.tag = lumeroc::test::measureCall([&] { params = CxfWrapper::instance()->profileParamsFromCxf(text); });
    EXPECT_EQ(params, nullptr);
    KvProfileParamsRelease(params);
    std::printf("[hostile] CxF3 import: %-34s %.3f s, peak +%ld KiB; as a profile's tag %.3f s, +%ld KiB\n",
                c.what.c_str(), cost.file.seconds, cost.file.peakKilobytes, cost.tag.seconds, cost.tag.peakKilobytes);
    EXPECT_LT(cost.file.peakKilobytes, lumeroc::test::kHostileKilobytes);
    EXPECT_LT(cost.tag.peakKilobytes, lumeroc::test::kHostileKilobytes);
    return cost;
}

// Processor time against a reference measured in the same run: within `times` the reference, and a
// tenth of a second for the small reads whose figures are mostly the clock's grain.
void expectWithin(double seconds, double times, double reference, const char* what)
{
    EXPECT_LT(seconds, times * reference + 0.1) << what << ": against " << reference << " s";
}

} // namespace

// The program's CxF3 import over the shapes a document can take, each made just below the size limit:
// nesting, attributes and elements beyond the engine's limits (refused), elements of the most
// attributes it takes, elements up to its limit, many patches of Lab values or spectra, one long text.
// The ordinary document, patches of Lab values, is the reference: at the limit it takes about four
// times its quarter (the read is linear in the size; a read of quadratic cost would take sixteen,
// and ten leaves room for a loaded, sanitized run, where the larger document's memory costs
// relatively more: against its half it came to three times), and no other shape takes more than a few
// times it, through the file import and the profile parameters a profile's CxF3 tag holds; each stays
// within the memory of a hostile file. (The times are compared, not bounded: a sanitized or loaded
// run takes several times as long for all of them.) A document just over the limit is refused unread.
// A FIFO, a device and a folder are refused as no file, at once.
TEST(CxfCorpus, DocumentsBelowTheSizeLimitAreReadInTime)
{
    const std::size_t below = std::size_t(CxfIO::maxFileBytes) - 64;
    cxftest::RecordingLog log;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("shape.cxf"));

    int quarterPatches = 0, labPatches = 0;
    std::string quarter = patchDocument(below / 4, false, quarterPatches);
    const ImportCost quarterCost =
        importCase({"Lab patches, a quarter of the size", std::move(quarter), quarterPatches}, path, &log.stream);
    std::string lab = patchDocument(below, false, labPatches);
    const ImportCost reference = importCase({"Lab patches", std::move(lab), labPatches}, path, &log.stream);
    expectWithin(reference.file.seconds, 10, quarterCost.file.seconds, "Lab patches against a quarter of them");
    expectWithin(reference.tag.seconds, 10, quarterCost.tag.seconds, "Lab patches as a tag against a quarter of them");

    std::vector<ImportCase> cases;
    for (lumeroc::test::ShapeCase& shape : lumeroc::test::xmlShapes(kHead, kTail, below))
        cases.push_back({shape.what, std::move(shape.text)});
    cases.push_back({"elements of 256 attributes", attributeElementsDocument(below), kEither});
    // As many elements as the engine takes (2 million, the root with them).
    cases.push_back({"1999999 empty elements", kHead + lumeroc::test::repeated("<x/>", 1999999) + kTail, 0});
    int spectralPatches = 0;
    std::string spectra = patchDocument(below, true, spectralPatches);
    cases.push_back({"spectral patches", std::move(spectra), spectralPatches, KV_CS_SPECTRAL});
    cases.push_back({"a description of the whole size", longTextDocument(below), 0});
    for (const ImportCase& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_LE(c.text.size(), std::size_t(CxfIO::maxFileBytes));
        const ImportCost cost = importCase(c, path, &log.stream);
        expectWithin(cost.file.seconds, 3, reference.file.seconds, "the file import against Lab patches");
        expectWithin(cost.tag.seconds, 3, reference.tag.seconds, "a profile's tag against Lab patches");
    }
    // Just over the limit: a document of patches refused with its reason, before it is read.
    int patches = 0;
    std::string over = patchDocument(std::size_t(CxfIO::maxFileBytes), false, patches);
    over.append(std::size_t(CxfIO::maxFileBytes) + 1 - over.size(), '\n');
    writeShape(path, over);
    ASSERT_EQ(CxfIO::maxFileBytes + 1, QFileInfo(path).size());
    log.lines.clear();
    int colours = 0;
    const lumeroc::test::ResourceUse refused =
        lumeroc::test::measureCall([&] { colours = importedColours(path, KV_CS_LAB, &log.stream); });
    EXPECT_EQ(kRefused, colours);
    EXPECT_TRUE(log.contains(QStringLiteral("CxF3 file too large (over %1 bytes).\nfile: %2").arg(CxfIO::maxFileBytes).arg(path)));
    EXPECT_LT(refused.seconds, lumeroc::test::kHostileSeconds);
    EXPECT_LT(refused.peakKilobytes, 4 * 1024L);

    for (const lumeroc::test::NotAFile& f : lumeroc::test::notRegularFiles(dir.path().toStdString())) {
        QByteArray bytes;
        QString error;
        const lumeroc::test::ResourceUse use = lumeroc::test::measureCall(
            [&] { EXPECT_FALSE(CxfIO::readBounded(QString::fromStdString(f.path), bytes, error)) << f.what; });
        EXPECT_LT(use.seconds, lumeroc::test::kHostileSeconds) << f.what;
        EXPECT_TRUE(error.contains(QString::fromStdString("a " + f.what))) << error.toStdString();
        EXPECT_TRUE(bytes.isEmpty());
    }
}
