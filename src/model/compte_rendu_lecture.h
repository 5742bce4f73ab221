#pragma once
// What a read tells its caller beyond its result code.
//
// A read that found nothing of its format. A reader that took nothing in (an
// empty file, a file of another kind, a header with nothing after it) says so
// here instead of answering like a success; whoever started the read (the
// Import menu, the command line, the test driver) then tells the user once,
// naming the file and the cause, and goes no further.
//
// The library is left as it was: a reader that named or stamped the library,
// or added its folder, before it knew the file held nothing has that taken
// back by Conclure.

#include "model/comptes_librairie.h"

#include <QByteArrayView>
#include <QString>
#include <QStringList>

namespace CompteRendu {

// What the library was when a read started.
struct Avant {
    model::ComptesLibrairie comptes;
    int tsets = 0;
    QString ident, date, heure;
    float version = 0.0f;
    int selOutil = 0, selComposant = 0, selAssemblage = 0, selTset = 0;
};
Avant Noter();

// Whether the read since `avant` appended no cutter, component, assembly or
// magazine pocket.
bool Rien_Ajoute(const Avant& avant);

// Puts the library's header, selection and folders back as they were (what a
// reader changed before it knew the file held nothing it takes).
void Restaurer(const Avant& avant);

// A read that ran out of memory (std::bad_alloc, thrown wherever the read
// asked for more than the system gives): the library goes back to `avant`
// (Restaurer), what the read noted is forgotten, and the cause to tell with
// the file is returned. Whoever started the read catches it and tells the
// user (the Import menu in its box, the command line on its error output).
QString Memoire_Epuisee(const Avant& avant);
// The cause alone (a caller that puts the library back itself).
QString Cause_Memoire_Epuisee();

// At the end of a read: when nothing was appended since `avant`, the
// library's header, selection and folders go back to what they were, the
// read is signalled (Signaler, with `cause` or the usual one) and true is
// returned; otherwise nothing changes and false is returned.
bool Conclure(const Avant& avant, const QString& fichier, const QString& cause = {});

// Notes that FICHIER gave nothing (cause empty: "the file is empty" for a
// file without a visible character, else "nothing of this format in it").
// `dejaDit`: the reader has already shown the user a box about it, so the
// caller shows none.
void Signaler(const QString& fichier, const QString& cause = {}, bool dejaDit = false);

// What a read recognised and left out on purpose (a kind of element the
// program does not take in): noted once per kind with a count, so that the
// caller can say what is missing instead of a bare "not fully implemented".
void Laisser(const QString& quoi);
// One line per kind left out, "kind (count)", in the order first met.
QStringList Laisses();

// A file that stops before its end (a file cut in the middle): the reader
// keeps what it read and notes the file and the last line it read; the
// caller tells the user what was kept. A later note replaces an earlier one.
void Couper(const QString& fichier, int ligne);
bool Coupe();
// The same for a file cut in the middle of an entry: the library goes back
// to `entieres` (its counts when the last whole entry ended), so that the
// entry it stops in is left out whole, whatever the reader had made of it.
void Couper(const QString& fichier, int ligne, const model::ComptesLibrairie& entieres);
// The words that tell the cut file (its file and line) and what the read
// kept of it: `outils` cutters, `composants` components and `assemblages`
// assemblies added, or that nothing was kept. Whoever started the read says
// these words (the Import menu in its box, the command line on its output).
QString Message_Coupe(int outils, int composants, int assemblages);
// For a reader of XML: when the elements of `octets` do not all close (the
// file stops inside them, or an element opens after its list closed), the
// same at the file's last line, and true. `depuis`: where the reader saw its
// list close (the markup is looked at from there on only), or 0.
bool Couper_Si_Ouvert(const QString& fichier, QByteArrayView octets, const model::ComptesLibrairie& entieres,
                      qsizetype depuis = 0);
QString FichierCoupe();
int LigneCoupe();

// Why a reader refused a file (or stopped on it), for the caller's box: the
// reader notes it where it knows it; empty when none was noted.
void Noter_Cause(const QString& cause);
QString CauseNotee();

// A name the read had to change (a character a name may not hold: "/",
// "\\", "*", ":", "#" or a control character), so that the caller's box names
// it. The first few are kept with the count of all.
void Nom_Change(const QString& lu, const QString& garde);
// "read -> kept", one line each, in the order met, and how many there were.
QStringList Noms_Changes();
int Nombre_Noms_Changes();

// Forgets the last signal, the cut, the cause, the kinds left out and the
// names changed (every caller does it before a read).
void Effacer();
bool Signale();
bool DejaDit();
QString Fichier();
QString Cause();
// The message: text 21300 with the file and the cause.
QString Message();
// What a caller does with a signal: the message on the status line and in
// the log, and in a box unless the reader has shown one.
void Dire();

} // namespace CompteRendu
