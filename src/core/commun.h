#pragma once
// The settings catalogue's load and save, and the INI wrappers most
// configuration files go through.

#include <QString>
#include <functional>

namespace Commun {

// Work of other modules that the settings load starts. loadTexts starts as
// Ressource::Charger_Lexique; loadMaterials is installed at start-up by the
// cutting-data module. An empty hook is skipped.
struct Hooks {
    // Builds the text table of settings().MYLangId and applies the lexicon
    // (Ressource::Charger_Lexique). Runs right after the language is read.
    std::function<void()> loadTexts;
    // Loads the dictionary of materials and cutting conditions from the file
    // (Module_Gestion_Parametres::Lecture_Base_Matiere); its result is not used.
    std::function<void(const QString& path)> loadMaterials;
};
Hooks& hooks();

// The registry key of the settings: HKEY_CURRENT_USER\SOFTWARE\TALLEMO V2.00\Tallemo.
extern const char* const RegistryPart0; // "SOFTWARE"
extern const char* const RegistryPart1; // "TALLEMO V2.00"
extern const char* const RegistryPart2; // "Tallemo"

// The start-up load: the decimal-separator check, the language (0 reads 1036),
// then the texts hook,
// then every other setting with its default, then the materials hook.
// Reports nothing; a missing key gives every default.
void Lecture_Config_Registre();
// Writes every setting of the catalogue in its stored form (the older names
// are not written). A failed write is reported once on the status line.
// Returns true when everything was written.
bool Ecriture_Config_Registre();
// Numbers are always read and written with "." whatever the system's regional
// settings say. When the user's separator (the value "sDecimal" of the
// store's key Control Panel\International, else the locale's) is not ".",
// the box "Decimal point =  '.' " tells it once, "." is recorded there and
// the result is true; otherwise false and nothing happens.
bool Verifier_Separateur_Decimal();

// INI wrappers.
// The value, at most 254 characters, exactly as read; "" when missing.
QString Lire_INI(const QString& section, const QString& key, const QString& file);
// Writes the value unchanged; non-zero when written.
int Ecrire_INI(const QString& section, const QString& key, const QString& value, const QString& file);
// The value as an integer; `def` when missing.
int Lire_INI_Entier(const QString& section, const QString& key, const QString& file, int def);
// Deletes the section with all its keys; non-zero when done.
int Effacer_Section_INI(const QString& section, const QString& file);
// Writes "0" as the key's value; non-zero when written.
int Mettre_Zero_INI(const QString& section, const QString& key, const QString& file);

} // namespace Commun
