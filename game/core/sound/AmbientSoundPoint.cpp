/*
 * Runs an ambient zone in three stages: Start schedules Init, Init takes one pooled source per
 * point and then starts the Detect loop, and Update fades the sources every frame. Detect switches
 * sphere zones itself, while box zones are switched by trigger events on a collider that Init
 * adds. IsPlaing says whether the zone is on, and muting, refreshed by Detect, tells Update which
 * way to fade. The level heard is a point's own fade level times the effects level.
 */
#include "game/core/sound/AmbientSoundPoint.h"

#include "engine/core/Layers.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "game/character/interactions/PlayerInteractionsManager.h"
#include "game/core/pool/PoolManager.h"
#include "game/core/sound/SoundManager.h"
#include "game/core/util/ActivateOnTriggerStayHack.h"

namespace Game::GlobalComponent {

int AmbientSoundPoint::ambiantSoundLayer = -1;

void AmbientSoundPoint::Start() {
    // Shared by all zones, so one successful lookup serves them all. While it stays negative the
    // next zone tries again, and Init leaves the object's layer alone.
    if (ambiantSoundLayer < 0)
        ambiantSoundLayer = Engine::LayerMask::NameToLayer(AmbiantSoundLayerName);
    InvokeAfter([this] { Init(); }, DetectTimeOut);
    Game::Managers::SoundManager& sound = Game::Managers::SoundManager::instance();
    currentVolume = sound.GetSoundValue();
    // Only records the level; a source picks it up at its next fade step.
    sound.GameSoundChanged.Add(*this, [this](float level) { currentVolume = level; });
}

void AmbientSoundPoint::Init() {
    auto* interactions = Game::Character::PlayerInteractionsManager::Instance();
    auto* hero = interactions ? interactions->Player() : nullptr;
    player = hero ? &hero->GetTransform() : nullptr;
    pointsParent = GetTransform().Root().Find(PointsParetName);
    ambientSoundPoints.clear();
    for (AmbientSoundPoint* zone : GetComponentsInChildren<AmbientSoundPoint>(true))
        ambientSoundPoints.emplace_back(zone);
    if (ambiantSoundLayer >= 0) GetSceneObject().SetLayer(ambiantSoundLayer);

    // Room for all of them, so that the pool does not run dry and refill itself during play.
    if (AmbiantPointTemplate && !AmbientPoints.empty())
        PoolManager::Instance().MakeRoom(*AmbiantPointTemplate,
                                         static_cast<int>(AmbientPoints.size()));
    // A point that gets no object or no source keeps an empty reference, which the play and fade
    // code skips.
    for (size_t i = 0; i < AmbientPoints.size(); ++i) {
        AmbientPoint& point = AmbientPoints[i];
        if (!AmbiantPointTemplate) break;
        Engine::SceneObject* object = PoolManager::Instance().GetFromPool(
            *AmbiantPointTemplate, GetTransform().Position(), Engine::Quat::Identity);
        if (!object) continue;
        object->GetTransform().SetParent(pointsParent.Get());
        // Set again after the change of parent, so the source ends up at the zone's own position.
        object->GetTransform().SetPosition(GetTransform().Position());
        object->SetName(Name() + "_" + std::to_string(i));
        Engine::AudioSource* source = object->GetComponent<Engine::AudioSource>();
        point.AudioSource = source;
        // Starting from the lower bound makes the first play fade in instead of jumping to full
        // level.
        point.CurrentVolume = point.MinVolume;
        if (!source) continue;
        source->SetClip(point.AmbientSound);
        source->Volume = point.CurrentVolume * currentVolume;
        source->MaxDistance = SwitchingDistance;
        point.AudioMixer = source->OutputAudioMixerGroup;
    }
    if (CurrZoneType == ZoneType::Box) {
        Engine::BoxCollider* box = GetSceneObject().AddComponent<Engine::BoxCollider>();
        box->SetSize(BoxRect);
        box->SetIsTrigger(true);
        BoxTrigger = box;
        GetSceneObject().AddComponent<ActivateOnTriggerStayHack>();
        // The mean side stands in for a radius: a box of 30 by 10 by 20 gives 20, so with
        // SwithOfset Detect keeps the trigger enabled while the player is nearer than 40.
        SwitchingDistance = (BoxRect.x + BoxRect.y + BoxRect.z) / 3.0f;
    }
    StartRoutine(Detect());
}

float AmbientSoundPoint::DistanceToPlayer() const {
    return Engine::Vec3::Distance(player->Position(), GetTransform().Position());
}

// Polls every DetectTimeOut seconds for as long as the routine runs. A sphere zone changes state
// only when the player crosses SwitchingDistance, so Play and Stop are called once per crossing
// and not at every poll.
Engine::Routine AmbientSoundPoint::Detect() {
    while (true) {
        if (player) {
            const float distance = DistanceToPlayer();
            if (CurrZoneType == ZoneType::Sphere) {
                if (distance < SwitchingDistance && !IsPlaing) {
                    PlayStopSounds(true);
                    IsPlaing = true;
                } else if (distance > SwitchingDistance && IsPlaing) {
                    PlayStopSounds(false);
                    IsPlaing = false;
                }
            } else if (Engine::BoxCollider* box = BoxTrigger.Get()) {
                box->SetEnabled(distance < SwitchingDistance + SwithOfset);
            }
            muting = CheckChildsPoints();
        }
        co_await Engine::WaitForSeconds(DetectTimeOut);
    }
}

// The fade down begins before the sphere's edge: with a SwitchingDistance of 10 it starts beyond
// 9, so the sources are already getting quieter when Detect stops them beyond 10.
bool AmbientSoundPoint::CheckChildsPoints() const {
    if (!player) return false;
    if (DistanceToPlayer() > MuteLerpSensitivity * SwitchingDistance) return true;
    // This zone is in its own list and must be skipped, or it would mute itself as soon as it
    // played.
    for (const auto& zone : ambientSoundPoints)
        if (zone && zone.Get() != this && zone->IsPlaing) return true;
    return false;
}

void AmbientSoundPoint::PlayStopSounds(bool play) {
    for (AmbientPoint& point : AmbientPoints) {
        Engine::AudioSource* source = point.AudioSource.Get();
        if (!source) continue;
        if (play)
            source->Play();
        else
            source->Stop();
    }
}

void AmbientSoundPoint::Update() {
    if (IsPlaing) Mute(muting);
}

bool AmbientSoundPoint::Mute(bool mute) {
    // With nothing to fade there is nothing left to wait for.
    if (AmbientPoints.empty()) return false;
    // The step is a share of the remaining gap, so the fade slows as it nears its bound: a frame
    // of 0.02 s gives 0.01, which takes a level from 0 to 0.01 when the target is 1.
    const float step = Engine::Time::DeltaTime() * MuteLerpSpeed;
    for (AmbientPoint& point : AmbientPoints) {
        const float target = mute ? point.MinVolume : point.MaxVolume;
        point.CurrentVolume = Engine::Mathf::Lerp(point.CurrentVolume, target, step);
        const float volume = point.CurrentVolume * currentVolume;
        if (Engine::AudioSource* source = point.AudioSource.Get()) source->Volume = volume;
        if (mute && volume <= point.MinVolume + 0.001f) return false;
        if (!mute && volume >= point.MaxVolume - 0.001f) return false;
    }
    return true;
}

// Takes over the fade of a box zone after the player has left, one step per wait, and stops the
// sources only when Mute reports the end.
Engine::Routine AmbientSoundPoint::SoftStop() {
    while (Mute(true)) co_await Engine::WaitForSeconds(Engine::Time::DeltaTime());
    PlayStopSounds(false);
}

void AmbientSoundPoint::OnTriggerEnter(Engine::Collider&) {
    if (IsPlaing) return;
    PlayStopSounds(true);
    IsPlaing = true;
}

void AmbientSoundPoint::OnTriggerExit(Engine::Collider&) {
    if (!IsPlaing) return;
    // Cleared before the routine starts, so that Update no longer calls Mute and cannot raise the
    // levels while SoftStop lowers them.
    IsPlaing = false;
    StartRoutine(SoftStop());
}

}  // namespace Game::GlobalComponent
