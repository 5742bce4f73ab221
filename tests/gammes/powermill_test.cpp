// The PowerMILL link of the gamme editor: the session macro the commands
// write, debug mode, the tolerance defaults, refused values and names, and
// reading back Import.gxml.

#include "gammes_powermill_env.h"

#include "gammes/ecriture_xml_tallemo_gamme.h"
#include "gammes/gestgammes.h"

using namespace GestGammes;
namespace EF = ExportGammeFAO;

namespace {

// A link that records what it is sent and answers queries from a script.
struct LiaisonEnregistree : ECRITURE_PowerMill::LiaisonPowerMill {
    // Points to a list owned by the test, so the commands can still be read after the link is
    // released. It has no default: the factory must set it before the link is used.
    QStringList* lignes;
    QString reponse;
    // False by default, so a query counts as unanswered unless the test scripts a reply.
    bool repond = false;
    bool Execute(const QString& c) override
    {
        *lignes << c;
        return true;
    }
    bool ExecuteEx(const QString& c, QString& r) override
    {
        *lignes << c;
        // The scripted text is handed over even when the call reports no answer, so the return
        // value decides whether it counts.
        r = reponse;
        return repond;
    }
};

} // namespace

class LienPowerMill : public PowerMillTest {
protected:
    void SetUp() override
    {
        PowerMillTest::SetUp();
        // Stands in for the real tool macro writer: it checks the options it is given, notes the
        // path and writes a one-line file. It is installed after the base set-up, so that the base
        // cannot overwrite it.
        EF::services().Export_Macro_PowerMill = [this](const QString& chemin, int mode, bool sansFin) {
            EXPECT_EQ(mode, 0);
            EXPECT_TRUE(sansFin);
            macrosOutil << chemin;
            // 0 stands for success, as in the other writers used here, and any other value for a
            // failure.
            return testenv::writeAll(chemin, "// outil\r\n") ? 0 : 4;
        };
    }

    EF::Projet projet()
    {
        EF::Projet p;
        p.CAMProject = dir + QStringLiteral("/Projets/Moule7");
        p.Customer = QStringLiteral("Client A");
        p.Part = QStringLiteral("Moule 7");
        p.JobId = QStringLiteral("J-42");
        // The blanks and the accent are there on purpose: the command line is expected to carry
        // 'Acier_42CD4_traité', with underscores for blanks and the accent kept.
        p.Material = QStringLiteral("Acier 42CD4 traité");
        p.Typologie = QStringLiteral("Moule");
        p.CADPart = dir + QStringLiteral("/piece.stp");
        p.RepProg = settings().RepProg;
        return p;
    }
    // The whole "Créer projet PowerMILL" after its questions.
    void exporter()
    {
        // The order counts: the macro folder has to be known before connecting, because the
        // session file is written there, and the project has to be created before its operations.
        EF::Definir_Dossier_Macros();
        EF::Connecter();
        // Creer_Projet returns true when a template was imported. The template then replaces the
        // operations, so they are not exported.
        if (!EF::Creer_Projet(projet()))
            EF::Exporter_Operations(grille);
        EF::Fin_Export();
    }
    QStringList commandesJournalisees() const
    {
        QStringList l;
        // status1 and status2 are read as parallel lists, the label in one and the text in the
        // other. value(i) gives an empty string past the end, so a shorter status1 does no harm.
        for (int i = 0; i < ui.status2.size(); ++i)
            if (ui.status1.value(i) == QLatin1String("Execute Cmd"))
                l << ui.status2[i];
        return l;
    }

    // Paths of the tool macros in the order they were asked for.
    QStringList macrosOutil;
};

