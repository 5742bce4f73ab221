// Library operations run on a native library, each followed by the library dump:
// tltool tset-validate LIB.xml        validate the magazine's pockets
// tltool translate LIB.xml TABLE.txt  apply a translation table to the names

#include "tltool.h"

#include "model/assemblage_magasin.h"
#include "model/traduction.h"

namespace {

bool charger(const QString& file)
{
    const tltool::ReaderFn* native = tltool::reader("native");
    if (!native) {
        tltool::err() << "tltool: no native reader\n";
        return false;
    }
    const int code = (*native)(file);
    if (code < 0) {
        tltool::err() << "tltool: " << file << " was not read (result " << code << ")\n";
        return false;
    }
    return true;
}

int tsetValidate(const QStringList& a)
{
    if (a.size() != 1)
        return 2;
    if (!charger(a[0]))
        return 1;
    const int n = Assemblage::ValideTset();
    tltool::out() << tltool::dumpLibrary() << "invalid " << n << "\n";
    tltool::out().flush();
    return 0;
}

int translate(const QStringList& a)
{
    if (a.size() != 2)
        return 2;
    if (!charger(a[0]))
        return 1;
    const int lu = Traduction::Lecture_Traduction(a[1]);
    const int fait = Traduction::Traduire_Element();
    tltool::out() << tltool::dumpLibrary() << "read " << lu << "\nresult " << fait << "\n";
    tltool::out().flush();
    return fait == 1 ? 0 : 1;
}

const tltool::Command reg1("tset-validate", "tset-validate LIB.xml  validate the magazine's pockets and dump",
                           tsetValidate);
const tltool::Command reg2("translate", "translate LIB.xml TABLE.txt  apply a name translation table and dump",
                           translate);

} // namespace
