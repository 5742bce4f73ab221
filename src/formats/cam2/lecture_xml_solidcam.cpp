/*
 * Reads a SolidCAM XML tool export into the tool library by configuring the line reader shared
 * with the Openmind formats. Dialecte_SolidCAM supplies the table of levels and tags,
 * Elements_SolidCAM the objects that receive tools, turning holders and inserts, and
 * Langue_SolidCAM ties both to Trace, which decodes drawings. Lecture_SolidCAM_XML checks the
 * file, empties the library when asked, then hands the lines to Lire_Lignes. An element starts
 * with debut, receives its lines, contours and drawings, and is completed by fin. The element
 * objects are static and reused, so debut has to clear what the previous element left.
 */
#include "formats/cam2/lecture_xml_solidcam.h"

#include "core/commun_xml.h"
#include "core/fonction_texte.h"
#include "core/lecture_xml.h"
#include "core/modulegeneral.h"
#include "core/textlines.h"
#include "core/vb.h"
#include "formats/cam2/conversion_pouce.h"
#include "formats/cam2/lecture_openmind.h"
#include "formats/cam2/lecture_openmind_machine.h"
#include "formats/cam2/lecture_openmind_outils.h"
#include "formats/cam2/lecture_solidcam_generique.h"
#include "model/aa_module_conversion.h"
#include "model/aa_module_conversion_vocabulary.h"
#include "model/compte_rendu_lecture.h"
#include "model/library.h"

#include <QFileInfo>
#include <QHash>
#include <QStringList>
#include <algorithm>
#include <memory>
#include <string>

