#pragma once

#include "IKvMeasurementSetWrapper.h"

#include "Corvex.h"

#include <QMap>
#include <QString>

// A measurement set of a measurement response, handed to Qt code. Takes the set's reference over
// (without retaining it) and releases it at its end.
class KvMeasurementSetWrapper : public IKvMeasurementSetWrapper
{
public:
    explicit KvMeasurementSetWrapper(void* measurementSet);
    ~KvMeasurementSetWrapper() override;
    KvMeasurementSetWrapper(const KvMeasurementSetWrapper&) = delete;
    KvMeasurementSetWrapper& operator=(const KvMeasurementSetWrapper&) = delete;

    int measurementCount() override;
    QList<double> labValues(int index) override;
    QList<double> xyzValues(int index) override;
    QList<double> spectralValues(int index) override;
    double luxValue(int index) override;
    double upperCaseLuxValue(int index) override;
    int rowIndex(int index) override;
    int columnIndex(int index) override;
    virtual QList<double> yxyValues(int index);
    // -1 when the measurement, its first colour or the attribute is missing.
    virtual int intAttribute(int index, const char* name);

private:
    QList<double> values(int index, const char* colorSpace);
    double firstValue(int index, const char* colorSpace);
    void* m_set;
};

// Adds every entry to the engine map in key order; the first failure names its key in error.
bool qMapToNameValueMap(KvNameValueMapRef map, const QMap<QString, QString>& entries, QString& error);
bool addNameValueEntry(KvNameValueMapRef map, const QString& key, const QString& value);
// Reads every entry of the engine map; entries read before a failure stay in entries.
bool nameValueMapToQMap(KvNameValueMapRef map, QMap<QString, QString>& entries, QString& error);
