#!/usr/bin/env python3
"""The service of --serve against its yardsticks, on loopback, in the same run:

1. GET /v1/search with keep-alive, the service on 2 cores, against nginx serving a small
   static file on the same 2 cores (wrk on 2 other cores drives both); target at least
   0.5x nginx's requests per second. Then the p99 latency at half that load (wrk's
   connections each waiting 1 ms between requests); target under 1 ms.
2. POST /v1/numbers of a call log of 10 M numbers (curl sends it and reads the answers
   at once) against `voradial --json --numbers` reading it from a pipe, its answers to
   /dev/null (target at least 0.5x its throughput), and to a pipe as well.

service_bench.py BINARY [--quick]   (--quick: 1 s runs and 200,000 numbers, to show
that it runs; its figures are not the ones to quote)
"""

import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

EXAMPLES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "examples")
SEARCH = "/v1/search?area=201&exchange=200"


def cpu_times():
    times = {}
    with open("/proc/stat") as stat:
        for line in stat:
            fields = line.split()
            if re.fullmatch(r"cpu\d+", fields[0]):
                values = list(map(int, fields[1:]))
                times[int(fields[0][3:])] = (values[3] + values[4], sum(values))
    return times


def cores():
    """Two cores for the servers and two for the client: the quietest four of those the
    program may run on (the machine may be shared), found once."""
    global CHOSEN
    if CHOSEN:
        return CHOSEN
    usable = sorted(os.sched_getaffinity(0))
    if len(usable) < 4:
        CHOSEN = (usable[:2] or [0], usable[-2:] or [0])
        return CHOSEN
    before = cpu_times()
    time.sleep(1.0)
    after = cpu_times()
    def busy(cpu):
        idle = after[cpu][0] - before[cpu][0]
        total = max(1, after[cpu][1] - before[cpu][1])
        return 1 - idle / total
    quiet = sorted(usable, key=busy)[:4]
    CHOSEN = (sorted(quiet[:2]), sorted(quiet[2:]))
    return CHOSEN


CHOSEN = None


def pinned(cpus, argv):
    return ["taskset", "-c", ",".join(map(str, cpus)), *argv]


def wait_port(process, pattern):
    line = b""
    deadline = time.monotonic() + 30
    while time.monotonic() < deadline:
        line = process.stderr.readline()
        match = re.search(pattern, line)
        if match:
            return int(match.group(1))
    raise RuntimeError("no port from the service: %r" % line)


def wrk(client_cpus, url, seconds, connections, script=None):
    argv = ["wrk", "-t2", "-c%d" % connections, "-d%ds" % seconds, "--latency"]
    if script:
        argv += ["-s", script]
    out = subprocess.run(pinned(client_cpus, argv + [url]), capture_output=True, text=True,
                         timeout=seconds + 60).stdout
    rate = float(re.search(r"Requests/sec:\s+([\d.]+)", out).group(1))
    p99 = re.search(r"99%\s+([\d.]+)(us|ms|s)\b", out)
    scale = {"us": 1e-3, "ms": 1.0, "s": 1e3}[p99.group(2)]
    errors = re.search(r"Non-2xx or 3xx responses: (\d+)|Socket errors: (.*)", out)
    return rate, float(p99.group(1)) * scale, errors.group(0) if errors else ""


