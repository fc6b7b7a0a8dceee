#pragma once

#include "DisplayProfileSettingsModel.h"
#include "WorkflowTypes.h"
#include "ui_DisplayProfileSettingsForm.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

// The profile settings step of the display and projector workflows: chromatic adaptation, ICC
// version and profile type of the profile to be built, or "Use defaults". Saves and loads them as
// ".dpsf" / ".ppsf" files (Save and Import of the window, the asset tree, the step button, drops)
// and takes them from a profile this suite made. Every value changes through the model only.
class DisplayProfileSettingsView : public QWidget
{
    Q_OBJECT

public:
    explicit DisplayProfileSettingsView(DisplayProfileSettingsModel* model, QWidget* parent = nullptr);

    // The file dialogs (tests replace them): save or open, caption, proposed path, filter; the
    // chosen path or an empty string. Answers the chooser it replaced.
    using FileChooser = std::function<QString(bool save, const QString& caption, const QString& path,
                                              const QString& filter)>;
    static FileChooser setFileChooser(FileChooser chooser);

    Ui::DisplayProfileSettingsForm& form() { return m_form; }
    QString title() const { return m_title; }
    bool useDefaultsOnPage() const { return m_useDefaults; }

signals:
    void sgWorkflowStepSetGreen(eWorkflowStep step, bool setGreen);
    void sgRefreshAssetView(eWorkflowType type, eWorkflowStep step);
    void sgRebuildAssetView(eWorkflowType type);
    void sgEnableWorkflowButton(int button, bool enable);

public slots:
    void onUpdateView();
    void onImportButtonPressed(eWorkflowStep workflowStep);
    void onSaveButtonPressed(eWorkflowStep workflowStep);
    void onLoadInDisplayProfileSettingsPage(QString filePath);
    void onDisplayProfileSettingsDropped(QString displayProfileSettingsPath);
    void onIccProfileDropped(QString profilePath);
    void onSetDisplayProfileSettingsTitleString(QString titleString);

private slots:
    void on_chadComboBox_activated(const QString& chadSelected);
    void on_versionComboBox_activated(const QString& versionSelected);
    void on_profileTypeComboBox_activated(const QString& typeSelected);
    void on_generalSettingsButton_clicked(bool checked);
    void on_useDefaultCheckBox_clicked(bool checked);

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void afterChoice();
    // Loads `path` through `load` under the wait cursor: loaded, the page's settings are the file's
    // and its title the file's name; not, a warning box says `failure`.
    void loadFrom(const QString& path, const std::function<bool()>& load, const QString& failure);
    QString chooseFile(bool save, const QString& caption, const QString& path, const QString& filter);

    Ui::DisplayProfileSettingsForm m_form;
    QPointer<DisplayProfileSettingsModel> m_model;   // cleared when the model goes away first
    QString m_title;
    bool m_useDefaults = false;
};
