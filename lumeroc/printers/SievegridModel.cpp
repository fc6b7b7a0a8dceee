/*
 * Turns the reflectance spectra of a CxF resource into two charts: an sRGB preview, made once in
 * the constructor, and an output chart remade for the active printer profile. For a profile the
 * data runs from m_spectral through Lab colours to device colours, and patch i keeps its index in
 * all of these arrays. The engine's references are counted by hand, so each array is released by
 * this class. Gamut markers are worked out separately, by updateGamutWarning, and go to both
 * charts.
 */
#include "SievegridModel.h"

#include "ChartColorSpaces.h"
#include "CorvexSDKWrapper.h"
#include "CorvexString.h"
#include "Customization.h"
#include "CxfWrapper.h"
#include "Logger.h"
#include "PatchSetResources.h"
#include "ProfilesDirectory.h"
#include "SievegridChart.h"
#include "Utilities.h"

#include <QFileInfo>

#include <cerrno>
#include <cstring>

namespace {

const char* const kResource = ":/text/tintgrid24_spectral.cxf";
constexpr int kD50 = 1;
constexpr int kAbsoluteColorimetric = 3;
constexpr double kDarkLimit = 35.0;

void logError(const QMessageLogContext& where, const QString& message)
{
    Logger::instance(Customization::instance()->loggerFileName())
        ->error(where, message);
}

// The vector must own one reference to each colour in it. Clearing it afterwards makes a second
// call harmless, and an empty vector passes straight through.
void releaseColors(QVector<KvColorRef>& colors)
{
    for (KvColorRef c : colors)
        KvColorRelease(c);
    colors.clear();
}

// The chart colour-space index of an engine colour-space code; -1 for others.
int colorSpaceIndexOf(int engineCode)
{
    // For example, code 9 gives index 1, while code 7 falls to the default and gives -1, on which
    // setActiveProfile refuses the profile.
    switch (engineCode) {
    case 5: return 0;
    case 9: return 1;
    case 13: return 2;
    case 14: return 3;
    case 15: return 4;
    case 16: return 5;
    default: return -1;
    }
}

} // namespace

// The order matters: loadSpectra fills m_spectral, which makePreviewColors then walks. A failure
// in either is only logged, so the object still exists. With no spectra, setActiveProfile later
// refuses in initLabPatchesWithProfile.
SievegridModel::SievegridModel()
    : m_previewChart(std::make_unique<SievegridChart>()), m_outputChart(std::make_unique<SievegridChart>())
{
    loadSpectra();
    makePreviewColors();
    // Only colours that were computed reach the engine: a preview that could not be converted
    // whole has no chart.
    if (!m_preview.isEmpty() && m_preview.size() == m_spectral.size())
        m_previewChart->createGenerator(m_preview.constData(), m_preview.size());
}

SievegridModel::~SievegridModel()
{
    // The charts go first, because their generators were given the arrays of the colours released
    // below.
    m_previewChart.reset();
    m_outputChart.reset();
    releaseColors(m_preview);
    releaseActive();
    if (m_stream)
        CxfWrapper::instance()->closeCxfStream(m_stream);
    releaseColors(m_spectral);
}

// Leaves m_spectral either whole or empty. The stream stays open in m_stream after the read and is
// closed in the destructor.
void SievegridModel::loadSpectra()
{
    // Must come before the open: a ":/" path resolves only once its Qt resource is registered.
    initPatchSetResources();
    m_stream = CxfWrapper::instance()->openCxfFileStream(QString::fromLatin1(kResource));
    if (!m_stream) {
        logError(LOG_HERE, QStringLiteral("Error opening Sievegrid Color Chart resource: %1").arg(QLatin1String(kResource)));
        return;
    }
    releaseColors(m_spectral);
    if (!CxfWrapper::instance()->readMeasurementColors(m_stream, m_spectral)) {
        logError(LOG_HERE, QStringLiteral("Error reading Sievegrid Color Chart resource: %1").arg(QLatin1String(kResource)));
        // A read that broke off may have left some colours in the vector. They are dropped so that
        // later code never takes part of a target for the whole.
        releaseColors(m_spectral);
    }
}

