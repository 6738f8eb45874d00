#pragma once
/// A figure built from posed parts: which meshes make it, the material slot each is painted
/// with, and where each goes for a pose, in the figure's own frame (x to its right, y up,
/// z forward, feet at the origin). A game describes its figures as rigs and registers them
/// with `FigureRigLibrary`; `FigureRenderer` draws them, and tests and tools can read the
/// places without drawing.

#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/FigurePose.h"
#include "engine/camera/Camera.h"
#include "engine/core/Math.h"

namespace engine {

/// One part of a figure.
struct FigureRigPart {
    /// For tools and tests ("Head").
    std::string name;
    /// Mesh library name.
    std::string mesh;
    /// Material slot of the renderer: 0, 1 or 2 (see `FigureRenderer.h`).
    int slot = 0;

    friend bool operator==(const FigureRigPart&, const FigureRigPart&) = default;
};

struct FigureRig {
    /// At most this many parts.
    static constexpr int kMaxParts = 32;

    /// Writes the mesh-to-figure matrix of every part for `pose` into `out[0]` to
    /// `out[parts.size() - 1]`, in the order of `parts`.
    using PlaceFn = void (*)(const FigurePose& pose, Mat4* out);
    /// A box in the figure frame holding every part in `pose`.
    using BoundsFn = engine::Bounds (*)(const FigurePose& pose);

    /// Standing height of the rest pose in metres (feet to the crown); above 0.
    float height = 1.7F;
    /// In drawing order; at most `kMaxParts`.
    std::vector<FigureRigPart> parts;
    PlaceFn place = nullptr;
    BoundsFn bounds = nullptr;

    /// Index of the part called `name`, or -1.
    int PartIndex(std::string_view name) const {
        for (std::size_t i = 0; i < parts.size(); ++i) {
            if (parts[i].name == name) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }

    friend bool operator==(const FigureRig&, const FigureRig&) = default;
};

}  // namespace engine
