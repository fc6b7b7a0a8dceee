#pragma once

#include "IccProfileView.h"
#include "PrinterIccProfileModel.h"
#include "WorkflowTypes.h"

#include <QPointer>

class QLabel;
class QTimer;

// The ICC profile step of the printer workflows on the shared profile page: name, destinations (colour
// folders, hot folder), Create and Cancel with the build's progress. A finished build turns the step
// green, shows the gamut of the readings the profile carries, where it was written and how closely
// it reproduces those readings, and offers the second iteration; a failure shows its cause; a
// cancelled build shows nothing.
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
    void on_compareProfileButton_clicked() override;
    void onProfileCreationFinish(bool result, const QString& lastError, int kvStatus);
    void onProfileLoaded() override;
    void onUpdateView() override;
    // The gamut of the readings a printer profile carries (the page's own after a build, or one
    // the user adds to compare); a profile without them is refused with a box that says why.
    bool loadGamutProfile(const QString& path, bool replaceAll) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void pollProgress();
    void showBuiltProfileSummary(const QString& path);

    QPointer<PrinterIccProfileModel> m_printerModel;   // cleared when the model goes away first
    QTimer* m_progressTimer;
    QLabel* m_summary;
    QString m_builtProfile;
};
