// The QA trend file: what an add, a removal and a load do to the file (its declaration, root and
// entries, judged by xmllint where it is installed), the key's file name in every operation, and
// damaged files that keep their bytes while the change is refused with a message.
#include "DisplayQATrendingFile.h"

#include "FileSizeLimit.h"
#include "HostileInput.h"
#include "TempHome.h"
#include "WorkspaceUtilities.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstring>

using lumeroc::test::measureCall;
using lumeroc::test::TempHomeTest;

namespace {

// The key is letters, digits and one hyphen, text that fileStem() has to return unchanged, so the
// tests can expect the file name GSM-5B7F.xml without repeating the escaping rules.
const QString kKey = QStringLiteral("GSM-5B7F");

// A file that cannot be opened reads as an empty array, the same as a file of zero bytes. Checks
// that depend on the difference use QFile::exists() instead.
QByteArray bytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// ASSERT_TRUE returns from this helper alone, so after a failed open the calling test still runs
// on. The content reaches the disk when the QFile goes out of scope, which lets the caller read or
// change the path straight afterwards.
void write(const QString& path, const QByteArray& content)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
}

// Builds a local time with whole seconds, the finest step the stored time stamp has, so at(2016,
// 3, 7, 9, 5, 2) comes back from the file as "2016 03 07 - 09:05:02" with nothing lost.
QDateTime at(int y, int mo, int d, int h, int mi, int s)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s));
}

// Counts raw text instead of parsed elements. Two entries with the same time therefore count as
// two here, while measurements() folds them into one key. The space after the name is part of the
// match, so only elements written with attributes are counted.
int elementCount(const QString& path)
{
    return bytes(path).count("<Measurement ");
}

// The tests build on a home without a trend file for the key: NoFile, for one, expects its first
// removal to fail and the load to be empty.
class TrendFile : public TempHomeTest
{
};

TEST_F(TrendFile, FirstAddCreatesFolderAndOneEntryThatXmllintAccepts)
{
    const QString path = DisplayQATrendingFile::trendFilePath(kKey);
    ASSERT_EQ(path, WorkspaceUtilities::displayQATrendingFolder() + "GSM-5B7F.xml");
    // With the folder gone, the add below can only succeed by creating the folder as well as the
    // file.
    QDir(WorkspaceUtilities::displayQATrendingFolder()).removeRecursively();

    QString message;
    ASSERT_TRUE(DisplayQATrendingFile::addMeasurement(kKey, 0.5, at(2016, 3, 7, 9, 5, 2), &message));
    EXPECT_TRUE(message.isEmpty());
    const QByteArray content = bytes(path);
    EXPECT_TRUE(content.startsWith("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>")) << content.constData();
    EXPECT_TRUE(content.contains("<Trending>")) << content.constData();
    EXPECT_TRUE(content.contains("MeasurementTime=\"2016 03 07 - 09:05:02\"")) << content.constData();
    EXPECT_TRUE(content.contains("AverageDeltaE=\"0.50\"")) << content.constData();
    EXPECT_EQ(elementCount(path), 1);
    EXPECT_TRUE(content.contains("\n    <Measurement ")) << "indented by 4";
    // The map's key is the MeasurementTime text as it stands in the file, not a parsed date, and
    // the value is what the two-decimal text reads back as.
    EXPECT_EQ(DisplayQATrendingFile::measurements(kKey),
              (QMap<QString, double>{{QStringLiteral("2016 03 07 - 09:05:02"), 0.5}}));

    const QString xmllint = QStandardPaths::findExecutable(QStringLiteral("xmllint"));
    // The skip leaves the test at this point, so the xmllint part has to stay last. The
    // expectations above have already run and still count when the tool is absent.
    if (xmllint.isEmpty())
        GTEST_SKIP() << "xmllint is not installed";
    QProcess lint;
    lint.start(xmllint, {QStringLiteral("--noout"), path});
    // False means that the process did not start or did not end within 30 seconds. The exit code
    // would say nothing about the file then, so the test stops here.
    ASSERT_TRUE(lint.waitForFinished(30000));
    EXPECT_EQ(lint.exitCode(), 0) << lint.readAllStandardError().constData();
}

