#include "BoundedRead.h"

#include "RegularFile.h"

#include <QFile>
#include <QIODevice>

#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace os {

QByteArray readAtMost(QIODevice& device, qint64 limit)
{
    QByteArray bytes;
    // A file that grows while it is read, or a pipe that tells nothing, is read on in small pieces
    // until it ends or the limit is reached.
    constexpr qint64 kSmallPiece = 4096;
    while (bytes.size() < limit) {
        const qint64 piece = std::min(limit - bytes.size(), std::max(device.bytesAvailable(), kSmallPiece));
        const QByteArray read = device.read(piece);
        if (read.isEmpty())
            break;
        bytes += read;
    }
    return bytes;
}

bool openReplaceable(QFile& file, bool* missing)
{
    if (missing)
        *missing = false;
    if (file.open(QIODevice::ReadOnly))
        return true;
    if (missing)
        *missing = ::access(QFile::encodeName(file.fileName()).constData(), F_OK) != 0 && errno == ENOENT;
    return false;
}

bool openRegular(QFile& file, QString* reason, QIODevice::OpenMode mode)
{
    // The program's own resources are compiled in, never a FIFO or a device.
    if (file.fileName().startsWith(QLatin1String(":/"))) {
        if (file.open(mode | QIODevice::ReadOnly))
            return true;
        if (reason)
            *reason = QStringLiteral("%1: %2").arg(file.fileName(), file.errorString());
        return false;
    }
    std::string why;
    const int fd = openRegularFile(QFile::encodeName(file.fileName()).constData(), &why);
    if (fd < 0 || !file.open(fd, mode | QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        if (fd >= 0) {
            ::close(fd);
            why = file.errorString().toStdString();
        }
        if (reason)
            *reason = QStringLiteral("%1: %2").arg(file.fileName(), QString::fromStdString(why));
        return false;
    }
    return true;
}

} // namespace os
