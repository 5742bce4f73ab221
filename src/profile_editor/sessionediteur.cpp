// The profile editor's file and profile commands, headless.

#include "profile_editor/sessionediteur.h"

#include <QFileInfo>

#include "core/editeurprofil.h"
#include "core/ressource.h"
#include "core/settings.h"
#include "core/userinterface.h"
#include "core/vb.h"
#include "profile_editor/moddrafting_selection.h"
#include "profile_editor/moduleselection.h"

using namespace modDrafting;

namespace {

constexpr int32_t Grey = 8355711;

Drawing& Drawing0()
{
    Drawings_t& d = Drawings();
    if (d.empty()) {
        d.resize(1);
        d[0].Name = QStringLiteral("0");
    }
    return d[0];
}

QString LayerOf(const Drawing& g, const ElementRef& r)
{
    auto name = [&r](const auto& a) {
        return r.Index >= 0 && r.Index < static_cast<int>(a.size()) ? a[r.Index].Props.Name : QString();
    };
    const QString& k = r.Kind;
    if (k == QLatin1String("Point"))
        return name(g.Points);
    if (k == QLatin1String("Line"))
        return name(g.Lines);
    if (k == QLatin1String("Arc"))
        return name(g.Arcs);
    if (k == QLatin1String("Ellipse"))
        return name(g.Ellipses);
    if (k == QLatin1String("Spline"))
        return name(g.Splines);
    if (k == QLatin1String("PolyLine"))
        return name(g.PolyLines);
    if (k == QLatin1String("Text"))
        return name(g.Texts);
    if (k == QLatin1String("Face"))
        return name(g.Faces);
    if (k == QLatin1String("Insert"))
        return name(g.Inserts);
    return QString();
}

void ResetOrder(Drawing& g)
{
    g.Order.assign(1, ElementRef{});
}

} // namespace

void SessionEditeur::redraw(const QString& filter)
{
    if (rappels.Redessiner)
        rappels.Redessiner(filter);
}

void SessionEditeur::letEventsRun()
{
    if (rappels.LaisserEvenements)
        rappels.LaisserEvenements();
    else
        ui::current().letEventsRun();
}

void SessionEditeur::snap()
{
    if (rappels.GetSnap)
        rappels.GetSnap();
}

void SessionEditeur::endCommand()
{
    CurrentCommand.clear();
}

void SessionEditeur::clearSelection()
{
    editor().SelectedCount = 0;
    SelectedRefs.clear();
}

void SessionEditeur::SetCaption(const QString& caption)
{
    Caption = caption;
    if (rappels.Legende)
        rappels.Legende(caption);
}

bool SessionEditeur::DeuxPasses() const
{
    return CutCount + NoCutCount > 0 && settings().Action_Utilisation_CutNoCut;
}

// ---- Loading ----------------------------------------------------------------

void SessionEditeur::Charger_dxf(const QString& path)
{
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return;
    // The reader accepts CR LF, LF and lone CR line ends, so the user's file
    // is read as it is, never rewritten.
    EditorState& st = editor();
    st.MinRadius = 4;
    st.DTol = 0.1;
    st.FichierDXF = path;
    EditeurProfil::valeurs().FichierDXF = path;
    st.Contour.clear();
    st.EdgeContour.clear();
    Drawings().clear();
    DraftLayers().clear();
    LayerFilter.clear();
    ReadDXF([this](const QString& c) { SetCaption(c); }, Drawings(), DraftLayers(), path);
    Drawing0();
    TxtR_Mini = vb::CStr(st.MinRadius);
    txtDTol = vb::CStr(st.DTol); // the reader lowers it below the smallest radius

    QString caption = Ressource::Lire_Texte(10910) + path;
    TextLayer = QStringLiteral("1");
    TextLayer2 = QStringLiteral("SK1");
    const bool cutNoCut = settings().Action_Utilisation_CutNoCut;
    const Drawings_t& d = Drawings();
    for (const Drawing& g : d) {
        const int cut = CountOnLayer(g, QStringLiteral("CUT"));
        const int noCut = CountOnLayer(g, QStringLiteral("NOCUT"));
        if (cut == 0 && noCut == 0)
            continue;
        caption += QStringLiteral(" (") + QString::number(cut) + QLatin1Char('/') + QString::number(noCut) +
                   QLatin1Char(')');
        if (cutNoCut) {
            if (noCut > 0) {
                TextLayer = QStringLiteral("NOCUT");
                OptionType = 0;
            }
            if (cut > 0) {
                TextLayer2 = QStringLiteral("CUT");
                OptionType = 4;
            }
        }
    }
    // The sweeps work on drawing 0, so its counts decide their two-pass mode
    // (a block without CUT/NOCUT elements read after it does not undo it).
    CutCount = CountOnLayer(d[0], QStringLiteral("CUT"));
    NoCutCount = CountOnLayer(d[0], QStringLiteral("NOCUT"));
    SetCaption(caption);

    ZoomCentre();
    if (rappels.ArbreCalques) {
        QList<QPair<QString, QString>> nodes;
        nodes.append({QStringLiteral("LAYER"), Ressource::Lire_Texte(10068)});
        const auto& layers = DraftLayers();
        for (int i = 0; i < static_cast<int>(layers.size()); ++i)
            if (!layers[i].Name.isEmpty())
                nodes.append({QStringLiteral("Layer") + QString::number(i), layers[i].Name});
        rappels.ArbreCalques(nodes);
    }
    CmdAuto_Click();
    letEventsRun();
    st.ContourReady = 0;
}

