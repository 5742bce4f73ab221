// The Options window used as a user would: typing into boxes and leaving
// them, clicking, choosing through the pickers, closing.

#include <gtest/gtest.h>

#include "core/basregistry.h"
#include "core/commun.h"
#include "core/places.h"
#include "core/ressource.h"
#include "core/settings.h"
#include "geometry/view/opengl.h"
#include "model/lecture_pluglist_v33.h"
#include "model/traduction.h"
#include "support/scripted_ui.h"
#include "support/test_env.h"
#include "ui/main/arbrecles.h"
#include "ui/main/chargement_outil.h"
#include "ui/main/dispatch_formats.h"
#include "ui/main/menu_import.h"
#include "ui/main/tallemo_frm.h"
#include "ui/panels/frmoptions.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QPointer>
#include <QTest>
#include <QToolButton>

namespace {

QString T(int n) { return Ressource::MyLoadResString(n); }

QString stored(const QString& name)
{
    return basRegistry::GetRegString(Commun::RegistryPart1, Commun::RegistryPart2, name, QStringLiteral("<none>"),
                                     basRegistry::HKEY_CURRENT_USER, Commun::RegistryPart0);
}

class Options : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetSettings();
        settings().MYLangId = 1036;
        Ressource::Charger_Lexique();
        QFile::remove(places::registryFile());
        FormOption::definirChoixCouleur(nullptr);
    }
    void TearDown() override
    {
        if (FormOption* f = FormOption::instance())
            delete f;
        FormOption::definirChoixCouleur(nullptr);
        resetSettings();
        settings().MYLangId = 1036;
        Ressource::Charger_Lexique();
    }
    FormOption* ouvrir() { return FormOption::Afficher(); }
    // Types into a box (line edit or the text of a combo box) and leaves it.
    void taperEtQuitter(FormOption* f, const QString& nom, const QString& texte)
    {
        taper(f, nom, texte);
        f->quitter(nom);
    }
    void taper(FormOption* f, const QString& nom, const QString& texte)
    {
        QWidget* w = f->controle(nom);
        ASSERT_TRUE(w) << nom.toStdString();
        if (auto* t = qobject_cast<QLineEdit*>(w))
            t->setText(texte);
        else if (auto* b = qobject_cast<QComboBox*>(w))
            b->setEditText(texte);
    }
    QString texte(FormOption* f, const QString& nom)
    {
        QWidget* w = f->controle(nom);
        if (auto* t = qobject_cast<QLineEdit*>(w))
            return t->text();
        if (auto* b = qobject_cast<QComboBox*>(w))
            return b->currentText();
        return {};
    }
    void cliquer(FormOption* f, const QString& nom) { f->controle<QAbstractButton>(nom)->click(); }

    ScriptedUi ui;
};

TEST_F(Options, OpenThenCloseWritesEverySettingOfTheCatalogue)
{
    FormOption* f = ouvrir();
    EXPECT_EQ(f->windowTitle(), "Options");
    EXPECT_EQ(f->TabStripOptions->count(), 5);
    EXPECT_EQ(f->TabStripOptions->tabText(0), T(3123));
    EXPECT_EQ(f->TabStripOptions->tabToolTip(4), T(3255));
    EXPECT_EQ(f->TabStripOptions->currentIndex(), 0);
    EXPECT_EQ(f->FrameOption(3)->title(), "ADODB");
    EXPECT_EQ(f->FrameOption(5)->title(), T(4000));
    // Every frame stands on its page.
    EXPECT_TRUE(f->TabStripOptions->widget(0)->isAncestorOf(f->FrameOption(20)));
    EXPECT_TRUE(f->TabStripOptions->widget(3)->isAncestorOf(f->FrameOption(8)));
    EXPECT_TRUE(f->TabStripOptions->widget(4)->isAncestorOf(f->FrameOption(21)));

    // Asked for again while open: the same window, on the page it was on.
    f->TabStripOptions->setCurrentIndex(2);
    EXPECT_EQ(FormOption::Afficher(), f);
    EXPECT_EQ(f->TabStripOptions->currentIndex(), 2);

    ASSERT_FALSE(QFile::exists(places::registryFile()));
    f->close();
    QApplication::processEvents();
    EXPECT_EQ(FormOption::instance(), nullptr);
    for (const SettingInfo& s : settingsCatalogue()) {
        const QString nom = QString::fromLatin1(s.name);
        // The registry writer leaves an empty text out of the store.
        const QString attendu = settingStoredText(settings(), s);
        if (attendu.isEmpty())
            EXPECT_TRUE(stored(nom) == "<none>" || stored(nom).isEmpty()) << s.name;
        else
            EXPECT_EQ(stored(nom), attendu) << s.name;
    }
    EXPECT_EQ(stored("Couleur_Outil").trimmed(), "33023");
    EXPECT_EQ(stored("LimiteErreur").trimmed(), "10");
}

