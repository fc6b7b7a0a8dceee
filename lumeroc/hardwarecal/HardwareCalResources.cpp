/*
 * Registers the hardwarecal resources once, in the initialiser of a function-local static.
 */
#include "HardwareCalResources.h"

#include <QtGlobal>

static void registerHardwareCalResources()
{
    Q_INIT_RESOURCE(hardwarecal);
}

void initHardwareCalResources()
{
    static const bool registered = (registerHardwareCalResources(), true);
    Q_UNUSED(registered)
}
