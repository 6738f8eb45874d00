#include "engine/render/GlRenderer.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "engine/camera/Camera.h"
#include "engine/core/Log.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/Drawable.h"
#include "engine/render/GlParticlePass.h"
#include "engine/render/GlScenePass.h"
#include "engine/render/GlUiPass.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/UiPainter.h"

namespace engine {

namespace {

const Vec3 kDefaultLightDirection = glm::normalize(Vec3(0.3F, -0.85F, 0.45F));

Mat4 Projection(const Camera& camera, Vec2 size_px) {
    // The camera's own settings with the aspect of the target actually drawn.
    const float aspect = size_px.y > 0.0F ? size_px.x / size_px.y : 1.0F;
    if (camera.Orthographic) {
        const float h = camera.OrthographicSize;
        return glm::ortho(-h * aspect, h * aspect, -h, h, camera.NearClipPlane,
                          camera.FarClipPlane);
    }
    return glm::perspective(glm::radians(camera.FieldOfView), aspect, camera.NearClipPlane,
                            camera.FarClipPlane);
}

// Pixels on screen per metre at `depth` in front of the camera (the whole target's height
// over the view's height there).
float PixelsPerMetre(const Camera& camera, Vec2 size_px, float depth) {
    if (camera.Orthographic) {
        return size_px.y / (2.0F * std::max(camera.OrthographicSize, 1e-6F));
    }
    const float half_view = std::tan(glm::radians(camera.FieldOfView) * 0.5F);
    return size_px.y / (2.0F * half_view * std::max(depth, camera.NearClipPlane));
}

}  // namespace

struct GlRenderer::Gl {
    GlScenePass scene;
    GlParticlePass particles;
    GlUiPass ui;
    UiPainter painter;
    UiDrawList ui_list;
    std::vector<DrawPart> parts;
    std::vector<const ParticleSystem*> systems;
    bool warned_aspect = false;
};

GlRenderer::GlRenderer() : gl_(std::make_unique<Gl>()) {}

GlRenderer::~GlRenderer() = default;

namespace {

// A software GL driver (Mesa's llvmpipe) allocates its vertex and binning memory anew in every
// draw and frees it at the end of the frame; glibc then hands the top of the heap back to the
// system, and the next frame faults every page of it in again (about 4,000 faults and a
// quarter of a busy frame's time). Keeping 64 MiB of freed heap stops that; it costs nothing
// where the driver does not do this.
void KeepHeapTopForTheDriver() {
#if defined(__GLIBC__)
    constexpr int kKeepBytes = 64 * 1024 * 1024;
    mallopt(M_TRIM_THRESHOLD, kKeepBytes);
    mallopt(M_TOP_PAD, kKeepBytes);
#endif
}

}  // namespace

std::unique_ptr<GlRenderer> GlRenderer::Create(std::string& error) {
    error.clear();
    KeepHeapTopForTheDriver();
    std::unique_ptr<GlRenderer> r(new GlRenderer());
    if (!r->gl_->scene.Init(error) || !r->gl_->particles.Init(error) || !r->gl_->ui.Init(error)) {
        Log::Error(error);
        return nullptr;
    }
    return r;
}

void GlRenderer::Draw(World& world, Vec2 size_px) {
    stats_ = {};
    const auto width = static_cast<GLsizei>(std::lround(size_px.x));
    const auto height = static_cast<GLsizei>(std::lround(size_px.y));
    glViewport(0, 0, width, height);

    Color sky = RenderSettings{}.SkyColor;
    float low_detail_px = RenderSettings::kLowDetailBelowPx;
    if (const auto* settings = world.FindFirst<RenderSettings>();
        settings != nullptr && settings->IsActiveAndEnabled()) {
        sky = settings->SkyColor;
        low_detail_px = settings->LowDetailBelowPx;
    }
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClearColor(sky.x, sky.y, sky.z, 1.0F);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    const Camera* camera = Camera::Main();
    if (camera != nullptr && camera->IsActiveAndEnabled()) {
        const Vec2 screen = Camera::ScreenSize();
        if (!gl_->warned_aspect &&
            std::fabs(screen.x * size_px.y - screen.y * size_px.x) > 0.01F * screen.y * size_px.y) {
            gl_->warned_aspect = true;
            Log::Warning(
                "GlRenderer: drawing a target whose shape differs from the runtime's screen "
                "size; culling and screen points use the runtime's");
        }
        const Transform& eye = camera->GetTransform();
        SceneView view;
        view.view_projection = Projection(*camera, size_px) * camera->ViewMatrix();
        view.eye = eye.Position();
        view.forward = eye.Forward();
        view.light_direction = kDefaultLightDirection;
        view.light_color = Vec3(0.75F);
        view.ambient = Vec3(DirectionalLight{}.AmbientColor);
        if (const auto* light = world.FindFirst<DirectionalLight>();
            light != nullptr && light->IsActiveAndEnabled()) {
            view.light_direction = light->Direction();
            view.light_color = Vec3(light->LightColor) * light->Intensity;
            view.ambient = Vec3(light->AmbientColor);
        }

        gl_->parts.clear();
        for (const Drawable* d : world.FindAll<Drawable>()) {
            if (!d->IsActiveAndEnabled()) {
                continue;
            }
            // An outline reaches its width beyond the drawable.
            engine::Bounds bounds = d->Bounds();
            bounds.extents += Vec3(std::max(d->OutlineWidth, 0.0F));
            if (!camera->IsVisible(bounds)) {
                ++stats_.objects_culled;
                continue;
            }
            ++stats_.objects_drawn;
            const std::size_t first = gl_->parts.size();
            d->AppendParts(gl_->parts);
            // Small on screen, the facets of the full meshes fall within a pixel or two: the
            // coarse ones look the same there for far fewer vertices.
            const float depth = glm::dot(bounds.center - view.eye, view.forward);
            const float size = 2.0F *
                               std::max({bounds.extents.x, bounds.extents.y, bounds.extents.z}) *
                               PixelsPerMetre(*camera, size_px, depth);
            if (size < low_detail_px) {
                ++stats_.objects_low_detail;
                for (std::size_t i = first; i < gl_->parts.size(); ++i) {
                    gl_->parts[i].mesh = &MeshLibrary::LowDetail(*gl_->parts[i].mesh);
                }
            }
        }
        gl_->scene.Draw(gl_->parts, view, stats_);

        gl_->systems.clear();
        for (const ParticleSystem* s : world.FindAll<ParticleSystem>()) {
            if (s->IsActiveAndEnabled() && !s->Particles().empty()) {
                gl_->systems.push_back(s);
            }
        }
        if (!gl_->systems.empty()) {
            gl_->particles.Draw(gl_->systems, view.view_projection, view.eye, eye.Right(), eye.Up(),
                                view.forward, stats_);
        }
    }

    gl_->painter.Build(world, size_px, gl_->ui_list);
    gl_->ui.Draw(gl_->ui_list, size_px, stats_);
}

void GlRenderer::DrawUi(const UiDrawList& list, Vec2 size_px) {
    stats_ = {};
    glViewport(0, 0, static_cast<GLsizei>(std::lround(size_px.x)),
               static_cast<GLsizei>(std::lround(size_px.y)));
    gl_->ui.Draw(list, size_px, stats_);
}

}  // namespace engine