TEST_F(Options, ValuesAppliedWhileOpenShowAgainAfterReopening)
{
    FormOption* f = ouvrir();
    taperEtQuitter(f, "Txt_TolEbauche", "0.2");
    cliquer(f, "CheckLogFile");
    f->close();
    QApplication::processEvents();
    f = ouvrir();
    EXPECT_EQ(texte(f, "Txt_TolEbauche"), "0.2");
    EXPECT_TRUE(f->controle<QCheckBox>("CheckLogFile")->isChecked());
    EXPECT_EQ(texte(f, "Txt_FiltreProfondeur"), "9.99");
}

TEST_F(Options, LeavingBoxesFollowsEachRule)
{
    settings().Version_Tebis = 2.0f;
    settings().Version_WNC = 12;
    settings().ActionDblClic = 1;
    FormOption* f = ouvrir();
    // Shown as loaded.
    EXPECT_EQ(texte(f, "ComboVersionTebis"), "2");
    EXPECT_EQ(texte(f, "ComboVersionWNC"), "2020");
    EXPECT_EQ(texte(f, "ComboDblClic"), T(3993));
    EXPECT_EQ(texte(f, "ComboVersionPowerMill"), "16");
    EXPECT_EQ(texte(f, "Combo_Type_CSV"), T(4124));

    struct Cas {
        const char* box;
        const char* typed; // "#n": entry n picked from the list
        const char* shown; // after leaving ("": not checked)
        std::function<double()> value;
        double expected;
    };
    Settings& s = settings();
    const Cas cas[] = {
        {"Text_LgChampPowerMill", "20", "50", [&] { return s.LgChampPowerMill; }, 50},
        {"Text_LgChampPowerMill", "", "50", [&] { return s.LgChampPowerMill; }, 50},
        {"Text_LgChampPowerMill", "120", "120", [&] { return s.LgChampPowerMill; }, 120},
        {"ComboVersionTebis", "2", "2", [&] { return s.Version_Tebis; }, 2},
        {"ComboVersionTebis", "2.2", "2.2", [&] { return s.Version_Tebis; }, 2.2f},
        {"ComboVersionPowerMill", "17.6", "17.6", [&] { return s.Version_PowerMill; }, 18},
        {"ComboVersionPowerMill", "16.5", "16.5", [&] { return s.Version_PowerMill; }, 16}, // half to even
        {"Combo_Type_CSV", "trois lignes", "trois lignes", [&] { return s.Type_CSV; }, 0},
        {"Combo_Type_Donnes_CSV", "#1", "", [&] { return s.Type_Donnees_CSV; }, 2}, // second entry picked
        {"ComboMeasType", "sonde", "sonde", [&] { return s.MeasTypeDevice; }, -1},
        {"ComboDblClic", "au hasard", "au hasard", [&] { return s.ActionDblClic; }, 1},
        {"ComboVersionWNC", "V99", "V99", [&] { return s.Version_WNC; }, -1},
        {"ComboVersionWNC", "2018", "2018", [&] { return s.Version_WNC; }, 5},
        {"TextWkzMachine", "3abc", "3abc", [&] { return s.Niveau_Machine_Wkz; }, 3},
        {"Txt_SurepFinition", "pas un nombre", "pas un nombre", [&] { return s.SurepFinition; }, 0},
        {"Txt_FiltreRayon", " .25mm", " .25mm", [&] { return s.FiltreRayon; }, 0.25},
    };
    for (const Cas& c : cas) {
        if (c.typed[0] == '#') {
            f->controle<QComboBox>(c.box)->setCurrentIndex(QString(c.typed).mid(1).toInt());
            f->quitter(c.box);
        } else {
            taperEtQuitter(f, c.box, c.typed);
        }
        if (c.shown[0]) {
            EXPECT_EQ(texte(f, c.box), c.shown) << c.box << " " << c.typed;
        }
        EXPECT_FLOAT_EQ(static_cast<float>(c.value()), static_cast<float>(c.expected)) << c.box << " " << c.typed;
    }
    // A box changed at every keystroke.
    taper(f, "Text_NiveauImport", "4");
    EXPECT_EQ(s.Niveau_Import_CSV, 4);
    taper(f, "Text_NiveauImport", "");
    EXPECT_EQ(s.Niveau_Import_CSV, 0);
}

