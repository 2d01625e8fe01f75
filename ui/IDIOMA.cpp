/*
 * Fills the text tables of one language. The constructor keeps the number it is given and hands
 * the object to one filler, which assigns fifteen lists and the achievement map; no table falls
 * back on another language. Position is the contract: a text is taken by its index, so entry n
 * must mean the same in all six fillers, and a text added or moved in one has to be added or moved
 * in the other five. The achievements are the exception, being found by id.
 */
#include "ui/IDIOMA.h"

namespace qm {

namespace {

// English and Spanish are the game's original texts, kept exactly as they were written
// (their typos and spacing included: other code concatenates values onto trailing blanks).

void Ingles(IDIOMA& t) {
    // Texts that look like repeats hold places of their own: 7 and 9 are both "Minigames", 16 and
    // 18 both "GET MORE!", and 2 and 10 differ only in a capital. Dropping entry 9 would move
    // "Achievements" from 11 to 10 and shift everything behind it. A lost comma does the same
    // without a compile error, because C++ joins neighbouring literals: the table would then hold
    // 20 entries, which the size test reports.
    t.DATOS_DE_LAYOUT_MAIN = {"Menu",           "Edit Castle",  "Daily task", "Lucky Machine",
                              "Shop",           "Upgrades",     "Album",      "Minigames",
                              "Add slot!",      "Minigames",    "Daily Task", "Achievements",
                              "Cats",           "Shop",         "Screenshot", "Puzzle",
                              "GET MORE!",      "Daily reward", "GET MORE!",  "Congratulations!",
                              "UP FOR ADOPTION"};
    // Entry 0 is the heading and 5 the credits line, which the test compares character for
    // character in each language.
    t.DATOS_DE_CONFIGURACION = {"SETTINGS",    "Music",          "Sounds",
                                "Give Review", "Privacy policy", "Developed By Tervane",
                                "Language"};
    // Entries 1 to 6 name the kinds of prize and 7 to 12 announce them, but not in one order.
    // Kinds 1 to 4 have their message six places on (3 "Backgrounds", 9 "You´ve got a new
    // background!"), while the puzzle piece is 5 and 12 and the permanent upgrade 6 and 11. So
    // adding 6 to the kind works for the first four only. The refusals follow: 13 diamonds, 14
    // items, 15 coins.
    t.DATOS_DE_LUCKY_MACHINE = {"Lucky Machine",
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
    t.DATOS_MINIJUEGO_BURBUJAS = {"Back", "TAP TO START", "Reward", "Loading AD"};
    // Entries 2, 3 and 4 are the offers, in the order diamonds, coins, slot. Entry 5 does not name
    // the reward, so it fits each of them. Entry 0 is the same text as layout entry 19, held
    // separately.
    t.DATOS_DE_REWARDED_AD = {"Congratulations!",
                              "You earned coins when you were away!",
                              "Get free diamonds?",
                              "Get free coins?",
                              "Get extra slot?",
                              "Watch and to get the reward.",
                              "Yes",
                              "Failed to load ad"};
    // The heading comes last here, at 3, while the settings and lucky machine tables have theirs
    // at 0. The dash or blank that opens 0 to 2 is part of the text.
    t.DATOS_UPGRADE = {"-Increase the spawn cat", "-Decrease the price of the cats",
                       " Decrease the spawner time", "Upgrades"};
    // The 3 seconds are written into both entries in all six languages, so another interval means
    // twelve edits. Keep single braces in a two-entry table: with doubled ones the two literals
    // would be taken as the begin and end of one string.
    t.DATOS_CAT_ALBUM = {"Total cat item multiplier per 3 second", "-more coins per 3 seconds"};
    // Entry 0 repeats layout entry 17, and changing one leaves the other as it was. Entry 1 is a
    // fixed line, checked by the test.
    t.DATOS_DAILY_REWARD = {"Daily reward", "Day"};
    // Entries 1 and 2 are beginnings: "Restarting in: " followed by "05:00" gives "Restarting in:
    // 05:00". Trimming the blank would run the two together. Entries 0, 3 and 4 are whole
    // sentences.
    t.DATOS_OTHER = {"You unlocked a new cat!",
                     "Bought cat: ", "Restarting in: ", "Added new slot!",
                     "There is no space available to spawn!"};
    // The left side is the key that is looked up, spelled alike in every language; only the right
    // side is translated. A misspelled id still makes six rows, so the size check passes and only
    // the lookup by id catches it.
    t.DATOS_LOGROS = {{"GatosGenerados", "Spawn cats"},
                      {"GatosCombinados", "Merge cats"},
                      {"GatosComprados", "Buy cats"},
                      {"ObjetosDesbloqueablesObtenidos", "Unlock new items"},
                      {"ActividadesDiariasCompletadas", "Complete daily tasks"},
                      {"GatoMaximoDesbloqueado", "Unlock new cats"}};
    // Pairs by position with the descriptions below: 0 merging, 1 buying, 2 spawning, 3 a
    // minigame, 4 the daily login. The achievements above start with spawning, so an index from
    // one list does not fit the other.
    t.DATOS_DAILYTASK_TITULO = {"The merger", "The buyer", "The spawner", "The gamer",
                                "The logger"};
    // Entries 0 to 2 name the action without an amount, so another target needs no new text in any
    // language.
    t.DATOS_DAILYTASK_DESCP = {"Merge cats", "Buy cats", "Spawn cats", "Play and finish a minigame",
                               "Log in once a day"};
    // The two hints come first and the heading last, at 2, where the test expects its exact
    // wording. Entry 1 takes up the phrase of layout entry 20, "UP FOR ADOPTION"; reword both
    // together.
    t.DATOS_DE_TUTORIAL = {
        "To merge two cats drag and drop two identical cats",
        "-If your castle is full, you can give your little cats up for adoption!", "HOW TO USE"};
    // The \n is a line break inside entry 1, not a border between entries; the table still has
    // two.
    t.DATOS_REVIEW = {"Give a review!", "Every review counts\nHelp us grow!"};
    // AvisoGuardado takes these by its own constants. An unreadable save uses 0 with 1 when a copy
    // was made, or with 2 when not; an unwritable folder uses 3 with 4; 5 and 6 serve both cases.
    // Its log line is built from this English table whatever the player's language, so new wording
    // here also changes the log.
    t.DATOS_GUARDADO = {"Your saved game cannot be read",
                        "The game has not changed it. A copy of it is kept at:",
                        "The game has not changed it. It is kept at:",
                        "The game cannot save your progress",
                        "Its data folder cannot be written to:",
                        "Close the game. Nothing has been written over.",
                        "Close"};
    // Runs in blocks: 0 and 1 name the two actions, 2 and 3 report an export, 4 and 5 belong to
    // the choice of a file, 6 says that an import was refused and 7 to 10 give the reason, 11 and
    // 12 report how the import ended. Entries 2, 3, 5 and 11 end in a colon because a path
    // completes them, and none has a blank behind it.
    t.DATOS_RESPALDO = {"Export save",
                        "Import save",
                        "Save exported to:",
                        "The save could not be exported to:",
                        "Choose a save to import",
                        "No save files found in:",
                        "This file was not imported; nothing has changed.",
                        "It is not a Quillmoor save.",
                        "It comes from another version of the game.",
                        "It is damaged or cut short.",
                        "It cannot be read.",
                        "Save imported. Your previous save is kept at:",
                        "The save could not be written."};
}

// Addresses the player as "tú" ("tu partida", "Cierra el juego"); a new text should do the same.
// The tables can be assigned in any order, since each assignment replaces one whole table and
// reads no other.
void Espanol(IDIOMA& t) {
    // Entries 2 and 10 are the same text here, while English sets them apart by a capital, so the
    // text alone cannot tell which place it came from.
    t.DATOS_DE_LAYOUT_MAIN = {"Menu",
                              "Editar Castillo",
                              "Tareas diarias",
                              "Máquina de la suerte",
                              "Tienda",
                              "Mejoras",
                              "Album",
                              "Minijuegos",
                              "Agrega espacio!",
                              "Minijuegos",
                              "Tareas diarias",
                              "Logros",
                              "Gatos",
                              "Tienda",
                              "Captura de pantalla",
                              "Rompecabezas",
                              "OBTEN MÁS!",
                              "Recompenza diaria",
                              "OBTEN MÁS!",
                              "Felicidades!",
                              "DAR EN ADOPCIÓN"};
    t.DATOS_DE_CONFIGURACION = {"Configuración",
                                "Musica",
                                "Sonidos",
                                "DANOS TU REVIEW",
                                "Politica de privacidad",
                                "Desarrollado por Tervane",
                                "Language"};
    // Entry 7 ends in "de " with a blank where English ends in a colon: what is put behind it
    // continues the sentence and needs that blank.
    t.DATOS_DE_LUCKY_MACHINE = {"Máquina de la suerte",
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
    t.DATOS_MINIJUEGO_BURBUJAS = {"VUELVE", "TOCA PARA EMPEZAR", "Recompenza!", "Cargando AD"};
    // The questions at 2 to 4 open with "¿", which takes two bytes in UTF-8, so their first char
    // is not a whole character.
    t.DATOS_DE_REWARDED_AD = {"Felicidades!",
                              "Ganaste monedas mientras estabas lejos!",
                              "¿Conseguir diamantes gratis?",
                              "¿Conseguir monedas gratis?",
                              "¿Conseguir un espacio extra?",
                              "Ve un video para obtener la recompenza",
                              "Si",
                              "Fallo al cargar el ad"};
    // None of these opens with a dash or a blank, so code must not cut off a first character for
    // every language alike.
    t.DATOS_UPGRADE = {"Mejora el gato obtenido", "Reduce el precio de los gatos en la tienda",
                       "Reduce el tiempo para obtener gatos", "Mejoras"};
    // Entry 1 likewise starts with its first word, while the other five languages put a dash
    // before it.
    t.DATOS_CAT_ALBUM = {"Multiplicador total de items por cada 3 segundos",
                         "más monedas por cada 3 segundos"};
    t.DATOS_DAILY_REWARD = {"Recompenza diaria", "Día"};
    // Entry 1 has no colon: "Gato comprado " followed by "Luna" gives "Gato comprado Luna". The
    // blank is the only thing between the two, and it is what the test looks for.
    t.DATOS_OTHER = {"Desbloqueaste un nuevo gato!", "Gato comprado ",
                     "Reseteando en: ", "Nuevo Espacio agregado!",
                     "No hay espacios disponibles para spawnear"};
    // Worded apart from the daily tasks: "Combina gatos" here, "Combina gatitos" there. A change
    // to one list does not call for the same change in the other.
    t.DATOS_LOGROS = {{"GatosGenerados", "Genera más gatos"},
                      {"GatosCombinados", "Combina gatos"},
                      {"GatosComprados", "Compra gatos de la tienda"},
                      {"ObjetosDesbloqueablesObtenidos", "Desbloquea nuevos items de gatos"},
                      {"ActividadesDiariasCompletadas", "Completa actividades diarias"},
                      {"GatoMaximoDesbloqueado", "Desbloquea nuevos gatos"}};
    // Entries 0 to 3 name a kind of player and 4 is an instruction; the order is still merging,
    // buying, spawning, minigame, login.
    t.DATOS_DAILYTASK_TITULO = {"Combinador de gatitos", "Comprador de gatitos",
                                "Creador de gatitos", "Jugador de minijuegos", "Haz log in"};
    t.DATOS_DAILYTASK_DESCP = {"Combina gatitos", "Compra gatitos", "Crea gatitos",
                               "Juega y termina un minijuego",
                               "Abre el juego almenos una vez al día"};
    t.DATOS_DE_TUTORIAL = {"Para combinar dos gatitos, arrastra un gatito hacia otro identico.",
                           "-Si tu castillo esta lleno, puedes dar un gatito en adopción!",
                           "TUTORIAL"};
    // Entry 1 is a single line, while the other five languages break theirs with \n, so the text
    // does not always bring two lines.
    t.DATOS_REVIEW = {"¡Dejanos una reseña!", "¡Si te gusta el juego, ayudanos a crecer!"};
    // The "la" in 1 and 2 stands for "partida" in entry 0. Choosing a masculine noun there means
    // changing both sentences.
    t.DATOS_GUARDADO = {"No se puede leer tu partida guardada",
                        "El juego no la ha modificado. Hay una copia en:",
                        "El juego no la ha modificado. Está en:",
                        "El juego no puede guardar tu progreso",
                        "No se puede escribir en su carpeta de datos:",
                        "Cierra el juego. No se ha sobrescrito nada.",
                        "Cerrar"};
    // Entry 9 is masculine because it speaks of "archivo" in entry 6, not of "partida"; the two
    // have to change together.
    t.DATOS_RESPALDO = {"Exportar partida",
                        "Importar partida",
                        "Partida exportada a:",
                        "No se pudo exportar la partida a:",
                        "Elige una partida para importar",
                        "No hay partidas guardadas en:",
                        "Este archivo no se importó; nada ha cambiado.",
                        "No es una partida de Quillmoor.",
                        "Es de otra versión del juego.",
                        "Está dañado o incompleto.",
                        "No se puede leer.",
                        "Partida importada. Tu partida anterior se guarda en:",
                        "No se pudo escribir la partida."};
}

// Uses Brazilian wording ("Captura de tela") and "você" forms ("Feche o jogo", "seu castelo").
void Portugues(IDIOMA& t) {
    t.DATOS_DE_LAYOUT_MAIN = {"Menu",
                              "Editar castelo",
                              "Tarefas diárias",
                              "Máquina da sorte",
                              "Loja",
                              "Melhorias",
                              "Álbum",
                              "Minijogos",
                              "Adicionar espaço!",
                              "Minijogos",
                              "Tarefas diárias",
                              "Conquistas",
                              "Gatos",
                              "Loja",
                              "Captura de tela",
                              "Quebra-cabeça",
                              "GANHE MAIS!",
                              "Recompensa diária",
                              "GANHE MAIS!",
                              "Parabéns!",
                              "DOAR PARA ADOÇÃO"};
    t.DATOS_DE_CONFIGURACION = {"CONFIGURAÇÕES",
                                "Música",
                                "Sons",
                                "Avaliar o jogo",
                                "Política de privacidade",
                                "Desenvolvido por Tervane",
                                "Idioma"};
    // The article and adjective follow each prize: "uma nova casa" but "um novo cenário". That is
    // why 8 to 12 are full sentences and not one pattern with a noun put in. The upgrade is again
    // 11 and the puzzle piece 12, crosswise to 6 and 5.
    t.DATOS_DE_LUCKY_MACHINE = {"Máquina da sorte",
                                "Item de gato",
                                "Casa de gato",
                                "Cenários",
                                "Castelo",
                                "Peça do quebra-cabeça",
                                "Melhoria permanente",
                                "Você ganhou um item para:",
                                "Você ganhou uma nova casa!",
                                "Você ganhou um novo cenário!",
                                "Você ganhou um novo castelo!",
                                "Você ganhou uma nova melhoria",
                                "Você ganhou uma peça do quebra-cabeça!",
                                "Diamantes insuficientes",
                                "Não há mais itens disponíveis",
                                "Moedas insuficientes"};
    t.DATOS_MINIJUEGO_BURBUJAS = {"Voltar", "TOQUE PARA COMEÇAR", "Recompensa",
                                  "Carregando anúncio"};
    t.DATOS_DE_REWARDED_AD = {"Parabéns!",
                              "Você ganhou moedas enquanto estava fora!",
                              "Ganhar diamantes grátis?",
                              "Ganhar moedas grátis?",
                              "Ganhar um espaço extra?",
                              "Assista a um vídeo para receber a recompensa.",
                              "Sim",
                              "Falha ao carregar o anúncio"};
    // All three descriptions open with a dash here, including 2, which has a blank in English.
    t.DATOS_UPGRADE = {"-Melhora o gato gerado", "-Reduz o preço dos gatos",
                       "-Reduz o tempo para gerar gatos", "Melhorias"};
    t.DATOS_CAT_ALBUM = {"Multiplicador total de itens a cada 3 segundos",
                         "-mais moedas a cada 3 segundos"};
    // The fixed word differs from the Spanish one by its accent alone, "Dia" against "Día", and
    // the test tells them apart.
    t.DATOS_DAILY_REWARD = {"Recompensa diária", "Dia"};
    // Both beginnings keep colon and blank: "Reinicia em: " followed by "02:15" gives "Reinicia
    // em: 02:15".
    t.DATOS_OTHER = {"Você desbloqueou um novo gato!",
                     "Gato comprado: ", "Reinicia em: ", "Novo espaço adicionado!",
                     "Não há espaço livre para gerar um gato!"};
    // The first three texts return among the task descriptions in another order: "Gere gatos" is
    // the first row here and entry 2 there.
    t.DATOS_LOGROS = {{"GatosGenerados", "Gere gatos"},
                      {"GatosCombinados", "Combine gatos"},
                      {"GatosComprados", "Compre gatos"},
                      {"ObjetosDesbloqueablesObtenidos", "Desbloqueie novos itens"},
                      {"ActividadesDiariasCompletadas", "Complete tarefas diárias"},
                      {"GatoMaximoDesbloqueado", "Desbloqueie novos gatos"}};
    t.DATOS_DAILYTASK_TITULO = {"O combinador", "O comprador", "O criador", "O jogador",
                                "O visitante"};
    t.DATOS_DAILYTASK_DESCP = {"Combine gatos", "Compre gatos", "Gere gatos",
                               "Jogue e termine um minijogo", "Entre no jogo uma vez por dia"};
    // Entry 1 speaks of "adoção" like layout entry 20, which names the same action.
    t.DATOS_DE_TUTORIAL = {
        "Para combinar dois gatos, arraste e solte um gato sobre outro idêntico",
        "-Se o seu castelo estiver cheio, você pode colocar seus gatinhos para adoção!",
        "TUTORIAL"};
    t.DATOS_REVIEW = {"Deixe uma avaliação!", "Cada avaliação conta\nAjude-nos a crescer!"};
    // The "o" in 1 and 2 and the "Ele" in 2 are masculine for "jogo salvo" in entry 0.
    t.DATOS_GUARDADO = {"Não é possível ler seu jogo salvo",
                        "O jogo não o alterou. Há uma cópia dele em:",
                        "O jogo não o alterou. Ele está em:",
                        "O jogo não consegue salvar seu progresso",
                        "Não é possível gravar na pasta de dados:",
                        "Feche o jogo. Nada foi sobrescrito.",
                        "Fechar"};
    // Entries 7 to 10 have no subject of their own and lean on "Este arquivo" in 6, so they read
    // properly only after it. The "-lo" in 10 agrees with that noun.
    t.DATOS_RESPALDO = {"Exportar jogo salvo",
                        "Importar jogo salvo",
                        "Jogo salvo exportado para:",
                        "Não foi possível exportar o jogo salvo para:",
                        "Escolha um jogo salvo para importar",
                        "Nenhum jogo salvo encontrado em:",
                        "Este arquivo não foi importado; nada mudou.",
                        "Não é um jogo salvo do Quillmoor.",
                        "É de outra versão do jogo.",
                        "Está danificado ou incompleto.",
                        "Não é possível lê-lo.",
                        "Jogo importado. Seu jogo anterior está guardado em:",
                        "Não foi possível gravar o jogo salvo."};
}

// The texts are stored in reading order, the first letter first; showing them from right to left
// is up to whatever draws them. Vowel marks such as the one in "جارٍ" are characters of their own,
// so a count of characters exceeds the letters seen.
void Arabe(IDIOMA& t) {
    t.DATOS_DE_LAYOUT_MAIN = {"القائمة",
                              "تعديل القلعة",
                              "المهام اليومية",
                              "آلة الحظ",
                              "المتجر",
                              "الترقيات",
                              "الألبوم",
                              "الألعاب المصغرة",
                              "أضف مساحة!",
                              "الألعاب المصغرة",
                              "المهام اليومية",
                              "الإنجازات",
                              "القطط",
                              "المتجر",
                              "لقطة شاشة",
                              "الأحجية",
                              "احصل على المزيد!",
                              "المكافأة اليومية",
                              "احصل على المزيد!",
                              "تهانينا!",
                              "عرض للتبني"};
    // Entry 5 ends in a Latin name inside a right-to-left line. An invisible direction mark added
    // to steer its place would break the exact comparison in the test.
    t.DATOS_DE_CONFIGURACION = {"الإعدادات",  "الموسيقى",       "الأصوات",
                                "قيّم اللعبة", "سياسة الخصوصية", "تم تطويره بواسطة Tervane",
                                "اللغة"};
    // Entry 7 ends in a preposition joined to a stretching stroke, "لـ:", which keeps the letter
    // in its connected shape before the colon.
    t.DATOS_DE_LUCKY_MACHINE = {"آلة الحظ",
                                "عنصر قطة",
                                "بيت قطة",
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
                                "ليس لديك ماسات كافية",
                                "لا توجد عناصر أخرى متاحة",
                                "ليس لديك عملات كافية"};
    t.DATOS_MINIJUEGO_BURBUJAS = {"رجوع", "اضغط للبدء", "المكافأة", "جارٍ تحميل الإعلان"};
    // The questions at 2 to 4 end in the Arabic mark "؟", a different character from "?", so a
    // search for the Latin one finds nothing.
    t.DATOS_DE_REWARDED_AD = {"تهانينا!",
                              "ربحت عملات أثناء غيابك!",
                              "هل تريد ماسات مجانية؟",
                              "هل تريد عملات مجانية؟",
                              "هل تريد مساحة إضافية؟",
                              "شاهد الإعلان لتحصل على المكافأة.",
                              "نعم",
                              "تعذّر تحميل الإعلان"};
    t.DATOS_UPGRADE = {"-تحسين القطة التي تظهر", "-خفض أسعار القطط", "-تقليل وقت ظهور القطط",
                       "الترقيات"};
    // "ثوانٍ" is the plural that goes with three to ten. An interval above ten would need another
    // form of the word, not just another number.
    t.DATOS_CAT_ALBUM = {"إجمالي مضاعف عناصر القطط كل 3 ثوانٍ", "-عملات إضافية كل 3 ثوانٍ"};
    t.DATOS_DAILY_REWARD = {"المكافأة اليومية", "اليوم"};
    // The blank of 1 and 2 is last in memory, which puts it at the left edge of the drawn line,
    // where the name or time goes on.
    t.DATOS_OTHER = {"لقد فتحت قطة جديدة!",
                     "تم شراء القطة: ", "إعادة الضبط خلال: ", "تمت إضافة مساحة جديدة!",
                     "لا توجد مساحة متاحة لظهور قطة!"};
    // The ids stay in Latin letters; translating one would make its achievement impossible to
    // find.
    t.DATOS_LOGROS = {{"GatosGenerados", "أنشئ قططًا"},
                      {"GatosCombinados", "ادمج القطط"},
                      {"GatosComprados", "اشترِ قططًا"},
                      {"ObjetosDesbloqueablesObtenidos", "افتح عناصر جديدة"},
                      {"ActividadesDiariasCompletadas", "أكمل المهام اليومية"},
                      {"GatoMaximoDesbloqueado", "افتح قططًا جديدة"}};
    t.DATOS_DAILYTASK_TITULO = {"الدامج", "المشتري", "المُنشئ", "اللاعب", "الزائر"};
    t.DATOS_DAILYTASK_DESCP = {"ادمج القطط", "اشترِ قططًا", "أنشئ قططًا", "العب وأنهِ لعبة مصغرة",
                               "سجّل الدخول مرة يوميًا"};
    t.DATOS_DE_TUTORIAL = {"لدمج قطتين اسحب قطة وأفلتها فوق قطة مطابقة لها",
                           "-إذا امتلأت قلعتك، يمكنك عرض قططك الصغيرة للتبني!", "كيف تستعمل"};
    t.DATOS_REVIEW = {"قيّم اللعبة!", "كل تقييم مهم\nساعدنا على النمو!"};
    // The pronouns in 1 and 2 are feminine for "لعبة" in entry 0; the sentences depend on that
    // noun.
    t.DATOS_GUARDADO = {"تعذّرت قراءة لعبتك المحفوظة",
                        "لم تغيّرها اللعبة. توجد نسخة منها في:",
                        "لم تغيّرها اللعبة. إنها محفوظة في:",
                        "لا تستطيع اللعبة حفظ تقدّمك",
                        "تتعذّر الكتابة في مجلد بيانات اللعبة:",
                        "أغلق اللعبة. لم يُكتب فوق أي شيء.",
                        "إغلاق"};
    // Entry 7 closes with a Latin name and a full stop. The stop takes its side from the direction
    // of the whole line, so it lands at the left only when the line is laid out from right to
    // left.
    t.DATOS_RESPALDO = {"تصدير الحفظ",
                        "استيراد الحفظ",
                        "تم تصدير الحفظ إلى:",
                        "تعذّر تصدير الحفظ إلى:",
                        "اختر حفظًا لاستيراده",
                        "لا توجد ملفات حفظ في:",
                        "لم يتم استيراد هذا الملف؛ لم يتغير شيء.",
                        "ليس ملف حفظ من Quillmoor.",
                        "إنه من إصدار آخر من اللعبة.",
                        "إنه تالف أو ناقص.",
                        "تتعذّر قراءته.",
                        "تم استيراد الحفظ. حفظك السابق محفوظ في:",
                        "تعذّرت كتابة الحفظ."};
}

// Addresses the player in the polite plural ("Закройте игру", "ваш замок"). A Cyrillic letter
// takes two bytes in UTF-8: "Меню" has four letters and a size() of 8.
void Ruso(IDIOMA& t) {
    // Set five to a row, so the rows start at 0, 5, 10, 15 and 20. Entry 17, "Награда дня", is
    // shorter than the heading in DATOS_DAILY_REWARD; in the other five languages the two are the
    // same text.
    t.DATOS_DE_LAYOUT_MAIN = {
        "Меню",         "Редактор замка", "Задания дня", "Машина удачи",    "Магазин",
        "Улучшения",    "Альбом",         "Мини-игры",   "Добавить место!", "Мини-игры",
        "Задания дня",  "Достижения",     "Коты",        "Магазин",         "Снимок экрана",
        "Пазл",         "ПОЛУЧИТЬ ЕЩЁ!",  "Награда дня", "ПОЛУЧИТЬ ЕЩЁ!",   "Поздравляем!",
        "В ДОБРЫЕ РУКИ"};
    // The first row holds 0 to 4, so the fixed credits line opens the second as entry 5.
    t.DATOS_DE_CONFIGURACION = {
        "НАСТРОЙКИ",           "Музыка", "Звуки", "Оставить отзыв", "Политика конфиденциальности",
        "Разработано Tervane", "Язык"};
    // The adjective changes with the prize, "новый домик" but "новое улучшение", so 8 to 12 cannot
    // share one pattern.
    t.DATOS_DE_LUCKY_MACHINE = {"Машина удачи",
                                "Предмет для кота",
                                "Домик для кота",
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
                                "Больше нет доступных предметов",
                                "Недостаточно монет"};
    t.DATOS_MINIJUEGO_BURBUJAS = {"Назад", "НАЖМИТЕ, ЧТОБЫ НАЧАТЬ", "Награда", "Загрузка рекламы"};
    t.DATOS_DE_REWARDED_AD = {"Поздравляем!",
                              "Пока вас не было, вы заработали монеты!",
                              "Получить алмазы бесплатно?",
                              "Получить монеты бесплатно?",
                              "Получить дополнительное место?",
                              "Посмотрите рекламу, чтобы получить награду.",
                              "Да",
                              "Не удалось загрузить рекламу"};
    t.DATOS_UPGRADE = {"-Улучшает появляющегося кота", "-Снижает цены на котов",
                       "-Сокращает время появления котов", "Улучшения"};
    // "секунды" fits 3 in both entries; an interval of 5 would need "секунд".
    t.DATOS_CAT_ALBUM = {"Общий множитель предметов за 3 секунды",
                         "-больше монет каждые 3 секунды"};
    t.DATOS_DAILY_REWARD = {"Ежедневная награда", "День"};
    // In entry 1 the participle agrees with "кот", and the name after the colon stands on its own,
    // so it needs no case ending.
    t.DATOS_OTHER = {"Вы открыли нового кота!",
                     "Куплен кот: ", "Обновление через: ", "Добавлено новое место!",
                     "Нет свободного места для нового кота!"};
    // These verbs are imperfective, for something done again and again ("Создавайте"), while task
    // descriptions 0 to 3 ask for one completed action ("Создайте"). Copying a text between the
    // lists would change what it asks.
    t.DATOS_LOGROS = {{"GatosGenerados", "Создавайте котов"},
                      {"GatosCombinados", "Объединяйте котов"},
                      {"GatosComprados", "Покупайте котов"},
                      {"ObjetosDesbloqueablesObtenidos", "Открывайте новые предметы"},
                      {"ActividadesDiariasCompletadas", "Выполняйте задания дня"},
                      {"GatoMaximoDesbloqueado", "Открывайте новых котов"}};
    t.DATOS_DAILYTASK_TITULO = {"Объединитель", "Покупатель", "Создатель", "Игрок",
                                "Постоянный гость"};
    t.DATOS_DAILYTASK_DESCP = {"Объедините котов", "Купите котов", "Создайте котов",
                               "Сыграйте и завершите мини-игру", "Заходите в игру раз в день"};
    // Entry 1 repeats "в добрые руки" from layout entry 20, so the hint and the label name the
    // action alike.
    t.DATOS_DE_TUTORIAL = {"Чтобы объединить двух котов, перетащите кота на такого же",
                           "-Если ваш замок заполнен, можно отдать котиков в добрые руки!",
                           "КАК ИСПОЛЬЗОВАТЬ"};
    t.DATOS_REVIEW = {"Оставьте отзыв!", "Каждый отзыв важен\nПомогите нам расти!"};
    // The "её" in 1 and 2 and the "Она" in 2 refer to "игру" in entry 0, although entry 1 opens
    // with the same word, "Игра", for the program itself.
    t.DATOS_GUARDADO = {"Не удаётся прочитать сохранённую игру",
                        "Игра её не изменяла. Копия сохранена здесь:",
                        "Игра её не изменяла. Она находится здесь:",
                        "Игра не может сохранить ваш прогресс",
                        "Невозможно записать в папку данных игры:",
                        "Закройте игру. Ничего не было перезаписано.",
                        "Закрыть"};
    // Entries 8 and 9 say "Оно", neuter for "сохранение" in 7, and not for "файл" in 6. Put on
    // their own they would lose their subject.
    t.DATOS_RESPALDO = {"Экспорт сохранения",
                        "Импорт сохранения",
                        "Сохранение экспортировано в:",
                        "Не удалось экспортировать сохранение в:",
                        "Выберите сохранение для импорта",
                        "Нет файлов сохранений в:",
                        "Этот файл не импортирован; ничего не изменилось.",
                        "Это не сохранение Quillmoor.",
                        "Оно из другой версии игры.",
                        "Оно повреждено или неполное.",
                        "Его не удаётся прочитать.",
                        "Сохранение импортировано. Предыдущее сохранение лежит в:",
                        "Не удалось записать сохранение."};
}

// The texts have no blanks between words, so line breaking cannot rely on them. Kana, kanji and
// full-width marks take three bytes each in UTF-8, so a cut at a byte count can split a character.
void Japones(IDIOMA& t) {
    // Entry 17 is "ログインボーナス", a login bonus and not a literal daily reward; DATOS_DAILY_REWARD
    // uses the same term, and the two should stay alike.
    t.DATOS_DE_LAYOUT_MAIN = {"メニュー",
                              "お城を編集",
                              "デイリータスク",
                              "ラッキーマシン",
                              "ショップ",
                              "アップグレード",
                              "アルバム",
                              "ミニゲーム",
                              "スペースを追加！",
                              "ミニゲーム",
                              "デイリータスク",
                              "実績",
                              "猫",
                              "ショップ",
                              "スクリーンショット",
                              "パズル",
                              "もっと手に入れる！",
                              "ログインボーナス",
                              "もっと手に入れる！",
                              "おめでとう！",
                              "里親に出す"};
    // The fixed line at 5 starts with the Latin name, where the other languages end with it.
    t.DATOS_DE_CONFIGURACION = {"設定",
                                "音楽",
                                "効果音",
                                "レビューする",
                                "プライバシーポリシー",
                                "Tervaneによって開発されました",
                                "言語"};
    // Entry 7 ends in the full-width colon "：", which brings its own spacing; no blank follows it.
    t.DATOS_DE_LUCKY_MACHINE = {"ラッキーマシン",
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
                                "ダイヤが足りません",
                                "これ以上アイテムはありません",
                                "コインが足りません"};
    t.DATOS_MINIJUEGO_BURBUJAS = {"戻る", "タップしてスタート", "報酬", "広告を読み込み中"};
    // The digit in "1つ" is the ordinary ASCII one although the marks around it are full width. The
    // "3" in the album texts is written the same way.
    t.DATOS_DE_REWARDED_AD = {"おめでとう！",
                              "留守の間にコインを獲得しました！",
                              "無料でダイヤをもらう？",
                              "無料でコインをもらう？",
                              "スペースを1つ追加する？",
                              "動画を見て報酬を受け取ろう。",
                              "はい",
                              "広告を読み込めませんでした"};
    t.DATOS_UPGRADE = {"-出てくる猫をレベルアップ", "-猫の値段を下げる",
                       "-猫が出るまでの時間を短縮", "アップグレード"};
    t.DATOS_CAT_ALBUM = {"3秒ごとのアイテム倍率の合計", "-3秒ごとのコイン増加"};
    // "日目" reads after its number, as in "3日目", while English "Day" stands before it. Putting the
    // word first does not give a natural reading here.
    t.DATOS_DAILY_REWARD = {"ログインボーナス", "日目"};
    // Entries 1 and 2 end in "：" and no blank: "リセットまで：" followed by "05:00" gives "リセットまで：05:00".
    // The mark is three bytes long, so a check of the last char for ':' fails; the test compares
    // the whole ending.
    t.DATOS_OTHER = {"新しい猫を解放しました！", "購入した猫：", "リセットまで：",
                     "新しいスペースを追加しました！", "猫を出せるスペースがありません！"};
    // The first three texts are also task descriptions 2, 0 and 1; the plain verb form serves both
    // lists.
    t.DATOS_LOGROS = {{"GatosGenerados", "猫を出す"},
                      {"GatosCombinados", "猫を合体させる"},
                      {"GatosComprados", "猫を買う"},
                      {"ObjetosDesbloqueablesObtenidos", "新しいアイテムを解放する"},
                      {"ActividadesDiariasCompletadas", "デイリータスクを達成する"},
                      {"GatoMaximoDesbloqueado", "新しい猫を解放する"}};
    // Titles and descriptions keep the shared order, so "皆勤賞", for perfect attendance, belongs to
    // the daily login at 4.
    t.DATOS_DAILYTASK_TITULO = {"合体名人", "お買い物名人", "呼び出し名人", "ゲーマー", "皆勤賞"};
    t.DATOS_DAILYTASK_DESCP = {"猫を合体させる", "猫を買う", "猫を出す", "ミニゲームを最後まで遊ぶ",
                               "1日1回ログインする"};
    t.DATOS_DE_TUTORIAL = {"同じ猫2匹をドラッグして重ねると合体します",
                           "-お城がいっぱいになったら、子猫を里親に出せます！", "使い方"};
    t.DATOS_REVIEW = {"レビューをお願いします！", "すべてのレビューが励みです\n応援してください！"};
    // Entries 1 and 2 repeat "このデータ" where other languages use a pronoun, so they can be read
    // without entry 0. Entries 1, 2 and 4 end in "：" because the path is shown after them.
    t.DATOS_GUARDADO = {"セーブデータを読み込めません",
                        "ゲームはこのデータを変更していません。コピーの保存先：",
                        "ゲームはこのデータを変更していません。保存場所：",
                        "ゲームの進行状況を保存できません",
                        "データフォルダに書き込めません：",
                        "ゲームを閉じてください。何も上書きされていません。",
                        "閉じる"};
    // Reasons 7 to 10 name no subject and rely on "このファイル" in 6.
    t.DATOS_RESPALDO = {"セーブをエクスポート",
                        "セーブをインポート",
                        "セーブをエクスポートしました：",
                        "セーブをエクスポートできませんでした：",
                        "インポートするセーブを選んでください",
                        "セーブファイルが見つかりません：",
                        "このファイルはインポートされませんでした。何も変わっていません。",
                        "Quillmoorのセーブではありません。",
                        "別のバージョンのゲームのものです。",
                        "壊れているか、途中で切れています。",
                        "読み込めません。",
                        "インポートしました。以前のセーブの保存先：",
                        "セーブを書き込めませんでした。"};
}

}  // namespace

// The members are built before this body runs, so a filler receives an object whose tables exist
// and are empty. Each construction creates 110 texts, 104 in the lists and 6 achievements; build
// one and keep a reference instead of making one per lookup.
IDIOMA::IDIOMA(int idioma_) : idioma(idioma_) {
    // The number picks the filler: 4 calls Ruso, and the Russian tables are the only ones filled.
    // A new language needs a case here and a filler that assigns every table, since a forgotten
    // one stays empty.
    switch (idioma) {
        case 0:
            Ingles(*this);
            break;
        case 1:
            Espanol(*this);
            break;
        case 2:
            Portugues(*this);
            break;
        case 3:
            Arabe(*this);
            break;
        case 4:
            Ruso(*this);
            break;
        case 5:
            Japones(*this);
            break;
        default:
            // Any other number, such as 6 or -1, is kept in idioma and leaves every table empty
            // without an error. at() on such a table throws, and operator[] would read past its
            // end, so callers must pass 0 to 5 before taking a text.
            break;
    }
}

}  // namespace qm
