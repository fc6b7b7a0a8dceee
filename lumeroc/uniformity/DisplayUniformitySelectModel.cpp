/*
 * Writes the page's choices straight into the shared uniformity record and reads them back from
 * it, so whoever else holds the record sees each change at once.
 */
#include "DisplayUniformitySelectModel.h"

#include "DisplayUniformityInfo.h"
#include "ProfilesDirectory.h"

#include <QFileInfo>

DisplayUniformitySelectModel::DisplayUniformitySelectModel(DisplayUniformityInfo* record)
    : m_record(record)
{
}

void DisplayUniformitySelectModel::selectDisplay(const QString& displayName, int displayIndex)
{
    m_record->displayName = displayName;
    m_record->displayId = displayIndex;
    m_record->displayProfilePath = ProfilesDirectory::instance()->displayProfilePath(displayIndex);
    // The heading names the display chosen now, not the one the cells were built for.
    m_record->measurementDisplayNameValue = displayName;
    // Emitted last, since the page reads the title and the profile path back while handling it.
    // The cells are not rebuilt here.
    emit sgUpdateView();
}

QString DisplayUniformitySelectModel::profileFileName() const
{
    // Works on the path text alone, so an empty path gives an empty name.
    return QFileInfo(m_record->displayProfilePath).fileName();
}

void DisplayUniformitySelectModel::setGridType(int code)
{
    // No signal follows, so a caller that shows the grid has to redraw it itself, as
    // on_cbGridType_activated does.
    m_record->setGridChoice(code);
    rebuildCells();
}

void DisplayUniformitySelectModel::rebuildCells()
{
    m_record->buildCells(1);
}

QString DisplayUniformitySelectModel::displayName() const
{
    return m_record->displayName;
}

QString DisplayUniformitySelectModel::displayTitle() const
{
    return m_record->measurementDisplayName();
}

void DisplayUniformitySelectModel::setDisplayTitle(const QString& title)
{
    m_record->measurementDisplayNameValue = title;
}

int DisplayUniformitySelectModel::gridType() const
{
    return m_record->gridChoice();
}

int DisplayUniformitySelectModel::gridSize() const
{
    return m_record->gridDimension();
}
