// A test build of the program (never shipped): the real start-up with what a test needs to see.
//   --quit-when-shown   prints "shown" once the main window is up and ends the event loop
//   --stay              prints "shown" and keeps running (a second start's target)
//   --no-sse2           answers the processor check with false; any box is closed and printed
//   --throwing-page     a page builder of the main window throws; any box is closed and printed
//   --walk-display      once shown, clicks Display Profiling, Next and Back twice through the
//                       window's own buttons and prints the step after each click
#include "Exception.h"
#include "LumerocStartup.h"

#include "DemoWorkflowButton.h"
#include "MainFrame.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QMessageBox>
#include <QTimer>

#include <cstdio>
#include <cstring>

namespace {
bool hasArgument(int argc, char** argv, const char* name)
{
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], name) == 0)
            return true;
    return false;
}

// Closes every modal box as soon as it is up and prints its text.
void closeAndPrintBoxes()
{
    auto* closer = new QTimer(qApp);
    QObject::connect(closer, &QTimer::timeout, [] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            std::printf("box: %s\n", box->text().toUtf8().constData());
            std::fflush(stdout);
            box->done(QMessageBox::Ok);
        }
    });
    closer->start(10);
}

bool noSse2()
{
    closeAndPrintBoxes();
    return false;
}
} // namespace

int main(int argc, char** argv)
{
    StartupOptions options;
    if (hasArgument(argc, argv, "--no-sse2"))
        options.processorCheck = &noSse2;
    if (hasArgument(argc, argv, "--throwing-page")) {
        options.mainFrame.extraPages = [](MainFrame&) {
            closeAndPrintBoxes();
            throw Exception(QStringLiteral("A page could not be built."));
        };
    }
    const bool quit = hasArgument(argc, argv, "--quit-when-shown");
    const bool walk = hasArgument(argc, argv, "--walk-display");
    options.onShown = [quit, walk](MainFrame& frame) {
        std::printf("shown\n");
        std::fflush(stdout);
        if (walk) {
            closeAndPrintBoxes();
            const Ui::MainFrameForm& f = frame.form();
            for (QPushButton* button : {static_cast<QPushButton*>(f.btnDisplayProfiling), f._nextButton, f._backButton, f._backButton}) {
                QTest::mouseClick(button, Qt::LeftButton);
                std::printf("step %d title %s\n", int(frame.currentStep()), qPrintable(f._titleLabel->text()));
                std::fflush(stdout);
            }
        }
        if (quit)
            QTimer::singleShot(0, qApp, &QApplication::quit);
    };
    return runLumeroc(argc, argv, options);
}
