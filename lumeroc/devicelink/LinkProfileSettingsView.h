#pragma once

#include "BlackCoordinate.h"
#include "LinkProfileInfo.h"
#include "ui_LinkProfileSettingsForm.h"
#include "WorkflowTypes.h"

#include <QList>
#include <QMap>
#include <QWidget>

class LinkBlackCurvePlot;
class LinkProfileWorkflow;

// The link settings page (step 43): shows and edits the settings record of the current device-link
// workflow (link type and black generation with the black-curve preview, the link preferences and
// the per-ink colour purity), saves and imports ".lsxf" documents and takes whole records. It keeps no
// settings of its own; without a current device-link workflow every action does nothing.
class LinkProfileSettingsView : public QWidget
{
    Q_OBJECT

public:
    explicit LinkProfileSettingsView(QWidget* parent = nullptr);
    ~LinkProfileSettingsView() override;

    const Ui::LinkProfileSettingsForm& form() const { return ui; }
    LinkBlackCurvePlot* blackCurvePlot() const { return _blackCurvePlot; }
    int currentChannel() const { return _currentChannel; }

    // The names shown for link types and solid-ink mappings.
    static QMap<int, QString> allLinkTypeNames();
    static QMap<int, QString> solidInkMappingNames(bool black);
    // The link types offered for the two sides' colour spaces and profile-data flags.
    static QMap<int, QString> linkTypeNames(int source, int destination, bool sourceData, bool destinationData);
    static bool isPrinterSpace(int code) { return code >= 9 && code <= 16; }

    // Replaces the save and open dialogs (tests): caption, folder and filter in, the path out.
    using FileChooser = std::function<QString(QWidget*, const QString&, const QString&, const QString&)>;
    static void setFileChoosers(FileChooser save, FileChooser open);

signals:
    void sgUpdateView();
    void sgRebuildAssetView(eWorkflowType type);

public slots:
    void onUpdateView();
    void onProfileSettingsDropped(const QString& path);
    void onProfileSettingsDropped(const LinkProfileInfo& info);
    void onSaveButtonPressed(eWorkflowStep step);
    void onImportButtonPressed(eWorkflowStep step);

private slots:
    void on_generalSettingsButton_clicked(bool checked);
    void on_btnColorPurity_clicked(bool checked);
    void on_btnLinkType_clicked(bool checked);
    void on_btnBlack_clicked();
    void on_btnRed_clicked();
    void on_btnGreen_clicked();
    void on_btnBlue_clicked();
    void on_btnCyan_clicked();
    void on_btnMagenta_clicked();
    void on_btnYellow_clicked();
    void onUpdateCurve(QList<BlackCoordinate> curveVals);
    void on_chkPreserveColor_stateChanged(int state);
    void on_cbVersion_activated(const QString& versionSelected);
    void on_cbSolidInkMapping_activated(int index);
    void on_cbLinkType_activated(int index);
    void on_cbTableSize_activated(int index);
    void on_sliderToneRange_dataChanged(float value);
    void on_sliderColorRange_dataChanged(float value);

private:
    // The combo boxes, black sliders and check boxes that each set one field of the settings
    // (colour mapping, black curve; total ink, maximum, start and width of black; maximum and
    // intelligent black), connected in the constructor.
    void connectFieldControls();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void selectChannel(int channel);
    void updateLinkTypeItems(LinkProfileWorkflow* w);
    void selectLinkTypeItem(LinkProfileWorkflow* w);
    void updateControlsFromSettings();
    void updatePreserveControls();
    void updateSolidInkMapping();
    void updateRangeControls();
    void resetChannelButtons();
    void updateCurveLabels();
    void enableCustomBlackControls(bool enable);
    void showTableSizeWarning(int size);
    void reportDocumentError(const QString& message, const QString& path);
    // Applies `change` to the current device-link workflow, if there is one, and shows the result.
    template <class Change>
    void changeCurrent(Change change);

    Ui::LinkProfileSettingsForm ui;
    LinkBlackCurvePlot* _blackCurvePlot = nullptr;
    int _currentChannel = InkBlack;
    bool _curveConnected = false;
    QMap<int, QString> _linkTypeNames;
    QMap<int, QString> _solidInkMappingNames;
    int _linkType = 0;
};
