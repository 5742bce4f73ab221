// The profile editor's file and profile commands, headless.

#include "profile_editor/sessionediteur.h"

#include <QFileInfo>
#include <QMap>
#include <QPair>
#include <QSet>
#include <algorithm>
#include <cmath>
#include <utility>

#include "core/editeurprofil.h"
#include "core/fonction_geometrie.h"
#include "core/modulegeneral.h"
#include "core/question_non.h"
#include "core/ressource.h"
#include "core/settings.h"
#include "core/userinterface.h"
#include "core/vb.h"
#include "profile_editor/detection_dessin.h"
#include "profile_editor/moddrafting_selection.h"
#include "profile_editor/modulecommunediteur.h"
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

// The X up to which "Sélection X-" takes elements: the axis and a little
// beyond it.
constexpr float SelectionAxe = 0.1f;

bool ArcEntier(const DraftArc& a)
{
    return ArcSweep(a) >= 359.9f;
}

// Lowest and highest X an arc reaches.
void EtendueX(const DraftArc& a, float& minX, float& maxX)
{
    const float xs = ArcPoint(a, a.StartAngle).X, xe = ArcPoint(a, a.EndAngle).X;
    minX = std::min(xs, xe);
    maxX = std::max(xs, xe);
    if (AngleInSpan(0, a.StartAngle, a.EndAngle))
        maxX = a.Center.X + std::fabs(a.Radius);
    if (AngleInSpan(180, a.StartAngle, a.EndAngle))
        minX = a.Center.X - std::fabs(a.Radius);
}

// A line or an arc (not a full circle) that reaches right of the axis
// beyond the selection's reach: it belongs to the right half.
bool ADroiteDeLAxe(const Drawing& g, const ElementRef& r)
{
    if (r.Kind == QLatin1String("Line") && r.Index >= 0 && r.Index < static_cast<int>(g.Lines.size())) {
        const DraftLine& l = g.Lines[static_cast<size_t>(r.Index)];
        return std::max(l.P1.X, l.P2.X) > SelectionAxe;
    }
    if (r.Kind == QLatin1String("Arc") && r.Index >= 0 && r.Index < static_cast<int>(g.Arcs.size())) {
        const DraftArc& a = g.Arcs[static_cast<size_t>(r.Index)];
        if (ArcEntier(a))
            return false;
        float minX, maxX;
        EtendueX(a, minX, maxX);
        return maxX > SelectionAxe;
    }
    return false;
}

// A line lying along the axis: the axis line of the drawing, never part of
// a half-profile (the contour reaches the axis by its own connections).
bool SurLAxe(const Drawing& g, const ElementRef& r)
{
    if (r.Kind != QLatin1String("Line") || r.Index < 0 || r.Index >= static_cast<int>(g.Lines.size()))
        return false;
    const DraftLine& l = g.Lines[static_cast<size_t>(r.Index)];
    // Running along it: the facets of a ball's bottom (a curve exported as
    // short lines) lie across the axis, not along it.
    return std::fabs(l.P1.X) <= SelectionAxe && std::fabs(l.P2.X) <= SelectionAxe &&
           std::fabs(l.P1.Y - l.P2.Y) > std::fabs(l.P1.X - l.P2.X);
}

// The drawing has lines or arcs left of the axis and none right of it: the
// half-profile was drawn on the other side.
bool ProfilAGauche(const Drawing& g)
{
    bool gauche = false;
    for (const ElementRef& r : ListElements(g)) {
        if (r.Kind != QLatin1String("Line") && r.Kind != QLatin1String("Arc"))
            continue;
        if (SurLAxe(g, r))
            continue;
        if (ADroiteDeLAxe(g, r))
            return false;
        gauche = true;
    }
    return gauche;
}

// Texts of the reports.
// The text table drops trailing blanks: the blank after each of these
// openings is put in by the code.
constexpr int TexteNonLus = 20000;
constexpr int TexteNonPris = 20001;
constexpr int TexteAucunSurCalques = 20002;
constexpr int TexteCalquesGardes = 20003;
constexpr int TexteEtapeSautee = 20004;
constexpr int TexteProfilRetourne = 21401;
constexpr int TexteNonDXF = 21410;
constexpr int TexteUnitePouce = 21411;
constexpr int TexteUniteNonConvertie = 21412;
constexpr int TexteUniteMillimetre = 21413;
constexpr int TexteAucunCalqueDemande = 21414;
constexpr int TexteCalquesDuDessin = 21415;
constexpr int TexteDetectionArretee = 21416;
constexpr int TexteOutilRetourne = 21417;
constexpr int TexteDetectionInterrompue = 21421;
constexpr int TexteRienAOrdonner = 21422;
constexpr int TexteUniteEnMots = 21830;
constexpr int TexteUniteInvraisemblable = 21831;
constexpr int TexteUniteLueEnMm = 21832;
constexpr int TexteDxfBinaire = 21833;
constexpr int TexteBlocsEclates = 21834;
constexpr int TexteBlocsManquants = 21835;
constexpr int TexteCourbesSuivies = 21836;
constexpr int TexteCourbeNonSuivie = 21837;
constexpr int TexteCadre = 21838;
constexpr int TexteDoublons = 21839;
constexpr int TexteDeplace = 21840;
constexpr int TexteLecturesEnDesaccord = 21841;
constexpr int TexteTourne = 21842;
constexpr int TexteCourbeArret = 21843;
constexpr int TexteProgression = 21980;
constexpr int TextePolyligneHorsPlan = 21981;
constexpr int TextePolylignesLues = 21982;
constexpr int TexteBlocsTropProfonds = 21983;
constexpr int TexteCalquesCaches = 21984;
constexpr int TexteLointains = 21985;
constexpr int TexteChaines = 21986;
constexpr int TexteVuesSeparees = 21987;
constexpr int TexteBouleCercle = 21988;
constexpr int TexteDiametreNul = 21989;
constexpr int TexteEtage = 21990;
constexpr int TexteUniteOutil = 21992;
constexpr int TexteUneFraise = 21993;
constexpr int TexteUnPorteOutil = 21994;
constexpr int TexteLongueurTracee = 21995;
constexpr int TexteTronque = 22450;
constexpr int TexteEspacePapier = 22451;
constexpr int TexteTeteLarge = 22452;
constexpr int TextePilote = 22453;
constexpr int TexteProfilGarde = 22454;
constexpr int TexteEchelleCotes = 22455;
constexpr int TexteEchelleLue = 22456;
constexpr int TextePieceFraise = 22457;
constexpr int TextePiecePorteOutil = 22458;
constexpr int TextePiecesFraise = 22700;
constexpr int TextePiecesPorteOutil = 22701;
constexpr int TexteFormeGardee = 22702;
constexpr int TexteCourbesGeantes = 22703;
constexpr int TexteCourbesLaissees = 22704;
constexpr int TexteEcartes = 22705;
constexpr int TexteUnCalqueFraise = 22708;
constexpr int TexteUnCalquePorteOutil = 22709;
constexpr int TexteVueInterrompue = 22711;
constexpr int TexteLongueurCotee = 22712;
constexpr int TexteAsymetrique = 22713;
constexpr int TexteTronqueQuestion = 22714;
constexpr int TexteTronqueRien = 22715;
constexpr int TexteOblique = 22716;
constexpr int TexteObliqueTourne = 22717;
constexpr int TexteDentsGardees = 23302;
constexpr int TexteVueDessus = 23303;
constexpr int TexteVueDessusRien = 23304;
constexpr int TexteFraiseSurMandrin = 23305;
constexpr int TexteMandrinEtFraise = 23306;
constexpr int TextePincePrise = 22719;
constexpr int TexteOutilEtPorteEnUn = 22720;
constexpr int TextePorteEtOutilEnUn = 22721;
constexpr int TexteCotesEclatees = 23150;
constexpr int TexteVueRompue = 23151;
constexpr int TextePapierLu = 23152;
constexpr int TexteHachuresLues = 23300;
constexpr int TexteHachuresOuvertes = 23301;

