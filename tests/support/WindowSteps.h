// Steps that several window tests take the same way: Home and the landing page's Advanced list and
// its entries, the step bar's step names, the print dialog's printer list and Print button, a
// file's row in the asset tree, a measurement step's Calibrate then Start, the full-screen pages of
// a run, the lab display profiled through Display Profiling, and a report saved as PDF through its
// page's Save Report, its first page rendered by poppler's pdftoppm; the pacing of a run's painted
// patches by what the lab's screen shows. Header only; on the window-test support (WindowDriver).
#pragma once

#include "FullScreenUp.h"
#include "Logger.h"
#include "ScopedOverride.h"
#include "ScreenReader.h"
#include "UnpausedPacing.h"
#include "WindowDriver.h"
#include "WorkflowTypes.h"

#include <QAbstractButton>
#include <QApplication>
#include <QBoxLayout>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QString>
#include <QTest>
#include <QTreeView>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

namespace lumeroc::test {

// The print dialog's list of printers: the visible combo box that offers `queue`; null when none does.
inline QComboBox* printDialogPrinters(QDialog& dialog, const QString& queue)
{
    for (QComboBox* combo : dialog.findChildren<QComboBox*>())
        if (combo->isVisible() && combo->findText(queue) >= 0)
            return combo;
    return nullptr;
}

// The print dialog's Print button; null when it shows none.
inline QPushButton* printDialogPrintButton(QDialog& dialog)
{
    for (QPushButton* button : dialog.findChildren<QPushButton*>())
        if (button->isVisible() && WindowDriver::visibleText(button) == QLatin1String("Print"))
            return button;
    return nullptr;
}

// Home unless the landing page is on show, until it is; false where a click or the wait fails.
inline bool toLandingPage(WindowDriver& window)
{
    if (window.currentStep() != StepLandingsPage && (!window.clickName(QStringLiteral("barHome")) || !window.settle()))
        return false;
    return window.waitForStep(StepLandingsPage);
}

// The landing page as toLandingPage, then its Advanced list; false where a step fails.
inline bool toAdvancedList(WindowDriver& window)
{
    return toLandingPage(window) && window.clickText(QStringLiteral("Advanced")) && window.settle();
}

// The entry of the landing page's Advanced list whose object name is `button` (through Home unless
// the landing page is on show), until the window has settled.
inline void openAdvancedEntry(WindowDriver& window, const QString& button)
{
    ASSERT_TRUE(toAdvancedList(window)) << "at step " << window.currentStep();
    ASSERT_TRUE(window.clickName(button)) << button.toStdString();
    ASSERT_TRUE(window.settle());
}

// As openAdvancedEntry, the list's printer colour space (`colorSpace`, "CMYK Printer" or "RGB
// Printer") chosen first.
inline void openPrinterEntry(WindowDriver& window, const QString& colorSpace, const QString& button)
{
    ASSERT_TRUE(toAdvancedList(window)) << "at step " << window.currentStep();
    ASSERT_TRUE(window.choose(window.byName<QComboBox>(QStringLiteral("cbColorSpace")), colorSpace));
    ASSERT_TRUE(window.settle());
    ASSERT_TRUE(window.clickName(button)) << button.toStdString();
    ASSERT_TRUE(window.settle());
}

// The names of the current workflow's steps as the step bar shows them, left to right: the
// caption under each step button the bar shows (the label below it in its grid, or after it in its
// box).
inline QStringList stepNames(const WindowDriver& window)
{
    QStringList names;
    QWidget* bar = window.byName(QStringLiteral("_workflowFrame"));
    if (!bar)
        return names;
    std::vector<std::pair<int, QString>> placed;
    for (QAbstractButton* button : bar->findChildren<QAbstractButton*>()) {
        if (!button->inherits("WorkflowButton") || !button->isVisible())
            continue;
        QLabel* caption = nullptr;
        for (QLayout* layout : button->parentWidget()->findChildren<QLayout*>()) {
            if (auto* grid = qobject_cast<QGridLayout*>(layout)) {
                const int index = grid->indexOf(button);
                int row = 0, column = 0, rows = 0, columns = 0;
                if (index >= 0)
                    grid->getItemPosition(index, &row, &column, &rows, &columns);
                for (int r = row + 1; index >= 0 && r < grid->rowCount() && !caption; ++r)
                    if (QLayoutItem* item = grid->itemAtPosition(r, column))
                        caption = qobject_cast<QLabel*>(item->widget());
            } else if (auto* box = qobject_cast<QBoxLayout*>(layout)) {
                const int index = box->indexOf(button);
                if (index >= 0 && index + 1 < box->count())
                    caption = qobject_cast<QLabel*>(box->itemAt(index + 1)->widget());
            }
            if (caption)
                break;
        }
        if (caption && caption->isVisible())
            placed.emplace_back(button->mapTo(bar, QPoint(0, 0)).x(), WindowDriver::visibleText(caption).simplified());
    }
    std::stable_sort(placed.begin(), placed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& name : placed)
        names << name.second;
    return names;
}

// The row of the tree whose text is `text` (at any depth), once the tree lists it; an invalid index
// when it did not within waitMs.
inline QModelIndex listedRow(const QTreeView& tree, const QString& text, int waitMs)
{
    QModelIndex row;
    WindowDriver::waitFor(
        [&] {
            const QModelIndexList hits = tree.model()->match(tree.model()->index(0, 0), Qt::DisplayRole, text, 1,
                                                             Qt::MatchExactly | Qt::MatchRecursive);
            row = hits.isEmpty() ? QModelIndex() : hits.first();
            return row.isValid();
        },
        waitMs);
    return row;
}

// The row's group opened and the row scrolled into view.
inline void showRow(QTreeView& tree, const QModelIndex& row)
{
    tree.expand(row.parent());
    tree.scrollTo(row);
}

// The row shown, made current and pressed: what a press on the row leaves (its load actions then
// act on that file).
inline void pressRow(QTreeView& tree, const QModelIndex& row)
{
    showRow(tree, row);
    tree.setCurrentIndex(row);
    emit tree.pressed(row);
}

// The Next of a full-screen page (a window of its own) that waits for it.
inline QPushButton* fullScreenNext()
{
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->isVisible() && !top->inherits("MainFrame"))
            for (QPushButton* next : top->findChildren<QPushButton*>())
                if (next->isVisible() && next->isEnabled() && WindowDriver::visibleText(next) == QLatin1String("Next"))
                    return next;
    return nullptr;
}


