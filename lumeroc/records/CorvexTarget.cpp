/*
 * Hands a display profiling run its colours in two rounds and builds the patches of a uniformity
 * run. nextList() needs an object from setProfileObject() and uses m_round both as the engine's
 * list index and as the end-of-run test; getUniformityPatches() uses neither. Colour arrays from
 * the engine are released here on success and on failure.
 */
#include "CorvexTarget.h"

#include "Logger.h"
#include "PatchVec.h"
#include "RgbColorValue.h"

#include "CorvexDisplayMatching.h"

#include "Customization.h"

#include <algorithm>

namespace {

void logTargetError(const QMessageLogContext& where, const QString& message)
{
    Logger::instance(Customization::instance()->displayLoggerFileName())
        ->error(where, message);
}

} // namespace

CorvexTarget::~CorvexTarget() = default;

void CorvexTarget::setProfileObject(KvDisplayProfileObjectRef object)
{
    // Setting the same object again keeps the round, so a run under way is not restarted. Passing
    // null counts as a change.
    if (object != m_profileObject)
        m_round = 0;
    m_profileObject = object;
}

void CorvexTarget::restart()
{
    m_round = 0;
}

bool CorvexTarget::nextList(PatchList_t& patches)
{
    if (!m_profileObject) {
        logTargetError(LOG_HERE, QStringLiteral("Must setProfileObject(KvDisplayProfileObjectRef) first."));
        return false;
    }
    if (m_round > 1)
        return false;   // both lists shown: the run has no more
    int count = -1;
    int status = -1;
    KvColorRef* colors = KvDisplayProfileObjectGetTargetPreview(m_profileObject, &count, m_round, &status);
    if (count < 0 || status != CX_SUCCESS) {
        // count may still be -1 here, so it is raised to 0 for the release.
        KvColorArrayRelease(colors, std::max(count, 0));
        logTargetError(LOG_HERE, QStringLiteral("KvDisplayProfileObjectGetNextTarget failed. Error Code: %1.").arg(status));
        return false;
    }
    // The engine reported success but gave no list: nothing is logged and m_round stays, so the
    // next call asks for the same round.
    if (!colors)
        return false;
    // Counted before the append, so a round whose append fails is not asked for again. Rounds 0
    // and 1 are served; at 2 the check above ends the run.
    ++m_round;
    const bool added = KvCT::PatchVec(&patches).kvAddTargets(colors, count);
    KvColorArrayRelease(colors, count);
    if (!added)
        logTargetError(LOG_HERE, QStringLiteral("Failed append display target"));
    return added;
}

bool CorvexTarget::getUniformityPatches(PatchList_t& patches)
{
    // Cleared before the engine is asked, so a failure leaves no patches of an earlier run.
    patches.clear();
    int count = 0;
    int status = -1;
    // Fifteen targets: white, the full channels, black and ten greys.
    KvColorRef* colors = KvDisplayUniformityGetPrimaryTarget(15, KV_CS_RGB, &count, &status);
    if (status != CX_SUCCESS || !colors || count <= 0) {
        KvColorArrayRelease(colors, std::max(count, 0));
        return false;
    }
    for (int i = 0; i < count; ++i) {
        int s = CX_SUCCESS;
        double rgb[3] = {0, 0, 0};
        if (KvColorGetNumberOfCoordinates(colors[i], &s) == 3 && s == CX_SUCCESS)
            KvColorGetCoordinates(colors[i], rgb, &s);
        KvCT::Patch patch;
        patch.addTargetColor(new KvCT::RgbColorValue(QVector<double>{rgb[0], rgb[1], rgb[2]}));
        patches.append(patch);
    }
    KvColorArrayRelease(colors, count);
    return true;
}
