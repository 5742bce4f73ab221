/*
 * Reads the bytes of a job in two passes: the first looks only for a keyword that marks another
 * kind of file, the second empties the current gamme, magazine and library pockets and refills
 * them line by line. Each useful line is cleaned, its keyword extracted, and lire() sends it to
 * the code for that keyword. State carried from line to line lives in one LectureNCJob object: the
 * last phase and operation receive the values, and an operation gets its Ap and Ae only when its
 * End line comes. Run-time errors raised on the way end the read with result 4 and leave in place
 * what was already stored.
 */
#include "gammes/lecture_ncjob.h"

#include "core/cp1252.h"
#include "core/fonction_texte.h"
#include "core/modulegeneral.h"
#include "core/ressource.h"
#include "core/textlines.h"
#include "core/userinterface.h"
#include "core/vb.h"
#include "gammes/gestgammes.h"
#include "gammes/lecture_ncjob_tables.h"
#include "libfiles/lecture_tebis.h"
#include "libfiles/lecture_tebis_tset.h"
#include "model/aa_module_conversion_upkeep.h"
#include "model/fonction_recherche.h"
#include "model/library.h"
#include "model/magasin.h"

#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <optional>

namespace LECTURE_TEBIS {

namespace {

using namespace TablesNCJob;

// Pocket numbers beyond this are not a magazine's.
constexpr int PochesMax = 9999;

// The caller must pass the true length of the array, since nothing here marks its end. A word
// listed twice is held once.
QSet<QString> ensemble(const char* const* mots, int n)
{
    QSet<QString> s;
    s.reserve(n);
    for (int i = 0; i < n; ++i)
        s.insert(QString::fromUtf8(mots[i]));
    return s;
}

// The set is built on the first call and kept for the rest of the run, so the keyword test made on
// each useful line is a hash lookup and not a walk through the table.
const QSet<QString>& fonctionsFAO()
{
    static const QSet<QString> s = ensemble(FonctionsFAO, NbFonctionsFAO);
    return s;
}

const QSet<QString>& motsBibliotheque()
{
    static const QSet<QString> s = ensemble(MotsBibliotheque, NbMotsBibliotheque);
    return s;
}

const QSet<QString>& motsIgnores()
{
    static const QSet<QString> s = ensemble(MotsIgnores, NbMotsIgnores);
    return s;
}

// Maps the key text of a row to the row itself. The hash stores addresses, so the loop must run
// over references: a copied row would leave pointers to a dead variable. If two rows had the same
// key, the later one would win.
const QHash<QString, const LigneApAe*>& tableApAe()
{
    static const QHash<QString, const LigneApAe*> t = [] {
        QHash<QString, const LigneApAe*> h;
        for (const LigneApAe& l : LignesApAe)
            h.insert(QString::fromUtf8(l.cle), &l);
        return h;
    }();
    return t;
}

// The code of a kind of file the reader refuses, or 0.
int refus(const QString& k)
{
    if (k == QLatin1String("MACRO"))
        return -3;
    if (k == QLatin1String("FEAT"))
        return -4;
    if (k == QLatin1String("NCSET"))
        return -6;
    if (k == QLatin1String("CUBE") || k == QLatin1String("CYLINDER"))
        return -7;
    // Tested after the named kinds, so a word that were also in the library list would still give
    // the code of its own kind.
    if (motsBibliotheque().contains(k))
        return -1;
    return 0;
}

// A line as the reader sees it: decoded, cleaned; false for a line to skip.
bool ligneUtile(const QByteArray& brute, QString& ligne)
{
    ligne = Cp1252::decode(brute);
    AA_Module_Conversion::Nettoie_Ligne(ligne, 0);
    return !ligne.isEmpty() && !ligne.startsWith(QLatin1Char('*'));
}

// The refused kind of the file (its first refused keyword), or 0.
int sorteRefusee(const QByteArray& octets)
{
    textlines::LineReader lignes(octets);
    QByteArray brute;
    QString ligne;
    while (lignes.next(brute)) {
        if (!ligneUtile(brute, ligne))
            continue;
        if (const int r = refus(Mot_Cle_Ligne(ligne)))
            return r;
    }
    return 0;
}

// The pocket number of a magazine line as written (0 when not a number).
double numeroBrut(const QString& ligne)
{
    const QStringList champs = Champs_Coupe(Fonction::Texte_Apres_Premier(ligne, QStringLiteral(":")));
    if (champs.size() < 2)
        return 0;
    QString f = champs[1];
    f.remove(QLatin1Char('\''));
    return vb::Val(f);
}

// A 16-bit count or number grown by one (the run-time's overflow beyond).
qint16 suivant(qint16 n) { return qint16(vb::CInt(double(n) + 1)); }

// Holds what one pass over a job must remember between lines. The gamme, magazine, library and
// toolset flag are references to the caller's objects, so each line takes effect at once and an
// error does not undo it.
struct LectureNCJob {
    LectureNCJob(Gamme& g, Magasin& m, ToolListe& l, qint16& t) : gamme(g), mag(m), lib(l), toolset(t) {}

