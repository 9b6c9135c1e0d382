#!/usr/bin/env bash
# The answers where the data lives: a generated call log (tools/make-call-log.py
# --ten-digits, as a billing system keeps its numbers) and the table of every answer
# (--answers) loaded into the engines a data team uses, each join held equal, line for
# line and in order, to the answers of one --numbers process over the same log:
#   sqlite3     .import of --answers --csv --header and of the log; a join
#   PostgreSQL  a private cluster started here (initdb as an unprivileged user, a Unix
#               socket in a temporary folder); COPY ... FROM PROGRAM of --answers and of
#               --numbers, --csv --header; a join
#   DuckDB      (Node.js, npm @duckdb/node-api) read_csv of both, no schema given; a join
#   Dask        a scheduler and two workers, each a process of its own on 127.0.0.1 as
#               on hosts of their own; the log cut into partitions answered by
#               --numbers in the workers (their output together the same bytes as one
#               process's), and a dataframe merge of them with the --answers table
#
#   test-engines.sh [PROGRAM]   PROGRAM: build/test/voradial unless told
#
# ENGINE_NUMBERS sets the log's length (100000). scripts/setup.sh engines installs what
# it needs. Each engine has ENGINE_SECONDS (300) to answer; whatever happens, every
# process started here is stopped and the temporary folder removed at the end. Each
# engine is skipped, with a message, when the program has no --answers. Fails when an
# engine's answers differ or it cannot be run.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
program=${1:-$top/build/test/voradial}
numbers=${ENGINE_NUMBERS:-100000}
seconds=${ENGINE_SECONDS:-300}
engines=(sqlite3 PostgreSQL DuckDB Dask)

bash "$top/scripts/setup.sh" engines

work=$(mktemp -d "${TMPDIR:-/tmp}/voradial-engines-XXXXXX")
pids=()      # the processes started here that run on their own
pg_data=     # the cluster's folder, once it is started
as_db() { "$@"; }
if [ "$(id -u)" -eq 0 ]; then
  # PostgreSQL refuses to run as root: its cluster belongs to an unprivileged user.
  as_db() { runuser -u nobody -- "$@"; }
fi

