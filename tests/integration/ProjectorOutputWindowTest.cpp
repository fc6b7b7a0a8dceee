// A display and a projector side by side, through the window of the program started the real way
// on an X server with two outputs (the display on the primary one, the lab's projector on the
// second). The display is profiled first; then Projector Profiling, the projector chosen on its
// Display Settings step (the window goes to the projector's screen), the instrument held in the
// projected picture with the lab's command, the run, Create. Judged from outside the program: the
// root window's profile atoms (xprop), which by the X convention hold the first output's profile
// in _ICC_PROFILE and the second's in _ICC_PROFILE_1, and each output's video LUT in the lab's LUT
// store against its own profile's vcgt. The projector's profile lands on its own output, the
// display keeps its profile and LUT.
#include "LabCommand.h"
#include "ProgramOutput.h"
#include "RootAtom.h"
#include "VcgtProfile.h"
#include "WindowSteps.h"
#include "WindowTest.h"
#include "WorkflowTypes.h"

#include "MainFrame.h"
#include "ScreenReader.h"
#include "VideoLutStore.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QSet>
#include <QStandardPaths>
#include <QWindow>

#include <gtest/gtest.h>

#include <array>
#include <iostream>

using lumeroc::test::fileBytes;
using lumeroc::test::program;
using lumeroc::test::room;
using lumeroc::test::WindowDriver;

namespace {

constexpr int kWaitMs = 60000;
constexpr int kRunMs = 600000;

// The profiles in the user's ICC folder, where a profile is saved by default.
QSet<QString> savedProfiles()
{
    const QDir icc(QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)).filePath(QStringLiteral("icc")));
    QSet<QString> found;
    for (const QFileInfo& file : icc.entryInfoList({QStringLiteral("*.icc"), QStringLiteral("*.icm")}, QDir::Files))
        found.insert(file.absoluteFilePath());
    return found;
}

// The video LUT of an output as the lab's LUT store keeps it, one table per channel; false when
// the store holds none for it.
bool storedLut(const QString& output, std::array<std::vector<std::uint16_t>, 3>& tables)
{
    virtuallab::ScreenReader reader;
    QString error;
    std::vector<std::uint16_t> luts;
    if (!os::VideoLutStore::read(reader.displayName(&error), output, luts, &error)
        || luts.size() != std::size_t(os::VideoLutStore::kEntries))
        return false;
    for (std::size_t c = 0; c < 3; ++c)
        tables[c].assign(luts.begin() + std::ptrdiff_t(c * 256), luts.begin() + std::ptrdiff_t(c * 256 + 256));
    return true;
}

// The outputs of the X server: the display's (primary) first, the projector's second.
void outputs(QScreen** display, QScreen** projector)
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    *display = QGuiApplication::primaryScreen();
    *projector = nullptr;
    for (QScreen* screen : screens)
        if (screen != *display)
            *projector = screen;
}

// The profile file that installs the output's profile, and the output's LUT, are those of `path`.
void expectOnOutput(const QString& atom, const QString& output, const QString& path)
{
    EXPECT_EQ(lumeroc::test::rootAtomBytes(atom), fileBytes(path)) << "xprop -root " << atom.toStdString() << " holds "
                                               << QFileInfo(path).fileName().toStdString();
    std::array<std::vector<std::uint16_t>, 3> luts;
    ASSERT_TRUE(storedLut(output, luts)) << "no LUT stored for " << output.toStdString();
    EXPECT_EQ(lumeroc::test::vcgtDifferences(path, luts), 0)
        << output.toStdString() << "'s LUT is the vcgt of " << QFileInfo(path).fileName().toStdString();
}

} // namespace

