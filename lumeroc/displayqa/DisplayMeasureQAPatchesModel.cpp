/*
 * Walks a private copy of the QA reference patches, stores one reading per patch and converts the
 * finished set to D50 Lab. onPageShown() has to run first, since it fills the list and zeroes the
 * counters; then currentPatchColor() gives the colour at the current index and
 * processMeasurement() stores a reading and steps on. The last reading triggers finish(), which
 * takes luminance and adaptation from the active profile and hands the converted list to the
 * shared record. processMeasurement() returns false at the end whether or not that worked, so the
 * caller has to ask failed().
 */
#include "DisplayMeasureQAPatchesModel.h"

#include "DisplayPacing.h"
#include "DisplayQAReferenceInfo.h"

#include "ColorValue.h"
#include "Customization.h"
#include "DeviceSettings.h"
#include "CorvexSDKWrapper.h"
#include "DisplayLog.h"
#include "LabColorValue.h"
#include "Logger.h"
#include "MeasuredColorValue.h"
#include "RgbColorValue.h"
#include "XYZColorValue.h"

#include "Corvex.h"

#include <QColor>

#include <cmath>

namespace {

void logError(const QMessageLogContext& where, const QString& message)
{
    displayLog()->error(where, message);
}

double labF(double t)
{
    // The cube root and the straight line meet at e: both give about 0.2069 there. Below it the
    // line avoids the cube root's endless slope near black, and t = 0 gives 16/116, which makes L
    // exactly 0.
    const double e = 216.0 / 24389.0, k = 24389.0 / 27.0;
    return t > e ? std::cbrt(t) : (k * t + 16) / 116;
}

} // namespace

DisplayMeasureQAPatchesModel::DisplayMeasureQAPatchesModel(DisplayQAReferenceInfo* reference)
    : m_reference(reference)
{
}

void DisplayMeasureQAPatchesModel::reset()
{
    m_patches.clear();
    m_estimatedTimeMs = 0;
    m_patchCount = 0;
    m_measuredCount = 0;
    m_currentIndex = 0;
    m_failure.clear();
}

void DisplayMeasureQAPatchesModel::onPageShown()
{
    reset();
    // A new check starts: the previous result no longer counts.
    m_reference->measuredPatches.clear();
    for (const KvCT::Patch& reference : qAsConst(m_reference->referencePatches)) {
        KvCT::Patch patch(reference);
        // Readings carried by the reference are dropped from the copy, so finish() converts only
        // what this run measured.
        patch.clearMeasuredColors();
        m_patches << patch;
    }
    m_patchCount = m_patches.size();
    m_estimatedTimeMs = int(DeviceSettings::instance()->displayMeasureTimeEstimate(m_patchCount));
}

int DisplayMeasureQAPatchesModel::displayIndex() const
{
    return m_reference->displayId;
}

QColor DisplayMeasureQAPatchesModel::currentPatchColor() const
{
    if (m_currentIndex < 0 || m_currentIndex >= m_patches.size()) {
        logError(LOG_HERE, QStringLiteral("Not enough patches in the list or the index is wrong."));
        return Qt::black;
    }
    // The target comes back as a base pointer, so the cast has to confirm that it really is an RGB
    // value before toQColor() is used.
    KvCT::ColorValue* target = nullptr;
    KvCT::RgbColorValue* rgb = nullptr;
    if (!m_patches[m_currentIndex].targetColorValue(KV_CS_RGB, target) || !target
        || !(rgb = dynamic_cast<KvCT::RgbColorValue*>(target))) {
        logError(LOG_HERE, QStringLiteral("There is no next RGB patch available to display on screen."));
        return Qt::black;
    }
    return rgb->toQColor();
}

bool DisplayMeasureQAPatchesModel::processMeasurement(const KvCT::MeasuredColorValue& reading)
{
    if (m_currentIndex < 0 || m_currentIndex >= m_patches.size())
        return false;
    // A heap copy is stored because the page's reading is a local that dies when its handler
    // returns.
    m_patches[m_currentIndex].insertMeasuredColor(new KvCT::MeasuredColorValue(reading));
    // The index stays on the last patch here. The result of finish() is not passed on; its failure
    // text is what failed() reports.
    if (m_currentIndex + 1 >= m_patches.size()) {
        finish();
        return false;
    }
    ++m_currentIndex;
    ++m_measuredCount;
    const float left = 1.0f - float(m_measuredCount) / float(m_patchCount);
    // With 10 patches and an estimate of 200000 ms, 5 readings leave 100000 ms: 1.67 is cut to 1,
    // plus 1 shows 2 minutes. After 8 readings 40000 ms remain, which gives 1 and so the "less
    // than" text.
    const int minutes = int(m_estimatedTimeMs * left / 60000.0) + 1;
    emit sgStatusMessage(minutes > 1 ? tr("Approximately %1 minutes remaining...").arg(minutes)
                                     : tr("Less than 1 minute remaining..."));
    return true;
}

