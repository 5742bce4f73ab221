// Every format the program both writes and reads, in one table: a rich
// library is written (through the Export menu's entry where the format has
// one), read back into an empty library and both are compared field by field
// through the library dump. A field that differs must be one the format has
// no place for, listed with the format and named in the export's result box;
// anything else fails.

#include <gtest/gtest.h>

#include "core/ressource.h"
#include "core/settings.h"
#include "formats/cam1/ecriture_ncsimul.h"
#include "formats/cam1/ecriture_vericut.h"
#include "formats/cam1/ecriture_worknc_export.h"
#include "formats/cam1/ecriture_worknc_hlx.h"
#include "formats/cam1/lecture_ncsimul_lib.h"
#include "formats/cam1/lecture_vericut_xml.h"
#include "formats/cam1/lecture_worknc_hlx.h"
#include "formats/cam1/lecture_worknc.h"
#include "formats/cam1/lecture_worknc_hld.h"
#include "formats/cam1/lecture_worknc_wkz.h"
#include "formats/cam2/ecriture_powermill_fichiers.h"
#include "formats/cam2/lecture_powermill.h"
#include "formats/iso13399/ecriture_iso13399.h"
#include "formats/iso13399/lecture_iso13399.h"
#include "formats/iso13399/lecture_iso13399_import.h"
#include "formats/tables/ecriture_bdci_xml.h"
#include "formats/tables/ecriture_csv.h"
#include "formats/tables/ecriture_heidenhain.h"
#include "formats/tables/lecture_heidenhain.h"
#include "formats/tables/lecture_bdci.h"
#include "formats/tables/lecture_csv_generique.h"
#include "libfiles/ecriture_tebis_tset.h"
#include "libfiles/ecriture_tebis_txf.h"
#include "libfiles/lecture_tebis_tset.h"
#include "libfiles/ecriture_xml_librairie.h"
#include "libfiles/lecture_tebis.h"
#include "libfiles/lecture_xml_librairie.h"
#include "formats/worknc_dossier_essai.h"
#include "model/library.h"
#include "model/library_dump.h"
#include "model/magasin.h"
#include "support/library_fixture.h"
#include "formats/worknc_dossier_essai.h"
#include "support/rich_library.h"
#include "support/scripted_ui.h"
#include "support/test_env.h"
#include "ui/main/dispatch_formats.h"
#include "ui/main/menu_export.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <functional>

