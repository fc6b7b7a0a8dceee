#pragma once

#include "Type.h"

namespace TorvaneDevice {

// The receipt of a sent command; the default one (no command sent yet) is the wrapper's own.
class Receipt : public Type
{
public:
    Receipt();
    Receipt(void* ref, bool owned);
};

} // namespace TorvaneDevice
