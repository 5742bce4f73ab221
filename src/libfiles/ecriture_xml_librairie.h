#pragma once
// The native library file writer: the whole file (Ecriture_Librairie_XML) and
// the element writers that the documentation outputs share with it.
//
// The file is line-oriented XML: one element per line, CR LF, Windows-1252,
// no XML declaration. Texts are escaped ("&" -> "&amp;", "<"/">" and every
// character of code 128 and above -> "&#x..;"); "plain" texts are written as
// they are except for "<" and ">", which are always escaped so that a vendor
// name cannot break a line. A line break in a remark or comment is written
// "\n"; one left in any other text is written "&#xD;" / "&#xA;", so that
// every value stays on its line. Lengths are held in millimetres and written
// divided by the element's unit factor (25.4 for "IN", else 1).
//
// Profile lines. An "L" line is x,y[,t]; a "C" line (an arc) is
// ex,ey,cx,cy[,t[,dir]]: the end point, then the centre, then the centre's
// token t ("NM" for a non-cutting arc centre, else the centre's mark) and the
// centre's arc direction (ArcDir, e.g. "CW"); when the direction is set and
// the token is empty the token is written empty ("ex,ey,cx,cy,,CW").

#include "core/fonction_texte.h"
#include "core/point3d.h"
#include "model/records.h"

#include <QByteArray>
#include <QString>
#include <array>
#include <functional>
#include <stdexcept>

class QIODevice;

namespace ECRITURE_XML {

// ---- Output -----------------------------------------------------------------

// Raised when a line cannot be written to the output.
class ErreurEcriture : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The open output of the element writers: each line is encoded in
// Windows-1252 (characters outside it become "?") and ended with CR LF.
// Lines are buffered; flush() (or the destructor) hands them to the device.
class Sortie {
public:
    explicit Sortie(QIODevice* device);
    ~Sortie();
    Sortie(const Sortie&) = delete;
    Sortie& operator=(const Sortie&) = delete;