    Gamme& gamme;
    Magasin& mag;
    ToolListe& lib;
    qint16& toolset;
    ModuleGeneral::LignesIgnorees ignorees;
    int numeroLigne = 0;
    QString ligne;
    QString motCle;

    qint16 numeroPhase = 0;
    qint16 numeroOperation = 0;
    // The pending operation: its name and where it stands.
    QString nomOperation;
    bool operationOuverte = false;
    // Positions counted from 1 and not pointers, so they still name the pending operation after
    // more phases or operations have been appended.
    int phaseOperation = 0;
    int indexOperation = 0;
    // Collected while the operation is open and turned into Ap and Ae at its End, because the
    // choice between them depends on strategy numbers that may come on later lines.
    double step = 0, stepz = 0, pasLateral = 0, course = 0;

    QString dossierTechno, dossierProg, confMachine;
    bool technoOuvert = false, progOuvert = false, confOuverte = false, toolsetOuvert = false;

    enum class Mode { Aucun, Magasin, Table } mode = Mode::Aucun;
    QString nomMagasin; // as read, for its End line
    int K = 0;
    int resultat = 0;   // K of the tool magazine last closed

    // ---- Gamme ----

    Phase& dernierePhase()
    {
        if (gamme.NbPhase < 1)
            vb::Raise(vb::SubscriptOutOfRange);
        return gamme.Phases[gamme.NbPhase];
    }

    // Gives the last operation appended to the last phase, whether or not its End has been read.
    // It raises as soon as a new phase opens, until that phase has an operation of its own.
    OperationGamme& derniereOperation()
    {
        Phase& p = dernierePhase();
        if (p.NbOperation < 1)
            vb::Raise(vb::SubscriptOutOfRange);
        return p.Operations[p.NbOperation];
    }

    void nouvellePhase(const QString& nom)
    {
        Phase p;
        numeroPhase = suivant(numeroPhase);
        p.Id = numeroPhase;
        p.Name = nom;
        // The count and the list must grow together: dernierePhase() uses NbPhase as the index of
        // the phase just appended.
        gamme.NbPhase = suivant(gamme.NbPhase);
        gamme.Phases.append(p);
    }

    void zeroPas() { step = stepz = pasLateral = course = 0; }

    void fonctionFAO()
    {
        // A job whose first function comes before any folder still gets a
        // phase to hold it.
        if (gamme.NbPhase < 1)
            nouvellePhase(QString());
        // Taken after the phase above may have been added, so that the reference names the phase
        // that really holds the operation.
        Phase& p = dernierePhase();
        OperationGamme op;
        // Operation numbers run through the whole job and do not restart with a phase. After a
        // first phase of 3 operations, the first operation of the next has Id 4 but position 1.
        numeroOperation = suivant(numeroOperation);
        op.Id = numeroOperation;
        QString premier, second;
        Couple_Noms_Ligne(ligne, premier, second);
        op.Name = premier;
        op.Comment = second;
        op.CamFunction = motCle;
        // These functions start with their own keyword as strategy. A later method or tool
        // sequence line replaces it if its text is not empty.
        if (motCle == QLatin1String("M2AXSET") || motCle == QLatin1String("M2AXFEAT") ||
            motCle == QLatin1String("M2AXFEATR") || motCle == QLatin1String("M2AXFEATE") ||
            motCle == QLatin1String("M3AXSET"))
            op.Strategy = motCle;
        p.NbOperation = suivant(p.NbOperation);
        p.Operations.append(op);
        // The End line is matched on this name. Only one operation is pending at a time, so a new
        // function takes the place of the one before.
        nomOperation = premier;
        operationOuverte = true;
        phaseOperation = gamme.NbPhase;
        indexOperation = p.NbOperation;
        // The step values belong to the operation that reads them.
        zeroPas();
    }

