#include "engine/ui/FocusScope.h"

#include <algorithm>

#include "engine/ui/UISystem.h"

namespace Engine {

void FocusScope::OnEnable() {
    UISystem* ui = UISystem::Current();
    if (!ui) return;
    // Shown again: the newest one again.
    std::erase(ui->scopes, this);
    ui->scopes.push_back(this);
}

void FocusScope::OnDisable() {
    if (UISystem* ui = UISystem::Current()) std::erase(ui->scopes, this);
    // Shown again, it starts afresh: a dialog must not open on the answer given last time.
    lastFocused = nullptr;
}

}  // namespace Engine
