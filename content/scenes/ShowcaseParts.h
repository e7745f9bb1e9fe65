// Pieces every engine showcase scene shares.
#pragma once

namespace Content::Scenes {

// An object that ends the program when Escape goes down (the showcases have no menu to go
// back to).
void AddQuitOnEscape();

}  // namespace Content::Scenes
