/*
 * Reads a WorkNC holder library in XML and adds its assemblies, components and cutters to the
 * shared library that Librairie() returns, while its connectors go into a static list of their
 * own. Lecture_HLX takes the text one tag per line, looks up the pair of current state and element
 * name in a transition table, runs the action of that row through executer, then moves to the
 * row's next state. What the actions share, such as the indexes of the objects being read, the
 * nose length and the current line, lives in one Lecture object. The stacks hold component ids
 * until Completer_Assemblages_HLX is called after the last tag. Without the closing root tag, what
 * was added is taken back.
 */
#include "formats/cam1/lecture_worknc_hlx.h"

#include "core/commun_xml.h"
#include "core/fonction_geometrie.h"
#include "core/lecture_xml.h"
#include "core/modulegeneral.h"
#include "core/nombres_lecture.h"
#include "core/ressource.h"
#include "core/settings.h"
#include "core/textlines.h"
#include "core/vb.h"
#include "formats/cam1/lecture_worknc.h"
#include "formats/cam1/lecture_worknc_ctx.h"
#include "formats/cam1/lecture_worknc_import.h"
#include "model/aa_module_conversion.h"
#include "model/compte_rendu_lecture.h"
#include "model/library.h"

#include <QFileInfo>
#include <algorithm>
#include <cmath>

