#pragma once

#include "Corvex.h"

#include <QString>

class ViewingIlluminant;

namespace KvCT {

class LabColorValue;

// What a conversion to Lab under a viewing illuminant needs, released with the object: the D50 Lab
// definition on the 2-degree observer curve (made first) and the illuminant's engine object. Each
// refusal is logged as "<prefix><call> failed."; the object is then not ready and holds neither.
class IlluminantLabConversion
{
public:
    IlluminantLabConversion(const ViewingIlluminant& illuminant, const QString& prefix);
    ~IlluminantLabConversion();
    IlluminantLabConversion(const IlluminantLabConversion&) = delete;
    IlluminantLabConversion& operator=(const IlluminantLabConversion&) = delete;

    bool ready() const { return m_lab != nullptr; }
    KvColorSpaceDefinitionRef lab() const { return m_lab; }
    const QString& prefix() const { return m_prefix; }

    // The Lab of the coordinates (count of them in the colour space), adapted by the engine's
    // chromatic adaptation of the choice (EngineCodes::chromaticAdaptation); false, with out as it
    // was and the refusal logged, when the engine refuses the colour or the conversion.
    bool adapt(const double* coordinates, int count, int colorSpace, int adaptation, LabColorValue& out) const;

private:
    QString m_prefix;
    KvColorSpaceDefinitionRef m_lab = nullptr;
    KvIlluminantRef m_source = nullptr;
};

} // namespace KvCT
