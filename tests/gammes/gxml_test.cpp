// The gamme file: reading (open and insert modes, header lock, codes), the
// grid drawn from a gamme, and writing back through the grid.

#include "gammes_env.h"

#include <QDir>
#include <QFile>

#include "gammes/ecriture_xml_tallemo_gamme.h"
#include "gammes/grillegamme.h"

using namespace GestGammes;

namespace {

// The reader demands the first of these three lines exactly. The lines end in LF alone here, and
// fichierPhases turns them into CR LF.
const char* const Entete = "<?xml-stylesheet type=\"text/xsl\"?>\n<!-- externe XSL -->\n"
                           "<?xml-stylesheet type=\"text/xsl\" href=\"x.xsl\" ?>\n";

// A gamme file of `phases` phases of `ops` operations each, numbered from `premier`.
QByteArray fichierPhases(int phases, int ops, int premier, const char* machine = "M")
{
    QString s = QString::fromUtf8(Entete) + QStringLiteral("<Gamme>\n  <General>\n     <Part>P</Part>\n"
                                                           "     <BlockX>7</BlockX>\n  </General>\n");
    // The number runs on through the phases: 3 phases of 2 operations from 1 give 1 to 6, not 1
    // and 2 three times.
    int id = premier;
    for (int p = 1; p <= phases; ++p) {
        s += QStringLiteral("  <Phase>\n     <Id>%1</Id>\n     <Name>F%1</Name>\n     <Machine>%2</Machine>\n")
                 .arg(p)
                 .arg(QString::fromUtf8(machine));
        for (int o = 1; o <= ops; ++o, ++id)
            s += QStringLiteral("        <Operation>\n          <Id>%1</Id>\n          <Name>op%1</Name>\n"
                                "          <Strategy>EBAUCHE</Strategy>\n        </Operation>\n")
                     .arg(id);
        s += QStringLiteral("  </Phase>\n");
    }
    s += QStringLiteral("</Gamme>\n");
    // Done once at the end, so that the header and all the pieces added above get the same line
    // ends.
    s.replace(QLatin1String("\n"), QLatin1String("\r\n"));
    return s.toLatin1();
}

// A gamme of the given phase sizes, operations numbered 1..N.
Gamme gammeDe(std::initializer_list<int> tailles)
{
    Gamme g;
    // One counter for the whole gamme: sizes {2, 1} give op1 and op2 in phase 1 and op3 in phase
    // 2.
    int id = 0;
    for (int n : tailles) {
        Phase ph;
        // NbPhase still holds the number of phases before this one, so the first phase gets Id 1.
        ph.Id = qint16(g.NbPhase + 1);
        for (int i = 0; i < n; ++i) {
            OperationGamme op;
            op.Id = qint16(++id);
            op.Name = QStringLiteral("op%1").arg(id);
            ph.Operations.append(op);
        }
        ph.NbOperation = qint16(n);
        g.Phases.append(ph);
        // The reader and the grid work with the counts beside the lists, so both must be kept
        // equal.
        g.NbPhase = qint16(g.Phases.count());
    }
    return g;
}

// Gives one line per phase, such as "P2: 3=op3 2=op1". A name keeps the number its operation was
// made with, so a changed Id shows which operation moved.
QStringList nomsEtIds(const Gamme& g)
{
    QStringList r;
    for (const Phase& ph : g.Phases) {
        QString s = QStringLiteral("P%1:").arg(ph.Id);
        for (const OperationGamme& op : ph.Operations)
            s += QStringLiteral(" %1=%2").arg(op.Id).arg(op.Name);
        r << s;
    }
    return r;
}

} // namespace

class Gxml : public GammesTest {};