    void ligne(const QString& texte);
    // Writes the buffered lines; throws ErreurEcriture when the device refuses them.
    void flush();
    // Bytes handed to the device or buffered so far.
    qint64 octets() const { return total_; }

private:
    QIODevice* device_;
    QByteArray buffer_;
    qint64 total_ = 0;
    // Lines written, and the count of texts of values that are not finite
    // seen at the last line: a line that made one is refused.
    qint64 lignes_ = 0;
    unsigned long long nonFinis_ = 0;
};

// Writes a whole file through a Sortie and the checked save routine: 0 when
// written; otherwise the old file stays whole and the result is 4, or the
// number of the run-time error that stopped the body when `numeroErreur`.
int Ecrire_Fichier(const QString& path, const std::function<void(Sortie&)>& corps, bool numeroErreur = true);

// ---- Process-wide picture folder ----------------------------------------------

// The picture folder of the documentation output being written; empty
// otherwise. While it is set, the assembly, cutter and component writers add
// an Image element.
const QString& ImageElement();

// Sets ImageElement for the lifetime of the object and restores the previous
// value afterwards, so that a later library save carries no Image element.
class ImageElementScope {
public:
    explicit ImageElementScope(const QString& dossier);
    ~ImageElementScope();
    ImageElementScope(const ImageElementScope&) = delete;
    ImageElementScope& operator=(const ImageElementScope&) = delete;

private:
    QString previous_;
    // Two elements whose names make one picture name ("Fraise Ø10" and
    // "Fraise D10" for assemblies, "a." and "a_") get a picture each.
    Fonction::Noms_Fichiers noms_{4}; // ".jpg"
    Fonction::Noms_Fichiers* previousNoms_;
};

// A name the documentation outputs make (picture folder, picture file):
// with diametreEnD every "Ø" becomes "D"; then every character that is not
// ASCII becomes "_".
QString Nom_Image(const QString& nom, bool diametreEnD);

// The Image reference of an element named ident: with the setting
// ExportFireFox on, the picture folder's last name, "/", the picture's name
// (relative to the document); off, the whole folder path, "/", the picture's
// name. The picture's name is ident cleaned by Nom_Image (the "Ø" step for
// assemblies only), "/" and "\" as "_", "|" as "-", runs of blanks reduced,
// then ".jpg"; the folder is kept as given. The documentation outputs name
// their picture files with the absolute form (ExportFireFox off) so that
// file and reference agree.
QString Reference_Image(const QString& dossier, const QString& ident, bool assemblage, bool relatif);
QString Reference_Image(const QString& ident, bool assemblage);

// ---- The library stamp ----------------------------------------------------------

// What the General block writes and stamps into the library: the program's
// version as a single, the date "dd/MM/yyyy" and the time "HH:mm:ss"; taken
// from AA_Module_Conversion::Horodate_Librairie unless fixed below.
struct Horodatage {
    float Version = 0;
    QString Date;
    QString Time;
};
// Fixes the stamp for the lifetime of the object (tests and reproducible
// sample files); nests.
class HorodatageFixe {
public:
    explicit HorodatageFixe(Horodatage h);
    ~HorodatageFixe();
    HorodatageFixe(const HorodatageFixe&) = delete;
    HorodatageFixe& operator=(const HorodatageFixe&) = delete;

private:
    std::function<Horodatage()> previous_;
};
// The fixed stamp when one is set, else today's date and the time of day
// (Version left 0); the library is not stamped.
Horodatage Horodatage_Courant();

// ---- The whole file -------------------------------------------------------------

// Writes the loaded library to path. Mode 1: every listed component, listed
// cutter and assembly, then the magazine; 2: the same without the hidden
// elements; 3 and above: the selection (assembly, component, cutter) and the
// magazine; 0 and below: the selection without the magazine. The magazine is
// written only when the library has pockets. Returns 0 when written, 4 on any
// failure; the file is replaced in one step, so a failure leaves the previous
// file whole. With the setting CreateBakFile on, the previous file is first
// copied to path + ".bak" (replacing an older copy). Only mode 1 (the
// library's own file) stamps the library and keeps the unique ids and units
// it gives elements without one; every other mode is an export, which gives
// them to the file only and leaves the library as it was.
int Ecriture_Librairie_XML(const QString& path, int mode);

// For the span of an export through the element writers: the library is put
// back as it was afterwards, so that what the writers give the file (the
// stamp, the unique ids of elements without one, an assembly's unit) and the
// selections a documentation output walks through stay out of the library.
class Librairie_Inchangee {
public:
    Librairie_Inchangee();
    ~Librairie_Inchangee();
    Librairie_Inchangee(const Librairie_Inchangee&) = delete;
    Librairie_Inchangee& operator=(const Librairie_Inchangee&) = delete;

private:
    ToolListe copie_;
};
// The folders of the library that a file of every element (mode 1) does not
// keep: the file holds a folder only as the folder of an element in it or
// below it, so a folder with no element down its branch is gone once the
// file is read back. Their keys ("LIB/a/b"), in list order.
QStringList Dossiers_Non_Gardes();

// ---- Element writers --------------------------------------------------------------

// The three header lines, "<ToolListe>" and the General block; the counts
// when comptes is set (documentation outputs). Stamps the library.
void Ecrire_Entete(Sortie& f, const QString& xsl, bool comptes);
// A Tool block with its sets, its cutter and its components. Sets an empty
// Unit to "MM" and an empty UID (setting GestionUID) in the record.
void Ecrire_Assemblage(Sortie& f, Tool& assemblage, bool reference, bool code128);
// A Holder block.
void Ecrire_Composant(Sortie& f, Holder& composant, bool code128);
// A Cutter block (two lines alone for a cutter of type code 0).
void Ecrire_Outil(Sortie& f, Cutter& outil, bool code128);
// A Param block; deCutter for a set of a cutter (its TypeOfUse is then always written).
void Ecrire_Param(Sortie& f, const CutParam& p, double facteur, bool deCutter = false);
void Ecrire_Insert(Sortie& f, const Insert& ins, double facteur);
void Ecrire_LatheHolder(Sortie& f, const LatheHolder& h, double facteur);
void Ecrire_Coupling(Sortie& f, const Coupling& c, bool haut, double facteur);
void Ecrire_Limites_Serrage(Sortie& f, int considerUp, float minUp, float maxUp, int considerDown, float minDown,
                            float maxDown, double facteur);
void Ecrire_ColChk(Sortie& f, int type, float spindle, float holder, float extension, float overlap,
                   double facteur);
void Ecrire_Solid(Sortie& f, const Solid& s, double facteur);
void Ecrire_Tset(Sortie& f, const Tset& t);
void Fermer_ToolListe(Sortie& f);

// ---- Value texts --------------------------------------------------------------------

// 25.4 for "IN", else 1.
double Facteur_Unite(const QString& unit);
// x,y[,t] of a profile line.
QString Texte_Point_Profil(const ProfilPoint& p, const QString& unit);
QString Texte_Couple_Single(float a, float b, const QString& unit);
QString Texte_Couple_Double(double a, double b, const QString& unit);
QString Balise_Point3D(const QString& balise, const Point3D& p, double facteur, int indent);
QString Balise_Point3D_Arrondi(const QString& balise, const Point3D& p, double facteur, int indent);
// Values 1 .. upper bound; an empty text when they add up to 0.
QString Balise_Liste_Single(const QString& balise, const float* valeurs, int borneHaute, int indent);
// The older contour text kind,x,y,mark[,dir].
QString Texte_Point_Contour(const ProfilPoint& p, const QString& unit);
// A plain element: the text as it is, but "<" and ">" as "&#x3C;" and "&#x3E;"
// and a line break as "&#xD;" / "&#xA;".
QString Balise_Texte_Brut(const QString& balise, const QString& texte, int indent);

// ---- Barcode texts (a barcode font: symbol v is character v + 32, or v + 100
// from 95 on) ---------------------------------------------------------------------------

QString Code128(const QString& texte);
QString Code39(const QString& texte);
QString EAN8(QString& chiffres);
QString EAN13(QString& chiffres);
QString EAN_Supplement(const QString& chiffres);

} // namespace ECRITURE_XML