TEST_F(Options, IntegerOutOfRangeKeepsTheSettingAndSaysSo)
{
    FormOption* f = ouvrir();
    settings().Niveau_Machine_Wkz = 2;
    taperEtQuitter(f, "TextWkzMachine", "40000");
    EXPECT_EQ(settings().Niveau_Machine_Wkz, 2);
    EXPECT_TRUE(ui.lastStatus().startsWith(T(4650))) << ui.lastStatus().toStdString();
    EXPECT_TRUE(ui.lastStatus().endsWith("40000"));
    taperEtQuitter(f, "TextWkzMachine", "-32768");
    EXPECT_EQ(settings().Niveau_Machine_Wkz, -32768);
    // Also at closing.
    taper(f, "Text_LimiteErreur", "99999");
    f->close();
    EXPECT_EQ(settings().LimiteErreur, 10);
}

TEST_F(Options, MirrorAndCutNoCutExcludeEachOther)
{
    FormOption* f = ouvrir();
    auto* mirror = f->controle<QCheckBox>("CheckWintoolMirror");
    auto* cut = f->controle<QCheckBox>("CheckCutNoCut");
    mirror->click();
    EXPECT_TRUE(settings().Action_Mirror);
    cut->click();
    EXPECT_TRUE(settings().Action_Utilisation_CutNoCut);
    EXPECT_FALSE(settings().Action_Mirror);
    EXPECT_FALSE(mirror->isChecked());
    mirror->click();
    EXPECT_TRUE(settings().Action_Mirror);
    EXPECT_FALSE(settings().Action_Utilisation_CutNoCut);
    EXPECT_FALSE(cut->isChecked());
    // Clearing one leaves the other as it is.
    mirror->click();
    EXPECT_FALSE(settings().Action_Mirror);
    EXPECT_FALSE(settings().Action_Utilisation_CutNoCut);
}

TEST_F(Options, FullParameterStructureFollowsTheExportOption)
{
    settings().ExportFullParamStructure = true;
    FormOption* f = ouvrir();
    auto* full = f->controle<QCheckBox>("CheckExportFullParamStructure");
    EXPECT_FALSE(full->isEnabled());
    cliquer(f, "CheckExportAllOccurence");
    EXPECT_TRUE(settings().ExportAllOccurence);
    EXPECT_TRUE(full->isEnabled());
    cliquer(f, "CheckExportAllOccurence");
    EXPECT_FALSE(full->isEnabled());
    EXPECT_TRUE(full->isChecked());
    EXPECT_TRUE(settings().ExportFullParamStructure);
}

TEST_F(Options, IntegerCheckBoxesAndThoseReadOnlyAtClosing)
{
    FormOption* f = ouvrir();
    cliquer(f, "CheckMeasManual");
    EXPECT_EQ(settings().CnMeasManual, 1);
    cliquer(f, "Check_Heidenhain_Creation_Assemblage");
    EXPECT_EQ(settings().Heidenhain_Creation_Assemblage, 0);
    taperEtQuitter(f, "Text_LimiteErreur", "25");
    taperEtQuitter(f, "TextNiveau_Assemblage", "12");
    EXPECT_EQ(settings().LimiteErreur, 10);
    EXPECT_EQ(settings().Limite_Affichage, 30);
    f->close();
    EXPECT_EQ(settings().Heidenhain_Creation_Assemblage, 1);
    EXPECT_EQ(settings().LimiteErreur, 25);
    EXPECT_EQ(settings().Limite_Affichage, 12);
    EXPECT_EQ(stored("LimiteErreur").trimmed(), "25");
}

