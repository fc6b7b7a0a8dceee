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

    // The text form "name | kind | value": the kind's type name, then the standard illuminant's name, the
    // temperature with four decimals, or the spectrum's values with four decimals joined by ",". A record
    // without illuminant gives empty fields (and a log line).
    QString toString() const;
    // Reads the text form into illuminant (unchanged, with a log line, when the text does not read). The
    // fields are trimmed; kinds and standard illuminants are recognised by their names as this program
    // writes them, translated or not, or by their codes.
    static bool fromString(const QString& text, ViewingIlluminant* illuminant);
};