namespace LECTURE_XML_SOLIDCAM {

namespace {

using namespace LECTURE_OPENMIND;
using namespace LECTURE_OPENMIND::Grammaire;
using Machine::Inconnu;
using Machine::Reste;
using Machine::Retour;
namespace G = LECTURE_SOLIDCAM_GENERIQUE;

// The accented text is stored as UTF-8 bytes, so it must go through fromUtf8 and not a Latin-1
// conversion, as Vocabulaire_SolidCAM and Inconnu_ do.
const char* const Prefixe = "Mot clé inconnu lecture fichier SolidCAM xml pour ";

// The word is taken as Latin-1, so it should stay plain ASCII; case is ignored on both sides.
bool Est(const QString& texte, const char* mot) { return texte.compare(QLatin1String(mot), Qt::CaseInsensitive) == 0; }

const Vocabulaire& Vocabulaire_SolidCAM()
{
    static const Vocabulaire v{QString::fromUtf8(Prefixe), &G::Forme_Plaquette, &G::Code_Type_Outil_SolidCAM,
                               &G::Code_Lubrification};
    return v;
}

// Builds a journal text from the vocabulary of the running read, the context and the unknown word.
// The context carries its own separator, for instance "cut param : ".
QString Inconnu_(const Etat& e, const char* contexte, const QString& item)
{
    return e.vocabulaire->prefixe + QString::fromUtf8(contexte) + item;
}

// --- The levels of the export -----------------------------------------------------------

const Machine::Dialecte& Dialecte_SolidCAM()
{
    using M = Machine::Niveau;
    using P = std::vector<Machine::Parametre>;
    // The shared texts come first and the three own suffixes are appended after them. The indexes
    // 17, 18 and 19 used below reach those three only as long as Textes_Partages returns 17 texts;
    // a change of that count would shift the messages without any compile error.
    static const std::vector<std::string> textes = [] {
        std::vector<std::string> t = Textes_Partages(Prefixe);
        for (const char* suite : {"informations coolant : ", "parametre coolant : ", "Contour 2D :"})
            t.push_back(std::string(Prefixe) + suite);
        return t;
    }();
    // Hands out a pointer into the static vector. It stays valid because textes is const and lives
    // until the program ends; the index is not checked.
    const auto t = [](int i) { return textes[size_t(i)].c_str(); };

    static const char* const collections[] = {"holders", "extensions", "spindles", "toolHolders", "ncTools", "tools",
                                              "inserts", "coolants", "cuttingMaterials", "materials", "couplings"};
    // One closing tag for each name in collections: a collection added there needs its line here
    // and, for its self-closed form, in vides.
    static const char* const fins[] = {"/holders", "/extensions", "/spindles", "/toolHolders", "/ncTools", "/tools",
                                       "/inserts", "/coolants", "/cuttingMaterials", "/materials", "/couplings"};
    static const char* const vides[] = {"holders/", "extensions/", "spindles/", "toolHolders/", "ncTools/", "tools/",
                                        "inserts/", "coolants/", "cuttingMaterials/", "materials/", "couplings/",
                                        "customDataClasses/"};
    // Lists what the root level accepts. An opening collection moves to the Collection level, a
    // self-closed one changes nothing, and "/results" goes back to the level before the root.
    std::vector<Machine::Transition> racine = {{"/results", Racine_Fermee, AvantRacine}};
    std::vector<Machine::Transition> finsCollections;
    for (const char* c : collections)
        racine.push_back({c, Collection_Ouverte, Collection});
    for (const char* c : fins)
        finsCollections.push_back({c, Collection_Fermee, Reste});
    // Self-closed collections are added to finsCollections too, so they reach the Collection level
    // and the shared dialect together with the closing tags.
    for (const char* c : vides) {
        racine.push_back({c, Rien, Reste});
        finsCollections.push_back({c, Rien, Reste});
    }
    // Starts from the shared collection entries, then adds the tags proper to this export. The
    // copy is local, so the shared list is not altered for other formats.
    std::vector<Machine::Transition> collection = Elements_Collection();
    collection.insert(collection.end(), {
        {"cuttingMaterial", Imbrique, MatiereOutil},
        {"coolant", Imbrique, Arrosage},
        {"coolant/", Rien, Reste},
        {"/omtdx", Racine_Fermee, AvantRacine}});
    // A collection opened while already at the Collection level stays there, whereas from the root
    // the same tag has to change level.
    for (const char* c : collections)
        collection.push_back({c, Collection_Ouverte, Reste});
    collection.insert(collection.end(), finsCollections.begin(), finsCollections.end());
    const auto param = Machine::Transition{"param", Parametre, Reste};
    const P arrosage = {{"flood", Aucun}, {"through tool", Aucun}};
    // A drawing's lines and arcs; anything else is told with its text.
    const std::vector<Machine::Transition> trace = {{"line", Trace_SVG, Reste}, {"path", Trace_SVG, Reste}};
    // The first list is taken by value, so trace itself is unchanged and can be extended twice
    // with different closing tags.
    const auto avec = [](std::vector<Machine::Transition> a, const std::vector<Machine::Transition>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };

    // One entry per level: its tags, what to do with an unlisted tag and the message for it. The
    // two drawing levels share the line and path tags but differ at "/g": a component's contour
    // ends and returns there, while a tool's drawing stays open for its next group.
    std::vector<M> niveaux = {
        M{AvantRacine, {{"results", Racine_Ouverte, Racine}}},
        M{Racine, racine},
        M{Collection, collection, Inconnu::BaliseLigne, "Mot clé inconnu lecture fichier SolidCAM xml niveau 0 : "},
        // A component's drawing is one contour: its group ends it (or the
        // drawing's end, when it has no group).
        M{ContourSVG, avec(trace, {{"/g", Contour_Ferme, Retour}, {"/svg", Contour_Ferme, Retour}}),
          Inconnu::Interieur, t(19)},
        // A tool's drawing: groups, each handed to the tool at its end.
        M{Dessin,
          avec(trace, {{"g", Groupe_Ouvert, Reste}, {"/g", Groupe_Ferme, Reste}, {"/svg", Rien, Retour}}),
          Inconnu::Interieur, t(19)},
        // A coolant block of a collection goes back to the collection.
        M{Arrosage,
          {param, {"coolant", Imbrique, Reste}, {"coolant/", Rien, Reste}, {"/coolant", Imbrique_Ferme, Reste}},
          Inconnu::Balise, t(17), arrosage, t(18), true},
        // One of a tool or a turning holder goes back to it.
        M{ArrosageElement, {param, {"/coolant", Rien, Retour}}, Inconnu::Balise, t(17), arrosage, t(18), true},
        // The lines not listed go to the element reader.
        M{ElementOutil,
          {{"geometry", Geometrie_Ouverte, Geometrie, true},
           {"cont2D", Contour_Ouvert, Contour, true},
           {"svg", Dessin_Ouvert, Dessin, true},
           {"coupling", Couplage_Ouvert, CouplageElement, true},
           {"coolant", Bloc, ArrosageElement, true}}},
    };
    // Built once, from the first call. It keeps the address of textes and pointers to its strings,
    // which is why textes must be static as well.
    static const Machine::Dialecte d =
        Dialecte_Partage(std::move(niveaux),
                         {.textes = &textes,
                          .texteContour = t(19),
                          .texteAssemblage = "Mot clé inconnu lecture fichier XML SolidCAM pour assemblé  :",
                          .parametresAssemblageSansCasse = true,
                          .dessinComposant = true,
                          .finsCollections = finsCollections},
                         true);
    return d;
}

// A value of a drawing refused: named in the read's report with the line.
void Refuser_Trace(const Etat& e, const Fonction::Nombre_Lu& lu, const QString& champ, const QString& texte)
{
    // Without a report attached to the read, the refusal is silent; the callers leave the value
    // out in either case.
    if (e.nombres)
        e.nombres->refuser(lu, e.numeroLigne, champ, texte);
}

// A line or an arc of a drawing: its points appended to the buffer, svg x as
// the height along the axis and svg y as the radius. Each number is read
// whole: a point with a coordinate that is not a number, or that no Single
// holds, is left out whole (a point at 0 would bend the contour), an arc with
// one such number too; each is named in the read's report.
void Trace(Etat& e, const Balise& b)
{
    // The buffer is shared through the state: points gather here until the contour or group ends,
    // when fin_contour or fin_dessin takes them from e.contour.
    VBArray<ProfilPoint>& c = e.contour;
    const auto hauteur = [&e](float y) { e.hauteurMax = std::max(e.hauteurMax, y); };
    if (Est(b.nom, "line")) {
        // The ends (1 and 2) with a refused coordinate.
        bool refuse[3] = {false, false, false};
        // A first pass finds the bad ends before anything is appended, since x1 would otherwise
        // already be in the buffer when y1 turns out unreadable. With x1="10" y1="abc" x2="30"
        // y2="5", refuse[1] is set and the second pass adds a single point, from x2 and y2.
        for (int i = 1; i <= b.nombre; ++i) {
            const QString n = b.nomAttribut(i).toLower();
            if (n.size() != 2 || (n[0] != QLatin1Char('x') && n[0] != QLatin1Char('y')) ||
                (n[1] != QLatin1Char('1') && n[1] != QLatin1Char('2')))
                continue;
            const Fonction::Nombre_Lu lu = Fonction::Lire_Nombre_Simple(b.valeurAttribut(i));
            // An empty coordinate is not a refusal: its end is kept and the second pass passes the
            // empty text to e.nombre.
            if (lu.ok() || lu.etat == Fonction::Nombre_Lu::Vide)
                continue;
            refuse[n[1] == QLatin1Char('1') ? 1 : 2] = true;
            Refuser_Trace(e, lu, b.nomAttribut(i), b.valeurAttribut(i));
        }
        for (int i = 1; i <= b.nombre; ++i) {
            const QString n = b.nomAttribut(i).toLower();
            const QString v = b.valeurAttribut(i);
            // Drops both coordinates of a refused end. Another two-letter attribute may also be
            // skipped here, which changes nothing as the tests below take x and y names only.
            if (n.size() == 2 && refuse[n[1] == QLatin1Char('1') ? 1 : 2])
                continue;
            // An x opens a new point and a y completes the last one, so an end's y has to follow
            // its own x, as in x1, y1, x2, y2.
            if (n == QLatin1String("x1") || n == QLatin1String("x2")) {
                ProfilPoint p;
                p.Kind = QStringLiteral("C");
                p.Y = e.nombre(v, n);
                c.append(p);
                hauteur(p.Y);
            } else if ((n == QLatin1String("y1") || n == QLatin1String("y2")) && c.count() > 0) {
                // VBArray counts from 1, so the index count() is the last point. The count test
                // above drops a y that comes before any point exists.
                c[c.count()].X = e.nombre(v, n);
            }
        }
        return;
    }
    for (int i = 1; i <= b.nombre; ++i) {
        if (b.nomAttribut(i).compare(QLatin1String("d"), Qt::CaseInsensitive) != 0)
            continue;
        ProfilPoint debut, fin, centre;
        float rayon = 0;
        Fonction::Nombre_Lu lu;
        QString texte;
        // On failure lu and texte describe the number at fault, and nothing has been appended yet,
        // so the arc disappears as a whole.
        if (!G::Decode_Arc_SVG(b.valeurAttribut(i), debut, fin, centre, rayon, lu, texte)) {
            Refuser_Trace(e, lu, b.nomAttribut(i), texte);
            continue;
        }
        // An arc takes three entries in the order start, centre, end. The centre is left out of
        // the height below because it is not a point of the outline and may lie beyond it.
        c.append(debut);
        c.append(centre);
        c.append(fin);
        hauteur(debut.Y);
        hauteur(fin.Y);
    }
}

// --- Cutting sets ---------------------------------------------------------------------------

enum Jeu_Propre { J_Commentaire = J_Partages, J_Nom };
using Champ_Jeu = int;

// Keys are in lower case because the lookup lowers the name first; a key with a capital would
// never be found. Several names may lead to one code, as "reducedfeedrate" and "retractfeedrate"
// do with J_F4. Names mapped to J_Aucun are listed so that they are recognised and not reported as
// unknown.
const QHash<QString, Champ_Jeu>& Params_Jeu()
{
    static const QHash<QString, Champ_Jeu> t = [] {
        QHash<QString, Champ_Jeu> h;
        const std::pair<const char*, Champ_Jeu> lignes[] = {
            {"lengthofunit", J_Unite},       {"comment", J_Commentaire},     {"workmaterial", J_Matiere},
            {"cuttingmaterial", J_MatiereOutil}, {"name", J_Nom},            {"spinrate", J_Vc},
            {"feedrate", J_Fz},              {"feedrateperrev", J_Fz},       {"feedz", J_F2},
            {"planefeedrate", J_F1},         {"spindlespeed", J_S},          {"reducedfeedrate", J_F4},
            {"retractfeedrate", J_F4},       {"fullcutfeedrate", J_F5},      {"cuttinglength", J_AP},
            {"cuttingwidth", J_AE},          {"plungeangle", J_Plongee},     {"coolant", J_Arrosage},
            {"coolants", J_Arrosage},        {"feedfinish", J_Aucun},        {"spinfinish", J_Aucun},
            {"cuttingdirection", J_Aucun},   {"maxredfeedrateangle", J_Aucun}, {"spindlespeedunit", J_Aucun},
            {"feedrateunit", J_Aucun},       {"reducedfeedrateperrev", J_Aucun}, {"retractfeedrateperrev", J_Aucun},
            {"units", J_Aucun},              {"active", J_Aucun},
        };
        for (const auto& [nom, champ] : lignes)
            h.insert(QString::fromLatin1(nom), champ);
        return h;
    }();
    return t;
}

// The "feedsandspins" / "feedandspin" lines of an element. Values are read
// as the file writes them; a set read in inches is brought to millimetres as
// a whole when it is stored.
class Jeux {
public:
    // Must run when an element starts: with ouvert_ left true by an element that ended inside a
    // set, the next element's lines would be taken as set lines. The set itself is cleared later,
    // when one opens.
    void commencer()
    {
        compteur_ = 0;
        ouvert_ = false;
    }