TEST_F(Options, FoldersOfWorkNCGetTheirSlashWhenTheyExist)
{
    const QString dossier = testenv::freshDir("wnc_holders");
    settings().Chemin_HolderWnc = "/old/";
    FormOption* f = ouvrir();
    taperEtQuitter(f, "Text_Chemin_Holder", dossier);
    EXPECT_EQ(settings().Chemin_HolderWnc, dossier + "/");
    EXPECT_EQ(texte(f, "Text_Chemin_Holder"), dossier + "/");

    taperEtQuitter(f, "Text_ToolLibWnc", "/no/such/folder");
    EXPECT_EQ(settings().Chemin_ToolLibWnc, "");
    // Typed text of a file box that names nothing is kept until closing too.
    taperEtQuitter(f, "Text_PLUG", "/no/such/pluglist.txt");
    EXPECT_NE(settings().Fichier_PlugList, "/no/such/pluglist.txt");
    // A leave-if-folder box of the gamme page likewise.
    taperEtQuitter(f, "Txt_Chemin_Macros_FAO", "/no/macros");
    EXPECT_NE(settings().Chemin_Macros_FAO, "/no/macros");
    f->close();
    EXPECT_EQ(settings().Chemin_ToolLibWnc, "/no/such/folder");
    EXPECT_EQ(settings().Fichier_PlugList, "/no/such/pluglist.txt");
    EXPECT_EQ(settings().Chemin_Macros_FAO, "/no/macros");
}

TEST_F(Options, EditorBoxIsNeverReadAtClosing)
{
    FormOption* f = ouvrir();
    // A program on the PATH is accepted when the box is left.
    taperEtQuitter(f, "Text_ProgramTexte", "sh");
    EXPECT_EQ(settings().ProgramTexte, "sh");
    taperEtQuitter(f, "Text_ProgramTexte", "no-such-editor-xyz");
    EXPECT_EQ(settings().ProgramTexte, "sh");
    taper(f, "Text_ProgramTexte", "sh2");
    // The focus elsewhere: closing takes nothing from the box.
    f->controle("Text_Mat_Coupe")->setFocus();
    f->close();
    EXPECT_EQ(settings().ProgramTexte, "sh");
}

TEST_F(Options, LeavingByTheKeyboardAppliesAndTheEditedBoxIsNotLostAtClosing)
{
    FormOption* f = ouvrir();
    f->activateWindow();
    QApplication::setActiveWindow(f);
    f->TabStripOptions->setCurrentIndex(4);
    QApplication::processEvents();
    auto* rep = f->controle<QLineEdit>("Txt_RepProg");
    rep->setFocus(Qt::TabFocusReason);
    rep->setText("G54");
    f->controle("Txt_NomOperationFAO")->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(settings().RepProg, "G54");
    // Typed and closed at once: the box being edited is left first.
    auto* nom = f->controle<QLineEdit>("Txt_NomOperationFAO");
    nom->setText("@Id_Op");
    f->close();
    EXPECT_EQ(settings().NomOperationFAO, "@Id_Op");
}

