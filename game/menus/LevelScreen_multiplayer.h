/*
 * Declares the screen as a layer that is also its own edit-box delegate, so typed text and the end
 * of editing come back to the object that opened the box. The choice of count, the name being
 * edited and the state of the saved-games list are kept in plain fields, beside three helpers held
 * by value for the name editor, the player rows and the popup. The read-only accessors report from
 * those same fields and helpers, so they show the live state and not a copy taken earlier.
 */
#pragma once
// The setup of a local match of two to six people on one device (two to four in Snakes and
// Ladders): the player count, the names, the colours where there is a choice, and Play, which
// opens the board of the count. For Ludo it also lists the saved matches to resume.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/input.h"
#include "engine/node.h"
#include "engine/widgets.h"
#include "menus/name_edit_box.h"
#include "menus/player_panels.h"
#include "menus/saved_games_popup.h"

class LevelScreen_multiplayer final : public engine::Layer, public engine::EditBoxDelegate {
  public:
    static constexpr int kNameLength = 10;

    static std::unique_ptr<engine::Scene> createScene();
    LevelScreen_multiplayer();
    // A copy would point at the same nodes as its source through the raw pointers below, so
    // copying is ruled out.
    LevelScreen_multiplayer(const LevelScreen_multiplayer&) = delete;
    LevelScreen_multiplayer& operator=(const LevelScreen_multiplayer&) = delete;

    void goToLevel(float delay);
    void StartEditBox();
    void EndEditBox();
    void buttonClickAction(engine::Node* sprite);
    void setToucheOff(float delay);
    void setToucheOn(float delay);

    // --- saved-games popup
    void CreateSaveGamePopup();
    void DisplaySaveGamePopup();
    void CloseSaveGamePopup();
    void reloadSaveGame();
    void playGame(int index);
    void deleteGame(int index);

    // --- input
    void onTouchesBegan(const std::vector<engine::Touch>& touches);
    void onTouchesEnded(const std::vector<engine::Touch>& touches);
    void onKeyReleased(int keyCode);

    // --- engine::EditBoxDelegate
    void textChanged(engine::EditBox* box, const std::string& text) override;
    void editingDidEnd(engine::EditBox* box) override;

    // --- what tests read
    [[nodiscard]] int maxPlayers() const { return maxPlayerCount; }
    [[nodiscard]] int selectedCount() const { return selectedPlayerCount; }
    [[nodiscard]] bool isSaveListOpen() const { return saveListOpen; }
    // The label decides whether an edit is open. With editingLabel null and editingPlayer still 3,
    // this returns 0.
    [[nodiscard]] int editing() const { return editingLabel ? editingPlayer : 0; }
    [[nodiscard]] const menus::PlayerPanels& panels() const { return panels_; }
    [[nodiscard]] const menus::SavedGamesPopup& savedGames() const { return savedGames_; }
    // Indexes without a range check: n must lie between 0 and menus::kMaxPlayers. A slot that
    // holds no button gives null.
    [[nodiscard]] engine::Sprite* countButton(int n) const { return countButtons_[n]; }
    [[nodiscard]] engine::Sprite* backButton() const { return back_; }
    [[nodiscard]] engine::Sprite* playButton() const { return play_; }
    [[nodiscard]] engine::Sprite* savedGamesButton() const { return savedGamesButton_; }
    [[nodiscard]] engine::EditBox* editBox() const { return nameEditor_.box(); }
    [[nodiscard]] engine::Label* okLabel() const { return nameEditor_.okLabel(); }

  private:
    void createLayout();
    void selectCount(int n);
    void applyPair(int combination);
    void chooseColour(int row, int colour);
    void pressPlay();
    void storeNamesAndColours() const;

    int maxPlayerCount = 6;
    int selectedPlayerCount = 2;
    int nextAction = 0;
    int editingPlayer = 0;
    engine::Label* editingLabel = nullptr;
    bool pairJustChosen = false;
    bool saveListOpen = false;

    // These pointers start null, and the class declares no destructor to delete what they point
    // at.
    engine::Node* content_ = nullptr;
    engine::Sprite* back_ = nullptr;
    engine::Sprite* play_ = nullptr;
    engine::Sprite* savedGamesButton_ = nullptr;
    // The extra slot lets a player count serve directly as the index, so the button for 4 players
    // is countButtons_[4], with no subtraction.
    std::array<engine::Sprite*, menus::kMaxPlayers + 1> countButtons_{};
    menus::NameEditBox nameEditor_;
    menus::PlayerPanels panels_;
    menus::SavedGamesPopup savedGames_;
};
