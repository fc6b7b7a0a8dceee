// Charts made by the chart generator, rendered by the printer's RIP (Ghostscript) and read back by
// the lab's patch finder: every patch the generator placed is found at its place on the sheet, in
// the grid cell of its row and column, with the values it was printed in. The generator's own
// placement (not the finder) says where each patch lies.

#include "ChartTestSupport.h"
#include "Rip.h"

#include "RasterPage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

using charttest::Generator;
using virtuallab::RasterPage;

namespace {

struct Where {
    int page;
    double x, y; // centre, mm
};

Where centreOf(KvTestChartGeneratorRef g, int index)
{
    int page = 0, status = -1;
    double x = 0, y = 0, w = 0, h = 0;
    KvTestChartGeneratorGetPatchPlacement(g, index, &page, &x, &y, &w, &h, &status);
    EXPECT_EQ(CX_SUCCESS, status);
    return {page, (x + w / 2) * 10.0, (y + h / 2) * 10.0};
}

// Colours as real charts hold them: runs of one colour side by side and one above the other,
// bare-paper patches, very light and very dark ones, among pseudo-random ones.
std::vector<std::vector<double>> chartValues(int count)
{
    std::vector<std::vector<double>> values = charttest::spreadValues(count, 4, false);
    for (int i = 0; i < count; ++i) {
        if (i % 17 < 3)
            values[std::size_t(i)] = {40, 40, 40, 0};               // three alike in a row
        else if (i % 29 == 5)
            values[std::size_t(i)] = {0, 0, 0, 0};                  // paper
        else if (i % 31 == 7)
            values[std::size_t(i)] = {100.0 / 255, 0, 0, 0};        // the lightest tint
        else if (i % 37 == 11)
            values[std::size_t(i)] = {100, 100, 100, 100};
    }
    if (count > 0)
        values.back() = {20, 0, 60, 0};
    return values;
}

struct Printed {
    QStringList sheets;
    QString error;
};

Printed print(KvTestChartGeneratorRef g, const QString& folder)
{
    Printed out;
    const QString pdf = QDir(folder).filePath(QStringLiteral("chart.pdf"));
    int status = -1;
    corvextest::String name = corvextest::string(pdf.toStdString());
    const int files = KvTestChartSaveBitmapFilesAs(g, name.get(), KV_CHART_FILE_PDF, &status);
    if (status != CX_SUCCESS || files < 1) {
        out.error = QStringLiteral("the chart was not saved: %1").arg(status);
        return out;
    }
    QStringList jobs;
    if (files == 1)
        jobs << pdf;
    else
        for (int p = 1; p <= files; ++p)
            jobs << QDir(folder).filePath(QStringLiteral("chart_%1_%2.pdf").arg(p).arg(files));
    virtualprinter::Rip rip(virtualprinter::Rip::Settings{},
                            {QStringLiteral("Cyan"), QStringLiteral("Magenta"), QStringLiteral("Yellow"), QStringLiteral("Black")});
    for (int j = 0; j < jobs.size(); ++j) {
        const QString work = QDir(folder).filePath(QStringLiteral("rip%1").arg(j));
        QDir().mkpath(work);
        const virtualprinter::Rip::Result result = rip.render(jobs[j], virtualprinter::JobLanguage::Pdf, work);
        if (!result.ok) {
            out.error = result.error;
            return out;
        }
        out.sheets << result.sheets;
    }
    return out;
}

} // namespace