// No OK or Cancel: a close button and Esc leave the window as its title
// bar does, the box being typed in taken first.
TEST_F(Options, EscAndTheCloseButtonCloseTheWindow)
{
    for (int langue : {1036, 1033}) {
        settings().MYLangId = langue;
        Ressource::Charger_Lexique();
        QPointer<FormOption> f = ouvrir();
        QApplication::setActiveWindow(f);
        auto* fermer = f->controle<QPushButton>("CommandFermer");
        ASSERT_TRUE(fermer);
        EXPECT_EQ(fermer->text(), T(14016));
        EXPECT_TRUE(fermer->isVisible());
        EXPECT_TRUE(f->rect().contains(fermer->geometry()));
        fermer->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(f.isNull());
    }

    QPointer<FormOption> f = ouvrir();
    f->activateWindow();
    QApplication::setActiveWindow(f);
    f->TabStripOptions->setCurrentIndex(4);
    QApplication::processEvents();
    auto* rep = f->controle<QLineEdit>("Txt_RepProg");
    rep->setFocus(Qt::TabFocusReason);
    rep->setText("G55");
    QTest::keyClick(rep, Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(f.isNull());
    EXPECT_EQ(settings().RepProg, "G55");
}

TEST_F(Options, FilePickersTakeTheChosenFileAndACancelChangesNothing)
{
    FormOption* f = ouvrir();
    const QString avant = settings().Fichier_XSL;
    ui.fileNames = {QString(), "/data/autre.xsl"};
    cliquer(f, "Command_XSL");
    EXPECT_EQ(settings().Fichier_XSL, avant);
    ASSERT_EQ(ui.fileRequests.size(), 1);
    EXPECT_EQ(ui.fileRequests[0].title, T(1101));
    EXPECT_EQ(ui.fileRequests[0].filter, T(4074));
    EXPECT_EQ(ui.fileRequests[0].directory, places::programFolder());
    EXPECT_EQ(ui.fileRequests[0].fileName, avant);
    cliquer(f, "Command_XSL");
    EXPECT_EQ(settings().Fichier_XSL, "/data/autre.xsl");
    EXPECT_EQ(texte(f, "Text_XSL"), "/data/autre.xsl");

    // The database picker opens in the folder of its file.
    settings().Fichier_Database_PowerMill = "/bases/pm/outils.mdb";
    ui.fileNames = {"/bases/pm/neuf.mdb"};
    cliquer(f, "Command_Database_PowerMill");
    EXPECT_EQ(ui.fileRequests.last().directory, "/bases/pm");
    EXPECT_EQ(ui.fileRequests.last().title, T(1105));
    EXPECT_EQ(settings().Fichier_Database_PowerMill, "/bases/pm/neuf.mdb");
}

TEST_F(Options, FolderPickersOfBothForms)
{
    FormOption* f = ouvrir();
    const QString dossier = testenv::freshDir("choisi");
    const QString gamme = settings().Chemin_Gamme;
    // Cancelled, or the root: text 1601 and nothing changes.
    ui.fileNames = {QString(), "/"};
    cliquer(f, "Command_Chemin_Gamme");
    cliquer(f, "Command_Chemin_Gamme");
    ASSERT_EQ(ui.boxes.size(), 2);
    EXPECT_EQ(ui.boxes[0].text, T(1601));
    EXPECT_EQ(ui.boxes[1].text, T(1601));
    EXPECT_EQ(settings().Chemin_Gamme, gamme);
    EXPECT_EQ(texte(f, "Txt_Chemin_Gamme"), gamme);

    // Form A: applied at once, without a trailing "/".
    ui.fileNames = {dossier + "/"};
    cliquer(f, "Command_Heidenhain_Repertoire");
    EXPECT_EQ(settings().Heidenhain_Repertoire, dossier);
    EXPECT_EQ(texte(f, "Text_Heidenhain_Repertoire"), dossier);

    // Form B: shown with "/", applied when left or at closing.
    ui.fileNames = {dossier, dossier};
    cliquer(f, "Command_ToolLibWnc");
    EXPECT_EQ(texte(f, "Text_ToolLibWnc"), dossier + "/");
    EXPECT_EQ(texte(f, "Text_Niveau"), dossier + "/");
    EXPECT_EQ(settings().Chemin_ToolLibWnc, "");
    cliquer(f, "Command_Export_Tebis");
    EXPECT_EQ(settings().Chemin_Export_Tebis, "");
    f->close();
    EXPECT_EQ(settings().Chemin_ToolLibWnc, dossier + "/");
    EXPECT_EQ(settings().Niveau_Relecture_Wkz, dossier + "/");
    EXPECT_EQ(settings().Chemin_Export_Tebis, dossier + "/");
}

TEST_F(Options, ColourPickerConvertsToOleAndACancelChangesNothing)
{
    FormOption* f = ouvrir();
    int vu = -1;
    FormOption::definirChoixCouleur([&](int& ole) {
        vu = ole;
        return false;
    });
    cliquer(f, "Command_Cone");
    EXPECT_EQ(vu, 32768);
    EXPECT_EQ(settings().Couleur_Cone, 32768);
    FormOption::definirChoixCouleur([](int& ole) {
        ole = 0x00FF8040; // blue 255, green 128, red 64
        return true;
    });
    cliquer(f, "Command_Cone");
    EXPECT_EQ(settings().Couleur_Cone, 0x00FF8040);
    const QColor shown = f->controle("Picture_Cone")->palette().color(QPalette::Window);
    EXPECT_EQ(shown, QColor(64, 128, 255));
}

TEST_F(Options, ReloadButtons)
{
    FormOption* f = ouvrir();
    // The plug list: 4301 when read, the reader's own message when missing.
    settings().Fichier_PlugList = testenv::sourcePath("cnf/pluglist.txt");
    cliquer(f, "CommandReloadPlug");
    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_EQ(ui.boxes[0].text, T(4301));
    ui.boxes.clear();
    settings().Fichier_PlugList = "/no/such/pluglist.txt";
    cliquer(f, "CommandReloadPlug");
    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_TRUE(ui.boxes[0].text.startsWith(T(3784)));

    // The translations: the counts of the three lists.
    const QString fichier = testenv::freshDir("trad") + "/traduction.txt";
    ASSERT_TRUE(testenv::writeAll(fichier, "[Global]\r\nVersion=1.0\r\n\r\n[Folder]\r\nA=B\r\nC=D\r\n\r\n"
                                           "[Outil]\r\nFraise=Cutter\r\n\r\n[Composant]\r\n"));
    settings().Fichier_Traduction = fichier;
    ui.boxes.clear();
    cliquer(f, "CommandReloadTrad");
    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_EQ(ui.boxes[0].text, T(4302) + "\r\n2" + T(4303) + "\r\n1" + T(4304) + "\r\n0" + T(4305));

    // The materials: asked first; No reads nothing.
    ui.boxes.clear();
    ui.answers = {ui::Answer::No};
    cliquer(f, "CommandReloadMatiere");
    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_EQ(ui.boxes[0].text, T(9019));
    EXPECT_EQ(ui.boxes[0].title, T(9020));
    EXPECT_EQ(ui.boxes[0].buttons, ui::Buttons::YesNo);
    EXPECT_EQ(ui.boxes[0].icon, ui::Icon::Question);
    Traduction::reset();
}

TEST_F(Options, VerticalViewSetsTheDefaultScale)
{
    FormOption* f = ouvrir();
    cliquer(f, "CheckVueVertical");
    EXPECT_TRUE(settings().VueVertical);
    EXPECT_FLOAT_EQ(OpenGL::vue().EchelleDefaut, 0.0005f);
    cliquer(f, "CheckVueVertical");
    EXPECT_FLOAT_EQ(OpenGL::vue().EchelleDefaut, 0.0014f);
}

// Fonts and languages other than the design's need more room: no caption,
// box or frame may be cut or laid over another, in either language.
TEST_F(Options, EveryCaptionAndBoxFitsInBothLanguages)
{
    for (int langue : {1036, 1033}) {
        SCOPED_TRACE(langue);
        settings().MYLangId = langue;
        Ressource::Charger_Lexique();
        FormOption* f = ouvrir();
        EXPECT_GE(f->width(), 8600 / 15 - 20);
        for (int page = 0; page < f->TabStripOptions->count(); ++page) {
            f->TabStripOptions->setCurrentIndex(page);
            QWidget* p = f->TabStripOptions->widget(page);
            if (p->layout())
                p->layout()->activate();
            QApplication::processEvents();
            const auto enfants = p->findChildren<QWidget*>();
            for (QWidget* w : enfants) {
                if (!w->isVisibleTo(p) || w->objectName().startsWith(QLatin1String("qt_")))
                    continue;
                const QString nom = w->objectName() + " " + p->objectName();
                // ("..." buttons are narrow on purpose and show their text.)
                const bool fixe = w->minimumWidth() == w->maximumWidth();
                if (!fixe && (qobject_cast<QLabel*>(w) || qobject_cast<QAbstractButton*>(w) ||
                              qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w))) {
                    EXPECT_GE(w->width(), w->minimumSizeHint().width()) << nom.toStdString();
                    if (qobject_cast<QLabel*>(w) || qobject_cast<QCheckBox*>(w)) {
                        EXPECT_GE(w->width(), w->sizeHint().width()) << nom.toStdString();
                    }
                }
                // Whole inside its frame, and the frame inside the page: a
                // parent cuts what stands out of it.
                EXPECT_TRUE(w->parentWidget()->rect().contains(w->geometry())) << nom.toStdString();
            }
            const auto cadres = p->findChildren<QGroupBox*>();
            for (QGroupBox* a : cadres)
                for (QGroupBox* b : cadres)
                    if (a != b) {
                        EXPECT_FALSE(a->geometry().intersects(b->geometry()))
                            << a->objectName().toStdString() << " over " << b->objectName().toStdString();
                    }
        }
        delete f;
    }
}

