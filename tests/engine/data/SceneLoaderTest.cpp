/*
 * Drives data::SceneLoader end to end: each test writes JSON scenes and templates into a temporary
 * folder, builds them in a live engine, then checks the resulting objects and the diagnostics the
 * loader collected. Load() runs the full sequence of index, scene file, LoadIndex, Install and
 * LoadSceneNow, while the test for unusable files goes through those steps by hand. Found()
 * searches the collected diagnostics for a piece of text. The JSON names Seat and Ride by their
 * qualified type names, so the fixture registers both before a loader is made.
 */
#include "engine/data/ObjectReference.h"
#include "engine/data/SceneLoader.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Layers.h"
#include "tests/support/SceneFixture.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace eng::scene_loader_test {

// The string passed to the visitor in Describe is the key the JSON uses, so renaming it there
// breaks the scene and template texts below.
struct Seat : Component {
    int number = 0;
    template <class V>
    void Describe(V& v)
    {
        v("number", number);
    }
};

// Holds one plain value and two kinds of reference. In JSON both references are object paths:
// firstSeat binds to the Seat component on the object found, exit to the object itself.
struct Ride : Component {
    // The bad-data test relies on this default still being there after a value of the wrong type
    // was read.
    float timeRiding = 5.0f;
    Ref<Seat> firstSeat;
    Ref<GameObject> exit;
    template <class V>
    void Describe(V& v)
    {
        v("timeRiding", timeRiding);
        v("firstSeat", firstSeat);
        v("exit", exit);
    }
};

class SceneLoaderTest : public test::SceneFixture {
protected:
    SceneLoaderTest()
    {
        // An ofstream does not create folders, so without these two calls every Write() would fail
        // without a word.
        std::filesystem::create_directories(dir / "scenes");
        std::filesystem::create_directories(dir / "templates");
        registry.Register<Seat>();
        registry.Register<Ride>();
    }

    void Write(const std::string& relative, const std::string& text)
    {
        // The stream is a temporary that closes at the end of the statement, so the whole text is
        // on disk before the caller goes on.
        std::ofstream(dir / relative) << text;
    }
    // Makes a new loader on each call. False means that either the index or the scene was refused;
    // bad fields inside a scene still give true and have to be looked up with Found().
    bool Load(const std::string& scene)
    {
        Write("scenes/index.json", R"({"scenes": ["Main"]})");
        Write("scenes/Main.json", scene);
        loader = std::make_unique<data::SceneLoader>(dir, registry);
        if (!loader->LoadIndex()) {
            return false;
        }
        loader->Install(engine);
        // Scene 0 is the first entry of the index, here the single scene "Main".
        return engine.LoadSceneNow(0);
    }
    // Needs a loader, so call it after Load() or after making one by hand.
    bool Found(const std::string& text) const
    {
        for (const auto& d : loader->Found().Items()) {
            if (d.ToString().find(text) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    // Members are initialised in order of declaration and dir is taken from temp, so temp has to
    // stay first.
    test::TempDir temp;
    std::filesystem::path dir = temp.Path();
    data::ComponentRegistry registry;
    std::unique_ptr<data::SceneLoader> loader;
};

TEST_F(SceneLoaderTest, BuildsATemplateWithOverridesAndBindsReferencesInsideIt)
{
    // Paths inside a template start at its own root: "Seats/Seat_0" is a grandchild of the Ride
    // object.
    Write("templates/Ride.json", R"({
        "name": "Ride",
        "components": [{"type": "eng::scene_loader_test::Ride", "firstSeat": "Seats/Seat_0", "exit": ""}],
        "children": [{"name": "Seats", "children": [
            {"name": "Seat_0", "components": [{"type": "eng::scene_loader_test::Seat", "number": 0}]},
            {"name": "Seat_1", "components": [{"type": "eng::scene_loader_test::Seat", "number": 1}]}]}]
    })");
    // The scene names a component the template already has, which changes timeRiding from 5 to 8.5
    // and exit from the root to "Exit". It does not mention firstSeat, so that keeps the
    // template's binding.
    ASSERT_TRUE(Load(R"({"objects": [
        {"name": "Exit", "position": [1, 2, 3], "layer": "Tile", "tag": "Zone"},
        {"template": "Ride", "name": "Ride_01", "position": [10, 0, 0],
         "components": [{"type": "eng::scene_loader_test::Ride", "timeRiding": 8.5, "exit": "Exit"}],
         "overrides": {"Seats/Seat_1": {"active": false}}}
    ]})"));
    // The message part is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(loader->Found().Empty()) << loader->Found().Items().front().ToString();
    GameObject* ride = engine.Find("Ride_01");
    ASSERT_NE(ride, nullptr);
    Ride* r = ride->GetComponent<Ride>();
    ASSERT_NE(r, nullptr);
    EXPECT_FLOAT_EQ(r->timeRiding, 8.5f);
    ASSERT_TRUE(r->firstSeat);
    EXPECT_EQ(r->firstSeat->number, 0);
    ASSERT_TRUE(r->exit);
    EXPECT_EQ(r->exit->Name(), "Exit") << "the scene's override binds in the scene";
    EXPECT_EQ(r->exit->Layer(), layers::Tile);
    EXPECT_EQ(ride->GetComponents<Ride>().size(), 1u) << "an override changes the template's component";
    EXPECT_EQ(engine.Find("Ride_01/Seats/Seat_1"), nullptr) << "switched off by the override";
    // Passing true counts inactive objects too: Seat_1 was built although Find() does not return
    // it.
    EXPECT_EQ(engine.FindObjectsOfType<Seat>(true).size(), 2u);
    EXPECT_EQ(engine.Find("Exit")->GetTransform().Position(), glm::vec3(1, 2, 3));

    // Built without the scene's overrides, so exit is still the template's empty path.
    GameObject* second = loader->Instantiate(engine, "Ride");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->GetComponent<Ride>()->exit.Get(), second) << "\"\" is the template's root";
}

