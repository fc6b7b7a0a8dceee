#pragma once

#include "Patch.h"

#include <QList>

// The contrast step and the contrast clip test: white (255) and light gray (242) luminances.
class PreCalConstrastModel
{
public:
    PreCalConstrastModel() = default;

    // White, then gray (not stored).
    static QList<KvCT::Patch> patches();
    // White, gray three times over.
    static QList<KvCT::Patch> clipTestPatches();

    void reset();
    // From patches 0 (white) and 1 (gray): false while the white still rises (references follow it).
    bool calcContrastIndicator(double& level, const QList<KvCT::Patch>& patches);
    // From patches 4 (white) and 5 (gray): true while gray / white stays below 0.95.
    bool isClipTestPassed(const QList<KvCT::Patch>& patches) const;
    // Y of both XYZ readings, else L* of both Lab readings.
    static bool whiteAndGrayLuminance(const KvCT::Patch& white, const KvCT::Patch& gray, double& whiteOut,
                                      double& grayOut);

    double referenceWhite() const { return m_referenceWhite; }
    double referenceGray() const { return m_referenceGray; }

private:
    double m_referenceWhite = 0;
    double m_referenceGray = 0;
};