class OptionsMainWindow : public Options {};

TEST_F(OptionsMainWindow, MenuOpensTheWindowAndEnglishRecaptionsTheMainWindow)
{
    TALLEMO_FRM main;
    main.Langue();
    QAction* menu = main.action("mnuOptions");
    ASSERT_TRUE(menu);
    EXPECT_TRUE(menu->isEnabled());
    menu->trigger();
    FormOption* f = FormOption::instance();
    ASSERT_TRUE(f);
    EXPECT_FALSE(f->isModal());
    EXPECT_EQ(f->controle<QComboBox>("ComboLangue")->currentText(), QString::fromUtf8("Français"));
    EXPECT_EQ(f->controle<QComboBox>("ComboLangue")->findText(QString::fromUtf8("Français")),
              f->controle<QComboBox>("ComboLangue")->currentIndex());

    // Any other text: captions again in the language in force.
    taperEtQuitter(f, "ComboLangue", "Klingon");
    EXPECT_EQ(settings().MYLangId, 1036);
    EXPECT_EQ(main.action("mnuSauver")->text(), "Enregistrer Lib Outil");

    f->controle<QComboBox>("ComboLangue")->setCurrentIndex(f->controle<QComboBox>("ComboLangue")->findText("English US"));
    f->quitter("ComboLangue");
    EXPECT_EQ(settings().MYLangId, 1033);
    EXPECT_EQ(main.action("mnuSauver")->text(), "Save Tool Lib");
    // The window itself speaks the new language at once, its lists too.
    EXPECT_EQ(f->TabStripOptions->tabText(0), Ressource::MyLoadResString(3123));
    EXPECT_NE(f->TabStripOptions->tabText(0), QString::fromUtf8("Général"));
    EXPECT_EQ(f->windowTitle(), Ressource::MyLoadResString(4035));
    EXPECT_EQ(f->controle<QPushButton>("CommandFermer")->text(), Ressource::MyLoadResString(14016));

    // German is accepted when typed, and has no texts of its own.
    taperEtQuitter(f, "ComboLangue", "German");
    EXPECT_EQ(settings().MYLangId, 1031);
    f->close();
    EXPECT_EQ(stored("MYLangId").trimmed(), "1031");
}