// A tool of that kind (3, 4: a mill; else a holder) may measure that:
// the sizes of the mills and holders a machine takes.
bool Vraisemblable(int typeComposant, double diametre, double longueur)
{
    const bool fraise = typeComposant == 3 || typeComposant == 4;
    const double dMax = fraise ? 80 : 300, lMax = fraise ? 400 : 800;
    if (diametre < 0.1 || longueur < 0.5 || diametre > dMax || longueur > lMax)
        return false;
    const double rapport = longueur / diametre;
    return rapport <= (fraise ? 60 : 40) && rapport >= (fraise ? 0.5 : 0.1);
}

// A shell mill and the arbor it sits on drawn as one outline: a short wide
// head (at least 40 across, its straight flank at least a third and at most
// the whole of its diameter high), then at once an arbor 0.55 to 0.78 as
// wide over at least the head's height (a flange may follow, as wide as
// the mill: a taper arbor's). The head's height and diameter and the
// arbor's diameter.
bool FraiseSurMandrin(const ModuleCommunEditeur::Dimensions_Fraise& d, const VBArray<ContourPoint>& c,
                      double& hauteur, double& tete, double& mandrin)
{
    const double D = d.Diametre, h = d.LongueurCoupe, L = d.Longueur;
    if (d.Garde != ModuleCommunEditeur::Forme_Gardee::Aucune || D < 40 || h < D / 3 || h > D || L - h < h)
        return false;
    // How far the outline reaches from a tenth of the diameter above the
    // head to as far short of twice the head's height (an arc by its ends).
    const double y0 = d.Pointe + h + 0.1 * D, y1 = d.Pointe + std::min(2 * h, L) - 0.1 * D;
    double r = -1;
    for (int i = 2; i <= c.count(); ++i) {
        const ContourPoint& a = c[i - 1];
        const ContourPoint& b = c[i];
        if (a.Kind == QLatin1String("M") || b.Kind == QLatin1String("M"))
            continue;
        const double lo = std::min(a.Y, b.Y), hi = std::max(a.Y, b.Y);
        if (hi < y0 || lo > y1)
            continue;
        for (const double y : {std::max(lo, y0), std::min(hi, y1)}) {
            const double x = hi - lo > 1e-9 ? a.X + (y - a.Y) / (double(b.Y) - a.Y) * (double(b.X) - a.X)
                                            : std::max(a.X, b.X);
            r = std::max(r, std::fabs(x));
        }
    }
    if (r < 0 || 2 * r < 0.55 * D || 2 * r > 0.78 * D)
        return false;
    hauteur = h;
    tete = D;
    mandrin = 2 * r;
    return true;
}

// A size as a question shows it: whole millimetres from 100 on.
QString Nombre(double v)
{
    return ModuleCommunEditeur::Texte_Decimal(std::fabs(v) >= 100 ? std::round(v) : std::round(v * 1000) / 1000);
}

// The distinct (kind, index) entries of a list.
RefList Distincts(const RefList& list)
{
    RefList out;
    QSet<QPair<QString, int>> vus;
    for (const ElementRef& r : list) {
        if (r.Index < 0 || r.Kind == QLatin1String("BLANK"))
            continue;
        const QPair<QString, int> cle{r.Kind, r.Index};
        if (!vus.contains(cle)) {
            vus.insert(cle);
            out.push_back(r);
        }
    }
    return out;
}

// The list holds every line and every arc of the drawing (and there is one).
bool ToutesLignesEtArcs(const Drawing& g, const RefList& list)
{
    const size_t total = g.Lines.size() + g.Arcs.size();
    if (total == 0)
        return false;
    size_t n = 0;
    for (const ElementRef& r : Distincts(list))
        if (r.Kind == QLatin1String("Line") || r.Kind == QLatin1String("Arc"))
            ++n;
    return n >= total;
}

// Adds the listed elements by kind.
void Compter(const RefList& list, QMap<QString, int>& parGenre)
{
    for (const ElementRef& r : Distincts(list))
        ++parGenre[r.Kind];
}

// The elements of a drawing by kind; the connections of an ordering are no
// element of the drawing.
QMap<QString, int> CompterDessin(const Drawing& g)
{
    QMap<QString, int> n;
    for (const ElementRef& r : ListElements(g)) {
        if (r.Kind == QLatin1String("Line") && g.Lines[static_cast<size_t>(r.Index)].Props.Liaison)
            continue;
        ++n[r.Kind];
    }
    n.remove(QString());
    return n;
}

} // namespace

QString Compte_Par_Genre(const QMap<QString, int>& parGenre)
{
    QStringList parts;
    for (auto it = parGenre.cbegin(); it != parGenre.cend(); ++it)
        if (it.value() > 0)
            parts << QString::number(it.value()) + QLatin1Char(' ') + it.key();
    return parts.join(QStringLiteral(", "));
}

QString Rapport_Non_Lus(const QMap<QString, int>& nonLus)
{
    const QString liste = Compte_Par_Genre(nonLus);
    return liste.isEmpty() ? QString() : Ressource::Lire_Texte(TexteNonLus) + QLatin1Char(' ') + liste;
}

void Mettre_A_L_Echelle(Drawing& g, float f)
{
    auto point = [f](DraftPoint& p) {
        p.X *= f;
        p.Y *= f;
    };
    for (DraftPoint& p : g.Points)
        point(p);
    for (DraftLine& l : g.Lines) {
        point(l.P1);
        point(l.P2);
    }
    for (DraftArc& a : g.Arcs) {
        point(a.Center);
        a.Radius *= f;
    }
    for (DraftEllipse& e : g.Ellipses) {
        point(e.Focus1);
        point(e.Focus2);
        point(e.OnCurve);
    }
    for (DraftSpline& s : g.Splines)
        for (DraftPoint& p : s.Points)
            point(p);
    for (DraftPolyLine& p : g.PolyLines)
        for (DraftPoint& v : p.Vertices)
            point(v);
    for (DraftText& t : g.Texts) {
        point(t.Position);
        t.Height *= f;
    }
    // An insert's block is scaled itself: only where it lands moves.
    for (DraftInsert& i : g.Inserts)
        point(i.Position);
    for (DraftFace& x : g.Faces)
        for (DraftPoint& p : x.Corners)
            point(p);
}

void Couper_A_L_Axe(Drawing& g)
{
    const float t = SelectionAxe;
    const size_t nLines = g.Lines.size();
    for (size_t i = 0; i < nLines; ++i) {
        DraftLine& l = g.Lines[i];
        if (std::min(l.P1.X, l.P2.X) >= -t || std::max(l.P1.X, l.P2.X) <= t)
            continue;
        const double k = -double(l.P1.X) / (double(l.P2.X) - l.P1.X);
        DraftPoint m = l.P1;
        m.X = 0;
        m.Y = static_cast<float>(l.P1.Y + k * (double(l.P2.Y) - l.P1.Y));
        DraftLine second = l;
        second.P1 = m;
        l.P2 = m;
        l.P2.Props = second.P2.Props;
        g.Lines.push_back(second);
    }
    const size_t nArcs = g.Arcs.size();
    for (size_t i = 0; i < nArcs; ++i) {
        const DraftArc a = g.Arcs[i];
        if (ArcEntier(a) || a.Radius <= 0)
            continue;
        float minX, maxX;
        EtendueX(a, minX, maxX);
        if (minX >= -t || maxX <= t)
            continue;
        // Where the circle meets X = 0, as offsets from the start angle.
        const double c = -double(a.Center.X) / a.Radius;
        if (c <= -1 || c >= 1)
            continue;
        const double t1 = std::acos(c) * 180 / Fonction::Pi;
        const double sweep = ArcSweep(a);
        std::vector<double> cuts;
        for (const double angle : {t1, 360 - t1}) {
            double o = std::fmod(angle - a.StartAngle, 360.0);
            if (o < 0)
                o += 360;
            if (o > 1e-4 && o < sweep - 1e-4)
                cuts.push_back(o);
        }
        std::sort(cuts.begin(), cuts.end());
        cuts.push_back(sweep);
        double from = 0;
        for (size_t k = 0; k < cuts.size(); ++k) {
            DraftArc piece = a;
            piece.StartAngle = NormalizeAngle(static_cast<float>(a.StartAngle + from));
            piece.EndAngle = NormalizeAngle(static_cast<float>(a.StartAngle + cuts[k]));
            if (k == 0)
                g.Arcs[i] = piece;
            else
                g.Arcs.push_back(piece);
            from = cuts[k];
        }
    }
}

namespace {

} // namespace

