/*
 * Holds the pointer, key and joystick state for one frame and plays scripted events into it.
 * BeginFrame has to run before a frame's reports, since it wipes the edges those reports set. The
 * pointer and key reports raise an edge just when the held state changes, so repeated reports add
 * nothing. ScriptedInput turns its builder calls into entries tagged with a frame number, and Poll
 * runs the ones for the requested frame through the same report methods.
 */
#include "engine/input/Input.h"

#include <algorithm>

namespace engine {

void Input::BeginFrame() {
    // A claim covers one gesture: it ends once the release has been seen for a whole frame.
    if (!pointer_held_) {
        // A release during frame 5 leaves the claim in place for that frame, so the game doesn't
        // see the went-up edge; the BeginFrame of frame 6 finds the pointer up and drops the
        // claim.
        pointer_claimed_ = false;
    }
    pointer_went_down_ = false;
    pointer_went_up_ = false;
    for (KeyState& k : keys_) {
        k.went_down = false;
        k.went_up = false;
    }
}

void Input::ReportPointerDown(Vec2 pos_px) {
    pointer_pos_ = pos_px;
    // A second down while the pointer is held updates the position but neither raises a new edge
    // nor moves the start of the press.
    if (!pointer_held_) {
        pointer_went_down_ = true;
        pointer_down_pos_ = pos_px;
    }
    pointer_held_ = true;
}

void Input::ClaimPointer() {
    // A tap that starts and ends within one frame is no longer held here, so the edges are tested
    // too.
    if (pointer_held_ || pointer_went_down_ || pointer_went_up_) {
        pointer_claimed_ = true;
    }
}

void Input::ReportPointerMove(Vec2 pos_px) {
    pointer_pos_ = pos_px;
}

void Input::ReportPointerUp(Vec2 pos_px) {
    pointer_pos_ = pos_px;
    if (pointer_held_) {
        pointer_went_up_ = true;
    }
    pointer_held_ = false;
}

void Input::ReportKeyDown(Key key) {
    KeyState& k = keys_[Index(key)];
    if (!k.held) {
        k.went_down = true;
    }
    k.held = true;
}

void Input::ReportKeyUp(Key key) {
    KeyState& k = keys_[Index(key)];
    if (k.held) {
        k.went_up = true;
    }
    k.held = false;
}

void Input::ReportJoystick(Vec2 direction) {
    const float len = glm::length(direction);
    // A vector (3, 4) has length 5 and becomes (0.6, 0.8). Zero skips the division.
    joystick_ = len > 1.0F ? direction / len : direction;
}

ScriptedInput& ScriptedInput::At(std::int64_t frame, Action action) {
    // Equal frames keep the list sorted because the sequence number grows with each entry.
    if (!entries_.empty() && frame < entries_.back().frame) {
        sorted_ = false;
    }
    entries_.push_back(Entry{frame, next_seq_++, std::move(action)});
    return *this;
}

ScriptedInput& ScriptedInput::Tap(std::int64_t frame, Vec2 pos_px) {
    return At(frame, [pos_px](Input& in) {
        in.ReportPointerDown(pos_px);
        in.ReportPointerUp(pos_px);
    });
}

ScriptedInput& ScriptedInput::Drag(std::int64_t from, std::int64_t until, Vec2 from_px,
                                   Vec2 to_px) {
    At(from, [from_px](Input& in) { in.ReportPointerDown(from_px); });
    // Moves fill the frames strictly between the ends: from frame 10 to 14, x going 0 to 100, they
    // give 25, 50 and 75, and the release lands on 100.
    for (std::int64_t f = from + 1; f < until; ++f) {
        const float t = static_cast<float>(f - from) / static_cast<float>(until - from);
        const Vec2 p = from_px + (to_px - from_px) * t;
        At(f, [p](Input& in) { in.ReportPointerMove(p); });
    }
    return At(until, [to_px](Input& in) { in.ReportPointerUp(to_px); });
}

ScriptedInput& ScriptedInput::HoldKey(std::int64_t from, std::int64_t until, Key key) {
    At(from, [key](Input& in) { in.ReportKeyDown(key); });
    return At(until, [key](Input& in) { in.ReportKeyUp(key); });
}

ScriptedInput& ScriptedInput::HoldJoystick(std::int64_t from, std::int64_t until, Vec2 direction) {
    At(from, [direction](Input& in) { in.ReportJoystick(direction); });
    return At(until, [](Input& in) { in.ReportJoystick({0.0F, 0.0F}); });
}

void ScriptedInput::Poll(Input& input, std::int64_t frame) {
    if (!sorted_) {
        std::stable_sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) {
            return a.frame != b.frame ? a.frame < b.frame : a.seq < b.seq;
        });
        sorted_ = true;
    }
    // Entries stay in the list, and frames that are never polled have their actions skipped.
    auto it = std::lower_bound(entries_.begin(), entries_.end(), frame,
                               [](const Entry& e, std::int64_t f) { return e.frame < f; });
    for (; it != entries_.end() && it->frame == frame; ++it) {
        it->action(input);
    }
}

std::int64_t ScriptedInput::LastFrame() const {
    // Scans the whole list because it may not be sorted yet.
    std::int64_t last = 0;
    for (const Entry& e : entries_) {
        last = std::max(last, e.frame);
    }
    return last;
}

}  // namespace engine
