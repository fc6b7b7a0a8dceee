#pragma once

#include "IccProfileView.h"

class DisplayIccProfileModel;

// The profile step of the display and projector workflows: naming and saving the profile (the
// shared profile page) and, once a profile exists, the results: target and achieved white point,
// luminance, contrast ratio and black luminance.
class DisplayIccProfileView : public IccProfileView
{
    Q_OBJECT

public:
    explicit DisplayIccProfileView(DisplayIccProfileModel* model, QWidget* parent = nullptr);

    bool loadGamutProfile(const QString& path, bool replaceAll) override;
    // The target black luminance text for the options' contrast kind.
    QString targetBlackPointText() const;

public slots:
    void onUpdateView() override;
    void on_resultsButton_clicked() override { showResultsPage(); }
    void onChromaticityCoordinatesChanged(bool isUPrimeVPrime) override;
    void on_createProfileButton_clicked() override;
    void on_cancelProfileButton_clicked() override {}
    void showResultsPage();

private:
    DisplayIccProfileModel* m_displayModel;
};
