#pragma once
// Installs the desktop's permissions, gallery, share sheet and GIF recorder into an engine.
// `picturesDir` empty: the pictures folder found as the gallery describes.

#include <string>

namespace qm {

class Engine;

void InstallDesktopCaptureServices(Engine& engine, const std::string& picturesDir);

}  // namespace qm
