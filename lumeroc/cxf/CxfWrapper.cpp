#include "CxfWrapper.h"

#include "Customization.h"

#include "MessageBoxes.h"

#include "CorvexDisplays.h"
#include "CorvexPrinter.h"

#include "CalibrationNameTables.h"
#include "ChartColorSpaces.h"
#include "ColorValue.h"
#include "Cxf3PatchSetFile.h"
#include "CxfEngineString.h"
#include "CxfFile.h"
#include "CxfIO.h"
#include "Exception.h"
#include "ImportDeclareAndConvertDialog.h"
#include "LabColorValue.h"
#include "LightingInfo.h"
#include "Logger.h"
#include "MeasuredColorValue.h"
#include "OBCInfo.h"
#include "OverrideCursor.h"
#include "Patch.h"
#include "PatchVec.h"
#include "PrinterParamsBridge.h"
#include "ProfileSettingsInfo.h"
#include "SpectralColorValue.h"
#include "TestChartInfo.h"
#include "WavelengthRange.h"
#include "XYZColorValue.h"
#include "YxyColorValue.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QInputDialog>
#include <QThread>

#include <algorithm>
#include <memory>
#include <utility>

const QString CxfWrapper::targetType = QStringLiteral("Target");
const QString CxfWrapper::measurementType = QStringLiteral("Measurement");
const QString CxfWrapper::uvMeasurementType = QStringLiteral("UVMeasurement");
const QString CxfWrapper::visMeasurementType = QStringLiteral("VISMeasurement");

namespace {

Logger* mainLog()
{
    return Logger::instance(QCoreApplication::applicationName() + QStringLiteral("Logger.txt"));
}

void logError(const QString& location, const QString& message)
{
    if (Logger* log = mainLog())
        log->error(location, message);
}

void logInfo(const QString& message)
{
    if (Logger* log = mainLog())
        log->info(message);
}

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

const KvCT::ColorTypeList& measuredKinds()
{
    static const KvCT::ColorTypeList kinds(KvCT::ColorValue::spectralAndLabColorSpaces());
    return kinds;
}

bool firstPatchHas(PatchList_t& patches, int condition)
{
    if (patches.isEmpty())
        return false;
    KvCT::MeasuredColorValue* value = nullptr;
    if (!patches.first().measuredColor(condition, value) || !value)
        return false;
    PatchList_t first = patches.mid(0, 1);
    return KvCT::PatchVec(&first).allMeasurementsHaveColorTypes(condition, measuredKinds());
}

QVector<KvColorRef> colorsOf(KvColorRef* colors, int count)
{
    QVector<KvColorRef> out;
    for (int i = 0; i < count; ++i)
        out << colors[i];
    return out;
}

} // namespace

CxfWrapper* CxfWrapper::instance()
{
    static CxfWrapper* wrapper = new CxfWrapper;
    return wrapper;
}

bool CxfWrapper::setExtraColorNames(KvProfileParamsRef params, TestChartInfo& chart)
{
    return PrinterParamsBridge::setExtraColorNames(params, chart);
}

QString CxfWrapper::serializeTestChartInfoToCxf(TestChartInfo& chart, int kind)
{
    logInfo(QStringLiteral("Starting CxfWrapper::serializeTestChartInfoToCxf(TestChartInfo& info)"));
    Scope scope;
    try {
        int status = CX_SUCCESS;
        scope.params = KvProfilePrinterParamsCreate(&status);
        const int engineSpace = colorSpaceToEngineCode(chart.colorSpace());
        KvProfilePrinterParamsSetColorSpace(scope.params, engineSpace, &status);
        PatchList_t patches = chart.patchList();
        if (patches.size() < 1)
            throw Exception(QStringLiteral("%1 -> no target patches available").arg(CXF_LOCATION));
        scope.stream = KvCxf3OpenStream(&status);
        if (status != CX_SUCCESS)
            throw Exception(QStringLiteral("%1 -> Failed to open stream.").arg(CXF_LOCATION));
        QVector<KvColorRef> targets;
        if (!KvCT::PatchVec(&patches).kvTargets(engineSpace, targets) || targets.size() != patches.size())
            throw Exception(QStringLiteral("CxfWrapper::serializeTestChartInfoToCxf(): Error converting Patch Info targets to KvColor Array"));
        setExtraColorNames(scope.params, chart);
        scope.map = KvNameValueMapCreate(&status);
        if (status != CX_SUCCESS)
            throw Exception(QStringLiteral("%1 -> Error creating custom attributes for cxf. Error code: %2").arg(CXF_LOCATION).arg(status));
        CxfIO::fillEngineMap(scope.map, chart.serializeToCxf());
        KvProfilePrinterParamsSetCustomAttributes(scope.params, scope.map, &status);
        if (status != CX_SUCCESS)
            throw Exception(QStringLiteral("%1 -> Error setting custom attributes into paramsRef. Error code: %2").arg(CXF_LOCATION).arg(status));
        if (kind == 3 && firstPatchHas(patches, 0)) {
            QString errorText;
            if (!writeUVinclUVexclMeasurementsToCxf(scope.stream, patches, scope.map, scope.params, errorText))
                throw Exception(errorText);
            if (!setCalibrationStandard(scope.stream, uvMeasurementType, chart.calibrationStandard()))
                throw Exception(QStringLiteral("Error in setCalibrationStandard(%1).").arg(uvMeasurementType));
        } else if (kind == 3 && firstPatchHas(patches, 2)) {
            if (!writeMeasurementsToCxf(scope.stream, patches, scope.map, scope.params))
                throw Exception(QStringLiteral("Error in writeMeasurementsToCxf()."));
            if (!setCalibrationStandard(scope.stream, measurementType, chart.calibrationStandard()))
                throw Exception(QStringLiteral("Error in setCalibrationStandard(Measurements)."));
        } else if (!KvCxf3AddData(scope.stream, targets.size(), nullptr, targets.constData(), scope.params,
                                  &scope.message, 0, &status)) {
            throw Exception(QStringLiteral("Error in KvCxf3AddData(). Error code: %1").arg(status));
        }
        char* text = nullptr;
        int length = 0;
        if (!KvCxf3WriteStream(scope.stream, &text, &length, &status)) {
            KvUniCStringRelease(text);
            throw Exception(QStringLiteral("%1 -> Error marshaling data to CxF. Error code: %2").arg(CXF_LOCATION).arg(status));
        }
        const QString result = QString::fromUtf8(text, length);
        KvUniCStringRelease(text);
        return result;
    } catch (const Exception& e) {
        logError(CXF_LOCATION, QString::fromUtf8(e.what()));
    } catch (...) {
        logError(CXF_LOCATION, QStringLiteral("Unknown error in function serializeTestChartInfoToCxf()"));
    }
    return QString();
}

bool CxfWrapper::deSerializeTestChartInfoFromCxf(const QString& text, TestChartInfo& chart, eWorkflowType type,
                                                 eWorkflowStep step)
{
    Scope scope;
    try {
        int status = CX_SUCCESS;
        scope.stream = KvCxf3OpenStream(&status);
        if (status != CX_SUCCESS)
            throw Exception(QStringLiteral("%1 -> Error opening stream.").arg(CXF_LOCATION));
        scope.map = KvNameValueMapCreate(&status);
        if (status != CX_SUCCESS)
            throw Exception(QStringLiteral("%1 -> Error creating customAttributes.").arg(CXF_LOCATION));
        KvColorRef* targets = nullptr;
        int count = 0, extra = 0;
        const QByteArray utf8 = CxfIO::utf8(text);
        if (!KvPatchDataWithCustomAttributesUnmarshalFromCxf3(scope.stream, utf8.constData(), &targets, &count, &extra,
                                                              scope.map, &scope.message, &status) ||
            !targets || count == 0)
            throw Exception(QStringLiteral("%1 -> Error unmarshalling Patch Set info from Cxf. Error: %2")
                                .arg(CXF_LOCATION, CxfIO::engineText(scope.message)));
        PatchList_t patches;
        if (!KvCT::PatchVec(&patches).kvAddTargets(targets, count))
            throw Exception(QStringLiteral("%1 -> Error setting targets to patches").arg(CXF_LOCATION));
        chart.deSerializeFromCxf(CxfIO::toQMap(scope.map), type, step);
        chart.setPatches(patches, QStringLiteral("All"));
        // The writers record the standard under "Measurement" or "UVMeasurement"; "Measurements" is
        // what older readers asked for and is accepted too.
        for (const QString& group : {uvMeasurementType, measurementType, QStringLiteral("Measurements")}) {
            int standard = 0;
            CxfEngineString name(group);
            KvUniStringRef standardName = nullptr;
            KvCxf3GetCalibrationStandard(scope.stream, name.get(), &standardName, &status);
            if (status != CX_SUCCESS)
                continue;
            standard = calibrationStandardFromName(CxfIO::engineText(standardName));
            KvUniStringRelease(standardName);
            chart.setMeasurementCalibration(standard, type);
            break;
        }
        return true;
    } catch (const Exception& e) {
        logInfo(QString::fromUtf8(e.what()));
    } catch (...) {
        logError(CXF_LOCATION, QString());
    }
    return false;
}

