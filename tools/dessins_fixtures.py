#!/usr/bin/python3
# Writes the DXF drawings of tests/fixtures/dxf/ that this script names, as
# CAD programs and tool makers write them, from the dimensions written down
# here (ezdxf, Debian python3-ezdxf 0.18.1). Run from the checkout's root:
#   /usr/bin/python3 tools/dessins_fixtures.py
import math
import os

import ezdxf

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "fixtures", "dxf")


def new():
    doc = ezdxf.new("R2010")
    doc.header["$INSUNITS"] = 4
    return doc, doc.modelspace()


def save(doc, name):
    doc.saveas(os.path.join(OUT, name))


def chain(msp, pts, layer="0", closed=False, **attribs):
    """Lines from point to point (closed: back to the first)."""
    n = len(pts)
    for i in range(n if closed else n - 1):
        msp.add_line(pts[i], pts[(i + 1) % n], dxfattribs=dict(layer=layer, **attribs))


def whole(right):
    """A whole outline from its right side, bottom to top: the side, the
    same mirrored, and a line across each end."""
    left = [(-x, y) for x, y in right]
    return right, left


def half_with_gap(right, gap_at, gap):
    """The right half of an outline closing on its axis, its side cut by a gap
    of `gap` from height `gap_at` on the vertical stretch that holds it."""
    pts = [(0, right[0][1])] + right + [(0, right[-1][1])]
    segs = []
    for a, b in zip(pts, pts[1:]):
        if a[0] == b[0] and min(a[1], b[1]) < gap_at < max(a[1], b[1]):
            segs.append((a, (a[0], gap_at)))
            segs.append(((a[0], gap_at + gap), b))
        else:
            segs.append((a, b))
    return segs


# A single end mill D10 x 72 drawn as one half outline on one layer, its side
# open by a gap: the gap is no holder's nose.
def endmill_gaps():
    right = [(5, 0), (5, 22), (4.75, 23), (4.75, 30), (5, 31), (5, 71.5), (4.5, 72)]
    for gap_at, gap, name in [(26.0, 0.3, "fraise_d10_ecart_0_3_au_col.dxf"),
                              (60.0, 1.0, "fraise_d10_ecart_1_queue.dxf")]:
        doc, msp = new()
        for a, b in half_with_gap(right, gap_at, gap):
            msp.add_line(a, b)
        save(doc, name)
    # A whole outline D12 x 83, both sides open at the same height.
    doc, msp = new()
    r, l = whole([(6, 0), (6, 40), (6, 82.5), (5.5, 83)])
    for side in (r, l):
        s = side[0][0] / abs(side[0][0])
        chain(msp, [side[0], (side[0][0], 50)])
        chain(msp, [(side[1][0], 50.4)] + side[2:])
    msp.add_line((-6, 0), (6, 0))
    msp.add_line((-5.5, 83), (5.5, 83))
    save(doc, "fraise_d12_ecart_0_4_deux_cotes.dxf")


# An end mill D10 with a D9 neck drawn as three closed rectangles stacked on
# one layer (cut D10 x 22, neck D9 from 22 to 40, shank D10 from 40 to 75),
# as closed polylines and as lines.
def neck_rectangles():
    rects = [(5, 0, 22), (4.5, 22, 40), (5, 40, 75)]
    doc, msp = new()
    for r, y0, y1 in rects:
        msp.add_lwpolyline([(-r, y0), (r, y0), (r, y1), (-r, y1)], close=True)
    save(doc, "fraise_d10_col_d9_trois_rectangles.dxf")
    doc, msp = new()
    for r, y0, y1 in [(6, 0, 26), (5.25, 26, 45), (6, 45, 90)]:
        chain(msp, [(-r, y0), (r, y0), (r, y1), (-r, y1)], closed=True)
    save(doc, "fraise_d12_col_d10_5_trois_rectangles_lignes.dxf")


