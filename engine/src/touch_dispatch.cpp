// Delivery of the queued input: widgets first (topmost in draw order first, global order
// included, and a widget that
// takes a touch keeps the rest of it), then the plain touch listeners of running nodes in the
// order they were added; key releases to the key listeners; typed text to the open edit box.
#include <algorithm>
#include <memory>
#include <vector>

#include "core_internal.h"
#include "draw_order.h"
#include "engine/widgets.h"
#include "widget_touch.h"

namespace engine {

namespace {

// Hidden and scale-0 subtrees take no touches.
std::vector<Node*> widgetsTopmostFirst(Scene* scene) {
    if (!scene) return {};
    return draw_order::topmostFirst(*scene, widget_touch::isWidget);
}

const std::function<void(const std::vector<Touch>&)>& handlerFor(const TouchListener& l,
                                                                 TouchPhase phase) {
    switch (phase) {
        case TouchPhase::Began:
            return l.began;
        case TouchPhase::Moved:
            return l.moved;
        case TouchPhase::Ended:
            return l.ended;
        case TouchPhase::Cancelled:
            break;
    }
    return l.cancelled;
}

}  // namespace

void Director::Impl::deliver(QueuedInput& event) {
    switch (event.kind) {
        case QueuedInput::Kind::Touches:
            deliverTouches(event.phase, std::move(event.touches));
            break;
        case QueuedInput::Kind::KeyRelease:
            deliverKey(event.keyCode, !event.inputWasOn);
            break;
        case QueuedInput::Kind::Text:
            if (activeEditBox) activeEditBox->insertText(event.text);
            break;
        case QueuedInput::Kind::Backspace:
            if (activeEditBox) activeEditBox->deleteBackward();
            break;
        case QueuedInput::Kind::Return:
            if (activeEditBox) activeEditBox->pressReturn();
            break;
    }
}

void Director::Impl::deliverTouches(TouchPhase phase, std::vector<Touch> touches) {
    // Start and previous point come from the director's own tracking, whoever posted the touch.
    for (Touch& t : touches) {
        if (phase == TouchPhase::Began) {
            tracks[t.id] = {t.location, t.location};
            t.start = t.previous = t.location;
            continue;
        }
        const auto it = tracks.find(t.id);
        if (it == tracks.end()) {
            t.start = t.previous = t.location;
        } else {
            t.start = it->second.start;
            t.previous = it->second.last;
            it->second.last = t.location;
        }
        if (phase != TouchPhase::Moved) tracks.erase(t.id);
    }

    std::vector<Touch> unclaimed;
    std::vector<Node*> widgets;
    bool gathered = false;
    for (const Touch& t : touches) {
        const auto held = [this, &t] {
            return std::find_if(claims.begin(), claims.end(),
                                [&t](const TouchClaim& c) { return c.id == t.id; });
        };
        auto it = held();
        if (phase == TouchPhase::Began) {
            // A touch whose end never came (input was off) is over when its id begins again.
            if (it != claims.end()) {
                const TouchClaim stale = *it;
                claims.erase(it);
                widget_touch::cancelled(stale);
            }
            if (!gathered) {
                widgets = widgetsTopmostFirst(Director::instance().runningScene());
                gathered = true;
            }
            bool taken = false;
            for (Node* w : widgets) {
                TouchClaim claim{t.id, w};
                if (w->isRunning() && widget_touch::began(*w, t, claim)) {
                    claims.push_back(claim);
                    taken = true;
                    break;
                }
            }
            if (!taken) unclaimed.push_back(t);
            continue;
        }
        if (it == claims.end()) {
            unclaimed.push_back(t);
            continue;
        }
        TouchClaim claim = *it;
        if (phase == TouchPhase::Moved) {
            widget_touch::moved(claim, t);
            it = held();  // the widget's handlers may have ended the claim meanwhile
            if (it != claims.end()) *it = claim;
            continue;
        }
        claims.erase(it);
        if (phase == TouchPhase::Ended) {
            widget_touch::ended(claim, t);
        } else {
            widget_touch::cancelled(claim);
        }
    }
    if (unclaimed.empty()) return;

    const size_t count = touchListeners.size();  // listeners added now hear the next event
    for (size_t i = 0; i < count; ++i) {
        if (touchListeners[i].dead || !touchListeners[i].node->isRunning()) continue;
        const std::shared_ptr<TouchListener> listener = touchListeners[i].listener;
        const auto& fn = handlerFor(*listener, phase);
        if (fn) fn(unclaimed);
    }
}

void Director::Impl::deliverKey(int keyCode, bool inputOff) {
    const size_t count = keyListeners.size();
    for (size_t i = 0; i < count; ++i) {
        if (keyListeners[i].dead || !keyListeners[i].node->isRunning()) continue;
        const std::shared_ptr<KeyListener> listener = keyListeners[i].listener;
        if (inputOff && !listener->whileInputOff) continue;
        if (listener->released) listener->released(keyCode);
    }
}

void Director::Impl::nodeExited(Node* node) {
    for (size_t i = 0; i < claims.size();) {
        if (claims[i].widget == node || claims[i].pressed == node) {
            if (claims[i].pressed && claims[i].pressed->type() == NodeType::MenuItem) {
                static_cast<MenuItemImage*>(claims[i].pressed)->unselect();
            }
            claims.erase(claims.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
    if (activeEditBox == node) activeEditBox->closeKeyboard();
}

}  // namespace engine