    void date()
    {
        const QString texte = Gauche_Nette(Texte_Apres_Deux_Points(ligne));
        // Stored before the conversion is tried, so the magazine keeps the text even when the
        // gamme's date stays empty.
        mag.Date = texte;
        try {
            gamme.CreationDate = GestGammes::Lire_Date_Gamme(texte);
        } catch (const vb::RuntimeError&) {
            gamme.CreationDate = QDate();
            ignorees.noter(numeroLigne, QStringLiteral("Date illisible, date de création laissée vide : ") + ligne);
        }
    }

    // ---- Magazine ----

    void entete(Mode m)
    {
        // The flag is set by a TOOLSET line earlier in the job. In that case a new header drops
        // the library pockets filled so far; otherwise they stay and are added to or overwritten.
        if (toolset != 0)
            viderPochesLibrairie();
        QString premier, second;
        Couple_Noms_Ligne(ligne, premier, second);
        // Kept uncleaned because fin() compares it with the name on the End line, while mag.Nom
        // holds the cleaned form.
        nomMagasin = premier;
        mag.Nom = AA_Module_Conversion::Nettoie_Nom(premier);
        lib.Tset_Name = mag.Nom;
        mag.Description = second;
        // Only a table starts the machine's pockets and the count K afresh. A magazine goes on
        // from what is there, so K runs on over successive magazines.
        if (m == Mode::Table) {
            mag.viderPoches();
            K = 0;
        }
        mode = m;
    }

    void viderPochesLibrairie()
    {
        lib.Tsets.clear();
        lib.NB_Tset = 0;
    }

    // The library's pockets reach at least n (1 .. PochesMax).
    void agrandirPoches(int n)
    {
        if (lib.Tsets.count() < n)
            lib.Tsets.resize(n);
        if (lib.NB_Tset < n)
            lib.NB_Tset = n;
    }

    // Stores one TOOL line in the magazine and in the library pocket of the same number. The line
    // is parsed by the layout of the open block; outside a magazine the table layout applies.
    void poche()
    {
        const bool magasin = mode == Mode::Magasin;
        Tset e = magasin ? Lecture_Ligne_Magasin(ligne) : Lecture_Ligne_Table(ligne);
        if (magasin) {
            const double n = numeroBrut(ligne);
            // Tested before anything is stored, so a rejected line leaves no trace but its report.
            // 0 passes, since it stands for a pocket still to be numbered.
            if (n < 0 || n > PochesMax) {
                ignorees.noter(numeroLigne, QStringLiteral("Numéro de poche hors de 0 à 9999 (ligne ignorée) : ") + ligne);
                return;
            }
        }
        if (e.Property == QLatin1String("F")) {
            // A reserved pocket only marks the library's pocket.
            if (e.Number < 1) {
                ignorees.noter(numeroLigne, QStringLiteral("Poche réservée sans numéro (ligne ignorée) : ") + ligne);
                return;
            }
            // The list must reach the pocket before it is indexed. The pocket's other fields are
            // untouched, and the line is neither added to the magazine nor counted in K.
            agrandirPoches(e.Number);
            lib.Tsets[e.Number].Property = QStringLiteral("F");
            return;
        }
        int n = e.Number;
        // A line without a number takes the pocket after the highest in use: with NB_Tset at 12 it
        // goes to 13. At 9999 there is no next pocket, and the line is reported and left out.
        if (n == 0) {
            n = lib.NB_Tset + 1;
            if (n > PochesMax) {
                ignorees.noter(numeroLigne, QStringLiteral("Magasin plein (ligne ignorée) : ") + ligne);
                return;
            }
        }
        // Must come before both stores, because the magazine and the library pocket receive the
        // entry as this call leaves it.
        LECTURE_TEBIS::Associer_Entree_Magasin(e);
        mag.ajouter(e);

        agrandirPoches(n);
        Tset& p = lib.Tsets[n];
        p.Name = e.Name;
        p.Ident = e.Ident;
        p.Property = e.Property;
        p.Folder = e.Folder;
        // In address mode 3 the identifier stands in for the path. The mode is the one in force
        // now, so an ADDRESSMODE line read later does not change pockets already stored.
        p.FullPath = mag.AddressMode == 3 ? e.Ident : e.FullPath;
        p.Correspondance = e.Correspondance;
        p.TypeAssembly = e.TypeAssembly;
        p.NumTyp = e.NumTyp;
        p.Adresse = e.Adresse;
        p.Number = n;
        K = vb::CInt(double(K) + 1);
    }

