// tltool settings: loads the settings from the registry store
// (TALLEMO_REGISTRY) as the program does at start-up, without the texts and
// the material dictionary, and prints each one as "name<TAB>stored form", in
// the catalogue's order.

#include "tltool.h"

#include "core/commun.h"
#include "core/settings.h"

namespace {

int cmdSettings(const QStringList& args)
{
    if (!args.isEmpty()) {
        tltool::err() << "usage: tltool settings\n";
        return 2;
    }
    Commun::hooks() = Commun::Hooks();
    resetSettings();
    Commun::Lecture_Config_Registre();
    for (const SettingInfo& info : settingsCatalogue())
        tltool::out() << info.name << '\t' << settingStoredText(settings(), info) << '\n';
    return 0;
}

tltool::Command settingsCmd("settings", "settings              print every setting as loaded from the registry store",
                            cmdSettings);

} // namespace
