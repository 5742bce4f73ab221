#pragma once
// Taking back what one read appended. A reader notes the library's counts
// when it starts; when what it read must not stay (a tool that only adds its
// cutting data to one of the same name, a file refused half-way), it cuts the
// library back to them: the cutters, components and assemblies appended, the
// entries of the stand-alone lists and the library folders created since go,
// whatever helper appended them. Elements are only ever appended during a
// read, so everything past the counts belongs to that read.

namespace model {

struct ComptesLibrairie {
    int Cutters = 0;
    int Holders = 0;
    int Tools = 0;
    int Tool_Ind = 0;
    int Comp_Ind = 0;
    int Dossiers = 0;
    int Import_Folders = 0;
};

// The counts of the process-wide library and folder list.
ComptesLibrairie Noter_Comptes();

// Cuts the library and the folder list back to the counts noted: every array
// longer than its count is shortened, the counts follow, a selection that
// pointed past them is cleared. Nothing noted before is touched.
void Revenir_Aux_Comptes(const ComptesLibrairie& avant);

// Tells on the status line and in the error log (text 21000) each cutter
// appended since the counts noted that has no type (type code 0): the
// reader found none it knows, and the cutter is kept as read. Returns how
// many were told.
int Signaler_Outils_Sans_Type(const ComptesLibrairie& avant);

} // namespace model
