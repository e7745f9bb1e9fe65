/*
 * Reads and writes whole files, reporting a missing file or a failed write through the return
 * value.
 */
#include "game/camera/utils/IO.h"

#include <filesystem>
#include <fstream>
#include <system_error>

#include "engine/core/Debug.h"
#include "engine/json/Json.h"

namespace Game::Character::Utils {

std::optional<std::string> IO::ReadTextFile(const std::string& path) {
    std::error_code ec;
    // The error_code overload reports file system errors without throwing; directories are turned
    // away here too.
    if (path.empty() || !std::filesystem::is_regular_file(path, ec)) return std::nullopt;
    try {
        return Engine::Json::ReadTextFile(path);
    } catch (const Engine::DataError&) {
        return std::nullopt;
    }
}

bool IO::WriteTextFile(const std::string& path, std::string_view content) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (out) out.write(content.data(), static_cast<std::streamsize>(content.size()));
    // Closing flushes the buffered text, so the stream is tested only afterwards; a full disk may
    // not show before that.
    out.close();
    if (!out) {
        Engine::Debug::LogError(Engine::Format("Can't write the file {0}", path));
        return false;
    }
    return true;
}

}  // namespace Game::Character::Utils