TEST_F(LienPowerMill, ProjectOfTwoOperationsWritesTheGoldenSession)
{
    exporter();
    // The reference file is stored in cp1252, so it is decoded before being compared with the
    // session text.
    const QString attendu = Cp1252::decode(testenv::readAll(testenv::fixture(QStringLiteral("gammes/session_deux_operations.mac"))));
    // Stops here if the reference file is missing or empty; otherwise an empty session would
    // compare equal to it.
    ASSERT_FALSE(attendu.isEmpty());
    EXPECT_EQ(session(), attendu);
    // One macro per tool, in the order of the operations.
    EXPECT_EQ(macrosOutil, (QStringList{outils + QStringLiteral("/FR10.mac"), outils + QStringLiteral("/BH6R3.mac")}));
    // The second operation's tolerance was 0: its finishing defaults, painted blue.
    EXPECT_EQ(grille.texte(3, ColTol), QStringLiteral("0.01"));
    // Colours hold blue in the high byte, red in the low one, so 0xFF0000 is blue.
    EXPECT_EQ(grille.fond(3, ColTol), 0xFF0000);
    // Released at the end; the notice about the session file shown once.
    EXPECT_EQ(ECRITURE_PowerMill::etat().PowerMILLConnecte, 0);
    EXPECT_FALSE(ECRITURE_PowerMill::etat().PowerMILL);
    int avis = 0;
    for (const auto& b : ui.boxes)
        avis += b.text.contains(QLatin1String("tallemo_session.mac"));
    // Other messages may be shown as well, so only the boxes that name the session file are
    // counted.
    EXPECT_EQ(avis, 1);

    // A second export connects again: the session starts anew, no second notice.
    exporter();
    // Equality with the same reference shows that the file was started again: had the second
    // export been appended, the text would be there twice.
    EXPECT_EQ(session(), attendu);
    avis = 0;
    for (const auto& b : ui.boxes)
        avis += b.text.contains(QLatin1String("tallemo_session.mac"));
    // The list of boxes is not cleared between exports, so a total of 1 means that the second
    // export added no notice.
    EXPECT_EQ(avis, 1);
}

TEST_F(LienPowerMill, DebugModeLogsTheLinesSendsNothingAndWritesTheToolMacros)
{
    // Debug mode is asked through a service, and any test can switch it on by replacing the
    // function.
    EF::services().modeDebug = [] { return 1; };
    settings().LogCmd = true;
    exporter();
    // In debug mode the session file must not even be created, and the state must show no
    // connection.
    EXPECT_FALSE(sessionExiste());
    EXPECT_EQ(ECRITURE_PowerMill::etat().PowerMILLConnecte, 0);
    const QString m = macros + QLatin1Char('/');
    // The expected order is project set-up, model, typology macro, then the operations. The first
    // one gives toolpath, cutting data and selection; the second gives toolpath, boundary and
    // selection, the boundary coming first because the selection refers to it by name. No tool
    // command appears between them.
    const QStringList attendu{
        QStringLiteral("MACRO '") + m + QStringLiteral("Initialisation' '") + dir +
            QStringLiteral("/Projets/Moule7' 'Client A' 'Moule 7' 'J-42' 'Acier_42CD4_traité'"),
        QStringLiteral("MACRO '") + m + QStringLiteral("ImportModel' '") + dir + QStringLiteral("/piece.stp' '' 'NC'"),
        QStringLiteral("MACRO '") + m + QStringLiteral("Moule'"),
        QStringLiteral("MACRO '") + m + QStringLiteral("Ebauche' 'Ebauche poche' 'FR10' 0.05 0.3 6 1.5"),
        QStringLiteral("MACRO '") + m + QStringLiteral("CondEbauche' 0.05 0.3 6366 2546 800 'Arrosage'"),
        QStringLiteral("MACRO '") + m + QStringLiteral("Selection' 'Poche' '' 1 0 0"),
        QStringLiteral("MACRO '") + m + QStringLiteral("FinitionZ' 'Finition fond' 'BH6R3' 0.01 0 0.5 0.2"),
        QStringLiteral("MACRO '") + m + QStringLiteral("BoundaryContour' 'Fond' 'BH6R3' 0.01 0"),
        QStringLiteral("MACRO '") + m + QStringLiteral("Selection' '' 'Fond' 0 0 0"),
        QStringLiteral("MACRO '") + m + QStringLiteral("Fin.mac'"),
    };
    EXPECT_EQ(commandesJournalisees(), attendu);
    // The tool macros are written all the same.
    EXPECT_EQ(macrosOutil.size(), 2);
    EXPECT_TRUE(QFile::exists(outils + QStringLiteral("/FR10.mac")));
    // Without LogCmd nothing is logged.
    ui.status1.clear();
    // The status lists keep growing, so they are emptied to leave nothing from the first export in
    // the check below.
    ui.status2.clear();
    settings().LogCmd = false;
    exporter();
    EXPECT_TRUE(commandesJournalisees().isEmpty());
}

