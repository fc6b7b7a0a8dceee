// The chart layout a CGATS file's patches are read into: pages, rows and columns from the header
// and the patches' locations (paginate), a layout turned to fit the chart (rotate), and the patches
// in sample-id order.
#include "CGATSFile.h"

#include <QHash>

#include <algorithm>
#include <cmath>

namespace {
// A divisor of zero or less gives 0, which callers catch as a page without rows or columns; 50
// over 12 gives 5.
int ceilDiv(double a, double b)
{
    return b > 0 ? int(std::ceil(a / b)) : 0;
}

// The rows and columns of each page when pages split a chart of rows by columns along its longer
// side (the rows when it is tall).
void splitAlongLongerSide(int rows, int columns, int pages, bool tall, int& pageRows, int& pageColumns)
{
    // A tall chart of 25 rows on 3 pages gets 9 rows a page, with every column kept on each page.
    pageRows = tall ? ceilDiv(rows, pages) : rows;
    pageColumns = tall ? columns : ceilDiv(columns, pages);
}
} // namespace

// Records the whole-chart size in chart first, then replaces it with the size of one page once the
// split is known. A mismatch therefore leaves the whole-chart numbers in chart.
int CGATSFile::paginate(const CGATSHeaderInfo& header, TestChartInfo* chart, QList<KvCT::Patch>& patches)
{
    const int N = patches.size();
    // With no layout known, the smallest square that holds all patches is used: 50 patches give 8
    // by 8.
    if (layoutRows == 0 && layoutColumns == 0)
        layoutRows = layoutColumns = int(std::ceil(std::sqrt(double(N))));
    int P = std::max(header.numberOfStrips, 1);
    int R = std::max(layoutRows, 1);
    int C = layoutColumns;
    if (C < 1 && P == 1)
        C = ceilDiv(N, R);
    chart->setNumberPatchRows(R);
    chart->setNumberPatchColumns(C);
    chart->setNumberPatchPages(P);
    // Locations that were read already and fit on one page stand as they are.
    if (locationsValid && P <= 1)
        return 0;
    if (header.rowLength > 0) {
        R = header.rowLength;
        C = ceilDiv(N, header.rowLength);
    }
    const bool tall = R > C;
    int pr, pc;
    if (header.hasTabroLayout) {
        pr = header.tabroLayout.NumberOfRows;
        pc = header.tabroLayout.NumberOfColumns;
        // A layout without rows or columns holds no patch: it cannot describe this chart.
        if (pr < 1 || pc < 1)
            return CGATSLayoutMismatch;
        if (locationsValid) {
            // Given locations must fill the announced pages exactly. The qint64 product keeps
            // large header values from overflowing int.
            if (qint64(pr) * P * pc != N)
                return CGATSLayoutMismatch;
        } else {
            // Without locations the page count grows until all patches fit: 100 patches on pages
            // of 6 by 8 need 3 pages, as two hold 96.
            while (N > qint64(pr) * P * pc)
                ++P;
            chart->setNumberPatchPages(P);
        }
    } else {
        splitAlongLongerSide(R, C, P, tall, pr, pc);
    }
    if (pr < 1 || pc < 1)
        return CGATSLayoutMismatch;

    // The locations count from 1 over the whole chart and become page-relative here. With 10 rows
    // a page, row 25 becomes page 3, row 5. The page must be computed before the row or column is
    // overwritten.
    if (locationsValid) {
        for (KvCT::Patch& patch : patches) {
            KvCT::PatchLocation& loc = patch.location();
            if (tall) {
                const int page = ceilDiv(loc.row(), pr);
                loc.setPage(page);
                loc.setRow(loc.row() - (page - 1) * pr);
            } else {
                const int page = ceilDiv(loc.column(), pc);
                loc.setPage(page);
                loc.setColumn(loc.column() - (page - 1) * pc);
            }
        }
    } else {
        int row = 1, column = 1, page = 1;
        int rowsLeft = R, pageRows = std::min(pr, rowsLeft);
        int columnsLeft = C, pageColumns = std::min(pc, columnsLeft);
        for (KvCT::Patch& patch : patches) {
            KvCT::PatchLocation& loc = patch.location();
            loc.setRow(row);
            loc.setColumn(column);
            loc.setPage(page);
            // A whole-chart column runs down through all pages before the next one starts. With R
            // = 25, P = 3 and pr = 9 the pages take 9, 9 and 7 rows, so patch 10 opens page 2 and
            // patch 26 returns to page 1, column 2.
            if (tall) {
                if (row++ >= pageRows) {
                    row = 1;
                    rowsLeft -= pageRows;
                    if (page++ >= P) {
                        page = 1;
                        rowsLeft = R;
                        ++column;
                    }
                    // The floor of 1 keeps the count from reaching zero or below once rowsLeft is
                    // used up.
                    pageRows = std::max(1, std::min(pr, rowsLeft));
                }
            } else {
                // A wide chart fills each page completely, column by column, before moving to the
                // next; the last page may have fewer columns.
                if (row++ >= pr) {
                    row = 1;
                    if (column++ >= pageColumns) {
                        column = 1;
                        columnsLeft -= pageColumns;
                        ++page;
                    }
                    pageColumns = std::max(1, std::min(pc, columnsLeft));
                }
            }
        }
    }
    chart->setNumberPatchRows(pr);
    chart->setNumberPatchColumns(pc);
    chart->setNumberPatchPages(P);
    return 0;
}