QString CxfWrapper::getCustomAttributeFromCxf(const QString& text, const QString& name)
{
    Scope scope;
    int status = CX_SUCCESS;
    scope.stream = KvCxf3OpenStream(&status);
    scope.map = KvNameValueMapCreate(&status);
    KvColorRef* targets = nullptr;
    int count = 0;
    const QByteArray utf8 = CxfIO::utf8(text);
    if (!KvPatchDataWithCustomAttributesUnmarshalFromCxf3(scope.stream, utf8.constData(), &targets, &count, nullptr,
                                                          scope.map, &scope.message, &status)) {
        logInfo(QStringLiteral("%1 -> Error unmarshalling Patch Set info from Cxf. Error: %2")
                    .arg(CXF_LOCATION, CxfIO::engineText(scope.message)));
        return QString();
    }
    return CxfIO::toQMap(scope.map).value(name);
}

bool CxfWrapper::writeMeasurementsToCxf(KvStreamHandle stream, PatchList_t& patches, KvNameValueMapRef map,
                                        KvProfileParamsRef params)
{
    QVector<KvColorRef> targets, measured;
    KvCT::PatchVec vec(&patches);
    if (!vec.kvTargets(targets) || targets.size() != patches.size()) {
        logError(CXF_LOCATION, QStringLiteral("CxfWrapper::writeMeasurementsToCxf(): Error extracting targets."));
        return false;
    }
    if (!vec.kvMeasurementsOfTypes(2, measuredKinds(), measured) || measured.size() != patches.size()) {
        logError(CXF_LOCATION, QStringLiteral("CxfWrapper::writeMeasurementsToCxf(): Error extracting M2 measurements."));
        return false;
    }
    KvUniStringRef message = nullptr;
    int status = CX_SUCCESS;
    KvCxf3AddMeasurementDataWithCustomAttributes(stream, patches.size(), measured.constData(), targets.constData(),
                                                 params, map, &message, &status);
    if (status != CX_SUCCESS)
        logError(CXF_LOCATION, CxfIO::engineText(message));
    KvUniStringRelease(message);
    return status == CX_SUCCESS;
}

bool CxfWrapper::writeUVinclUVexclMeasurementsToCxf(KvStreamHandle stream, PatchList_t& patches,
                                                    KvNameValueMapRef map, KvProfileParamsRef params,
                                                    QString& errorText)
{
    QVector<KvColorRef> targets, m0, m2;
    KvCT::PatchVec vec(&patches);
    if (!vec.kvTargets(targets) || targets.size() != patches.size()) {
        logError(CXF_LOCATION, QStringLiteral("CxfWrapper::writeUVinclUVexclMeasurementsToCxf(): Error extracting targets."));
        return false;
    }
    if (!vec.kvMeasurementsOfTypes(0, measuredKinds(), m0) || m0.size() != patches.size()) {
        logError(CXF_LOCATION, QStringLiteral("CxfWrapper::writeUVinclUVexclMeasurementsToCxf(): Error extracting M0 measurements."));
        return false;
    }
    if (!vec.kvMeasurementsOfTypes(2, measuredKinds(), m2) || m2.size() != patches.size()) {
        logError(CXF_LOCATION, QStringLiteral("CxfWrapper::writeUVinclUVexclMeasurementsToCxf(): Error extracting M2 measurements."));
        return false;
    }
    KvUniStringRef message = nullptr;
    int status = CX_SUCCESS;
    const bool ok = KvCxf3AddUvInclUvExclData(stream, patches.size(), targets.constData(), m0.constData(),
                                              m2.constData(), params, map, &message, &status);
    errorText = CxfIO::engineText(message);
    KvUniStringRelease(message);
    if (!ok)
        logError(CXF_LOCATION, QStringLiteral("Error adding UVIncl/UVExcl data to stream.\n    error: %1\n     code: %2")
                                   .arg(errorText)
                                   .arg(status));
    return ok;
}

bool CxfWrapper::deSerializeMeasurementsFromCxf(KvStreamHandle stream, PatchList_t& patches,
                                                QMap<QString, QString>& attributes, int& fromStandard, bool anchor,
                                                int conversionTarget, eWorkflowType type)
{
    static const QString signature = QStringLiteral(
        "CxfWrapper::deSerializeMeasurementsFromCxf(KvStreamHandle h, PatchList_t& patchList, QMap<QString, QString>& "
        "customAttributes, eDeviceCalibrationStandard& fromCalStd, bool isAnchorCalibration)");
    logInfo(QStringLiteral("Starting ") + signature);
    int status = CX_SUCCESS;
    Scope scope;
    scope.map = KvNameValueMapCreate(&status);
    if (status != CX_SUCCESS) {
        logError(CXF_LOCATION, QStringLiteral("Error %1 creating NameValueMap.").arg(status));
        return false;
    }
    KvCxf3GetCustomAttributes(stream, scope.map, &status);
    if (status != CX_SUCCESS) {
        logError(CXF_LOCATION, QStringLiteral("Error %1 getting custom attributes.").arg(status));
        return false;
    }
    // The colours of one object type, released on every path (also when the user cancels below).
    struct Colors {
        KvColorRef* list = nullptr;
        int count = 0;
        ~Colors() { KvColorArrayRelease(list, count); }
    };
    auto read = [&](const QString& group, Colors& colors) {
        CxfEngineString name(group);
        KvCxf3GetColors(stream, name.get(), &colors.list, &colors.count, &status);
        return status == CX_SUCCESS;
    };
    auto setMeasurements = [&](int condition, const Colors& colors) {
        if (KvCT::PatchVec(&patches).kvSetMeasurements(condition, colors.list, colors.count))
            return true;
        logError(CXF_LOCATION, QStringLiteral("CxfWrapper::deSerializeMeasurementsFromCxf(): error setting M%1 "
                                              "measurements.").arg(condition));
        return false;
    };
    Colors targets;
    if (!read(targetType, targets)) {
        logError(CXF_LOCATION, QStringLiteral("Error %1 reading Target colors from CxF3 file.").arg(status));
        return false;
    }
    if (!KvCT::PatchVec(&patches).kvAddTargets(targets.list, targets.count)) {
        logError(CXF_LOCATION, QStringLiteral("Error adding Target colors to patch list."));
        return false;
    }
    int target = type == WorkflowPrinterProfileOptimization || type == WorkflowPrinterQA ? conversionTarget : -1;
    int source = 0;
    Colors uv, vis;
    if (!read(uvMeasurementType, uv)) {
        Colors measured;
        if (!read(measurementType, measured)) {
            logError(CXF_LOCATION, QStringLiteral("Error %1 reading Measurements from CxF3 file. Neither UV data nor "
                                                  "Measurements available.")
                                       .arg(status));
            return false;
        }
        if (!checkCalibrationStandard(stream, measurementType, target, source, anchor, type) ||
            !setMeasurements(2, measured))
            return false;
    } else {
        if (!read(visMeasurementType, vis)) {
            logError(CXF_LOCATION, QStringLiteral("Error %1 reading Visible (non-UV) measurements from CxF3 file.").arg(status));
            return false;
        }
        if (uv.count != vis.count) {
            logError(CXF_LOCATION, QStringLiteral("UV-include measurement count %1 differs from UV-exclude measurement count %2")
                                       .arg(uv.count)
                                       .arg(vis.count));
            return false;
        }
        if (!checkCalibrationStandard(stream, uvMeasurementType, target, source, anchor, type) ||
            !setMeasurements(0, uv) || !setMeasurements(2, vis))
            return false;
    }
    // Spectra are converted to the settled target; the library keeps them as they are where no
    // conversion applies (same standard, unknown or NIST, or 6 for values that keep their standard).
    convertCalibration(patches, source, target);
    attributes = CxfIO::toQMap(scope.map);
    fromStandard = target;
    logInfo(QStringLiteral("Finished ") + signature);
    return true;
}

bool CxfWrapper::deSerializeMeasurementsFromCxf(const QString& text, PatchList_t& patches,
                                                QMap<QString, QString>& attributes)
{
    static const QString signature = QStringLiteral(
        "CxfWrapper::deSerializeMeasurementsFromCxf(QString cxfStr, QMap<QString, QString>& customAttributes)");
    logInfo(QStringLiteral("Starting ") + signature);
    Scope scope;
    int status = CX_SUCCESS;
    scope.map = KvNameValueMapCreate(&status);
    if (status == CX_SUCCESS)
        scope.stream = KvCxf3OpenStream(&status);
    if (status != CX_SUCCESS) {
        logError(CXF_LOCATION, QStringLiteral("Error unmarshaling patch data: KvCxf3OpenStream() Error code: %1").arg(status));
        return false;
    }
    bool result = true;
    KvColorRef *measured = nullptr, *targets = nullptr; // the stream's; released with it
    int count = 0;
    const QByteArray utf8 = CxfIO::utf8(text);
    KvMeasurementDataWithCustomAttributesUnmarshalFromCxf3(scope.stream, utf8.constData(), &measured, &targets, &count,
                                                          0, scope.map, &scope.message, &status);
    if (measured && targets && status == CX_SUCCESS) {
        KvCT::PatchVec vec(&patches);
        if (!vec.kvSetTargets(targets, count)) {
            logError(CXF_LOCATION, QStringLiteral("CxfWrapper::deSerializeMeasurementsFromCxf(): kvSetTargets() failed."));
            result = false;
        }
        if (!vec.kvSetMeasurements(2, measured, count)) {
            logError(CXF_LOCATION, QStringLiteral("CxfWrapper::deSerializeMeasurementsFromCxf(): kvSetMeasurements() failed."));
            result = false;
        }
        attributes = CxfIO::toQMap(scope.map);
    } else {
        logError(CXF_LOCATION, QStringLiteral("Error unmarshaling patch data from cxf.\n  Error code: %1\n  CxF error: %2")
                                   .arg(status)
                                   .arg(CxfIO::engineText(scope.message)));
        result = false;
    }
    logInfo(QStringLiteral("Finished ") + signature);
    return result;
}

