#include "formats/tables/lecture_bdci.h"

#include "core/commun.h"
#include "core/fonction_texte.h"
#include "core/cp1252.h"
#include "core/inifile.h"
#include "core/lecture_xml.h"
#include "core/modulegeneral.h"
#include "core/places.h"
#include "core/ressource.h"
#include "core/settings.h"
#include "core/textlines.h"
#include "core/userinterface.h"
#include "core/vb.h"
#include "cutting/basematiere.h"
#include "cutting/gestion_conditions_usinage.h"
#include "cutting/module_gestion_parametres.h"
#include "formats/tables/nombres_en_cours.h"
#include "model/aa_module_conversion_upkeep.h"
#include "model/aa_module_conversion_vocabulary.h"
#include "model/compte_rendu_lecture.h"
#include "model/correctionv32_v33.h"
#include "model/library.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <exception>
#include <functional>
#include <unordered_map>
#include <utility>
#include <vector>

namespace LECTURE_BDCI {

using Ressource::MyLoadResString;

namespace {

struct Tables {
    VBArray<QString> geometries, series;
    VBArray<NomCode> operations, lubrifs, plaquettes;
    VBArray<MatiereBDCI> matieres;
};
Tables& tables()
{
    static Tables t;
    return t;
}

// The cutters that got an estimated total length, in the order met, each
// name once: the set answers "already named?" without a walk of the list,
// which a folder of a hundred thousand cutters would make quadratic.
struct Estimees {
    QStringList noms;
    QSet<QString> vus;
    void vider()
    {
        noms.clear();
        vus.clear();
    }
    void ajouter(const QString& nom)
    {
        if (!vus.contains(nom)) {
            vus.insert(nom);
            noms << nom;
        }
    }
};
Estimees& estimees()
{
    static Estimees e;
    return e;
}

QStringList& coupees()
{
    static QStringList l;
    return l;
}

// The built-in geometry names (upper case) and their tool type codes.
struct NomType {
    const char* nom;
    int code;
};
const NomType NomsIntegres[] = {
    {"", 0},
    {"SPHERECUTTER", 1}, {"HÉMISPHÉRIQUE", 1}, {"FRAISE BOULE", 1},
    {"ENDCUTTER", 2}, {"TORIQUE", 2}, {"PLATE", 2}, {"HPM", 2}, {"FRAISE TORIQUE", 2},
    {"CONECUTTER", 3},
    {"THREADCUTTER", 4},
    {"CENTERCUTTER", 5},
    {"SPOTCUTTER", 6},
    {"TWISTCUTTER", 7}, {"FORET", 7}, {"FORET 118°", 7}, {"CROIX 120°", 7}, {"FORET 130°", 7},
    {"FORET 135°", 7}, {"CROIX 140°", 7}, {"FORET 145°", 7}, {"FORET HÉLICOIDALE", 7},
    {"BURRCUTTER", 8}, {"BURCUTTER", 8}, {"CHANFREINÉ", 8}, {"FRAISE CHANFREINER", 8},
    {"TAPCUTTER", 9}, {"TARAUD", 9},
    {"REAMERCUTTER", 10}, {"ALÉSOIR", 10}, {"ALESOIR", 10},
    {"BORINGCUTTER", 11},
    {"SPECIALCUTTER", 12},
    {"STEPCUTTER", 13},
    {"SIDECUTTER", 14}, {"3 TAILLES", 14},
    {"3DCUTTER", 15},
    {"TOUCHPROBE", 16},
    {"7PARAMETERCUTTER", 17},
    {"10PARAMETERCUTTER", 18},
    {"FREEFORMCUTTER", 19},
    {"HIGHSPEEDCUTTER", 20}, {"FORTE AVANCE", 20},
    {"COUNTERBORECUTTER", 21},
    {"FACEMILL", 22},
    {"FLATMILL", 23},
    {"INSERTDRILL", 24},
    {"GUNDRILL", 25},
    {"CONICBULLNOSECUTTER", 26},
    {"TSLOTCUTTER", 27},
    {"REVDRILLCUTTER", 28},
    {"DOVETAILCUTTER", 29},
    {"BARRELCUTTER", 30},
    {"PLUNGECUTTER", 31},
    {"ISOTURNING", 32},
    {"GROOVING", 33},
    {"PARTING", 34},
    {"THREADING", 35},
};

// A table that stops before the end of its rows, and a row element that
// stops before its own end.
constexpr int TexteTableCoupee = 22350;
constexpr int TexteRowInachevee = 22351;
constexpr int TexteTableCoupeeLigne = 22352;

// A row that cannot be taken in: the reason, noted with its line.
struct LigneRejetee {
    QString message;
};

// What the reading keeps from file to file.
struct Lecture {
    ModuleGeneral::LignesIgnorees* ignorees = nullptr;
    int ligne = 0;
    // Numeric cutter IDN -> first cutter of the library with it; built once
    // the cutters are read, so that each cutting-data row finds its cutter
    // without scanning them all.
    std::unordered_map<double, int> cutterParIdn;
    bool indexPret = false;
};

// ---- Values ----------------------------------------------------------------------

// A column's value read whole: one that is not wholly a number, or that its
// field cannot hold (a fraction included), reads 0 and is named with its
// row's line and column. The value read is taken at once; only a refused one
// goes through the read's report, which reads it again and names it.
int entier(QStringView v, QStringView colonne = {})
{
    const Fonction::Nombre_Lu lu = Fonction::Lire_Nombre_Entier(v);
    if (lu.ok() && Fonction::Sans_Fraction(lu.valeur) && lu.valeur >= -1e308 && lu.valeur <= 1e308) [[likely]]
        return vb::CInt(lu.valeur);
    return vb::CInt(NombresEnCours::Entier(v, -1e308, 1e308, colonne.toString()));
}
float reel(QStringView v, QStringView colonne)
{
    const Fonction::Nombre_Lu lu = Fonction::Lire_Nombre_Simple(v);
    if (lu.ok()) [[likely]]
        return vb::CSng(lu.valeur);
    return vb::CSng(NombresEnCours::Simple(v, colonne.toString()));
}

// A cutter's id: the files declare it a 4-byte integer (fieldtype "i4"),
// and a library of more than 32,767 cutters numbers them beyond 16 bits.
int entier32(QStringView v, QStringView colonne)
{
    const Fonction::Nombre_Lu lu = Fonction::Lire_Nombre_Entier(v);
    if (lu.ok() && Fonction::Sans_Fraction(lu.valeur) && lu.valeur >= -2147483648.0 && lu.valeur <= 2147483647.0)
        [[likely]]
        return vb::CLng(lu.valeur);
    return vb::CLng(NombresEnCours::Entier(v, -2147483648.0, 2147483647.0, colonne.toString()));
}

// The id of a row of its own table: a positive whole number. The small
// tables' ids index their look-up tables and stay within 16 bits; the
// cutters' go to the 4-byte integer the files declare.
int idPropre(const Lecture& L, QStringView v, bool present, double max = 32767)
{
    const QString t = v.trimmed().toString();
    const double n = vb::IsNumeric(t) ? vb::Val(t) : 0;
    if (!present || n < 1 || n > max || n != std::floor(n))
        throw LigneRejetee{MyLoadResString(20660).arg(L.ligne).arg(v.toString())};
    return max > 32767 ? entier32(t, u"id") : entier(t);
}

// A reference to a row of another table: 0 (none) up to the table's last id.
template <typename T>
int reference(const Lecture& L, const VBArray<T>& table, QStringView colonne, QStringView v)
{
    const Fonction::Nombre_Lu lu = Fonction::Lire_Nombre_Entier(v);
    const double n = lu.ok() ? lu.valeur : 0;
    const bool refuse = lu.etat == Fonction::Nombre_Lu::Pas_Nombre || lu.etat == Fonction::Nombre_Lu::Hors_Limites;
    if (refuse || n < -0.5 || n >= table.count() + 0.5)
        throw LigneRejetee{MyLoadResString(20661).arg(L.ligne).arg(colonne.toString(), v.toString())};
    return vb::CInt(n);
}

template <typename T>
T& element(VBArray<T>& table, int id)
{
    if (id > table.count())
        table.resize(id);
    return table[id];
}

// ---- Rows of the small tables -----------------------------------------------------
// A column's name against one the row decoders know: the sizes first,
// which tell most names apart without comparing them.
inline bool est(QStringView nom, QLatin1String colonne)
{
    return nom.size() == colonne.size() && nom == colonne;
}

// A row's bytes decoded into the text kept from row to row: its room is
// used again, and ASCII (nearly every byte of a table) needs no look-up.
void decoderLigne(QByteArrayView row, QString& ligne)
{
    ligne.resize(row.size());
    QChar* const d = ligne.data();
    const char* const s = row.data();
    for (qsizetype i = 0; i < row.size(); ++i) {
        const auto b = static_cast<unsigned char>(s[i]);
        d[i] = b < 0x80 ? QChar(char16_t(b)) : QChar(Cp1252::toUnicode(b));
    }
}


// One attribute of a row line, as views: into the line, or into the row's
// decoded values when its value held an entity. A row of the cutting data
// has a dozen of them and a table hundreds of thousands of rows: a copy of
// each name and value would be most of the read.
struct Attribut {
    QStringView Nom;
    QStringView Valeur;
};
// The attributes of one row; their room is kept from row to row.
struct Attributs {
    std::vector<Attribut> liste;
    QStringList decodees; // the values that held an entity, decoded
    std::vector<Attribut>::const_iterator begin() const { return liste.begin(); }
    std::vector<Attribut>::const_iterator end() const { return liste.end(); }
};

// The first `c` of d[from, to), or `to` when there is none. A row holds a
// dozen short attributes: a plain walk costs less than a library search
// called four times for each of them.
inline qsizetype chercher(const QChar* d, qsizetype from, qsizetype to, char16_t c)
{
    while (from < to && d[from].unicode() != c)
        ++from;
    return from;
}

// The attributes of one row line, as Decoupe_Ligne_ROW tells them.
void decouper(QStringView ligne, Attributs& a)
{
    a.liste.clear();
    a.decodees.clear();
    const QChar* const d = ligne.data();
    const qsizetype n = ligne.size();
    const qsizetype espace = chercher(d, 0, n, u' ');
    if (espace == n)
        return;
    // The row goes on while an "=" is left after where it stands: the last
    // "=" of the line tells it, without a search from each attribute.
    qsizetype dernierEgal = n - 1;
    while (dernierEgal >= 0 && d[dernierEgal] != QLatin1Char('='))
        --dernierEgal;
    qsizetype debut = espace + 1;
    while (debut <= dernierEgal) {
        const qsizetype q1 = chercher(d, debut, n, u'"');
        if (q1 == n)
            break;
        // The value runs to the next quote (or the line's end); an "&" in it
        // is an entity to decode.
        qsizetype q2 = q1 + 1;
        bool et = false;
        for (; q2 < n && d[q2] != QLatin1Char('"'); ++q2)
            et |= d[q2] == QLatin1Char('&');
        qsizetype nomDebut = debut;
        while (nomDebut < q1 && d[nomDebut].isSpace())
            ++nomDebut;
        const qsizetype egal = chercher(d, nomDebut, q1, u'=');
        QStringView valeur = ligne.sliced(q1 + 1, q2 - q1 - 1);
        while (!valeur.isEmpty() && valeur.back().isSpace())
            valeur.chop(1);
        if (et) {
            a.decodees.append(Decoder_Entites(valeur.toString()));
            valeur = a.decodees.constLast();
        }
        a.liste.push_back({ligne.sliced(nomDebut, egal - nomDebut), valeur});
        if (q2 == n)
            break;
        debut = q2 + 1;
    }
}

// A row of a table that holds names only: its id and its name.
void ligneNom(Lecture& L, const Attributs& a, VBArray<QString>& table)
{
    QStringView id, nom;
    bool aId = false;
    for (const Attribut& p : a) {
        if (est(p.Nom, QLatin1String("id"))) {
            id = p.Valeur;
            aId = true;
        } else if (est(p.Nom, QLatin1String("nom"))) {
            nom = p.Valeur;
        }
    }
    element(table, idPropre(L, id, aId)) = nom.toString();
}

void ligneGeometrie(Lecture& L, const Attributs& a) { ligneNom(L, a, tables().geometries); }

void ligneSerie(Lecture& L, const Attributs& a) { ligneNom(L, a, tables().series); }

void ligneMatiere(Lecture& L, const Attributs& a)
{
    QStringView id;
    bool aId = false;
    MatiereBDCI m;
    for (const Attribut& p : a) {
        if (est(p.Nom, QLatin1String("id"))) {
            id = p.Valeur;
            aId = true;
        } else if (est(p.Nom, QLatin1String("nom"))) {
            m.Nom = p.Valeur.toString();
        } else if (est(p.Nom, QLatin1String("fkc1"))) {
            m.FKc1 = reel(p.Valeur, p.Nom);
        } else if (est(p.Nom, QLatin1String("fkc2"))) {
            m.FKc2 = reel(p.Valeur, p.Nom);
        } else if (est(p.Nom, QLatin1String("fkc3"))) {
            m.FKc3 = reel(p.Valeur, p.Nom);
        }
    }
    element(tables().matieres, idPropre(L, id, aId)) = m;
}

// Lubrifications (code = worknc), plaquettes (code = nbre_arretes) and
// operations (code 1 for ebauche exactly "TRUE").
void ligneNomCode(Lecture& L, const Attributs& a, VBArray<NomCode>& table, const char* colonneCode, bool booleen)
{
    QStringView id;
    bool aId = false;
    NomCode e;
    for (const Attribut& p : a) {
        if (est(p.Nom, QLatin1String("id"))) {
            id = p.Valeur;
            aId = true;
        } else if (est(p.Nom, QLatin1String("nom"))) {
            e.Nom = p.Valeur.toString();
        } else if (est(p.Nom, QLatin1String(colonneCode))) {
            e.Code = booleen ? (p.Valeur == QLatin1String("TRUE") ? 1 : 0) : entier(p.Valeur, p.Nom);
        }
    }
    element(table, idPropre(L, id, aId)) = e;
}

// yyyymmdd (or yyyy-mm-dd) before the "T" -> dd/mm/yyyy; any other date text
// is kept as it stands rather than cut into pieces that mean nothing.
QString dateLue(const QString& v)
{
    const int t = v.indexOf(QLatin1Char('T'));
    const QString date = t < 0 ? v : v.left(t);
    auto chiffres = [](QStringView s) {
        for (QChar c : s)
            if (!c.isDigit())
                return false;
        return true;
    };
    if (date.size() >= 8 && chiffres(QStringView(date).left(8)))
        return date.mid(6, 2) + QLatin1Char('/') + date.mid(4, 2) + QLatin1Char('/') + date.left(4);
    if (date.size() >= 10 && date[4] == QLatin1Char('-') && date[7] == QLatin1Char('-') &&
        chiffres(QStringView(date).left(4)) && chiffres(QStringView(date).mid(5, 2)) &&
        chiffres(QStringView(date).mid(8, 2)))
        return date.mid(8, 2) + QLatin1Char('/') + date.mid(5, 2) + QLatin1Char('/') + date.left(4);
    return date;
}

void ligneVersion(Lecture&, const Attributs& a)
{
    ToolListe& lib = Librairie();
    for (const Attribut& p : a) {
        if (est(p.Nom, QLatin1String("version"))) {
            lib.Version = reel(p.Valeur, p.Nom);
        } else if (est(p.Nom, QLatin1String("date"))) {
            const QString v = p.Valeur.toString();
            lib.Date = dateLue(v);
            const int t = v.indexOf(QLatin1Char('T'));
            lib.Time = t < 0 ? QString() : v.mid(t + 1);
        } else if (est(p.Nom, QLatin1String("auteur"))) {
            lib.Author = p.Valeur.toString();
        } else if (est(p.Nom, QLatin1String("description"))) {
            lib.Description = p.Valeur.toString();
        }
    }
}

// ---- Cutters --------------------------------------------------------------------------

ProfilPoint point(float x, float y)
{
    ProfilPoint p;
    p.X = x;
    p.Y = y;
    p.Kind = QStringLiteral("C");
    return p;
}

// Attributes are taken in the row's order: each works with what the earlier
// ones set (a cone length before the diameter builds the body with D = 0).
void ligneOutil(Lecture& L, const Attributs& a)
{
    Cutter c;
    QStringView id;
    bool aId = false;
    for (const Attribut& p : a) {
        const QStringView v = p.Valeur;
        if (est(p.Nom, QLatin1String("id"))) {
            id = v;
            aId = true;
            c.IDN = v.toString();
        } else if (est(p.Nom, QLatin1String("nom"))) {
            c.Ident = v.toString();
        } else if (est(p.Nom, QLatin1String("id_geometrie"))) {
            const QString nom = tables().geometries[reference(L, tables().geometries, p.Nom, v)];
            c.NumType = Code_Geometrie_BDCI(nom);
            c.Type = AA_Module_Conversion::Nom_Type_Outil(c.NumType);
            if (const float angle = Angle_Geometrie_BDCI(c.NumType, nom); angle != 0)
                c.PointAng = angle;
        } else if (est(p.Nom, QLatin1String("id_serie"))) {
            c.Series = AA_Module_Conversion::Code_Serie(tables().series[reference(L, tables().series, p.Nom, v)]);
        } else if (est(p.Nom, QLatin1String("diametre"))) {
            c.Diameter = reel(v, p.Nom);
        } else if (est(p.Nom, QLatin1String("rayon_coin"))) {
            c.CornerRad = reel(v, p.Nom);
        } else if (est(p.Nom, QLatin1String("haut_coupe"))) {
            c.CutEdgeLen = reel(v, p.Nom);
        } else if (est(p.Nom, QLatin1String("nbre_dents"))) {
            c.EdgeNr = entier(v, p.Nom);
        } else if (est(p.Nom, QLatin1String("diametre_queue"))) {
            c.ShankDiam = reel(v, p.Nom);
        } else if (est(p.Nom, QLatin1String("longueur_cone"))) {
            const float lc = reel(v, p.Nom);
            if (lc > 0) {
                const float d = c.Diameter, ds = c.ShankDiam, hc = c.CutEdgeLen;
                c.Profil.clear();
                c.Profil.append(point(0, 0));
                c.Profil.append(point(d / 2, 0));
                c.Profil.append(point(d / 2, lc - hc));
                c.Profil.append(point(ds / 2, lc - hc + (ds - d) / 2));
                // The top of the body: its height comes with the first cutting-data row.
                c.Profil.append(point(ds / 2, 0));
                c.Profil.append(point(0, 0));
                c.NbProfil = 6;
            }
        }
    }
    // Cutting-data rows find their cutter by this id: it must be a number.
    idPropre(L, id, aId, 2147483647.0);
    Completer_Fraise_Lue(c);
    Librairie().addListedCutter(std::move(c));
}

int cutterDeLigne(Lecture& L, int idOutil)
{
    if (!L.indexPret) {
        L.cutterParIdn.clear();
        const ToolListe& lib = Librairie();
        for (int i = 1; i <= lib.Cutters.count(); ++i) {
            const QString idn = lib.Cutters[i].IDN.trimmed();
            // A cutter whose IDN is no number can be the cutter of no row.
            if (!vb::IsNumeric(idn))
                continue;
            L.cutterParIdn.emplace(vb::CDbl(idn), i);
        }
        L.indexPret = true;
    }
    const auto it = L.cutterParIdn.find(double(idOutil));
    return it == L.cutterParIdn.end() ? 0 : it->second;
}

void ligneDonnee(Lecture& L, const Attributs& a)
{
    Tables& t = tables();
    int idOperation = 0, idMatiere = 0, idOutil = 0, idPlaquette = 0, lubrification = 0;
    float vc = 0, fz = 0, ap = 0, ae = 0, longSortie = 0;
    QStringView texteOutil;
    for (const Attribut& p : a) {
        const QStringView v = p.Valeur;
        if (est(p.Nom, QLatin1String("id_operation"))) {
            idOperation = reference(L, t.operations, p.Nom, v);
        } else if (est(p.Nom, QLatin1String("id_matiere"))) {
            idMatiere = reference(L, t.matieres, p.Nom, v);
        } else if (est(p.Nom, QLatin1String("id_outil"))) {
            idOutil = entier32(v, p.Nom);
            texteOutil = v;
        } else if (est(p.Nom, QLatin1String("id_plaquette"))) {
            idPlaquette = reference(L, t.plaquettes, p.Nom, v);
        } else if (est(p.Nom, QLatin1String("lubrification"))) {
            lubrification = reference(L, t.lubrifs, p.Nom, v);
        } else if (est(p.Nom, QLatin1String("vc"))) {
            vc = reel(v, p.Nom);
        } else if (est(p.Nom, QLatin1String("fz"))) {
            fz = reel(v, p.Nom);
        } else if (est(p.Nom, QLatin1String("ap"))) {
            ap = reel(v, p.Nom);
        } else if (est(p.Nom, QLatin1String("ae"))) {
            ae = reel(v, p.Nom);
        } else if (est(p.Nom, QLatin1String("long_sortie"))) {
            longSortie = reel(v, p.Nom);
        }
    }
    const int index = cutterDeLigne(L, idOutil);
    if (index == 0)
        throw LigneRejetee{QStringLiteral("Attention ref Outil non trouve pour opération dans lecture BDCI") +
                           QStringLiteral(" (id_outil=\"") + texteOutil.toString() + QStringLiteral("\", ligne ") +
                           QString::number(L.ligne) + QLatin1Char(')')};
    Cutter& c = Librairie().Cutters[index];

    CutParam s;
    const NomCode& operation = t.operations[idOperation];
    s.TypeOfApplication = operation.Nom;
    s.TypeOfUse = operation.Code == 1 ? 0 : 1;
    s.WorkMat = t.matieres[idMatiere].Nom;
    s.ToolMat = idPlaquette != 0 ? t.plaquettes[idPlaquette].Nom : settings().Matiere_Outil_Defaut;
    s.WorkGroup = settings().Groupe_Utilisation_Defaut;
    s.AE = ae;
    s.AP = ap;
    s.Fz = fz;
    s.Vc = vc;
    s.Pc_F2 = 1;
    s.Pc_F3 = 1;
    s.Pc_F4 = 1;
    if (t.lubrifs.count() >= 1) {
        s.Code_Lub = t.lubrifs[lubrification].Nom;
        s.Lub = Code_Lubrif_BDCI(s.Code_Lub, 0);
    }

    c.Length = longSortie;
    if (c.TotalLen == 0) {
        const float a1 = 1.5f * c.Length;
        const float a2 = c.CutEdgeLen * float(c.Series);
        c.TotalLen = a1 > a2 ? a1 : a2;
        estimees().ajouter(c.Ident);
    }
    if (c.NbProfil >= 6 && c.Profil.count() >= 6) {
        c.Profil[5].Y = c.TotalLen - c.CutEdgeLen;
        c.Profil[6].Y = c.TotalLen - c.CutEdgeLen;
    }
    if (c.Length == 0)
        c.Length = c.CutEdgeLen;
    if (idPlaquette != 0)
        c.EdgeType = 1;

    Gestion_Conditions_usinage::Calcul_Conditions_Coupe(c, s, -1, -1);
    c.Param.resize(c.NbCutPara);
    c.Param.append(s);
    c.NbCutPara = c.Param.count();
}

// ---- Files -----------------------------------------------------------------------------

using Decodeur = std::function<void(Lecture&, const Attributs&)>;

struct Table {
    const char* fichier;
    Decodeur decodeur;
    std::function<void()> vider; // the table emptied before its file is read
};

const std::vector<Table>& tablesLues()
{
    static const std::vector<Table> t = {
        {"geometries.xml", ligneGeometrie, [] { tables().geometries.clear(); }},
        {"matieres.xml", ligneMatiere, [] { tables().matieres.clear(); }},
        {"lubrifications.xml",
         [](Lecture& L, const Attributs& a) { ligneNomCode(L, a, tables().lubrifs, "worknc", false); },
         [] { tables().lubrifs.clear(); }},
        {"operations.xml",
         [](Lecture& L, const Attributs& a) { ligneNomCode(L, a, tables().operations, "ebauche", true); },
         [] { tables().operations.clear(); }},
        {"plaquettes.xml",
         [](Lecture& L, const Attributs& a) { ligneNomCode(L, a, tables().plaquettes, "nbre_arretes", false); },
         [] { tables().plaquettes.clear(); }},
        {"series.xml", ligneSerie, [] { tables().series.clear(); }},
        {"versions.xml", ligneVersion, {}},
        {"outils.xml", ligneOutil, {}},
        {"donnees.xml", ligneDonnee, {}},
    };
    return t;
}

// How a table file ended: at its "</ROWDATA>" (or its packet's end), or cut
// before it at its last line.
struct FinTable {
    bool coupe = false;
    int ligne = 0;
};

// A row element read whole: it ends with its ">" and no value is left open.
// A row as every peer writes it ends with "/>": taken at once, without a
// count of its quotes (a table holds hundreds of thousands of rows).
bool rowEntiere(QByteArrayView row)
{
    while (!row.isEmpty() && (row.back() == ' ' || row.back() == '\t' || row.back() == '\r'))
        row.chop(1);
    if (row.endsWith("/>"))
        return true;
    return row.endsWith('>') && row.count('"') % 2 == 0;
}

// One table file: line 1 skipped, rows read between "<ROWDATA>" and
// "</ROWDATA>", each beginning in its first column. A row element that runs
// over lines is read once it ends; one that never ends (the file cut inside
// it, or another element after it) is left out, not taken half-read.
FinTable lireTable(Lecture& L, const QString& chemin, const Table& table)
{
    QByteArray octets;
    QString erreur;
    if (!textlines::readFile(chemin, octets, &erreur))
        throw vb::RuntimeError(75, erreur.isEmpty() ? chemin : erreur);
    if (table.vider)
        table.vider();
    // The cutters are all read by now: the cutting-data rows index them afresh.
    L.indexPret = false;
    // A row written over several lines is joined on the line where it
    // starts, and named by that line of the file.
    textlines::LineReader lecteur = LECTURE_XML::Lecteur_Une_Balise_Par_Ligne(Formatage_BDCI(octets));
    QByteArrayView brute;
    bool lignes = false;
    bool finie = false;
    QString ligne;
    Attributs attributs;
    QByteArray enCours; // a row element not ended on its line
    int ligneEnCours = 0;
    const auto lireRow = [&](QByteArrayView row, int numero) {
        L.ligne = numero;
        NombresEnCours::Ligne(numero);
        try {
            decoderLigne(row, ligne);
            decouper(ligne, attributs);
            table.decodeur(L, attributs);
        } catch (const LigneRejetee& r) {
            L.ignorees->noter(L.ligne, r.message);
        } catch (const vb::RuntimeError& e) {
            L.ignorees->noter(L.ligne, MyLoadResString(20662).arg(L.ligne).arg(e.description()));
        }
    };
    const auto laisserEnCours = [&] {
        L.ignorees->noter(ligneEnCours, MyLoadResString(TexteRowInachevee).arg(ligneEnCours));
        enCours.clear();
    };
    while (lecteur.next(brute)) {
        if (lecteur.lineNumber() == 1)
            continue;
        L.ligne = lecteur.lineNumber();
        NombresEnCours::Ligne(L.ligne);
        if (!enCours.isEmpty()) {
            const QByteArrayView suite = brute.trimmed();
            if (!suite.startsWith('<')) {
                enCours.append(' ').append(suite);
                if (rowEntiere(enCours)) {
                    lireRow(enCours, ligneEnCours);
                    enCours.clear();
                }
                continue;
            }
            laisserEnCours();
        }
        if (brute.startsWith("</ROWDATA>")) {
            finie = true;
            break;
        }
        // The packet's end stands for the rows' end: nothing of the file is missing.
        if (brute.trimmed().startsWith("</DATAPACKET>"))
            finie = true;
        if (brute.startsWith("<ROWDATA>")) {
            lignes = true;
            continue;
        }
        if (!lignes || !brute.startsWith("<ROW "))
            continue;
        if (rowEntiere(brute)) {
            lireRow(brute, L.ligne);
        } else {
            enCours = brute.toByteArray();
            ligneEnCours = L.ligne;
        }
        // Long tables: the window repaints now and then.
        if (L.ligne % 1000 == 0)
            ui::current().letEventsRun();
    }
    if (!enCours.isEmpty())
        laisserEnCours();
    return {!finie, lecteur.lineNumber()};
}

void fusionnerDictionnaire()
{
    Module_Gestion_Parametres::Charger_Base_Matiere_Si_Besoin();
    BaseMatiere& base = DataBaseMat();
    const Tables& t = tables();
    for (int i = 1; i <= t.matieres.count(); ++i) {
        const MatiereBDCI& m = t.matieres[i];
        if (m.Nom.isEmpty())
            continue;
        int trouve = 0;
        for (int k = 1; k <= base.NbMatiereUsinee && k < base.MatieresUsinees.size(); ++k)
            if (base.MatieresUsinees[k].Nom == m.Nom) {
                trouve = k;
                break;
            }
        if (trouve) {
            MatiereUsinee& mu = base.MatieresUsinees[trouve];
            if (mu.FKc1 == 0)
                mu.FKc1 = m.FKc1;
            if (mu.FKc2 == 0)
                mu.FKc2 = m.FKc2;
            if (mu.FKc3 == 0)
                mu.FKc3 = m.FKc3;
        } else {
            MatiereUsinee mu;
            mu.Nom = m.Nom;
            mu.FKc1 = m.FKc1;
            mu.FKc2 = m.FKc2;
            mu.FKc3 = m.FKc3;
            base.addMatiereUsinee(mu);
        }
    }
    for (int i = 1; i <= t.operations.count(); ++i) {
        const QString& nom = t.operations[i].Nom;
        if (nom.isEmpty())
            continue;
        bool existe = false;
        for (int k = 1; k <= base.Operations.Nb && k < base.Operations.Liste.size(); ++k)
            if (base.Operations.Liste[k].Nom == nom) {
                existe = true;
                break;
            }
        if (!existe) {
            OperationMatiere o;
            o.Nom = nom;
            base.Operations.add(o);
        }
    }
}

// Learns a name into the name table's file (and the table in memory).
void apprendre(const QString& section, const QString& nom, const QString& valeur)
{
    // An empty name makes no line that the table could read back.
    if (nom.trimmed().isEmpty())
        return;
    // Keys match whatever their letter case: a name met in another case
    // ("fraise conique") must not overwrite the code of the entry already
    // there ("Fraise conique=3") with the one guessed for it.
    const QString cle = Nom_Cle_INI(nom);
    bool existe = false;
    inifile::readString(Chemin_Import_BDCI(), section, cle, QString(), 256, &existe);
    if (!existe)
        Commun::Ecrire_INI(section, cle, valeur, Chemin_Import_BDCI());
}

} // namespace

VBArray<QString>& GeometriesBDCI() { return tables().geometries; }
VBArray<QString>& SeriesBDCI() { return tables().series; }
VBArray<NomCode>& OperationsBDCI() { return tables().operations; }
VBArray<NomCode>& LubrifsBDCI() { return tables().lubrifs; }
VBArray<NomCode>& PlaquettesBDCI() { return tables().plaquettes; }
VBArray<MatiereBDCI>& MatieresBDCI() { return tables().matieres; }
void Vider_Tables_BDCI() { tables() = Tables{}; }

const QStringList& Fichiers_BDCI()
{
    static const QStringList f = [] {
        QStringList l;
        for (const Table& t : tablesLues())
            l << QString::fromLatin1(t.fichier);
        return l;
    }();
    return f;
}

QString Chemin_Import_BDCI() { return places::cnfPath(QStringLiteral("Import_BDCI.ini")); }

QString Nom_Cle_INI(const QString& nom)
{
    QString n = nom;
    for (QChar& c : n)
        if (c == QLatin1Char('=') || c == QLatin1Char('[') || c == QLatin1Char(']') || c == QLatin1Char('\r') ||
            c == QLatin1Char('\n'))
            c = QLatin1Char('_');
    return n;
}

QByteArray Formatage_BDCI(const QByteArray& octets)
{
    // One pass over the ">" of the packet, found by memchr, rather than two
    // searches of every byte: "?>  <" and "><" cannot overlap, so each ">"
    // is the one, the other or neither. A packet already broken into lines
    // (the common case) is returned as it is, not copied.
    const char* const d = octets.constData();
    const qsizetype n = octets.size();
    QByteArray b;
    qsizetype copies = 0; // the bytes of `octets` already in `b`
    const char* p = n > 0 ? static_cast<const char*>(std::memchr(d, '>', std::size_t(n))) : nullptr;
    while (p) {
        const qsizetype i = p - d;
        qsizetype blancs = -1; // the blanks the line end replaces; -1: no line end here
        if (i + 1 < n && d[i + 1] == '<')
            blancs = 0;
        else if (i > 0 && d[i - 1] == '?' && i + 3 < n && d[i + 1] == ' ' && d[i + 2] == ' ' && d[i + 3] == '<')
            blancs = 2;
        if (blancs >= 0) {
            b.append(d + copies, i + 1 - copies);
            b.append("\r\n", 2);
            copies = i + 1 + blancs;
        }
        p = i + 1 < n ? static_cast<const char*>(std::memchr(p + 1, '>', std::size_t(n - i - 1))) : nullptr;
    }
    if (copies == 0)
        return octets;
    b.append(d + copies, n - copies);
    return b;
}

QString Decoder_Entites(const QString& texte)
{
    if (!texte.contains(QLatin1Char('&')))
        return texte;
    QString r;
    r.reserve(texte.size());
    for (qsizetype i = 0; i < texte.size(); ++i) {
        const QChar c = texte[i];
        const qsizetype fin = c == QLatin1Char('&') ? texte.indexOf(QLatin1Char(';'), i + 1) : -1;
        if (fin < 0 || fin - i > 10) {
            r += c;
            continue;
        }
        const QStringView nom = QStringView(texte).mid(i + 1, fin - i - 1);
        QString valeur;
        if (nom == u"amp")
            valeur = QStringLiteral("&");
        else if (nom == u"lt")
            valeur = QStringLiteral("<");
        else if (nom == u"gt")
            valeur = QStringLiteral(">");
        else if (nom == u"quot")
            valeur = QStringLiteral("\"");
        else if (nom == u"apos")
            valeur = QStringLiteral("'");
        else if (nom.size() >= 2 && nom[0] == QLatin1Char('#')) {
            bool ok = false;
            const uint code = (nom[1] == QLatin1Char('x') || nom[1] == QLatin1Char('X')) ? nom.mid(2).toUInt(&ok, 16)
                                                                                         : nom.mid(1).toUInt(&ok, 10);
            if (ok && code > 0 && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF))
                valeur = QString::fromUcs4(reinterpret_cast<const char32_t*>(&code), 1);
        }
        if (valeur.isEmpty()) {
            r += c;
            continue;
        }
        r += valeur;
        i = fin;
    }
    return r;
}