// Whether the X server shows, at the middle of the full-screen page that painted `colour`, what
// the page draws there now, read from the server as the lab's instruments read it. The page is the
// window covering a screen that draws the colour at its middle; where none does (a pattern drawn
// over the patch), any window covering a screen that shows what it draws.
inline bool fullScreenShowsItsPage(virtuallab::ScreenReader& reader, const QColor& colour)
{
    const auto near = [](const QColor& a, int r, int g, int b) {
        return std::abs(a.red() - r) <= 1 && std::abs(a.green() - g) <= 1 && std::abs(a.blue() - b) <= 1;
    };
    bool anyDrawsTheColour = false, anyShowsItsDrawing = false;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (!top->isVisible() || top->inherits("MainFrame") || qobject_cast<QMessageBox*>(top) || !top->screen()
            || top->geometry() != top->screen()->geometry())
            continue;
        const QPoint middle(top->width() / 2, top->height() / 2);
        const QImage drawn = top->grab(QRect(middle, QSize(1, 1))).toImage();
        std::vector<virtuallab::ScreenReader::Rgb> pixels;
        QString error;
        if (drawn.isNull() || !reader.readPixels(top->mapToGlobal(middle), 1, pixels, &error) || pixels.size() != 1)
            continue;
        const QColor page = drawn.pixelColor(0, 0);
        const bool shown = near(page, pixels[0][0], pixels[0][1], pixels[0][2]);
        if (near(page, colour.red(), colour.green(), colour.blue())) {
            if (shown)
                return true;
            anyDrawsTheColour = true;
        }
        anyShowsItsDrawing = anyShowsItsDrawing || shown;
    }
    return !anyDrawsTheColour && anyShowsItsDrawing;
}

