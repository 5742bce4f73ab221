#include "formats/cam1/lecture_vericut_xml.h"

#include "core/commun_xml.h"
#include "core/cp1252.h"
#include "core/fonction_cercle.h"
#include "core/fonction_texte.h"
#include "core/nombres_lecture.h"
#include "core/lecture_xml.h"
#include "core/modulegeneral.h"
#include "core/places.h"
#include "core/ressource.h"
#include "core/settings.h"
#include "core/textlines.h"
#include "core/userinterface.h"
#include "core/vb.h"
#include "formats/cam1/lecture_vericut_modeles.h"
#include "formats/cam1/lecture_vericut_optipath.h"
#include "formats/cam1/lecture_vericut_reconstruction.h"
#include "formats/cam1/lecture_vericut_vocabulaire.h"
#include "core/refus_fichiers_lies.h"
#include "geometry/import_stl.h"
#include "model/aa_module_conversion.h"
#include "model/compte_rendu_lecture.h"
#include "model/library.h"
#include "model/modulefolder.h"
#include "model/nettoie_ligne_utf8.h"

#include <QFileInfo>
#include <algorithm>
#include <cmath>
#include <iterator>

namespace LECTURE_VERICUT {

void Etat_Vericut::Assemblage_Supprime(int n, int outil)
{
    for (Outil_Vericut& o : Outils) {
        if (o.Assemblage == n) {
            o.Assemblage = 0;
            o.Outil = outil;
        } else if (o.Assemblage > n) {
            --o.Assemblage;
        }
    }
    if (Assemblage == n)
        Assemblage = 0;
    else if (Assemblage > n)
        --Assemblage;
}

void Etat_Vericut::Assemblages_Supprimes(const std::vector<std::pair<int, int>>& retires)
{
    const auto suivre = [&retires](int& index, int* outil) {
        if (index <= 0)
            return;
        const auto p = std::lower_bound(retires.begin(), retires.end(), index,
                                        [](const std::pair<int, int>& r, int i) { return r.first < i; });
        if (p != retires.end() && p->first == index) {
            index = 0;
            if (outil)
                *outil = p->second;
        } else {
            index -= int(p - retires.begin());
        }
    };
    for (Outil_Vericut& o : Outils)
        suivre(o.Assemblage, &o.Outil);
    suivre(Assemblage, nullptr);
}

Reconstruction_Vericut& reconstruction()
{
    static Reconstruction_Vericut r = Reconstruction_Complete();
    return r;
}

QString Texte_XML(const QString& texte)
{
    return Commun_XML::Decode_Entites_Nommees(Commun_XML::Decode_Hex(texte));
}

Entete_Librairie::Entete_Librairie()
{
    const ToolListe& lib = Librairie();
    ident_ = lib.Ident;
    date_ = lib.Date;
    heure_ = lib.Time;
    version_ = lib.Version;
    selOutil_ = lib.Sel_Tool;
    selComposant_ = lib.Sel_Comp;
    selAssemblage_ = lib.Sel_Assm;
}

void Entete_Librairie::Restaurer() const
{
    ToolListe& lib = Librairie();
    lib.Ident = ident_;
    lib.Date = date_;
    lib.Time = heure_;
    lib.Version = version_;
    lib.Sel_Tool = selOutil_;
    lib.Sel_Comp = selComposant_;
    lib.Sel_Assm = selAssemblage_;
}

int Couleur_Standard(int index, int defaut)
{
    // Black, dark blue, green, cyan, red, magenta, yellow (dark), light
    // grey, grey, then the bright forms of the same.
    static const int table[16] = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080,
                                  0x008080, 0xC0C0C0, 0x808080, 0xFF0000, 0x00FF00, 0xFFFF00,
                                  0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};
    return index >= 0 && index <= 15 ? table[index] : defaut;
}

namespace {

// Where the library's end tag stands (0 when it cannot be found as written):
// once the reader saw the list close, only what follows can be left open.
qsizetype finBibliotheque(const QByteArray& octets)
{
    return std::max<qsizetype>(0, octets.indexOf("</CGTechToolLibrary"));
}


using ModuleGeneral::Message_Statut;

enum class Ctx {
    Haut, Information, CSystems, Outils, OptiPath, Outil,
    Fraise, Apt, Tap, SOR, Modele, Palpeur, Plaquette, Additif, Balayage, CADTool, Efforts,
    PorteOutil, PorteSOR, PorteSweep, Cylindre, Cone, PorteReference, PorteModele, Bloc,
    Origine, Rotation, PointJauge, Orientation, Pt, Arc, PointPilote,
    Stocks, Stock, Optimisation, Reglages, Table
};

// A word known where it is written: a text is told from it by its length,
// then by its characters, without a call (each element's name and
// attributes are asked for against many words, most of one letter).
template <size_t N>
bool est(const QString& texte, const char (&mot)[N])
{
    if (texte.size() != qsizetype(N - 1))
        return false;
    const QChar* c = texte.constData();
    for (size_t k = 0; k + 1 < N; ++k)
        if (c[k].unicode() != static_cast<unsigned char>(mot[k]))
            return false;
    return true;
}
// A word held in a variable.
bool estMot(const QString& texte, const char* mot)
{
    const QLatin1String w(mot);
    return texte.size() == w.size() && texte == w;
}

template <size_t N>
bool parmi(const QString& texte, const char* const (&mots)[N])
{
    for (const char* m : mots)
        if (const QLatin1String w(m); texte.size() == w.size() && texte == w)
            return true;
    return false;
}

void typer(Cutter& c, const char* type)
{
    c.Type = QLatin1String(type);
    c.NumType = AA_Module_Conversion::Code_Type_Outil(c.Type);
}

class Lecteur {
public:
    explicit Lecteur(const QString& chemin) : nombres(chemin)
    {
        etat.Chemin = chemin;
        base = Fonction::Decompose_Chemin(chemin, 2);
        const QFileInfo info(chemin);
        dossier = info.absolutePath() + QLatin1Char('/');
    }

    Etat_Vericut etat;
    QString base;        // the file's name without extension: its folder in the library
    QString dossier;     // the file's folder with its closing "/"
    Lecture_OptiPath optipath;
    int nbOutils = 0;
    bool fini = false;
    // The file ended inside a tool (cut short): the tool goes with
    // everything it brought, since its elements after the cut (its holder's
    // outline and lengths, its cutter) would change what was read of it.
    void retirerOutilCoupe()
    {
        if (!dansOutil)
            return;
        model::Revenir_Aux_Comptes(debutOutil);
        etat.Outils.pop_back();
        etat.Assemblage = 0;
        --nbOutils;
        dansOutil = false;
        ctx = Ctx::Outils;
    }
    // The number fields: each read whole or left out, with the file's line.
    ModuleGeneral::NombresLecture nombres;
    int numLigne = 0;

    // Reads the line; `l` is taken (it gets the memory of the line before,
    // for the next line to be decoded into without an allocation).
    void traiter(QString& l);

private:
    ToolListe& lib = Librairie();
    Ctx ctx = Ctx::Haut;
    Ctx retour = Ctx::Haut;
    Ctx retourOptiPath = Ctx::Haut;
    int cible = 0;
    double facteur = 1;
    int technologie = 0;
    int dentsAttente = 0;
    float helice = 0;
    float coupe = 0;
    Point3D point{};
    bool arcAttente = false;
    // A coordinate of the block being read was left out: the whole point is.
    bool pointRefuse = false;
    double arcRayon = 0;
    QString arcDirection;
    double xMax = 0, yMax = 0, zMax = 0, xMin = 99999, yMin = 99999, zMin = 99999;
    float colD = 0, colL = 0;       // neck of a Tap
    float sortieSor = 0;            // stick-out a cutting SOR gives
    float largeur = 0, longueur = 0, hauteurBloc = 0;
    QString genreModele;
    int indexPilote = 0;
    // The Holder elements open inside the tool's Holder: the first
    // component each holds and the Origin it places them by.
    struct Cadre {
        int premier = 0;
        Point3D origine{};
    };
    std::vector<Cadre> cadres;
    model::ComptesLibrairie debutOutil;
    bool dansOutil = false;          // between a tool's start and its end tag
    QString table;                  // the feed table being skipped

    // The line being handled.
    QString ligne, balise, valeur;
    bool decompose = false;
    bool nombreLu = false;
    double valeurNombre = 0;
    QString nomElement;
    QList<NomValeur> attributs;

