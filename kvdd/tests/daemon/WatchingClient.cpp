// A client of the daemon for the daemon test that only listens, as the program does when it starts:
// it watches the device name given as its first argument, sends nothing of its own, prints
// "appeared <path>" when its device centre hears of such a device and ends with 0; it ends with 1
// when nothing is heard within the seconds of its second argument.
#include "TorvaneDevice.h"

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>

namespace {
std::mutex lock;
std::condition_variable heard;
std::string path;
} // namespace

int main(int argc, char** argv)
{
    if (argc < 3)
        return 2;
    KvDeviceCenterRef centre = KvDeviceCenterGetDistributedCenter();
    KvDeviceCenterRegisterSourceName(centre, KvConstStringCreateWithCString("watching-client"));
    KvDeviceCenterRegisterDeviceObserver(centre, nullptr, KvConstStringCreateWithCString(argv[1]),
        [](void*, KvDeviceRef device, int kind) {
            if (kind == kKvDeviceEventGone)
                return;
            std::lock_guard<std::mutex> guard(lock);
            KvStringRef p = KvDeviceGetPath(device);
            path = p ? KvStringGetCString(p) : "";
            heard.notify_all();
        });
    std::unique_lock<std::mutex> guard(lock);
    if (!heard.wait_for(guard, std::chrono::duration<double>(std::atof(argv[2])), [] { return !path.empty(); }))
        return 1;
    std::printf("appeared %s\n", path.c_str());
    std::fflush(stdout);
    return 0;
}
