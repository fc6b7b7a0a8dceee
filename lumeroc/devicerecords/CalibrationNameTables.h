#pragma once

#include <QMap>
#include <QString>

// Instrument calibration standards (eDeviceCalibrationStandard): 0 Unknown, 1 KVGA, 2 HKDI, 3 KVDI,
// 4 NIST, 5 Reference.
enum eDeviceCalibrationStandard {
    kCalibrationUnknown = 0,
    kCalibrationKVGA = 1,
    kCalibrationHKDI = 2,
    kCalibrationKVDI = 3,
    kCalibrationNIST = 4,
    kCalibrationReference = 5
};

extern const QString kCalibrationNameKVGA;
extern const QString kCalibrationNameHKDI;
extern const QString kCalibrationNameKVDI;
extern const QString kCalibrationNameNIST;
extern const QString kCalibrationNameReference;

// The names of the calibration standards and the conversions offered between them.
class CalibrationNameTables
{
public:
    // Style 1: long names; 2 or 3: short names; any other style: null.
    const QMap<int, QString>* calibrationStandardNames(int style);
    // Inserts the long name of the code into names; false when the code has none.
    bool copyCalibrationStandardName(int code, QMap<int, QString>& names);
    // For each standard, the standards it may be converted to with their labels.
    const QMap<int, QMap<int, QString>>& conversionChoices(int from, int recommended);

private:
    QMap<int, QString> m_longNames;
    QMap<int, QString> m_shortNames;
    QMap<int, QMap<int, QString>> m_choices;
};
