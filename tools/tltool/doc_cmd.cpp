// tltool write doc|doc-assemblies|doc-magazine|doc-param|doc-info IN.xml OUT.xml:
// the documentation outputs of a native library, without pictures (there is
// no view headless; the documents still name them). doc-param writes every
// cutter and every assembly, as when the tree's roots are selected.

#include "tltool.h"

#include "libfiles/ecriture_xml_tallemo.h"
#include "model/library.h"

namespace {

int docParam(const QString& out)
{
    Librairie().Sel_Comp = 0;
    Librairie().Sel_Tool = -1;
    Librairie().Sel_Assm = -1;
    return ECRITURE_XML_TALLEMO::Sortie_Param_XML(out);
}

const tltool::Writer doc("doc", [](const QString& out) { return ECRITURE_XML_TALLEMO::Sortie_XML_Librairie(out); });
const tltool::Writer docAssemblies("doc-assemblies", [](const QString& out) {
    return ECRITURE_XML_TALLEMO::Documentation_XML_Assemblage(out, 0);
});
const tltool::Writer docMagazine("doc-magazine",
                                 [](const QString& out) { return ECRITURE_XML_TALLEMO::Sortie_XML_Liste_Tset(out); });
const tltool::Writer docParamWriter("doc-param", docParam);
const tltool::Writer docInfo("doc-info", [](const QString& out) { return ECRITURE_XML_TALLEMO::Info_Librairie_XML(out); });

} // namespace
