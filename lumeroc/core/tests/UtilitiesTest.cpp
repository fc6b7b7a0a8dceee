#include "Customization.h"
#include "Logger.h"
#include "MainLogText.h"
#include "MessageBoxes.h"
#include "Utilities.h"
#include "VideoLink.h"

#include "BoxRecorder.h"
#include "ScopedOverride.h"
#include "TempHome.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The desktop's opener as the tests' own program, first on PATH: it notes each address it is given
// (a line each) and ends with `code`; 3 is what xdg-open answers when no program opens the address.
class FakeOpener
{
public:
    explicit FakeOpener(int code = 0) : m_path(qgetenv("PATH"))
    {
        const QString log = m_dir.filePath(QStringLiteral("opened.txt"));
        QFile script(m_dir.filePath(QStringLiteral("xdg-open")));
        EXPECT_TRUE(script.open(QIODevice::WriteOnly));
        script.write(QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$1\" >> '%1'\n%2exit %3\n")
                         .arg(log, code ? QStringLiteral("echo \"xdg-open: no method available for opening '$1'\" >&2\n")
                                        : QString())
                         .arg(code)
                         .toUtf8());
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("PATH", m_dir.path().toLocal8Bit() + ':' + m_path);
    }
    ~FakeOpener() { qputenv("PATH", m_path); }

    // The addresses given so far, once there are at least `count` (or the wait has passed).
    QStringList opened(int count = 0)
    {
        QStringList lines;
        // The caller judges what came: fewer lines than asked for after the wait are its failure.
        (void)QTest::qWaitFor(
            [&] {
                QFile log(m_dir.filePath(QStringLiteral("opened.txt")));
                lines = log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()).split('\n', Qt::SkipEmptyParts)
                                                      : QStringList();
                return lines.size() >= count;
            },
            10000);
        return lines;
    }

private:
    QTemporaryDir m_dir;
    QByteArray m_path;
};

using lumeroc::test::mainLogText;

