/*
 * Unpacks a file into memory through zlib in pieces of at most 1 MiB, then checks the stream's
 * state, cuts at the first NUL and refuses an empty rest. The text reader only decodes what the
 * byte reader delivers.
 */
#include "GzipTextReader.h"

#include "RegularFile.h"

#include <QByteArray>
#include <QFile>

#include <unistd.h>

#include <algorithm>
#include <string>

#include <zlib.h>

namespace {

// Closes the handle on every return path; gzclose also closes the descriptor given to gzdopen.
struct GzFile {
    gzFile handle = nullptr;
    ~GzFile()
    {
        if (handle)
            gzclose(handle);
    }
};

bool fail(QString* error, const QString& message, QString& text)
{
    text.clear();
    if (error)
        *error = message;
    return false;
}

} // namespace

bool readGzipBytes(const QString& path, QByteArray& bytes, QString* error)
{
    bytes.clear();
    if (error)
        error->clear();
    // fail() clears a text, which the byte reader does not have, so it gets this one.
    QString unused;
    auto failed = [&](const QString& message) {
        bytes.clear();
        return fail(error, message, unused);
    };
    std::string reason;
    const int fd = os::openRegularFile(QFile::encodeName(path).constData(), &reason);
    if (fd < 0)
        return failed(QStringLiteral("Unable to open file %1: %2").arg(path, QString::fromStdString(reason)));
    GzFile file;
    file.handle = gzdopen(fd, "rb");
    // The descriptor passes to zlib only when gzdopen succeeds, so here it still has to be closed
    // by hand.
    if (!file.handle) {
        ::close(fd);
        return failed(QStringLiteral("Unable to open file: %1").arg(path));
    }

    constexpr int kChunk = 1024 * 1024;
    for (;;) {
        // One byte beyond the limit is allowed for, so a content of exactly 32 MiB can be told
        // from a longer one: after 32 full pieces room is 1, and reading 0 bytes ends the loop
        // while reading 1 fails.
        const qint64 room = kGzipTextLimit + 1 - bytes.size();
        const int ask = int(std::min<qint64>(kChunk, room));
        const int at = bytes.size();
        bytes.resize(at + ask);
        const int got = gzread(file.handle, bytes.data() + at, unsigned(ask));
        if (got < 0) {
            int code = Z_OK;
            const char* why = gzerror(file.handle, &code);
            return failed(QStringLiteral("Damaged compressed file %1: %2").arg(path, QString::fromUtf8(why)));
        }
        bytes.resize(at + got);
        if (bytes.size() > kGzipTextLimit)
            return failed(QStringLiteral("The text of %1 is longer than %2 bytes.").arg(path).arg(kGzipTextLimit));
        if (got == 0)
            break;
    }
    // A stream that ends early reads to its end without an error from gzread on some zlib versions;
    // the state after the last read tells.
    int code = Z_OK;
    const char* why = gzerror(file.handle, &code);
    if (code != Z_OK)
        return failed(QStringLiteral("Damaged compressed file %1: %2").arg(path, QString::fromUtf8(why)));
    // The cut comes after the whole read, so bytes behind the NUL still count towards the limit.
    const int nul = bytes.indexOf('\0');
    if (nul >= 0)
        bytes.truncate(nul);
    if (bytes.isEmpty())
        return failed(QStringLiteral("The file %1 holds no text.").arg(path));
    bytes.squeeze();
    return true;
}

bool readGzipTextFile(const QString& path, QString& text, QString* error)
{
    QByteArray bytes;
    if (!readGzipBytes(path, bytes, error)) {
        text.clear();
        return false;
    }
    text = QString::fromUtf8(bytes);
    return true;
}
