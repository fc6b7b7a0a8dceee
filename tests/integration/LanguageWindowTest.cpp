// The program in the user's language, started the real way: registered twice, under a German
// locale (LANG and LC_ALL de_DE.UTF-8), where the start-up loads the build's German catalogue, and
// under an English one, where the texts stay as written. The landing page (both workflow lists, the
// settings and help pane, the bar) and the display profiling workflow's settings and measurement
// steps show each widget's text in the locale's language, as the catalogue gives it, and the
// numbers the pages compute are the same in both (a decimal-comma C library must not misread the
// engine's data).
#include "WindowSteps.h"
#include "WindowTest.h"
#include "WorkflowTypes.h"

#include <QLabel>
#include <QLocale>

#include <gtest/gtest.h>

using lumeroc::test::program;
using lumeroc::test::WindowDriver;

namespace {

struct Text
{
    const char* objectName;
    const char* english;
    const char* german;
};

bool german()
{
    return QLocale::system().language() == QLocale::German;
}

// The text a user reads on the widget: a button's or label's own, or the caption of a bar button.
QString shownText(WindowDriver& window, const QString& objectName)
{
    QWidget* widget = window.byName(objectName);
    if (!widget || !widget->isVisible())
        return QStringLiteral("<%1 not shown>").arg(objectName);
    if (const auto* caption = widget->findChild<QLabel*>(QStringLiteral("lblTxt")))
        return caption->text();
    if (const auto* label = qobject_cast<QLabel*>(widget))
        return label->text();
    return WindowDriver::visibleText(widget);
}

void expectTexts(WindowDriver& window, std::initializer_list<Text> texts)
{
    for (const Text& text : texts) {
        const QString expected = QString::fromUtf8(german() ? text.german : text.english);
        EXPECT_EQ(expected.toStdString(), shownText(window, QString::fromLatin1(text.objectName)).toStdString())
            << text.objectName;
    }
}

} // namespace

// Nothing here prints: the room needs no print queue.
LUMEROC_WINDOW_TEST_ROOM({ return lumeroc::test::ProgramRoom::Options::withoutPrinter(); })

TEST(LanguageWindow, TheLandingPageAndDisplayProfilingSpeakTheLocalesLanguage)
{
    WindowDriver& window = program();
    ASSERT_TRUE(window.waitForStep(StepLandingsPage));
    ASSERT_TRUE(window.settle());
    ASSERT_TRUE(window.clickName(QStringLiteral("_easyModeButton")));
    ASSERT_TRUE(window.settle());
    window.screenshot(german() ? QStringLiteral("language-de-landing-basic") : QStringLiteral("language-en-landing-basic"));
    expectTexts(window, {
                            {"_easyModeButton", "Basic", "Einfach"},
                            {"_dodModeButton", "Advanced", "Erweitert"},
                            {"_displayProfilingButton", "Display\nProfiling", "Monitor\nprofilieren"},
                            {"_printerProfilingButton", "Printer\nProfiling", "Drucker\nprofilieren"},
                            {"_deviceApplicationSettings", "Application Settings:", "Anwendungseinstellungen:"},
                            {"_appHelpBtn", "Application Help:", "Hilfe zur Anwendung:"},
                            {"barFullScreen", "Full Screen", "Vollbild"},
                        });

    ASSERT_TRUE(window.clickName(QStringLiteral("_dodModeButton")));
    ASSERT_TRUE(window.settle());
    window.screenshot(german() ? QStringLiteral("language-de-landing-advanced") : QStringLiteral("language-en-landing-advanced"));
    expectTexts(window, {
                            {"titleWorkflowAdvanced", "Workflow Selector", "Workflow-Auswahl"},
                            {"btnDisplayProfiling", "Profiling", "Profilierung"},
                            {"btnDisplayUniformity", "Uniformity", "Homogenität"},
                            {"btnPrinterMeasureReference", "Measure Reference Chart", "Referenzchart messen"},
                            {"btnSwitchToSavedWorkflow", "Switch to saved workflows", "Zu gespeicherten Workflows wechseln"},
                        });

    ASSERT_TRUE(window.clickName(QStringLiteral("btnDisplayProfiling")));
    ASSERT_TRUE(window.settle());
    ASSERT_TRUE(window.waitForStep(StepDisplayProfileOptions));
    window.screenshot(german() ? QStringLiteral("language-de-display-settings") : QStringLiteral("language-en-display-settings"));
    EXPECT_EQ(german() ? "Monitoreinstellungen" : "Display Settings", window.title().toStdString());
    expectTexts(window, {
                            {"whitePointButton", "White Point", "Weißpunkt"},
                            {"luminanceButton_2", "Luminance", "Leuchtdichte"},
                            {"lblFlare", "Measure and adjust for flare:", "Streulicht messen und ausgleichen:"},
                            // The target's numbers are the same in every language (D65's chromaticity).
                            {"lblWhitePoint", "White Point: x: 0.313  y: 0.329", "Weißpunkt: x: 0.313  y: 0.329"},
                            {"_displayMeasurementLabel", "Measurement", "Messung"},
                            {"_nextLabel", "Next", "Weiter"},
                            {"barAssets", "Assets", "Ressourcen"},
                            {"barHelp", "Help", "Hilfe"},
                            {"barHome", "Home", "Startseite"},
                            {"barLoadWorkflow", "Load Workflow", "Workflow laden"},
                            {"barSaveWorkflow", "Save Workflow", "Workflow speichern"},
                        });

    // On through the profile settings and the patch set to the measurement step.
    for (int step = 0; step < 3; ++step) {
        ASSERT_TRUE(window.clickName(QStringLiteral("_nextButton")));
        ASSERT_TRUE(window.settle());
    }
    ASSERT_TRUE(window.waitForStep(StepDisplayMeasurement));
    EXPECT_EQ(german() ? "Messung" : "Measurement", window.title().toStdString());
    expectTexts(window, {
                            {"instrumentButton", "Measurement Instrument", "Messgerät"},
                            {"measurementOptionsButton", "Display Hardware Setup", "Monitor-Hardware einrichten"},
                            {"calibrationOptionsButton", "Calibration Setup", "Kalibrierung einrichten"},
                        });
    EXPECT_TRUE(window.takeMessages().isEmpty());
}