TEST_F(Gxml, GoldenFileReadsEscapedTextsAndWritesBackByteIdentical)
{
    const QString golden = testenv::fixture(QStringLiteral("gammes/deux_phases.gxml"));
    // The gamme read here is the shared current one, not a local, so what the reading leaves in it
    // is visible to the other functions until the fixture resets it.
    Gamme& g = GammeCourante();
    ASSERT_EQ(Lecture_Gamme(golden, g, 0, 0), 0);

    EXPECT_EQ(g.Version, QStringLiteral("2.0"));
    EXPECT_EQ(g.Part, QString::fromUtf8("Moule <A&B> n°7"));
    EXPECT_EQ(g.Customer, QString::fromUtf8("Société Dupont & Fils"));
    EXPECT_EQ(g.JobId, QStringLiteral("J-42 >x<"));
    EXPECT_EQ(g.Comment, QString::fromUtf8("Reprise à 90° & contrôle"));
    EXPECT_FLOAT_EQ(g.BlockY, 180.5f);
    EXPECT_EQ(g.CreationDate, QDate(2026, 3, 5));
    EXPECT_EQ(g.ModificationDate, QDate(2026, 11, 21));
    EXPECT_EQ(g.CADPart, QStringLiteral("/data/cao/moule7.dgk"));
    ASSERT_EQ(g.NbPhase, 2);
    ASSERT_EQ(g.Phases[1].NbOperation, 2);
    ASSERT_EQ(g.Phases[2].NbOperation, 1);
    const OperationGamme& op1 = g.Phases[1].Operations[1];
    EXPECT_EQ(op1.Comment, QString::fromUtf8("Passe <1> & 2 à 45°"));
    EXPECT_EQ(op1.Boundary, QStringLiteral("Contour & ext"));
    EXPECT_EQ(op1.Color, 16777088);
    EXPECT_FLOAT_EQ(op1.Vc, 180.0f);
    EXPECT_FLOAT_EQ(op1.fz, 0.05f);
    // So small a value would come back as 0 if it passed through a format with few decimals.
    EXPECT_FLOAT_EQ(g.Phases[2].Operations[1].Vp, 0.00001f);
    // Operation numbers run on through the gamme, so the only operation of phase 2 has Id 3.
    EXPECT_EQ(g.Phases[2].Operations[1].Id, 3);

    GrilleGamme grille;
    // The writer takes no Gamme: the phases reach it through the grid and the header through
    // EnteteGamme. Both must be filled from the same gamme before the call.
    Dessiner_Grille(grille, g, g.Material);
    EnteteGamme entete;
    Remplir_Entete(entete, g);
    const QString sortie = dir + QStringLiteral("/copie.gxml");
    ASSERT_EQ(ECRITURE_XML_TALLEMO::Ecriture_Gamme(sortie, entete, grille), 0);
    // Comparing bytes makes indentation, line ends, accents, escapes and number formats count,
    // which comparing the fields read would miss.
    EXPECT_EQ(testenv::readAll(sortie), testenv::readAll(golden));

    // The grid gives the gamme back exactly, fields it does not show included.
    Gamme rebati = g;
    // Starts from a copy, so the header is already there and the call only has to rebuild the
    // phases. The full comparison then shows any operation field lost on the way through the grid.
    Phases_De_Grille(grille, rebati);
    EXPECT_EQ(rebati, g);
}

TEST_F(Gxml, LineBreaksAndTabsStayInsideTheirElement)
{
    Gamme& g = GammeCourante();
    Vider_Gamme(g);
    // Mixes CR LF and a tab here with a lone LF in the operation's comment, so a writer or reader
    // that made line breaks uniform would change one of them.
    g.Comment = QStringLiteral("ligne 1\r\nligne 2\tfin");
    // An emptied list counts from 1, so the phase appended here is Phases[1] below.
    g.Phases.append(Phase());
    g.NbPhase = 1;
    OperationGamme op;
    op.Id = 1;
    op.Strategy = QStringLiteral("FINITION");
    op.Comment = QStringLiteral("a\nb");
    g.Phases[1].Operations.append(op);
    g.Phases[1].NbOperation = 1;

    GrilleGamme grille;
    Dessiner_Grille(grille, g, QString());
    EnteteGamme entete;
    Remplir_Entete(entete, g);
    const QString p = dir + QStringLiteral("/lignes.gxml");
    ASSERT_EQ(ECRITURE_XML_TALLEMO::Ecriture_Gamme(p, entete, grille), 0);

    // A fresh gamme, so whatever it holds afterwards came from the file.
    Gamme relu;
    ASSERT_EQ(Lecture_Gamme(p, relu, 0, 0), 0);
    EXPECT_EQ(relu.Comment, g.Comment);
    ASSERT_EQ(relu.NbPhase, 1);
    EXPECT_EQ(relu.Phases[1].Operations[1].Comment, QStringLiteral("a\nb"));
    // A broken text must not have its second line taken for a tag, which would be logged as an
    // unknown word.
    EXPECT_FALSE(logged(QStringLiteral("Mot clé inconnu")));
}

