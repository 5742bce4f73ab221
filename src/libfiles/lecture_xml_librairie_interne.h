#pragma once
// The working state of one read of a native library file, shared by the
// reading frame (lecture_xml_librairie.cpp) and the element tables
// (lecture_xml_librairie_tables.cpp). Not for use elsewhere.

#include "core/modulegeneral.h"
#include "libfiles/lecture_xml_librairie.h"
#include "model/comptes_librairie.h"
#include "model/toolliste.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QSet>
#include <QStringList>
#include <QString>
#include <functional>
#include <vector>

namespace LECTURE_XML::detail {

// The kind of element that owns what is being read.
enum class Genre { Aucun, Assemblage, Outil, Composant };
enum class ProfilOuvert { Aucun, Corps, Coupe };

// How an element's text becomes a field's value.
enum class Conv {
    Texte,       // the text, "&amp;" -> "&"
    Nom,         // the text through Nettoie_Nom
    Remarque,    // as Texte, then "\n" (backslash n) -> CR LF
    Nombre,      // the leading number
    Entier,      // the number rounded to a 16-bit integer, halves to even
    Long,        // the same, 32-bit
    Strict,      // the text itself as a 16-bit integer; not a number: failure
    Booleen,     // "True", "False" or a number; anything else: failure
    Date,        // a date; not a date: failure
    Echelle,     // the number times the unit factor
    EchelleLong, // the same, rounded to a 32-bit integer
    Point,       // x,y,z times the unit factor
    PointBrut,   // x,y,z as they are
};

// What a part of the file read by a thread of its own leaves to the main
// thread: the effects on the program's shared state, in the file's order, and
// whether the part met a line it cannot read alone (the read then goes on in
// one thread).
struct Morceau {
    // A folder of an OrigineFolder line to create, or (no folder) the cutter
    // of the part's list that gets its turning mesh.
    struct Effet {
        QString dossier;
        int outil = 0;
    };
    std::vector<Effet> effets;
    bool abandon = false;
};

// Thrown by Lecteur::nombre() for a text that is not wholly a number: the
// value is left out at its line, never cut at its first odd character.
struct NombreRefuse {
    bool horsLimites = false; // a number, but beyond what a Double holds
};

struct Lecteur {
    explicit Lecteur(ToolListe& l) : lib(l) {}

    ToolListe& lib;
    int viderAvant = 0;
    QString source;
    QString nomFichier;
    int numeroLigne = 0;
    ModuleGeneral::LignesIgnorees ignorees; // lines left out, told at the end
    // Texts read with a control character made a blank: how many, and the
    // messages of the first ones, told at the end with the lines left out.
    mutable int blancs = 0;
    mutable QStringList premiersBlancs;
    // The number values left out, named as every reader names them (the
    // first ones, for the closing box).
    QStringList premiersRefus;
    // Names the value of the current line as left out (its text is not a
    // number, or not one its field can hold).
    void refuserNombre(const NombreRefuse& refus);
    // The line of the last end of the list ("</ToolListe>", "</ToolSet>")
    // met, 0 before; the lines of those that elements followed (the read
    // went on after them); the first line after an end that was not read.
    int finListe = 0;
    bool finListeOutils = false; // that end closed the list of elements (not the magazine)
    QList<int> finsDepassees;
    int apresFin = 0;
    // Entries that the counts of the file (NbCutPara, NbTriangle, StepNR,
    // NB_Tset and the indexes beyond them) may create empty, at most the
    // file's line ends and 1024. A file written by the program never needs
    // more than its own line count; the bound keeps a damaged file from
    // asking for gigabytes. The line ends are counted only when the entries
    // pass those of the lines already read.
    QByteArrayView fichier;
    qint64 consommes = 0;
    qint64 budget = -1; // not counted yet

    // What a file cut in the middle of an element or pocket puts back: the
    // library's counts and the reader's when the element began, and the
    // pocket as it was before its block (noted by the read in one thread,
    // which is the one that meets the end of a cut file).
    struct Entieres {
        model::ComptesLibrairie comptes;
        int nbComposants = 0, nbOutils = 0, nbAssemblages = 0;
        int tsets = 0, nbTset = 0;
        Tset poche;
    };
    Entieres entieres;
    void noterEntieres();
    void noterPoche();
    // Puts back the element or pocket the read stops in (levels 1 and up).
    void retirerCoupe();

    int niveau = -2;
    double facteur = 1;
    Genre racine = Genre::Aucun;
    Genre proprietaire = Genre::Aucun;
    ProfilOuvert profil = ProfilOuvert::Aucun;
    QString chemin;  // running folder path of the General block
    int nbComposants = 0, nbOutils = 0, nbAssemblages = 0;
    bool magasinSeul = false;
    int indexPoche = 0, indexFacette = 0;
    // Position of the set being read in its owner's list, one for the
    // assembly and one for the cutter (a nested cutter does not disturb the
    // numbering of its assembly's sets).
    int indexJeuAssemblage = 0, indexJeuOutil = 0;
    int& indexJeu();
    // The open cutter or component block was replaced by a reference: its
    // record was removed again and nothing more in the block applies.
    bool outilReference = false, composantReference = false;
    CutParam jeu;
    ::Insert plaquette;
    ::LatheHolder porteOutil;
    Point3D normale{}, p1{}, p2{}, p3{};

