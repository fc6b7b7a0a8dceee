#pragma once

#include "LogLocation.h"
#include "Corvex.h"
#include "CorvexCxf3.h"
#include "PatchList.h"

#include <QFile>
#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>

// Reads CxF3 files that other software wrote: the object types holding colours in wanted colour spaces,
// target patches of an object type, and measured patches of a measurement condition (taken from the
// file's measurement description when the caller does not know it). Errors go to the main log.
class CxfFile
{
public:
    CxfFile();
    virtual ~CxfFile();
    CxfFile(const CxfFile&) = delete;
    CxfFile& operator=(const CxfFile&) = delete;

    virtual bool open(const QString& path);
    virtual bool parse();
    virtual bool close();
    virtual bool checkOpen();
    // Opens a stream on CxF text held in memory (the CxF data of a profile), parsed at once.
    bool openText(const QString& text);

    bool objectTypesWithColorSpaces(const QList<int>& wanted, QStringList& names);
    // colors receives a new array (KvColorArrayRelease) when the result is true.
    bool getColorObjects(const QString& objectType, int colorSpace, KvColorRef*& colors, int& count);
    bool getTargetColors(const QString& objectType, int colorSpace, PatchList_t& patches);
    bool getMeasuredColors(const QString& objectType, PatchList_t& patches, int condition);
    bool getMeasurementID(const QString& objectType, QString& id);
    bool getDeviceIllumination(const QString& id, int& code);
    bool getDeviceFilterType(const QString& id, int& code);

    // The first object type holding target (device) or measurement (Lab, spectral) colours.
    bool findObjectType(QString& objectType, bool targets);

    static QString colorSpaceName(int code);

private:
    void logError(const QMessageLogContext& location, const QString& message) const;
    void logInfo(const QString& message) const;
    // Parses the document's bytes on the open stream and logs the reader's warnings.
    bool readStream(const QByteArray& bytes);
    // One code of the measurement with this id through the engine's getter, turned into ours by
    // toCode; logs a refusal as "<caller>(): <getter>() failed. ID=..., Error=..." and leaves code.
    using MeasurementCodeGetter = int (*)(KvStreamHandle, KvUniStringRef, int*, int*);
    bool readMeasurementCode(const QString& id, MeasurementCodeGetter get, const char* caller, const char* getter,
                             int& code, const std::function<int(int)>& toCode);

    KvStreamHandle m_stream = nullptr;
    bool m_parsed = false;
    QFile m_file;
    QString m_filePath;
    QMap<int, int> m_filterCodes{{0, 1}, {1, 2}};
};

// Spectral measurements of patches declared to be under one calibration standard, converted to another.
bool convertCalibration(PatchList_t& patches, int from, int to);
