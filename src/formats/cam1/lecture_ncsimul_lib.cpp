#include "formats/cam1/lecture_ncsimul_lib.h"

#include "core/cp1252.h"
#include "core/fonction_texte.h"
#include "core/modulegeneral.h"
#include "core/nombres_lecture.h"
#include "core/places.h"
#include "core/ressource.h"
#include "core/textlines.h"
#include "core/vb.h"
#include "formats/cam1/lecture_ncsimul_finalise.h"
#include "core/refus_fichiers_lies.h"
#include "geometry/import_stl.h"
#include "model/aa_module_conversion.h"
#include "model/compte_rendu_lecture.h"
#include "model/comptes_librairie.h"
#include "model/library.h"

#include <QFileInfo>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>

namespace LECTURE_NCSIMUL_LIB {

namespace {

using ModuleGeneral::Message_Statut;

// The names the general element gives to the next tool, holder and assembly.
struct ElementGeneralNCSimul {
    QString RefAssembly;
    QString RefTool;
    QString RefHolder;
    Point3D LongueurSousBroche;
};

bool est(const QString& texte, const char* mot) { return texte == QLatin1String(mot); }

// Blanks only: a tab is part of the text, as in the files' own tools.
QString sansBlancs(QStringView texte)
{
    qsizetype debut = 0;
    qsizetype fin = texte.size();
    while (debut < fin && texte[debut] == QLatin1Char(' '))
        ++debut;
    while (fin > debut && texte[fin - 1] == QLatin1Char(' '))
        --fin;
    return texte.mid(debut, fin - debut).toString();
}

// The number report of the library being read: the line and the key name
// a number refused. None while a profile file it names is read (its lines
// are not the library's).
struct Rapport {
    ModuleGeneral::NombresLecture* nombres = nullptr;
    int ligne = 0;
    QString cle;
};
Rapport& rapport()
{
    static Rapport r;
    return r;
}
// Puts `r` in place while it stands, then the report it stood in for.
class RapportEnPlace {
public:
    explicit RapportEnPlace(const Rapport& r) : avant_(rapport()) { rapport() = r; }
    ~RapportEnPlace() { rapport() = avant_; }
    RapportEnPlace(const RapportEnPlace&) = delete;
    RapportEnPlace& operator=(const RapportEnPlace&) = delete;

private:
    Rapport avant_;
};

// A length or an angle of the file. In the library's lines a text that is
// not wholly a number, or that no Single holds, is left out (0) and noted
// with its line and key; elsewhere a text that does not start with a number
// is 0.
float nombre(const QString& texte)
{
    const Rapport& r = rapport();
    if (!r.nombres)
        return vb::CSng(vb::Val(texte));
    float v = 0;
    r.nombres->simple(texte, v, r.ligne, r.cle);
    return v;
}

// A value the reader doubles (a radius into a diameter, an angle into a
// point angle) or adds to another of its kind (the two lengths of an
// outline, a profile's heights measured from one of its points) must stay
// within half the largest Single, so that the result is a Single too.
constexpr double MoitieSimple = double(std::numeric_limits<float>::max()) / 2;
// A collet coupling is named by its diameter (twice the radius) as a whole
// number, which stops below 9.2e18.
constexpr double RayonPinceMax = 4.5e18;

// `nombre` for such a value: one beyond `limite` is left out (0) and noted
// as a value its field cannot hold.
float nombreBorne(const QString& texte, double limite)
{
    const float v = nombre(texte);
    if (std::fabs(double(v)) <= limite)
        return v;
    const Rapport& r = rapport();
    if (r.nombres)
        r.nombres->refuser(Fonction::Nombre_Lu{Fonction::Nombre_Lu::Hors_Limites, 0}, r.ligne, r.cle, texte);
    return 0;
}

QString decoder(QByteArrayView brute) { return Cp1252::decode(brute.data(), brute.size()); }

// The extension of a file name a library gives, in lower case.
QString extension(const QString& nom) { return Fonction::Texte_Apres_Dernier(nom, QStringLiteral(".")).toLower(); }

// A file a library names, in the import folder, whatever the case of its
// letters; "" when there is none. A library only names files beside it: an
// absolute name or one that climbs out of the folder ("..") is refused.
QString fichierImport(const QString& nom)
{
    QString posix = nom;
    posix.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QString dossier = model::DossierImport();
    if (posix.isEmpty() || dossier.isEmpty() || posix.startsWith(QLatin1Char('/')) ||
        (posix.size() >= 2 && posix[1] == QLatin1Char(':')))
        return {};
    if (posix.split(QLatin1Char('/')).contains(QStringLiteral("..")))
        return {};
    const QString trouve = places::findCaseInsensitive(dossier, posix);
    return !trouve.isEmpty() && QFileInfo(trouve).isFile() ? trouve : QString();
}

ProfilPoint point(float x, float y, const char* genre)
{
    ProfilPoint p;
    p.X = x;
    p.Y = y;
    p.Kind = QLatin1String(genre);
    return p;
}

void inconnu(const char* fichier, int niveau, const QString& cle)
{
    Message_Statut(QStringLiteral("Mot clé inconnu lecture fichier ") + QLatin1String(fichier) +
                   QStringLiteral(" Niveau ") + QString::number(niveau) + QStringLiteral(" :") + cle);
}

class Lecteur {
public:
    explicit Lecteur(const QString& chemin) : chemin_(chemin) {}
    void ligne(const QString& l);
    // After the last line: a component still open is closed.
    void fin() { fermer("Rallonge_"); }
    // Inside a section: every section the library's writers make ends with
    // blank lines, so a file that stops inside one is cut.
    bool dansSection() const { return niveau_ != -1; }
    // The library when the last whole entry ended (a tool with the holder
    // and extension sections that follow it, a holder standing alone): the
    // sections of the entry a cut file stops in go whole, the component it
    // left open with them.
    const model::ComptesLibrairie& entieres() const { return entieres_; }
    void abandonner() { ouvert_ = false; }

private:
    void section(const QString& l);
    bool cleOutil(const QString& cle, const QString& valeur);
    bool cleAttachement(const QString& cle, const QString& valeur);
    bool cleRallonge(const QString& cle, const QString& valeur);
    bool cleGeneral(const QString& cle, const QString& valeur);
    bool cleSautee(const QString& cle, const QString& valeur);
    bool dimension(const QString& cle, const QString& valeur);
    void finSection();

