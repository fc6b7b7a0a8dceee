#include "DisplayResources.h"

#include <QtGlobal>

static void registerDisplayResources()
{
    Q_INIT_RESOURCE(display);
}

void initDisplayResources()
{
    static const bool registered = (registerDisplayResources(), true);
    Q_UNUSED(registered)
}
