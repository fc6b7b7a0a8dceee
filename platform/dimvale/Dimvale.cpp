/*
 * Puts two C entry points over one process-wide state and turns the outcome of a feed check into
 * log lines, a callback or message boxes. Initialisation has to succeed first; a check then
 * creates the fetcher if there is none, starts it and returns. The answer comes back through
 * onFinished, which reads the same state to decide whether the user hears of it. Nothing here
 * takes a lock, so the state relies on all calls being made on one thread.
 */
#include "Dimvale.h"

#include "UpdateCheck.h"

#include <QApplication>
#include <QDesktopServices>
#include <QMessageBox>
#include <QPointer>
#include <QUrl>
#include <QWidget>

#include <string>

namespace {

// What DimvaleInitialize was given, with the texts copied.
struct State {
    bool initialized = false;
    DimvaleInitRecord record{};
    std::string feed;
    std::string version;
    // Owned by the application object, not by this state. The QPointer turns null when the
    // application deletes the check, and the next call then creates a new one instead of using a
    // dangling pointer.
    QPointer<dimvale::UpdateCheck> check;
    bool interactive = false;
};

State& state()
{
    static State s;
    return s;
}

void log(bool isError, const QString& line)
{
    const State& s = state();
    if (s.record.log)
        s.record.log(s.record.context, isError, line.toUtf8().constData());
}

QWidget* ownerWindow()
{
    // Looks the native id up among the program's own top-level widgets, since a QMessageBox needs
    // a QWidget as parent. An id that belongs to none of them gives a box without an owner.
    const uintptr_t id = state().record.ownerWindow;
    if (id == 0 || !qobject_cast<QApplication*>(QCoreApplication::instance()))
        return nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        // internalWinId() only reads the id, whereas winId() would create a native window for each
        // widget looked at.
        if (widget->internalWinId() == static_cast<WId>(id))
            return widget;
    }
    return nullptr;
}

// A box that does not hold up the caller: it lives until the user closes it.
QMessageBox* openBox(QMessageBox::Icon icon, const QString& text, QMessageBox::StandardButtons buttons)
{
    // Widgets need a QApplication. Under a plain QCoreApplication the result is null, so a caller
    // that uses the box must test it.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return nullptr;
    auto* box = new QMessageBox(icon, QCoreApplication::applicationName(), text, buttons, ownerWindow());
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::NonModal);
    box->show();
    return box;
}

void offer(const dimvale::AppcastItem& item)
{
    const State& s = state();
    const QByteArray version = item.version.toUtf8();
    const QByteArray page = item.downloadPage.toUtf8();
    // The two texts live in local byte arrays, so the callback's pointers are valid only until it
    // returns.
    if (s.record.offer && s.record.offer(s.record.context, version.constData(), page.constData()))
        return;
    QMessageBox* box = openBox(QMessageBox::Question,
                               QObject::tr("Version %1 of %2 is available; this is version %3.\n\n"
                                           "Open the download page in your browser?")
                                   .arg(item.version, QCoreApplication::applicationName(),
                                        QString::fromStdString(s.version)),
                               QMessageBox::Yes | QMessageBox::No);
    if (!box)
        return;
    const QUrl url(item.downloadPage);
    // The address is captured by value because the handler runs after this function has returned,
    // when item may be gone.
    QObject::connect(box, &QMessageBox::accepted, [url] {
        if ((url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"))
            && !QDesktopServices::openUrl(url))
            openBox(QMessageBox::Information,
                    QObject::tr("No web browser could be started for the download page. Please open it in a browser "
                                "yourself:\n\n%1")
                        .arg(url.toString()),
                    QMessageBox::Ok);
    });
}

void onFinished(dimvale::UpdateCheck::Outcome outcome, const dimvale::AppcastItem& item, const QString& detail)
{
    using Check = dimvale::UpdateCheck;
    // Copied before log() calls out to the host, whose callback could start another check and
    // overwrite the flag.
    const bool interactive = state().interactive;
    switch (outcome) {
    case Check::UpdateAvailable:
        // Both values go into one arg() call, which fills the placeholders in a single pass. With
        // chained calls, a percent escape such as %20 in the address could be taken for a
        // placeholder.
        log(false, QStringLiteral("Update check: version %1 is available (%2).").arg(item.version, item.downloadPage));
        offer(item);
        return;
    case Check::UpToDate:
        log(false, QStringLiteral("Update check: version %1 is up to date (the feed offers %2).")
                       .arg(QString::fromStdString(state().version), item.version));
        if (interactive)
            openBox(QMessageBox::Information, QObject::tr("You are using the newest version."), QMessageBox::Ok);
        return;
    case Check::Malformed:
        log(true, QStringLiteral("Update check failed: the feed is malformed: %1").arg(detail));
        break;
    case Check::TooLarge:
        log(true, QStringLiteral("Update check failed: the feed was refused: %1").arg(detail));
        break;
    case Check::NetworkError:
    case Check::TimedOut:
        // No network, or the server out of reach: the machine's state, not a fault.
        log(false, QStringLiteral("Update check not done: %1").arg(detail));
        break;
    case Check::BadAddress:
        log(true, QStringLiteral("Update check failed: %1").arg(detail));
        break;
    }
    // Reached by the failure outcomes only; the two successful ones have returned above. A silent
    // check leaves just the log line.
    if (interactive)
        openBox(QMessageBox::Warning,
                QObject::tr("The check for updates did not succeed:\n\n%1\n\nFeed: %2")
                    .arg(detail, QString::fromStdString(state().feed)),
                QMessageBox::Ok);
}

bool isWebAddress(const QUrl& url)
{
    return url.isValid() && !url.host().isEmpty()
        && (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"));
}

} // namespace

extern "C" int DimvaleInitialize(const DimvaleInitRecord* record)
{
    if (!record || record->size != sizeof(DimvaleInitRecord))
        return kDimvaleBadRecord;
    if (!QCoreApplication::instance())
        return kDimvaleNoApplication;
    if (!record->feedUrl || !isWebAddress(QUrl(QString::fromUtf8(record->feedUrl), QUrl::StrictMode)))
        return kDimvaleBadFeedAddress;
    // Nothing is stored until all the checks have passed, so a refused call leaves an earlier
    // record in force.
    State& s = state();
    s.record = *record;
    s.feed = record->feedUrl;
    // Without a version the program counts as "0", so a feed version such as 1.0 is reported as
    // newer.
    s.version = record->currentVersion ? record->currentVersion : "0";
    s.record.feedUrl = nullptr;             // the copies above are the ones used
    s.record.currentVersion = nullptr;
    s.initialized = true;
    return kDimvaleOk;
}

extern "C" int DimvaleCheckForUpdates(bool interactive)
{
    State& s = state();
    if (!s.initialized)
        return kDimvaleNotInitialized;
    if (!QCoreApplication::instance())
        return kDimvaleNoApplication;
    if (!s.check) {
        // Lives with the application, on its thread.
        s.check = new dimvale::UpdateCheck(QCoreApplication::instance());
        // Connected once per object, inside the creation branch; connecting on every call would
        // run onFinished several times for one answer.
        QObject::connect(s.check, &dimvale::UpdateCheck::finished, s.check, &onFinished);
    }
    if (s.check->isRunning())
        return kDimvaleBusy;
    // Set after the busy test, so a refused call does not change the mode of the running check,
    // and before start(), which can emit finished() directly for a bad address.
    s.interactive = interactive;
    if (!s.check->start(QUrl(QString::fromStdString(s.feed)), QString::fromStdString(s.version)))
        return kDimvaleBadFeedAddress;
    return kDimvaleOk;
}
