#pragma once
// The game in a browser tab: the page's animation callback runs the frames (no blocking loop),
// a hidden page is a pause and a page shown again a resume, and the saved game (the data
// folder, kept in the browser's IndexedDB by the page) is written back after every frame that
// changed it and at every pause.

namespace qm {

class Runner;

// Starts the game and hands the frames to the browser. Returns at once; the runner, and
// everything it refers to, must live as long as the page.
void RunInBrowser(Runner& runner);

}  // namespace qm
