/*
 * Loads two sets of measured patches, A and B, from CxF3 documents, CGATS files or ICC profiles,
 * or takes them over from a display or printer QA run, and pairs patch lists for a patch-by-patch
 * comparison. A file loader fills a local record, picks the condition to read it under and
 * completes missing Lab values, and only then swaps the record in, so a refused file leaves the
 * patches already held untouched. Each set has its own Lab converter, selected condition and
 * update signal. The matching functions work on the lists handed to them, not on the held sets.
 */
#include "DataAnalysisModel.h"

#include "MeasurementConditionNames.h"

#include "CGATSFile.h"
#include "CGATSHeaderInfo.h"
#include "CGATSOptionsInfo.h"
#include "ColorValue.h"
#include "ColorToolsLogger.h"
#include "Cxf3DisplayMeasurementFile.h"
#include "Cxf3MeasurementFile.h"
#include "Cxf3MeasurementOnlyFile1_1.h"
#include "Cxf3ProfileFile.h"
#include "CxfWrapper.h"
#include "DisplayMeasurementInfo.h"
#include "DisplayProfileOptionsInfo.h"
#include "LabColorValue.h"
#include "SpectralColorValue.h"
#include "XYZColorValue.h"
#include "DataAnalysisLog.h"
#include "DisplayQAReferenceInfo.h"
#include "Exception.h"
#include "MeasuredColorValue.h"
#include "PrinterQAInfo.h"
#include "TestChartInfo.h"
#include "WorkFlow.h"
#include "WorkflowModel.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryFile>

#include <cmath>
#include <memory>

using KvCT::ColorValue;

