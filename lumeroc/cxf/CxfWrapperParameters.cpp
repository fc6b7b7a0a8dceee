// CxfWrapper: documents of the engine's profile parameters: lighting, printer profile settings, and
// ambient measurements with display parameters.
#include "CxfWrapper.h"
#include "LogLocation.h"
#include "CxfWrapperShared.h"

#include "CorvexDisplays.h"

#include "ColorValue.h"
#include "CxfIO.h"
#include "Exception.h"
#include "LightingInfo.h"
#include "MeasuredColorValue.h"
#include "PrinterParamsBridge.h"
#include "ProfileSettingsInfo.h"
#include "XYZColorValue.h"
#include "YxyColorValue.h"

using cxfwrapper::logError;
using cxfwrapper::logInfo;
using cxfwrapper::Scope;

namespace {

// The CxF text of parameters a bridge made, released with release after; parameters it could not
// make are logged as "Error marshaling <what>" and give no text.
QString madeParamsText(CxfWrapper& wrapper, KvProfileParamsRef params, const char* what,
                       void (*release)(KvProfileParamsRef))
{
    if (!params) {
        logError(LOG_HERE, QStringLiteral("Error marshaling %1").arg(QLatin1String(what)));
        return QString();
    }
    // The parameters belong to this function from the call on: the text is taken out of them
    // first, then they are released, so a caller must neither keep nor release them itself.
    const QString text = wrapper.profileParamsToCxf(params);
    release(params);
    return text;
}

} // namespace

QString CxfWrapper::serializeLightingInfoToCxf(const LightingInfo& lighting)
{
    // The release function has to fit the kind of parameters the bridge makes:
    // KvProfileParamsRelease for lighting here, KvProfilePrinterParamsRelease for the printer
    // settings in serializeProfileSettings().
    return madeParamsText(*this, PrinterParamsBridge::createLightingParams(lighting),
                          "lighting settings: createLightingParams()", KvProfileParamsRelease);
}

bool CxfWrapper::deSerializeLightingInfoFromCxf(const QString& text, LightingInfo& lighting)
{
    KvProfileParamsRef params = profileParamsFromCxf(text);
    if (!params)
        return false;
    // The bridge fills a copy that starts with the caller's values, so a failure half-way leaves
    // lighting as it was. The parameters are released before ok is looked at, which covers both
    // outcomes.
    LightingInfo read(lighting);
    const bool ok = PrinterParamsBridge::populateLightingWithProfileParams(params, read);
    KvProfileParamsRelease(params);
    if (ok)
        lighting = read;
    return ok;
}

QString CxfWrapper::serializeProfileSettings(const ProfileSettingsInfo& settings)
{
    return madeParamsText(*this, PrinterParamsBridge::createPrinterParams(settings),
                          "profile settings: createPrinterParams()", KvProfilePrinterParamsRelease);
}

bool CxfWrapper::deSerializeProfileSettings(const QString& text, ProfileSettingsInfo& settings, bool withWhitePoint)
{
    // Blanks and line breaks alone count as empty: "  \n" trims to nothing and is turned away with
    // its own log line before any parsing.
    if (text.trimmed().isEmpty()) {
        logError(LOG_HERE, QStringLiteral("Error unmarshaling profile settings: empty text"));
        return false;
    }
    KvProfileParamsRef params = profileParamsFromCxf(text);
    if (!params)
        return false;
    // Read into a copy: a document that fails half-way leaves the settings in force.
    ProfileSettingsInfo read(settings);
    // The caller decides about the white point here, whereas deserializePrinterWorkflowFromCxf()
    // passes true to the same bridge call.
    const bool ok = PrinterParamsBridge::populatePrinterProfileSettingsWithProfileParams(params, read, withWhitePoint);
    KvProfilePrinterParamsRelease(params);
    if (!ok) {
        logError(LOG_HERE, QStringLiteral("Error unmarshaling profile settings from the printer parameters"));
        return false;
    }
    settings = read;
    return true;
}

// ---------------------------------------------------------------- ambient measurements and display parameters

