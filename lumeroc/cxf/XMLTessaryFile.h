#pragma once

#include "TabroChartLayout.h"
#include "TestChartInfo.h"

#include <QList>
#include <QString>

class Logger;
class QXmlStreamReader;

// Reads a Tessary chart file (an XML description of a printer test chart: colour space, page,
// patch size, intended instrument, an optional chart-reader geometry and every patch of every page
// with its device values) into a test-chart record. For charts not laid out for the chart readers
// the patches are put into measuring order, page by page and row by row; a file with the whole
// chart-reader geometry also gives the chart reader's layout.
//
// The file is outside input: it is read with a streaming parser that expands no DTD, its size,
// pages, rows, columns and patches are bounded, every device value must be a finite number in the
// range of its colour space, and nothing (the chart held, the process-wide chart colour space) is
// changed unless the whole file was read.
//
// A short-lived object: construct on a chart, load, take the chart (and the layout), delete.
class XMLTessaryFile
{
public:
    XMLTessaryFile(const TestChartInfo& chart, Logger* logger);
    virtual ~XMLTessaryFile();

    bool load(const QString& path);
    TestChartInfo testChartInfo() const;
    bool chartLayout(TabroChartLayout& layout) const;
    // Rows of each page read by the last successful load.
    QList<int> pageRowCounts() const { return m_pageRowCounts; }

    // The bounds of a file (public for the tests that probe them).
    static constexpr qint64 kMaxFileBytes = 64 * 1024 * 1024;
    static constexpr int kMaxPatches = 20000;      // in the whole file
    static constexpr int kMaxPages = 1000;
    static constexpr int kMaxLines = 10000;        // rows or columns of a page

private:
    struct Header;
    bool parseHeader(QXmlStreamReader& xml, TestChartInfo& chart);
    bool parsePages(QXmlStreamReader& xml, TestChartInfo& chart, Header& header);
    bool parseChartPage(QXmlStreamReader& xml, TestChartInfo& chart, PatchList_t& patches, int& rows,
                        int& totalPatches);
    bool setUpPatchesInMeasureOrder(TestChartInfo& chart, bool offsetLastRow) const;
    // An error line naming the file and, given the reader, the line and column it stopped at.
    void logError(const QXmlStreamReader* xml, const QString& message) const;

    Logger* logger;
    TestChartInfo chart;
    bool layoutValid = false;
    TabroChartLayout layout;
    int emptySlots = 0;
    QList<int> m_pageRowCounts;
    int m_patchesRead = 0;
    QString m_path;   // the file being read, for the error lines
};