TEST_F(Gxml, FirstLineMustBeExactlyTheStylesheetLine)
{
    // The first header line is 34 characters plus its LF, so mid(35) leaves the other two. Each
    // case supplies its own first line, and the mixed line ends that follow are accepted.
    const QByteArray corps = QByteArray(Entete).mid(35) + "<Gamme>\r\n</Gamme>\r\n";
    const struct {
        const char* nom;
        QByteArray premiere;
        qint16 code;
    } cas[] = {
        {"exact", "<?xml-stylesheet type=\"text/xsl\"?>\r\n", 0},
        {"LF alone", "<?xml-stylesheet type=\"text/xsl\"?>\n", 0},
        {"BOM", "\xEF\xBB\xBF<?xml-stylesheet type=\"text/xsl\"?>\r\n", 255},
        {"trailing blank", "<?xml-stylesheet type=\"text/xsl\"?> \r\n", 255},
        {"inner blank", "<?xml-stylesheet  type=\"text/xsl\"?>\r\n", 255},
        {"empty file", "", 255},
    };
    for (const auto& c : cas) {
        // The gamme starts filled, so that the checks below can tell an emptied gamme from one
        // never touched.
        Gamme g = gammeDe({2});
        g.Part = QStringLiteral("avant");
        // The empty case must be a file of no bytes, so the body is left out for it.
        const QString p = writeBytes(QStringLiteral("l1.gxml"), c.premiere + (c.premiere.isEmpty() ? "" : corps));
        EXPECT_EQ(Lecture_Gamme(p, g, 0, 0), c.code) << c.nom;
        // Open mode empties the gamme before looking at the file.
        EXPECT_EQ(g.NbPhase, 0) << c.nom;
        EXPECT_TRUE(g.Part.isEmpty()) << c.nom;
    }
}

TEST_F(Gxml, MissingFileAndEmptyGamme)
{
    Gamme g = gammeDe({1, 2});
    // A missing file is noticed before the gamme is emptied, unlike a wrong first line, which
    // costs the caller the old contents.
    EXPECT_EQ(Lecture_Gamme(dir + QStringLiteral("/absent.gxml"), g, 0, 0), 4);
    EXPECT_EQ(g.NbPhase, 2); // untouched

    const QString p = write(QStringLiteral("vide.gxml"), "<?xml-stylesheet type=\"text/xsl\"?>\n<Gamme>\n  <General>\n"
                                                         "     <Part>x</Part>\n  </General>\n</Gamme>\n");
    // A file without any phase is a valid gamme, not an error.
    EXPECT_EQ(Lecture_Gamme(p, g, 0, 0), 0);
    EXPECT_EQ(g.NbPhase, 0);
    EXPECT_EQ(g.Phases.count(), 0);
    EXPECT_EQ(g.Part, QStringLiteral("x"));
}

TEST_F(Gxml, InsertModeMergesEveryPhaseIntoTheLastOne)
{
    // Three phases of two operations numbered 1 to 6, on a machine named unlike any in the
    // receiving gamme.
    const QString trois = writeBytes(QStringLiteral("trois.gxml"), fichierPhases(3, 2, 1, "AUTRE"));

    // Into a gamme of two phases: the second phase gets the six operations
    // after its own, numbered by their place in it.
    Gamme g = gammeDe({2, 1});
    // Set to values the file does not hold, so that an overwritten name or machine would show.
    g.Phases[2].Name = QStringLiteral("Seconde");
    g.Phases[2].Machine = QStringLiteral("M2");
    // The third argument chooses the mode: -1 inserts into the gamme, 0 opens the file in its
    // place. The fourth is the header lock.
    ASSERT_EQ(Lecture_Gamme(trois, g, -1, 0), 0);
    // Only op3 was there before and keeps its 3. The first inserted operation takes place 2 of the
    // phase and so Id 2, the last takes 7, whatever numbers the other phase uses.
    EXPECT_EQ(nomsEtIds(g), (QStringList{QStringLiteral("P1: 1=op1 2=op2"),
                                         QStringLiteral("P2: 3=op3 2=op1 3=op2 4=op3 5=op4 6=op5 7=op6")}));
    EXPECT_EQ(g.Phases[2].Name, QStringLiteral("Seconde"));
    EXPECT_EQ(g.Phases[2].Machine, QStringLiteral("M2"));

    // Into an empty gamme: phase 1 is created with the file's first name and machine.
    Gamme vide;
    ASSERT_EQ(Lecture_Gamme(trois, vide, -1, 0), 0);
    // The three phases of the file become one, since each later phase adds its operations to the
    // phase that already exists.
    ASSERT_EQ(vide.NbPhase, 1);
    EXPECT_EQ(vide.Phases[1].Id, 1);
    EXPECT_EQ(vide.Phases[1].Name, QStringLiteral("F1"));
    EXPECT_EQ(vide.Phases[1].Machine, QStringLiteral("AUTRE"));
    EXPECT_EQ(vide.Phases[1].NbOperation, 6);
    // In an empty phase the places start at 1, so the sixth operation gets Id 6.
    EXPECT_EQ(vide.Phases[1].Operations[6].Id, 6);
}

