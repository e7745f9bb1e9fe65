/*
 * Keeps a toggle, its icon and a slider in step with one level of the sound settings. Awake
 * subscribes to later changes and Start shows the stored level; a click goes through ToggleAction,
 * which stores the new level first and so calls ValueChanged back through the list before the
 * slider is touched.
 */
#include "game/core/sound/SoundButtonToggle.h"

#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

using Game::Managers::SoundManager;

void SoundButtonToggle::Awake() {
    SoundManager::instance().AddValueChangeByType(Type, *this,
                                                  [this](float level) { ValueChanged(level); });
}

void SoundButtonToggle::Start() {
    ValueChanged(SoundManager::instance().GetValueByType(Type));
}

void SoundButtonToggle::OnDestroy() {
    // Existing is used so that teardown does not create a new manager just to leave its list.
    if (SoundManager* sounds = SoundManager::Existing())
        if (SoundManager::ValueChanged* list = sounds->ListOf(Type)) list->Remove(*this);
}

void SoundButtonToggle::ValueChanged(float value) {
    // Showing a level must not act as a click: a muted list would otherwise store 0 as the
    // player's volume. The icon still follows, as it would after a click.
    if (auto* toggle = GetComponent<Engine::Toggle>()) toggle->SetIsOnWithoutNotify(value > 0.0f);
    ShowIcon(value > 0.0f);
}

void SoundButtonToggle::ShowIcon(bool on) {
    if (Engine::Image* icon = Icon.Get()) {
        Engine::Color c = icon->GetColor();
        c.a = on ? 1.0f : 0.0f;
        icon->SetColor(c);
    }
}

void SoundButtonToggle::ToggleAction(bool isChecked) {
    SoundManager& sounds = SoundManager::instance();
    float value = 0.0f;
    if (isChecked) {
        value = sounds.GetValueByType(Type);
        if (value <= 0.0f) value = 0.5f;
    }
    sounds.SetValueByType(value, Type);
    if (Engine::Slider* slider = ValueSlider.Get()) {
        // The slider moves only when it disagrees with the switch, so a level it already shows is
        // not sent again.
        if (isChecked && slider->Value() == 0.0f)
            slider->SetValue(value);
        else if (!isChecked && slider->Value() > 0.0f)
            slider->SetValue(0.0f);
    }
    ShowIcon(isChecked);
}
