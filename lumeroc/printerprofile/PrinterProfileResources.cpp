/*
 * Registers the compiled-in resources on the first call; later calls do nothing.
 */
#include "PrinterProfileResources.h"

#include <QtGlobal>

static void registerPrinterProfileResources()
{
    // Q_INIT_RESOURCE must not be used inside a namespace, hence this file-level function.
    Q_INIT_RESOURCE(printerprofile);
}

void initPrinterProfileResources()
{
    static const bool registered = (registerPrinterProfileResources(), true);
    Q_UNUSED(registered)
}
