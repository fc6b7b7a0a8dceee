#pragma once

#include "GamutListHost.h"
#include "ui_IccProfileForm.h"
#include "PatchList.h"

#include <QList>
#include <QVector>
#include <QWidget>

#include <functional>

class EditProfileList;
class GamutDescription;
class IccProfileModel;
class QAbstractButton;

// The page on which a profile is named, given its destinations, built and then looked at as a
// gamut shell, alone or against up to four other profiles. The workflow pages derive from it and
// fill in the create, cancel and hot-folder slots and the loading of compared profiles.
class IccProfileView : public QWidget, public GamutListHost
{
    Q_OBJECT

public:
    IccProfileView(IccProfileModel* model, QWidget* parent = nullptr);
    ~IccProfileView() override;

    Ui::IccProfileForm& form() { return ui; }
    IccProfileModel* model() const { return _model; }
    EditProfileList* editProfileList() const { return _editProfileList; }
    // The list of the profiles the gamut view compares (at most four), raised and shown.
    void showEditProfileList();

    void showProfileCreationError(const QString& lastError, const int& kvStatus);
    bool isProfileCreationSuccess(bool result, int kvStatus);
    void checkSystemLevel(bool editable);

    // GamutListHost.
    QAbstractButton* colorButton(int slot) const override;
    QList<GamutDescription*>& gamutDescriptions() override { return _gamutDescriptions; }
    GamutWindow* gamutWindow() const override;

    // Replaces the folder-writability check (tests); answers the one it replaced.
    using WritableCheck = std::function<bool(const QString&)>;
    static WritableCheck setFolderWritableCheck(WritableCheck check);
    // Replaces the folder chooser of the hot folder's "+" (tests): parent and caption in, the
    // chosen folder out, empty when cancelled; answers the one it replaced.
    using FolderChooser = std::function<QString(QWidget*, const QString&)>;
    static FolderChooser setFolderChooser(FolderChooser chooser);

signals:
    void sgUpdateProgressValue(int value);
    void sgRunProgressTimer(bool running);
    void sgUpdateMetaInfo(const QString& text);
    void sgEnableIterativeWorkflow(bool enable);

public slots:
    virtual void setOptionsVisible(bool visible);
    virtual void clearBuildStarted();
    virtual bool isBuildStarted();
    virtual void setProfileModel(IccProfileModel* model);
    virtual bool onCreateAndSaveProfile();
    virtual void on_compareProfileButton_clicked();
    virtual void onStartProfileCreation(bool overwite);
    virtual void onCancelProfileCreation();
    virtual void onProfileCreationFinish(bool result, int kvStatus);
    virtual void onProfileLoaded();
    virtual void on_gamutButton_clicked();
    virtual void on_lutsButton_clicked();
    virtual void on_baButton_clicked();
    virtual void on_resultsButton_clicked();
    virtual void on_btnLoadImage_clicked();
    virtual void on_btnRestoreImage_clicked();
    virtual void on_afterButton_toggled(bool);
    virtual void on__enableCxfChk_clicked(bool checked);
    virtual void on_cbPreviewImages_activated(int);
    virtual void onWorkFlowTypeChanged();
    virtual void onResetView();
    virtual void on_cbHotFolder_activated(const QString& text);
    virtual void on_btnHotFolferPlus_clicked();
    virtual void on_btnHotFolferMinus_clicked();
    virtual void onReadyToMakeProfile(bool isReadyToMakeProfile);
    virtual void on_profileNameButton_clicked();
    virtual void on_profileVersionButton_clicked();
    virtual void on_profileDistributionButton_clicked();
    virtual void on_profileNameLineEdit_editingFinished();
    virtual void on_userLevelCheckBox_stateChanged(int check);
    virtual void on_systemLevelCheckBox_stateChanged(int checkState);
    virtual void onChromaticityCoordinatesChanged(bool isUPrimeVPrime);
    virtual void onRunProgressTimer(bool);
    virtual void onUpdateGamutGraph();
    virtual void onUpdateView();
    virtual void updateWorkflowSpecificView();
    virtual void updateSystemLevelAvailability();
    virtual bool isHotFolderWritable();
    // The hot-folder list from the model, its chosen entry, "-" only for a real folder and the
    // warning under it when the chosen folder cannot be written.
    virtual void updateHotFolderButtons();
    bool loadGamutProfile(const QString& path, bool replaceAll) override;
    virtual bool addGamutProfile(const PatchList_t& patches, bool hasMeasurements, const QString& profilePath,
                                 bool replaceAll);
    // Adds the gamut the profile itself describes (for a profile without readings of its own, such as
    // one from elsewhere); false with the reason in gamutRefusal() when it has none.
    bool addProfileGamut(const QString& profilePath, bool replaceAll);
    QString gamutRefusal() const override { return m_gamutRefusal; }
    virtual bool clearGamuts();
    virtual void setColorButtonsVisible(bool visible);
    void updateColorButtonsEnabled() override;
    virtual void updateOptionsWidgets();
    virtual void on_createProfileButton_clicked();
    virtual void on_cancelProfileButton_clicked();
    virtual void on_cbAmbientMonitorMode_activated(const QString&);
    virtual void on_cbProfileReminder_activated(int);
    virtual void on_ambientMonitoringButton_clicked(bool);
    virtual void on_cbMonitorInterval_activated(int);
    virtual void onFocusChanged(QWidget* oldWidget, QWidget* newWidget);
    virtual void on__openEditGamutListButton_clicked();

protected:
    // The model's save failures are told on this page, whichever model it holds now.
    void tellSaveFailures();
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

    // Runs a slot's work; an exception is logged, shown to the user and goes no further. False
    // when the work threw.
    bool guarded(const QMessageLogContext& where, const std::function<void()>& work);

    Ui::IccProfileForm ui;
    EditProfileList* _editProfileList = nullptr;
    bool _creationConfirmed = false;
    bool _focusTrackingConnected = false;
    IccProfileModel* _model = nullptr;
    QMetaObject::Connection _saveFailedConnection;
    bool _buildStarted = false;
    bool _distributionSectionExpanded = false;
    bool _versionSectionExpanded = false;
    bool _nameSectionExpanded = false;
    QList<GamutDescription*> _gamutDescriptions;
    QVector<QAbstractButton*> _colorButtons;
    QString m_gamutRefusal;

private:
    bool addShell(float* vertices, int vertexCount, int* faces, int faceCount, const QString& profilePath,
                  bool replaceAll);
    void onColorButtonToggled(int slot, bool on);
    void toggleSection(bool& expanded, QAbstractButton* button, QWidget* section);
    void deleteShells();
    // The name in the name box taken into the model; false (the reason shown) when it is no valid
    // file name.
    bool takeTypedProfileName();
};