    // A line of the element; true when it was one of the sets'. outil is the
    // cutter a set's plunge angle goes to; ranger: a finished set is stored
    // on it (else dropped).
    bool ligne(Etat& e, const Balise& b, Cutter* outil, bool ranger)
    {
        if (!ouvert_) {
            // The group tags restart the numbering, so the first set of a group is number 1 again.
            if (Est(b.nom, "feedsandspins") || Est(b.nom, "/feedsandspins") || Est(b.nom, "feedsandspins/")) {
                compteur_ = 0;
                return true;
            }
            // Not a set line: false tells the caller to treat the line itself.
            if (!Est(b.nom, "feedandspin") && !Est(b.nom, "feedandspin/"))
                return false;
            ++compteur_;
            jeu_ = CutParam();
            // The feeds noted in the state belong to one set; those of the previous set must not
            // carry over into this one.
            e.avancesLues.clear();
            jeu_.TypeOfUse = 1;
            // A tag counts as self-closed either by its flag or by a slash at the end of its name.
            // Such a set gets no further line, so it is stored at once with its default values.
            ouvert_ = !b.fermee && !b.nom.endsWith(QLatin1Char('/'));
            if (!ouvert_)
                Ranger_Jeu(e, jeu_, compteur_, ranger ? outil : nullptr);
            return true;
        }
        if (Est(b.nom, "/feedandspin")) {
            ouvert_ = false;
            // A null cutter is how a set is dropped, so the call is the same whether or not the
            // element keeps its sets.
            Ranger_Jeu(e, jeu_, compteur_, ranger ? outil : nullptr);
        } else if (Est(b.nom, "/feed") || Est(b.nom, "/spin")) {
            // The set ends there without being kept.
            ouvert_ = false;
        } else if (b.nom == QLatin1String("param")) {
            parametre(e, b, outil);
        } else {
            // The line is reported but still counts as consumed: while a set is open, every line
            // returns true and the element does not see it.
            e.journal(Inconnu_(e, "FeedAndSpin : ", b.nom));
        }
        return true;
    }

private:
    void parametre(Etat& e, const Balise& b, Cutter* outil)
    {
        const Param p = Lire_Param(b);
        if (p.nom.isEmpty())
            return;
        const auto it = Params_Jeu().constFind(p.nom.toLower());
        if (it == Params_Jeu().cend()) {
            e.journal(Inconnu_(e, "cut param : ", p.nom));
            return;
        }
        // Codes common to the Openmind formats are handled first, and the switch below serves
        // those that Effet_Jeu did not take. Own codes start at J_Partages so that the two ranges
        // do not overlap.
        if (Effet_Jeu(e, jeu_, outil, *it, p.valeur, p.nom))
            return;
        CutParam& j = jeu_;
        switch (*it) {
        case J_Commentaire: j.Comment = p.valeur; break;
        case J_Nom:
            // The name also decides the use: "roughing" in any case gives 0 and another name gives
            // 1. "tap cutting data" leaves the value as it stands, which is the 1 given at opening
            // unless an earlier name line changed it.
            j.TypeOfApplication = p.valeur;
            if (Est(p.valeur, "roughing"))
                j.TypeOfUse = 0;
            else if (p.valeur != QLatin1String("tap cutting data"))
                j.TypeOfUse = 1;
            break;
        }
    }

