#include "DataAnalysisModel.h"

#include "CGATSFile.h"
#include "CGATSHeaderInfo.h"
#include "CGATSOptionsInfo.h"
#include "ColorValue.h"
#include "Cxf3MeasurementFile.h"
#include "DataAnalysisLog.h"
#include "DisplayQAReferenceInfo.h"
#include "Exception.h"
#include "MeasuredColorValue.h"
#include "PrinterQAInfo.h"
#include "TestChartInfo.h"
#include "WorkFlow.h"
#include "WorkflowModel.h"

#include <QFileInfo>
#include <QTemporaryFile>

#include <cmath>
#include <memory>

using KvCT::ColorValue;

namespace {

DataAnalysisModel* s_qaReportModel = nullptr;

// The conditions the first patch's measurements were taken under, in the order they are held.
QList<int> conditionsOf(const PatchList_t& patches)
{
    QList<int> conditions;
    if (patches.isEmpty())
        return conditions;
    const KvCT::Patch& first = patches.first();
    for (int i = 0; i < first.measurementCount(); ++i) {
        KvCT::MeasuredColorValue* m = nullptr;
        if (first.measuredColorByIndex(i, m) && m && !conditions.contains(m->measurementCondition()))
            conditions << m->measurementCondition();
    }
    return conditions;
}

// Tells the current workflow about a set's condition; without a workflow there is nothing to warn.
void tellWorkflow(int role, int condition, const QList<int>* choices)
{
    try {
        WorkFlow* workflow = WorkFlow::getInstance();
        if (!workflow)
            return;
        if (choices) {
            workflow->setMeasurementConditionEntry(role, *choices);
        } else {
            workflow->removeMeasurementConditionEntry(role);
            workflow->setMeasurementCondition(role, condition);
        }
    } catch (const Exception&) {
    }
}

bool cmykOf(const KvCT::Patch& patch, QVector<double>& cmyk)
{
    ColorValue* target = nullptr;
    if (!patch.targetColorValue(9, target) || !target || target->coordinates().size() != 4)
        return false;
    cmyk = target->coordinates();
    return true;
}

bool corresponds(const QVector<double>& a, const QVector<double>& b)
{
    for (int i = 0; i < 4; ++i)
        if (!(std::fabs(a.at(i) - b.at(i)) < 0.1))
            return false;
    return true;
}

int findPartner(const PatchList_t& list, const KvCT::Patch& patch)
{
    QVector<double> key, other;
    if (!cmykOf(patch, key))
        return -1;
    for (int i = 0; i < list.size(); ++i)
        if (cmykOf(list.at(i), other) && corresponds(key, other))
            return i;
    return -1;
}

} // namespace

DataAnalysisModel::DataAnalysisModel(TestChartInfo* chart, PrinterQAInfo* printerQA,
                                     DisplayQAReferenceInfo* displayQA, QObject* parent)
    : QObject(parent)
    , m_chart(chart)
    , m_printerQA(printerQA)
    , m_displayQA(displayQA)
    , m_converterA(false, 3)
    , m_converterB(false, 3)
{
}

DataAnalysisModel::~DataAnalysisModel()
{
    if (s_qaReportModel == this)
        s_qaReportModel = nullptr;
}

DataAnalysisModel* DataAnalysisModel::qaReportModel() { return s_qaReportModel; }
void DataAnalysisModel::setQAReportModel(DataAnalysisModel* model) { s_qaReportModel = model; }

LabDataMapper* DataAnalysisModel::getLabConverter(int set) const
{
    if (set == DataSetB)
        return &m_converterB;
    if (set != DataSetA)
        DataAnalysisLog::error(QStringLiteral("DataAnalysisModel::getLabConverter(): Bad DataSetType %1.").arg(set));
    return &m_converterA;
}

void DataAnalysisModel::setIlluminant(int illuminant)
{
    m_illuminant = illuminant;
    // The comparison's illuminant codes 0-3 are the engine's 1-4 (0 D50, 2 D65).
    m_converterA.setIlluminant(illuminant + 1);
    m_converterB.setIlluminant(illuminant + 1);
}

void DataAnalysisModel::setObserverAngle(int angle)
{
    m_observerAngle = angle;
    m_converterA.setObserver(angle == 10 ? 1 : 0);
    m_converterB.setObserver(angle == 10 ? 1 : 0);
}

int DataAnalysisModel::getSelectedMeasurementCondition(int set) const
{
    return set == DataSetA ? m_selectedA : set == DataSetB ? m_selectedB : 0;
}

void DataAnalysisModel::setSelectedMeasurementCondition(int set, int condition)
{
    if (set == DataSetA) {
        m_selectedA = condition;
        m_converterA.setMeasurementCondition(condition);
        tellWorkflow(0, condition, nullptr);
        emit sgUpdateDataSetA();
    } else if (set == DataSetB) {
        m_selectedB = condition;
        m_converterB.setMeasurementCondition(condition);
        tellWorkflow(1, condition, nullptr);
        emit sgUpdateDataSetB();
    }
}

