// The start-up scenes' settings, read from a data file: links, the stored-data version, the
// level count, the loader's delay and the credits.
#pragma once

#include <string>
#include <vector>

#include "engine/json/Json.h"

namespace Content::Scenes {

struct MenuSettings {
    struct Link {
        std::string name;
        std::string url;
    };
    std::string privacyPolicyLink;
    std::string privacyPanelLink;
    std::vector<Link> socialLinks;

    bool storedDataWork = false;
    std::string versionKey;
    float moneyExchangeRate = 1.0f;
    float expExchangeRate = 1.0f;

    int levelsCount = 10;
    float loaderDelay = 0.25f;

    // The credits, a line each; the names of the music are appended when they roll.
    std::vector<std::string> creditsLines;
};

// The whole settings or a DataError naming the source and the field.
MenuSettings ReadMenuSettings(const Engine::JsonValue& json, const std::string& source);
// The settings of the content's data file, read once; a bad file is refused with an error line
// and the built-in settings are used instead.
const MenuSettings& LoadedMenuSettings();

}  // namespace Content::Scenes
