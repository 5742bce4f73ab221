#include "model/traduction.h"

#include "core/cp1252.h"
#include "core/inifile.h"
#include "core/modulegeneral.h"
#include "core/textlines.h"
#include "core/userinterface.h"
#include "core/vb.h"
#include "core/version.h"
#include "model/aa_module_conversion_upkeep.h"
#include "model/library.h"

#include <QDateTime>
#include <QFileInfo>

namespace Traduction {

namespace {

struct Listes {
    VBArray<NomValeur> outil, composant, folder;
    VBArray<NomCode> codesOutil, codesLubrif;
};
Listes& listes()
{
    static Listes l;
    return l;
}

QString appliquer(const VBArray<NomValeur>& liste, QString text)
{
    for (const NomValeur& p : liste)
        if (text.contains(p.Nom))
            text.replace(p.Nom, p.Valeur);
    return text;
}

// Text before the first "=" and after the last one; without "=" the whole
// line and nothing.
NomValeur paire(const QString& ligne)
{
    const int premier = ligne.indexOf(QLatin1Char('='));
    if (premier < 0)
        return {ligne, QString()};
    return {ligne.left(premier), ligne.mid(ligne.lastIndexOf(QLatin1Char('=')) + 1)};
}

bool entier16(const QString& text, int& value)
{
    bool ok = false;
    const short v = text.trimmed().toShort(&ok);
    if (ok)
        value = v;
    return ok;
}

} // namespace

VBArray<NomValeur>& TraductionOutil() { return listes().outil; }
VBArray<NomValeur>& TraductionComposant() { return listes().composant; }
VBArray<NomValeur>& TraductionFolder() { return listes().folder; }
VBArray<NomCode>& CodesOutilBDCI() { return listes().codesOutil; }
VBArray<NomCode>& CodesLubrifBDCI() { return listes().codesLubrif; }
void reset() { listes() = Listes{}; }

Hooks& hooks()
{
    static Hooks h;
    return h;
}

int Lecture_Traduction(const QString& path)
{
    const QString global = QStringLiteral("Global"), version = QStringLiteral("Version");
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        if (!path.isEmpty())
            inifile::writeString(path, global, version, QStringLiteral("1.0"));
        return 1;
    }
    Listes& l = listes();
    l.outil.clear();
    l.composant.clear();
    l.folder.clear();
    bool trouve = false;
    const QString v = inifile::readString(path, global, version, QString(), 256, &trouve);
    if (!trouve || vb::Val(v) == 0)
        inifile::writeString(path, global, version, QStringLiteral("1.0"));

    QByteArray data;
    if (!textlines::readFile(path, data))
        return 0;
    textlines::LineReader lecteur(data);
    QByteArray brute;
    VBArray<NomValeur>* section = nullptr;
    while (lecteur.next(brute)) {
        const QString ligne = Cp1252::decode(brute);
        if (ligne.isEmpty()) {
            section = nullptr;
            continue;
        }
        if (section) {
            const NomValeur p = paire(ligne);
            if (!p.Nom.isEmpty())
                section->append(p);
        }
        if (ligne == QLatin1String("[Composant]"))
            section = &l.composant;
        else if (ligne == QLatin1String("[Outil]"))
            section = &l.outil;
        else if (ligne == QLatin1String("[Folder]"))
            section = &l.folder;
    }
    return 0;
}

QString Traduire_Outil(const QString& text) { return appliquer(listes().outil, text); }
QString Traduire_Composant(const QString& text) { return appliquer(listes().composant, text); }
QString Traduire_Folder(const QString& text) { return appliquer(listes().folder, text); }

