/*
 * Checks how authored JSON becomes a mesh renderer's shape and materials, and how materials answer
 * questions about keywords and transparency. The fixture registers the render components, and its
 * Read helper finds the reader by type name and runs it on a live component. Problems in the data
 * are collected in the diagnostics shared by all reads of a test, so the tests look at both the
 * result and the error count.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/data/ComponentRegistry.h"
#include "engine/render/RenderComponents.h"
#include "tests/support/SceneFixture.h"

#include <gtest/gtest.h>

namespace eng::test {

namespace {

class MeshRendererTest : public SceneFixture {
protected:
    // Has to come before any Read, because the lookup by name finds only registered types.
    MeshRendererTest() { RegisterRenderComponents(registry); }

    bool Read(MeshRenderer& renderer, const nlohmann::json& json)
    {
        // The names passed here are the file and object that a diagnostic refers to.
        data::ReadContext context("Game.json", "Ground", diagnostics);
        return registry.Find("eng::MeshRenderer")->read(renderer, json, context);
    }

    data::ComponentRegistry registry;
    data::Diagnostics diagnostics;
};

}  // namespace

TEST_F(MeshRendererTest, ReadsTheShortFormsIntoTheFirstMaterial)
{
    auto& renderer = Create("Ground").AddComponent<MeshRenderer>();
    // Colour and emission stand beside the mesh, not in a material list, and still end up in slot
    // 0.
    ASSERT_TRUE(Read(renderer, {{"mesh", "Plane"}, {"color", {0.3, 0.6, 0.2, 1.0}}, {"emissive", true}}));
    EXPECT_TRUE(diagnostics.Empty());
    EXPECT_EQ(renderer.mesh, PrimitiveMesh::Plane);
    ASSERT_EQ(renderer.materials.size(), 1u);
    EXPECT_EQ(renderer.GetMaterial().color, glm::vec4(0.3f, 0.6f, 0.2f, 1.0f));
    EXPECT_TRUE(renderer.GetMaterial().emissive);
}

TEST_F(MeshRendererTest, KeepsEverySlotOfAuthoredMaterialsAndASlotWhenTheyAreEmpty)
{
    auto& lamp = Create("Lamp").AddComponent<MeshRenderer>();
    // Slot 0 is given white in the list and grey by the short form, so the result shows which of
    // the two is applied last.
    ASSERT_TRUE(Read(lamp, {{"materials",
                             {{{"name", "Body"}, {"color", {1, 1, 1, 1}}},
                              {{"name", "Lamp"}, {"color", {0, 1, 0, 1}}, {"keywords", {"_EMISSION"}}}}},
                            {"color", {0.5, 0.5, 0.5, 1}}}));
    ASSERT_EQ(lamp.materials.size(), 2u);
    EXPECT_EQ(lamp.materials[0].color, glm::vec4(0.5f, 0.5f, 0.5f, 1.0f));  // the short form wins for slot 0
    EXPECT_TRUE(lamp.materials[1].IsKeywordEnabled("_EMISSION"));

    auto& bare = Create("Bare").AddComponent<MeshRenderer>();
    // array() is spelled out because empty braces would not make an empty array. One slot must
    // remain, or the short colour would have nowhere to go.
    ASSERT_TRUE(Read(bare, {{"materials", nlohmann::json::array()}, {"color", {1, 0, 0, 1}}}));
    ASSERT_EQ(bare.materials.size(), 1u);
    EXPECT_EQ(bare.GetMaterial().color, glm::vec4(1, 0, 0, 1));
}

TEST_F(MeshRendererTest, TheShapeShowsItsSurfaceSlotAndTheFirstWhenThatSlotIsMissing)
{
    auto& lamp = Create("Lamp").AddComponent<MeshRenderer>();
    ASSERT_TRUE(Read(lamp, {{"surfaceSlot", 1}, {"materials", {{{"name", "Housing"}}, {{"name", "Bulb"}}}}}));
    EXPECT_EQ(lamp.GetMaterial().name, "Bulb");
    lamp.materials[1].name = "Bulb Off";  // a swap by index shows at once
    EXPECT_EQ(lamp.GetMaterial().name, "Bulb Off");
    // Only slots 0 and 1 exist, so both 5 and -1 are out of range and show slot 0.
    lamp.surfaceSlot = 5;
    EXPECT_EQ(lamp.GetMaterial().name, "Housing");
    lamp.surfaceSlot = -1;
    EXPECT_EQ(lamp.GetMaterial().name, "Housing");
}

TEST_F(MeshRendererTest, AnUnknownShapeIsAnErrorAndKeepsTheBox)
{
    auto& renderer = Create("Odd").AddComponent<MeshRenderer>();
    // An unknown name does not fail the read as a whole: it returns true, and the mesh keeps its
    // default.
    ASSERT_TRUE(Read(renderer, {{"mesh", "Torus"}}));
    EXPECT_EQ(renderer.mesh, PrimitiveMesh::Box);
    EXPECT_EQ(diagnostics.ErrorCount(), 1);
}

TEST(MaterialTest, KeywordsAreASetAndTransparencyComesFromTheQueueOrTheAlpha)
{
    Material material;
    material.EnableKeyword("_RIM");
    material.EnableKeyword("_RIM");
    EXPECT_EQ(material.keywords.size(), 1u);
    material.SetKeyword("_RIM", false);
    EXPECT_FALSE(material.IsKeywordEnabled("_RIM"));

    EXPECT_FALSE(material.IsTransparent());
    // Tests the queue alone, with the alpha untouched. Afterwards the queue is set back, so that
    // the low alpha is the only reason left.
    material.renderQueue = Material::kTransparentQueue;
    EXPECT_TRUE(material.IsTransparent());
    material.renderQueue = Material::kGeometryQueue;
    material.color.a = 0.1f;
    EXPECT_TRUE(material.IsTransparent());
    // The property was never set, so the caller's own fallback of 7 comes back.
    EXPECT_EQ(material.GetFloat("_Surface", 7.0f), 7.0f);
}

}  // namespace eng::test