void DisplayMeasureQAPatchesModel::notifyMeasurementsDone(bool success)
{
    emit sgMeasurementsDone(success);
}

bool DisplayMeasureQAPatchesModel::toDisplayD50Lab(const double xyz[3], const QList<double>& luminanceXYZ,
                                                   const QList<double>& adaptation, double lab[3])
{
    // Written as !(Y > 0) so that NaN is refused together with zero and negative values; Y is the
    // divisor below.
    if (luminanceXYZ.size() != 3 || adaptation.size() != 9 || !(luminanceXYZ[1] > 0))
        return false;
    double relative[3];
    for (int i = 0; i < 3; ++i) {
        if (!std::isfinite(xyz[i]))
            return false;
        // All three components are divided by the same Y, which keeps their ratios: at a white of
        // 200 cd/m², a Y of 100 becomes 0.5.
        relative[i] = xyz[i] / luminanceXYZ[1];
    }
    double pcs[3];
    for (int r = 0; r < 3; ++r)
        pcs[r] = adaptation[3 * r] * relative[0] + adaptation[3 * r + 1] * relative[1]
                 + adaptation[3 * r + 2] * relative[2];
    const double d50[3] = {0.9642, 1.0, 0.8249};
    const double fx = labF(pcs[0] / d50[0]), fy = labF(pcs[1] / d50[1]), fz = labF(pcs[2] / d50[2]);
    // An adapted Y of 0.5 gives fy = 0.7937 and L = 76.07.
    lab[0] = 116 * fy - 16;
    lab[1] = 500 * (fx - fy);
    lab[2] = 200 * (fy - fz);
    // The matrix entries are not tested on entry, so a NaN or infinity coming from them is caught
    // here.
    return std::isfinite(lab[0]) && std::isfinite(lab[1]) && std::isfinite(lab[2]);
}

// Converts every reading to D50 Lab; the record takes the patches only when all converted.
bool DisplayMeasureQAPatchesModel::finish()
{
    // The display's luminance and chromatic adaptation, as its profile records them.
    const QString& profile = m_reference->activeProfilePath;
    QList<double> luminance, adaptation;
    if (!CorvexSDKWrapper::instance()->getProfileLuminanceXYZ(profile, luminance)) {
        m_failure = tr("Failed to read the Luminance tag from the display profile - %1.").arg(profile);
        return false;
    }
    if (!CorvexSDKWrapper::instance()->getChromaticAdaptationMatrix(profile, adaptation)) {
        m_failure = tr("Failed to read the chromatic adaptation matrix from the display profile - %1.").arg(profile);
        return false;
    }
    // Both go into the record before the conversion, so they are replaced even if a patch fails
    // below.
    m_reference->luminanceXYZ = luminance;
    m_reference->chromaticAdaptationMatrix = adaptation;

    QList<KvCT::Patch> patches = m_patches;
    QString dump = QStringLiteral("----------Measured lab values------------------- \n");
    for (int i = 0; i < patches.size(); ++i) {
        KvCT::MeasuredColorValue* reading = nullptr;
        // The 5 has to match the value the page builds its readings with, or no reading is found.
        if (!patches[i].measuredColor(5, reading) || !reading) {
            m_failure = tr("Failed to get emissive measured colors from display measured patches");
            logError(LOG_HERE, m_failure);
            return false;
        }
        KvCT::ColorValue* value = nullptr;
        KvCT::XYZColorValue* xyz = nullptr;
        if (!reading->colorValue(KV_CS_XYZ, value) || !value || !value->asXYZ(xyz) || !xyz) {
            m_failure = tr("Neither spectrals nor XYZ data available");
            logError(LOG_HERE, m_failure);
            return false;
        }
        const double in[3] = {xyz->X(), xyz->Y(), xyz->Z()};
        double lab[3];
        if (!toDisplayD50Lab(in, luminance, adaptation, lab)) {
            m_failure = tr("Failed to convert xyz to Lab");
            logError(LOG_HERE, m_failure);
            return false;
        }
        reading->removeColorValue(KV_CS_LAB);
        // Only the stored L is capped. A patch whose adapted Y is 1.02 works out at L = 100.77 and
        // is stored as 100, while the log line keeps 100.77.
        reading->addColorValue(new KvCT::LabColorValue(std::min(lab[0], 100.0), lab[1], lab[2]));
        dump += QStringLiteral("%0\t%1\t%2\t%3\n").arg(i).arg(lab[0]).arg(lab[1]).arg(lab[2]);
    }
    m_reference->measuredPatches = patches;
    displayLogInfo(dump);
    return true;
}