TEST_F(LienPowerMill, ToleranceZeroTakesTheDefaultsOfTheReferenceKind)
{
    // Four values that differ from one another and from the fixed defaults, so the result shows
    // which setting was used.
    settings().TolFinition = 0.02f;
    settings().SurepFinition = 0.1f;
    settings().TolEbauche = 0.08f;
    settings().SurepEbauche = 0.4f;
    reference(QStringLiteral("Contour 2D"), QStringLiteral("C2D.mac"), QStringLiteral("2D"), QString());
    reference(QStringLiteral("Percage"), QStringLiteral("P.mac"), QStringLiteral("P"), QString());
    reference(QStringLiteral("Special"), QStringLiteral("S.mac"), QStringLiteral("X"), QString());
    // Reference 1 takes the roughing settings. References 2 and 3, the latter of kind "2D", take
    // the finishing ones. Kind "P" gets a fixed 0.01 and the unlisted kind "X" a fixed 0.005, both
    // with no stock and regardless of the settings.
    const struct {
        int reference;
        const char* tol;
        const char* surep;
    } cas[] = {{1, "0.08", "0.4"}, {2, "0.02", "0.1"}, {3, "0.02", "0.1"}, {4, "0.01", "0"}, {5, "0.005", "0"}};
    for (const auto& c : cas) {
        // Creer_Parcours writes the defaults back into the grid, so the row has to be set to zero
        // tolerance again for each case.
        grille.setTexte(2, ColTol, QStringLiteral("0"));
        // A tolerance of 0 replaces the stock as well: the 0.7 typed here must give way to the
        // default, although it is not zero.
        grille.setTexte(2, ColThickness, QStringLiteral("0.7"));
        // The colour is cleared so that the blue found afterwards can't come from the previous
        // case.
        grille.setFond(2, ColTol, 0);
        grille.setFond(2, ColThickness, 0);
        EF::Creer_Parcours(grille, 2, c.reference);
        EXPECT_EQ(grille.texte(2, ColTol), QLatin1String(c.tol)) << c.reference;
        EXPECT_EQ(grille.texte(2, ColThickness), QLatin1String(c.surep)) << c.reference;
        EXPECT_EQ(grille.fond(2, ColTol), 0xFF0000);
        EXPECT_EQ(grille.fond(2, ColThickness), 0xFF0000);
    }
    // A tolerance set is kept, stock included, and nothing is painted.
    grille.setTexte(2, ColTol, QStringLiteral("0.03"));
    grille.setTexte(2, ColThickness, QStringLiteral("0.7"));
    grille.setFond(2, ColTol, 0);
    grille.setFond(2, ColThickness, 0);
    EF::Creer_Parcours(grille, 2, 1);
    EXPECT_EQ(grille.texte(2, ColTol), QStringLiteral("0.03"));
    EXPECT_EQ(grille.texte(2, ColThickness), QStringLiteral("0.7"));
    EXPECT_EQ(grille.fond(2, ColTol), 0);
}

