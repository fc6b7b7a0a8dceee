#include "DisplayQATrendsModel.h"

#include "DisplayQAReferenceInfo.h"
#include "DisplayQATrendingFile.h"

#include "CorvexSDKWrapper.h"

#include <QMap>

DisplayQATrendsModel::DisplayQATrendsModel(DisplayQAReferenceInfo* reference)
    : m_reference(reference)
{
    setDisplays(CorvexSDKWrapper::instance()->getDisplayList());
}

DisplayQATrendsModel::DisplayQATrendsModel(DisplayQAReferenceInfo* reference, const QList<DisplayInfo>& displays)
    : m_reference(reference)
{
    setDisplays(displays);
}

void DisplayQATrendsModel::setDisplays(const QList<DisplayInfo>& displays)
{
    // Position i holds the display whose identifier is i (the reference page's displayId is the
    // position). Identifiers that are not 0..count-1 keep the engine's order.
    QMap<int, DisplayInfo> byId;
    for (const DisplayInfo& display : displays)
        byId.insert(display.displayId, display);
    const bool indexed = byId.size() == displays.size() && !byId.isEmpty() && byId.firstKey() == 0
                         && byId.lastKey() == displays.size() - 1;
    m_displays = indexed ? byId.values() : displays;
}

QStringList DisplayQATrendsModel::displayNames() const
{
    QStringList names;
    for (const DisplayInfo& display : m_displays)
        names << display.displayName;
    return names;
}

bool DisplayQATrendsModel::hasCurrentDisplay() const
{
    return m_currentDisplayIndex >= 0 && m_currentDisplayIndex < m_displays.size();
}

QString DisplayQATrendsModel::currentDisplayKey() const
{
    return hasCurrentDisplay() ? m_displays[m_currentDisplayIndex].hardwareId : QString();
}

void DisplayQATrendsModel::onDisplayIndexChanged(int index)
{
    m_currentDisplayIndex = index;
    if (!hasCurrentDisplay())
        return;
    m_trend = DisplayQATrendingFile::measurements(currentDisplayKey());
    emit enableResetButton(!m_trend.isEmpty());
    emit sgUpdateView();
}

void DisplayQATrendsModel::onViewShown()
{
    // The reference names its display by the engine's identifier; the list is by place.
    int place = -1;
    for (int i = 0; m_reference && i < m_displays.size(); ++i)
        if (m_displays[i].displayId == m_reference->displayId)
            place = i;
    onDisplayIndexChanged(place);
}

void DisplayQATrendsModel::onRemoveDate(const QString& str)
{
    if (!hasCurrentDisplay())
        return;
    QString message;
    if (DisplayQATrendingFile::removeMeasurements(currentDisplayKey(), str, &message)) {
        m_trend = DisplayQATrendingFile::measurements(currentDisplayKey());
        emit sgUpdateView();
    } else if (!message.isEmpty()) {
        emit sgTrendFileError(message);
    }
}

QString DisplayQATrendsModel::resetQuestion() const
{
    if (!hasCurrentDisplay())
        return QString();
    return tr("Do you really want to reset all trend data for display %1?\n\nAll trend points will be "
              "deleted. This operation is not reversible.")
        .arg(m_displays[m_currentDisplayIndex].displayName);
}

QString DisplayQATrendsModel::resetQuestionTitle()
{
    return tr("Delete Trend Data");
}

void DisplayQATrendsModel::resetTrendData()
{
    if (!hasCurrentDisplay())
        return;
    DisplayQATrendingFile::deleteTrendFile(currentDisplayKey());
    m_trend.clear();
    emit sgUpdateView();
}
