/*
 * Turns the result of the save check into a screen, a log line and an exit status. Start picks the
 * texts from the state and from whether a copy exists, and Cerrar ends the run. revision must be
 * filled in before Start, which reads it once.
 */
#include "ui/AvisoGuardado.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "ui/IdiomaController.h"

namespace qm {

namespace {
// Positions in DATOS_GUARDADO, the same in every language.
constexpr int kTituloDanado = 0, kTextoCopia = 1, kTextoSinCopia = 2, kTituloCarpeta = 3,
              kTextoCarpeta = 4, kCierre = 5, kBoton = 6;

void Escribir(Handle<Text>& destino, const std::string& texto) {
    if (Text* t = destino.get()) t->setText(texto);
}
}  // namespace

const std::string& AvisoGuardado::RutaMostrada() const {
    return revision.copia.empty() ? revision.ruta : revision.copia;
}

void AvisoGuardado::Start() {
    IdiomaController* idioma = IdiomaController::Instance();
    // Serves twice: as the fallback when there is no controller, and for the log line, which stays
    // English whatever the player reads.
    const IDIOMA ingles(IdiomaController::INGLES);
    const auto& tabla = (idioma ? idioma->obtenerIDIOMA() : ingles).DATOS_GUARDADO;
    const bool carpeta = revision.estado == RevisionGuardado::Estado::CarpetaNoEscribible;
    // The folder case wins over the copy; only an unreadable save asks whether a copy was made.
    const int cual = carpeta                  ? kTextoCarpeta
                     : revision.copia.empty() ? kTextoSinCopia
                                              : kTextoCopia;
    Escribir(titulo, tabla.at(carpeta ? kTituloCarpeta : kTituloDanado));
    Escribir(texto, tabla.at(cual));
    Escribir(ruta, RutaMostrada());
    Escribir(cierre, tabla.at(kCierre));
    Escribir(boton, tabla.at(kBoton));

    // The one line a headless run (or whoever reads the log) gets.
    const auto& en = ingles.DATOS_GUARDADO;
    std::string linea = en.at(carpeta ? kTituloCarpeta : kTituloDanado) + " (" + revision.ruta +
                        ": " + revision.motivo + "). " + en.at(cual) + " " + RutaMostrada();
    Log::Error(linea);
    engine().setExitStatus(kEstadoSalida);
    // Nothing is written into a folder that cannot take it; the player has been told.
    if (carpeta) engine().preferences().StopSaving();
}

void AvisoGuardado::Cerrar() {
    engine().Quit();
}

}  // namespace qm