TEST_F(LienPowerMill, SelectionMacroOnlyForALayerAColourOrABoundary)
{
    QStringList lignes;
    // Replacing the factory makes the exporter build a recording link instead of one that writes a
    // session file. The list is captured by reference and must outlive that link.
    ECRITURE_PowerMill::fabrique() = [&lignes](const QString&) {
        auto l = std::make_unique<LiaisonEnregistree>();
        l->lignes = &lignes;
        return l;
    };
    // Counts over everything recorded so far, so the expected values grow from step to step: 0, 1,
    // then 2.
    auto selections = [&] {
        int n = 0;
        for (const QString& l : lignes)
            n += l.contains(QLatin1String("/Selection'"));
        return n;
    };
    // Colour 0 (black), no layer, no boundary.
    grille.setTexte(2, ColLayer, QString());
    grille.setFond(2, ColColor, 0);
    EF::Creer_Parcours(grille, 2, 1);
    // Black counts as no colour, so with neither layer nor boundary there is nothing to select and
    // the macro is not called.
    EXPECT_EQ(selections(), 0);
    EXPECT_TRUE(lignes.first().contains(QLatin1String("/Ebauche' 'Ebauche poche'")));
    // A colour alone is enough; a layer alone too.
    grille.setFond(2, ColColor, 0x00FF00);
    EF::Creer_Parcours(grille, 2, 1);
    EXPECT_EQ(selections(), 1);
    // The arguments are the layer, the boundary and the three parts of the colour, red, green and
    // blue, scaled to 0..1: 0x00FF00 gives 0 1 0.
    EXPECT_TRUE(lignes.last().endsWith(QLatin1String("/Selection' '' '' 0 1 0")));
    grille.setFond(2, ColColor, 0);
    grille.setTexte(2, ColLayer, QStringLiteral("L1"));
    EF::Creer_Parcours(grille, 2, 1);
    EXPECT_EQ(selections(), 2);
    // Without the macro file the selection, boundary and cutting-data lines are skipped silently.
    QFile::remove(macros + QStringLiteral("/Selection.mac"));
    QFile::remove(macros + QStringLiteral("/CondEbauche.mac"));
    lignes.clear();
    ui.status2.clear();
    EF::Creer_Parcours(grille, 2, 1);
    // The single line left is the toolpath macro. The optional macros are left out when their file
    // is missing, and no status line is written for them.
    EXPECT_EQ(lignes.size(), 1);
    EXPECT_TRUE(ui.status2.isEmpty());
    // A missing toolpath macro is reported and called all the same.
    QFile::remove(macros + QStringLiteral("/Ebauche.mac"));
    EF::Creer_Parcours(grille, 2, 1);
    // The list was not cleared since the last check, so 2 means one more line: the toolpath call,
    // sent despite the missing file.
    EXPECT_EQ(lignes.size(), 2);
    EXPECT_TRUE(logged(QStringLiteral("CreatToolPath Macro ") + macros + QStringLiteral("/Ebauche.mac inexistante")));
}

TEST_F(LienPowerMill, ToolKnownToPowerMillIsActivatedElseCreated)
{
    QStringList lignes;
    QString reponse = QStringLiteral("0");
    ECRITURE_PowerMill::fabrique() = [&](const QString&) {
        auto l = std::make_unique<LiaisonEnregistree>();
        l->lignes = &lignes;
        // The answer is copied when the link is created. Changing the variable later has no effect
        // on a link already in use.
        l->reponse = reponse;
        l->repond = true;
        return l;
    };
    EF::Definir_Dossier_Macros();
    // -1 means the tool is ready. The answer "0" says that PowerMILL already has it, so it is
    // activated and no macro is written.
    EXPECT_EQ(EF::Activer_Outil(QStringLiteral("FR10")), -1);
    EXPECT_EQ(lignes.last(), QStringLiteral("ACTIVATE TOOL 'FR10'"));
    EXPECT_TRUE(macrosOutil.isEmpty());
    EXPECT_EQ(Librairie().Sel_Assm, 1);
    // Releasing the link makes the next command build a new one, which picks up the answer "1" set
    // below. Without this the old link would go on replying "0".
    ECRITURE_PowerMill::Liberer_PowerMill();
    reponse = QStringLiteral("1");
    EXPECT_EQ(EF::Activer_Outil(QStringLiteral("BH6R3")), -1);
    // The tool is not known this time, so its macro is written and then run to create it.
    EXPECT_EQ(lignes.last(), QStringLiteral("MACRO '") + outils + QStringLiteral("/BH6R3.mac'"));
    EXPECT_EQ(Librairie().Sel_Assm, 2);
    // An unknown assembly: the message and 0.
    EXPECT_EQ(EF::Activer_Outil(QStringLiteral("X99")), 0);
    EXPECT_EQ(ui.boxes.last().text, QStringLiteral("Attention Outil X99 assemblé inexistant dans base actuelle !"));
    // Without the macro writer no tool macro is written nor called.
    EF::services().Export_Macro_PowerMill = nullptr;
    const int avant = int(lignes.size());
    EXPECT_EQ(EF::Activer_Outil(QStringLiteral("BH6R3")), -1);
    EXPECT_FALSE(lignes.last().startsWith(QLatin1String("MACRO")));
    // Three lines are still sent for the tool, none of them a call to a macro that was not
    // written. The call still returns -1 and the log says why the creation step is absent.
    EXPECT_EQ(lignes.size(), avant + 3);
    EXPECT_TRUE(logged(QStringLiteral("Macro de création d'outil PowerMILL non disponible")));
}

