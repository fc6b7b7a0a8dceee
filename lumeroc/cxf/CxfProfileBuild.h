#pragma once

#include "CorvexPrinter.h"
#include "CorvexString.h"
#include "Cxf3PatchSetFile.h"
#include "EngineHandle.h"
#include "LogStream.h"
#include "ColorToolsLogger.h"

#include <QFileInfo>
#include <QVector>

#include <functional>

// What the printer and the OBC profile documents share: the engine's build of a profile with the
// document's stream embedded (their versioned factory is every document's, createForVersion).
namespace CxfProfileBuild {

// The engine's stop status of a build (a stopped build is no failure: the result is true).
constexpr int kCanceledStatus = CX_ABORTED;

// Builds the profile at the document's path from the arrays, the stream embedded; status receives the
// engine's status. A stop gives true with the stop status, any other failure false; each with its line
// through logError.
inline bool buildProfile(CxfIO& document, const QVector<KvColorRef>& targets, const QVector<KvColorRef>& measurements,
                         int count, KvProfileParamsRef params, KvNameValueMapRef metadata,
                         KvProgressControlRef progress, int* status,
                         const std::function<void(const QString&)>& logError)
{
    CorvexString path(document.filePath());
    // The profile's description is the name the user gave it, which names its file.
    {
        const QString typed = QFileInfo(document.filePath()).completeBaseName();
        CorvexString name(typed);
        int named = CX_SUCCESS;
        if (!typed.isEmpty())
            KvProfileParamsSetText(params, "Description", name.uniString(), &named);
    }
    *status = CX_SUCCESS;
    const auto profile = holdHandle(KvCxf3CreateProfileAdv(document.stream(), targets.constData(),
                                                           measurements.constData(), path.uniString(), count, params,
                                                           metadata, progress, status),
                                    KvProfileRelease);
    if (*status == kCanceledStatus) {
        logError(QStringLiteral("KvCxf3CreateProfileAdv() canceled by user. %1").arg(*status));
        return true;
    }
    if (*status != CX_SUCCESS || !profile) {
        logError(QStringLiteral("Error creating profile in KvCxf3CreateProfileAdv(). Error %1").arg(*status));
        return false;
    }
    return true;
}

} // namespace CxfProfileBuild
