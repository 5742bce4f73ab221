// tltool write step3d IN.xml OUT: the STEP AP214 model of the first
//   stand-alone cutter of a native library, written to OUT (FILE_NAME names
//   OUT itself; the exchange-file export writes it beside its exchange file
//   as "<Ident>_3D.stp" instead).
// tltool write step3d-comp IN.xml OUT: the same for the first stand-alone
//   component.
// Both print the status lines of the writing ("log: ...").

#include "tltool.h"

#include <QFileInfo>

#include "core/userinterface.h"
#include "formats/iso13399/ecriture_step_ap214.h"
#include "model/library.h"

namespace {

class Journal : public ui::HeadlessUserInterface {
public:
    QStringList lignes;
    void setStatus(int panel, const QString& text) override
    {
        if (panel == 2)
            lignes.append(text);
    }
};

int ecrire(const std::function<bool()>& corps)
{
    Journal journal;
    ui::install(&journal);
    const bool ok = corps();
    ui::install(nullptr);
    for (const QString& l : journal.lignes)
        tltool::out() << "log: " << l << "\n";
    return ok ? 0 : 1;
}

int outil(const QString& out)
{
    const ToolListe& lib = model::library();
    if (lib.NB_Tool_Ind < 1 || !lib.Cutters.valid(lib.Tool_Ind.get(1))) {
        tltool::err() << "tltool: the library has no stand-alone cutter\n";
        return 1;
    }
    const Cutter& c = lib.Cutters[lib.Tool_Ind[1]];
    return ecrire([&] { return ECRITURE_STEP_AP214::Ecrire_Fichier_3D_Outil(c, out, QFileInfo(out).fileName()); });
}

int composant(const QString& out)
{
    const ToolListe& lib = model::library();
    if (lib.NB_Comp_Ind < 1 || !lib.Holders.valid(lib.Comp_Ind.get(1))) {
        tltool::err() << "tltool: the library has no stand-alone component\n";
        return 1;
    }
    const Holder& h = lib.Holders[lib.Comp_Ind[1]];
    return ecrire([&] { return ECRITURE_STEP_AP214::Ecrire_Fichier_3D_Composant(h, out, QFileInfo(out).fileName()); });
}

const tltool::Writer step3d("step3d", outil);
const tltool::Writer step3dComp("step3d-comp", composant);

} // namespace
