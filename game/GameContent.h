#pragma once

class GameApp;

#include <string>

/// Makes the game's component types known to the data loader, loads the records that scenes name by id, and adds
/// the game's parts of the run summary. False with a reason when the records cannot be used.
bool RegisterGameContent(GameApp& app, std::string& error);
