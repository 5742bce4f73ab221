// tltool csv-def INI: loads a generic CSV definition file (writing the
// default of every key it lacks, as the program does) and prints the tables
// it gives: translations, value tables, tool and component definitions.

#include "tltool.h"

#include "core/vb.h"
#include "formats/tables/ecriture_csv.h"
#include "formats/tables/lecture_csv_generique.h"
#include "model/library.h"

namespace {

using namespace LECTURE_CSV_GENERIQUE;

const char* const nomsTables[NombreTables] = {"TOOL_TYPE", "HOLDER_TYPE", "LUBRIF",  "ROTATION",
                                               "MODE_EBAUCHE", "SERIE", "COUPE", "UTILISATION"};

void definitions(QTextStream& o, const char* titre, const QList<DefinitionCSV>& t)
{
    o << '[' << titre << "]\n";
    for (qsizetype i = 0; i < t.size(); ++i)
        o << i << '\t' << t[i].Cle << '\t' << t[i].Colonne << '\t' << vb::CStr(t[i].Facteur) << '\t'
          << t[i].Description << '\n';
}

int csvDefCommand(const QStringList& args)
{
    if (args.size() != 1)
        return 2;
    Charger_Definition_CSV(args[0]);
    const Tables& t = tables();
    QTextStream& o = tltool::out();
    o << "[TRADUCTION]\n";
    for (qsizetype i = 0; i < t.Traductions.size(); ++i)
        o << i + 1 << '\t' << t.Traductions[i].Nom << '\t' << t.Traductions[i].Valeur << '\n';
    for (int s = 0; s < NombreTables; ++s) {
        o << '[' << nomsTables[s] << "]\n";
        const QList<ValeurCSV>& v = t.Valeurs[static_cast<size_t>(s)];
        for (qsizetype i = 0; i < v.size(); ++i)
            o << i << '\t' << v[i].Mot << '\t' << v[i].Texte << '\t' << v[i].Code << '\t' << v[i].Description << '\n';
    }
    definitions(o, "TOOL_DEFINITION", t.Outil);
    definitions(o, "HOLDER_DEFINITION", t.Composant);
    o.flush();
    return 0;
}

const tltool::Command reg("csv-def", "csv-def INI  load a generic CSV definition file (completing it) and print its tables",
                          csvDefCommand);

} // namespace

// tltool read csv FILE: a generic CSV file read into an empty library as the
// Import menu reads it (definition file: the setting Fichier_Config_CSV),
// then dumped. The result is the reader's: 0 read, 1 no file, 3 a header
// that maps no column, 4 a fault.
// tltool write csv IN.xml OUT: a native library written as a generic CSV
// file of every visible element, as the Export menu writes it (mode 2).
namespace {

int readCsv(const QString& file)
{
    tltool::startLibrary();
    tltool::Boites_Lecture().debut();
    const int r = LECTURE_CSV_GENERIQUE::Lecture_CSV_Generique(file, true);
    tltool::Boites_Lecture().fin();
    return r;
}

int writeCsv(const QString& out) { return ECRITURE_CSV::Export_CSV(out, 2); }

// The read's boxes (values left out) after the dump.
const tltool::Reader reader("csv", readCsv, [] { return tltool::Boites_Lecture().texte(); });
const tltool::Writer writer("csv", writeCsv);

} // namespace
