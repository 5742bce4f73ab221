#pragma once
// The caption table of the main window: for every control, the property that
// takes a numbered text and the text's number, in the order they are applied
// (window captions first, then menus, then frames and their controls). A
// control array's entry is named "name(index)". Where two entries name the
// same control and property, the later one is what stays.

#include <QString>
#include <vector>

namespace TablesLangue {

enum class Propriete { Legende, Bulle, Texte };  // caption, tool tip, text of a text box

struct Entree {
    const char* controle;   // object name
    int index;              // -1: not a control array entry
    Propriete propriete;
    int texte;
};

// The whole table.
const std::vector<Entree>& table();
// "name" or "name(index)".
QString nomControle(const Entree& e);
QString nomControle(const char* controle, int index);

} // namespace TablesLangue