    int compteur_ = 0;
    bool ouvert_ = false;
    CutParam jeu_;
};

// --- Tools ------------------------------------------------------------------------------------

enum Special { S_Id = S_Partages, S_Unites, S_UnitePas };

// What one parameter name triggers. The three effects are independent and can be combined: a
// Cutter field to fill, a slot of the gathered values, and a special treatment.
struct Param_Outil {
    float Cutter::*champ = nullptr;
    Recueil recueil = R_Aucun;
    int special = S_Aucun;
};

// Lower-case names as searched by Outil::parametre. "total length" shows a double effect: it fills
// TotalLen and also the slot that fin_dessin needs to turn drawing positions into heights. Where
// several names share a field, as "cone angle", "drill angle" and "chamfer angle" do with
// PointAng, the last one in the file wins.
const QHash<QString, Param_Outil>& Params_Outil()
{
    static const QHash<QString, Param_Outil> t = [] {
        QHash<QString, Param_Outil> h;
        const std::pair<const char*, Param_Outil> lignes[] = {
            {"id", {nullptr, R_Aucun, S_Id}},
            {"objguid", {nullptr, R_Aucun, S_Guid}},
            {"units", {nullptr, R_Aucun, S_Unites}},
            {"description", {nullptr, R_Aucun, S_Commentaire}},
            {"comment", {nullptr, R_Aucun, S_Commentaire}},
            {"number of teeth", {nullptr, R_Aucun, S_Aretes}},
            {"spindlerotation", {nullptr, R_Aucun, S_Rotation}},
            {"outside holder length", {&Cutter::Length}},
            // How deep the cutter reaches: the length up to its shoulder.
            {"shoulder length", {&Cutter::UseableLen}},
            {"cutting edge length", {&Cutter::CutEdgeLen, R_LongueurCoupe}},
            {"total length", {&Cutter::TotalLen, R_LongueurTotale}},
            {"diameter", {&Cutter::Diameter}},
            {"core diameter", {&Cutter::CoreDiam}},
            {"core height", {&Cutter::CoreDepth}},
            {"taper height", {nullptr, R_HauteurCone, S_HauteurCone}},
            {"taper angle", {&Cutter::ChamferAng, R_AngleCone}},
            {"corner radius", {&Cutter::CornerRad}},
            {"lower corner radius", {&Cutter::CornerRad}},
            {"lower radius", {&Cutter::CornerRad}},
            {"cone angle", {&Cutter::PointAng}},
            {"drill angle", {&Cutter::PointAng}},
            {"chamfer angle", {&Cutter::PointAng}},
            {"min drill diameter", {&Cutter::DiamL}},
            {"minimum groove diameter", {&Cutter::DiamL}},
            {"max drill diameter", {&Cutter::DiamH}},
            {"maximum groove diameter", {&Cutter::DiamH}},
            {"barrel height", {&Cutter::CutEdgeLen, R_HauteurTonneau}},
            {"barrel radius", {nullptr, R_RayonTonneau}},
            {"base diameter", {nullptr, R_DiamBase}},
            {"center height", {nullptr, R_HauteurCentre}},
            {"barrel taper angle", {nullptr, R_AngleTonneau}},
            {"base corner radius", {nullptr, R_RayonBase}},
            {"lens radius", {nullptr, R_RayonLentille}},
            {"tip diameter", {&Cutter::PointDiam, R_DiamPointe}},
            {"tip length", {&Cutter::DrillLen}},
            {"tool shaft type", {nullptr, R_Aucun, S_TypeQueue}},
            {"arbor diameter", {&Cutter::ShankDiam}},
            {"tool shaft chamfer def mode", {nullptr, R_Aucun, S_ModeChanfrein}},
            {"tool shaft chamfer abs pos", {nullptr, R_PosChanfrein}},
            {"tool shaft chamfer length", {nullptr, R_LongChanfrein}},
            {"pitch", {&Cutter::Pitch}},
            {"pitch units", {nullptr, R_Aucun, S_UnitePas}},
            {"drill section", {&Cutter::ChamferLen}},
            {"chamfer length", {&Cutter::ChamferLen}},
            {"section diameter", {&Cutter::PointDiam}},
            {"disc height", {nullptr, R_Aucun, S_Disque}},
            {"leadin length", {&Cutter::PointLen}},
            {"spindle speed", {&Cutter::MaxSpindleSpeed}},
            {"max spindle speed", {&Cutter::MaxSpindleSpeed}},
            {"upper chamfer angle", {&Cutter::UpperChamferAng}},
            {"upper chamfer height", {&Cutter::UpperChamferLen}},
            {"upper corner radius", {&Cutter::UpperRad}},
            {"profile radius", {&Cutter::APT_R2}},
            {"upper radius", {&Cutter::APT_F2}},
        };
        for (const auto& [nom, p] : lignes)
            h.insert(QString::fromLatin1(nom), p);
        // Known names with no field, slot or special effect. Being in the table keeps them out of
        // the journal, and their values are not read as numbers, so text in them raises no
        // refusal.
        for (const char* nom :
             {"message1", "shoulder diameter", "shoulder angle", "tapered", "cutting material",
              "no tip length", "break through length", "tip type", "collar", "use polyeder", "extrusion thickness",
              "max cutting depth", "insert", "tool holder", "tool shaft enabled", "tool shaft chamfer angle",
              "use shape", "back angle", "nominaldiameter", "leadin diameter", "feedrate", "minor thread diameter",
              "upper corner type", "lower corner type", "spindle speed factor", "plane feedrate factor",
              "cutting width factor", "cutting length factor", "max feedrate"})
            h.insert(QString::fromLatin1(nom), Param_Outil{});
        return h;
    }();
    return t;
}

// A "tool": a listed cutter, its parameters, sets, blocks and drawing.
class Outil : public Element_Outil {
public:
    // Adds the cutter to the library before its parameters are known and keeps its index; later
    // calls fill the stored entry in place.
    int debut(Etat& e, const Balise& b) override
    {
        Cutter c;
        for (int i = 1; i <= b.nombre; ++i) {
            const QString n = b.nomAttribut(i), v = b.valeurAttribut(i);
            // Both attributes write Ident, so the later one on the line wins. An "id" parameter
            // fills it afterwards only if it is still empty.
            if (n == QLatin1String("name") || n == QLatin1String("usertype")) {
                c.Ident = v;
            } else if (n == QLatin1String("type")) {
                c.TypeTool = Est(v, "milling") ? 1 : -1;
            } else if (n == QLatin1String("subtype")) {
                int sousType = 0;
                // One subtype text yields both numbers: the type code is returned and the subtype
                // comes back through sousType. The type name is then derived from the code, which
                // keeps the two in agreement.
                c.NumType = G::Code_Type_Outil_SolidCAM(v, sousType);
                c.SubType = sousType;
                c.Type = AA_Module_Conversion::Nom_Type_Outil(c.NumType);
            } else {
                e.journal(QStringLiteral("Tag inconnu lecture fichier SolidCAM xml pour param Tool :") +
                          b.valeurAttribut(1));
            }
        }
        c.AssemblyOnly = 0;
        c.OrigineFolder = e.dossier;
        c.OriginalFile = e.origine;
        index_ = Librairie().addListedCutter(c);
        ++e.nbOutils;
        // The same object serves the next tool, so its working values go back to zero. A total
        // length left from the previous tool would otherwise place the new drawing at wrong
        // heights when the file gives none.
        recueil_.fill(0);
        hauteur_ = 0;
        libre_ = false;
        bloc_ = Bloc_::Aucun;
        jeux_.commencer();
        return index_;
    }

