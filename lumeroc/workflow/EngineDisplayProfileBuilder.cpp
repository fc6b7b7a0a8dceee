#include "IDisplayProfileBuilder.h"

#include "CorvexString.h"

#include <QFileInfo>

bool EngineDisplayProfileBuilder::buildProfile(KvDisplayProfileObjectRef object)
{
    return object && KvDiplayProfileObjectBuildProfile(object) == 0;
}

bool EngineDisplayProfileBuilder::saveProfile(KvDisplayProfileObjectRef object, const QString&, const QString& path)
{
    if (!object || path.isEmpty())
        return false;
    CorvexString name(QFileInfo(path).completeBaseName());
    CorvexString target(path);
    return KvDisplayProfileObjectSaveProfile(object, name.uniString(), target.uniString()) == 0;
}
