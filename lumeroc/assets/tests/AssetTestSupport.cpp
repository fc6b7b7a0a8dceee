/*
 * Gives the asset tests file writing, lookups in an item model and a bounded wait on the event
 * loop.
 */
#include "AssetTestSupport.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QSaveFile>
#include <QStandardItemModel>
#include <QTimer>

namespace assets_test {

void writeFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(content);
}

void saveFile(const QString& path, const QByteArray& content)
{
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        file.write(content);
        // Without the commit the target would stay as it was.
        file.commit();
    }
}

QStringList groupTitles(const QStandardItemModel& model)
{
    QStringList titles;
    // Row 0 is skipped; spacer rows further down still count and yield empty titles.
    for (int row = 1; row < model.rowCount(); ++row)
        titles << model.item(row)->text();
    return titles;
}

QStandardItem* findLeaf(const QStandardItemModel& model, const QString& text)
{
    const QModelIndexList found =
        model.match(model.index(0, 0), Qt::DisplayRole, text, 1, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : model.itemFromIndex(found.first());
}

bool waitUntil(const std::function<bool()>& condition)
{
    // The tick only wakes the wait so the deadline is seen; the file-system events end it.
    QDeadlineTimer deadline(10000);
    QTimer tick;
    tick.start(50);
    while (!condition()) {
        // The condition is asked once more at the deadline, since the last events may have met it.
        if (deadline.hasExpired())
            return condition();
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

} // namespace assets_test
