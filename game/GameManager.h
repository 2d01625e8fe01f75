#pragma once
// Runs the castle scene: makes sure the database exists, builds the cat catalogue, restores
// the saved board, counts the daily login, credits the coins earned while away, keeps the
// list of cats on the board and its coins-per-second line, and saves the board.
//
// Its creation step must run before every other component's creation step, and its first
// activation before every other first activation (the scene sets the execution order).

#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Singleton.h"
#include "engine/Templates.h"

namespace qm {

class GameManager final : public Component, public SceneSingleton<GameManager> {
public:
    // The folder of the cat templates, "Gato_0" ... "Gato_<N-1>".
    static constexpr std::string_view kRutaGatos = "Prefabs/Gatos";
    // A last-login time away longer than this pays no more.
    static constexpr double kMinutosMaximosFuera = 240;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;

    // Catalogue entry `numeroGato`; throws std::out_of_range outside 0..N-1.
    const Template& ObtenerGatoPorNumero(int numeroGato) const;
    // The template named exactly "Gato_<indiceGatoActual + 1>", or nullptr for the highest.
    const Template* ObtenerSiguienteGato(int indiceGatoActual) const;
    // Catalogue entry 0; throws std::out_of_range on an empty catalogue.
    const Template& ObtenerGatoInicial() const;
    int ObtenerIndiceInicial() const { return 0; }
    const std::vector<const Template*>& ListaGatosDisponibles() const {
        return _listaGatosDisponibles;
    }

    // Writes every occupied slot's cat to the database.
    void GuardarJuego();
    // Writes the whole board, every slot's cat and look, in one transaction (it joins the
    // transaction of the change that calls it). Every board change calls it at the moment of
    // the change, inside the transaction that also holds the change's coins, price and
    // counters, so a kill at any moment leaves the change wholly before or wholly after.
    // Once written it logs the board and the coin balance ("Tablero guardado: ...").
    void GuardarTablero();
    // Recomputes the coins-per-second line from the board list. Every change of the board
    // ends with this call. It also schedules a whole-board save at this manager's next Update,
    // a safety net for a change that did not save itself.
    void actualizarListaIndiceGatos();

    std::vector<int>& ListaGatosActualesEnPantalla() { return _listaGatosActualesEnPantalla; }
    // Coins per second of the board, as the last actualizarListaIndiceGatos showed it.
    double MonedasPorSegundo() const { return monedasPorSegundo_; }
    void setListaGatosActualesEnPantalla(std::vector<int> lista) {
        _listaGatosActualesEnPantalla = std::move(lista);
    }

    // Minutes away credited for a last-login time `segundosFuera` seconds ago: fractional,
    // at most 240, and 0 when the wall clock was set back before the stored time.
    static double MinutosFuera(double segundosFuera);

private:
    void RestaurarTablero();
    void VerificarLoginDiario();
    void AcreditarGananciasOffline();
    // Logs the board as saved and the coin balance, once its transaction has committed.
    void RegistrarTableroGuardado();

    std::vector<const Template*> _listaGatosDisponibles;
    std::vector<int> _listaGatosActualesEnPantalla;
    double monedasPorSegundo_ = 0;
    bool guardadoPendiente_ = false;
};

}  // namespace qm
