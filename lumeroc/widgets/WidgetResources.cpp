/*
 * The initialiser of a local static does the registration, so later calls skip it.
 */
#include "WidgetResources.h"

#include <QtGlobal>

static void registerWidgetResources()
{
    Q_INIT_RESOURCE(widgets);
}

void initWidgetResources()
{
    static const bool registered = (registerWidgetResources(), true);
    Q_UNUSED(registered)
}
