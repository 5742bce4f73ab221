#pragma once
// The commercial and operating data of one element as the detail window
// shows them (maximum speed, weight, manufacturer and reference, price, tool
// life and notice time, clamping ranges, collision-test settings), and their
// writing back.
//
// The window is filled from the element selected when it opens and keeps
// which element that was (kind, index, UID or name): its values go back to
// that element, never to whatever is selected when the window closes. Numbers
// are shown as plain decimals with "."; typed texts are read by their leading
// number ("." as separator, no number reads 0). No unit conversion applies:
// clamping lengths and distances are millimetres whatever the element's unit.

#include <QString>

namespace DetailElement {

enum class Genre { Aucun = 0, Composant = 1, Outil = 2, Assemblage = 3 };

// The element the window shows.
struct Element {
    Genre genre = Genre::Aucun;
    int index = 0;     // in Holders, Cutters or Tools
    QString uid;       // its UID when it has one
    QString ident;     // else its name identifies it
};

// The texts and states of the window's fields.
struct Champs {
    QString TextMaxRotation;
    QString TextWeight;
    QString TextFabricant;
    QString TextREF_Fabricant;
    QString TextPrix;
    QString TextToolLife;
    QString TextNoticeTime;
    bool CheckConsiderClampUp = false;
    QString TextMaxClampUp;
    QString TextMinClampUp;
    bool CheckConsiderClampDown = false;
    QString TextMaxClampDown;
    QString TextMinClampDown;
    int ComboColisionType = -1;   // list position 0 .. 5; -1 no item
    QString TextCOLCHK_SPINDLE_CLEARANCE;
    QString TextCOLCHK_HOLDER_CLEARANCE;
    QString TextCOLCHK_EXTENSION_CLEARANCE;
    QString TextCOLCHK_OVERLAP;
};

// The element of the library's selection: a component, overridden by a
// cutter, overridden by an assembly; Aucun when nothing (or a whole group)
// is selected or the index is not an element.
Element Element_Selectionne();

// The fields of the element (all empty for Aucun). A component shows 0 as
// its life and notice time; a collision type outside 0 .. 5 shows no item.
Champs Remplir(const Element& e);

// The price as the field completes it when left: " €" appended unless the
// text is empty or ends with "$", "€" or "F".
QString Completer_Prix(const QString& prix);

// Plain decimal text of a number ("12000", "0.5", "-2.25").
QString Texte_Nombre(double valeur);

enum class Ecriture { RienAEcrire, Ecrit, ElementDisparu };

// Writes the fields back into the element when `modifie` is set, and marks
// the library modified. A component and a cutter take every shown field
// (a component has no life or notice time); an assembly its speed, weight,
// life, notice time, collision type (kept when no item is chosen) and the
// four distances. Life and notice time are rounded to whole numbers, halves
// to even. When the element is no longer where the window found it (deleted,
// or another element in its place), nothing is written and the status line
// says so.
Ecriture Ecrire(const Element& e, const Champs& c, bool modifie);

} // namespace DetailElement
