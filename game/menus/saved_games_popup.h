#pragma once
// The saved-games popup of the multiplayer setup: a dimmed full-screen root at draw order 200
// holding a panel with a close button and a scrolling list of the saved matches, newest on top.
// Each entry shows when the match was saved, its player count and a name plate per colour, and
// has a delete and a resume button tagged with the record's index in the list. Entries are made
// only while they are in the list's view.
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/node.h"
#include "engine/widgets.h"
#include "saves/playarea_info.h"

namespace menus {

class SavedGamesPopup {
  public:
    using EntryAction = std::function<void(int index)>;

    // Builds the popup closed (root and panel at scale 0) on the screen layer.
    void create(engine::Node& screen, EntryAction onDelete, EntryAction onPlay);
    // Opening after 0.5 s: the root at once, the panel growing with a back-in easing.
    void open();
    // Closing: the panel shrinks after 0.2 s, the root goes after 0.7 s.
    void close();
    // One entry per record, the last record first. The list reads `records` as entries scroll
    // in, so it must outlive the popup's use of it (the list of saved matches does).
    void reload(const std::vector<playareaInfo>& records);
    // Takes out the entry of record index, which left the list; the entries above it (records
    // after it) take their new indices. The other entries stay as they are.
    void removeEntry(int index);

    [[nodiscard]] engine::Node* root() const { return root_; }
    [[nodiscard]] engine::Sprite* panel() const { return panel_; }
    [[nodiscard]] engine::Sprite* closeButton() const { return close_; }
    [[nodiscard]] engine::ListView* list() const { return list_; }

  private:
    struct EntryButtons {
        engine::Node* remove;
        engine::Node* resume;
    };

    std::unique_ptr<engine::Node> makeEntry(int row);
    engine::Node* addButton(engine::Sprite& entry, const char* picture, engine::Vec2 at, int index,
                            const EntryAction& action);

    engine::Node* root_ = nullptr;
    engine::Sprite* panel_ = nullptr;
    engine::Sprite* close_ = nullptr;
    engine::ListView* list_ = nullptr;
    const std::vector<playareaInfo>* records_ = nullptr;
    // By entry node; looked up only for entries the list holds (a made entry replaces any
    // older one at the same address).
    std::unordered_map<const engine::Node*, EntryButtons> built_;
    EntryAction onDelete_, onPlay_;
};

// Where the name plates of a record go, in order: (colour, position inside the entry). Two and
// three players: the enabled colours of 1 to 4; four to six: every colour up to the count.
struct NamePlate {
    int colour;
    engine::Vec2 at;
};
[[nodiscard]] std::vector<NamePlate> namePlatesOf(const playareaInfo& record);

}  // namespace menus
