#include "CxfFile.h"

#include "CxfEngineString.h"
#include "CxfIO.h"
#include "Logger.h"
#include "PatchVec.h"

#include <QCoreApplication>

namespace {

Logger* mainLog()
{
    return Logger::instance(QCoreApplication::applicationName() + QStringLiteral("Logger.txt"));
}

bool isTargetSpace(int space)
{
    return space == KV_CS_RGB || space == KV_CS_CMYK || (space >= KV_CS_CMYK1 && space <= KV_CS_CMYK4);
}

} // namespace

CxfFile::CxfFile() = default;

CxfFile::~CxfFile()
{
    close();
}

void CxfFile::logError(const QString& location, const QString& message) const
{
    if (Logger* log = mainLog())
        log->error(location, message);
}

void CxfFile::logInfo(const QString& message) const
{
    if (Logger* log = mainLog())
        log->info(message);
}

QString CxfFile::colorSpaceName(int code)
{
    switch (code) {
    case KV_CS_XYZ: return QStringLiteral("XYZ");
    case KV_CS_LAB: return QStringLiteral("L*a*b*");
    case KV_CS_RGB: return QStringLiteral("RGB");
    case KV_CS_CMYK: return QStringLiteral("CMYK");
    case KV_CS_SPECTRAL: return QStringLiteral("Spectral");
    case KV_CS_CMYK1: case KV_CS_CMYK2: case KV_CS_CMYK3: case KV_CS_CMYK4:
        return QStringLiteral("CMYK+%1").arg(code - KV_CS_CMYK1 + 1);
    default: return QStringLiteral("Colorspace %1").arg(code);
    }
}

bool CxfFile::open(const QString& path)
{
    m_filePath = path;
    m_file.setFileName(path);
    if (!m_file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        logError(CXF_LOCATION, QStringLiteral("CxF3 file open failed.\nfile: %1").arg(path));
        return false;
    }
    int status = CX_SUCCESS;
    m_stream = KvCxf3OpenStream(&status);
    if (status != CX_SUCCESS) {
        m_stream = nullptr;
        logError(CXF_LOCATION, QStringLiteral("CxF3 stream open failed.\nfile: %1\nerror:%2").arg(path).arg(status));
        return false;
    }
    return true;
}

bool CxfFile::parse()
{
    if (!checkOpen()) {
        logError(CXF_LOCATION, QStringLiteral("CxF3 file must be opened first.\nfile: %1").arg(m_filePath));
        return false;
    }
    QByteArray bytes = m_file.readAll();
    m_file.close();
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes = bytes.mid(3);
    int status = CX_SUCCESS;
    if (!KvCxf3ReadStream(m_stream, bytes.constData(), &status)) {
        logError(CXF_LOCATION, QStringLiteral("CxF3 parse failed.\nfile: %1\nerror: %2").arg(m_filePath).arg(status));
        return false;
    }
    for (const QString& warning : CxfIO::readWarnings(m_stream, m_filePath))
        logInfo(warning);
    m_parsed = true;
    return true;
}

bool CxfFile::openText(const QString& text)
{
    close();
    int status = CX_SUCCESS;
    m_stream = KvCxf3OpenStream(&status);
    if (status != CX_SUCCESS) {
        m_stream = nullptr;
        return false;
    }
    const QByteArray utf8 = text.toUtf8();
    if (!KvCxf3ReadStream(m_stream, utf8.constData(), &status)) {
        logError(CXF_LOCATION, QStringLiteral("CxF3 parse failed.\nfile: %1\nerror: %2").arg(m_filePath).arg(status));
        return false;
    }
    for (const QString& warning : CxfIO::readWarnings(m_stream, m_filePath))
        logInfo(warning);
    m_parsed = true;
    return true;
}

bool CxfFile::close()
{
    m_parsed = false;
    if (!m_stream)
        return false;
    int status = CX_SUCCESS;
    KvCxf3CloseStream(m_stream, &status);
    m_stream = nullptr;
    return status == CX_SUCCESS;
}

bool CxfFile::checkOpen()
{
    return m_stream != nullptr;
}

bool CxfFile::objectTypesWithColorSpaces(const QList<int>& wanted, QStringList& names)
{
    KvUniStringRef* groups = nullptr;
    int count = 0, status = CX_SUCCESS;
    KvCxf3GetCorvexColorGroupNames(m_stream, &groups, &count, &status);
    if (status != CX_SUCCESS) {
        logError(CXF_LOCATION, QStringLiteral("CxF3 error getting object types.\nfile: %1\nerror: %2").arg(m_filePath).arg(status));
        return false;
    }
    for (int i = 0; i < count; ++i) {
        const int* spaces = nullptr;
        int spaceCount = 0;
        KvCxf3GetColorSpacesForGroupID(m_stream, groups[i], &spaces, &spaceCount, &status);
        const QString name = CxfIO::engineText(groups[i]);
        for (int code : wanted) {
            if (CxfIO::containsValue(spaces, unsigned(spaceCount), code)) {
                if (!names.contains(name))
                    names << name;
                logInfo(QStringLiteral("CxF3: found colorspace '%1' in ObjectType '%2'.").arg(colorSpaceName(code), name));
                break;
            }
        }
    }
    KvCxf3StringArrayRelease(groups, count);
    if (names.isEmpty()) {
        logError(CXF_LOCATION, QStringLiteral("CxF3: No L*a*b* or Spectral colors found.\n"));
        return false;
    }
    return true;
}

