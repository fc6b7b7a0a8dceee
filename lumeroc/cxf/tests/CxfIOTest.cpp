// The CxF3 document root and the version rules: files in and out as UTF-8, colours by object type
// and colour space, errors as log lines, and the version code of a document.
#include "Cxf3PatchSetFile.h"
#include "CxfEngineString.h"
#include "CxfTestSupport.h"
#include "CxfWrapper.h"
#include "Exception.h"
#include "SaveFaults.h"
#include "TempHome.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cerrno>
#include <cstring>

using namespace cxftest;

namespace {

using cxftest::fixture;

// Replaces whatever the file held. QFile's destructor flushes and closes it on return, so the
// caller can read the bytes back at once.
void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// The caller owns the returned reference and gives it back with KvColorRelease.
KvColorRef lab(double l, double a, double b)
{
    const double v[3] = {l, a, b};
    return KvColorCreate(v, 3, KV_CS_LAB, nullptr, nullptr);
}

// Common ground of the document tests. GoogleTest builds a new fixture for each test, so no test
// sees log lines left by another.
class CxfIOTest : public cxftest::DocumentTest
{
protected:
    // Documents get a pointer to its stream, and the tests then look through the recorded lines.
    // As a fixture member it outlives the documents, which are locals of the test bodies.
    RecordingLog log;
};

} // namespace

TEST_F(CxfIOTest, LoadNeedsAPathOrATextAndPrefersThePath)
{
    // With neither a path nor a text there is nothing to load: the call returns false, but this is
    // not logged as an error.
    CxfIO empty(&log.stream);
    EXPECT_FALSE(empty.load());
    EXPECT_TRUE(log.lines.isEmpty());

    CxfIO document(&log.stream);
    document.setFilePath(fixture(QStringLiteral("foreign-lab.cxf")));
    // The text is offered after the path was set and fails to parse. load() must still go to the
    // path, which the type name Standard from the fixture proves below.
    ASSERT_TRUE(document.parseString(QStringLiteral("not xml")) == false);
    EXPECT_TRUE(document.load());
    QStringList types;
    ASSERT_TRUE(document.getObjectTypes(types));
    EXPECT_EQ(QStringList{QStringLiteral("Standard")}, types);
}

TEST_F(CxfIOTest, FailedParsesKeepOrLeaveTheTextAsDocumented)
{
    const QString path = home.filePath(QStringLiteral("broken.cxf"));
    writeBytes(path, "<cc:CxF xmlns:cc=\"http://colorexchangeformat.com/CxF3-core\"><cc:Res");
    CxfIO document(&log.stream);
    EXPECT_FALSE(document.parseFile(path));
    // A failed parseFile() still leaves the text it read in the document. parseString() does the
    // opposite further down: after a failure the earlier good text stays.
    EXPECT_TRUE(document.cxfText().startsWith(QStringLiteral("<cc:CxF")));
    // The log and the reason a page shows name the engine's status, the line and what is wrong there.
    EXPECT_TRUE(log.contains(QStringLiteral("CxF3 parse failed.\nfile: %1\nerror: CX_FILE_PARSE_ERROR (line 1").arg(path)));
    // readError() carries the position and the cause but not the engine's status name, which only
    // the log line has in front.
    EXPECT_TRUE(document.readError().startsWith(QStringLiteral("line 1"))) << document.readError().toStdString();
    EXPECT_TRUE(document.readError().contains(QStringLiteral("not closed"))) << document.readError().toStdString();

    CxfIO other(&log.stream);
    const QString good = QString::fromUtf8(fileBytes(fixture(QStringLiteral("foreign-lab.cxf"))));
    ASSERT_TRUE(other.parseString(good));
    // This text is well-formed XML with the wrong root, so it gets the file format status and not
    // the parse error status of the cut-off file.
    EXPECT_FALSE(other.parseString(QStringLiteral("<x/>")));
    EXPECT_EQ(good, other.cxfText());
    EXPECT_TRUE(log.contains(QStringLiteral("CxF3 parse failed. Error: CX_INVALID_FILE_FORMAT (line 1, <x>: ")));
    EXPECT_TRUE(other.readError().startsWith(QStringLiteral("line 1, <x>: the root element is not <CxF>")))
        << other.readError().toStdString();

    // A file that cannot be opened: the system's reason alone (the page names the file).
    const QString missing = home.filePath(QStringLiteral("missing.cxf"));
    EXPECT_FALSE(other.parseFile(missing));
    EXPECT_TRUE(log.contains(QStringLiteral("CxF3 file open failed.")));
    EXPECT_FALSE(other.readError().isEmpty());
    EXPECT_FALSE(other.readError().contains(missing)) << other.readError().toStdString();
    // A successful parse clears the reason left by the failed one, so readError() speaks for the
    // latest attempt.
    ASSERT_TRUE(other.parseString(good));
    EXPECT_EQ(QString(), other.readError());
}

