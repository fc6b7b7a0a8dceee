// A corpus runner over the CxF3 document readers: mutated copies of the fixtures (this program's
// documents and other writers') read through the document root and the OBC parameter documents for a
// bounded time (longer with LUMEROC_FUZZ_SECONDS), each read within the bounds of a hostile file.
#include "Cxf3OBCParametersFile.h"
#include "CxfTestSupport.h"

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
                                             "<cc:ColorCIELab><cc:L>1e999</cc:L></cc:ColorCIELab>"};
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
