// Answers the program's next file dialog as a user types a name into it. Header only.
#pragma once

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QTimer>

#include <memory>

namespace lumeroc::test {

// Accepts the next file dialog with `path` once it is open, with the name filter `filter` chosen
// first when one is given. The name field (which keeps its own text while it has the focus) gets
// the path too, and the answer is given again until the dialog has closed.
inline void answerFileDialog(const QString& path, const QString& filter = QString())
{
    auto* timer = new QTimer;
    timer->setInterval(50);
    auto seen = std::make_shared<bool>(false);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, path, filter, seen] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog) {
            if (*seen)
                timer->deleteLater();
            return;
        }
        *seen = true;
        if (!filter.isEmpty())
            dialog->selectNameFilter(filter);
        dialog->selectFile(path);
        if (auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
            name->setText(path);
        QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
    });
    timer->start();
}

} // namespace lumeroc::test
