/*
 * Loads text by a name relative to a root folder that must be set first. Absolute names and names
 * with a ".." part are refused before the disk is touched. No root, a refused name, no file and a
 * read error all give the same empty optional.
 */
#include "engine/core/Resources.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

namespace Engine {

namespace {
std::string& RootFolder() {
    static std::string root;
    return root;
}

// Names are relative paths inside the root: no absolute paths, no way up.
bool StaysInside(const std::filesystem::path& name) {
    if (name.empty() || name.is_absolute() || name.has_root_name()) return false;
    for (const auto& part : name)
        if (part == "..") return false;
    return true;
}
}  // namespace

void Resources::SetRoot(std::string folder) {
    RootFolder() = std::move(folder);
}

const std::string& Resources::Root() {
    return RootFolder();
}

std::optional<std::string> Resources::LoadText(std::string_view name) {
    namespace fs = std::filesystem;
    if (RootFolder().empty()) return std::nullopt;
    const fs::path relative{std::string(name)};
    if (!StaysInside(relative)) return std::nullopt;
    // When both files exist, the .json one wins.
    for (const char* extension : {".json", ".txt"}) {
        fs::path file = fs::path(RootFolder()) / relative;
        // Appends rather than replaces: "a.b" becomes "a.b.json".
        file += extension;
        std::error_code ec;
        // The error_code overload reports failures without throwing.
        if (!fs::is_regular_file(file, ec)) continue;
        std::ifstream in(file, std::ios::binary);
        if (!in) return std::nullopt;
        std::ostringstream text;
        text << in.rdbuf();
        if (in.bad()) return std::nullopt;
        return text.str();
    }
    return std::nullopt;
}

}  // namespace Engine