TEST_F(TrendFile, AttributeTexts)
{
    // Two decimals, a point, no grouping, whatever the user's locale.
    const QLocale previous;
    // German puts a comma before the decimals and a point between the thousands, so a locale-aware
    // text of 1234.5 would be "1.234,50" and fail against "1234.50".
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    struct Case { double value; const char* text; };
    for (const Case& c : {Case{0.5, "0.50"}, Case{1.27, "1.27"}, Case{0, "0.00"}, Case{1234.5, "1234.50"},
                          Case{2.999, "3.00"}})
        EXPECT_EQ(DisplayQATrendingFile::deltaEText(c.value), QLatin1String(c.text)) << c.value;
    // 12.345 has no exact binary form, so the rounding to two decimals may fall on either side.
    // Both 12.34 and 12.35 pass.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^12\\.3[45]$"))
                    .match(DisplayQATrendingFile::deltaEText(12.345)).hasMatch());
    // The default locale belongs to the whole process. The checks above are EXPECT and not ASSERT,
    // so a failure among them still reaches this line and later tests don't run under German
    // rules.
    QLocale::setDefault(previous);
    // Fields run from year to second and are padded with zeros. Sorting the texts therefore sorts
    // the times, and a shorter text such as "2016 03 07" is a prefix that selects a whole day.
    EXPECT_EQ(DisplayQATrendingFile::timeStamp(at(2016, 3, 7, 9, 5, 2)), "2016 03 07 - 09:05:02");
    EXPECT_EQ(DisplayQATrendingFile::timeStamp(at(2026, 12, 31, 23, 59, 59)), "2026 12 31 - 23:59:59");
}

// A full disk or a kill in the middle of a write keeps the history: each add rewrites the file, and
// the adds that the limit stops leave the file of the last add that succeeded, whole, with a message
// that names the file and the cause.
TEST_F(TrendFile, FullDiskOrKillKeepsTheHistory)
{
    const QString path = DisplayQATrendingFile::trendFilePath(kKey);
    QTemporaryDir notes;
    ASSERT_TRUE(notes.isValid());
    for (bool existing : {true, false}) {
        for (bool killed : {false, true}) {
            SCOPED_TRACE(std::string(existing ? "an existing trend file" : "a new trend file") +
                         (killed ? ", killed mid-write" : ", disk full mid-write"));
            // Each of the four rounds starts from no file. The result is ignored because in the
            // first round there is nothing to delete and the call returns false.
            DisplayQATrendingFile::deleteTrendFile(kKey);
            const int initial = existing ? 3 : 0;
            for (int hour = 0; hour < initial; ++hour)
                ASSERT_TRUE(DisplayQATrendingFile::addMeasurement(kKey, 1.0 + hour, at(2020, 1, 1, hour, 0, 0)));
            const std::string note = notes.filePath(QStringLiteral("note")).toStdString();
            // Room for a few more entries than the file has, and for the note.
            const std::size_t limit = std::size_t(bytes(path).size()) + 600;
            // The result encodes how the run ended: 0 when all 100 adds passed, 100 plus the
            // number of successful adds when one was refused, and the negated signal number when
            // killed. If the seventh add is refused, the result is 106, and a file that began with
            // 3 entries must hold 3 + 106 - 100 = 9.
            const int result = lumeroc::test::saveWithFileSizeLimit(limit, killed, note, [&](std::string& message) {
                QString text;
                for (int added = 0; added < 100; ++added)
                    if (!DisplayQATrendingFile::addMeasurement(kKey, 2.5, at(2020, 2, 1, 0, 0, 0).addDays(added), &text)) {
                        message = text.toStdString();
                        return 100 + added;
                    }
                return 0;
            });
            const QByteArray after = bytes(path);
            // Reading to the end is what exposes a cut file, since the stream reader reports a
            // missing end tag only there. An empty file is an error to it as well, so a history
            // truncated to nothing fails too.
            QXmlStreamReader xml(after);
            while (!xml.atEnd())
                xml.readNext();
            ASSERT_FALSE(xml.hasError()) << "the trend file is not whole: " << after.right(80).toStdString();
            if (killed) {
                EXPECT_EQ(-SIGXFSZ, result);
                // A killed run cannot report how many adds it finished, so the file itself has to
                // show that at least one went through and that the initial entries are still
                // present.
                EXPECT_GE(elementCount(path), initial + 1) << "entries of the history were lost";
            } else {
                // Exactly 100 would mean that the first add was refused, and 0 that the limit was
                // never met. Neither would exercise a refusal after a successful rewrite, so both
                // stop the test.
                ASSERT_GT(result, 100) << "no add went through before the limit, or none was stopped";
                EXPECT_EQ(initial + result - 100, elementCount(path));
                const QString message = QString::fromStdString(lumeroc::test::fileBytes(note));
                // The file size limit makes a write fail with EFBIG, so this is the system text
                // the user's message has to carry. strerror() gives it in the local encoding,
                // hence the conversion.
                EXPECT_TRUE(message.contains(QString::fromLocal8Bit(std::strerror(EFBIG)))) << message.toStdString();
                EXPECT_TRUE(message.contains(QDir::toNativeSeparators(path))) << message.toStdString();
            }
        }
    }
}