    // The order of the tests matters: an open block takes its lines first, then the cutting sets,
    // and what remains belongs to the tool. A "param" has the same tag in all three places, and
    // only this order tells which one it belongs to.
    void ligne(Etat& e, const Balise& b) override
    {
        Cutter* c = outil();
        switch (bloc_) {
        case Bloc_::Aucun: break;
        case Bloc_::SpinFeed:
            if (Est(b.nom, "/spin") || Est(b.nom, "/feed")) {
                bloc_ = Bloc_::Aucun;
            } else if (b.nom == QLatin1String("param")) {
                // The content of a spin or feed block is not stored; names are compared with this
                // list just to report the unknown ones.
                static const QStringList connus = {QStringLiteral("units"), QStringLiteral("type"),
                                                   QStringLiteral("rate"), QStringLiteral("direction"),
                                                   QStringLiteral("finish")};
                const Param p = Lire_Param(b);
                if (!p.nom.isEmpty() && !connus.contains(p.nom.toLower()))
                    e.journal(Inconnu_(e, "cut param spin/feed : ", p.nom));
            } else {
                e.journal(Inconnu_(e, "Feed / Spin : ", b.nom));
            }
            return;
        case Bloc_::IData:
            if (Est(b.nom, "/idata"))
                bloc_ = Bloc_::Aucun;
            else if (b.nom != QLatin1String("param"))
                e.journal(Inconnu_(e, "informations iData : ", b.nom));
            return;
        case Bloc_::Filetage:
            if (Est(b.nom, "/thread"))
                bloc_ = Bloc_::Aucun;
            else if (b.nom != QLatin1String("param"))
                e.journal(Inconnu_(e, "informations Thread : ", b.nom));
            return;
        }
        if (jeux_.ligne(e, b, c, true))
            return;
        // A self-closed tag must not open a block: no closing tag would follow, and the rest of
        // the tool would be swallowed as block content.
        const bool ouvert = !b.fermee && !b.nom.endsWith(QLatin1Char('/'));
        if (b.nom == QLatin1String("param")) {
            parametre(e, b);
        } else if (Est(b.nom, "spin") || Est(b.nom, "feed") || Est(b.nom, "spin/") || Est(b.nom, "feed/")) {
            if (ouvert)
                bloc_ = Bloc_::SpinFeed;
        } else if (Est(b.nom, "idata") || Est(b.nom, "idata/")) {
            if (ouvert)
                bloc_ = Bloc_::IData;
        } else if (Est(b.nom, "thread") || Est(b.nom, "thread/")) {
            if (ouvert)
                bloc_ = Bloc_::Filetage;
        } else {
            e.journal(Inconnu_(e, "outil :", b.nom));
        }
    }

