#include "ui/main/document_bibliotheque.h"
#include "ui/main/dispatch_formats.h"
#include "ui/main/fonction_gestion_bibliotheque.h"

#include "core/fonction_texte.h"
#include "core/modulegeneral.h"
#include "core/question_non.h"
#include "core/ressource.h"
#include "core/settings.h"
#include "core/refus_nombre.h"
#include "core/textlines.h"
#include "core/userinterface.h"
#include "core/vb.h"
#include "libfiles/ecriture_xml_librairie.h"
#include "libfiles/lecture_xml_librairie.h"
#include "model/aa_module_conversion.h"
#include "model/assemblage.h"
#include "model/library.h"
#include "model/modulefolder.h"
#include "ui/main/fichier_destination.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTime>
#include <exception>

namespace DocumentBibliotheque {

using Ressource::MyLoadResString;

namespace {

Services& etat()
{
    static Services s;
    return s;
}

void appeler(const std::function<void()>& f)
{
    if (f)
        f();
}

void effacerSelection()
{
    ToolListe& lib = Librairie();
    lib.Sel_Comp = 0;
    lib.Sel_Tool = 0;
    lib.Sel_Assm = 0;
    lib.Sel_Tset = 0;
}

void reconstruireArbre() { ui::current().requestTreeRebuild(); }
void marquerNonModifie() { ui::current().setCaption(MyLoadResString(3)); }

ui::Icon iconeEcriture(int resultat)
{
    return resultat == 0 ? ui::Icon::Information : ui::Icon::Critical;
}

// The message of a reader's result of 0 or below when a file is opened; ""
// when nothing is shown.
QString texteLectureXml(int resultat)
{
    if (resultat > 0)
        return {};
    switch (resultat) {
    case 0:
        return MyLoadResString(1425);
    case -2:
        return MyLoadResString(1429);
    case -3:
        return MyLoadResString(1435);
    default:
        return MyLoadResString(1426);
    }
}

// A run-time failure of a command goes to the status line and the error log.
void signalerEchec(const char* commande, const char* cause)
{
    ModuleGeneral::Message_Statut(QStringLiteral("ERROR SubRoutine %1 in Module TALLEMO_FRM  - %2")
                                      .arg(QLatin1String(commande), QString::fromLocal8Bit(cause)));
}

template <typename F>
void garde(const char* commande, F&& f)
{
    try {
        f();
    } catch (const std::exception& e) {
        signalerEchec(commande, e.what());
    }
}

// The file a save writes: Fichier_Lib, or for a library without a file of
// its own the one the user chooses (empty: none chosen).
QString fichierAEcrire()
{
    if (!SansFichier())
        return settings().Fichier_Lib;
    ui::FileRequest demande;
    demande.title = MyLoadResString(1110);
    demande.filter = MyLoadResString(1200);
    demande.fileName = MyLoadResString(1201);
    return FichierDestination::Choisir(demande);
}

// After a write to a chosen file: that file is now the library's own.
void adopterFichier(const QString& chemin, int resultat)
{
    if (resultat != 0 || !SansFichier())
        return;
    settings().Fichier_Lib = chemin;
    SansFichier() = false;
}

// The folders a save does not keep (the file has no place for a folder
// without elements), as a paragraph of the result box; "" when none.
QString avertissementDossiers(const QStringList& perdus)
{
    if (perdus.isEmpty())
        return {};
    QString texte = QStringLiteral("\r\n\r\n") + MyLoadResString(19965);
    for (const QString& cle : perdus)
        texte += QStringLiteral("\r\n") + ModuleFolder::relatif(cle);
    return texte;
}

bool modifiee() { return ui::current().caption().endsWith(QStringLiteral(" *")); }

bool memeFichier(const QString& a, const QString& b)
{
    if (a.isEmpty() || b.isEmpty())
        return false;
    const QFileInfo fa(a), fb(b);
    if (fa.absoluteFilePath() == fb.absoluteFilePath())
        return true;
    const QString ca = fa.canonicalFilePath();
    return !ca.isEmpty() && ca == fb.canonicalFilePath();
}

// Whether a save to `chemin` would write over a file a read refused that is
// still there.
bool surFichierRefuse(const QString& chemin)
{
    if (!QFileInfo::exists(chemin) && !QFileInfo(chemin).isSymLink())
        return false;
    for (const QString& r : std::as_const(FichiersRefuses()))
        if (memeFichier(r, chemin))
            return true;
    return false;
}

void oublierRefus(const QString& chemin)
{
    FichiersRefuses().removeIf([&chemin](const QString& r) { return memeFichier(r, chemin); });
    FichiersIncomplets().removeIf([&chemin](const QString& r) { return memeFichier(r, chemin); });
}

// Whether the refused file `chemin` was read in part (not refused whole).
bool luEnPartie(const QString& chemin)
{
    for (const QString& r : std::as_const(FichiersIncomplets()))
        if (memeFichier(r, chemin))
            return true;
    return false;
}

// The text of a refused file's question or note, or of its variant for a
// file read in part.
int texteRefus(const QString& chemin, int refuse, int enPartie)
{
    return luEnPartie(chemin) ? enPartie : refuse;
}

void noterRefus(const QString& chemin)
{
    if (!surFichierRefuse(chemin))
        FichiersRefuses().append(chemin);
}

enum class Accord {
    Libre,  // not a refused file: written as ever
    Garde,  // a refused file whose bytes are kept aside: it may be written
    Refuse, // nothing is written
};

// Before a save to `chemin`: a file that a read refused is written over only
// with the user's word (asked here unless the closing question already
// asked it), and only once its bytes are kept under their own name
// (`copie`). A refused path that is not a regular file is never written.
Accord accordEcriture(const QString& chemin, bool demander, QString& copie)
{
    if (!surFichierRefuse(chemin))
        return Accord::Libre;
    if (!QFileInfo(chemin).isFile()) {
        ui::msgBox(MyLoadResString(21756).arg(chemin), ui::Buttons::Ok, ui::Icon::Exclamation, TitreMessages());
        return Accord::Refuse;
    }
    copie = Nom_Copie_Refuse(chemin);
    if (demander && ui::questionNonParDefaut(MyLoadResString(texteRefus(chemin, 21752, 22042)).arg(chemin, copie),
                                             ui::Buttons::YesNo,
                                             ui::Icon::Exclamation, TitreMessages()) != ui::Answer::Yes) {
        copie.clear();
        return Accord::Refuse;
    }
    QFile original(chemin);
    if (!original.copy(copie)) {
        ui::msgBox(MyLoadResString(21755).arg(chemin, copie, original.errorString()), ui::Buttons::Ok,
                   ui::Icon::Critical, TitreMessages());
        copie.clear();
        return Accord::Refuse;
    }
    return Accord::Garde;
}

// What the result box of a save adds: where the refused file's bytes went,
// and why a file was not written when it held a value that is not finite.
QString complementEcriture(int resultat, const QString& copie, bool enPartie)
{
    QString t;
    if (!copie.isEmpty())
        t += QStringLiteral("\r\n\r\n") + MyLoadResString(enPartie ? 22044 : 21754).arg(copie);
    if (resultat != 0)
        t += Pourquoi_Echec_Ecriture();
    return t;
}

} // namespace

QStringList& FichiersRefuses()
{
    static QStringList l;
    return l;
}

QStringList& FichiersIncomplets()
{
    static QStringList l;
    return l;
}

void Apres_Lecture_Librairie(const QString& chemin)
{
    oublierRefus(chemin);
    // A file read to its end but for values left out is read in part as
    // well: a save would write the library without them.
    if (LECTURE_XML::Fin_Anticipee().isEmpty() && LECTURE_XML::Valeurs_Laissees() == 0)
        return;
    noterRefus(chemin);
    FichiersIncomplets().append(chemin);
}

void Dire_Fin_Anticipee(const QString& chemin, const QString& suites, const QString& message)
{
    QString texte = suites.isEmpty() ? message : suites + QStringLiteral("\r\n\r\n") + message;
    if (QFileInfo(chemin).isFile())
        texte += QStringLiteral("\r\n\r\n") + MyLoadResString(21751).arg(Nom_Copie_Refuse(chemin));
    ui::msgBox(texte, ui::Buttons::Ok, ui::Icon::Exclamation);
}

QString Nom_Copie_Refuse(const QString& path)
{
    const QString base = path + QStringLiteral(".illisible");
    QString nom = base;
    for (int n = 2; QFileInfo::exists(nom) || QFileInfo(nom).isSymLink(); ++n)
        nom = base + QLatin1Char('-') + QString::number(n);
    return nom;
}

Services& services() { return etat(); }

bool& SansFichier()
{
    static bool sans = false;
    return sans;
}

void servicesParDefaut() { etat() = Services(); }

QString TitreMessages() { return QStringLiteral("TALLEMO V2.00"); }

QString Fichiers_Ecrits_Avant_Echec()
{
    const int n = textlines::filesWrittenCount();
    if (n <= 0)
        return {};
    QString t = QStringLiteral("\r\n\r\n") + MyLoadResString(22751).arg(n);
    for (const QString& f : textlines::firstFilesWritten())
        t += QStringLiteral("\r\n") + Fonction::Chemin_Cite(QDir::toNativeSeparators(f));
    if (n > textlines::firstFilesWritten().size())
        t += QStringLiteral("\r\n…");
    textlines::forgetFilesWritten();
    return t;
}

QString Pourquoi_Echec_Ecriture()
{
    QString t;
    for (const QString& p : {textlines::takeWriteFailure(), textlines::takeRefusedNumber()})
        if (!p.isEmpty())
            t += QStringLiteral("\r\n\r\n") + p;
    return t;
}

QString Texte_Resultat_Ecriture(int resultat, int okTexte)
{
    switch (resultat) {
    case 0:
        return MyLoadResString(okTexte);
    case 1:
        return MyLoadResString(1114);
    case 4:
        return MyLoadResString(1100);
    default:
        return MyLoadResString(1107);
    }
}

int Init_Librairie_outil(QString& chemin)
{
    ui::clearAbort();
    if (chemin.isEmpty())
        chemin = settings().Fichier_Lib;
    // The reader takes every kind of line end: the file is read as it is and
    // never rewritten.
    int resultat = 1;
    try {
        resultat = LECTURE_XML::Lecture_Librairie_XML(chemin, 1, QString());
    } catch (const std::exception& e) {
        signalerEchec("Init_Librairie_outil", e.what());
    }
    // A file that is not a library (one a crash left full of NUL bytes, a
    // foreign XML file) would otherwise open as an empty library without a
    // word: say which file it is.
    if (resultat == -1 || resultat == -2) {
        // The reader says why when it is not the first line: not a regular
        // file, or a body that is not a library's.
        const QString refus = LECTURE_XML::Refus_Fichier();
        const QString m = refus.isEmpty() ? MyLoadResString(20043).arg(chemin) : refus;
        ModuleGeneral::Message_Statut(m);
        // The user learns at once what a later save will do with that file.
        noterRefus(chemin);
        const QString suite = QFileInfo(chemin).isFile()
                                  ? QStringLiteral("\r\n\r\n") + MyLoadResString(21751).arg(Nom_Copie_Refuse(chemin))
                                  : QString();
        ui::msgBox(m + suite, ui::Buttons::Ok, ui::Icon::Exclamation);
    }
    effacerSelection();
    appeler(etat().viderMagasin);
    appeler(etat().oublierTableMagasin);
    // A file the reader refused (a foreign first line, a hyperMILL export)
    // left the library as it was: the rebuild must not mark it modified, or
    // the closing question would offer to write the library over a file the
    // program could not read (at start-up, an empty library over the user's
    // default library).
    // A library just read is the file on disk: it carries no mark.
    reconstruireArbre();
    if (resultat != -1 && resultat != -2) {
        marquerNonModifie();
        SansFichier() = false;
        Apres_Lecture_Librairie(chemin);
    }
    return resultat;
}

bool Confirmer_Perte_Modifications()
{
    if (!modifiee())
        return true;
    const ui::Answer r = ui::msgBox(MyLoadResString(19954), ui::Buttons::YesNoCancel, ui::Icon::Exclamation,
                                    TitreMessages());
    if (r == ui::Answer::No)
        return true;
    if (r != ui::Answer::Yes)
        return false;
    return mnuSauver_Click() == 0;
}

int mnuSauver_Click()
{
    ui::clearAbort();
    const QString chemin = fichierAEcrire();
    if (chemin.isEmpty())
        return -1;
    QString copie;
    const bool enPartie = luEnPartie(chemin);
    if (accordEcriture(chemin, true, copie) == Accord::Refuse)
        return -1;
    const QStringList perdus = ECRITURE_XML::Dossiers_Non_Gardes();
    textlines::takeRefusedNumber(); // what an earlier write refused is not this one's
    QElapsedTimer chrono;
    chrono.start();
    const int resultat = ECRITURE_XML::Ecriture_Librairie_XML(chemin, 1);
    const qint64 ms = chrono.elapsed();
    adopterFichier(chemin, resultat);
    if (resultat == 0) {
        ui::current().setCaption(MyLoadResString(3));
        oublierRefus(chemin);
    }
    const QString duree = QTime(0, 0).addMSecs(int(ms)).toString(QStringLiteral("HH:mm:ss"));
    ui::msgBox(Texte_Resultat_Ecriture(resultat, 1156) + QStringLiteral("\r\n") + chemin + QStringLiteral("\r\n") +
                       QStringLiteral("Save Time : ") + duree + (resultat == 0 ? avertissementDossiers(perdus) : QString()) +
                       complementEcriture(resultat, copie, enPartie),
               ui::Buttons::Ok, iconeEcriture(resultat), TitreMessages());
    return resultat;
}

void mnuChargerFichierOutil_Click()
{
    if (!Confirmer_Perte_Modifications())
        return;
    ui::FileRequest demande;
    demande.title = MyLoadResString(1101);
    demande.filter = MyLoadResString(1200);
    const QString chemin = ui::current().openFileName(demande);
    if (chemin.isEmpty())
        return;
    garde("mnuChargerFichierOutil_Click", [&] {
        ui::clearAbort();
        IdAssemblageEdite() = 0;
        appeler(etat().fermerVoletAssemblage);
        appeler(etat().viderMagasin);
        appeler(etat().oublierTableMagasin);
        const bool existe = QFileInfo(chemin).isFile();
        const int resultat = LECTURE_XML::Lecture_Librairie_XML(chemin, 1, QString());
        // Only a file read as a file of this program becomes the default
        // file; a refused one must never be overwritten by the next save. A
        // magazine-only document (-3) has emptied the library: leaving the
        // old default would let the next save replace that whole library by
        // an empty one.
        if (existe && (resultat >= 0 || resultat == -3))
            settings().Fichier_Lib = chemin;
        // The selection named elements of the library just replaced.
        if (resultat != -1 && resultat != -2)
            effacerSelection();
        const QString refus = resultat == -1 ? LECTURE_XML::Refus_Fichier() : QString();
        const QString texte = refus.isEmpty() ? texteLectureXml(resultat) : refus;
        if (!texte.isEmpty())
            ui::msgBox(texte);
        reconstruireArbre();
        if (existe && (resultat >= 0 || resultat == -3)) {
            marquerNonModifie();
            SansFichier() = false;
            Apres_Lecture_Librairie(chemin);
            // The status line counts the magazine the library came with.
            DispatchFormats::Afficher_Compteurs_Magasin();
        }
    });
}

void mnuEcrireFichierOutil_Click()
{
    ui::FileRequest demande;
    demande.title = MyLoadResString(1110);
    demande.filter = MyLoadResString(1200);
    demande.fileName = MyLoadResString(1201);
    const QString chemin = FichierDestination::Choisir(demande);
    if (chemin.isEmpty())
        return;
    ui::clearAbort();
    QString copie;
    const bool enPartie = luEnPartie(chemin);
    if (accordEcriture(chemin, true, copie) == Accord::Refuse)
        return;
    const QStringList perdus = ECRITURE_XML::Dossiers_Non_Gardes();
    textlines::takeRefusedNumber();
    const int resultat = ECRITURE_XML::Ecriture_Librairie_XML(chemin, 1);
    adopterFichier(chemin, resultat);
    if (resultat == 0) {
        ui::current().setCaption(MyLoadResString(3));
        oublierRefus(chemin);
    }
    ui::msgBox(Texte_Resultat_Ecriture(resultat, 1113) + (resultat == 0 ? avertissementDossiers(perdus) : QString()) +
                   complementEcriture(resultat, copie, enPartie),
               ui::Buttons::Ok, iconeEcriture(resultat), TitreMessages());
}

void mnuRestaurerFichierOutil_Click()
{
    QString copie = settings().Fichier_Lib + QStringLiteral(".bak");
    if (QFileInfo(copie).isFile()) {
        if (!Confirmer_Perte_Modifications())
            return;
        // The backup now stands in memory for the default file, which still
        // holds the newer library: only a save makes them agree.
        const int resultat = Init_Librairie_outil(copie);
        if (resultat != -1 && resultat != -2)
            Fonction_Gestion_Bibliotheque::Signale_Modification();
        appeler(etat().redessinerVue);
    } else {
        ui::msgBox(MyLoadResString(1168));
    }
}

void mnuChargerLibOutil_Click()
{
    if (!Confirmer_Perte_Modifications())
        return;
    appeler(etat().annulerCopierColler);
    QString chemin;
    if (Init_Librairie_outil(chemin) > 0)
        DispatchFormats::Afficher_Compteurs_Magasin();
    appeler(etat().redessinerVue);
}

void mnuRAZLibOutil_Click()
{
    if (!Confirmer_Perte_Modifications())
        return;
    ToolListe& lib = Librairie();
    lib.viderElements();
    appeler(etat().annulerCopierColler);
    AA_Module_Conversion::Horodate_Librairie();
    lib.Ident.clear();
    // The selected folder goes with the folders: an import must not file
    // its elements under a folder that no longer exists.
    ModuleFolder::Vider_Folders();
    lib.Import_Folders.clear();
    effacerSelection();
    // An emptied library is no longer the default file: what the user builds
    // or imports into it next must not be saved over that file unasked.
    SansFichier() = true;
    reconstruireArbre();
    Fonction_Gestion_Bibliotheque::Signale_Modification();
    appeler(etat().viderArbreDetail);
}

bool Form_QueryUnload()
{
    try {
        if (!modifiee())
            return true;
        // The user must know which file Yes writes.
        const QString fichier = SansFichier() ? MyLoadResString(19951)
                                              : MyLoadResString(19950).arg(settings().Fichier_Lib);
        // Over a file a read refused, Yes keeps that file's bytes aside and
        // the question says so; its default is No, which writes nothing.
        const bool surRefuse = !SansFichier() && surFichierRefuse(settings().Fichier_Lib) &&
                               QFileInfo(settings().Fichier_Lib).isFile();
        const QString texte = MyLoadResString(504) + QStringLiteral("\r\n") + MyLoadResString(505) +
                              QStringLiteral("\r\n\r\n") + fichier +
                              (surRefuse ? QStringLiteral("\r\n\r\n") +
                                               MyLoadResString(texteRefus(settings().Fichier_Lib, 21753, 22043))
                                                   .arg(settings().Fichier_Lib,
                                                                          Nom_Copie_Refuse(settings().Fichier_Lib))
                                         : QString());
        const ui::Answer r =
            surRefuse ? ui::questionNonParDefaut(texte, ui::Buttons::YesNoCancel, ui::Icon::Exclamation,
                                                 MyLoadResString(506))
                      : ui::msgBox(texte, ui::Buttons::YesNoCancel, ui::Icon::Information, MyLoadResString(506));
        if (r == ui::Answer::Cancel)
            return false;
        if (r != ui::Answer::Yes)
            return true;
        ui::clearAbort();
        const QString chemin = fichierAEcrire();
        if (chemin.isEmpty())
            return false; // no file given: the library stays open
        // A file chosen now that a read refused is asked about here: the
        // question above did not name it.
        QString copie;
        const bool enPartie = luEnPartie(chemin);
        if (accordEcriture(chemin, !surRefuse, copie) == Accord::Refuse)
            return false; // told why: the library stays open
        textlines::takeRefusedNumber();
        const int resultat = ECRITURE_XML::Ecriture_Librairie_XML(chemin, 1);
        adopterFichier(chemin, resultat);
        if (resultat == 0) {
            oublierRefus(chemin);
            return true;
        }
        // The library could not be written: closing now would lose it.
        ui::msgBox(Texte_Resultat_Ecriture(resultat, 1156) + QStringLiteral("\r\n") + chemin +
                       complementEcriture(resultat, copie, enPartie),
                   ui::Buttons::Ok, ui::Icon::Critical, TitreMessages());
        return false;
    } catch (const std::exception& e) {
        signalerEchec("Form_QueryUnload", e.what());
        return true;
    }
}

} // namespace DocumentBibliotheque
