#pragma once
// The four-player Ludo board: two to four people on one device, from a fresh deal or a saved
// match to the result popup. The board core runs the match; this scene states the board's
// knobs (kPlayAreaConfig), builds its layout (panels, pictures, names) and shows the seat on turn.
// The operations every board has come from BoardOperations; these are the ones only it has.
#include <array>
#include <memory>
#include <string>

#include "engine/node.h"
#include "ludo/board_config.h"
#include "ludo/board_core.h"
#include "ludo/board_operations.h"
#include "ludo/board_table.h"
#include "ludo/quit_save_popups.h"
#include "ludo/remove_player_popup.h"
#include "shell/match_inspector.h"

class PlayArea final : public engine::LayerColor,
                       public ludo::BoardOperations<PlayArea>,
                       public ludo::BoardScene {
  public:
    PlayArea();
    PlayArea(const PlayArea&) = delete;
    PlayArea& operator=(const PlayArea&) = delete;

    // --- building and dealing
    void Create_PlayArea();
    void startPlayArea() { core_.startPlayArea(); }

    // --- remove-player, quit and save popups
    void CreateRemovePlayerPopup() { core_.CreateRemovePlayerPopup(); }
    void DisplayRemovePlayerPopup(int type, int seat) {
        core_.DisplayRemovePlayerPopup(type, seat);
    }
    void CloseRemovePlayerPopup(int type) { core_.CloseRemovePlayerPopup(type); }
    void RemovePlayer(int seat) { core_.RemovePlayer(seat); }
    void CreateQuitGamePopup() { core_.CreateQuitGamePopup(); }
    void DisplayQuitGamePopup() { core_.DisplayQuitGamePopup(); }
    void CloseQuitGamePopup() { core_.CloseQuitGamePopup(); }
    void CreateSaveGamePopup() { core_.CreateSaveGamePopup(); }
    void DisplaySaveGamePopup() { core_.DisplaySaveGamePopup(); }

    // --- snapshot and resume
    void saveGameData() { core_.saveGameData(); }
    void loadSaveGameData() { core_.loadSaveGameData(); }
    void updatePlayAreaInformation() { core_.updatePlayAreaInformation(); }

    // --- what tests and the automation read
    [[nodiscard]] engine::Node* backButton() const { return core_.backButton(); }
    [[nodiscard]] engine::Node* removeButton() const { return core_.removeButton(); }
    [[nodiscard]] engine::Sprite* panel(int seat) const { return panels_[seat]; }
    [[nodiscard]] engine::Label* nameLabel(int seat) const { return names_[seat]; }
    [[nodiscard]] engine::Sprite* character(int seat) const { return characters_[seat]; }
    [[nodiscard]] const ludo::RemovePlayerPopup& removePlayerPopup() const {
        return core_.removePlayerPopup();
    }
    [[nodiscard]] const ludo::QuitPopup& quitPopup() const { return core_.quitPopup(); }
    [[nodiscard]] const ludo::SavePopup& savePopup() const { return core_.savePopup(); }

    // --- shell::MatchInspector
    [[nodiscard]] shell::MatchBoard board() const override { return shell::MatchBoard::Four; }
    [[nodiscard]] bool personOnTurn() const override { return !core_.isMatchOver(); }

    // --- ludo::BoardScene
    void createBoard() override { Create_PlayArea(); }
    void showOnTurn(int seat, bool onTurn) override;
    void showSeatLeft(int seat) override { characters_[seat]->setVisible(true); }
    [[nodiscard]] std::unique_ptr<engine::Scene> againScene() override { return createScene(); }

  private:
    friend class ludo::BoardOperations<PlayArea>;
    ludo::BoardCore core_;

    engine::Sprite* boardPicture_ = nullptr;
    std::array<engine::Sprite*, ludo::kSlots> panels_{};
    std::array<engine::Label*, ludo::kSlots> names_{};
    std::array<engine::Sprite*, ludo::kSlots> characters_{};
};