    void geometrie(Etat& e, const Balise& b) override
    {
        const QString nom = b.valeur(QStringLiteral("name"));
        // Compared with exact case, unlike the tags. A name found in neither group is reported and
        // leaves libre_ as the previous geometry set it.
        static const QStringList normaux = {QStringLiteral("Default"),     QStringLiteral("halfRevGeom"),
                                            QStringLiteral("extrGeom"),    QStringLiteral("fullRevGeom"),
                                            QStringLiteral("Geometria esatta"), QStringLiteral("freeTip")};
        if (normaux.contains(nom))
            libre_ = false;
        else if (nom == QLatin1String("freeShaft"))
            libre_ = true;
        else
            e.journal(Inconnu_(e, "Name geometry outil:", nom));
    }

    void fin_contour(Etat& e, bool dansGeometrie) override
    {
        Cutter* c = outil();
        if (c == nullptr)
            return;
        // The free-shaft mark counts only for a contour inside a geometry; a contour elsewhere in
        // the tool must not inherit it from an earlier geometry.
        Partager_Contour(*c, e.contour, dansGeometrie && libre_);
        if (dansGeometrie)
            Regle_Lamage(*c, recueil_);
    }

    // The cut group holds the cutting profile, with heights from the tip
    // (the total length minus the drawing's x); the shaft group the body,
    // with heights from the top of the cutting profile.
    void fin_dessin(Etat& e) override
    {
        Cutter* c = outil();
        if (c == nullptr)
            return;
        // Comes from the "total length" parameter, which therefore has to precede the drawing.
        // Without it T is 0 and the cut group is skipped.
        const float T = recueil_[R_LongueurTotale];
        const VBArray<ProfilPoint>& points = e.contour;
        if (e.groupe == QLatin1String("CUT")) {
            if (T > 0 && points.count() > 0) {
                for (int i = 1; i <= points.count(); ++i) {
                    ProfilPoint p = points[i];
                    // With T = 100, drawing positions 100 and 70 become heights 0 and 30. hauteur_
                    // follows the last point, here 30, and not the greatest height.
                    p.Y = T - p.Y;
                    c->ProfilFF.append(p);
                    hauteur_ = p.Y;
                }
                // Repeats the last point at radius 0, so the cutting profile closes on the axis.
                // The list cannot be empty here, as at least one point was just appended.
                ProfilPoint ferme = c->ProfilFF[c->ProfilFF.count()];
                ferme.X = 0;
                c->ProfilFF.append(ferme);
                c->NbProfilFF = c->ProfilFF.count();
            }
        } else if (e.groupe == QLatin1String("SHAFT")) {
            for (int i = 1; i <= points.count(); ++i) {
                ProfilPoint p = points[i];
                // Measured from the top of the cutting profile, so the cut group has to come
                // before the shaft. With T = 100 and hauteur_ = 30, positions 70 and 0 give
                // heights 0 and 70.
                p.Y = (T - p.Y) - hauteur_;
                // The first shaft point is preceded by its projection on the axis, so that the
                // body starts from radius 0. A profile that already holds points is simply
                // continued.
                if (c->Profil.isEmpty()) {
                    ProfilPoint axe = p;
                    axe.X = 0;
                    c->Profil.append(axe);
                }
                c->Profil.append(p);
            }
            c->NbProfil = c->Profil.count();
            hauteur_ = 0;
        }
        Regle_Lamage(*c, recueil_);
    }

