#include "CommandResponse.h"

#include "DeviceException.h"

#include "KvDevice.h"

namespace TorvaneDevice {

namespace {
KvDeviceCommandResponseRef responseOf(void* ref)
{
    return static_cast<KvDeviceCommandResponseRef>(ref);
}
} // namespace

CommandResponse::CommandResponse(void* ref, bool owned)
    : Type(ref, owned)
{
}

Command CommandResponse::command() const
{
    return Command(TORVANE_REQUIRED(KvDeviceCommandResponseCopyCommand(responseOf(TORVANE_REF()))), true);
}

std::string CommandResponse::devicePath() const
{
    return command().devicePath();
}

int CommandResponse::errorCode() const
{
    return KvDeviceCommandResponseGetCode(responseOf(TORVANE_REF()));
}

bool CommandResponse::containsMeasurements() const
{
    return KvDeviceCommandResponseContainsMeasurementSet(responseOf(TORVANE_REF())) != 0;
}

std::vector<Measurement> CommandResponse::measurements() const
{
    KvMeasurementSetRef set = static_cast<KvMeasurementSetRef>(
        TORVANE_REQUIRED(KvDeviceCommandResponseCopyMeasurementSet(responseOf(TORVANE_REF()))));
    std::vector<Measurement> result;
    const size_t count = KvMeasurementSetGetCount(set);
    for (size_t i = 0; i < count; ++i) {
        if (KvMeasurementRef measurement = KvMeasurementSetGetMeasurementAtIndex(set, i))
            result.emplace_back(measurement, false);
    }
    KvRelease(set);
    return result;
}

Data CommandResponse::data() const
{
    return Data(TORVANE_REQUIRED(KvDeviceCommandResponseGetData(responseOf(TORVANE_REF()))), false);
}

} // namespace TorvaneDevice
