#pragma once
// The play-script commands that act on the UI as a player would:
//   tap NAME | tap X Y                    press and release (one frame each)
//   drag NAME NAME | drag X Y X Y | mixed  press, move in steps, release
//   hold NAME S | hold X Y S              press, keep the finger down S seconds, release
//   key NAME                              a key by its SDL name (Escape, Return, Backspace)
//   type TEXT                             text input (goes to the selected input field)
//   screenshot PATH                       the frame as PNG
//   dump-ui PATH                          every active text and button, and every world
//                                         piece with a collider (kind "piece"), as JSON
//   expect-text NAME TEXT                 the text shown by NAME (or its first text child)
//   expect-active NAME                    NAME is shown (it and its parents are active)
//   expect-inactive NAME                  NAME exists but is hidden
// NAME is an object name or a slash-separated path of names; X Y are screen pixels of the
// drawn frame (headless: 1080 x 1920, origin top left). A name that matches no active object
// fails the run.

namespace qm {

class Runner;

void RegisterUiCommands(Runner& runner);

}  // namespace qm
