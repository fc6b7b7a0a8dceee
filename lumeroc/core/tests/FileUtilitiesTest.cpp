/*
 * Checks how the shared FileUtilities object cleans file names, finds and probes folders, saves
 * files and reads the path out of a drop. The folder tests run in a temporary home and build their
 * expected paths from it; the save test has a temporary directory of its own. Failures are as much
 * the subject as successes: a refused save must give its reason, and a probe must leave no trace
 * in the folder.
 */
#include "FileUtilities.h"

#include "SaveFaults.h"
#include "TempHome.h"

#include <QCoreApplication>
#include <QDir>
#include <QDropEvent>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

using FileUtilitiesTest = lumeroc::test::TempHomeTest;

TEST(FileNamesTest, ReservedCharacters)
{
    FileUtilities* utilities = FileUtilities::instance();
    // Nine reserved characters stand between the ten letters, and each is dropped without a
    // replacement.
    EXPECT_EQ(utilities->stripIllegalCharacters(R"(a<b>c:d"e/f|g?h*i\j)"), "abcdefghij");
    EXPECT_EQ(utilities->stripIllegalCharacters("Plain name 1.icc"), "Plain name 1.icc");

    QString name = R"(Lab: LM\2730)";
    // Here each reserved character becomes an underscore, so the length stays the same. The
    // argument is changed in place as well as returned.
    EXPECT_EQ(utilities->sanitizeFileName(name), "Lab_ LM_2730");
    EXPECT_EQ(name, "Lab_ LM_2730");
}

TEST_F(FileUtilitiesTest, DataFoldersFollowTheOrganisationAndApplication)
{
    FileUtilities* utilities = FileUtilities::instance();
    const QString data = home.filePath(".local/share");
    // The four data folders end in a slash, so a file name can be appended directly;
    // picturesFolder() has none at its end.
    EXPECT_EQ(utilities->userDataFolder(), data + "/Lumeroc/Lumeroc Display/");
    EXPECT_EQ(utilities->commonAppDataFolder(), data + "/");
    EXPECT_EQ(utilities->commonOrganizationDataFolder(), data + "/Lumeroc/");
    EXPECT_EQ(utilities->commonApplicationDataFolder(), data + "/Lumeroc/Lumeroc Display/");

    // Without a Pictures folder the home itself is the answer. The second call sees the folder
    // made in between, so the first answer is not kept. Canonical paths are compared because a
    // temporary directory may be reached through a symbolic link.
    EXPECT_EQ(utilities->picturesFolder(), QDir(home.path()).canonicalPath());
    QDir().mkpath(home.filePath("Pictures"));
    EXPECT_EQ(utilities->picturesFolder(), QDir(home.filePath("Pictures")).canonicalPath());
}

TEST_F(FileUtilitiesTest, EnsureAndWritableFolders)
{
    FileUtilities* utilities = FileUtilities::instance();
    const QString nested = home.filePath("a/b/c");
    EXPECT_TRUE(utilities->ensureFolder(nested));
    EXPECT_TRUE(QDir(nested).exists());
    // A folder that already exists counts as success.
    EXPECT_TRUE(utilities->ensureFolder(nested));

    // A user's file of any name is left alone, and the probe leaves nothing behind.
    QFile mine(nested + "/fhgufy.txt");
    ASSERT_TRUE(mine.open(QIODevice::WriteOnly));
    mine.write("keep me");
    mine.close();
    EXPECT_TRUE(utilities->isFolderWritable(nested));
    // Hidden files are listed too, so a probe file whose name begins with a dot would also show
    // up.
    EXPECT_EQ(QDir(nested).entryList(QDir::Files | QDir::Hidden), QStringList{"fhgufy.txt"});
    ASSERT_TRUE(mine.open(QIODevice::ReadOnly));
    EXPECT_EQ(mine.readAll(), "keep me");

    EXPECT_FALSE(utilities->isFolderWritable(home.filePath("missing")));
    EXPECT_FALSE(utilities->isFolderWritable(nested + "/fhgufy.txt"));   // a file, not a folder
    if (geteuid() != 0) {                                                // root writes anywhere
        const QString locked = home.filePath("locked");
        QDir().mkpath(locked);
        // Without the write bit nothing can be created inside, but the folder can still be listed
        // for the check below.
        QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        EXPECT_FALSE(utilities->isFolderWritable(locked));
        EXPECT_TRUE(QDir(locked).entryList(QDir::Files | QDir::Hidden).isEmpty());
    }
}

// Wraps the data in a drop event that lives only for this call. The event does not take ownership,
// so the caller's object on the stack stays valid.
QString dropped(QMimeData* data)
{
    QDropEvent event(QPointF(1, 1), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    return FileUtilities::instance()->droppedFilePath(&event);
}

TEST(UserFileSaveTest, WholeOrNotAtAllWithTheReason)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString target = dir.filePath(QStringLiteral("document.xml"));
    // The new content, 5000 times n, differs from the old, 120 times o, in both length and letter,
    // so a half-written file can pass for neither.
    const QByteArray bytes(5000, 'n');
    lumeroc::test::expectSaveSurvivesFaults(target.toStdString(), std::string(120, 'o'), [&](std::string& message) {
        QString reason;
        const bool saved = FileUtilities::instance()->saveFile(target, bytes, &reason);
        message = reason.toStdString();
        return saved;
    });
    QString reason;
    // An empty path fails with a reason of its own, before the folder is made read-only.
    EXPECT_FALSE(FileUtilities::instance()->saveFile(QString(), bytes, &reason));
    EXPECT_FALSE(reason.isEmpty());
    {
        // The same refusal in the test's own process, as a window test meets it.
        lumeroc::test::ScopedReadOnlyFolder readOnly(dir.path().toStdString());
        EXPECT_FALSE(FileUtilities::instance()->saveFile(target, bytes, &reason));
        // The reason is the path, a colon and the system's error text, which strerror() gives in
        // the local encoding.
        EXPECT_EQ(target + ": " + QString::fromLocal8Bit(std::strerror(EACCES)), reason);
    }
    // With the read-only scope closed, the same call succeeds.
    EXPECT_TRUE(FileUtilities::instance()->saveFile(target, bytes, &reason)) << reason.toStdString();
}

TEST(DroppedFileTest, LocalFilesKeepTheirAbsolutePath)
{
    QMimeData none;
    EXPECT_EQ(dropped(&none), QString());

    QMimeData local;
    local.setUrls({QUrl::fromLocalFile("/home/user/My Charts/chart 1.tif"), QUrl::fromLocalFile("/tmp/second")});
    // Of several dropped files only the first is reported.
    EXPECT_EQ(dropped(&local), "/home/user/My Charts/chart 1.tif");

    QMimeData remote;
    remote.setUrls({QUrl("http://example.org/profile.icc")});
    // An address that is no local file comes back as its full text, so callers can receive
    // something that is not a path.
    EXPECT_EQ(dropped(&remote), "http://example.org/profile.icc");
}

} // namespace
