/*
 * Checks the list of things to draw that is gathered from a scene for one frame, and the primitive
 * meshes those draws refer to. Scene tests create renderers, labels or lines in front of the main
 * camera, call SceneView::Build and examine the sorted result; no frame has to run first. The mesh
 * tests need no scene: they walk the triangles of each primitive and check their winding.
 */
#include "engine/render/SceneView.h"

#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshData.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/WorldLabel.h"
#include "tests/support/SceneFixture.h"

#include <gtest/gtest.h>

namespace eng::test {

namespace {

class SceneViewTest : public SceneFixture {
protected:
    SceneViewTest()
    {
        engine.GetInput().SetScreenSize({800, 600});
        GameObject& main = Create("Main Camera");
        main.SetTag(Camera::kMainCameraTag);
        camera = &main.AddComponent<Camera>();
    }

    // The camera stays at the origin looking along +Z and shapes are placed on that axis, so z is
    // also the distance the view reports.
    MeshRenderer& Shape(const std::string& name, float z, glm::vec4 color, int queue = Material::kGeometryQueue)
    {
        GameObject& object = Create(name);
        object.GetTransform().SetPosition({0, 0, z});
        auto& renderer = object.AddComponent<MeshRenderer>();
        renderer.GetMaterial().color = color;
        renderer.GetMaterial().renderQueue = queue;
        return renderer;
    }

    // Reduces draws to their distances, which are different for each shape in a test and so
    // identify it.
    static std::vector<float> Distances(const std::vector<MeshDraw>& draws)
    {
        std::vector<float> out;
        for (const MeshDraw& d : draws) {
            out.push_back(d.distance);
        }
        return out;
    }

