/*
 * Fits the shared ICC profile page to printer profiles and runs a build from click to result. The
 * constructor hides the display parts and connects the model's signals. Create starts the base's
 * save and build, a 250 ms timer then polls the model for the percentage, and the model's finish
 * signal stops the timer and settles the step. A saved build fills the name and the summary before
 * the asset view and the next step hear of it.
 */
#include "PrinterIccProfileView.h"

#include "Cxf3ProfileFile.h"
#include "GamutWindow.h"
#include "MessageBoxes.h"
#include "PatchVec.h"
#include "PrinterIccProfileModel.h"
#include "ProfilePageSupport.h"
#include "TestChartInfo.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <memory>

PrinterIccProfileView::PrinterIccProfileView(PrinterIccProfileModel* model, QWidget* parent)
    : IccProfileView(model, parent)
    , m_printerModel(model)
    , m_progressTimer(new QTimer(this))
    , m_summary(new QLabel(ui.widget_4))
{
    // Printer profiles keep no display calibration and watch no ambient light; the table of a
    // display's targets and achieved values (white point, luminance, contrast) says nothing of them.
    for (QWidget* w : {ui.profileReminderWidget, ui.ambientMonitoringWidget, ui.ambientLightButtonWidget,
                       ui.resultsWidget})
        w->hide();
    // The result is the gamut of the profile's readings: the display's results, curves and image
    // views have nothing to show for a printer.
    for (QWidget* w : {static_cast<QWidget*>(ui.gamutButton), static_cast<QWidget*>(ui.resultsButton),
                       static_cast<QWidget*>(ui.lutsButton), static_cast<QWidget*>(ui.baButton),
                       static_cast<QWidget*>(ui.cbPreviewImages), static_cast<QWidget*>(ui.beforeButton),
                       static_cast<QWidget*>(ui.afterButton)})
        w->hide();
    ui.titleBarWidget->show();
    ui.viewStackedWidget->setCurrentWidget(ui.gamutPage);
    m_summary->setObjectName(QStringLiteral("builtProfileSummary"));
    m_summary->setWordWrap(true);
    m_summary->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_summary->setContentsMargins(8, 4, 8, 4);
    m_summary->hide();
    // Index 1 puts the summary below the column's first item. With another kind of layout it would
    // stay an unplaced child of widget_4.
    if (auto* column = qobject_cast<QVBoxLayout*>(ui.widget_4->layout()))
        column->insertWidget(1, m_summary);
    m_progressTimer->setInterval(250);
    connect(m_progressTimer, &QTimer::timeout, this, &PrinterIccProfileView::pollProgress);
    // Create asks for polling through this signal, so the timer starts and stops in one place for
    // whoever emits it.
    connect(this, &IccProfileView::sgRunProgressTimer, this, [this](bool running) {
        if (running)
            m_progressTimer->start();
        else
            m_progressTimer->stop();
    });
    // The ICC version is the settings' (also on the Profile Settings page).
    const QMap<int, QString> versions = IccProfileModel::profileVersionNames();
    // Key 0 of the names becomes item data 2 and every other key 4. The data is what setIccVersion
    // receives and what onUpdateView searches for, so the two must agree.
    for (auto it = versions.cbegin(); it != versions.cend(); ++it)
        ui.versionComboBox->addItem(it.value(), it.key() == 0 ? 2 : 4);
    // activated comes from the user's choice alone, so setting the index in onUpdateView does not
    // write back into the model.
    connect(ui.versionComboBox, QOverload<int>::of(&QComboBox::activated), this,
            [this] { m_printerModel->setIccVersion(ui.versionComboBox->currentData().toInt()); });
    // The class also brings in the base's overload of this slot, so the three-argument one has to
    // be picked by its signature.
    connect(model, &IccProfileModel::sgProfileCreationFinish, this,
            QOverload<bool, const QString&, int>::of(&PrinterIccProfileView::onProfileCreationFinish));
    connect(model, &IccProfileModel::sgProfileLoaded, this, &PrinterIccProfileView::onProfileLoaded);
    connect(model, &IccProfileModel::sgResetView, m_summary, &QLabel::hide);
    // Only the base's update runs here; the version box gets its value when showEvent calls
    // onUpdateView.
    guarded(LOG_HERE, [this] { IccProfileView::onUpdateView(); });
}

void PrinterIccProfileView::onUpdateView()
{
    guarded(LOG_HERE, [this] { IccProfileView::onUpdateView(); });
    // A version that is not in the list gives -1, and the box then keeps its choice instead of
    // going blank.
    const int index = ui.versionComboBox->findData(m_printerModel->iccVersion());
    if (index >= 0)
        ui.versionComboBox->setCurrentIndex(index);
}

void PrinterIccProfileView::showEvent(QShowEvent* event)
{
    IccProfileView::showEvent(event);
    // The version can change on the settings page while this one is hidden, so each showing reads
    // it again.
    onUpdateView();
}

void PrinterIccProfileView::on_createProfileButton_clicked()
{
    guarded(LOG_HERE, [this] {
        // The bar starts only if the call succeeded and the model then reports a running build.
        if (onCreateAndSaveProfile() && m_printerModel->isProfiling()) {
            emit sgRunProgressTimer(true);
            emit sgUpdateProgressValue(0);
        }
    });
}

