/*
 * Asks through the shared yes/no dialog before the saved profile is cleared, and only logs a
 * warning when there is no dialog.
 */
#include "game/core/debug/ClearPrefsButton.h"

#include "engine/core/Debug.h"
#include "game/controls/hud/UniversalYesNoPanel.h"
#include "game/core/profile/BaseProfile.h"

void ClearPrefsButton::Click() {
    UniversalYesNoPanel* dialog = UniversalYesNoPanel::Instance();
    if (!dialog) {
        Engine::Debug::LogWarning("ClearPrefsButton: no yes/no dialog to confirm with");
        return;
    }
    // ClearAll is handed over as an action rather than called, so Click itself deletes nothing.
    dialog->DisplayOffer("Clear saved data", "Delete every saved value?",
                         UniversalYesNoPanel::Action::Of(this, &ClearPrefsButton::ClearAll), {},
                         false);
}

void ClearPrefsButton::ClearAll() {
    BaseProfile::ClearProfile();
    BaseProfile::Flush();
}
