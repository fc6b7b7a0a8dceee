// Saves pictures of the landing page (basic; advanced with every section open, as the editions
// that offer it show it), the basic-mode buttons and the help pane under the program's style
// sheet (a helper for looking at them, never shipped):
//   xvfb-run -a -s '-screen 0 1280x1024x24' landing_screenshots <folder>
#include "ScreenshotProgram.h"

#include "Customization.h"
#include "DemoWorkflowButton.h"
#include "HelpView.h"
#include "LandingsButtonView.h"
#include "LandingsView.h"
#include "ProgramVersion.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QVBoxLayout>

int main(int argc, char** argv)
{
    lumeroc::test::ScreenshotRun run(argc, argv, {5});
    if (run.refused())
        return run.refused();
    parseProgramVersion(builtProgramVersion());

    LandingsView basic;
    basic.resize(962, 763);
    run.take(basic, QStringLiteral("landing-basic.png"));
    basic.close();

    LandingsView advanced;
    advanced.resize(962, 763);
    advanced._dodModeButton->show();
    advanced.widgetApplicationHelp->show();
    advanced._dodModeButton->setChecked(true);
    advanced.show();
    advanced._appInfoButton->click();
    run.take(advanced, QStringLiteral("landing-advanced.png"));
    advanced._easyModeButton->setChecked(true);   // leave the stored mode as the shipped edition keeps it
    advanced.close();

    LandingsButtonView buttons;
    buttons.resize(276, 420);
    run.take(buttons, QStringLiteral("landing-buttons.png"));

    QWidget list;
    list.setStyleSheet(QStringLiteral("setuppage"));
    auto* layout = new QVBoxLayout(&list);
    for (const char* caption : {"Display Profiling", "Display Quality", "Printer Profiling"}) {
        auto* button = new DemoWorkflowButton(&list);
        button->setStyleSheet(QStringLiteral("advanced_mode_button"));
        button->setFlat(true);
        button->setCaption(QString::fromLatin1(caption));
        layout->addWidget(button);
    }
    list.resize(260, 100);
    run.take(list, QStringLiteral("landing-workflow-buttons.png"));

    HelpView help;
    help.resize(290, 458);
    help.showTopic(argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral("DisplayMeasurement"));
    run.take(help, QStringLiteral("help.png"));
    help.showTopic(QStringLiteral("../x"));
    run.take(help, QStringLiteral("help-not-found.png"));
    return run.failures();
}
