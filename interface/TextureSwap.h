#pragma once
// Swaps a material's texture through a fade, and pulses a material's alpha.
//
// Texture and colour go to the material's named properties `TextureName` and `ColorName` when
// `UseName` is set, else to its main texture and main colour. A missing `m_Material` raises
// `CSetupError`; a material destroyed while a routine runs ends that routine quietly. A new
// routine does not stop a running one.

#include <string>

#include "engine/core/Math.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/UiMaterial.h"

class CTextureSwap : public engine::Component {
    SCENE_COMPONENT(CTextureSwap)
public:
    /// The material changed.
    engine::Ref<engine::UiMaterial> m_Material;
    /// Address the texture and colour by property name instead of the main ones.
    bool UseName = false;
    /// The texture property set when `UseName`.
    std::string TextureName;
    /// The colour property faded and set when `UseName`.
    std::string ColorName;
    /// Asset name of the texture swapped in.
    std::string SwapTexture;
    /// The colour that comes with the swapped texture.
    engine::Color SwapColor{1.0F, 1.0F, 1.0F, 1.0F};
    /// Fade speed: each half of the swap takes 1 / (2 × `LerpSpeed`) s; 0 or less swaps at
    /// once. For `StartSinAlpha`, the pulse's angular speed in radians per second.
    float LerpSpeed = -1.0F;
    /// Lowest alpha of the pulse.
    float Min = 0.0F;
    /// Highest alpha of the pulse.
    float Max = 1.0F;

    static void Bind(auto& b) {
        b.Field("m_Material", &CTextureSwap::m_Material)
            .Field("UseName", &CTextureSwap::UseName)
            .Field("TextureName", &CTextureSwap::TextureName)
            .Field("ColorName", &CTextureSwap::ColorName)
            .Field("SwapTexture", &CTextureSwap::SwapTexture)
            .Field("SwapColor", &CTextureSwap::SwapColor)
            .Field("LerpSpeed", &CTextureSwap::LerpSpeed)
            .Field("Min", &CTextureSwap::Min)
            .Field("Max", &CTextureSwap::Max);
    }

    /// With `LerpSpeed` > 0: fades the current colour's alpha from 1 to 0, puts `SwapTexture`
    /// on, and fades in `SwapColor`'s red, green and blue with alpha from 0 to 1. Otherwise puts
    /// `SwapTexture` and `SwapColor` on at once.
    void SetTexture();
    /// Starts a pulse that never ends: alpha = Min + (Max − Min) × (sin(s × LerpSpeed) + 1) / 2,
    /// s the game seconds since the start, red, green and blue kept from the start.
    void StartSinAlpha();

private:
    engine::Routine CrSwap();
    engine::Routine CrSinAlpha();
    engine::UiMaterial& RequireMaterial() const;
    engine::Color GetColor(const engine::UiMaterial& m) const;
    void PutColor(engine::UiMaterial& m, const engine::Color& c) const;
    void PutTexture(engine::UiMaterial& m) const;
};
