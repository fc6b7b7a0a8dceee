// What the virtual lab's display emits at a place of the screen with the corner fall-off its lab
// file sets ("display.uniformity": each light scaled by (1 - luminance w)(1 - channel w), w the
// place's weight from 0 at the centre to 1 in the corners), computed here from the display's
// primaries, black, flare and channel losses on their own; and CIEDE2000 between two emissions
// through Little CMS. Header only; for the uniformity tests.
#pragma once

#include "VirtualLab.h"

#include <QGuiApplication>
#include <QPoint>
#include <QRect>
#include <QScreen>

#include <gtest/gtest.h>
#include <lcms2.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace lumeroc::test {

struct LabFallOff
{
    double luminance = 0;
    std::array<double, 3> channels{0, 0, 0};
};

struct Emission
{
    double X = 0, Y = 0, Z = 0;
};

inline Emission labEmissionAt(const virtuallab::VirtualLab& lab, const LabFallOff& fallOff, const QPoint& at, int grey)
{
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const double u = at.x() / double(screen.width()), v = at.y() / double(screen.height());
    const double dx = 2 * u - 1, dy = 2 * v - 1;
    const double w = std::min(1.0, (dx * dx + dy * dy) / 2);
    const auto& display = lab.display();
    const auto& cie = lab.colorimetry();
    Emission out;
    auto add = [&out](const virtuallab::Xyz& xyz, double factor) {
        out.X += xyz.X * factor;
        out.Y += xyz.Y * factor;
        out.Z += xyz.Z * factor;
    };
    add(cie.absoluteXyz(display.black()), 1 - fallOff.luminance * w);
    add(cie.absoluteXyz(display.flare()), 1);
    // The panel's own losses, as its lab file describes them: each channel loses the interaction's
    // share of the others' levels, and all light the brightness limit's share of (lit / white)^1.5.
    const auto& settings = display.settings();
    std::array<double, 3> level{}, lit{};
    for (std::size_t c = 0; c < 3; ++c)
        level[c] = settings.toneCurves[c].apply(grey / 255.0) * (1 - fallOff.luminance * w) * (1 - fallOff.channels[c] * w);
    double y = 0, whiteY = 0;
    for (std::size_t c = 0; c < 3; ++c) {
        const double primaryY = cie.absoluteXyz(display.primary(int(c))).Y;
        lit[c] = level[c] * (1 - settings.channelInteraction * (level[(c + 1) % 3] + level[(c + 2) % 3]) / 2);
        y += lit[c] * primaryY;
        whiteY += primaryY * (1 - settings.channelInteraction);
    }
    const double held = 1 - settings.brightnessLimit * std::pow(std::max(0.0, y / whiteY), 1.5);
    for (std::size_t c = 0; c < 3; ++c)
        add(cie.absoluteXyz(display.primary(int(c))), lit[c] * held);
    return out;
}

// CIEDE2000 between a and b, both taken relative to white.
inline double labDeltaE2000(const Emission& a, const Emission& b, const Emission& white)
{
    const cmsCIEXYZ wp{white.X / white.Y, 1.0, white.Z / white.Y};
    const cmsCIEXYZ xa{a.X / white.Y, a.Y / white.Y, a.Z / white.Y};
    const cmsCIEXYZ xb{b.X / white.Y, b.Y / white.Y, b.Z / white.Y};
    cmsCIELab la, lb;
    cmsXYZ2Lab(&wp, &la, &xa);
    cmsXYZ2Lab(&wp, &lb, &xb);
    return cmsCIE2000DeltaE(&la, &lb, 1, 1, 1);
}

// The fall-off a results model finds at grey level 0: the first corner's luminance, the centre's,
// and the corner's CIEDE2000 against the centre.
struct CornerFallOff
{
    double corner = 0;
    double middle = 0;
    double cornerDeltaE = 0;
};

// The fall-off is there to be found: the corner darker than 95 % of the centre and more than one
// CIEDE2000 off in colour. Call under ASSERT_NO_FATAL_FAILURE.
template <class Results>
void expectCornerFallOff(const Results& results, int centre, CornerFallOff& found)
{
    ASSERT_TRUE(results.luminance(0, 0, found.corner));
    ASSERT_TRUE(results.luminance(centre, 0, found.middle));
    ASSERT_TRUE(results.deltaE(0, 0, found.cornerDeltaE));
    EXPECT_LT(found.corner, found.middle * 0.95);
    EXPECT_GT(found.cornerDeltaE, 1.0);
}

} // namespace lumeroc::test
