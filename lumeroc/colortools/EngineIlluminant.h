#pragma once

#include "Corvex.h"

#include <QString>

class ViewingIlluminant;

namespace KvCT {

// The engine illuminant of a viewing illuminant (standard, daylight or named spectrum), the caller's
// to release; null after logging "<prefix><call> failed" when the engine refuses it.
KvIlluminantRef createEngineIlluminant(const ViewingIlluminant& illuminant, const QString& prefix);

} // namespace KvCT
