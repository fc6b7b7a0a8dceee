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

namespace {
bool save(QWidget& widget, const QString& file)
{
    return lumeroc::test::saveShot(widget, file, {5});
}
} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QDir out;
    if (const int refused = lumeroc::test::startScreenshots(app, argc, argv, &out))
        return refused;
    Customization* profile = Customization::instance();
    QCoreApplication::setOrganizationName(profile->organizationName());
    QCoreApplication::setApplicationName(profile->applicationName());
    parseProgramVersion(builtProgramVersion());

    int failures = 0;
    LandingsView basic;
    basic.resize(962, 763);
    failures += save(basic, out.filePath(QStringLiteral("landing-basic.png"))) ? 0 : 1;
    basic.close();

    LandingsView advanced;
    advanced.resize(962, 763);
    advanced._dodModeButton->show();
    advanced.widgetApplicationHelp->show();
    advanced._dodModeButton->setChecked(true);
    advanced.show();
    advanced._appInfoButton->click();
    failures += save(advanced, out.filePath(QStringLiteral("landing-advanced.png"))) ? 0 : 1;
    advanced._easyModeButton->setChecked(true);   // leave the stored mode as the shipped edition keeps it
    advanced.close();

    LandingsButtonView buttons;
    buttons.resize(276, 420);
    failures += save(buttons, out.filePath(QStringLiteral("landing-buttons.png"))) ? 0 : 1;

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
    failures += save(list, out.filePath(QStringLiteral("landing-workflow-buttons.png"))) ? 0 : 1;

    HelpView help;
    help.resize(290, 458);
    help.showTopic(argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral("DisplayMeasurement"));
    failures += save(help, out.filePath(QStringLiteral("help.png"))) ? 0 : 1;
    help.showTopic(QStringLiteral("../x"));
    failures += save(help, out.filePath(QStringLiteral("help-not-found.png"))) ? 0 : 1;
    return failures;
}
