// tltool thread D P: the designation, tap drill and taper angle of a thread.
// tltool thread-std CODE D: the designation, core diameter and pitch of a
// standard at a nominal diameter. Outputs start at 0, as the readers set them.

#include "tltool.h"

#include "core/vb.h"
#include "model/aa_module_conversion.h"

namespace {

int threadCommand(const QStringList& a)
{
    if (a.size() != 2)
        return 2;
    float tap = 0, angle = 0;
    const QString des = AA_Module_Conversion::Designation_Filetage(float(vb::Val(a[0])), float(vb::Val(a[1])), tap, angle);
    tltool::out() << "designation " << des << "\ntap_drill " << vb::CStr(tap) << "\nangle " << vb::CStr(angle) << "\n";
    tltool::out().flush();
    return 0;
}

int threadStdCommand(const QStringList& a)
{
    if (a.size() != 2)
        return 2;
    QString des;
    float core = 0, pitch = 0;
    AA_Module_Conversion::Caracteristiques_Filetage(float(vb::Val(a[1])), a[0], des, core, pitch);
    tltool::out() << "designation " << des << "\ncore " << vb::CStr(core) << "\npitch " << vb::CStr(pitch) << "\n";
    tltool::out().flush();
    return 0;
}

const tltool::Command reg1("thread", "thread D P            designation, tap drill and angle of a thread", threadCommand);
const tltool::Command reg2("thread-std", "thread-std CODE D     designation, core and pitch of a standard's size",
                           threadStdCommand);

} // namespace
