/*
 * Builds ICC profiles from a simple ink model, writes them to a temporary folder and points the
 * program's profile lookup there until the process ends. Little CMS fills the printer tables by
 * calling one callback per direction at the grid nodes. Separately, a recorder listens to log
 * stream 0 while it lives. Folder setting and logger are process-wide, so the destructors restore
 * the one and detach from the other.
 */
#include "ColorToolsTestSupport.h"

#include "ColorToolsLogger.h"
#include "LogStream.h"
#include "ProfilesDirectory.h"

#include <QDir>

#include <lcms2.h>

#include <algorithm>
#include <cmath>

namespace colortoolstest {

namespace {

// Subtractive model of n inks: RGB = (1 - C) (1 - K) ..., extra inks darken all channels a little.
struct InkModel {
    // Holds the direction its callback needs: sRGB to Lab for inksToLab, Lab to sRGB for
    // labToInks.
    cmsHTRANSFORM srgbToLab;
    int inks;
};

int inksToLab(const cmsUInt16Number in[], cmsUInt16Number out[], void* cargo)
{
    const InkModel* model = static_cast<InkModel*>(cargo);
    double extra = 1.0;
    // Each extra ink at full coverage keeps 80 % of the light, so four give 0.8^4 = 0.41.
    for (int i = 4; i < model->inks; ++i)
        extra *= 1.0 - 0.2 * in[i] / 65535.0;
    double rgb[3];
    for (int c = 0; c < 3; ++c)
        rgb[c] = (1.0 - in[c] / 65535.0) * (1.0 - in[3] / 65535.0) * extra;
    double lab[3];
    cmsDoTransform(model->srgbToLab, rgb, lab, 1);
    cmsCIELab l{lab[0], lab[1], lab[2]};
    cmsFloat2LabEncoded(out, &l);
    return 1;
}

int labToInks(const cmsUInt16Number in[], cmsUInt16Number out[], void* cargo)
{
    const InkModel* model = static_cast<InkModel*>(cargo);
    cmsCIELab l;
    cmsLabEncoded2Float(&l, in);
    double lab[3] = {l.L, l.a, l.b};
    double rgb[3];
    cmsDoTransform(model->srgbToLab, lab, rgb, 1);
    // Lab nodes outside sRGB give values below 0 or above 1 that would not fit 16 bits: 1.2 is
    // clamped to 1.0, so no ink; 0.25 becomes 49151.
    for (int c = 0; c < 3; ++c)
        out[c] = cmsUInt16Number(std::lround((1.0 - std::min(1.0, std::max(0.0, rgb[c]))) * 65535.0));
    // Black and extra inks stay at zero, so the backward tables print with C, M and Y alone.
    for (int c = 3; c < model->inks; ++c)
        out[c] = 0;
    return 1;
}

// Takes ownership of the profile: it is closed even when saving fails, as EXPECT_TRUE does not
// leave the function.
void save(cmsHPROFILE profile, const QString& path)
{
    EXPECT_TRUE(cmsSaveProfileToFile(profile, path.toUtf8().constData())) << path.toStdString();
    cmsCloseProfile(profile);
}

cmsColorSpaceSignature inkSpace(int inks)
{
    switch (inks) {
    case 5: return cmsSig5colorData;
    case 6: return cmsSig6colorData;
    case 7: return cmsSig7colorData;
    case 8: return cmsSig8colorData;
    default: return cmsSigCmykData;
    }
}

void savePrinterProfile(int inks, const QString& path)
{
    cmsHPROFILE srgb = cmsCreate_sRGBProfile();
    cmsHPROFILE lab = cmsCreateLab4Profile(nullptr);
    InkModel forward{cmsCreateTransform(srgb, TYPE_RGB_DBL, lab, TYPE_Lab_DBL, INTENT_RELATIVE_COLORIMETRIC,
                                        cmsFLAGS_NOCACHE),
                     inks};
    InkModel backward{cmsCreateTransform(lab, TYPE_Lab_DBL, srgb, TYPE_RGB_DBL, INTENT_RELATIVE_COLORIMETRIC,
                                         cmsFLAGS_NOCACHE),
                      inks};
    cmsHPROFILE printer = cmsCreateProfilePlaceholder(nullptr);
    cmsSetProfileVersion(printer, 2.1);
    cmsSetDeviceClass(printer, cmsSigOutputClass);
    cmsSetColorSpace(printer, inkSpace(inks));
    cmsSetPCS(printer, cmsSigLabData);
    cmsWriteTag(printer, cmsSigMediaWhitePointTag, cmsD50_XYZ());
    // Nodes grow as grid^inks: 9^4 and 3^8 are both 6561, while 9 steps for 8 inks would need 43
    // million.
    const int grid = inks > 4 ? 3 : 9;
    for (cmsTagSignature tag : {cmsSigAToB0Tag, cmsSigAToB1Tag, cmsSigAToB2Tag}) {
        cmsPipeline* a2b = cmsPipelineAlloc(nullptr, inks, 3);
        cmsStage* stage = cmsStageAllocCLut16bit(nullptr, grid, inks, 3, nullptr);
        cmsStageSampleCLut16bit(stage, inksToLab, &forward, 0);
        cmsPipelineInsertStage(a2b, cmsAT_END, stage);
        cmsWriteTag(printer, tag, a2b);
        // The profile keeps its own copy, and the pipeline owns the inserted stage, so this call
        // frees both.
        cmsPipelineFree(a2b);
    }
    for (cmsTagSignature tag : {cmsSigBToA0Tag, cmsSigBToA1Tag, cmsSigBToA2Tag}) {
        cmsPipeline* b2a = cmsPipelineAlloc(nullptr, 3, inks);
        cmsStage* stage = cmsStageAllocCLut16bit(nullptr, 17, 3, inks, nullptr);
        cmsStageSampleCLut16bit(stage, labToInks, &backward, 0);
        cmsPipelineInsertStage(b2a, cmsAT_END, stage);
        cmsWriteTag(printer, tag, b2a);
        cmsPipelineFree(b2a);
    }
    save(printer, path);
    cmsDeleteTransform(forward.srgbToLab);
    cmsDeleteTransform(backward.srgbToLab);
    cmsCloseProfile(srgb);
    cmsCloseProfile(lab);
}

} // namespace

const ReferenceProfiles& referenceProfiles()
{
    // Built on the first call, so tests also call this just to switch the folder.
    static ReferenceProfiles profiles;
    return profiles;
}

ReferenceProfiles::ReferenceProfiles()
{
    EXPECT_TRUE(m_dir.isValid());
    save(cmsCreateLab4Profile(nullptr), path("Lab-Profile.icm"));
    save(cmsCreateXYZProfile(), path("XYZ-Profile.icc"));
    save(cmsCreate_sRGBProfile(), path("sRGB-Profile.icc"));
    savePrinterProfile(4, path("CMYK-Profile.icc"));
    for (int extra = 1; extra <= 4; ++extra)
        savePrinterProfile(4 + extra, path(QString("CMYK_%1-Profile.icc").arg(extra)));
    m_previous = ProfilesDirectory::instance()->programProfilesFolder();
    ProfilesDirectory::instance()->setProgramProfilesFolder(m_dir.path());
}

ReferenceProfiles::~ReferenceProfiles()
{
    // Runs before m_dir is destroyed and deletes its files, so the lookup has left the folder by
    // then.
    ProfilesDirectory::instance()->setProgramProfilesFolder(m_previous);
}

QString ReferenceProfiles::path(const QString& name) const
{
    return QDir(m_dir.path()).filePath(name);
}

LogRecorder::LogRecorder()
{
    KvCT::ColorToolsLogger* logger = KvCT::ColorToolsLogger::setUp();
    // The logger can exist without streams, as after the removeAllStreams() that ends
    // ColorToolsLoggerTest; stream 0 is put back so recording does not depend on test order.
    if (logger && !KvCT::ColorToolsLogger::stream(0))
        logger->addStream(0, "ColorTools");
    if (LogStream* stream = KvCT::ColorToolsLogger::stream(0))
        stream->addObserver(this);
}

LogRecorder::~LogRecorder()
{
    // Looked up anew, since the stream may be gone by now; a recorder left attached would be
    // called after its death.
    if (LogStream* stream = KvCT::ColorToolsLogger::stream(0))
        stream->removeObserver(this);
}

bool LogRecorder::contains(const QString& text) const
{
    return count(text) > 0;
}

// Counts matching lines, not occurrences: a line holding the text twice adds 1.
int LogRecorder::count(const QString& text) const
{
    return int(std::count_if(m_lines.begin(), m_lines.end(), [&](const QString& line) { return line.contains(text); }));
}

} // namespace colortoolstest
