/*
 * Registers the compiled-in pictures once per process, through a function-local static's
 * initialiser.
 */
#include "TestChartResources.h"

#include <QtGlobal>

static void registerTestChartResources()
{
    Q_INIT_RESOURCE(testchart);
}

void initTestChartResources()
{
    static const bool registered = (registerTestChartResources(), true);
    Q_UNUSED(registered)
}
