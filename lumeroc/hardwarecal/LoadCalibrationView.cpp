/*
 * Runs the page that sends a stored calibration to a display. The base page opens the chosen
 * display; when that ends, the preset and file boxes are filled. A chosen file goes to the
 * workflow by signal, and the load button is enabled once the workflow reports it loaded and its
 * parameters can be shown. The send then reports progress, messages and its end through signals of
 * the controller. m_loading is true from a successful start until that end, also during a cancel,
 * and holds off page resets and new choices.
 */
#include "LoadCalibrationView.h"
#include "LogLocation.h"
#include "TimeLeft.h"

#include "BaseDisplayController.h"
#include "Customization.h"
#include "DisplayConnectionPanel.h"
#include "Exception.h"
#include "LoadCalibrationWorkflow.h"
#include "MessageBoxes.h"
#include "MultipleDisplaySelectorWidget.h"
#include "OverrideCursor.h"
#include "WorkspaceUtilities.h"
#include "XYZColorValue.h"
#include "YxyColorValue.h"

#include <QComboBox>
#include <QDebug>
#include <QFileInfo>
#include <QFrame>
#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSize>
#include <QStackedWidget>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// In both rows %1 is the inline style of the first cell and %2 its label; %3 is the value, or x,
// with y in %4.
const QString kParameterRow = QStringLiteral("<tr><td style=\"%1\">%2</td><td>%3</td></tr>");
const QString kChromaticityRow = QStringLiteral("<tr><td style=\"%1\">%2</td><td>x=%3, y=%4</td></tr>");

QPushButton* button(QWidget* parent, const char* name, const QString& text)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    b->setProperty("style", QStringLiteral("mac_btn_single"));
    b->setFlat(true);
    b->setMinimumWidth(140);
    return b;
}

} // namespace

