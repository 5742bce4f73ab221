#include "core/commun.h"

#include "core/basregistry.h"
#include "core/inifile.h"
#include "core/modulegeneral.h"
#include "core/places.h"
#include "core/ressource.h"
#include "core/settings.h"
#include "core/userinterface.h"

#include <QLocale>

namespace Commun {

const char* const RegistryPart0 = "SOFTWARE";
const char* const RegistryPart1 = "TALLEMO V2.00";
const char* const RegistryPart2 = "Tallemo";

Hooks& hooks()
{
    // The texts live in this library: the hook starts with them installed.
    static Hooks h{[] { Ressource::Charger_Lexique(); }, {}};
    return h;
}

namespace {

QString readValue(const char* name)
{
    return basRegistry::GetRegString(QString::fromLatin1(RegistryPart1), QString::fromLatin1(RegistryPart2),
                                     QString::fromLatin1(name), QString(), basRegistry::HKEY_CURRENT_USER,
                                     QString::fromLatin1(RegistryPart0));
}

// Reads one setting by the rules of its kind, with the older name as
// fall-back and the catalogue default.
void readSetting(Settings& s, const SettingInfo& info)
{
    QString stored = readValue(info.name);
    if (stored.isEmpty() && info.olderName)
        stored = readValue(info.olderName);
    setSettingFromStored(s, info, stored);
    if (settingWantsDefault(s, info))
        applySettingDefault(s, info);
}

} // namespace

void Lecture_Config_Registre()
{
    Settings& s = settings();
    const auto& table = settingsCatalogue();

    Verifier_Separateur_Decimal();

    // The language first: the texts are built from it.
    const SettingInfo* lang = findSetting(QStringLiteral("MYLangId"));
    readSetting(s, *lang);
    if (hooks().loadTexts) {
        // A first lexicon receives every text of the language, one key at a
        // time: written once at the end rather than once per text.
        inifile::Batch batch;
        hooks().loadTexts();
    }

    for (const SettingInfo& info : table) {
        if (&info != lang)
            readSetting(s, info);
    }

    if (hooks().loadMaterials)
        hooks().loadMaterials(s.Fichier_Matiere);
}

bool Ecriture_Config_Registre()
{
    const Settings& s = settings();
    bool ok = true;
    QString error;
    {
        basRegistry::RegistryBatch batch;
        for (const SettingInfo& info : settingsCatalogue()) {
            ok = basRegistry::SaveRegString(QString::fromLatin1(RegistryPart1), QString::fromLatin1(RegistryPart2),
                                            QString::fromLatin1(info.name), settingStoredText(s, info),
                                            basRegistry::HKEY_CURRENT_USER, QString::fromLatin1(RegistryPart0)) &&
                 ok;
        }
        if (!batch.commit()) {
            ok = false;
            error = batch.errorString();
        }
    }
    if (!ok) {
        QString message = QStringLiteral("Erreur d'écriture de la Base des registres : ") + places::registryFile();
        if (!error.isEmpty())
            message += QStringLiteral(" (") + error + QLatin1Char(')');
        ModuleGeneral::Message_Statut(message);
    }
    return ok;
}

bool Verifier_Separateur_Decimal()
{
    // The regional separator is the one recorded in the store, else the
    // user's locale. The program itself reads and writes numbers with "."
    // whatever the locale says, so the system's settings are left alone: the
    // user is told once, and "." is recorded so that the next start is quiet.
    const QString key = QStringLiteral("Control Panel\\International");
    const QString name = QStringLiteral("sDecimal");
    QString separator;
    if (!basRegistry::ReadRegValue(basRegistry::HKEY_CURRENT_USER, key, name, separator))
        separator = QLocale::system().decimalPoint();
    if (separator == QLatin1String("."))
        return false;
    ui::msgBox(QStringLiteral("Decimal point =  '.' "), ui::Buttons::Ok, ui::Icon::None, basRegistry::programTitle());
    basRegistry::WriteRegValue(basRegistry::HKEY_CURRENT_USER, key, name, basRegistry::REG_SZ, QStringLiteral("."));
    return true;
}

QString Lire_INI(const QString& section, const QString& key, const QString& file)
{
    return inifile::readString(file, section, key, QString(), 255);
}

int Ecrire_INI(const QString& section, const QString& key, const QString& value, const QString& file)
{
    return inifile::writeString(file, section, key, value) ? 1 : 0;
}

int Lire_INI_Entier(const QString& section, const QString& key, const QString& file, int def)
{
    return basRegistry::ReadIniInt(section, key, file, def);
}

int Effacer_Section_INI(const QString& section, const QString& file)
{
    return inifile::deleteSection(file, section) ? 1 : 0;
}

int Mettre_Zero_INI(const QString& section, const QString& key, const QString& file)
{
    return inifile::writeString(file, section, key, QStringLiteral("0")) ? 1 : 0;
}

} // namespace Commun
