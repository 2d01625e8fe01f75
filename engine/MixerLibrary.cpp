/*
 * Provides the table of SDL_mixer functions, either looked up in a shared library at run time or
 * filled with the addresses of the linked functions.
 */
#include "engine/MixerLibrary.h"

#include <SDL.h>

#include <mutex>

namespace qm {

#if defined(__linux__) && !defined(__EMSCRIPTEN__)

const MixerLibrary* MixerLibrary::Load(std::string& error) {
    static std::once_flag loaded;
    static MixerLibrary table;
    static std::string failure;
    // Runs once even when threads race; the others wait until it is done. A failure is kept too,
    // so later calls report it again without another attempt.
    std::call_once(loaded, [] {
        void* library = nullptr;
        // Debian's name, then the one an Android package carries.
        for (const char* name : {"libSDL2_mixer-2.0.so.0", "libSDL2_mixer.so"})
            if ((library = SDL_LoadObject(name))) break;
        if (!library) {
            failure = std::string("cannot load SDL_mixer: ") + SDL_GetError();
            return;
        }
// Each missing function overwrites `failure`, so the message names the last one; any single gap
// makes Load return nullptr.
#define QM_MIXER_FIND(name)                                                                       \
    table.name = reinterpret_cast<decltype(table.name)>(SDL_LoadFunction(library, "Mix_" #name)); \
    if (!table.name) failure = "SDL_mixer has no Mix_" #name;
        QM_MIXER_FUNCTIONS(QM_MIXER_FIND)
#undef QM_MIXER_FIND
        // The library stays loaded for the whole process, as SDL's audio does.
    });
    if (!failure.empty()) {
        error = failure;
        return nullptr;
    }
    return &table;
}

#else

const MixerLibrary* MixerLibrary::Load(std::string&) {
    static const MixerLibrary table = [] {
        MixerLibrary t;
#define QM_MIXER_LINKED(name) t.name = &Mix_##name;
        QM_MIXER_FUNCTIONS(QM_MIXER_LINKED)
#undef QM_MIXER_LINKED
        return t;
    }();
    return &table;
}

#endif

}  // namespace qm
