#pragma once
// The castle scene with the lucky machine at hand: diamonds to spend, the draw narrowed to the
// kinds a test is about, the reward panel's two views, and the saved game read back.

#include <sqlite3.h>

#include <string>
#include <vector>

#include "MergeFixture.h"
#include "game/UpgradeManager.h"
#include "minigames/PrizesManager.h"
#include "minigames/PuzzleManager.h"

namespace qm::test {

class LuckyMachineTest : public MergeTest {
protected:
    PrizesManager& maquina() { return *PrizesManager::Instance(); }
    UpgradeManager& mejoras() { return *UpgradeManager::Instance(); }
    double Diamantes() { return db().ObtenerMonedasJugadorById("DiamondCatCoin"); }
    void DarDiamantes(double cantidad) {
        db().ActualizarMonedasJugadorById("DiamondCatCoin", cantidad);
        ui().ActualizarDiamondCatCoinText();
    }
    // Only these kinds stay in the draw (as if the others had dropped out).
    void SoloTipos(std::vector<std::string> tipos) {
        maquina().itemsLuckyMachine = std::move(tipos);
    }

    Image& Bola() { return *ui().ImgBall1(); }
    Image& Premio() { return *ui().ImgPrize(); }
    bool VistaCapsula() {
        return Activo("RecompenzasPanel") && Bola().object().activeSelf() &&
               !Premio().object().activeSelf();
    }
    bool VistaPremio() {
        return Activo("RecompenzasPanel") && !Bola().object().activeSelf() &&
               Premio().object().activeSelf();
    }
    std::string NombreSprite(Image& imagen) {
        return imagen.sprite() ? imagen.sprite()->name : "<none>";
    }
    std::string Subtitulo() { return ui().RecompenzasText()->text(); }
    // The claim button, pressed as the player does once the panel is on screen.
    void Reclamar() {
        Frames(1);
        Tocar("BtnClaim");
    }
    // The last prize of a purchase claimed: the reward panel plays its close and goes.
    void ReclamarUltimo() {
        Reclamar();
        Seconds(0.6);
    }

    // The first value `sql` reads from the saved game; -1 without a row.
    double Valor(const std::string& sql) {
        sqlite3* handle = nullptr;
        double valor = -1;
        if (sqlite3_open((dataDir + "/QuillmoorDB.db").c_str(), &handle) == SQLITE_OK) {
            sqlite3_busy_timeout(handle, 10000);  // the game's log copier may be closing
            sqlite3_stmt* st = nullptr;
            if (sqlite3_prepare_v2(handle, sql.c_str(), -1, &st, nullptr) == SQLITE_OK &&
                sqlite3_step(st) == SQLITE_ROW)
                valor = sqlite3_column_double(st, 0);
            sqlite3_finalize(st);
        }
        sqlite3_close(handle);
        return valor;
    }
    // Every prize the saved game holds: item progress, puzzle pieces, upgrade levels.
    int PremiosGuardados() {
        return static_cast<int>(
            Valor("SELECT (SELECT SUM(progresoActual) FROM ObjetoDesbloqueable) + (SELECT "
                  "COUNT(*) FROM ObjetoEstetico WHERE categoria = 'puzzle' AND desbloqueado = 1) "
                  "+ (SELECT SUM(progresoActual) FROM Upgrade)"));
    }
    std::vector<int> PiezasDesbloqueadas() {
        std::vector<int> piezas;
        for (const PiezaPuzzle& p : db().ObtenerPiezasPuzzle())
            if (p.desbloqueado) piezas.push_back(p.posicion);
        return piezas;
    }
};

}  // namespace qm::test
