#pragma once
// The controls of the Options window as data: one row per control with the
// setting it mirrors, its texts, its place in its frame and when it applies
// its value. The window builds itself from these rows and one engine applies
// them; the few controls that do more than copy a value are handled by name.

#include <vector>

namespace OptionsControles {

enum class Genre {
    Case,     // check box (Boolean setting, or integer 0/1)
    Texte,    // text box of a text setting
    Nombre,   // text box of a number
    Liste,    // editable combo box (see Lecture)
    Fichier,  // text box with a "..." file picker
    Dossier,  // text box with a "..." folder picker (form A or B)
    Couleur,  // colour swatch with a "..." colour picker
};

// What a combo box gives its setting.
enum class Lecture {
    Texte,         // its text unchanged
    Index,         // the selected index, -1 for typed text
    IndexPlus1,    // the selected index plus 1, 0 for typed text
    Nombre,        // the number read from its text
    IndexOuGarde,  // the selected index; typed text keeps the setting
};

// When a control applies its value.
enum Quand : unsigned {
    Clic = 1,             // at once when the box is clicked
    Quitte = 2,           // when the user leaves the control
    QuitteSiFichier = 4,  // when left, only if it names an existing file
    QuitteSiDossier = 8,  // when left, only if it names an existing folder
    Change = 16,          // at every change of its text
    Fermeture = 32,       // when the window closes
};

// Folder pickers: A applies the folder at once; B only shows it with a
// trailing "/" and lets leaving or closing apply it.
enum class Forme { Aucune, A, B };

struct Controle {
    const char* nom;
    Genre genre;
    const char* reglage;      // name of the setting (nullptr: none)
    unsigned quand;
    int cadre;                // frame 1..21
    int rangee;               // grid row in the frame
    int colonne;              // grid column of the label (or of the check box)
    int portee = 1;           // columns the box spans
    int texte = 0;            // caption of a check box, or of the label
    const char* etiquette = nullptr;  // object name of the label
    const char* legende = nullptr;    // fixed caption when no text number
    int bulle = 0;                    // tool tip of the box
    const char* bulleFixe = nullptr;  // fixed tool tip
    const char* bouton = nullptr;     // the "..." button
    int bulleBouton = 0;
    int filtre = 0;                   // filter text of a file picker
    Forme forme = Forme::Aucune;
    Lecture lecture = Lecture::Texte;
    const char* liste = nullptr;      // combo items, '|' separated; "#n" is text n
    const char* recharge = nullptr;   // reload button beside the picker
    int bulleRecharge = 0;
};

const std::vector<Controle>& table();
const Controle* trouver(const char* nom);

struct Cadre {
    int numero;
    int page;         // 1..5
    int texte;        // caption text (0: fixed caption)
    const char* legende;
};
const std::vector<Cadre>& cadres();

} // namespace OptionsControles
