// What the scanner window tests share: the lab's capture command run as the person at the lab runs
// it, and the first step of the scanner workflow through the window (Home, the advanced list,
// Scanner, the target type chosen, the image loaded through the file dialog). Header only; on the
// window-test support.
#pragma once

#include "WindowDriver.h"
#include "WindowSteps.h"
#include "WorkflowTypes.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QStringList>

#include <gtest/gtest.h>

namespace scannerroad {

// lumeroc-labcapture on the lab file `lab`; false (and a failure) when it fails.
inline bool labCapture(const QString& lab, const QStringList& arguments)
{
    QProcess process;
    process.start(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("lumeroc-labcapture")),
                  QStringList{QStringLiteral("--lab"), lab} + arguments);
    const bool ran = process.waitForFinished(120000) && process.exitStatus() == QProcess::NormalExit
                     && process.exitCode() == 0;
    if (!ran)
        ADD_FAILURE() << "lumeroc-labcapture " << arguments.join(QLatin1Char(' ')).toStdString() << ": "
                      << QString::fromLocal8Bit(process.readAllStandardError()).toStdString();
    return ran;
}

// Home, the advanced list, Scanner's Basic Profiling (steps Load Target, Reference and ICC
// Profile); the Target Type chosen (its help closed the first time it comes up) and the image
// loaded through the dialog of "Load Image...".
inline void loadTarget(lumeroc::test::WindowDriver& window, const QString& typeName, const QString& image)
{
    using lumeroc::test::WindowDriver;
    ASSERT_TRUE(lumeroc::test::toAdvancedList(window));
    EXPECT_EQ(WindowDriver::visibleText(window.byName(QStringLiteral("btnScannerProfiling"))), QStringLiteral("Basic Profiling"));
    ASSERT_TRUE(window.clickName(QStringLiteral("btnScannerProfiling")));
    ASSERT_TRUE(window.settle());
    ASSERT_TRUE(window.waitForStep(StepScannerLoadTarget));
    EXPECT_EQ(lumeroc::test::stepNames(window),
              (QStringList{QStringLiteral("Load Target"), QStringLiteral("Reference"), QStringLiteral("ICC Profile")}));
    auto* types = window.byName<QComboBox>(QStringLiteral("cbTargetType"));
    ASSERT_NE(types, nullptr) << "the load target page, at step " << window.currentStep();
    if (types->currentText() != typeName) {
        ASSERT_TRUE(window.choose(types, typeName));
    }
    ASSERT_TRUE(window.settle());
    if (QWidget* close = window.byName(QStringLiteral("_closeButton"))) {
        ASSERT_TRUE(window.click(close));
        ASSERT_TRUE(WindowDriver::waitFor([close] { return !close->isVisible(); }, 10000)) << "the help stays";
    }
    window.answerNextFileDialog(image);
    QWidget* button = window.byName(QStringLiteral("btnLoadImage1"));
    if (!button)
        button = window.byName(QStringLiteral("btnLoadImage2"));
    EXPECT_EQ(WindowDriver::visibleText(button), QStringLiteral("Load Image..."));
    ASSERT_TRUE(window.click(button));
    ASSERT_TRUE(window.settle());
}

} // namespace scannerroad
