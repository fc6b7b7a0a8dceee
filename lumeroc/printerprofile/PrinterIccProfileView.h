#pragma once

#include "IccProfileView.h"
#include "WorkflowTypes.h"

class PrinterIccProfileModel;
class QTimer;

// The ICC profile step of the printer workflows on the shared profile page: name, destinations (colour
// folders, hot folder), Create and Cancel with the build's progress. A finished build turns the step
// green and offers the second iteration; a failure shows its cause; a cancelled build shows nothing.
class PrinterIccProfileView : public IccProfileView
{
    Q_OBJECT

public:
    explicit PrinterIccProfileView(PrinterIccProfileModel* model, QWidget* parent = nullptr);
    using IccProfileView::onProfileCreationFinish;

    PrinterIccProfileModel* printerModel() const { return m_printerModel; }
    // The path of the profile the last build saved; empty before one.
    QString builtProfilePath() const { return m_builtProfile; }

signals:
    void sgWorkflowStepSetGreen(eWorkflowStep step, bool setGreen);
    void sgRebuildAssetView(eWorkflowType type);
    // A profile was built and saved: the second iteration may optimise it.
    void sgProfileBuilt(const QString& profilePath);

public slots:
    void on_createProfileButton_clicked() override;
    void on_cancelProfileButton_clicked() override;
    void onProfileCreationFinish(bool result, const QString& lastError, int kvStatus);
    void onUpdateView() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void pollProgress();

    PrinterIccProfileModel* m_printerModel;
    QTimer* m_progressTimer;
    QString m_builtProfile;
};
