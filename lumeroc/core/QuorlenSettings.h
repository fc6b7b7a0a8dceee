#pragma once

#include <QSettings>
#include <QString>

// The user's preferences that are not workflow settings, in the native user store named after the
// organisation and application. Every getter reads with a default; nothing is reported.
class QuorlenSettings : public QSettings
{
public:
    // The sidebar sections whose expansion state is kept.
    enum Section { DisplayProfilingMenu, ProjectorProfilingMenu, PrinterProfilingMenu, ScannerProfilingMenu, ToolsMenu };

    // The kinds of scanner reference file whose last path is kept, one key each.
    enum ReferenceFile {
        TorvaneTintgrid24,              // read only
        TorvaneTintgridSG,              // read only
        TorvaneReflective,
        TorvaneTransmissive,
        KodakReflective,
        Kodak4x5Transmissive,
        Kodak35mmTransmissive,
        OstremMorvayReflective,
        OstremMorvay4x5Transmissive,
        OstremMorvay35mmTransmissive,
        LaserSoftReflective,
        LaserSoft4x5Transmissive,
        LaserSoft35mmTransmissive,
        FerrowHctReflective,
        FerrowHctTransmissive,
        FerrowHctTransmissive35mm,
    };

    // Created on first use, after main has named the organisation and the application.
    static QuorlenSettings* instance();

    int lastDeviceSelectionIndex() const;
    void setLastDeviceSelectionIndex(int index);
    QString lastDeviceSelection() const;
    void setLastDeviceSelection(const QString& text);

    bool isNodeExpanded(int assetKind) const;
    void setNodeExpanded(int assetKind, bool expanded);
    // The key of an asset-tree node in the current workflow and colour space.
    static QString nodeKey(int assetKind);

    QString updateServer() const;
    virtual void setCalibrationMatrixDownloaded(int value);

    int scannerTargetType() const;
    void setScannerTargetType(int type);
    QString scannerTargetPath(const QString& defaultPath) const;
    void setScannerTargetPath(const QString& path);

    QString selectedDensityType() const;
    void setSelectedDensityType(const QString& type);
    bool includeDensity() const;
    void setIncludeDensity(bool include);
    bool minusPaper() const;
    void setMinusPaper(bool minus);

    QString referenceFilePath(ReferenceFile kind, const QString& defaultPath) const;
    // False, with nothing stored, for the kinds that are read only.
    bool setReferenceFilePath(ReferenceFile kind, const QString& path);
    static QString referenceFileKey(ReferenceFile kind);

    bool uniformityCalibration() const;
    void setUniformityCalibration(bool calibrate);

    bool isSectionExpanded(Section section) const;
    void setSectionExpanded(Section section, bool expanded);
    static QString sectionKey(Section section);

protected:
    QuorlenSettings();
};

// The store's keys.
extern const char* const kLastDeviceSelectionIndexKey;
extern const char* const kLastDeviceSelectionKey;
extern const char* const kUpdateServerKey;
extern const char* const kCalibrationMatrixDownloadedKey;
extern const char* const kScannerTargetTypeKey;
extern const char* const kSelectedDensityTypeKey;
extern const char* const kIncludeDensityKey;
extern const char* const kMinusPaperKey;
extern const char* const kScannerTargetPathKey;
extern const char* const kUniformityCalibrationKey;
