#pragma once
// The state of one TXF read, shared by the frame (file and assembly levels,
// lecture_tebis.cpp) and the element blocks (lecture_tebis_elements.cpp).

#include "core/modulegeneral.h"
#include "model/records.h"

#include <QHash>
#include <QString>
#include <QStringView>

#include <utility>
#include <vector>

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
    QString nomAssemblage;     // first name of the open Tool block as read
    QString nomElement;        // first name of the open cutter or component as read
    int erreurs = 0;
    bool saut = false;         // a "*-Tool" comment: the next folder mismatch passes
    float version = 1;
    float decalage = 0;        // height offset of body contour points
    VBArray<CutParam> setsSauves;
    int numeroArete = 0;
    int numeroEtape = 0;
    // What the block of the cutter being read has shown so far: the writer
    // puts several kinds under one head in some dialects, and these lines
    // tell them apart when the block ends.
    struct BlocOutil {
        QString tete;                 // head keyword, upper case
        bool teteVocabulaire = false; // the head is a type keyword of the vocabulary
        bool coin = false;            // CornerRad
        bool noyau = false;           // CoreDiam
        bool pointe = false;          // PointDiam
        bool rayonHaut = false;       // UpperRad
        bool numeroFraise = false;    // CutterNr
        bool arete = false;           // an Edge sub-block
        bool coupeNegative = false;   // a CutterContour point below the tip
        bool technologie = false;     // a DrillCutPara or DeepCutPara line set the technology
        int diametres = 0;            // Diameter lines
        float diametre2 = 0;          // a step drill's second Diameter line
    };
    BlocOutil blocOutil;
    bool ecritIci = false; // the file has the notice line of this program's writer
    QString source;
    QString nomFichier;
    int numeroLigne = 0;
    ModuleGeneral::LignesIgnorees ignorees; // lines left out, told at the end
    QStringList refus;                      // the first numbers refused, for that box
    QString ligne;
    QString motCle;

    // The open folders: the path "a/b" of the elements read, and for each
    // open level where its name begins in that path and which folder it is
    // (a number given the first time the reading meets that name under that
    // parent; 0 is the root). Opening appends the name, closing cuts the path
    // back, and a folder met again is known without building its path: each
    // Folder and End line costs the length of its name, whatever the depth.
    struct DossierOuvert {
        qsizetype debut;
        int numero;
    };
    QString cheminDossier;
    std::vector<DossierOuvert> dossiers;
    QHash<std::pair<int, QString>, int> numerosDossiers;

    int profondeurDossiers() const { return int(dossiers.size()); }
    // The name of the innermost open folder (empty at the root).
    QStringView nomDossier() const
    {
        return dossiers.empty() ? QStringView() : QStringView(cheminDossier).mid(dossiers.back().debut);
    }
    // Opens a folder below the innermost one; true the first time this
    // reading meets it (the caller registers it then).
    bool ouvrirDossier(QStringView nom)
    {
        const int parent = dossiers.empty() ? 0 : dossiers.back().numero;
        if (!dossiers.empty())
            cheminDossier += QLatin1Char('/');
        const qsizetype debut = cheminDossier.size();
        cheminDossier += nom;
        const auto cle = std::make_pair(parent, nom.toString());
        auto it = numerosDossiers.constFind(cle);
        const bool nouveau = it == numerosDossiers.constEnd();
        const int numero = nouveau ? int(numerosDossiers.size()) + 1 : it.value();
        if (nouveau)
            numerosDossiers.insert(cle, numero);
        dossiers.push_back({debut, numero});
        return nouveau;
    }
    void fermerDossier()
    {
        if (dossiers.empty())
            return;
        const qsizetype debut = dossiers.back().debut;
        dossiers.pop_back();
        cheminDossier.truncate(dossiers.empty() ? 0 : debut - 1);
    }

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

// A number of the line being read, read whole: 0 when empty; a text that is
// not wholly a number, or that does not fit its field (a Single when
// `limite` is 0, else a whole number from -limite - 1 to limite), is noted
// with the file, line, keyword and text, and ValeurRefusee is thrown: the
// line is left out, as a line the reader cannot take is (with `laisserLigne`
// false, as in a cutting-data line whose layout the version line chooses,
// the value alone is left out: 0). Outside a TXF read (another reader using
// the line routines), vb::Val reads it as it always did.
struct ValeurRefusee {};
double Nombre_TXF(QStringView texte, double limite = 0, bool laisserLigne = true);
constexpr double Limite16 = 32767;

} // namespace LECTURE_TEBIS::interne
