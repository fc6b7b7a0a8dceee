#pragma once

#include "PageBoxes.h"

#include <QString>
#include <QStringList>

#include <memory>

class CPrintCMYKImage;
class CPrintImage;
class QPrinter;
class QWidget;

// Prints the pages of a test chart saved as TIFF files (page 1 first). RGB charts go through the
// print dialog onto one QPrinter that every TestCharPrint of the process shares, so the printer and
// page setup chosen for one chart hold for the next; CMYK charts go as raw PostScript through this
// object's own CMYK job, so the queue receives the ink values untouched. The colour type is the
// chart colour space: 0 RGB, 1 CMYK; charts with extra inks are refused.
class TestCharPrint
{
public:
    TestCharPrint();
    ~TestCharPrint();
    TestCharPrint(const TestCharPrint&) = delete;
    TestCharPrint& operator=(const TestCharPrint&) = delete;

    // The page-setup dialog of the colour type's printer; always 0.
    int pageSetup(int colorType, int landscape, const QString& printerName, QWidget* parent);
    // An empty printer name keeps the current printer. Answers the boxes the page shows for a print
    // that failed (PageBoxes::showNotes, untitled), in order; none when it printed, was cancelled or
    // was refused for the log alone (no pages, extra inks).
    PageBoxes::Notes print(const QStringList& pageFiles, int colorType, int landscape, const QString& printerName);

    // The printer all RGB printing uses (null when no TestCharPrint exists).
    static QPrinter* sharedPrinter();
    CPrintCMYKImage* cmykJob() { return m_cmyk.get(); }

private:
    PageBoxes::Notes printRgbImages(const QStringList& pageFiles, int landscape, const QString& printerName);
    PageBoxes::Notes printCmykImages(const QStringList& pageFiles, int landscape, const QString& printerName);

    std::unique_ptr<CPrintCMYKImage> m_cmyk;
};
