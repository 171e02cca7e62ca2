#!/usr/bin/env bash
# Velmora stress run: the real `velmora batch` through the faults a practice meets — each folder
# filling up, each folder turning read-only, SIGKILLs at random moments, two runs at once — on the
# demo letters and on a few hundred letters of the quality set, then a normal run once the fault
# is gone. After each run, check_filing.py counts the letters lost, the letters filed twice and
# the half files (HPRIM files cut short, staging files, copies that differ, journals cut mid-line,
# filings left half done).
#
# Needs root (tmpfs and bind mounts) and a built velmora:
#   sudo tests/stress/stress_filing.sh [path/to/velmora]
# STRESS_LETTERS (default 300) letters of the quality set; STRESS_KILLS (default 100) kills;
# STRESS_SETS (default "demo quality") the sets of letters; STRESS_ONLY one scenario
# ("full_disk hprim", "read_only trash", "killed", "killed_in_filing", "together").
set -uo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source_root="$(cd "$here/../.." && pwd)"
velmora="$(realpath "${1:-$source_root/build/src/velmora}")"
letters="${STRESS_LETTERS:-300}"
kills="${STRESS_KILLS:-100}"
sets="${STRESS_SETS:-demo quality}"

if [ "$(id -u)" != 0 ]; then
  echo "stress_filing.sh: needs root (tmpfs and bind mounts)" >&2
  exit 2
fi
if [ ! -x "$velmora" ]; then
  echo "stress_filing.sh: no velmora at $velmora (build it, or give its path)" >&2
  exit 2
fi

base="$(mktemp -d /tmp/velmora-stress.XXXXXX)"
mount -t tmpfs -o size=1g tmpfs "$base"
run="$base/run"
failures=0
normal_ms=1000

unmount_all() {
  # Innermost first.
  for point in $(findmnt -rn -o TARGET | grep "^$run/" | sort -r); do
    umount "$point" 2>/dev/null || umount -l "$point"
  done
}
cleanup() {
  unmount_all
  umount "$base" 2>/dev/null || umount -l "$base"
  rmdir "$base"
}
trap cleanup EXIT

# A fresh stress home: home (settings), work (the letters, each with its marker; a PDF twin for
# the demo's and for one quality letter in three), hprim, archives, and the user's trash.
fresh() {
  local set="$1"
  unmount_all
  rm -rf "$run"
  mkdir -p "$run"/{home,work,hprim,archives,originals,user/.local/share/Trash/files,user/.local/share/Trash/info}
  python3 - "$source_root" "$run/originals" "$set" "$letters" <<'EOF'
import os, shutil, sys
source, out, which, count = sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4])
demo = os.path.join(source, "resources/demo/courrier")
quality = os.path.join(source, "tests/quality/letters")
files = [os.path.join(demo, n) for n in sorted(os.listdir(demo)) if n.lower().endswith(".rtf")]
if which == "quality":
    files += [os.path.join(quality, n) for n in sorted(os.listdir(quality)) if n.endswith(".rtf")][:count]
for number, path in enumerate(files, 1):
    marker = "STRESS-%05d" % number
    name = os.path.basename(path)
    rtf = open(path, "rb").read()
    end = rtf.rstrip().rfind(b"}")
    open(os.path.join(out, name), "wb").write(rtf[:end] + b"\\par " + marker.encode() + b"\\par\r\n}\r\n")
    twin = path[:-4] + ".pdf"
    stem = os.path.join(out, name[:-4])
    if os.path.exists(twin):
        open(stem + ".pdf", "wb").write(open(twin, "rb").read() + b"\n% " + marker.encode() + b"\n")
    elif path.startswith(quality) and number % 3 == 0:
        open(stem + ".pdf", "wb").write(b"%PDF-1.4\n% " + marker.encode() + b"\n%%EOF\n")
EOF
}