QList<NomValeur> Decoupe_Ligne_ROW(const QString& ligne)
{
    Attributs a;
    decouper(ligne, a);
    QList<NomValeur> attributs;
    attributs.reserve(qsizetype(a.liste.size()));
    for (const Attribut& p : a)
        attributs.append({p.Nom.toString(), p.Valeur.toString()});
    return attributs;
}

int Code_Geometrie_Integre(const QString& nomMajuscule)
{
    for (const NomType& n : NomsIntegres)
        if (nomMajuscule == QString::fromUtf8(n.nom))
            return n.code;
    return -1;
}

int Code_Geometrie_BDCI(const QString& nom)
{
    VBArray<NomCode>& codes = Traduction::CodesOutilBDCI();
    for (const NomCode& e : codes)
        if (e.Nom == nom)
            return e.Code;
    const QString majuscule = nom.toUpper();
    int code = Code_Geometrie_Integre(majuscule);
    if (code < 0) {
        ModuleGeneral::Message_Statut(QStringLiteral("Correspondance type outil BDCI Base inconnue :") + majuscule);
        code = 0;
    }
    ModuleGeneral::Message_Statut(QStringLiteral("Correspondance type outil BDCI inconnue :") + majuscule);
    apprendre(QStringLiteral("OUTIL"), nom, QString::number(code));
    codes.append(NomCode{nom, code, 0});
    return code;
}

