#pragma once
// Small stateless routines on texts and paths that the whole program shares:
// cutting a line at a one-character separator, taking a path apart, asking
// whether a file or folder exists, tidying an element's folder path,
// right-aligning and rounding numbers for fixed-width outputs, and turning a
// stored colour into three fractions. Positions are counted in characters;
// comparisons are case-sensitive. None shows a message.
//
// Paths of this program are POSIX; a path read from a vendor file may still
// hold "\" separators or a drive letter, so the path routines accept both
// "/" and "\" as separators.

#include <QHash>
#include <QSet>
#include <QString>

#include <vector>

#include "core/couleur.h"

namespace Fonction {

// Splitting at a one-character separator. A separator that is empty or longer
// than one character never matches.
// The text before the first separator; the whole text when there is none.
QString Texte_Avant_Premier(const QString& texte, const QString& separateur);
// The text after the first separator; the whole text when there is none.
QString Texte_Apres_Premier(const QString& texte, const QString& separateur);
// The text before the last separator; "" when there is none.
QString Texte_Avant_Dernier(const QString& texte, const QString& separateur);
// The text after the last separator; "" when there is none (so the file name
// of a bare name taken at "\" is empty).
QString Texte_Apres_Dernier(const QString& texte, const QString& separateur);

// One part of a file path: mode 0 the drive ("C:"), 1 the folder without the
// drive and with its closing separator, 2 the file name without extension,
// 3 the extension with its dot, 4 the file name with its extension. A part
// the path lacks is "". "/" and "\" both separate. A name with several dots
// keeps its inner dots: "a.b.c" gives the name "a.b" and the extension ".c".
// Any other mode is a caller's error: vb::RuntimeError number 1.
QString Decompose_Chemin(const QString& chemin, qint16 mode);

// True when the path names an existing file (not a folder). Any failure of
// the check (missing file or folder, no access, bad name) answers false.
bool Fichier_Existe(const QString& chemin);
// True when the path names an existing folder; false on any error.
bool Repertoire_Existe(const QString& chemin);
// True when the folder holds no ordinary (non-hidden) file; sub-folders do not
// count, and a folder that does not exist counts as empty.
bool Repertoire_Vide(const QString& repertoire);

// An element's folder path tidied for writing: "/" becomes "\", "|" becomes
// "-", each pair "\\" becomes "\" in one left-to-right pass, runs of blanks
// become one blank, and a single leading "\" is removed.
QString Normalise_Chemin_Element(const QString& chemin);

// An element's name as the name of a file that the exchange writers put
// beside their files or in a folder of their own: every character that a
// Windows file name cannot hold (" * : < > ? \ | and "/"), and every control
// character, becomes "_", one for one, and so do the dots and blanks that end
// the name ("." gives "_", ".." "__", "a." "a_"), which Windows would drop.
// The peers that read these files run on Windows; the element's own name is
// not touched. The name is cut to fit the file system with `reserve` bytes
// more (Nom_Fichier_Coupe): the caller's extension.
QString Nom_Fichier_Portable(const QString& nom, qsizetype reserve = 0);

// The longest file name the file systems take, in bytes of UTF-8 (the bytes
// a name is written with on this system).
constexpr qsizetype NomFichierMax = 255;
// `nom` cut at its end so that its UTF-8 bytes and `reserve` bytes more (an
// extension, a "_2" that tells two files apart) fit NomFichierMax: never
// inside a character nor between the two halves of a surrogate pair, and
// the dots and blanks the cut leaves at the end become "_" as above. A name
// that fits is returned as it is.
QString Nom_Fichier_Coupe(const QString& nom, qsizetype reserve = 0);
// True when the name with `reserve` bytes more fits NomFichierMax.
bool Nom_Fichier_Tient(QStringView nom, qsizetype reserve = 0);

// The file names one export gives its elements inside a folder: each
// element's name made portable (Nom_Fichier_Portable), unless another
// element already took that file. Two names that differ only by characters
// the mapping changes ("a." and "a_", "a?" and "a*") or by letter case (one
// file on Windows) then get files of their own: the later one takes "_2",
// "_3"... Names the mapping keeps can be reserved first, so that an element
// keeps its own name when another one's is only mapped onto it. The same
// element asked again gets the same file. Every name given fits the file
// system with the writer's `extension` bytes after it, "_2"... included: a
// name too long is cut, and two names that the cut makes one get a file
// each by the same rule.
class Noms_Fichiers {
public:
    explicit Noms_Fichiers(qsizetype extension = 0) : extension_(extension) {}
    void reserver(const QString& dossier, const QString& nom)
    {
        if (Nom_Inchange(nom, extension_))
            reserver_(dossier, nom, nom);
    }
    void reserver_(const QString& dossier, const QString& element, const QString& voulu);
    // `voulu` kept for `element` when no element holds it yet, whatever the
    // element is called (elements told apart by a key of their own).
    void reserver_element(const QString& dossier, const QString& element, const QString& voulu);
    QString nom(const QString& dossier, const QString& nom) { return nom_(dossier, nom, Voulu(nom, extension_)); }
    // The file name an element wants: its name when that is a file name as
    // it stands, else its name made one (`reserve`: the extension's bytes).
    static QString Voulu(const QString& nom, qsizetype reserve = 0)
    {
        return Nom_Inchange(nom, reserve) ? nom : Nom_Fichier_Portable(nom, reserve);
    }
    // True when Nom_Fichier_Portable gives the name back as it is: told
    // without a copy of the name, for every name an export reserves.
    static bool Nom_Inchange(const QString& nom, qsizetype reserve = 0);
    // `element` tells elements apart (two kinds of one name may need two
    // files); `voulu` is the file name the writer would give it.
    QString nom_(const QString& dossier, const QString& element, const QString& voulu);

private:
    // The names given in one folder.
    struct Dossier {
        QString texte;
        QHash<QString, QString> donnes; // element -> file name
        QHash<QString, QString> pris;   // file name, in lower case -> element
    };
    Dossier& leDossier(const QString& nom);
    static QString minuscules(const QString& fichier);
    // An export asks for thousands of names in a few folders, with copies
    // of a few folder texts: a copy is found by the address of the text it
    // shares (parBloc_), before any hash of the text.
    QHash<QString, qsizetype> indices_;
    QHash<const QChar*, qsizetype> parBloc_;
    std::vector<Dossier> dossiers_;
    qsizetype extension_ = 0;
};

// The number's Basic text (a blank before a non-negative number, "-" before a
// negative one) right-aligned by blanks in a field of `largeur` characters; a
// longer text is returned whole.
QString Aligne_Entier_Droite(qint16 nombre, int largeur);

// floor(x * 10^n + 0.5) / 10^n, computed in double from the single value as
// stored: halves go up (also for negative values), and a single that is
// stored just below a half goes down (2.675 with 2 decimals gives 2.67).
double Arrondi_Decimales(float valeur, qint16 decimales);

// The leading number of a vendor's text (vb::Val) whose decimal separator
// may be a comma: "31,3" reads 31.3, as "31.3" does. A text with a point,
// or with more than one comma, is read as it is.
double Val_Virgule(const QString& texte);

// A number field of a peer's file, read whole or not taken: blanks around
// the number are allowed, nothing else. The decimal mark is the point, or a
// comma where the value uses one ("31,3"); with a decimal comma, points may
// group the thousands ("1.234,5" is 1234.5). An exponent is allowed ("1e3",
// "1,5e3"). A text that is not entirely a number ("1,5mm", "1,2,3",
// "1.#INF") is refused, never cut at its first odd character.
struct Nombre_Lu {
    enum Etat { Nombre, Vide, Pas_Nombre, Hors_Limites };
    Etat etat = Vide;
    double valeur = 0;
    bool ok() const { return etat == Nombre; }
};
// Vide: nothing but blanks. Hors_Limites: beyond a Double, or not 0 but read 0 ("1e-400"); "-0" is 0.
Nombre_Lu Lire_Nombre_Entier(QStringView texte);
// The same for a Single field: a value a Single cannot hold is Hors_Limites
// (it would become an infinite value, or 0 as "1e-50" would).
Nombre_Lu Lire_Nombre_Simple(QStringView texte);
// True when the value read has no fraction: the check of a whole-number
// field, on every number of such fields, without the library call of a
// rounding (every Double from 2^52 up is whole).
inline bool Sans_Fraction(double v)
{
    return v >= 4503599627370496.0 || v <= -4503599627370496.0 || double(qint64(v)) == v;
}
// A text taken from a file as a message quotes it: whole when it is short,
// else its start, "…" and its length in characters, so that a box or a log
// line never lays out a megabyte that a damaged file put in one field.
QString Extrait_Cite(QStringView texte);
constexpr qsizetype ExtraitCiteMax = 80;
// A path as a message quotes it: each of its levels through Extrait_Cite,
// so that a usual path reads whole and a file name of a megabyte does not.
QString Chemin_Cite(QStringView chemin);
// The read's report line of a refused value: the file, its line, the field
// (a property or column name) and the text as the file holds it (quoted
// through Extrait_Cite).
QString Message_Nombre_Refuse(const Nombre_Lu& lu, const QString& fichier, int ligne, const QString& champ,
                              const QString& texte);
// The same of a value with a fraction taken into a whole-number field: its
// text and the whole number `pris` the field holds.
QString Message_Nombre_Arrondi(const QString& fichier, int ligne, const QString& champ, QStringView texte,
                               qint64 pris);

// A colour stored as blue * 65536 + green * 256 + red, as three fractions.
Couleur Couleur_OLE_Vers_RGB(qint32 couleur);

} // namespace Fonction
