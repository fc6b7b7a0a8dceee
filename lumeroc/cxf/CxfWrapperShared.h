#pragma once

// What the files of CxfWrapper share: the main log and the engine objects of one operation.

#include "CorvexCxf3.h"
#include "Exception.h"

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

// The document of a stream as text (its UTF-8 bytes, all of them); false, with no text and the
// engine's status, when the engine does not write it.
bool writeStreamText(KvStreamHandle stream, QString& text, int& status);

// Creates the operation's map and then its stream for reading a text; throws the reading error with
// the engine's status when either fails.
void openMapAndStream(Scope& scope);

// Runs write, which returns the CxF text it made. A failure leaves no text: an Exception's message is
// logged at location, anything else as "Unexpected error in <name>."; "Finished <signature>" is
// logged after either.
template <class Write>
QString guardedWrite(const QString& signature, const QString& location, const char* name, Write write)
{
    QString result;
    try {
        result = write();
    } catch (const Exception& e) {
        logError(location, QString::fromUtf8(e.what()));
        result.clear();
    } catch (...) {
        logError(location, QStringLiteral("Unexpected error in %1.").arg(QLatin1String(name)));
        result.clear();
    }
    logInfo(QStringLiteral("Finished ") + signature);
    return result;
}

} // namespace cxfwrapper
