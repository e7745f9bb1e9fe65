/*
 * Turns game events into pooled text lines that wait in messageStack, move to showedMessage when
 * their turn comes and go back to the pool. Update shows at most one waiting message per pass,
 * spaced by StartedShowTime, and starts a routine that ends it after MessageLifeTime. When the
 * screen is full, Update stops the oldest message's routine and removes it early. The routines
 * map, keyed by instance ID, ties each shown text to its timer.
 */
#include "game/controls/log/InGameLogManager.h"

#include <algorithm>
#include <array>

#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "game/core/pool/PoolManager.h"
#include "game/core/util/GameException.h"

namespace {
struct Preset {
    std::string_view format;
    Engine::Color color;
};
// Indexed by the MessageType value, so the rows must keep the enum's order. The last two have no
// "{0}" and ignore the given text.
constexpr std::array<Preset, 17> Presets = {{
    {"{0}$", {0.8f, 1.0f, 0.8f, 1.0f}},
    {"+{0}HP", {1.0f, 0.8f, 0.8f, 1.0f}},
    {"{0}", {0.7f, 0.4f, 0.7f, 1.0f}},
    {"{0} ammo", {0.8f, 0.8f, 0.8f, 1.0f}},
    {"{0}", {0.8f, 0.8f, 1.0f, 1.0f}},
    {"'{0}' starting.", {1.0f, 1.0f, 0.8f, 1.0f}},
    {"'{0}' complete!", {1.0f, 1.0f, 0.8f, 1.0f}},
    {"'{0}' failed!", {1.0f, 0.0f, 0.0f, 1.0f}},
    {"{0}", {1.0f, 0.8f, 0.1f, 1.0f}},
    {"+{0} seconds", {1.0f, 0.5f, 0.5f, 1.0f}},
    {"{0}", {0.0f, 0.5f, 1.0f, 1.0f}},
    {"+{0} enegry", {1.0f, 0.5f, 1.0f, 1.0f}},
    {"+{0} EXP", {0.0f, 0.8f, 0.0f, 1.0f}},
    {"+{0} Gems", {1.0f, 1.0f, 1.0f, 1.0f}},
    {"+{0}", {1.0f, 1.0f, 1.0f, 1.0f}},
    {"No target in sight", {1.0f, 0.0f, 0.0f, 1.0f}},
    {"Increase the level of skill", {1.0f, 0.0f, 0.0f, 1.0f}},
}};

const Preset& PresetOf(MessageType type) {
    size_t i = static_cast<size_t>(type);
    // A value outside the table, negative ones included, falls back to the Item row.
    return Presets[i < Presets.size() ? i : static_cast<size_t>(MessageType::Item)];
}
}  // namespace

Engine::Ref<InGameLogManager> InGameLogManager::instance;

InGameLogManager& InGameLogManager::Instance() {
    if (InGameLogManager* m = instance.Get()) return *m;
    throw Game::GameException("InGameLogManager is not initialized");
}

std::string_view InGameLogManager::FormatOf(MessageType type) {
    return PresetOf(type).format;
}

Engine::Color InGameLogManager::ColorOf(MessageType type) {
    return PresetOf(type).color;
}

void InGameLogManager::Awake() {
    instance = this;  // the newest one is the registered one
}

void InGameLogManager::RegisterNewMessage(MessageType messageType,
                                          std::string_view specificString) {
    if (!TextSample) return;
    Engine::SceneObject* object = PoolManager::Instance().GetFromPool(TextSample->GetSceneObject());
    Engine::Text* message = object ? object->GetComponent<Engine::Text>() : nullptr;
    if (!message) return;
    if (InGameLogPanel) object->GetTransform().SetParent(&InGameLogPanel->GetTransform(), false);
    object->GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
    std::string text(FormatOf(messageType));
    // Only the first "{0}" is replaced: Money with "50" reads "50$".
    if (size_t at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, specificString);
    message->SetText(std::move(text));
    message->SetColor(ColorOf(messageType));
    // Stays hidden while it waits; Update switches it on.
    object->SetActive(false);
    messageStack.emplace_back(message);
}

bool InGameLogManager::ReadyToShow() const {
    // The last time starts at -1e9, so the first message needs no wait.
    return Engine::Time::GetTime() > lastMessageShowedTime + StartedShowTime;
}

void InGameLogManager::Update() {
    // Destroyed texts go first, so the front of the queue used below is a live one.
    std::erase_if(messageStack, [](const Engine::Ref<Engine::Text>& m) { return !m; });
    std::erase_if(showedMessage, [](const Engine::Ref<Engine::Text>& m) { return !m; });
    const float now = Engine::Time::GetTime();
    if (!messageStack.empty() && ReadyToShow()) {
        Engine::Text* message = messageStack.front().Get();
        messageStack.erase(messageStack.begin());
        if (StartTextPosition)
            Engine::RequireRectTransform(*message).SetAnchoredPosition(
                StartTextPosition->AnchoredPosition());
        message->GetSceneObject().SetActive(true);
        // Listed before its routine starts, because the routine ends at once for a message that is
        // not in this list.
        showedMessage.emplace_back(message);
        Engine::RoutineHandle routine = StartRoutine(RemoveAfterLifetime(message));
        if (routines.contains(KeyOf(*message))) {
            Engine::Debug::LogWarning("InGameLogManager: Unexpected logic, skipping message: " +
                                      message->GetText());
        } else {
            routines[KeyOf(*message)] = routine;
            lastMessageShowedTime = now;
        }
    }
    // A limit of 0 or less shows nothing to take away.
    if (!showedMessage.empty() && static_cast<int>(showedMessage.size()) >= MaxMessageCount) {
        Engine::Text* oldest = showedMessage.front().Get();
        if (!oldest) {
            showedMessage.erase(showedMessage.begin());  // gone already
        } else {
            // The timer must stop before the text returns to the pool. Otherwise, if the same text
            // were shown again, the old timer would find it in the list and cut its new showing
            // short.
            if (auto it = routines.find(KeyOf(*oldest)); it != routines.end())
                StopRoutine(it->second);
            RemoveMessageImmediate(oldest);
        }
    }
}

Engine::Routine InGameLogManager::RemoveAfterLifetime(Engine::Ref<Engine::Text> message) {
    auto shown = [&] {
        return message && std::find(showedMessage.begin(), showedMessage.end(), message) !=
                              showedMessage.end();
    };
    if (!shown()) co_return;
    co_await Engine::WaitForSeconds(MessageLifeTime);
    // The text may have been destroyed or removed during the wait, so it is checked again.
    if (shown()) RemoveMessageImmediate(message.Get());
}

void InGameLogManager::RemoveMessageImmediate(Engine::Text* message) {
    if (!message) return;
    Engine::Ref<Engine::Text> ref(message);
    std::erase(showedMessage, ref);
    // Only forgets the handle without stopping the routine, since the routine itself also ends up
    // here; Update stops it beforehand when it cuts a message short.
    routines.erase(KeyOf(*message));
    PoolManager::Instance().ReturnToPool(&message->GetSceneObject());
}