    const QString& nom()
    {
        if (!decompose) {
            int n = 0;
            bool fermee = false;
            nomElement = Commun_XML::Decompose_Balise(ligne, n, attributs, fermee);
            decompose = true;
        }
        return nomElement;
    }
    // The attributes of the line (the list's first entry is an empty pair).
    QList<NomValeur> attributsLus()
    {
        nom();
        return attributs.mid(1);
    }
    // A number of the file read whole: 0 when empty, and when refused (noted
    // with its line and field).
    double lire(QStringView texte, const QString& champ)
    {
        float v = 0;
        nombres.simple(texte, v, numLigne, champ);
        return v;
    }
    // The element's value as a number, read (and any refusal noted) once.
    double nombre()
    {
        if (!nombreLu) {
            valeurNombre = lire(valeur, balise);
            nombreLu = true;
        }
        return valeurNombre;
    }
    // A length in millimetres: one that no Single holds once converted from
    // inches is left out too (0).
    float longueurL()
    {
        const double v = nombre() * facteur;
        if (std::isfinite(float(v)))
            return float(v);
        nombres.refuser(Fonction::Nombre_Lu{Fonction::Nombre_Lu::Hors_Limites, 0}, numLigne, balise, valeur);
        return 0;
    }
    // The element's value times the unit factor, kept as a double; false (0)
    // when it is left out: not wholly a number, or no Single in millimetres.
    bool mesure(double& v)
    {
        const int avant = nombres.nombre();
        v = nombre() * facteur;
        if (nombres.nombre() > avant) {
            v = 0;
            return false;
        }
        if (std::isfinite(float(v)))
            return true;
        nombres.refuser(Fonction::Nombre_Lu{Fonction::Nombre_Lu::Hors_Limites, 0}, numLigne, balise, valeur);
        v = 0;
        return false;
    }
    // A 16-bit whole number read whole (vb::CInt of it), 0 when refused.
    int entier(QStringView texte, const QString& champ)
    {
        double v = 0;
        nombres.entier16(texte, v, numLigne, champ);
        return vb::CInt(v);
    }
    QString texte() const { return Texte_XML(valeur); }

    Tool& t()
    {
        if (!lib.Tools.valid(etat.Assemblage))
            throw vb::RuntimeError(vb::SubscriptOutOfRange, QStringLiteral("Subscript out of range"));
        return lib.Tools[etat.Assemblage];
    }
    // The last cutter and component of the library: the ones being filled.
    Cutter& c()
    {
        if (lib.Cutters.count() == 0)
            throw vb::RuntimeError(vb::SubscriptOutOfRange, QStringLiteral("Subscript out of range"));
        return lib.Cutters.last();
    }
    Holder& h()
    {
        if (lib.Holders.count() == 0)
            throw vb::RuntimeError(vb::SubscriptOutOfRange, QStringLiteral("Subscript out of range"));
        return lib.Holders.last();
    }
    // The last insert of the last cutter.
    Insert& plaquetteCourante()
    {
        Cutter& f = c();
        if (!f.Insert.valid(f.NbInsert))
            throw vb::RuntimeError(vb::SubscriptOutOfRange, QStringLiteral("Subscript out of range"));
        return f.Insert[f.NbInsert];
    }
    int couleur(int actuelle)
    {
        const double n = nombre();
        return n >= -0.5 && n < 15.5 ? Couleur_Standard(vb::CInt(n), actuelle) : actuelle;
    }

    void ouvrir(Ctx c, Ctx r)
    {
        ctx = c;
        retour = r;
    }
    bool blocPoint(Ctx r)
    {
        if (est(balise, "Origin"))
            ouvrir(Ctx::Origine, r);
        else if (est(balise, "Rotation"))
            ouvrir(Ctx::Rotation, r);
        else
            return false;
        return true;
    }

