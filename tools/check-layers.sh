#!/usr/bin/env bash
# Fails when a source file includes a header from a layer that tools/layers.txt does not allow its own layer.
set -euo pipefail
cd "$(dirname "$0")/.."
git ls-files --cached --others --exclude-standard -- '*.h' '*.hpp' '*.c' '*.cpp' | awk -v table=tools/layers.txt '
function fail(message) { print message > "/dev/stderr"; failures++ }
# The layer of a path: the longest folder of the table that holds it; "" when none does.
function layer_of(path,    folder) {
    folder = path
    while (sub(/\/[^\/]*$/, "", folder)) if (folder in layers) return folder
    return ""
}
# "a/b/../c/./d.h" as "a/c/d.h".
function normal(path,    n, parts, out, i, k) {
    n = split(path, parts, "/")
    k = 0
    for (i = 1; i <= n; i++) {
        if (parts[i] == "." || parts[i] == "") continue
        if (parts[i] == ".." && k > 0) { k--; continue }
        out[++k] = parts[i]
    }
    path = out[1]
    for (i = 2; i <= k; i++) path = path "/" out[i]
    return path
}
BEGIN {
    while ((getline line < table) > 0) {
        sub(/#.*/, "", line)
        if (line !~ /:/) continue
        name = line; sub(/:.*/, "", name); gsub(/[ \t]/, "", name)
        layers[name] = 1
        rest = line; sub(/^[^:]*:/, "", rest)
        n = split(rest, allowed, /[ \t]+/)
        for (i = 1; i <= n; i++) if (allowed[i] != "") may[name, allowed[i]] = 1
    }
    close(table)
}
{
    files[$0] = 1
    order[++count] = $0
    # Headers found through an include folder are known by the end of their path, when only one file ends so.
    tail = $0
    while (sub(/^[^\/]*\//, "", tail)) {
        known = tail in by_tail
        by_tail[tail] = known ? "" : $0
    }
}
END {
    for (f = 1; f <= count; f++) {
        file = order[f]
        own = layer_of(file)
        if (own == "") { fail(file ": in no layer of " table); continue }
        dir = file; sub(/\/[^\/]*$/, "", dir)
        number = 0
        while ((getline line < file) > 0) {
            number++
            if (line !~ /^[ \t]*#[ \t]*include[ \t]*"/) continue
            name = line; sub(/^[^"]*"/, "", name); sub(/".*/, "", name)
            target = normal(dir "/" name)
            if (!(target in files)) target = normal(name)
            if (!(target in files) && by_tail[normal(name)] != "") target = by_tail[normal(name)]
            if (!(target in files)) { fail(file ":" number ": includes \"" name "\", which is no file of the tree"); continue }
            theirs = layer_of(target)
            if (theirs == own || (own, theirs) in may || (own, "*") in may) continue
            fail(file ":" number ": includes \"" name "\" (" (theirs == "" ? "no layer" : theirs) "), which " own " may not")
        }
        close(file)
    }
    if (failures) { print failures " include(s) break the layers of " table > "/dev/stderr"; exit 1 }
}'

# The README's layout tables against the tree: every folder they name exists and declares the namespaces named for
# it, the folders covered by the tests exist, and every folder of the tree at the depth the tables go to is named.
readme_rows=$(awk '
  /^## / { layout = ($0 == "## Layout"); table = "" }
  !layout { next }
  /^\| folder \| namespace \|/ { table = "F"; next }
  /^\| tests \| cover \|/ { table = "T"; next }
  !/^\| `/ { if (!/^\|/) table = ""; next }
  table != "" {
    split($0, cells, "|")
    folder = cells[2]; gsub(/[ `]/, "", folder)
    names = ""; rest = cells[3]
    while (match(rest, /`[^`]*`/)) { names = names " " substr(rest, RSTART + 1, RLENGTH - 2); rest = substr(rest, RSTART + RLENGTH) }
    print table "\t" folder "\t" names
  }' README.md)
# The folders the tables must name: those at the top (platform/ and trackmill/ by their parts), each part of the
# platform and of the framework, trackmill's components and the application's layers, and each test folder.
tree_folders=$(git ls-files --cached --others --exclude-standard | awk -F/ '
  NF > 1 && $1 !~ /^\./ && $1 != "platform" && $1 != "trackmill" { print $1 "/" }
  NF > 2 && ($1 == "platform" || $1 == "tests" || ($1 == "trackmill" && $2 != "app")) { print $1 "/" $2 "/" }
  NF > 3 && ($1 "/" $2 == "platform/framework" || $1 "/" $2 == "trackmill/app") { print $1 "/" $2 "/" $3 "/" }' |
  sort -u)
layout_failures=0
layout_fail() { echo "README.md layout: $*" >&2; layout_failures=$((layout_failures + 1)); }
named=" "
while IFS=$'\t' read -r kind folder names; do
  [ -n "$kind" ] || continue
  named+="$folder "
  [ -d "$folder" ] || { layout_fail "$folder is no folder"; continue; }
  for name in $names; do
    if [ "$kind" = F ]; then
      grep -rqE --include='*.h' --include='*.cpp' "^namespace ${name}( \{|\$)" "$folder" ||
        layout_fail "no file in $folder declares namespace $name"
    else
      [ -d "$name" ] || layout_fail "$folder covers $name, which is no folder"
    fi
  done
done <<<"$readme_rows"
for folder in $tree_folders; do
  case "$named" in *" $folder "*) ;; *) layout_fail "$folder is not named in its tables" ;; esac
done
if [ "$layout_failures" -gt 0 ]; then echo "$layout_failures fault(s) in the README's layout" >&2; exit 1; fi
