#pragma once

#include "IDEAllianceOptionsInfo.h"

#include <QString>

class ILabConverterSource;
class QAbstractItemModel;

// The quality-report XML of a comparison: one Reference (data set B) and one Sample (data set A) per
// compared patch, each with the Lab the comparison used and the colour difference it found, under the
// measurement conditions and the illuminant and observer that were compared. Made whole in memory and
// saved through the one save (os::saveFile): the target is the old file or the whole new one; a
// failure's errorText names the file and the system's cause.
class XMLIDEAllianceFile
{
public:
    struct Conditions {
        int conditionA = -1;
        int conditionB = -1;
        QString illuminant = QStringLiteral("D50");
        int observer = 2;
        QString instrument;
    };

    // The name and family of a CMYK target without a table entry: "Cyan,Solid", "C50 M40 Y40 K0,Overprint"...
    static QString defaultPatchName(const QVector<double>& cmyk);
    // Text without the characters XML 1.0 cannot hold.
    static QString xmlText(const QString& text);

    bool saveFile(const QString& path, QAbstractItemModel* compared, ILabConverterSource* labs,
                  const Conditions& conditions, const IDEAllianceOptionsInfo& options);
    QString errorText() const { return m_error; }

    static const char* reportNamespace();

private:
    QString m_error;
};
