#include "GzipTextReader.h"

#include <QByteArray>
#include <QFileInfo>

#include <zlib.h>

namespace {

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

bool readGzipTextFile(const QString& path, QString& text, QString* error)
{
    text.clear();
    if (error)
        error->clear();
    const QFileInfo info(path);
    if (!info.isFile())
        return fail(error, QStringLiteral("No such file: %1").arg(path), text);
    GzFile file;
    file.handle = gzopen(path.toUtf8().constData(), "rb");
    if (!file.handle)
        return fail(error, QStringLiteral("Unable to open file: %1").arg(path), text);

    QByteArray bytes;
    constexpr int kChunk = 1024 * 1024;
    for (;;) {
        const qint64 room = kGzipTextLimit + 1 - bytes.size();
        const int ask = int(std::min<qint64>(kChunk, room));
        const int at = bytes.size();
        bytes.resize(at + ask);
        const int got = gzread(file.handle, bytes.data() + at, unsigned(ask));
        if (got < 0) {
            int code = Z_OK;
            const char* why = gzerror(file.handle, &code);
            return fail(error, QStringLiteral("Damaged compressed file %1: %2").arg(path, QString::fromUtf8(why)), text);
        }
        bytes.resize(at + got);
        if (bytes.size() > kGzipTextLimit)
            return fail(error, QStringLiteral("The text of %1 is longer than %2 bytes.").arg(path).arg(kGzipTextLimit),
                        text);
        if (got == 0)
            break;
    }
    // A stream that ends early reads to its end without an error from gzread on some zlib versions;
    // the state after the last read tells.
    int code = Z_OK;
    const char* why = gzerror(file.handle, &code);
    if (code != Z_OK)
        return fail(error, QStringLiteral("Damaged compressed file %1: %2").arg(path, QString::fromUtf8(why)), text);
    const int nul = bytes.indexOf('\0');
    if (nul >= 0)
        bytes.truncate(nul);
    if (bytes.isEmpty())
        return fail(error, QStringLiteral("The file %1 holds no text.").arg(path), text);
    text = QString::fromUtf8(bytes);
    return true;
}
