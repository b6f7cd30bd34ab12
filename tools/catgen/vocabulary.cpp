/*
 * Holds the fixed multilingual vocabulary the catalogue generator names things with: a table of
 * terms, one row per term and one column per product language, checked at compile time to have no
 * missing entry. term looks up one cell with bounds checks, productLanguageOfNodeLanguage maps the
 * smaller set of node languages onto table columns, listSeparator picks the punctuation that joins
 * words in a language, and designationText splits a packed designation number into noun, qualifier
 * and material and joins their three terms. Product and node languages are both 1-based, while
 * term rows are 0-based, with qualifiers and materials found at the offsets kFirstQualifier and
 * kFirstMaterial.
 */
#include "tools/catgen/vocabulary.h"

#include <stdexcept>

namespace kx::catgen {

namespace {

// Columns in product-language order: 1 bg, 2 ca, 3 cs, 4 de, 5 et, 6 en (GB), 7 en (US), 8 es,
// 9 fr, 10 hr, 11 hu, 12 it, 13 ja, 14 ko, 15 lt, 16 lv, 17 nl, 18 pl, 19 pt, 20 pt (BR), 21 ro,
// 22 ru, 23 sk, 24 sl, 25 sr, 26 th, 27 tr, 28 uk, 29 vi, 30 zh (CN), 31 zh (TW).
// clang-format off
constexpr const char* kTerms[kTermCount][kProductLanguages] = {
    // TCylinder
    {"Цилиндър", "Cilindre", "Válec", "Zylinder", "Silinder", "Cylinder", "Cylinder", "Cilindro", "Vérin", "Cilindar", "Henger", "Cilindro", "シリンダ", "실린더", "Cilindras", "Cilindrs", "Cilinder", "Siłownik", "Cilindro", "Cilindro", "Cilindru", "Цилиндр", "Valec", "Valj", "Цилиндар", "กระบอกสูบ", "Silindir", "Циліндр", "Xi lanh", "气缸", "氣缸"},
    // TValve
    {"Вентил", "Vàlvula", "Ventil", "Ventil", "Ventiil", "Valve", "Valve", "Válvula", "Distributeur", "Ventil", "Szelep", "Valvola", "バルブ", "밸브", "Vožtuvas", "Vārsts", "Ventiel", "Zawór", "Válvula", "Válvula", "Supapă", "Клапан", "Ventil", "Ventil", "Вентил", "วาล์ว", "Valf", "Клапан", "Van", "阀", "閥"},
    // TValveTerminal
    {"Вентилен терминал", "Terminal de vàlvules", "Ventilový terminál", "Ventilinsel", "Ventiiliterminal", "Valve terminal", "Valve manifold", "Terminal de válvulas", "Terminal de distributeurs", "Ventilski terminal", "Szelepsziget", "Terminale valvole", "バルブターミナル", "밸브 터미널", "Vožtuvų terminalas", "Vārstu termināls", "Ventieleiland", "Wyspa zaworowa", "Terminal de válvulas", "Terminal de válvulas", "Terminal de supape", "Пневмоостров", "Ventilový terminál", "Ventilski otok", "Вентилско острво", "ชุดวาล์ว", "Valf adası", "Пневмоострів", "Cụm van", "阀岛", "閥島"},
    // TSensor
    {"Сензор", "Sensor", "Snímač", "Sensor", "Andur", "Sensor", "Sensor", "Sensor", "Capteur", "Senzor", "Érzékelő", "Sensore", "センサ", "센서", "Jutiklis", "Sensors", "Sensor", "Czujnik", "Sensor", "Sensor", "Senzor", "Датчик", "Snímač", "Senzor", "Сензор", "เซนเซอร์", "Sensör", "Датчик", "Cảm biến", "传感器", "感測器"},
    // TGripper
    {"Грайфер", "Pinça", "Chapadlo", "Greifer", "Haarats", "Gripper", "Gripper", "Pinza", "Pince", "Hvataljka", "Megfogó", "Pinza", "グリッパ", "그리퍼", "Griebtuvas", "Satvērējs", "Grijper", "Chwytak", "Pinça", "Garra", "Graifer", "Схват", "Chápadlo", "Prijemalo", "Хватаљка", "กริปเปอร์", "Tutucu", "Захоплювач", "Bộ kẹp", "夹爪", "夾爪"},
    // TVacuumGenerator
    {"Вакуумен генератор", "Generador de buit", "Generátor vakua", "Vakuumerzeuger", "Vaakumigeneraator", "Vacuum generator", "Vacuum generator", "Generador de vacío", "Générateur de vide", "Generator vakuuma", "Vákuumgenerátor", "Generatore di vuoto", "真空エジェクタ", "진공 발생기", "Vakuumo generatorius", "Vakuuma ģenerators", "Vacuümgenerator", "Generator podciśnienia", "Gerador de vácuo", "Gerador de vácuo", "Generator de vid", "Вакуумный генератор", "Generátor vákua", "Generator vakuuma", "Генератор вакуума", "เครื่องกำเนิดสุญญากาศ", "Vakum jeneratörü", "Вакуумний генератор", "Bộ tạo chân không", "真空发生器", "真空產生器"},
    // TSuctionCup
    {"Вакуумна чашка", "Ventosa", "Přísavka", "Sauggreifer", "Iminapp", "Suction cup", "Suction cup", "Ventosa", "Ventouse", "Vakuumska hvataljka", "Tapadókorong", "Ventosa", "真空パッド", "흡착 패드", "Siurbtukas", "Piesūceknis", "Zuignap", "Przyssawka", "Ventosa", "Ventosa", "Ventuză", "Вакуумная присоска", "Prísavka", "Prisesek", "Вакуумска хватаљка", "ถ้วยดูด", "Vakum vantuzu", "Вакуумна присоска", "Giác hút", "真空吸盘", "真空吸盤"},
    // TPressureRegulator
    {"Регулатор на налягане", "Regulador de pressió", "Regulátor tlaku", "Druckregler", "Rõhuregulaator", "Pressure regulator", "Pressure regulator", "Regulador de presión", "Régulateur de pression", "Regulator tlaka", "Nyomásszabályozó", "Regolatore di pressione", "レギュレータ", "압력 조절기", "Slėgio reguliatorius", "Spiediena regulators", "Drukregelaar", "Zawór redukcyjny", "Regulador de pressão", "Regulador de pressão", "Regulator de presiune", "Регулятор давления", "Regulátor tlaku", "Regulator tlaka", "Регулатор притиска", "ตัวควบคุมแรงดัน", "Basınç regülatörü", "Регулятор тиску", "Bộ điều áp", "调压阀", "調壓閥"},
    // TFilter
    {"Филтър", "Filtre", "Filtr", "Filter", "Filter", "Filter", "Filter", "Filtro", "Filtre", "Filtar", "Szűrő", "Filtro", "フィルタ", "필터", "Filtras", "Filtrs", "Filter", "Filtr", "Filtro", "Filtro", "Filtru", "Фильтр", "Filter", "Filter", "Филтер", "ตัวกรอง", "Filtre", "Фільтр", "Bộ lọc", "过滤器", "過濾器"},
    // TSilencer
    {"Шумозаглушител", "Silenciador", "Tlumič hluku", "Schalldämpfer", "Summuti", "Silencer", "Muffler", "Silenciador", "Silencieux", "Prigušivač buke", "Hangtompító", "Silenziatore", "サイレンサ", "소음기", "Duslintuvas", "Trokšņa slāpētājs", "Geluiddemper", "Tłumik", "Silenciador", "Silenciador", "Amortizor de zgomot", "Глушитель", "Tlmič hluku", "Dušilnik zvoka", "Пригушивач буке", "ตัวเก็บเสียง", "Susturucu", "Глушник", "Bộ giảm thanh", "消声器", "消音器"},
    // TFitting
    {"Бърза връзка", "Racor instantani", "Nástrčné šroubení", "Steckverschraubung", "Pistikliitmik", "Push-in fitting", "Push-in fitting", "Racor rápido", "Raccord instantané", "Utični priključak", "Dugaszolható csatlakozó", "Raccordo istantaneo", "ワンタッチ継手", "원터치 피팅", "Įstumiama jungtis", "Iespraužamais savienojums", "Insteekkoppeling", "Złączka wtykowa", "Conexão instantânea", "Conexão instantânea", "Racord rapid", "Быстроразъёмный фитинг", "Zásuvné šróbenie", "Nataknjeni priključek", "Утични прикључак", "ข้อต่อแบบเสียบ", "Geçmeli rakor", "Швидкороз'ємний фітинг", "Đầu nối nhanh", "快插接头", "快插接頭"},
    // TTubing
    {"Маркуч", "Tub flexible", "Hadice", "Schlauch", "Voolik", "Tubing", "Tubing", "Tubo flexible", "Tuyau", "Crijevo", "Tömlő", "Tubo", "チューブ", "튜브", "Žarna", "Šļūtene", "Slang", "Przewód", "Tubo flexível", "Mangueira", "Furtun", "Шланг", "Hadica", "Cev", "Црево", "ท่อลม", "Hortum", "Шланг", "Ống khí", "气管", "氣管"},
    // TCable
    {"Свързващ кабел", "Cable de connexió", "Připojovací kabel", "Verbindungsleitung", "Ühenduskaabel", "Connecting cable", "Connecting cable", "Cable de conexión", "Câble de liaison", "Priključni kabel", "Csatlakozókábel", "Cavo di collegamento", "接続ケーブル", "연결 케이블", "Jungiamasis kabelis", "Savienojuma kabelis", "Verbindingskabel", "Przewód przyłączeniowy", "Cabo de ligação", "Cabo de conexão", "Cablu de conectare", "Соединительный кабель", "Prepojovací kábel", "Povezovalni kabel", "Прикључни кабл", "สายเชื่อมต่อ", "Bağlantı kablosu", "З'єднувальний кабель", "Cáp kết nối", "连接电缆", "連接電纜"},
    // TConnector
    {"Щекер", "Connector", "Konektor", "Stecker", "Pistik", "Plug connector", "Plug connector", "Conector", "Connecteur", "Utikač", "Csatlakozó dugó", "Connettore", "コネクタ", "커넥터", "Kištukinė jungtis", "Spraudnis", "Stekker", "Wtyczka", "Ficha", "Conector", "Conector", "Штекер", "Konektor", "Vtič", "Утикач", "ปลั๊กต่อ", "Konnektör", "Штекер", "Đầu cắm", "插头", "插頭"},
    // TShockAbsorber
    {"Амортисьор", "Amortidor", "Tlumič nárazů", "Stoßdämpfer", "Amortisaator", "Shock absorber", "Shock absorber", "Amortiguador", "Amortisseur", "Amortizer", "Lengéscsillapító", "Ammortizzatore", "ショックアブソーバ", "쇼크 업소버", "Amortizatorius", "Amortizators", "Schokdemper", "Amortyzator", "Amortecedor", "Amortecedor", "Amortizor", "Амортизатор", "Tlmič nárazov", "Blažilnik", "Амортизер", "โช้คอัพ", "Amortisör", "Амортизатор", "Bộ giảm chấn", "缓冲器", "緩衝器"},
    // TBracket
    {"Монтажна скоба", "Escaire de fixació", "Upevňovací úhelník", "Befestigungswinkel", "Kinnitusnurk", "Mounting bracket", "Mounting bracket", "Escuadra de fijación", "Équerre de fixation", "Montažni kutnik", "Rögzítő konzol", "Squadretta di fissaggio", "取付金具", "고정 브래킷", "Tvirtinimo kampainis", "Stiprinājuma kronšteins", "Bevestigingshoek", "Kątownik mocujący", "Cantoneira de fixação", "Suporte de fixação", "Colțar de fixare", "Монтажный уголок", "Upevňovací uholník", "Pritrdilni kotnik", "Монтажни угаоник", "ฉากยึด", "Bağlantı braketi", "Монтажний кутник", "Giá đỡ lắp", "安装支架", "安裝支架"},
    // TStandard
    {"стандартен", "estàndard", "standardní", "Standard", "standardne", "standard", "standard", "estándar", "standard", "standardni", "szabványos", "standard", "標準形", "표준형", "standartinis", "standarta", "standaard", "standardowy", "normalizado", "padrão", "standard", "стандартный", "štandardný", "standardni", "стандардни", "มาตรฐาน", "standart", "стандартний", "tiêu chuẩn", "标准型", "標準型"},
    // TCompact
    {"компактен", "compacte", "kompaktní", "kompakt", "kompaktne", "compact", "compact", "compacto", "compact", "kompaktni", "kompakt", "compatto", "コンパクト", "소형", "kompaktiškas", "kompakts", "compact", "kompaktowy", "compacto", "compacto", "compact", "компактный", "kompaktný", "kompaktni", "компактни", "ขนาดกะทัดรัด", "kompakt", "компактний", "nhỏ gọn", "紧凑型", "緊湊型"},
    // TMiniature
    {"миниатюрен", "miniatura", "miniaturní", "Miniatur", "miniatuurne", "miniature", "miniature", "miniatura", "miniature", "minijaturni", "miniatűr", "miniaturizzato", "小型", "미니어처", "miniatiūrinis", "miniatūrs", "miniatuur", "miniaturowy", "miniatura", "miniatura", "miniatural", "миниатюрный", "miniatúrny", "miniaturni", "минијатурни", "ขนาดเล็ก", "minyatür", "мініатюрний", "thu nhỏ", "微型", "微型"},
    // TReinforced
    {"усилен", "reforçat", "zesílený", "verstärkt", "tugevdatud", "reinforced", "reinforced", "reforzado", "renforcé", "ojačani", "megerősített", "rinforzato", "強化形", "강화형", "sustiprintas", "pastiprināts", "versterkt", "wzmocniony", "reforçado", "reforçado", "ranforsat", "усиленный", "zosilnený", "ojačani", "ојачани", "เสริมความแข็งแรง", "takviyeli", "посилений", "gia cường", "加强型", "加強型"},
    // TLightweight
    {"олекотен", "lleuger", "odlehčený", "Leichtbau", "kerge", "lightweight", "lightweight", "ligero", "allégé", "laki", "könnyített", "alleggerito", "軽量形", "경량형", "lengvas", "viegls", "lichtgewicht", "lekki", "leve", "leve", "ușor", "облегчённый", "odľahčený", "lahki", "лаки", "น้ำหนักเบา", "hafif", "полегшений", "trọng lượng nhẹ", "轻型", "輕型"},
    // THighTemperature
    {"за високи температури", "per a altes temperatures", "pro vysoké teploty", "Hochtemperatur", "kõrgtemperatuuriline", "high-temperature", "high-temperature", "para altas temperaturas", "haute température", "za visoke temperature", "magas hőmérsékletű", "per alte temperature", "耐熱形", "고온형", "aukštos temperatūros", "augstas temperatūras", "hoge temperatuur", "wysokotemperaturowy", "para altas temperaturas", "para altas temperaturas", "pentru temperaturi înalte", "высокотемпературный", "pre vysoké teploty", "za visoke temperature", "за високе температуре", "ทนความร้อนสูง", "yüksek sıcaklık", "високотемпературний", "chịu nhiệt cao", "耐高温型", "耐高溫型"},
    // TLowTemperature
    {"за ниски температури", "per a baixes temperatures", "pro nízké teploty", "Tieftemperatur", "madaltemperatuuriline", "low-temperature", "low-temperature", "para bajas temperaturas", "basse température", "za niske temperature", "alacsony hőmérsékletű", "per basse temperature", "耐寒形", "저온형", "žemos temperatūros", "zemas temperatūras", "lage temperatuur", "niskotemperaturowy", "para baixas temperaturas", "para baixas temperaturas", "pentru temperaturi scăzute", "низкотемпературный", "pre nízke teploty", "za nizke temperature", "за ниске температуре", "ทนความเย็น", "düşük sıcaklık", "низькотемпературний", "chịu nhiệt độ thấp", "耐低温型", "耐低溫型"},
    // TFoodGrade
    {"за хранителната промишленост", "apte per a aliments", "pro potravinářství", "lebensmitteltauglich", "toiduainetööstusele sobiv", "food-grade", "food-grade", "apto para alimentos", "qualité alimentaire", "za prehrambenu industriju", "élelmiszeripari", "per uso alimentare", "食品対応", "식품용", "maisto pramonei", "pārtikas rūpniecībai", "levensmiddelgeschikt", "do przemysłu spożywczego", "para a indústria alimentar", "grau alimentício", "pentru industria alimentară", "для пищевой промышленности", "pre potravinárstvo", "za živilsko industrijo", "за прехрамбену индустрију", "เกรดอาหาร", "gıdaya uygun", "для харчової промисловості", "đạt chuẩn thực phẩm", "食品级", "食品級"},
    // TExplosionProof
    {"взривозащитен", "protegit contra explosions", "v nevýbušném provedení", "explosionsgeschützt", "plahvatuskindel", "explosion-proof", "explosion-proof", "antideflagrante", "antidéflagrant", "protueksplozijski", "robbanásbiztos", "antideflagrante", "防爆形", "방폭형", "apsaugotas nuo sprogimo", "sprādzienaizsargāts", "explosieveilig", "przeciwwybuchowy", "à prova de explosão", "à prova de explosão", "antiexploziv", "взрывозащищённый", "v nevýbušnom vyhotovení", "protieksplozijski", "противексплозиони", "ป้องกันการระเบิด", "patlamaya dayanıklı", "вибухозахищений", "chống cháy nổ", "防爆型", "防爆型"},
    // TAluminium
    {"алуминий", "alumini", "hliník", "Aluminium", "alumiinium", "aluminium", "aluminum", "aluminio", "aluminium", "aluminij", "alumínium", "alluminio", "アルミニウム", "알루미늄", "aliuminis", "alumīnijs", "aluminium", "aluminium", "alumínio", "alumínio", "aluminiu", "алюминий", "hliník", "aluminij", "алуминијум", "อะลูมิเนียม", "alüminyum", "алюміній", "nhôm", "铝", "鋁"},
    // TStainlessSteel
    {"неръждаема стомана", "acer inoxidable", "nerezová ocel", "Edelstahl", "roostevaba teras", "stainless steel", "stainless steel", "acero inoxidable", "acier inoxydable", "nehrđajući čelik", "rozsdamentes acél", "acciaio inox", "ステンレス鋼", "스테인리스강", "nerūdijantysis plienas", "nerūsējošais tērauds", "roestvast staal", "stal nierdzewna", "aço inoxidável", "aço inoxidável", "oțel inoxidabil", "нержавеющая сталь", "nehrdzavejúca oceľ", "nerjavno jeklo", "нерђајући челик", "สแตนเลส", "paslanmaz çelik", "нержавіюча сталь", "thép không gỉ", "不锈钢", "不鏽鋼"},
    // TPlastic
    {"пластмаса", "plàstic", "plast", "Kunststoff", "plast", "plastic", "plastic", "plástico", "plastique", "plastika", "műanyag", "plastica", "樹脂", "플라스틱", "plastikas", "plastmasa", "kunststof", "tworzywo sztuczne", "plástico", "plástico", "plastic", "пластик", "plast", "plastika", "пластика", "พลาสติก", "plastik", "пластик", "nhựa", "塑料", "塑膠"},
    // TBrass
    {"месинг", "llautó", "mosaz", "Messing", "messing", "brass", "brass", "latón", "laiton", "mjed", "sárgaréz", "ottone", "黄銅", "황동", "žalvaris", "misiņš", "messing", "mosiądz", "latão", "latão", "alamă", "латунь", "mosadz", "medenina", "месинг", "ทองเหลือง", "pirinç", "латунь", "đồng thau", "黄铜", "黃銅"},
    // TGalvanisedSteel
    {"поцинкована стомана", "acer galvanitzat", "pozinkovaná ocel", "Stahl verzinkt", "tsingitud teras", "galvanised steel", "galvanized steel", "acero galvanizado", "acier galvanisé", "pocinčani čelik", "horganyzott acél", "acciaio zincato", "亜鉛めっき鋼", "아연도금강", "cinkuotas plienas", "cinkots tērauds", "verzinkt staal", "stal ocynkowana", "aço galvanizado", "aço galvanizado", "oțel zincat", "оцинкованная сталь", "pozinkovaná oceľ", "pocinkano jeklo", "поцинковани челик", "เหล็กชุบสังกะสี", "galvanizli çelik", "оцинкована сталь", "thép mạ kẽm", "镀锌钢", "鍍鋅鋼"},
    // TProducts
    {"Продукти", "Productes", "Produkty", "Produkte", "Tooted", "Products", "Products", "Productos", "Produits", "Proizvodi", "Termékek", "Prodotti", "製品", "제품", "Produktai", "Produkti", "Producten", "Produkty", "Produtos", "Produtos", "Produse", "Продукция", "Produkty", "Izdelki", "Производи", "ผลิตภัณฑ์", "Ürünler", "Продукція", "Sản phẩm", "产品", "產品"},
    // TDrives
    {"Задвижвания", "Accionaments", "Pohony", "Antriebe", "Ajamid", "Drives", "Actuators", "Actuadores", "Actionneurs", "Pogoni", "Hajtások", "Attuatori", "アクチュエータ", "구동기", "Pavaros", "Piedziņas", "Aandrijvingen", "Napędy", "Atuadores", "Atuadores", "Acționări", "Приводы", "Pohony", "Pogoni", "Погони", "ตัวขับเคลื่อน", "Tahrikler", "Приводи", "Bộ truyền động", "驱动器", "驅動器"},
    // TVacuumTechnology
    {"Вакуумна техника", "Tècnica de buit", "Vakuová technika", "Vakuumtechnik", "Vaakumtehnika", "Vacuum technology", "Vacuum technology", "Técnica de vacío", "Technique du vide", "Vakuumska tehnika", "Vákuumtechnika", "Tecnica del vuoto", "真空機器", "진공 기술", "Vakuumo technika", "Vakuuma tehnika", "Vacuümtechniek", "Technika podciśnieniowa", "Técnica de vácuo", "Tecnologia de vácuo", "Tehnica vidului", "Вакуумная техника", "Vákuová technika", "Vakuumska tehnika", "Вакуумска техника", "เทคโนโลยีสุญญากาศ", "Vakum teknolojisi", "Вакуумна техніка", "Công nghệ chân không", "真空技术", "真空技術"},
    // TAirPreparation
    {"Подготовка на въздуха", "Preparació de l'aire", "Úprava vzduchu", "Druckluftaufbereitung", "Suruõhu ettevalmistus", "Air preparation", "Air preparation", "Tratamiento del aire", "Traitement de l'air", "Priprema zraka", "Levegő-előkészítés", "Trattamento aria", "エア清浄化機器", "공기 조절", "Oro paruošimas", "Gaisa sagatavošana", "Persluchtbehandeling", "Przygotowanie powietrza", "Tratamento de ar", "Tratamento de ar", "Prepararea aerului", "Подготовка воздуха", "Úprava vzduchu", "Priprava zraka", "Припрема ваздуха", "การเตรียมลมอัด", "Hava hazırlama", "Підготовка повітря", "Xử lý khí nén", "气源处理", "氣源處理"},
    // TConnectionTechnology
    {"Свързваща техника", "Tècnica de connexió", "Spojovací technika", "Verbindungstechnik", "Ühendustehnika", "Connection technology", "Connection technology", "Técnica de conexión", "Connectique", "Spojna tehnika", "Csatlakozástechnika", "Tecnica di collegamento", "配管機器", "연결 기술", "Jungčių technika", "Savienojumu tehnika", "Verbindingstechniek", "Technika połączeń", "Técnica de ligação", "Tecnologia de conexão", "Tehnica de conectare", "Соединительная техника", "Spojovacia technika", "Povezovalna tehnika", "Спојна техника", "อุปกรณ์เชื่อมต่อ", "Bağlantı teknolojisi", "З'єднувальна техніка", "Kỹ thuật kết nối", "连接技术", "連接技術"},
    // TElectricalConnection
    {"Електрическо свързване", "Connexió elèctrica", "Elektrické připojení", "Elektrischer Anschluss", "Elektriühendus", "Electrical connection", "Electrical connection", "Conexión eléctrica", "Connexion électrique", "Električni priključak", "Elektromos csatlakozás", "Collegamento elettrico", "電気接続", "전기 연결", "Elektros jungtys", "Elektriskais pieslēgums", "Elektrische aansluiting", "Przyłącze elektryczne", "Ligação elétrica", "Conexão elétrica", "Conexiune electrică", "Электрическое подключение", "Elektrické pripojenie", "Električni priključek", "Електрични прикључак", "การเชื่อมต่อไฟฟ้า", "Elektrik bağlantısı", "Електричне підключення", "Kết nối điện", "电气连接", "電氣連接"},
    // TAccessories
    {"Принадлежности", "Accessoris", "Příslušenství", "Zubehör", "Tarvikud", "Accessories", "Accessories", "Accesorios", "Accessoires", "Pribor", "Tartozékok", "Accessori", "アクセサリ", "액세서리", "Priedai", "Piederumi", "Toebehoren", "Akcesoria", "Acessórios", "Acessórios", "Accesorii", "Принадлежности", "Príslušenstvo", "Pribor", "Прибор", "อุปกรณ์เสริม", "Aksesuarlar", "Приладдя", "Phụ kiện", "附件", "配件"},
    // TRecommended
    {"Препоръчителни принадлежности", "Accessoris recomanats", "Doporučené příslušenství", "Empfohlenes Zubehör", "Soovitatavad tarvikud", "Recommended accessories", "Recommended accessories", "Accesorios recomendados", "Accessoires recommandés", "Preporučeni pribor", "Ajánlott tartozékok", "Accessori consigliati", "推奨アクセサリ", "권장 액세서리", "Rekomenduojami priedai", "Ieteicamie piederumi", "Aanbevolen toebehoren", "Zalecane akcesoria", "Acessórios recomendados", "Acessórios recomendados", "Accesorii recomandate", "Рекомендуемые принадлежности", "Odporúčané príslušenstvo", "Priporočeni pribor", "Препоручени прибор", "อุปกรณ์เสริมที่แนะนำ", "Önerilen aksesuarlar", "Рекомендоване приладдя", "Phụ kiện đề xuất", "推荐附件", "推薦配件"},
    // TMountingAttachments
    {"Крепежни елементи", "Elements de fixació", "Upevňovací prvky", "Befestigungselemente", "Kinnituselemendid", "Mounting attachments", "Mounting attachments", "Elementos de fijación", "Éléments de fixation", "Pričvrsni elementi", "Rögzítőelemek", "Elementi di fissaggio", "取付部品", "고정 부품", "Tvirtinimo elementai", "Stiprinājuma elementi", "Bevestigingselementen", "Elementy mocujące", "Elementos de fixação", "Elementos de fixação", "Elemente de fixare", "Крепёжные элементы", "Upevňovacie prvky", "Pritrdilni elementi", "Елементи за причвршћивање", "ชิ้นส่วนยึด", "Bağlantı elemanları", "Кріпильні елементи", "Chi tiết lắp đặt", "安装附件", "安裝配件"},
    // TSeals
    {"Уплътнения", "Juntes", "Těsnění", "Dichtungen", "Tihendid", "Seals", "Seals", "Juntas", "Joints", "Brtve", "Tömítések", "Guarnizioni", "シール", "씰", "Sandarikliai", "Blīves", "Afdichtingen", "Uszczelki", "Vedantes", "Vedações", "Garnituri", "Уплотнения", "Tesnenia", "Tesnila", "Заптивке", "ซีล", "Contalar", "Ущільнення", "Gioăng", "密封件", "密封件"},
    // TSpareParts
    {"Резервни части", "Recanvis", "Náhradní díly", "Ersatzteile", "Varuosad", "Spare parts", "Spare parts", "Repuestos", "Pièces de rechange", "Rezervni dijelovi", "Pótalkatrészek", "Ricambi", "交換部品", "예비 부품", "Atsarginės dalys", "Rezerves daļas", "Reserveonderdelen", "Części zamienne", "Peças sobresselentes", "Peças de reposição", "Piese de schimb", "Запасные части", "Náhradné diely", "Rezervni deli", "Резервни делови", "อะไหล่", "Yedek parçalar", "Запасні частини", "Phụ tùng thay thế", "备件", "備品"},
    // TAdapters
    {"Адаптери", "Adaptadors", "Adaptéry", "Adapter", "Adapterid", "Adapters", "Adapters", "Adaptadores", "Adaptateurs", "Adapteri", "Adapterek", "Adattatori", "アダプタ", "어댑터", "Adapteriai", "Adapteri", "Adapters", "Adaptery", "Adaptadores", "Adaptadores", "Adaptoare", "Адаптеры", "Adaptéry", "Adapterji", "Адаптери", "อะแดปเตอร์", "Adaptörler", "Адаптери", "Bộ chuyển đổi", "适配器", "轉接器"},
    // TCouplings
    {"Съединители", "Acoblaments", "Spojky", "Kupplungen", "Sidurid", "Couplings", "Couplings", "Acoplamientos", "Accouplements", "Spojke", "Tengelykapcsolók", "Giunti", "カップリング", "커플링", "Movos", "Sajūgi", "Koppelingen", "Sprzęgła", "Acoplamentos", "Acoplamentos", "Cuplaje", "Муфты", "Spojky", "Sklopke", "Спојнице", "คัปปลิ้ง", "Kaplinler", "Муфти", "Khớp nối", "联轴器", "聯軸器"},
    // TTools
    {"Инструменти", "Eines", "Nářadí", "Werkzeuge", "Tööriistad", "Tools", "Tools", "Herramientas", "Outils", "Alati", "Szerszámok", "Utensili", "工具", "공구", "Įrankiai", "Instrumenti", "Gereedschap", "Narzędzia", "Ferramentas", "Ferramentas", "Scule", "Инструменты", "Náradie", "Orodja", "Алати", "เครื่องมือ", "Aletler", "Інструменти", "Dụng cụ", "工具", "工具"},
    // TCovers
    {"Капаци", "Cobertes", "Kryty", "Abdeckungen", "Katted", "Covers", "Covers", "Cubiertas", "Caches", "Poklopci", "Burkolatok", "Coperture", "カバー", "커버", "Dangteliai", "Pārsegi", "Afdekkingen", "Osłony", "Tampas", "Tampas", "Capace", "Крышки", "Kryty", "Pokrovi", "Поклопци", "ฝาครอบ", "Kapaklar", "Кришки", "Nắp che", "盖板", "蓋板"},
    // TSubBases
    {"Монтажни плочи", "Plaques base", "Připojovací desky", "Anschlussplatten", "Alusplaadid", "Sub-bases", "Sub-bases", "Placas base", "Embases", "Priključne ploče", "Csatlakozólapok", "Piastre di base", "サブベース", "서브 베이스", "Pagrindo plokštės", "Pamatplāksnes", "Aansluitplaten", "Płyty przyłączeniowe", "Placas de base", "Placas de base", "Plăci de bază", "Монтажные плиты", "Pripojovacie dosky", "Priključne plošče", "Прикључне плоче", "แผ่นฐาน", "Alt tablalar", "Монтажні плити", "Tấm đế", "底板", "底板"},
    // TDocumentation
    {"Документация", "Documentació", "Dokumentace", "Dokumentation", "Dokumentatsioon", "Documentation", "Documentation", "Documentación", "Documentation", "Dokumentacija", "Dokumentáció", "Documentazione", "ドキュメント", "문서", "Dokumentacija", "Dokumentācija", "Documentatie", "Dokumentacja", "Documentação", "Documentação", "Documentație", "Документация", "Dokumentácia", "Dokumentacija", "Документација", "เอกสาร", "Dokümantasyon", "Документація", "Tài liệu", "文档", "文件"},
    // TSoftware
    {"Софтуер", "Programari", "Software", "Software", "Tarkvara", "Software", "Software", "Software", "Logiciel", "Softver", "Szoftver", "Software", "ソフトウェア", "소프트웨어", "Programinė įranga", "Programmatūra", "Software", "Oprogramowanie", "Software", "Software", "Software", "Программное обеспечение", "Softvér", "Programska oprema", "Софтвер", "ซอฟต์แวร์", "Yazılım", "Програмне забезпечення", "Phần mềm", "软件", "軟體"},
};
// clang-format on

constexpr bool everyTermTranslated()
{
    // Runs at compile time through the static_assert below, visiting each of the kTermCount rows
    // and, within a row, each of the kProductLanguages cells in table order; it stops at the first
    // bad cell.
    for (const auto& row : kTerms) {
        // Rows that list fewer strings than kProductLanguages have their trailing cells
        // value-initialised to nullptr, and rows missing entirely from the initialiser are all
        // nullptr, so a short row or an absent term shows up here as a null cell rather than as a
        // quiet gap.
        for (const char* text : row) {
            // A cell fails if it is null or if its first character is the terminator; the null
            // test comes first so that, through the short-circuit of ||, the second test never
            // reads through a null pointer.
            if (text == nullptr || text[0] == '\0') {
                // One failing cell is enough to make the whole check false; which row or column
                // failed is not reported, so the compile error carries only the static_assert
                // message.
                return false;
            }
        }
    }
    // Reached only after every cell of every row has passed both tests.
    return true;
}
// Because the check is a constant expression, a term row added without a full set of translations,
// or a language column added without filling it for every term, stops the build instead of
// producing a catalogue with blank names; term below therefore never hands back a null or empty
// string for an in-range index.
static_assert(everyTermTranslated(), "a term lacks a translation");

// Node language n (1-based) takes the words of this product-language block.
constexpr int kNodeToProduct[kNodeLanguages] = {1,  3,  4,  6,  7,  8,  9,  10, 11, 12, 13, 14, 17,
                                                18, 19, 20, 21, 23, 24, 25, 26, 27, 28, 29, 30, 31};

} // namespace

// Returns the text in one cell of the table: termIndex picks the 0-based row and productLanguage
// the 1-based column, following the column order listed above. The pointer refers to a string
// literal, which has static storage duration, so callers may keep it for the life of the program
// and must not free it. For example, term(0, 4) returns the fourth column of the first row,
// "Zylinder", and term(0, 6) returns "Cylinder".
const char* term(int termIndex, int productLanguage)
{
    // Both indices are checked before the table is touched, so an out-of-range row or column never
    // reads outside the array; product language 0 is rejected too, since columns are numbered from
    // 1.
    if (termIndex < 0 || termIndex >= kTermCount || productLanguage < 1 ||
        productLanguage > kProductLanguages) {
        // A bad index surfaces as an exception that propagates through callers such as
        // designationText and the tree builder, rather than as a returned value they would have to
        // test.
        throw std::out_of_range("term index or product language out of range");
    }
    // The minus one turns the 1-based product language into the 0-based column; term rows need no
    // shift because termIndex is already 0-based.
    return kTerms[termIndex][productLanguage - 1];
}

// Translates a node language, numbered 1 to kNodeLanguages, into the product-language column whose
// words that node language uses. The node languages are a subset of the product languages: the
// table above leaves out product languages 2, 5, 15, 16 and 22 (ca, et, lt, lv and ru in the
// column list), so those columns are never reached through this mapping. The tree builder calls
// this once per node language when it fills a node's names.
int productLanguageOfNodeLanguage(int nodeLanguage)
{
    // Out-of-range node languages, including 0, throw std::out_of_range as term does, instead of
    // indexing past either end of kNodeToProduct.
    if (nodeLanguage < 1 || nodeLanguage > kNodeLanguages) {
        throw std::out_of_range("node language out of range");
    }
    // The mapping keeps the column order and only skips columns, so it is strictly increasing:
    // node language 1 maps to 1, 2 to 3, 4 to 6 (en GB), 5 to 7 (en US), 13 to 17, and 26, the
    // last, to 31 (zh TW).
    return kNodeToProduct[nodeLanguage - 1];
}

// Gives the text placed between words in a joined name for one product language. Unlike term it
// performs no range check: every value that is not one of the listed cases, including values
// outside 1 to kProductLanguages, falls to the default. The returned pointer is a string literal
// and stays valid for the whole run. It is used both for family node names in the tree and by
// designationText below.
const char* listSeparator(int productLanguage)
{
    // Only four product languages get their own separator; the other columns, including Korean
    // (14) and Vietnamese (29), share the default comma followed by a space.
    switch (productLanguage) {
    // Column 13 is ja in the language list; its separator is the ideographic comma with no
    // following space, so Japanese names read as a run of terms joined without gaps.
    case 13: // Japanese
        return "、";
    // Columns 30 and 31 are the two Chinese variants; case 30 has no return of its own and falls
    // through to case 31, so both use the full-width comma.
    case 30: // Chinese
    case 31:
        // No space follows the full-width comma, matching the Japanese case.
        return "，";
    // Column 26 is Thai in the language list; it joins terms with a single space and no comma.
    case 26: // Thai
        return " ";
    // Any other value, valid column or not, gets a comma and a space; for example listSeparator(4)
    // and listSeparator(0) both return ", ".
    default:
        return ", ";
    }
}

// Turns a packed designation number into text of the form noun, qualifier, material in one product
// language. The number is read as mixed-radix digits: material is the lowest digit, in base
// kMaterialCount, then qualifier, in base kQualifierCount, and noun takes whatever is left, so
// designation = (noun * kQualifierCount + qualifier) * kMaterialCount + material. A noun part
// beyond the table makes term throw std::out_of_range.
std::string designationText(int designation, int productLanguage)
{
    // Dividing by both radices at once strips the material and qualifier digits. Example, taking 9
    // qualifiers and 5 materials: designation 100 gives noun 100 / 45 = 2.
    const int noun = designation / (kQualifierCount * kMaterialCount);
    // Dropping the material digit and keeping the remainder by kQualifierCount isolates the
    // qualifier: in the same example 100 / 5 = 20 and 20 % 9 = 2.
    const int qualifier = designation / kMaterialCount % kQualifierCount;
    // The lowest digit is the material: 100 % 5 = 0, and rebuilding (2 * 9 + 2) * 5 + 0 gives 100
    // back.
    const int material = designation % kMaterialCount;
    // One separator, chosen by product language, serves both joins, so the noun, qualifier and
    // material are joined the same way within one string.
    const char* separator = listSeparator(productLanguage);
    // The noun index is used as a row directly while qualifier and material are shifted by
    // kFirstQualifier and kFirstMaterial, so nouns must occupy the rows from 0. The first operand
    // is wrapped in std::string because term and listSeparator return const char*, and adding two
    // raw pointers would not compile; once the left side is a std::string every + appends. In the
    // example above, the result is term(2) + separator + term(kFirstQualifier + 2) + separator +
    // term(kFirstMaterial + 0).
    return std::string(term(noun, productLanguage)) + separator +
           term(kFirstQualifier + qualifier, productLanguage) + separator +
           term(kFirstMaterial + material, productLanguage);
}

} // namespace kx::catgen
