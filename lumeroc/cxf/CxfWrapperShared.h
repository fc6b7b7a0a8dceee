#pragma once

// What the files of CxfWrapper share: the main log and the engine objects of one operation.

#include "LogLocation.h"
#include "CorvexCxf3.h"
#include "Exception.h"

#include <QString>

namespace KvCT {
class ColorTypeList;
}

namespace cxfwrapper {

void logError(const QMessageLogContext& location, const QString& message);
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

// How a guarded operation treats an Exception: whether an empty message is logged too, and whether
// a cancel by the user (code 1) goes on to the caller once "Finished" has been logged.
struct GuardOptions {
    bool logEmptyMessage = true;
    bool passOnCancel = false;
};

// Logs "Starting <signature>", runs op and logs "Finished <signature>" after it, whatever happened.
// A failure gives `failed`: an Exception's message is logged at location, anything else as
// "Unexpected error in <name>.".
template <class Result, class Op>
Result guarded(const QString& signature, const QMessageLogContext& location, const char* name, Result failed, Op op,
               GuardOptions options = {})
{
    logInfo(QStringLiteral("Starting ") + signature);
    Result result = failed;
    try {
        result = op();
    } catch (const Exception& e) {
        const QString message = QString::fromUtf8(e.what());
        if (options.logEmptyMessage || !message.isEmpty())
            logError(location, message);
        if (options.passOnCancel && e.code() == 1) {
            logInfo(QStringLiteral("Finished ") + signature);
            throw;
        }
        result = failed;
    } catch (...) {
        logError(location, QStringLiteral("Unexpected error in %1.").arg(QLatin1String(name)));
        result = failed;
    }
    logInfo(QStringLiteral("Finished ") + signature);
    return result;
}

// guarded for an operation that returns the CxF text it made: a failure leaves no text.
template <class Write>
QString guardedWrite(const QString& signature, const QMessageLogContext& location, const char* name, Write write)
{
    return guarded(signature, location, name, QString(), write);
}

} // namespace cxfwrapper
