/*
 * Builds lists of opaque draws by hand and checks which of them get a ground shadow, and where. No
 * engine or camera is needed, since the shadows come from the draws and the light direction in the
 * view alone.
 */
#include "engine/render/GroundShadows.h"

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

namespace eng {
namespace {

MeshDraw Shape(PrimitiveMesh mesh, glm::vec3 position, glm::vec3 scale)
{
    MeshDraw draw;
    draw.mesh = mesh;
    // Scaling is applied to the mesh first and the move after it, so the position is not scaled.
    draw.model = glm::scale(glm::translate(glm::mat4(1.0f), position), scale);
    return draw;
}

TEST(GroundShadowsTest, WhatStandsOnTheGroundCastsAndWhatLiesFlatOrFliesDoesNot)
{
    SceneView view;
    view.lightDirection = {0.0f, -1.0f, 0.0f};  // straight down: no lean
    view.opaque = {
        Shape(PrimitiveMesh::Capsule, {2, 0.8f, 3}, {0.8f, 0.8f, 0.8f}),  // a character, 1.6 tall, on the ground
        Shape(PrimitiveMesh::Box, {0, 0.04f, 0}, {2.6f, 0.06f, 2.6f}),    // a pay area's pad
        Shape(PrimitiveMesh::Plane, {0, 0, 0}, {8, 1, 8}),                // the ground itself
        Shape(PrimitiveMesh::Box, {0, 0.06f, -4}, {0.6f, 0.12f, 0.4f}),   // a coin lying flat
        Shape(PrimitiveMesh::Cone, {0, 2.6f, 0}, {3.4f, 0.9f, 3.4f}),     // a roof high up
        Shape(PrimitiveMesh::Box, {-3, 0.6f, 0}, {1, 1, 1}),              // a box standing on a pad
    };
    const std::vector<GroundShadow> shadows = BuildGroundShadows(view);
    // Only the capsule and the last box remain, in the order of the draws.
    ASSERT_EQ(shadows.size(), 2u);

    EXPECT_NEAR(shadows[0].centre.x, 2.0f, 1e-4f);
    EXPECT_NEAR(shadows[0].centre.z, 3.0f, 1e-4f);
    EXPECT_NEAR(shadows[0].centre.y, 0.015f, 1e-4f) << "just above the ground it stands on";
    // A little around 0.4, half the capsule's width of 0.8.
    EXPECT_GT(shadows[0].radii.x, 0.4f);
    EXPECT_LT(shadows[0].radii.x, 0.6f);
    EXPECT_GT(shadows[0].strength, 0.0f);

    EXPECT_NEAR(shadows[1].centre.x, -3.0f, 1e-4f);
    // The height comes from the underside of the box, 0.6 - 0.5 = 0.1, plus the same small lift as
    // above.
    EXPECT_NEAR(shadows[1].centre.y, 0.1f + 0.015f, 1e-4f) << "on the pad's top, not under it";
}

TEST(GroundShadowsTest, ShadowsLeanAwayFromASlantedLight)
{
    SceneView view;
    view.lightDirection = glm::normalize(glm::vec3(1.0f, -1.0f, 0.0f));
    view.opaque = {Shape(PrimitiveMesh::Box, {0, 1, 0}, {1, 2, 1})};
    const std::vector<GroundShadow> shadows = BuildGroundShadows(view);
    ASSERT_EQ(shadows.size(), 1u);
    // The light travels towards +X as it falls, so the shadow of the 2 tall box shifts that way
    // and not along z.
    EXPECT_GT(shadows[0].centre.x, 0.05f);
    EXPECT_NEAR(shadows[0].centre.z, 0.0f, 1e-4f);
}

}  // namespace
}  // namespace eng