TEST_F(LienPowerMill, QuotesAndControlCharactersNeverReachACommandLine)
{
    // The name holds a single quote, the sign that closes a text in a macro command: it would cut
    // the argument short.
    const int a = assemblage(QStringLiteral("T'1"), 8, 3);
    ASSERT_GT(a, 0);
    grille.setTexte(2, ColTool, QStringLiteral("T'1"));
    EF::Projet p = projet();
    // The line break would split the command in two in the session file, where commands are
    // separated by line ends.
    p.Part = QStringLiteral("Moule\n7");
    EF::Definir_Dossier_Macros();
    EF::Connecter();
    EF::Creer_Projet(p);
    EF::Exporter_Operations(grille);
    EF::Fin_Export();
    const QString s = session();
    // A refused value drops the whole command that carries it, not just the value. Initialisation
    // holds the part name and disappears, while ImportModel doesn't and is still sent.
    EXPECT_FALSE(s.contains(QLatin1String("Initialisation")));
    EXPECT_TRUE(s.contains(QLatin1String("ImportModel")));
    EXPECT_FALSE(s.contains(QLatin1String("T'1")));
    // The toolpath of the first operation is left out with its tool, and the export carries on
    // with the second operation.
    EXPECT_FALSE(s.contains(QLatin1String("Ebauche poche")));
    EXPECT_TRUE(s.contains(QLatin1String("'Finition fond' 'BH6R3'")));
    EXPECT_TRUE(logged(QStringLiteral("Commande PowerMILL non envoyée : pièce")));
    EXPECT_TRUE(logged(QStringLiteral("Commande PowerMILL non envoyée : outil")));
    EXPECT_FALSE(QFile::exists(outils + QStringLiteral("/T'1.mac")));

    // The composer itself, value by value.
    const struct {
        const char* valeur;
        // Whether the value may go into a command. An empty text may, accents and slashes are not
        // an obstacle, but quotes, tabs, line ends and the delete character are refused.
        bool sure;
    } cas[] = {{"Acier 42CD4", true}, {"", true}, {"/chemin/vers/piece.stp", true}, {"a'b", false},
               {"a\tb", false},        {"a\rb", false}, {"fin\x7f", false}};
    for (const auto& c : cas) {
        EF::LigneCommande l(QStringLiteral("MACRO 'x'"));
        l.texte(QStringLiteral("champ"), QString::fromUtf8(c.valeur));
        // refus() stays empty as long as the values added are acceptable; otherwise it says what
        // was refused.
        EXPECT_EQ(l.refus().isEmpty(), c.sure) << c.valeur;
    }
}