namespace {

// ---- The comparison ----------------------------------------------------------------

using Champs = QMap<QString, QString>;

// The dump of one record as "path" -> value; nested records give dotted paths.
void lireDump(const QString& dump, const QString& prefixe, Champs& champs)
{
    const QStringList lignes = dump.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QStringList pile;
    QList<int> profondeurs;
    for (int i = 0; i < lignes.size(); ++i) {
        const QString& l = lignes[i];
        const int profondeur = int(l.size() - QString(l).trimmed().size()) / 2;
        while (!profondeurs.isEmpty() && profondeurs.last() >= profondeur) {
            profondeurs.removeLast();
            pile.removeLast();
        }
        const QString texte = l.trimmed();
        const qsizetype egal = texte.indexOf(QLatin1Char('='));
        const QString nom = egal < 0 ? texte : texte.left(egal);
        const QString chemin = (pile.isEmpty() ? prefixe : prefixe + pile.join(QLatin1Char('.')) + QLatin1Char('.')) + nom;
        champs.insert(chemin, egal < 0 ? QString() : texte.mid(egal + 1));
        const bool parent = i + 1 < lignes.size() &&
                            (lignes[i + 1].size() - QString(lignes[i + 1]).trimmed().size()) / 2 > profondeur;
        if (parent) {
            pile << nom;
            profondeurs << profondeur;
        }
    }
}

// An element as compared: its own fields and, for an assembly, those of its
// cutter and of its components in stack order (the indexes into the
// library's arrays are left out: they say where, not what).
struct Element {
    QString genre; // "Cutter", "Holder", "Tool"
    QString nom;
    Champs champs;
};

Champs vue(const ToolListe& lib, const QString& genre, int i)
{
    Champs c;
    if (genre == QLatin1String("Cutter")) {
        lireDump(model::dumpCutter(lib.Cutters[i]), QString(), c);
    } else if (genre == QLatin1String("Holder")) {
        lireDump(model::dumpHolder(lib.Holders[i]), QString(), c);
    } else {
        const Tool& t = lib.Tools[i];
        lireDump(model::dumpTool(t), QString(), c);
        c.remove(QStringLiteral("CutterIndex"));
        c.remove(QStringLiteral("HolderList"));
        if (lib.Cutters.valid(t.CutterIndex)) {
            c.insert(QStringLiteral("Cutter"), QString());
            lireDump(model::dumpCutter(lib.Cutters[t.CutterIndex]), QStringLiteral("Cutter."), c);
        }
        for (int k = 1; k <= t.HolderList.count(); ++k) {
            if (!lib.Holders.valid(t.HolderList[k]))
                continue;
            const QString nom = QStringLiteral("Holder ") + QString::number(k);
            c.insert(nom, QString());
            lireDump(model::dumpHolder(lib.Holders[t.HolderList[k]]), nom + QLatin1Char('.'), c);
        }
    }
    return c;
}

QList<Element> elements(const ToolListe& lib)
{
    QList<Element> r;
    for (int k = 1; k <= lib.Tool_Ind.count(); ++k)
        if (lib.Cutters.valid(lib.Tool_Ind[k]))
            r.append({QStringLiteral("Cutter"), lib.Cutters[lib.Tool_Ind[k]].Ident,
                      vue(lib, QStringLiteral("Cutter"), lib.Tool_Ind[k])});
    for (int k = 1; k <= lib.Comp_Ind.count(); ++k)
        if (lib.Holders.valid(lib.Comp_Ind[k]))
            r.append({QStringLiteral("Holder"), lib.Holders[lib.Comp_Ind[k]].Ident,
                      vue(lib, QStringLiteral("Holder"), lib.Comp_Ind[k])});
    for (int i = 1; i <= lib.Tools.count(); ++i)
        r.append({QStringLiteral("Tool"), lib.Tools[i].Ident, vue(lib, QStringLiteral("Tool"), i)});
    // The magazine's pockets that hold something, from the library dump,
    // named by their T number.
    Champs tout;
    lireDump(model::dumpLibrary(lib), QString(), tout);
    for (int i = 0; i <= lib.Tsets.count(); ++i) {
        if (!lib.Tsets.valid(i) || lib.Tsets[i].Name.isEmpty())
            continue;
        const QString prefixe = QStringLiteral("Tset ") + QString::number(i) + QLatin1Char('.');
        Champs c;
        for (auto it = tout.constBegin(); it != tout.constEnd(); ++it)
            if (it.key().startsWith(prefixe))
                c.insert(it.key().mid(prefixe.size()), it.value());
        r.append({QStringLiteral("Tset"), QStringLiteral("T") + QString::number(i), c});
    }
    return r;
}

// One difference: "Kind.path" with the values before and after. A missing
// element is "Kind.(missing)", one the reader added "Kind.(added)".
struct Ecart {
    QString element;
    QString cle;
    QString avant, apres;
};

// The elements are paired by kind and name.
QList<Ecart> comparer(const QList<Element>& avant, const QList<Element>& apres, const QStringList& genres)
{
    QList<Ecart> r;
    for (const QString& genre : genres) {
        QList<const Element*> a, b;
        for (const Element& e : avant)
            if (e.genre == genre)
                a << &e;
        for (const Element& e : apres)
            if (e.genre == genre)
                b << &e;
        QList<QPair<const Element*, const Element*>> paires;
        for (qsizetype i = 0; i < a.size();) {
            qsizetype j = 0;
            while (j < b.size() && b[j]->nom != a[i]->nom)
                ++j;
            if (j < b.size()) {
                paires.append(qMakePair(a[i], b[j]));
                a.removeAt(i);
                b.removeAt(j);
            } else {
                ++i;
            }
        }
        // The elements are paired by name only: a format that does not carry
        // the names says so by its missing and added elements.
        for (const Element* e : a)
            r.append(Ecart{e->nom, genre + QStringLiteral(".(missing)"), e->nom, QString()});
        for (const Element* e : b)
            r.append(Ecart{e->nom, genre + QStringLiteral(".(added)"), QString(), e->nom});
        for (const auto& [x, y] : paires) {
            QStringList cles = x->champs.keys() + y->champs.keys();
            cles.removeDuplicates();
            // A record on one side only is one difference, not one per field.
            auto parent = [](const QString& cle) {
                const qsizetype point = cle.lastIndexOf(QLatin1Char('.'));
                return point < 0 ? QString() : cle.left(point);
            };
            auto absent = [&](const Champs& c, const QString& cle) {
                const QString p = parent(cle);
                return !p.isEmpty() && !c.contains(p);
            };
            for (const QString& cle : cles) {
                const QString va = x->champs.value(cle, QStringLiteral("(none)"));
                const QString vb = y->champs.value(cle, QStringLiteral("(none)"));
                if ((!x->champs.contains(cle) && absent(x->champs, cle)) ||
                    (!y->champs.contains(cle) && absent(y->champs, cle)))
                    continue;
                // A setting length of 0 stands for the length: reading one
                // back where it equalled the length loses nothing.
                if (cle.endsWith(QLatin1String("SettingLen")) && vb == QLatin1String("0") &&
                    va == x->champs.value(cle.left(cle.size() - 10) + QStringLiteral("Length")))
                    continue;
                // An assembly's out length of 0 is not stored: it stands for
                // its length less its stack's, which a reader may give back.
                if (cle == QLatin1String("LengthOutPut") && va == QLatin1String("0") &&
                    vb.toDouble() == x->champs.value(QStringLiteral("Length")).toDouble() -
                                         x->champs.value(QStringLiteral("LengthToolHolder")).toDouble())
                    continue;
                if (va != vb)
                    r.append(Ecart{x->nom, genre + QLatin1Char('.') + cle, va, vb});
            }
        }
    }
    return r;
}

bool couvert(const QString& cle, const QStringList& motifs)
{
    // "*" stands for any run of characters within one level of the path,
    // "**" for any run, dots included.
    for (const QString& m : motifs) {
        QString motif = QRegularExpression::escape(m);
        motif.replace(QLatin1String("\\*\\*"), QLatin1String("\u0001"));
        motif.replace(QLatin1String("\\*"), QLatin1String("[^.]*"));
        motif.replace(QChar(1), QLatin1String(".*"));
        if (QRegularExpression(QRegularExpression::anchoredPattern(motif)).match(cle).hasMatch())
            return true;
    }
    return false;
}

// ---- The formats ------------------------------------------------------------------

// Fields every reading sets anew whatever the file held: the element's
// stamps and identity in this program, the file it came from, its place in
// the library and the library check's message.
const QStringList Toujours = {
    QStringLiteral("**.UID"),        QStringLiteral("**.MTime"),         QStringLiteral("**.OriginalFile"),
    QStringLiteral("**.Error_Msg"),  QStringLiteral("**.Hidden"),        QStringLiteral("**.AssemblyOnly"),
    QStringLiteral("Tool.Cutter.UID"), QStringLiteral("Tool.Cutter.MTime"),
};

struct Groupe {
    // The text the export's result box shows for these losses: every loss
    // is said to the user, none is only documented here.
    int texte = 0;
    QStringList motifs;
};

struct Format {
    std::string nom;
    // The kinds of element the format holds.
    QStringList genres;
    // Writes the process-wide library into `dossier` as the user does (the
    // Export menu's entry where the format has one) and gives the text of the
    // export's result box.
    std::function<QString(const QString& dossier)> ecrire;
    // Reads what was written into the (emptied) process-wide library.
    std::function<void(const QString& dossier)> lire;
    // What the format has no place for.
    QList<Groupe> pertes;
    // Values the reader works out where the file leaves them out (not
    // losses: the file never held them).
    QStringList completes;
    // A magazine format: read back into the library without its pockets.
    bool magasin = false;
    // Faults the round trip shows that are not mended yet (each one named
    // in the report of this change); a fault mended must leave this list.
    QStringList defauts;
};

// The Export menu's entry `index` clicked as the user does: `chemin` answers
// its file or folder dialog, Yes its question. The text of its result box,
// which must tell a write that went well.
QString exporter(int index, const QString& chemin, int texteReussite = 1113)
{
    ScriptedUi ui;
    if (!chemin.isEmpty())
        ui.fileNames << chemin;
    ui.answers << ui::Answer::Yes;
    MenuExport::Mnu_Export_Click(index);
    const QString boite = ui.boxes.isEmpty() ? QString() : ui.boxes.last().text;
    EXPECT_TRUE(boite.startsWith(Ressource::MyLoadResString(texteReussite))) << boite.toStdString();
    return boite;
}

Format format(std::string nom, QStringList genres)
{
    Format f;
    f.nom = std::move(nom);
    f.genres = std::move(genres);
    return f;
}

const QStringList TousGenres = {QStringLiteral("Cutter"), QStringLiteral("Holder"), QStringLiteral("Tool")};

QString fichier(const QString& dossier, const char* nom) { return dossier + QLatin1Char('/') + QLatin1String(nom); }

QStringList fichiersSous(const QString& dossier, const QString& motif)
{
    QStringList r;
    QDirIterator it(dossier, {motif}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        r << it.next();
    r.sort();
    return r;
}

// Patterns shared by several formats.
const QStringList Jeux = {QStringLiteral("**Param *"), QStringLiteral("**NbCutPara")};
const QStringList Dossiers = {QStringLiteral("**OrigineFolder")};
const QStringList Remarques = {QStringLiteral("**.Remark")};
const QStringList Numeros = {QStringLiteral("**.Number")};
const QStringList Idn = {QStringLiteral("**.IDN")};
// The outline's points: their kind (cutting or not) and, where the file
// holds a shape, the points worked out again from it.
const QStringList Contours = {QStringLiteral("**Profil count**"), QStringLiteral("**NbProfil**"), QStringLiteral("**ProfilFF count**")};
// Couplings other than their nominal diameter and kind: names, groups and
// clamping ranges come from the reader's connection tables.
const QStringList Couplages = {QStringLiteral("**.CpDn.**"), QStringLiteral("**.CpUp.**")};
// The thread of a tap.
const QStringList Filetage = {QStringLiteral("**.Pitch"), QStringLiteral("**.ThreadType")};
// A cutter's type, which a file without one gives back as the reader works
// it out (and the assembly's, which follows its cutter's).
const QStringList Types = {QStringLiteral("Cutter.Type"), QStringLiteral("Cutter.NumType"), QStringLiteral("Tool.Cutter.Type"),
                           QStringLiteral("Tool.Cutter.NumType"), QStringLiteral("Tool.NumType")};
// A drill's pilot, a point, a chamfer and a reamer's tolerance.
const QStringList Cotes = {QStringLiteral("**.DrillDiam"), QStringLiteral("**.DrillLen"), QStringLiteral("**.PointDiam"),
                           QStringLiteral("**.PointLen"), QStringLiteral("**.ChamferLen"), QStringLiteral("**.UpperChamferLen"),
                           QStringLiteral("**.ChamferAng"), QStringLiteral("**.ReamerTol")};
// The technology of a drill or tap and a plunge angle the file leaves out.
const QStringList Technologie = {QStringLiteral("**.TypeTool"), QStringLiteral("**.PlungeAng")};

// The values few formats have a place for, each named by its own text: a
// turning tool's insert and lathe holder (or the whole turning tool, read
// back as a mill), a component's catalogue data, an assembly's collision
// settings, a cutter's mesh and cutting profile, a set's date and speed,
// clamping limits.
QStringList deComposant(std::initializer_list<const char*> champs)
{
    QStringList r;
    for (const char* c : champs)
        r << QStringLiteral("Holder.") + QLatin1String(c) << QStringLiteral("Tool.Holder *.") + QLatin1String(c);
    return r;
}
// An insert (and the cutter's mark of a tool with inserts).
const QStringList Plaquette = {QStringLiteral("**.NbInsert"), QStringLiteral("**.Insert *"), QStringLiteral("**.Insert *.*"),
                               QStringLiteral("Cutter.EdgeType")};
const QStringList PorteTournage = {QStringLiteral("**.LatheHolder.*")};
// `tournageGarde`: a turning tool comes back as one, with what its file
// carries of its insert and lathe holder.
QList<Groupe> details(bool tournageGarde)
{
    QList<Groupe> tournage;
    if (tournageGarde)
        tournage = {{21560, Plaquette}, {21561, PorteTournage}};
    else
        tournage = {{21567, Plaquette + PorteTournage + QStringList{QStringLiteral("Cutter.Type"), QStringLiteral("Cutter.NumType"),
                                                                    QStringLiteral("Cutter.TypeTool")}}};
    return tournage + QList<Groupe>{
           {21562, deComposant({"Fabricant", "REF_Fabricant", "Price", "Weight", "MinSpindleSpeed", "MaxSpindleSpeed",
                                 "CutFactor", "Cp*.Group", "Cp*.MinLen", "Cp*.MaxLen", "Cp*.Remark",
                                 "Cp*.GagePointOffset"})},
            {21563, {QStringLiteral("Tool.ColChk_*"), QStringLiteral("Tool.Weight"), QStringLiteral("Tool.MaxSpindleSpeed"),
                     QStringLiteral("Tool.CutFactor"), QStringLiteral("Tool.Origin")}},
            {21564, {QStringLiteral("**.Solid*.**"), QStringLiteral("**NbProfilFF"), QStringLiteral("**ProfilFF count**"),
                     QStringLiteral("Cutter.CpUp.*"), QStringLiteral("Tool.Cutter.CpUp.*")}},
            {21565, {QStringLiteral("**Param *.UpDate"), QStringLiteral("**Param *.S")}},
            {21566, {QStringLiteral("**.ConsiderClamp*"), QStringLiteral("**.MinClamp*"), QStringLiteral("**.MaxClamp*")}}};
}

// What a file of one component (.pmlth, .hlx) has no place for.
const QList<Groupe> PertesComposant = {{21158, {QStringLiteral("**NumTyp"), QStringLiteral("**.Type")}},
                                       {21101, Remarques},
                                       {21102, Dossiers},
                                       {21105, Idn},
                                       {21500, Contours},
                                       {21501, Couplages}};

QList<Format> formats()
{
    QList<Format> t;
    {
        Format f = format("native", TousGenres + QStringList{QStringLiteral("Tset")});
        f.ecrire = [](const QString& d) { return exporter(1, fichier(d, "lib.xml")); };
        f.lire = [](const QString& d) { LECTURE_XML::Lecture_Librairie_XML(fichier(d, "lib.xml"), 1, QString()); };
        // An assembly's drill comes back with a plunge angle the stand-alone
        // one does not get.
        f.completes = {QStringLiteral("Tool.Cutter.PlungeAng")};
        t << f;
    }
    for (float v : {1.1f, 1.2f, 2.0f, 2.1f, 2.2f, 2.3f, 4.1f}) {
        Format f = format("txf_" + QByteArray::number(v, 'f', 1).toStdString(), TousGenres);
        f.ecrire = [v](const QString& d) {
            ECRITURE_TEBIS_TXF::VersionForcee forcee(v);
            return exporter(3, fichier(d, "lib.txf"));
        };
        f.lire = [](const QString& d) { LECTURE_TEBIS::Lecture_Librairie_TXF(fichier(d, "lib.txf"), -1, QString()); };
        f.pertes = {
            {19960, {QStringLiteral("Holder.IDN"), QStringLiteral("Tool.Holder *.IDN")}},
            {21001, Dossiers},
            {21002, {QStringLiteral("**.SettingLen")}},
            {21003, {QStringLiteral("Tool.Number")}},
            {21004, {QStringLiteral("Tool.NumType")}},
            {21104, {QStringLiteral("Cutter.Number"), QStringLiteral("Tool.Cutter.Number")}},
            {21510, {QStringLiteral("Holder.TotalLen"), QStringLiteral("Tool.Holder *.TotalLen")}},
            {21511, {QStringLiteral("**Param *.Comment"), QStringLiteral("**Param *.CutMaterial")}},
            {19959, {QStringLiteral("Holder.(missing)")}},
        };
        // Below 2.0 a set is its materials, feed per tooth, speed, three feed
        // ratios and coolant.
        if (v < 2.0f)
            f.pertes.append({21512, {QStringLiteral("**Param *.AE*"), QStringLiteral("**Param *.AP*"),
                                     QStringLiteral("**Param *.TypeOfApplication"), QStringLiteral("**Param *.WorkGroup")}});
        // The depths of cut are written as ratios of the diameter with six
        // decimals.
        f.pertes.append({21513, {QStringLiteral("**Param *.AP*"), QStringLiteral("**Param *.AE*")}});
        // The reader works out the feeds from the feed per tooth and the
        // speed (the file holds no feed), the use from the application, a
        // corner radius's upper radius, and starts a body outline that does
        // not start on the axis with a point on it; a thread standard of the
        // old dialects comes back under its long name.
        // An assembly's drill gets a plunge angle from the library reader,
        // not from its file.
        // A component comes back with the shape every stack writer gives it:
        // without outline the cone of its length and couplings, an outline
        // that is its edge alone closed on the axis. A set's strategy is
        // the one the machining database gives its application, once that
        // database is loaded.
        f.completes = {QStringLiteral("**.CutMat"),         QStringLiteral("**.UpperRad"), QStringLiteral("Tool.Cutter.PlungeAng"),
                       QStringLiteral("**Param *.TypeOfUse"), QStringLiteral("**Param *.TypeOfStrategy"),
                       QStringLiteral("Holder.NbProfil"), QStringLiteral("Holder.Profil count**"),
                       QStringLiteral("Tool.Holder *.NbProfil"), QStringLiteral("Tool.Holder *.Profil count**"),
                       QStringLiteral("Cutter.NbProfil"),   QStringLiteral("Cutter.Profil count**"),
                       QStringLiteral("Tool.Cutter.NbProfil"), QStringLiteral("Tool.Cutter.Profil count**")};
        for (const char* avance : {"F1", "F2", "F3", "F4", "F5", "F6"})
            f.completes << QStringLiteral("**Param *.") + QLatin1String(avance);
        if (v < 2.0f)
            f.completes << QStringLiteral("**.ThreadType");
        f.pertes += details(true);
        // A turning tool comes back with its insert's inscribed circle and
        // corner radius as its own diameter and corner radius.
        f.pertes.append({21560, {QStringLiteral("Cutter.Diameter"), QStringLiteral("Cutter.CornerRad")}});
        t << f;
    }
    {
        Format f = format("tset", {QStringLiteral("Tset")});
        f.magasin = true;
        f.ecrire = [](const QString& d) {
            ECRITURE_TEBIS_TXF::Pertes_TSet() = ECRITURE_TEBIS_TXF::PertesTSet();
            EXPECT_EQ(ECRITURE_TEBIS_TXF::Ecriture_TSet_TXF(fichier(d, "mag.txf")), 0);
            return MenuExport::Texte_Pertes_TSet();
        };
        f.lire = [](const QString& d) { LECTURE_TEBIS::Lecture_TSet_TXF(fichier(d, "mag.txf"), 1); };
        // A pocket is its number, its occupant's name, folder and path: the
        // pocket's own name is made again from the occupant's, and the
        // lengths and type are the library's, not the file's.
        f.pertes = {{19963, {QStringLiteral("Tset.Ident")}},
                    {21519, {QStringLiteral("Tset.L"), QStringLiteral("Tset.R"), QStringLiteral("Tset.NumTyp"),
                             QStringLiteral("Tset.SettingLen")}}};
        f.completes = {QStringLiteral("Tset.FullPath")};
        t << f;
    }
    {
        Format f = format("toolt", {QStringLiteral("Tset")});
        f.magasin = true;
        f.ecrire = [](const QString& d) {
            EXPECT_GT(ECRITURE_HEIDENHAIN::Export_Tool_T(fichier(d, "TOOL.T"), 0), 0);
            return MenuExport::Texte_Pertes_Tool_T();
        };
        f.lire = [](const QString& d) {
            model::resetMagasin();
            LECTURE_HEIDENHAIN::Lecture_Tool_T(fichier(d, "TOOL.T"), 0);
        };
        // A NAME cell is read up to its first blank: the pocket comes back
        // with the name cut and without its assembly.
        f.pertes = {{21151, {QStringLiteral("Tset.Name"), QStringLiteral("Tset.Ident"), QStringLiteral("Tset.Adresse"),
                             QStringLiteral("Tset.Correspondance"), QStringLiteral("Tset.TypeAssembly")}},
                    {21153, {QStringLiteral("Tset.Folder")}},
                    // The table holds no path, type or setting length; the
                    // writer gives an empty DIRECT its "-".
                    {21520, {QStringLiteral("Tset.FullPath"), QStringLiteral("Tset.NumTyp"), QStringLiteral("Tset.SettingLen")}}};
        f.completes = {QStringLiteral("Tset.DIRECT")};
        t << f;
    }
    {
        Format f = format("vericut", TousGenres);
        f.ecrire = [](const QString& d) {
            settings().VericutFormatTap = true; // a tap as a tap
            return exporter(4, fichier(d, "lib.tls"));
        };
        f.lire = [](const QString& d) { LECTURE_VERICUT::Lecture_Vericut_XML(fichier(d, "lib.tls")); };
        f.pertes = {
            {21101, Remarques},
            {21102, Dossiers},
            {23220, Jeux},
            {23221, Numeros},
            {21105, {QStringLiteral("Tool.Cutter.IDN"), QStringLiteral("Holder.IDN"), QStringLiteral("Tool.Holder *.IDN")}},
            // The merged component: named after its parts, their outlines
            // one above the other.
            {23222, {QStringLiteral("Tool.NbHolder"), QStringLiteral("Tool.Holder *"), QStringLiteral("Tool.Holder 1.Ident"),
                     QStringLiteral("Tool.Holder 1.TotalLen"), QStringLiteral("Tool.Holder 1.Length")}},
            {21107, {QStringLiteral("Holder.NumTyp"), QStringLiteral("Holder.Type"), QStringLiteral("Tool.Holder *.NumTyp"),
                     QStringLiteral("Tool.Holder *.Type")}},
            // The format holds shapes, not outline points nor couplings: the
            // reader works both out again from the shapes (a cutter without
            // an outline gets one from its shank).
            {21500, Contours},
            {21514, Couplages},
            // The file holds no type, no setting length, and a thread for a
            // tap only.
            {21573, Types},
            {21574, {QStringLiteral("**.SettingLen")}},
            {21502, Filetage},
            // A cutter's usable length is worked out from its shape; an
            // assembly's usable length has no place, its holder length comes
            // back as its stack's height, its components' lengths from their
            // shapes.
            {21583, {QStringLiteral("Cutter.UseableLen"), QStringLiteral("Tool.Cutter.UseableLen")}},
            {21586, {QStringLiteral("Tool.UseableLen")}},
            {22551, {QStringLiteral("Tool.LengthToolHolder")}},
            {21585, {QStringLiteral("Tool.Holder *.Length")}},
            {21587, Cotes + QStringList{QStringLiteral("Cutter.PointAng")}},
            {21588, {QStringLiteral("Holder.TotalLen")}},
        };
        // The reader works these out from the shapes and the APT values (the
        // overall length too, from the shank: it must come back the same).
        f.completes = Technologie +
                      QStringList{QStringLiteral("Cutter.ChamferLen"), QStringLiteral("**.APT_E"), QStringLiteral("**.APT_F"), QStringLiteral("**.CornerRad"),
                                  QStringLiteral("**.Origin"), QStringLiteral("Tool.GagePoint"),
                                  QStringLiteral("Tool.HolderNames**")};
        f.pertes += details(true);
        // A turning tool is written without a shank.
        f.pertes.append({21561, {QStringLiteral("Cutter.TotalLen")}});
        t << f;
    }
    {
        Format f = format("ncsimul", TousGenres);
        f.ecrire = [](const QString& d) { return exporter(5, fichier(d, "lib.lib")); };
        f.lire = [](const QString& d) {
            model::DossierImport() = d;
            LECTURE_NCSIMUL_LIB::Lecture_NCSimul_Lib(fichier(d, "lib.lib"), 0, 0);
        };
        f.pertes = {
            {21108, {QStringLiteral("Holder.(missing)")}},
            {21101, Remarques},
            {21102, Dossiers},
            {23240, Jeux},
            {21104, {QStringLiteral("Tool.Number")}},
            {21105, Idn},
            {21110, {QStringLiteral("Tool.Holder *.Ident")}},
            {21111, {QStringLiteral("Tool.(missing)")}},
            // A cutter's body outline is written as an attachment of its
            // own, so a stand-alone cutter with one comes back as an
            // assembly, and an assembly's cutter with one more component:
            // that one, of no length, stands first in the stack.
            {21515, {QStringLiteral("Cutter.(missing)"), QStringLiteral("Tool.(added)"), QStringLiteral("Tool.NbHolder"),
                     QStringLiteral("Tool.Holder *"), QStringLiteral("Tool.Holder *.Length"),
                     QStringLiteral("Tool.Cutter.NbProfil"), QStringLiteral("Tool.Cutter.Profil count**")}},
            // A component's outline is an IGES file the reader does not take
            // back: it comes back with its length and the radii of its foot
            // and top only; its couplings, class and unit have no place. A
            // stand-alone component is an attachment of its own.
            {21516, {QStringLiteral("Tool.Holder *.NbProfil"), QStringLiteral("Tool.Holder *.Profil count**"),
                     QStringLiteral("Holder.NbProfil"), QStringLiteral("Holder.Profil count**")}},
            {21514, Couplages},
            {21158, {QStringLiteral("Tool.Holder *.NumTyp"), QStringLiteral("Tool.Holder *.Type"),
                     QStringLiteral("Holder.NumTyp"), QStringLiteral("Holder.Type")}},
            {21517, {QStringLiteral("**.EdgeNr"), QStringLiteral("**.RotDir")}},
            {21518, {QStringLiteral("**.Unit")}},
            {21502, Filetage},
            // The section is the type; the one length is the total length too.
            {21573, Types},
            {21575, {QStringLiteral("**.TotalLen")}},
            // Neither usable nor setting lengths, nor an assembly's holder
            // length.
            {21586, {QStringLiteral("Cutter.UseableLen"), QStringLiteral("Tool.Cutter.UseableLen")}},
            {21574, {QStringLiteral("**.SettingLen")}},
            {21584, {QStringLiteral("Tool.UseableLen"), QStringLiteral("Tool.LengthToolHolder")}},
            {21587, Cotes},
        };
        f.completes = Technologie + QStringList{QStringLiteral("**.CornerRad")};
        f.pertes += details(false);
        t << f;
    }
    {
        // One exchange file per cutter: the reader takes cutters only.
        Format f = format("iso13399", TousGenres);
        f.ecrire = [](const QString& d) {
            ECRITURE_ISO13399::Pertes_Ecriture() = ECRITURE_ISO13399::Pertes();
            const ToolListe& lib = Librairie();
            // Each element is exported on its own: a cutter the file cannot
            // model gets no file, and its export's box says it failed.
            QString echecs;
            for (int k = 1; k <= lib.Tool_Ind.count(); ++k)
                if (ECRITURE_ISO13399::Export_STP_Tool(d + QStringLiteral("/c%1.p21").arg(k), lib.Cutters[lib.Tool_Ind[k]],
                                                       lib.Tool_Ind[k]) != ECRITURE_ISO13399::Ecrit)
                    echecs = QStringLiteral("\r\n") + Ressource::MyLoadResString(1100);
            for (int k = 1; k <= lib.Comp_Ind.count(); ++k)
                ECRITURE_ISO13399::Export_STP_Comp(d + QStringLiteral("/h%1.p21").arg(k), lib.Holders[lib.Comp_Ind[k]]);
            for (int i = 1; i <= lib.Tools.count(); ++i)
                ECRITURE_ISO13399::Export_STP_Assm(d + QStringLiteral("/t%1.p21").arg(i), lib.Tools[i]);
            return MenuExport::Texte_Pertes_ISO13399() + echecs;
        };
        f.lire = [](const QString& d) {
            LECTURE_ISO13399::Installer_Import();
            for (const QString& p : fichiersSous(d, QStringLiteral("**.p21")))
                LECTURE_ISO13399::Lecture_ISO13399(p);
        };
        // The reader types every cutter an end mill (a drill's point angle
        // goes with its type); a component's or an assembly's file holds no
        // item.
        f.pertes = {{21154, {QStringLiteral("Cutter.Type"), QStringLiteral("Cutter.NumType"), QStringLiteral("**.PointAng")}},
                    {21155, {QStringLiteral("Holder.(missing)"), QStringLiteral("Tool.(missing)")}},
                    {21101, Remarques},
                    {21102, Dossiers},
                    {21103, Jeux},
                    {21104, Numeros},
                    {21105, Idn},
                    {21500, Contours},
                    {21502, Filetage},
                    {21530, {QStringLiteral("**.RotDir")}},
                    {21587, Cotes}};
        // No property holds a setting length.
        f.pertes.append({21574, {QStringLiteral("**.SettingLen")}});
        f.completes = Technologie;
        f.pertes += details(false);
        // A turning tool has no outline the file can model.
        f.pertes.append({1100, {QStringLiteral("Cutter.(missing)")}});
        t << f;
    }
    {
        // One row per cutting set of a cutter or assembly.
        Format f = format("csv", TousGenres);
        f.ecrire = [](const QString& d) { return exporter(9, fichier(d, "lib.csv")); };
        f.lire = [](const QString& d) { LECTURE_CSV_GENERIQUE::Lecture_CSV_Generique(fichier(d, "lib.csv"), true); };
        // A line is a cutting set read back as a cutter: an element without
        // sets has no line, a stand-alone component none at all, a cutter
        // with two sets comes back as two cutters and an assembly as cutters.
        f.pertes = {{21150, {QStringLiteral("Cutter.(missing)")}},
                    {21108, {QStringLiteral("Holder.(missing)")}},
                    {21101, Remarques},
                    {23244, Numeros},
                    {21105, Idn},
                    {21532, {QStringLiteral("Tool.(missing)"), QStringLiteral("Cutter.(added)")}},
                    {21531, {QStringLiteral("Cutter.NbCutPara"), QStringLiteral("Cutter.Param *")}},
                    {21534, Contours},
                    {21502, Filetage},
                    // The default header holds the first feed only, and
                    // neither the unit, the point angle, the set's comment,
                    // cut material nor work group.
                    {23241, {QStringLiteral("**.Unit")}},
                    {23242, {QStringLiteral("**.PointAng")}},
                    {23245, {QStringLiteral("**Param *.F2"), QStringLiteral("**Param *.F3"),
                             QStringLiteral("**Param *.F4"), QStringLiteral("**Param *.Pc_F*")}},
                    {21533, {QStringLiteral("**Param *.Comment"), QStringLiteral("**Param *.CutMaterial"),
                             QStringLiteral("**Param *.WorkGroup")}}};
        // Nor has it a usable or a setting length column.
        f.pertes.append({21586, {QStringLiteral("**.UseableLen")}});
        f.pertes.append({21574, {QStringLiteral("**.SettingLen")}});
        f.completes = Technologie + QStringList{QStringLiteral("**Param *.AP_P"), QStringLiteral("**Param *.AE_P")};
        f.pertes += details(true);
        t << f;
    }
    {
        Format f = format("bdci", TousGenres);
        f.ecrire = [](const QString& d) { return exporter(10, d, 1409); };
        f.lire = [](const QString& d) { LECTURE_BDCI::Lecture_BDCI(d, true); };
        // Stand-alone cutters only.
        f.pertes = {{21108, {QStringLiteral("Holder.(missing)")}},
                    {21159, {QStringLiteral("Tool.(missing)")}},
                    {21101, Remarques},
                    {21102, Dossiers},
                    {21104, Numeros},
                    {21105, Idn},
                    {21500, Contours},
                    {21502, Filetage},
                    {21535, {QStringLiteral("**.Unit")}},
                    // A cutter's length is a column of its data rows.
                    {23281, {QStringLiteral("Cutter.Length")}},
                    // The tables hold a feed per tooth (the coolant by name
                    // comes back); the set's comment, cut material and a
                    // solid cutter's tool material have no place.
                    {23286, {QStringLiteral("**Param *.F1"), QStringLiteral("**Param *.F2"), QStringLiteral("**Param *.F3"),
                             QStringLiteral("**Param *.F4"), QStringLiteral("**Param *.F5"), QStringLiteral("**Param *.F6"),
                             QStringLiteral("**Param *.Pc_F2"), QStringLiteral("**Param *.Pc_F3"),
                             QStringLiteral("**Param *.Pc_F4")}},
                    {21538, {QStringLiteral("**Param *.Comment"), QStringLiteral("**Param *.CutMaterial"),
                             QStringLiteral("**Param *.ToolMat")}},
                    // A tool row has no other length, nor point (but in a
                    // twist drill's geometry name), chamfer or plunge angle.
                    {23283, {QStringLiteral("Cutter.TotalLen")}},
                    {23287, {QStringLiteral("Cutter.UseableLen"), QStringLiteral("Cutter.SettingLen")}},
                    {23284, {QStringLiteral("Cutter.PointAng")}},
                    {23288, {QStringLiteral("Cutter.ChamferAng")}},
                    {23285, {QStringLiteral("Cutter.PlungeAng")}},
                    // Nor a drill's pilot, a point, a tolerance or a chamfer.
                    {21582, {QStringLiteral("Cutter.DrillDiam"), QStringLiteral("Cutter.DrillLen"),
                             QStringLiteral("Cutter.PointDiam"), QStringLiteral("Cutter.PointLen"),
                             QStringLiteral("Cutter.ReamerTol"), QStringLiteral("Cutter.ChamferLen"),
                             QStringLiteral("Cutter.UpperChamferLen")}}};
        f.completes = QStringList{QStringLiteral("**.LengthToolHolder")} + Technologie +
                      QStringList{QStringLiteral("**Param *.AP_P"), QStringLiteral("**Param *.AE_P"),
                                  QStringLiteral("**Param *.Code_Lub")};
        f.pertes += details(true);
        f.pertes.append({21530, {QStringLiteral("**.RotDir")}});
        // A turning tool has neither teeth nor shank: the reader gives it the
        // tables' defaults.
        f.completes << QStringLiteral("Cutter.EdgeNr") << QStringLiteral("Cutter.ShankDiam");
        t << f;
    }
    {
        // The folder export read back as the WorkNC folder import reads it:
        // the tool files, then the outlines and holder libraries.
        Format f = format("worknc", TousGenres);
        f.ecrire = [](const QString& d) {
            Settings& s = settings();
            s.Chemin_HolderWnc = d + QStringLiteral("/Holder");
            s.Chemin_ToolLibWnc = d + QStringLiteral("/Tools");
            s.ExportHLX = true;
            s.Version_WNC = 7;
            return exporter(6, QString());
        };
        f.lire = [](const QString& d) {
            settings().LectureHLX = true;
            Relire_Dossier_WorkNC(d);
        };
        // Every tool file is a tool: a stand-alone cutter comes back as an
        // assembly without holder, and an assembly's holder also as a
        // component of its own; the cutting sets are the tool file's.
        f.pertes = {{21156, {QStringLiteral("Cutter.(missing)"), QStringLiteral("Tool.(added)")}},
                    {21539, {QStringLiteral("Holder.(added)")}},
                    {21540, {QStringLiteral("Tool.Cutter.Ident")}},
                    {21101, Remarques},
                    {21102, Dossiers},
                    {21105, Idn},
                    {21158, {QStringLiteral("Holder.NumTyp"), QStringLiteral("Holder.Type"),
                             QStringLiteral("Tool.Holder *.NumTyp"), QStringLiteral("Tool.Holder *.Type")}},
                    {21500, Contours},
                    {21501, Couplages},
                    // A tool file holds one set: its material and use come
                    // from the folder levels, two feeds, the coolant as
                    // WorkNC codes it, and no comment.
                    {23261, Jeux + QStringList{QStringLiteral("**Param *.F3"), QStringLiteral("**Param *.F4"), QStringLiteral("**Param *.Pc_F3"),
                         QStringLiteral("**Param *.Pc_F4"), QStringLiteral("**Param *.Comment"),
                         QStringLiteral("**Param *.CutMaterial"), QStringLiteral("**Param *.ToolMat"),
                         QStringLiteral("**Param *.TypeOfApplication"), QStringLiteral("**Param *.WorkGroup"),
                         QStringLiteral("**Param *.Lub"), QStringLiteral("**Param *.AE_P"), QStringLiteral("**Param *.AP_P")}}};
        // Collision distances left at 0 (not set) are written as WorkNC's
        // defaults and read back as such.
        f.pertes.append({21588, {QStringLiteral("Holder.TotalLen"), QStringLiteral("Tool.Holder *.TotalLen")}});
        f.pertes.append({21589, {QStringLiteral("**.UseableLen")}});
        f.pertes.append({21574, {QStringLiteral("**.SettingLen")}});
        f.pertes.append({21502, Filetage});
        f.pertes.append({21587, Cotes});
        // The tool file's number is the assembly's, given to its cutter too.
        f.completes = Technologie + QStringList{QStringLiteral("**.CutMat"), QStringLiteral("Tool.ColChk_*"),
                                                QStringLiteral("Tool.Cutter.Number")};
        // WorkNC has one shape for several types and a ball end mill whose
        // corner radius is its half diameter; a shank worked out from the
        // cutting diameter comes back tapered.
        f.pertes.append({21690, Types});
        f.pertes.append({21691, {QStringLiteral("**.CornerRad")}});
        f.pertes.append({21692, {QStringLiteral("**.ShankDiam"), QStringLiteral("**.TaperedShank")}});
        f.pertes += details(false);
        t << f;
    }
    {
        // Components only, one file each.
        Format f = format("pmlth", {QStringLiteral("Holder")});
        f.ecrire = [](const QString& d) {
            settings().Chemin_Holder_PowerMill = d;
            return exporter(8, QString());
        };
        f.lire = [](const QString& d) {
            for (const QString& p : fichiersSous(d, QStringLiteral("**.PMLTH")))
                LECTURE_PowerMill::Lecture_PMLTH(p, false, -1, 0.0f);
        };
        f.pertes = PertesComposant;
        // The file has no coupling at all: the reader works the diameters
        // out from the sections.
        for (Groupe& g : f.pertes)
            if (g.texte == 21501)
                g.texte = 21793;
        f.pertes += details(false);
        t << f;
    }
    {
        // Components only, one holder library each.
        Format f = format("hlx", {QStringLiteral("Holder")});
        // The components as the WorkNC export writes them (a holder library
        // each, beside its outline file); the cutters and assemblies are
        // left out of this row: the worknc row covers them.
        f.ecrire = [](const QString& d) {
            ToolListe& lib = Librairie();
            lib.Tools.clear();
            lib.NB_Assm = 0;
            lib.Tool_Ind.clear();
            lib.NB_Tool_Ind = 0;
            Settings& s = settings();
            s.Chemin_HolderWnc = d + QStringLiteral("/Holder");
            s.Chemin_ToolLibWnc = d + QStringLiteral("/Tools");
            s.ExportHLX = true;
            return exporter(6, QString());
        };
        f.lire = [](const QString& d) {
            for (const QString& p : fichiersSous(d, QStringLiteral("**.hlx")))
                LECTURE_WORKNC::Lecture_HLX(p, false);
        };
        f.pertes = PertesComposant;
        f.pertes += details(false);
        t << f;
    }
    return t;
}

// The library of the table: the rich library; the library the program
// ships, whose assemblies are also copied without a stored out length (as a
// library saved after some edits holds them); a holder whose outline holds
// an arc.
void construire()
{
    richlib::build();
    ToolListe& l = Librairie();
    const int avant = l.Tools.count();
    ASSERT_GT(LECTURE_XML::Lecture_Librairie_XML(testenv::sourcePath(QStringLiteral("cnf/tool.xml")), 0, QString()), 0);
    const int apres = l.Tools.count();
    ASSERT_GT(apres, avant);
    for (int i = avant + 1; i <= apres; ++i) {
        Tool t = l.Tools[i];
        t.Ident += QStringLiteral(" (sans sortie)");
        t.IDN += QStringLiteral("-S");
        if (t.Number != 0)
            t.Number += 100;
        t.LengthOutPut = 0;
        if (l.Cutters.valid(t.CutterIndex))
            t.CutterIndex = l.addCutter(l.Cutters[t.CutterIndex]);
        for (int k = 1; k <= t.HolderList.count(); ++k)
            if (l.Holders.valid(t.HolderList[k]))
                t.HolderList[k] = l.addHolder(l.Holders[t.HolderList[k]]);
        l.addTool(t);
    }
    // A collet chuck's nose: a quarter circle from its nose diameter up to
    // its body.
    Holder pince = richlib::component(3, "TOOLHOLDER", QStringLiteral("Pince ER32 Ø20 arrondie"), 80, 20, 40);
    pince.Profil = VBArray<ProfilPoint>();
    for (const ProfilPoint& p : {richlib::point(0, 0, "NC"), richlib::point(12, 0, "NC"), richlib::point(12, 30, "NC"),
                                 richlib::point(20, 30, "NM"), richlib::point(20, 38, "NC"), richlib::point(20, 80, "NC"),
                                 richlib::point(0, 80, "NC")})
        pince.Profil.append(p);
    pince.Profil[4].ArcDir = QStringLiteral("CW");
    pince.NbProfil = pince.Profil.count();
    pince.OrigineFolder = QStringLiteral("Pinces");
    l.addListedHolder(pince);
}

class AllerRetour : public TestLibrairie, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override
    {
        TestLibrairie::SetUp();
        // The boxes speak French, with the program's own writers.
        settings().MYLangId = 1036;
        Ressource::TableTextes() = Ressource::Charger_Table_Textes(1036);
        DispatchFormats::ecrivainsParDefaut();
    }
};

TEST_P(AllerRetour, WhatDiffersIsWhatTheFormatCannotCarry)
{
    const Format f = formats()[GetParam()];
    SCOPED_TRACE(f.nom);
    for (const Groupe& g : f.pertes)
        EXPECT_NE(g.texte, 0) << f.nom << ": a loss the export's box does not name: "
                              << g.motifs.join(QStringLiteral(", ")).toStdString();
    construire();
    const QList<Element> avant = elements(lib());
    const QString boite = f.ecrire(dir);
    // ROUND_TRIP_KEEP=folder keeps the written files there to look at.
    if (qEnvironmentVariableIsSet("ROUND_TRIP_KEEP")) {
        const QString garde = qEnvironmentVariable("ROUND_TRIP_KEEP") + QLatin1Char('/') + QString::fromStdString(f.nom);
        QDir(garde).removeRecursively();
        QDir().mkpath(garde);
        for (const QString& p : fichiersSous(dir, QStringLiteral("**")))
            QFile::copy(p, garde + QLatin1Char('/') + QFileInfo(p).fileName());
    }
    model::reset();
    if (f.magasin) {
        construire();
        lib().Tsets.clear();
        lib().NB_Tset = 0;
        lib().Tset_Name.clear();
    }
    f.lire(dir);
    const QList<Element> apres = elements(lib());

    QStringList inattendus;
    // Records no element reaches, and cutters without a type, are never
    // something a file could not carry: they are faults of the reading.
    {
        const ToolListe& l = lib();
        QSet<int> fraises, composants;
        for (int k = 1; k <= l.Tool_Ind.count(); ++k)
            fraises.insert(l.Tool_Ind[k]);
        for (int k = 1; k <= l.Comp_Ind.count(); ++k)
            composants.insert(l.Comp_Ind[k]);
        for (const Tool& t : l.Tools) {
            fraises.insert(t.CutterIndex);
            for (int k = 1; k <= t.HolderList.count(); ++k)
                composants.insert(t.HolderList[k]);
        }
        for (int i = 1; i <= l.Cutters.count(); ++i) {
            if (!fraises.contains(i))
                inattendus << QStringLiteral("cutter %1 \"%2\" belongs to no element").arg(i).arg(l.Cutters[i].Ident);
            if (l.Cutters[i].NumType == 0)
                inattendus << QStringLiteral("cutter %1 \"%2\" has no type").arg(i).arg(l.Cutters[i].Ident);
        }
        for (int i = 1; i <= l.Holders.count(); ++i)
            if (!composants.contains(i))
                inattendus << QStringLiteral("component %1 \"%2\" belongs to no element").arg(i).arg(l.Holders[i].Ident);
    }
    QSet<int> textesVus;
    for (const Ecart& e : comparer(avant, apres, f.genres)) {
        if (couvert(e.cle, Toujours) || couvert(e.cle, f.completes) ||
            couvert(e.cle, f.defauts))
            continue;
        bool trouve = false;
        for (const Groupe& g : f.pertes)
            if (couvert(e.cle, g.motifs)) {
                trouve = true;
                if (g.texte)
                    textesVus.insert(g.texte);
                break;
            }
        if (!trouve)
            inattendus << QStringLiteral("%1 \"%2\": %3 -> %4").arg(e.cle, e.element, e.avant, e.apres);
    }
    EXPECT_TRUE(inattendus.isEmpty()) << f.nom << " lost or changed, without saying so:\n  "
                                      << inattendus.join(QStringLiteral("\n  ")).toStdString();
    for (int t : textesVus) {
        const QString texte = Ressource::MyLoadResString(t);
        ASSERT_FALSE(texte.isEmpty()) << t;
        // A line of the box: the text, after its count.
        bool nomme = false;
        for (const QString& ligne : boite.split(QStringLiteral("\r\n")))
            nomme = nomme || ligne == texte || ligne.endsWith(QLatin1Char(' ') + texte);
        EXPECT_TRUE(nomme)
            << f.nom << ": the result box does not name the loss of text " << t << "\n" << boite.toStdString();
    }
}

class AllerRetourMacro : public TestExportsFrancais {};

// The PowerMill macro has no reader: what PowerMILL takes of an assembly's
// length is its overhang. Each assembly of the table's library, and its copy
// without a stored out length, stands out the same, never 0.
TEST_F(AllerRetourMacro, EachAssemblyOverhangsTheSameWithOrWithoutAStoredOutLength)
{
    construire();
    // Names whole: a copy's name must not be cut back to its original's.
    settings().LgChampPowerMill = 1000;
    const QString chemin = dir + QStringLiteral("/lib.mac");
    exporter(7, chemin);
    QFile f(chemin);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QMap<QString, QString> porteAFaux;
    QString element;
    for (const QString& l : QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"))) {
        if (l.startsWith(QLatin1String("$ToolName=")))
            element = l.mid(11).chopped(1);
        else if (l.startsWith(QLatin1String("EDIT TOOL $ToolName OVERHANG '")))
            porteAFaux[element] = l.mid(30).chopped(1); // the assembly's line comes after its cutter's
    }
    int paires = 0;
    for (const Tool& t : lib().Tools) {
        const QString nom = t.Ident;
        if (!porteAFaux.contains(nom) || t.Ident.endsWith(QLatin1String(" (sans sortie)")))
            continue;
        EXPECT_GT(porteAFaux[nom].toDouble(), 0.0) << nom.toStdString();
        const QString copie = t.Ident + QStringLiteral(" (sans sortie)");
        if (!porteAFaux.contains(copie))
            continue;
        ++paires;
        EXPECT_EQ(porteAFaux[copie], porteAFaux[nom]) << nom.toStdString();
    }
    EXPECT_GT(paires, 0);
}

std::string nomFormat(const ::testing::TestParamInfo<int>& info)
{
    std::string n = formats()[info.param].nom;
    for (char& c : n)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return n;
}

INSTANTIATE_TEST_SUITE_P(Formats, AllerRetour, ::testing::Range(0, int(formats().size())), nomFormat);

} // namespace
