#include "formats/tables/lecture_wintool.h"

#include "core/editeurprofil.h"
#include "core/fonction_texte.h"
#include "core/modulegeneral.h"
#include "core/places.h"
#include "core/ressource.h"
#include "core/textlines.h"
#include "core/userinterface.h"
#include "core/vb.h"
#include "formats/tables/nombres_en_cours.h"
#include "model/compte_rendu_lecture.h"
#include "model/aa_module_conversion_upkeep.h"
#include "model/aa_module_conversion_vocabulary.h"
#include "model/library.h"
#include "profile_editor/moddrafting.h"
#include "profile_editor/modulecommunediteur.h"

#include <QFileInfo>
#include <QHash>
#include <exception>
#include <functional>
#include <vector>

namespace LECTURE_WINTOOL {

namespace {

// Texts of this reader.
constexpr int TexteArret = 20800;          // the read stopped by a fault: file, line, cause
constexpr int TexteDessinManquant = 20801; // an element built without profile: its drawing
constexpr int TexteLongueursEstimees = 22253; // a cutter's reach and out length taken from its two lengths

// Images of the detail tree for the elements read: a cutter, a component.
const QString ImageOutil = QStringLiteral("FileFound");
const QString ImageComposant = QStringLiteral("File");

QString sansGuillemets(QString t)
{
    t.remove(QLatin1Char('"'));
    return t;
}

QString texte(const QStringList& f, int i) { return f.value(i); }
// A value of the record as the field it goes into holds it: a number too large
// for a single-precision field is a run-time fault, as in the exporting system.
// Each number is read whole; one that is not wholly a number is left out
// and named by the record's name and the field's place ("kugel10:5").
double nombre(const QStringList& f, int i)
{
    return NombresEnCours::Double(f.value(i), f.value(0) + QLatin1Char(':') + QString::number(i));
}
float reel(const QStringList& f, int i) { return vb::CSng(nombre(f, i)); }
// A field looked at again, without a word: it is named where it is read.
double revu(const QStringList& f, int i)
{
    const Fonction::Nombre_Lu lu = Fonction::Lire_Nombre_Entier(f.value(i));
    return lu.ok() ? lu.valeur : 0.0;
}

// ---- The connection table ---------------------------------------------------------

enum class Diametre { Garde, Fixe, DeuxX2, Combi };

struct RegleConnexion {
    QStringList noms;
    const char* genre = nullptr; // nullptr: the coupling keeps its kind
    Diametre diametre = Diametre::Garde;
    float valeur = 0;
    bool plage = false;
    float mini = 0, maxi = 0;
};

QStringList suite(const char* prefixe, int de, int a)
{
    QStringList l;
    for (int i = de; i <= a; ++i)
        l << QString::fromLatin1(prefixe) + QString::number(i);
    return l;
}

QStringList famille(std::initializer_list<const char*> prefixes, const char* taille,
                    std::initializer_list<const char*> autres)
{
    QStringList l;
    for (const char* p : prefixes)
        l << QString::fromLatin1(p) + QString::fromLatin1(taille);
    for (const char* a : autres)
        l << QString::fromLatin1(a);
    return l;
}

RegleConnexion forme(QStringList noms, float diametre)
{
    RegleConnexion r;
    r.noms = std::move(noms);
    r.genre = "FORM";
    r.diametre = Diametre::Fixe;
    r.valeur = diametre;
    return r;
}

RegleConnexion pince(QStringList noms, Diametre d, float diametre, bool plage, float mini, float maxi)
{
    RegleConnexion r;
    r.noms = std::move(noms);
    r.genre = "CLAMP";
    r.diametre = d;
    r.valeur = diametre;
    r.plage = plage;
    r.mini = mini;
    r.maxi = maxi;
    return r;
}

const std::vector<RegleConnexion>& reglesConnexion()
{
    static const std::vector<RegleConnexion> t = [] {
        const auto hsk = {"HSK-A-0", "HSK-B-0", "HSK-C-0"};
        std::vector<RegleConnexion> v;
        v.push_back(RegleConnexion{{QStringLiteral("VKT")}});
        v.push_back(forme({QStringLiteral("WE-1")}, 13));
        v.push_back(forme({QStringLiteral("WE-2")}, 19));
        v.push_back(forme({QStringLiteral("WE-3")}, 31));
        v.push_back(forme({QStringLiteral("WE-4")}, 48));
        v.push_back(forme({QStringLiteral("SK40-CAT"), QStringLiteral("SK40-MAS-BT"), QStringLiteral("SK40-2080")}, 63));
        v.push_back(forme({QStringLiteral("SK50-MAS-BT")}, 100));
        v.push_back(forme({QStringLiteral("SK50-CAT"), QStringLiteral("SK50-2080")}, 98));
        v.push_back(forme(famille(hsk, "32", {"SA CAPTO C3", "SA Varilock 32", "EPB SA-32"}), 32));
        v.push_back(forme(famille(hsk, "40", {"SA CAPTO C4", "SA Varilock 40", "EPB SA-40"}), 40));
        v.push_back(forme(famille(hsk, "50", {"EPB SA-50", "SA CAPTO C5", "SA Varilock 50"}), 50));
        v.push_back(forme(famille(hsk, "63", {"SA CAPTO C6", "SA Varilock 63", "EPB SA-63"}), 63));
        v.push_back(forme(famille(hsk, "80", {"SA CAPTO C8", "SA Varilock 80", "EPB SA-80"}), 80));
        v.push_back(forme({QStringLiteral("HSK-A-100"), QStringLiteral("HSK-B-100"), QStringLiteral("HSK-C-100")}, 100));
        {
            RegleConnexion r;
            r.noms << QStringLiteral("SO COMBI-M10") << QStringLiteral("SO COMBI-M12") << QStringLiteral("SO COMBI-M16")
                   << suite("MKA-", 0, 5) << suite("MKB-", 0, 5) << suite("MKC-", 0, 5) << QStringLiteral("BK-12");
            r.genre = "FORM";
            r.diametre = Diametre::DeuxX2;
            v.push_back(r);
        }
        v.push_back(pince({QStringLiteral("ZYL-A"), QStringLiteral("ZYL-B"), QStringLiteral("ZYL-C"),
                           QStringLiteral("ZYL-D"), QStringLiteral("ZYL-E")},
                          Diametre::Garde, 0, false, 0, 0));
        v.push_back(pince({QStringLiteral("SPZ-OR-40")}, Diametre::Garde, 0, true, 2, 16));
        v.push_back(pince({QStringLiteral("SPZ-OR-52")}, Diametre::Garde, 0, true, 2, 25));
        v.push_back(pince({QStringLiteral("SPZ-HSC-10")}, Diametre::Fixe, 12, true, 0, 10));
        v.push_back(pince({QStringLiteral("SPZ ESX/ER-16"), QStringLiteral("SPZ-HSC-16")}, Diametre::Fixe, 20, true, 0, 16));
        v.push_back(pince({QStringLiteral("SPZ ESX/ER-25"), QStringLiteral("SPZ-HSC-24")}, Diametre::Fixe, 30, true, 0, 25));
        v.push_back(pince({QStringLiteral("SPZ ESX/ER-32")}, Diametre::Fixe, 40, true, 1, 32));
        v.push_back(pince({QStringLiteral("SPZ ESX/ER-40"), QStringLiteral("SPZ-HSC-29")}, Diametre::Fixe, 50, true, 1, 40));
        {
            RegleConnexion r;
            r.noms << QStringLiteral("SK30-CAT-I") << QStringLiteral("SK40-CAT-I");
            r.genre = "FORM";
            v.push_back(r);
        }
        return v;
    }();
    return t;
}

const RegleConnexion& regleConnexion(const QString& nom)
{
    static const QHash<QString, const RegleConnexion*> index = [] {
        QHash<QString, const RegleConnexion*> h;
        for (const RegleConnexion& r : reglesConnexion())
            for (const QString& n : r.noms)
                h.insert(n, &r);
        return h;
    }();
    static const RegleConnexion autre = [] {
        RegleConnexion r;
        r.genre = "COMBI";
        r.diametre = Diametre::Combi;
        return r;
    }();
    return *index.value(nom, &autre);
}

// ---- Profiles --------------------------------------------------------------------------

// The body profile of a cutter: the contour moved so that its first point
// stands at height 0.
VBArray<ProfilPoint> profilOutil(const VBArray<ContourPoint>& contour)
{
    VBArray<ProfilPoint> p;
    if (contour.count() == 0)
        return p;
    const float base = contour[1].Y;
    for (const ContourPoint& c : contour) {
        ProfilPoint q;
        q.X = c.X;
        q.Y = c.Y - base;
        q.Kind = c.Kind;
        p.append(q);
    }
    return p;
}

// A component's profile: the contour as drawn, scaled by k.
VBArray<ProfilPoint> profilComposant(const VBArray<ContourPoint>& contour, float k)
{
    VBArray<ProfilPoint> p;
    for (const ContourPoint& c : contour) {
        ProfilPoint q;
        q.X = c.X * k;
        q.Y = c.Y * k;
        q.Kind = c.Kind;
        p.append(q);
    }
    return p;
}

// The radius of contour point 2, in millimetres; false when the contour has none.
bool rayonPoint2(const VBArray<ContourPoint>& contour, float k, float& x2)
{
    if (contour.count() < 2)
        return false;
    x2 = contour[2].X * k;
    return true;
}

Coupling connexion(const Coupling& c, const VBArray<ContourPoint>& contour, float k)
{
    float x2 = 0;
    const bool avecX2 = rayonPoint2(contour, k, x2);
    return Connexion_WinTool(c, x2, avecX2);
}

Coupling coupling(const char* genre, const QString& nom)
{
    Coupling c;
    c.Type = QString::fromLatin1(genre);
    c.Name = nom;
    return c;
}

// ---- Builders -----------------------------------------------------------------------

struct ChampsOutil {
    int ident, remarque, diametre, rayon, queue, coupe, longueur, diametreCp;
    bool tableConnexion;
};

Cutter outil(const QStringList& f, const QString& dessin, const VBArray<ContourPoint>& contour, const QString& type,
             const ChampsOutil& n)
{
    Cutter c;
    c.AssemblyOnly = 0;
    c.Unit = QStringLiteral("MM");
    c.Type = type;
    c.NumType = AA_Module_Conversion::Code_Type_Outil(type);
    c.Ident = AA_Module_Conversion::Nettoie_Nom(texte(f, n.ident));
    c.Remark = texte(f, n.remarque);
    c.Diameter = reel(f, n.diametre);
    c.CornerRad = reel(f, n.rayon);
    c.ShankDiam = reel(f, n.queue);
    // One cutting length and one overall length: the reach and the length
    // out of the holder are taken from them, estimates the box names.
    c.CutEdgeLen = c.UseableLen = reel(f, n.coupe);
    c.Length = c.TotalLen = reel(f, n.longueur);
    NombresEnCours::Estimation(Ressource::Lire_Texte(TexteLongueursEstimees));
    c.RotDir = texte(f, 13);
    c.EdgeNr = vb::CInt(nombre(f, 14));
    const QString nom = texte(f, 8);
    if (nom != QLatin1String("ZYL-B")) {
        c.CpUp = coupling("FORM", nom);
        if (n.tableConnexion)
            c.CpUp = connexion(c.CpUp, contour, 1);
        c.CpUp.Diam = reel(f, n.diametreCp);
    }
    c.OriginalFile = dessin;
    c.Profil = profilOutil(contour);
    c.NbProfil = c.Profil.count();
    return c;
}

Holder composant(const QStringList& f, const QString& dessin, const VBArray<ContourPoint>& contour,
                 const char* classe, float k, int ident, int remarque, float longueur)
{
    Holder h;
    h.AssemblyOnly = 0;
    h.Type = QString::fromLatin1(classe);
    h.NumTyp = AA_Module_Conversion::Code_Type_Composant(h.Type);
    h.Unit = k == 1 ? QStringLiteral("MM") : QStringLiteral("IN");
    h.Ident = AA_Module_Conversion::Nettoie_Nom(texte(f, ident));
    h.Remark = texte(f, remarque);
    h.Length = longueur;
    h.OriginalFile = dessin;
    h.Profil = profilComposant(contour, k);
    h.NbProfil = h.Profil.count();
    return h;
}

// Inch when the length field reads below 20.
float facteur(const QStringList& f, int champLongueur) { return revu(f, champLongueur) < 20 ? 25.4f : 1.0f; }

// Cylindrical shanks at both ends: the component holds tools, whatever its record says.
void cylindriqueDesDeuxCotes(Holder& h)
{
    if (h.CpUp.Name == QLatin1String("ZYL-A") && h.CpDn.Name == QLatin1String("ZYL-A")) {
        h.Type = QStringLiteral("TOOLHOLDER");
        h.NumTyp = AA_Module_Conversion::Code_Type_Composant(h.Type);
    }
}

bool estBoule(const QStringList& f) { return revu(f, 3) == revu(f, 2) / 2; }

// ---- The read ---------------------------------------------------------------------------

struct Arret {
    QString cause;
};

// The drawing of a record: field 0 with ".dxf" in the export's folder,
// found whatever the case of its letters (the exporting system's file names
// are not case-sensitive). Field 0 is a name, not a path: a separator in it
// is replaced, so that a record never points the editor outside the folder.
struct Dessin {
    QString chemin;  // as the record names it
    QString trouve;  // the file on disk, "" when there is none
};

Dessin dessinDe(const QString& dossier, const QString& nom)
{
    Dessin d;
    QString fichier = nom + QStringLiteral(".dxf");
    fichier.replace(QLatin1Char('/'), QLatin1Char('_'));
    fichier.replace(QLatin1Char('\\'), QLatin1Char('_'));
    d.chemin = dossier + QLatin1Char('/') + fichier;
    const QString t = places::findCaseInsensitive(dossier, fichier);
    if (!t.isEmpty() && QFileInfo(t).isFile())
        d.trouve = t;
    return d;
}

class Lecture {
public:
    explicit Lecture(const QString& dossier) : dossier_(dossier) {}