    void fin(Etat& e) override
    {
        Cutter* c = outil();
        if (c == nullptr)
            return;
        // Has to come before the conversion: recueil_ holds numbers in the file's unit and is not
        // converted, so the cutter must still be in that unit when both are combined.
        Finir_Outil(*c, recueil_);
        Outil_En_Millimetres(*c, LECTURE_FUSION360::Refus_Pouce_Rapport(e.nombres, e.numeroLigne));
        ToolListe& lib = Librairie();
        // Leaves the tool just read as the library's selection, with no component or assembly
        // selected, and then forgets the index so that later calls do not touch this tool.
        lib.Sel_Tool = index_;
        lib.Sel_Comp = 0;
        lib.Sel_Assm = 0;
        index_ = 0;
    }

private:
    enum class Bloc_ { Aucun, SpinFeed, IData, Filetage };

    // Looks the cutter up again at each use instead of keeping a pointer, which could dangle once
    // the list grows. Callers must expect null when the index is not valid.
    Cutter* outil()
    {
        ToolListe& lib = Librairie();
        return lib.Cutters.valid(index_) ? &lib.Cutters[index_] : nullptr;
    }

    void parametre(Etat& e, const Balise& b)
    {
        const Param p = Lire_Param(b);
        Cutter* c = outil();
        if (p.nom.isEmpty() || c == nullptr)
            return;
        const auto it = Params_Outil().constFind(p.nom.toLower());
        if (it == Params_Outil().cend()) {
            e.journal(Inconnu_(e, "param name Cutter : ", p.nom));
            return;
        }
        // Only a parameter that fills a number is read as one.
        const float v =
            it->champ || it->recueil != R_Aucun || it->special == S_Disque ? e.nombre(p.valeur, p.nom) : 0.0f;
        if (it->champ)
            c->*(it->champ) = v;
        if (it->recueil != R_Aucun)
            recueil_[it->recueil] = v;
        // Shared treatments run first and end the work when they apply; the switch below is
        // reached for the codes they leave.
        if (Effet_Parametre_Partage(e, *c, it->special, p.valeur, v, "SolidCAM"))
            return;
        switch (Special(it->special)) {
        case S_Id:
            c->IDN = p.valeur;
            // The name given on the tool's tag has priority; the id serves as name only when there
            // was none.
            if (c->Ident.isEmpty())
                c->Ident = p.valeur;
            break;
        case S_Unites:
            // Any value other than METRIC, even an empty one, is taken as inches. The factor is
            // kept in the shared state and not in the cutter.
            c->Unit = Est(p.valeur, "METRIC") ? QStringLiteral("MM") : QStringLiteral("IN");
            e.facteurUnite = c->Unit == QLatin1String("MM") ? 1.0f : LECTURE_FUSION360::PouceMm;
            break;
        case S_UnitePas: c->ThreadType = Est(p.valeur, "MM") ? QStringLiteral("M") : QStringLiteral("IN"); break;
        }
    }

    int index_ = 0;
    // Numbers gathered while the parameters are read, indexed by the R_ codes, and used later by
    // fin_dessin, Regle_Lamage and Finir_Outil.
    Valeurs_Outil recueil_{};
    float hauteur_ = 0;  // height of the top of the cutting profile drawn
    bool libre_ = false;
    Bloc_ bloc_ = Bloc_::Aucun;
    Jeux jeux_;
};

// A turning holder or an insert of the hyperMILL reader, with this export's
// cutting sets (read, then dropped).
class Avec_Jeux : public Element_Outil {
public:
    // Wraps an existing element reader: set lines are caught here and the other lines and events
    // are passed on unchanged.
    explicit Avec_Jeux(std::shared_ptr<Element_Outil> interieur) : interieur_(std::move(interieur)) {}

