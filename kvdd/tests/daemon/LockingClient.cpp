// A second client of the daemon for the daemon test: locks the instrument at the path given as its
// argument, prints "locked" once the lock is answered, and ends when its standard input closes.
#include "KvHolder.h"
#include "TorvaneDevice.h"

#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <unistd.h>

namespace {
std::mutex lock;
std::condition_variable answered;
int code = 1;
bool done = false;
} // namespace

int main(int argc, char** argv)
{
    if (argc < 3)
        return 2;
    KvDeviceCenterRef centre = KvDeviceCenterGetDistributedCenter();
    KvDeviceCenterRegisterSourceName(centre, KvConstStringCreateWithCString("locking-client"));
    KvDeviceCenterRegisterCommandResponseObserver(centre, nullptr, KvConstStringCreateWithCString(argv[1]),
        [](void*, KvDeviceCommandResponseRef response) {
            std::lock_guard<std::mutex> guard(lock);
            code = KvDeviceCommandResponseGetCode(response);
            done = true;
            answered.notify_all();
        }, 0);
    while (!KvDeviceCenterIsConnected(centre))
        usleep(10000);
    {
        const auto command = KvAdopt(KvDeviceCommandCreate(KvConstStringCreateWithCString("Lock")));
        KvDeviceCommandSetDeviceName(command.get(), KvConstStringCreateWithCString(argv[1]));
        KvDeviceCommandSetDevicePath(command.get(), KvConstStringCreateWithCString(argv[2]));
        __KvDeviceCenterSendCommand(centre, command.get());
    }
    {
        std::unique_lock<std::mutex> guard(lock);
        answered.wait(guard, [] { return done; });
    }
    std::printf(code == 0 ? "locked\n" : "refused %d\n", code);
    std::fflush(stdout);
    char c;
    while (read(0, &c, 1) > 0) {
    }
    return 0;
}
