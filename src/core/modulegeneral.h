#pragma once
// The status line and the error log, and the process-wide value that goes
// with them (the file being processed).
//
// Every progress note, warning and recoverable error of the program goes
// through Message_Statut: it shows the message on the status bar and, when
// the setting CreateLogFile is on, appends it to "error.log" in the program
// folder (one line per message, CR LF, Windows-1252, never truncated).
//
// Letting events run: a message lets the window repaint and lets the Esc
// key set the abort flag of the long operation in progress
// (ui::current().letEventsRun()), at most once per IntervalleEvenementsMs:
// a repaint of a large window costs far more than the work between two
// messages, and a burst of them (a read or a write noting every element)
// would otherwise leave the window frozen for minutes. The panels always
// get every message. The user interface guarantees that no user
// command (menu, tree click, drop, key shortcut other than Esc) runs inside
// that call, so a caller may report in the middle of a read or a write
// without the library changing under it. An implementation of
// ui::UserInterface::letEventsRun must keep that contract.

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <functional>
#include <utility>

namespace Fonction {
struct Nombre_Lu;
}

namespace ModuleGeneral {

// Panel 1 = the file name of FichierEnCours (the part after its last "\" or
// "/"; empty when it has none), panel 2 = the message; lets events run; when
// CreateLogFile is on, appends "<FichierEnCours> -> <message>" (the message
// alone when FichierEnCours is empty) to error.log. A log that cannot be
// written is ignored: the panels already show the message.
void Message_Statut(const QString& message);
// Same for a command sent to an external CAM process: panel 1 = "Execute Cmd",
// panel 2 = the command, and the log line is the command alone.
void Message_Commande(const QString& command);

// The progress of a long write (or read): `fait` of `total` elements, from
// 1 (which starts the count). Once the work has run DelaiAvancementMs, at
// the rate of the messages above (and for the last element), panel 2 shows
// text 21570 with the two counts and events run (a repaint, and the Esc
// key); otherwise it costs a clock reading.
void Avancement(int fait, int total);

// A value a writer could not put in its file, named with its element: no
// status message (an export of thousands of elements would wait on the
// window for each), only the error log when CreateLogFile is on. The
// export's result box counts them.
void Noter_Perte(const QString& message);
// The same for a writer's count: adds 1 to `compteur` and notes
// "<format> : <text `texte`> : <ident>" (without "<format> : " when it is
// empty).
void Compter_Perte(int& compteur, const QString& format, int texte, const QString& ident);

// The shortest interval between two event runs of the messages, and the
// clock it is read from (milliseconds, monotonic). Tests replace the clock;
// an empty one restores the steady clock.
constexpr qint64 IntervalleEvenementsMs = 100;
constexpr qint64 DelaiAvancementMs = 1000;
void Definir_Horloge_Statut(std::function<qint64()> horloge);

// The file being processed (full path); starts empty and is never cleared.
QString& FichierEnCours();

// The line a message adds to error.log (without its line end).
QString LigneJournal(const QString& message);
// Appends one line (CR LF, Windows-1252) to the program folder's error.log,
// creating it when missing; false when it cannot be written.
bool Ajouter_Journal(const QString& line);

// The lines a reader could not take in. Each is reported as it is met
// (Message_Statut: status line and error log); when the read ends, Conclure
// tells the user once, in a message box, how many lines of which file were
// left out and where the first ones are, so that no read that dropped data
// ends silently.
class LignesIgnorees {
public:
    // Reports the message and counts line `ligne` (1-based) as left out.
    void noter(int ligne, const QString& message);
    int nombre() const { return nombre_; }
    const QList<int>& premieres() const { return premieres_; }
    // The closing message ("" when nothing was left out).
    QString message(const QString& fichier) const;
    // Writes the lines left out to the log and, unless told not to (a read
    // already stopped with its own message), shows the closing message when a
    // line was left out.
    void conclure(const QString& fichier, bool montrer = true);
    // The same whose box also names, after the count, the first values a
    // read refused (each with its file, line, field and text), so that the
    // user sees in the box itself what was not taken.
    QString message(const QString& fichier, const QStringList& refus) const;
    void conclure(const QString& fichier, const QStringList& refus, bool montrer = true);
    // A value taken rounded into a whole-number field (a fraction in a
    // count, a tool number, a speed): reported as it is met, as a line left
    // out is, and named in the closing message after the values left out,
    // but not counted among them: the field holds a value. A read whose only
    // remark is a rounding still ends with its box.
    void noterArrondi(const QString& message);
    int arrondis() const { return arrondis_; }
    // The first PremieresMax of them, each as it was reported.
    const QStringList& premiersArrondis() const { return premiersArrondis_; }

