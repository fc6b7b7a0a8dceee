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
#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSettings>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

// Takes the addresses QDesktopServices would hand to the browser.
class UrlCatcher : public QObject
{
    Q_OBJECT

public:
    UrlCatcher()
    {
        QDesktopServices::setUrlHandler("http", this, "open");
        QDesktopServices::setUrlHandler("https", this, "open");
    }
    ~UrlCatcher() override
    {
        QDesktopServices::unsetUrlHandler("http");
        QDesktopServices::unsetUrlHandler("https");
    }
    QList<QUrl> opened;

public slots:
    void open(const QUrl& url) { opened << url; }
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

TEST(Utilities, OnlyWebAddressesAreOpened)
{
    UrlCatcher catcher;
    struct Case {
        const char* address;
        bool opens;
    } cases[] = {
        {"https://www.lumeroc.org/support", true}, {"http://h/x?y=1", true}, {"file:///etc/passwd", false},
        {"javascript:alert(1)", false}, {"/usr/bin/xterm", false}, {"smb://server/share", false}, {"https://", false},
    };
    for (const Case& c : cases) {
        catcher.opened.clear();
        EXPECT_EQ(Utilities::openUrl(c.address), c.opens) << c.address;
        EXPECT_EQ(catcher.opened.size(), c.opens ? 1 : 0) << c.address;
    }
    EXPECT_TRUE(mainLogText().contains("Refused to open 'file:///etc/passwd'"));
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

TEST(Utilities, AnAddressNoBrowserOpensIsShownToTheUser)
{
    const NoBrowser none;
    lumeroc::test::BoxRecorder boxes{QMessageBox::Ok};
    // The page's own words when it gives them, a plain one otherwise; the address below either.
    EXPECT_FALSE(Utilities::openUrl("https://www.lumeroc.org/support"));
    EXPECT_FALSE(Utilities::openUrl("https://www.lumeroc.org/videos?name=a", "No connection."));
    const QStringList shown = boxes.titledTexts();
    ASSERT_EQ(shown.size(), 2);
    EXPECT_TRUE(shown[0].startsWith("Error: No web browser could be started")) << shown[0].toStdString();
    EXPECT_TRUE(shown[0].endsWith("\n\nhttps://www.lumeroc.org/support")) << shown[0].toStdString();
    EXPECT_EQ(shown[1], "Error: No connection.\n\nhttps://www.lumeroc.org/videos?name=a");
    // A refused address is no browser's business: no box.
    EXPECT_FALSE(Utilities::openUrl("file:///etc/passwd"));
    EXPECT_EQ(boxes.size(), 2);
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
    UrlCatcher catcher;
    QSettings settings(Customization::instance()->organizationName(), Customization::instance()->applicationName());
    settings.setValue("VideoURL", "https://example.org/v/%1/%2/%3");
    settings.sync();
    {
        FreshVideoLink link;
        link.openVideo("calibrate");
        ASSERT_EQ(catcher.opened.size(), 1);
        EXPECT_TRUE(catcher.opened[0].toString().startsWith("https://example.org/v/calibrate/"));
    }
    settings.setValue("VideoURL", "file:///usr/bin/%1%2%3");
    settings.sync();
    catcher.opened.clear();
    {
        FreshVideoLink link;
        link.openVideo("calibrate");
        EXPECT_TRUE(catcher.opened.isEmpty()) << "a file address from the settings is not opened";
    }
    settings.remove("VideoURL");
}

} // namespace

#include "UtilitiesTest.moc"