namespace {

// One model for the whole program, set from outside and not owned here; the destructor resets it
// so that it can't dangle.
DataAnalysisModel* s_qaReportModel = nullptr;

// The conditions the first patch's measurements were taken under, in the order they are held.
QList<int> conditionsOf(const PatchList_t& patches)
{
    QList<int> conditions;
    if (patches.isEmpty())
        return conditions;
    // Only the first patch is asked, so a condition listed here need not be held by the others;
    // takeLoaded checks that before it settles on one.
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
    // With a list of choices the condition argument is ignored and the list becomes the role's
    // entry. With a single condition that entry is removed first, then the condition is set. A
    // workflow that throws must not stop the data set from changing, so the exception ends here.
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

// The device values of a patch: its target in RGB, CMYK or a 5- to 8-colour space.
const ColorValue* deviceOf(const KvCT::Patch& patch)
{
    // The first space that yields a target wins, so a patch with targets in several spaces is
    // judged by one of them only. Null means that the patch carries no device values.
    for (int space : {9, 5, 13, 14, 15, 16}) {
        ColorValue* target = nullptr;
        if (patch.targetColorValue(space, target) && target)
            return target;
    }
    return nullptr;
}

// A missing side, another colour space or another number of channels counts as different. Channels
// may differ by less than 0.1: 50.0 and 50.09 agree, 50.0 and 50.2 don't.
bool sameDeviceValues(const ColorValue* x, const ColorValue* y)
{
    if (!x || !y || x->colorSpace() != y->colorSpace() || x->coordinates().size() != y->coordinates().size())
        return false;
    // The negated comparison also rejects NaN, which would slip through a plain test for a
    // difference of 0.1 or more.
    for (int i = 0; i < x->coordinates().size(); ++i)
        if (!(std::fabs(x->coordinates().at(i) - y->coordinates().at(i)) < 0.1))
            return false;
    return true;
}

// Every patch of the list has a name and no two share one.
bool namedUniquely(const PatchList_t& list)
{
    QSet<QString> names;
    for (const KvCT::Patch& patch : list) {
        // Trimmed here and in the later comparison, so that padding blanks neither hide a
        // duplicate nor part a pair.
        const QString name = patch.sampleName().trimmed();
        if (name.isEmpty() || names.contains(name))
            return false;
        names.insert(name);
    }
    return true;
}

// Every patch with its own sample number (a CGATS file's SAMPLE_ID), none twice.
bool numberedUniquely(const PatchList_t& list)
{
    QSet<int> ids;
    for (const KvCT::Patch& patch : list) {
        const int id = patch.location().sampleId();
        // A negative number stands for a patch without an ID, and one such patch is enough to rule
        // out pairing by ID for the whole list.
        if (id < 0 || ids.contains(id))
            return false;
        ids.insert(id);
    }
    return !list.isEmpty();
}

// What two patches are paired by.
enum class Key { Name, Id, Device };

// Decides whether two patches are the same one under the given key. Names and IDs have the last
// word only where a side lacks device values; where both have them, these must agree too.
bool correspond(const KvCT::Patch& x, const KvCT::Patch& y, Key key)
{
    const ColorValue* dx = deviceOf(x);
    const ColorValue* dy = deviceOf(y);
    if (key == Key::Name || key == Key::Id) {
        const bool same = key == Key::Name ? x.sampleName().trimmed() == y.sampleName().trimmed()
                                           : x.location().sampleId() == y.location().sampleId();
        if (!same)
            return false;
        // Named (numbered) alike but printed with other values: not the same patch.
        return !dx || !dy || sameDeviceValues(dx, dy);
    }
    // By device values alone, a patch without any matches nothing, not even another patch without
    // any.
    return sameDeviceValues(dx, dy);
}

// Pairs every patch of `from` with the first patch of `in` that corresponds and is not paired yet;
// false at the first without a partner.
bool pairAll(const PatchList_t& from, const PatchList_t& in, Key byName, QVector<int>& partners)
{
    partners.clear();
    // Marks the patches of `in` already used, so that a chart which prints the same colour twice
    // pairs its two copies with two different patches.
    QVector<bool> taken(in.size(), false);
    for (const KvCT::Patch& patch : from) {
        int found = -1;
        for (int i = 0; i < in.size() && found < 0; ++i)
            if (!taken.at(i) && correspond(patch, in.at(i), byName))
                found = i;
        if (found < 0)
            return false;
        taken[found] = true;
        partners << found;
    }
    return true;
}

// True only if no patch has device values, a name or an ID. A single patch with one of them keeps
// the list from being compared by mere position.
bool hasNoKey(const PatchList_t& list)
{
    for (const KvCT::Patch& patch : list)
        if (deviceOf(patch) || !patch.sampleName().trimmed().isEmpty() || patch.location().sampleId() >= 0)
            return false;
    return true;
}

// A CGATS file of display readings: its device class says so, or it gives the display's luminance.
bool isDisplayCgats(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // The keywords stand in the header, so the search ends at the data block or after 200 reads. A
    // line beyond the 4096 byte limit takes several of these reads.
    for (int lines = 0; lines < 200 && !file.atEnd(); ++lines) {
        const QByteArray line = file.readLine(4096).trimmed();
        // The format block begins with the same letters as the data block and must not end the
        // search, since header lines may follow it.
        if (line.startsWith("BEGIN_DATA") && !line.startsWith("BEGIN_DATA_FORMAT"))
            break;
        if (line.startsWith("DEVICE_CLASS") && line.toUpper().contains("DISPLAY"))
            return true;
        if (line.startsWith("LUMINANCE_XYZ_CDM2"))
            return true;
    }
    return false;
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

// The chart and the two QA records passed to the constructor are not deleted here; they belong to
// others.
DataAnalysisModel::~DataAnalysisModel()
{
    if (s_qaReportModel == this)
        s_qaReportModel = nullptr;
}

DataAnalysisModel* DataAnalysisModel::qaReportModel() { return s_qaReportModel; }
void DataAnalysisModel::setQAReportModel(DataAnalysisModel* model) { s_qaReportModel = model; }

// Never returns null: an unknown set is logged and gets A's converter. The pointer leads to the
// model's own converter, so settings changed through it hold for the model as well.
LabDataMapper* DataAnalysisModel::getLabConverter(int set) const
{
    if (set == DataSetB)
        return &m_converterB;
    if (set != DataSetA)
        DataAnalysisLog::error(LOG_HERE, QStringLiteral("DataAnalysisModel::getLabConverter(): Bad DataSetType %1.").arg(set));
    return &m_converterA;
}

// Both converters must change together, or the two sets would be compared under different light.
// No update signal goes out from here.
void DataAnalysisModel::setIlluminant(int illuminant)
{
    m_illuminant = illuminant;
    // The comparison's illuminant codes 0-3 are the engine's 1-4 (0 D50, 2 D65).
    m_converterA.setIlluminant(illuminant + 1);
    m_converterB.setIlluminant(illuminant + 1);
}

// An angle of 10 selects observer 1; any other value selects observer 0, the 2 degree one.
void DataAnalysisModel::setObserverAngle(int angle)
{
    m_observerAngle = angle;
    m_converterA.setObserver(angle == 10 ? 1 : 0);
    m_converterB.setObserver(angle == 10 ? 1 : 0);
}

// Returns 0 for an unknown set, while a cleared set returns -1.
int DataAnalysisModel::getSelectedMeasurementCondition(int set) const
{
    return set == DataSetA ? m_selectedA : set == DataSetB ? m_selectedB : 0;
}

// Updates the stored condition, the converter and the workflow before the signal goes out, so that
// a listener which reads the set at once finds all three in step. An unknown set is ignored.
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

// False, with `choices` left as it was, if no list was ever stored for the set.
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
    // The -1 is a filler: with a list given, tellWorkflow doesn't look at the condition.
    tellWorkflow(set == DataSetA ? 0 : 1, -1, &choices);
}

// Empties the set with its name and Lab note and marks the condition as unselected before
// listeners are told.
void DataAnalysisModel::clearDataSetA()
{
    m_labNoteA.clear();
    m_setA.clear();
    m_nameA.clear();
    m_selectedA = -1;
    emit sgUpdateDataSetA();
}

void DataAnalysisModel::clearDataSetB()
{
    m_labNoteB.clear();
    m_setB.clear();
    m_nameB.clear();
    m_selectedB = -1;
    emit sgUpdateDataSetB();
}

// Common start of the loaders for CxF3 documents and profiles. It drops the error text of the
// previous load, so that a later reader doesn't take an old failure for a new one. An unknown set
// is refused without a text.
bool DataAnalysisModel::startLoad(const QString& path, int set)
{
    m_error.clear();
    if (set != DataSetA && set != DataSetB)
        return false;
    // The right side runs only if the path is no existing file; it records the error and supplies
    // the false result.
    return QFileInfo(path).isFile() || fail(tr("The file %1 cannot be opened.").arg(path));
}

// Always returns false, so that a loader can record its error and leave in one statement.
bool DataAnalysisModel::fail(const QString& text)
{
    m_error = text;
    DataAnalysisLog::error(LOG_HERE, text);
    return false;
}

// Puts a finished record in place of a set and sends that set's update signal once. The patches
// are swapped, not copied, so afterwards `loaded` holds the old ones and the caller's record must
// not be used as the new set.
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
    // The choices go out before the selection, because selecting a condition removes the
    // workflow's entry of choices; in the other order the entry would stay behind.
    if (!loaded.conditions.isEmpty())
        setMeasurementConditionChoices(set, loaded.conditions);
    // A file that names no condition holds its measurements under none (-1): that is the one to read.
    if (loaded.selected >= 0 || loaded.conditions.contains(loaded.selected))
        setSelectedMeasurementCondition(set, loaded.selected);   // emits the set's signal
    else if (a)
        emit sgUpdateDataSetA();
    else
        emit sgUpdateDataSetB();
}

bool DataAnalysisModel::loadCxfMeasurements(const QString& path, int set)
{
    return loadChart(path, set, false);
}

bool DataAnalysisModel::loadCxfMeasurementsOnly(const QString& path, int set)
{
    return loadChart(path, set, true);
}

namespace {

// The patches and calibration standard a measurement document holds.
bool readChart(Cxf3MeasurementFile* file, PatchList_t& patches, int& calibrationStandard)
{
    // A scratch chart takes the document's content, so the program's own chart is not touched by a
    // load.
    TestChartInfo chart;
    if (!file || !file->load(chart, int(WorkflowDataAnalysis)))
        return false;
    patches = chart.patches();
    // `calibrationStandard` is written only if the document names one; otherwise the caller's
    // default stands.
    int calibration = -1;
    if (file->calibrationStandard(calibration))
        calibrationStandard = calibration;
    return true;
}

} // namespace

// Reads a CxF3 measurement document; the flag picks the class that opens it. Null results,
// unreadable files and exceptions all end in fail, before the held set is touched.
bool DataAnalysisModel::loadChart(const QString& path, int set, bool measurementsOnly)
{
    if (!startLoad(path, set))
        return false;
    Loaded loaded;
    try {
        int version = 0;
        QString unreadable;
        std::unique_ptr<Cxf3MeasurementFile> file(
            measurementsOnly ? Cxf3MeasurementOnlyFile1_1::openForRead(path, version, unreadable)
                             : Cxf3MeasurementFile::openForRead(path, version, unreadable));
        if (!unreadable.isEmpty())
            return fail(tr("The file %1 could not be read: %2").arg(path, unreadable));
        if (!readChart(file.get(), loaded.patches, loaded.calibration))
            return fail(tr("The file %1 is not a measurement file that can be read.").arg(path));
    } catch (const std::exception& e) {
        return fail(tr("The file %1 could not be read: %2").arg(path, QString::fromUtf8(e.what())));
    }
    // Drops the folder and the last ending only: "wedge.v2.mxf" becomes "wedge.v2".
    loaded.name = QFileInfo(path).completeBaseName();
    return takeLoaded(set, loaded, path);
}

namespace {

// Every measured patch of a display measurement document, kinds 0 to 3 in order.
bool readDisplayDocument(const QString& path, const QString& text, PatchList_t& out)
{
    DisplayProfileOptionsInfo options;
    options.reset(int(WorkflowDisplayProfile));
    DisplayMeasurementInfo store;
    Cxf3DisplayMeasurementFile file(KvCT::ColorToolsLogger::stream(0));
    // Step 19 reads the readings with the targets.
    const bool read = text.isEmpty() ? file.loadFromFile(path, options, store, 19) : file.loadFromCxfString(text, options, store, 19);
    if (!read)
        return false;
    PatchList_t all;
    store.appendAllPatches(all);
    out.clear();
    // Patches without an emissive reading, or with one that holds no colour value, are left out.
    // The result can therefore be empty although the document was read, and callers have to check
    // for that.
    for (const KvCT::Patch& patch : all) {
        KvCT::MeasuredColorValue* m = nullptr;
        if (patch.measuredColor(DisplayMeasurementInfo::kEmissive, m) && m && m->colorValueCount() > 0)
            out << patch;
    }
    return true;
}

} // namespace

bool DataAnalysisModel::loadDisplayMeasurements(const QString& path, int set)
{
    if (!startLoad(path, set))
        return false;
    Loaded loaded;
    if (!readDisplayDocument(path, QString(), loaded.patches))
        return fail(tr("The file %1 is not a display measurement file that can be read.").arg(path));
    loaded.name = QFileInfo(path).completeBaseName();
    return takeLoaded(set, loaded, path);
}

// Looks for the measurements embedded in a profile. They are first tried as a display document,
// then as a chart document if the version is 1.0 or 1.1; a profile without embedded text matches
// neither and is refused.
bool DataAnalysisModel::loadProfile(const QString& path, int set)
{
    if (!startLoad(path, set))
        return false;
    const QString native = QDir::toNativeSeparators(path);
    const QString fileName = QFileInfo(path).fileName();
    const QString text = CxfWrapper::instance()->readCxfFromProfile(native);
    Loaded loaded;
    const int version = text.isEmpty() ? int(CxfVersionIccWithoutCxf) : Cxf3PatchSetFile::versionOfText(text);
    // A display profile carries the display measurement document, whatever stamp it has.
    if (!text.isEmpty() && readDisplayDocument(QString(), text, loaded.patches) && !loaded.patches.isEmpty()) {
        // The full path is kept as the name here, unlike the other CxF3 loaders, which keep the
        // bare file name.
        loaded.name = path;
        return takeLoaded(set, loaded, path);
    }
    // The display attempt may have written to this list; the chart attempt starts from an empty
    // one.
    loaded.patches.clear();
    if (version == CxfVersion1_0 || version == CxfVersion1_1) {
        try {
            int code = 0;
            std::unique_ptr<Cxf3ProfileFile> file(Cxf3ProfileFile::openForRead(native, code));
            if (!readChart(file.get(), loaded.patches, loaded.calibration))
                return fail(QStringLiteral("Failed to deSerialize and update from profile: %1").arg(fileName));
        } catch (const std::exception& e) {
            return fail(tr("The profile %1 could not be read: %2").arg(fileName, QString::fromUtf8(e.what())));
        }
    } else {
        // Only the measurements a profile was built from make a data set; its tables are no measurement.
        return fail(QStringLiteral("Unsupported version of profile. Failed to deSerialize and update from profile: %1")
                        .arg(fileName));
    }
    loaded.name = path;
    return takeLoaded(set, loaded, path);
}

// Last stage for CxF3 documents and profiles: settles the condition, completes Lab and hands the
// record to replaceSet. All refusals come before the first member of the set is written.
bool DataAnalysisModel::takeLoaded(int set, Loaded& loaded, const QString& path)
{
    if (loaded.patches.isEmpty())
        return fail(tr("The file %1 holds no measurements.").arg(path));
    if (loaded.conditions.isEmpty())
        loaded.conditions = conditionsOf(loaded.patches);
    if (loaded.conditions.isEmpty())
        return fail(tr("The file %1 holds no measurements.").arg(path));
    // A missing or unlisted selection falls back to the first listed condition, which the next
    // step still has to confirm.
    if (loaded.selected < 0 || !loaded.conditions.contains(loaded.selected))
        loaded.selected = loaded.conditions.first();
    // The condition the set is read under holds a measurement of every patch: where the chosen one
    // does not, the first listed that does is taken, and the set says so; where none does, the
    // refusal names the conditions the file holds.
    const auto heldByAll = [&](int condition) {
        for (const KvCT::Patch& patch : loaded.patches) {
            KvCT::MeasuredColorValue* m = nullptr;
            if (!patch.measuredColor(condition, m) || !m)
                return false;
        }
        return true;
    };
    QString conditionNote;
    if (!heldByAll(loaded.selected)) {
        const int chosen = loaded.selected;
        QList<int> held;
        for (int condition : loaded.conditions)
            if (heldByAll(condition))
                held << condition;
        const QString chosenName = KvCT::MeasurementConditionNames::instance()->name(chosen, 2, QString::number(chosen));
        if (held.isEmpty())
            return fail(tr("No measurement condition of %1 holds a measurement of every patch (%2 listed; %3 lacks "
                           "some).")
                            .arg(path, KvCT::measurementConditionNameList(loaded.conditions, 2).join(QStringLiteral(", ")),
                                 chosenName));
        // The choices shrink to conditions that cover every patch. If 0, 1 and 2 are listed, 0 is
        // chosen and one patch lacks it, then 1 and 2 remain and 1 is read.
        loaded.conditions = held;
        loaded.selected = held.first();
        conditionNote = tr("%1 holds its measurements under %2, not %3: compared under %2.")
                            .arg(QFileInfo(path).fileName(),
                                 KvCT::MeasurementConditionNames::instance()->name(loaded.selected, 2), chosenName);
    }
    // Runs after the condition is final, since it completes only the measurements under
    // `loaded.selected`.
    if (!completeLab(loaded, path))
        return false;
    // Both notes are kept, the one about the condition first. They are stored before replaceSet,
    // because its signal may lead a listener to read them.
    if (!conditionNote.isEmpty())
        loaded.labNote = loaded.labNote.isEmpty() ? conditionNote : conditionNote + QLatin1Char(' ') + loaded.labNote;
    (set == DataSetA ? m_labNoteA : m_labNoteB) = loaded.labNote;
    replaceSet(set, loaded);
    return true;
}

// Gives Lab values to patches that lack them under the selected condition. The first pass checks
// that each patch has a measurement and looks for the white, the second computes. Lab values
// already present are kept, and if none is missing the record passes unchanged.
bool DataAnalysisModel::completeLab(Loaded& loaded, const QString& path)
{
    const int condition = loaded.selected;
    const bool emissive = condition == 4 || condition == 5;
    // The white of an emissive set: its brightest measurement.
    KvCT::XYZColorValue white;
    bool needsLab = false, fromXyz = false, fromSpectra = false;
    // Starts below zero so that even a reading with Y 0 is taken up; a set with nothing brighter
    // is refused further down. For Y values of 80, 120.5 and 95 the second patch becomes the
    // white.
    double brightest = -1.0;
    for (int i = 0; i < loaded.patches.size(); ++i) {
        KvCT::MeasuredColorValue* m = nullptr;
        if (!loaded.patches.at(i).measuredColor(condition, m) || !m)
            return fail(tr("Patch %1 of %2 has no measurement under the condition of its data set.").arg(i + 1).arg(path));
        KvCT::ColorValue* v = nullptr;
        const bool hasLab = m->colorValue(KV_CS_LAB, v) && v;
        needsLab = needsLab || !hasLab;
        KvCT::XYZColorValue xyz;
        if (m->colorValue(KV_CS_XYZ, v) && v) {
            xyz = KvCT::XYZColorValue(v->coordinates());
        } else if (m->colorValue(KV_CS_SPECTRAL, v) && v && emissive) {
            KvCT::SpectralColorValue* spectrum = nullptr;
            // A spectrum that doesn't convert just can't serve as the white. Whether the patch is
            // usable is decided in the second pass.
            if (!v->asSpectral(spectrum) || !spectrum || !spectrum->convertTo(xyz, 0))
                continue;
        } else {
            continue;
        }
        if (xyz.Y() > brightest) {
            brightest = xyz.Y();
            white = xyz;
        }
    }
    if (!needsLab)
        return true;
    // Emissive Lab is relative to the white, so without a positive Y there is nothing to scale by.
    // Other conditions don't need this white.
    if (emissive && !(brightest > 0.0))
        return fail(tr("The emissive measurements of %1 hold no white to compute Lab against.").arg(path));
    for (int i = 0; i < loaded.patches.size(); ++i) {
        KvCT::MeasuredColorValue* m = nullptr;
        loaded.patches[i].measuredColor(condition, m);
        KvCT::ColorValue* v = nullptr;
        if (m->colorValue(KV_CS_LAB, v) && v)
            continue;
        KvCT::LabColorValue lab;
        QVector<double> none;
        bool made = false;
        if (m->colorValue(KV_CS_XYZ, v) && v) {
            KvCT::XYZColorValue xyz(v->coordinates());
            // Emissive readings are scaled to the set's own white and adapted to D50; others are
            // converted directly with illuminant 1 and observer 0, D50 and 2 degrees.
            made = emissive ? xyz.displayMeasurementToD50Lab(lab, white, none) : xyz.convertTo(lab, 1, 0);
            fromXyz = true;
        } else if (m->colorValue(KV_CS_SPECTRAL, v) && v) {
            if (!emissive) {
                fromSpectra = true;   // the converter computes it under the chosen illuminant
                continue;
            }
            KvCT::SpectralColorValue* spectrum = nullptr;
            made = v->asSpectral(spectrum) && spectrum && spectrum->convertToD50Lab(lab, white, none);
            fromSpectra = true;
        }
        if (!made)
            return fail(tr("Patch %1 of %2 has neither Lab, XYZ nor a spectrum that converts to Lab.").arg(i + 1).arg(path));
        // The same codes as the converters use. They tell later readers what the stored Lab refers
        // to.
        lab.setIlluminant(1);
        lab.setObserver(0);
        m->addColorValue(new KvCT::LabColorValue(lab));
    }
    const QString source = fromXyz && fromSpectra ? tr("XYZ values and spectra") : fromXyz ? tr("XYZ values") : tr("spectra");
    if (emissive)
        loaded.labNote = tr("%1 holds no Lab values: Lab was computed from its %2, relative to its own white (its "
                            "brightest patch, Y %3) adapted to D50.")
                             .arg(QFileInfo(loaded.name).fileName(), source)
                             .arg(brightest, 0, 'f', 2);
    else if (fromXyz)
        loaded.labNote = tr("%1 holds no Lab values: Lab was computed from its %2 under D50 (2 degree observer).")
                             .arg(QFileInfo(loaded.name).fileName(), source);
    else
        loaded.labNote = tr("%1 holds no Lab values: Lab is computed from its spectra under the illuminant and "
                            "observer chosen.")
                             .arg(QFileInfo(loaded.name).fileName());
    return true;
}

// Reads a CGATS file, settles its condition and completes Lab. It doesn't pass through startLoad
// or takeLoaded, so it clears the error, checks the set and stores the Lab note itself.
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
        // Patches from the first attempt must not mix with those of the second. The temporary copy
        // lives until the end of this block, so it has to be read here; if it could not be made,
        // the error status leads to the refusal below.
        loaded.patches.clear();
        CGATSHeaderInfo again;
        status = copy ? reader->loadMeasurements(copy->fileName(), again, loaded.patches) : int(CGATSError);
        header.colorSpace = again.colorSpace;
        header.measurementCondition = again.measurementCondition;
        header.calibrationStandard = again.calibrationStandard;
    }
    if (status != CGATSLoaded || loaded.patches.isEmpty())
        return fail(tr("Error reading CGATS file: %1\n\n%2")
                        .arg(path, status == CGATSLoaded ? tr("It holds no patch.") : reader->readFailure())
                        .trimmed());
    // B has to fit the workflow's colour space, which loading A may have set, so A is best loaded
    // first. A header without a colour space, below zero, skips the check.
    if (set == DataSetB && header.colorSpace >= 0 && WorkflowModel::currentWorkflowType() == WorkflowDataAnalysis
        && int(WorkflowModel::currentColorSpace()) != header.colorSpace)
        return fail(tr("Tried loading CGATS file with incorrect color space: %1").arg(path));
    DataAnalysisLog::info(QStringLiteral("loaded cgats file: %1").arg(path));
    if (set == DataSetA && header.colorSpace >= 0 && WorkflowModel::currentWorkflowType() == WorkflowDataAnalysis)
        WorkflowModel::setCurrentWorkflowType(WorkflowDataAnalysis, TestChartColorSpace(header.colorSpace));
    loaded.name = path;
    loaded.calibration = header.calibrationStandard;
    // Tells Lab read from the file from Lab the reader derived itself. Only derived Lab may be
    // thrown away for a display, and only derived Lab needs a note.
    const bool labInFile = header.hasLab || header.hasLch;
    if (header.percentValues) {
        // Those files give RGB device values in percent; the program's are 0-255.
        for (KvCT::Patch& patch : loaded.patches) {
            ColorValue* rgb = nullptr;
            if (patch.targetColorValue(5, rgb) && rgb) {
                QVector<double> c = rgb->coordinates();
                // 50 percent becomes 127.5 and 100 percent becomes 255. Unscaled, the values would
                // not match the same patch from another file within the 0.1 tolerance.
                for (double& v : c)
                    v *= 2.55;
                rgb->setCoordinates(c);
            }
        }
    }
    if (isDisplayCgats(path)) {
        // A display's readings: emissive whatever condition the reader gave them, and the Lab the
        // reader derived from the XYZ values (against a D50 white) gives way to Lab against the
        // display's own white.
        for (KvCT::Patch& patch : loaded.patches)
            for (int i = 0; i < patch.measurementCount(); ++i) {
                KvCT::MeasuredColorValue* m = nullptr;
                if (!patch.measuredColorByIndex(i, m) || !m)
                    continue;
                m->setMeasurementCondition(5);
                // Once the derived value is gone, completeLab sees the patch as lacking Lab and
                // computes it against the display's white.
                if (!labInFile)
                    m->removeColorValue(KV_CS_LAB);
            }
        loaded.conditions = {5};
        loaded.selected = 5;
    } else if (header.measurementCondition >= 0) {
        loaded.conditions = {header.measurementCondition};
        loaded.selected = header.measurementCondition;
    } else {
        loaded.conditions = conditionsOf(loaded.patches);
        // If no measurement was found the selection is -1, and completeLab then refuses the first
        // patch without a measurement under it.
        loaded.selected = loaded.conditions.value(0, -1);
    }
    if (!completeLab(loaded, path))
        return false;
    // An empty note means that completeLab found Lab everywhere; if the file itself gave only XYZ,
    // that Lab came from the reader, and the user is told so.
    if (loaded.labNote.isEmpty() && !labInFile && header.hasXyz)
        loaded.labNote = tr("%1 holds no Lab values: Lab was computed from its XYZ values under D50 (2 degree observer).")
                             .arg(QFileInfo(path).fileName());
    (set == DataSetA ? m_labNoteA : m_labNoteB) = loaded.labNote;
    replaceSet(set, loaded);
    return true;
}