namespace LECTURE_WORKNC {

namespace {

void journal(const QString& texte) { ModuleGeneral::Message_Statut(texte); }

// A number of the file: its text up to the next blank or double quote. An
// empty text is a fault of the file (a run-time error that ends the
// reading). Within a read's report, any other text that is not wholly a
// number, or that no Single holds, is left out (0) and noted with its line
// and `champ`; outside one it is a fault of the file too.
float nombre(QStringView texte, const QString& champ)
{
    // Cutting at the first blank lets a caller pass a whole pair for its first number: "5 12.5"
    // gives 5. Cutting at a quote lets a piece such as 5" be read as 5.
    qsizetype fin = 0;
    while (fin < texte.size() && texte[fin] != QLatin1Char(' ') && texte[fin] != QLatin1Char('"'))
        ++fin;
    const QStringView t = texte.left(fin);
    if (!NombresWorkNC::actif() || t.trimmed().isEmpty())
        return vb::CSng(t.toString());
    return Nombre_WorkNC(t, champ);
}

// The text from the attribute `nom` on ("p=..." in `ccw="1" c="0 5" p="5 5"`),
// the attribute name standing alone before its "="; "" when it is absent.
QString depuisAttribut(const QString& attributs, QLatin1String nom)
{
    // Looking for "c" in `ccw="1" c="0 5" p="5 5"`: the c at 0 is not followed by "=", the one at
    // 1 has no blank before it, and the one at 8 passes both tests, so the text from position 8 on
    // is returned.
    qsizetype depuis = 0;
    while (true) {
        const qsizetype i = attributs.indexOf(nom, depuis);
        if (i < 0)
            return {};
        // Moved on before the tests, so that a rejected place is not found again and the loop
        // comes to an end.
        depuis = i + 1;
        if (i > 0 && attributs[i - 1] != QLatin1Char(' '))
            continue;
        qsizetype j = i + nom.size();
        while (j < attributs.size() && attributs[j] == QLatin1Char(' '))
            ++j;
        if (j < attributs.size() && attributs[j] == QLatin1Char('='))
            return attributs.mid(i);
    }
}

bool origine(const ProfilPoint& p) { return p.X == 0 && p.Y == 0; }

ProfilPoint pointC(float x, float y) { return ProfilPoint{x, y, QStringLiteral("C"), {}, {}}; }

// ---- The states of the reading ------------------------------------------------------

enum Etat : int {
    // States are compared for equality, not for rank, so the values carry no order. They must only
    // stay distinct.
    Haut = -2,          // top level
    Holders = -1,
    UnHolder = 0,
    Pile = 1,           // a holder's stack
    Composants = 2,
    Composant = 3,
    ProfilComposant = 4, // a component's profile or attributes
    Connecteurs = 5,
    Connecteur = 6,
    ProfilConnecteur = 7, // a connector's attributes or profile
    Outils = 8,
    Outil = 9,
    Forme = 10,         // a cutter's shape or attributes
    CourbeConnecteur = 11, // a connector's profile curve, read and not kept
    CourbeOutil = 12,
    ConnexionOutil = 13, // a cutter's connection, read and not kept
};

// What a row of the table has done by executer. Rien and Arret change nothing there; Lecture_HLX
// itself tests for Arret to leave its loop.
enum class Action {
    Rien,
    Arret,
    NouvelAssemblage,
    CommentaireAssemblage,
    DecalageConnexion,
    EntreePile,
    NouveauComposant,
    DebutProfil,
    FinComposant,
    PointXY,
    LigneVers,
    ArcVers,
    FinProfil,
    AttributComposant,
    NouveauConnecteur,
    AttributConnecteur,
    PointConnecteur,
    NouvelOutil,
    FinOutils,
    DebutCourbe,
    FormeOutil,
    QueueDroite,
    QueueConique,
    AttributOutil,
    RegleForet,
    AttributConnexion,
    LigneOutil,
    ArcOutil,
    FinCourbe,
};

// Element names that stand for a family: a cutter-shape element and its closing tag.
const char* const UneForme = "<forme>";
// Like UneForme, a marker that correspond recognises by its address and not by its text. A row
// must therefore use the constant itself, as the same text typed as a literal need not have the
// same address.
const char* const FinForme = "</forme>";

// One row of the automaton: in state `etat`, on `element`, do `action` and go on in `suivant`. A
// row whose two states are equal stays where it is.
struct Transition {
    Etat etat;
    // The tag's name in its exact case, with "/" in front for a closing tag and behind for an
    // empty element, so "Components", "/Components" and "Components/" are three different
    // elements.
    const char* element;
    Action action;
    Etat suivant;
};

// The first row of the state whose element matches wins.
const Transition Transitions[] = {
    {Haut, "Holders", Action::Rien, Holders},
    {Haut, "Components", Action::Rien, Composants},
    {Haut, "Connectors", Action::Rien, Connecteurs},
    {Haut, "Cutters", Action::Rien, Outils},
    {Haut, "/HolderInfo", Action::Arret, Haut},

    {Holders, "Holder", Action::NouvelAssemblage, UnHolder},
    {Holders, "/Holders", Action::Rien, Haut},

    {UnHolder, "File", Action::Rien, UnHolder},
    {UnHolder, "Attributes", Action::Rien, UnHolder},
    {UnHolder, "/Attributes", Action::Rien, UnHolder},
    {UnHolder, "Cutter", Action::Rien, UnHolder},
    {UnHolder, "Connection/", Action::Rien, UnHolder},
    {UnHolder, "Components/", Action::Rien, UnHolder},
    {UnHolder, "Attribute", Action::CommentaireAssemblage, UnHolder},
    {UnHolder, "Connection", Action::DecalageConnexion, UnHolder},
    {UnHolder, "Components", Action::Rien, Pile},
    {UnHolder, "/Holder", Action::Rien, Holders},

    {Pile, "Component", Action::EntreePile, Pile},
    {Pile, "Connection", Action::Rien, Pile},
    {Pile, "Connection/", Action::Rien, Pile},
    {Pile, "/Components", Action::Rien, UnHolder},

    {Composants, "Component", Action::NouveauComposant, Composant},
    {Composants, "/Components", Action::Rien, Haut},

    {Composant, "Profile", Action::DebutProfil, ProfilComposant},
    {Composant, "ProfileCurve", Action::DebutProfil, ProfilComposant},
    {Composant, "Attributes", Action::Rien, ProfilComposant},
    {Composant, "/Component", Action::FinComposant, Composants},

    {ProfilComposant, "Point", Action::PointXY, ProfilComposant},
    {ProfilComposant, "LineTo", Action::LigneVers, ProfilComposant},
    {ProfilComposant, "ArcTo", Action::ArcVers, ProfilComposant},
    {ProfilComposant, "/Profile", Action::FinProfil, Composant},
    {ProfilComposant, "/ProfileCurve", Action::FinProfil, Composant},
    {ProfilComposant, "Attribute", Action::AttributComposant, ProfilComposant},
    {ProfilComposant, "/Attributes", Action::Rien, Composant},

    {Connecteurs, "Connector", Action::NouveauConnecteur, Connecteur},
    {Connecteurs, "/Connectors", Action::Rien, Haut},

    {Connecteur, "Attributes", Action::Rien, ProfilConnecteur},
    {Connecteur, "Profile", Action::Rien, ProfilConnecteur},
    {Connecteur, "Connections", Action::Rien, Connecteur},
    {Connecteur, "Connections/", Action::Rien, Connecteur},
    {Connecteur, "ProfileCurve", Action::Rien, CourbeConnecteur},
    {Connecteur, "/Connector", Action::Rien, Connecteurs},

    {ProfilConnecteur, "Attribute", Action::AttributConnecteur, ProfilConnecteur},
    {ProfilConnecteur, "Point", Action::PointConnecteur, ProfilConnecteur},
    {ProfilConnecteur, "/Attributes", Action::Rien, Connecteur},
    {ProfilConnecteur, "/Profile", Action::Rien, Connecteur},

    {Outils, "Cutter", Action::NouvelOutil, Outil},
    {Outils, "/Cutters", Action::FinOutils, Haut},

    {Outil, "CutterShape", Action::Rien, Forme},
    {Outil, "Attributes", Action::Rien, Forme},
    {Outil, "/Cutter", Action::Rien, Outils},
    {Outil, "/CutterShape", Action::Rien, Outil},
    {Outil, "Connection/", Action::Rien, Outil},
    {Outil, "Connection", Action::Rien, ConnexionOutil},
    {Outil, "ProfileCurve", Action::DebutCourbe, CourbeOutil},

    {Forme, UneForme, Action::FormeOutil, Forme},
    {Forme, "StraightShank", Action::QueueDroite, Forme},
    {Forme, "TaperedShank", Action::QueueConique, Forme},
    {Forme, "Attribute", Action::AttributOutil, Forme},
    {Forme, "/Drill", Action::RegleForet, Outil},
    {Forme, "/Reamer", Action::RegleForet, Outil},
    {Forme, "/SpottingDrill", Action::RegleForet, Outil},
    {Forme, "/TslotCutter", Action::RegleForet, Outil},
    {Forme, FinForme, Action::Rien, Outil},
    {Forme, "/Attributes", Action::Rien, Outil},

    {CourbeConnecteur, "Point", Action::Rien, CourbeConnecteur},
    {CourbeConnecteur, "LineTo", Action::Rien, CourbeConnecteur},
    {CourbeConnecteur, "ArcTo", Action::Rien, CourbeConnecteur},
    {CourbeConnecteur, "/Profile", Action::Rien, Connecteur},
    {CourbeConnecteur, "/ProfileCurve", Action::Rien, Connecteur},
    {CourbeConnecteur, "Attribute", Action::AttributConnexion, CourbeConnecteur},
    // Attributes inside a connector's curve stay in it: going back to the
    // component states here would read the rest of the connector as a component.
    {CourbeConnecteur, "Attributes", Action::Rien, CourbeConnecteur},
    {CourbeConnecteur, "/Attributes", Action::Rien, CourbeConnecteur},

    {CourbeOutil, "LineTo", Action::LigneOutil, CourbeOutil},
    {CourbeOutil, "ArcTo", Action::ArcOutil, CourbeOutil},
    {CourbeOutil, "/ProfileCurve", Action::FinCourbe, Outil},

    // Whatever a cutter's connection holds is skipped up to its end.
    {ConnexionOutil, "Point", Action::Rien, ConnexionOutil},
    {ConnexionOutil, "LineTo", Action::Rien, ConnexionOutil},
    {ConnexionOutil, "ArcTo", Action::Rien, ConnexionOutil},
    {ConnexionOutil, "Profile", Action::Rien, ConnexionOutil},
    {ConnexionOutil, "/Profile", Action::Rien, ConnexionOutil},
    {ConnexionOutil, "ProfileCurve", Action::Rien, ConnexionOutil},
    {ConnexionOutil, "/ProfileCurve", Action::Rien, ConnexionOutil},
    {ConnexionOutil, "Attributes", Action::Rien, ConnexionOutil},
    {ConnexionOutil, "/Attributes", Action::Rien, ConnexionOutil},
    {ConnexionOutil, "Attribute", Action::AttributConnexion, ConnexionOutil},
    {ConnexionOutil, "/Connection", Action::Rien, Outil},
};

// What an element no row of its state names is logged with (the element's
// name follows; at the top level the whole line).
QString inconnu(Etat e)
{
    switch (e) {
    case Haut: return QStringLiteral("Mot clé inconnu lecture fichier hlx   Niveau -2 :");
    case Holders: return QStringLiteral("Mot clé inconnu lecture fichier xml  Niveau -1 :");
    case UnHolder: return QStringLiteral("Mot clé inconnu lecture fichier HLX niveau 0 : ");
    case Pile:
    case Composants: return QStringLiteral("Mot clé inconnu lecture fichier pour assemblé HLX ");
    case Composant:
    case ProfilComposant:
    case Connecteurs: return QStringLiteral("Mot clé inconnu lecture fichier HLX pour porte outil :");
    case Connecteur:
    case ProfilConnecteur: return QStringLiteral("Mot clé inconnu lecture fichier HLX pour connector :");
    case Outils: return QStringLiteral("Mot clé inconnu lecture fichier HLX pour cutters :");
    case Outil: return QStringLiteral("Mot clé inconnu lecture fichier HLX pour cutter :");
    case Forme: return QStringLiteral("Mot clé inconnu lecture fichier HLX pour CutterShape & Attribute:");
    case CourbeConnecteur:
    case ConnexionOutil: return QStringLiteral("Mot clé inconnu lecture fichier HLX pour Connector :");
    case CourbeOutil: return QStringLiteral("Mot clé inconnu lecture fichier pour ProfileCurve HLX :");
    }
    // Each state has its case above, so this is reached only with a value outside the enumeration.
    // A new state needs a case of its own, or its unknown elements are logged without a heading.
    return {};
}

bool correspond(const char* motif, const QString& element)
{
    // Pointer comparison: the two family markers are handled first, and then Forme_Lue decides on
    // the element, without its "/" for a closing tag. The remaining rows need an exact match.
    if (motif == UneForme)
        return Forme_Lue(element);
    if (motif == FinForme)
        return element.startsWith(QLatin1Char('/')) && Forme_Lue(element.mid(1));
    return element == QLatin1String(motif);
}

const Transition* transition(Etat e, const QString& element)
{
    // Row order matters within a state: "/Drill" and the other closing tags that have their own
    // row in Forme stand above FinForme. Below it, a name that Forme_Lue also accepts would match
    // FinForme first and lose its RegleForet.
    for (const Transition& t : Transitions)
        if (t.etat == e && correspond(t.element, element))
            return &t;
    // No row: the caller logs the element and keeps its state, so the tags that follow are still
    // looked up in the same state.
    return nullptr;
}

// ---- One file being read --------------------------------------------------------------

struct Lecture {
    // Keeps a reference to the caller's balance, which must therefore outlive this object.
    explicit Lecture(LectureHLX& b) : bilan(b) {}
    LectureHLX& bilan;
    // An index into the library's Holders, set by addHolder. h() looks the component up again on
    // each call instead of keeping a reference while the library grows.
    int composant = 0;  // the component, connector and cutter being read
    // A 0-based place in ConnecteursHLX(); -1 as long as no connector has been read, which k()
    // refuses.
    int connecteur = -1;
    int outil = 0;
    // One value shared by the cutters of a file: a shape for which Nez_Du_Fichier holds fills it,
    // then RegleForet and FinOutils use it. It is not reset from one cutter to the next.
    float nez = 0;      // the nose length kept for the file
    // The line being handled.
    QString ligne;
    QString attributs;  // hex references decoded, as the shape readers take them
    QStringList jetons; // the raw attribute text's tokens
    QString texte;      // the element's text, entities decoded

