#include "KvResponse.h"

namespace kv {

KvResponse::KvResponse(KvCommand* c) : KvObject(kType), command(c), message(Ref<KvString>::adopt(new KvString("")))
{
}

KvObject* KvResponse::copy() const
{
    auto* r = new KvResponse(command.get());
    r->code = code;
    r->message = message;
    r->data = data;
    if (measurementSet)
        r->measurementSet = Ref<KvMeasurementSet>::adopt(static_cast<KvMeasurementSet*>(measurementSet->copy()));
    return r;
}

std::string KvResponse::describe() const
{
    return "<response " + std::to_string(code) + " " + message->text() + " to " + command->describe() + ">";
}

} // namespace kv
