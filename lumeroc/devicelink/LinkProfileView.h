#pragma once

#include "IccProfileView.h"
#include "LinkProfileInfo.h"
#include "WorkflowTypes.h"

#include <QMetaObject>

class LinkProfileModel;
class QLabel;
class QTimer;

// The last page of the device-link workflow: the shared profile page for a link. The user names the
// link, chooses a hot folder, starts and cancels the build and sees the names of the two printer
// profiles and the new link. A built link dropped here brings back its two profiles and its settings.
class LinkProfileView : public IccProfileView
{
    Q_OBJECT

public:
    explicit LinkProfileView(LinkProfileModel* model, QWidget* parent = nullptr);
    ~LinkProfileView() override;

    // Keeps the model (it must be a LinkProfileModel, else Exception) and connects to it.
    void setLinkModel(IccProfileModel* model);
    LinkProfileModel* linkModel() const { return _linkModel; }

    // The name rule of a link: 1 to 60 characters of a-z, A-Z, 0-9, ".", " ", "_", "-", "+" and ",", not
    // made of dots alone.
    static bool isValidLinkName(const QString& name);
    static QString nameRuleMessage();
    // A file named in a dropped link's metadata that may be opened: an existing regular file of at
    // most 64 MiB (a pipe or a device is never opened).
    static bool isOpenableProfileFile(const QString& path);

    QWidget* linkResultsPage() const { return _linkResultsPage; }
    QLabel* sourceResultLabel() const { return _lblSourceProfile; }
    QLabel* destinationResultLabel() const { return _lblDestinationProfile; }
    QLabel* linkResultLabel() const { return _lblDeviceLinkProfile; }
    bool isProgressTimerRunning() const { return _progressTimer != nullptr; }

signals:
    void sgStartIterativeProfileWithProfileName(const QString& path, eWorkflowType type);
    void sgRefreshAssetView(eWorkflowType type, eWorkflowStep step);
    void sgRebuildAssetView(eWorkflowType type);
    void sgWorkflowStepSetGreen(eWorkflowStep step, bool setGreen);
    void sgSourceProfileDropped(const QString& path);
    void sgDestinationProfileDropped(const QString& path);
    void sgDeviceLinkProfileSettingsDropped(const LinkProfileInfo& info);

public:
    using IccProfileView::onProfileCreationFinish;

public slots:
    void setProfileModel(IccProfileModel* model) override;
    void onIterativeProfileClicked();
    void onRunProgressTimer(bool run) override;
    void onProfileCreationFinish(bool result, const QString& text, int kvStatus);
    void onProfileLoaded() override;
    void onProfileDropped(const QString& profilePath);
    void on_cbHotFolder_activated(const QString& text) override;
    void on_btnHotFolferPlus_clicked() override;
    void on_btnHotFolferMinus_clicked() override;
    void on__enableCxfChk_clicked(bool checked) override;
    void onUpdateView() override;
    void onResetView() override;
    void onClearLinkProfileResults();
    void updateHotFolderButtons() override;

protected slots:
    void on_createProfileButton_clicked() override;
    void on_cancelProfileButton_clicked() override;
    void on_profileNameLineEdit_editingFinished() override;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    bool validateProfileName();

    LinkProfileModel* _linkModel = nullptr;
    QTimer* _progressTimer = nullptr;
    QWidget* _linkResultsPage = nullptr;
    QLabel* _lblSourceProfile = nullptr;
    QLabel* _lblDestinationProfile = nullptr;
    QLabel* _lblDeviceLinkProfile = nullptr;
    QList<QMetaObject::Connection> _modelConnections;
};
