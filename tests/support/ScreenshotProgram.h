// What the screenshot programs share (helpers that save pictures of pages under the program's style
// sheet for looking at them, never shipped; run by hand under xvfb-run with the folder for the
// pictures): their start, the folder named by the first argument made and the style sheet applied,
// and the taking of a picture once what is shown has been painted; a run that counts the pictures it
// could not save. Header only; for the programs made by lumeroc_add_screenshots (the style sheet
// among their resources).
#pragma once

#include "Customization.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QString>
#include <QThread>
#include <QWidget>

namespace lumeroc::test {

// The folder for the pictures (the first argument) made, as `out`, and the style sheet at `sheet`
// applied to `app`. 0 when the program may go on, else what it exits with: 2 without a folder, 1
// without the style sheet.
inline int startScreenshots(QApplication& app, int argc, char** argv, QDir* out,
                            const QString& sheet = QStringLiteral(":/stylesheet.qss"))
{
    if (argc < 2)
        return 2;
    *out = QDir(QString::fromLocal8Bit(argv[1]));
    QDir().mkpath(out->path());
    QFile file(sheet);
    if (!file.open(QIODevice::ReadOnly))
        return 1;
    app.setStyleSheet(QString::fromUtf8(file.readAll()));
    return 0;
}

// How a picture is taken: the widget shown and raised first (`show`), then `passes` passes of
// delivering events, each followed by a pause of `pauseMs` (long enough for animations to settle);
// then the widget grabbed, or the whole screen as a user sees it (`wholeScreen`: a full-screen page
// with its indicator).
struct Shot
{
    int passes = 5;
    int pauseMs = 0;
    bool show = true;
    bool wholeScreen = false;
};

// The picture of `widget` taken as `how` says and saved as `file` (PNG); false when it could not be.
inline bool saveShot(QWidget& widget, const QString& file, const Shot& how = Shot())
{
    if (how.show) {
        widget.show();
        widget.raise();
    }
    for (int i = 0; i < how.passes; ++i) {
        QApplication::processEvents();
        if (how.pauseMs > 0)
            QThread::msleep(how.pauseMs);
    }
    const QPixmap picture = how.wholeScreen ? QGuiApplication::primaryScreen()->grabWindow(0) : widget.grab();
    return picture.save(file, "PNG");
}

// A screenshot program's run: its application started (startScreenshots) and, with `named`, the
// program's organisation and name taken from the customisation; the pictures taken as the program
// takes them unless a picture says otherwise, each one that could not be saved counted.
class ScreenshotRun
{
public:
    ScreenshotRun(int& argc, char** argv, const Shot& how, bool named = true) : m_app(argc, argv), m_how(how)
    {
        m_refused = startScreenshots(m_app, argc, argv, &m_out);
        if (m_refused == 0 && named) {
            Customization* profile = Customization::instance();
            QCoreApplication::setOrganizationName(profile->organizationName());
            QCoreApplication::setApplicationName(profile->applicationName());
        }
    }

    // 0 when the program may go on, else what it exits with (see startScreenshots).
    int refused() const { return m_refused; }
    QApplication& app() { return m_app; }
    // Where a picture called `name` goes.
    QString path(const QString& name) const { return m_out.filePath(name); }

    // The picture of `widget` saved as `name` in the folder; false (and counted) when it could not be.
    bool take(QWidget& widget, const QString& name) { return take(widget, name, m_how); }
    bool take(QWidget& widget, const QString& name, const Shot& how)
    {
        const bool saved = saveShot(widget, path(name), how);
        if (!saved)
            ++m_failures;
        return saved;
    }
    // A picture taken otherwise that could not be saved.
    void fail() { ++m_failures; }

    // How many pictures could not be saved.
    int failures() const { return m_failures; }

private:
    QApplication m_app;
    QDir m_out;
    Shot m_how;
    int m_refused = 0;
    int m_failures = 0;
};

} // namespace lumeroc::test
