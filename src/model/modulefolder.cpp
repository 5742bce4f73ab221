#include "model/modulefolder.h"

#include "core/question_non.h"
#include "core/ressource.h"
#include "core/userinterface.h"
#include "core/vb.h"
#include "model/aa_module_conversion_magasin.h"
#include "model/assemblage.h"

namespace ModuleFolder {

namespace {

ElementDeleter& deleter()
{
    static ElementDeleter d;
    return d;
}

std::function<void()>& folderDeletedHook()
{
    static std::function<void()> h;
    return h;
}

int listed()
{
    const int n = model::NbDossier();
    const int c = model::Dossiers().count();
    return n < c ? n : c;
}

bool isListed(const QString& key)
{
    const auto& d = model::Dossiers();
    for (int i = 1, n = listed(); i <= n; ++i)
        if (d[i].Chemin == key) return true;
    return false;
}

void store(const Dossier& rec)
{
    auto& d = model::Dossiers();
    int& n = model::NbDossier();
    if (n < 0) n = 0;
    ++n;
    if (d.count() < n) d.resize(n);
    d[n] = rec;
}

QString afterLast(const QString& s)
{
    const qsizetype p = s.lastIndexOf(QLatin1Char('/'));
    return p < 0 ? s : s.mid(p + 1);
}

QString beforeLast(const QString& s)
{
    const qsizetype p = s.lastIndexOf(QLatin1Char('/'));
    return p < 0 ? QString() : s.left(p);
}

// The text after the first "/" (the whole text when there is none).
QString afterFirst(const QString& s)
{
    const qsizetype p = s.indexOf(QLatin1Char('/'));
    return p < 0 ? s : s.mid(p + 1);
}

// Is the folder `folder` (relative or key form) p or below p (relative form)?
bool inFolder(const QString& folder, const QString& p)
{
    const QString f = relatif(folder);
    return f == p || f.startsWith(p + QLatin1Char('/'));
}

QString errorText(const char* routine, const vb::RuntimeError& e)
{
    return QStringLiteral("ERROR SubRoutine ") + QLatin1String(routine) + QStringLiteral(" in Module Folder  ")
        + QString::number(e.number()) + QLatin1Char('-') + e.description();
}

QString errorText(const char* routine, const std::exception& e)
{
    return QStringLiteral("ERROR SubRoutine ") + QLatin1String(routine) + QStringLiteral(" in Module Folder  ")
        + QString::number(vb::InvalidCall) + QLatin1Char('-') + QString::fromLocal8Bit(e.what());
}

// Renames a folder text that lies at or below oldRel, keeping its form (a
// text stored with the leading "LIB/" keeps it).
bool renameFolderText(QString& folder, const QString& oldRel, const QString& newRel)
{
    if (!inFolder(folder, oldRel)) return false;
    const bool keyForm = folder.startsWith(QLatin1String("LIB/"));
    const QString rel = relatif(folder);
    const QString renamed = newRel + rel.mid(oldRel.size());
    folder = keyForm ? QStringLiteral("LIB/") + renamed : renamed;
    return true;
}

} // namespace

QString relatif(const QString& folder)
{
    if (folder == QLatin1String("LIB")) return QString();
    if (folder.startsWith(QLatin1String("LIB/"))) return folder.mid(4);
    return folder;
}

void Ajouter_Folder(const QString& text)
{
    // An empty text is the root, which is no folder of the list.
    if (text.isEmpty()) return;
    Dossier rec;
    if (text.startsWith(QLatin1String("LIB/"))) {
        rec.Chemin = text;
    } else {
        rec.Chemin = QStringLiteral("LIB/") + text;
    }
    rec.Nom = afterLast(rec.Chemin);
    rec.Parent = beforeLast(rec.Chemin);
    if (isListed(rec.Chemin)) return;
    store(rec);
}

void Creer_Chemin_Folder(const QString& path)
{
    if (path.isEmpty()) return;
    const QStringList parts = path.split(QLatin1Char('/'));
    QString prefix;
    for (const QString& part : parts) {
        const QString parent = prefix.isEmpty() ? QStringLiteral("LIB") : QStringLiteral("LIB/") + prefix;
        prefix = prefix.isEmpty() ? part : prefix + QLatin1Char('/') + part;
        const QString key = QStringLiteral("LIB/") + prefix;
        if (isListed(key)) continue;
        store(Dossier{part, parent, key});
    }
}

QString Folder_Depuis_Repertoire(const QString& directory)
{
    QString root = model::DossierImport();
    root.replace(QLatin1Char('\\'), QLatin1Char('/'));
    while (root.size() > 1 && root.endsWith(QLatin1Char('/'))) root.chop(1);
    QString dir = directory;
    dir.replace(QLatin1Char('\\'), QLatin1Char('/'));
    while (dir.size() > 1 && dir.endsWith(QLatin1Char('/'))) dir.chop(1);

    // A directory that is the root, or that does not lie below it, files its
    // elements at the library root.
    if (root.isEmpty() || dir == root || !dir.startsWith(root + QLatin1Char('/'))) return QString();
    const QString path = dir.mid(root.size() + 1);
    if (path.isEmpty()) return path;

    auto& lib = model::library();
    for (const QString& known : lib.Import_Folders)
        if (known == path) return path;
    lib.Import_Folders.append(path);
    if (path.contains(QLatin1Char('/'))) Creer_Chemin_Folder(path);
    else Ajouter_Folder(path);
    return path;
}

int Trouver_Folder(const QString& key)
{
    const auto& d = model::Dossiers();
    // Entry 0 is empty, so an empty key finds nothing but entry 0 (= none).
    for (int i = 0, n = listed(); i <= n; ++i)
        if (d[i].Chemin == key) return i;
    return 0;
}

void Reconstruire_Folders()
{
    model::Dossiers().clear();
    model::NbDossier() = 0;
    const ToolListe& lib = model::library();
    for (int i = 1; i <= lib.Comp_Ind.count(); ++i)
        if (const int h = lib.holderAtPosition(i)) Creer_Chemin_Folder(relatif(lib.Holders[h].OrigineFolder));
    for (int i = 1; i <= lib.Tool_Ind.count(); ++i)
        if (const int c = lib.cutterAtPosition(i)) Creer_Chemin_Folder(relatif(lib.Cutters[c].OrigineFolder));
    for (const Tool& t : lib.Tools) Creer_Chemin_Folder(relatif(t.OrigineFolder));
}

void RenomerFolder(const QString& oldKey, const QString& newKey)
{
    try {
        if (Trouver_Folder(oldKey) == 0) return;
        auto& d = model::Dossiers();
        for (int i = 1, n = listed(); i <= n; ++i) {
            Dossier& rec = d[i];
            if (rec.Chemin != oldKey && !rec.Chemin.startsWith(oldKey + QLatin1Char('/'))) continue;
            rec.Chemin = newKey + rec.Chemin.mid(oldKey.size());
            rec.Nom = afterLast(rec.Chemin);
            rec.Parent = beforeLast(rec.Chemin);
        }
        const QString oldRel = afterFirst(oldKey);
        const QString newRel = afterFirst(newKey);
        ToolListe& lib = model::library();
        for (Cutter& c : lib.Cutters) renameFolderText(c.OrigineFolder, oldRel, newRel);
        for (Holder& h : lib.Holders) renameFolderText(h.OrigineFolder, oldRel, newRel);
        for (Tool& t : lib.Tools) renameFolderText(t.OrigineFolder, oldRel, newRel);
    } catch (const vb::RuntimeError& e) {
        ui::msgBox(errorText("RenomerFolder", e));
    } catch (const std::exception& e) {
        ui::msgBox(errorText("RenomerFolder", e));
    }
}

bool Supprimer_Folder(const QString& key)
{
    const QString text = Ressource::MyLoadResString(9030) + afterLast(key) + QLatin1Char('\n')
        + Ressource::MyLoadResString(9031);
    if (ui::questionNonParDefaut(text, ui::Buttons::YesNo, ui::Icon::Question, Ressource::MyLoadResString(9029))
        != ui::Answer::Yes)
        return false;

    // The folder and its sub-folders leave the list; later entries move up.
    auto& d = model::Dossiers();
    int& n = model::NbDossier();
    for (int i = listed(); i >= 1; --i) {
        const QString& c = d[i].Chemin;
        if (c == key || c.startsWith(key + QLatin1Char('/'))) {
            d.removeAt(i);
            --n;
        }
    }

    Supprime_element_folder(key);

    if (folderDeletedHook()) folderDeletedHook()();
    ui::current().requestTreeRebuild();
    return true;
}

void Supprime_element_folder(const QString& key)
{
    try {
        const QString p = afterFirst(key);
        ToolListe& lib = model::library();
        const auto remove = [](int kind, int n) {
            const ElementDeleter& del = deleter();
            return del ? del(kind, n, 0) : supprimeElementModele(kind, n, 0);
        };

        for (int i = 1; i <= lib.NB_Tool_Ind && i <= lib.Tool_Ind.count();) {
            const int before = lib.NB_Tool_Ind;
            if (inFolder(lib.Cutters.get(lib.Tool_Ind[i]).OrigineFolder, p)) {
                remove(2, i);
                if (lib.NB_Tool_Ind < before) continue; // the next one took position i
            }
            ++i;
        }
        for (int i = 1; i <= lib.NB_Comp_Ind && i <= lib.Comp_Ind.count();) {
            const int before = lib.NB_Comp_Ind;
            if (inFolder(lib.Holders.get(lib.Comp_Ind[i]).OrigineFolder, p)) {
                remove(1, i);
                if (lib.NB_Comp_Ind < before) continue;
            }
            ++i;
        }
        for (int i = 1; i <= lib.NB_Assm && i <= lib.Tools.count();) {
            const int before = lib.NB_Assm;
            if (inFolder(lib.Tools[i].OrigineFolder, p)) {
                remove(3, i);
                if (lib.NB_Assm < before) continue;
            }
            ++i;
        }
        // What is left (the elements of assemblies outside the folder) moves to the root.
        for (Cutter& c : lib.Cutters)
            if (inFolder(c.OrigineFolder, p)) c.OrigineFolder.clear();
        for (Holder& h : lib.Holders)
            if (inFolder(h.OrigineFolder, p)) h.OrigineFolder.clear();
    } catch (const vb::RuntimeError& e) {
        ui::msgBox(errorText("Supprime_element_folder", e));
    } catch (const std::exception& e) {
        ui::msgBox(errorText("Supprime_element_folder", e));
    }
}

void Creer_Chemin_Si_Existe(const QString& key, const QString& path)
{
    const auto& d = model::Dossiers();
    int matches = 0;
    for (int i = 1, n = listed(); i <= n; ++i)
        if (d[i].Chemin == key) ++matches;
    for (int i = 0; i < matches; ++i) Creer_Chemin_Folder(path);
}

void setElementDeleter(ElementDeleter d) { deleter() = std::move(d); }

void Vider_Folders()
{
    model::Dossiers().clear();
    model::NbDossier() = 0;
    if (folderDeletedHook())
        folderDeletedHook()();
}

void setFolderDeletedHook(std::function<void()> hook) { folderDeletedHook() = std::move(hook); }

int supprimeElementModele(int kind, int n, int /*deleteFile*/)
{
    if (n <= 0) return 0;
    ToolListe& lib = model::library();
    switch (kind) {
    case 1:
        if (!lib.Comp_Ind.valid(n)) return vb::SubscriptOutOfRange;
        lib.Comp_Ind.removeAt(n);
        lib.NB_Comp_Ind = lib.Comp_Ind.count();
        break;
    case 2:
        if (!lib.Tool_Ind.valid(n)) return vb::SubscriptOutOfRange;
        // The record stays (an assembly may hold it); its pockets are emptied.
        AA_Module_Conversion::Retirer_Element_Magasin(lib.Tool_Ind[n], 1);
        lib.Tool_Ind.removeAt(n);
        lib.NB_Tool_Ind = lib.Tool_Ind.count();
        break;
    case 3:
        if (!lib.Tools.valid(n)) return vb::SubscriptOutOfRange;
        AA_Module_Conversion::Retirer_Element_Magasin(n, 2);
        lib.Tools.removeAt(n);
        lib.NB_Assm = lib.Tools.count();
        if (lib.Sel_Assm > lib.NB_Assm) lib.Sel_Assm = lib.NB_Assm;
        // Pockets keep naming the same assemblies.
        Assemblage::Vider_Poches_Element(n, 2, true);
        break;
    default: return vb::InvalidCall;
    }
    return 0;
}

} // namespace ModuleFolder