int Code_Geometrie_Lu(const QString& nom)
{
    for (const NomCode& e : Traduction::CodesOutilBDCI())
        if (e.Nom == nom)
            return e.Code;
    return std::max(0, Code_Geometrie_Integre(nom.toUpper()));
}

void Completer_Fraise_Lue(Cutter& c)
{
    if (c.ShankDiam == 0)
        c.ShankDiam = c.Diameter;
    // A turning tool (ISO insert, grooving, parting, threading) has neither
    // teeth nor a round shank: the upgrade's floors (2 teeth, a 0.1 shank)
    // would hand it values no table gave, and the export would write them.
    const bool tournage = c.NumType >= 32 && c.NumType <= 35;
    const int dents = c.EdgeNr;
    const float queue = c.ShankDiam;
    CorrectionV32_V33::Correction_Outil(c);
    if (tournage) {
        c.EdgeNr = dents;
        c.ShankDiam = queue;
    }
    // The tables hold no usable length: the upgrade's floor at the corner
    // radius would hand one back that no file gave (the export box names
    // the usable length as not written).
    c.UseableLen = 0;
    c.Unit = QLatin1String(UniteBDCI);
}

float Angle_Geometrie_BDCI(int code, const QString& nom)
{
    float r = 0;
    if (code == 7 || code == 24) {
        // Each angle the name holds sets it: the last one wins.
        for (int angle : {118, 120, 125, 130, 135, 140, 145})
            if (nom.contains(QString::number(angle) + QChar(0x00B0)))
                r = float(angle);
    }
    return r;
}

