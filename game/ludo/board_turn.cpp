// A turn on a Ludo board: the roll, the candidates, the move and its effects, the walk back of
// caught tokens, the shared-cell layout, the hand-over and a seat finishing.
#include <cstdio>
#include <vector>

#include "engine/action.h"
#include "engine/random.h"
#include "ludo/board_core.h"
#include "ludo/candidates.h"
#include "ludo/capture.h"
#include "ludo/dice.h"
#include "ludo/die_roll.h"
#include "ludo/match_trace.h"
#include "ludo/move.h"
#include "ludo/popup_motion.h"
#include "ludo/ranking.h"
#include "ludo/turn.h"
#include "shell/globals.h"

namespace ludo {

namespace {

constexpr float kNoMoveWait = 0.3f;
constexpr float kCrownShowWait = 0.2f;

}  // namespace

// The roll is settled in state_ before the die starts to spin. The animation only shows it, and
// its end calls checkCookeryIsReadyForRun, which works from the stored count.
void BoardCore::clickOnDice() {
    using namespace engine::act;
    if (config_.rollStart == RollStart::InClickOnDice) {
        setToucheOff(0);
        playSound("Dice.mp3");
    }
    // Each roll gets a new number, so the end of a walk back can tell whether another roll has
    // begun since it started.
    ++rolls_;
    die_->setTag(kDieRolling);
    const int roll = rollDice(state_, engine::sharedRandom());
    trace::roll(state_.currentPlayer, roll);
    die_->runAction(dieRoll(*die_, roll, kBaseScale, dieColour(),
                            [this] { checkCookeryIsReadyForRun(); }));
}

// One candidate is moved without asking, several wait for the scene or a touch, and none passes
// the turn after a short delay. Call it once per roll: evaluateRoll counts the roll in
// rollsThisTurn, and rollDice refuses a six once that count is 2.
void BoardCore::checkCookeryIsReadyForRun() {
    const int cp = state_.currentPlayer;
    TokenFlags busy{};
    for (int k = 1; k <= kTokensPerSeat; ++k)
        busy[k] = tokens_[cp][k]->numberOfRunningActions() > 0;
    const MovableTokens movable = evaluateRoll(state_, busy);
    trace::candidates(cp, state_.currentDiceCount, movable);
    for (int k = 1; k <= kTokensPerSeat; ++k) {
        if (!movable.token[k]) continue;
        engine::Sprite& t = *tokens_[cp][k];
        animator_.startHighlight(t);
        highlighted_[cp][k] = true;
        const int cell = state_.cookery_current[cp][k];
        // Cell 0 is the yard and has no track order, so a yard token keeps the order it has.
        if (cell >= 1) t.setLocalZOrder(table_.cellZOrder[cell]);
    }
    if (movable.count == 1) {
        moveCookery(movable.first);
    } else if (movable.count > 1) {
        // When the scene makes the choice itself, touch is not turned on here.
        if (!scene_.choosesToken(movable)) setToucheOn(0);
    } else {
        using namespace engine::act;
        die_->runAction(seq(delay(kNoMoveWait), callFunc([this] { goNextPlayer(); })));
    }
}

// Every highlight of the seat ends, whatever else its token is doing: a token still walking
// back from a capture must not keep a pulse that would later read as "movable".
void BoardCore::endHighlights(int seat, int movedToken) {
    for (int k = 1; k <= kTokensPerSeat; ++k) {
        if (!highlighted_[seat][k]) continue;
        highlighted_[seat][k] = false;
        engine::Sprite& t = *tokens_[seat][k];
        animator_.endHighlight(t);
        if (k == movedToken) {
            // A shared cell may have shrunk the token, so it leaves at full size. The resting
            // scale is stored without kBaseScale, the drawn scale includes it.
            TokenAnimator::setRestingScale(t, scale_cookery);
            t.setScale(scale_cookery * kBaseScale);
        }
    }
}

// Returns true when the scene takes the next roll over, and the die is then left as it is. Only
// Reroll::Effect turns touch on here; for a column move or a capture the caller gives setToucheOff
// the length of the animation instead.
bool BoardCore::dieReadyAgain(Reroll why) {
    if (scene_.rollsAgain(why)) return true;
    die_->setTag(kDieReady);
    if (why == Reroll::Effect) setToucheOn(0);
    return false;
}

// Moves token k of the seat on turn. state_ holds the result at once, while the sprite catches up
// over the following steps, so whatever depends on the arrival (capture, drawing order, next roll
// or hand-over) waits in a callback.
void BoardCore::moveCookery(int k) {
    using namespace engine::act;
    setToucheOff(0);
    const int cp = state_.currentPlayer;
    endHighlights(cp, k);
    engine::Sprite& t = *tokens_[cp][k];
    const float d = dice_speed;
    // Read before moveToken, which updates the tag in place.
    const int fromTag = state_.cookeryTag[cp][k];
    const TokenMove move = moveToken(state_, table_, k);
    syncTag(cp, k);
    trace::move(move, fromTag);
    const int D = move.dice;

    if (move.kind == MoveKind::LeaveYard) {
        // A walk back from a capture that has not ended yet is cut short at the yard.
        if (t.numberOfRunningActions() > 0) {
            t.stopAllActions();
            t.setPosition(animator_.spotPosition(cp, {PlaceKind::Yard, k}));
        }
        // Copied out because the callback runs after this method has returned and its local move
        // is gone.
        const int start = move.cell;
        animator_.queueMove(t, move, [this, k, start, &t](const Place&) {
            checkCookeryEffect(k, 1);
            playSound("tools_picked.mp3");
            t.setLocalZOrder(table_.cellZOrder[start]);
        });
        setToucheOff(static_cast<float>(move.durationInSteps()) * d);
        return;
    }

    // The follow-ups below are timed on the die rather than chained to the token, so this wait has
    // to match the length of the walk.
    const float wait = static_cast<float>(move.durationInSteps()) * d;
    animator_.queueMove(t, move, [](const Place& place) {
        playSound(place.kind == PlaceKind::Finish ? "achievement.mp3" : "tools_picked.mp3");
    });
    if (move.kind == MoveKind::Track) {
        // Type 1 earns another roll and type 2 passes the turn, unless checkCookeryEffect finds a
        // capture.
        const int type = D == 6 ? 1 : 2;
        die_->runAction(seq(delay(wait), callFunc([this, k, type, cp, &t] {
                                checkCookeryEffect(k, type);
                                // Uses the captured cp, not state_.currentPlayer:
                                // checkCookeryEffect may already have passed the turn to another
                                // seat.
                                const int cell = state_.cookery_current[cp][k];
                                const int tag = state_.cookeryTag[cp][k];
                                t.setLocalZOrder(tag == 0 ? table_.cellZOrder[cell]
                                                          : table_.homeColumnZOrder[cp][tag]);
                            })));
    } else if (move.seatFinished) {
        // Tested before reachedFinish, so that a seat that is done hands the turn on instead of
        // getting another roll.
        seatFinishes(move);
    } else if (move.reachedFinish) {
        // Reaching the finish earns another roll whatever the pips; a plain column step, in the
        // branch below, earns one only on a six.
        const int z = table_.finishZOrder[cp][move.finishSpot];
        die_->runAction(seq(delay(wait), callFunc([this, z, &t] {
                                t.setLocalZOrder(z);
                                dieReadyAgain(Reroll::Column);
                            })));
    } else {
        const int z = table_.homeColumnZOrder[cp][move.tag];
        die_->runAction(seq(delay(wait), callFunc([this, D, z, &t] {
                                t.setLocalZOrder(z);
                                if (D != 6) {
                                    goNextPlayer();
                                } else {
                                    dieReadyAgain(Reroll::Column);
                                }
                            })));
    }
    setToucheOff(wait);
    // state_ no longer has the moved token on this cell, so the layout spreads only the tokens
    // left behind.
    if (move.relayoutDepartedCell) checkCookeryPosition(move.fromCell);
}

// Settles a token's arrival. A capture ends the method early: neither the layout nor the hand-over
// runs, and the next roll is given by moveBackCookery when the walk ends, even if the pips were
// not a six.
void BoardCore::checkCookeryEffect(int k, int type) {
    const int cp = state_.currentPlayer;
    const std::vector<Capture> caught = captureAt(state_, table_, cp, k);
    if (!caught.empty()) {
        for (const Capture& c : caught) {
            trace::capture(c, cp);
            moveBackCookery(c.token, c.seat, c.cell);
        }
        return;
    }
    if (state_.cookeryTag[cp][k] == 0) checkCookeryPosition(state_.cookery_current[cp][k]);
    if (type == 1) {
        dieReadyAgain(Reroll::Effect);
    } else {
        goNextPlayer();
    }
}

// Animates a capture that captureAt has already written to state_. The path is worked out again
// from the cell: a token caught on 5 whose start cell is 2 walks over 4, 3 and 2.
void BoardCore::moveBackCookery(int k, int seat, int cell) {
    playSound("cookeryback.m4a");
    syncTag(seat, k);
    const Capture capture{seat, k, cell, walkBackPath(table_, seat, cell)};
    const int roll = rolls_;
    engine::Sprite& t = *tokens_[seat][k];
    const float off = animator_.queueWalkBack(t, capture, [this, roll, &t] {
        // Tokens caught together each end with this callback. If the first one leads to a new
        // roll, rolls_ has moved on and the later ones must not make the die ready in the middle
        // of it.
        if (roll != rolls_) return;
        if (dieReadyAgain(Reroll::Capture) && config_.tokens.walkBackOrderKeptForScene)
            t.setLocalZOrder(config_.tokens.walkBackZOrder);
    });
    setToucheOff(off);
}

void BoardCore::checkCookeryPosition(int cell) {
    for (const TokenLayout& layout : layoutSharedCell(state_, table_, cell, scale_cookery)) {
        // With the flag cleared, endHighlights later skips this token and leaves it as the layout
        // set it.
        highlighted_[layout.seat][layout.token] = false;
        animator_.applyLayout(*tokens_[layout.seat][layout.token], layout);
    }
}

// The old seat's mark is removed before passTurn changes currentPlayer. When the scene plays the
// new seat's turn itself, the method returns without turning touch on.
void BoardCore::goNextPlayer() {
    if (!matchOver) {
        scene_.showOnTurn(state_.currentPlayer, false);
        passTurn(state_, isPlayerEnable, seats());
        const int cp = state_.currentPlayer;
        scene_.showOnTurn(cp, true);
        showDieFace(state_.currentDiceCount);
        die_->setPosition(table_.dicePosition[cp]);
        die_->setTag(kDieReady);
        trace::turn(cp);
        if (scene_.playsTurn(cp)) return;
    }
    setToucheOn(0);
}

// --- finishing

void BoardCore::addCrown(int seat, int rank, bool restored) {
    using namespace engine::act;
    // A new crown in the RankLabel style uses one picture for all ranks with the number written on
    // it. Otherwise the rank picks the picture, so rank 2 loads "_sp_taj_2.png"; restored crowns
    // take this way in either style.
    const bool labelled = !restored && config_.crown == CrownStyle::RankLabel;
    auto crown = engine::Sprite::create(labelled ? "_sp_taj_4.png"
                                                 : "_sp_taj_" + std::to_string(rank) + ".png");
    crown->setPosition(table_.crownPosition[seat]);
    crown->setScale((restored ? 0.9f : labelled ? 1.5f : 1.0f) * kBaseScale);
    // A new crown stays hidden until seatFinishes shows it after the token's walk; a restored one
    // has nothing to wait for.
    crown->setVisible(restored);
    auto star = engine::Sprite::create("star_lighting.png");
    const engine::Size size = crown->contentSize();
    const engine::Vec2 centre{size.width / 2, size.height / 2};
    star->setPosition(restored || labelled ? centre : engine::Vec2{135.5f, 105});
    star->setScale(restored ? 0.6f : labelled ? 0.2f : 0.7f);
    star->runAction(repeatForever(rotateBy(0.1f, 10)));
    crown->addChild(std::move(star), -1);
    if (labelled) {
        auto label = engine::Label::create(std::to_string(rank), "BD_Cartoon_Shout.ttf", 32);
        label->setPosition({50, 20});
        label->setTextColor({255, 255, 255, 255});
        label->enableOutline({0, 0, 0, 255}, 3);
        crown->addChild(std::move(label));
    }
    crowns_[seat] = boardLayer_->addChild(std::move(crown));
}

// Ranks the seat at once and delays what is seen. finishSeat comes first because the crown and the
// result row need its outcome, and the seat is disabled before the delayed goNextPlayer hands
// isPlayerEnable to passTurn.
void BoardCore::seatFinishes(const TokenMove& move) {
    using namespace engine::act;
    const int cp = move.seat;
    const float wait = static_cast<float>(move.durationInSteps()) * dice_speed;
    const SeatFinish finish = finishSeat(state_, cp, TotalNoPlayer);
    trace::finish(cp, finish.rank);
    if (finish.removalClosed && removeButton_) removeButton_->setScale(0);
    addCrown(cp, finish.rank, false);
    isPlayerEnable[cp] = false;

    engine::Sprite* t = tokens_[cp][move.token];
    const int z = table_.finishZOrder[cp][move.finishSpot];
    die_->runAction(seq(delay(wait), callFunc([this, t, z] {
                            goNextPlayer();
                            t->setLocalZOrder(z);
                        })));
    // Needs the crown addCrown has just stored in crowns_. It appears 0.2 after the token arrives,
    // the same moment at which the ad is scheduled.
    crowns_[cp]->runAction(seq(delay(wait), delay(kCrownShowWait), show()));
    if (config_.ad == AdMoment::EachFinish)
        owner_.scheduleOnce([this] { showAd(); }, wait + kCrownShowWait, "showAd");
    result_.fillRow(state_.completedGamePlayer, cp, scene_.seatName(cp));
    setToucheOff(wait);
    const bool over = finish.matchOver || config_.end == MatchEnd::FirstFinish;
    if (over && config_.end == MatchEnd::FirstFinish) {
        // The seats still playing lose, in seat order, in the rows after the winner's.
        int row = state_.completedGamePlayer;
        for (int p = 1; p <= seats(); ++p) {
            if (!isPlayerEnable[p]) continue;
            isPlayerEnable[p] = false;
            // With the winner in row 1, the remaining seats fill rows 2, 3 and so on.
            result_.fillRow(++row, p, scene_.seatName(p));
        }
    }
    if (over) DisplayPopup();
}

}  // namespace ludo