cleanup() {
  set +e
  [ -n "$pg_data" ] && as_db "$pg_bin/pg_ctl" -D "$pg_data" -m immediate -w stop >/dev/null 2>&1
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null; done
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM HUP

say() { echo "== $*" >&2; }

# What every process here reads, in a folder that the cluster's user can read too.
mkdir -p "$work/dir"
cp "$program" "$work/voradial"
cp "$top/examples/voradial.dat" "$work/dir/"
chmod -R a+rX "$work"
voradial=$work/voradial

if ! "$voradial" -C "$work/dir" --answers --csv --header >"$work/answers.csv" 2>"$work/err"; then
  for engine in "${engines[@]}"; do
    say "$engine: skipped: $program has no --answers ($(head -n 1 "$work/err"))"
  done
  exit 0
fi

python3 "$top/tools/make-call-log.py" --ten-digits "$work/dir/voradial.dat" "$numbers" \
  >"$work/calls.log"
"$voradial" -C "$work/dir" --numbers --csv "$work/calls.log" >"$work/numbers.csv"
chmod -R a+rX "$work"

# Holds an engine's answers (CSV rows of found or not found, city, area entry and line,
# one for each line of the log, in order) to those of the one process: found when it
# says found, else not found (an invalid number is in no table), and the same names.
check() {
  local engine=$1
  python3 - "$work/numbers.csv" "$work/$engine.csv" "$engine" <<'PYTHON'
import csv, sys
one_path, got_path, engine = sys.argv[1:]
with open(one_path, newline='', encoding='utf-8') as one_file:
    expected = [['found', row[4], row[5], row[6]] if row[3] == 'found' else
                ['not found', '', '', ''] for row in csv.reader(one_file)]
with open(got_path, newline='', encoding='utf-8') as got_file:
    got = [row for row in csv.reader(got_file)]
found = sum(1 for row in expected if row[0] == 'found')
for at, (want, have) in enumerate(zip(expected, got)):
    if want != have:
        sys.exit('%s: line %d of the log: %r, not %r' % (engine, at + 1, have, want))
if len(got) != len(expected):
    sys.exit('%s: %d answers for %d lines' % (engine, len(got), len(expected)))
print('== %s: the same %d answers as one process (%d found)' % (engine, len(got), found),
      file=sys.stderr)
PYTHON
}

run_sqlite3() {
  timeout "$seconds" sqlite3 -batch -bail "$work/calls.db" <<SQL
.mode csv
.import '$work/answers.csv' answers
CREATE TABLE calls (number TEXT);
.import '$work/calls.log' calls
.headers off
.output '$work/sqlite3.csv'
SELECT CASE WHEN a.area_code IS NULL THEN 'not found' ELSE 'found' END,
       a.city, a.area_entry, a.line
  FROM calls c LEFT JOIN answers a
    ON a.area_code = substr(c.number, 1, 3) AND a.exchange = substr(c.number, 4, 3)
   AND substr(c.number, 1, 1) BETWEEN '2' AND '9' AND substr(c.number, 4, 1) BETWEEN '2' AND '9'
 ORDER BY c.rowid;
SQL
}

run_postgresql() {
  pg_bin=$(ls -d /usr/lib/postgresql/*/bin | sort -V | tail -n 1)
  local cluster=$work/pg
  mkdir -p "$cluster"
  [ "$(id -u)" -eq 0 ] && chown nobody "$cluster"
  as_db "$pg_bin/initdb" -D "$cluster/data" -U postgres -A trust -E UTF8 --locale=C \
    --no-sync >"$work/initdb.log" 2>&1 || { cat "$work/initdb.log" >&2; return 1; }
  pg_data=$cluster/data
  as_db "$pg_bin/pg_ctl" -D "$cluster/data" -l "$cluster/server.log" -w -t 60 \
    -o "-c listen_addresses='' -k $cluster -F" start >/dev/null ||
    { cat "$cluster/server.log" >&2; return 1; }
  timeout "$seconds" "$pg_bin/psql" -h "$cluster" -U postgres -d postgres -X -q -v ON_ERROR_STOP=1 <<SQL
CREATE TABLE answers (area_code text, exchange text, city text, area_entry text,
                      line integer);
COPY answers FROM PROGRAM '$voradial -C $work/dir --answers --csv --header'
  WITH (FORMAT csv, HEADER true);
CREATE TABLE numbers (ord bigserial, input text, area_code text, exchange text,
                      status text, city text, area_entry text, line integer, reason text);
COPY numbers (input, area_code, exchange, status, city, area_entry, line, reason)
  FROM PROGRAM '$voradial -C $work/dir --numbers --csv --header $work/calls.log'
  WITH (FORMAT csv, HEADER true);
\\copy (SELECT CASE WHEN a.area_code IS NULL THEN 'not found' ELSE 'found' END, a.city, a.area_entry, a.line FROM numbers n LEFT JOIN answers a ON a.area_code = n.area_code AND a.exchange = n.exchange ORDER BY n.ord) TO '$work/PostgreSQL.csv' WITH (FORMAT csv)
SQL
}

run_duckdb() {
  (cd "$work" && NODE_PATH="$top/build/engines/node/node_modules" timeout "$seconds" node - <<'NODE'
const { DuckDBInstance } = require('@duckdb/node-api');
(async () => {
  const instance = await DuckDBInstance.create(':memory:');
  const db = await instance.connect();
  await db.run(`CREATE TABLE answers AS SELECT * FROM read_csv('answers.csv')`);
  await db.run(`CREATE TABLE numbers AS SELECT * FROM read_csv('numbers-header.csv')`);
  await db.run(`COPY (
      SELECT CASE WHEN a.area_code IS NULL THEN 'not found' ELSE 'found' END,
             a.city, a.area_entry, a.line
        FROM numbers n LEFT JOIN answers a
          ON CAST(a.area_code AS VARCHAR) = CAST(n.area_code AS VARCHAR)
         AND CAST(a.exchange AS VARCHAR) = CAST(n.exchange AS VARCHAR)
       ORDER BY n.rowid)
    TO 'DuckDB.csv' (FORMAT csv, HEADER false)`);
})().catch((error) => { console.error(error.message); process.exit(1); });
NODE
  )
}

run_dask() {
  local python=/usr/bin/python3  # Debian's, whose modules Dask's are
  dask-scheduler --host 127.0.0.1 --port 0 --no-dashboard \
    --scheduler-file "$work/scheduler.json" >"$work/scheduler.log" 2>&1 &
  pids+=($!)
  for worker in 1 2; do
    dask-worker --scheduler-file "$work/scheduler.json" \
      --host 127.0.0.1 --nthreads 1 --no-nanny --no-dashboard --name "worker-$worker" \
      --local-directory "$work/worker-$worker" >"$work/worker-$worker.log" 2>&1 &
    pids+=($!)
  done
  local answered=0
  timeout "$seconds" "$python" - "$work" "$voradial" <<'PYTHON' || answered=$?
import csv, io, os, sys, time
work, voradial = sys.argv[1:]
scheduler_file = os.path.join(work, 'scheduler.json')
deadline = time.monotonic() + 60
while not os.path.exists(scheduler_file):  # written once the scheduler listens
    if time.monotonic() > deadline:
        sys.exit('Dask: the scheduler did not start')
    time.sleep(0.1)
import pandas as pd
import dask.dataframe as dd
from distributed import Client

COLUMNS = ['input', 'area_code', 'exchange', 'status', 'city', 'area_entry', 'line', 'reason']

def answer(part, index, voradial, directory):
    """In a worker: --numbers of one partition, as its CSV bytes and as a frame."""
    import subprocess
    import pandas as pd
    out = subprocess.run([voradial, '-C', directory, '--numbers', '--csv'], input=part,
                         capture_output=True, check=True, timeout=120).stdout
    frame = pd.read_csv(io.BytesIO(out), names=COLUMNS, dtype=str, keep_default_na=False)
    frame['part'] = index
    frame['row'] = range(len(frame))
    return out, frame

with Client(scheduler_file=scheduler_file, timeout=60) as client:
    client.wait_for_workers(2, timeout=60)
    log = open(os.path.join(work, 'calls.log'), 'rb').read()
    parts, start = [], 0
    for index in range(1, 9):  # eight partitions, cut at line ends
        end = len(log) if index == 8 else log.index(b'\n', max(start, len(log) * index // 8)) + 1
        parts.append(log[start:end])
        start = end
    futures = client.map(answer, parts, range(len(parts)), voradial=voradial,
                         directory=os.path.join(work, 'dir'), pure=False)
    done = client.gather(futures)
    workers = {address for holders in client.who_has(futures).values() for address in holders}
    if len(workers) != 2:
        sys.exit('Dask: the partitions were answered by %d workers, not 2' % len(workers))
    one = open(os.path.join(work, 'numbers.csv'), 'rb').read()
    if b''.join(out for out, _ in done) != one:
        sys.exit('Dask: the partitions answered differ from one process')
    print('== Dask: %d partitions answered by 2 workers, together the bytes of one process'
          % len(parts), file=sys.stderr)
    answers = pd.read_csv(os.path.join(work, 'answers.csv'), dtype=str, keep_default_na=False)
    numbers = dd.from_delayed([client.submit(lambda pair: pair[1], future) for future in futures],
                              meta=done[0][1].iloc[:0])
    merged = numbers.merge(answers, on=['area_code', 'exchange'], how='left',
                           suffixes=('', '_answer'), indicator=True)
    result = merged.compute().sort_values(['part', 'row'])
    with open(os.path.join(work, 'Dask.csv'), 'w', newline='', encoding='utf-8') as out:
        writer = csv.writer(out)
        for _, row in result.iterrows():
            if row['_merge'] == 'both':
                writer.writerow(['found', row['city_answer'], row['area_entry_answer'],
                                 row['line_answer']])
            else:
                writer.writerow(['not found', '', '', ''])
PYTHON
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  return $answered
}

# The one process's answers with the header row, for the engines that read the names.
"$voradial" -C "$work/dir" --numbers --csv --header "$work/calls.log" >"$work/numbers-header.csv"

say "the answers of $numbers numbers through sqlite3, PostgreSQL, DuckDB and Dask"
status=0
for engine in "${engines[@]}"; do
  start=$SECONDS
  function=run_$(echo "$engine" | tr '[:upper:]' '[:lower:]')
  # Every command of an engine is bounded in time; what it starts is stopped at the end.
  if ! "$function" >"$work/$engine.out" 2>&1 || ! check "$engine"; then
    say "$engine: FAILED after $((SECONDS - start)) s"
    cat "$work/$engine.out" >&2
    status=1
  else
    grep '^==' "$work/$engine.out" >&2 || true
  fi
done
exit $status
