#pragma once

#include "PatchList.h"
#include "ui_SelectProfilesForm.h"
#include "WorkflowTypes.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class GamutDescription;

// The page on which the user picks one of the two printer profiles of a device link: the source page
// (step 45, side 0) or the destination page (step 44, side 1). The profile goes to the current
// device-link workflow; the page shows what the workflow holds for its side (file name, measurement
// data parameters, printer, paper, smoothing) and the gamuts of both profiles, each of which can be
// hidden. It keeps no profile data of its own.
class SelectProfilesView : public QWidget
{
    Q_OBJECT

public:
    explicit SelectProfilesView(bool isSource, QWidget* parent = nullptr);
    ~SelectProfilesView() override;

    const Ui::SelectProfilesForm& form() const { return ui; }
    int side() const { return _side; }
    eWorkflowStep step() const { return _step; }
    bool gamutGraphSent() const { return _gamutGraphSent; }

    // The page of the other side, whose gamut list follows this page's.
    void setOtherPage(SelectProfilesView* other) { _otherPage = other; }
    bool isCurrentStep() const;
    void updateShowButtons();
    void refreshGamutList();
    void updateGamutGraph();
    void refreshOtherPageGamut();
    // Drops the shells of a workflow that goes away from the gamut view.
    void clearGamuts();
    // The words of the calibration mismatch text for the two sides (the widget keeps them in lower case).
    void setFirstSourceName(const QString& name);
    void setSecondSourceName(const QString& name);

    // The smoothing of a combo index (-1 for none) and the index that shows a stored value.
    static double smoothingOfIndex(int index, double customValue);
    static int indexOfSmoothing(double value);

    // Replaces the profile chooser of the import (tests): caption, folder, filter in, path out.
    using FileChooser = std::function<QString(QWidget*, const QString&, const QString&, const QString&)>;
    static FileChooser setFileChooser(FileChooser chooser);
    // The folder the import dialog opens in: the user's colour folder, the home folder when there is none.
    static QString importFolder();

signals:
    void sgUpdateGamutGraph(const QString& profileName, PatchList_t patches, bool hasMeasuredColor, bool updateSource,
                            GamutDescription** sourceGamut, GamutDescription** destinationGamut, bool showSource,
                            bool showDestination);
    void sgWorkflowStepSetGreen(eWorkflowStep step, bool setGreen);
    void sgAnimateUpdate(eWorkflowStep step);
    void sgUpdateMetaInfoSource(const QString& text);
    void sgUpdateMetaInfoDestination(const QString& text);

public slots:
    void onProfileDropped(const QString& profilePath);
    void onImportButtonPressed(eWorkflowStep step);
    void onLaunchImportDialog();
    void onIlluminationChanged(int mode);

private slots:
    void on_measurementsButton_clicked(bool checked);
    void on_paperButton_clicked(bool checked);
    void on_printerButton_clicked(bool checked);
    void on_btnSmoothing_clicked(bool checked);

public slots:
    void onUpdateCalibration();
    void onUpdateView();

private slots:
    void on_cbSmoothingType_activated(int index);
    void on__btnShowSource_toggled(bool checked);
    void on__btnShowDestination_toggled(bool checked);

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void emitMetaInfo(const QString& text);
    void showSmoothing();

    Ui::SelectProfilesForm ui;
    int _side;
    eWorkflowStep _step;
    bool _gamutGraphSent = false;
    QPointer<SelectProfilesView> _otherPage;
};