int Traduire_Element()
{
    try {
        auto& d = model::Dossiers();
        for (int i = 1; i <= model::NbDossier() && i <= d.count(); ++i) {
            d[i].Nom = Traduire_Folder(d[i].Nom);
            d[i].Chemin = Traduire_Folder(d[i].Chemin);
            d[i].Parent = Traduire_Folder(d[i].Parent);
        }
        model::DossierImport() = Traduire_Folder(model::DossierImport());
        ToolListe& lib = model::library();
        for (QString& f : lib.Import_Folders)
            f = Traduire_Folder(f);
        // A translated name is cleaned as every reader cleans a name read, so
        // that no "/" reaches the picture and file names built from it.
        for (int i = 1; i <= lib.NB_Tool && i <= lib.Cutters.count(); ++i) {
            Cutter& c = lib.Cutters[i];
            c.OrigineFolder = Traduire_Folder(c.OrigineFolder);
            c.Ident = AA_Module_Conversion::Nettoie_Nom(Traduire_Outil(c.Ident));
        }
        for (int i = 1; i <= lib.NB_Comp && i <= lib.Holders.count(); ++i) {
            Holder& h = lib.Holders[i];
            h.OrigineFolder = Traduire_Folder(h.OrigineFolder);
            h.Ident = AA_Module_Conversion::Nettoie_Nom(Traduire_Composant(h.Ident));
        }
        for (int i = 1; i <= lib.NB_Assm && i <= lib.Tools.count(); ++i) {
            Tool& t = lib.Tools[i];
            t.OrigineFolder = Traduire_Folder(t.OrigineFolder);
            t.Ident = AA_Module_Conversion::Nettoie_Nom(Traduire_Outil(t.Ident));
        }
        if (hooks().remplirArbreRepertoires)
            hooks().remplirArbreRepertoires();
        else
            ui::current().requestTreeRebuild();
        return 1;
    } catch (const vb::RuntimeError& e) {
        ui::msgBox(QStringLiteral("ERROR SubRoutine Traduire_Element in Module Traduction  ") +
                   QString::number(e.number()) + QLatin1Char('-') + e.description());
    }
    return 0;
}

int Lecture_Import_BDCI(const QString& path)
{
    Listes& l = listes();
    l.codesOutil.clear();
    l.codesLubrif.clear();
    const QString global = QStringLiteral("Global");
    if (inifile::readString(path, global, QStringLiteral("Version"), QString(), 256) != VersionProgramme()) {
        inifile::writeString(path, global, QStringLiteral("Version"), VersionProgramme());
        inifile::writeString(path, global, QStringLiteral("Date"),
                             QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")));
    }
    QByteArray data;
    if (!textlines::readFile(path, data))
        return 0;
    textlines::LineReader lecteur(data);
    QByteArray brute;
    enum { Aucune, Outil, Lubrif } section = Aucune;
    while (lecteur.next(brute)) {
        const QString ligne = Cp1252::decode(brute);
        if (ligne.isEmpty()) {
            section = Aucune;
            continue;
        }
        // A header right after a section (no empty line between them) still
        // opens its section; otherwise every entry after it would be lost.
        const bool enTeteOutil = ligne == QLatin1String("[OUTIL]");
        const bool enTeteLubrif = ligne == QLatin1String("[LUBRIF]");
        if (enTeteOutil || enTeteLubrif) {
            if (section != Aucune)
                ModuleGeneral::Message_Statut(path + QStringLiteral(" : section ") + ligne +
                                              QStringLiteral(" sans ligne vide avant elle, ligne ") +
                                              QString::number(lecteur.lineNumber()));
            section = enTeteOutil ? Outil : Lubrif;
            continue;
        }
        if (section == Aucune)
            continue;
        const NomValeur p = paire(ligne);
        if (p.Nom.isEmpty())
            continue;
        NomCode e;
        e.Nom = p.Nom;
        bool lu = true;
        if (section == Outil) {
            lu = entier16(p.Valeur, e.Code);
        } else {
            const int point = p.Valeur.indexOf(QLatin1Char(';'));
            if (point < 0) {
                // Code alone: kept, but the line is malformed and ends the reading.
                entier16(p.Valeur, e.Code);
                lu = false;
            } else {
                lu = entier16(p.Valeur.left(point), e.Code) &&
                     entier16(p.Valeur.mid(p.Valeur.lastIndexOf(QLatin1Char(';')) + 1), e.Code2);
            }
        }
        (section == Outil ? l.codesOutil : l.codesLubrif).append(e);
        if (!lu)
            break;
    }
    return 0;
}

} // namespace Traduction
