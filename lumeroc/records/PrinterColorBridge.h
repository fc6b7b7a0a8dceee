#pragma once

#include "PatchList.h"

#include <QImage>
#include <QList>
#include <QString>

class CorvexString;
class ProfileSettingsInfo;

// The colour engine's printer-side colour services that work on patches and printer settings, the
// program-side half of the bridge object (CorvexSDKWrapper keeps the engine-only half): an image's dominant
// colours, spot-colour correction patches, brightener-corrected measurements, the print preview picture
// and the patches of an optimisation chart. Run on the calling thread, keep no state, throw nothing;
// failures give false (or an untouched picture) and a line in the main log. Every engine object made is
// released before they return.
class PrinterColorBridge
{
public:
    PrinterColorBridge() = delete;

    // Appends colorCount Lab (D50, 2 degrees) patches, the image's dominant colours, most frequent first.
    // colorCount 1 to 1000; the list is unchanged on failure.
    static bool extractColorsFromImage(QList<KvCT::Patch>& patches, QString imagePath, int colorCount);

    // The correction patches (device values of the profile's colour space) of spot colours printed
    // through the profile: correctionPatches is replaced on success. correctionCount 0-3 picks the
    // engine's cluster size; any other value its default.
    static bool generateSpotColorCorrection(QString profilePath, int correctionCount,
                                            const QList<KvCT::Patch>& spotColors,
                                            QList<KvCT::Patch>& correctionPatches);

    // The chart's measurements corrected for the paper's optical brightener: corrected becomes the
    // chart's patches with one M2 measurement each, the brightener's part of M0 - M2 added by the grey
    // standards chosen (grayIndices into grayPatches, each with an M0 and an M2 measurement). Every patch
    // needs an M0 and an M2 spectral or Lab value; corrected is untouched on failure.
    static bool getOBCCorrectedMeasurements(const QList<KvCT::Patch>& measurements,
                                            const QList<KvCT::Patch>& grayPatches, const int* grayIndices,
                                            int grayIndexCount, QList<KvCT::Patch>& corrected);

    // The loaded print preview picture (CorvexSDKWrapper::loadPrintPreviewImage) as it would print with
    // the settings: channel 0 the composite picture, 1-4 the coverage of that ink (white, its alpha 255 less the ink,
    // so that more ink shows more of the background).
    // image is left as it was on failure.
    static void updateProfileSettingsPreview(const ProfileSettingsInfo& settings, QImage& image, int channel);

    // Appends patchCount patches (device values chosen by the engine from the profile) for a chart that
    // optimises the profile.
    static bool generateOptimizationPatchesFromProfile(const CorvexString& profilePath, int patchCount,
                                                       QList<KvCT::Patch>& patches);
};
