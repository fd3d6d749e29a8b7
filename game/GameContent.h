#pragma once

class GameApp;

/// Makes the game's component types known to the data loader and adds the game's parts of the run summary.
void RegisterGameContent(GameApp& app);
