#include "formats/tables/ecriture_heidenhain.h"

#include "core/cp1252.h"
#include "core/modulegeneral.h"
#include "core/ressource.h"
#include "core/settings.h"
#include "core/textlines.h"
#include "core/vb.h"
#include "core/version.h"
#include "formats/tables/texte_cn.h"
#include "model/library.h"
#include "model/mesures_poche.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <vector>

namespace ECRITURE_HEIDENHAIN {

namespace {

const QString& entete0()
{
    static const QString h = QStringLiteral(
        "T       NAME             L           R           R2          DL       DR       DR2      TL RT    TIME2 "
        "CUR.TIME DOC              CUT. LTOL    RTOL    DIRECT. TT:L-OFFS   TT:R-OFFS   LBREAK  RBREAK  LCUTS      "
        "ANGLE   TYP        TMAT             CDT              CAL-OF1     CAL-OF2     CAL-ANG  NMAX   LIFTOFF P1          "
        "P2          P3          KINEMATIC        T-ANGLE   PITCH      AFC");
    return h;
}

const QString& entete1()
{
    static const QString h = QStringLiteral(
        "T       NAME             PLC-VAL     PTYP L           R           R2          DL       DR       DR2      TL RT    "
        "TIME2 CUR.TIME DOC              CUT. LTOL    RTOL    DIRECT. TT:L-OFFS   TT:R-OFFS   LBREAK  RBREAK  LCUTS      "
        "ANGLE   TYP        TMAT             CDT              AFC        CAL-OF1     CAL-OF2     CAL-ANG  NMAX   LIFTOFF "
        "KINEMATIC        T-ANGLE   PITCH");
    return h;
}

// A whole number of a real cell (halves to even), kept within 32 bits.
long long arrondi(double v)
{
    if (!std::isfinite(v))
        return 0;
    return static_cast<long long>(std::nearbyint(std::clamp(v, -2147483648.0, 2147483647.0)));
}

// One cell of a row: its width and its text from the pocket.
struct Cellule {
    int largeur;
    std::function<QString(const Tset&, int largeur)> texte;
};

Cellule I(int largeur, std::function<long long(const Tset&)> f)
{
    return {largeur, [f](const Tset& t, int l) { return Format_Entier(f(t), l); }};
}
Cellule X(int largeur, std::function<QString(const Tset&)> f)
{
    return {largeur, [f](const Tset& t, int l) { return Format_Texte(f(t), l); }};
}
Cellule U(int largeur, int decimales, std::function<float(const Tset&)> f)
{
    return {largeur, [f, decimales](const Tset& t, int l) { return Format_Reel(f(t), l, decimales); }};
}
Cellule S(int largeur, int decimales, std::function<float(const Tset&)> f)
{
    return {largeur, [f, decimales](const Tset& t, int l) { return Format_Reel_Signe(f(t), l, decimales); }};
}

// The NAME cell's width.
constexpr int LargeurNom = 17;

// The cells after T, in the order of the layout's header.
std::vector<Cellule> cellules(int layout)
{
    const bool un = layout == 1;
    std::vector<Cellule> c;
    c.push_back(X(LargeurNom, [](const Tset& t) { return t.Ident.isEmpty() ? t.Name : t.Ident; }));
    if (un) {
        c.push_back(S(12, 4, [](const Tset& t) { return t.PLC_VAL; }));
        c.push_back(I(5, [](const Tset& t) { return t.PTYP; }));
    }
    c.push_back(S(12, 4, [](const Tset& t) { return t.L; }));
    c.push_back(S(12, 4, [](const Tset& t) { return t.R; }));
    c.push_back(S(12, 4, [](const Tset& t) { return t.R2; }));
    c.push_back(S(9, 4, [](const Tset& t) { return t.DL; }));
    c.push_back(S(9, 4, [](const Tset& t) { return t.DR; }));
    c.push_back(S(9, 4, [](const Tset& t) { return t.DR2; }));
    c.push_back(X(3, [](const Tset& t) { return t.TL; }));
    c.push_back(X(6, [](const Tset& t) { return t.RT; }));
    c.push_back(I(6, [](const Tset& t) { return t.TIME2; }));
    c.push_back(I(9, [](const Tset& t) { return t.CURTIME; }));
    c.push_back(X(17, [](const Tset& t) { return t.DOC; }));
    c.push_back(I(5, [](const Tset& t) { return arrondi(t.CUT); }));
    c.push_back(U(8, 2, [](const Tset& t) { return t.LTOL; }));
    c.push_back(U(8, 2, [](const Tset& t) { return t.RTOL; }));
    c.push_back(X(8, [](const Tset& t) { return t.DIRECT; }));
    c.push_back(S(12, 1, [](const Tset& t) { return t.L_OFFS; }));
    c.push_back(S(12, 1, [](const Tset& t) { return t.R_OFFS; }));
    c.push_back(U(8, 1, [](const Tset& t) { return t.LBREAK; }));
    c.push_back(U(8, 1, [](const Tset& t) { return t.RBREAK; }));
    c.push_back(I(11, [](const Tset& t) { return arrondi(t.LCUTS); }));
    c.push_back(I(8, [](const Tset& t) { return arrondi(t.Angle); }));
    c.push_back(I(11, [](const Tset& t) { return t.TYP; }));
    c.push_back(X(17, [](const Tset& t) { return t.TMAT; }));
    c.push_back(X(17, [](const Tset& t) { return t.CDT; }));
    if (un)
        c.push_back(X(11, [](const Tset& t) { return t.AFC; }));
    c.push_back(S(12, 2, [](const Tset& t) { return t.CAL_OF1; }));
    c.push_back(S(12, 2, [](const Tset& t) { return t.CAL_OF2; }));
    c.push_back(I(9, [](const Tset& t) { return arrondi(t.CAL_ANG); }));
    c.push_back(I(7, [](const Tset& t) { return t.NMAX; }));
    c.push_back(X(8, [](const Tset& t) { return t.LIFTOFF; }));
    if (!un) {
        c.push_back(S(12, 4, [](const Tset& t) { return t.P1; }));
        c.push_back(S(12, 4, [](const Tset& t) { return t.P2; }));
        c.push_back(S(12, 4, [](const Tset& t) { return t.P3; }));
    }
    c.push_back(X(17, [](const Tset& t) { return t.KINEMATIC; }));
    c.push_back(S(10, 2, [](const Tset& t) { return t.T_ANGLE; }));
    // Layout 0's header gives PITCH 11 characters, so that AFC stands under its heading.
    c.push_back(I(un ? 12 : 11, [](const Tset& t) { return t.PITCH; }));
    if (!un)
        c.push_back(X(11, [](const Tset& t) { return t.AFC; }));
    return c;
}

constexpr int LargeurT = 8;

int longueurLigne(int layout)
{
    static const auto somme = [](int l) {
        int n = LargeurT;
        for (const Cellule& c : cellules(l))
            n += c.largeur;
        return n;
    };
    static const int l0 = somme(0);
    static const int l1 = somme(1);
    return layout == 1 ? l1 : l0;
}

// Cut to width - 1, padded to the width.
QString cellule(const QString& texte, int largeur)
{
    return texte.left(std::max(0, largeur - 1)).leftJustified(largeur, QLatin1Char(' '));
}

// The value with at most `decimales` decimals, no trailing zeros; "" for zero.
QString reel(double valeur, int decimales)
{
    if (!std::isfinite(valeur))
        return QString();
    QString t = QString::number(valeur, 'f', decimales);
    if (t.contains(QLatin1Char('.'))) {
        while (t.endsWith(QLatin1Char('0')))
            t.chop(1);
        if (t.endsWith(QLatin1Char('.')))
            t.chop(1);
    }
    if (t == QLatin1String("0") || t == QLatin1String("-0"))
        return QString();
    return t;
}

// A name for the NC program: no character that could end it or the block.
QString texteCN(const QString& texte)
{
    bool change = false;
    const QString r = TexteCN::Nettoie_Texte_CN(texte, &change);
    if (change)
        ModuleGeneral::Message_Statut(Ressource::MyLoadResString(20420).arg(texte, r));
    return r;
}

void ecrire(textlines::LineWriter& w, const QString& ligne) { w.line(Cp1252::encode(ligne)); }

} // namespace

QString Format_Entier(long long valeur, int largeur) { return cellule(QString::number(valeur), largeur); }

QString Format_Texte(const QString& valeur, int largeur) { return cellule(valeur, largeur); }

QString Format_Reel(double valeur, int largeur, int decimales)
{
    const QString t = reel(valeur, decimales);
    return cellule(t.isEmpty() ? QStringLiteral("0") : t, largeur);
}

QString Format_Reel_Signe(double valeur, int largeur, int decimales)
{
    const QString t = reel(valeur, decimales);
    if (t.isEmpty())
        return cellule(QStringLiteral("+0"), largeur);
    return cellule(t.startsWith(QLatin1Char('-')) ? t : QLatin1Char('+') + t, largeur);
}

QString Entete_Tool_T(int layout) { return layout == 1 ? entete1() : entete0(); }

QString Ligne_Tool_T(int index, const Tset& poche, int layout)
{
    if (!Poche_Pleine(poche))
        return Format_Entier(index, longueurLigne(layout));
    QString r = Format_Entier(index, LargeurT);
    for (const Cellule& c : cellules(layout))
        r += c.texte(poche, c.largeur);
    return r;
}

namespace {
// One case the file could not carry: counted, and noted in the log.
void perte(int& compteur, int texte, const QString& ident)
{
    ModuleGeneral::Compter_Perte(compteur, QStringLiteral("TOOL.T"), texte, ident);
}
} // namespace

// Pockets written in the row of a number that is not their place.
constexpr int TextePlaces = 22363;

Pertes& Pertes_Ecriture()
{
    static Pertes p;
    return p;
}

int Export_Tool_T(const QString& path, int layout)
{
    Pertes& pertes = Pertes_Ecriture();
    pertes = Pertes();
    model::Poches_Sans_Longueur().clear();
    const ToolListe& lib = model::library();
    const int n = std::min(lib.NB_Tset, lib.Tsets.count());
    // The NC program calls a tool by its number, which is the row's T: each
    // pocket that holds something goes to the row of its tool number (its
    // position when it has none); the rows between stay empty.
    std::map<int, int> parNumero;
    for (int i = 1; i <= n; ++i) {
        const Tset& p = lib.Tsets[i];
        if (!Poche_Pleine(p))
            continue;
        const QString nom = p.Ident.isEmpty() ? p.Name : p.Ident;
        const int numero = Numero_Outil(p, i);
        const QString cas = nom + QStringLiteral(" (T ") + QString::number(numero) + QLatin1Char(')');
        if (numero < 1 || numero > NumeroMax) {
            perte(pertes.numeros, 21950, cas);
            pertes.nomsNumeros << cas;
        } else if (!parNumero.emplace(numero, i).second) {
            perte(pertes.doublons, 21951, cas);
            pertes.nomsDoublons << cas;
        } else if (numero != i) {
            perte(pertes.places, TextePlaces, cas);
        }
    }
    const int derniere = std::max(n, parNumero.empty() ? 0 : parNumero.rbegin()->first);
    textlines::LineWriter w;
    ecrire(w, QStringLiteral("BEGIN TOOL   .T MM"));
    ecrire(w, Entete_Tool_T(layout));
    const Tset vide;
    for (int t = 0; t <= derniere; ++t) {
        const auto trouvee = parNumero.find(t);
        if (trouvee == parNumero.end()) {
            // Row 0 is the control's zero tool, kept as the table gave it.
            ecrire(w, Ligne_Tool_T(t, t == 0 ? lib.Tsets[0] : vide, layout));
            continue;
        }
        // The file's row, not the library's pocket, gets the "-" of an
        // unknown direction.
        // A pocket linked to its assembly (a magazine read from a TSet file)
        // holds no length or radius of its own: the row takes its
        // occupant's, as the PowerMill magazine macro does.
        Tset p = model::Poche_Mesuree(lib, lib.Tsets[trouvee->second]);
        model::Noter_Longueur_Poche(lib, lib.Tsets[trouvee->second], trouvee->second);
        if (p.DIRECT.isEmpty())
            p.DIRECT = QStringLiteral("-");
        const QString nom = p.Ident.isEmpty() ? p.Name : p.Ident;
        const QString ecrit = Format_Texte(nom, LargeurNom).trimmed();
        // A Heidenhain tool name holds no blank and at most a cell's
        // characters: the control reads the cell up to its first blank.
        const QString cite = p.Name.isEmpty() || p.Name == nom ? nom : nom + QStringLiteral(" (") + p.Name + QLatin1Char(')');
        if (ecrit.contains(QLatin1Char(' '))) {
            perte(pertes.blancs, 21151, nom);
            pertes.nomsBlancs << cite;
        } else if (ecrit != nom) {
            perte(pertes.longs, 21152, nom);
            pertes.nomsLongs << cite;
        }
        if (!p.Folder.isEmpty())
            perte(pertes.dossiers, 21153, nom);
        // The table has no place for them.
        if (!p.FullPath.isEmpty() || p.NumTyp != 0 || (p.SettingLen != 0 && p.SettingLen != p.L))
            perte(pertes.chemins, 21520, nom);
        ecrire(w, Ligne_Tool_T(t, p, layout));
    }
    ecrire(w, QStringLiteral("[END]"));
    QString erreur;
    if (!w.save(path, &erreur)) {
        ModuleGeneral::Message_Statut(QStringLiteral("ERROR Export_Tool_T ") + path + QStringLiteral(" : ") + erreur);
        return EchecEcriture;
    }
    return derniere + 1;
}

bool Poche_Pleine(const Tset& poche) { return !poche.Ident.isEmpty() || !poche.Name.isEmpty() || poche.L != 0; }

int Numero_Outil(const Tset& poche, int index) { return poche.Number != 0 ? poche.Number : index; }

QString Nom_Appel_Outil(const QString& texte)
{
    return texteCN(texte).toUpper().replace(QLatin1Char(' '), QLatin1Char('_'));
}

int Ecriture_Programme_Mesure_Heidenhain(const QString& path)
{
    const ToolListe& lib = model::library();
    textlines::LineWriter w;
    const auto l = [&w](const QString& t) { ecrire(w, t); };
    l(QStringLiteral("BEGIN PGM Tool_Meas MM"));
    l(QStringLiteral("; PROGRAMME AUTOMATIQUE DE MESURE DES OUTILS "));
    l(QStringLiteral("; GENERE PAR TALLEMO ") + VersionProgramme());
    l(QStringLiteral("; Version 1.0 du 07/06/2019"));
    l(QStringLiteral("; NB_Tset : ") + QString::number(lib.NB_Tset));
    l(QStringLiteral("; Tset_AdressMode : ") + QString::number(lib.Tset_AddressMode));
    l(QString());
    TexteCN::Effacer_Poches_Sans_Appel();
    const int n = std::min(lib.NB_Tset, lib.Tsets.count());
    for (int i = 1; i <= n; ++i) {
        const Tset& p = lib.Tsets[i];
        if (p.Adresse <= 0 || !TexteCN::Poche_A_Mesurer(p.Property))
            continue;
        // A pocket whose link is not a cutter or an assembly is no tool of
        // the library: like an unlinked pocket, it is not measured.
        if (p.Correspondance != 1 && p.Correspondance != 2)
            continue;
        // A pocket without a measuring speed is measured at 3000 rpm (the
        // pocket itself keeps its empty speed).
        const float vitesse = p.SpeedMeas == 0 ? 3000.0f : p.SpeedMeas;
        // The call names the tool by number or, quoted, by name.
        const auto appel = [&](const QString& outil) {
            l(QString());
            l(QLatin1Char(';') + texteCN(p.Name));
            l(QStringLiteral("TOOL CALL ") + outil + QStringLiteral(" Z S") + vb::CStr(vitesse));
        };
        const auto guillemets = [](const QString& t) { return QLatin1Char('"') + t + QLatin1Char('"'); };
        // A pocket that the address mode cannot call is left out and named:
        // without its TOOL CALL the cycle would measure (and correct) the
        // tool in the spindle; called by its position instead of a number,
        // whatever tool holds that number.
        const auto sansAppel = [&](TexteCN::SansAppel raison) {
            TexteCN::Noter_Poche_Sans_Appel(raison, i, TexteCN::Nom_Poche(lib, p));
        };
        switch (lib.Tset_AddressMode) {
        case 0:
            if (p.Number == 0) {
                sansAppel(TexteCN::SansAppel::Numero);
                continue;
            }
            appel(QString::number(p.Number));
            break;
        case 1:
            if (p.Name.isEmpty()) {
                sansAppel(TexteCN::SansAppel::Nom);
                continue;
            }
            appel(guillemets(Nom_Appel_Outil(p.Name)));
            break;
        case 2:
            if (p.Ident.isEmpty()) {
                sansAppel(TexteCN::SansAppel::Ident);
                continue;
            }
            appel(guillemets(Nom_Appel_Outil(p.Ident)));
            break;
        case 3:
            l(QStringLiteral("; Mode non géré"));
            l(QStringLiteral("M30"));
            break;
        default:
            break;
        }
        const QString choix = p.RadiusMeas == 1 && p.LengthMeas == 0   ? QStringLiteral("+1")
                              : p.RadiusMeas == 0 && p.LengthMeas == 1 ? QStringLiteral("+2")
                                                                       : QStringLiteral("+0");
        l(QStringLiteral("TCH PROBE 584 MES. LONGUEUR,RAYON ~"));
        l(QStringLiteral("    Q350=+0    ;TYPE DE MESURE ~"));
        l(QStringLiteral("    Q351=") + choix + QStringLiteral("    ;CHOIX DE MESURE ~"));
        l(QStringLiteral("    Q352=+0    ;OPTION DE CONTROLE ~"));
        l(QStringLiteral("    Q355=-1    ;POSITION DE MESURE ~"));
        l(QStringLiteral("    Q361=+3    ;NOMBRE DE MESURE ~"));
        l(QStringLiteral("    Q362=+0.005 ;TOLERANCE REPETAB. ~"));
        l(QStringLiteral("    Q359=+0    ;LONGUEUR ADDITIVE ~"));
        l(QStringLiteral("    Q360=+0    ;RAYON ADDITIF"));
    }
    l(QString());
    l(QStringLiteral("M30"));
    l(QStringLiteral("END PGM Tool_Meas MM"));
    QString erreur;
    if (!w.save(path, &erreur)) {
        ModuleGeneral::Message_Statut(QStringLiteral("ERROR Ecriture_Programme_Mesure_Heidenhain ") + path +
                                      QStringLiteral(" : ") + erreur);
        return 4;
    }
    return 0;
}

} // namespace ECRITURE_HEIDENHAIN