// Stops at the first colour that fails, which leaves m_preview shorter than m_spectral. With 24
// spectra and a failure at the eleventh, 10 colours remain, the sizes differ, and the constructor
// makes no preview chart.
void SievegridModel::makePreviewColors()
{
    int status = 0;
    KvColorSpaceDefinitionRef srgb = KvCreate_sRGB_ColorSpaceDefinition(&status);
    if (status != CX_SUCCESS || !srgb) {
        logError(LOG_HERE, QStringLiteral("sRGB convert failed."));
        return;
    }
    for (KvColorRef spectrum : m_spectral) {
        KvColorRef rgb = KvConvertColorWithColorSpaceDefinition(spectrum, srgb, &status);
        if (status != CX_SUCCESS || !rgb) {
            logError(LOG_HERE, QStringLiteral("sRGB convert failed."));
            if (rgb)
                KvColorRelease(rgb);
            // Leaves the loop and not the method, so that the colour space definition is still
            // released below.
            break;
        }
        m_preview.append(rgb);
    }
    KvColorSpaceDefinitionRelease(srgb);
}

// Can be called with nothing active, since each part is tested or may be empty. The path and
// colour space fields keep their values here; setActiveProfile overwrites them right after its
// call.
void SievegridModel::releaseActive()
{
    if (m_lab) {
        // Needs the count that belongs to this array, which is why m_patchCount is set to zero
        // only at the end.
        KvReleaseChart(m_lab, m_patchCount);
        m_lab = nullptr;
    }
    releaseColors(m_output);
    if (m_profile) {
        KvProfileRelease(m_profile);
        m_profile = nullptr;
    }
    m_patchCount = 0;
}

// Works in two stages: it builds the profile, Lab and device colours in local variables, then
// swaps them into the members. Each return before the swap releases what was made so far and
// leaves the members untouched.
bool SievegridModel::setActiveProfile(const QString& path)
{
    const QString where = QStringLiteral("SievegridModel::setActiveProfile()");
    if (path.isEmpty()) {
        logError(LOG_HERE, QStringLiteral("%1: Empty profilePath.").arg(where));
        return false;
    }
    if (!QFileInfo(path).isFile()) {
        logError(LOG_HERE, QStringLiteral("%1: Profile '%2' does not exist.").arg(where, path));
        return false;
    }
    // Everything is made for the new profile first; only a profile that gives a whole proof
    // replaces the active one.
    int status = 0;
    KvUniStringRef file = CorvexString(path).createUniString();
    KvProfileRef profile = KvProfileFromPathCreate(file, &status);
    KvUniStringRelease(file);
    if (status != CX_SUCCESS || !profile) {
        logError(LOG_HERE, QStringLiteral("%1: Could not get profile from '%2'.").arg(where, path));
        return false;
    }
    const int engineSpace = KvProfileGetColorSpace(profile, &status);
    if (status != CX_SUCCESS) {
        logError(LOG_HERE, QStringLiteral("%1: Could not get color space from profile '%2'.").arg(where, path));
        KvProfileRelease(profile);
        return false;
    }
    const int index = colorSpaceIndexOf(engineSpace);
    if (index < 0) {
        logError(LOG_HERE, QStringLiteral("%1: Profile '%2' is for undefined color space %3.").arg(where, path).arg(engineSpace));
        KvProfileRelease(profile);
        return false;
    }
    // Starts as null because initLabPatchesWithProfile does not set it on its early returns, and
    // the cleanup below tests it.
    KvColorRef* lab = nullptr;
    QVector<KvColorRef> output;
    const int count = m_spectral.size();
    // The device colours are made only if the Lab array exists. If the second call fails, lab is
    // set and output may hold the colours made before the failure, so both are released here.
    if (!initLabPatchesWithProfile(profile, lab) || !createChartFromSpectralWithProfile(path, lab, count, output)) {
        if (lab)
            KvReleaseChart(lab, count);
        releaseColors(output);
        KvProfileRelease(profile);
        return false;
    }

    // From here on nothing returns false. The old colours must be released before the members that
    // refer to them are overwritten.
    releaseActive();
    m_profile = profile;
    // The canonical path is absolute with links resolved, so a later save finds the profile even
    // if the working directory has changed.
    m_profilePath = QFileInfo(path).canonicalFilePath();
    m_engineColorSpace = engineSpace;
    m_colorSpaceIndex = index;
    m_lab = lab;
    m_patchCount = count;
    // Ownership of the references passes to the member. The local vector holds bare references and
    // releases none of them when it goes out of scope.
    m_output = output;
    // A directly connected slot runs at this point, when the profile fields are already new but
    // the gamut checker and the output chart have not yet been updated.
    emit sgAnimateUpdate(StepTintgrid);
    // This does not recompute the markers. The caller has to run updateGamutWarning after a change
    // of profile.
    m_gamutChecker.setProfile(path);
    if (!m_output.isEmpty())
        m_outputChart->createGenerator(m_output.constData(), m_output.size());
    else
        m_outputChart->clearGenerator();
    return true;
}