TEST_F(Gxml, HeaderRulesOfInsertModeAndOfTheLock)
{
    // Each header field has a value of its own that differs from the ones set below, so every
    // check tells whether the field was read, kept or emptied.
    const QString p = write(QStringLiteral("entete.gxml"),
                            "<?xml-stylesheet type=\"text/xsl\"?>\n<Gamme>\n  <General>\n"
                            "     <Version>9.9</Version>\n     <Part>Lu</Part>\n     <Customer>Client lu</Customer>\n"
                            "     <JobId>J lu</JobId>\n     <Typologie>T lu</Typologie>\n     <Material>M lu</Material>\n"
                            "     <MaterialState>E lu</MaterialState>\n     <Hardness>H lu</Hardness>\n"
                            "     <BlockX>10</BlockX>\n     <BlockY>20</BlockY>\n     <BlockZ>30</BlockZ>\n"
                            "     <MaxiDepth>40</MaxiDepth>\n     <MinimalRadius>5</MinimalRadius>\n"
                            "     <Programmer>Prog lu</Programmer>\n     <CreationDate>01/02/2020</CreationDate>\n"
                            "     <ModificationDate>03/04/2021</ModificationDate>\n     <Comment>Com lu</Comment>\n"
                            "     <Image>/lu/img.png</Image>\n     <CADPart>/lu/cao</CADPart>\n"
                            "     <BlockPart>/lu/brut</BlockPart>\n     <CAMProject>/lu/projet</CAMProject>\n"
                            "     <Template>/lu/modele</Template>\n  </General>\n</Gamme>\n");
    // BlockY, MaxiDepth and Image stay at their defaults on purpose: the insert mode may fill only
    // what is still 0 or empty, and BlockX, BlockZ and Template show the opposite case.
    Gamme avant;
    avant.Version = QStringLiteral("1.0");
    avant.Part = QStringLiteral("Mien");
    avant.Customer = QStringLiteral("Mon client");
    avant.Programmer = QStringLiteral("Moi");
    avant.Comment = QStringLiteral("Mon com");
    avant.BlockX = 1;
    avant.BlockZ = 3;
    avant.Template = QStringLiteral("/mien/modele");
    avant.CADPart = QStringLiteral("/mien/cao");

    // Insert mode: only the sizes at 0, an empty template and an empty picture change.
    Gamme g = avant;
    ASSERT_EQ(Lecture_Gamme(p, g, -1, 0), 0);
    EXPECT_EQ(g.Version, QStringLiteral("1.0"));
    EXPECT_EQ(g.Part, QStringLiteral("Mien"));
    EXPECT_EQ(g.Customer, QStringLiteral("Mon client"));
    // An empty text is not filled like a size at 0: JobId, Material and CAMProject are in the file
    // but stay empty.
    EXPECT_TRUE(g.JobId.isEmpty());
    EXPECT_TRUE(g.Material.isEmpty());
    EXPECT_EQ(g.Programmer, QStringLiteral("Moi"));
    // Insert mode does not empty the gamme either, so the dates stay unset and do not become
    // today's.
    EXPECT_FALSE(g.CreationDate.isValid());
    EXPECT_FALSE(g.ModificationDate.isValid());
    EXPECT_EQ(g.CADPart, QStringLiteral("/mien/cao"));
    EXPECT_TRUE(g.CAMProject.isEmpty());
    EXPECT_FLOAT_EQ(g.BlockX, 1);
    EXPECT_FLOAT_EQ(g.BlockY, 20);
    EXPECT_FLOAT_EQ(g.BlockZ, 3);
    EXPECT_FLOAT_EQ(g.MaxiDepth, 40);
    EXPECT_EQ(g.Template, QStringLiteral("/mien/modele"));
    EXPECT_EQ(g.Image, QStringLiteral("/lu/img.png"));

    // Open mode with the header locked: the locked fields stay as emptying left them.
    g = avant;
    // The lock covers the customer, job, typology, material, state, hardness, programmer, creation
    // date and comment. The version, part, sizes, paths and modification date are still read.
    ASSERT_EQ(Lecture_Gamme(p, g, 0, -1), 0);
    EXPECT_EQ(g.Version, QStringLiteral("9.9"));
    EXPECT_EQ(g.Part, QStringLiteral("Lu"));
    EXPECT_TRUE(g.Customer.isEmpty());
    EXPECT_TRUE(g.JobId.isEmpty());
    EXPECT_TRUE(g.Typologie.isEmpty());
    EXPECT_TRUE(g.Material.isEmpty());
    EXPECT_TRUE(g.MaterialState.isEmpty());
    EXPECT_TRUE(g.Hardness.isEmpty());
    // Opening empties the gamme first, but Vider_Gamme keeps the programmer and the comment, so
    // the old values survive behind the lock.
    EXPECT_EQ(g.Programmer, QStringLiteral("Moi"));
    EXPECT_EQ(g.Comment, QStringLiteral("Mon com"));
    // Emptying sets today's date, and the lock then keeps the file's date from replacing it.
    EXPECT_EQ(g.CreationDate, QDate::currentDate());
    // Dates are read day first: 03/04/2021 is 3 April.
    EXPECT_EQ(g.ModificationDate, QDate(2021, 4, 3));
    EXPECT_EQ(g.CAMProject, QStringLiteral("/lu/projet"));
    EXPECT_EQ(g.Template, QStringLiteral("/lu/modele"));
    EXPECT_FLOAT_EQ(g.BlockX, 10);

    // Open mode unlocked: everything is read.
    g = avant;
    ASSERT_EQ(Lecture_Gamme(p, g, 0, 0), 0);
    EXPECT_EQ(g.Customer, QStringLiteral("Client lu"));
    EXPECT_EQ(g.Hardness, QStringLiteral("H lu"));
    EXPECT_EQ(g.Programmer, QStringLiteral("Prog lu"));
    EXPECT_EQ(g.Comment, QStringLiteral("Com lu"));
    // Day first again: 01/02/2020 is 1 February.
    EXPECT_EQ(g.CreationDate, QDate(2020, 2, 1));
}