    // Set once the abort flag was seen during the current record (a sweep of
    // the detection clears it when it starts, so it is looked at after each step).
    bool arret = false;

    void noterArret() { arret = arret || ui::abortRequested(); }

    // Loads the drawing, presets the editor and runs the detection; the
    // contour it left, or none when the drawing is missing.
    VBArray<ContourPoint> profil(const Dessin& d, const std::function<void()>& avant,
                                 const std::function<void()>& apres)
    {
        const EditeurProfil::Services& e = EditeurProfil::services();
        if (d.trouve.isEmpty()) {
            // The editor still holds the previous drawing: its contour belongs
            // to another element.
            ModuleGeneral::Message_Statut(Ressource::Lire_Texte(TexteDessinManquant).arg(d.chemin));
            return {};
        }
        if (!e.Charger_dxf || !e.CmdFull_Click)
            return {};
        avant();
        e.Charger_dxf(d.trouve);
        noterArret();
        apres();
        e.CmdFull_Click();
        noterArret();
        return modDrafting::editor().Contour;
    }

    void definir(const char* nom, const QString& valeur)
    {
        const EditeurProfil::Services& e = EditeurProfil::services();
        if (e.Definir)
            e.Definir(QString::fromLatin1(nom), valeur);
    }

    // One record; false for a kind this reader does not know.
    bool record(const QStringList& f)
    {
        const QString genre = texte(f, 1);
        const Dessin d = dessinDe(dossier_, texte(f, 0));
        const QString source = d.trouve.isEmpty() ? d.chemin : d.trouve;
        const QString texteNoeud = texte(f, 0) + QStringLiteral(".dxf");
        const ModuleCommunEditeur::Services& s = ModuleCommunEditeur::services();
        ToolListe& lib = Librairie();

        if (genre == QLatin1String("FSN") || genre == QLatin1String("FSJ")) {
            const bool fsn = genre == QLatin1String("FSN");
            Cutter c;
            if (fsn) {
                const bool boule = estBoule(f);
                const VBArray<ContourPoint> contour =
                    profil(d, [&] { definir("OptionType", boule ? QStringLiteral("3") : QStringLiteral("4")); },
                           [&] { definir("txtMY", texte(f, 4)); });
                c = Outil_FSN(f, source, contour);
            } else {
                // The corner cut is this record's only: the next drawings
                // keep their cutting part.
                struct Coin {
                    Lecture& l;
                    ~Coin()
                    {
                        modDrafting::editor().RemoveCuttingPart = false;
                        l.definir("TextRCorner", QStringLiteral("0"));
                    }
                } coin{*this};
                const VBArray<ContourPoint> contour = profil(
                    d,
                    [&] {
                        definir("OptionType", QStringLiteral("4"));
                        definir("TextRCorner", texte(f, 5));
                        modDrafting::editor().RemoveCuttingPart = true;
                    },
                    [&] { definir("txtMY", texte(f, 7)); });
                c = Outil_FSJ(f, source, contour);
            }
            const int i = lib.addListedCutter(c);
            if (s.AjouterNoeudDetail)
                s.AjouterNoeudDetail(QStringLiteral("TOOL@") + QString::number(i), texteNoeud, ImageOutil);
            return true;
        }

        struct GenreComposant {
            const char* nom;
            int decalage;    // the field of the drawing's Y offset
            int optionType;  // the editor's element type
            Holder (*construire)(const QStringList&, const QString&, const VBArray<ContourPoint>&);
        };
        static const GenreComposant composants[] = {
            {"MMX", 10, 1, Composant_MMX},
            {"MHX", 5, 0, Composant_MHX},
            {"MWX", 9, 2, Composant_MWX},
            {"BNJ", 8, 2, Composant_BNJ},
        };
        for (const GenreComposant& g : composants) {
            if (genre != QLatin1String(g.nom))
                continue;
            const VBArray<ContourPoint> contour = profil(d, [] {}, [&] {
                definir("txtMY", texte(f, g.decalage));
                definir("OptionType", QString::number(g.optionType));
            });
            const int i = lib.addListedHolder(g.construire(f, source, contour));
            if (s.AjouterNoeudDetail)
                s.AjouterNoeudDetail(QStringLiteral("TOOL_COMP@") + QString::number(i), texteNoeud, ImageComposant);
            return true;
        }

        // Unknown: the editor is left on that record's drawing for the user to see.
        const EditeurProfil::Services& e = EditeurProfil::services();
        if (!d.trouve.isEmpty() && e.Charger_dxf)
            e.Charger_dxf(d.trouve);
        return false;
    }

private:
    QString dossier_;
};

} // namespace

QStringList Champs_WinTool(const QString& ligne) { return ligne.split(QLatin1Char(';')); }

Coupling Connexion_WinTool(const Coupling& c, float x2, bool avecX2)
{
    Coupling r = c;
    const RegleConnexion& g = regleConnexion(c.Name);
    if (g.genre)
        r.Type = QString::fromLatin1(g.genre);
    switch (g.diametre) {
    case Diametre::Garde: break;
    case Diametre::Fixe: r.Diam = g.valeur; break;
    case Diametre::DeuxX2:
        if (avecX2)
            r.Diam = vb::CSng(2.0 * x2);
        break;
    case Diametre::Combi:
        if (avecX2)
            r.Diam = vb::CSng(0.8 * 2.0 * x2);
        break;
    }
    if (g.plage) {
        r.MinDiam = g.mini;
        r.MaxDiam = g.maxi;
    }
    return r;
}

Cutter Outil_FSN(const QStringList& champs, const QString& dessin, const VBArray<ContourPoint>& contour)
{
    const QString type = estBoule(champs) ? QStringLiteral("SPHERECUTTER") : QStringLiteral("ENDCUTTER");
    return outil(champs, dessin, contour, type, {22, 23, 2, 3, 4, 6, 7, 26, true});
}

Cutter Outil_FSJ(const QStringList& champs, const QString& dessin, const VBArray<ContourPoint>& contour)
{
    return outil(champs, dessin, contour, QStringLiteral("ENDCUTTER"), {20, 21, 3, 6, 4, 5, 7, 27, false});
}

Holder Composant_MMX(const QStringList& f, const QString& dessin, const VBArray<ContourPoint>& contour)
{
    const float k = facteur(f, 10);
    Holder h = composant(f, dessin, contour, "INTERHOLDER", k, 12, 13, vb::CSng(nombre(f, 10) * k));
    h.CpUp = coupling("FORM", texte(f, 4));
    h.CpUp.Diam = reel(f, 2);
    h.CpDn = coupling("FORM", texte(f, 6));
    h.CpDn.Diam = vb::CSng(nombre(f, 3) * k);
    cylindriqueDesDeuxCotes(h);
    return h;
}

Holder Composant_MHX(const QStringList& f, const QString& dessin, const VBArray<ContourPoint>& contour)
{
    const float k = facteur(f, 5);
    Holder h = composant(f, dessin, contour, "BASICHOLDER", k, 13, 14, vb::CSng(nombre(f, 5) * k));
    h.CpUp = connexion(coupling("FORM", texte(f, 7)), contour, k);
    h.CpDn = coupling("CLAMP", texte(f, 9));
    h.CpDn.Diam = vb::CSng(nombre(f, 2) * k);
    h.CpDn.MinDiam = vb::CSng(nombre(f, 10) * k);
    h.CpDn.MaxDiam = vb::CSng(nombre(f, 11) * k);
    h.CpDn = connexion(h.CpDn, contour, k);
    cylindriqueDesDeuxCotes(h);
    return h;
}

Holder Composant_MWX(const QStringList& f, const QString& dessin, const VBArray<ContourPoint>& contour)
{
    const float k = facteur(f, 9);
    Holder h = composant(f, dessin, contour, "TOOLHOLDER", k, 16, 17, vb::CSng(nombre(f, 9) * k));
    h.CpUp = connexion(coupling("FORM", texte(f, 10)), contour, k);
    h.CpDn = coupling("CLAMP", texte(f, 19));
    h.CpDn.Diam = vb::CSng(nombre(f, 6) * k);
    h.CpDn.MinDiam = vb::CSng(nombre(f, 20) * k);
    h.CpDn.MaxDiam = vb::CSng(nombre(f, 21) * k);
    h.CpDn = connexion(h.CpDn, contour, k);
    return h;
}

Holder Composant_BNJ(const QStringList& f, const QString& dessin, const VBArray<ContourPoint>& contour)
{
    Holder h = composant(f, dessin, contour, "TOOLHOLDER", 1, 21, 22, reel(f, 8));
    h.CpUp = coupling("FORM", texte(f, 11));
    h.CpUp.Diam = reel(f, 2);
    h.CpDn = coupling("CLAMP", texte(f, 24));
    h.CpDn.Diam = h.CpUp.Diam;
    h.CpDn.MinDiam = reel(f, 14);
    h.CpDn.MaxDiam = reel(f, 15);
    return h;
}

int Lecture_WinTool_Export(const QString& chemin, bool nouvelle)
{
    ui::clearAbort();
    const EditeurProfil::Services& e = EditeurProfil::services();
    auto cacher = [&e] {
        if (e.Cacher)
            e.Cacher();
    };
    if (chemin.isEmpty() || !QFileInfo(chemin).isFile()) {
        cacher();
        return 1;
    }
    QByteArray donnees;
    QString erreur;
    if (!textlines::readFile(chemin, donnees, &erreur)) {
        ModuleGeneral::Message_Statut(erreur);
        cacher();
        return 1;
    }
    // A file cut short most often stops inside a record's line.
    const bool finDeLigne = donnees.endsWith('\n') || donnees.endsWith('\r');
    textlines::LineReader lecteur(std::move(donnees));
    QByteArrayView brute;
    QString ligne;
    if (lecteur.next(brute))
        AA_Module_Conversion::Nettoie_Ligne_Cp1252(brute, ligne);
    // Line 1 is looked at before anything changes: a file of another kind
    // leaves the library as it was.
    if (!sansGuillemets(ligne).contains(QLatin1String("WinTool-Export"))) {
        ui::msgBox(Ressource::MyLoadResString(1504) + QStringLiteral("\r\n") + chemin, ui::Buttons::Ok,
                   ui::Icon::None, QString());
        CompteRendu::Signaler(chemin, Ressource::MyLoadResString(1504), true);
        return 0;
    }
    // The version must fit its field before anything changes: a header
    // that cannot be read stops the read with the library as it was.
    float version = 0;
    try {
        version = vb::CSng(vb::Val(sansGuillemets(ligne.mid(ligne.lastIndexOf(QLatin1Char(' ')) + 1))));
    } catch (const vb::RuntimeError& x) {
        ModuleGeneral::LignesIgnorees entete;
        entete.noter(1, Ressource::Lire_Texte(TexteArret).arg(chemin, QStringLiteral("1"), x.description()));
        cacher();
        entete.conclure(chemin);
        return 0;
    }
    if (nouvelle)
        AA_Module_Conversion::Vider_Librairie();
    const CompteRendu::Avant debut = CompteRendu::Noter();
    ToolListe& lib = Librairie();
    lib.Version = version;
    lib.Ident = chemin;

    // The editor works for this read only: no element is being edited
    // through it and nothing is to be handed over when it closes, so no
    // contour read here is ever written into another element.
    EditeurProfil::Valeurs& v = EditeurProfil::valeurs();
    v.ProfilImport = false;
    v.IdComposantEdite = v.IdOutilEdite = v.IdOutilContourEdite = 0;
    v.IndexEntreeEnCours = 0;
    v.ImportTDMEnCours = 0;
    v.IdentiteComposant = v.IdentiteOutil = v.IdentiteOutilContour = EditeurProfil::Valeurs::Identite();
    if (e.Afficher)
        e.Afficher();
    const ModuleCommunEditeur::Services& s = ModuleCommunEditeur::services();
    if (s.ViderArbreDetail)
        s.ViderArbreDetail();

    Lecture lecture(QFileInfo(chemin).absolutePath());
    ModuleGeneral::LignesIgnorees ignorees;
    ModuleGeneral::NombresFichier nombres(ignorees, chemin);
    const NombresEnCours::Portee portee(nombres);
    // The data end with "End-of-Data": a file without it is cut, and the
    // record it stops in (the last, when its line has no end) goes whole.
    bool finDonnees = false;
    model::ComptesLibrairie avantDernier = model::Noter_Comptes();
    try {
        try {
            while (lecteur.next(brute)) {
                AA_Module_Conversion::Nettoie_Ligne_Cp1252(brute, ligne);
                NombresEnCours::Ligne(lecteur.lineNumber());
                const QString nue = sansGuillemets(ligne);
                lecture.arret = false;
                if (nue == QLatin1String("End-of-Data"))
                    finDonnees = true;
                if (!ligne.isEmpty() && !ligne.startsWith(QLatin1Char('*')) &&
                    nue != QLatin1String("Start-of-Data") && nue != QLatin1String("End-of-Data")) {
                    avantDernier = model::Noter_Comptes();
                    if (!lecture.record(Champs_WinTool(nue))) {
                        ui::msgBox(Ressource::MyLoadResString(1506), ui::Buttons::Ok, ui::Icon::None, QString());
                        return 0;
                    }
                }
                ui::current().letEventsRun();
                lecture.noterArret();
                if (lecture.arret)
                    break;
            }
            if (!finDonnees && !lecture.arret)
                CompteRendu::Couper(chemin, lecteur.lineNumber(),
                                    finDeLigne ? model::Noter_Comptes() : avantDernier);
        } catch (const vb::RuntimeError& x) {
            throw Arret{x.description()};
        } catch (const std::bad_alloc&) {
            // Out of memory: whoever started the read tells it and puts the library back.
            throw;
        } catch (const std::exception& x) {
            throw Arret{QString::fromUtf8(x.what())};
        }
    } catch (const Arret& a) {
        ignorees.noter(lecteur.lineNumber(),
                       Ressource::Lire_Texte(TexteArret).arg(chemin, QString::number(lecteur.lineNumber()), a.cause));
    }
    cacher();
    // A header with no element after it gave nothing.
    const bool rien = CompteRendu::Rien_Ajoute(debut);
    ignorees.conclure(chemin, nombres.refus(), !rien);
    if (rien)
        CompteRendu::Conclure(debut, chemin);
    return 0;
}

} // namespace LECTURE_WINTOOL
