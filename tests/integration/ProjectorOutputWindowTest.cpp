// A display and a projector side by side, through the window of the program started the real way
// on an X server with two outputs (the display on the primary one, the lab's projector on the
// second). The display is profiled first; then Projector Profiling, the projector chosen on its
// Projector Settings step (the window goes to the projector's screen), the instrument held in the
// projected picture with the lab's command, the run, Create. Judged from outside the program: the
// root window's profile atoms (xprop), which by the X convention hold the first output's profile
// in _ICC_PROFILE and the second's in _ICC_PROFILE_1, and each output's video LUT in the lab's LUT
// store and in the graphics card's gamma ramp (XRandR) against its own profile's vcgt. The projector's profile lands on its own output, the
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
#include "InstrumentControl.h"
#include "VideoLutStore.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSet>
#include <QStandardPaths>
#include <QWindow>

#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>
#include <lcms2.h>

#include <algorithm>
#include <array>
#include <cmath>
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

// The gamma ramp the graphics card has for an output (its CRTC's, read with XRandR), resampled
// to 256 entries a channel; false when the output has no CRTC or no ramp.
bool crtcLut(const QString& output, std::array<std::vector<std::uint16_t>, 3>& tables)
{
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return false;
    bool found = false;
    if (XRRScreenResources* resources = XRRGetScreenResourcesCurrent(display, DefaultRootWindow(display))) {
        for (int i = 0; i < resources->noutput && !found; ++i) {
            XRROutputInfo* info = XRRGetOutputInfo(display, resources, resources->outputs[i]);
            if (!info)
                continue;
            if (info->crtc && QString::fromLatin1(info->name, info->nameLen) == output)
                if (XRRCrtcGamma* gamma = XRRGetCrtcGamma(display, info->crtc)) {
                    const int size = gamma->size;
                    const unsigned short* channels[3] = {gamma->red, gamma->green, gamma->blue};
                    for (std::size_t c = 0; c < 3 && size >= 2; ++c) {
                        tables[c].resize(256);
                        for (int k = 0; k < 256; ++k)
                            tables[c][std::size_t(k)] = channels[c][std::size_t(std::lround(k * (size - 1) / 255.0))];
                    }
                    found = size >= 2;
                    XRRFreeGamma(gamma);
                }
            XRRFreeOutputInfo(info);
        }
        XRRFreeScreenResources(resources);
    }
    XCloseDisplay(display);
    return found;
}

// The largest difference between the tables and the profile's vcgt, in 16-bit codes; -1 when the
// profile has none.
int vcgtDistance(const QString& path, const std::array<std::vector<std::uint16_t>, 3>& tables)
{
    cmsHPROFILE icc = cmsOpenProfileFromFile(QFile::encodeName(path).constData(), "r");
    if (!icc)
        return -1;
    auto** curves = static_cast<cmsToneCurve**>(cmsReadTag(icc, cmsSigVcgtTag));
    int farthest = curves ? 0 : -1;
    for (std::size_t c = 0; c < 3 && farthest >= 0; ++c)
        for (int i = 0; i < 256; ++i)
            farthest = std::max(farthest, std::abs(int(cmsEvalToneCurve16(curves[c], cmsUInt16Number(i * 257)))
                                                   - int(tables[c][std::size_t(i)])));
    cmsCloseProfile(icc);
    return farthest;
}

