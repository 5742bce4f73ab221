#!/usr/bin/env python3
"""Start-up of the real program, as a user starts it, to the window ready.

The program (build/bin/tallemo) is started on the offscreen platform (or the
one --platform names) in a throw-away program folder whose default library
is, in turn, the shipped sample library (cnf/tool.xml) and a generated library of N elements
(`tltool generate native N`). A test script of one step ("close") makes the
program write "close" on standard error at the first turn of its event loop,
once the window is built, the library read and its tree filled: the time
that line arrives is "ready". The time the process ends (after the window is
closed and the library freed) is given too.

Runs alternate between the two libraries so that both see the same load on a
shared machine; best and median of N runs each, and their ratio. With
--callgrind, each start is also run once under callgrind, dumped at the first
event-loop step, which gives the instructions to the window ready, those of
every thread together (the whole run's count is given beside it). They are
counted on the offscreen platform whatever --platform says, so that they do
not depend on a display server.

The library files are checked unchanged after the runs: opening never
rewrites them.

    python3 bench/startup_real.py [--build build] [--elements 10000] [--runs 7] [--callgrind]
"""

import argparse
import glob
import hashlib
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

SOURCE = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def environment(dossier, home, script, plateforme):
    env = dict(os.environ)
    env["QT_QPA_PLATFORM"] = plateforme
    env["TALLEMO_HOME"] = home
    env["TALLEMO_REGISTRY"] = os.path.join(dossier, os.path.basename(home) + "-registry.ini")
    env["TALLEMO_TEST_SCRIPT"] = script
    # A first start on a locale whose decimal separator is not "." stops on
    # the box that says so, which the script does not answer.
    env["LC_ALL"] = "C.UTF-8"
    env.pop("TALLEMO_CLOSE_AFTER_MS", None)
    return env


def one_start(programme, env):
    """Seconds to the window ready and to the end of the process."""
    debut = time.perf_counter()
    p = subprocess.Popen([programme], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    pret = None
    lignes = []
    for ligne in p.stderr:
        lignes.append(ligne.rstrip("\n"))
        if pret is None and ligne.strip() == "close":
            pret = time.perf_counter() - debut
    code = p.wait()
    fin = time.perf_counter() - debut
    if code != 0 or pret is None:
        sys.exit("the program ended with code %d before the window was ready:\n%s" % (code, "\n".join(lignes)))
    return pret, fin


def instructions(programme, env, dossier, nom):
    """Instructions to the window ready and for the whole run, under callgrind."""
    prefixe = os.path.join(dossier, "callgrind." + nom)
    for f in glob.glob(prefixe + "*"):
        os.remove(f)
    env = dict(env, QT_QPA_PLATFORM="offscreen")
    subprocess.run(["valgrind", "--tool=callgrind", "--callgrind-out-file=" + prefixe + ".%p",
                    "--dump-before=*ScriptEssai*suivante*", programme],
                   env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
    parts = []
    for f in glob.glob(prefixe + ".*"):
        with open(f, encoding="latin-1") as fh:
            texte = fh.read()
        m = re.search(r"^part: (\d+)", texte, re.M)
        t = re.search(r"^(?:totals|summary): (\d+)", texte, re.M)
        parts.append((int(m.group(1)) if m else 0, int(t.group(1)) if t else 0))
    parts.sort()
    if len(parts) < 2:
        sys.exit("callgrind gave no dump at the window ready for " + nom)
    return parts[0][1], sum(n for _, n in parts)


def empreinte(chemin):
    with open(chemin, "rb") as f:
        return hashlib.sha256(f.read()).hexdigest()


def main():
    a = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    a.add_argument("--build", default=os.path.join(SOURCE, "build"))
    a.add_argument("--elements", type=int, default=10000)
    a.add_argument("--runs", type=int, default=7)
    a.add_argument("--callgrind", action="store_true")
    a.add_argument("--platform", default="offscreen",
                   help="Qt platform; xcb runs on the display of $DISPLAY (for instance under xvfb-run -a)")
    args = a.parse_args()
    programme = os.path.join(args.build, "bin", "tallemo")
    tltool = os.path.join(args.build, "bin", "tltool")

    with tempfile.TemporaryDirectory(prefix="tallemo-startup-") as dossier:
        script = os.path.join(dossier, "ready.script")
        with open(script, "w") as f:
            f.write("close\n")
        cas = []
        for nom in ("sample", "%dk" % (args.elements // 1000) if args.elements % 1000 == 0 else str(args.elements)):
            home = os.path.join(dossier, nom)
            os.makedirs(home)
            bibliotheque = os.path.join(home, "tool.xml")
            if nom == "sample":
                shutil.copyfile(os.path.join(SOURCE, "cnf", "tool.xml"), bibliotheque)
            else:
                subprocess.run([tltool, "generate", "native", str(args.elements), bibliotheque],
                               stdout=subprocess.DEVNULL, check=True)
            cas.append({"nom": nom, "env": environment(dossier, home, script, args.platform), "fichier": bibliotheque,
                        "octets": os.path.getsize(bibliotheque), "empreinte": empreinte(bibliotheque),
                        "pret": [], "fin": []})

        # A first start of each installs the configuration and warms the caches.
        for c in cas:
            one_start(programme, c["env"])
        for _ in range(args.runs):
            for c in cas:
                pret, fin = one_start(programme, c["env"])
                c["pret"].append(pret)
                c["fin"].append(fin)
        if args.callgrind:
            for c in cas:
                c["ir_pret"], c["ir_tout"] = instructions(programme, c["env"], dossier, c["nom"])

        for c in cas:
            if empreinte(c["fichier"]) != c["empreinte"]:
                sys.exit("the library file of %s was rewritten by a start" % c["nom"])

        print("Start-up to the window ready, %d runs each (%s)" % (args.runs, args.platform))
        print("%-8s %10s %10s %10s %10s %10s" % ("library", "file_MB", "ready_best", "ready_med", "exit_best",
                                                  "exit_med"))
        for c in cas:
            print("%-8s %10.2f %9.3fs %9.3fs %9.3fs %9.3fs" % (c["nom"], c["octets"] / 1e6, min(c["pret"]),
                                                             statistics.median(c["pret"]), min(c["fin"]),
                                                             statistics.median(c["fin"])))
        s, g = cas
        print("ratio    %10s %9.2fx %9.2fx %9.2fx %9.2fx" % ("", min(g["pret"]) / min(s["pret"]),
                                                          statistics.median(g["pret"]) / statistics.median(s["pret"]),
                                                          min(g["fin"]) / min(s["fin"]),
                                                          statistics.median(g["fin"]) / statistics.median(s["fin"])))
        if args.callgrind:
            print()
            print("Instructions (callgrind)")
            print("%-8s %14s %14s" % ("library", "to_ready_M", "whole_run_M"))
            for c in cas:
                print("%-8s %14.1f %14.1f" % (c["nom"], c["ir_pret"] / 1e6, c["ir_tout"] / 1e6))
            print("ratio    %13.2fx %13.2fx" % (g["ir_pret"] / s["ir_pret"], g["ir_tout"] / s["ir_tout"]))
        print()
        print("runs (ready s): " + "; ".join(
            "%s %s" % (c["nom"], " ".join("%.3f" % x for x in c["pret"])) for c in cas))


if __name__ == "__main__":
    main()