bool CxfWrapper::readMeasurementColors(KvStreamHandle stream, QVector<KvColorRef>& colors)
{
    CxfEngineString name(measurementType);
    KvColorRef* list = nullptr;
    int count = 0, status = CX_SUCCESS;
    KvCxf3GetColors(stream, name.get(), &list, &count, &status);
    if (status != CX_SUCCESS) {
        logError(CXF_LOCATION, QStringLiteral("Error %1 reading Measurement colors from CxF3 file.").arg(status));
        return false;
    }
    colors << colorsOf(list, count); // the caller releases each colour
    PrinterParamsBridge::releaseColorArray(list, 0);
    return true;
}

namespace {

// The names documents carry for the calibration standards (eDeviceCalibrationStandard), those of the
// device records; "unknown" stands for kCalibrationUnknown. KVGA is the engine's own standard.
const QMap<int, QString>& standardNames()
{
    static const QMap<int, QString> names{{kCalibrationUnknown, QStringLiteral("unknown")},
                                          {kCalibrationKVGA, kCalibrationNameKVGA},
                                          {kCalibrationHKDI, kCalibrationNameHKDI},
                                          {kCalibrationKVDI, kCalibrationNameKVDI},
                                          {kCalibrationNIST, kCalibrationNameNIST},
                                          {kCalibrationReference, kCalibrationNameReference}};
    return names;
}

} // namespace

bool CxfWrapper::setCalibrationStandard(KvStreamHandle stream, const QString& objectType, int standard)
{
    const bool named = standard != kCalibrationUnknown && standard != kCalibrationKVGA &&
                       standardNames().contains(standard);
    const int kind = standard == kCalibrationKVGA ? 1 : named ? 2 : 0;
    CxfEngineString group(objectType), name(standardNames().value(standard));
    int status = CX_SUCCESS;
    KvCxf3SetCalibrationStandard(stream, group.get(), kind, kind == 2 ? name.get() : nullptr, &status);
    return status == CX_SUCCESS;
}

namespace {

// The standard recorded for an object type; a document that records none has measurements of an
// unknown standard (empty text). An engine error is raised with the user's text.
QString calibrationStandardText(KvStreamHandle stream, const QString& objectType)
{
    CxfEngineString group(objectType);
    KvUniStringRef name = nullptr;
    int status = CX_SUCCESS;
    KvCxf3GetCalibrationStandard(stream, group.get(), &name, &status);
    const QString text = CxfIO::engineText(name);
    KvUniStringRelease(name);
    if (status != CX_SUCCESS && status != CX_ID_NOT_FOUND)
        throw Exception(QCoreApplication::translate("CxfWrapper", "Error reading the calibration standard from the "
                                                                  "CxF file.\nError: %1").arg(status));
    return text;
}

void logAndShowCritical(const QString& location, const QString& text)
{
    logError(location, text);
    Cxf3PatchSetFile::showCritical(text);
}

} // namespace

bool CxfWrapper::readCxfCalibrationStandard(KvStreamHandle stream, const QString& objectType, int& standard)
{
    standard = 0;
    try {
        standard = calibrationStandardFromName(calibrationStandardText(stream, objectType));
        return true;
    } catch (const Exception& e) {
        logAndShowCritical(CXF_LOCATION, QString::fromUtf8(e.what()));
    } catch (...) {
        logError(CXF_LOCATION, QStringLiteral("Unexpected error processing the CxF calibration standard."));
    }
    return false;
}

int CxfWrapper::calibrationStandardFromName(const QString& name)
{
    // The first standard whose name the text holds, "unknown" first.
    for (auto it = standardNames().constBegin(); it != standardNames().constEnd(); ++it)
        if (name.contains(it.value(), Qt::CaseInsensitive))
            return it.key();
    return kCalibrationUnknown;
}

bool CxfWrapper::hasSpectralData(KvStreamHandle stream, const QString& objectType)
{
    const int* spaces = nullptr;
    int count = 0, status = CX_SUCCESS;
    CxfEngineString group(objectType);
    KvCxf3GetColorSpacesForGroupID(stream, group.get(), &spaces, &count, &status);
    if (status == CX_COLORGROUP_ID_NOT_FOUND)
        return false;   // no colours of this type
    if (status != CX_SUCCESS)
        throw Exception(QStringLiteral("CxfWrapper::hasSpectralData(): Error reading CxF colors.\nObjectType: %1\n"
                                       "     Error: %2")
                            .arg(objectType)
                            .arg(status));
    return count > 0 && spaces[0] == KV_CS_SPECTRAL;
}

namespace {

CxfWrapper::CalibrationAnswer& calibrationAnswer()
{
    static CxfWrapper::CalibrationAnswer answer;
    return answer;
}

// The standards measurements declared as `declared` can be imported as: their own, and those a
// known conversion reaches (the recommended one marked).
QMap<int, QString> possibleConversions(int declared, int recommended)
{
    CalibrationNameTables tables;
    const QMap<int, QString> all = tables.conversionChoices(declared, recommended).value(declared);
    QMap<int, QString> possible;
    for (auto it = all.constBegin(); it != all.constEnd(); ++it) {
        if (it.key() == declared || KvCT::SpectralColorValue::canConvertCalibration(declared, it.key()))
            possible.insert(it.key(), it.value());
    }
    return possible;
}

// The user's answer in the import dialog, always on the GUI thread: in import mode (a conversion
// exists) the standard to declare and the one to import as, otherwise the standard to declare.
bool askInDialog(const QString& message, bool canConvert, const QString& word, const QMap<int, QString>& declarable,
                 int& target, int& source)
{
    auto ask = [&]() {
        const OverrideCursor arrow(Qt::ArrowCursor);
        ImportDeclareAndConvertDialog dialog(&possibleConversions);
        dialog.setPrompt(message);
        if (canConvert) {
            dialog.setMode(1, word.left(1).toUpper() + word.mid(1));
            dialog.setTargetCalibration(target);
            dialog.setDeclaredCalibration(source);
            dialog.setDeclareChoices(declarable);
        } else {
            dialog.setMode(0, QString());
            dialog.setDeclareChoices(declarable);
            dialog.setDeclaredCalibration(source);
        }
        if (dialog.exec() != QDialog::Accepted)
            return false;
        source = dialog.declaredCalibration();
        target = dialog.importCalibration();
        return true;
    };
    QCoreApplication* app = QCoreApplication::instance();
    if (!app)
        return false;
    if (QThread::currentThread() == app->thread())
        return ask();
    bool accepted = false;
    QMetaObject::invokeMethod(app, [&]() { accepted = ask(); }, Qt::BlockingQueuedConnection);
    return accepted;
}

} // namespace

CxfWrapper::CalibrationAnswer CxfWrapper::setCalibrationAnswer(CalibrationAnswer answer)
{
    return std::exchange(calibrationAnswer(), std::move(answer));
}

namespace {

CxfWrapper::ObjectTypeChooser& objectTypeChooser()
{
    static CxfWrapper::ObjectTypeChooser chooser;
    return chooser;
}

} // namespace

CxfWrapper::ObjectTypeChooser CxfWrapper::setObjectTypeChooser(ObjectTypeChooser chooser)
{
    return std::exchange(objectTypeChooser(), std::move(chooser));
}

QString CxfWrapper::selectObjectType(const QStringList& types, const QString& title)
{
    if (types.isEmpty())
        return QString();
    QString chosen;
    if (objectTypeChooser()) {
        chosen = objectTypeChooser()(types, title);
    } else {
        bool ok = false;
        chosen = QInputDialog::getItem(QApplication::activeWindow(), title,
                                       QCoreApplication::translate("CxfWrapper", "Object type:"), types, 0, false, &ok);
        if (!ok)
            chosen.clear();
    }
    // Only one of the types offered counts as an answer.
    return types.contains(chosen) ? chosen : QString();
}