// The pacing of a run's full-screen pages for a test (ScopedOverride<DisplayPacing> with
// DisplayPacing::exchange): the program's fixed pauses, which give a real panel time to settle and
// an instrument time to start, give way to a wait after each painted patch until the X server shows
// what the page draws (fullScreenShowsItsPage), since the lab's screen has settled once it does.
// A page that has drawn and flushed its patch is on the screen at once; one that has not been drawn
// yet (a window just shown, whose first paint follows the server's expose) is given the event loop
// until it is. A page not shown within limitMs fails the test.
inline DisplayPacing patchesPacedByTheScreen(int limitMs = 30000)
{
    auto reader = std::make_shared<virtuallab::ScreenReader>();
    return unpausedPacing([reader, limitMs](const QColor& colour) {
        if (!fullScreenShowsItsPage(*reader, colour)
            && !WindowDriver::waitFor([&] { return fullScreenShowsItsPage(*reader, colour); }, limitMs))
            ADD_FAILURE() << "the screen does not show the page that painted " << colour.name().toStdString();
    });
}

// The full-screen pages of a run answered with their Next until the run has given the window back
// (no full-screen page and no box left, after one was seen); `look` runs on every pass before.
// False when that took longer than limitMs.
inline bool answerFullScreenRun(int limitMs, const std::function<void()>& look = {})
{
    bool seen = false;
    return WindowDriver::waitFor(
        [&] {
            if (look)
                look();
            if (QPushButton* next = fullScreenNext())
                next->click();
            seen = seen || fullScreenUp();
            return seen && !fullScreenUp() && QApplication::activeModalWidget() == nullptr;
        },
        limitMs);
}

// The folding sections of a page opened, where the user (or the start) left them folded: each
// section's button, by its object name, clicked unless it is checked already.
inline void openSections(WindowDriver& window, std::initializer_list<const char*> sections)
{
    for (const char* section : sections) {
        auto* button = window.byName<QPushButton>(QLatin1String(section));
        ASSERT_NE(button, nullptr) << section;
        if (!button->isChecked()) {
            ASSERT_TRUE(window.click(button));
        }
    }
}

// The ERROR lines of every log the program has written in this run (its log folder), each with the
// log's name in front.
inline QStringList loggedErrors()
{
    QStringList errors;
    for (const QFileInfo& log : QDir(Logger::folder()).entryInfoList({QStringLiteral("*.txt")}, QDir::Files)) {
        QFile file(log.filePath());
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            continue;
        for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n')))
            if (line.contains(QLatin1String("ERROR")))
                errors << log.fileName() + QStringLiteral(": ") + line;
    }
    return errors;
}

// Calibrate once the page offers it; then waits until Start is enabled, which goes to `start`
// (each wait at most waitMs).
inline void calibrate(WindowDriver& window, int waitMs, QPushButton** start)
{
    QPushButton* calibrate = nullptr;
    ASSERT_TRUE(WindowDriver::waitFor(
        [&] {
            calibrate = qobject_cast<QPushButton*>(window.byText(QStringLiteral("Calibrate")));
            return calibrate && calibrate->isEnabled();
        },
        waitMs))
        << window.takeMessages().join('\n').toStdString();
    ASSERT_TRUE(window.click(calibrate));
    ASSERT_TRUE(WindowDriver::waitFor(
        [&] {
            *start = window.byName<QPushButton>(QStringLiteral("btnStartMeasurement"));
            return *start && (*start)->isEnabled();
        },
        waitMs))
        << window.takeMessages().join('\n').toStdString();
}

