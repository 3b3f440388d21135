#pragma once
// Turns what the rules decide into token actions: the hops of a move with their pulse, the walk
// of a caught token back to its yard, the highlight of a movable token and the shared-cell
// layout. A token keeps its resting size in its name ("%f"), which a highlight returns to.
#include <functional>
#include <memory>

#include "engine/action.h"
#include "engine/node.h"
#include "ludo/board_table.h"
#include "ludo/capture.h"
#include "ludo/move.h"
#include "ludo/place.h"
#include "ludo/share_layout.h"

namespace ludo {

inline constexpr int kMarkerTag = 1;      // the marker child of a token
inline constexpr int kMovingZOrder = 20;  // tokens on their way are drawn over everything

// How tokens differ between boards; the four-player board's values.
struct TokenLook {
    // A finished token rests at this factor of the token scale (its last hop shrinks it).
    float finishedScale = 1;
    // A caught token walks back at this draw order, set back to full size first or not.
    int walkBackZOrder = kMovingZOrder;
    bool walkBackFullSize = false;
    // A token caught by a seat the scene plays stays at walkBackZOrder in its yard.
    bool walkBackOrderKeptForScene = false;
    // In its yard at build, token k is drawn at order k instead of 1.
    bool yardOrderByToken = false;
};

// The token picture of `seat`, hidden, standing on its anchor a little above its foot, with its
// hidden marker turning its frames for ever. Every board's tokens are made by it.
[[nodiscard]] std::unique_ptr<engine::Sprite> tokenSprite(int seat);
// One token of a shared-cell layout: its resting size (times base), place and order; its
// actions stopped.
void applyLayout(engine::Node& token, const TokenLayout& layout, float base);
// The pulse of one hop of d: up to (sc + 0.2) x base and down to rest x base.
[[nodiscard]] engine::ActionPtr hopPulse(float d, float sc, float base, float rest);

class TokenAnimator {
  public:
    TokenAnimator(const BoardTable& board, float diceSpeed, float scaleCookery, float baseScale = 1,
                  const TokenLook& look = {});

    // Token k of `seat` in its yard slot: hidden, with its hidden marker.
    [[nodiscard]] std::unique_ptr<engine::Sprite> createToken(int seat, int token) const;
    // The draw order token k is added at.
    [[nodiscard]] int yardZOrder(int token) const { return look_.yardOrderByToken ? token : 1; }

    static void setRestingScale(engine::Node& token, float factor);
    [[nodiscard]] static float restingScale(const engine::Node& token);

    // A movable token pulses for ever and shows its marker.
    void startHighlight(engine::Node& token) const;
    // Ends the pulse (only: a caught token may still be walking home), hides the marker and
    // gives the token its resting size again.
    void endHighlight(engine::Node& token) const;

    // The hops of `move`: place i starts i x d from now and `landed` runs as it ends. Leaving the
    // yard is one plain move after a wait of d. The token is drawn at kMovingZOrder meanwhile.
    void queueMove(engine::Node& token, const TokenMove& move,
                   std::function<void(const Place&)> landed) const;

    // The caught token walks back over its cells one every d/4, then hops to its yard slot;
    // it is drawn at order 1 again when it is there, then `home` runs. Returns how long input
    // stays off for it: d/4 x (cells + 1).
    float queueWalkBack(engine::Node& token, const Capture& capture,
                        std::function<void()> home) const;

    // One token of a shared-cell layout: its resting size, place and order; actions stopped.
    void applyLayout(engine::Node& token, const TokenLayout& layout) const;

    [[nodiscard]] engine::Vec2 spotPosition(int seat, const Place& place) const {
        return spotOf(board_, seat, place).position;
    }

  private:
    const BoardTable& board_;
    float d_;
    float sc_;
    float base_;
    TokenLook look_;
};

}  // namespace ludo