    void haut();
    void outils();
    void nouvelOutil();
    void outil();
    void nouvelleFraise();
    void fraise();
    void attributsFraise(Cutter& f, bool modele, bool plaquette = false);
    void modeleOuReference(bool modele);
    void completerFraise();
    bool communFraise();
    void apt();
    void tap();
    void sor();
    void finirSor();
    void modele();
    void fichierModele(bool composant);
    QString resoudre(const QString& v) const;
    void palpeur();
    void plaquette();
    void porteOutil();
    void nouveauComposant(const QString& nomPiece, const QString& parent, const QString& unite);
    void partiePorte();
    void blocPoints();
    void finirBloc(Holder& p);
    void pointProfil(bool arc);
    void ignorer(const char* const* mots, size_t n, const char* fin, Ctx apres, const char* message);
    void stocks();
    void log(const char* message, const QString& suite) { Message_Statut(QString::fromUtf8(message) + suite); }
};

void Lecteur::traiter(QString& l)
{
    ligne.swap(l);
    decompose = false;
    nombreLu = false;
    LECTURE_XML::Lire_Balise_Valeur(QStringView(ligne), balise, valeur);
    switch (ctx) {
    case Ctx::Haut: haut(); break;
    case Ctx::Information:
        if (est(balise, "/Information"))
            ctx = Ctx::Haut;
        break;
    case Ctx::CSystems:
        if (est(balise, "/CSystems"))
            ctx = Ctx::Haut;
        break;
    case Ctx::Outils: outils(); break;
    case Ctx::OptiPath:
        if (optipath.Ligne(balise, valeur))
            ctx = retourOptiPath;
        break;
    case Ctx::Outil: outil(); break;
    case Ctx::Fraise: fraise(); break;
    case Ctx::Apt: apt(); break;
    case Ctx::Tap: tap(); break;
    case Ctx::SOR: sor(); break;
    case Ctx::Modele: modele(); break;
    case Ctx::Palpeur: palpeur(); break;
    case Ctx::Plaquette: plaquette(); break;
    case Ctx::Additif: {
        static const char* const m[] = {"LaserWidth", "LaserFocalDistance", "BeadWidth", "BeadHeight_2",
                                        "StemRGB",    "ShowAdditiveLaser",  "XRGB",      "Alternate"};
        ignorer(m, std::size(m), "/AdditiveBead", Ctx::Fraise,
                "Mot clé inconnu lecture fichier xml Vericut pour AdditiveBead : ");
        break;
    }
    case Ctx::Balayage: {
        // A swept cutter keeps no geometry.
        static const char* const m[] = {"Pt", "/Pt",    "Arc", "/Arc", "Radius",    "Rotation", "/Rotation", "X",
                                        "Y",  "Z",      "NoSpin", "Alternate", "Origin", "/Origin",   "XRGB"};
        if (est(balise, "/Sweep"))
            ctx = Ctx::Fraise;
        else if (!parmi(nom(), m))
            log("Mot clé inconnu lecture fichier xml Vericut pour Sweep : ", balise);
        break;
    }
    case Ctx::CADTool: {
        static const char* const m[] = {"Sweep",    "/Sweep",         "Pt",             "/Pt",   "Arc",
                                        "/Arc",     "Radius",         "CADPoint",       "CADPlaneNormal",
                                        "CADPlaneOrigin", "Model",    "/Model",         "FileName",
                                        "Rotation", "/Rotation",      "X",              "Y",     "Z",
                                        "NoSpin",   "Alternate"};
        if (est(balise, "/CADTool"))
            ctx = Ctx::Fraise;
        else if (!est(balise, "CADProfile") && !est(balise, "/CADProfile") && !parmi(nom(), m))
            log("Mot clé inconnu lecture fichier xml Vericut pour CADTool : ", balise);
        break;
    }
    case Ctx::Efforts: {
        static const char* const m[] = {"TeTreatAsInsert", "TeMaterial", "TeForceToolType", "TeEdgeType",
                                        "TeForceEdgeMaterial"};
        if (est(balise, "TeHelixAngle"))
            c().HelixAngle = float(nombre());
        else if (est(balise, "TeRadialRakeAngle"))
            c().RadialRakeAngle = float(nombre());
        else if (est(balise, "/TeForceSettings"))
            ctx = retour;
        else if (!parmi(balise, m))
            log("Mot clé inconnu lecture fichier xml Vericut pour TeForceSettings : ", balise);
        break;
    }
    case Ctx::PorteOutil: porteOutil(); break;
    case Ctx::PorteSOR:
    case Ctx::PorteSweep:
    case Ctx::Cylindre:
    case Ctx::Cone:
    case Ctx::PorteReference:
    case Ctx::PorteModele:
    case Ctx::Bloc: partiePorte(); break;
    case Ctx::Origine:
    case Ctx::Rotation:
    case Ctx::PointJauge:
    case Ctx::Orientation:
    case Ctx::Pt:
    case Ctx::Arc:
    case Ctx::PointPilote: blocPoints(); break;
    case Ctx::Stocks:
    case Ctx::Stock:
    case Ctx::Optimisation:
    case Ctx::Reglages:
    case Ctx::Table: stocks(); break;
    }
}

void Lecteur::haut()
{
    if (est(balise, "Information")) {
        ctx = Ctx::Information;
    } else if (est(balise, "Tools")) {
        ctx = Ctx::Outils;
    } else if (est(balise, "OptiPath")) {
        ctx = Ctx::OptiPath;
        retourOptiPath = Ctx::Haut;
    } else if (est(balise, "CSystems")) {
        ctx = Ctx::CSystems;
    } else if (est(balise, "/CGTechToolLibrary")) {
        fini = true;
    } else if (!est(balise, "ReportName")) {
        log("Mot clé inconnu lecture fichier xml  VERICUT Niveau -1 :", ligne);
    }
}

void Lecteur::outils()
{
    if (est(balise, "OptiPath")) {
        // The records may stand between the tools: reading goes on with
        // the tools once they end.
        ctx = Ctx::OptiPath;
        retourOptiPath = Ctx::Outils;
    } else if (est(balise, "/Tools")) {
        ctx = Ctx::Haut;
    } else if (balise.contains(QLatin1String("Tool ID"))) {
        nouvelOutil();
    } else {
        log("Mot clé inconnu lecture fichier xml  Niveau 0 :", balise);
    }
}

void Lecteur::nouvelOutil()
{
    ++nbOutils;
    debutOutil = model::Noter_Comptes();
    dansOutil = true;
    Tool nouveau;
    const QString id = Commun_XML::Premiere_Valeur_Guillemets(balise);
    nouveau.IDN = Texte_XML(id);
    nouveau.Ident = AA_Module_Conversion::Nettoie_Nom(Commun_XML::Decode_Hex(id));
    nouveau.OrigineFolder = base;
    facteur = 1;
    nouveau.Unit = QStringLiteral("MM");
    const QString unite = Commun_XML::Valeur_Attribut(ligne, QStringLiteral("Units"));
    if (!unite.isEmpty()) {
        nouveau.Unit = Unite_Vericut(unite);
        facteur = nouveau.Unit == QLatin1String("IN") ? 25.4 : 1.0;
    }
    etat.Assemblage = lib.addTool(nouveau);
    etat.Outils.push_back({etat.Assemblage, 0, QString()});
    technologie = 0;
    dentsAttente = 0;
    helice = 0;
    coupe = 0;
    cible = 0;
    cadres.clear();
    etat.OrigineHolder = Point3D{};
    etat.PieceDeRevolution = false;
    etat.PilotesSurAxe = etat.PilotesHorsAxe = 0;
    etat.FinCoupante = 0;
    ctx = Ctx::Outil;
}

void Lecteur::outil()
{
    const QString& n = nom();
    if (est(n, "Type")) {
        static const struct {
            const char* mot;
            int technologie;
        } types[] = {{"Milling", 0}, {"Probing", 0}, {"HoleMaking", 1}, {"Tap", 1},
                     {"Turning", 2}, {"Polisher", 3}, {"Additive", 5}};
        for (const auto& ty : types) {
            if (valeur == QLatin1String(ty.mot)) {
                technologie = ty.technologie;
                return;
            }
        }
        // A kind of tool the library has no place for (grinding ...): the
        // tool goes with everything it brought, and its remaining lines are
        // logged at the level of the tools.
        model::Revenir_Aux_Comptes(debutOutil);
        etat.Outils.pop_back();
        etat.Assemblage = 0;
        dansOutil = false;
        ctx = Ctx::Outils;
    } else if (est(n, "Description")) {
        t().Ident = AA_Module_Conversion::Nettoie_Nom(valeur);
    } else if (est(n, "OptipathReference")) {
        // The key of its cutting conditions, kept apart from the remark.
        etat.Outils.back().Reference = texte();
    } else if (est(n, "Comments")) {
        QString& r = t().Remark;
        r = r.isEmpty() ? texte() : r + QStringLiteral(" / ") + texte();
    } else if (est(n, "Teeth")) {
        dentsAttente = entier(valeur, balise);
    } else if (est(n, "NumType")) {
        t().NumType = entier(valeur, balise);
    } else if (est(n, "SpinAxis") || est(n, "Additive_Settings") || est(n, "CutterCompensation")) {
    } else if (est(n, "GagePoint")) {
        ctx = Ctx::PointJauge;
        cible = 1;
    } else if (est(n, "Orientation")) {
        ouvrir(Ctx::Orientation, Ctx::Outil);
        cible = 1;
    } else if (est(n, "Holder")) {
        ctx = Ctx::PorteOutil;
    } else if (est(n, "Force_data")) {
        for (const NomValeur& a : attributsLus()) {
            if (a.Nom == QLatin1String("helix_angle"))
                helice = float(lire(a.Valeur, a.Nom));
            else if (a.Nom == QLatin1String("radial_rake"))
                coupe = float(lire(a.Valeur, a.Nom));
        }
    } else if (est(n, "DrivenPoint")) {
        indexPilote = entier(Commun_XML::Premiere_Valeur_Guillemets(balise), QStringLiteral("DrivenPoint"));
        ouvrir(Ctx::PointPilote, Ctx::Outil);
    } else if (est(n, "/Tool")) {
        if (const auto& pas = reconstruction().Fin_Outil)
            pas(etat);
        ctx = Ctx::Outils;
        cible = 0;
        dansOutil = false;
    } else if (est(n, "Cutter") || balise.contains(QLatin1String("Cutter"))) {
        nouvelleFraise();
        // The flute length and shank diameter some writers give on the
        // Cutter element itself.
        for (const NomValeur& a : attributsLus()) {
            if (a.Nom == QLatin1String("FluteLength"))
                c().CutEdgeLen = float(lire(a.Valeur, a.Nom) * facteur);
            else if (a.Nom == QLatin1String("ShankDiameter"))
                c().ShankDiam = float(lire(a.Valeur, a.Nom) * facteur);
        }
        ctx = Ctx::Fraise;
        cible = 2;
    } else {
        log("Mot clé inconnu lecture fichier pour assemblé xml VERICUT :", balise);
    }
}

void Lecteur::nouvelleFraise()
{
    Cutter f;
    f.Unit = t().Unit;
    f.AssemblyOnly = 1;
    f.OrigineFolder = base;
    f.EdgeNr = dentsAttente;
    dentsAttente = 0;
    if (helice != 0)
        f.HelixAngle = helice;
    if (coupe != 0)
        f.RadialRakeAngle = coupe;
    helice = 0;
    coupe = 0;
    if (technologie != 0)
        f.TypeTool = technologie;
    if (technologie == 2)
        typer(f, "ISOTURNING");
    else if (technologie == 5)
        typer(f, "LASERBEAM");
    t().CutterIndex = lib.addCutter(f);
}

// The lines every part of a cutter shares. True when the line was one.
bool Lecteur::communFraise()
{
    if (est(balise, "Color"))
        c().Color = couleur(c().Color);
    else if (est(balise, "SpindleDirection"))
        c().RotDir = est(valeur, "CCW") ? QStringLiteral("L") : QStringLiteral("R");
    else
        return false;
    return true;
}

void Lecteur::fraise()
{
    if (est(balise, "ToolID")) {
        t().Cutter_Ref = texte();
        return;
    }
    if (est(balise, "NoSpin") || est(balise, "CADTool") || est(balise, "Alternate") || est(balise, "XRGB"))
        return;
    if (communFraise())
        return;
    if (est(balise, "Origin")) {
        ouvrir(Ctx::Origine, Ctx::Fraise);
        return;
    }
    if (est(balise, "/Cutter")) {
        completerFraise();
        ctx = Ctx::Outil;
        return;
    }

    const QString& n = nom();
    if (est(n, "Model") || est(n, "Reference")) {
        modeleOuReference(est(n, "Model"));
        return;
    }
    Cutter& f = c();
    // An insert keeps its own name; its kind is the turning tool's type.
    attributsFraise(f, false, est(n, "Insert"));
    QString id;
    QString genre;
    for (const NomValeur& a : attributsLus()) {
        if (a.Nom == QLatin1String("ID"))
            id = a.Valeur;
        else if (a.Nom == QLatin1String("Type"))
            genre = a.Valeur;
    }
    if (est(n, "Apt")) {
        ctx = Ctx::Apt;
    } else if (est(n, "Reamer")) {
        typer(f, "REAMERCUTTER");
        ctx = Ctx::Apt;
    } else if (est(n, "CenterDrill")) {
        typer(f, "CENTERCUTTER");
        ctx = Ctx::Apt;
    } else if (est(n, "SOR")) {
        typer(f, "FREEFORMCUTTER");
        xMax = yMax = zMax = 0;
        xMin = yMin = zMin = 99999;
        sortieSor = 0;
        ctx = Ctx::SOR;
    } else if (est(n, "AdditiveBead")) {
        ctx = Ctx::Additif;
    } else if (est(n, "Tap")) {
        typer(f, "TAPCUTTER");
        colD = colL = 0;
        ctx = Ctx::Tap;
    } else if (est(n, "Insert")) {
        Insert p;
        p.ID = AA_Module_Conversion::Nettoie_Nom(id);
        if (technologie == 2 && !genre.isEmpty())
            p.Type = Type_Insert_Vericut(genre);
        f.NbInsert = f.Insert.append(p);
        ctx = Ctx::Plaquette;
        cible = 4;
    } else if (est(n, "/Reference")) {
        cible = 1;
    } else if (est(n, "Probe")) {
        if (!id.isEmpty())
            f.Ident = AA_Module_Conversion::Nettoie_Nom(id);
        typer(f, "TOUCHPROBE");
        ctx = Ctx::Palpeur;
    } else if (est(n, "CADTool")) {
        if (!id.isEmpty())
            f.Ident = AA_Module_Conversion::Nettoie_Nom(id);
        ctx = Ctx::CADTool;
    } else if (est(n, "Sweep")) {
        if (!id.isEmpty())
            f.Ident = AA_Module_Conversion::Nettoie_Nom(id);
        ctx = Ctx::Balayage;
    } else {
        log("Mot clé inconnu lecture fichier xml pour <Cutter> : ", t().Ident + QStringLiteral(" -> ") + n);
    }
}

// The attributes of a cutter part, applied to the cutter given. For a model
// the Type is the kind of its file, not a cutter type.
void Lecteur::attributsFraise(Cutter& f, bool modele, bool plaquette)
{
    for (const NomValeur& a : attributsLus()) {
        const QString& an = a.Nom;
        if (est(an, "ID")) {
            if (!plaquette)
                f.Ident = AA_Module_Conversion::Nettoie_Nom(a.Valeur);
        } else if (est(an, "Type")) {
            if (modele) {
                genreModele = a.Valeur;
            } else {
                f.Type = Type_Outil_Vericut(a.Valeur);
                f.NumType = AA_Module_Conversion::Code_Type_Outil(f.Type);
            }
        } else if (est(an, "ParentID")) {
            f.ParentID = a.Valeur;
        } else if (est(an, "PolishType")) {
            f.Usage = est(a.Valeur, "Polisher") ? 11 : 0;
        } else if (est(an, "Insert")) {
            if (!modele)
                f.EdgeType = est(a.Valeur, "no") ? 0 : 1;
        } else if (!est(an, "DRILLMILL") && !est(an, "Thickness")) {
            Message_Statut(QStringLiteral("Mot clé inconnu lecture fichier xml pour <Cutter> Definition :") + an);
        }
    }
}

// A Model or a Reference inside a Cutter: a cutter of its own, named after
// the element, unless the Cutter element's own cutter is still bare, in which
// case the element describes that one (a cutter made of a model alone must
// not leave the tool with an empty cutter and the model aside).
void Lecteur::modeleOuReference(bool estModele)
{
    Cutter& derniere = c();
    const bool nue = lib.Cutters.count() == t().CutterIndex && derniere.Diameter == 0 && derniere.Length == 0 &&
                     derniere.NbProfilFF == 0 && derniere.NbInsert == 0 && derniere.Solid.NbFacet == 0 &&
                     derniere.OriginalFile.isEmpty();
    if (!nue) {
        Cutter f;
        f.Unit = t().Unit;
        f.AssemblyOnly = 1;
        f.OrigineFolder = base;
        lib.addCutter(f);
    }
    genreModele.clear();
    attributsFraise(c(), true);
    if (estModele)
        ctx = Ctx::Modele;
}

void Lecteur::completerFraise()
{
    Cutter& f = lib.Cutters.valid(t().CutterIndex) ? lib.Cutters[t().CutterIndex] : c();
    if (f.SettingLen == 0)
        f.SettingLen = f.Length;
    if (f.CutEdgeLen == 0)
        f.CutEdgeLen = f.Length;
    if (f.UseableLen == 0)
        f.UseableLen = f.Length;
    if (f.TotalLen == 0)
        f.TotalLen = f.Length;
    if (f.PlungeAng == 0)
        f.PlungeAng = 90;
    if (f.ShankDiam == 0)
        f.ShankDiam = f.Diameter;
    t().NumType = f.NumType;
    if (settings().TransformationTypeVericut) {
        if (est(f.Type, "FREEFORMCUTTER"))
            Type_Depuis_Profil(f);
        else if (est(f.Type, "7PARAMETERCUTTER") || est(f.Type, "10PARAMETERCUTTER"))
            Type_Depuis_APT(f);
    }
}

void Lecteur::apt()
{
    static const char* const ignores[] = {"NoSpin", "Alternate", "XRGB", "MAXIMUMMATERIALREMOVAL"};
    Cutter& f = c();
    const QString& b = balise;
    if (est(b, "D"))
        f.Diameter = longueurL();
    else if (est(b, "R") || est(b, "R1"))
        f.CornerRad = longueurL();
    else if (est(b, "E") || est(b, "E1"))
        f.APT_E = longueurL();
    else if (est(b, "F") || est(b, "F1"))
        f.APT_F = longueurL();
    else if (est(b, "A")) {
        if (nombre() != 0)
            f.PointAng = float((90 - nombre()) * 2);
    } else if (est(b, "B"))
        f.APT_B = float(2 * nombre());
    else if (est(b, "H"))
        f.Length = longueurL();
    else if (est(b, "R2"))
        f.APT_R2 = longueurL();
    else if (est(b, "E2"))
        f.APT_E2 = longueurL();
    else if (est(b, "F2"))
        f.APT_F2 = longueurL();
    else if (est(b, "StickoutLength")) {
        // A stick-out shorter than the cutter's height (a stack standing
        // over the flutes): the cutter stands out by it, and is as long as
        // its height, where its shank stands.
        if (nombre() != 0) {
            const float sortie = longueurL();
            if (sortie < f.Length) {
                if (f.TotalLen == 0)
                    f.TotalLen = f.Length;
                etat.FinCoupante = f.Length;
            }
            f.Length = sortie;
        }
    } else if (est(b, "FluteLength"))
        f.CutEdgeLen = longueurL();
    else if (est(b, "ShankDiameter"))
        f.ShankDiam = longueurL();
    else if (est(b, "ChamferAngle"))
        f.ChamferAng = float(nombre());
    else if (est(b, "ChamferLength"))
        f.ChamferLen = longueurL();
    else if (est(b, "PilotAngle")) {
        f.Pilote = 1;
        f.PointAng = float(nombre());
    } else if (est(b, "PilotLength")) {
        f.Pilote = 1;
        f.PointLen = longueurL();
    } else if (communFraise() || blocPoint(Ctx::Apt) || parmi(b, ignores)) {
    } else if (est(b, "/Apt") || est(b, "/Reamer") || est(b, "/CenterDrill"))
        ctx = Ctx::Fraise;
    else
        log("Mot clé inconnu lecture fichier xml Vericut pour APT/Reamer/CenterDrill CUTTER : ", b);
}

void Lecteur::tap()
{
    static const char* const ignores[] = {"MinorDiameter", "LeadTolerance", "Style", "XRGB", "NoSpin", "Alternate"};
    Cutter& f = c();
    const QString& b = balise;
    if (est(b, "MajorDiameter"))
        f.Diameter = longueurL();
    else if (est(b, "ThreadPerUnit"))
        f.Pitch = longueurL();
    else if (est(b, "ThreadLength"))
        f.CutEdgeLen = longueurL();
    else if (est(b, "OverallLength"))
        f.TotalLen = longueurL();
    else if (est(b, "NeckDiameter"))
        colD = longueurL();
    else if (est(b, "NeckLength")) {
        colL = longueurL();
        f.Length = 1.1f * colL;
    } else if (est(b, "ShankDiameter"))
        f.ShankDiam = longueurL();
    else if (est(b, "TipDiameter")) {
        f.PointDiam = longueurL();
        f.ChamferLen = f.Diameter / 3;
    } else if (est(b, "Direction"))
        f.RotDir = est(valeur, "Right") ? QStringLiteral("R") : QStringLiteral("L");
    else if (est(b, "Forms"))
        f.ThreadType = texte();
    else if (est(b, "SpindleDirection")) {
        // A tap's own Direction wins over the spindle's.
        const bool filetage = f.NumType == 9 || f.NumType == 4;
        if (!(filetage && (est(f.RotDir, "L") || est(f.RotDir, "R"))))
            communFraise();
    } else if (est(b, "TeethCount"))
        f.EdgeNr = entier(valeur, balise);
    else if (est(b, "StickoutLength")) {
        if (nombre() != 0)
            f.Length = longueurL();
    } else if (est(b, "Color"))
        communFraise();
    else if (blocPoint(Ctx::Tap) || parmi(b, ignores)) {
    } else if (est(b, "StockMaterialRecords"))
        ouvrir(Ctx::Stocks, Ctx::Tap);
    else if (est(b, "/Tap")) {
        if (f.ShankDiam > colD && colL > f.CutEdgeLen) {
            const float hc = colL - f.CutEdgeLen;
            const float ht = f.TotalLen - f.CutEdgeLen;
            f.Profil.clear();
            for (const ProfilPoint& p : {ProfilPoint{0, 0, QStringLiteral("C"), {}, {}},
                                         ProfilPoint{colD / 2, 0, QStringLiteral("C"), {}, {}},
                                         ProfilPoint{colD / 2, hc, QStringLiteral("C"), {}, {}},
                                         ProfilPoint{f.ShankDiam / 2, hc, QStringLiteral("C"), {}, {}},
                                         ProfilPoint{f.ShankDiam / 2, ht, QStringLiteral("C"), {}, {}},
                                         ProfilPoint{0, ht, QStringLiteral("C"), {}, {}}})
                f.Profil.append(p);
            f.NbProfil = f.Profil.count();
        }
        ctx = Ctx::Fraise;
    } else
        log("Mot clé inconnu lecture fichier xml Vericut pour Tap CUTTER : ", b);
}

void Lecteur::sor()
{
    const QString& b = balise;
    if (est(b, "Pt") || est(b, "Arc")) {
        ouvrir(est(b, "Pt") ? Ctx::Pt : Ctx::Arc, Ctx::SOR);
        cible = 2;
    } else if (est(b, "FluteLength"))
        c().CutEdgeLen = longueurL();
    else if (est(b, "StickoutLength")) {
        if (nombre() != 0)
            sortieSor = longueurL();
    } else if (est(b, "TeethCount"))
        c().EdgeNr = entier(valeur, balise);
    else if (communFraise() || blocPoint(Ctx::SOR) || est(b, "XRGB") || est(b, "NoSpin") || est(b, "Alternate")) {
    } else if (est(b, "TeForceSettings"))
        ouvrir(Ctx::Efforts, Ctx::SOR);
    else if (est(b, "StockMaterialRecords"))
        ouvrir(Ctx::Stocks, Ctx::SOR);
    else if (est(b, "/SOR")) {
        finirSor();
        ctx = Ctx::Fraise;
    } else
        log("Mot clé inconnu lecture fichier xml Vericut pour SOR CUTTER : ", b);
}


// The cutting profile as read: its tip (its lowest point) is put at height
// 0, and the cutter's lengths and diameter follow the profile. A profile
// drawn from the top down starts above its tip: it is not raised further.
// The tip may lie on an arc (a round insert's lowest point, below the
// points the file writes): the profile reaches as low as its arcs do, and
// is as long.
void Lecteur::finirSor()
{
    Cutter& f = c();
    VBArray<ProfilPoint>& p = f.ProfilFF;
    const bool points = p.count() > 0;
    if (points) {
        float plusBas = p[1].Y;
        for (const ProfilPoint& q : p)
            if (q.Kind != QLatin1String("M") && q.Kind != QLatin1String("NM"))
                plusBas = std::min(plusBas, q.Y);
        constexpr double quart = 3.14159265358979323846 / 2;
        const double arcs = -Etendue_Profil(p, p.count(), -quart);
        // Only an arc reaching a hundredth or more below the points moves
        // the tip (the files round their numbers).
        const float pointe = std::isfinite(arcs) && arcs < plusBas - 0.01 ? float(arcs) : plusBas;
        if (p[1].Y == 0 && pointe == 0) {
            f.Length = p.last().Y;
        } else {
            f.Length = float(std::abs(zMax - zMin));
            if (pointe < plusBas)
                f.Length = std::max(f.Length, float(zMax - pointe));
            for (ProfilPoint& q : p)
                q.Y -= pointe;
        }
    }
    f.UseableLen = f.Length;
    if (points) {
        if (f.CutEdgeLen == 0) {
            f.CutEdgeLen = float(std::abs(zMax - zMin));
            f.UseableLen = f.CutEdgeLen;
        }
        f.Diameter = float(2 * Rayon_Atteint(p));
    }
    // A stick-out shorter than the profile (a stack standing over the
    // flutes): the cutter stands out by it, and is as long as its profile.
    if (sortieSor > 0) {
        if (f.TotalLen == 0)
            f.TotalLen = f.Length;
        if (sortieSor < f.Length)
            etat.FinCoupante = f.Length;
        f.Length = sortieSor;
        sortieSor = 0;
    }
}

void Lecteur::modele()
{
    const QString& b = balise;
    if (est(b, "FileName"))
        fichierModele(false);
    else if (communFraise() || blocPoint(Ctx::Modele) || est(b, "XRGB") || est(b, "NoSpin") || est(b, "Alternate")) {
    } else if (est(b, "/Model"))
        ctx = Ctx::Fraise;
    else
        log("Mot clé inconnu lecture fichier xml Vericut pour MODEL CUTTER : ", b);
}

// The model file a FileName names: as written when it is an absolute path of
// an existing file, else beside the library (a Windows path keeps only its
// name, a relative one its folders); "\" and "/" both separate, and names
// are matched whatever their case. "" when no file is found.
QString Lecteur::resoudre(const QString& v) const
{
    if (v.isEmpty())
        return {};
    QString posix = v;
    posix.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const bool lecteur = v.size() >= 2 && v[1] == QLatin1Char(':') && v[0].isLetter();
    const bool absolu = lecteur || posix.startsWith(QLatin1Char('/'));
    auto fichier = [](const QString& c) {
        const QString trouve = places::findCaseInsensitive(c);
        return !trouve.isEmpty() && QFileInfo(trouve).isFile() ? trouve : QString();
    };
    if (absolu && !lecteur) {
        const QString tel = fichier(posix);
        if (!tel.isEmpty())
            return tel;
    }
    const QString relatif = absolu ? posix.mid(posix.lastIndexOf(QLatin1Char('/')) + 1) : posix;
    return relatif.isEmpty() ? QString() : fichier(dossier + relatif);
}

void Lecteur::fichierModele(bool composant)
{
    const QString chemin = resoudre(texte());
    if (chemin.isEmpty())
        return;
    Solid* maillage = nullptr;
    float* longueurPiece = nullptr;
    QString* remarque = nullptr;
    if (composant) {
        Holder& p = h();
        p.Type = QStringLiteral("3DCOMP");
        p.NumTyp = 4;
        p.OriginalFile = chemin;
        maillage = &p.Solid;
        longueurPiece = &p.Length;
        remarque = &p.Remark;
    } else {
        Cutter& f = c();
        typer(f, "3DCUTTER");
        f.OriginalFile = chemin;
        maillage = &f.Solid;
        longueurPiece = &f.Length;
        remarque = &f.Remark;
    }
    if (est(genreModele, "STL")) {
        *remarque = Import_STL::LireFichierSTL(chemin, *maillage);
    } else if (est(genreModele, "Poly")) {
        const int genre = Type_Fichier_PLY(chemin);
        if (genre == 1)
            *longueurPiece = std::abs(LireFichierPLYBin(chemin, *maillage));
        else if (genre == 2)
            *longueurPiece = float(std::abs(vb::Val(LireFichierPLY(chemin, *maillage))));
        else
            Message_Statut(QStringLiteral("Format PLY inconnue : ") + chemin);
    } else if (est(genreModele, "SOR")) {
        if (composant) {
            Holder& p = h();
            LireFichierSOR(chemin, p.Profil);
            p.NbProfil = p.Profil.count();
        } else {
            Cutter& f = c();
            LireFichierSOR(chemin, f.ProfilFF);
            f.NbProfilFF = f.ProfilFF.count();
            typer(f, "FREEFORMCUTTER");
        }
    } else {
        Message_Statut(QStringLiteral("Type de Model Vericut non traité : ") + genreModele);
    }
}

void Lecteur::palpeur()
{
    static const char* const ignores[] = {"Height", "StickoutLength", "StemRGB", "XRGB", "Alternate"};
    Cutter& f = c();
    const QString& b = balise;
    if (est(b, "SphereDiameter"))
        f.Diameter = longueurL();
    else if (est(b, "StemDiameter"))
        f.ShankDiam = longueurL();
    else if (est(b, "Length"))
        f.Length = longueurL();
    else if (est(b, "MaxRPM"))
        f.MaxSpindleSpeed = float(nombre());
    else if (est(b, "Origin"))
        ouvrir(Ctx::Origine, Ctx::Palpeur);
    else if (est(b, "/Probe"))
        ctx = Ctx::Fraise;
    else if (!parmi(b, ignores))
        log("Mot clé inconnu lecture fichier xml Vericut pour Probe : ", b);
}

void Lecteur::plaquette()
{
    static const char* const ignores[] = {"P2", "P4", "P5", "P6", "P7", "Alternate", "XRGB"};
    Insert& p = plaquetteCourante();
    const QString& b = balise;
    if (est(b, "P1"))
        p.ICDiameter = longueurL();
    else if (est(b, "P3"))
        p.CornerRadius = longueurL();
    else if (est(b, "Thickness"))
        p.Thickness = longueurL();
    else if (est(b, "Color"))
        p.Color = couleur(p.Color);
    else if (blocPoint(Ctx::Plaquette) || parmi(b, ignores)) {
    } else if (est(b, "/Insert"))
        ctx = Ctx::Fraise;
    else
        log("Mot clé inconnu lecture fichier xml Vericut pour Insert : ", b);
}

void Lecteur::porteOutil()
{
    const QString& n = nom();
    QString id;
    QString genre;
    QString parent;
    QString unite;
    for (const NomValeur& a : attributsLus()) {
        const QString& an = a.Nom;
        if (est(an, "ID")) {
            id = a.Valeur;
        } else if (est(an, "Type")) {
            genre = a.Valeur;
        } else if (est(an, "ParentID")) {
            parent = a.Valeur;
        } else if (est(an, "Units")) {
            // The following values are in this unit; the unit itself is
            // that of the part the element creates.
            const bool pouce = est(a.Valeur, "Inch");
            facteur = pouce ? 25.4 : 1.0;
            unite = pouce ? QStringLiteral("IN") : QStringLiteral("MM");
        } else if (!est(an, "Thickness") && !est(an, "Insert") && !est(an, "DRILLMILL")) {
            Message_Statut(QStringLiteral("Mot clé inconnu lecture fichier xml pour <Holder> ") + an);
        }
    }
    static const char* const parties[] = {"SOR", "Reference", "Cylinder", "Cone", "Sweep", "Model", "Block"};
    if (parmi(n, parties)) {
        nouveauComposant(id, parent, unite);
        if (est(n, "SOR") || est(n, "Cylinder") || est(n, "Cone"))
            etat.PieceDeRevolution = true;
        if (est(n, "Model"))
            genreModele = genre;
        else if (est(n, "Block"))
            largeur = longueur = hauteurBloc = 0;
        else if (est(n, "Cylinder") || est(n, "Cone"))
            etat.Rayon = etat.RayonBas = etat.RayonHaut = etat.Hauteur = 0;
        static const struct {
            const char* nom;
            Ctx ctx;
        } suites[] = {{"SOR", Ctx::PorteSOR},         {"Reference", Ctx::PorteReference}, {"Cylinder", Ctx::Cylindre},
                      {"Cone", Ctx::Cone},            {"Sweep", Ctx::PorteSweep},         {"Model", Ctx::PorteModele},
                      {"Block", Ctx::Bloc}};
        for (const auto& s : suites)
            if (estMot(n, s.nom))
                ctx = s.ctx;
        Holder& p = h();
        p.Type = Type_Holder_Vericut(genre);
        p.NumTyp = AA_Module_Conversion::Code_Type_Composant(p.Type);
        if (est(n, "Model") || est(n, "Block")) {
            p.Type = QStringLiteral("3DCOMP");
            p.NumTyp = 4;
        }
        cible = 3;
        retour = Ctx::PorteOutil;
    } else if (est(n, "Origin") || est(n, "Rotation") || est(n, "Orientation")) {
        ouvrir(est(n, "Origin") ? Ctx::Origine : est(n, "Rotation") ? Ctx::Rotation : Ctx::Orientation,
               Ctx::PorteOutil);
        // The Origin of a Holder within the Holder places that one's parts.
        cible = cadres.empty() || est(n, "Orientation") ? 1 : 6;
    } else if (est(n, "Holder")) {
        cadres.push_back({lib.Holders.count() + 1, Point3D{}});
    } else if (est(n, "/Holder") && !cadres.empty()) {
        // Its parts stand where its Origin puts them, their own Origins
        // counted from it, however deep it lies: each enclosing Holder adds
        // its own when it ends, the tool's Holder last (at its end).
        const Cadre cadre = cadres.back();
        cadres.pop_back();
        for (int i = cadre.premier; i <= lib.Holders.count(); ++i) {
            Point3D& o = lib.Holders[i].Origin;
            o = Point3D{o.X + cadre.origine.X, o.Y + cadre.origine.Y, o.Z + cadre.origine.Z};
        }
    } else if (est(n, "/Holder")) {
        if (const auto& pas = reconstruction().Fin_Holder)
            pas(etat);
        ctx = Ctx::Outil;
    } else {
        log("Mot clé inconnu lecture fichier xml vericut pour porte outil : ", n);
    }
}

void Lecteur::nouveauComposant(const QString& nomPiece, const QString& parent, const QString& unite)
{
    Holder p;
    p.Ident = AA_Module_Conversion::Nettoie_Nom(nomPiece);
    p.Unit = unite.isEmpty() ? t().Unit : unite;
    p.ParentID = parent;
    p.AssemblyOnly = 1;
    p.OrigineFolder = base;
    const int i = lib.addHolder(p);
    Tool& a = t();
    a.HolderList.append(i);
    a.HolderNames.append(QString());
    a.NbHolder = a.HolderList.count();
}

// The lines of a holder part: its values, its blocks, its end.
void Lecteur::partiePorte()
{
    const QString& b = balise;
    Holder& p = h();
    static const char* const ignoresSor[] = {"Type", "XRGB", "SpindleDirection", "NoSpin", "Alternate"};
    switch (ctx) {
    case Ctx::PorteSOR:
    case Ctx::PorteSweep: {
        const bool sweep = ctx == Ctx::PorteSweep;
        if (est(b, "Pt") || est(b, "Arc"))
            ouvrir(est(b, "Pt") ? Ctx::Pt : Ctx::Arc, ctx);
        else if (blocPoint(ctx) || parmi(b, ignoresSor)) {
        } else if (est(b, "Color"))
            p.Color = couleur(p.Color);
        else if (estMot(b, sweep ? "/Sweep" : "/SOR")) {
            const auto& pas = sweep ? reconstruction().Fin_Sweep_Holder : reconstruction().Fin_SOR_Holder;
            if (pas)
                pas(etat);
            ctx = Ctx::PorteOutil;
        } else
            log(sweep ? "Mot clé inconnu lecture fichier xml pour Sweep Vericut :"
                      : "Mot clé inconnu lecture fichier xml pour Holder Contour Vericut :",
                b);
        break;
    }
    case Ctx::Cylindre:
    case Ctx::Cone: {
        const bool cone = ctx == Ctx::Cone;
        if (!cone && est(b, "Radius"))
            etat.Rayon = longueurL();
        else if (cone && est(b, "TopRadius"))
            etat.RayonHaut = longueurL();
        else if (cone && (est(b, "ButtomRadius") || est(b, "BottomRadius")))
            etat.RayonBas = longueurL();
        else if (est(b, "Height"))
            etat.Hauteur = longueurL();
        else if (blocPoint(ctx) || parmi(b, ignoresSor)) {
        } else if (est(b, "Color"))
            p.Color = couleur(p.Color);
        else if (estMot(b, cone ? "/Cone" : "/Cylinder")) {
            if (const auto& pas = reconstruction().Fin_Cylindre_Cone)
                pas(etat, cone);
            ctx = Ctx::PorteOutil;
        } else
            log(cone ? "Mot clé inconnu lecture fichier xml pour Cone Holder Vericut :"
                     : "Mot clé inconnu lecture fichier xml pour Cylinder Holder Vericut :",
                b);
        break;
    }
    case Ctx::PorteReference:
        if (est(b, "ToolID")) {
            Tool& a = t();
            a.HolderNames[a.HolderNames.count()] = texte();
            p.IDN = texte();
        } else if (blocPoint(ctx) || parmi(b, ignoresSor)) {
        } else if (est(b, "Color"))
            p.Color = couleur(p.Color);
        else if (est(b, "/Reference"))
            ctx = Ctx::PorteOutil;
        else
            log("Mot clé inconnu lecture fichier xml pour Reference Holder Vericut :", b);
        break;
    case Ctx::PorteModele:
        if (est(b, "FileName"))
            fichierModele(true);
        else if (blocPoint(ctx) || est(b, "NoSpin") || est(b, "Alternate") || est(b, "Normal") || est(b, "XRGB")) {
        } else if (est(b, "/Model"))
            ctx = Ctx::PorteOutil;
        else
            log("Mot clé inconnu lecture fichier xml Vericut pour Model : ", b);
        break;
    case Ctx::Bloc:
        // A block's sizes are in the unit in force, as every other length:
        // its length along X, its width along Y, its height along the
        // spindle axis, from its origin corner.
        if (est(b, "Width"))
            largeur = longueurL();
        else if (est(b, "Length"))
            longueur = longueurL();
        else if (est(b, "Height"))
            hauteurBloc = longueurL();
        else if (blocPoint(ctx) || est(b, "Alternate") || est(b, "XRGB") || est(b, "NoSpin")) {
        } else if (est(b, "/Block")) {
            p.Type = QStringLiteral("3DCOMP");
            p.NumTyp = 4;
            Import_STL::Maillage_Bloc(longueur, largeur, hauteurBloc, p.Solid);
            finirBloc(p);
            ctx = Ctx::PorteOutil;
        } else
            log("Mot clé inconnu lecture fichier xml Vericut Block : ", b);
        break;
    default: break;
    }
}

// A holder turns with the spindle: what a block sweeps is the cylinder
// reaching its corner furthest from the axis, over its height. That is the
// component's outline and its height its length, so that the stack stands
// on it and every file that takes outlines carries it.
void Lecteur::finirBloc(Holder& p)
{
    if (!(hauteurBloc > 0) || !(longueur > 0) || !(largeur > 0))
        return;
    double rayon = 0;
    for (const double x : {p.Origin.X, p.Origin.X + longueur})
        for (const double y : {p.Origin.Y, p.Origin.Y + largeur})
            rayon = std::max(rayon, std::hypot(x, y));
    const float r = float(rayon);
    p.Profil = VBArray<ProfilPoint>();
    for (const auto& [x, y] : {std::pair{0.f, 0.f}, std::pair{r, 0.f}, std::pair{r, hauteurBloc}, std::pair{0.f, hauteurBloc}})
        p.Profil.append(ProfilPoint{x, y, QStringLiteral("C"), {}, {}});
    p.NbProfil = p.Profil.count();
    p.Length = hauteurBloc;
}

// Origin, Rotation, GagePoint, Orientation, Pt, Arc and DrivenPoint blocks.
void Lecteur::blocPoints()
{
    const QString& b = balise;
    const bool profil = ctx == Ctx::Pt || ctx == Ctx::Arc;
    // Each coordinate read whole and, in millimetres, a Single: one left out
    // leaves its whole point out (never a point at a made-up 0).
    auto coordonnee = [&](double& v, double& mini, double& maxi) {
        if (!mesure(v)) {
            pointRefuse = true;
            return;
        }
        if (profil) {
            maxi = std::max(maxi, v);
            mini = std::min(mini, v);
        }
    };
    if (est(b, "X")) {
        coordonnee(point.X, xMin, xMax);
        return;
    }
    if (est(b, "Y")) {
        coordonnee(point.Y, yMin, yMax);
        return;
    }
    if (est(b, "Z")) {
        coordonnee(point.Z, zMin, zMax);
        return;
    }
    if ((ctx == Ctx::Arc || ctx == Ctx::PointPilote) && est(b, "Radius")) {
        mesure(arcRayon);
        return;
    }
    if ((ctx == Ctx::Arc || ctx == Ctx::PointPilote) && est(b, "Direction")) {
        arcDirection = valeur;
        return;
    }
    if (ctx == Ctx::PointPilote && est(b, "Type"))
        return;

    const char* finBloc = "";
    const char* inconnu = "";
    switch (ctx) {
    case Ctx::Origine:
        finBloc = "/Origin";
        inconnu = "Mot clé inconnu lecture fichier xml Vericut pour Insert Origin : ";
        break;
    case Ctx::Rotation:
        finBloc = "/Rotation";
        inconnu = "Mot clé inconnu lecture fichier xml Vericut pour Rotation : ";
        break;
    case Ctx::PointJauge:
        finBloc = "/GagePoint";
        inconnu = "Mot clé inconnu lecture fichier xml Vericut pour GagePoint: ";
        break;
    case Ctx::Orientation:
        finBloc = "/Orientation";
        inconnu = "Mot clé inconnu lecture fichier xml Vericut pour Orientation : ";
        break;
    case Ctx::PointPilote:
        finBloc = "/DrivenPoint";
        inconnu = "Mot clé inconnu lecture fichier xml Vericut pour DrivenPoint Holder : ";
        break;
    case Ctx::Pt:
        finBloc = "/Pt";
        inconnu = "Mot clé inconnu lecture fichier xml Vericut pour Pt : ";
        break;
    default:
        finBloc = "/Arc";
        inconnu = "Mot clé inconnu lecture fichier xml Vericut pour Arc : ";
        break;
    }
    if (!estMot(b, finBloc)) {
        log(inconnu, b);
        return;
    }

    Ctx suivant = retour;
    // A point with a coordinate left out changes nothing; an arc left out
    // leaves a straight segment to the next point.
    const bool refuse = pointRefuse;
    pointRefuse = false;
    switch (refuse ? Ctx::Haut : ctx) {
    case Ctx::Origine:
    case Ctx::Rotation: {
        const bool origine = ctx == Ctx::Origine;
        if (cible == 1) {
            (origine ? t().CutterOrigin : t().Rotation) = point;
            // The tool's Holder's own Origin: every part of it counts its
            // Origin from there.
            if (origine && retour == Ctx::PorteOutil)
                etat.OrigineHolder = point;
        } else if (cible == 2) {
            (origine ? c().PtDec : c().Rotation) = point;
        } else if (cible == 3) {
            (origine ? h().Origin : h().Rotation) = point;
        } else if (cible == 4) {
            Insert& p = plaquetteCourante();
            (origine ? p.Origin : p.Rotation) = point;
        } else if (cible == 6) {
            // A Holder within the Holder: its Origin places its parts; the
            // library keeps no turn of a part.
            if (origine && !cadres.empty())
                cadres.back().origine = point;
        } else {
            Message_Statut((origine ? QStringLiteral("Erreur sur Type_de_Composant inconnues pour Origin Vericut")
                                    : QStringLiteral("Erreur sur Type_de_Composant inconnues pour Rotation Vericut")) +
                           QString::number(cible));
        }
        break;
    }
    case Ctx::PointJauge:
        t().GagePoint = point;
        t().Length = float(point.Z);
        suivant = Ctx::Outil;
        break;
    case Ctx::Orientation:
        if (cible < 1 || cible > 5)
            Message_Statut(QStringLiteral("Erreur sur Type_de_Composant inconnues pour Origin Vericut") +
                           QString::number(cible));
        break;
    case Ctx::PointPilote:
        if (indexPilote >= 0 && indexPilote <= 8 && lib.Cutters.valid(t().CutterIndex))
            lib.Cutters[t().CutterIndex].CutRef[size_t(indexPilote)] = float(point.Z);
        indexPilote = 0;
        ++(std::abs(point.X) < 1e-6 && std::abs(point.Y) < 1e-6 ? etat.PilotesSurAxe : etat.PilotesHorsAxe);
        break;
    case Ctx::Pt:
    case Ctx::Arc:
        if (cible == 1)
            suivant = Ctx::Outil;
        else
            pointProfil(ctx == Ctx::Arc);
        break;
    default: break;
    }
    if (refuse && ctx == Ctx::PointJauge)
        suivant = Ctx::Outil;
    if (refuse && (ctx == Ctx::Pt || ctx == Ctx::Arc) && cible == 1)
        suivant = Ctx::Outil;
    if (refuse && ctx == Ctx::PointPilote)
        indexPilote = 0;
    if (refuse && ctx == Ctx::Arc) {
        arcRayon = 0;
        arcDirection.clear();
    }
    point = Point3D{};
    ctx = suivant;
}

// A profile point at the end of a Pt or an Arc block. An arc of 180 degrees
// or more is cut in two at its middle, so that every arc of the profile is
// less than a half circle.
void Lecteur::pointProfil(bool arc)
{
    if (cible != 2 && cible != 3)
        return;
    VBArray<ProfilPoint>& prof = cible == 2 ? c().ProfilFF : h().Profil;
    const float x = float(point.X);
    const float y = float(point.Z);
    // "CW" is clockwise; any other direction, or none, counter-clockwise.
    const bool horaire = arcDirection.compare(QLatin1String("CW"), Qt::CaseInsensitive) == 0;
    const QString sens = horaire ? QStringLiteral("CW") : QString();
    if (arc) {
        prof.append(ProfilPoint{x, y, QStringLiteral("M"), {}, sens});
        arcAttente = true;
    } else {
        prof.append(ProfilPoint{x, y, QStringLiteral("C"), {}, {}});
        if (cible == 2)
            c().CutEdgeLen = y;
        else if (prof.count() == 1 && y < 0)
            // A part whose outline starts below its origin hangs that far
            // under it. One that starts above (a chuck's outline that
            // begins at the bottom of its bore) says nothing of its length:
            // a length is never negative.
            h().Length = -y;
        if (arcAttente) {
            // The files give a Direction only where an arc goes the long way
            // round (a round insert's three quarters): without one, the arc
            // joins its neighbours the short way, clockwise or not.
            QString sensArc = arcDirection;
            const int n = prof.count();
            if (sensArc.trimmed().isEmpty() && n >= 3 && Arc_Court_Horaire(prof[n - 2], prof[n - 1], prof[n])) {
                sensArc = QStringLiteral("CW");
                prof[n - 1].ArcDir = sensArc;
            }
            Couper_Arc(prof, sensArc, arcRayon);
        }
        arcAttente = false;
        arcRayon = 0;
        arcDirection.clear();
    }
    if (cible == 2)
        c().NbProfilFF = prof.count();
    else
        h().NbProfil = prof.count();
}

void Lecteur::stocks()
{
    const QString& n = nom();
    switch (ctx) {
    case Ctx::Stocks:
        if (est(n, "StockMaterialRecord"))
            ctx = Ctx::Stock;
        else if (est(n, "/StockMaterialRecords"))
            ctx = retour;
        else
            log("Mot clé inconnu lecture fichier xml Vericut pour StockMaterialRecords : ", n);
        break;
    case Ctx::Stock:
        if (est(n, "Optimization"))
            ctx = Ctx::Optimisation;
        else if (est(n, "/StockMaterialRecord"))
            ctx = Ctx::Stocks;
        else if (!est(n, "StockMaterialCuttingLimits") && !est(n, "OptiCalculatorData"))
            log("Mot clé inconnu lecture fichier xml Vericut pour StockMaterialRecord : ", n);
        break;
    case Ctx::Optimisation: {
        static const char* const ignores[] = {
            "OptiForceMatFile",     "OptiCutsType",         "OptiCutsStrategy",       "OptiResolution",
            "OptiMinFeedrateChange", "OptiMinCutFeedrate",  "OptiMaxCutFeedrate",     "OptiAirCutFeedrate",
            "OptiCleanupFeedrate",  "OptiAdvancedSettings", "OptiEntryAdjustment",    "OptiExitAdjustment",
            "OptiPlungeAdjustment", "OptiRetractAdjustment", "OptiChannelCutAdjustment", "OptiHardMaterialAdjustment"};
        if (est(n, "OptimizationSettings") || est(n, "OptiRampFeedAdjustment"))
            ctx = Ctx::Reglages;
        else if (est(n, "/Optimization"))
            ctx = Ctx::Stock;
        else if (!parmi(n, ignores))
            log("Mot clé inconnu lecture fichier xml Vericut pour Optimization : ", n);
        break;
    }
    case Ctx::Reglages:
        if (est(n, "DepthFeedrateTable") || est(n, "WidthFeedrateTable") || est(n, "AngleFeedrateTable")) {
            table = n;
            ctx = Ctx::Table;
        } else if (est(n, "/OptimizationSettings") || est(n, "/OptiRampFeedAdjustment")) {
            ctx = Ctx::Optimisation;
        } else {
            log("Mot clé inconnu lecture fichier xml Vericut pour OptimizationSettings : ", n);
        }
        break;
    default:
        if (est(n, "/DepthFeedrateTable") || est(n, "/WidthFeedrateTable") || est(n, "/AngleFeedrateTable"))
            ctx = Ctx::Reglages;
        else if (!est(n, "DepthFeedratePair") && !est(n, "WidthFeedratePair") && !est(n, "AngleFeedratePair"))
            log(est(table, "DepthFeedrateTable")   ? "Mot clé inconnu lecture fichier xml Vericut pour DepthFeedrateTable : "
                : est(table, "WidthFeedrateTable") ? "Mot clé inconnu lecture fichier xml Vericut pour WidthFeedrateTable : "
                                                   : "Mot clé inconnu lecture fichier xml Vericut pour AngleFeedratePair : ",
                n);
        break;
    }
}

void Lecteur::ignorer(const char* const* mots, size_t n, const char* fin, Ctx apres, const char* message)
{
    if (estMot(balise, fin)) {
        ctx = apres;
        return;
    }
    for (size_t i = 0; i < n; ++i)
        if (estMot(balise, mots[i]))
            return;
    log(message, balise);
}

} // namespace