// ---- Zoom and transformations ---------------------------------------------------

void SessionEditeur::ZoomCentre()
{
    Drawing0();
    ViewWindow = NormalizeBox(GetDrawingExtents(Drawings(), 0));
    redraw(LayerFilter);
}

void SessionEditeur::CmdAuto_Click()
{
    endCommand();
    Combo1.clear();
    txtMY = ModuleSelection::RechercheValeur(Drawings(), QStringLiteral("2"), TextLayer, Combo1);
    Combo1Text = vb::CStr(vb::Val(txtMY));
}

void SessionEditeur::CmdRotation_Click()
{
    endCommand();
    Drawing0();
    // Turning goes through polar form; a turn by 0 keeps the values as read.
    if (const double angle = vb::Val(txtRot); angle != 0)
        RotateDrawing(angle, CurrentDrawing);
    LayerFilter.clear();
    ZoomCentre();
    snap();
}

void SessionEditeur::CmdDeplacement_Click()
{
    endCommand();
    Drawing0();
    MoveDrawing(0, 0, static_cast<float>(vb::Val(txtMY)));
    LayerFilter.clear();
    ZoomCentre();
    snap();
}

void SessionEditeur::CmdMirror_Click()
{
    endCommand();
    Drawing& g = Drawing0();
    SelectedRefs = ListElements(g);
    MirrorElements(g, SelectedRefs);
    clearSelection();
    redraw(LayerFilter);
    snap();
}

void SessionEditeur::CmdINCH_Click()
{
    endCommand();
    Drawing& g = Drawing0();
    SelectedRefs = ListElements(g);
    ScaleElements(g, SelectedRefs, 25.4f, 25.4f, DraftPoint{});
    EditorState& st = editor();
    if (st.DTol < 0.01) {
        st.DTol *= 25.4;
        txtDTol = vb::CStr(st.DTol);
    }
    clearSelection();
    redraw(LayerFilter);
    snap();
}

void SessionEditeur::CommandExplode_Click()
{
    Drawing& g = Drawing0();
    for (int i = static_cast<int>(g.PolyLines.size()) - 1; i >= 0; --i)
        ExplodePolyLine(g, i);
    redraw(LayerFilter);
    snap();
}

// ---- Selection and deletion -----------------------------------------------------

void SessionEditeur::CmdHorizontale_Click()
{
    endCommand();
    Drawing0();
    SelectHorizontal(Drawings(), 0, SelectedRefs);
    redraw(LayerFilter);
    snap();
}

void SessionEditeur::CmdSelecttype_Click()
{
    endCommand();
    Drawing0();
    SelectOtherTypes(Drawings(), 0, SelectedRefs);
    redraw(LayerFilter);
    snap();
}

void SessionEditeur::CmdSmall_Click()
{
    endCommand();
    Drawing0();
    SelectSmall(Drawings(), 0, SelectedRefs);
    redraw(LayerFilter);
    snap();
}

void SessionEditeur::CmdLayer_Click()
{
    endCommand();
    Drawing0();
    SelectLayer(LayerFilter, Drawings(), 0, SelectedRefs);
    LayerFilter.clear();
    redraw(LayerFilter);
    snap();
}

