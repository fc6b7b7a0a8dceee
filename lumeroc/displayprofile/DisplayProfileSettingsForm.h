#pragma once

#include <QtWidgets>

// The display profile settings page's widget tree: a 450-pixel column with the title row, the
// "Profile Settings" button and "Use defaults" box, and the collapsible block of the three choices
// (chromatic adaptation, ICC version, profile type). It only builds the widgets;
// DisplayProfileSettingsView fills and drives them.
class DisplayProfileSettingsForm
{
public:
    void setupUi(QWidget* host);
    void retranslateUi(QWidget* host);

    QHBoxLayout* horizontalLayout_8;
    QHBoxLayout* horizontalLayout_7;
    QWidget* displayProfileSettingsWidget;
    QVBoxLayout* verticalLayout_2;
    QHBoxLayout* horizontalLayout;
    QLabel* lblProfileSettingsIcon;
    QLabel* displayProfileSettingsTitleLabel;
    QFrame* line_3;
    QHBoxLayout* horizontalLayout_2;
    QPushButton* generalSettingsButton;
    QCheckBox* useDefaultCheckBox;
    QWidget* generalSettingsWidget;
    QVBoxLayout* verticalLayout;
    QHBoxLayout* horizontalLayout_4;
    QLabel* label_5;
    QComboBox* chadComboBox;
    QHBoxLayout* horizontalLayout_3;
    QLabel* label_2;
    QComboBox* versionComboBox;
    QWidget* profileTypeWidget;
    QVBoxLayout* verticalLayout_3;
    QHBoxLayout* horizontalLayout_12;
    QLabel* label_15;
    QComboBox* profileTypeComboBox;
    QFrame* line_6;
    QHBoxLayout* horizontalLayout_6;
};
