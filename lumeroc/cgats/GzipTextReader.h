#pragma once

#include <QByteArray>
#include <QString>

// Reads a gzip-compressed text file (a file that is not compressed passes through as it is) into
// memory, decoded as UTF-8 and cut at the first NUL byte. The whole content is read, up to
// kGzipTextLimit bytes of decompressed text; a longer content, a damaged or truncated stream, a file
// that cannot be opened (a FIFO, a device or a folder too) or an empty content gives false, an empty text and, in error, why.
constexpr qint64 kGzipTextLimit = 32LL * 1024 * 1024;

bool readGzipTextFile(const QString& path, QString& text, QString* error = nullptr);
// The same content as bytes (UTF-8 as the file holds it), for a caller that only passes it on.
bool readGzipBytes(const QString& path, QByteArray& bytes, QString* error = nullptr);
