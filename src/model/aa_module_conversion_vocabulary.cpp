/*
 * Keeps the fixed tables as function-local statics, built on first use and handed out by const
 * reference, and translates through them in both directions. Reading goes from a keyword or name
 * to a code, usually after upper-casing; writing goes from a code back to a keyword or to a text
 * number that the resource loader turns into the displayed text. Input that matches nothing gets a
 * fallback value instead of an error, so callers often cannot tell it from a real match. Apart
 * from the language texts, the one outside value read is the Version_Tebis setting.
 */
#include "model/aa_module_conversion_vocabulary.h"

#include "core/ressource.h"
#include "core/settings.h"

namespace AA_Module_Conversion {

namespace {

// QString::toUpper works in the C locale, so keywords match the same way whatever the user's
// regional settings.
QString up(const QString& s) { return s.toUpper(); }

QString text(int n) { return Ressource::MyLoadResString(n); }

// The keyword upper-cased, then compared exactly (nothing trimmed).
int lookUp(const std::vector<KeywordCode>& rows, const QString& keyword, int otherwise)
{
    // Only the argument is upper-cased, so a table keyword must itself be stored in capitals or it
    // can never match. For example "mill" finds "MILL", while " MILL" with a leading blank yields
    // the fallback.
    const QString k = up(keyword);
    for (const KeywordCode& r : rows)
        if (k == QLatin1String(r.keyword)) return r.code;
    return otherwise;
}

} // namespace

// ---- Tool types ----

const std::vector<ToolTypeRow>& toolTypeTable()
{
    // A row's position must equal its code, because Nom_Type_Outil and the two Calcul functions
    // index the table by code. A new type therefore goes at the end, together with a higher
    // TypeOutilMax.
    static const std::vector<ToolTypeRow> rows = {
        {0, "SPECIALCUTTER", {}, 1900, 0, 0},
        {1, "SPHERECUTTER", {QStringLiteral("SPHEREMILL")}, 1901, 0, 0},
        {2, "ENDCUTTER", {QStringLiteral("ENDMILL")}, 1902, 0, 0},
        {3, "CONECUTTER", {}, 1903, 0, 0},
        {4, "THREADCUTTER", {}, 1904, 0, 0},
        {5, "CENTERCUTTER", {}, 1905, 1, 1},
        {6, "SPOTCUTTER", {}, 1906, 1, 1},
        {7, "TWISTCUTTER", {}, 1907, 1, 1},
        {8, "BURRCUTTER", {QStringLiteral("BURCUTTER")}, 1908, 1, 0},
        {9, "TAPCUTTER", {}, 1909, 1, 1},
        {10, "REAMERCUTTER", {}, 1910, 1, 1},
        {11, "BORINGCUTTER", {}, 1911, 1, 1},
        {12, "SPECIALCUTTER", {}, 1912, 1, 0},
        {13, "STEPCUTTER", {}, 1913, 1, 1},
        {14, "SIDECUTTER", {}, 1914, 0, 0},
        {15, "3DCUTTER", {}, 1915, 0, 0},
        {16, "TOUCHPROBE", {}, 1916, 1, 6},
        {17, "7PARAMETERCUTTER", {}, 1917, 0, 0},
        {18, "10PARAMETERCUTTER", {}, 1918, 0, 0},
        {19, "FREEFORMCUTTER", {}, 1919, 0, 0},
        {20, "HIGHSPEEDCUTTER", {}, 1920, 0, 0},
        {21, "COUNTERBORECUTTER", {}, 1921, 1, 0},
        {22, "FACEMILL", {}, 1922, 0, 0},
        {23, "FLATMILL", {}, 1923, 0, 0},
        {24, "INSERTDRILL", {}, 1924, 1, 1},
        {25, "GUNDRILL", {}, 1925, -1, -1},
        {26, "CONICBULLNOSECUTTER", {}, 1926, 0, 0},
        {27, "TSLOTCUTTER", {}, 1927, 0, 0},
        {28, "REVDRILLCUTTER", {}, 1928, 1, 1},
        {29, "DOVETAILCUTTER", {}, 1929, 0, 0},
        {30, "BARRELCUTTER", {}, 1930, 0, 0},
        {31, "PLUNGECUTTER", {}, 1931, 0, 0},
        {32, "ISOTURNING",
         {QStringLiteral("CINSERT"), QStringLiteral("DINSERT"), QStringLiteral("EINSERT"),
          QStringLiteral("SINSERT"), QStringLiteral("RINSERT"), QStringLiteral("TINSERT"),
          QStringLiteral("VINSERT"), QStringLiteral("WINSERT")},
         1932, 2, 2},
        {33, "GROOVING", {QStringLiteral("GROINSERT")}, 1933, 2, 2},
        {34, "PARTING", {}, 1934, 2, 2},
        {35, "THREADING", {QStringLiteral("THREADINSERT")}, 1935, 2, 2},
        {36, "PROFILEINSERT", {}, 1936, 0, 0},
        {37, "LASERBEAM", {}, 1937, 0, 4},
        {38, "LASERBEAM3D", {}, 1938, 0, 4},
    };
    return rows;
}

int Code_Type_Outil(const QString& keyword)
{
    const QString k = up(keyword);
    // Code 0 has no keyword of its own: "SPECIALCUTTER" reads as 12.
    for (const ToolTypeRow& r : toolTypeTable()) {
        // Rows are scanned in code order, so without this skip "SPECIALCUTTER" would stop at row 0
        // and never reach 12.
        if (r.code == 0) continue;
        // The further keywords are compared case-sensitively with the upper-cased text, so they
        // too must be stored in capitals. "endmill" becomes "ENDMILL", misses the main keyword of
        // row 2, is found among its further ones and gives 2.
        if (k == QLatin1String(r.keyword) || r.furtherKeywords.contains(k)) return r.code;
    }
    return TypeOutilSpecial;
}

QString Nom_Type_Outil(int code)
{
    // The check guards the direct indexing below. Writing and reading back is not symmetrical for
    // code 0: it is written as "SPECIALCUTTER", which reads as 12.
    if (code < 0 || code > TypeOutilMax) return QStringLiteral("SPECIALCUTTER");
    return QString::fromLatin1(toolTypeTable()[static_cast<size_t>(code)].keyword);
}

QString Texte_Type_Outil(int code)
{
    // The code is not checked here; one outside the table simply asks for another text number,
    // such as 1939 for 39.
    QString t = text(1900 + code);
    t.replace(QLatin1Char('/'), QLatin1Char('`'));
    return t;
}

const std::vector<KeywordCode>& latheHolderKeywords()
{
    // Inside and outside holders share a code, which is that of the matching turning row in the
    // tool type table: both groove holders give 33, the code of "GROOVING".
    static const std::vector<KeywordCode> rows = {
        {"LATHEEXTISOHOLDER", 32},    {"LATHEINTISOHOLDER", 32},    {"LATHEINTGROHOLDER", 33},
        {"LATHEEXTGROHOLDER", 33},    {"LATHEINPARTHOLDER", 34},    {"LATHEEXTPARTHOLDER", 34},
        {"LATHEEXTTHREADHOLDER", 35}, {"LATHEINTTHREADHOLDER", 35}, {"LATHEFREEHOLDER", 36},
    };
    return rows;
}

int Code_Type_Outil_Tour(const QString& keyword)
{
    // The ordinary tool type keywords are not in this table, so "GROOVING" itself gives 12 here.
    return lookUp(latheHolderKeywords(), keyword, TypeOutilSpecial);
}

// ---- Technologies ----

int Calcul_TypeTool(int code)
{
    // The 0 for an unknown code is also what the milling rows hold. Callers must accept -1 as
    // well: "GUNDRILL" (25) has it, and Texte_TypeTool turns it into text 3599.
    if (code < 0 || code > TypeOutilMax) return 0;
    return toolTypeTable()[static_cast<size_t>(code)].technology;
}

int Calcul_TypeTool_Etendu(int code)
{
    // Differs from Calcul_TypeTool for six codes: 8, 12 and 21 go from 1 to 0, the touch probe 16
    // from 1 to 6, and the laser beams 37 and 38 from 0 to 4.
    if (code < 0 || code > TypeOutilMax) return 0;
    return toolTypeTable()[static_cast<size_t>(code)].technologyExtended;
}

const std::vector<KeywordCode>& technologyKeywords()
{
    static const std::vector<KeywordCode> rows = {
        {"MILL", 0}, {"FRAISAGE", 0}, {"DRILL", 1}, {"PERCAGE", 1}, {"LATHE", 2}, {"TOURNAGE", 2},
    };
    return rows;
}

int Code_TypeTool(const QString& keyword) { return lookUp(technologyKeywords(), keyword, 0); }

QString Texte_TypeTool(int code) { return text(3600 + code); }

// ---- Component classes ----

const std::vector<ComponentClassRow>& componentClassTable()
{
    static const std::vector<ComponentClassRow> rows = {
        {1, "BASICHOLDER", 1801}, {2, "INTERHOLDER", 1802}, {3, "TOOLHOLDER", 1803},
        {4, "3DCOMP", 1804},      {5, "LATHEHOLDER", 1805}, {6, "SPINDLE", 1806},
    };
    return rows;
}

int Code_Type_Composant(const QString& keyword)
{
    const QString k = up(keyword);
    for (const ComponentClassRow& r : componentClassTable())
        if (k == QLatin1String(r.keyword)) return r.code;
    return ClasseInconnue;
}

QString Nom_Type_Composant(int code)
{
    // Searched by value, not indexed, since the codes start at 1 and the vector at 0. The unknown
    // class 99 comes out as "BASICHOLDER" and would then read back as 1.
    for (const ComponentClassRow& r : componentClassTable())
        if (r.code == code) return QString::fromLatin1(r.keyword);
    return QStringLiteral("BASICHOLDER");
}

QString Texte_Type_Composant(int code) { return text(1800 + code); }

// ---- Coolants ----

const std::vector<CoolantRow>& coolantTable()
{
    // These names are fixed and do not follow the display language, so a displayed text reads back
    // only if it equals one of them. Code 20 has no name and is reached only as the fallback.
    static const std::vector<CoolantRow> rows = {
        {0, 2100, {QStringLiteral("Aucune"), QStringLiteral("-"), QString()}},
        {1, 2101, {QStringLiteral("Air Pulsé Central")}},
        {2, 2102, {QStringLiteral("Lubrification Intérieure")}},
        {3, 2103, {QStringLiteral("Intérieur MicroLub")}},
        {4, 2104, {QStringLiteral("Air Pulsé Extérieur")}},
        {5, 2105, {QStringLiteral("Lubrification Extérieure")}},
        {6, 2106, {QStringLiteral("Micropulvérisation")}},
        {7, 2107, {QStringLiteral("Int+Ext Air")}},
        {8, 2108, {QStringLiteral("Int+Ext Arrosage")}},
        {9, 2109, {QStringLiteral("Int+Ext MicroLub")}},
        {10, 2110, {QStringLiteral("Aspiration"), QStringLiteral("Spécial 1")}},
        {11, 2111, {QStringLiteral("Spécial 2")}},
        {12, 2112, {QStringLiteral("Spécial 3")}},
        {13, 2113, {QStringLiteral("Spécial 4")}},
        {14, 2114, {QStringLiteral("Spécial 5")}},
        {15, 2115, {QStringLiteral("Spécial 6")}},
        {16, 2116, {QStringLiteral("Spécial 7")}},
        {17, 2117, {QStringLiteral("Spécial 8")}},
        {18, 2118, {QStringLiteral("Spécial 9")}},
        {19, 2119, {QStringLiteral("Spécial 10")}},
        {20, 2120, {}},
    };
    return rows;
}

QString Texte_Arrosage(int code)
{
    if (code == 0 || code == -1) return text(2100);
    if (code >= 1 && code <= 19) return text(2100 + code);
    return text(2120);
}

int Code_Arrosage(const QString& name)
{
    // The empty text is a name of "none" (a null text too).
    if (name.isEmpty()) return 0;
    for (const CoolantRow& r : coolantTable())
        for (const QString& n : r.names)
            if (!n.isEmpty() && n == name) return r.code;
    return ArrosageInconnu;
}

// ---- Series ----

const std::vector<KeywordCode>& seriesKeywords()
{
    // Each spelling needs its own row because the comparison is exact. The codes start at 1, which
    // leaves 0 free to mean an unknown series.
    static const std::vector<KeywordCode> rows = {
        {"STANDARD", 1},
        {"EXTRAT-COURTE", 2}, {"EXTRA-COURTE", 2}, {"EXTRA COURTE", 2},
        {"COURTE", 3},
        {"MI-LONGUE", 4},     {"MI LONGUE", 4},    {"MILONGUE", 4},
        {"LONGUE", 5},
        {"EXTRA-LONGUE", 6},  {"EXTRA LONGUE", 6},
    };
    return rows;
}

int Code_Serie(const QString& keyword) { return lookUp(seriesKeywords(), keyword, 0); }

// ---- Thread standards ----

const std::vector<ThreadStandardRow>& threadStandardTable()
{
    // The text numbers do not follow the row order, so rows are found by searching, never by
    // arithmetic on the number. The last row holds the same values that Texte_Type_Pas and
    // Type_Pas_Tebis use when nothing matches.
    static const std::vector<ThreadStandardRow> rows = {
        {3310, "Metrisch", "M", "M", "Metrisch", "M"},
        {3311, "Metrisch Fein", "MF", "MF", "Metrisch Fein", "MF"},
        {3312, "Zoll UNC", "UNC", "UNC", "Zoll UNC", "UNC"},
        {3313, "Zoll UNF", "UNF", "UNF", "Zoll UNF", "UNF"},
        {3314, "Zoll UNEF", "UNEF", "UNEF", "Zoll UNEF", "UNEF"},
        {3315, "Zoll BSW", "BSW", "BSW", "Zoll BSW", "BSW"},
        {3316, "Zoll BSP", "BSP", "BSP", "Zoll BSP", "BSP"},
        {3317, "Zoll BSF", "BSF", "BSF", "Zoll BSF", "BSF"},
        {3307, "Zoll NPT", "NPT", "NPT", "Benutzer", "NPT"},
        {3308, "Zoll NPTF", "NPTF", "NPTF", "Benutzer", "NPTF"},
        {3309, "Zoll LK", "LK", "LK", "Benutzer", "INCONNU"},
        {3318, "Benutzer", "", "USER", "Benutzer", "INCONNU"},
    };
    return rows;
}

namespace {
// The standard named by a long name or a short code, any case; nullptr when none.
const ThreadStandardRow* threadStandard(const QString& name)
{
    const QString k = up(name);
    for (const ThreadStandardRow& r : threadStandardTable()) {
        // Long names are stored in mixed case and need upper-casing on both sides; short codes are
        // already in capitals.
        if (k == up(QString::fromLatin1(r.longName))) return &r;
        // Without the test for an empty short code, an empty name would match the user-defined
        // row. The pointer returned leads into the static table and stays valid.
        if (r.shortCode[0] != '\0' && k == QLatin1String(r.shortCode)) return &r;
    }
    return nullptr;
}
} // namespace

QString Nom_Type_Pas(const QString& listText)
{
    QString result = QStringLiteral("Metrisch");
    // Compares with texts loaded at this moment, case included, so a list text fetched before a
    // language change may no longer match.
    for (const ThreadStandardRow& r : threadStandardTable())
        if (listText == text(r.text)) result = QString::fromLatin1(r.longName);
    return result;
}

QString Texte_Type_Pas(const QString& name)
{
    const ThreadStandardRow* r = threadStandard(name);
    return text(r ? r->text : 3318);
}

QString Type_Pas_Tebis(const QString& name)
{
    return Type_Pas_Tebis(name, settings().Version_Tebis);
}

QString Type_Pas_Tebis(const QString& name, double versionTebis)
{
    const ThreadStandardRow* r = threadStandard(name);
    // "metrisch fein" gives "MF" from version 2 on and "Metrisch Fein" below it; "NPT" gives "NPT"
    // and "Benutzer".
    if (versionTebis >= 2) return r ? QString::fromLatin1(r->txfName) : QStringLiteral("USER");
    return r ? QString::fromLatin1(r->txfNameOld) : QStringLiteral("Benutzer");
}

QString Code_Type_Pas(const QString& longName)
{
    const QString k = up(longName);
    // Only long names are compared: "metrisch fein" gives "MF", but "MF" itself gives "INCONNU".
    for (const ThreadStandardRow& r : threadStandardTable())
        if (k == up(QString::fromLatin1(r.longName))) return QString::fromLatin1(r.code);
    return QStringLiteral("INCONNU");
}

} // namespace AA_Module_Conversion
