#pragma once

#include "FadingOverlay.h"

#include "ui_OptimizeGuiHintForm.h"

// A dark, semi-transparent panel that a page lays over its content to explain the page at a glance:
// title, headline, three numbered lines with a legend of icons, a close button and the check box
// "Show this window on startup", stored in the application settings under the owner's key. It
// fades to 200 of 255; the owner places it, hides it after construction and calls fadeIn/fadeOut.
class HeadsUpHelpWidget : public FadingOverlay
{
    Q_OBJECT

public:
    static const int kFullStrength = 200;

    explicit HeadsUpHelpWidget(QWidget* parent);
    ~HeadsUpHelpWidget() override;

    void fadeIn();
    void fadeOut();

    // The stored show-at-startup choice; true when the key is empty or nothing is stored.
    bool showAtStartup() const;
    // Stores the choice at once; nothing when the key is empty.
    void setShowAtStartup(bool show);
    void setSettingsKey(const QString& key) { m_settingsKey = key; }
    QString settingsKey() const { return m_settingsKey; }

    void setHeadline(const QString& text);
    void setLine1Text(const QString& text);
    void setLine2Text(const QString& text);
    void setLine3Text(const QString& text);
    void setLegendVisible(bool visible);

    const Ui::OptimizeGuiHintForm& form() const { return m_form; }

private slots:
    void on__showAtStartupCheckBox_stateChanged(int state);
    void on__closeButton_clicked();

private:
    Ui::OptimizeGuiHintForm m_form;
    QString m_settingsKey;
};
