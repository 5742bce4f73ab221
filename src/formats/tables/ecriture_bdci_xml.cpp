#include "formats/tables/ecriture_bdci_xml.h"

#include "core/cp1252.h"
#include "core/modulegeneral.h"
#include "core/ressource.h"
#include "core/textlines.h"
#include "core/version.h"
#include "core/settings.h"
#include "core/vb.h"
#include "cutting/basematiere.h"
#include "cutting/gestion_conditions_usinage.h"
#include "cutting/module_gestion_parametres.h"
#include "formats/tables/lecture_bdci.h"
#include "model/aa_module_conversion_vocabulary.h"
#include "model/correctionv32_v33.h"
#include "model/fabricant_fraise.h"
#include "model/library.h"
#include "model/pertes_export.h"

#include <QDate>

#include <algorithm>
#include <cmath>
#include <numbers>

#include <exception>

namespace ECRITURE_BDCI_XML {

using namespace LECTURE_BDCI;

namespace {

// A column of a table: its name, its type and, for a text, its width.
struct Champ {
    const char* nom;
    const char* type;
    int largeur = 0;
};

const QList<Champ> ChampsVersions = {
    {"id", "i4"}, {"date", "dateTime"}, {"version", "string", 20}, {"description", "string", 80},
    {"auteur", "string", 60}};
const QList<Champ> ChampsGeometries = {{"id", "i4"}, {"nom", "string", 20}};
const QList<Champ> ChampsSeries = {{"id", "i4"}, {"nom", "string", 20}};
const QList<Champ> ChampsPlaquettes = {{"id", "i4"}, {"nom", "string", 20}, {"nbre_arretes", "i4"}};
const QList<Champ> ChampsMatieres = {{"id", "i4"},   {"nom", "string", 60}, {"fkc1", "i4"},
                                     {"fkc2", "i4"}, {"fkc3", "i4"},        {"tkc", "i4"}};
const QList<Champ> ChampsOperations = {{"id", "i4"}, {"nom", "string", 100}, {"ebauche", "boolean"}};
const QList<Champ> ChampsLubrifications = {{"id", "i4"}, {"nom", "string", 30}, {"worknc", "i4"}};
const QList<Champ> ChampsOutils = {
    {"id", "i4"},          {"nom", "string", 20}, {"id_geometrie", "i4"},  {"id_serie", "i4"},
    {"diametre", "r8"},    {"rayon_coin", "r8"},  {"haut_coupe", "r8"},    {"nbre_dents", "i4"},
    {"diametre_queue", "r8"}, {"longueur_cone", "r8"}};
const QList<Champ> ChampsDonnees = {
    {"id", "i4"}, {"id_operation", "i4"}, {"id_matiere", "i4"}, {"id_outil", "i4"},
    {"id_plaquette", "i4"}, {"vc", "i4"}, {"fz", "r8"}, {"ap", "r8"}, {"ae", "r8"},
    {"long_sortie", "r8"}, {"lubrification", "i4"}};

// One file being built: the header and the column lines, then its rows.
class Paquet {
public:
    explicit Paquet(const QList<Champ>& champs)
    {
        w_.line("<?xml version=\"1.0\" standalone=\"yes\"?>");
        w_.line("<DATAPACKET Version=\"2.0\">");
        w_.line("<METADATA>");
        w_.line("<FIELDS>");
        for (const Champ& c : champs) {
            QByteArray l = "<FIELD attrname=\"";
            l += c.nom;
            l += "\" fieldtype=\"";
            l += c.type;
            l += '"';
            if (c.largeur > 0)
                l += " WIDTH=\"" + QByteArray::number(c.largeur) + '"';
            l += "/>";
            w_.line(l);
        }
        w_.line("</FIELDS>");
        w_.line("</METADATA>");
        w_.line("<ROWDATA>");
    }
    void ligne(int id, const QList<NomValeur>& colonnes) { w_.line(Ecriture_Ligne_ROW(id, colonnes)); }
    // Closes the packet and replaces the file; false when it cannot be written.
    bool ecrire(const QString& chemin)
    {
        w_.line("</ROWDATA>");
        w_.line("</DATAPACKET>");
        QString erreur;
        if (w_.save(chemin, &erreur))
            return true;
        ModuleGeneral::Message_Statut(Ressource::MyLoadResString(20664).arg(chemin, erreur));
        return false;
    }

private:
    textlines::LineWriter w_;
};

QString nombre(float v) { return vb::CStr(v); }
QString nombre(int v) { return QString::number(v); }

template <typename T>
int trouverOuAjouter(VBArray<T>& table, const QString& nom, const std::function<QString(const T&)>& cle,
                     const std::function<T()>& nouveau)
{
    for (int i = 1; i <= table.count(); ++i)
        if (cle(table[i]) == nom)
            return i;
    return table.append(nouveau());
}

const std::function<QString(const QString&)> memeNom = [](const QString& s) { return s; };
const std::function<QString(const NomCode&)> nomDe = [](const NomCode& e) { return e.Nom; };

} // namespace

QString Echapper(const QString& valeur)
{
    QString r;
    r.reserve(valeur.size());
    for (qsizetype i = 0; i < valeur.size(); ++i) {
        const QChar c = valeur[i];
        switch (c.unicode()) {
        case '&': r += QLatin1String("&amp;"); break;
        case '<': r += QLatin1String("&lt;"); break;
        case '>': r += QLatin1String("&gt;"); break;
        case '"': r += QLatin1String("&quot;"); break;
        case '\'': r += QLatin1String("&apos;"); break;
        default:
            // A character the file's code page has not (a Cyrillic name) is
            // written as its reference: the name comes back whole.
            if (Cp1252::fromUnicode(c.unicode()) >= 0) {
                r += c;
            } else {
                char32_t point = c.unicode();
                if (c.isHighSurrogate() && i + 1 < valeur.size() && valeur[i + 1].isLowSurrogate())
                    point = QChar::surrogateToUcs4(c, valeur[++i]);
                r += QStringLiteral("&#x") + QString::number(uint(point), 16).toUpper() + QLatin1Char(';');
            }
        }
    }
    return r;
}

QByteArray Ecriture_Ligne_ROW(int id, const QList<NomValeur>& colonnes)
{
    QString l = QStringLiteral("<ROW RowState=\"4\" id=\"") + QString::number(id) + QLatin1Char('"');
    for (const NomValeur& c : colonnes)
        l += QLatin1Char(' ') + c.Nom + QStringLiteral("=\"") + Echapper(c.Valeur) + QLatin1Char('"');
    l += QStringLiteral("/>");
    return Cp1252::encode(l);
}

QString Nom_Geometrie_BDCI(int code)
{
    static const char* const noms[] = {
        "0", "Fraise boule", "Fraise torique", "Fraise conique", "Fraise fileter", "Foret centrer",
        "Pointe centrer", "Foret hélicoidale", "Fraise chanfreiner", "Taraud", "Alesoir", "Barre à aleser",
        "Outil spécial", "Foret etagé", "3 Tailles", "Outil 3D", "Palpeur", "Apt 7 paramètres",
        "Apt 10 Paramètres", "Forme libre", "Forte avance", "Outil Lamage", "Fraise à surfacer", "Fraise paltte",
        "Foret à plaquette", "Foret 3/4", "Outil boule conique", "Fraise T double chanfrein", "Outil en Tirant",
        "Outil Queue d'arronde", "Outil Tonneau", "Fraise à trefler", "Outil Tournage Plaquette ISO",
        "Outil Tournage Gorge", "Outil Tournage Découpe", "Outil Tournage Filetage"};
    if (code < 0 || code >= int(std::size(noms)))
        return QStringLiteral("Inconnue");
    return QString::fromUtf8(noms[code]);
}

QString Nom_Serie_BDCI(int code)
{
    static const char* const noms[] = {"", "Standard", "Extra-Courte", "Courte", "Mi-Longue", "Longue", "Extra-Longue"};
    if (code < 0 || code >= int(std::size(noms)))
        return QStringLiteral("Inconnue");
    return QString::fromLatin1(noms[code]);
}

int Code_WorkNC_Lubrif(const QString& texte)
{
    for (const NomCode& e : Traduction::CodesLubrifBDCI())
        if (e.Nom == texte)
            return e.Code2;
    ModuleGeneral::Message_Statut(QStringLiteral("Recherche type Lubrif BDCI inconnue : ") + texte);
    return 0;
}

int Id_Geometrie(const QString& nom)
{
    return trouverOuAjouter<QString>(GeometriesBDCI(), nom, memeNom, [&] { return nom; });
}

int Id_Serie(const QString& nom)
{
    return trouverOuAjouter<QString>(SeriesBDCI(), nom, memeNom, [&] { return nom; });
}

int Id_Operation(const CutParam& jeu)
{
    return trouverOuAjouter<NomCode>(OperationsBDCI(), jeu.TypeOfApplication, nomDe, [&] {
        return NomCode{jeu.TypeOfApplication, jeu.TypeOfUse == 0 ? 1 : 0, 0};
    });
}

int Id_Matiere(const CutParam& jeu)
{
    return trouverOuAjouter<MatiereBDCI>(
        MatieresBDCI(), jeu.WorkMat, [](const MatiereBDCI& m) { return m.Nom; },
        [&] {
            MatiereBDCI m;
            m.Nom = jeu.WorkMat;
            const BaseMatiere& base = DataBaseMat();
            for (int k = 1; k <= base.NbMatiereUsinee && k < base.MatieresUsinees.size(); ++k)
                if (base.MatieresUsinees[k].Nom == jeu.WorkMat) {
                    m.FKc1 = base.MatieresUsinees[k].FKc1;
                    m.FKc2 = base.MatieresUsinees[k].FKc2;
                    m.FKc3 = base.MatieresUsinees[k].FKc3;
                    break;
                }
            return m;
        });
}

int Id_Lubrification(const QString& texte)
{
    return trouverOuAjouter<NomCode>(LubrifsBDCI(), texte, nomDe,
                                     [&] { return NomCode{texte, Code_WorkNC_Lubrif(texte), 0}; });
}

int Id_Plaquette(const CutParam& jeu)
{
    return trouverOuAjouter<NomCode>(PlaquettesBDCI(), jeu.ToolMat, nomDe, [&] { return NomCode{jeu.ToolMat, 0, 0}; });
}

QString Date_BDCI(const QString& date)
{
    for (const char* forme : {"dd/MM/yyyy", "d/M/yyyy"}) {
        const QDate d = QDate::fromString(date.trimmed(), QLatin1String(forme));
        if (d.isValid())
            return d.toString(QStringLiteral("yyyyMMdd"));
    }
    return date;
}

namespace {

// The height of a drill's point of that diameter and angle, as the record
// upgrade of the reader adds it to the cutting height (a diameter or an
// angle that rounds to 0 gives none).
double hauteurPointe(float diametre, float angle)
{
    if (std::nearbyint(diametre) == 0 || std::nearbyint(angle) == 0)
        return 0;
    return 0.5 * double(diametre) / std::tan(double(angle) / 2.0 * std::numbers::pi / 180.0);
}

// A value as the reader takes it from the text written.
float relu(float v) { return vb::CSng(vb::Val(nombre(v))); }

} // namespace

// The tables count the cutting height without the corner radius and the
// drill point, as the older library model did: reading them adds the radius
// back, and the point of a drill whose geometry name gives its angle (the
// record upgrade), so both are taken off here, or each export and import
// would lengthen the cutter.
float Hauteur_Coupe_BDCI(const Cutter& c, const QString& geometrie)
{
    const int code = Code_Geometrie_Lu(geometrie);
    const double pointe = hauteurPointe(c.Diameter, Angle_Geometrie_BDCI(code, geometrie));
    return std::max(0.0f, float(double(c.CutEdgeLen) - double(c.CornerRad) - pointe));
}

QString Nom_Geometrie_Fraise(const Cutter& c)
{
    const QString type = Nom_Geometrie_BDCI(c.NumType);
    // The twist drills' names of the [OUTIL] table that give an angle (a
    // 118° drill needs none: reading gives a twist drill 118°).
    if (c.NumType != 7 || c.PointAng == 118)
        return type;
    for (const char* nom : {"CROIX 120°", "FORET 130°", "FORET 135°", "CROIX 140°", "FORET 145°"}) {
        const QString n = QString::fromUtf8(nom);
        if (Code_Geometrie_Lu(n) != 7 || Angle_Geometrie_BDCI(7, n) != c.PointAng)
            continue;
        // Only where the cutting height holds the point: a shorter one
        // would come back longer.
        const double reste = double(c.CutEdgeLen) - double(c.CornerRad) - hauteurPointe(c.Diameter, c.PointAng);
        return reste >= 0 ? n : type;
    }
    return type;
}

namespace {
// One case the file could not carry: counted, and noted in the log.
void perte(int& compteur, int texte, const QString& ident)
{
    ModuleGeneral::Compter_Perte(compteur, QStringLiteral("BDCI"), texte, ident);
}

QString valeur(double v) { return QString::number(v, 'g', 7); }

// True when two lengths or angles differ by more than their written
// precision.
bool autre(double a, double b) { return std::fabs(a - b) > std::max(1e-3, 5e-5 * std::fabs(a)); }

// One element named with both values under the list of its kind.
void nommer(QStringList& liste, const QString& ident, const QString& avant, const QString& apres)
{
    liste << ident + QStringLiteral(" : ") + avant + QStringLiteral(" -> ") + apres;
}

// The cutter as the BDCI reader builds it from the row written for `c`
// (geometry `geometrie`) and, when it has sets, from its data rows.
Cutter fraiseRelue(const Cutter& c, const QString& geometrie, bool lignes)
{
    Cutter r;
    r.Ident = c.Ident;
    r.NumType = Code_Geometrie_Lu(geometrie);
    r.Type = AA_Module_Conversion::Nom_Type_Outil(r.NumType);
    r.PointAng = Angle_Geometrie_BDCI(r.NumType, geometrie);
    r.Series = AA_Module_Conversion::Code_Serie(Nom_Serie_BDCI(c.Series));
    r.Diameter = relu(c.Diameter);
    r.CornerRad = relu(c.CornerRad);
    r.CutEdgeLen = relu(Hauteur_Coupe_BDCI(c, geometrie));
    r.EdgeNr = c.EdgeNr;
    r.ShankDiam = relu(c.ShankDiam);
    Completer_Fraise_Lue(r);
    if (lignes) {
        r.Length = relu(c.Length);
        const float a1 = 1.5f * r.Length;
        const float a2 = r.CutEdgeLen * float(r.Series);
        r.TotalLen = a1 > a2 ? a1 : a2;
        if (r.Length == 0)
            r.Length = r.CutEdgeLen;
        if (c.EdgeType == 1)
            r.EdgeType = 1;
    }
    return r;
}

// What a data row gives back of the set `jeu` on the cutter read back `r`:
// the values that differ, "Vc 94.24778 -> 94.2, F2 333 -> 1000" (empty when
// the set comes back whole).
QString jeuRelu(const Cutter& r, const Cutter& c, const CutParam& jeu)
{
    CutParam l;
    l.TypeOfApplication = jeu.TypeOfApplication;
    l.TypeOfUse = jeu.TypeOfUse;
    l.WorkMat = jeu.WorkMat;
    l.ToolMat = c.EdgeType == 1 ? jeu.ToolMat : settings().Matiere_Outil_Defaut;
    l.WorkGroup = settings().Groupe_Utilisation_Defaut;
    l.Vc = relu(jeu.Vc);
    l.Fz = relu(jeu.Fz);
    l.AP = relu(jeu.AP);
    l.AE = relu(jeu.AE);
    l.Pc_F2 = 1;
    l.Pc_F3 = 1;
    l.Pc_F4 = 1;
    Gestion_Conditions_usinage::Calcul_Conditions_Coupe(r, l, -1, -1);
    QStringList d;
    auto comparer = [&d](const QString& quoi, double a, double b) {
        if (a != 0 && std::fabs(a - b) > std::max(1e-6, 5e-5 * std::fabs(a)))
            d << quoi + QLatin1Char(' ') + valeur(a) + QStringLiteral(" -> ") + valeur(b);
    };
    comparer(QStringLiteral("Vc"), jeu.Vc, l.Vc);
    comparer(QStringLiteral("fz"), jeu.Fz, l.Fz);
    comparer(QStringLiteral("S"), jeu.S, l.S);
    for (int n = 1; n <= 6; ++n)
        comparer(QStringLiteral("F%1").arg(n), jeu.Fn(n), l.Fn(n));
    for (int n = 2; n <= 6; ++n)
        comparer(QStringLiteral("F%1/F1").arg(n), jeu.Pc_Fn(n), l.Pc_Fn(n));
    return d.join(QStringLiteral(", "));
}

// A set's texts the rows have no place for: the comment, the material group,
// a work group and a solid cutter's tool material other than the import's
// defaults (only an insert cutter's tool material is written).
bool detailsPerdus(const Cutter& c, const CutParam& jeu)
{
    const Settings& s = settings();
    return !jeu.Comment.trimmed().isEmpty() || !jeu.CutMaterial.trimmed().isEmpty() ||
           (!jeu.WorkGroup.trimmed().isEmpty() && jeu.WorkGroup != s.Groupe_Utilisation_Defaut) ||
           (c.EdgeType != 1 && !jeu.ToolMat.trimmed().isEmpty() && jeu.ToolMat != s.Matiere_Outil_Defaut);
}

// Names each value of `c` that the reader gives back otherwise.
void nommerRelue(Pertes& p, const Cutter& c, const Cutter& r, int jeux)
{
    const QString& n = c.Ident;
    if (c.NumType != r.NumType)
        nommer(p.types, n, QString::number(c.NumType), QString::number(r.NumType));
    if (c.Length != 0 && autre(c.Length, r.Length))
        nommer(p.jauges, n, valeur(c.Length), valeur(r.Length));
    if (c.CutEdgeLen != 0 && autre(c.CutEdgeLen, r.CutEdgeLen))
        nommer(p.coupes, n, valeur(c.CutEdgeLen), valeur(r.CutEdgeLen));
    if (c.TotalLen != 0 && autre(c.TotalLen, r.TotalLen))
        nommer(p.totales, n, valeur(c.TotalLen), valeur(r.TotalLen));
    if (c.PointAng != 0 && autre(c.PointAng, r.PointAng))
        nommer(p.angles, n, valeur(c.PointAng), valeur(r.PointAng));
    // A plunge of 90° or none is a straight plunge, what reading gives.
    if (c.PlungeAng != 0 && c.PlungeAng != 90)
        nommer(p.plongees, n, valeur(c.PlungeAng), QStringLiteral("90"));
    for (int j = 1; j <= jeux; ++j) {
        const QString d = jeuRelu(r, c, c.Param[j]);
        if (!d.isEmpty())
            p.jeux << n + QStringLiteral(" : ") + (jeux > 1 ? QStringLiteral("%1 : ").arg(j) : QString()) + d;
    }
}
} // namespace

Pertes& Pertes_Ecriture()
{
    static Pertes p;
    return p;
}

int Export_BDCI(const QString& dossier)
{
    Pertes& pertes = Pertes_Ecriture();
    pertes = Pertes();
    try {
        Vider_Tables_BDCI();
        Traduction::Lecture_Import_BDCI(Chemin_Import_BDCI());
        // The materials' cutting-force factors come from the dictionary.
        Module_Gestion_Parametres::Charger_Base_Matiere_Si_Besoin();
        const ToolListe& lib = Librairie();
        const QString base = dossier + QLatin1Char('/');
        for (int i = 1; i <= lib.Comp_Ind.count(); ++i)
            if (lib.Holders.valid(lib.Comp_Ind[i]) && lib.Holders[lib.Comp_Ind[i]].Hidden == 0) {
                perte(pertes.composants, 21108, lib.Holders[lib.Comp_Ind[i]].Ident);
                pertes.nomsComposants << lib.Holders[lib.Comp_Ind[i]].Ident;
            }
        for (const Tool& t : lib.Tools)
            if (t.Hidden == 0) {
                perte(pertes.assemblages, 21159, t.Ident);
                pertes.nomsAssemblages << t.Ident;
            }

        Paquet outils(ChampsOutils);
        for (int i = 1; i <= lib.NB_Tool_Ind; ++i) {
            ModuleGeneral::Avancement(i, lib.NB_Tool_Ind);
            const Cutter& c = lib.Cutters[lib.Tool_Ind[i]];
            if (c.Hidden != 0) {
                perte(pertes.masquees, 23289, c.Ident);
                pertes.nomsMasquees << c.Ident;
                continue;
            }
            if (!c.Remark.trimmed().isEmpty())
                perte(pertes.remarques, 21101, c.Ident);
            if (!c.OrigineFolder.isEmpty())
                perte(pertes.dossiers, 21102, c.Ident);
            if (c.Number != 0) {
                perte(pertes.numeros, 21104, c.Ident);
                pertes.nomsNumeros << c.Ident + QStringLiteral(" : ") + QString::number(c.Number) +
                                          QStringLiteral(" -> 0");
            }
            if (!c.IDN.trimmed().isEmpty())
                perte(pertes.idn, 21105, c.Ident);
            if (c.NbProfil > 0)
                perte(pertes.contours, 21500, c.Ident);
            if (c.Pitch != 0 || !c.ThreadType.trimmed().isEmpty())
                perte(pertes.filetages, 21502, c.Ident);
            // The tables hold millimetres: another unit comes back as them
            // (its lengths, held in millimetres, come back whole).
            if (const QString u = c.Unit.trimmed().toUpper(); !u.isEmpty() && u != QLatin1String(UniteBDCI)) {
                perte(pertes.unites, 21535, c.Ident);
                pertes.nomsUnites << c.Ident + QStringLiteral(" : ") + c.Unit.trimmed() + QStringLiteral(" -> ") +
                                         QLatin1String(UniteBDCI);
            }
            if (c.RotDir != QLatin1String("R"))
                perte(pertes.sens, 21530, c.Ident);
            // A tool row has no usable or setting length.
            if (c.UseableLen != 0 || c.SettingLen != 0)
                perte(pertes.autresLongueurs, 23287, c.Ident);
            // Nor a chamfer angle: reading gives a centre drill a 45°
            // chamfer, anything else 0.
            const bool centrer = c.Type == QLatin1String("CENTERCUTTER");
            if (c.ChamferAng != 0 && !(centrer && c.ChamferAng == 45))
                perte(pertes.chanfreins, 23288, c.Ident);
            // Nor a drill's pilot, a point diameter, a reamer's tolerance or
            // chamfer lengths: each comes back empty.
            if (c.DrillDiam != 0 || c.DrillLen != 0 || c.PointDiam != 0 || c.PointLen != 0 ||
                !c.ReamerTol.trimmed().isEmpty() || c.ChamferLen != 0 || c.UpperChamferLen != 0)
                perte(pertes.cotes, 21582, c.Ident);
            if (model::fabricantFraise(c))
                perte(pertes.fabricants, 21790, c.Ident);
            // The tables keep a turning tool's type, not its insert nor its
            // lathe holder; nor a mesh, a cutting profile or clamping limits.
            model::Emporte e;
            e.typeTournage = true;
            e.jeux = true;
            model::compterDetails(pertes.autres, c, e);
            const int jeux = std::min(c.NbCutPara, int(c.Param.count()));
            for (int j = 1; j <= jeux; ++j)
                if (detailsPerdus(c, c.Param[j]))
                    perte(pertes.details, 21538, c.Ident);
            const QString geometrie = Nom_Geometrie_Fraise(c);
            // What comes back otherwise is named with both values.
            nommerRelue(pertes, c, fraiseRelue(c, geometrie, jeux > 0), jeux);
            const QString cone = c.NbProfil > 3 && c.Profil.count() >= 3 ? nombre(c.CutEdgeLen + c.Profil[3].Y)
                                                                         : QString();
            outils.ligne(i, {{QStringLiteral("nom"), c.Ident},
                             {QStringLiteral("id_geometrie"), nombre(Id_Geometrie(geometrie))},
                             {QStringLiteral("id_serie"), nombre(Id_Serie(Nom_Serie_BDCI(c.Series)))},
                             {QStringLiteral("diametre"), nombre(c.Diameter)},
                             {QStringLiteral("rayon_coin"), nombre(c.CornerRad)},
                             {QStringLiteral("haut_coupe"), nombre(Hauteur_Coupe_BDCI(c, geometrie))},
                             {QStringLiteral("nbre_dents"), nombre(c.EdgeNr)},
                             {QStringLiteral("diametre_queue"), nombre(c.ShankDiam)},
                             {QStringLiteral("longueur_cone"), cone}});
        }
        if (!outils.ecrire(base + QStringLiteral("outils.xml")))
            return -1;

        Paquet donnees(ChampsDonnees);
        for (int i = 1; i <= lib.NB_Tool_Ind; ++i) {
            const Cutter& c = lib.Cutters[lib.Tool_Ind[i]];
            if (c.Hidden != 0)
                continue;
            for (int j = 1; j <= c.NbCutPara && j <= c.Param.count(); ++j) {
                const CutParam& s = c.Param[j];
                QList<NomValeur> colonnes = {
                    {QStringLiteral("id_operation"), nombre(Id_Operation(s))},
                    {QStringLiteral("id_matiere"), nombre(Id_Matiere(s))},
                    {QStringLiteral("id_outil"), nombre(i)},
                    {QStringLiteral("vc"), nombre(s.Vc)},
                    {QStringLiteral("fz"), nombre(s.Fz)},
                    {QStringLiteral("ap"), nombre(s.AP)},
                    {QStringLiteral("ae"), nombre(s.AE)},
                    {QStringLiteral("long_sortie"), nombre(c.Length)},
                    {QStringLiteral("lubrification"),
                     nombre(Id_Lubrification(AA_Module_Conversion::Texte_Arrosage(s.Lub)))}};
                if (c.EdgeType == 1) {
                    const int p = Id_Plaquette(s);
                    colonnes.append({QStringLiteral("id_plaquette"), nombre(p)});
                    PlaquettesBDCI()[p].Code = c.EdgeNr;
                }
                donnees.ligne(i, colonnes);
            }
        }
        if (!donnees.ecrire(base + QStringLiteral("donnees.xml")))
            return -1;

        Paquet plaquettes(ChampsPlaquettes);
        for (int i = 1; i <= PlaquettesBDCI().count(); ++i)
            plaquettes.ligne(i, {{QStringLiteral("nom"), PlaquettesBDCI()[i].Nom},
                                 {QStringLiteral("nbre_arretes"), nombre(PlaquettesBDCI()[i].Code)}});
        if (!plaquettes.ecrire(base + QStringLiteral("plaquettes.xml")))
            return -1;

        Paquet geometries(ChampsGeometries);
        for (int i = 1; i <= GeometriesBDCI().count(); ++i)
            geometries.ligne(i, {{QStringLiteral("nom"), GeometriesBDCI()[i]}});
        if (!geometries.ecrire(base + QStringLiteral("geometries.xml")))
            return -1;

        Paquet matieres(ChampsMatieres);
        for (int i = 1; i <= MatieresBDCI().count(); ++i) {
            const MatiereBDCI& m = MatieresBDCI()[i];
            matieres.ligne(i, {{QStringLiteral("nom"), m.Nom},
                               {QStringLiteral("fkc1"), nombre(m.FKc1)},
                               {QStringLiteral("fkc2"), nombre(m.FKc2)},
                               {QStringLiteral("fkc3"), nombre(m.FKc3)}});
        }
        if (!matieres.ecrire(base + QStringLiteral("matieres.xml")))
            return -1;

        Paquet operations(ChampsOperations);
        for (int i = 1; i <= OperationsBDCI().count(); ++i)
            operations.ligne(i, {{QStringLiteral("nom"), OperationsBDCI()[i].Nom},
                                 {QStringLiteral("ebauche"),
                                  OperationsBDCI()[i].Code == 1 ? QStringLiteral("TRUE") : QStringLiteral("FALSE")}});
        if (!operations.ecrire(base + QStringLiteral("operations.xml")))
            return -1;

        Paquet series(ChampsSeries);
        for (int i = 1; i <= SeriesBDCI().count(); ++i)
            series.ligne(i, {{QStringLiteral("nom"), SeriesBDCI()[i]}});
        if (!series.ecrire(base + QStringLiteral("series.xml")))
            return -1;

        Paquet lubrifications(ChampsLubrifications);
        for (int i = 1; i <= LubrifsBDCI().count(); ++i)
            lubrifications.ligne(i, {{QStringLiteral("nom"), LubrifsBDCI()[i].Nom},
                                     {QStringLiteral("worknc"), nombre(LubrifsBDCI()[i].Code)}});
        if (!lubrifications.ecrire(base + QStringLiteral("lubrifications.xml")))
            return -1;

        Paquet versions(ChampsVersions);
        versions.ligne(1, {{QStringLiteral("date"), Date_BDCI(lib.Date) + QLatin1Char('T') + lib.Time},
                           {QStringLiteral("version"), nombre(lib.Version)},
                           {QStringLiteral("description"),
                            lib.Description.isEmpty() ? QStringLiteral("Export pour BDCI") : lib.Description},
                           {QStringLiteral("auteur"), QStringLiteral("Tallemo ") + VersionProgramme()}});
        if (!versions.ecrire(base + QStringLiteral("versions.xml")))
            return -1;
        return lib.NB_Tool_Ind;
    } catch (const vb::RuntimeError& e) {
        ModuleGeneral::Message_Statut(QStringLiteral("ERROR SubRoutine Export_BDCI in Module ECRITURE_BDCI_XML  ") +
                                      QString::number(e.number()) + QLatin1Char('-') + e.description());
    } catch (const std::exception& e) {
        ModuleGeneral::Message_Statut(QStringLiteral("ERROR SubRoutine Export_BDCI in Module ECRITURE_BDCI_XML  ") +
                                      QString::fromLocal8Bit(e.what()));
    }
    return -1;
}

} // namespace ECRITURE_BDCI_XML
