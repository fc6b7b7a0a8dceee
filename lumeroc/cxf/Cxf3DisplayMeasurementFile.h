#pragma once

#include "Cxf3MeasurementFile.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QVector>

class DisplayMeasurementInfo;
class DisplayProfileOptionsInfo;

// One display or projector profiling run as a CxF3 document: the display profile options as the
// engine's display-profile parameters (with their custom attributes), the four display patch sets
// with their RGB targets and emissive XYZ measurements, the Lab and spectral targets of spot-colour
// and image patches, and the flare measurements. Serves display measurement files, display patch-set
// files, saved display workflows and the CxF text a display profile carries. One object per
// operation; the document carries no version stamp and its readers check none.
class Cxf3DisplayMeasurementFile : public Cxf3MeasurementFile
{
public:
    explicit Cxf3DisplayMeasurementFile(LogStream* log);
    ~Cxf3DisplayMeasurementFile() override;

    // The object types of a patch kind (0 base set, 1 optimisation, 2 spot colours, 3 colours from
    // images); empty for any other kind.
    static QString targetObjectType(int kind);
    static QString measurementObjectType(int kind);
    static const QString& flareObjectType();   // "FlareMeasurement"

    // Writes options and patch sets (measurements and flare only with includeMeasurements) to path;
    // the attributes join the parameters' custom attributes.
    bool saveToFile(DisplayProfileOptionsInfo& options, DisplayMeasurementInfo& measurements, const QString& path,
                    bool includeMeasurements);
    bool saveToFile(DisplayProfileOptionsInfo& options, DisplayMeasurementInfo& measurements,
                    const QMap<QString, QString>& attributes, const QString& path, bool includeMeasurements);
    // The document's CxF text with the caller's parameters (which stay the caller's); true only when
    // the sets were added and the text is not empty.
    bool saveToString(DisplayMeasurementInfo& measurements, KvProfileParamsRef displayParams, QString& text,
                      bool includeMeasurements);

    // step 19 and 39 read targets, measurements and flare; any other step the targets only. The
    // step also tells readDisplayParams which option groups to restore.
    bool loadFromFile(const QString& path, DisplayProfileOptionsInfo& options, DisplayMeasurementInfo& measurements,
                      QMap<QString, QString>& attributes, int step);
    bool loadFromFile(const QString& path, DisplayProfileOptionsInfo& options, DisplayMeasurementInfo& measurements,
                      int step);
    bool loadFromCxfString(const QString& text, DisplayProfileOptionsInfo& options,
                           DisplayMeasurementInfo& measurements, int step);
    // The CxF data embedded in an ICC display profile; a profile without any fails.
    bool loadFromProfile(const QString& profilePath, DisplayProfileOptionsInfo& options,
                         DisplayMeasurementInfo& measurements, int step);

    // One object type's colours; the handles stay their colour values'.
    struct DisplayColorSet {
        QString name;
        QVector<KvColorRef> colors;
    };
    // Adds the sets in order, then the parameters' custom attributes and the parameters; false with
    // nothing to add.
    bool saveDisplayDataToCxf3(const QList<DisplayColorSet>& sets, KvProfileParamsRef displayParams);

private:
    bool collectColorSets(DisplayMeasurementInfo& measurements, bool includeMeasurements, QList<DisplayColorSet>& sets);
    bool readDisplayData(DisplayProfileOptionsInfo& options, DisplayMeasurementInfo& measurements,
                         QMap<QString, QString>* attributes, int step);
    void readKind(int kind, bool withMeasurements, DisplayMeasurementInfo& measurements);
    // The colours of an object type (count 0 when absent); the caller releases them.
    QVector<KvColorRef> readColors(const QString& objectType, int colorSpace, bool optional);
};
