// The game scene's camera rig "GameCamera": the input hub with the game's preset, the camera modes
// and the rig with the scene camera, and the desktop bindings of the named axes and buttons.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/InputAxis.h"
#include "engine/json/Json.h"

namespace Content::Scenes {

// The bindings of a bindings file (content/data/input_bindings.json); a DataError names the file
// and the field of anything wrong.
std::vector<Engine::InputAxis> ReadInputBindings(const Engine::JsonValue& json,
                                                 const std::string& source);
std::vector<Engine::InputAxis> LoadInputBindings(const std::string& path);

// Puts the bindings on the input system (a bad file keeps the platform's, with an error line) and
// builds the rig, looking along the avenue; the camera clears to the background colour.
void AddGameCamera(const Engine::Color& background);

}  // namespace Content::Scenes
