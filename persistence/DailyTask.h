/*
 * Holds one daily task in memory as plain data: its texts, its progress, its claim state and its
 * reward. Nothing here checks that the values agree.
 */
#pragma once
// A daily task (a row of DailyTask). An unclaimed task has fechaReclamado DateTime::MinValue().

#include <string>

#include "engine/DateTime.h"

namespace qm {

struct DailyTask {
    int idDailyTask;
    std::string tituloDailyTask;
    std::string descripcionDailyTask;
    int progresoActual;
    int progresoMaximo;
    // Kept beside fechaReclamado, so whoever changes one must keep the other in step.
    bool reclamado;
    DateTime fechaReclamado;
    int recompenzaDCC;

    // There is no default constructor: every value must be given. Progress comes before its
    // maximum, and both are int, so a swap would compile.
    DailyTask(int idDailyTask, std::string tituloDailyTask, std::string descripcionDailyTask,
              int progresoActual, int progresoMaximo, bool reclamado, DateTime fechaReclamado,
              int recompenzaDCC)
        : idDailyTask(idDailyTask),
          tituloDailyTask(std::move(tituloDailyTask)),
          descripcionDailyTask(std::move(descripcionDailyTask)),
          progresoActual(progresoActual),
          progresoMaximo(progresoMaximo),
          reclamado(reclamado),
          fechaReclamado(fechaReclamado),
          recompenzaDCC(recompenzaDCC) {}
};

}  // namespace qm
