#pragma once

#include "Corvex.h"
#include "PatchList.h"

#include <QString>
#include <QVector>

class DisplayProfileOptionsInfo;

namespace KvCT {
class MeasuredColorValue;
}

// The operations of the pages and the profile-creation thread on the engine's display-profile
// object. They take the object as a plain handle and never release it; failures are logged on the
// display log and reported by the result.
namespace DisplayProfileWrapper {

// A new object from display-profile parameters; null on failure.
KvDisplayProfileObjectRef createDisplayProfileObject(KvProfileParamsRef params);
bool updateDisplayProfileObject(KvDisplayProfileObjectRef object, KvProfileParamsRef params);
// The options' object brought up to their parameters for the workflow type, or, when they hold
// none, a new one they adopt. Null when the options give no parameters, the update fails, or the
// object is lent to the build thread.
KvDisplayProfileObjectRef currentObject(DisplayProfileOptionsInfo& options, int workflowType);
// A new object from the parameters (which it releases) that the options adopt; null when it cannot
// be made or the options cannot take it.
KvDisplayProfileObjectRef adoptNewObject(DisplayProfileOptionsInfo& options, KvProfileParamsRef params);
// Appends the proposed patches (which: false the initial set, true the iterative grid).
bool getTargetPreview(KvDisplayProfileObjectRef object, bool which, PatchList_t& patches);
// A new list with the RGB targets the engine proposes for the patches' spectral or Lab targets.
PatchList_t getOptimizedTargets(KvDisplayProfileObjectRef object, PatchList_t& patches);
// Hands the RGB targets and the emissive (condition 5) spectral or XYZ measurements over.
bool setPatches(KvDisplayProfileObjectRef object, PatchList_t& patches);
bool addFlareMeasurements(KvDisplayProfileObjectRef object, const QVector<KvCT::MeasuredColorValue*>& measurements,
                          double ambient);
bool buildProfile(KvDisplayProfileObjectRef object);
// Saves the built profile as path with name as its description; a failure gives, in reason when
// asked for, the engine's account of it ("<status name>: <path>: <the system's cause>").
bool saveProfile(KvDisplayProfileObjectRef object, const QString& name, const QString& path,
                 QString* reason = nullptr);

} // namespace DisplayProfileWrapper
