#include "ui/gammes/import_tebis.h"

#include "core/modulegeneral.h"
#include "core/places.h"
#include "core/ressource.h"
#include "core/settings.h"
#include "core/textlines.h"
#include "core/userinterface.h"
#include "gammes/lecture_ncjob.h"
#include "model/aa_module_conversion_upkeep.h"
#include "model/magasin.h"
#include "ui/gammes/formgamme.h"
#include "ui/main/chargement_outil.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <exception>

namespace ImportTebis {

qint16 Lire_Job(const QString& chemin, qint16& toolset)
{
    if (chemin.isEmpty())
        return 1;
    QDir().mkpath(places::programFolder());
    QTemporaryDir dossier(places::programFolder() + QStringLiteral("/ncjob-XXXXXX"));
    const QString copie = dossier.path() + QStringLiteral("/job.txf");
    QByteArray octets;
    // Without a copy the reader reads the file itself: it accepts every kind
    // of line end and never writes.
    if (!dossier.isValid() || !QFile::copy(chemin, copie))
        return LECTURE_TEBIS::Lecture_NCJob_TXF(chemin, toolset);
    AA_Module_Conversion::Convertir_LF_CRLF(copie);
    if (!textlines::readFile(copie, octets))
        return LECTURE_TEBIS::Lecture_NCJob_TXF(chemin, toolset);
    // Messages name the user's file, not the copy.
    return LECTURE_TEBIS::Lecture_NCJob_TXF_Octets(octets, toolset, chemin);
}

int Texte_Refus(qint16 code)
{
    switch (code) {
    case -1: return 1422;
    case -3: return 1411;
    case -4: return 1412;
    case -6: return 1414;
    case -7: return 1415;
    default: return 1420;
    }
}

void mnuImportTebis_Click(FormGamme& fenetre)
{
    try {
        ui::FileRequest r{Ressource::MyLoadResString(1101), Ressource::MyLoadResString(1102),
                          settings().Chemin_Export_Tebis, QString()};
        const QString chemin = ui::current().openFileName(r);
        if (chemin.isEmpty())
            return;
        ModuleGeneral::FichierEnCours() = chemin;
        qint16 toolset = 0;
        const qint16 code = Lire_Job(chemin, toolset);
        if (code < 0) {
            ui::msgBox(Ressource::MyLoadResString(Texte_Refus(code)));
            return;
        }
        // The job is a new gamme: a save asks for its file rather than
        // overwrite the gamme file opened before.
        GestGammes::etat().FichierGammeCourant.clear();
        // The window starts from an empty header, as when a gamme is opened.
        fenetre.Init_Fenetre_Gamme();
        fenetre.Blanchir_Entete();
        fenetre.AffichageImportGamme();
        const Magasin& m = MagasinCourant();
        Chargement_outil::Affiche_Correspondance_Tset(m.Nom, m.NbPoche, m.Poches);
    } catch (const std::exception&) {
        ModuleGeneral::Message_Statut(QStringLiteral("Erreur subroutine FormGamme : mnuImportTebis"));
    }
}

void Connecter(FormGamme& fenetre)
{
    QAction* a = fenetre.actions.value(QStringLiteral("mnuImportTebis"));
    if (!a)
        return;
    a->setEnabled(true);
    QObject::connect(a, &QAction::triggered, &fenetre, [&fenetre] { mnuImportTebis_Click(fenetre); });
}

} // namespace ImportTebis
