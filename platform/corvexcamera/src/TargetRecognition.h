#pragma once

#include "Homography.h"
#include "ScanImage.h"

#include <array>

namespace corvexcamera {

// Finds a target of uniform patches on a dark ground, photographed at an angle: the uniform regions
// of one size, the lattice they lie on, the homography from lattice to image fitted to their centres.
class TargetRecognition
{
public:
    static constexpr double kMinUniformCells = 0.9;

    // within and the result: top-left, top-right, bottom-left, bottom-right. The result is the outer
    // corners of the patch field (half a pitch beyond the outer centres). 0 found, 79 not.
    static int run(const ScanImage& image, const std::array<Point2, 4>& within, std::array<Point2, 4>& corners,
                   int* rows = nullptr, int* columns = nullptr);
};

} // namespace corvexcamera