TEST_F(LienPowerMill, FileNamesBuiltFromNamesStayInTheirFolder)
{
    const struct {
        const char* nom;
        const char* fichier; // nullptr: refused
    } cas[] = {
        {"FR10", "FR10.mac"},
        {"Fraise D10 #2", "Fraise D10 n°2.mac"},
        {"..x", "..x.mac"},
        {"../x", nullptr},
        {"a\\..\\..\\x", nullptr},
        {"..", nullptr},
        {"", nullptr},
        {"/etc/passwd", nullptr},
    };
    // A name is refused when it contains a slash or backslash, is empty, or is exactly "..". Two
    // dots at the start are not enough, so "..x" is accepted. A # is changed to "n°" in the file
    // name.
    for (const auto& c : cas) {
        // The folder is tried with and without its closing slash, and both must give a path with
        // exactly one slash before the name.
        for (const QString& dossier : {outils, outils + QLatin1Char('/')}) {
            QString chemin;
            const bool ok = EF::Chemin_Nom(dossier, QString::fromUtf8(c.nom), QStringLiteral(".mac"),
                                           QStringLiteral("outil"), chemin);
            EXPECT_EQ(ok, c.fichier != nullptr) << c.nom;
            // The path is checked for accepted names only, since a refused name has no file to
            // compare with.
            if (c.fichier) {
                EXPECT_EQ(chemin, outils + QLatin1Char('/') + QString::fromUtf8(c.fichier)) << c.nom;
            }
        }
    }
    EXPECT_TRUE(logged(QStringLiteral("Nom refusé pour un fichier (outil) : ../x")));

    // A tool named "../x": refused before anything about it is sent or written.
    const int a = assemblage(QStringLiteral("../x"), 8, 3);
    // Set directly, so that the library surely holds a tool of that name and the 0 below can't
    // come from an unknown tool.
    Librairie().Tools[a].Ident = QStringLiteral("../x");
    EF::Definir_Dossier_Macros();
    EF::Connecter();
    EXPECT_EQ(EF::Activer_Outil(QStringLiteral("../x")), 0);
    EXPECT_TRUE(macrosOutil.isEmpty());
    // The connection is open, yet nothing was sent: the name is checked before PowerMILL is asked
    // about the tool.
    EXPECT_TRUE(session().isEmpty());
}

TEST_F(LienPowerMill, TemplateImportedInsteadOfTheOperations)
{
    settings().UtilisationTemplate = true;
    // The content is of no importance, but the file must exist, as a missing template is ignored.
    testenv::writeAll(dir + QStringLiteral("/modele.ptf"), "x");
    EF::Projet p = projet();
    p.Template = dir + QStringLiteral("/modele.ptf");
    EF::Definir_Dossier_Macros();
    EF::Connecter();
    // True tells the caller to skip the operations, as exporter() does.
    EXPECT_TRUE(EF::Creer_Projet(p));
    const QStringList l = session().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    // Three set-up macros come first (initialisation, model, typology), then the import and its
    // YES, which answers the confirmation. session() shows the temporary folder as <DIR>.
    ASSERT_EQ(l.size(), 5);
    EXPECT_EQ(l[3], QStringLiteral("IMPORT TEMPLATE PROJECT '<DIR>/modele.ptf'"));
    EXPECT_EQ(l[4], QStringLiteral("YES"));
    // Off, or a missing file: no template.
    settings().UtilisationTemplate = false;
    EXPECT_FALSE(EF::Creer_Projet(p));
    // An unknown typology calls no typology macro; missing macros are reported and sent.
    QFile::remove(macros + QStringLiteral("/ImportModel.mac"));
    p.Typologie = QStringLiteral("Inconnue");
    // Released and connected again to start a new session file; otherwise the lines of the earlier
    // calls would be counted below.
    EF::Liberer();
    EF::Connecter();
    EF::Creer_Projet(p);
    // What remains is the initialisation and the model import. The latter is sent although its
    // macro file was just removed, while the unknown typology adds no line.
    EXPECT_EQ(session().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts).size(), 2);
    EXPECT_TRUE(logged(QStringLiteral("Macro ") + macros + QStringLiteral("/ImportModel.mac inexistante")));
}

