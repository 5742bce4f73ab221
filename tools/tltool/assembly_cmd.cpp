// Library checks and assembly commands on a native library:
// tltool check LIB.xml invalid|connections|duplicates|errors|own-parts
//   prints each element the check shows, with its diagnostic, then the count line;
// tltool assembly LIB.xml COMMAND [INDEX]
//   runs remark, refmode, release, merge, split, report, sort or migrate
//   (INDEX: the assembly, component or cutter the command works on) and dumps.

#include "tltool.h"

#include "core/settings.h"
#include "core/userinterface.h"
#include "model/assemblage.h"
#include "model/assemblage_commandes.h"
#include "model/assemblage_controles.h"
#include "model/lecture_pluglist_v33.h"
#include "model/library.h"

namespace {

// Message boxes printed after the command; questions answered Yes.
class Boites : public ui::HeadlessUserInterface {
public:
    Boites() { ui::install(this); }
    ~Boites() override { ui::install(nullptr); }
    ui::Answer messageBox(const QString& text, ui::Buttons b, ui::Icon, const QString&) override
    {
        textes.append(text);
        return b == ui::Buttons::YesNo || b == ui::Buttons::YesNoCancel ? ui::Answer::Yes : ui::Answer::Ok;
    }
    QStringList textes;
};

bool charger(const QString& file)
{
    // The checks need the connection tables the program loads at start-up.
    const Settings& s = settings();
    LECTURE_PLUGLIST_V33::Lecture_PlugList(s.Fichier_PlugList);
    LECTURE_PLUGLIST_V33::Lecture_ValidPlug(s.Fichier_Valid_Plug);
    const tltool::ReaderFn* native = tltool::reader("native");
    if (!native || (*native)(file) < 0) {
        tltool::err() << "tltool: " << file << " was not read\n";
        return false;
    }
    return true;
}

void imprimerMontres()
{
    const ToolListe& l = model::library();
    auto ligne = [](const char* genre, int i, const QString& ident, const QString& diag) {
        tltool::out() << genre << ' ' << i << ' ' << ident;
        if (!diag.isEmpty())
            tltool::out() << " : " << QString(diag).replace(QLatin1String("\r\n"), QLatin1String(" | "));
        tltool::out() << '\n';
    };
    for (int i = 1; i <= l.Cutters.count(); ++i)
        if (l.Cutters[i].Hidden == 0)
            ligne("cutter", i, l.Cutters[i].Ident, l.Cutters[i].Error_Msg);
    for (int i = 1; i <= l.Holders.count(); ++i)
        if (l.Holders[i].Hidden == 0)
            ligne("component", i, l.Holders[i].Ident, l.Holders[i].Error_Msg);
    for (int i = 1; i <= l.Tools.count(); ++i)
        if (l.Tools[i].Hidden == 0)
            ligne("assembly", i, l.Tools[i].Ident, l.Tools[i].Error_Msg);
}

int check(const QStringList& a)
{
    if (a.size() != 2)
        return 2;
    if (!charger(a[0]))
        return 1;
    Boites boites;
    const QString quoi = a[1];
    if (quoi == QLatin1String("invalid"))
        Assemblage::ListerElementInvalide();
    else if (quoi == QLatin1String("connections"))
        Assemblage::ListerConnexionInvalide();
    else if (quoi == QLatin1String("duplicates"))
        Assemblage::ListerElementDouble();
    else if (quoi == QLatin1String("errors"))
        Assemblage::ListerElementMessageErreur();
    else if (quoi == QLatin1String("own-parts"))
        Assemblage::ListerAseemblageAvecComposantSpecific();
    else
        return 2;
    imprimerMontres();
    for (const QString& t : boites.textes)
        tltool::out() << t << '\n';
    tltool::out().flush();
    return 0;
}

int assembly(const QStringList& a)
{
    if (a.size() < 2 || a.size() > 3)
        return 2;
    if (!charger(a[0]))
        return 1;
    Boites boites;
    const int index = a.size() == 3 ? a[2].toInt() : 0;
    ToolListe& l = model::library();
    const QString cmd = a[1];
    if (cmd == QLatin1String("remark")) {
        Assemblage::Remarque_Automatique();
    } else if (cmd == QLatin1String("refmode")) {
        Assemblage::ModeREf_Assemblage();
    } else if (cmd == QLatin1String("release")) {
        if (index > 0) {
            l.Sel_Assm = index;
            Assemblage::Liberer_Un_Assemblage();
        } else {
            Assemblage::Liberer_Assemblage();
        }
    } else if (cmd == QLatin1String("merge")) {
        l.Sel_Assm = index;
        Assemblage::Grouper_Holder_Assemblage();
    } else if (cmd == QLatin1String("split")) {
        l.Sel_Comp = index;
        Assemblage::Decomposer_Spindle();
    } else if (cmd == QLatin1String("report")) {
        tltool::out() << "changed " << Assemblage::ReportModification(index, 1) << '\n';
    } else if (cmd == QLatin1String("sort")) {
        Assemblage::TrierElements();
    } else if (cmd == QLatin1String("migrate")) {
        l.Sel_Assm = index;
        Assemblage::Migre_Cut_Param(1);
    } else {
        return 2;
    }
    tltool::out() << tltool::dumpLibrary();
    for (const QString& t : boites.textes)
        tltool::out() << t << '\n';
    tltool::out().flush();
    return 0;
}

const tltool::Command reg1("check", "check LIB.xml invalid|connections|duplicates|errors|own-parts  list what a check shows",
                           check);
const tltool::Command reg2("assembly",
                           "assembly LIB.xml remark|refmode|release|merge|split|report|sort|migrate [INDEX]  run and dump",
                           assembly);

} // namespace
