#include "Cxf3MeasurementFile1_1.h"
#include "LogLocation.h"

#include "ChartColorSpaces.h"
#include "ChartNames.h"
#include "ColorValue.h"
#include "CxfEngineString.h"
#include "CxfFile.h"
#include "CxfWrapper.h"
#include "Exception.h"
#include "MeasuredColorValue.h"
#include "Patch.h"
#include "PatchVec.h"
#include "TestChartInfo.h"
#include "CurrentWorkflow.h"

#include <memory>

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

// The user map that ties a measured colour of a part-measured set to its patch (0-based index) and
// says how many patches the chart has (documents without targets rebuild the list from it).
const char* const kPatchMap = "Patch";
const char* const kPatchIndex = "Index";
const char* const kPatchCount = "Count";
// More patches than any chart holds: a count above it is no chart's.
const int kMaxPatches = 100000;

// Copies of the measured colours of one condition, each tagged with its patch's index; patches without
// a spectral or Lab value of the condition are left out.
struct IndexedColors {
    QVector<KvColorRef> colors;
    ~IndexedColors()
    {
        for (KvColorRef c : colors)
            KvColorRelease(c);
    }
    bool build(int condition, PatchList_t& patches)
    {
        const KvCT::ColorTypeList kinds(KvCT::ColorValue::spectralAndLabColorSpaces());
        for (int i = 0; i < patches.size(); ++i) {
            KvCT::MeasuredColorValue* measured = nullptr;
            KvCT::ColorValue* value = nullptr;
            if (!patches[i].measuredColor(condition, measured) || !measured || !measured->findColorValue(kinds, value) ||
                !value)
                continue;
            int status = CX_SUCCESS;
            KvColorRef copy = KvColorCopy(value->kvUpdate(), &status);
            if (!copy || status != CX_SUCCESS)
                return false;
            colors << copy;
            KvNameValueMapRef map = KvNameValueMapCreate(&status);
            if (!map || status != CX_SUCCESS)
                return false;
            CxfEngineString key(QString::fromLatin1(kPatchIndex)), number(QString::number(i)),
                countKey(QString::fromLatin1(kPatchCount)), count(QString::number(patches.size())),
                name(QString::fromLatin1(kPatchMap));
            KvNameValueMapAddValue(map, key.get(), number.get(), &status);
            if (status == CX_SUCCESS)
                KvNameValueMapAddValue(map, countKey.get(), count.get(), &status);
            if (status == CX_SUCCESS)
                KvColorAddUserMap(copy, name.get(), map, &status);
            if (status != CX_SUCCESS) {
                KvNameValueMapRelease(map);
                return false;
            }
        }
        return !colors.isEmpty();
    }
};

int firstMeasuredPatch(PatchList_t& patches)
{
    for (int i = 0; i < patches.size(); ++i) {
        KvCT::MeasuredColorValue* measured = nullptr;
        if (patches[i].measuredColorByIndex(0, measured) && measured)
            return i;
    }
    return -1;
}

} // namespace

// The patch a measured colour names, -1 when it names none (the sets of whole charts), -2 when what
// it names is no number.
int Cxf3MeasurementFile1_1::patchIndex(KvColorRef color, const char* which)
{
    CxfEngineString name(QString::fromLatin1(kPatchMap)), key(QString::fromLatin1(which ? which : kPatchIndex));
    int status = CX_SUCCESS;
    KvNameValueMapRef map = KvColorGetUserMap(color, name.get(), &status);
    if (!map || status != CX_SUCCESS) {
        KvNameValueMapRelease(map);
        return -1;
    }
    KvUniStringRef value = KvNameValueMapGetValue(map, key.get(), &status);
    const QString text = status == CX_SUCCESS ? engineText(value) : QString();
    KvUniStringRelease(value);
    KvNameValueMapRelease(map);
    bool ok = false;
    const int index = text.toInt(&ok);
    return ok && index >= 0 ? index : (text.isEmpty() ? -1 : -2);
}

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
    return guarded(QStringLiteral("Cxf3MeasurementFile1_1::saveMeasurements: Unexpected exception."), [&] {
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
        if (!saveAllMeasurements(chart) && !m_measurementsOptional) {
            logError(LOG_HERE, QStringLiteral("Error saving measurements."));
            return false;
        }
        return true;
    });
}

