// ISO 13399 items into the library: the elements each item's classifications
// make, and the property values the three maps set on them.

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>

#include "core/ressource.h"
#include "core/settings.h"
#include "formats/iso13399/lecture_iso13399_import.h"
#include "impression_qt.h"
#include "model/compte_rendu_lecture.h"
#include "model/library.h"
#include "support/scripted_ui.h"
#include "support/test_env.h"

#include <initializer_list>

using namespace LECTURE_ISO13399;

namespace {

// A small exchange file written instance by instance: items with their
// definition and classifications, and property blocks as the writer makes
// them (dictionary property of a class, a numerical or a text value).
class Fichier {
public:
    // An item named nom; returns the id of its definition.
    int item(const char* nom, std::initializer_list<const char*> classifications)
    {
        const int i = prochain_ += 100;
        ligne(i, QStringLiteral("ITEM('d','T%1','%2')").arg(i).arg(QString::fromUtf8(nom)));
        ligne(i + 1, QStringLiteral("ITEM_VERSION(#%1,$,'T%1-A')").arg(i));
        ligne(i + 2, QStringLiteral("ITEM_DEFINITION((),#%1,'T%2-A-1',$)").arg(i + 1).arg(i));
        int n = i + 3;
        for (const char* c : classifications)
            ligne(n++, QStringLiteral("SPECIFIC_ITEM_CLASSIFICATION((#%1),'%2',$)").arg(i).arg(QString::fromUtf8(c)));
        return i + 2;
    }
    // A value of property code, class classe, on definition; a value written
    // "S:..." is a STRING_VALUE, any other a NUMERICAL_VALUE. An empty code
    // is a property of another library.
    void valeur(int definition, const char* code, const char* classe, const char* nom, const char* valeur)
    {
        const int n = bloc_ += 10;
        const QString v = QString::fromUtf8(valeur);
        ligne(n, QStringLiteral("PLIB_CLASS_REFERENCE('%1','0112/1///13399__001','001')").arg(QString::fromLatin1(classe)));
        if (*code)
            ligne(n + 1, QStringLiteral("PLIB_PROPERTY_REFERENCE('%1', #%2, '001')").arg(QString::fromLatin1(code)).arg(n));
        else
        {
            ligne(n + 1, QStringLiteral("EXTERNAL_LIBRARY_REFERENCE(#%1,'lib','1')").arg(n + 8));
            ligne(n + 8, QStringLiteral("MULTI_LANGUAGE_STRING((), #%1)").arg(n + 9));
            ligne(n + 9, QStringLiteral("STRING_WITH_LANGUAGE('other', #1)"));
        }
        ligne(n + 2, QStringLiteral("PROPERTY((#10), $, '/IGNORE', #%1, '/IGNORE', '/IGNORE')").arg(n + 1));
        if (v.startsWith(QLatin1String("S:"))) {
            ligne(n + 3, QStringLiteral("STRING_VALUE('%1', #%2)").arg(QString::fromUtf8(nom)).arg(n + 4));
            ligne(n + 4, QStringLiteral("MULTI_LANGUAGE_STRING((), #%1)").arg(n + 5));
            ligne(n + 5, QStringLiteral("STRING_WITH_LANGUAGE('%1', #1)").arg(v.mid(2)));
        } else {
            ligne(n + 3, QStringLiteral("NUMERICAL_VALUE('%1', $, #10, '%2')").arg(QString::fromUtf8(nom), v));
        }
        ligne(n + 6, QStringLiteral("PROPERTY_VALUE_REPRESENTATION(#%1,$,$,#%2,$)").arg(n + 2).arg(n + 3));
        ligne(n + 7, QStringLiteral("PROPERTY_VALUE_ASSOCIATION($,#%1,#%2,$,$)").arg(definition).arg(n + 6));
    }
    // The file, written to a fresh folder.
    QString chemin() const
    {
        static int k = 0;
        const QString c = testenv::freshDir(QStringLiteral("iso13399_import_%1").arg(++k)) + QStringLiteral("/f.p21");
        const QByteArray tout = "ISO-10303-21;\r\nHEADER;\r\nFILE_SCHEMA (('CUTTING_TOOL_SCHEMA_ARM'));\r\nENDSEC;\r\n"
                                "DATA;\r\n#1=LANGUAGE ($, 'eng');\r\n#10=UNIT('mm');\r\n" +
                                donnees_ + "ENDSEC;\r\nEND-ISO-10303-21;\r\n";
        EXPECT_TRUE(testenv::writeAll(c, tout));
        return c;
    }

private:
    void ligne(int n, const QString& texte) { donnees_ += "#" + QByteArray::number(n) + "=" + texte.toUtf8() + ";\r\n"; }
    QByteArray donnees_;
    int prochain_ = 0;
    int bloc_ = 10000;
};

// Reads the file into an empty library with the import installed; the
// messages it logged.
QStringList Importer(const Fichier& f, bool infoDebug = false)
{
    model::reset();
    resetSettings();
    settings().InfoDebug = infoDebug;
    Installer_Import();
    ScriptedUi ui;
    EXPECT_EQ(Lecture_ISO13399(f.chemin()), Lu);
    import() = Import{};
    resetSettings();
    return ui.status2;
}

// Message lists compared as one text, shown whole when they differ.
std::string Texte(const QStringList& l)
{
    return l.join(QLatin1Char('\n')).toStdString();
}

QList<int> Liste(const VBArray<int>& a)
{
    QList<int> l;
    for (int i : a)
        l.append(i);
    return l;
}

const char* const Fraise = "71E01A05D27A8";
const char* const Longueur = "71DCD394BB20E";
const char* const Diametre = "71D084653E57F";

} // namespace

