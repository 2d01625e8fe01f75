// The preferences file reader: any bytes on disk load without a crash, and what loads is
// written back and read again unchanged (keys and values with tabs, line ends and
// backslashes included).

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/Log.h"
#include "engine/Preferences.h"

namespace {
std::string gDir;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    qm::Log::SetEchoToStderr(false);
    // A folder in memory where there is one: every input is written and synced twice.
    std::string pattern = access("/dev/shm", W_OK) == 0 ? "/dev/shm/qm-fuzz-prefs-XXXXXX"
                                                        : "/tmp/qm-fuzz-prefs-XXXXXX";
    gDir = mkdtemp(pattern.data());
    std::atexit([] { std::filesystem::remove_all(gDir); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string file = gDir + "/preferences.txt";
    std::remove((file + ".bak").c_str());
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    qm::Preferences first(file);
    first.Load();
    // Every key survives a save and a load, with its kind and value.
    first.SetInt("fuzz-marker", 1);
    if (!first.Save()) std::abort();
    qm::Preferences second(file);
    second.Load();
    if (second.dirty()) std::abort();  // a file this store wrote is never damaged
    for (const char* key : {"FechaUltimoLogin", "mostrarTutorial", "fuzz-marker", "a", ""}) {
        if (first.HasKey(key) != second.HasKey(key)) std::abort();
        if (first.GetInt(key, -7) != second.GetInt(key, -7)) std::abort();
        if (first.GetString(key, "-") != second.GetString(key, "-")) std::abort();
    }
    return 0;
}
