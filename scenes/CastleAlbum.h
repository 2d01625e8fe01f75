#pragma once
// The album panel's content: a scrolling grid of fifty tiles ("AlbumTile_k") made from the
// album tile template, and the info panel of one cat over it (the large picture, three item
// toggles "AlbumItemToggle_1".."_3" with their progress and bonus, the total bonus and
// "AlbumInfoCloseButton"), all wired into the scene's AlbumManager.

namespace qm {

class SceneObject;

namespace castle {

constexpr const char* kPrefabAlbumTile = "Prefabs/AlbumGatito";

// Fills the album panel `panel` (its content area `contenido`).
void BuildAlbum(SceneObject& panel, SceneObject& contenido);

}  // namespace castle
}  // namespace qm
