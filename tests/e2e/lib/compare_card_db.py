#!/usr/bin/env python3
"""Compares the runners of `card --format json` outputs with the rows of the
database export: the judgement, the marks, the odds and the result of each
runner, matched by day, horse and horse number.

  compare_card_db.py DB DAY CARDS      (DAY: yyyy-mm-dd)
CARDS holds card JSON documents, each followed by a line "@@". Exits 1 with
the differences on stderr."""
import json
import sqlite3
import sys

MARKS = {0: None, 1: "◎", 2: "☆"}
CLASS_MOVES = {0: None, 1: "同格", 2: "昇級", 3: "降級"}


def text_or_none(value):
    value = value.strip().strip("\u3000")
    return value or None


def odds_or_none(value):
    return round(value, 1) if value > 0 else None


def main():
    db = sqlite3.connect(sys.argv[1])
    day = sys.argv[2]
    with open(sys.argv[3], encoding="utf-8") as f:
        documents = [d for d in f.read().split("@@\n") if d.strip()]
    problems = []
    compared = 0
    for document in documents:
        card = json.loads(document)
        for runner in card["runners"]:
            if runner["horseNumber"] == 0:
                continue
            expected = (
                runner["pastRunCount"],
                text_or_none(runner["pattern"]),
                text_or_none(runner["prevJockeyCode"]),
                text_or_none(runner["prevJockey"]),
                runner["getMark"],
                runner["giveMark"],
                CLASS_MOVES[runner["classMove"]],
                MARKS[runner["winRecommend"]],
                MARKS[runner["placeRecommend"]],
                odds_or_none(runner["winOdds"]),
                runner["winPopRank"] or None,
                runner["finish"] or None,
                runner["popularity"] or None,
            )
            rows = db.execute(
                """SELECT ru.past_runs, ru.pattern, ru.prev_jockey_code, ru.prev_jockey,
                          ru.get, ru.give, ru.class_move, ru.win_mark, ru.place_mark,
                          round(o.win_odds, 1), o.win_rank, re.finish, re.popularity
                   FROM runners ru JOIN races ra USING (race_key)
                   JOIN odds o USING (race_key, horse_number)
                   JOIN results re USING (race_key, horse_number)
                   WHERE ra.day = ? AND ru.pedigree = ? AND ru.horse_number = ?""",
                (day, runner["pedigree"], runner["horseNumber"]),
            ).fetchall()
            compared += 1
            if rows != [expected]:
                heading = " ".join(card["header"])
                problems.append(
                    f"{heading}: horse {runner['horseNumber']}: card {expected}, database {rows}"
                )
    if compared == 0:
        problems.append("no runner compared")
    for p in problems[:20]:
        print(p, file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
