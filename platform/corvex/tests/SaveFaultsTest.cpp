// The engine's saves of a profile under the faults a user's machine has: the disk full in the middle
// of the write, the process killed there (a child with a file-size limit of half the profile,
// FileSizeLimit.h), a folder that is not there. The saved file is the old one or the whole new one,
// never a part; the reason names the file and the system's cause; a new file takes the mode the
// umask gives.
#include "EngineTestSupport.h"
#include "FileSizeLimit.h"
#include "HostileInput.h"
#include "TestProfiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <fstream>
#include <vector>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

using namespace corvextest;
using lumeroc::test::fileBytes;

namespace {

// The names in a folder other than those given.
std::vector<std::string> othersIn(const std::string& folder, const std::vector<std::string>& known)
{
    std::vector<std::string> others;
    if (DIR* d = ::opendir(folder.c_str())) {
        while (dirent* e = ::readdir(d)) {
            const std::string name = e->d_name;
            if (name != "." && name != ".." && std::find(known.begin(), known.end(), name) == known.end())
                others.push_back(name);
        }
        ::closedir(d);
    }
    return others;
}

class SaveFaults : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_folder = m_profiles.path("saves");
        ASSERT_EQ(0, ::mkdir(m_folder.c_str(), 0755));
        int status = -1;
        const String source = string(m_profiles.srgb());
        m_profile = KvEditableICCProfileFromPathCreate(source.get(), &status);
        ASSERT_EQ(CX_SUCCESS, status);
        m_size = fileBytes(m_profiles.srgb()).size();
        ASSERT_GT(m_size, 200u);
    }
    void TearDown() override { KvEditableICCProfileRelease(m_profile); }

    // Saves the profile to target in a child whose files may be at most limit bytes long (killed: the
    // limit ends the child there); the save's status, or minus the signal, and its reason in reasonFile.
    int saveLimited(const std::string& target, std::size_t limit, bool killed, const std::string& reasonFile)
    {
        return lumeroc::test::saveWithFileSizeLimit(limit, killed, reasonFile, [&](std::string& reason) {
            int status = -1;
            const String path = string(target);
            KvEditableICCProfileSaveToPath(m_profile, path.get(), &status);
            reason = KvLastErrorReason();
            return status;
        });
    }

    TestProfiles m_profiles;
    std::string m_folder;
    KvEditableICCProfileRef m_profile = nullptr;
    std::size_t m_size = 0;
};

TEST_F(SaveFaults, FullDiskOrKillLeavesTheOldFileOrNone)
{
    const std::string old(100, 'x'); // an old file the save would replace
    for (bool existing : {true, false}) {
        for (bool killed : {false, true}) {
            SCOPED_TRACE(std::string(existing ? "over an existing file" : "to a new name") +
                         (killed ? ", killed mid-write" : ", disk full mid-write"));
            const std::string name = std::string(existing ? "old" : "new") + (killed ? "-killed" : "-full") + ".icc";
            const std::string target = m_folder + "/" + name;
            if (existing)
                std::ofstream(target, std::ios::binary).write(old.data(), std::streamsize(old.size()));
            const std::string reasonFile = m_profiles.path(name + ".reason");
            const int result = saveLimited(target, m_size / 2, killed, reasonFile);
            if (killed) {
                EXPECT_EQ(-SIGXFSZ, result);
            } else {
                EXPECT_EQ(CX_FILE_WRITE_ERROR, result);
                const std::string text = fileBytes(reasonFile);
                EXPECT_NE(std::string::npos, text.find(target)) << text;
                EXPECT_NE(std::string::npos, text.find(std::strerror(EFBIG))) << text;
            }
            if (existing)
                EXPECT_EQ(old, fileBytes(target)) << "the old file changed";
            else
                EXPECT_NE(0, ::access(target.c_str(), F_OK)) << "a part of the profile under its final name";
        }
    }
    // A save that failed by itself leaves nothing behind; only a killed one can leave its temporary.
    for (const std::string& other :
         othersIn(m_folder, {"old-full.icc", "old-killed.icc", "new-full.icc", "new-killed.icc"}))
        EXPECT_TRUE(other.rfind("old-killed.icc.", 0) == 0 || other.rfind("new-killed.icc.", 0) == 0) << other;
}

TEST_F(SaveFaults, AMissingFolderIsNamedWithItsReason)
{
    const std::string target = m_folder + "/not-there/profile.icc";
    int status = -1;
    const String path = string(target);
    KvEditableICCProfileSaveToPath(m_profile, path.get(), &status);
    EXPECT_EQ(CX_FILE_CREATE_ERROR, status);
    const std::string reason = KvLastErrorReason();
    EXPECT_NE(std::string::npos, reason.find(target)) << reason;
    EXPECT_NE(std::string::npos, reason.find(std::strerror(ENOENT))) << reason;
}

TEST_F(SaveFaults, ANewFileTakesTheModeOfTheUmask)
{
    for (mode_t mask : {mode_t(022), mode_t(077), mode_t(002)}) {
        const mode_t before = ::umask(mask);
        const std::string target = m_folder + "/mode-" + std::to_string(mask) + ".icc";
        int status = -1;
        const String path = string(target);
        KvEditableICCProfileSaveToPath(m_profile, path.get(), &status);
        ::umask(before);
        ASSERT_EQ(CX_SUCCESS, status) << KvLastErrorReason();
        struct stat info {};
        ASSERT_EQ(0, ::stat(target.c_str(), &info));
        EXPECT_EQ(0666 & ~mask, info.st_mode & 0777) << "umask " << std::oct << mask;
    }
}

} // namespace
