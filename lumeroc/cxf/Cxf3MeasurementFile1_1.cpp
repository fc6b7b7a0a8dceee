#include "Cxf3MeasurementFile1_1.h"

#include "ChartColorSpaces.h"
#include "ChartNames.h"
#include "ColorValue.h"
#include "CxfEngineString.h"
#include "CxfWrapper.h"
#include "Exception.h"
#include "MeasuredColorValue.h"
#include "Patch.h"
#include "PatchVec.h"
#include "TestChartInfo.h"
#include "CurrentWorkflow.h"

namespace {

// The conditions a document can hold, in reading order.
const QList<int> kSelectableConditions = {0, 1, 2, 3, 4};

struct ConditionSpec {
    int illumination;
    int filter;
};

bool conditionSpec(int condition, ConditionSpec& spec)
{
    switch (condition) {
    case 0: spec = {0, 1}; return true; // UV included: no filter
    case 1: spec = {1, 0}; return true;
    case 2: spec = {2, 2}; return true; // UV excluded: UV cut
    default: return false;
    }
}

} // namespace

Cxf3MeasurementFile1_1::Cxf3MeasurementFile1_1(LogStream* log) : Cxf3MeasurementFile(log) {}

Cxf3MeasurementFile1_1::~Cxf3MeasurementFile1_1() = default;

bool Cxf3MeasurementFile1_1::measurementObjectName(int condition, const QString& base, QString& name)
{
    switch (condition) {
    case 0: case 1: case 2: name = QStringLiteral("M%1_%2").arg(condition).arg(base); return true;
    case 3: name = QStringLiteral("Custom_%2").arg(base); return true;
    case 4: name = QStringLiteral("Ambient_%2").arg(base); return true;
    default: return false;
    }
}

bool Cxf3MeasurementFile1_1::hasMeasurements(TestChartInfo& chart)
{
    return chart.hasAnyMeasurements();
}

bool Cxf3MeasurementFile1_1::saveMeasurements(TestChartInfo& chart, const QMap<QString, QString>& attributes)
{
    try {
        QMap<QString, QString> all = chart.serializeToCxf();
        for (auto it = attributes.cbegin(); it != attributes.cend(); ++it)
            all.insert(it.key(), it.value());
        if (!addCustomAttributes(all)) {
            logMessage(QStringLiteral("Cxf3MeasurementFile1_1::saveMeasurements(): saveCustomAttributes() failed."));
            return false;
        }
        if (chart.patchCount() == 0)
            return addUndefinedTarget();
        if (!addTargetColors(targetType, colorSpaceToEngineCode(chart.colorSpace()), chart.patches()) &&
            CurrentWorkflow::type() != WorkflowMeasureChart)
            return false;
        // A document whose measurements are optional (a workflow saved part-way) keeps a chart that is
        // not measured through as its targets alone: a measurement set is written whole or not at all.
        if (m_measurementsOptional && !chart.isCompletelyMeasured())
            return true;
        if (!saveAllMeasurements(chart) && !m_measurementsOptional) {
            logError(CXF_LOCATION, QStringLiteral("Error saving measurements."));
            return false;
        }
        return true;
    } catch (const Exception& e) {
        logError(CXF_LOCATION, QString::fromUtf8(e.what()));
    } catch (...) {
        logError(CXF_LOCATION, QStringLiteral("Cxf3MeasurementFile1_1::saveMeasurements: Unexpected exception."));
    }
    return false;
}

bool Cxf3MeasurementFile1_1::saveMeasurementsToFile(TestChartInfo& chart, const QMap<QString, QString>& attributes)
{
    return saveMeasurements(chart, attributes) && writeFile();
}

bool Cxf3MeasurementFile1_1::saveAllMeasurements(TestChartInfo& chart)
{
    PatchList_t& patches = chart.patches();
    KvCT::MeasuredColorValue* first = nullptr;
    if (patches.isEmpty() || !patches.first().measuredColorByIndex(0, first) || !first) {
        logError(CXF_LOCATION, QStringLiteral("No measurements to save."));
        return false;
    }
    QList<int> conditions;
    patches.first().measurementConditions(conditions);
    int failed = -1;
    if (!saveMeasurementSets(QStringLiteral("Measurement"), patches, chart, failed)) {
        logError(CXF_LOCATION, QStringLiteral("Error saving measurements (condition=%1).").arg(failed));
        return false;
    }
    QString objectType;
    if (conditions.isEmpty() || !measurementObjectName(conditions.first(), QStringLiteral("Measurement"), objectType)) {
        logError(CXF_LOCATION, QStringLiteral("Error getting color group ID."));
        return false;
    }
    if (!CxfWrapper::instance()->setCalibrationStandard(stream(), objectType, chart.calibrationStandard())) {
        logError(CXF_LOCATION, QStringLiteral("Error adding calibration to %1 in measurement file.").arg(objectType));
        return false;
    }
    return true;
}

bool Cxf3MeasurementFile1_1::saveMeasurementSets(const QString& base, PatchList_t& patches, TestChartInfo& chart,
                                                 int& failedCondition)
{
    if (patches.isEmpty())
        return true;
    QList<int> conditions;
    patches.first().measurementConditions(conditions);
    const KvCT::ColorTypeList kinds(KvCT::ColorValue::spectralAndLabColorSpaces());
    for (int condition : conditions) {
        PatchList_t one = patches.mid(0, 1);
        if (!KvCT::PatchVec(&one).allMeasurementsHaveColorTypes(condition, kinds))
            continue;
        if (!save(condition, base, patches, chart)) {
            failedCondition = condition;
            return false;
        }
    }
    return true;
}