TEST_F(LienPowerMill, SessionFileThatCannotBeWrittenIsNoConnection)
{
    // The macro folder is a file: no session can be written there.
    settings().Chemin_Macros_FAO = dir + QStringLiteral("/bloque");
    // A plain file stands where the folder should be, so no file can be created under that path,
    // whatever the user's rights.
    testenv::writeAll(settings().Chemin_Macros_FAO, "x");
    EF::Definir_Dossier_Macros();
    EXPECT_FALSE(EF::Connecter());
    EXPECT_EQ(ECRITURE_PowerMill::etat().PowerMILLConnecte, 0);
    EXPECT_TRUE(logged(QStringLiteral("Fichier de session PowerMILL impossible à écrire")));
}

TEST_F(LienPowerMill, ImportReadsTheFileLeftInTheMacroFolder)
{
    int simples = 0;
    int comparees = 0;
    int blanchies = 0;
    EF::Affichage a;
    // Three callbacks stand in for the display. Counting their calls shows which view an import
    // chose without needing a window.
    a.blanchirEntete = [&] { ++blanchies; };
    a.affichageImport = [&] { ++simples; };
    a.updateAffichage = [&] { ++comparees; };
    EF::Definir_Dossier_Macros();
    const QString chemin = EF::Fichier_Import();
    EXPECT_EQ(chemin, macros + QStringLiteral("/Import.gxml"));

    // Absent: the status line says so and nothing is read.
    EF::Connecter();
    // The request for the data is sent before the file is looked for, so the session holds the
    // GetData line although the import fails. None of the display callbacks may run in that case.
    EXPECT_FALSE(EF::ImportProjet(QString(), chemin, true, a));
    EXPECT_TRUE(logged(QStringLiteral("Erreur ImportProjet fichier log inexistant :") + chemin));
    EXPECT_EQ(session(), QStringLiteral("MACRO '<DIR>/Macros/GetData' '' '<DIR>/Macros/Import.gxml'\r\n"));
    EXPECT_EQ(simples + comparees + blanchies, 0);

    // Present: read into GammeCourante, shown plainly, or compared.
    Gamme g = gammeDeDeuxOperations();
    GrilleGamme lue;
    Dessiner_Grille(lue, g, QString());
    EnteteGamme e;
    e.Part = QStringLiteral("Moule 8");
    // The file is made with the program's own gamme writer, so the import reads the real format.
    // The header names "Moule 8" to tell the imported data from the gamme it was built from.
    ASSERT_EQ(ECRITURE_XML_TALLEMO::Ecriture_Gamme(chemin, e, lue), 0);
    EXPECT_TRUE(EF::ImportProjet(QString(), chemin, true, a));
    EXPECT_EQ(GammeCourante().Part, QStringLiteral("Moule 8"));
    EXPECT_EQ(GammeCourante().NbPhase, 1);
    // The third argument picks the view: true shows the gamme plainly, false compares it. The
    // header is blanked in both cases, and the counters add up from call to call.
    EXPECT_EQ((std::tuple{simples, comparees, blanchies}), (std::tuple{1, 0, 1}));
    // The file stays in place after being read; the next two calls depend on it.
    EXPECT_TRUE(QFile::exists(chemin));
    EXPECT_TRUE(EF::ImportProjet(QStringLiteral("/p"), chemin, false, a));
    EXPECT_EQ((std::tuple{simples, comparees, blanchies}), (std::tuple{1, 1, 2}));

    // The analysis merges into the gamme: its operations join the last phase.
    EXPECT_TRUE(EF::AnalyseProjet(QStringLiteral("/p"), chemin, a));
    EXPECT_EQ(GammeCourante().NbPhase, 1);
    // An import replaces the gamme, but the analysis adds to it: the two operations already there
    // plus the two in the file make four, in the same phase.
    EXPECT_EQ(GammeCourante().Phases[1].NbOperation, 4);
    EXPECT_EQ(comparees, 2);
    EXPECT_TRUE(session().contains(QLatin1String("MACRO '<DIR>/Macros/AnalyseData' '/p' '<DIR>/Macros/Import.gxml'")));
}
