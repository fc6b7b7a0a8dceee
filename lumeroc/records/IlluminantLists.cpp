#include "IlluminantLists.h"

#include <QCoreApplication>

namespace {

QString tr(const char* text) { return QCoreApplication::translate("IlluminantLists", text); }

} // namespace

QMap<int, QString> illuminantTypeNames()
{
    static QMap<int, QString> names;
    if (names.isEmpty()) {
        names = {{IlluminantTypeStandard, tr("Standard Illuminants")},
                 {IlluminantTypeDaylight, tr("Daylight Temperature...")},
                 {IlluminantTypeSaved, tr("Saved Measurements...")},
                 {IlluminantTypeMeasure, tr("Measure...")},
                 {IlluminantTypeFromMeasurement, tr("From Measurement")}};
    }
    return names;
}

QMap<int, QString> standardIlluminantNames()
{
    static QMap<int, QString> names;
    if (names.isEmpty()) {
        names = {{1, tr("CIE Illuminant D50")},  {2, tr("CIE Illuminant D55")},  {3, tr("CIE Illuminant D65")},
                 {4, tr("CIE Illuminant D75")},  {7, tr("CIE Illuminant A")},    {9, tr("CIE Illuminant E")},
                 {10, tr("CIE Illuminant F1")},  {11, tr("CIE Illuminant F2")},  {12, tr("CIE Illuminant F3")},
                 {13, tr("CIE Illuminant F7")},  {14, tr("CIE Illuminant F8")},  {15, tr("CIE Illuminant F9")},
                 {16, tr("CIE Illuminant F10")}, {17, tr("CIE Illuminant F11")}, {18, tr("CIE Illuminant F12")}};
    }
    return names;
}

QMap<int, QString> illuminantShortNames()
{
    // Fixed texts: the engine reads them.
    static const QMap<int, QString> names{
        {1, QStringLiteral("D50")}, {3, QStringLiteral("D65")},  {6, QStringLiteral("Tungsten")},
        {7, QStringLiteral("A")},   {9, QStringLiteral("E")},    {10, QStringLiteral("F1")},
        {11, QStringLiteral("F2")}, {12, QStringLiteral("F3")},  {13, QStringLiteral("F7")},
        {14, QStringLiteral("F8")}, {15, QStringLiteral("F9")},  {16, QStringLiteral("F10")},
        {17, QStringLiteral("F11")}, {18, QStringLiteral("F12")}};
    return names;
}
