#pragma once

#include "DisplayConnectionPage.h"
#include "DisplayProfileOptionsInfo.h"

#include <QPointer>

#include <array>
#include <vector>

class AdvancedEditorWorkflow;
class DravikStyleSliderWidget;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTextEdit;

// The monitor colour editor's page: choose a display (opened in the background), check that its
// firmware has the hue and saturation commands, choose a calibration preset, then move the hue
// and saturation sliders of the six colour axes, reset them all ("Use Default Settings") or end
// editing ("Done"). Every monitor operation goes through the AdvancedEditorWorkflow (given, else
// the current workflow's); while it writes all twelve values the page's controls are disabled.
class AdvancedEditorView : public DisplayConnectionPage
{
    Q_OBJECT
public:
    explicit AdvancedEditorView(QWidget* parent = nullptr, AdvancedEditorWorkflow* workflow = nullptr);
    ~AdvancedEditorView() override;

    virtual void connectToWorkflow(bool connectIt);

    DravikStyleSliderWidget* hueSlider(int axis) const { return m_hue[std::size_t(axis)]; }
    DravikStyleSliderWidget* saturationSlider(int axis) const { return m_saturation[std::size_t(axis)]; }
    QComboBox* presetBox() const { return m_preset; }
    QTextEdit* featureText() const { return m_fileData; }
    QPushButton* defaultsButton() const { return m_defaults; }
    QPushButton* doneButton() const { return m_done; }

signals:
    void sgGetFeatureSupport(bool& supported);
    void sgSelectPreset(DisplayProfileOptionsInfo::eDisplayPreset preset);
    void sgSetHue(DisplayProfileOptionsInfo::eAxisColor color, float gain);
    void sgSetSaturation(DisplayProfileOptionsInfo::eAxisColor color, float gain);
    void sgSelectDisplay2(DisplayInfo di);
    void sgSetHueSaturation(std::vector<unsigned char>& gains);
    void sgGetHueSaturation(std::vector<unsigned char>& gains);
    void sgEditingDone();

public slots:
    void selectDisplay(const DisplayInfo& di) override;
    void onConnectionFinished(bool success) override;
    void checkFeatureSupport();
    void choosePreset(int index);
    void loadPresetValues();
    void useDefaultSettings();
    void editingDone();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    AdvancedEditorWorkflow* workflow() const;
    DisplaySelectionWorkflow* selectionWorkflow() const override;
    void resetPage() override;
    void setEditingEnabled(bool enabled);
    void setSliders(const std::vector<unsigned char>& values);

    QPointer<AdvancedEditorWorkflow> m_workflow;
    bool m_connectedToWorkflow = false;
    std::vector<unsigned char> m_defaults12 = std::vector<unsigned char>(12, 50);
    int m_currentPreset = -1;

    QComboBox* m_preset = nullptr;
    std::array<DravikStyleSliderWidget*, 6> m_hue{};
    std::array<DravikStyleSliderWidget*, 6> m_saturation{};
    QPushButton* m_defaults = nullptr;
    QPushButton* m_done = nullptr;
    QLineEdit* m_connectedDisplay2 = nullptr;
    QLabel* m_testImage = nullptr;
};
