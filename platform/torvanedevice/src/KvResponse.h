#pragma once

#include "KvCommand.h"
#include "KvMeasurementSet.h"

namespace kv {

// The answer to one command: the command (with its receipt), a code (0 success), a message, and
// optionally data and a measurement set.
class KvResponse : public KvObject
{
public:
    static constexpr TypeId kType = TypeId::Response;
    explicit KvResponse(KvCommand* command);
    Ref<KvCommand> command;
    int code = 0;
    Ref<KvString> message;
    Ref<KvData> data;
    Ref<KvMeasurementSet> measurementSet;
    KvObject* copy() const override;
    std::string describe() const override;
};

} // namespace kv