    void nouvelleFraise();
    void nouveauComposant(const char* type, int numTyp, bool rallonge);
    int nouvelAssemblage();
    void placer(Tool& t);
    void fermer(const char* defaut);

    ToolListe& lib() { return Librairie(); }
    Cutter& fraise() { return lib().Cutters[fraise_]; }
    Holder& composant() { return lib().Holders[composant_]; }

    QString chemin_;
    int niveau_ = -1;
    int blancs_ = 0;            // blank lines in a row
    QString motType_;           // last word of the section name
    ElementGeneralNCSimul general_;
    float rayon1_ = 0, rayon2_ = 0, long1_ = 0, long2_ = 0; // kept from section to section
    bool ouvert_ = false;       // a component is being read
    bool aSonAssemblage_ = false;
    // The cutter this reading made last, its assembly and the component
    // being read (indexes in Cutters, Tools, Holders; 0 none). Only a cutter
    // of this reading takes attachments: an older one keeps its place.
    int fraise_ = 0;
    int assemblage_ = 0;
    int composant_ = 0;
    model::ComptesLibrairie entieres_ = model::Noter_Comptes();
};

void Lecteur::ligne(const QString& l)
{
    if (niveau_ == -1) {
        section(l);
        return;
    }
    QString valeur;
    const QString cle = Cle_Valeur(l, valeur);
    rapport().cle = cle;
    if (cle.isEmpty()) {
        if (++blancs_ >= 2)
            finSection();
        return;
    }
    const int niveau = niveau_;
    bool reconnue = Cle_Sans_Effet(niveau, cle);
    if (!reconnue) {
        switch (niveau) {
        case 1: reconnue = cleOutil(cle, valeur); break;
        case 2: reconnue = cleAttachement(cle, valeur); break;
        case 3: reconnue = cleRallonge(cle, valeur); break;
        case 4: reconnue = cleGeneral(cle, valeur); break;
        case 999: reconnue = cleSautee(cle, valeur); break;
        default: break;
        }
    }
    if (reconnue) {
        blancs_ = 0;
    } else {
        inconnu("LIB NCSimul", niveau, cle);
        if (niveau >= 1 && niveau <= 4)
            CompteRendu::Laisser(cle);
    }
}

void Lecteur::section(const QString& l)
{
    const QString nom = Nom_Section(l);
    if (nom.isEmpty())
        return;
    const int niveau = Niveau_Section(nom);
    if (niveau == -1) {
        inconnu("LIB NCSimul", -1, nom);
        CompteRendu::Laisser(QLatin1Char('[') + nom + QLatin1Char(']'));
        return;
    }
    // Turning tools and their holders, accessories and fixed tools are
    // recognised and not taken in.
    if ((niveau >= 800 && niveau <= 802) || (niveau == 999 && nom.startsWith(QLatin1String("element "))))
        CompteRendu::Laisser(QLatin1Char('[') + nom + QLatin1Char(']'));
    motType_ = Fonction::Texte_Apres_Dernier(nom, QStringLiteral(" "));
    blancs_ = 0;
    // Holder and extension sections go on the entry of the tool before them.
    if ((niveau != 2 && niveau != 3) || fraise_ == 0)
        entieres_ = model::Noter_Comptes();
    niveau_ = niveau;
    if (niveau == 4)
        general_ = ElementGeneralNCSimul();
    else if (niveau == 1)
        nouvelleFraise();
    else if (niveau == 2)
        nouveauComposant("BASICHOLDER", 1, false);
    else if (niveau == 3)
        nouveauComposant("TOOLHOLDER", 3, true);
}

void Lecteur::finSection()
{
    // A standard cutter whose corner radius is its radius is a ball nose.
    if (niveau_ == 1 && lib().Cutters.valid(fraise_)) {
        Cutter& c = fraise();
        if (c.Type == QLatin1String("ENDCUTTER") && c.Diameter > 0 &&
            std::abs(2 * c.CornerRad - c.Diameter) <= 0.0005f * c.Diameter) {
            c.Type = QStringLiteral("SPHERECUTTER");
            c.NumType = AA_Module_Conversion::Code_Type_Outil(c.Type);
        }
    }
    if (niveau_ == 2)
        fermer("Attachement");
    else if (niveau_ == 3)
        fermer("Rallonge_");
    niveau_ = -1;
    blancs_ = 0;
}

void Lecteur::nouvelleFraise()
{
    Cutter c;
    c.AssemblyOnly = 0;
    // The file's lengths are millimetres.
    c.Unit = QStringLiteral("MM");
    c.Type = Type_Outil_NCSimul(motType_);
    c.NumType = AA_Module_Conversion::Code_Type_Outil(c.Type);
    if (!general_.RefTool.isEmpty())
        c.Ident = general_.RefTool;
    fraise_ = lib().addListedCutter(c);
    aSonAssemblage_ = false;
    assemblage_ = 0;
}

// The assembly of the current cutter, which leaves the stand-alone list.
int Lecteur::nouvelAssemblage()
{
    ToolListe& l = lib();
    Tool t;
    t.CutterIndex = fraise_;
    t.Unit = QStringLiteral("MM");
    const int n = l.addTool(t);
    fraise().AssemblyOnly = 1;
    for (int k = l.Tool_Ind.count(); k >= 1; --k) {
        if (l.Tool_Ind[k] == fraise_) {
            l.Tool_Ind.removeAt(k);
            break;
        }
    }
    l.syncCounts();
    return n;
}

void Lecteur::placer(Tool& t)
{
    const Cutter& c = lib().Cutters[fraise_];
    t.Ident = c.Ident;
    t.NumType = c.NumType;
    t.LengthOutPut = c.Length;
    t.CutterIndex = fraise_;
    const float z = vb::CSng(general_.LongueurSousBroche.Z);
    if (z > 0)
        t.Length = z;
}

// An attachment (a basic holder) or an extension (a tool holder) section.
// With a cutter of this reading it joins the cutter's assembly (made at
// the first one): an attachment at the spindle end of the stack, an
// extension next to the cutter when it is the second component, else at
// the spindle end. Without one it stands alone.
void Lecteur::nouveauComposant(const char* type, int numTyp, bool rallonge)
{
    ToolListe& l = lib();
    Holder h;
    h.AssemblyOnly = 1;
    h.Unit = QStringLiteral("MM");
    h.Type = QLatin1String(type);
    h.NumTyp = numTyp;
    ouvert_ = true;
    if (fraise_ == 0) {
        h.AssemblyOnly = 0;
        composant_ = l.addListedHolder(h);
        if (!rallonge && !general_.RefHolder.isEmpty())
            composant().Ident = general_.RefHolder;
        return;
    }
    if (!aSonAssemblage_) {
        assemblage_ = nouvelAssemblage();
        aSonAssemblage_ = true;
    }
    composant_ = l.addHolder(h);
    Tool& t = l.Tools[assemblage_];
    placer(t);
    t.HolderList.append(composant_);
    t.NbHolder = t.HolderList.count();
    if (rallonge) {
        if (t.NbHolder == 2)
            std::swap(t.HolderList[1], t.HolderList[2]);
        return;
    }
    if (!general_.RefHolder.isEmpty())
        composant().Ident = general_.RefHolder;
    if (!general_.RefAssembly.isEmpty())
        t.Ident = general_.RefAssembly;
}

void Lecteur::fermer(const char* defaut)
{
    if (!ouvert_)
        return;
    ouvert_ = false;
    Profil_Attachement(composant_, rayon1_, rayon2_, long1_, long2_);
    Holder& h = composant();
    if (h.Ident.isEmpty())
        h.Ident = QLatin1String(defaut) + QString::number(lib().NB_Comp);
}

bool Lecteur::dimension(const QString& cle, const QString& valeur)
{
    float* d = est(cle, "rayon1")   ? &rayon1_
               : est(cle, "rayon2") ? &rayon2_
               : est(cle, "long1")  ? &long1_
               : est(cle, "long2")  ? &long2_
                                    : nullptr;
    if (d)
        *d = nombreBorne(valeur, d == &rayon1_ ? RayonPinceMax : MoitieSimple);
    return d != nullptr;
}

bool Lecteur::cleOutil(const QString& cle, const QString& valeur)
{
    Cutter& c = fraise();
    if (est(cle, "pot")) {
        double n = 0;
        if (rapport().nombres)
            rapport().nombres->entier16(valeur, n, rapport().ligne, cle);
        else
            n = vb::Val(valeur);
        c.Number = vb::CInt(n);
    } else if (est(cle, "reference")) {
        if (valeur.isEmpty())
            c.Ident = QStringLiteral("Tool_") + QString::number(lib().NB_Tool);
        else if (c.Ident.isEmpty())
            c.Ident = valeur;
    } else if (est(cle, "longueur totale")) {
        c.TotalLen = nombre(valeur);
        if (c.Length == 0)
            c.Length = c.TotalLen;
    } else if (est(cle, "long coupe")) {
        c.CutEdgeLen = nombre(valeur);
    } else if (est(cle, "rayon")) {
        c.Diameter = vb::CSng(2.0 * nombreBorne(valeur, MoitieSimple));
        if (c.ShankDiam == 0)
            c.ShankDiam = c.Diameter;
    } else if (est(cle, "rayon queue")) {
        c.ShankDiam = vb::CSng(2.0 * nombreBorne(valeur, MoitieSimple));
    } else if (est(cle, "rayon inf") || est(cle, "rb")) {
        c.CornerRad = nombre(valeur);
    } else if (est(cle, "rayon sup")) {
        c.UpperRad = nombre(valeur);
    } else if (est(cle, "angle pointe")) {
        c.PointAng = vb::CSng(2.0 * nombreBorne(valeur, MoitieSimple));
    } else if (est(cle, "angle")) {
        if (c.PointAng == 0)
            c.PointAng = vb::CSng(2.0 * nombreBorne(valeur, MoitieSimple));
    } else if (est(cle, "angle depouille")) {
        c.ChamferAng = nombre(valeur);
    } else if (est(cle, "m_AngleRamping")) {
        // The steepest ramp the tool may enter the material by: its plunge
        // angle (0, as most tools give it, is none).
        c.PlungeAng = nombre(valeur);
    } else if (est(cle, "rcp")) {
        c.CoreDiam = nombre(valeur);
        c.EdgeType = 1;
    } else if (est(cle, "hl")) {
        c.CoreDepth = nombre(valeur);
    } else if (est(cle, "fichier externe")) {
        c.OriginalFile = valeur;
        if (c.NumType == 19 && extension(valeur) == QLatin1String("ncp")) {
            const QString profil = fichierImport(valeur);
            if (!profil.isEmpty())
                Lecture_Profil_NCP(fraise_, profil);
            ModuleGeneral::FichierEnCours() = chemin_;
        }
    } else {
        return false;
    }
    return true;
}

bool Lecteur::cleAttachement(const QString& cle, const QString& valeur)
{
    if (dimension(cle, valeur))
        return true;
    if (est(cle, "[element general]")) {
        fermer("Attachement");
        entieres_ = model::Noter_Comptes();
        general_ = ElementGeneralNCSimul();
        niveau_ = 4;
        return true;
    }
    if (cle == QLatin1String("END") + QString(38, QLatin1Char(','))) {
        fermer("Attachement");
        niveau_ = -1;
        return true;
    }
    Holder& h = composant();
    if (est(cle, "reference")) {
        if (!valeur.isEmpty())
            h.Ident = valeur;
        else if (h.Ident.isEmpty())
            h.Ident = QStringLiteral("Attachement_") + QString::number(lib().NB_Comp);
    } else if (est(cle, "Nom")) {
        if (h.Ident.isEmpty())
            h.Ident = valeur;
        h.OriginalFile = valeur;
        if (est(motType_, "ATTACHEMENT_CAO_3D") && extension(valeur) == QLatin1String("stl")) {
            h.Type = QStringLiteral("3DCOMP");
            h.NumTyp = AA_Module_Conversion::Code_Type_Composant(h.Type);
            const QString modele = fichierImport(valeur);
            if (!modele.isEmpty())
                h.Remark = Import_STL::LireFichierSTL(modele, h.Solid);
        }
    } else if (est(cle, "longueur totale")) {
        h.Length = nombre(valeur);
    } else {
        return false;
    }
    return true;
}

bool Lecteur::cleRallonge(const QString& cle, const QString& valeur)
{
    if (dimension(cle, valeur))
        return true;
    if (!est(cle, "longueur totale"))
        return false;
    composant().Length = nombre(valeur);
    return true;
}

bool Lecteur::cleGeneral(const QString& cle, const QString& valeur)
{
    if (est(cle, "RefAssembly"))
        general_.RefAssembly = valeur;
    else if (est(cle, "RefTool"))
        general_.RefTool = valeur;
    else if (est(cle, "RefHolder"))
        general_.RefHolder = valeur;
    else if (est(cle, "longueur sous broche"))
        general_.LongueurSousBroche = Lire_Point3D(valeur);
    else
        return false;
    return true;
}

bool Lecteur::cleSautee(const QString& cle, const QString& valeur)
{
    if (!est(cle, "rayon"))
        return false;
    if (fraise_ != 0 && fraise().Diameter == 0)
        fraise().Diameter = vb::CSng(2.0 * nombreBorne(valeur, MoitieSimple));
    return true;
}

// Two or three numbers separated by single blanks; `false` and all zero
// when there are not that many. In the lines of a file being read each
// coordinate is read whole (an empty one is 0): a point with one that is
// not wholly a number, that no Single holds or that is beyond `limite`, or
// a text that is not that many numbers, is not taken (all zero) and noted
// once, with its line, its key and its whole text. Elsewhere a text that
// does not start with a number is 0.
bool lirePoint(const QString& texte, int n, Point3D& p, double limite)
{
    p = Point3D{};
    const Rapport& r = rapport();
    const QStringList parties = texte.split(QLatin1Char(' '));
    if (parties.size() != n) {
        if (r.nombres && !texte.trimmed().isEmpty())
            r.nombres->refuser(Fonction::Nombre_Lu{Fonction::Nombre_Lu::Pas_Nombre, 0}, r.ligne, r.cle, texte);
        return false;
    }
    double v[3] = {0, 0, 0};
    for (int k = 0; k < n; ++k) {
        if (!r.nombres) {
            v[k] = vb::Val(parties[k]);
            continue;
        }
        Fonction::Nombre_Lu lu = Fonction::Lire_Nombre_Simple(parties[k]);
        if (lu.ok() && std::fabs(lu.valeur) > limite)
            lu.etat = Fonction::Nombre_Lu::Hors_Limites;
        if (lu.ok())
            v[k] = float(lu.valeur);
        else if (lu.etat != Fonction::Nombre_Lu::Vide) {
            r.nombres->refuser(lu, r.ligne, r.cle, texte);
            return false;
        }
    }
    p = Point3D{v[0], v[1], v[2]};
    return true;
}

Point3D lirePoint(const QString& texte, int n)
{
    Point3D p;
    lirePoint(texte, n, p, std::numeric_limits<double>::infinity());
    return p;
}

// The points of a profile file, as read; empty when the first line is not
// that of a profile file. Its coordinates are read whole, and a point with
// one refused is left out, named in the file's own report (`nombres`).
VBArray<ProfilPoint> pointsProfil(const QByteArray& octets, ModuleGeneral::NombresLecture& nombres)
{
    VBArray<ProfilPoint> points;
    const RapportEnPlace profil{Rapport{&nombres, 0, {}}};
    textlines::LineReader lignes(octets);
    QByteArrayView brute;
    if (!lignes.next(brute) || decoder(brute) != QLatin1String("[[Profil Outil]]"))
        return points;
    int niveau = -1;
    int blancs = 0;
    bool coupant = true;
    while (lignes.next(brute)) {
        const QString l = decoder(brute);
        QString valeur;
        const QString cle = Cle_Valeur(l, valeur);
        rapport().ligne = lignes.lineNumber();
        rapport().cle = cle;
        if (niveau == -1) {
            const QString nom = Nom_Section(l);
            if (est(nom, "Version"))
                niveau = 0;
            else if (est(nom, "element vecteur"))
                niveau = 1;
            else if (!nom.isEmpty())
                inconnu("NCP", -1, cle);
            blancs = 0;
            continue;
        }
        if (cle.isEmpty()) {
            if (++blancs >= 3)
                niveau = -1;
            continue;
        }
        bool reconnue = true;
        if (niveau == 0) {
            static const char* const cles[] = {"Version ft", "Version", "m_point_accroche0", "m_point_accroche1",
                                               "m_point_elastique_y", "vecteur_accroche0", "vecteur_accroche1"};
            reconnue = std::any_of(std::begin(cles), std::end(cles), [&cle](const char* c) { return est(cle, c); });
        } else if (est(cle, "coupant")) {
            coupant = valeur == QLatin1String("1");
        } else if (est(cle, "point") || est(cle, "arc center") || est(cle, "arc end")) {
            // The profile's radii are doubled into diameters and its heights
            // measured from one of its points: each stays within half a Single.
            Point3D p;
            const char* genre = est(cle, "arc center") ? "M" : est(cle, "arc end") ? "C" : coupant ? "C" : "NC";
            if (lirePoint(valeur, 2, p, MoitieSimple))
                points.append(point(vb::CSng(p.X), vb::CSng(p.Y), genre));
        } else {
            reconnue = est(cle, "type") || est(cle, "arc start") || est(cle, "arc direction");
        }
        if (reconnue)
            blancs = 0;
        else
            inconnu("NCP", niveau, cle);
    }
    return points;
}

} // namespace

QString Nom_Section(const QString& ligne)
{
    const qsizetype fin = ligne.lastIndexOf(QLatin1Char(']'));
    if (fin < 0)
        return {};
    const QString avant = ligne.left(fin);
    return avant.mid(avant.indexOf(QLatin1Char('[')) + 1);
}

QString Cle_Valeur(const QString& ligne, QString& valeur)
{
    const qsizetype egal = ligne.indexOf(QLatin1Char('='));
    if (egal < 0) {
        valeur = sansBlancs(ligne);
        return valeur;
    }
    valeur = sansBlancs(QStringView(ligne).mid(egal + 1));
    return sansBlancs(QStringView(ligne).left(egal));
}

Point3D Lire_Point2D(const QString& texte) { return lirePoint(texte, 2); }
Point3D Lire_Point3D(const QString& texte) { return lirePoint(texte, 3); }

void Profil_Attachement(int composant, float rayon1, float rayon2, float long1, float long2)
{
    Holder& h = Librairie().Holders[composant];
    const float haut = vb::CSng(double(long1) + long2);
    h.Length = haut;
    h.Profil.clear();
    // The first cylinder is the tool side's (its radius is the collet's,
    // the lower coupling), the second the spindle side's above it: the
    // outline stands from the tool side up, as every component's does.
    h.Profil.append(point(0, 0, "C"));
    h.Profil.append(point(rayon1, 0, "C"));
    h.Profil.append(point(rayon1, long1, "C"));
    h.Profil.append(point(rayon2, long1, "C"));
    h.Profil.append(point(rayon2, haut, "C"));
    h.Profil.append(point(0, haut, "C"));
    h.NbProfil = h.Profil.count();
    h.CpUp = AA_Module_Conversion::Connexion_Broche(rayon2, QString());
    h.CpDn = AA_Module_Conversion::Connexion_Pince(rayon1, 0, QStringLiteral("GENERIC"));
}

void Lecture_Profil_NCP(int outil, const QString& chemin)
{
    ModuleGeneral::FichierEnCours() = chemin;
    QByteArray octets;
    if (chemin.isEmpty() || !Fonction::Fichier_Existe(chemin) || !textlines::readFile(chemin, octets))
        return;
    ModuleGeneral::NombresLecture nombres(chemin);
    const VBArray<ProfilPoint> lus = pointsProfil(octets, nombres);
    // The points left out are named in the library read's box, or in the
    // profile's own when it is read alone.
    RefusFichiersLies::Conclure(nombres);
    const int n = lus.count();
    if (n == 0)
        return;

    // The profile starts at its lowest point (the tip, nearest the axis).
    int debut = 1;
    double basY = 99999;
    double basX = 99999;
    for (int i = 1; i <= n; ++i) {
        if (lus[i].Y <= basY && lus[i].X <= basX) {
            basY = lus[i].Y;
            basX = lus[i].X;
            debut = i;
        }
    }
    VBArray<ProfilPoint> points;
    float rc = 0;
    for (int k = 0; k < n; ++k) {
        const ProfilPoint& p = lus[(debut - 1 + k) % n + 1];
        if (p.Kind == QLatin1String("C"))
            rc = std::max(rc, p.X);
        points.append(p);
    }

    // The cutting part runs up to the last cutting point; what follows it
    // is the body, measured from that point's height. Without a cutting
    // point the whole profile cuts.
    int dernier = 0;
    for (int i = 1; i <= n; ++i)
        if (points[i].Kind == QLatin1String("C"))
            dernier = i;
    Cutter& c = Librairie().Cutters[outil];
    float y0 = 0;
    float rs = 0;
    VBArray<ProfilPoint> coupe = points;
    if (dernier >= 1 && dernier < n) {
        y0 = points[dernier].Y;
        VBArray<ProfilPoint> corps;
        for (int i = dernier; i <= n; ++i) {
            corps.append(point(points[i].X, vb::CSng(double(points[i].Y) - y0), "C"));
            rs = std::max(rs, points[i].X);
        }
        c.Profil = corps;
        c.NbProfil = corps.count();
        coupe.resize(dernier + 1);
    }
    c.ProfilFF = coupe;
    c.NbProfilFF = coupe.count();
    c.CutEdgeLen = y0 > 0 ? y0 : coupe[coupe.count()].Y;
    if (c.Diameter == 0)
        c.Diameter = vb::CSng(2.0 * rc);
    if (c.ShankDiam == 0)
        c.ShankDiam = vb::CSng(2.0 * rs);
}

int Lecture_NCSimul_Lib(const QString& chemin, int clear, int inch)
{
    Q_UNUSED(inch);
    QByteArray octets;
    if (chemin.isEmpty() || !Fonction::Fichier_Existe(chemin) || !textlines::readFile(chemin, octets))
        return 1;
    // An empty file is no library of another format: it is told as empty.
    if (octets.trimmed().isEmpty()) {
        CompteRendu::Signaler(chemin);
        return 4;
    }
    textlines::LineReader lignes(octets);
    QByteArrayView brute;
    if (!lignes.next(brute) || decoder(brute) != QLatin1String("[[Librairie Outil]]")) {
        CompteRendu::Noter_Cause(Ressource::MyLoadResString(21612).arg(QStringLiteral("[[Librairie Outil]]")));
        return 4;
    }

    if (clear != 0)
        AA_Module_Conversion::Vider_Librairie();
    const CompteRendu::Avant debut = CompteRendu::Noter();
    const model::ComptesLibrairie avant = model::Noter_Comptes();
    ModuleGeneral::FichierEnCours() = chemin;
    // The profile files the library names report in its one box.
    const RefusFichiersLies::Recueil profils;
    Lecteur lecteur(chemin);
    ModuleGeneral::NombresLecture nombres(chemin);
    const RapportEnPlace rapportNombres{Rapport{&nombres, 0, {}}};
    try {
        while (lignes.next(brute)) {
            rapport().ligne = lignes.lineNumber();
            lecteur.ligne(decoder(brute));
        }
        if (lecteur.dansSection()) {
            CompteRendu::Couper(chemin, lignes.lineNumber(), lecteur.entieres());
            lecteur.abandonner();
        }
        lecteur.fin();
        LECTURE_NCSIMUL::Finalise_Import_NCSimul(avant);
    } catch (const std::bad_alloc&) {
        // Out of memory: whoever started the read tells it and puts the library back.
        throw;
    } catch (const std::exception& e) {
        const auto* erreur = dynamic_cast<const vb::RuntimeError*>(&e);
        const QString cause = erreur ? erreur->description() : QString::fromLocal8Bit(e.what());
        ModuleGeneral::FichierEnCours() = chemin;
        Message_Statut(QStringLiteral("Erreur lecture fichier LIB NCSimul ") + chemin + QStringLiteral(" ligne ") +
                       QString::number(lignes.lineNumber()) + QStringLiteral(" : ") + cause);
        CompteRendu::Noter_Cause(Ressource::MyLoadResString(21613).arg(QString::number(lignes.lineNumber()), cause));
        // Half a library is worse than none: what this reading added goes.
        model::Revenir_Aux_Comptes(avant);
        nombres.conclure(false);
        return 4;
    }
    ModuleGeneral::FichierEnCours() = chemin;
    // One box for the values left out, the library's and its profiles'.
    RefusFichiersLies::Conclure(nombres, profils);
    CompteRendu::Conclure(debut, chemin);
    return 5;
}

} // namespace LECTURE_NCSIMUL_LIB