    // The line being handled, as views of the file's bytes: the line within
    // the bounds its cleaning keeps, its tag, and its text part trimmed with
    // entities not decoded. Their characters are decoded on first use only;
    // numbers and plain texts are taken from the bytes.
    QByteArrayView octetsLigne, octetsBalise, octetsTexte;
    void nouvelleLigne(QByteArrayView ligneNette);
    const QString& ligne() const;
    const QString& balise() const;
    const QString& texte() const;
    bool baliseEst(const char* nom) const { return octetsBalise == QByteArrayView(nom); }
    // Whether the text part's bytes hold an "&" (an entity to decode).
    bool texteAvecEt() const;
    // The text with its control characters (but tabs) made blanks, each
    // text that held one named with its line and field.
    QString sansControles(const QString& t) const;

    // Folders already created by an OrigineFolder of this read.
    QSet<QString> dossiersCrees;
    // Set when this reader reads a part of the file on a thread of its own.
    Morceau* morceau = nullptr;

    // The elements being read (the last of their lists).
    Tool& assemblage();
    Cutter& outil();
    Holder& composant();
    ::Solid& solide();
    int& nbJeux();
    VBArray<CutParam>& jeux();

    // Conversions of the current text.
    QString texteSimple() const;
    // The number the text holds; an empty text is 0. A text that is not
    // wholly a number throws NombreRefuse.
    double nombre() const;
    void affecter(QString& champ, Conv c) const;
    void affecter(float& champ, Conv c) const;
    void affecter(int& champ, Conv c) const;
    void affecter(double& champ, Conv c) const;
    void affecter(Point3D& champ, Conv c) const;
    // Takes n entries from the budget; raises vb::RuntimeError when the file
    // asks for more than it can hold.
    void consommer(qint64 n);

    // The reading frame.
    // An element of the library's top level begins: what was open for the
    // one before (a set, a mesh, an insert, a profile, a unit) is forgotten.
    void debutElement();
    void ouvrirAssemblage();
    void ouvrirOutil();      // at level -1 (listed) or 1 (of the assembly)
    void ouvrirComposant();  // likewise
    void fermerAssemblage();
    void fermerOutil();
    void fermerComposant();
    void referenceOutil();
    void referenceComposant();
    void tailleMagasin();
    void ouvrirPoche();
    Tset& poche();
    void lireNbJeux(Genre owner);
    void ouvrirJeu(Genre owner, int typeOfUse);
    void fermerJeu();
    void ouvrirSolide(Genre owner);
    void fermerSolide();
    void lireNbTriangle();
    void fermerFacette();
    void ajouterPoint(bool coupe, ProfilPoint p);
    void dossierGeneral();
    void dossierOrigine(QString& champ);
    void unite(QString& champ);
    void stepDescr();
    void stepNR();
    void ouvrirInsert();
    void fermerInsert();
    void ouvrirLatheHolder();
    void fermerLatheHolder();
    int niveauProprietaire() const;

private:
    mutable QString ligne_, balise_, texte_;
    mutable bool ligneLue = false, baliseLue = false, texteLu = false;
    // The texts already decoded, by their bytes in the file: a library
    // repeats the same short texts (types, units, couplings, materials,
    // dates) in every element, and each then shares one string instead of
    // being decoded and allocated again. Direct-mapped: a text takes the slot
    // of its hash and a new one replaces it. The keys are views of the file,
    // which outlives the read.
    struct TexteConnu {
        QByteArrayView octets;
        QString texte;
        // The text with "&amp;" made "&", once asked for (texts with an
        // entity only: the others are their own simple form).
        QString simple;
        bool simpleFait = false;
    };
    static constexpr qsizetype LongueurConnue = 48;
    mutable std::vector<TexteConnu> connus_;
    // The slot of the current text in connus_ once texte() has filled it.
    mutable TexteConnu* connuCourant_ = nullptr;
    // Dates by their bytes, likewise: a library's elements share a few
    // dates, and reading one costs a split, two patterns and a calendar.
    // Only dates read without failure are kept.
    struct DateConnue {
        QByteArrayView octets;
        double valeur = 0;
    };
    mutable std::vector<DateConnue> dates_;
};

using Action = std::function<void(Lecteur&)>;

// The actions of one level by tag, looked up on the tag's bytes.
class Table {
public:
    // A name already present takes the new action.
    void insert(const QString& nom, const Action& action);
    // The action of the tag, or null.
    const Action* trouver(QByteArrayView balise) const;

private:
    struct Entree {
        QByteArray nom;
        Action action;
    };
    static quint32 hacher(QByteArrayView octets);
    void placer(qint32 index);
    std::vector<Entree> entrees_;
    // Open addressing: index + 1 into entrees_, 0 free; a power of two in
    // size, at most half full.
    std::vector<qint32> cases_;
};

// The table of a level 0 .. 9 (levels -2 and -1 are handled by the frame).
const Table& tableNiveau(int niveau);
// The status text of an unknown tag at a level 0 .. 9.
QString texteInconnu(int niveau);

} // namespace LECTURE_XML::detail
