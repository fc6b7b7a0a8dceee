// One check for every writer of a user's file under the faults a user's machine has: a folder that
// takes no file (read-only), the disk full after half the bytes, the process killed in the middle of
// the write; each over an existing file and to a new name. After each, the existing file is byte for
// byte the old one and no file stands half-written under the final name; a failure's message names
// the file and the system's cause. A new file takes the mode 0644 under the umask 022.
//
// The faults are made in a child process each (FileSizeLimit.h): a file-size limit of half the
// writer's bytes fails the write there (EFBIG, as a full disk fails it with ENOSPC) or, with its signal
// left to its default, ends the child there as a kill would. The read-only folder is a folder of the
// mode 0555, which binds root too once the child gives up its right to override file modes.
#pragma once

#include "FileSizeLimit.h"
#include "HostileInput.h"

#include <gtest/gtest.h>

#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace lumeroc::test {

// Gives up the rights to pass over file modes (root's CAP_DAC_OVERRIDE and its kin), so that a
// folder's mode binds this process whoever runs it; nothing to give up for another account.
inline void giveUpFileOverride()
{
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[2]{};
    if (::syscall(SYS_capget, &header, data) != 0)
        return;
    for (int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER}) {
        data[cap / 32].effective &= ~(1u << (cap % 32));
        data[cap / 32].permitted &= ~(1u << (cap % 32));
    }
    ::syscall(SYS_capset, &header, data);
}

// A folder that takes no new file while it lives, for a test that saves in its own process (a window
// test): the folder's mode 0555, and the calling thread's right to pass over it set aside (Linux keeps
// a thread's rights of its own; the saves of the pages run on the thread that clicks). Both come back
// at the end.
class ScopedReadOnlyFolder
{
public:
    explicit ScopedReadOnlyFolder(std::string folder) : m_folder(std::move(folder))
    {
        ::chmod(m_folder.c_str(), 0555);
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        if (::syscall(SYS_capget, &header, m_saved) != 0)
            return;
        __user_cap_data_struct lowered[2] = {m_saved[0], m_saved[1]};
        for (int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER})
            lowered[cap / 32].effective &= ~(1u << (cap % 32));
        m_lowered = ::syscall(SYS_capset, &header, lowered) == 0;
    }
    ~ScopedReadOnlyFolder()
    {
        if (m_lowered) {
            __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
            ::syscall(SYS_capset, &header, m_saved);
        }
        ::chmod(m_folder.c_str(), 0755);
    }
    ScopedReadOnlyFolder(const ScopedReadOnlyFolder&) = delete;
    ScopedReadOnlyFolder& operator=(const ScopedReadOnlyFolder&) = delete;

private:
    std::string m_folder;
    __user_cap_data_struct m_saved[2]{};
    bool m_lowered = false;
};

inline std::vector<std::string> namesInFolder(const std::string& folder)
{
    std::vector<std::string> names;
    if (DIR* d = ::opendir(folder.c_str())) {
        while (dirent* e = ::readdir(d))
            if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0)
                names.push_back(e->d_name);
        ::closedir(d);
    }
    return names;
}

inline void writeWholeFile(const std::string& path, const std::string& bytes)
{
    std::FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(nullptr, f) << path;
    ASSERT_EQ(bytes.size(), std::fwrite(bytes.data(), 1, bytes.size(), f)) << path;
    ASSERT_EQ(0, std::fclose(f)) << path;
}

// The writer: saves its document as target, false with its message (the one the user is shown, or
// the log's line) on failure.
using SaveCall = std::function<bool(std::string& message)>;

// Checks the writer's save to target (a file in a folder of the test's own, which nothing else
// writes while the check runs) under every fault. old: the bytes of an earlier file the writer may
// meet there (a valid document when the writer reads the file it replaces). The writer's bytes must
// differ from old.
inline void expectSaveSurvivesFaults(const std::string& target, const std::string& old, const SaveCall& save)
{
    const std::string folder = target.substr(0, target.rfind('/'));
    const auto otherNames = [&] {
        std::vector<std::string> others;
        for (const std::string& name : namesInFolder(folder))
            if (folder + "/" + name != target)
                others.push_back(name);
        return others;
    };
    ASSERT_TRUE(otherNames().empty()) << "the folder of " << target << " is not the check's alone";

    // A save without a fault: its size, and the mode of a new file.
    std::remove(target.c_str());
    const mode_t mask = ::umask(022);
    std::string message;
    const bool saved = save(message);
    ::umask(mask);
    ASSERT_TRUE(saved) << message;
    const std::string whole = fileBytes(target);
    ASSERT_GT(whole.size(), 1u);
    ASSERT_NE(old, whole) << "the check needs a save that changes the file";
    struct stat info {};
    ASSERT_EQ(0, ::stat(target.c_str(), &info));
    EXPECT_EQ(0644u, info.st_mode & 0777) << "a new file's mode under the umask 022";
    EXPECT_TRUE(otherNames().empty()) << "a save left " << otherNames().front();

    const std::string note = folder + ".note";
    enum Fault { ReadOnlyFolder, FullDisk, Killed };
    for (Fault fault : {ReadOnlyFolder, FullDisk, Killed}) {
        for (bool existing : {true, false}) {
            const char* const names[] = {"a read-only folder", "the disk full halfway", "a kill halfway"};
            SCOPED_TRACE(std::string(names[fault]) + (existing ? ", over an existing file" : ", to a new name"));
            std::remove(target.c_str());
            if (existing)
                writeWholeFile(target, old);
            if (fault == ReadOnlyFolder) {
                ASSERT_EQ(0, ::chmod(folder.c_str(), 0555));
            }
            const std::size_t limit = fault == ReadOnlyFolder ? std::size_t(1) << 40 : whole.size() / 2;
            const int result = saveWithFileSizeLimit(limit, fault == Killed, note, [&](std::string& said) {
                if (fault == ReadOnlyFolder)
                    giveUpFileOverride();
                return save(said) ? 0 : 1;
            });
            ::chmod(folder.c_str(), 0755);
            const std::string said = fileBytes(note);
            std::remove(note.c_str());
            if (fault == Killed) {
                EXPECT_EQ(-SIGXFSZ, result) << "the save did not reach half its bytes";
            } else {
                EXPECT_EQ(1, result) << "the save did not fail: " << said;
                const int cause = fault == ReadOnlyFolder ? EACCES : EFBIG;
                EXPECT_NE(std::string::npos, said.find(std::strerror(cause))) << said;
                EXPECT_NE(std::string::npos, said.find(target)) << said;
            }
            if (existing)
                EXPECT_EQ(old, fileBytes(target)) << "the old file changed";
            else
                EXPECT_NE(0, ::access(target.c_str(), F_OK)) << "a part of the file stands under its final name";
            // A save that failed by itself leaves nothing beside; a killed one may leave its temporary.
            for (const std::string& name : otherNames()) {
                if (fault != Killed)
                    ADD_FAILURE() << "left beside: " << name;
                std::remove((folder + "/" + name).c_str());
            }
        }
    }
    std::remove(target.c_str());
}

} // namespace lumeroc::test
