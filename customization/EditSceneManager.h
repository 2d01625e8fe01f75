#pragma once
// The castle editor, a mode of the castle scene. While its overlay is open a tapped slot
// becomes the selected one; category buttons fill a scrolling list with the houses, castle
// ornaments or backgrounds, or show the colour picker for the bed or the house background;
// a tapped item changes the selected slot (its house, or on the last four slots its castle
// ornament) or the scene background.
//
// Slot changes live in the slot pictures and colours and are written through the slot
// layout's save as soon as they are made; the background choice is kept in the preferences
// ("fondo_escena") at once. Its creation step has the slot layout build the castle slots, so
// it runs right after GameManager's (the scene sets the execution order).

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/SceneObject.h"
#include "engine/Sprite.h"
#include "engine/ui/Image.h"
#include "persistence/ObjetoEstetico.h"

namespace qm {

class EspaciosManager;
class ObjectPooler;

class EditSceneManager final : public Component {
public:
    // The tag of the item list's content, the object `_PanelElementos` names.
    static constexpr const char* kTagPanelElemento = "pnlElemento";
    // The tag of the earnings labels hidden while editing.
    static constexpr const char* kTagGanancia = "Ganancia";

    // Scene references.
    Handle<EspaciosManager> espacioManager;
    Handle<SceneObject> _PanelElementos;       // the item list's content, tagged "pnlElemento"
    Handle<SceneObject> _PanelElementosColor;  // the colour picker's panel
    std::optional<Sprite> _imgSeleccionada;    // the selection button of the selected slot
    std::optional<Sprite> _imgMask;            // ... and of every other slot
    std::array<Handle<Image>, 2> _Fondo;       // the scene background, back and front layer
    Handle<ObjectPooler> objectPooler;
    // The colours tab, whose look follows the colour panel, and the two buttons inside that
    // panel which choose what is painted: the bed or the house background ("cama", "fondoCasa").
    Handle<Image> btnCategoriaColor;
    std::optional<Sprite> imgColoresSeleccionado, imgColoresNormal;
    Handle<SceneObject> btnCama;
    Handle<SceneObject> btnFondoCasa;

    std::vector<Handle<SceneObject>> Ganancia;  // the labels hidden while editing
    // The house, castle and background rows, read at creation (the lucky machine replaces
    // them when it unlocks one).
    std::vector<ObjetoEstetico> ObjetosEsticos;
    std::string ActivePanel;                 // the category the list or panel shows
    Handle<SceneObject> btnCategoriaActual;  // the category button that opened it

    // The live editor.
    static EditSceneManager* current() { return current_.get(); }

    // --- properties ---
    const std::vector<ObjetoEstetico>& ObjetosEsticos1() const { return ObjetosEsticos; }
    void setObjetosEsticos1(std::vector<ObjetoEstetico> lista) {
        ObjetosEsticos = std::move(lista);
    }
    SceneObject* PanelElementos() const { return _PanelElementos.get(); }
    SceneObject* GatoSeleccionado() const { return _GatoSeleccionado.get(); }
    void setGatoSeleccionado(SceneObject* espacio) { _GatoSeleccionado = espacio; }
    // "cama" or "fondoCasa": the bed or the house background, whichever the picker paints.
    const std::string& EsCamaoFondo() const { return _EsCamaoFondo; }
    void setEsCamaoFondo(std::string parte) { _EsCamaoFondo = std::move(parte); }

    void Awake() override;

    // A category button ("casa", "castillo", "fondo"): fills the list with the category's
    // items, unless it already shows them.
    void ConstruirPanelCategoria(const std::string& categoria);
    // Puts item `i` of `categoria` with its picture into the list.
    void ponerElementoTema(const std::string& categoria, int i, const Sprite& sprite);
    // A colour button ("cama", "fondoCasa"): the colour picker paints that one.
    void ConstruirPanelCategoriaColor(const std::string& categoria);
    // A list entry: applies the item whose button is the current selection ("casa_12").
    void CambiarItem(const std::string& categoria);
    // A slot's selection button (the current selection): that slot becomes the selected
    // one. Only while the editor overlay is open.
    void seleccionarGato();
    // Entering editing: earnings labels hidden, cats under the selection buttons (so a tap
    // on a slot selects it), the selected slot highlighted.
    void PonerImagenGatoSeleccionado();
    // Leaving editing: the other way round.
    void QuitarImagenGatoSeleccionado();
    // Toggles the highlight of the selected slot (around screenshots).
    void quitarPonerImgGatoSeleccionado();

    // The colours tab: the colour picker for the target chosen last (the bed at first), with
    // that target's button marked.
    void AbrirColores();
    // Writes every slot through the slot layout's save.
    void GuardarEspacios();

private:
    bool CategoriaYaMostrada(const std::string& categoria);
    void MarcarColores(bool mostrado);
    void MarcarCategoria(const std::string& categoria);
    void MostrarFondoGuardado();
    bool MostrarFondo(const std::string& numero);
    void CambiarItemDe(const std::string& categoria, const std::string& nombreBoton);
    void PonerImagen(SceneObject* espacio, const std::optional<Sprite>& imagen);
    void MoverGatos(int indice);
    // Whether `espacio` is one of the last four slots, the ones a castle ornament crowns.
    static bool LlevaCastillo(const SceneObject* espacio);
    // Castle entries look disabled while the selected slot cannot take one.
    void ActualizarCastillos();

    static inline Handle<EditSceneManager> current_;
    Handle<SceneObject> _GatoSeleccionado;
    std::string _EsCamaoFondo = "cama";
};

}  // namespace qm