    int debut(Etat& e, const Balise& b) override
    {
        jeux_.commencer();
        cutter_ = interieur_->debut(e, b);
        return cutter_;
    }
    void ligne(Etat& e, const Balise& b) override
    {
        ToolListe& lib = Librairie();
        // The cutter is passed although sets are not stored, because a set's plunge angle goes to
        // it directly. Without this filter the inner reader would receive set lines.
        if (!jeux_.ligne(e, b, lib.Cutters.valid(cutter_) ? &lib.Cutters[cutter_] : nullptr, false))
            interieur_->ligne(e, b);
    }
    void geometrie(Etat& e, const Balise& b) override { interieur_->geometrie(e, b); }
    void fin_contour(Etat& e, bool dansGeometrie) override { interieur_->fin_contour(e, dansGeometrie); }
    void fin_dessin(Etat& e) override { interieur_->fin_dessin(e); }
    void fin(Etat& e) override
    {
        interieur_->fin(e);
        cutter_ = 0;
    }

private:
    std::shared_ptr<Element_Outil> interieur_;
    int cutter_ = 0;
    Jeux jeux_;
};

// One Outil and two wrappers serve the whole program. The tool reader is replaced outright, while
// the turning holder and insert readers are the default ones with set handling around them.
Elements_Outils& Elements_SolidCAM()
{
    static Elements_Outils e = [] {
        const Elements_Outils defaut = Elements_Defaut();
        Elements_Outils s;
        s.outil = std::make_shared<Outil>();
        s.porteOutil = std::make_shared<Avec_Jeux>(defaut.porteOutil);
        s.plaquette = std::make_shared<Avec_Jeux>(defaut.plaquette);
        return s;
    }();
    return e;
}

// The settings given to Lire_Lignes. The case flags make the names tolerant, and the function
// pointers let the shared reader reach this format's couplings, elements and drawing decoder. The
// pointers to the dialect and vocabulary stay valid since both are static.
const Langue& Langue_SolidCAM()
{
    static const Langue l = [] {
        Langue l;
        l.table = &Dialecte_SolidCAM();
        l.racine = QStringLiteral("Results");
        l.sansCasse = true;
        l.attributsSansCasse = true;
        l.dossiersRacine = true;
        l.couplageSansCasse = true;
        l.vocabulaire = &Vocabulaire_SolidCAM();
        l.texteNcTool = QStringLiteral("Mot clé inconnu lecture fichier XML SolidCAM pour ncTool  :");
        l.logiciel = QStringLiteral("SolidCAM");
        l.fichier = QStringLiteral("SolidCAM xml");
        l.couplings = &G::ListeCouplingsSolidCAM;
        l.elements = &Elements_SolidCAM;
        l.trace = &Trace;
        return l;
    }();
    return l;
}

} // namespace

int Lecture_SolidCAM_XML(const QString& chemin, bool nouvelle, const QString& origine)
{
    QByteArray octets;
    if (chemin.isEmpty() || !QFileInfo(chemin).isFile() || !textlines::readFile(chemin, octets))
        return 1;
    std::vector<int> controles;
    textlines::LineReader lignes = LECTURE_XML::Lecteur_Une_Balise_Par_Ligne(octets, &controles);
    QByteArray brute;
    lignes.next(brute);
    // Only line 1 is looked at: a comment before the declaration is refused.
    const QString premiere = Commun_XML::UTF8_Vers_Unicode(brute);
    // The match is exact, double quotes included: version='1.0' is refused. The test comes before
    // the library is emptied, so a wrong file costs nothing.
    if (!premiere.contains(QLatin1String("xml version=\"1.0\"")))
        return -1;
    // A file cut inside its list never replaces the library: it is told,
    // and nothing of it is taken in place of what the library holds.
    if (nouvelle) {
        bool racineFermee = false;
        // A non-zero line says where the file breaks off. If the root was closed before that point
        // the list is complete, and the read goes on.
        const int ligne = LECTURE_XML::Ligne_Coupee(octets, &racineFermee);
        if (ligne && !racineFermee) {
            CompteRendu::Couper(chemin, ligne);
            return 0;
        }
        // Reached only once the file was read, its declaration found and its list seen as
        // complete, since the former content cannot be brought back from here.
        AA_Module_Conversion::Vider_Librairie();
        Librairie().Ident = Fonction::Decompose_Chemin(chemin, 2);
    }
    // Gauge offsets come from the couplings of the file being read only.
    G::ListeCouplingsSolidCAM() = VBArray<Coupling>();
    const bool racine = premiere.contains(QLatin1String("<Results xmlns"));
    ModuleGeneral::LignesIgnorees ignorees;
    QStringList refus;
    LECTURE_XML::Nommer_Controles(controles, chemin, &ignorees);
    const Bilan b =
        Lire_Lignes(Langue_SolidCAM(), lignes, chemin, origine, racine ? Racine : AvantRacine, QString(), ignorees);
    // Added to the library, a cut file keeps its whole entries only.
    if (!b.faute)
        CompteRendu::Couper_Si_Ouvert(chemin, octets, b.entieres);
    // Runs once after the lines, also when the read ended on a fault.
    Completer_Jeux();
    const int resultat = b.faute ? 4 : 0;
    // A fault is also told by the caller's message of the result.
    ignorees.conclure(chemin, refus + b.refus, resultat == 0);
    return resultat;
}

} // namespace LECTURE_XML_SOLIDCAM