    // A line read whole whose control characters were made blanks: reported
    // as it is met and its line named in the closing message, not counted
    // among the lines left out.
    void noterBlanchie(int ligne, const QString& message);
    int blanchies() const { return blanchies_; }
    // A value the file does not give as such, which the read took from
    // another of the file's values (one length standing for two fields):
    // each kind (its text) named once in the closing message with how many
    // elements have it, so that the user knows it is an estimate, not read.
    // Not counted among the lines left out.
    void noterEstimation(const QString& quoi);
    int estimations() const { return int(estimations_.size()); }
    // Whether the closing message has anything to say.
    bool aSignaler() const { return nombre_ > 0 || arrondis_ > 0 || blanchies_ > 0 || !estimations_.isEmpty(); }

    static constexpr int PremieresMax = 10;

private:
    QString entete(const QString& fichier) const;
    void signaler(const QString& message);
    int blanchies_ = 0;
    QList<int> premieresBlanchies_;
    int nombre_ = 0;
    QList<int> premieres_;
    QStringList journal_;
    int arrondis_ = 0;
    QStringList premiersArrondis_;
    QList<std::pair<QString, int>> estimations_; // each kind and its count, in the order met
};

// The number fields of one peer file, each read whole or left out
// (Fonction::Lire_Nombre_Simple / Lire_Nombre_Entier): a text that is not
// wholly a number ("1,5mm", "1.#INF") or that its field cannot hold
// ("1e39" in a Single) gives 0, as an empty field does, and is noted among
// the file's lines left out with its line (0 when the file has no lines to
// name, as a database or a JSON member), field and text. Its message is also
// kept, the first PremieresMax of them, for a read that shows its own box.
class NombresFichier {
public:
    NombresFichier(LignesIgnorees& ignorees, QString fichier);
    float simple(QStringView texte, int ligne, const QString& champ);
    double double_(QStringView texte, int ligne, const QString& champ);
    // The value as it is read when it is a whole number; `false` (field left
    // as it is) when the text is empty or refused.
    bool simple(QStringView texte, float& valeur, int ligne, const QString& champ);
    bool double_(QStringView texte, double& valeur, int ligne, const QString& champ);
    // A whole-number field: the number read whole, refused when it rounds
    // (halves to even, as the conversion after it does) outside [min, max].
    // A fraction is taken as it is (the caller's conversion rounds it, as it
    // always did) and named with the value it becomes.
    bool entier(QStringView texte, double& valeur, int ligne, const QString& champ, double min, double max);
    bool entier16(QStringView texte, double& valeur, int ligne, const QString& champ)
    {
        return entier(texte, valeur, ligne, champ, -32768.0, 32767.0);
    }
    bool entier32(QStringView texte, double& valeur, int ligne, const QString& champ)
    {
        return entier(texte, valeur, ligne, champ, -2147483648.0, 2147483647.0);
    }
    // A value the read took from another of the file's values (see
    // LignesIgnorees::noterEstimation).
    void estimer(const QString& quoi) { ignorees_.noterEstimation(quoi); }
    // A refusal the caller found itself (a value read by another routine).
    void refuser(const Fonction::Nombre_Lu& lu, int ligne, const QString& champ, const QString& texte);
    // A fraction the caller rounded itself into a whole-number field: named
    // with the whole number `pris` the field holds.
    void arrondir(QStringView texte, double pris, int ligne, const QString& champ);
    const QStringList& refus() const { return refus_; }
    const QString& fichier() const { return fichier_; }

private:
    bool lire(QStringView texte, bool simple, double& valeur, int ligne, const QString& champ);
    LignesIgnorees& ignorees_;
    QString fichier_;
    QStringList refus_;
};

} // namespace ModuleGeneral
