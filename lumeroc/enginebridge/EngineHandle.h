#pragma once

#include <memory>
#include <type_traits>

// An engine handle released by its kind's release function when the holder goes, on every path out
// of a bridge operation. Releasing null does nothing.
template <typename Ref>
using EngineHandle = std::unique_ptr<std::remove_pointer_t<Ref>, void (*)(Ref)>;

template <typename Ref>
EngineHandle<Ref> holdHandle(Ref handle, void (*release)(Ref))
{
    return EngineHandle<Ref>(handle, release);
}