// Hand-held strips on A5 (the chart ends in a short last column on its second page), the table on
// A4 over three pages, the meter's layout and the table-compatibility layout with a short last
// column, a one-row chart, and a chart whose last row is short.
TEST(PrintedSheet, TheFinderFindsEveryPrintedPatchInItsCell)
{
    struct Case {
        const char* what;
        int layout, paper, count;
        double widthPercent, heightPercent;
    };
    const Case cases[] = {
        {"hand-held, A5", KV_CHART_LAYOUT_HANDHELD, 1, 420, 0, 0},
        {"hand-held, A5, two pages", KV_CHART_LAYOUT_HANDHELD, 1, 340, 40, 30},
        {"hand-held legacy, A5", KV_CHART_LAYOUT_HANDHELD_LEGACY, 1, 97, 0, 0},
        {"table, A4", KV_CHART_LAYOUT_KELT2, 2, 1000, 0, 0},
        {"table single scan, A5", KV_CHART_LAYOUT_KELT, 1, 340, 0, 0},
        {"table compatible, A5", KV_CHART_LAYOUT_KELT_COMPATIBLE, 1, 250, 0, 0},
        {"meter, A5", KV_CHART_LAYOUT_METER, 1, 130, 0, 0},
        {"one row", KV_CHART_LAYOUT_HANDHELD, 1, 9, 0, 0},
        {"grey chart", KV_CHART_LAYOUT_OBC_HANDHELD, 16, 74, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<std::vector<double>> values = chartValues(c.count);
        Generator g = charttest::generator(KV_CS_CMYK, values);
        int status = -1;
        KvTestChartGeneratorSetInstrumentLayoutType(g.get(), c.layout, &status);
        KvTestChartGeneratorSetPaperFormat(g.get(), c.paper, &status);
        KvTestChartGeneratorSetPatchWidthPercent(g.get(), c.widthPercent, &status);
        KvTestChartGeneratorSetPatchHeightPercent(g.get(), c.heightPercent, &status);
        ASSERT_EQ(CX_SUCCESS, status);
        int pages = KvTestChartGeneratorGetNumberOfPages(g.get(), &status);
        QTemporaryDir folder;
        const Printed printed = print(g.get(), folder.path());
        ASSERT_TRUE(printed.error.isEmpty()) << printed.error.toStdString();
        ASSERT_EQ(pages, printed.sheets.size());
        for (int page = 1; page <= pages; ++page) {
            for (const bool noisy : {false, true}) {
                SCOPED_TRACE("page " + std::to_string(page) + (noisy ? ", printed from a compressed picture" : ""));
                QString error;
                const auto sheet = RasterPage::load(printed.sheets[page - 1], &error);
                ASSERT_TRUE(sheet) << error.toStdString();
                // A picture compressed with loss prints each patch in colours a few levels apart and
                // the paper a level or two above bare: the same sheet with such noise on every pixel.
                const int noise = noisy ? 4 : 0;
                if (noisy) {
                    std::uint32_t state = 99;
                    for (int y = 0; y < sheet->height(); ++y)
                        for (int x = 0; x < sheet->width(); ++x)
                            for (int ch = 0; ch < sheet->channels(); ++ch) {
                                state = state * 1103515245u + 12345u;
                                const int v = sheet->pixel(x, y)[ch] + int((state >> 16) % 9u) - noise;
                                sheet->pixel(x, y)[ch] = std::uint8_t(std::clamp(v, 0, 255));
                            }
                }
                const RasterPage::Grid grid = sheet->findPatches();
                // The grid's cells, row by row.
                const std::vector<int> rowStart = grid.rowStarts();
                const int cells = rowStart.back();
                ASSERT_EQ(std::size_t(cells), grid.centres.size());
                int onPage = 0, found = 0, wrongValues = 0;
                std::map<std::pair<int, int>, int> cellOf; // (row, column) of the page -> patch
                for (int i = 0; i < c.count; ++i) {
                    const Where w = centreOf(g.get(), i);
                    if (w.page != page)
                        continue;
                    ++onPage;
                    // The cell whose centre lies within half a pitch of the patch's.
                    int row = -1, column = -1;
                    for (int r = 0; r < grid.rows && row < 0; ++r)
                        for (int k = 0; k < grid.rowLengths[std::size_t(r)]; ++k) {
                            const QPointF at = grid.centres[std::size_t(rowStart[std::size_t(r)] + k)];
                            if (std::abs(at.x() - w.x) < grid.pitchX / 2 && std::abs(at.y() - w.y) < grid.pitchY / 2) {
                                row = r;
                                column = k;
                                break;
                            }
                        }
                    if (row < 0) {
                        if (onPage - found <= 5)
                            ADD_FAILURE() << "patch " << i << " at " << w.x << ", " << w.y << " mm has no cell";
                        continue;
                    }
                    ++found;
                    EXPECT_TRUE(cellOf.emplace(std::make_pair(row, column), i).second) << "patch " << i << " shares a cell";
                    const std::vector<std::uint8_t> got = sheet->valuesAt(grid.centres[std::size_t(rowStart[std::size_t(row)] + column)]);
                    for (int ch = 0; ch < 4; ++ch)
                        wrongValues += std::abs(int(got[std::size_t(ch)]) - charttest::byteOf(values[std::size_t(i)][std::size_t(ch)], false)) > 1 + noise;
                }
                EXPECT_EQ(onPage, found) << "of " << onPage << " patches on the page";
                EXPECT_EQ(onPage, cells) << "every cell of the grid holds a patch";
                EXPECT_EQ(0, wrongValues);
            }
        }
    }
}