// Each classification of an item in order; a cutter of an item that is also
// an assembly is that assembly's cutter in either order, and every component
// is listed.
TEST(ImportIso13399, ElementsDesClassifications)
{
    struct Cas {
        const char* nom;
        std::initializer_list<const char*> classes;
        int assemblages, composants, fraises;
        QList<int> listeFraises, listeComposants;
        int fraiseDeLAssemblage;
        QStringList messages;
    } cas[] = {
        {"tool item alone", {"tool item"}, 0, 0, 1, {1}, {}, 0, {}},
        {"assembly then tool item", {"assembly", "tool item"}, 1, 0, 1, {}, {}, 1, {}},
        {"tool item then assembly", {"tool item", "assembly"}, 1, 0, 1, {}, {}, 1, {}},
        {"two cutters for one assembly", {"assembly", "tool item", "tool item"}, 1, 0, 2, {2}, {}, 1, {}},
        {"adaptive item", {"adaptive item"}, 0, 1, 0, {}, {1}, 0, {}},
        {"adaptive item of an assembly", {"adaptive item", "assembly"}, 1, 1, 0, {}, {1}, 0, {}},
        {"names that make nothing",
         {"accessory item", "assembly item", "cutting item", "cutting tool", "detail"}, 0, 0, 0, {}, {}, 0, {}},
        {"other capitals", {"Tool Item"}, 0, 0, 0, {}, {}, 0,
         {"Lecture Fichier STP13399 SPECIFIC_ITEM_CLASSIFICATION Inconnue : Tool Item"}},
    };
    for (const Cas& c : cas) {
        Fichier f;
        f.item("Fraise D10", c.classes);
        EXPECT_EQ(Texte(Importer(f)), Texte(c.messages)) << c.nom;
        const ToolListe& lib = Librairie();
        EXPECT_EQ(lib.NB_Assm, c.assemblages) << c.nom;
        EXPECT_EQ(lib.NB_Comp, c.composants) << c.nom;
        EXPECT_EQ(lib.NB_Tool, c.fraises) << c.nom;
        EXPECT_EQ(Liste(lib.Tool_Ind), c.listeFraises) << c.nom;
        EXPECT_EQ(lib.NB_Tool_Ind, c.listeFraises.size()) << c.nom;
        EXPECT_EQ(Liste(lib.Comp_Ind), c.listeComposants) << c.nom;
        EXPECT_EQ(lib.NB_Comp_Ind, c.listeComposants.size()) << c.nom;
        if (c.assemblages > 0) {
            EXPECT_EQ(lib.Tools[1].Ident, "Fraise D10") << c.nom;
            EXPECT_EQ(lib.Tools[1].CutterIndex, c.fraiseDeLAssemblage) << c.nom;
        }
        for (int i = 1; i <= lib.NB_Tool; ++i) {
            EXPECT_EQ(lib.Cutters[i].Ident, "Fraise D10") << c.nom;
            EXPECT_EQ(lib.Cutters[i].NumType, 2) << c.nom;
            EXPECT_EQ(lib.Cutters[i].Type, "ENDCUTTER") << c.nom;
        }
        for (int i = 1; i <= lib.NB_Comp; ++i) {
            EXPECT_EQ(lib.Holders[i].Ident, "Fraise D10") << c.nom;
            EXPECT_EQ(lib.Holders[i].NumTyp, 1) << c.nom;
            EXPECT_EQ(lib.Holders[i].Type, "BASICHOLDER") << c.nom;
        }
        EXPECT_TRUE(lib.Ident.isEmpty());
    }
}

