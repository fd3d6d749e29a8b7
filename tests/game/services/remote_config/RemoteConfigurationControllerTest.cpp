/*
 * Tests how feature flags are settled from their authored defaults, from texts fetched by the
 * publisher SDK and from a debug group kept in the settings. Make creates a controller with its
 * fields filled in and records each "loaded" signal in `loaded`. The tests then let game time pass
 * or complete the fake fetch, and read the flags through States or the static lookup. The closing
 * tests cover what depends on the flags: an object activator and a version label.
 */
#include "engine/data/ComponentRegistry.h"
#include "engine/data/SceneLoader.h"
#include "engine/scene/GameObject.h"
#include "engine/store/MemoryFileSystem.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/services/remote_config/RemoteConfigurationController.h"
#include "game/services/remote_config/RemoteConfigurationObjectActivator.h"
#include "game/services/remote_config/RemoteConfigurationPrefsStrings.h"
#include "game/services/remote_config/RemoteConfigurationRemoteVersionLabel.h"
#include "tests/game/services/FakePublisherSdk.h"
#include "tests/support/SceneFixture.h"
#include "tests/support/TempDir.h"

#include <fstream>

namespace remote_config_test {

using namespace Bexfield::Extensions::RemoteConfiguration;
// Settings key of the chosen debug group. A missing key means that no group is chosen, which is
// not the same as group 0.
constexpr std::string_view kGroup = RemoteConfigurationPrefsStrings::CurrentDebugGroup;

class RemoteConfigurationControllerTest : public eng::test::SceneFixture {
protected:
    RemoteConfigurationControllerTest()
    {
        // The SDK and the settings are installed before a test makes a controller, because the
        // controller may ask for both as soon as it is created.
        eng::SetPublisherSdk(engine, sdk);
        engine.SetService(settings);
    }

    RemoteConfigurationController& Make(std::vector<RemoteConfigurationFeature> features, bool debugMode = false,
                                        std::string featureList = {})
    {
        eng::Engine::Batch batch(engine);  // the fields are authored before the creation hook runs
        auto& controller = Create("RemoteConfiguration").AddComponent<RemoteConfigurationController>();
        controller.configurableFeatures = std::move(features);
        controller.debugMode = debugMode;
        controller.featureList = std::move(featureList);
        controller.applicationVersion = "1.2.3";
        // Connected while the batch is still open, so a controller that settles during its
        // creation hook is heard too.
        connection_ =
            RemoteConfigurationController::OnRemoteConfigLoaded().Connect([this](bool ok) { loaded.push_back(ok); });
        return controller;
    }
    // Only the middle flag is on, so the untouched defaults differ from all off, from all on and
    // from the debug groups the tests choose.
    static std::vector<RemoteConfigurationFeature> Three() { return {{"a", false}, {"b", true}, {"c", false}}; }
    // Gives the current flags in the order in which the features were listed, so a test can
    // compare them all at once.
    std::vector<bool> States(const RemoteConfigurationController& controller) const
    {
        std::vector<bool> states;
        for (const auto& feature : controller.configurableFeatures) {
            states.push_back(feature.featureState);
        }
        return states;
    }

