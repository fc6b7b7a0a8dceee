/*
 * Gives the pages small helpers for opening addresses, finding the main window, starting the tray
 * program, holding off the screen saver, naming languages and fitting sizes. Failures are written
 * to the main log, and those the user should see become notices, either presented over
 * findMainWindow() or returned to the caller. disableScreenSaver() and restoreScreenSaver() are a
 * pair: they share one inhibitor and the flag m_screenSaverSwitchedOff in the object from
 * instance(). openUrl() checks an address and passes it to openWithDesktop(), whose outcome
 * arrives later on the event loop.
 */
#include "Utilities.h"

#include "Customization.h"
#include "HelperNotices.h"
#include "Logger.h"
#include "MainLog.h"
#include "MessageBoxes.h"
#include "SleepInhibitor.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QMenuBar>
#include <QProcess>
#include <QScreen>
#include <QScrollArea>
#include <QThread>
#include <QTimer>
#include <QUrl>
#include <QWindow>

const QString Utilities::sRegistered = QString::fromUtf8("\xc2\xae");
const QString Utilities::sSuperscriptTwo = QString::fromUtf8("\xc2\xb2");

namespace {
// The screen saver's inhibition while a display measurement runs.
os::SleepInhibitor& screenSaverInhibitor()
{
    // Created at first use and shared by both screen saver calls, so the release reaches the
    // object that took the inhibition.
    static os::SleepInhibitor inhibitor;
    return inhibitor;
}

QString withoutExe(const QString& name)
{
    return name.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive) ? name.left(name.size() - 4) : name;
}
} // namespace

Utilities* Utilities::instance()
{
    // Kept until the process ends; no destructor runs at exit.
    static Utilities* utilities = new Utilities;
    return utilities;
}

void Utilities::processEvents()
{
    // Handles user input too, so a click may run another slot, or the calling one again, before
    // this returns.
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void Utilities::sleep(int milliseconds)
{
    // Blocks the calling thread, with no events handled meanwhile. A negative value becomes 0, as
    // the unsigned cast would turn it into an enormous wait.
    QThread::msleep(static_cast<unsigned long>(qMax(0, milliseconds)));
}

void Utilities::beep(int count)
{
    for (int i = 0; i < count; ++i)
        QApplication::beep();
}

void Utilities::beepThreeTimes()
{
    // The pause before each beep keeps them apart; the caller is blocked for at least 225 ms in
    // all.
    for (int i = 0; i < 3; ++i) {
        sleep(75);
        beep(1);
    }
}

bool Utilities::openUrl(const QString& text, const QString& failure)
{
    const QUrl url(text, QUrl::StrictMode);
    const bool web = url.isValid() && !url.host().isEmpty()
                  && (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"));
    if (!web) {
        mainLog()->error(QStringLiteral(__FILE__),
                         QStringLiteral("Refused to open '%1': only http and https addresses are opened.").arg(text.left(200)));
        return false;
    }
    openWithDesktop(url, failure.isEmpty() ? tr("No web browser could be started for this address. Please open it in "
                                                "a browser yourself:")
                                             : failure);
    // True means the address was handed over; a browser that fails to start is reported later by
    // openWithDesktop().
    return true;
}

void Utilities::openWithDesktop(const QUrl& target, const QString& failure)
{
    const QString shown = target.isLocalFile() ? QDir::toNativeSeparators(target.toLocalFile()) : target.toString();
    // The opener may wait for the program it starts (a browser started in its place): it lives
    // until it ends, and is never ended by this program.
    auto* opener = new QProcess;
    opener->setProgram(QStringLiteral("xdg-open"));
    // The opener gets the fully encoded address, while `shown` is the readable form for the log
    // and the notice.
    opener->setArguments({target.isLocalFile() ? target.toLocalFile() : target.toString(QUrl::FullyEncoded)});
    // Standard output is dropped, but standard error stays readable for the log line written when
    // the opener fails.
    opener->setStandardOutputFile(QProcess::nullDevice());
    // Captures copies, because it runs after openWithDesktop() has returned.
    const auto refuse = [shown, failure](const QString& why) {
        mainLog()->info(QStringLiteral("Nothing opened '%1': %2").arg(shown.left(200), why));
        HelperNotices::present({kMessageInformation, tr("Error"), failure + QStringLiteral("\n\n") + shown},
                               findMainWindow());
    };
    QObject::connect(opener, &QProcess::errorOccurred, opener, [opener, refuse](QProcess::ProcessError error) {
        // A failed start gives no finished signal, so it is told and cleaned up here. Other
        // errors, such as a crash, also end in finished and would be told twice.
        if (error != QProcess::FailedToStart)
            return;
        refuse(QStringLiteral("xdg-open could not be started (%1)").arg(opener->errorString()));
        opener->deleteLater();
    });
    QObject::connect(opener, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished), opener,
                     [opener, refuse](int code, QProcess::ExitStatus status) {
                         // A crash or a non-zero code counts as nothing opened; the opener is
                         // deleted after success as well.
                         if (status != QProcess::NormalExit || code != 0)
                             refuse(QStringLiteral("xdg-open ended with code %1: %2")
                                        .arg(code)
                                        .arg(QString::fromLocal8Bit(opener->readAllStandardError()).trimmed().left(300)));
                         opener->deleteLater();
                     });
    opener->start();
}

int Utilities::detectOsVersion()
{
    // Every Linux desktop this program runs on counts as the newer family.
    if (m_osKind == 5)
        m_osKind = 1;
    return m_osKind;
}

bool Utilities::isTraditionalChineseLocale()
{
    const QString name = QLocale::system().name();
    // Looks for the region in names such as "zh_TW", "zh_HK" or "zh_MO".
    return name.contains(QLatin1String("TW")) || name.contains(QLatin1String("HK")) || name.contains(QLatin1String("MO"));
}

QString Utilities::languageCode(const QString& localeName)
{
    // The argument only tells that the language is Chinese; the system locale picks which of the
    // two codes. Other names, such as "de_DE", come back unchanged.
    if (localeName.contains(QLatin1String("zh")))
        return isTraditionalChineseLocale() ? QStringLiteral("zh_TW") : QStringLiteral("zh_CN");
    return localeName;
}

QString Utilities::webLanguageCode()
{
    const QLocale locale;
    if (locale.language() == QLocale::Chinese)
        return isTraditionalChineseLocale() ? QStringLiteral("ZH-CHT") : QStringLiteral("ZH-CHS");
    // The C and POSIX locales name no language: their texts are English.
    if (locale.language() == QLocale::C)
        return QStringLiteral("en");
    // "de_AT" gives "de".
    return locale.name().left(2);
}

bool Utilities::isNonUsLocale()
{
    return QLocale::system().country() != QLocale::UnitedStates;
}

QWidget* Utilities::findMainWindow()
{
    // Top-level widgets exist only under a QApplication; with a plain core application, or none,
    // the answer is null.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        // The main window is recognised by a menu bar anywhere among its children; the first such
        // window wins.
        if (widget->findChild<QMenuBar*>() != nullptr)
            return widget;
    }
    return nullptr;
}

