#pragma once
/// Little-endian bytes for recordings: fixed-size integers and IEEE floats (bit for bit),
/// LEB128 varints and zigzag-signed varints, appended to a string and read back with a cursor
/// that reports where it stopped.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace engine {

/// Appends values to a byte string.
class ByteWriter {
public:
    explicit ByteWriter(std::string& out) : out_(out) {}

    void Byte(std::uint8_t v) { out_.push_back(static_cast<char>(v)); }
    void Varint(std::uint64_t v) {
        while (v >= 0x80) {
            Byte(static_cast<std::uint8_t>((v & 0x7F) | 0x80));
            v >>= 7;
        }
        Byte(static_cast<std::uint8_t>(v));
    }
    /// Zigzag: small magnitudes of either sign take few bytes.
    void Signed(std::int64_t v) {
        Varint((static_cast<std::uint64_t>(v) << 1) ^ static_cast<std::uint64_t>(v >> 63));
    }
    void U32(std::uint32_t v) { Fixed(v, 4); }
    void U64(std::uint64_t v) { Fixed(v, 8); }
    void Float(float f) {
        std::uint32_t bits = 0;
        std::memcpy(&bits, &f, sizeof bits);
        U32(bits);
    }
    void Double(double d) {
        std::uint64_t bits = 0;
        std::memcpy(&bits, &d, sizeof bits);
        U64(bits);
    }
    /// A varint length, then the bytes.
    void Text(std::string_view s) {
        Varint(s.size());
        out_.append(s);
    }
    void Raw(std::string_view s) { out_.append(s); }

private:
    void Fixed(std::uint64_t v, int n) {
        for (int i = 0; i < n; ++i) {
            Byte(static_cast<std::uint8_t>((v >> (8 * i)) & 0xFF));
        }
    }
    std::string& out_;
};

/// Reads values from `bytes` from `pos` on. Every read returns false (with `error` set to what
/// was missing and the byte offset, after `where`) once the bytes run out or hold no such value;
/// `pos` is left at the failing byte.
class ByteReader {
public:
    ByteReader(std::string_view bytes, std::size_t& pos, std::string& error,
               std::string_view where = "")
        : bytes_(bytes), pos_(pos), error_(error), where_(where) {}

    bool Byte(std::uint8_t& out) {
        if (pos_ >= bytes_.size()) {
            return Fail("the bytes end too early");
        }
        out = static_cast<std::uint8_t>(bytes_[pos_++]);
        return true;
    }
    bool Varint(std::uint64_t& out) {
        out = 0;
        for (int shift = 0; shift < 64; shift += 7) {
            std::uint8_t b = 0;
            if (!Byte(b)) {
                return false;
            }
            out |= static_cast<std::uint64_t>(b & 0x7F) << shift;
            if ((b & 0x80) == 0) {
                return true;
            }
        }
        return Fail("a number runs past ten bytes");
    }
    bool Signed(std::int64_t& out) {
        std::uint64_t u = 0;
        if (!Varint(u)) {
            return false;
        }
        out = static_cast<std::int64_t>(u >> 1) ^ -static_cast<std::int64_t>(u & 1);
        return true;
    }
    bool U32(std::uint32_t& out) {
        std::uint64_t v = 0;
        if (!Fixed(v, 4)) {
            return false;
        }
        out = static_cast<std::uint32_t>(v);
        return true;
    }
    bool U64(std::uint64_t& out) { return Fixed(out, 8); }
    bool Float(float& out) {
        std::uint32_t bits = 0;
        if (!U32(bits)) {
            return false;
        }
        std::memcpy(&out, &bits, sizeof out);
        return true;
    }
    bool Double(double& out) {
        std::uint64_t bits = 0;
        if (!U64(bits)) {
            return false;
        }
        std::memcpy(&out, &bits, sizeof out);
        return true;
    }
    /// `n` bytes as they stand.
    bool Raw(std::size_t n, std::string& out) {
        if (bytes_.size() - pos_ < n) {
            return Fail("the bytes end too early");
        }
        out.assign(bytes_.substr(pos_, n));
        pos_ += n;
        return true;
    }
    /// A varint length, then the bytes.
    bool Text(std::string& out) {
        std::uint64_t n = 0;
        return Varint(n) && Raw(static_cast<std::size_t>(n), out);
    }
    /// A byte that must be 0 or 1.
    bool Flag(std::uint8_t& out) {
        if (!Byte(out)) {
            return false;
        }
        return out <= 1 || Fail("a yes/no byte holds " + std::to_string(out));
    }
    bool AtEnd() const { return pos_ >= bytes_.size(); }
    std::size_t Position() const { return pos_; }
    /// Sets the error (`why`, the byte offset) and returns false.
    bool Fail(const std::string& why) {
        error_ = why + " (byte " + std::to_string(pos_);
        if (!where_.empty()) {
            error_ += " of ";
            error_ += where_;
        }
        error_ += ")";
        return false;
    }

private:
    bool Fixed(std::uint64_t& out, int n) {
        out = 0;
        for (int i = 0; i < n; ++i) {
            std::uint8_t b = 0;
            if (!Byte(b)) {
                return false;
            }
            out |= static_cast<std::uint64_t>(b) << (8 * i);
        }
        return true;
    }
    std::string_view bytes_;
    std::size_t& pos_;
    std::string& error_;
    std::string_view where_;
};

}  // namespace engine
