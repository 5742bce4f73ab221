/*
 * Runs the geometry entries of the element menu on whatever the library's selection points to, and
 * marks the library only when something really changed. Each handler fetches the selected
 * component or tool afresh through composant() and outil(). The two contour-editing handlers
 * follow a longer path: they need an installed editor, build a missing contour after a Yes, store
 * the element's index in EditeurProfil::valeurs(), write the drawing, then call ouvrirEditeur,
 * which copies those indexes for the editor. Connecter has to run once, after the window's actions
 * and menus exist.
 */
#include "ui/panels/menu_geometrie.h"

#include "core/question_non.h"
#include "core/editeurprofil.h"
#include "core/fonction_texte.h"
#include "core/places.h"
#include "core/ressource.h"
#include "core/userinterface.h"
#include "core/vb.h"
#include "geometry/aa_module_conversion_profils.h"
#include "geometry/import_stl.h"
#include "model/fonction_gestion_bibliotheque_cone.h"
#include "model/library.h"
#include "profile_editor/ecriture_geo.h"
#include "ui/main/fonction_gestion_bibliotheque.h"
#include "ui/main/tallemo_frm.h"

#include <QAction>
#include <QFile>
#include <QMenu>

namespace MenuGeometrie {

namespace {

ToolListe& lib() { return model::library(); }

// The result points into the library itself, so changes made through it are direct edits. It is
// nullptr when nothing is selected (Sel_Comp of 0 or less) or when the index no longer names an
// element; callers test for both at once.
Holder* composant()
{
    ToolListe& l = lib();
    return l.Sel_Comp > 0 && l.Holders.valid(l.Sel_Comp) ? &l.Holders[l.Sel_Comp] : nullptr;
}
// Same rule as composant(), for Sel_Tool and the cutters. The two selections are independent here,
// so a handler that serves both has to test each one.
Cutter* outil()
{
    ToolListe& l = lib();
    return l.Sel_Tool > 0 && l.Cutters.valid(l.Sel_Tool) ? &l.Cutters[l.Sel_Tool] : nullptr;
}

// Called only once a change is certain, so that a command which leaves the element as it was does
// not make the library look modified.
void marquer() { Fonction_Gestion_Bibliotheque::Signale_Modification(); }

// The points 1 .. n of two profiles are the same.
bool memesPoints(const VBArray<ProfilPoint>& a, int na, const VBArray<ProfilPoint>& b, int nb)
{
    // Different counts settle the answer before any point is read, so the loop can index both
    // arrays with the same i.
    if (na != nb) return false;
    for (int i = 1; i <= na; ++i) {
        // Coordinates are compared exactly, without a tolerance: the two sides are a copy and its
        // source, so any difference, however small, comes from the command just run.
        const ProfilPoint &p = a.get(i), &q = b.get(i);
        if (p.X != q.X || p.Y != q.Y || p.Kind != q.Kind || p.Mark != q.Mark || p.ArcDir != q.ArcDir) return false;
    }
    return true;
}
QString T(int n) { return Ressource::MyLoadResString(n); }

// Only Yes gives true; with YesNoCancel, No and Cancel are both a refusal.
bool questionOui(int prompt, int titre, ui::Buttons boutons, ui::Icon icone)
{
    return ui::current().messageBox(T(prompt), boutons, icone, T(titre)) == ui::Answer::Yes;
}

// A question whose Yes replaces or deletes: No is the default.
bool questionOuiNonParDefaut(int prompt, int titre, ui::Buttons boutons, ui::Icon icone)
{
    return ui::questionNonParDefaut(T(prompt), boutons, icone, T(titre)) == ui::Answer::Yes;
}

// Count and array are passed together because they must be emptied together: the handlers test the
// count, not the array. Taking both by reference lets one helper serve Profil and ProfilFF.
void viderProfil(int& nb, VBArray<ProfilPoint>& points)
{
    nb = 0;
    points.clear();
}

// The two counts are what tells the handlers that a mesh is gone. The arrays are not left empty:
// each keeps a single default point.
void viderMaillage(Solid& s)
{
    s.NbFacet = 0;
    s.NbVertex = 0;
    s.Normal.assign(1, Point3D{});
    s.Vertex.assign(1, Point3D{});
}

// The four-point profile of a component with neither profile nor mesh: from
// its lower coupling's diameter at 0 to its upper one's at the gauge length.
void profilQuatrePoints(Holder& h)
{
    // The diameters are halved by the caller, since X is a radius measured from the axis and Y a
    // height along it.
    auto point = [](float x, float y) {
        ProfilPoint p;
        p.X = x;
        p.Y = y;
        p.Kind = QStringLiteral("C");
        return p;
    };
    // With a lower diameter of 40, an upper one of 60 and a length of 100, the points are (0,0),
    // (20,0), (30,100) and (0,100): the outline starts and ends on the axis. NbProfil must be set
    // to the number appended.
    h.Profil.clear();
    h.Profil.append(point(0, 0));
    h.Profil.append(point(h.CpDn.Diam / 2, 0));
    h.Profil.append(point(h.CpUp.Diam / 2, h.Length));
    h.Profil.append(point(0, h.Length));
    h.NbProfil = 4;
}

// Steps 4 to 6 of the contour commands: the editor shown with the drawing,
// which is then deleted. The opener records which elements the indexes name.
void ouvrirEditeur(int resultatEcriture, const QString& chemin)
{
    // A result of 0 stands for a failed writing; the editor is then not opened and a drawing
    // possibly left on disk is not touched.
    if (resultatEcriture == 0) return;
    // The indexes are read here, so the calling handler must have stored them before this call.
    const auto& v = EditeurProfil::valeurs();
    EditeurProfil::Ouverture o;
    o.Dessin = chemin;
    o.SupprimerDessin = true;
    o.IdComposantEdite = v.IdComposantEdite;
    o.IdOutilEdite = v.IdOutilEdite;
    o.IdOutilContourEdite = v.IdOutilContourEdite;
    try {
        EditeurProfil::Ouvrir(o);
    } catch (const vb::RuntimeError&) {
    }
    // Reached after a normal return and after a swallowed error alike, so a drawing that Ouvrir
    // did not remove does not stay behind for the next command.
    if (Fonction::Fichier_Existe(chemin)) QFile::remove(chemin);
}

// The refusal is shown in the status bar instead of a message box, so the user has nothing to
// dismiss.
void editeurAbsent()
{
    ui::current().setStatus(2, Ressource::MyLoadResString(19909));
}

} // namespace

bool Editeur_Disponible()
{
    // Both callbacks are required: one shows the editor, the other loads the drawing, and either
    // alone would leave the contour commands half done.
    const auto& s = EditeurProfil::services();
    return bool(s.Afficher) && bool(s.Charger_GEO);
}

void mnuAddReplaceCone_Click()
{
    Holder* h = composant();
    if (!h || h->NbProfil <= 0) return;
    // A copy by value, taken before the call because Add_Replace_Cone edits the profile in place.
    // The count is kept too, as adding a cone may change it.
    const VBArray<ProfilPoint> avant = h->Profil;
    const int nb = h->NbProfil;
    Fonction_Gestion_Bibliotheque::Add_Replace_Cone(*h, 0);
    if (!memesPoints(h->Profil, h->NbProfil, avant, nb)) marquer();
}

void mnuResetCone_Click()
{
    Holder* h = composant();
    if (!h || h->NbProfil <= 0) return;
    const VBArray<ProfilPoint> avant = h->Profil;
    // Works in place on the points; the copy taken just before is the only way to tell whether any
    // mark really moved, and so whether to call marquer.
    Fonction_Gestion_Bibliotheque::Marque_Points_Cone(*h);
    if (!memesPoints(h->Profil, h->NbProfil, avant, h->NbProfil)) marquer();
}

void mnuEditContour_Click()
{
    // Both indexes are cleared before any early return, so an element edited earlier cannot be
    // taken for the current one.
    auto& v = EditeurProfil::valeurs();
    v.IdComposantEdite = 0;
    v.IdOutilEdite = 0;
    if (!Editeur_Disponible()) {
        editeurAbsent();
        return;
    }
    const QString chemin = places::programPath(QStringLiteral("Tempo.geo"));
    const int sc = lib().Sel_Comp, so = lib().Sel_Tool;
    int r = 0;
    if (Holder* h = composant()) {
        if (h->NbProfil <= 0) {
            // A No ends the whole command, so a tool that is also selected is not looked at and
            // the editor stays closed.
            if (!questionOui(9034, 9033, ui::Buttons::YesNo, ui::Icon::Question)) return;
            try {
                // Fewer than four vertices cannot enclose a volume, so the couplings and the
                // length supply the profile; from four on it is derived from the mesh. An error
                // skips marquer, and the writing below is still attempted.
                if (h->Solid.NbVertex < 4) profilQuatrePoints(*h);
                else AA_Module_Conversion::Creer_Profil_Depuis_Maillage(*h);
                marquer();
            } catch (const vb::RuntimeError&) {
            }
        }
        v.IdComposantEdite = sc;
        try {
            // The second argument tells what the index refers to: 1 for a component, 2 for a
            // tool's body and 3 for its cutting contour, as the calls in the two editing handlers
            // show.
            r = ECRITURE_GEO::Ecriture_Geo_Element(sc, 1);
        } catch (const vb::RuntimeError&) {
            // An exception counts as a result of 0, which keeps ouvrirEditeur from opening the
            // editor.
            r = 0;
        }
    }
    if (Cutter* c = outil()) {
        if (c->NbProfil <= 0) {
            if (!questionOui(9034, 9033, ui::Buttons::YesNo, ui::Icon::Question)) return;
            try {
                AA_Module_Conversion::Creer_Profil_Corps(*c);
                marquer();
            } catch (const vb::RuntimeError&) {
            }
        }
        v.IdOutilEdite = so;
        try {
            // Replaces the component's result: when both are selected, the tool's writing decides
            // whether the editor opens, and both indexes are passed to it.
            r = ECRITURE_GEO::Ecriture_Geo_Element(so, 2);
        } catch (const vb::RuntimeError&) {
            r = 0;
        }
    }
    ouvrirEditeur(r, chemin);
}

void mnuEditContourOutil_Click()
{
    auto& v = EditeurProfil::valeurs();
    // Cleared ahead of the selection test, so that leaving without a tool also forgets the
    // previous one.
    v.IdOutilContourEdite = 0;
    Cutter* c = outil();
    if (!c) return;
    if (!Editeur_Disponible()) {
        editeurAbsent();
        return;
    }
    const int so = lib().Sel_Tool;
    if (c->NbProfilFF <= 0) {
        if (!questionOui(9034, 9033, ui::Buttons::YesNo, ui::Icon::Question)) return;
        try {
            // The second argument is -1 when the tool has no body contour either, and 0 when it
            // has one to start from.
            AA_Module_Conversion::Creer_Profil_Outil(*c, c->NbProfil <= 0 ? -1 : 0);
            marquer();
        } catch (const vb::RuntimeError&) {
        }
    }
    // Stored only past the question, so a refusal leaves it at 0.
    v.IdOutilContourEdite = so;
    int r = 0;
    try {
        r = ECRITURE_GEO::Ecriture_Geo_Element(so, 3);
    } catch (const vb::RuntimeError&) {
        r = 0;
    }
    ouvrirEditeur(r, places::programPath(QStringLiteral("Tempo.geo")));
}

void mnuSupContour_Click()
{
    // Nothing selected, or no contour on what is: nothing to ask about.
    const Holder* hs = composant();
    // These pointers serve only to decide whether to ask; the selection is fetched again after the
    // answer, when the deletion is done.
    const Cutter* cs = outil();
    if (!(hs && hs->NbProfil != 0) && !(cs && cs->NbProfil != 0)) return;
    if (!questionOuiNonParDefaut(1133, 1157, ui::Buttons::YesNoCancel, ui::Icon::Exclamation)) return;
    bool change = false;
    if (Holder* h = composant()) {
        // Must come before viderProfil, which sets the count to 0 and would hide that there was a
        // contour.
        change |= h->NbProfil != 0;
        viderProfil(h->NbProfil, h->Profil);
    }
    if (Cutter* c = outil()) {
        change |= c->NbProfil != 0;
        viderProfil(c->NbProfil, c->Profil);
    }
    if (change) marquer();
}

void mnuSupprimerContourOutil_Click()
{
    Cutter* c = outil();
    if (!c || c->NbProfilFF <= 0) return;
    if (!questionOuiNonParDefaut(9057, 9031, ui::Buttons::YesNo, ui::Icon::Question)) return;
    // Only the ProfilFF contour is emptied; the body contour in Profil stays, and
    // mnuSupContour_Click is the one that removes it.
    viderProfil(c->NbProfilFF, c->ProfilFF);
    marquer();
}

void mnuResetMesh_Click()
{
    bool change = false;
    // An element without vertices is skipped, so using the entry twice marks the library only the
    // first time. No question is asked.
    if (Holder* h = composant(); h && h->Solid.NbVertex > 0) {
        viderMaillage(h->Solid);
        change = true;
    }
    if (Cutter* c = outil(); c && c->Solid.NbVertex > 0) {
        viderMaillage(c->Solid);
        change = true;
    }
    if (change) marquer();
}

void mnuDecalerMesh_Click()
{
    // An empty mesh counts as already at 0, which also avoids asking for the minimum of no
    // vertices.
    auto zMin = [](const Solid& s) { return s.NbVertex > 0 ? Import_STL::Z_Min_Maillage(s) : 0.0; };
    bool change = false;
    // Measured before the shift, since afterwards the old position is lost. A mesh whose lowest
    // point is at -12.5 sets change; one already at 0 does not.
    if (Holder* h = composant()) change |= zMin(h->Solid) != 0;
    if (Cutter* c = outil()) change |= zMin(c->Solid) != 0 || zMin(c->SolidShank) != 0 || zMin(c->SolidCut) != 0;
    // Called whatever the test found; the test only decides on the marking.
    Import_STL::Decaler_Maillage();
    if (change) marquer();
}

void Connecter(TALLEMO_FRM& f)
{
    const std::pair<const char*, void (*)()> entrees[] = {
        {"mnuAddReplaceCone", mnuAddReplaceCone_Click},
        {"mnuResetCone", mnuResetCone_Click},
        {"mnuEditContour", mnuEditContour_Click},
        {"mnuEditContourOutil", mnuEditContourOutil_Click},
        {"mnuSupContour", mnuSupContour_Click},
        {"mnuSupprimerContourOutil", mnuSupprimerContourOutil_Click},
        {"mnuResetMesh", mnuResetMesh_Click},
        {"mnuDecalerMesh", mnuDecalerMesh_Click},
    };
    // Each entry guards itself against a selection it does not apply to; the
    // selection shows or hides it. Only the editor entries wait for the editor.
    for (const auto& entree : entrees) {
        // The pointer is copied so that the lambda owns its value: entrees is a local array and is
        // gone by the time the user clicks.
        void (*action)() = entree.second;
        // A name the window does not have is skipped. Connecting a lambda does not detect
        // duplicates, so a second call of Connecter would make each click run its handler twice.
        if (QAction* a = f.action(QString::fromLatin1(entree.first))) {
            a->setEnabled(true);
            QObject::connect(a, &QAction::triggered, a, [action] { action(); });
        }
    }
    // The editor may be installed after the window: each time a menu holding
    // the contour entries opens, they follow its presence.
    for (const char* nom : {"mnuEditContour", "mnuEditContourOutil"}) {
        QAction* a = f.action(QString::fromLatin1(nom));
        if (!a) continue;
        // Has to follow the first loop, which enabled every entry without looking at the editor.
        a->setEnabled(Editeur_Disponible());
        // Only menus that already hold the action are hooked; one that receives it later would not
        // refresh its state. The action is the context object, so the connection ends with it.
        for (QObject* o : a->associatedObjects())
            if (auto* m = qobject_cast<QMenu*>(o))
                QObject::connect(m, &QMenu::aboutToShow, a, [a] { a->setEnabled(Editeur_Disponible()); });
    }
}

} // namespace MenuGeometrie
