// CxfWrapper: its one instance, the object types of measurement documents, CxF files and streams,
// and profile parameters as CxF text.
#include "CxfWrapper.h"
#include "CxfWrapperShared.h"

#include "ColorValue.h"
#include "CxfEngineString.h"
#include "CxfIO.h"
#include "Logger.h"

#include <QCoreApplication>
#include <QFile>

// Moves CxF text between files, ICC profiles, engine streams and profile parameters, and supplies
// the logging and stream helpers in namespace cxfwrapper. File reads go through
// CxfIO::readBounded, so its size limit holds for both text and stream loading. Engine strings are
// copied into QString before their handles are released. The CxfWrapper methods log most failures
// and answer with an empty text, false or null, while openMapAndStream throws instead.
const QString CxfWrapper::targetType = QStringLiteral("Target");
const QString CxfWrapper::measurementType = QStringLiteral("Measurement");
const QString CxfWrapper::uvMeasurementType = QStringLiteral("UVMeasurement");
const QString CxfWrapper::visMeasurementType = QStringLiteral("VISMeasurement");

namespace {

Logger* mainLog()
{
    // The name is put together on each call: an application named "Demo" logs to "DemoLogger.txt".
    return Logger::instance(QCoreApplication::applicationName() + QStringLiteral("Logger.txt"));
}

} // namespace

namespace cxfwrapper {

void logError(const QMessageLogContext& location, const QString& message)
{
    if (Logger* log = mainLog())
        log->error(location, message);
}

void logInfo(const QString& message)
{
    if (Logger* log = mainLog())
        log->info(message);
}

const KvCT::ColorTypeList& measuredKinds()
{
    // Built on the first call and kept until the program ends, so callers may hold the reference.
    static const KvCT::ColorTypeList kinds(KvCT::ColorValue::spectralAndLabColorSpaces());
    return kinds;
}

// On failure text is emptied, not left as it was, and status keeps the engine's code for the
// caller's message.
bool writeStreamText(KvStreamHandle stream, QString& text, int& status)
{
    char* bytes = nullptr;
    int length = 0;
    const bool written = KvCxf3WriteStream(stream, &bytes, &length, &status);
    text = written ? QString::fromUtf8(bytes, length) : QString();
    // Released on both paths, and only after fromUtf8 has made its own copy.
    KvUniCStringRelease(bytes);
    return written;
}

void openMapAndStream(Scope& scope)
{
    int status = CX_SUCCESS;
    scope.map = KvNameValueMapCreate(&status);
    // Skipped when the map failed, so that status still holds the map's error code when the
    // exception is built.
    if (status == CX_SUCCESS)
        scope.stream = KvCxf3OpenStream(&status);
    if (!scope.map || !scope.stream || status != CX_SUCCESS)
        throw Exception(QStringLiteral("Error unmarshaling patch data: KvCxf3OpenStream() Error code: %1").arg(status));
}

} // namespace cxfwrapper

using cxfwrapper::logError;
using cxfwrapper::logInfo;
using cxfwrapper::Scope;

CxfWrapper* CxfWrapper::instance()
{
    // Never deleted, so the pointer stays usable even while other static objects are destroyed at
    // exit.
    static CxfWrapper* wrapper = new CxfWrapper;
    return wrapper;
}

bool CxfWrapper::readCxfFile(const QString& path, QString& text)
{
    QByteArray bytes;
    QString error;
    // A failure leaves text untouched and logs two lines, first the path and then the reason.
    if (!CxfIO::readBounded(path, bytes, error)) {
        logError(LOG_HERE, QCoreApplication::translate("CxfWrapper", "Unable to load file: %1").arg(path));
        logError(LOG_HERE, error);
        return false;
    }
    text = QString::fromUtf8(bytes);
    logInfo(QStringLiteral("Read in Cxf file: ") + path);
    return true;
}

QString CxfWrapper::readCxfFromProfile(const QString& profilePath)
{
    CxfEngineString path(profilePath);
    int status = CX_SUCCESS;
    KvUniStringRef text = KvProfileGetCxfDataBuffer(path.get(), &status);
    // Nothing is logged here: an empty result can mean an engine error as well as a profile
    // without CxF text.
    const QString result = status == CX_SUCCESS ? CxfIO::engineText(text) : QString();
    KvUniStringRelease(text);
    return result;
}

// The caller owns the returned stream and hands it to closeCxfStream when done; null means the
// cause was logged.
KvStreamHandle CxfWrapper::openCxfFileStream(const QString& path)
{
    if (!QFile::exists(path)) {
        logError(LOG_HERE, QStringLiteral("CxF3 file not found: %1").arg(path));
        return nullptr;
    }
    int status = CX_SUCCESS;
    KvStreamHandle stream = KvCxf3OpenStream(&status);
    if (status != CX_SUCCESS) {
        logError(LOG_HERE, QCoreApplication::translate("CxfWrapper", "Cxf3 stream open failed: %1").arg(path));
        return nullptr;
    }
    QByteArray utf8;
    QString error;
    if (!CxfIO::readBounded(path, utf8, error)) {
        logError(LOG_HERE, QCoreApplication::translate("CxfWrapper", "Cxf3 file open failed: %1").arg(path));
        logError(LOG_HERE, error);
        // From here on the stream is open, so each failing exit has to close it.
        KvCxf3CloseStream(stream, nullptr);
        return nullptr;
    }
    // The engine is given no length and relies on the zero that ends the QByteArray's data.
    if (!KvCxf3ReadStream(stream, utf8.constData(), &status)) {
        logError(LOG_HERE, QCoreApplication::translate("CxfWrapper", "Error %1 while parsing Cxf3 file: %2").arg(status).arg(path));
        KvCxf3CloseStream(stream, nullptr);
        return nullptr;
    }
    return stream;
}

void CxfWrapper::closeCxfStream(KvStreamHandle stream)
{
    // Null is accepted, so the result of a failed openCxfFileStream can be passed on unchecked.
    if (stream)
        KvCxf3CloseStream(stream, nullptr);
}

QString CxfWrapper::profileParamsToCxf(KvProfileParamsRef params)
{
    KvUniStringRef message = nullptr;
    int status = CX_SUCCESS;
    KvUniStringRef text = KvMarshalProfileParamsToCxf3(params, &message, &status);
    QString result;
    // A text that comes with an error status is dropped and the engine's message logged; both
    // handles are released either way.
    if (!text || status != CX_SUCCESS)
        logError(LOG_HERE, CxfIO::engineText(message));
    else
        result = CxfIO::engineText(text);
    KvUniStringRelease(text);
    KvUniStringRelease(message);
    return result;
}

KvProfileParamsRef CxfWrapper::profileParamsFromCxf(const QString& text)
{
    Scope scope;
    int status = CX_SUCCESS;
    scope.stream = KvCxf3OpenStream(&status);
    // Kept in a named variable because the engine reads through its pointer during the call below.
    const QByteArray utf8 = CxfIO::utf8(text);
    KvProfileParamsRef params = KvUnmarshalProfileParamsFromCxf3(scope.stream, utf8.constData(), &scope.message, &status);
    // params is not stored in scope, so it outlives this method and passes to the caller.
    if (params && status == CX_SUCCESS)
        return params;
    logError(LOG_HERE, QStringLiteral("Error in KvUnmarshalProfileParamsFromCxf3(): Error code: %1\n  CxF error: %2")
                               .arg(status)
                               .arg(scope.message ? CxfIO::engineText(scope.message) : QStringLiteral("got nothing")));
    return nullptr;
}
