#pragma once

#include <QByteArray>

class QIODevice;

namespace os {

// The first `limit` bytes of an open device (fewer where it ends sooner). Reads in pieces no larger
// than what the device says it holds, so a small file costs a small buffer: QIODevice::read(limit)
// allocates the whole limit on every call, whatever the file holds. A caller that must tell a file
// over its limit asks for one byte more.
QByteArray readAtMost(QIODevice& device, qint64 limit);

} // namespace os