TEST_F(TrendFile, ZeroByteFileStartsANewDocument)
{
    const QString path = DisplayQATrendingFile::trendFilePath(kKey);
    // Zero bytes count as no history yet, so the add proceeds. Content that is present but does
    // not parse is treated the opposite way in DamagedFilesKeepTheirBytes.
    write(path, "");
    ASSERT_TRUE(DisplayQATrendingFile::addMeasurement(kKey, 1.0, at(2020, 1, 1, 0, 0, 0)));
    EXPECT_EQ(elementCount(path), 1);
    EXPECT_TRUE(bytes(path).contains("<Trending>"));
}

TEST_F(TrendFile, TwoAddsInOneSecondKeepBothElementsAndLoadTheLater)
{
    const QString path = DisplayQATrendingFile::trendFilePath(kKey);
    ASSERT_TRUE(DisplayQATrendingFile::addMeasurement(kKey, 1.0, at(2020, 1, 1, 8, 0, 0)));
    ASSERT_TRUE(DisplayQATrendingFile::addMeasurement(kKey, 2.0, at(2020, 1, 1, 8, 0, 0)));
    EXPECT_EQ(elementCount(path), 2);
    const auto trend = DisplayQATrendingFile::measurements(kKey);
    // Stored times go no finer than a second, so both entries have one map key and the element
    // further down the file replaces the earlier value. The size is asserted because first() must
    // not be called on an empty map.
    ASSERT_EQ(trend.size(), 1);
    EXPECT_DOUBLE_EQ(trend.first(), 2.0);
}