// Picks the loader by the file's ending, in any letter case, and looks into the file only if the
// ending is unknown. Checking the set is left to the loaders.
bool DataAnalysisModel::loadFile(const QString& path, int set)
{
    const QString lower = path.toLower();
    auto endsWith = [&lower](std::initializer_list<const char*> endings) {
        for (const char* e : endings)
            if (lower.endsWith(QLatin1String(e)))
                return true;
        return false;
    };
    if (endsWith({".mxf", ".rmxf"}))
        return loadCxfMeasurements(path, set);
    if (endsWith({".cmxf"}))
        return loadCxfMeasurementsOnly(path, set);
    if (endsWith({".dmxf", ".pmxf"}))
        return loadDisplayMeasurements(path, set);
    if (endsWith({".icc", ".icm"}))
        return loadProfile(path, set);
    if (endsWith({".txt", ".cgats", ".it8", ".ti3"}))
        return loadCgats(path, set);
    // CxF3 documents are XML; everything else is read as CGATS, whose reader knows its dialects.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        m_error.clear();
        return fail(tr("The file %1 cannot be opened.").arg(path));
    }
    const QByteArray head = file.read(64).trimmed();
    file.close();
    // The byte order mark is tested as well, because trimming removes white space but not these
    // three bytes in front of the "<".
    if (head.startsWith('<') || head.startsWith("\xEF\xBB\xBF<"))
        return loadCxfMeasurements(path, set);
    return loadCgats(path, set);
}

