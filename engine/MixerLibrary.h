#pragma once
// SDL_mixer's functions, found at run time on Linux: the library brings some thirty more
// (synthesizers, decoders, sound servers) that every start would otherwise load and relocate
// before main; the thread that opens the sound device loads them beside the first frames
// instead. Where the libraries are linked in (the browser build, other systems) the table
// names the linked functions.

#include <SDL_mixer.h>

#include <string>

namespace qm {

#define QM_MIXER_FUNCTIONS(X)                                                                     \
    X(Init)                                                                                       \
    X(Quit)                                                                                       \
    X(OpenAudioDevice) X(CloseAudio) X(AllocateChannels) X(QuerySpec) X(LoadWAV) X(QuickLoad_RAW) \
        X(FreeChunk) X(PlayChannel) X(HaltChannel) X(Pause) X(Resume) X(Paused) X(Playing)        \
            X(Volume)

struct MixerLibrary {
#define QM_MIXER_MEMBER(name) decltype(&Mix_##name) name = nullptr;
    QM_MIXER_FUNCTIONS(QM_MIXER_MEMBER)
#undef QM_MIXER_MEMBER

    // The table, loaded by the first call (from any thread; later calls give the same one);
    // nullptr, with `error` set, when the library or one of its functions is missing.
    static const MixerLibrary* Load(std::string& error);
};

}  // namespace qm
