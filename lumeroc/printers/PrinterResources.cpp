/*
 * Registers the compiled-in printer resources once, on the first call, through a function-local
 * static.
 */
#include "PrinterResources.h"

#include <QtGlobal>

static void registerPrinterResources()
{
    Q_INIT_RESOURCE(printers);
}

void initPrinterResources()
{
    static const bool done = (registerPrinterResources(), true);
    Q_UNUSED(done)
}
