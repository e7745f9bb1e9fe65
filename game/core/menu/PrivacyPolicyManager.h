// The consent scene's logic: asks once for consent to the privacy policy; accepting loads the
// menu, declining sends the application away.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Component.h"

namespace Zorvik::Top::Common::PrivacyPolicy {

class PrivacyPolicyManager : public Engine::Component {
public:
    // Flags kept as plain integer entries of the preference store: 1 is true.
    class PrivacyPolicyPrefs {
    public:
        static bool GetBool(std::string_view key);
        // Saved at once, so a consent given is never asked for again.
        static void SetBool(std::string_view key, bool value);
    };

    // Below this API level declining quits; from it on the application goes to the background.
    static constexpr int BackgroundApiLevel = 26;

    std::string privacyPolicyAcceptedKey = "PrivacyPolicyAcceptedKey";
    std::string mainSceneName = "Menu";
    std::string policyLink;

    void ShowPrivatePolicyClicked();
    void AcceptButtonClicked();
    void CloseButtonClicked();
    void LoadMainScene();

    void Awake() override;
};

}  // namespace Zorvik::Top::Common::PrivacyPolicy
