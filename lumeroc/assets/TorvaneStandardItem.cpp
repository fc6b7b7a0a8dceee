/*
 * Builds the rows in three forms and ends each constructor in setUp, so that a row cannot be
 * edited in place and has its tool tip set.
 */
#include "TorvaneStandardItem.h"

TorvaneStandardItem::TorvaneStandardItem(const QIcon& icon, const QString& text, const QString& toolTip)
    : QStandardItem(icon, text)
{
    setUp(toolTip);
}

TorvaneStandardItem::TorvaneStandardItem(const QString& text, bool enabled)
    : QStandardItem(text)
{
    setEnabled(enabled);
    setUp(QString());
}

TorvaneStandardItem::TorvaneStandardItem(const QIcon& icon, const int& workflowType, const int& colorSpace,
                                         const QString& text, const QString& toolTip)
    : QStandardItem(icon, text)
{
    // Kept in the item data, where the tree view reads both values back from the current index.
    setData(workflowType, WorkflowTypeRole);
    setData(colorSpace, ColorSpaceRole);
    setUp(toolTip);
}

TorvaneStandardItem::~TorvaneStandardItem() = default;

void TorvaneStandardItem::setUp(const QString& toolTip)
{
    setEditable(false);
    setToolTip(toolTip);
    // Children keep the order in which they are appended: nothing is sorted here.
}
