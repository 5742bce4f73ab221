#include <gtest/gtest.h>

#include <QFile>

#include "core/cp1252.h"
#include "core/modulegeneral.h"
#include "core/places.h"
#include "core/ressource.h"
#include "core/settings.h"
#include "core/vb.h"
#include "support/scripted_ui.h"
#include "support/test_env.h"

namespace {

class StatusTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetSettings();
        ModuleGeneral::FichierEnCours().clear();
        QFile::remove(logPath());
        ModuleGeneral::Definir_Horloge_Statut([this] { return maintenant; });
    }
    void TearDown() override
    {
        ModuleGeneral::Definir_Horloge_Statut({});
        resetSettings();
        ModuleGeneral::FichierEnCours().clear();
    }
    // The status clock, in milliseconds.
    qint64 maintenant = 0;
    static QString logPath() { return places::programPath(QStringLiteral("error.log")); }
    ScriptedUi ui;
};

TEST_F(StatusTest, PanelsShowFileNameAndMessageAndLetEventsRun)
{
    struct Case {
        QString file;
        QString panel1;
    };
    const Case cases[] = {
        {QString(), QString()},
        {QStringLiteral("/home/u/lib/outils.ctx"), QStringLiteral("outils.ctx")},
        {QStringLiteral("C:\\Tools\\mill.xml"), QStringLiteral("mill.xml")},
        {QStringLiteral("bare.xml"), QString()},
        {QStringLiteral("/home/u/dir/"), QString()},
    };
    for (const Case& c : cases) {
        ModuleGeneral::FichierEnCours() = c.file;
        const int runs = ui.eventRuns;
        maintenant += ModuleGeneral::IntervalleEvenementsMs;
        ModuleGeneral::Message_Statut(QStringLiteral("Lecture"));
        EXPECT_EQ(ui.status1.last(), c.panel1) << c.file.toStdString();
        EXPECT_EQ(ui.status2.last(), QStringLiteral("Lecture"));
        EXPECT_EQ(ui.eventRuns, runs + 1);
    }
    EXPECT_FALSE(QFile::exists(logPath())) << "logging is off by default";
}

// A burst of messages (a write noting every element) shows each one but
// lets events run, a repaint of the whole window, once per interval only;
// the progress of a long write goes at the same rate and always shows its
// last element.
TEST_F(StatusTest, EventsRunAtABoundedRate)
{
    Ressource::TableTextes() = Ressource::Charger_Table_Textes(1036);
    const qint64 pas = ModuleGeneral::IntervalleEvenementsMs;
    for (int i = 0; i < 50; ++i)
        ModuleGeneral::Message_Statut(QStringLiteral("m%1").arg(i));
    EXPECT_EQ(ui.status2.size(), 50);
    EXPECT_EQ(ui.lastStatus(), QStringLiteral("m49"));
    EXPECT_EQ(ui.eventRuns, 1);
    maintenant = pas - 1;
    ModuleGeneral::Message_Statut(QStringLiteral("encore"));
    EXPECT_EQ(ui.eventRuns, 1);
    maintenant = pas;
    ModuleGeneral::Message_Statut(QStringLiteral("enfin"));
    EXPECT_EQ(ui.eventRuns, 2);
    // A clock that goes back never holds the events for good.
    maintenant = 0;
    ModuleGeneral::Message_Commande(QStringLiteral("DIALOGS MESSAGE OFF"));
    EXPECT_EQ(ui.eventRuns, 3);

    // Work that ends within the delay shows no count at all.
    ui.status2.clear();
    maintenant = 10 * pas;
    for (int i = 1; i <= 1000; ++i)
        ModuleGeneral::Avancement(i, 1000);
    EXPECT_TRUE(ui.status2.isEmpty());
    // Longer work shows it at the rate of the messages, and its end.
    const qint64 debut = maintenant;
    for (int i = 1; i <= 1000; ++i) {
        ModuleGeneral::Avancement(i, 1000);
        if (i == 100)
            maintenant = debut + ModuleGeneral::DelaiAvancementMs;
        if (i == 500)
            maintenant += pas / 2;
        if (i == 700)
            maintenant += pas;
    }
    const QString texte = Ressource::MyLoadResString(21570);
    EXPECT_EQ(ui.status2, QStringList({texte.arg(101).arg(1000), texte.arg(701).arg(1000), texte.arg(1000).arg(1000)}));
    EXPECT_EQ(ui.eventRuns, 6);
}

