#pragma once

#include "DisplayConnectionPage.h"
#include "DisplayProfileOptionsInfo.h"

#include <QPixmap>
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
//
// The sliders show the display's own values (one byte each, 0..255; the lab's monitor leaves the
// picture as it is at 128). A slider the user moves sends that one value; when the display does
// not take it, the page says so above the test image and the slider shows what the display holds.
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
    // The sentence about the last value the display did not take; hidden while there is none.
    QLabel* editMessage() const { return m_editMessage; }

    // The largest value of a slider: the display's byte.
    static constexpr float kGainMax = 255.0f;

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
    // The workflow's report of a value the display did not take (held: -1 when unknown).
    void onAxisGainNotTaken(bool saturation, DisplayProfileOptionsInfo::eAxisColor color, float gain, int held);
    void onResizeTestImage();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    AdvancedEditorWorkflow* workflow() const;
    DisplaySelectionWorkflow* selectionWorkflow() const override;
    void resetPage() override;
    void setEditingEnabled(bool enabled);
    void setSliders(const std::vector<unsigned char>& values);
    // One slider moved by the user: its value sent; kept as the display's when no refusal came.
    void sendGain(bool saturation, DisplayProfileOptionsInfo::eAxisColor color, float value);
    void showEditMessage(const QString& text);

    QPointer<AdvancedEditorWorkflow> m_workflow;
    bool m_connectedToWorkflow = false;
    std::vector<unsigned char> m_defaults12 = std::vector<unsigned char>(12, 50);
    int m_currentPreset = -1;
    // What the display holds as far as the page knows (hue 0-5, saturation 6-11): the values read
    // with the preset, then each value the display took.
    std::vector<float> m_held = std::vector<float>(12, 50.0f);
    bool m_notTaken = false;
    QPixmap m_testPicture;

    QComboBox* m_preset = nullptr;
    std::array<DravikStyleSliderWidget*, 6> m_hue{};
    std::array<DravikStyleSliderWidget*, 6> m_saturation{};
    QPushButton* m_defaults = nullptr;
    QPushButton* m_done = nullptr;
    QLineEdit* m_connectedDisplay2 = nullptr;
    QLabel* m_testImage = nullptr;
    QLabel* m_editMessage = nullptr;
};
