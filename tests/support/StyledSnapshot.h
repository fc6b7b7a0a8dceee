// A picture of a widget under the program's style sheet for looking at it: saved as `name` in the
// folder LUMEROC_SCREENSHOT_DIR names, nothing when it is not set. The style sheet's path is the
// test's LUMEROC_STYLESHEET definition. Header only.
#pragma once

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QWidget>

namespace lumeroc::test {

inline void styledSnapshot(QWidget& widget, const QString& name, const QString& styleSheetPath)
{
    const QString folder = qEnvironmentVariable("LUMEROC_SCREENSHOT_DIR");
    if (folder.isEmpty())
        return;
    QFile sheet(styleSheetPath);
    if (sheet.open(QIODevice::ReadOnly))
        qApp->setStyleSheet(QString::fromUtf8(sheet.readAll()));
    QCoreApplication::processEvents();
    widget.grab().save(QDir(folder).filePath(name));
    qApp->setStyleSheet(QString());
}

// A picture the test took, saved as `name` in the folder LUMEROC_SCREENSHOT_DIR names; nothing when
// it is not set.
inline void keepPicture(const QImage& picture, const QString& name)
{
    const QString folder = qEnvironmentVariable("LUMEROC_SCREENSHOT_DIR");
    if (!folder.isEmpty())
        picture.save(QDir(folder).filePath(name));
}

// The folder a gallery test saves its pictures in for a person to look at: the one
// LUMEROC_GALLERY_DIR names, else `fallback`; made when it is missing.
inline QString galleryFolder(const QString& fallback)
{
    const QString folder = qEnvironmentVariableIsSet("LUMEROC_GALLERY_DIR")
        ? QString::fromLocal8Bit(qgetenv("LUMEROC_GALLERY_DIR"))
        : fallback;
    QDir().mkpath(folder);
    return folder;
}

} // namespace lumeroc::test
