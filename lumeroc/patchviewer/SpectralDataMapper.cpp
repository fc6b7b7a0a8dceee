/*
 * Sets up the spectrum's column group through the base class constructor.
 */
#include "SpectralDataMapper.h"

SpectralDataMapper::SpectralDataMapper(bool visible, int columnCount, const QStringList& labels)
    : DetailDataMapper(visible, columnCount, labels)
{
    m_colorType = 12;
}
