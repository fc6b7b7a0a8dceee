/*
 * Hands patches, pictures and printer settings to the colour engine and turns its arrays and
 * images back into Qt objects. The usual path is to collect engine colours from the patches, call
 * the engine with a status variable, test both status and result, convert, and release what the
 * engine made. Colours read from patches stay with those patches and are not released here, while
 * copies and results are. The preview also depends on a picture and two transforms that
 * CorvexSDKWrapper must already hold.
 */
#include "PrinterColorBridge.h"
#include "LogLocation.h"

#include "BridgeLog.h"
#include "ColorValue.h"
#include "CorvexPrinter.h"
#include "CorvexSDKWrapper.h"
#include "CorvexString.h"
#include "CorvexUtilities.h"
#include "EngineCodes.h"
#include "EngineHandle.h"
#include "Exception.h"
#include "LabColorValue.h"
#include "MeasuredColorValue.h"
#include "Patch.h"
#include "PatchVec.h"
#include "ProfileSettingsInfo.h"
#include "ProfilesDirectory.h"

#include <QDir>
#include <QTemporaryDir>

#include <algorithm>
#include <memory>
#include <vector>


namespace {

// The most colours the engine extracts from a picture; the result array always has room for them, so a
// count set elsewhere in the process can never make the engine write past it.
constexpr int kMaxExtractedColors = 1000;

// Engine colours that this code made (copies, engine results), released together.
struct OwnedColors {
    // Each copy goes in as soon as it is made, so a later throw still releases it. Keep this
    // struct a single local: a copy of it would release the same colours a second time.
    std::vector<KvColorRef> colors;
    ~OwnedColors()
    {
        for (KvColorRef color : colors)
            KvColorRelease(color);
    }
};

// The first spectral or Lab value of a patch's measurement under condition; null when it has none.
KvColorRef firstSpectralOrLab(const KvCT::Patch& patch, int condition)
{
    // The out-pointers start as null and are tested besides the return values, so a lookup that
    // reports success without an object also counts as none.
    KvCT::MeasuredColorValue* measured = nullptr;
    KvCT::ColorValue* value = nullptr;
    if (!patch.measuredColor(condition, measured) || !measured ||
        !measured->findColorValue(KvCT::ColorTypeList(KvCT::ColorValue::spectralAndLabColorSpaces()), value) ||
        !value)
        return nullptr;
    // The colour stays with the patch's value. Callers do not release it and must keep the patch
    // alive while they use it.
    return value->kvUpdate();
}

// Appends in patch order, so colors[i] belongs to patches[i] and the M0 and M2 lists can be paired
// by position. The first patch without a value ends the run with false and leaves the earlier
// colours in the list. An empty patch list gives true and no colours.
bool firstMeasurements(const QList<KvCT::Patch>& patches, int condition, QVector<KvColorRef>& colors)
{
    for (const KvCT::Patch& patch : patches) {
        KvColorRef color = firstSpectralOrLab(patch, condition);
        if (!color)
            return false;
        colors.append(color);
    }
    return true;
}

} // namespace

bool PrinterColorBridge::extractColorsFromImage(QList<KvCT::Patch>& patches, QString imagePath, int colorCount)
{
    if (colorCount < 1) {
        BridgeLog::info(BridgeLog::main(), QStringLiteral("CorvexSDKWrapper::extractColorsFromImage(): Attempted to "
                                                          "extract 0 colors from image. Ignored."));
        return false;
    }
    // The count is a setting of the engine and not an argument of the extraction, so it has to be
    // set before KvExtractColorsFromImage() on each call.
    if (KvSetMaximumColorCountForImageExtraction(colorCount) != CX_SUCCESS) {
        // The engine kept its previous count: its colours would not be the colorCount asked for.
        BridgeLog::error(BridgeLog::main(), LOG_HERE,
                         QStringLiteral("Error extracting colors from the image: %1; error: %2")
                             .arg(imagePath)
                             .arg(CX_BAD_PARAMETER));
        return false;
    }
    // Three doubles per colour: a colorCount of 5 still gets 3000 doubles, the room for 1000
    // colours.
    std::vector<double> labs(std::size_t(std::max(colorCount, kMaxExtractedColors)) * 3, 0.0);
    int status = CX_SUCCESS;
    CorvexString path(imagePath);
    KvExtractColorsFromImage(path.uniString(), labs.data(), &status);
    if (status != CX_SUCCESS) {
        BridgeLog::error(BridgeLog::main(), LOG_HERE,
                         QStringLiteral("Error extracting colors from the image: %1; error: %2")
                             .arg(imagePath)
                             .arg(status));
        return false;
    }
    for (int i = 0; i < colorCount; ++i) {
        patches.append(KvCT::Patch());
        // The third colour (i = 2) starts at entry 6, so its L, a and b are entries 6, 7 and 8.
        const std::size_t at = std::size_t(i) * 3;
        if (!patches.last().addTargetColor(new KvCT::LabColorValue(labs[at], labs[at + 1], labs[at + 2], 1, 0))) {
            BridgeLog::error(BridgeLog::main(), LOG_HERE,
                             QStringLiteral("CorvexSDKWrapper::extractColorsFromImage(): addTargetColor() failed."));
            return false;
        }
    }
    return true;
}