TEST_F(CxfIOTest, WrittenFilesAreUtf8WithoutBomAndReadBackUnchanged)
{
    const QString path = home.filePath(QStringLiteral("doc.cxf"));
    {
        // The block ends this document before the file is read, so everything checked below comes
        // from the written bytes.
        Cxf3PatchSetFile document(&log.stream);
        KvColorRef colors[] = {lab(50, 10, -10), lab(96, 0, 2)};
        ASSERT_TRUE(document.addColors(colors, 2, QStringLiteral("Target"), nullptr));
        // The test gives up its references before writing, so the document must not depend on them
        // after addColors().
        KvColorRelease(colors[0]);
        KvColorRelease(colors[1]);
        // Accented Latin, a symbol and Chinese characters together would not survive a detour
        // through a single-byte encoding.
        ASSERT_TRUE(document.addCustomAttributes({{QStringLiteral("Name"), QStringLiteral("Épreuve ✓ 校正")}}));
        ASSERT_TRUE(document.writeFile(path));
    }
    const QByteArray bytes = fileBytes(path);
    // These three bytes are the UTF-8 byte-order mark. Checking raw bytes tests the encoding
    // itself, which a round trip through the same class could hide.
    EXPECT_FALSE(bytes.startsWith("\xEF\xBB\xBF"));
    EXPECT_TRUE(bytes.contains("Épreuve ✓ 校正"));

    Cxf3PatchSetFile back(&log.stream);
    back.setFilePath(path);
    ASSERT_TRUE(back.load());
    QMap<QString, QString> attributes;
    ASSERT_TRUE(back.readCustomAttributes(attributes));
    EXPECT_EQ(QStringLiteral("Épreuve ✓ 校正"), attributes.value(QStringLiteral("Name")));
    KvColorRef* colors = nullptr;
    unsigned count = 0;
    ASSERT_TRUE(back.getColors(QStringLiteral("Target"), KV_CS_LAB, colors, count, false));
    EXPECT_EQ(2u, count);
    // getColors() hands over the array with its colours, and the caller releases both with the
    // count it was given.
    KvColorArrayRelease(colors, int(count));

    // A document read with a byte-order mark in front (as some writers add) still reads.
    writeBytes(path, "\xEF\xBB\xBF" + bytes);
    Cxf3PatchSetFile withBom(&log.stream);
    EXPECT_TRUE(withBom.parseFile(path));
    // The mark is dropped on reading: the text equals the one decoded from the bytes without it.
    EXPECT_EQ(QString::fromUtf8(bytes), withBom.cxfText());
    QString creator, application, version, text;
    // The static reader opens the file on its own, without a document, and has to drop the mark
    // too.
    EXPECT_TRUE(CxfIO::readFileVersionInfo(path, creator, application, version, text));
    EXPECT_EQ(QString::fromUtf8(bytes), text);
    // A text given after the file is what the document holds from then on.
    const QString given = QString::fromUtf8(fileBytes(fixture(QStringLiteral("foreign-lab.cxf"))));
    ASSERT_TRUE(withBom.parseString(given));
    EXPECT_EQ(given, withBom.cxfText());
}

TEST_F(CxfIOTest, AFailedWriteLeavesThePreviousFile)
{
    const QString path = home.filePath(QStringLiteral("kept.cxf"));
    writeBytes(path, "previous");
    CxfIO document(&log.stream);
    // The folders in this path do not exist and writeFile() does not create them, so the write
    // already ends at opening the file.
    EXPECT_FALSE(document.writeFile(home.filePath(QStringLiteral("no/such/folder/doc.cxf"))));
    EXPECT_TRUE(log.contains(QStringLiteral("CxF3 file open failed.")));
    EXPECT_EQ(QByteArray("previous"), fileBytes(path));
}

