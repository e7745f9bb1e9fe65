/*
 * Turns menu.json into a MenuSettings that the start-up scenes share. ReadMenuSettings checks each
 * value as it reads and fills a local result, so a failure leaves no half-read settings behind.
 * LoadedMenuSettings runs it once and falls back when it fails.
 */
#include "content/scenes/MenuSettings.h"

#include "content/Content.h"
#include "content/ShippedData.h"
#include "engine/core/Debug.h"
#include "engine/device/Device.h"
#include "engine/json/JsonReader.h"

namespace Content::Scenes {

namespace {
// Room for many more links and a long roll of credits.
constexpr size_t MaxMenuFileBytes = 256 * 1024;
constexpr size_t MaxSocialLinks = 32;
constexpr size_t MaxCreditLines = 2000;

// Reports the failure under the full path of the field, reader path plus key.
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
    // The social links and the credits may be left out, giving empty lists; the other sections are
    // required.
    if (links.Has("social")) {
        const Engine::JsonReader social = links.Child("social");
        const size_t count = social.Size(MaxSocialLinks);
        for (size_t i = 0; i < count; ++i) {
            const Engine::JsonReader item = social.At(i);
            s.socialLinks.push_back({item.Get<std::string>("name"), ReadLink(item, "url")});
        }
    }
    const Engine::JsonReader data = root.Child("storedData");
    s.storedDataWork = data.Get<bool>("work");
    s.versionKey = data.Get<std::string>("versionKey");
    s.moneyExchangeRate = data.GetInRange<float>("moneyExchangeRate", 0.0f, 1000000.0f);
    s.expExchangeRate = data.GetInRange<float>("expExchangeRate", 0.0f, 1000000.0f);
    // Zero levels is accepted, so users of the count must cope with it.
    s.levelsCount = root.Child("levels").GetInRange<int>("count", 0, 50);
    s.loaderDelay = root.Child("sceneLoader").GetInRange<float>("delay", 0.0f, 10.0f);
    if (root.Has("credits")) {
        const Engine::JsonReader credits = root.Child("credits");
        const size_t count = credits.Size(MaxCreditLines);
        for (size_t i = 0; i < count; ++i)
            s.creditsLines.push_back(credits.At(i).As<std::string>());
    }
    return s;
}

const MenuSettings& LoadedMenuSettings() {
    // A local static is initialised on the first call, and later calls return the same object.
    static const MenuSettings settings = [] {
        const std::string path = DataFile("menu.json");
        try {
            return ReadMenuSettings(Engine::Json::LoadFile(path, MaxMenuFileBytes), path);
        } catch (const Engine::DataError& e) {
            // The shipped data is tried first, then the built-in defaults with an error line.
            if (auto shipped = ShippedInstead(path, e, ReadMenuSettings)) return *shipped;
            Engine::Debug::LogError(e.what());
            return MenuSettings{};
        }
    }();
    return settings;
}

}  // namespace Content::Scenes
