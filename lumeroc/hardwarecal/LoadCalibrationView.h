#pragma once

#include "ConnectionThread.h"
#include "DisplayConnectionPanel.h"
#include "DisplayInfo.h"
#include "DisplayProfileOptionsInfo.h"

#include <QPointer>
#include <QWidget>

class LoadCalibrationWorkflow;
class MultipleDisplaySelectorWidget;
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
// workflow installs the profile saved with it. The page talks to its LoadCalibrationWorkflow
// (given, else the current workflow's) and to that workflow's display controller.
//
// Load is enabled only for a file that loaded; the preset box shows the stored preset; while a
// send runs (also while it is being cancelled) the choices stay disabled.
class LoadCalibrationView : public QWidget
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
    void onConnectToSelectedDisplay();
    void onConnectionFinished(bool success);
    void onLoadCalibrationFinished(bool success, QString message);
    void selectDisplay(const DisplayInfo& di);
    void choosePreset(int index);
    void chooseFile(int index);
    void pressLoad();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    LoadCalibrationWorkflow* workflow() const;
    void reset();
    QString displayLabel() const;
    bool parameterTable(QString& text);
    void connectController(bool on);
    void setChoicesEnabled(bool enabled);

    QPointer<LoadCalibrationWorkflow> m_workflow;
    ConnectionThread m_connectionThread;
    QString m_calibrationsFolder;
    bool m_connectedToWorkflow = false;
    QPointer<QObject> m_connectedController;
    bool m_loading = false;
    bool m_cancelling = false;

    MultipleDisplaySelectorWidget* m_selector = nullptr;
    QComboBox* m_preset = nullptr;
    QComboBox* m_file = nullptr;
    QStackedWidget* m_stack = nullptr;
    DisplayConnectionPanel m_connection;
    QLineEdit* m_connectedDisplay = nullptr;
    QTextEdit* m_fileData = nullptr;
    QLabel* m_status = nullptr;
    QProgressBar* m_progress = nullptr;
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
