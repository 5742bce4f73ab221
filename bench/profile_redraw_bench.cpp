// The profile editor redraws its whole picture (drawing, centre point,
// selection, grid, snap markers) after most commands; this measures that
// redraw into a 1600 x 1000 picture for generated drawings of lines, arcs
// and polylines.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <algorithm>
#include <QImage>
#include <QTemporaryDir>

#include "programme_jetable.h"
#include "profile_editor/moddrafting.h"
#include "profile_editor/moddrafting_selection.h"
#include "ui/profile_editor/frmdxfcad.h"

using namespace modDrafting;

namespace {

// Rows of stepped profiles: short lines with fillet arcs, a polyline now and then.
void remplir(Drawing& d, int elements)
{
    float x = 0, y = 0;
    for (int i = 0; i < elements; ++i) {
        if (i % 400 == 0) {
            x = 0;
            y += 6;
        }
        if (i % 10 == 9) {
            DraftPolyLine p;
            for (int k = 0; k < 5; ++k) {
                DraftPoint v;
                v.X = x + k * 0.4f;
                v.Y = y + (k % 2) * 0.5f;
                p.Vertices.push_back(v);
            }
            p.Props.Color = 65280;
            d.PolyLines.push_back(p);
        } else if (i % 3 == 0) {
            DraftArc a;
            a.Center.X = x;
            a.Center.Y = y + 1;
            a.Radius = 1;
            a.StartAngle = 270;
            a.EndAngle = 360;
            a.Props.Color = 255;
            d.Arcs.push_back(a);
        } else {
            DraftLine l = LineFromCoords(x, y, x + 1.5f, y + (i % 4) * 0.5f);
            l.Props.Color = 16711680;
            d.Lines.push_back(l);
        }
        x += 1.5f;
    }
}

void BM_Redraw(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    frmDXFCAD f;
    remplir(Drawings()[0], n);
    // A selection of a hundred elements, as after a selection button.
    for (int i = 0; i < 100; ++i)
        f.session.SelectedRefs.push_back({QStringLiteral("Line"), i});
    QImage image(1600, 1000, QImage::Format_RGB32);
    RenduDessin::SurfacePeintre s(image);
    const DraftLine e = NormalizeBox(GetDrawingExtents(Drawings(), 0));
    s.echelle.Left = e.P1.X;
    s.echelle.Top = -e.P2.Y;
    s.echelle.Width = std::max(double(e.P2.X - e.P1.X), double(e.P2.Y - e.P1.Y) * 1.6);
    s.echelle.Height = s.echelle.Width / 1.6;
    for (auto _ : state) {
        f.RedrawOn(s, QString());
        benchmark::DoNotOptimize(image.constBits());
    }
    state.SetItemsProcessed(state.iterations() * n);
}

} // namespace

BENCHMARK(BM_Redraw)->ArgName("elements")->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return programme_jetable::executer(argc, argv); }