// A writer's losses never reach the status line (one per element would hold
// a large export); they reach the error log when it is on, as every message.
TEST_F(StatusTest, LossesAreLoggedOnlyWhenTheLogIsOn)
{
    Ressource::TableTextes() = Ressource::Charger_Table_Textes(1036);
    int compte = 0;
    ModuleGeneral::Compter_Perte(compte, QStringLiteral("VERICUT"), 21101, QStringLiteral("F1"));
    EXPECT_EQ(compte, 1);
    EXPECT_FALSE(QFile::exists(logPath()));
    settings().CreateLogFile = true;
    ModuleGeneral::Compter_Perte(compte, QStringLiteral("VERICUT"), 21101, QStringLiteral("F2"));
    ModuleGeneral::Compter_Perte(compte, QString(), 21566, QStringLiteral("H1"));
    ModuleGeneral::Noter_Perte(QStringLiteral("Remarque"));
    EXPECT_EQ(compte, 3);
    EXPECT_TRUE(ui.status2.isEmpty());
    EXPECT_EQ(testenv::readAll(logPath()),
              Cp1252::encode(QStringLiteral("VERICUT : ") + Ressource::MyLoadResString(21101) +
                             QStringLiteral(" : F2\r\n") + Ressource::MyLoadResString(21566) +
                             QStringLiteral(" : H1\r\nRemarque\r\n")));
}

TEST_F(StatusTest, LogLinesWithAndWithoutFile)
{
    settings().CreateLogFile = true;
    ModuleGeneral::Message_Statut(QStringLiteral("Mot clé inconnu"));
    ModuleGeneral::FichierEnCours() = QStringLiteral("/data/in/outils.ctx");
    ModuleGeneral::Message_Statut(QStringLiteral("Mot clé inconnu lecture StraightShank CTX ABC"));
    ModuleGeneral::Message_Statut(QString());
    ModuleGeneral::FichierEnCours() = QStringLiteral("nom.ctx");
    ModuleGeneral::Message_Statut(QStringLiteral("x"));
    ModuleGeneral::Message_Commande(QStringLiteral("DIALOGS MESSAGE OFF"));
    EXPECT_EQ(ui.status1.last(), QStringLiteral("Execute Cmd"));
    EXPECT_EQ(ui.status2.last(), QStringLiteral("DIALOGS MESSAGE OFF"));

    const QByteArray expected = Cp1252::encode(QStringLiteral(
        "Mot clé inconnu\r\n"
        "/data/in/outils.ctx -> Mot clé inconnu lecture StraightShank CTX ABC\r\n"
        "/data/in/outils.ctx -> \r\n"
        "nom.ctx -> x\r\n"
        "DIALOGS MESSAGE OFF\r\n"));
    EXPECT_EQ(testenv::readAll(logPath()), expected);
}

TEST_F(StatusTest, LogIsOnlyAppended)
{
    ASSERT_TRUE(testenv::writeAll(logPath(), QByteArray("ancien\r\n")));
    settings().CreateLogFile = true;
    ModuleGeneral::Message_Statut(QStringLiteral("nouveau €"));
    EXPECT_EQ(testenv::readAll(logPath()), QByteArray("ancien\r\nnouveau \x80\r\n"));
}

TEST_F(StatusTest, NothingWrittenWhenLoggingOff)
{
    ModuleGeneral::FichierEnCours() = QStringLiteral("/a/b.xml");
    ModuleGeneral::Message_Statut(QStringLiteral("m"));
    ModuleGeneral::Message_Commande(QStringLiteral("c"));
    EXPECT_FALSE(QFile::exists(logPath()));
}

} // namespace

