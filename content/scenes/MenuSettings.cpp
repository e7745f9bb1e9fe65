#include "content/scenes/MenuSettings.h"

#include "content/Content.h"
#include "engine/core/Debug.h"
#include "engine/device/Device.h"
#include "engine/json/JsonReader.h"

namespace Content::Scenes {

namespace {
std::string ReadLink(const Engine::JsonReader& r, const std::string& key) {
    std::string url = r.Get<std::string>(key);
    if (!Engine::Device::IsOpenableUrl(url)) r.Fail(r.Path() + "." + key, "is not an http(s) link");
    return url;
}
}  // namespace

MenuSettings ReadMenuSettings(const Engine::JsonValue& json, const std::string& source) {
    const Engine::JsonReader root(json, source);
    MenuSettings s;
    const Engine::JsonReader links = root.Child("links");
    s.privacyPolicyLink = ReadLink(links, "privacyPolicy");
    s.privacyPanelLink = ReadLink(links, "privacyPanel");
    if (links.Has("social")) {
        const Engine::JsonReader social = links.Child("social");
        for (size_t i = 0; i < social.Size(); ++i) {
            const Engine::JsonReader item = social.At(i);
            s.socialLinks.push_back({item.Get<std::string>("name"), ReadLink(item, "url")});
        }
    }
    const Engine::JsonReader data = root.Child("storedData");
    s.storedDataWork = data.Get<bool>("work");
    s.versionKey = data.Get<std::string>("versionKey");
    s.moneyExchangeRate = data.Get<float>("moneyExchangeRate");
    s.expExchangeRate = data.Get<float>("expExchangeRate");
    s.levelsCount = root.Child("levels").Get<int>("count");
    if (s.levelsCount < 0 || s.levelsCount > 50) root.Fail("levels.count", "must be 0 to 50");
    s.loaderDelay = root.Child("sceneLoader").Get<float>("delay");
    if (s.loaderDelay < 0.0f || s.loaderDelay > 10.0f)
        root.Fail("sceneLoader.delay", "must be 0 to 10 seconds");
    if (root.Has("credits")) {
        const Engine::JsonReader credits = root.Child("credits");
        for (size_t i = 0; i < credits.Size(); ++i)
            s.creditsLines.push_back(credits.At(i).As<std::string>());
    }
    return s;
}

const MenuSettings& LoadedMenuSettings() {
    static const MenuSettings settings = [] {
        const std::string path = DataFile("menu.json");
        try {
            return ReadMenuSettings(Engine::Json::LoadFile(path), path);
        } catch (const Engine::DataError& e) {
            Engine::Debug::LogError(e.what());
            return MenuSettings{};
        }
    }();
    return settings;
}

}  // namespace Content::Scenes
