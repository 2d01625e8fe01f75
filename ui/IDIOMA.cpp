#include "ui/IDIOMA.h"

namespace qm {

IDIOMA::IDIOMA(int idioma_) : idioma(idioma_) {
    switch (idioma) {
        case 0:
            DATOS_OTHER = {"You unlocked a new cat!",
                           "Bought cat: ", "Restarting in: ", "Added new slot!",
                           "There is no space available to spawn!"};
            break;
        case 1:
            DATOS_OTHER = {"Desbloqueaste un nuevo gato!", "Gato comprado ",
                           "Reseteando en: ", "Nuevo Espacio agregado!",
                           "No hay espacios disponibles para spawnear"};
            break;
        case 2:
            DATOS_OTHER = {"Você desbloqueou um novo gato!",
                           "Gato comprado: ", "Reiniciando em: ", "Novo espaço adicionado!",
                           "Não há espaço disponível para gerar!"};
            break;
        case 3:
            DATOS_OTHER = {"لقد فتحت قطة جديدة!",
                           "قطة تم شراؤها: ", "إعادة التشغيل خلال: ", "تمت إضافة مساحة جديدة!",
                           "لا توجد مساحة متاحة لإنشاء قطة!"};
            break;
        case 4:
            DATOS_OTHER = {"Вы открыли нового кота!",
                           "Куплен кот: ", "Перезапуск через: ", "Добавлено новое место!",
                           "Нет свободного места для нового кота!"};
            break;
        case 5:
            DATOS_OTHER = {"新しい猫のロックを解除しました！", "購入した猫：", "リセットまで：",
                           "新しいスペースを追加しました！", "猫を出すスペースがありません！"};
            break;
        default:
            break;
    }
}

}  // namespace qm
