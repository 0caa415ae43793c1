// The short screens around a game: the password gate, the name prompt, the
// "Loading" pause after the fastest-finger game, and the replay question.
#pragma once

#include "game/context.h"

namespace kvizomat::game {

// Three attempts at the start-up password; the third failure ends the
// program with status 0.
void PasswordGate(GameContext& context);

// Asks the player's name until it is not empty; sets playerName.
void NamePrompt(GameContext& context);

// A random run of dots after "Loading", then the greeting that stands until
// the settings have been read.
void LoadingPause(GameContext& context);

// "Hrame odznova?": returns for "Ano", ends the program for "Nie". A game
// that reached the last level ends the program without asking.
void ReplayQuestion(GameContext& context, int reachedLevel);

}  // namespace kvizomat::game