// A document's save under a read-only folder, a full disk and a kill halfway: the old file whole or
// no file at all, the reason naming the file and the system's cause, in saveError() and in the log.
TEST_F(CxfIOTest, SavesSurviveFaultsWithTheirReason)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The saves get a folder of their own, so that it can be made read-only without touching the
    // temporary directory around it.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("saves")));
    const QString folder = dir.filePath(QStringLiteral("saves"));
    const QString path = QDir(folder).filePath(QStringLiteral("doc.cxf"));
    Cxf3PatchSetFile document(&log.stream);
    KvColorRef colors[] = {lab(50, 10, -10), lab(96, 0, 2)};
    ASSERT_TRUE(document.addColors(colors, 2, QStringLiteral("Target"), nullptr));
    KvColorRelease(colors[0]);
    KvColorRelease(colors[1]);
    // The lambda is the helper's way to trigger a save: it returns the result and passes the
    // reason out through message.
    lumeroc::test::expectSaveSurvivesFaults(path.toStdString(), "previous", [&](std::string& message) {
        const bool saved = document.writeFile(path);
        message = document.saveError().toStdString();
        return saved;
    });

    // The saves above may have replaced the file, so known content is put back before the next
    // failure.
    writeBytes(path, "previous");
    {
        // The folder is read-only just for this block; the save after it has to succeed again.
        lumeroc::test::ScopedReadOnlyFolder readOnly(folder.toStdString());
        EXPECT_FALSE(document.writeFile(path));
    }
    // The expected wording is taken from the system, not written out, since it differs between
    // platforms. EACCES is the code for denied permission.
    const QString cause = QString::fromLocal8Bit(std::strerror(EACCES));
    EXPECT_EQ(path + QStringLiteral(": ") + cause, document.saveError());
    // Tells a save that could not open its file from one that failed later, while writing.
    EXPECT_FALSE(document.saveOpened());
    EXPECT_TRUE(log.contains(QStringLiteral("CxF3 file open failed.\nfile: %1\nerror: %2").arg(path, cause)));
    EXPECT_EQ(QByteArray("previous"), fileBytes(path));
    ASSERT_TRUE(document.writeFile(path));
    // A successful save clears the reason of the failed one.
    EXPECT_TRUE(document.saveError().isEmpty());
}

TEST_F(CxfIOTest, ColoursAreCheckedAgainstTheExpectedSpace)
{
    CxfIO document(&log.stream);
    ASSERT_TRUE(document.parseFile(fixture(QStringLiteral("foreign-lab.cxf"))));
    KvColorRef* colors = nullptr;
    unsigned count = 0;
    // The last argument makes a missing object type acceptable: the call succeeds with a null
    // array and a count of 0, and logs nothing. The same call with false fails and logs the
    // engine's status.
    EXPECT_TRUE(document.getColors(QStringLiteral("Missing"), KV_CS_LAB, colors, count, true));
    EXPECT_EQ(nullptr, colors);
    EXPECT_EQ(0u, count);
    EXPECT_TRUE(log.lines.isEmpty());
    EXPECT_FALSE(document.getColors(QStringLiteral("Missing"), KV_CS_LAB, colors, count, false));
    EXPECT_TRUE(log.contains(QStringLiteral("Error reading colors.\n    ObjectType: Missing\n         Error: %1")
                                 .arg(CX_COLORGROUP_ID_NOT_FOUND)));

    // Emptied so that the next check can only match what the next call logs.
    log.lines.clear();
    // Here the type exists but has no colours in the space asked for. The engine reports no error,
    // so the log shows 0 and names the space by its number.
    EXPECT_FALSE(document.getColors(QStringLiteral("Standard"), KV_CS_RGB, colors, count, false));
    EXPECT_TRUE(log.contains(QStringLiteral("Error getting color space '5'.\n    ObjectType: Standard\n         Error: 0")));

    // The first object holds a spectrum and Lab: Lab is found beside it, and so is the spectrum.
    ASSERT_TRUE(document.getColors(QStringLiteral("Standard"), KV_CS_LAB, colors, count, false));
    // Must be fatal: colors[1] is read below.
    ASSERT_EQ(2u, count);
    double values[3] = {};
    KvColorGetCoordinates(colors[1], values, nullptr);
    // Coordinates come in the order L, a, b, so index 0 is L and index 2 is b. 70 and -1.5 are
    // exact in binary, which allows a plain comparison.
    EXPECT_EQ(70.0, values[0]);
    EXPECT_EQ(-1.5, values[2]);
    KvColorArrayRelease(colors, int(count));
    // A colour space counts only if each object of the type has it; otherwise the whole call
    // fails.
    EXPECT_FALSE(document.getColors(QStringLiteral("Standard"), KV_CS_SPECTRAL, colors, count, false))
        << "only one of the two objects has a spectrum";

    QStringList names;
    // Standard matches both spaces in the list, yet its name must not appear twice.
    EXPECT_TRUE(document.getObjectTypes({KV_CS_SPECTRAL, KV_CS_LAB}, names));
    EXPECT_EQ(QStringList{QStringLiteral("Standard")}, names) << "appended once";
    // Names are appended to the list, so it is emptied before it is used again.
    names.clear();
    EXPECT_FALSE(document.getObjectTypes({KV_CS_RGB}, names));
    EXPECT_TRUE(log.contains(QStringLiteral("CxF3: No colors found.\n")));
}

