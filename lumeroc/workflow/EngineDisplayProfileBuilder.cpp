#include "IDisplayProfileBuilder.h"

#include "BridgeLog.h"
#include "CorvexCxf3.h"
#include "CorvexString.h"
#include "DisplayProfileWrapper.h"

#include <QFileInfo>

bool EngineDisplayProfileBuilder::buildProfile(KvDisplayProfileObjectRef object)
{
    return object && KvDiplayProfileObjectBuildProfile(object) == 0;
}

bool EngineDisplayProfileBuilder::saveProfile(KvDisplayProfileObjectRef object, const QString& displayData,
                                              const QString& path, QString* reason)
{
    if (!object || path.isEmpty())
        return false;
    if (!DisplayProfileWrapper::saveProfile(object, QFileInfo(path).completeBaseName(), path, reason))
        return false;
    if (displayData.isEmpty())
        return true;
    // The profile carries its measurements and options, so that a loaded profile shows its gamut
    // and gives its settings back.
    CorvexString data(displayData);
    CorvexString input(path), target(path);   // each string hands out one live handle at a time
    int status = CX_FAILURE;
    KvProfileEmbedCxfData(input.uniString(), target.uniString(), data.utf8(), &status);
    if (status != CX_SUCCESS && reason)
        *reason = BridgeLog::engineFailure(status);
    return status == CX_SUCCESS;
}