# The letters and the settings, once the folders are mounted as the scenario wants them.
populate() {
  cp "$run"/originals/* "$run/work/"
  printf '[FICHIERS]\r\nCHEMIN_RTF=%s/\r\nCHEMIN_HPRIM=%s/\r\nCHEMIN_ARCHIVES=%s/\r\n' \
    "$run/work" "$run/hprim" "$run/archives" > "$run/home/velmora@root.INI"
}

batch() {
  # A run that hangs is a failure too: it is stopped after ten minutes (status 124).
  env -i PATH="$PATH" HOME="$run/user" XDG_DATA_HOME="$run/user/.local/share" USER=root LANG=C.UTF-8 \
    QT_QPA_PLATFORM=offscreen timeout 600 "$velmora" --home "$run/home" batch > "$run/last.out" 2> "$run/last.err"
  local status=$?
  cat "$run/last.out" >> "$run/out.log"
  cat "$run/last.err" >> "$run/err.log"
  return $status
}

# Starts a run in the background; `pid` is velmora's own process (env replaces itself by it), so
# that a kill strikes the program, not a shell around it.
start_batch() {
  env -i PATH="$PATH" HOME="$run/user" XDG_DATA_HOME="$run/user/.local/share" USER=root LANG=C.UTF-8 \
    QT_QPA_PLATFORM=offscreen "$velmora" --home "$run/home" batch >> "$run/out.log" 2>> "$run/err.log" &
  pid=$!
}

folder_of() {
  case "$1" in
    trash) echo "$run/user/.local/share/Trash" ;;
    *) echo "$run/$1" ;;
  esac
}

# Prints the check of the run and counts a failed one.
check() {
  local label="$1" status="$2" result
  result="$(python3 "$here/check_filing.py" "$run")"
  local verdict=$?
  printf '%-58s exit=%-3s %s\n' "$label" "$status" "$(head -1 <<< "$result")"
  # Why the last run left letters, when it says so.
  [ -f "$run/last.out" ] && grep -oE '"failure":"([^"\\]|\\.)*"' "$run/last.out" | sort | uniq -c | head -3
  # A letter of score 15 left with no failure and no identity check named would be a letter the
  # run refused silently (one an identity check holds is left on purpose, already_filed too).
  [ -f "$run/last.out" ] && grep '"action":"left"' "$run/last.out" | grep '"SCORE":15' | grep '"CONTROLES":\[\]' \
    | grep -v -e '"failure"' -e '"already_filed"' | head -3
  if [ $verdict != 0 ]; then
    tail -n +2 <<< "$result" | head -20
    failures=$((failures + 1))
  fi
}

full_disk() {
  local set="$1" folder="$2" size
  fresh "$set"
  local target
  target="$(folder_of "$folder")"
  # Small enough to fill up during the run (a file takes at least a page of 4k there).
  local few=0
  [ "$set" = demo ] && few=1
  case "$folder" in
    hprim) size=$((few ? 8 : 256))k ;;
    archives) size=$((few ? 24 : 1024))k ;;
    home) size=$((few ? 20 : 40))k ;;
    trash) size=16k ;; # a disk of its own: the trash refuses the letters
    work) size="$(( $(du -sk "$run/originals" | cut -f1) + (few ? 8 : 96) ))k" ;;
  esac
  mount -t tmpfs -o "size=$size" tmpfs "$target"
  [ "$folder" = trash ] && mkdir -p "$target"/{files,info}
  populate
  batch
  status=$?
  local label="$set: $folder full ($size)"
  [ "$folder" = trash ] && label="$label, a disk of its own"
  check "$label" "$status"
  if [ "$folder" = trash ]; then
    # A trash on a disk of its own refuses the letters: the fault goes with that disk.
    umount "$target"
  else
    mount -o remount,size=512m "$target"
  fi
  batch
  status=$?
  check "$set: $folder full, then room again" "$status"
}

read_only() {
  local set="$1" folder="$2" target
  fresh "$set"
  populate
  target="$(folder_of "$folder")"
  mount --bind "$target" "$target"
  mount -o remount,bind,ro "$target"
  batch
  status=$?
  check "$set: $folder read-only" "$status"
  # Back to the folder itself (a rename never crosses a mount point, even a bind of the same disk).
  umount "$target"
  batch
  status=$?
  check "$set: $folder read-only, then writable again" "$status"
}

killed() {
  local set="$1" during=0
  fresh "$set"
  populate
  # Kills at random moments of a run as long as the set's normal run.
  for ((i = 0; i < kills; i++)); do
    start_batch
    local delay=$(( (RANDOM * 32768 + RANDOM) % (normal_ms + 1) ))
    sleep "$((delay / 1000)).$(printf '%03d' $((delay % 1000)))"
    kill -KILL "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    interrupted && during=$((during + 1))
  done
  batch
  status=$?
  check "$set: $kills SIGKILLs at random moments ($during left one half done), then a run" "$status"
}

# Whether a kill left something half done: a filing's record of intent or a staging file.
interrupted() {
  [ -e "$run/home/CLASSEMENT_EN_COURS.INI" ] || [ -n "$(find "$run" -name '.velmora-*.tmp' -print -quit)" ]
}

# SIGKILLs that wait for a filing to begin (its record of intent appears) and then strike.
killed_in_filing() {
  local set="$1" during=0
  fresh "$set"
  populate
  for ((i = 0; i < kills; i++)); do
    start_batch
    while kill -0 "$pid" 2>/dev/null && [ ! -e "$run/home/CLASSEMENT_EN_COURS.INI" ]; do :; done
    kill -KILL "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    interrupted && during=$((during + 1))
  done
  batch
  status=$?
  check "$set: $kills SIGKILLs inside filings ($during left one half done), then a run" "$status"
}

together() {
  local set="$1" first second
  fresh "$set"
  populate
  start_batch
  first=$pid
  start_batch
  second=$pid
  wait "$first"; local a=$?
  wait "$second"; local b=$?
  check "$set: two batches at once (exits $a and $b)" "$a/$b"
  batch
  status=$?
  check "$set: two batches at once, then a run" "$status"
}

echo "velmora: $velmora"
# STRESS_ONLY="read_only trash" runs one scenario on each set.
if [ -n "${STRESS_ONLY:-}" ]; then
  for set in $sets; do
    read -r scenario argument <<< "$STRESS_ONLY"
    "$scenario" "$set" $argument
  done
  exit $((failures != 0))
fi
for set in $sets; do
  fresh "$set"
  populate
  started=$(date +%s%N)
  batch
  status=$?
  normal_ms=$(( ($(date +%s%N) - started) / 1000000 ))
  check "$set: a normal run ($(ls "$run/originals" | grep -c '\.rtf$') letters, ${normal_ms} ms)" "$status"
  for folder in hprim archives home work trash; do
    full_disk "$set" "$folder"
  done
  for folder in hprim archives home work trash; do
    read_only "$set" "$folder"
  done
  killed "$set"
  killed_in_filing "$set"
  together "$set"
done

if [ $failures != 0 ]; then
  echo "$failures runs with letters lost, filed twice or half files"
  exit 1
fi
echo "every run: 0 lost, 0 filed twice, 0 half files"
