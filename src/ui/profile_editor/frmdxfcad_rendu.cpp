// The profile editor's picture: the complete redraw, the grid, the overlay
// of the figures that follow the mouse, the print preview, printing and the
// element information window.

#include "ui/profile_editor/frmdxfcad.h"

#include "core/vb.h"
#include "profile_editor/moddrafting_selection.h"
#include "ui/profile_editor/frm_infoelement.h"
#include "ui/profile_editor/previewform.h"
#include "ui/profile_editor/rendudessin.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPageSize>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <cmath>

using namespace modDrafting;
using namespace RenduDessin;

namespace {

// Runs one drawing step and swallows a std::exception, so the caller goes on with its next step.
// What the step had already drawn or changed stays; an exception of another type still passes
// through.
template <typename F>
void Essayer(F&& f)
{
    try {
        f();
    } catch (const std::exception&) {
    }
}

} // namespace

void frmDXFCAD::Redraw(const QString& layerFilter)
{
    picDraw->peindre([&](Surface& s) { RedrawOn(s, layerFilter); });
}

// The steps run from back to front: elements, centre point, selection, picked element, grid, snap
// points. Each has its own Essayer, so a failure in one, such as a bad reference in the selection,
// costs only the rest of that step.
void frmDXFCAD::RedrawOn(Surface& s, const QString& layerFilter)
{
    // The steps below work on drawing 0, so an empty list first receives one drawing, named "0".
    if (Drawings().empty()) {
        Drawings().resize(1);
        Drawings()[0].Name = QStringLiteral("0");
    }
    Essayer([&] { s.effacer(); });
    Essayer([&] { DrawDrawing(s, Drawings(), 0, ModeCopie, -1, 0, layerFilter); });
    Essayer([&] { DrawPoint(s, CentrePoint, ModeCopie, Green, 5, QString()); });
    Essayer([&] {
        for (const ElementRef& r : session.SelectedRefs)
            DrawHighlight(s, Drawings(), 0, r, Gris);
    });
    Essayer([&] { DrawHighlight(s, Drawings(), 0, PickedRef, Blue); });
    Essayer([&] {
        if (chkGrid->isChecked())
            DrawGrid(s);
    });
    // The snap points are rebuilt at each complete redraw, so SnapPoints follows the current
    // elements even when the redraw goes to another surface than the picture. If the rebuild
    // throws, the points are not drawn.
    Essayer([&] {
        reconstruireSnap();
        DrawPoints(s, SnapPoints, ModeCopie, RougeClair, 3, QString());
    });
}

void frmDXFCAD::DrawGrid()
{
    picDraw->peindre([this](Surface& s) { DrawGrid(s); });
}

void frmDXFCAD::DrawGrid(Surface& s)
{
    s.stylo(1, 0);
    s.mode(ModeInverse);
    // The origin is drawn before the checks, so it is marked even when the grid itself is left
    // out.
    s.point(0, 0, 0);
    // The boxes are read into GridX and GridY at each call, before any return, so the members
    // change even when no grid is drawn.
    GridX = static_cast<float>(vb::Val(txtGridX->text()));
    GridY = static_cast<float>(vb::Val(txtGridY->text()));
    const double ux = s.unitesParPixelX(), uy = s.unitesParPixelY();
    // Written as !(x > 0) so that NaN is refused along with zero and negative steps; ux and uy
    // must be positive because they divide below.
    if (!(GridX > 0) || !(GridY > 0) || ux <= 0 || uy <= 0)
        return;
    // Points closer than 2 pixels are not drawn, which also bounds the loops. With a step of 5,
    // 0.5 units per pixel gives 10 pixels and a grid; 4 units per pixel gives 1.25 and none.
    if (GridX / ux < 2 || GridY / uy < 2)
        return;
    s.stylo(1, 0);
    s.mode(ModeCopie);
    const Echelle& e = s.echelle;
    // Width or Height may be negative, so the bounds are put in order first; otherwise the loops
    // would find an empty range.
    const double x0 = std::min(e.Left, e.Left + e.Width), x1 = std::max(e.Left, e.Left + e.Width);
    const double y0 = std::min(e.Top, e.Top + e.Height), y1 = std::max(e.Top, e.Top + e.Height);
    // Keeps the multiples of the step inside the view: from -12 to 23 with a step of 5, i runs
    // from -2 to 4, so x goes from -10 to 20. Counting from the origin keeps the grid fixed to the
    // drawing when the view moves.
    const long long i0 = static_cast<long long>(std::ceil(x0 / GridX)), i1 = static_cast<long long>(std::floor(x1 / GridX));
    const long long j0 = static_cast<long long>(std::ceil(y0 / GridY)), j1 = static_cast<long long>(std::floor(y1 / GridY));
    for (long long i = i0; i <= i1; ++i)
        for (long long j = j0; j <= j1; ++j)
            s.point(double(i) * GridX, double(j) * GridY, 0);
}