LoadCalibrationView::LoadCalibrationView(QWidget* parent, LoadCalibrationWorkflow* workflow)
    : DisplayConnectionPage(parent, QStringLiteral("LoadCalibrationView"), QStringLiteral("LoadCalibrationWorkflow error."))
    , m_workflow(workflow)
{
    const DisplayPageFrame frame = buildFrame("LoadCalibrationForm", QSize(1002, 662), tr("Load Calibration File"),
                                              "displaySelectorWidget", "loadcalselector");
    QWidget* control = frame.control;
    QVBoxLayout* controlBox = frame.controlBox;
    frame.title->setMaximumHeight(52);
    controlBox->addSpacing(60);
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(7);
    auto* presetLabel = DisplayPageFrame::label(control, "lblCalPreset", tr("Preset:"));
    auto* fileLabel = DisplayPageFrame::label(control, "lblCalFile", tr("File:"));
    for (QLabel* l : {presetLabel, fileLabel}) {
        l->setFixedWidth(140);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    m_preset = new QComboBox(control);
    m_preset->setObjectName(QStringLiteral("cbxCalPreset"));
    m_preset->setWhatsThis(QStringLiteral("loadcalpreset"));
    m_file = new QComboBox(control);
    m_file->setObjectName(QStringLiteral("cbxCalFile"));
    m_file->setWhatsThis(QStringLiteral("loadcalfile"));
    for (QComboBox* box : {m_preset, m_file})
        box->setFixedWidth(250);
    grid->addWidget(presetLabel, 0, 0);
    grid->addWidget(m_preset, 0, 1);
    grid->addWidget(fileLabel, 1, 0);
    grid->addWidget(m_file, 1, 1);
    controlBox->addLayout(grid);
    controlBox->addStretch(1);

    // Panel 0: connecting.
    m_connection = DisplayConnectionPanel::add(m_stack, "btnConnectRetry");

    // Panel 1: loading.
    QWidget* load = DisplayConnectionPanel::addPage(m_stack, "loadPage");
    auto* loadBox = new QVBoxLayout(load);
    loadBox->addSpacing(7);
    auto* connectedLabel = DisplayPageFrame::label(load, "lblConnectedDisplay", tr("Connected to display:"));
    connectedLabel->setAlignment(Qt::AlignCenter);
    loadBox->addWidget(connectedLabel);
    m_connectedDisplay = new QLineEdit(load);
    m_connectedDisplay->setObjectName(QStringLiteral("edConnectedDisplay"));
    m_connectedDisplay->setAlignment(Qt::AlignCenter);
    m_connectedDisplay->setReadOnly(true);
    m_connectedDisplay->setWhatsThis(QStringLiteral("loadselecteddisplay"));
    loadBox->addWidget(m_connectedDisplay);
    loadBox->addSpacing(20);
    auto* dataLabel = DisplayPageFrame::label(load, "lblSelectedFileData", tr("Calibration file parameters:"));
    dataLabel->setAlignment(Qt::AlignCenter);
    loadBox->addWidget(dataLabel);
    // Has to run before the next lines, which already use m_fileData.
    addFileData(load);
    m_fileData->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_fileData->setWhatsThis(QStringLiteral("loadcalparameters"));
    loadBox->addWidget(m_fileData, 1);
    loadBox->addSpacing(10);
    m_status = DisplayPageFrame::label(load, "lblLoadingStatusMessage", QString(), "black_text");
    m_status->setAlignment(Qt::AlignCenter);
    loadBox->addWidget(m_status);
    m_progress = new QProgressBar(load);
    m_progress->setObjectName(QStringLiteral("loadingProgressBar"));
    m_progress->setProperty("style", QStringLiteral("progress_black_text"));
    // Three steps per percent, matching the factor in onLoadProgress: 42.5 percent becomes step
    // 127. Range and factor have to change together.
    m_progress->setRange(0, 300);
    loadBox->addWidget(m_progress);
    loadBox->addSpacing(20);
    auto* buttonBox = new QHBoxLayout;
    m_load = button(load, "btnLoadCalibration", tr("Load Calibration"));
    m_load->setWhatsThis(QStringLiteral("loadcalbutton"));
    buttonBox->addStretch(1);
    buttonBox->addWidget(m_load);
    buttonBox->addStretch(1);
    loadBox->addLayout(buttonBox);

    // Panel 2: results (kept for the form; nothing shows it).
    QWidget* result = DisplayConnectionPanel::addPage(m_stack, "resultPage");
    (new QVBoxLayout(result))->addWidget(DisplayPageFrame::label(result, "lblResultPage", QString()));

    // The stack numbers its pages in the order they were added above, so adding one in front would
    // shift this index and the one in onConnectionFinished.
    m_stack->setCurrentIndex(1);
    // Nothing to load before a file has been chosen and read.
    m_load->setEnabled(false);
    m_status->hide();
    m_progress->hide();
    m_connection.connectError->hide();

    // activated is emitted for a choice by the user only. Filling, clearing or presetting the
    // boxes in code therefore doesn't send a preset or file to the workflow.
    connect(m_preset, qOverload<int>(&QComboBox::activated), this, &LoadCalibrationView::choosePreset);
    connect(m_file, qOverload<int>(&QComboBox::activated), this, &LoadCalibrationView::chooseFile);
    connect(m_load, &QPushButton::clicked, this, &LoadCalibrationView::pressLoad);
    connectSelection();
}

LoadCalibrationView::~LoadCalibrationView()
{
    // The connection thread is a member, so it has to end before the page is taken apart. The
    // controller may outlive the page, and its signals are cut here too.
    m_connectionThread.wait();
    connectController(false);
}

// The workflow given to the constructor wins; without it the current load-calibration workflow is
// looked up on each call. The result can be null, also when the current workflow is of another
// type, so callers check it.
LoadCalibrationWorkflow* LoadCalibrationView::workflow() const
{
    if (m_workflow)
        return m_workflow;
    return qobject_cast<LoadCalibrationWorkflow*>(WorkFlow::currentLoadCalibrationWorkflow());
}

DisplaySelectionWorkflow* LoadCalibrationView::selectionWorkflow() const
{
    return workflow();
}

// Can be called repeatedly: the flag stops a second set of connections, which would run the
// workflow's slots twice for one choice. Returns null when there is no workflow to connect to,
// which selectDisplay takes as a reason to do nothing.
QWidget* LoadCalibrationView::connectToWorkflow()
{
    if (m_connectedToWorkflow)
        return this;
    LoadCalibrationWorkflow* w = workflow();
    if (!w)
        return nullptr;
    connect(this, &LoadCalibrationView::sgSelectPreset, w, &LoadCalibrationWorkflow::onSelectPreset);
    connect(this, &LoadCalibrationView::sgSelectFile, w, &LoadCalibrationWorkflow::onSelectFile);
    connect(this, &LoadCalibrationView::sgSelectDisplay, w, &LoadCalibrationWorkflow::onSelectDisplay);
    connect(this, &LoadCalibrationView::sgLoadCalibrationFinished, w, &LoadCalibrationWorkflow::onLoadCalibrationFinished);
    connect(w, &LoadCalibrationWorkflow::sgProfileNotApplied, this, &LoadCalibrationView::onProfileNotApplied);
    m_connectedToWorkflow = true;
    return this;
}

QWidget* LoadCalibrationView::disconnectFromWorkflow()
{
    LoadCalibrationWorkflow* w = workflow();
    if (!m_connectedToWorkflow || !w)
        return nullptr;
    // Cuts the connections between page and workflow in both directions. Those to the controller
    // are separate and belong to connectController, so a send that is still running can report to
    // the hidden page.
    disconnect(this, nullptr, w, nullptr);
    disconnect(w, nullptr, this, nullptr);
    m_connectedToWorkflow = false;
    return this;
}

void LoadCalibrationView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    connectToWorkflow();
    // A page shown again during a send keeps its boxes, status and Cancel button; otherwise it
    // starts empty, and a display has to be chosen again.
    if (!m_loading)
        resetPage();
}

