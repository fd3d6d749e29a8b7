#pragma once

#include "engine/data/ComponentRegistry.h"
#include "engine/data/SceneLoader.h"
#include "engine/scene/Engine.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

/// The highest time scale the game runs at: the top of the developer tool's scale, which the runners also keep to.
inline constexpr float kMaxTimeScale = 100.0f;

struct GameOptions {
    std::filesystem::path dataDir = "data";
    std::filesystem::path saveDir;  ///< empty: the user's data folder
    std::optional<int> seed;        ///< of the shared generator
    float timeScale = 1.0f;  ///< 0 to kMaxTimeScale
    bool publisherSdk = true;  ///< false (--no-sdk): the game runs as if the publisher's SDK were absent
    /// Real seconds the SDK stand-in takes to fetch the remote values; 0 delivers them in the first frame.
    double remoteFetchSeconds = 0.5;
    /// Seconds the wall clock is moved by (the headless --clock-offset): the game reads the device's clock that much
    /// later, as after a close of that length. At most kMaxClockOffsetSeconds either way.
    double clockOffsetSeconds = 0.0;
};

/// A hundred years: far beyond any close worth playing, and well within what the clock can hold.
inline constexpr double kMaxClockOffsetSeconds = 100.0 * 365.25 * 24.0 * 3600.0;

/// The game as both runners start it: the engine, the game's component types, the start-order table, the scene
/// list, and scene 0.
class GameApp {
public:
    explicit GameApp(GameOptions options);
    ~GameApp();
    GameApp(const GameApp&) = delete;
    GameApp& operator=(const GameApp&) = delete;

    /// Loads the data the game needs before its first frame and builds scene 0. False with a reason when the data
    /// cannot be used (the runners exit with 2).
    bool Boot(std::string& error);

    eng::Engine& GetEngine() { return *engine_; }
    eng::data::SceneLoader& Loader() { return *loader_; }
    eng::data::ComponentRegistry& Registry() { return registry_; }
    const GameOptions& Options() const { return options_; }

    /// Ends the game as a device would: quit hooks, then everything is destroyed (destruction hooks save).
    void Quit();

    /// One JSON object of what a run shows: frames, clocks, and what the game's parts add; after Quit, what the
    /// run ended with.
    nlohmann::json Summary();
    using SummaryPart = std::function<void(eng::Engine&, nlohmann::json&)>;
    void AddSummaryPart(SummaryPart part) { summaryParts_.push_back(std::move(part)); }

    static GameApp* Current();

private:
    bool LoadStartOrder(std::string& error);

    GameOptions options_;
    std::unique_ptr<eng::Engine> engine_;
    eng::data::ComponentRegistry registry_;
    std::shared_ptr<eng::data::SceneLoader> loader_;  ///< also the engine's service, for templates by name
    std::vector<SummaryPart> summaryParts_;
    bool quit_ = false;
    nlohmann::json finalSummary_;
};
