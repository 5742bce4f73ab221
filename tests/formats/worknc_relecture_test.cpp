// A library through the WorkNC export and the WorkNC folder import, both run
// from their menus: every name the files give back otherwise is listed in the
// export's box and in the import's, and a second export of what the import
// read writes the files of the first.
#include <gtest/gtest.h>

#include "core/fonction_texte.h"
#include "core/ressource.h"
#include "core/settings.h"
#include "formats/worknc_dossier_essai.h"
#include "libfiles/lecture_xml_librairie.h"
#include "model/library.h"
#include "model/longueur_sortie.h"
#include "support/rich_library.h"
#include "support/scripted_ui.h"
#include "support/test_env.h"
#include "ui/main/menu_export.h"
#include "ui/main/menu_import.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QMap>
#include <QSet>

#include <algorithm>

namespace {

using Ressource::MyLoadResString;

class RelectureWorkNC : public TestExportsFrancais {
protected:
    void SetUp() override
    {
        TestExportsFrancais::SetUp();
        DispatchFormats::lecteursParDefaut();
    }
    // The Import menu's WorkNC folder entry on `d` into an empty library; its box.
    QString importer(const QString& d)
    {
        model::reset();
        settings().LectureHLX = settings().ExportHLX;
        ScriptedUi ui;
        ui.fileNames << d;
        ui.answers << ui::Answer::Yes << ui::Answer::Yes;
        MenuImport::Mnu_Import_Click(42);
        return ui.boxes.isEmpty() ? QString() : ui.boxes.last().text;
    }
};

Holder composant(const QString& nom, float longueur, float bas, float haut, bool contour)
{
    Holder h = richlib::component(1, "BASICHOLDER", nom, longueur, bas, haut);
    h.Profil = VBArray<ProfilPoint>();
    if (contour)
        for (const ProfilPoint& p : {richlib::point(0, 0, "C"), richlib::point(bas / 2, 0, "C"),
                                     richlib::point(haut / 2, longueur, "C"), richlib::point(0, longueur, "C")})
            h.Profil.append(p);
    h.NbProfil = h.Profil.count();
    return h;
}

void assemblage(const QString& nom, float d, const QList<Holder>& pile, float longueur)
{
    ToolListe& l = Librairie();
    Cutter c = richlib::cutter(2, "ENDCUTTER", nom, d, 30);
    c.AssemblyOnly = 1;
    c.Remark.clear();
    Tool t;
    t.Ident = nom;
    t.NumType = c.NumType;
    t.Unit = QStringLiteral("MM");
    t.Length = t.SettingLen = longueur;
    t.CutterIndex = l.addCutter(c);
    float hauteur = 0;
    for (const Holder& h : pile) {
        Holder p = h;
        p.AssemblyOnly = 1;
        t.HolderList.append(l.addHolder(p));
        hauteur += h.Length;
    }
    t.NbHolder = t.HolderList.count();
    t.LengthToolHolder = hauteur;
    t.LengthOutPut = longueur - hauteur;
    l.addTool(t);
}

// Names a WorkNC file keeps, and names it cannot: "#", "/", ":" and "*" in a
// holder outline, "<" and ">" in a file name, a character beyond Windows-1252.
void construire()
{
    ToolListe& l = Librairie();
    l.addListedHolder(composant(QStringLiteral("Pince #2 / M10 <arc>"), 40, 10, 30, true));
    l.addListedHolder(composant(QStringLiteral("Mandrin HSK63 Ø20"), 80, 20, 63, true));
    l.addListedHolder(composant(QStringLiteral("Cône ≥ 40: court"), 60, 20, 40, false));
    const Holder mandrin = composant(QStringLiteral("Mandrin ER32"), 90, 33, 63, true);
    assemblage(QStringLiteral("T1 <10>"), 10, {mandrin}, 150);
    assemblage(QStringLiteral("T2 Fraise/ER32 *"), 12, {mandrin}, 140);
    assemblage(QStringLiteral("T3 simple"), 8, {mandrin}, 130);
}

// "name -> name read back" lines of the box under `numero`'s heading.
QMultiMap<QString, QString> listes(const QString& boite, int numero)
{
    QMultiMap<QString, QString> r;
    const QStringList lignes = boite.split(QStringLiteral("\r\n"));
    const QString entete = MyLoadResString(numero).remove(QStringLiteral("%1")).trimmed();
    bool dedans = false;
    for (const QString& l : lignes) {
        if (!dedans) {
            dedans = l.contains(entete);
            continue;
        }
        if (!l.startsWith(QLatin1String("    ")))
            break;
        const QString t = l.trimmed();
        r.insert(t.section(QStringLiteral(" -> "), 0, 0), t.section(QStringLiteral(" -> "), 1));
    }
    return r;
}

TEST_F(RelectureWorkNC, EveryNameReadBackOtherwiseIsListedInBothBoxes)
{
    struct Cas {
        const char* quoi;
        int version;
        bool hlx;
    };
    // Version 0 writes no cutter file for an end mill: its tool file is
    // read back under its file's name.
    for (const Cas& cas : {Cas{"version 0, outlines", 0, false}, Cas{"version 7, cutter files", 7, false}}) {
        SCOPED_TRACE(cas.quoi);
        model::reset();
        construire();
        QSet<QString> composants, assemblages;
        {
            const ToolListe& l = Librairie();
            for (int k = 1; k <= l.Comp_Ind.count(); ++k)
                composants << l.Holders[l.Comp_Ind[k]].Ident;
            for (const Tool& t : l.Tools) {
                assemblages << t.Ident;
                composants << t.Ident; // its stack's outline, named after it
            }
        }
        const QString d = dir + QLatin1Char('/') + QString::number(cas.version);
        const QString boite = exporterWorkNC(d, cas.version, cas.hlx);
        ASSERT_TRUE(boite.startsWith(MyLoadResString(1113))) << boite.toStdString();
        const QMultiMap<QString, QString> annonces = listes(boite, 22550);

        const QString lecture = importer(d);
        QSet<QString> composantsLus, assemblagesLus;
        {
            const ToolListe& l = Librairie();
            for (const Holder& h : l.Holders)
                composantsLus << h.Ident;
            for (const Tool& t : l.Tools)
                assemblagesLus << t.Ident;
        }
        // A name that does not come back is listed, with the name that does.
        QStringList fautes;
        const auto verifier = [&](const QSet<QString>& avant, const QSet<QString>& lus) {
            for (const QString& n : avant) {
                if (lus.contains(n))
                    continue;
                if (!annonces.contains(n))
                    fautes << QStringLiteral("not listed: ") + n;
                else if (const QStringList r = annonces.values(n);
                         std::none_of(r.begin(), r.end(), [&](const QString& x) { return lus.contains(x); }))
                    fautes << QStringLiteral("listed under no name read back: ") + n;
            }
        };
        verifier(composants, composantsLus);
        verifier(assemblages, assemblagesLus);
        EXPECT_TRUE(fautes.isEmpty()) << fautes.join(QLatin1Char('\n')).toStdString() << "\n" << boite.toStdString();
        EXPECT_TRUE(annonces.contains(QStringLiteral("Pince #2 / M10 <arc>"))) << boite.toStdString();
        EXPECT_TRUE(annonces.contains(QStringLiteral("Cône ≥ 40: court"))) << boite.toStdString();
        EXPECT_FALSE(annonces.contains(QStringLiteral("Mandrin HSK63 Ø20"))) << boite.toStdString();
        EXPECT_FALSE(annonces.contains(QStringLiteral("T3 simple"))) << boite.toStdString();
        // "<" and ">" stay in a cutter file and a holder outline, not in a
        // file name.
        EXPECT_EQ(annonces.contains(QStringLiteral("T1 <10>")), cas.version == 0) << boite.toStdString();

        // The import lists what it changed in the names the files hold.
        const QMultiMap<QString, QString> changes = listes(lecture, 21954);
        EXPECT_EQ(changes.value(QStringLiteral("Pince #2 / M10 <arc>")), QStringLiteral("Pince n°2 _ M10 <arc>"))
            << lecture.toStdString();
        EXPECT_EQ(changes.value(QStringLiteral("T2 Fraise/ER32 *")), QStringLiteral("T2 Fraise_ER32 ×"))
            << lecture.toStdString();
    }
}

// Folders named in the library longer than a file system's name (a level
// of 300 characters, two of a megabyte that differ only at their end): every
// file lands in folders cut to fit, the tool files name their holders where
// they were written, and the import finds each assembly's stack again.
TEST_F(RelectureWorkNC, FoldersWithNamesTooLongAreCutAndTheHoldersFoundAgain)
{
    const QString trois = QString::fromUtf8("Dossier é ") + QString(290, 'd');
    const QString mega = QString(1 << 20, 'F');
    const QStringList dossiers {trois, mega + QLatin1Char('1') + QStringLiteral("\\Sous"), mega + QLatin1Char('2')};
    for (const int version : {0, 7}) {
        SCOPED_TRACE(version);
        model::reset();
        const Holder mandrin = composant(QStringLiteral("Mandrin ER32"), 90, 33, 63, true);
        QMap<QString, float> longueurs;
        for (int k = 0; k < dossiers.size(); ++k) {
            Holder h = composant(QStringLiteral("Pince %1").arg(k), 40, 10, 30, true);
            h.OrigineFolder = dossiers[k];
            Librairie().addListedHolder(h);
            const QString nom = QStringLiteral("T%1").arg(k);
            assemblage(nom, 10 + k, {mandrin}, 150 + 10 * k);
            Librairie().Tools[Librairie().Tools.count()].OrigineFolder = dossiers[k];
            longueurs.insert(nom, 150 + 10 * k);
        }
        // A cutter alone whose body outline stands as its holder at version 0.
        Cutter boule = richlib::cutter(1, "SPHERECUTTER", QStringLiteral("Boule"), 1, 40);
        boule.ShankDiam = 2;
        boule.CornerRad = 0.5f;
        boule.CutEdgeLen = boule.UseableLen = 2.5f;
        boule.TotalLen = 40;
        boule.Remark = boule.Ident;
        for (const ProfilPoint& p : {richlib::point(0, 0, "C"), richlib::point(0.5f, 0, "C"),
                                     richlib::point(1, 5.6f, "C"), richlib::point(1, 37.5f, "C"),
                                     richlib::point(0, 37.5f, "C")})
            boule.Profil.append(p);
        boule.NbProfil = boule.Profil.count();
        boule.OrigineFolder = dossiers[1];
        Librairie().addListedCutter(boule);
        const QString d = dir + QStringLiteral("/longs") + QString::number(version);
        const QString boite = exporterWorkNC(d, version, false);
        ASSERT_TRUE(boite.startsWith(MyLoadResString(1113))) << boite.left(2000).toStdString();
        EXPECT_LT(boite.size(), 20000);
        int wkz = 0;
        QDirIterator it(d, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString f = it.next();
            wkz += f.endsWith(QLatin1String(".wkz"));
            for (const QString& n : QDir(d).relativeFilePath(f).split(QLatin1Char('/')))
                EXPECT_LE(n.toUtf8().size(), Fonction::NomFichierMax) << n.left(40).toStdString();
        }
        EXPECT_EQ(wkz, 4);
        EXPECT_TRUE(QFileInfo::exists(d + QStringLiteral("/Holder/") + Fonction::Nom_Fichier_Coupe(trois)));

        importer(d);
        const ToolListe& l = Librairie();
        QMap<QString, float> lues;
        for (const Tool& t : l.Tools) {
            if (t.Ident != QLatin1String("Boule")) {
                EXPECT_EQ(t.NbHolder, 1) << t.Ident.toStdString();
            }
            lues.insert(t.Ident, t.Length);
        }
        const Tool* seul = nullptr;
        for (const Tool& t : l.Tools)
            if (t.Ident == QLatin1String("Boule"))
                seul = &t;
        ASSERT_NE(seul, nullptr);
        EXPECT_EQ(seul->NbHolder, version == 0 ? 1 : 0);
        EXPECT_NEAR(model::Longueur_Jauge(l, *seul, model::Longueur_Pile(l, *seul)), 40, 1e-3);
        lues.remove(QStringLiteral("Boule"));
        EXPECT_EQ(lues, longueurs);
        // The components in the two folders cut alike are both there.
        QSet<QString> composants;
        for (const Holder& h : l.Holders)
            composants << h.Ident;
        for (int k = 0; k < dossiers.size(); ++k)
            EXPECT_TRUE(composants.contains(QStringLiteral("Pince %1").arg(k))) << k;
    }
}

} // namespace

