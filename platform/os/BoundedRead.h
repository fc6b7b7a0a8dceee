#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>

class QFile;
class QIODevice;

namespace os {

// The first `limit` bytes of an open device (fewer where it ends sooner). Reads in pieces no larger
// than what the device says it holds, so a small file costs a small buffer: QIODevice::read(limit)
// allocates the whole limit on every call, whatever the file holds. A caller that must tell a file
// over its limit asks for one byte more.
QByteArray readAtMost(QIODevice& device, qint64 limit);

// Opens for reading a file that another process may replace at any moment by renaming a new one
// over it. Not through QFile::exists or QFileInfo: a look that meets the old file in the moment of
// the rename finds it with no links left, which Qt reports as no file at all; the open itself finds
// the old file or the new one. False when the file cannot be opened, and then `missing` tells
// whether there is no such file.
bool openReplaceable(QFile& file, bool* missing = nullptr);

// Opens file (its name set) for reading when it is a regular file: a FIFO, a device or a folder is
// refused without waiting on it, and reason (when given) says which it is, with the file's name.
// The one check every reader of an outside file makes (RegularFile.h without Qt). The program's
// own resources (":/...") open as they are.
bool openRegular(QFile& file, QString* reason = nullptr, QIODevice::OpenMode mode = QIODevice::ReadOnly);

} // namespace os
