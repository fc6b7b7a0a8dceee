#pragma once
// Device-services library: the library log, shared by the daemon, the plug-ins and the program.
//
// Lines at or above the current level are written, with a UTC time stamp and the level's name, to
// the output file (or to standard error until one is set). Thread-safe.
//
// Every record is one line: control characters in it (a newline inside peer data, say) are written
// as escapes such as \n. Records at info level and above are rate-limited per call site: after ten
// lines of one format in a minute the rest are counted, and one line follows when the minute is
// over: "... repeated N times: <the line>" when they all read the same, else "... N more lines of
// this kind held back, the last: <it>".

#ifdef __cplusplus
extern "C" {
#endif

enum {
    kKvLogLevelRuntime = 0,
    kKvLogLevelDebug = 1,
    kKvLogLevelInfo = 2,
    kKvLogLevelWarning = 3,
    kKvLogLevelError = 4,
};

void KvLogSetLevel(int level);   // the lowest level written; default kKvLogLevelInfo
int KvLogGetLevel(void);
// Writes from now on to the file of that name in the library's log folder ($XDG_STATE_HOME, else
// ~/.local/state, then "torvane/logs"); only the name's last path component is used. Appends.
// Returns false when the file cannot be opened (the log then stays where it was).
int KvLogSetOutputFile(const char* name);
// The full path of the current output file, or "" for standard error.
const char* KvLogGetOutputPath(void);
void KvLogWithLevel(int level, const char* format, ...) __attribute__((format(printf, 2, 3)));
void KvLogRuntime(const char* format, ...) __attribute__((format(printf, 1, 2)));
void KvLogDebug(const char* format, ...) __attribute__((format(printf, 1, 2)));
void KvLogInfo(const char* format, ...) __attribute__((format(printf, 1, 2)));
void KvLogWarning(const char* format, ...) __attribute__((format(printf, 1, 2)));
void KvLogError(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Writes the library's build information (version, compiler, build date) at info level.
void KvLogBuildInformationForPlatform(int platform);

#ifdef __cplusplus
}
#endif
