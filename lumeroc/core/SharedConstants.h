#pragma once

#include <QObject>
#include <QString>

// Names shared by the measurement-file, profile and display code.

// Instrument calibration standards in measurement files and instrument records.
const QString kCalibrationStandardNIST = QStringLiteral("NIST");
const QString kCalibrationStandardHKDI = QStringLiteral("HKDI");
const QString kCalibrationStandardKVDI = QStringLiteral("KVDI");
const QString kCalibrationStandardReference = QStringLiteral("Reference");
const QString kCalibrationStandardKVGA = QStringLiteral("KVGA");

// Test-chart colour spaces.
const QString kColorSpaceNameCMYK = QStringLiteral("CMYK");
const QString kColorSpaceNameCMYKPlus1 = QStringLiteral("CMYK+1");
const QString kColorSpaceNameCMYKPlus2 = QStringLiteral("CMYK+2");
const QString kColorSpaceNameCMYKPlus3 = QStringLiteral("CMYK+3");
const QString kColorSpaceNameCMYKPlus4 = QStringLiteral("CMYK+4");
const QString kColorSpaceNameRGB = QStringLiteral("RGB");

// Profile and CxF attributes: who made a file, and what kind of creator.
const QString kAttributeCreatorApp = QStringLiteral("CreatorApp");
const QString kCreatorAppValue = QStringLiteral("Quorlen");
const QString kAttributeCreatorType = QStringLiteral("CreatorType");
const QString kCreatorTypeOBCPrinter = QStringLiteral("OBCPrinter");
const QString kIlluminantNameD50 = QStringLiteral("D50");

// The last saved single readings of the display pages.
const QString kLastSavedLuminanceMeasurementFile = QStringLiteral("LastSavedLuminanceMeasurement.cxf");
const QString kLastSavedWhiteMeasurementFile = QStringLiteral("LastSavedWhiteMeasurement.cxf");

// String-signature connections (SIGNAL()/SLOT()). A signature that does not exist leaves the
// program running; Qt prints its own warning.
inline void checkedConnect(const QObject* sender, const char* signal, const QObject* receiver, const char* method,
                           Qt::ConnectionType type = Qt::AutoConnection)
{
    QObject::connect(sender, signal, receiver, method, type);
}

inline bool disconnectSignal(const QObject* sender, const char* signal, const QObject* receiver, const char* method)
{
    return QObject::disconnect(sender, signal, receiver, method);
}