    // An End line; a result when it stops the read.
    std::optional<int> fin()
    {
        const QString nom = Texte_Entre_Quotes_Extremes(ligne);
        if (mode == Mode::Magasin) {
            if (nom != nomMagasin) {
                ui::msgBox(Ressource::MyLoadResString(6000) + nomMagasin + QStringLiteral(" > ") + nom);
                return K;
            }
            // Only this line publishes the count. Pockets of a tool table, or of a magazine never
            // closed, leave the final result as it was.
            resultat = K;
            mode = Mode::Aucun;
            return std::nullopt;
        }
        if (toolsetOuvert && nom == QLatin1String("ToolSet"))
            toolsetOuvert = false;
        if (technoOuvert && nom == dossierTechno)
            technoOuvert = false;
        if (progOuvert && nom == dossierProg)
            progOuvert = false;
        if (confOuverte && nom == confMachine)
            confOuverte = false;
        if (operationOuverte && nom == nomOperation) {
            // Cleared so that a second End of the same name cannot call DefApAe() again: that call
            // replaces CamFunction by a description, which would no longer form a valid key.
            operationOuverte = false;
            Phase& p = gamme.Phases[phaseOperation];
            DefApAe(p.Operations[indexOperation], step, stepz, pasLateral, course);
            zeroPas();
        }
        return std::nullopt;
    }

    // ---- Dispatch ----

