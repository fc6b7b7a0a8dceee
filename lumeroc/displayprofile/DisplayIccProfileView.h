#pragma once

#include "DisplayIccProfileModel.h"
#include "IccProfileView.h"
#include "WorkflowTypes.h"

#include <QPointer>

#include <functional>

class ChromaticityWidget;
class LutsPlot;
class QLabel;

// The profile step of the display and projector workflows: naming and saving the profile (the
// shared profile page) and, once a profile exists, the results: target and achieved white point,
// luminance, contrast ratio and black luminance beside the chromaticity diagram, the video LUT
// curves of the new profile, and the before/after view: a preview image as the display shows it
// with its previous profile and with the new one, switching the display itself between the two.
// The gamut view shows the gamut of the readings a loaded profile of this program carries.
// A finished creation installs and activates the profile for the display.
class DisplayIccProfileView : public IccProfileView
{
    Q_OBJECT

public:
    explicit DisplayIccProfileView(DisplayIccProfileModel* model, QWidget* parent = nullptr);

    // Shows an installation failure the model reports (the LUT error dialog unless replaced;
    // tests replace it). Answers the presenter it replaced.
    using InstallErrorPresenter = std::function<void(const QString& message)>;
    static InstallErrorPresenter setInstallErrorPresenter(InstallErrorPresenter presenter);

    bool loadGamutProfile(const QString& path, bool replaceAll) override;
    // The target black luminance text for the options' contrast kind.
    QString targetBlackPointText() const;
    using IccProfileView::onProfileCreationFinish;
    LutsPlot* lutsPlot() const { return m_lutsPlot; }
    ChromaticityWidget* chromaticityDiagram() const { return m_diagram; }
    QLabel* previewLabel() const { return m_previewLabel; }
    // A TIFF image of the user's in the before/after view; false (before, after and reset
    // disabled) when it cannot be shown.
    bool loadCustomImage(const QString& path);
    // The preview scaled to the view (or as it is); nothing while the view shows no image.
    void showPreviewImage(bool scaled);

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
    // Shows the list of profiles compared with this one in the gamut view (at most four).
    void on_compareProfileButton_clicked() override;
    void on_lutsButton_clicked() override;
    void on_baButton_clicked() override;
    void on_btnLoadImage_clicked() override;
    void on_btnRestoreImage_clicked() override;
    void on_afterButton_toggled(bool isChecked) override;
    void on_cbPreviewImages_activated(int index) override;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Tells the user what the model reports (its signals, connected once).
    void connectModelReports();
    // The tray program a profile reminder needs: asked once the profile is installed.
    void askForTrayAtStartup();
    void hideImageControls();
    void fillLutCurves();
    void fillPreviewImages();
    void selectLastPreviewImage();
    void rememberPreviewImage(bool custom, const QString& path);
    QString lastPreviewImage() const;
    bool showPreview(const QString& path, bool after, bool useLinearProfile);
    void setImageButtonsEnabled(bool enabled);

    LutsPlot* m_lutsPlot = nullptr;
    ChromaticityWidget* m_diagram = nullptr;
    QPointer<DisplayIccProfileModel> m_displayModel;   // cleared when the model goes away first
    QPixmap m_previewPixmap;
    QLabel* m_previewLabel = nullptr;
};
