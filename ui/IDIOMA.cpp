#include "ui/IDIOMA.h"

namespace qm {

IDIOMA::IDIOMA(int idioma_) : idioma(idioma_) {
    switch (idioma) {
        case 0:
            DATOS_OTHER = {"You unlocked a new cat!",
                           "Bought cat: ", "Restarting in: ", "Added new slot!",
                           "There is no space available to spawn!"};
            DATOS_DE_LUCKY_MACHINE = {"Lucky Machine",
                                      "Cat item",
                                      "Cat house",
                                      "Backgrounds",
                                      "Castle",
                                      "Puzzle piece",
                                      "Permanent upgrade",
                                      "You´ve got an item for:",
                                      "You´ve got a new house!",
                                      "You´ve got a new background!",
                                      "You´ve got a new castle!",
                                      "You´ve got an new upgrade",
                                      "You´ve got a puzzle piece!",
                                      "Not enough diamonds",
                                      "No more items available",
                                      "Not enough coins"};
            break;
        case 1:
            DATOS_OTHER = {"Desbloqueaste un nuevo gato!", "Gato comprado ",
                           "Reseteando en: ", "Nuevo Espacio agregado!",
                           "No hay espacios disponibles para spawnear"};
            DATOS_DE_LUCKY_MACHINE = {"Máquina de la suerte",
                                      "Items de gato",
                                      "Casa de gato",
                                      "Fondo",
                                      "Castilo",
                                      "Pieza rompecabezas",
                                      "Mejora permanente",
                                      "Has obtenido un item de ",
                                      "Has obtenido una nueva casa",
                                      "Has obtenido un nuevo fondo!",
                                      "Has obtenido un nuevo castillo!",
                                      "Has obtenido una nueva mejora",
                                      "Has obtenido una pieza del rompecabezas!",
                                      "No hay suficientes diamantes",
                                      "No hay más items",
                                      "No hay suficientes monedas"};
            break;
        case 2:
            DATOS_OTHER = {"Você desbloqueou um novo gato!",
                           "Gato comprado: ", "Reiniciando em: ", "Novo espaço adicionado!",
                           "Não há espaço disponível para gerar!"};
            DATOS_DE_LUCKY_MACHINE = {"Máquina da sorte",
                                      "Item de gato",
                                      "Casa de gato",
                                      "Fundos",
                                      "Castelo",
                                      "Peça de quebra-cabeça",
                                      "Melhoria permanente",
                                      "Você ganhou um item para:",
                                      "Você ganhou uma nova casa!",
                                      "Você ganhou um novo fundo!",
                                      "Você ganhou um novo castelo!",
                                      "Você ganhou uma nova melhoria",
                                      "Você ganhou uma peça do quebra-cabeça!",
                                      "Diamantes insuficientes",
                                      "Não há mais itens disponíveis",
                                      "Moedas insuficientes"};
            break;
        case 3:
            DATOS_OTHER = {"لقد فتحت قطة جديدة!",
                           "قطة تم شراؤها: ", "إعادة التشغيل خلال: ", "تمت إضافة مساحة جديدة!",
                           "لا توجد مساحة متاحة لإنشاء قطة!"};
            DATOS_DE_LUCKY_MACHINE = {"آلة الحظ",
                                      "عنصر القطة",
                                      "بيت القطة",
                                      "الخلفيات",
                                      "القلعة",
                                      "قطعة أحجية",
                                      "ترقية دائمة",
                                      "حصلت على عنصر لـ:",
                                      "حصلت على بيت جديد!",
                                      "حصلت على خلفية جديدة!",
                                      "حصلت على قلعة جديدة!",
                                      "حصلت على ترقية جديدة",
                                      "حصلت على قطعة أحجية!",
                                      "لا توجد ماسات كافية",
                                      "لا توجد عناصر أخرى",
                                      "لا توجد عملات كافية"};
            break;
        case 4:
            DATOS_OTHER = {"Вы открыли нового кота!",
                           "Куплен кот: ", "Перезапуск через: ", "Добавлено новое место!",
                           "Нет свободного места для нового кота!"};
            DATOS_DE_LUCKY_MACHINE = {"Машина удачи",
                                      "Предмет кота",
                                      "Домик кота",
                                      "Фоны",
                                      "Замок",
                                      "Кусочек пазла",
                                      "Постоянное улучшение",
                                      "Вы получили предмет для:",
                                      "Вы получили новый домик!",
                                      "Вы получили новый фон!",
                                      "Вы получили новый замок!",
                                      "Вы получили новое улучшение",
                                      "Вы получили кусочек пазла!",
                                      "Недостаточно алмазов",
                                      "Больше нет предметов",
                                      "Недостаточно монет"};
            break;
        case 5:
            DATOS_OTHER = {"新しい猫のロックを解除しました！", "購入した猫：", "リセットまで：",
                           "新しいスペースを追加しました！", "猫を出すスペースがありません！"};
            DATOS_DE_LUCKY_MACHINE = {"ラッキーマシン",
                                      "猫のアイテム",
                                      "猫の家",
                                      "背景",
                                      "お城",
                                      "パズルのピース",
                                      "永久アップグレード",
                                      "アイテムを手に入れました：",
                                      "新しい家を手に入れました！",
                                      "新しい背景を手に入れました！",
                                      "新しいお城を手に入れました！",
                                      "新しいアップグレードを手に入れました",
                                      "パズルのピースを手に入れました！",
                                      "ダイヤモンドが足りません",
                                      "これ以上アイテムはありません",
                                      "コインが足りません"};
            break;
        default:
            break;
    }
}

}  // namespace qm