// Chooses the figure from the session's command and click count, and draws it from the members
// holding the element under construction. The rectangles need a held mouse button; the other
// figures depend on the clicks made.
void frmDXFCAD::DrawOverlay(Surface& s)
{
    const QString& c = session.CurrentCommand;
    const int n = session.ClickCount;
    const bool tenu = picDraw->boutons() != Qt::NoButton;
    const QString tous;
    auto rectangle = [&](double x1, double y1, double x2, double y2) {
        s.stylo(1, 2);
        s.mode(ModeCopie);
        s.segment(x1, y1, x2, y1, 0);
        s.segment(x2, y1, x2, y2, 0);
        s.segment(x2, y2, x1, y2, 0);
        s.segment(x1, y2, x1, y1, 0);
    };
    Essayer([&] {
        if (c == QLatin1String("Box Select") && tenu) {
            const DraftLine& b = session.SelectBox;
            // SelectBox is in drawing coordinates, so Y changes sign here: corners (10, 20) and
            // (30, 5) are drawn at (10, -20) and (30, -5).
            rectangle(b.P1.X, -b.P1.Y, b.P2.X, -b.P2.Y);
        } else if (c == QLatin1String("Zoom") && tenu) {
            // Kept in picture coordinates while it is dragged.
            const DraftLine& b = session.ViewWindow;
            rectangle(b.P1.X, b.P1.Y, b.P2.X, b.P2.Y);
        } else if (c == QLatin1String("Line") && n >= 1) {
            DrawLine(s, NewLine, ModeCopie, -1, 0, tous);
        } else if ((c == QLatin1String("Circle") || c == QLatin1String("Arc")) && n >= 1) {
            DrawLine(s, NewLine, ModeCopie, -1, 0, tous);
            // DrawArc receives a copy, so NewArc stays as it was whatever the call does to its
            // argument.
            DraftArc a = NewArc;
            DrawArc(s, a, ModeCopie, -1, 0, tous);
        } else if ((c == QLatin1String("Closed Ellipse") || c == QLatin1String("Ellipse")) && n >= 1) {
            DrawLine(s, NewLine, ModeCopie, -1, 0, tous);
            DrawEllipse(s, NewEllipse, ModeCopie, -1, 0, tous);
        } else if (c == QLatin1String("3 Point Arc") && n >= 2) {
            DraftArc a = NewArc;
            DrawArc(s, a, ModeCopie, -1, 0, tous);
        } else if (c == QLatin1String("Spline") && n >= 1) {
            DrawLine(s, NewLine, ModeCopie, -1, 0, tous);
            if (SplineShown)
                DrawSpline(s, NewSpline, ModeCopie, -1, 0, tous);
        } else if (c == QLatin1String("PolyLine") && n >= 1) {
            DrawPolyLine(s, NewPolyLine, ModeCopie, -1, 0, tous);
        } else if (c == QLatin1String("Ajout Cote") && DimensionClicks >= 2 && coteEnCours_) {
            for (const DraftLine& l : NewDimension.Lines)
                DrawLine(s, l, ModeCopie, -1, 0, tous);
            DraftText t = NewDimension.Text;
            DrawText(s, t, ModeCopie, -1, tous);
        }
    });
    // Drawn last and in its own Essayer, so the marker lies over the figure and still appears when
    // drawing the figure failed.
    if (MarkerShown && c != QLatin1String("Pan"))
        Essayer([&] { DrawPoint(s, CursorPoint, ModeCopie, Red, 4, tous); });
}

