// Text resources shipped with the game, loaded by name ("Config/ThirdPersonConfigBIG") from the
// folder the content registers, with the extension left out as resource names do.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Engine {

class Resources {
public:
    // The folder resources are looked up in; empty (the start) finds nothing.
    static void SetRoot(std::string folder);
    static const std::string& Root();

    // The text of the resource: the first of name + ".json", name + ".txt" that exists. None when
    // there is none, when it cannot be read, or for a name that leaves the folder.
    static std::optional<std::string> LoadText(std::string_view name);
};

}  // namespace Engine
