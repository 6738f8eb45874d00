#pragma once
/// Animation graphs by name, read from the assets folder: the graph "Name" is the file
/// `anim/Name.json` (format in `AnimGraphFile.h`). A file is read on first use and kept; the
/// store follows one assets folder at a time and empties when another is asked for (as between
/// tests). A broken file is an error, logged once, naming the file and the element at fault;
/// the graph is then missing as if it had no file. Main thread only.

#include <filesystem>
#include <string_view>

#include "engine/anim/AnimGraph.h"

namespace engine {

class AnimGraphLibrary {
public:
    /// The graph called `name` in the assets folder `assets_dir`, or nullptr (no such file, a
    /// broken one, or an empty name). Valid until a graph of another assets folder is asked
    /// for.
    static const AnimGraph* Find(const std::filesystem::path& assets_dir, std::string_view name);
};

}  // namespace engine
