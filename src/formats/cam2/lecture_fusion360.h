#pragma once
// Fusion 360 tool libraries (".json"), as Fusion writes them: pretty-printed,
// one member per line. They are read line by line, without a JSON parser:
//
//   {
//     "data": [
//       {
//         "description": "...", "guid": "...", "product-id": "...",
//         "geometry": { "DC": 6, "LB": 30, "OAL": 60, ..., "profile": [ ... ] },
//         "holder": { "segments": [ { "height": 10, "lower-diameter": 40, ... } ] },
//         "shaft": { "segments": [ ... ], "type": "shaft" },
//         "start-values": { "presets": [ { "n": 8000, "v_f": 1200, ... } ] },
//         "post-process": { "number": 12 },
//         "type": "ball end mill", "unit": "millimeters"
//       },
//       ...
//     ],
//     "version": 15
//   }
//
// Each line gives an upper-case key and a value; where the key leads is kept
// as a nesting level (0 between the entries, 1 in an entry, 2 its geometry,
// 3 its holder, 4 its shaft, 5 and 6 its cutting data, 7 its post-processor
// data, 9 and 10 the segment lists of a holder and a shaft, 11 a cutting
// profile, 12 one segment). An entry becomes an assembly (a cutter in a basic
// holder), a stand-alone cutter (geometry without holder) or a stand-alone
// component (an entry that is itself a holder); each preset becomes one
// cutting-data set, completed by the calculator, a preset inheriting what the
// presets before it in the same entry set. Entries in inches are brought to
// millimetres. Keys the reader does not know are logged and passed over (an
// object or a list they open with them).

#include <QString>

namespace LECTURE_FUSION360 {

// 1 empty path or no such file; 4 the first lines are not those of a Fusion
// 360 library (the library then left exactly as it was); ArchiveZip the file
// is a zip archive (Fusion's ".tools" export), not opened here; 0 read, also
// when nothing usable was found; TropProfond the file nests its values
// deeper than any library does (refused before it is laid out).
constexpr int ArchiveZip = 7;
constexpr int TropProfond = 8;
int Lecture_Fusion360_JSON(const QString& chemin);

} // namespace LECTURE_FUSION360
