/*
 * Draws textures into ImGui's foreground list through one shared matrix and colour. BeginFrame
 * resets both and opens the frame, EndFrame closes it, and DrawTexture logs an error and draws
 * nothing outside that span.
 */
#include "engine/ui/GUI.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Debug.h"
#include "engine/ui/UIDraw.h"

namespace Engine {

namespace {
struct GuiState {
    Matrix4x4 matrix{1.0f};
    Color color = Color::White();
    bool inFrame = false;
};
GuiState& State() {
    static GuiState s;
    return s;
}
}  // namespace

void GUI::BeginFrame() {
    State() = GuiState{};
    State().inFrame = true;
}

void GUI::EndFrame() {
    State().inFrame = false;
}

bool GUI::InFrame() {
    return State().inFrame;
}

const Matrix4x4& GUI::GetMatrix() {
    return State().matrix;
}
void GUI::SetMatrix(const Matrix4x4& m) {
    State().matrix = m;
}
const Color& GUI::GetColor() {
    return State().color;
}
void GUI::SetColor(const Color& c) {
    State().color = c;
}

void GUI::DrawTexture(const Rect& r, const Texture* texture) {
    if (!State().inFrame) {
        Debug::LogError("GUI functions can only be called from inside OnGUI");
        return;
    }
    if (!texture) return;
    const Matrix4x4& m = State().matrix;
    // Each corner goes through the matrix by itself, so a rotated rectangle stays a rotated quad.
    auto at = [&m](float x, float y) {
        Vector4 p = m * Vector4(x, y, 0.0f, 1.0f);
        return ImVec2(p.x, p.y);
    };
    // Bottom left, top left, top right, bottom right on screen (y runs down here).
    const ImVec2 corners[4] = {at(r.x, r.YMax()), at(r.x, r.y), at(r.XMax(), r.y),
                               at(r.XMax(), r.YMax())};
    UIDrawContext ctx(ImGui::GetForegroundDrawList(), 0.0f);
    ctx.Quad(texture, corners, {0.0f, 0.0f, 1.0f, 1.0f}, UIDrawContext::ToColor(State().color));
}

void GUIUtility::RotateAroundPivot(float angle, const Vector2& pivot) {
    // Read from the right: the pivot moves to the origin, the turn happens there, and the pivot
    // moves back. A turn of 90 degrees around (10, 10) takes (20, 10) to (10, 20), which is
    // clockwise with y running down.
    Matrix4x4 turn = glm::translate(Matrix4x4(1.0f), Vector3(pivot, 0.0f)) *
                     glm::rotate(Matrix4x4(1.0f), angle * Mathf::Deg2Rad, Vector3(0, 0, 1)) *
                     glm::translate(Matrix4x4(1.0f), Vector3(-pivot, 0.0f));
    // Multiplied on the left, so the turn acts after the matrix already set.
    GUI::SetMatrix(turn * GUI::GetMatrix());
}

}  // namespace Engine