QString DataAnalysisModel::fileDialogFilter()
{
    return tr("Measurement files and profiles (*.mxf *.rmxf *.cmxf *.dmxf *.pmxf *.cxf *.txt *.cgats *.it8 *.ti3 *.icc "
              "*.icm);;ICC profiles (*.icc *.icm);;All files (*)");
}

// Takes a finished display QA run as the two sets, measurement in A and reference in B. Both
// records are complete before either set is replaced, so a refusal changes neither.
bool DataAnalysisModel::takeDisplayQA(const DisplayQAReferenceInfo& reference)
{
    m_error.clear();
    // The two lists belong together by position, so unequal lengths mean an unfinished run.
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
    // A condition named by the reference but not held by its first patch is refused as well.
    if (b.selected < 0 || !b.conditions.contains(b.selected))
        return fail(tr("The display QA reference holds no Lab values."));
    replaceSet(DataSetA, a, false);
    replaceSet(DataSetB, b, false);
    return true;
}

// Takes a measured control wedge and its reference as the two sets, both read under one shared
// condition. As in the display run, nothing is replaced until all checks have passed.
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
    // Falls back to the first condition of the reference that the measurement also has. With 2 and
    // 0 in the reference, 0 and 1 measured and 3 asked for, 0 is taken.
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

