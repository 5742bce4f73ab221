#pragma once
// The link to PowerMILL: connect, send a line, send a line whose answer is
// wanted, release. The gamme editor's commands send their command lines
// through it, and the library and magazine exports run their macro with
// Lancement_Macro_PowerMill.
//
// This system has no automation object to drive a running PowerMILL. The link
// it installs by default writes the lines of each exchange into a session
// macro, "tallemo_session.mac" in the CAM macro folder, which the user runs in
// PowerMILL: every connection starts that file anew and each line sent is
// appended to it. The first connection of a run tells the user so and names
// the file. A line that needs PowerMILL's answer is written as well, and the
// link reports that no answer came, so that callers take the branch that does
// not rely on one.
//
// Tests and a future real link install their own factory.

#include <QString>
#include <functional>
#include <memory>

namespace ECRITURE_PowerMill {

// One open link to PowerMILL.
class LiaisonPowerMill {
public:
    virtual ~LiaisonPowerMill() = default;
    // Sends one command line; false when it could not be sent.
    virtual bool Execute(const QString& commande) = 0;
    // Sends a line and reads PowerMILL's answer into `reponse`; false when no
    // answer came (the line may still have been sent).
    virtual bool ExecuteEx(const QString& commande, QString& reponse) = 0;
};

// The session-macro link: each line appended to one file (Windows-1252, CR LF).
class FichierSession : public LiaisonPowerMill {
public:
    // Starts the file empty; ouverte() tells whether that worked.
    explicit FichierSession(const QString& chemin);
    bool ouverte() const { return ouverte_; }
    const QString& chemin() const { return chemin_; }
    bool Execute(const QString& commande) override;
    bool ExecuteEx(const QString& commande, QString& reponse) override;

private:
    QString chemin_;
    bool ouverte_ = false;
};

// The name of the session macro in the macro folder.
inline constexpr const char* NomFichierSession = "tallemo_session.mac";

// The process-wide link: the object while it is held, and its flag (-1 while
// held, 0 otherwise).
struct EtatLiaison {
    std::unique_ptr<LiaisonPowerMill> PowerMILL;
    qint16 PowerMILLConnecte = 0;
    // The once-per-run notice about the session file was shown.
    bool AvisMontre = false;
};
EtatLiaison& etat();
// Released, flag cleared, notice not shown yet (tests).
void reset();

// Makes a new link; nullptr when none can be had. The default makes the
// session-macro link in the folder given.
using Fabrique = std::function<std::unique_ptr<LiaisonPowerMill>(const QString& dossierMacros)>;
Fabrique& fabrique();
void fabriqueParDefaut();

// Takes a new link (the macro folder is where the session file goes): on
// success keeps it, sets PowerMILLConnecte to -1 and returns it; otherwise
// leaves the state as it was and returns nullptr. The default link shows
// its notice on the first success of the run.
LiaisonPowerMill* Connexion_PowerMill(const QString& dossierMacros);
// Drops the link and clears the flag.
void Liberer_PowerMill();

// Makes PowerMILL run the macro at `path`: connects when not connected (the
// default link's session file goes beside the macro), sends
// "ECHO OFF DCPDEBUG UNTRACE COMMAND ACCEPT", "DIALOGS MESSAGE OFF" and
// "MACRO '<path>'" (each logged first when LogCmd is on), releases the link
// and answers true. A failure shows text 1552 and answers false, the link
// left as it was. A path holding a quote or a line break could end the
// MACRO string and add a command of its own: it is refused the same way,
// before anything is sent.
bool Lancement_Macro_PowerMill(const QString& path);

} // namespace ECRITURE_PowerMill
