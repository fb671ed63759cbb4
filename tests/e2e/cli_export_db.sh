#!/usr/bin/env bash
# quindle-cli export-db on a small generated league: the file passes SQLite's
# checks; every runner result of the history scan is a row; the judgement
# columns equal the card's for races of three days; a second run writes
# nothing; a changed day is written again alone; an export killed with
# SIGKILL leaves only whole days and, resumed, gives the same rows as one
# clean run; the README's example queries run and return rows.
set -euo pipefail
export LC_ALL=C.UTF-8
cli="$1"
here="$(cd "$(dirname "$0")" && pwd)"
. "$here/lib/scratch_league.sh"
require_jvgen cli_export_db
command -v sqlite3 >/dev/null || fail "sqlite3 is needed (scripts/install-deps.sh)"
command -v python3 >/dev/null || fail "python3 is needed (scripts/install-deps.sh)"
make_work

home="$work/home"
download_small_league "$home"
# The generated table, so that the marks are set.
cp "$work/league/jockdata.kcsv" "$home/"
mapfile -t days < <("$cli" days --home "$home" | grep -E '^[0-9]{4}年')
[ "${#days[@]}" -ge 3 ] || fail "the league has ${#days[@]} days"
newest="${days[0]}"
oldest="${days[${#days[@]} - 1]}"

db="$work/q.sqlite"
q() { sqlite3 -batch "$1" "$2"; }

"$cli" export-db --home "$home" --out "$db" >"$work/first.txt" 2>"$work/first.err" ||
    fail "export-db failed" "$work/first.err"
grep -qx "export-db: ${#days[@]} 日書き込み, 0 日変更なし (.*)" "$work/first.txt" ||
    fail "first run" "$work/first.txt"
[ "$(q "$db" 'PRAGMA integrity_check')" = ok ] || fail "integrity_check"
[ -z "$(q "$db" 'PRAGMA foreign_key_check')" ] || fail "foreign_key_check"
[ "$(q "$db" 'SELECT count(*) FROM export_days')" -eq "${#days[@]}" ] || fail "export_days"
[ "$(q "$db" 'PRAGMA journal_mode')" = delete ] || fail "the file keeps its log"

# Every runner result of the history scan is a row: the scan's runners that
# ran (the total line of patterns) are the rows with a finish.
from="$(echo "$oldest" | tr -cd '0-9')"
to="$(echo "$newest" | tr -cd '0-9')"
scanned="$("$cli" patterns --home "$home" --from "$from" --to "$to" --format tsv 2>/dev/null |
    awk -F'\t' '$1 == "合計" { print $2 }')"
rows="$(q "$db" 'SELECT count(*) FROM results WHERE finish IS NOT NULL')"
[ -n "$scanned" ] && [ "$scanned" -gt 0 ] || fail "no scan total"
[ "$rows" -eq "$scanned" ] || fail "$rows runner rows with a finish, the scan has $scanned"
[ "$(q "$db" 'SELECT count(*) FROM runners WHERE win_mark IS NOT NULL')" -gt 0 ] ||
    fail "no marks were written"
[ "$(q "$db" "SELECT count(*) FROM runners WHERE pattern = 'テン乗り'")" -gt 0 ] ||
    fail "no テン乗り was written"

# The judgement columns against the card, every race of three days.
for day in "$oldest" "${days[${#days[@]} / 2]}" "$newest"; do
    "$cli" races --home "$home" --day "$day" >"$work/races.txt"
    while IFS= read -r race; do
        "$cli" card --home "$home" --day "$day" --race "$race" --format json 2>/dev/null
        echo "@@"
    done <"$work/races.txt" >"$work/cards.txt"
    iso="$(echo "$day" | tr -cd '0-9' | sed -E 's/(....)(..)(..)/\1-\2-\3/')"
    python3 "$here/lib/compare_card_db.py" "$db" "$iso" "$work/cards.txt" ||
        fail "$day: the database differs from the card"
done

# A second run on the unchanged folder writes nothing and leaves the rows.
q "$db" .dump | sort >"$work/dump1.txt"
"$cli" export-db --home "$home" --out "$db" >"$work/second.txt" 2>/dev/null
grep -qx "export-db: 0 日書き込み, ${#days[@]} 日変更なし (0 レース, 0 頭を書き込み)" \
    "$work/second.txt" || fail "second run" "$work/second.txt"
q "$db" .dump | sort | cmp -s - "$work/dump1.txt" || fail "the second run changed rows"

