// What the screenshot programs share (helpers that save pictures of pages under the program's style
// sheet for looking at them, never shipped; run by hand under xvfb-run with the folder for the
// pictures): their start, the folder named by the first argument made and the style sheet applied,
// and the taking of a picture once what is shown has been painted. Header only; for the programs
// made by lumeroc_add_screenshots (the style sheet among their resources).
#pragma once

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

} // namespace lumeroc::test