// The profile's vcgt as an ArgyllCMS calibration file (CGATS "CAL", 256 steps, 0 to 1).
bool writeVcgtAsCal(const QString& profile, const QString& cal)
{
    cmsHPROFILE icc = cmsOpenProfileFromFile(QFile::encodeName(profile).constData(), "r");
    if (!icc)
        return false;
    auto** curves = static_cast<cmsToneCurve**>(cmsReadTag(icc, cmsSigVcgtTag));
    QString text = QStringLiteral("CAL\n\nDESCRIPTOR \"vcgt\"\nORIGINATOR \"test\"\nDEVICE_CLASS \"DISPLAY\"\n"
                                  "COLOR_REP \"RGB\"\n\nNUMBER_OF_FIELDS 4\nBEGIN_DATA_FORMAT\n"
                                  "RGB_I RGB_R RGB_G RGB_B\nEND_DATA_FORMAT\n\nNUMBER_OF_SETS 256\nBEGIN_DATA\n");
    for (int i = 0; curves && i < 256; ++i) {
        text += QString::number(i / 255.0, 'f', 6);
        for (int c = 0; c < 3; ++c)
            text += QLatin1Char(' ')
                + QString::number(cmsEvalToneCurve16(curves[c], cmsUInt16Number(i * 257)) / 65535.0, 'f', 6);
        text += QLatin1Char('\n');
    }
    text += QStringLiteral("END_DATA\n");
    const bool ok = curves != nullptr;
    cmsCloseProfile(icc);
    QFile file(cal);
    return ok && file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(text.toLatin1()) == text.size();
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
    // The graphics card's own ramp (this server keeps one) holds the same curves, within 1/256.
    std::array<std::vector<std::uint16_t>, 3> card;
    ASSERT_TRUE(crtcLut(output, card)) << output.toStdString() << " has no gamma ramp";
    const int distance = vcgtDistance(path, card);
    std::cout << output.toStdString() << ": the card's ramp is off the vcgt by at most " << distance << " codes\n";
    EXPECT_GE(distance, 0);
    EXPECT_LE(distance, 256) << output.toStdString() << "'s ramp is the vcgt of " << QFileInfo(path).fileName().toStdString();
    // And ArgyllCMS's word on it: dispwin numbers the outputs in its usage text.
    QProcess usage;
    usage.start(QStringLiteral("dispwin"), {QStringLiteral("-?")});
    ASSERT_TRUE(usage.waitForFinished(30000));
    const QString listing = QString::fromLocal8Bit(usage.readAllStandardError() + usage.readAllStandardOutput());
    const QRegularExpressionMatch number =
        QRegularExpression(QStringLiteral("(\\d+) = 'Monitor \\d+, Output %1 ").arg(QRegularExpression::escape(output))).match(listing);
    ASSERT_TRUE(number.hasMatch()) << listing.toStdString();
    // This ArgyllCMS reads no version 4 profile: it is given the profile's vcgt as a calibration
    // file of its own (read with Little CMS), which it compares with the output's ramp.
    const QString cal = QDir(QStandardPaths::writableLocation(QStandardPaths::TempLocation)).filePath(output + QStringLiteral(".cal"));
    ASSERT_TRUE(writeVcgtAsCal(path, cal)) << cal.toStdString();
    QProcess verify;
    verify.start(QStringLiteral("dispwin"), {QStringLiteral("-d"), number.captured(1), QStringLiteral("-V"), cal});
    ASSERT_TRUE(verify.waitForFinished(30000));
    const QString said = QString::fromLocal8Bit(verify.readAllStandardOutput() + verify.readAllStandardError()).trimmed();
    std::cout << "dispwin -d " << number.captured(1).toStdString() << " -V: " << said.toStdString() << "\n";
    EXPECT_TRUE(said.contains(QStringLiteral("IS loaded"))) << said.toStdString();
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

    // Projector Profiling from the landing page; on Projector Settings the projector's display.
    ASSERT_NO_FATAL_FAILURE(lumeroc::test::openAdvancedEntry(window, QStringLiteral("btnProjectorProfiling")));
    EXPECT_EQ(window.title(), QStringLiteral("Projector Settings"));
    EXPECT_EQ(lumeroc::test::stepNames(window), (QStringList{QStringLiteral("Projector Settings"), QStringLiteral("Profile Settings"),
                                                             QStringLiteral("Patch set"), QStringLiteral("Measurement"),
                                                             QStringLiteral("ICC Profile")}));
    auto* projectorButton = window.byName<QPushButton>(QStringLiteral("Lab Projector"));
    ASSERT_NE(projectorButton, nullptr) << "the display list names the projector (" << window.title().toStdString() << ")";
    window.screenshot(QStringLiteral("projector-output-displays"));
    ASSERT_TRUE(window.click(projectorButton));
    ASSERT_TRUE(window.settle());
    ASSERT_TRUE(WindowDriver::waitFor([&] { return window.window().windowHandle()->screen() == projectorScreen; }, kWaitMs))
        << "the window goes to the projector's screen";
    window.screenshot(QStringLiteral("projector-output-chosen"));

    // A grid cell lies on the display's output unless another output is named: the lab's command
    // holds the instrument at the centre of the last cell of a 3 x 3 grid on each.
    for (QScreen* screen : {displayScreen, projectorScreen}) {
        QStringList hold{QStringLiteral("hold"), QStringLiteral("SP2-1001"), QStringLiteral("--cell"), QStringLiteral("3"),
                         QStringLiteral("3")};
        if (screen == projectorScreen)
            hold << QStringLiteral("--output") << screen->name();
        QString file;
        ASSERT_TRUE(lumeroc::test::labCommand(room().labPath(), hold, &file));
        const virtuallab::InstrumentControl control = virtuallab::InstrumentControl::read(file.trimmed());
        ASSERT_TRUE(control.screen.has_value()) << file.toStdString();
        const QRect picture = screen->geometry();
        const QPoint expected(picture.x() + 5 * (picture.width() / 3) / 2, picture.y() + 5 * (picture.height() / 3) / 2);
        EXPECT_EQ(*control.screen, expected) << screen->name().toStdString();
    }
    EXPECT_FALSE(lumeroc::test::runLabCommand(room().labPath(), {QStringLiteral("hold"), QStringLiteral("SP2-1001"),
                                                                 QStringLiteral("--cell"), QStringLiteral("1"), QStringLiteral("1"),
                                                                 QStringLiteral("--output"), QStringLiteral("HDMI-9")})
                     .succeeded());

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
