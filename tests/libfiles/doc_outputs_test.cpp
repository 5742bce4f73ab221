/*
 * Checks the XML documents produced from the tool library: full documentation with pictures,
 * assembly sheets, the magazine list, the cutting-parameter sheet and library statistics. A test
 * fills the shared library object, calls an output function with a path, then compares its return
 * code, the lines written, the pictures beside the document and the messages caught by the
 * scripted interface. Library, settings and text table are global state, so the fixture resets
 * them around each test. Tests that need pictures install a fake view before the output call,
 * because the view is reached through global callbacks. The last test also turns the documents
 * into HTML with the real style sheets.
 */
#include <gtest/gtest.h>

#include "../../tools/tltool/native_writer_sample.h"
#include "core/msavebmp.h"
#include "core/places.h"
#include "core/ressource.h"
#include "core/settings.h"
#include "core/xml.h"
#include "libfiles/ecriture_xml_librairie.h"
#include "libfiles/ecriture_xml_tallemo.h"
#include "model/library.h"
#include "support/scripted_ui.h"
#include "support/test_env.h"

#include <algorithm>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>

using namespace ECRITURE_XML_TALLEMO;

namespace {

// A constant handed to every test through stamp_. The date is written day first.
const ECRITURE_XML::Horodatage Stamp{2.18f, QStringLiteral("13/12/2026"), QStringLiteral("09:30:00")};

// A view of 64 x 48 pixels whose picture changes colour with each element
// prepared; it records the selection it was asked to show.
struct FakeView {
    QSize size{64, 48};
    QStringList shown; // "C", "T" or "A" and the index, for each preparation
    // What was installed before this object, kept so that the destructor can put it back.
    VueDocumentation previous;
    mSaveBMP::CaptureVue previousCapture;

    // The callbacks capture this object's address, so it has to stay where it was built and
    // outlive every output call of the test. A copy would leave the callbacks writing to the first
    // object.
    FakeView()
    {
        VueDocumentation v;
        v.Preparer = [this] {
            // The selection is read at the moment of the call. The three tests are independent, so
            // two non-zero fields would add two entries; an exact list such as C1, T1, A1
            // therefore also shows that the other two fields were 0 for each picture.
            const ToolListe& lib = Librairie();
            if (lib.Sel_Comp)
                shown << QStringLiteral("C%1").arg(lib.Sel_Comp);
            if (lib.Sel_Tool)
                shown << QStringLiteral("T%1").arg(lib.Sel_Tool);
            if (lib.Sel_Assm)
                shown << QStringLiteral("A%1").arg(lib.Sel_Assm);
        };
        v.Taille = [this] { return size; };
        previous = Installer_Vue(std::move(v));
        previousCapture = mSaveBMP::Installe_Vue_Capturee([this] {
            QImage i(size, QImage::Format_RGB32);
            // The red value follows the number of entries recorded so far: 40 after one, 80 after
            // two, at most 200, then back to 0 at the sixth. It stays within the 0 to 255 that a
            // colour accepts.
            i.fill(QColor(40 * (shown.size() % 6), 120, 200));
            return i;
        });
    }
    // Puts both earlier callbacks back; left installed, the lambdas would point to a destroyed
    // object during the next test.
    ~FakeView()
    {
        Installer_Vue(std::move(previous));
        mSaveBMP::Installe_Vue_Capturee(std::move(previousCapture));
    }
};

class DocOutputs : public ::testing::Test {
protected:
    void SetUp() override
    {
        model::reset();
        // The reset comes before the assignments below, which it would otherwise undo.
        resetSettings();
        settings().MYLangId = 1096;
        // Loads the texts for the same language number as the setting, so that tests can compare
        // messages with MyLoadResString instead of fixed wording.
        Ressource::TableTextes() = Ressource::Charger_Table_Textes(1096);
        // Three different sheet names, so that the third line of a document shows which setting
        // the output used.
        settings().Fichier_XSL = QStringLiteral("fiche_ref.xsl");
        settings().Fichier_XSL_Param = QStringLiteral("fiche_ref_param.xsl");
        settings().Fichier_XSL_Info = QStringLiteral("libtool_info.xsl");
    }
    void TearDown() override
    {
        model::reset();
        resetSettings();
        Ressource::reset();
    }

