// A corpus runner over the CxF3 document readers: mutated copies of the fixtures (this program's
// documents and other writers') read through the document root and the OBC parameter documents for a
// bounded time (longer with LUMEROC_FUZZ_SECONDS), each read within the bounds of a hostile file.
#include "Cxf3OBCParametersFile.h"
#include "CxfTestSupport.h"
#include "CxfWrapper.h"

#include "HostileInput.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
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
    const cxftest::CriticalMessages quiet;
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
            std::unique_ptr<Cxf3OBCParametersFile> obc(Cxf3OBCParametersFile::openForRead(path, code));
        },
        &slowest);
    std::printf("[corpus] CxF3 documents: %d rounds, slowest %.3f s\n", rounds, slowest);
    EXPECT_GT(rounds, int(seeds.size()));
    EXPECT_LT(slowest, lumeroc::test::kHostileSeconds);
}

// The program's CxF3 readers over the shapes the engine bounds before it parses, made near their
// limits (attributes of one element, nesting, elements in all), through the file import and the
// profile parameters a profile's CxF3 tag holds: each refused within the bounds of a hostile file.
// A FIFO, a device and a folder are refused as no file, at once.
TEST(CxfCorpus, HostileShapesAreRefusedInTime)
{
    const std::string head = "<?xml version=\"1.0\"?><cc:CxF xmlns:cc=\"http://colorexchangeformat.com/CxF3-core\">";
    // Documents of 32 MB: the import holds a document as bytes and as text (three times its size),
    // so an eighth of the file limit is what a read within the bounds can take whole.
    const std::vector<lumeroc::test::ShapeCase> cases = lumeroc::test::xmlShapes(head, "</cc:CxF>", 32u << 20);
    const cxftest::CriticalMessages quiet;
    cxftest::RecordingLog log;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("shape.cxf"));
    for (const lumeroc::test::ShapeCase& c : cases) {
        {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(c.text.data(), qint64(c.text.size()));
        }
        bool parsed = true;
        KvProfileParamsRef params = nullptr;
        const QString text = QString::fromStdString(c.text);
        const lumeroc::test::ResourceUse use = lumeroc::test::measureCall([&] {
            CxfIO document(&log.stream);
            parsed = document.parseFile(path);
            params = CxfWrapper::instance()->profileParamsFromCxf(text);
        });
        SCOPED_TRACE(c.what);
        EXPECT_LT(use.seconds, lumeroc::test::kHostileSeconds);
        EXPECT_LT(use.peakKilobytes, lumeroc::test::kHostileKilobytes);
        std::printf("[hostile] CxF3 import: %-36s %.3f s, peak +%ld KiB\n", c.what.c_str(), use.seconds, use.peakKilobytes);
        EXPECT_FALSE(parsed);
        EXPECT_EQ(params, nullptr);
        KvProfileParamsRelease(params);
    }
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