void SessionEditeur::CmdMultiLayer_Click()
{
    endCommand();
    const Drawing& g = Drawing0();
    if (CountOnLayer(g, QStringLiteral("NOCUT")) == 0)
        SelectOtherLayers(Drawings(), 0, SelectedRefs, TextLayer, TextLayer2);
    else {
        const int from = editor().SelectedCount;
        SelectOtherLayers(Drawings(), 0, SelectedRefs, QStringLiteral("NOCUT"), QString());
        // Working layer by layer, the first pass orders the cutting part: its
        // layer stays.
        if (DeuxPasses()) {
            RefList kept(SelectedRefs.begin(), SelectedRefs.begin() + from);
            for (size_t i = static_cast<size_t>(from); i < SelectedRefs.size(); ++i)
                if (LayerOf(g, SelectedRefs[i]) != TextLayer2)
                    kept.push_back(SelectedRefs[i]);
            SelectedRefs = kept;
            editor().SelectedCount = static_cast<int>(kept.size());
        }
    }
    redraw(LayerFilter);
    snap();
}

void SessionEditeur::selectWindowAndShow()
{
    Drawing0();
    SelectWindow(SelectBox, Drawings(), 0, SelectedRefs);
    LayerFilter.clear();
    redraw(LayerFilter);
    if (rappels.DessinerRectangle)
        rappels.DessinerRectangle(SelectBox, Red);
    snap();
}

void SessionEditeur::CmdSelectBox_Click()
{
    endCommand();
    const DraftLine v = NormalizeBox(ViewWindow);
    SelectBox = LineFromCoords(v.P1.X - 100, v.P1.Y - 100, 0.1f, v.P2.Y + 100);
    selectWindowAndShow();
}

void SessionEditeur::CmdSelectBox2_Click()
{
    endCommand();
    const DraftLine v = NormalizeBox(ViewWindow);
    SelectBox = LineFromCoords(v.P1.X - 100, v.P1.Y - 100, v.P2.X + 100, static_cast<float>(vb::Val(TextRCorner)));
    selectWindowAndShow();
}

void SessionEditeur::CmdEfface_Click()
{
    endCommand();
    Drawing& g = Drawing0();
    DeleteElements(SelectedRefs, g);
    clearSelection();
    ResetOrder(g);
    redraw(LayerFilter);
    snap();
    CurrentCommand = QStringLiteral("Box Select");
    ClicksNeeded = 1;
}

void SessionEditeur::CommandCoupe_Click()
{
    CmdEfface_Click();
}

void SessionEditeur::CommandTrim_Click()
{
    endCommand();
    ModuleSelection::Limiter_Deux_Lignes(SelectedRefs, Drawing0());
    clearSelection();
    redraw(LayerFilter);
    snap();
}

// ---- Sweeps -----------------------------------------------------------------------

bool SessionEditeur::cleanPass(const QString& layer, int32_t colour)
{
    const DraftLine v = NormalizeBox(ViewWindow);
    const double tol = editor().DTol;
    const long long n = ModuleSelection::Nombre_Bandes(v.P1.Y, v.P2.Y, tol);
    if (n < 0)
        return false;
    for (long long i = 0; i < n; ++i) {
        const DraftLine band = ModuleSelection::Bande(v, tol, i);
        if (CheckProgress && rappels.DessinerBande)
            rappels.DessinerBande(band, colour);
        ModuleSelection::Profil_Final_Bande(band, Drawings(), CurrentDrawing, layer);
        letEventsRun();
        if (ui::abortRequested())
            return false;
    }
    return true;
}

bool SessionEditeur::CmdClean_Click()
{
    endCommand();
    Drawing0();
    LayerFilter.clear();
    ui::clearAbort();
    bool done;
    if (DeuxPasses())
        done = cleanPass(TextLayer2, Red) && cleanPass(TextLayer, Grey);
    else
        done = cleanPass(QString(), Red);
    ResetOrder(Drawing0());
    redraw(LayerFilter);
    snap();
    return done;
}

