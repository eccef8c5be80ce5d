#!/usr/bin/env python3
"""Writes the fuzz seeds of the snapshot archive reader into testdata/fuzz: small archives
with stored and deflated members and a metadata document, and a few broken ones."""
import io
import os
import zipfile

here = os.path.join(os.path.dirname(os.path.abspath(__file__)), "fuzz")
os.makedirs(here, exist_ok=True)


def archive(members, method=zipfile.ZIP_DEFLATED):
    buf = io.BytesIO()
    with zipfile.ZipFile(buf, "w", compression=method) as z:
        for name, data in members:
            z.writestr(name, data)
    return buf.getvalue()


meta = (b'{"version":"1","files":[{"name":"chart.tgz","fileType":"HelmChartFile","orginal":1},'
        b'{"name":"values.yaml","fileType":"HelmValuesFile","orginal":2,"originalPath":"charts/app"}]}')
seeds = {
    "helm_deflated": archive([("chart.tgz", b"\x1f\x8b" + b"c" * 64), ("values.yaml", b"replicas: 2\n"),
                              ("metadata.json", meta)]),
    "yaml_stored": archive([("dir/", b""), ("dir/a.yaml", b"kind: A\n"), ("config/metadata.json", b"{}")],
                           zipfile.ZIP_STORED),
    "empty": archive([]),
    "bad_metadata": archive([("metadata.json", b'{"files":[{"orginal":"1"}]}')]),
    "parent_name": archive([("../escape", b"x")]),
}
seeds["truncated"] = seeds["helm_deflated"][:-30]
for name, data in seeds.items():
    with open(os.path.join(here, "seed_" + name), "wb") as f:
        f.write(data)