# A drill D16 x 130 with a reduced shank: its body with its 118 degree point
# (tip at the origin) to 80, and its shank D12 chamfered 0.5 from 80 to 130,
# two closed polylines on one layer. An end mill D20 x 110 on a D16 shank
# from 45 drawn the same way.
def reduced_shanks():
    h = 8 / math.tan(math.radians(59))
    doc, msp = new()
    msp.add_lwpolyline([(0, 0), (8, h), (8, 80), (-8, 80), (-8, h)], close=True)
    msp.add_lwpolyline([(-6, 80), (6, 80), (6, 129.5), (5.5, 130), (-5.5, 130), (-6, 129.5)], close=True)
    save(doc, "foret_d16_queue_reduite_d12.dxf")
    doc, msp = new()
    msp.add_lwpolyline([(-10, 0), (10, 0), (10, 45), (-10, 45)], close=True)
    msp.add_lwpolyline([(-8, 45), (8, 45), (8, 109.5), (7.5, 110), (-7.5, 110), (-8, 109.5)], close=True)
    save(doc, "fraise_d20_queue_reduite_d16.dxf")


# A drill D10 x 150 drawn broken to fit the sheet: its point end to 60 and
# its shank end from 70, each half closed across by a zigzag break line; the
# overall dimension says 150 over the 110 drawn.
def broken_view():
    h = 5 / math.tan(math.radians(59))
    doc, msp = new()
    zig = [(-5, 0), (-2.5, 0.8), (0, -0.8), (2.5, 0.8), (5, 0)]
    chain(msp, [(5, 60), (5, h), (0, 0), (-5, h), (-5, 60)])
    chain(msp, [(x, 60 + y) for x, y in zig])
    chain(msp, [(-5, 70), (-5, 109.5), (-4.5, 110), (4.5, 110), (5, 109.5), (5, 70)])
    chain(msp, [(x, 70 + y) for x, y in zig])
    doc.layers.add("COTES", color=3)
    dim = msp.add_linear_dim(base=(14, 55), p1=(5, 0), p2=(5, 110), angle=90, text="150",
                             dxfattribs={"layer": "COTES"})
    dim.render()
    save(doc, "foret_d10_vue_interrompue_150.dxf")


# A tool maker's A4 sheet: a torus mill D12 R1 x 75 (cut 18, D11.5 neck from
# 20 to 32) lying along its centre line, tip left, inside the sheet's frame
# with its title block, its dimensions and their texts, each on its layer.
def a4_torus():
    doc, msp = new()
    doc.linetypes.add("CENTER", pattern=[2.0, 1.25, -0.25, 0.25, -0.25], description="Center ____ _ ____ _")
    for name, colour, lt in [("CADRE", 7, "Continuous"), ("CONTOUR", 7, "Continuous"), ("AXE", 1, "CENTER"),
                             ("COTES", 3, "Continuous"), ("TEXTE", 2, "Continuous")]:
        doc.layers.add(name, color=colour, linetype=lt)
    chain(msp, [(0, 0), (297, 0), (297, 210), (0, 210)], layer="CADRE", closed=True)
    chain(msp, [(10, 10), (287, 10), (287, 200), (10, 200)], layer="CADRE", closed=True)
    # Title block in the lower right corner.
    chain(msp, [(187, 10), (187, 50), (287, 50)], layer="CADRE")
    for y in (20, 30, 40):
        msp.add_line((187, y), (287, y), dxfattribs={"layer": "CADRE"})
    msp.add_line((227, 10), (227, 50), dxfattribs={"layer": "CADRE"})
    for y, t in [(42, "FRAISE TORIQUE D12 R1"), (32, "REF. T12-R1-75"), (22, "ECHELLE 2:1"), (12, "A4")]:
        msp.add_text(t, dxfattribs={"layer": "TEXTE", "height": 3}).set_pos((190, y))
    msp.add_text("CARBURE K20", dxfattribs={"layer": "TEXTE", "height": 3}).set_pos((230, 32))
    # The tool, tip left at (60, 120), its axis along X.
    x0, yc = 60.0, 120.0
    top = [(x0, yc + 5), (x0 + 1, yc + 6)]  # the R1 corner's ends (arc below)
    side = [(x0 + 1, yc + 6), (x0 + 18, yc + 6), (x0 + 20, yc + 5.75), (x0 + 32, yc + 5.75),
            (x0 + 34, yc + 6), (x0 + 74.5, yc + 6), (x0 + 75, yc + 5.5)]
    for s in (1, -1):
        pts = [(x, yc + s * (y - yc)) for x, y in side]
        chain(msp, pts, layer="CONTOUR")
    msp.add_line((x0, yc - 5), (x0, yc + 5), dxfattribs={"layer": "CONTOUR"})
    msp.add_line((x0 + 75, yc - 5.5), (x0 + 75, yc + 5.5), dxfattribs={"layer": "CONTOUR"})
    msp.add_arc((x0 + 1, yc + 5), 1, 90, 180, dxfattribs={"layer": "CONTOUR"})
    msp.add_arc((x0 + 1, yc - 5), 1, 180, 270, dxfattribs={"layer": "CONTOUR"})
    # The cutting length's line across.
    msp.add_line((x0 + 18, yc - 6), (x0 + 18, yc + 6), dxfattribs={"layer": "CONTOUR"})
    msp.add_line((x0 - 5, yc), (x0 + 80, yc), dxfattribs={"layer": "AXE"})
    for d in [msp.add_linear_dim(base=(0, yc - 20), p1=(x0, yc - 5), p2=(x0 + 75, yc - 5.5),
                                 dxfattribs={"layer": "COTES"}),
              msp.add_linear_dim(base=(0, yc + 16), p1=(x0, yc + 5), p2=(x0 + 18, yc + 6),
                                 dxfattribs={"layer": "COTES"}),
              msp.add_linear_dim(base=(x0 + 50, 0), p1=(x0 + 45, yc - 6), p2=(x0 + 45, yc + 6), angle=90,
                                 text="%%C12", dxfattribs={"layer": "COTES"}),
              msp.add_radius_dim(center=(x0 + 1, yc + 5), radius=1, angle=135, dxfattribs={"layer": "COTES"})]:
        d.render()
    save(doc, "tore_d12_r1_feuille_a4.dxf")


