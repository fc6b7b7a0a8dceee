/*
 * Moves a printed chart and its grey patches between a document and the chart and OBC records, in
 * two versions that share the patch lists, attributes and calibration standard the document holds.
 * The older version passes the whole text through CxfWrapper both ways; the current one reads and
 * adds the parts one after another with the measurement document's methods. A successful read in
 * either version ends in updateModel, which resets both records and refills them from the
 * document's members, so these must be complete by then. The factories choose the class by version
 * code, and the caller owns the result.
 */
#include "Cxf3OBCParametersFile.h"
#include "LogLocation.h"

#include "BridgeLog.h"
#include "ChartColorSpaces.h"
#include "ColorToolsLogger.h"
#include "ColorValue.h"
#include "CurrentWorkflow.h"
#include "CxfCreateForVersion.h"
#include "CxfProfileBuild.h"
#include "CxfWrapper.h"
#include "Exception.h"
#include "MeasuredColorValue.h"
#include "OBCInfo.h"
#include "Patch.h"
#include "PatchVec.h"
#include "TestChartInfo.h"

#include <QFileInfo>

const QString Cxf3OBCParametersFile::grayType = QStringLiteral("Gray");
const QString Cxf3OBCParametersFile::grayTargetType = QStringLiteral("GrayTarget");

Cxf3OBCParametersFile* Cxf3OBCParametersFile::create(const QString& path, int code)
{
    return createForVersion<Cxf3OBCParametersFile, Cxf3OBCParametersFile, Cxf3OBCParametersFile1_1>(path,
                                                                                                          code);
}

bool Cxf3OBCParametersFile::readFileVersion(const QString& path, int& code, QString& failure)
{
    // Success is judged by failure staying empty, not by the code, so a message left over from an
    // earlier call has to be cleared first.
    failure.clear();
    code = readVersion(path, failure);
    if (failure.isEmpty())
        return true;
    KvCT::ColorToolsLogger::reportMessage(failure);
    return false;
}

Cxf3OBCParametersFile* Cxf3OBCParametersFile::openForRead(const QString& path, int& code, QString& failure)
{
    Cxf3OBCParametersFile* file = readFileVersion(path, code, failure) ? create(path, code) : nullptr;
    if (file)
        file->setName(QFileInfo(path).completeBaseName());
    return file;
}

Cxf3OBCParametersFile* Cxf3OBCParametersFile::openForReadFromProfile(const QString& profilePath, int& code)
{
    const QString text = CxfWrapper::instance()->readCxfFromProfile(profilePath);
    if (text.isEmpty())
        return nullptr;
    // The version comes from the embedded text itself. The path stays empty on purpose of the
    // later read: loadFromProfile of the 1.0 class takes an empty path as the sign to use the text
    // set here.
    code = versionOfText(text);
    // Read from the text: the document has no path.
    Cxf3OBCParametersFile* file = create(QString(), code);
    if (file) {
        file->setName(QFileInfo(profilePath).completeBaseName());
        file->setCxfText(text);
    }
    return file;
}

bool Cxf3OBCParametersFile::hasM0AndM2(const KvCT::Patch& patch)
{
    KvCT::MeasuredColorValue* measured = nullptr;
    // Conditions are passed by number, 0 for M0 and 2 for M2. Each needs both a true result and a
    // non-null colour, so a patch with M0 alone gives false.
    return patch.measuredColor(0, measured) && measured && patch.measuredColor(2, measured) && measured;
}

bool Cxf3OBCParametersFile::readOBCData(const QString& text)
{
    // Read aside: the document's lists change only when the whole text was read.
    PatchList_t patches, grays;
    QMap<QString, QString> attributes;
    int standard = m_calibrationStandard;
    if (!CxfWrapper::instance()->deSerializeOBCDataFromCxf(text, patches, grays, attributes, standard, false,
                                                           CurrentWorkflow::type())) {
        logMessage(QStringLiteral("deSerializeOBCDataFromCxf() failed."));
        return false;
    }
    // The lists grow by what was read, while an attribute whose key already exists takes the new
    // value.
    m_patches += patches;
    m_grayPatches += grays;
    for (auto it = attributes.cbegin(); it != attributes.cend(); ++it)
        m_attributes.insert(it.key(), it.value());
    m_calibrationStandard = standard;
    return true;
}