// A language chosen in the list reaches what the main window shows besides
// its captions: both status fields and the detail tree's root; the list
// opened again shows the language in force among all the others.
TEST_F(OptionsMainWindow, EnglishReachesTheStatusFieldsTheDetailRootAndTheList)
{
    TALLEMO_FRM main;
    main.Langue();
    main.premiersNoeuds();
    DispatchFormats::Afficher_Compteurs_Magasin();
    EXPECT_EQ(main.statusPanel(1)->text(), QString::fromUtf8("0 - Outil(s) dans le magasin"));
    EXPECT_EQ(main.statusPanel(2)->text(), QString::fromUtf8("0 - Outil(s) trouvé(s) dans la liste"));
    ASSERT_NE(main.TreeViewDetail->noeud("LIB"), nullptr);
    EXPECT_EQ(main.TreeViewDetail->noeud("LIB")->text(0), "Composant");

    FormOption* f = FormOption::Afficher(&main);
    auto* liste = f->controle<QComboBox>("ComboLangue");
    liste->setCurrentIndex(liste->findText("English US"));
    f->quitter("ComboLangue");
    ASSERT_EQ(settings().MYLangId, 1033);
    EXPECT_EQ(main.statusPanel(1)->text(), "0 - Tool(s) in the magazine");
    EXPECT_EQ(main.statusPanel(2)->text(), "0 - Tool(s) found in the list");
    EXPECT_EQ(main.TreeViewDetail->noeud("LIB")->text(0), "Component");
    f->close();
    delete FormOption::instance();

    f = FormOption::Afficher(&main);
    liste = f->controle<QComboBox>("ComboLangue");
    EXPECT_EQ(liste->currentText(), "English US");
    QStringList langues;
    for (int i = 0; i < liste->count(); ++i)
        langues << liste->itemText(i);
    EXPECT_EQ(langues, (QStringList{QString::fromUtf8("Français"), "English US", "Debug Menu"}));
    EXPECT_EQ(liste->currentIndex(), 1);
}