bool SessionEditeur::orderPass(const QString& layer)
{
    EditorState& st = editor();
    st.OrderList.clear();
    st.SelectedCount = 0;
    int count = 0;
    const DraftLine v = NormalizeBox(ViewWindow);
    const double tol = st.DTol;
    const long long n = ModuleSelection::Nombre_Bandes(v.P1.Y, v.P2.Y, tol);
    if (n < 0)
        return false;
    for (long long i = 0; i < n; ++i) {
        const DraftLine band = ModuleSelection::Bande(v, tol, i);
        if (CheckProgress && rappels.DessinerBande)
            rappels.DessinerBande(band, Blue);
        ModuleSelection::Selection_Bande(band, Drawings(), 0, count, layer);
        letEventsRun();
        if (ui::abortRequested()) {
            // A stopped pass builds nothing; what it took may be taken again.
            Drawing& g = Drawing0();
            for (const ElementRef& r : st.OrderList) {
                if (r.Kind == QLatin1String("Line") && r.Index >= 0 && r.Index < int(g.Lines.size()))
                    g.Lines[r.Index].Props.Number = 0;
                else if (r.Kind == QLatin1String("Arc") && r.Index >= 0 && r.Index < int(g.Arcs.size()))
                    g.Arcs[r.Index].Props.Number = 0;
            }
            st.OrderList.clear();
            return false;
        }
    }
    return true;
}

bool SessionEditeur::CmdOrder_Click()
{
    ClickCount = 0;
    endCommand();
    Drawing0();
    ui::clearAbort();
    EditorState& st = editor();
    auto build = [&](bool straight, int32_t colour) {
        ModuleSelection::Construire_Contour(st.OrderList, Drawings(), 0, straight, colour, 2);
        if (!st.OrderList.empty())
            redraw(QString());
    };
    bool done = true;
    if (DeuxPasses()) {
        done = orderPass(TextLayer2);
        if (done) {
            LayerFilter.clear();
            redraw(QString());
            if (settings().Action_Analyse_Cut) {
                ModuleSelection::Analyse_Partie_Coupante(st.OrderList, Drawings(), 0);
                build(true, Yellow);
            } else {
                build(true, Green);
            }
            if (st.ContourCount() > 0) {
                st.EdgeContour = st.Contour;
                st.Contour.clear();
            }
            redraw(LayerFilter);
            letEventsRun();
            done = orderPass(TextLayer);
        }
        if (done) {
            LayerFilter.clear();
            redraw(QString());
            build(false, Green);
        }
    } else {
        done = orderPass(QString());
        if (done) {
            LayerFilter.clear();
            redraw(QString());
            build(false, Green);
        }
    }
    ResetOrder(Drawing0());
    if (!st.OrderList.empty())
        SetCaption(Ressource::Lire_Texte(10205) + QString::number(st.OrderList.size()) +
                   Ressource::Lire_Texte(10206));
    redraw(LayerFilter);
    snap();
    return done;
}

void SessionEditeur::mnuSimplification_Click()
{
    Drawing0();
    ModuleSelection::Simplifier_Contour(Drawings(), CurrentDrawing);
    ZoomCentre();
    CmdHorizontale_Click();
    CmdEfface_Click();
    CmdOrder_Click();
}

void SessionEditeur::CmdOrderSimple_Click()
{
    endCommand();
    Drawing& g = Drawing0();
    SelectOtherLayers(Drawings(), 0, SelectedRefs, TextLayer, TextLayer2);
    DeleteElements(SelectedRefs, g);
    clearSelection();
    ResetOrder(g);
    mnuSimplification_Click();
}

// ---- "Détection Profil" -------------------------------------------------------------

void SessionEditeur::CmdFull_Click()
{
    const Settings& s = settings();
    CmdRotation_Click();
    CmdDeplacement_Click();
    if (s.Action_Explode)
        CommandExplode_Click();
    CmdMultiLayer_Click();
    CmdEfface_Click();
    CmdSelecttype_Click();
    CmdEfface_Click();
    if (s.Action_Mirror)
        CmdMirror_Click();
    CmdSelectBox_Click();
    CmdEfface_Click();
    CmdHorizontale_Click();
    CmdEfface_Click();
    CmdSmall_Click();
    CmdEfface_Click();
    if (vb::Val(TextRCorner) > 0 && editor().RemoveCuttingPart) {
        CmdSelectBox2_Click();
        CmdEfface_Click();
    }
    ZoomCentre();
    if (!CmdClean_Click())
        return; // stopped by Esc, or the tolerance was refused
    CmdOrder_Click();
    ZoomCentre();
}
