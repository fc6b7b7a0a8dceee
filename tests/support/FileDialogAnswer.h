// Answers the program's next file dialog as a user types a name into it. Header only.
#pragma once

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>

#include <memory>

namespace lumeroc::test {

// Answers an open file dialog with `path`, with the name filter `filter` chosen first when one is
// given. The name field (which keeps its own text while it has the focus) gets the path too; the
// dialog is accepted from its own event loop.
inline void fillFileDialog(QFileDialog& dialog, const QString& path, const QString& filter = QString())
{
    if (!filter.isEmpty())
        dialog.selectNameFilter(filter);
    dialog.selectFile(path);
    if (auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
        name->setText(path);
    QMetaObject::invokeMethod(&dialog, "accept", Qt::QueuedConnection);
}

// Answers the next file dialog with fillFileDialog once it is open, and again until the dialog
// has closed. The answer belongs to
// that one dialog: on a busy machine the program may close it and open the next before this looks
// again, and the next one (a later save's) gets its own answer, not this path.
inline void answerFileDialog(const QString& path, const QString& filter = QString())
{
    auto* timer = new QTimer;
    timer->setInterval(50);
    auto seen = std::make_shared<bool>(false);
    auto answered = std::make_shared<QPointer<QFileDialog>>();
    QObject::connect(timer, &QTimer::timeout, timer, [timer, path, filter, seen, answered] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (*seen && (!dialog || dialog != answered->data())) {
            timer->deleteLater();
            return;
        }
        if (!dialog)
            return;
        *seen = true;
        *answered = dialog;
        fillFileDialog(*dialog, path, filter);
    });
    timer->start();
}

} // namespace lumeroc::test
