/*
 * Turns frames into a compact byte stream and back. Writer and reader each keep the last
 * short-form position and step, plus the last time step, and must update them at the same points,
 * since short forms hold differences. A value that a short form can't return exactly goes out raw
 * and leaves the short-form state alone. The reader loops over operations until the end byte and
 * rejects malformed ones with an error.
 */
#include "engine/input/InputFrameCodec.h"

#include <cmath>
#include <cstring>

#include "engine/input/ByteStream.h"
#include "engine/input/Input.h"

namespace engine {

namespace {

constexpr std::uint8_t kEndOfFrame = 0;
// One past the highest InputEvent::Kind, as both share the low five bits; a new event kind must
// not take this number.
constexpr std::uint8_t kTimeStep = 12;
constexpr std::uint8_t kKindMask = 0x1F;
constexpr std::uint8_t kBeforeFrameBit = 0x40;
constexpr std::uint8_t kRawBit = 0x80;
// Sixteenths of a pixel: the pointer positions of a window (pixel centres, HiDPI scales of
// 1.5 or 2) are whole sixteenths.
constexpr double kPositionUnits = 16.0;
constexpr double kLargestShortPosition = 8388608.0;  // 2^23
constexpr std::int64_t kLargestMicros = 2147483647;  // 2^31 - 1

// `v` in sixteenths of a pixel when it is a whole number of them (not -0) within the short form.
bool ToUnits(float v, std::int64_t& units) {
    // Multiplying a float by 16 in double is exact, so the whole-number test below sees the true
    // value: 100.5 gives 1608, while 0.1 gives about 1.6 and is refused.
    const double d = static_cast<double>(v) * kPositionUnits;
    // The negated comparison also refuses NaN. Minus zero is refused because the integer 0 would
    // come back as plus zero.
    if (!(std::fabs(d) < kLargestShortPosition) || d != std::floor(d) ||
        (v == 0.0F && std::signbit(v))) {
        return false;
    }
    units = static_cast<std::int64_t>(d);
    return true;
}

float FromUnits(std::int64_t units) {
    return static_cast<float>(static_cast<double>(units) / kPositionUnits);
}

// Used both for the writer's exactness check and by the reader, so the two must keep sharing this
// arithmetic for steps to replay bit for bit.
double FromMicros(std::int64_t micros) {
    return static_cast<double>(micros) / 1e6;
}

bool SameBits(double a, double b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// `seconds` in whole microseconds when the short form gives it back bit for bit.
bool ToMicros(double seconds, std::int64_t& micros) {
    // Written as a negation so NaN fails too. The upper limit is tested before rounding, which
    // keeps the integer conversion in range.
    if (!(seconds >= 0.0) || seconds * 1e6 > static_cast<double>(kLargestMicros)) {
        return false;
    }
    const auto n = static_cast<std::int64_t>(std::llround(seconds * 1e6));
    // A step of 0.016667 passes as 16667, but 1.0 / 60.0 also rounds to 16667 and doesn't match
    // it, so that one is stored raw.
    if (!SameBits(FromMicros(n), seconds)) {
        return false;
    }
    micros = n;
    return true;
}

bool IsPosition(InputEvent::Kind k) {
    return k == InputEvent::Kind::PointerDown || k == InputEvent::Kind::PointerUp ||
           k == InputEvent::Kind::PointerMove;
}

bool HasFlag(InputEvent::Kind k) {
    return k == InputEvent::Kind::Keyboard || k == InputEvent::Kind::Focus ||
           k == InputEvent::Kind::Pause;
}

}  // namespace

double InputFrameWriter::ToWholeMicroseconds(double seconds) {
    if (!(seconds > 0.0)) {
        return 0.0;
    }
    // Steps too long for the short form are returned unrounded; Write then stores them raw.
    if (seconds * 1e6 > static_cast<double>(kLargestMicros)) {
        return seconds;
    }
    return FromMicros(std::llround(seconds * 1e6));
}

void InputFrameWriter::Write(const InputFrame& frame, std::string& bytes) {
    ByteWriter out(bytes);
    // Comparing bits instead of values keeps minus zero distinct from zero and lets a repeated NaN
    // count as unchanged. A first frame with step 0 writes no step at all.
    if (!SameBits(frame.delta_sec, last_delta_)) {
        std::int64_t micros = 0;
        if (ToMicros(frame.delta_sec, micros)) {
            out.Byte(static_cast<std::uint8_t>(kTimeStep));
            // After a short step of 16667 microseconds, one of 16670 is written as 3. A raw step
            // in between doesn't change that base.
            out.Signed(micros - last_micros_);
            last_micros_ = micros;
        } else {
            out.Byte(static_cast<std::uint8_t>(kTimeStep | kRawBit));
            out.Double(frame.delta_sec);
        }
        last_delta_ = frame.delta_sec;
    }
    for (const InputEvent& e : frame.events) {
        auto op = static_cast<std::uint8_t>(e.kind);
        if (e.before_frame) {
            op |= kBeforeFrameBit;
        }
        if (IsPosition(e.kind)) {
            std::int64_t x = 0;
            std::int64_t y = 0;
            // Both coordinates must fit, or the pair goes raw. The base moves only after both
            // succeed: from x 100.5 to 101 the units go 1608 to 1616, so 8 is written.
            if (ToUnits(e.value.x, x) && ToUnits(e.value.y, y)) {
                out.Byte(static_cast<std::uint8_t>(op));
                out.Signed(x - last_x_);
                out.Signed(y - last_y_);
                last_x_ = x;
                last_y_ = y;
            } else {
                out.Byte(static_cast<std::uint8_t>(op | kRawBit));
                out.Float(e.value.x);
                out.Float(e.value.y);
            }
        } else if (e.kind == InputEvent::Kind::Joystick || e.kind == InputEvent::Kind::Resize) {
            out.Byte(static_cast<std::uint8_t>(op));
            out.Float(e.value.x);
            out.Float(e.value.y);
        } else {
            out.Byte(static_cast<std::uint8_t>(op));
            out.Byte(e.code);
        }
    }
    out.Byte(static_cast<std::uint8_t>(kEndOfFrame));
}

bool InputFrameReader::Read(std::string_view bytes, std::size_t& pos, InputFrame& frame,
                            std::string& error) {
    ByteReader in(bytes, pos, error, "the frames");
    frame.events.clear();
    // Starts from the previous frame's step, which stands unless a time step operation replaces
    // it.
    frame.delta_sec = last_delta_;
    for (;;) {
        std::uint8_t op = 0;
        if (!in.Byte(op)) {
            return false;
        }
        if (op == kEndOfFrame) {
            // Saved at the end of the frame so that raw and short steps both become the default
            // for the next one.
            last_delta_ = frame.delta_sec;
            return true;
        }
        const std::uint8_t kind = op & kKindMask;
        const bool raw = (op & kRawBit) != 0;
        const bool before = (op & kBeforeFrameBit) != 0;
        // Bit 0x20 belongs to no field. A kind of 0 here means the end byte came with a flag set,
        // since the plain one was handled above.
        if ((op & ~(kKindMask | kRawBit | kBeforeFrameBit)) != 0 || kind == 0 || kind > kTimeStep) {
            return in.Fail("unknown operation " + std::to_string(op));
        }
        if (kind == kTimeStep) {
            if (before) {
                return in.Fail("a time step marked as given before the frame");
            }
            if (raw) {
                // last_micros_ stays as it was, matching the writer, so the next short step still
                // counts from the last short one.
                if (!in.Double(frame.delta_sec)) {
                    return false;
                }
                continue;
            }
            std::int64_t change = 0;
            if (!in.Signed(change)) {
                return false;
            }
            const std::int64_t micros = last_micros_ + change;
            // Checked before the running value is stored, because a decoded change can lead below
            // zero or past the limit.
            if (micros < 0 || micros > kLargestMicros) {
                return in.Fail("a time step out of range");
            }
            last_micros_ = micros;
            frame.delta_sec = FromMicros(micros);
            continue;
        }
        InputEvent e;
        e.kind = static_cast<InputEvent::Kind>(kind);
        e.before_frame = before;
        if (raw && !IsPosition(e.kind)) {
            return in.Fail("operation " + std::to_string(op) + " has no raw form");
        }
        if (IsPosition(e.kind)) {
            if (raw) {
                if (!in.Float(e.value.x) || !in.Float(e.value.y)) {
                    return false;
                }
            } else {
                std::int64_t dx = 0;
                std::int64_t dy = 0;
                if (!in.Signed(dx) || !in.Signed(dy)) {
                    return false;
                }
                // Differences accumulate as integers in sixteenths, so no rounding error builds up
                // over a long stream. The raw branch leaves these sums alone, as the writer does.
                last_x_ += dx;
                last_y_ += dy;
                e.value = Vec2(FromUnits(last_x_), FromUnits(last_y_));
            }
        } else if (e.kind == InputEvent::Kind::Joystick || e.kind == InputEvent::Kind::Resize) {
            if (!in.Float(e.value.x) || !in.Float(e.value.y)) {
                return false;
            }
        } else if (HasFlag(e.kind)) {
            if (!in.Flag(e.code)) {
                return false;
            }
        } else {
            if (!in.Byte(e.code)) {
                return false;
            }
            // Replay passes this code to Input, which indexes its key array with it unchecked.
            if ((e.kind == InputEvent::Kind::KeyDown || e.kind == InputEvent::Kind::KeyUp) &&
                e.code >= static_cast<std::uint8_t>(Key::Count)) {
                return in.Fail("key number " + std::to_string(e.code) + " is no key");
            }
        }
        frame.events.push_back(e);
    }
}

}  // namespace engine
