// Conversions of engine colours between colour spaces and into colour-space definitions.
#pragma once

#include "ColorMath.h"
#include "EngineObjects.h"

namespace corvex {

class ColorConverter
{
public:
    // Coordinate count of a colour-space code (spectral: 36); -1 for an unknown code.
    static int coordinateCount(int space);

    // The white a colour's values are relative to: its own white point, D50 without one.
    static Vec3 whiteOf(const KvColor& color);
    // The first three coordinates.
    static Vec3 vec3(const KvColor& color);

    // XYZ of a colour (XYZ, Yxy, Lab, LCh, Luv, spectral: reflective under D50 with the 2 degree
    // observer, emissive absolute); CX_COLORSPACE_NOTSUPPORTED for the others.
    static Vec3 toXYZ(const KvColor& color);
    // Lab of a Lab or LCh colour; other colours through XYZ relative to their white.
    static Vec3 toLab(const KvColor& color);

    // A new colour of the given space with the values converted (KvConvertColor).
    static KvColorRef convert(const KvColor& color, int space);
    // A new colour in the definition, the colour seen under source with the given adaptation
    // (source null: the definition's own illuminant, no adaptation).
    static KvColorRef convert(const KvColor& color, const KvColorSpaceDefinition& definition,
                              const Spectrum* source, int adaptation);
    // Lab D50 of a display measurement relative to the display white.
    static KvColorRef displayToD50Lab(const KvColor& color, const KvColor& white);

    // XYZ of a spectral colour seen under an illuminant (reflective) or as emission.
    static Vec3 spectralXYZ(const KvColor& color, const Spectrum& illuminant, int observer);
};

} // namespace corvex
