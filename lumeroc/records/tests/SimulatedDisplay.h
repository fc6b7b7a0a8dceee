#pragma once

// A simulated display for the display profiling tests: an additive display of gamma 2.2 with
// sRGB-like primaries (white near D65) and a little black; XYZ in cd/m2.
#include "ColorValue.h"
#include "DisplayProfileWrapper.h"
#include "PatchVec.h"

#include "Corvex.h"

#include <QString>
#include <QVector>

#include <gtest/gtest.h>

#include <cmath>

namespace lumeroc::test {

// Gives every patch of the list its measurement on the simulated display.
inline void measureSimulatedDisplay(PatchList_t& patches)
{
    const double primaries[3][3] = {{41.2, 21.3, 1.9}, {35.8, 71.5, 11.9}, {18.0, 7.2, 95.0}};
    QVector<KvColorRef> xyz;
    for (KvCT::Patch& patch : patches) {
        KvCT::ColorValue* rgb = nullptr;
        EXPECT_TRUE(patch.targetColorValue(KV_CS_RGB, rgb) && rgb);
        double v[3] = {0.2, 0.21, 0.23};
        for (int c = 0; rgb && c < 3; ++c)
            for (int k = 0; k < 3; ++k)
                v[k] += std::pow(rgb->coordinates()[c] / 255.0, 2.2) * primaries[c][k];
        xyz << KvColorCreate(v, 3, KV_CS_XYZ, nullptr, nullptr);
    }
    EXPECT_TRUE(KvCT::PatchVec(&patches).kvSetMeasurements(5, xyz.constData(), xyz.size()));
    for (KvColorRef c : xyz)
        KvColorRelease(c);
}

// The end of a display profiling run on the simulated display: the patches measured and handed to
// the object, its profile built and saved at path under the description; fails at the first step
// that does.
inline ::testing::AssertionResult buildSimulatedDisplayProfile(KvDisplayProfileObjectRef object, PatchList_t& patches,
                                                               const QString& description, const QString& path)
{
    measureSimulatedDisplay(patches);
    if (!DisplayProfileWrapper::setPatches(object, patches))
        return ::testing::AssertionFailure() << "the object refuses the measured patches";
    if (!DisplayProfileWrapper::buildProfile(object))
        return ::testing::AssertionFailure() << "the profile does not build";
    if (!DisplayProfileWrapper::saveProfile(object, description, path))
        return ::testing::AssertionFailure() << "the profile is not saved at " << path.toStdString();
    return ::testing::AssertionSuccess();
}

} // namespace lumeroc::test
