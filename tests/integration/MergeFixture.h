#pragma once
// The castle scene with a board laid out in advance and a finger that drags through the
// event system, as a player does.

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "CastleFixture.h"
#include "engine/Input.h"
#include "engine/RectTransform.h"
#include "game/CatShopManager.h"
#include "persistence/GatoMerge.h"
#include "ui/UIManager.h"

namespace qm::test {

class MergeTest : public CastleTest {
protected:
    // Starts the castle with `gatos` ({cat number, slot}) on the board and `maximo` as the
    // highest cat reached.
    void Tablero(const std::vector<GatoMerge>& gatos, int maximo) {
        Start();
        db().GuardarEspaciojuego(gatos);
        db().ActualizarGatoMaximo(maximo);
        engine.reset();  // closed without a pause: the rows just written stay
        Start();
        Frames(2);
    }
    UIManager& ui() { return *UIManager::Instance(); }
    CatShopManager& tienda() { return *CatShopManager::Instance(); }
    Input& input() { return *Input::Of(*engine); }

    Vec2 Centro(SceneObject& o) { return o.GetComponent<RectTransform>()->screenRect().Center(); }
    // The shop's own close button (the first shown "CloseButton" under its content).
    SceneObject* CerrarTienda() {
        SceneObject* cerrar = nullptr;
        std::function<void(SceneObject&)> buscar = [&](SceneObject& o) {
            if (!cerrar && o.name() == "CloseButton" && o.activeInHierarchy()) cerrar = &o;
            for (auto& child : o.children()) buscar(*child);
        };
        buscar(*engine->Find("catShopContent"));
        return cerrar;
    }
    SceneObject* GatoDe(int espacio) {
        SceneObject& e = Espacio(espacio);
        return e.childCount() > SpawnCatManager::kHijosPropiosEspacio ? e.GetChild(5) : nullptr;
    }
    // The delete target stands where the upgrades button is.
    Vec2 Borrar() { return Centro(*engine->Find("UpgradeButton")); }
    // A point over the sky, where nothing takes a drop.
    Vec2 Cielo() { return {540, 500}; }

    // Presses at `desde`, moves to `hasta` in 12 steps (a frame each) and, unless asked to
    // hold, lets go there.
    void Arrastrar(Vec2 desde, Vec2 hasta, bool soltar = true) {
        input().PointerDown(0, desde);
        Frames(1);
        for (int i = 1; i <= 12; ++i) {
            input().PointerMove(0, desde + (hasta - desde) * (i / 12.0f));
            Frames(1);
        }
        if (soltar) Soltar(hasta);
    }
    void Soltar(Vec2 en) {
        input().PointerUp(0, en);
        Frames(1);
    }
    void ArrastrarGato(int espacio, Vec2 hasta, bool soltar = true) {
        SceneObject* gato = GatoDe(espacio);
        ASSERT_NE(gato, nullptr) << "no cat in slot " << espacio;
        Arrastrar(Centro(*gato), hasta, soltar);
    }
    // Taps an object found by name, or by a name and a path of children below it.
    void Tocar(const std::string& nombre) {
        const size_t slash = nombre.find('/');
        SceneObject* o = engine->Find(nombre.substr(0, slash));
        if (o && slash != std::string::npos) o = o->FindChild(nombre.substr(slash + 1));
        ASSERT_NE(o, nullptr) << nombre;
        const Vec2 p = Centro(*o);
        input().PointerDown(0, p);
        Frames(1);
        input().PointerUp(0, p);
        Frames(1);
    }
    // A lifetime counter, read straight from its row.
    void DarMonedas(double cantidad) {
        db().ActualizarMonedasJugadorById("GoldenCatCoin", cantidad);
        ui().ActualizarGoldenCatCoinText();
    }
    int Contador(const std::string& id) {
        sqlite3* handle = nullptr;
        int valor = -1;
        if (sqlite3_open((dataDir + "/QuillmoorDB.db").c_str(), &handle) == SQLITE_OK) {
            sqlite3_busy_timeout(handle, 10000);  // the game's log copier may be closing
            sqlite3_stmt* st = nullptr;
            sqlite3_prepare_v2(handle,
                               "SELECT cantidad FROM BitacoraLogro WHERE idBitacoraLogro = ?", -1,
                               &st, nullptr);
            sqlite3_bind_text(st, 1, id.c_str(), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(st) == SQLITE_ROW) valor = sqlite3_column_int(st, 0);
            sqlite3_finalize(st);
        }
        sqlite3_close(handle);
        return valor;
    }
    std::vector<int> Lista() {
        std::vector<int> l = game().ListaGatosActualesEnPantalla();
        std::sort(l.begin(), l.end());
        return l;
    }
    // The text of an object found by name (inactive ones too), or a name and a path below it.
    std::string TextoDe(const std::string& name) {
        const size_t slash = name.find('/');
        SceneObject* o = engine->Find(name.substr(0, slash), true);
        if (o && slash != std::string::npos) o = o->FindChild(name.substr(slash + 1));
        Text* t = o ? o->GetComponent<Text>() : nullptr;
        return t ? t->text() : "<none>";
    }
    bool Activo(const char* nombre) {
        SceneObject* o = engine->Find(nombre, true);
        return o && o->activeInHierarchy();
    }
};

}  // namespace qm::test
