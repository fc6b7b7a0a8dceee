#pragma once

namespace KvCT {
class MeasuredColorValue;
}

// The engine value utilities that need the colour values of this folder (the others are in the engine
// bridge's CorvexUtilities).
namespace CorvexUtilities {

// The engine colour-space code of what a measured colour holds: Lab (1) when it holds both XYZ and Lab,
// else XYZ (0), Yxy (4), spectral (12) or Lab (1), in this order; 29 when it holds none of them.
int measuredColorSpace(const KvCT::MeasuredColorValue& measurement);

} // namespace CorvexUtilities
