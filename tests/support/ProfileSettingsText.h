// Every value of printer profile settings as one line of text, so that two settings compare in one
// expectation and a difference shows where it is. Header only: the tests that include it link the
// records library.
#pragma once

#include "ProfileSettingsInfo.h"

#include <QString>
#include <QStringList>

namespace lumeroc::test {

inline QString settingsText(const ProfileSettingsInfo& s)
{
    QStringList parts;
    auto add = [&parts](const char* name, const QString& value) { parts << QLatin1String(name) + '=' + value; };
    auto n = [](double v) { return QString::number(v, 'g', 10); };
    add("space", n(s.colorSpace()));
    add("ink", n(s.inkLimit()));
    add("blackCurveType", n(s.blackCurveType()));
    add("blackStart", n(s.blackStart()));
    add("maxBlack", n(s.maximumBlack()));
    add("blackWidth", n(s.blackWidth()));
    QStringList curve;
    for (const BlackCoordinate& p : s.blackCurve())
        curve << n(p.x()) + ':' + n(p.y());
    add("curve", curve.join(','));
    add("useMax", n(s.useMaximumBlack()));
    add("intelligent", n(s.useIntelligentBlack()));
    add("look", n(s.saturation()) + '/' + n(s.smoothness()) + '/' + n(s.contrast()) + '/' + n(s.neutralizeGray()));
    add("bits", n(s.bitDepth()));
    add("tables", n(s.aToBTableSize()) + '/' + n(s.bToATableSize()));
    add("adaptation", n(s.chromaticAdaptation()));
    add("icc", n(s.iccVersion()));
    add("geometry", n(s.geometry()));
    add("tableType", n(s.tableType()) + '/' + n(s.perceptualType()));
    add("whitePoint", n(s.profileWhitePointType()) + ':' + n(s.profileWhitePointL()) + ',' +
                          n(s.profileWhitePointA()) + ',' + n(s.profileWhitePointB()));
    for (int i = 1; i <= 4; ++i) {
        const PlusNColor ink = s.plusNColor(i);
        add("ink", n(i) + ':' + n(ink.neutralAmount) + ',' + n(ink.hueLikeness) + ',' + n(ink.preserveGamut) +
                       ',' + n(ink.curveKind));
    }
    return parts.join(' ');
}

} // namespace lumeroc::test
