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
    monedas_ = StartRoutine(Rutina(kPrimeraMoneda, &ObjectPool::GetCoinFromPool, coinSpawnTime,
                                   -0.1f, kPeriodoMinimo, 0.5f));
    llamas_ = StartRoutine(Rutina(kPrimeraLlama, &ObjectPool::GetFlameFromPool, flameSpawnTime,
                                  -0.1f, kPeriodoMinimo, 1.0f));
    diamantes_ = StartRoutine(Rutina(kPrimerDiamante, &ObjectPool::GetDiamondFromPool,
                                     diamondSpawnTime, 0.5f, kPeriodoMaximoDiamante, 2.0f));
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

Routine Spawner::Rutina(double primera, Tomar tomar, float& periodo, float cambio, float limite,
                        float extra) {
    co_await Wait(primera);
    while (spawn) {
        if (ObjectPool* pool = ObjectPool::Instance()) Soltar((pool->*tomar)());
        // Faster sequences step down to their limit, slower ones up to theirs.
        if (cambio < 0 ? periodo > limite : periodo < limite) periodo += cambio;
        co_await Wait(engine().random().Range(periodo, periodo + extra));
    }
}

}  // namespace qm
