#pragma once
// The settings panel's save backup (ui/RespaldoManager): the "ExportSaveButton" and
// "ImportSaveButton" row, the message line "SaveMessageText" below it, and the import card
// "ImportSaveCard" over the panel's content: its title, the list "ImportSaveList" of lines
// "Item_0", "Item_1"... (file name and size; "ImportSaveList/Item_0" for scripts), the
// message "ImportSaveListMessage" and "ImportSaveCloseButton".

namespace qm {

class SceneObject;

namespace castle {

// Adds the row `arriba` units below the top of `contenido` (the settings panel's content).
void BuildSaveBackup(SceneObject& contenido, float arriba);

}  // namespace castle
}  // namespace qm
