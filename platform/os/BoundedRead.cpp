#include "BoundedRead.h"

#include <QIODevice>

#include <algorithm>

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

} // namespace os
