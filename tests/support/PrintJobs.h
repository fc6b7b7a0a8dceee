#pragma once

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>
#include <vector>

namespace lumeroc::test {

// Test print jobs: pages of patches on an A4 landscape sheet (842 x 595 pt), squares of `size` pt
// (24 unless asked) at a 30 pt pitch, the first patch's top-left corner 72 pt from the sheet's
// top-left corner, in rows of kColumns. Each patch's colour is given as 8-bit values, printed as
// value/255. On the sheet (mm from its top-left corner) the first patch's centre lies at
// firstCentreMm(size) in x and y, the next ones kPitchMm apart.
constexpr int kColumns = 6;
constexpr double kPitchMm = 30.0 * 25.4 / 72.0;
inline double firstCentreMm(int size = 24)
{
    return (72.0 + size / 2.0) * 25.4 / 72.0;
}
using Patch = std::array<std::uint8_t, 4>;
using Page = std::vector<Patch>;

// The page's patches in reading order; `colourOperator` is "setcmykcolor" or "setrgbcolor" (the
// first three values).
inline QByteArray postScript(const std::vector<Page>& pages, const QByteArray& title = "Test chart",
                             const QByteArray& colourOperator = "setcmykcolor", const QByteArray& body = {}, int size = 24)
{
    QByteArray ps = "%!PS-Adobe-3.0\n%%Title: " + title + "\n%%Pages: " + QByteArray::number(int(pages.size()))
        + "\n%%EndComments\n<< /PageSize [842 595] >> setpagedevice\n" + body;
    const int channels = colourOperator == "setrgbcolor" ? 3 : 4;
    int number = 1;
    for (const Page& page : pages) {
        ps += "%%Page: " + QByteArray::number(number) + " " + QByteArray::number(number) + "\n";
        ++number;
        for (std::size_t i = 0; i < page.size(); ++i) {
            const int row = int(i) / kColumns, column = int(i) % kColumns;
            for (int c = 0; c < channels; ++c)
                ps += QByteArray::number(page[i][std::size_t(c)]) + " 255 div ";
            ps += colourOperator + " " + QByteArray::number(72 + 30 * column) + " " + QByteArray::number(595 - 72 - size - 30 * row)
                + " " + QByteArray::number(size) + " " + QByteArray::number(size) + " rectfill\n";
        }
        ps += "showpage\n";
    }
    return ps + "%%EOF\n";
}

// Distinct colours for `count` patches of page `page` (no two alike, none bare paper).
inline Page distinctPatches(int page, int count)
{
    Page patches;
    for (int i = 0; i < count; ++i)
        patches.push_back({std::uint8_t((37 * i + 91 * page + 5) % 256), std::uint8_t((101 * i + 13) % 256),
                           std::uint8_t((59 * i + 7 * page) % 256), std::uint8_t(1 + (17 * i) % 254)});
    return patches;
}

} // namespace lumeroc::test