TEST_F(TrendFile, RemovalByPrefix)
{
    const QString path = DisplayQATrendingFile::trendFilePath(kKey);
    // The values are the hours, and the three entries of 2 January stand next to each other. A
    // removal that skipped the element following a removed one would leave the 09:00 entry behind.
    for (const auto& when : {at(2020, 1, 1, 8, 0, 0), at(2020, 1, 2, 8, 0, 0), at(2020, 1, 2, 9, 0, 0),
                             at(2020, 1, 2, 10, 0, 0), at(2020, 1, 3, 8, 0, 0)})
        ASSERT_TRUE(DisplayQATrendingFile::addMeasurement(kKey, when.time().hour(), when));

    const QByteArray before = bytes(path);
    EXPECT_FALSE(DisplayQATrendingFile::removeMeasurements(kKey, QStringLiteral("2019 12 31")));
    EXPECT_EQ(bytes(path), before) << "a prefix that matches nothing leaves the file as it was";

    EXPECT_TRUE(DisplayQATrendingFile::removeMeasurements(kKey, QStringLiteral("2020 01 02")));
    EXPECT_EQ(DisplayQATrendingFile::measurements(kKey).keys(),
              (QStringList{"2020 01 01 - 08:00:00", "2020 01 03 - 08:00:00"}));
    const QByteArray after = bytes(path);
    // A QMap sorts its keys, so the list above says nothing about the order in the file. The
    // positions in the raw text show that the kept entries were not rearranged; both are known to
    // be present, so neither index is -1.
    EXPECT_LT(after.indexOf("2020 01 01"), after.indexOf("2020 01 03"));

    // A complete time stamp is also a prefix and takes out a single entry here. The following
    // "2020" then removes the last one, that of 1 January.
    EXPECT_TRUE(DisplayQATrendingFile::removeMeasurements(kKey, QStringLiteral("2020 01 03 - 08:00:00")));
    EXPECT_TRUE(DisplayQATrendingFile::removeMeasurements(kKey, QStringLiteral("2020")));
    EXPECT_TRUE(DisplayQATrendingFile::measurements(kKey).isEmpty());
    // The name is searched without angle brackets because an empty root may be written as one
    // self-closing tag or as a pair.
    EXPECT_TRUE(bytes(path).contains("Trending")) << "the empty root stays and is reused";
    EXPECT_TRUE(DisplayQATrendingFile::addMeasurement(kKey, 3, at(2021, 1, 1, 0, 0, 0)));
    EXPECT_EQ(DisplayQATrendingFile::measurements(kKey).size(), 1);
}

TEST_F(TrendFile, NoFile)
{
    const QString path = DisplayQATrendingFile::trendFilePath(kKey);
    EXPECT_FALSE(DisplayQATrendingFile::removeMeasurements(kKey, QStringLiteral("2020")));
    EXPECT_TRUE(DisplayQATrendingFile::measurements(kKey).isEmpty());
    EXPECT_FALSE(DisplayQATrendingFile::deleteTrendFile(kKey));
    // Neither the load nor the failed removal and deletion may create the file as a side effect.
    EXPECT_FALSE(QFile::exists(path));
    ASSERT_TRUE(DisplayQATrendingFile::addMeasurement(kKey, 1));
    EXPECT_TRUE(DisplayQATrendingFile::deleteTrendFile(kKey));
    EXPECT_FALSE(QFile::exists(path));
}

TEST_F(TrendFile, LooseEntriesLoad)
{
    write(DisplayQATrendingFile::trendFilePath(kKey),
          "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<Trending>\n"
          "<Measurement AverageDeltaE=\"1.5\"/>\n"
          "<Measurement AverageDeltaE=\"abc\" MeasurementTime=\"2020 01 01 - 00:00:00\"/>\n"
          "<Other/>\n</Trending>\n");
    const auto trend = DisplayQATrendingFile::measurements(kKey);
    // An entry without a time is not dropped: it loads under the empty key. The unknown element
    // Other is passed over and does not spoil the rest of the file.
    EXPECT_EQ(trend.value(QString()), 1.5);
    // contains() is needed because value() would answer 0 for a missing key, which looks the same
    // as an entry wrongly read as 0.
    EXPECT_FALSE(trend.contains(QStringLiteral("2020 01 01 - 00:00:00"))) << "\"abc\" is no value";
}

