#pragma once

#include "WorkflowTypes.h"

#include <QObject>
#include <QString>

class DisplayUniformityInfo;

// The uniformity selection step's model: the display to measure (name, index, its profile's
// path) and the grid, all kept in the shared uniformity record, which it does not own.
class DisplayUniformitySelectModel : public QObject
{
    Q_OBJECT

public:
    explicit DisplayUniformitySelectModel(DisplayUniformityInfo* record);

    DisplayUniformityInfo* record() const { return m_record; }
    // Keeps the display and the path of its profile (empty when the engine has none).
    void selectDisplay(const QString& displayName, int displayIndex);
    // The file name of the display's profile, without its folder.
    QString profileFileName() const;
    // The record's grid choice, then the cells rebuilt with three grey levels.
    void setGridType(int code);
    void rebuildCells();
    QString displayName() const;
    QString displayTitle() const;
    void setDisplayTitle(const QString& title);
    int gridType() const;
    int gridSize() const;

signals:
    void sgUpdateView();
    void sgWorkflowChanged(eWorkflowType type);

private:
    DisplayUniformityInfo* m_record;
};
