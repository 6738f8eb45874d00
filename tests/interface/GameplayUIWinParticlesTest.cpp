// Win particles (one instance per win, parked by the menus, destroyed for good when gameplay
// starts again, following the camera for 3 s or placed once) and the fail emoji.

#include <gtest/gtest.h>

#include "engine/camera/Camera.h"
#include "engine/fx/ParticleBurst.h"
#include "interface/GameplayUITestSupport.h"
#include "library/FrameworkErrors.h"

namespace {

using engine::Vec3;
using gameplay_ui_test::GameplayUIFixture;

class GameplayUIWinParticlesTest : public GameplayUIFixture {
protected:
    engine::Transform& CamTransform() const { return engine::Camera::Main()->GetTransform(); }
};

TEST_F(GameplayUIWinParticlesTest, ASecondWinKeepsTheOneInstanceUntilGameplayDestroysIt) {
    ui->ShowWinUIs();
    engine::SceneObject* first = ui->GetParticlesWinInstance();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->ActiveSelf());
    EXPECT_TRUE(first->GetComponent<engine::ParticleBurst>()->IsPlaying());
    ui->ShowWinUIs();
    EXPECT_EQ(ui->GetParticlesWinInstance(), first);

    // A menu parks it and keeps referring to it: no new particles for a win in between.
    ui->EnterMainMenu();
    EXPECT_FALSE(first->ActiveSelf());
    EXPECT_FALSE(first->GetComponent<engine::ParticleBurst>()->IsPlaying());
    EXPECT_EQ(ui->GetParticlesWinInstance(), first);
    ui->ShowWinUIs();
    EXPECT_EQ(ui->GetParticlesWinInstance(), first);
    EXPECT_FALSE(first->ActiveSelf());

    // Gameplay destroys it for good, in the same frame as the next win.
    ui->ShowGamePlayUIs();
    EXPECT_EQ(ui->GetParticlesWinInstance(), nullptr);
    ui->ShowWinUIs();
    engine::SceneObject* second = ui->GetParticlesWinInstance();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    app.RunFrames(1);
    EXPECT_EQ(ui->GetParticlesWinInstance(), second);
}

TEST_F(GameplayUIWinParticlesTest, ParticlesTiedToTheCameraFollowItForThreeSeconds) {
    ui->ShowWinUIs();
    engine::SceneObject* particles = ui->GetParticlesWinInstance();
    EXPECT_EQ(particles->GetTransform().Position(), Vec3(0.0F, 0.0F, -8.5F));
    CamTransform().SetPosition(Vec3(5.0F, 0.0F, -10.0F));
    app.RunFrames(1);
    EXPECT_EQ(particles->GetTransform().Position(), Vec3(5.0F, 0.0F, -8.5F));
    app.RunFrames(155);  // past 3 s
    CamTransform().SetPosition(Vec3(9.0F, 0.0F, -10.0F));
    app.RunFrames(2);
    EXPECT_EQ(particles->GetTransform().Position(), Vec3(5.0F, 0.0F, -8.5F));
}

TEST_F(GameplayUIWinParticlesTest, ParticlesNotTiedToTheCameraAppearWhereTheyWereAskedFor) {
    ui->WinParticlesRelToCam = false;
    ui->SetWinParticlesPosition(Vec3(4.0F, 5.0F, 6.0F));
    ui->ShowWinUIs();
    EXPECT_EQ(ui->GetParticlesWinInstance()->GetTransform().Position(), Vec3(4.0F, 5.0F, 6.0F));
    EXPECT_TRUE(Active("PanelGameEndWithSuccess"));

    ui->ShowGamePlayUIs();
    ui->ParticlesWin.Reset();
    EXPECT_THROW(ui->InitWinParticles(false), CSetupError);
}

TEST_F(GameplayUIWinParticlesTest, TheFailEmojiSitsInFrontOfTheCameraMovesWithItAndLeaves) {
    ui->FailEmojiUDistMeter = 0.5F;
    ui->ShowFailUIs();
    engine::SceneObject* cam = &engine::Camera::Main()->Object();
    ASSERT_EQ(cam->ChildCount(), 1U);
    engine::SceneObject* emoji = cam->Child(0);
    EXPECT_EQ(emoji->Name(), "FailEmoji");
    EXPECT_TRUE(emoji->ActiveInHierarchy());
    EXPECT_EQ(emoji->GetTransform().Position(), Vec3(0.0F, 0.5F, -8.0F));
    EXPECT_EQ(emoji->GetTransform().LocalScale(), Vec3(0.75F));
    CamTransform().SetPosition(Vec3(3.0F, 0.0F, -10.0F));
    EXPECT_EQ(emoji->GetTransform().Position(), Vec3(3.0F, 0.5F, -8.0F));
    app.RunFrames(50 * 29);
    EXPECT_TRUE(emoji->ActiveSelf());
    app.RunFrames(60);
    EXPECT_FALSE(emoji->ActiveSelf());  // disposed of after 30 s

    // Without an effect manager the fail panel still shows.
    CEffectManagerBase::EffectManagerBaseInstance->Destroy();
    app.RunFrames(1);
    Find("PanelGameEndWithFail")->SetActive(false);
    ui->ShowFailUIs();
    EXPECT_TRUE(Active("PanelGameEndWithFail"));
    EXPECT_EQ(cam->ChildCount(), 1U);
}

}  // namespace
