#!/usr/bin/env bash
# Formats, with clang-format and the project's .clang-format, the C++ lines a change touches: the
# lines changed since the branch left the upstream one (origin/main, else the tracked branch,
# else main), uncommitted changes included, and new files not yet added, whole.
#   scripts/format.sh           formats them in place
#   scripts/format.sh --check   lists the files whose changed lines are not formatted; exits 1 if any
# Without git or clang-format (14 or later) it says so and does nothing. Generated files (first
# line "// Generated ...") are left alone.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
check=0
if [ "${1:-}" = "--check" ]; then check=1; fi

if ! command -v git >/dev/null 2>&1 || ! git -C "$root" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  echo "velmora: git absent ou hors d'un dépôt git : formatage non vérifié"
  exit 0
fi
version=""
if command -v clang-format >/dev/null 2>&1; then
  version="$(clang-format --version | sed -n 's/.*version \([0-9]*\).*/\1/p' | head -n 1)"
fi
if [ -z "$version" ] || [ "$version" -lt 14 ] || ! command -v git-clang-format >/dev/null 2>&1; then
  echo "velmora: clang-format 14 ou plus (et git-clang-format) absent : formatage non vérifié"
  exit 0
fi
cd "$root"

base=HEAD
for ref in origin/main origin/master '@{upstream}' origin/HEAD main master; do
  if git rev-parse -q --verify "$ref^{commit}" >/dev/null 2>&1 && b="$(git merge-base HEAD "$ref" 2>/dev/null)"; then
    base="$b"
    break
  fi
done

generated() { head -n 1 "$1" | grep -q '^// Generated'; }
tracked=()
while IFS= read -r -d '' f; do
  if [ -f "$f" ] && ! generated "$f"; then tracked+=("$f"); fi
done < <(git diff -z --name-only --diff-filter=AMR "$base" -- '*.cpp' '*.h')
untracked=()
while IFS= read -r -d '' f; do
  if ! generated "$f"; then untracked+=("$f"); fi
done < <(git ls-files -z --others --exclude-standard -- '*.cpp' '*.h')

if ((check)); then
  bad=()
  if ((${#tracked[@]})); then
    while IFS= read -r f; do bad+=("$f"); done < <(git clang-format --diff "$base" -- "${tracked[@]}" \
      | sed -n 's|^+++ b/||p')
  fi
  for f in ${untracked[@]+"${untracked[@]}"}; do
    if ! clang-format --dry-run -Werror "$f" >/dev/null 2>&1; then bad+=("$f"); fi
  done
  if ((${#bad[@]})); then
    echo "velmora: lignes modifiées mal formatées dans :"
    printf '  %s\n' "${bad[@]}"
    echo "velmora: pour les formater : scripts/format.sh"
    exit 1
  fi
  echo "velmora: formatage vérifié (${#tracked[@]} + ${#untracked[@]} fichiers modifiés)"
  exit 0
fi

if ((${#tracked[@]})); then
  rc=0
  git clang-format --force -q "$base" -- "${tracked[@]}" >/dev/null || rc=$?
  if ((rc > 1)); then exit "$rc"; fi # 1: it changed something
fi
for f in ${untracked[@]+"${untracked[@]}"}; do clang-format -i "$f"; done
echo "velmora: formaté (${#tracked[@]} + ${#untracked[@]} fichiers modifiés)"
