#pragma once
// What a match scene shows the automation layer (state dumps and the autoplay bot). Every match
// scene's main layer implements it; the automation finds it on the running scene's main layer.
// Nothing here changes the match: the bot plays through the real touch path.
#include <array>
#include <charconv>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "engine/node.h"
#include "engine/trace.h"
#include "engine/types.h"

namespace shell {

enum class MatchBoard { Four, Five, Six, Computer, Snakes };

// The fields of a match state by their code names, as the body of one JSON object. Arrays of
// ten (by colour) and ten by ten (by colour and token) come out as lists and lists of lists;
// positions as [x, y]; floats as the shortest text that reads back exactly.
class MatchFields {
  public:
    template <class T>
    MatchFields& add(std::string_view name, const T& v) {
        if (!body_.empty()) body_ += ',';
        body_ += engine::jsonQuote(name);
        body_ += ':';
        write(v);
        return *this;
    }
    [[nodiscard]] const std::string& body() const { return body_; }

  private:
    void write(bool v) { body_ += v ? "true" : "false"; }
    void write(int v) { number(v); }
    void write(long v) { number(v); }
    void write(float v) { real(v); }
    void write(double v) { real(v); }
    void write(std::string_view v) { body_ += engine::jsonQuote(v); }
    void write(const std::string& v) { write(std::string_view(v)); }
    void write(const char* v) { write(std::string_view(v)); }
    void write(engine::Vec2 p) {
        body_ += '[';
        write(p.x);
        body_ += ',';
        write(p.y);
        body_ += ']';
    }
    template <class T, std::size_t N>
    void write(const std::array<T, N>& list) {
        body_ += '[';
        for (std::size_t i = 0; i < N; ++i) {
            if (i) body_ += ',';
            write(list[i]);
        }
        body_ += ']';
    }
    template <class T>
    void write(const std::vector<T>& list) {
        body_ += '[';
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (i) body_ += ',';
            write(list[i]);
        }
        body_ += ']';
    }
    template <class R>
    void real(R v) {
        if (!std::isfinite(v)) {
            body_ += "null";
        } else if (v == 0) {
            body_ += '0';
        } else {
            number(v);
        }
    }
    template <class N>
    void number(N v) {
        char buf[64];
        const auto r = std::to_chars(buf, buf + sizeof buf, v);
        body_.append(buf, r.ptr);
    }
    std::string body_;
};

// A token as the dump lists it: which it is, where the match state has it, and its sprite (tag,
// position, scale, draw order, visibility and running actions are read from the sprite).
struct MatchToken {
    int seat = 0;   // colour number
    int token = 0;  // 1..4; 1 in Snakes and Ladders
    int cell = 0;   // cookery_current, or the square in Snakes and Ladders
    const engine::Node* sprite = nullptr;
    // Where its cell and tag let the sprite rest when no action moves it, in the sprite's parent
    // space: any one of these (a finished token's spot is not kept, nor always the spot a token
    // was given on a shared cell). Empty: not told.
    std::vector<engine::Vec2> restingPlaces;
};

class MatchInspector {
  public:
    virtual ~MatchInspector() = default;

    // --- the dump
    [[nodiscard]] virtual MatchBoard board() const = 0;
    // Every field of the scene's match state by its code name.
    virtual void writeMatchFields(MatchFields& out) const = 0;
    // The die sprite (its tag, picture and position are dumped).
    [[nodiscard]] virtual const engine::Sprite* die() const = 0;
    // Every token of every seat of the board, seats and tokens in ascending order.
    [[nodiscard]] virtual std::vector<MatchToken> tokens() const = 0;
    // The open popup by a short name ("result", "quit", "save", "removeList", "removeConfirm"),
    // or empty when none is open. The switches that route touches to the popups are match
    // fields named "is...Open", at most one on at a time, and "isResultShown" (the result may
    // lie under the quit and save popups the back key opens over it).
    [[nodiscard]] virtual std::string openPopup() const = 0;

    // --- the bot: it acts only while input is on and no popup is open
    // Whether the seat on turn is played by a person on this device (not the computer).
    [[nodiscard]] virtual bool personOnTurn() const = 0;
    // The die when a touch on it now would roll it (its tag is 1), else null.
    [[nodiscard]] virtual const engine::Node* rollableDie() const = 0;
    // The pulsing tokens a touch would move now; empty when none waits for a choice.
    [[nodiscard]] virtual std::vector<const engine::Node*> tappableTokens() const = 0;
    // How far one of those tokens has come on its way (0 in its yard), for a bot that moves
    // the most advanced; 0 on boards with one token a seat.
    [[nodiscard]] virtual int tokenAdvance(const engine::Node* /*token*/) const { return 0; }
};

}  // namespace shell