int CGATSFile::rotate(const CGATSHeaderInfo& header, TestChartInfo* chart, QList<KvCT::Patch>& patches)
{
    const int N = patches.size();
    if (layoutRows == 0 && layoutColumns == 0)
        layoutRows = layoutColumns = int(std::ceil(std::sqrt(double(N))));
    const int P = std::max(header.numberOfStrips, 1);
    chart->setNumberPatchRows(std::max(layoutRows, 1));
    chart->setNumberPatchColumns(std::max(layoutColumns, 1));
    chart->setNumberPatchPages(P);
    if (locationsValid && P <= 1)
        return 0;
    // A missing row length counts as 1, which also keeps the division below valid.
    const int a = std::max(header.rowLength, 1);
    const int b = ceilDiv(N, a);
    const bool tall = b > a;
    int q, r;
    if (header.hasTabroLayout) {
        q = header.tabroLayout.NumberOfRows;
        r = header.tabroLayout.NumberOfColumns;
        // Unlike in paginate, the page count is not raised here: the layout must match the patch
        // count exactly.
        if (q < 1 || r < 1 || qint64(q) * P * r != N)
            return CGATSLayoutMismatch;
    } else {
        splitAlongLongerSide(b, a, P, tall, q, r);
    }
    int i = 1, j = 1;
    for (KvCT::Patch& patch : patches) {
        KvCT::PatchLocation& loc = patch.location();
        // The quarter turn: patches run along the columns, starting in the bottom row and moving
        // up. With q = 6 and r = 4, patch 1 lands in row 4, column 1 and patch 7 in row 3, column
        // 1.
        if (tall && !header.hasTabroLayout) {
            loc.setRow(r - j + 1);
            loc.setColumn(i);
        } else {
            loc.setRow(i);
            loc.setColumn(j);
        }
        loc.setPage(P);
        if (i++ >= q) {
            i = 1;
            if (j++ >= r)
                j = 1;
        }
    }
    // Rows and columns swap to match the turned locations.
    if (tall && !header.hasTabroLayout) {
        chart->setNumberPatchRows(r);
        chart->setNumberPatchColumns(q);
    } else {
        chart->setNumberPatchRows(q);
        chart->setNumberPatchColumns(r);
    }
    return 0;
}

// Reorders only when the ids are exactly 1 to N. A duplicate among N patches means some id is
// missing, so ids 1, 2, 2 leave the list untouched.
void CGATSFile::sortBySampleId(QList<KvCT::Patch>& patches)
{
    const int N = patches.size();
    QHash<int, int> firstIndex;
    for (int i = 0; i < N; ++i) {
        const int id = patches.at(i).location().sampleId();
        if (!firstIndex.contains(id))
            firstIndex.insert(id, i);
    }
    // Built apart from patches, so that a gap found midway changes nothing.
    QList<KvCT::Patch> sorted;
    for (int id = 1; id <= N; ++id) {
        auto it = firstIndex.constFind(id);
        if (it == firstIndex.constEnd())
            return;
        sorted.append(patches.at(it.value()));
    }
    patches = sorted;
}
