#!/usr/bin/env bash
# Checks that the sources include only downward: a folder may include its own
# floor and the floors below it, never one above.
#   core <- model <- (libfiles, geometry, cutting, gammes, profile_editor, formats) <- ui <- app
# Prints each include that runs upward and exits 1 if there is any.
set -euo pipefail
cd "$(dirname "$0")/.."

grep -rnE --include='*.h' --include='*.hpp' --include='*.cpp' \
  '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' src |
  awk '
    BEGIN {
      etage["core"] = 0
      etage["model"] = 1
      etage["libfiles"] = 2; etage["geometry"] = 2; etage["cutting"] = 2
      etage["gammes"] = 2; etage["profile_editor"] = 2; etage["formats"] = 2
      etage["ui"] = 3
      etage["app"] = 4
      fautes = 0
    }
    {
      # src/FOLDER/.../file.cpp:LINE:#include "TARGET"
      split($0, champs, ":")
      fichier = champs[1]; ligne = champs[2]
      split(fichier, morceaux, "/")
      dossier = morceaux[2]
      if (!(dossier in etage)) next
      cible = $0
      sub(/^[^"]*"/, "", cible)
      sub(/".*$/, "", cible)
      # An include relative to the file (../ui/x.h) names the folder after the climb.
      while (substr(cible, 1, 3) == "../") cible = substr(cible, 4)
      n = index(cible, "/")
      if (n == 0) next
      haut = substr(cible, 1, n - 1)
      if (!(haut in etage)) next
      if (etage[haut] > etage[dossier]) {
        printf "%s:%s: %s includes %s (a higher floor)\n", fichier, ligne, dossier, cible
        fautes++
      }
    }
    END {
      if (fautes > 0) {
        printf "include-direction: %d include(s) run upward\n", fautes > "/dev/stderr"
        exit 1
      }
      print "include-direction: every include runs downward"
    }'