// A peer file's number fields: a whole number is taken, an empty field gives
// 0 unnoted, anything else gives 0 and is named with its file, line and
// field, and the closing box counts it (without a line list when the file
// has no lines).
TEST_F(StatusTest, NumberFieldsOfAPeerFileAreTakenWholeOrNamed)
{
    struct Cas {
        const char* texte;
        float valeur;
        int refus; // 0: taken or empty; 21650/21651: refused with that text
    };
    const Cas cas[] = {
        {" 12.5 ", 12.5f, 0}, {"12,5", 12.5f, 0}, {"1.234,5", 1234.5f, 0}, {"", 0, 0},     {"-3e2", -300, 0},
        {"12mm", 0, 21650},   {"1,2,3", 0, 21650}, {"1.#INF", 0, 21650},  {"NaN", 0, 21650}, {"1e39", 0, 21651},
    };
    ModuleGeneral::LignesIgnorees ignorees;
    ModuleGeneral::NombresFichier nombres(ignorees, QStringLiteral("a.xml"));
    int refuses = 0;
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.texte);
        EXPECT_FLOAT_EQ(nombres.simple(QString::fromUtf8(c.texte), 7, QStringLiteral("Diameter")), c.valeur);
        if (c.refus == 0)
            continue;
        ++refuses;
        ASSERT_EQ(nombres.refus().size(), refuses);
        EXPECT_EQ(nombres.refus().last(), Ressource::MyLoadResString(c.refus).arg(
                                              "a.xml", "7", "Diameter", QString::fromUtf8(c.texte)));
        EXPECT_EQ(ui.status2.last(), nombres.refus().last());
    }
    // A refused value leaves a field given by reference as it was.
    float champ = 4;
    EXPECT_FALSE(nombres.simple(QStringLiteral("4 mm"), champ, 8, QStringLiteral("Length")));
    EXPECT_FLOAT_EQ(champ, 4);
    double grand = 0;
    EXPECT_TRUE(nombres.double_(QStringLiteral("1e39"), grand, 9, QStringLiteral("Length")));
    EXPECT_DOUBLE_EQ(grand, 1e39);
    EXPECT_EQ(ignorees.nombre(), refuses + 1);
    EXPECT_TRUE(ignorees.message(QStringLiteral("a.xml")).contains(QStringLiteral("7, 7, 7")));

    ModuleGeneral::LignesIgnorees sansLignes;
    ModuleGeneral::NombresFichier json(sansLignes, QStringLiteral("b.json"));
    EXPECT_FLOAT_EQ(json.simple(QStringLiteral("abc"), 0, QStringLiteral("DC")), 0);
    EXPECT_EQ(json.refus().value(0), Ressource::MyLoadResString(21662).arg("b.json", "DC", "abc"));
    EXPECT_EQ(sansLignes.message(QStringLiteral("b.json")), Ressource::MyLoadResString(21664).arg("b.json", "1"));
}

// A whole-number field (a count, a tool number) takes a number of its range;
// a length that a Single would make 0 is named as not fitting its field, and
// "-0" is 0.
TEST_F(StatusTest, AWholeNumberFieldTakesItsRangeAndATinyLengthIsNamed)
{
    struct Cas {
        const char* texte;
        bool lu;
        double valeur;
    };
    const Cas cas[] = {
        {"4", true, 4},         {" 4,0 ", true, 4}, {"-32768", true, -32768}, {"1e2", true, 100},
        {"32768", false, 0},    {"4 dents", false, 0}, {"", false, 0},
    };
    ModuleGeneral::LignesIgnorees ignorees;
    ModuleGeneral::NombresFichier nombres(ignorees, QStringLiteral("a.xml"));
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.texte);
        double v = -1;
        EXPECT_EQ(nombres.entier16(QString::fromUtf8(c.texte), v, 3, QStringLiteral("Teeth")), c.lu);
        EXPECT_EQ(v, c.lu ? c.valeur : -1);
    }
    const QStringList& refus = nombres.refus();
    ASSERT_EQ(refus.size(), 2);
    EXPECT_EQ(refus[0], Ressource::MyLoadResString(21651).arg("a.xml", "3", "Teeth", "32768"));
    EXPECT_EQ(refus[1], Ressource::MyLoadResString(21650).arg("a.xml", "3", "Teeth", "4 dents"));

    float longueur = 7;
    EXPECT_FALSE(nombres.simple(QStringLiteral("1e-50"), longueur, 4, QStringLiteral("Length")));
    EXPECT_FLOAT_EQ(longueur, 7);
    EXPECT_EQ(nombres.refus().last(), Ressource::MyLoadResString(21651).arg("a.xml", "4", "Length", "1e-50"));
    EXPECT_TRUE(nombres.simple(QStringLiteral("-0"), longueur, 5, QStringLiteral("Length")));
    EXPECT_FLOAT_EQ(longueur, 0);
}

