"""The floor the list printing benchmark compares the program with: the same reply read and
printed by python, as -o json (json.load, then json.dumps with one blank of indent), as -o yaml
(yaml.dump with the C dumper) or as a bordered table of five columns (each item's first five
scalar values, depth first). Run on the replies that TKCTL_BENCH_REPLY_DIR keeps, under a timer
such as /usr/bin/time -v:

  python3 bench/list_print_floor.py json|yaml|table <reply.json>
"""
import json
import sys


def cells(item, count=5):
    found = []

    def walk(value):
        if len(found) >= count:
            return
        if isinstance(value, dict):
            for v in value.values():
                walk(v)
        elif isinstance(value, list):
            for v in value:
                walk(v)
        else:
            found.append("" if value is None else str(value))

    walk(item)
    return found + [""] * (count - len(found))


def main():
    form, path = sys.argv[1], sys.argv[2]
    with open(path, encoding="utf-8") as f:
        doc = json.load(f)
    out = sys.stdout
    if form == "json":
        out.write(json.dumps(doc, indent=1))
        out.write("\n")
    elif form == "yaml":
        import yaml

        yaml.dump(doc, out, Dumper=yaml.CDumper)
    else:
        items = doc.get("items") or doc.get("results") or []
        rows = [cells(i) for i in items]
        widths = [max([len(r[c]) for r in rows] + [1]) for c in range(5)]
        line = "+" + "+".join("-" * (w + 2) for w in widths) + "+\n"
        out.write(line)
        for r in rows:
            out.write("| " + " | ".join(r[c].ljust(widths[c]) for c in range(5)) + " |\n")
            out.write(line)


if __name__ == "__main__":
    main()
