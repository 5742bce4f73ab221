#pragma once
// The profile editor's result handed to the library: when the editor closes
// with a contour built, it is either written straight into the element the
// editor was opened on (edit mode, after a confirmation), or written as the
// temporary one-element TXF file and read back into the library as a new
// holder or mill (import mode). The folder batch import reads its converted
// drawings back the same way.
//
// The hand-over values (ProfilImport, the edit indexes, the temporary file,
// the drawing's path, the batch node, the TDM flag, the editor-open flag)
// are EditeurProfil::valeurs(); the contour and its state are
// modDrafting::editor().
//
// The editor is modeless, so the library may change while it is open: the
// opener records who each edit index named (EditeurProfil::Ouvrir), and the
// contour is written only into that same element, still at that index.
//
// What the main window shows (its detail tree, its view) is reached through
// Services, which the main window installs; an empty service is skipped.

#include <QString>
#include <functional>
#include <vector>

#include "model/contourpoint.h"
#include "model/cutter.h"
#include "model/holder.h"
#include "model/vbarray.h"

namespace ModuleCommunEditeur {

struct Services {
    // Every node of the detail tree removed.
    std::function<void()> ViderArbreDetail;
    // A top-level node added to the detail tree.
    std::function<void(const QString& cle, const QString& texte, const QString& image)> AjouterNoeudDetail;
    // The batch entry's node (its number n: the node keyed "DXF_COMP@n" or
    // "TDM_COMP@n") shown with that image, selected image included.
    std::function<void(int position, const QString& image)> ImageNoeudDetail;
    // The element shown again in the detail panel and the 3D view after its
    // contour changed.
    std::function<void()> Redessiner;
    // The TDM catalogue item written as a one-element TXF with the contour
    // as its profile; 0 written. Empty: the contour writer writes a basic
    // holder instead.
    std::function<int(int nbPoints, const VBArray<ContourPoint>& contour, const QString& chemin)> Ecriture_TXF_TDM;
};
Services& services();
// Every service empty (tests).
void servicesParDefaut();

// Lets the editor's openers record who an edit index names (the library's
// element at that index): installed by the main window at start-up; tests
// call it too.
void Installer();

// The window's load entry; there is nothing to prepare.
void Initialisation();

// Completes a holder read back from the editor's contour: TotalLen (when 0)
// the contour's highest point; Length the height box when it lies within
// the contour's heights, else the highest point (no cone); the points above
// Length marked "C" (the cone), the others unmarked; coupling diameters
// left at 0 take twice the radius of the lowest (lower coupling) and the
// highest (upper coupling) point off the axis.
void Completer_Composant(Holder& h, float hauteur);

// What a mill drawn in the editor measures, from its contour (and its
// cutting edge when drawn apart), heights from the tip: the diameter of its
// first straight flank (of its widest point when it has none), the radius
// of the arc met before the flank (the ball or the corner), the cutting
// length where the flank ends (the top of the cutting edge when drawn
// apart), the shank diameter of the widest straight part above it, the total length,
// and the body: the contour above the cutting length, counted from there.
// A cutting length drawn as a line across the tool (`hauteurCoupe`, from
// the tip; negative: none) is the cutting length. Teeth drawn on the flank
// (a thread mill) are one cutting part: the diameter of their crests, the
// length up to the last one. A second straight diameter within the cutting
// part (a stepped cutter) is given apart: the record keeps the first.
// The diameter is the widest of the cutting part: a head wider than the
// straight part behind it (a lollipop, a barrel, a dovetail) is the cutting
// part, that part its neck; a first flank followed by a wider diameter that
// is wider than what follows it is a pilot, the wider one the cutting
// diameter. Such shapes, which the record's dimensions cannot hold, keep
// their drawn cutting part (`Coupe`, from the tip, closed on the axis), as
// does a cutting part whose outline strays from the one the dimensions
// draw (a concave corner, a taper, an elliptical corner, a form).
enum class Forme_Gardee { Aucune, TeteLarge, Pilote, Etage, Forme };
struct Dimensions_Fraise {
    float Pointe = 0; // the tip's height in the drawing
    float Diametre = 0, RayonCoin = 0, LongueurCoupe = 0, DiametreQueue = 0, Longueur = 0;
    float DiametreEtage = 0; // 0: none
    Forme_Gardee Garde = Forme_Gardee::Aucune;
    float DiametreCol = 0, DiametrePilote = 0;
    // Teeth drawn along the flank (a thread mill): their pitch (0: none)
    // and how many there are.
    float PasDents = 0;
    int NombreDents = 0;
    VBArray<ProfilPoint> Coupe;
    VBArray<ProfilPoint> Corps;
};
Dimensions_Fraise Dimensions_Contour_Fraise(const VBArray<ContourPoint>& contour, const VBArray<ContourPoint>& arete,
                                            float hauteurCoupe = -1);

// The shape of one end of a contour that runs from the axis up and back to
// it: flat (a face, a chamfer: a shank's end or a flat end mill's), rounded
// (an arc: a ball, a corner radius) or pointed (a slanted line from the axis
// or near it: a drill, a centre drill, a chamfer mill).
enum class Bout { Plat, Arrondi, Pointu };
Bout Forme_Bout(const VBArray<ContourPoint>& contour, bool haut);
// The contour's tip is at its top: its top end is rounded or pointed and
// its bottom end flat.
bool Pointe_En_Haut(const VBArray<ContourPoint>& contour);
// A contour flat at both ends has its tip at its top: its bottom end is
// chamfered and its top end not (the chamfer is the shank's), or, neither
// or both chamfered, its changes of diameter (a neck, a step down to the
// cutting part) lie nearer its top.
bool Pointe_Plate_En_Haut(const VBArray<ContourPoint>& contour);
// Which end of a mill's contour cuts: 1 its top, -1 its bottom, 0 nothing
// tells. A point, or a ball (an arc from the axis), at one end only tells;
// else a line drawn across the outline (`coupes`: heights) nearer one end;
// else the changes of diameter (a neck, a step, teeth) nearer one end;
// else a corner radius of at least 0.15 of the diameter at one end, the
// other end square. A chamfer or a small rounding alone tells nothing: a
// shank's end has them as a cutting corner does.
int Cote_Pointe(const VBArray<ContourPoint>& contour, const std::vector<double>& coupes = {});

// A number as the editor shows it to the user and the test driver prints
// it: the digits of CStr (7 significant for a Single, 15 for a Double)
// written as a plain decimal, never with an exponent ("1E-07" is
// "0.0000001", "1.5E+20" is "150000000000000000000").
QString Texte_Decimal(float v);
QString Texte_Decimal(double v);

// Reads the temporary TXF back into the library (appended, each element
// keeping the drawing's path as its source), rebuilds the library tree and
// records the result in the detail tree: the batch entry's node gets the
// image "File", or else the tree is emptied and a node "TOOL@n" (cutter) or
// "TOOL_COMP@n" (component) names the element read, n its position. Clears
// ProfilImport and the batch node.
void Relecture_TXF_Tempo();

// The temporary TXF, written with component kind `typeComposant`, read back
// as that kind: a holder (0 .. 2) as a component, a mill (3, 4) as a cutter;
// the element's side is marked for the read-back only.
void Relecture_Comme(int typeComposant);

// Copies the contour into the edited element(s): a cutter's body or cutting
// contour moved so that the first point is at height 0, a component's kept
// as drawn with its points above the gauge length marked "C" (the coupling
// cone). Each edit index is checked first (an element still at that index,
// the same one as when the editor was opened); when one is not, a message
// says so and nothing is written. A write marks the library modified and
// redraws the element. Clears ProfilImport and the three edit indexes.
// False when nothing was written because the library changed.
bool Ecrire_Contour_Element();

// The closing hand-over, run when the editor window closes. `typeComposant`
// is the window's component kind (0 basic holder, 1 intermediate holder,
// 2 tool holder, 3 ball mill, 4 torus mill); `exporter` is the window's TXF
// export command, run for a contour built outside any library work. Always
// ends with the three edit indexes cleared and the editor marked closed.
// `raison` says why the last detection built no contour; closing without a
// contour says it with the note that nothing was added. A mill made of a
// drawing whose tip is pointed is asked about (torus mill) or refused
// (ball mill), and an element named as one the library has of its kind is
// asked about, both before anything enters the library. A ball mill asked
// of a drawing whose end is flat (a torus) is asked about and enters as the
// torus mill drawn when the user says so.
void Fermeture_Editeur(int typeComposant, const std::function<void()>& exporter, const QString& raison = QString());
// The component kind the last closing handed over (the kind asked, or the
// torus a ball became); -1 when it handed nothing over.
int Genre_Remis();

} // namespace ModuleCommunEditeur
