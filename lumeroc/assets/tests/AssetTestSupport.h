#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QStandardItem;
class QStandardItemModel;

namespace assets_test {

void writeFile(const QString& path, const QByteArray& content = "x");
// Writes beside the target and renames, as the program saves.
void saveFile(const QString& path, const QByteArray& content = "x");
// The titles of the top-level rows after the spacer.
QStringList groupTitles(const QStandardItemModel& model);
// The first item of that text at any depth; null when none.
QStandardItem* findLeaf(const QStandardItemModel& model, const QString& text);
// Runs the event loop until the condition holds or ten seconds have passed; the condition's last
// answer.
bool waitUntil(const std::function<bool()>& condition);

} // namespace assets_test
