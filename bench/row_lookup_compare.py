"""Builds of tkctl side by side on a command that waits for the platform many times (a table whose
rows each need requests of their own, a long listing, a download), against one loopback platform
(build/bench/tk_row_lookup_bench --serve) on a core of its own, each client on another core, in
interleaved rounds (each round runs every build once, the order turned round every other round).
Each run's wall time, CPU time (user + system), voluntary context switches, the requests and
connections the server saw, the look-ups' round trip (first to last look-up, as the server saw
them arrive) and the lead (from the table's listing asked for to its first look-up: the rows read
before any look-up may go out) are noted; printed are the medians with the smallest and largest
value, and the ratio of each build's median wall time to the first build's. The output of every
run must be byte for byte that of the first build's first run, and every build must send the
same requests in the same order.

  python3 bench/row_lookup_compare.py --server build/bench/tk_row_lookup_bench \\
      --server-cpu 6 --client-cpu 7 --clusters 10000 --rounds 7 --floor --busy \\
      --command "get cluster --v3" OLD=/path/to/old/tkctl NEW=build/cmd/tkctl

--floor adds the floor as one more column: the same requests that the first build sent, in the
same order, made by libcurl alone on one kept-alive handle, each signed (the benchmark's client
run with --replay); the gap between a build and the floor is what the program adds to its waits.
--curl adds the curl program as one more column, making the same requests in one run (curl -K
with a configuration of every request, its headers signed just before the run, one kept-alive
connection, the replies thrown away).
--busy runs every build (and the floor) a second time each round with a CPU-bound program on the
client's core, the processor shared with a program that is always ready to run (a one-processor
runner or pod that is also building, a process pinned to a core), and prints the quiet and the
busy figures side by side. "$HOME" in --command is the runs' home directory, for example
  --command 'download accessreport report-1 --file $HOME/report.csv'   (--download-mib sets its size)
Other commands the platform serves: "get cluster" (the REST listing), "get cluster --v3 -o json"
(the current kind's listing alone), "status workload web --detailed". Pick idle cores (top, or
/proc/stat); other load on them shows as spread.
"""
import argparse
import hashlib
import json
import os
import shlex
import statistics
import subprocess
import sys
import tempfile
import time


