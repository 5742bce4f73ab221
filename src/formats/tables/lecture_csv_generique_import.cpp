// The generic CSV import: every data row becomes one cutter with one
// cutting-data set, through the column definitions of the definition file;
// the rows that follow it with the same identity are its further sets.

#include "formats/tables/lecture_csv_generique.h"

#include "core/fonction_texte.h"
#include "core/modulegeneral.h"
#include "core/ressource.h"
#include "core/settings.h"
#include "core/textlines.h"
#include "core/vb.h"
#include "cutting/gestion_conditions_usinage.h"
#include "formats/tables/nombres_en_cours.h"
#include "model/aa_module_conversion_upkeep.h"
#include "model/compte_rendu_lecture.h"
#include "model/etat_librairie.h"
#include "model/library.h"
#include "model/modulefolder.h"

#include <QDir>
#include <QFileInfo>

#include <optional>

namespace LECTURE_CSV_GENERIQUE {

namespace {

// A fault that ends the import at a line.
struct Arret {
    int ligne;
    QString cause;
};

// A header that names no column of the definition: its line, what it holds, the definition file.
constexpr int TexteEnteteInconnu = 21622;

} // namespace

int Charger_Fichier_CSV(const QString& path, QByteArray& donnees, ModuleGeneral::LignesIgnorees& ignorees)
{
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return 1;
    ModuleGeneral::FichierEnCours() = path;
    QString erreur;
    if (!textlines::readFile(path, donnees, &erreur)) {
        ignorees.noter(0, erreur);
        ignorees.conclure(path, false);
        return 4;
    }
    return 0;
}

int Lecture_CSV_Generique(const QString& path, bool vider)
{
    Assurer_Definition_CSV(Fichier_Definition_CSV());
    ModuleGeneral::LignesIgnorees ignorees;
    QByteArray donnees;
    if (const int r = Charger_Fichier_CSV(path, donnees, ignorees); r != 0)
        return r;
    ModuleGeneral::NombresFichier nombres(ignorees, path);
    const NombresEnCours::Portee portee(nombres);
    const Settings& s = settings();
    textlines::LineReader lecteur(donnees);
    QString ligne;
    bool entete = false; // the header line was read
    // The library is replaced only by a file that gives at least one
    // cutter: it is emptied at the first row, and put back as it was when no
    // row became a cutter (a header alone, a first row that stops the read).
    std::optional<model::EtatLibrairie> remplacee;
    const auto remettreSiRien = [&remplacee] {
        if (remplacee && model::library().Cutters.count() == 0)
            remplacee->restaurer();
    };
    // A file cut while it was written ends in the middle of a row: no line
    // end after it, and fewer fields than the header; or in the middle of
    // its header, the last line of the file then. A file cut short never
    // replaces the library: it is told at the line it stops in, and what the
    // library held stays; added to the library, its whole entries stay.
    const bool finSansSaut = !donnees.isEmpty() && !donnees.endsWith('\n') && !donnees.endsWith('\r');
    const auto couper = [&](const model::ComptesLibrairie& entieres) {
        if (remplacee)
            remplacee->restaurer();
        else
            model::Revenir_Aux_Comptes(entieres);
        CompteRendu::Couper(path, lecteur.lineNumber());
    };
    try {
        // The leading lines are dropped as they are, without repair.
        QByteArray sautee;
        for (int i = 0; i < s.Niveau_Import_CSV; ++i)
            if (!lecteur.next(sautee))
                throw Arret{lecteur.lineNumber() + 1, Ressource::Lire_Texte(20320)};
        if (!Lire_Ligne_CSV(lecteur, ligne))
            throw Arret{lecteur.lineNumber() + 1, Ressource::Lire_Texte(20320)};
        entete = true;
        QList<DefinitionCSV> colonnes{DefinitionCSV{}};
        Colonnes_CSV(ligne, colonnes);
        const Identite_Lignes identiteLigne(colonnes);
        const qsizetype champsEntete = ligne.split(QLatin1Char(';')).size();
        // A header that maps nothing is not a file of this definition: the
        // library is left as it was.
        if (std::none_of(colonnes.cbegin(), colonnes.cend(), [](const DefinitionCSV& d) { return !d.Cle.isEmpty(); })) {
            // The box says which line was taken for the header and against which definition.
            const QString vu = Fonction::Extrait_Cite(ligne);
            CompteRendu::Noter_Cause(Ressource::Lire_Texte(TexteEnteteInconnu)
                                         .arg(lecteur.lineNumber())
                                         .arg(vu, QDir::toNativeSeparators(Fichier_Definition_CSV())));
            return 3;
        }
        for (int entetes = s.Type_CSV == 2 ? 2 : 1; entetes > 0; --entetes) {
            if (lecteur.atEnd() && finSansSaut) {
                couper(model::Noter_Comptes());
                return 0;
            }
            if (entetes == 2 && !Lire_Ligne_CSV(lecteur, ligne))
                throw Arret{lecteur.lineNumber() + 1, Ressource::Lire_Texte(20320)};
        }
        // Rows of assemblies are not made into elements: the library stays.
        const bool outils = s.Type_Donnees_CSV == 0 || s.Type_Donnees_CSV == 1;
        if (!outils)
            ModuleGeneral::Message_Statut(Ressource::Lire_Texte(20321));
        // The cutter the row before made, that row's values and whether it is named.
        int precedent = 0;
        // The library before that cutter: the further sets of a named tool
        // follow in rows of its identity, which a row cut short may be.
        model::ComptesLibrairie avantPrecedent = model::Noter_Comptes();
        QStringList valeursPrecedentes;
        bool precedenteNommee = false;
        while (Lire_Ligne_CSV(lecteur, ligne)) {
            if (ligne.isEmpty() || !outils)
                continue;
            const QStringList valeurs = ligne.split(QLatin1Char(';'));
            if (lecteur.atEnd() && finSansSaut && valeurs.size() < champsEntete && champsEntete > 1) {
                // Its values would be cut too (a diameter of 12 for 125):
                // the row is left out, with the tool it may add a set to.
                const bool suite = precedenteNommee && !identiteLigne.autre(valeurs, valeursPrecedentes);
                couper(suite ? avantPrecedent : model::Noter_Comptes());
                break;
            }
            if (vider && !remplacee) {
                remplacee.emplace();
                AA_Module_Conversion::Vider_Librairie();
            }
            try {
                NombresEnCours::Ligne(lecteur.lineNumber());
                const bool nommee = identiteLigne.nommee(valeurs);
                ToolListe& lib = model::library();
                if (nommee && precedenteNommee && lib.Cutters.valid(precedent) &&
                    identiteLigne.memes(valeurs, valeursPrecedentes)) {
                    // One more set of the tool of the row before.
                    Cutter& c = lib.Cutters[precedent];
                    Ligne_Vers_Jeu(colonnes, valeurs, c);
                    Gestion_Conditions_usinage::Calcul_Conditions_Coupe(c, c.Param[c.NbCutPara], -1, -1);
                } else {
                    precedenteNommee = false;
                    avantPrecedent = model::Noter_Comptes();
                    precedent = Ligne_Vers_Outil(colonnes, valeurs, QString());
                    Cutter& c = lib.Cutters[precedent];
                    Completer_Outil_CSV(c);
                    Gestion_Conditions_usinage::Calcul_Conditions_Coupe(c, c.Param[1], -1, -1);
                    if (!c.OrigineFolder.isEmpty())
                        ModuleFolder::Creer_Chemin_Folder(c.OrigineFolder);
                }
                valeursPrecedentes = valeurs;
                precedenteNommee = nommee;
            } catch (const vb::RuntimeError& e) {
                throw Arret{lecteur.lineNumber(), e.description()};
            }
        }
    } catch (const Arret& a) {
        remettreSiRien();
        const QString cause = Ressource::Lire_Texte(20322).arg(a.ligne).arg(a.cause);
        ignorees.noter(a.ligne, cause);
        ignorees.conclure(path, false);
        // A file that ends before its header (an empty file among them)
        // holds nothing of the format: the caller says so with the cause.
        if (entete)
            CompteRendu::Noter_Cause(cause);
        else
            CompteRendu::Signaler(path);
        return 4;
    }
    remettreSiRien();
    // The values left out, in one box.
    ignorees.conclure(path, nombres.refus());
    return 0;
}

} // namespace LECTURE_CSV_GENERIQUE
