#include "GlobalLock.h"
#include "VideoLutStore.h"

#include "SaveFaults.h"
#include "TempHome.h"

#include <QFileInfo>

#include <unistd.h>

using lumeroc::test::TempHomeTest;

using VideoLutStoreTest = TempHomeTest;

// A session without a runtime folder (a root shell, a plain ssh login under xvfb-run) still has a
// store: the user's private folder the locks use, so the program that writes the tables and the
// lab that applies them meet in one file.
TEST_F(VideoLutStoreTest, WithoutASessionRuntimeFolderTheUsersPrivateFolderHoldsTheTables)
{
    const QString display = QStringLiteral(":store-test-%1").arg(getpid());
    std::vector<std::uint16_t> luts = os::VideoLutStore::identity();
    luts[5] = 1234;

    for (const bool session : {true, false}) {
        SCOPED_TRACE(session ? "XDG_RUNTIME_DIR set" : "XDG_RUNTIME_DIR unset");
        if (!session)
            qunsetenv("XDG_RUNTIME_DIR");
        const QString base = session ? home.filePath("run") : QStringLiteral("/tmp/lumeroc-%1").arg(getuid());
        EXPECT_EQ(QString::fromStdString(os::GlobalLock::runtimeBase()), base);
        const QString file = os::VideoLutStore::path(display, QStringLiteral("screen"));
        ASSERT_TRUE(file.startsWith(base + "/lumeroc/video-luts/")) << file.toStdString();

        QString error;
        ASSERT_TRUE(os::VideoLutStore::write(display, QStringLiteral("screen"), luts, &error)) << error.toStdString();
        std::vector<std::uint16_t> back;
        ASSERT_TRUE(os::VideoLutStore::read(display, QStringLiteral("screen"), back, &error));
        EXPECT_EQ(back, luts);
        EXPECT_TRUE(os::VideoLutStore::clear(display, QStringLiteral("screen")));
        EXPECT_FALSE(QFileInfo::exists(file));
    }
    // The private folder is this user's and closed to others.
    const QFileInfo folder(QString::fromStdString(os::GlobalLock::runtimeBase()));
    EXPECT_EQ(folder.ownerId(), getuid());
    EXPECT_EQ(folder.permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther |
                                      QFile::WriteOther | QFile::ExeOther),
              QFile::Permissions());
}

// The stored tables are the old file or the whole new one under every fault, and a write that fails
// names the file and the system's cause.
TEST_F(VideoLutStoreTest, TablesAreStoredWholeOrNotAtAllAndAFailureSaysWhy)
{
    const QString display = QStringLiteral(":faults-%1").arg(getpid());
    const QString file = os::VideoLutStore::path(display, QStringLiteral("screen"));
    ASSERT_FALSE(file.isEmpty());
    std::vector<std::uint16_t> luts = os::VideoLutStore::identity();
    luts[300] = 40000;
    const std::string old(100, 'o'); // not a store file: the write must not read what it replaces
    lumeroc::test::expectSaveSurvivesFaults(file.toStdString(), old, [&](std::string& message) {
        QString error;
        const bool written = os::VideoLutStore::write(display, QStringLiteral("screen"), luts, &error);
        message = error.toStdString();
        return written;
    });
}
