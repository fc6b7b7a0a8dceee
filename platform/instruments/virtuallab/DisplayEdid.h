#pragma once

#include <QByteArray>
#include <QString>

namespace virtuallab {

// The EDID the virtual display reports: the X virtual frame buffer has none, so the lab gives its
// display one (the lab file's "display.edid") and puts it on the X output, where the colour engine
// reads the display's identity as it would a real monitor's. Its default maker and serial are
// those of the lab's monitor (MonitorSettings): the display and its monitor are one device.
struct DisplayEdid
{
    QString manufacturer = QStringLiteral("LMR");   // three capital letters
    int productCode = 0x0001;                       // 0..65535
    quint32 serialNumber = 1;
    QString serial = QStringLiteral("LM-0001");     // at most 13 printable ASCII characters
    QString name = QStringLiteral("Lab Display"); // at most 13 printable ASCII characters

    // A 128-byte EDID 1.3 base block with the identity, a 1920x1080 60 Hz timing, the name and
    // serial descriptors and the checksum.
    QByteArray block() const;
};

// What the lab's EDIDs (the display's on its X output, the monitor's over DDC) write alike.
namespace edid {

// A 128-byte base block: its header, the maker's three capital letters packed and the product
// code (bytes 0-11); the rest zero.
QByteArray baseBlock(const QString& maker, int productCode);
// A text descriptor (tag 0xfc the name, 0xff the serial) at offset: at most 13 characters, ended
// by a line feed and padded with blanks.
void writeText(QByteArray& block, int offset, unsigned char tag, const QString& text);
// The last byte, that makes the block's bytes add up to 0 (mod 256).
void writeChecksum(QByteArray& block);

} // namespace edid

} // namespace virtuallab
