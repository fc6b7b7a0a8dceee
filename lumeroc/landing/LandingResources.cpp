/*
 * A function-local static registers the landing resource on the first call only.
 */
#include "LandingResources.h"

#include <QtGlobal>

static void registerLandingResources()
{
    Q_INIT_RESOURCE(landing);
}

void initLandingResources()
{
    static const bool registered = (registerLandingResources(), true);
    Q_UNUSED(registered)
}
