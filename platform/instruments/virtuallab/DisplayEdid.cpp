/*
 * Builds the 128-byte EDID block of the virtual display. The helpers in the edid namespace write
 * the parts shared with the monitor's EDID, and block() fills in the rest at fixed offsets. The
 * checksum has to come last, because it covers the 127 bytes before it.
 */
#include "DisplayEdid.h"

namespace virtuallab {

namespace edid {

QByteArray baseBlock(const QString& maker, int productCode)
{
    QByteArray block(128, '\0');
    const char header[8] = {0, char(0xff), char(0xff), char(0xff), char(0xff), char(0xff), char(0xff), 0};
    for (int i = 0; i < 8; ++i)
        block[i] = header[i];
    const QByteArray id = maker.toLatin1();
    // Five bits per letter with A = 1, so maker must hold at least three capitals: "LMR" is 12,
    // 13, 18 and packs to 0x31B2, stored high byte first.
    const unsigned packed = unsigned((id[0] - 'A' + 1) << 10 | (id[1] - 'A' + 1) << 5 | (id[2] - 'A' + 1));
    block[8] = char(packed >> 8);
    block[9] = char(packed & 0xff);
    block[10] = char(productCode & 0xff);
    block[11] = char((productCode >> 8) & 0xff);
    return block;
}

void writeText(QByteArray& block, int offset, unsigned char tag, const QString& text)
{
    block[offset + 3] = char(tag);
    QByteArray ascii = text.toLatin1().left(13);
    // A text of exactly 13 characters fills the field and gets no line feed.
    if (ascii.size() < 13)
        ascii.append('\n');
    while (ascii.size() < 13)
        ascii.append(' ');
    for (int i = 0; i < 13; ++i)
        block[offset + 5 + i] = ascii[i];
}

void writeChecksum(QByteArray& block)
{
    unsigned sum = 0;
    for (int i = 0; i < 127; ++i)
        sum += uchar(block[i]);
    // The outer modulo turns 256 into 0 when the sum is already a multiple of 256.
    block[127] = char((256 - sum % 256) % 256);
}

} // namespace edid

QByteArray DisplayEdid::block() const
{
    QByteArray e = edid::baseBlock(manufacturer, productCode);
    // Lowest byte first, unlike the maker code.
    for (int i = 0; i < 4; ++i)
        e[12 + i] = char((serialNumber >> (8 * i)) & 0xff);
    e[16] = 1;    // week
    e[17] = 36;   // 1990 + 36
    e[18] = 1;    // EDID 1.3
    e[19] = 3;
    e[20] = char(0x80);   // digital input
    e[21] = 53;           // 53 x 30 cm
    e[22] = 30;
    e[23] = 120;          // gamma 2.2
    e[24] = char(0x0a);   // RGB colour, preferred timing in the first descriptor
    // Detailed timing: 1920x1080 at 60 Hz (148.5 MHz).
    const unsigned char timing[18] = {0x02, 0x3a, 0x80, 0x18, 0x71, 0x38, 0x2d, 0x40, 0x58,
                                      0x2c, 0x45, 0x00, 0x13, 0x2b, 0x21, 0x00, 0x00, 0x1e};
    for (int i = 0; i < 18; ++i)
        e[54 + i] = char(timing[i]);
    edid::writeText(e, 72, 0xfc, name);
    edid::writeText(e, 90, 0xff, serial);
    e[108 + 3] = char(0x10);   // dummy descriptor
    edid::writeChecksum(e);
    return e;
}

} // namespace virtuallab
