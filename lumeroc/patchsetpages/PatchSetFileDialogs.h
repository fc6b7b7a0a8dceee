#pragma once

#include <QFileDialog>
#include <QString>

class QWidget;

// The file dialogs the patch-set pages open for real: each page's replaceable dialog starts as one
// of these (tests install their own through the page's setters).
namespace patchsetfiledialogs {

// The file to open from `folder`, among `filters`; the filter chosen is written to `selected`.
inline QString open(QWidget* parent, const QString& title, const QString& folder, const QString& filters,
                    QString* selected)
{
    return QFileDialog::getOpenFileName(parent, title, folder, filters, selected);
}

// The file to save, starting at `path` (a folder or a file), among `filters`; likewise.
inline QString save(QWidget* parent, const QString& title, const QString& path, const QString& filters,
                    QString* selected)
{
    return QFileDialog::getSaveFileName(parent, title, path, filters, selected);
}

} // namespace patchsetfiledialogs
