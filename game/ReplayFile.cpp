/*
 * Turns a session recording into one block of bytes and back, and reads or writes that block as a
 * file. Encode and Decode must visit the fields in the same order, since nothing in the body names
 * them. Encode patches in the total length before it computes the checksum, and Decode judges
 * magic, size, checksum, version and length before it reads the body. Write goes through Encode,
 * Read through Decode.
 */
#include "game/ReplayFile.h"

#include "engine/files/CheckedFile.h"
#include "engine/input/ByteStream.h"
#include "engine/input/ReplayInputSource.h"

namespace game {

namespace {

// Its eight characters fix the offsets that follow: the version at 8 and the length at 12, which
// Encode overwrites in place.
constexpr std::string_view kMagic = "PPREPLAY";
// Magic, version and length before the body; the checksum after it.
constexpr std::size_t kHeaderBytes = 8 + 4 + 8;
constexpr std::size_t kChecksumBytes = 8;

// Zero runs are most of a small database file's pages.
void Pack(std::string_view bytes, engine::ByteWriter& out) {
    std::string packed;
    engine::ByteWriter w(packed);
    std::size_t i = 0;
    while (i < bytes.size()) {
        // Each round takes at least one byte, literal or zero, so the loop ends. The bytes 'a' 'b'
        // 0 0 0 'c' give the literal "ab" with 3 zeros, then "c" with 0.
        std::size_t literal_end = i;
        while (literal_end < bytes.size() && bytes[literal_end] != '\0') {
            ++literal_end;
        }
        std::size_t zero_end = literal_end;
        while (zero_end < bytes.size() && bytes[zero_end] == '\0') {
            ++zero_end;
        }
        w.Text(bytes.substr(i, literal_end - i));
        w.Varint(zero_end - literal_end);
        i = zero_end;
    }
    // The unpacked size goes first because Unpack needs it to know when to stop.
    out.Varint(bytes.size());
    out.Text(packed);
}

bool Unpack(engine::ByteReader& in, std::string& out, std::string& error) {
    std::uint64_t size = 0;
    std::string packed;
    if (!in.Varint(size) || !in.Text(packed)) {
        return false;
    }
    if (size > ReplayFile::kMaxFileBytes) {
        return in.Fail("a data file of " + std::to_string(size) + " bytes");
    }
    out.clear();
    std::size_t pos = 0;
    engine::ByteReader r(packed, pos, error, "a packed data file");
    while (out.size() < size) {
        std::string literal;
        std::uint64_t zeros = 0;
        if (!r.Text(literal) || !r.Varint(zeros)) {
            return false;
        }
        if (literal.size() + zeros > size - out.size()) {
            return r.Fail("more bytes than the file's size");
        }
        out += literal;
        out.append(static_cast<std::size_t>(zeros), '\0');
    }
    // The loop stops once size bytes are out, so packed data left over means that the two sizes
    // disagree.
    return r.AtEnd() || r.Fail("bytes after the file's end");
}

std::string Hex(std::uint64_t v) {
    static const char* digits = "0123456789abcdef";
    std::string s = "0x";
    // Runs from the top four bits down and keeps leading zeros: 255 gives 0x00000000000000ff.
    for (int shift = 60; shift >= 0; shift -= 4) {
        s.push_back(digits[(v >> shift) & 0xF]);
    }
    return s;
}

}  // namespace

std::uint64_t Fnv1a64(std::string_view bytes, std::uint64_t hash) {
    for (const char c : bytes) {
        // The cast keeps a byte of 0x80 or more from being sign-extended where char is signed,
        // which would flip the upper 56 bits of the hash as well. The product wraps modulo 2^64,
        // as FNV-1a requires.
        hash ^= static_cast<std::uint8_t>(c);
        hash *= 1099511628211ULL;
    }
    return hash;
}

std::string ReplayFile::Encode() const {
    std::string bytes;
    engine::ByteWriter out(bytes);
    out.Raw(kMagic);
    out.U32(kVersion);
    out.U64(0);  // the length, set below
    out.U64(seed);
    out.Float(screen_width);
    out.Float(screen_height);
    out.Text(start_scene);
    out.Float(fixed_step_sec);
    out.Float(max_frame_delta_sec);
    out.U32(max_physics_steps);
    out.U64(content_fingerprint);
    out.Varint(data.size());
    for (const DataFile& f : data) {
        out.Text(f.path);
        Pack(f.bytes, out);
    }
    out.U64(static_cast<std::uint64_t>(frame_count));
    out.Text(frames);
    out.Double(end_game_time);
    out.U64(end_digest);
    std::string length;
    // The length counts the eight checksum bytes that are not there yet. It is put in place before
    // the checksum is computed, which therefore covers it.
    engine::ByteWriter(length).U64(bytes.size() + kChecksumBytes);
    bytes.replace(kMagic.size() + 4, 8, length);
    out.U64(Fnv1a64(bytes));
    return bytes;
}

std::optional<ReplayFile> ReplayFile::Decode(std::string_view bytes, std::string& error) {
    if (bytes.empty()) {
        error = "is empty (0 bytes), not a session recording";
        return std::nullopt;
    }
    // Only as many characters as the input has are compared, so a file cut off after "PPRE" passes
    // here and is reported as truncated below.
    const std::string_view start = bytes.substr(0, kMagic.size());
    if (start != kMagic.substr(0, start.size())) {
        error = "is not a session recording (it does not start with \"PPREPLAY\")";
        return std::nullopt;
    }
    // Past this test there are at least 28 bytes, so the header reads and the checksum read below
    // stay within the input and their results are not tested.
    if (bytes.size() < kHeaderBytes + kChecksumBytes) {
        error = "is truncated: " + std::to_string(bytes.size()) +
                " bytes, fewer than any recording has";
        return std::nullopt;
    }
    std::size_t pos = kMagic.size();
    std::string why;
    engine::ByteReader in(bytes, pos, why);
    std::uint32_t version = 0;
    std::uint64_t length = 0;
    in.U32(version);
    in.U64(length);
    const std::string_view content = bytes.substr(0, bytes.size() - kChecksumBytes);
    std::uint64_t checksum = 0;
    std::size_t tail = content.size();
    engine::ByteReader(bytes, tail, why).U64(checksum);
    // Tested before the version, so that a corrupted version number is reported as damage. A cut
    // file fails here too, and its length field tells the two apart: 600 bytes of a file that says
    // 1000 is truncated.
    if (checksum != Fnv1a64(content)) {
        if (length > bytes.size()) {
            error = "is truncated: it holds " + std::to_string(bytes.size()) + " of its " +
                    std::to_string(length) + " bytes";
        } else {
            error = "is damaged: its checksum does not match its content";
        }
        return std::nullopt;
    }
    if (version != kVersion) {
        error = "was written in recording format version " + std::to_string(version) +
                "; this build reads version " + std::to_string(kVersion);
        return std::nullopt;
    }
    if (length != bytes.size()) {
        error = "is malformed: it says it has " + std::to_string(length) + " bytes, not " +
                std::to_string(bytes.size());
        return std::nullopt;
    }
    ReplayFile f;
    std::uint64_t files = 0;
    std::uint64_t frame_count = 0;
    bool ok = in.U64(f.seed) && in.Float(f.screen_width) && in.Float(f.screen_height) &&
              in.Text(f.start_scene) && in.Float(f.fixed_step_sec) &&
              in.Float(f.max_frame_delta_sec) && in.U32(f.max_physics_steps) &&
              in.U64(f.content_fingerprint) && in.Varint(files);
    // The file count comes from the input, so nothing is reserved for it; the first failed read
    // ends the loop.
    for (std::uint64_t i = 0; ok && i < files; ++i) {
        DataFile& d = f.data.emplace_back();
        ok = in.Text(d.path) && Unpack(in, d.bytes, why);
    }
    ok = ok && in.U64(frame_count) && in.Text(f.frames) && in.Double(f.end_game_time) &&
         in.U64(f.end_digest);
    // The reader runs over all the bytes, checksum included, so this also catches a body that has
    // run into the checksum.
    if (ok && pos != content.size()) {
        ok = in.Fail("bytes after the end state");
    }
    f.frame_count = static_cast<std::int64_t>(frame_count);
    // The count is compared while still unsigned: one larger than the number of frame bytes, which
    // includes one that turned negative in the cast, is refused before Check sees it.
    if (ok && (frame_count > f.frames.size() ||
               !engine::ReplayInputSource::Check(f.frames, f.frame_count, why))) {
        ok = false;
        if (frame_count > f.frames.size()) {
            why = std::to_string(frame_count) + " frames in " + std::to_string(f.frames.size()) +
                  " bytes";
        }
    }
    if (!ok) {
        error = "is malformed: " + why;
        return std::nullopt;
    }
    return f;
}

std::optional<ReplayFile> ReplayFile::Read(const std::filesystem::path& path, std::string& error) {
    std::string bytes;
    const engine::FileReadResult read = engine::ReadRegularFile(path, kMaxFileBytes, bytes);
    if (!read.Read()) {
        error = "cannot read the replay file '" + path.string() +
                "': " + (read.Missing() ? std::string("there is no such file") : read.reason);
        return std::nullopt;
    }
    std::optional<ReplayFile> f = Decode(bytes, error);
    if (!f) {
        error = "the replay file '" + path.string() + "' " + error;
    }
    return f;
}

bool ReplayFile::Write(const std::filesystem::path& path, std::string& error) const {
    std::string reason;
    if (!engine::WriteFile(path, Encode(), engine::FileWriteSettings{.regular_only = false},
                           reason)) {
        error = "cannot write the recording '" + path.string() + "': " + reason;
        return false;
    }
    return true;
}

std::string FingerprintText(std::uint64_t fingerprint) {
    return Hex(fingerprint);
}

}  // namespace game
