#pragma once
// The GIF button: records the running scene for 4 seconds (the seconds count up in
// `textoaMostrar`), then has the recorder save its buffer as "GifCapture-<local time>.gif"
// while the percentage written shows, then shows where it went. A press while a recording or
// a save is under way is ignored; a failed save says so.

#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/SceneObject.h"
#include "engine/ui/Text.h"

namespace qm {

class GifRecorder;

class Record final : public Component {
public:
    static constexpr const char* kProcesando = "Processing GIF, do not touch any button";
    static constexpr const char* kGuardado =
        "File saved on Gallery, it might take a few minutes to show";
    static constexpr const char* kFallo = "The GIF could not be saved";
    static constexpr double kSegundos = 4;

    Handle<Text> textoaMostrar;
    // What carries the text: shown with a message, hidden a while after the last one.
    Handle<SceneObject> banner;
    static constexpr double kSegundosMensajeFinal = 3;

    bool contando = false;
    float timer = 0;
    bool m_IsSaving = false;
    float m_Progress = 0;
    std::string m_LastFile;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void empezaraCapturar();
    void CapturarGif();

    void OnProcessingDone();
    void OnFileSaveProgress(int id, float percent);
    void OnFileSaved(int id, const std::string& filepath);
    void OnFileSaveFailed(int id, const std::string& reason);

    // Whether a press of the GIF button starts a capture now.
    bool Libre() const;

private:
    void Mostrar(const std::string& texto);
    GifRecorder* m_Recorder = nullptr;
    bool fallo_ = false;
    TimerId ocultar_{};
    bool ocultarPendiente_ = false;
};

}  // namespace qm