# End mills drawn lying along X, tip left at the origin, whose sides are
# drawn as several lines end to end: a D10 x 70 whose upper side is two
# lines, the same as a closed polyline with a vertex in the middle of its
# upper side, and a D12 x 83 (D11 neck from 27 to 40) tip right, each side
# cut into three lines.
def lying_split_sides():
    doc, msp = new()
    chain(msp, [(0, -5), (70, -5), (70, 5), (30, 5), (0, 5)], closed=True)
    save(doc, "fraise_d10_couchee_cote_en_deux.dxf")
    doc, msp = new()
    msp.add_lwpolyline([(0, -5), (70, -5), (70, 5), (35, 5), (0, 5)], close=True)
    save(doc, "fraise_d10_couchee_polyligne_sommet_en_trop.dxf")
    doc, msp = new()
    side = [(0, 6), (10, 6), (25, 6), (27, 5.5), (40, 5.5), (41, 6), (60, 6), (82.5, 6), (83, 5.5)]
    for s in (1, -1):
        chain(msp, [(-x, s * y) for x, y in side])
    msp.add_line((0, -6), (0, 6))
    msp.add_line((-83, -5.5), (-83, 5.5))
    save(doc, "fraise_d12_couchee_pointe_droite_cotes_en_trois.dxf")


# An end mill D16 x 92 (cut 30) standing on its tip, with its dimensions
# exploded into lines, SOLID arrows and TEXT, their extension lines touching
# the outline: the overall length on the right, the diameter above it.
def exploded_dimensions():
    doc, msp = new()
    chain(msp, [(8, 0), (8, 91.5), (7.5, 92), (-7.5, 92), (-8, 91.5), (-8, 0)])
    msp.add_line((-8, 0), (8, 0))
    msp.add_line((-8, 30), (8, 30))

    def arrow(tip, direction):
        dx, dy = direction
        px, py = -dy, dx
        msp.add_solid([tip, (tip[0] - 2.5 * dx + 0.5 * px, tip[1] - 2.5 * dy + 0.5 * py),
                       (tip[0] - 2.5 * dx - 0.5 * px, tip[1] - 2.5 * dy - 0.5 * py)])
    # Overall length: extension lines from the outline's corners to x = 22.
    msp.add_line((8, 0), (22, 0))
    msp.add_line((7.5, 92), (22, 92))
    msp.add_line((20, 0), (20, 92))
    arrow((20, 0), (0, -1))
    arrow((20, 92), (0, 1))
    msp.add_text("92", dxfattribs={"height": 3.5, "rotation": 90}).set_pos((19, 42))
    # Diameter: extension lines up from the shank's sides to 104.
    msp.add_line((-8, 91.5), (-8, 104))
    msp.add_line((8, 91.5), (8, 104))
    msp.add_line((-8, 100), (8, 100))
    arrow((-8, 100), (-1, 0))
    arrow((8, 100), (1, 0))
    msp.add_text("%%C16", dxfattribs={"height": 3.5}).set_pos((-4, 101))
    save(doc, "fraise_d16_cotes_eclatees.dxf")


