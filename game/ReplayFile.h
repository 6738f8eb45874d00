#pragma once
// A session recording (`pompon --record FILE`, played by `pompon --replay FILE`): what the
// session started from and every frame it received.
//
// Layout (integers little-endian; "varint" is LEB128; "str" a varint length and the bytes):
//
//   offset 0   8 bytes  magic "PPREPLAY"
//          8   u32      format version (`kVersion`)
//         12   u64      length of the whole file in bytes, checksum included
//         20   u64      seed of the random source
//              f32 x2   screen size in pixels at the start
//              str      name of the scene the session started in
//              f32      fixed step, s;  f32 largest frame step, s;  u32 most physics steps a frame
//              u64      fingerprint of the level content (`FolderFingerprint` of the assets)
//              varint   number of data files, then each: str path (relative, '/'), varint size,
//                       varint packed size, packed bytes (runs: varint count of literal
//                       bytes, the bytes, varint count of zero bytes; until `size` bytes)
//              u64      number of frames;  str  the frames (engine/input/InputFrameCodec.h)
//              f64      game seconds at the end;  u64  digest of the end state
//   length-8   u64      checksum: FNV-1a (64 bit) of every byte before it
//
// The magic, the version, the length and the checksum keep their places in every version, so
// that any file is told apart as damaged, truncated or of another version.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

/// FNV-1a, 64 bit: the checksum and fingerprints of recordings. `hash` chains calls.
std::uint64_t Fnv1a64(std::string_view bytes, std::uint64_t hash = 14695981039346656037ULL);

/// `fingerprint` as 0x and 16 hex digits.
std::string FingerprintText(std::uint64_t fingerprint);

struct ReplayFile {
    /// A file of the persistent-data folder as it was when the session started.
    struct DataFile {
        /// Relative to the folder, '/'-separated.
        std::string path;
        std::string bytes;
    };

    static constexpr std::uint32_t kVersion = 1;
    /// Largest file read: 256 MiB, hours of play.
    static constexpr std::size_t kMaxFileBytes = 256U * 1024U * 1024U;

    std::uint64_t seed = 1;
    float screen_width = 0.0F;
    float screen_height = 0.0F;
    std::string start_scene;
    float fixed_step_sec = 0.0F;
    float max_frame_delta_sec = 0.0F;
    std::uint32_t max_physics_steps = 0;
    std::uint64_t content_fingerprint = 0;
    std::vector<DataFile> data;
    std::int64_t frame_count = 0;
    std::string frames;
    double end_game_time = 0.0;
    std::uint64_t end_digest = 0;

    /// The file's bytes.
    std::string Encode() const;
    /// Reads `bytes`. nullopt with `error` (a reason to put after the file's name) for a file
    /// that is empty, not a recording, truncated, damaged (checksum), of another version or
    /// malformed. The frames are checked too (`engine::ReplayInputSource::Check`).
    static std::optional<ReplayFile> Decode(std::string_view bytes, std::string& error);

    /// Reads and decodes the file at `path`; `error` names the file.
    static std::optional<ReplayFile> Read(const std::filesystem::path& path, std::string& error);
    /// Writes the file at `path` (replaced when there); `error` names the file.
    bool Write(const std::filesystem::path& path, std::string& error) const;
};

}  // namespace game
