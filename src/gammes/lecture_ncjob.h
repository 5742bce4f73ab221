#pragma once
// The Tebis NC-job reader: a job exported as a TXF text file becomes the
// current gamme. Program and technology folders become phases (a technology
// folder holding program folders is one phase), each CAM function an
// operation with its tool, strategy, tolerance, stock, speed and feeds, and
// the step values of its strategy its Ap and Ae through the table keyed by
// CAM function and strategy numbers. A tool magazine or tool table of the job
// fills the machine table (MagasinCourant) and the library's pockets, each
// pocket matched to a library assembly or cutter.
//
// The kind of the file is found before anything changes: a tool library,
// macro, feature, NC set or blank is refused and leaves the gamme, the
// library's pockets and the machine table as they were.
//
// Lines the reader cannot use are reported and left out, and reading goes on:
// unknown keywords, unknown Ap/Ae keys, a DATE that is not a date (the
// creation date is then left empty), a pocket numbered outside 0 .. 9999, a
// reserved pocket without number. A CAM function met before any folder opens
// a phase of its own.

#include "gammes/gamme.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <array>

namespace LECTURE_TEBIS {

// The five values of a HEAD-URL line: the text after its first ":", trimmed,
// with "%2f" read as "/" and "%20" as a blank, is "name=value&name=value...";
// the first four values end at the next "&", the fifth runs to the end.
// Missing segments give empty texts.
std::array<QString, 5> Decode_Head_Url(const QString& ligne);

// Gives the operation the description and the Ap/Ae of its table row (key
// CamFunction "_" IdSubFunctionCAM "." IDSubStratFunctionCAM); a value the
// row does not name is left as it was. An unknown key leaves the operation
// unchanged and is reported on the status line.
void DefApAe(OperationGamme& operation, double step, double stepz, double pasLateral, double course);

// Reads the job into GammeCourante, MagasinCourant and the library's pockets.
// toolset: the caller passes 0; it becomes -1 when the job holds a TOOLSET.
// Results: 1 empty path or no file (nothing changed); -1 tool library, -3
// macro, -4 feature, -6 NC set, -7 blank (nothing changed); 4 a run-time
// error (a value out of range, a value line with no operation to take it:
// what was read stays); otherwise the number of pockets of the tool magazine
// whose End closed it, 0 when none did.
qint16 Lecture_NCJob_TXF(const QString& path, qint16& toolset);
// The same on bytes already in memory; nomFichier names them in messages.
qint16 Lecture_NCJob_TXF_Octets(const QByteArray& octets, qint16& toolset, const QString& nomFichier = QString());

} // namespace LECTURE_TEBIS