bool PrinterColorBridge::generateSpotColorCorrection(QString profilePath, int correctionCount,
                                                     const QList<KvCT::Patch>& spotColors,
                                                     QList<KvCT::Patch>& correctionPatches)
{
    if (profilePath.isEmpty())
        return false;
    // Declared outside the try block because the release after the handlers needs result and
    // resultCount on success and failure alike. labs lets go of its copies when the function
    // returns, after the engine has read them.
    OwnedColors labs;
    KvColorRef* result = nullptr;
    int resultCount = 0;
    bool ok = false;
    try {
        const QString failed =
            QStringLiteral("[%1]: CorvexSDKWrapper::generateSpotColorCorrection(): ").arg(logLocation(LOG_HERE));
        // The spot colours are looked up by this code, so a spot without a value in the profile's
        // own colour space ends the call.
        const int code = KvCT::EngineCodes::colorSpaceToEngineCode(KvCT::ColorValue::profileColorSpace(profilePath));
        if (code == KV_CS_UNKNOWN)
            throw Exception(QStringLiteral("[%1]: CorvexSDKWrapper::generateSpotColorCorrection(): unknown profile "
                                           "colorspace. [%2]")
                                .arg(logLocation(LOG_HERE), profilePath));
        for (const KvCT::Patch& spot : spotColors) {
            KvCT::ColorValue* device = nullptr;
            if (!spot.targetColorValue(code, device) || !device)
                throw Exception(failed);
            KvCT::LabColorValue lab;
            if (!lab.importWithProfile(profilePath, device->coordinates()))
                throw Exception(failed);
            // lab lasts for one turn of the loop while the engine needs all the colours at once,
            // hence the copy. It is stored before status is tested, so a copy that arrives with an
            // error is released too.
            int status = CX_SUCCESS;
            KvColorRef copy = KvColorCopy(lab.kvUpdate(), &status);
            if (copy)
                labs.colors.push_back(copy);
            if (status != CX_SUCCESS || !copy)
                throw Exception(failed);
        }
        CorvexString profile(profilePath);
        CorvexString labProfile(ProfilesDirectory::instance()->labProfilePath());
        // 0 to 3 pass through; 7 or -2 become -1.
        const int countCode = correctionCount >= 0 && correctionCount <= 3 ? correctionCount : -1;
        int status = CX_SUCCESS;
        result = KvSpotClusterCreateSpecifiedCount(profile.uniString(), labProfile.uniString(), labs.colors.data(),
                                                   int(labs.colors.size()), &resultCount, countCode, &status);
        if (status != CX_SUCCESS || !result) {
            BridgeLog::error(BridgeLog::main(), LOG_HERE,
                             QStringLiteral("Error generating spot cluster patches. Error: %1").arg(status));
            throw Exception(failed);
        }
        // The patches are gathered in a local list and assigned once all are converted, so a
        // failure leaves the caller's list as it was.
        QList<KvCT::Patch> made;
        KvCT::PatchVec vec(&made);
        if (!vec.kvAddTargets(result, resultCount))
            throw Exception(failed);
        correctionPatches = made;
        ok = true;
    } catch (const Exception& e) {
        BridgeLog::info(BridgeLog::main(), QString::fromUtf8(e.what()));
    } catch (...) {
        BridgeLog::error(BridgeLog::main(), LOG_HERE, QStringLiteral("Unexpected excpetion."));
    }
    // Reached from the end of the try block and from both handlers. result is null when the engine
    // call was never made or returned nothing.
    if (result)
        KvReleaseChart(result, resultCount);
    return ok;
}

