#include "minigames/Spawner.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "minigames/Item.h"
#include "minigames/ObjectPool.h"

namespace qm {

namespace {
constexpr double kPrimeraMoneda = 0.5;
constexpr double kPrimeraLlama = 2;
constexpr double kPrimerDiamante = 3.5;
// Coins and flames speed up until their base period is no longer above this.
constexpr float kPeriodoMinimo = 0.7f;
// Diamonds slow down until their base period reaches this.
constexpr float kPeriodoMaximoDiamante = 5;
}  // namespace

void Spawner::Awake() {
    spawnPosition = engine().FindWithTag("SpawnPosition");
    despawnPosition = engine().FindWithTag("DespawnPosition");
    if (!spawnPosition) Log::Error("spawnPosition es NULL :: Asignar en el inspector");
    if (!despawnPosition) Log::Error("despawnPosition es NULL :: Asignar en el inspector");
}

void Spawner::EmpezarSpawn() {
    monedas_ = StartRoutine(RutinaMonedas());
    llamas_ = StartRoutine(RutinaLlamas());
    diamantes_ = StartRoutine(RutinaDiamantes());
}

void Spawner::DetenerSpawn() {
    StopRoutine(monedas_);
    StopRoutine(llamas_);
    StopRoutine(diamantes_);
    if (ObjectPool* pool = ObjectPool::Instance()) pool->desactivarItems();
}

void Spawner::Soltar(SceneObject* item) {
    SceneObject* linea = spawnPosition.get();
    if (!item || !linea) return;
    Item* caida = item->GetComponent<Item>();
    // Placed while still inactive, so the free-column test never meets the item itself.
    if (caida && caida->CalcularStartPosition(*linea)) item->SetActive(true);
}

Routine Spawner::RutinaMonedas() {
    co_await Wait(kPrimeraMoneda);
    while (spawn) {
        if (ObjectPool* pool = ObjectPool::Instance()) Soltar(pool->GetCoinFromPool());
        if (coinSpawnTime > kPeriodoMinimo) coinSpawnTime -= 0.1f;
        co_await Wait(engine().random().Range(coinSpawnTime, coinSpawnTime + 0.5f));
    }
}

Routine Spawner::RutinaLlamas() {
    co_await Wait(kPrimeraLlama);
    while (spawn) {
        if (ObjectPool* pool = ObjectPool::Instance()) Soltar(pool->GetFlameFromPool());
        if (flameSpawnTime > kPeriodoMinimo) flameSpawnTime -= 0.1f;
        co_await Wait(engine().random().Range(flameSpawnTime, flameSpawnTime + 1.0f));
    }
}

Routine Spawner::RutinaDiamantes() {
    co_await Wait(kPrimerDiamante);
    while (spawn) {
        if (ObjectPool* pool = ObjectPool::Instance()) Soltar(pool->GetDiamondFromPool());
        if (diamondSpawnTime < kPeriodoMaximoDiamante) diamondSpawnTime += 0.5f;
        co_await Wait(engine().random().Range(diamondSpawnTime, diamondSpawnTime + 2.0f));
    }
}

}  // namespace qm
