// Steps that several window tests take the same way: a measurement step's Calibrate then Start, the
// full-screen pages of a run, and
// a report saved as PDF through its page's Save Report, its first page rendered by poppler's
// pdftoppm. Header only; on the window-test support (WindowDriver).
#pragma once

#include "WindowDriver.h"

#include <QApplication>
#include <QMessageBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QPushButton>
#include <QString>

#include <gtest/gtest.h>

namespace lumeroc::test {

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

// Whether a full-screen page (any window but the main one and its message boxes) is on show.
inline bool fullScreenUp()
{
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->isVisible() && !top->inherits("MainFrame") && !qobject_cast<QMessageBox*>(top))
            return true;
    return false;
}

// Calibrate once the page offers it, then Start once it is enabled (each wait at most waitMs).
inline void calibrateThenStart(WindowDriver& window, int waitMs)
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
    QPushButton* start = nullptr;
    ASSERT_TRUE(WindowDriver::waitFor(
        [&] {
            start = window.byName<QPushButton>(QStringLiteral("btnStartMeasurement"));
            return start && start->isEnabled();
        },
        waitMs))
        << window.takeMessages().join('\n').toStdString();
    ASSERT_TRUE(window.click(start));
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