TEST_F(CxfIOTest, AnEmptyObjectCollectionIsAnErrorNotAFirstColour)
{
    CxfIO document(&log.stream);
    ASSERT_TRUE(document.parseFile(fixture(QStringLiteral("empty-collection.cxf"))));
    QStringList names;
    // Listing all types of an empty collection succeeds with an empty list, while the overload
    // that filters by colour space, called at the end, treats finding none as a failure.
    EXPECT_TRUE(document.getObjectTypes(names));
    EXPECT_TRUE(names.isEmpty());
    KvColorRef* colors = nullptr;
    unsigned count = 0;
    EXPECT_FALSE(document.getColors(QStringLiteral("Target"), KV_CS_LAB, colors, count, false));
    EXPECT_EQ(nullptr, colors);
    EXPECT_FALSE(document.getObjectTypes({KV_CS_LAB}, names));
}

TEST_F(CxfIOTest, SmallHelpers)
{
    EXPECT_EQ(5, CxfIO::channelCount(13));
    // A code without a known channel count gives -1.
    EXPECT_EQ(-1, CxfIO::channelCount(12));
    EXPECT_EQ(3, CxfIO::channelCount(5));
    const int values[] = {1, 12};
    EXPECT_TRUE(CxfIO::containsValue(values, 2, 12));
    // The count bounds the search: 12 sits at index 1, so with a count of 1 only the value 1 is
    // looked at.
    EXPECT_FALSE(CxfIO::containsValue(values, 1, 12));
    const double d[] = {1.5, 2.5, 3.5};
    // Takes the first two of three values. The outer parentheses keep the comma inside the braces
    // from splitting the macro's arguments.
    EXPECT_EQ((QList<double>{1.5, 2.5}), CxfIO::toList(d, 2));
}