// The files below `racine`, by their path in it.
QMap<QString, QByteArray> fichiers(const QString& racine)
{
    QMap<QString, QByteArray> r;
    QDirIterator it(racine, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString f = it.next();
        r.insert(QDir(racine).relativeFilePath(f), testenv::readAll(f));
    }
    return r;
}

// Without cutter files (version 0 for end mills) a tool file gives its
// cutter's remark back as the cutter's name, and its own name is its file's:
// the box names both, and the lines that hold them are left out of the
// comparison.
QByteArray sansLignesNommees(const QByteArray& texte, int version)
{
    if (version != 0)
        return texte;
    QList<QByteArray> gardees;
    for (const QByteArray& l : texte.split('\n'))
        if (!l.startsWith("TP_CDESC") && !l.startsWith("#3 "))
            gardees << l;
    return gardees.join('\n');
}

// Every assembly's files the second time as the first: the tool length,
// the stack outline (without a body below the holder that is only the
// cutter file's shank), the collision distances, no cutting data the import
// made up, the teeth of a flat cutter.
TEST_F(RelectureWorkNC, ASecondExportOfWhatTheImportReadWritesTheFilesOfTheFirst)
{
    for (const int version : {0, 7}) {
        SCOPED_TRACE(version);
        model::reset();
        construire();
        ASSERT_GT(LECTURE_XML::Lecture_Librairie_XML(testenv::sourcePath(QStringLiteral("cnf/tool.xml")), 0, QString()),
                  0);
        QSet<QString> noms;
        for (const Tool& t : Librairie().Tools)
            noms << Fonction::Nom_Fichier_Portable(t.Ident);
        const QString d = dir + QStringLiteral("/v") + QString::number(version);
        const QString boite = exporterWorkNC(d + QStringLiteral("/1"), version, false);
        ASSERT_TRUE(boite.startsWith(MyLoadResString(1113))) << boite.toStdString();
        importer(d + QStringLiteral("/1/Tools"));
        ASSERT_GT(Librairie().NB_Assm, 0);
        ASSERT_TRUE(exporterWorkNC(d + QStringLiteral("/2"), version, false).startsWith(MyLoadResString(1113)));
        // The files of each assembly: its tool file, cutter file and stack
        // outline, the first's read as written into the second's folders
        // (a tool file names its outline by its whole path). Stand-alone
        // cutters come back as assemblies and components are read from their
        // own folder: their box names both.
        const QString premier = d + QStringLiteral("/1"), second = d + QStringLiteral("/2");
        QMap<QString, QByteArray> un = fichiers(premier), deux = fichiers(second);
        QStringList ecarts;
        int compares = 0;
        for (auto it = un.constBegin(); it != un.constEnd(); ++it) {
            if (!noms.contains(QFileInfo(it.key()).completeBaseName()))
                continue;
            ++compares;
            QByteArray attendu = sansLignesNommees(it.value(), version);
            attendu.replace(premier.toUtf8(), second.toUtf8());
            attendu.replace(premier.toLatin1(), second.toLatin1());
            if (!deux.contains(it.key()))
                ecarts << QStringLiteral("missing: ") + it.key();
            else if (sansLignesNommees(deux.value(it.key()), version) != attendu)
                ecarts << QStringLiteral("differs: ") + it.key() + QStringLiteral("\n") + QString::fromLatin1(attendu) +
                              QStringLiteral("\n---\n") + QString::fromLatin1(deux.value(it.key()));
        }
        EXPECT_GT(compares, noms.size() * 2);
        if (version == 0) {
            EXPECT_TRUE(boite.contains(MyLoadResString(21812))) << boite.toStdString();
            EXPECT_TRUE(boite.contains(MyLoadResString(22550))) << boite.toStdString();
        }
        EXPECT_TRUE(ecarts.isEmpty()) << ecarts.size() << "\n" << ecarts.join(QLatin1Char('\n')).toStdString();
    }
}

