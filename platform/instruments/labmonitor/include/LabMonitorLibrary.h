#pragma once

// The lab monitor's library (liblabmonitor.so) as its users load it at run time, from a folder they
// name: the bridge library from its own, the monitor-control library from the bridge library's.
// Never unloaded; an entry point it lacks leaves every call unbound. Like the bridge library that
// the calibration library loads, it is loaded only when neither the file nor its folder may be
// written by anyone but its owner (this user or root).

#include "LabMonitor.h"

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

struct LabMonitorLibrary
{
    decltype(&LabMonitorSerial) serial = nullptr;
    decltype(&LabMonitorRoute) route = nullptr;
    decltype(&LabMonitorOpen) open = nullptr;
    decltype(&LabMonitorClose) close = nullptr;
    decltype(&LabMonitorWrite) write = nullptr;
    decltype(&LabMonitorRead) read = nullptr;
    std::string error;   // why it is not bound: the loader's message

    static constexpr const char* kFileName = "liblabmonitor.so";

    bool bound() const { return serial && route && open && close && write && read; }

    static LabMonitorLibrary load(const std::string& folder)
    {
        LabMonitorLibrary library;
        // Code is loaded from a named place only, never from wherever the process was started.
        if (folder.empty() || folder.front() != '/') {
            library.error = "no absolute folder to load " + std::string(kFileName) + " from: \"" + folder + '"';
            return library;
        }
        const std::string path = folder + '/' + kFileName;
        library.error = refusal(path);
        if (library.error.empty())
            library.error = refusal(folder);
        if (!library.error.empty())
            return library;
        void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            const char* why = ::dlerror();
            library.error = why ? why : path + ": cannot be loaded";
            return library;
        }
        bind(handle, "LabMonitorSerial", library.serial);
        bind(handle, "LabMonitorRoute", library.route);
        bind(handle, "LabMonitorOpen", library.open);
        bind(handle, "LabMonitorClose", library.close);
        bind(handle, "LabMonitorWrite", library.write);
        bind(handle, "LabMonitorRead", library.read);
        if (!library.bound()) {
            library = LabMonitorLibrary();
            library.error = path + ": an entry point is missing";
        }
        return library;
    }

    // The folder of the loaded shared object that holds address; empty when none does.
    static std::string folderOf(const void* address)
    {
        Dl_info info{};
        if (::dladdr(address, &info) == 0 || !info.dli_fname)
            return {};
        const std::string file = info.dli_fname;
        const std::size_t slash = file.rfind('/');
        return slash == std::string::npos ? std::string(".") : file.substr(0, slash);
    }

private:
    // Why a file or folder is not to be trusted with code; empty when it is.
    static std::string refusal(const std::string& path)
    {
        struct stat st {};
        if (::stat(path.c_str(), &st) != 0)
            return path + ": not found";
        if (st.st_uid != 0 && st.st_uid != ::geteuid())
            return path + ": belongs to another user";
        if (st.st_mode & (S_IWGRP | S_IWOTH))
            return path + ": may be written by others";
        return {};
    }

    template <typename F>
    static void bind(void* handle, const char* name, F& entry)
    {
        entry = reinterpret_cast<F>(::dlsym(handle, name));
    }
};