bool Cxf3MeasurementFile1_1::saveMeasurementsToFile(TestChartInfo& chart, const QMap<QString, QString>& attributes)
{
    return saveMeasurements(chart, attributes) && writeFile();
}

bool Cxf3MeasurementFile1_1::saveAllMeasurements(TestChartInfo& chart)
{
    PatchList_t& patches = chart.patches();
    const int first = firstMeasuredPatch(patches);
    if (first < 0) {
        logError(LOG_HERE, QStringLiteral("No measurements to save."));
        return false;
    }
    QList<int> conditions;
    patches[first].measurementConditions(conditions);
    int failed = -1;
    if (!saveMeasurementSets(QStringLiteral("Measurement"), patches, chart, failed)) {
        logError(LOG_HERE, QStringLiteral("Error saving measurements (condition=%1).").arg(failed));
        return false;
    }
    QString objectType;
    if (conditions.isEmpty() || !measurementObjectName(conditions.first(), QStringLiteral("Measurement"), objectType)) {
        logError(LOG_HERE, QStringLiteral("Error getting color group ID."));
        return false;
    }
    if (!CxfWrapper::instance()->setCalibrationStandard(stream(), objectType, chart.calibrationStandard())) {
        logError(LOG_HERE, QStringLiteral("Error adding calibration to %1 in measurement file.").arg(objectType));
        return false;
    }
    return true;
}