TEST(Utilities, FitSizeKeepsTheSourceRatio)
{
    struct Case {
        int tw, th, sw, sh;
        QSize expected;
    } cases[] = {
        {100, 50, 400, 400, QSize(50, 50)}, {100, 300, 400, 400, QSize(100, 100)}, {200, 100, 50, 0, QSize(100, 100)},
        {100, 100, 0, 50, QSize(0, 100)}, {300, 100, 640, 480, QSize(133, 100)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Utilities::fitSize(c.tw, c.th, c.sw, c.sh), c.expected) << c.tw << "x" << c.th << " " << c.sw << "x" << c.sh;
}

TEST(Utilities, SmallTablesOfCodes)
{
    const int modes[][2] = {{-1, -1}, {0, 1}, {3, 1}, {4, 0}, {5, 0}, {6, -1}};
    for (const auto& m : modes)
        EXPECT_EQ(Utilities::spectralConversionMode(m[0]), m[1]) << m[0];
    EXPECT_EQ(Utilities::languageCode("de_DE"), "de_DE");
    const QString chinese = Utilities::languageCode("zh_HK");
    EXPECT_TRUE(chinese == "zh_TW" || chinese == "zh_CN");
    // The web pages' language follows the default locale; the C locale's is English.
    const QLocale kept;
    for (const auto& [locale, code] : {std::pair<const char*, const char*>{"de_DE", "de"}, {"C", "en"}, {"pt_BR", "pt"}}) {
        QLocale::setDefault(QLocale(QString::fromLatin1(locale)));
        EXPECT_EQ(Utilities::webLanguageCode(), QString::fromLatin1(code)) << locale;
    }
    QLocale::setDefault(kept);
    EXPECT_DOUBLE_EQ(Utilities::inchToMm(1), 25.4);
    EXPECT_EQ(Utilities::sSuperscriptTwo, QString(QChar(0xB2)));
    EXPECT_EQ(Utilities::sRegistered, QString(QChar(0xAE)));
    EXPECT_FALSE(Utilities::instance()->loadDwmApi()) << "no desktop composition switch on Linux";
}

TEST(Utilities, TheTrayIsTheProgramsNameWithTray)
{
    EXPECT_EQ(Utilities::trayProcessName("/opt/lumeroc/Lumeroc"), "LumerocTray");
    EXPECT_EQ(Utilities::trayPath("/opt/lumeroc/Lumeroc"), "/opt/lumeroc/LumerocTray");
    EXPECT_EQ(Utilities::trayProcessName("C:/x/Lumeroc.EXE"), "LumerocTray");
    EXPECT_EQ(Utilities::trayPath("C:/x/Lumeroc.exe"), "C:/x/LumerocTray.exe");
    const QString self = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    EXPECT_GE(Utilities::countProcesses(self), 1);
    EXPECT_GE(Utilities::countProcesses(self.toUpper()), 1) << "without regard to case";
    EXPECT_EQ(Utilities::countProcesses("no-such-program-here"), 0);
}

// A tray program that cannot be started is the warning of the page that asked, titled with its
// path: the helper opens nothing itself.
TEST(Utilities, ATrayThatCannotStartIsThePagesWarning)
{
    const lumeroc::test::BoxRecorder boxes;
    const QString path = Utilities::trayPath(QCoreApplication::applicationFilePath());
    ASSERT_FALSE(QFileInfo::exists(path));
    const HelperNotices::Notice notice = Utilities::instance()->launchTrayApplication();
    EXPECT_EQ(notice.kind, int(kMessageWarning));
    EXPECT_EQ(notice.title, path);
    EXPECT_EQ(notice.text, "Unable to launch " + path + ". Please reinstall Quorlen.");
    EXPECT_EQ(boxes.size(), 0);
}

TEST(Utilities, OnlyWebAddressesAreOpened)
{
    FakeOpener opener;
    lumeroc::test::BoxRecorder boxes{QMessageBox::Ok};
    struct Case {
        const char* address;
        bool opens;
    } cases[] = {
        {"https://www.lumeroc.org/support", true}, {"http://h/x?y=1", true}, {"file:///etc/passwd", false},
        {"javascript:alert(1)", false}, {"/usr/bin/xterm", false}, {"smb://server/share", false}, {"https://", false},
    };
    int given = 0;
    for (const Case& c : cases) {
        EXPECT_EQ(Utilities::openUrl(c.address), c.opens) << c.address;
        given += c.opens ? 1 : 0;
        const QStringList opened = opener.opened(given);
        ASSERT_EQ(opened.size(), given) << c.address;
        if (c.opens) {
            EXPECT_EQ(opened.last(), QString::fromLatin1(c.address));
        }
    }
    EXPECT_TRUE(mainLogText().contains("Refused to open 'file:///etc/passwd'"));
    EXPECT_EQ(boxes.size(), 0) << "an opener that answers leaves no box";
}

// No browser can be found: PATH names an empty folder and the environment names no browser.
class NoBrowser
{
public:
    NoBrowser()
    {
        for (const char* name : {"PATH", "BROWSER", "DEFAULT_BROWSER"})
            m_kept.push_back({name, qgetenv(name), qEnvironmentVariableIsSet(name)});
        qputenv("PATH", m_empty.path().toLocal8Bit());
        qunsetenv("BROWSER");
        qunsetenv("DEFAULT_BROWSER");
    }
    ~NoBrowser()
    {
        for (const Kept& kept : m_kept)
            kept.set ? qputenv(kept.name, kept.value) : qunsetenv(kept.name);
    }

private:
    struct Kept {
        const char* name;
        QByteArray value;
        bool set;
    };
    QTemporaryDir m_empty;
    std::vector<Kept> m_kept;
};

// Nothing answers for the address: no opener at all, or an opener that finds no browser (as
// xdg-open does on a desktop without one, ending with code 3): a box shows the address, to open
// by hand, and the log says why. A folder no file manager opens is shown the same way.
TEST(Utilities, AnAddressNoBrowserOpensIsShownToTheUser)
{
    for (const bool openerThere : {false, true}) {
        SCOPED_TRACE(openerThere ? "an opener that finds no browser" : "no opener");
        const NoBrowser none;
        std::unique_ptr<FakeOpener> opener(openerThere ? new FakeOpener(3) : nullptr);
        lumeroc::test::BoxRecorder boxes{QMessageBox::Ok};
        // The page's own words when it gives them, a plain one otherwise; the address below either.
        EXPECT_TRUE(Utilities::openUrl("https://www.lumeroc.org/support"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return boxes.size() == 1; }, 10000));
        EXPECT_TRUE(Utilities::openUrl("https://www.lumeroc.org/videos?name=a", "No connection."));
        ASSERT_TRUE(QTest::qWaitFor([&] { return boxes.size() == 2; }, 10000));
        Utilities::openWithDesktop(QUrl::fromLocalFile("/var/tmp"), "No file manager.");
        ASSERT_TRUE(QTest::qWaitFor([&] { return boxes.size() == 3; }, 10000));
        const QStringList shown = boxes.titledTexts();
        EXPECT_TRUE(shown[0].startsWith("Error: No web browser could be started")) << shown[0].toStdString();
        EXPECT_TRUE(shown[0].endsWith("\n\nhttps://www.lumeroc.org/support")) << shown[0].toStdString();
        EXPECT_EQ(shown[1], "Error: No connection.\n\nhttps://www.lumeroc.org/videos?name=a");
        EXPECT_EQ(shown[2], "Error: No file manager.\n\n/var/tmp");
        if (opener) {
            EXPECT_EQ(opener->opened(3).size(), 3);
        }
        EXPECT_TRUE(mainLogText().contains(openerThere ? "xdg-open ended with code 3: xdg-open: no method available"
                                                       : "xdg-open could not be started"))
            << mainLogText().right(600).toStdString();
        // A refused address is no browser's business: no box.
        EXPECT_FALSE(Utilities::openUrl("file:///etc/passwd"));
        EXPECT_EQ(boxes.size(), 3);
    }
}

