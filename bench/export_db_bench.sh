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
command -v sqlite3 >/dev/null || { echo "sqlite3 is needed" >&2; exit 2; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
unset QUINDLE_JVSIM_STORE QUINDLE_JVSIM_INI QUINDLE_HOME
home="${2:-$work/home}"
size="${3:-large}"
now_ms() { echo $(($(date +%s%N) / 1000000)); }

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

t0=$(now_ms)
scanned="$("$cli" patterns --home "$home" --from "$oldest" --to "$newest" --format tsv \
  2>/dev/null | awk -F'\t' '$1 == "合計" { print $2 }')"
scan_ms=$(($(now_ms) - t0))

db="$work/export.sqlite"
t0=$(now_ms)
"$cli" export-db --home "$home" --out "$db" >"$work/first.txt" 2>/dev/null
export_ms=$(($(now_ms) - t0))
t0=$(now_ms)
"$cli" export-db --home "$home" --out "$db" >"$work/second.txt" 2>/dev/null
second_ms=$(($(now_ms) - t0))

rows="$(sqlite3 "$db" 'SELECT count(*) FROM runners')"
ran="$(sqlite3 "$db" 'SELECT count(*) FROM results WHERE finish IS NOT NULL')"
awk -v s="$scan_ms" -v e="$export_ms" -v n="$second_ms" 'BEGIN {
  printf "history scan (patterns)   %8.2f s\n", s / 1000
  printf "export-db, first run      %8.2f s  (%.1f x the scan)\n", e / 1000, (s > 0 ? e / s : 0)
  printf "export-db, second run     %8.2f s\n", n / 1000 }'
echo "first run:  $(cat "$work/first.txt")"
echo "second run: $(cat "$work/second.txt")"
echo "runner rows $rows, with a finish $ran; the scan's runners that ran $scanned"
echo "file size   $(($(stat -c %s "$db") / 1024 / 1024)) MB"
echo "integrity   $(sqlite3 "$db" 'PRAGMA integrity_check')"
