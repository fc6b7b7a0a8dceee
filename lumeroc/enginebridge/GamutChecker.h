#pragma once

#include "Corvex.h"

#include <QString>

// The gamut boundary of one ICC profile, as the engine extracts it, and the test of colours
// against it. Without a boundary (none set, or the profile's could not be made) a colour cannot be
// checked, and the answer says so: it makes no in-gamut claim.
class GamutChecker
{
public:
    enum class Answer { InGamut, OutOfGamut, NotChecked };

    GamutChecker();
    ~GamutChecker();
    GamutChecker(const GamutChecker&) = delete;
    GamutChecker& operator=(const GamutChecker&) = delete;

    // Reads the boundary of a profile file; answers whether the checker is active. A failure
    // leaves it inactive (the previous boundary is released in any case).
    bool setProfile(const QString& profilePath);
    bool isActive() const { return m_active; }

    // Whether a colour (Lab, LCh, XYZ or spectral) lies outside the boundary; NotChecked, with an
    // info line in the main log, while the checker is inactive or for a colour of another space.
    Answer isOutOfGamut(KvColorRef color) const;

private:
    KvGamutBoundary3DRef m_boundary = nullptr;
    bool m_active = false;
    KvUniStringRef m_profileString = nullptr;
};
