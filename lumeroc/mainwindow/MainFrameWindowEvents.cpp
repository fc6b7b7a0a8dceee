// The main window's own events and its bar navigator's buttons: help (the hovered widget's topic,
// the step's topic, the left pane's help page), Assets, Home, full screen, the lock while a page
// works, the window's keys, close, show and move, its geometry on the screen, preferences and the
// update check.
#include "MainFrame.h"

#include "AppPreferencesDialog.h"
#include "AssetView.h"
#include "AssetsModel.h"
#include "AutoUpdater.h"
#include "Customization.h"
#include "HelpView.h"
#include "KvSplitter.h"
#include "MainFrameShared.h"
#include "MessageBoxes.h"
#include "SlidingStackedWidget.h"
#include "WorkFlow.h"
#include "WorkflowModel.h"
#include "WorkflowSettings.h"
#include "WorkflowView.h"
#include "iPhotoButton.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QMoveEvent>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QShowEvent>
#include <QTimer>
#include <QWindow>

using MainFrameShared::kLinkBlack;
using MainFrameShared::kLinkWhite;
using MainFrameShared::s_helpPaneShown;

void MainFrame::updateHelp()
{
    if (m_hoveredWidget)
        m_ui._helpDockWidget->showTopic(m_hoveredWidget->whatsThis());
}

void MainFrame::updateHelpForStep()
{
    const eWorkflowType type = WorkflowModel::currentWorkflowType();
    const eWorkflowStep step = MainFrame::workflowModel()->currentStep();
    const QString name = WorkflowModel::stepName(step);
    QString key = name;
    if (type == WorkflowPrinterProfileLinearization && step == StepPatchSet)
        key = QStringLiteral("linearization");
    else if (type == WorkflowPrinterQA && step == StepTestChart)
        key = QStringLiteral("controlwedgeWorkflowPage");
    else if (type == WorkflowPrinterQA && step == StepQAReport)
        key = QStringLiteral("qaresultforprinter");
    else if (step == StepMonitorPatchSet)
        key = WorkflowModel::stepName(StepMonitorPatchSet);
    else if (step == StepDefineChart)
        key = WorkFlow::getInstance()->name();
    else if (type == WorkflowProjectorProfile || type == WorkflowEasyProjectorProfile)
        key = QStringLiteral("proj") + name;
    else if (type == WorkflowLoadCalibration)
        key = QStringLiteral("loadcalibrationpage");
    else if (type == WorkflowAdvancedDisplayEditor)
        key = QStringLiteral("advancededitorpage");
    else if (type == WorkflowPatchSetEditor)
        key = QStringLiteral("patchseteditor");
    m_ui._helpDockWidget->showTopic(key);
}

void MainFrame::onHelpButtonClicked() { showHelpPane(!s_helpPaneShown); }

void MainFrame::onAssetsButtonClicked()
{
    s_helpPaneShown = false;
    m_ui.leftAssetStackWidget->slideInIdx(AssetsPageIndex, SlidingStackedWidget::Automatic);
}

void MainFrame::slideToPatchViewer(bool show)
{
    int index = AssetsPageIndex;
    if (show)
        index = PatchViewerPageIndex;
    else if (s_helpPaneShown)
        index = HelpPageIndex;
    m_ui.leftAssetStackWidget->slideInIdx(index, SlidingStackedWidget::Automatic);
    s_helpPaneShown = false;
}

void MainFrame::onHomeButtonClicked()
{
    if (m_scannerEasyMode) {
        WorkflowSettings::instance()->setUseEasyMode(false);
        m_scannerEasyMode = false;
    }
    if (m_currentStep == StepLandingsPage) {
        m_ui.splitter->setStyleKey(QStringLiteral("splitterHorWorkflow"));
        return;
    }
    setEasyModeLayout(false);
    onLandingsButtonClicked();
    m_ui.splitter->setStyleKey(QStringLiteral("splitterHorWorkflow"));
    restoreColorSpaceSelection();
    m_helpButton->setSelected(false);
    m_assetsButton->hide();
    m_homeButton->hide();
}

void MainFrame::onBarHomeClicked()
{
    // The bar's Home leaves the workflow as Next after its last step does: after the same question.
    if (m_currentStep != StepLandingsPage && !m_ui._workflowFrame->confirmLeaveWorkflow())
        return;
    onHomeButtonClicked();
}

void MainFrame::onLandingsButtonClicked()
{
    onWorkflowButtonPressed(StepLandingsPage);
    showWorkflowSelector();
}

