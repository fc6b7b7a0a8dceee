#pragma once

#include <QString>
#include <QtGlobal>

// The place of a log call, as the compiler knows it where LOG_HERE is written: the source file,
// the line and the function, in the QMessageLogContext that Qt's own message macros fill. Every
// logger of the program takes its location this way, so that an ERROR line names the file and
// line of the call that wrote it. Helpers that log for their callers take a
// `const QMessageLogContext&` and pass it on; the caller writes LOG_HERE.
#define LOG_HERE QMessageLogContext(__FILE__, __LINE__, Q_FUNC_INFO, "lumeroc")

// "file:line" of a context: the source file without its folders, ":" and the line, the form an
// ERROR line carries (empty file name when the context has none).
QString logLocation(const QMessageLogContext& where);
