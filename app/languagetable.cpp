/*
 * Maps a system language abbreviation to an interface language index and a product range, and
 * derives such an abbreviation from a Qt locale. languageForAbbreviation walks the whole rule
 * table, starting from LanguageChoice's defaults and keeping the last rule that matched.
 * languageAbbreviation checks a table of language and territory pairs first. Next it tries a
 * home-country table keyed by the locale name's first two letters. Otherwise it builds the
 * language letters plus one country letter.
 */
#include "app/languagetable.h"

#include <QHash>

#include <array>

namespace kx {

namespace {

// A two-letter pattern matches on the abbreviation's first two letters, a three-letter one only on
// the whole text; requiredPrefix, when set, skips the rule for any text not starting with it.
struct Rule
{
    const char* pattern; // two or three letters
    int index;
    ProductRange range;
    const char* requiredPrefix = nullptr; // the rule only applies when the abbreviation starts so
};

using R = ProductRange;

// In the order they are tried; every matching rule overrides the previous result.
constexpr Rule kRules[] = {
    {"AR", 0, R::EMEA},  {"BG", 1, R::EMEA},  {"CA", 2, R::EMEA},  {"CS", 3, R::EMEA},
    {"DE", 4, R::DACH},  {"DEA", 5, R::DACH}, {"DES", 6, R::DACH}, {"DA", 7, R::EMEA},
    {"ENA", 8, R::SEA, "EN"},  {"ENC", 9, R::NAM, "EN"},  {"ENG", 10, R::EMEA, "EN"}, {"ENI", 11, R::EMEA, "EN"},
    {"ENN", 12, R::IN, "EN"},  {"ENM", 13, R::SEA, "EN"}, {"ENZ", 14, R::SEA, "EN"},  {"ENP", 15, R::SEA, "EN"},
    {"ENE", 16, R::SEA, "EN"}, {"ENU", 17, R::NAM, "EN"}, {"ENS", 18, R::EMEA, "EN"},
    {"MSB", 13, R::SEA}, {"MSL", 13, R::SEA},
    {"ES", 19, R::EMEA}, {"ESS", 20, R::SAM}, {"ESL", 21, R::SAM}, {"ESO", 22, R::SAM}, {"ESM", 23, R::SAM},
    {"ESR", 24, R::SAM},
    {"ET", 25, R::EMEA}, {"FA", 26, R::EMEA}, {"FI", 27, R::EMEA},
    {"FR", 28, R::EMEA}, {"FRB", 29, R::EMEA}, {"FRL", 29, R::EMEA}, {"FRC", 30, R::EMEA}, {"FRS", 31, R::DACH},
    {"EL", 32, R::EMEA}, {"HR", 33, R::EMEA}, {"HU", 34, R::EMEA}, {"HE", 35, R::EMEA},
    {"IND", 36, R::SEA}, {"IT", 37, R::EMEA},
    {"JA", 38, R::NAS},  {"JP", 38, R::NAS},  {"KO", 39, R::NAS},  {"KR", 39, R::NAS},
    {"LT", 40, R::EMEA}, {"LV", 41, R::EMEA},
    {"NL", 43, R::EMEA}, {"NLB", 44, R::EMEA}, {"NO", 45, R::EMEA}, {"FP", 46, R::SEA}, {"PL", 47, R::EMEA},
    {"PT", 48, R::SAM},  {"PTB", 48, R::SAM}, {"PTG", 49, R::EMEA},
    {"RO", 50, R::EMEA}, {"RU", 51, R::EMEA}, {"SV", 52, R::EMEA}, {"SK", 53, R::EMEA}, {"SL", 54, R::EMEA},
    {"SR", 56, R::EMEA}, {"SRN", 55, R::EMEA}, {"SRQ", 42, R::EMEA}, {"SRB", 55, R::EMEA}, {"SRO", 55, R::EMEA},
    {"SRS", 56, R::EMEA}, {"SRP", 56, R::EMEA}, {"SRL", 56, R::EMEA}, {"SRM", 56, R::EMEA},
    {"TH", 57, R::SEA},  {"TR", 58, R::EMEA}, {"UK", 59, R::EMEA}, {"VI", 60, R::SEA},
    {"CH", 61, R::GCN},  {"CHS", 61, R::GCN}, {"CHT", 62, R::GCN},
    {"ZHH", 63, R::GCN}, {"ZHI", 64, R::SEA},
};

} // namespace

// Tries every rule and never stops early, so a later exact three-letter rule overrides an earlier
// two-letter one: "DEA" first matches "DE" (index 4, DACH), then "DEA" (index 5, DACH). "SRB" goes
// from 56 to 55 the same way. Text that no rule matches, such as "ENX" or an empty string, keeps
// the defaults of LanguageChoice, index 10 and EMEA.
LanguageChoice languageForAbbreviation(const QString& abbreviation)
{
    // Upper-casing first lets "deu" match the same rules as "DEU".
    const QString text = abbreviation.toUpper();
    LanguageChoice choice;
    for (const Rule& rule : kRules) {
        const QLatin1String pattern(rule.pattern);
        // The English rules carry the prefix "EN"; a text that does not start with it skips them
        // before the pattern is compared.
        if (rule.requiredPrefix && !text.startsWith(QLatin1String(rule.requiredPrefix))) {
            continue;
        }
        // A two-letter pattern compares only text.left(2), so "DEU" and "DE" both match "DE"; text
        // shorter than two letters matches no rule.
        const bool match = pattern.size() == 2 ? text.left(2) == pattern : text == pattern;
        if (match) {
            choice.index = rule.index;
            choice.range = rule.range;
        }
    }
    return choice;
}

// Exact language and territory pairs come first, so Austrian German gives "DEA" before the home
// table could give "DEU". The C locale, or a name shorter than two letters, gives "ENG". A
// language in the home table gets its fixed abbreviation whatever the territory, e.g. "de_LU"
// gives "DEU". Any other locale gets its first two letters upper-cased plus the first letter of
// the territory part, e.g. "pt_AO" gives "PTA", which the rules read through "PT".
QString languageAbbreviation(const QLocale& locale)
{
    struct Special
    {
        QLocale::Language language;
        QLocale::Territory territory;
        const char* abbreviation;
    };
    // Country variants that differ from "two language letters + first letter of the language".
    static constexpr Special kSpecial[] = {
        {QLocale::German, QLocale::Austria, "DEA"},
        {QLocale::German, QLocale::Switzerland, "DES"},
        {QLocale::English, QLocale::Australia, "ENA"},
        {QLocale::English, QLocale::Canada, "ENC"},
        {QLocale::English, QLocale::UnitedKingdom, "ENG"},
        {QLocale::English, QLocale::Ireland, "ENI"},
        {QLocale::English, QLocale::India, "ENN"},
        {QLocale::English, QLocale::Malaysia, "ENM"},
        {QLocale::English, QLocale::NewZealand, "ENZ"},
        {QLocale::English, QLocale::Philippines, "ENP"},
        {QLocale::English, QLocale::Singapore, "ENE"},
        {QLocale::English, QLocale::UnitedStates, "ENU"},
        {QLocale::English, QLocale::SouthAfrica, "ENS"},
        {QLocale::Spanish, QLocale::Argentina, "ESS"},
        {QLocale::Spanish, QLocale::Chile, "ESL"},
        {QLocale::Spanish, QLocale::Colombia, "ESO"},
        {QLocale::Spanish, QLocale::Mexico, "ESM"},
        {QLocale::Spanish, QLocale::Peru, "ESR"},
        {QLocale::French, QLocale::Belgium, "FRB"},
        {QLocale::French, QLocale::Luxembourg, "FRL"},
        {QLocale::French, QLocale::Canada, "FRC"},
        {QLocale::French, QLocale::Switzerland, "FRS"},
        {QLocale::Dutch, QLocale::Belgium, "NLB"},
        {QLocale::Portuguese, QLocale::Brazil, "PTB"},
        {QLocale::Portuguese, QLocale::Portugal, "PTG"},
        {QLocale::Chinese, QLocale::China, "CHS"},
        {QLocale::Chinese, QLocale::Taiwan, "CHT"},
        {QLocale::Chinese, QLocale::HongKong, "ZHH"},
        {QLocale::Chinese, QLocale::Singapore, "ZHI"},
        {QLocale::Indonesian, QLocale::Indonesia, "IND"},
        {QLocale::Malay, QLocale::Malaysia, "MSL"},
        {QLocale::Malay, QLocale::Brunei, "MSB"},
        {QLocale::Filipino, QLocale::Philippines, "FPO"},
        {QLocale::Japanese, QLocale::Japan, "JPN"},
        {QLocale::Korean, QLocale::SouthKorea, "KOR"},
        {QLocale::Greek, QLocale::Greece, "ELL"},
        {QLocale::Hebrew, QLocale::Israel, "HEB"},
        {QLocale::Persian, QLocale::Iran, "FAR"},
        {QLocale::Ukrainian, QLocale::Ukraine, "UKR"},
        {QLocale::Vietnamese, QLocale::Vietnam, "VIT"},
        {QLocale::Serbian, QLocale::Serbia, "SRM"},
        {QLocale::Macedonian, QLocale::Macedonia, "SRQ"},
        {QLocale::NorwegianBokmal, QLocale::Norway, "NOR"},
        {QLocale::NorwegianNynorsk, QLocale::Norway, "NON"},
    };
    // The usual abbreviation of a language in its home country.
    static const QHash<QString, QString> kHome = {
        {"de", "DEU"}, {"fr", "FRA"}, {"es", "ESN"}, {"it", "ITA"}, {"nl", "NLD"}, {"pl", "PLK"},
        {"cs", "CSY"}, {"da", "DAN"}, {"fi", "FIN"}, {"sv", "SVE"}, {"hu", "HUN"}, {"ro", "ROM"},
        {"ru", "RUS"}, {"sk", "SKY"}, {"sl", "SLV"}, {"hr", "HRV"}, {"bg", "BGR"}, {"et", "ETI"},
        {"lt", "LTH"}, {"lv", "LVI"}, {"tr", "TRK"}, {"th", "THA"}, {"ca", "CAT"}, {"ar", "ARA"},
    };
    // Both language and territory must match; a Chinese locale in a territory outside the table
    // falls through to the later steps.
    for (const Special& special : kSpecial) {
        if (locale.language() == special.language && locale.territory() == special.territory) {
            return QString::fromLatin1(special.abbreviation);
        }
    }
    const QString name = locale.name(); // "de_DE"
    if (locale.language() == QLocale::C || name.size() < 2) {
        return QStringLiteral("ENG");
    }
    // QHash::value returns an empty string for a missing key, which is the signal to carry on to
    // the built abbreviation.
    const QString home = kHome.value(name.left(2));
    if (!home.isEmpty()) {
        return home;
    }
    // Only the first two letters matter to the language rules for the rest.
    const QString country = name.section(u'_', 1, 1);
    return name.left(2).toUpper() + (country.isEmpty() ? QStringLiteral("X") : country.left(1).toUpper());
}

} // namespace kx
