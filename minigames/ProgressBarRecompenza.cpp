/*
 * Callers add progress through SumarProgresoRecompenza, which redraws the fill at once, while the
 * gift is paid by the next FixedUpdate that finds the bar full. The gift count has no field of its
 * own: it is read from the label's text and written back as text. Paying a gift also shows the
 * pop-up held by UIManagerMinijuego, and a delayed call hides it again.
 */
#include "minigames/ProgressBarRecompenza.h"

#include <charconv>
#include <string>

#include "engine/AudioSource.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "minigames/UIManagerMinijuego.h"
#include "ui/AudioManager.h"

namespace qm {

void ProgressBarRecompenza::Start() {
    if (!_cantidadRecompenzas)
        Log::Error("_cantidadRecompenzas es NULL :: Asignar en el inspector");
    if (!_mascara) Log::Error("_mascara es NULL :: Asignar en el inspector");
    _valorActual = 0;
    CalcularPorcentajeRelleno();
}

void ProgressBarRecompenza::SumarProgresoRecompenza(float cantidad) {
    _valorActual += cantidad;
    CalcularPorcentajeRelleno();
}

void ProgressBarRecompenza::CalcularPorcentajeRelleno() {
    Image* mascara = _mascara.get();
    if (!mascara) return;
    // The minimum comes off both parts, so with limits 0 and 5 a value of 3 fills 0.6. A range of
    // zero or less draws an empty bar instead of dividing by it.
    const float rango = static_cast<float>(_valorMaximo - _valorMinimo);
    mascara->setFillAmount(rango > 0 ? (_valorActual - _valorMinimo) / rango : 0);
}

int ProgressBarRecompenza::ObtenerCantidadRecompenzas() const {
    const Text* texto = _cantidadRecompenzas.get();
    if (!texto) return 0;
    const std::string& s = texto->text();
    int n = 0;
    // Parsing stops at the first character that is not a digit; n keeps its 0 when the text does
    // not start with a number.
    std::from_chars(s.data(), s.data() + s.size(), n);
    return n;
}

void ProgressBarRecompenza::FixedUpdate() {
    // Two pops between fixed steps may carry the bar past its top: a full bar pays whatever
    // it holds.
    if (_valorActual < _valorMaximo) return;
    const int regalos = ObtenerCantidadRecompenzas();
    if (regalos >= _cantidadRecompenzasMaximas) return;
    // Progress past the top is dropped, not carried over: 6 out of 5 restarts at 0.
    _valorActual = 0;
    CalcularPorcentajeRelleno();
    if (Text* texto = _cantidadRecompenzas.get()) texto->setText(std::to_string(regalos + 1));
    AudioManager* audio = AudioManager::Instance();
    if (UIManagerMinijuego* ui = UIManagerMinijuego::Instance()) {
        if (SceneObject* img = ui->_imgRegalo.get()) img->SetActive(true);
        // The gift's own sound obeys the sound switch like every effect.
        AudioSource* sonido = ui->_sonidoRegalo.get();
        if (sonido && (!audio || audio->playSound)) sonido->Play();
        if (SceneObject* txt = ui->_txtRegalo.get()) txt->SetActive(true);
    }
    Invoke([this] { ocultarImgRegalo(); }, kDuracionRegalo);
    if (audio) audio->surprise();
}

void ProgressBarRecompenza::ocultarImgRegalo() {
    UIManagerMinijuego* ui = UIManagerMinijuego::Instance();
    if (!ui) return;
    if (SceneObject* img = ui->_imgRegalo.get()) img->SetActive(false);
    if (SceneObject* txt = ui->_txtRegalo.get()) txt->SetActive(false);
}

}  // namespace qm
