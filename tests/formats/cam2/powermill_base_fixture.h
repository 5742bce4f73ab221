#pragma once
// A PowerMill tool database held in memory: the look-up tables, empty holder
// and tool tables, and the helpers that fill them. The same content is also
// written as an Access file to run the libmdb path.

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include "formats/cam2/lecture_powermill_database.h"
#include "formats/cam2/source_tables.h"

namespace powermill_fixture {

using source_tables::SourceMemoire;

using Cells = QHash<QString, QVariant>;

inline const QStringList colonnesOutil = {
    "Name", "Metric", "Comment", "OverallLength", "ExposedLength", "ShankDiameter", "ShankLowerDiameter",
    "ShankLowerHeight", "ShankTaperHeight", "FormCurve", "ConnectionId", "HolderName", "Material", "DefaultToolId",
    "Diameter", "CutterDiameter", "CutterLength", "EndRadius", "FullCutterLength", "Taper", "Flutes",
    "EndRadiusOffsetY", "EndRadiusOffsetX", "TipAngle", "TPI", "TapTypeName", "MinPitch", "CutterWidth", "TipRadius",
    "UpperTipRadius", "UpperRadiusSpecified", "Teeth", "BarrelRadius", "OffsetX", "OffsetY", "FlatBottom"};

// A holder polyline as PowerMill stores it: one element per line, LF ends,
// no indent (the character after each line feed is the "<" of the next tag).
inline QString formCurve(const QString& poly, bool annonce = true)
{
    return QStringLiteral("<root copyright=\"Delcam plc. Wed Sep 25 08:30:00 1970\">\n") +
           (annonce ? QStringLiteral("<member name=\"c_poly\">\n") : QStringLiteral("<member name=\"other\">\n")) +
           QStringLiteral("<member type=\"list\">") + poly + QStringLiteral("</member>\n</root>\n");
}

// A database of version 17 with the look-up tables and empty tool tables.
inline SourceMemoire base(int version = 17)
{
    SourceMemoire s;
    s.ajouter("DBVersion", {"DBVersion"}, {{version}});
    s.ajouter("Connections", {"ConnectionId", "ConnectionLabel"}, {{1, "HSK63"}, {2, QVariant()}, {3, "SK40"}});
    s.ajouter("StockMaterials", {"Id", "Name"}, {{1, "STEEL"}});
    s.ajouter("ToolMaterials", {"Id", "Name", "BaseName", "SpeedScale", "FeedScale", "ToolClasses"},
              {{4, "CARBIDE", QVariant(), 1.0, 1.0, QVariant()}});
    s.ajouter("Coolants", {"CoolantID", "PowerMillName"}, {{7, "flood"}, {8, "mist"}});
    QStringList fs = {"Id", "Name", "UseRange", "DiameterScaling", "Coolant"};
    for (const char* c : LECTURE_PowerMill_DATABASE::ColonnesFeedSpeed)
        fs << QString::fromLatin1(c);
    s.ajouter("FeedSpeed", fs);
    s.ajouter("ToolHolders", {"Name", "Metric", "Comment", "FormCurve", "ConnectionId"});
    for (const char* t : {"EndMills", "TwistDrills", "Taps", "ThreadMills", "SideMills", "BarrelCutters"})
        s.ajouter(t, colonnesOutil);
    return s;
}

inline Cells outil(const QString& nom, double d, Cells autres = {})
{
    Cells c{{"Name", nom}, {"Metric", true}, {"Diameter", d}, {"Taper", 0}, {"Material", 4}, {"OverallLength", 80.0},
            {"ShankDiameter", d}, {"ShankLowerDiameter", 0}, {"ShankLowerHeight", 0}, {"ShankTaperHeight", 0},
            {"UpperRadiusSpecified", false}};
    for (auto it = autres.begin(); it != autres.end(); ++it)
        c[it.key()] = it.value();
    return c;
}

// Every table base() holds, in the order a database lists them.
inline const QStringList tablesBase = {"DBVersion", "Connections", "StockMaterials", "ToolMaterials", "Coolants",
                                       "FeedSpeed", "ToolHolders", "EndMills", "TwistDrills", "Taps",
                                       "ThreadMills", "SideMills", "BarrelCutters"};

} // namespace powermill_fixture