bool CxfFile::getColorObjects(const QString& objectType, int colorSpace, KvColorRef*& colors, int& count)
{
    CxfEngineString name(objectType);
    KvColorRef* list = nullptr;
    int n = 0, status = CX_SUCCESS;
    KvCxf3GetColors(m_stream, name.get(), &list, &n, &status);
    if (status != CX_SUCCESS) {
        logError(CXF_LOCATION, QStringLiteral("Error reading colors.\nObjectType: %1\nError: %2").arg(objectType).arg(status));
        return false;
    }
    // The colour-space check needs a first colour: an object type without colours is an error.
    int spaceStatus = n > 0 ? CX_SUCCESS : CX_CXF_NO_DATA;
    const int space = n > 0 ? KvColorGetColorSpace(list[0], &spaceStatus) : -1;
    KvColorArrayRelease(list, n);
    KvColorRef* inSpace = nullptr;
    int m = 0, inStatus = CX_SUCCESS;
    if (spaceStatus == CX_SUCCESS && space != colorSpace)
        spaceStatus = CX_COLORSPACE_MISMATCH;
    if (spaceStatus == CX_SUCCESS)
        KvCxf3GetColorsInSpace(m_stream, name.get(), colorSpace, &inSpace, &m, &inStatus);
    if (spaceStatus != CX_SUCCESS || inStatus != CX_SUCCESS) {
        logError(CXF_LOCATION, QStringLiteral("Error getting colorspace '%1'.\nObjectType: %2\nError: %3")
                                   .arg(colorSpaceName(colorSpace), objectType)
                                   .arg(spaceStatus != CX_SUCCESS ? spaceStatus : inStatus));
        return false;
    }
    colors = inSpace;
    count = m;
    return true;
}

bool CxfFile::getTargetColors(const QString& objectType, int colorSpace, PatchList_t& patches)
{
    if (!isTargetSpace(colorSpace)) {
        logError(CXF_LOCATION, QStringLiteral("Unsupported colorspace '%1'.\nObjectType: %2").arg(colorSpaceName(colorSpace), objectType));
        return false;
    }
    KvColorRef* colors = nullptr;
    int count = 0;
    if (!getColorObjects(objectType, colorSpace, colors, count)) {
        logError(CXF_LOCATION, QStringLiteral("CxfFile::getTargetColors(): getColorObjects() failed."));
        return false;
    }
    patches.clear();
    const bool ok = KvCT::PatchVec(&patches).kvAddTargets(colors, count);
    KvColorArrayRelease(colors, count);
    if (!ok) {
        logError(CXF_LOCATION, QStringLiteral("CxfFile::getTargetColors(): kvAddTargets() failed."));
        return false;
    }
    return true;
}

