#pragma once

#include "IccProfileView.h"
#include "WorkflowTypes.h"

class ChromaticityWidget;
class DisplayIccProfileModel;
class LutsPlot;

// The profile step of the display and projector workflows: naming and saving the profile (the
// shared profile page) and, once a profile exists, the results: target and achieved white point,
// luminance, contrast ratio and black luminance beside the chromaticity diagram, and the video LUT
// curves of the new profile. A finished creation installs and activates the profile for the display.
class DisplayIccProfileView : public IccProfileView
{
    Q_OBJECT

public:
    explicit DisplayIccProfileView(DisplayIccProfileModel* model, QWidget* parent = nullptr);

    bool loadGamutProfile(const QString& path, bool replaceAll) override;
    // The target black luminance text for the options' contrast kind.
    QString targetBlackPointText() const;
    using IccProfileView::onProfileCreationFinish;
    LutsPlot* lutsPlot() const { return m_lutsPlot; }
    ChromaticityWidget* chromaticityDiagram() const { return m_diagram; }

signals:
    void sgWorkflowStepSetGreen(eWorkflowStep step, bool setGreen);
    void sgRebuildAssetView(eWorkflowType type);
    void sgEnableDisplayQA(bool enable);

public slots:
    void onUpdateView() override;
    void on_resultsButton_clicked() override { showResultsPage(); }
    void onChromaticityCoordinatesChanged(bool isUPrimeVPrime) override;
    void on_createProfileButton_clicked() override;
    void on_cancelProfileButton_clicked() override {}
    void showResultsPage();
    void onProfileCreationFinish(bool result, const QString& lastError, int kvStatus);
    void onProfileLoaded() override;
    void on_gamutButton_clicked() override;
    void on_lutsButton_clicked() override;

protected:
    void hideEvent(QHideEvent* event) override;

private:
    void hideImageControls();
    void fillLutCurves();

    LutsPlot* m_lutsPlot = nullptr;
    ChromaticityWidget* m_diagram = nullptr;
    DisplayIccProfileModel* m_displayModel;
};