bool DataAnalysisModel::getIlluminationChoices(int set, IlluminationModeList& choices) const
{
    if (!m_choices.contains(set))
        return false;
    choices = m_choices.value(set);
    return true;
}

void DataAnalysisModel::setMeasurementConditionChoices(int set, const IlluminationModeList& choices)
{
    if (set != DataSetA && set != DataSetB)
        return;
    m_choices.insert(set, choices);
    tellWorkflow(set == DataSetA ? 0 : 1, -1, &choices);
}

void DataAnalysisModel::clearDataSetA()
{
    m_setA.clear();
    m_nameA.clear();
    m_selectedA = -1;
    emit sgUpdateDataSetA();
}

void DataAnalysisModel::clearDataSetB()
{
    m_setB.clear();
    m_nameB.clear();
    m_selectedB = -1;
    emit sgUpdateDataSetB();
}

bool DataAnalysisModel::fail(const QString& text)
{
    m_error = text;
    DataAnalysisLog::error(text);
    return false;
}

void DataAnalysisModel::replaceSet(int set, Loaded& loaded, bool tell)
{
    const bool a = set == DataSetA;
    (a ? m_setA : m_setB).swap(loaded.patches);
    (a ? m_nameA : m_nameB) = loaded.name;
    (a ? m_calibrationA : m_calibrationB) = loaded.calibration;
    if (!tell) {
        // A QA run compares an emissive measurement with a computed reference: no condition check.
        m_choices.insert(set, loaded.conditions);
        (a ? m_selectedA : m_selectedB) = loaded.selected;
        (a ? m_converterA : m_converterB).setMeasurementCondition(loaded.selected);
        if (a)
            emit sgUpdateDataSetA();
        else
            emit sgUpdateDataSetB();
        return;
    }
    if (!loaded.conditions.isEmpty())
        setMeasurementConditionChoices(set, loaded.conditions);
    if (loaded.selected >= 0)
        setSelectedMeasurementCondition(set, loaded.selected);   // emits the set's signal
    else if (a)
        emit sgUpdateDataSetA();
    else
        emit sgUpdateDataSetB();
}

bool DataAnalysisModel::loadCxfMeasurements(const QString& path, int set)
{
    m_error.clear();
    if (set != DataSetA && set != DataSetB)
        return false;
    if (!QFileInfo(path).isFile())
        return fail(tr("The file %1 cannot be opened.").arg(path));
    Loaded loaded;
    try {
        int version = 0;
        std::unique_ptr<Cxf3MeasurementFile> file(Cxf3MeasurementFile::openForRead(path, version));
        TestChartInfo chart;
        if (!file || !file->load(chart, int(WorkflowDataAnalysis)))
            return fail(tr("The file %1 is not a measurement file that can be read.").arg(path));
        loaded.patches = chart.patches();
        int calibration = -1;
        if (file->calibrationStandard(calibration))
            loaded.calibration = calibration;
    } catch (const std::exception& e) {
        return fail(tr("The file %1 could not be read: %2").arg(path, QString::fromUtf8(e.what())));
    }
    if (loaded.patches.isEmpty())
        return fail(tr("The file %1 holds no measurements.").arg(path));
    loaded.conditions = conditionsOf(loaded.patches);
    if (loaded.conditions.isEmpty())
        return fail(tr("The file %1 holds no measurements.").arg(path));
    loaded.selected = loaded.conditions.first();
    loaded.name = QFileInfo(path).completeBaseName();
    replaceSet(set, loaded);
    return true;
}

bool DataAnalysisModel::loadCgats(const QString& path, int set)
{
    m_error.clear();
    if (set != DataSetA && set != DataSetB)
        return false;
    CGATSOptionsInfo options;
    std::unique_ptr<CGATSFile> reader(CGATSFile::openForRead(path, options));
    if (!reader)
        return fail(tr("Error opening CGATS file: \n\n%1.").arg(path));
    Loaded loaded;
    CGATSHeaderInfo header;
    int status = reader->loadMeasurements(path, header, loaded.patches);
    if (status == CGATSSingleLine) {
        // Read once more from a converted private copy; the set keeps the name the user chose.
        std::unique_ptr<QTemporaryFile> copy = CGATSFile::convertLineEndingsToTempFile(path);
        loaded.patches.clear();
        CGATSHeaderInfo again;
        status = copy ? reader->loadMeasurements(copy->fileName(), again, loaded.patches) : int(CGATSError);
        header.colorSpace = again.colorSpace;
        header.measurementCondition = again.measurementCondition;
        header.calibrationStandard = again.calibrationStandard;
    }
    if (status != CGATSLoaded || loaded.patches.isEmpty())
        return fail(tr("Error reading CGATS file: %1").arg(path));
    if (set == DataSetB && header.colorSpace >= 0 && WorkflowModel::currentWorkflowType() == WorkflowDataAnalysis
        && int(WorkflowModel::currentColorSpace()) != header.colorSpace)
        return fail(tr("Tried loading CGATS file with incorrect color space: %1").arg(path));
    DataAnalysisLog::info(QStringLiteral("loaded cgats file: %1").arg(path));
    if (set == DataSetA && header.colorSpace >= 0 && WorkflowModel::currentWorkflowType() == WorkflowDataAnalysis)
        WorkflowModel::setCurrentWorkflowType(WorkflowDataAnalysis, TestChartColorSpace(header.colorSpace));
    loaded.name = path;
    loaded.calibration = header.calibrationStandard;
    if (header.measurementCondition >= 0) {
        loaded.conditions = {header.measurementCondition};
        loaded.selected = header.measurementCondition;
    } else {
        loaded.conditions = conditionsOf(loaded.patches);
        loaded.selected = loaded.conditions.value(0, -1);
    }
    replaceSet(set, loaded);
    return true;
}