    // Reads each byte as one Latin-1 character and cuts at CR LF. The line end of the last line
    // leaves an empty string after the cut, which is removed so that last() is the final written
    // line. Bare LF would not split, so the line checks also depend on the line ends.
    static QStringList lines(const QString& path)
    {
        QStringList l = QString::fromLatin1(testenv::readAll(path)).split(QStringLiteral("\r\n"));
        if (!l.isEmpty() && l.last().isEmpty())
            l.removeLast();
        return l;
    }
    // Sorted by name so that comparisons do not depend on the order the disk gives. A folder that
    // does not exist gives an empty list.
    static QStringList jpegs(const QString& dir)
    {
        return QDir(dir).entryList({QStringLiteral("*.jpg")}, QDir::Files, QDir::Name);
    }

    // These members are built before SetUp and destroyed after TearDown, so they are in place for
    // the whole test. ui_ collects the status texts and message boxes that the tests read.
    ScriptedUi ui_;
    ECRITURE_XML::HorodatageFixe stamp_{Stamp};
};

// ---- Pictures and their names ------------------------------------------------------

TEST_F(DocOutputs, LibraryDocumentationPicturesEveryVisibleElementBesideTheDocument)
{
    nativesample::build();
    // A hidden cutter is neither pictured nor written.
    Cutter cache;
    cache.Ident = QStringLiteral("Cachée");
    cache.NumType = 2;
    cache.Type = QStringLiteral("ENDCUTTER");
    cache.Hidden = 1;
    Librairie().addListedCutter(cache);
    // Has to exist before the output call, which takes its pictures through the installed
    // callbacks.
    FakeView view;

    // A parent folder with an accent is kept; the document's own name is cleaned.
    const QString dir = testenv::freshDir(QStringLiteral("r\u00E9pertoire"));
    const QString doc = dir + QStringLiteral("/Outils \u00E9t\u00E9.xml");
    ASSERT_EQ(Sortie_XML_Librairie(doc), 0);

    // The picture folder is the document's base name, cleaned, plus "_Image". "Outils été" becomes
    // "Outils _t_", one underscore for each accented letter, which gives "Outils _t__Image".
    const QString images = dir + QStringLiteral("/Outils _t__Image");
    EXPECT_EQ(Dossier_Images(doc), images);
    // Picture names are cleaned too: the assembly "Ø20 <test>" becomes "D20 _test_", with D for
    // the diameter sign and an underscore for each angle bracket.
    EXPECT_EQ(jpegs(images), QStringList({QStringLiteral("Assemblage D20 _test_.jpg"),
                                          QStringLiteral("Fraise 1 pouce.jpg"), QStringLiteral("Pince ER32 _20.jpg")}));
    for (const QString& j : jpegs(images)) {
        QImageReader r(images + QLatin1Char('/') + j);
        EXPECT_EQ(r.format(), QByteArray("jpeg")) << j.toStdString();
        // The size is that of the fake view, so the picture was neither scaled nor cropped on its
        // way to the file.
        EXPECT_EQ(r.size(), QSize(64, 48)) << j.toStdString();
    }
    // One preparation for each visible element: the component first, then the cutter, then the
    // assembly.
    EXPECT_EQ(view.shown, QStringList({QStringLiteral("C1"), QStringLiteral("T1"), QStringLiteral("A1")}));
    // The intermediate bitmap in the program folder has to be gone once the output returns.
    EXPECT_FALSE(QFile::exists(places::programPath(QStringLiteral("ScreenTempo.bmp"))));
    // The progress counts hidden elements in the list's length.
    EXPECT_TRUE(ui_.status1.contains(Ressource::MyLoadResString(1612) + QStringLiteral("1/2")));

    const QStringList l = lines(doc);
    // Stops the test here if the document is too short, since the next checks index into the list.
    ASSERT_GE(l.size(), 5);
    EXPECT_EQ(l[2], QStringLiteral("<?xml-stylesheet type=\"text/xsl\" href=\"fiche_ref.xsl\" ?>"));
    EXPECT_TRUE(l.contains(QStringLiteral("     <NB_Tool_Ind>2</NB_Tool_Ind>")));
    EXPECT_EQ(l.last(), QStringLiteral("</ToolListe>"));
    // Searches for the letters before the accent, because the document writes "é" as a character
    // reference and the full name would not be found even if it were there.
    EXPECT_FALSE(l.join('\n').contains(QStringLiteral("Cach")));
    // Each Image element names the file written (the parent's "é" escaped).
    const QStringList refs = l.filter(QStringLiteral("<Image>"));
    ASSERT_EQ(refs.size(), 6); // three listed elements, the assembly's cutter and two components
    const QString dossierEcrit = dir;
    for (const QString& r : refs) {
        // Takes the path out of its element: mid(7) drops the 7 characters of "<Image>" and
        // chop(8) the 8 of "</Image>".
        QString chemin = r.trimmed().mid(7);
        chemin.chop(8);
        chemin.replace(QStringLiteral("&#xE9;"), QStringLiteral("\u00E9"));
        chemin.replace(QStringLiteral("&#x3C;"), QStringLiteral("<")).replace(QStringLiteral("&#x3E;"), QStringLiteral(">"));
        EXPECT_TRUE(chemin.startsWith(images + QLatin1Char('/'))) << chemin.toStdString();
    }
    EXPECT_TRUE(l.contains(QStringLiteral("        <Image>") + QString(dossierEcrit).replace(QStringLiteral("\u00E9"), QStringLiteral("&#xE9;")) +
                           QStringLiteral("/Outils _t__Image/Assemblage D20 _test_.jpg</Image>")));
    // Barcodes are on in the documentation.
    EXPECT_FALSE(l.filter(QStringLiteral("<Code128>")).isEmpty());

    // The picture folder is for this output only: a later save has no Image.
    EXPECT_TRUE(ECRITURE_XML::ImageElement().isEmpty());
    const QString lib = dir + QStringLiteral("/lib.xml");
    ASSERT_EQ(ECRITURE_XML::Ecriture_Librairie_XML(lib, 1), 0);
    EXPECT_FALSE(testenv::readAll(lib).contains("<Image>"));
}

// No FakeView is created here, and the fixture installs none. The folder and the Image elements
// are still expected, but no picture file.
TEST_F(DocOutputs, WithoutAViewTheDocumentStillNamesThePictures)
{
    nativesample::build();
    const QString dir = testenv::freshDir(QStringLiteral("sansvue"));
    ASSERT_EQ(Documentation_XML_Assemblage(dir + QStringLiteral("/a.xml"), 0), 0);
    EXPECT_TRUE(QFileInfo(dir + QStringLiteral("/a_Image")).isDir());
    EXPECT_TRUE(jpegs(dir + QStringLiteral("/a_Image")).isEmpty());
    // Four elements carry an Image: the assembly itself, its cutter and its two components.
    EXPECT_EQ(lines(dir + QStringLiteral("/a.xml")).filter(QStringLiteral("<Image>")).size(), 4);
}

// Two elements whose names make one picture name get a picture each, and
// each Image element names its own.
TEST_F(DocOutputs, NamesThatMakeOnePictureNameGetAPictureEach)
{
    nativesample::build();
    // After cleaning, the names become "a_", "a_" and "A_". The third differs in case alone, yet
    // it must count as a clash, because some file systems treat both as one file.
    for (const char* nom : {"a.", "a_", "A?"}) {
        Cutter c;
        c.Ident = QString::fromLatin1(nom);
        c.NumType = 2;
        c.Type = QStringLiteral("ENDCUTTER");
        c.Diameter = 6;
        Librairie().addListedCutter(c);
    }
    FakeView view;
    const QString dir = testenv::freshDir(QStringLiteral("noms_images"));
    const QString doc = dir + QStringLiteral("/o.xml");
    ASSERT_EQ(Sortie_XML_Librairie(doc), 0);
    const QStringList images = jpegs(dir + QStringLiteral("/o_Image"));
    // The first name stays as it is and the later ones get "_2" and "_3" after the cleaned name,
    // which gives "a__2" and "A__3".
    for (const char* nom : {"a_.jpg", "a__2.jpg", "A__3.jpg"})
        EXPECT_TRUE(images.contains(QString::fromLatin1(nom))) << images.join(", ").toStdString();
    const QString texte = lines(doc).join('\n');
    // The slash before and the "<" of the closing tag after make the search match the whole file
    // name, so "a_.jpg" cannot be found inside another name.
    for (const char* nom : {"/o_Image/a_.jpg<", "/o_Image/a__2.jpg<", "/o_Image/A__3.jpg<"})
        EXPECT_TRUE(texte.contains(QString::fromLatin1(nom))) << nom;
}

TEST_F(DocOutputs, AssemblyDocumentation)
{
    const QString dir = testenv::freshDir(QStringLiteral("assemblages"));
    const QString doc = dir + QStringLiteral("/a.xml");
    // The library is still empty, so the output returns 1 and creates no document.
    EXPECT_EQ(Documentation_XML_Assemblage(doc, 0), 1);
    EXPECT_FALSE(QFile::exists(doc));

    nativesample::build();
    FakeView view;
    // One assembly: the view as the caller left it, no reselection.
    ASSERT_EQ(Documentation_XML_Assemblage(doc, 1), 0);
    EXPECT_TRUE(view.shown.isEmpty());
    EXPECT_EQ(jpegs(dir + QStringLiteral("/a_Image")), QStringList{QStringLiteral("Assemblage D20 _test_.jpg")});
    const QStringList l = lines(doc);
    // The single assembly is written with its parts: one Tool element, two holders and one cutter.
    EXPECT_EQ(l.filter(QStringLiteral("<Tool>")).size(), 1);
    EXPECT_TRUE(l.filter(QStringLiteral("<Holder>")).size() == 2 && l.filter(QStringLiteral("<Cutter>")).size() == 1);

    // Every assembly: each selected, zoomed and fitted in turn.
    ASSERT_EQ(Documentation_XML_Assemblage(doc, 0), 0);
    EXPECT_EQ(view.shown, QStringList{QStringLiteral("A1")});

    // An index past the assemblies stops the output.
    EXPECT_EQ(Documentation_XML_Assemblage(dir + QStringLiteral("/b.xml"), 7), 4);
    EXPECT_FALSE(QFile::exists(dir + QStringLiteral("/b.xml")));
}

// ---- Magazine list --------------------------------------------------------------------

TEST_F(DocOutputs, MagazineListInPocketOrder)
{
    const QString dir = testenv::freshDir(QStringLiteral("magasin"));
    // Neither cutters nor assemblies: nothing written.
    EXPECT_EQ(Sortie_XML_Liste_Tset(dir + QStringLiteral("/vide.xml")), 16);
    EXPECT_FALSE(QFile::exists(dir + QStringLiteral("/vide.xml")));

    // Elements but no pockets: the header and the closing line only.
    nativesample::build();
    // This reference is used again after the second build, so the build has to refill the same
    // library object, not replace it.
    ToolListe& lib = Librairie();
    // NB_Tset is a count kept beside the list, so the two are always cleared together.
    lib.Tsets.clear();
    lib.NB_Tset = 0;
    ASSERT_EQ(Sortie_XML_Liste_Tset(dir + QStringLiteral("/sans.xml")), 0);
    QStringList l = lines(dir + QStringLiteral("/sans.xml"));
    EXPECT_EQ(l[l.size() - 2], QStringLiteral("  </General>"));
    EXPECT_EQ(l.last(), QStringLiteral("</ToolListe>"));

    // An inch cutter in pocket 5 and the assembly in pocket 12 (an empty pocket between).
    nativesample::build();
    Tset p5;
    p5.Number = 5;
    // Correspondance picks the list and Adresse the position in it: 1 stands for a cutter, 2 for
    // an assembly, as p12 shows below.
    p5.Correspondance = 1;
    p5.Adresse = 1; // the listed inch cutter
    Tset vide;
    vide.Number = 7;
    vide.Correspondance = 1; // no element: skipped
    lib.Tsets.clear();
    lib.NB_Tset = 0;
    lib.addTset(p5);
    lib.addTset(vide);
    Tset p12;
    p12.Number = 12;
    p12.Correspondance = 2;
    p12.Adresse = 1;
    lib.addTset(p12);
    FakeView view;
    const QString doc = dir + QStringLiteral("/liste.xml");
    ASSERT_EQ(Sortie_XML_Liste_Tset(doc), 0);
    // Cutter first, assembly second: the order of pockets 5 and 12, with nothing prepared for the
    // empty pocket 7.
    EXPECT_EQ(view.shown, QStringList({QStringLiteral("T1"), QStringLiteral("A1")}));
    // The progress text appears for all three pockets, the empty one included, although just two
    // pictures are made.
    EXPECT_EQ(ui_.status1.filter(Ressource::MyLoadResString(1612)).size(), 3);
    EXPECT_EQ(jpegs(dir + QStringLiteral("/liste_Image")).size(), 2);

    l = lines(doc);
    const qsizetype tool = l.indexOf(QStringLiteral("  <Tool>"));
    // indexOf gives -1 when the line is missing, and the next check reads the line before it.
    ASSERT_GT(tool, 0);
    // A blank line precedes the element. Qt treats a null string and an empty one as equal.
    EXPECT_EQ(l[tool - 1], QString());
    // The number is that of the pocket and ToolMagazine is the library's name, with its special
    // characters escaped.
    EXPECT_EQ(l.mid(tool + 1, 9),
              QStringList({QStringLiteral("          <Ident>Fraise 1 pouce</Ident>"),
                           QStringLiteral("          <Remark></Remark>"),
                           QStringLiteral("          <Number>5</Number>"),
                           QStringLiteral("          <ToolMagazine>Atelier &#x3C;Nord&#x3E; &#xD8;&amp;B</ToolMagazine>"),
                           QStringLiteral("          <Image>") + dir + QStringLiteral("/liste_Image/Fraise 1 pouce.jpg</Image>"),
                           QStringLiteral("          <Length>3</Length>"),
                           QStringLiteral("          <UseableLen>2</UseableLen>"),
                           QStringLiteral("          <LengthToolHolder>4</LengthToolHolder>"),
                           QStringLiteral("          <LengthOutPut>3</LengthOutPut>")}));
    // The search starts at the opening line, so it finds the closing tag of this element and not
    // that of an earlier one.
    const qsizetype fin = l.indexOf(QStringLiteral("  </Tool>"), tool);
    ASSERT_GT(fin, tool);
    EXPECT_EQ(l[fin - 1], QStringLiteral("          <SettingLen>3</SettingLen>"));
    EXPECT_EQ(l[fin - 2], QStringLiteral("  </Cutter>"));
    // The assembly follows, with the pocket's number; both stay in the library.
    EXPECT_TRUE(l.contains(QStringLiteral("        <Number>12</Number>")));
    // Writing the list changes the library itself: the cutter takes its pocket's number and the
    // assembly the library's name.
    EXPECT_EQ(lib.Cutters[1].Number, 5);
    EXPECT_EQ(lib.Tools[1].ToolMagazine, lib.Ident);
}

// ---- Cutting-parameter sheet --------------------------------------------------------------

TEST_F(DocOutputs, ParameterSheetFollowsTheSelection)
{
    nativesample::build();
    ToolListe& lib = Librairie();
    const QString dir = testenv::freshDir(QStringLiteral("param"));
    const QString doc = dir + QStringLiteral("/p.xml");

    // A component selected: the header (no counts) and the closing line only.
    lib.Sel_Comp = 1;
    ASSERT_EQ(Sortie_Param_XML(doc), 0);
    QStringList l = lines(doc);
    EXPECT_EQ(l[2], QStringLiteral("<?xml-stylesheet type=\"text/xsl\" href=\"fiche_ref_param.xsl\" ?>"));
    EXPECT_EQ(l.size(), 11);
    EXPECT_TRUE(l.filter(QStringLiteral("NB_")).isEmpty());
    EXPECT_EQ(l.last(), QStringLiteral("</ToolListe>"));

    // Both roots selected: every listed cutter, then every assembly with its cutter.
    lib.Sel_Comp = 0;
    // A value of -1 stands for the root of the list, meaning all its elements, where a positive
    // value selects one.
    lib.Sel_Tool = -1;
    lib.Sel_Assm = -1;
    ASSERT_EQ(Sortie_Param_XML(doc), 0);
    l = lines(doc);
    const qsizetype c = l.indexOf(QStringLiteral("  <Cutter>"));
    ASSERT_GT(c, 0);
    // The inch cutter keeps its own unit, so the diameter stays 1 and is not converted. NbCutPara
    // announces how many Param blocks follow.
    EXPECT_EQ(l.mid(c + 1, 9),
              QStringList({QStringLiteral("      <Type>endcutter</Type>"),
                           QStringLiteral("      <Ident>Fraise 1 pouce</Ident>"),
                           QStringLiteral("      <Remark></Remark>"),
                           QStringLiteral("      <Unit>IN</Unit>"),
                           QStringLiteral("      <Diameter>1</Diameter>"),
                           QStringLiteral("      <EdgeNr>4</EdgeNr>"),
                           QStringLiteral("      <RotDir>R</RotDir>"),
                           QStringLiteral("      <NbCutPara>1</NbCutPara>"),
                           QStringLiteral("        <Param>")}));
    const qsizetype t = l.indexOf(QStringLiteral("    <Tool>"));
    // The assembly comes after the listed cutters.
    ASSERT_GT(t, c);
    // Expected text built in two steps: "Assemblage " is replaced by "Assemblage &#xD8;20 ", which
    // gives the escaped form of "Assemblage Ø20 <test>".
    EXPECT_EQ(l[t + 1], QStringLiteral("          <Ident>Assemblage &#x3C;test&#x3E;</Ident>").replace(
                            QStringLiteral("Assemblage "), QStringLiteral("Assemblage &#xD8;20 ")));
    EXPECT_TRUE(l.contains(QStringLiteral("          <NBCutParam>1</NBCutParam>")));
    // This cutter belongs to the assembly and is written inside it.
    EXPECT_TRUE(l.contains(QStringLiteral("      <Ident>Bille D6</Ident>")));
    EXPECT_EQ(l.last(), QStringLiteral("</ToolListe>"));
    EXPECT_EQ(l[l.size() - 2], QStringLiteral("    </Tool>"));
}

// ---- Library information ---------------------------------------------------------------------

TEST_F(DocOutputs, LibraryInformationCountsAndShares)
{
    ToolListe& lib = Librairie();
    auto cutter = [](const char* name, int code) {
        Cutter c;
        c.Ident = QString::fromLatin1(name);
        c.NumType = code;
        return c;
    };
    lib.addListedCutter(cutter("Sans type", 0));
    lib.addListedCutter(cutter("Fraise A", 2));
    // Added without being listed: it counts among all the cutters but not among the listed ones,
    // so the two shares checked below have different divisors.
    const int monte = lib.addCutter(cutter("Fraise B", 2));
    Holder h;
    h.Ident = QStringLiteral("Pince");
    h.NumTyp = 3;
    const int pince = lib.addListedHolder(h);
    Tool t;
    t.Ident = QStringLiteral("Assemblage");
    t.CutterIndex = monte;
    t.HolderList.append(pince);
    // The holder count is kept by hand and has to match the length of HolderList.
    t.NbHolder = 1;
    lib.addTool(t);
    // A listed cutter named like an assembly's cutter counts as used.
    lib.addListedCutter(cutter("Fraise B", 99));

    const QString doc = testenv::freshDir(QStringLiteral("info")) + QStringLiteral("/i.xml");
    ASSERT_EQ(Info_Librairie_XML(doc), 0);
    const QStringList l = lines(doc);
    EXPECT_EQ(l[2], QStringLiteral("<?xml-stylesheet type=\"text/xsl\" href=\"libtool_info.xsl\" ?>"));
    // Returns the text between the tags when exactly one line matches, otherwise the number of
    // matches. The ">" after the name keeps Nb_Outil_2 from also matching Nb_Outil_20. For
    // "<Pc_Outil_2>50.0</Pc_Outil_2>", the first cut leaves "50.0</Pc_Outil_2>" and the second
    // "50.0".
    auto val = [&l](const QString& nom) {
        const QStringList v = l.filter(QStringLiteral("            <") + nom + QLatin1Char('>'));
        return v.size() == 1 ? v[0].trimmed().section(QLatin1Char('>'), 1).section(QLatin1Char('<'), 0, 0)
                             : QStringLiteral("(%1 lines)").arg(v.size());
    };
    // Four cutters, one of them with a code outside the table (totals only).
    EXPECT_EQ(val(QStringLiteral("Nb_Outil_2")), QStringLiteral("2"));
    // Two of the four cutters have type 2, the mounted one included: 2 / 4 = 50.0.
    EXPECT_EQ(val(QStringLiteral("Pc_Outil_2")), QStringLiteral("50.0"));
    // Type 0 has no line of its own, yet that cutter is part of the total of four.
    EXPECT_EQ(val(QStringLiteral("Nb_Outil_0")), QStringLiteral("(0 lines)"));
    EXPECT_EQ(val(QStringLiteral("Pc_Outil_38")), QStringLiteral("0.0"));
    // Out of the three listed cutters, just "Fraise B" shares its name with a mounted one: 1 / 3 =
    // 33.3.
    EXPECT_EQ(val(QStringLiteral("Pc_Tool_Used")), QStringLiteral("33.3"));
    EXPECT_EQ(val(QStringLiteral("Pc_Comp_Used")), QStringLiteral("100.0"));
    EXPECT_EQ(val(QStringLiteral("Nb_Comp_3")), QStringLiteral("1"));
    // Assemblies are sorted by the type of their cutter, and the only one carries a type 2 cutter.
    EXPECT_EQ(val(QStringLiteral("Pc_Assm_2")), QStringLiteral("100.0"));
    // A type with no cutter still gets its line, as type 38 does with 0.0.
    EXPECT_EQ(l.filter(QStringLiteral("<Nb_Outil_")).size(), 38);
    EXPECT_EQ(l.filter(QStringLiteral("<Nb_Comp_")).size(), 6);
    EXPECT_EQ(l.filter(QStringLiteral("<Nb_Assm_")).size(), 38);
    EXPECT_EQ(l.mid(l.size() - 2), QStringList({QStringLiteral("  </Info>"), QStringLiteral("</ToolListe>")}));

    // The three cutters of types 0, 2 and 2.
    model::reset();
    Librairie().addListedCutter(cutter("Sans type", 0));
    Librairie().addListedCutter(cutter("Fraise A", 2));
    Librairie().addListedCutter(cutter("Fraise B", 2));
    ASSERT_EQ(Info_Librairie_XML(doc), 0);
    const QStringList l2 = lines(doc);
    EXPECT_TRUE(l2.contains(QStringLiteral("            <Nb_Outil_2>2</Nb_Outil_2>")));
    // Two of three cutters have type 2: 66.7. With no assembly, none is in use, hence 0.0 below.
    EXPECT_TRUE(l2.contains(QStringLiteral("            <Pc_Outil_2>66.7</Pc_Outil_2>")));
    EXPECT_TRUE(l2.contains(QStringLiteral("            <Pc_Tool_Used>0.0</Pc_Tool_Used>")));
    // Without components or assemblies their sections are left out entirely, not written with
    // zeros.
    EXPECT_TRUE(l2.filter(QStringLiteral("<Nb_Comp_")).isEmpty());
    EXPECT_TRUE(l2.filter(QStringLiteral("<Pc_Comp_Used>")).isEmpty());
    EXPECT_TRUE(l2.filter(QStringLiteral("<Nb_Assm_")).isEmpty());
}

// ---- Folders and failures --------------------------------------------------------------------

TEST_F(DocOutputs, CreerRepertoireMakesEveryLevel)
{
    const QString base = testenv::freshDir(QStringLiteral("creer"));
    // The path is a variable because the function tidies it in place: double slashes, the "."
    // level and the final slash go, and the caller sees "/a/b/c" after the base.
    QString chemin = base + QStringLiteral("//a/./b//c/");
    Creer_Repertoire(chemin);
    EXPECT_EQ(chemin, base + QStringLiteral("/a/b/c"));
    EXPECT_TRUE(QFileInfo(chemin).isDir());
    Creer_Repertoire(chemin); // exists: nothing to do, no message
    EXPECT_TRUE(ui_.boxes.isEmpty());

    // A file in the way: the first level that cannot be made is shown.
    ASSERT_TRUE(testenv::writeAll(base + QStringLiteral("/f"), "x"));
    chemin = base + QStringLiteral("/f/g/h");
    Creer_Repertoire(chemin);
    ASSERT_EQ(ui_.boxes.size(), 1);
    // The message names "/f", the level that failed, and not the full path that was asked for.
    EXPECT_EQ(ui_.boxes[0].text, Ressource::MyLoadResString(6004) + QStringLiteral("\r\n") + base + QStringLiteral("/f"));
}

TEST_F(DocOutputs, AnUnwritableDocumentFails)
{
    nativesample::build();
    const QString base = testenv::freshDir(QStringLiteral("echec"));
    ASSERT_TRUE(testenv::writeAll(base + QStringLiteral("/f"), "x"));
    // The folder of the document is a file: the picture folder cannot be
    // made (shown once) and the document cannot be written.
    const QString doc = base + QStringLiteral("/f/doc.xml");
    EXPECT_EQ(Sortie_XML_Librairie(doc), 4);
    EXPECT_EQ(ui_.boxes.size(), 1);
    EXPECT_EQ(Info_Librairie_XML(doc), 4);
    // An empty path gives the same code as a folder that cannot be written to.
    EXPECT_EQ(Sortie_Param_XML(QString()), 4);
    // The file standing in the folder's place must keep its content.
    EXPECT_EQ(testenv::readAll(base + QStringLiteral("/f")), QByteArray("x"));
}

// ---- The sheets ----------------------------------------------------------------------------------

TEST_F(DocOutputs, EachSheetRendersItsDocument)
{
    nativesample::build();
    // A library name with "&", "<" and letters above 127 still gives
    // documents that the sheets read.
    Librairie().Ident = QStringLiteral("Atelier & Fils <Nord> \u00D8 \u00E9t\u00E9 \u20AC");
    FakeView view;
    const QString dir = testenv::freshDir(QStringLiteral("rendu"));
    // The sheets come from the source tree, so the ones rendered here are the real ones and not
    // the names put in the settings.
    const QString cnf = testenv::sourcePath(QStringLiteral("cnf"));
    // One case: the base name of the document, the output that writes it, the sheet that renders
    // it and fragments the HTML has to contain.
    struct Cas {
        const char* nom;
        // A plain function pointer, so a lambda used here cannot capture anything and reaches the
        // library through Librairie().
        int (*sortie)(const QString&);
        const char* feuille;
        QStringList attendus;
    };
    // The cases run in this order on one library, and each inherits the selection left by the one
    // before.
    const Cas cas[] = {
        {"lib", Sortie_XML_Librairie, "fiche_ref.xsl",
         {QStringLiteral("Composants / Components"), QStringLiteral("Fraise 1 pouce"),
          QStringLiteral("<img src=\"") + dir + QStringLiteral("/lib_Image/Assemblage%20D20"),
          QStringLiteral("ligne1<br>ligne2"), QStringLiteral("Atelier &amp; Fils &lt;Nord&gt;")}},
        {"tset", Sortie_XML_Liste_Tset, "fiche_ref.xsl", {QStringLiteral("T12 Assemblage")}},
        {"param",
         [](const QString& p) {
             // Both roots selected (the outputs before left a picture's selection).
             Librairie().Sel_Tool = -1;
             Librairie().Sel_Assm = -1;
             return Sortie_Param_XML(p);
         },
         "fiche_ref_param.xsl",
         {QStringLiteral("Conditions de coupe / Cutting data"), QStringLiteral("Bille D6"), QStringLiteral("HSS")}},
        {"info", Info_Librairie_XML, "libtool_info.xsl",
         {QStringLiteral("Outils coupants par type / Cutters by type"), QStringLiteral("ENDCUTTER"),
          QStringLiteral("TOOLHOLDER")}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const QString doc = dir + QLatin1Char('/') + QString::fromLatin1(c.nom) + QStringLiteral(".xml");
        ASSERT_EQ(c.sortie(doc), 0);
        // Plain ASCII: no encoding of the bytes can be misread.
        const QByteArray octets = testenv::readAll(doc);
        // The cast matters where char is signed: a byte above 127 would then be negative and the
        // comparison would miss it.
        EXPECT_FALSE(std::any_of(octets.begin(), octets.end(), [](char o) { return uchar(o) > 127; }));
        // "&" is written by name and the others as hexadecimal references, for instance the euro
        // sign as &#x20AC;.
        EXPECT_TRUE(octets.contains("<Ident>Atelier &amp; Fils &#x3C;Nord&#x3E; &#xD8; &#xE9;t&#xE9; &#x20AC;</Ident>"))
            << octets.left(600).toStdString();
        ASSERT_TRUE(xml::Transforme_XSL_HTML(doc, cnf + QLatin1Char('/') + QString::fromLatin1(c.feuille)))
            << ui_.lastStatus().toStdString();
        // The transformation writes its HTML to the path Chemin_HTML derives from the document, so
        // it has to succeed before this read.
        const QString html = QString::fromUtf8(testenv::readAll(xml::Chemin_HTML(doc)));
        for (const QString& a : c.attendus)
            EXPECT_TRUE(html.contains(a)) << a.toStdString() << "\n" << html.left(3000).toStdString();
        EXPECT_FALSE(html.contains(QStringLiteral("<script")));
    }
}

} // namespace
