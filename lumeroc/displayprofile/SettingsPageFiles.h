#pragma once

#include <QDropEvent>
#include <QFileDialog>
#include <QList>
#include <QMimeData>
#include <QString>
#include <QUrl>
#include <QWidget>

// What the display and profile settings pages do alike with files.

// The page's open or save dialog, or the chooser a test put in its place (`Chooser`, the page's
// ReplaceableFunction).
template <class Chooser>
QString chooseSettingsFile(QWidget* page, bool save, const QString& caption, const QString& path,
                           const QString& filter)
{
    if (Chooser::current())
        return Chooser::current()(save, caption, path, filter);
    return save ? QFileDialog::getSaveFileName(page, caption, path, filter)
                : QFileDialog::getOpenFileName(page, caption, path, filter);
}

// The first dropped URL's local file path, decoded; empty when nothing was dropped or the URL is
// not of a local file.
inline QString droppedLocalFile(const QDropEvent* event)
{
    const QList<QUrl> urls = event->mimeData() ? event->mimeData()->urls() : QList<QUrl>();
    return urls.isEmpty() ? QString() : urls.first().toLocalFile();
}
