// The pages and dialogs a new user meets, on the screen this program is registered for (a small
// laptop's 1366x768 and a 1920x1080 one): each looked at with a picture, and each must fit: every
// window and dialog inside the main window's screen, its push buttons wholly shown, its one-line
// labels not cut.
#include "MainFrame.h"
#include "WindowSteps.h"
#include "WindowTest.h"
#include "WorkflowTypes.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

#include <gtest/gtest.h>

#include <cmath>

using lumeroc::test::program;
using lumeroc::test::WindowDriver;

namespace {

constexpr int kWaitMs = 60000;

QString screenName()
{
    const QString screen = qEnvironmentVariable("LUMEROC_TEST_SCREEN");
    return screen.isEmpty() ? QStringLiteral("screen") : screen;
}

// A picture of what shows now, and what of it does not fit.
void look(WindowDriver& window, const QString& name)
{
    ASSERT_TRUE(window.settle());
    window.screenshot(screenName() + QLatin1Char('-') + name);
    QStringList faults;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->isVisible() && top->isWindow() && !top->inherits("QMenu") && !top->inherits("QComboBoxPrivateContainer")
            && !top->inherits("QSplashScreen") && !top->inherits("QToolTip") && top->windowType() != Qt::ToolTip)
            faults << WindowDriver::layoutFaults(top);
    faults << window.takeLayoutFaults();
    EXPECT_TRUE(faults.isEmpty()) << name.toStdString() << ":\n" << faults.join('\n').toStdString();
}

// F1 opens the help pane over the selector, and again closes it (the key goes to the main window,
// which has the focus a desktop gives it).
void f1OpensAndClosesHelp(WindowDriver& window, const QString& shot)
{
    QWidget* main = &window.window();
    QTest::keyClick(main, Qt::Key_F1);
    ASSERT_TRUE(window.settle());
    ASSERT_NE(window.byName(QStringLiteral("_helpDockWidget")), nullptr) << "F1 shows the help pane";
    look(window, shot);
    QTest::keyClick(main, Qt::Key_F1);
    ASSERT_TRUE(window.settle());
    EXPECT_EQ(window.byName(QStringLiteral("_helpDockWidget")), nullptr);
}

// Next through a workflow's steps, a picture of each, until the title is `last` (or `steps` ran).
void walk(WindowDriver& window, const QString& prefix, const QString& last, int steps)
{
    for (int step = 0; step < steps; ++step) {
        SCOPED_TRACE(window.title().toStdString());
        look(window, prefix + QLatin1Char('-') + QString::number(step));
        if (window.title() == last)
            return;
        auto* next = window.byName<QPushButton>(QStringLiteral("_nextButton"));
        if (!next || !next->isEnabled())
            return;
        ASSERT_TRUE(window.click(next));
        ASSERT_TRUE(window.settle());
    }
}

bool writeChart(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;
    QTextStream out(&file);
    out << "CGATS.17\nORIGINATOR \"window test\"\nNUMBER_OF_FIELDS 8\nBEGIN_DATA_FORMAT\n"
        << "SAMPLE_ID SAMPLE_NAME CMYK_C CMYK_M CMYK_Y CMYK_K LAB_L LAB_A LAB_B\n"
        << "END_DATA_FORMAT\nNUMBER_OF_SETS 4\nBEGIN_DATA\n"
        << "1 \"A1\" 0 0 0 0 95 0 -2\n2 \"A2\" 100 0 0 0 55 -37 -50\n3 \"A3\" 0 100 0 0 48 74 -3\n"
        << "4 \"A4\" 0 0 0 100 16 0 0\nEND_DATA\n";
    return true;
}

} // namespace

LUMEROC_WINDOW_TEST_ROOM({
    lumeroc::test::ProgramRoom::Options options;
    options.printer = true;
    return options;
})