// A fraction in a whole-number field keeps the value the field has always
// been given (the caller's conversion rounds it, halves to even) and is named
// with the whole number it becomes: on the status line, in error.log and in
// the read's closing box, after the values left out and without being
// counted among them. A whole number however spelt is not named; a fraction
// that rounds beyond the field is still refused.
TEST_F(StatusTest, AFractionInAWholeNumberFieldIsRoundedAndNamed)
{
    struct Cas {
        const char* texte;
        bool seize;        // 16-bit field, else 32-bit
        bool lu;
        double valeur;     // as given to the caller
        const char* pris;  // the whole number named; null when nothing is named
    };
    const Cas cas[] = {
        {"4", true, true, 4, nullptr},          {"2.0", true, true, 2, nullptr},
        {"1e3", true, true, 1000, nullptr},     {" 7,0 ", true, true, 7, nullptr},
        {"2.5", true, true, 2.5, "2"},          {"3.5", true, true, 3.5, "4"},
        {"-0.5", true, true, -0.5, "0"},        {"-2.7", true, true, -2.7, "-3"},
        {"6000.4", false, true, 6000.4, "6000"}, {"32767.4", true, true, 32767.4, "32767"},
        {"32767.6", true, false, 0, nullptr},   {"2147483647.6", false, false, 0, nullptr},
    };
    ModuleGeneral::LignesIgnorees ignorees;
    ModuleGeneral::NombresFichier nombres(ignorees, QStringLiteral("a.xml"));
    QStringList nommes;
    int refuses = 0;
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.texte);
        const QString texte = QString::fromUtf8(c.texte);
        double v = -1;
        const bool lu = c.seize ? nombres.entier16(texte, v, 3, QStringLiteral("Teeth"))
                                : nombres.entier32(texte, v, 3, QStringLiteral("Teeth"));
        EXPECT_EQ(lu, c.lu);
        EXPECT_EQ(v, c.lu ? c.valeur : -1);
        if (!c.lu) {
            ++refuses;
            EXPECT_EQ(nombres.refus().last(), Ressource::MyLoadResString(21651).arg("a.xml", "3", "Teeth", texte));
        }
        if (c.pris) {
            nommes << Ressource::MyLoadResString(21849).arg("a.xml", "3", "Teeth", texte.trimmed(),
                                                            QString::fromUtf8(c.pris));
            EXPECT_EQ(ui.status2.last(), nommes.last());
        }
        EXPECT_EQ(ignorees.arrondis(), nommes.size());
    }
    // Rounded values are not lines left out: only the refusals count.
    EXPECT_EQ(ignorees.nombre(), refuses);
    EXPECT_EQ(nombres.refus().size(), refuses);
    const QString boite = ignorees.message(QStringLiteral("a.xml"), nombres.refus());
    EXPECT_EQ(boite, Ressource::MyLoadResString(19901).arg("a.xml", QString::number(refuses), "3, 3") +
                         "\r\n\r\n" + nombres.refus().join("\r\n") + "\r\n\r\n" +
                         Ressource::MyLoadResString(21851).arg("a.xml", QString::number(nommes.size())) +
                         "\r\n\r\n" + nommes.join("\r\n"));

    // A read whose only remark is a rounding still ends with its box, and
    // the rounding reaches error.log though the log is off; a member of a
    // file without lines is named by its field.
    ModuleGeneral::LignesIgnorees seul;
    ModuleGeneral::NombresFichier json(seul, QStringLiteral("b.json"));
    double n = 0;
    EXPECT_TRUE(json.entier32(QStringLiteral("12.5"), n, 0, QStringLiteral("number")));
    EXPECT_EQ(vb::CLng(n), 12);
    const QString arrondi = Ressource::MyLoadResString(21850).arg("b.json", "number", "12.5", "12");
    EXPECT_EQ(seul.nombre(), 0);
    EXPECT_TRUE(json.refus().isEmpty());
    seul.conclure(json.fichier(), json.refus());
    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_EQ(ui.boxes[0].text, Ressource::MyLoadResString(21851).arg("b.json", "1") + "\r\n\r\n" + arrondi);
    QFile log(logPath());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(Cp1252::decode(log.readAll()).contains(arrondi));

    // More than the box shows: the first ones, then "...".
    ModuleGeneral::LignesIgnorees beaucoup;
    ModuleGeneral::NombresFichier n2(beaucoup, QStringLiteral("c.xml"));
    for (int i = 1; i <= ModuleGeneral::LignesIgnorees::PremieresMax + 2; ++i)
        n2.entier16(QStringLiteral("1.5"), n, i, QStringLiteral("Z"));
    EXPECT_EQ(beaucoup.arrondis(), ModuleGeneral::LignesIgnorees::PremieresMax + 2);
    EXPECT_TRUE(beaucoup.message(QStringLiteral("c.xml")).endsWith(QStringLiteral("\r\n...")));
}