bool CxfFile::getMeasuredColors(const QString& objectType, PatchList_t& patches, int condition)
{
    CxfEngineString name(objectType);
    KvColorRef* colors = nullptr;
    int count = 0, status = CX_SUCCESS;
    KvCxf3GetColors(m_stream, name.get(), &colors, &count, &status);
    if (status != CX_SUCCESS) {
        logError(CXF_LOCATION, QStringLiteral("Error reading colors from CxF3 file.\nObjectType: %1\nError: %2").arg(objectType).arg(status));
        return false;
    }
    if (count <= 0) {
        KvColorArrayRelease(colors, count);
        logError(CXF_LOCATION, QStringLiteral("Error reading colors from CxF3 file.\nObjectType: %1\nError: %2")
                                   .arg(objectType)
                                   .arg(CX_CXF_NO_DATA));
        return false;
    }
    // The measured values of an object may stand beside its device values: spectral ones are taken
    // first, then Lab; the first colour decides only when the group has neither.
    const int* spaces = nullptr;
    int spaceCount = 0, spacesStatus = CX_SUCCESS;
    KvCxf3GetColorSpacesForGroupID(m_stream, name.get(), &spaces, &spaceCount, &spacesStatus);
    int space = -1;
    if (spacesStatus == CX_SUCCESS && CxfIO::containsValue(spaces, unsigned(spaceCount), KV_CS_SPECTRAL))
        space = KV_CS_SPECTRAL;
    else if (spacesStatus == CX_SUCCESS && CxfIO::containsValue(spaces, unsigned(spaceCount), KV_CS_LAB))
        space = KV_CS_LAB;
    else
        space = KvColorGetColorSpace(colors[0], &status);
    bool ok = true;
    if (status != CX_SUCCESS) {
        logError(CXF_LOCATION, QStringLiteral("Error getting colorspace '%1'.\nObjectType: %2\nError: %3")
                                   .arg(colorSpaceName(space), objectType)
                                   .arg(status));
        ok = false;
    } else if (space != KV_CS_LAB && space != KV_CS_SPECTRAL) {
        logError(CXF_LOCATION, QStringLiteral("Unsupported colorspace '%1'.\nObjectType: %2").arg(colorSpaceName(space), objectType));
        ok = false;
    }
    // Every colour in that space, so that no patch gets a value of another kind.
    KvColorArrayRelease(colors, count);
    colors = nullptr;
    if (ok) {
        KvCxf3GetColorsInSpace(m_stream, name.get(), space, &colors, &count, &status);
        if (status != CX_SUCCESS) {
            logError(CXF_LOCATION, QStringLiteral("Error getting colorspace '%1'.\nObjectType: %2\nError: %3")
                                       .arg(colorSpaceName(space), objectType)
                                       .arg(status));
            return false;
        }
    }
    QString id;
    if (ok && !getMeasurementID(objectType, id)) {
        logError(CXF_LOCATION, QStringLiteral("CxfFile::getMeasuredColors(): getMeasurementID failed."));
        ok = false;
    }
    if (ok && condition == -1) {
        int illumination = -1, filter = -1;
        getDeviceIllumination(id, illumination);
        getDeviceFilterType(id, filter);
        if (illumination == -1 && filter == -1)
            logInfo(QStringLiteral("CxF3: ObjectType '%1' states no measurement condition; its measurements are read "
                                   "under the unknown condition.")
                        .arg(objectType));
        else
            condition = illumination == 0 || filter == 0 ? 0 : illumination == 1 ? 1 : 2;
    }
    if (ok && !patches.isEmpty()) {
        if (count != patches.size()) {
            logError(CXF_LOCATION, QStringLiteral("Cannot import measurements from ObjectType (%1).\nThe number of  measurements "
                                                  "(%2) does not equal the current number of patches (%3).\n")
                                       .arg(objectType)
                                       .arg(count)
                                       .arg(patches.size()));
            ok = false;
        } else if (!KvCT::PatchVec(&patches).kvSetMeasurements(condition, colors, count)) {
            logError(CXF_LOCATION, QStringLiteral("CxfFile::getMeasuredColors(): kvSetMeasurements failed."));
            ok = false;
        }
    } else if (ok && !KvCT::PatchVec(&patches).kvAddMeasurements(condition, colors, count)) {
        logError(CXF_LOCATION, QStringLiteral("CxfFile::getMeasuredColors(): kvAddMeasurements failed."));
        ok = false;
    }
    KvColorArrayRelease(colors, count);
    return ok;
}

bool CxfFile::getMeasurementID(const QString& objectType, QString& id)
{
    CxfEngineString name(objectType);
    KvUniStringRef text = nullptr;
    int status = CX_SUCCESS;
    KvCxf3GetMeasurementID(m_stream, name.get(), &text, &status);
    if (status != CX_SUCCESS) {
        logError(CXF_LOCATION, QStringLiteral("CxfFile::getMeasurementID(): KvCxf3GetMeasurementID() failed. objectType=%1, Error=%2.")
                                   .arg(objectType)
                                   .arg(status));
        return false;
    }
    id = CxfIO::engineText(text);
    KvUniStringRelease(text);
    return true;
}

bool CxfFile::getDeviceIllumination(const QString& id, int& code)
{
    CxfEngineString name(id);
    int value = -1, status = CX_SUCCESS;
    if (!KvCxf3GetMeasurementIllumination(m_stream, name.get(), &value, &status)) {
        logError(CXF_LOCATION, QStringLiteral("CxfFile::getDeviceIllumination(): KvCxf3GetMeasurementIllumination() failed. ID=%1, Error=%2.")
                                   .arg(id)
                                   .arg(status));
        return false;
    }
    code = value >= 0 && value <= 2 ? value : -1;
    return true;
}

bool CxfFile::getDeviceFilterType(const QString& id, int& code)
{
    CxfEngineString name(id);
    int value = -1, status = CX_SUCCESS;
    if (!KvCxf3GetMeasurementFilterType(m_stream, name.get(), &value, &status)) {
        logError(CXF_LOCATION, QStringLiteral("CxfFile::getDeviceFilterType(): KvCxf3GetMeasurementFilterType() failed. ID=%1, Error=%2.")
                                   .arg(id)
                                   .arg(status));
        return false;
    }
    code = m_filterCodes.key(value, -1);
    return true;
}

bool CxfFile::findObjectType(QString& objectType, bool targets)
{
    const QList<int> spaces = targets ? QList<int>{KV_CS_RGB, KV_CS_CMYK, KV_CS_CMYK1, KV_CS_CMYK2, KV_CS_CMYK3, KV_CS_CMYK4}
                                      : QList<int>{KV_CS_LAB, KV_CS_SPECTRAL};
    QStringList names;
    if (!objectTypesWithColorSpaces(spaces, names) || names.first().isEmpty())
        return false;
    objectType = names.first();
    return true;
}

bool convertCalibration(PatchList_t& patches, int from, int to)
{
    KvCT::PatchVec vec(&patches);
    vec.declareSpectralCalibration(from);
    return vec.convertCalibration(to);
}
