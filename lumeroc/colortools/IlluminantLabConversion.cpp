/*
 * Keeps the engine objects for repeated conversions to D50 Lab and adapts one colour at a time
 * with them. The constructor acquires both or neither, adapt() borrows them on each call, and the
 * destructor gives them back. ready() has to be true before adapt() is called, which passes both
 * on untested.
 */
#include "IlluminantLabConversion.h"

#include "ColorToolsLogger.h"
#include "EngineCodes.h"
#include "EngineIlluminant.h"
#include "LabColorValue.h"

namespace KvCT {

IlluminantLabConversion::IlluminantLabConversion(const ViewingIlluminant& illuminant, const QString& prefix)
    : m_prefix(prefix)
{
    int error = 0;
    KvColorSpaceDefinitionRef lab = KvCreateD502degLabColorSpaceDefinition(&error);
    if (error || !lab) {
        KvColorSpaceDefinitionRelease(lab);
        KVCT_LOG_ERROR(prefix + "KvCreateD502degLabColorSpaceDefinition() failed.");
        return;
    }
    KvIlluminantRef source = createEngineIlluminant(illuminant, prefix);
    if (source) {
        KvSetColorSpaceDefinitionObserverCurve(lab, 0, &error);
        // The members are set only once each step has succeeded, so testing m_lab in ready()
        // vouches for m_source too. The return keeps both objects from the releases below, which
        // serve the failures.
        if (!error) {
            m_lab = lab;
            m_source = source;
            return;
        }
        KVCT_LOG_ERROR(prefix + "KvSetColorSpaceDefinitionObserverCurve() failed.");
    }
    KvIlluminantRelease(source);
    KvColorSpaceDefinitionRelease(lab);
}

IlluminantLabConversion::~IlluminantLabConversion()
{
    KvIlluminantRelease(m_source);
    KvColorSpaceDefinitionRelease(m_lab);
}

bool IlluminantLabConversion::adapt(const double* coordinates, int count, int colorSpace, int adaptation,
                                    LabColorValue& out) const
{
    int error = 0;
    KvColorRef color = KvColorCreate(coordinates, count, colorSpace, nullptr, &error);
    if (error) {
        KvColorRelease(color);
        KVCT_LOG_ERROR(m_prefix + "KvColorCreate() failed.");
        return false;
    }
    KvColorRef* results = KvConvertColorsWithColorSpaceDefinitionAndChromaticAdaptation(
        &color, 1, m_source, m_lab, EngineCodes::chromaticAdaptation(adaptation), &error);
    const bool ok = !error && results;
    // The colour is taken before the array is released. Assigning it also sets out to D50 and 2
    // degrees when accepted, which fits the definition in m_lab.
    if (ok)
        out = results[0];
    else
        KVCT_LOG_ERROR(m_prefix + "KvConvertColorsWithColorSpaceDefinitionAndChromaticAdaptation() failed.");
    // One colour went in, so the array counts one entry, or none when it is null.
    KvColorArrayRelease(results, results ? 1 : 0);
    KvColorRelease(color);
    return ok;
}

} // namespace KvCT
