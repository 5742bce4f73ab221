// One rule for a stack in every file: a small library of assemblies (stacks
// of components with and without outlines, an outline that is a holder's
// edge alone as a WorkNC holder file gives it, a collet of no length, stored
// out lengths that agree with the stack, disagree with it or are missing,
// names holding "/", "#" and "<") goes through every pair of formats that
// write and read assemblies: written with A, read with A, written with B,
// read with B. After each reading every assembly has its gauge length, its
// out length and its stack height, and its stack the same outline, unless
// the export's box names the loss of the outlines. A format whose reader
// gives no assemblies back (a CSV line is read as a cutter, BDCI tables hold
// stand-alone cutters, an ISO 13399 assembly file holds no item) must name
// that loss in its box, and then none may come back half. The PowerMill
// macro, which has no reader, ends each chain: its overhang and holder
// sections add up to each assembly's gauge length.
#include <gtest/gtest.h>

#include "core/ressource.h"
#include "core/settings.h"
#include "core/vb.h"
#include "formats/cam1/lecture_ncsimul_lib.h"
#include "formats/cam2/lecture_fusion360.h"
#include "formats/cam2/lecture_hsm.h"
#include "formats/iso13399/lecture_din4000.h"
#include "formats/cam1/lecture_vericut_xml.h"
#include "formats/cam1/lecture_worknc.h"
#include "formats/cam1/lecture_worknc_hld.h"
#include "formats/cam1/lecture_worknc_hlx.h"
#include "formats/cam1/lecture_worknc_import.h"
#include "formats/cam1/lecture_worknc_wkz.h"
#include "formats/iso13399/lecture_iso13399.h"
#include "formats/tables/lecture_bdci.h"
#include "formats/tables/lecture_csv_generique.h"
#include "libfiles/lecture_tebis.h"
#include "libfiles/lecture_xml_librairie.h"
#include "model/contour_composant.h"
#include "model/library.h"
#include "model/longueur_sortie.h"
#include "support/library_fixture.h"
#include "formats/worknc_dossier_essai.h"
#include "support/rich_library.h"
#include "support/scripted_ui.h"
#include "support/test_env.h"
#include "ui/main/dispatch_formats.h"
#include "ui/main/menu_export.h"
#include "ui/main/menu_export_element.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

