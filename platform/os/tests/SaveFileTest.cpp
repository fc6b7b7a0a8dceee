// The one save of a user's file under the faults a user's machine has: the disk full in the middle of
// the write, the process killed there, a folder that takes no file; and the mode of a new file.
#include "SaveFile.h"

#include "FileSizeLimit.h"
#include "HostileInput.h"
#include "SaveFaults.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sys/stat.h>

using lumeroc::test::fileBytes;
using lumeroc::test::saveWithFileSizeLimit;

namespace {

// A folder is listed in no fixed order, so the names are sorted to give the same sequence on each
// run.
std::vector<std::string> namesIn(const std::string& folder)
{
    std::vector<std::string> names = lumeroc::test::namesInFolder(folder);
    std::sort(names.begin(), names.end());
    return names;
}

TEST(SaveFile, FullDiskOrKillLeavesTheOldFileOrNone)
{
    // The notes live in a folder of their own, so the listing at the end sees only what the saves
    // left.
    QTemporaryDir dir, notes;
    ASSERT_TRUE(dir.isValid() && notes.isValid());
    const std::string folder = dir.path().toStdString();
    // The limit is half of the new content, 2000 of 4000 bytes, so the write is always cut in the
    // middle. The old file's 100 bytes stay well below it.
    const std::string old(100, 'o'), fresh(4000, 'n');
    for (bool existing : {true, false}) {
        for (bool killed : {false, true}) {
            SCOPED_TRACE(std::string(existing ? "over an existing file" : "to a new name") +
                         (killed ? ", killed mid-write" : ", disk full mid-write"));
            // Each of the four rounds has its own target: old-full, old-killed, new-full and
            // new-killed. The check on leftovers at the end tells the rounds apart by these names.
            const std::string target = folder + "/" + (existing ? "old" : "new") + (killed ? "-killed" : "-full");
            if (existing)
                std::ofstream(target, std::ios::binary).write(old.data(), std::streamsize(old.size()));
            const std::string note = notes.filePath(QStringLiteral("note")).toStdString();
            const int result = saveWithFileSizeLimit(fresh.size() / 2, killed, note, [&](std::string& message) {
                return os::saveFile(target, fresh.data(), fresh.size(), &message) ? 0 : 1;
            });
            if (killed) {
                // A process that writes past its file size limit gets SIGXFSZ, which ends it
                // unless handled; the helper reports that as the negative signal number.
                EXPECT_EQ(-SIGXFSZ, result);
            } else {
                EXPECT_EQ(1, result);
                // The size limit stands in for a full disk, so the cause is EFBIG and not ENOSPC.
                // The reason must name the target, not the temporary file.
                EXPECT_EQ(target + ": " + std::strerror(EFBIG), fileBytes(note));
            }
            // Removed so that the next round cannot read this round's message.
            std::remove(note.c_str());
            if (existing)
                EXPECT_EQ(old, fileBytes(target)) << "the old file changed";
            else
                EXPECT_NE(0, ::access(target.c_str(), F_OK)) << "a part of the file under its final name";
        }
    }
    // A save that failed by itself leaves no temporary; a killed one may leave its own.
    for (const std::string& name : namesIn(folder))
        EXPECT_TRUE(name == "old-full" || name == "old-killed" || name.rfind("old-killed.", 0) == 0 ||
                    name.rfind("new-killed.", 0) == 0)
            << name;
}

TEST(SaveFile, SavesWholeWithTheModeOfTheUmask)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string bytes = "whole";
    for (mode_t mask : {mode_t(022), mode_t(077), mode_t(002)}) {
        // The mask is written in decimal, so 022 gives "mode-18", 077 "mode-63" and 002 "mode-2":
        // three different files.
        const std::string target = dir.path().toStdString() + "/mode-" + std::to_string(mask);
        // The umask belongs to the whole process. It is put back before the first assertion,
        // because a failed ASSERT returns at once and would leave the mask set for later tests.
        const mode_t before = ::umask(mask);
        std::string reason;
        const bool saved = os::saveFile(target, bytes.data(), bytes.size(), &reason);
        ::umask(before);
        ASSERT_TRUE(saved) << reason;
        struct stat info {};
        ASSERT_EQ(0, ::stat(target.c_str(), &info));
        // A new file gets 0666 less the mask: 022 gives 0644, 077 gives 0600 and 002 gives 0664. A
        // temporary made with a fixed 0600 and merely renamed would fail for 022 and 002.
        EXPECT_EQ(0666 & ~mask, info.st_mode & 0777) << "umask " << std::oct << mask;
        EXPECT_EQ(bytes, fileBytes(target));
    }
    EXPECT_EQ(3u, namesIn(dir.path().toStdString()).size()) << "a temporary was left";
}

TEST(SaveFile, ReasonsNameTheFileAndTheCause)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string missing = dir.path().toStdString() + "/not-there/file";
    const std::string folderAsFile = dir.path().toStdString(); // a folder in the way of the rename
    const struct {
        std::string path;
        int code;
        // False when the save fails before it has a file to write, true when it fails later, as at
        // the rename.
        bool started;
    } cases[] = {{missing, ENOENT, false}, {folderAsFile, EISDIR, true}};
    for (const auto& c : cases) {
        std::string reason;
        // Starts as the opposite of the expected value, so the check passes only if saveFile sets
        // it.
        bool started = !c.started;
        EXPECT_FALSE(os::saveFile(c.path, "x", 1, &reason, &started));
        EXPECT_EQ(c.path + ": " + std::strerror(c.code), reason);
        EXPECT_EQ(c.started, started) << c.path;
    }
    std::string reason;
    EXPECT_TRUE(os::createFileBeside(missing, &reason).empty());
    // The reason names the file the caller asked for, as saveFile's does, although it was the file
    // beside it that could not be made.
    EXPECT_EQ(missing + ": " + std::strerror(ENOENT), reason);
}

// A caller that writes the bytes itself takes two steps: createFileBeside gives the path of a
// temporary, and commitFile moves it over the target or, when told the writing failed, removes it.
TEST(SaveFile, AWriterOfItsOwnCommitsOrLeavesNothing)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string target = dir.path().toStdString() + "/own";
    std::ofstream(target) << "old";
    std::string reason;
    const std::string failed = os::createFileBeside(target, &reason);
    ASSERT_FALSE(failed.empty()) << reason;
    EXPECT_FALSE(os::commitFile(failed, target, false, &reason));
    EXPECT_NE(0, ::access(failed.c_str(), F_OK));
    const std::string written = os::createFileBeside(target, &reason);
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before it is committed.
    std::ofstream(written) << "new";
    EXPECT_TRUE(os::commitFile(written, target, true, &reason)) << reason;
    EXPECT_EQ("new", fileBytes(target));
    // Only the target is left, so neither the failed nor the committed temporary remains.
    EXPECT_EQ(1u, namesIn(dir.path().toStdString()).size());
}

} // namespace