// The values of an assembly's item go through the assembly map only, in
// either order of its classifications; those of a stand-alone cutter through
// the cutter map.
TEST(ImportIso13399, LesValeursVontALElementDeLItem)
{
    for (const auto& ordre : {std::initializer_list<const char*>{"assembly", "tool item"},
                              std::initializer_list<const char*>{"tool item", "assembly"}}) {
        Fichier f;
        const int d = f.item("A1", ordre);
        f.valeur(d, Longueur, Fraise, "protruding Length", "40");
        f.valeur(d, Diametre, Fraise, "cutting diameter", "12");
        f.valeur(d, "71CF29872F0AB", Fraise, "rotation", "S:R");
        EXPECT_EQ(Texte(Importer(f)), Texte(QStringList{}));
        const ToolListe& lib = Librairie();
        EXPECT_EQ(lib.Tools[1].Length, 40.f);
        ASSERT_EQ(lib.Tools[1].CutterIndex, 1);
        EXPECT_EQ(lib.Cutters[1].Length, 0.f);
        EXPECT_EQ(lib.Cutters[1].Diameter, 0.f);
        EXPECT_EQ(lib.Cutters[1].RotDir, "R");
    }
    Fichier f;
    const int d = f.item("T1", {"tool item"});
    f.valeur(d, Longueur, Fraise, "protruding Length", "40");
    f.valeur(d, Diametre, Fraise, "cutting diameter", "12");
    f.valeur(999, Diametre, Fraise, "cutting diameter", "14");
    // The decoder notes the missing definition, the import the value without item.
    EXPECT_EQ(Texte(Importer(f)),
              Texte({"Cas non taité Decode_PROPERTY_VALUE_ASSOCIATION described_element  :",
                     "Lecture_fichier_STP13399 PROPERTY_VALUE_ASSOCIATION non trouvé"}));
    EXPECT_EQ(Librairie().Cutters[1].Length, 40.f);
    EXPECT_EQ(Librairie().Cutters[1].Diameter, 12.f);
    EXPECT_EQ(Librairie().Cutters[1].ShankDiam, 12.f);
}