void LoadCalibrationView::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // The calibration library takes one caller at a time: a connection still being made ends
    // before the next page reaches the display.
    m_connectionThread.wait();
    disconnectFromWorkflow();
}

// Emptying the preset box matters beyond its looks: onConnectionFinished adds the three presets
// only when the box has no items.
void LoadCalibrationView::resetPage()
{
    m_connection.connectError->hide();
    m_connection.selectedDisplay->clear();
    m_file->clear();
    m_preset->clear();
    m_fileData->clear();
    m_status->hide();
    m_progress->hide();
    m_load->setEnabled(false);
}

// Ignored during a send. The workflow is connected first because the choice reaches it as a
// signal, emitted from the callback given to openChosenDisplay; unconnected, it would be lost.
void LoadCalibrationView::selectDisplay(const DisplayInfo& di)
{
    if (m_loading || !connectToWorkflow())
        return;
    LoadCalibrationWorkflow* w = workflow();
    openChosenDisplay(*w, [&] { emit sgSelectDisplay(di); });
}

void LoadCalibrationView::onConnectionFinished(bool success)
{
    // Makes sure the thread has ended before its error code is read below.
    m_connectionThread.wait();
    qDebug() << "Connection finished " << success;
    LoadCalibrationWorkflow* w = workflow();
    BaseDisplayController* c = w ? w->controller() : nullptr;
    // A missing workflow or controller counts as a failure even if the connection succeeded, since
    // the files can't be read without it. Codes other than 1 to 3 then give the general text.
    if (!success || !c) {
        QString help;
        switch (m_connectionThread.errorCode()) {
        case 1: help = tr("No display that the calibration library can drive was found."); break;
        case 2: help = tr("More than one display of this maker is connected. Connect only the one to load."); break;
        case 3: help = tr("The display was found but could not be opened."); break;
        default: help = tr("The display could not be opened."); break;
        }
        m_connection.showFailure(kCentred.arg(help));
        return;
    }
    if (m_preset->count() == 0) {
        m_preset->addItem(tr("Calibration 1"), 1);
        m_preset->addItem(tr("Calibration 2"), 2);
        m_preset->addItem(tr("Calibration 3"), 3);
    }
    // The box shows the preset a send will use: the stored one.
    const int stored = m_preset->findData(DisplayProfileOptionsInfo::instance()->displayPreset());
    // findData gives the position, not the preset: stored preset 2 is found at index 1. A value
    // that isn't in the box gives -1 and shows the first entry.
    m_preset->setCurrentIndex(stored >= 0 ? stored : 0);

    // A folder set on the page takes precedence over the workspace's calibrations folder.
    const QString folder = m_calibrationsFolder.isEmpty() ? WorkspaceUtilities::calibrationsFolder() : m_calibrationsFolder;
    m_file->clear();
    QStringList files;
    QList<QStringList> headers;
    DisplayInfo display;
    w->selectedDisplay(display);
    // files and headers run in parallel, one header per file. Only files whose third header field
    // equals the serial number of the selected display are offered. value(2) yields an empty
    // string for a header that is too short, where indexing would go out of bounds. A failed read
    // is treated like a folder without calibrations.
    if (c->readCalibrationHeaders(folder, files, headers)) {
        QStringList mine;
        for (int i = 0; i < files.size(); ++i)
            if (headers[i].value(2) == display.serialNumber)
                mine << files[i];
        files = mine;
    } else {
        files.clear();
    }
    // In both cases entry 0 is a hint with an empty path, so real files start at index 1;
    // chooseFile relies on this.
    if (files.isEmpty()) {
        m_file->addItem(tr("-- No calibrations available --"), QString());
    } else {
        m_file->addItem(tr("-- Select calibration file --"), QString());
        for (const QString& path : files)
            m_file->addItem(QFileInfo(path).completeBaseName(), path);
    }
    m_stack->setCurrentIndex(1);
    m_load->setEnabled(false);
    m_status->hide();
    m_progress->hide();
    m_load->setText(tr("Load Calibration"));
    // The label throws when no display is selected. That is only logged, and the page stays usable
    // with the old text in the field.
    try {
        m_connectedDisplay->setText(displayLabel());
    } catch (const Exception& e) {
        logError(LOG_HERE, QString::fromUtf8(e.what()));
    }
}

