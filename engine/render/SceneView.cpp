/*
 * Flattens the scene into plain draw lists for one frame, as the main camera sees it. Build copies
 * the camera's values first, then the helpers add light, meshes, lines and labels to the same
 * view. Lines and labels are projected to pixels here, while meshes keep their world matrix. With
 * no main camera the view comes back with its defaults and empty lists.
 */
#include "engine/render/SceneView.h"

#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/WorldLabel.h"
#include "engine/scene/Engine.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

void AddLight(Engine& engine, SceneView& view)
{
    const DirectionalLight* light = engine.FindObjectOfType<DirectionalLight>();
    if (light == nullptr) {
        // From above, behind the viewer's left shoulder: the usual studio key light.
        view.lightDirection = glm::normalize(glm::vec3(0.35f, -1.0f, 0.55f));
        view.lightColor = glm::vec3(0.8f);
        view.ambientColor = glm::vec3(0.45f);
        return;
    }
    const glm::vec3 forward = light->GetTransform().Forward();
    // Normalizing a zero vector would give NaN, so a light without a usable direction shines
    // straight down.
    view.lightDirection = glm::dot(forward, forward) > 0.0f ? glm::normalize(forward) : glm::vec3(0, -1, 0);
    view.lightColor = light->color * light->intensity;
    view.ambientColor = light->ambientColor;
}

void AddMeshes(Engine& engine, SceneView& view)
{
    for (MeshRenderer* renderer : engine.FindObjectsOfType<MeshRenderer>()) {
        // GetMaterial requires at least one material, so an empty list has to be skipped first.
        if (!renderer->visible || renderer->materials.empty()) {
            continue;
        }
        // The surface slot draws the shape; every see-through slot lies over it once more (a primitive has one
        // surface) as a tint or highlight. Other opaque slots would only be covered by the surface.
        MeshDraw draw;
        draw.mesh = renderer->mesh;
        draw.model = renderer->GetTransform().LocalToWorldMatrix();
        // Column 3 of the matrix holds the translation, which is the object's origin in the world.
        draw.distance = glm::distance(glm::vec3(draw.model[3]), view.cameraPosition);
        const Material& surface = renderer->GetMaterial();
        for (const Material& material : renderer->materials) {
            // Slots are compared by address, so a slot with the same values as the surface still
            // counts as another. An opaque surface with one opaque and one see-through extra gives
            // two draws.
            if (&material != &surface && !material.IsTransparent()) {
                continue;
            }
            draw.color = material.color;
            draw.emissive = material.emissive;
            draw.renderQueue = material.renderQueue;
            (material.IsTransparent() ? view.transparent : view.opaque).push_back(draw);
        }
    }
    // Stable sorts: equal keys keep hierarchy order, so a frame draws the same way every time.
    std::stable_sort(view.opaque.begin(), view.opaque.end(), [](const MeshDraw& a, const MeshDraw& b) {
        return a.renderQueue != b.renderQueue ? a.renderQueue < b.renderQueue : a.distance < b.distance;
    });
    std::stable_sort(view.transparent.begin(), view.transparent.end(), [](const MeshDraw& a, const MeshDraw& b) {
        // The queue outranks distance: of two shapes in queue 3000 at 4 and 9 units, the one at 9
        // draws first, and a shape in queue 3100 follows both.
        return a.renderQueue != b.renderQueue ? a.renderQueue < b.renderQueue : a.distance > b.distance;
    });
}

/// Pixels per world unit at `depth` in front of the camera.
float PixelsPerUnit(const Camera& camera, float depth)
{
    // At a given depth the view is 2 * depth * tanHalf units tall. With 60 degrees, 1080 pixels
    // and depth 10 that is about 11.55 units, so 93.5 pixels per unit.
    const float tanHalf = std::tan(glm::radians(camera.fieldOfView) * 0.5f);
    return camera.ScreenSize().y / (2.0f * depth * tanHalf);
}

void AddLines(Engine& engine, const Camera& camera, SceneView& view)
{
    for (LineRenderer* line : engine.FindObjectsOfType<LineRenderer>()) {
        LineDraw draw;
        draw.color = line->color;
        float depthSum = 0.0f;
        int inFront = 0;
        // Ends the current run of visible points. Depths 5 and 7, then a point not past the near
        // plane, then 9 give one line sized for the mean depth 6; the lone last point is dropped.
        auto flush = [&] {
            if (draw.points.size() >= 2) {
                draw.pixelWidth = std::max(1.0f, line->width * PixelsPerUnit(camera, depthSum / inFront));
                view.lines.push_back(draw);
            }
            draw.points.clear();
            depthSum = 0.0f;
            inFront = 0;
        };
        for (const glm::vec3& point : line->WorldPositions()) {
            const glm::vec3 screen = camera.WorldToScreenPoint(point);
            if (screen.z <= camera.nearClipPlane) {
                flush();
                continue;
            }
            draw.points.emplace_back(screen.x, screen.y);
            depthSum += screen.z;
            ++inFront;
        }
        // A run that reaches the last point has no clipped point after it to end it.
        flush();
    }
}

void AddLabels(Engine& engine, const Camera& camera, SceneView& view)
{
    for (WorldLabel* label : engine.FindObjectsOfType<WorldLabel>()) {
        if (label->text.empty()) {
            continue;
        }
        const glm::vec3 screen = camera.WorldToScreenPoint(label->WorldPosition());
        if (screen.z <= camera.nearClipPlane || screen.z >= camera.farClipPlane) {
            continue;
        }
        view.labels.push_back(
            {label->text, {screen.x, screen.y}, label->size * PixelsPerUnit(camera, screen.z), label->color, screen.z});
    }
    std::stable_sort(view.labels.begin(), view.labels.end(),
                     [](const LabelDraw& a, const LabelDraw& b) { return a.distance > b.distance; });
}

}  // namespace

SceneView SceneView::Build(Engine& engine)
{
    SceneView view;
    const Camera* camera = Camera::Main(engine);
    if (camera == nullptr) {
        return view;
    }
    view.hasCamera = true;
    view.view = camera->ViewMatrix();
    view.projection = camera->ProjectionMatrix();
    // Has to be set before AddMeshes, which measures its sorting distances from here.
    view.cameraPosition = camera->GetTransform().Position();
    view.clearColor = camera->backgroundColor;
    AddLight(engine, view);
    AddMeshes(engine, view);
    AddLines(engine, *camera, view);
    AddLabels(engine, *camera, view);
    return view;
}

}  // namespace eng
