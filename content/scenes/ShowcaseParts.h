// Pieces every engine showcase scene shares.
#pragma once

#include <string>

namespace Engine {
class Transform;
}

namespace Content::Scenes {

// An object that ends the program when Escape goes down (the showcases have no menu to go
// back to).
void AddQuitOnEscape();

// The line at the top of a showcase's screen that tells its controls, on a canvas of its own.
void AddControlsHelp(const std::string& text);
// The same line on a canvas the showcase has (1280 x 720 reference).
void AddControlsHelp(Engine::Transform& canvas, const std::string& text);

}  // namespace Content::Scenes
