// The HUD's message log: short coloured one-line messages shown one after another from a fixed
// start position, each for a fixed lifetime, with a cap on how many stay on screen.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

enum class MessageType : int {
    Money = 0,
    HealthPack = 1,
    Item = 2,
    Bullets = 3,
    QuestItem = 4,
    QuestStart = 5,
    QuestFinished = 6,
    QuestFailed = 7,
    SitInCar = 8,
    AddQuestTime = 9,
    RadioName = 10,
    Enegry = 11,
    Experience = 12,
    Gems = 13,
    Collect = 14,
    NoTarget = 15,
    NotEnough = 16,
};

class InGameLogManager : public Engine::Component {
public:
    // The template of a message line; copies come from the pool.
    Engine::Ref<Engine::Text> TextSample;
    // The parent of shown messages.
    Engine::Ref<Engine::SceneObject> InGameLogPanel;
    // Every new message takes this rectangle's anchored position.
    Engine::Ref<Engine::RectTransform> StartTextPosition;
    int MaxMessageCount = 4;
    // Minimum spacing between two messages appearing, and how long one stays (seconds).
    float StartedShowTime = 0.5f;
    float MessageLifeTime = 3.0f;

    // Fails with "InGameLogManager is not initialized" when none has woken.
    static InGameLogManager& Instance();

    // Queues one message: the preset text of the type with "{0}" replaced by the given text.
    void RegisterNewMessage(MessageType messageType, std::string_view specificString);
    void RemoveMessageImmediate(Engine::Text* message);
    // Whether a message would be shown at once: the spacing since the last one has passed.
    bool ReadyToShow() const;

    // The preset format and colour of a type.
    static std::string_view FormatOf(MessageType type);
    static Engine::Color ColorOf(MessageType type);

    const std::vector<Engine::Ref<Engine::Text>>& ShownMessages() const { return showedMessage; }
    const std::vector<Engine::Ref<Engine::Text>>& WaitingMessages() const { return messageStack; }

    void Awake() override;
    void Update() override;

private:
    Engine::Routine RemoveAfterLifetime(Engine::Ref<Engine::Text> message);
    static int64_t KeyOf(const Engine::Text& message) { return message.GetInstanceID(); }

    float lastMessageShowedTime = -1e9f;
    std::vector<Engine::Ref<Engine::Text>> messageStack;
    std::vector<Engine::Ref<Engine::Text>> showedMessage;
    std::unordered_map<int64_t, Engine::RoutineHandle> routines;

    static Engine::Ref<InGameLogManager> instance;
};
