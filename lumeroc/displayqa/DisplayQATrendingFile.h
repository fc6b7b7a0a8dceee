#pragma once

#include <QDateTime>
#include <QMap>
#include <QObject>
#include <QString>

// The QA trend of one display: one XML file per display in the workspace folder
// "DisplayQATrending", root "Trending" with one "Measurement" element per QA run (attributes
// "MeasurementTime" and "AverageDeltaE"), written in ISO-8859-1. Every operation opens, works on
// and closes the file; nothing is kept between calls.
//
// The display key is the hardware identifier from the display's EDID. It becomes a file name
// through fileStem() in every operation: plain identifiers keep their text, anything else is
// escaped, so no key can leave the folder or name another display's file.
//
// A change reads and parses the whole file first and replaces it by a temporary file renamed over
// it; a file that does not parse is left byte for byte as it was and the change is refused with a
// message for the user. The data-compare page's "Add to Trending" and the QA report call only this.
class DisplayQATrendingFile : public QObject
{
    Q_OBJECT

public:
    // Trend files larger than this are not read (a real one of 10,000 runs is under 1 MiB).
    static constexpr qint64 kMaximumFileSize = 8 * 1024 * 1024;

    // The file name (without ".xml") for a display key; empty for an empty key.
    static QString fileStem(const QString& displayKey);
    // The full path of the display's trend file (creates the folder); empty for an empty key.
    static QString trendFilePath(const QString& displayKey);

    // Appends one entry stamped with the current local time (or with `when`); creates the file.
    // On failure nothing changes on disk and `message` (when given) says why, for the user.
    static bool addMeasurement(const QString& displayKey, double averageDeltaE, QString* message = nullptr);
    static bool addMeasurement(const QString& displayKey, double averageDeltaE, const QDateTime& when,
                               QString* message = nullptr);
    // Removes every entry whose "MeasurementTime" begins with `prefix`; true only when something
    // was removed and the file rewritten. A damaged file is kept and `message` says so.
    static bool removeMeasurements(const QString& displayKey, const QString& prefix, QString* message = nullptr);
    // Time stamp -> average delta E; empty when there is no readable file.
    static QMap<QString, double> measurements(const QString& displayKey);
    static bool deleteTrendFile(const QString& displayKey);

    // "2016 03 07 - 09:05:02" and "1.27": the two attribute texts.
    static QString timeStamp(const QDateTime& when);
    static QString deltaEText(double averageDeltaE);
};