void PrinterIccProfileView::on_cancelProfileButton_clicked()
{
    // Disabled before the request, so that a second click cannot ask again while the build winds
    // down.
    ui.cancelProfileButton->setEnabled(false);
    m_printerModel->cancelProfileCreation();
}

// The list of the profiles the gamut view compares, where the user adds and removes them.
void PrinterIccProfileView::on_compareProfileButton_clicked()
{
    showEditProfileList();
}

void PrinterIccProfileView::pollProgress()
{
    // A late tick may find the model gone; the QPointer is null then.
    if (!m_printerModel)
        return;
    const int progress = m_printerModel->buildProgress();
    if (progress >= 0)
        emit sgUpdateProgressValue(progress);
}

// Ends a build as saved, cancelled or failed. Saved needs both a true result and status 0. With
// result true and status 1 the step is not green and no box appears here; with result false and
// status 1 the error box does appear. The timer, the base and the step's colour are settled before
// the three cases part.
void PrinterIccProfileView::onProfileCreationFinish(bool result, const QString& lastError, int kvStatus)
{
    guarded(LOG_HERE, [&] {
        m_progressTimer->stop();
        const bool cancelled = PrinterIccProfileModel::isCancelledStatus(kvStatus);
        const bool saved = result && kvStatus == 0;
        // The step's progress shows the build whole, then clears (the base's -1), so that the step
        // button of the next workflow starts without a bar.
        if (saved)
            emit sgUpdateProgressValue(100);
        // The base gets saved rather than result, so a profile that was built but not copied
        // counts as failed there too.
        IccProfileView::onProfileCreationFinish(saved, kvStatus);
        emit sgWorkflowStepSetGreen(StepIccProfile, saved);
        if (cancelled)
            return;
        if (!saved) {
            // A failed copy has been shown by the model already (status 1 after a build that worked).
            if (!result || kvStatus != 1)
                showProfileCreationError(lastError, kvStatus);
            return;
        }
        // Set before the signals below, whose receivers may ask for builtProfilePath.
        m_builtProfile = m_printerModel->profilePath();
        const QFileInfo file(m_builtProfile);
        ui.profileNameLineEdit->setText(file.fileName());
        // Only the last suffix goes: "paper.v2.icc" gives the title "paper.v2", while the name
        // field shows the full file name.
        m_printerModel->setChartTitle(file.completeBaseName());
        showBuiltProfileSummary(m_builtProfile);
        emit sgRebuildAssetView(ProfilePageSupport::currentWorkflowType());
        emit sgProfileBuilt(m_builtProfile);
    });
}

void PrinterIccProfileView::showBuiltProfileSummary(const QString& path)
{
    QString text = tr("Saved to %1").arg(QDir::toNativeSeparators(path));
    PrinterIccProfileModel::Fit fit;
    // Without a fit the summary is the path alone. The figures fill their own string before it is
    // joined on, so a path that contains "%1" is left as it is.
    if (m_printerModel->fitToMeasurements(path, fit))
        text += QLatin1Char('\n')
                + tr("Against the %n measured patches it was built from: mean CIEDE2000 %1, largest %2.", nullptr,
                     fit.count)
                      .arg(fit.mean, 0, 'f', 2)
                      .arg(fit.largest, 0, 'f', 2);
    m_summary->setText(text);
    m_summary->show();
}

void PrinterIccProfileView::onProfileLoaded()
{
    guarded(LOG_HERE, [this] {
        IccProfileView::onProfileLoaded();
        // Comes after the base's handling, so the gamut page is in front whatever the base
        // selected.
        ui.viewStackedWidget->setCurrentWidget(ui.gamutPage);
        const QFileInfo file(m_printerModel->profilePath());
        if (file.fileName().isEmpty())
            return;
        ui.profileNameLineEdit->setText(file.fileName());
        m_printerModel->setChartTitle(file.completeBaseName());
    });
}

// Shows the gamut of a profile's readings, or the one the profile describes if it opens as no
// document or holds no readings. A document that opens but cannot be loaded is refused with a box.
bool PrinterIccProfileView::loadGamutProfile(const QString& path, bool replaceAll)
{
    const auto refuse = [](const QString& text) {
        showCriticalMessage(QApplication::activeWindow(), tr("Profile loading error"), text, QMessageBox::Ok);
        return false;
    };
    int code = -1;
    // A profile without a chart of its own (one from elsewhere) shows the gamut it describes.
    std::unique_ptr<Cxf3ProfileFile> document(Cxf3ProfileFile::openForRead(path, code));
    if (!document)
        return addProfileGamut(path, replaceAll);
    TestChartInfo chart;
    if (!document->load(chart, int(ProfilePageSupport::currentWorkflowType())))
        return refuse(tr("Error loading data from profile."));
    int space = 0;
    if (!document->colorSpace(space))
        return refuse(tr("Error reading colorspace."));
    PatchList_t patches = chart.patchList();
    QList<int> conditions;
    KvCT::PatchVec(&patches).measurementConditions(conditions);
    // A chart may list patches and still have no readings, so all three are checked before its
    // patches are used.
    if (patches.isEmpty() || conditions.isEmpty() || !chart.hasAnyMeasurements())
        return addProfileGamut(path, replaceAll);
    if (!addGamutProfile(patches, chart.isCompletelyMeasured(), path, replaceAll))
        return false;
    ui.gamutWidget->updateGL();
    return true;
}
