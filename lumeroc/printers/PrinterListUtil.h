#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

#include "CorvexPrinterFinder.h"

// One installed printer as the engine's printer finder describes it.
struct ThreeStringRecord
{
    QString name;          // the printer's name as the finder lists it
    QString driverName;    // its driver's name; empty when that could not be read
    QString unused;        // no operation fills or reads it
    bool isPostScript = false;
    bool isCmyk = false;
};

// The printers the print scheduler has installed, with what the engine's printer finder knows of
// each: name, driver, CMYK and PostScript. One object for the run (instance()), used on the GUI
// thread only. The list is kept between calls; reload() takes it afresh (the printer pages do that
// each time they are shown, so a queue added while the program runs shows on the next visit).
class PrinterListUtil
{
public:
    static PrinterListUtil* instance();

    // The kept list; lists when it is empty.
    QList<ThreeStringRecord> printers();
    // Forgets the kept list and lists again.
    QList<ThreeStringRecord> reload();
    QStringList printerNames();
    QStringList cmykPrinterNames();
    QStringList nonCmykPrinterNames();
    QStringList partnerPrinterNames();
    QMap<QString, ThreeStringRecord> partnerPrinters();

    // The partner printers' driver pattern ("Dastrin", white space, 7800, anything, "PS"; any case),
    // searched anywhere in the text.
    static bool isPartnerPrinter(const QString& text);

    // Fresh questions, each on a finder of its own (the kept list is neither read nor filled).
    int printerCount();
    bool isCmykPrinter(const QString& name);
    bool isPostScriptPrinter(const QString& name);
    // The chart colour space a printer's charts print in: CMYK (1) for a CMYK PostScript printer (its
    // CMYK charts go to it as PostScript), RGB (0) for every other (through its driver).
    int chartColorSpace(const QString& name);
    // The host name (true) or IP address the engine reports for a printer of the finder; empty on
    // failure (logged), with the finder's reason in failure when asked.
    QString printerAddress(bool wantHostName, KvPrinterFinderRef finder, KvUniStringRef printerName,
                           QString* failure = nullptr);

    // The host name the engine reports for an installed printer (its device's host), through
    // printerAddress on a finder of its own; empty when it has none, with the finder's reason in
    // failure when asked.
    QString hostOf(const QString& name, QString* failure = nullptr);

    // The names straight from a fresh finder; an unreadable name is an empty entry.
    static QStringList installedPrinterNames();

    // While one lives, the list is read once (by the first reload(), or printers() on an empty
    // list) and every later call gets that reading: pages built together, as the main window builds
    // its pages, list the same printers and ask the scheduler once instead of once a page.
    class SharedReading
    {
    public:
        SharedReading();
        ~SharedReading();
        SharedReading(const SharedReading&) = delete;
        SharedReading& operator=(const SharedReading&) = delete;
    };

private:
    PrinterListUtil() = default;
    QList<ThreeStringRecord> read();
    QList<ThreeStringRecord> m_printers;
    int m_sharing = 0;              // SharedReading objects alive
    bool m_readWhileSharing = false;   // read since the first SharedReading began; false once none lives
};
