/*
 * Lets a test steer what the match inspector reports and read back the touches that arrive. The
 * constructor builds the sprites and the listener; after that a test writes the public fields, and
 * the inspector methods answer from them at each call, so a change counts from the next query on.
 * The layer owns the sprites as its children, and the raw pointers kept here are good for as long
 * as those children stay.
 */
#pragma once
// A match scene reduced to what the bot and the dump look at: a die, four tokens of one seat and
// a touch listener that records where touches land, behind the real match inspector.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/input.h"
#include "engine/node.h"
#include "shell/match_inspector.h"

namespace automation_test {

class FakeMatch final : public engine::Layer, public shell::MatchInspector {
  public:
    FakeMatch() {
        setClassName("FakeMatch");
        die_ = addChild(engine::Sprite::create("dice_1.png"));
        die_->setContentSize({80, 80});
        die_->setAnchorPoint({0.5f, 0.5f});
        die_->setPosition(384, 100);
        die_->setTag(1);
        for (int k = 1; k <= 4; ++k) {
            engine::Sprite* t = addChild(engine::Sprite::create("cookery_1.png"), k);
            t->setContentSize({40, 40});
            t->setAnchorPoint({0.5f, 0.5f});
            // Tokens stand at x 100, 200, 300 and 400, 40 wide and at y 600, so they overlap
            // neither each other nor the die at y 100. A touch position therefore tells which one
            // was meant.
            t->setPosition(100.0f * k, 600);
            tokens_.push_back(t);
        }
        auto listener = std::make_shared<engine::TouchListener>();
        // Both callbacks hold a bare this, so they may run only while the layer lives. back()
        // takes the last touch of the list and needs at least one.
        listener->began = [this](const std::vector<engine::Touch>& t) {
            began.push_back(t.back().location);
        };
        listener->ended = [this](const std::vector<engine::Touch>& t) {
            ended.push_back(t.back().location);
        };
        addTouchListener(listener);
    }

    // What the test sets.
    bool person = true, dieReady = true;
    std::vector<int> pulsing;  // token numbers 1..4
    // Five slots so that token numbers 1 to 4 index it directly; slot 0 is not read.
    std::array<int, 5> advance{};  // by token number
    std::string popup;
    // What the listener saw.
    std::vector<engine::Vec2> began, ended;

    // k must be 1 to 4. It becomes index k - 1 without a range check.
    [[nodiscard]] engine::Sprite* token(int k) const { return tokens_[static_cast<size_t>(k - 1)]; }

    [[nodiscard]] shell::MatchBoard board() const override { return shell::MatchBoard::Four; }
    void writeMatchFields(shell::MatchFields& out) const override {
        std::array<int, 10> limits{};
        limits[1] = 7;
        out.add("currentPlayer", 1).add("goOutLimit", limits).add("matchOver", false);
    }
    [[nodiscard]] const engine::Sprite* die() const override { return die_; }
    [[nodiscard]] std::vector<shell::MatchToken> tokens() const override {
        std::vector<shell::MatchToken> out;
        // Each entry is seat 1, token number, cell and sprite. Token 1 is on cell 5 and the others
        // on 0.
        for (int k = 1; k <= 4; ++k) out.push_back({1, k, k == 1 ? 5 : 0, token(k)});
        return out;
    }
    [[nodiscard]] std::string openPopup() const override { return popup; }
    [[nodiscard]] bool personOnTurn() const override { return person; }
    [[nodiscard]] const engine::Node* rollableDie() const override {
        return dieReady ? die_ : nullptr;
    }
    [[nodiscard]] std::vector<const engine::Node*> tappableTokens() const override {
        std::vector<const engine::Node*> out;
        for (const int k : pulsing) out.push_back(token(k));
        return out;
    }

    // Finds the token by comparing pointers; a node that is none of the four gives 0.
    [[nodiscard]] int tokenAdvance(const engine::Node* t) const override {
        for (int k = 1; k <= 4; ++k)
            if (token(k) == t) return advance[static_cast<size_t>(k)];
        return 0;
    }

  private:
    engine::Sprite* die_ = nullptr;
    std::vector<engine::Sprite*> tokens_;
};

}  // namespace automation_test
