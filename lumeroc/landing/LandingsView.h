#pragma once

#include "AutoUpdater.h"
#include "MainWindowPointer.h"   // mainWindow(): the main window the page parents its video launcher on
#include "ui_LandingsViewForm.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <QWidget>

class QShowEvent;

// The landing page: user mode (Basic or Advanced), the default display instrument, the version line
// with the update check, and the training videos and online information. The main window makes one
// at start-up and turns the two mode signals into slides of its page stack; the page calls nothing
// of the main window.
class LandingsView : public QWidget, public Ui::LandingsViewForm
{
    Q_OBJECT

public:
    explicit LandingsView(QWidget* parent = nullptr);
    ~LandingsView() override;

    // The picture shown for an entry of the instrument combo box (0 spectrophotometer,
    // 1 colorimeter, anything else: no instrument).
    static QString deviceImagePath(int index);

signals:
    void sgDodModeButtonToggled(bool checked);
    void sgEasyModeButtonToggled(bool checked);

public slots:
    // A display instrument seen for the first time (its device-services identifier) becomes the
    // default when none is stored yet.
    void onDisplayDeviceConnected(const QString& deviceName);

private slots:
    void onDodModeButtonToggled(bool checked);
    void onEasyModeButtonToggled(bool checked);
    void on__appInfoButton_clicked(bool checked);
    void on__deviceApplicationSettings_clicked(bool checked);
    void on__onlineInfoBtn_clicked(bool checked);
    void on__btnCheckUpdate_clicked(bool checked);
    void on__checkForUpdatesCkb_clicked(bool checked);
    void on__trainingVideoBtn_clicked(bool checked);
    QString pickVideo(const QStringList& vtitles);
    void launchVideo(const QString& vfilePath);
    void on_cboDefaultDisplayDevice_currentIndexChanged(int deviceIndex);
    void on__preferencesButton_clicked();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void updateVersionLine(int updaterStatus);
    void initVideoList();
    void fillDisplayDeviceCombo();
    void selectDefaultDisplayDevice();
    void showDeviceImage(int index);

    AutoUpdater updater;
    int updaterStatus = 0;
    bool checkAtStartup = false;
    QString onText;
    QString offText;
    QString errorText;
    QString unknownText;
    QMap<QString, QString> videos;
    bool comboFilled = false;
};
