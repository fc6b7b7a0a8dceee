#pragma once

#include "WorkflowTypes.h"

#include <QFileInfo>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

// Which workspace files exist: one listing per asset kind and folder (bare file names, sorted by
// name without regard to case, read afresh on every call; a missing folder is created and lists
// nothing), the map of the ICC profiles the asset panel listed last (so a profile's folder can be
// found from its name), and the signals that ask the asset panel and the workflow selector to
// rebuild. The main window makes one and hands it to both panels and the info pane; nobody else
// deletes it.
class AssetsModel : public QObject
{
    Q_OBJECT

public:
    AssetsModel();
    ~AssetsModel() override;

    void setProfileFiles(const QMap<QString, QFileInfo>& profiles);
    const QMap<QString, QFileInfo>& profileFiles() const { return m_profileFiles; }
    // The folder (with a trailing separator) of the listed profile of exactly that name; empty
    // when the last profile listing had none.
    QString folderOfFile(const QString& fileName) const;

    void requestAssetViewRebuild();
    void requestWorkflowSelectorRebuild();

    // Told the folder of every listing read, so that a panel can watch what it shows.
    using FolderObserver = std::function<void(const QString& folder)>;
    void setFolderObserver(FolderObserver observer) { m_folderObserver = std::move(observer); }

    QStringList patchSetFiles() const;
    QStringList patchSetFiles(TestChartColorSpace colorSpace) const;
    QStringList optimizationPatchSetFiles() const;
    QStringList optimizationPatchSetFiles(TestChartColorSpace colorSpace) const;
    QStringList controlPatchFiles() const;
    QStringList linearizationPatchSetFiles() const;
    QStringList testChartFiles() const;
    QStringList testChartFiles(TestChartColorSpace colorSpace) const;
    QStringList optimizationTestChartFiles() const;
    QStringList optimizationTestChartFiles(TestChartColorSpace colorSpace) const;
    QStringList linearizationTestChartFiles() const;
    QStringList wedgeLayoutFiles() const;
    QStringList measurementFiles() const;
    QStringList measurementFiles(TestChartColorSpace colorSpace) const;
    QStringList qaMeasurementFiles(TestChartColorSpace colorSpace) const;
    QStringList optimizationMeasurementFiles() const;
    QStringList optimizationMeasurementFiles(TestChartColorSpace colorSpace) const;
    QStringList referenceMeasurementFiles() const;
    QStringList displayQAReferenceMeasurementFiles() const;
    QStringList linearizationMeasurementFiles() const;
    QStringList linearizationResultsFiles() const;
    QStringList obcParametersFiles() const;
    QStringList lightingParametersFiles() const;
    QStringList profileSettingsFiles() const;
    QStringList deviceLinkProfileSettingsFiles() const;
    QStringList deviceLinkWorkflowFiles() const;
    QStringList printerWorkflowFiles(eWorkflowType type, TestChartColorSpace colorSpace) const;
    QStringList allPrinterWorkflowFiles(eWorkflowType type) const;
    QStringList printerQAWorkflowFiles() const;
    QStringList qaReportFiles() const;
    static QStringList displayProfileOptionsFiles();
    QStringList displayProfileSettingsFiles() const;
    QStringList displayPatchSetFiles() const;
    QStringList displayMeasurementFiles() const;
    static QStringList displayUniformityMeasurementFiles();
    static QStringList displayUniformityMeasurementFilesFor(int gridSize);
    static QStringList listFiles(const QString& folder);
    QStringList measureChartMeasurementFiles(TestChartColorSpace colorSpace) const;
    QStringList measureChartWorkflowFiles(TestChartColorSpace colorSpace) const;
    QStringList measureReferenceMeasurementFiles(TestChartColorSpace colorSpace) const;
    QStringList measureReferenceWorkflowFiles(TestChartColorSpace colorSpace) const;
    QStringList projectorProfileOptionsFiles() const;
    QStringList projectorProfileSettingsFiles() const;
    QStringList projectorMeasurementFiles() const;
    QStringList displayWorkflowFiles() const;
    QStringList displayQAWorkflowFiles() const;
    QStringList projectorWorkflowFiles() const;

signals:
    void sgRefreshAssetView(eWorkflowType type, eWorkflowStep step);
    void sgRebuildAssetView(eWorkflowType type);
    void sgRebuildWorkflowSelector(bool show);

private:
    // The files of the folder matching "*" + extension (every file when the extension is empty).
    QStringList list(const QString& folder, const QString& extension) const;

    QMap<QString, QFileInfo> m_profileFiles;
    FolderObserver m_folderObserver;
};
