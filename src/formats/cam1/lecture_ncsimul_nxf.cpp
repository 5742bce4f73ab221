#include "formats/cam1/lecture_ncsimul_nxf.h"

#include "core/cp1252.h"
#include "core/fonction_texte.h"
#include "core/modulegeneral.h"
#include "core/nombres_lecture.h"
#include "core/ressource.h"
#include "core/textlines.h"
#include "core/vb.h"
#include "formats/cam1/lecture_ncsimul_finalise.h"
#include "model/aa_module_conversion.h"
#include "model/comptes_librairie.h"
#include "model/compte_rendu_lecture.h"
#include "model/library.h"

#include <QStringList>
#include <cmath>
#include <limits>

namespace LECTURE_NCSIMUL {

namespace {

using ModuleGeneral::Message_Statut;

// A keyword the reader does not know: logged, and counted as left out.
void inconnu(const QString& message, const QString& cle)
{
    Message_Statut(message + cle);
    CompteRendu::Laisser(cle);
}

// Keywords and their words are read whatever their letter case: posts write
// them as they like.
bool est(const QString& texte, const char* mot) { return texte.compare(QLatin1String(mot), Qt::CaseInsensitive) == 0; }

// "Unknown unit, values read as millimetres: " and the line's unit.
constexpr int TexteUniteInconnue = 22250;

// A UNITS value: 1 inch, 0 millimetres, -1 a unit the reader does not know.
int pouces(const QString& unite)
{
    for (const char* u : {"INCH", "INCHES", "IN", "POUCE", "POUCES"})
        if (est(unite, u))
            return 1;
    for (const char* u : {"MM", "MILLIMETER", "MILLIMETERS", "MILLIMETRE", "MILLIMETRES", "METRIC"})
        if (est(unite, u))
            return 0;
    return -1;
}


ProfilPoint point(float x, float y, const char* genre)
{
    ProfilPoint p;
    p.X = x;
    p.Y = y;
    p.Kind = QLatin1String(genre);
    return p;
}

// The levels of the reading.
enum Niveau {
    EntreBlocs = -1,
    Parametres = 0,
    Outil = 1,
    PorteOutils = 2,
    ProfilPorteOutil = 3,
    ProfilFraise = 4,
    Saute = 999,
};

class Lecteur {
public:
    explicit Lecteur(ModuleGeneral::NombresLecture& nombres) : nombres_(nombres) {}
    void ligne(const QString& l);
    // Whether the read stands between two blocks, not inside one.
    bool entreBlocs() const { return niveau_ == EntreBlocs; }
    int numero = 0; // the line's number in the file

private:
    void entreBlocs(const QString& l);
    void parametres(const QString& cle);
    void outil(const QString& cle);
    void nouvelleFraise();
    void dimensions();
    void profilFraise(const QString& cle, const QString& l);
    void porteOutils(const QString& cle, const QString& l);
    void profilPorteOutil(const QString& cle, const QString& l);
    void saute(const QString& cle, const QString& l);
    void unites(const QString& cle, bool& pouce);
    int composantOuvert(bool vecteur);
    void enMillimetres();
    void enMm(float& v, const QString& nom);
    void enMm(double& v, const QString& nom);
    void enMm(VBArray<ProfilPoint>& points, const QString& nom);

