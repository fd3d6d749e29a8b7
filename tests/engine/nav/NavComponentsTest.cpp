/*
 * Checks how navigation components are filled from JSON, once through the registry by type name
 * and once with ReadJson on a surface directly. Values that cannot be used are reported and
 * replaced by their defaults.
 */
#include "engine/data/ComponentRegistry.h"
#include "engine/data/JsonReader.h"
#include "engine/nav/NavComponents.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/nav/NavMeshSurface.h"

#include <gtest/gtest.h>

namespace eng::nav::test {
namespace {

using nlohmann::json;

TEST(NavComponentsTest, AuthoredFieldsAreReadByTheirTypeNames)
{
    data::ComponentRegistry registry;
    RegisterNavComponents(registry);
    const data::ComponentRegistry::Entry* entry = registry.Find("eng::nav::NavMeshSource");
    ASSERT_NE(entry, nullptr);
    for (const char* name : {"eng::nav::NavMeshSurface", "eng::nav::NavMeshObstacle", "eng::nav::NavMeshAgent"}) {
        EXPECT_NE(registry.Find(name), nullptr) << name;
    }

    // The entry makes and reads the component through the base type. The static_cast below holds
    // because this entry was looked up under NavMeshSource's name.
    std::unique_ptr<Component> made = entry->create();
    data::Diagnostics diagnostics;
    // The file and object names given here are where a diagnostic would place a problem.
    data::ReadContext context("park.json", "Park/Pond", diagnostics);
    ASSERT_TRUE(entry->read(*made, json::parse(R"({"size": [3, 0, 4], "area": "NotWalkable"})"), context));
    const auto& source = static_cast<NavMeshSource&>(*made);
    EXPECT_EQ(source.size, glm::vec3(3, 0, 4));
    EXPECT_EQ(source.area, NavArea::NotWalkable);
    EXPECT_TRUE(diagnostics.Empty());
}

TEST(NavComponentsTest, UnusableSurfaceSettingsAreNamedAndPutBackToDefaults)
{
    NavMeshSurface surface;
    // Three of the four values are unusable, a cell size of 0, a slope of 95 and a tile size of 4,
    // which gives three errors. The radius of 0.3 is kept, so the fallback works field by field.
    const data::Diagnostics diagnostics = data::ReadJson(
        json::parse(R"({"agentRadius": 0.3, "cellSize": 0, "maxSlope": 95, "tileSize": 4})"), surface, "park.json");

    EXPECT_EQ(diagnostics.ErrorCount(), 3);
    EXPECT_FLOAT_EQ(surface.settings.agentRadius, 0.3f);
    EXPECT_FLOAT_EQ(surface.settings.cellSize, NavBuildSettings{}.cellSize);
    EXPECT_FLOAT_EQ(surface.settings.maxSlope, NavBuildSettings{}.maxSlope);
    EXPECT_EQ(surface.settings.tileSize, NavBuildSettings{}.tileSize);
    // A null Problem() means the repaired settings can be built with.
    EXPECT_EQ(surface.settings.Problem(), nullptr);
}

}  // namespace
}  // namespace eng::nav::test
