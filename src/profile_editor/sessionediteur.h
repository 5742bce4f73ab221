#pragma once
// The profile editor's commands without its window: what the commands read
// of the window (view window, layer filter, layer, rotation, offset and
// height boxes, component kind, CUT/NOCUT counts, selection, caption) is
// held here, and each command is one method. The window owns one session,
// shows its values and installs the callbacks; tltool and the tests run the
// same commands headless.
//
// The drawing, the layers and the contours are the process-wide ones of
// modDrafting (Drawings(), DraftLayers(), editor()).

#include "profile_editor/moddrafting.h"

#include <QMap>
#include <QStringList>
#include <functional>

// Cuts the lines and arcs of the drawing that cross the axis (X = 0) there:
// each keeps its piece on one side and the other piece is appended. Full
// circles and what only touches the axis are left whole.
void Couper_A_L_Axe(Drawing& g);

// Every element of the drawing scaled by f about the origin (a change of
// unit): its points, radii and text heights; an insert's position (its
// block is scaled on its own).
void Mettre_A_L_Echelle(Drawing& g, float f);

// "3 HATCH, 1 SOLID": the counts of a map, kind by kind.
QString Compte_Par_Genre(const QMap<QString, int>& parGenre);
// The report of a read that left entities out (empty when none was).
QString Rapport_Non_Lus(const QMap<QString, int>& nonLus);

class SessionEditeur {
public:
    // What the window installs; each may be left empty.
    struct Rappels {
        // Redraw drawing 0 showing that layer alone (empty: every layer).
        std::function<void(const QString& layerFilter)> Redessiner;
        // Draw one band of a sweep (a line from its first to its second
        // corner) in that colour.
        std::function<void(const DraftLine& band, int32_t colour)> DessinerBande;
        // Draw a selection rectangle in that colour.
        std::function<void(const DraftLine& box, int32_t colour)> DessinerRectangle;
        // Let pending paint events and the Esc key run; empty: the user
        // interface's own.
        std::function<void()> LaisserEvenements;
        // Rebuild the snap points.
        std::function<void()> GetSnap;
        // The caption changed.
        std::function<void(const QString&)> Legende;
        // Fill the layer tree: (key, text) of each node, the root first.
        std::function<void(const QList<QPair<QString, QString>>&)> ArbreCalques;
        // A new drawing replaced the old one: what the window keeps of the
        // old drawing (the picked element) is forgotten.
        std::function<void()> NouveauDessin;
        // What a read or a detection did not take, for the user to see
        // (empty: nothing left out).
        std::function<void(const QString&)> Rapport;
    };
    Rappels rappels;

    // Window state read by the commands.
    DraftLine ViewWindow;   // the extent of the last zoom (P1 lower-left)
    QString LayerFilter;    // the layer shown alone, empty = every layer
    QString TextLayer = QStringLiteral("1");
    QString TextLayer2 = QStringLiteral("SK1");
    QString txtRot = QStringLiteral("0");
    QString txtMY = QStringLiteral("0");
    QString TextRCorner = QStringLiteral("0");
    QString txtDTol;        // shows DTol
    QString TxtR_Mini;      // shows MinRadius
    int OptionType = 0;     // 0 basic holder .. 4 torus tool
    int CutCount = 0, NoCutCount = 0;
    RefList SelectedRefs;   // its count is editor().SelectedCount
    DraftLine SelectBox;
    QString Caption;
    bool CheckProgress = false;
    QStringList Combo1;     // the offset candidates
    QString Combo1Text;
    QString CurrentCommand;
    int ClicksNeeded = 0;
    int ClickCount = 0;
    int CurrentDrawing = 0;

    // Loads a DXF drawing (nothing when the file does not exist).
    void Charger_dxf(const QString& path);
    // "Détection Profil": the whole chain from a loaded drawing to the contour.
    void CmdFull_Click();

    // Zoom to the drawing: ViewWindow = drawing 0's extents.
    void ZoomCentre();
    // Offset search into txtMY and Combo1.
    void CmdAuto_Click();
    void CmdRotation_Click();
    void CmdDeplacement_Click();
    void CmdMirror_Click();
    void CmdINCH_Click();
    void CommandExplode_Click();
    // Selection buttons.
    void CmdHorizontale_Click();
    void CmdSelecttype_Click();
    void CmdSmall_Click();
    void CmdLayer_Click();
    void CmdMultiLayer_Click();
    void CmdSelectBox_Click();
    void CmdSelectBox2_Click();
    void CmdEfface_Click();
    void CommandCoupe_Click();
    void CommandTrim_Click();
    // Sweeps. Each clears the abort flag when it starts and stops after the
    // band during which it was set; false when stopped or refused.
    bool CmdClean_Click();
    bool CmdOrder_Click();
    void mnuSimplification_Click();
    void CmdOrderSimple_Click();

