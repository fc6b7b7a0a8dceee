#pragma once

#include <QElapsedTimer>

#include "DisplayConnectionPage.h"
#include "DisplayProfileOptionsInfo.h"

#include <QPointer>

class LoadCalibrationWorkflow;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QTextEdit;

// The load-calibration page: choose a display (opened in the background by a ConnectionThread),
// a preset and one of the calibration files stored for that display; the file's parameters show
// as a table; Load sends the calibration into the display with progress and status texts, and the
// workflow installs the profile saved with it (an error box when it could not). The page talks to its LoadCalibrationWorkflow
// (given, else the current workflow's) and to that workflow's display controller.
//
// Load is enabled only for a file that loaded; the preset box shows the stored preset; while a
// send runs (also while it is being cancelled) the choices stay disabled.
class LoadCalibrationView : public DisplayConnectionPage
{
    Q_OBJECT
public:
    explicit LoadCalibrationView(QWidget* parent = nullptr, LoadCalibrationWorkflow* workflow = nullptr);
    ~LoadCalibrationView() override;

    virtual QWidget* connectToWorkflow();
    virtual QWidget* disconnectFromWorkflow();

    // The calibrations folder (the workspace's "Calibrations" in the program).
    void setCalibrationsFolder(const QString& folder) { m_calibrationsFolder = folder; }
    bool isLoading() const { return m_loading; }

signals:
    void sgSelectPreset(DisplayProfileOptionsInfo::eDisplayPreset preset);
    void sgSelectFile(QString path);
    void sgSelectDisplay(DisplayInfo di);
    void sgLoadCalibrationFinished(bool success);

public slots:
    void onLoadProgress(float percent);
    void onLoadMessage(QString msg);
    void onConnectionFinished(bool success) override;
    void onLoadCalibrationFinished(bool success, QString message);
    // The error box of a calibration that loaded but whose profile could not be installed.
    void onProfileNotApplied(const QString& reason);
    void selectDisplay(const DisplayInfo& di) override;
    void choosePreset(int index);
    void chooseFile(int index);
    void pressLoad();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    LoadCalibrationWorkflow* workflow() const;
    DisplaySelectionWorkflow* selectionWorkflow() const override;
    bool mayConnect() const override { return !m_loading; }
    void resetPage() override;
    bool parameterTable(QString& text);
    void connectController(bool on);
    void setChoicesEnabled(bool enabled);

    QPointer<LoadCalibrationWorkflow> m_workflow;
    QString m_calibrationsFolder;
    bool m_connectedToWorkflow = false;
    QPointer<QObject> m_connectedController;
    bool m_loading = false;
    bool m_cancelling = false;

    QComboBox* m_preset = nullptr;
    QComboBox* m_file = nullptr;
    QLabel* m_status = nullptr;
    QProgressBar* m_progress = nullptr;
    QElapsedTimer m_loadClock;   // since the send began, for its time left
    QPushButton* m_load = nullptr;

public:
    // For tests and pictures.
    QComboBox* presetBox() const { return m_preset; }
    QComboBox* fileBox() const { return m_file; }
    QTextEdit* fileData() const { return m_fileData; }
    QLabel* statusLabel() const { return m_status; }
    QPushButton* loadButton() const { return m_load; }
    QStackedWidget* panels() const { return m_stack; }
};
