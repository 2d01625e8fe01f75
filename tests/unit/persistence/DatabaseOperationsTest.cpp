// The game database operations on a freshly seeded file.

#include <gmock/gmock.h>

#include <set>

#include "persistence/DatabaseError.h"
#include "unit/persistence/PersistenceTest.h"

namespace qm::testing {
namespace {

using ::testing::ElementsAre;

// Drives the database operations on a file that StartGame has just seeded, writing through one
// method and reading back through another, or through SQL with Scalar, Exec and Dump, which show
// what the tables really hold. The expected ids, counts and texts come from the seed rows, so a
// change to the seed data changes the numbers here. Cases about claim dates move the simulated
// clock and expect the stored day to follow it. The ColourText cases use no database: they call
// the static colour conversions and the byte setters of EspacioJuego directly.
class DatabaseOperationsTest : public PersistenceTest {
protected:
    void SetUp() override {
        PersistenceTest::SetUp();
        StartGame();
    }

    // Reads the column by SQL because ObtenerLogrosActuales returns one achievement per counter
    // and could not show the progress of all 78.
    int Progreso(int idLogro) {
        return static_cast<int>(
            Scalar("SELECT progresoActual FROM Logro WHERE idLogro = " + std::to_string(idLogro)));
    }

    // Keeps the order of ObtenerLogrosActuales; the callers compare with ElementsAre, which checks
    // order as well as content.
    std::vector<int> LogroIds() {
        std::vector<int> ids;
        for (const Logro& logro : db().ObtenerLogrosActuales()) ids.push_back(logro.idLogro);
        return ids;
    }
};

TEST_F(DatabaseOperationsTest, Currencies) {
    // The amount is 2^49 + 0.5, which needs 51 significant bits: a double holds it exactly, while
    // an integer or single-precision step on the way to the file or back would lose the half.
    db().ActualizarMonedasJugadorById("GoldenCatCoin", 562949953421312.5);
    db().ActualizarMonedasJugadorById("DiamondCatCoin", 42);
    EXPECT_EQ(db().ObtenerMonedasJugadorById("GoldenCatCoin"), 562949953421312.5);
    EXPECT_EQ(db().ObtenerMonedasJugadorById("DiamondCatCoin"), 42.0);
    // An unknown currency reads as 0, just as a currency without coins does, so the reader cannot
    // tell the two apart; the row count below is what shows that the update added nothing.
    EXPECT_EQ(db().ObtenerMonedasJugadorById("NoSuchCoin"), 0.0);
    // Updating an unknown currency adds no row.
    db().ActualizarMonedasJugadorById("NoSuchCoin", 5);
    EXPECT_EQ(Scalar("SELECT count(*) FROM MonedasJugador"), 2);
}

TEST_F(DatabaseOperationsTest, PricesAndEarnings) {
    // Prices and earnings are not part of the seed. A cat without a row reads as 0, so the two
    // table checks are what tells an unfilled table from a price of 0.
    EXPECT_TRUE(db().IsTablaCostoGatoVacia());
    EXPECT_TRUE(db().IsTablaGananciaGatoVacia());
    EXPECT_EQ(db().ObtenerCostoGatoById(0), 0.0);
    EXPECT_EQ(db().ObtenerGananciaGatoById(0), 0.0);

    // All the prices in this case have exact binary forms (1102.5, 472.5, 992.25), so whole maps
    // and single values can be compared with == after the trip through the REAL column.
    const std::map<int, double> costos = {{0, 250}, {1, 525}, {2, 1102.5}};
    db().AgregarCostosGatos(costos);
    EXPECT_FALSE(db().IsTablaCostoGatoVacia());
    EXPECT_EQ(db().ObtenerTodosCostoGato(), costos);
    // Insert or replace: writing every price again rewrites them.
    db().AgregarCostosGatos({{0, 225}, {1, 472.5}, {2, 992.25}});
    EXPECT_EQ(db().ObtenerCostoGatoById(2), 992.25);
    db().ActualizarCostoGato(1, 999);
    EXPECT_EQ(db().ObtenerCostoGatoById(1), 999.0);
    // Still three rows: the second batch and the single update all fell on existing idGato keys,
    // where a plain INSERT would have been refused by the primary key.
    EXPECT_EQ(Scalar("SELECT count(*) FROM CostoGato"), 3);

    // A batch may skip cats: ids 2 to 48 get no row here, and 49 is found by its key, not by its
    // place in the table.
    db().AgregarGananciasGatos({{0, 1}, {1, 2}, {49, 562949953421312.0}});
    EXPECT_FALSE(db().IsTablaGananciaGatoVacia());
    EXPECT_EQ(db().ObtenerGananciaGatoById(49), 562949953421312.0);
    EXPECT_EQ(db().ObtenerGananciaGatoById(1), 2.0);
}

TEST_F(DatabaseOperationsTest, CounterStepRefreshesEveryAchievementFromItsCounter) {
    // A counter changed behind the achievements' back is picked up by the next step of any
    // counter.
    Exec("UPDATE BitacoraLogro SET cantidad = 5 WHERE idBitacoraLogro = 'GatosComprados';");
    db().SumarUnoBitacoraLogroPorId("GatosGenerados");

    EXPECT_EQ(Scalar("SELECT cantidad FROM BitacoraLogro WHERE idBitacoraLogro = "
                     "'GatosGenerados'"),
              1);
    struct Family {
        int first, last, progress;
    };
    // The six counters own consecutive id ranges that together cover 1 to 78. GatosGenerados (1 to
    // 15) shows the step just made, GatosComprados (31 to 45) shows the 5 written by SQL, and the
    // other four counters are still 0.
    const Family families[] = {{1, 15, 1},  {16, 30, 0}, {31, 45, 5},
                               {46, 52, 0}, {53, 67, 0}, {68, 78, 0}};
    for (const Family& f : families)
        for (int id = f.first; id <= f.last; ++id) EXPECT_EQ(Progreso(id), f.progress) << id;
}

TEST_F(DatabaseOperationsTest, HighestCatIsSetWithoutRefreshingAchievements) {
    EXPECT_EQ(db().ObtenerIdGatoMaximo(), 0);
    db().ActualizarGatoMaximo(7);
    EXPECT_EQ(db().ObtenerIdGatoMaximo(), 7);
    db().ActualizarGatoMaximo(3);  // sets, does not add or keep the maximum
    EXPECT_EQ(db().ObtenerIdGatoMaximo(), 3);
    // Achievements 68 to 78 follow the highest cat, yet setting it leaves their progress at 0. The
    // step of an unrelated counter then copies the 3 into all of them, so code that needs their
    // progress up to date has to make a counter step after setting the cat.
    for (int id = 68; id <= 78; ++id) EXPECT_EQ(Progreso(id), 0) << id;
    db().SumarUnoBitacoraLogroPorId("GatosCombinados");
    for (int id = 68; id <= 78; ++id) EXPECT_EQ(Progreso(id), 3) << id;
}

TEST_F(DatabaseOperationsTest, CurrentAchievementsOnePerCounterInCounterOrder) {
    LogCapture log;
    const auto logros = db().ObtenerLogrosActuales();
    ASSERT_EQ(logros.size(), 6u);
    // With nothing claimed, each counter offers the first id of its range. The list is ordered by
    // the counter's name, not by the achievement's id, which is why 53 comes first and 1 fifth.
    EXPECT_THAT(LogroIds(), ElementsAre(53, 68, 16, 31, 1, 46));
    std::vector<std::string> counters;
    for (const Logro& l : logros) counters.push_back(l.bitacoraLogro.idBitacoraLogro);
    EXPECT_THAT(counters, ElementsAre("ActividadesDiariasCompletadas", "GatoMaximoDesbloqueado",
                                      "GatosCombinados", "GatosComprados", "GatosGenerados",
                                      "ObjetosDesbloqueablesObtenidos"));
    const Logro& first = logros[0];
    EXPECT_EQ(first.descripcionLogro, "Complete daily tasks");
    EXPECT_EQ(first.progresoTotal, 5);
    EXPECT_EQ(first.recompenzaDCC, 10);
    EXPECT_FALSE(first.completado);
    EXPECT_FALSE(first.reclamado);
    EXPECT_EQ(first.tituloLogro, "");
    // ObtenerLogrosActuales has run twice by now, once inside LogroIds, so the lines are looked
    // for and not counted.
    EXPECT_TRUE(log.Has(LogLevel::Info, "Obteniendo logros actuales"));
    EXPECT_TRUE(log.Has(LogLevel::Info, "Logro 53"));
    EXPECT_TRUE(log.Has(LogLevel::Info, "Logro 46"));
    EXPECT_TRUE(log.Has(LogLevel::Info, "logrosActuales Count: 6"));
}

TEST_F(DatabaseOperationsTest, ClaimingMovesACounterToItsNextAchievement) {
    db().ActualizarLogroCompletado(1);
    db().ActualizarLogroReclamado(1);
    // Claiming 1 brings forward 2, the next id of the same counter. The entry keeps its fifth
    // place because the order depends on the counter alone.
    EXPECT_THAT(LogroIds(), ElementsAre(53, 68, 16, 31, 2, 46));
    EXPECT_EQ(Scalar("SELECT completado FROM Logro WHERE idLogro = 1"), 1);

    // A counter whose achievements are all claimed drops out.
    for (int id = 46; id <= 52; ++id) db().ActualizarLogroReclamado(id);
    // Ids 46 to 52 were claimed without being marked complete, so the claim alone decides which
    // achievement is current. Readers must not count on six entries: the list shrinks as counters
    // run out.
    EXPECT_THAT(LogroIds(), ElementsAre(53, 68, 16, 31, 2));

    db().SumarUnoBitacoraLogroPorId("GatosGenerados");
    const auto logros = db().ObtenerLogrosActuales();
    // Index 4 is still GatosGenerados, now at achievement 2. One step shows in both places: the
    // achievement's own progress and the counter returned with it.
    EXPECT_EQ(logros[4].progresoActual, 1);
    EXPECT_EQ(logros[4].bitacoraLogro.cantidad, 1);
}

TEST_F(DatabaseOperationsTest, DailyTasks) {
    db().SumarUnoDailyTaskById(1);
    db().SumarUnoDailyTaskById(1);
    // Task ids start at 1 and the list at 0, so task 4 is tasks[3] below. The claim is recorded
    // although the task's progress is 0: the operation does not ask whether the goal was reached.
    db().ReclamarDailyTask(4);
    const auto tasks = db().ObtenerTodosDailyTask();
    ASSERT_EQ(tasks.size(), 5u);
    EXPECT_EQ(tasks[0].progresoActual, 2);
    EXPECT_TRUE(tasks[3].reclamado);
    EXPECT_EQ(tasks[3].fechaReclamado, DateTime::FromParts(2026, 3, 1));
    EXPECT_FALSE(tasks[0].reclamado);
    // The seed stores NULL for a task never claimed, and it is read back as MinValue, so callers
    // compare with that and need no optional.
    EXPECT_EQ(tasks[0].fechaReclamado, DateTime::MinValue());

    db().RestablecerDailyTasks();
    for (const DailyTask& t : db().ObtenerTodosDailyTask()) {
        EXPECT_EQ(t.progresoActual, 0);
        EXPECT_FALSE(t.reclamado);
        EXPECT_EQ(t.fechaReclamado, DateTime::MinValue());
    }
}

TEST_F(DatabaseOperationsTest, LatestClaimDateFollowsTheEngineClock) {
    db().RestablecerDailyTasks();
    // With no claim date in any row, the answer is the clock's present instant and not MinValue,
    // so a caller that compares days sees today.
    EXPECT_EQ(db().ObtenerFechaReclamadoDailyTask(), StartInstant());

    db().ReclamarDailyTask(1);
    clock().Advance(86400);  // the next day
    db().ReclamarDailyTask(2);
    // The hour passes without a claim. Expecting plain 2 March below shows that the answer is the
    // stored day of the latest claim, neither the clock's instant nor the earlier claim of 1
    // March.
    clock().Advance(3600);
    const DateTime latest = db().ObtenerFechaReclamadoDailyTask();
    EXPECT_EQ(latest, DateTime::FromParts(2026, 3, 2));
    EXPECT_EQ(latest.Kind(), DateTimeKind::Utc);

    // A claim late in the UTC day still carries that day.
    clock().Set(DateTime::FromParts(2026, 3, 5, 23, 59, 59));
    // One second before midnight: rounding to the nearest day would give 6 March, so the time has
    // to be cut off.
    db().ReclamarDailyTask(3);
    EXPECT_EQ(db().ObtenerFechaReclamadoDailyTask(), DateTime::FromParts(2026, 3, 5));
}

TEST_F(DatabaseOperationsTest, TheItemMultiplierOfAnOwnedSaveFollowsEveryChangeOfTheItems) {
    // Repeats the multiplier checks while the connection owns the file. A sum kept from an earlier
    // read would be wrong after an unlock, a rollback or a reconnection, so a read follows each of
    // them.
    db().SetExclusiveLocking(true);
    // A local guard: its destructor restores normal locking on every way out of the case, an
    // exception included.
    struct Normal {
        DatabaseManager& db;
        ~Normal() { db.SetExclusiveLocking(false); }
    } normal{db()};
    EXPECT_EQ(db().ObtenerMultiplicadorTotalGCC(), 0.0);
    db().ActualizarMonedasJugadorById("GoldenCatCoin", 5);  // other writes keep it
    db().ActualizarObjetoDesbloqueableDesbloquearObjeto(1);
    // Kept as it was read so that the read after the rollback can be compared exactly, without a
    // tolerance.
    const double uno = db().ObtenerMultiplicadorTotalGCC();
    EXPECT_GT(uno, 0.0);
    {
        // Read inside a change that is then given up: the sum goes back with it.
        DatabaseManager::Transaction change(db());
        db().ActualizarObjetoDesbloqueableDesbloquearObjeto(149);
        // The read sees the unlock not yet committed: 0.2 + 0.2 = 0.4, with a tolerance because
        // 0.2 has no exact binary form. The block then ends without a commit, and the destructor
        // of change undoes the unlock.
        EXPECT_NEAR(db().ObtenerMultiplicadorTotalGCC(), 0.4, 1e-12);
    }
    EXPECT_EQ(db().ObtenerMultiplicadorTotalGCC(), uno);
    db().ActualizarObjetoDesbloqueableDesbloquearObjeto(149);
    EXPECT_NEAR(db().ObtenerMultiplicadorTotalGCC(), 0.4, 1e-12);
    // A new connection reads it afresh.
    db().Desconectar();
    // No call to connect is needed after Desconectar: the next operation opens the file again by
    // itself.
    EXPECT_NEAR(db().ObtenerMultiplicadorTotalGCC(), 0.4, 1e-12);
}

TEST_F(DatabaseOperationsTest, ItemMultiplierAndItemsOfACat) {
    // The sum counts unlocked items only: it is 0 here although all 150 items carry a multiplier
    // of 0.2.
    EXPECT_EQ(db().ObtenerMultiplicadorTotalGCC(), 0.0);
    db().ActualizarObjetoDesbloqueableDesbloquearObjeto(1);
    db().ActualizarObjetoDesbloqueableDesbloquearObjeto(149);
    EXPECT_NEAR(db().ObtenerMultiplicadorTotalGCC(), 0.4, 1e-12);

    const auto items = db().ObtenerObjetosByIdGato(49);
    ASSERT_EQ(items.size(), 3u);
    for (int k = 0; k < 3; ++k) {
        // Three items a cat put those of cat 49 at 3 * 49 + 1 = 148 up to 150, in id order. Item
        // 149, unlocked above, is therefore items[1].
        EXPECT_EQ(items[k].idObjeto, 148 + k);
        EXPECT_EQ(items[k].nombreObjeto, "item_" + std::to_string(k + 1));
        EXPECT_EQ(items[k].idGato, 49);
        EXPECT_EQ(items[k].progresoMaximo, 4);
        EXPECT_DOUBLE_EQ(items[k].multiplicador, 0.2);
    }
    EXPECT_TRUE(items[1].desbloqueado);
    EXPECT_FALSE(items[0].desbloqueado);

    db().ActualizarObjetoDesbloqueableSumarProgresoActual(148);
    db().ActualizarObjetoDesbloqueableSumarProgresoActual(148);
    EXPECT_EQ(db().ObtenerObjetosByIdGato(49)[0].progresoActual, 2);
    EXPECT_TRUE(db().ObtenerObjetosByIdGato(77).empty());
}

TEST_F(DatabaseOperationsTest, ItemsThatCanStillProgressUpToTheHighestCat) {
    // The limit is included: a highest cat of 1 covers cats 0 and 1, so 2 * 3 = 6 items, and 49
    // covers all fifty cats, so 150.
    EXPECT_EQ(db().ObtenerPosiblesObjetosByIdGatoMaximo(1).size(), 6u);
    // Item 2 leaves the list by its flag alone, with its progress still 0 of 4, and returns as
    // soon as the flag is set again.
    db().ActualizarObjetoDesbloqueableDisponibleParaMejora(2, false);
    const auto items = db().ObtenerPosiblesObjetosByIdGatoMaximo(1);
    std::vector<int> ids;
    for (const auto& item : items) ids.push_back(item.idObjeto);
    EXPECT_THAT(ids, ElementsAre(1, 3, 4, 5, 6));
    db().ActualizarObjetoDesbloqueableDisponibleParaMejora(2, true);
    EXPECT_EQ(db().ObtenerPosiblesObjetosByIdGatoMaximo(1).size(), 6u);
    EXPECT_EQ(db().ObtenerPosiblesObjetosByIdGatoMaximo(49).size(), 150u);
}

TEST_F(DatabaseOperationsTest, Upgrades) {
    const auto upgrades = db().ObtenerUpgrades();
    ASSERT_EQ(upgrades.size(), 3u);
    // Upgrade ids start at 0 and match the index here. The columns maximo and disponibleMejora are
    // read into progresoMaximo and disponibleParaMejorar.
    EXPECT_EQ(upgrades[2].idObjeto, 2);
    EXPECT_EQ(upgrades[2].progresoMaximo, 5);
    EXPECT_TRUE(upgrades[2].disponibleParaMejorar);
    EXPECT_FALSE(db().ObtenerUpgradeById(3).has_value());

    // One call both raises the level by one and unlocks the upgrade; a separate call closes it to
    // further improvement.
    db().ActualizarUpgrade(0);
    db().ActualizarUpgradeNoDisponibleMejora(0);
    const auto upgrade = db().ObtenerUpgradeById(0);
    ASSERT_TRUE(upgrade.has_value());
    EXPECT_EQ(upgrade->progresoActual, 1);
    EXPECT_TRUE(upgrade->desbloqueado);
    EXPECT_FALSE(upgrade->disponibleParaMejorar);
}

TEST_F(DatabaseOperationsTest, PriceReductionCountsOnlyUnlockedUpgradeOne) {
    EXPECT_EQ(db().ObtenerPorcentajeReduccionCostoGatosTienda(), 0.0);
    db().ActualizarUpgrade(0);
    db().ActualizarUpgrade(2);
    EXPECT_EQ(db().ObtenerPorcentajeReduccionCostoGatosTienda(), 0.0);
    // Three levels of upgrade 1 give 0.3, a tenth a level, while the levels of upgrades 0 and 2
    // above added nothing.
    for (int level = 0; level < 3; ++level) db().ActualizarUpgrade(1);
    EXPECT_NEAR(db().ObtenerPorcentajeReduccionCostoGatosTienda(), 0.3, 1e-12);
}

TEST_F(DatabaseOperationsTest, CosmeticsAndPuzzlePieces) {
    const std::pair<const char*, size_t> categories[] = {
        {"casa", 40}, {"castillo", 15}, {"fondo", 15}, {"puzzle", 90}, {"nada", 0}};
    for (const auto& [categoria, count] : categories)
        EXPECT_EQ(db().ObtenerObjetosEsteticosPorCategoria(categoria).size(), count) << categoria;
    const auto fondos = db().ObtenerObjetosEsteticosPorCategoria("fondo");
    // Numbering starts at 0 in each category, so the last of fifteen is fondo_14.
    EXPECT_EQ(fondos[14].nombre, "fondo_14");
    EXPECT_EQ(fondos[14].categoria, "fondo");
    EXPECT_TRUE(fondos[14].desbloqueado);

    const auto piezas = db().ObtenerPiezasPuzzle();
    ASSERT_EQ(piezas.size(), 90u);
    // The order must be numeric: sorted as text, puzzle_10 would come before puzzle_2.
    for (int i = 0; i < 90; ++i) EXPECT_EQ(piezas[i].posicion, i);

    db().ActualizarDesbloquearElementoEstetico("puzzle_5");
    db().ActualizarDesbloquearElementoEstetico("puzzle_89");
    const auto bloqueadas = db().ObtenerPiezasPuzzleBloqueadas();
    EXPECT_EQ(bloqueadas.size(), 88u);
    for (const PiezaPuzzle& p : bloqueadas) {
        EXPECT_NE(p.posicion, 5);
        EXPECT_NE(p.posicion, 89);
        EXPECT_FALSE(p.desbloqueado);
    }
    EXPECT_TRUE(db().ObtenerPiezasPuzzle()[5].desbloqueado);
    // The 70 are casa, castillo and fondo (40 + 15 + 15). Puzzle pieces stay out of this list even
    // when unlocked, as two of them are by now.
    EXPECT_EQ(db().ObtenerObjetosEsteticos().size(), 70u);
}

TEST_F(DatabaseOperationsTest, SavedBoard) {
    const std::string before = Dump("EspacioJuego");
    // An empty list changes nothing; it does not clear the board.
    db().GuardarEspaciojuego({});
    EXPECT_EQ(Dump("EspacioJuego"), before);
    EXPECT_TRUE(db().ObtenerJuegoMerge().empty());

    // GatoMerge takes the cat's number first and the slot second, so slot 2 is given twice. Cat 0
    // is a real cat and must not be read as an empty slot; -1 is the mark for that.
    db().GuardarEspaciojuego({GatoMerge(5, 2), GatoMerge(0, 6), GatoMerge(9, 2)});
    const auto gatos = db().ObtenerJuegoMerge();
    ASSERT_EQ(gatos.size(), 2u);
    EXPECT_EQ(gatos[0].posicionGato, 2);
    EXPECT_EQ(gatos[0].numeroGato, 9);  // the later entry for the same slot wins
    EXPECT_EQ(gatos[1].posicionGato, 6);
    EXPECT_EQ(gatos[1].numeroGato, 0);

    // The -1 empties slot 2, while slot 6, absent from the list, keeps its cat: a save touches
    // only the slots it names.
    db().GuardarEspaciojuego({GatoMerge(-1, 2)});
    EXPECT_EQ(db().ObtenerJuegoMerge().size(), 1u);
}

TEST_F(DatabaseOperationsTest, SlotsRoundTripTheirColoursAsText) {
    EspacioJuego espacio;
    // The seed fills slots 0 to 7, so 8 is the first position that an insert can take without
    // meeting an existing key.
    espacio.posicion = 8;
    espacio.idGato = 4;
    espacio.numeroCasa = 12;
    espacio.numeroCastillo = 3;
    espacio.setColorFondoCasaBytes({208, 253, 241, 255});
    espacio.setColorCamaBytes({0, 128, 255, 255});
    db().InsertarEspaciojuego({espacio});

    EXPECT_EQ(Scalar("SELECT count(*) FROM EspacioJuego WHERE posicion = 8 AND ColorFondoCasa = "
                     "'RGBA(0.816, 0.992, 0.945, 1.000)' AND ColorCama = "
                     "'RGBA(0.000, 0.502, 1.000, 1.000)'"),
              1);
    const auto espacios = db().ObtenerEspaciosjuego();
    ASSERT_EQ(espacios.size(), 9u);
    const EspacioJuego& back = espacios[8];
    EXPECT_EQ(back.posicion, 8);
    EXPECT_EQ(back.idGato, 4);
    EXPECT_EQ(back.numeroCasa, 12);
    EXPECT_EQ(back.numeroCastillo, 3);
    // Three decimals are enough to get the byte back: the text is off by at most 0.0005, or about
    // 0.13 of a byte step, and rounding removes that. For example, 208 / 255 is written 0.816, and
    // 0.816 * 255 = 208.08 gives 208.
    EXPECT_EQ(back.colorFondoCasaBytes(), (EspacioJuego::Rgba8{208, 253, 241, 255}));
    EXPECT_EQ(back.colorCamaBytes(), (EspacioJuego::Rgba8{0, 128, 255, 255}));

    // The stored alpha is not read: slots are opaque.
    Exec(
        "UPDATE EspacioJuego SET ColorCama = 'RGBA(0.500, 0.250, 0.125, 0.300)' WHERE posicion "
        "= 8;");
    // Rounded to the nearest byte: 0.5 * 255 = 127.5 gives 128, 63.75 gives 64 and 31.875 gives
    // 32; the 0.300 is replaced by 255.
    EXPECT_EQ(db().ObtenerEspaciosjuego()[8].colorCamaBytes(),
              (EspacioJuego::Rgba8{128, 64, 32, 255}));
}

TEST(ColourText, WritesThreeDecimalsClampedToTheUnitRange) {
    // The third row goes outside the range on both sides, and its 0.0005 rounds up to 0.001. In
    // the fourth, minus zero must lose its sign, or the text would grow by a character and move
    // the numbers after it; 0.9996 rounds up to 1.000.
    const std::pair<Color, const char*> cases[] = {
        {Color(0.816f, 0.992f, 0.945f, 1.0f), "RGBA(0.816, 0.992, 0.945, 1.000)"},
        {Color(0, 0, 0, 0), "RGBA(0.000, 0.000, 0.000, 0.000)"},
        {Color(1.5f, -0.2f, 0.0005f, 2.0f), "RGBA(1.000, 0.000, 0.001, 1.000)"},
        {Color(-0.0f, 0.9996f, 0.1234f, 0.5f), "RGBA(0.000, 1.000, 0.123, 0.500)"},
    };
    for (const auto& [color, text] : cases) EXPECT_EQ(DatabaseManager::TextoColor(color), text);
}

TEST(ColourText, ReadsRedGreenBlueFromTheirPlacesAndAlphaAsOne) {
    const Color c = DatabaseManager::formatearColor("RGBA(0.796, 0.969, 1.000, 0.000)");
    EXPECT_FLOAT_EQ(c.r, 0.796f);
    EXPECT_FLOAT_EQ(c.g, 0.969f);
    EXPECT_FLOAT_EQ(c.b, 1.0f);
    EXPECT_FLOAT_EQ(c.a, 1.0f);
    // Malformed text throws and never yields a default colour. Decimal commas are refused too, so
    // TextoColor has to write points whatever the locale, or its own text could not be read back.
    for (const char* bad : {"", "RGBA(0.796, 0.969)", "RGBA(0,796, 0,969, 1,000, 1,000)",
                            "RGBA(abcde, 0.969, 1.000, 1.000)"})
        EXPECT_THROW(DatabaseManager::formatearColor(bad), std::invalid_argument) << bad;
}

TEST(ColourText, SlotColourBytesConvertWithRounding) {
    EspacioJuego espacio;
    espacio.setColorFondoCasa(Color(0.816f, 0.992f, 0.945f, 1.0f));
    EXPECT_EQ(espacio.colorFondoCasaBytes(), (EspacioJuego::Rgba8{208, 253, 241, 255}));
    // Out-of-range parts are clamped to 0 and 255; 127.5 rounds to 128 and 0.51 to 1. This setter
    // keeps the alpha it is given, unlike the reading of stored text.
    espacio.setColorCama(Color(-1.0f, 2.0f, 0.5f, 0.002f));
    EXPECT_EQ(espacio.colorCamaBytes(), (EspacioJuego::Rgba8{0, 255, 128, 1}));
    EXPECT_FLOAT_EQ(espacio.colorCama().g, 1.0f);
    EXPECT_FLOAT_EQ(espacio.colorCama().b, 128 / 255.0f);
}

TEST_F(DatabaseOperationsTest, CatNamesByLanguage) {
    struct Case {
        const char* idioma;
        const char* first;
        const char* last;
    };
    const Case cases[] = {
        {"Ingles", "Orange cat", "king cat"},
        {"Espanol", "Gatito naranja", "Gatito rey"},
        {"Portugues", "gatinho laranja", "rei gatinho"},
        {"Arabe", "قطة برتقالية", "قط الملك"},
        {"Japones", "オレンジ色の猫", "キングキャット"},
        {"Ruso", "оранжевый кот", "королевский кот"},
    };
    for (const Case& c : cases) {
        const auto names = db().ObtenerNombreGatoIdioma(c.idioma);
        EXPECT_EQ(names.front(), c.first) << c.idioma;
        EXPECT_EQ(names.back(), c.last) << c.idioma;
        // Every cat has its own name in every language.
        const std::set<std::string> distinct(names.begin(), names.end());
        EXPECT_EQ(distinct.size(), names.size()) << c.idioma;
        // The size check alone would let one missing translation through, since a single empty
        // name is distinct from the others.
        EXPECT_EQ(distinct.count(""), 0u) << c.idioma;
    }
    EXPECT_EQ(db().ObtenerNombreGatoIdioma("Ingles")[7], "sleepy cat");
    EXPECT_EQ(db().ObtenerNombreGatoIdioma("Espanol")[3], "Gatito Chef");
}

TEST_F(DatabaseOperationsTest, RussianBirthdayCatHasTwoZeroWidthSpacesBeforeItsFourthWord) {
    const std::string name = db().ObtenerNombreGatoIdioma("Ruso")[33];
    const std::string zwsp = "\u200B";
    size_t blank = 0;
    // Finds the third blank, each search starting just after the one before; the fourth word
    // begins at blank + 1. Offsets count bytes, and a zero-width space takes three in UTF-8, hence
    // zwsp.size().
    for (int word = 0; word < 3; ++word) {
        blank = name.find(' ', word == 0 ? 0 : blank + 1);
        ASSERT_NE(blank, std::string::npos);
    }
    EXPECT_EQ(name.substr(blank + 1, 2 * zwsp.size()), zwsp + zwsp);
    EXPECT_NE(name.substr(blank + 1 + 2 * zwsp.size(), zwsp.size()), zwsp);
    size_t count = 0;
    for (size_t at = name.find(zwsp); at != std::string::npos; at = name.find(zwsp, at + 1))
        ++count;
    EXPECT_EQ(count, 2u);
}

TEST_F(DatabaseOperationsTest, CatNamesReadOnlyTheFirstFiftyRows) {
    Exec("INSERT INTO NombreGato (idGato, Ingles) VALUES (50, 'Extra cat');");
    EXPECT_EQ(db().ObtenerNombreGatoIdioma("Ingles")[49], "king cat");
    Exec("DELETE FROM NombreGato WHERE idGato = 49;");
    // Fifty rows remain, so the row with id 50 moves into entry 49. An index equals the cat's id
    // only while ids 0 to 49 are all present.
    const auto names = db().ObtenerNombreGatoIdioma("Ingles");
    EXPECT_EQ(names[48], "fireman cat");
    EXPECT_EQ(names[49], "Extra cat");  // entry i is the i-th row in key order
}

TEST_F(DatabaseOperationsTest, CatNamesRefuseAnyOtherColumnText) {
    LogCapture log;
    const std::string hostile = "Ingles FROM NombreGato; DROP TABLE MonedasJugador; --";
    // SQLite would accept the first two as columns, since its names ignore case and idGato exists.
    // Their refusal shows that the text must be exactly a language's name, not merely some column
    // of the table.
    for (const std::string& idioma : {std::string("ingles"), std::string("idGato"), hostile})
        EXPECT_THROW(db().ObtenerNombreGatoIdioma(idioma), std::invalid_argument) << idioma;
    EXPECT_EQ(log.Count(LogLevel::Error), 3);
    for (const std::string& line : ErrorLines(log))
        EXPECT_THAT(line, ::testing::StartsWith("Error al obtener nombres Gato\n\r"));
    // Both currency rows are still there, so the DROP TABLE inside the third text never ran.
    EXPECT_EQ(Scalar("SELECT count(*) FROM MonedasJugador"), 2);
}

}  // namespace
}  // namespace qm::testing