TEST_F(Gxml, ImageFallsBackToThePartPictureFolder)
{
    // SetUp only names this folder, so it has to be made before a picture is written into it.
    QDir().mkpath(settings().Chemin_Fichier_Image_Piece);
    const QString ici = writeBytes(QStringLiteral("ici.png"), "x");
    writeBytes(QStringLiteral("pieces/Moule7.JPG"), "x");
    // A path that exists is kept. Otherwise its file name alone is looked for in the part picture
    // folder, ignoring case, and a Windows path is cut at its backslashes to get that name.
    const struct {
        const char* lu;
        QString attendu;
    } cas[] = {
        {"", QString()},
        {"ICI", ici},                                                               // exists: kept
        {"C:\\Anciennes\\Images\\Moule7.JPG", dir + QStringLiteral("/pieces/Moule7.JPG")},
        {"/plus/la/moule7.jpg", dir + QStringLiteral("/pieces/Moule7.JPG")},        // found ignoring case
        {"/plus/la/autre.jpg", QStringLiteral("/plus/la/autre.jpg")},               // nowhere: as read
    };
    for (const auto& c : cas) {
        // ICI stands for the picture written above, whose full path is only known while the test
        // runs.
        const QString lu = QString::fromUtf8(c.lu) == QLatin1String("ICI") ? ici : QString::fromUtf8(c.lu);
        const QString p = writeBytes(QStringLiteral("img.gxml"),
                                     QByteArray("<?xml-stylesheet type=\"text/xsl\"?>\r\n<Gamme>\r\n<General>\r\n<Image>") +
                                         Cp1252::encode(lu) + "</Image>\r\n</General>\r\n</Gamme>\r\n");
        Gamme g;
        ASSERT_EQ(Lecture_Gamme(p, g, 0, 0), 0) << c.lu;
        EXPECT_EQ(g.Image, c.attendu) << c.lu;
    }
}

