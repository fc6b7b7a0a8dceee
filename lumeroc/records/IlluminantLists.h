#pragma once

#include <QMap>
#include <QString>

// The illuminant choices of the program: the kinds the lighting page offers (0-2 equal a viewing
// illuminant's kind), the long names of the standard CIE illuminants by engine code, and the short names
// the colour values hand to the engine when they convert a spectrum for an illuminant code.
enum eIlluminantType {
    IlluminantTypeStandard = 0,
    IlluminantTypeDaylight = 1,
    IlluminantTypeSaved = 2,
    IlluminantTypeMeasure = 3,
    IlluminantTypeFromMeasurement = 4,
};

// Each list is filled on first use (with the translators loaded then) and handed out as a copy.
QMap<int, QString> illuminantTypeNames();
QMap<int, QString> standardIlluminantNames();
QMap<int, QString> illuminantShortNames();

// The type and long names as the program's source spells them, whatever the language: the names the
// lighting text form was once written with.
const QMap<int, QString>& englishIlluminantTypeNames();
const QMap<int, QString>& englishStandardIlluminantNames();
