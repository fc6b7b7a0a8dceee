#pragma once

#include "ViewingIlluminant.h"

#include <QMap>
#include <QString>

// The viewing illuminant of a printer profile: a standard illuminant, a daylight temperature or a
// spectrum with a name. A new record is standard D50, the illuminant profiles are judged under when
// nothing else was chosen.
class LightingInfo : public ViewingIlluminant
{
public:
    LightingInfo();
    LightingInfo(const ViewingIlluminant& illuminant) : ViewingIlluminant(illuminant) {}   // NOLINT: assignable from one
    LightingInfo& operator=(const ViewingIlluminant& illuminant)
    {
        ViewingIlluminant::operator=(illuminant);
        return *this;
    }

    // No illuminant (kind -1).
    void reset() { ViewingIlluminant::operator=(ViewingIlluminant()); }
    void setStandardIlluminant(int code) { ViewingIlluminant::operator=(ViewingIlluminant(code)); }

    // The lighting's custom attributes for the engine: none are kept beside the illuminant itself.
    QMap<QString, QString> toNameValueMap() const { return {}; }
    QMap<QString, QString> customAttributes() const { return {}; }

    // The text form "name | kind | value", the same in every language: the kind as its code (0
    // standard, 1 daylight, 2 spectrum), then the standard illuminant's code, the temperature with four
    // decimals, or the spectrum's values with four decimals joined by ",". A standard illuminant that
    // bears its own name gets an empty name field (it is named again in the reader's language). A
    // record without illuminant gives empty fields (and a log line).
    QString toString() const;
    // Reads the text form into illuminant (unchanged, with a log line, when the text does not read). The
    // fields are trimmed; kinds and standard illuminants are read by their codes, or by their names as
    // earlier versions wrote them (English, or the language in use). A standard illuminant whose name
    // field is empty or one of its names takes its name in the language in use.
    static bool fromString(const QString& text, ViewingIlluminant* illuminant);
};
