/*
 * Answers questions about the machine from the system, with SDL as the fallback for memory and the
 * platform name. Overrides and the graphics device name live in one shared state; a positive
 * override is returned before the system is asked.
 */
#include "engine/device/SystemInfo.h"

#include <SDL.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <thread>

namespace Engine {

namespace {
struct InfoState {
    int memoryOverride = 0;
    int processorOverride = 0;
    std::string graphicsDevice = "Null Device";
};
InfoState& State() {
    static InfoState s;
    return s;
}
}  // namespace

int SystemInfo::SystemMemorySize() {
    if (State().memoryOverride > 0) return State().memoryOverride;
    long pages = sysconf(_SC_PHYS_PAGES);
    long pageSize = sysconf(_SC_PAGESIZE);
    if (pages > 0 && pageSize > 0)
        return static_cast<int>(static_cast<long long>(pages) * pageSize / (1024 * 1024));
    return SDL_GetSystemRAM();
}

int SystemInfo::ProcessorCount() {
    if (State().processorOverride > 0) return State().processorOverride;
    unsigned n = std::thread::hardware_concurrency();
    // The library returns 0 when it can't tell the number, hence the floor of 1.
    return n > 0 ? static_cast<int>(n) : 1;
}

std::string SystemInfo::OperatingSystem() {
    utsname u{};
    if (uname(&u) != 0) return SDL_GetPlatform();
    return std::string(u.sysname) + " " + u.release;
}

std::string SystemInfo::DeviceModel() {
    return "PC";
}

std::string SystemInfo::GraphicsDeviceName() {
    return State().graphicsDevice;
}
void SystemInfo::SetGraphicsDeviceName(std::string name) {
    State().graphicsDevice = std::move(name);
}

void SystemInfo::OverrideSystemMemorySize(int megabytes) {
    State().memoryOverride = megabytes > 0 ? megabytes : 0;
}
void SystemInfo::OverrideProcessorCount(int count) {
    State().processorOverride = count > 0 ? count : 0;
}

}  // namespace Engine
