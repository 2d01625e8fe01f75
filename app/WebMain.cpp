#include "app/WebMain.h"

#ifdef __EMSCRIPTEN__

#include <emscripten.h>

#include <exception>
#include <string>

#include "engine/Runner.h"

namespace qm {

namespace {

Runner* gRunner = nullptr;

void BrowserFrame(void*) {
    if (!gRunner->WindowFrame()) {
        emscripten_cancel_main_loop();
        const int status = gRunner->EndWindow();
        const std::string ended =
            "if (Module.qmGameEnded) Module.qmGameEnded(" + std::to_string(status) + ");";
        emscripten_run_script(ended.c_str());
        return;
    }
    // The page writes the data folder back to IndexedDB when this frame changed it.
    EM_ASM({
        if (Module.qmAfterFrame) Module.qmAfterFrame();
    });
}

}  // namespace

void RunInBrowser(Runner& runner) {
    gRunner = &runner;
    runner.BeginWindow();
    // 0: at the browser's own frame rate; true: main never returns, so what it owns lives on.
    emscripten_set_main_loop_arg(BrowserFrame, nullptr, 0, true);
}

}  // namespace qm

// The page calls these when it is hidden and shown again: a pause saves the board and the
// time, as on a phone sent to the background.
extern "C" EMSCRIPTEN_KEEPALIVE void qm_web_pause() {
    if (qm::gRunner && qm::gRunner->engine()) qm::gRunner->engine()->Pause();
}

extern "C" EMSCRIPTEN_KEEPALIVE void qm_web_resume() {
    if (qm::gRunner && qm::gRunner->engine()) qm::gRunner->engine()->Resume();
}

// What a play script's dump-ui writes (texts, buttons and where they are on the canvas, in
// its pixels), into `path` of the page's file system: the browser test finds the buttons by it.
extern "C" EMSCRIPTEN_KEEPALIVE void qm_web_dump_ui(const char* path) {
    if (!qm::gRunner || !qm::gRunner->engine()) return;
    try {
        qm::gRunner->Perform(std::string("dump-ui ") + path);
    } catch (const std::exception&) {
        // No file: the caller sees there is none.
    }
}

#endif