namespace {
// The lines of the XML library being read are UTF-8 (the text library's are
// Windows-1252).
bool lignesUtf8 = false;
} // namespace

bool Ligne_Suivante(textlines::LineReader& lignes, QString& ligne)
{
    QByteArrayView brute;
    if (!lignes.next(brute))
        return false;
    if (lignesUtf8)
        AA_Module_Conversion::Nettoie_Ligne_Octets_UTF8(brute, ligne);
    else
        AA_Module_Conversion::Nettoie_Ligne_Cp1252(brute, ligne);
    return true;
}

int Lecture_Vericut_XML(const QString& chemin)
{
    QByteArray octets;
    if (chemin.isEmpty() || !QFileInfo(chemin).isFile() || !textlines::readFile(chemin, octets))
        return 1;
    // VERICUT writes UTF-8 (the XML default) and declares no encoding; a
    // file that declares one is read in it. Bytes that are not UTF-8 come
    // from an 8-bit writer (older exports of this program): Windows-1252.
    // A file of ASCII alone reads the same either way, by the cheaper path.
    octets = Commun_XML::Octets_En_UTF8(octets);
    struct Codage {
        explicit Codage(bool utf8) { lignesUtf8 = utf8; }
        ~Codage() { lignesUtf8 = false; }
    } codage(!Commun_XML::Est_ASCII(octets) && Commun_XML::Est_UTF8(octets));

    textlines::LineReader lignes = LECTURE_XML::Lecteur_Une_Balise_Par_Ligne(octets);
    QString ligne;
    Ligne_Suivante(lignes, ligne);
    QString suivante;
    if (ligne == QLatin1String("CGTECH Tool Library File")) {
        QString deuxieme;
        Ligne_Suivante(lignes, deuxieme);
        if (deuxieme.contains(QLatin1String("Version"))) {
            const double version = vb::Val(Fonction::Texte_Apres_Premier(deuxieme, QStringLiteral("-")));
            if (version >= 3 && version < 6)
                return -4;
            ui::msgBox(Ressource::MyLoadResString(6009) + QStringLiteral("\r\n") + chemin);
            CompteRendu::Signaler(chemin, Ressource::MyLoadResString(6009), true);
            return -1;
        }
    }
    Ligne_Suivante(lignes, suivante);
    if (!suivante.contains(QLatin1String("CGTechToolLibrary"))) {
        CompteRendu::Signaler(chemin);
        return -1;
    }
    if (vb::Val(Fonction::Texte_Apres_Premier(suivante, QStringLiteral("\""))) > 9)
        ui::msgBox(Ressource::MyLoadResString(6011));

    ToolListe& lib = Librairie();
    const CompteRendu::Avant debut = CompteRendu::Noter();
    const model::ComptesLibrairie avant = model::Noter_Comptes();
    const Entete_Librairie entete;

    // The model files the library names report in its one box.
    const RefusFichiersLies::Recueil modeles;
    Lecteur l(chemin);
    l.etat.Avant = avant;
    l.optipath.Rapport(&l.nombres, &l.numLigne);
    try {
        // Named as the other imports are, not after the file's whole path.
        if (lib.Ident.isEmpty())
            lib.Ident = Ressource::MyLoadResString(4085);
        AA_Module_Conversion::Horodate_Librairie();
        ModuleFolder::Ajouter_Folder(l.base);

        // An element may run over several lines: they are joined, one blank
        // between, until the text ends with ">".
        QString attente;
        while (!l.fini && Ligne_Suivante(lignes, ligne)) {
            // Most elements stand whole on their line: read as it is.
            if (attente.isEmpty() && ligne.endsWith(QLatin1Char('>'))) {
                if (ligne.size() >= 2 && ligne[1] == QLatin1Char('!'))
                    continue;
                l.numLigne = lignes.lineNumber();
                l.traiter(ligne);
                continue;
            }
            if (!attente.isEmpty()) {
                if (!ligne.isEmpty())
                    attente += QLatin1Char(' ') + ligne;
            } else {
                attente = ligne;
            }
            if (attente.isEmpty() || !attente.endsWith(QLatin1Char('>')))
                continue;
            QString complete = attente;
            attente.clear();
            if (complete.size() >= 2 && complete[1] == QLatin1Char('!'))
                continue;
            l.numLigne = lignes.lineNumber();
            l.traiter(complete);
        }
        // A file that ends before "/CGTechToolLibrary" is cut: what it gave
        // stays, and the caller says so, also when it stops inside a tag.
        // The tool it stops in goes whole. An element opened after the
        // library's end is a cut too.
        if (!l.fini) {
            l.retirerOutilCoupe();
            // The file's last line, also when it stops inside a tag that runs
            // over lines.
            const int fin = LECTURE_XML::Ligne_Coupee(octets);
            CompteRendu::Couper(chemin, fin > 0 ? fin : lignes.lineNumber());
        } else if (const int fin = LECTURE_XML::Ligne_Coupee(octets, nullptr, finBibliotheque(octets))) {
            CompteRendu::Couper(chemin, fin);
        }

        if (const auto& passes = reconstruction().Passes_Apres_Lecture)
            passes(l.etat);
        Attacher_Conditions(l.optipath.Jeux(), l.etat.Outils);
    } catch (const std::bad_alloc&) {
        // Out of memory: whoever started the read tells it and puts the library back.
        throw;
    } catch (const std::exception& e) {
        l.nombres.conclure(false);
        return Echec_Lecture(QStringLiteral("xml VERICUT"), chemin, lignes.lineNumber(), e, avant, entete);
    }
    // One box for the values left out, the library's and its models'.
    RefusFichiersLies::Conclure(l.nombres, modeles);
    // A library without one tool: "Format XML sans outil", and the name,
    // stamp and folder given at the start go again.
    CompteRendu::Conclure(debut, chemin, l.nbOutils == 0 ? Ressource::MyLoadResString(1425) : QString());
    return l.nbOutils;
}

int Echec_Lecture(const QString& quoi, const QString& chemin, int ligne, const std::exception& e,
                  const model::ComptesLibrairie& avant, const Entete_Librairie& entete)
{
    const auto* erreur = dynamic_cast<const vb::RuntimeError*>(&e);
    const QString cause = erreur ? erreur->description() : QString::fromLocal8Bit(e.what());
    Message_Statut(QStringLiteral("Erreur lecture fichier ") + quoi + QLatin1Char(' ') + chemin +
                   QStringLiteral(" ligne ") + QString::number(ligne) + QStringLiteral(" : ") + cause);
    CompteRendu::Noter_Cause(Ressource::MyLoadResString(21613).arg(QString::number(ligne), cause));
    // What was read of it does not stay: the library is as before.
    model::Revenir_Aux_Comptes(avant);
    entete.Restaurer();
    return -99;
}

} // namespace LECTURE_VERICUT
