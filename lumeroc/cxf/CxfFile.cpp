/*
 * Reads CxF3 documents through an engine stream and turns their colours into patches. open and
 * then parse read a file, while openText takes a text in one step; both end in readStream, and the
 * stream stays with the object until close. findObjectType picks a group of colours, from which
 * getTargetColors takes device values and getMeasuredColors takes spectral and Lab values. The
 * latter sorts the group's measurement sets by condition and merges those that fit the patch list.
 * Failures are logged here and answered with false.
 */
#include "CxfFile.h"

#include "CxfEngineString.h"
#include "CxfIO.h"
#include "Logger.h"
#include "ColorValue.h"
#include "PatchVec.h"

#include <QCoreApplication>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

Logger* mainLog()
{
    // The log's name is built from the application's name. The two log methods drop their message
    // when no logger is available.
    return Logger::instance(QCoreApplication::applicationName() + QStringLiteral("Logger.txt"));
}

bool isTargetSpace(int space)
{
    // Targets are device values, so XYZ, Lab and spectral are turned down. The extra-ink codes are
    // tested as one unbroken range.
    return space == KV_CS_RGB || space == KV_CS_CMYK || (space >= KV_CS_CMYK1 && space <= KV_CS_CMYK4);
}

} // namespace

CxfFile::CxfFile() = default;

CxfFile::~CxfFile()
{
    close();
}

void CxfFile::logError(const QMessageLogContext& location, const QString& message) const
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
        // The codes for extra inks follow one another, so the distance from the first gives the
        // number of inks: 13 becomes "CMYK+1" and 15 gives 15 - 13 + 1, "CMYK+3".
        return QStringLiteral("CMYK+%1").arg(code - KV_CS_CMYK1 + 1);
    default: return QStringLiteral("Colorspace %1").arg(code);
    }
}

// Opens the file and an empty engine stream but reads nothing yet; parse does that. The path is
// kept even when opening fails, since later messages name it.
bool CxfFile::open(const QString& path)
{
    m_filePath = path;
    m_file.setFileName(path);
    if (!m_file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        logError(LOG_HERE, QStringLiteral("CxF3 file open failed.\nfile: %1").arg(path));
        return false;
    }
    int status = CX_SUCCESS;
    m_stream = KvCxf3OpenStream(&status);
    if (status != CX_SUCCESS) {
        // Whatever the engine handed back with an error is not kept: a null stream is how
        // checkOpen and close know that nothing is open.
        m_stream = nullptr;
        logError(LOG_HERE, QStringLiteral("CxF3 stream open failed.\nfile: %1\nerror:%2").arg(path).arg(status));
        return false;
    }
    return true;
}

bool CxfFile::parse()
{
    if (!checkOpen()) {
        logError(LOG_HERE, QStringLiteral("CxF3 file must be opened first.\nfile: %1").arg(m_filePath));
        return false;
    }
    // The whole file is taken into memory, so it can be closed before the engine starts parsing.
    QByteArray bytes = m_file.readAll();
    m_file.close();
    // A UTF-8 byte order mark is cut off, so the engine gets the document from its first
    // character.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes = bytes.mid(3);
    return readStream(bytes);
}

bool CxfFile::readStream(const QByteArray& bytes)
{
    int status = CX_SUCCESS;
    // No length is passed, so the engine depends on the zero byte that QByteArray keeps after its
    // data.
    if (!KvCxf3ReadStream(m_stream, bytes.constData(), &status)) {
        logError(LOG_HERE, QStringLiteral("CxF3 parse failed.\nfile: %1\nerror: %2").arg(m_filePath).arg(status));
        return false;
    }
    // Warnings go to the log only; a document that parsed with warnings still counts as parsed.
    for (const QString& warning : CxfIO::readWarnings(m_stream, m_filePath))
        logInfo(warning);
    m_parsed = true;
    return true;
}

