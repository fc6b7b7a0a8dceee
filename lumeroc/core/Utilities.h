#pragma once

#include "HelperNotices.h"

#include <QObject>
#include <QRect>
#include <QSize>
#include <QString>

class QWidget;

// Small operations the pages share: locale and language codes, the companion tray program, the
// main window and its screen, the screen saver during display measurements, signals and short waits,
// unit conversions and fitting a size. On Linux the desktop composition cannot be switched:
// loadDwmApi reports it unavailable and the composition calls do nothing.
//
// The colour helpers of the same family that need patches or instruments (the paper-white patch,
// the measured density, the measurement time estimate) belong to the folders that own those types.
class Utilities : public QObject
{
    Q_OBJECT

public:
    static Utilities* instance();

    static bool isNetworkAvailable() { return true; }
    static void processEvents();
    static void sleep(int milliseconds);
    static void beep(int count);
    static void beepThreeTimes();
    // Opens an http or https address in the browser; anything else is refused with a log line.
    // When no browser takes the address (none installed, none that starts), an information notice
    // (HelperNotices) over the main window says so with the address to open by hand: `failure` (a
    // default text when empty) above the address. False when the address was refused.
    static bool openUrl(const QString& text, const QString& failure = QString());
    // Opens an address or a local folder with the desktop's opener (xdg-open), without waiting for
    // the program it starts. When nothing answers (no opener, or one that ends with an error: no
    // browser or file manager for it), the log says why and an information notice (HelperNotices,
    // titled "Error") shows `failure` above the address or folder, to open by hand.
    static void openWithDesktop(const QUrl& target, const QString& failure);
    int detectOsVersion();

    static bool isTraditionalChineseLocale();
    static QString languageCode(const QString& localeName);
    static QString webLanguageCode();
    static bool isNonUsLocale();

    static QWidget* findMainWindow();
    // Scrolls the scrolled area a widget lies in (the main window's page area on a small screen)
    // so that the widget shows, once the layout has placed it; nothing when it lies in none.
    static void scrollIntoView(QWidget* widget);
    static QRect mainWindowScreenGeometry();

    // Starts the companion tray program (the program's file name followed by "Tray") unless it runs.
    // When it cannot be started: the warning for the page that asked (titled with the tray's path),
    // else an empty notice.
    HelperNotices::Notice launchTrayApplication();
    // Running processes whose executable base name (without a trailing ".exe") is the name; both
    // compared without regard to case. Processes that cannot be read count under "<unknown>".
    static int countProcesses(const QString& name);
    // The tray program's process name and path for a program file path.
    static QString trayProcessName(const QString& applicationFilePath);
    static QString trayPath(const QString& applicationFilePath);

    virtual void restoreScreenSaver();
    virtual void disableScreenSaver();
    virtual bool loadDwmApi();
    virtual bool isDwmCompositionEnabled();
    virtual void setDwmComposition(bool on);
    virtual bool isWindows7OrLater() { return true; }

    static int spectralConversionMode(int measurementCondition);
    static double inchToMm(double value) { return value * 25.4; }
    static double mmToInch(double value) { return value / 25.4; }
    static double cmToMm(double value) { return value * 10; }
    static double mmToCm(double value) { return value / 10; }
    static QSize fitSize(int targetWidth, int targetHeight, int sourceWidth, int sourceHeight);

    // "®" and "²" (cd/m²).
    static const QString sRegistered;
    static const QString sSuperscriptTwo;

protected:
    Utilities() = default;

private:
    bool m_dwmLoadTried = false;
    bool m_dwmAvailable = false;
    int m_osKind = 5;
    bool m_screenSaverSwitchedOff = false;
};
