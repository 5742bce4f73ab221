#pragma once
// The state of one TXF read, shared by the frame (file and assembly levels,
// lecture_tebis.cpp) and the element blocks (lecture_tebis_elements.cpp).

#include "core/modulegeneral.h"
#include "model/records.h"

#include <QString>

namespace LECTURE_TEBIS::interne {

// Levels of the reader.
enum Niveau {
    Fichier = 0,
    Assemblage = 1,
    Outil = 2,
    Composant = 3,
    Etape = 4,
    Arete = 5,
    PorteOutilAssemblage = 6,
    PorteOutilFichier = 7,
};

struct Lecteur {
    explicit Lecteur(ToolListe& l) : lib(l) {}
    ToolListe& lib;
    int niveau = Fichier;
    QString cheminDossier;     // folder path "a/b" of the elements read
    QString nomDossier;        // last name of the folder path
    QString nomAssemblage;     // first name of the open Tool block as read
    QString nomElement;        // first name of the open cutter or component as read
    int erreurs = 0;
    bool saut = false;         // a "*-Tool" comment: the next folder mismatch passes
    float version = 1;
    float decalage = 0;        // height offset of body contour points
    VBArray<CutParam> setsSauves;
    int numeroArete = 0;
    int numeroEtape = 0;
    QString source;
    QString nomFichier;
    int numeroLigne = 0;
    ModuleGeneral::LignesIgnorees ignorees; // lines left out, told at the end
    QString ligne;
    QString motCle;

    bool dansAssemblage() const { return !nomAssemblage.isEmpty(); }
    Tool& assemblage() { return lib.Tools[lib.NB_Assm]; }
    Cutter& outil() { return lib.Cutters[lib.NB_Tool]; }
    Holder& composant() { return lib.Holders[lib.NB_Comp]; }
};

// The element heads of the file level (table 1) and of an assembly (table 2):
// true when the keyword is one (the element is created and the level set).
bool Tete_Element(Lecteur& L);
// A line of levels 2 to 7.
void Ligne_Element(Lecteur& L);

// Appends a set to a cutter or an assembly (count and array kept equal).
void Ajouter_Set(VBArray<CutParam>& sets, int& nb, const CutParam& p);
// The message box of an End line whose name differs, counted.
void Erreur_Fin(Lecteur& L, int texte, const QString& nom);

} // namespace LECTURE_TEBIS::interne
