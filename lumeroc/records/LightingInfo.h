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

    // The lighting's custom attributes for the engine: none are kept beside the illuminant itself.
    QMap<QString, QString> toNameValueMap() const { return {}; }
};
