#include "formats/cam1/ecriture_ncsimul.h"

#include "core/cp1252.h"
#include "core/fonction_texte.h"
#include "core/modulegeneral.h"
#include "core/ressource.h"
#include "core/textlines.h"
#include "core/vb.h"
#include "formats/cam1/ecriture_ncsimul_blocs.h"
#include "formats/cam1/lecture_ncsimul_lib.h"
#include "model/aa_module_conversion_upkeep.h"
#include "model/fabricant_fraise.h"
#include "model/contour_composant.h"
#include "model/library.h"
#include "model/longueur_sortie.h"
#include "model/mesures_poche.h"
#include "model/pertes_export.h"
#include "profile_editor/ecriture_iges.h"

#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <algorithm>
#include <cmath>
#include <utility>

namespace ECRITURE_NCSIMUL_LIB {

namespace {

using Valeurs = std::initializer_list<std::pair<const char*, QString>>;

// A template of the blocks file, its fields filled and its "@name" lines
// replaced by their blocks.
void remplir(Fichier& f, Blocs::Lignes modele, Valeurs valeurs = {})
{
    for (const char* l : modele) {
        if (l[0] == '@') {
            remplir(f, Blocs::Bloc(l + 1), valeurs);
            continue;
        }
        QString ligne = QString::fromLatin1(l);
        const qsizetype debut = ligne.indexOf(QLatin1Char('{'));
        if (debut >= 0) {
            const qsizetype fin = ligne.indexOf(QLatin1Char('}'), debut);
            const QString nom = ligne.mid(debut + 1, fin - debut - 1);
            QString valeur;
            for (const auto& v : valeurs)
                if (nom == QLatin1String(v.first))
                    valeur = v.second;
            ligne = ligne.left(debut) + valeur + ligne.mid(fin + 1);
        }
        f.lignes << ligne;
    }
}

// A name or a remark on one line of the file: a line break would cut the
// entry in two.
QString uneLigne(QString texte)
{
    texte.replace(QLatin1String("\r\n"), QLatin1String(" "));
    texte.replace(QLatin1Char('\r'), QLatin1Char(' '));
    texte.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return texte;
}

// The file holds no unit and its reader takes every length as millimetres:
// an inch element's lengths are written in millimetres too (the library
// holds them so), with more decimals, so that they come back at their size
// and only the unit is left out.
struct Unite {
    double facteur;
    const char* motif;
};
bool pouce(const QString& unite) { return unite == QLatin1String("IN"); }
Unite uniteFraise(const Cutter& c) { return pouce(c.Unit) ? Unite{1, "####0.000000"} : Unite{1, "####0.000"}; }
Unite uniteComposant(const Holder& h) { return pouce(h.Unit) ? Unite{1, "####0.0000"} : Unite{1, "####0.000"}; }
QString longueur(double mm, const Unite& u) { return vb::Format(mm / u.facteur, QLatin1String(u.motif)); }

template <class Element>
bool aUnProfil(const Element& e)
{
    return std::min(e.NbProfil, e.Profil.count()) > 0;
}

// Whether the cutter has a tool section; when not, says so on the status
// line, naming the element left out (`nom`: the cutter, or its assembly).
bool outilEcrivable(const Cutter& c, const QString& nom)
{
    if (!Section_Outil(c.Type).isEmpty())
        return true;
    ModuleGeneral::Message_Statut(QStringLiteral("NCSIMUL : ") + Ressource::MyLoadResString(4200) + c.Type +
                                  QStringLiteral(" : ") + nom);
    return false;
}

// What an IGES file is made of: its form and the points it reads, as their
// bytes (two profiles give the same file exactly when these are equal; no
// number is spelled to compare them).
QByteArray signatureIges(const VBArray<ProfilPoint>& profil, int nb, int format)
{
    const int n = std::max(0, std::min(nb, profil.count()));
    QByteArray s;
    s.reserve(2 * int(sizeof(int)) + n * (2 * int(sizeof(float)) + 16));
    auto octets = [&s](const auto& v) { s.append(reinterpret_cast<const char*>(&v), sizeof v); };
    // A text with its length before it, so that no two lists of texts run
    // together into the same bytes.
    auto texte = [&s, &octets](const QString& t) {
        octets(static_cast<int>(t.size()));
        s.append(reinterpret_cast<const char*>(t.utf16()), t.size() * qsizetype(sizeof(char16_t)));
    };
    octets(format);
    octets(nb);
    for (int i = 1; i <= n; ++i) {
        const ProfilPoint& p = profil[i];
        octets(p.X);
        octets(p.Y);
        texte(p.Kind);
        texte(p.Mark);
        texte(p.ArcDir);
    }
    return s;
}

// The IGES file of a profile; a file not written fails the export. A
// component that stands in many assemblies names one file: it is written
// once, not again for each assembly (the same points give the same file).
void ecrireIges(Fichier& f, const VBArray<ProfilPoint>& profil, int nb, const QString& chemin, int format)
{
    QByteArray signature = signatureIges(profil, nb, format);
    if (const auto d = f.igesEcrits.constFind(chemin); d != f.igesEcrits.constEnd() && d.value() == signature)
        return;
    if (SaveIgesTXF::SaveIgesContour(profil, nb, chemin, format, true, QString(), QString(), QString()) != 1) {
        f.echec = true;
        return;
    }
    f.igesEcrits.insert(chemin, std::move(signature));
}

// Sets no key of the file holds.
constexpr int TexteJeux = 23240;

Pertes& pertes()
{
    static Pertes p;
    return p;
}

// One loss: counted for the result box and logged with the element's name.
void perdu(int Pertes::*champ, int texte, const QString& ident)
{
    ModuleGeneral::Compter_Perte(pertes().*champ, QStringLiteral("NCSIMUL"), texte, ident);
}

bool donne(const QString& s) { return !s.trimmed().isEmpty(); }

// One loss named in the box: counted once per line, the line listed under
// the count.
void perduNomme(int Pertes::*champ, QStringList Pertes::*liste, int texte, const QString& ligne)
{
    // A large library names thousands: each list is searched by a set.
    const QString cle = QString::number(texte) + QLatin1Char('\t') + ligne;
    if (pertes().nommes.contains(cle))
        return;
    pertes().nommes.insert(cle);
    pertes().*liste << ligne;
    perdu(champ, texte, ligne);
}

// The file holds no unit and its reader takes every length as millimetres:
// an element of another unit comes back in millimetres (its lengths,
// written in millimetres, come back whole).
void compterUnite(const QString& unite, const QString& ident)
{
    const QString u = unite.trimmed().toUpper();
    if (!u.isEmpty() && u != QLatin1String("MM"))
        perduNomme(&Pertes::unites, &Pertes::nomsUnites, 21518,
                   ident + QStringLiteral(" : ") + unite.trimmed() + QStringLiteral(" -> MM"));
}

template <typename E>
void compterCommun(const E& e)
{
    if (donne(e.Remark))
        perdu(&Pertes::remarques, 21101, e.Ident);
    if (donne(e.OrigineFolder))
        perdu(&Pertes::dossiers, 21102, e.Ident);
    if (donne(e.IDN))
        perdu(&Pertes::idn, 21105, e.Ident);
    // The tool section's keys hold the tool's limits for the optimiser
    // (m_VcMax, m_FzMax, N Max, m_FMax), not cutting data per material.
    if (e.Param.count() > 0)
        perduNomme(&Pertes::jeux, &Pertes::nomsJeux, TexteJeux, e.Ident);
}

// A coupling the file has no place for: an extension keeps its diameters (as
// radii), an attachment nothing of it.
bool couple(const Coupling& c, bool diametre) { return donne(c.Name) || donne(c.Type) || (diametre && c.Diam != 0); }

// What the cutter's tool section has no place for.
double rayonBout(const Cutter& c);

// `ecrite`: the one length written for the cutter (its own, or its out
// length in an assembly), which the reader makes its total length.
void compterFraise(const Cutter& c, double ecrite)
{
    compterCommun(c);
    if (aUnProfil(c))
        perduNomme(&Pertes::corps, &Pertes::nomsCorps, 21515, c.Ident);
    // No key of the tool section holds the teeth or the turning direction.
    if (c.EdgeNr != 0 || donne(c.RotDir))
        perduNomme(&Pertes::fraises, &Pertes::nomsFraises, 21517, c.Ident);
    compterUnite(c.Unit, c.Ident);
    if (c.Pitch != 0 || donne(c.ThreadType))
        perdu(&Pertes::filetages, 21502, c.Ident);
    // The file gives one length: the reader makes it the total length too
    // (a cutter without a length is written with its total length).
    if (c.TotalLen != 0 && std::abs(double(c.TotalLen) - ecrite) > 0.0005)
        perduNomme(&Pertes::longueursTotales, &Pertes::nomsTotales, 21575,
                   c.Ident + QStringLiteral(" : ") + QString::number(double(c.TotalLen), 'g', 7) +
                       QStringLiteral(" -> ") + QString::number(ecrite, 'g', 7));
    // Nor a usable or setting length: read back as 0 and as the length.
    if (c.UseableLen != 0)
        perdu(&Pertes::utiles, 21586, c.Ident);
    if (model::cotesOutil(c))
        perdu(&Pertes::cotes, 21587, c.Ident);
    if (c.SettingLen != 0 && c.SettingLen != c.Length)
        perdu(&Pertes::reglages, 21574, c.Ident);
    // The section is all the reader has of the type (and a standard cutter
    // whose corner radius is its radius comes back as a ball nose).
    const QString section = Section_Outil(c.Type);
    if (!section.isEmpty()) {
        const QString mot = section.mid(section.indexOf(QLatin1String("outil ")) + 6).chopped(1);
        QString relu = LECTURE_NCSIMUL_LIB::Type_Outil_NCSimul(mot);
        const double d = c.Diameter;
        if (relu == QLatin1String("ENDCUTTER") && d > 0 && std::abs(2 * rayonBout(c) - d) <= 0.0005 * d)
            relu = QStringLiteral("SPHERECUTTER");
        if (relu != c.Type)
            perduNomme(&Pertes::types, &Pertes::nomsTypes, 21573,
                       c.Ident + QStringLiteral(" : ") + c.Type + QStringLiteral(" -> ") + relu);
    }
    if (model::fabricantFraise(c))
        perdu(&Pertes::fabricants, 21790, c.Ident);
    // The file has a section for milling tools only, and no place for sets,
    // meshes, cutting profiles or clamping limits.
    model::compterDetails(pertes().autres, c, model::Emporte());
}

// A component is an attachment (its outline's IGES file) or an extension
// (its length and two radii): the reader makes a basic holder of the one and
// a tool holder of the other, with couplings of its own. `nom`: the
// component as the box names it ("assembly : component").
void compterComposant(const Holder& h, const QString& nom)
{
    // The file draws a component by two cylinders (rayon1 over long1,
    // rayon2 over long2) or by a CAD file, which is not read back.
    if (aUnProfil(h))
        perduNomme(&Pertes::contours, &Pertes::nomsContours, 21516, nom);
    if (couple(h.CpUp, aUnProfil(h)) || couple(h.CpDn, aUnProfil(h)))
        perdu(&Pertes::couplages, 21514, h.Ident);
    if (h.NumTyp != (aUnProfil(h) ? 1 : 3))
        perdu(&Pertes::classes, 21158, h.Ident);
    compterUnite(h.Unit, h.Ident);
    model::compterDetails(pertes().autres, h, model::Emporte());
}

void compterAssemblage(const Tool& t)
{
    const ToolListe& lib = Librairie();
    compterCommun(t);
    compterUnite(t.Unit, t.Ident);
    model::compterDetails(pertes().autres, t, model::Emporte(), 0);
    // The reader names the assembly at each attachment section and gives it
    // its cutter's name again at each extension: the name survives only
    // when the last section written for it is an attachment.
    {
        const bool profilFraise = aUnProfil(lib.Cutters[t.CutterIndex]);
        bool attachementEnDernier = profilFraise;
        for (int i : Ordre_Composants(t, profilFraise))
            attachementEnDernier = aUnProfil(lib.Holders[i]);
        const QString& fraise = lib.Cutters[t.CutterIndex].Ident;
        if (!attachementEnDernier && donne(t.Ident) && t.Ident != fraise)
            perduNomme(&Pertes::assemblages, &Pertes::nomsAssemblages, 21111,
                       t.Ident + QStringLiteral(" -> ") + fraise);
    }
    // The tool's pot is the assembly's number; its cutter's own, when it
    // has another, has no place.
    const Cutter& c = lib.Cutters[t.CutterIndex];
    if (c.Number != 0 && c.Number != t.Number)
        perdu(&Pertes::numeros, 21104, model::nomDansAssemblage(t.Ident, c.Ident));
    // An assembly is its sections: its holder and usable lengths come back
    // 0, its setting length as its length.
    if (t.LengthToolHolder != 0 || t.UseableLen != 0)
        perdu(&Pertes::longueursAssemblages, 21584, t.Ident);
    if (t.SettingLen != 0 && float(t.SettingLen) != t.Length)
        perdu(&Pertes::reglages, 21574, t.Ident);
    compterFraise(model::fraiseNommee(lib.Cutters[t.CutterIndex], t.Ident), model::Longueur_Sortie(lib, t));
    for (int k = 1; k <= t.HolderList.count(); ++k) {
        if (!lib.Holders.valid(t.HolderList[k]))
            continue;
        const Holder& h = lib.Holders[t.HolderList[k]];
        if (donne(h.Remark))
            perdu(&Pertes::remarques, 21101, h.Ident);
        if (donne(h.OrigineFolder))
            perdu(&Pertes::dossiers, 21102, h.Ident);
        if (donne(h.IDN))
            perdu(&Pertes::idn, 21105, h.Ident);
        // No component section has a place for a name: every one comes back
        // under the reader's own ("Rallonge_" and a number).
        if (donne(h.Ident))
            perdu(&Pertes::noms, 21110, h.Ident);
        compterComposant(h, t.Ident + QStringLiteral(" : ") + h.Ident);
    }
}

// An element left out, named in the box (the check that left it out
// logged it).
void nonEcrit(const QString& ident)
{
    ++pertes().nonEcrits;
    pertes().nomsNonEcrits << ident;
}

void ecrireStandAlone(Fichier& f, const Cutter& c, const QString& dossier)
{
    if (!outilEcrivable(c, c.Ident)) {
        nonEcrit(c.Ident);
        return;
    }
    compterFraise(c, model::Longueur_Fraise(c));
    Ecrire_General_Outil(f, c);
    Ecrire_Outil(f, c, dossier);
}

} // namespace

QString Section_Outil(const QString& type)
{
    static const struct {
        const char* type;
        const char* section;
    } table[] = {
        {"TWISTCUTTER", "FRAISE_FORET"},     {"SPOTCUTTER", "FRAISE_FORET"},       {"INSERTDRILL", "FRAISE_FORET"},
        {"GUNDRILL", "FRAISE_FORET"},        {"BURRCUTTER", "FRAISE_CHANFREIN"},   {"TAPCUTTER", "FRAISE_TARAUD"},
        {"THREADCUTTER", "FRAISE_TARAUD"},   {"7PARAMETERCUTTER", "FRAISE_APT5"},  {"FREEFORMCUTTER", "FRAISE_CAO_2D"},
        {"DOVETAILCUTTER", "FRAISE_3T"},     {"3DCUTTER", nullptr},                {"TOUCHPROBE", nullptr},
        {"LASERBEAM", nullptr},              {"LASERBEAM3D", nullptr},
    };
    const char* section = "FRAISE_STANDARD";
    for (const auto& l : table)
        if (type == QLatin1String(l.type))
            section = l.section;
    if (!section)
        return {};
    return QStringLiteral("[element outil ") + QLatin1String(section) + QLatin1Char(']');
}

QString Chemin_IGES(Fichier& f, const QString& dossier, const QString& ident, const char* defaut)
{
    // No separator, no control character, no leading dot (".", ".." and
    // hidden files): the file is a plain one of the library's folder.
    QString nom = Fonction::Nom_Fichier_Portable(ident, 4).trimmed();
    while (nom.startsWith(QLatin1Char('.')))
        nom.remove(0, 1);
    nom = nom.left(200).trimmed();
    // A cutter and a component are told apart by their default names' stems.
    QString element = QLatin1String(defaut) + QChar(0) + ident;
    if (nom.isEmpty()) {
        nom = QLatin1String(defaut) + QString::number(++f.sansNom);
        element += QChar(0) + nom;
    }
    return dossier + QLatin1Char('/') + f.nomsIges.nom_(dossier, element, nom) + QStringLiteral(".igs");
}

QList<int> Ordre_Composants(const Tool& t, bool avecAttachementFraise)
{
    const ToolListe& lib = Librairie();
    QList<int> pile;
    for (int k = 1; k <= t.HolderList.count(); ++k)
        if (lib.Holders.valid(t.HolderList[k]))
            pile << t.HolderList[k];
    // The stack the reader rebuilds from the sections in that order: each
    // component is appended, and an extension that makes the second is put
    // next to the cutter (0 stands for the cutter's own attachment).
    auto relue = [&lib, avecAttachementFraise](const QList<int>& ordre) {
        QList<int> p;
        if (avecAttachementFraise)
            p << 0;
        for (int i : ordre) {
            p << i;
            if (!aUnProfil(lib.Holders[i]) && p.size() == 2)
                p.swapItemsAt(0, 1);
        }
        return p;
    };
    QList<int> voulue = pile;
    if (avecAttachementFraise)
        voulue.prepend(0);
    if (pile.size() >= 2 && relue(pile) != voulue) {
        QList<int> autre = pile;
        autre.swapItemsAt(0, 1);
        if (relue(autre) == voulue)
            return autre;
    }
    return pile;
}

void Ecrire_Entete(Fichier& f) { remplir(f, Blocs::Entete()); }

void Ecrire_Fin(Fichier& f) { f.lignes << QString(); }

void Ecrire_General_Outil(Fichier& f, const Cutter& fraise)
{
    remplir(f, Blocs::General_Outil(),
            {{"L", vb::Format(model::Longueur_Fraise(fraise), QStringLiteral("0.000000"))}});
}

void Ecrire_General_Assemblage(Fichier& f, const Tool& t)
{
    const ToolListe& lib = Librairie();
    const float jauge = model::Longueur_Jauge(lib, t, model::Longueur_Pile(lib, t));
    const QString outil = lib.Cutters.valid(t.CutterIndex) ? lib.Cutters[t.CutterIndex].Ident : QString();
    QString porte;
    if (t.HolderList.count() >= 1 && lib.Holders.valid(t.HolderList[1]))
        porte = QLatin1Char(' ') + uneLigne(lib.Holders[t.HolderList[1]].Ident);
    remplir(f, Blocs::General_Assemblage(),
            {{"assemblage", uneLigne(t.Ident)},
             {"outil", uneLigne(outil)},
             {"porte", porte},
             {"remarque", uneLigne(t.Remark)},
             {"L", vb::Format(jauge, QStringLiteral("0.000000"))}});
}

namespace {

// The corner radius as the file knows it: a ball nose is a standard cutter
// whose corner radius is half its diameter.
double rayonBout(const Cutter& c)
{
    if (c.Type == QLatin1String("SPHERECUTTER"))
        return double(c.Diameter) / 2;
    return c.CornerRad;
}

} // namespace

bool Ecrire_Outil(Fichier& f, const Cutter& c, const QString& dossier)
{
    if (!outilEcrivable(c, c.Ident))
        return false;
    QString iges;
    if (aUnProfil(c)) {
        iges = Chemin_IGES(f, dossier, c.Ident, "Outil_");
        ecrireIges(f, c.Profil, c.NbProfil, iges, 1);
    }
    const Unite u = uniteFraise(c);
    // The file gives half angles ("angle pointe" is read back doubled).
    remplir(f, Blocs::Outil(),
            {{"section", Section_Outil(c.Type)},
             {"numero", QString::number(c.Number)},
             {"ident", uneLigne(c.Ident)},
             {"rampe", vb::Format(double(c.PlungeAng), QLatin1String(u.motif))},
             // A cutter without a length stands out its overall length, as
             // every other writer gives it (0 would be a tool of no length).
             {"longueur", longueur(model::Longueur_Fraise(c), u)},
             {"coupe", longueur(c.CutEdgeLen, u)},
             {"rayon", longueur(double(c.Diameter) / 2, u)},
             {"rb", longueur(rayonBout(c), u)},
             {"queue", longueur(double(c.ShankDiam) / 2, u)},
             {"pointe", vb::Format(double(c.PointAng) / 2, QStringLiteral("####0.000"))}});
    if (!iges.isEmpty())
        remplir(f, Blocs::Attachement_Outil(), {{"nom", iges}});
    return true;
}

namespace {

// The radius of a component's spindle side: that of its shape at the top,
// or, where its outline goes on along that height (a flange drawn at the
// gauge plane, the spindle-side cylinder of a section read back, whose
// height is 0), the last point it reaches there. The reader makes the
// upper coupling of it.
double rayonHaut(const Holder& h, const VBArray<ProfilPoint>& forme)
{
    if (forme.count() < 2)
        return 0;
    double haut = forme[forme.count() - 1].X;
    const float sommet = forme[forme.count() - 1].Y;
    const VBArray<ProfilPoint> entier = model::Forme_Composant(h);
    auto coin = [](const ProfilPoint& q) { return q.Kind == QLatin1String("C") || q.Kind == QLatin1String("NC"); };
    // An outline that ends at that height ends on its spindle side (0 for
    // a section read back without one).
    const int n = entier.count();
    if (n >= 3 && coin(entier[n - 1]) && entier[n - 1].Y == sommet)
        return entier[n - 1].X;
    bool atteint = false;
    // Not its last point: the outline closes on the axis there.
    for (int i = 2; i < entier.count(); ++i) {
        const ProfilPoint& q = entier[i];
        if (!coin(q))
            continue;
        atteint = atteint || q.Y >= sommet;
        if (!atteint)
            continue;
        if (q.Y != sommet)
            break;
        if (q.X > 0)
            haut = q.X;
    }
    return haut;
}

} // namespace

void Ecrire_Composant(Fichier& f, const Holder& h, const QString& dossier)
{
    if (aUnProfil(h)) {
        const QString iges = Chemin_IGES(f, dossier, h.Ident, "Composant_");
        // The surface of the shape every stack writer gives the component,
        // up to its gauge length (an outline that is the holder's edge alone
        // closed on the axis), and that length: the stack then adds up to
        // the assembly's length, as the reader takes it back.
        // Its foot's and top's radii and its length go with it, in the keys
        // an attachment shares with an extension.
        VBArray<ProfilPoint> forme = model::Forme_A_Jauge(h);
        // Nothing of it below its gauge length (a length of 0): its whole
        // outline.
        if (forme.count() < 3)
            forme = model::Forme_Composant(h);
        ecrireIges(f, forme, forme.count(), iges, 2);
        const Unite u = uniteComposant(h);
        const double bas = forme.count() >= 2 ? forme[2].X : 0, haut = rayonHaut(h, forme);
        remplir(f, Blocs::Attachement_Composant(),
                {{"nom", iges},
                 {"longueur", longueur(h.Length, u)},
                 {"rayon1", longueur(bas, u)},
                 {"rayon2", longueur(haut, u)}});
        return;
    }
    const Unite u = uniteComposant(h);
    remplir(f, Blocs::Rallonge(),
            {{"longueur", longueur(h.Length, u)},
             {"rayon1", longueur(double(h.CpDn.Diam) / 2, u)},
             {"rayon2", longueur(double(h.CpUp.Diam) / 2, u)},
             {"long1", longueur(h.Length, u)}});
}

bool Ecrire_Assemblage(Fichier& f, const Tool& t, const QString& dossier)
{
    const ToolListe& lib = Librairie();
    if (!lib.Cutters.valid(t.CutterIndex)) {
        ModuleGeneral::Message_Statut(QStringLiteral("NCSIMUL : ") + Ressource::MyLoadResString(20330) + t.Ident);
        return false;
    }
    if (!outilEcrivable(lib.Cutters[t.CutterIndex], t.Ident))
        return false;
    // The cutter stands out of the stack by the out length every stack
    // writer gives it, not by its own length: cutter and stack then add up
    // to the gauge length written beside them.
    Cutter c = lib.Cutters[t.CutterIndex];
    c.Length = model::Longueur_Sortie(lib, t);
    // That out length is the one length written for it, even when it is 0:
    // its overall length would stand the stack off the gauge length.
    c.TotalLen = 0;
    // The file numbers tools, not cutters: the pot is the assembly's number.
    c.Number = t.Number;
    Ecrire_General_Assemblage(f, t);
    Ecrire_Outil(f, c, dossier);
    for (int i : Ordre_Composants(t, aUnProfil(c)))
        Ecrire_Composant(f, lib.Holders[i], dossier);
    return true;
}

Pertes& Pertes_Ecriture() { return pertes(); }

namespace {

void assemblage(Fichier& f, const Tool& t, const QString& dossier)
{
    if (Ecrire_Assemblage(f, t, dossier))
        compterAssemblage(t);
    else
        nonEcrit(t.Ident);
}

// A stand-alone component: every section of the file hangs from a tool (an
// attachment or an extension follows the tool it holds), so it has no
// place; it is named.
void composantNonEcrit(const QString& ident)
{
    ++pertes().composants;
    pertes().nomsComposants << ident;
}

} // namespace

int Export_NCSimul(const QString& chemin, int mode)
{
    const ToolListe& lib = Librairie();
    pertes() = Pertes();
    const QString dossier = QFileInfo(chemin).absolutePath();
    Fichier f;
    // The profile files wait for the disk together, before the library
    // file that names them is put in place.
    textlines::SyncBatch profils;
    Ecrire_Entete(f);
    if (mode != 0) {
        const int total = int(lib.Tool_Ind.count() + lib.Tools.count());
        int fait = 0;
        for (int k = 1; k <= lib.Tool_Ind.count(); ++k) {
            ModuleGeneral::Avancement(++fait, total);
            if (lib.Cutters.valid(lib.Tool_Ind[k]))
                ecrireStandAlone(f, lib.Cutters[lib.Tool_Ind[k]], dossier);
        }
        for (const Tool& t : lib.Tools) {
            ModuleGeneral::Avancement(++fait, total);
            assemblage(f, t, dossier);
        }
        for (int k = 1; k <= lib.Comp_Ind.count(); ++k)
            if (lib.Holders.valid(lib.Comp_Ind[k]))
                composantNonEcrit(lib.Holders[lib.Comp_Ind[k]].Ident);
    } else {
        if (lib.Tools.valid(lib.Sel_Assm))
            assemblage(f, lib.Tools[lib.Sel_Assm], dossier);
        if (lib.Holders.valid(lib.Sel_Comp))
            composantNonEcrit(lib.Holders[lib.Sel_Comp].Ident);
        if (lib.Cutters.valid(lib.Sel_Tool))
            ecrireStandAlone(f, lib.Cutters[lib.Sel_Tool], dossier);
    }
    Ecrire_Fin(f);
    if (!profils.finish() || f.echec)
        return 4;
    const QString texte = f.lignes.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
    return textlines::saveFileAtomically(chemin, Cp1252::encode(texte)) ? 0 : 4;
}

} // namespace ECRITURE_NCSIMUL_LIB