bool CxfWrapper::confirmCalibrationStandard(int& target, int& source, bool spectral, bool anchor, eWorkflowType type)
{
    CalibrationNameTables tables;
    QMap<int, QString> names = *tables.calibrationStandardNames(1);
    if (anchor) {
        names.remove(0);
        if (names.contains(source)) {
            target = source;
            return true;
        }
    }
    if ((type >= WorkflowDisplayProfile && type <= WorkflowEasyProjectorProfile) ||
        (type >= WorkflowDisplayQA && type <= WorkflowProjectorQA)) {
        target = 6; // display measurements keep their values
        return true;
    }
    QString word = QCoreApplication::translate("CxfWrapper", "measurement file");
    if (anchor && type == WorkflowPrinterProfileOptimization)
        word = QCoreApplication::translate("CxfWrapper", "profile");
    else if (anchor && type == WorkflowPrinterQA)
        word = QCoreApplication::translate("CxfWrapper", "reference measurement");
    QString message = QCoreApplication::translate("CxfWrapper", "%1 recommends measurements that are calibrated to "
                                                                "the %2 standard here. ")
                          .arg(Customization::instance()->applicationName(), names.value(target));
    message += source != 0
        ? QCoreApplication::translate("CxfWrapper", "The %1 you want to import uses a different standard.").arg(word)
        : QCoreApplication::translate("CxfWrapper", "The %1 you want to import does not use a known standard.").arg(word);
    if (!spectral && source != 0) {
        target = source; // nothing to convert: the measurements keep their standard
        return true;
    }
    const QString hint = QCoreApplication::translate("CxfWrapper", "\n\nIf you know the calibration, you can declare it here.");
    // What may be declared: every standard while the file names none, otherwise its own.
    QMap<int, QString> declarable = names;
    if (source != 0) {
        declarable.clear();
        declarable.insert(source, names.value(source, QString::number(source)));
    }
    // Conversion is offered only where one exists: spectra are never relabelled unchanged.
    bool convertible = false;
    if (spectral) {
        for (auto it = declarable.constBegin(); it != declarable.constEnd() && !convertible; ++it)
            convertible = it.key() != target && KvCT::SpectralColorValue::canConvertCalibration(it.key(), target);
    }
    if (!spectral) {
        message = QCoreApplication::translate("CxfWrapper", "The %1 you want to import cannot be converted to another "
                                                            "standard because spectral data is not available.").arg(word);
        message += hint;
    } else {
        if (!convertible) {
            message += QCoreApplication::translate("CxfWrapper", "\n\nNo conversion to the %1 standard is known for "
                                                                 "these measurements: they are imported unchanged "
                                                                 "and keep %2.")
                           .arg(names.value(target),
                                source != 0 ? QCoreApplication::translate("CxfWrapper", "their own standard (%1)")
                                                  .arg(names.value(source, QString::number(source)))
                                            : QCoreApplication::translate("CxfWrapper", "the standard you declare"));
        }
        if (source == 0)
            message += hint;
    }
    int answeredTarget = target, answeredSource = source;
    const bool accepted = calibrationAnswer()
        ? calibrationAnswer()(message, convertible, answeredTarget, answeredSource)
        : askInDialog(message, convertible, word, declarable, answeredTarget, answeredSource);
    if (accepted) {
        source = answeredSource;
        // A target the measurements cannot be converted to leaves them in their own standard.
        target = convertible && KvCT::SpectralColorValue::canConvertCalibration(answeredSource, answeredTarget)
            ? answeredTarget
            : answeredSource;
    }
    return accepted;
}

bool CxfWrapper::checkCalibrationStandard(KvStreamHandle stream, const QString& objectType, int& target, int& source,
                                          bool anchor, eWorkflowType type)
{
    try {
        source = calibrationStandardFromName(calibrationStandardText(stream, objectType));
        if (!anchor)
            target = 1;
        if (source == target)
            return true;
        if (!confirmCalibrationStandard(target, source, hasSpectralData(stream, objectType), anchor, type))
            throw Exception(QStringLiteral("User canceled command."), 1);
        return true;
    } catch (const Exception& e) {
        if (e.code() == 1) {
            logError(CXF_LOCATION, QString::fromUtf8(e.what()));
            throw;
        }
        logAndShowCritical(CXF_LOCATION, QString::fromUtf8(e.what()));
    } catch (...) {
        logError(CXF_LOCATION, QStringLiteral("Unexpected error processing the CxF calibration standard."));
    }
    return false;
}

bool CxfWrapper::colorsToDeviceFromKvColorRef(const QVector<KvColorRef>& colors, const QString& profilePath,
                                              PatchList_t& patches)
{
    return colorsToDeviceFromKvColorRef(colors.constData(), colors.size(), profilePath, patches);
}

bool CxfWrapper::colorsToDeviceFromKvColorRef(const KvColorRef* colors, int count, const QString& profilePath,
                                              PatchList_t& patches)
{
    for (int i = 0; i < count; ++i) {
        // The patch owns every value given to it, also when the colour is dropped below.
        KvCT::Patch patch;
        try {
            KvCT::ColorValue* value = KvCT::ColorValue::colorValueFactory(colors[i]);
            if (!value)
                throw Exception(QStringLiteral("Unsupported colorspace %1").arg(KvColorGetColorSpace(colors[i], nullptr)));
            patch.addTargetColor(value);
            auto* lab = dynamic_cast<KvCT::LabColorValue*>(value);
            if (auto* spectral = dynamic_cast<KvCT::SpectralColorValue*>(value)) {
                KvCT::SpectralColorValue standard;
                if (!spectral->convertToRange(standard, KvCT::WavelengthRange(36, 380, 10), spectral->calibrationStandard()))
                    throw Exception(QStringLiteral("Conversion of spectral to standard range failed."));
                auto converted = std::make_unique<KvCT::LabColorValue>();
                if (!standard.convertTo(*converted, 1, 0)) // D50, 2 degree observer
                    throw Exception(QStringLiteral("Convert Spectral-to-Lab failed"));
                lab = converted.get();
                patch.addTargetColor(converted.release());
            }
            if (!lab)
                throw Exception(QStringLiteral("Unsupported colorspace %1").arg(value->colorSpace()));
            KvCT::ColorValue* device = nullptr;
            if (!lab->exportWithProfile(profilePath, device) || !device) {
                delete device;
                throw Exception(QStringLiteral("Convert Lab-to-device failed"));
            }
            patch.addTargetColor(device);
            patches << patch;
        } catch (const Exception& e) {
            logInfo(QStringLiteral("CxfWrapper::colorsToDeviceFromKvColorRef(): %1; color %2 ignored.")
                        .arg(QString::fromUtf8(e.what()))
                        .arg(i));
        }
    }
    return true;
}

bool CxfWrapper::importCxfColorsToDevice(const QString& profilePath, const QString& cxfPath, PatchList_t& patches)
{
    KvStreamHandle stream = nullptr;
    try {
        if (!QFile::exists(cxfPath))
            throw Exception(QStringLiteral("%1 -> CxF3 file not found: '%2'").arg(CXF_LOCATION, cxfPath));
        stream = openCxfFileStream(cxfPath);
        if (!stream)
            throw Exception(QStringLiteral("%1 -> Cxf3 stream open failed: '%2'").arg(CXF_LOCATION, cxfPath));
        auto failed = [&](const char* what, int status) {
            return Exception(QStringLiteral("%1 -> Error %2 %3 Measurement colors from CxF3 file '%4'.")
                                 .arg(CXF_LOCATION)
                                 .arg(status)
                                 .arg(QLatin1String(what), cxfPath));
        };
        KvUniStringRef* groups = nullptr;
        int groupCount = 0, status = CX_SUCCESS;
        KvCxf3GetCorvexColorGroupNames(stream, &groups, &groupCount, &status);
        if (status != CX_SUCCESS)
            throw failed("reading", status);
        QStringList names;
        for (int i = 0; i < groupCount; ++i)
            names << CxfIO::engineText(groups[i]);
        KvCxf3StringArrayRelease(groups, groupCount);
        for (const QString& name : names) {
            CxfEngineString group(name);
            const int* spaces = nullptr;
            int spaceCount = 0;
            KvCxf3GetColorSpacesForGroupID(stream, group.get(), &spaces, &spaceCount, &status);
            if (status != CX_SUCCESS)
                throw failed("reading", status);
            // Spectra, else Lab; a group whose objects do not all carry a spectrum gives its Lab colours
            // rather than failing the whole file.
            QVector<int> candidates;
            for (int space : {KV_CS_SPECTRAL, KV_CS_LAB})
                if (std::find(spaces, spaces + spaceCount, space) != spaces + spaceCount)
                    candidates << space;
            if (candidates.isEmpty())
                continue;
            KvColorRef* colors = nullptr;
            int count = 0;
            for (int space : candidates) {
                KvCxf3GetColorsByColorSpace(stream, group.get(), space, &colors, &count, &status);
                if (status != CX_COLORSPACE_MISMATCH)
                    break;
            }
            if (status != CX_SUCCESS)
                throw failed("reading", status);
            const bool converted = colorsToDeviceFromKvColorRef(colors, count, profilePath, patches);
            KvColorArrayRelease(colors, count);
            if (!converted)
                throw failed("converting", status);
        }
    } catch (const Exception& e) {
        const QString text = QString::fromUtf8(e.what());
        logError(CXF_LOCATION, text.isEmpty() ? QStringLiteral("Error reading Measurement colors from CxF3 file.") : text);
    } catch (...) {
        logError(CXF_LOCATION, QStringLiteral("Unknown error reading Measurement colors from CxF3 file."));
    }
    closeCxfStream(stream);
    return !patches.isEmpty();
}