bool Cxf3MeasurementFile1_1::saveMeasurementSets(const QString& base, PatchList_t& patches, TestChartInfo& chart,
                                                 int& failedCondition)
{
    if (patches.isEmpty())
        return true;
    // The conditions of the patches in the order they first appear; a set is judged by the first patch
    // that holds it (in a part-measured list that need not be the first patch).
    QList<int> conditions;
    for (KvCT::Patch& patch : patches) {
        QList<int> own;
        patch.measurementConditions(own);
        for (int condition : own)
            if (!conditions.contains(condition))
                conditions << condition;
    }
    const KvCT::ColorTypeList kinds(KvCT::ColorValue::spectralAndLabColorSpaces());
    for (int condition : conditions) {
        PatchList_t one;
        for (KvCT::Patch& patch : patches) {
            KvCT::MeasuredColorValue* measured = nullptr;
            if (patch.measuredColor(condition, measured) && measured) {
                one << patch;
                break;
            }
        }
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
        logError(LOG_HERE, QStringLiteral("Cxf3MeasurementFile1_1::save(): unsupported measurement condition %1").arg(condition));
        return false;
    }
    QString objectType;
    if (!measurementObjectName(condition, base, objectType))
        return false;
    if (patches.isEmpty())
        throw Exception(QStringLiteral("%1 -> no target patches available").arg(logLocation(LOG_HERE)));
    const QString identifier = QStringLiteral("%1_spec").arg(objectType);
    CxfEngineString id(identifier), group(objectType);
    int status = CX_SUCCESS;
    KvCxf3AddMeasurementCondition(stream(), id.get(), &status);
    QVector<KvColorRef> colors;
    IndexedColors indexed;
    if (!KvCT::PatchVec(&patches).kvMeasurementsOfTypes(condition, KvCT::ColorTypeList(KvCT::ColorValue::spectralAndLabColorSpaces()), colors) ||
        colors.size() != patches.size()) {
        // A chart saved part-way keeps what was measured: the measured patches alone, each naming the
        // patch it belongs to (a whole set is written as before, without those names).
        if (!indexed.build(condition, patches))
            throw Exception(QStringLiteral("%1 -> Error converting Patch Info to KvColor Array").arg(logLocation(LOG_HERE)));
        colors = indexed.colors;
    }
    KvUniStringRef message = nullptr;
    const bool added = KvCxf3AddMeasuredColors(stream(), group.get(), id.get(), colors.constData(), colors.size(),
                                               &message, &status);
    const QString text = engineText(message);
    KvUniStringRelease(message);
    if (!added) {
        logError(LOG_HERE, QStringLiteral("KvCxf3AddMeasuredColors(): %1.").arg(text));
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
    bool ok = false;
    const bool indexed = count > 0 && patchIndex(colors[0]) != -1;
    if (indexed && patches.isEmpty()) {
        // No targets to place the readings on: as many empty patches as the chart had.
        const int total = patchIndex(colors[0], kPatchCount);
        if (total >= count && total <= kMaxPatches) {
            PatchList_t fresh;
            KvCT::PatchVec(&fresh).resize(total);
            ok = setIndexedMeasurements(condition, colors, count, fresh);
            if (ok)
                patches = fresh;
        } else {
            logError(LOG_HERE, QStringLiteral("Measurements of condition %1 name no patch count (%2).")
                                       .arg(condition).arg(total));
        }
    } else if (patches.isEmpty()) {
        ok = vec.kvAddMeasurements(condition, colors, count);
    } else if (indexed) {
        ok = setIndexedMeasurements(condition, colors, count, patches);
    } else {
        ok = vec.kvSetMeasurements(condition, colors, count);
    }
    KvColorArrayRelease(colors, count);
    return ok;
}

bool Cxf3MeasurementFile1_1::setIndexedMeasurements(int condition, const KvColorRef* colors, int count,
                                                    PatchList_t& patches)
{
    // Every colour names a patch of the list, each patch at most once; otherwise the set counts as
    // unreadable and the patches stay as they were.
    QVector<int> indices(count);
    QVector<bool> taken(patches.size(), false);
    for (int i = 0; i < count; ++i) {
        const int index = patchIndex(colors[i]);
        if (index < 0 || index >= patches.size() || taken[index]) {
            logError(LOG_HERE, QStringLiteral("Measurement %1 of condition %2 names no patch of the %3 (%4).")
                                       .arg(i + 1).arg(condition).arg(patches.size()).arg(index));
            return false;
        }
        taken[index] = true;
        indices[i] = index;
    }
    for (int i = 0; i < count; ++i) {
        KvCT::Patch& patch = patches[indices[i]];
        std::unique_ptr<KvCT::MeasuredColorValue> measured(new KvCT::MeasuredColorValue(condition, &patch));
        measured->addColorValue(KvCT::ColorValue::colorValueFactory(colors[i]));
        if (!patch.setMeasuredColor(measured.get()))
            return false;
        measured.release();
        patch.location().read(colors[i]);
    }
    return true;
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
            const QString objectType = engineText(group);
            KvUniStringRelease(group);
            if (!settleCalibrationStandard(objectType, eWorkflowType(workflowType)))
                return false;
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

bool Cxf3MeasurementFile1_1::settleCalibrationStandard(const QString& objectType, eWorkflowType type)
{
    CxfWrapper* cxf = CxfWrapper::instance();
    int standard = 0;
    const bool read = cxf->readCxfCalibrationStandard(stream(), objectType, standard);
    // A workflow document brings back what was saved with it, an optimisation run keeps the
    // profile's measurements, and measurements of no known standard (as this program writes a chart
    // whose standard it does not know) are taken as they are: their standard is read as it stands.
    if (m_measurementsOptional || type == WorkflowPrinterProfileOptimization || !read || standard == 0) {
        if (read)
            m_calibrationStandard = standard;
        return true;
    }
    // A file of another standard than the recommended one is declared (and converted, where a
    // conversion exists) only as the user answers; a declined question throws (code 1) and the
    // chart is left as it was.
    int target = 1, source = 0;
    QString refused;
    if (!cxf->checkCalibrationStandard(stream(), objectType, target, source, false, type, &refused)) {
        // What the engine said of the standard, for the page that loaded the document.
        if (!refused.isEmpty())
            setReadError(refused);
        return false;
    }
    if (!convertCalibration(m_patches, source, target)) {
        logError(LOG_HERE, QStringLiteral("Cxf3MeasurementFile1_1::load(): convertCalibration from %1 to %2 failed.")
                                   .arg(source)
                                   .arg(target));
        return false;
    }
    // Display measurements keep their values (target 6) and their own standard.
    m_calibrationStandard = target == 6 ? source : target;
    return true;
}

bool Cxf3MeasurementFile1_1::addUndefinedMeasurement()
{
    const double lab[3] = {0.0, 0.0, 0.0};
    int status = CX_SUCCESS;
    KvColorRef color = KvColorCreate(lab, 3, KV_CS_LAB, nullptr, &status);
    if (!color) {
        logError(LOG_HERE, QStringLiteral("kvMeasurements() failed."));
        return false;
    }
    const bool added = addStreamColors(QStringLiteral("MeasurementNotYetDefined"), &color, 1);
    KvColorRelease(color);
    return added;
}