// The item data, 1 to 3, is cast straight to the preset enum, so the numbers given in
// onConnectionFinished have to stay in step with it.
void LoadCalibrationView::choosePreset(int index)
{
    emit sgSelectPreset(DisplayProfileOptionsInfo::eDisplayPreset(m_preset->itemData(index).toInt()));
}

void LoadCalibrationView::chooseFile(int index)
{
    OverrideCursor wait(Qt::WaitCursor);
    QString text;
    bool loadable = false;
    // Index 0 is the hint: the text stays empty, which clears the parameters, and loading is
    // turned off.
    if (index > 0) {
        const QString path = m_file->itemData(index).toString();
        emit sgSelectFile(path);
        LoadCalibrationWorkflow* w = workflow();
        // Relies on the workflow's slot having run inside the emit, as a direct connection within
        // one thread does. Queued, this would still read the result of the previous file. Either
        // failed check ends in the same format error text.
        if (w && w->isCalibrationLoaded() && parameterTable(text)) {
            loadable = true;
        } else {
            text = kHead + kRow.arg(kIndentWarning, tr("Could not load calibration file:"))
                + kRow.arg(kIndent, path.toHtmlEscaped()) + kRow.arg(kIndent, QString())
                + kRow.arg(kIndentWarning, tr("File format error.")) + kEnd;
        }
    }
    m_status->hide();
    m_progress->hide();
    m_fileData->setHtml(text);
    m_load->setEnabled(loadable);
}