namespace {

// ---- The library ------------------------------------------------------------------

Holder composant(const QString& nom, float longueur, float bas, float haut, std::initializer_list<ProfilPoint> contour)
{
    Holder h = richlib::component(1, "BASICHOLDER", nom, longueur, bas, haut);
    h.Profil = VBArray<ProfilPoint>();
    for (const ProfilPoint& p : contour)
        h.Profil.append(p);
    h.NbProfil = h.Profil.count();
    h.AssemblyOnly = 1;
    return h;
}

ProfilPoint pt(float x, float y) { return richlib::point(x, y, "C"); }

// An assembly of a cutter of diameter `d` (each assembly its own, so that
// every format finds it again whatever it makes of its name) in `pile`.
void assemblage(const QString& nom, const char* type, float d, float longueurFraise, const QList<Holder>& pile,
                float longueur, float sortie)
{
    ToolListe& l = Librairie();
    Cutter c = richlib::cutter(type[0] == 'S' ? 1 : 2, type, nom + QStringLiteral(" fraise"), d, longueurFraise);
    c.AssemblyOnly = 1;
    Tool t;
    t.Ident = nom;
    t.NumType = c.NumType;
    t.Unit = QStringLiteral("MM");
    t.Length = longueur;
    t.LengthOutPut = sortie;
    float hauteur = 0;
    for (const Holder& h : pile)
        hauteur += h.Length;
    t.LengthToolHolder = hauteur;
    t.SettingLen = longueur;
    // A cutting-data set: a CSV line is one.
    t.Param.append(richlib::cuttingSet("ACIER", d, 180, 0.05f, 5730, 1146));
    t.NbCutPara = t.Param.count();
    t.CutterIndex = l.addCutter(c);
    for (const Holder& h : pile)
        t.HolderList.append(l.addHolder(h));
    t.NbHolder = t.HolderList.count();
    l.addTool(t);
}

void construire()
{
    const Holder mandrin = composant(QStringLiteral("Mandrin HSK63/ER32"), 100, 33, 63, {});
    const Holder pince = composant(QStringLiteral("Pince ER32 #10"), 0, 10, 33, {});
    // Drawn from the axis round the holder and back.
    const Holder frettage = composant(QStringLiteral("Frettage <6>"), 80, 6, 63,
                                      {pt(0, 0), pt(6, 0), pt(6, 40), pt(20, 60), pt(31.5f, 80), pt(0, 80)});
    // The edge alone, as a WorkNC holder file gives it.
    const Holder rallonge =
        composant(QStringLiteral("Rallonge D20"), 100, 10, 20, {pt(5, 0), pt(10, 0), pt(10, 100)});
    const Holder hydro = composant(QStringLiteral("Hydro HSK63 D20"), 90, 20, 63, {});
    // Its outline rises above its gauge length into the spindle.
    const Holder weldon = composant(QStringLiteral("Weldon SK40"), 70, 12, 63,
                                    {pt(0, 0), pt(16, 0), pt(16, 50), pt(31.5f, 70), pt(22, 90), pt(0, 90)});
    // Stored out length that agrees with the stack, one that disagrees (typed
    // again), none, and a length typed again while the out length was kept.
    assemblage(QStringLiteral("T1 Fraise/ER32 <10>"), "ENDCUTTER", 10, 35, {pince, mandrin}, 135, 35);
    assemblage(QStringLiteral("T2 #frettée"), "SPHERECUTTER", 6, 25, {frettage}, 105, 20);
    assemblage(QStringLiteral("T3 rallonge"), "ENDCUTTER", 16, 40, {rallonge, hydro}, 225, 0);
    assemblage(QStringLiteral("T4 Weldon/court"), "ENDCUTTER", 12, 40, {weldon}, 125, 40);
    // Its out length alone, as a reader that gives no gauge length leaves it.
    assemblage(QStringLiteral("T5 sortie seule"), "ENDCUTTER", 8, 30, {hydro}, 0, 32);
}

// ---- What is compared -------------------------------------------------------------

// The radius of a stack's outline half-way between each two heights where it
// turns: what a collision check sees of it.
QList<QPair<float, float>> rayons(const VBArray<ProfilPoint>& c)
{
    QList<QPair<float, float>> r;
    for (int i = 1; i < c.count(); ++i) {
        const ProfilPoint &a = c[i], &b = c[i + 1];
        if (b.Y - a.Y > 0.01f) {
            const float y = (a.Y + b.Y) / 2;
            r.append({y, a.X + (b.X - a.X) * (y - a.Y) / (b.Y - a.Y)});
        }
    }
    return r;
}

// The radius of an outline at height y (the widest where it steps).
float rayonA(const VBArray<ProfilPoint>& c, float y)
{
    float r = -1;
    for (int i = 1; i < c.count(); ++i) {
        const ProfilPoint &a = c[i], &b = c[i + 1];
        if (y < std::min(a.Y, b.Y) - 1e-3f || y > std::max(a.Y, b.Y) + 1e-3f)
            continue;
        const float x = b.Y - a.Y > 1e-4f ? a.X + (b.X - a.X) * (y - a.Y) / (b.Y - a.Y) : std::max(a.X, b.X);
        r = std::max(r, x);
    }
    return r;
}

struct Etat {
    float jauge = 0, sortie = 0, pile = 0;
    VBArray<ProfilPoint> contour;
    bool corps = false; // its cutter has a body outline
    QString nom;
};

Etat etat(const ToolListe& l, const Tool& t)
{
    Etat e;
    e.pile = model::Longueur_Pile(l, t);
    e.sortie = model::Longueur_Sortie(l, t, e.pile);
    e.jauge = model::Longueur_Jauge(l, t, e.pile);
    model::Contour_Pile(l, t, e.contour, 0);
    e.corps = l.Cutters.valid(t.CutterIndex) && l.Cutters[t.CutterIndex].Profil.count() > 0;
    e.nom = t.Ident;
    return e;
}

// Each assembly that has a cutter, by its cutter's diameter.
std::map<float, Etat> etats()
{
    const ToolListe& l = Librairie();
    std::map<float, Etat> r;
    for (const Tool& t : l.Tools)
        if (l.Cutters.valid(t.CutterIndex) && t.NbHolder > 0)
            r[l.Cutters[t.CutterIndex].Diameter] = etat(l, t);
    return r;
}

// The differences between the assemblies before and after, one line each.
// `corpsEnPile`: the format writes a cutter's body below the holder, in the
// stack's outline (the out length is then shorter by as much): only the
// gauge length and the stack adding up to it are compared for those.
QStringList ecarts(const std::map<float, Etat>& avant, const std::map<float, Etat>& apres, bool contours,
                   bool corpsEnPile = false)
{
    QStringList r;
    auto proche = [](float a, float b) { return std::fabs(a - b) <= 2e-3f; };
    for (const auto& [d, a] : avant) {
        const auto it = apres.find(d);
        if (it == apres.end()) {
            r << QStringLiteral("D%1: missing").arg(d);
            continue;
        }
        const Etat& b = it->second;
        if (!proche(a.jauge, b.jauge))
            r << QStringLiteral("D%1: gauge %2 -> %3").arg(d).arg(a.jauge).arg(b.jauge);
        if (!proche(b.sortie + b.pile, b.jauge))
            r << QStringLiteral("D%1: %2 + %3 is not %4").arg(d).arg(b.sortie).arg(b.pile).arg(b.jauge);
        if (corpsEnPile && a.corps)
            continue;
        if (!proche(a.sortie, b.sortie))
            r << QStringLiteral("D%1: out length %2 -> %3").arg(d).arg(a.sortie).arg(b.sortie);
        if (!proche(a.pile, b.pile))
            r << QStringLiteral("D%1: stack %2 -> %3").arg(d).arg(a.pile).arg(b.pile);
        if (!contours)
            continue;
        for (const auto& [y, x] : rayons(a.contour))
            if (std::fabs(rayonA(b.contour, y) - x) > 0.01f)
                r << QStringLiteral("D%1: outline at %2: %3 -> %4").arg(d).arg(y).arg(x).arg(rayonA(b.contour, y));
    }
    return r;
}

// ---- The formats ------------------------------------------------------------------

QString exporter(int index, const QString& chemin, QString* boite)
{
    ScriptedUi ui;
    if (!chemin.isEmpty())
        ui.fileNames << chemin;
    ui.answers << ui::Answer::Yes;
    MenuExport::Mnu_Export_Click(index);
    *boite = ui.boxes.isEmpty() ? QString() : ui.boxes.last().text;
    return *boite;
}

struct Format {
    const char* nom;
    // Writes the library into the folder through the Export menu; the
    // export's box.
    std::function<QString(const QString&)> ecrire;
    std::function<void(const QString&)> lire;
    // The text the box names when the outlines of components are lost (0:
    // the format keeps them).
    int perteContours = 0;
    // A cutter's body stands in the stack's outline (see ecarts).
    bool corpsEnPile = false;
    // The texts the box names one of when no assembly comes back (none:
    // they do).
    QList<int> perteAssemblages = {};
    // The text the box starts with after a write.
    int reussite = 1113;
    // The text the box names when each assembly comes back as a cutter of
    // its own (0: none does); that cutter stands out by the assembly's out
    // length.
    int enFraises = 0;
    // The text under which the box lists the assemblies it wrote without a
    // holder, none of theirs having a shape (0: the format has none).
    int sansPorte = 0;
    // The texts whose count in the box is the elements left out or not
    // read back, each with at most one cutter: that many cutters may be
    // missing afterwards.
    QList<int> fraisesNommees = {};
};

void lireWorkNC(const QString& d)
{
    settings().LectureHLX = settings().ExportHLX;
    Relire_Dossier_WorkNC(d + QStringLiteral("/Tools"));
}

QString ecrireWorkNC(const QString& d, int version, bool hlx)
{
    Settings& s = settings();
    s.Chemin_HolderWnc = d + QStringLiteral("/Holder");
    s.Chemin_ToolLibWnc = d + QStringLiteral("/Tools");
    s.ExportHLX = hlx;
    s.Version_WNC = version;
    QString boite;
    return exporter(6, QString(), &boite);
}

// Each stand-alone cutter and each assembly through the tree's ISO 13399
// export, a file of its own; every box, one after another.
QString ecrireISO13399(const QString& d)
{
    ToolListe& l = Librairie();
    QString boites;
    auto exporter = [&](int cutter, int assemblage, const QString& nom) {
        l.Sel_Comp = 0;
        l.Sel_Tool = cutter;
        l.Sel_Assm = assemblage;
        ScriptedUi ui;
        ui.fileNames << d + QLatin1Char('/') + nom + QStringLiteral(".p21");
        MenuExportElement::Click(QStringLiteral("mnuExportISO13399"));
        // An assembly's export opens with a notice of its own before the
        // write's box.
        for (const auto& b : ui.boxes)
            if (b.text != Ressource::MyLoadResString(1304))
                boites += b.text + QLatin1Char('\n');
    };
    for (int i = 1; i <= l.NB_Tool_Ind; ++i)
        exporter(l.Tool_Ind[i], 0, QStringLiteral("f%1").arg(i));
    for (int i = 1; i <= l.NB_Assm; ++i)
        exporter(0, i, QStringLiteral("a%1").arg(i));
    return boites;
}

// Each file through the reader the Import menu calls.
void lireISO13399(const QString& d)
{
    DispatchFormats::lecteursParDefaut();
    for (const QString& f : QDir(d).entryList({QStringLiteral("*.p21")}, QDir::Files))
        DispatchFormats::lecteurs().Lecture_ISO13399(d + QLatin1Char('/') + f);
}

QList<Format> formats()
{
    auto f = [](const QString& d, const char* nom) { return d + QLatin1Char('/') + QLatin1String(nom); };
    return {
        {"native", [f](const QString& d) { QString b; return exporter(1, f(d, "lib.xml"), &b); },
         [f](const QString& d) { LECTURE_XML::Lecture_Librairie_XML(f(d, "lib.xml"), 1, QString()); }},
        {"txf", [f](const QString& d) { QString b; return exporter(3, f(d, "lib.txf"), &b); },
         [f](const QString& d) { LECTURE_TEBIS::Lecture_Librairie_TXF(f(d, "lib.txf"), -1, QString()); }},
        {"vericut",
         [f](const QString& d) {
             settings().VericutFormatTap = true;
             QString b;
             return exporter(4, f(d, "lib.tls"), &b);
         },
         [f](const QString& d) { LECTURE_VERICUT::Lecture_Vericut_XML(f(d, "lib.tls")); }, 0, false, {}, 1113, 0,
         22691},
        {"ncsimul", [f](const QString& d) { QString b; return exporter(5, f(d, "lib.lib"), &b); },
         [f](const QString& d) {
             model::DossierImport() = d;
             LECTURE_NCSIMUL_LIB::Lecture_NCSimul_Lib(f(d, "lib.lib"), 0, 0);
         },
         21516},
        {"worknc outlines", [](const QString& d) { return ecrireWorkNC(d, 0, false); }, lireWorkNC, 0, true},
        {"worknc holder libraries", [](const QString& d) { return ecrireWorkNC(d, 7, true); }, lireWorkNC},
        {"csv", [f](const QString& d) { QString b; return exporter(9, f(d, "lib.csv"), &b); },
         [f](const QString& d) { LECTURE_CSV_GENERIQUE::Lecture_CSV_Generique(f(d, "lib.csv"), true); }, 0, false,
         // Read back as cutters; not written at all when they came back
         // without cutting data (a line is a set).
         {21532, 21150}, 1113, 21532, 0, {21150}},
        {"bdci", [](const QString& d) { QString b; return exporter(10, d, &b); },
         [](const QString& d) { LECTURE_BDCI::Lecture_BDCI(d, true); }, 0, false, {21159}, 1409, 0, 0, {21159}},
        {"iso 13399", ecrireISO13399, lireISO13399, 0, false, {21155}, 1113, 0, 0, {21155}},
    };
}

// Each assembly's overhang and the height of its holder sections in a
// PowerMill macro, by the tool's name.
QMap<QString, QPair<double, double>> macro(const QString& chemin)
{
    QFile f(chemin);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    QMap<QString, QPair<double, double>> r;
    QString element;
    for (const QString& l : QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"))) {
        if (l.startsWith(QLatin1String("$ToolName='"))) {
            element = l.mid(11).chopped(1);
            r[element] = {0, 0};
        } else if (l.startsWith(QLatin1String("EDIT TOOL $ToolName OVERHANG '"))) {
            r[element] = {l.mid(30).chopped(1).toDouble(), 0}; // the assembly's line comes last
        } else if (l.startsWith(QLatin1String("EDIT TOOL $ToolName HOLDER_COMPONENT LENGTH '"))) {
            r[element].second += l.mid(45).chopped(1).toDouble();
        }
    }
    return r;
}

// Every assembly of the loaded library: its overhang and holders in the
// Export menu's PowerMill macro add up to its gauge length, and it has
// holders when its stack has any height.
QStringList macroAdditionne(const QString& dossier)
{
    settings().LgChampPowerMill = 1000;
    // An empty library is not written: nothing to add up.
    if (Librairie().NB_Tool_Ind + Librairie().NB_Comp_Ind + Librairie().NB_Assm == 0)
        return {};
    const QString chemin = dossier + QStringLiteral("/lib.mac");
    QString boite;
    exporter(7, chemin, &boite);
    const QMap<QString, QPair<double, double>> m = macro(chemin);
    const ToolListe& l = Librairie();
    QStringList r;
    for (const Tool& t : l.Tools) {
        if (!l.Cutters.valid(t.CutterIndex) || t.NbHolder == 0)
            continue;
        const Etat e = etat(l, t);
        if (!m.contains(t.Ident)) {
            r << t.Ident + QStringLiteral(": not in the macro");
            continue;
        }
        const auto [porteAFaux, porte] = m.value(t.Ident);
        if (e.pile > 0.2f && porte <= 0)
            r << t.Ident + QStringLiteral(": no holder section");
        if (std::fabs(porteAFaux + porte - e.jauge) > 0.02)
            r << QStringLiteral("%1: overhang %2 + holder %3 is not %4").arg(t.Ident).arg(porteAFaux).arg(porte).arg(e.jauge);
    }
    return r;
}

// When the box says each assembly came back as a cutter of its own: each
// cutter whose assembly had a stack, by its diameter, whose length is not the
// assembly's out length.
QStringList sortiesEnFraises(const Format& f, const QString& boite, const std::map<float, Etat>& avant)
{
    QStringList r;
    if (f.enFraises == 0 || !boite.contains(Ressource::MyLoadResString(f.enFraises)))
        return r;
    const ToolListe& l = Librairie();
    for (const auto& [d, e] : avant) {
        bool trouve = false;
        for (const Cutter& c : l.Cutters)
            if (c.Diameter == d) {
                trouve = true;
                if (std::fabs(c.Length - e.sortie) > 2e-3f)
                    r << QStringLiteral("D%1: cutter length %2, out length %3").arg(d).arg(c.Length).arg(e.sortie);
            }
        if (!trouve)
            r << QStringLiteral("D%1: no cutter").arg(d);
    }
    return r;
}

// True when the box of a format whose reader gives no assemblies back names
// that loss.
bool perdus(const Format& f, const QString& boite)
{
    for (int texte : f.perteAssemblages)
        if (boite.contains(Ressource::MyLoadResString(texte)))
            return true;
    return false;
}

class Chaine : public TestExportsFrancais {
protected:
    // Written with `a` into a fresh folder and read back into an empty
    // library; the export's box.
    QString passer(const Format& a, const QString& dossier)
    {
        QDir().mkpath(dossier);
        const int nombre = Librairie().NB_Assm;
        const QString boite = a.ecrire(dossier);
        // After a format that gave no assembly back there may be nothing
        // to write.
        // A format that writes none of them says there is nothing to write
        // and names why.
        if (nombre > 0 && !(boite.startsWith(Ressource::MyLoadResString(1114)) && perdus(a, boite))) {
            EXPECT_TRUE(boite.startsWith(Ressource::MyLoadResString(a.reussite))) << a.nom << ": " << boite.toStdString();
        }
        model::reset();
        a.lire(dossier);
        return boite;
    }
};

TEST_F(Chaine, EveryPairOfFormatsKeepsEachAssemblysLengthsAndStack)
{
    const QList<Format> fs = formats();
    for (const Format& a : fs) {
        for (const Format& b : fs) {
            const QString paire = QLatin1String(a.nom) + QStringLiteral(" then ") + QLatin1String(b.nom);
            SCOPED_TRACE(paire.toStdString());
            resetSettings();
            settings().MYLangId = 1036;
            model::reset();
            construire();
            const std::map<float, Etat> origine = etats();
            ASSERT_EQ(origine.size(), 5u);
            const QString d = dir + QLatin1Char('/') + QLatin1String(a.nom) + QStringLiteral(" - ") + QLatin1String(b.nom);
            const QString boiteA = passer(a, d + QStringLiteral("/a"));
            const bool contoursA = a.perteContours == 0 || !boiteA.contains(Ressource::MyLoadResString(a.perteContours));
            const std::map<float, Etat> lu = etats();
            // No assembly back: the box says so, and none comes back half.
            const bool assemblagesA = !perdus(a, boiteA);
            if (!assemblagesA) {
                EXPECT_TRUE(lu.empty()) << a.nom;
            }
            const QStringList fa = sortiesEnFraises(a, boiteA, origine);
            EXPECT_TRUE(fa.isEmpty()) << fa.join(QLatin1Char('\n')).toStdString();
            const QStringList ea = ecarts(assemblagesA ? origine : lu, lu, contoursA, a.corpsEnPile);
            EXPECT_TRUE(ea.isEmpty()) << a.nom << ":\n" << ea.join(QLatin1Char('\n')).toStdString();
            const QString boiteB = passer(b, d + QStringLiteral("/b"));
            const bool contoursB =
                contoursA && (b.perteContours == 0 || !boiteB.contains(Ressource::MyLoadResString(b.perteContours)));
            // After a format that put a cutter's body in the stack, the
            // next one keeps that stack; a cutter that came back with a body
            // has it put in the stack by the next one that does so.
            std::map<float, Etat> avant = a.corpsEnPile || !assemblagesA ? lu : origine;
            for (auto& [d, e] : avant)
                if (lu.count(d))
                    e.corps = lu.at(d).corps;
            const std::map<float, Etat> luB = etats();
            if (!avant.empty() && perdus(b, boiteB)) {
                EXPECT_TRUE(luB.empty()) << b.nom;
                const QStringList fb = sortiesEnFraises(b, boiteB, avant);
                EXPECT_TRUE(fb.isEmpty()) << fb.join(QLatin1Char('\n')).toStdString();
                avant.clear();
            }
            const QStringList e = ecarts(avant, luB, contoursB, b.corpsEnPile);
            EXPECT_TRUE(e.isEmpty()) << e.join(QLatin1Char('\n')).toStdString();
            const QStringList m = macroAdditionne(d + QStringLiteral("/b"));
            EXPECT_TRUE(m.isEmpty()) << m.join(QLatin1Char('\n')).toStdString();
        }
    }
}

// ---- Libraries read from the peers' files -------------------------------------------

// What a machine runs on: the diameter of every cutter (stand-alone or in
// an assembly), and each assembly's gauge length, out length, stack and
// holder shape.
struct Machine {
    QList<float> diametres;
    std::map<float, Etat> assemblages;
};

Machine machine()
{
    Machine m;
    for (const Cutter& c : Librairie().Cutters)
        if (c.Diameter > 0)
            m.diametres << c.Diameter;
    m.assemblages = etats();
    return m;
}

// The diameters of `avant` that `apres` has no cutter of (to a thousandth: a
// conical cutter's is worked out from its angle and lengths again).
QStringList diametresPerdus(const Machine& avant, const Machine& apres)
{
    QStringList r;
    for (float d : avant.diametres)
        if (std::none_of(apres.diametres.cbegin(), apres.diametres.cend(),
                         [d](float x) { return std::fabs(x - d) <= 2e-3f; }))
            r << QStringLiteral("D%1: cutter lost").arg(d);
    return r;
}

// The sum of the counts the box gives (a line "N text") for these texts.
int compte(const QString& boite, const QList<int>& textes)
{
    int n = 0;
    for (int t : textes) {
        const QString texte = Ressource::MyLoadResString(t);
        for (const QString& l : boite.split(QLatin1Char('\n')))
            if (l.contains(texte))
                n += l.section(QLatin1Char(' '), 0, 0).toInt();
    }
    return n;
}

// True when the box lists `nom` under the text `texte` (a count, the text,
// then one name a line).
bool nommeSous(const QString& boite, int texte, const QString& nom)
{
    const QString t = Ressource::MyLoadResString(texte);
    const qsizetype i = boite.indexOf(t);
    if (i < 0)
        return false;
    const QStringList suite = boite.mid(i + t.size()).split(QStringLiteral("\r\n"));
    for (qsizetype k = 1; k < suite.size() && suite[k].startsWith(QLatin1String("    ")); ++k)
        if (suite[k].mid(4) == nom)
            return true;
    return false;
}

// What a pass through the format `f` changed of what a machine runs on.
QStringList changements(const Format& f, const QString& boite, const Machine& avant, const Machine& apres)
{
    QStringList r = diametresPerdus(avant, apres);
    // Cutters of the elements the box says it left out are not lost
    // unawares; more missing than it names are.
    if (!r.isEmpty() && r.size() <= compte(boite, f.fraisesNommees))
        r.clear();
    const bool contours = f.perteContours == 0 || !boite.contains(Ressource::MyLoadResString(f.perteContours));
    if (perdus(f, boite)) {
        if (!apres.assemblages.empty())
            r << QStringLiteral("assemblies back though the box says they are not");
        return r + sortiesEnFraises(f, boite, avant.assemblages);
    }
    // An assembly whose holders have no shape may come back as a cutter
    // when the box names it so.
    std::map<float, Etat> attendus = avant.assemblages;
    for (auto it = attendus.begin(); it != attendus.end();)
        if (f.sansPorte && !apres.assemblages.count(it->first) && nommeSous(boite, f.sansPorte, it->second.nom))
            it = attendus.erase(it);
        else
            ++it;
    r += ecarts(attendus, apres.assemblages, contours, f.corpsEnPile);
    // A cutter's body written in the stack: the out length read back is the
    // one the box names.
    for (const auto& [d, x] : attendus) {
        const auto it = apres.assemblages.find(d);
        if (!f.corpsEnPile || !x.corps || it == apres.assemblages.end() || std::fabs(it->second.sortie - x.sortie) <= 1e-3f)
            continue;
        if (!nommeSous(boite, 22674, x.nom + QStringLiteral(" : ") + vb::CStr(x.sortie) + QStringLiteral(" -> ") +
                                         vb::CStr(it->second.sortie)))
            r << QStringLiteral("D%1: out length %2 -> %3 not named").arg(d).arg(x.sortie).arg(it->second.sortie);
    }
    // A holder that had a shape keeps one.
    for (const auto& [d, x] : avant.assemblages)
        if (contours && x.contour.count() > 0 && apres.assemblages.count(d) &&
            apres.assemblages.at(d).contour.count() == 0)
            r << QStringLiteral("D%1: holder shape lost").arg(d);
    return r;
}

struct Source {
    const char* nom;
    std::function<void()> lire;
};

QList<Source> sources()
{
    auto f = [](const char* chemin) { return testenv::fixture(QLatin1String(chemin)); };
    return {
        {"fusion 360", [f] { LECTURE_FUSION360::Lecture_Fusion360_JSON(f("fusion/bibliotheque.json")); }},
        {"vericut", [f] { LECTURE_VERICUT::Lecture_Vericut_XML(f("vericut/bibliotheque.tls")); }},
        {"hsm", [f] { LECTURE_HSM::Lecture_HSMLIB(f("hsm/bibliotheque.hsmlib")); }},
        {"din 4000", [f] { LECTURE_XML_DIN4000::Lecture_DIN4000(f("din4000/tools.xml"), true, false); }},
    };
}

// The differences a pair still shows, by pair and pass: what each loses is
// to be named in its box or mended, and the test says so when one changes.
// The CSV, BDCI and ISO 13399 writers count the elements they leave out,
// and no more cutters may be missing; VERICUT names an assembly it writes
// without a holder. Empty: every pair keeps what a machine runs on.
const QMap<QString, QStringList>& ouverts()
{
    static const QMap<QString, QStringList> m = {};
    return m;
}

// A library as the peers' readers make it, through every writer of whole
// libraries and back: every cutter comes back with its diameter, every
// assembly with its gauge length, out length, stack and holder shape (unless
// the box names their loss); and what was read back goes through the same
// writer again to the same tools.
TEST_F(Chaine, PeersLibrariesThroughEveryWriterAndBack)
{
    for (const Source& source : sources()) {
        for (const Format& a : formats()) {
            const QString paire = QLatin1String(source.nom) + QStringLiteral(" then ") + QLatin1String(a.nom);
            SCOPED_TRACE(paire.toStdString());
            resetSettings();
            settings().MYLangId = 1036;
            model::reset();
            source.lire();
            const Machine lu = machine();
            ASSERT_FALSE(lu.diametres.isEmpty());
            const QString d = dir + QStringLiteral("/pairs/") + paire;
            const QString boite = passer(a, d + QStringLiteral("/1"));
            const Machine un = machine();
            const QStringList e1 = changements(a, boite, lu, un);
            EXPECT_EQ(e1.join(QLatin1Char('\n')).toStdString(),
                      ouverts().value(paire + QStringLiteral(" 1")).join(QLatin1Char('\n')).toStdString())
                << "first pass, box:\n" << boite.toStdString();
            const QString boite2 = passer(a, d + QStringLiteral("/2"));
            const QStringList e2 = changements(a, boite2, un, machine());
            EXPECT_EQ(e2.join(QLatin1Char('\n')).toStdString(),
                      ouverts().value(paire + QStringLiteral(" 2")).join(QLatin1Char('\n')).toStdString())
                << "second pass, box:\n" << boite2.toStdString();
        }
    }
}

// An assembly as a WorkNC export writes it: its tool file's length, the
// outline of its stack and that outline's height.
struct OutilWNC {
    double longueur = 0;
    QString contour;
    double hauteur = 0;
    int points = 0;
};

double nombreApres(const QString& l, QChar c) { return l.mid(l.lastIndexOf(c) + 1).trimmed().toDouble(); }

// The assemblies of a WorkNC export below `dossier`, by the name of their
// tool file (the folders the import files the elements in are its own).
QMap<QString, OutilWNC> assemblagesWorkNC(const QString& dossier, const QStringList& noms)
{
    QMap<QString, QString> hld;
    QMap<QString, OutilWNC> r;
    QDirIterator it(dossier, {QStringLiteral("*.hld"), QStringLiteral("*.wkz")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString chemin = it.next();
        const QString nom = QFileInfo(chemin).completeBaseName();
        if (!noms.contains(nom))
            continue;
        QFile f(chemin);
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QString texte = QString::fromLatin1(f.readAll());
        if (chemin.endsWith(QLatin1String(".hld"))) {
            hld.insert(nom, texte);
            continue;
        }
        for (const QString& l : texte.split(QStringLiteral("\r\n")))
            if (l.startsWith(QLatin1String("TP_CCTOOLLENGTH")))
                r[nom].longueur = nombreApres(l, QLatin1Char('='));
    }
    for (auto it = hld.constBegin(); it != hld.constEnd(); ++it) {
        OutilWNC& o = r[it.key()];
        o.contour = it.value();
        const QStringList l = it.value().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        for (const QString& x : l)
            if (!x.startsWith(QLatin1Char('#')))
                ++o.points;
        o.hauteur = l.isEmpty() ? 0 : nombreApres(l.last(), QLatin1Char(' '));
    }
    return r;
}

// The library the program ships, through the menus a shop uses: the WorkNC
// export, the WorkNC folder import of what it wrote, then the PowerMill
// macro and the WorkNC export again.
TEST_F(Chaine, TheShippedLibraryThroughWorkNCAndBackKeepsItsHoldersAndLengths)
{
    for (const bool hlx : {false, true}) {
        SCOPED_TRACE(hlx ? "holder libraries" : "outlines only");
        resetSettings();
        settings().MYLangId = 1036;
        model::reset();
        ASSERT_GT(LECTURE_XML::Lecture_Librairie_XML(testenv::sourcePath(QStringLiteral("cnf/tool.xml")), 0, QString()),
                  0);
        QMap<QString, float> jauges;
        {
            const ToolListe& l = Librairie();
            for (const Tool& t : l.Tools)
                jauges.insert(t.Ident, etat(l, t).jauge);
        }
        ASSERT_FALSE(jauges.isEmpty());
        const QString d = dir + (hlx ? QStringLiteral("/hlx") : QStringLiteral("/hld"));
        const QString premier = d + QStringLiteral("/1"), second = d + QStringLiteral("/2");
        EXPECT_TRUE(ecrireWorkNC(premier, hlx ? 7 : 0, hlx).startsWith(Ressource::MyLoadResString(1113)));
        model::reset();
        lireWorkNC(premier);
        {
            const ToolListe& l = Librairie();
            int retrouves = 0;
            for (const Tool& t : l.Tools) {
                if (!jauges.contains(t.Ident))
                    continue;
                ++retrouves;
                EXPECT_NEAR(etat(l, t).jauge, jauges.value(t.Ident), 2e-3) << t.Ident.toStdString();
            }
            EXPECT_EQ(retrouves, jauges.size());
        }
        const QStringList m = macroAdditionne(d);
        EXPECT_TRUE(m.isEmpty()) << m.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(ecrireWorkNC(second, hlx ? 7 : 0, hlx).startsWith(Ressource::MyLoadResString(1113)));
        // Each assembly the second time as the first: with holder libraries
        // the same files; with outlines only the cutter the import read back
        // has a body, which then stands in the outline below the holder,
        // the tool file giving the rest: the same length, the same holder.
        const QMap<QString, OutilWNC> un = assemblagesWorkNC(premier, jauges.keys()),
                                      deux = assemblagesWorkNC(second, jauges.keys());
        EXPECT_EQ(un.size(), jauges.size());
        for (auto it = un.constBegin(); it != un.constEnd(); ++it) {
            SCOPED_TRACE(it.key().toStdString());
            const OutilWNC &a = it.value(), b = deux.value(it.key());
            EXPECT_GE(b.points, 2);
            EXPECT_NEAR(a.longueur + a.hauteur, jauges.value(it.key()), 2e-3);
            EXPECT_NEAR(b.longueur + b.hauteur, jauges.value(it.key()), 2e-3);
            if (hlx) {
                EXPECT_EQ(b.contour.toStdString(), a.contour.toStdString());
                EXPECT_DOUBLE_EQ(b.longueur, a.longueur);
            }
        }
    }
}

} // namespace
