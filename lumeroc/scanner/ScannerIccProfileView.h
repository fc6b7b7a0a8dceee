#pragma once

#include "IccProfileView.h"
#include "ScannerIccProfileModel.h"
#include "WorkflowTypes.h"

#include <QMetaObject>
#include <QPointer>

// The last step of the scanner workflow: the shared profile page naming, building and saving the
// input profile, with the ICC version choice, and once a profile exists the six accuracy figures of
// the build and the scan-quality warning that applies.
class ScannerIccProfileView : public IccProfileView
{
    Q_OBJECT

public:
    explicit ScannerIccProfileView(IccProfileModel* model, QWidget* parent = nullptr);
    ~ScannerIccProfileView() override;

    // Stores the model and connects the page to it (a model that is not a scanner model throws).
    void setProfileModel(IccProfileModel* model) override;
    ScannerIccProfileModel* profileModel() const { return m_scannerModel; }
    void showResultsPage(bool profileExists);
    void fillStatistics();
    static QString notAvailableText();
    using IccProfileView::onProfileCreationFinish;

signals:
    void sgWorkflowStepSetGreen(eWorkflowStep step, bool setGreen);

public slots:
    void onProfileCreationFinish(bool ok, const QString& message, int status);
    void onProfileLoaded() override;
    void onUpdateView() override;
    void on_createProfileButton_clicked() override;
    void on_cancelProfileButton_clicked() override;
    void onVersionActivated(int index);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent*) override {}

private:
    void setLocalModel(IccProfileModel* model);
    void fillVersionCombo();
    void updateScanWarning();

    QPointer<ScannerIccProfileModel> m_scannerModel;   // cleared when the model goes away first
    QMetaObject::Connection m_readyConnection;
    QMetaObject::Connection m_finishConnection;
    QMetaObject::Connection m_loadedConnection;
    QMetaObject::Connection m_versionConnection;
};