    Camera* camera = nullptr;
};

}  // namespace

TEST_F(SceneViewTest, DrawsOpaqueShapesNearToFarAndBlendedOnesFarToNear)
{
    // Created in mixed order, so that a list left in creation order would fail.
    Shape("Glass near", 5, {1, 1, 1, 0.5f});
    Shape("Wall far", 30, {1, 1, 1, 1});
    Shape("Faded far", 40, {1, 1, 1, 1}, Material::kTransparentQueue);  // the fader's queue, alpha still 1
    Shape("Wall near", 10, {1, 1, 1, 1});
    Shape("Glass mid", 20, {1, 1, 1, 0.2f});

    const SceneView view = SceneView::Build(engine);
    ASSERT_TRUE(view.hasCamera);
    EXPECT_EQ(Distances(view.opaque), (std::vector<float>{10, 30}));
    // By queue first: the see-through shapes of the geometry queue, then the transparent queue.
    EXPECT_EQ(Distances(view.transparent), (std::vector<float>{20, 5, 40}));
}

TEST_F(SceneViewTest, DrawsEveryMaterialSlotOfAShapeOverTheSameSurface)
{
    MeshRenderer& renderer = Shape("Ride", 10.0f, {0.8f, 0.2f, 0.2f, 1.0f});
    Material highlight;
    highlight.color = {1.0f, 1.0f, 0.0f, 0.4f};
    Material trim;
    trim.color = {0.1f, 0.1f, 0.1f, 1.0f};
    trim.emissive = true;
    // The slots are now 0 red and opaque, 1 yellow and see-through, 2 dark and opaque. Slot 0 is
    // the surface until the swap below.
    renderer.materials.push_back(highlight);
    renderer.materials.push_back(trim);
    const SceneView view = SceneView::Build(engine);
    ASSERT_EQ(view.opaque.size(), 1u) << "one surface: the opaque trim is kept for a swap, not drawn under it";
    EXPECT_EQ(view.opaque[0].color, glm::vec4(0.8f, 0.2f, 0.2f, 1.0f));
    ASSERT_EQ(view.transparent.size(), 1u);
    EXPECT_EQ(view.transparent[0].color, highlight.color) << "a see-through slot is blended over the shape";
    // The same matrix puts both draws on exactly the same surface.
    EXPECT_EQ(view.transparent[0].model, view.opaque[0].model);

    renderer.surfaceSlot = 2;  // the trim becomes the surface, as a lamp's bulb is
    const SceneView swapped = SceneView::Build(engine);
    ASSERT_EQ(swapped.opaque.size(), 1u);
    EXPECT_EQ(swapped.opaque[0].color, glm::vec4(0.1f, 0.1f, 0.1f, 1.0f));
    EXPECT_TRUE(swapped.opaque[0].emissive);
    // The highlight is still blended on top, while the red of slot 0 is no longer the surface and
    // is not drawn.
    EXPECT_EQ(swapped.transparent.size(), 1u);
}

TEST_F(SceneViewTest, LeavesOutHiddenAndSwitchedOffRenderersAndDrawsNothingWithoutACamera)
{
    Shape("Shown", 5, {1, 1, 1, 1});
    // Three different ways to be left out: the renderer's own flag, a disabled component and an
    // inactive object.
    Shape("Hidden", 6, {1, 1, 1, 1}).visible = false;
    Shape("Disabled", 7, {1, 1, 1, 1}).SetEnabled(false);
    Shape("Inactive", 8, {1, 1, 1, 1}).GetGameObject().SetActive(false);
    EXPECT_EQ(Distances(SceneView::Build(engine).opaque), (std::vector<float>{5}));

    // The first shape is still visible, so the empty list can only come from the missing camera.
    camera->GetGameObject().SetActive(false);
    const SceneView view = SceneView::Build(engine);
    EXPECT_FALSE(view.hasCamera);
    EXPECT_TRUE(view.opaque.empty());
}

TEST_F(SceneViewTest, PlacesWorldLabelsOnTheScreenAtASizeThatShrinksWithDistance)
{
    // At 90 degrees the view is twice as high as the distance ahead: 20 units at 10, 40 units at
    // 20. On 600 pixels a label of size 2 is then 60 or 30 pixels high.
    camera->fieldOfView = 90.0f;
    GameObject& near = Create("Near");
    near.GetTransform().SetPosition({0, 0, 10});
    near.AddComponent<WorldLabel>().text = "$25";
    near.GetComponent<WorldLabel>()->size = 2.0f;
    GameObject& far = Create("Far");
    far.GetTransform().SetPosition({0, 0, 20});
    far.AddComponent<WorldLabel>().text = "$100";
    far.GetComponent<WorldLabel>()->size = 2.0f;
    GameObject& behind = Create("Behind");
    behind.GetTransform().SetPosition({0, 0, -20});
    behind.AddComponent<WorldLabel>().text = "unseen";

    const SceneView view = SceneView::Build(engine);
    // The label behind the camera is dropped, not mirrored onto the screen.
    ASSERT_EQ(view.labels.size(), 2u);
    EXPECT_EQ(view.labels[0].text, "$100");  // far first, so near ones draw over it
    EXPECT_EQ(view.labels[0].screen, glm::vec2(400, 300));
    EXPECT_NEAR(view.labels[1].pixelHeight, 60.0f, 1e-3f);  // 2 units of the 20 the screen spans at 10 ahead
    EXPECT_NEAR(view.labels[0].pixelHeight, 30.0f, 1e-3f);
}

TEST_F(SceneViewTest, CutsALineWhereItPassesBehindTheCamera)
{
    GameObject& object = Create("Path");
    auto& line = object.AddComponent<LineRenderer>();
    // The third point is behind the camera. The two before it and the three after it become
    // separate lines, so no segment is drawn through the camera.
    line.positions = {{0, 0, 10}, {1, 0, 10}, {0, 0, -5}, {0, 1, 10}, {1, 1, 10}, {2, 1, 10}};
    const SceneView view = SceneView::Build(engine);
    ASSERT_EQ(view.lines.size(), 2u);
    EXPECT_EQ(view.lines[0].points.size(), 2u);
    EXPECT_EQ(view.lines[1].points.size(), 3u);
}

// Runs the same test once for each primitive listed at the end.
class MeshDataTest : public ::testing::TestWithParam<PrimitiveMesh> {};

TEST_P(MeshDataTest, EveryTriangleWindsTheSameWayAroundItsOutwardNormal)
{
    const MeshData mesh = MeshData::Build(GetParam());
    ASSERT_FALSE(mesh.indices.empty());
    // Indices come in threes; a remainder would make the loop below read past the end.
    ASSERT_EQ(mesh.indices.size() % 3, 0u);
    for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
        // at() throws on an index outside the vertices, so a bad index fails the test instead of
        // reading stray memory.
        const auto& a = mesh.vertices.at(mesh.indices[i]);
        const auto& b = mesh.vertices.at(mesh.indices[i + 1]);
        const auto& c = mesh.vertices.at(mesh.indices[i + 2]);
        // The cross product points to the side from which a, b, c run counter-clockwise; its
        // length is twice the area of the triangle.
        const glm::vec3 face = glm::cross(b.position - a.position, c.position - a.position);
        // A triangle without area has no usable direction, so its sign would be noise.
        if (glm::length(face) < 1e-7f) {
            continue;  // the sliver at a pole
        }
        // Only the sign of the dot products matters, so the sum need not be normalized.
        const glm::vec3 normal = a.normal + b.normal + c.normal;
        ASSERT_GT(glm::dot(face, normal), 0.0f) << "triangle " << i / 3;
        // Outward: the normal points away from the shape's centre line.
        const glm::vec3 centre = (a.position + b.position + c.position) / 3.0f;
        // Zero has to pass, with a little room for rounding: a flat shape through the origin has
        // its centres at right angles to its normal.
        ASSERT_GE(glm::dot(normal, centre), -1e-4f) << "triangle " << i / 3;
    }
}

// A new primitive has to be added here to be covered.
INSTANTIATE_TEST_SUITE_P(AllShapes, MeshDataTest,
                         ::testing::Values(PrimitiveMesh::Box, PrimitiveMesh::Cylinder, PrimitiveMesh::Sphere,
                                           PrimitiveMesh::Capsule, PrimitiveMesh::Plane, PrimitiveMesh::Cone));

}  // namespace eng::test
