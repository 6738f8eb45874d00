// Texture swaps through a fade, immediate swaps, named properties, the alpha pulse, set-up errors.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/scene/SceneObject.h"
#include "engine/ui/UiMaterial.h"
#include "interface/TextureSwap.h"
#include "library/FrameworkErrors.h"
#include "library/Time.h"
#include "support/TestApp.h"

using engine::Color;
using testing_support::TestApp;

namespace {

// Gives a material an old grey look and a swap to a red one, so the texture and colour seen at any
// frame tell which half of the fade is running.
class TextureSwapTest : public ::testing::Test {
protected:
    TextureSwapTest() : app(testing_support::TestAppOptions{.clock = {.fixed_step_sec = 0.0625F}}) {
        CTime::GetInstance().Zeroize();
        engine::SceneObject* o = app.World().CreateObject("Sign");
        material = o->AddComponent<engine::UiMaterial>();
        material->MainTexture = "old";
        material->MainColor = Color(0.5F, 0.5F, 0.5F, 1);
        swap = o->AddComponent<CTextureSwap>();
        swap->m_Material = material;
        swap->SwapTexture = "new";
        swap->SwapColor = Color(1, 0, 0, 0.5F);
        app.RunFrames(1);
    }
    TestApp app;
    engine::UiMaterial* material = nullptr;
    CTextureSwap* swap = nullptr;
};

TEST_F(TextureSwapTest, FadesOutSwapsAndFadesInWithTheSwapColour) {
    swap->LerpSpeed = 2.0F;  // 4 per second: a quarter per 1/16 s frame, 0.25 s each half
    swap->SetTexture();
    const float fade_out[] = {0.75F, 0.5F, 0.25F, 0.0F};
    for (float a : fade_out) {
        // The first value is already 0.75 because SetTexture takes the first step within the call.
        // The old texture stays on through alpha 0.
        EXPECT_EQ(material->MainColor, Color(0.5F, 0.5F, 0.5F, a));
        EXPECT_EQ(material->MainTexture, "old");
        app.RunFrames(1);
    }
    const float fade_in[] = {0.25F, 0.5F, 0.75F, 1.0F};
    for (float a : fade_in) {
        // The swap happens on the frame after full transparency, and that same frame already shows
        // the new texture at a quarter alpha.
        EXPECT_EQ(material->MainTexture, "new");
        EXPECT_EQ(material->MainColor, Color(1, 0, 0, a));
        app.RunFrames(1);
    }
    EXPECT_EQ(app.Rt().Routines().Count(), 0U);
    // A fade ends fully opaque; the 0.5 alpha of SwapColor is not used.
    EXPECT_EQ(material->MainColor, Color(1, 0, 0, 1));
}

TEST_F(TextureSwapTest, WithoutASpeedSwapsAtOnceOnTheMainOrNamedProperties) {
    // LerpSpeed still has its default of -1, which means no fade. Here SwapColor is applied whole,
    // including its alpha of 0.5.
    swap->SetTexture();
    EXPECT_EQ(material->MainTexture, "new");
    EXPECT_EQ(material->MainColor, Color(1, 0, 0, 0.5F));

    swap->UseName = true;
    swap->TextureName = "_Detail";
    swap->ColorName = "_Tint";
    swap->SwapTexture = "dots";
    swap->SetTexture();
    EXPECT_EQ(material->GetTexture("_Detail"), "dots");
    EXPECT_EQ(material->GetColor("_Tint"), Color(1, 0, 0, 0.5F));
    // Named properties are written instead of the main ones, so the main texture keeps the value
    // from the first swap.
    EXPECT_EQ(material->MainTexture, "new");
}

TEST_F(TextureSwapTest, TheAlphaPulseSwingsBetweenMinAndMaxForever) {
    swap->LerpSpeed = std::numbers::pi_v<float>;  // one swing up and down every 2 s
    swap->Min = 0.2F;
    swap->Max = 0.6F;
    swap->StartSinAlpha();
    // The pulse starts in the middle of its range, (0.2 + 0.6) / 2 = 0.4, and sets it within the
    // call.
    EXPECT_NEAR(material->MainColor.w, 0.4F, 1e-6F);
    app.RunFrames(8);  // 0.5 s: the top
    EXPECT_NEAR(material->MainColor.w, 0.6F, 1e-5F);
    app.RunFrames(16);  // 1.5 s: the bottom
    EXPECT_NEAR(material->MainColor.w, 0.2F, 1e-5F);
    EXPECT_EQ(engine::Vec3(material->MainColor), engine::Vec3(0.5F));  // colour kept
    // 200 frames are 12.5 s, more than six swings, and the routine is still running because the
    // pulse has no end of its own.
    app.RunFrames(200);
    EXPECT_EQ(app.Rt().Routines().Count(), 1U);
}

TEST(TextureSwapSetupTest, AMissingMaterialIsASetupError) {
    TestApp app;
    auto* swap = app.World().CreateObject("Sign")->AddComponent<CTextureSwap>();
    // The missing material is reported when a swap is asked for, not when the component is added.
    EXPECT_THROW(swap->SetTexture(), CSetupError);
    EXPECT_THROW(swap->StartSinAlpha(), CSetupError);
    EXPECT_EQ(swap->LerpSpeed, -1.0F);
    EXPECT_EQ(swap->SwapColor, Color(1, 1, 1, 1));
}

}  // namespace