// True if both lists hold the same patches in the same order. Device values are required on both
// sides; names and IDs are compared only where both lists have them complete and unique.
bool DataAnalysisModel::targetsMatch(const PatchList_t& a, const PatchList_t& b)
{
    if (a.size() != b.size())
        return false;
    const bool byName = namedUniquely(a) && namedUniquely(b);
    const bool byId = numberedUniquely(a) && numberedUniquely(b);
    for (int i = 0; i < a.size(); ++i) {
        if (!sameDeviceValues(deviceOf(a.at(i)), deviceOf(b.at(i))))
            return false;
        if (byName && a.at(i).sampleName().trimmed() != b.at(i).sampleName().trimmed())
            return false;
        if (byId && a.at(i).location().sampleId() != b.at(i).location().sampleId())
            return false;
    }
    return true;
}

namespace {

// matchDataSets, telling what paired the patches.
bool matchLists(PatchList_t& a, PatchList_t& b, Key& pairedBy)
{
    const bool names = namedUniquely(a) && namedUniquely(b);
    const bool ids = numberedUniquely(a) && numberedUniquely(b);
    // Names first where both sets have them, then IDs; two files of one chart may name it
    // differently, so the device values are tried last.
    for (Key byName : {Key::Name, Key::Id, Key::Device}) {
        // A key that isn't unique in both lists would pair patches by chance, so it is passed
        // over.
        if ((byName == Key::Name && !names) || (byName == Key::Id && !ids))
            continue;
        pairedBy = byName;
        QVector<int> partners;
        // Tries to find every patch of B in A, so A may be the larger set. With A1, A2, A3 in A
        // and A3, A1 in B the partners are 2 and 0: A becomes A3, A1, and A2 drops out.
        if (pairAll(b, a, byName, partners)) {
            PatchList_t a1;
            for (int i = 0; i < partners.size(); ++i) {
                a1 << a.at(partners.at(i));
                // The patches of A take over the places of their partners, so that both sets share
                // B's layout.
                a1.last().setLocation(b.at(i).location());
            }
            a.swap(a1);
            return true;
        }
        // The other way round: B is the larger set and is cut down and reordered to follow A.
        if (pairAll(a, b, byName, partners)) {
            PatchList_t b1;
            for (int i : partners)
                b1 << b.at(i);
            b.swap(b1);
            return true;
        }
    }
    // The lists are swapped only on success, so after a failure both are as they came in, and
    // `pairedBy` means nothing.
    return false;
}

} // namespace