// A trend file that does not parse keeps its bytes through an add and a removal, and the caller
// gets a message for the user.
TEST_F(TrendFile, DamagedFilesKeepTheirBytes)
{
    const QString path = DisplayQATrendingFile::trendFilePath(kKey);
    ASSERT_TRUE(DisplayQATrendingFile::addMeasurement(kKey, 1.25, at(2020, 1, 1, 8, 0, 0)));
    ASSERT_TRUE(DisplayQATrendingFile::addMeasurement(kKey, 1.5, at(2020, 1, 2, 8, 0, 0)));
    const QByteArray good = bytes(path);

    struct Case { const char* name; QByteArray content; };
    // The cases differ in how far a reader gets. "other root" is well-formed XML, so only a check
    // of the root's name refuses it, and "unclosed" holds one complete entry before the error.
    // "garbage" passes its length of 21 because it contains a zero byte, at which a plain C string
    // would end.
    const Case cases[] = {
        {"truncated", good.left(good.size() / 2)},
        {"garbage", QByteArray("\x01\xff\xfe garbage <<<>>> \x00\x13", 21)},
        {"other root", "<?xml version=\"1.0\"?><Other><Measurement MeasurementTime=\"x\"/></Other>"},
        {"text", "not xml at all\n"},
        {"unclosed", "<Trending><Measurement MeasurementTime=\"2020 01 01 - 08:00:00\" AverageDeltaE=\"1\"/>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        write(path, c.content);
        QString message;
        EXPECT_FALSE(DisplayQATrendingFile::addMeasurement(kKey, 2.0, &message));
        EXPECT_TRUE(message.contains(QDir::toNativeSeparators(path))) << message.toStdString();
        EXPECT_EQ(bytes(path), c.content);
        // Cleared so that the text found after the removal can only come from the removal and not
        // from the refused add.
        message.clear();
        EXPECT_FALSE(DisplayQATrendingFile::removeMeasurements(kKey, QStringLiteral("2020"), &message));
        EXPECT_FALSE(message.isEmpty());
        EXPECT_EQ(bytes(path), c.content);
        // Entries read before the point of damage are not handed out either: "unclosed" has a
        // perfectly readable one and still loads as empty.
        EXPECT_TRUE(DisplayQATrendingFile::measurements(kKey).isEmpty());
        // Hidden files are listed too, so a temporary file whose name starts with a dot would be
        // counted next to the trend file.
        EXPECT_EQ(QDir(WorkspaceUtilities::displayQATrendingFolder()).entryList(QDir::Files | QDir::Hidden).size(), 1)
            << "no temporary file is left behind";
    }
}

// The key becomes one file name inside the folder, the same for every operation; different keys
// never share a file.
TEST_F(TrendFile, KeysMapToSafeDistinctNames)
{
    const QString folder = WorkspaceUtilities::displayQATrendingFolder();
    // Several keys are pairs that a simple mapping would merge. Escaping the slash but not the
    // percent sign turns both "a/b" and "a%2Fb" into "a%2Fb", and cutting to a maximum length
    // makes the two 300-character keys equal, since they differ in the last character alone.
    const QStringList keys = {"../../escape", "..", ".", "a/b", "a%2Fb", "a\\b", "GSM 5B7F", ".hidden",
                              "Bild\u00fcschirm", "tab\there", QString(300, 'x'), QString(299, 'x') + 'y',
                              "x\n<Trending/>"};
    QSet<QString> paths;
    for (const QString& key : keys) {
        SCOPED_TRACE(key.left(40).toStdString());
        const QString stem = DisplayQATrendingFile::fileStem(key);
        EXPECT_FALSE(stem.contains('/'));
        EXPECT_FALSE(stem.contains('\\'));
        EXPECT_FALSE(stem.startsWith('.'));
        EXPECT_LE(stem.size(), 120);
        // The range is 33 to 126, printable ASCII without the space. The space in "GSM 5B7F", the
        // tab, the line break and the umlaut must therefore all be replaced.
        for (QChar c : stem)
            EXPECT_TRUE(c.unicode() > 32 && c.unicode() < 127) << stem.toStdString();
        const QString path = DisplayQATrendingFile::trendFilePath(key);
        // Comparing the parent folder catches a key such as "../../escape" that would lead
        // elsewhere. The folder's own path ends in a slash, so one is added here.
        EXPECT_EQ(QFileInfo(path).absolutePath() + '/', folder);
        paths.insert(path);
        ASSERT_TRUE(DisplayQATrendingFile::addMeasurement(key, 1.0, at(2020, 1, 1, 0, 0, 0)));
        EXPECT_TRUE(QFile::exists(path));
        EXPECT_EQ(DisplayQATrendingFile::measurements(key).size(), 1);
        EXPECT_TRUE(DisplayQATrendingFile::removeMeasurements(key, QStringLiteral("2020")));
        // The removal leaves an empty root behind, so there is still a file to delete. Each key
        // cleans up after itself, which the check for an empty folder at the end depends on.
        EXPECT_TRUE(DisplayQATrendingFile::deleteTrendFile(key));
    }
    // The set drops repeated paths, so equal sizes mean that no two keys were given the same file.
    EXPECT_EQ(paths.size(), keys.size());
    EXPECT_EQ(DisplayQATrendingFile::fileStem(kKey), kKey) << "plain identifiers keep their text";

    QString message;
    // An empty key has no path at all, and an add under it is refused with a message before
    // anything is written.
    EXPECT_TRUE(DisplayQATrendingFile::trendFilePath(QString()).isEmpty());
    EXPECT_FALSE(DisplayQATrendingFile::addMeasurement(QString(), 1.0, &message));
    EXPECT_FALSE(message.isEmpty());
    EXPECT_TRUE(QDir(folder).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

TEST_F(TrendFile, UnusableValuesAreRefused)
{
    for (double value : {std::nan(""), -1.0, HUGE_VAL}) {
        QString message;
        EXPECT_FALSE(DisplayQATrendingFile::addMeasurement(kKey, value, &message)) << value;
        EXPECT_FALSE(message.isEmpty());
    }
    // The value is judged before the file is touched, so three refused adds leave not even an
    // empty document.
    EXPECT_FALSE(QFile::exists(DisplayQATrendingFile::trendFilePath(kKey)));
}

} // namespace

namespace {

// The shapes the trend file's readers bound, made near the size limit: each read and each change
// answers within the bounds of a hostile file, refuses the file with a message and keeps its bytes.
TEST_F(TrendFile, HostileShapesAreRefusedInTime)
{
    const QString path = DisplayQATrendingFile::trendFilePath(kKey);
    const qint64 limit = DisplayQATrendingFile::kMaximumFileSize;
    const std::string open = "<?xml version=\"1.0\"?>\n<Trending>", close = "</Trending>";
    std::vector<lumeroc::test::ShapeCase> cases = lumeroc::test::xmlShapes(open, close, std::size_t(limit) - 64);
    // The spaces alone fill the limit. The 32 bytes of the opening and the 11 of the closing text
    // put the file 43 bytes past it, within the 64 that the assertion in the loop allows.
    cases.push_back({"one byte over the limit", open + std::string(std::size_t(limit), ' ') + close});
    for (const lumeroc::test::ShapeCase& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_LE(qint64(c.text.size()), limit + 64);
        write(path, QByteArray::fromStdString(c.text));
        // Starts as true so that the expectation below is met only by an add that really ran and
        // returned false.
        bool added = true;
        QString message;
        QMap<QString, double> trend;
        // One measurement covers the add and the load, so the two together have to stay within the
        // time and memory bounds.
        const lumeroc::test::ResourceUse use = measureCall([&] {
            added = DisplayQATrendingFile::addMeasurement(kKey, 1.0, &message);
            trend = DisplayQATrendingFile::measurements(kKey);
        });
        EXPECT_LT(use.seconds, lumeroc::test::kHostileSeconds);
        EXPECT_LT(use.peakKilobytes, lumeroc::test::kHostileKilobytes);
        std::printf("[hostile] trend file: %-36s %.3f s, peak +%ld KiB\n", c.what.c_str(), use.seconds, use.peakKilobytes);
        EXPECT_FALSE(added);
        EXPECT_TRUE(message.contains(QDir::toNativeSeparators(path))) << message.toStdString();
        EXPECT_TRUE(trend.isEmpty());
        EXPECT_EQ(bytes(path), QByteArray::fromStdString(c.text));
    }
}

// Values that are no finite, non-negative number are no trend entries.
TEST_F(TrendFile, NonFiniteValuesAreNoEntries)
{
    // The letters used as times show that a load takes any text as the key and judges the value
    // alone. "1e999" is a well-formed number but exceeds the range of a double, and "-2" is finite
    // but negative, so of the six only "f" remains.
    write(DisplayQATrendingFile::trendFilePath(kKey),
          "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<Trending>\n"
          "<Measurement MeasurementTime=\"a\" AverageDeltaE=\"nan\"/>\n"
          "<Measurement MeasurementTime=\"b\" AverageDeltaE=\"inf\"/>\n"
          "<Measurement MeasurementTime=\"c\" AverageDeltaE=\"1e999\"/>\n"
          "<Measurement MeasurementTime=\"d\" AverageDeltaE=\"abc\"/>\n"
          "<Measurement MeasurementTime=\"e\" AverageDeltaE=\"-2\"/>\n"
          "<Measurement MeasurementTime=\"f\" AverageDeltaE=\"0.75\"/>\n</Trending>\n");
    const auto trend = DisplayQATrendingFile::measurements(kKey);
    EXPECT_EQ(trend.keys(), QStringList{"f"});
    EXPECT_EQ(trend.value("f"), 0.75);
}

// A trend file that is a symbolic link to a file outside the trend folder is never written through:
// the add is refused with a message and the file it points to keeps its bytes. A FIFO is refused
// without waiting for a writer.
TEST_F(TrendFile, WritesStayInTheTrendFolder)
{
    const QString path = DisplayQATrendingFile::trendFilePath(kKey);
    QTemporaryDir outside;
    const QString target = outside.filePath("elsewhere.xml");
    // The target is a valid, empty trend document, so the refused add cannot be put down to its
    // content: the link is the reason.
    const QByteArray original = "<?xml version=\"1.0\"?>\n<Trending>\n</Trending>\n";
    write(target, original);
    ASSERT_TRUE(QFile::link(target, path));
    QString message;
    EXPECT_FALSE(DisplayQATrendingFile::addMeasurement(kKey, 1.0, &message));
    EXPECT_TRUE(message.contains(QDir::toNativeSeparators(path))) << message.toStdString();
    EXPECT_FALSE(DisplayQATrendingFile::removeMeasurements(kKey, QStringLiteral("2"), &message));
    EXPECT_EQ(bytes(target), original);
    // The link must also survive as a link. A save that renamed a new file over it would keep the
    // target's bytes but fail here.
    EXPECT_TRUE(QFileInfo(path).isSymLink());

    // Removing a symbolic link takes away the link and not its target, which frees the path for
    // the FIFO.
    ASSERT_TRUE(QFile::remove(path));
    // A plain open of a FIFO for reading blocks until some process opens it for writing, and none
    // does here. The add and the load have to notice the file type without such an open, or the
    // test would hang.
    ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    message.clear();
    EXPECT_FALSE(DisplayQATrendingFile::addMeasurement(kKey, 1.0, &message));
    EXPECT_TRUE(message.contains(QLatin1String("FIFO"))) << message.toStdString();
    EXPECT_TRUE(DisplayQATrendingFile::measurements(kKey).isEmpty());
}

} // namespace