def start_nginx(server_cpus, directory):
    with open(os.path.join(directory, "answer.json"), "w") as out:
        out.write('{"type":"answer","area_code":"201","exchange":"200","found":true,'
                  '"city":"Jersey City, NJ","area_entry":"201 New Jersey","line":3}\n')
    config = os.path.join(directory, "nginx.conf")
    with open(config, "w") as out:
        out.write("""daemon off; master_process on; worker_processes 2;
pid %(d)s/nginx.pid; error_log stderr error;
events { worker_connections 4096; }
http {
  access_log off; keepalive_requests 100000000; keepalive_timeout 60s;
  client_body_temp_path %(d)s; proxy_temp_path %(d)s; fastcgi_temp_path %(d)s;
  uwsgi_temp_path %(d)s; scgi_temp_path %(d)s;
  default_type application/json;
  server { listen 127.0.0.1:0; root %(d)s; }
}
""" % {"d": directory})
    # nginx cannot be told to take any free port: find one first.
    import socket
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        port = probe.getsockname()[1]
    with open(config) as file:
        text = file.read().replace("127.0.0.1:0", "127.0.0.1:%d" % port)
    with open(config, "w") as file:
        file.write(text)
    nginx = shutil.which("nginx") or "/usr/sbin/nginx"
    process = subprocess.Popen(pinned(server_cpus, [nginx, "-c", config, "-p", directory]),
                               stderr=subprocess.DEVNULL)
    deadline = time.monotonic() + 30
    while time.monotonic() < deadline:
        try:
            with socket.create_connection(("127.0.0.1", port), timeout=1):
                return process, port
        except OSError:
            time.sleep(0.05)
    raise RuntimeError("nginx did not start")


def stop(process):
    process.send_signal(signal.SIGTERM)
    try:
        process.wait(30)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()


def search_benchmark(binary, quick, directory):
    server_cpus, client_cpus = cores()
    seconds = 1 if quick else 10
    service = subprocess.Popen(
        pinned(server_cpus, [binary, "--serve", "127.0.0.1:0", "--quiet", "--threads", "2"]),
        cwd=EXAMPLES, stderr=subprocess.PIPE)
    nginx = None
    try:
        port = wait_port(service, rb"127\.0\.0\.1:(\d+)/")
        for _ in range(600):
            ready = subprocess.run(["curl", "-s", "-o", "/dev/null", "-w", "%{http_code}",
                                    "http://127.0.0.1:%d/readyz" % port], capture_output=True, timeout=30)
            if ready.stdout == b"200":
                break
            time.sleep(0.05)
        nginx, nginx_port = start_nginx(server_cpus, directory)
        url = "http://127.0.0.1:%d" % port
        # Warm both, then alternate: nginx, the service, nginx, the service.
        wrk(client_cpus, url + SEARCH, 1, 64)
        wrk(client_cpus, "http://127.0.0.1:%d/answer.json" % nginx_port, 1, 64)
        ours, theirs = [], []
        for _ in range(1 if quick else 2):
            theirs.append(wrk(client_cpus, "http://127.0.0.1:%d/answer.json" % nginx_port, seconds, 64))
            ours.append(wrk(client_cpus, url + SEARCH, seconds, 64))
        our_rate = max(r for r, _, _ in ours)
        their_rate = max(r for r, _, _ in theirs)
        print("GET /v1/search, keep-alive, cores %s (wrk -t2 -c64 on cores %s):"
              % (server_cpus, client_cpus))
        print("  voradial --serve  %10.0f requests/s  p99 %.3f ms %s" % (our_rate, ours[-1][1], ours[-1][2]))
        print("  nginx static file %10.0f requests/s  p99 %.3f ms %s" % (their_rate, theirs[-1][1], theirs[-1][2]))
        print("  ratio %.2fx (target >= 0.50x)" % (our_rate / their_rate))
        # Half the load: each connection waits 1 ms between requests.
        script = os.path.join(directory, "pace.lua")
        with open(script, "w") as out:
            out.write("function delay() return 1 end\n")
        # Each connection makes a little under 1,000 requests a second: a short run says
        # how many it takes for half the load.
        target = our_rate / 2
        connections = max(2, int(round(target / 1000)))
        rate, _, _ = wrk(client_cpus, url + SEARCH, 1 if quick else 3, connections, script)
        connections = max(2, min(2000, int(round(connections * target / max(rate, 1.0)))))
        rate, p99, errors = wrk(client_cpus, url + SEARCH, seconds * 2, connections, script)
        print("  at half load (%d connections, 1 ms apart): %.0f requests/s (%.2fx), p99 %.3f ms %s"
              " (target < 1 ms)" % (connections, rate, rate / our_rate, p99, errors))
    finally:
        if nginx:
            stop(nginx)
        stop(service)


