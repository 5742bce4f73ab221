#!/usr/bin/env bash
# Each reference STEP model loads in Open CASCADE's STEP reader and its faces
# make one solid: every face builder writes its own edges, so the faces are
# sewn (tolerance 0.001 mm, the files carry four decimals) into one shell
# with the expected number of faces and no free edge, which closes a solid
# of positive volume. Every model of the folder must be in the table below.
# Skipped (exit 77) when Open CASCADE's command interpreter (DRAWEXE,
# Debian's occt-draw) is not installed, unless TALLEMO_REQUIRE_OCCT is set
# (test.sh installs it), then that fails. The interpreter runs in batch mode
# (-b): no display, no terminal, nothing read from standard input.
set -u
dir=${1:?usage: step3d_occt.sh FIXTURE_DIR}

draw=$(command -v DRAWEXE || command -v occt-draw || true)
if [ -z "$draw" ]; then
  if [ -n "${TALLEMO_REQUIRE_OCCT:-}" ]; then
    echo "FAIL Open CASCADE (DRAWEXE, package occt-draw) not installed"
    exit 1
  fi
  echo "Open CASCADE (DRAWEXE) not installed: skipped"
  exit 77
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The interpreter loads its plug-ins by their unversioned names, which only
# the development packages install: link them from the versioned ones.
mkdir "$work/lib"
for f in /usr/lib/*/libTK*.so.7 /usr/lib/libTK*.so.7 /usr/local/lib/libTK*.so.7; do
  [ -e "$f" ] && ln -sf "$f" "$work/lib/$(basename "$f" .7)"
done
export LD_LIBRARY_PATH="$work/lib${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}"

# model file : faces [: shell]. "shell": only the sewn shell is checked. The
# ball end's sphere is a torus of major radius 0, which Open CASCADE bounds
# wrongly on one side (the solid comes out lopsided), so its volume is not
# checked.
cases="
fraise_plate_3D.stp:7
fraise_plate_sans_couronne_3D.stp:6
foret_3D.stp:7
fraise_torique_3D.stp:11
fraise_boule_3D.stp:7:shell
composant_cones_3D.stp:12
composant_3pts_3D.stp:3
"
status=0
for f in "$dir"/*.stp; do
  case "$cases" in
    *"$(basename "$f"):"*) ;;
    *) echo "FAIL $(basename "$f"): no expected face count in $0"; status=1 ;;
  esac
done
for c in $cases; do
  IFS=: read -r file faces mode <<<"$c"
  cp "$dir/$file" "$work/model.stp"
  cat > "$work/check.tcl" <<TCL
pload MODELING XSDRAW
stepread $work/model.stp s *
sewing sw 0.001 s_1
freebounds sw 0.001
puts "FREE [nbshapes sw_c]"
puts "SEWN [nbshapes sw]"
shape so so
add sw so
puts "SOLID [nbshapes so]"
puts "CHECK [checkshape so]"
vprops so
TCL
  out=$(cd "$work" && DISPLAY= timeout 120 "$draw" -b -f "$work/check.tcl" 2>&1 </dev/null)
  # The counts of one section of the output ("FREE", "SEWN", "SOLID").
  count() { printf '%s\n' "$out" | sed -n "/^$1 /,/SHAPE/p" | sed -n "s/^ *$2 *: *\([0-9]*\).*/\1/p" | head -1; }
  free=$(count FREE EDGE)
  shells=$(count SEWN SHELL)
  got=$(count SEWN FACE)
  solids=$(count SOLID SOLID)
  mass=$(printf '%s\n' "$out" | sed -n 's/^ *Mass *: *\([0-9.eE+-]*\).*/\1/p' | head -1)
  if [ "$mode" = shell ] && [ "$free" = 0 ] && [ "$shells" = 1 ] && [ "$got" = "$faces" ]; then
    echo "ok   $file: 1 closed shell, $got faces"
  elif [ "$free" = 0 ] && [ "$shells" = 1 ] && [ "$got" = "$faces" ] && [ "$solids" = 1 ] &&
     printf '%s\n' "$out" | grep -q "This shape seems to be valid" &&
     awk -v m="${mass:-0}" 'BEGIN { exit !(m > 0) }'; then
    echo "ok   $file: 1 solid, $got faces, volume $mass"
  else
    echo "FAIL $file: free edges '${free:-?}', shells '${shells:-?}', faces '${got:-?}' (expected $faces), solids '${solids:-?}', volume '${mass:-?}'"
    printf "%s\n" "$out" | grep -v "^ *[A-Z]* *: [0-9]*$" | tail -12
    status=1
  fi
done
exit $status
