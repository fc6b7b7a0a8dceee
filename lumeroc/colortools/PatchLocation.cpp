/*
 * Carries a patch location to and from an engine colour as a named map of texts. read() turns the
 * texts back into numbers, and addLocation() writes the same five keys that read() looks up, so
 * the key names in both must stay alike. The position on the drawing is not part of the map.
 */
#include "PatchLocation.h"

#include "ColorToolsLogger.h"
#include "CorvexString.h"

namespace KvCT {

namespace {

const char* const kLocation = "Location";

QString mapValue(KvNameValueMapRef map, const char* key)
{
    CorvexString name{QString(key)};
    int error = 0;
    KvUniStringRef value = KvNameValueMapGetValue(map, name.uniString(), &error);
    const QString text = uniStringToQString(value);
    // The text has to be taken before the reference is released.
    KvUniStringRelease(value);
    return text;
}

int numberOf(const QString& text)
{
    // An empty text becomes -1, the mark isComplete() tests for. "12" gives 12, and a text that is
    // no number gives 0, as toInt() does on failure.
    return text.isEmpty() ? -1 : text.toInt(nullptr, 10);
}

} // namespace

PatchLocation::PatchLocation(KvColorRef color)
{
    read(color);
}

PatchLocation& PatchLocation::operator=(KvColorRef color)
{
    read(color);
    return *this;
}

bool PatchLocation::read(KvColorRef color)
{
    CorvexString name{QString(kLocation)};
    int error = 0;
    KvNameValueMapRef map = KvColorGetUserMap(color, name.uniString(), &error);
    if (error || !map) {
        KvNameValueMapRelease(map);
        return true;
    }
    // Once a map is found all five fields are overwritten, so a number with an empty text goes
    // back to -1 instead of keeping its old value.
    m_row = numberOf(mapValue(map, "Row"));
    m_column = numberOf(mapValue(map, "Column"));
    m_page = numberOf(mapValue(map, "Page"));
    m_sampleId = numberOf(mapValue(map, "SampleID"));
    m_sampleName = mapValue(map, "SampleName");
    KvNameValueMapRelease(map);
    return true;
}

bool PatchLocation::addLocation(KvColorRef color) const
{
    if (!isComplete())
        return true;
    CorvexString name{QString(kLocation)};
    int error = 0;
    KvNameValueMapRef previous = KvColorGetUserMap(color, name.uniString(), &error);
    if (!error)
        KvNameValueMapRelease(previous);
    error = 0;
    KvNameValueMapRef map = KvNameValueMapCreate(&error);
    if (error || !map) {
        KvNameValueMapRelease(map);
        KVCT_LOG_ERROR(QString("PatchLocation::addLocation(): KvNameValueMapCreate() failed. Error=%1.").arg(error));
        return false;
    }
    struct Entry {
        const char* key;
        QString value;
        const char* failure;
    };
    // Numbers go out as decimal text: an unset sample id is written as "-1" and read back as -1.
    const Entry entries[] = {
        {"Row", QString::number(m_row), "PatchLocation::addLocation(): KvNameValueMapAddValue(row) failed. Error=%1."},
        {"Column", QString::number(m_column), "PatchLocation::addLocation(): KvNameValueMapAddValue(column) failed. Error=%1."},
        {"Page", QString::number(m_page), "PatchLocation::addLocation(): KvNameValueMapAddValue(page) failed. Error=%1."},
        {"SampleID", QString::number(m_sampleId), "PatchLocation::addLocation(): KvNameValueMapAddValue(sampleId) failed. Error=%1."},
        {"SampleName", m_sampleName, "PatchLocation::addLocation(): KvNameValueMapAddValue(sampleName) failed. Error=%1."}};
    for (const Entry& entry : entries) {
        CorvexString key{QString(entry.key)}, value(entry.value);
        KvNameValueMapAddValue(map, key.uniString(), value.uniString(), &error);
        // One refused entry drops the whole map, so the colour never receives a part of a
        // location.
        if (error) {
            KvNameValueMapRelease(map);
            KVCT_LOG_ERROR(QString(entry.failure).arg(error));
            return false;
        }
    }
    // The colour takes the map over; a map it refused is still ours to release.
    KvColorAddUserMap(color, name.uniString(), map, &error);
    if (error) {
        KvNameValueMapRelease(map);
        KVCT_LOG_ERROR(QString("PatchLocation::addLocation(): KvColorAddUserMap() failed. Error=%1.").arg(error));
        return false;
    }
    return true;
}

} // namespace KvCT
