/*
 * Registers the compiled-in pictures through a function-local static, hence just once.
 */
#include "AssetsResources.h"

#include <QtGlobal>

static void registerAssetsResources()
{
    Q_INIT_RESOURCE(assets);
}

void initAssetsResources()
{
    static const bool registered = (registerAssetsResources(), true);
    Q_UNUSED(registered)
}