TEST_F(SceneLoaderTest, BadDataIsReportedByFileObjectAndFieldAndTheRestStillLoads)
{
    ExpectErrors();
    // Load() has to succeed although objects A and B are both faulty; object C shows that reading
    // went on after them.
    ASSERT_TRUE(Load(R"({"objects": [
        {"name": "A", "components": [{"type": "eng::scene_loader_test::Ride", "timeRiding": "fast",
                                      "firstSeat": "Nowhere", "timeRidng": 3}]},
        {"name": "B", "components": [{"type": "NoSuchType"}], "layer": "Sky", "colour": 3},
        {"name": "C", "components": [{"type": "eng::scene_loader_test::Seat", "number": 7}]}
    ]})"));
    // The expected text shows how a location is put together: file, object, component type, then
    // field.
    EXPECT_TRUE(Found("Main.json: A:eng::scene_loader_test::Ride: timeRiding")) << "wrong type";
    EXPECT_TRUE(Found("timeRidng")) << "unknown key warned";
    EXPECT_TRUE(Found("no object at \"Nowhere\""));
    EXPECT_TRUE(Found("unknown component type \"NoSuchType\""));
    EXPECT_TRUE(Found("unknown layer \"Sky\""));
    EXPECT_TRUE(Found("colour"));
    EXPECT_FLOAT_EQ(engine.Find("A")->GetComponent<Ride>()->timeRiding, 5.0f) << "the default is kept";
    EXPECT_EQ(engine.Find("C")->GetComponent<Seat>()->number, 7);
}

TEST_F(SceneLoaderTest, UnusableFilesAreRefusedWithTheirName)
{
    ExpectErrors();
    Write("scenes/index.json", R"({"scenes": ["Main"]})");
    Write("scenes/Main.json", R"({"objects": [{"name": "A")");  // truncated
    loader = std::make_unique<data::SceneLoader>(dir, registry);
    // A scene file cut short does not make the index fail; the index only has to list the scene.
    ASSERT_TRUE(loader->LoadIndex());
    loader->Install(engine);
    engine.LoadSceneNow(0);
    EXPECT_TRUE(Found("Main.json: not valid JSON"));
    EXPECT_EQ(engine.Find("A"), nullptr);

    // Loop contains itself, so expanding it ends only because the loader limits the nesting depth.
    Write("templates/Loop.json", R"({"name": "Loop", "children": [{"template": "Loop"}]})");
    loader->Instantiate(engine, "Loop");
    EXPECT_TRUE(Found("templates nest deeper"));
    EXPECT_EQ(loader->Instantiate(engine, "Missing"), nullptr);
    EXPECT_TRUE(Found("Missing.json: cannot be read"));

    // The same loader reads the index again from disk and refuses one without scenes.
    Write("scenes/index.json", R"({"scenes": []})");
    EXPECT_FALSE(loader->LoadIndex());
}

TEST_F(SceneLoaderTest, ATemplateThatPlacesItselfSeveralTimesStopsAtTheObjectBudgetInsteadOfMultiplying)
{
    ExpectErrors();
    // Each Swarm places three more, so the levels hold 1, 3, 9, 27 and so on. Nine levels below
    // the root make 29524 objects in total and ten make 88573, so the limit of 50000 is passed on
    // the tenth.
    Write("templates/Swarm.json",
          R"({"name": "Swarm", "children": [{"template": "Swarm"}, {"template": "Swarm"}, {"template": "Swarm"}]})");
    // Running out of budget does not fail the load: what was built before stays, and "After",
    // which comes later, is left out.
    ASSERT_TRUE(Load(R"({"objects": [{"template": "Swarm"}, {"name": "After"}]})"));
    ASSERT_NE(engine.Find("Swarm"), nullptr);
    EXPECT_TRUE(Found("Swarm.json: Swarm"));
    EXPECT_TRUE(Found("more than 50000 objects in one build"));
    int budgetErrors = 0;
    for (const auto& d : loader->Found().Items()) {
        budgetErrors += d.message.find("objects in one build") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(budgetErrors, 1) << "reported once, not once per object left out";
    EXPECT_EQ(engine.Find("After"), nullptr) << "the rest of the build is left out";
    // This file is written after the scene was loaded and is still found, so a template need not
    // exist when the loader is made.
    Write("templates/Crate.json", R"({"name": "Crate"})");
    EXPECT_NE(loader->Instantiate(engine, "Crate"), nullptr) << "the next build has a budget of its own";
}

}  // namespace eng::scene_loader_test
