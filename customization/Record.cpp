/*
 * Drives one GIF from button press to final message. A press starts the recorder and a timer, the
 * timer's end asks for the save, and the recorder's callbacks leave their outcome in fields that
 * Update turns into text on the banner. Start connects those callbacks and OnDestroy takes them
 * off again. Libre keeps a second press from cutting in at any of these stages.
 */
#include "customization/Record.h"

#include <cmath>
#include <cstdio>

#include "engine/App.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "platform/GifRecorder.h"
#include "ui/AudioManager.h"

namespace qm {

void Record::Start() {
    contando = false;
    timer = 0;
    Log::Info(engine().app().dataDir());
    m_Recorder = GifRecorder::Of(engine());
    // Without a recorder the component stays idle: Libre is then false, so a press does nothing.
    if (!m_Recorder) {
        Log::Info("m_Recorder es NULL :: Asignar en el inspector");
        return;
    }
    m_Recorder->OnPreProcessingDone = [this] { OnProcessingDone(); };
    m_Recorder->OnFileSaveProgress = [this](int id, float f) { OnFileSaveProgress(id, f); };
    m_Recorder->OnFileSaved = [this](int id, const std::string& p) { OnFileSaved(id, p); };
    m_Recorder->OnFileSaveFailed = [this](int id, const std::string& r) {
        OnFileSaveFailed(id, r);
    };
}

void Record::OnDestroy() {
    // The recorder outlives the scene; a save that ends later finds no handler of ours.
    if (GifRecorder* r = GifRecorder::Of(engine()); r && r == m_Recorder) {
        // The handlers capture this, so one left in place would be called on a destroyed object.
        r->OnPreProcessingDone = nullptr;
        r->OnFileSaveProgress = nullptr;
        r->OnFileSaved = nullptr;
        r->OnFileSaveFailed = nullptr;
        r->Pause();
    }
}

// Each message first cancels a pending hide, so the timer of an older message cannot cut a newer
// one short. Only the two closing messages set a new timer; a count or percentage stays until it
// is replaced.
void Record::Mostrar(const std::string& texto) {
    if (Text* t = textoaMostrar.get()) t->setText(texto);
    if (SceneObject* b = banner.get()) b->SetActive(true);
    if (ocultarPendiente_) CancelInvoke(ocultar_);
    ocultarPendiente_ = false;
    if (texto == kGuardado || texto == kFallo) {
        ocultarPendiente_ = true;
        ocultar_ = Invoke(
            [this] {
                // The timer has fired, so the next Mostrar must not try to cancel it.
                ocultarPendiente_ = false;
                if (SceneObject* b = banner.get()) b->SetActive(false);
            },
            kSegundosMensajeFinal);
    }
}

bool Record::Libre() const {
    // m_IsSaving turns on only in OnProcessingDone, later than the call to Save, so the recorder's
    // own flag is asked as well.
    return m_Recorder && !contando && !m_IsSaving && !m_Recorder->saving();
}

void Record::empezaraCapturar() {
    if (!Libre()) return;
    if (AudioManager* audio = AudioManager::Instance()) audio->sonidoClick();
    m_Recorder->Record();
    Mostrar(kProcesando);
    timer = 0;
    contando = true;
    Invoke([this] { CapturarGif(); }, kSegundos);
}

void Record::CapturarGif() {
    Log::Info("Empezar a capturar");
    contando = false;
    // Reset before Save, so that anything a callback sets during that call is kept.
    m_Progress = 0;
    fallo_ = false;
    const int id = m_Recorder->Save(GifRecorder::GenerateFileName(engine().clock().LocalNow()));
    // A negative id means no save began; it takes the same path as a failed one, and Update shows
    // the message.
    if (id < 0) OnFileSaveFailed(id, "nothing recorded");
}

void Record::OnProcessingDone() {
    m_IsSaving = true;
}

void Record::OnFileSaveProgress(int id, float percent) {
    // The fraction becomes a percentage: 0.25 is shown as "25.00%".
    m_Progress = percent * 100;
}

void Record::OnFileSaved(int id, const std::string& filepath) {
    // A path that is not empty is the signal Update looks for to announce the save.
    m_LastFile = filepath;
    m_IsSaving = false;
    m_Recorder->Record();
}

void Record::OnFileSaveFailed(int id, const std::string& reason) {
    Log::Error("No se pudo guardar el GIF: " + reason);
    m_IsSaving = false;
    fallo_ = true;
    m_Recorder->Pause();
}

void Record::Update() {
    if (contando) {
        timer += static_cast<float>(engine().time().deltaTime);
        // Rounds to the nearest second, so 2.6 shows "3", and starts again from 0 after a minute.
        Mostrar(std::to_string(static_cast<int>(std::nearbyint(std::fmod(timer, 60.0f)))));
    }
    // The interface pass.
    if (m_IsSaving) {
        char texto[32];
        std::snprintf(texto, sizeof texto, "%.2f%%", static_cast<double>(m_Progress));
        Mostrar(texto);
    }
    if (!m_LastFile.empty()) {
        Mostrar(kGuardado);
        m_Recorder->Pause();
        // Cleared so the message is given once. Otherwise every frame would restart the hide timer
        // and the banner would stay up.
        m_LastFile.clear();
    }
    if (fallo_) {
        Mostrar(kFallo);
        fallo_ = false;
    }
}

}  // namespace qm