bool CxfWrapper::readCxfFile(const QString& path, QString& text)
{
    QByteArray bytes;
    QString error;
    if (!CxfIO::readBounded(path, bytes, error)) {
        logError(CXF_LOCATION, QCoreApplication::translate("CxfWrapper", "Unable to load file: %1").arg(path));
        logError(CXF_LOCATION, error);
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
    const QString result = status == CX_SUCCESS ? CxfIO::engineText(text) : QString();
    KvUniStringRelease(text);
    return result;
}

KvStreamHandle CxfWrapper::openCxfFileStream(const QString& path)
{
    if (!QFile::exists(path)) {
        logError(CXF_LOCATION, QStringLiteral("CxF3 file not found: %1").arg(path));
        return nullptr;
    }
    int status = CX_SUCCESS;
    KvStreamHandle stream = KvCxf3OpenStream(&status);
    if (status != CX_SUCCESS) {
        logError(CXF_LOCATION, QCoreApplication::translate("CxfWrapper", "Cxf3 stream open failed: %1").arg(path));
        return nullptr;
    }
    QByteArray utf8;
    QString error;
    if (!CxfIO::readBounded(path, utf8, error)) {
        logError(CXF_LOCATION, QCoreApplication::translate("CxfWrapper", "Cxf3 file open failed: %1").arg(path));
        logError(CXF_LOCATION, error);
        KvCxf3CloseStream(stream, nullptr);
        return nullptr;
    }
    if (!KvCxf3ReadStream(stream, utf8.constData(), &status)) {
        logError(CXF_LOCATION, QCoreApplication::translate("CxfWrapper", "Error %1 while parsing Cxf3 file: %2").arg(status).arg(path));
        KvCxf3CloseStream(stream, nullptr);
        return nullptr;
    }
    return stream;
}

void CxfWrapper::closeCxfStream(KvStreamHandle stream)
{
    if (stream)
        KvCxf3CloseStream(stream, nullptr);
}

QString CxfWrapper::profileParamsToCxf(KvProfileParamsRef params)
{
    KvUniStringRef message = nullptr;
    int status = CX_SUCCESS;
    KvUniStringRef text = KvMarshalProfileParamsToCxf3(params, &message, &status);
    QString result;
    if (!text || status != CX_SUCCESS)
        logError(CXF_LOCATION, CxfIO::engineText(message));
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
    const QByteArray utf8 = CxfIO::utf8(text);
    KvProfileParamsRef params = KvUnmarshalProfileParamsFromCxf3(scope.stream, utf8.constData(), &scope.message, &status);
    if (params && status == CX_SUCCESS)
        return params;
    logError(CXF_LOCATION, QStringLiteral("Error in KvUnmarshalProfileParamsFromCxf3(): Error code: %1\n  CxF error: %2")
                               .arg(status)
                               .arg(scope.message ? CxfIO::engineText(scope.message) : QStringLiteral("got nothing")));
    return nullptr;
}

QString CxfWrapper::serializeLightingInfoToCxf(const LightingInfo& lighting)
{
    KvProfileParamsRef params = PrinterParamsBridge::createLightingParams(lighting);
    if (!params) {
        logError(CXF_LOCATION, QStringLiteral("Error marshaling lighting settings: createLightingParams()"));
        return QString();
    }
    const QString text = profileParamsToCxf(params);
    KvProfileParamsRelease(params);
    return text;
}

bool CxfWrapper::deSerializeLightingInfoFromCxf(const QString& text, LightingInfo& lighting)
{
    KvProfileParamsRef params = profileParamsFromCxf(text);
    if (!params)
        return false;
    LightingInfo read(lighting);
    const bool ok = PrinterParamsBridge::populateLightingWithProfileParams(params, read);
    KvProfileParamsRelease(params);
    if (ok)
        lighting = read;
    return ok;
}

QString CxfWrapper::serializeProfileSettings(const ProfileSettingsInfo& settings)
{
    KvProfileParamsRef params = PrinterParamsBridge::createPrinterParams(settings);
    if (!params) {
        logError(CXF_LOCATION, QStringLiteral("Error marshaling profile settings: createPrinterParams()"));
        return QString();
    }
    const QString text = profileParamsToCxf(params);
    KvProfilePrinterParamsRelease(params);
    return text;
}

bool CxfWrapper::deSerializeProfileSettings(const QString& text, ProfileSettingsInfo& settings, bool withWhitePoint)
{
    if (text.trimmed().isEmpty()) {
        logError(CXF_LOCATION, QStringLiteral("Error unmarshaling profile settings: empty text"));
        return false;
    }
    KvProfileParamsRef params = profileParamsFromCxf(text);
    if (!params)
        return false;
    // Read into a copy: a document that fails half-way leaves the settings in force.
    ProfileSettingsInfo read(settings);
    const bool ok = PrinterParamsBridge::populatePrinterProfileSettingsWithProfileParams(params, read, withWhitePoint);
    KvProfilePrinterParamsRelease(params);
    if (!ok) {
        logError(CXF_LOCATION, QStringLiteral("Error unmarshaling profile settings from the printer parameters"));
        return false;
    }
    settings = read;
    return true;
}

// ---------------------------------------------------------------- ambient measurements and display parameters

bool CxfWrapper::serializeAmbientMeasurementToCxf(KvCT::MeasuredColorValue& measured, QString& text)
{
    text.clear();
    Scope scope;
    try {
        KvCT::ColorValue* value = nullptr;
        KvCT::ColorValue* yxyValue = nullptr;
        KvCT::YxyColorValue converted;
        const bool hasYxy = measured.colorValue(KV_CS_YXY, yxyValue) && yxyValue;
        KvColorRef color = nullptr;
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
                                .arg(CXF_LOCATION));
        int status = CX_SUCCESS;
        scope.params = KvProfileDisplayParamsCreate(&status);
        if (!scope.params || status != CX_SUCCESS)
            throw Exception(QStringLiteral("%1 -> Error creating custom attributes for cxf. Error code: %2")
                                .arg(CXF_LOCATION)
                                .arg(status));
        if (hasYxy) {
            scope.map = KvNameValueMapCreate(&status);
            QMap<QString, QString> attributes;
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
        if (text.isEmpty() || status != CX_SUCCESS) {
            text.clear();
            throw Exception(QStringLiteral("%1 -> Error marshaling patch data to cxf. Error code: %2 and cxf3 error : %3")
                                .arg(CXF_LOCATION)
                                .arg(status)
                                .arg(CxfIO::engineText(scope.message)));
        }
        return true;
    } catch (const Exception& e) {
        logInfo(QString::fromUtf8(e.what()));
    } catch (...) {
        logError(CXF_LOCATION, QStringLiteral("Unknown error from serializeAmbientMeasurementToCxf()"));
    }
    return false;
}

bool CxfWrapper::deSerializeAttributesFromCxf(const QString& text, KvCT::MeasuredColorValue& measured,
                                              double& luminance)
{
    Scope scope;
    int status = CX_SUCCESS;
    scope.stream = KvCxf3OpenStream(&status);
    if (!scope.stream || status != CX_SUCCESS) {
        logError(CXF_LOCATION, QStringLiteral("Error unmarshaling ambient data: KvCxf3OpenStream() Error code: %1").arg(status));
        return false;
    }
    KvColorRef* colors = nullptr;
    int count = 0;
    const QByteArray utf8 = CxfIO::utf8(text);
    KvAmbientDataUnmarshalFromCxf3(scope.stream, utf8.constData(), &colors, &count, &scope.params, &scope.message,
                                   &status);
    if (!colors || count < 1 || status != CX_SUCCESS) {
        KvColorArrayRelease(colors, count);
        logError(CXF_LOCATION, QStringLiteral("Error unmarshaling ambient data from cxf.\n  Error code: %1\n  CxF error: %2")
                                   .arg(status)
                                   .arg(CxfIO::engineText(scope.message)));
        return false;
    }
    KvCT::ColorValue* value = KvCT::ColorValue::colorValueFactory(colors[0]);
    KvColorArrayRelease(colors, count);
    if (!value || !measured.addColorValue(value)) {
        delete value;
        return false;
    }
    if (scope.params) {
        scope.map = KvProfileDisplayParamsGetCustomAttributes(scope.params, &status);
        if (!scope.map || status != CX_SUCCESS) {
            logError(CXF_LOCATION,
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
    KvUniStringRef buffer = KvProfileGetCxfDataBuffer(path, &status);
    KvUniStringRelease(path);
    const QString text = CxfIO::engineText(buffer);
    KvUniStringRelease(buffer);
    if (status != CX_SUCCESS || text.isEmpty())
        return nullptr;
    return displayParamsFromCxf(text);
}

// ---------------------------------------------------------------- OBC data

namespace {

// The first targets and the M0 and M2 measurements of a set of patches; the colours stay the patches'.
struct OBCColors {
    QVector<KvColorRef> targets, m0, m2;
};

// Fills colors from patches; the first failure raises the text of its step (targets, M0, M2).
void takeOBCColors(PatchList_t& patches, OBCColors& colors, const QString (&failures)[3])
{
    KvCT::PatchVec vec(&patches);
    if (!vec.kvTargets(colors.targets) || colors.targets.size() != patches.size())
        throw Exception(failures[0]);
    if (!vec.kvMeasurementsOfTypes(0, measuredKinds(), colors.m0) || colors.m0.size() != patches.size())
        throw Exception(failures[1]);
    if (!vec.kvMeasurementsOfTypes(2, measuredKinds(), colors.m2) || colors.m2.size() != patches.size())
        throw Exception(failures[2]);
}

// The calibration standard the first spectrum of the patches carries; -1 without spectra.
int carriedStandard(const PatchList_t& patches)
{
    for (const KvCT::Patch& patch : patches)
        for (KvCT::MeasuredColorValue* measured : patch.measuredColors()) {
            KvCT::ColorValue* value = nullptr;
            KvCT::SpectralColorValue* spectrum = nullptr;
            if (measured->colorValue(KV_CS_SPECTRAL, value) && value && value->asSpectral(spectrum))
                return spectrum->calibrationStandard();
        }
    return -1;
}

// New patches of count targets with their M0 and M2 colours, appended to patches when all were taken;
// their spectra declared in source and converted to target when they can be (else a note is logged).
// carried receives the standard the spectra carry afterwards, or source without spectra. False, with
// its step's line, when the patches could not be made.
bool appendOBCPatches(PatchList_t& patches, int count, KvColorRef* targets, KvColorRef* m0, KvColorRef* m2,
                      int source, int target, const QString (&failures)[3], int& carried)
{
    PatchList_t read;
    KvCT::PatchVec vec(&read);
    const bool steps[3] = {vec.kvAddTargets(targets, count), vec.kvSetMeasurements(0, m0, count),
                           vec.kvSetMeasurements(2, m2, count)};
    for (int i = 0; i < 3; ++i)
        if (!steps[i]) {
            logError(CXF_LOCATION, failures[i]);
            return false;
        }
    const bool done = vec.declareSpectralCalibration(source) && vec.convertCalibration(target);
    carried = carriedStandard(read);
    // Standards that cannot be converted (unknown, NIST) keep their values without a failure.
    if (!done || (carried >= 0 && carried != target && target != 6))
        logInfo(QStringLiteral("Note: did not convert measurement calibration."));
    if (carried < 0)
        carried = source;
    patches += read;
    return true;
}

} // namespace

QString CxfWrapper::serializeOBCDataToCxf(TestChartInfo& chart, const PlusNColorInfo* extraInks,
                                          const PatchList_t& grayPatches, const QMap<QString, QString>& attributes)
{
    static const QString signature = QStringLiteral(
        "CxfWrapper::serializeOBCDataToCxf(const PatchList_t measuredPatches, const PatchList_t grayPatches, "
        "QMap<QString, QString> attributes)");
    logInfo(QStringLiteral("Starting ") + signature);
    QString result;
    Scope scope;
    try {
        PatchList_t measured = chart.patchList();
        PatchList_t grays = grayPatches;
        if (measured.size() < 1)
            throw Exception(QStringLiteral("No measured colors."));
        OBCColors chartColors, grayColors;
        takeOBCColors(measured, chartColors,
                      {QStringLiteral("Error converting Ink Patch Info to KvColor Array"),
                       QStringLiteral("Error converting M0 Patch Info to KvColor Array"),
                       QStringLiteral("Error converting M2 Patch Info to KvColor Array")});
        if (grays.size() < 1)
            throw Exception(QStringLiteral("No OBC gray colors."));
        takeOBCColors(grays, grayColors,
                      {QStringLiteral("Error converting Gray Ink Patch Info to KvColor Array"),
                       QStringLiteral("Error converting Gray M0 Patch Info to KvColor Array"),
                       QStringLiteral("Error converting Gray M2 Patch Info to KvColor Array")});
        scope.params = PrinterParamsBridge::createPrinterParamsForChart(chart.colorSpace(), extraInks);
        int status = CX_SUCCESS;
        scope.map = KvNameValueMapCreate(&status);
        if (!scope.map || status != CX_SUCCESS)
            throw Exception(QStringLiteral("Error creating custom attributes for CxF. Error code: %1").arg(status));
        CxfIO::fillEngineMap(scope.map, attributes);
        scope.stream = KvCxf3OpenStream(&status);
        if (!scope.stream || status != CX_SUCCESS)
            throw Exception(QStringLiteral("CxF3 stream open failed."));
        if (!KvCxf3AddOBCData(scope.stream, measured.size(), chartColors.targets.constData(),
                              chartColors.m0.constData(), chartColors.m2.constData(), grays.size(),
                              grayColors.targets.constData(), grayColors.m0.constData(), grayColors.m2.constData(),
                              scope.params, scope.map, &scope.message, &status))
            throw Exception(QStringLiteral("Error marshaling OBC data to CxF.\n    Error code: %1\n     CxF error: %2")
                                .arg(status)
                                .arg(CxfIO::engineText(scope.message)));
        if (!setCalibrationStandard(scope.stream, uvMeasurementType, chart.calibrationStandard()))
            throw Exception(QStringLiteral("Error setting the calibration standard %1 in CxF.")
                                .arg(chart.calibrationStandard()));
        char* text = nullptr;
        int length = 0;
        if (!KvCxf3WriteStream(scope.stream, &text, &length, &status)) {
            KvUniCStringRelease(text);
            throw Exception(QStringLiteral("%1 -> Error writing data to CxF. Error code: %2").arg(CXF_LOCATION).arg(status));
        }
        result = QString::fromUtf8(text, length);
        KvUniCStringRelease(text);
    } catch (const Exception& e) {
        logError(CXF_LOCATION, QString::fromUtf8(e.what()));
        result.clear();
    } catch (...) {
        logError(CXF_LOCATION, QStringLiteral("Unexpected error in serializeOBCDataToCxf."));
        result.clear();
    }
    logInfo(QStringLiteral("Finished ") + signature);
    return result;
}

bool CxfWrapper::deSerializeOBCDataFromCxf(const QString& text, PatchList_t& measured, PatchList_t& grays,
                                           QMap<QString, QString>& attributes, int& standard, bool anchor,
                                           eWorkflowType type)
{
    static const QString signature = QStringLiteral(
        "CxfWrapper::deSerializeOBCDataFromCxf(QString cxfStr, PatchList_t& measuredPatches, PatchList_t& "
        "grayPatches, QMap<QString, QString>& customAttributes, eDeviceCalibrationStandard& devCalStd)");
    logInfo(QStringLiteral("Starting ") + signature);
    bool result = false;
    Scope scope;
    try {
        int status = CX_SUCCESS;
        scope.map = KvNameValueMapCreate(&status);
        if (status == CX_SUCCESS)
            scope.stream = KvCxf3OpenStream(&status);
        if (!scope.map || !scope.stream || status != CX_SUCCESS)
            throw Exception(QStringLiteral("Error unmarshaling patch data: KvCxf3OpenStream() Error code: %1").arg(status));
        // The arrays are the stream's, released with it.
        int count = 0, grayCount = 0;
        KvColorRef *targets = nullptr, *m0 = nullptr, *m2 = nullptr;
        KvColorRef *grayTargets = nullptr, *grayM0 = nullptr, *grayM2 = nullptr;
        const QByteArray utf8 = CxfIO::utf8(text);
        logInfo(QStringLiteral("Calling KvOBCDataUnMarshalFromCxF3()"));
        KvOBCDataUnMarshalFromCxf3(scope.stream, utf8.constData(), &count, &targets, &m0, &m2, &grayCount,
                                   &grayTargets, &grayM0, &grayM2, scope.map, &scope.message, &status);
        logInfo(QStringLiteral("Done Calling KvOBCDataUnMarshalFromCxF3()"));
        if (!targets || !m0 || !m2 || !grayTargets || !grayM0 || !grayM2 || status != CX_SUCCESS)
            throw Exception(QStringLiteral("Error unmarshaling patch data from cxf.\n  Error code: %1\n  CxF error: %2")
                                .arg(status)
                                .arg(scope.message ? CxfIO::engineText(scope.message) : QStringLiteral("Unknown")));
        int target = -1, source = standard;
        if (!checkCalibrationStandard(scope.stream, uvMeasurementType, target, source, anchor, type))
            throw Exception(QStringLiteral("Error getting calibration standard from group '%1' OBC measurement file. ")
                                .arg(uvMeasurementType));
        int chartStandard = source, grayStandard = source;
        logInfo(QStringLiteral("Converting Measured patches from Corvex Types to Quorlen Types"));
        if (!appendOBCPatches(measured, count, targets, m0, m2, source, target,
                              {QStringLiteral("CxfWrapper::deSerializeOBCDataFromCxf(): set ink values failed."),
                               QStringLiteral("CxfWrapper::deSerializeOBCDataFromCxf(): set m0 measurements failed."),
                               QStringLiteral("CxfWrapper::deSerializeOBCDataFromCxf(): set m2 measurements failed.")},
                              chartStandard))
            throw Exception(QString());
        logInfo(QStringLiteral("Done Converting Measured patches from Corvex Types to Quorlen Types"));
        logInfo(QStringLiteral("Converting Gray patches from Corvex Types to Quorlen Types"));
        if (!appendOBCPatches(grays, grayCount, grayTargets, grayM0, grayM2, source, target,
                              {QStringLiteral("CxfWrapper::deSerializeOBCDataFromCxf(): set gray targets failed."),
                               QStringLiteral("CxfWrapper::deSerializeOBCDataFromCxf(): set gray m0 measurements failed."),
                               QStringLiteral("CxfWrapper::deSerializeOBCDataFromCxf(): set gray m2 measurements failed.")},
                              grayStandard))
            throw Exception(QString());
        logInfo(QStringLiteral("Done Converting Gray patches from Corvex Types to Quorlen Types"));
        attributes = CxfIO::toQMap(scope.map);
        // The standard the chart's spectra carry now (the chart is labelled with it): the settled
        // target once they were converted, else the document's.
        standard = chartStandard;
        result = true;
    } catch (const Exception& e) {
        const QString message = QString::fromUtf8(e.what());
        if (!message.isEmpty())
            logError(CXF_LOCATION, message);
        if (e.code() == 1) {
            logInfo(QStringLiteral("Finished ") + signature);
            throw;
        }
    } catch (...) {
        logError(CXF_LOCATION, QStringLiteral("Unexpected error in deSerializeOBCDataFromCxf."));
    }
    logInfo(QStringLiteral("Finished ") + signature);
    return result;
}

// ---------------------------------------------------------------- printer workflows

QString CxfWrapper::serializePrinterWorkflowToCxf(TestChartInfo& chart, const OBCInfo& obc,
                                                  const ProfileSettingsInfo& settings, const LightingInfo& lighting,
                                                  const QMap<QString, QString>& attributes)
{
    Scope scope;
    try {
        scope.params = PrinterParamsBridge::createPrinterProfileParams(settings, lighting, chart, obc, attributes);
        if (!scope.params)
            throw Exception(QStringLiteral("%1 -> Error marshaling patch data: createPrinterProfileParams()").arg(CXF_LOCATION));
        PatchList_t patches = chart.patchList();
        KvCT::PatchVec vec(&patches);
        QVector<KvColorRef> targets, measurements;
        if (!vec.kvTargets(targets) || targets.size() != patches.size() || targets.isEmpty())
            throw Exception(QStringLiteral("%1 -> Error converting ink Patch Info to KvColor Array "
                                           "[convertInkToKvColorArray()] ").arg(CXF_LOCATION));
        const bool measured = chart.isCompletelyMeasured();
        if (measured && (!vec.kvMeasurementsOfTypes(2, measuredKinds(), measurements) ||
                         measurements.size() != patches.size())) {
            logError(CXF_LOCATION,
                     QStringLiteral("CxfWrapper::serializePrinterWorkflowToCxf(): Error extracting M2 measurements."));
            return QString();
        }
        int status = CX_SUCCESS;
        scope.stream = KvCxf3OpenStream(&status);
        if (!scope.stream || status != CX_SUCCESS)
            return QString();
        if (!KvCxf3AddData(scope.stream, patches.size(), measured ? measurements.constData() : nullptr,
                           targets.constData(), scope.params, &scope.message, 0, &status))
            throw Exception(QStringLiteral("%1 -> Error in KvCxf3AddData():\n       Error code: %2\n    Error message: %3")
                                .arg(CXF_LOCATION)
                                .arg(status)
                                .arg(CxfIO::engineText(scope.message)));
        if (measured && !setCalibrationStandard(scope.stream, measurementType, chart.calibrationStandard()))
            throw Exception(QStringLiteral("Error setting calibration in CxF stream."));
        char* text = nullptr;
        int length = 0;
        if (!KvCxf3WriteStream(scope.stream, &text, &length, &status)) {
            KvUniCStringRelease(text);
            return QString();
        }
        const QString result = QString::fromUtf8(text, length);
        KvUniCStringRelease(text);
        return result;
    } catch (const Exception& e) {
        logInfo(QString::fromUtf8(e.what()));
    } catch (...) {
        logError(CXF_LOCATION, QStringLiteral("Unknown Error serializing printer profile"));
    }
    return QString();
}

namespace {

// New patches of count ink colours with the measurements of each condition (count each); raises the
// text of the step that failed.
PatchList_t inkPatches(const KvColorRef* inks, int count, const QList<QPair<int, const KvColorRef*>>& measurements,
                       const QString& inkFailure, const QStringList& measurementFailures)
{
    PatchList_t patches;
    KvCT::PatchVec vec(&patches);
    if (!inks || !vec.kvAddTargets(inks, count))
        throw Exception(inkFailure);
    for (int i = 0; i < measurements.size(); ++i)
        if (!vec.kvSetMeasurements(measurements[i].first, measurements[i].second, count))
            throw Exception(measurementFailures.value(i));
    return patches;
}

} // namespace

bool CxfWrapper::deserializePrinterWorkflowFromCxf(const QString& text, TestChartInfo& chart, OBCInfo& obc,
                                                   ProfileSettingsInfo& settings, LightingInfo& lighting,
                                                   eWorkflowType type, QMap<QString, QString>& attributes)
{
    Scope scope;
    // Engine arrays handed out by the OBC parameters: released here (those of the stream stay its own).
    struct Arrays {
        QList<QPair<KvColorRef*, int>> list;
        ~Arrays()
        {
            for (const auto& array : list)
                PrinterParamsBridge::releaseColorArray(array.first, array.second);
        }
    } arrays;
    KvProfileParamsRef obcParams = nullptr;
    bool result = false;
    try {
        int status = CX_SUCCESS;
        scope.stream = KvCxf3OpenStream(&status);
        if (!scope.stream || status != CX_SUCCESS)
            throw Exception(QStringLiteral("%1 -> Error unmarshaling patch data: KvCxf3OpenStream() Error code: %2")
                                .arg(CXF_LOCATION)
                                .arg(status));
        KvColorRef *measurements = nullptr, *inks = nullptr; // the stream's
        int count = 0;
        const QByteArray utf8 = CxfIO::utf8(text);
        KvDataUnmarshalFromCxf3(scope.stream, utf8.constData(), &measurements, &inks, &count, &scope.params,
                                &scope.message, nullptr, &status);
        if (status != CX_SUCCESS || !scope.params)
            throw Exception(QStringLiteral("%1 -> Error unmarshaling patch data: KvDataUnmarshalFromCxf3() Error code: "
                                           "%2 and error message [%3]")
                                .arg(CXF_LOCATION)
                                .arg(status)
                                .arg(CxfIO::engineText(scope.message)));
        int standard = 0;
        if (measurements && !readCxfCalibrationStandard(scope.stream, measurementType, standard))
            throw Exception(QStringLiteral("Error reading calibration from CxF stream."));
        chart.setMeasurementCalibration(standard, type);
        const QString noInks = QStringLiteral("%1 -> Error unmarshaling patch data. Could  not find ink patches").arg(CXF_LOCATION);
        const QStringList uvFailures{QStringLiteral("%1 -> Error unmarshalling m0 data.").arg(CXF_LOCATION),
                                     QStringLiteral("%1 -> Error unmarshalling m2 data.").arg(CXF_LOCATION)};
        int obcStatus = CX_SUCCESS;
        obcParams = KvProfilePrinterParamsGetOBCParams(scope.params, &obcStatus);
        if (obcParams && obcStatus == CX_SUCCESS) {
            KvColorRef *m0 = nullptr, *m2 = nullptr;
            int uvCount = 0;
            KvProfileOBCParamsGetMeasuredUVSpectrals(obcParams, &m0, &m2, &uvCount, &status);
            arrays.list << qMakePair(m0, uvCount) << qMakePair(m2, uvCount);
            if (status != CX_SUCCESS)
                throw Exception(QStringLiteral("%1 -> Error unmarshaling patch data: KvProfileOBCParamsGetMeasuredUVSpectrals() "
                                               "Error code: %2").arg(CXF_LOCATION).arg(status));
            KvColorRef *grayTargets = nullptr, *grayM0 = nullptr, *grayM2 = nullptr;
            int grayCount = 0;
            KvProfileOBCParamsGetGrayPatches(obcParams, &grayTargets, &grayM0, &grayM2, &grayCount, &status);
            arrays.list << qMakePair(grayTargets, grayCount) << qMakePair(grayM0, grayCount)
                        << qMakePair(grayM2, grayCount);
            if (status != CX_SUCCESS)
                throw Exception(QStringLiteral("%1 -> Error unmarshaling patch data: KvProfileOBCParamsGetGrayPatches() "
                                               "Error code: %2").arg(CXF_LOCATION).arg(status));
            // The spectra belong to the ink patches one for one.
            if (uvCount != count)
                throw Exception(uvFailures[0]);
            chart.setCorePatches(inkPatches(inks, count, {{0, m0}, {2, m2}}, noInks, uvFailures));
            if (grayCount > 0)
                obc.setPatches(inkPatches(grayTargets, grayCount, {{0, grayM0}, {2, grayM2}},
                                          QStringLiteral("%1 -> Error unmarshaling patch data. Could not find grey "
                                                         "ink patches").arg(CXF_LOCATION),
                                          uvFailures));
        } else if (inks && measurements) {
            chart.setCorePatches(inkPatches(inks, count, {{2, measurements}}, noInks,
                                        {QStringLiteral("%1 -> Error unmarshaling patch data. Could  not find "
                                                        "measurement patches").arg(CXF_LOCATION)}));
        } else if (inks) {
            chart.setCorePatches(inkPatches(inks, count, {}, noInks, {}));
        } else {
            throw Exception(QStringLiteral("%1 -> Error unmarshaling patch data. Could  not find measurements or ink "
                                           "patches").arg(CXF_LOCATION));
        }
        KvNameValueMapRef map = KvProfilePrinterParamsGetCustomAttributes(scope.params, &status);
        scope.map = map;
        if (!map || status != CX_SUCCESS)
            throw Exception(QStringLiteral("%1 -> Error unmarshaling patch data: KvProfilePrinterParamsGetCustomAttributes() "
                                           "Error code: %2").arg(CXF_LOCATION).arg(status));
        attributes = CxfIO::toQMap(map);
        chart.deSerializeFromCxf(attributes, type, StepMeasurement);
        obc.setFromNameValueMap(attributes);
        PrinterParamsBridge::populatePrinterProfileSettingsWithProfileParams(scope.params, settings, true);
        PrinterParamsBridge::populateLightingWithProfileParams(scope.params, lighting);
        result = true;
    } catch (const Exception& e) {
        logInfo(QString::fromUtf8(e.what()));
    } catch (...) {
        logError(CXF_LOCATION, QStringLiteral("Error unmarshaling patch data"));
    }
    KvProfileParamsRelease(obcParams);
    return result;
}

// ---------------------------------------------------------------- printer-QA workflows

namespace {

// The targets of a printer-QA list and its M2 measurements (empty when no patch of it is measured).
// Raises the failure of its list when the colours do not convert or the list is measured in part.
void takeQAColors(PatchList_t& patches, QVector<KvColorRef>& targets, QVector<KvColorRef>& m2,
                  const QString& targetFailure, const QString& measurementFailure)
{
    if (patches.isEmpty())
        return;
    KvCT::PatchVec vec(&patches);
    if (!vec.kvTargets(targets) || targets.size() != patches.size())
        throw Exception(targetFailure);
    bool anyMeasured = false;
    for (KvCT::Patch& patch : patches) {
        KvCT::MeasuredColorValue* measured = nullptr;
        if (patch.measuredColor(2, measured) && measured)
            anyMeasured = true;
    }
    if (!anyMeasured)
        return;
    if (!vec.kvMeasurementsOfTypes(2, measuredKinds(), m2) || m2.size() != patches.size())
        throw Exception(measurementFailure);
}

// New patches of a list read back: its targets, and its M2 measurements when it has them.
bool qaPatches(const KvColorRef* targets, const KvColorRef* m2, int count, PatchList_t& patches)
{
    PatchList_t read;
    KvCT::PatchVec vec(&read);
    if (!vec.kvAddTargets(targets, count))
        return false;
    if (m2 && !vec.kvSetMeasurements(2, m2, count))
        return false;
    patches = read;
    return true;
}

} // namespace

QString CxfWrapper::serializePrinterQAWorkflowToCxf(const PatchList_t& wedge, const PatchList_t& reference,
                                                    const QMap<QString, QString>& attributes)
{
    static const QString signature = QStringLiteral(
        "CxfWrapper::serializePrinterQAWorkflowToCxf( const PrinterQAInfo& printerQAInfo, const QMap<QString, "
        "QString>& attributes )");
    logInfo(QStringLiteral("Starting ") + signature);
    QString result;
    Scope scope;
    try {
        PatchList_t wedgePatches = wedge, referencePatches = reference;
        if (wedgePatches.isEmpty())
            logError(CXF_LOCATION, QStringLiteral("No control wedge patches available"));
        if (referencePatches.isEmpty())
            logError(CXF_LOCATION, QStringLiteral("No reference chart patches."));
        QVector<KvColorRef> wedgeTargets, wedgeM2, referenceTargets, referenceM2;
        takeQAColors(wedgePatches, wedgeTargets, wedgeM2, QStringLiteral("Error getting control wedge targets."),
                     QStringLiteral("Error getting control wedge measurements."));
        takeQAColors(referencePatches, referenceTargets, referenceM2, QStringLiteral("Error getting reference targets."),
                     QStringLiteral("Error getting reference measurements."));
        int status = CX_SUCCESS;
        scope.map = KvNameValueMapCreate(&status);
        if (!scope.map || status != CX_SUCCESS)
            throw Exception(QStringLiteral("Error creating custom attributes for cxf. Error code: %1").arg(status));
        CxfIO::fillEngineMap(scope.map, attributes);
        KvUniStringRef text = KvPrinterQAWorkflowMarshalToCxf3(
            wedgeTargets.size(), wedgeTargets.constData(), wedgeM2.isEmpty() ? nullptr : wedgeM2.constData(),
            referenceTargets.size(), referenceTargets.constData(),
            referenceM2.isEmpty() ? nullptr : referenceM2.constData(), scope.map, &scope.message, &status);
        if (!text || status != CX_SUCCESS) {
            KvUniStringRelease(text);
            throw Exception(QStringLiteral("Error marshaling patch data to cxf.\n  Error code: %1\n  CxF error: %2")
                                .arg(status)
                                .arg(CxfIO::engineText(scope.message)));
        }
        result = CxfIO::engineText(text);
        KvUniStringRelease(text);
    } catch (const Exception& e) {
        logError(CXF_LOCATION, QString::fromUtf8(e.what()));
        result.clear();
    } catch (...) {
        logError(CXF_LOCATION, QStringLiteral("Unexpected error in serializePrinterQAWorkflowToCxf."));
        result.clear();
    }
    logInfo(QStringLiteral("Finished ") + signature);
    return result;
}

bool CxfWrapper::deSerializePrinterQAWorkflowFromCxf(const QString& text, PatchList_t& wedge, PatchList_t& reference,
                                                     QMap<QString, QString>& attributes)
{
    static const QString signature = QStringLiteral(
        "CxfWrapper::deSerializePrinterQAWorkflowFromCxf(QString cxfStr, PrinterQAInfo& printerQAInfo, "
        "QMap<QString, QString>& customAttributes)");
    logInfo(QStringLiteral("Starting ") + signature);
    bool result = false;
    Scope scope;
    try {
        int status = CX_SUCCESS;
        scope.map = KvNameValueMapCreate(&status);
        logInfo(QStringLiteral("Calling KvPrinterQAWorkflowUnMarshalFromCxf3()"));
        if (status == CX_SUCCESS)
            scope.stream = KvCxf3OpenStream(&status);
        if (!scope.map || !scope.stream || status != CX_SUCCESS)
            throw Exception(QStringLiteral("Error unmarshaling patch data: KvCxf3OpenStream() Error code: %1").arg(status));
        // The arrays are the stream's, released with it.
        int wedgeCount = 0, referenceCount = 0;
        KvColorRef *wedgeTargets = nullptr, *wedgeM2 = nullptr, *referenceTargets = nullptr, *referenceM2 = nullptr;
        const QByteArray utf8 = CxfIO::utf8(text);
        KvPrinterQAWorkflowUnMarshalFromCxf3(scope.stream, utf8.constData(), &wedgeCount, &wedgeTargets, &wedgeM2,
                                             &referenceCount, &referenceTargets, &referenceM2, scope.map,
                                             &scope.message, &status);
        logInfo(QStringLiteral("Done Calling KvPrinterQAWorkflowUnMarshalFromCxf3()"));
        if (!wedgeTargets || status != CX_SUCCESS)
            throw Exception(QStringLiteral("Error unmarshaling patch data from cxf.\n  Error code: %1\n  CxF error: %2")
                                .arg(status)
                                .arg(scope.message ? CxfIO::engineText(scope.message) : QStringLiteral("Unknown")));
        // Both lists are rebuilt aside: a list that does not rebuild fails the read, and the caller's
        // lists stay as they were.
        PatchList_t readWedge, readReference;
        if (!qaPatches(wedgeTargets, wedgeM2, wedgeCount, readWedge))
            throw Exception(QStringLiteral("Error rebuilding the control wedge patches."));
        if (referenceTargets && !qaPatches(referenceTargets, referenceM2, referenceCount, readReference))
            throw Exception(QStringLiteral("Error rebuilding the reference chart patches."));
        wedge = readWedge;
        reference = readReference;
        attributes = CxfIO::toQMap(scope.map);
        result = true;
    } catch (const Exception& e) {
        logError(CXF_LOCATION, QString::fromUtf8(e.what()));
    } catch (...) {
        logError(CXF_LOCATION, QStringLiteral("Unexpected error in deSerializePrinterQAWorkflowFromCxf."));
    }
    logInfo(QStringLiteral("Finished ") + signature);
    return result;
}