// On success lab is an array of m_spectral.size() colours, which the caller must free with
// KvReleaseChart and that same count.
bool SievegridModel::initLabPatchesWithProfile(KvProfileRef profile, KvColorRef*& lab)
{
    const QString where = QStringLiteral("SievegridModel::initLabPatchesWithProfile()");
    int status = 0;
    KvIlluminantRef d50 = KvIlluminantCreateForStandard(kD50, &status);
    if (status != CX_SUCCESS || !d50) {
        logError(LOG_HERE, QStringLiteral("%1: Error %2 creating D50 illuminant.").arg(where).arg(status));
        return false;
    }
    // A profile without a chromatic adaptation tag has its media white in D50 already: none applies.
    double adaptation[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    KvProfileGetChromaticAdaptation(profile, adaptation, &status);
    if (status == CX_ICC_MISS_TAG) {
        // The buffer was handed to the call that reported the missing tag, so it is set to the
        // identity again and not assumed unchanged.
        const double identity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
        std::copy(identity, identity + 9, adaptation);
    } else if (status != CX_SUCCESS) {
        logError(LOG_HERE, QStringLiteral("getProfileChromaticAdaptation(): Error %1.").arg(status));
        KvIlluminantRelease(d50);
        return false;
    }
    if (m_spectral.isEmpty()) {
        KvIlluminantRelease(d50);
        logError(LOG_HERE, QStringLiteral("%1: Error %2 converting spectral data to L*a*b* colors.").arg(where).arg(CX_BAD_PARAMETER));
        return false;
    }
    lab = KvConvertSpectralToLabWithChromaticAdaption(m_spectral.constData(), m_spectral.size(), d50, adaptation,
                                                      &status);
    KvIlluminantRelease(d50);
    if (status != CX_SUCCESS || !lab) {
        logError(LOG_HERE, QStringLiteral("%1: Error %2 converting spectral data to L*a*b* colors.").arg(where).arg(status));
        lab = nullptr;
        return false;
    }
    return true;
}

// Appends one device colour for each Lab colour, in order, so output[i] belongs to lab[i]. On
// failure the colours appended so far stay in output for the caller to release.
bool SievegridModel::createChartFromSpectralWithProfile(const QString& profilePath, KvColorRef* lab, int count,
                                                        QVector<KvColorRef>& output)
{
    const QString where = QStringLiteral("createChartFromSpectralWithProfile()");
    int status = 0;
    KvUniStringRef labProfile = CorvexString(ProfilesDirectory::instance()->labProfilePath()).createUniString();
    KvUniStringRef printer = CorvexString(profilePath).createUniString();
    KvTransformRef transform =
        KvTransformCreateHandleFromTwoProfiles(labProfile, printer, kAbsoluteColorimetric, &status);
    KvUniStringRelease(labProfile);
    KvUniStringRelease(printer);
    if (status != CX_SUCCESS || !transform) {
        logError(LOG_HERE, QStringLiteral("%1: Error %2 creating transform object.").arg(where).arg(status));
        return false;
    }
    for (int i = 0; i < count; ++i) {
        KvColorRef device = KvTransformDoTransform(transform, lab[i], &status);
        if (status != CX_SUCCESS || !device) {
            logError(LOG_HERE, QStringLiteral("%1: Error %2 transforming L*a*b* color to output colorspace.").arg(where).arg(status));
            if (device)
                KvColorRelease(device);
            KvTransformRelease(transform);
            return false;
        }
        output.append(device);
    }
    KvTransformRelease(transform);
    return true;
}

QPixmap SievegridModel::chartPixmap(int width, int height)
{
    const int paperWidth = int(m_previewChart->printablePaperWidth());
    const int paperHeight = int(m_previewChart->printablePaperHeight());
    // The paper sizes were cut to whole numbers, so a size below 1 counts as no paper and gives a
    // null pixmap.
    if (paperWidth <= 0 || paperHeight <= 0 || width <= 0 || height <= 0)
        return QPixmap();
    const QSize size = Utilities::fitSize(width, height, paperWidth, paperHeight);
    return m_previewChart->pagePixmap(size.width(), size.height());
}

QPixmap SievegridModel::currentChartPixmap()
{
    return m_previewChart->currentPagePixmap();
}

int SievegridModel::markerOf(int patch) const
{
    if (!m_lab || patch < 0 || patch >= m_patchCount)
        return 0;
    // Only a definite out-of-gamut answer marks a patch; any other answer of the checker counts as
    // unmarked.
    if (m_gamutChecker.isOutOfGamut(m_lab[patch]) != GamutChecker::Answer::OutOfGamut)
        return 0;
    double lab[3] = {0, 0, 0};
    int status = 0;
    KvColorGetCoordinates(m_lab[patch], lab, &status);
    // If the lightness cannot be read the patch still gets a marker, the one for dark patches.
    if (status != CX_SUCCESS)
        lab[0] = 0;
    // The limit itself counts as dark: L* 35 gives 2, and L* 35.5 gives 1.
    return lab[0] > kDarkLimit ? 1 : 2;
}

int SievegridModel::updateGamutWarning(bool show)
{
    if (!m_profile)
        return -1;
    QVector<int> markers;
    int marked = 0;
    if (show) {
        // Unmarked patches are appended as 0 too, so that position i stays patch i. Markers 0, 2,
        // 1 make the result 2. With show false the list stays empty and the result is 0.
        for (int i = 0; i < m_patchCount; ++i) {
            const int marker = markerOf(i);
            markers.append(marker);
            if (marker != 0)
                ++marked;
        }
    }
    m_previewChart->setGamutWarning(markers);
    m_outputChart->setGamutWarning(markers);
    return marked;
}

// Writes the image first and then embeds the profile into that file. A refusal at the second step
// leaves the written file on disk, so a caller that does not want it must remove it.
bool SievegridModel::saveChartImage(const QString& path, int type, QString* reason)
{
    const auto refuse = [reason](const QString& why) {
        if (reason)
            *reason = why;
        return false;
    };
    if (m_outputChart->saveTestChart(path, type) < 1)
        return refuse(m_outputChart->saveError());
    // The profile is embedded from its file and not from m_profile, so the file must still be
    // there, perhaps long after it was activated.
    if (!QFileInfo(m_profilePath).isFile()) {
        const QString why = QFileInfo::exists(m_profilePath)
            ? QStringLiteral("%1: not a file").arg(m_profilePath)
            : QStringLiteral("%1: %2").arg(m_profilePath, QString::fromLocal8Bit(std::strerror(ENOENT)));
        logError(LOG_HERE, QStringLiteral("No profile to embed into %1: %2").arg(path, why));
        return refuse(why);
    }
    int status = 0;
    KvUniStringRef image = CorvexString(path).createUniString();
    KvUniStringRef profile = CorvexString(m_profilePath).createUniString();
    // The image is both source and target: the profile goes into the file just written.
    KvImageEmbedProfile(image, profile, image, &status);
    // The engine's reason belongs to this thread's last failed call: taken before any other call.
    const QString why = status != CX_SUCCESS ? QString::fromUtf8(KvLastErrorReason()) : QString();
    KvUniStringRelease(image);
    KvUniStringRelease(profile);
    if (status != CX_SUCCESS) {
        logError(LOG_HERE, QStringLiteral("Failed to embed the profile: %1 into %2. Error Code: %3: %4")
                     .arg(m_profilePath, path)
                     .arg(status)
                     .arg(why));
        return refuse(why);
    }
    return true;
}

bool SievegridModel::printTestChart(const QString& path, PageBoxes::Notes& notes)
{
    const QString where = QStringLiteral("SievegridModel::printTestChart()");
    if (!m_profile) {
        logError(LOG_HERE, QStringLiteral("%1: No active profile.").arg(where));
        return false;
    }
    int status = 0;
    // The chart's print takes the engine's own code, not the index kept in m_colorSpaceIndex.
    const int code = KvProfileGetColorSpace(m_profile, &status);
    if (status != CX_SUCCESS) {
        logError(LOG_HERE, QStringLiteral("%1: Error getting profile color space.").arg(where));
        return false;
    }
    return m_outputChart->print(path, code, notes);
}

QString SievegridModel::profileColorSpaceName() const
{
    if (!m_profile)
        return QString();
    int status = 0;
    const int code = KvProfileGetColorSpace(m_profile, &status);
    if (status != CX_SUCCESS)
        return QString();
    return CorvexSDKWrapper::colorSpaceName(code);
}

bool SievegridModel::labOf(int patch, double lab[3]) const
{
    if (!m_lab || patch < 0 || patch >= m_patchCount)
        return false;
    int status = 0;
    KvColorGetCoordinates(m_lab[patch], lab, &status);
    return status == CX_SUCCESS;
}

QVector<double> SievegridModel::outputOf(int patch) const
{
    QVector<double> values;
    if (patch < 0 || patch >= m_output.size())
        return values;
    int status = 0;
    double v[16] = {0};
    const int channels = KvColorGetNumberOfCoordinates(m_output[patch], &status);
    // The count is checked before the coordinates are fetched, because v has room for 16. Four
    // channels give four values; 17 give an empty list.
    if (status != CX_SUCCESS || channels < 1 || channels > 16)
        return values;
    KvColorGetCoordinates(m_output[patch], v, &status);
    for (int i = 0; i < channels; ++i)
        values.append(v[i]);
    return values;
}
