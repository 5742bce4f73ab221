#pragma once
// Files dragged from the desktop or a file manager and dropped on the
// library tree: each read straight into the library by the reader of its
// extension, without a dialog, in the order of the dropped list.
//
// The table of extensions is the drop's own (it knows ".hlx" and ".etl",
// which the command line does not); each row recognises its extension in
// lower or upper case only (".xml", ".XML"). The readers are those of
// DispatchFormats::lecteurs(); a row whose reader is not part of the program
// answers text 3160. Every reader takes CR LF, LF and lone CR line ends, so
// a dropped file is read as it is and never rewritten.
//
// Drags that start inside the tree (moving nodes) are the tree's own; only
// drops of file URLs from outside reach this module.

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class TALLEMO_FRM;

namespace DepotArbre {

struct Ligne {
    QStringList extensions;   // the two letter cases recognised, with the dot
    // The line ends were repaired before these readers; every reader takes
    // any line end now, so the file is read as it is. Kept as data.
    bool reparation = false;
    // Runs the reader and shows its messages.
    std::function<void(const QString& chemin)> lire;
    // False when the row's reader is not part of the program.
    std::function<bool()> present;
};
const std::vector<Ligne>& table();

// The drop: each path in turn (an empty name or a missing file is passed
// over; the current folder becomes the file's folder; the row of its
// extension runs, or text 1402, the extension and text 1403 are shown). A
// failure while one file is read is written with the file's name to the
// status line and the error log, and the next files are still read. After
// the last file the library tree is rebuilt once. Returns the number of
// files handled by a row.
int TreeViewTOOL_OLEDragDrop(const QStringList& chemins);

// Makes the window's library tree accept files dropped from outside.
void Connecter(TALLEMO_FRM& fenetre);

} // namespace DepotArbre
