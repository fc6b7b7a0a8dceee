/*
 * Compares the instrument's mode with the wanted one and sends at most one switch request between
 * two resets.
 */
#include "SpectrelModeRequest.h"

#include "SpectrelDeviceController.h"

#include <utility>

SpectrelModeRequest::SpectrelModeRequest(std::string mode)
    : m_mode(std::move(mode))
{
}

bool SpectrelModeRequest::check(TorvaneDevice::SpectrelDeviceController* instrument)
{
    const bool ok = instrument && instrument->mode() == m_mode;
    if (instrument && !ok && !m_requested) {
        // Set first, in case the request below leads straight back into this check.
        m_requested = true;
        ++m_count;
        instrument->setPendingMode(m_mode);
    }
    return ok;
}