    ToolListe& lib() const { return Librairie(); }
    // The file's last assembly; nullptr when it has none yet.
    Tool* assemblage() const
    {
        ToolListe& l = lib();
        // The count noted before the reading is the border: with 3 assemblies already there and
        // none added, 3 > 3 is false and the result is nullptr, so an assembly from before this
        // file is not touched.
        return l.NB_Assm > bilan.assemblagesAvant ? &l.Tools[l.NB_Assm] : nullptr;
    }
    Holder& h() const { return lib().Holders[composant]; }
    Cutter& c() const { return lib().Cutters[outil]; }
    ConnecteurHLX& k() const
    {
        QList<ConnecteurHLX>& l = ConnecteursHLX();
        // QList does not promise to report an index out of range, hence this explicit test, which
        // turns it into a run-time error of the kind Lecture_HLX handles.
        if (connecteur < 0 || connecteur >= l.size())
            vb::Raise(vb::SubscriptOutOfRange);
        return l[connecteur];
    }
};

void ajouterPoint(Holder& h, const ProfilPoint& p)
{
    // DebutProfil has already put (0, 0) at the head of the profile. A file that starts its
    // outline with that same point would otherwise have it twice.
    if (origine(p))
        return;
    h.Profil.append(p);
    // NbProfil repeats the array's count and has to be updated with each append.
    h.NbProfil = h.Profil.count();
}

// Begins an assembly from the attributes of its opening tag. The cutter, the stack and the offset
// come from later tags, which find it again through assemblage() as the file's last one.
void nouvelAssemblage(Lecture& l)
{
    Tool t;
    t.Unit = QStringLiteral("MM");
    t.OriginalFile = l.bilan.chemin;
    bool id = false;
    for (const QString& j : l.jetons) {
        const QString nom = Nom_Jeton(j);
        if (nom == QLatin1String("id")) {
            t.UID = Decode_Texte_XML(Valeur_Jeton(j));
            id = true;
        } else if (nom == QLatin1String("name")) {
            t.Ident = Decode_Texte_XML(Valeur_Jeton(j));
        }
    }
    // Without an "id" the first quoted value of the tag serves as UID: for `name="H1"` alone both
    // Ident and UID become H1.
    if (!id)
        t.UID = Decode_Texte_XML(Commun_XML::Premiere_Valeur_Guillemets(Commun_XML::Texte_Attributs(Commun_XML::Texte_Interieur(l.ligne))));
    l.lib().addTool(t);
    ++l.bilan.nbHolders;
}

void entreePile(Lecture& l)
{
    Tool* t = l.assemblage();
    if (!t)
        return;
    // Each "idref" is added in file order, which gives the order of the stack. Only the id can be
    // kept at this point, because the components it names are described further down the file.
    for (const QString& j : l.jetons) {
        if (Nom_Jeton(j) == QLatin1String("idref")) {
            t->HolderNames.append(Decode_Texte_XML(Valeur_Jeton(j)));
            t->NbHolder = t->HolderNames.count();
        } else {
            journal(QStringLiteral("Traitement  Component Holder :") + Valeur_Jeton(j));
        }
    }
}

// Begins a component as a BASICHOLDER of NumTyp 1, which type="spindle" turns into SPINDLE with 6
// and type="extension" into INTERHOLDER with 2; other types keep the default. Type and NumTyp must
// change together.
void nouveauComposant(Lecture& l)
{
    Holder h;
    h.AssemblyOnly = 1;
    h.NumTyp = 1;
    h.Type = QStringLiteral("BASICHOLDER");
    h.OriginalFile = l.bilan.chemin;
    for (const QString& j : l.jetons) {
        const QString nom = Nom_Jeton(j);
        const QString v = Decode_Texte_XML(Valeur_Jeton(j));
        if (nom == QLatin1String("type")) {
            if (v == QLatin1String("spindle")) {
                h.Type = QStringLiteral("SPINDLE");
                h.NumTyp = 6;
            } else if (v == QLatin1String("extension")) {
                h.Type = QStringLiteral("INTERHOLDER");
                h.NumTyp = 2;
            }
        } else if (nom == QLatin1String("id")) {
            h.UID = v;
            // The id stands in as the name until an attribute element named NAME brings the real
            // one, which attributComposant then writes over it.
            if (h.Ident.isEmpty())
                h.Ident = v;
        } else if (nom == QLatin1String("topConnector")) {
            h.CpUp.Type = QStringLiteral("FORM");
            // At this stage the coupling's name is the connector's id, since the connectors come
            // after the components in the file.
            h.CpUp.Name = v;
        } else if (nom == QLatin1String("bottomConnector")) {
            h.CpDn.Type = QStringLiteral("COMBI");
            h.CpDn.Name = v;
        } else {
            journal(QStringLiteral("Traitement  holder :") + v);
        }
    }
    // Sets the component that the profile and attribute actions work on until the next one begins.
    l.composant = l.lib().addHolder(h);
    ++l.bilan.nbComposants;
}

void attributComposant(Lecture& l)
{
    const qsizetype egal = l.attributs.indexOf(QLatin1Char('='));
    // The attribute text has to begin with the key "name"; its quoted value tells which field
    // receives the element's text. With `name="Comment"` and the text Long reach, Remark becomes
    // "Long reach".
    if (egal < 0 || l.attributs.left(egal).trimmed().toUpper() != QLatin1String("NAME"))
        return;
    QString valeur = l.attributs.mid(l.attributs.lastIndexOf(QLatin1Char('=')) + 1);
    valeur.remove(QLatin1Char('"'));
    valeur = valeur.trimmed().toUpper();
    Holder& h = l.h();
    if (valeur == QLatin1String("COMMENT"))
        h.Remark = l.texte;
    else if (valeur == QLatin1String("MANUFACTURER"))
        h.REF_Fabricant = l.texte;
    else if (valeur == QLatin1String("NAME"))
        h.Ident = l.texte;
    else if (valeur != QLatin1String("ORDERNUMBER"))
        journal(QStringLiteral("Attribute name=>inconnue :") + valeur);
}

void nouveauConnecteur(Lecture& l)
{
    ConnecteurHLX k;
    for (const QString& j : l.jetons) {
        const QString nom = Nom_Jeton(j);
        const QString v = Decode_Texte_XML(Valeur_Jeton(j));
        if (nom == QLatin1String("type"))
            k.Type = v;
        else if (nom == QLatin1String("id"))
            k.Id = v;
        else if (nom == QLatin1String("group"))
            k.Group = v;
        else if (nom == QLatin1String("floating"))
            k.Floating = -1;
        else
            journal(QStringLiteral("Traitement  Connector :") + v);
    }
    ConnecteursHLX().append(k);
    // The index is taken after the append, so it points to the connector just added: with 4 in the
    // list, 3.
    l.connecteur = int(ConnecteursHLX().size()) - 1;
}

// Begins a cutter from its tag and ties it to the file's last assembly, or lists it in outilsSeuls
// when the file has none. Shape, shank, name and curve follow in later tags and reach it through
// l.outil.
void nouvelOutil(Lecture& l)
{
    Cutter c;
    c.Unit = QStringLiteral("MM");
    c.OriginalFile = l.bilan.chemin;
    for (const QString& j : l.jetons) {
        const QString nom = Nom_Jeton(j);
        const QString v = Valeur_Jeton(j);
        if (nom == QLatin1String("id")) {
            c.UID = Decode_Texte_XML(v);
        } else if (nom == QLatin1String("cuttingEdges")) {
            // A count read whole; a text that is none is left out and named.
            c.EdgeNr = v.trimmed().isEmpty() ? vb::CInt(double(vb::CSng(v.trimmed())))
                                             : Entier_WorkNC(v, QStringLiteral("cuttingEdges"));
        } else if (nom == QLatin1String("type")) {
            // An unknown type is logged and read on as a SPHERECUTTER, so that the shape and shank
            // that follow still have a cutter to go to.
            if (!Forme_Outil(v, c.Type, c.NumType)) {
                journal(QStringLiteral("Type <Cutter> Inconnu : ") + v);
                c.Type = QStringLiteral("SPHERECUTTER");
                c.NumType = 1;
            }
        } else {
            journal(QStringLiteral("Mode <Cutter> Inconnu : ") + v);
        }
    }
    // Suppose 5 cutters existed before and the file brings numbers 6 and 7 for one assembly.
    // Cutter 6 is attached first; at 7, CutterIndex is 6, above 5 and different from 7, so 6 goes
    // to outilsSeuls and 7 takes its place.
    Tool* t = l.assemblage();
    c.AssemblyOnly = t ? 1 : 0;
    l.outil = l.lib().addCutter(c);
    ++l.bilan.nbOutils;
    if (!t) {
        // No holder of this file to carry it: it will stand alone (never
        // under an assembly that an earlier file or the user made).
        l.bilan.outilsSeuls.append(l.outil);
        return;
    }
    // A second cutter for the same holder: the first one stands alone.
    if (t->CutterIndex > l.bilan.outilsAvant && t->CutterIndex != l.outil)
        l.bilan.outilsSeuls.append(t->CutterIndex);
    t->CutterIndex = l.outil;
}

void regleForet(Cutter& c, float nez)
{
    // Derives the point angle from the nose length and the diameter, for NumType 7 only; other
    // cutters pass through untouched even though their closing tag calls this.
    if (c.NumType != 7)
        return;
    // The shank diameter replaces a missing cutting diameter. If both are 0 the angle is left as
    // it was, which also avoids the division by zero below.
    if (c.Diameter == 0)
        c.Diameter = c.ShankDiam;
    if (c.Diameter > 0)
        c.PointAng = float(180 - 2 * std::atan(nez / (c.Diameter / 2.0)) * Fonction::RadToDeg);
}

// The first attribute name of an attribute text, upper case.
QString premiereValeurMaj(const QString& attributs) { return Commun_XML::Premiere_Valeur_Guillemets(attributs).trimmed().toUpper(); }

// Carries out one action on the object being read and leaves the state to the caller. A run-time
// error raised in here ends the reading in Lecture_HLX, with what earlier tags added still in the
// library.
void executer(Lecture& l, Action a, const QString& element)
{
    switch (a) {
    case Action::Rien:
    case Action::Arret:
        break;
    case Action::NouvelAssemblage:
        nouvelAssemblage(l);
        break;
    case Action::CommentaireAssemblage:
        // The whole attribute text must be name="Comment", in any case. Other attributes of an
        // assembly are passed over without being logged.
        if (l.attributs.toUpper() == QLatin1String("NAME=\"COMMENT\""))
            if (Tool* t = l.assemblage())
                t->Remark = l.texte;
        break;
    case Action::DecalageConnexion:
        // Only the "offset" attribute of the connection counts; it becomes the assembly's
        // LengthOutPut.
        if (Tool* t = l.assemblage())
            for (const QString& j : l.jetons)
                if (Nom_Jeton(j) == QLatin1String("offset"))
                    t->LengthOutPut = nombre(Valeur_Jeton(j), QStringLiteral("offset"));
        break;
    case Action::EntreePile:
        entreePile(l);
        break;
    case Action::NouveauComposant:
        nouveauComposant(l);
        break;
    case Action::DebutProfil: {
        Holder& h = l.h();
        // Cleared first, so a second profile in the same component replaces the first instead of
        // being added to it.
        h.Profil.clear();
        h.Profil.append(pointC(0, 0));
        h.NbProfil = 1;
        break;
    }
    case Action::FinComposant: {
        Holder& h = l.h();
        // A profile still at three points gets a fourth on the axis, at the height of the third.
        // (0, 0), (10, 0), (10, 50) already has four once FinProfil has closed it and is left
        // alone; (0, 0), (10, 0), (0, 50) has three and gets (0, 50) again. Indexes start at 1, so
        // [3] is the last point.
        if (h.Profil.count() == 3) {
            ProfilPoint p = h.Profil[3];
            p.X = 0;
            h.Profil.append(p);
            h.NbProfil = h.Profil.count();
        }
        break;
    }
    // A point or segment with a coordinate left out is left out whole.
    case Action::PointXY: {
        // The number of refused values is compared before and after the point is read. A refused
        // number comes back as 0, so without this test x="abc" y="5" would put a false point (0,
        // 5) in the outline.
        const int avant = Nombres_Refuses_WorkNC();
        const ProfilPoint pt = Lire_Point_XY(l.attributs);
        if (Nombres_Refuses_WorkNC() == avant)
            ajouterPoint(l.h(), pt);
        break;
    }
    case Action::LigneVers: {
        const int avant = Nombres_Refuses_WorkNC();
        const QString p = depuisAttribut(l.attributs, QLatin1String("p"));
        ProfilPoint pt = Lire_Point_Extremite(p.isEmpty() ? l.attributs : p);
        // Lire_Point_Extremite gives "NC" unless the text says "cutting", a distinction for
        // cutters. On a component the point is set to "C" in both cases.
        pt.Kind = QStringLiteral("C");
        if (Nombres_Refuses_WorkNC() == avant)
            ajouterPoint(l.h(), pt);
        break;
    }
    case Action::ArcVers: {
        // The centre after the "c" attribute, the end after the "p" one; an
        // arc whose attributes are not named so is taken as the older
        // files wrote it: the centre after the last "c", the end after the first "p".
        QString c = depuisAttribut(l.attributs, QLatin1String("c"));
        if (c.isEmpty())
            c = l.attributs.mid(l.attributs.lastIndexOf(QLatin1Char('c')) + 1);
        else
            c = c.mid(1);
        QString p = depuisAttribut(l.attributs, QLatin1String("p"));
        if (p.isEmpty())
            p = l.attributs.mid(l.attributs.indexOf(QLatin1Char('p')) + 1);
        else
            p = p.mid(1);
        const int avant = Nombres_Refuses_WorkNC();
        ProfilPoint centre = Lire_Point_Centre(c);
        ProfilPoint fin = Lire_Point_Extremite(p);
        fin.Kind = QStringLiteral("C");
        // Both points are read before either is stored, so a refused number in one of them leaves
        // out the whole arc and not just its centre or its end.
        if (Nombres_Refuses_WorkNC() != avant)
            break;
        // Order matters: the centre, of kind "M", comes before the end point, and the arc's start
        // is the point already last in the profile.
        ajouterPoint(l.h(), centre);
        ajouterPoint(l.h(), fin);
        break;
    }
    case Action::FinProfil: {
        Holder& h = l.h();
        // The height of the last point gives the length. It is copied because the append below
        // changes the array. With a last point (20, 80), Length and TotalLen become 80 and (0, 80)
        // is added to close the outline on the axis; a last point at X = 0 needs no closing.
        const ProfilPoint dernier = h.Profil.get(h.Profil.count());
        h.Length = dernier.Y;
        // The outline is the whole holder: its overall length is its top.
        h.TotalLen = h.Length;
        if (dernier.X > 0) {
            ProfilPoint p = dernier;
            p.X = 0;
            h.Profil.append(p);
            h.NbProfil = h.Profil.count();
        }
        break;
    }
    case Action::AttributComposant:
        attributComposant(l);
        break;
    case Action::NouveauConnecteur:
        nouveauConnecteur(l);
        break;
    case Action::AttributConnecteur:
        if (premiereValeurMaj(l.attributs) == QLatin1String("NAME"))
            l.k().Name = l.texte;
        break;
    case Action::PointConnecteur: {
        const int avant = Nombres_Refuses_WorkNC();
        ProfilPoint p = Lire_Point_XY(l.attributs);
        if (Nombres_Refuses_WorkNC() != avant)
            break;
        // Points of a connector are marked "C" and go to the connector's own list. Unlike a
        // component's points, one at (0, 0) is kept here.
        p.Mark = QStringLiteral("C");
        ConnecteurHLX& k = l.k();
        k.Point.append(p);
        k.NbPoint = k.Point.count();
        break;
    }
    case Action::NouvelOutil:
        nouvelOutil(l);
        break;
    case Action::FinOutils:
        // Runs at the end of the cutter section on the cutter read last, once its shape, shank and
        // name are known. In a section without a cutter l.outil is still 0, which the second test
        // rejects, so no cutter from before the file is changed.
        if (l.lib().Cutters.valid(l.outil) && l.outil > l.bilan.outilsAvant)
            Completer_Outil(l.c(), l.nez);
        break;
    case Action::DebutCourbe: {
        Cutter& c = l.c();
        // The curve of the file replaces whatever ProfilFF held, beginning with the start point
        // given in the tag's own attributes.
        c.ProfilFF.clear();
        // A point with a coordinate left out is left out whole.
        const int avant = Nombres_Refuses_WorkNC();
        const ProfilPoint debut = Lire_Debut_Profil(l.attributs, 1);
        if (Nombres_Refuses_WorkNC() == avant)
            c.ProfilFF.append(debut);
        c.NbProfilFF = c.ProfilFF.count();
        break;
    }
    case Action::FormeOutil: {
        Cutter& c = l.c();
        // Only shapes for which Nez_Du_Fichier holds may change the nose length kept for the file.
        // For ConicBallCutter that length is also its CutEdgeLen.
        if (Nez_Du_Fichier(element)) {
            Lire_Forme_Outil(l.ligne, c, l.nez);
            if (element == QLatin1String("ConicBallCutter"))
                c.CutEdgeLen = l.nez;
        } else {
            // Receives the nose value of the other shapes and is dropped, so that l.nez keeps what
            // an earlier shape gave.
            float frais = 0;
            Lire_Forme_Outil(l.ligne, c, frais);
        }
        break;
    }
    case Action::QueueDroite:
        Lire_Queue_Droite(l.ligne, l.c());
        break;
    case Action::QueueConique:
        Lire_Queue_Conique(l.ligne, l.c());
        break;
    case Action::AttributOutil:
        if (premiereValeurMaj(l.attributs) == QLatin1String("NAME")) {
            Cutter& c = l.c();
            c.Ident = l.texte;
            Tool* t = l.assemblage();
            // The assembly takes the cutter's name too, in place of the one from its own tag, but
            // only while it carries this very cutter.
            if (t && t->CutterIndex == l.outil)
                t->Ident = l.texte;
        }
        break;
    case Action::RegleForet:
        regleForet(l.c(), l.nez);
        break;
    case Action::AttributConnexion: {
        const QString nom = premiereValeurMaj(l.attributs);
        // Nothing is stored from these attributes. The name is compared in upper case but logged
        // as the file writes it.
        if (nom != QLatin1String("COMMENT") && nom != QLatin1String("MANUFACTURER") && nom != QLatin1String("NAME") &&
            nom != QLatin1String("ORDERNUMBER"))
            journal(QStringLiteral("Attribute name=>inconnue :") + Commun_XML::Premiere_Valeur_Guillemets(l.attributs));
        break;
    }
    case Action::LigneOutil: {
        Cutter& c = l.c();
        const int avant = Nombres_Refuses_WorkNC();
        const ProfilPoint p = Lire_Point_Profil(l.attributs, 1);
        if (Nombres_Refuses_WorkNC() == avant)
            c.ProfilFF.append(p);
        c.NbProfilFF = c.ProfilFF.count();
        break;
    }
    case Action::ArcOutil: {
        Cutter& c = l.c();
        const int avant = Nombres_Refuses_WorkNC();
        // Centre and end come from the same attribute text and are stored together or not at all,
        // with the centre first.
        const ProfilPoint centre = Lire_Centre_Arc(l.attributs, 1);
        const ProfilPoint p = Lire_Point_Profil(l.attributs, 1);
        if (Nombres_Refuses_WorkNC() == avant) {
            c.ProfilFF.append(centre);
            c.ProfilFF.append(p);
        }
        c.NbProfilFF = c.ProfilFF.count();
        break;
    }
    case Action::FinCourbe: {
        Cutter& c = l.c();
        c.NbProfilFF = c.ProfilFF.count();
        // Done at the closing tag, because cutting the curve up needs all its points. The WorkNC
        // version from the settings is passed along.
        Decouper_Courbe(c, settings().Version_WNC);
        break;
    }
    }
}

// Stops at "encoding=", so the name of the encoding is not tested; the lines are read as UTF-8 in
// any case.
const QString Declaration = QStringLiteral("<?xml version=\"1.0\" encoding=");

} // namespace

QList<ConnecteurHLX>& ConnecteursHLX()
{
    // One list for the whole program. It keeps the connectors of the last reading until the next
    // Lecture_HLX clears it, and an append may move its elements, so references to them should not
    // be held across one.
    static QList<ConnecteurHLX> l;
    return l;
}

int Decoupe_Attributs(const QString& texte, QStringList& jetons)
{
    jetons.clear();
    QString reste = texte.trimmed();
    // Cuts after each second quote and not at blanks, so values may contain blanks: `id="A 1"
    // type="spindle"` gives `id="A 1"` and `type="spindle"`. Each pass uses up two quotes, which
    // ends the loop; text after the last pair is dropped.
    while (reste.count(QLatin1Char('"')) >= 2) {
        const qsizetype q1 = reste.indexOf(QLatin1Char('"'));
        const qsizetype q2 = reste.indexOf(QLatin1Char('"'), q1 + 1);
        jetons.append(reste.left(q2 + 1));
        reste = reste.mid(q2 + 1).trimmed();
    }
    return int(jetons.size());
}

QString Nom_Jeton(const QString& jeton)
{
    const qsizetype egal = jeton.indexOf(QLatin1Char('='));
    // A token without "=" is its own name. Trimming lets `id = "A"` be recognised as id.
    return (egal < 0 ? jeton : jeton.left(egal)).trimmed();
}

// The value comes back with its entities still encoded; callers that store it as text pass it
// through Decode_Texte_XML.
QString Valeur_Jeton(const QString& jeton) { return Commun_XML::Premiere_Valeur_Guillemets(jeton); }

ProfilPoint Lire_Point_XY(const QString& attributs)
{
    ProfilPoint p;
    p.Kind = QStringLiteral("C");
    QStringList jetons;
    Decoupe_Attributs(attributs, jetons);
    // Attributes are taken by name, so y may come before x. Any other attribute is logged and does
    // not stop the point from being read.
    for (const QString& j : jetons) {
        const QString nom = Nom_Jeton(j);
        if (nom == QLatin1String("x"))
            p.X = nombre(Valeur_Jeton(j).trimmed(), nom);
        else if (nom == QLatin1String("y"))
            p.Y = nombre(Valeur_Jeton(j).trimmed(), nom);
        else
            journal(QStringLiteral("Erreur Lecture_Point_HLX :") + Valeur_Jeton(j));
    }
    return p;
}

ProfilPoint Lire_Point_Extremite(const QString& texte)
{
    ProfilPoint p;
    p.Kind = QStringLiteral("NC");
    if (texte == QLatin1String("ProfileCurve"))
        return p;
    const qsizetype egal = texte.indexOf(QLatin1Char('='));
    const QString apres = egal < 0 ? texte : texte.mid(egal + 1);
    const qsizetype q1 = apres.indexOf(QLatin1Char('"'));
    // Without a quote there is no value to read: the error ends the reading of the file.
    if (q1 < 0)
        vb::Raise(vb::TypeMismatch);
    const qsizetype q2 = apres.indexOf(QLatin1Char('"'), q1 + 1);
    const QString valeur = (q2 < 0 ? apres.mid(q1 + 1) : apres.mid(q1 + 1, q2 - q1 - 1)).trimmed();
    const qsizetype blanc = valeur.indexOf(QLatin1Char(' '));
    // For `p="5 12.5" type="cutting"`, valeur is "5 12.5": nombre stops at the blank and gives X =
    // 5, the text after it gives Y = 12.5, and "cutting" after the closing quote makes the kind
    // "C".
    p.X = nombre(valeur, QStringLiteral("p"));
    // With a single number there is no blank, and the empty text passed on counts as a fault of
    // the file instead of a height of 0.
    p.Y = nombre(blanc < 0 ? QString() : valeur.mid(blanc + 1).trimmed(), QStringLiteral("p"));
    if (q2 >= 0 && apres.mid(q2 + 1).contains(QLatin1String("cutting")))
        p.Kind = QStringLiteral("C");
    return p;
}

ProfilPoint Lire_Point_Centre(const QString& texte)
{
    ProfilPoint p;
    p.Kind = QStringLiteral("M");
    // `="0 5" p="5 5"` splits into `="0`, `5"`, `p="5` and `5"`. The first piece is read after its
    // quote, giving X = 0, and the second up to its quote, giving Y = 5; the rest is not used.
    const QStringList parties = texte.trimmed().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // Kept in a variable because the view made on the next line points into this string and needs
    // it alive during the call. A missing piece comes back empty, which nombre treats as a fault
    // of the file.
    const QString premiere = parties.value(0);
    p.X = nombre(QStringView(premiere).mid(premiere.indexOf(QLatin1Char('"')) + 1), QStringLiteral("c"));
    p.Y = nombre(parties.value(1), QStringLiteral("c"));
    return p;
}

QString Decode_Texte_XML(const QString& texte)
{
    if (!texte.contains(QLatin1Char('&')))
        return texte;
    static const struct {
        const char* nom;
        char16_t car;
    } nommees[] = {{"amp;", u'&'}, {"lt;", u'<'}, {"gt;", u'>'}, {"quot;", u'"'}, {"apos;", u'\''}};
    QString r;
    r.reserve(texte.size());
    // A single pass: decoded characters are not looked at again, so "&amp;lt;" gives "&lt;" and
    // not "<".
    for (qsizetype i = 0; i < texte.size(); ++i) {
        if (texte[i] != QLatin1Char('&')) {
            r += texte[i];
            continue;
        }
        const QStringView suite = QStringView(texte).mid(i + 1);
        bool lu = false;
        for (const auto& e : nommees) {
            if (suite.startsWith(QLatin1String(e.nom))) {
                r += QChar(e.car);
                // Moves to the ";" of the entity, and the loop's own step then passes it: for
                // "&lt;" i grows by 3 and then by 1.
                i += qsizetype(qstrlen(e.nom));
                lu = true;
                break;
            }
        }
        if (!lu && suite.startsWith(QLatin1Char('#'))) {
            const qsizetype fin = suite.indexOf(QLatin1Char(';'));
            const bool hexa = suite.size() > 1 && (suite[1] == QLatin1Char('x') || suite[1] == QLatin1Char('X'));
            // Requires at least one digit before the ";": in "#65;" it stands at 3, beyond the
            // minimum of 1, while "#;" and "#x;" are refused.
            if (fin > (hexa ? 2 : 1)) {
                bool ok = false;
                const uint code = suite.mid(hexa ? 2 : 1, fin - (hexa ? 2 : 1)).toUInt(&ok, hexa ? 16 : 10);
                // Zero, values above the Unicode range and lone surrogates are not characters, so
                // such a reference stays as written.
                if (ok && code > 0 && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF)) {
                    r += QString::fromUcs4(reinterpret_cast<const char32_t*>(&code), 1);
                    i += fin + 1;
                    lu = true;
                }
            }
        }
        // An "&" that begins no known reference is copied as it is, and the text after it follows
        // unchanged.
        if (!lu)
            r += texte[i];
    }
    return r;
}

