#!/usr/bin/env bash
# The odds history survives a killed `live`: the small league's first
# real-time day, downloaded as it stood at 08:00, is replayed by `quindle-cli
# live` on a fast simulated clock; the run is killed (SIGKILL) a few times
# after some of its odds history collections and started again from where it
# was. Every snapshot `odds-history` printed before a kill is still printed at
# the end, none twice; the day's last race has snapshots from the collection
# and from its own odds time; tsv and json give the same points.
set -euo pipefail
cli="$1"
. "$(dirname "$0")/lib/scratch_league.sh"

require_jvgen cli_odds_history

make_work
export LC_ALL=C
unset QUINDLE_JVSIM_STORE QUINDLE_JVSIM_INI QUINDLE_HOME

"$cli" jvgen --out "$work/league" --size small >/dev/null 2>&1
day="$(sed -n 's/^realtime_from=//p' "$work/league/store.ini")"
[ -n "$day" ] || fail "the league has no real-time day" "$work/league/store.ini"
clock="${day:0:4}/${day:4:2}/${day:6:2}"
home="$work/home"
"$cli" download --home "$home" --store "$work/league" --setup \
    --from "2000/01/01 00:00:00" --now "${day}0800" >/dev/null 2>"$work/dl.err" ||
    fail "the morning download failed" "$work/dl.err"

# The last race of the day's list: the one with the most collections.
race="$("$cli" races --home "$home" --day "$day" | tail -n 1 | awk '{ print $1 }')"
[ -n "$race" ] || fail "no race listed for $day"

history() {  # FORMAT
    "$cli" odds-history --home "$home" --day "$day" --race "$race" --format "$1"
}

# Runs live from `at` (hh:mm:ss) until it has printed `collections` more
# collect lines, then kills it; `at` becomes the minute after its last line.
at="09:35:00"
run_and_kill() {  # COLLECTIONS
    : >"$work/run.out"
    "$cli" live --home "$home" --store "$work/league" --day "$day" --clock "$clock $at" \
        --clock-speed 600 >"$work/run.out" 2>"$work/run.err" &
    local pid=$! waited=0
    until [ "$(grep -c ' collect ' "$work/run.out" || true)" -ge "$1" ]; do
        kill -0 "$pid" 2>/dev/null || fail "live ended before its collections" "$work/run.out" \
            "$work/run.err"
        sleep 0.05
        waited=$((waited + 1))
        [ "$waited" -lt 1200 ] || fail "no collection within a minute" "$work/run.out"
    done
    kill -9 "$pid"
    wait "$pid" 2>/dev/null || true
    cat "$work/run.out" >>"$work/all.out"
    local last
    last="$(tail -n 1 "$work/run.out" | cut -c 1-5)"
    at="$(date -u -d "1970-01-01 $last:00 +1 minute" +%H:%M:00)"
}

for kill in 1 2 3; do
    run_and_kill 4
    history tsv >"$work/before$kill.tsv" || fail "odds-history failed after kill $kill"
    [ "$(wc -l <"$work/before$kill.tsv")" -gt 1 ] || fail "nothing stored before kill $kill" \
        "$work/all.out"
done
"$cli" live --home "$home" --store "$work/league" --day "$day" --clock "$clock $at" \
    --clock-speed max >"$work/last.out" 2>"$work/last.err" ||
    fail "the resumed live failed" "$work/last.out" "$work/last.err"
history tsv >"$work/final.tsv" 2>"$work/final.err" || fail "odds-history failed" "$work/final.err"
[ ! -s "$work/final.err" ] || fail "odds-history warned about the history" "$work/final.err"

[ "$(head -n 1 "$work/final.tsv")" = "$(printf 'time\thorse\twin_odds\twin_rank\tplace_low\tplace_high')" ] ||
    fail "unexpected tsv heading" "$work/final.tsv"
for kill in 1 2 3; do
    lost="$(comm -23 <(sort "$work/before$kill.tsv") <(sort "$work/final.tsv"))"
    [ -z "$lost" ] || fail "snapshots stored before kill $kill are gone: $lost"
done
twice="$(tail -n +2 "$work/final.tsv" | cut -f 1,2 | sort | uniq -d)"
[ -z "$twice" ] || fail "a runner has two points at one time: $twice"
snapshots="$(tail -n +2 "$work/final.tsv" | cut -f 1 | sort -u | wc -l)"
[ "$snapshots" -ge 5 ] || fail "only $snapshots snapshots of $race" "$work/final.tsv"
grep -q ' collect ' "$work/last.out" || fail "the resumed run collected nothing" "$work/last.out"
grep -q "^live .* 0 failed" "$work/last.out" || fail "the resumed run failed" "$work/last.out"

if command -v python3 >/dev/null; then
    history json | python3 -c '
import json, sys
d = json.load(sys.stdin)
f = lambda v: "-" if v is None else ("%.1f" % v if isinstance(v, float) else str(v))
print("time\thorse\twin_odds\twin_rank\tplace_low\tplace_high")
for s in d["snapshots"]:
    for r in s["runners"]:
        print("\t".join([s["time"], str(r["horse"]), f(r["win_odds"]), f(r["win_rank"]),
                         f(r["place_low"]), f(r["place_high"])]))
' >"$work/final.json.tsv"
    cmp -s "$work/final.tsv" "$work/final.json.tsv" ||
        fail "tsv and json differ" <(diff "$work/final.tsv" "$work/final.json.tsv")
fi
echo "cli_odds_history: $race of $day, $snapshots snapshots, 3 kills, nothing lost or doubled"