// v: the number, or the leading number of the text when the number is 0.
TEST(ImportIso13399, ValeurStockee)
{
    struct Cas {
        const char* valeur;
        float attendu;
    } cas[] = {{"12", 12.f},   {"0", 0.f},    {"S:12.5", 12.5f}, {"S:12.5mm", 12.5f}, {"S:abc", 0.f},
               {"S:", 0.f},    {"S:-3", 0.f}, {"0.25", 0.25f},   {"S: 7", 7.f}};
    for (const Cas& c : cas) {
        Fichier f;
        const int d = f.item("T1", {"tool item"});
        f.valeur(d, Diametre, Fraise, "cutting diameter", c.valeur);
        const int a = f.item("A1", {"assembly"});
        f.valeur(a, Longueur, "", "protruding Length", c.valeur);
        const int k = f.item("H1", {"adaptive item"});
        f.valeur(k, "71CED03C97AAB", "", "weight", c.valeur);
        EXPECT_EQ(Texte(Importer(f)), Texte(QStringList{})) << c.valeur;
        EXPECT_EQ(Librairie().Cutters[1].Diameter, c.attendu) << c.valeur;
        EXPECT_EQ(Librairie().Tools[1].Length, c.attendu) << c.valeur;
        EXPECT_EQ(Librairie().Holders[1].Weight, c.attendu) << c.valeur;
    }
}

// Fields of a stand-alone cutter, the order of the two length codes and the
// flute count rounded halves to even, a fraction named with the count taken.
TEST(ImportIso13399, ChampsDUneFraise)
{
    struct Valeur {
        const char* code;
        const char* valeur;
    };
    struct Cas {
        const char* nom;
        std::initializer_list<Valeur> valeurs;
        float longueur;
        int dents;
        const char* nomme; // the end of the one message, or none
    } cas[] = {
        {"length then the other length", {{Longueur, "40"}, {"71EBAF896BE9A", "55"}}, 40.f, 0, nullptr},
        {"the other length alone", {{"71EBAF896BE9A", "55"}}, 55.f, 0, nullptr},
        {"the other length then length", {{"71EBAF896BE9A", "55"}, {Longueur, "40"}}, 40.f, 0, nullptr},
        {"2.5 flutes", {{"71DCCFEBB883E", "2.5"}}, 0.f, 2, ": v = \"2.5\" is not a whole number; rounded to 2."},
        {"3.5 flutes", {{"71DCCFF75E485", "3.5"}}, 0.f, 4, ": v = \"3.5\" is not a whole number; rounded to 4."},
        {"3.0 flutes", {{"71DCCFF75E485", "3.0"}}, 0.f, 3, nullptr},
    };
    for (const Cas& c : cas) {
        Fichier f;
        const int d = f.item("T1", {"tool item"});
        for (const Valeur& v : c.valeurs)
            f.valeur(d, v.code, Fraise, "v", v.valeur);
        const QStringList messages = Importer(f);
        if (c.nomme) {
            ASSERT_EQ(messages.size(), 1) << c.nom << "\n" << Texte(messages);
            EXPECT_TRUE(messages[0].endsWith(QString::fromLatin1(c.nomme))) << c.nom << "\n" << Texte(messages);
        } else {
            EXPECT_EQ(Texte(messages), Texte(QStringList{})) << c.nom;
        }
        EXPECT_EQ(Librairie().Cutters[1].Length, c.longueur) << c.nom;
        EXPECT_EQ(Librairie().Cutters[1].EdgeNr, c.dents) << c.nom;
    }

    Fichier f;
    const int d = f.item("T1", {"tool item"});
    f.valeur(d, "71CF29862B277", Fraise, "shank diameter", "10");
    f.valeur(d, Diametre, Fraise, "cutting diameter", "12");
    f.valeur(d, "71EBDBF5060E6", Fraise, "coupling", "S:16");
    f.valeur(d, "71DCCC27DEF53", Fraise, "lcf", "26");
    f.valeur(d, "71CF2992BDBCC", Fraise, "usable", "30");
    f.valeur(d, "71D078EB7C086", Fraise, "overall length", "75");
    f.valeur(d, "71DD6C8ACA503", Fraise, "corner radius", "0.5");
    f.valeur(d, "71DF1538632D9", Fraise, "ramping", "3");
    f.valeur(d, "71DF153A691F2", Fraise, "speed", "24000");
    f.valeur(d, "71D102AE3B252", Fraise, "connection", "S:HSK63");
    f.valeur(d, "71D1A69F60053", Fraise, "thread", "S:M");
    f.valeur(d, "71CEAEC08D4B0", Fraise, "pitch", "1.5");
    f.valeur(d, "71CED03C97AAB", Fraise, "weight", "0.3");
    EXPECT_EQ(Texte(Importer(f)), Texte(QStringList{}));
    const Cutter& c = Librairie().Cutters[1];
    EXPECT_EQ(c.ShankDiam, 10.f); // a coupling size with no number leaves it
    EXPECT_EQ(c.Diameter, 12.f);
    EXPECT_EQ(c.CutEdgeLen, 26.f);
    EXPECT_EQ(c.UseableLen, 30.f);
    EXPECT_EQ(c.TotalLen, 75.f);
    EXPECT_EQ(c.CornerRad, 0.5f);
    EXPECT_EQ(c.PlungeAng, 3.f);
    EXPECT_EQ(c.MaxSpindleSpeed, 24000.f);
    EXPECT_EQ(c.CpUp.Name, "HSK63");
    EXPECT_EQ(c.ThreadType, "M");
    EXPECT_EQ(c.Pitch, 1.5f);
    EXPECT_EQ(c.Weight, 0.3f);
}