TEST(VideoLink, TheAddressCarriesNameAndLanguage)
{
    VideoLink* link = VideoLink::instance(nullptr);
    EXPECT_EQ(link->videoAddress("intro", "de"), "https://videos.lumeroc.org/videos?name=intro&lang=DE&type=linux&product=LMRD");
    EXPECT_TRUE(link->videoAddress("intro", "ZH-CHT").contains("lang=zh-cht"));
    EXPECT_TRUE(link->videoAddress("intro", "pt").contains("lang=PT"));
}

// A subclass reads the settings afresh: the address format may come from "VideoURL".
struct FreshVideoLink : VideoLink
{
    FreshVideoLink() : VideoLink(nullptr) {}
};

TEST(VideoLink, AFormatFromTheSettingsOpensOnlyWebAddresses)
{
    lumeroc::test::TempHome home;
    FakeOpener opener;
    QSettings settings(Customization::instance()->organizationName(), Customization::instance()->applicationName());
    settings.setValue("VideoURL", "https://example.org/v/%1/%2/%3");
    settings.sync();
    {
        FreshVideoLink link;
        link.openVideo("calibrate");
        const QStringList opened = opener.opened(1);
        ASSERT_EQ(opened.size(), 1);
        EXPECT_TRUE(opened[0].startsWith("https://example.org/v/calibrate/")) << opened[0].toStdString();
    }
    settings.setValue("VideoURL", "file:///usr/bin/%1%2%3");
    settings.sync();
    {
        FreshVideoLink link;
        link.openVideo("calibrate");
        EXPECT_EQ(opener.opened().size(), 1) << "a file address from the settings is not opened";
    }
    settings.remove("VideoURL");
}

} // namespace