    ToolListe& lib() { return Librairie(); }
    Tool& assemblage() { return lib().Tools[assemblage_]; }
    Cutter& fraise() { return lib().Cutters[fraise_]; }
    // The last component of the block's stack, 0 when it has none.
    int dernierComposant()
    {
        const Tool& t = assemblage();
        return t.HolderList.isEmpty() ? 0 : t.HolderList[t.HolderList.count()];
    }
    // Field i of the line read whole: 0 when empty, and when it is not wholly
    // a number or no Single holds it (noted with the line, the key and i).
    float champ(int i)
    {
        float v = 0;
        nombres_.simple(champs_[size_t(i)], v, numero, nomChamp(i));
        return v;
    }
    // A 16-bit whole number, the same way (vb::CInt of it).
    int entier(int i)
    {
        double v = 0;
        nombres_.entier16(champs_[size_t(i)], v, numero, nomChamp(i));
        return vb::CInt(v);
    }
    QString nomChamp(int i) const { return cle_ + QLatin1Char(' ') + QString::number(i); }
    // The points of a LINE or ARC element (fields 2 to 5, to 7 for an arc:
    // start, end, centre as x y), each number read whole; `false` when one
    // is left out, and the element with it: never a point at a made-up 0.
    // A radius must give a coupling's diameter (a collet's is named by a
    // whole number) and a height is measured from another, within half the
    // largest Single.
    bool pointsElement(bool arc, float v[8])
    {
        static constexpr double RayonMax = 4.5e18;
        static constexpr double HauteurMax = double(std::numeric_limits<float>::max()) / 2;
        const int avant = nombres_.nombre();
        for (int i = 2; i <= (arc ? 7 : 5); ++i) {
            v[i] = champ(i);
            if (nombres_.nombre() == avant && std::fabs(double(v[i])) > (i % 2 == 0 ? RayonMax : HauteurMax))
                nombres_.refuser(Fonction::Nombre_Lu{Fonction::Nombre_Lu::Hors_Limites, 0}, numero, nomChamp(i),
                                 champs_[size_t(i)]);
            if (nombres_.nombre() != avant)
                return false;
        }
        return true;
    }

    ModuleGeneral::NombresLecture& nombres_;
    QString cle_;