// The class code of each value chooses the coupling its coupling properties
// fill.
TEST(ImportIso13399, CouplageDUnComposant)
{
    struct Attendu {
        const char* type;
        const char* nom;
        float diam, minDiam, maxDiam;
    };
    struct Cas {
        const char* classe;
        Attendu haut, bas;
    } cas[] = {
        // The body diameter (63) is no coupling's: the machine-side
        // connection diameter (20) is the spindle-side coupling's.
        {"71EF224A59B6E", {"FORM", "HSK63", 20, 0, 20}, {"", "", 0, 20, 0}},
        {"71F8F4B5348DB", {"", "", 0, 0, 0}, {"FORM", "HSK63", 0, 20, 20}},
        {"71F8F4ADDFD29", {"", "", 0, 0, 0}, {"CLAMP", "HSK63", 0, 20, 20}},
        {"", {"", "HSK63", 20, 0, 20}, {"", "", 0, 20, 0}},
    };
    for (const Cas& c : cas) {
        Fichier f;
        const int d = f.item("H1", {"adaptive item"});
        f.valeur(d, "71ED6A9AF7D1D", c.classe, "diam", "63");
        f.valeur(d, "71EBDBF5060E6", c.classe, "coupling size", "20");
        f.valeur(d, "71FC193318002", c.classe, "connection", "S:HSK63");
        EXPECT_EQ(Texte(Importer(f)), Texte(QStringList{})) << c.classe;
        const Holder& h = Librairie().Holders[1];
        const Coupling* obtenus[] = {&h.CpUp, &h.CpDn};
        const Attendu* attendus[] = {&c.haut, &c.bas};
        for (int i = 0; i < 2; ++i) {
            SCOPED_TRACE(std::string(c.classe) + (i == 0 ? " CpUp" : " CpDn"));
            EXPECT_EQ(obtenus[i]->Type, attendus[i]->type);
            EXPECT_EQ(obtenus[i]->Name, attendus[i]->nom);
            EXPECT_EQ(obtenus[i]->Diam, attendus[i]->diam);
            EXPECT_EQ(obtenus[i]->MinDiam, attendus[i]->minDiam);
            EXPECT_EQ(obtenus[i]->MaxDiam, attendus[i]->maxDiam);
        }
    }
}

