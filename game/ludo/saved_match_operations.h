#pragma once
// The operations of the boards that save matches and let seats leave (four, five and six
// players): the remove-player, quit and save popups and the snapshot, each a call into the
// scene's board core. A scene derives from SavedMatchOperations<itself> beside
// BoardOperations<itself> and gives both access to its `core_`.
#include "engine/node.h"
#include "ludo/board_core.h"
#include "ludo/quit_save_popups.h"
#include "ludo/remove_player_popup.h"

namespace ludo {

template <class Scene>
class SavedMatchOperations {
  public:
    // --- remove-player, quit and save popups
    void CreateRemovePlayerPopup() { core().CreateRemovePlayerPopup(); }
    void DisplayRemovePlayerPopup(int type, int seat) {
        core().DisplayRemovePlayerPopup(type, seat);
    }
    void CloseRemovePlayerPopup(int type) { core().CloseRemovePlayerPopup(type); }
    void RemovePlayer(int seat) { core().RemovePlayer(seat); }
    void CreateQuitGamePopup() { core().CreateQuitGamePopup(); }
    void DisplayQuitGamePopup() { core().DisplayQuitGamePopup(); }
    void CloseQuitGamePopup() { core().CloseQuitGamePopup(); }
    void CreateSaveGamePopup() { core().CreateSaveGamePopup(); }
    void DisplaySaveGamePopup() { core().DisplaySaveGamePopup(); }

    // --- snapshot and resume
    void saveGameData() { core().saveGameData(); }
    void loadSaveGameData() { core().loadSaveGameData(); }
    void updatePlayAreaInformation() { core().updatePlayAreaInformation(); }

    // --- what tests and the automation read
    [[nodiscard]] engine::Node* backButton() const { return core().backButton(); }
    [[nodiscard]] engine::Node* removeButton() const { return core().removeButton(); }
    [[nodiscard]] const RemovePlayerPopup& removePlayerPopup() const {
        return core().removePlayerPopup();
    }
    [[nodiscard]] const QuitPopup& quitPopup() const { return core().quitPopup(); }
    [[nodiscard]] const SavePopup& savePopup() const { return core().savePopup(); }

  private:
    BoardCore& core() { return static_cast<Scene&>(*this).core_; }
    const BoardCore& core() const { return static_cast<const Scene&>(*this).core_; }
};

}  // namespace ludo
