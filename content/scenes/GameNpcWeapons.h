// The weapons city NPCs fight with: the cases a fighting NPC's model carries, and the state
// behaviours of the NPC animator that release its shots and blows.
#pragma once

namespace Content::Scenes {

// A pistol with two cartridges in reserve, and a bat.
inline constexpr const char* NpcGunCaseTemplate = "NpcGunCase";
// A bat alone.
inline constexpr const char* NpcBatCaseTemplate = "NpcBatCase";

void RegisterNpcWeaponTemplates();
// Before the NPC animator's file is read: it names them.
void RegisterNpcStateBehaviours();

}  // namespace Content::Scenes