TEST_F(Gxml, ImportFileWithExtraFieldsAndUnknownTags)
{
    // The pair is put into the table by hand, CAM type in Valeur, and the count must follow. It is
    // what turns the file's "silhouette" into "Silhouette" below.
    config().TypesBoundary.append({QStringLiteral("Silhouette"), QStringLiteral("silhouette")});
    config().NbCorrespondanceBoundary = 1;
    const QString p = write(QStringLiteral("Import.gxml"),
                            "<?xml-stylesheet type=\"text/xsl\"?>\n<Gamme>\n  <General>\n     <Part>PM</Part>\n"
                            "     <Inconnu>x</Inconnu>\n  </General>\n  <Phase>\n     <Id>1</Id>\n     <Bizarre/>\n"
                            "        <Operation>\n          <Id>4</Id>\n          <Name>Rough</Name>\n"
                            "          <SubFunctionCAM>offset_area_clear</SubFunctionCAM>\n"
                            "          <IdSubFunctionCAM>12</IdSubFunctionCAM>\n"
                            "          <IDSubStratFunctionCAM>3</IDSubStratFunctionCAM>\n          <Status>1</Status>\n"
                            "          <FullPathTool>LIB/Fraises/FR10</FullPathTool>\n"
                            "          <CuttingTime>12.5</CuttingTime>\n          <TotalTime>14.25</TotalTime>\n"
                            "          <MatiereOp>C45</MatiereOp>\n          <GroupeOp>OUTILLAGE</GroupeOp>\n"
                            "          <BoundaryType>silhouette</BoundaryType>\n          <Color>-1</Color>\n"
                            "          <Truc>1</Truc>\n          <>\n        </Operation>\n  </Phase>\n</Gamme>\n");
    Gamme g;
    // Unknown tags, and even the empty "<>", do not make the reading fail. It skips them and still
    // returns 0.
    ASSERT_EQ(Lecture_Gamme(p, g, 0, 0), 0);
    ASSERT_EQ(g.NbPhase, 1);
    const OperationGamme& op = g.Phases[1].Operations[1];
    // Open mode keeps the number of the file: 4, although the operation is the first of its phase.
    EXPECT_EQ(op.Id, 4);
    EXPECT_EQ(op.SubFunctionCAM, QStringLiteral("offset_area_clear"));
    EXPECT_EQ(op.IdSubFunctionCAM, 12);
    EXPECT_EQ(op.IDSubStratFunctionCAM, 3);
    EXPECT_EQ(op.Status, 1);
    EXPECT_EQ(op.FullPathTool, QStringLiteral("LIB/Fraises/FR10"));
    EXPECT_FLOAT_EQ(op.CuttingTime, 12.5f);
    EXPECT_FLOAT_EQ(op.TotalTime, 14.25f);
    EXPECT_EQ(op.MatiereOp, QStringLiteral("C45"));
    EXPECT_EQ(op.GroupeOp, QStringLiteral("OUTILLAGE"));
    EXPECT_EQ(op.BoundaryType, QStringLiteral("Silhouette"));
    EXPECT_EQ(op.Color, -1);
    // The level tells where the tag stood: 2 in the general part, 3 in a phase, 4 in an operation.
    // The wording differs slightly between the levels, so each text must match its own.
    EXPECT_TRUE(logged(QStringLiteral("Mot clé inconnu lecture fichier Gamme Gdxml niveau 2 :Inconnu")));
    // A self-closing tag is logged with its slash, since that is part of the word the reader
    // looked up.
    EXPECT_TRUE(logged(QStringLiteral("Mot clé inconnu lecture fichier Gamme Gdxml niveau 3 :Bizarre/")));
    EXPECT_TRUE(logged(QStringLiteral("Mot clé inconnu lecture fichier gamme gxml niveau 4 :Truc")));
}

TEST_F(Gxml, UnreadableDateIsLoggedAndLeftEmpty)
{
    const QString p = write(QStringLiteral("date.gxml"),
                            "<?xml-stylesheet type=\"text/xsl\"?>\n<Gamme>\n  <General>\n"
                            "     <CreationDate>31/02/2020</CreationDate>\n"
                            "     <ModificationDate>2021-06-30</ModificationDate>\n     <Part>après</Part>\n"
                            "  </General>\n  <Phase>\n     <Id>1</Id>\n  </Phase>\n</Gamme>\n");
    Gamme g;
    ASSERT_EQ(Lecture_Gamme(p, g, 0, 0), 0);
    // Opening had set today's date, so an invalid date here shows that an impossible one such as
    // 31 February clears the field.
    EXPECT_FALSE(g.CreationDate.isValid());
    EXPECT_EQ(g.ModificationDate, QDate(2021, 6, 30));
    // The reading goes on after a bad date, through the rest of the header and into the phases.
    EXPECT_EQ(g.Part, QString::fromUtf8("après"));
    EXPECT_EQ(g.NbPhase, 1);
    EXPECT_TRUE(logged(QStringLiteral("31/02/2020")));

    // The date forms of the files.
    EXPECT_EQ(Lire_Date_Gamme(QStringLiteral("5/3/2026")), QDate(2026, 3, 5));
    // 25 cannot be a month, so the month is taken first here. When both orders are possible, as in
    // 5/3/2026, the day comes first.
    EXPECT_EQ(Lire_Date_Gamme(QStringLiteral("12/25/2026")), QDate(2026, 12, 25));
    // A time after the date is ignored.
    EXPECT_EQ(Lire_Date_Gamme(QStringLiteral("05/03/2026 10:20:30")), QDate(2026, 3, 5));
    // Writing always gives two digits for the day and the month, while reading also accepts one.
    EXPECT_EQ(Texte_Date_Gamme(QDate(2026, 3, 5)), QStringLiteral("05/03/2026"));
}