# An end mill D10 x 72 standing in a shrink chuck's nose, both on layer 0,
# told apart only by their true colours (group 420, the colour number left
# BYLAYER): the mill red, the chuck grey; the mill's outline stops at the
# nose.
def true_colours():
    doc, msp = new()
    red = {"true_color": 0xFF0000}
    grey = {"true_color": 0x808080}
    chain(msp, [(5, 36), (5, 0), (-5, 0), (-5, 36)], **red)
    chain(msp, [(-5, 36), (-12, 36), (-16, 70), (-16, 90), (-25, 90), (-25, 110), (25, 110), (25, 90),
                (16, 90), (16, 70), (12, 36), (5, 36)], **grey)
    save(doc, "fraise_d10_frettage_couleurs_vraies.dxf")


# A ball mill D10 x 70 whose outline is only the boundary of a SOLID hatch
# (its ball an arc of the boundary), with its centre line on the axis.
def hatch_only_ball():
    doc, msp = new()
    doc.linetypes.add("CENTER", pattern=[2.0, 1.25, -0.25, 0.25, -0.25], description="Center ____ _ ____ _")
    hatch = msp.add_hatch(color=1)
    path = hatch.paths.add_edge_path()
    path.add_arc((0, 5), 5, 180, 360)
    path.add_line((5, 5), (5, 70))
    path.add_line((5, 70), (-5, 70))
    path.add_line((-5, 70), (-5, 5))
    msp.add_line((0, -3), (0, 73), dxfattribs={"linetype": "CENTER"})
    msp.add_line((0, 0), (0, 70))
    save(doc, "boule_d10_hachure_seule.dxf")


# A boring bar: a D16 shank 150 long standing on its tip, an insert on its
# right side only reaching 10 from the axis over its first 6, its centre
# line drawn.
def boring_bar():
    doc, msp = new()
    doc.linetypes.add("CENTER", pattern=[2.0, 1.25, -0.25, 0.25, -0.25], description="Center ____ _ ____ _")
    chain(msp, [(-8, 150), (-8, 0), (9, 0), (10, 1.5), (10, 3), (8, 6), (8, 150), (-8, 150)])
    msp.add_line((0, -4), (0, 154), dxfattribs={"linetype": "CENTER"})
    save(doc, "barre_alesage_d16_plaquette_r10.dxf")


# A torus mill D10 R0.5 x 72 drawn only in the paper space of its layout
# (nothing in the model), standing on its tip, with the sheet's frame.
def paper_space_only_torus():
    doc, msp = new()
    psp = doc.layout("Layout1")
    chain(psp, [(0, 0), (297, 0), (297, 210), (0, 210)], closed=True)
    x0, y0 = 100.0, 60.0
    right = [(x0 + 5, y0 + 0.5), (x0 + 5, y0 + 71.5), (x0 + 4.5, y0 + 72)]
    for s in (1, -1):
        chain(psp, [(x0 + s * (x - x0), y) for x, y in right])
    psp.add_line((x0 - 4.5, y0), (x0 + 4.5, y0))
    psp.add_line((x0 - 4.5, y0 + 72), (x0 + 4.5, y0 + 72))
    psp.add_arc((x0 + 4.5, y0 + 0.5), 0.5, 270, 360)
    psp.add_arc((x0 - 4.5, y0 + 0.5), 0.5, 180, 270)
    save(doc, "tore_d10_r05_espace_papier_seul.dxf")


# Indexable drills with two inserts, the central insert's point standing a
# little off the axis, its other edge running on across it, the peripheral
# insert's corner a little behind the point: a D20 x 110 standing on its tip
# drawn as lines (point 0.5 off the axis, corner 0.2 behind), and a D32 x 150
# lying tip right drawn as closed polylines (point 0.6 off the axis, the
# peripheral corner rounded R0.4, 0.3 behind).
def two_insert_drills():
    doc, msp = new()
    chain(msp, [(-10, 4.5), (10, 4.5), (10, 110), (-10, 110)], closed=True)
    chain(msp, [(-0.8, 0.3), (0.5, 0), (5, 0.9), (5, 4.5), (-0.8, 4.5)], closed=True)
    chain(msp, [(4.2, 0.9), (10, 0.2), (10, 4.5), (4.2, 4.5)], closed=True)
    save(doc, "foret_d20_deux_plaquettes_pointe_hors_axe.dxf")
    doc, msp = new()

    def lying(pts):
        return [(-y, x) + tuple(rest) for x, y, *rest in pts]
    msp.add_lwpolyline(lying([(-16, 6), (16, 6), (16, 150), (-16, 150)]), close=True)
    msp.add_lwpolyline(lying([(-1.2, 0.45), (0.6, 0), (8, 1.4), (8, 6), (-1.2, 6)]), close=True)
    b = math.tan(math.radians(90) / 4)
    msp.add_lwpolyline(lying([(7, 1.3, 0), (15.6, 0.3, b), (16, 0.7, 0), (16, 6, 0), (7, 6, 0)]), format="xyb",
                       close=True)
    save(doc, "foret_d32_deux_plaquettes_couche_pointe_droite.dxf")


