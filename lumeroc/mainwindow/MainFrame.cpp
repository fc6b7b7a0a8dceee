#include "MainFrame.h"

#include "AppPreferencesDialog.h"
#include "AutoUpdater.h"
#include "Customization.h"

#include <QApplication>
#include <QLabel>
#include <QMenuBar>
#include <QVBoxLayout>

MainFrame::MainFrame(CxfWrapper* cxf, QWidget* parent)
    : QMainWindow(parent)
    , m_cxf(cxf)
{
    setObjectName(QStringLiteral("mainFrame"));
    QMenu* menu = menuBar()->addMenu(Customization::instance()->applicationName());
    menu->addAction(tr("Settings..."), this, &MainFrame::onShowPreferences);
    menu->addAction(tr("Check for Updates..."), this, &MainFrame::onCheckForUpdates);
    menu->addSeparator();
    menu->addAction(tr("Quit"), qApp, &QApplication::quit, QKeySequence::Quit);

    auto* central = new QWidget(this);
    central->setStyleSheet(QStringLiteral("setuppage"));
    auto* layout = new QVBoxLayout(central);
    auto* title = new QLabel(Customization::instance()->applicationName(), central);
    title->setObjectName(QStringLiteral("_titleLabel"));
    title->setStyleSheet(QStringLiteral("headline"));
    title->setAlignment(Qt::AlignCenter);
    layout->addWidget(title);
    setCentralWidget(central);
    resize(1024, 700);
}

MainFrame::~MainFrame() = default;

void MainFrame::onShowPreferences()
{
    AppPreferencesDialog dialog(this);
    dialog.exec();
}

void MainFrame::onCheckForUpdates()
{
    AutoUpdater updater;
    updater.initialize();
    updater.checkForUpdates(true);
}