    std::shared_ptr<services_test::FakePublisherSdk> sdk = std::make_shared<services_test::FakePublisherSdk>();
    std::shared_ptr<eng::SettingsStore> settings =
        std::make_shared<eng::SettingsStore>("settings.json", std::make_shared<eng::MemoryFileSystem>());
    std::vector<bool> loaded;

private:
    // Declared after `loaded` and therefore destroyed before it, so the handler cannot push into a
    // vector that no longer exists.
    eng::ScopedConnection connection_;
};

TEST_F(RemoteConfigurationControllerTest, AFetchThatCompletesAfterTwoSecondsSettlesOnceWithTheRemoteValues)
{
    sdk->remoteValues = {{"a", "true"}, {"b", "false"}};
    auto& controller = Make(Three());
    const auto& persistent = engine.PersistentScene().RootObjects();
    // Create makes an ordinary scene object; the controller has to move it to the persistent
    // scene, so that the flags outlast a change of scene.
    EXPECT_NE(std::find(persistent.begin(), persistent.end(), &controller.GetGameObject()), persistent.end());
    EXPECT_TRUE(RemoteConfigurationController::IsFeatureEnabled("b"));  // the default, before the fetch
    RunFor(2.0);
    EXPECT_TRUE(loaded.empty());
    sdk->CompleteFetch(true);
    EXPECT_EQ(loaded, (std::vector<bool>{true}));
    // The remote texts turn a on and b off; c has no remote value and keeps its default, off.
    EXPECT_EQ(States(controller), (std::vector<bool>{true, false, false}));
    // Together with the first 2 s this goes well past the 4 s time-out. A single entry in `loaded`
    // shows that the completed fetch ended the wait.
    RunFor(6.0);
    EXPECT_EQ(loaded, (std::vector<bool>{true}));
    EXPECT_FALSE(logs->Contains("OnRemoteConfigTimeout"));
    EXPECT_TRUE(logs->Contains("RemoteConfig: Remote Configuration applied successfully!"));
    EXPECT_TRUE(logs->Contains("no remote value for c"));
    EXPECT_EQ(logs->Count(eng::log::Level::Warn), 1) << "some values were given, so a missing one is worth a warning";
}

TEST_F(RemoteConfigurationControllerTest, WithNoRemoteValuesAtAllTheDefaultsAreOnlyInformation)
{
    auto& controller = Make(Three());
    // No frame has run since Make, so the controller must already be listening for the fetch when
    // its creation ends.
    sdk->CompleteFetch(true);
    EXPECT_EQ(States(controller), (std::vector<bool>{false, true, false}));
    EXPECT_TRUE(logs->Contains("no remote value for a"));
    EXPECT_EQ(logs->Count(eng::log::Level::Warn), 0);
}

TEST_F(RemoteConfigurationControllerTest, WithoutAFetchTheDefaultsHoldAfterFourSecondsOfGameTime)
{
    sdk->remoteValues = {{"c", "true"}};  // present, but the fetch never reports
    auto& controller = Make(Three());
    // The wait is counted in game time. 3.9 s is just short of the limit, the 600 frames at scale
    // zero add nothing, and the last 0.2 s brings the total to 4.1 s.
    RunFor(3.9);
    EXPECT_TRUE(loaded.empty());
    engine.GetTime().SetTimeScale(0.0f);  // a frozen game holds the wait
    RunFrames(600);
    EXPECT_TRUE(loaded.empty());
    engine.GetTime().SetTimeScale(1.0f);
    RunFor(0.2);
    EXPECT_EQ(loaded, (std::vector<bool>{false}));
    EXPECT_EQ(sdk->fetchCompleteAsked, 5);  // at 0, 1, 2, 3 and 4 s
    EXPECT_TRUE(logs->Contains("RemoteConfig: Default Remote Configuration applied on timeout!"));
    // The time-out reports false but still reads whatever values are there: c turns on from its
    // remote "true", while a and b have none and keep their defaults.
    EXPECT_EQ(States(controller), (std::vector<bool>{false, true, true}));
}

TEST_F(RemoteConfigurationControllerTest, AFailedFetchIsReportedAsFailedOnce)
{
    auto& controller = Make(Three());
    RunFor(1.0);
    sdk->CompleteFetch(false);
    // Runs past the 4 s limit to show that the time-out does not report a second time after the
    // failed fetch.
    RunFor(6.0);
    EXPECT_EQ(loaded, (std::vector<bool>{false}));
    // Resolved means that the flags are settled, not that the fetch succeeded.
    EXPECT_TRUE(controller.Resolved());
    EXPECT_EQ(States(controller), (std::vector<bool>{false, true, false}));
}

TEST_F(RemoteConfigurationControllerTest, RemoteTextsThatAreNotFlagsKeepTheDefault)
{
    struct Row {
        std::string text;
        bool defaultValue;
        bool expected;
        bool warns;
    };
    // Words are accepted in either case and with spaces around them, so " TRUE " is on. The digits
    // must match exactly: "1" is on, but " 1" is no flag and leaves the default. Text such as
    // "yes" keeps whichever default the feature has, which is why it appears with both.
    const std::vector<Row> rows = {
        {" TRUE ", false, true, false}, {"False", true, false, false}, {"1", false, true, false},
        {"0", true, false, false},      {"yes", false, false, true},   {"yes", true, true, true},
        {" 1", false, false, true},     {"", true, true, true},
    };
    std::vector<RemoteConfigurationFeature> features;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const std::string id = "f" + std::to_string(i);
        features.push_back({id, rows[i].defaultValue});
        sdk->remoteValues[id] = rows[i].text;
    }
    // Set before the controller exists, so it finds the fetch already complete and one frame is
    // enough; CompleteFetch is not needed.
    sdk->fetchComplete = true;
    auto& controller = Make(features);
    RunFrames(1);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE("remote text \"" + rows[i].text + "\"");
        EXPECT_EQ(controller.configurableFeatures[i].featureState, rows[i].expected);
    }
    // The three messages show the three ways a value is settled: f0 is read as a word, f2 as a
    // digit, and f4, with the text "yes", falls back to its default.
    EXPECT_TRUE(logs->Contains("Returning remote bool value : f0 , True"));
    EXPECT_TRUE(logs->Contains("Returning remote string value : f2 , 1"));
    EXPECT_TRUE(logs->Contains("SetDefaultConfig:: Exit: Key = f4 Value =False"));
    // Four rows are marked as warning, and the accepted texts must add none.
    EXPECT_EQ(logs->Count(eng::log::Level::Warn), 4);
}

