#pragma once

#include "KvData.h"
#include "KvDictionary.h"
#include "KvReceipt.h"

namespace kv {

// A command for a device: its name, the addressed device's name and path, text arguments, an
// optional data buffer and, once sent, the receipt naming its sender.
class KvCommand : public KvObject
{
public:
    static constexpr TypeId kType = TypeId::Command;
    explicit KvCommand(const std::string& name);
    Ref<KvString> name;
    Ref<KvString> deviceName;
    Ref<KvString> devicePath;
    Ref<KvDictionary> arguments;
    Ref<KvData> data;
    Ref<KvReceipt> receipt;
    KvObject* copy() const override;
    std::string describe() const override;
};

} // namespace kv
