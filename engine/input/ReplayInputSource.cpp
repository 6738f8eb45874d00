/*
 * Plays a recorded byte string one frame ahead: `next_` holds the decoded frame still to be
 * played, so its delta can be read before it runs. `BeforeFrame` and `Poll` go through the same
 * event list and split it by `before_frame`. Only `Poll` advances, so calling it first would make
 * `BeforeFrame` apply the following frame's events.
 */
#include "engine/input/ReplayInputSource.h"

#include <cassert>

#include "engine/app/Runtime.h"

namespace engine {

ReplayInputSource::ReplayInputSource(std::string bytes, std::int64_t frame_count)
    : bytes_(std::move(bytes)), frame_count_(frame_count) {
    // Fills `next_` at once, so the first frame's delta and events are ready before any `Poll`.
    DecodeNext();
}

bool ReplayInputSource::Check(std::string_view bytes, std::int64_t frame_count,
                              std::string& error) {
    InputFrameReader reader;
    InputFrame frame;
    std::size_t pos = 0;
    for (std::int64_t i = 0; i < frame_count; ++i) {
        std::string why;
        if (!reader.Read(bytes, pos, frame, why)) {
            // Counted from 1: a failure at i = 0 is reported as "frame 1".
            error = "frame " + std::to_string(i + 1) + ": " + why;
            return false;
        }
    }
    if (pos != bytes.size()) {
        error = std::to_string(bytes.size() - pos) + " bytes follow the last of the " +
                std::to_string(frame_count) + " frames";
        return false;
    }
    return true;
}

void ReplayInputSource::DecodeNext() {
    if (played_ >= frame_count_) {
        // `BeforeFrame` does not test `Finished`, so the last frame's events must not linger here
        // and be applied again.
        next_ = InputFrame{};
        return;
    }
    std::string error;
    const bool ok = reader_.Read(bytes_, pos_, next_, error);
    assert(ok && "frames are checked before they are played");
    (void)ok;
}

void ReplayInputSource::BeforeFrame(Runtime& runtime,
                                    const std::function<void(std::uint8_t)>& command) {
    for (const InputEvent& e : next_.events) {
        if (!e.before_frame) {
            continue;
        }
        if (e.kind == InputEvent::Kind::Command) {
            if (command) {
                command(e.code);
            }
        } else {
            e.ApplyTo(runtime);
        }
    }
}

void ReplayInputSource::Poll(Input& input, std::int64_t /*frame*/) {
    if (Finished()) {
        return;
    }
    Runtime* runtime = Runtime::Current();
    for (const InputEvent& e : next_.events) {
        if (e.before_frame) {
            continue;
        }
        if (e.IsInput()) {
            e.ApplyTo(input);
        } else if (runtime != nullptr) {
            e.ApplyTo(*runtime);
        }
    }
    // Must follow the loop: `DecodeNext` overwrites `next_`, whose events the loop is reading.
    ++played_;
    DecodeNext();
}

}  // namespace engine
