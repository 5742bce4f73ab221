#pragma once
// The native library file reader (Lecture_Librairie_XML) and the value readers
// that take its comma lists apart.
//
// The file is read line by line, one element per line, without an XML parser:
// the first tag of each line decides, according to the block being read. Every
// element name a block accepts, older names and case variants included, is in
// the reader's tables (lecture_xml_librairie_tables.cpp).
//
// A line whose value cannot be converted (a boolean, date or integer that is
// not one, a comma list with too few numbers, a count the file cannot hold) is
// skipped and reported on the status line and in the error log with the file,
// the line number and the cause; reading goes on. After more such failures
// than the setting LimiteErreur allows (below 1: no limit) the reader shows
// text 1430 and finishes with what it has read.

#include "core/point3d.h"
#include "model/records.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <array>
#include <functional>

namespace LECTURE_XML {

// ---- Services of other parts of the program --------------------------------

// What the reader asks of the tool geometry and of the cutting data. The
// parts that provide them install them at start-up; an empty one is skipped.
struct Services_Lecture {
    // Builds the meshes of a turning tool from its lathe holder and first
    // insert (called when a cutter of TypeTool 2 closes).
    std::function<void(Cutter&)> Creer_Maillage_Outil_Tournage;
    // Completes the cutting-parameter sets of the whole library (every set of
    // every assembly with its cutter, then every set of every cutter) once a
    // file has been read.
    std::function<void(ToolListe&)> Completer_Conditions_Coupe;
    // Told how far a read is (0 .. 100 per cent) every few thousand lines,
    // so that a long read can show its progress.
    std::function<void(int pourcent)> Progression;
    // Tells the user that a read into an emptied library ended before the
    // file's content did (Fin_Anticipee; `suites`: the ends of the list it
    // read past, one a line, or ""), in place of the reader's own box.
    std::function<void(const QString& fichier, const QString& suites, const QString& message)> Dire_Fin_Anticipee;
};
// The installed services. By default the completion is the cutting-data
// calculator's and the turning mesh builder is empty.
Services_Lecture& Services();
// Restores the defaults (tests).
void Services_Par_Defaut();

// ---- The reader ----------------------------------------------------------------

// Loads a native library file into the process-wide library.
//  path        the file; empty or missing: 1, nothing touched.
//  viderAvant  non-zero: the library is emptied once line 1 has been accepted,
//              and a NB_Tset of the General block sizes the magazine.
//  source      stored as OriginalFile of every cutter and component created
//              (a file's own OriginalFile element replaces it).
// Results: 1 no file; -1 line 1 is not the stylesheet line; -2 an OPEN MIND
// tool database export; -3 a magazine-only document (its pockets are loaded);
// 0 no element; n > 0 the number of components, cutters and assemblies opened
// (nested ones and references included).
// The list starts at the first line that holds an element, after the
// stylesheet lines, comments and blank lines (none of them is required); a
// file whose first element is not the start of a list, or that holds lines
// and no list, gives -1 with the library untouched (Refus_Fichier says why).
// Before a file is read whole, its kind and its first and last bytes are
// looked at: a path that is not a regular file (a folder, a pipe, a device),
// a first line that is not the library's, NUL bytes (a save cut short) or no
// list after the first line give -1 without the file being read whole and
// without the library being touched; Refus_Fichier then tells why (empty
// for a first line that is not the library's).
// A read that stops early never passes for the whole file. An end of the
// list followed by elements (one end tag too many, two lists joined) is
// read past and told. A file cut inside an element or before the end of its
// list, or that goes on after the end of its list with lines that are not
// elements, gives the library what was read; read into an emptied library,
// Fin_Anticipee then says so (until the next read): saving that library
// over the file would lose the rest.
int Lecture_Librairie_XML(const QString& path, int viderAvant, const QString& source);
QString Refus_Fichier();
QString Fin_Anticipee();
// The values the last read left out (a number field whose text is not wholly
// a number, a value its conversion refused), each named at its line: the
// library read lacks them, and saving it over the file would lose them.
int Valeurs_Laissees();
// Whether a look at the kind, first and last bytes of the file lets it be
// read whole (what the start-up asks before reading it ahead): false for a
// file Lecture_Librairie_XML refuses without reading it whole, or none.
bool Apercu_Librairie(const QString& path);
// The same on bytes already in memory; nomFichier names them in messages.
int Lecture_Librairie_XML_Octets(const QByteArray& octets, int viderAvant, const QString& source,
                                 const QString& nomFichier = QString());

// A big file's elements are read by several threads at once, each a part of
// them into a library of its own; the parts are then joined in the file's
// order, and what they leave to the program (folders, turning meshes) is done
// then, in that order. The result is the one a read in one thread gives: a
// part that meets anything it cannot read alone (a reference to an element of
// another part, a line left out or failed, a block out of place) makes the
// read go on in one thread from where the parts began.
struct Lecture_En_Parties {
    // Bytes of elements a part is given at least: a smaller file is read in
    // one thread.
    qint64 Taille_Min = qint64(1) << 20;
    // The most parts (threads); 0: one a processor, at most 8.
    int Parties_Max = 0;
    // How many parts the last read was joined from (0: read in one thread).
    int Parties_Derniere_Lecture = 0;
};
Lecture_En_Parties& En_Parties();

// ---- Value readers ---------------------------------------------------------------
// Numbers are read with vb::Val ("." decimal separator, a text without a
// leading number gives 0). A missing part raises vb::RuntimeError.

// "a,b": two doubles, each multiplied by facteur.
void Lire_Deux_Reels(const QString& texte, double facteur, double& a, double& b);
// Numbers separated by ",": a list created anew, one entry per number, the
// first at index 1 (an empty text gives an empty list). Never scaled.
VBArray<float> Lire_Liste_Reels(const QString& texte);
// The same on a Windows-1252 text's bytes that hold no entity ("&").
VBArray<float> Lire_Liste_Reels(QByteArrayView octets);
// "x,y,z".
Point3D Lire_Point3D(const QString& texte, double facteur);
// The raw text of the whole line between its first ">" and the next "<",
// numbers separated by ",", stored from index 1 of the cutter's CutRef. More
// values than the list holds (20) raise vb::RuntimeError; the list is then
// left as it was.
void Lire_CutRef(const QString& ligne, std::array<float, 21>& cutRef);
// The same on a Windows-1252 line's bytes.
void Lire_CutRef(QByteArrayView ligne, std::array<float, 21>& cutRef);
// "x,y[,t]": a point of kind "C"; t "NC" makes it "NC", any other t is its mark.
ProfilPoint Lire_Point_Ligne(const QString& texte, double facteur);
ProfilPoint Lire_Point_Ligne(QByteArrayView octets, double facteur);
// "ex,ey,cx,cy[,t[,dir]]": returns the arc's end point (kind "C") and gives
// its centre (kind "M") in centre. t "NM" makes the centre "NM" (and the end
// point "NC": the arc does not cut); any other non-empty t is the centre's
// mark; dir is the centre's arc direction, as the writer puts it.
ProfilPoint Lire_Point_Arc(const QString& texte, double facteur, ProfilPoint& centre);
ProfilPoint Lire_Point_Arc(QByteArrayView octets, double facteur, ProfilPoint& centre);
// The older form "k,x,y[,p4[,p5]]": a point of kind k; p4 "NC" replaces the
// kind, any other p4 is the mark; a fifth part is the arc direction.
ProfilPoint Lire_Point_Contour(const QString& texte, double facteur);

// A date of a file as days since 30/12/1899 (with the time of day as the
// fraction): "dd/MM/yyyy" or "d/M/yyyy", "yyyy-MM-dd", "MM/dd/yyyy" when the
// day is above 12, each optionally followed by "HH:mm[:ss]"; a time alone is
// a time of day. Anything else raises vb::RuntimeError (type mismatch).
double Lire_Date(const QString& texte);

} // namespace LECTURE_XML