void MainFrame::onInfoButtonClicked()
{
    m_ui.splitter_2->setSizes({m_ui.splitter_2->height()});
}

void MainFrame::onMaxButtonClicked()
{
    m_fullScreen = !m_fullScreen;
    if (m_fullScreen) {
        // Full screen on the screen that shows the window.
        if (QWindow* window = windowHandle()) {
            if (QScreen* screen = QGuiApplication::screenAt(frameGeometry().center()))
                window->setScreen(screen);
        }
        showFullScreen();
    } else {
        showNormal();
    }
}

void MainFrame::onLockUI(bool lock)
{
    for (QWidget* w : {static_cast<QWidget*>(m_ui._workflowFrame), static_cast<QWidget*>(m_ui._assetView),
                       static_cast<QWidget*>(m_ui.statusBar),
                       static_cast<QWidget*>(m_ui.menuBar), static_cast<QWidget*>(m_ui._workflowActionFrame)})
        w->setEnabled(!lock);
}

void MainFrame::on_assetsRefresh_clicked()
{
    emit m_assetsModel->sgRebuildAssetView(WorkflowModel::currentWorkflowType());
}

void MainFrame::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F1) {
        m_helpButton->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

void MainFrame::saveGeometryAndState()
{
    Customization* profile = Customization::instance();
    QSettings settings(profile->organizationName(), profile->applicationName());
    settings.setValue(QStringLiteral("geometry"), saveGeometry());
    settings.setValue(QStringLiteral("state"), saveState(0));
}

void MainFrame::closeEvent(QCloseEvent* event)
{
    saveGeometryAndState();
    event->accept();
}

void MainFrame::fitToScreen(bool firstStart)
{
    // The window frame a desktop adds around the window (its title bar above all), before the
    // window is shown and the frame known.
    const QSize frameAllowance(16, 40);
    QScreen* screen = QGuiApplication::screenAt(geometry().center());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect room = screen->availableGeometry();
    const QSize largest = room.size() - frameAllowance;
    if (firstStart) {
        // The first start takes what the screen leaves, up to a size at which the pages no longer
        // gain from more room.
        resize(largest.boundedTo(QSize(1600, 1000)).expandedTo(minimumSize()));
        move(room.topLeft());
        // The room goes to the pages: the selector and asset side keeps the width it was drawn for.
        const int side = qMax(300, m_ui.leftMainWidget->minimumSizeHint().width());
        m_ui.splitter->setSizes({side, width() - side});
        return;
    }
    // A window kept from a larger screen is brought inside this one.
    if (width() > largest.width() || height() > largest.height())
        resize(size().boundedTo(largest).expandedTo(minimumSize()));
    if (!room.contains(QRect(pos(), size())))
        move(room.topLeft());
}

void MainFrame::showEvent(QShowEvent* event)
{
    Q_UNUSED(event)
    if (m_currentStep == StepUnknown)
        onWorkflowButtonPressed(StepLandingsPage);
    onInfoButtonClicked();
}

void MainFrame::moveEvent(QMoveEvent* event)
{
    Q_UNUSED(event)
    emit sgMoveApplication();
}

void MainFrame::mouseMoveEvent(QMouseEvent* event)
{
    QWidget* under = QApplication::widgetAt(event->globalPos());
    if (under && !under->whatsThis().isEmpty()) {
        if (under != m_hoveredWidget) {
            m_helpTimer->stop();
            m_helpTimer->start(500);
        }
        m_hoveredWidget = under;
    } else {
        m_helpTimer->stop();
        m_hoveredWidget = nullptr;
    }
    const bool overSwitch = under == m_ui.btnSwitchToPresetWorkflow || under == m_ui.btnSwitchToSavedWorkflow;
    for (QPushButton* b : {m_ui.btnSwitchToSavedWorkflow, m_ui.btnSwitchToPresetWorkflow})
        b->setIcon(QIcon(QString::fromLatin1(overSwitch ? kLinkWhite : kLinkBlack)));
}

void MainFrame::onShowPreferences()
{
    AppPreferencesDialog dialog(this);
    dialog.exec();
}

void MainFrame::onCheckForUpdates()
{
    AutoUpdater updater;
    updater.initialize();
    if (updater.checkForUpdates(true) == AutoUpdater::kNoFeed)
        showInformationMessage(QApplication::activeWindow(), Customization::instance()->applicationName(),
                               AutoUpdater::noFeedText(), QMessageBox::Ok, QMessageBox::NoButton);
}
