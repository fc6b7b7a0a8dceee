#include "DisplayEdid.h"

namespace virtuallab {

namespace {

void descriptor(QByteArray& edid, int offset, unsigned char tag, const QString& text)
{
    edid[offset + 3] = char(tag);
    QByteArray ascii = text.toLatin1().left(13);
    if (ascii.size() < 13)
        ascii.append('\n');
    while (ascii.size() < 13)
        ascii.append(' ');
    for (int i = 0; i < 13; ++i)
        edid[offset + 5 + i] = ascii[i];
}

} // namespace

QByteArray DisplayEdid::block() const
{
    QByteArray edid(128, '\0');
    const char header[8] = {0, char(0xff), char(0xff), char(0xff), char(0xff), char(0xff), char(0xff), 0};
    for (int i = 0; i < 8; ++i)
        edid[i] = header[i];
    const QByteArray id = manufacturer.toLatin1();
    const unsigned packed = unsigned((id[0] - 'A' + 1) << 10 | (id[1] - 'A' + 1) << 5 | (id[2] - 'A' + 1));
    edid[8] = char(packed >> 8);
    edid[9] = char(packed & 0xff);
    edid[10] = char(productCode & 0xff);
    edid[11] = char((productCode >> 8) & 0xff);
    for (int i = 0; i < 4; ++i)
        edid[12 + i] = char((serialNumber >> (8 * i)) & 0xff);
    edid[16] = 1;    // week
    edid[17] = 36;   // 1990 + 36
    edid[18] = 1;    // EDID 1.3
    edid[19] = 3;
    edid[20] = char(0x80);   // digital input
    edid[21] = 53;           // 53 x 30 cm
    edid[22] = 30;
    edid[23] = 120;          // gamma 2.2
    edid[24] = char(0x0a);   // RGB colour, preferred timing in the first descriptor
    // Detailed timing: 1920x1080 at 60 Hz (148.5 MHz).
    const unsigned char timing[18] = {0x02, 0x3a, 0x80, 0x18, 0x71, 0x38, 0x2d, 0x40, 0x58,
                                      0x2c, 0x45, 0x00, 0x13, 0x2b, 0x21, 0x00, 0x00, 0x1e};
    for (int i = 0; i < 18; ++i)
        edid[54 + i] = char(timing[i]);
    descriptor(edid, 72, 0xfc, name);
    descriptor(edid, 90, 0xff, serial);
    edid[108 + 3] = char(0x10);   // dummy descriptor
    unsigned sum = 0;
    for (int i = 0; i < 127; ++i)
        sum += uchar(edid[i]);
    edid[127] = char((256 - sum % 256) % 256);
    return edid;
}

} // namespace virtuallab