int Code_Lubrif_BDCI(const QString& nom, int selecteur)
{
    VBArray<NomCode>& codes = Traduction::CodesLubrifBDCI();
    for (const NomCode& e : codes)
        if (e.Nom == nom)
            return selecteur < 1 ? e.Code : e.Code2;
    ModuleGeneral::Message_Statut(QStringLiteral("Correspondance type Lubrif BDCI inconnue :") + nom.toUpper());
    apprendre(QStringLiteral("LUBRIF"), nom, QStringLiteral("0;0"));
    codes.append(NomCode{nom, 0, 0});
    return 0;
}

namespace {

// The table NOM of the folder: its path, or "" when there is none (anything
// but a folder under the name is the table).
QString cheminTable(const QString& dossier, const QString& nom)
{
    auto present = [](const QString& c) {
        const QFileInfo f(c);
        return !c.isEmpty() && f.exists() && !f.isDir();
    };
    QString chemin = QDir::cleanPath(dossier + QLatin1Char('/') + nom);
    if (!present(chemin))
        chemin = places::findCaseInsensitive(dossier, nom);
    return present(chemin) ? chemin : QString();
}

// Why DOSSIER is no BDCI folder to read ("" when it is one).
QString refusDossier(const QString& dossier)
{
    const QFileInfo d(dossier);
    if (dossier.isEmpty() || !d.isDir() || !d.isReadable() || !d.isExecutable())
        return MyLoadResString(21306);
    for (const Table& table : tablesLues())
        if (!cheminTable(dossier, QString::fromLatin1(table.fichier)).isEmpty())
            return {};
    return MyLoadResString(21307);
}

// A table cut before the end of its rows: told in its own box, which names
// the file, where it stops, and the rows it left out (a row cut in two among
// them); what was read before the cut is kept.
void direCoupee(ModuleGeneral::LignesIgnorees& lignes, const ModuleGeneral::NombresFichier& nombres,
                const QString& chemin, int ligne)
{
    const QString m = MyLoadResString(TexteTableCoupee).arg(QDir::toNativeSeparators(chemin)).arg(ligne);
    ModuleGeneral::Message_Statut(m);
    lignes.conclure(chemin, false);
    coupees() << MyLoadResString(TexteTableCoupeeLigne).arg(QFileInfo(chemin).fileName()).arg(ligne);
    ui::msgBox(lignes.aSignaler() ? m + QStringLiteral("\r\n\r\n") + lignes.message(chemin, nombres.refus()) : m,
               ui::Buttons::Ok, ui::Icon::Exclamation);
}

} // namespace