// Unknown codes on each map: the class code, then the property code with its
// value name; the InfoDebug line comes first.
TEST(ImportIso13399, CodesInconnus)
{
    struct Cas {
        const char* classification;
        const char* tete;        // of the InfoDebug line
        const char* classe;      // lead text of the unknown class
        const char* propriete;   // lead text of the unknown property
    } cas[] = {
        {"assembly", "Traitement Property_Value_Assembly ", "Assembly Class de reference CASE ", "ASSEMBLY CASE "},
        {"adaptive item", "Traitement Property_Value_Component ", "Component Class de reference CASE ", "COMP CASE "},
        {"tool item", "Traitement Property_Value_Tool ", "OUTIL Class de reference CASE ", "OUTIL CASE "},
    };
    for (const Cas& c : cas) {
        for (const bool debug : {false, true}) {
            Fichier f;
            const int d = f.item("X", {c.classification});
            f.valeur(d, "71AAAAAAAAAAA", "71BBBBBBBBBBB", "mystery", "1");
            QStringList attendu;
            if (debug)
                attendu << QString::fromLatin1(c.tete) + "\"71AAAAAAAAAAA\"' -> mystery";
            attendu << QString::fromLatin1(c.classe) + "\"71BBBBBBBBBBB\"'"
                    << QString::fromLatin1(c.propriete) + "\"71AAAAAAAAAAA\"' -> mystery";
            EXPECT_EQ(Texte(Importer(f, debug)), Texte(attendu)) << c.classification;
        }
    }
    // Values of another library on an assembly: known value names only.
    Fichier f;
    const int d = f.item("A", {"assembly"});
    f.valeur(d, "", "", "LTA", "1");
    f.valeur(d, "", "", "TPRIGP", "1");
    f.valeur(d, "", "", "lta", "1");
    EXPECT_EQ(Texte(Importer(f)), Texte(QStringList{"ASSEMBLY EXTERNAL_LIBRARY_REFERENCE CASE \"\"' -> lta"}));
}

// "ENDSEC;" and "END-ISO-10303-21;" close an exchange file: one that stops
// before them, after any of its lines, is told cut at its last line (or,
// inside a record, as a record left open) and enters nothing, as an item's
// values may come after every item.
TEST(ImportIso13399, AFileThatStopsBeforeItsEndIsToldCutAndEntersNothing)
{
    Installer_Import();
    const QByteArray entier = testenv::readAll(testenv::fixture("iso13399/fraise_2t.p21"));
    const QList<QByteArray> lignes = entier.split('\n');
    ASSERT_GT(lignes.size(), 100);
    const QString chemin = testenv::freshDir("iso13399_coupe") + "/fraise.p21";
    int dits = 0;
    QByteArray debut;
    for (qsizetype n = 0; n + 1 < lignes.size(); ++n) {
        debut += lignes[n] + '\n';
        if (lignes[n].startsWith("END-ISO-10303-21;"))
            break;
        SCOPED_TRACE(n + 1);
        ASSERT_TRUE(testenv::writeAll(chemin, debut));
        model::reset();
        CompteRendu::Effacer();
        ScriptedUi ui;
        Lecture_ISO13399(chemin);
        const ToolListe& lib = Librairie();
        EXPECT_EQ(lib.Cutters.count() + lib.Holders.count() + lib.Tools.count(), 0);
        if (n == 0)
            continue;
        EXPECT_TRUE(CompteRendu::Coupe() || CompteRendu::Signale());
        if (CompteRendu::Coupe()) {
            EXPECT_EQ(CompteRendu::LigneCoupe(), n + 1);
            ++dits;
        }
        if (HasFailure())
            break;
    }
    EXPECT_GT(dits, 50);
    // Whole, it enters its cutter.
    ASSERT_TRUE(testenv::writeAll(chemin, entier));
    model::reset();
    CompteRendu::Effacer();
    ScriptedUi ui;
    EXPECT_EQ(Lecture_ISO13399(chemin), Lu);
    EXPECT_FALSE(CompteRendu::Coupe());
    EXPECT_EQ(Librairie().NB_Tool, 1);
    model::reset();
}

