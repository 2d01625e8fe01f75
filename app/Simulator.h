#pragma once
// `quillmoor simulate`: plays the real game headless, with its real scenes and rules, for a
// number of simulated days under a named policy of play, and writes one CSV row per simulated
// minute of play. The policies act as a player would: taps and drags go through the same
// input path as play scripts, a purchase through the shop's own buy operation; nothing writes
// the database behind the game's back.
//
//   idle     taps the new-cat button when its timer is full
//   merger   idle, and merges the lowest pair on the board
//   shopper  merger, and buys the cheapest cat of the shop whenever the coins reach it
//   daily    shopper for a session of a few minutes a day, the app closed in between (so
//            offline earnings, the daily login, the daily tasks and login rewards take part)

#include <string>

namespace qm {

// Runs the subcommand on the arguments after "simulate"; returns the exit status (2 for a
// usage error).
int RunSimulate(int argc, char** argv);

}  // namespace qm
