// The profile editor's file commands and closing hand-over, headless.

#include "profile_editor/sessionediteur_fichiers.h"

#include <QFileInfo>
#include <algorithm>

#include "core/editeurprofil.h"
#include "core/modulegeneral.h"
#include "core/question_non.h"
#include "core/ressource.h"
#include "core/settings.h"
#include "core/userinterface.h"
#include "core/vb.h"
#include "libfiles/ecriture_tebis_txf.h"
#include "profile_editor/ecriture_iges.h"
#include "profile_editor/lecture_svg.h"
#include "profile_editor/moddrafting_selection.h"
#include "profile_editor/modimportdxf.h"
#include "profile_editor/modulecommunediteur.h"

using namespace modDrafting;
using Ressource::MyLoadResString;

namespace CommandesEditeur {

namespace {

// An empty path is refused, and so is a folder, since isFile() holds only for files and for links
// to files.
bool fichierExiste(const QString& path) { return !path.isEmpty() && QFileInfo(path).isFile(); }

// The callback is optional, so every command also runs without a picture to refresh. The layer
// filter goes with the call, so the picture is drawn with the filter as it stands at that moment.
void redessiner(SessionEditeur& s)
{
    if (s.rappels.Redessiner)
        s.rappels.Redessiner(s.LayerFilter);
}

void snap(SessionEditeur& s)
{
    if (s.rappels.GetSnap)
        s.rappels.GetSnap();
}

// The two arrays are emptied together because the export passes them as a pair. ContourReady is
// not touched here: a caller that also withdraws the contour from the closing hand-over sets it
// itself.
void viderContours()
{
    EditorState& st = editor();
    st.Contour.clear();
    st.EdgeContour.clear();
}

// Drawings() becomes one empty drawing named "0".
void dessinZero()
{
    // clear() comes before resize(1) so that entry 0 is built anew; resizing alone would keep the
    // shapes of the old first drawing. The loads call this a second time when their reader leaves
    // the list empty, because later code reads drawing 0 without checking that it exists.
    Drawings_t& d = Drawings();
    d.clear();
    d.resize(1);
    d[0].Name = QStringLiteral("0");
}

// The drawing being edited, as every part of the editor knows it.
void fichierDessin(const QString& path)
{
    // Both copies must change together: cmdImport_Click proposes the second one in its dialog and
    // CmdExport_Click takes its folder and name from it, while Fichier_Export_TXF also compares
    // the destination with the first.
    editor().FichierDXF = path;
    EditeurProfil::valeurs().FichierDXF = path;
}

// The common course of the SVG and point-list loads up to the reader.
void preparerListe(SessionEditeur& s, const QString& path)
{
    // Leaves no drawing and no layer behind, so the caller must fill DraftLayers() and run its
    // reader next. The filter is emptied too, as it belongs to the layers of the drawing being
    // replaced. The two text boxes are written from the stored values, so what is shown and what
    // is used agree.
    EditorState& st = editor();
    st.MinRadius = 4;
    st.DTol = 0.25;
    s.TxtR_Mini = vb::CStr(st.MinRadius);
    s.txtDTol = vb::CStr(st.DTol);
    fichierDessin(path);
    Drawings().clear();
    DraftLayers().clear();
    s.LayerFilter.clear();
    s.Dessin_Remplace();
}

// Only the name and the number are set; the other members keep the defaults of DraftLayer.
DraftLayer calque(const QString& nom, int16_t numero)
{
    DraftLayer l;
    l.Name = nom;
    l.Number = numero;
    return l;
}

// Texts of the export's destination questions.
constexpr int TexteDessinEnCours = 21400;

bool memeFichier(const QString& a, const QString& b)
{
    // An unknown drawing path is empty and must match nothing, otherwise it would be resolved
    // against the current folder.
    if (a.isEmpty() || b.isEmpty())
        return false;
    const QFileInfo fa(a), fb(b);
    // Canonical paths see through links and "..", but Qt returns an empty string for a file that
    // does not exist. Two different missing files would then compare equal, hence the comparison
    // of absolute paths as soon as one of them is missing.
    if (fa.exists() && fb.exists())
        return fa.canonicalFilePath() == fb.canonicalFilePath();
    return fa.absoluteFilePath() == fb.absoluteFilePath();
}

// The box a reader gives back, its highest Y shown in the offset box.
void hauteurLue(SessionEditeur& s, const DraftLine& box) { s.txtMY = vb::CStr(box.P2.Y); }

} // namespace

Rappels& rappels()
{
    // One instance for the whole process, built at the first call and returned by reference, so
    // the window sets TailleVue directly on it.
    static Rappels r;
    return r;
}

void Remplir_Arbre_Calques(SessionEditeur& s)
{
    if (!s.rappels.ArbreCalques)
        return;
    // The key carries the layer's index, not its rank in the tree: layers "A", "" and "B" give
    // Layer0 and Layer2. A key therefore still leads to the right entry of DraftLayers() when
    // unnamed layers are skipped.
    QList<QPair<QString, QString>> nodes;
    nodes.append({QStringLiteral("LAYER"), MyLoadResString(10068)});
    const auto& layers = DraftLayers();
    for (int i = 0; i < static_cast<int>(layers.size()); ++i)
        if (!layers[i].Name.isEmpty())
            nodes.append({QStringLiteral("Layer") + QString::number(i), layers[i].Name});
    s.rappels.ArbreCalques(nodes);
}

// ---- Loads ------------------------------------------------------------------------

void Charger_GEO(SessionEditeur& s, const QString& path)
{
    if (!fichierExiste(path))
        return;
    // The old drawing is dropped before the read, so a file that yields nothing ends as an empty
    // drawing "0" and not as the previous one. The path is not recorded here, unlike in
    // cmdLoad_Click, which calls fichierDessin first.
    dessinZero();
    s.Dessin_Remplace();
    viderContours();
    DraftLine box;
    ReadGeo(box, Drawings(), path);
    if (Drawings().empty())
        dessinZero();
    redessiner(s);
    Remplir_Arbre_Calques(s);
    s.ZoomCentre();
}

void Charger_SVG(SessionEditeur& s, const QString& path)
{
    if (!fichierExiste(path))
        return;
    preparerListe(s, path);
    // Must follow preparerListe, which empties the layer list.
    DraftLayers() = {calque(QStringLiteral("NOCUT"), 1), calque(QStringLiteral("CUT"), 2)};
    viderContours();
    DraftLine box;
    QMap<QString, int> nonLus;
    LECTURE_SVG::Lecture_SVG_Dessin(path, Drawings(), box, &nonLus);
    if (Drawings().empty())
        dessinZero();
    s.SetCaption(MyLoadResString(10914) + path);
    s.ZoomCentre();
    // The drawing in the middle of the picture at the scale the zoom chose.
    const DraftLine e = NormalizeBox(GetDrawingExtents(Drawings(), 0));
    // Read after ZoomCentre, because the size of this window carries the scale that the zoom has
    // just chosen. TailleVue, when installed, replaces it with the picture's real size.
    const DraftLine v = NormalizeBox(s.ViewWindow);
    QSizeF taille(double(v.P2.X) - v.P1.X, double(v.P2.Y) - v.P1.Y);
    if (rappels().TailleVue)
        taille = rappels().TailleVue();
    // A picture without a size gives no usable window, so the view then stays as ZoomCentre left
    // it.
    if (taille.width() > 0 && taille.height() > 0) {
        const double cx = (double(e.P1.X) + e.P2.X) / 2, cy = (double(e.P1.Y) + e.P2.Y) / 2;
        // The size is kept and only the position moves. With extents X 10 to 50 and Y 0 to 20 and
        // a picture of 200 by 100 units, the centre is (30, 10) and the window runs from (-70,
        // -40) to (130, 60).
        s.ViewWindow = LineFromCoords(float(cx - taille.width() / 2), float(cy - taille.height() / 2),
                                      float(cx + taille.width() / 2), float(cy + taille.height() / 2));
        redessiner(s);
    }
    Remplir_Arbre_Calques(s);
    hauteurLue(s, box);
    s.Signaler(Rapport_Non_Lus(nonLus));
    // viderContours has emptied the contour, so nothing of the former drawing may count as ready.
    editor().ContourReady = 0;
}

void Charger_HLD(SessionEditeur& s, const QString& path)
{
    if (!fichierExiste(path))
        return;
    preparerListe(s, path);
    DraftLayers() = {calque(QStringLiteral("1"), 1)};
    viderContours();
    DraftLine box;
    QMap<QString, int> nonLus;
    // The reader adds to the list emptied by preparerListe and counts in nonLus what it did not
    // read; the report goes out last, once the drawing is in place.
    ModuleHLD::Lecture_HLD_Dessin(path, Drawings(), box, &nonLus);
    if (Drawings().empty())
        dessinZero();
    s.SetCaption(MyLoadResString(10911) + path);
    s.ZoomCentre();
    Remplir_Arbre_Calques(s);
    hauteurLue(s, box);
    s.Signaler(Rapport_Non_Lus(nonLus));
    editor().ContourReady = 0;
}

// ---- File buttons -------------------------------------------------------------------

void cmdImport_Click(SessionEditeur& s)
{
    const EditeurProfil::Valeurs& v = EditeurProfil::valeurs();
    ui::FileRequest r;
    r.title = MyLoadResString(5200);
    r.filter = MyLoadResString(5201);
    // Editing an element's contour, the dialog proposes the drawing it came from.
    if (v.ProfilImport && (v.IdComposantEdite != 0 || v.IdOutilEdite != 0 || v.IdOutilContourEdite != 0))
        r.fileName = v.FichierDXF;
    const QString path = ui::current().openFileName(r);
    if (path.isEmpty())
        return;
    // Set only after a cancelled dialog has returned, so cancelling keeps the current file.
    ModuleGeneral::FichierEnCours() = path;
    if (!fichierExiste(path))
        return;
    // Every reader accepts CR LF, LF and lone CR: the user's file is read as it is.
    const int point = path.lastIndexOf(QLatin1Char('.'));
    // "Part.SVG" gives "svg". A name without a dot gives an empty extension, and a dot that stands
    // only in a folder name gives something like "b/part"; both go to the DXF reader, as does
    // every extension other than hld and svg.
    const QString ext = point < 0 ? QString() : path.mid(point + 1).toLower();
    viderContours();
    if (ext == QLatin1String("hld")) {
        Charger_HLD(s, path);
    } else if (ext == QLatin1String("svg")) {
        Charger_SVG(s, path);
    } else {
        // The counters start again at zero before the DXF read, so the counts of an earlier
        // drawing are not carried over.
        s.CutCount = 0;
        s.NoCutCount = 0;
        s.Charger_dxf(path);
    }
    // Common to the three branches and placed after them, so that GetSnap runs on the drawing just
    // loaded.
    snap(s);
}

void cmdLoad_Click(SessionEditeur& s)
{
    ui::FileRequest r;
    r.title = MyLoadResString(1119);
    r.filter = MyLoadResString(1120);
    const QString path = ui::current().openFileName(r);
    ModuleGeneral::FichierEnCours() = path;
    if (!fichierExiste(path))
        return;
    // Reached only for a file that exists, so a cancelled dialog or a wrong name leaves the edited
    // drawing and its path alone.
    fichierDessin(path);
    viderContours();
    dessinZero();
    s.Dessin_Remplace();
    DraftLine box;
    ReadGeo(box, Drawings(), path);
    if (Drawings().empty())
        dessinZero();
    redessiner(s);
    Remplir_Arbre_Calques(s);
}

void cmdSave_Click(SessionEditeur& s)
{
    (void)s;
    ui::FileRequest r;
    r.title = MyLoadResString(1121);
    r.filter = MyLoadResString(1166);
    QString path = ui::current().saveFileName(r);
    if (path.isEmpty())
        return;
    // A name typed without extension gets the one of the chosen format.
    if (QFileInfo(path).suffix().isEmpty())
        path += r.filterIndex == 2 ? QStringLiteral(".igs") : QStringLiteral(".geo");
    // The extents below are asked of drawing 0, so the list must hold at least one drawing, even
    // an empty one.
    if (Drawings().empty())
        dessinZero();
    // The filter left in the dialog selects the writer; the extension typed by the user plays no
    // part in that choice.
    if (r.filterIndex == 2)
        SaveIgesGeo::SaveIgesDrawing(Drawings(), path, true);
    else
        WriteGeo(GetDrawingExtents(Drawings(), 0), Drawings(), path);
}

void cmdClear_Click(SessionEditeur& s)
{
    dessinZero();
    s.Dessin_Remplace();
    s.LayerFilter.clear();
    redessiner(s);
    editor().ContourReady = 0;
}

void cmdHelp_Click()
{
    // The texts are numbered without gaps, one line each; another step needs the next number and a
    // higher bound in the loop.
    QString texte;
    for (int n = 10901; n <= 10906; ++n)
        texte += MyLoadResString(n) + QLatin1Char('\n');
    ui::msgBox(texte, ui::Buttons::Ok, ui::Icon::Information, MyLoadResString(10900));
}

// ---- Export and hand-over -------------------------------------------------------------

void Preparer_Ecriture_TXF(const SessionEditeur& s)
{
    // The path and the height are copied now, whereas the two functions read editor() when the
    // writer calls them. This routine must therefore run again before each write, as
    // CmdExport_Click and Form_QueryUnload do, or a changed height box would be missed. The
    // functions capture nothing, so they do not depend on the session's lifetime.
    ECRITURE_TEBIS_TXF::EditeurProfil& e = ECRITURE_TEBIS_TXF::editeurProfil();
    e.FichierDXF = EditeurProfil::valeurs().FichierDXF;
    e.Hauteur = s.txtMY;
    e.Analyse_Coupe = [] {
        const EditorState& st = editor();
        ECRITURE_TEBIS_TXF::AnalyseCoupe a;
        a.RayonMax = st.CutMaxX;
        a.HauteurMax = st.CutMaxY;
        a.RayonArcMax = st.CutMaxRadius;
        return a;
    };
    e.Mesures_Fraise = [](const VBArray<ContourPoint>& contour, const VBArray<ContourPoint>& arete) {
        // A cutting length drawn as a line across the tool is kept by the
        // detection; it holds for the contour it built.
        const ModuleCommunEditeur::Dimensions_Fraise d =
            ModuleCommunEditeur::Dimensions_Contour_Fraise(contour, arete, editor().HauteurCoupe);
        ECRITURE_TEBIS_TXF::MesuresFraise m;
        m.Diametre = d.Diametre;
        m.RayonCoin = d.RayonCoin;
        m.LongueurCoupe = d.LongueurCoupe;
        m.DiametreQueue = d.DiametreQueue;
        m.Longueur = d.Longueur;
        // These arrays count from 1 to count() inclusive. Only position and kind pass into the
        // writer's points.
        for (int i = 1; i <= d.Corps.count(); ++i)
            m.Corps.append(ContourPoint{d.Corps[i].X, d.Corps[i].Y, d.Corps[i].Kind});
        for (int i = 1; i <= d.Coupe.count(); ++i)
            m.Arete.append(ContourPoint{d.Coupe[i].X, d.Coupe[i].Y, d.Coupe[i].Kind});
        return m;
    };
}

QString Fichier_Export_TXF(const ui::FileRequest& r, const QString& dessin)
{
    // The loop goes round after the refusal of the edited drawing and after Cancel on the
    // overwrite question; every other course returns.
    for (;;) {
        const QString path = ui::current().saveFileName(r);
        if (path.isEmpty())
            return {};
        // The drawing the profile comes from is never replaced by it.
        if (memeFichier(path, dessin) || memeFichier(path, editor().FichierDXF)) {
            ui::msgBox(MyLoadResString(TexteDessinEnCours), ui::Buttons::Ok, ui::Icon::Exclamation,
                       MyLoadResString(1132));
            continue;
        }
        if (!QFileInfo::exists(path))
            return path;
        // As every other save: Yes replaces the file, Cancel chooses again,
        // No ends the command.
        const ui::Answer a = ui::questionNonParDefaut(MyLoadResString(1133), ui::Buttons::YesNoCancel, ui::Icon::Exclamation,
                                        MyLoadResString(1132));
        if (a == ui::Answer::Yes)
            return path;
        // Whatever is neither Yes nor Cancel gives the empty path, which CmdExport_Click takes as
        // the end of the command.
        if (a != ui::Answer::Cancel)
            return {};
    }
}

void CmdExport_Click(SessionEditeur& s)
{
    EditorState& st = editor();
    // A single point makes no segment, so there is nothing to write.
    if (st.ContourCount() < 2) {
        ui::msgBox(MyLoadResString(10907));
        return;
    }
    const QString fichier = EditeurProfil::valeurs().FichierDXF;
    QString nom;
    ui::FileRequest r;
    // A runtime error while the proposal is prepared is told to the user and ends the command
    // before any dialog opens.
    try {
        // The export folder of the options, else the drawing's own folder.
        const QString dossier = settings().Chemin_Export_Tebis;
        if (!dossier.isEmpty())
            r.directory = dossier;
        else if (!fichier.isEmpty())
            r.directory = QFileInfo(fichier).absolutePath();
        // Used twice: as the proposed file name and as the name given to the writer. It comes from
        // the drawing, so renaming the file in the dialog does not change the name passed on.
        nom = modImportDXF::GetPathPart(fichier, 2);
        r.fileName = nom + QStringLiteral(".txf");
        r.title = MyLoadResString(10908);
        r.filter = MyLoadResString(10909);
    } catch (const vb::RuntimeError&) {
        ui::msgBox(MyLoadResString(1606));
        return;
    }
    const QString path = Fichier_Export_TXF(r, fichier);
    if (path.isEmpty())
        return;
    // Taken again just before writing, so that the height box counts as it reads now.
    Preparer_Ecriture_TXF(s);
    ECRITURE_TEBIS_TXF::Ecriture_Contour_TXF(st.ContourCount(), st.Contour, st.EdgeContourCount(), st.EdgeContour,
                                            path, nom, s.OptionType);
    // Saved, the contour is not offered for saving again on closing; but a
    // drawing opened for the library still hands its contour over then.
    if (!EditeurProfil::valeurs().ProfilImport)
        st.ContourReady = 0;
}

void Form_Load(SessionEditeur& s)
{
    EditorState& st = editor();
    st.EditorOpen = true;
    EditeurProfil::valeurs().EditeurProfilCharge = true;
    st.RemoveCuttingPart = false;
    dessinZero();
    viderContours();
    st.MinRadius = 4;
    // The starting tolerance is 0.1; an SVG or point-list load replaces it with 0.25 in
    // preparerListe.
    st.DTol = 0.1;
    s.TxtR_Mini = vb::CStr(st.MinRadius);
    s.txtDTol = vb::CStr(st.DTol);
    ModuleCommunEditeur::Initialisation();
}

void Form_QueryUnload(SessionEditeur& s)
{
    // Needed although CmdExport_Click prepares the writer as well, because the closing can hand
    // the contour over without going through the export.
    Preparer_Ecriture_TXF(s);
    ModuleCommunEditeur::Fermeture_Editeur(s.OptionType, [&s] { CmdExport_Click(s); }, s.RaisonEchec);
}

void Installer_Services(SessionEditeur& s, std::function<void()> afficher, std::function<void()> fermer,
                        std::function<void()> cacher)
{
    // The functions installed below hold the session by reference: it must outlive them, or other
    // services must be installed before it goes.
    EditeurProfil::Services& e = EditeurProfil::services();
    e.Afficher = std::move(afficher);
    e.Fermer = std::move(fermer);
    e.Cacher = std::move(cacher);
    e.Charger_dxf = [&s](const QString& p) { s.Charger_dxf(p); };
    e.Charger_GEO = [&s](const QString& p) { Charger_GEO(s, p); };
    e.Charger_SVG = [&s](const QString& p) { Charger_SVG(s, p); };
    e.Charger_HLD = [&s](const QString& p) { Charger_HLD(s, p); };
    // The callback is looked up at each call, so one set on the session after this installation is
    // still used.
    e.GetSnap = [&s] {
        if (s.rappels.GetSnap)
            s.rappels.GetSnap();
    };
    e.CmdFull_Click = [&s] { s.CmdFull_Click(); };
    // A name not in this list is ignored without a message. The component kind is held within 0 to
    // 4: "7" gives 4, "-1" gives 0, and text that is no number gives 0.
    e.Definir = [&s](const QString& nom, const QString& valeur) {
        if (nom == QLatin1String("txtRot"))
            s.txtRot = valeur;
        else if (nom == QLatin1String("txtMY"))
            s.txtMY = valeur;
        else if (nom == QLatin1String("TextRCorner"))
            s.TextRCorner = valeur;
        else if (nom == QLatin1String("OptionType"))
            s.OptionType = std::clamp(int(vb::Val(valeur)), 0, 4);
    };
    e.Preparer_Ecriture_TXF = [&s] { Preparer_Ecriture_TXF(s); };
    e.Genre = [&s] { return s.OptionType; };
}

} // namespace CommandesEditeur
