#pragma once

#include "ColorToolsLogger.h"
#include "Cxf3PatchSetFile.h"

#include <QString>

// The versioned factory of the document classes: code 2 (CxfVersion1_0) gives the 1.0 class, 3
// (CxfVersion1_1) the current one, any other code null; the document's path is set.
template <typename Document, typename Version1_0, typename Version1_1>
Document* createForVersion(const QString& path, int code)
{
    Document* file = nullptr;
    if (code == CxfVersion1_0)
        file = new Version1_0(KvCT::ColorToolsLogger::stream(0));
    else if (code == CxfVersion1_1)
        file = new Version1_1(KvCT::ColorToolsLogger::stream(0));
    if (file)
        file->setFilePath(path);
    return file;
}
