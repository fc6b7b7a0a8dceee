/*
 * Makes command receipts, either around a given handle or around a new one the wrapper owns.
 */
#include "Receipt.h"

#include "KvDevice.h"

namespace TorvaneDevice {

namespace {
void* newReceipt()
{
    return KvReceiptCreate(KvConstStringCreateWithCString(""));
}
} // namespace

Receipt::Receipt()
    : Type(newReceipt(), true)
{
}

Receipt::Receipt(void* ref, bool owned)
    : Type(ref, owned)
{
}

} // namespace TorvaneDevice
