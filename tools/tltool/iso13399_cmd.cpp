// tltool iso-decode FILE ID: reads the instances of an ISO 13399 exchange
// file (no pass run, nothing added to the library) and prints the record tree
// of instance #ID decoded by the decoder of its type, then each message the
// decoding logged ("log: ...") and each message box of the read ("box: ...").

#include "tltool.h"

#include "core/nombres_lecture.h"
#include "core/userinterface.h"
#include "formats/iso13399/lecture_iso13399.h"
#include "formats/iso13399/lecture_isostep_decodeur.h"
#include "formats/iso13399/lecture_isostep_decodeurs.h"

#include <QStringList>

namespace {

class Messages : public ui::HeadlessUserInterface {
public:
    QStringList lignes;
    void setStatus(int panel, const QString& text) override
    {
        if (panel == 2)
            lignes.append(QStringLiteral("log: ") + text);
    }
    ui::Answer messageBox(const QString& text, ui::Buttons, ui::Icon, const QString&) override
    {
        lignes.append(QStringLiteral("box: ") + text);
        return ui::Answer::Ok;
    }
};

int cmdIsoDecode(const QStringList& a)
{
    bool nombre = false;
    const qint64 id = a.size() == 2 ? QString(a[1]).remove(QLatin1Char('#')).toLongLong(&nombre) : 0;
    if (a.size() != 2 || !nombre) {
        tltool::err() << "usage: tltool iso-decode FILE ID\n";
        return 2;
    }
    if (!tltool::inputReadable(a[0]))
        return 1;
    Messages messages;
    ui::install(&messages);
    LECTURE_ISO13399::Lecture lecture;
    const int r = LECTURE_ISO13399::Lire_Instances(a[0], LECTURE_ISO13399::Variante_ISO13399(), lecture);
    const QString texte = lecture.instances.Recherche_Id(id);
    // The values are read as a read of the file reads them: each one left
    // out is logged with the file and its line.
    ModuleGeneral::NombresLecture nombres(a[0]);
    LECTURE_ISOSTEP::Nombres_Lecture() = &nombres;
    const QString arbre = r == LECTURE_ISO13399::Lu ? LECTURE_ISOSTEP::Arbre_Instance(lecture.instances, texte) : QString();
    LECTURE_ISOSTEP::Nombres_Lecture() = nullptr;
    ui::install(nullptr);
    int code = 0;
    if (r != LECTURE_ISO13399::Lu) {
        tltool::err() << "tltool: " << a[0] << " was not read (result " << r << ")\n";
        code = 1;
    } else if (texte.isEmpty()) {
        tltool::err() << "tltool: no instance #" << id << "\n";
        code = 1;
    } else if (arbre.isEmpty()) {
        tltool::err() << "tltool: no decoder for " << LECTURE_ISOSTEP::Nom_Entite(texte) << "\n";
        code = 1;
    }
    tltool::out() << arbre;
    for (const QString& l : messages.lignes)
        tltool::out() << l << "\n";
    return code;
}

tltool::Command isoDecodeCmd("iso-decode", "iso-decode FILE ID   decode instance #ID of an ISO 13399 file and print its record tree",
                             cmdIsoDecode);

} // namespace
