#pragma once

#include "PatchList.h"

#include <QObject>
#include <QPoint>
#include <QString>
#include <QVector>

class ScannerProfileWorkflow;

// The scanner workflow's reference data: which reference file is loaded for which target type, and
// the load that pairs a reference file with the scan's patches. A load is all or nothing: the file
// is read (gzip ".mrf" files first decompressed into the run's private temporary folder), its
// target type must be the loaded target's, the scan's patch list is adapted to it (the 264-patch
// IT8 layout, the HCT grid), the orientation of a target without grey ramp is checked against it,
// and only when every reference value finds its patch do the scan's patches and this model change.
class ScannerReferenceModel : public QObject
{
public:
    // The workflow it serves; null for the current scanner workflow.
    explicit ScannerReferenceModel(ScannerProfileWorkflow* workflow = nullptr);

    bool loadReferenceFile(const QString& path, QString& error);
    void reset();
    void setTargetType(int type) { m_targetType = type; }
    int referenceTargetType() const { return m_targetType; }
    QString referenceFilePath() const { return m_filePath; }
    QString referenceDate() const { return m_date; }
    bool isReferenceLoaded() const { return m_loaded; }
    // The last failed load found the scan turned upside down against the reference.
    bool lastLoadFoundUpsideDown() const { return m_upsideDown; }

    bool bottomLeftCropPoint(QPoint& point) const;
    bool bottomRightCropPoint(QPoint& point) const;

    // The steps of a load, on lists given to them.
    static PatchList_t reduceScanPatchesTo264(const PatchList_t& scan);
    static bool placeHctReferencePatches(const PatchList_t& scan, const PatchList_t& reference, PatchList_t& out);
    // Spearman's rank correlation (ties share their mean rank); 0 for fewer than two pairs or a
    // constant list.
    static double rankCorrelation(const QVector<double>& a, const QVector<double>& b);

private:
    ScannerProfileWorkflow* workflow() const;
    // The workflow's target image's crop point `index` (0 top-left to 3 bottom-right); false without
    // crop points.
    bool cropPoint(int index, QPoint& point) const;
    bool decompressReferenceFile(const QString& path, QString& copy, QString& error) const;
    bool readReferenceFile(const QString& path, PatchList_t& reference, int& type, QString& date, QString& error) const;
    // For the targets without grey ramp: false (and error) when the scan's lightness order follows the
    // reference better turned by half a turn than as placed.
    bool checkOrientation(int type, const PatchList_t& scan, const PatchList_t& reference, const QVector<int>& cells,
                          QString& error) const;

    ScannerProfileWorkflow* m_workflow;
    int m_targetType = -1;
    QString m_filePath;
    QString m_date;
    bool m_loaded = false;
    bool m_upsideDown = false;
};
