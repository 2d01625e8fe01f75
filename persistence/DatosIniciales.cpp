/*
 * Holds the fixed starting content of the game as constant tables and hands them out as read-only
 * views; nothing is computed or stored at run time. The seed methods of DatabaseManager walk these
 * views and write a row per entry, or per threshold for the achievement families. The tables
 * depend on each other: families name counters from the counter list, and a cat's id is its
 * position among the names. Seeding happens once per database file, so an edit here reaches files
 * seeded afterwards and leaves the rows of existing saves as they are.
 */
#include "persistence/DatosIniciales.h"

namespace qm {

namespace {

// These texts are primary keys, and the families below refer to them by the same spelling. A name
// changed in one place only would leave achievements pointing at a counter that has no row.
constexpr std::string_view kBitacoras[] = {
    "GatosGenerados",
    "GatosComprados",
    "GatosCombinados",
    "ActividadesDiariasCompletadas",
    "ObjetosDesbloqueablesObtenidos",
    "GatoMaximoDesbloqueado",
};

// Each id becomes one balance row starting at zero.
constexpr std::string_view kMonedas[] = {"GoldenCatCoin", "DiamondCatCoin"};

// Each entry gives id, title, description, the progress needed and the reward: task 1 asks for 10
// merges and pays 15. The ids are primary keys and must stay distinct.
constexpr DatosIniciales::DailyTaskInicial kDailyTasks[] = {
    {1, "The merger", "Merge cats", 10, 15},
    {2, "The buyer", "Buy cats", 5, 10},
    {3, "The spawner", "Spawn cats", 10, 15},
    {4, "The gamer", "Play and finish a minigame", 1, 5},
    {5, "The logger", "Log in once a day", 1, 5},
};

// Spawning, merging and buying share one ladder of thresholds and rewards.
constexpr int kUmbralesComunes[] = {10,    50,    100,   250,    500,    1000,   2000,   5000,
                                    10000, 25000, 50000, 100000, 200000, 500000, 1000000};
// Matched to the thresholds by position, fifteen of each: the eighth threshold, 5000, pays 100.
// Adding a step means adding to both lists.
constexpr int kRecompensasComunes[] = {5,   5,   10,  10,  25,  50,  50,  100,
                                       100, 100, 150, 300, 500, 500, 1000};
// The last step, 150, equals the three items seeded for each of the fifty cats.
constexpr int kUmbralesObjetos[] = {1, 5, 10, 25, 50, 100, 150};
// Seven rewards for the seven thresholds above, in the same order.
constexpr int kRecompensasObjetos[] = {5, 10, 25, 50, 100, 200, 500};
// A ladder of its own, also fifteen steps long, so its family takes up fifteen ids.
constexpr int kUmbralesDiarios[] = {5,   10,  15,  20,  25,  50,  75,  100,
                                    125, 150, 200, 250, 300, 500, 1825};
// Paired by position as well: 5 completed tasks pay 10, and 1825 pay 5000.
constexpr int kRecompensasDiarios[] = {10,  20,  30,  40,  50,  100,  150, 200,
                                       250, 300, 350, 400, 500, 1000, 5000};
// Ends at 50, the number of cats in the name list.
constexpr int kUmbralesGatos[] = {2, 5, 10, 15, 20, 25, 30, 35, 40, 45, 50};
// Eleven rewards for eleven thresholds; the first two steps both pay 5.
constexpr int kRecompensasGatos[] = {5, 5, 10, 10, 50, 50, 100, 100, 200, 200, 500};

// The first number is the id of the family's first achievement, and the rest follow one by one.
// Each start is therefore the previous start plus the length of its ladder: 1 + 15 = 16, 46 + 7 =
// 53, 53 + 15 = 68, and the last id is 78. Lengthening a ladder without moving the later starts
// would give two rows the same primary key, and the seeding would fail.
constexpr DatosIniciales::FamiliaLogro kFamilias[] = {
    {1, "Spawn cats", "GatosGenerados", kUmbralesComunes, kRecompensasComunes},
    {16, "Merge cats", "GatosCombinados", kUmbralesComunes, kRecompensasComunes},
    {31, "Buy cats", "GatosComprados", kUmbralesComunes, kRecompensasComunes},
    {46, "Unlock items", "ObjetosDesbloqueablesObtenidos", kUmbralesObjetos, kRecompensasObjetos},
    {53, "Complete daily tasks", "ActividadesDiariasCompletadas", kUmbralesDiarios,
     kRecompensasDiarios},
    {68, "Unlock new cats", "GatoMaximoDesbloqueado", kUmbralesGatos, kRecompensasGatos},
};

// English, Spanish, Portuguese, Arabic, Japanese, Russian. The English and Spanish names are
// stored exactly as the game shows them, odd spellings and capitals included. The Russian name
// of cat 33 carries two zero-width spaces (U+200B) between its third and fourth words.
constexpr DatosIniciales::NombreGatoInicial kNombres[DatosIniciales::kCantidadGatos] = {
    {"Orange cat", "Gatito naranja", "gatinho laranja", "قطة برتقالية", "オレンジ色の猫",
     "оранжевый кот"},
    {"Fluffy cat", "Gatito esponjoso", "gatinho fofo", "قطة منفوشة", "ふわふわの猫",
     "пушистый кот"},
    {"Cute cat", "Gatito kawaii", "gatinho lindo", "قطة لطيفة", "かわいい猫", "милый кот"},
    {"Chef cat", "Gatito Chef", "gatinho chef", "القط الطاهي", "シェフの猫", "кот-повар"},
    {"Wizard cat", "Gatito mago", "gatinho mago", "القط الساحر", "魔法使いの猫", "кот-волшебник"},
    {"Rockstar cat", "Gatito Rockstar", "gatinho roqueiro", "قط نجم الروك", "ロックスターの猫",
     "кот-рок-звезда"},
    {"Fast food worker cat", "Gatito trabajador", "gatinho atendente de lanchonete",
     "قط عامل الوجبات السريعة", "ファストフード店員の猫", "кот-работник фастфуда"},
    {"sleepy cat", "Gatito dormilon", "gatinho sonolento", "قطة نعسانة", "眠そうな猫",
     "сонный кот"},
    {"Farmer cat", "Gatito granjero", "gatinho fazendeiro", "القط المزارع", "農家の猫",
     "кот-фермер"},
    {"Summer cat", "Gatito de verano", "gatinho de verão", "قطة الصيف", "夏の猫", "летний кот"},
    {"Baby cat", "Gatito bebé", "gatinho bebê", "القط الرضيع", "赤ちゃん猫", "котёнок-малыш"},
    {"Hungry cat", "Gatito hambriento", "gatinho faminto", "قطة جائعة", "腹ぺこ猫", "голодный кот"},
    {"Spring cat", "Gatito de primavera", "gatinho da primavera", "قطة الربيع", "春の猫",
     "весенний кот"},
    {"Train operator cat", "Gatito operador de tren", "gatinho maquinista", "قط سائق القطار",
     "電車の運転士の猫", "кот-машинист"},
    {"Loaf cat", "Gatito pan", "gatinho pão", "قطة الخبز", "食パン猫", "кот-батон"},
    {"Playful cat", "Gatito juguetón", "gatinho brincalhão", "قطة مرحة", "遊び好きな猫",
     "игривый кот"},
    {"Strawberry cat", "Gatito fresa", "gatinho morango", "قطة الفراولة", "いちごの猫",
     "клубничный кот"},
    {"Fancy cat", "Gatito elegante", "gatinho elegante", "قطة أنيقة", "おしゃれな猫",
     "элегантный кот"},
    {"Egipcian cat", "Gatito egipcio", "gatinho egípcio", "قطة مصرية", "エジプトの猫",
     "египетский кот"},
    {"Magic cat", "Gatito magico", "gatinho mágico", "القطة السحرية", "魔法の猫", "волшебный кот"},
    {"Coffe cat", "Gatito con café", "gatinho com café", "قطة القهوة", "コーヒーの猫",
     "кот с кофе"},
    {"Candy cat", "Gatito caramelo", "gatinho doce", "قطة الحلوى", "キャンディの猫",
     "конфетный кот"},
    {"Mummy cat", "Gatito momia", "gatinho múmia", "القط المومياء", "ミイラの猫", "кот-мумия"},
    {"Leaf cat", "Gatito hoja", "gatinho folha", "قطة ورقة الشجر", "葉っぱの猫", "кот-листочек"},
    {"Hypster cat", "Gatito hypster", "gatinho hipster", "القط الهيبستر", "ヒップスターの猫",
     "кот-хипстер"},
    {"Clown cat", "Gatito payaso", "gatinho palhaço", "القط المهرج", "ピエロの猫", "кот-клоун"},
    {"Flower cat", "Gatito flor", "gatinho flor", "قطة الزهرة", "お花の猫", "цветочный кот"},
    {"Cupcake cat", "Gatito cupcake", "gatinho cupcake", "قطة الكب كيك", "カップケーキの猫",
     "кот-капкейк"},
    {"Singer cat", "Gatito cantante", "gatinho cantor", "القط المغني", "歌手の猫", "кот-певец"},
    {"Alien cat", "Gatito alien", "gatinho alienígena", "القط الفضائي", "宇宙人の猫",
     "кот-инопланетянин"},
    {"Lucky cat", "Gatito suertudo", "gatinho da sorte", "قطة الحظ", "招き猫", "счастливый кот"},
    {"Kimono cat", "Gatito con kimono", "gatinho de quimono", "قطة بالكيمونو", "着物の猫",
     "кот в кимоно"},
    {"Samurai cat", "Gatito samurai", "gatinho samurai", "القط الساموراي", "侍の猫", "кот-самурай"},
    {"Happy birthday cat", "Gatito feliz cumple", "gatinho feliz aniversário", "قطة عيد ميلاد سعيد",
     "誕生日おめでとう猫", "кот с днём \u200B\u200Bрождения"},
    {"Sailor cat", "Gatito marinero", "gatinho marinheiro", "القط البحار", "水兵の猫", "кот-моряк"},
    {"Nurse cat", "Gatito enfermera", "gatinha enfermeira", "القطة الممرضة", "看護師の猫",
     "кошка-медсестра"},
    {"Dinosaur cat", "Gatito dinosaurio", "gatinho dinossauro", "القط الديناصور", "恐竜の猫",
     "кот-динозавр"},
    {"Gamer cat", "Gatito gamer", "gatinho gamer", "القط اللاعب", "ゲーマーの猫", "кот-геймер"},
    {"Mermaid cat", "Gatito sirena", "gatinha sereia", "القطة حورية البحر", "人魚の猫",
     "кошка-русалка"},
    {"Pirate cat", "Gatito pirata", "gatinho pirata", "القط القرصان", "海賊の猫", "кот-пират"},
    {"Cactus cat", "Gatito cactus", "gatinho cacto", "قطة الصبار", "サボテンの猫", "кот-кактус"},
    {"Wise cat", "Gatito sabio", "gatinho sábio", "القط الحكيم", "賢い猫", "мудрый кот"},
    {"Cowboy cat", "Gatito vaquero", "gatinho caubói", "القط راعي البقر", "カウボーイの猫",
     "кот-ковбой"},
    {"Super cat", "Súper Gatito", "super gatinho", "القط الخارق", "スーパー猫", "суперкот"},
    {"Cupid cat", "Gatito cupido", "gatinho cupido", "قط كيوبيد", "キューピッドの猫",
     "кот-купидон"},
    {"Pumpkin cat", "Gatito calabaza", "gatinho abóbora", "قطة اليقطين", "かぼちゃの猫",
     "тыквенный кот"},
    {"undeath cat", "Gatito no muerto", "gatinho morto-vivo", "القط الحي الميت", "アンデッドの猫",
     "кот-нежить"},
    {"Christmas cat", "Gatito navideño", "gatinho natalino", "قطة عيد الميلاد", "クリスマスの猫",
     "рождественский кот"},
    {"fireman cat", "Gatito bombero", "gatinho bombeiro", "القط رجل الإطفاء", "消防士の猫",
     "кот-пожарный"},
    {"king cat", "Gatito rey", "rei gatinho", "قط الملك", "キングキャット", "королевский кот"},
};

}  // namespace

// This view and the others below point at static constant arrays: nothing is copied, and they stay
// valid for the whole run.
std::span<const std::string_view> DatosIniciales::Bitacoras() {
    return kBitacoras;
}
std::span<const std::string_view> DatosIniciales::Monedas() {
    return kMonedas;
}
// The order fixes only the order of insertion, since each task carries its id.
std::span<const DatosIniciales::DailyTaskInicial> DatosIniciales::DailyTasks() {
    return kDailyTasks;
}
// The threshold and reward lists inside each family also refer to static arrays, several families
// sharing the same pair.
std::span<const DatosIniciales::FamiliaLogro> DatosIniciales::FamiliasLogro() {
    return kFamilias;
}
// The number of cats is part of the span's type, so a caller knows the length at compile time and
// it cannot drift from kCantidadGatos.
std::span<const DatosIniciales::NombreGatoInicial, DatosIniciales::kCantidadGatos>
DatosIniciales::NombresGatos() {
    // The order matters here: entry 0 is the orange cat and entry 49 the king cat. Inserting a
    // name in the middle would shift the id of every cat after it, and newly seeded files would
    // then disagree with existing saves.
    return kNombres;
}

}  // namespace qm
