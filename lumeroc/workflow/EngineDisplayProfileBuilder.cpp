#include "IDisplayProfileBuilder.h"

#include "CorvexCxf3.h"
#include "CorvexString.h"

#include <QFileInfo>

bool EngineDisplayProfileBuilder::buildProfile(KvDisplayProfileObjectRef object)
{
    return object && KvDiplayProfileObjectBuildProfile(object) == 0;
}

bool EngineDisplayProfileBuilder::saveProfile(KvDisplayProfileObjectRef object, const QString& displayData,
                                              const QString& path)
{
    if (!object || path.isEmpty())
        return false;
    CorvexString name(QFileInfo(path).completeBaseName());
    CorvexString target(path);
    if (KvDisplayProfileObjectSaveProfile(object, name.uniString(), target.uniString()) != 0)
        return false;
    if (displayData.isEmpty())
        return true;
    // The profile carries its measurements and options, so that a loaded profile shows its gamut
    // and gives its settings back.
    CorvexString data(displayData);
    CorvexString input(path);   // each string hands out one live handle at a time
    int status = CX_FAILURE;
    KvProfileEmbedCxfData(input.uniString(), target.uniString(), data.utf8(), &status);
    return status == CX_SUCCESS;
}
