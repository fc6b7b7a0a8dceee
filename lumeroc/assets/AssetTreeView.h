#pragma once

#include "BaseAssetTreeView.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

class QAction;

// The asset panel's tree: hands the selected file to a workflow page through the "Select as"
// context menu and its Alt letters. Each load signal carries the full path (folder and name) and
// is connected by the main window to the page that loads that kind of file; the pages that do not
// exist yet take them when they come. The tree reads no file itself.
class AssetTreeView : public BaseAssetTreeView
{
    Q_OBJECT

public:
    explicit AssetTreeView(QWidget* parent);
    ~AssetTreeView() override;

    // Action #n (1 to 40) of the load actions; null outside that range.
    QAction* loadAction(int number) const;
    // The entries of the context menu for the current workflow and selection, in order: the load
    // actions, then the three file actions; empty when no menu is shown.
    QList<QAction*> menuActions();

    QString assetFolderFor(const QString& fileName) override;

signals:
    void sgLoadInControlWedgePage(const QString& path);
    void sgLoadInWedgeLayoutPage(const QString& path);
    void sgLoadInPatchSetPage(const QString& path);
    void sgLoadInTestChartPage(const QString& path);
    void sgLoadInMeasurementPage(const QString& path);
    void sgLoadInMeasurementPage(const QStringList& paths);
    void sgLoadInOBCPage(const QString& path);
    void sgLoadInLinearizationResultsPage(const QString& path);
    void sgLoadInReferencePage(const QString& path);
    void sgLoadInLightingParametersPage(const QString& path);
    void sgLoadInProfileSettingsPage(const QString& path);
    void sgLoadInPrinterProfilePage(const QString& path);
    void sgLoadInSievegridProfilePage(const QString& path);
    void sgLoadInPatchSetEditorPage(const QString& path);
    void sgLoadInDataSetAPage(const QString& path);
    void sgLoadInDataSetBPage(const QString& path);
    void sgLoadInDefineChartPage(const QString& path);
    void sgLoadInDefineChartMeasurementPage(const QString& path);
    void sgLoadInDisplayProfileOptionsPage(const QString& path);
    void sgLoadInDisplayProfileSettingsPage(const QString& path);
    void sgLoadInDisplayPatchSetPage(const QString& path);
    void sgLoadInDisplayMeasurementPage(const QString& path);
    void sgLoadInDisplayProfilePage(const QString& path);
    void sgLoadInSourceProfilePage(const QString& path);
    void sgLoadInDestinationProfilePage(const QString& path);
    void sgLoadInDeviceLinkProfileSettingsPage(const QString& path);
    void sgLoadInDeviceLinkProfilePage(const QString& path);
    void sgLoadWorkFlow(const QString& path);

protected:
    void createActions() override;
    void altKeyReleased(eWorkflowType type, QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private slots:
    void onLoadInPatchSetPage();
    void onLoadInTestChartPage();
    void onLoadInMeasurementPage();
    void onLoadInOBCPage();
    void onLoadInLinearizationResultsPage();
    void onLoadInReferencePage();
    void onLoadInLightingParametersPage();
    void onLoadInProfileSettingsPage();
    void onLoadInPrinterProfilePage();
    void onLoadInPrinterWorkflow();
    void onLoadInSievegridProfilePage();
    void onLoadInDataSetAPage();
    void onLoadInDataSetBPage();
    void onLoadInDisplaySettingsPage();
    void onLoadInDisplayProfileSettingsPage();
    void onLoadInDisplayPatchSetPage();
    void onLoadInDisplayMeasurementPage();
    void onLoadInDisplayProfilePage();
    void onLoadInDisplayWorkflow();
    void onLoadInProjectorSettingsPage();
    void onLoadInProjectorProfileSettingsPage();
    void onLoadInProjectorMeasurementPage();
    void onLoadInProjectorProfilePage();
    void onLoadInProjectorWorkflow();
    void onLoadInDefineChartPage();
    void onLoadInDefineChartMeasurementPage();
    void onLoadInDefineChartWorkflow();
    void onLoadInDefineReferencePage();
    void onLoadInDefineReferenceMeasurementPage();
    void onLoadInDefineReferenceWorkflow();
    void onLoadInSourceProfilePage();
    void onLoadInDestinationProfilePage();
    void onLoadInDeviceLinkSettingPage();
    void onLoadInDeviceLinkProfilePage();
    void onLoadInDeviceLinkWorkflow();
    void onLoadInPatchSetEditorPage();

private:
    // The entry numbers of the menu (no base entries); empty with "no menu" set when none shows.
    QList<int> menuEntries(bool& noMenu);
    // The folder of a profile listed by the assets model; empty when unknown.
    QString profileFolder(const QString& name) const;
    // A kind a load slot takes (an empty extension: profiles) and the folder of that kind.
    using Kind = std::pair<QString, std::function<QString()>>;
    // The profile kind: its folder is the one the assets model lists it in.
    Kind profileKind(const QString& name) const;
    Kind patchSetKind(const QString& name) const;
    Kind testChartKind() const;
    Kind measurementKind(const QString& name) const;
    std::vector<Kind> dataSetKinds(const QString& name) const;
    // Emits the steps and the signal with the path of the first selected file when a kind fits
    // and its folder is known.
    bool load(const std::vector<Kind>& kinds, std::initializer_list<int> steps,
              void (AssetTreeView::*signal)(const QString&));
    QString firstSelected() const { return m_selectedFiles.value(0); }
    void animate(int step) { emit sgAnimateUpdate(static_cast<eWorkflowStep>(step)); }

    std::array<QAction*, 41> m_actions{};
};