TEST(ProjectorOutputWindow, TheProjectorsProfileGoesToItsOutputAndTheDisplayKeepsItsOwn)
{
    WindowDriver& window = program();
    QScreen* displayScreen = nullptr;
    QScreen* projectorScreen = nullptr;
    outputs(&displayScreen, &projectorScreen);
    ASSERT_NE(projectorScreen, nullptr) << "the X server has a second output (x-session's two-output layout)";

    // The display, profiled as a new user does it.
    const QSet<QString> before = savedProfiles();
    ASSERT_NO_FATAL_FAILURE(lumeroc::test::profileLabDisplay(window, QStringLiteral("projector-output-display"), kWaitMs, kRunMs));
    const QSet<QString> afterDisplay = savedProfiles();
    ASSERT_EQ(afterDisplay.size(), before.size() + 1) << "the display's profile saved in the ICC folder";
    const QString displayProfile = *(afterDisplay - before).begin();
    ASSERT_NO_FATAL_FAILURE(expectOnOutput(QStringLiteral("_ICC_PROFILE"), displayScreen->name(), displayProfile));

    // Projector Profiling from the landing page; on Display Settings the projector's display.
    ASSERT_NO_FATAL_FAILURE(lumeroc::test::openAdvancedEntry(window, QStringLiteral("btnProjectorProfiling")));
    auto* projectorButton = window.byName<QPushButton>(QStringLiteral("Lab Projector"));
    ASSERT_NE(projectorButton, nullptr) << "the display list names the projector (" << window.title().toStdString() << ")";
    window.screenshot(QStringLiteral("projector-output-displays"));
    ASSERT_TRUE(window.click(projectorButton));
    ASSERT_TRUE(window.settle());
    ASSERT_TRUE(WindowDriver::waitFor([&] { return window.window().windowHandle()->screen() == projectorScreen; }, kWaitMs))
        << "the window goes to the projector's screen";
    window.screenshot(QStringLiteral("projector-output-chosen"));

    // The person at the lab points the instrument at the projected picture.
    ASSERT_TRUE(lumeroc::test::labCommand(room().labPath(), {QStringLiteral("hold"), QStringLiteral("SP2-1001"),
                                                             QStringLiteral("--projector")}));
    for (int step = 0; step < 6 && window.title() != QLatin1String("Measurement"); ++step) {
        ASSERT_TRUE(window.clickName(QStringLiteral("_nextButton")));
        ASSERT_TRUE(window.settle());
    }
    ASSERT_EQ(QStringLiteral("Measurement"), window.title());
    const lumeroc::test::ScopedOverride<DisplayPacing> pacing(&DisplayPacing::exchange,
                                                              lumeroc::test::patchesPacedByTheScreen());
    ASSERT_NO_FATAL_FAILURE(lumeroc::test::calibrateThenStart(window, kWaitMs));
    // Every window the run shows, by class, with the screen that holds its middle.
    QSet<QString> pageScreens, elsewhere;
    const bool ended = lumeroc::test::answerFullScreenRun(kRunMs, [&] {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (!top->isVisible() || top->inherits("MainFrame"))
                continue;
            const QScreen* on = QGuiApplication::screenAt(top->geometry().center());
            pageScreens.insert(on ? on->name() : QStringLiteral("none"));
            if (on != projectorScreen)
                elsewhere.insert(QString::fromLatin1(top->metaObject()->className()) + QLatin1Char(' ')
                                 + QString::number(top->geometry().x()) + QLatin1Char(',')
                                 + QString::number(top->geometry().y()) + QLatin1Char(' ')
                                 + QString::number(top->width()) + QLatin1Char('x') + QString::number(top->height()));
        }
    });
    ASSERT_TRUE(ended) << window.takeMessages().join('\n').toStdString();
    ASSERT_TRUE(window.settle());
    window.screenshot(QStringLiteral("projector-output-measured"));
    EXPECT_EQ(pageScreens, QSet<QString>{projectorScreen->name()})
        << "the run's windows showed on the projector; elsewhere: " << QStringList(elsewhere.values()).join(QStringLiteral("; ")).toStdString();
    ASSERT_NO_FATAL_FAILURE(lumeroc::test::createDisplayProfile(window, QStringLiteral("projector-output-profile"), kWaitMs, kRunMs));
    const QSet<QString> afterProjector = savedProfiles();
    ASSERT_EQ(afterProjector.size(), afterDisplay.size() + 1) << "the projector's profile saved beside the display's";
    const QString projectorProfile = *(afterProjector - afterDisplay).begin();
    ASSERT_NE(fileBytes(projectorProfile), fileBytes(displayProfile));

    // Each output holds its own profile and LUT.
    ASSERT_NO_FATAL_FAILURE(expectOnOutput(QStringLiteral("_ICC_PROFILE_1"), projectorScreen->name(), projectorProfile));
    ASSERT_NO_FATAL_FAILURE(expectOnOutput(QStringLiteral("_ICC_PROFILE"), displayScreen->name(), displayProfile));
    // The two LUTs tell the runs apart (else a LUT on the wrong output would go unseen).
    std::array<std::vector<std::uint16_t>, 3> displayLut, projectorLut;
    ASSERT_TRUE(storedLut(displayScreen->name(), displayLut) && storedLut(projectorScreen->name(), projectorLut));
    EXPECT_NE(displayLut, projectorLut);
    std::cout << "display " << QFileInfo(displayProfile).fileName().toStdString() << " on " << displayScreen->name().toStdString()
              << ", projector " << QFileInfo(projectorProfile).fileName().toStdString() << " on "
              << projectorScreen->name().toStdString() << "\n";
    const QStringList errors = lumeroc::test::loggedErrors();
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}