def start_server(path, clusters, cpu, download_mib):
    cmd = ["taskset", "-c", str(cpu), path, "--serve", str(clusters), str(download_mib)]
    proc = subprocess.Popen(cmd, stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
    line = proc.stdout.readline().split()
    if len(line) != 2 or line[0] != "endpoint":
        sys.exit("the server did not start: %r" % line)
    return proc, line[1]


def journal(proc):
    proc.stdin.write("journal\n")
    proc.stdin.flush()
    requests, connections, lookups, span_us, failed, lead_us = proc.stdout.readline().split()
    return int(requests), int(connections), int(lookups), float(span_us), int(failed), float(lead_us)


def targets(proc):
    """The requests of the last journal, "<method> <target>" each, in the order they came."""
    proc.stdin.write("targets\n")
    proc.stdin.flush()
    count = int(proc.stdout.readline())
    return [proc.stdout.readline().rstrip("\n") for _ in range(count)]


class BusyCore:
    """A CPU-bound program on one core while the block runs."""

    def __init__(self, cpu):
        self.cpu = cpu
        self.proc = None

    def __enter__(self):
        self.proc = subprocess.Popen(["taskset", "-c", str(self.cpu), sys.executable, "-c", "while True: pass"])
        time.sleep(0.2)  # running before the client starts
        return self

    def __exit__(self, *exc):
        self.proc.kill()
        self.proc.wait()


def make_home(endpoint):
    home = tempfile.mkdtemp(prefix="tkctl-row-compare-")
    os.makedirs(os.path.join(home, ".tovik", "cli"))
    config = {"profile": "prod", "rest_endpoint": endpoint, "ops_endpoint": endpoint,
              "skip_server_cert_check": "true", "project_id": "p1", "project_name": "alpha",
              "api_key": "test-api-key", "api_secret": "test-api-secret"}
    with open(os.path.join(home, ".tovik", "cli", "config.json"), "w") as f:
        json.dump(config, f)
    return home


def run_once(argv, env, cpu):
    with tempfile.TemporaryFile() as out:
        start = time.perf_counter()
        proc = subprocess.Popen(["taskset", "-c", str(cpu)] + argv, env=env, stdout=out,
                                stderr=subprocess.DEVNULL)
        _, status, usage = os.wait4(proc.pid, 0)
        wall = time.perf_counter() - start
        proc.returncode = os.waitstatus_to_exitcode(status)
        out.seek(0)
        digest = hashlib.sha256(out.read()).hexdigest()
    return {"code": proc.returncode, "wall": wall, "cpu": usage.ru_utime + usage.ru_stime,
            "vcsw": usage.ru_nvcsw, "digest": digest}


def summary(values, fmt):
    med = statistics.median(values)
    return ("%s [%s..%s]" % (fmt, fmt, fmt)) % (med, min(values), max(values))


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--server", required=True)
    ap.add_argument("--server-cpu", type=int, required=True)
    ap.add_argument("--client-cpu", type=int, required=True)
    ap.add_argument("--clusters", type=int, default=10000)
    ap.add_argument("--download-mib", type=int, default=64)
    ap.add_argument("--rounds", type=int, default=5)
    ap.add_argument("--command", default="get cluster --v3")
    ap.add_argument("--floor", action="store_true")
    ap.add_argument("--curl", action="store_true")
    ap.add_argument("--busy", action="store_true")
    ap.add_argument("builds", nargs="+", help="NAME=path of a tkctl build")
    args = ap.parse_args()

    builds = [b.split("=", 1) for b in args.builds]
    proc, endpoint = start_server(args.server, args.clusters, args.server_cpu, args.download_mib)
    home = make_home(endpoint)
    env = {"HOME": home, "USERPROFILE": home, "PATH": "/usr/bin:/bin"}
    command = shlex.split(args.command.replace("$HOME", home))
    names = [n for n, _ in builds] + (["floor"] if args.floor else []) + (["curl"] if args.curl else [])
    modes = ["quiet", "busy"] if args.busy else ["quiet"]
    runs = {(n, m): [] for n in names for m in modes}
    want = None
    sent = None
    replay = os.path.join(home, "requests.txt")
    curl_config = os.path.join(home, "curl.cfg")
    try:
        for r in range(args.rounds):
            order = names if r % 2 == 0 else list(reversed(names))
            for name in order:
                for mode in modes:
                    if name == "floor":
                        argv = [args.server, "--replay", "https://" + endpoint, replay]
                    elif name == "curl":
                        subprocess.run([args.server, "--curl-config", "https://" + endpoint, replay, curl_config],
                                       check=True)
                        argv = ["curl", "-K", curl_config]
                    else:
                        argv = [dict(builds)[name]] + command
                    journal(proc)
                    if mode == "busy":
                        with BusyCore(args.client_cpu):
                            res = run_once(argv, env, args.client_cpu)
                    else:
                        res = run_once(argv, env, args.client_cpu)
                    res["requests"], res["connections"], lookups, span_us, failed, lead_us = journal(proc)
                    res["rtt_us"] = span_us / (lookups - 1) if lookups > 1 else 0.0
                    res["lead_ms"] = lead_us / 1000
                    if res["code"] != 0 or failed:
                        sys.exit("%s exited with %d (%d refused signatures)" % (name, res["code"], failed))
                    seen = targets(proc)
                    if name not in ("floor", "curl"):
                        if want is None:
                            want, sent = res["digest"], seen
                            with open(replay, "w") as f:
                                f.write("".join(t + "\n" for t in sent))
                        elif res["digest"] != want:
                            sys.exit("%s printed other bytes than %s" % (name, names[0]))
                        elif seen != sent:
                            sys.exit("%s sent other requests than %s" % (name, names[0]))
                    elif seen != sent:
                        sys.exit("the %s sent other requests than %s" % (name, names[0]))
                    runs[(name, mode)].append(res)
                    print("round %d %-6s %-5s wall %.3f s cpu %.3f s vcsw %d requests %d connections %d"
                          " rtt %.1f us lead %.1f ms"
                          % (r + 1, name, mode, res["wall"], res["cpu"], res["vcsw"], res["requests"],
                             res["connections"], res["rtt_us"], res["lead_ms"]), flush=True)
    finally:
        proc.stdin.close()
        proc.wait()
    print("\nmedian [min..max] of %d rounds, %d clusters, `%s`" % (args.rounds, args.clusters, args.command))
    for mode in modes:
        base = statistics.median(x["wall"] for x in runs[(names[0], mode)])
        floor = statistics.median(x["wall"] for x in runs[("floor", mode)]) if args.floor else None
        print("%s core:" % mode)
        for name in names:
            rs = runs[(name, mode)]
            wall = [x["wall"] for x in rs]
            against_floor = " %.3fx the floor" % (statistics.median(wall) / floor) if floor else ""
            print("  %-6s wall %s s (%.3fx%s)  cpu %s s  vcsw %s  requests %s  connections %s  rtt %s us"
                  "  lead %s ms"
                  % (name, summary(wall, "%.3f"), statistics.median(wall) / base, against_floor,
                     summary([x["cpu"] for x in rs], "%.3f"), summary([x["vcsw"] for x in rs], "%d"),
                     summary([x["requests"] for x in rs], "%d"), summary([x["connections"] for x in rs], "%d"),
                     summary([x["rtt_us"] for x in rs], "%.1f"), summary([x["lead_ms"] for x in rs], "%.1f")))


if __name__ == "__main__":
    main()
