#pragma once

#include "PageBoxes.h"
#include "TestChartWrapper.h"

#include <QPixmap>
#include <QString>
#include <QVector>

#include <memory>

class TestCharPrint;

// The 24-patch proof chart: one engine generator over the given colours, laid out as the reference
// target (6 columns of 4) on a portrait Letter page without margins, printed through its own
// TestCharPrint.
class SievegridChart : public TestChartWrapper
{
public:
    SievegridChart();
    ~SievegridChart() override;

    // Replaces the generator by one over count colours and sets it up; false (and no generator) when
    // the engine refuses the colours or a setting.
    bool createGenerator(const KvColorRef* colors, int count);
    // Clears the generator (nothing is drawn, saved or printed until the next createGenerator).
    void clearGenerator() { replaceGenerator(nullptr); }
    // Out-of-gamut markers, one per patch (0 none, 1 light, 2 dark) or none at all; false when the
    // engine refused them (the previous ones stay).
    bool setGamutWarning(const QVector<int>& markers);
    // Page 1 at width x height; the size is kept for currentPagePixmap. Empty without a generator.
    QPixmap pagePixmap(int width, int height);
    QPixmap currentPagePixmap();
    // Prints the saved chart file in the colour space of the engine code (5 RGB, 9 CMYK); false for
    // a colour space that cannot be printed directly (nothing is printed). notes: the boxes the
    // page shows for a print that failed (TestCharPrint::print).
    virtual bool print(const QString& path, int engineColorSpace, PageBoxes::Notes& notes);

private:
    std::unique_ptr<TestCharPrint> m_printer;
    int m_pageWidth = 0;
    int m_pageHeight = 0;
};