// Returns 1 for an empty path or a file missing or unreadable, 999 for an unknown first line or
// version, 0 for a library cut short, and otherwise the result of Completer_Assemblages_HLX.
int Lecture_HLX(const QString& chemin, bool drapeau)
{
    Lecture_Import_WNC(Chemin_Import_WNC());
    // Cleared before any test, so a call that fails early does not leave the connectors of the
    // previous file behind.
    ConnecteursHLX().clear();
    QByteArray octets;
    if (chemin.isEmpty() || !QFileInfo(chemin).isFile() || !textlines::readFile(chemin, octets))
        return 1;

    std::vector<int> controles;
    // The loop below handles each line as one element, which holds only because this reader puts
    // each tag on a line of its own, however the file is laid out.
    textlines::LineReader lignes = LECTURE_XML::Lecteur_Une_Balise_Par_Ligne(octets, &controles);
    auto suivante = [&lignes](QString& ligne) { return Ligne_UTF8_Suivante(lignes, ligne); };

    QString ligne;
    if (!suivante(ligne) || !ligne.contains(Declaration)) {
        journal(QStringLiteral("Format HLX non reconnu !"));
        CompteRendu::Noter_Cause(Ressource::MyLoadResString(21612).arg(Declaration + QStringLiteral("...")));
        return 999;
    }
    // The root element, after any comment or declaration lines.
    bool racine = suivante(ligne);
    while (racine && (ligne.isEmpty() || ligne.startsWith(QLatin1String("<!"))))
        racine = suivante(ligne);
    // The version is the first quoted value on the root's line; the root's name is not tested. A
    // file that ends before its root gives an empty version and is refused with 999.
    const QString version = racine ? Commun_XML::Premiere_Valeur_Guillemets(ligne) : QString();
    if (version != QLatin1String("1.0.0") && version != QLatin1String("1.1.0") && version != QLatin1String("1.2.0") &&
        version != QLatin1String("1.3.0")) {
        journal(QStringLiteral("Version HLX non reconnu :") + version);
        CompteRendu::Noter_Cause(QStringLiteral("Version HLX non reconnu :") + version);
        return 999;
    }

    ToolListe& lib = Librairie();
    LectureHLX bilan;
    bilan.chemin = chemin;
    bilan.drapeau = drapeau;
    // These counts must be taken before the first addition: an index above them belongs to this
    // file, one up to them was there before.
    bilan.assemblagesAvant = lib.NB_Assm;
    bilan.composantsAvant = lib.NB_Comp;
    bilan.outilsAvant = lib.NB_Tool;
    Lecture l(bilan);
    Etat etat = Haut;
    // "</HolderInfo>" closes every holder library. Its holders name the
    // components further down by id, and the components the connectors
    // after them: a library cut short holds no holder known whole, and
    // keeps nothing.
    const model::ComptesLibrairie avant = model::Noter_Comptes();
    bool ferme = false;
    ModuleGeneral::NombresLecture nombres(chemin);
    const NombresWorkNC rapportNombres(nombres, lignes);
    LECTURE_XML::Nommer_Controles(controles, chemin, nullptr);
    try {
        while (suivante(ligne)) {
            // Skips empty lines and those whose second character is "!", such as comments, before
            // they reach the table.
            if (ligne.isEmpty() || (ligne.size() > 1 && ligne[1] == QLatin1Char('!')))
                continue;
            QString element = Commun_XML::Lire_Balise_Texte_Attributs(ligne, l.attributs);
            // <Components /> is the empty element as <Components/> is.
            if (element.endsWith(QLatin1String(" /")))
                element = element.chopped(2).trimmed() + QLatin1Char('/');
            Decoupe_Attributs(Commun_XML::Texte_Attributs(Commun_XML::Texte_Interieur(ligne)), l.jetons);
            l.ligne = ligne;
            l.texte = Decode_Texte_XML(Commun_XML::Partie_Texte(ligne).trimmed());
            const Transition* t = transition(etat, element);
            if (!t) {
                // The state is left as it is, so an unknown element costs only itself and a log
                // line.
                journal(inconnu(etat) + (etat == Haut ? ligne : element));
                continue;
            }
            executer(l, t->action, element);
            // The closing root tag ends the reading here; anything after it in the file is not
            // read.
            if (t->action == Action::Arret) {
                ferme = true;
                break;
            }
            // Changed only after the action has run, so the action still works in the state in
            // which the tag was found.
            etat = t->suivant;
        }
        if (!ferme) {
            model::Revenir_Aux_Comptes(avant);
            ConnecteursHLX().clear();
            nombres.conclure(false);
            CompteRendu::Couper(chemin, std::max(1, lignes.lineNumber()));
            return 0;
        }
    } catch (const vb::RuntimeError& e) {
        // What was read is completed all the same: a stack left unresolved
        // would name components that are not there.
        journal(QStringLiteral("Erreur lecture fichier HLX ") + chemin + QStringLiteral(" ligne ") +
                QString::number(lignes.lineNumber()) + QStringLiteral(" : ") + e.description());
    }
    Conclure_Nombres(nombres);
    // Receives the counts from before the file and the list of cutters standing alone, which tell
    // it which entries of the library are this file's.
    return Completer_Assemblages_HLX(bilan);
}

} // namespace LECTURE_WORKNC
