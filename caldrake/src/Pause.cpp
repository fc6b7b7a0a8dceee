/*
 * Blocks the calling thread for the given milliseconds, or calls the installed hook instead; zero
 * and negative times return before either.
 */
#include "Pause.h"

#include <QThread>

#include <atomic>

namespace caldrake {

namespace {
std::atomic<Pause::Hook> g_hook{nullptr};
}

void Pause::sleep(int milliseconds)
{
    if (milliseconds <= 0)
        return;
    if (const Hook hook = g_hook.load())
        hook(milliseconds);
    else
        QThread::msleep(static_cast<unsigned long>(milliseconds));
}

void Pause::setHook(Hook hook)
{
    g_hook.store(hook);
}

} // namespace caldrake