def peak_memory_kb(pid):
    """The peak resident memory of a process (of taskset's child: the same process)."""
    with open("/proc/%d/status" % pid) as status:
        for line in status:
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    return 0


def numbers_benchmark(binary, quick, directory):
    server_cpus, client_cpus = cores()
    count = 200_000 if quick else 10_000_000
    log = os.path.join(directory, "calls.log")
    with open(log, "w") as out:
        exchanges = ["200", "216", "999", "224"]
        for i in range(count):
            out.write("201-%s-%04d\n" % (exchanges[i % 4], i % 10000))
    size = os.path.getsize(log)
    service = subprocess.Popen(
        pinned(server_cpus, [binary, "--serve", "127.0.0.1:0", "--quiet", "--threads", "2"]),
        cwd=EXAMPLES, stderr=subprocess.PIPE)
    try:
        port = wait_port(service, rb"127\.0\.0\.1:(\d+)/")
        url = "http://127.0.0.1:%d/v1/numbers" % port
        for _ in range(600):
            ready = subprocess.run(["curl", "-s", "-o", "/dev/null", "-w", "%{http_code}",
                                    "http://127.0.0.1:%d/readyz" % port], capture_output=True, timeout=30)
            if ready.stdout == b"200":
                break
            time.sleep(0.05)
        ours, theirs, piped = [], [], []
        for _ in range(1 if quick else 3):
            start = time.monotonic()
            subprocess.run(pinned(client_cpus, ["sh", "-c", 'cat "$1" | "$2" --json --numbers > /dev/null',
                                                "sh", log, os.path.abspath(binary)]),
                           cwd=EXAMPLES, check=True, timeout=600)
            theirs.append(time.monotonic() - start)
            # Its answers read from a pipe too, as a reader of the service's answers does.
            start = time.monotonic()
            subprocess.run(pinned(client_cpus, ["sh", "-c", 'cat "$1" | "$2" --json --numbers | cat > /dev/null',
                                                "sh", log, os.path.abspath(binary)]),
                           cwd=EXAMPLES, check=True, timeout=600)
            piped.append(time.monotonic() - start)
            start = time.monotonic()
            subprocess.run(pinned(client_cpus, ["curl", "-sS", "--fail", "-H", "Expect:", "-H",
                                                "Content-Type: text/plain", "--data-binary", "@" + log,
                                                "-o", "/dev/null", url]), check=True, timeout=600)
            ours.append(time.monotonic() - start)
        our, their = min(ours), min(theirs)
        peak = peak_memory_kb(service.pid)
        print("POST /v1/numbers of %s numbers (%.0f MB) against --json --numbers on a pipe:"
              % (format(count, ","), size / 1e6))
        print("  voradial --serve (curl)    %6.2f s  %6.1f MB/s in" % (our, size / our / 1e6))
        print("  voradial --json --numbers  %6.2f s  %6.1f MB/s in" % (their, size / their / 1e6))
        print("  ratio %.2fx (target >= 0.50x)" % (their / our))
        print("  voradial --json --numbers | cat  %6.2f s  %6.1f MB/s in: ratio %.2fx"
              % (min(piped), size / min(piped) / 1e6, min(piped) / our))
        print("  the service's peak memory after them: %.1f MB (the call log: %.0f MB)"
              % (peak / 1024, size / 1e6))
    finally:
        stop(service)


def main():
    binary = os.path.abspath(sys.argv[1])
    quick = "--quick" in sys.argv[2:]
    for tool in ("wrk", "curl", "taskset", "nginx"):
        if not shutil.which(tool) and not os.path.exists("/usr/sbin/" + tool):
            print("%s is not installed: the service's benchmark is skipped" % tool)
            return 0
    directory = tempfile.mkdtemp(prefix="voradial-service-bench-")
    try:
        search_benchmark(binary, quick, directory)
        numbers_benchmark(binary, quick, directory)
    finally:
        shutil.rmtree(directory)
    return 0


if __name__ == "__main__":
    sys.exit(main())
