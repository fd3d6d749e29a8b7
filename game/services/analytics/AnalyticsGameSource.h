#pragma once

/// What the analytics read from the game manager: its current mission number and whether its player moves. The
/// game manager implements it and hands itself to AnalyticsManager::SetGameSource; without a source the mission
/// number is 0 and the player never moves, so standing still is all there is.
class AnalyticsGameSource {
public:
    virtual ~AnalyticsGameSource() = default;
    virtual int CurrentMissionID() const = 0;
    virtual bool IsPlayerMoving() const = 0;
};