TEST_F(RemoteConfigurationControllerTest, RepeatedIdsAllTakeTheRemoteValueAndTheFirstAnswers)
{
    sdk->remoteValues = {{"a", "true"}};
    sdk->fetchComplete = true;
    auto& controller = Make({{"a", false}, {"b", false}, {"a", false}});
    RunFrames(1);
    // The single remote value for a reaches both entries with that id, at index 0 and index 2; b
    // has none and stays off. An id that is not listed answers false.
    EXPECT_EQ(States(controller), (std::vector<bool>{true, false, true}));
    EXPECT_TRUE(RemoteConfigurationController::IsFeatureEnabled("a"));
    EXPECT_FALSE(RemoteConfigurationController::IsFeatureEnabled("missing"));
}

TEST_F(RemoteConfigurationControllerTest, AStoredDebugGroupSetsEveryFeatureAndSkipsTheRemoteValues)
{
    // The group number is read as bits, with the first feature lowest: 5 is 1 + 4, so a and c are
    // on and b is off. That overrides both b's default and its remote "true".
    settings->SetInt(kGroup, 5);
    sdk->remoteValues = {{"b", "true"}};
    sdk->fetchComplete = true;
    auto& controller = Make(Three(), /*debugMode=*/true);
    RunFor(6.0);
    EXPECT_EQ(States(controller), (std::vector<bool>{true, false, true}));
    EXPECT_EQ(loaded, (std::vector<bool>{true}));
    EXPECT_EQ(RemoteConfigurationController::RemoteConfigurationVersionString(), "v.1.2.3:1.0.1_debug");
    // A debug group settles the flags without the SDK: the load counts as successful, and even
    // after 6 s the fetch has not been asked about once.
    EXPECT_EQ(sdk->fetchCompleteAsked, 0);
}

TEST_F(RemoteConfigurationControllerTest, TappingCyclesThroughEveryGroupAndBackToNone)
{
    // With three features the groups run from 0 to 7, so 7 is the last. The next step removes the
    // key instead of storing 8, and all flags are then off, b included.
    settings->SetInt(kGroup, 7);
    auto& controller = Make(Three(), /*debugMode=*/true);
    RemoteConfigurationController::MoveToNextDebugGroup();
    EXPECT_FALSE(settings->HasKey(kGroup));
    EXPECT_EQ(States(controller), (std::vector<bool>{false, false, false}));
    // No "_debug" ending here. It is what tells "no group" apart from group 0, where the flags are
    // all off as well.
    EXPECT_EQ(RemoteConfigurationController::RemoteConfigurationVersionString(), "v.1.2.3:0.0.0");
    // From no group the first step stores 0 and the second stores 1, whose lowest bit turns on a
    // alone.
    RemoteConfigurationController::MoveToNextDebugGroup();
    EXPECT_EQ(settings->GetInt(kGroup, -1), 0);
    RemoteConfigurationController::MoveToNextDebugGroup();
    EXPECT_EQ(settings->GetInt(kGroup, -1), 1);
    EXPECT_EQ(States(controller), (std::vector<bool>{true, false, false}));
}

TEST_F(RemoteConfigurationControllerTest, WithoutDebugModeTheStoredGroupIsIgnored)
{
    // If the stored group counted, 7 would turn on all three flags. Without debug mode it is
    // neither applied at creation nor moved on by a step, so the defaults stay.
    settings->SetInt(kGroup, 7);
    auto& controller = Make(Three());
    RemoteConfigurationController::MoveToNextDebugGroup();
    EXPECT_EQ(settings->GetInt(kGroup, -1), 7);
    EXPECT_EQ(States(controller), (std::vector<bool>{false, true, false}));
}

TEST_F(RemoteConfigurationControllerTest, WithoutAControllerEveryFlagIsOffWithAWarning)
{
    // The lookup is static and can be called before a controller exists; it then answers false and
    // logs the feature's name.
    EXPECT_FALSE(RemoteConfigurationController::IsFeatureEnabled("different_coin_prices"));
    EXPECT_TRUE(
        logs->Contains("Remote Configuration: Not initialized, returning false for feature: different_coin_prices"));
}