// Builds the HTML from what the controller knows of the loaded calibration. A name is preferred to
// a number, and a parameter with neither gets no row. Returns false only without a controller;
// missing parameters are no failure.
bool LoadCalibrationView::parameterTable(QString& text)
{
    LoadCalibrationWorkflow* w = workflow();
    BaseDisplayController* c = w ? w->controller() : nullptr;
    if (!c) {
        logError(LOG_HERE, QStringLiteral("No display controller."));
        return false;
    }
    text = kHead;
    QString s;
    if (c->colorSpaceName(s))
        text += kParameterRow.arg(kIndentWarning, tr("Color Space:"), s.toHtmlEscaped());
    double x = 0, y = 0;
    // Three steps down: the name, then a colour temperature computed from x and y, then x and y
    // themselves. The luminance of 1.0 only completes the colour value. The temperature is cut to
    // whole kelvins, so 6503.7 shows as 6503K.
    if (c->whitePointName(s)) {
        text += kParameterRow.arg(kIndentWarning, tr("White Point:"), s.toHtmlEscaped());
    } else if (c->whitePoint(x, y)) {
        KvCT::XYZColorValue xyz;
        double kelvin = 0;
        if (KvCT::YxyColorValue(1.0, x, y).toXYZ(xyz) && xyz.colorTemperature(kelvin))
            text += kParameterRow.arg(kIndentWarning, tr("White Point:"), QStringLiteral("%1K").arg(int(kelvin)));
        else
            text += kChromaticityRow.arg(kIndentWarning, tr("White Point:")).arg(x).arg(y);
    }
    double v = 0;
    if (c->luminanceName(s))
        text += kParameterRow.arg(kIndentWarning, tr("Luminance:"), s);
    else if (c->luminance(v))
        text += kParameterRow.arg(kIndentWarning, tr("Luminance:"), QString::number(v, 'g', 6));
    if (c->gammaName(s))
        text += kParameterRow.arg(kIndentWarning, tr("Gamma:"), s);
    else if (c->gamma(v))
        text += kParameterRow.arg(kIndentWarning, tr("Gamma:"), QString::number(v, 'g', 6));
    text += kEnd;
    // Only a warning: the method still returns true, so the calibration can be loaded without its
    // profile.
    if (!w->isAssociatedProfileFound())
        text += QStringLiteral("<br/>") + kHead
            + kRow.arg(kIndentWarning, tr("Warning: Could not find the associated profile file:"))
            + kRow.arg(kIndent, w->associatedProfile().toHtmlEscaped()) + kRow.arg(kIndent, QString())
            + kRow.arg(kIndent, tr("You can still load the calibration, but accuracy may be impaired.")) + kEnd;
    return true;
}

// Calling it twice with the same value changes nothing, so signals never arrive doubled. The
// connected controller is remembered because the workflow's controller() may give another one by
// the time the connections are cut.
void LoadCalibrationView::connectController(bool on)
{
    if (on && !m_connectedController) {
        LoadCalibrationWorkflow* w = workflow();
        BaseDisplayController* c = w ? w->controller() : nullptr;
        if (!c)
            return;
        connect(c, &BaseDisplayController::sgSendComplete, this, &LoadCalibrationView::onLoadCalibrationFinished);
        connect(c, &BaseDisplayController::sgSendProgress, this, &LoadCalibrationView::onLoadProgress);
        connect(c, &BaseDisplayController::sgSendMessage, this, &LoadCalibrationView::onLoadMessage);
        m_connectedController = c;
    } else if (!on && m_connectedController) {
        disconnect(m_connectedController, nullptr, this, nullptr);
        m_connectedController = nullptr;
    }
}

void LoadCalibrationView::setChoicesEnabled(bool enabled)
{
    m_preset->setEnabled(enabled);
    m_file->setEnabled(enabled);
    m_selector->setEnabled(enabled);
}