// ---- Print preview and printing -------------------------------------------------------------

namespace {

// About half of an A4 page on the screen.
QSize TailleApercu()
{
    // At 96 dots per inch an A4 page is about 794 by 1123 pixels, which gives an image of roughly
    // 397 by 561.
    const QSize page = QPageSize(QPageSize::A4).sizePixels(96);
    return {page.width() / 2, page.height() / 2};
}

} // namespace

void frmDXFCAD::MnuPreview_Click()
{
    try {
        // preview_ is a QPointer: it turns null when the form is deleted, and a new one is then
        // created; otherwise the same form is filled again.
        if (!preview_)
            preview_ = new PreviewForm(this);
        PreviewForm& f = *preview_;
        const QSize t = TailleApercu();
        f.image = QImage(t, QImage::Format_RGB32);
        f.image.fill(Qt::white);
        // The box is put in order first, because the scale below takes P1 as the lowest corner and
        // P2 as the highest.
        const DraftLine e = NormalizeBox(GetDrawingExtents(Drawings(), 0));
        // The larger side plus a margin of 15 units at each end becomes the width. For X from 100
        // to 300 and Y from 0 to 100, s is 230, Left is 85 and Top is -115. Height follows the
        // image's proportions, so both axes keep the same scale; the image being taller than wide,
        // a tall drawing fits too.
        const double s = std::max(double(e.P2.X) - e.P1.X + 30, double(e.P2.Y) - e.P1.Y + 30);
        f.echelle.Width = s;
        f.echelle.Left = e.P1.X - 15;
        f.echelle.Height = s * t.height() / t.width();
        f.echelle.Top = -double(e.P2.Y) - 15;
        {
            // The inner block ends the surface's life before the form is shown, so drawing into
            // the image is finished by then.
            SurfacePeintre sf(f.image);
            sf.echelle = f.echelle;
            sf.effacer();
            Essayer([&] { DrawDrawing(sf, Drawings(), 0, ModeCopie, -1, 0, session.LayerFilter); });
            Essayer([&] { DrawPoint(sf, CentrePoint, ModeCopie, Green, 5, QString()); });
        }
        f.montrer();
    } catch (const std::exception&) {
    }
}

bool frmDXFCAD::imprimerSur(QPrinter& printer)
{
    try {
        // The preview is rebuilt first because its scale is the one used on paper; this also shows
        // the preview window.
        MnuPreview_Click();
        if (!preview_)
            return false;
        QPainter p;
        if (!p.begin(&printer))
            return false;
        // Only the printable area, in the printer's own pixels, is given to the surface; the
        // margins are excluded.
        const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
        SurfacePeintre s(p, page.width(), page.height(), printer.resolution());
        s.echelle = preview_->echelle;
        Essayer([&] { DrawDrawing(s, Drawings(), 0, ModeCopie, -1, 0, session.LayerFilter); });
        Essayer([&] { DrawPoint(s, CentrePoint, ModeCopie, Green, 10, QString()); });
        return p.end();
    } catch (const std::exception&) {
        return false;
    }
}

void frmDXFCAD::mnuImprimer_Click()
{
    try {
        QPrinter printer(QPrinter::HighResolution);
        QPrintDialog d(&printer, this);
        if (d.exec() != QDialog::Accepted)
            return;
        imprimerSur(printer);
    } catch (const std::exception&) {
    }
}

void frmDXFCAD::mnuInfoElement_Click()
{
    if (!info_)
        info_ = new Frm_InfoElement(this);
    // Runs at each call, before the window is shown, so a window that is already open is loaded
    // again too.
    info_->Form_Load();
    info_->show();
    info_->raise();
}