bool Cxf3MeasurementFile1_1::save(int condition, const QString& base, PatchList_t& patches, TestChartInfo& chart)
{
    ConditionSpec spec{};
    if (!conditionSpec(condition, spec)) {
        logError(CXF_LOCATION, QStringLiteral("Cxf3MeasurementFile1_1::save(): unsupported measurement condition %1").arg(condition));
        return false;
    }
    QString objectType;
    if (!measurementObjectName(condition, base, objectType))
        return false;
    if (patches.isEmpty())
        throw Exception(QStringLiteral("%1 -> no target patches available").arg(CXF_LOCATION));
    const QString identifier = QStringLiteral("%1_spec").arg(objectType);
    CxfEngineString id(identifier), group(objectType);
    int status = CX_SUCCESS;
    KvCxf3AddMeasurementCondition(stream(), id.get(), &status);
    QVector<KvColorRef> colors;
    if (!KvCT::PatchVec(&patches).kvMeasurementsOfTypes(condition, KvCT::ColorTypeList(KvCT::ColorValue::spectralAndLabColorSpaces()), colors) ||
        colors.size() != patches.size())
        throw Exception(QStringLiteral("%1 -> Error converting Patch Info to KvColor Array").arg(CXF_LOCATION));
    KvUniStringRef message = nullptr;
    const bool added = KvCxf3AddMeasuredColors(stream(), group.get(), id.get(), colors.constData(), colors.size(),
                                               &message, &status);
    const QString text = engineText(message);
    KvUniStringRelease(message);
    if (!added) {
        logError(CXF_LOCATION, QStringLiteral("KvCxf3AddMeasuredColors(): %1.").arg(text));
        return false;
    }
    KvCxf3SetMeasurementIllumination(stream(), id.get(), spec.illumination, &status);
    CxfEngineString device(chart.measurementDeviceName());
    KvCxf3SetMeasurementType(stream(), id.get(), 1, device.get(), &status);
    if (spec.filter != 0)
        KvCxf3SetMeasurementFilterType(stream(), id.get(), spec.filter, &status);
    if (!CxfWrapper::instance()->setCalibrationStandard(stream(), objectType, chart.calibrationStandard()))
        throw Exception(QStringLiteral("Error in setCalibrationStandard(%1).").arg(objectType));
    return true;
}

bool Cxf3MeasurementFile1_1::loadCondition(int condition, const QString& base, PatchList_t& patches)
{
    QString objectType;
    if (!measurementObjectName(condition, base, objectType))
        return false;
    CxfEngineString id(QStringLiteral("%1_spec").arg(objectType));
    KvColorRef* colors = nullptr;
    int count = 0, status = CX_SUCCESS;
    if (!KvCxf3GetColorsByMeasurementID(stream(), id.get(), &colors, &count, &status) || status != CX_SUCCESS)
        return false;
    KvCT::PatchVec vec(&patches);
    const bool ok = patches.isEmpty() ? vec.kvAddMeasurements(condition, colors, count)
                                      : vec.kvSetMeasurements(condition, colors, count);
    KvColorArrayRelease(colors, count);
    return ok;
}

bool Cxf3MeasurementFile1_1::loadAllConditions(PatchList_t& patches, QList<int>& conditions, QStringList& identifiers)
{
    conditions.clear();
    identifiers.clear();
    for (int condition : kSelectableConditions) {
        QString objectType;
        if (loadCondition(condition, QStringLiteral("Measurement"), patches) &&
            measurementObjectName(condition, QStringLiteral("Measurement"), objectType)) {
            conditions << condition;
            identifiers << QStringLiteral("%1_spec").arg(objectType);
        }
    }
    return !conditions.isEmpty();
}

bool Cxf3MeasurementFile1_1::load(TestChartInfo& chart, int workflowType)
{
    if (!CxfIO::load() || !readTargetPatches(m_patches))
        return false;
    QList<int> conditions;
    QStringList identifiers;
    if (!loadAllConditions(m_patches, conditions, identifiers) && !m_measurementsOptional)
        return false;
    for (const QString& identifier : identifiers) {
        CxfEngineString id(identifier);
        KvUniStringRef group = nullptr;
        int status = CX_SUCCESS;
        if (KvCxf3GetColorGroupForMeasurement(stream(), id.get(), &group, &status)) {
            int standard = 0;
            if (CxfWrapper::instance()->readCxfCalibrationStandard(stream(), engineText(group), standard))
                m_calibrationStandard = standard;
            KvUniStringRelease(group);
            break;
        }
    }
    if (!readCustomAttributes(m_attributes))
        return false;
    chart.deSerializeFromCxf(m_attributes, eWorkflowType(workflowType), StepMeasurement);
    chart.setPatches(m_patches, QStringLiteral("All"));
    chart.setMeasurementCalibration(m_calibrationStandard, eWorkflowType(workflowType));
    if (!m_name.isEmpty())
        chart.setTitleString(m_name);
    return true;
}

bool Cxf3MeasurementFile1_1::addUndefinedMeasurement()
{
    const double lab[3] = {0.0, 0.0, 0.0};
    int status = CX_SUCCESS;
    KvColorRef color = KvColorCreate(lab, 3, KV_CS_LAB, nullptr, &status);
    if (!color) {
        logError(CXF_LOCATION, QStringLiteral("kvMeasurements() failed."));
        return false;
    }
    CxfEngineString name(QStringLiteral("MeasurementNotYetDefined"));
    KvUniStringRef message = nullptr;
    KvCxf3AddColors(stream(), name.get(), &color, 1, nullptr, &message, &status);
    KvColorRelease(color);
    const QString text = engineText(message);
    KvUniStringRelease(message);
    if (status != CX_SUCCESS) {
        logError(CXF_LOCATION, QStringLiteral("KvCxf3AddColors() failed. Error = %1, Msg=%2.").arg(status).arg(text));
        return false;
    }
    return true;
}
