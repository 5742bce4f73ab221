#!/usr/bin/env bash
# Checks that every source of the program, its tests and its tools compiles
# with clang as well as with g++ (syntax and semantics only, no code made):
# the two compilers accept different things (a structured binding captured in
# a lambda, for one), and the sanitizer and fuzz builds need clang.
# Uses the compile commands of an existing build folder (after its build, so
# that the generated moc and resource files are there). TALLEMO_CLANG_ONLY=TEXT
# checks only the sources whose path holds TEXT.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${TALLEMO_BUILD_DIR:-build}
jobs=${TALLEMO_JOBS:-$(nproc)}
command -v clang++ >/dev/null || { echo "clang++ is missing (tools/install-deps.sh installs it)"; exit 1; }
[ -f "$build/compile_commands.json" ] || { echo "no $build/compile_commands.json: build first"; exit 1; }
python3 - "$build/compile_commands.json" "$jobs" <<'PY'
import atexit, concurrent.futures, hashlib, json, os, shlex, shutil, subprocess, sys, tempfile, threading

entries = json.load(open(sys.argv[1]))
root = os.getcwd()
copies = tempfile.mkdtemp(prefix="clang-syntax-")
atexit.register(shutil.rmtree, copies, True)
lock = threading.Lock()

def copie_entete(h):
    cible = os.path.join(copies, hashlib.sha1(h.encode()).hexdigest() + ".hxx")
    with lock:
        if not os.path.exists(cible):
            shutil.copyfile(h, cible)
    return cible

def check(e):
    args = shlex.split(e["command"]) if "command" in e else list(e["arguments"])
    out, keep, skip = ["clang++", "-fsyntax-only", "-Wno-unknown-warning-option"], [], False
    for a in args[1:]:
        if skip:
            skip = False
            continue
        if a in ("-o", "-MF", "-MT", "-MQ"):
            skip = True
            continue
        # Precompiled headers made by g++ cannot be read by clang.
        if a in ("-c", "-Winvalid-pch") or a.startswith("-fdiagnostics-color"):
            continue
        keep.append(a)
    # "-include <pch header>": clang would take g++'s precompiled header
    # beside it (.gch) and refuse it; a copy of the header alone is included.
    fixed, i = [], 0
    while i < len(keep):
        if keep[i] == "-include" and i + 1 < len(keep) and "cmake_pch" in keep[i + 1]:
            fixed += ["-include", copie_entete(os.path.join(e["directory"], keep[i + 1]))]
            i += 2
            continue
        fixed.append(keep[i])
        i += 1
    r = subprocess.run(out + fixed, cwd=e["directory"], capture_output=True, text=True)
    return e["file"], r.returncode, r.stderr

seul = os.environ.get("TALLEMO_CLANG_ONLY", "")  # a part of the paths to check, for a quick look
# A generated source of a target the default build leaves out (the
# benchmarks' moc files) does not exist: there is nothing to check.
files = [e for e in entries if root in e["file"] and seul in e["file"]
         and os.path.exists(os.path.join(e["directory"], e["file"]))]
failed = warned = 0
with concurrent.futures.ThreadPoolExecutor(int(sys.argv[2])) as pool:
    for f, rc, err in pool.map(check, files):
        if rc != 0:
            failed += 1
            print(f"clang: {os.path.relpath(f, root)}\n{err}")
        elif "warning:" in err:
            # The build is kept free of warnings with both compilers.
            warned += 1
            print(f"clang: {os.path.relpath(f, root)}\n{err}")
print(f"clang syntax check of {len(files)} sources: "
      + (f"{failed} do not compile" if failed else "all compile")
      + (f", {warned} with warnings" if warned else ", no warning"))
sys.exit(1 if failed or warned else 0)
PY