    // Two-pass mode of the sweeps: the drawing has CUT/NOCUT elements and
    // the setting Action_Utilisation_CutNoCut is on.
    bool DeuxPasses() const;
    void SetCaption(const QString& caption);
    // Every load calls it once the old drawing is gone: the selection named
    // elements of the old drawing and is emptied.
    void Dessin_Remplace();
    // Shows what a read or a detection left out (kept in Rapport_Lecture).
    void Signaler(const QString& rapport);
    // The report preceded by the note of the drawing's unit.
    QString Avec_Note_Unite(const QString& rapport) const;
    // Applies the unit of a DXF header to the drawings just read (an inch
    // drawing scaled to millimetres) and returns the note that says so.
    QString Appliquer_Unite(const modDrafting::DxfHeader& entete);
    // A header unit that gives a tool no holder takes (over 2 m, or under
    // 0.1 mm): asks whether to read the drawing in millimetres, and does so
    // on Yes. Returns the unit note then, else `note` unchanged.
    QString Verifier_Unite(const modDrafting::DxfHeader& entete, const QString& note);
    // Asks a Yes/No question (kept in Questions); true on Yes. `nonParDefaut`:
    // No is the highlighted answer.
    bool Demander(const QString& question, bool nonParDefaut = false);
    QString Rapport_Lecture;
    // "Détection Profil" has turned and shifted the drawing into tool
    // position: a detection run again on the same drawing does not turn and
    // shift it a second time. A load clears it.
    bool EnPosition = false;
    // The elements the last ordering took into its contour(s), by kind.
    QMap<QString, int> Pris;
    // The drawing unit the DXF load found in the file's header and what it
    // did with it (empty: the file gives no unit); said with every report.
    QString NoteUnite;
    // What the load says of the file with every report: a file cut short,
    // the paper space left out.
    QStringList NotesChargement;
    // The entities the load did not read, by kind.
    QMap<QString, int> NonLus;
    // Said when the hatches that alone draw the tool could not be read
    // (their boundary no closed outline): named again when nothing enters.
    QString NoteHachures;
    // The factor from the numbers of the drawing's texts to millimetres
    // (25.4 after an inch drawing was converted): its dimensions propose
    // the offset in millimetres.
    double FacteurTextes = 1;
    // Why the last "Détection Profil" built no contour (empty: it built
    // one, or none was run since the load); closing the editor says it.
    QString RaisonEchec;
    // The last detection turned the tool over to bring its tip to 0.
    bool Retourne = false;
    // The questions the load and the detection asked the user, as asked
    // (the headless runs take the default answer, Yes).
    QStringList Questions;
    // Why the load gave no drawing to detect (a binary DXF); the detection
    // says it rather than detect an empty drawing.
    QString RaisonChargement;
    // What the last explode did with the drawing's blocks: the inserts
    // replaced by their elements and the blocks not found.
    int InsertsEclates = 0;
    QStringList BlocsManquants;
    // The blocks nested too deep to be placed.
    QStringList BlocsTropProfonds;
    // The factor the header's unit applied to the drawing (1: none, or
    // undone by the user's answer); the detection checks that the tool it
    // gives is plausible for its kind.
    double FacteurUnite = 1;
    QString NomUnite; // that unit in words
    // The heights of the lines drawn across the outline (the end of the
    // cutting part), as the drawing stands after the detection placed it.
    std::vector<double> HauteursCoupe;

    // The layer boxes name layers (not the load's defaults) of which the
    // drawing has no element: the message that says so, with the layers the
    // drawing has; empty when a named layer has elements, or none is named.
    QString Calques_Demandes_Absents() const;
    // Drawing 0 turned upside down about the contour's top, which comes to
    // 0 (the connections of the last ordering removed).
    void Retourner_Dessin();

private:
    // While "Détection Profil" runs, its steps change the drawing many times
    // over: the picture and the snap points are made once, when it ends,
    // not after every step (a spline of a hundred thousand points would be
    // drawn and measured again at each).
    class AffichageDiffere;
    int differe_ = 0;
    bool redessinEnAttente_ = false;
    QString filtreEnAttente_;
    bool snapEnAttente_ = false;
    void redraw(const QString& filter);
    void letEventsRun();
    void snap();
    void endCommand();
    void clearSelection();
    void selectWindowAndShow();
    // One ordering pass on layer L (empty: every layer); false when stopped.
    bool orderPass(const QString& layer);
    bool cleanPass(const QString& layer, int32_t colour);
    // The tool brought onto the axis the drawing shows, and its tip to 0;
    // what was done goes to `remarques`.
    void placerSurAxe(QStringList& remarques);
    // The tolerance kept below the smallest arc radius (after a change of unit).
    void toleranceSousRayons();
    // After the drawing is placed on its axis: a tool that the header's unit
    // makes implausible for its kind (diameter, length, their ratio), and
    // plausible in millimetres, is asked about; read in millimetres on Yes.
    void verifierUniteOutil(QStringList& remarques);
    // A drawing whose dimensions show other numbers than they measure (a
    // tool drawn at 2:1) is asked about; read at 1:1 on Yes.
    void verifierEchelleCotes(QStringList& remarques);
    // The curves just followed (the lines and arcs from those indexes on)
    // far larger than the rest of the drawing are asked about; left out on
    // No (false then).
    bool verifierTailleCourbes(size_t lignesAvant, size_t arcsAvant);
};