void Utilities::scrollIntoView(QWidget* widget)
{
    if (!widget)
        return;
    // After the pending layout requests: a page just switched has not placed its widgets yet.
    QTimer::singleShot(0, widget, [widget] {
        // Only the nearest scroll area moves, with a margin of 10 pixels. The widget is also the
        // timer's context, so nothing runs if it is destroyed first.
        for (QWidget* above = widget->parentWidget(); above; above = above->parentWidget())
            if (auto* area = qobject_cast<QScrollArea*>(above)) {
                area->ensureWidgetVisible(widget, 10, 10);
                return;
            }
    });
}

QRect Utilities::mainWindowScreenGeometry()
{
    // Returned with an error line when a step below fails, so callers get a small non-empty
    // rectangle rather than a null one.
    const QRect fallback(0, 0, 10, 10);
    QWidget* window = findMainWindow();
    if (!window) {
        mainLog()->error(QStringLiteral(__FILE__), QStringLiteral("Could not load the %1.").arg("screenWidget"));
        return fallback;
    }
    // Null until the window has been given its native window, for example before it is first
    // shown.
    QWindow* handle = window->windowHandle();
    if (!handle) {
        mainLog()->error(QStringLiteral(__FILE__), QStringLiteral("Could not load the %1.").arg("window"));
        return fallback;
    }
    QScreen* screen = handle->screen();
    if (!screen) {
        mainLog()->error(QStringLiteral(__FILE__), QStringLiteral("Could not load the %1.").arg("pScreen"));
        return fallback;
    }
    return screen->geometry();
}

QString Utilities::trayProcessName(const QString& applicationFilePath)
{
    // "/opt/app.exe" and "/opt/app" both give "appTray", the form countProcesses() compares after
    // taking ".exe" off the process's name.
    return withoutExe(applicationFilePath.split(QLatin1Char('/')).last()) + QStringLiteral("Tray");
}

