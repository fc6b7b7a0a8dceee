/*
 * Ties the screen saver and system sleep to one flag, which changes before the calls are made, so
 * each hold() is undone once, by release() or the destructor. Without an application object only
 * the screen saver is handled.
 */
#include "MeasurementRunHold.h"

#include "PowerAwareApplication.h"
#include "Utilities.h"

MeasurementRunHold::~MeasurementRunHold()
{
    release();
}

void MeasurementRunHold::hold()
{
    if (m_held)
        return;
    m_held = true;
    Utilities::instance()->disableScreenSaver();
    if (PowerAwareApplication* app = PowerAwareApplication::instance())
        app->keepSystemAwake();
}

void MeasurementRunHold::release()
{
    if (!m_held)
        return;
    m_held = false;
    Utilities::instance()->restoreScreenSaver();
    if (PowerAwareApplication* app = PowerAwareApplication::instance())
        app->allowSleep();
}