TEST_F(Gxml, RunTimeErrorStopsTheReadingAndKeepsWhatWasRead)
{
    // 70000 does not fit the 16-bit Id of a phase, and the header comes before it, so the part is
    // already stored when the error occurs.
    const QString p = write(QStringLiteral("erreur.gxml"),
                            "<?xml-stylesheet type=\"text/xsl\"?>\n<Gamme>\n  <General>\n     <Part>lu</Part>\n"
                            "  </General>\n  <Phase>\n     <Id>70000</Id>\n  </Phase>\n</Gamme>\n");
    Gamme g;
    EXPECT_EQ(Lecture_Gamme(p, g, 0, 0), 6); // overflow of a 16-bit number
    EXPECT_EQ(g.Part, QStringLiteral("lu"));
}

TEST_F(Gxml, DeletingAndInsertingRenumberTheOperations)
{
    GammeCourante() = gammeDe({5});
    // The result is the number of operations left in the whole gamme, here 5 - 1.
    EXPECT_EQ(Supprimer_Operation(1, 2), 4);
    EXPECT_EQ(nomsEtIds(GammeCourante()), QStringList{QStringLiteral("P1: 1=op1 2=op3 3=op4 4=op5")});

    GammeCourante() = gammeDe({2, 2, 1});
    // An Id unlike the position shows that phases are addressed by position and keep their Id when
    // others are deleted.
    GammeCourante().Phases[3].Id = 7;
    // Deleting the second phase takes its two operations along, so 3 of 5 remain and op5 is
    // renumbered from 5 to 3.
    EXPECT_EQ(Supprimer_Phase(2), 3);
    EXPECT_EQ(nomsEtIds(GammeCourante()), (QStringList{QStringLiteral("P1: 1=op1 2=op2"), QStringLiteral("P7: 3=op5")}));

    OperationGamme nouvelle;
    nouvelle.Name = QStringLiteral("new");
    // -1 marks an insertion in progress, and Inserer_Operation must put it back to 0.
    etat().InsertionEnCours = -1;
    // The last argument is the place after which the operation goes, so 0 puts it in front. The
    // result is the new total.
    EXPECT_EQ(Inserer_Operation(nouvelle, 1, 0), 4);
    EXPECT_EQ(etat().InsertionEnCours, 0);
    // Phase 2 is the position. That phase has the Id 7, and the new operation goes after its only
    // one.
    EXPECT_EQ(Inserer_Operation(nouvelle, 2, 1), 5);
    EXPECT_EQ(nomsEtIds(GammeCourante()),
              (QStringList{QStringLiteral("P1: 1=new 2=op1 3=op2"), QStringLiteral("P7: 4=op5 5=new")}));

    // Positions outside the gamme are run-time errors, not memory faults.
    EXPECT_THROW(Supprimer_Phase(9), vb::RuntimeError);
    // Places count from 1 when deleting, so 0 is already outside, although it is a valid value for
    // an insertion.
    EXPECT_THROW(Supprimer_Operation(1, 0), vb::RuntimeError);
    EXPECT_THROW(Inserer_Operation(nouvelle, 1, 9), vb::RuntimeError);
}

