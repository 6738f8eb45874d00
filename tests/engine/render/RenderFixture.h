#pragma once
// Offscreen drawing for render tests: a headless app whose screen size matches an EGL
// surfaceless target, a GL renderer on it, and a camera looking along +z from the origin; the
// game's content (the figure and its meshes) is registered. Tests skip (with the reason) only
// when this machine can make no EGL display.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/camera/Camera.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/Image.h"
#include "engine/render/OffscreenContext.h"
#include "engine/scene/SceneObject.h"
#include "gameplay/CheerleaderContent.h"
#include "support/TestApp.h"

namespace testing_support {

class RenderFixture : public ::testing::Test {
protected:
    static constexpr int kWidth = 96;
    static constexpr int kHeight = 128;

    void SetUp() override {
        gameplay::RegisterCheerleaderContent();
        std::string error;
        context_ = engine::OffscreenContext::Create(kWidth, kHeight, error);
        if (context_ == nullptr) {
            GTEST_SKIP() << "no offscreen GL ES context on this machine: " << error;
        }
        renderer_ = engine::GlRenderer::Create(error);
        ASSERT_NE(renderer_, nullptr) << error;
        app_ = std::make_unique<TestApp>();
        app_->Rt().SetScreenSize(engine::Vec2(kWidth, kHeight));
        engine::SceneObject* cam = app_->World().CreateObject("Camera");
        camera_ = cam->AddComponent<engine::Camera>();
    }

    void TearDown() override {
        renderer_.reset();  // its GL objects go before the context
        context_.reset();
        app_.reset();
    }

    /// Draws the world once and reads the picture back.
    engine::Image Render() {
        context_->Bind();
        renderer_->Draw(app_->World(), engine::Vec2(kWidth, kHeight));
        return context_->ReadPixels();
    }

    /// One runtime lives at a time: a test that needs fresh ones resets this first.
    std::unique_ptr<TestApp> app_;
    std::unique_ptr<engine::OffscreenContext> context_;
    std::unique_ptr<engine::GlRenderer> renderer_;
    engine::Camera* camera_ = nullptr;
};

}  // namespace testing_support