# Tools drawn only as the boundary of a SOLID hatch, as a CAD program
# exports a filled section without its edges: a ball mill D6 x 50 lying tip
# right as a polyline path whose ball is two bulges, its centre line drawn;
# a ball mill D10 x 70 standing whose edge path runs clockwise (its ball a
# clockwise arc edge); and an end mill D10 x 72 whose edge path does not
# close (its side stops 1 short of its shank's chamfer).
def hatch_boundaries():
    doc, msp = new()
    doc.linetypes.add("CENTER", pattern=[2.0, 1.25, -0.25, 0.25, -0.25], description="Center ____ _ ____ _")
    b = math.tan(math.radians(90) / 4)
    right = [(0, 0, b), (3, 3, 0), (3, 49.6, 0), (2.6, 50, 0), (-2.6, 50, 0), (-3, 49.6, 0), (-3, 3, b)]
    hatch = msp.add_hatch(color=5)
    hatch.paths.add_polyline_path([(-y, x, bulge) for x, y, bulge in right], is_closed=True)
    msp.add_line((2, 0), (-53, 0), dxfattribs={"linetype": "CENTER"})
    save(doc, "boule_d6_hachure_polyligne_couchee.dxf")

    doc, msp = new()
    hatch = msp.add_hatch(color=1)
    path = hatch.paths.add_edge_path()
    path.add_line((-5, 5), (-5, 70))
    path.add_line((-5, 70), (5, 70))
    path.add_line((5, 70), (5, 5))
    path.add_arc((0, 5), 5, 180, 360, ccw=False)
    save(doc, "boule_d10_hachure_sens_horaire.dxf")

    doc, msp = new()
    hatch = msp.add_hatch(color=8)
    path = hatch.paths.add_edge_path()
    for a, b2 in [((5, 0), (5, 70.5)), ((4.5, 72), (-4.5, 72)), ((-4.5, 72), (-5, 71.5)), ((-5, 71.5), (-5, 0)),
                  ((-5, 0), (5, 0))]:
        path.add_line(a, b2)
    save(doc, "fraise_d10_hachure_bord_ouvert.dxf")


# Thread mills whose teeth are sharp V's (no flat at the crests), behind
# them a neck narrower than the roots and a shank: crests D9.6, roots D7.8,
# pitch 1.5, 12 teeth from the tip's face at the root's radius, neck D8 from
# 19 to 40, shank D10 to 80, standing, as lines; and crests D14, roots
# D11.5, pitch 2, 6 teeth, neck D11 from 12.5 to 30, shank D16 from 31 to 90,
# lying tip left along X, one closed polyline.
def thread_mills_sharp_teeth():
    def side(crest, root, pitch, n, neck, shank):
        pts = [(root, 0)]
        for i in range(n):
            pts += [(crest, pitch * i + pitch / 2), (root, pitch * (i + 1))]
        return pts + neck + shank

    def whole(right):
        return [(-x, y) for x, y in reversed(right)] + right
    doc, msp = new()
    right = side(4.8, 3.9, 1.5, 12, [(4, 19), (4, 40)], [(5, 41), (5, 80)])
    chain(msp, whole(right), closed=True)
    save(doc, "fraise_a_fileter_d9_6_dents_vives_col.dxf")
    doc, msp = new()
    right = side(7, 5.75, 2, 6, [(5.5, 12.5), (5.5, 30)], [(8, 31), (8, 90)])
    msp.add_lwpolyline([(y, x) for x, y in whole(right)], close=True)
    save(doc, "fraise_a_fileter_d14_p2_couchee.dxf")