// The end cutter file the writer makes reads back as a stand-alone end
// cutter; the same file with a twist-drill class logs that class for every
// value and leaves the point angle. Reading changes neither file.
TEST(ImportIso13399, FichiersDUneFraiseEtDUnForet)
{
    model::reset();
    Installer_Import();
    const QString fraise = testenv::fixture("iso13399/fraise_2t.p21");
    QFile fichier(fraise);
    ASSERT_TRUE(fichier.open(QIODevice::ReadOnly));
    const QByteArray avant = fichier.readAll();
    fichier.close();
    {
        ScriptedUi ui;
        EXPECT_EQ(Lecture_ISO13399(fraise), Lu);
        EXPECT_TRUE(ui.status2.isEmpty()) << ui.status2.join('\n').toStdString();
    }
    const ToolListe& lib = Librairie();
    ASSERT_EQ(lib.NB_Tool, 1);
    EXPECT_EQ(Liste(lib.Tool_Ind), QList<int>{1});
    const Cutter& c = lib.Cutters[1];
    EXPECT_EQ(c.Ident, "Fraise 2T D12");
    EXPECT_EQ(c.Type, "ENDCUTTER");
    EXPECT_EQ(c.NumType, 2);
    EXPECT_EQ(c.Diameter, 12.f);
    EXPECT_EQ(c.UseableLen, 30.f);
    EXPECT_EQ(c.ShankDiam, 12.f);
    EXPECT_EQ(c.CutEdgeLen, 26.f);
    EXPECT_EQ(c.EdgeNr, 2);
    EXPECT_EQ(c.TotalLen, 75.f);
    EXPECT_EQ(c.Length, 40.f);
    EXPECT_EQ(c.CornerRad, 0.5f);
    EXPECT_EQ(c.PlungeAng, 3.f);
    ASSERT_TRUE(fichier.open(QIODevice::ReadOnly));
    EXPECT_EQ(fichier.readAll(), avant);
    fichier.close();

    model::reset();
    ScriptedUi ui;
    EXPECT_EQ(Lecture_ISO13399(testenv::fixture("iso13399/foret_d8.p21")), Lu);
    import() = Import{};
    // The drill's class and point angle are this program's own writing: it
    // comes back a drill with its point, and nothing is left unknown.
    EXPECT_TRUE(ui.status2.isEmpty()) << Texte(ui.status2);
    ASSERT_EQ(Librairie().NB_Tool, 1);
    EXPECT_EQ(Librairie().Cutters[1].Type, "TWISTCUTTER");
    EXPECT_EQ(Librairie().Cutters[1].NumType, 7);
    EXPECT_EQ(Librairie().Cutters[1].TypeTool, 1);
    EXPECT_EQ(Librairie().Cutters[1].PointAng, 140.f);
    EXPECT_EQ(Librairie().Cutters[1].Diameter, 8.f);
    EXPECT_EQ(Librairie().Cutters[1].TotalLen, 79.f);
}