TEST_F(Gxml, LocateCopyAndMachineChange)
{
    GammeCourante() = gammeDe({2, 3});
    // Starting at -1 shows whether the function wrote its two results.
    int p = -1, o = -1;
    // Phase 1 holds operations 1 and 2, so number 4 is the second one of phase 2.
    Localiser_Operation(4, p, o);
    EXPECT_EQ(p, 2);
    EXPECT_EQ(o, 2);
    p = o = -1;
    // There are only five operations. For an unknown number both results are left as they were, so
    // the caller must give them a start value.
    Localiser_Operation(6, p, o);
    EXPECT_EQ(p, -1);
    EXPECT_EQ(o, -1);

    // The argument is a label that ends with the operation's number, not the operation's name.
    Copier_Operation(QString::fromUtf8("Opération 5"));
    EXPECT_EQ(OperationCopiee().Name, QStringLiteral("op5"));
    Copier_Operation(QString::fromUtf8("Opération 99"));
    // A number that is not in the gamme, or a text without a number, leaves the earlier copy in
    // place.
    Copier_Operation(QStringLiteral("R"));
    EXPECT_EQ(OperationCopiee().Name, QStringLiteral("op5"));

    EXPECT_TRUE(Changement_Machine(QString(), QStringLiteral("A")));
    // The comparison respects case, so "A" to "a" is a change, as is going from no machine to one.
    EXPECT_TRUE(Changement_Machine(QStringLiteral("A"), QStringLiteral("a")));
    EXPECT_FALSE(Changement_Machine(QStringLiteral("A"), QStringLiteral("A")));
}

TEST_F(Gxml, EmptyingKeepsTheAuthorTemplateCommentAndPicture)
{
    Gamme g = gammeDe({1});
    g.Version = QStringLiteral("1");
    g.Part = g.Customer = g.JobId = g.Material = g.Typologie = g.CAMProject = QStringLiteral("x");
    g.Programmer = QStringLiteral("p");
    g.Template = QStringLiteral("t");
    g.Comment = QStringLiteral("c");
    g.Image = QStringLiteral("i");
    g.BlockX = g.MaxiDepth = 3;
    // Emptying must also end an insertion in progress, or the flag would outlive the gamme it
    // belonged to.
    etat().InsertionEnCours = -1;
    Vider_Gamme(g);
    EXPECT_TRUE(g.Part.isEmpty() && g.Customer.isEmpty() && g.JobId.isEmpty() && g.Material.isEmpty() &&
                g.Typologie.isEmpty() && g.CAMProject.isEmpty());
    EXPECT_EQ(g.BlockX, 0);
    EXPECT_EQ(g.MaxiDepth, 0);
    EXPECT_EQ(g.NbPhase, 0);
    EXPECT_EQ(g.Phases.count(), 0);
    EXPECT_EQ(g.CreationDate, QDate::currentDate());
    // Joins the five kept fields in one comparison. Each holds a different letter, so a lost or
    // exchanged one changes the text.
    EXPECT_EQ(g.Version + g.Programmer + g.Template + g.Comment + g.Image, QStringLiteral("1ptci"));
    EXPECT_EQ(etat().InsertionEnCours, 0);
}

TEST_F(Gxml, AFailedWriteLeavesThePreviousFileWhole)
{
    GrilleGamme grille;
    EnteteGamme entete;
    entete.Part = QStringLiteral("nouvelle");

    // A folder that does not exist: nothing is created.
    const QString absent = dir + QStringLiteral("/absent/g.gxml");
    // Only a result other than 0 is required, so the test does not fix which error a missing
    // folder gives.
    EXPECT_NE(ECRITURE_XML_TALLEMO::Ecriture_Gamme(absent, entete, grille), 0);
    EXPECT_FALSE(QFile::exists(absent));

    // A folder that cannot be written: the file already there stays as it was.
    const QString bloque = dir + QStringLiteral("/bloque");
    QDir().mkpath(bloque);
    const QString p = bloque + QStringLiteral("/g.gxml");
    ASSERT_TRUE(testenv::writeAll(p, "ancienne gamme"));
    // Without write permission on the folder no file can be created or replaced in it, though
    // g.gxml itself may still be written. The expected 75 therefore depends on the writer creating
    // its file in the folder first.
    QFile::setPermissions(bloque, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    QFile sonde(bloque + QStringLiteral("/sonde"));
    // Tries a real write, because the permissions alone do not tell whether this user is held back
    // by them.
    const bool ecritQuandMeme = sonde.open(QIODevice::WriteOnly); // the super-user writes anyway
    sonde.close();
    sonde.remove();
    if (!ecritQuandMeme) {
        EXPECT_EQ(ECRITURE_XML_TALLEMO::Ecriture_Gamme(p, entete, grille), 75);
        EXPECT_EQ(testenv::readAll(p), QByteArray("ancienne gamme"));
    }
    // Given back before the skip below, which leaves the function at once. Otherwise the folder
    // would stay locked and its contents could not be removed.
    QFile::setPermissions(bloque, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    if (ecritQuandMeme)
        GTEST_SKIP() << "folder permissions do not stop this user";
}