// A language picked from the list applies on the pick, without Return or
// leaving the list; leaving it then changes nothing more, so the first
// click on "Fermer" closes the window.
TEST_F(OptionsMainWindow, ALanguagePickedFromTheListAppliesOnThePick)
{
    TALLEMO_FRM main;
    main.Langue();
    FormOption* f = FormOption::Afficher(&main);
    auto* liste = f->controle<QComboBox>("ComboLangue");
    const int anglais = liste->findText("English US");
    liste->setCurrentIndex(anglais);
    emit liste->activated(anglais);
    EXPECT_EQ(settings().MYLangId, 1033);
    EXPECT_EQ(main.action("mnuSauver")->text(), "Save Tool Lib");
    EXPECT_EQ(f->controle<QPushButton>("CommandFermer")->text(), Ressource::MyLoadResString(14016));

    auto* fermer = f->controle<QPushButton>("CommandFermer");
    const QRect place = fermer->geometry();
    const QSize taille = f->size();
    const QString titre = main.windowTitle();
    f->quitter("ComboLangue"); // the list left for the button
    EXPECT_EQ(settings().MYLangId, 1033);
    EXPECT_EQ(fermer->geometry(), place);
    EXPECT_EQ(f->size(), taille);
    EXPECT_EQ(main.windowTitle(), titre);
    // The window deletes itself once closed: it is watched, not called.
    const QPointer<FormOption> fenetre(f);
    fermer->click();
    QApplication::processEvents();
    EXPECT_TRUE(fenetre.isNull() || !fenetre->isVisible());
}

TEST_F(OptionsMainWindow, AFolderImportWithoutTheHolderFolderOpensTheOptions)
{
    TALLEMO_FRM main;
    settings().Chemin_HolderWnc.clear();
    ScriptedUi ui;
    // The WorkNC folder import needs it (a BDCI folder, holding no holder,
    // does not).
    ui.fileNames << testenv::freshDir("worknc");
    MenuImport::Mnu_Import_Click(42);
    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_EQ(ui.boxes[0].text, Ressource::MyLoadResString(1602));
    FormOption* f = FormOption::instance();
    ASSERT_TRUE(f);
    EXPECT_TRUE(f->isVisible());
    f->close();
}

TEST_F(OptionsMainWindow, FolderViewRebuildsTheTreeOnEachChange)
{
    TALLEMO_FRM main;
    Chargement_outil::Remplir_Arbre_Librairie();
    ASSERT_TRUE(main.TreeViewTOOL->cles().contains("LIB_CMP"));
    FormOption* f = FormOption::Afficher(&main);
    // By folder: the groups by kind are gone.
    cliquer(f, "CheckAfficheRepertoire");
    EXPECT_TRUE(settings().Affiche_Repertoire);
    EXPECT_FALSE(main.TreeViewTOOL->cles().contains("LIB_CMP"));
    cliquer(f, "CheckAfficheRepertoire");
    EXPECT_FALSE(settings().Affiche_Repertoire);
    EXPECT_TRUE(main.TreeViewTOOL->cles().contains("LIB_CMP"));
    delete f;
}

} // namespace