bool CxfFile::openText(const QString& text)
{
    // An earlier stream is closed first, since its handle would be lost when m_stream is
    // overwritten. The file path is not changed, so messages about this text name whatever path
    // was set before.
    close();
    int status = CX_SUCCESS;
    m_stream = KvCxf3OpenStream(&status);
    if (status != CX_SUCCESS) {
        m_stream = nullptr;
        return false;
    }
    return readStream(text.toUtf8());
}

bool CxfFile::close()
{
    // The parsed mark goes first, even when no stream is open. A second call finds no stream and
    // answers false, which makes the call from the destructor harmless after an explicit close.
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
        logError(LOG_HERE, QStringLiteral("CxF3 error getting object types.\nfile: %1\nerror: %2").arg(m_filePath).arg(status));
        return false;
    }
    // A group counts as soon as it has one of the wanted spaces, and the inner loop stops there.
    // With Lab and spectral wanted, in that order, a group holding both is added once and logged
    // for Lab.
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
    // names is not emptied on entry, so this tests the caller's list as a whole, including names
    // it held before the call.
    if (names.isEmpty()) {
        logError(LOG_HERE, QStringLiteral("CxF3: No L*a*b* or Spectral colors found.\n"));
        return false;
    }
    return true;
}

// Reads an object type's colours in one space, in three steps: find the first colour's space,
// settle whether the wanted space can be used, then ask the engine for the values. On success the
// caller owns the array and has to release it; on failure colours and count are left alone.
bool CxfFile::getColorObjects(const QString& objectType, int colorSpace, KvColorRef*& colors, int& count)
{
    CxfEngineString name(objectType);
    KvColorRef* list = nullptr;
    int n = 0, status = CX_SUCCESS;
    KvCxf3GetColors(m_stream, name.get(), &list, &n, &status);
    if (status != CX_SUCCESS) {
        logError(LOG_HERE, QStringLiteral("Error reading colors.\nObjectType: %1\nError: %2").arg(objectType).arg(status));
        return false;
    }
    // The colour-space check needs a first colour: an object type without colours is an error.
    int spaceStatus = n > 0 ? CX_SUCCESS : CX_CXF_NO_DATA;
    // The first list serves only to learn this space, which must be read before the array is
    // released on the next line.
    const int space = n > 0 ? KvColorGetColorSpace(list[0], &spaceStatus) : -1;
    KvColorArrayRelease(list, n);
    KvColorRef* inSpace = nullptr;
    int m = 0, inStatus = CX_SUCCESS;
    // Documents in the format's order hold their measured values before the device values: a group
    // whose first colour is of another space still serves when every object has a value of the space.
    const int* spaces = nullptr;
    int spaceCount = 0, spacesStatus = CX_SUCCESS;
    if (spaceStatus == CX_SUCCESS && space != colorSpace)
        KvCxf3GetColorSpacesForGroupID(m_stream, name.get(), &spaces, &spaceCount, &spacesStatus);
    // Asked for CMYK, a group whose first colour is Lab goes on if CMYK is among its spaces, and
    // the engine then decides. Asked for RGB, the same group ends here with a mismatch.
    if (spaceStatus == CX_SUCCESS && space != colorSpace &&
        (spacesStatus != CX_SUCCESS || !CxfIO::containsValue(spaces, unsigned(spaceCount), colorSpace)))
        spaceStatus = CX_COLORSPACE_MISMATCH;
    if (spaceStatus == CX_SUCCESS)
        KvCxf3GetColorsInSpace(m_stream, name.get(), colorSpace, &inSpace, &m, &inStatus);
    if (spaceStatus != CX_SUCCESS || inStatus != CX_SUCCESS) {
        // The earlier of the two errors is reported, because the second call is not made once the
        // first check has failed.
        logError(LOG_HERE, QStringLiteral("Error getting colorspace '%1'.\nObjectType: %2\nError: %3")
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
        logError(LOG_HERE, QStringLiteral("Unsupported colorspace '%1'.\nObjectType: %2").arg(colorSpaceName(colorSpace), objectType));
        return false;
    }
    KvColorRef* colors = nullptr;
    int count = 0;
    if (!getColorObjects(objectType, colorSpace, colors, count)) {
        logError(LOG_HERE, QStringLiteral("CxfFile::getTargetColors(): getColorObjects() failed."));
        return false;
    }
    // The list is emptied only after the colours have been read, so failures up to here leave the
    // caller's patches as they were.
    patches.clear();
    const bool ok = KvCT::PatchVec(&patches).kvAddTargets(colors, count);
    KvColorArrayRelease(colors, count);
    if (!ok) {
        logError(LOG_HERE, QStringLiteral("CxfFile::getTargetColors(): kvAddTargets() failed."));
        return false;
    }
    return true;
}

namespace {

// The colours of one measurement set in one space, one per object; released with the holder.
class SetColors
{
public:
    // Takes over the array: from here on the holder releases it, and whoever passed it in must
    // not.
    SetColors(QString set, int space, KvColorRef* colors, int count)
        : m_set(std::move(set)), m_space(space), m_colors(colors), m_count(count)
    {
    }
    // A growing vector moves its holders. The exchange leaves the old one with null and 0, so the
    // array is released once, by the new holder.
    SetColors(SetColors&& other) noexcept
        : m_set(std::move(other.m_set))
        , m_space(other.m_space)
        , m_colors(std::exchange(other.m_colors, nullptr))
        , m_count(std::exchange(other.m_count, 0))
    {
    }
    // Two holders of one array would both release it, so copying is ruled out, and so is
    // assignment, which would have to release the old array first.
    SetColors(const SetColors&) = delete;
    SetColors& operator=(const SetColors&) = delete;
    SetColors& operator=(SetColors&&) = delete;
    ~SetColors() { KvColorArrayRelease(m_colors, m_count); }

    const QString& set() const { return m_set; }
    int space() const { return m_space; }
    const KvColorRef* colors() const { return m_colors; }
    int count() const { return m_count; }

private:
    QString m_set;
    int m_space;
    KvColorRef* m_colors;
    int m_count;
};

// Whether any value of a measurement set is spectral or Lab.
bool holdsMeasuredValues(KvStreamHandle stream, KvUniStringRef set)
{
    KvColorRef* colors = nullptr;
    int count = 0, status = CX_SUCCESS;
    if (!KvCxf3GetColorsByMeasurementID(stream, set, &colors, &count, &status))
        return false;
    bool measured = false;
    // One spectral or Lab value settles the question, so the loop ends at the first. The array is
    // released afterwards in either case.
    for (int i = 0; i < count && !measured; ++i) {
        const int space = KvColorGetColorSpace(colors[i], &status);
        measured = space == KV_CS_SPECTRAL || space == KV_CS_LAB;
    }
    KvColorArrayRelease(colors, count);
    return measured;
}

// The measured values an object type holds, set by set in the order the sets first appear, spectral
// before Lab within a set, each one value per object of the set. A set that has spectral or Lab values
// for only some of its objects gives none of that space; leftOut names the sets that gave nothing so.
std::vector<SetColors> measuredSetColors(KvStreamHandle stream, KvUniStringRef group, QStringList& leftOut)
{
    std::vector<SetColors> out;
    KvUniStringRef* ids = nullptr;
    int idCount = 0, status = CX_SUCCESS;
    KvCxf3GetMeasurementIDs(stream, group, &ids, &idCount, &status);
    // An error here looks the same to the caller as a group without measured values: an empty
    // result.
    if (status != CX_SUCCESS)
        return out;
    for (int i = 0; i < idCount; ++i) {
        // The size before the two spaces are tried shows afterwards whether this set added
        // anything.
        const std::size_t before = out.size();
        bool partial = false;
        for (int space : {KV_CS_SPECTRAL, KV_CS_LAB}) {
            KvColorRef* colors = nullptr;
            int count = 0, spaceStatus = CX_SUCCESS;
            KvCxf3GetColorsInSpaceForMeasurement(stream, group, ids[i], space, &colors, &count, &spaceStatus);
            if (spaceStatus == CX_SUCCESS)
                out.emplace_back(CxfIO::engineText(ids[i]), space, colors, count);
            // A mismatch in one space is only remembered at this point, because the other space
            // may still succeed.
            partial = partial || spaceStatus == CX_COLORSPACE_MISMATCH;
        }
        // A set whose spectral values were taken is not reported for incomplete Lab values, as the
        // list has grown. If nothing was taken, a mismatch alone is not proof of partial data, so
        // the set's values are looked at; one with device values only is not named.
        if (out.size() == before && partial && holdsMeasuredValues(stream, ids[i]))
            leftOut << CxfIO::engineText(ids[i]);
    }
    KvCxf3StringArrayRelease(ids, idCount);
    return out;
}

} // namespace

// Every measurement set of the object type is kept, each under its own measurement condition: a
// file that holds M0, M1 and M2 values of each object gives patches with all three. The condition of
// a set is the one its measurement description states; the caller's condition stands in for it when
// the object type holds a single set (as for the files this import was made for) and for sets that
// state none. Two sets of one condition share that measured value; a space it has already is not
// taken again and the log says so.
bool CxfFile::getMeasuredColors(const QString& objectType, PatchList_t& patches, int condition)
{
    CxfEngineString name(objectType);
    KvColorRef* colors = nullptr;
    int count = 0, status = CX_SUCCESS;
    KvCxf3GetColors(m_stream, name.get(), &colors, &count, &status);
    if (status != CX_SUCCESS) {
        logError(LOG_HERE, QStringLiteral("Error reading colors from CxF3 file.\nObjectType: %1\nError: %2").arg(objectType).arg(status));
        return false;
    }
    // An object type without colours is an error, and the test also has to come before colors[0]
    // is read below.
    if (count <= 0) {
        KvColorArrayRelease(colors, count);
        logError(LOG_HERE, QStringLiteral("Error reading colors from CxF3 file.\nObjectType: %1\nError: %2")
                                   .arg(objectType)
                                   .arg(CX_CXF_NO_DATA));
        return false;
    }
    // This space is kept for the error messages; which values are imported is decided set by set
    // further down.
    const int firstSpace = KvColorGetColorSpace(colors[0], &status);
    KvColorArrayRelease(colors, count);
    if (status != CX_SUCCESS) {
        logError(LOG_HERE, QStringLiteral("Error getting colorspace '%1'.\nObjectType: %2\nError: %3")
                                   .arg(colorSpaceName(firstSpace), objectType)
                                   .arg(status));
        return false;
    }
    QStringList leftOut;
    const std::vector<SetColors> lists = measuredSetColors(m_stream, name.get(), leftOut);
    for (const QString& set : leftOut)
        logInfo(QStringLiteral("CxF3: measurement set '%1' of ObjectType '%2' is not imported: not every object of "
                               "the set holds a spectral or Lab value of it.")
                    .arg(set, objectType));
    if (lists.empty()) {
        logError(LOG_HERE, QStringLiteral("Unsupported colorspace '%1'.\nObjectType: %2").arg(colorSpaceName(firstSpace), objectType));
        return false;
    }
    QString id;
    if (!getMeasurementID(objectType, id)) {
        logError(LOG_HERE, QStringLiteral("CxfFile::getMeasuredColors(): getMeasurementID failed."));
        return false;
    }
    QStringList sets;
    // A set can appear in lists twice, once for spectral and once for Lab. It is named once here,
    // so the test for a single set counts sets and not lists.
    for (const SetColors& list : lists)
        if (!sets.contains(list.set()))
            sets << list.set();
    QMap<QString, int> conditions;
    for (const QString& set : sets) {
        int illumination = -1, filter = -1;
        if (sets.size() == 1 && condition != -1) {
            conditions.insert(set, condition);
            continue;
        }
        // Both answers are ignored on purpose: a getter that fails leaves its variable at -1,
        // which is also the mark for a condition that is not stated.
        getDeviceIllumination(set, illumination);
        getDeviceFilterType(set, filter);
        if (illumination == -1 && filter == -1) {
            conditions.insert(set, condition);
            if (condition == -1)
                logInfo(QStringLiteral("CxF3: ObjectType '%1' states no measurement condition for its measurement set "
                                       "'%2'; its measurements are read under the unknown condition.")
                            .arg(objectType, set));
        } else {
            // Illumination 0 or filter 0 gives condition 0 and is tested first, so illumination 1
            // with filter 0 is still 0. Illumination 1 with another filter gives 1, and everything
            // else gives 2, such as illumination unknown with filter 2.
            conditions.insert(set, illumination == 0 || filter == 0 ? 0 : illumination == 1 ? 1 : 2);
        }
    }
    // The sets that fit the patches (or, for new patches, the sets of the most patches) are taken; one
    // that holds values for some patches only is left out and said so. None fitting fails as one set
    // would.
    int expected = patches.size();
    // With no patches yet, lists of 24, 24 and 12 values set the expected number to 24 and the
    // list of 12 is left out later. With 30 patches present the number stays 30, and the same
    // lists fail as a whole.
    for (const SetColors& list : lists)
        if (patches.isEmpty())
            expected = std::max(expected, list.count());
    bool fits = false;
    for (const SetColors& list : lists)
        fits = fits || list.count() == expected;
    if (!fits) {
        logError(LOG_HERE, QStringLiteral("Cannot import measurements from ObjectType (%1).\nThe number of  measurements "
                                              "(%2) does not equal the current number of patches (%3).\n")
                                   .arg(objectType)
                                   .arg(lists.front().count())
                                   .arg(patches.size()));
        return false;
    }
    // The first values of a condition replace the patches' measured value of that condition (or make
    // the patches); the others join it.
    QMap<int, QMap<int, QString>> taken; // condition -> space -> set
    for (const SetColors& list : lists) {
        const int c = conditions.value(list.set());
        // Besides leaving out lists that don't fit, this keeps the index in the last loop below
        // within the patches.
        if (list.count() != expected) {
            logInfo(QStringLiteral("CxF3: the %1 values of measurement set '%2' in ObjectType '%3' are not imported: "
                                   "%4 measurements for %5 patches.")
                        .arg(colorSpaceName(list.space()), list.set(), objectType)
                        .arg(list.count())
                        .arg(expected));
            continue;
        }
        // The first list to give a space for a condition wins, so the order in which the sets
        // appear decides between duplicates.
        if (taken.contains(c) && taken[c].contains(list.space())) {
            logInfo(QStringLiteral("CxF3: the %1 values of measurement set '%2' in ObjectType '%3' are not imported: "
                                   "set '%4' gives the same measurement condition (%5).")
                        .arg(colorSpaceName(list.space()), list.set(), objectType, taken[c].value(list.space()))
                        .arg(c));
            continue;
        }
        // This has to be worked out before the next line, which creates the entry for the
        // condition.
        const bool first = !taken.contains(c);
        taken[c].insert(list.space(), list.set());
        KvCT::PatchVec vec(&patches);
        // Starting without patches, take spectral and Lab for condition 0, then spectral for
        // condition 1. The first list makes the patches here, the second joins the values of
        // condition 0 in the last branch, and the third goes to kvSetMeasurements because the list
        // is no longer empty. A failure in any branch leaves the lists before it in the patches.
        if (first && patches.isEmpty()) {
            if (!vec.kvAddMeasurements(c, list.colors(), list.count())) {
                logError(LOG_HERE, QStringLiteral("CxfFile::getMeasuredColors(): kvAddMeasurements failed."));
                return false;
            }
        } else if (first) {
            if (!vec.kvSetMeasurements(c, list.colors(), list.count())) {
                logError(LOG_HERE, QStringLiteral("CxfFile::getMeasuredColors(): kvSetMeasurements failed."));
                return false;
            }
        } else {
            for (int i = 0; i < list.count(); ++i) {
                if (!patches[i].addMeasuredColorValue(c, KvCT::ColorValue::colorValueFactory(list.colors()[i]))) {
                    logError(LOG_HERE, QStringLiteral("CxfFile::getMeasuredColors(): addMeasuredColorValue failed."));
                    return false;
                }
            }
        }
    }
    return true;
}

bool CxfFile::getMeasurementID(const QString& objectType, QString& id)
{
    CxfEngineString name(objectType);
    KvUniStringRef text = nullptr;
    int status = CX_SUCCESS;
    KvCxf3GetMeasurementID(m_stream, name.get(), &text, &status);
    if (status != CX_SUCCESS) {
        logError(LOG_HERE, QStringLiteral("CxfFile::getMeasurementID(): KvCxf3GetMeasurementID() failed. objectType=%1, Error=%2.")
                                   .arg(objectType)
                                   .arg(status));
        return false;
    }
    // The text is copied into a QString before the engine's string is released. id is written only
    // on success.
    id = CxfIO::engineText(text);
    KvUniStringRelease(text);
    return true;
}

// The shared body of the two condition getters: get is the engine function to call, toCode
// translates its value, and the two names serve the error message. True means that the engine
// answered, not that the value was usable, since toCode may still give -1. On failure code is left
// alone, which getMeasuredColors relies on.
bool CxfFile::readMeasurementCode(const QString& id, MeasurementCodeGetter get, const char* caller, const char* getter,
                                  int& code, const std::function<int(int)>& toCode)
{
    CxfEngineString name(id);
    int value = -1, status = CX_SUCCESS;
    if (get(m_stream, name.get(), &value, &status)) {
        code = toCode(value);
        return true;
    }
    logError(LOG_HERE, QStringLiteral("CxfFile::%1(): %2() failed. ID=%3, Error=%4.")
                               .arg(QLatin1String(caller), QLatin1String(getter), id)
                               .arg(status));
    return false;
}

bool CxfFile::getDeviceIllumination(const QString& id, int& code)
{
    // Values 0 to 2 pass unchanged. Anything else, for example 3, becomes -1, so it reads as not
    // stated while the call still answers true.
    return readMeasurementCode(id, KvCxf3GetMeasurementIllumination, "getDeviceIllumination",
                               "KvCxf3GetMeasurementIllumination", code,
                               [](int value) { return value >= 0 && value <= 2 ? value : -1; });
}

bool CxfFile::getDeviceFilterType(const QString& id, int& code)
{
    // The map is searched backwards, from the engine's value to the key that stands for it. A
    // value it doesn't hold gives -1.
    return readMeasurementCode(id, KvCxf3GetMeasurementFilterType, "getDeviceFilterType",
                               "KvCxf3GetMeasurementFilterType", code,
                               [this](int value) { return m_filterCodes.key(value, -1); });
}

bool CxfFile::findObjectType(QString& objectType, bool targets)
{
    // The targets flag chooses between device spaces and measured ones, so a document holding both
    // kinds can give a different group for each.
    const QList<int> spaces = targets ? QList<int>{KV_CS_RGB, KV_CS_CMYK, KV_CS_CMYK1, KV_CS_CMYK2, KV_CS_CMYK3, KV_CS_CMYK4}
                                      : QList<int>{KV_CS_LAB, KV_CS_SPECTRAL};
    QStringList names;
    // The first match in the engine's order is taken, and a group with an empty name in that place
    // counts as not found. The test on names.first() is reached only when the search succeeded,
    // which means the list has an entry.
    if (!objectTypesWithColorSpaces(spaces, names) || names.first().isEmpty())
        return false;
    objectType = names.first();
    return true;
}

bool convertCalibration(PatchList_t& patches, int from, int to)
{
    KvCT::PatchVec vec(&patches);
    // The starting calibration has to be declared first, as it tells the conversion on the next
    // line what the spectral values are in now. The patches are changed in place through vec.
    vec.declareSpectralCalibration(from);
    return vec.convertCalibration(to);
}
