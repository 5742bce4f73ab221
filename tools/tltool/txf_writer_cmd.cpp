// tltool write txf IN.xml OUT: the TXF writer (whole library, flat) in the
// dialect of the setting Version_Tebis; txf-1.1, txf-1.2, txf-2.0, txf-2.1,
// txf-2.2, txf-2.3 and txf-4.1 force that dialect.

#include "tltool.h"

#include "libfiles/ecriture_tebis_txf.h"

namespace {

tltool::WriterFn dialecte(float version)
{
    return [version](const QString& out) {
        ECRITURE_TEBIS_TXF::VersionForcee v(version);
        return ECRITURE_TEBIS_TXF::Ecriture_Librairie_TXF(out);
    };
}

const tltool::Writer txf("txf", [](const QString& out) { return ECRITURE_TEBIS_TXF::Ecriture_Librairie_TXF(out); });
const tltool::Writer txf11("txf-1.1", dialecte(1.1f));
const tltool::Writer txf12("txf-1.2", dialecte(1.2f));
const tltool::Writer txf20("txf-2.0", dialecte(2.0f));
const tltool::Writer txf21("txf-2.1", dialecte(2.1f));
const tltool::Writer txf22("txf-2.2", dialecte(2.2f));
const tltool::Writer txf23("txf-2.3", dialecte(2.3f));
const tltool::Writer txf41("txf-4.1", dialecte(4.1f));

} // namespace

// tltool write-sample-txf DIALECT OUT: writes the TXF writer's sample library
// (the one its golden files describe) in the dialect (1.1 .. 4.1), French
// texts, with MergeCuttingCondition, ForceAppairageTebis and
// TebisExportFileName off.
#include "core/ressource.h"
#include "core/settings.h"
#include "core/vb.h"
#include "txf_writer_sample.h"

namespace {

int writeSampleTxf(const QStringList& args)
{
    if (args.size() != 2)
        return 2;
    txfsample::build();
    settings().MYLangId = 1036;
    Ressource::TableTextes() = Ressource::Charger_Table_Textes(1036);
    settings().MergeCuttingCondition = false;
    settings().ForceAppairageTebis = false;
    settings().TebisExportFileName = false;
    ECRITURE_TEBIS_TXF::VersionForcee v(float(vb::Val(args[0])));
    const int code = ECRITURE_TEBIS_TXF::Ecriture_Librairie_TXF(args[1]);
    tltool::out() << "result " << code << "\n";
    tltool::out().flush();
    return code == 0 ? 0 : 1;
}

const tltool::Command sampleTxf("write-sample-txf",
                                "write-sample-txf DIALECT OUT  write the TXF writer's sample library", writeSampleTxf);

} // namespace
