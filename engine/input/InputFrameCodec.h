#pragma once
/// The compact byte form of a session's frames (`InputFrame`), written by `InputRecorder` and
/// read back by `ReplayInputSource`. A stream of frames, each a list of operations ended by a
/// zero byte; an idle frame at an unchanged time step is that one byte.
///
/// An operation is one byte: the low five bits the kind, bit 0x40 "given before the frame"
/// (`InputEvent::before_frame`), bit 0x80 "raw form"; then its operands:
///
///   0            end of the frame
///   1..11        an `InputEvent::Kind`:
///                - pointer down / up / move: the position. Short form: two zigzag LEB128
///                  varints, the change of x and y in sixteenths of a pixel from the previous
///                  pointer position written, for a position whose coordinates are whole
///                  sixteenths below 2^23. Raw form: two little-endian IEEE floats
///                - key down / up: the key's number (one byte, below `Key::Count`)
///                - joystick, resize: two floats
///                - keyboard, focus, pause: one byte 0 or 1
///                - command: one byte
///   12           the frame's time step, when it differs from the previous frame's (the first
///                frame's previous is 0). Short form: a zigzag varint, the change in whole
///                microseconds from the previous step written, for a step that is exactly a
///                whole number of microseconds below 2^31 divided by 10^6
///                (`InputFrameWriter::ToWholeMicroseconds`). Raw form: one double
///
/// Both sides keep the same running state (previous position and step), so the stream must be
/// read from its start. Floats are kept bit for bit.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/input/InputEvent.h"

namespace engine {

class InputFrameWriter {
public:
    /// Appends `frame` to `bytes`.
    void Write(const InputFrame& frame, std::string& bytes);

    /// `seconds` rounded to whole microseconds (0 for anything not above 0): a time step the
    /// short form stores in a byte or two. Any step replays bit for bit; a frame loop that gives
    /// the clock such steps records cheaply.
    static double ToWholeMicroseconds(double seconds);

private:
    std::int64_t last_x_ = 0;
    std::int64_t last_y_ = 0;
    double last_delta_ = 0.0;
    std::int64_t last_micros_ = 0;
};

class InputFrameReader {
public:
    /// Reads the frame that starts at `pos` in `bytes` into `frame` and moves `pos` past it.
    /// False with `error` set (naming the byte offset) when the bytes end inside the frame or
    /// hold something no writer writes.
    bool Read(std::string_view bytes, std::size_t& pos, InputFrame& frame, std::string& error);

private:
    std::int64_t last_x_ = 0;
    std::int64_t last_y_ = 0;
    double last_delta_ = 0.0;
    std::int64_t last_micros_ = 0;
};

}  // namespace engine
