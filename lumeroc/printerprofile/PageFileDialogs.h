#pragma once

#include <QDropEvent>
#include <QFileDialog>
#include <QMimeData>
#include <QString>
#include <QUrl>

#include <functional>
#include <utility>

class QWidget;

// The printer profile pages' file dialogs: Qt's own, or the answer a test put in their place
// (each page keeps its own pair, whose replacements its setSave/OpenFileChooser set).
namespace PageFileDialogs {

using Chooser = std::function<QString(QWidget*, const QString&, const QString&, const QString&)>;

// One page's save and open dialogs with the choosers a test may put in their place.
class Pair
{
public:
    // Each returns the chooser that was in place.
    Chooser replaceSave(Chooser chooser) { return std::exchange(m_save, std::move(chooser)); }
    Chooser replaceOpen(Chooser chooser) { return std::exchange(m_open, std::move(chooser)); }

    QString save(QWidget* parent, const QString& caption, const QString& proposal, const QString& filter) const
    {
        return m_save ? m_save(parent, caption, proposal, filter)
                      : QFileDialog::getSaveFileName(parent, caption, proposal, filter);
    }

    QString open(QWidget* parent, const QString& caption, const QString& folder, const QString& filter) const
    {
        return m_open ? m_open(parent, caption, folder, filter)
                      : QFileDialog::getOpenFileName(parent, caption, folder, filter);
    }

private:
    Chooser m_save;
    Chooser m_open;
};

// The name a page's save proposes: its title, or the fallback while it has none.
inline QString proposedName(const QString& title, const QString& fallback)
{
    return title.isEmpty() ? fallback : title;
}

// The first dropped file as a local path (a "file://" URL keeps the path's leading "/"), another URL
// as its text; empty when nothing with a URL was dropped.
inline QString droppedPath(const QDropEvent* event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.isEmpty())
        return QString();
    return urls.first().isLocalFile() ? urls.first().toLocalFile() : urls.first().toString();
}

} // namespace PageFileDialogs
