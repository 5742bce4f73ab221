#include "ui/main/fichier_destination.h"

#include "core/question_non.h"
#include "core/ressource.h"

#include <QFileInfo>

namespace FichierDestination {

QString Choisir(const ui::FileRequest& demande, const QuestionEcrasement& question)
{
    for (;;) {
        const QString chemin = ui::current().saveFileName(demande);
        if (chemin.isEmpty())
            return {};
        if (!QFileInfo::exists(chemin))
            return chemin;
        const ui::Answer r = ui::questionNonParDefaut(Ressource::MyLoadResString(question.texte), ui::Buttons::YesNoCancel,
                                        ui::Icon::Exclamation, Ressource::MyLoadResString(question.titre));
        if (r == ui::Answer::Yes)
            return chemin;
        if (r != question.redemande)
            return {};
    }
}

} // namespace FichierDestination