// A tool file names its holder outline in the ANSI code page: an assembly
// whose name holds a character beyond it still finds its stack again, in
// every version (the outline's file name takes "_" for that character).
TEST_F(RelectureWorkNC, AnAssemblyNamedBeyondTheAnsiPageFindsItsHolderAgain)
{
    for (const int version : {0, 7}) {
        SCOPED_TRACE(version);
        model::reset();
        assemblage(QStringLiteral("Фреза T4"), 10, {composant(QStringLiteral("Mandrin ER32"), 90, 33, 63, true)}, 150);
        const QString d = dir + QStringLiteral("/v") + QString::number(version);
        ASSERT_TRUE(exporterWorkNC(d, version, false).startsWith(MyLoadResString(1113)));
        importer(d + QStringLiteral("/Tools"));
        const ToolListe& l = Librairie();
        ASSERT_EQ(l.Tools.count(), 1);
        const Tool& t = l.Tools[1];
        int pile = 0;
        for (int k = 1; k <= t.HolderList.count(); ++k)
            pile += l.Holders.valid(t.HolderList[k]) ? 1 : 0;
        EXPECT_EQ(pile, 1) << t.Ident.toStdString();
        EXPECT_NEAR(model::Longueur_Jauge(l, t, model::Longueur_Pile(l, t)), 150, 1e-3);
    }
}