bool Cxf3OBCParametersFile::load(TestChartInfo& chart, OBCInfo& obc)
{
    // The qualified call runs the CxfIO loader directly and bypasses the measurement document's
    // own load, because the text is interpreted by readOBCData instead.
    if (!CxfIO::load() || cxfText().isEmpty()) {
        logMessage(QStringLiteral("Cxf3OBCParametersFile::loadFromProfile(): No CxF measurement data."));
        return false;
    }
    return readOBCData(cxfText()) && updateModel(chart, obc);
}

bool Cxf3OBCParametersFile::loadFromProfile(TestChartInfo& chart, OBCInfo& obc)
{
    const QString text =
        filePath().isEmpty() ? cxfText() : CxfWrapper::instance()->readCxfFromProfile(filePath());
    if (text.isEmpty()) {
        logMessage(QStringLiteral("Cxf3OBCParametersFile::loadFromProfile(): No CxF measurement data."));
        return false;
    }
    return readOBCData(text) && updateModel(chart, obc);
}

// The order matters: reset and clear come before anything is filled in, and the measurement device
// is asked for only after the chart's settings were restored from the attributes. Both records
// receive the same attribute map, since a save merges their settings into one. Devices 1 and 3
// mark the grey chart as updated; device 2, for example, does not.
bool Cxf3OBCParametersFile::updateModel(TestChartInfo& chart, OBCInfo& obc)
{
    const eWorkflowType type = CurrentWorkflow::type();
    chart.reset();
    chart.setPatches(m_patches, corePatchType);
    chart.setTitleString(m_name);
    chart.deSerializeFromCxf(m_attributes, type, StepMeasurement);
    chart.setMeasurementCalibration(m_calibrationStandard, type);
    obc.clear();
    obc.setPatches(m_grayPatches);
    obc.setFromNameValueMap(m_attributes);
    obc.setGrayChartUpdated(chart.measurementDevice() == 1 || chart.measurementDevice() == 3);
    return true;
}

bool Cxf3OBCParametersFile::saveOBCMeasurements(TestChartInfo& chart, OBCInfo& obc)
{
    // The chart's settings and the OBC state as the document's attributes, read back by updateModel.
    QMap<QString, QString> attributes = chart.serializeToCxf();
    const QMap<QString, QString> obcAttributes = obc.toNameValueMap();
    // The OBC state goes in second, so its value wins where both maps use the same key.
    for (auto it = obcAttributes.cbegin(); it != obcAttributes.cend(); ++it)
        attributes.insert(it.key(), it.value());
    const QString text =
        CxfWrapper::instance()->serializeOBCDataToCxf(chart, chart.plusNColorInfo(), obc.patchList(), attributes);
    if (text.isEmpty()) {
        logMessage(QStringLiteral("Cxf3OBCParametersFile::saveOBCMeasurements(): serializeOBCDataToCxf() failed."));
        return false;
    }
    // The stream holds the text, which the file is written from.
    return parseString(text);
}

bool Cxf3OBCParametersFile::saveOBCFile(TestChartInfo& chart, OBCInfo& obc)
{
    // A failed save ends here before writeFile, so a stream filled only in part does not reach the
    // file.
    return saveOBCMeasurements(chart, obc) && writeFile();
}

bool Cxf3OBCParametersFile1_1::readGrayTargets(OBCInfo& obc)
{
    // The grey targets are in the chart's colour space.
    KvCT::ColorValue* first = nullptr;
    // The first chart patch speaks for the whole chart. Without patches, or without a target
    // colour on the first one, the space falls back to CMYK.
    const int space = !m_patches.isEmpty() && m_patches.first().targetColor(first) && first ? first->colorSpace()
                                                                                             : int(KV_CS_CMYK);
    PatchList_t grays;
    // Finding no grey targets counts as a failure too, and load then refuses the document.
    if (!getPatches(grayTargetType, space, grays) || grays.isEmpty())
        return false;
    m_grayPatches += grays;
    obc.setPatches(m_grayPatches);
    return true;
}