QString Utilities::trayPath(const QString& applicationFilePath)
{
    // The suffix stays last: "app.exe" gives "appTray.exe", while "app" gives "appTray".
    if (applicationFilePath.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive))
        return withoutExe(applicationFilePath) + QStringLiteral("Tray.exe");
    return applicationFilePath + QStringLiteral("Tray");
}

HelperNotices::Notice Utilities::launchTrayApplication()
{
    const QString program = QCoreApplication::applicationFilePath();
    // A tray program that already runs is success: an empty notice, and no second copy.
    if (countProcesses(trayProcessName(program)) >= 1)
        return {};
    const QString path = trayPath(program);
    // An argument list, never a shell: the path is one argument whatever it holds.
    if (QProcess::startDetached(path, QStringList()))
        return {};
    mainLog()->error(QStringLiteral(__FILE__), QStringLiteral("The tray program %1 could not be started.").arg(path));
    return {kMessageWarning, path, tr("Unable to launch %1. Please reinstall Quorlen.").arg(path)};
}

int Utilities::countProcesses(const QString& name)
{
    const QDir proc(QStringLiteral("/proc"));
    if (!proc.exists())
        return 0;
    int count = 0;
    const QStringList entries = proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        // In /proc the directories with a number for a name are the processes; the others are
        // skipped.
        bool isPid = false;
        entry.toLongLong(&isPid);
        if (!isPid)
            continue;
        // The executable's own name; a process we may not read counts as "<unknown>".
        QString base = QFileInfo(proc.filePath(entry + QStringLiteral("/exe"))).symLinkTarget();
        base = base.isEmpty() ? QStringLiteral("<unknown>") : QFileInfo(base).fileName();
        // Linux adds these ten characters to the link when the program file was removed or
        // replaced while running, as an update does; the process must still count.
        if (base.endsWith(QLatin1String(" (deleted)")))
            base.chop(10);
        if (withoutExe(base).compare(name, Qt::CaseInsensitive) == 0)
            ++count;
    }
    return count;
}

void Utilities::disableScreenSaver()
{
    os::SleepInhibitor& inhibitor = screenSaverInhibitor();
    // An inhibition already held is not taken a second time, but the flag is set so that
    // restoreScreenSaver() releases it.
    if (inhibitor.isScreenSaverInhibited()) {
        m_screenSaverSwitchedOff = true;
        return;
    }
    QString error;
    m_screenSaverSwitchedOff = inhibitor.inhibitScreenSaver(QCoreApplication::applicationName(),
                                                            QStringLiteral("Display measurement"), &error);
    if (!m_screenSaverSwitchedOff)
        mainLog()->info(QStringLiteral("The screen saver could not be held off: %1").arg(error));
}

void Utilities::restoreScreenSaver()
{
    // Without a successful disableScreenSaver() there is nothing to release.
    if (m_screenSaverSwitchedOff)
        screenSaverInhibitor().releaseScreenSaver();
}

bool Utilities::loadDwmApi()
{
    m_dwmLoadTried = true;
    m_dwmAvailable = false;     // no switchable desktop composition on Linux
    return m_dwmAvailable;
}

bool Utilities::isDwmCompositionEnabled()
{
    return false;
}

void Utilities::setDwmComposition(bool)
{
}

int Utilities::spectralConversionMode(int measurementCondition)
{
    // Conditions 0 to 3 give 1, 4 and 5 give 0, and -1 marks a value outside both groups.
    if (measurementCondition >= 0 && measurementCondition <= 3)
        return 1;
    if (measurementCondition == 4 || measurementCondition == 5)
        return 0;
    return -1;
}

QSize Utilities::fitSize(int targetWidth, int targetHeight, int sourceWidth, int sourceHeight)
{
    // A source without height counts as square here, which also avoids dividing by zero. With both
    // source sides 0, the result is a square on the target's shorter side.
    const double sourceRatio = sourceHeight > 0 ? double(sourceWidth) / sourceHeight : 1.0;
    const double targetRatio = targetHeight > 0 ? double(targetWidth) / targetHeight : 1.0;
    // The target is wider in shape than the source, so height is the limit: 800 x 600 into 400 x
    // 200 gives 200 * 800 / 600 = 266, fraction dropped, by 200.
    if (targetRatio > sourceRatio) {
        const int width = sourceHeight > 0 ? targetHeight * sourceWidth / sourceHeight : targetHeight;
        return QSize(width, targetHeight);
    }
    // Here width is the limit: 1600 x 900 into 400 x 300 gives 400 by 400 * 900 / 1600 = 225.
    const int height = sourceWidth > 0 ? targetWidth * sourceHeight / sourceWidth : targetWidth;
    return QSize(targetWidth, height);
}