    // A result when the line ends the read.
    std::optional<int> lire()
    {
        const QString& k = motCle;
        if (fonctionsFAO().contains(k)) {
            fonctionFAO();
            return std::nullopt;
        }
        if (k == QLatin1String("END"))
            return fin();
        if (k == QLatin1String("TOOL")) {
            poche();
        } else if (k == QLatin1String("VERSION")) {
            // The magazine's version passes through a number, so "4.10" loses its final zero,
            // while the gamme keeps the text as written.
            mag.Version = vb::CStr(vb::CSng(Valeur_Ligne(ligne)));
            gamme.Version = Gauche_Nette(Texte_Apres_Deux_Points(ligne));
        } else if (k == QLatin1String("DATE")) {
            date();
        } else if (k == QLatin1String("TIME")) {
            mag.Time = Gauche_Nette(Fonction::Texte_Apres_Premier(ligne, QStringLiteral(":")));
        } else if (k == QLatin1String("TECHFOLDER")) {
            dossierTechno = Gauche_Nette(Nom_Ligne(ligne));
            nouvellePhase(dossierTechno);
            technoOuvert = true;
        } else if (k == QLatin1String("PROGFOLDER")) {
            dossierProg = Gauche_Nette(Nom_Ligne(ligne));
            // Inside an open technology folder the program folder adds no phase, so its operations
            // join the phase of that folder.
            if (!technoOuvert)
                nouvellePhase(dossierProg);
            progOuvert = true;
        } else if (k == QLatin1String("CONFMACH")) {
            QString second;
            Couple_Noms_Ligne(ligne, confMachine, second);
            confOuverte = true;
        } else if (k == QLatin1String("TOOLSET")) {
            toolset = -1;
            toolsetOuvert = true;
        } else if (k == QLatin1String("HEAD-URL")) {
            // The fourth value of the address is the machine. It is written without a test, unlike
            // the head and work group lines below, which fill the machine only while it is empty.
            dernierePhase().Machine = Decode_Head_Url(ligne)[3];
        } else if (k == QLatin1String("/PARA/HEAD") || k == QLatin1String("/PARA/WORKGRP")) {
            // The work group names the machine as the head does.
            const QString nom = Nom_Ligne(ligne);
            Phase& p = dernierePhase();
            if (p.Machine.isEmpty() && !nom.isEmpty())
                p.Machine = nom;
        } else if (k == QLatin1String("/PARA/MATERIAL")) {
            const QString nom = Nom_Ligne(ligne);
            // Looked up before the gamme is touched, so a material line without an operation
            // raises and leaves the gamme's material alone. The gamme keeps the first material
            // named; each operation takes its own.
            OperationGamme& op = derniereOperation();
            if (gamme.Material.isEmpty() && !nom.isEmpty())
                gamme.Material = nom;
            op.MatiereOp = nom;
        } else if (k == QLatin1String("/TOOL/NAME")) {
            const QString nom = Nom_Ligne(ligne);
            OperationGamme& op = derniereOperation();
            const qsizetype barre = nom.lastIndexOf(QLatin1Char('/'));
            // Without a slash lastIndexOf gives -1, so mid(0) keeps the whole name. "A/B/T12"
            // gives the tool "T12", and the full text stays in FullPathTool.
            op.Tool = nom.mid(barre + 1);
            op.FullPathTool = nom;
        } else if (k == QLatin1String("/PARA/METHOD")) {
            const QString nom = Nom_Ligne(ligne);
            OperationGamme& op = derniereOperation();
            if (!nom.isEmpty())
                op.Strategy = nom;
        } else if (k == QLatin1String("/STRAT/TOOLMETHSEQ")) {
            const QString nom = Nom_Ligne(ligne);
            OperationGamme& op = derniereOperation();
            // Drops the first character and puts each further method on its own line: "+A,+B"
            // becomes "A" and "B" on two lines.
            if (!nom.isEmpty())
                op.Strategy = nom.mid(1).replace(QLatin1String(",+"), QLatin1String("\r\n"));
        } else if (k == QLatin1String("/STRAT/STRAT")) {
            const qint16 v = qint16(vb::CInt(Valeur_Ligne(ligne)));
            derniereOperation().IdSubFunctionCAM = v;
        } else if (k == QLatin1String("/STRAT/SUBSTRAT")) {
            const qint16 v = qint16(vb::CInt(Valeur_Ligne(ligne)));
            derniereOperation().IDSubStratFunctionCAM = v;
        } else if (k == QLatin1String("/STRAT/LINETOL")) {
            const float v = vb::CSng(Valeur_Ligne(ligne));
            derniereOperation().Tol = v;
        } else if (k == QLatin1String("/ELEM/PARTTHICK") || k == QLatin1String("/ELEM/PARTALLOW")) {
            const float v = vb::CSng(Valeur_Ligne(ligne));
            OperationGamme& op = derniereOperation();
            // Thickness and allowance add up, so lines of 0.5 and 0.2 raise the value by 0.7 in
            // either order. The sum is made in double and rounded once to single.
            op.Thickness = vb::CSng(double(op.Thickness) + double(v));
        } else if (k == QLatin1String("/STRAT/STEP")) {
            prendrePas(step);
        } else if (k == QLatin1String("/STRAT/STEPZ") || k == QLatin1String("/STRAT/DEPTH")) {
            prendrePas(stepz);
        } else if (k == QLatin1String("/STRAT/REAMSTEP") || k == QLatin1String("/STRAT/STEPS")) {
            prendrePas(pasLateral);
        } else if (k == QLatin1String("/STRAT/STEPV") || k == QLatin1String("/STRAT/STROKE")) {
            prendrePas(course);
        } else if (k == QLatin1String("/PARA/SPEED")) {
            const float v = vb::CSng(Valeur_Ligne(ligne));
            derniereOperation().N = v;
        } else if (k == QLatin1String("/PARA/FEED[0]")) {
            const float v = vb::CSng(Valeur_Ligne(ligne));
            derniereOperation().Vf = v;
        } else if (k == QLatin1String("/PARA/FEED[2]")) {
            const float v = vb::CSng(Valeur_Ligne(ligne));
            derniereOperation().Vp = v;
        } else if (k == QLatin1String("TOOLMAGAZINE")) {
            entete(Mode::Magasin);
        } else if (k == QLatin1String("TOOLTABLE")) {
            entete(Mode::Table);
        } else if (k == QLatin1String("MAGAZINE")) {
            const QString valeurs = Texte_Apres_Deux_Points(ligne);
            // The number stands before the first comma and the count of places after the last, so
            // "3,x,40" gives 3 and 40 whatever lies between.
            mag.Numero = vb::CInt(vb::Val(Fonction::Texte_Avant_Premier(valeurs, QStringLiteral(","))));
            mag.NbPlace = vb::CInt(vb::Val(Fonction::Texte_Apres_Dernier(valeurs, QStringLiteral(","))));
        } else if (k == QLatin1String("ADDRESSMODE")) {
            mag.AddressMode = vb::CInt(vb::Val(Fonction::Texte_Apres_Premier(ligne, QStringLiteral(":"))));
            lib.Tset_AddressMode = mag.AddressMode;
        } else if (!motsIgnores().contains(k)) {
            ModuleGeneral::Message_Statut(QStringLiteral("Mot clé lecture fichier NCJob  inconnu : ") + k);
        }
        return std::nullopt;
    }

