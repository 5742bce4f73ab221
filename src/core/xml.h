#pragma once
// Rendering an XML output to HTML through an XSL sheet for the document
// viewer. The sheets are the program's own (cnf folder) but the files are
// the user's: a sheet may neither reach the network nor write files.

#include <QString>
#include <functional>

namespace xml {

// The HTML path of an XML path: the path up to the last "." of its file
// name, then ".html" ("tool.xml" gives "tool.html"); a file name without "."
// gets ".html" added, and so does an XML path that already ends in ".html".
QString Chemin_HTML(const QString& cheminXml);

// Transforms the XML file with the sheet into Chemin_HTML(cheminXml) (an
// older file of that name is deleted first) and shows it in the document
// viewer. A failure (file or sheet unreadable, sheet invalid, transform
// error, refused network access or write) is shown on the status line with
// the sheet's name and the error; a transform that succeeded but reported
// errors shows them too. Returns whether the HTML file was written.
// An XML file without a declared encoding that is not valid UTF-8 is read as
// Windows-1252 (the program's own files), and its "&#x80;" .. "&#x9F;" name
// Windows-1252 characters.
bool Transforme_XSL_HTML(const QString& cheminXml, const QString& cheminXsl);

// The document viewer: the window layer installs it; it navigates to the
// HTML file and shows the viewer. Without one nothing is shown.
using Afficheur = std::function<void(const QString& cheminHtml)>;
void Installer_Afficheur(Afficheur afficheur);

} // namespace xml
