#pragma once
// The castle with its achievements and daily-task panels: opening them as a player does,
// reading their lines, and setting counters and tasks up straight in the database.

#include <string>
#include <vector>

#include "MergeFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "progression/AchivementsManager.h"
#include "progression/DailyTasksManager.h"
#include "progression/ProgressBarAchivements.h"

namespace qm::test {

class ProgressTest : public MergeTest {
protected:
    void AbrirLogros() {
        Tocar("MenuButton");
        Seconds(0.3);
        Tocar("AchievementsButton");
        Seconds(0.3);
        ASSERT_TRUE(Activo("achivementsContent"));
    }
    void AbrirTareas() {
        Tocar("DailyTaskButton");
        Seconds(0.3);
        ASSERT_TRUE(Activo("dailyTasksContent"));
    }
    void Cerrar(const std::string& panel) {
        Tocar(panel + "/CloseButton");
        Seconds(0.6);
    }

    // The names of the lines under a list, in order, leaving out those on their way out.
    std::vector<std::string> Lineas(const char* lista) {
        std::vector<std::string> nombres;
        if (SceneObject* grilla = engine->Find(lista, true))
            for (const auto& hijo : grilla->children())
                if (!hijo->destroyed()) nombres.push_back(hijo->name());
        return nombres;
    }
    SceneObject* Linea(const std::string& nombre) { return engine->Find(nombre, true); }
    std::string Progreso(const std::string& linea) { return TextoDe(linea + "/Barra/Progreso"); }
    float Llenado(const std::string& linea) {
        SceneObject* o = Linea(linea);
        auto* barra = o ? o->GetComponentInChildren<ProgressBarAchivements>(true) : nullptr;
        return barra ? barra->PorcentajeLlenado() : -1;
    }
    SceneObject* Boton(const std::string& linea) {
        SceneObject* o = Linea(linea);
        return o ? o->FindChild("ClaimButton") : nullptr;
    }
    // Whether the line's claim button takes a press.
    bool Reclamable(const std::string& linea) {
        SceneObject* boton = Boton(linea);
        Button* b = boton ? boton->GetComponent<Button>() : nullptr;
        return b && b->enabled() && b->interactable();
    }
    Color Tinte(const std::string& linea) {
        SceneObject* boton = Boton(linea);
        Image* imagen = boton ? boton->GetComponent<Image>() : nullptr;
        return imagen ? imagen->color() : Color{};
    }
    void Reclamar(const std::string& linea) { Tocar(linea + "/ClaimButton"); }

    double Diamantes() { return db().ObtenerMonedasJugadorById("DiamondCatCoin"); }

    // Counter `id` set to `valor` and every achievement's progress refreshed from it, as the
    // counter's own step does.
    void FijarContador(const std::string& id, int valor) {
        Sql("UPDATE BitacoraLogro SET cantidad = " + std::to_string(valor - 1) +
            " WHERE idBitacoraLogro = '" + id + "'");
        db().SumarUnoBitacoraLogroPorId(id);
    }
    void FijarTarea(int id, int progreso) {
        Sql("UPDATE DailyTask SET progresoActual = " + std::to_string(progreso) +
            " WHERE idDailyTask = " + std::to_string(id));
    }
    DailyTask Tarea(int id) {
        for (const DailyTask& t : db().ObtenerTodosDailyTask())
            if (t.idDailyTask == id) return t;
        ADD_FAILURE() << "no task " << id;
        return db().ObtenerTodosDailyTask().front();
    }
    bool Alerta() { return Activo("AlertDailyTask"); }

    static std::string LineaLogro(const std::string& contador) {
        return AchivementsManager::NombreLinea(contador);
    }
    static std::string LineaTarea(int id) { return DailyTasksManager::NombreLinea(id); }
};

}  // namespace qm::test