// Calibrate once the page offers it, then Start once it is enabled (each wait at most waitMs).
inline void calibrateThenStart(WindowDriver& window, int waitMs)
{
    QPushButton* start = nullptr;
    ASSERT_NO_FATAL_FAILURE(calibrate(window, waitMs, &start));
    ASSERT_TRUE(window.click(start));
}

// On a measurement step: Calibrate, Start, the full-screen pages answered with their Next until
// the run gives the window back (each wait for the page at most waitMs, the run at most runMs),
// its patches paced by the screen (patchesPacedByTheScreen). `shot` names the picture of the
// measured page.
inline void calibrateAndRun(WindowDriver& window, const QString& shot, int waitMs, int runMs)
{
    const ScopedOverride<DisplayPacing> pacing(&DisplayPacing::exchange, patchesPacedByTheScreen());
    ASSERT_NO_FATAL_FAILURE(calibrateThenStart(window, waitMs));
    ASSERT_TRUE(answerFullScreenRun(runMs)) << window.takeMessages().join('\n').toStdString();
    ASSERT_TRUE(window.settle());
    window.screenshot(shot);
}

// After a display run: Next to the profile step, Create (the overwrite question answered Yes), until
// the build has ended and the window is back; `shot` names its picture.
inline void createDisplayProfile(WindowDriver& window, const QString& shot, int waitMs, int runMs)
{
    ASSERT_TRUE(window.clickName(QStringLiteral("_nextButton")));
    ASSERT_TRUE(window.settle());
    auto* create = window.byName<QPushButton>(QStringLiteral("createProfileButton"));
    ASSERT_NE(create, nullptr) << window.title().toStdString();
    ASSERT_TRUE(WindowDriver::waitFor([&] { return create->isEnabled(); }, waitMs));
    window.setMessageAnswers({QMessageBox::Yes, QMessageBox::Ok});
    ASSERT_TRUE(window.click(create));
    ASSERT_TRUE(WindowDriver::waitFor([&] { return create->isVisible() && create->isEnabled() && !fullScreenUp(); }, runMs));
    ASSERT_TRUE(window.settle());
    window.screenshot(shot);
}

// The combo box's item that reads `text` chosen as a user chooses it from the keyboard: the box
// given the focus as the Tab key gives it, then the arrow keys until it shows the item. Where an
// instrument is in use: under xvfb, with no window manager, an opened list leaves the program
// looking as if another application were in front once it closes, and the instrument panels let
// go of the instrument.
inline void chooseWithKeys(QComboBox* combo, const QString& text)
{
    ASSERT_NE(combo, nullptr);
    ASSERT_TRUE(combo->isVisible() && combo->isEnabled()) << combo->objectName().toStdString() << " offered";
    const int wanted = combo->findText(text);
    ASSERT_GE(wanted, 0) << combo->objectName().toStdString() << " offers " << text.toStdString();
    combo->setFocus(Qt::TabFocusReason);
    while (combo->currentIndex() != wanted) {
        const int before = combo->currentIndex();
        QTest::keyClick(combo, before > wanted ? Qt::Key_Up : Qt::Key_Down);
        ASSERT_NE(before, combo->currentIndex()) << "the arrow keys move " << combo->objectName().toStdString();
    }
}