TEST(LayoutWindow, TheLandingPageAndItsApplicationInfo)
{
    WindowDriver& window = program();
    window.watchDialogLayout(true);
    ASSERT_TRUE(window.waitForStep(StepLandingsPage));
    // The start logged no error.
    const QStringList errors = lumeroc::test::loggedErrors();
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    look(window, QStringLiteral("landing"));
    // As the program starts (the basic mode), F1 shows the help.
    ASSERT_NO_FATAL_FAILURE(f1OpensAndClosesHelp(window, QStringLiteral("landing-help-basic")));
    ASSERT_TRUE(window.clickName(QStringLiteral("_appInfoButton")));
    look(window, QStringLiteral("landing-info"));
    ASSERT_TRUE(window.clickText(QStringLiteral("Advanced")));
    look(window, QStringLiteral("landing-advanced"));
    {
        // An entry the printer's colour space does not offer (the RGB printer's linearisation) is
        // disabled and its caption still readable on the entry's dark disabled face.
        auto* entry = window.byName<QWidget>(QStringLiteral("btnPrinterLinearization"));
        ASSERT_TRUE(entry && !entry->isEnabled());
        // The contrast of the lightest and the darkest pixel over the entry's face (WCAG's ratio of
        // relative luminances): the caption against the face it is written on.
        const QImage screen = window.screenshot();
        const QRect face = QRect(entry->mapToGlobal(QPoint(0, 0)), entry->size()).adjusted(8, 2, -8, -2);
        double lightest = 0, darkest = 1;
        for (int y = face.top(); y <= face.bottom(); ++y)
            for (int x = face.left(); x <= face.right(); ++x) {
                const double v = qGray(screen.pixel(x, y)) / 255.0;
                const double l = v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
                lightest = std::max(lightest, l);
                darkest = std::min(darkest, l);
            }
        EXPECT_GE((lightest + 0.05) / (darkest + 0.05), 4.5) << "the disabled entry's caption on its face";
    }
    // The workflow selector's buttons keep their height and lie one below the other, however
    // short the screen (the selector scrolls instead).
    QWidget* selector = window.byName(QStringLiteral("advancedWorkflowWidget"));
    ASSERT_NE(selector, nullptr);
    QList<QRect> buttons;
    for (auto* button : selector->findChildren<QPushButton*>())
        if (button->isVisible() && button->objectName().startsWith(QLatin1String("btn")))
            buttons << QRect(button->mapTo(selector, QPoint(0, 0)), button->size());
    ASSERT_GE(buttons.size(), 10);
    for (int i = 0; i < buttons.size(); ++i)
        for (int j = i + 1; j < buttons.size(); ++j)
            EXPECT_FALSE(buttons[i].intersects(buttons[j]))
                << "buttons at y " << buttons[i].y() << " and " << buttons[j].y() << " overlap";
}

TEST(LayoutWindow, TheDisplayRoads)
{
    WindowDriver& window = program();
    window.watchDialogLayout(true);
    ASSERT_NO_FATAL_FAILURE(lumeroc::test::openAdvancedEntry(window, QStringLiteral("btnDisplayProfiling")));
    walk(window, QStringLiteral("display-profiling"), QStringLiteral("Measurement"), 7);
    ASSERT_EQ(window.title(), QStringLiteral("Measurement"));

    ASSERT_NO_FATAL_FAILURE(lumeroc::test::openAdvancedEntry(window, QStringLiteral("btnDisplayQA")));
    // Without a profile of the display QA measures nothing: its measurement step is looked at
    // before calibration.
    walk(window, QStringLiteral("display-qa"), QStringLiteral("Display QA Measurement"), 3);
    ASSERT_EQ(window.title(), QStringLiteral("Display QA Measurement"));

    ASSERT_TRUE(lumeroc::test::toAdvancedList(window));
    ASSERT_TRUE(window.clickName(QStringLiteral("btnDisplayUniformity")));
    look(window, QStringLiteral("uniformity-select"));
    ASSERT_TRUE(window.clickName(QStringLiteral("_nextButton")));
    ASSERT_TRUE(window.settle());
    QPushButton* start = nullptr;
    ASSERT_NO_FATAL_FAILURE(lumeroc::test::calibrate(window, kWaitMs, &start));
    look(window, QStringLiteral("uniformity-calibrated"));
    // Calibrated, the page shows its Start, below the fold of a small screen's page area as it is.
    EXPECT_TRUE(WindowDriver::whollyShown(start));
}

TEST(LayoutWindow, TheScannerRoadAndItsHelp)
{
    WindowDriver& window = program();
    window.watchDialogLayout(true);
    ASSERT_NO_FATAL_FAILURE(lumeroc::test::openAdvancedEntry(window, QStringLiteral("btnScannerProfiling")));
    look(window, QStringLiteral("scanner"));
}

TEST(LayoutWindow, DataCompareWithItsConditionQuestion)
{
    WindowDriver& window = program();
    window.watchDialogLayout(true);
    const QTemporaryDir work(QDir(QStandardPaths::writableLocation(QStandardPaths::TempLocation)).filePath(QStringLiteral("layout-XXXXXX")));
    ASSERT_TRUE(work.isValid());
    const QString chart = QDir(work.path()).filePath(QStringLiteral("press.txt"));
    ASSERT_TRUE(writeChart(chart));
    ASSERT_NO_FATAL_FAILURE(lumeroc::test::openAdvancedEntry(window, QStringLiteral("btnDataAnalysis")));
    for (int set = 0; set < 2; ++set) {
        window.answerNextFileDialog(chart);
        bool asked = false;
        lumeroc::test::answerConditionWithM0(window, &asked, screenName() + QStringLiteral("-measurement-condition"));
        ASSERT_TRUE(window.clickName(QStringLiteral("_loadButton")));
        ASSERT_TRUE(window.settle());
        EXPECT_TRUE(asked) << window.takeMessages().join('\n').toStdString();
        look(window, QStringLiteral("data-set-") + QString::number(set));
        ASSERT_TRUE(window.clickName(QStringLiteral("_nextButton")));
        ASSERT_TRUE(window.settle());
    }
    if (QWidget* compare = window.byName(QStringLiteral("btnCompare")); compare && compare->isEnabled()) {
        ASSERT_TRUE(window.click(compare));
        ASSERT_TRUE(window.settle());
    }
    look(window, QStringLiteral("data-compared"));
}

