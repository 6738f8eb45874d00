#pragma once
/// The common ground of components the renderer draws (`MeshRenderer`, `FigureRenderer`):
/// material slots, world bounds for culling, and the parts to draw.
///
/// Material slots are named in `Materials` (scene files list names; each is looked up in
/// `MaterialLibrary::Shared()` on first use of the slot). `GetMaterial` gives the slot's
/// material, shared with every other renderer naming it; `GetMaterialInstance` replaces it
/// with a private copy the first time, so changing it changes only this renderer. Instances
/// are run-time state: a clone starts again from the names.
///
/// The component's enabled flag (and its object's activity) decides whether it is drawn.

#include <memory>
#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/render/DrawPart.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"

namespace engine {

class Drawable : public Component {
public:
    /// Material names by slot.
    std::vector<std::string> Materials;
    /// Width of an outline drawn around the silhouette, metres; 0 (the default) or less draws
    /// none. Each part gets its own shell: the part's back faces pushed out along the normals
    /// by the width (smoothed across hard edges so that corners stay closed), drawn in the
    /// outline colour before the opaque objects, so that the part hides all of its shell but
    /// the ring around its silhouette. Parts that overlap show the ring of the nearer one over
    /// the farther.
    float OutlineWidth = 0.0F;
    /// Colour of that outline; opaque whatever its alpha (a see-through part shows its shell
    /// through it).
    Color OutlineColor{0.0F, 0.0F, 0.0F, 1.0F};

    static void Bind(auto& b) {
        b.Field("Materials", &Drawable::Materials)
            .Field("OutlineWidth", &Drawable::OutlineWidth)
            .Field("OutlineColor", &Drawable::OutlineColor);
    }

    /// Number of slots (names or set materials, whichever is more).
    int MaterialCount() const;
    /// The material of `slot`: an instance, a set one, the named library one, or the fallback
    /// for a missing slot or an unknown name. Never null.
    std::shared_ptr<Material> GetMaterial(int slot) const;
    /// Puts `material` (shared) into `slot`, growing the slots; nullptr empties the slot. The
    /// slot's name becomes the material's, and a material whose name the library lacks is added
    /// to it, so that clones find it by name.
    void SetMaterial(int slot, std::shared_ptr<Material> material);
    /// This renderer's own copy of the slot's material, made on first use (negative slots
    /// count as 0). Valid while the slot keeps it (until `SetMaterial` on that slot).
    Material& GetMaterialInstance(int slot);

    /// Each slot's material as drawn: name, colour, and whether it is this renderer's own copy.
    void DumpState(nlohmann::json& out) const override;

    /// World-space box around everything drawn, for the view-frustum test.
    virtual engine::Bounds Bounds() const = 0;
    /// Appends this frame's parts in world space.
    virtual void AppendParts(std::vector<DrawPart>& out) const = 0;

protected:
    /// Colour and transparency of `slot`, and the outline, into `part`.
    void PaintPart(DrawPart& part, int slot) const;

private:
    struct Slot {
        std::shared_ptr<Material> material;
        bool instance = false;
        bool resolved = false;  // looked up from `Materials` (or set)
    };
    mutable std::vector<Slot> slots_;
    Slot& SlotAt(int slot) const;
};

}  // namespace engine
