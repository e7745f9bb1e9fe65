// Text files of the camera parameter sets.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Game::Character::Utils {

class IO {
public:
    // The whole text of the file; none when it does not exist or cannot be read.
    static std::optional<std::string> ReadTextFile(const std::string& path);
    // Creates or overwrites the file; false, with an error line, when it cannot be written.
    static bool WriteTextFile(const std::string& path, std::string_view content);
};

}  // namespace Game::Character::Utils
