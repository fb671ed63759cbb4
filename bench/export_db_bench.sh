#!/usr/bin/env bash
# The database export against the history scan, on a league:
#   bench/export_db_bench.sh BUILD_DIR [PROGRAM_FOLDER [SIZE]]
# Without a PROGRAM_FOLDER holding race days, a league of SIZE (default
# large; takes minutes) is generated and downloaded with its final odds and
# jockey table into a temporary folder, removed at the end; give a folder to
# keep the download for later runs (it is filled when it has no race days).
# Prints the wall time of the history scan (`patterns` over every day) and of
# the first export, the runner rows against the scan's runners, the file's
# size, the second run's time and what it wrote, and SQLite's integrity check.
set -euo pipefail
build="${1:?usage: export_db_bench.sh BUILD_DIR [PROGRAM_FOLDER [SIZE]]}"
cli="$build/src/cli/quindle-cli"
[ -x "$cli" ] || { echo "missing $cli" >&2; exit 2; }
for tool in sqlite3 /usr/bin/time; do
  command -v "$tool" >/dev/null || { echo "$tool is needed" >&2; exit 2; }
done

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
unset QUINDLE_JVSIM_STORE QUINDLE_JVSIM_INI QUINDLE_HOME
home="${2:-$work/home}"
size="${3:-large}"
now_ms() { echo $(($(date +%s%N) / 1000000)); }
# Wall and CPU seconds of a command, its output into FILE:  timed FILE CMD...
# (the CPU time tells more than the wall time on a busy machine).
timed() {
  local out="$1"
  shift
  /usr/bin/time -f "%e %U %S" -o "$work/time" "$@" >"$out" 2>/dev/null
  awk '{ printf "%8.2f s wall, %6.2f s CPU", $1, $2 + $3 }' "$work/time"
}

if ! ls "$home"/Data/*.jvRA >/dev/null 2>&1; then
  echo "generating the $size league and downloading it ..." >&2
  t0=$(now_ms)
  "$cli" jvgen --size "$size" --out "$work/league" >/dev/null
  mkdir -p "$home"
  "$cli" download --home "$home" --store "$work/league" --setup --final-odds \
    --from "2000/01/01 00:00:00" --jvsim-predownloaded 1 >/dev/null 2>&1
  cp "$work/league/jockdata.kcsv" "$home/"
  echo "prepared in $((($(now_ms) - t0) / 1000)) s" >&2
fi

days="$("$cli" days --home "$home" | grep -E '^[0-9]{4}年')"
newest="$(echo "$days" | head -n 1 | tr -cd '0-9')"
oldest="$(echo "$days" | tail -n 1 | tr -cd '0-9')"
echo "$(echo "$days" | wc -l) race days, $oldest to $newest ($(nproc) cores, load $(cut -d ' ' -f 1-3 /proc/loadavg))"

scan_time="$(timed "$work/scan.tsv" "$cli" patterns --home "$home" --from "$oldest" --to "$newest" \
  --format tsv)"
scanned="$(awk -F'\t' '$1 == "合計" { print $2 }' "$work/scan.tsv")"
db="$work/export.sqlite"
first_time="$(timed "$work/first.txt" "$cli" export-db --home "$home" --out "$db")"
second_time="$(timed "$work/second.txt" "$cli" export-db --home "$home" --out "$db")"

rows="$(sqlite3 "$db" 'SELECT count(*) FROM runners')"
ran="$(sqlite3 "$db" 'SELECT count(*) FROM results WHERE finish IS NOT NULL')"
echo "history scan (patterns)  $scan_time"
echo "export-db, first run     $first_time"
echo "export-db, second run    $second_time"
echo "first run:  $(cat "$work/first.txt")"
echo "second run: $(cat "$work/second.txt")"
echo "runner rows $rows, with a finish $ran; the scan's runners that ran $scanned"
echo "file size   $(($(stat -c %s "$db") / 1024 / 1024)) MB"
echo "integrity   $(sqlite3 "$db" 'PRAGMA integrity_check')"
