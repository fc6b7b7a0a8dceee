/*
 * Hands its arguments to the base class; the row store starts empty.
 */
#include "PatchDataMapper.h"

PatchDataMapper::PatchDataMapper(bool visible, int columnCount, const QStringList& labels)
    : DetailDataMapper(visible, columnCount, labels)
{
}
