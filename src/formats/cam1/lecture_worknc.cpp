#include "formats/cam1/lecture_worknc.h"

#include "core/avancement.h"
#include "core/editeurprofil.h"
#include "core/modulegeneral.h"
#include "core/nombres_lecture.h"
#include "core/ressource.h"
#include "core/settings.h"
#include "core/userinterface.h"
#include "formats/cam1/lecture_worknc_import.h"
#include "formats/cam1/lecture_worknc_wkz.h"
#include "libfiles/ecriture_tebis_txf.h"
#include "model/library.h"
#include "profile_editor/moddrafting.h"
#include "profile_editor/modimportdxf.h"
#include "profile_editor/modulecommunediteur.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>

namespace LECTURE_WORKNC {

namespace {

// The kind the editor's "Type Composant" held when the folder import began
// (-1: none known); each drawing starts from it, so that the kind one
// drawing's CUT and NOCUT layers chose is not passed on to the next.
int genreDuLot = -1;
int profondeurLot = 0;

// A listed drawing loaded into the profile editor and, with the automatic
// import, its detected profile read into the library as what the editor
// takes it for, as when the drawing is opened alone: a holder, or a mill
// for a mill kind (its CUT layer, or the kind the user chose).
void dessinDansEditeur(const QString& chemin, int n)
{
    const EditeurProfil::Services& e = EditeurProfil::services();
    EditeurProfil::Valeurs& v = EditeurProfil::valeurs();
    if (!v.EditeurProfilCharge && e.Afficher)
        e.Afficher();
    if (!e.Charger_dxf)
        return;
    if (genreDuLot >= 0 && e.Definir)
        e.Definir(QStringLiteral("OptionType"), QString::number(genreDuLot));
    e.Charger_dxf(chemin);
    if (!settings().Action_Importation_Automatique || !e.CmdFull_Click)
        return;
    e.CmdFull_Click();
    modDrafting::EditorState& st = modDrafting::editor();
    if (st.ContourReady != 0) {
        v.FichierTempoTXF = EditeurProfil::Chemin_Tempo_TXF();
        if (QFile::exists(v.FichierTempoTXF))
            QFile::remove(v.FichierTempoTXF);
        v.IndexEntreeEnCours = n;
        ToolListe& lib = Librairie();
        lib.Sel_Tool = 0;
        lib.Sel_Assm = 0;
        v.ProfilImport = true;
        if (e.Preparer_Ecriture_TXF)
            e.Preparer_Ecriture_TXF();
        const int genre = e.Genre ? std::clamp(e.Genre(), 0, 4) : 0;
        const int ecrit = ECRITURE_TEBIS_TXF::Ecriture_Contour_TXF(st.ContourCount(), st.Contour,
                                                                  st.EdgeContourCount(), st.EdgeContour,
                                                                  v.FichierTempoTXF,
                                                                  modImportDXF::GetPathPart(chemin, 2), genre);
        if (ecrit == 0) {
            ModuleCommunEditeur::Relecture_Comme(genre);
        } else {
            // Nothing to read back: the node keeps its image, so the drawing
            // is not shown as converted.
            v.ProfilImport = false;
            ModuleGeneral::Message_Statut(QStringLiteral("Ecriture_Contour_TXF : ") + QString::number(ecrit) +
                                          QStringLiteral(" - ") + v.FichierTempoTXF);
        }
        // The element is read: no element stays marked as being edited, so
        // that closing the editor later never writes a contour into
        // whatever element stands first in the library.
        v.IdComposantEdite = 0;
        v.IdOutilEdite = 0;
        v.IndexEntreeEnCours = 0;
    }
    st.ContourReady = 0;
}

void noeud(const char* prefixe, int n, const QString& chemin, const char* image)
{
    const ModuleCommunEditeur::Services& s = ModuleCommunEditeur::services();
    if (s.AjouterNoeudDetail)
        s.AjouterNoeudDetail(QString::fromLatin1(prefixe) + QString::number(n), chemin, QString::fromLatin1(image));
}

// The holder files already read during the folder import under way.
// The holder files the tools name and the holder folder lacks.
constexpr int TexteHoldersManquants = 22360;

struct Dossier {
    int niveau = 0;
    QSet<QString> lus;
    // The progress over all the passes: files read, files to read (0: not
    // shown).
    int fait = 0;
    int total = 0;
    // The values its files left out (count, first messages); kept after the
    // import ends for its closing box, emptied when the next one begins.
    int refuses = 0;
    QStringList refus;
    // The values with a fraction its files rounded into a whole-number field
    // (count, first messages), kept the same way.
    int arrondis = 0;
    QStringList arrondisPremiers;
    // Outlines a tool of the folder read as its holder, read again in the
    // outline pass as components of their own (kept for the closing box).
    int contoursRelus = 0;
    // The holder files its tools name that the holder folder of the options
    // does not hold (count, first names, each once), kept the same way.
    int portesManquants = 0;
    QStringList portesManquantsPremiers;
};
Dossier& dossierEnCours()
{
    static Dossier d;
    return d;
}

QString cleFichier(const QString& chemin)
{
    const QFileInfo fi(chemin);
    const QString c = fi.canonicalFilePath();
    return c.isEmpty() ? QDir::cleanPath(fi.absoluteFilePath()) : c;
}

// Whether a holder library of the folder import was read already, as the
// holder of one of its tools: itself, or the outline of the same name beside
// it (the same holder, which the tool read when holder libraries are not).
bool bibliothequeDejaLue(const QString& chemin)
{
    const Dossier& d = dossierEnCours();
    if (d.niveau == 0 || d.lus.isEmpty())
        return false;
    if (d.lus.contains(cleFichier(chemin)))
        return true;
    const QFileInfo fi(chemin);
    if (fi.suffix().compare(QLatin1String("hlx"), Qt::CaseInsensitive) != 0)
        return false;
    // From the folder's listing, read once for the whole import.
    const QString contour = Fichier_Existant(fi.dir().filePath(fi.completeBaseName() + QStringLiteral(".hld")));
    return !contour.isEmpty() && d.lus.contains(cleFichier(contour));
}

// Whether an outline of the folder import was read already as the holder of
// one of its tools: itself, or the holder library of the same name beside it.
bool contourDejaLu(const QString& chemin)
{
    const Dossier& d = dossierEnCours();
    if (d.niveau == 0 || d.lus.isEmpty())
        return false;
    if (d.lus.contains(cleFichier(chemin)))
        return true;
    const QFileInfo fi(chemin);
    const QString bibliotheque = Fichier_Existant(fi.dir().filePath(fi.completeBaseName() + QStringLiteral(".hlx")));
    return !bibliotheque.isEmpty() && d.lus.contains(cleFichier(bibliotheque));
}

} // namespace

namespace {

// File name patterns ("*.wkz"), matched as a folder listing matches them:
// letter case ignored.
class Motifs {
public:
    explicit Motifs(const QStringList& motifs)
    {
        for (const QString& m : motifs)
            expressions_ << QRegularExpression(QRegularExpression::wildcardToRegularExpression(m),
                                               QRegularExpression::CaseInsensitiveOption);
    }
    bool correspond(const QString& nom) const
    {
        return std::any_of(expressions_.cbegin(), expressions_.cend(),
                           [&nom](const QRegularExpression& e) { return e.match(nom).hasMatch(); });
    }

private:
    QList<QRegularExpression> expressions_;
};

// A folder's entries sorted out: its sub-folders (not hidden, not through a
// link) and its files of the patterns (not hidden, no device or socket).
void trier(const QFileInfoList& entrees, const Motifs& motifs, QStringList& sousDossiers, QFileInfoList& fichiers)
{
    for (const QFileInfo& fi : entrees) {
        if (fi.isHidden())
            continue;
        if (fi.isDir()) {
            if (!fi.isSymLink())
                sousDossiers << fi.fileName();
        } else if (fi.isFile() && motifs.correspond(fi.fileName())) {
            fichiers << fi;
        }
    }
}

int compter(const QString& dossier, const Motifs& motifs)
{
    QStringList sousDossiers;
    QFileInfoList fichiers;
    trier(Entrees_Dossier(dossier), motifs, sousDossiers, fichiers);
    int n = int(fichiers.size());
    const QString base = dossier.endsWith(QLatin1Char('/')) ? dossier : dossier + QLatin1Char('/');
    for (const QString& s : sousDossiers)
        n += compter(base + s, motifs);
    return n;
}

} // namespace

ImportDossier::ImportDossier()
{
    Memoriser_Listings(true);
    Memoriser_Noms_Assemblages(true);
    if (dossierEnCours().niveau++ == 0) {
        dossierEnCours().lus.clear();
        dossierEnCours().refuses = 0;
        dossierEnCours().refus.clear();
        dossierEnCours().arrondis = 0;
        dossierEnCours().arrondisPremiers.clear();
        dossierEnCours().contoursRelus = 0;
        dossierEnCours().portesManquants = 0;
        dossierEnCours().portesManquantsPremiers.clear();
    }
}

ImportDossier::ImportDossier(const QString& dossier, const QStringList& motifs) : ImportDossier()
{
    Dossier& d = dossierEnCours();
    if (d.niveau != 1 || dossier.isEmpty())
        return;
    // The passes' files, as they will be met: sub-folders reached through a
    // link are not entered. The listings made here serve the passes.
    d.fait = 0;
    d.total = compter(dossier, Motifs(motifs));
}

ImportDossier::~ImportDossier()
{
    Memoriser_Listings(false);
    Memoriser_Noms_Assemblages(false);
    Dossier& d = dossierEnCours();
    if (--d.niveau == 0) {
        // The count shown ends with the import (its box tells the result).
        if (d.total > 0 && d.fait > 0)
            ui::current().setStatus(2, QString());
        d.lus.clear();
        d.fait = 0;
        d.total = 0;
    }
}

void Noter_Holder_Lu(const QString& chemin)
{
    if (dossierEnCours().niveau > 0 && !chemin.isEmpty())
        dossierEnCours().lus.insert(cleFichier(chemin));
}

void Conclure_Nombres(ModuleGeneral::NombresLecture& nombres)
{
    Dossier& d = dossierEnCours();
    if (d.niveau == 0) {
        nombres.conclure();
        return;
    }
    nombres.conclure(false);
    d.refuses += nombres.nombre();
    for (const QString& m : nombres.refus())
        if (d.refus.size() < ModuleGeneral::LignesIgnorees::PremieresMax)
            d.refus << m;
    d.arrondis += nombres.arrondis();
    for (const QString& m : nombres.premiersArrondis())
        if (d.arrondisPremiers.size() < ModuleGeneral::LignesIgnorees::PremieresMax)
            d.arrondisPremiers << m;
}

QString Refus_Import_Dossier()
{
    const Dossier& d = dossierEnCours();
    QString texte;
    if (d.refuses > 0)
        texte = Ressource::MyLoadResString(21670).arg(QString::number(d.refuses)) + QStringLiteral("\r\n") +
                d.refus.join(QStringLiteral("\r\n"));
    // The fields hold a value: the roundings are told apart from the values
    // left out, each as its file's read named it.
    if (d.arrondis > 0) {
        if (!texte.isEmpty())
            texte += QStringLiteral("\r\n\r\n");
        QStringList lignes = d.arrondisPremiers;
        if (d.arrondis > lignes.size())
            lignes << QStringLiteral("...");
        texte += Ressource::MyLoadResString(21880).arg(QString::number(d.arrondis)) + QStringLiteral("\r\n") +
                 lignes.join(QStringLiteral("\r\n"));
    }
    return texte;
}

int Contours_Relus_Import_Dossier() { return dossierEnCours().contoursRelus; }

void Noter_Holder_Manquant(const QString& nom)
{
    Dossier& d = dossierEnCours();
    if (d.niveau == 0 || nom.trimmed().isEmpty())
        return;
    ++d.portesManquants;
    if (d.portesManquantsPremiers.size() < ModuleGeneral::LignesIgnorees::PremieresMax &&
        !d.portesManquantsPremiers.contains(nom))
        d.portesManquantsPremiers << nom;
}

QString Holders_Manquants_Import_Dossier()
{
    const Dossier& d = dossierEnCours();
    if (d.portesManquants == 0)
        return {};
    QStringList lignes = d.portesManquantsPremiers;
    if (d.portesManquants > lignes.size())
        lignes << QStringLiteral("...");
    return Ressource::MyLoadResString(TexteHoldersManquants)
               .arg(d.portesManquants)
               .arg(QDir::toNativeSeparators(settings().Chemin_HolderWnc)) +
           QStringLiteral("\r\n    ") + lignes.join(QStringLiteral("\r\n    "));
}

Lecteurs& lecteurs()
{
    static Lecteurs l;
    return l;
}

void lecteursParDefaut() { lecteurs() = Lecteurs(); }

double Lecture_Repertoire(QString& dossier, const QString& motif, int& fichiers, int& dossiers, bool recursif)
{
    // The kind the user left in the editor, taken once for the whole import.
    struct Lot {
        Lot()
        {
            if (profondeurLot++ == 0) {
                const EditeurProfil::Services& e = EditeurProfil::services();
                // A window not open yet opens on its first kind, "Mandrin".
                if (!e.Genre)
                    genreDuLot = -1;
                else
                    genreDuLot = EditeurProfil::valeurs().EditeurProfilCharge ? e.Genre() : 0;
            }
        }
        ~Lot()
        {
            if (--profondeurLot == 0)
                genreDuLot = -1;
        }
        Lot(const Lot&) = delete;
        Lot& operator=(const Lot&) = delete;
    } lot;
    if (dossier.isEmpty())
        return 0;
    if (!dossier.endsWith(QLatin1Char('/')))
        dossier += QLatin1Char('/');
    const QDir d(dossier);
    if (!d.exists())
        return 0;

    // Sub-folders, remembered before any file is treated, and the files of
    // the pattern, from one listing of the folder.
    QStringList sousDossiers;
    QFileInfoList trouves;
    trier(Entrees_Dossier(dossier), Motifs({motif}), sousDossiers, trouves);
    dossiers += int(sousDossiers.size());

    const QString m = motif.toUpper();
    const Lecteurs& L = lecteurs();
    const Settings& reglages = settings();
    double total = 0;
    int n = 0;
    for (const QFileInfo& fi : trouves) {
        const QString chemin = dossier + fi.fileName();
        total += double(fi.size());
        ++fichiers;
        if (Dossier& enCours = dossierEnCours(); enCours.total > 0) {
            ++enCours.fait;
            ModuleGeneral::Avancement(enCours.fait, qMax(enCours.total, enCours.fait), 21580);
        }
        if (m == QLatin1String("*.DXF")) {
            ++n;
            noeud("DXF_COMP@", n, chemin, "DImportDxf");
            dessinDansEditeur(chemin, n);
        } else if (m == QLatin1String("*.SQL")) {
            ++n;
            noeud("TDM_COMP@", n, chemin, "ImportSQL");
        } else if (m == QLatin1String("*.RGH")) {
            if (L.Lecture_RGH)
                L.Lecture_RGH(chemin, QStringLiteral("MM"));
        } else if (m == QLatin1String("*.HLD")) {
            if (L.Lecture_HLD) {
                if (contourDejaLu(chemin))
                    ++dossierEnCours().contoursRelus;
                L.Lecture_HLD(chemin, -1, 0.0f);
            }
        } else if (m == QLatin1String("*.WKZ")) {
            if (L.Lecture_WKZ)
                L.Lecture_WKZ(chemin, reglages.LectureHLX, reglages.Niveau_Relecture_Wkz, QStringLiteral("MM"));
        } else if (m == QLatin1String("*.TLX") || m == QLatin1String("*.HLX")) {
            if (L.Lecture_HLX && !bibliothequeDejaLue(chemin))
                L.Lecture_HLX(chemin, false);
        }
    }

    if (recursif) {
        for (const QString& s : sousDossiers) {
            QString sous = dossier + s + QLatin1Char('/');
            total += Lecture_Repertoire(sous, motif, fichiers, dossiers, true);
        }
    }
    return total;
}

} // namespace LECTURE_WORKNC