// On success the two lists have equal length, and equal indexes hold corresponding patches.
bool DataAnalysisModel::matchDataSets(PatchList_t& a, PatchList_t& b)
{
    Key by = Key::Device;
    return matchLists(a, b, by);
}

// Goes from the strictest test to the loosest and reports which one held. Lists already in order
// stay untouched, and pairing by position is left to lists that offer nothing else to go by.
DataAnalysisModel::Matching DataAnalysisModel::correspondSets(PatchList_t& a, PatchList_t& b)
{
    if (targetsMatch(a, b))
        return Matching::InOrder;
    if (a.size() == b.size() && hasNoKey(a) && hasNoKey(b))
        return Matching::ByPosition;
    Key by = Key::Device;
    if (!matchLists(a, b, by))
        return Matching::Refused;
    return by == Key::Name ? Matching::ByNames : by == Key::Id ? Matching::ByIds : Matching::ByDeviceValues;
}

// Display and projector QA are titled by the active profile, so "Panel.icc" gives "Panel"; other
// workflows use the chart's title. Without a chart the title is empty.
QString DataAnalysisModel::referenceTitle() const
{
    const eWorkflowType type = WorkflowModel::currentWorkflowType();
    if (type == WorkflowDisplayQA || type == WorkflowProjectorQA) {
        const QString path = m_displayQA ? m_displayQA->activeProfilePath : QString();
        return path.isEmpty() ? tr("(No active profile)") : QFileInfo(path).completeBaseName();
    }
    return m_chart ? m_chart->titleString() : QString();
}