    int niveau_ = EntreBlocs;
    int imbrication_ = 0; // blocks opened inside a skipped one
    ChampsNXF champs_;
    // The tool block being read: its assembly and its cutter (indexes in
    // Tools and Cutters, 0 none), and the height of its last cutting
    // element, from which the body profile is measured.
    int assemblage_ = 0;
    int fraise_ = 0;
    float h_ = 0;
    // The file's unit (a UNITS line of the parameters) and the block's (its
    // own UNITS line, wherever it stands in the block): inch values are
    // brought to millimetres when the block ends.
    bool pouceFichier_ = false;
    bool pouceOutil_ = false;
    // What the block's last holder has had: a holder block may give its
    // position and outline without any TOOLHOLDERS line to open it.
    bool vecteurLu_ = false;
    bool profilLu_ = false;
};

void Lecteur::ligne(const QString& l)
{
    if (niveau_ == EntreBlocs) {
        entreBlocs(l);
        return;
    }
    const QString cle = Decoupe_Ligne_NXF(l, champs_);
    cle_ = cle;
    if (cle.isEmpty() || cle.startsWith(QLatin1Char('#')) || l.trimmed().startsWith(QLatin1Char('#')))
        return;
    switch (niveau_) {
    case Parametres: parametres(cle); break;
    case Outil: outil(cle); break;
    case PorteOutils: porteOutils(cle, l); break;
    case ProfilPorteOutil: profilPorteOutil(cle, l); break;
    case ProfilFraise: profilFraise(cle, l); break;
    default: saute(cle, l); break;
    }
}

void Lecteur::entreBlocs(const QString& l)
{
    const QString mot = Premier_Mot(l);
    if (mot.isEmpty() || mot.startsWith(QLatin1Char('#')))
        return;
    if (est(mot, "BEGIN_PARAMETERS")) {
        niveau_ = Parametres;
    } else if (est(mot, "BEGIN_TOOL")) {
        assemblage_ = lib().addTool(Tool());
        fraise_ = 0;
        // Each tool is measured from its own cutting part.
        h_ = 0;
        pouceOutil_ = pouceFichier_;
        vecteurLu_ = profilLu_ = false;
        niveau_ = Outil;
    } else if (est(mot, "BEGIN_MACHINE") || est(mot, "BEGIN_MODEL")) {
        imbrication_ = 0;
        niveau_ = Saute;
    } else {
        inconnu(QStringLiteral("Mot clé inconnu lecture fichier NXF  Niveau -1 :"), mot);
    }
}

void Lecteur::parametres(const QString& cle)
{
    if (est(cle, "SOFTWARE"))
        lib().Description = champs_[1];
    else if (est(cle, "RELEASE"))
        lib().Version = champ(1);
    else if (est(cle, "DATE"))
        lib().Date = champs_[1];
    else if (est(cle, "END"))
        niveau_ = EntreBlocs;
    else if (est(cle, "UNITS"))
        unites(cle, pouceFichier_);
    else if (!est(cle, "VERSION"))
        inconnu(QStringLiteral("Mot clé inconnu lecture fichier NXF Niveau 0 :"), cle);
}

void Lecteur::outil(const QString& cle)
{
    if (est(cle, "TOOL")) {
        nouvelleFraise();
    } else if (est(cle, "GAUGE")) {
        assemblage().Length = champ(1);
    } else if (est(cle, "PARAMETER")) {
        if (fraise_ != 0)
            dimensions();
    } else if (est(cle, "CUTTING_PARAMETER")) {
        // The cutter's flute count.
        if (fraise_ != 0 && !champs_[1].isEmpty())
            fraise().EdgeNr = entier(1);
    } else if (est(cle, "UNITS")) {
        unites(cle, pouceOutil_);
    } else if (est(cle, "BEGIN_PROFILE")) {
        if (fraise_ != 0) {
            fraise().NumType = 19;
            fraise().Type = AA_Module_Conversion::Nom_Type_Outil(19);
        }
        niveau_ = ProfilFraise;
    } else if (est(cle, "BEGIN_TOOLHOLDERS")) {
        assemblage().SettingLen = fraise_ != 0 ? fraise().Length : 0.0f;
        niveau_ = PorteOutils;
    } else if (est(cle, "END")) {
        if (pouceOutil_)
            enMillimetres();
        Tool& t = assemblage();
        if (t.SettingLen == 0)
            t.SettingLen = t.Length;
        ToolListe& l = lib();
        l.Sel_Assm = assemblage_;
        l.Sel_Comp = 0;
        l.Sel_Tool = 0;
        niveau_ = EntreBlocs;
    } else if (!est(cle, "CLASS") && !est(cle, "RADIUS_COMPENSATION")) {
        inconnu(QStringLiteral("Mot clé inconnu lecture fichier pour assemblé nxf "), cle);
    }
}

void Lecteur::nouvelleFraise()
{
    Cutter c;
    c.AssemblyOnly = 1;
    c.NumType = Type_Outil_NXF(entier(1));
    // The type keyword follows the code at once: a block cut short still
    // names its cutter's type.
    c.Type = AA_Module_Conversion::Nom_Type_Outil(c.NumType);
    c.Ident = champs_[2];
    c.Number = entier(4);
    ToolListe& l = lib();
    // A second TOOL line in one block: the first cutter stays in the
    // library as a stand-alone one rather than in no place at all.
    if (fraise_ != 0) {
        fraise().AssemblyOnly = 0;
        l.Tool_Ind.append(fraise_);
        l.syncCounts();
    }
    fraise_ = l.addCutter(c);
    assemblage().CutterIndex = fraise_;
    assemblage().Ident = c.Ident;
    // The tool's number (field 4, as Autodesk's posts write it) is the
    // assembly's too: the number the machine calls the tool by.
    assemblage().Number = c.Number;
}

// The PARAMETER line: the diameter, then the fields its type gives.
void Lecteur::dimensions()
{
    Cutter& c = fraise();
    c.Diameter = champ(1);
    switch (c.NumType) {
    case 1:
        c.CutEdgeLen = champ(2);
        c.CornerRad = champ(3);
        break;
    case 2:
        c.Length = champ(2);
        c.CornerRad = champ(3);
        c.TotalLen = champ(4);
        c.CutEdgeLen = champ(5);
        c.ShankDiam = champ(6);
        // An end mill whose corner radius is half its diameter is a ball.
        if (2 * c.CornerRad == c.Diameter) {
            c.NumType = 1;
            c.Type = AA_Module_Conversion::Nom_Type_Outil(1);
        }
        break;
    case 3:
        c.CutEdgeLen = champ(2);
        c.TotalLen = c.CutEdgeLen;
        c.Length = c.CutEdgeLen;
        c.ShankDiam = champ(1);
        break;
    case 5:
    case 6:
    case 9:
        c.CutEdgeLen = champ(2);
        c.CornerRad = champ(3);
        c.TotalLen = champ(4);
        c.Length = c.TotalLen;
        c.ShankDiam = champ(5);
        break;
    default:
        break;
    }
}

// The cutter's profile: the cutting elements make the cutting profile; the
// first non-cutting one closes it on the axis and starts the body profile,
// whose heights are measured from the last cutting height.
void Lecteur::profilFraise(const QString& cle, const QString& l)
{
    const bool arc = est(cle, "ARC");
    if (!arc && !est(cle, "LINE")) {
        if (est(cle, "END"))
            niveau_ = Outil;
        else
            inconnu(QStringLiteral("Mot clé inconnu lecture fichier nxf pour Profil "), Premier_Mot(l));
        return;
    }
    if (fraise_ == 0)
        return;
    Cutter& c = fraise();
    float v[8] = {};
    if (!pointsElement(arc, v))
        return;
    const float xd = v[2], yd = v[3], xf = v[4], yf = v[5], xc = v[6], yc = v[7];
    if (est(champs_[1], "CUT")) {
        if (c.ProfilFF.isEmpty())
            c.ProfilFF.append(point(xd, yd, "C"));
        if (arc)
            c.ProfilFF.append(point(xc, yc, "M"));
        c.ProfilFF.append(point(xf, yf, "C"));
        c.CutEdgeLen = yf;
        h_ = yf;
    } else if (est(champs_[1], "NOCUT")) {
        if (c.ProfilFF.count() > 1 && c.Profil.isEmpty()) {
            ProfilPoint axe = c.ProfilFF[c.ProfilFF.count()];
            axe.X = 0;
            c.ProfilFF.append(axe);
        }
        auto haut = [this](float y) { return vb::CSng(double(y) - h_); };
        if (c.Profil.isEmpty()) {
            c.Profil.append(point(0, haut(yd), "C"));
            c.Profil.append(point(xd, haut(yd), "C"));
        }
        if (arc)
            c.Profil.append(point(xc, haut(yc), "M"));
        c.Profil.append(point(xf, haut(yf), "C"));
    }
    c.NbProfilFF = c.ProfilFF.count();
    c.NbProfil = c.Profil.count();
}

void Lecteur::porteOutils(const QString& cle, const QString& l)
{
    ToolListe& lb = lib();
    if (est(cle, "TOOLHOLDERS")) {
        Holder h;
        h.AssemblyOnly = 1;
        h.Ident = champs_[1];
        h.NumTyp = 1;
        h.Type = QStringLiteral("BASICHOLDER");
        const int i = lb.addHolder(h);
        Tool& t = assemblage();
        t.HolderList.append(i);
        t.NbHolder = t.HolderList.count();
        vecteurLu_ = profilLu_ = false;
    } else if (est(cle, "VECTOR")) {
        const int i = composantOuvert(true);
        lb.Holders[i].Origin = Point3D{champ(1), champ(2), champ(3)};
    } else if (est(cle, "BEGIN_PROFILE")) {
        composantOuvert(false);
        niveau_ = ProfilPorteOutil;
    } else if (est(cle, "UNITS")) {
        unites(cle, pouceOutil_);
    } else if (est(cle, "END")) {
        // The couplings come from the last holder's outline: its spindle
        // side before its last point, its tool side at its second point.
        if (const int i = dernierComposant()) {
            Holder& h = lb.Holders[i];
            const int n = h.Profil.count();
            if (n > 3) {
                h.CpUp = AA_Module_Conversion::Connexion_Broche(h.Profil[n - 1].X, QString());
                h.CpDn = AA_Module_Conversion::Connexion_Pince(h.Profil[2].X, 0, QStringLiteral("GENERIC"));
            }
            lb.Sel_Comp = i;
            lb.Sel_Tool = 0;
            lb.Sel_Assm = 0;
        }
        niveau_ = Outil;
    } else {
        inconnu(QStringLiteral("Mot clé inconnu lecture fichier nxf pour porte outil "), Premier_Mot(l));
    }
}

void Lecteur::profilPorteOutil(const QString& cle, const QString& l)
{
    const bool arc = est(cle, "ARC");
    if (!arc && !est(cle, "LINE")) {
        if (est(cle, "END"))
            niveau_ = PorteOutils;
        else
            inconnu(QStringLiteral("Mot clé inconnu lecture fichier nxf pour Profil "), Premier_Mot(l));
        return;
    }
    const int i = dernierComposant();
    if (i == 0)
        return;
    Holder& h = lib().Holders[i];
    float v[8] = {};
    if (!pointsElement(arc, v))
        return;
    if (h.Profil.isEmpty())
        h.Profil.append(point(v[2], v[3], "C"));
    if (arc)
        h.Profil.append(point(v[6], v[7], "M"));
    h.Profil.append(point(v[4], v[5], "C"));
    h.NbProfil = h.Profil.count();
}

// The holder a VECTOR or a profile belongs to: the block's last one, unless
// it has already had one (or there is none): then the post wrote the holder
// without its TOOLHOLDERS line, and a holder is opened for it, named "H"
// followed by its index as holders without a name are.
int Lecteur::composantOuvert(bool vecteur)
{
    int i = dernierComposant();
    if (i == 0 || (vecteur ? vecteurLu_ : profilLu_)) {
        Holder h;
        h.AssemblyOnly = 1;
        h.NumTyp = 1;
        h.Type = QStringLiteral("BASICHOLDER");
        ToolListe& lb = lib();
        i = lb.addHolder(h);
        lb.Holders[i].Ident = QStringLiteral("H") + QString::number(i);
        Tool& t = assemblage();
        t.HolderList.append(i);
        t.NbHolder = t.HolderList.count();
        vecteurLu_ = profilLu_ = false;
    }
    (vecteur ? vecteurLu_ : profilLu_) = true;
    return i;
}

void Lecteur::unites(const QString& cle, bool& pouce)
{
    const int u = pouces(champs_[1]);
    if (u < 0)
        inconnu(Ressource::Lire_Texte(TexteUniteInconnue), cle + QLatin1Char(' ') + champs_[1]);
    else
        pouce = u == 1;
}

void Lecteur::enMm(float& v, const QString& nom)
{
    const double mm = double(v) * 25.4;
    if (std::fabs(mm) > double(std::numeric_limits<float>::max())) {
        // No Single holds it in millimetres: left out as a value too large.
        nombres_.refuser(Fonction::Nombre_Lu{Fonction::Nombre_Lu::Hors_Limites, 0}, numero, nom,
                         QString::number(double(v)));
        v = 0;
        return;
    }
    v = float(mm);
}

void Lecteur::enMm(double& v, const QString& nom)
{
    float f = float(v);
    enMm(f, nom);
    v = f;
}

void Lecteur::enMm(VBArray<ProfilPoint>& points, const QString& nom)
{
    for (int k = 1; k <= points.count(); ++k) {
        enMm(points[k].X, nom + QStringLiteral(" X"));
        enMm(points[k].Y, nom + QStringLiteral(" Y"));
    }
}

// An inch block: every length it gave (cutter, profiles, holders' outlines
// and positions, the gauge) times 25.4, once; its elements keep the unit "IN"
// they were given in.
void Lecteur::enMillimetres()
{
    pouceOutil_ = false;
    const QString in = QStringLiteral("IN");
    Tool& t = assemblage();
    enMm(t.Length, QStringLiteral("GAUGE"));
    enMm(t.SettingLen, QStringLiteral("GAUGE"));
    t.Unit = in;
    if (fraise_ != 0) {
        Cutter& c = fraise();
        for (float* v : {&c.Diameter, &c.Length, &c.TotalLen, &c.CutEdgeLen, &c.CornerRad, &c.ShankDiam})
            enMm(*v, QStringLiteral("PARAMETER"));
        enMm(c.ProfilFF, QStringLiteral("PROFILE"));
        enMm(c.Profil, QStringLiteral("PROFILE"));
        c.Unit = in;
    }
    ToolListe& lb = lib();
    for (int k = 1; k <= t.HolderList.count(); ++k) {
        Holder& h = lb.Holders[t.HolderList[k]];
        enMm(h.Profil, QStringLiteral("PROFILE"));
        enMm(h.Origin.X, QStringLiteral("VECTOR"));
        enMm(h.Origin.Y, QStringLiteral("VECTOR"));
        enMm(h.Origin.Z, QStringLiteral("VECTOR"));
        enMm(h.Length, QStringLiteral("TOOLHOLDERS"));
        h.Unit = in;
    }
}

// A machine or model block: everything up to its own END, blocks it holds
// included.
void Lecteur::saute(const QString& cle, const QString& l)
{
    if (Premier_Mot(l).startsWith(QLatin1String("BEGIN_"), Qt::CaseInsensitive)) {
        ++imbrication_;
    } else if (est(cle, "END")) {
        if (imbrication_ == 0)
            niveau_ = EntreBlocs;
        else
            --imbrication_;
    }
}

} // namespace

QString Premier_Mot(const QString& ligne)
{
    const QString t = ligne.trimmed();
    const qsizetype blanc = t.indexOf(QLatin1Char(' '));
    return blanc < 0 ? t : t.left(blanc);
}

QString Decoupe_Ligne_NXF(const QString& ligne, ChampsNXF& champs)
{
    for (QString& c : champs)
        c.clear();
    const qsizetype premier = ligne.indexOf(QLatin1Char('|'));
    if (premier < 0) {
        champs[0] = ligne.trimmed();
        return champs[0];
    }
    const qsizetype dernier = ligne.lastIndexOf(QLatin1Char('|'));
    const QString interieur = dernier > premier ? ligne.mid(premier + 1, dernier - premier - 1) : QString();
    const QStringList bruts = interieur.split(QLatin1Char('|'));
    const int n = int(champs.size());
    for (int k = 0; k < bruts.size() && k < n; ++k) {
        const QStringList pieces = bruts[k].split(QLatin1Char(','));
        for (int j = 0; j < pieces.size() && k + j < n; ++j)
            champs[k + j] = pieces[j].trimmed();
    }
    return champs[0];
}

int Type_Outil_NXF(int numero)
{
    switch (numero) {
    case 0: return 1;
    case 1: return 2;
    case 2: return 6;
    case 3: return 9;
    case 4: return 4;
    case 5: return 3;
    case 8:
    case 10:
    case 11:
    case 14:
    case 17:
    case 18:
    case 19:
    case 20:
    case 21: return numero;
    default: return 12;
    }
}

int Lecture_NXF(const QString& chemin, int clear, int inch)
{
    Q_UNUSED(inch);
    QByteArray octets;
    if (chemin.isEmpty() || !Fonction::Fichier_Existe(chemin) || !textlines::readFile(chemin, octets))
        return 1;
    if (clear != 0)
        AA_Module_Conversion::Vider_Librairie();
    ToolListe& lib = Librairie();
    const CompteRendu::Avant debut = CompteRendu::Noter();
    const model::ComptesLibrairie avant = model::Noter_Comptes();
    // What the parameters and the selection of a block change, given back
    // when the reading fails.
    const QString description = lib.Description;
    const float version = lib.Version;
    const QString date = lib.Date;
    const int selection[3] = {lib.Sel_Comp, lib.Sel_Tool, lib.Sel_Assm};
    ModuleGeneral::FichierEnCours() = chemin;
    textlines::LineReader lignes(octets);
    QByteArrayView brute;
    ModuleGeneral::NombresLecture nombres(chemin);
    Lecteur lecteur(nombres);
    // The library when the last whole block ended: what a cut file keeps.
    model::ComptesLibrairie entiers = avant;
    try {
        while (lignes.next(brute)) {
            lecteur.numero = lignes.lineNumber();
            lecteur.ligne(Cp1252::decode(brute.data(), brute.size()));
            if (lecteur.entreBlocs())
                entiers = model::Noter_Comptes();
        }
        // A file that ends inside a block (its END never came) is cut: the
        // tool it stops in goes whole, the caller says so.
        if (!lecteur.entreBlocs())
            CompteRendu::Couper(chemin, lignes.lineNumber(), entiers);
        Finalise_Import_NCSimul(avant);
    } catch (const std::bad_alloc&) {
        // Out of memory: whoever started the read tells it and puts the library back.
        throw;
    } catch (const std::exception& e) {
        const auto* erreur = dynamic_cast<const vb::RuntimeError*>(&e);
        const QString cause = erreur ? erreur->description() : QString::fromLocal8Bit(e.what());
        Message_Statut(QStringLiteral("Erreur lecture fichier NXF ") + chemin + QStringLiteral(" ligne ") +
                       QString::number(lignes.lineNumber()) + QStringLiteral(" : ") + cause);
        CompteRendu::Noter_Cause(Ressource::MyLoadResString(21613).arg(QString::number(lignes.lineNumber()), cause));
        // Half a file is worse than none: what this reading added goes, and
        // the header and selection it changed come back.
        model::Revenir_Aux_Comptes(avant);
        lib.Description = description;
        lib.Version = version;
        lib.Date = date;
        lib.Sel_Comp = selection[0];
        lib.Sel_Tool = selection[1];
        lib.Sel_Assm = selection[2];
        nombres.conclure(false);
        return 4;
    }
    // One box for the values left out.
    nombres.conclure();
    CompteRendu::Conclure(debut, chemin);
    return 5;
}

} // namespace LECTURE_NCSIMUL
