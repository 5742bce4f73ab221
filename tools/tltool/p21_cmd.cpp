// tltool write p21 IN.xml OUT: the ISO 13399 exchange file of the first
//   stand-alone cutter of a native library (its item number: its index in
//   the library's cutters), with its 3D model and 2D profile beside OUT
//   ("<Ident>_3D.stp", "<Ident>_2D.stp").
// tltool write p21-comp IN.xml OUT: the same for the first stand-alone
//   component (models only when it has a contour).
// tltool write p21-assm IN.xml OUT: the file of the first assembly.
// Each prints the status lines of the writing ("log: ...") and fails when
// the export returned 0 (nothing is then written).

#include "tltool.h"

#include "core/userinterface.h"
#include "formats/iso13399/ecriture_iso13399.h"
#include "model/library.h"

namespace {

class Journal : public ui::HeadlessUserInterface {
public:
    Journal() { ui::install(this); }
    ~Journal() override { ui::install(nullptr); }
    void setStatus(int panel, const QString& text) override
    {
        if (panel == 2)
            tltool::out() << "log: " << text << "\n";
    }
};

int resultat(int ecrit) { return ecrit == ECRITURE_ISO13399::Ecrit ? 0 : 1; }

int outil(const QString& out)
{
    const ToolListe& lib = model::library();
    const int index = lib.NB_Tool_Ind >= 1 ? lib.Tool_Ind.get(1) : 0;
    if (!lib.Cutters.valid(index)) {
        tltool::err() << "tltool: the library has no stand-alone cutter\n";
        return 1;
    }
    Journal journal;
    return resultat(ECRITURE_ISO13399::Export_STP_Tool(out, lib.Cutters[index], index));
}

int composant(const QString& out)
{
    const ToolListe& lib = model::library();
    const int index = lib.NB_Comp_Ind >= 1 ? lib.Comp_Ind.get(1) : 0;
    if (!lib.Holders.valid(index)) {
        tltool::err() << "tltool: the library has no stand-alone component\n";
        return 1;
    }
    Journal journal;
    return resultat(ECRITURE_ISO13399::Export_STP_Comp(out, lib.Holders[index]));
}

int assemblage(const QString& out)
{
    const ToolListe& lib = model::library();
    if (!lib.Tools.valid(1)) {
        tltool::err() << "tltool: the library has no assembly\n";
        return 1;
    }
    Journal journal;
    return resultat(ECRITURE_ISO13399::Export_STP_Assm(out, lib.Tools[1]));
}

const tltool::Writer p21("p21", outil);
const tltool::Writer p21Comp("p21-comp", composant);
const tltool::Writer p21Assm("p21-assm", assemblage);

} // namespace
