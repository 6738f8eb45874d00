/*
 * Writes a texture and a colour to a UI material, at once or through a fade stepped each frame,
 * and pulses its alpha. The public calls check the material before they start a routine, and the
 * routines look it up again after each wait. Both reach it through the same small accessors, so
 * neither needs to know which properties are in use.
 */
#include "interface/TextureSwap.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/SceneObject.h"
#include "library/FrameworkErrors.h"
#include "library/Time.h"

engine::UiMaterial& CTextureSwap::RequireMaterial() const {
    engine::UiMaterial* m = m_Material.Get();
    if (m == nullptr) {
        throw CSetupError("CTextureSwap on '" + Object().Path() + "': m_Material is not set");
    }
    return *m;
}

engine::Color CTextureSwap::GetColor(const engine::UiMaterial& m) const {
    return UseName ? m.GetColor(ColorName) : m.MainColor;
}

void CTextureSwap::PutColor(engine::UiMaterial& m, const engine::Color& c) const {
    if (UseName) {
        m.SetColor(ColorName, c);
    } else {
        m.MainColor = c;
    }
}

void CTextureSwap::PutTexture(engine::UiMaterial& m) const {
    if (UseName) {
        m.SetTexture(TextureName, SwapTexture);
    } else {
        m.MainTexture = SwapTexture;
    }
}

void CTextureSwap::SetTexture() {
    engine::UiMaterial& m = RequireMaterial();
    if (LerpSpeed > 0.0F) {
        StartRoutine(CrSwap());
        return;
    }
    PutTexture(m);
    PutColor(m, SwapColor);
}

void CTextureSwap::StartSinAlpha() {
    // Called for its check alone: a missing material throws here, to the caller, before the
    // routine reads its colour unchecked.
    RequireMaterial();
    StartRoutine(CrSinAlpha());
}

engine::Routine CTextureSwap::CrSwap() {
    engine::Color c = GetColor(*m_Material.Get());
    float t = 0.0F;
    // Fade out, then (in the frame that finds it done) swap and fade in.
    for (int half = 0; half < 2; ++half) {
        for (;;) {
            engine::UiMaterial* m = m_Material.Get();
            if (m == nullptr) {
                co_return;
            }
            // Tested before the step, so the fully faded colour stays for one frame before the
            // swap.
            if (t >= 1.0F) {
                break;
            }
            // At `LerpSpeed` 2 a 0.05 s frame adds 0.2, so each half lasts about 0.25 s.
            t = std::min(t + CTime::GetInstance().GetDeltaTime() * LerpSpeed * 2.0F, 1.0F);
            PutColor(*m, engine::Color(c.x, c.y, c.z, half == 0 ? 1.0F - t : t));
            co_await engine::NextFrame();
        }
        if (half == 0) {
            PutTexture(*m_Material.Get());
            t = 0.0F;
            c = SwapColor;
        }
    }
}

engine::Routine CTextureSwap::CrSinAlpha() {
    const float t0 = CTime::GetInstance().GetTime();
    const engine::Color c = GetColor(*m_Material.Get());
    for (;;) {
        engine::UiMaterial* m = m_Material.Get();
        if (m == nullptr) {
            co_return;
        }
        const float now = CTime::GetInstance().GetTime();
        // The sine's -1..1 becomes 0..1, then Min..Max. It starts at 0, so a pulse from 0.2 to 0.8
        // begins at 0.5.
        const float alpha = Min + (Max - Min) * (std::sin((now - t0) * LerpSpeed) + 1.0F) * 0.5F;
        PutColor(*m, engine::Color(c.x, c.y, c.z, alpha));
        co_await engine::NextFrame();
    }
}