// The lab display profiled as a new user does it, from the landing page: Advanced, Display
// Profiling, Next through its steps to Measurement, Calibrate, Start, the full-screen pages, then
// Next and Create on the profile step with its questions answered Yes and OK. `shot` prefixes the
// pictures; a `version` ("Version 2") is chosen on the Profile Settings step on the way.
inline void profileLabDisplay(WindowDriver& window, const QString& shot, int waitMs, int runMs,
                              const QString& version = QString())
{
    ASSERT_TRUE(window.waitForStep(StepLandingsPage));
    ASSERT_NO_FATAL_FAILURE(openAdvancedEntry(window, QStringLiteral("btnDisplayProfiling")));
    EXPECT_EQ(stepNames(window), (QStringList{QStringLiteral("Display Settings"), QStringLiteral("Profile Settings"),
                                              QStringLiteral("Patch set"), QStringLiteral("Measurement"),
                                              QStringLiteral("ICC Profile")}));
    bool versionChosen = version.isEmpty();
    for (int step = 0; step < 6 && window.title() != QLatin1String("Measurement"); ++step) {
        auto* versions = window.byName<QComboBox>(QStringLiteral("versionComboBox"));
        if (!versionChosen && versions && versions->isVisible()) {
            ASSERT_NO_FATAL_FAILURE(chooseWithKeys(versions, version));
            versionChosen = true;
        }
        ASSERT_TRUE(window.clickName(QStringLiteral("_nextButton")));
        ASSERT_TRUE(window.settle());
    }
    ASSERT_EQ(QStringLiteral("Measurement"), window.title());
    ASSERT_TRUE(versionChosen) << "no Profile Settings step on the way";
    ASSERT_NO_FATAL_FAILURE(calibrateAndRun(window, shot + QStringLiteral("-profiling-measured"), waitMs, runMs));
    ASSERT_NO_FATAL_FAILURE(createDisplayProfile(window, shot + QStringLiteral("-profile"), waitMs, runMs));
}

// The next measurement-condition question (a measurement file that names no condition) answered
// M0 and OK; `asked` tells whether it came and was answered. `shot` names its picture, if any.
inline void answerConditionWithM0(WindowDriver& window, bool* asked, const QString& shot = QString())
{
    *asked = false;
    window.answerNextDialog(QStringLiteral("SelectMeasurementConditionDialog"), [&window, asked, shot](QDialog& dialog) {
        if (!shot.isEmpty())
            window.screenshot(shot);
        auto* m0 = dialog.findChild<QRadioButton*>(QStringLiteral("_M0Button"));
        auto* buttons = dialog.findChild<QDialogButtonBox*>(QStringLiteral("_buttonBox"));
        *asked = m0 && buttons && window.click(m0) && window.click(buttons->button(QDialogButtonBox::Ok));
        if (!*asked)
            dialog.reject();
    });
}

// Save Report with the file dialog answered "report" as PDF; the file must be a PDF, and its first
// page as pdftoppm renders it goes to `page`.
inline void saveReportAsPdf(WindowDriver& window, const QString& report, QImage* page, int waitMs)
{
    window.answerNextFileDialog(report, QStringLiteral("PDF (*.pdf)"));
    ASSERT_TRUE(window.clickName(QStringLiteral("btnSaveReport")));
    ASSERT_TRUE(window.settle());
    ASSERT_TRUE(WindowDriver::waitFor([&] { return QFileInfo(report).size() > 0; }, waitMs))
        << window.takeMessages().join('\n').toStdString();
    QFile pdf(report);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.read(5) == "%PDF-") << "a PDF, as the name says";
    pdf.close();
    const QString prefix = QFileInfo(report).absolutePath() + QLatin1Char('/') + QFileInfo(report).completeBaseName() + QStringLiteral("-page");
    QProcess render;
    render.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("60"), QStringLiteral("-png"),
                                              QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                              QStringLiteral("1"), report, prefix});
    ASSERT_TRUE(render.waitForFinished(60000) && render.exitCode() == 0) << render.readAllStandardError().toStdString();
    const QStringList pages = QFileInfo(report).dir().entryList(
        {QFileInfo(prefix).fileName() + QStringLiteral("*.png")}, QDir::Files);
    ASSERT_FALSE(pages.isEmpty());
    *page = QImage(QFileInfo(report).dir().filePath(pages.first()));
    ASSERT_FALSE(page->isNull());
}

} // namespace lumeroc::test
