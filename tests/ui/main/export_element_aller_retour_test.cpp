// The tree's pop-up exports "Export Vericut" and "Export Tebis TXF" driven as
// the user does, element by element, on the shipped library and a rich one
// (inch elements, turning tools, an outline with an arc): each file is read
// back, and every length that comes back otherwise must be named in the
// pop-up's own result box.

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <functional>

#include "core/ressource.h"
#include "core/settings.h"
#include "formats/cam1/lecture_vericut_xml.h"
#include "libfiles/lecture_tebis.h"
#include "libfiles/lecture_xml_librairie.h"
#include "model/library.h"
#include "model/library_dump.h"
#include "support/rich_library.h"
#include "support/scripted_ui.h"
#include "support/test_env.h"
#include "ui/main/dispatch_formats.h"
#include "ui/main/menu_export_element.h"

namespace {

using Champs = QMap<QString, QString>;

// The fields of one record's dump that are lengths, at its own level,
// under `prefixe`.
void longueurs(const QString& dump, const QString& prefixe, Champs& c)
{
    for (const QString& l : dump.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        if (l.startsWith(QLatin1Char(' ')))
            continue;
        const qsizetype egal = l.indexOf(QLatin1Char('='));
        if (egal < 0)
            continue;
        const QString nom = l.left(egal);
        if (nom.endsWith(QLatin1String("Len")) || nom.startsWith(QLatin1String("Length")))
            c.insert(prefixe + nom, l.mid(egal + 1));
    }
}

struct Element {
    QString genre; // "Cutter", "Holder", "Tool"
    int index = 0;
    int rang = 0; // its place in the tree: in the list of its kind
};

Champs vue(const ToolListe& lib, const Element& e)
{
    Champs c;
    if (e.genre == QLatin1String("Cutter")) {
        longueurs(model::dumpCutter(lib.Cutters[e.index]), QString(), c);
    } else if (e.genre == QLatin1String("Holder")) {
        longueurs(model::dumpHolder(lib.Holders[e.index]), QString(), c);
    } else {
        const Tool& t = lib.Tools[e.index];
        longueurs(model::dumpTool(t), QString(), c);
        if (lib.Cutters.valid(t.CutterIndex))
            longueurs(model::dumpCutter(lib.Cutters[t.CutterIndex]), QStringLiteral("Cutter."), c);
        for (int k = 1; k <= t.HolderList.count(); ++k)
            if (lib.Holders.valid(t.HolderList[k]))
                longueurs(model::dumpHolder(lib.Holders[t.HolderList[k]]),
                          QStringLiteral("Holder %1.").arg(k), c);
    }
    return c;
}

// The one element of that kind the file gave back.
Element relu(const ToolListe& lib, const QString& genre)
{
    if (genre == QLatin1String("Cutter"))
        return {genre, lib.Tool_Ind.count() == 1 ? lib.Tool_Ind[1] : 0, 1};
    if (genre == QLatin1String("Holder"))
        return {genre, lib.Comp_Ind.count() == 1 ? lib.Comp_Ind[1] : 0, 1};
    return {genre, lib.Tools.count() == 1 ? 1 : 0, 1};
}

// The texts of the box that may name a length changed, by format.
QList<int> textesVericut(const QString& genre, const QString& cle)
{
    const QString champ = cle.mid(cle.lastIndexOf(QLatin1Char('.')) + 1);
    if (champ.endsWith(QLatin1String("SettingLen")))
        return {21574};
    if (cle.startsWith(QLatin1String("Holder ")))
        return {23222, 21585, 21588};
    if (genre == QLatin1String("Tool") && cle == QLatin1String("UseableLen"))
        return {21586};
    if (genre == QLatin1String("Tool") && cle == QLatin1String("LengthToolHolder"))
        return {22551};
    if (champ == QLatin1String("UseableLen"))
        return {21583};
    if (genre == QLatin1String("Holder") && champ == QLatin1String("TotalLen"))
        return {21588};
    if (champ == QLatin1String("DrillLen") || champ == QLatin1String("PointLen") || champ.contains(QLatin1String("ChamferLen")))
        return {21587, 0};
    // A turning tool: its insert and holder, and no shank.
    if (champ == QLatin1String("TotalLen") || champ == QLatin1String("CutEdgeLen"))
        return {21560, 21561};
    return {};
}

QList<int> textesTxf(const QString& genre, const QString& cle)
{
    // A spindle has no place in the file.
    if (cle == QLatin1String("(missing)"))
        return {19959};
    const QString champ = cle.mid(cle.lastIndexOf(QLatin1Char('.')) + 1);
    if (champ.endsWith(QLatin1String("SettingLen")))
        return {21002};
    if (champ == QLatin1String("TotalLen") && (genre == QLatin1String("Holder") || cle.startsWith(QLatin1String("Holder "))))
        return {21510};
    // A turning tool comes back with its insert's sizes.
    if (champ == QLatin1String("CutEdgeLen") || champ == QLatin1String("TotalLen"))
        return {21560, 21561};
    return {};
}

class ExportElementAllerRetour : public ::testing::Test {
protected:
    void SetUp() override
    {
        model::reset();
        resetSettings();
        settings().MYLangId = 1036;
        Ressource::TableTextes() = Ressource::Charger_Table_Textes(1036);
        DispatchFormats::ecrivainsParDefaut();
        dossier = testenv::freshDir(
            QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        MenuExportElement::services().cleNoeud = [this] { return cle; };
        MenuExportElement::services().reafficher = [] {};
    }
    void TearDown() override
    {
        MenuExportElement::servicesParDefaut();
        model::reset();
    }

    // The rich library, the shipped one, and a holder whose outline holds
    // an arc; saved as the native file each element is taken from again.
    void construire()
    {
        richlib::build();
        ToolListe& l = Librairie();
        EXPECT_GT(LECTURE_XML::Lecture_Librairie_XML(testenv::sourcePath(QStringLiteral("cnf/tool.xml")), 0, QString()), 0);
        Holder pince = richlib::component(3, "TOOLHOLDER", QStringLiteral("Pince ER32 Ø20 arrondie"), 80, 20, 40);
        pince.Profil = VBArray<ProfilPoint>();
        for (const ProfilPoint& p : {richlib::point(0, 0, "NC"), richlib::point(12, 0, "NC"), richlib::point(12, 30, "NC"),
                                     richlib::point(20, 30, "NM"), richlib::point(20, 38, "NC"),
                                     richlib::point(20, 80, "NC"), richlib::point(0, 80, "NC")})
            pince.Profil.append(p);
        pince.Profil[4].ArcDir = QStringLiteral("CW");
        pince.NbProfil = pince.Profil.count();
        l.addListedHolder(pince);
        for (int k = 1; k <= l.Tool_Ind.count(); ++k)
            elements.append({QStringLiteral("Cutter"), l.Tool_Ind[k], k});
        for (int k = 1; k <= l.Comp_Ind.count(); ++k)
            elements.append({QStringLiteral("Holder"), l.Comp_Ind[k], k});
        for (int i = 1; i <= l.Tools.count(); ++i)
            elements.append({QStringLiteral("Tool"), i, i});
    }

    // Each element exported through the pop-up's `item` into `fichier`, read
    // back alone by `lire`; what differs must be named by its box.
    void verifier(const char* item, const QString& fichier, const std::function<void(const QString&)>& lire,
                  const std::function<QList<int>(const QString&, const QString&)>& textes)
    {
        construire();
        const ToolListe avant = Librairie();
        ASSERT_FALSE(elements.isEmpty());
        QStringList inattendus;
        for (const Element& e : elements) {
            Librairie() = avant;
            const QString prefixe = e.genre == QLatin1String("Cutter") ? QStringLiteral("Outil_")
                                    : e.genre == QLatin1String("Holder") ? QStringLiteral("Comp_")
                                                                          : QStringLiteral("Assm_");
            cle = prefixe + QString::number(e.rang);
            // The node clicked is the tree's selection.
            ToolListe& lib = Librairie();
            lib.Sel_Tool = e.genre == QLatin1String("Cutter") ? e.index : 0;
            lib.Sel_Comp = e.genre == QLatin1String("Holder") ? e.index : 0;
            lib.Sel_Assm = e.genre == QLatin1String("Tool") ? e.index : 0;
            const Champs attendu = vue(avant, e);
            const QString nom = e.genre == QLatin1String("Cutter") ? avant.Cutters[e.index].Ident
                                : e.genre == QLatin1String("Holder") ? avant.Holders[e.index].Ident
                                                                      : avant.Tools[e.index].Ident;
            QFile::remove(fichier);
            ScriptedUi ui;
            ui.fileNames << fichier;
            ui.answers << ui::Answer::Yes;
            MenuExportElement::Click(QString::fromLatin1(item));
            if (!QFile::exists(fichier)) {
                inattendus << nom + QStringLiteral(": no file");
                continue;
            }
            const QStringList boite = ui.boxes.isEmpty() ? QStringList() : ui.boxes.last().text.split(QStringLiteral("\r\n"));
            auto nomme = [&](int t) {
                const QString texte = Ressource::MyLoadResString(t);
                for (const QString& ligne : boite)
                    if (ligne == texte || ligne.endsWith(QLatin1Char(' ') + texte))
                        return true;
                return false;
            };
            if (qEnvironmentVariableIsSet("POPUP_KEEP"))
                QFile::copy(fichier, qEnvironmentVariable("POPUP_KEEP") + QLatin1Char('/') + cle + QStringLiteral(".") + QFileInfo(fichier).suffix());
            model::reset();
            lire(fichier);
            const Element r = relu(Librairie(), e.genre);
            if (r.index == 0) {
                // An element the format has no place for, named as such.
                bool dit = false;
                for (int t : textes(e.genre, QStringLiteral("(missing)")))
                    dit = dit || nomme(t);
                if (!dit)
                    inattendus << nom + QStringLiteral(": not read back as one element");
                continue;
            }
            const Champs obtenu = vue(Librairie(), r);
            for (auto it = attendu.constBegin(); it != attendu.constEnd(); ++it) {
                const QString v = obtenu.value(it.key(), QStringLiteral("(none)"));
                if (v == it.value())
                    continue;
                // A setting length of 0 stands for the length.
                if (it.key().endsWith(QLatin1String("SettingLen")) && v == QLatin1String("0") &&
                    it.value() == attendu.value(it.key().chopped(10) + QStringLiteral("Length")))
                    continue;
                bool dit = false;
                for (int t : textes(e.genre, it.key()))
                    // 0: a value the element left empty that the reader
                    // works out from the shape written (a tap's chamfer).
                    dit = dit || nomme(t) || (t == 0 && it.value() == QLatin1String("0"));
                if (!dit)
                    inattendus << QStringLiteral("%1 \"%2\": %3 -> %4").arg(it.key(), nom, it.value(), v);
            }
        }
        EXPECT_TRUE(inattendus.isEmpty()) << item << " changed without saying so:\n  "
                                          << inattendus.join(QStringLiteral("\n  ")).toStdString();
    }

    QString dossier;
    QString cle;
    QList<Element> elements;
};

TEST_F(ExportElementAllerRetour, VericutNamesEveryLengthItGivesBackOtherwise)
{
    settings().VericutFormatTap = true;
    verifier("mnuExportVericut", dossier + QStringLiteral("/e.tls"),
             [](const QString& f) { LECTURE_VERICUT::Lecture_Vericut_XML(f); }, textesVericut);
}

TEST_F(ExportElementAllerRetour, TxfNamesEveryLengthItGivesBackOtherwise)
{
    verifier("mnuTXF", dossier + QStringLiteral("/e.txf"),
             [](const QString& f) { LECTURE_TEBIS::Lecture_Librairie_TXF(f, -1, QString()); }, textesTxf);
}

} // namespace
