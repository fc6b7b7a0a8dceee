#include "KvMeasurementSetWrapper.h"

#include "CorvexString.h"

#include "KvDevice.h"

KvMeasurementSetWrapper::KvMeasurementSetWrapper(void* measurementSet)
    : m_set(measurementSet)
{
}

KvMeasurementSetWrapper::~KvMeasurementSetWrapper()
{
    KvRelease(m_set);
}

int KvMeasurementSetWrapper::measurementCount()
{
    return static_cast<int>(KvMeasurementSetGetCount(static_cast<KvMeasurementSetRef>(m_set)));
}

QList<double> KvMeasurementSetWrapper::values(int index, const char* colorSpace)
{
    QList<double> result;
    KvMeasurementRef measurement =
        index < 0 ? nullptr : KvMeasurementSetGetMeasurementAtIndex(static_cast<KvMeasurementSetRef>(m_set), size_t(index));
    if (!measurement)
        return result;
    KvArrayRef array = KvMeasurementCopyColorValuesForColorSpace(measurement, KvConstStringCreateWithCString(colorSpace));
    if (!array)
        return result;
    for (size_t i = 0; i < KvArrayGetCount(array); ++i)
        result.append(KvStringGetDoubleValue(static_cast<KvStringRef>(const_cast<void*>(KvArrayGetValueAtIndex(array, i)))));
    KvRelease(array);
    return result;
}

double KvMeasurementSetWrapper::firstValue(int index, const char* colorSpace)
{
    const QList<double> list = values(index, colorSpace);
    return list.isEmpty() ? -1 : list.first();
}

QList<double> KvMeasurementSetWrapper::labValues(int index) { return values(index, "Lab"); }
QList<double> KvMeasurementSetWrapper::xyzValues(int index) { return values(index, "XYZ"); }
QList<double> KvMeasurementSetWrapper::spectralValues(int index) { return values(index, "Spectral"); }
QList<double> KvMeasurementSetWrapper::yxyValues(int index) { return values(index, "yxY"); }
double KvMeasurementSetWrapper::luxValue(int index) { return firstValue(index, "Lux"); }
double KvMeasurementSetWrapper::upperCaseLuxValue(int index) { return firstValue(index, "LUX"); }
int KvMeasurementSetWrapper::rowIndex(int index) { return intAttribute(index, "Row"); }
int KvMeasurementSetWrapper::columnIndex(int index) { return intAttribute(index, "Column"); }

int KvMeasurementSetWrapper::intAttribute(int index, const char* name)
{
    KvMeasurementRef measurement =
        index < 0 ? nullptr : KvMeasurementSetGetMeasurementAtIndex(static_cast<KvMeasurementSetRef>(m_set), size_t(index));
    if (!measurement)
        return -1;
    KvMeasurementColorRef color = KvMeasurementGetColorAtIndex(measurement, 0);
    if (!color)
        return -1;
    KvStringRef value = KvMeasurementColorGetAttribute(color, KvConstStringCreateWithCString(name));
    return value ? KvStringGetIntValue(value) : -1;
}

bool addNameValueEntry(KvNameValueMapRef map, const QString& key, const QString& value)
{
    wchar_t* wideKey = newWideStringFromQString(key);
    wchar_t* wideValue = newWideStringFromQString(value);
    int error = 0;
    KvUniStringRef keyString = KvUniStringCreateFromWide(wideKey, &error);
    KvUniStringRef valueString = KvUniStringCreateFromWide(wideValue, &error);
    delete[] wideKey;
    delete[] wideValue;
    KvNameValueMapAddValue(map, keyString, valueString, &error);
    KvUniStringRelease(keyString);
    KvUniStringRelease(valueString);
    return error == 0;
}

bool qMapToNameValueMap(KvNameValueMapRef map, const QMap<QString, QString>& entries, QString& error)
{
    for (auto entry = entries.constBegin(); entry != entries.constEnd(); ++entry) {
        if (!addNameValueEntry(map, entry.key(), entry.value())) {
            error = QString("Error converting QMap entry to KvnameValueMap entry. key: %1").arg(entry.key());
            return false;
        }
    }
    return true;
}

bool nameValueMapToQMap(KvNameValueMapRef map, QMap<QString, QString>& entries, QString& error)
{
    int count = 0;
    int status = 0;
    KvUniStringRef* names = KvNameValueMapGetNames(map, &count, &status);
    if (status) {
        error = "Error converting KvnameValueMap to QMap.";
        return false;
    }
    bool ok = true;
    for (int i = 0; i < count; ++i) {
        KvUniStringRef value = KvNameValueMapGetValue(map, names[i], &status);
        if (status) {
            error = QString("Error converting KvnameValueMap entry to QMap entry. key: %1").arg(uniStringToQString(names[i]));
            KvUniStringRelease(value);
            ok = false;
            break;
        }
        entries.insert(uniStringToQString(names[i]), uniStringToQString(value));
        KvUniStringRelease(value);
    }
    for (int i = 0; i < count; ++i)
        KvUniStringRelease(names[i]);
    return ok;
}
