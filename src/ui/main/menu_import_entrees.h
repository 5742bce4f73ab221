#pragma once
// The entries of the Import menu as its handler reads them: for each, the
// dialog, the steps before the reader, the reader, how its result becomes a
// message and what follows. The table lives in menu_import_entrees.cpp, the
// course that runs an entry in menu_import.cpp.

#include "model/etat_librairie.h"
#include "ui/main/dispatch_formats.h"
#include "ui/main/menu_import.h"

#include <QApplication>
#include <QString>
#include <functional>
#include <limits>
#include <optional>
#include <vector>

namespace MenuImport::Entrees {

using DispatchFormats::Lecteurs;

constexpr int Min = std::numeric_limits<int>::min();
constexpr int Max = std::numeric_limits<int>::max();

// ---- Results ------------------------------------------------------------------

// A range of results, the text it shows (0: none) and whether the command
// ends after it. `compose` builds a text of several parts from the result.
struct Regle {
    int de;
    int a;
    int texte;
    bool fin;
    std::function<QString(int)> compose = {};
};
using Regles = std::vector<Regle>;

// What a reading step did: its result, the rules that read it (null: the
// entry's), or a reader that is not installed.
struct Lu {
    int code = 0;
    const Regles* regles = nullptr;
    bool manquant = false;
    bool annule = false; // the user kept the library: nothing was read
};

// ---- Entries -------------------------------------------------------------------

enum class Genre { Fichier, Commande };

// An unset dialog property keeps its last value.
using Propriete = std::function<std::optional<QString>()>;

struct Ligne {
    int index = 0;
    int legende = 0;
    Genre genre = Genre::Fichier;
    // The dialog (0 / empty: not set).
    int titre = 0;
    int filtre = 0;
    Propriete nom;
    Propriete depart;
    // Steps before the reader.
    int rappel = 0;               // 1 NX, 2 Missler
    bool existe = false;          // goes on only when the file exists
    bool garder = false;          // FichierEnCours left as it was
    bool dossier = false;         // DossierImport set
    // The original repaired line ends before these readers; every reader here
    // takes CR LF, LF and CR, so the file is read as it is. Kept as data.
    bool reparation = false;
    bool lot = false;             // batch preparation, busy pointer
    // The reader.
    std::function<Lu(const QString&)> lire;
    std::function<bool(const Lecteurs&)> present;
    Regles regles;
    // Afterwards.
    std::function<void()> apres;
    // The box that ends a read that added something (the file and its
    // counts); null: the usual one. `sansBilan`: the entry tells its own
    // result (the batches that list files).
    std::function<QString(const QString& chemin, const ComptesBibliotheque& avant)> bilan;
    bool sansBilan = false;
    int nomTexte = 0;
    QString nomLitteral;
    bool horodater = false;
    // Entries with a course of their own.
    // Given the library as the command found it.
    std::function<void(const model::EtatLibrairie&)> commande;
};

// The table, in menu order, and the entry of an index (null: none).
const std::vector<Ligne>& table();
const Ligne* ligne(int index);

// What the course offers the entries with a course of their own.
void message(const QString& texte);
void message(int texte);
// The tree rebuilt after an import, which changed the library.
void arbre();
// The folder of a path: the text before its last separator.
QString dossierDe(const QString& chemin);
// The library named when it has no name yet (a text number, else the literal).
void nommer(int texte, const QString& litteral);
// What the read left out on purpose (kinds the program does not take, each
// with its count): text 21305 with the file, one kind a line; "" when none.
QString Texte_Laisses(const QString& fichier);

// The pointer shows the hourglass while a batch runs.
struct PointeurOccupe {
    bool actif = false;
    PointeurOccupe()
    {
        if (qobject_cast<QApplication*>(QCoreApplication::instance())) {
            QApplication::setOverrideCursor(Qt::WaitCursor);
            actif = true;
        }
    }
    ~PointeurOccupe()
    {
        if (actif)
            QApplication::restoreOverrideCursor();
    }
};

} // namespace MenuImport::Entrees
