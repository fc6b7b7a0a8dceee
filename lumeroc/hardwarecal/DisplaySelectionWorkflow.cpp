/*
 * Keeps the display a page chose and mirrors it into the shared profile options. rememberDisplay
 * must have run before selectedDisplayLabel, which throws without a display; selectedDisplay then
 * returns false and leaves its argument untouched. controller() caches nothing: every call asks
 * the source, or without one the controller table.
 */
#include "DisplaySelectionWorkflow.h"

#include "DisplayControllerTable.h"
#include "DisplayProfileOptionsInfo.h"
#include "Exception.h"

DisplaySelectionWorkflow::DisplaySelectionWorkflow(eWorkflowType type, ControllerSource source)
    : WorkFlow(type)
    , m_source(std::move(source))
{
}

DisplaySelectionWorkflow::~DisplaySelectionWorkflow() = default;

BaseDisplayController* DisplaySelectionWorkflow::controller() const
{
    return m_source ? m_source() : DisplayControllerTable::instance().displayController();
}

bool DisplaySelectionWorkflow::selectedDisplay(DisplayInfo& display) const
{
    if (!m_selectedDisplay)
        return false;
    display = *m_selectedDisplay;
    return true;
}

QString DisplaySelectionWorkflow::selectedDisplayLabel() const
{
    if (!m_selectedDisplay)
        throw Exception(QStringLiteral("No selected display."));
    return QStringLiteral("%1 [ %2 ]").arg(m_selectedDisplay->displayName, m_selectedDisplay->serialNumber);
}

// The first call uses up the first selection even for one display: with 2 displays it returns
// true, and the next call false.
bool DisplaySelectionWorkflow::firstSelectionWaitsForChoice(int displayCount)
{
    if (!m_firstDisplaySelection)
        return false;
    m_firstDisplaySelection = false;
    return displayCount > 1;
}

void DisplaySelectionWorkflow::rememberDisplay(const DisplayInfo& display)
{
    // A calibration loaded for the previous display doesn't count for this one.
    m_calibrationLoaded = false;
    m_selectedDisplay = std::make_unique<DisplayInfo>(display);
    DisplayProfileOptionsInfo* options = DisplayProfileOptionsInfo::instance();
    options->displayName = display.displayName;
    options->displayIndex = display.displayId;
    options->appleDisplay = display.appleDisplay;
    options->displaySerialNumber = display.serialNumber;
    options->displayManufacturerId = display.manufacturerId;
}