    // Zero and negative values are passed over, so that a second keyword sharing the same variable
    // does not erase the first: STEPZ 2 followed by DEPTH 0 leaves 2. Among positive values the
    // last one read wins.
    void prendrePas(double& pas)
    {
        const double v = Valeur_Ligne(ligne);
        if (v > 0)
            pas = v;
    }
};

} // namespace

std::array<QString, 5> Decode_Head_Url(const QString& ligne)
{
    // Escapes are decoded before the text is split, and only in these exact spellings: "%2F" with
    // a capital stays as it is.
    QString t = Fonction::Texte_Apres_Premier(ligne, QStringLiteral(":")).trimmed();
    t.replace(QLatin1String("%2f"), QLatin1String("/"));
    t.replace(QLatin1String("%20"), QLatin1String(" "));
    std::array<QString, 5> v;
    qsizetype debut = 0;
    for (int i = 0; i < 5 && debut <= t.size(); ++i) {
        const qsizetype et = t.indexOf(QLatin1Char('&'), debut);
        // The fifth segment ignores further "&" signs: in "a=1&b=2&c=3&d=M&e=x&y" the fourth value
        // is "M" and the fifth "x&y".
        const QString segment = i < 4 && et >= 0 ? t.mid(debut, et - debut) : t.mid(debut);
        v[size_t(i)] = Fonction::Texte_Apres_Premier(segment, QStringLiteral("="));
        if (et < 0)
            break;
        debut = et + 1;
    }
    return v;
}

void DefApAe(OperationGamme& op, double step, double stepz, double pasLateral, double course)
{
    // CamFunction must still hold the keyword here, and both strategy numbers must be set. M3AXSET
    // with numbers 2 and 1 gives the key "M3AXSET_2.1".
    const QString cle = op.CamFunction + QLatin1Char('_') + QString::number(op.IdSubFunctionCAM) + QLatin1Char('.') +
                        QString::number(op.IDSubStratFunctionCAM);
    const LigneApAe* l = tableApAe().value(cle, nullptr);
    if (!l) {
        ModuleGeneral::Message_Statut(QStringLiteral("DefApAe fonction FAO inconnue : ") + cle + QLatin1Char(' ') + op.Name);
        return;
    }
    op.CamFunction = QString::fromUtf8(l->description);
    const float fStep = vb::CSng(step), fStepz = vb::CSng(stepz), fLateral = vb::CSng(pasLateral),
                fCourse = vb::CSng(course);
    // The rule of the row says which step becomes the depth Ap and which the width Ae. Steps that
    // were never read are 0, and a rule that names them writes that 0 over the old value.
    switch (l->regle) {
    case Regle::ApStepzAeStep: op.Ap = fStepz; op.Ae = fStep; break;
    case Regle::ApStepz: op.Ap = fStepz; break;
    case Regle::ApAeZero: op.Ap = 0; op.Ae = 0; break;
    case Regle::AeStep: op.Ae = fStep; break;
    case Regle::ApStep: op.Ap = fStep; break;
    case Regle::Aucune: break;
    case Regle::ApStroke: op.Ap = fCourse; break;
    case Regle::ApStepAeLateral: op.Ap = fStep; op.Ae = fLateral; break;
    case Regle::ApStepzAeLateral: op.Ap = fStepz; op.Ae = fLateral; break;
    }
}

qint16 Lecture_NCJob_TXF(const QString& path, qint16& toolset)
{
    // A missing file returns silently, while a file that exists but cannot be read is also
    // reported on the status line. Both return 1 before any data changes.
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return 1;
    QByteArray octets;
    QString erreur;
    if (!textlines::readFile(path, octets, &erreur)) {
        ModuleGeneral::Message_Statut(QStringLiteral("Lecture fichier NCJob impossible : ") + path +
                                      (erreur.isEmpty() ? QString() : QStringLiteral(" (") + erreur + QLatin1Char(')')));
        return 1;
    }
    return Lecture_NCJob_TXF_Octets(octets, toolset, path);
}

qint16 Lecture_NCJob_TXF_Octets(const QByteArray& octets, qint16& toolset, const QString& nomFichier)
{
    // Another kind of TXF file changes nothing.
    if (const int r = sorteRefusee(octets))
        return qint16(r);

    Magasin& mag = MagasinCourant();
    ToolListe& lib = Librairie();
    Gamme& gamme = GammeCourante();
    mag.viderPoches();
    lib.Tsets.clear();
    lib.NB_Tset = 0;
    GestGammes::Vider_Gamme(gamme);
    // A job is a new gamme: nothing of the header of the gamme shown before
    // (programmer, comment, picture, template) may pass into it.
    gamme.Programmer.clear();
    gamme.Comment.clear();
    gamme.Image.clear();
    gamme.Template.clear();

    LectureNCJob L(gamme, mag, lib, toolset);
    const QString nom = nomFichier.isEmpty() ? QStringLiteral("txf") : nomFichier;
    int resultat = 0;
    bool arretMessage = false;
    try {
        textlines::LineReader lignes(octets);
        QByteArray brute;
        while (lignes.next(brute)) {
            // Set before the line is parsed, so that an error or a report names the line that
            // caused it.
            L.numeroLigne = lignes.lineNumber();
            if (!ligneUtile(brute, L.ligne))
                continue;
            L.motCle = Mot_Cle_Ligne(L.ligne);
            if (const std::optional<int> r = L.lire()) {
                resultat = *r;
                arretMessage = true;
                break;
            }
        }
        // At a normal end the result is the count of the last magazine closed. A mismatched End
        // has already set the count reached when it stopped.
        if (!arretMessage)
            resultat = L.resultat;
    } catch (const vb::RuntimeError& e) {
        ModuleGeneral::Message_Statut(QStringLiteral("Erreur lecture fichier NCJob ") + nom + QStringLiteral(" ligne ") +
                                      QString::number(L.numeroLigne) + QStringLiteral(" : ") + e.description());
        resultat = 4;
    }
    // Reached after a normal end, a stop or an error alike, so lines noted before an error are
    // still passed on. The flag is false only when an End line stopped the read.
    L.ignorees.conclure(nom, !arretMessage);
    return qint16(resultat);
}

} // namespace LECTURE_TEBIS