bool PrinterColorBridge::getOBCCorrectedMeasurements(const QList<KvCT::Patch>& measurements,
                                                     const QList<KvCT::Patch>& grayPatches, const int* grayIndices,
                                                     int grayIndexCount, QList<KvCT::Patch>& corrected)
{
    // The three lists borrow their colours from the patches passed in, so no return path has to
    // release them.
    QVector<KvColorRef> m0, m2, gray;
    if (!firstMeasurements(measurements, 0, m0)) {
        BridgeLog::error(BridgeLog::main(), LOG_HERE,
                         QStringLiteral("CorvexSDKWrapper::getOBCCorrectedMeasurements(): Error extracting M0 "
                                        "measurements."));
        return false;
    }
    if (!firstMeasurements(measurements, 2, m2)) {
        BridgeLog::error(BridgeLog::main(), LOG_HERE,
                         QStringLiteral("CorvexSDKWrapper::getOBCCorrectedMeasurements(): Error extracting M2 "
                                        "measurements."));
        return false;
    }
    // Two colours per grey standard, M0 then M2, whatever order the patch keeps its measurements in.
    for (const KvCT::Patch& patch : grayPatches) {
        // Two grey patches give M0, M2, M0, M2: four colours for a patch count of 2. A single
        // missing value clears the list, and the test after the loop then refuses it just like a
        // call without grey patches.
        KvColorRef uvIncluded = firstSpectralOrLab(patch, 0);
        KvColorRef uvExcluded = firstSpectralOrLab(patch, 2);
        if (!uvIncluded || !uvExcluded) {
            gray.clear();
            break;
        }
        gray << uvIncluded << uvExcluded;
    }
    if (gray.isEmpty()) {
        BridgeLog::error(BridgeLog::main(), LOG_HERE,
                         QStringLiteral("CorvexSDKWrapper::getOBCCorrectedMeasurements(): Error combining gray "
                                        "measurements."));
        return false;
    }
    int status = CX_SUCCESS, resultCount = 0;
    KvColorRef* result =
        KvOpticalBrightenerSpectralValuesCreate(m0.constData(), m2.constData(), m0.size(), grayPatches.size(),
                                                gray.constData(), &resultCount, grayIndices, grayIndexCount, &status);
    if (status != CX_SUCCESS || !result) {
        BridgeLog::error(BridgeLog::main(), LOG_HERE,
                         QStringLiteral("CorvexSDKWrapper::getOBCCorrectedMeasurements(): "
                                        "KvOpticalBrightenerSpectralValuesCreate() failed. Error Code: %1")
                             .arg(status));
        // An array can come along with an error status, so it is released on this path as well.
        if (result)
            KvColorArrayRelease(result, resultCount);
        return false;
    }
    QList<KvCT::Patch> made;
    KvCT::PatchVec vec(&made);
    // The order of this chain matters. The counts are compared first, so 99 results for 100
    // patches stop here. Then the chart's patches are taken over, their old measurements cleared
    // and the corrected colours set under condition 2 (M2). Clearing any later would remove the
    // corrected values again.
    const bool ok = resultCount == measurements.size() && vec.setPatches(measurements) && vec.clearMeasurements() &&
                    vec.kvSetMeasurements(2, result, resultCount);
    // Released before ok is tested, so success and failure share this one call.
    KvColorArrayRelease(result, resultCount);
    if (!ok) {
        BridgeLog::error(BridgeLog::main(), LOG_HERE,
                         QStringLiteral("CorvexSDKWrapper::getOBCCorrectedMeasurements(): Error extracting corrected "
                                        "measurements."));
        return false;
    }
    corrected = made;
    return true;
}