class SessionEditeur::AffichageDiffere {
public:
    explicit AffichageDiffere(SessionEditeur& s) : s_(s) { ++s_.differe_; }
    ~AffichageDiffere()
    {
        if (--s_.differe_ > 0)
            return;
        if (std::exchange(s_.redessinEnAttente_, false))
            s_.redraw(s_.filtreEnAttente_);
        if (std::exchange(s_.snapEnAttente_, false))
            s_.snap();
    }
    AffichageDiffere(const AffichageDiffere&) = delete;
    AffichageDiffere& operator=(const AffichageDiffere&) = delete;

private:
    SessionEditeur& s_;
};

void SessionEditeur::redraw(const QString& filter)
{
    if (differe_ > 0) {
        redessinEnAttente_ = true;
        filtreEnAttente_ = filter;
        return;
    }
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
    if (differe_ > 0) {
        snapEnAttente_ = true;
        return;
    }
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

void SessionEditeur::Dessin_Remplace()
{
    clearSelection();
    EnPosition = false;
    NoteUnite.clear();
    NotesChargement.clear();
    NonLus.clear();
    NoteHachures.clear();
    FacteurTextes = 1;
    RaisonEchec.clear();
    Retourne = false;
    Questions.clear();
    RaisonChargement.clear();
    InsertsEclates = 0;
    BlocsManquants.clear();
    BlocsTropProfonds.clear();
    FacteurUnite = 1;
    NomUnite.clear();
    HauteursCoupe.clear();
    editor().HauteurCoupe = -1;
    if (rappels.NouveauDessin)
        rappels.NouveauDessin();
    // What was said of the old drawing no longer holds.
    Rapport_Lecture.clear();
    if (rappels.Rapport)
        rappels.Rapport(QString());
}

void SessionEditeur::Signaler(const QString& rapport)
{
    Rapport_Lecture = rapport;
    if (!rapport.isEmpty())
        ModuleGeneral::Message_Statut(rapport);
    if (rappels.Rapport)
        rappels.Rapport(rapport);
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
    Dessin_Remplace();
    QMap<QString, int> nonLus;
    DxfHeader entete;
    const bool lu =
        ReadDXF([this](const QString& c) { SetCaption(c); }, Drawings(), DraftLayers(), path, &nonLus, &entete);
    Drawing0();
    NoteUnite = Verifier_Unite(entete, Appliquer_Unite(entete));
    if (entete.Truncated)
        NotesChargement << Ressource::Lire_Texte(TexteTronque);
    if (entete.PaperSpace > 0)
        NotesChargement << Ressource::Lire_Texte(TexteEspacePapier).arg(entete.PaperSpace);
    if (entete.PapierLu)
        NotesChargement << Ressource::Lire_Texte(TextePapierLu);
    if (entete.HachuresLues > 0)
        NotesChargement << Ressource::Lire_Texte(TexteHachuresLues).arg(entete.HachuresLues);
    if (entete.HachuresOuvertes > 0) {
        NoteHachures = Ressource::Lire_Texte(TexteHachuresOuvertes).arg(entete.HachuresOuvertes);
        NotesChargement << NoteHachures;
    }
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
    NonLus = nonLus;
    Signaler(Avec_Note_Unite(Rapport_Non_Lus(nonLus)));
    letEventsRun();
    st.ContourReady = 0;
    // A file without the sections of a drawing is no DXF drawing: said,
    // rather than shown as an empty drawing.
    if (lu && !entete.Sections)
        ui::msgBox(Ressource::Lire_Texte(TexteNonDXF) + QLatin1Char('\n') + path, ui::Buttons::Ok,
                   ui::Icon::Exclamation);
    // A binary DXF is named as such, not shown as an empty drawing.
    if (entete.Binary) {
        RaisonChargement = Ressource::Lire_Texte(TexteDxfBinaire);
        Signaler(RaisonChargement);
        ui::msgBox(RaisonChargement + QLatin1Char('\n') + path, ui::Buttons::Ok, ui::Icon::Exclamation);
    }
}

bool SessionEditeur::Demander(const QString& question, bool nonParDefaut)
{
    Questions << question;
    if (nonParDefaut)
        return ui::questionNonParDefaut(question, ui::Buttons::YesNo, ui::Icon::Question) == ui::Answer::Yes;
    return ui::msgBox(question, ui::Buttons::YesNo, ui::Icon::Question) == ui::Answer::Yes;
}

void SessionEditeur::toleranceSousRayons()
{
    EditorState& st = editor();
    st.DTol = 0.1;
    for (const Drawing& g : Drawings())
        for (const DraftArc& a : g.Arcs)
            if (st.DTol > a.Radius)
                st.DTol = std::max(double(a.Radius) - 0.01, 0.001);
    txtDTol = vb::CStr(st.DTol);
}

QString SessionEditeur::Verifier_Unite(const DxfHeader& entete, const QString& note)
{
    const double facteur = DXFUnitFactor(entete);
    if (facteur == 0 || facteur == 1)
        return note;
    const DraftLine b = NormalizeBox(GetDrawingExtents(Drawings(), 0));
    // The box has a margin of 1/20 on the low side, then 1/20 of the
    // widened size on the high side.
    const double w = (double(b.P2.X) - b.P1.X) / 1.1025, h = (double(b.P2.Y) - b.P1.Y) / 1.1025;
    const double grand = std::max(w, h);
    if (grand <= 0 || (grand <= 2000 && grand >= 0.1))
        return note;
    const int unite = entete.InsUnits > 0 ? entete.InsUnits : 1;
    const QString question = Ressource::Lire_Texte(TexteUniteInvraisemblable)
                                 .arg(DetectionDessin::Nom_Unite(unite), Nombre(w), Nombre(h));
    if (!Demander(question)) {
        // The user keeps the header's unit: the detection does not ask again.
        FacteurUnite = 1;
        return note;
    }
    for (Drawing& g : Drawings())
        Mettre_A_L_Echelle(g, static_cast<float>(1 / facteur));
    toleranceSousRayons();
    FacteurTextes = 1;
    FacteurUnite = 1;
    return Ressource::Lire_Texte(TexteUniteLueEnMm).arg(DetectionDessin::Nom_Unite(unite));
}

QString SessionEditeur::Avec_Note_Unite(const QString& rapport) const
{
    QStringList notes = NotesChargement;
    if (!NoteUnite.isEmpty())
        notes.prepend(NoteUnite);
    if (!rapport.isEmpty())
        notes << rapport;
    return notes.join(QStringLiteral(" ; "));
}

QString SessionEditeur::Appliquer_Unite(const DxfHeader& entete)
{
    const double facteur = DXFUnitFactor(entete);
    if (facteur != 0 && facteur != 1) {
        // An inch (or centimetre, metre, ...) drawing enters in millimetres,
        // as every length of the library is; its blocks too, so that its
        // inserts place them alike.
        for (Drawing& g : Drawings())
            Mettre_A_L_Echelle(g, static_cast<float>(facteur));
        // The tolerance stays below the smallest arc radius, now in millimetres.
        toleranceSousRayons();
        FacteurTextes = facteur;
        FacteurUnite = facteur;
        NomUnite = DetectionDessin::Nom_Unite(entete.InsUnits > 0 ? entete.InsUnits : 1);
        if (facteur == 25.4)
            return Ressource::Lire_Texte(TexteUnitePouce);
        // The unit in words, as a user names it.
        return Ressource::Lire_Texte(TexteUniteEnMots)
            .arg(DetectionDessin::Nom_Unite(entete.InsUnits), ModuleCommunEditeur::Texte_Decimal(facteur));
    }
    if (facteur == 0)
        return Ressource::Lire_Texte(TexteUniteNonConvertie) + QStringLiteral(" $INSUNITS ") +
               QString::number(entete.InsUnits);
    if (entete.InsUnits == 4 || (entete.InsUnits <= 0 && entete.Measurement == 1))
        return Ressource::Lire_Texte(TexteUniteMillimetre);
    return QString();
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
    txtMY = ModuleSelection::RechercheValeur(Drawings(), QStringLiteral("2"), TextLayer, Combo1, FacteurTextes);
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
    Drawing0();
    // Blocks first: their elements may be polylines themselves.
    BlocsManquants.clear();
    BlocsTropProfonds.clear();
    InsertsEclates = DetectionDessin::Eclater_Inserts(Drawings(), 0, &BlocsManquants, &BlocsTropProfonds);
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
                if (!SameLayer(LayerOf(g, SelectedRefs[i]), TextLayer2))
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
    Drawing& g = Drawing0();
    // The left half of a whole drawing: what crosses the axis is cut there,
    // and what only touches it from the right (the ball of a ball mill, the
    // point of a drill) stays.
    Couper_A_L_Axe(g);
    const DraftLine v = NormalizeBox(ViewWindow);
    SelectBox = LineFromCoords(v.P1.X - 100, v.P1.Y - 100, SelectionAxe, v.P2.Y + 100);
    const int from = editor().SelectedCount;
    SelectWindow(SelectBox, Drawings(), 0, SelectedRefs);
    RefList kept(SelectedRefs.begin(), SelectedRefs.begin() + std::min<size_t>(from, SelectedRefs.size()));
    for (size_t i = static_cast<size_t>(from); i < SelectedRefs.size(); ++i)
        if (!ADroiteDeLAxe(g, SelectedRefs[i]))
            kept.push_back(SelectedRefs[i]);
    SelectedRefs = kept;
    editor().SelectedCount = static_cast<int>(kept.size());
    LayerFilter.clear();
    redraw(LayerFilter);
    if (rappels.DessinerRectangle)
        rappels.DessinerRectangle(SelectBox, Red);
    snap();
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
    // A cutting line the detection read holds for the contour it builds.
    editor().HauteurCoupe = -1;
    // The connections of an earlier ordering are made again below: ordering
    // twice gives the same contour.
    if (ModuleSelection::Retirer_Liaisons(Drawing0()) > 0)
        clearSelection();
    ui::clearAbort();
    EditorState& st = editor();
    Pris.clear();
    auto build = [&](bool straight, int32_t colour) {
        for (const ElementRef& r : st.OrderList)
            ++Pris[r.Kind];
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
    const AffichageDiffere affichage(*this);
    const Settings& s = settings();
    QMap<QString, int> nonPris;
    QStringList remarques;
    // The drawing's axis is still to be read (from its centre line, when
    // it has one).
    bool axeAVenir = true;
    // One select-and-delete step; a step that would leave no line and no arc
    // is skipped and said, the drawing kept as it is.
    auto etape = [&](const std::function<void()>& selectionner, int texte) {
        selectionner();
        const Drawing& g = Drawing0();
        if (!SelectedRefs.empty() && ToutesLignesEtArcs(g, SelectedRefs)) {
            if (texte == 10040)
                remarques << Ressource::Lire_Texte(TexteAucunSurCalques) + QLatin1Char(' ') + TextLayer + QStringLiteral(", ") +
                                 TextLayer2 + Ressource::Lire_Texte(TexteCalquesGardes);
            else
                remarques << Ressource::Lire_Texte(TexteEtapeSautee) + QLatin1Char(' ') + Ressource::Lire_Texte(texte);
            // Whatever a skipped step keeps, the axis line itself goes: it
            // would enter the contour as an outline running up the axis. It
            // runs the drawing's whole height; a shorter line on X = 0 (the
            // nose of a tool drawn lying, before it is turned onto its
            // axis) is part of the outline.
            double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
            DetectionDessin::Etendue(g, x0, y0, x1, y1);
            const double marge = 0.05 * (y1 - y0);
            auto toutLeLong = [&](const ElementRef& r) {
                const DraftLine& l = g.Lines[static_cast<size_t>(r.Index)];
                return std::min(l.P1.Y, l.P2.Y) <= y0 + marge && std::max(l.P1.Y, l.P2.Y) >= y1 - marge;
            };
            // A centre line (dash-dot) stays until the axis is read from
            // it: without it, a tool whose sides differ (a boring bar's
            // insert on one side) would be read about one of its sides.
            auto centre = [&](const ElementRef& r) {
                const DraftLine& l = g.Lines[static_cast<size_t>(r.Index)];
                return axeAVenir && (l.Props.Style == 3 || l.Props.Style == 4);
            };
            RefList axe;
            for (const ElementRef& r : SelectedRefs)
                if (SurLAxe(g, r) && toutLeLong(r) && !centre(r))
                    axe.push_back(r);
            if (axe.size() < SelectedRefs.size()) {
                SelectedRefs = axe;
                editor().SelectedCount = static_cast<int>(axe.size());
            } else {
                clearSelection();
            }
        }
        Compter(SelectedRefs, nonPris);
        CmdEfface_Click();
    };
    // A long detection (a curve of thousands of points, a large drawing)
    // says where it is on the status line, and Esc stops it between steps.
    constexpr int etapes = 6;
    int etapeCourante = 0;
    auto avancer = [&]() {
        ModuleGeneral::Message_Statut(Ressource::Lire_Texte(TexteProgression).arg(++etapeCourante).arg(etapes));
        letEventsRun();
        return !ui::abortRequested();
    };
    auto arreter = [&](const QString& raison) {
        RaisonEchec = raison;
        Signaler(Avec_Note_Unite(QString(raison).replace(QLatin1Char('\n'), QLatin1Char(' '))));
    };
    RaisonEchec.clear();
    Retourne = false;
    ui::clearAbort();
    if (!RaisonChargement.isEmpty()) {
        // Nothing was read to detect (a binary DXF): said again, not
        // detected as an empty drawing.
        RaisonEchec = RaisonChargement;
        Signaler(RaisonChargement);
        return;
    }
    const bool fraise = OptionType == 3 || OptionType == 4;
    const bool premiere = !EnPosition;
    int doublons = 0;
    // Dimensions that show another number than they measure, while the
    // drawing tells no scale of its own: a broken view's overall length.
    std::vector<std::pair<double, double>> desaccords;
    // A view broken to fit the sheet (zigzag break lines across it): its
    // length dimension says more than is drawn, which tells no scale; its
    // diameters are drawn as they are.
    const bool rompue =
        !EnPosition && !DetectionDessin::Lignes_De_Rupture(Drawing0(), std::max(editor().DTol, 0.01)).empty();
    if (!EnPosition) {
        if (!rompue)
            verifierEchelleCotes(remarques);
        if (FacteurTextes == 1 && (rompue || DetectionDessin::Echelle_Des_Cotes(Drawings(), 0) == 1))
            desaccords = DetectionDessin::Cotes_En_Desaccord(Drawings(), 0);
        CmdRotation_Click();
        CmdDeplacement_Click();
        EnPosition = true;
    }
    if (!avancer())
        return arreter(Ressource::Lire_Texte(TexteDetectionInterrompue));
    // A 3D polyline drawn in a front or side view is read in its own plane;
    // one lying in no such plane would enter flat (a tool of diameter 0):
    // the detection stops and names it.
    {
        QStringList refus;
        if (const int n = DetectionDessin::Polylignes_Dans_Leur_Plan(Drawing0(), refus); n > 0)
            remarques << Ressource::Lire_Texte(TextePolylignesLues).arg(n);
        if (!refus.isEmpty()) {
            const QString raison = Ressource::Lire_Texte(TextePolyligneHorsPlan) + QLatin1Char(' ') +
                                   refus.join(QStringLiteral(", ")) + QLatin1Char('\n') +
                                   Ressource::Lire_Texte(TexteCourbeArret);
            arreter(raison);
            ui::msgBox(raison, ui::Buttons::Ok, ui::Icon::Exclamation);
            return;
        }
    }
    // The ordering takes lines and arcs: an outline drawn as a polyline
    // (as most CAD programs write a straight one) is taken as its segments,
    // whatever the setting that explodes polylines says; blocks placed by
    // inserts are taken as their elements.
    CommandExplode_Click();
    if (InsertsEclates > 0)
        remarques << Ressource::Lire_Texte(TexteBlocsEclates).arg(InsertsEclates);
    if (!BlocsManquants.isEmpty())
        remarques << Ressource::Lire_Texte(TexteBlocsManquants) + QLatin1Char(' ') +
                         BlocsManquants.join(QStringLiteral(", "));
    if (!BlocsTropProfonds.isEmpty())
        remarques << Ressource::Lire_Texte(TexteBlocsTropProfonds) + QLatin1Char(' ') +
                         BlocsTropProfonds.join(QStringLiteral(", "));
    // What the CAD program does not show (layers off or frozen), and what
    // lies beyond any drawing sheet, is no part of the tool.
    {
        Drawing& g = Drawing0();
        QStringList caches;
        if (DetectionDessin::Retirer_Calques_Caches(g, caches) > 0)
            remarques << Ressource::Lire_Texte(TexteCalquesCaches) + QLatin1Char(' ') + caches.join(QStringLiteral(", "));
        if (const int n = DetectionDessin::Retirer_Lointains(g); n > 0)
            remarques << Ressource::Lire_Texte(TexteLointains).arg(n);
        // Dimensions exploded into lines would enter the outline where
        // their extension lines touch it.
        if (const int n = DetectionDessin::Retirer_Cotes_Eclatees(g, std::max(editor().DTol, 0.01)); n > 0)
            remarques << Ressource::Lire_Texte(TexteCotesEclatees).arg(n);
        ResetOrder(g);
    }
    // Layer names typed in the layer boxes that name no layer of the drawing
    // (in any letter case): the detection stops and says so, rather than
    // taking every layer, dimension lines and frames included.
    if (const QString manque = Calques_Demandes_Absents(); !manque.isEmpty()) {
        RaisonEchec = manque;
        Signaler(Avec_Note_Unite(QString(manque).replace(QLatin1Char('\n'), QLatin1Char(' '))));
        ui::msgBox(manque, ui::Buttons::Ok, ui::Icon::Exclamation);
        return;
    }
    // A title frame around the tool, and elements drawn twice, would enter
    // the contour; looked for before any step takes an element away (a
    // frame's side on X = 0 would go as an axis line).
    {
        Drawing& g = Drawing0();
        const double tol = std::max(editor().DTol, 0.01);
        if (const int n = DetectionDessin::Retirer_Cadre(g, tol); n > 0)
            remarques << Ressource::Lire_Texte(TexteCadre).arg(n);
        // Repeats on two layers wait until the pieces drawn on layers are
        // told apart.
        doublons = DetectionDessin::Retirer_Doublons(g, std::min(tol, 0.01), true);
        ResetOrder(g);
    }
    etape([this] { CmdMultiLayer_Click(); }, 10040);
    if (!avancer())
        return arreter(Ressource::Lire_Texte(TexteDetectionInterrompue));
    // Splines and ellipses (a ball drawn as either) enter as the arcs and
    // lines that follow them; one that cannot be followed stops the
    // detection, rather than give a tool without it.
    {
        int suivies = 0;
        bool interrompu = false;
        const size_t lignesAvant = Drawing0().Lines.size(), arcsAvant = Drawing0().Arcs.size();
        const QStringList refus = DetectionDessin::Suivre_Courbes(Drawing0(), editor().DTol, &suivies, &interrompu);
        if (interrompu)
            return arreter(Ressource::Lire_Texte(TexteDetectionInterrompue));
        if (!refus.isEmpty()) {
            RaisonEchec = Ressource::Lire_Texte(TexteCourbeNonSuivie) + QLatin1Char(' ') +
                          refus.join(QStringLiteral(", ")) + QLatin1Char('\n') +
                          Ressource::Lire_Texte(TexteCourbeArret);
            Signaler(Avec_Note_Unite(QString(RaisonEchec).replace(QLatin1Char('\n'), QLatin1Char(' '))));
            ui::msgBox(RaisonEchec, ui::Buttons::Ok, ui::Icon::Exclamation);
            return;
        }
        if (suivies > 0)
            remarques << Ressource::Lire_Texte(TexteCourbesSuivies).arg(suivies);
        // Curves that come out far larger than everything else drawn (a
        // stray control point, a curve in another unit) would make the tool
        // that size: asked before they enter, left out on No.
        if (suivies > 0 && !verifierTailleCourbes(lignesAvant, arcsAvant))
            remarques << Ressource::Lire_Texte(TexteCourbesLaissees);
        // A curve exported as a chain of short lines (a ball of a thousand
        // facets) would go as small elements: followed as a curve too.
        double x0, y0, x1, y1;
        if (DetectionDessin::Etendue(Drawing0(), x0, y0, x1, y1)) {
            const double court = std::max(2 * editor().DTol, 0.02 * std::max(x1 - x0, y1 - y0));
            if (const int n = DetectionDessin::Suivre_Chaines(Drawing0(), editor().DTol, court); n > 0)
                remarques << Ressource::Lire_Texte(TexteChaines).arg(n);
        }
    }
    if (!avancer())
        return arreter(Ressource::Lire_Texte(TexteDetectionInterrompue));
    etape([this] { CmdSelecttype_Click(); }, 10039);
    // An end view drawn beside the side view: the view that holds the axis
    // is the tool's.
    {
        int vues = 0, ecartes = 0;
        if (const int n = DetectionDessin::Retirer_Vues_Separees(Drawing0(), std::max(editor().DTol, 0.01), &vues,
                                                                 &ecartes);
            n > 0) {
            if (vues > 0)
                remarques << Ressource::Lire_Texte(TexteVuesSeparees).arg(vues).arg(n - ecartes);
            if (ecartes > 0)
                remarques << Ressource::Lire_Texte(TexteEcartes).arg(ecartes);
            ResetOrder(Drawing0());
        }
    }
    if (rompue) {
        if (const int n = DetectionDessin::Retirer_Lignes_De_Rupture(Drawing0(), std::max(editor().DTol, 0.01)); n > 0) {
            remarques << Ressource::Lire_Texte(TexteVueRompue).arg(n);
            ResetOrder(Drawing0());
        }
    }
    // A circle off the axis of a half outline closed on its own side: a
    // view from above (an insert's screw hole), asked about before it
    // enters as a tool of revolution. A drawing on the CUT and NOCUT layers
    // is a profile drawn for the editor, whatever it holds.
    double trouHorsAxe = 0;
    if (premiere) {
        placerSurAxe(remarques);
        verifierUniteOutil(remarques);
        if (CutCount + NoCutCount == 0)
            trouHorsAxe = DetectionDessin::Trou_Hors_Axe(Drawing0(), std::max(editor().DTol, 0.01));
    }
    axeAVenir = false;
    // A tool drawn in its holder, each piece on a layer of its own: the
    // pieces the kind asks for. Which were taken changes what enters the
    // library: said on the status line and in a box.
    bool piecesPrises = false;
    if (!DeuxPasses()) {
        QStringList autres;
        bool surUnCalque = false;
        // "Pince" asks for the collet drawn in the holder, as a mill kind
        // asks for the mill.
        bool pince = OptionType == 2;
        const QStringList gardes = DetectionDessin::Garder_Pieces_Du_Genre(
            Drawing0(), fraise, std::max(editor().DTol, 0.01), autres, &surUnCalque, &pince);
        piecesPrises = !gardes.isEmpty();
        if (!gardes.isEmpty()) {
            const int texte = pince         ? TextePincePrise
                              : surUnCalque ? (fraise ? TexteUnCalqueFraise : TexteUnCalquePorteOutil)
                              : gardes.size() > 1 ? (fraise ? TextePiecesFraise : TextePiecesPorteOutil)
                                                  : (fraise ? TextePieceFraise : TextePiecePorteOutil);
            const QString dit = Ressource::Lire_Texte(texte).arg(gardes.join(QStringLiteral(", ")),
                                                                 autres.join(QStringLiteral(", ")));
            remarques << dit;
            ui::msgBox(dit, ui::Buttons::Ok, ui::Icon::Information);
            ResetOrder(Drawing0());
            ZoomCentre();
        }
    }
    doublons += DetectionDessin::Retirer_Doublons(Drawing0(), 0.01);
    if (doublons > 0) {
        remarques << Ressource::Lire_Texte(TexteDoublons).arg(doublons);
        ResetOrder(Drawing0());
    }
    if (s.Action_Mirror)
        CmdMirror_Click();
    // A half-profile drawn on the left of the axis is turned over onto the
    // right, where the selection of the left half keeps it.
    if (ProfilAGauche(Drawing0())) {
        CmdMirror_Click();
        remarques << Ressource::Lire_Texte(TexteProfilRetourne);
    }
    {
        const double tol = std::max(editor().DTol, 0.01);
        if (DetectionDessin::Boules_Cercles(Drawing0(), tol) > 0)
            remarques << Ressource::Lire_Texte(TexteBouleCercle);
        // The lines across the outline that end a mill's cutting part go
        // with the horizontal lines: their heights are kept first.
        HauteursCoupe = fraise ? DetectionDessin::Lignes_De_Coupe(Drawing0(), tol) : std::vector<double>();
    }
    // A tool that is no body of revolution (a boring head whose bar stands
    // off its axis) enters as its right side turned about the axis: said
    // in a box before it enters, with both sides' diameters.
    if (double droite = 0, gauche = 0; DetectionDessin::Revolution_Asymetrique(
            Drawing0(), std::max(editor().DTol, 0.01), &droite, &gauche)) {
        const QString dit = Ressource::Lire_Texte(TexteAsymetrique).arg(Nombre(droite), Nombre(gauche));
        remarques << dit;
        ui::msgBox(dit, ui::Buttons::Ok, ui::Icon::Exclamation);
    }
    if (!avancer())
        return arreter(Ressource::Lire_Texte(TexteDetectionInterrompue));
    etape([this] { CmdSelectBox_Click(); }, 10038);
    etape([this] { CmdHorizontale_Click(); }, 10037);
    etape([this] { CmdSmall_Click(); }, 10067);
    if (vb::Val(TextRCorner) > 0 && editor().RemoveCuttingPart)
        etape([this] { CmdSelectBox2_Click(); }, 10070);
    ZoomCentre();
    if (!avancer())
        return arreter(Ressource::Lire_Texte(TexteDetectionInterrompue));
    // A tip on the axis that something else outreaches from a little way
    // up on (a drill's central insert behind its peripheral one) is kept
    // through the clean-up, as far as it reaches out farthest.
    const std::vector<DraftLine> pointes =
        DeuxPasses() ? std::vector<DraftLine>()
                     : DetectionDessin::Pointes_Depassees(Drawing0(), std::max(editor().DTol, 0.01), 0.1);
    const QMap<QString, int> avant = CompterDessin(Drawing0());
    if (!CmdClean_Click()) {
        // Stopped by Esc, or the tolerance was refused.
        RaisonEchec = Ressource::Lire_Texte(TexteDetectionInterrompue);
        return;
    }
    if (!pointes.empty()) {
        Drawing& g = Drawing0();
        for (const DraftLine& p : pointes) {
            const bool reste = std::any_of(g.Lines.begin(), g.Lines.end(), [&](const DraftLine& l) {
                return !l.Props.Liaison && l.P1.X == p.P1.X && l.P1.Y == p.P1.Y && l.P2.X == p.P2.X && l.P2.Y == p.P2.Y;
            });
            if (!reste)
                g.Lines.push_back(p);
        }
        ResetOrder(g);
    }
    // What the clean-up deleted inside the outline.
    const QMap<QString, int> apres = CompterDessin(Drawing0());
    for (auto it = avant.cbegin(); it != avant.cend(); ++it)
        if (const int n = it.value() - apres.value(it.key()); n > 0)
            nonPris[it.key()] += n;
    if (!avancer())
        return arreter(Ressource::Lire_Texte(TexteDetectionInterrompue));
    const bool ordonne = CmdOrder_Click();
    ZoomCentre();
    // A mill whose tip ended at the top (drawn lying with its tip on the
    // other side than the rotation expects) is turned over, its tip at 0.
    // Only what tells a cutting end turns it (a point, a ball, the changes
    // of diameter or a cutting line nearer the top): a rounding or a chamfer
    // alone may be a shank's as well as a cutting corner's, and a drawing
    // drawn as expected is left as it is. Drawn on CUT/NOCUT layers, its tip
    // is the cutting part's, which the layers themselves tell.
    EditorState& st = editor();
    st.HauteurCoupe = -1;
    if (ordonne && fraise && !DeuxPasses() && st.ContourReady != 0 &&
        ModuleCommunEditeur::Cote_Pointe(st.Contour, HauteursCoupe) > 0) {
        float haut = 0;
        bool vu = false;
        for (const ContourPoint& p : st.Contour)
            if (p.Kind != QLatin1String("M")) {
                haut = vu ? std::max(haut, p.Y) : p.Y;
                vu = true;
            }
        Retourner_Dessin();
        for (double& h : HauteursCoupe)
            h = haut - h;
        std::sort(HauteursCoupe.begin(), HauteursCoupe.end());
        ZoomCentre();
        CmdOrder_Click();
        ZoomCentre();
        Retourne = true;
        remarques << Ressource::Lire_Texte(TexteOutilRetourne);
    }
    // A tool and its holder drawn as one outline cannot be told apart: the
    // whole outline enters, said before it does, with the step where the
    // holder may begin (read once a mill's tip is at 0; a holder as drawn,
    // its nose at 0). Asked for a holder, the same outline may be a long
    // slim-nosed holder alone: the box says "may".
    if (DetectionDessin::Marche_Porte m; ordonne && !DeuxPasses() && !piecesPrises && st.ContourReady != 0 &&
                                         DetectionDessin::Outil_Et_Porte_En_Un(
                                             Drawing0(), std::max(editor().DTol, 0.01), &m)) {
        static const int genres[5] = {10008, 10007, 10006, 10005, 10004};
        const QString dit = Ressource::Lire_Texte(fraise ? TexteOutilEtPorteEnUn : TextePorteEtOutilEnUn)
                                .arg(Ressource::Lire_Texte(genres[std::clamp(OptionType, 0, 4)]),
                                     Nombre(m.diametre), Nombre(m.longueur), Nombre(m.hauteur), Nombre(m.dessous),
                                     Nombre(m.dessus));
        remarques << dit;
        ui::msgBox(dit, ui::Buttons::Ok, ui::Icon::Exclamation);
    }
    if (!ordonne)
        RaisonEchec = Ressource::Lire_Texte(TexteDetectionInterrompue);
    // What is left in the drawing beside the contour.
    const QMap<QString, int> reste = CompterDessin(Drawing0());
    for (auto it = reste.cbegin(); it != reste.cend(); ++it)
        if (const int n = it.value() - Pris.value(it.key()); n > 0)
            nonPris[it.key()] += n;
    if (!nonPris.isEmpty())
        remarques.prepend(Ressource::Lire_Texte(TexteNonPris) + QLatin1Char(' ') + Compte_Par_Genre(nonPris));
    if (ordonne && st.ContourReady != 0) {
        float rayon = 0, bas = 0;
        bool vu = false;
        for (const ContourPoint& p : st.Contour)
            if (p.Kind != QLatin1String("M")) {
                rayon = std::max(rayon, p.X);
                bas = vu ? std::min(bas, p.Y) : p.Y;
                vu = true;
            }
        float haut = bas;
        for (const ContourPoint& p : st.Contour)
            if (p.Kind != QLatin1String("M"))
                haut = std::max(haut, p.Y);
        const double longueur = double(haut) - bas;
        // The overall length dimension says another length than the one
        // drawn (a view broken to fit the sheet): asked before the tool
        // enters at the length drawn; No adds nothing.
        for (const auto& [mesure, dit] : desaccords) {
            if (rayon <= 0.01f || std::fabs(mesure - longueur) > std::max(0.01 * longueur, 0.05))
                continue;
            if (!Demander(Ressource::Lire_Texte(TexteVueInterrompue).arg(Nombre(dit), Nombre(longueur)), true)) {
                st.ContourReady = 0;
                remarques.prepend(Ressource::Lire_Texte(TexteLongueurCotee).arg(Nombre(longueur), Nombre(dit)));
                RaisonEchec = remarques.join(QStringLiteral(" ; "));
            }
            break;
        }
        if (st.ContourReady != 0 && trouHorsAxe > 0 && rayon > 0.01f &&
            !Demander(Ressource::Lire_Texte(TexteVueDessus)
                          .arg(Nombre(trouHorsAxe), Nombre(2.0 * double(rayon)), Nombre(longueur)),
                      true)) {
            st.ContourReady = 0;
            remarques.prepend(Ressource::Lire_Texte(TexteVueDessusRien).arg(Nombre(trouHorsAxe)));
            RaisonEchec = remarques.join(QStringLiteral(" ; "));
        }
        if (st.ContourReady == 0) {
            // Refused above.
        } else if (rayon <= 0.01f) {
            // All on the axis: no tool, whatever else was drawn. What the
            // reader could not take (an outline drawn as a hatch's boundary,
            // a solid or a region) is where the tool was drawn: named first.
            st.ContourReady = 0;
            remarques.prepend(Ressource::Lire_Texte(TexteDiametreNul));
            if (!NoteHachures.isEmpty()) {
                // Said with the reason, no longer as a note of the load.
                remarques.prepend(NoteHachures);
                NotesChargement.removeAll(NoteHachures);
            }
            if (const QString nonLu = Rapport_Non_Lus(NonLus); !nonLu.isEmpty())
                remarques.prepend(nonLu);
            RaisonEchec = remarques.join(QStringLiteral(" ; "));
        } else if (fraise) {
            // The cutting line nearest the tip marks the cutting length.
            for (const double h : HauteursCoupe)
                if (h > bas + 0.01) {
                    st.HauteurCoupe = static_cast<float>(h - bas);
                    remarques << Ressource::Lire_Texte(TexteLongueurTracee).arg(Nombre(h - bas));
                    break;
                }
            const ModuleCommunEditeur::Dimensions_Fraise d =
                ModuleCommunEditeur::Dimensions_Contour_Fraise(st.Contour, st.EdgeContour, st.HauteurCoupe);
            if (d.DiametreEtage > 0)
                remarques << Ressource::Lire_Texte(TexteEtage).arg(Nombre(d.DiametreEtage), Nombre(d.Diametre));
            if (d.Garde == ModuleCommunEditeur::Forme_Gardee::TeteLarge)
                remarques << Ressource::Lire_Texte(TexteTeteLarge).arg(Nombre(d.Diametre), Nombre(d.DiametreCol));
            else if (d.Garde == ModuleCommunEditeur::Forme_Gardee::Pilote)
                remarques << Ressource::Lire_Texte(TextePilote).arg(Nombre(d.DiametrePilote), Nombre(d.Diametre));
            else if (d.Garde == ModuleCommunEditeur::Forme_Gardee::Forme && d.PasDents > 0)
                remarques << Ressource::Lire_Texte(TexteDentsGardees)
                                 .arg(QString::number(d.NombreDents), Nombre(d.PasDents), Nombre(d.Diametre));
            else if (d.Garde == ModuleCommunEditeur::Forme_Gardee::Forme)
                remarques << Ressource::Lire_Texte(TexteFormeGardee).arg(Nombre(d.Diametre));
            if (d.Coupe.count() > 0)
                remarques << Ressource::Lire_Texte(TexteProfilGarde).arg(Nombre(d.LongueurCoupe));
        }
        // A shell mill and its arbor drawn as one outline cannot be told
        // apart: the whole outline enters, said before it does.
        if (double hauteur = 0, tete = 0, mandrin = 0; st.ContourReady != 0 && rayon > 0.01f && !DeuxPasses() &&
                                             !piecesPrises &&
                                             FraiseSurMandrin(ModuleCommunEditeur::Dimensions_Contour_Fraise(
                                                                  st.Contour, st.EdgeContour, st.HauteurCoupe),
                                                              st.Contour, hauteur, tete, mandrin)) {
            static const int genres[5] = {10008, 10007, 10006, 10005, 10004};
            const QString dit = Ressource::Lire_Texte(fraise ? TexteFraiseSurMandrin : TexteMandrinEtFraise)
                                    .arg(Ressource::Lire_Texte(genres[std::clamp(OptionType, 0, 4)]),
                                         Nombre(2.0 * double(rayon)), Nombre(longueur), Nombre(hauteur),
                                         Nombre(tete), Nombre(mandrin));
            remarques << dit;
            ui::msgBox(dit, ui::Buttons::Ok, ui::Icon::Exclamation);
        }
    }
    if (ordonne && st.ContourReady == 0 && RaisonEchec.isEmpty()) {
        // Nothing was left to order: closing says why nothing was added.
        // What the reader could not take (an outline drawn as a hatch, a
        // solid or a region) is what the user drew: named with the reason.
        if (!NoteHachures.isEmpty()) {
            remarques.prepend(NoteHachures);
            NotesChargement.removeAll(NoteHachures);
        }
        if (const QString nonLu = Rapport_Non_Lus(NonLus); !nonLu.isEmpty())
            remarques.prepend(nonLu);
        remarques.prepend(Ressource::Lire_Texte(TexteRienAOrdonner));
        RaisonEchec = remarques.join(QStringLiteral(" ; "));
    }
    // A tool read from a file cut short may lack what the file lost (its
    // shank, its holder's cone): asked before anything enters, with the
    // sizes read; No, highlighted, adds nothing and says why.
    if (st.ContourReady != 0 && NotesChargement.contains(Ressource::Lire_Texte(TexteTronque))) {
        float rayon = 0, bas = 0, haut = 0;
        bool vu = false;
        for (const ContourPoint& p : st.Contour)
            if (p.Kind != QLatin1String("M")) {
                rayon = std::max(rayon, p.X);
                bas = vu ? std::min(bas, p.Y) : p.Y;
                haut = vu ? std::max(haut, p.Y) : p.Y;
                vu = true;
            }
        if (!Demander(Ressource::Lire_Texte(TexteTronqueQuestion)
                          .arg(Ressource::Lire_Texte(TexteTronque), Nombre(2.0 * rayon), Nombre(double(haut) - bas)),
                      true)) {
            st.ContourReady = 0;
            remarques.prepend(Ressource::Lire_Texte(TexteTronqueRien));
            RaisonEchec = remarques.join(QStringLiteral(" ; "));
        }
    }
    Signaler(Avec_Note_Unite(remarques.join(QStringLiteral(" ; "))));
}

bool SessionEditeur::verifierTailleCourbes(size_t lignesAvant, size_t arcsAvant)
{
    Drawing& g = Drawing0();
    Drawing courbes, reste;
    for (size_t i = 0; i < g.Lines.size(); ++i) {
        const DraftLine& l = g.Lines[i];
        if (l.Props.Style != 3 && l.Props.Style != 4)
            (i < lignesAvant ? reste : courbes).Lines.push_back(l);
    }
    for (size_t i = 0; i < g.Arcs.size(); ++i)
        (i < arcsAvant ? reste : courbes).Arcs.push_back(g.Arcs[i]);
    // The rest must draw something of its own (not a line closing the
    // curve's outline).
    double a0, b0, a1, b1, c0, d0, c1, d1;
    if (reste.Lines.size() + reste.Arcs.size() < 3 || !DetectionDessin::Etendue(reste, a0, b0, a1, b1) ||
        !DetectionDessin::Etendue(courbes, c0, d0, c1, d1))
        return true;
    const double tailleReste = std::max(a1 - a0, b1 - b0), tailleCourbes = std::max(c1 - c0, d1 - d0);
    constexpr double rapport = 5;
    if (!(tailleReste > 0) || tailleCourbes <= rapport * tailleReste)
        return true;
    const QString question = Ressource::Lire_Texte(TexteCourbesGeantes)
                                 .arg(Nombre(c1 - c0), Nombre(d1 - d0), Nombre(a1 - a0), Nombre(b1 - b0));
    if (Demander(question, true))
        return true;
    g.Lines.resize(std::min(g.Lines.size(), lignesAvant));
    g.Arcs.resize(std::min(g.Arcs.size(), arcsAvant));
    ResetOrder(g);
    return false;
}

void SessionEditeur::verifierUniteOutil(QStringList& remarques)
{
    if (FacteurUnite == 1 || FacteurUnite <= 0)
        return;
    Drawing& g = Drawing0();
    const DetectionDessin::Lecture l = DetectionDessin::Lire(g, DetectionDessin::Axe{true, true, 0});
    if (l.Diametre <= 0 || Vraisemblable(OptionType, l.Diametre, l.Longueur) ||
        !Vraisemblable(OptionType, l.Diametre / FacteurUnite, l.Longueur / FacteurUnite))
        return;
    const bool fraise = OptionType == 3 || OptionType == 4;
    const QString question =
        Ressource::Lire_Texte(TexteUniteOutil)
            .arg(NomUnite, Nombre(l.Diametre),
                 Nombre(l.Longueur), Ressource::Lire_Texte(fraise ? TexteUneFraise : TexteUnPorteOutil),
                 Nombre(l.Diametre / FacteurUnite), Nombre(l.Longueur / FacteurUnite));
    if (!Demander(question))
        return;
    // Every drawing, so that the blocks stay alike; the tip is at 0 and the
    // axis at X = 0, so the tool stays in place.
    for (Drawing& d : Drawings())
        Mettre_A_L_Echelle(d, static_cast<float>(1 / FacteurUnite));
    toleranceSousRayons();
    FacteurTextes = 1;
    FacteurUnite = 1;
    NoteUnite = Ressource::Lire_Texte(TexteUniteLueEnMm).arg(NomUnite);
    remarques << NoteUnite;
    ZoomCentre();
}

void SessionEditeur::verifierEchelleCotes(QStringList& remarques)
{
    double mesure = 0, dit = 0;
    const double k = DetectionDessin::Echelle_Des_Cotes(Drawings(), 0, &mesure, &dit);
    if (k == 1)
        return;
    const QString echelle = k >= 1 ? Nombre(k) + QStringLiteral(":1") : QStringLiteral("1:") + Nombre(1 / k);
    if (!Demander(Ressource::Lire_Texte(TexteEchelleCotes).arg(Nombre(dit), Nombre(mesure), echelle)))
        return;
    // Every drawing, so that the blocks stay alike.
    for (Drawing& d : Drawings())
        Mettre_A_L_Echelle(d, static_cast<float>(1 / k));
    toleranceSousRayons();
    remarques << Ressource::Lire_Texte(TexteEchelleLue).arg(echelle);
    ZoomCentre();
}

void SessionEditeur::placerSurAxe(QStringList& remarques)
{
    using namespace DetectionDessin;
    Drawing& g = Drawing0();
    const double tol = std::max(editor().DTol, 0.01);
    Axe axe = Axe_Du_Dessin(g, tol);
    bool tourne = false;
    // A tool drawn at a slant (a view turned to fit the sheet): no axis
    // along or across the page, its flanks all one way. Read turned onto
    // that way, asked before anything is turned; No leaves it as drawn.
    if (double oblique = 0; !axe.Trouve && Axe_Oblique(g, &oblique)) {
        const Drawing avant = g;
        RotateDrawing(oblique, 0);
        const Axe apres = Axe_Du_Dessin(Drawing0(), tol);
        bool garde = false;
        if (apres.Trouve && apres.Vertical) {
            const Lecture surAxe = Lire(Drawing0(), apres);
            garde = surAxe.Diametre > 0 &&
                    Demander(Ressource::Lire_Texte(TexteOblique)
                                 .arg(Nombre(oblique), ModuleCommunEditeur::Texte_Decimal(vb::Val(txtRot)),
                                      Nombre(surAxe.Diametre), Nombre(surAxe.Longueur)));
        }
        if (!garde) {
            Drawing0() = avant;
            ResetOrder(Drawing0());
            return;
        }
        axe = apres;
        tourne = true;
        remarques << Ressource::Lire_Texte(TexteObliqueTourne).arg(Nombre(oblique));
        ZoomCentre();
    }
    if (!axe.Trouve)
        return;
    if (!axe.Vertical) {
        // The drawing's axis lies across the one the rotation gives: the
        // two readings are shown, and the default is the one that gives a
        // tool of the kind asked: the drawing's, unless only the rotation's
        // does.
        const Lecture avecRotation = Lire(g, Axe{true, true, 0});
        const Lecture surAxe = Lire(g, axe);
        const QString question = Ressource::Lire_Texte(TexteLecturesEnDesaccord)
                                     .arg(ModuleCommunEditeur::Texte_Decimal(vb::Val(txtRot)), Nombre(avecRotation.Diametre),
                                          Nombre(avecRotation.Longueur), Nombre(surAxe.Diametre),
                                          Nombre(surAxe.Longueur));
        const bool garderRotation = Vraisemblable(OptionType, avecRotation.Diametre, avecRotation.Longueur) &&
                                    !Vraisemblable(OptionType, surAxe.Diametre, surAxe.Longueur);
        if (!Demander(question, garderRotation))
            return;
        // Undo a quarter turn of the rotation when it made one, else turn
        // a quarter clockwise; which end is the tip is found once ordered.
        double r = std::fmod(vb::Val(txtRot), 360.0);
        if (r < 0)
            r += 360;
        RotateDrawing(std::fabs(r - 90) < 1 ? -90 : 90, 0);
        tourne = true;
        remarques << Ressource::Lire_Texte(TexteTourne);
        axe = Axe_Du_Dessin(g, tol);
        if (!axe.Trouve || !axe.Vertical)
            return;
    }
    // The tip is the outline's lowest point, not a centre line's end.
    double x0, y0, x1, y1;
    if (!Etendue_Outil(g, x0, y0, x1, y1))
        return;
    const double t = std::max(tol, 1e-4 * std::max(x1 - x0, y1 - y0));
    if (std::fabs(axe.Position) <= t && !tourne)
        return; // drawn as expected: left as it is
    // The axis to X = 0 and the lowest point, the tip, to Y = 0.
    const double dx = -axe.Position, dy = -y0;
    if (std::fabs(dx) <= t && std::fabs(dy) <= t)
        return;
    MoveDrawing(0, static_cast<float>(dx), static_cast<float>(dy));
    remarques << Ressource::Lire_Texte(TexteDeplace).arg(Nombre(dx), Nombre(dy));
    ZoomCentre();
}

QString SessionEditeur::Calques_Demandes_Absents() const
{
    // What the load puts in the boxes is no request of the user's: a
    // drawing without those layers is taken whole, as it always was.
    static const QStringList parDefaut = {QStringLiteral("1"), QStringLiteral("SK1"), QStringLiteral("CUT"),
                                          QStringLiteral("NOCUT")};
    QStringList demandes;
    for (const QString& c : {TextLayer.trimmed(), TextLayer2.trimmed()}) {
        if (c.isEmpty() || parDefaut.contains(c, Qt::CaseInsensitive) || demandes.contains(c, Qt::CaseInsensitive))
            continue;
        demandes << c;
    }
    if (demandes.isEmpty())
        return QString();
    const Drawing& g = Drawing0();
    for (const QString& c : demandes)
        if (CountOnLayer(g, c) > 0)
            return QString();
    // The layers that hold an outline, for the user to pick the right name.
    QStringList presents;
    for (const DraftLayer& l : DraftLayers())
        if (!l.Name.isEmpty() && CountOnLayer(g, l.Name) > 0 && !presents.contains(l.Name))
            presents << l.Name;
    return Ressource::Lire_Texte(TexteAucunCalqueDemande) + QLatin1Char(' ') + demandes.join(QStringLiteral(", ")) +
           QLatin1Char('\n') + Ressource::Lire_Texte(TexteCalquesDuDessin) + QLatin1Char(' ') +
           presents.join(QStringLiteral(", ")) + QLatin1Char('\n') + Ressource::Lire_Texte(TexteDetectionArretee);
}

void SessionEditeur::Retourner_Dessin()
{
    Drawing& g = Drawing0();
    ModuleSelection::Retirer_Liaisons(g);
    clearSelection();
    // The contour's top (the tip) becomes 0, its bottom the top.
    float haut = 0;
    bool vu = false;
    for (const ContourPoint& p : editor().Contour) {
        if (p.Kind == QLatin1String("M"))
            continue;
        haut = vu ? std::max(haut, p.Y) : p.Y;
        vu = true;
    }
    auto y = [haut](DraftPoint& p) { p.Y = haut - p.Y; };
    for (DraftPoint& p : g.Points)
        y(p);
    for (DraftLine& l : g.Lines) {
        y(l.P1);
        y(l.P2);
    }
    for (DraftArc& a : g.Arcs) {
        y(a.Center);
        // Mirrored, an arc runs the other way round: from -End to -Start.
        if (!ArcEntier(a)) {
            const float debut = a.StartAngle;
            a.StartAngle = NormalizeAngle(-a.EndAngle);
            a.EndAngle = NormalizeAngle(-debut);
        }
    }
    for (DraftPolyLine& p : g.PolyLines)
        for (DraftPoint& v : p.Vertices)
            y(v);
    for (DraftText& t : g.Texts)
        y(t.Position);
    ResetOrder(g);
    snap();
}