// Real files read in place. ISCAR's collet chucks stand at their protruding
// length (their body length is the body's alone), their overall length kept
// and their couplings those of their connections, not of their body.
// MachiningCloud's stacks are assemblies at their protruding (functional)
// length whatever order their classifications come in, also a "design
// assembly" that none classifies so; a turning tool and a file holding only
// an insert are named, not read as end mills of Ø0 nor as nothing.
TEST(ImportIso13399, FichiersReelsIscarEtMachiningCloud)
{
    const QString dossier = testenv::sourcePath("../shared/corpus/iso13399/");
    if (!QFileInfo::exists(dossier + "iscar_4561007-HSK A63 ER32X100.p21"))
        GTEST_SKIP() << "the corpus of real files is not beside this checkout";
    model::reset();
    Installer_Import();
    ScriptedUi ui;
    const auto lire = [&dossier](const char* nom) {
        model::reset();
        CompteRendu::Effacer();
        return Lecture_ISO13399(dossier + QString::fromUtf8(nom));
    };
    const ToolListe& lib = Librairie();
    const struct {
        const char* fichier;
        float longueur, totale, serrageMin, serrageMax;
    } mandrins[] = {
        {"iscar_4561007-HSK A63 ER32X100.p21", 100, 132, 2, 20},
        {"iscar_4502198-HSK A63 ER16X180.p21", 180, 0, 0.5f, 10},
        {"iscar_4590037-HSK A63 ER16X80.p21", 80, 132, 0.5f, 10},
    };
    for (const auto& m : mandrins) {
        SCOPED_TRACE(m.fichier);
        ASSERT_EQ(lire(m.fichier), Lu);
        ASSERT_EQ(lib.NB_Comp, 1);
        const Holder& h = lib.Holders[1];
        EXPECT_EQ(h.Length, m.longueur);
        EXPECT_EQ(h.TotalLen, m.totale);
        EXPECT_EQ(h.CpUp.Diam, 63.f);
        EXPECT_EQ(h.CpDn.Diam, 0.f);
        EXPECT_EQ(h.CpDn.MinDiam, m.serrageMin);
        EXPECT_EQ(h.CpDn.MaxDiam, m.serrageMax);
    }

    // A Capto adaptor, a Capto turning holder and its insert, classified
    // 'assembly' after its items: one assembly at 165 (not its overall
    // 203.09), the adaptor its holder; the turning holder and the insert named.
    ASSERT_EQ(lire("mc_tool3elem_Ferramentas 1_39269757.p21"), Lu);
    ASSERT_EQ(lib.NB_Assm, 1);
    EXPECT_EQ(lib.Tools[1].Ident, "Ferramentas 1_39269757");
    EXPECT_EQ(lib.Tools[1].Length, 165.f);
    ASSERT_EQ(lib.Tools[1].NbHolder, 1);
    EXPECT_EQ(lib.Holders[lib.Tools[1].HolderList[1]].Ident, "C6-391.01-63 100A");
    EXPECT_EQ(lib.NB_Tool, 0);
    EXPECT_EQ(lib.NB_Comp_Ind, 0);
    EXPECT_EQ(CompteRendu::Laisses(), (QStringList{Ressource::MyLoadResString(22615) + " (1)",
                                                   Ressource::MyLoadResString(22616) + " (1)"}));

    // A shrink extension and its Ø6 end mill, a design assembly without an
    // 'assembly' classification: one assembly of gauge 82.5, nothing listed.
    ASSERT_EQ(lire("mc_tool2elem2_Ferramentas 1_39266150.p21"), Lu);
    ASSERT_EQ(lib.NB_Assm, 1);
    const Tool& t = lib.Tools[1];
    EXPECT_EQ(t.Ident, "Ferramentas 1_39266150");
    EXPECT_EQ(t.Length, 82.5f);
    ASSERT_GT(t.CutterIndex, 0);
    EXPECT_EQ(lib.Cutters[t.CutterIndex].Ident, "JS412060D2SZ2.0");
    EXPECT_EQ(lib.Cutters[t.CutterIndex].Diameter, 6.f);
    ASSERT_EQ(t.NbHolder, 1);
    EXPECT_EQ(lib.Holders[t.HolderList[1]].Ident, "E934356030655");
    EXPECT_EQ(t.LengthOutPut + t.LengthToolHolder, t.Length);
    EXPECT_EQ(lib.NB_Tool_Ind, 0);
    EXPECT_EQ(lib.NB_Comp_Ind, 0);

    // Alone, the turning holder and the insert give nothing, and say why.
    for (const auto& [fichier, texte] : {std::pair{"mc_tool3elem_Iscar_3603118.p21", 22615},
                                         std::pair{"mc_tool3elem_Iscar_5569183.p21", 22616}}) {
        SCOPED_TRACE(fichier);
        lire(fichier);
        EXPECT_EQ(lib.NB_Tool + lib.NB_Comp + lib.NB_Assm, 0);
        EXPECT_TRUE(CompteRendu::Signale());
        EXPECT_TRUE(CompteRendu::Cause().contains(Ressource::MyLoadResString(texte)))
            << CompteRendu::Cause().toStdString();
    }
    import() = Import{};
    model::reset();
}
