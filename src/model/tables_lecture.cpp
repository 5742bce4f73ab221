#include "model/tables_lecture.h"

#include "core/settings.h"
#include "model/lecture_pluglist_v33.h"
#include "model/traduction.h"

namespace Tables_Lecture {

void Charger(const std::function<void()>& traduction)
{
    const Settings& s = settings();
    LECTURE_PLUGLIST_V33::Lecture_Connexion(s.Fichier_Connexion);
    LECTURE_PLUGLIST_V33::Lecture_PlugList(s.Fichier_PlugList);
    LECTURE_PLUGLIST_V33::Lecture_ValidPlug(s.Fichier_Valid_Plug);
    if (traduction)
        traduction();
    else
        Traduction::Lecture_Traduction(s.Fichier_Traduction);
}

} // namespace Tables_Lecture