# Turning holders seen from above, no axis drawn, the back of the shank
# running straight down to the tip's height: an SCLCR 2020 K12 (shank
# 20 x 20, 125 long, its head flush with the shank's side, an 80 degree
# rhombic insert of 12.9 with its screw hole D5.5, its edge at 95 degrees)
# standing tip down as lines; and an SCLCR 2525 M12 (shank 25 x 25, 150
# long, head 7 beyond the shank's side) lying tip left, as closed
# polylines.
def turning_holders_from_above():
    def holder(b, length, f, lying):
        x0 = -b / 2
        tip = (x0 + f, 0.0)
        a = (tip[0] + 12.9 * math.cos(math.radians(95)), 12.9 * math.sin(math.radians(95)))
        c = (tip[0] + 12.9 * math.cos(math.radians(175)), 12.9 * math.sin(math.radians(175)))
        d = (a[0] + c[0] - tip[0], a[1] + c[1] - tip[1])
        outline = [(x0, length), (x0, 0), c, tip, a, (a[0] + 0.6, 22), (b / 2, 30), (b / 2, length)]
        insert = [tip, a, d, c]
        hole = ((tip[0] + d[0]) / 2, (tip[1] + d[1]) / 2)
        turn = (lambda p: (p[1], -p[0])) if lying else (lambda p: p)
        return [turn(p) for p in outline], [turn(p) for p in insert], turn(hole)
    doc, msp = new()
    outline, insert, hole = holder(20, 125, 20, False)
    chain(msp, outline, closed=True)
    chain(msp, insert, closed=True)
    msp.add_circle(hole, 2.75)
    save(doc, "tournage_sclcr_2020_k12_dessus.dxf")
    doc, msp = new()
    outline, insert, hole = holder(25, 150, 32, True)
    msp.add_lwpolyline(outline, close=True)
    msp.add_lwpolyline(insert, close=True)
    msp.add_circle(hole, 2.75)
    save(doc, "tournage_sclcr_2525_m12_dessus_couche.dxf")


# Shell mills on their arbors. A D63 x 40 shell mill (its corner chamfered
# 1.5) on an arbor (collar D48 to 52, body D40 to 80, shank D32 to 112):
# drawn as one outline of lines on one layer, and as two closed polylines,
# the mill on layer FRAISE and the arbor on layer MANDRIN. A D80 x 50
# shell mill on a taper arbor (collar D56 to 65, body D50 to 100, flange
# D63.5 from 100 to 116, taper to D44.45 at 180), one outline lying tip
# left along X.
def shell_mills_on_arbors():
    def whole(right):
        return [(-x, y) for x, y in reversed(right)] + right
    mill = [(30, 0), (31.5, 1.5), (31.5, 40)]
    arbor = [(24, 40), (24, 52), (20, 52), (20, 80), (16, 80), (16, 112)]
    doc, msp = new()
    chain(msp, whole(mill + arbor), closed=True)
    save(doc, "fraise_a_surfacer_d63_sur_mandrin_un_contour.dxf")
    doc, msp = new()
    doc.layers.add("FRAISE", color=1)
    doc.layers.add("MANDRIN", color=8)
    msp.add_lwpolyline(whole(mill), close=True, dxfattribs={"layer": "FRAISE"})
    msp.add_lwpolyline(whole(arbor), close=True, dxfattribs={"layer": "MANDRIN"})
    save(doc, "fraise_a_surfacer_d63_sur_mandrin_calques.dxf")
    doc, msp = new()
    right = [(38.5, 0), (40, 1.5), (40, 50), (28, 50), (28, 65), (25, 65), (25, 100), (31.75, 100), (31.75, 116),
             (22.2, 116), (22.2, 180)]
    chain(msp, [(y, x) for x, y in whole(right)], closed=True)
    save(doc, "fraise_a_surfacer_d80_mandrin_cone_couchee.dxf")


if __name__ == "__main__":
    import sys
    only = sys.argv[1:]
    if only:
        for name in only:
            globals()[name]()
        sys.exit(0)
    endmill_gaps()
    neck_rectangles()
    reduced_shanks()
    broken_view()
    a4_torus()
    lying_split_sides()
    exploded_dimensions()
    true_colours()
    hatch_only_ball()
    boring_bar()
    paper_space_only_torus()
    two_insert_drills()
    hatch_boundaries()
    thread_mills_sharp_teeth()
    turning_holders_from_above()
    shell_mills_on_arbors()