TEST_F(RemoteConfigurationControllerTest, TheFeatureListComesFromItsDataFile)
{
    eng::test::TempDir data;
    // An output stream does not create folders, so "services" must exist before the file is
    // written.
    std::filesystem::create_directories(data.Path() / "services");
    // The second entry gives no featureState and must come out as off.
    std::ofstream(data.Path() / "services" / "features.json")
        << R"({"features": [{"featureId": "different_coin_prices", "featureState": true}, {"featureId": "x"}]})";
    eng::data::ComponentRegistry registry;
    engine.SetService(std::make_shared<eng::data::SceneLoader>(data.Path(), registry));
    // The list is read during creation: its size is checked with no frame in between, so the scene
    // loader has to be installed as a service first.
    auto& controller = Make({}, false, "services/features.json");
    ASSERT_EQ(controller.configurableFeatures.size(), 2u);
    EXPECT_TRUE(RemoteConfigurationController::IsFeatureEnabled("different_coin_prices"));
    EXPECT_FALSE(RemoteConfigurationController::IsFeatureEnabled("x"));

    ExpectErrors();
    // A file that cannot be read leaves the authored features alone, so the "kept" entry is still
    // the only one. The error it logs is announced beforehand through ExpectErrors.
    auto& broken = Make({{"kept", true}}, false, "services/missing.json");
    EXPECT_EQ(broken.configurableFeatures.size(), 1u);
    EXPECT_TRUE(logs->Contains("missing.json"));
}

TEST_F(RemoteConfigurationControllerTest, TheActivatorDestroysOrHidesItsObjectByTheFlag)
{
    // The controller comes first, because the activators made below look up their flags in it.
    Make({{"on", true}, {"off", false}});
    struct Row {
        const char* feature;
        ERemoteConfigurationInteractionType type;
        bool destroyed;
        bool active;
    };
    using T = ERemoteConfigurationInteractionType;
    // Hiding only clears the object's active state, so those rows expect an object that still
    // exists but is inactive. In the rows that expect destruction, `active` is not compared.
    const std::vector<Row> rows = {
        {"off", T::DestroyIfFeatureDisabled, true, false}, {"on", T::DestroyIfFeatureDisabled, false, true},
        {"on", T::DestroyIfFeatureEnabled, true, false},   {"off", T::DisableIfFeatureDisabled, false, false},
        {"on", T::DisableIfFeatureEnabled, false, false},  {"off", T::DisableIfFeatureEnabled, false, true},
    };
    // A Ref reads as null once its object is destroyed, which the check below relies on; plain
    // pointers would be left dangling.
    std::vector<eng::Ref<eng::GameObject>> objects;
    for (const Row& row : rows) {
        eng::GameObject& object = Create(row.feature);
        auto& activator = object.AddComponent<RemoteConfigurationObjectActivator>();
        activator.featureId = row.feature;
        activator.interactionType = row.type;
        objects.emplace_back(&object);
    }
    // One frame lets the activators act and the destroyed objects go.
    RunFrames(1);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(objects[i].Get() == nullptr, rows[i].destroyed);
        if (eng::GameObject* object = objects[i].Get()) {
            EXPECT_EQ(object->ActiveSelf(), rows[i].active);
        }
    }
}

TEST_F(RemoteConfigurationControllerTest, TheVersionLabelShowsTheFlagsAndATapStepsTheGroup)
{
    Make(Three(), /*debugMode=*/true);
    eng::GameObject& object = Create("Version");
    auto& label = object.AddComponent<eng::ui::Label>();
    auto& button = object.AddComponent<eng::ui::Button>();
    // Added after the label and the button, so both are already on the object when this component
    // is created.
    object.AddComponent<RemoteConfigurationRemoteVersionLabel>();
    RunFrames(1);
    // The digits are the flags in list order: a off, b on, c off. There is no stored group yet, so
    // the text has no ending.
    EXPECT_EQ(label.text, "v.1.2.3:0.1.0");
    sdk->remoteValues["b"] = "false";
    sdk->CompleteFetch(true);  // settled: the label reads the flags again
    // Read without running a frame: the label must refresh from the loaded signal itself.
    EXPECT_EQ(label.text, "v.1.2.3:0.0.0");
    // The first tap goes from no group to group 0, so the flags stay off and only the ending
    // changes. The second tap goes to group 1 and turns a on.
    button.Click();
    EXPECT_EQ(label.text, "v.1.2.3:0.0.0_debug");
    button.Click();
    EXPECT_EQ(label.text, "v.1.2.3:1.0.0_debug");
}

}  // namespace remote_config_test
