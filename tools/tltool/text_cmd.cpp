// tltool text NUMBER [--lang LANGUAGE]: prints the interface text of a number
// (UTF-8), as the program shows it with that language's table loaded.

#include "tltool.h"

#include "core/ressource.h"
#include "core/settings.h"

namespace {

int textCommand(const QStringList& args)
{
    int number = -1;
    qint32 langue = 1036;
    for (int i = 0; i < args.size(); ++i) {
        bool ok = false;
        if (args[i] == QLatin1String("--lang") && i + 1 < args.size()) {
            langue = args[++i].toInt(&ok);
            if (!ok)
                return 2;
        } else {
            number = args[i].toInt(&ok);
            if (!ok)
                return 2;
        }
    }
    if (number < 0)
        return 2;
    settings().MYLangId = langue;
    Ressource::TableTextes() = Ressource::Charger_Table_Textes(langue);
    tltool::out() << Ressource::MyLoadResString(number) << '\n';
    tltool::out().flush();
    return 0;
}

const tltool::Command reg("text", "text NUMBER [--lang 1036|1033|1096]  print an interface text", textCommand);

} // namespace