bool Cxf3OBCParametersFile1_1::readOBCAttributes(OBCInfo& obc)
{
    obc.setFromNameValueMap(m_attributes);
    return true;
}

bool Cxf3OBCParametersFile1_1::load(TestChartInfo& chart, OBCInfo& obc)
{
    // Read into copies: the caller's records change only once the whole document was read.
    TestChartInfo readChart(chart);
    OBCInfo readObc(obc);
    if (!Cxf3MeasurementFile1_1::load(readChart, CurrentWorkflow::type())) {
        logMessage(QStringLiteral("Cxf3MeasurementFile1_1::load() failed."));
        return false;
    }
    if (m_patches.isEmpty() || !hasM0AndM2(m_patches.first())) {
        logMessage(QStringLiteral("Cxf3OBCParametersFile1_1::load(): Both M0 and M2 measurements are required for OBC."));
        return false;
    }
    // Grey targets must be read before the grey measurements, because loadCondition below places
    // its values onto the patches in m_grayPatches. With the base "Gray", conditions 0 and 2 stand
    // for the object types "M0_Gray" and "M2_Gray".
    if (!readGrayTargets(readObc) || !readOBCAttributes(readObc))
        return false;
    if (!loadCondition(0, grayType, m_grayPatches) || !loadCondition(2, grayType, m_grayPatches)) {
        logMessage(QStringLiteral("Cxf3OBCParametersFile1_1::load(): Both M0 and M2 gray measurements are required "
                                  "for OBC."));
        return false;
    }
    // This clears readObc and sets its grey patches again, now that their measurements have been
    // read. The caller's records are assigned only after it succeeds.
    if (!updateModel(readChart, readObc))
        return false;
    chart = readChart;
    obc = readObc;
    return true;
}

bool Cxf3OBCParametersFile1_1::loadFromProfile(TestChartInfo& chart, OBCInfo& obc)
{
    return load(chart, obc);
}

bool Cxf3OBCParametersFile1_1::saveOBCMeasurements(TestChartInfo& chart, OBCInfo& obc)
{
    const QString where = QStringLiteral("Cxf3OBCParametersFile1_1::saveOBCMeasurements(): ");
    try {
        if (!saveMeasurements(chart, {}))
            return false;
        PatchList_t grays = obc.patchList();
        if (grays.isEmpty())
            return true;
        // The targets are stored in the chart's colour space, which is the one readGrayTargets
        // asks for when it reads them back.
        if (!addTargetColors(grayTargetType, colorSpaceToEngineCode(chart.colorSpace()), grays)) {
            BridgeLog::error(BridgeLog::main(), LOG_HERE, where + QStringLiteral("Error saving targets"));
            return false;
        }
        if (!addCustomAttributes(obc.toNameValueMap())) {
            BridgeLog::error(BridgeLog::main(), LOG_HERE, where + QStringLiteral("Error saving custom attributes."));
            return false;
        }
        // Stays -1 unless saveMeasurementSets reports a condition; if the M2 set fails, the log
        // line ends in "condition=2". That call can also throw, and the handlers below turn an
        // exception into a log line and false.
        int failed = -1;
        if (!saveMeasurementSets(grayType, grays, chart, failed)) {
            BridgeLog::error(BridgeLog::main(), LOG_HERE,
                             where + QStringLiteral("Error saving measurements (condition=%1).").arg(failed));
            return false;
        }
        return true;
    } catch (const Exception& e) {
        logMessage(QString::fromUtf8(e.what()));
    } catch (...) {
        logMessage(where + QStringLiteral("Unexpected exception."));
    }
    return false;
}