bool DataAnalysisModel::loadFile(const QString& path, int set)
{
    // CxF3 documents are XML; everything else is read as CGATS, whose reader knows its dialects.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        m_error.clear();
        return fail(tr("The file %1 cannot be opened.").arg(path));
    }
    const QByteArray head = file.read(64).trimmed();
    file.close();
    if (head.startsWith('<') || head.startsWith("\xEF\xBB\xBF<"))
        return loadCxfMeasurements(path, set);
    return loadCgats(path, set);
}

bool DataAnalysisModel::takeDisplayQA(const DisplayQAReferenceInfo& reference)
{
    m_error.clear();
    if (reference.measuredPatches.isEmpty() || reference.measuredPatches.size() != reference.referencePatches.size())
        return fail(tr("The display QA run holds no complete measurement."));
    Loaded a;
    a.patches = reference.measuredPatches;
    a.name = reference.displayName;
    a.conditions = {5};
    a.selected = 5;
    Loaded b;
    b.patches = reference.referencePatches;
    b.name = reference.referenceName;
    b.conditions = conditionsOf(b.patches);
    // A standard target names the condition its colours were taken under.
    b.selected = reference.referenceCondition >= 0 ? reference.referenceCondition : b.conditions.value(0, -1);
    if (b.selected < 0 || !b.conditions.contains(b.selected))
        return fail(tr("The display QA reference holds no Lab values."));
    replaceSet(DataSetA, a, false);
    replaceSet(DataSetB, b, false);
    return true;
}

bool DataAnalysisModel::takePrinterQA(const PatchList_t& measured, const QString& measuredName,
                                      const PatchList_t& reference, const QString& referenceName, int referenceCondition)
{
    m_error.clear();
    if (measured.isEmpty())
        return fail(tr("Measure the control wedge before it is compared."));
    if (reference.isEmpty())
        return fail(tr("Choose the reference the control wedge is compared with."));
    Loaded a;
    a.patches = measured;
    a.name = measuredName;
    a.conditions = conditionsOf(a.patches);
    Loaded b;
    b.patches = reference;
    b.name = referenceName;
    b.conditions = conditionsOf(b.patches);
    int condition = -1;
    if (b.conditions.contains(referenceCondition) && a.conditions.contains(referenceCondition))
        condition = referenceCondition;
    for (int c : b.conditions)
        if (condition < 0 && a.conditions.contains(c))
            condition = c;
    if (condition < 0)
        return fail(tr("The measured control wedge and the reference share no measurement condition."));
    a.selected = b.selected = condition;
    // The printed report reads A as the target and B as the measurement.
    replaceSet(DataSetA, b, false);
    replaceSet(DataSetB, a, false);
    return true;
}

bool DataAnalysisModel::matchDataSets(PatchList_t& a, PatchList_t& b)
{
    PatchList_t a1, b1;
    bool complete = true;
    for (const KvCT::Patch& patch : b) {
        const int i = findPartner(a, patch);
        if (i < 0) {
            complete = false;
            break;
        }
        a1 << a.at(i);
        b1 << patch;
    }
    if (complete) {
        for (int i = 0; i < a1.size(); ++i)
            a1[i].setLocation(b1.at(i).location());
        a.swap(a1);
        b.swap(b1);
        return true;
    }
    a1.clear();
    b1.clear();
    for (const KvCT::Patch& patch : a) {
        const int i = findPartner(b, patch);
        if (i < 0)
            return false;
        a1 << patch;
        b1 << b.at(i);
    }
    a.swap(a1);
    b.swap(b1);
    return true;
}

QString DataAnalysisModel::referenceTitle() const
{
    const eWorkflowType type = WorkflowModel::currentWorkflowType();
    if (type == WorkflowDisplayQA || type == WorkflowProjectorQA) {
        const QString path = m_displayQA ? m_displayQA->activeProfilePath : QString();
        return path.isEmpty() ? tr("(No active profile)") : QFileInfo(path).completeBaseName();
    }
    return m_chart ? m_chart->titleString() : QString();
}
