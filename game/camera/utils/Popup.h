// A drop-down list in the immediate-mode GUI: a button showing the chosen entry opens a list of
// entries 20 pixels each; picking one calls back with its index. Only inside OnGUI.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Game::Character::Utils {

class Popup {
public:
    static const unsigned popupListHash;

    // True in the frame an entry was picked; `selected` then holds it.
    static bool List(std::string_view id, const std::vector<std::string>& entries, int& selected,
                     const std::function<void(int)>& onSelected = {});
};

}  // namespace Game::Character::Utils
