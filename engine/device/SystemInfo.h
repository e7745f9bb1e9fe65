// What the game may ask about the machine: memory, processors, the system and the graphics device.
#pragma once

#include <string>

namespace Engine {

class SystemInfo {
public:
    // Physical memory in megabytes.
    static int SystemMemorySize();
    // Logical processors, at least 1.
    static int ProcessorCount();
    static std::string OperatingSystem();
    static std::string DeviceModel();
    // The renderer's name of the GPU ("Null Device" when nothing draws).
    static std::string GraphicsDeviceName();
    static void SetGraphicsDeviceName(std::string name);
    // Post-processing of camera images is always available on this platform.
    static bool SupportsImageEffects() { return true; }

    // Stand-in values so that tests can play a weak or a strong device; 0 restores the real
    // value.
    static void OverrideSystemMemorySize(int megabytes);
    static void OverrideProcessorCount(int count);
};

}  // namespace Engine
