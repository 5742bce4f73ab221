#pragma once
// SVG outlines of tools and holders (one group per outline, straight lines
// and circular arcs only), read into the library or into the profile
// editor's drawing, and the contour routines shared with the GDML reader.

#include <QMap>
#include <QString>
#include <vector>

#include "model/holder.h"
#include "profile_editor/moddrafting.h"

namespace LECTURE_SVG {

// Modes: 0 a new library element, 1 read and store nothing, 2 fill the
// cutter of that index, 3 fill the component of that index. The cutting flag
// keeps the cutting outlines. Result: 0 read, 1 no path or no file, -1 the
// first two lines are not as required, 3 a path that is not "M x y A ...",
// otherwise the failure's number (4 when it is 0).
int Lecture_SVG(const QString& path, bool cutting, int mode, int index);
// Reads any SVG drawing into drawing 0, on the layer "NOCUT" inside a group
// whose attributes say "NoCut" and "CUT" elsewhere, and widens the box the
// caller set to zeros. Lines, polylines, polygons, rectangles, circles,
// ellipses and paths are read through their transforms; curves that cannot
// stay lines or circular arcs become short lines. The drawn elements and
// path commands it does not read are counted into nonLus when given. False
// when nothing was read.
bool Lecture_SVG_Dessin(const QString& path, Drawings_t& drawings, DraftLine& box,
                        QMap<QString, int>* nonLus = nullptr);

// Contour routines on a 1-based point list and its count.
void Encombrement_Contour(int count, const VBArray<ProfilPoint>& pts, float& minX, float& maxX, float& minY,
                          float& maxY);
float Y_Mini_Contour(int count, const VBArray<ProfilPoint>& pts);
float Y_Maxi_Contour(int count, const VBArray<ProfilPoint>& pts);
void Fermer_Contour_Axe(int& count, VBArray<ProfilPoint>& pts);
// On a 0-based list, with "on the axis" a "C" point whose X is below the
// smallest chain X plus 0.01: drops the first point when it and the next are on the
// axis, then the last point when it and the one before are; then, at the
// first two neighbours i, i+1 on the axis, reopens the closed outline there:
// points i+1 .. end, then 1 .. i (the closing point 0 is dropped). True when
// any of these changed the list.
bool Retirer_Parcours_Axe(std::vector<ProfilPoint>& v);
// Removes the outline's run along the axis and orients it. With the setting
// Optim_Profil_GDML, keeps the half-profile from the lowest point to the
// point after the highest (to the highest when it is the last point).
void Nettoyer_Contour_SVG(int& count, VBArray<ProfilPoint>& pts);

} // namespace LECTURE_SVG

namespace LECTURE_GDML {

// Reads the revolved contours of a GDML file (UTF-8, one element a line):
// without an assembly, new basic holders, end cutters and collision
// components; with one (flag set or index not 0), the profiles of its
// components and cutter. 0 read, 1 no path or no file, -1 the declaration
// is not `<?xml version="1.0" encoding="utf-8"?>`, otherwise the failure's
// number (4 when it is 0).
int Lecture_GDML(const QString& path, bool assembly, int index);
// Turns each point (X, Y), as the vector (X, 0, Y), about the axis by the
// angle (degrees), then adds the translation's x and z.
void Transformer_Contour(int count, VBArray<ProfilPoint>& pts, const Point3D& translation, const Point3D& axis,
                         double angle);
void Optimiser_Contour_GDML(int& count, VBArray<ProfilPoint>& pts);
// Three numbers separated by single blanks, else (0, 0, 0).
Point3D Lire_Vecteur(const QString& text);
// "x y" gives (x, -y) of that kind; anything else (0, 0) without kind.
ProfilPoint Lire_Point_Contour(const QString& text, const QString& kind);

void Decaler_Contour_Y(int count, VBArray<ProfilPoint>& pts, float d);
// Keeps point 1 and every later point that differs from the one before it
// in X or Y, or is an arc centre ("M").
void Supprimer_Points_Doubles(int& count, VBArray<ProfilPoint>& pts);

} // namespace LECTURE_GDML

namespace ModuleHLD {

// The first point chain of a .hld file as lines on layer "1" of drawing 0;
// box P1 the first point, P2 the largest X and Y. False when nothing was read.
// The later chains ("#1" lines) are counted into nonLus when given.
bool Lecture_HLD_Dessin(const QString& path, Drawings_t& drawings, DraftLine& box,
                        QMap<QString, int>* nonLus = nullptr);

} // namespace ModuleHLD
