#pragma once

// What the files of CxfWrapper share: the main log and the engine objects of one operation.

#include "CorvexCxf3.h"

#include <QString>

namespace KvCT {
class ColorTypeList;
}

namespace cxfwrapper {

void logError(const QString& location, const QString& message);
void logInfo(const QString& message);

// Engine objects of one operation, released on every path.
struct Scope {
    KvStreamHandle stream = nullptr;
    KvNameValueMapRef map = nullptr;
    KvProfileParamsRef params = nullptr;
    KvUniStringRef message = nullptr;
    ~Scope()
    {
        if (stream)
            KvCxf3CloseStream(stream, nullptr);
        KvNameValueMapRelease(map);
        KvProfileParamsRelease(params);
        KvUniStringRelease(message);
    }
};

// The colour types a measurement is written with: spectral, else Lab.
const KvCT::ColorTypeList& measuredKinds();

} // namespace cxfwrapper