# A changed day file: that day alone is written again, to the same rows.
touch -d '2001-01-01 00:00:00' "$home/Data/$newest.jvHR"
"$cli" export-db --home "$home" --out "$db" >"$work/third.txt" 2>/dev/null
grep -q "^export-db: 1 日書き込み, $((${#days[@]} - 1)) 日変更なし" "$work/third.txt" ||
    fail "after a touched file" "$work/third.txt"
q "$db" .dump | grep -v '^INSERT INTO export_days' | sort >"$work/dump3.txt"
grep -v '^INSERT INTO export_days' "$work/dump1.txt" | cmp -s - "$work/dump3.txt" ||
    fail "the day written again differs"

# A period writes only its days.
"$cli" export-db --home "$home" --out "$work/one.sqlite" --from "$to" --to "$to" >/dev/null
[ "$(q "$work/one.sqlite" 'SELECT day FROM export_days')" = \
    "$(echo "$to" | sed -E 's/(....)(..)(..)/\1-\2-\3/')" ] || fail "--from/--to"

# SIGKILL in the middle of an export, then a resumed run: only whole days
# before, the same rows as the clean export after.
killed="$work/killed.sqlite"
"$cli" export-db --home "$home" --out "$killed" >/dev/null 2>&1 &
pid=$!
for _ in $(seq 1 400); do
    n="$(q "$killed" 'SELECT count(*) FROM export_days' 2>/dev/null || echo 0)"
    [ "${n:-0}" -ge 2 ] && break
    sleep 0.02
done
kill -9 "$pid" 2>/dev/null || true
wait "$pid" 2>/dev/null || true
written="$(q "$killed" 'SELECT count(*) FROM export_days')"
[ "$written" -lt "${#days[@]}" ] || echo "cli_export_db: note: the export ended before the kill"
[ "$(q "$killed" 'PRAGMA integrity_check')" = ok ] || fail "integrity_check after the kill"
torn="$(q "$killed" 'SELECT count(*) FROM export_days d WHERE d.runners !=
    (SELECT count(*) FROM runners ru JOIN races ra USING (race_key) WHERE ra.day = d.day)')"
[ "$torn" -eq 0 ] || fail "$torn days torn by the kill"
"$cli" export-db --home "$home" --out "$killed" >"$work/resumed.txt" 2>/dev/null
grep -q "^export-db: $((${#days[@]} - written)) 日書き込み, $written 日変更なし" \
    "$work/resumed.txt" || fail "resumed run" "$work/resumed.txt"
"$cli" export-db --home "$home" --out "$work/clean.sqlite" >/dev/null 2>&1
diff <(q "$killed" .dump | grep -v '^INSERT INTO export_days' | sort) \
    <(q "$work/clean.sqlite" .dump | grep -v '^INSERT INTO export_days' | sort) >/dev/null ||
    fail "the resumed export differs from a clean one"

# The README's example queries, with a jockey and a horse of this league.
jockey="$(q "$db" "SELECT jockey_code FROM runners WHERE pattern = 'テン乗り'
    GROUP BY jockey_code ORDER BY count(*) DESC LIMIT 1")"
horse="$(q "$db" 'SELECT pedigree FROM runners GROUP BY pedigree ORDER BY count(*) DESC LIMIT 1')"
awk '/^## Your own queries/ { on = 1; next } /^## / { on = 0 }
     on && /^```sql/ { n++; file = sprintf("'"$work"'/query%d.sql", n); next }
     on && /^```/ { file = ""; next }
     file != "" { print > file }' "$here/../../README.md"
[ -f "$work/query3.sql" ] || fail "the README has no three queries"
for query in "$work"/query*.sql; do
    sed -i "s/'01155'/'$jockey'/; s/'2021100001'/'$horse'/" "$query"
    out="$(sqlite3 -batch -bail "$db" <"$query")" || fail "$(basename "$query") failed" "$query"
    [ -n "$out" ] || fail "$(basename "$query") returned no row" "$query"
done

# Refusals: a file the export did not make, a missing --out.
sqlite3 "$work/other.sqlite" 'CREATE TABLE t(x)'
if "$cli" export-db --home "$home" --out "$work/other.sqlite" 2>/dev/null; then
    fail "wrote into another program's database"
fi
if "$cli" export-db --home "$home" 2>/dev/null; then fail "ran without --out"; fi
echo "cli_export_db: ok (${#days[@]} days, $rows runner rows, $written days before the kill)"