TEST(LayoutWindow, ThePrinterRoadAndThePrintDialog)
{
    WindowDriver& window = program();
    window.watchDialogLayout(true);
    ASSERT_NO_FATAL_FAILURE(lumeroc::test::openAdvancedEntry(window, QStringLiteral("btnPrinterProfiling")));
    for (int step = 0; step < 4 && !window.byName(QStringLiteral("_btnPrint")); ++step) {
        look(window, QStringLiteral("printer-") + QString::number(step));
        ASSERT_TRUE(window.clickName(QStringLiteral("_nextButton")));
        ASSERT_TRUE(window.settle());
    }
    look(window, QStringLiteral("printer-test-chart"));
    bool seen = false;
    window.answerNextDialog(QStringLiteral("QPrintDialog"), [&](QDialog& dialog) {
        seen = true;
        window.screenshot(screenName() + QStringLiteral("-print-dialog"));
        dialog.reject();
    });
    if (window.byName(QStringLiteral("_btnPrint"))) {
        ASSERT_TRUE(window.clickName(QStringLiteral("_btnPrint")));
        ASSERT_TRUE(window.settle());
        EXPECT_TRUE(seen);
    }
    look(window, QStringLiteral("printer-after-print"));
}

// A desktop without a browser: its opener (xdg-open) is there and finds nothing to open an
// address with, as the real one answers then (code 3); no browser named.
class NoBrowser
{
public:
    NoBrowser() : m_path(qgetenv("PATH"))
    {
        QFile opener(m_empty.filePath(QStringLiteral("xdg-open")));
        EXPECT_TRUE(opener.open(QIODevice::WriteOnly));
        opener.write("#!/bin/sh\necho \"xdg-open: no method available for opening '$1'\" >&2\nexit 3\n");
        opener.close();
        opener.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("PATH", m_empty.path().toLocal8Bit());
        qunsetenv("BROWSER");
        qunsetenv("DEFAULT_BROWSER");
    }
    ~NoBrowser() { qputenv("PATH", m_path); }

private:
    QTemporaryDir m_empty;
    QByteArray m_path;
};

// The next box: its text, and a picture of it named `shot`, then Ok.
void readNextBox(WindowDriver& window, QString* text, const QString& shot)
{
    window.answerNextDialog(QStringLiteral("QMessageBox"), [&window, text, shot](QDialog& dialog) {
        *text = static_cast<QMessageBox&>(dialog).text();
        window.screenshot(screenName() + QLatin1Char('-') + shot);
        dialog.done(QMessageBox::Ok);
    });
}

TEST(LayoutWindow, ALinkNoBrowserOpensSaysSoWithItsAddress)
{
    WindowDriver& window = program();
    window.watchDialogLayout(true);
    ASSERT_TRUE(lumeroc::test::toAdvancedList(window));
    const NoBrowser none;
    QString said;
    readNextBox(window, &said, QStringLiteral("online-link-box"));
    ASSERT_TRUE(window.clickName(QStringLiteral("_onlineInfoBtn")));
    ASSERT_TRUE(WindowDriver::waitFor([&] { return !said.isEmpty(); }, 10000)) << "the box comes when the opener has answered";
    EXPECT_TRUE(said.contains(QStringLiteral("Please open it in a browser yourself"))) << said.toStdString();
    EXPECT_TRUE(said.contains(QStringLiteral("https://"))) << said.toStdString();

    // The training video: a title picked, then the same answer with the video's address.
    window.answerNextDialog(QStringLiteral("ComboPickerDialog"), [&](QDialog& dialog) {
        window.screenshot(screenName() + QStringLiteral("-video-picker"));
        dialog.accept();
    });
    said.clear();
    readNextBox(window, &said, QStringLiteral("video-link-box"));
    ASSERT_TRUE(window.clickName(QStringLiteral("_trainingVideoBtn")));
    ASSERT_TRUE(WindowDriver::waitFor([&] { return !said.isEmpty(); }, 10000));
    EXPECT_TRUE(said.contains(QStringLiteral("You are not connected to the internet."))) << said.toStdString();
    EXPECT_TRUE(said.contains(QStringLiteral("/videos?name="))) << said.toStdString();
    EXPECT_TRUE(window.takeLayoutFaults().isEmpty());

    ASSERT_TRUE(window.clickText(QStringLiteral("Advanced")));
    ASSERT_TRUE(window.settle());
    ASSERT_NO_FATAL_FAILURE(f1OpensAndClosesHelp(window, QStringLiteral("landing-help-advanced")));
}
