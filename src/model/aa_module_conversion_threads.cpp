/*
 * Holds the standard thread tables and answers two questions from them. Designation_Filetage goes
 * from diameter and pitch to a name and tap drill, scanning the whole main table and keeping the
 * last fit. Caracteristiques_Filetage goes from a standard's code and a diameter to a name, core
 * diameter and pitch, stopping at the first row of that family. The tables are constant and shared
 * by both, so their row order and exact key values are part of the behaviour. Results travel
 * through reference parameters, which keep the caller's values on the paths that do not set them.
 */
#include "model/aa_module_conversion_threads.h"

#include "core/modulegeneral.h"
#include "core/vb.h"

namespace AA_Module_Conversion {

namespace {
using enum ThreadFamily;

// Row order matters in two opposite ways. The search by diameter and pitch keeps the last fit, so
// a row added further down can take over an existing answer: 7.938 with 1.411 first fits 5/16'' -
// 18 UNC (6.6) and ends as 5/16'' - 18 BSW (6.5). The search by family keeps the first fit, which
// matters for MetricFine, where a diameter has several rows: 8.0 gives M8 x 0.5, not M8 x 1. Keys
// are matched exactly, so a new inch row has to be rounded to three decimals like its neighbours.
const std::vector<ThreadRow> kDesignations = {
    // Metric coarse, ISO 261 (with M1.7, M2.3, M2.6 of the older ISO 68 small sizes and
    // M9, M11 of DIN 13-1); tap drills from the usual tables.
    {MetricCoarse, 1.0f, 0.25f, "M1", 0.75f},
    {MetricCoarse, 1.1f, 0.25f, "M1.1", 0.85f},
    {MetricCoarse, 1.2f, 0.25f, "M1.2", 0.95f},
    {MetricCoarse, 1.4f, 0.3f, "M1.4", 1.1f},
    {MetricCoarse, 1.6f, 0.35f, "M1.6", 1.25f},
    {MetricCoarse, 1.7f, 0.35f, "M1.7", 1.35f},
    {MetricCoarse, 1.8f, 0.35f, "M1.8", 1.45f},
    {MetricCoarse, 2.0f, 0.4f, "M2", 1.6f},
    {MetricCoarse, 2.2f, 0.45f, "M2.2", 1.75f},
    {MetricCoarse, 2.3f, 0.4f, "M2.3", 1.9f},
    {MetricCoarse, 2.5f, 0.45f, "M2.5", 2.05f},
    {MetricCoarse, 2.6f, 0.45f, "M2.6", 2.15f},
    {MetricCoarse, 3.0f, 0.5f, "M3", 2.5f},
    {MetricCoarse, 3.5f, 0.6f, "M3.5", 2.9f},
    {MetricCoarse, 4.0f, 0.7f, "M4", 3.3f},
    {MetricCoarse, 4.5f, 0.75f, "M4.5", 3.7f},
    {MetricCoarse, 5.0f, 0.8f, "M5", 4.2f},
    {MetricCoarse, 6.0f, 1.0f, "M6", 5.0f},
    {MetricCoarse, 7.0f, 1.0f, "M7", 6.0f},
    {MetricCoarse, 8.0f, 1.25f, "M8", 6.8f},
    {MetricCoarse, 9.0f, 1.25f, "M9", 7.8f},
    {MetricCoarse, 10.0f, 1.5f, "M10", 8.5f},
    {MetricCoarse, 11.0f, 1.5f, "M11", 9.5f},
    {MetricCoarse, 12.0f, 1.75f, "M12", 10.2f},
    {MetricCoarse, 14.0f, 2.0f, "M14", 12.0f},
    {MetricCoarse, 16.0f, 2.0f, "M16", 14.0f},
    {MetricCoarse, 18.0f, 2.5f, "M18", 15.5f},
    {MetricCoarse, 20.0f, 2.5f, "M20", 17.5f},
    {MetricCoarse, 22.0f, 2.5f, "M22", 19.5f},
    {MetricCoarse, 24.0f, 3.0f, "M24", 21.0f},
    {MetricCoarse, 27.0f, 3.0f, "M27", 24.0f},
    {MetricCoarse, 30.0f, 3.5f, "M30", 26.5f},
    {MetricCoarse, 33.0f, 3.5f, "M33", 29.5f},
    {MetricCoarse, 36.0f, 4.0f, "M36", 32.0f},
    {MetricCoarse, 39.0f, 4.0f, "M39", 35.0f},
    {MetricCoarse, 42.0f, 4.5f, "M42", 37.5f},
    {MetricCoarse, 45.0f, 4.5f, "M45", 40.5f},
    {MetricCoarse, 48.0f, 5.0f, "M48", 43.0f},
    {MetricCoarse, 52.0f, 5.0f, "M52", 47.0f},
    {MetricCoarse, 56.0f, 5.5f, "M56", 50.5f},
    {MetricCoarse, 60.0f, 5.5f, "M60", 54.5f},
    {MetricCoarse, 64.0f, 6.0f, "M64", 58.0f},
    {MetricCoarse, 68.0f, 6.0f, "M68", 62.0f},
    // Metric fine, ISO 261: the fine pitches the usual tap-drill tables list, smallest pitch
    // first for each diameter; tap drill = diameter - pitch (x.x5 of the 1.25 pitch rounded up).
    {MetricFine, 2.0f, 0.25f, "M2 x 0.25", 1.75f},
    {MetricFine, 2.5f, 0.35f, "M2.5 x 0.35", 2.15f},
    {MetricFine, 3.0f, 0.35f, "M3 x 0.35", 2.65f},
    {MetricFine, 3.5f, 0.35f, "M3.5 x 0.35", 3.15f},
    {MetricFine, 4.0f, 0.5f, "M4 x 0.5", 3.5f},
    {MetricFine, 4.5f, 0.5f, "M4.5 x 0.5", 4.0f},
    {MetricFine, 5.0f, 0.5f, "M5 x 0.5", 4.5f},
    {MetricFine, 5.5f, 0.5f, "M5.5 x 0.5", 5.0f},
    {MetricFine, 6.0f, 0.5f, "M6 x 0.5", 5.5f},
    {MetricFine, 6.0f, 0.75f, "M6 x 0.75", 5.25f},
    {MetricFine, 7.0f, 0.75f, "M7 x 0.75", 6.25f},
    {MetricFine, 8.0f, 0.5f, "M8 x 0.5", 7.5f},
    {MetricFine, 8.0f, 0.75f, "M8 x 0.75", 7.25f},
    {MetricFine, 8.0f, 1.0f, "M8 x 1", 7.0f},
    {MetricFine, 9.0f, 0.75f, "M9 x 0.75", 8.25f},
    {MetricFine, 9.0f, 1.0f, "M9 x 1", 8.0f},
    {MetricFine, 10.0f, 0.5f, "M10 x 0.5", 9.5f},
    {MetricFine, 10.0f, 0.75f, "M10 x 0.75", 9.25f},
    {MetricFine, 10.0f, 1.0f, "M10 x 1", 9.0f},
    {MetricFine, 10.0f, 1.25f, "M10 x 1.25", 8.8f},
    {MetricFine, 11.0f, 0.75f, "M11 x 0.75", 10.25f},
    {MetricFine, 11.0f, 1.0f, "M11 x 1", 10.0f},
    {MetricFine, 12.0f, 0.75f, "M12 x 0.75", 11.25f},
    {MetricFine, 12.0f, 1.0f, "M12 x 1", 11.0f},
    {MetricFine, 12.0f, 1.25f, "M12 x 1.25", 10.8f},
    {MetricFine, 12.0f, 1.5f, "M12 x 1.5", 10.5f},
    {MetricFine, 14.0f, 1.0f, "M14 x 1", 13.0f},
    {MetricFine, 14.0f, 1.25f, "M14 x 1.25", 12.8f},
    {MetricFine, 14.0f, 1.5f, "M14 x 1.5", 12.5f},
    {MetricFine, 15.0f, 1.0f, "M15 x 1", 14.0f},
    {MetricFine, 15.0f, 1.5f, "M15 x 1.5", 13.5f},
    {MetricFine, 16.0f, 1.0f, "M16 x 1", 15.0f},
    {MetricFine, 16.0f, 1.5f, "M16 x 1.5", 14.5f},
    {MetricFine, 17.0f, 1.0f, "M17 x 1", 16.0f},
    {MetricFine, 17.0f, 1.5f, "M17 x 1.5", 15.5f},
    {MetricFine, 18.0f, 1.0f, "M18 x 1", 17.0f},
    {MetricFine, 18.0f, 1.5f, "M18 x 1.5", 16.5f},
    {MetricFine, 18.0f, 2.0f, "M18 x 2", 16.0f},
    {MetricFine, 20.0f, 1.0f, "M20 x 1", 19.0f},
    {MetricFine, 20.0f, 1.5f, "M20 x 1.5", 18.5f},
    {MetricFine, 20.0f, 2.0f, "M20 x 2", 18.0f},
    {MetricFine, 22.0f, 1.0f, "M22 x 1", 21.0f},
    {MetricFine, 22.0f, 1.5f, "M22 x 1.5", 20.5f},
    {MetricFine, 22.0f, 2.0f, "M22 x 2", 20.0f},
    {MetricFine, 24.0f, 1.0f, "M24 x 1", 23.0f},
    {MetricFine, 24.0f, 1.5f, "M24 x 1.5", 22.5f},
    {MetricFine, 24.0f, 2.0f, "M24 x 2", 22.0f},
    {MetricFine, 25.0f, 1.0f, "M25 x 1", 24.0f},
    {MetricFine, 25.0f, 1.5f, "M25 x 1.5", 23.5f},
    {MetricFine, 25.0f, 2.0f, "M25 x 2", 23.0f},
    {MetricFine, 26.0f, 1.5f, "M26 x 1.5", 24.5f},
    {MetricFine, 27.0f, 1.0f, "M27 x 1", 26.0f},
    {MetricFine, 27.0f, 1.5f, "M27 x 1.5", 25.5f},
    {MetricFine, 27.0f, 2.0f, "M27 x 2", 25.0f},
    {MetricFine, 28.0f, 1.0f, "M28 x 1", 27.0f},
    {MetricFine, 28.0f, 1.5f, "M28 x 1.5", 26.5f},
    {MetricFine, 28.0f, 2.0f, "M28 x 2", 26.0f},
    {MetricFine, 30.0f, 1.0f, "M30 x 1", 29.0f},
    {MetricFine, 30.0f, 1.5f, "M30 x 1.5", 28.5f},
    {MetricFine, 30.0f, 2.0f, "M30 x 2", 28.0f},
    {MetricFine, 30.0f, 3.0f, "M30 x 3", 27.0f},
    {MetricFine, 32.0f, 1.5f, "M32 x 1.5", 30.5f},
    {MetricFine, 32.0f, 2.0f, "M32 x 2", 30.0f},
    {MetricFine, 33.0f, 1.5f, "M33 x 1.5", 31.5f},
    {MetricFine, 33.0f, 2.0f, "M33 x 2", 31.0f},
    {MetricFine, 33.0f, 3.0f, "M33 x 3", 30.0f},
    {MetricFine, 35.0f, 1.5f, "M35 x 1.5", 33.5f},
    {MetricFine, 36.0f, 1.5f, "M36 x 1.5", 34.5f},
    {MetricFine, 36.0f, 2.0f, "M36 x 2", 34.0f},
    {MetricFine, 36.0f, 3.0f, "M36 x 3", 33.0f},
    {MetricFine, 38.0f, 1.5f, "M38 x 1.5", 36.5f},
    {MetricFine, 39.0f, 1.5f, "M39 x 1.5", 37.5f},
    {MetricFine, 39.0f, 2.0f, "M39 x 2", 37.0f},
    {MetricFine, 39.0f, 3.0f, "M39 x 3", 36.0f},
    {MetricFine, 40.0f, 1.5f, "M40 x 1.5", 38.5f},
    {MetricFine, 40.0f, 2.0f, "M40 x 2", 38.0f},
    {MetricFine, 40.0f, 3.0f, "M40 x 3", 37.0f},
    {MetricFine, 42.0f, 1.5f, "M42 x 1.5", 40.5f},
    {MetricFine, 42.0f, 2.0f, "M42 x 2", 40.0f},
    {MetricFine, 42.0f, 3.0f, "M42 x 3", 39.0f},
    {MetricFine, 42.0f, 4.0f, "M42 x 4", 38.0f},
    {MetricFine, 45.0f, 1.5f, "M45 x 1.5", 43.5f},
    {MetricFine, 45.0f, 2.0f, "M45 x 2", 43.0f},
    {MetricFine, 45.0f, 3.0f, "M45 x 3", 42.0f},
    {MetricFine, 45.0f, 4.0f, "M45 x 4", 41.0f},
    {MetricFine, 48.0f, 1.5f, "M48 x 1.5", 46.5f},
    {MetricFine, 48.0f, 2.0f, "M48 x 2", 46.0f},
    {MetricFine, 48.0f, 3.0f, "M48 x 3", 45.0f},
    {MetricFine, 48.0f, 4.0f, "M48 x 4", 44.0f},
    {MetricFine, 52.0f, 2.0f, "M52 x 2", 50.0f},
    {MetricFine, 52.0f, 3.0f, "M52 x 3", 49.0f},
    {MetricFine, 52.0f, 4.0f, "M52 x 4", 48.0f},
    {MetricFine, 56.0f, 2.0f, "M56 x 2", 54.0f},
    {MetricFine, 56.0f, 3.0f, "M56 x 3", 53.0f},
    {MetricFine, 56.0f, 4.0f, "M56 x 4", 52.0f},
    {MetricFine, 60.0f, 2.0f, "M60 x 2", 58.0f},
    {MetricFine, 60.0f, 3.0f, "M60 x 3", 57.0f},
    {MetricFine, 60.0f, 4.0f, "M60 x 4", 56.0f},
    {MetricFine, 64.0f, 3.0f, "M64 x 3", 61.0f},
    {MetricFine, 64.0f, 4.0f, "M64 x 4", 60.0f},
    // Unified coarse, ASME B1.1 (numbered sizes: diameter 0.060 + 0.013 n inches).
    {UNC, 1.854f, 0.397f, "Nr. 1 - 64 UNC", 1.55f},
    {UNC, 2.184f, 0.454f, "Nr. 2 - 56 UNC", 1.85f},
    {UNC, 2.515f, 0.529f, "Nr. 3 - 48 UNC", 2.1f},
    {UNC, 2.845f, 0.635f, "Nr. 4 - 40 UNC", 2.35f},
    {UNC, 3.175f, 0.635f, "Nr. 5 - 40 UNC", 2.65f},
    {UNC, 3.505f, 0.794f, "Nr. 6 - 32 UNC", 2.85f},
    {UNC, 4.166f, 0.794f, "Nr. 8 - 32 UNC", 3.5f},
    {UNC, 4.826f, 1.058f, "Nr. 10 - 24 UNC", 3.9f},
    {UNC, 5.486f, 1.058f, "Nr. 12 - 24 UNC", 4.5f},
    {UNC, 6.35f, 1.27f, "1/4'' - 20 UNC", 5.1f},
    {UNC, 7.938f, 1.411f, "5/16'' - 18 UNC", 6.6f},
    {UNC, 9.525f, 1.588f, "3/8'' - 16 UNC", 8.0f},
    {UNC, 11.113f, 1.814f, "7/16'' - 14 UNC", 9.4f},
    {UNC, 12.7f, 1.954f, "1/2'' - 13 UNC", 10.8f},
    {UNC, 14.288f, 2.117f, "9/16'' - 12 UNC", 12.2f},
    {UNC, 15.875f, 2.309f, "5/8'' - 11 UNC", 13.5f},
    {UNC, 19.05f, 2.54f, "3/4'' - 10 UNC", 16.5f},
    {UNC, 22.225f, 2.822f, "7/8'' - 9 UNC", 19.5f},
    {UNC, 25.4f, 3.175f, "1'' - 8 UNC", 22.25f},
    {UNC, 28.575f, 3.629f, "1.1/8'' - 7 UNC", 25.0f},
    {UNC, 31.75f, 3.629f, "1.1/4'' - 7 UNC", 28.0f},
    {UNC, 34.925f, 4.233f, "1.3/8'' - 6 UNC", 30.75f},
    {UNC, 38.1f, 4.233f, "1.1/2'' - 6 UNC", 34.0f},
    {UNC, 44.45f, 5.08f, "1.3/4'' - 5 UNC", 39.5f},
    {UNC, 50.8f, 5.644f, "2'' - 4.5 UNC", 45.0f},
    // British Standard Whitworth, BS 84. After UNC on purpose: the 15 sizes where both share
    // diameter and pitch answer with the Whitworth designation and tap drill.
    {BSW, 1.588f, 0.423f, "1/16'' - 60 BSW", 1.2f},
    {BSW, 2.381f, 0.529f, "3/32'' - 48 BSW", 1.9f},
    {BSW, 3.175f, 0.635f, "1/8'' - 40 BSW", 2.55f},
    {BSW, 3.969f, 0.794f, "5/32'' - 32 BSW", 3.2f},
    {BSW, 4.763f, 1.058f, "3/16'' - 24 BSW", 3.7f},
    {BSW, 6.35f, 1.27f, "1/4'' - 20 BSW", 5.1f},
    {BSW, 7.938f, 1.411f, "5/16'' - 18 BSW", 6.5f},
    {BSW, 9.525f, 1.588f, "3/8'' - 16 BSW", 7.9f},
    {BSW, 12.7f, 2.117f, "1/2'' - 12 BSW", 10.5f},
    {BSW, 14.288f, 2.117f, "9/16'' - 12 BSW", 12.0f},
    {BSW, 15.875f, 2.309f, "5/8'' - 11 BSW", 13.5f},
    {BSW, 17.463f, 2.309f, "11/16'' - 11 BSW", 15.0f},
    {BSW, 19.05f, 2.54f, "3/4'' - 10 BSW", 16.25f},
    {BSW, 22.225f, 2.822f, "7/8'' - 9 BSW", 19.25f},
    {BSW, 25.4f, 3.175f, "1'' - 8 BSW", 22.0f},
    {BSW, 28.575f, 3.629f, "1.1/8'' - 7 BSW", 25.0f},
    {BSW, 31.75f, 3.629f, "1.1/4'' - 7 BSW", 28.0f},
    {BSW, 34.925f, 4.233f, "1.3/8'' - 6 BSW", 30.5f},
    {BSW, 38.1f, 4.233f, "1.1/2'' - 6 BSW", 33.5f},
    {BSW, 41.275f, 5.08f, "1.5/8'' - 5 BSW", 35.5f},
    {BSW, 44.45f, 5.08f, "1.3/4'' - 5 BSW", 39.0f},
    {BSW, 47.625f, 5.644f, "1.7/8'' - 4.5 BSW", 41.5f},
    {BSW, 50.8f, 5.644f, "2'' - 4.5 BSW", 44.5f},
    // Unified fine, ASME B1.1.
    {UNF, 1.854f, 0.353f, "Nr. 1 - 72 UNF", 1.55f},
    {UNF, 2.184f, 0.397f, "Nr. 2 - 64 UNF", 1.9f},
    {UNF, 2.515f, 0.454f, "Nr. 3 - 56 UNF", 2.15f},
    {UNF, 2.845f, 0.529f, "Nr. 4 - 48 UNF", 2.4f},
    {UNF, 3.175f, 0.577f, "Nr. 5 - 44 UNF", 2.7f},
    {UNF, 3.505f, 0.635f, "Nr. 6 - 40 UNF", 2.95f},
    {UNF, 4.166f, 0.706f, "Nr. 8 - 36 UNF", 3.5f},
    {UNF, 4.826f, 0.794f, "Nr. 10 - 32 UNF", 4.1f},
    {UNF, 5.486f, 0.907f, "Nr. 12 - 28 UNF", 4.6f},
    {UNF, 6.35f, 0.907f, "1/4'' - 28 UNF", 5.5f},
    {UNF, 7.938f, 1.058f, "5/16'' - 24 UNF", 6.9f},
    {UNF, 9.525f, 1.058f, "3/8'' - 24 UNF", 8.5f},
    {UNF, 11.113f, 1.27f, "7/16'' - 20 UNF", 9.9f},
    {UNF, 12.7f, 1.27f, "1/2'' - 20 UNF", 11.5f},
    {UNF, 14.288f, 1.411f, "9/16'' - 18 UNF", 12.9f},
    {UNF, 15.875f, 1.411f, "5/8'' - 18 UNF", 14.5f},
    {UNF, 19.05f, 1.588f, "3/4'' - 16 UNF", 17.5f},
    {UNF, 22.225f, 1.814f, "7/8'' - 14 UNF", 20.4f},
    {UNF, 25.4f, 2.117f, "1'' - 12 UNF", 23.25f},
    {UNF, 28.575f, 2.117f, "1.1/8'' - 12 UNF", 26.5f},
    {UNF, 31.75f, 2.117f, "1.1/4'' - 12 UNF", 29.5f},
    {UNF, 34.925f, 2.117f, "1.3/8'' - 12 UNF", 32.75f},
    {UNF, 38.1f, 2.117f, "1.1/2'' - 12 UNF", 36.0f},
    // Unified extra fine, ASME B1.1; tap drill = major diameter - pitch to 0.1 mm.
    {UNEF, 5.486f, 0.794f, "Nr. 12 - 32 UNEF", 4.7f},
    {UNEF, 6.35f, 0.794f, "1/4'' - 32 UNEF", 5.6f},
    {UNEF, 7.938f, 0.794f, "5/16'' - 32 UNEF", 7.1f},
    {UNEF, 9.525f, 0.794f, "3/8'' - 32 UNEF", 8.7f},
    {UNEF, 11.113f, 0.907f, "7/16'' - 28 UNEF", 10.2f},
    {UNEF, 12.7f, 0.907f, "1/2'' - 28 UNEF", 11.8f},
    {UNEF, 14.288f, 1.058f, "9/16'' - 24 UNEF", 13.2f},
    {UNEF, 15.875f, 1.058f, "5/8'' - 24 UNEF", 14.8f},
    {UNEF, 17.463f, 1.058f, "11/16'' - 24 UNEF", 16.4f},
    {UNEF, 19.05f, 1.27f, "3/4'' - 20 UNEF", 17.8f},
    {UNEF, 20.638f, 1.27f, "13/16'' - 20 UNEF", 19.4f},
    {UNEF, 22.225f, 1.27f, "7/8'' - 20 UNEF", 21.0f},
    {UNEF, 23.813f, 1.27f, "15/16'' - 20 UNEF", 22.5f},
    {UNEF, 25.4f, 1.27f, "1'' - 20 UNEF", 24.1f},
    {UNEF, 26.988f, 1.411f, "1.1/16'' - 18 UNEF", 25.6f},
    {UNEF, 28.575f, 1.411f, "1.1/8'' - 18 UNEF", 27.2f},
    {UNEF, 30.163f, 1.411f, "1.3/16'' - 18 UNEF", 28.8f},
    {UNEF, 31.75f, 1.411f, "1.1/4'' - 18 UNEF", 30.3f},
    {UNEF, 33.338f, 1.411f, "1.5/16'' - 18 UNEF", 31.9f},
    {UNEF, 34.925f, 1.411f, "1.3/8'' - 18 UNEF", 33.5f},
    {UNEF, 36.513f, 1.411f, "1.7/16'' - 18 UNEF", 35.1f},
    {UNEF, 38.1f, 1.411f, "1.1/2'' - 18 UNEF", 36.7f},
    {UNEF, 39.688f, 1.411f, "1.9/16'' - 18 UNEF", 38.3f},
    {UNEF, 41.275f, 1.411f, "1.5/8'' - 18 UNEF", 39.9f},
    // British Standard Fine, BS 84.
    {BSF, 4.763f, 0.794f, "3/16'' - 32 BSF", 4.0f},
    {BSF, 6.35f, 0.977f, "1/4'' - 26 BSF", 5.3f},
    {BSF, 7.938f, 1.155f, "5/16'' - 22 BSF", 6.8f},
    {BSF, 9.525f, 1.27f, "3/8'' - 20 BSF", 8.3f},
    {BSF, 11.113f, 1.411f, "7/16'' - 18 BSF", 9.7f},
    {BSF, 12.7f, 1.588f, "1/2'' - 16 BSF", 11.1f},
    {BSF, 14.288f, 1.588f, "9/16'' - 16 BSF", 12.7f},
    {BSF, 15.875f, 1.814f, "5/8'' - 14 BSF", 14.0f},
    {BSF, 19.05f, 2.117f, "3/4'' - 12 BSF", 16.75f},
    {BSF, 22.225f, 2.309f, "7/8'' - 11 BSF", 19.75f},
    {BSF, 25.4f, 2.54f, "1'' - 10 BSF", 22.75f},
    {BSF, 28.575f, 2.822f, "1.1/8'' - 9 BSF", 25.5f},
    {BSF, 31.75f, 2.822f, "1.1/4'' - 9 BSF", 28.5f},
    {BSF, 34.925f, 3.175f, "1.3/8'' - 8 BSF", 31.5f},
    {BSF, 38.1f, 3.175f, "1.1/2'' - 8 BSF", 34.5f},
    {BSF, 41.275f, 3.175f, "1.5/8'' - 8 BSF", 37.5f},
    {BSF, 44.45f, 3.629f, "1.3/4'' - 7 BSF", 40.0f},
    {BSF, 50.8f, 3.629f, "2'' - 7 BSF", 46.5f},
    // Parallel pipe threads G, ISO 228-1 (major diameter), written BSP.
    {G, 7.723f, 0.907f, "G1/16'' - 28 BSP", 6.8f},
    {G, 9.728f, 0.907f, "G1/8'' - 28 BSP", 8.8f},
    {G, 13.157f, 1.337f, "G1/4'' - 19 BSP", 11.8f},
    {G, 16.662f, 1.337f, "G3/8'' - 19 BSP", 15.25f},
    {G, 20.955f, 1.814f, "G1/2'' - 14 BSP", 19.0f},
    {G, 22.911f, 1.814f, "G5/8'' - 14 BSP", 21.0f},
    {G, 26.441f, 1.814f, "G3/4'' - 14 BSP", 24.5f},
    {G, 30.201f, 1.814f, "G7/8'' - 14 BSP", 28.25f},
    {G, 33.249f, 2.309f, "G1'' - 11 BSP", 30.75f},
    {G, 37.897f, 2.309f, "G1.1/8'' - 11 BSP", 35.5f},
    {G, 41.91f, 2.309f, "G1.1/4'' - 11 BSP", 39.5f},
    {G, 47.803f, 2.309f, "G1.1/2'' - 11 BSP", 45.25f},
    {G, 53.746f, 2.309f, "G1.3/4'' - 11 BSP", 51.1f},
    {G, 59.614f, 2.309f, "G2'' - 11 BSP", 57.0f},
    {G, 65.71f, 2.309f, "G2.1/4'' - 11 BSP", 63.1f},
    {G, 75.184f, 2.309f, "G2.1/2'' - 11 BSP", 72.6f},
    {G, 81.534f, 2.309f, "G2.3/4'' - 11 BSP", 79.0f},
    {G, 87.884f, 2.309f, "G3'' - 11 BSP", 85.5f},
    {G, 100.33f, 2.309f, "G3.1/2'' - 11 BSP", 97.75f},
    {G, 113.03f, 2.309f, "G4'' - 11 BSP", 110.5f},
    // American taper pipe threads, ASME B1.20.1: key = E0 + 0.8 p, tap drill = E0 - 0.8 p
    // (E0 the pitch diameter at the small end of the external thread).
    {NPT, 7.641f, 0.941f, "1/16 - 27 NPT", 6.135f},
    {NPT, 9.986f, 0.941f, "1/8 - 27 NPT", 8.481f},
    {NPT, 13.255f, 1.411f, "1/4 - 18 NPT", 10.997f},
    {NPT, 16.674f, 1.411f, "3/8 - 18 NPT", 14.416f},
    {NPT, 20.716f, 1.814f, "1/2 - 14 NPT", 17.813f},
    {NPT, 26.031f, 1.814f, "3/4 - 14 NPT", 23.128f},
    {NPT, 32.593f, 2.209f, "1 - 11 1/2 NPT", 29.059f},
    {NPT, 41.318f, 2.209f, "1 1/4 - 11 1/2 NPT", 37.784f},
    {NPT, 47.388f, 2.209f, "1 1/2 - 11 1/2 NPT", 43.854f},
    {NPT, 59.4f, 2.209f, "2 - 11 1/2 NPT", 55.866f},
    {NPT, 71.616f, 3.175f, "2 1/2 - 8 NPT", 66.536f},
    {NPT, 87.392f, 3.175f, "3 - 8 NPT", 82.312f},
    // Dryseal taper pipe threads, ASME B1.20.3: as NPT with 0.866 p.
    {NPTF, 7.703f, 0.941f, "1/16 - 27 NPTF", 6.073f},
    {NPTF, 10.048f, 0.941f, "1/8 - 27 NPTF", 8.418f},
    {NPTF, 13.348f, 1.411f, "1/4 - 18 NPTF", 10.904f},
    {NPTF, 16.767f, 1.411f, "3/8 - 18 NPTF", 14.323f},
    {NPTF, 20.835f, 1.814f, "1/2 - 14 NPTF", 17.693f},
    {NPTF, 26.15f, 1.814f, "3/4 - 14 NPTF", 23.008f},
    {NPTF, 32.739f, 2.209f, "1 - 11 1/2 NPTF", 28.913f},
    {NPTF, 41.464f, 2.209f, "1 1/4 - 11 1/2 NPTF", 37.638f},
    {NPTF, 47.533f, 2.209f, "1 1/2 - 11 1/2 NPTF", 43.708f},
    {NPTF, 59.546f, 2.209f, "2 - 11 1/2 NPTF", 55.72f},
    {NPTF, 71.826f, 3.175f, "2 1/2 - 8 NPTF", 66.327f},
    {NPTF, 87.601f, 3.175f, "3 - 8 NPTF", 82.102f},
};

// Parallel internal pipe threads Rp, ISO 7-1, keyed by the gauge diameter
// (the G major diameter); the core diameter is the usual tap drill.
const std::vector<ThreadRow> kRp = {
    {Rp, 7.723f, 0.907f, "Rp1/16'' - 28 BSP", 6.6f},
    {Rp, 9.728f, 0.907f, "Rp1/8'' - 28 BSP", 8.6f},
    {Rp, 13.157f, 1.337f, "Rp1/4'' - 19 BSP", 11.5f},
    {Rp, 16.662f, 1.337f, "Rp3/8'' - 19 BSP", 15.0f},
    {Rp, 20.955f, 1.814f, "Rp1/2'' - 14 BSP", 18.5f},
    {Rp, 26.441f, 1.814f, "Rp3/4'' - 14 BSP", 24.0f},
    {Rp, 33.249f, 2.309f, "Rp1'' - 11 BSP", 30.25f},
    {Rp, 41.91f, 2.309f, "Rp1.1/4'' - 11 BSP", 39.0f},
    {Rp, 47.803f, 2.309f, "Rp1.1/2'' - 11 BSP", 45.0f},
    {Rp, 59.614f, 2.309f, "Rp2'' - 11 BSP", 56.5f},
    {Rp, 75.184f, 2.309f, "Rp2.1/2'' - 11 BSP", 72.0f},
    {Rp, 87.884f, 2.309f, "Rp3'' - 11 BSP", 84.5f},
    {Rp, 100.33f, 2.309f, "Rp3.1/2'' - 11 BSP", 97.0f},
    {Rp, 113.03f, 2.309f, "Rp4'' - 11 BSP", 109.5f},
};

// Self-locking metric sizes (coarse pitch).
const std::vector<float> kLk = {4, 5, 6, 7, 8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 27, 30, 33, 36};

// Marks the two families whose cutting angle is reported as well: Designation_Filetage then sets
// its angle argument, and Caracteristiques_Filetage switches to the record text. A further taper
// family has to be added here to get either treatment.
bool isTaper(ThreadFamily f) { return f == NPT || f == NPTF; }

// The designation and its apostrophe padded to the column of the values.
QString recordText(const QString& designation, float core, float pitch, bool taper)
{
    // Builds a one-line record for results that carry their values inside the designation. For the
    // 1/8 - 27 NPT row the text is the name, an apostrophe, spaces up to column 20, then the core
    // diameter 8.481, the pitch 0.941 and the cut angle.
    QString s = designation + QLatin1Char('\'');
    // The apostrophe counts towards the 20 characters, so M8 LK with its apostrophe has 6 and
    // receives 14 spaces. Nothing is cut off: a longer name would push the values to the right.
    // The longest names in the tables, such as 1 1/4 - 11 1/2 NPTF, fill the 20 exactly.
    while (s.size() < 20)
        s += QLatin1Char(' ');
    // Both numbers are right-aligned in nine characters with three decimals, so 6.8 is written as
    // four spaces and 6.800. This form of arg formats with a decimal point whatever the user's
    // locale, which keeps the record the same on every machine.
    s += QStringLiteral(": Core_diameter =") + QStringLiteral("%1").arg(double(core), 9, 'f', 3)
        + QStringLiteral(" : Pitch =") + QStringLiteral("%1").arg(double(pitch), 9, 'f', 3);
    // The angle is written out as text here, while Designation_Filetage returns ThreadTaperAngle.
    // The two hold the same value and have to be changed together.
    if (taper)
        s += QStringLiteral(" : Cut_Angle = 3.566");
    return s;
}

// Returns the first row of the family at exactly this diameter, or null when there is none. The
// family test keeps standards with equal sizes apart: at 6.35, UNC finds 1/4'' - 20 UNC and BSW
// finds 1/4'' - 20 BSW, although the search by diameter and pitch answers with the Whitworth row
// only. The pointer leads into a constant table that is never resized, so callers may hold it
// without owning it.
const ThreadRow* findRow(ThreadFamily family, float diameter)
{
    // Rp has a table of its own because its rows share diameter and pitch with G rows. At 20.955
    // and 1.814 both G1/2'' and Rp1/2'' exist; in one table the Rp row, placed later, would
    // replace the G answer of Designation_Filetage.
    const auto& rows = family == Rp ? kRp : kDesignations;
    for (const ThreadRow& r : rows)
        if (r.family == family && r.diameter == diameter)
            return &r;
    return nullptr;
}

// A self-locking size is a coarse metric row admitted by the list kLk. Diameter 8 is listed, so
// the M8 row with drill 6.8 and pitch 1.25 is returned. Diameter 3 is not, so the result is null
// even though a coarse M3 row exists. Each listed size has its coarse row at present; a size added
// to the list alone would still give null.
const ThreadRow* findLk(float diameter)
{
    for (float s : kLk)
        if (s == diameter)
            return findRow(MetricCoarse, diameter);
    return nullptr;
}
} // namespace

// The three accessors hand out references to the tables themselves, so nothing is copied and the
// references stay good while the program runs. The tables are filled during start-up, so they
// should not be read from the initialisation of a global object in another source file.
const std::vector<ThreadRow>& threadDesignationTable() { return kDesignations; }
const std::vector<ThreadRow>& threadRpTable() { return kRp; }
const std::vector<float>& threadLkSizes() { return kLk; }

// Walks the whole table and never leaves early, since a later fitting row has to win. There are
// three outcomes: a fit gives the name and drill, a known diameter with a foreign pitch gives an
// empty text silently, and an unknown diameter gives an empty text and a status message. With
// diameter 8, pitch 1.25 gives M8 and 6.8, and pitch 1.1 gives an empty text without a message.
QString Designation_Filetage(float diameter, float pitch, float& tapDrill, float& angle)
{
    // Remembers that the diameter was met at least once, whatever the pitch. This is what
    // separates the silent failure from the reported one after the loop.
    bool group = false;
    QString designation;
    for (const ThreadRow& r : kDesignations) {
        // The comparison is exact on float values, with no tolerance. A 5/16 inch diameter passed
        // as 7.9375 misses the key 7.938 and counts as unknown, so callers have to bring inch
        // sizes and pitches to the three decimals of the table first.
        if (r.diameter != diameter)
            continue;
        group = true;
        if (r.pitch != pitch)
            continue;
        // Every fitting row overwrites: when two standards share diameter and
        // pitch, the later row stands.
        designation = QString::fromLatin1(r.designation);
        tapDrill = r.tapDrill;
        // The angle is set on a taper row but not restored by a later parallel one. This works
        // because no taper row shares its diameter and pitch with a row of another family; a new
        // row should keep it so.
        if (isTaper(r.family))
            angle = ThreadTaperAngle;
    }
    // Only a diameter found in no row ends up here. The Rp table is not consulted, but its
    // diameters are all present as G rows, so they do not raise the message.
    if (!group) {
        ModuleGeneral::Message_Statut(QStringLiteral("Type de filetage inconnu : Pas=") + vb::CStr(pitch)
                                      + QStringLiteral(" | Diam=") + vb::CStr(diameter));
        return QString();
    }
    // Still empty when the diameter was known but no pitch fitted; tapDrill and angle are then as
    // the caller passed them, so the empty text is the sign to test.
    return designation;
}

// Resolves the code to a standard, then the diameter to a row, and then writes the result in one
// of two shapes. Plain standards fill all three outputs; LK, NPT and NPTF fill the designation
// alone. A miss on the diameter also touches only the designation, so a caller that reuses its
// variables has to reset core and pitch itself or it will see earlier values.
void Caracteristiques_Filetage(float diameter, const QString& code, QString& designation, float& core,
                               float& pitch)
{
    struct Standard {
        const char* code;
        ThreadFamily family;
        const char* unknownSuffix; // after d / 25.4 for the inch standards
    };
    // Ties each code to the family that findRow searches. Codes and family names differ in places:
    // BSP means the G rows and BSPR the Rp rows. The metric codes and LK have no suffix, because
    // their fallback names are built in branches of their own; a new code without a suffix needs
    // such a branch too.
    static const Standard standards[] = {
        {"M", MetricCoarse, nullptr}, {"MF", MetricFine, nullptr}, {"UNC", UNC, "'' - ? UNC"},
        {"UNF", UNF, "'' - ? UNF"},   {"UNEF", UNEF, "'' - ? UNEF"}, {"BSW", BSW, "'' - ? BSW"},
        {"BSF", BSF, " '' - ? BSF"},  {"BSP", G, "'' - ? BSP"},      {"BSPR", Rp, "'' - ? BSP"},
        {"NPT", NPT, "'' - ? NPT"},   {"NPTF", NPTF, "'' - ? NPTF"}, {"LK", MetricCoarse, nullptr},
    };
    const Standard* std = nullptr;
    // The match is on the full text and case-sensitive, so a lower-case code or one with a
    // trailing space counts as unknown. Codes are unique, so letting the loop run on changes
    // nothing.
    for (const Standard& s : standards)
        if (code == QLatin1String(s.code))
            std = &s;
    if (!std) {
        ModuleGeneral::Message_Statut(QStringLiteral("Type de filetage inconnu :") + code);
        return;
    }
    const bool lk = code == QLatin1String("LK");
    // LK is singled out because its sizes are a subset of the coarse ones: going through findRow
    // with the family in its entry would also accept diameters that are not in kLk, such as 3.
    const ThreadRow* row = lk ? findLk(diameter) : findRow(std->family, diameter);
    if (!row) {
        const QString first = code == QLatin1String("M") ? QStringLiteral("Type de filetage inconnu pour conversion : ")
                                                          : QStringLiteral("Type de filetage inconnu :");
        ModuleGeneral::Message_Statut(first + code + QStringLiteral(" | ") + vb::CStr(diameter));
        const QString d = vb::CStr(diameter);
        // The fallback names of the inch standards show the size in inches, so the millimetre key
        // is converted back: 127 gives 5. The division is done in double and then narrowed to
        // float.
        const QString inches = vb::CStr(float(double(diameter) / 25.4));
        // Makes a placeholder name for a known standard without this diameter. M at 13 gives M13
        // ?, MF at 13 gives M13 x ?, and LK at 3 gives M3 LK with no question mark and no values.
        // At 127, UNC gives 5'' - ? UNC and BSP puts G in front of the same inch figure. The final
        // branch relies on the suffix, so the codes that have none must be caught above it.
        if (code == QLatin1String("M"))
            designation = QStringLiteral("M") + d + QStringLiteral(" ?");
        else if (code == QLatin1String("MF"))
            designation = QStringLiteral("M") + d + QStringLiteral(" x ?");
        else if (lk)
            designation = QStringLiteral("M") + d + QStringLiteral(" LK");
        else if (code == QLatin1String("BSP"))
            designation = QStringLiteral("G") + inches + QLatin1String(std->unknownSuffix);
        else if (code == QLatin1String("BSPR"))
            designation = QStringLiteral("Rp") + inches + QLatin1String(std->unknownSuffix);
        else
            designation = inches + QLatin1String(std->unknownSuffix);
        return;
    }
    // Tested before the general case because the row found is an ordinary coarse one and would
    // otherwise come out as plain M8. The suffix LK is added to the name, and the core diameter
    // and pitch go into the record text instead of the parameters.
    if (lk) {
        designation = recordText(QString::fromLatin1(row->designation) + QStringLiteral(" LK"), row->tapDrill,
                                 row->pitch, false);
        return;
    }
    // Here the tap drill of the row serves as the core diameter in the record. NPT at 9.986 finds
    // the 1/8 - 27 row and writes 8.481 as core diameter; the diameter has to be the table's own
    // key, not the nominal pipe size.
    if (isTaper(row->family)) {
        designation = recordText(QString::fromLatin1(row->designation), row->tapDrill, row->pitch, true);
        return;
    }
    // The only path that sets core and pitch. BSPR at 20.955 gives Rp1/2'' - 14 BSP with core 18.5
    // and pitch 1.814, while BSP at the same diameter gives the G1/2'' row with core 19.0.
    designation = QString::fromLatin1(row->designation);
    core = row->tapDrill;
    pitch = row->pitch;
}

} // namespace AA_Module_Conversion
