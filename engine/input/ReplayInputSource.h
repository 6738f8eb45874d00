#pragma once
/// Plays back frames an `InputRecorder` wrote: the input source of a replay.
///
/// The replaying loop drives it once per frame, in this order:
///
///     ReplayInputSource replay(frames);
///     runtime.SetInputSource(&replay);
///     while (!replay.Finished()) {
///         replay.BeforeFrame(runtime, run_command);   // window events and commands given
///                                                     // between frames
///         runtime.Frame(replay.NextDelta());          // polls: the frame's own events
///     }
///
/// `Poll` applies the frame's events in their recorded order: input events through `Input`'s
/// `Report...` calls, window events through the runtime (`Runtime::Current()`), and moves to
/// the next frame. After the last frame it reports nothing. Frames are decoded as they are
/// played; `Check` reads the whole stream once beforehand, so a replay that starts does not
/// stop halfway on a damaged frame.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/input/Input.h"
#include "engine/input/InputEvent.h"
#include "engine/input/InputFrameCodec.h"

namespace engine {

class ReplayInputSource final : public InputSource {
public:
    /// `bytes`: `frame_count` frames as an `InputRecorder` wrote them; they must have passed
    /// `Check`.
    ReplayInputSource(std::string bytes, std::int64_t frame_count);

    /// Whether `bytes` hold exactly `frame_count` well-formed frames. False with `error` set
    /// (naming the frame and byte) otherwise.
    static bool Check(std::string_view bytes, std::int64_t frame_count, std::string& error);

    /// True once every frame was played.
    bool Finished() const { return played_ >= frame_count_; }
    /// Frames played so far.
    std::int64_t Played() const { return played_; }
    std::int64_t FrameCount() const { return frame_count_; }
    /// The real seconds of the next frame, for `Runtime::Frame`.
    double NextDelta() const { return static_cast<double>(next_.delta_sec); }
    /// Applies what was given before the next frame: window events to `runtime`, commands to
    /// `command` (in their order). Call once before each frame.
    void BeforeFrame(Runtime& runtime, const std::function<void(std::uint8_t)>& command);

    void Poll(Input& input, std::int64_t frame) override;

private:
    void DecodeNext();

    std::string bytes_;
    std::int64_t frame_count_ = 0;
    std::int64_t played_ = 0;
    std::size_t pos_ = 0;
    InputFrameReader reader_;
    InputFrame next_;
};

}  // namespace engine