void PrinterColorBridge::updateProfileSettingsPreview(const ProfileSettingsInfo& settings, QImage& image, int channel)
{
    CorvexSDKWrapper* bridge = CorvexSDKWrapper::instance();
    KvCorvexImageRef preview = bridge->printPreviewImage();
    if (!preview || !bridge->printPreviewTransformCmyk() || !bridge->printPreviewTransformLab() || channel < 0 ||
        channel > 4) {
        BridgeLog::error(BridgeLog::main(), LOG_HERE,
                         QStringLiteral("Invalid parameter for CorvexSDKWrapper::updateProfileSettingsPreview()"));
        return;
    }
    const QList<BlackCoordinate>& curve = settings.blackCurve();
    // At least one element, so data() points at a real slot for an empty curve too. A negative
    // count from pointsToArrays() is passed on as 0.
    std::vector<double> k(std::size_t(std::max(1, curve.size()))), l(k.size());
    const int curveCount = std::max(0, CorvexUtilities::pointsToArrays(curve, k.data(), l.data()));

    int status = CX_SUCCESS;
    const unsigned width = KvCorvexImageGetWidth(preview, &status);
    const unsigned height = KvCorvexImageGetHeight(preview, &status);
    const unsigned samples = KvCorvexImageGetSamplesPerPixel(preview, &status);
    // A single ink needs the CMYK transform whatever the picture is; for the composite, the
    // picture's samples decide. Channel 2 of a three-sample picture takes the CMYK transform,
    // channel 0 of the same picture the Lab one.
    const bool inks = channel > 0 || samples >= 4;
    KvPrintPreviewTransformRef transform = inks ? bridge->printPreviewTransformCmyk() : bridge->printPreviewTransformLab();
    // The output has the transform's own layout: four inks of the ink preview, or the composite picture's
    // RGB, whatever the layout of the sample picture.
    const unsigned outSamples = inks ? 4u : 3u;
    const auto output = holdHandle(
        KvCorvexImageCreateAndSetup(width, height, outSamples, inks ? KV_CS_CMYK : KV_CS_RGB, 0, &status),
        KvCorvexImageRelease);
    if (status != CX_SUCCESS || !output) {
        BridgeLog::error(BridgeLog::main(), LOG_HERE,
                         QStringLiteral("Error creating CImg in CorvexSDKWrapper::updateProfileSettingsPreview(()"));
        return;
    }
    KvApplyPrintPreviewWithCorvexImage(transform, preview, output.get(), toEngineBlackType(settings.blackType()),
                                       toEngineBlackCurveType(settings.blackCurveType()), 4, settings.inkLimit(),
                                       settings.saturation(), settings.contrast(), settings.neutralizeGray(),
                                       double(settings.blackWidth()), curveCount, k.data(), l.data(), &status);
    if (status != CX_SUCCESS) {
        BridgeLog::error(BridgeLog::main(), LOG_HERE,
                         QStringLiteral("Error <%1> in KvApplyPrintPreviewCImg()").arg(status));
        return;
    }
    // pixels points into output, whose handle keeps the image until the function returns.
    const unsigned char* pixels = KvCorvexImageGetData(output.get(), &status);
    if (status != CX_SUCCESS || !pixels)
        return;
    if (channel == 0 && inks) {
        // A CMYK picture's composite: the inks as a CMYK TIFF, which the image reader shows.
        QTemporaryDir folder;
        if (!folder.isValid())
            return;
        CorvexString file(QDir(folder.path()).filePath(QStringLiteral("cmykImage.tif")));
        KvCorvexImageSaveAsTiff(output.get(), file.uniString(), &status);
        if (status != CX_SUCCESS) {
            // The engine's reason (the file and the system's cause) is read before any other call.
            BridgeLog::error(BridgeLog::main(), LOG_HERE,
                             QStringLiteral("Error <%1> in KvCorvexImageSaveAsTiff(): %2")
                                 .arg(status)
                                 .arg(QString::fromUtf8(KvLastErrorReason())));
            return;
        }
        // The file has to be read before folder goes out of scope, because QTemporaryDir then
        // deletes it. When the reader cannot load it, image keeps its old content.
        QImage loaded;
        if (loaded.load(file))
            image = loaded;
        return;
    }
    // Two cases arrive here: a single ink with four samples per pixel, or the composite with
    // three.
    QImage made(int(width), int(height), QImage::Format_ARGB32);
    for (unsigned y = 0; y < height; ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(made.scanLine(int(y)));
        // The rows are read as packed without padding: with a width of 100 and four samples, row 2
        // starts at byte 800.
        const unsigned char* row = pixels + std::size_t(y) * width * outSamples;
        for (unsigned x = 0; x < width; ++x) {
            const unsigned char* p = row + std::size_t(x) * outSamples;
            // Channel 2 reads p[1]: an ink byte of 200 gives white with alpha 55, and 0 gives
            // opaque white. Format_ARGB32 is not premultiplied, so white stays 255 at every alpha.
            line[x] = channel > 0 ? qRgba(255, 255, 255, 255 - p[channel - 1]) : qRgba(p[0], p[1], p[2], 255);
        }
    }
    image = made;
}

bool PrinterColorBridge::generateOptimizationPatchesFromProfile(const CorvexString& profilePath, int patchCount,
                                                                QList<KvCT::Patch>& patches)
{
    int status = CX_SUCCESS;
    // createUniString() hands over a string that has to be released, which the handle does on each
    // return.
    const auto profile = holdHandle(profilePath.createUniString(), KvUniStringRelease);
    KvColorRef* colors = KvOptimizedTargetCreateFromProfile(profile.get(), patchCount, &status);
    if (status != CX_SUCCESS || !colors) {
        BridgeLog::error(BridgeLog::main(), LOG_HERE,
                         QStringLiteral("CorvexSDKWrapper::generateOptimizationPatchesFromProfile(): "
                                        "KvOptimizedTargetCreateFromProfile() failed. Error=%1.")
                             .arg(status));
        if (colors)
            KvReleaseChart(colors, patchCount);
        return false;
    }
    KvCT::PatchVec vec(&patches);
    // The engine reports no count of its own here, so patchCount serves both for reading the array
    // and for releasing it.
    const bool ok = vec.kvAddTargets(colors, patchCount);
    KvReleaseChart(colors, patchCount);
    if (!ok)
        BridgeLog::error(BridgeLog::main(), LOG_HERE,
                         QStringLiteral("CorvexSDKWrapper::generateOptimizationPatchesFromProfile(): "
                                        "convertKvColorToPatchInfo() failed."));
    return ok;
}
