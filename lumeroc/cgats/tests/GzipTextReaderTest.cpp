// The gzip text reader against gzip and zcat: files compressed by gzip, their text as zcat prints it.
#include "GzipTextReader.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A program that fails to start or to end in time is a non-fatal failure here, so the caller goes
// on with whatever standard output there was, perhaps none.
QByteArray run(const QString& program, const QStringList& arguments, int* exitCode = nullptr)
{
    QProcess p;
    p.start(program, arguments);
    EXPECT_TRUE(p.waitForStarted(10000)) << program.toStdString();
    EXPECT_TRUE(p.waitForFinished(60000)) << program.toStdString();
    if (exitCode)
        *exitCode = p.exitCode();
    return p.readAllStandardOutput();
}

// The ASSERTs leave this helper alone, not the test that called it, which runs on after a failed
// write.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

// Text of about n bytes, lines of a reference file's data block.
QByteArray referenceLines(int n)
{
    QByteArray text = "CGATS.17\nBEGIN_DATA\n";
    for (int i = 0; text.size() < n; ++i)
        text += QByteArray::number(i) + "\tA" + QByteArray::number(i % 29 + 1) + "\t" + QByteArray::number(i * 0.37, 'f', 2) +
                "\t" + QByteArray::number(-i * 0.11, 'f', 3) + "\t" + QByteArray::number(i % 97) + "\n";
    return text + "END_DATA\n";
}

// gzip -c of the text, written as name.
QString gzipped(const QTemporaryDir& dir, const QString& name, const QByteArray& text)
{
    const QString plain = dir.filePath(name + ".plain");
    writeFile(plain, text);
    const QByteArray packed = run(QStringLiteral("gzip"), {QStringLiteral("-c"), QStringLiteral("-9"), plain});
    const QString path = dir.filePath(name);
    writeFile(path, packed);
    return path;
}

} // namespace

TEST(GzipTextReader, ReadsTheWholeOfALargeFileAsZcatDoes)
{
    QTemporaryDir dir;
    const QByteArray text = referenceLines(3 * 1024 * 1024 + 4321);
    const QString path = gzipped(dir, QStringLiteral("REFERENCE.MRF"), text);
    QString read, error;
    ASSERT_TRUE(readGzipTextFile(path, read, &error)) << error.toStdString();
    const QByteArray zcat = run(QStringLiteral("zcat"), {path});
    // The exit code of zcat is not asked for, so this floor shows that it printed the text and not
    // just an error.
    ASSERT_GT(zcat.size(), 3 * 1024 * 1024);
    EXPECT_EQ(read.toUtf8().size(), zcat.size());
    // Compared inside EXPECT_TRUE, since EXPECT_EQ would print both texts, three MiB each, on a
    // mismatch.
    EXPECT_TRUE(read.toUtf8() == zcat);
    EXPECT_TRUE(read.endsWith(QLatin1String("END_DATA\n")));
}

TEST(GzipTextReader, RefusesDamagedEmptyOversizedOrMissingFiles)
{
    QTemporaryDir dir;
    const QString whole = gzipped(dir, QStringLiteral("whole.mrf"), referenceLines(200000));
    QFile f(whole);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray packed = f.readAll();
    f.close();
    const QString truncated = dir.filePath(QStringLiteral("truncated.mrf"));
    writeFile(truncated, packed.left(packed.size() / 2));
    // gzip agrees that the stream is cut short.
    int gzipStatus = 0;
    run(QStringLiteral("gzip"), {QStringLiteral("-t"), truncated}, &gzipStatus);
    EXPECT_NE(gzipStatus, 0);
    const QString badTrailer = dir.filePath(QStringLiteral("trailer.mrf"));
    QByteArray damaged = packed;
    // A gzip stream ends in eight bytes, four of CRC and four of length, so the sixth from the end
    // lies in the CRC. An XOR with a non-zero value is sure to change it, while the packed data
    // stays whole.
    damaged[damaged.size() - 6] = char(damaged[damaged.size() - 6] ^ 0x5a);     // the CRC of the trailer
    writeFile(badTrailer, damaged);
    const QString empty = gzipped(dir, QStringLiteral("empty.mrf"), QByteArray());
    // 33 MiB of text, past the limit.
    const QString huge = gzipped(dir, QStringLiteral("huge.mrf"), QByteArray(33 * 1024 * 1024, 'x'));

    struct Case {
        QString path;
        const char* reason;
    };
    // The reasons only label a failing case and are not compared with the reader's message. The
    // huge file is small on disk, as a run of one letter packs tightly, so the limit has to hold
    // for the unpacked text.
    const Case cases[] = {{truncated, "cut short"},
                          {badTrailer, "checksum"},
                          {empty, "empty"},
                          {huge, "over the limit"},
                          {dir.filePath(QStringLiteral("missing.mrf")), "missing"},
                          {dir.path(), "a folder"}};
    for (const Case& c : cases) {
        // Filled beforehand, so that a refusal which leaves the caller's old text in place is
        // caught.
        QString text = QStringLiteral("stale"), error;
        EXPECT_FALSE(readGzipTextFile(c.path, text, &error)) << c.reason;
        EXPECT_TRUE(text.isEmpty()) << c.reason;
        EXPECT_FALSE(error.isEmpty()) << c.reason;
    }
}

TEST(GzipTextReader, PassesPlainTextThroughAndCutsAtANul)
{
    QTemporaryDir dir;
    const QString plain = dir.filePath(QStringLiteral("plain.txt"));
    writeFile(plain, "CGATS.17\nL\xc3\xa4nge 1\n");
    QString text;
    ASSERT_TRUE(readGzipTextFile(plain, text));
    EXPECT_EQ(text, QString::fromUtf8("CGATS.17\nL\xc3\xa4nge 1\n"));

    // The length 12 is given because the constructor would otherwise stop at the NUL: 6 letters,
    // the NUL and 5 letters.
    const QString withNul = gzipped(dir, QStringLiteral("nul.mrf"), QByteArray("before\0after", 12));
    ASSERT_TRUE(readGzipTextFile(withNul, text));
    EXPECT_EQ(text, QStringLiteral("before"));
}
