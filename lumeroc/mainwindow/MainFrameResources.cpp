#include "MainFrameResources.h"

#include <QtGlobal>

static void registerMainFrameResources()
{
    Q_INIT_RESOURCE(mainwindow);
}

void initMainFrameResources()
{
    static const bool registered = (registerMainFrameResources(), true);
    Q_UNUSED(registered)
}
