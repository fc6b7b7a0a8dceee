// The input-profile build: shapers, matrix and smoothed residual from paired patches, the ICC bytes,
// and the statistics of the build and of the finished profile.
#pragma once

#include "ColorMath.h"

#include <cstdint>
#include <string>
#include <vector>

namespace corvex {
namespace printer {
class Progress;
}
namespace input {

struct Patch {
    Vec3 lab; // reference, Lab D50
    Vec3 rgb; // device, 0-255
};

// What the build reports about the data (each -1 until computed).
struct BuildStatistics {
    double highlightClipPercent = -1.0;
    double shadowClipPercent = -1.0;
    double neutralRampBumps = -1.0;
    double initialDeltaE = -1.0;
    double maximumInitialDeltaE = -1.0;
    // A build refused because the scan does not fit its reference: the patches (indices into the
    // build's list) that stand apart from what the others say of them; empty when the whole scan
    // does not fit (turned, another target's reference).
    std::vector<int> missing;
};

// The finished profile judged at its patches.
struct ProfileStatistics {
    double meanDeltaE2000 = 0.0, meanCmc = 0.0;
    double meanDeltaE2000InGamut = 0.0, meanCmcInGamut = 0.0;
    int inGamut = 0, outOfGamut = 0;
};

struct BuildResult {
    std::vector<std::uint8_t> icc;
    ProfileStatistics profile;
    bool paperWhiteClipped = false;
};

// The data statistics alone (cheap; computed before the fit so that a failing fit still reports them).
// Checks the data: throws CX_BAD_VALUE for too few patches or neutrals.
void dataStatistics(const std::vector<Patch>& patches, BuildStatistics& stats);

// The whole build. version 2 or 4; description the profile's description text. Fills the initial delta E
// statistics. Throws EngineError (CX_ABORTED when stopped; CX_TARGET_DOES_NOT_FIT, with stats.missing,
// for a scan that does not fit its reference).
BuildResult buildInputProfile(const std::vector<Patch>& patches, int version, const std::string& description,
                              BuildStatistics& stats, const printer::Progress& progress);

} // namespace input
} // namespace corvex
