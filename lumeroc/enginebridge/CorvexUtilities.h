#pragma once

#include "BlackCoordinate.h"
#include "Corvex.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QVector>

// Values between the colour engine and Qt containers: name-value maps, double arrays, colour-space
// codes and the chromaticity of daylight. No state; nothing throws. The one that needs measured colours
// (measuredColorSpace) is in the colour tools' CorvexColorUtilities.
namespace CorvexUtilities {

// Name-value maps. A failed entry is logged (main log) and the next one follows.
bool addNameValue(KvNameValueMapRef map, const QString& name, const QString& value);
void qMapToNameValueMap(KvNameValueMapRef map, const QMap<QString, QString>& entries);
QMap<QString, QString> nameValueMapToQMap(KvNameValueMapRef map);
// Quietly adds every entry whose value can be read; the number of names, -1 when they cannot be read.
int readNameValueEntries(KvNameValueMapRef map, QMap<QString, QString>& entries);
// Stops at the first value it cannot read; false when the names cannot be read.
bool loadCxf3NameValueMap(KvNameValueMapRef map, QMap<QString, QString>& entries);

// Arrays and lists; the caller owns the arrays, which must be large enough.
int listToArray(const QList<double>& values, double* out);
int vectorToArray(const QVector<double>& values, double* out);
QList<double> arrayToList(const double* values, int count);
QVector<double> arrayToVector(const double* values, int count);
QList<double> arrayRangeToList(const double* values, int first, int last);
// The K and L values of the curve's points into x and y (each room for every point); the count, -1
// when the list is empty or an array is missing (nothing is written then).
int pointsToArrays(const QList<BlackCoordinate>& points, double* x, double* y);

// Colour-space codes.
int deviceColorSpaceForChannels(int channels);
QString colorSpaceShortName(int code);
int coordinateCount(int code);
int channelCountForProfileKind(int kind);
// A device colour of 3 to 8 values (RGB, CMYK, CMYK+1..4); null on failure. The caller releases it.
KvColorRef deviceColorFromList(const QList<double>& values);

// Daylight: index 0-3 are D50, D55, D65 and D75 (-1 for another index).
int daylightTemperature(int index);
// The chromaticity x, y of CIE daylight of a correlated colour temperature; empty on failure.
QList<double> convertColorTempTo_xy(int kelvin);
QList<double> daylightWhitePoint_xy(int index);

} // namespace CorvexUtilities
