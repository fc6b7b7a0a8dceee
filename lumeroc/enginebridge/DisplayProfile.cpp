/*
 * Reads the ambient light level and the CIECAM02 setting from a display profile's engine
 * parameters. loadDisplayParams creates the parameter object and fills it from the profile's CxF
 * data; the two readers work on that object and return false with a log entry while it is null, so
 * loading comes first.
 */
#include "DisplayProfile.h"
#include "LogLocation.h"

#include "BridgeLog.h"


DisplayProfile::~DisplayProfile() = default;

bool DisplayProfile::ambientLux(double& lux)
{
    // Set before any check, so the caller sees -1 after every failure. Zero is a valid reading;
    // only negative values are rejected.
    lux = -1;
    if (!m_displayParams) {
        BridgeLog::error(BridgeLog::main(), LOG_HERE,
                         QStringLiteral("updateProfileWithAmbient Displayobject or profile params is NULL!!!!"));
        return false;
    }
    int status = CX_FAILURE;
    const double value = KvProfileDisplayParamsGetAmbient(m_displayParams, &status);
    if (status != CX_SUCCESS || value < 0) {
        BridgeLog::error(BridgeLog::main(), LOG_HERE, QStringLiteral("Could not get ambient Lux from current profile"));
        return false;
    }
    lux = value;
    return true;
}

bool DisplayProfile::usesCIECAM02()
{
    if (!m_displayParams) {
        BridgeLog::error(BridgeLog::main(), LOG_HERE,
                         QStringLiteral("updateProfileWithAmbient Displayobject or profile params is NULL!!!!"));
        return false;
    }
    double lux = -1;
    // The level itself is not used, but a profile without a readable one counts as not using
    // CIECAM02, whatever its flag says. False can therefore mean a failure as well as a cleared
    // flag.
    if (!ambientLux(lux))
        return false;
    int status = CX_FAILURE;
    const int uses = KvProfileDisplayParamsGetUseCIECAM02(m_displayParams, &status);
    if (status != CX_SUCCESS) {
        BridgeLog::error(BridgeLog::main(), LOG_HERE, QStringLiteral("Could not get CIECAM02 from current profile"));
        return false;
    }
    return uses != 0;
}

bool DisplayProfile::loadDisplayParams()
{
    // Parameters read before go: the new ones replace them whatever the outcome.
    KvProfileParamsRelease(m_displayParams);
    int status = CX_FAILURE;
    // Overwrites the handle just released, even with null, so the member never keeps a stale one.
    m_displayParams = KvProfileDisplayParamsCreate(&status);
    // The CxF data is loaded only once the parameter object exists, as the call below needs both.
    if (!m_displayParams || !loadCxf())
        return false;
    KvCxf3GetDisplayProfileParams(m_cxf, m_displayParams, &status);
    return status == CX_SUCCESS;
}
