#pragma once

#include "PrintedChart.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>

namespace virtuallab {

// The folder that holds what the virtual printer has printed: one chart file ("*.chart.json",
// see README.md) per printed chart. Instruments read the chart they are told to read, else the
// most recently placed one.
class PaperTray
{
public:
    static constexpr const char* kSuffix = ".chart.json";

    explicit PaperTray(QString folder);

    QString folder() const { return m_folder; }

    // Chart file names in the tray, sorted by name.
    QStringList charts() const;

    // Places a chart (the file's contents) in the tray under a plain file name; the name may not
    // contain a path. The chart is checked first; a bad chart is refused with the reason.
    bool place(const QString& name, const QByteArray& contents, QString* error) const;

    // Places printed sheets (8-bit colorant rasters, RasterPage files) as a version 2 chart under
    // a name made from the job title: its plain-name letters, then "-" and the first counter not
    // yet taken ("Chart_A-1.chart.json", the sheets "Chart_A-1.page1.tif" ...). The sheets are
    // copied in first and the chart file written last, so a failed placement leaves no chart and
    // no sheet behind. The chart file's name, or empty with the reason.
    QString placeSheets(const QString& title, const QStringList& sheetFiles, const QString& colorSpace,
                        const QString& paper, QString* error) const;

    // Loads the chart of that name (a plain name from the tray), or with an empty name the most
    // recently placed chart (by modification time, then by name); of printed sheets the sheet
    // `page` (from 0).
    std::unique_ptr<PrintedChart> load(const QString& name, QString* error, int page = 0, bool turned = false) const;

    // The base of a chart name made from a job title: letters, digits, "-", "_" and "." (not
    // leading), others as "_", at most 64 characters; "print" when nothing is left.
    static QString nameFromTitle(const QString& title);

    // True when the name is a plain chart file name (no separators, no "..", the suffix).
    static bool isValidName(const QString& name);

private:
    QString m_folder;
};

} // namespace virtuallab