// One button for two actions: it starts a send when none is running, else cancels the running one.
// The failure text is set beforehand and replaced once the start has worked, so both exceptions
// leave it standing.
void LoadCalibrationView::pressLoad()
{
    QString status = tr("Load failed to start.");
    LoadCalibrationWorkflow* w = workflow();
    BaseDisplayController* c = w ? w->controller() : nullptr;
    if (!m_loading) {
        try {
            if (!c)
                throw Exception(QStringLiteral("No display controller."));
            // Connected before the send starts, so that signals emitted early aren't missed; a
            // refused start takes the connections back.
            connectController(true);
            if (!c->sendStoredCalibration()) {
                connectController(false);
                throw Exception(QStringLiteral("The calibration failed to start."));
            }
            m_progress->setValue(0);
            m_progress->setFormat(QStringLiteral("%p%"));
            m_progress->show();
            m_loadClock.start();
            m_load->setText(tr("Cancel"));
            status = tr("Loading...");
            m_loading = true;
        } catch (const Exception& e) {
            logError(LOG_HERE, QString::fromUtf8(e.what()));
        }
    } else {
        // This only asks for the end. m_loading stays true until onLoadCalibrationFinished, and
        // the button stays disabled until then, so a second press can't cancel again.
        if (c)
            c->cancelCalibration();
        else
            logError(LOG_HERE, QStringLiteral("No display controller."));
        m_progress->hide();
        status = tr("Canceling...");
        m_load->setEnabled(false);
        m_cancelling = true;
    }
    // The choices stay off until the send has ended, also while it is being cancelled.
    setChoicesEnabled(!m_loading);
    m_status->setText(status);
    m_status->show();
}

void LoadCalibrationView::onLoadProgress(float percent)
{
    const int value = int(percent * 3.0f);
    qDebug() << "LoadCalibrationView::onLoadProgress(" << percent << " = " << value << ")";
    // QProgressBar ignores values beyond its range. Without the limit, 100.5 percent would give
    // 301 and leave the bar at its previous step.
    m_progress->setValue(std::min(value, 300));
    // Passes the elapsed milliseconds, the share done and the share left: 30 seconds into a send
    // at 25 percent these are 30000, 25 and 75. When no text comes back, the bar keeps its
    // previous format.
    const QString left = m_loadClock.isValid()
        ? timeLeftText(m_loadClock.elapsed(), double(percent), 100.0 - double(percent))
        : QString();
    if (!left.isEmpty())
        m_progress->setFormat(QStringLiteral("%p% - ") + left);
}

// Replaces whatever status is shown, including the one pressLoad has just set.
void LoadCalibrationView::onLoadMessage(QString msg)
{
    qDebug() << "LoadCalibrationView::onLoadMessage(" << msg << ")";
    m_status->setText(msg);
    m_status->show();
}

// Reached after success, error and cancel alike, and the only place that ends the loading state.
// The message stays visible until another file is chosen or the page is reset.
void LoadCalibrationView::onLoadCalibrationFinished(bool success, QString message)
{
    connectController(false);
    m_status->setText(message);
    m_status->show();
    m_progress->hide();
    m_load->setEnabled(true);
    m_loading = false;
    m_cancelling = false;
    setChoicesEnabled(true);
    m_load->setText(tr("Load Calibration"));
    // Emitted last, so the page is idle again, with its button and boxes enabled, whatever the
    // workflow does in response.
    emit sgLoadCalibrationFinished(success);
}

void LoadCalibrationView::onProfileNotApplied(const QString& reason)
{
    // The text adds its own full stop after the reason, so the reason should come without one.
    showCriticalMessage(QApplication::activeWindow(), Customization::instance()->applicationName(),
                        tr("Could not apply the associated profile.\n\n%1.\n").arg(reason), QMessageBox::Ok);
}
