// The daily tasks on the simulated clock: counting up to the target, the badge, claims, the
// reset on the next UTC day, the countdown, the daily login, and counts from a minigame scene.

#include <ostream>
#include <string>
#include <vector>

#include "ProgressFixture.h"
#include "progression/BitacoraLogroID.h"
#include "ui/IdiomaController.h"

namespace qm::test {
namespace {

// Checks the rows of the five daily tasks in the database against the badge and the panel that
// show them. Tests write rows directly with FijarTarea() or db(), then claim through the panel or
// let the clock run. A reset is due only when some task was claimed on an earlier UTC day, so the
// tests that need one claim the login task first. It is run by a timed check, and also before a
// claim or a count that comes ahead of that check. Rows written before AbrirTareas() are the ones
// its lines show.
DateTime Utc(int day, int hour, int minute, double second) {
    // The seconds are added apart because FromParts gets whole numbers here, while the tests need
    // fractions such as 59.9.
    return DateTime::FromParts(2026, 3, day, hour, minute, 0, 0, DateTimeKind::Utc)
        .AddSeconds(second);
}

class DailyTasksTest : public ProgressTest {
protected:
    // A castle on `gatos` whose rows were set up by `preparar` in an earlier run, so the
    // badge shows what the rows hold at start.
    template <class Preparar>
    void Arrancar(const std::vector<GatoMerge>& gatos, Preparar preparar) {
        // The first start gives preparar a database to write to. It also counts the login, so task
        // 5 is complete unless preparar claims it.
        Start();
        db().GuardarEspaciojuego(gatos);
        db().ActualizarGatoMaximo(9);
        preparar();
        engine.reset();  // closed without a pause: the rows just written stay
        Start();
        Frames(2);
    }
    // A first run started at `inicio` (UTC): the login task claimed from the panel and the
    // merger complete, never claimed.
    void ReclamadoYCompleto(const DateTime& inicio) {
        // The clock is set before the start so that the login and the claim both fall on the UTC
        // day of inicio, the day the later reset is measured from.
        clock.Set(inicio);
        Start();
        Frames(1);
        AbrirTareas();
        Reclamar(LineaTarea(5));
        // Completed after the claim of task 5, so the merger is left waiting with 10 of 10 when
        // the day ends.
        FijarTarea(DailyTasksManager::kMerge, 10);
        Cerrar("dailyTasksContent");
    }
    // Runs frames until the wall clock reaches `instante`.
    void Hasta(const DateTime& instante) {
        while (clock.UtcNow() < instante) Frames(1);
    }
    int Reclamados() { return Contador(BitacoraLogroID::ActividadesDiariasCompletadas); }
};

TEST_F(DailyTasksTest, TheTenthMergeCompletesTheMergerAndTheEleventhChangesNothing) {
    // Four cats of kind 3 on spaces 0 to 3 make two merges possible. The login is claimed
    // beforehand, or its own completed task would already light the badge.
    Arrancar({{3, 0}, {3, 1}, {3, 2}, {3, 3}}, [&] {
        db().ReclamarDailyTask(DailyTasksManager::kLogin);
        FijarTarea(DailyTasksManager::kMerge, 9);
    });
    ASSERT_FALSE(Alerta()) << "nothing waits for a claim";
    ArrastrarGato(0, Centro(*GatoDe(1)));
    Frames(1);
    EXPECT_EQ(ProgresoTarea(1), 10);
    EXPECT_TRUE(Alerta());
    // The eleventh merge: it must still give a cat of kind 4, with the count held at 10.
    ArrastrarGato(2, Centro(*GatoDe(3)));
    Frames(1);
    EXPECT_EQ(GatoEn(3), 4) << "the merge itself happened";
    EXPECT_EQ(ProgresoTarea(1), 10) << "progress never passes the target";
    EXPECT_TRUE(Alerta());
}

TEST_F(DailyTasksTest, ClaimingTheMergerPaysOnceAndItsLineComesBackDisabled) {
    Arrancar({}, [&] {
        db().ReclamarDailyTask(DailyTasksManager::kLogin);
        FijarTarea(DailyTasksManager::kMerge, 10);
    });
    EXPECT_TRUE(Alerta()) << "a task completed in an earlier run still waits for its claim";
    AbrirTareas();
    // The lines are expected in task order, and the same list is compared again after the claim: a
    // paid line keeps its place.
    const std::vector<std::string> lineas = {LineaTarea(1), LineaTarea(2), LineaTarea(3),
                                             LineaTarea(4), LineaTarea(5)};
    ASSERT_EQ(Lineas("DailyTasksGrid"), lineas);
    EXPECT_EQ(TextoDe(LineaTarea(1) + "/Titulo"), "The merger");
    EXPECT_EQ(TextoDe(LineaTarea(4) + "/Descripcion"), "Play and finish a minigame");
    EXPECT_EQ(TextoDe(LineaTarea(1) + "/ClaimButton/Recompensa"), "15");
    EXPECT_EQ(Progreso(LineaTarea(1)), "10/10");
    EXPECT_EQ(Progreso(LineaTarea(2)), "0/5");
    EXPECT_TRUE(Reclamable(LineaTarea(1)));
    const Color gris{204 / 255.0f, 195 / 255.0f, 205 / 255.0f, 1};
    // Two reasons lead to the same grey line: tasks 2 to 4 are not complete, and task 5 has
    // already been claimed.
    for (int id : {2, 3, 4, 5}) {
        EXPECT_FALSE(Reclamable(LineaTarea(id))) << id;
        EXPECT_EQ(Tinte(LineaTarea(id)), gris) << id;
    }

    const int sorpresas = Sonidos("surprise");
    Reclamar(LineaTarea(1));
    EXPECT_EQ(Diamantes(), 15);
    EXPECT_EQ(TextOf("DiamondsText"), "15");
    EXPECT_EQ(TextoDe("MonedasPanel/Texto"), "+15");
    EXPECT_TRUE(Activo("DiamantesAnim"));
    EXPECT_EQ(Sonidos("surprise"), sorpresas + 1);
    // One and not two: the login was claimed straight in the database during the set-up, which
    // neither pays nor adds to this count.
    EXPECT_EQ(Reclamados(), 1);
    EXPECT_FALSE(Alerta());
    const DailyTask tarea = Tarea(1);
    EXPECT_TRUE(tarea.reclamado);
    EXPECT_EQ(tarea.fechaReclamado, clock.UtcNow().Date());
    EXPECT_FALSE(Reclamable(LineaTarea(1)));
    EXPECT_EQ(Tinte(LineaTarea(1)), gris);
    EXPECT_EQ(Progreso(LineaTarea(1)), "10/10");
    EXPECT_TRUE(Boton(LineaTarea(1))->GetComponent<Animator>()->IsInState("isBuy"));
    EXPECT_TRUE(Linea(LineaTarea(1))->FindChild("Sello")->activeSelf()) << "stamped as paid";
    EXPECT_FALSE(Linea(LineaTarea(2))->FindChild("Sello")->activeSelf());
    EXPECT_EQ(Lineas("DailyTasksGrid"), lineas);

    // A second press on the paid line. The second of waiting gives a late payment time to show up
    // before the balance is read.
    Reclamar(LineaTarea(1));
    Seconds(1);
    EXPECT_EQ(Diamantes(), 15);
    EXPECT_EQ(Reclamados(), 1);
}

TEST_F(DailyTasksTest, TheBadgeStaysWhileAnotherTaskWaitsForItsClaim) {
    Start();
    Frames(1);
    ASSERT_TRUE(Alerta()) << "the first run's login completes task 5";
    // Written before the panel opens, so its line is built as claimable.
    FijarTarea(DailyTasksManager::kMerge, 10);
    AbrirTareas();
    Reclamar(LineaTarea(5));
    EXPECT_TRUE(Alerta()) << "the merger is still complete";
    Reclamar(LineaTarea(1));
    EXPECT_FALSE(Alerta());
    EXPECT_EQ(Diamantes(), 5 + 15);
}

TEST_F(DailyTasksTest, AClaimOnAnEarlierUtcDayStartsEveryTaskOverAtTheNextCheck) {
    ReclamadoYCompleto(Utc(1, 23, 59, 40));
    FijarTarea(DailyTasksManager::kSpawn, 4);
    // Twenty seconds hold several of the timed checks, and none of them may reset anything while
    // the claim is from the same day.
    Hasta(Utc(1, 23, 59, 59.9));
    EXPECT_EQ(ProgresoTarea(1), 10) << "still the day of the claim";
    EXPECT_TRUE(Tarea(5).reclamado);

    // From 23:59:59.9 to 00:00:05.1 is 5.2 s, longer than the interval, so at least one check
    // falls after midnight wherever the timer stood.
    Hasta(Utc(2, 0, 0, 5.1));  // the check runs every 5 s
    for (const DailyTask& t : db().ObtenerTodosDailyTask()) {
        EXPECT_EQ(t.progresoActual, 0) << t.idDailyTask;
        EXPECT_FALSE(t.reclamado) << t.idDailyTask;
        // The claim date is cleared too. If yesterday's date stayed in a row, a later check would
        // find an old claim and wipe the new day's progress.
        EXPECT_EQ(t.fechaReclamado, DateTime::MinValue()) << t.idDailyTask;
    }
    // The 5 diamonds are those of the login task, claimed before midnight.
    EXPECT_EQ(Diamantes(), 5) << "the complete task went back to 0 without paying";
    EXPECT_FALSE(Alerta());
}

TEST_F(DailyTasksTest, WithNothingClaimedProgressCarriesOverToTheNextDay) {
    clock.Set(Utc(1, 23, 59, 50));
    Start();
    Frames(1);
    FijarTarea(DailyTasksManager::kMerge, 4);
    // Twenty seconds past midnight, so several checks have run on the new day. Without a claim
    // there is no old date to find, and both the 4 merges and the login stay.
    Hasta(Utc(2, 0, 0, 20));
    EXPECT_EQ(ProgresoTarea(1), 4);
    EXPECT_EQ(ProgresoTarea(5), 1);
    EXPECT_TRUE(Alerta());
}

TEST_F(DailyTasksTest, ALineBuiltBeforeAResetPaysNothing) {
    Start();
    Frames(1);
    AbrirTareas();
    ASSERT_TRUE(Reclamable(LineaTarea(5)));
    // The button stays enabled from the old rows, so the claim has to look at the row again and
    // not trust what the line showed when it was built.
    db().RestablecerDailyTasks();  // what the check does while the panel stays open
    Reclamar(LineaTarea(5));
    EXPECT_EQ(Diamantes(), 0);
    EXPECT_EQ(Reclamados(), 0);
    EXPECT_FALSE(Tarea(5).reclamado);
    EXPECT_EQ(Progreso(LineaTarea(5)), "0/1") << "the panel shows the rows as they are";
    EXPECT_FALSE(Reclamable(LineaTarea(5)));
}

TEST_F(DailyTasksTest, AClaimJustAfterMidnightComesAfterTheResetItWasDue) {
    ReclamadoYCompleto(Utc(1, 23, 59, 50));
    AbrirTareas();
    ASSERT_TRUE(Reclamable(LineaTarea(1)));
    // Past midnight, before the next timed check.
    Hasta(Utc(2, 0, 0, 0.1));
    // The line still offers 15 diamonds, but the claim runs the overdue reset first and then finds
    // 0 of 10. Paying first would give 20 in total.
    Reclamar(LineaTarea(1));
    EXPECT_EQ(Diamantes(), 5) << "yesterday's merger is gone";
    EXPECT_EQ(ProgresoTarea(1), 0);
    EXPECT_FALSE(Tarea(1).reclamado);
}

TEST_F(DailyTasksTest, TheCountdownCountsDownWhileThePanelIsOpen) {
    Start();
    Frames(1);
    AbrirTareas();
    // Starting on a half second keeps the length of a frame from moving the result across a whole
    // second: just under 2.5 s left shows 2, one second later 1, and two seconds after that
    // midnight has passed.
    clock.Set(Utc(1, 23, 59, 57.5));
    Frames(1);
    EXPECT_EQ(TextoDe("CuentaAtras/DailyTaskText"), "Restarting in: 00:00:02");
    Seconds(1);
    EXPECT_EQ(TextoDe("CuentaAtras/DailyTaskText"), "Restarting in: 00:00:01");
    Seconds(2);
    EXPECT_EQ(TextoDe("CuentaAtras/DailyTaskText"), "Restarting in: 23:59:59");
}

TEST_F(DailyTasksTest, BothPanelsSpeakTheStoredLanguage) {
    Start();
    datos().establecerIDIOMA(IdiomaController::ARABE);
    // The new start makes the castle build its texts from the stored language.
    Restart();
    Frames(1);
    const IDIOMA arabe(IdiomaController::ARABE);
    AbrirTareas();
    // The text lists start at 0 and the task ids at 1, so task 2 reads entry 1.
    EXPECT_EQ(TextoDe(LineaTarea(2) + "/Titulo"), arabe.DATOS_DAILYTASK_TITULO.at(1));
    EXPECT_EQ(TextoDe(LineaTarea(2) + "/Descripcion"), arabe.DATOS_DAILYTASK_DESCP.at(1));
    // rfind with position 0 matches only at the start of the text, so this checks the translated
    // words and leaves out the digits, which change with the clock.
    EXPECT_EQ(TextoDe("CuentaAtras/DailyTaskText").rfind(arabe.DATOS_OTHER.at(2), 0), 0u);
    Cerrar("dailyTasksContent");
    AbrirLogros();
    const std::string linea = AchivementsManager::NombreLinea(BitacoraLogroID::GatosComprados);
    EXPECT_EQ(TextoDe(linea + "/Descripcion"), arabe.DATOS_LOGROS.at("GatosComprados"));
}

struct CasoCuenta {
    DateTime ahora;
    const char* texto;
};

TEST(DailyTaskCountdownTest, TheTextLeadsTheWholeSecondsLeftToUtcMidnight) {
    // Parts of a second are dropped: 12:34:56.7 leaves 11:25:03.3 and shows 03. Midnight itself
    // shows 00:00:00 and not 24:00:00, and the smallest step after it already shows 23:59:59.
    const CasoCuenta casos[] = {
        {Utc(1, 23, 59, 58), "Restarting in: 00:00:02"},
        {Utc(1, 23, 59, 58.5), "Restarting in: 00:00:01"},
        {Utc(1, 23, 59, 59.9999999), "Restarting in: 00:00:00"},
        {Utc(2, 0, 0, 0), "Restarting in: 00:00:00"},
        {Utc(2, 0, 0, 0.0000001), "Restarting in: 23:59:59"},
        {Utc(1, 10, 0, 0), "Restarting in: 14:00:00"},
        {Utc(1, 12, 34, 56.7), "Restarting in: 11:25:03"},
    };
    for (const CasoCuenta& c : casos)
        EXPECT_EQ(DailyTasksManager::TextoCuentaAtras(c.ahora), c.texto) << c.ahora.Ticks();
}

// The daily login after a claim made the day before: the count at start must survive the
// reset check that follows it.
struct CasoLogin {
    // Becomes part of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* nombre;
    double horas;  // from the last pause to the next start
    int progreso;  // of task 5 once the first check has run
};

// GoogleTest finds this by the type of its argument and prints the case by name instead of as raw
// bytes.
void PrintTo(const CasoLogin& c, std::ostream* os) {
    *os << c.nombre;
}

class DailyLoginTest : public DailyTasksTest, public ::testing::WithParamInterface<CasoLogin> {};

TEST_P(DailyLoginTest, TheLoginOfTheNextDayCountsOnceTheResetIsDone) {
    const CasoLogin& c = GetParam();
    Start();
    datos().noMostrarTutorial();
    // The claim dated today is what makes the reset due at the next start.
    db().ReclamarDailyTask(DailyTasksManager::kLogin);
    Quit();  // a pause: it stores the last-login time
    clock.Advance(c.horas * 3600);
    Start();
    Seconds(2);
    // After 25 hours the row is cleared and then counted, giving 1; a count made before the reset
    // would be wiped to 0. After 23 hours the reset comes as well, as the cleared claim below
    // shows, but no login is added.
    EXPECT_EQ(ProgresoTarea(5), c.progreso) << c.nombre;
    EXPECT_FALSE(Tarea(5).reclamado) << c.nombre;
    EXPECT_EQ(Alerta(), c.progreso == 1) << c.nombre;
}

INSTANTIATE_TEST_SUITE_P(
    Login, DailyLoginTest,
    // Under a full day since the last pause the login does not count, even on a new UTC day.
    ::testing::Values(CasoLogin{"un_dia_y_una_hora", 25, 1}, CasoLogin{"veintitres_horas", 23, 0}),
    [](const auto& info) { return std::string(info.param.nombre); });

TEST_F(DailyTasksTest, AMinigameCountsTaskFourAfterTheResetCheck) {
    Start();
    // Without this claim no reset would be due, and the 6 merges would carry over to the next day.
    db().ReclamarDailyTask(DailyTasksManager::kLogin);
    FijarTarea(DailyTasksManager::kMerge, 6);
    Quit();
    clock.Advance(86400);
    // Only the engine is made here, since Start() would open the castle, whose own check would do
    // the reset before the minigame counts anything.
    MakeEngine();
    engine->LoadSceneNow(2);  // a minigame scene: no castle, no daily-task manager
    Frames(1);
    ASSERT_EQ(DailyTasksManager::Instance(), nullptr);
    // With no manager alive, this static call has to do the overdue reset itself and then add one.
    // In the other order the new count would be lost with yesterday's progress.
    DailyTasksManager::SumarUnoDailyTaskById(DailyTasksManager::kMinijuego);
    EXPECT_EQ(ProgresoTarea(4), 1);
    EXPECT_EQ(ProgresoTarea(1), 0) << "yesterday's claim started the tasks over first";
    EXPECT_FALSE(Tarea(5).reclamado);
    // A second finished game on the same day leaves the count at 1, since progress stops at the
    // target.
    DailyTasksManager::SumarUnoDailyTaskById(DailyTasksManager::kMinijuego);
    EXPECT_EQ(ProgresoTarea(4), 1);
}

}  // namespace
}  // namespace qm::test