bool CxfWrapper::serializeAmbientMeasurementToCxf(KvCT::MeasuredColorValue& measured, QString& text)
{
    // Clearing first means that a failure at any step below leaves the caller with an empty text
    // and not with the one of an earlier call.
    text.clear();
    Scope scope;
    try {
        KvCT::ColorValue* value = nullptr;
        KvCT::ColorValue* yxyValue = nullptr;
        // Declared outside the XYZ branch because color may be taken from it there and is still
        // needed when the document is marshaled further down.
        KvCT::YxyColorValue converted;
        const bool hasYxy = measured.colorValue(KV_CS_YXY, yxyValue) && yxyValue;
        KvColorRef color = nullptr;
        // A spectrum wins over Yxy, and Yxy over XYZ, which has to be converted to Yxy first. With
        // none of the three, or when the conversion fails, color stays null and the write ends
        // with the exception below.
        if (measured.colorValue(KV_CS_SPECTRAL, value) && value) {
            color = value->kvUpdate();
        } else if (hasYxy) {
            color = yxyValue->kvUpdate();
        } else if (measured.colorValue(KV_CS_XYZ, value) && value) {
            KvCT::XYZColorValue* xyz = nullptr;
            if (value->asXYZ(xyz) && xyz && xyz->toYxy(converted))
                color = converted.kvUpdate();
        }
        if (!color)
            throw Exception(QStringLiteral("%1 -> Unknown ambient measurement type from : serializeAmbientMeasurementToCxf()")
                                .arg(logLocation(LOG_HERE)));
        int status = CX_SUCCESS;
        scope.params = KvProfileDisplayParamsCreate(&status);
        if (!scope.params || status != CX_SUCCESS)
            throw Exception(QStringLiteral("%1 -> Error creating custom attributes for cxf. Error code: %2")
                                .arg(logLocation(LOG_HERE))
                                .arg(status));
        // Luminance and lux travel beside the colour as custom attributes. They depend on a Yxy
        // value in measured itself: a spectrum with a Yxy beside it gets them, while an XYZ
        // converted above does not, since hasYxy was settled before.
        if (hasYxy) {
            scope.map = KvNameValueMapCreate(&status);
            QMap<QString, QString> attributes;
            // Y is the first Yxy coordinate, written with six significant digits: 123.456789
            // becomes "123.457" and 1234567 becomes "1.23457e+06". The reader gets back the
            // rounded number.
            attributes.insert(QStringLiteral("Yorin_Luminance"),
                              QString::number(yxyValue->coordinates().value(0), 'g', 6));
            double lux = 0.0;
            if (measured.lux(lux))
                attributes.insert(QStringLiteral("Lux"), QString::number(lux, 'g', 6));
            CxfIO::fillEngineMap(scope.map, attributes);
            KvProfileDisplayParamsSetCustomAttributes(scope.params, scope.map, &status);
        }
        KvUniStringRef cxf = KvAmbientDataMarshalToCxf3(1, &color, scope.params, &scope.message, &status);
        text = CxfIO::engineText(cxf);
        KvUniStringRelease(cxf);
        // Text that comes with a failing status is dropped too, so the caller gets either a
        // complete document or nothing.
        if (text.isEmpty() || status != CX_SUCCESS) {
            text.clear();
            throw Exception(QStringLiteral("%1 -> Error marshaling patch data to cxf. Error code: %2 and cxf3 error : %3")
                                .arg(logLocation(LOG_HERE))
                                .arg(status)
                                .arg(CxfIO::engineText(scope.message)));
        }
        return true;
    } catch (const Exception& e) {
        logInfo(QString::fromUtf8(e.what()));
    } catch (...) {
        logError(LOG_HERE, QStringLiteral("Unknown error from serializeAmbientMeasurementToCxf()"));
    }
    return false;
}

// Counterpart of serializeAmbientMeasurementToCxf(): both use the keys "Yorin_Luminance" and
// "Lux", so a key changed in one has to be changed in the other.
bool CxfWrapper::deSerializeAttributesFromCxf(const QString& text, KvCT::MeasuredColorValue& measured,
                                              double& luminance)
{
    Scope scope;
    int status = CX_SUCCESS;
    scope.stream = KvCxf3OpenStream(&status);
    if (!scope.stream || status != CX_SUCCESS) {
        logError(LOG_HERE, QStringLiteral("Error unmarshaling ambient data: KvCxf3OpenStream() Error code: %1").arg(status));
        return false;
    }
    KvColorRef* colors = nullptr;
    int count = 0;
    const QByteArray utf8 = CxfIO::utf8(text);
    KvAmbientDataUnmarshalFromCxf3(scope.stream, utf8.constData(), &colors, &count, &scope.params, &scope.message,
                                   &status);
    // The colour array is not part of Scope, so it is released by hand on this path as well as
    // after the colour was taken from it.
    if (!colors || count < 1 || status != CX_SUCCESS) {
        KvColorArrayRelease(colors, count);
        logError(LOG_HERE, QStringLiteral("Error unmarshaling ambient data from cxf.\n  Error code: %1\n  CxF error: %2")
                                   .arg(status)
                                   .arg(CxfIO::engineText(scope.message)));
        return false;
    }
    // Only the first colour of the document is used, even when count is larger. The value has to
    // be made before the array is released, because it is built from an element of it.
    KvCT::ColorValue* value = KvCT::ColorValue::colorValueFactory(colors[0]);
    KvColorArrayRelease(colors, count);
    // measured takes over the value once it was added; a value it refuses is still owned here and
    // is deleted.
    if (!value || !measured.addColorValue(value)) {
        delete value;
        return false;
    }
    // A document without display parameters is no failure: the colour has been added and luminance
    // and lux keep their values.
    if (scope.params) {
        scope.map = KvProfileDisplayParamsGetCustomAttributes(scope.params, &status);
        if (!scope.map || status != CX_SUCCESS) {
            logError(LOG_HERE,
                     QStringLiteral("Error unmarshaling custom attributes in ambient data from cxf. Error code: %1").arg(status));
            return false;
        }
        const QMap<QString, QString> attributes = CxfIO::toQMap(scope.map);
        bool ok = false;
        const double y = attributes.value(QStringLiteral("Yorin_Luminance")).toDouble(&ok);
        if (ok)
            luminance = y;
        const double lux = attributes.value(QStringLiteral("Lux")).toDouble(&ok);
        if (ok)
            measured.setLux(lux);
    }
    logInfo(QStringLiteral("Finished CxfWrapper::deSerializeAttributesFromCxf(QString cxfStr)"));
    return true;
}

KvProfileParamsRef CxfWrapper::displayParamsFromCxf(const QString& text)
{
    return profileParamsFromCxf(text);
}

KvProfileParamsRef CxfWrapper::displayParamsFromProfile(const QString& profilePath)
{
    KvUniStringRef path = CxfIO::newEngineString(profilePath);
    int status = CX_SUCCESS;
    // The path is released right after the call and the buffer right after its text was taken,
    // both before the status is tested, so the early return has nothing left to release.
    KvUniStringRef buffer = KvProfileGetCxfDataBuffer(path, &status);
    KvUniStringRelease(path);
    const QString text = CxfIO::engineText(buffer);
    KvUniStringRelease(buffer);
    if (status != CX_SUCCESS || text.isEmpty())
        return nullptr;
    return displayParamsFromCxf(text);
}