const QStringList& Tables_Coupees() { return coupees(); }

const QStringList& Longueurs_Totales_Estimees() { return estimees().noms; }

int Lecture_BDCI(const QString& dossier, bool nouvelle)
{
    estimees().vider();
    coupees().clear();
    // A folder that cannot be read, or holds no table, is told before
    // anything changes: the library stays as it was.
    if (const QString refus = refusDossier(dossier); !refus.isEmpty()) {
        CompteRendu::Signaler(dossier, refus);
        return 1;
    }
    AA_Module_Conversion::Horodate_Librairie();
    if (nouvelle) {
        AA_Module_Conversion::Vider_Librairie();
        Tables& t = tables();
        t.series.clear();
        t.geometries.clear();
        t.lubrifs.clear();
        t.plaquettes.clear();
        t.matieres.clear();
        Traduction::Lecture_Import_BDCI(Chemin_Import_BDCI());
    }
    Lecture L;
    QString enCours = dossier;
    // The rows left out, told file by file.
    ModuleGeneral::LignesIgnorees lignes;
    L.ignorees = &lignes;
    try {
        for (const Table& table : tablesLues()) {
            const QString nom = QString::fromLatin1(table.fichier);
            // Anything but a folder under the name is the table: what cannot
            // be read there (a pipe, a file without read rights) stops the reading.
            const QString chemin = cheminTable(dossier, nom);
            if (chemin.isEmpty()) {
                if (nom != QLatin1String("lubrifications.xml"))
                    ui::msgBox(MyLoadResString(1208) + nom + MyLoadResString(1209));
                continue;
            }
            enCours = chemin;
            ModuleGeneral::FichierEnCours() = chemin;
            lignes = ModuleGeneral::LignesIgnorees();
            L.ligne = 0;
            // Each table file names its own values left out, in its own box.
            ModuleGeneral::NombresFichier nombres(lignes, chemin);
            const NombresEnCours::Portee portee(nombres);
            const FinTable fin = lireTable(L, chemin, table);
            if (fin.coupe)
                direCoupee(lignes, nombres, chemin, fin.ligne);
            else
                lignes.conclure(chemin, nombres.refus());
        }
        lignes = ModuleGeneral::LignesIgnorees();
        enCours = dossier;
        L.ligne = 0;
        fusionnerDictionnaire();
    } catch (const vb::RuntimeError& e) {
        L.ignorees->noter(L.ligne, MyLoadResString(20663).arg(QString::number(e.number()) + QLatin1Char('-') +
                                                               e.description()));
        L.ignorees->conclure(enCours, false);
        return 4;
    } catch (const std::bad_alloc&) {
        // Out of memory: whoever started the read tells it and puts the library back.
        throw;
    } catch (const std::exception& e) {
        L.ignorees->noter(L.ligne, MyLoadResString(20663).arg(QString::fromLocal8Bit(e.what())));
        L.ignorees->conclure(enCours, false);
        return 4;
    }
    return 0;
}

} // namespace LECTURE_BDCI