// A plain TEST, since versionCode() is static and works on three strings without a document, a log
// or files.
TEST(CxfVersion, CodesFollowCreatorApplicationAndVersion)
{
    struct Case {
        const char *creator, *application, *version;
        int code;
    };
    // The creator must match exactly, case included, or the code is 0. Given that creator, the
    // first row's application yields 3 with 1.1.0 but 0 with 1.0.0 or 1.1.1, whereas a different
    // or empty application yields 2.
    const Case cases[] = {
        {"Torvane - Corvex", "Quorlen", "1.1.0", 3}, {"Torvane - Corvex", "Other", "9.9", 2},
        {"Torvane - Corvex", "", "", 2},             {"Torvane - Corvex", "Quorlen", "1.0.0", 0},
        {"Torvane - Corvex", "Quorlen", "1.1.1", 0}, {"torvane - corvex", "Quorlen", "1.1.0", 0},
        {"Hand-made fixture", "Quorlen", "1.1.0", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.code, Cxf3PatchSetFile::versionCode(QString::fromUtf8(c.creator), QString::fromUtf8(c.application),
                                                         QString::fromUtf8(c.version)))
            << c.creator << "/" << c.application << "/" << c.version;
}

TEST_F(CxfIOTest, VersionOfFilesAndTexts)
{
    const QString path = home.filePath(QStringLiteral("stamped.cxf"));
    {
        Cxf3PatchSetFile document(&log.stream);
        // This stamp is what makes the file read back as version 3 below.
        document.addCurrentVersionInfo();
        KvColorRef c = lab(1, 2, 3);
        document.addColors(&c, 1, QStringLiteral("Target"), nullptr);
        KvColorRelease(c);
        ASSERT_TRUE(document.writeFile(path));
    }
    QString failure;
    EXPECT_EQ(3, Cxf3PatchSetFile::readVersion(path, failure));
    // An unknown version and an unreadable file both give 0. The failure text tells them apart: it
    // stays empty here because the file was read without trouble.
    EXPECT_EQ(0, Cxf3PatchSetFile::readVersion(fixture(QStringLiteral("foreign-lab.cxf")), failure));
    EXPECT_TRUE(failure.isEmpty()) << failure.toStdString();

    // A version that cannot be read gives the unknown code and the message for the caller's page,
    // which ends with why: the system's reason, the engine's for a file that is no document.
    const QString missing = home.filePath(QStringLiteral("missing.cxf"));
    EXPECT_EQ(0, Cxf3PatchSetFile::readVersion(missing, failure));
    EXPECT_TRUE(failure.startsWith(QStringLiteral("Could not open file: \n\n%1\n\n").arg(missing))) << failure.toStdString();
    // The reason after the prefix is the system's own wording, so the test only checks that
    // something follows.
    EXPECT_GT(failure.size(), QStringLiteral("Could not open file: \n\n%1\n\n").arg(missing).size());

    const QString garbage = home.filePath(QStringLiteral("garbage.cxf"));
    // This is not XML, so the file opens but its version cannot be read, and the message has a
    // different beginning from that of a missing file.
    writeBytes(garbage, "BEGIN_DATA_FORMAT\n");
    failure.clear();
    EXPECT_EQ(0, Cxf3PatchSetFile::readVersion(garbage, failure));
    EXPECT_TRUE(failure.startsWith(QStringLiteral("Error reading CxF version information: \n\n%1\n\nline 1").arg(garbage)))
        << failure.toStdString();

    // There is no failure text in this variant: a text that cannot be parsed simply gives 0.
    EXPECT_EQ(0, Cxf3PatchSetFile::versionOfText(QStringLiteral("garbage")));
    EXPECT_EQ(3, Cxf3PatchSetFile::versionOfText(QString::fromUtf8(fileBytes(path))));
}

TEST_F(CxfIOTest, CachedAttributesAndTheUnbuiltSave)
{
    Cxf3PatchSetFile document(&log.stream);
    QMap<QString, QString> map{{QStringLiteral("x"), QStringLiteral("y")}};
    // The map is replaced, not merged: the entry put in beforehand is gone although the document
    // has no attributes.
    document.customAttributes(map);
    EXPECT_TRUE(map.isEmpty());
    QString value = QStringLiteral("untouched");
    // When the name is absent the caller's value is left alone, so a default set beforehand
    // survives.
    EXPECT_FALSE(document.customAttribute(QStringLiteral("Absent"), value));
    EXPECT_EQ(QStringLiteral("untouched"), value);
    EXPECT_FALSE(document.save());
    EXPECT_TRUE(log.contains(QStringLiteral("Cxf3PatchSetFile::save(): [NYI].")));
}

// A file over the readers' limit is refused before it is read (the file here is sparse: it takes no
// room), with the reason in the log and the caller's buffer untouched.
TEST_F(CxfIOTest, FilesOverTheSizeLimitAreRefusedUnread)
{
    const QString path = home.filePath(QStringLiteral("huge.cxf"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // One byte past the limit: 16777216 + 1 = 16777217, the smallest size that must be
        // refused.
        ASSERT_TRUE(file.resize(CxfIO::maxFileBytes + 1));
    }
    damaged(path);
    CxfIO document(&log.stream);
    // The filled buffer shows that a refusal leaves it alone; an empty one could not be told from
    // a buffer that was cleared.
    QByteArray bytes("kept");
    EXPECT_FALSE(document.readFile(path, bytes));
    EXPECT_EQ(QByteArray("kept"), bytes);
    EXPECT_TRUE(log.contains(QStringLiteral("CxF3 file too large (over 16777216 bytes).\nfile: %1").arg(path)));
    EXPECT_FALSE(document.parseFile(path));
    QString text(QStringLiteral("kept"));
    EXPECT_FALSE(CxfIO::readFileText(path, text));
    EXPECT_EQ(QStringLiteral("kept"), text);
    // The wrapper's readers take the same bound.
    EXPECT_FALSE(CxfWrapper::instance()->readCxfFile(path, text));
    EXPECT_EQ(QStringLiteral("kept"), text);
    // The stream variant has no flag to return, so it reports the refusal with a null pointer.
    EXPECT_EQ(CxfWrapper::instance()->openCxfFileStream(path), nullptr);
}
