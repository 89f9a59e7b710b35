#!/usr/bin/env python3
"""Checks analytics event files against the catalogue of names the game may log.

Usage: analytics_catalogue_check.py CATALOGUE ANALYTICS_DOC EVENTS.jsonl...
Fails when a logged name matches no catalogue entry, or when an entry no run matched is not listed
(with its reason) in the analytics document. Prints the entries never matched.
"""
import json
import re
import sys


def main():
    catalogue_path, doc_path, *event_files = sys.argv[1:]
    entries = []
    with open(catalogue_path, encoding="utf-8") as f:
        for line in f:
            line = line.rstrip("\n")
            if not line or line.startswith("#"):
                continue
            entry, pattern = line.split("\t")
            entries.append((entry, re.compile(pattern)))

    matched = set()
    unknown = set()
    names = 0
    for path in event_files:
        with open(path, encoding="utf-8") as f:
            for line in f:
                record = json.loads(line)
                if record["type"] == "event":
                    name = record["name"]
                elif record["type"] == "screen_view":
                    name = "screen:" + record["name"]
                else:
                    continue
                names += 1
                hits = [entry for entry, pattern in entries if pattern.fullmatch(name)]
                if hits:
                    matched.update(hits)
                else:
                    unknown.add(name)

    with open(doc_path, encoding="utf-8") as f:
        doc = f.read()
    never = [entry for entry, _ in entries if entry not in matched]
    undocumented = [entry for entry in never if f"`{entry}`" not in doc]

    print(f"analytics: {names} events in {len(event_files)} files, "
          f"{len(matched)} of {len(entries)} catalogue entries seen")
    for entry in never:
        print(f"  never logged in these runs: {entry}")
    ok = True
    if names == 0:
        print("analytics: no events at all", file=sys.stderr)
        ok = False
    for name in sorted(unknown):
        print(f"analytics: '{name}' is not in the catalogue", file=sys.stderr)
        ok = False
    for entry in undocumented:
        print(f"analytics: '{entry}' was never logged and {doc_path} does not say why", file=sys.stderr)
        ok = False
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
