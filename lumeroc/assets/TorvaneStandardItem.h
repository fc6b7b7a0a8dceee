#pragma once

#include <QIcon>
#include <QStandardItem>
#include <QString>

// The row of the asset trees and of the workflow selector: never editable in place, always with a
// tool tip. Saved-workflow entries also carry the workflow type and colour space to switch to.
class TorvaneStandardItem : public QStandardItem
{
public:
    enum Role { ColorSpaceRole = Qt::UserRole + 2, WorkflowTypeRole = Qt::UserRole + 3 };

    // A file row, or a selector group header: icon, text, tool tip.
    TorvaneStandardItem(const QIcon& icon, const QString& text, const QString& toolTip);
    // A group title or the blank spacer row, enabled or not; empty tool tip.
    TorvaneStandardItem(const QString& text, bool enabled);
    // A saved workflow of the selector: its type and colour space (-1 none) in the item data.
    TorvaneStandardItem(const QIcon& icon, const int& workflowType, const int& colorSpace, const QString& text,
                        const QString& toolTip);
    ~TorvaneStandardItem() override;

private:
    void setUp(const QString& toolTip);
};
