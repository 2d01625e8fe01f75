/*
 * Lends out list entries and takes them back by their active state: an inactive entry is free, an
 * active one is in use. setParentName frees every entry for a new category, then getPooledObject
 * is called once per item. Both fill the pool first if Awake has not run yet, and Nuevo records
 * each entry it creates so that the next setParentName frees it too.
 */
#include "customization/ObjectPooler.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"

namespace qm {

namespace {
// The picture of an entry: the image on the entry's button.
Image* ImagenDeEntrada(SceneObject& entrada) {
    Button* boton = entrada.GetComponentInChildren<Button>(true);
    return boton ? boton->GetComponent<Image>() : nullptr;
}
}  // namespace

void ObjectPooler::Awake() {
    Llenar();
}

void ObjectPooler::Llenar() {
    // Awake fills the pool; a call that comes first (the list built in the same callback that
    // showed it) fills it then.
    if (lleno_) return;
    // Set before the checks, so a missing template is reported once and not tried again.
    lleno_ = true;
    if (!pooledObject) {
        Log::Error("pooledObject es NULL :: Asignar en el inspector");
        return;
    }
    for (int i = 0; i < pooledAmount; ++i) {
        if (SceneObject* entrada = Nuevo()) entrada->SetActive(false);
    }
}

SceneObject* ObjectPooler::Nuevo() {
    SceneObject* contenido = parent.get();
    if (!pooledObject || !contenido) return nullptr;
    SceneObject* entrada = engine().Instantiate(*pooledObject, contenido);
    if (entrada) pooledObjects.emplace_back(entrada);
    return entrada;
}

void ObjectPooler::setParentName(const std::string& newTheme) {
    Llenar();
    SceneObject* contenido = parent.get();
    if (!contenido) return;
    contenido->setName("PANEL" + newTheme);
    if (ScrollView* vista = contenido->GetComponentInParent<ScrollView>())
        vista->setNormalizedPosition({0, 1});
    for (const Handle<SceneObject>& h : pooledObjects)
        if (SceneObject* entrada = h.get()) entrada->SetActive(false);
}

SceneObject* ObjectPooler::getPooledObject(const std::string&) {
    Llenar();
    for (const Handle<SceneObject>& h : pooledObjects) {
        SceneObject* entrada = h.get();
        if (!entrada || entrada->destroyed() || entrada->activeSelf()) continue;
        entrada->SetActive(true);
        // Wipes the picture of the last category, which a locked item would otherwise still show.
        if (Image* imagen = ImagenDeEntrada(*entrada)) imagen->setSprite(basicImg);
        return entrada;
    }
    // With 50 entries and 60 items, the last 10 come from Nuevo, or are left out when the pool may
    // not grow.
    if (!willGrow) return nullptr;
    SceneObject* entrada = Nuevo();
    if (entrada)
        if (Image* imagen = ImagenDeEntrada(*entrada)) imagen->setSprite(basicImg);
    return entrada;
}

}  // namespace qm
