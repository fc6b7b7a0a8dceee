/*
 * Creates, copies and describes commands for devices.
 */
#include "KvCommand.h"

namespace kv {

KvCommand::KvCommand(const std::string& commandName)
    : KvObject(kType),
      name(Ref<KvString>::adopt(new KvString(commandName))),
      arguments(Ref<KvDictionary>::adopt(new KvDictionary()))
{
}

KvObject* KvCommand::copy() const
{
    auto* c = new KvCommand(name->text());
    c->deviceName = deviceName;
    c->devicePath = devicePath;
    // The arguments are copied so that changing them in one command leaves the other alone; the
    // remaining object fields are shared by reference.
    c->arguments = Ref<KvDictionary>::adopt(static_cast<KvDictionary*>(arguments->copy()));
    c->data = data;
    c->receipt = receipt;
    return c;
}

std::string KvCommand::describe() const
{
    // The device name is empty until someone sets it.
    return "<command " + name->text() + " for " + (deviceName ? deviceName->text() : std::string("?"))
           + " args " + arguments->describe() + ">";
}

} // namespace kv
