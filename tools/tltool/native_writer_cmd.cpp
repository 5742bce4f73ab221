// tltool write native IN.xml OUT.xml: the native library writer (whole library).
// tltool write-sample native OUT.xml: writes the writer's sample library (the
// one its golden file describes), with the stamp and stylesheet of that file,
// so that the output can be compared with tests/fixtures/native/crafted.xml.

#include "tltool.h"

#include "core/ressource.h"
#include "core/settings.h"
#include "libfiles/ecriture_xml_librairie.h"
#include "native_writer_sample.h"

namespace {

int writeNative(const QString& out) { return ECRITURE_XML::Ecriture_Librairie_XML(out, 1); }

int writeSample(const QStringList& args)
{
    if (args.size() != 2 || args[0] != QLatin1String("native"))
        return 2;
    nativesample::build();
    settings().MYLangId = 1096;
    Ressource::TableTextes() = Ressource::Charger_Table_Textes(1096);
    settings().Fichier_XSL = QStringLiteral("/opt/tallemo/cnf/fiche_ref.xsl");
    ECRITURE_XML::HorodatageFixe stamp({2.18f, QStringLiteral("13/12/2026"), QStringLiteral("09:30:00")});
    const int code = ECRITURE_XML::Ecriture_Librairie_XML(args[1], 1);
    tltool::out() << "result " << code << "\n";
    tltool::out().flush();
    return code == 0 ? 0 : 1;
}

const tltool::Writer writer("native", writeNative);
const tltool::Command sample("write-sample", "write-sample native OUT.xml  write the native writer's sample library",
                             writeSample);

} // namespace
